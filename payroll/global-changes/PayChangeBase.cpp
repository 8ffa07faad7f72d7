/*
 * Runs a pay change from a form: reads and checks the new value, computes or writes the change on
 * a worker thread, then shows the result as a print preview. Both buttons lead to StartRun, which
 * builds the run from the criteria and hands it to the worker; RunEnded takes it back and keeps it
 * for OnPrint. The run under way and the last finished one are held apart, and only the finished
 * one is ever printed. Derived views supply the criteria and the heading lines.
 */
#include "PayChangeBase.h"

#include "CalendarDlg.h"
#include "CmdUI.h"
#include "DataExchange.h"
#include "DateFunctions.h"
#include "Document.h"
#include "Exchange.h"
#include "FrameworkStrings.h"
#include "HistoryRecordDlg.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "OrganisationName.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "UserAccess.h"
#include "ValueLimits.h"

#include <QLineEdit>
#include <QProgressBar>

CPayChangeBase::CPayChangeBase(int templateId, QWidget* parent) : CBaseView(templateId, parent)
{
    m_bPrintWithoutRecords = true;
    OnCommand(IDC_CALENDAR, [this] { PickDate(this, GetDlgItem<QLineEdit>(IDC_EFFECTIVE)); });
    for (int id : {int(IDC_ABSOLUTE_RADIO), int(IDC_AMOUNT_RADIO), int(IDC_PERCENTAGE_RADIO)})
        OnCommand(id, [this] { SwitchValueFields(); });
    OnCommand(IDC_REPORT_ONLY, &CPayChangeBase::OnReportOnly);
    OnCommand(IDC_UPDATE, &CPayChangeBase::OnUpdateButton);
    // The report is made by the buttons of the form only.
    OnUpdateCommandUI(ID_FILE_PRINT, [](CCmdUI* ui) { ui->Enable(false); });
    OnUpdateCommandUI(ID_FILE_PRINT_PREVIEW, [](CCmdUI* ui) { ui->Enable(false); });
}

CPayChangeBase::~CPayChangeBase()
{
    // The worker uses the run through a plain pointer, so it must have ended before the members,
    // the run among them, are destroyed.
    m_worker.Join();
}

void CPayChangeBase::OnInitialUpdate()
{
    // Set before the derived view's UpdateData(false), which puts it on the form as the default
    // date.
    m_strEffective = QDateToStoredDate(QDate::currentDate());
    GetDlgItem<CMaskedEdit>(IDC_EFFECTIVE)->SetMask(LoadResString(IDS_DATE_MASK));
    CBaseView::OnInitialUpdate();
    if (CKybApp* app = CKybApp::instance()) {
        const QString caption = app->GetPendingCaption();
        if (CMDIChildWnd* frame = GetParentFrame())
            frame->SetWindowText(caption);
        if (CDocument* doc = GetDocument())
            doc->SetTitle(caption);
    }
    ResizeParentToFit(false);
    m_pProgress = GetDlgItem<QProgressBar>(IDC_PROGRESS);
}

void CPayChangeBase::ExchangeValue(CDataExchange* pDX, int kind, double compared)
{
    // Towards the form all three values are shown; from the form only the value of the chosen kind
    // is read and checked, so a leftover in another field can't block the run.
    if (!pDX->m_bSaveAndValidate) {
        DDX_CurrencyEdit(pDX, IDC_ABSOLUTE, m_dAbsolute);
        DDX_CurrencyEdit(pDX, IDC_AMOUNT, m_dAmount);
        DDX_Text(pDX, IDC_PERCENTAGE, m_dPercentage);
        return;
    }
    // The control is named before the message and the failure, so that the refusal belongs to that
    // field.
    const auto refuse = [pDX](int id, const QString& message) {
        pDX->PrepareCtrl(id);
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    };
    switch (kind) {
    case PayChangeCriteria::Absolute:
        DDX_CurrencyEdit(pDX, IDC_ABSOLUTE, m_dAbsolute);
        DDV_MinMaxDouble(pDX, m_dAbsolute, 1, ValueLimits::kPayMost);
        DDV_Decimal(pDX, IDC_ABSOLUTE, QStringLiteral("Invalid salary amount."));
        // Must precede the comparison: an old pay of -1 (all) can't equal an absolute pay of at
        // least 1 and would pass. With a specific old pay of 25000, a new pay of 25000 is refused
        // just below.
        CheckAbsolute(pDX);
        if (m_dAbsolute == compared)
            refuse(IDC_ABSOLUTE, QStringLiteral("No change from old pay."));
        break;
    case PayChangeCriteria::Amount:
        DDX_CurrencyEdit(pDX, IDC_AMOUNT, m_dAmount);
        DDV_MinMaxDouble(pDX, m_dAmount, -9999999, 9999999);
        DDV_Decimal(pDX, IDC_AMOUNT, QStringLiteral("Invalid change amount."));
        // An amount or percentage is relative, so no change means zero here and the old pay isn't
        // compared.
        if (m_dAmount == 0)
            refuse(IDC_AMOUNT, QStringLiteral("No change from old pay."));
        break;
    case PayChangeCriteria::Percentage:
        DDX_Text(pDX, IDC_PERCENTAGE, m_dPercentage);
        // On a pay of 20000 the limits work out at 200 for -99 and 40000 for 100, so a percentage
        // can't bring a pay to zero or below.
        DDV_MinMaxDouble(pDX, m_dPercentage, -99, 100);
        DDV_Decimal(pDX, IDC_PERCENTAGE, QStringLiteral("Invalid percentage change."));
        if (m_dPercentage == 0)
            refuse(IDC_PERCENTAGE, QStringLiteral("Invalid percentage change."));
        break;
    default:
        break;
    }
}

