#include "SoakUser.h"

#include "AbsenceDlg.h"
#include "DBException.h"
#include "Database.h"
#include "DelegateBooking.h"
#include "DocTemplates.h"
#include "DocumentRow.h"
#include "DynControl.h"
#include "DynControlRecord.h"
#include "DynUserDef.h"
#include "EmpDesignedFields.h"
#include "EmpDoc.h"
#include "EmpPage1.h"
#include "EmpPage15.h"
#include "EmpPage4.h"
#include "EmpPageInitialJob.h"
#include "EmpPageTable.h"
#include "EmpRecordWindows.h"
#include "EmpView.h"
#include "EmployeeTables.h"
#include "HistoryPage.h"
#include "EmpPage17.h"
#include "EmpPage21.h"
#include "HistoryRecordDlg.h"
#include "HolidayDlg.h"
#include "JobDlg.h"
#include "KybApp.h"
#include "MainFrame.h"
#include "MDIChildWnd.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "OleContainer.h"
#include "PayChangeRun.h"
#include "PayHistoryDlg.h"
#include "PayrollImport.h"
#include "PayrollImportRun.h"
#include "ProfileSet.h"
#include "RecruitmentRules.h"
#include "VRAction.h"
#include "PropertySheetEX.h"
#include "SavePause.h"
#include "SoakDatabase.h"
#include "SoakRules.h"
#include "SoakStart.h"
#include "SoakThrows.h"
#include "StandInOpener.h"
#include "SystemParameters.h"
#include "CommonDialogs.h"
#include "DocTemplate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryFile>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QDir>
#include <QPointer>
#include <atomic>
#include <cstdio>

// Every saved row starts after the company's history: a day further for each quarter
// second of the run, so that later saves take later dates, as a day's work does, and two
// users on one employee within the same moment pick the same or neighbouring days. The
// global changes take odd days and the record window even ones, so that a change and a
// window's row never share a start (which the key refuses) and a race between them shows as
// what it leaves behind.
QDate SoakUser::SoakRowDate(qint64 epochMs, int jitterDays, bool globalChange)
{
    const qint64 since = QDateTime::currentMSecsSinceEpoch() - epochMs;
    qint64 days = 30 + since / 250 - jitterDays;
    if ((days % 2 == 1) != globalChange)
        ++days;
    return QDateTime::fromMSecsSinceEpoch(epochMs).date().addDays(days);
}

namespace {

std::atomic<int> longPauses{0};

} // namespace

SoakLongPauses::SoakLongPauses(bool on) : m_on(on)
{
    if (m_on)
        ++longPauses;
}

SoakLongPauses::~SoakLongPauses()
{
    if (m_on)
        --longPauses;
}

bool SoakLongPauses::Standing()
{
    return longPauses.load() > 0;
}

SoakUser::SoakUser(Options options)
    : m_options(std::move(options)), m_log(m_options.logPath),
      m_random(static_cast<unsigned>(m_options.user) * 7919u)
{
}

SoakUser::~SoakUser() = default;

int SoakUser::Run()
{
    if (!m_log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        std::fprintf(stderr, "soak user %d: cannot write %s\n", m_options.user,
                     qPrintable(m_options.logPath));
        return 2;
    }
    SetMessageBoxHook([this](const QString& text, unsigned type) { return Answer(text, type); });
    // Between each save's checks and its write: on the window's thread every time, on a run's
    // worker now and then (an import checks and writes hundreds of lines).
    SetSavePauseHook([user = m_options.user] {
        thread_local std::mt19937 random(static_cast<unsigned>(user) * 104729u +
                                         static_cast<unsigned>(reinterpret_cast<quintptr>(&random)));
        const bool window = QThread::currentThread() == QCoreApplication::instance()->thread();
        SoakNoteTransactionPause();
        if (window)
            SoakNotePause();
        if (!window && random() % 30 != 0)
            return;
        QThread::msleep(window && SoakLongPauses::Standing()
                            ? std::uniform_int_distribution<unsigned>(300, 1200)(random)
                            : std::uniform_int_distribution<unsigned>(0, 50)(random));
    });
    CKybApp app;
    m_app = &app;
    app.SetDataSourceName(m_options.connect);
    app.SetUserInitials(QStringLiteral("S%1").arg(m_options.user));
    app.SetUserName(QStringLiteral("Soak user %1").arg(m_options.user));
    app.SetUserProfile(std::make_shared<CProfileSet>());
    CMainFrame frame(app);
    if (const QString failed = SoakStartProgram(app, frame); !failed.isEmpty()) {
        std::fprintf(stderr, "soak user %d: %s: %s\n", m_options.user, qPrintable(failed),
                     qPrintable(m_messages.join(QStringLiteral(" | "))));
        return 2;
    }
    m_frame = &frame;
    // Read as the start-up reads, again while another user's save on a SQLite file holds it up.
    QString failure;
    for (int attempt = 0; attempt < 5 && !ReadCompany(app, failure); ++attempt)
        QThread::msleep(1000);
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "soak user %d: its own connection failed: %s\n", m_options.user,
                     qPrintable(failure));
        return 2;
    }
    if (m_options.user == 1)
        LayOutDesignedField();
    // Every user begins at the run's start, once all have started.
    const qint64 early = m_options.epochMs - QDateTime::currentMSecsSinceEpoch();
    if (early > 0)
        QThread::msleep(static_cast<unsigned long>(early));
    std::uniform_int_distribution<int> pause(20, 250);
    // Eight saves in thirty-one write the pay and job rows, which most writers share; two are
    // global salary changes over the shared employees' department; twelve book or unbook places
    // (the cheapest save, so that two users' bookings meet on one course often); two make or
    // delete an employee, one marks one of the new ones as a leaver; one books a holiday, one
    // records an action of an applicant.
    // Fourteen in forty-five write the employee's other rows, the courses, the diary and the
    // global holiday changes: four history records of the other pages (one of them from a
    // page kept open on the newest new employee while others may delete him), a training
    // profile, a
    // training need, a place's or course's cost or action, a new course, a course moved or
    // cancelled, the completed-courses mark, a diary action, the holiday allocation, the
    // reports-to update and the holiday-year close.
    // Two in forty-seven change a column of the employee's record that other saves read: his day
    // employed, his payroll number.
    // Thirteen in sixty change what other saves read from another record, or save with it: the
    // standard need's course and the need given, the soak profile taken back or given and its
    // need completed, the soak grade's amount and pay on it, a soak shift renamed, the
    // recruiters' standard action deleted or added, the spare budget year moved, the spare
    // standard actions' days, an older pay or job row's start and the newest job's post.
    // Two in sixty-four open a shared employee's letter for editing or rename it; one saves the
    // system parameters and the company details, one adds a code of the user's own to a code
    // list or deletes one.
    std::uniform_int_distribution<int> which(0, 63);
    // The desktop's opener of an opened letter: it hands the file on and ends.
    const StandInOpener opener(QStringLiteral("exit 0"));
    if (m_options.role == QLatin1String("trainer"))
        RunTrainer();
    else if (m_options.role == QLatin1String("holidays"))
        RunHolidays();
    else if (!m_options.role.isEmpty())
        RunOffice();
    while (m_options.role.isEmpty() && QDateTime::currentMSecsSinceEpoch() < m_options.endMs) {
        const int action = NextAction(which);
        if (action < 0)
            break;
        if (action < 5)
            AddHistoryRow(app, EmpPage::SalaryHistory, QStringLiteral("pay"));
        else if (action < 8)
            AddHistoryRow(app, EmpPage::JobHistory, QStringLiteral("job"));
        else if (action < 9)
            SaveEmployee(app);
        else if (action < 10)
            AddHistoryRow(app, EmpPage::Absence, QStringLiteral("absence"));
        else if (action < 11)
            AddHoliday(app);
        else if (action < 12)
            StoreDocument(app);
        else if (action < 24)
            BookCourse(action >= 20);
        else if (action < 25)
            ImportPayroll();
        else if (action < 27)
            ChangeSalaries();
        else if (action < 29) {
            const qsizetype made = NewEmployees().size();
            if (made < 2 || (made < 4 && action == 27))
                NewEmployee(app);
            else
                DeleteEmployee(app);
        } else if (action < 30)
            MarkLeaver(app);
        else if (action < 31)
            AddApplicantAction();
        else if (action < 34)
            AddHistoryRecord(app, false);
        else if (action == 43)
            AddHistoryRecord(app, true);
        else if (action < 35)
            GiveTrainingProfile(app);
        else if (action < 36)
            AddTrainingNeed(app);
        else if (action < 37)
            AddPlaceCostOrAction();
        else if (action < 38)
            NewCourse(app, SoakDatabase::NewCourseCode(), QStringLiteral("new course"), 2042, 4);
        else if (action < 39)
            ChangeCourse();
        else if (action < 40)
            MarkCompletedCourses();
        else if (action < 41)
            AddDiaryAction();
        else if (action < 42)
            AllocateHolidays();
        else if (action < 43)
            UpdateReportsTo();
        else if (action < 45)
            CloseHolidayYear();
        else if (action < 47)
            MoveRecordValue(app, action == 46);
        else if (action < 48)
            ChangeNeedCourse();
        else if (action < 49)
            AddStandardNeed(app);
        else if (action < 50)
            KeepTrainingProfile(app);
        else if (action < 51)
            CompleteNeed(app);
        else if (action < 52)
            ChangeGradeAmount();
        else if (action < 53)
            AddGradePay(app);
        else if (action < 54) {
            // In turn, a shift just added is renamed at once, before a job names it.
            if (RenameShift() == QLatin1String("shift new") && m_options.eachInTurn)
                RenameShift();
        } else if (action < 55) {
            // In turn, an action just added is deleted at once, before an applicant's names it.
            if (KeepStandardAction() == QLatin1String("standard action add") && m_options.eachInTurn)
                KeepStandardAction();
        }
        else if (action < 56)
            MoveBudgetYear();
        else if (action < 57)
            ChangeStandardDays();
        else if (action < 58)
            EditHistoryRow(app, EmpPage::SalaryHistory, false);
        else if (action < 59)
            EditHistoryRow(app, EmpPage::JobHistory, false);
        else if (action < 60)
            EditHistoryRow(app, EmpPage::JobHistory, true);
        else if (action < 61)
            OpenLetter(app);
        else if (action < 62)
            RenameLetter(app);
        else if (action < 63)
            ChangeOneRowTables();
        else
            KeepCodeLists();
        QThread::msleep(static_cast<unsigned long>(pause(m_random)));
    }
    app.CloseAllDocuments(true);
    m_worker.reset();
    app.CloseDatabases();
    SetMessageBoxHook({});
    SetSavePauseHook({});
    m_app = nullptr;
    return 0;
}

