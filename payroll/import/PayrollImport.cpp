#include "PayrollImport.h"

#include "MessageBox.h"
#include "OrganisationName.h"
#include "Resources.h"

CPayrollImport::CPayrollImport(QWidget* parent) : CPayrollRunView(IDD, IDC_IMPORT, parent)
{
    OnCommand(IDC_IMPORT, &CPayrollImport::OnImport);
}

CPayrollImport::~CPayrollImport() = default;

void CPayrollImport::OnInitialUpdate()
{
    CBaseView::OnInitialUpdate();
    InitPayrollForm();
}

void CPayrollImport::OnImport()
{
    if (IsRunning() || !PayrollInUse() || !UpdateData(true))
        return;
    const QString path = PayrollFileDialog(true, QStringLiteral("Payroll Import File"));
    if (path.isEmpty())
        return;
    auto run = std::make_shared<CPayrollImportRun>(Qualifier());
    StartRun(
        [run, path, cancelled = CancelCheck()](CDatabase& db, const Progress& progress) {
            return run->Import(
                db, path, [&progress](int percent) { progress(percent, 100); }, cancelled);
        },
        [this, run](bool ok, const QString& error) {
            // Stopped part way, the batches before stand: the audit lists what became of
            // each line, those not reached included.
            if (!ok && run->Stopped()) {
                m_lastRun = run;
                AfxMessageBox(run->Error(), MB_OK | (run->WasCancelled() ? MB_ICONINFORMATION : MB_ICONEXCLAMATION));
                OnOK();
                return;
            }
            if (!ok && run->WasCancelled()) {
                AfxMessageBox(QStringLiteral("The payroll import was cancelled; nothing has been changed."),
                              MB_OK | MB_ICONINFORMATION);
                return;
            }
            if (!ok) {
                AfxMessageBox(error.isEmpty() ? run->Error() : error, MB_OK | MB_ICONEXCLAMATION);
                return;
            }
            m_lastRun = run;
            // A Cancel that came once the import was stored could not take it back.
            AfxMessageBox(CancelRequested() ? QStringLiteral("Payroll Import Complete. The Cancel came after the "
                                                             "import was stored, too late to take it back.")
                                            : QStringLiteral("Payroll Import Complete."),
                          MB_OK);
            OnOK();
        },
        // A savepoint a line: the driver's own around each statement would only add round trips.
        true);
}

void CPayrollImport::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_lastRun && BeginReport(pDC, pInfo)) {
        m_lastRun->WriteReport(GetReportFile(), *this, GetOrganisationName());
        EndReport(pInfo);
    }
    CBaseView::OnPrint(pDC, pInfo);
}
