/*
 * Finds the function that builds a report's view from the name of the view's class. A table pairs
 * names with makers, and FindReportView walks it from the top until a name matches. The lookup
 * builds nothing: the caller gets a function pointer and makes the view by calling it, as often as
 * it needs one. A name without a row answers null, so a view class can be found here only when its
 * header is included and its row added.
 */
#include "ReportViews.h"

#include "RepAbs.h"
#include "RepManagement.h"
#include "RepAge.h"
#include "RepAbsenceSummary.h"
#include "RepAbsenceSummaryReason.h"
#include "RepAttendance.h"
#include "RepBen.h"
#include "RepCar.h"
#include "RepDisciplinary.h"
#include "RepDisciplinarySummary.h"
#include "RepDisabled.h"
#include "RepEthnic.h"
#include "RepGenderMix.h"
#include "RepGrievance.h"
#include "RepGrievanceSummary.h"
#include "RepHolidayListDate.h"
#include "RepHolidayListEmployee.h"
#include "RepLeaver.h"
#include "RepLeaverSummary.h"
#include "RepLOS.h"
#include "RepPhone.h"
#include "RepRecruitmentCostAnalysisSummary.h"
#include "RepEmployment.h"
#include "RepJobs.h"
#include "RepNotes.h"
#include "RepPay.h"
#include "RepPhone.h"
#include "RepPost.h"
#include "RepPostSummary.h"
#include "RepQualifications.h"
#include "RepSkillsMatching.h"
#include "RepTrainingCostAnalysisSummary.h"
#include "VRCostAnalysisReport.h"
#include "VRCostSummaryReport.h"
#include "VRRepVacancyCost.h"
#include "VRRepresentationReport.h"
#include "VRReportEthnicRep.h"
#include "VRReportVacancyDetails.h"
#include "VRReportVacancySummary.h"
#include "VRRepAgeProfile.h"
#include "VRRepApplicantActionDiary.h"
#include "VRRepMailMergeQueue.h"
#include "RepEmployee.h"
#include "RepEmr.h"
#include "RepOpenEndedAbsences.h"
#include "RepPhone.h"
#include "RepPhoneDeptLoc.h"
#include "RepTrainingCostAnalysisSummary.h"
#include "RepTurnover.h"
#include "RepCourseActionDiary.h"
#include "RepCourseBooking.h"
#include "RepCourseDelegates.h"
#include "RepCourseDiary.h"
#include "RepDelegateActionDiary.h"
#include "RepPhone.h"
#include "RepStandardCourses.h"
#include "RepStandardTrainingNeeds.h"
#include "RepTrain.h"
#include "RepTrainingBudget.h"
#include "RepTrainingCostAnalysisSummary.h"
#include "RepTrainingCostDetail.h"
#include "RepTrainingDetails.h"
#include "RepTrainingNeeds.h"

#include <cstring>

