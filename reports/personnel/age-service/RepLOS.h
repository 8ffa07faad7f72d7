#pragma once

#include "ReportView.h"

#include <QDate>

// "Length Of Service Report": the current employees of a department and location with
// their start date and length of service in years and months, by id or longest service
// first, and the average length of service.
class CRepLOS : public CReportView
{
    Q_OBJECT
public:
    explicit CRepLOS(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 233,
        IDC_SORT_BY_SERVICE = 1149
    };

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    // Whole months of service from the start date's month to the month of the day the
    // lengths are reckoned at (the days of the month play no part); 0 for a start after it.
    static int ServiceMonths(const QDate& start, const QDate& at);
    // Months as printed: years "." months ("5.11" is five years and eleven months).
    static QString YearsDotMonths(int months);

    // The day the lengths are reckoned at: today unless set (a test sets it).
    QDate m_dateAt;

private:
    void WriteReport(CPrintInfo* pInfo);
};
