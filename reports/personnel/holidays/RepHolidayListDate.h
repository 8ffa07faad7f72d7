#pragma once

#include "HolidayListView.h"

// "Holiday List by Date": for every weekday of the period, the employees on holiday that
// day; the date shows on the day's first row only.
class CRepHolidayListDate : public CHolidayListView
{
    Q_OBJECT
public:
    explicit CRepHolidayListDate(QWidget* parent = nullptr);
    enum : int
    {
        IDD = 303
    };

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

private:
    void WriteReport(CPrintInfo* pInfo);
};
