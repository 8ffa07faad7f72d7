#include "PayrollExport.h"

#include "DataExchange.h"
#include "Exchange.h"
#include "LookupCombo.h"
#include "MessageBox.h"
#include "OrganisationName.h"
#include "PayrollSet.h"
#include "StandardExchange.h"

#include <QDir>
#include <QFileInfo>

CPayrollExport::CPayrollExport(QWidget* parent) : CPayrollRunView(IDD, IDC_EXPORT_PAYROLL, parent)
{
    OnCommand(IDC_EXPORT_PAYROLL, &CPayrollExport::OnExport);
}

CPayrollExport::~CPayrollExport() = default;

void CPayrollExport::OnInitialUpdate()
{
    CBaseView::OnInitialUpdate();
    InitPayrollForm();
    m_pProfileCombo = GetDlgItem<CLookupCombo>(IDC_PROFILE);
    CPayrollSet profiles;
    m_pProfileCombo->FillFromRecordset(profiles, &profiles.m_Name, 0, QString(), false, true);
    m_nExport = 0;
    m_nFutureStarters = 0;
    UpdateData(false);
}

void CPayrollExport::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_FUTURE_STARTERS, m_nFutureStarters);
    DDX_Radio(pDX, IDC_ALL, m_nExport);
    if (pDX->m_bSaveAndValidate) {
        m_strProfile = m_pProfileCombo ? m_pProfileCombo->currentText() : QString();
        DDV_Required(
            pDX, IDC_PROFILE,
            QStringLiteral("You must define a Payroll Export profile before the export can be run."));
    }
}

void CPayrollExport::OnExport()
{
    if (IsRunning() || !PayrollInUse() || !UpdateData(true))
        return;
    const QString path = PayrollFileDialog(false, QStringLiteral("Payroll Export File"));
    if (path.isEmpty())
        return;
    const bool existed = QFileInfo::exists(path);
    PayrollExportCriteria criteria;
    criteria.profile = m_strProfile;
    criteria.qualifier = Qualifier();
    criteria.futureStarters = m_nFutureStarters != 0;
    criteria.changesOnly = m_nExport == 1;
    criteria.path = path;
    auto run = std::make_shared<CPayrollExportRun>(criteria);
    StartRun([run](CDatabase& db, const Progress& progress) { return run->Export(db, progress); },
             [this, run, path, existed](bool ok, const QString& error) {
                 if (!ok) {
                     AfxMessageBox(error.isEmpty() ? run->Error() : error, MB_OK | MB_ICONEXCLAMATION);
                     return;
                 }
                 m_lastRun = run;
                 const QString nothing = run->NothingExported();
                 if (!nothing.isEmpty()) {
                     // An audit of nothing has nothing to show: the message has said why.
                     AfxMessageBox(nothing + (existed ? QStringLiteral(" The file %1 was left as it was.")
                                                      : QStringLiteral(" No file %1 was written."))
                                                 .arg(QDir::toNativeSeparators(path)),
                                   MB_OK | MB_ICONEXCLAMATION);
                     return;
                 }
                 AfxMessageBox(QStringLiteral("Payroll Export Complete."), MB_OK);
                 OnOK();
             });
}

void CPayrollExport::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_lastRun && BeginReport(pDC, pInfo)) {
        m_lastRun->WriteReport(GetReportFile(), *this, GetOrganisationName());
        EndReport(pInfo);
    }
    CBaseView::OnPrint(pDC, pInfo);
}
