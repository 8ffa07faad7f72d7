#pragma once

#include "MaintPage.h"
#include "MaintSheet.h"
#include "RowsAsRead.h"

#include <QStringList>

class CBudgetYearPeriodsMaintPage;
class CTypedListCtrl;

// The Main page of a budget year: its name, start date and number of periods. A start date
// may not lie within another year, and must come before the end of the first period.
class CBudgetYearMainMaintPage : public CMaintPage
{
public:
    CBudgetYearMainMaintPage();

    enum : int
    {
        IDD = 370,
        IDC_NAME = 1484,
        IDC_START = 1087,
        IDC_CALENDAR = 1095,
        IDC_PERIODS = 1485,
        IDC_SPIN = 1490,
    };

    QString m_strName;
    QString m_strStartDate; // stored form
    long m_nPeriods = 12;
    CBudgetYearPeriodsMaintPage* m_pPeriodsPage = nullptr;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool TransferRecord(bool save, CBaseSet* set) override;
    void OnRecordLoaded() override;

private:
    void OnCalendar();
    void Lock();
    bool m_bLocked = false; // training budgets name the year
};

// The Periods page: the year's periods by their end dates, each starting the day after the
// one before. Nothing is written until the sheet saves, and then the periods as a whole.
class CBudgetYearPeriodsMaintPage : public CMaintPage
{
public:
    CBudgetYearPeriodsMaintPage();

    enum : int
    {
        IDD = 369,
        IDC_LIST = 1170,
        IDC_ADD = 1001,
        IDC_DELETE = 1002,
    };

    CBudgetYearMainMaintPage* m_pMainPage = nullptr;

    bool HasPeriodCount(long n) const { return n == m_nPeriods; }
    // False (after saying why) unless the start date comes before the first period's end.
    bool CheckStartDate(const QString& startDate) const;
    void RefillList();
    void UpdateButtons();
    const QStringList& EndDates() const { return m_endDates; }

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool TransferRecord(bool save, CBaseSet* set) override;
    void OnRecordSaved() override;

    void OnAdd();
    void OnDelete();

private:
    CTypedListCtrl* List() const;

    long m_nPeriods = 0;
    QStringList m_endDates; // stored form, in period order
    bool m_bChanged = false;
    RowTexts m_periodsAsRead; // (period, end day) as the page read them
    static QStringList PeriodRow(long period, const QString& endDate);
};

class CBudgetYearMaintSheet : public CMaintSheet
{
public:
    CBudgetYearMaintSheet();

    CBudgetYearMainMaintPage m_mainPage;
    CBudgetYearPeriodsMaintPage m_periodsPage;

protected:
    bool HoldForSave() override;
};
