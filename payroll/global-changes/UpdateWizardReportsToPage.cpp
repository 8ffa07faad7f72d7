#include "UpdateWizardReportsToPage.h"

#include "EmpSelectSheet.h"
#include "EmpSet.h"
#include "MessageBox.h"
#include "Resources.h"
#include "UserAccess.h"

namespace {

constexpr int IDS_MANAGER_NOT_VALID = 1531;
constexpr int IDS_MANAGER_REQUIRED = 1532;

} // namespace

CUpdateWizardReportsToPage::CUpdateWizardReportsToPage() : CUpdateWizardRunPage(IDD)
{
    OnCommand(IDC_LOOKUP, &CUpdateWizardReportsToPage::OnLookup);
    OnCommand(IDC_PREVIEW, &CUpdateWizardReportsToPage::OnPreview);
}

bool CUpdateWizardReportsToPage::OnSetActive()
{
    const bool result = CUpdateWizardRunPage::OnSetActive();
    if (m_nManager == 0)
        SetDlgItemText(IDC_MANAGER, QStringLiteral("No Manager Selected"));
    return result;
}

bool CUpdateWizardReportsToPage::ValidateManager(long empid, QString& name, QString* refusal) const
{
    CEmpSet employee;
    QString why; // none when the database's error has been shown
    if (OpenSet(QStringLiteral("[Employee] where [Employee].empid = %1").arg(empid), &employee, CRecordset::snapshot,
                CRecordset::readOnly)) {
        if (employee.IsEOF()) // chosen from a list that another user's delete has since left
            why = CReportsToRun::ManagerDeletedMessage();
        else if (employee.m_left || (m_pSheet && m_pSheet->m_empIds.contains(qint32(empid))))
            why = LoadResString(IDS_MANAGER_NOT_VALID);
        else {
            name = QStringLiteral("%1, %2 %3").arg(employee.m_Surname, employee.m_Firstname, employee.m_Middle_Names);
            return true;
        }
    }
    if (refusal)
        *refusal = why;
    return false;
}

bool CUpdateWizardReportsToPage::SetManager(long empid)
{
    QString name;
    if (QString refusal; !ValidateManager(empid, name, &refusal)) {
        if (!refusal.isEmpty())
            AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_nManager = empid;
    m_strManagerName = name;
    SetDlgItemText(IDC_MANAGER, QStringLiteral("(%1) - %2").arg(empid).arg(name));
    return true;
}

void CUpdateWizardReportsToPage::OnLookup()
{
    if (const long empid = LookUpEmployeeId(this))
        SetManager(empid);
}

void CUpdateWizardReportsToPage::OnPreview()
{
    Run(true);
}

bool CUpdateWizardReportsToPage::OnWizardFinish()
{
    Run(false);
    return false; // the window stays open on its audit
}

void CUpdateWizardReportsToPage::Run(bool preview)
{
    if (IsRunning() || IsUpdated())
        return;
    if (m_nManager == 0) {
        AfxMessageBox(LoadResString(IDS_MANAGER_REQUIRED), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The manager may have left, or been added to the list, since he was chosen.
    if (!SetManager(m_nManager))
        return;
    // The user's access is read here, on the window's thread, where a failure can be shown.
    m_running = std::make_unique<CReportsToRun>(m_nManager, m_strManagerName,
                                                m_pSheet ? m_pSheet->m_empIds : QList<qint32>{}, UserAccessFilter(),
                                                preview);
    StartRun(m_running, m_lastRun, QStringLiteral("No manager was changed; nothing has been changed."),
             {IDC_PREVIEW, IDC_LOOKUP},
             QStringLiteral("The reports-to change stopped before it reached every employee. The audit lists the "
                            "employees it changed. Finish again with the same manager to change the rest."));
}

int CUpdateWizardReportsToPage::OnWizardBack()
{
    // The list page takes the employees in again from its own rows.
    if (m_pSheet)
        m_pSheet->m_empIds.clear();
    return CUpdateWizardRunPage::OnWizardBack();
}

bool CUpdateWizardReportsToPage::OnQueryCancel()
{
    if (!IsRunning() && m_pSheet)
        m_pSheet->m_empIds.clear();
    return CUpdateWizardRunPage::OnQueryCancel();
}
