/*
 * Records that an employee has left, or takes a leaver back, and settles the rows this leaves
 * open. Once an exchange has put the controls into the members, AskBeforeSave puts the questions
 * to the user and keeps the answers in members. RefusalUnderHold then checks against the stored
 * rows again, and PageToRecord acts on the answers before it copies the members to the employee's
 * record. The later steps read the rows afresh, as other users may change them after the
 * questions.
 */
#include "EmpPage15.h"

#include "BaseMaintDlg.h"
#include "DBException.h"
#include "Database.h"
#include "DataExchange.h"
#include "DateFunctions.h"
#include "DiaryActionHook.h"
#include "EmpAbsenceHooks.h"
#include "EmpDoc.h"
#include "EmployeeHold.h"
#include "Exchange.h"
#include "JobSet.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "PostSet.h"
#include "ProfileSet.h"
#include "RecordPageSupport.h"
#include "Resources.h"
#include "SalarySet.h"
#include "SavePause.h"
#include "StandardExchange.h"
#include "TabSet.h"
#include "ValueLimits.h"
#include "WaitCursor.h"


using namespace RecordPage;

namespace {

// The employee's first open row of a history table, opened for writing on the shared
// connection (the save's transaction); false when there is none or it cannot be read.
template <class Set> bool OpenFirstOpenRow(Set& set, const QString& table, long empid)
{
    // A missing end date is stored either as NULL or as the zero date 1899-12-30, and both count
    // as open.
    return OpenSet(QStringLiteral("%1 WHERE %1.[empid] = %2 AND (%1.[dateto] = #1899-12-30# OR %1.[dateto] IS NULL)")
                       .arg(table)
                       .arg(empid),
                   &set) &&
           !set.IsEOF();
}

// Ends a row on the leaving day, or on its own first day when it starts later.
template <class Set> void CloseRow(Set& set, const QString& leavingDate)
{
    set.Edit();
    // The first ten characters are year, month and day, so comparing them as text gives date
    // order. With leaving on the 1st, a row begun on the 10th of that month ends on the 10th, one
    // begun earlier ends on the 1st.
    set.m_dateto = set.m_datefrom.left(10) > leavingDate.left(10) ? set.m_datefrom : leavingDate;
    set.Update();
}

} // namespace

CEmpPage15::CEmpPage15(QWidget* parent) : CEmpDetailPage(IDD, EmpPage::Leaver, parent)
{
    AddCalendar(IDC_DATE_CAL, IDC_DATE_LEFT);
    OnCommand(IDC_LEFT, &CEmpPage15::OnLeftClicked);
}

bool CEmpPage15::OnInitDialog()
{
    CWaitCursor wait;
    SetDateMask(this, IDC_DATE_LEFT);
    CDynBasePage::OnInitDialog();
    CTabSet reasons;
    GetDlgItem<CLookupCombo>(IDC_REASON)
        ->FillFromRecordset(reasons, &reasons.m_keyfield, 0, QStringLiteral("[v-leavereas]"), true, true);
        BindCodeColumn(GetDlgItem<CLookupCombo>(IDC_REASON), QStringLiteral("Employee"), QStringLiteral("leavereas"));
    OnEdited(this, {IDC_DATE_LEFT, IDC_NOTES, IDC_REASON, IDC_REEMPLOY}, [this] { MarkChanged(); });
    // Loaded after the reasons are in the list, so that the stored code finds its entry.
    UpdateData(false);
    // Comes after the load, whose Exchange opens or closes the leaver fields; a read-only page is
    // then left alone by EnableForLeaver.
    ApplyReadOnlyRight();
    m_bInitialised = true;
    return true;
}

void CEmpPage15::EnableForLeaver(bool leaver)
{
    if (IsReadOnly())
        return;
    SetEditable(this, IDC_DATE_LEFT, leaver);
    SetEditable(this, IDC_NOTES, leaver);
    for (int id : {int(IDC_REEMPLOY), int(IDC_REASON), int(IDC_DATE_CAL)})
        EnableDlgItem(id, leaver);
}

