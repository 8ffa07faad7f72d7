#include "ReportViews.h"

#include "RepAbs.h"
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
    for (const ReportViewRow& row : kReportViews)
        if (std::strcmp(row.viewClass, viewClass) == 0)
            return row.make;
    return nullptr;
}
