/*
 * Describes one access profile as a recordset and lets that same object be refilled for a given
 * user. The list of rights is expanded with a different X for each purpose: here it declares the
 * members, and in ProfileSet.cpp it counts them and binds them to their columns. LoadUserProfile
 * goes from initials to the user's row, and from the profile code there to the profile's row.
 * Because it fills the existing object, code that holds a pointer to the application's profile
 * sees the new rights without fetching it again.
 */
#pragma once

#include "BaseSet.h"

// Every right of an access profile, in the order the set binds its columns: the column as
// the database names it, the member, and whether it is a three-state screen right (0 no
// restriction, 1 hidden, 2 read-only) or a yes/no right (true disables the command).
// One list, so that the members and their exchange cannot drift apart.
#define PROFILE_RIGHTS(X)                                                                                    \
    X("[Total]", Total, int)                                                                                 \
    X("[Salary]", Salary, bool)                                                                              \
    X("[Main]", Main, int)                                                                                   \
    X("[Address]", Address, int)                                                                             \
    X("[NOK]", NOK, int)                                                                                     \
    X("[Medical]", Medical, int)                                                                             \
    X("[Work]", Work, int)                                                                                   \
    X("[Job]", Job, int)                                                                                     \
    X("[SalaryHistory]", SalaryHistory, int)                                                                 \
    X("[Picture]", Picture, int)                                                                             \
    X("[Grievance]", Grievance, int)                                                                         \
    X("[Note]", Note, int)                                                                                   \
    X("[Training]", Training, int)                                                                           \
    X("[Qualifications]", Qualifications, int)                                                               \
    X("[Leaver]", Leaver, int)                                                                               \
    X("[Holiday]", Holiday, int)                                                                             \
    X("[Document]", Document, int)                                                                           \
    X("[Bank]", Bank, int)                                                                                   \
    X("[BlankPage1]", BlankPage1, int)                                                                       \
    X("[Benefit]", Benefit, int)                                                                             \
    X("[Benefit2]", Benefit2, int)                                                                           \
    X("[Appraisal]", Appraisal, int)                                                                         \
    X("[Absence]", Absence, int)                                                                             \
    X("[Car]", Car, int)                                                                                     \
    X("[Disciplinary]", Disciplinary, int)                                                                   \
    X("[NewEmployee]", NewEmployee, bool)                                                                    \
    X("[DeleteEmployee]", DeleteEmployee, bool)                                                              \
    X("[Password]", Password, bool)                                                                          \
    X("[User]", User, bool)                                                                                  \
    X("[Table]", Table, bool)                                                                                \
    X("[HolidayCard]", HolidayCard, bool)                                                                    \
    X("[Diary_Personnel]", Diary_Personnel, bool)                                                            \
    X("[Diary_Access]", Diary_Access, bool)                                                                  \
    X("[PhoneList]", PhoneList, bool)                                                                        \
    X("[Emergency]", Emergency, bool)                                                                        \
    X("[BenefitList]", BenefitList, bool)                                                                    \
    X("[PayList]", PayList, bool)                                                                            \
    X("[CarList]", CarList, bool)                                                                            \
    X("[LeaverList]", LeaverList, bool)                                                                      \
    X("[LOSList]", LOSList, bool)                                                                            \
    X("[TrainingList]", TrainingList, bool)                                                                  \
    X("[NoteList]", NoteList, bool)                                                                          \
    X("[AbsenceList]", AbsenceList, bool)                                                                    \
    X("[ProfileMaint]", ProfileMaint, bool)                                                                  \
    X("[ReportWriter]", ReportWriter, bool)                                                                  \
    X("[UserReports]", UserReports, bool)                                                                    \
    X("[HolYearPlanner]", HolYearPlanner, bool)                                                              \
    X("[AttendanceRecord]", AttendanceRecord, bool)                                                          \
    X("[ScreenDesigner]", ScreenDesigner, bool)                                                              \
    X("[EmploymentDetailsReport]", EmploymentDetailsReport, bool)                                            \
    X("[ManagementReport]", ManagementReport, bool)                                                          \
    X("[AttendanceReport]", AttendanceReport, bool)                                                          \
    X("[EmployeeDetailsReport]", EmployeeDetailsReport, bool)                                                \
    X("[GlobalPayChange]", GlobalPayChange, bool)                                                            \
    X("[PayrollInterface]", PayrollInterface, bool)                                                          \
    X("[OrgPlusExport]", OrgPlusExport, bool)                                                                \
    X("[BlankPage2]", BlankPage2, bool)                                                                      \
    X("[BlankPage3]", BlankPage3, bool)                                                                      \
    X("[BlankPage4]", BlankPage4, bool)                                                                      \
    X("[GenderMixReport]", GenderMixReport, bool)                                                            \
    X("[EthnicReport]", EthnicReport, bool)                                                                  \
    X("[DisabledReport]", DisabledReport, bool)                                                              \
    X("[AbsenceSummaryReport]", AbsenceSummaryReport, bool)                                                  \
    X("[AbsenceSummaryByReasonReport]", AbsenceSummaryByReasonReport, bool)                                  \
    X("[AgeProfileReport]", AgeProfileReport, bool)                                                          \
    X("[StaffTurnoverReport]", StaffTurnoverReport, bool)                                                    \
    X("[GrievReport]", GrievReport, bool)                                                                    \
    X("[DiscipReport]", DiscipReport, bool)                                                                  \
    X("[GrievSummaryReport]", GrievSummaryReport, bool)                                                      \
    X("[DiscipSummaryReport]", DiscipSummaryReport, bool)                                                    \
    X("[LeaverAnalysisSummaryReport]", LeaverAnalysisSummaryReport, bool)                                    \
    X("[SkillsMatchingReport]", SkillsMatchingReport, bool)                                                  \
    X("[QualificationsReport]", QualificationsReport, bool)                                                  \
    X("[JobHistoryReport]", JobHistoryReport, bool)                                                          \
    X("[PhoneListByDeptLoc]", PhoneListByDeptLoc, bool)                                                      \
    X("[HolidayCardReport]", HolidayCardReport, bool)                                                        \
    X("[HolidayListByEmployee]", HolidayListByEmployee, bool)                                                \
    X("[HolidayListByDate]", HolidayListByDate, bool)                                                        \
    X("[VeltroAnswers]", VeltroAnswers, bool)                                                                \
    X("[GenderMixChart]", GenderMixChart, bool)                                                              \
    X("[GenderMixDLChart]", GenderMixDLChart, bool)                                                          \
    X("[EthnicChart]", EthnicChart, bool)                                                                    \
    X("[EthnicDLChart]", EthnicDLChart, bool)                                                                \
    X("[EthnicMixChart]", EthnicMixChart, bool)                                                              \
    X("[DisabledChart]", DisabledChart, bool)                                                                \
    X("[DisabledDLChart]", DisabledDLChart, bool)                                                            \
    X("[AgeChart]", AgeChart, bool)                                                                          \
    X("[Post]", Post, bool)                                                                                  \
    X("[PostSummary]", PostSummary, bool)                                                                    \
    X("[PersonnelMailMerge]", PersonnelMailMerge, bool)                                                      \
    X("TrainingNeeds", TrainingNeeds, int)                                                                   \
    X("TrainingProfiles", TrainingProfiles, int)                                                             \
    X("TrainingTABS", TrainingTABS, int)                                                                     \
    X("OtherVeltroTrainingScreens", OtherVeltroTrainingScreens, bool)                                        \
    X("TrainingDetailsReport", TrainingDetailsReport, bool)                                                  \
    X("TrainingNeedsReport", TrainingNeedsReport, bool)                                                      \
    X("StandardCoursesReport", StandardCoursesReport, bool)                                                  \
    X("CourseBookingReport", CourseBookingReport, bool)                                                      \
    X("TrainingBudgetReport", TrainingBudgetReport, bool)                                                    \
    X("CostAnalysisSummaryReport", CostAnalysisSummaryReport, bool)                                          \
    X("CostDetailReport", CostDetailReport, bool)                                                            \
    X("CourseDelegatesReport", CourseDelegatesReport, bool)                                                  \
    X("StandardTrainingNeedsReport", StandardTrainingNeedsReport, bool)                                      \
    X("[OpenEndedAbsencesReport]", OpenEndedAbsencesReport, bool)                                            \
    X("[OpenEndedAbsencesConflict]", OpenEndedAbsencesConflict, bool)

