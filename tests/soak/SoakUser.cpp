#include "SoakUser.h"

#include "AbsenceDlg.h"
#include "DBException.h"
#include "Database.h"
#include "DelegateBooking.h"
#include "DocTemplates.h"
#include "DocumentRow.h"
#include "EmpDoc.h"
#include "EmpPage4.h"
#include "EmpPageTable.h"
#include "EmpRecordWindows.h"
#include "EmpView.h"
#include "HistoryPage.h"
#include "HistoryRecordDlg.h"
#include "KybApp.h"
#include "MainFrame.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "OleContainer.h"
#include "PayChangeRun.h"
#include "PayHistoryDlg.h"
#include "PayrollImportRun.h"
#include "ProfileSet.h"
#include "PropertySheetEX.h"
#include "SoakDatabase.h"
#include "SystemParameters.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <cstdio>

namespace {

// Every saved row starts after the company's history: a day further for each quarter
// second of the run, so that later saves take later dates, as a day's work does, and two
// users on one employee within the same moment pick the same or neighbouring days. The
// global changes take odd days and the record window even ones, so that a change and a
// window's row never share a start (which the key refuses) and a race between them shows as
// what it leaves behind.
QDate SoakRowDate(qint64 epochMs, int jitterDays, bool globalChange)
{
    const qint64 since = QDateTime::currentMSecsSinceEpoch() - epochMs;
    qint64 days = 30 + since / 250 - jitterDays;
    if ((days % 2 == 1) != globalChange)
        ++days;
    return QDateTime::fromMSecsSinceEpoch(epochMs).date().addDays(days);
}

} // namespace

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
    // A question whether to go on in spite of a clash or a full course is answered No (or
    // Cancel), as a careful officer does: the rule it guards then holds for every user's save.
    SetMessageBoxHook([this](const QString& text, unsigned type) {
        m_messages << text;
        const unsigned buttons = type & 0xf;
        if (buttons == MB_OKCANCEL)
            return IDCANCEL;
        return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDNO : IDOK;
    });
    CKybApp app;
    app.SetDataSourceName(m_options.connect);
    app.SetUserInitials(QStringLiteral("S%1").arg(m_options.user));
    app.SetUserName(QStringLiteral("Soak user %1").arg(m_options.user));
    app.SetUserProfile(std::make_shared<CProfileSet>());
    CMainFrame frame(app);
    if (!frame.LoadFrame(128)) {
        std::fprintf(stderr, "soak user %d: the main frame could not be made\n", m_options.user);
        return 2;
    }
    RegisterDocTemplates(app);
    frame.show();
    // The start-up's read may meet another user's save on a SQLite file: tried again as a
    // user would start the program again.
    bool loaded = false;
    for (int attempt = 0; attempt < 5 && !loaded; ++attempt) {
        loaded = GetSystemParameters().Load();
        if (!loaded)
            QThread::msleep(1000);
    }
    if (!loaded) {
        std::fprintf(stderr, "soak user %d: the system parameters were not read: %s\n", m_options.user,
                     qPrintable(m_messages.join(QStringLiteral(" | "))));
        return 2;
    }
    // Read as the start-up reads, again while another user's save on a SQLite file holds it up.
    QString failure;
    for (int attempt = 0; attempt < 5 && !ReadCompany(app, failure); ++attempt)
        QThread::msleep(1000);
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "soak user %d: its own connection failed: %s\n", m_options.user,
                     qPrintable(failure));
        return 2;
    }
    // Every user begins at the run's start, once all have started.
    const qint64 early = m_options.epochMs - QDateTime::currentMSecsSinceEpoch();
    if (early > 0)
        QThread::msleep(static_cast<unsigned long>(early));
    std::uniform_int_distribution<int> pause(20, 250);
    // Half the saves write the pay and job rows, which most writers share; three in twenty
    // are global salary changes over the shared employees' department.
    std::uniform_int_distribution<int> which(0, 19);
    while (QDateTime::currentMSecsSinceEpoch() < m_options.endMs) {
        const int action = which(m_random);
        if (action < 5)
            AddHistoryRow(app, EmpPage::SalaryHistory, QStringLiteral("pay"));
        else if (action < 10)
            AddHistoryRow(app, EmpPage::JobHistory, QStringLiteral("job"));
        else if (action < 11)
            SaveEmployee(app);
        else if (action < 12)
            AddHistoryRow(app, EmpPage::Absence, QStringLiteral("absence"));
        else if (action < 14)
            StoreDocument(app);
        else if (action < 16)
            BookCourse(action == 15);
        else if (action < 17)
            ImportPayroll();
        else
            ChangeSalaries();
        QThread::msleep(static_cast<unsigned long>(pause(m_random)));
    }
    app.CloseAllDocuments(true);
    m_worker.reset();
    app.CloseDatabases();
    SetMessageBoxHook({});
    return 0;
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
                QStringLiteral("SELECT [DeptCode] FROM [Employee] WHERE [empid] = %1").arg(empid)));
            m_departments << (st.fetch() ? st.getText(1) : QString());
        }
        OdbcStatement st(*m_worker);
        st.execDirect(m_worker->rewriter().rewrite(
            QStringLiteral("SELECT [DiariedCourseID], [CourseCode], [StartDate], [EndDate], [Status], "
                           "[MaximumPlaces] FROM [DiariedCourse] "
                           "WHERE [CourseCode] LIKE 'SOAK%' ORDER BY [DiariedCourseID]")));
        while (st.fetch())
            m_courses.push_back({st.getText(1).toLong(), st.getText(2), st.getText(3), st.getText(4),
                                 st.getText(5), st.getText(6).toInt()});
    } catch (const CDBException& e) {
        failure = e.m_strError;
        return false;
    }
    return true;
}