// Only the part common to the derived views; they add whom it applies to, and StartRun adds the
// date of the run, the user's access and whether pay is hidden.
PayChangeCriteria CPayChangeBase::ChangeCriteria() const
{
    PayChangeCriteria c;
    c.kind = m_nKind;
    c.absolute = m_dAbsolute;
    c.amount = m_dAmount;
    c.percentage = m_dPercentage;
    c.effective = m_strEffective;
    return c;
}

void CPayChangeBase::OnReportOnly()
{
    StartRun(false);
}

void CPayChangeBase::OnUpdateButton()
{
    if (IsRunning())
        return;
    // The right that hides pay also prevents amendments to salary history: Report Only stays.
    if (CHistoryRecordDlg::IsPayHidden()) {
        AfxMessageBox(CPayChangeRun::HiddenPayUpdateText(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Read and checked before the question, so the user isn't asked to confirm input that is then
    // refused. StartRun reads the form once more.
    if (!UpdateData(true))
        return;
    if (AfxMessageBox(QStringLiteral("Are you sure you wish to continue and make permanent changes?"),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    StartRun(true);
}

void CPayChangeBase::StartRun(bool update)
{
    if (IsRunning())
        return;
    if (!PreviewAllowed() || !UpdateData(true))
        return;
    // An open preview draws from the last run together with the heading lines and the update flag,
    // which are replaced below; left open, it would mix two runs.
    ClosePrintPreview();
    PayChangeCriteria criteria = Criteria();
    criteria.today = QDateToStoredDate(QDate::currentDate());
    // The user's access is read here, on the window's thread, where a failure can be shown.
    criteria.accessFilter = UserAccessFilter();
    criteria.hidePay = CHistoryRecordDlg::IsPayHidden();
    m_running = std::make_unique<CPayChangeRun>(criteria);
    // Kept as text from the start of the run, so that pages drawn later still name its criteria
    // after the form has been edited.
    m_strDepartmentLine = DepartmentLine();
    m_strLocationLine = LocationLine();
    m_bUpdate = update;
    // Stay off until RunEnded, which turns the same three on again whatever the outcome.
    for (int id : {int(IDC_REPORT_ONLY), int(IDC_UPDATE), int(IDC_CLOSE)})
        EnableDlgItem(id, false);
    if (m_pProgress) {
        // An empty range makes Qt show a busy bar until the first progress gives a total.
        m_pProgress->setRange(0, 0);
        m_pProgress->show();
    }
    // The task for the worker captures the run and the flag but not the view, so it touches no
    // widget; m_running keeps the run alive until RunEnded.
    CPayChangeRun* run = m_running.get();
    m_worker.Start(
        this,
        [run, update](CDatabase& db, const CGlobalChangeWorker::ProgressFn& progress, QString& error) {
            const bool ok = update ? run->Update(db, progress) : run->Compute(db, progress);
            error = run->Error();
            return ok;
        },
        [this](int done, int total) { ShowProgress(done, total); },
        [this](bool ok, const QString& error) { RunEnded(ok, error); });
}

void CPayChangeBase::ShowProgress(int done, int total)
{
    if (!m_pProgress)
        return;
    m_pProgress->setRange(0, total);
    m_pProgress->setValue(done);
}

void CPayChangeBase::RunEnded(bool ok, const QString& error)
{
    // The thread is joined before the run changes hands, so nothing else uses it from here on.
    m_worker.Join();
    emit runHandedBack();
    m_lastRun = std::move(m_running);
    if (m_pProgress)
        m_pProgress->hide();
    for (int id : {int(IDC_REPORT_ONLY), int(IDC_UPDATE), int(IDC_CLOSE)})
        EnableDlgItem(id, true);
    // An update that stopped part way has written its first batches: its audit shows them.
    const bool stopped = !ok && m_bUpdate && m_lastRun && m_lastRun->Stopped();
    // Three outcomes: a failure that wrote nothing drops the run and shows no preview; an update
    // stopped part way explains itself and goes on to the audit; success goes straight there.
    if (!ok && !stopped) {
        AfxMessageBox(m_bUpdate ? QStringLiteral("The pay was not changed; nothing has been changed.\n\n") + error
                                : error,
                      MB_OK | MB_ICONEXCLAMATION);
        m_lastRun.reset();
    } else {
        if (stopped)
            AfxMessageBox(QStringLiteral("The pay change stopped before it reached every employee. The audit lists "
                                         "the employees it reached; those listed with their pay were changed. Run the "
                                         "same change again to change the rest: those changed already are left as "
                                         "they are.\n\n") +
                              error,
                          MB_OK | MB_ICONEXCLAMATION);
        // Called for a stopped update too, since its first batches were written.
        if (m_bUpdate)
            Updated();
        // The preview shows what the run found and, for an update, what it wrote; drawing or
        // printing its pages writes the same report again and changes nothing.
        DoFilePrintPreview(this);
    }
    emit runFinished();
}

void CPayChangeBase::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // Without a finished run, as before the first one or after a failure that wrote nothing, no
    // report is written and only the base class prints.
    if (m_lastRun && BeginReport(pDC, pInfo)) {
        m_lastRun->WriteReport(GetReportFile(), *this, GetOrganisationName(), m_bUpdate, m_strDepartmentLine,
                               m_strLocationLine);
        EndReport(pInfo);
    }
    CBaseView::OnPrint(pDC, pInfo);
}
