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
        [this, run, path](CDatabase& db, const Progress& progress) {
            return run->Import(
                db, path, [&progress](int percent) { progress(percent, 100); },
                [this] { return CancelRequested(); });
        },
        [this, run](bool ok, const QString& error) {
            if (!ok) {
                AfxMessageBox(error.isEmpty() ? run->Error() : error, MB_OK | MB_ICONEXCLAMATION);
                return;
            }
            m_lastRun = run;
            if (!run->WasCancelled())
                AfxMessageBox(QStringLiteral("Payroll Import Complete."), MB_OK);
            else if (run->Codes().empty())
                AfxMessageBox(QStringLiteral("The payroll import was cancelled before its first line: nothing was "
                                             "imported."),
                              MB_OK | MB_ICONINFORMATION);
            else
                AfxMessageBox(QStringLiteral("The payroll import was cancelled after line %1 of %2: the lines up to it "
                                             "were imported as the audit shows, and the rest of the file was not read.")
                                  .arg(run->Codes().size())
                                  .arg(run->LineCount()),
                              MB_OK | MB_ICONINFORMATION);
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