QString SoakUser::NextTag(const QString& action)
{
    return QStringLiteral("soak u%1 %2 %3").arg(m_options.user).arg(action).arg(++m_saves);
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
    std::uniform_int_distribution<int> pick(0, static_cast<int>(m_options.employees.size()) - 1);
    std::uniform_int_distribution<int> jitter(0, 3);
    std::uniform_int_distribution<int> cents(100000, 300000);
    SoakEntry entry;
    entry.user = m_options.user;
    entry.action = action;
    entry.empid = m_options.employees.at(pick(m_random));
    entry.tag = NextTag(action);
    entry.amount = cents(m_random) / 100.0;
    m_messages.clear();
    auto* history = dynamic_cast<CHistoryPage*>(OpenRecordPage(app, entry, page));
    if (!history)
        return;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<CHistoryRecordDlg*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        shown = true;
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
                reason && reason->count() > 1)
                reason->setCurrentIndex(1);
            entry.amount = days;
        } else {
            type(CPayHistoryDlg::IDC_FROM, from);
            dlg->SetDlgItemText(CPayHistoryDlg::IDC_PAY, QString::number(entry.amount, 'f', 2));
            dlg->SetDlgItemText(CPayHistoryDlg::IDC_NOTES, entry.tag);
        }
        const int before = static_cast<int>(m_messages.size());
        QElapsedTimer wait;
        wait.start();
        dlg->RouteCommand(IDOK);
        entry.waitMs = double(wait.nsecsElapsed()) / 1e6;
        entry.outcome = dlg->isVisible() ? SoakEntry::Outcome::Refused : SoakEntry::Outcome::Stored;
        entry.messages = m_messages.mid(before);
        if (dlg->isVisible())
            dlg->RouteCommand(IDCANCEL);
    });
    history->OnAdd();
    if (!shown) {
        entry.outcome = SoakEntry::Outcome::Refused;
        entry.messages = m_messages;
        entry.messages.prepend(QStringLiteral("(the record dialog did not open)"));
    }
    Log(entry);
    app.CloseAllDocuments(true);
    QCoreApplication::processEvents();
}

void SoakUser::Log(const SoakEntry& entry)
{
    m_log.write(entry.format().toUtf8() + '\n');
    m_log.flush();
}

