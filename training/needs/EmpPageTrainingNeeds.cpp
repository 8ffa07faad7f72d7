/*
 * Shows one employee's training needs and passes adding, editing and deleting to the base class's
 * record methods. The list is read again when the page is activated and when the completed box is
 * clicked. The need's name in column 0 together with the employee id identifies a record, so
 * AddRow and GetSelectedRecord must agree on that column.
 */
#include "EmpPageTrainingNeeds.h"

#include "ActiveEmpDoc.h"
#include "EmpDoc.h"
#include "EmployeeTrainingNeedMaintSheet.h"
#include "EmployeeTrainingNeedSet.h"
#include "MessageBox.h"
#include "Resources.h"
#include "SqlText.h"
#include "TypedListCtrl.h"

#include <QCheckBox>

CEmpPageTrainingNeeds::CEmpPageTrainingNeeds() : CBasePage(IDD)
{
    SetCaption(LoadResString(342));
    OnCommand(IDC_ADD, &CEmpPageTrainingNeeds::OnAdd);
    OnCommand(IDC_EDIT, &CEmpPageTrainingNeeds::OnUpdate);
    OnCommand(IDC_DELETE, &CEmpPageTrainingNeeds::OnDelete);
    OnCommand(IDC_SHOW_COMPLETED, &CEmpPageTrainingNeeds::RefreshNeeds);
}

CTypedListCtrl* CEmpPageTrainingNeeds::List() const
{
    return GetDlgItem<CTypedListCtrl>(IDC_LIST);
}

// The page's own document decides the employee; without one the active employee is used.
long CEmpPageTrainingNeeds::EmpId() const
{
    const CEmpDoc* doc = EmpDocOf(this);
    return doc ? doc->m_nEmpID : GetActiveEmpId();
}

bool CEmpPageTrainingNeeds::OnInitDialog()
{
    CBasePage::OnInitDialog();
    List()->SetColumns(QStringLiteral("Training Need ,Course Code     ,Target Date,Status ,"));
    m_bInitialised = true;
    return true;
}

bool CEmpPageTrainingNeeds::OnSetActive()
{
    const bool active = CBasePage::OnSetActive();
    RefreshNeeds();
    return active;
}

void CEmpPageTrainingNeeds::RefreshNeeds()
{
    CEmployeeTrainingNeedSet needs;
    needs.m_strFilter = QStringLiteral("EmployeeID = %1").arg(EmpId());
    const auto* completed = GetDlgItem<QCheckBox>(IDC_SHOW_COMPLETED);
    // A missing check box counts as unticked. The status word comes from the resources and is
    // written into the filter text, so its quotes are doubled.
    if (!completed || !completed->isChecked())
        needs.m_strFilter += QStringLiteral(" AND Status = '%1'").arg(EscapeSqlQuotes(LoadResString(245)));
    needs.m_strSort = QStringLiteral("TrainingNeed");
    if (FillList(QString(), &needs, List()))
        List()->SelectRow(0);
    // Runs after a failed fill too, so the buttons are brought up to date either way.
    UpdateButtons(List());
}

void CEmpPageTrainingNeeds::AddRow(int index, CRecordset* recordset, const QString& mode)
{
    const auto* need = static_cast<CEmployeeTrainingNeedSet*>(recordset);
    CTypedListCtrl* list = List();
    // The name is written for a new row only; any other mode leaves that cell as it was and
    // rewrites the rest.
    if (mode == QLatin1String("ADD"))
        list->SetTextCell(index, 0, need->m_TrainingNeed);
    list->SetTextCell(index, 1, need->m_CourseCode);
    list->SetTextCell(index, 2, need->m_TargetDate, CTypedListCtrl::kDate);
    list->SetTextCell(index, 3, need->m_Status);
}

bool CEmpPageTrainingNeeds::GetSelectedRecord(CRecordset* set, int* index)
{
    *index = List()->GetSelectedRow();
    // The index is already set here, so the caller gets the negative value along with false.
    if (*index < 0) {
        AfxMessageBox(LoadResString(197), MB_OK);
        return false;
    }
    // The name is bound rather than written into the filter, so a quote in it does no harm.
    set->m_strFilter = QStringLiteral("EmployeeID = %1 AND TrainingNeed = ?").arg(EmpId());
    set->m_params = {List()->GetCellText(*index, 0)};
    return OpenSet(QString(), set);
}

void CEmpPageTrainingNeeds::OnAdd()
{
    CEmployeeTrainingNeedSet set;
    // Captured by value, so the callback works on the employee the page had when the button was
    // pressed.
    const long empid = EmpId();
    AddRecord(&set, List(), [empid](CBaseSet* s) { return AddEmployeeTrainingNeed(s, empid); });
}

void CEmpPageTrainingNeeds::OnUpdate()
{
    CEmployeeTrainingNeedSet set;
    const long empid = EmpId();
    EditRecord(&set, List(), [empid](CBaseSet* s) { return EditEmployeeTrainingNeed(s, empid); });
}

void CEmpPageTrainingNeeds::OnDelete()
{
    CEmployeeTrainingNeedSet set;
    DeleteRecord(&set, List(), QStringLiteral("Do you want to permanently delete this training need record ?"));
}
