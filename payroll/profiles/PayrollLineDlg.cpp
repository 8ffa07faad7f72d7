/*
 * Takes one field and its order for the profile dialog and hands them back in m_strField and
 * m_nOrder, to be read after DoModal gives IDOK. The caller first sets the mode, the list to check
 * against and, for an update, the row and its present values. DoDataExchange checks the entry
 * against that list, and OnOK closes the dialog when the exchange passes.
 */
#include "PayrollLineDlg.h"

#include "DataExchange.h"
#include "Database.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "PayrollFields.h"
#include "StandardExchange.h"
#include "TypedListCtrl.h"

#include <QComboBox>
#include <QLineEdit>

CPayrollLineDlg::CPayrollLineDlg(QWidget* parent) : CBaseMaintDlg(IDD, parent) {}

void CPayrollLineDlg::InitRecordDialog()
{
    m_strMode = m_strLineMode;
    auto* combo = GetDlgItem<QComboBox>(IDC_FIELD);
    if (CKybApp* app = CKybApp::instance())
        if (CDatabase* db = app->GetDatabase(false))
            combo->addItems(PayrollExportFields(*db));
    int index = 0;
    if (m_strMode == QLatin1String("UPDATE")) {
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(m_strField, Qt::CaseInsensitive)) {
                index = i;
                break;
            }
    }
    // Adding starts at the first item; with no items, -1 leaves nothing selected.
    combo->setCurrentIndex(combo->count() ? index : -1);
}

bool CPayrollLineDlg::TransferRecord(bool)
{
    return true;
}

void CPayrollLineDlg::LockKeyFields()
{
    EnableDlgItem(IDC_FIELD, false);
    if (auto* order = GetDlgItem<QLineEdit>(IDC_ORDER))
        order->setFocus();
}

void CPayrollLineDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_ORDER, m_nOrder);
    DDV_MinMaxLong(pDX, m_nOrder, 0, 9999999);
    if (!pDX->m_bSaveAndValidate)
        return;
    m_strField = GetDlgItem<QComboBox>(IDC_FIELD)->currentText();
    if (!m_pFieldList)
        return;
    bool exportTwice = false;
    for (int row = 0; row < m_pFieldList->GetRowCount(); ++row) {
        // exportTwice keeps the question to one asking, however many rows already hold the field.
        if (m_strMode == QLatin1String("ADD") && !exportTwice &&
            m_pFieldList->GetCellText(row, 0) == m_strField) {
            if (AfxMessageBox(QStringLiteral("This Field is already being exported. Export more than once?"),
                              MB_YESNO) != IDYES) {
                pDX->PrepareCtrl(IDC_FIELD);
                pDX->Fail();
            }
            exportTwice = true;
        }
        // When adding, m_nRow is -1 and no row is exempt; an update of row 2 from order 30 may
        // keep 30.
        if (row != m_nRow && m_pFieldList->GetCellText(row, 1).toLong() == m_nOrder) {
            AfxMessageBox(QStringLiteral("This Order is already being used."), MB_OK);
            pDX->PrepareCtrl(IDC_ORDER);
            pDX->Fail();
        }
    }
}

void CPayrollLineDlg::OnOK()
{
    if (UpdateData(true))
        EndDialog(IDOK);
}