// The user opens the employee's record window, goes to the Work page, types a new e-mail
// address (one no other save types) and saves the record.
void SoakUser::SaveEmployee(CKybApp& app)
{
    std::uniform_int_distribution<int> pick(0, static_cast<int>(m_options.employees.size()) - 1);
    SoakEntry entry;
    entry.user = m_options.user;
    entry.action = QStringLiteral("employee");
    entry.empid = m_options.employees.at(pick(m_random));
    entry.tag = NextTag(entry.action);
    const QString email = QStringLiteral("u%1n%2@soak.test").arg(m_options.user).arg(m_saves);
    m_messages.clear();
    auto* work = dynamic_cast<CEmpPage4*>(OpenRecordPage(app, entry, EmpPage::Work));
    if (!work)
        return;
    CEmpView* view = FindOpenEmployeeDoc(entry.empid)->GetEmpView();
    work->SetDlgItemText(CEmpPage4::IDC_EMAIL, email);
    const int before = static_cast<int>(m_messages.size());
    QElapsedTimer wait;
    wait.start();
    const bool saved = view->SaveRecord(true);
    entry.waitMs = double(wait.nsecsElapsed()) / 1e6;
    entry.outcome = saved ? SoakEntry::Outcome::Stored : SoakEntry::Outcome::Refused;
    entry.messages = m_messages.mid(before);
    entry.from = email; // what the save wrote
    Log(entry);
    app.CloseAllDocuments(true);
    QCoreApplication::processEvents();
}

// A new version of the employee's contract stored over his document row, as the document
// editor stores a save: its items written into a container, the column written and checked
// by its length and digest in one transaction.
void SoakUser::StoreDocument(CKybApp& app)
{
    std::uniform_int_distribution<int> pick(0, static_cast<int>(m_options.employees.size()) - 1);
    std::uniform_int_distribution<int> size(1000, 400000);
    std::uniform_int_distribution<int> byte(0, 255);
    SoakEntry entry;
    entry.user = m_options.user;
    entry.action = QStringLiteral("document");
    entry.empid = m_options.employees.at(pick(m_random));
    entry.tag = NextTag(entry.action);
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
    m_messages.clear();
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
    Log(entry);
}

// A place on one of the soak's courses for a shared employee, through the booking the course
// window's Delegates page makes, with its checks and questions; or, half the time, the
// employee taken off the course again, so that places keep coming free.
void SoakUser::BookCourse(bool removing)
{
    if (m_courses.empty())
        return;
    std::uniform_int_distribution<int> pick(0, static_cast<int>(m_options.employees.size()) - 1);
    std::uniform_int_distribution<int> course(0, static_cast<int>(m_courses.size()) - 1);
    SoakEntry entry;
    entry.user = m_options.user;
    entry.action = removing ? QStringLiteral("unbooking") : QStringLiteral("booking");
    entry.empid = m_options.employees.at(pick(m_random));
    entry.tag = NextTag(entry.action);
    const CourseForBooking& chosen = m_courses.at(static_cast<size_t>(course(m_random)));
    entry.from = QString::number(chosen.id);
    m_messages.clear();
    QElapsedTimer wait;
    wait.start();
    const bool done = removing ? RemoveDelegate(chosen.id, entry.empid)
                               : BookDelegate(chosen, [&] { return entry.empid; }) == entry.empid;
    entry.waitMs = double(wait.nsecsElapsed()) / 1e6;
    entry.outcome = done ? SoakEntry::Outcome::Stored : SoakEntry::Outcome::Refused;
    entry.messages = m_messages;
    Log(entry);
}