// A designed edit on the Work page bound to a column of [Employee2], laid out once before the
// users open their windows, so that every record save writes designed fields too.
void SoakUser::LayOutDesignedField()
{
    const QStringList& columns = Employee2DesignedColumns();
    const qsizetype index = columns.indexOf(QStringLiteral("[SurgeryPostcode]"));
    if (index < 0)
        return;
    DynControlRecord edit;
    edit.type = DynControlRecord::kEdit;
    edit.left = 2;
    edit.top = 2;
    edit.right = 42;
    edit.bottom = 23;
    edit.changed = 1;
    edit.visible = 1;
    edit.dataType = 'C';
    edit.boundColumn = int(index) + DynControlRecord::kSecondSetBase;
    if (!CDynUserDef::SaveLayout(CEmpPage4::IDD, edit.ToBytes()))
        std::fprintf(stderr, "soak user %d: the designed field was not laid out\n", m_options.user);
}

// The user's own connection, the shared employees' departments and the soak's courses; false,
// with the database's words in failure, when the database refused.
bool SoakUser::ReadCompany(CKybApp& app, QString& failure)
{
    failure.clear();
    m_departments.clear();
    m_courses.clear();
    try {
        m_worker = std::make_unique<CDatabase>();
        app.OpenPrivateConnection(*m_worker);
        for (long empid : m_options.employees) {
            OdbcStatement st(*m_worker);
            st.execDirect(m_worker->rewriter().rewrite(
                QStringLiteral("SELECT [DeptCode], [Surname] FROM [Employee] WHERE [empid] = %1").arg(empid)));
            const bool found = st.fetch();
            m_departments << (found ? st.getText(1) : QString());
            m_names.insert(empid, found ? st.getText(2) : QString());
        }
        OdbcStatement st(*m_worker);
        st.execDirect(m_worker->rewriter().rewrite(
            QStringLiteral("SELECT [DiariedCourseID], [CourseCode], [StartDate], [EndDate], [Status], "
                           "[MaximumPlaces] FROM [DiariedCourse] "
                           "WHERE [DiariedCourseID] >= %1 AND [DiariedCourseID] < %2 ORDER BY [DiariedCourseID]")
                .arg(SoakDatabase::kFirstCourse)
                .arg(SoakDatabase::kFirstCourse + SoakDatabase::kCourses)));
        // The maximum a course window shows is the one it read, until its user changes it.
        while (st.fetch())
            m_courses.push_back({st.getText(1).toLong(), st.getText(2), st.getText(3), st.getText(4),
                                 st.getText(5), st.getText(6).toInt(), st.getText(6).toInt()});
    } catch (const CDBException& e) {
        failure = e.m_strError;
        return false;
    }
    return true;
}

int SoakUser::NextAction(const std::uniform_int_distribution<int>& which)
{
    if (!m_options.eachInTurn)
        return std::uniform_int_distribution<int>(which)(m_random);
    const int kinds = which.max() + 1;
    return m_turn < kEachTurns * kinds ? m_turn++ % kinds : -1;
}

QString SoakUser::NextTag(const QString& action)
{
    SoakRuleInputs::SaveBegun(action);
    return QStringLiteral("soak u%1 %2 %3").arg(m_options.user).arg(action).arg(++m_saves);
}

SoakEntry SoakUser::NewEntry(const QString& action)
{
    SoakEntry entry;
    entry.user = m_options.user;
    entry.action = action;
    entry.tag = NextTag(action);
    m_messages.clear();
    return entry;
}

