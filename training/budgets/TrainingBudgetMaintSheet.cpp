#include "TrainingBudgetMaintSheet.h"

#include "AmountDlg.h"
#include "BudgetYearPeriodSet.h"
#include "BudgetYearSet.h"
#include "DBException.h"
#include "DataExchange.h"
#include "Database.h"
#include "DateFunctions.h"
#include "ExecuteStatement.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "NewTrainingBudgetDlg.h"
#include "OdbcStatement.h"
#include "OwnedRows.h"
#include "RecordHold.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "TrainingBudgetSet.h"
#include "TypedListCtrl.h"
#include "WaitCursor.h"

#include <cmath>

namespace {

QStringList BudgetKeyColumns()
{
    return {QStringLiteral("[BudgetHolder]"), QStringLiteral("[BudgetType]"), QStringLiteral("[BudgetYear]")};
}

std::vector<QVariant> BudgetKey(const CTrainingBudgetMainPage& main)
{
    return {main.m_strHolder, main.m_strType, main.m_strYear};
}

QString BudgetDeletedMessage()
{
    return QStringLiteral("This training budget has been deleted by another user.");
}

} // namespace

CTrainingBudgetMainPage::CTrainingBudgetMainPage() : CMaintPage(IDD) {}

void CTrainingBudgetMainPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_YEAR, m_strYear);
    DDX_Text(pDX, IDC_HOLDER, m_strHolder);
    DDX_Text(pDX, IDC_TYPE, m_strType);
    DDX_Text(pDX, IDC_TOTAL, m_dTotal);
}

void CTrainingBudgetMainPage::ShowTotal()
{
    if (IsCreated())
        UpdateData(false);
}

bool CTrainingBudgetMainPage::TransferRecord(bool save, CBaseSet* set)
{
    auto* budget = static_cast<CTrainingBudgetSet*>(set);
    if (!save) {
        m_strYear = budget->m_BudgetYear;
        m_strHolder = budget->m_BudgetHolder;
        m_strType = budget->m_BudgetType;
        m_dTotal = budget->m_TrainingBudget;
        if (IsCreated())
            UpdateData(false);
        return true;
    }
    // The fields are read-only: the members are what the sheet was given and the periods made.
    budget->m_BudgetYear = m_strYear;
    budget->m_BudgetHolder = m_strHolder;
    budget->m_BudgetType = m_strType;
    budget->m_TrainingBudget = m_dTotal;
    return true;
}

CTrainingBudgetPeriodsPage::CTrainingBudgetPeriodsPage() : CMaintPage(IDD)
{
    OnCommand(IDC_UPDATE, &CTrainingBudgetPeriodsPage::OnUpdateAmount);
    OnCommand(IDC_AUTO_SPLIT, &CTrainingBudgetPeriodsPage::OnAutoSplit);
}

CTypedListCtrl* CTrainingBudgetPeriodsPage::List() const
{
    return GetDlgItem<CTypedListCtrl>(IDC_LIST);
}

QList<double> CTrainingBudgetPeriodsPage::Split(double amount, int periods)
{
    QList<double> amounts;
    if (periods <= 0)
        return amounts;
    const long long pennies = std::llround(amount * 100);
    const long long share = pennies / periods;
    for (int i = 0; i < periods - 1; ++i)
        amounts << double(share) / 100;
    amounts << double(pennies - share * (periods - 1)) / 100;
    return amounts;
}

bool CTrainingBudgetPeriodsPage::OnInitDialog()
{
    CWaitCursor wait;
    CMaintPage::OnInitDialog();
    List()->SetColumns(QStringLiteral("Period,Start Date,End Date,#R#Amount,"));
    LoadPeriods();
    List()->SelectRow(0);
    return true;
}