// A payroll import of a few hundred U lines over the company's current employees, each
// correcting the pay of the newest pay row as the user read it just before (to an amount no
// other line gives), the employee's own names and dates kept: the run class the import's
// window runs on its worker's connection. The run is one save, and each line one of its own,
// told stored or refused by its code in the audit.
void SoakUser::ImportPayroll()
{
    struct Person
    {
        long empid;
        QString payroll, surname, firstname, employed, payFrom, jobFrom;
    };
    std::vector<Person> people;
    m_messages.clear();
    try {
        QHash<long, QString> payFrom;
        QHash<long, QString> jobFrom;
        for (auto [table, into] : {std::pair{"e-payhist", &payFrom}, std::pair{"e-jobs", &jobFrom}}) {
            OdbcStatement st(*m_worker);
            st.execDirect(m_worker->rewriter().rewrite(
                QStringLiteral("SELECT [empid], MAX([datefrom]) FROM [%1] GROUP BY [empid]")
                    .arg(QLatin1String(table))));
            while (st.fetch())
                into->insert(st.getText(1).toLong(), st.getText(2));
        }
        OdbcStatement st(*m_worker);
        st.execDirect(m_worker->rewriter().rewrite(QStringLiteral(
            "SELECT [empid], [PayrollID], [Surname], [Firstname], [dateemploy] FROM [Employee] "
            "WHERE [left] = FALSE AND [IncludeInPayroll] = TRUE ORDER BY [empid]")));
        while (st.fetch()) {
            const long empid = st.getText(1).toLong();
            if (payFrom.contains(empid) && jobFrom.contains(empid))
                people.push_back({empid, st.getText(2), st.getText(3), st.getText(4), st.getText(5),
                                  payFrom.value(empid), jobFrom.value(empid)});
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
        file << fields.mid(1).join(QLatin1Char(','));
        SoakEntry line;
        line.user = m_options.user;
        line.action = QStringLiteral("import line");
        line.empid = p.empid;
        line.tag = QStringLiteral("%1 line %2").arg(tag).arg(n + 1);
        line.from = p.payFrom.left(10);
        line.amount = fields[59].toDouble();
        lines.push_back(line);
    }
    CPayrollImportRun run{QString()};
    QElapsedTimer wait;
    wait.start();
    const bool imported = run.ImportData(*m_worker, file.join(QStringLiteral("\r\n")).toUtf8());
    const double waitMs = double(wait.nsecsElapsed()) / 1e6;
    SoakEntry whole;
    whole.user = m_options.user;
    whole.action = QStringLiteral("import");
    whole.tag = tag;
    whole.waitMs = waitMs;
    whole.outcome = imported ? SoakEntry::Outcome::Stored : SoakEntry::Outcome::Refused;
    if (!imported)
        whole.messages << run.Error();
    Log(whole);
    for (size_t i = 0; i < lines.size(); ++i) {
        SoakEntry& line = lines[i];
        line.waitMs = waitMs;
        const int code = imported && i < run.Codes().size() ? run.Codes()[i] : -1;
        line.outcome = code == 0 ? SoakEntry::Outcome::Stored : SoakEntry::Outcome::Refused;
        if (!imported)
            line.messages << run.Error();
        else if (code != 0)
            line.messages << QStringLiteral("Code %1: %2").arg(code).arg(CPayrollImportRun::CodeText(code));
        Log(line);
    }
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
    criteria.kind = PayChangeCriteria::Amount;
    criteria.amount = amount(m_random);
    const QDate effective = SoakRowDate(m_options.epochMs, jitter(m_random), true);
    criteria.effective = effective.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    criteria.today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    CPayChangeRun run(criteria);
    const QString tag = NextTag(QStringLiteral("salary"));
    QElapsedTimer wait;
    wait.start();
    const bool updated = run.Update(*m_worker);
    const double waitMs = double(wait.nsecsElapsed()) / 1e6;
    SoakEntry entry;
    entry.user = m_options.user;
    entry.action = QStringLiteral("salary");
    entry.tag = tag;
    entry.from = effective.toString(Qt::ISODate);
    entry.waitMs = waitMs;
    if (!updated) {
        entry.outcome = SoakEntry::Outcome::Refused;
        entry.messages << run.Error();
        Log(entry);
        return;
    }
    // Each employee the audit lists as changed is a save told stored; the others were
    // refused by the change's own rules, which the audit names.
    entry.outcome = SoakEntry::Outcome::Stored;
    bool any = false;
    for (const PayChangeLine& line : run.Lines()) {
        if (line.refusal != PayChangeLine::None)
            continue;
        any = true;
        entry.empid = line.empid;
        entry.amount = line.newPay;
        Log(entry);
    }
    if (!any) {
        entry.empid = 0;
        Log(entry);
    }
}
