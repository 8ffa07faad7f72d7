#pragma once

#include <QString>
#include <QStringList>

// What tells the disciplinary and the grievance reports apart: their table and columns,
// their headings and labels. One writer (CCaseReport, CCaseSummaryReport) serves both.
struct CaseReportTexts
{
    QString table;       // "[e-discipline]"
    QString dateColumn;  // the case's date, which the period selects and orders by
    QString whoColumn;   // the action type, or who is to act
    QString otherDate;   // the appeal date, or the date by which to act
    bool closedFirst;    // the closed cell before the who and other-date cells
    QStringList memos;   // the free texts, printed in this order
    QStringList labels;  // each text's label line
    QString heading;     // the detail report's "#C#" line
    QString countTitle;  // the summary's count column: "Number of Incidents "
    QString companyLine; // the summary's company count: "Number of Disciplinary Incidents: "

    static const CaseReportTexts& Disciplinary();
    static const CaseReportTexts& Grievance();
};
