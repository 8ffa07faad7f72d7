/*
 * Shows and saves an employee's employment terms: start date, fixed term, department, location,
 * security level and manager, beside today's job and pay for display. RecordToPage and Exchange
 * bring the record to the controls; on saving, Exchange reads them back and SaveChecks compares
 * the fields with each other and with the database. AskBeforeSave and RefusalUnderHold then look
 * again at a newly given manager, and PageToRecord fills the record and ends the newest job and
 * pay rows if the fixed term's end has changed. The "typed" flags separate the user's edits from
 * the page's own writing, and m_nManagerFoundActive carries what was learnt about the manager from
 * one check to the next.
 */
#include "EmpPage4.h"

#include "BaseMaintDlg.h"
#include "DBException.h"
#include "DataExchange.h"
#include "DateFunctions.h"
#include "DeptSet.h"
#include "EmpDoc.h"
#include "EmpNameSet.h"
#include "EmpSelectSheet.h"
#include "EmployeeHold.h"
#include "Exchange.h"
#include "HiddenPay.h"
#include "JobSet.h"
#include "KybApp.h"
#include "RecordHold.h"
#include "LocSet.h"
#include "LookupCombo.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "ProfileSet.h"
#include "RecordPageSupport.h"
#include "Resources.h"
#include "SalarySet.h"
#include "SavePause.h"
#include "SpinButtonCtrl.h"
#include "StandardExchange.h"
#include "TabSet.h"
#include "UserAccess.h"
#include "ValueLimits.h"
#include "VRVacancy.h"
#include "WaitCursor.h"

#include <QDateTime>
#include <QLineEdit>

using namespace RecordPage;

namespace {

// In seconds, 2,592,000, to be compared with the result of secsTo.
constexpr qint64 kThirtyDays = 30LL * 24 * 60 * 60;
const QString kJobStartsAfterEnd = QStringLiteral("Fixed term end date must be after the start of current job record.");
const QString kPayStartsAfterEnd = QStringLiteral("Fixed term end date must be after the start of current pay record.");

// The employee's jobs or pay rows, newest first, for writing inside the window's save: a
// set that cannot be opened throws, so that the save stops and rolls back.
template <class Set> void OpenNewestFirst(Set& set, const QString& table, long empid)
{
    set.m_pDatabase = CKybApp::instance()->GetDatabase(false);
    set.Open(CRecordset::dynaset,
             QStringLiteral("%1 WHERE %1.empid = %2 ORDER BY %1.datefrom DESC").arg(table).arg(empid));
}

// The newest row's start, for the checks; false when the rows cannot be read (shown).
template <class Set> bool NewestStart(const QString& table, long empid, QString& start)
{
    Set set;
    // Cleared first, so an employee without rows gives true and an empty start, which the caller
    // takes as nothing to compare.
    start.clear();
    if (!OpenSet(QStringLiteral("%1 WHERE %1.empid = %2 ORDER BY %1.datefrom DESC").arg(table).arg(empid), &set,
                 CRecordset::forwardOnly, CRecordset::readOnly))
        return false;
    if (!set.IsEOF())
        start = set.m_datefrom;
    return true;
}

// Ends the newest row on endDate (empty: no end). The employee is held before his newest row
// is read, so that the row is still his newest when it is written; the page's check of the
// end against its start is made again on it (tooEarly refuses the save).
template <class Set>
void EndNewestRow(const QString& table, long empid, const QString& endDate, const QString& tooEarly)
{
    Set set;
    if (!HoldEmployee(*CKybApp::instance()->GetDatabase(false), empid))
        throw CDBException(EmployeeDeletedMessage());
    OpenNewestFirst(set, table, empid);
    // An employee without such a row has nothing to end, which is not an error.
    if (set.IsEOF())
        return;
    // Compares the day parts as text, which relies on stored dates beginning with a ten-character,
    // year-first day. A row starting on the end date itself passes.
    if (!endDate.isEmpty() && set.m_datefrom.left(10) > endDate.left(10))
        throw CDBException(tooEarly);
    PauseBeforeWrite();
    // Edit comes before the assignment, since Update writes what has changed since Edit.
    set.Edit();
    set.m_dateto = endDate;
    set.Update();
}

} // namespace

