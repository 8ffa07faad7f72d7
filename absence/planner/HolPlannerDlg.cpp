/*
 * Asks for a department, a location and a period, and opens the holiday planner on them.
 * ShowHolidayYearPlanner runs the dialog, copies the accepted choices into the shared planner
 * criteria and then opens the view's document; the criteria have to be filled first, because the
 * view reads them as it starts. The dates pass through DoDataExchange, while the two combo choices
 * are read directly in OnOK.
 */
#include "HolPlannerDlg.h"

#include "AbsenceIds.h"
#include "CalendarDlg.h"
#include "DeptLocChoices.h"
#include "DateFunctions.h"
#include "DocTemplate.h"
#include "Exchange.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "TimelineView.h"

namespace {

constexpr unsigned ID_HOLIDAY_YEAR_PLANNER = 32827;

} // namespace

CHolPlannerDlg::CHolPlannerDlg(QWidget* parent) : CDialog(IDD, parent)
{
    OnCommand(IDC_START_CALENDAR, &CHolPlannerDlg::OnStartCalendar);
    OnCommand(IDC_END_CALENDAR, &CHolPlannerDlg::OnEndCalendar);
    OnCommand(IDC_CLOSE, [this] { EndDialog(IDCANCEL); });
}

bool CHolPlannerDlg::OnInitDialog()
{
    for (int id : {IDC_START, IDC_END})
        GetDlgItem<CMaskedEdit>(id)->SetMask(LoadResString(IDS_DATE_MASK));
    const QDate today = QDate::currentDate();
    // The dates are set ahead of the base class's OnInitDialog, which in MFC is what carries the
    // members into the controls.
    m_strStartDate = QDateToStoredDate(QDate(today.year(), 1, 1));
    m_strEndDate = QDateToStoredDate(QDate(today.year(), 12, 31));
    const bool result = CDialog::OnInitDialog();
    FillDeptChoiceCombo(GetDlgItem<CLookupCombo>(IDC_DEPARTMENT));
    FillLocChoiceCombo(GetDlgItem<CLookupCombo>(IDC_LOCATION));
    return result;
}

void CHolPlannerDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_MaskDate(pDX, IDC_START, m_strStartDate, QStringLiteral("Invalid date."), true, true);
    DDX_MaskDate(pDX, IDC_END, m_strEndDate, QStringLiteral("Invalid date."), true, true);
    // The range is checked on saving, after both dates have been exchanged, so a malformed date is
    // dealt with before the two are compared.
    if (pDX->m_bSaveAndValidate)
        DDV_DateRange(pDX, IDC_START, IDC_END, QStringLiteral("Invalid date range."));
}

void CHolPlannerDlg::OnOK()
{
    m_strDept = GetDlgItem<CLookupCombo>(IDC_DEPARTMENT)->currentText();
    m_strLoc = GetDlgItem<CLookupCombo>(IDC_LOCATION)->currentText();
    // The view compares these texts with the employee's codes by plain equality, so a trailing
    // blank would make a chosen department match nobody.
    while (m_strDept.endsWith(QLatin1Char(' ')))
        m_strDept.chop(1);
    while (m_strLoc.endsWith(QLatin1Char(' ')))
        m_strLoc.chop(1);
    if (UpdateData(true))
        EndDialog(IDOK);
}

void CHolPlannerDlg::OnStartCalendar()
{
    PickDate(this, GetDlgItem<QLineEdit>(IDC_START));
}

void CHolPlannerDlg::OnEndCalendar()
{
    PickDate(this, GetDlgItem<QLineEdit>(IDC_END));
}

void ShowHolidayYearPlanner()
{
    CHolPlannerDlg dialog;
    if (dialog.DoModal() != IDOK)
        return;
    HolidayPlannerCriteria& criteria = GetHolidayPlannerCriteria();
    criteria.dept = dialog.m_strDept;
    criteria.loc = dialog.m_strLoc;
    criteria.startDate = dialog.m_strStartDate.left(10);
    criteria.endDate = dialog.m_strEndDate.left(10);
    CKybApp* app = CKybApp::instance();
    CDocTemplate* docTemplate = app ? app->GetDocTemplate(QStringLiteral("CTimelineView")) : nullptr;
    if (!docTemplate || !docTemplate->HasView())
        return;
    // Set before the document opens: the view's OnInitialUpdate takes its window title from the
    // pending caption.
    app->SetPendingCaption(ID_HOLIDAY_YEAR_PLANNER);
    app->SetPendingString(QStringLiteral("VIEWHOLPLANNER"));
    docTemplate->OpenDocumentFile();
}
