/*
 * Holds the program's commands in one compile-time table and derives the menu and the command
 * strings from it. kRows is a flat list in which a popup row opens a level and an end row closes
 * it; small builder functions make the rows and give related commands the same view, right and
 * greying settings. Install walks the table once, registering the strings and, through the
 * recursive BuildItems, the nested menu with CResources. At run time Find looks a command up by
 * its id, and DeniedBy weighs a row's rights against a user's profile.
 */
#include "CommandTable.h"

#include "ChangePasswordDlg.h"
#include "ChartOpeners.h"
#include "CompanyDetailsMaintSheet.h"
#include "CourseRecordWindows.h"
#include "CourseReportOpeners.h"
#include "EmpRecordWindows.h"
#include "HolPlannerDlg.h"
#include "MainFrame.h"
#include "OpenAbsenceConflictsDlg.h"
#include "ProfileSet.h"
#include "Resources.h"
#include "SystemParametersMaintSheet.h"
#include "VRRandomApplicantGenerator.h"

#include <array>

namespace {

using P = CProfileSet;
// Short names for the conditions handed to Grey in the table. They are flags that can be joined
// with a bitwise or, as the open absence conflicts row does with Running | Open.
constexpr unsigned Open = CommandRow::WhileOpen;
constexpr unsigned OpenPage = CommandRow::WhileOpenPage;
constexpr unsigned Running = CommandRow::WhileCheckRuns;
constexpr unsigned Always = CommandRow::Always;

// Opens a menu level: the rows that follow, up to the matching End, become its contents. The row
// keeps the pointer to the text and not a copy, so the text must live as long as the table, as a
// string literal does.
constexpr CommandRow Popup(const char* text)
{
    CommandRow r;
    r.kind = CommandRow::Popup;
    r.text = text;
    return r;
}

// Closes the level that the nearest unclosed Popup opened. The two must balance. With an End left
// out, the next top-level menu would become a submenu of the one before it; with one too many, a
// menu would finish early, and the plain items after it would be passed over by Install, which
// looks for popups at the top level.
constexpr CommandRow End()
{
    CommandRow r;
    r.kind = CommandRow::EndPopup;
    return r;
}

// A dividing line in the menu. It sets no id, prompt or caption, so it has no command string to
// register, and Find passes over it by its kind.
constexpr CommandRow Separator()
{
    CommandRow r;
    r.kind = CommandRow::Separator;
    return r;
}

// A command with a place in the menu. The kind is not set here, so the row relies on CommandRow
// starting out as an Item; BuildItems and Find both test for that kind. In the text, "&" marks the
// access key and what follows a tab is the shortcut shown beside the item, as in "&Save\tCtrl+S".
// The prompt and caption are joined later by CommandString.
constexpr CommandRow Item(unsigned id, const char* text, const char* prompt, const char* caption)
{
    CommandRow r;
    r.id = id;
    r.text = text;
    r.prompt = prompt;
    r.caption = caption;
    return r;
}

// A command without a menu entry. It is built as an Item with no text and then changes kind, which
// makes BuildItems leave it out of the menu, while Install still registers its string and Find
// still returns it.
constexpr CommandRow Button(unsigned id, const char* prompt, const char* caption)
{
    CommandRow r = Item(id, nullptr, prompt, caption);
    r.kind = CommandRow::Button;
    return r;
}

// A maintenance list that the [Table] right guards and that can be open once.
constexpr CommandRow TableList(unsigned id, const char* text, const char* prompt, const char* caption,
                               const char* view)
{
    // The base for CodeTable and TrainingTable as well, so a change of right or greying here
    // reaches those rows too. The right is a denial: DeniedBy refuses the command when m_Table is
    // true in the profile.
    return Item(id, text, prompt, caption).Opens(view).Right(&P::m_Table).Grey(Open);
}

// A code table kept by the generic table editor.
constexpr CommandRow CodeTable(unsigned id, const char* text, const char* prompt, const char* caption,
                               const char* table)
{
    // These rows all name the same view, CTabView, so the table name is what tells one from
    // another. The names are kept in their square brackets, which SQL needs for names such as
    // [v-NotesCat] that contain a hyphen.
    return TableList(id, text, prompt, caption, "CTabView").Table(table);
}

// A training table: the [Table] right or the training screens' right greys it.
constexpr CommandRow TrainingTable(unsigned id, const char* text, const char* prompt, const char* caption,
                                   const char* view)
{
    // TableList has already set m_Table as the one right. Right is called again with both members,
    // so m_Table has to be named once more beside the training right; DeniedBy then refuses the
    // command if either of them is true.
    return TableList(id, text, prompt, caption, view).Right(&P::m_Table, &P::m_OtherVeltroTrainingScreens);
}

// A report of one right that can be open once.
constexpr CommandRow Report(unsigned id, const char* text, const char* prompt, const char* caption,
                            const char* view, bool P::*right)
{
    // The right is passed as a pointer to a bool member of CProfileSet and read later from
    // whichever profile DeniedBy is given, so the table itself holds nothing about a particular
    // user. The pay change, payroll, security and organisation chart export rows use this builder
    // too, although they are not all printed reports.
    return Item(id, text, prompt, caption).Opens(view).Right(right).Grey(Open);
}

// A training report: its own right or the training screens' right greys it.
constexpr CommandRow TrainingReport(unsigned id, const char* text, const char* prompt, const char* caption,
                                    const char* view, bool P::*right)
{
    // Report sets the single right first; the second call names it again together with the
    // training screens' right. For example, the course booking report is refused when
    // m_CourseBookingReport is true, and also when m_OtherVeltroTrainingScreens alone is true.
    return Report(id, text, prompt, caption, view, right).Right(right, &P::m_OtherVeltroTrainingScreens);
}

// A recruitment screen: no right, only the open-window test.
constexpr CommandRow Recruitment(unsigned id, const char* text, const char* prompt, const char* caption,
                                 const char* view)
{
    // With no call to Right, DeniedBy finds nothing to test in these rows and lets them through
    // for every profile. Some rows add a Mode or a Table to what is set here, such as "NEW" for a
    // new vacancy or "[validVRSource]" for the recruitment sources.
    return Item(id, text, prompt, caption).Opens(view).Grey(Open);
}

// A chart: a function of the charts that opens its view; charts never grey for an open window.
constexpr CommandRow Chart(unsigned id, const char* text, const char* prompt, const char* caption,
                           const char* view, bool P::*right, void (*opener)(CMainFrame&))
{
    // The opener is a plain function pointer, so the lambdas given in the rows cannot capture
    // anything; what they need has to come from the CMainFrame argument or from the function they
    // call. This is also what allows them to stand in a compile-time table.
    return Item(id, text, prompt, caption).Calls(view, opener).Right(right);
}

// The order of the rows is the order of the menus and their items. A new command belongs between
// the Popup and End rows of its menu, and needs an id of its own: Find returns the first item or
// button with the id, so a second row with the same one would never be reached. The toolbar
// buttons come after the last End, outside every menu. Texts are read as UTF-8. The array's length
// is taken from the list, so nothing else has to be changed when a row is added.
constexpr auto kRows = std::to_array<CommandRow>({
    Popup("&File"),
    Item(32788, "&New Employee\tCtrl+N", "Create a new employee", "New Employee")
        .Calls("CEmpView", [](CMainFrame&) { NewEmployeeRecord(); })
        .Right(&P::m_NewEmployee)
        .Grey(Open),
    Item(32789, "&Employee Maintenance...\tCtrl+O", "Search for an existing employee",
         "Employee Maintenance - Select Employee")
        .Calls("CEmpSelectView")
        .Mode("OPEN")
        .Grey(Open),
    Item(32805, "&Delete Employee...", "Delete the current employee", "Delete Employee"),
    Separator(),
    Item(32912, "Dia&ry Training Course", "Diary a training course", "Diary Training Course")
        .Calls("CCourseView", [](CMainFrame&) { NewCourseRecord(); })
        .Right(&P::m_OtherVeltroTrainingScreens)
        .Grey(Open),
    Item(32900, "C&ourse Maintenance", "Search for an existing course", "Course Maintenance - Select Course")
        .Opens("CCourseSelectView")
        .Right(&P::m_OtherVeltroTrainingScreens)
        .Grey(Open),
    Separator(),
    Recruitment(32931, "Ne&w Vacancy", "Create a new vacancy", "New Vacancy", "CVRVacancyView").Mode("NEW"),
    Recruitment(32932, "Vacancy &Maintenance", "Search for an existing vacancy",
                "Vacancy Maintenance - Select Vacancy", "CVRVacancySearchView"),
    Item(32976, "Delete Vacanc&y", "Delete the current vacancy", "Delete Vacancy"),
    Separator(),
    Recruitment(32935, "New App&licant", "Create a new applicant", "New Applicant", "CVRApplicantView")
        .Mode("NEW"),
    Recruitment(32938, "Applicant Main&tenance", "Search for an existing applicant",
                "Applicant Maintenance - Select Applicant", "CVRApplicantSearchView"),
    Item(32977, "Delete Appl&icant", "Delete the current applicant", "Delete Applicant"),
    // The random applicant generator of the recruitment (Prompt, then Generate on OK).
    Item(32941, "&Generate Random Applicants", "Generate random applicants", "Generate Random Applicants")
        .Calls(nullptr, [](CMainFrame&) { RunRandomApplicantGenerator(); })
        .Grey(CommandRow::RemovedWithout),
    Separator(),
    Item(32796, "&Save\tCtrl+S", "Save the current record", "Save"),
    Item(32797, "&Cancel", "Cancel the changes to the current record", "Cancel").Harmless(),
    Separator(),
    Item(57607, "&Print...\tCtrl+P", "Print the active document", "Print"),
    Item(57609, "Print Pre&view", "Show the active document as it will be printed", "Print Preview"),
    Item(57606, "Print Set&up...", "Change the printer and printing options", "Print Setup"),
    Separator(),
    // Runs CChangePasswordDlg modally once the administration gives its function here.
    Item(32809, "C&hange Password...", "Change the password", "Password Change")
        .Calls(nullptr, [](CMainFrame&) { RunChangePassword(); })
        .Right(&P::m_Password),
    Separator(),
    Item(57665, "E&xit", "Leave the program", "Exit").Harmless(),
    End(),

    Popup("&Tables"),
    Popup("&Company"),
    TableList(32822, "&Departments", "Maintain Department Details", "Department Maintenance", "CDeptList"),
    TableList(32823, "&Locations", "Maintain Location Details", "Location Maintenance", "CLocList"),
    Popup("&Holidays"),
    TableList(32800, "Holiday &Years", "Maintain holiday years", "Holiday Years Maintenance",
              "CHolProfileYearList"),
    CodeTable(32907, "Holiday Year &Profiles", "Maintain holiday year profiles",
              "Holiday Year Profiles Maintenance", "[vHolYearProfiles]"),
    End(),
    Popup("S&alary"),
    TableList(32898, "&Bands", "Maintain Salary Bands", "Salary Band Maintenance", "CSalaryBandList"),
    TableList(32899, "&Grades", "Maintain Salary Grades", "Salary Grade Maintenance", "CSalaryGradeList"),
    End(),
    TableList(32895, "&Shifts", "Maintain Shift Details", "Shift Maintenance", "CShiftList"),
    CodeTable(32777, "&Time Periods", "Maintain period details", "Period Maintenance", "[v-period]"),
    CodeTable(32783, "&Employment Types", "Maintain employment type details", "Employment Type Maintenance",
              "[v-employtype]"),
    End(),
    Popup("&Work"),
    CodeTable(32786, "&Absence Reasons", "Maintain absence details", "Absence Reasons", "[v-absreas]"),
    CodeTable(32787, "&Benefit", "Maintain benefits details", "Benefits Maintenance", "[v-benefit]"),
    Item(32772, "&Courses", "Maintain course details", "Course Maintenance").Opens("CTrainList").Grey(Always),
    CodeTable(32784, "&Disciplinary Action", "Maintain disciplinary details", "Disciplinary Maintenance",
              "[v-disact]"),
    CodeTable(32780, "&Leaving Reasons", "Maintain leaving details", "Leaving Reasons Maintenance",
              "[v-leavereas]"),
    CodeTable(32778, "&Notes Category", "Maintain notes details", "Notes Maintenance", "[v-NotesCat]"),
    TableList(32989, "P&ersonnel Diary Actions", "Maintain the Veltro Personnel diary actions",
              "Veltro Personnel Diary Actions", "CPersonnelActionList"),
    TableList(32776, "&Posts", "Maintain post details", "Post Maintenance", "CPostList")
        .Table("[v-position]"),
    Popup("&Qualifications"),
    CodeTable(32903, "&Grade", "Maintain qualification grade details", "Qualification Grade Maintenance",
              "[v-Grades]"),
    TableList(32901, "&Qualification", "Maintain qualification details", "Qualification Maintenance",
              "CQualLevelList"),
    TableList(32902, "&Subject", "Maintain subject details", "Subject Maintenance", "CQualSubjectList"),
    End(),
    End(),
    Popup("&Employee Information"),
    CodeTable(32782, "&Ethnic Origin", "Maintain ethnic details", "Ethnic Maintenance", "[v-ethnic]"),
    CodeTable(32781, "&Home Status Types", "Maintain home status type details", "Home Status Types",
              "[v-hometype]"),
    CodeTable(32774, "&Marital Status", "Maintain status details", "Status Maintenance", "[v-status]"),
    CodeTable(32779, "&Nationality", "Maintain nationality details", "Nationality Maintenance",
              "[v-nationality]"),
    CodeTable(32775, "&Relationships", "Maintain relationships details", "Relationship Maintenance",
              "[v-relation]"),
    CodeTable(32773, "Re&ligion", "Maintain religion details", "Religion Maintenance", "[v-religion]"),
    CodeTable(32771, "&Titles", "Maintain title details", "Title Maintenance", "[v-title]"),
    End(),
    Popup("&Training"),
    Popup("&Budgeting"),
    TrainingTable(32951, "&Budget Holder", "Maintain budget holder details", "Budget Holder Maintenance",
                  "CBudgetHolderList"),
    TrainingTable(32928, "B&udget Type", "Maintain budget type details", "Budget Type Maintenance",
                  "CBudgetTypeList"),
    TrainingTable(32952, "&Cost Type", "Maintain cost type details", "Cost Type Maintenance",
                  "CCostTypeList"),
    TrainingTable(32926, "&Analysis Code 1", "Maintain analysis code 1 details",
                  "Analysis Code 1 Maintenance", "CAnalysisCode1List"),
    TrainingTable(32927, "A&nalysis Code 2", "Maintain analysis code 2 details",
                  "Analysis Code 2 Maintenance", "CAnalysisCode2List"),
    TrainingTable(32953, "Bu&dget Year", "Maintain budget year details", "Budget Year Maintenance",
                  "CBudgetYearList"),
    TrainingTable(32954, "Bud&get", "Maintain training budget details", "Training Budget Maintenance",
                  "CTrainingBudgetList"),
    End(),
    TrainingTable(32955, "&Standard Course", "Maintain standard course details",
                  "Standard Course Maintenance", "CStandardCourseList"),
    TrainingTable(32916, "&Training Provider", "Maintain training providers", "Training Provider Maintenance",
                  "CTrainingProviderList"),
    TrainingTable(32956, "&Course-Level Action", "Maintain course-level action details",
                  "Course-Level Action Maintenance", "CCourseActionList"),
    TrainingTable(32906, "&Delegate-Level Action", "Maintain delegate-level action details",
                  "Delegate-Level Action Maintenance", "CDelegateActionList"),
    TrainingTable(32937, "St&andard Action", "Maintain standard actions", "Standard Actions Maintenance",
                  "CStandardActionCourseList"),
    TrainingTable(32929, "Standa&rd Training Need", "Maintain strandard training need details",
                  "Standard Training Need Maintenance", "CStandardTrainingNeedList"),
    TrainingTable(32958, "TNA &Profile", "Maintain TNA profile details", "TNA Profile Maintenance",
                  "CTNAProfileList"),
    End(),
    Popup("&Recruitment"),
    Recruitment(32939, "&Action", "Maintain action definitions", "Action Maintenance", "CVRActionList")
        .Table("[validVRAction]"),
    Recruitment(32940, "&Rejection Reason", "Maintain rejection details", "Maintain Rejection Reason",
                "CVRRejectionReasonList")
        .Table("[validVRRejectionReason]"),
    Popup("&Costing"),
    Recruitment(32944, "&Cost Type", "Maintain recruitment cost type details",
                "Maintain Recruitment Cost Type", "CVRCostTypeList")
        .Table("[validVRCostType]"),
    Recruitment(32945, "Analysis Code &1", "Maintain recruitment cost analysis code 1 details",
                "Maintain Recruitment Cost Analysis Code 1", "CVRAnalysisCode1List")
        .Table("[validVRAnalysisCode1]"),
    Recruitment(32946, "Analysis Code &2", "Maintain recruitment cost analysis code 2 details",
                "Maintain Recruitment Cost Analysis Code 2", "CVRAnalysisCode2List")
        .Table("[validVRAnalysisCode2]"),
    End(),
    Recruitment(32942, "Advertising &Provider", "Maintain advertising provider details",
                "Maintain Advertising Provider", "CVRProviderList")
        .Table("[validVRProvider]"),
    Recruitment(32943, "&Source", "Maintain recruitment source details", "Maintain Recruitment Source",
                "CVRSourceList")
        .Table("[validVRSource]"),
    End(),
    TableList(32893, "&Payroll Export", "Maintain Payroll Export Details", "Payroll Export Maintenance",
              "CPayrollList"),
    Item(32959, "C&ompany Details", "Maintain Company Details", "Company Details Maintenance")
        .Calls(nullptr, [](CMainFrame&) { EditCompanyDetails(); })
        .Right(&P::m_Table),
    Item(32894, "&System Parameters", "Maintain System Details", "System Parameters")
        .Calls(nullptr, [](CMainFrame&) { EditSystemParameters(); })
        .Right(&P::m_Table),
    Separator(),
    Popup("Sec&urity"),
    Report(32819, "&User Maintenance", "Maintain User Details", "User Maintenance", "CUserList", &P::m_User),
    Report(32824, "&Access Profile Maintenance", "Maintain Access Profile Details",
           "Access Profile Maintenance", "CProfileList", &P::m_ProfileMaint),
    Report(32985, "&Diary Access Maintenance", "Maintain Diary Access Details", "Diary Access Maintenance",
           "CDiaryAccessView", &P::m_Diary_Access),
    End(),
    Separator(),
    Popup("&Document Maintenance"),
    Popup("&Personnel"),
    TableList(32888, "&Document Groups", nullptr, "Document Groups", "CDocList").CaptionString(151),
    TableList(32887, "&Standard Documents", nullptr, "Standard Documents", "CStandardDocsView")
        .CaptionString(148),
    End(),
    Popup("&Recruitment"),
    Recruitment(32924, "&Standard Documents", "Recruitment standard documents",
                "Recruitment Standard Documents", "CVRStandardDocsView"),
    End(),
    End(),
    End(),

    Popup("&View"),
    Popup("&Attendance"),
    Item(32804, "&Holiday Card", "Print employee holiday card", "Holiday Card - Select Employee")
        .Calls("CEmpSelectView")
        .Mode("HOLIDAY")
        .Right(&P::m_HolidayCard)
        .Grey(Open),
    Item(32827, "Holiday &Year Planner", "View holiday year planner", "Holiday Year Planner")
        .Calls("CTimelineView", [](CMainFrame&) { ShowHolidayYearPlanner(); })
        .Right(&P::m_HolYearPlanner)
        .Grey(Open),
    Item(32834, "&Employee Attendance Record", "View the employee's attendance record",
         "Employee Attendance Record"),
    Item(32983, "&Open Absence Conflicts", "View open ended absence conflicts",
         "Open Ended Absence Conflicts")
        .Calls("COpenEndedAbsenceListView", [](CMainFrame& frame) { RunOpenAbsenceConflicts(&frame); })
        .Right(&P::m_OpenEndedAbsencesConflict)
        .Grey(Running | Open),
    End(),
    Popup("D&iaries"),
    Item(32806, "Personnel &Action Diary", "View the Personnel action diary", "Personnel Action Diary")
        .Opens("CDiaryActionPersonnelView")
        .ByFrame()
        .Right(&P::m_Diary_Personnel)
        .Grey(Open),
    Separator(),
    Item(32892, "&Course Diary", "View the course diary", "Course Diary")
        .Opens("CRepCourseDiary")
        .Right(&P::m_OtherVeltroTrainingScreens)
        .Grey(Open),
    Item(32933, "C&ourse Action Diary", "View the course action diary", "Course Action Diary")
        .Opens("CRepCourseActionDiary")
        .Right(&P::m_OtherVeltroTrainingScreens)
        .Grey(Open),
    Item(32934, "&Delegate Action Diary", "View the delegate action diary", "Delegate Action Diary")
        .Opens("CRepDelegateActionDiary")
        .Right(&P::m_OtherVeltroTrainingScreens)
        .Grey(Open),
    Separator(),
    Recruitment(32922, "&Recruitment Diary", "View the recruitment action diary", "Recruitment Diary",
                "CVRRepApplicantActionDiary"),
    End(),
    Separator(),
    Item(59392, "&Toolbar", "Show or hide the toolbar", "Toggle Toolbar").Harmless(),
    Item(59393, "&Status Bar", "Show or hide the status bar", "Toggle Status Bar").Harmless(),
    Separator(),
    Item(32846, "Screen &Designer", "Toggle between screen design and run mode", "Toggle Screen Designer")
        .ByFrame()
        .Right(&P::m_ScreenDesigner),
    Item(32847, "Show &Grid", "Toggle between showing and hiding the grid", "Show Grid").ByFrame().Harmless(),
    End(),

    Popup("&Reports"),
    Popup("&Employee Reports"),
    Report(32840, "Emplo&yee Details", "Print employee details report", "Employee Details Report",
           "CRepEmployee", &P::m_EmployeeDetailsReport)
        .AllEmployees(),
    Report(32794, "&Internal Phone List", "Print the internal phone list", "Internal Phone List", "CRepPhone",
           &P::m_PhoneList),
    Report(32852, "&Phone List by Dept/Loc", "Print the phone list by dept/loc", "Phone List by Dept/Loc",
           "CRepPhoneDeptLoc", &P::m_PhoneListByDeptLoc),
    Report(32801, "&Emergency Contact List", "Print the emergency contact list", "Emergency Contact List",
           "CRepEmr", &P::m_Emergency),
    Report(32817, "&Notes", "Print notes report", "Notes Report", "CRepNotes", &P::m_NoteList),
    End(),
    Popup("&Holidays and Absences"),
    Report(32853, "&Holiday Card Report", "Print the holiday card report", "Holiday Card Report",
           "CRepHolidayCard", &P::m_HolidayCardReport),
    Report(32854, "H&oliday List by Employee", "Print the holiday list by employee",
           "Holiday List by Employee", "CRepHolidayListEmployee", &P::m_HolidayListByEmployee),
    Report(32871, "Ho&liday List by Date", "Print the holiday list by date", "Holiday List by Date",
           "CRepHolidayListDate", &P::m_HolidayListByDate),
    Report(32818, "&Absence Analysis", "Print absence analysis report", "Absence Analysis Report", "CRepAbs",
           &P::m_AbsenceList),
    Report(32839, "Emplo&yee Attendance", "Print employee attendance report", "Employee Attendance Report",
           "CRepAttendance", &P::m_AttendanceReport)
        .AllEmployees(),
    Report(32856, "A&bsence Summary", "Print the absence summary report", "Absence Summary Report",
           "CRepAbsenceSummary", &P::m_AbsenceSummaryReport),
    Report(32857, "Ab&sence Summary by Reason", "Print the absence summary by reason",
           "Absence Summary by Reason", "CRepAbsenceSummaryReason", &P::m_AbsenceSummaryByReasonReport),
    Report(32982, "Open &Ended Absences", "Print the open ended absences report",
           "Open Ended Absences Report", "CRepOpenEndedAbsences", &P::m_OpenEndedAbsencesReport),
    End(),
    Popup("&Pay and Benefits"),
    Report(32812, "&Pay Details Report", "Print pay details report", "Pay Details Report", "CRepPay",
           &P::m_PayList),
    Report(32897, "&Job Details Report", "Print job details report", "Job Details Report", "CRepJobs",
           &P::m_JobHistoryReport),
    Report(32837, "&Employment Details Report", "Print employment details report",
           "Employment Details Report", "CRepEmployment", &P::m_EmploymentDetailsReport),
    Report(32803, "&Benefits List", "Print employee benefits list", "Benefits List", "CRepBen",
           &P::m_BenefitList),
    Report(32813, "&Company Car", "Print company car report", "Company Car Report", "CRepCar", &P::m_CarList),
    End(),
    Popup("&Analysis Reports"),
    Report(32814, "&Leaver Analysis", "Print leaver analysis report", "Leaver Analysis Report", "CRepLeaver",
           &P::m_LeaverList),
    Report(32858, "L&eaver Analysis Summary", "Print leaver analysis summary report",
           "Leaver Analysis Summary Report", "CRepLeaverSummary", &P::m_LeaverAnalysisSummaryReport),
    Report(32870, "&Gender Mix Report", "Print gender mix report", "Gender Mix Report", "CRepGenderMix",
           &P::m_GenderMixReport),
    Report(32860, "E&thnic Representation", "Print ethnic representation report",
           "Ethnic Representation Report", "CRepEthnic", &P::m_EthnicReport),
    Report(32861, "&Disabled Representation", "Print disabled representation report",
           "Disabled Representation Report", "CRepDisabled", &P::m_DisabledReport),
    Report(32862, "&Age Profile", "Print age profile report", "Age Profile Report", "CRepAge",
           &P::m_AgeProfileReport),
    Report(32863, "&Staff Turnover", "Print staff turnover report", "Staff Turnover Report", "CRepTurnover",
           &P::m_StaffTurnoverReport),
    Report(32815, "Length Of Se&rvice", "Print length of service report", "Length Of Service Report",
           "CRepLOS", &P::m_LOSList),
    End(),
    Popup("&Disciplinary and Grievances"),
    Report(32864, "&Grievance Report", "Print grievance report", "Grievance Report", "CRepGrievance",
           &P::m_GrievReport),
    Report(32868, "&Disciplinary Report", "Print disciplinary report", "Disciplinary Report",
           "CRepDisciplinary", &P::m_DiscipReport),
    Report(32866, "G&rievance Summary Report", "Print grievance summary report", "Grievance Summary Report",
           "CRepGrievanceSummary", &P::m_GrievSummaryReport),
    Report(32869, "D&isciplinary Summary Report", "Print disciplinary summary report",
           "Disciplinary Summary Report", "CRepDisciplinarySummary", &P::m_DiscipSummaryReport),
    End(),
    Popup("&Management Reports"),
    Report(32838, "&Management Report", "Print management report", "Management Report", "CRepManagement",
           &P::m_ManagementReport),
    Report(32909, "&Post Details", "Print post details report", "Post Details Report", "CRepPost",
           &P::m_Post),
    Report(32910, "P&ost Details Summary", "Print post details summary report", "Post Details Summary Report",
           "CRepPostSummary", &P::m_PostSummary),
    End(),
    Popup("S&kills Analysis"),
    Item(32816, "&Training", "Print training report", "Training Report").Opens("CRepTrain").Grey(Always),
    Report(32904, "&Qualifications", "Print qualifications report", "Qualifications Report",
           "CRepQualifications", &P::m_QualificationsReport)
        .AllEmployees(),
    Report(32905, "S&kills Matching", "Print skills matching report", "Skills Matching Report",
           "CRepSkillsMatching", &P::m_SkillsMatchingReport),
    End(),
    Popup("Emp&loyee Training"),
    TrainingReport(32917, "&Training Details", "Print training details report", "Training Details Report",
                   "CRepTrainingDetails", &P::m_TrainingDetailsReport)
        .AllEmployees(),
    TrainingReport(32918, "T&raining Needs", "Print training needs report", "Training Needs Report",
                   "CRepTrainingNeeds", &P::m_TrainingNeedsReport)
        .AllEmployees(),
    End(),
    Popup("&Training Administration"),
    TrainingReport(32920, "&Standard Courses", "Print standard courses report", "Standard Courses Report",
                   "CRepStandardCourses", &P::m_StandardCoursesReport),
    TrainingReport(32921, "&Course Booking", "Print course booking report", "Course Booking Report",
                   "CRepCourseBooking", &P::m_CourseBookingReport),
    TrainingReport(32919, "&Training Budget", "Print training budget report", "Training Budget Report",
                   "CRepTrainingBudget", &P::m_TrainingBudgetReport),
    TrainingReport(32930, "C&ost Analysis Summary", "Print cost analysis summary report",
                   "Training Cost Analysis Summary Report", "CRepTrainingCostAnalysisSummary",
                   &P::m_CostAnalysisSummaryReport),
    // From a course window both reports start on its course, from elsewhere on every course.
    TrainingReport(32820, "Cost &Detail", "Print cost detail report", "Training Cost Detail Report",
                   "CRepTrainingCostDetail", &P::m_CostDetailReport)
        .Calls("CRepTrainingCostDetail", &OpenTrainingCostDetailReport),
    TrainingReport(32925, "Co&urse Delegates", "Print course delegates report", "Course Delegates Report",
                   "CRepCourseDelegates", &P::m_CourseDelegatesReport)
        .Calls("CRepCourseDelegates", &OpenCourseDelegatesReport),
    TrainingReport(32936, "St&andard Training Needs", "Print standard training reeds report",
                   "Standard Training Needs Report", "CRepStandardTrainingNeeds",
                   &P::m_StandardTrainingNeedsReport),
    End(),
    Popup("Re&cruitment"),
    Popup("&Financial Summary"),
    Recruitment(32966, "&Cost Type Analysis", "Print Cost Type Analysis Report",
                "Recruitment Cost Type Analysis Report", "CVRRepCostTypeAnalysis"),
    Recruitment(32948, "&Vacancy Cost Details", "Print Vacancy Cost Details Report",
                "Recruitment Vacancy Cost Details Report", "CVRRepVacancyCost"),
    Recruitment(32968, "Cost T&ype Analysis by Vacancy", "Print Cost Type Analysis by Vacancy Report",
                "Recruitment Cost Type Analysis by Vacancy Report", "CVRRepCostTypeAnalysisByVacancy"),
    Recruitment(32947, "&Analysis Code Summary", "Print Analysis Code Summary Report",
                "Recruitment Analysis Code Summary Report", "CRepRecruitmentCostAnalysisSummary"),
    Recruitment(32949, "Cost Type Analysis &Summary", "Print Cost Type Analysis Summary Report",
                "Recruitment Cost Type Analysis Summary Report", "CVRRepCostTypeSummary"),
    Recruitment(32967, "Cost Type Analysis &by Vacancy Summary",
                "Print Cost Type Analysis By Vacancy Summary Report",
                "Recruitment Cost Type Analysis by Vacancy Summary", "CVRRepByVacancySummary"),
    End(),
    Popup("&Administration"),
    Recruitment(32971, "&Gender Mix Report", "Print Recruitment Gender Mix Report",
                "Recruitment Gender Mix Report", "CVRReportGenderMix"),
    Recruitment(32973, "&Vacancy Details Report", "Print Recruitment Vacancy Details Report",
                "Recruitment Vacancy Details Report", "CVRReportVacancyDetails"),
    Recruitment(32972, "V&acancy Summary Report", "Print Recruitment Vacancy Summary Report",
                "Recruitment Vacancy Summary Report", "CVRReportVacancySummary"),
    Recruitment(32975, "&Disabled Representation Report", "Print Recruitment Disabled Representation Report",
                "Recruitment Disabled Representation Report", "CVRReportDisabilityRep"),
    Recruitment(32979, "&Ethnic Representation Report", "Print Recruitment Ethnic Representation Report",
                "Recruitment Ethnic Representation Report", "CVRReportEthnicRep"),
    Recruitment(32981, "Age &Profile Report", "Print Recruitment Age Profile Report",
                "Recruitment Age Profile Report", "CVRRepAgeProfile"),
    End(),
    End(),
    Separator(),
    Report(32850, "E&xport Organisation Chart", "Export data for organisation chart",
           "Export Organisation Chart", "CRepOrgPlus", &P::m_OrgPlusExport),
    Report(32911, "Export Post &Organisation Chart", "Export post data for organisation chart",
           "Export Post Organisation Chart", "CRepPostOrg", &P::m_OrgPlusExport),
    Separator(),
    Item(32960, "&User Defined Report", nullptr, nullptr).ByFrame().Right(&P::m_UserReports),
    Item(32961, "&Report Designer", nullptr, nullptr).ByFrame().Right(&P::m_ReportWriter),
    Separator(),
    Item(32881, "&Veltro Answers", "Run Veltro Answers", "Veltro Answers")
        .ByFrame()
        .Right(&P::m_VeltroAnswers),
    End(),

    Popup("&Charts"),
    Chart(32872, "&Gender Mix", "Show the gender mix chart", "Gender Mix Chart", "CChartGenderMixView",
          &P::m_GenderMixChart,
          [](CMainFrame&) { OpenGenderMixChart(); }),
    Chart(32874, "G&ender Mix by Dept/Loc", "Show the gender mix by dept/loc chart",
          "Gender Mix by Dept/Loc Chart", "CChartGenderMixDeptLocView", &P::m_GenderMixDLChart,
          [](CMainFrame&) { OpenGenderMixDeptLocChart(); }),
    Chart(32875, "E&thnic Representation", "Show the ethnic representation chart",
          "Ethnic Representation Chart", "CChartEthnicView", &P::m_EthnicChart,
          [](CMainFrame&) { OpenEthnicChart(); }),
    Chart(32876, "Et&hnic Representation by Dept/Loc", "Show the ethnic representation by dept/loc chart",
          "Ethnic Representation by Dept/Loc Chart", "CChartEthnicDeptLocView", &P::m_EthnicDLChart,
          [](CMainFrame&) { OpenEthnicDeptLocChart(); }),
    Chart(32879, "Eth&nic Mix Chart", "Show the ethnic mix chart", "Ethnic Mix Chart", "CChartEthnicMixView",
          &P::m_EthnicMixChart,
          [](CMainFrame&) { OpenEthnicMixChart(); }),
    Chart(32877, "&Disabled Representation", "Show the disabled representation chart",
          "Disabled Representation Chart", "CChartDisabledView", &P::m_DisabledChart,
          [](CMainFrame&) { OpenDisabledChart(); }),
    Chart(32878, "D&isabled Representation by Dept/Loc", "Show the disabled representation by dept/loc chart",
          "Disabled Representation by Dept/Loc Chart", "CChartDisabledDeptLocView", &P::m_DisabledDLChart,
          [](CMainFrame&) { OpenDisabledDeptLocChart(); }),
    Chart(32880, "&Age Profile Chart", "Show the age profile chart", "Age Profile Chart", "CChartAgeView",
          &P::m_AgeChart,
          [](CMainFrame&) { OpenAgeProfileChart(); }),
    Separator(),
    Item(32873, "&Parameters", "Change the parameters of the active chart", "Chart Parameters"),
    End(),

    Popup("&Updates"),
    Popup("&Global Pay Change"),
    Report(32841, "&Salary", "Global Pay Update - Salary", "Global Pay Update - Salary", "CPayChange",
           &P::m_GlobalPayChange),
    Report(32908, "&Grade", "Global Pay Update - Grades", "Global Pay Update - Grades", "CPayChangeGrade",
           &P::m_GlobalPayChange),
    End(),
    Popup("&Payroll"),
    Report(32890, "&Export", "Show the payroll export screen", "Payroll Export", "CPayrollExport",
           &P::m_PayrollInterface)
        .Grey(Running),
    Report(32891, "&Import", "Show the payroll import screen", "Payroll Import", "CPayrollImport",
           &P::m_PayrollInterface)
        .Grey(Running),
    End(),
    Popup("&Holidays"),
    Item(32896, "&Close Holiday Year", "Close a holiday year", "Close Holiday Year")
        .Opens("CHolYearClose")
        .ScreenRight(&P::m_Holiday)
        .Grey(Open),
    Item(32993, "&Allocate Holidays", "Allocate holidays for multiple employees",
         "Global Holiday Allocation Wizard")
        .Opens("CUpdateWizardHolidayView")
        .ScreenRight(&P::m_Holiday, true)
        .Grey(OpenPage),
    End(),
    Item(32984, "&Reports To", "Update the reports to field", "Reports To Update Wizard")
        .Opens("CUpdateWizardReportsToView")
        .ScreenRight(&P::m_Work)
        .Grey(OpenPage),
    End(),

    Popup("&Documents"),
    Popup("&Personnel"),
    Item(32986, "&Mail Merge", "Document Mail Merge", "Document Mail Merge")
        .Opens("CUpdateWizardDocumentsView")
        .Right(&P::m_PersonnelMailMerge)
        .Grey(OpenPage),
    End(),
    Popup("&Recruitment"),
    Recruitment(32923, "&Mail Merge Queue", "View the recruitment mail merge queue", "Mail Merge Queue",
                "CVRRepMailMergeQueue"),
    End(),
    End(),

    Popup("&Window"),
    Item(57650, "&Cascade", "Arrange the windows so that they overlap", "Cascade Windows").Harmless(),
    Item(57651, "&Tile", "Arrange the windows side by side", "Tile Windows").Harmless(),
    Item(57649, "&Arrange Icons", "Arrange the minimised windows", "Arrange Icons").Harmless(),
    End(),

    Popup("&Help"),
    Item(57667, "&Help Topics", "List the help topics", "Help Topics").Harmless(),
    Separator(),
    Item(57664, "&About Personnel...", "Show the program's version, database and location", "About")
        .ByFrame(),
    End(),

    Button(32963, "View the employee's holiday card", "View Holiday Card"),
    Button(32790, "Go to the first employee", "First Employee"),
    Button(32791, "Go to the previous employee", "Previous Employee"),
    Button(32792, "Go to the next employee", "Next Employee"),
    Button(32793, "Go to the last employee", "Last Employee"),
    Button(57669, "Show help on a command or window you click next", "Help").Harmless(),
    Button(32842, "Insert an edit control", "Insert an edit control").ByFrame(),
    Button(32843, "Insert a label control", "Insert a label control").ByFrame(),
    Button(32844, "Insert a combo box control", "Insert a combo box control").ByFrame(),
    Button(32845, "Insert a group box", "Insert a group box").ByFrame(),
});

// The captions of the two personnel document commands, which have no prompt.
constexpr struct
{
    // The same number that the row passes to CaptionString: 148 for the standard documents and 151
    // for the document groups. Install files the text under this id and not under the command's
    // own, so the two places have to be changed together.
    unsigned id;
    const char* text;
} kCaptionStrings[] = {{148, "Standard Documents"}, {151, "Document Groups"}};

// Builds the items of one popup from the rows after its header, leaving it on its end.
void BuildItems(std::span<const CommandRow>::iterator& it, std::span<const CommandRow>::iterator end,
                std::vector<MenuItemTemplate>& items)
{
    // The iterator is shared with the caller and with the nested calls, so the whole table is read
    // in one forward pass. The loop stops on the popup's end row without stepping over it; that is
    // left to the caller's own loop. A popup whose end row follows at once gets no items. Since
    // nested calls stop in the same way, every popup in the table must have its end row.
    for (; it != end && it->kind != CommandRow::EndPopup; ++it) {
        // A new item for each row, so that nothing is carried over from the one before, such as a
        // submenu's contents or the separator mark.
        MenuItemTemplate item;
        switch (it->kind) {
        case CommandRow::Popup:
            item.text = QString::fromUtf8(it->text);
            // Steps from the header to the first row inside the popup. Without this the nested
            // call would meet the same header again and recurse without end.
            ++it;
            // Builds the submenu into this item. On return the iterator stands on the submenu's
            // end row, and the loop's own increment moves past it to the next row of this level.
            // In the tables menu this goes three deep: "&Tables" holds "&Work", which holds
            // "&Qualifications"; the end row of the last brings control back to "&Work", whose own
            // end row follows directly.
            BuildItems(it, end, item.items);
            break;
        case CommandRow::Separator:
            // A separator carries this mark and neither text nor command.
            item.separator = true;
            break;
        case CommandRow::Item:
            // The table keeps ids unsigned while the menu template is given an int; the ids listed
            // are small enough for the conversion to keep their value.
            item.command = int(it->id);
            item.text = QString::fromUtf8(it->text);
            break;
        // Reached by button rows, which have no menu text. The continue belongs to the for loop,
        // so it skips the push_back below and goes on to the next row. End rows do not come here,
        // as the loop condition stops on them first.
        default:
            continue;
        }
        // Added after the switch, when a submenu is already complete, and moved so that its nested
        // items are not copied at every level.
        items.push_back(std::move(item));
    }
}

} // namespace

