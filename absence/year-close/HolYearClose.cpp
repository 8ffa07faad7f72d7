/*
 * Lets the user close a holiday year for a whole profile, or only report what a close would do.
 * Choosing a profile or year fills in the dates; the two run buttons check the form through
 * DoDataExchange and give a copy of its values to a CHolYearCloseRun, which works on m_worker's
 * thread. RunEnded moves that run from m_running to m_lastRun, tells the user how it went and
 * opens the preview, for which OnPrint writes the report. OnPrint reads m_lastRun and m_bClosed
 * together, so both must describe the same run whenever a report is drawn.
 */
#include "HolYearClose.h"

#include "AbsenceIds.h"
#include "CalendarDlg.h"
#include "CmdUI.h"
#include "DBException.h"
#include "DataExchange.h"
#include "Database.h"
#include "DateFunctions.h"
#include "Document.h"
#include "Exchange.h"
#include "HolProfileYearSet.h"
#include "HolidayYears.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "MDIChildWnd.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "OrganisationName.h"
#include "PrintInfo.h"
#include "RepHolidayCard.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "TabSet.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>

namespace {

} // namespace

CHolYearClose::CHolYearClose(QWidget* parent) : CBaseView(IDD, parent)
{
    // The form has no recordset (OnGetRecordset returns null): what it prints comes from
    // m_lastRun.
    m_bPrintWithoutRecords = true;
    OnCommand(IDC_START_CALENDAR, [this] { PickDate(this, GetDlgItem<QLineEdit>(IDC_START)); });
    OnCommand(IDC_END_CALENDAR, [this] { PickDate(this, GetDlgItem<QLineEdit>(IDC_END)); });
    OnCommand(IDC_ALL_DAYS, &CHolYearClose::OnCarryChoice);
    OnCommand(IDC_MAXIMUM_OF, &CHolYearClose::OnCarryChoice);
    OnCommand(IDC_REPORT_ONLY, &CHolYearClose::OnReportOnly);
    OnCommand(IDC_CLOSE_YEAR, &CHolYearClose::OnCloseYear);
    OnCommand(IDC_CANCEL_RUN, &CHolYearClose::OnCancelRun);
    // The report is made by the buttons of the form only.
    OnUpdateCommandUI(ID_FILE_PRINT, [](CCmdUI* ui) { ui->Enable(false); });
    OnUpdateCommandUI(ID_FILE_PRINT_PREVIEW, [](CCmdUI* ui) { ui->Enable(false); });
}

// A close under way is finished, never cut short (the worker waits for it): its transaction
// is all or nothing.
CHolYearClose::~CHolYearClose() = default;

void CHolYearClose::OnInitialUpdate()
{
    for (int id : {IDC_START, IDC_END})
        GetDlgItem<CMaskedEdit>(id)->SetMask(LoadResString(IDS_DATE_MASK));
    CBaseView::OnInitialUpdate();
    if (CKybApp* app = CKybApp::instance()) {
        const QString caption = app->GetPendingCaption();
        if (CMDIChildWnd* frame = GetParentFrame())
            frame->SetWindowText(caption);
        if (CDocument* doc = GetDocument())
            doc->SetTitle(caption);
    }
    ResizeParentToFit(false);
    m_pProfileCombo = GetDlgItem<CLookupCombo>(IDC_PROFILE);
    m_pYearCombo = GetDlgItem<CLookupCombo>(IDC_YEAR);
    m_pProgress = GetDlgItem<QProgressBar>(IDC_PROGRESS);
    CTabSet profiles;
    m_pProfileCombo->FillFromRecordset(profiles, &profiles.m_keyfield, 0, QStringLiteral("[vHolYearProfiles]"), false,
                                       true);
    BindNoColumn(m_pProfileCombo);
    // Each goes in at the top, so the last of the list ends up first: IDS_ANY_DATE, IDS_BIRTHDAY,
    // IDS_START_DATE, then the profiles of the view. Index 0 below is therefore IDS_ANY_DATE.
    for (int id : {IDS_START_DATE, IDS_BIRTHDAY, IDS_ANY_DATE})
        m_pProfileCombo->insertItem(0, LoadResString(id));
    m_pProfileCombo->setCurrentIndex(0);
    // QComboBox::activated comes only from the user's own choice, not from setCurrentIndex, so
    // code that changes a selection calls the handler itself, as the end of this method does.
    connect(m_pProfileCombo, &QComboBox::activated, this, [this] { OnSelchangeProfile(); });
    connect(m_pYearCombo, &QComboBox::activated, this, [this] { OnSelchangeYear(); });
    // Keep this range the same as the one DoDataExchange accepts for the maximum.
    if (auto* spin = GetDlgItem<QSpinBox>(IDC_SPIN))
        spin->setRange(0, 366);
    m_nCarry = 0;
    OnSelchangeProfile();
}

