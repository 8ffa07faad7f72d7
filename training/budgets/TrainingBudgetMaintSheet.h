#pragma once

#include "MaintPage.h"
#include "MaintSheet.h"
#include "RowsAsRead.h"

#include <QList>

class CDatabase;
class CTypedListCtrl;

// The Main page of a training budget: its key (year, holder, type), which never changes,
// and its total, which follows the periods.
class CTrainingBudgetMainPage : public CMaintPage
{
public:
    CTrainingBudgetMainPage();

    enum : int
    {
        IDD = 364,
        IDC_YEAR = 1484,
        IDC_HOLDER = 1481,
        IDC_TYPE = 1475,
        IDC_TOTAL = 1485,
    };

    QString m_strYear;
    QString m_strHolder;
    QString m_strType;
    double m_dTotal = 0;

    void DoDataExchange(CDataExchange* pDX) override;
    bool TransferRecord(bool save, CBaseSet* set) override;
    void ShowTotal();
};

// The Periods page: the budget spread over the periods of its year. Amounts change one
// period at a time or all at once (Auto-split); the total follows. Nothing is written until
// the sheet saves, and then the periods the user changed, over periods found still as read.
class CTrainingBudgetPeriodsPage : public CMaintPage
{
public:
    CTrainingBudgetPeriodsPage();

    enum : int
    {
        IDD = 412,
        IDC_LIST = 1170,
        IDC_AUTO_SPLIT = 1003,
        IDC_UPDATE = 1064,
    };

    CTrainingBudgetMainPage* m_pMainPage = nullptr;
    bool m_bAddMode = false;

    const QList<double>& Amounts() const { return m_amounts; }

    bool OnInitDialog() override;
    bool TransferRecord(bool save, CBaseSet* set) override;

    void OnUpdateAmount();
    void OnAutoSplit();

    // The amount spread over periods in whole pennies: each period takes an equal share
    // rounded down and the last one the remainder, so that they add up to the amount.
    // Empty for no periods.
    static QList<double> Split(double amount, int periods);

private:
    CTypedListCtrl* List() const;
    void LoadPeriods();
    void ShowAmount(int row);
    // (period, amount) of the budget as stored, in period order, by the budget's holder, type
    // and year. Throws CDBException.
    static QString StoredPeriodsQuery();
    RowTexts StoredPeriods(CDatabase& db) const;
    static QStringList PeriodRow(long period, double amount);

    QList<double> m_amounts; // by period, in list order
    RowTexts m_periodsAsRead;
};

class CTrainingBudgetMaintSheet : public CMaintSheet
{
    Q_OBJECT
public:
    explicit CTrainingBudgetMaintSheet(QWidget* parent = nullptr);

    CTrainingBudgetMainPage m_mainPage;
    CTrainingBudgetPeriodsPage m_periodsPage;

    bool OnInitDialog() override;

protected:
    bool HoldForSave() override;

private:
    bool KeyStillFree() const;
};