// Opens the employee's record window on the page, as the user's click on its tab does; null,
// with the save logged as refused and the window closed, when either did not open.
CBasePage* SoakUser::OpenRecordPage(CKybApp& app, SoakEntry& entry, EmpPage which)
{
    OpenEmployeeRecord(entry.empid, -1);
    CEmpDoc* doc = FindOpenEmployeeDoc(entry.empid);
    CEmpView* view = doc ? doc->GetEmpView() : nullptr;
    CBasePage* page = view ? view->GetPage(which) : nullptr;
    if (!page || !view->GetSheet()->SetActivePage(page)) {
        entry.outcome = SoakEntry::Outcome::Refused;
        entry.messages = m_messages;
        entry.messages.prepend(QStringLiteral("(the record window or its page did not open)"));
        Log(entry);
        app.CloseAllDocuments(true);
        return nullptr;
    }
    QCoreApplication::processEvents();
    return page;
}

// The user opens the employee's record window, goes to the pay, job or absence page, presses
// Add, types the start (and an absence's end, days and reason), the pay and a note, and
// presses OK; a refused save is cancelled.
void SoakUser::AddHistoryRow(CKybApp& app, EmpPage page, const QString& action)
{
    std::uniform_int_distribution<int> jitter(0, 3);
    std::uniform_int_distribution<int> cents(100000, 300000);
    SoakEntry entry = NewEntry(action);
    PickEmployee(entry, 0.3);
    entry.amount = cents(m_random) / 100.0;
    const size_t thrown = SoakThrownCount();
    auto* history = dynamic_cast<CHistoryPage*>(OpenRecordPage(app, entry, page));
    if (!history)
        return;
    QString named; // a code the row names that another user may change meanwhile, as noted
    SaveThroughDialog(entry, [history] { history->OnAdd(); }, [&](CHistoryRecordDlg* dlg) {
        const QDate from = SoakRowDate(m_options.epochMs, jitter(m_random), false);
        entry.from = from.toString(Qt::ISODate);
        const auto type = [dlg](int id, const QDate& day) {
            qobject_cast<CMaskedEdit*>(dlg->GetDlgItem(id))
                ->SetData(day.toString(QStringLiteral("dd/MM/yyyy")));
        };
        if (page == EmpPage::Absence) {
            // One to three days from the start, for the first reason the list offers.
            const int days = jitter(m_random) % 3 + 1;
            type(CAbsenceDlg::IDC_FROM, from);
            type(CAbsenceDlg::IDC_TO, from.addDays(days - 1));
            dlg->SetDlgItemText(CAbsenceDlg::IDC_DAYS, QString::number(days));
            dlg->SetDlgItemText(CAbsenceDlg::IDC_COMMENTS, entry.tag);
            if (auto* reason = dlg->GetDlgItem<QComboBox>(CAbsenceDlg::IDC_REASON);
                reason && reason->count() > 1) {
                reason->setCurrentIndex(1);
                // Now and then a reason another user added, which he may delete meanwhile.
                for (int i = 0; i < reason->count() && !m_options.eachInTurn; ++i)
                    if (IsSoakCode(reason->itemText(i)) && std::bernoulli_distribution(0.5)(m_random)) {
                        reason->setCurrentIndex(i);
                        named = QStringLiteral("(reason %1)").arg(reason->itemText(i));
                        break;
                    }
            }
            entry.amount = days;
        } else if (page == EmpPage::JobHistory) {
            // The job row's own value: its hours, which no other writer changes.
            entry.amount = 1 + (m_saves * 7 + m_options.user) % 900 / 10.0;
            type(CJobDlg::IDC_FROM, from);
            dlg->SetDlgItemText(CJobDlg::IDC_HOURS, QString::number(entry.amount, 'f', 1));
            // Now and then the newest soak shift, which another user may rename meanwhile.
            if (const QString shift = NewestShift(); !shift.isEmpty() && std::bernoulli_distribution(0.5)(m_random))
                if (auto* shifts = dlg->GetDlgItem<QComboBox>(CJobDlg::IDC_SHIFT); shifts && shifts->findText(shift) >= 0) {
                    shifts->setCurrentIndex(shifts->findText(shift));
                    emit shifts->activated(shifts->currentIndex());
                    named = QStringLiteral("(shift %1)").arg(shift);
                }
            dlg->SetDlgItemText(CJobDlg::IDC_NOTES, entry.tag);
        } else {
            type(CPayHistoryDlg::IDC_FROM, from);
            dlg->SetDlgItemText(CPayHistoryDlg::IDC_PAY, QString::number(entry.amount, 'f', 2));
            dlg->SetDlgItemText(CPayHistoryDlg::IDC_NOTES, entry.tag);
        }
        // The dialog stands while the user types, as long as another user's leaver may take.
        QThread::msleep(std::uniform_int_distribution<unsigned>(0, 600)(m_random));
    });
    Finish(entry, thrown);
    if (!named.isEmpty())
        entry.messages << named;
    if (entry.outcome == SoakEntry::Outcome::Stored)
        entry.readBack = ReadBack(
            page == EmpPage::Absence
                ? QStringLiteral("SELECT [noofdays] FROM [e-absence] WHERE [comments] = '%1'").arg(entry.tag)
                : page == EmpPage::JobHistory
                ? QStringLiteral("SELECT [HoursPerWeek] FROM [e-jobs] WHERE [Notes] = '%1'").arg(entry.tag)
                : QStringLiteral("SELECT [pay] FROM [e-payhist] WHERE [Notes] = '%1'").arg(entry.tag));
    Log(entry);
    app.CloseAllDocuments(true);
    QCoreApplication::processEvents();
}

void SoakUser::Log(const SoakEntry& entry)
{
    m_log.write(entry.format().toUtf8() + '\n');
    m_log.flush();
}

bool SoakUser::Timed(SoakEntry& entry, const std::function<bool()>& save)
{
    const qsizetype before = m_messages.size();
    QElapsedTimer wait;
    wait.start();
    const bool stored = save();
    entry.waitMs = double(wait.nsecsElapsed()) / 1e6;
    entry.outcome = stored ? SoakEntry::Outcome::Stored : SoakEntry::Outcome::Refused;
    entry.messages = m_messages.mid(before);
    return stored;
}

// The user presses Add (add), fills the record dialog it opens (fill) and presses OK; a save
// the dialog refused is cancelled.
void SoakUser::SaveThroughDialog(SoakEntry& entry, const std::function<void()>& add,
                                 const std::function<void(CHistoryRecordDlg*)>& fill)
{
    bool shown = false;
    // Disarmed once Add has returned: an Add that opened nothing (its employee deleted
    // meanwhile) leaves nothing behind to fill and save the next record dialog with this
    // call's state.
    auto scope = std::make_unique<QObject>();
    QTimer::singleShot(0, scope.get(), [&] {
        auto* dlg = qobject_cast<CHistoryRecordDlg*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        shown = true;
        fill(dlg);
        Timed(entry, [dlg] {
            dlg->RouteCommand(IDOK);
            return !dlg->isVisible();
        });
        if (dlg->isVisible())
            dlg->RouteCommand(IDCANCEL);
    });
    add();
    scope.reset();
    if (!shown) {
        entry.outcome = SoakEntry::Outcome::Refused;
        entry.messages = m_messages;
        entry.messages.prepend(QStringLiteral("(the record dialog did not open)"));
    }
}