void CHolYearClose::DoDataExchange(CDataExchange* pDX)
{
    DDX_Radio(pDX, IDC_ALL_DAYS, m_nCarry);
    DDX_Text(pDX, IDC_MAXIMUM, m_dMaximum);
    DDV_MinMaxDouble(pDX, m_dMaximum, 0, 366);
    if (pDX->m_bSaveAndValidate) {
        // The pointer is null until OnInitialUpdate has looked the combo up.
        m_strProfile = m_pProfileCombo ? m_pProfileCombo->currentText() : QString();
        if (IsPersonalHolidayProfile(m_strProfile)) {
            // A personal profile's years are chosen by the period alone, so no year name may reach
            // the criteria.
            m_strYear.clear();
        } else if (m_strYear.isEmpty()) {
            pDX->PrepareCtrl(IDC_YEAR);
            AfxMessageBox(QStringLiteral("A Holiday Year for this Profile must be defined using the Table Maintenance."),
                          MB_OK | MB_ICONEXCLAMATION);
            pDX->Fail();
        }
    }
    DDX_MaskDate(pDX, IDC_START, m_strStart, kInvalidDate, true, true);
    DDX_MaskDate(pDX, IDC_END, m_strEnd, kInvalidDate, true, true);
    if (pDX->m_bSaveAndValidate)
        DDV_DateRange(pDX, IDC_START, IDC_END, QStringLiteral("Invalid date range."));
}

void CHolYearClose::ShowValues()
{
    UpdateData(false);
    OnCarryChoice();
}

// Switches the form between two ways of choosing years. For a personal profile the user types a
// period, and the run takes the years whose end date lies in it, both ends included. For any other
// profile the year combo decides and the dates are read-only, filled in by OnSelchangeYear.
void CHolYearClose::OnSelchangeProfile()
{
    m_strProfile = m_pProfileCombo->currentText();
    const bool personal = IsPersonalHolidayProfile(m_strProfile);
    for (int id : {IDC_START, IDC_END})
        if (auto* edit = GetDlgItem<QLineEdit>(id))
            edit->setReadOnly(!personal);
    EnableDlgItem(IDC_START_CALENDAR, personal);
    EnableDlgItem(IDC_END_CALENDAR, personal);
    m_pYearCombo->setEnabled(!personal);
    if (!personal) {
        FillCompanyYearCombo(m_pYearCombo, m_strProfile);
        OnSelchangeYear();
        return;
    }
    m_pYearCombo->setCurrentIndex(-1);
    m_strYear.clear();
    const QDate today = QDate::currentDate();
    m_strStart = QDateToStoredDate(CRepHolidayCard::PersonalPeriodStart(today));
    m_strEnd = QDateToStoredDate(today);
    m_nCarry = GetDlgItem<QRadioButton>(IDC_MAXIMUM_OF)->isChecked() ? 1 : 0;
    ShowValues();
}

void CHolYearClose::OnSelchangeYear()
{
    m_strYear = m_pYearCombo->currentText();
    // Cleared first, so that no year, or one without a row, leaves both dates empty instead of
    // showing the previous year's.
    m_strStart.clear();
    m_strEnd.clear();
    CHolProfileYearSet year;
    year.m_params = {m_strProfile, m_strYear};
    if (!m_strYear.isEmpty() &&
        OpenSet(QStringLiteral("[v-holyear] where [v-holyear].Profile = ? and [v-holyear].YearNo = ?"), &year,
                CRecordset::forwardOnly, CRecordset::readOnly) &&
        !year.IsEOF()) {
        // The run depends on these dates as well as the year's name: the next year is the
        // profile's first to start after m_strEnd, and an employee with an open year starting
        // before m_strStart is left out.
        m_strStart = year.m_StartDate;
        m_strEnd = year.m_EndDate;
    }
    // ShowValues writes m_nCarry to the radio buttons, so the user's present choice is read back
    // first or it would be undone.
    m_nCarry = GetDlgItem<QRadioButton>(IDC_MAXIMUM_OF)->isChecked() ? 1 : 0;
    ShowValues();
}

void CHolYearClose::OnCarryChoice()
{
    const bool maximum = GetDlgItem<QRadioButton>(IDC_MAXIMUM_OF)->isChecked();
    if (auto* edit = GetDlgItem<QLineEdit>(IDC_MAXIMUM))
        edit->setReadOnly(!maximum);
    EnableDlgItem(IDC_SPIN, maximum);
}

void CHolYearClose::OnReportOnly()
{
    StartRun(false);
}