void CEmpPage15::OnLeftClicked()
{
    MarkChanged();
    // m_bLeft still has the value of the last exchange, so the box itself is asked.
    const bool ticked = IsDlgButtonChecked(IDC_LEFT);
    EnableForLeaver(ticked);
    const CEmpDoc* doc = EmpDocOf(this);
    if (ticked && doc && CEmpDoc::HasReportees(doc->m_nEmpID, false))
        AfxMessageBox(LoadResString(IDS_HAS_REPORTEES), MB_OK);
}

void CEmpPage15::Exchange(CDataExchange* pDX)
{
    const bool saving = pDX->m_bSaveAndValidate;
    DDX_Text(pDX, IDC_NOTES, m_strNotes);
    DDX_ComboCode(pDX, IDC_REASON, m_strReason);
    // The box is exchanged before the date because m_bLeft is passed to the date's exchange.
    DDX_CheckBox(pDX, IDC_LEFT, m_bLeft);
    DDX_MaskDate(pDX, IDC_DATE_LEFT, m_strDateLeft, QStringLiteral("Invalid date."), m_bLeft, true);
    if (saving && !ValueLimits::EmploymentDateWithin(m_strDateLeft))
        Refuse(pDX, IDC_DATE_LEFT, ValueLimits::EmploymentDateRefusal(QStringLiteral("Date Left")), MB_ICONEXCLAMATION);
    DDX_CheckBox(pDX, IDC_REEMPLOY, m_bReemploy);
    const CEmpDoc* doc = EmpDocOf(this);
    EnableForLeaver(doc ? doc->IsLeaver() : m_bLeft);
    // Compared as dates, not as text; leaving on the first day is allowed.
    if (saving && m_bLeft && doc && StoredDateToQDate(m_strDateLeft.left(10)).isValid() &&
        StoredDateToQDate(m_strDateLeft.left(10)) < StoredDateToQDate(doc->GetDateEmployed().left(10)))
        Refuse(pDX, IDC_DATE_LEFT, QStringLiteral("Date must be after employee join date."), MB_ICONEXCLAMATION);
    ExchangeDesignedFields(pDX, true);
}

bool CEmpPage15::AskBeforeSave()
{
    // Answers from an earlier attempt to save are dropped, so that PageToRecord acts on none that
    // was not given this time.
    m_bCloseOpenRows = false;
    m_absenceTidy = AbsenceTidy::None;
    m_strAbsenceStartAsked.clear();
    m_holidaysAsked.clear();
    const CEmpDoc* doc = EmpDocOf(this);
    // A new employee has no rows of his own yet.
    if (!doc || doc->IsNew() || !m_bLeft)
        return true;
    const long empid = doc->m_empSet.m_empid;
    AskToCloseOpenJobAndPay(empid);
    AskToTidyOpenEndedAbsence(empid);
    // The one question that can stop the save; a no to the others just leaves those rows as they
    // are.
    if (!AskToDeleteHolidaysAfterLeaving(empid))
        return false;
    WarnOfOpenActions(empid);
    return true;
}