// The user opens the employee's record window (now and then one of the new employees, whom
// the delete meets), goes to the Work page, types a new e-mail address and a value in the
// page's designed field (each one no other save types) and saves the record.
void SoakUser::SaveEmployee(CKybApp& app)
{
    SoakEntry entry = NewEntry(QStringLiteral("employee"));
    PickEmployee(entry, 0.3);
    const QString email = QStringLiteral("u%1n%2@soak.test").arg(m_options.user).arg(m_saves);
    // What the save would write, logged even when the window does not open (its employee
    // deleted meanwhile): the check looks for the address, never for an empty one.
    entry.from = email;
    const size_t thrown = SoakThrownCount();
    auto* work = dynamic_cast<CEmpPage4*>(OpenRecordPage(app, entry, EmpPage::Work));
    if (!work)
        return;
    CEmpView* view = FindOpenEmployeeDoc(entry.empid)->GetEmpView();
    work->SetDlgItemText(CEmpPage4::IDC_EMAIL, email);
    QLineEdit* designed = nullptr;
    for (const auto& control : work->Designer().Controls())
        if (!control->IsTemplateControl())
            designed = qobject_cast<QLineEdit*>(control->Window(work));
    const QString designedValue = QStringLiteral("u%1n%2").arg(m_options.user).arg(m_saves);
    if (designed)
        designed->setText(designedValue);
    const bool saved = Timed(entry, [view] { return view->SaveRecord(true); });
    if (designed)
        entry.messages << QStringLiteral("(designed field typed: %1)").arg(designedValue);
    Finish(entry, thrown);
    if (saved)
        entry.readBack = ReadBack(QStringLiteral("SELECT [coemail] FROM [Employee] WHERE [empid] = %1").arg(entry.empid));
    Log(entry);
    app.CloseAllDocuments(true);
    QCoreApplication::processEvents();
}

void SoakUser::MoveRecordValue(CKybApp& app, bool payrollNumber)
{
    SoakEntry entry = NewEntry(payrollNumber ? QStringLiteral("payroll number") : QStringLiteral("start date"));
    PickEmployee(entry, 0.3);
    const size_t thrown = SoakThrownCount();
    CBasePage* page = OpenRecordPage(app, entry, payrollNumber ? EmpPage::Work2 : EmpPage::Work);
    if (!page)
        return;
    CEmpView* view = FindOpenEmployeeDoc(entry.empid)->GetEmpView();
    if (payrollNumber) {
        entry.from = QStringLiteral("R%1").arg(QDateTime::currentMSecsSinceEpoch() / 3000 % 1000000);
        page->SetDlgItemText(CEmpPage21::IDC_PAYROLL_ID, entry.from);
    } else {
        auto* edit = qobject_cast<CMaskedEdit*>(page->GetDlgItem(CEmpPage4::IDC_DATE_EMPLOYED));
        const QDate start = QDate::fromString(edit->text(), QStringLiteral("dd/MM/yyyy"));
        if (!start.isValid()) {
            app.CloseAllDocuments(true);
            return;
        }
        const QDate moved = start.addDays(-std::uniform_int_distribution<int>(1, 7)(m_random));
        entry.from = moved.toString(Qt::ISODate);
        edit->SetData(moved.toString(QStringLiteral("dd/MM/yyyy")));
    }
    Timed(entry, [view] { return view->SaveRecord(true); });
    Finish(entry, thrown);
    if (entry.outcome == SoakEntry::Outcome::Stored)
        entry.readBack = ReadBack(QStringLiteral("SELECT [%1] FROM [Employee] WHERE [empid] = %2")
                                      .arg(payrollNumber ? QStringLiteral("PayrollID") : QStringLiteral("dateemploy"))
                                      .arg(entry.empid));
    Log(entry);
    app.CloseAllDocuments(true);
    QCoreApplication::processEvents();
}

// A new version of the employee's contract stored over his document row, as the document
// editor stores a save: its items written into a container, the column written and checked
// by its length and digest in one transaction.
void SoakUser::StoreDocument(CKybApp& app)
{
    std::uniform_int_distribution<int> size(1000, 400000);
    std::uniform_int_distribution<int> byte(0, 255);
    SoakEntry entry = NewEntry(QStringLiteral("document"));
    PickEmployee(entry, 0);
    COleItem item;
    item.name = QStringLiteral("contract.bin");
    item.userType = QStringLiteral("Contract");
    item.data = entry.tag.toUtf8();
    item.data.resize(size(m_random));
    for (qsizetype i = entry.tag.size(); i < item.data.size(); ++i)
        item.data[i] = static_cast<char>(byte(m_random));
    COleContainer container;
    container.items << item;
    const QByteArray bytes = container.Write();
    const CDocumentRow::Fingerprint print = CDocumentRow::FingerprintOf(bytes);
    entry.from = QStringLiteral("%1 %2").arg(print.length).arg(print.digest);
    const CDocumentRow row(QStringLiteral("EmployeeDocuments"), QStringLiteral("Documents"),
                           {{QStringLiteral("empid"), qlonglong(entry.empid)},
                            {QStringLiteral("Description"), SoakDatabase::DocumentDescription()}});
    const size_t thrown = SoakThrownCount();
    QString error;
    QElapsedTimer wait;
    wait.start();
    bool stored = false;
    try {
        CDatabase* db = app.GetDatabase(false);
        stored = db && db->IsOpen() && row.Write(*db, bytes, std::nullopt, &error);
    } catch (const CDBException& e) {
        error = QStringLiteral("(thrown) ") + e.m_strError;
    }
    entry.waitMs = double(wait.nsecsElapsed()) / 1e6;
    entry.outcome = stored ? SoakEntry::Outcome::Stored : SoakEntry::Outcome::Refused;
    entry.messages = m_messages;
    if (!error.isEmpty())
        entry.messages << error;
    Finish(entry, thrown);
    Log(entry);
}

// A place on one of the soak's courses for a shared employee, through the booking the course
// window's Delegates page makes, with its checks and questions; or, now and then, the
// employee taken off a course he is on, so that places keep coming free.
void SoakUser::BookCourse(bool removing)
{
    if (m_courses.empty())
        return;
    std::uniform_int_distribution<int> course(0, static_cast<int>(m_courses.size()) - 1);
    SoakEntry entry = NewEntry(removing ? QStringLiteral("unbooking") : QStringLiteral("booking"));
    PickEmployee(entry, 0);
    const CourseForBooking* chosen = &m_courses.at(static_cast<size_t>(course(m_random)));
    if (removing) {
        // The user takes the employee off one of the courses he is on.
        const QString booked = ReadBack(QStringLiteral("SELECT MIN([DiariedCourseID]) FROM [DelegatePlace] WHERE "
                                                       "[EmployeeID] = %1 AND [DiariedCourseID] >= %2")
                                            .arg(entry.empid)
                                            .arg(SoakDatabase::kFirstCourse));
        const auto on = std::find_if(m_courses.begin(), m_courses.end(),
                                     [&](const CourseForBooking& c) { return QString::number(c.id) == booked; });
        if (on == m_courses.end())
            return;
        chosen = &*on;
    }
    entry.from = QString::number(chosen->id);
    const size_t thrown = SoakThrownCount();
    QElapsedTimer wait;
    wait.start();
    const bool done = removing ? RemoveDelegate(chosen->id, entry.empid)
                               : BookDelegate(*chosen, [&] { return entry.empid; }) == entry.empid;
    entry.waitMs = double(wait.nsecsElapsed()) / 1e6;
    entry.outcome = done ? SoakEntry::Outcome::Stored : SoakEntry::Outcome::Refused;
    entry.messages = m_messages;
    Finish(entry, thrown);
    Log(entry);
}