// An access profile ([v-profile]): its code, description and rights. The application keeps
// one, loaded for the logged-in user, which greys commands and restricts screens; a new set
// restricts nothing. Each right is the member m_ + its column's name.
class CProfileSet : public CBaseSet
{
public:
    // Opens nothing: the rights stay at zero until a row is read. The database pointer is handed
    // to the base set as given, and the list window's commands use the null default. The first set
    // built in the process also gives HiddenPay its question about salaries. That question goes to
    // the application's profile and not to the set being built, so the sets made to list, edit or
    // delete profiles do not change whether the current user sees pay.
    explicit CProfileSet(CDatabase* database = nullptr);

    // The key of the row and the first field bound. LoadUserProfile matches the user's own profile
    // code against this column and uses the first row it gets, so a code is expected to name one
    // profile. The list window writes it to a row when a profile is added and leaves it alone on
    // an update, and a delete counts the users of this value before and after removing the row.
    QString m_Profile;
    // The second field bound, ahead of the rights. It is text for people to read and plays no part
    // in finding a profile or deciding a right, so it can change without touching the users who
    // have the profile. The list shows it in its second column and rewrites it on updates as well
    // as adds.
    QString m_ProfileDesc;
// Zero suits both types: an int right starts at 0, no restriction, and a bool right starts as
// false, command enabled. For example, the Main entry becomes int m_Main = 0 and the Salary entry
// becomes bool m_Salary = 0. A screen right has to be an int, because a bool would turn both 1
// (hidden) and 2 (read-only) into true and lose the difference. The column text is not used in
// this expansion; it matters when the fields are exchanged.
#define PROFILE_RIGHT_MEMBER(column, name, type) type m_##name = 0;
    // Adding a right takes one entry in the list, but two other things must follow it: the count
    // of 105 asserted in ProfileSet.cpp, which stops the build until it is raised, and a column of
    // that name in the database. The type must be int or bool, since the exchange takes the member
    // by reference and has an overload for just those two; a long, for instance, would not
    // compile. Renaming an entry renames the member, so code that reads it, such as the m_Salary
    // question for HiddenPay, has to change as well.
    PROFILE_RIGHTS(PROFILE_RIGHT_MEMBER)
#undef PROFILE_RIGHT_MEMBER

