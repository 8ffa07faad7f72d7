/*
 * Edits one budget year on two pages that point at each other: one holds the name, start date and
 * stated number of periods, the other the list of period end dates. Loading fills both from the
 * database, and the periods page also keeps a copy of its rows as read. Added and deleted periods
 * stay in memory until a save. The main page then checks the dates against other years and its
 * count against the list, while the periods page writes its rows and sets the year's count and end
 * date from them. The sheet holds the table of budget years before those checks.
 */
#include "BudgetYearMaintSheet.h"

#include "BudgetPeriodDlg.h"
#include "BudgetYearPeriodSet.h"
#include "BudgetYearSet.h"
#include "CalendarDlg.h"
#include "DBException.h"
#include "DataExchange.h"
#include "Database.h"
#include "DateFunctions.h"
#include "Exchange.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "OwnedRows.h"
#include "Resources.h"
#include "SqlText.h"
#include "StandardExchange.h"
#include "TotalSets.h"
#include "TypedListCtrl.h"
#include "WaitCursor.h"

#include <QLineEdit>
#include <QSpinBox>

CBudgetYearMainMaintPage::CBudgetYearMainMaintPage() : CMaintPage(IDD)
{
    OnCommand(IDC_CALENDAR, &CBudgetYearMainMaintPage::OnCalendar);
}

bool CBudgetYearMainMaintPage::OnInitDialog()
{
    GetDlgItem<CMaskedEdit>(IDC_START)->SetMask(LoadResString(344));
    CMaintPage::OnInitDialog();
    // The up-down control writes its position into the count and steps from what is typed.
    GetDlgItem<QSpinBox>(IDC_SPIN)->setRange(1, 52);
    // Setting the range can make the spin control write its own value into the count, so the
    // controls are filled again from the members.
    UpdateData(false);
    if (m_bLocked)
        Lock();
    return true;
}

void CBudgetYearMainMaintPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, 15);
    DDV_Required(pDX, IDC_NAME, QStringLiteral("Budget Year name must be entered."));
    DDV_NoInvalidChars(pDX, IDC_NAME, m_strName, 187);
    DDX_MaskDate(pDX, IDC_START, m_strStartDate, QStringLiteral("Invalid date."), true, true);
    DDX_Text(pDX, IDC_PERIODS, m_nPeriods);
    DDV_MinMaxLong(pDX, m_nPeriods, 1, 52);
    if (!pDX->m_bSaveAndValidate)
        return;
    // The start first, then the year's whole span as its periods now end: a start moved back
    // past the whole of another year lies in none, but the year would take it in. At the save
    // this runs under the sheet's hold of the budget years, so no other year is stored between
    // the count and the write.
    const auto othersMet = [&](const QString& end) {
        // Two spans meet when each starts no later than the other ends: a year stored as 1 January
        // to 31 December meets a span of 1 December to 30 November. The year's own row is left out
        // by name, or every save of a stored year would meet itself. A year stored without an end
        // date is not counted, as a comparison with NULL is not true.
        return CountRows(
            QStringLiteral("ValidBudgetYear WHERE %1 <= EndDate AND %2 >= StartDate AND NOT BudgetYear = ?")
                .arg(StoredDateToSql(m_strStartDate), StoredDateToSql(end)),
            {m_strName});
    };
    // With the start date as both ends, this counts the years that contain that single day.
    long others = othersMet(m_strStartDate);
    if (others > 0)
        AfxMessageBox(LoadResString(219), MB_OK);
    const QString end = m_pPeriodsPage && !m_pPeriodsPage->EndDates().isEmpty() ? m_pPeriodsPage->EndDates().last()
                                                                                : QString();
    // The dates are compared as text, which relies on the stored form sorting in date order. A
    // last end on or before the start skips this check and is left to CheckStartDate below.
    if (others == 0 && !end.isEmpty() && end > m_strStartDate) {
        others = othersMet(end);
        if (others > 0)
            AfxMessageBox(LoadResString(217), MB_OK);
    }
    // Any count but 0 refuses the start date, a negative one too, though neither message above is
    // shown for it. CheckStartDate runs only when the count is 0, so the user gets one message at
    // most.
    if (others != 0 || (m_pPeriodsPage && !m_pPeriodsPage->CheckStartDate(m_strStartDate))) {
        pDX->PrepareEditCtrl(IDC_START);
        pDX->Fail();
    }
}

