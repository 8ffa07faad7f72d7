#include "ReportViews.h"

#include "RepAbs.h"
#include "RepManagement.h"
#include "RepPhone.h"
#include "RepRecruitmentCostAnalysisSummary.h"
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