    // The security level of the user whose profile this is; bound to no column.
    int m_nSecLevel = 0;

    // Names the table the set reads when it is opened without a statement of its own. The brackets
    // are needed because of the hyphen, which SQL would otherwise read as a minus sign between two
    // names. LoadUserProfile and the list window's single-record lookup pass their own text
    // instead, made of the same table name and a where clause on the code, so a change of table
    // has to be made there too.
    QString GetDefaultSQL() override;
    // Binds the code, the description and then the rights in list order. As in MFC, the same
    // function serves reading and writing, with pFX deciding the direction, so one set of calls
    // covers both. The number of calls must equal m_nFields: 2 + 105 = 107. A field added by hand
    // here, outside the list, therefore also needs the 2 in the constructor raised to 3. The
    // user's security level is not exchanged, so reading a profile row leaves it alone and
    // LoadUserProfile sets it separately.
    void DoFieldExchange(CFieldExchange* pFX) override;

    // Loads the profile of the user with these initials and the user's security level. The
    // built-in ADMIN without a profile has no restriction and level 0. False, with why set to
    // a sentence the user can act on, when the user is unknown, has no profile, or the
    // profile does not exist: the rights are then left as they were. A database error has
    // been shown already and gives false as well.
    bool LoadUserProfile(const QString& initials, QString* why = nullptr);
};
