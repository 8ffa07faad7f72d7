#include "ReportViews.h"

#include "RepAbs.h"
#include "RepEmployee.h"
#include "RepEmr.h"
#include "RepOpenEndedAbsences.h"
#include "RepPhone.h"
#include "RepPhoneDeptLoc.h"
#include "RepTrainingCostAnalysisSummary.h"
#include "RepTurnover.h"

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
    {"CRepEmployee", &makeReportView<CRepEmployee>},
    {"CRepEmr", &makeReportView<CRepEmr>},
    {"CRepOpenEndedAbsences", &makeReportView<CRepOpenEndedAbsences>},
    {"CRepPhone", &makeReportView<CRepPhone>},
    {"CRepPhoneDeptLoc", &makeReportView<CRepPhoneDeptLoc>},
    {"CRepTrainingCostAnalysisSummary", &makeReportView<CRepTrainingCostAnalysisSummary>},
    {"CRepTurnover", &makeReportView<CRepTurnover>},
};

} // namespace

ReportViewFactory FindReportView(const char* viewClass)
{
    for (const ReportViewRow& row : kReportViews)
        if (std::strcmp(row.viewClass, viewClass) == 0)
            return row.make;
    return nullptr;
}
