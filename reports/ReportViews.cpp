#include "ReportViews.h"

#include "RepAbs.h"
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