void CTrainingBudgetPeriodsPage::LoadPeriods()
{
    const QString year = m_pMainPage->m_strYear;
    m_amounts.clear();
    m_periodsAsRead.clear();
    if (!m_bAddMode && CKybApp::instance()) {
        try {
            m_periodsAsRead = StoredPeriods(*CKybApp::instance()->GetDatabase(false));
        } catch (const CDBException& e) {
            AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        }
        for (const QStringList& period : m_periodsAsRead)
            m_amounts << period.value(1).toDouble();
    }
    // A budget saved without its periods is shown with its year's periods at nothing, as
    // when it was added, so that it can still be spread.
    CBudgetYearSet budgetYear;
    budgetYear.m_params = {year};
    const bool yearRead = OpenSet(QStringLiteral("ValidBudgetYear WHERE BudgetYear = ?"), &budgetYear,
                                  CRecordset::forwardOnly, CRecordset::readOnly) &&
                          !budgetYear.IsEOF();
    if (m_amounts.isEmpty() && yearRead)
        for (long i = 0; i < budgetYear.m_Periods; ++i)
            m_amounts << 0.0;

    CTypedListCtrl* list = List();
    list->DeleteAllRows();
    for (int i = 0; i < m_amounts.size(); ++i) {
        list->SetNumericCell(i, 0, i + 1, CTypedListCtrl::kNumber);
        ShowAmount(i);
    }
    if (!yearRead)
        return;
    // Dates pair with the rows by position.
    QDate start = StoredDateToQDate(budgetYear.m_StartDate);
    CBudgetYearPeriodSet periods;
    periods.m_params = {year};
    if (!OpenSet(QStringLiteral("ValidBudgetYearPeriod WHERE BudgetYear = ? ORDER BY EndDate"), &periods,
                 CRecordset::forwardOnly, CRecordset::readOnly))
        return;
    for (int row = 0; !periods.IsEOF() && row < list->GetRowCount(); periods.MoveNext(), ++row) {
        list->SetTextCell(row, 1, start.toString(QStringLiteral("dd/MM/yyyy")));
        list->SetTextCell(row, 2, periods.m_EndDate, CTypedListCtrl::kDate);
        start = StoredDateToQDate(periods.m_EndDate).addDays(1);
    }
}

void CTrainingBudgetPeriodsPage::ShowAmount(int row)
{
    List()->SetNumericCell(row, 3, m_amounts[row], CTypedListCtrl::kCurrency);
}

void CTrainingBudgetPeriodsPage::OnUpdateAmount()
{
    const int row = List()->GetSelectedRow();
    if (row < 0 || row >= m_amounts.size()) {
        AfxMessageBox(LoadResString(197), MB_OK);
        return;
    }
    CAmountDlg dlg(this, 227, 228);
    dlg.m_dAmount = m_amounts[row];
    if (dlg.DoModal() != IDOK)
        return;
    m_pMainPage->m_dTotal += dlg.m_dAmount - m_amounts[row];
    m_amounts[row] = dlg.m_dAmount;
    m_pMainPage->ShowTotal();
    ShowAmount(row);
}