bool CEmpPage15::AskToDeleteHolidaysAfterLeaving(long empid)
{
    const EmpAbsenceHooks& hooks = GetEmpAbsenceHooks();
    if (!hooks.holidaysAfter)
        return true;
    try {
        m_holidaysAsked = hooks.holidaysAfter(empid, m_strDateLeft);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // A record of a leaver may not lie after his leaving date, and the holiday-year close
    // would count these days as taken: they go, or the leaving date is not stored.
    return m_holidaysAsked.isEmpty() ||
           AfxMessageBox(QStringLiteral("The employee has holidays starting after they left:\n%1\nDo you wish to delete "
                                        "them? If not, the employee is not saved.")
                             .arg(m_holidaysAsked.join(QLatin1Char('\n'))),
                         MB_YESNO | MB_ICONQUESTION) == IDYES;
}

QString CEmpPage15::RefusalUnderHold(CDatabase& db, long empid)
{
    const CEmpDoc* doc = EmpDocOf(this);
    if (!doc || doc->IsNew())
        return {};
    if (m_bLeft) {
        // Only the holidays the user agreed to delete: one another user booked after the
        // leaving date since he was asked is his to see first.
        const EmpAbsenceHooks& hooks = GetEmpAbsenceHooks();
        // If A and B were agreed to and A, B and C are found now, C refuses the save; if B has
        // gone meanwhile, A alone passes.
        if (hooks.holidaysAfter)
            for (const QString& holiday : hooks.holidaysAfter(empid, m_strDateLeft))
                if (!m_holidaysAsked.contains(holiday))
                    return QStringLiteral("Another user has booked a holiday for this employee after the leaving date "
                                          "since the save was checked (%1). Nothing has been stored: please save "
                                          "again.")
                        .arg(holiday);
        return {};
    }
    // Taken back as stored now, he holds the posts of his current jobs again: each is held
    // before its holders are counted, as a new employee's first job does.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QStringList posts;
    {
        // The block ends the statement before HoldPost uses the same connection.
        OdbcStatement st(db);
        // The test of e.[left] looks at the stored record, so an employee who was no leaver yields
        // no posts. A job counts when it has begun by today and has no end or ends today or later:
        // one ending today counts, one starting tomorrow does not.
        st.prepare(db.rewrite(
            QStringLiteral("SELECT DISTINCT j.[position] FROM [e-jobs] j, [Employee] e WHERE e.[empid] = ? AND "
                           "e.[left] = TRUE AND j.[empid] = e.[empid] AND j.[datefrom] <= #%1# AND (j.[dateto] IS "
                           "NULL OR j.[dateto] = #1899-12-30 00:00:00# OR j.[dateto] >= #%1#) ORDER BY j.[position]")
                .arg(today)));
        st.bindParameters({qlonglong(empid)});
        st.execute();
        while (st.fetch())
            posts << st.getText(1);
    }
    for (const QString& post : std::as_const(posts))
        if (!post.trimmed().isEmpty() && HoldPost(db, post) && IsPostFull(post, int(empid)))
            return QStringLiteral("No more employees are permitted for this post.");
    return {};
}

void CEmpPage15::PageToRecord()
{
    CEmpDoc* doc = EmpDocOf(this);
    if (!doc)
        return;
    CEmpSet& e = doc->m_empSet;
    // With nothing agreed there are no other rows to write, and neither the hold nor the fresh
    // reading is needed.
    if (m_bLeft && (m_bCloseOpenRows || m_absenceTidy != AbsenceTidy::None || !m_holidaysAsked.isEmpty())) {
        // Held before his rows are read again: another user may have ended or followed them
        // since the questions, or deleted him.
        if (!HoldEmployee(*CKybApp::instance()->GetDatabase(false), e.m_empid))
            throw CDBException(EmployeeDeletedMessage());
        // These writes come before the record's fields are set, so an exception from them leaves
        // those fields unchanged.
        CloseOpenJobAndPay(e.m_empid);
        TidyOpenEndedAbsence(e.m_empid);
        // Deletes by date and not by the list agreed to; RefusalUnderHold has to have compared the
        // two beforehand.
        if (!m_holidaysAsked.isEmpty())
            GetEmpAbsenceHooks().deleteHolidaysAfter(e.m_empid, m_strDateLeft);
    }
    // For someone who has not left, the date, reason and notes are emptied and m_reemploy is
    // false, whatever the controls still show.
    e.m_left = m_bLeft;
    e.m_dateleft = m_bLeft ? m_strDateLeft : QString();
    e.m_leavereas = m_bLeft ? m_strReason : QString();
    e.m_reemploy = m_bLeft && m_bReemploy;
    e.m_leavenotes = m_bLeft ? m_strNotes : QString();
}

void CEmpPage15::AskToCloseOpenJobAndPay(long empid)
{
    CSalarySet pay;
    CJobSet job;
    const bool openPay = OpenFirstOpenRow(pay, QStringLiteral("[e-payhist]"), empid);
    const bool openJob = OpenFirstOpenRow(job, QStringLiteral("[e-jobs]"), empid);
    // One answer covers both rows. They are just looked for here; CloseOpenJobAndPay opens them
    // again to write.
    m_bCloseOpenRows =
        (openPay || openJob) && AfxMessageBox(LoadResString(IDS_CLOSE_OPEN_ROWS), MB_YESNO) == IDYES;
}

void CEmpPage15::CloseOpenJobAndPay(long empid)
{
    // PageToRecord also comes here when just the absence or the holidays are to be dealt with.
    if (!m_bCloseOpenRows)
        return;
    CSalarySet pay;
    CJobSet job;
    PauseBeforeWrite();
    // With no open pay row left this step is passed over, and the job is still tried.
    if (OpenFirstOpenRow(pay, QStringLiteral("[e-payhist]"), empid))
        CloseRow(pay, m_strDateLeft);
    if (OpenFirstOpenRow(job, QStringLiteral("[e-jobs]"), empid))
        CloseRow(job, m_strDateLeft);
}

void CEmpPage15::AskToTidyOpenEndedAbsence(long empid)
{
    const EmpAbsenceHooks& hooks = GetEmpAbsenceHooks();
    QString start;
    if (!hooks.openEndedAbsenceStart || !hooks.openEndedAbsenceStart(empid, start))
        return;
    m_strAbsenceStartAsked = start;
    // An absence starting after the leaving day would end before it began, so deletion is offered
    // instead. Leaving on the 1st, a start on the 2nd asks to delete, one on the 1st asks to set
    // the end. A no leaves AbsenceTidy::None.
    if (start.left(10) > m_strDateLeft.left(10)) {
        if (AfxMessageBox(QStringLiteral("The employee has an open ended absence starting after they left. Do you "
                                         "wish to delete it?"),
                          MB_YESNO) == IDYES)
            m_absenceTidy = AbsenceTidy::Delete;
    } else if (AfxMessageBox(QStringLiteral("Do you wish to set the end date of the employee's open ended absence to "
                                            "their leaving date?"),
                             MB_YESNO) == IDYES) {
        m_absenceTidy = AbsenceTidy::Close;
    }
}

void CEmpPage15::TidyOpenEndedAbsence(long empid)
{
    const EmpAbsenceHooks& hooks = GetEmpAbsenceHooks();
    QString start;
    // Only the absence the user was asked about: one another user has ended or replaced
    // since is left as it now is.
    if (m_absenceTidy == AbsenceTidy::None || !hooks.openEndedAbsenceStart ||
        !hooks.openEndedAbsenceStart(empid, start) || start != m_strAbsenceStartAsked)
        return;
    if (m_absenceTidy == AbsenceTidy::Delete)
        hooks.deleteOpenEndedAbsence(empid);
    else
        hooks.closeOpenEndedAbsence(empid, m_strDateLeft);
}

void CEmpPage15::WarnOfOpenActions(long empid)
{
    if (!IsDiaryInstalled())
        return;
    // A warning alone: the actions are not closed here, and the save is not held up.
    if (GetDiaryHooks().hasActions(QStringLiteral("[Action_Diary_Personnel] WHERE [Action_Diary_Personnel].[Status] = "
                                                  "FALSE AND [Action_Diary_Personnel].[EmpID] = %1")
                                       .arg(empid)))
        AfxMessageBox(QStringLiteral("This employee has open actions against them in the Veltro Personnel Action "
                                     "Diary."),
                      MB_OK | MB_ICONEXCLAMATION);
}

void CEmpPage15::RecordToPage(CDocument* document)
{
    const CEmpSet& e = static_cast<CEmpDoc*>(document)->m_empSet;
    // Fills the members alone; the controls take them at the next UpdateData(false).
    m_bLeft = e.m_left;
    m_bReemploy = e.m_reemploy;
    m_strReason = e.m_leavereas;
    m_strNotes = e.m_leavenotes;
    m_strDateLeft = e.m_dateleft;
}

QVariant CEmpPage15::EmpValueOf(EmpValue value) const
{
    if (value == EmpValue::Leaver)
        return m_bLeft;
    if (value == EmpValue::DateLeft)
        return m_strDateLeft;
    // Other values are not held here, and an invalid QVariant says so.
    return {};
}