// Joins the prompt and the caption with a newline, the prompt first: the new employee command
// gives "Create a new employee\nNew Employee". Anyone splitting the string again can rely on the
// newline being there whenever the string is not empty.
QString CommandRow::CommandString() const
{
    // Commands with neither text, such as the user defined report and the report designer, give an
    // empty string, which Install takes as a sign to register nothing.
    if (!prompt && !caption)
        return {};
    // A missing prompt leaves the newline at the front, so the caption keeps its place as the
    // second part: the document groups row gives "\nDocument Groups". A missing caption would
    // leave the newline at the end.
    return QString::fromUtf8(prompt ? prompt : "") + QLatin1Char('\n') + QString::fromUtf8(caption);
}

// Tells whether the profile refuses the command. The rights in a profile are denials, so a true
// member means no. The bool rights are tested first and one of them is enough; a row's screen
// right, which is a number, counts only when they have not refused already. Whether a window is
// open or a check is running plays no part here.
bool CommandRow::DeniedBy(const CProfileSet* profile) const
{
    // Without a profile nothing is refused, whatever rights the row names.
    if (!profile)
        return false;
    // Both pointers may be null, and are tested before they are used on the profile. A row of the
    // budgeting menu, for example, names m_Table and m_OtherVeltroTrainingScreens, and either one
    // being true refuses it.
    if ((right && profile->*right) || (right2 && profile->*right2))
        return true;
    // Rows without a screen right end here as allowed, which includes the recruitment rows, as
    // they name no right at all.
    if (!screenRight)
        return false;
    // A screen right is a number and not a yes or no, and the row chooses how strictly to read it.
    // By default any value but 0 refuses the command; with the flag set only 1 and 2 do. Both
    // holiday commands in the updates menu read m_Holiday: a value of 3 refuses closing the
    // holiday year but allows allocating holidays, while 1 or 2 refuses both and 0 allows both.
    const int value = profile->*screenRight;
    return screenRightHiddenOrReadOnly ? value == 1 || value == 2 : value != 0;
}