// The form is checked before the question, so the user confirms only values that can be run. No is
// the default button, and StartRun reads the form once more.
void CHolYearClose::OnCloseYear()
{
    if (IsRunning() || !UpdateData(true))
        return;
    if (AfxMessageBox(QStringLiteral("Are you sure you wish to continue and make permanent changes?"),
                      MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDNO)
        return;
    StartRun(true);
}

void CHolYearClose::StartRun(bool close)
{
    if (IsRunning())
        return;
    if (!PreviewAllowed() || !UpdateData(true))
        return;
    // From here until RunEnded, m_bClosed tells of the new run while m_lastRun is still the old
    // one; a preview left open could give the old figures the wrong title.
    ClosePrintPreview();
    HolYearCloseCriteria criteria;
    criteria.profile = m_strProfile;
    criteria.year = m_strYear;
    criteria.start = m_strStart;
    criteria.end = m_strEnd;
    // With 25 days' entitlement, 18 taken and a maximum of 5, 7 are left: 5 are carried and 2
    // lost. Without the limit all 7 are carried.
    criteria.limitCarry = m_nCarry == 1;
    criteria.maximum = m_dMaximum;
    m_running = std::make_unique<CHolYearCloseRun>(criteria);
    m_bClosed = close;
    for (int id : {int(IDC_REPORT_ONLY), int(IDC_CLOSE_YEAR), int(IDC_CLOSE)})
        EnableDlgItem(id, false);
    if (m_pProgress) {
        // An empty range makes Qt show a busy bar until the first progress gives a total.
        m_pProgress->setRange(0, 0);
        m_pProgress->show();
    }
    if (auto* cancel = GetDlgItem<QWidget>(IDC_CANCEL_RUN)) {
        cancel->setEnabled(true);
        cancel->show();
    }
    // The worker uses this plain pointer while m_running owns the run, so m_running must stay
    // untouched until RunEnded has joined the thread.
    CHolYearCloseRun* run = m_running.get();
    m_worker.Start(
        this,
        [run, close, cancelled = m_worker.CancelCheck()](CDatabase& db, const CGlobalChangeWorker::ProgressFn& progress,
                                                         QString& error) {
            const bool ok = close ? run->Close(db, progress, cancelled) : run->Compute(db, progress, cancelled);
            error = run->Error();
            return ok;
        },
        [this](int done, int total) { ShowProgress(done, total); },
        [this](bool ok, const QString& error) { RunEnded(ok, error); });
}

void CHolYearClose::OnCancelRun()
{
    if (!IsRunning())
        return;
    // This only asks: the run looks between rows and between batches, and RunEnded then tidies the
    // form.
    m_worker.Cancel();
    EnableDlgItem(IDC_CANCEL_RUN, false);
}

// The total counts years for a report but employees for a close, which tells its progress after
// each batch.
void CHolYearClose::ShowProgress(int done, int total)
{
    if (!m_pProgress)
        return;
    m_pProgress->setRange(0, total);
    m_pProgress->setValue(done);
}

void CHolYearClose::RunEnded(bool ok, const QString& error)
{
    // The thread must have ended before the run changes owner and its results are read.
    m_worker.Join();
    m_lastRun = std::move(m_running);
    if (m_pProgress)
        m_pProgress->hide();
    if (auto* cancel = GetDlgItem<QWidget>(IDC_CANCEL_RUN))
        cancel->hide();
    for (int id : {int(IDC_REPORT_ONLY), int(IDC_CLOSE_YEAR), int(IDC_CLOSE)})
        EnableDlgItem(id, true);
    // A close that stopped part way has closed the years of its first batches: its audit
    // shows them, the only record of what it stored.
    const bool stopped = !ok && m_bClosed && m_lastRun && m_lastRun->Stopped();
    // Tested before the cancel below, because a close cancelled after its first batch is both
    // stopped and cancelled, and "nothing has been changed" would then be untrue.
    if (stopped) {
        AfxMessageBox(QStringLiteral("The holiday year close stopped before it reached every employee. The audit "
                                     "lists the years it closed. Close the same year again to close the rest: the "
                                     "years closed already are left as they are.\n\n") +
                          error,
                      MB_OK | MB_ICONEXCLAMATION);
        DoFilePrintPreview(this);
    } else if (!ok && m_lastRun && m_lastRun->WasCancelled()) {
        // The user asked for the stop: a report only ends quietly, a close says what it left.
        if (m_bClosed)
            AfxMessageBox(QStringLiteral("The holiday year close was cancelled; nothing has been changed."),
                          MB_OK | MB_ICONINFORMATION);
        // With no last run, OnPrint writes no report.
        m_lastRun.reset();
    } else if (!ok) {
        AfxMessageBox(m_bClosed ? QStringLiteral("The holiday year was not closed; nothing has been changed.\n\n") +
                                      error
                                : error,
                      MB_OK | MB_ICONEXCLAMATION);
        m_lastRun.reset();
    } else {
        // A Cancel that came once the close was stored could not take it back.
        if (m_bClosed && CancelRequested())
            AfxMessageBox(QStringLiteral("The holiday year was closed. The Cancel came after the close was stored, "
                                         "too late to take it back."),
                          MB_OK | MB_ICONINFORMATION);
        // The preview shows what the run found and, for a close, what it wrote; printing
        // from it writes the same report again and changes nothing.
        DoFilePrintPreview(this);
    }
    emit runFinished();
}

void CHolYearClose::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_lastRun && BeginReport(pDC, pInfo)) {
        // m_bClosed picks the title, the audit's or the one saying no changes were made; the rows
        // are those the run kept.
        m_lastRun->WriteReport(GetReportFile(), *this, GetOrganisationName(), m_bClosed);
        EndReport(pInfo);
    }
    CBaseView::OnPrint(pDC, pInfo);
}
