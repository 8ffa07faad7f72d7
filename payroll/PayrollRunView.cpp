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
    OnUpdateCommandUI(ID_FILE_PRINT, [this](CCmdUI* ui) { ui->Enable(HasAudit()); });
    OnUpdateCommandUI(ID_FILE_PRINT_PREVIEW, [this](CCmdUI* ui) { ui->Enable(HasAudit()); });
    OnCommand(IDC_CANCEL_RUN, &CPayrollRunView::OnCancelRun);
}

CPayrollRunView::~CPayrollRunView()
{
    // A run is finished, never cut short: each of its transactions is all or nothing.
    if (m_worker.joinable())
        m_worker.join();
}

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
    if (IsRunning())
        return;
    ClosePrintPreview();
    for (int id : {m_nRunButton, int(IDC_CLOSE)})
        EnableDlgItem(id, false);
    if (m_pProgress) {
        m_pProgress->setRange(0, 0);
        m_pProgress->show();
    }
    m_cancel = false;
    if (auto* cancel = GetDlgItem<QWidget>(IDC_CANCEL_RUN)) {
        cancel->setEnabled(true);
        cancel->show();
    }
    CKybApp* app = CKybApp::instance();
    m_worker = std::thread([this, app, work = std::move(work), ended = std::move(ended), ownSavepoints] {
        bool ok = false;
        QString error;
        {
            CDatabase db;
            db.SetOwnSavepoints(ownSavepoints);
            try {
                app->OpenPrivateConnection(db);
                ok = work(db, [this](int done, int total) {
                    QMetaObject::invokeMethod(
                        this, [this, done, total] { ShowProgress(done, total); }, Qt::QueuedConnection);
                });
            } catch (const CDBException& e) {
                error = e.m_strError;
            }
            db.Close();
        }
        QMetaObject::invokeMethod(
            this,
            [this, ok, error, ended] {
                if (m_worker.joinable())
                    m_worker.join();
                if (m_pProgress)
                    m_pProgress->hide();
                if (auto* cancel = GetDlgItem<QWidget>(IDC_CANCEL_RUN))
                    cancel->hide();
                for (int id : {m_nRunButton, int(IDC_CLOSE)})
                    EnableDlgItem(id, true);
                ended(ok, error);
                emit runFinished();
            },
            Qt::QueuedConnection);
    });
}

void CPayrollRunView::OnCancelRun()
{
    if (!IsRunning())
        return;
    m_cancel = true;
    EnableDlgItem(IDC_CANCEL_RUN, false);
}

void CPayrollRunView::ShowProgress(int done, int total)
{
    if (!m_pProgress)
        return;
    m_pProgress->setRange(0, total);
    m_pProgress->setValue(done);
}