CEmpPage4::CEmpPage4(QWidget* parent) : CEmpDetailPage(IDD, EmpPage::Work, parent)
{
    // A day picked from the calendar counts as typed, so SaveChecks questions it like one entered
    // by hand.
    AddCalendar(IDC_DATE_CAL, IDC_DATE_EMPLOYED, [this] {
        m_bDateTyped = true;
        RefreshService();
    });
    AddCalendar(IDC_END_CAL, IDC_END_DATE, [this] { m_bEndDateTyped = true; });
    OnCommand(IDC_FIXED_TERM, &CEmpPage4::OnFixedTermClicked);
    OnCommand(IDC_REPORTS_PICK, &CEmpPage4::OnPickManager);
}

// Gives "Surname, Firstname", or an empty text for 0, for an unknown number and when the employee
// cannot be read.
QString CEmpPage4::ManagerName(long empid)
{
    if (empid == 0)
        return {};
    CEmpNameSet employee;
    if (!OpenSet(QStringLiteral("[Employee] where [Employee].empid = %1").arg(empid), &employee,
                 CRecordset::forwardOnly, CRecordset::readOnly) ||
        employee.IsEOF())
        return {};
    return employee.m_Surname + QStringLiteral(", ") + employee.m_Firstname;
}

bool CEmpPage4::OnInitDialog()
{
    CWaitCursor wait;
    SetDateMask(this, IDC_DATE_EMPLOYED);
    SetDateMask(this, IDC_END_DATE);
    CDynBasePage::OnInitDialog();
    if (auto* spin = GetDlgItem<CSpinButtonCtrl>(IDC_SEC_SPIN))
        spin->setRange(0, 999);
    ApplyPageRestrictions();
    CTabSet types;
    GetDlgItem<CLookupCombo>(IDC_EMPLOY_TYPE)
        ->FillFromRecordset(types, &types.m_keyfield, 0, QStringLiteral("[v-employtype]"), true, true);
        BindCodeColumn(GetDlgItem<CLookupCombo>(IDC_EMPLOY_TYPE), QStringLiteral("Employee"), QStringLiteral("employtype"));
    GetDlgItem(IDC_REPORTS_TO)->setToolTip(QString());

    OnEdited(this, {IDC_DATE_EMPLOYED}, [this] {
        // Dates written while the page loads are not the user's, and must not bring up the
        // questions of SaveChecks.
        if (!IsLoading())
            m_bDateTyped = true;
        MarkChanged();
    });
    OnEdited(this, {IDC_END_DATE}, [this] {
        if (!IsLoading())
            m_bEndDateTyped = true;
        MarkChanged();
    });
    OnEdited(this, {IDC_HOLIDAYS, IDC_EXTENSION, IDC_EMAIL, IDC_SEC_LEVEL, IDC_EMPLOY_TYPE, IDC_DEPT, IDC_LOC},
             [this] { MarkChanged(); });
    OnEdited(this, {IDC_REPORTS_TO}, [this] { OnReportsToChanged(); });
    // Length of service is worked out when the field is finished, not at each key, as a half-typed
    // date gives no useful result.
    connect(GetDlgItem<QLineEdit>(IDC_DATE_EMPLOYED), &QLineEdit::editingFinished, this,
            [this] { RefreshService(); });

    UpdateData(false);
    ApplyReadOnlyRight();
    m_bInitialised = true;
    return true;
}

// Only hides controls and never shows one again, so calling it repeatedly does no harm.
void CEmpPage4::ApplyPageRestrictions()
{
    if (!IsCreated())
        return;
    const CEmpDoc* doc = EmpDocOf(this);
    const bool payHidden = PayHidden();
    std::vector<int> hidden;
    // One branch applies, the widest first: a new employee loses all the job and pay fields, a job
    // right of 1 the post and pay, and hidden pay alone just the pay.
    if (doc && doc->IsNew())
        hidden = {IDC_POST_LABEL, IDC_PAY_LABEL, IDC_POST,      IDC_PAY,        IDC_PERIOD,    IDC_SHIFT,
                  IDC_HOURS,      IDC_BAND,      IDC_SHIFT_LABEL, IDC_HOURS_LABEL, IDC_BAND_LABEL};
    else if (RecordPage::Right(&CProfileSet::m_Job) == 1)
        hidden = {IDC_POST_LABEL, IDC_PAY_LABEL, IDC_POST, IDC_PAY, IDC_PERIOD};
    else if (payHidden)
        hidden = {IDC_PAY_LABEL, IDC_PAY, IDC_PERIOD};
    // Added after the chain because the job right's list leaves the band visible. A new employee
    // may get the band twice, which only hides it again.
    if (payHidden)
        hidden.insert(hidden.end(), {IDC_BAND, IDC_BAND_LABEL});
    for (int id : hidden)
        ShowDlgItem(id, false);
}