// A payroll import of a few hundred U lines over the company's current employees, each
// correcting the pay of the newest pay row as the user read it just before (to an amount no
// other line gives), the employee's own names and dates kept: the run class the import's
// window runs on its worker's connection. The run is one save, and each line one of its own,
// told stored or refused by its code in the audit. Each line gives the post his newest job held
// as read, as the payroll program keeps it: the import stores it as its file gives it.
void SoakUser::ImportPayroll()
{
    struct Person
    {
        long empid;
        QString payroll, surname, firstname, employed, payFrom, jobFrom, post;
    };
    std::vector<Person> people;
    m_messages.clear();
    // A line puts an employee in a post only where a save since this read moved him.
    const qint64 readMs = QDateTime::currentMSecsSinceEpoch();
    try {
        QHash<long, QString> payFrom;
        QHash<long, QString> jobFrom;
        QHash<long, QString> post;
        for (auto [table, into] : {std::pair{"e-payhist", &payFrom}, std::pair{"e-jobs", &jobFrom}}) {
            OdbcStatement st(*m_worker);
            st.execDirect(m_worker->rewriter().rewrite(
                QStringLiteral("SELECT [empid], [datefrom], %2 FROM [%1] ORDER BY [empid], [datefrom]")
                    .arg(QLatin1String(table),
                         into == &jobFrom ? QStringLiteral("COALESCE([position], '')") : QStringLiteral("''"))));
            // The newest row of each, and the post of his newest job.
            while (st.fetch()) {
                into->insert(st.getText(1).toLong(), st.getText(2));
                if (into == &jobFrom)
                    post.insert(st.getText(1).toLong(), st.getText(3));
            }
        }
        OdbcStatement st(*m_worker);
        st.execDirect(m_worker->rewriter().rewrite(QStringLiteral(
            "SELECT [empid], [PayrollID], [Surname], [Firstname], [dateemploy] FROM [Employee] "
            "WHERE [left] = FALSE AND [IncludeInPayroll] = TRUE ORDER BY [empid]")));
        while (st.fetch()) {
            const long empid = st.getText(1).toLong();
            if (payFrom.contains(empid) && jobFrom.contains(empid))
                people.push_back({empid, st.getText(2), st.getText(3), st.getText(4), st.getText(5),
                                  payFrom.value(empid), jobFrom.value(empid), post.value(empid)});
        }
    } catch (const CDBException& e) {
        // The user reads the company for the file; a read another user's save refused is no save.
        if (!e.isBusy())
            std::fprintf(stderr, "soak user %d: the payroll file could not be made: %s\n", m_options.user,
                         qPrintable(e.m_strError));
        return;
    }
    if (people.empty())
        return;
    const auto shown = [](const QString& stored) {
        return QDate::fromString(stored.left(10), Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"));
    };
    const QString tag = NextTag(QStringLiteral("import"));
    std::vector<SoakEntry> lines;
    QStringList file;
    std::uniform_int_distribution<int> person(0, static_cast<int>(people.size()) - 1);
    for (int n = 0; n < kImportLines; ++n) {
        const Person& p = people.at(static_cast<size_t>(person(m_random)));
        QStringList fields(66);
        fields[1] = QStringLiteral("U");
        fields[2] = p.payroll;
        fields[3] = p.surname;
        fields[4] = p.firstname;
        fields[15] = shown(p.employed);
        fields[16] = QStringLiteral("N");
        fields[57] = shown(p.payFrom);
        fields[59] = QString::number(30000 + (++m_importLines) * 64 + m_options.user);
        fields[60] = QStringLiteral("Monthly");
        fields[62] = shown(p.jobFrom);
        // The post as read: another user's job save since may have moved him, or filled it.
        fields[64] = p.post;
        file << fields.mid(1).join(QLatin1Char(','));
        SoakEntry line;
        line.user = m_options.user;
        line.action = QStringLiteral("import line");
        line.empid = p.empid;
        line.tag = QStringLiteral("%1 line %2").arg(tag).arg(n + 1);
        line.from = p.payFrom.left(10);
        line.amount = fields[59].toDouble();
        line.messages << QStringLiteral("(job row from %1)").arg(p.jobFrom.left(10))
                      << QStringLiteral("(file read at %1)").arg(readMs);
        lines.push_back(line);
    }
    // The file as the user chooses it in the import window, which runs it on a connection of
    // its own as it always does.
    QTemporaryFile payrollFile(QDir::tempPath() + QStringLiteral("/soak-payroll-XXXXXX.csv"));
    if (!payrollFile.open())
        return;
    payrollFile.write(file.join(QStringLiteral("\r\n")).toUtf8());
    payrollFile.flush();
    SoakEntry whole;
    whole.user = m_options.user;
    whole.action = QStringLiteral("import");
    whole.tag = tag;
    m_messages.clear();
    const size_t thrown = SoakThrownCount();
    CDocTemplate* importWindow = m_app->GetDocTemplate(QStringLiteral("CPayrollImport"));
    if (importWindow)
        importWindow->OpenDocumentFile();
    CMDIChildWnd* child = m_frame->MDIGetActive();
    QPointer<CPayrollImport> importer = child ? dynamic_cast<CPayrollImport*>(child->GetActiveView()) : nullptr;
    QElapsedTimer wait;
    wait.start();
    if (importer) {
        SetFileDialogHook([&payrollFile](const FileDialogRequest&) { return payrollFile.fileName(); });
        QEventLoop loop;
        QObject::connect(importer, &CPayrollRunView::runFinished, &loop, &QEventLoop::quit);
        QTimer::singleShot(kImportBoundMs, &loop, &QEventLoop::quit);
        importer->OnImport();
        if (importer->IsRunning())
            loop.exec();
        SetFileDialogHook({});
    }
    whole.waitMs = double(wait.nsecsElapsed()) / 1e6;
    const CPayrollImportRun* run = importer && !importer->IsRunning() ? importer->LastRun() : nullptr;
    const bool imported = run && m_messages.contains(QStringLiteral("Payroll Import Complete."));
    // A run stopped part way keeps the batches before: each line's code says what became of it.
    const bool coded = imported || (run && run->Stopped());
    whole.outcome = imported ? SoakEntry::Outcome::Stored : SoakEntry::Outcome::Refused;
    whole.messages = m_messages;
    if (!importer)
        whole.messages.prepend(QStringLiteral("(the import window did not open)"));
    else if (importer->IsRunning())
        whole.messages.prepend(QStringLiteral("(the import still ran past its bound)"));
    Finish(whole, thrown);
    Log(whole);
    for (size_t i = 0; i < lines.size(); ++i) {
        SoakEntry& line = lines[i];
        line.waitMs = whole.waitMs;
        line.endMs = whole.endMs;
        const int code = coded && i < run->Codes().size() ? run->Codes()[i] : -1;
        line.outcome = code == 0 ? SoakEntry::Outcome::Stored : SoakEntry::Outcome::Refused;
        if (!coded)
            line.messages << whole.messages;
        else if (code != 0)
            line.messages << QStringLiteral("Code %1: %2").arg(code).arg(CPayrollImportRun::CodeText(code));
        Log(line);
    }
    // A run still going past its bound is left to end with the window; the user goes on.
    if (!importer || !importer->IsRunning())
        m_app->CloseAllDocuments(true);
}

// The global salary change over the department of one of the shared employees, by a small
// amount, effective on a day of the run as the rows the others add: the run class the
// change's window runs on its worker's connection.
void SoakUser::ChangeSalaries()
{
    std::uniform_int_distribution<int> pick(0, static_cast<int>(m_departments.size()) - 1);
    std::uniform_int_distribution<int> jitter(0, 3);
    std::uniform_int_distribution<int> amount(1, 50);
    PayChangeCriteria criteria;
    criteria.department = m_departments.at(pick(m_random));
    // By an amount, by a percentage, or the grade change over the grade the company's newest
    // graded pay row names.
    const int how = std::uniform_int_distribution<int>(0, 2)(m_random);
    criteria.kind = how == 0 ? PayChangeCriteria::Amount : PayChangeCriteria::Percentage;
    criteria.amount = amount(m_random);
    criteria.percentage = amount(m_random) / 10.0;
    if (how == 2) {
        criteria.grade = true;
        criteria.gradeCode = ReadBack(QStringLiteral("SELECT [GradeCode] FROM [e-payhist] WHERE [GradeCode] IS NOT NULL AND "
                                                     "[GradeCode] <> '' ORDER BY [datefrom] DESC"));
        if (criteria.gradeCode.isEmpty() || criteria.gradeCode.startsWith(QLatin1Char('(')))
            return;
    }
    const QDate effective = SoakRowDate(m_options.epochMs, jitter(m_random), true);
    criteria.effective = effective.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    criteria.today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    CPayChangeRun run(criteria);
    const QString action = criteria.grade ? QStringLiteral("grade") : QStringLiteral("salary");
    const QString tag = NextTag(action);
    QElapsedTimer wait;
    wait.start();
    const size_t thrown = SoakThrownCount();
    const bool updated = run.Update(*m_worker);
    const double waitMs = double(wait.nsecsElapsed()) / 1e6;
    SoakEntry entry;
    entry.user = m_options.user;
    entry.action = action;
    entry.tag = tag;
    entry.from = effective.toString(Qt::ISODate);
    entry.waitMs = waitMs;
    Finish(entry, thrown);
    for (const SoakEntry& e : SoakPayChangeEntries(run, updated, entry))
        Log(e);
}

std::vector<SoakEntry> SoakPayChangeEntries(const CPayChangeRun& run, bool updated, SoakEntry entry)
{
    std::vector<SoakEntry> entries;
    SoakEntry refused = entry;
    refused.outcome = SoakEntry::Outcome::Refused;
    refused.messages.prepend(run.Error());
    if (!updated && !run.Stopped())
        return {refused};
    // A run stopped after its first batches keeps what they wrote: the audit lists the
    // employees they reached, and the rest of the run is refused.
    entry.outcome = SoakEntry::Outcome::Stored;
    for (const PayChangeLine& line : run.Lines()) {
        if (line.refusal != PayChangeLine::None)
            continue;
        entry.empid = line.empid;
        entry.amount = line.newPay;
        entries.push_back(entry);
    }
    if (!updated)
        entries.push_back(refused);
    else if (entries.empty()) {
        entry.empid = 0;
        entries.push_back(entry);
    }
    return entries;
}

// Every question is answered after a moment's reading, as a user answers it: whatever the
// save holds while its box is open, other users' saves meet meanwhile. A box shown while the
// user's connection has a transaction open is noted: the protocol asks before it holds.
int SoakUser::Answer(const QString& text, unsigned type)
{
    m_messages << text;
    CDatabase* db = m_app ? m_app->GetDatabase(false) : nullptr;
    const bool held = db && db->IsOpen() && db->InTransaction();
    const qint64 shown = QDateTime::currentMSecsSinceEpoch();
    QThread::msleep(std::uniform_int_distribution<unsigned>(20, 200)(m_random));
    if (held)
        m_messages << QStringLiteral("(a box inside an open transaction from %1 to %2: %3)")
                          .arg(shown)
                          .arg(QDateTime::currentMSecsSinceEpoch())
                          .arg(text.left(70));
    const unsigned buttons = type & 0xf;
    if (buttons != MB_OKCANCEL && buttons != MB_YESNO && buttons != MB_YESNOCANCEL)
        return IDOK;
    // A question is no refusal: the answer is noted, so that a save refused after a Yes alone
    // is seen to have said nothing of why.
    const auto asked = [this](int answer) {
        m_messages << (answer == IDYES || answer == IDOK ? QStringLiteral("(asked: went on)")
                                                         : QStringLiteral("(asked: stopped)"));
        return answer;
    };
    // A course cancelled or moved from its window, a closed year's holiday deleted: the user
    // goes on through every question the command asks.
    if (m_goingOn)
        return asked(buttons == MB_OKCANCEL ? IDOK : IDYES);
    // Going on in spite of a clash or a full course is refused, as a careful officer does:
    // the rule it guards then holds for every user's save.
    if (buttons == MB_OKCANCEL)
        return asked(IDCANCEL);
    // The training officer and the holiday clerk delete what they asked to delete.
    const bool deleter = m_options.role == QLatin1String("trainer") || m_options.role == QLatin1String("holidays");
    if (deleter && text.startsWith(QLatin1String("Do you want to permanently delete")))
        return asked(IDYES);
    if (text.startsWith(QLatin1String("Date Commenced")) || text.startsWith(QLatin1String("Are you sure")) ||
        text.startsWith(QLatin1String("This course matches the code")) ||
        text.contains(QLatin1String("outstanding actions in the diary")))
        return asked(IDYES);
    if (text.contains(QLatin1String("continue")) || text.startsWith(QLatin1String("Employee has been created")) ||
        text.startsWith(QLatin1String("Course has been diaried")))
        return asked(IDNO);
    // Closing a leaver's open rows, his open-ended absence: either answer.
    return asked(std::bernoulli_distribution(0.5)(m_random) ? IDYES : IDNO);
}

void SoakUser::Finish(SoakEntry& entry, size_t thrownBefore)
{
    entry.endMs = QDateTime::currentMSecsSinceEpoch();
    if (const qint64 checked = SoakFirstPauseMs(); checked > 0)
        entry.messages << QStringLiteral("(checked by %1)").arg(checked);
    entry.messages << SoakThrownNotes(thrownBefore);
}

QString SoakUser::RowCounts(long empid)
{
    // A delegate's place, its costs and actions go with a booking removed or a course
    // cancelled by another user: they are left out.
    QStringList counts;
    for (const EmployeeColumn& c : EmployeeTables())
        if (c.kind == EmployeeColumnKind::Rows && !c.table.startsWith(QLatin1String("DelegatePlace")))
            counts << QStringLiteral("(SELECT COUNT(*) FROM [%1] WHERE [%1].[%2] = %3)").arg(c.table, c.column).arg(empid);
    try {
        OdbcStatement st(*m_worker);
        st.execDirect(m_worker->rewriter().rewrite(QStringLiteral("SELECT ") + counts.join(QStringLiteral(", "))));
        QStringList row;
        if (st.fetch())
            for (qsizetype i = 0; i < counts.size(); ++i)
                row << st.getText(SQLUSMALLINT(i + 1));
        return row.join(QLatin1Char(' '));
    } catch (const CDBException&) {
        return {}; // a look another user's save held up: nothing to compare
    }
}

QList<std::pair<long, QString>> SoakUser::NewEmployees()
{
    QList<std::pair<long, QString>> made;
    try {
        OdbcStatement st(*m_worker);
        st.execDirect(m_worker->rewriter().rewrite(QStringLiteral(
            "SELECT [empid], [Surname] FROM [Employee] WHERE [Surname] LIKE 'Soaknew%' ORDER BY [empid]")));
        while (st.fetch())
            made.append({st.getText(1).toLong(), st.getText(2)});
    } catch (const CDBException&) {
        // A look another user's save held up: none of the new ones this time.
    }
    return made;
}

bool SoakUser::PickEmployee(SoakEntry& entry, double newShare)
{
    const auto made = std::bernoulli_distribution(newShare)(m_random) ? NewEmployees()
                                                                       : QList<std::pair<long, QString>>();
    if (!made.isEmpty()) {
        const auto& [empid, name] =
            made.at(std::uniform_int_distribution<qsizetype>(0, made.size() - 1)(m_random));
        entry.empid = empid;
        entry.person = name;
        return true;
    }
    if (newShare >= 1)
        return false;
    entry.empid =
        m_options.employees.at(std::uniform_int_distribution<qsizetype>(0, m_options.employees.size() - 1)(m_random));
    entry.person = m_names.value(entry.empid);
    return true;
}

// The first value of the first row, read after the save's commit on the user's other
// connection; "(unread)" when another user's save held the read up.
QString SoakUser::ReadBack(const QString& sql)
{
    try {
        OdbcStatement st(*m_worker);
        st.execDirect(m_worker->rewriter().rewrite(sql));
        return st.fetch() ? st.getText(1) : QStringLiteral("(none)");
    } catch (const CDBException&) {
        return QStringLiteral("(unread)");
    }
}

// A new employee through the record window's wizard, as a user types one: the surname (one
// no other save types), the first job and pay on the Initial Job page, the day employed on
// the Work page; the program chooses the id. The first job and pay rows carry the save's tag.
void SoakUser::NewEmployee(CKybApp& app)
{
    SoakEntry entry = NewEntry(QStringLiteral("new employee"));
    entry.person = QStringLiteral("Soaknew u%1 n%2").arg(m_options.user).arg(m_saves);
    entry.amount = std::uniform_int_distribution<int>(15000, 30000)(m_random);
    entry.from = QDate::currentDate().toString(Qt::ISODate);
    const size_t thrown = SoakThrownCount();
    CEmpDoc* doc = NewEmployeeRecord();
    CEmpView* view = doc ? doc->GetEmpView() : nullptr;
    if (!view) {
        entry.messages = m_messages;
        entry.messages.prepend(QStringLiteral("(the wizard did not open)"));
        Finish(entry, thrown);
        Log(entry);
        app.CloseAllDocuments(true);
        return;
    }
    const auto next = [view] {
        QPushButton* b = view->GetSheet()->GetButton(ID_WIZNEXT);
        if (b && b->isEnabled() && !b->isHidden())
            b->click();
        QCoreApplication::processEvents();
    };
    const auto reach = [&](EmpPage which) {
        for (int i = 0; i < int(EmpPage::Count) && view->GetSheet()->GetActivePage() != view->GetPage(which); ++i)
            next();
        return view->GetSheet()->GetActivePage() == view->GetPage(which) ? view->GetPage(which) : nullptr;
    };
    bool graded = false;
    CBasePage* main = view->GetPage(EmpPage::Main);
    main->GetDlgItem<QLineEdit>(CEmpPage1::IDC_SURNAME)->setText(entry.person);
    main->GetDlgItem<QLineEdit>(CEmpPage1::IDC_FORENAME)->setText(QStringLiteral("Soak"));
    if (CBasePage* job = reach(EmpPage::InitialJob)) {
        // Now and then on the soak grade, which gives the pay, while another user may change
        // the grade's amount.
        auto* grades = job->GetDlgItem<QComboBox>(CEmpPageInitialJob::IDC_GRADE);
        if (std::bernoulli_distribution(0.5)(m_random) && grades && grades->findText(SoakDatabase::Grade()) >= 0) {
            grades->setCurrentIndex(grades->findText(SoakDatabase::Grade()));
            emit grades->activated(grades->currentIndex());
            entry.amount = job->GetDlgItem<QLineEdit>(CEmpPageInitialJob::IDC_PAY)->text().remove(QLatin1Char(',')).toDouble();
            graded = true;
        } else {
            job->GetDlgItem<QLineEdit>(CEmpPageInitialJob::IDC_PAY)->setText(QString::number(entry.amount, 'f', 2));
        }
        job->SetDlgItemText(CEmpPageInitialJob::IDC_NOTES, entry.tag);
    }
    // He reports to one of the new employees, whom another user may delete meanwhile.
    const QList<std::pair<long, QString>> made = NewEmployees();
    const long manager =
        made.isEmpty() ? 0 : made.at(std::uniform_int_distribution<qsizetype>(0, made.size() - 1)(m_random)).first;
    if (CBasePage* work = reach(EmpPage::Work)) {
        qobject_cast<CMaskedEdit*>(work->GetDlgItem(CEmpPage4::IDC_DATE_EMPLOYED))
            ->SetData(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        if (manager != 0)
            work->SetDlgItemText(CEmpPage4::IDC_REPORTS_TO, QString::number(manager));
    }
    // A payroll number that the wizards of the same few seconds type alike.
    if (CBasePage* payroll = reach(EmpPage::Work2))
        payroll->SetDlgItemText(CEmpPage21::IDC_PAYROLL_ID,
                                QStringLiteral("N%1").arg(QDateTime::currentMSecsSinceEpoch() / 3000 % 1000000));
    for (int i = 0; i < int(EmpPage::Count) && !view->GetSheet()->GetButton(ID_WIZFINISH)->isVisible(); ++i)
        next();
    Timed(entry, [view] { return view->SaveRecord(true); });
    Finish(entry, thrown);
    if (manager != 0)
        entry.messages << QStringLiteral("(reports to %1)").arg(manager);
    // The pay a grade gives is the grade's as the save holds it, which may be another user's
    // amount typed meanwhile: the rules over the grade judge it; here the row is looked for.
    if (graded && entry.outcome == SoakEntry::Outcome::Stored)
        entry.amount = ReadBack(QStringLiteral("SELECT [pay] FROM [e-payhist] WHERE [Notes] = '%1'").arg(entry.tag)).toDouble();
    if (graded)
        entry.messages << QStringLiteral("(on grade %1, its amount after: %2)")
                              .arg(SoakDatabase::Grade(),
                                   ReadBack(QStringLiteral("SELECT [SalaryAmount] FROM [v-salarygrade] WHERE [GradeCode] = '%1'")
                                                .arg(SoakDatabase::Grade())));
    entry.empid = ReadBack(QStringLiteral("SELECT [empid] FROM [Employee] WHERE [Surname] = '%1'").arg(entry.person))
                      .toLong();
    Log(entry);
    app.CloseAllDocuments(true);
    QCoreApplication::processEvents();
}

// One of the new employees deleted through his record window, with its question answered Yes.
void SoakUser::DeleteEmployee(CKybApp& app)
{
    SoakEntry entry = NewEntry(QStringLiteral("delete"));
    if (!PickEmployee(entry, 1))
        return;
    const size_t thrown = SoakThrownCount();
    if (!OpenRecordPage(app, entry, EmpPage::Main))
        return;
    CEmpView* view = FindOpenEmployeeDoc(entry.empid)->GetEmpView();
    const QString rowsBefore = RowCounts(entry.empid);
    Timed(entry, [view] {
        view->OnCmdMsg(CEmpView::ID_DELETE_EMPLOYEE, nullptr);
        return true;
    });
    Finish(entry, thrown);
    entry.readBack = ReadBack(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [empid] = %1").arg(entry.empid));
    entry.outcome = entry.readBack == QLatin1String("0") ? SoakEntry::Outcome::Stored : SoakEntry::Outcome::Refused;
    // A refused delete is rolled back whole: none of his rows may be missing.
    if (entry.outcome == SoakEntry::Outcome::Refused) {
        const QStringList before = rowsBefore.split(QLatin1Char(' '));
        const QString rowsAfter = RowCounts(entry.empid);
        const QStringList after = rowsAfter.split(QLatin1Char(' '));
        for (qsizetype i = 0; i < before.size() && i < after.size(); ++i)
            if (!before.at(i).isEmpty() && !after.at(i).isEmpty() && after.at(i).toLong() < before.at(i).toLong()) {
                entry.messages << QStringLiteral("(a refused delete took rows: %1 before, %2 after)")
                                      .arg(rowsBefore, rowsAfter);
                break;
            }
    }
    Log(entry);
    app.CloseAllDocuments(true);
    QCoreApplication::processEvents();
}

// An employee (most often one of the new ones) marked as a leaver on his Leaver page, from a
// day of the run, while other users add his rows from windows they opened before; one who has
// left is taken back (the box cleared), so that the shared employees come back.
void SoakUser::MarkLeaver(CKybApp& app)
{
    SoakEntry entry = NewEntry(QStringLiteral("leaver"));
    if (!PickEmployee(entry, 0.6))
        return;
    const size_t thrown = SoakThrownCount();
    auto* page = dynamic_cast<CEmpPage15*>(OpenRecordPage(app, entry, EmpPage::Leaver));
    if (!page)
        return;
    CEmpView* view = FindOpenEmployeeDoc(entry.empid)->GetEmpView();
    auto* left = page->GetDlgItem<QAbstractButton>(CEmpPage15::IDC_LEFT);
    const bool back = left->isChecked();
    if (back) {
        entry.action = QStringLiteral("leaver back");
        SoakRuleInputs::SaveBegun(entry.action);
        left->click();
    } else {
        left->click();
        const QDate day = SoakRowDate(m_options.epochMs, 0, false);
        entry.from = day.toString(Qt::ISODate);
        page->GetDlgItem<CMaskedEdit>(CEmpPage15::IDC_DATE_LEFT)->SetData(day.toString(QStringLiteral("dd/MM/yyyy")));
    }
    Timed(entry, [view] { return view->SaveRecord(true); });
    Finish(entry, thrown);
    Log(entry);
    app.CloseAllDocuments(true);
    QCoreApplication::processEvents();
}

// A holiday of one to three days in the coming weeks of the employee's current holiday year,
// through the Holidays page's Add and its dialog.
void SoakUser::AddHoliday(CKybApp& app)
{
    SoakEntry entry = NewEntry(QStringLiteral("holiday"));
    PickEmployee(entry, 0);
    const size_t thrown = SoakThrownCount();
    auto* page = dynamic_cast<CEmpPage17*>(OpenRecordPage(app, entry, EmpPage::Holidays));
    if (!page)
        return;
    QDate from = QDate::currentDate().addDays(std::uniform_int_distribution<int>(1, 40)(m_random));
    while (from.dayOfWeek() > 5)
        from = from.addDays(1);
    const int days = std::uniform_int_distribution<int>(1, 3)(m_random);
    entry.from = from.toString(Qt::ISODate);
    entry.amount = days;
    SaveThroughDialog(entry, [page] { page->OnAdd(); }, [&](CHistoryRecordDlg* dlg) {
        dlg->SetDlgItemText(CHolidayDlg::IDC_START, from.toString(QStringLiteral("dd/MM/yyyy")));
        dlg->SetDlgItemText(CHolidayDlg::IDC_END, from.addDays(days - 1).toString(QStringLiteral("dd/MM/yyyy")));
        dlg->SetDlgItemText(CHolidayDlg::IDC_DAYS, QString::number(days));
        dlg->SetDlgItemText(CHolidayDlg::IDC_NARRATIVE, entry.tag);
        QThread::msleep(std::uniform_int_distribution<unsigned>(0, 600)(m_random)); // the dialog stands
    });
    Finish(entry, thrown);
    if (entry.outcome == SoakEntry::Outcome::Stored)
        entry.readBack = ReadBack(QStringLiteral("SELECT [Taken] FROM [e-hols] WHERE [Nar] = '%1'").arg(entry.tag));
    Log(entry);
    app.CloseAllDocuments(true);
    QCoreApplication::processEvents();
}

// An action recorded for one of the company's applicants, as the applicant window's Add
// records one: a note needing no response, its narrative the save's tag, under the next
// action id the program finds.
void SoakUser::AddApplicantAction()
{
    QList<std::pair<long, QString>> applicants;
    try {
        OdbcStatement st(*m_worker);
        st.execDirect(m_worker->rewriter().rewrite(
            QStringLiteral("SELECT [ApplicantID], [VacancyRef] FROM [Applicant] ORDER BY [ApplicantID]")));
        while (st.fetch() && applicants.size() < 3)
            applicants.append({st.getText(1).toLong(), st.getText(2)});
    } catch (const CDBException&) {
        return; // a look another user's save held up
    }
    if (applicants.isEmpty())
        return;
    const auto& [applicant, vacancy] =
        applicants.at(std::uniform_int_distribution<qsizetype>(0, applicants.size() - 1)(m_random));
    SoakEntry entry = NewEntry(QStringLiteral("applicant action"));
    entry.empid = applicant;
    const size_t thrown = SoakThrownCount();
    CRecruitmentRules rules;
    CVRAction standard;
    QElapsedTimer wait;
    wait.start();
    // Now and then the recruiters' own standard action, which another user may delete meanwhile.
    const QString named = m_saves % 2 ? NewestNumbered(QStringLiteral("validVRAction"), QStringLiteral("Action"),
                                                       SoakDatabase::RecruitActionPrefix())
                                      : QStringLiteral("Interview Feedback");
    entry.from = named;
    // A user finds no action of the name in the list to pick: no save.
    if (!rules.FindStandardAction(named, standard))
        return;
    CVRProposedAction proposed;
    proposed.SetFromAction(standard, QStringLiteral("S%1").arg(m_options.user));
    proposed.CreationNarrative = entry.tag;
    const bool stored = rules.AddApplicantAction(proposed, applicant, vacancy, QString(),
                                                 QStringLiteral("S%1").arg(m_options.user), QString());
    entry.waitMs = double(wait.nsecsElapsed()) / 1e6;
    entry.outcome = stored ? SoakEntry::Outcome::Stored : SoakEntry::Outcome::Refused;
    entry.messages = m_messages;
    Finish(entry, thrown);
    Log(entry);
}