void CTrainingBudgetPeriodsPage::OnAutoSplit()
{
    // Spreading needs somewhere to spread to.
    if (m_amounts.isEmpty()) {
        AfxMessageBox(LoadResString(65500), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CAmountDlg dlg(this, 227, 229);
    if (dlg.DoModal() != IDOK)
        return;
    m_amounts = Split(dlg.m_dAmount, int(m_amounts.size()));
    m_pMainPage->m_dTotal = dlg.m_dAmount;
    m_pMainPage->ShowTotal();
    for (int row = 0; row < m_amounts.size(); ++row)
        ShowAmount(row);
}

bool CTrainingBudgetPeriodsPage::TransferRecord(bool save, CBaseSet* set)
{
    if (!save)
        return true;
    if (!UpdateData(true))
        return false;
    // The periods are written inside the sheet's transaction, on its connection: a statement
    // that fails stops the save and none of it is kept. The budget is held first, so another
    // user's save of it waits, and its periods are found still as read; only the periods
    // this user changed are written.
    const std::vector<QVariant> key = BudgetKey(*m_pMainPage);
    OwnedRows periods(QStringLiteral("[TrainingBudget]"), BudgetKeyColumns(), key, BudgetDeletedMessage(), m_bAddMode);
    // A period stored under a new budget's key is refused, not taken over.
    periods.refuseRowsFound = true;
    periods.rowsQuery = StoredPeriodsQuery();
    periods.rowsParameters = key;
    periods.rowOf = [](const QStringList& columns) {
        return PeriodRow(columns.value(0).toLong(), columns.value(1).toDouble());
    };
    periods.asRead = m_periodsAsRead;
    for (int i = 0; i < m_amounts.size(); ++i)
        periods.wanted << PeriodRow(i + 1, m_amounts[i]);
    periods.insertSql = QStringLiteral("INSERT INTO [Period_TrainingBudget] ([BudgetHolder], [BudgetType], "
                                       "[BudgetYear], [period], [Amount]) VALUES (?, ?, ?, ?, ?)");
    periods.insertValues = [&](const QStringList& period) {
        return std::vector<QVariant>{key[0], key[1], key[2], period.value(0).toLongLong(),
                                     period.value(1).toDouble()};
    };
    periods.deleteSql = QStringLiteral("DELETE FROM [Period_TrainingBudget] WHERE [BudgetHolder] = ? AND "
                                       "[BudgetType] = ? AND [BudgetYear] = ? AND [period] = ?");
    periods.deleteValues = [&](const QStringList& period) {
        return std::vector<QVariant>{key[0], key[1], key[2], period.value(0).toLongLong()};
    };
    return SaveOwnedRows(*set->m_pDatabase, periods);
}

QStringList CTrainingBudgetPeriodsPage::PeriodRow(long period, double amount)
{
    return {QString::number(period), QString::number(amount, 'f', 2)};
}

QString CTrainingBudgetPeriodsPage::StoredPeriodsQuery()
{
    return QStringLiteral("SELECT [period], [Amount] FROM [Period_TrainingBudget] WHERE [BudgetHolder] = ? "
                          "AND [BudgetType] = ? AND [BudgetYear] = ? ORDER BY [period]");
}

RowTexts CTrainingBudgetPeriodsPage::StoredPeriods(CDatabase& db) const
{
    OdbcStatement st(db);
    st.prepare(db.rewrite(StoredPeriodsQuery()));
    st.bindParameters({m_pMainPage->m_strHolder, m_pMainPage->m_strType, m_pMainPage->m_strYear});
    st.execute();
    RowTexts periods;
    while (st.fetch())
        periods << PeriodRow(st.getText(1).toLong(), st.getText(2).toDouble());
    return periods;
}

CTrainingBudgetMaintSheet::CTrainingBudgetMaintSheet(QWidget* parent) : CMaintSheet(220, parent)
{
    m_periodsPage.m_pMainPage = &m_mainPage;
    AddPage(&m_mainPage);
    AddPage(&m_periodsPage);
}

bool CTrainingBudgetMaintSheet::OnInitDialog()
{
    m_periodsPage.m_bAddMode = IsAddMode();
    return CMaintSheet::OnInitDialog();
}

// Whichever pages were opened, the budget is held before the save reads or pauses: a stored one
// by its row (refused in words when another user deleted it), a new one by its key.
bool CTrainingBudgetMaintSheet::HoldForSave()
{
    CDatabase& db = *m_pSet->m_pDatabase;
    const QString table = QStringLiteral("[TrainingBudget]");
    if (IsAddMode())
        return HoldNewRecordForSave(db, table, BudgetKeyColumns(), BudgetKey(m_mainPage)) && KeyStillFree();
    return HoldRecordForSave(db, table, BudgetKeyColumns(), BudgetKey(m_mainPage), BudgetDeletedMessage());
}

// The key dialog found the key free before the sheet stood: another user's budget of it
// stored since is found under the hold and refused in the dialog's words.
bool CTrainingBudgetMaintSheet::KeyStillFree() const
{
    const long existing = TrainingBudgetsOfKey(m_mainPage.m_strYear, m_mainPage.m_strHolder, m_mainPage.m_strType);
    if (existing > 0)
        AfxMessageBox(LoadResString(226), MB_OK | MB_ICONEXCLAMATION);
    return existing == 0;
}