// Runs each time the page is shown, so job and pay follow changes made elsewhere in the meantime.
bool CEmpPage4::OnSetActive()
{
    m_bWentBack = false;
    CEmpDoc* doc = EmpDocOf(this);
    const long empid = doc ? doc->m_nEmpID : 0;

    CJobSet job;
    m_strPost.clear();
    // Newest first among the jobs already begun, so the first row is today's job and one starting
    // next month is passed over.
    if (OpenSet(QStringLiteral("[e-jobs] where [e-jobs].empid = %1 and [e-jobs].datefrom <= %2 order by "
                               "[e-jobs].datefrom DESC")
                    .arg(empid)
                    .arg(StoredDateToSql(QDateToStoredDate(QDate::currentDate()))),
                &job, CRecordset::forwardOnly, CRecordset::readOnly) &&
        !job.IsEOF()) {
        m_strPost = job.m_position;
        m_strShift = job.m_Shift;
        m_dHours = job.m_HoursPerWeek;
        m_strBand = HiddenPay::Shown(job.m_SalaryBand);
    }
    job.Close();
    double pay = 0;
    GetCurrentPay(pay, m_strPeriod, nullptr, empid);
    // Shown only: the page's controls of pay and band are hidden too, but hold only the mask.
    m_strPay = HiddenPay::Shown(QString::asprintf("%0.2f", pay));

    // Must come before UpdateData: refilling empties the combos, and the exchange then selects the
    // codes held in the members again.
    FillCodeLists();

    GetDlgItem(IDC_REPORTS_TO)->setToolTip(ManagerName(m_nReportsTo));
    m_bReportsToTyped = false;
    UpdateData(false);
    RefreshService();
    // Cleared after the date has been written to its control, so only a later change raises the
    // question about a distant date.
    m_bDateTyped = false;
    return CDynBasePage::OnSetActive();
}