namespace {

// Gives the view constructors one common signature: an instance takes no arguments and returns a
// new View as a CView pointer, so its address fits ReportViewFactory. View must derive from CView
// and have a default constructor, or its row does not compile. The new view belongs to whoever
// calls the maker; nothing here keeps or deletes it.
template <class View> CView* makeReportView()
{
    return new View;
}

// One table entry. The name is spelled by hand while the maker is typed, so the compiler checks
// the maker's class but not that the name agrees with it.
struct ReportViewRow
{
    // Points to a string literal, which lives as long as the program, so the table owns nothing.
    const char* viewClass;
    // The instance of makeReportView for the class; no view exists until a caller runs it.
    ReportViewFactory make;
};

// Order matters only between rows with the same name, where the upper one answers; other rows may
// stand anywhere. The name must be spelled exactly as callers ask for it: one letter off still
// compiles, but the lookup then answers null. The entries are constants, so the table is ready
// even for code that runs while the program starts up.
const ReportViewRow kReportViews[] = {
    {"CRepAbs", &makeReportView<CRepAbs>},
    {"CRepManagement", &makeReportView<CRepManagement>},
    {"CRepAge", &makeReportView<CRepAge>},
    {"CRepAbsenceSummary", &makeReportView<CRepAbsenceSummary>},
    {"CRepAbsenceSummaryReason", &makeReportView<CRepAbsenceSummaryReason>},
    {"CRepAttendance", &makeReportView<CRepAttendance>},
    {"CRepBen", &makeReportView<CRepBen>},
    {"CRepCar", &makeReportView<CRepCar>},
    {"CRepDisciplinary", &makeReportView<CRepDisciplinary>},
    {"CRepDisciplinarySummary", &makeReportView<CRepDisciplinarySummary>},
    {"CRepDisabled", &makeReportView<CRepDisabled>},
    {"CRepEthnic", &makeReportView<CRepEthnic>},
    {"CRepGenderMix", &makeReportView<CRepGenderMix>},
    {"CRepGrievance", &makeReportView<CRepGrievance>},
    {"CRepGrievanceSummary", &makeReportView<CRepGrievanceSummary>},
    {"CRepHolidayListDate", &makeReportView<CRepHolidayListDate>},
    {"CRepHolidayListEmployee", &makeReportView<CRepHolidayListEmployee>},
    {"CRepLeaver", &makeReportView<CRepLeaver>},
    {"CRepLeaverSummary", &makeReportView<CRepLeaverSummary>},
    {"CRepLOS", &makeReportView<CRepLOS>},
    {"CRepPhone", &makeReportView<CRepPhone>},
    {"CRepRecruitmentCostAnalysisSummary", &makeReportView<CRepRecruitmentCostAnalysisSummary>},
    {"CRepEmployment", &makeReportView<CRepEmployment>},
    {"CRepJobs", &makeReportView<CRepJobs>},
    {"CRepPay", &makeReportView<CRepPay>},
    {"CRepNotes", &makeReportView<CRepNotes>},
    {"CRepQualifications", &makeReportView<CRepQualifications>},
    {"CRepSkillsMatching", &makeReportView<CRepSkillsMatching>},
    {"CRepPost", &makeReportView<CRepPost>},
    {"CRepPostSummary", &makeReportView<CRepPostSummary>},
    {"CRepTrainingCostAnalysisSummary", &makeReportView<CRepTrainingCostAnalysisSummary>},
    {"CVRRepByVacancySummary", &makeReportView<CVRRepByVacancySummary>},
    {"CVRRepCostTypeAnalysis", &makeReportView<CVRRepCostTypeAnalysis>},
    {"CVRRepCostTypeAnalysisByVacancy", &makeReportView<CVRRepCostTypeAnalysisByVacancy>},
    {"CVRRepCostTypeSummary", &makeReportView<CVRRepCostTypeSummary>},
    {"CVRRepVacancyCost", &makeReportView<CVRRepVacancyCost>},
    {"CVRReportDisabilityRep", &makeReportView<CVRReportDisabilityRep>},
    {"CVRReportEthnicRep", &makeReportView<CVRReportEthnicRep>},
    {"CVRReportGenderMix", &makeReportView<CVRReportGenderMix>},
    {"CVRReportVacancyDetails", &makeReportView<CVRReportVacancyDetails>},
    {"CVRReportVacancySummary", &makeReportView<CVRReportVacancySummary>},
    {"CVRRepAgeProfile", &makeReportView<CVRRepAgeProfile>},
    {"CVRRepApplicantActionDiary", &makeReportView<CVRRepApplicantActionDiary>},
    {"CVRRepMailMergeQueue", &makeReportView<CVRRepMailMergeQueue>},
    {"CRepEmployee", &makeReportView<CRepEmployee>},
    {"CRepEmr", &makeReportView<CRepEmr>},
    {"CRepOpenEndedAbsences", &makeReportView<CRepOpenEndedAbsences>},
    {"CRepPhone", &makeReportView<CRepPhone>},
    {"CRepPhoneDeptLoc", &makeReportView<CRepPhoneDeptLoc>},
    {"CRepTrainingCostAnalysisSummary", &makeReportView<CRepTrainingCostAnalysisSummary>},
    {"CRepTurnover", &makeReportView<CRepTurnover>},
    {"CRepCourseActionDiary", &makeReportView<CRepCourseActionDiary>},
    {"CRepCourseBooking", &makeReportView<CRepCourseBooking>},
    {"CRepCourseDelegates", &makeReportView<CRepCourseDelegates>},
    {"CRepCourseDiary", &makeReportView<CRepCourseDiary>},
    {"CRepDelegateActionDiary", &makeReportView<CRepDelegateActionDiary>},
    {"CRepPhone", &makeReportView<CRepPhone>},
    {"CRepStandardCourses", &makeReportView<CRepStandardCourses>},
    {"CRepStandardTrainingNeeds", &makeReportView<CRepStandardTrainingNeeds>},
    {"CRepTrain", &makeReportView<CRepTrain>},
    {"CRepTrainingBudget", &makeReportView<CRepTrainingBudget>},
    {"CRepTrainingCostAnalysisSummary", &makeReportView<CRepTrainingCostAnalysisSummary>},
    {"CRepTrainingCostDetail", &makeReportView<CRepTrainingCostDetail>},
    {"CRepTrainingDetails", &makeReportView<CRepTrainingDetails>},
    {"CRepTrainingNeeds", &makeReportView<CRepTrainingNeeds>},
};

} // namespace

ReportViewFactory FindReportView(const char* viewClass)
{
    // strcmp compares whole names and their case, so "CRepAbs" does not match the row of
    // "CRepAbsenceSummary" and "crepabs" finds nothing. viewClass must be a terminated string and
    // not null, since it is read for the very first row.
    for (const ReportViewRow& row : kReportViews)
        if (std::strcmp(row.viewClass, viewClass) == 0)
            return row.make;
    // Callers must test for this before calling the result.
    return nullptr;
}
