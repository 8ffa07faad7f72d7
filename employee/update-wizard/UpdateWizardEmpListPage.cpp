/*
 * Gathers the employees to update in a sorted list control. The sheet's m_empIds is the channel in
 * both directions: when the page becomes active it takes the waiting ids out, looks each one up
 * and lists it, and Next writes the ids of the remaining rows back. In between, the list control
 * holds the choice, so removing rows needs no change to the sheet. Printing and exporting are
 * passed to the main window.
 */
#include "UpdateWizardEmpListPage.h"

#include "BaseView.h"
#include "EmpSelectSheet.h"
#include "KybApp.h"
#include "MDIFrameWnd.h"
#include "MessageBox.h"
#include "SearchEmployeeSet.h"
#include "StandardExchange.h"
#include "TypedListCtrl.h"
#include "UpdateWizardView.h"
#include "WaitCursor.h"

#include <QTimer>

namespace {

// The zero timer runs the command from the event loop, after the button's handler has returned.
// The main window is the timer's context object, so Qt drops the call if that window is destroyed
// first.
void PostToMainWindow(int command)
{
    CKybApp* app = CKybApp::instance();
    if (CMDIFrameWnd* main = app ? app->m_pMainWnd : nullptr)
        QTimer::singleShot(0, main, [main, command] { main->RouteCommand(command); });
}

} // namespace

CUpdateWizardEmpListPage::CUpdateWizardEmpListPage() : CPropertyPage(IDD)
{
    OnCommand(IDC_REMOVE, &CUpdateWizardEmpListPage::OnRemove);
    OnCommand(IDC_REMOVE_ALL, &CUpdateWizardEmpListPage::OnRemoveAll);
    OnCommand(1006, &CUpdateWizardEmpListPage::OnPrintButton);
    OnCommand(IDC_EXPORT, &CUpdateWizardEmpListPage::OnExportButton);
}

void CUpdateWizardEmpListPage::OnPrintButton()
{
    PostToMainWindow(ID_FILE_PRINT_PREVIEW);
}

void CUpdateWizardEmpListPage::OnExportButton()
{
    PostToMainWindow(IDC_EXPORT);
}

void CUpdateWizardEmpListPage::DoDataExchange(CDataExchange* pDX)
{
    // m_pList stays null until this exchange has bound it, which is why the other methods test it.
    DDX_Control(pDX, IDC_LIST, m_pList);
}

bool CUpdateWizardEmpListPage::OnInitDialog()
{
    const bool result = CPropertyPage::OnInitDialog();
    if (m_pList) {
        m_pList->SetColumns(QStringLiteral("ID   ,Surname     ,Other Names,Department,Location,"));
        m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    return result;
}

bool CUpdateWizardEmpListPage::OnSetActive()
{
    if (m_pSheet) {
        UpdateSheetTitleAndButtons(m_pSheet);
        // The view reads this mode to enable printing and to choose the report, so it has to be
        // set each time the page is shown.
        m_pSheet->m_nReportMode = CUpdateWizardView::kReportEmployeeList;
        m_pSheet->m_nActivePage = m_pSheet->GetPageIndex(this);
    }
    if (m_pSheet && m_pList) {
        CWaitCursor wait;
        for (const qint32 empid : m_pSheet->m_empIds) {
            // The count before the insert tells a new row from an existing one: with 3 rows, an id
            // already listed leaves 3, and the loop goes on without reading that employee again.
            const int before = m_pList->GetRowCount();
            const int row = m_pList->InsertSortedRow(quint32(empid), empid, true);
            if (row < 0 || m_pList->GetRowCount() == before)
                continue; // listed already
            CSearchEmployeeSet set;
            if (!OpenSet(QStringLiteral("[Employee] where [Employee].empid = %1").arg(empid), &set,
                         CRecordset::dynaset, CRecordset::readOnly) ||
                set.IsEOF()) {
                // The row went in before the employee was read, so it is taken out again when the
                // read fails or finds nobody; otherwise a row with only an id would stay and be
                // passed on by Next.
                m_pList->DeleteRow(row);
                continue;
            }
            m_pList->SetTextCell(row, 1, set.m_Surname);
            m_pList->SetTextCell(row, 2, set.m_Firstname + QLatin1Char(' ') + set.m_Middle_Names);
            m_pList->SetTextCell(row, 3, set.m_DeptCode);
            m_pList->SetTextCell(row, 4, set.m_LocCode);
        }
        // The list now holds these ids. Left here, they would bring back rows the user removes
        // when the page is next activated.
        m_pSheet->m_empIds.clear();
        m_pSheet->m_empIds.squeeze();
        if (m_pList->GetRowCount() > 0)
            m_pSheet->SetChoiceHeld(true);
    }
    return CPropertyPage::OnSetActive();
}

void CUpdateWizardEmpListPage::OnRemove()
{
    CWaitCursor wait;
    if (!m_pList || m_pList->GetSelectedRow() < 0) {
        AfxMessageBox(QStringLiteral("Please select a line."), MB_OK);
        return;
    }
    // Deleting a row shifts the ones below it, so the selection is asked for afresh each time
    // until no selected row is left.
    for (int row = m_pList->GetSelectedRow(); row >= 0; row = m_pList->GetSelectedRow())
        m_pList->DeleteRow(row);
}

void CUpdateWizardEmpListPage::OnRemoveAll()
{
    if (m_pList)
        m_pList->DeleteAllRows();
}

int CUpdateWizardEmpListPage::OnWizardNext()
{
    if (!m_pList || m_pList->GetRowCount() == 0) {
        AfxMessageBox(QStringLiteral("You must select at least one employee to be updated before continuing."),
                      MB_OK);
        // As in MFC's wizards, -1 keeps the current page showing.
        return -1;
    }
    if (m_pSheet) {
        // Rebuilt from column 0, so removed rows drop out: ids 4, 9 and 15 with 9 removed give 4
        // and 15. Without the clear, going back and pressing Next again could append ids twice.
        m_pSheet->m_empIds.clear();
        for (int row = 0; row < m_pList->GetRowCount(); ++row)
            m_pSheet->m_empIds.append(qint32(m_pList->GetCellText(row, 0).toLong()));
    }
    return CPropertyPage::OnWizardNext();
}

bool CUpdateWizardEmpListPage::OnQueryCancel()
{
    if (m_pSheet)
        m_pSheet->PostCloseWindow();
    return CPropertyPage::OnQueryCancel();
}

bool CUpdateWizardEmpListPage::OnWizardFinish()
{
    // Finish takes the cancel path first, which posts the closing of the window; the base's finish
    // runs only if cancelling was accepted.
    return OnQueryCancel() && CPropertyPage::OnWizardFinish();
}
