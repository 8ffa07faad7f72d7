#pragma once

#include <QString>

// One bar of the holiday year planner: a piece of a holiday within one month row.
struct CTimePeriodLine
{
    int startDay = 1; // 1-31
    int endDay = 1;
    int month = 1; // the chart's row, 1-12
    int colour = 0; // a palette number: one per run of an employee's holidays
    int band = 1;   // the sub-row of the month row, from 1
    QString label;  // what the mouse label shows
};