bool CBudgetYearMainMaintPage::TransferRecord(bool save, CBaseSet* set)
{
    auto* year = static_cast<CBudgetYearSet*>(set);
    if (!save) {
        m_strName = year->m_BudgetYear;
        m_strStartDate = year->m_StartDate;
        m_nPeriods = year->m_Periods;
        // A record can arrive before the page's controls exist. The values and the lock then wait
        // in the members until OnInitDialog applies them.
        if (IsCreated())
            UpdateData(false);
        // Asked with the message on, so the user learns at loading why the fields are locked; the
        // periods page asks the same question silently.
        m_bLocked = !CanChangeBudgetYear(m_strName, true);
        if (m_bLocked && IsCreated())
            Lock();
        return true;
    }
    if (!UpdateData(true))
        return false;
    year->m_BudgetYear = m_strName;
    year->m_StartDate = m_strStartDate;
    year->m_Periods = m_nPeriods;
    // The stated count must equal the number of periods listed: 12 with only 11 end dates entered
    // is refused.
    if (m_pPeriodsPage && !m_pPeriodsPage->HasPeriodCount(m_nPeriods)) {
        AfxMessageBox(LoadResString(215), MB_OK);
        return false;
    }
    return true;
}

void CBudgetYearMainMaintPage::OnRecordLoaded()
{
    // The period rows are stored under the name, and the overlap count leaves the year out by it,
    // so the name of a loaded year stays fixed.
    if (auto* name = GetDlgItem<QLineEdit>(IDC_NAME))
        name->setReadOnly(true);
}

void CBudgetYearMainMaintPage::Lock()
{
    GetDlgItem<QLineEdit>(IDC_START)->setReadOnly(true);
    GetDlgItem<QLineEdit>(IDC_PERIODS)->setReadOnly(true);
    // Read-only stops typing alone, so the controls that set these fields by code are disabled as
    // well.
    EnableDlgItem(IDC_CALENDAR, false);
    EnableDlgItem(IDC_SPIN, false);
}

void CBudgetYearMainMaintPage::OnCalendar()
{
    CCalendarDlg calendar(this);
    calendar.SetTargetEdit(GetDlgItem<QLineEdit>(IDC_START), true);
    calendar.DoModal();
}

CBudgetYearPeriodsMaintPage::CBudgetYearPeriodsMaintPage() : CMaintPage(IDD)
{
    OnCommand(IDC_ADD, &CBudgetYearPeriodsMaintPage::OnAdd);
    OnCommand(IDC_DELETE, &CBudgetYearPeriodsMaintPage::OnDelete);
}

CTypedListCtrl* CBudgetYearPeriodsMaintPage::List() const
{
    return GetDlgItem<CTypedListCtrl>(IDC_LIST);
}

bool CBudgetYearPeriodsMaintPage::OnInitDialog()
{
    UpdateData(false);
    List()->SetColumns(QStringLiteral("Period   ,Start Date,End Date,"));
    RefillList();
    return CMaintPage::OnInitDialog();
}

bool CBudgetYearPeriodsMaintPage::OnSetActive()
{
    UpdateButtons();
    return CMaintPage::OnSetActive();
}

void CBudgetYearPeriodsMaintPage::RefillList()
{
    CWaitCursor wait;
    CTypedListCtrl* list = List();
    list->DeleteAllRows();
    // Only end dates are kept, so each start is worked out here. With a year starting 01/01/2024
    // and ends of 31/01/2024 and 29/02/2024, the rows start on 01/01/2024 and 01/02/2024.
    QDate start = StoredDateToQDate(m_pMainPage->m_strStartDate);
    for (int i = 0; i < m_endDates.size(); ++i) {
        list->SetNumericCell(i, 0, i + 1, CTypedListCtrl::kNumber);
        list->SetTextCell(i, 1, start.toString(QStringLiteral("dd/MM/yyyy")));
        list->SetTextCell(i, 2, m_endDates[i], CTypedListCtrl::kDate);
        start = StoredDateToQDate(m_endDates[i]).addDays(1);
    }
    UpdateButtons();
}

