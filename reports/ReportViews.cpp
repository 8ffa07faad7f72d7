#include "ReportViews.h"

#include "RepAbs.h"
#include "RepManagement.h"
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

#include <cstring>

namespace {

template <class View> CView* makeReportView()
{
    return new View;
}

struct ReportViewRow
{
    const char* viewClass;
    ReportViewFactory make;
};

const ReportViewRow kReportViews[] = {
    {"CRepAbs", &makeReportView<CRepAbs>},
    {"CRepManagement", &makeReportView<CRepManagement>},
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
};

} // namespace

ReportViewFactory FindReportView(const char* viewClass)
{
    for (const ReportViewRow& row : kReportViews)
        if (std::strcmp(row.viewClass, viewClass) == 0)
            return row.make;
    return nullptr;
}
