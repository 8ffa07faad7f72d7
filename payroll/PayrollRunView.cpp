/*
 * Drives a long payroll job for a window: StartRun turns the form's buttons off, hands the work to
 * the worker and puts the form back when it ends. The work runs on the worker's thread while the
 * widgets belong to the window's, so text from the work has to come through SayWhileRunning. A
 * derived window calls InitPayrollForm before its first run, since that finds the progress bar the
 * other methods use.
 */
#include "PayrollRunView.h"

#include "CmdUI.h"
#include "CommonDialogs.h"
#include "DBException.h"
#include "Database.h"
#include "Document.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MessageBox.h"
#include "Resources.h"
#include "SystemParameters.h"

#include <QComboBox>
#include <QProgressBar>

CPayrollRunView::CPayrollRunView(int templateId, int runButton, QWidget* parent)
    : CBaseView(templateId, parent), m_nRunButton(runButton)
{
    m_bPrintWithoutRecords = true;
    // HasAudit is pure virtual here; it is reached only when the command's state is asked for, not
    // during construction.
    OnUpdateCommandUI(ID_FILE_PRINT, [this](CCmdUI* ui) { ui->Enable(HasAudit()); });
    OnUpdateCommandUI(ID_FILE_PRINT_PREVIEW, [this](CCmdUI* ui) { ui->Enable(HasAudit()); });
    OnCommand(IDC_CANCEL_RUN, &CPayrollRunView::OnCancelRun);
}

// A run is finished, never cut short (the worker waits for it): each of its transactions is
// all or nothing.
CPayrollRunView::~CPayrollRunView() = default;

void CPayrollRunView::InitPayrollForm()
{
    if (CKybApp* app = CKybApp::instance()) {
        const QString caption = app->GetPendingCaption();
        if (CMDIChildWnd* frame = GetParentFrame())
            frame->SetWindowText(caption);
        if (CDocument* doc = GetDocument())
            doc->SetTitle(caption);
    }
    ResizeParentToFit(false);
    m_pProgress = GetDlgItem<QProgressBar>(IDC_PROGRESS);
    // Run once per form: addItems appends, so a second call would list the qualifiers twice. Index
    // 2 is "None".
    if (auto* qualifier = GetDlgItem<QComboBox>(IDC_QUALIFIER)) {
        qualifier->addItems({QStringLiteral("'"), QStringLiteral("\""), QStringLiteral("None")});
        qualifier->setCurrentIndex(2);
    }
}

QString CPayrollRunView::Qualifier() const
{
    const auto* qualifier = GetDlgItem<QComboBox>(IDC_QUALIFIER);
    const QString text = qualifier ? qualifier->currentText() : QString();
    return text == QLatin1String("None") ? QString() : text;
}

QString CPayrollRunView::PayrollFileDialog(bool open, const QString& title)
{
    FileDialogRequest request;
    request.open = open;
    request.title = title;
    request.defaultExtension = QStringLiteral("csv");
    request.filter = QStringLiteral("Comma-delimited Text (*.csv)|*.csv|");
    return FileDialog(request, this);
}

bool CPayrollRunView::PayrollInUse()
{
    if (GetSystemParameters().m_PayrollInUse)
        return true;
    AfxMessageBox(LoadResString(169), MB_OK);
    return false;
}

void CPayrollRunView::StartRun(std::function<bool(CDatabase&, const Progress&)> work,
                               std::function<void(bool, const QString&)> ended, bool ownSavepoints)
{
    // A start during a run is dropped, and its ended is not called.
    if (IsRunning())
        return;
    ClosePrintPreview();
    for (int id : {m_nRunButton, int(IDC_CLOSE)})
        EnableDlgItem(id, false);
    if (m_pProgress) {
        // A range of 0 to 0 shows activity without a figure until ShowProgress sets a total. The
        // format and tip are reset because SayWhileRunning may have left its text there in the
        // previous run.
        m_pProgress->setRange(0, 0);
        m_pProgress->resetFormat();
        m_pProgress->setToolTip(QString());
        m_pProgress->show();
    }
    if (auto* cancel = GetDlgItem<QWidget>(IDC_CANCEL_RUN)) {
        // OnCancelRun disables the button, so a run after a cancelled one has to enable it again.
        cancel->setEnabled(true);
        cancel->show();
    }
    m_worker.Start(
        this,
        [work = std::move(work)](CDatabase& db, const CGlobalChangeWorker::ProgressFn& progress, QString&) {
            return work(db, progress);
        },
        [this](int done, int total) { ShowProgress(done, total); },
        [this, ended = std::move(ended)](bool ok, const QString& error) {
            m_worker.Join();
            if (m_pProgress)
                m_pProgress->hide();
            if (auto* cancel = GetDlgItem<QWidget>(IDC_CANCEL_RUN))
                cancel->hide();
            for (int id : {m_nRunButton, int(IDC_CLOSE)})
                EnableDlgItem(id, true);
            // The form is already restored when ended runs, and runFinished follows it, so
            // listeners find the outcome dealt with. ended must not delete the view, which is
            // still used for the signal.
            ended(ok, error);
            emit runFinished();
        },
        ownSavepoints);
}

void CPayrollRunView::OnCancelRun()
{
    if (!IsRunning())
        return;
    // This only asks: the run goes on until the work next looks at its CancelCheck, and the
    // buttons come back through the usual end of the run.
    m_worker.Cancel();
    EnableDlgItem(IDC_CANCEL_RUN, false);
}

void CPayrollRunView::SayWhileRunning(const QString& text)
{
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            // Checked on delivery, not when the text was sent: a queued message may arrive after
            // the run has ended and is then dropped.
            if (!m_pProgress || !IsRunning())
                return;
            // Whole in the tip: the bar may be too narrow for it. The bar reads %p, %v and %m
            // in its format as figures and has no escape for them: an invisible joiner after
            // each % keeps a file name that holds one as it was typed.
            m_pProgress->setFormat(QString(text).replace(QLatin1Char('%'), QStringLiteral("%\u2060")));
            m_pProgress->setToolTip(text);
        },
        Qt::QueuedConnection);
}

void CPayrollRunView::ShowProgress(int done, int total)
{
    if (!m_pProgress)
        return;
    // The range goes first, because the bar ignores a value outside its current range. With a
    // total of 200, 50 done shows as 25%.
    m_pProgress->setRange(0, total);
    m_pProgress->setValue(done);
}