namespace CommandTable {

// Gives the rows as they stand in the table, including popup, end and separator rows, so a caller
// looking for commands has to check the kind. The span refers to the table itself, which lasts as
// long as the program, so it can be kept, as can pointers to the rows.
std::span<const CommandRow> Rows()
{
    return kRows;
}

// Searches the table from the top. The pointer returned leads into the constant table, so the
// caller does not own it and may keep it. An id that no command has gives a null pointer, which
// callers must be ready for.
const CommandRow* Find(unsigned id)
{
    for (const CommandRow& row : kRows) {
        // The kind is tested as well as the id because popup, end and separator rows are built
        // without an id of their own and must not be mistaken for a command, whatever number is
        // asked for.
        if (row.id == id && (row.kind == CommandRow::Item || row.kind == CommandRow::Button))
            return &row;
    }
    return nullptr;
}

// Registers the command strings and the menu with CResources. It may be called more than once;
// only the first completed call does the work. The strings and the menu are available from
// CResources after this has run, so it has to come before anything that loads them.
void Install()
{
    // The lambda runs as the initialiser of a static local, which the language performs once even
    // when several threads arrive together. A plain function body would add the strings and the
    // menu again at every call.
    static const bool installed = [] {
        CResources& resources = CResources::Get();
        // Goes over every row without regard to kind: buttons have strings to register as well,
        // and the rows that only shape the menu drop out because their string is empty.
        for (const CommandRow& row : kRows) {
            const QString text = row.CommandString();
            // A row with a caption id is passed over although its string is not empty. The
            // document groups row would otherwise register "\nDocument Groups" under 32888; its
            // text goes in under 151 from kCaptionStrings below instead.
            if (!text.isEmpty() && !row.captionId)
                resources.AddString(int(row.id), text);
        }
        for (const auto& caption : kCaptionStrings)
            resources.AddString(int(caption.id), QString::fromUtf8(caption.text));
        // All the top-level popups are gathered in one template and handed over as a single menu
        // with the id 128, under which it has to be asked for.
        MenuTemplate menu;
        menu.id = 128;
        // BuildItems takes its iterators as those of a span, by reference, and the array's own
        // iterator is not the same type; hence the span made here before the walk begins.
        std::span<const CommandRow> rows = kRows;
        auto it = rows.begin();
        // Each round that meets a popup consumes that whole menu. It starts on the "&File" header,
        // BuildItems runs on to the end row that closes it, and the increment then lands on the
        // "&Tables" header. The iterator is therefore advanced in three places: here, past the
        // header below, and inside BuildItems.
        for (; it != rows.end(); ++it) {
            // What stands outside a popup at this level is not part of the menu. In the table
            // these are the toolbar buttons after the help menu's end row.
            if (it->kind != CommandRow::Popup)
                continue;
            MenuItemTemplate popup;
            popup.text = QString::fromUtf8(it->text);
            // As in BuildItems, the header is left behind before its contents are read.
            ++it;
            BuildItems(it, rows.end(), popup.items);
            // Moved, since the popup holds its whole tree of items and is not used again in this
            // round.
            menu.popups.push_back(std::move(popup));
        }
        // Handed over last, when every popup is in place; the local template must not be used
        // after the move.
        resources.AddMenu(std::move(menu));
        // The value serves only to give the static something to hold; that it has been initialised
        // is what keeps later calls from repeating the work.
        return true;
    }();
    (void)installed;
}

} // namespace CommandTable