void CEmpPage4::FillCodeLists()
{
    // Lasts to the end of the function, so that clearing and refilling the lists is treated as
    // loading and not as the user's edit.
    const auto loading = LoadingScope();
    auto* depts = GetDlgItem<CLookupCombo>(IDC_DEPT);
    auto* locs = GetDlgItem<CLookupCombo>(IDC_LOC);
    depts->clear();
    locs->clear();
    CDeptSet deptSet;
    depts->FillFromRecordset(deptSet, &deptSet.m_DeptCode, 0, QStringLiteral("[v-dept] where [v-dept].inuse = TRUE"),
                             true, true);
    BindCodeColumn(GetDlgItem<CLookupCombo>(IDC_DEPT), QStringLiteral("Employee"), QStringLiteral("DeptCode"));
    CLocSet locSet;
    locs->FillFromRecordset(locSet, &locSet.m_LocCode, 0, QStringLiteral("[v-loc] where [v-loc].inuse = TRUE"), true,
                            true);
    BindCodeColumn(GetDlgItem<CLookupCombo>(IDC_LOC), QStringLiteral("Employee"), QStringLiteral("LocCode"));
    // A department or location out of use still shows for the employee who has it.
    const CEmpDoc* doc = EmpDocOf(this);
    // A new employee has no stored code that could be missing from the lists.
    if (!doc || doc->IsNew())
        return;
    // The lists hold codes in use only. If the record has "OLD" and the list does not, "OLD" is
    // added and selected; without the entry there would be nothing in the combo to stand for the
    // stored code. A blank code is not added.
    for (auto [combo, code] : {std::pair{depts, doc->m_empSet.m_DeptCode}, std::pair{locs, doc->m_empSet.m_LocCode}})
        if (!code.trimmed().isEmpty() && combo->findText(code, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
            combo->addItem(code);
            combo->setCurrentIndex(combo->findText(code, Qt::MatchExactly | Qt::MatchCaseSensitive));
        }
}

int CEmpPage4::OnWizardBack()
{
    // Set before the base class acts, because Exchange passes it to the check of the employment
    // date and SaveChecks skips the leaver question by it. OnSetActive resets it.
    m_bWentBack = true;
    return CDynBasePage::OnWizardBack();
}

void CEmpPage4::EnableEndDate(bool fixedTerm)
{
    // On a read-only page the controls are left as they are; enabling them here would undo that.
    if (IsReadOnly())
        return;
    SetEditable(this, IDC_END_DATE, fixedTerm);
    EnableDlgItem(IDC_END_CAL, fixedTerm);
}

void CEmpPage4::OnFixedTermClicked()
{
    MarkChanged();
    const bool ticked = IsDlgButtonChecked(IDC_FIXED_TERM);
    EnableEndDate(ticked);
    if (!ticked) {
        // The control is emptied under the loading scope so that its edit handler does not take
        // this for a typed end date.
        const auto loading = LoadingScope();
        m_strFixedTermEndDate.clear();
        if (auto* end = GetDlgItem<CMaskedEdit>(IDC_END_DATE))
            end->ClearData();
    }
}

void CEmpPage4::OnReportsToChanged()
{
    MarkChanged();
    if (IsLoading())
        return;
    m_bReportsToTyped = true;
    // The typed text goes no further than a number: anything else names nobody.
    bool ok = false;
    // "12x" or a number too large for a long fails to convert and gives no name; blanks around a
    // number are ignored.
    const long empid = GetDlgItemText(IDC_REPORTS_TO).trimmed().toLong(&ok);
    m_strManagerName = ok ? ManagerName(empid) : QString();
    GetDlgItem(IDC_REPORTS_TO)->setToolTip(m_strManagerName);
}

void CEmpPage4::OnPickManager()
{
    // A result of 0 leaves the present number in place.
    if (const long empid = LookUpEmployeeId(this))
        SetDlgItemText(IDC_REPORTS_TO, QString::number(empid));
}

// Counts to the leaving date for a leaver and otherwise up to now. A missing or unreadable date
// leaves the result at "0 years 0 months"; 1 year and 1 month reads "1 year 1 month".
QString CEmpPage4::LengthOfService() const
{
    const CEmpDoc* doc = EmpDocOf(this);
    int years = 0, months = 0;
    if (doc) {
        // Once the controls exist the date is taken from the screen, so the result follows an edit
        // that has not been exchanged yet.
        QString start = IsCreated() ? GetDlgItemText(IDC_DATE_EMPLOYED) : StoredDateToDisplay(m_strDateEmployed);
        if (!NormaliseDateString(start))
            start.clear();
        if (!doc->IsNew() && doc->m_empSet.m_left) {
            int days = 0;
            const QDate from = StoredDateToQDate(start);
            const QDate to = StoredDateToQDate(doc->m_empSet.m_dateleft);
            // The odd days are worked out too but not shown: 1 March 2020 to 15 May 2022 gives 2
            // years 2 months.
            if (from.isValid() && to.isValid())
                DateDifference(from, to, years, months, days);
        } else {
            GetYearsMonthsSince(start, years, months);
        }
    }
    return QStringLiteral("%1 year%2 %3 month%4")
        .arg(years)
        .arg(years == 1 ? QString() : QStringLiteral("s"))
        .arg(months)
        .arg(months == 1 ? QString() : QStringLiteral("s"));
}

void CEmpPage4::RefreshService()
{
    if (IsCreated())
        SetDlgItemText(IDC_SERVICE, LengthOfService());
}

void CEmpPage4::Exchange(CDataExchange* pDX)
{
    const bool saving = pDX->m_bSaveAndValidate;
    if (!saving)
        m_strDateLoaded = m_strDateEmployed;
    DDX_Text(pDX, IDC_EMAIL, m_strCoEmail);
    DDV_MaxChars(pDX, m_strCoEmail, 30);
    DDX_Text(pDX, IDC_HOLIDAYS, m_dHolidays);
    DDV_MinMaxDouble(pDX, m_dHolidays, 0, 366);
    DDX_Text(pDX, IDC_EXTENSION, m_strIntExt);
    DDV_MaxChars(pDX, m_strIntExt, 15);
    DDX_Text(pDX, IDC_PERIOD, m_strPeriod);
    DDX_Text(pDX, IDC_POST, m_strPost);
    DDX_Text(pDX, IDC_PAY, m_strPay);
    DDX_Text(pDX, IDC_SEC_LEVEL, m_nSecLevel);
    DDV_MinMaxInt(pDX, m_nSecLevel, 0, 999);
    DDX_Text(pDX, IDC_REPORTS_TO, m_nReportsTo);
    DDV_MinMaxLong(pDX, m_nReportsTo, 0, 999999999);
    DDX_Text(pDX, IDC_BAND, m_strBand);
    DDX_Text(pDX, IDC_SHIFT, m_strShift);
    DDX_Text(pDX, IDC_HOURS, m_dHours);
    // A stored end date ticks the box on loading, before the checkbox is written and the branch
    // below decides whether to show the date.
    if (!saving && !m_strFixedTermEndDate.isEmpty())
        m_bFixedTerm = true;
    DDX_CheckBox(pDX, IDC_FIXED_TERM, m_bFixedTerm);
    // On saving, the tick has just been read from the control, so this must follow DDX_CheckBox.
    // Without a tick the end date is neither read nor checked, and PageToRecord stores an empty
    // one.
    if (m_bFixedTerm) {
        DDX_MaskDate(pDX, IDC_END_DATE, m_strFixedTermEndDate, QStringLiteral("Invalid date."), true, true);
    } else if (!saving) {
        if (auto* end = GetDlgItem<CMaskedEdit>(IDC_END_DATE))
            end->ClearData();
    }
    EnableEndDate(m_bFixedTerm);
    DDX_MaskDate(pDX, IDC_DATE_EMPLOYED, m_strDateEmployed, QStringLiteral("Invalid date."), !m_bWentBack, true);
    if (saving && !ValueLimits::EmploymentDateWithin(m_strDateEmployed))
        Refuse(pDX, IDC_DATE_EMPLOYED, ValueLimits::EmploymentDateRefusal(QStringLiteral("Date Commenced")),
               MB_ICONEXCLAMATION);
    DDX_ComboCode(pDX, IDC_EMPLOY_TYPE, m_strEmployType);
    DDV_Decimal(pDX, IDC_HOLIDAYS, QStringLiteral("Invalid number of holidays."));
    DDX_ComboCode(pDX, IDC_DEPT, m_strDeptCode);
    DDX_ComboCode(pDX, IDC_LOC, m_strLocCode);
    // Comes after the standard fields have been read, since it compares them with one another.
    if (saving)
        SaveChecks(pDX);
    ExchangeDesignedFields(pDX, true);
}

void CEmpPage4::SaveChecks(CDataExchange* pDX)
{
    const CEmpDoc* doc = EmpDocOf(this);
    const long empid = doc ? doc->m_nEmpID : 0;
    const QString endDay = m_strFixedTermEndDate.left(10);

    // The job and pay rows are read only if the end date was touched. This early check spares the
    // user a failed save; EndNewestRow repeats it while the employee is held.
    if (m_bEndDateTyped) {
        QString jobStart, payStart;
        if (!NewestStart<CJobSet>(QStringLiteral("[e-jobs]"), empid, jobStart) ||
            !NewestStart<CSalarySet>(QStringLiteral("[e-payhist]"), empid, payStart))
            Refuse(pDX, IDC_END_DATE, QString(), 0);
        if (m_bFixedTerm) {
            // A job begun on 1 May refuses an end on 30 April but accepts 1 May. An empty start
            // means there is no job to compare.
            if (!jobStart.isEmpty() && jobStart.left(10) > endDay)
                Refuse(pDX, IDC_END_DATE, kJobStartsAfterEnd, 0);
            if (!payStart.isEmpty() && payStart.left(10) > endDay)
                Refuse(pDX, IDC_END_DATE, kPayStartsAfterEnd, 0);
        }
    }

    const QDate start = StoredDateToQDate(m_strDateEmployed);
    if (m_bDateTyped && start.isValid()) {
        // Positive for a future date, and measured from the present time to midnight of the start
        // day. At noon, a start 30 days ago is 30.5 days off and is questioned, while one 30 days
        // ahead is 29.5 days off and is not.
        const qint64 apart = QDateTime::currentDateTime().secsTo(QDateTime(start, QTime(0, 0)));
        if ((apart > kThirtyDays || apart < -kThirtyDays) &&
            AfxMessageBox(QStringLiteral("Date Commenced is 30 days or more from current date.  Do you wish to "
                                         "continue?"),
                          MB_YESNO) == IDNO)
            Refuse(pDX, IDC_DATE_EMPLOYED, QString(), 0);
        // Once accepted, the date is not questioned again until it is changed.
        m_bDateTyped = false;
    }

    // A level of 0 exempts the user from this check. A user of level 5 may give 5 or more, but not
    // 0 to 4.
    if (const int level = UserSecurityLevel(); level != 0 && m_nSecLevel < level)
        Refuse(pDX, IDC_SEC_LEVEL,
               QStringLiteral("Security level must be greater than or equal to your own security level of %1.")
                   .arg(level),
               0);

    if (IsEmployeeOutsideUserAccess(m_strDeptCode, m_strLocCode))
        Refuse(pDX, IDC_DEPT, QStringLiteral("You do not have access to this department/location combination."), 0);

    // 0 stands for reporting to nobody and needs no lookup.
    if (m_nReportsTo != 0) {
        if (m_nReportsTo == empid)
            Refuse(pDX, IDC_REPORTS_TO,
                   QStringLiteral("Invalid employee ID. Employee cannot report to themselves. Enter 0 or a valid "
                                  "employee ID."),
                   0);
        CEmpNameSet manager;
        if (!OpenSet(QStringLiteral("[Employee] where [Employee].empid = %1").arg(m_nReportsTo), &manager,
                     CRecordset::forwardOnly, CRecordset::readOnly))
            Refuse(pDX, IDC_REPORTS_TO, QString(), 0);
        if (manager.IsEOF())
            Refuse(pDX, IDC_REPORTS_TO,
                   QStringLiteral("Invalid employee ID. Employee ID does not exist. Enter 0 or a valid employee ID."),
                   0);
        // Remembers which number was found active. The later checks compare it with m_nReportsTo,
        // so they ask or refuse only if this manager has become a leaver since.
        if (!manager.m_left)
            m_nManagerFoundActive = m_nReportsTo;
        // Asked only for a number entered since the page was shown; a manager who left long ago
        // does not bring up the question at each save.
        if (m_bReportsToTyped && !m_bWentBack && manager.m_left) {
            if (AfxMessageBox(LoadResString(IDS_REPORTS_TO_LEAVER), MB_YESNO) == IDNO)
                Refuse(pDX, IDC_REPORTS_TO, QString(), 0);
            // The user has accepted a leaver, so AskBeforeSave does not ask again and
            // RefusalUnderHold does not refuse him.
            m_nManagerFoundActive = 0;
        }
    }

    if (m_bFixedTerm && !endDay.isEmpty() && m_strDateEmployed.left(10) > endDay)
        Refuse(pDX, IDC_DATE_EMPLOYED,
               QStringLiteral("The employee start date must be before the Fixed Term Employment end date."), 0);
}

bool CEmpPage4::ManagerGiven() const
{
    // Compares with the record, so for an existing employee it must be called before PageToRecord
    // copies the new number there.
    const CEmpDoc* doc = EmpDocOf(this);
    // A manager kept as stored was found when he was given.
    return m_nReportsTo != 0 && !(doc && !doc->IsNew() && m_nReportsTo == doc->m_empSet.m_ReportsTo);
}

// Catches a manager who became a leaver between SaveChecks and the save, while a question can
// still be put to the user. False stops the save, also when the manager cannot be read.
bool CEmpPage4::AskBeforeSave()
{
    if (!ManagerGiven() || m_nManagerFoundActive != m_nReportsTo)
        return true;
    CEmpNameSet manager;
    if (!OpenSet(QStringLiteral("[Employee] where [Employee].empid = %1").arg(m_nReportsTo), &manager,
                 CRecordset::forwardOnly, CRecordset::readOnly))
        return false;
    // A manager deleted meanwhile is refused under the save's hold.
    if (manager.IsEOF() || !manager.m_left)
        return true;
    if (AfxMessageBox(LoadResString(IDS_REPORTS_TO_LEAVER), MB_YESNO) == IDNO)
        return false;
    // Records the consent; with the number still standing here, RefusalUnderHold would refuse the
    // same leaver.
    m_nManagerFoundActive = 0;
    return true;
}

// Returns an empty text when the save may go on. It asks the user nothing, so that no lock waits
// for an answer.
QString CEmpPage4::RefusalUnderHold(CDatabase& db, long)
{
    if (!ManagerGiven())
        return {};
    if (!FindCodeHeld(db, QStringLiteral("[Employee]"), QStringLiteral("[empid]"), qlonglong(m_nReportsTo)))
        return QStringLiteral("The employee this one reports to has been deleted by another user. Enter 0 or a valid "
                              "employee ID.");
    // A leaver the user has accepted, or who was not found active earlier, needs only to exist.
    if (m_nManagerFoundActive != m_nReportsTo)
        return {};
    // Shared until the save ends: another user's save making him a leaver waits for it, or
    // this read waits for that one and finds him left.
    OdbcStatement st(db);
    // The row is locked whatever its flag reads: a condition on the flag would pass over the
    // row as it stood before that save, without waiting for it.
    st.prepare(db.rewrite(QStringLiteral("SELECT [left] FROM [Employee] WHERE [empid] = ?")) +
               (db.engine() == SqlEngine::SQLite ? QString() : QStringLiteral(" FOR SHARE")));
    st.bindParameters({qlonglong(m_nReportsTo)});
    st.execute();
    bool left = false;
    while (st.fetch())
        left = st.getFlag(1);
    if (!left)
        return {};
    // m_nManagerFoundActive keeps its number, so AskBeforeSave puts the question at the next save.
    return QStringLiteral("The employee this one reports to has been made a leaver by another user. Save again to "
                          "be asked whether to continue, or enter another employee ID.");
}

void CEmpPage4::PageToRecord()
{
    CEmpDoc* doc = EmpDocOf(this);
    if (!doc)
        return;
    CEmpSet& e = doc->m_empSet;
    e.m_coemail = m_strCoEmail;
    e.m_dateemploy = m_strDateEmployed;
    e.m_employtype = m_strEmployType;
    e.m_holdays = m_dHolidays;
    e.m_intextno = m_strIntExt;
    e.m_DeptCode = m_strDeptCode;
    e.m_LocCode = m_strLocCode;
    e.m_SecLevel = m_nSecLevel;
    // The cast loses nothing after Exchange's check: the highest number allowed, 999999999, fits
    // an int.
    e.m_ReportsTo = int(m_nReportsTo);
    const QString endDate = m_bFixedTerm ? m_strFixedTermEndDate : QString();
    // Compared while the record still holds the old end date. An unticked box gives an empty one,
    // which removes the end from both rows. A new employee is passed over.
    if (!doc->IsNew() && endDate != e.m_FixedTermEndDate) {
        EndNewestRow<CJobSet>(QStringLiteral("[e-jobs]"), e.m_empid, endDate, kJobStartsAfterEnd);
        EndNewestRow<CSalarySet>(QStringLiteral("[e-payhist]"), e.m_empid, endDate, kPayStartsAfterEnd);
    }
    // Assigned only after both rows are written: if either throws, the record keeps the old date
    // and the next attempt still sees a difference.
    e.m_FixedTermEndDate = endDate;
}

void CEmpPage4::RecordToPage(CDocument* document)
{
    const CEmpSet& e = static_cast<CEmpDoc*>(document)->m_empSet;
    m_strCoEmail = e.m_coemail;
    m_strDateEmployed = e.m_dateemploy;
    m_strEmployType = e.m_employtype;
    m_dHolidays = e.m_holdays;
    m_strIntExt = e.m_intextno;
    m_strDeptCode = e.m_DeptCode;
    m_strLocCode = e.m_LocCode;
    m_nSecLevel = e.m_SecLevel;
    m_nReportsTo = e.m_ReportsTo;
    m_strFixedTermEndDate = e.m_FixedTermEndDate;
    // The tick is not stored by itself; it follows from there being an end date.
    m_bFixedTerm = !m_strFixedTermEndDate.isEmpty();
}

// Start date, department and location come from the vacancy. They go into the members and reach
// the controls with the next exchange.
void CEmpPage4::CopyFromApplicant(const CVRApplicant&, const CVRVacancy& vacancy)
{
    m_strDateEmployed = vacancy.TargetDate;
    m_strDeptCode = vacancy.Department;
    m_strLocCode = vacancy.Location;
}

// Answers from the page's members, so values not yet saved are seen as of the last exchange. A
// value this page does not hold gives an invalid QVariant.
QVariant CEmpPage4::EmpValueOf(EmpValue value) const
{
    switch (value) {
    case EmpValue::DateEmployed:
        return m_strDateEmployed;
    case EmpValue::HolidayDays:
        return m_dHolidays;
    case EmpValue::FixedTerm:
        return m_bFixedTerm;
    case EmpValue::FixedTermEndDate:
        // Follows the tick, as PageToRecord does, so an end date without a fixed term is reported
        // as empty.
        return m_bFixedTerm ? m_strFixedTermEndDate : QString();
    default:
        return {};
    }
}