void CBudgetYearPeriodsMaintPage::UpdateButtons()
{
    if (!IsCreated())
        return;
    // Silent, because this runs at every page activation and list refill. A year that cannot
    // change, or whose uses cannot be counted, leaves both buttons off.
    const bool changeable = CanChangeBudgetYear(m_pMainPage->m_strName, false);
    EnableDlgItem(IDC_ADD, changeable);
    EnableDlgItem(IDC_DELETE, changeable && List()->GetRowCount() > 0);
}

bool CBudgetYearPeriodsMaintPage::CheckStartDate(const QString& startDate) const
{
    // With no periods every start passes. Otherwise it must be strictly earlier than the first
    // end, so a first period of a single day is refused.
    if (m_endDates.isEmpty() || startDate < m_endDates.first())
        return true;
    AfxMessageBox(LoadResString(218).arg(StoredDateToDisplay(m_endDates.first())), MB_OK);
    return false;
}

void CBudgetYearPeriodsMaintPage::OnAdd()
{
    const long n = long(m_endDates.size());
    // A new period continues from the last one: after an end of 31/03/2024 the dialog is given
    // 01/04/2024. The first period takes the year's start date.
    const QString start = n > 0 ? QDateToStoredDate(StoredDateToQDate(m_endDates.last()).addDays(1))
                                : m_pMainPage->m_strStartDate;
    CBudgetPeriodDlg dlg(m_pMainPage->m_strName, n + 1, start, this);
    if (dlg.DoModal() != IDOK)
        return;
    m_endDates << dlg.m_strEndDate;
    m_bChanged = true;
    // Kept in step with the list, since HasPeriodCount compares this number with the main page's
    // count at the save.
    ++m_nPeriods;
    RefillList();
}

void CBudgetYearPeriodsMaintPage::OnDelete()
{
    const int row = List()->GetSelectedRow();
    if (row < 0) {
        AfxMessageBox(LoadResString(197), MB_OK);
        return;
    }
    m_bChanged = true;
    // The row number is used as the index into the end dates, so the list must show them in the
    // same order. Removing a middle period stretches the next one back: from ends of 31/01, 29/02
    // and 31/03, deleting the second leaves a period from 01/02 to 31/03.
    m_endDates.removeAt(row);
    RefillList();
    List()->SelectRow(row - 1);
    --m_nPeriods;
}

