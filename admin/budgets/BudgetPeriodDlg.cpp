/*
 * Takes the end date of a new budget period and accepts it only when it is later than the start
 * and no other budget year meets the span. The checks run in DoDataExchange when saving; nothing
 * is written to the database here.
 */
#include "BudgetPeriodDlg.h"

#include "CalendarDlg.h"
#include "DataExchange.h"
#include "DateFunctions.h"
#include "Exchange.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "Resources.h"
#include "SqlText.h"
#include "StandardExchange.h"
#include "TotalSets.h"

#include <QLineEdit>

CBudgetPeriodDlg::CBudgetPeriodDlg(const QString& year, long period, const QString& startDate,
                                   QWidget* parent)
    : CDialog(IDD, parent), m_strYear(year), m_nPeriod(period), m_strStartDate(startDate)
{
    OnCommand(IDC_CALENDAR, &CBudgetPeriodDlg::OnCalendar);
}

bool CBudgetPeriodDlg::OnInitDialog()
{
    // The masks must be in place before the base class loads the dates into these edits.
    for (int id : {IDC_START, IDC_END})
        GetDlgItem<CMaskedEdit>(id)->SetMask(LoadResString(344));
    CDialog::OnInitDialog();
    return true;
}

void CBudgetPeriodDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_YEAR, m_strYear);
    DDX_Text(pDX, IDC_PERIOD, m_nPeriod);
    DDX_MaskDate(pDX, IDC_START, m_strStartDate, QStringLiteral("Invalid date."), true, true);
    DDX_MaskDate(pDX, IDC_END, m_strEndDate, QStringLiteral("Invalid date."), true, true);
    if (!pDX->m_bSaveAndValidate)
        return;
    // Fail throws, as in MFC, so no check after a refusal runs.
    const auto refuse = [&](int stringId) {
        AfxMessageBox(LoadResString(stringId), MB_OK);
        pDX->PrepareEditCtrl(IDC_END);
        pDX->Fail();
    };
    if (StoredDateToQDate(m_strStartDate) >= StoredDateToQDate(m_strEndDate))
        refuse(216);
    // Both ends count: if another year ends on 31 March, a start on 31 March is refused and 1
    // April clears it. The period's own year is left out, since its periods share boundary dates.
    const long others = CountRows(
        QStringLiteral("ValidBudgetYear WHERE %1 <= EndDate AND %2 >= StartDate AND NOT BudgetYear = ?")
            .arg(StoredDateToSql(m_strStartDate), StoredDateToSql(m_strEndDate)),
        {m_strYear});
    // A negative count means the read failed: that refuses too, without message 217.
    if (others != 0) {
        if (others > 0)
            refuse(217);
        pDX->PrepareEditCtrl(IDC_END);
        pDX->Fail();
    }
}

void CBudgetPeriodDlg::OnCalendar()
{
    CCalendarDlg calendar(this);
    calendar.SetTargetEdit(GetDlgItem<QLineEdit>(IDC_END), true);
    calendar.DoModal();
}
