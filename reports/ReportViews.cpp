#include "ReportViews.h"

#include "RepAbs.h"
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
    {"CRepPhone", &makeReportView<CRepPhone>},
    {"CRepEmployment", &makeReportView<CRepEmployment>},
    {"CRepJobs", &makeReportView<CRepJobs>},
    {"CRepPay", &makeReportView<CRepPay>},
    {"CRepNotes", &makeReportView<CRepNotes>},
    {"CRepQualifications", &makeReportView<CRepQualifications>},
    {"CRepSkillsMatching", &makeReportView<CRepSkillsMatching>},
    {"CRepPost", &makeReportView<CRepPost>},
    {"CRepPostSummary", &makeReportView<CRepPostSummary>},
    {"CRepTrainingCostAnalysisSummary", &makeReportView<CRepTrainingCostAnalysisSummary>},
};

} // namespace

ReportViewFactory FindReportView(const char* viewClass)
{
    for (const ReportViewRow& row : kReportViews)
        if (std::strcmp(row.viewClass, viewClass) == 0)
            return row.make;
    return nullptr;
}