bool CBudgetYearPeriodsMaintPage::TransferRecord(bool save, CBaseSet* set)
{
    auto* year = static_cast<CBudgetYearSet*>(set);
    if (!save) {
        m_endDates.clear();
        m_periodsAsRead.clear();
        CBudgetYearPeriodSet periods;
        periods.m_params = {year->m_BudgetYear};
        // The order comes from the end dates, and a save numbers the periods by position; the
        // stored numbers survive only in the copy as read.
        if (OpenSet(QStringLiteral("SELECT * FROM ValidBudgetYearPeriod WHERE BudgetYear = ? ORDER BY EndDate"), &periods, CRecordset::snapshot, CRecordset::readOnly)) {
            for (; !periods.IsEOF(); periods.MoveNext()) {
                m_endDates << periods.m_EndDate;
                m_periodsAsRead << PeriodRow(periods.m_Period, periods.m_EndDate);
            }
        }
        m_nPeriods = long(m_endDates.size());
        m_bChanged = false;
        return true;
    }
    if (!UpdateData(true))
        return false;
    if (!m_bChanged)
        return true;
    // The periods are written inside the sheet's transaction, on its connection: a statement
    // that fails stops the save and nothing of it is kept. The year is held first, so another
    // user's save of it waits, and its periods are found still as read; only the periods this
    // user changed are written.
    OwnedRows periods(QStringLiteral("[ValidBudgetYear]"), {QStringLiteral("[BudgetYear]")},
                      {m_pMainPage->m_strName},
                      QStringLiteral("This budget year has been deleted by another user."),
                      year->GetEditMode() == CRecordset::addnew);
    periods.rowsQuery =
        QStringLiteral("SELECT [Period], [EndDate] FROM [ValidBudgetYearPeriod] WHERE [BudgetYear] = ?");
    periods.rowsParameters = {m_pMainPage->m_strName};
    // Rows found at the save go through the same PeriodRow as the copy taken at loading. Both are
    // cut to ten characters of date, so a time part in one of them makes no difference.
    periods.rowOf = [](const QStringList& columns) {
        return PeriodRow(columns.value(0).toLong(), columns.value(1));
    };
    periods.asRead = m_periodsAsRead;
    // Numbers follow position, so deleting the second of three periods turns the old third into
    // number 2, a row that differs from those read.
    for (int i = 0; i < m_endDates.size(); ++i)
        periods.wanted << PeriodRow(i + 1, m_endDates[i]);
    periods.insertSql = QStringLiteral(
        "INSERT INTO [ValidBudgetYearPeriod] ([BudgetYear], [Period], [EndDate]) VALUES (?, ?, ?)");
    periods.insertValues = [&](const QStringList& period) {
        const QDate end = StoredDateToQDate(period.value(1));
        // The values must stand in the order of the statement's placeholders. An end date that
        // does not parse is stored as NULL.
        return std::vector<QVariant>{m_pMainPage->m_strName, period.value(0).toLongLong(),
                                     end.isValid() ? QVariant(QDateToStoredDate(end)) : QVariant()};
    };
    periods.deleteSql =
        QStringLiteral("DELETE FROM [ValidBudgetYearPeriod] WHERE [BudgetYear] = ? AND [Period] = ?");
    periods.deleteValues = [&](const QStringList& period) {
        return std::vector<QVariant>{m_pMainPage->m_strName, period.value(0).toLongLong()};
    };
    if (!SaveOwnedRows(*year->m_pDatabase, periods))
        return false;
    // The overlap check of other years reads the stored end date, so it has to follow the last
    // period whenever the periods change.
    year->m_Periods = long(m_endDates.size());
    year->m_EndDate = m_endDates.isEmpty() ? QString() : m_endDates.last();
    return true;
}

QStringList CBudgetYearPeriodsMaintPage::PeriodRow(long period, const QString& endDate)
{
    // The day alone: a period ends on a day.
    return {QString::number(period), endDate.left(10)};
}

void CBudgetYearPeriodsMaintPage::OnRecordSaved()
{
    // Kept until the save is committed: a save refused after the rewrite rewrites again.
    m_bChanged = false;
}

CBudgetYearMaintSheet::CBudgetYearMaintSheet() : CMaintSheet(214)
{
    // Both pages are members of the sheet, so these plain pointers stay valid for as long as the
    // sheet does.
    m_mainPage.m_pPeriodsPage = &m_periodsPage;
    m_periodsPage.m_pMainPage = &m_mainPage;
    AddPage(&m_mainPage);
    AddPage(&m_periodsPage);
}

// Every save of a year holds the budget years from every other writer before its checks read
// them, so two users' years saved at once never overlap: each finds the other's as stored.
bool CBudgetYearMaintSheet::HoldForSave()
{
    if (!CMaintSheet::HoldForSave())
        return false;
    CDatabase& db = *m_pSet->m_pDatabase;
    try {
        OdbcStatement hold(db);
        // On PostgreSQL this mode shuts out other writers and other holders of the same lock,
        // while plain reads go on. The UPDATE matches no row and changes nothing, yet makes SQLite
        // take its write lock. Either lasts until the transaction ends, so it must run inside the
        // one that saves the year.
        hold.execDirect(db.engine() == SqlEngine::PostgreSQL
                            ? db.rewrite(QStringLiteral("LOCK TABLE [ValidBudgetYear] IN SHARE ROW EXCLUSIVE MODE"))
                            : db.rewrite(QStringLiteral("UPDATE [ValidBudgetYear] SET [BudgetYear] = [BudgetYear] "
                                                        "WHERE 1 = 0")));
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}
