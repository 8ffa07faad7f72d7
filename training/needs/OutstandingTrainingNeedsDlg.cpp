/*
 * Offers the needs of a caller's record set as ticked items and hands back the names still ticked.
 * RunWithSet keeps the set and opens the dialog, OnInitDialog reads the set to its end, and OnOK
 * gathers the result.
 */
#include "OutstandingTrainingNeedsDlg.h"

#include "EmployeeTrainingNeedSet.h"
#include "MessageBox.h"

#include <QListWidget>

COutstandingTrainingNeedsDlg::COutstandingTrainingNeedsDlg(QWidget* parent) : CDialog(IDD, parent) {}

bool COutstandingTrainingNeedsDlg::RunWithSet(CEmployeeTrainingNeedSet* set)
{
    m_pSet = set;
    return DoModal() == IDOK;
}

bool COutstandingTrainingNeedsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* list = GetDlgItem<QListWidget>(IDC_NEEDS);
    // Reading moves the caller's own set, which is left at its end; a null set gives an empty
    // list.
    if (m_pSet)
        for (; !m_pSet->IsEOF(); m_pSet->MoveNext()) {
            m_listed << m_pSet->Texts();
            auto* item = new QListWidgetItem(m_pSet->m_TrainingNeed, list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
    // The list is sorted but m_listed stays in reading order, so a row number is no index into
    // m_listed.
    list->sortItems();
    return true;
}

void COutstandingTrainingNeedsDlg::OnOK()
{
    // Rebuilt on OK alone: of three needs with one unticked, two names remain.
    m_ticked.clear();
    const auto* list = GetDlgItem<QListWidget>(IDC_NEEDS);
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->checkState() == Qt::Checked)
            m_ticked << list->item(row)->text();
    EndDialog(IDOK);
}
