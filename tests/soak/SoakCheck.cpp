#include "SoakCheck.h"
#include "SoakRecruiter.h"

#include "DBException.h"
#include "Database.h"
#include "DocumentRow.h"
#include "EmployeeTables.h"
#include "OdbcStatement.h"
#include "OleContainer.h"
#include "SoakDatabase.h"
#include "SoakOfficeCheck.h"
#include "SoakRules.h"
#include "SoakUser.h"

#include <QHash>
#include <QSet>
#include <map>
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

const QString kSavedAsTold = QStringLiteral("a save told stored is in the database as saved");
const QString kRefusedInWords = QStringLiteral("a refused save said why in words");
const QString kRefusedStoredNothing = QStringLiteral("a refused save stored nothing of itself");
const QString kLockAsBadData =
    QStringLiteral("no message shows another user's lock or a deadlock as bad data");
const QString kRawError = QStringLiteral("no message shows the database's raw error text");
const QString kNoCrash = QStringLiteral("no user crashed or hung");
const QString kNoLongWait = QStringLiteral("no save waited past the engine's time-out and a margin");
const QString kImportBound = QStringLiteral("no payroll import ran past its bound");
const QString kLastSaved =
    QStringLiteral("an e-mail address and a document hold what the last save told stored wrote");
const QString kNoOrphan = QStringLiteral("no row of any table of the employee's list without its employee");
const QString kOwnRows = QStringLiteral("no employee holds a row a save made for another employee");
const QString kDeadlock = QStringLiteral("no deadlock between two of the program's own saves");
const QString kBoxInHold = QStringLiteral("no message shown while the user's save held a transaction open");
const QString kRefusedChange = QStringLiteral("a refused global change stored nothing");
const QString kComposedKey = QStringLiteral("no save refused for a key the user never typed");
const QString kEveryKindStored = QStringLiteral("every kind of save the soak tries often is stored at least once");
// Tries of one kind of save, all refused, that say its data refuses it rather than the run's
// contention.
constexpr int kTriesToTell = 30;
const QString kReadBeforeHold =
    QStringLiteral("no save refused as busy on SQLite because it read before it held");
const QString kAfterDelete =
    QStringLiteral("no save told stored for an employee deleted before it began");
const QString kBusyDuringBox =
    QStringLiteral("no save refused as busy while another user's box stood inside a transaction");
const QString kDocumentWhole = QStringLiteral("no document row half-written (length and md5 as stored)");
const QString kAbsenceOverlap = QStringLiteral("no two absences of one employee overlap");
const QString kHolidayOverlap = QStringLiteral("no two holidays of one employee overlap");
const QString kNoClash = QStringLiteral("no two course bookings of one employee clash");
const QString kImportAudit = QStringLiteral("the payroll import's audit matches what it stored");
const QString kGuarded = QStringLiteral("no write without its guard");
const QString kIntegrity = QStringLiteral("SQLite integrity check ok");
const QString kRefusedDeleteKeepsRows = QStringLiteral("a refused delete leaves all of the employee's rows");

// The program's lock time-out on PostgreSQL is 10 s; SQLite's driver gives up on a busy file
// after 5 s. A save that waits longer than that and a margin waited twice, or on something the
// program does not bound. An import does the work of hundreds of saves: it has a bound of its
// own. The margin and the import's bound are a quiet machine's: they grow with the run's
// slowness, the time-outs (the program's) do not.
constexpr double kMarginMs = 2000;
constexpr double kPostgresTimeOutMs = 10000;
constexpr double kSQLiteTimeOutMs = 5000;
constexpr double kImportBoundMs = 60000;

// The saves whose key the user typed or chose (a day, a code, a course): a duplicate there is
// the rule's refusal. Every other key is one the program makes; the holiday allocation's
// days are the run's, checked under its hold, so a duplicate there is a fault too.
bool KeyTyped(const QString& action)
{
    static const QSet<QString> typed{
        QStringLiteral("pay"),          QStringLiteral("job"),        QStringLiteral("absence"),
        QStringLiteral("holiday"),      QStringLiteral("benefit"),    QStringLiteral("car"),
        QStringLiteral("appraisal"),    QStringLiteral("qualification"), QStringLiteral("discipline"),
        QStringLiteral("grievance"),    QStringLiteral("training profile"), QStringLiteral("training need"),
        QStringLiteral("document"),     QStringLiteral("import line"),
        QStringLiteral("user new"),     QStringLiteral("profile new"), QStringLiteral("payroll profile new"),
        QStringLiteral("hol holiday"),  QStringLiteral("hol year add"), QStringLiteral("grade pay"),
        QStringLiteral("pay start"),    QStringLiteral("job start"),  QStringLiteral("shift new"),
        QStringLiteral("shift rename"), QStringLiteral("standard action add"), QStringLiteral("standard need"),
        QStringLiteral("code new")};
    return typed.contains(action);
}

// The saves of one employee's rows, which his delete must meet: a save of his begun after the
// delete was told stored must find him gone.
bool SavesEmployeeRows(const QString& action)
{
    static const QSet<QString> rows{
        QStringLiteral("pay"),        QStringLiteral("job"),          QStringLiteral("absence"),
        QStringLiteral("holiday"),    QStringLiteral("employee"),     QStringLiteral("document"),
        QStringLiteral("note"),       QStringLiteral("benefit"),      QStringLiteral("car"),
        QStringLiteral("appraisal"),  QStringLiteral("qualification"), QStringLiteral("discipline"),
        QStringLiteral("grievance"),  QStringLiteral("training profile"), QStringLiteral("training need"),
        QStringLiteral("place cost"), QStringLiteral("place action"), QStringLiteral("booking"),
        QStringLiteral("leaver"),     QStringLiteral("leaver back"), QStringLiteral("start date"),
        QStringLiteral("payroll number"), QStringLiteral("grade pay")};
    return rows.contains(action);
}

// The values a thing may hold after the saves told stored of it: the value of the save that
// ended last, or of any that ran at the same time as that one (which of those committed last
// cannot be told from outside). Empty when there was none.
QSet<QString> LastSaved(const std::vector<const SoakEntry*>& saves)
{
    const SoakEntry* last = nullptr;
    for (const SoakEntry* e : saves)
        if (!last || e->endMs > last->endMs)
            last = e;
    QSet<QString> values;
    if (!last)
        return values;
    const double lastStart = double(last->endMs) - last->waitMs;
    for (const SoakEntry* e : saves)
        if (double(e->endMs) >= lastStart)
            values.insert(e->from);
    return values;
}

// The state a save's refusals were thrown with ("(state 40P01 native 7)"), in order.
QStringList States(const SoakEntry& e)
{
    QStringList states;
    for (const QString& m : e.messages)
        if (m.startsWith(QLatin1String("(state ")))
            states << m.mid(7).section(QLatin1Char(' '), 0, 0);
    return states;
}

// A refusal thrown for a duplicate key: PostgreSQL's unique violation, SQLite's constraint
// code (19, in its extended forms) as the driver reports it.
bool ThrewDuplicate(const SoakEntry& e)
{
    for (const QString& m : e.messages) {
        if (!m.startsWith(QLatin1String("(state ")))
            continue;
        const QString state = m.section(QLatin1Char(' '), 1, 1);
        const int native = m.section(QLatin1Char(' '), 3, 3).chopped(1).toInt();
        if (state == QLatin1String("23505") || state == QLatin1String("23000") ||
            (state == QLatin1String("HY000") && (native & 0xff) == 19))
            return true;
    }
    return false;
}

bool HoldsAny(const QString& text, std::initializer_list<const char*> words)
{
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return text.contains(QLatin1String(w), Qt::CaseInsensitive); });
}

// Words a driver or server uses for a lock, a deadlock or a serialization failure: a
// message holding them passed the database's text to the user instead of the program's.
bool ReadsAsLock(const QString& text)
{
    return HoldsAny(text, {"deadlock", "could not serialize", "database is locked", "lock timeout",
                           "due to lock", "could not obtain lock", "SQLITE_BUSY", "40P01", "40001", "55P03"});
}

// The marks of a driver's or server's own error text.
bool ReadsAsRawError(const QString& text)
{
    return HoldsAny(text, {"[unixODBC]", "SQLSTATE", "State:", "ERROR: ", "[SQLite]",
                           "violates unique constraint", "UNIQUE constraint failed"});
}

// A pay row holds the pay it was saved with, or one a payroll import line told stored wrote
// over it since.
bool PayAsSaved(double held, double saved, const QSet<qint64>& imported)
{
    return std::abs(held - saved) < 0.005 || imported.contains(qRound64(held * 100));
}

// Whether the program said why a save was not stored: a message that is no question, or a
// question the user answered by stopping. A question answered by going on says nothing of a
// refusal that came after it; the soak's own notes ("(the dialog did not open)") are not words
// the program said, nor is a box with no text.
bool ProgramSaid(const QStringList& messages)
{
    for (qsizetype i = 0; i < messages.size(); ++i) {
        if (messages.at(i).startsWith(QLatin1Char('(')) || messages.at(i).trimmed().isEmpty())
            continue;
        QString answer;
        for (qsizetype j = i + 1; j < messages.size() && messages.at(j).startsWith(QLatin1Char('(')); ++j)
            if (messages.at(j).startsWith(QLatin1String("(asked: ")))
                answer = messages.at(j);
        if (answer != QLatin1String("(asked: went on)"))
            return true;
    }
    return false;
}

// The native code of a busy refusal SQLite threw inside the transaction that had paused
// between its reads and its write; 0 for none. A transaction that holds first meets another
// user's hold at its hold, before it reads and pauses, and waits there for the lock's time-out;
// one refused busy after its own pause had read before it held. A run that writes in several
// transactions is judged by the one refused, not by a pause of an earlier one or before them.
int SQLiteBusyAtWrite(const SoakEntry& e)
{
    for (qsizetype i = 0; i < e.messages.size(); ++i) {
        const QString& m = e.messages.at(i);
        if (!m.startsWith(QLatin1String("(state HY000 ")))
            continue;
        const int native = m.section(QLatin1Char(' '), 3, 3).chopped(1).toInt();
        for (qsizetype j = i + 1; j < e.messages.size() && e.messages.at(j).startsWith(QLatin1String("(thrown ")); ++j)
            if ((native & 0xff) == 5 && e.messages.at(j) == QLatin1String("(thrown in its transaction after its pause)"))
                return native;
    }
    return 0;
}

// A designed field's value a record save typed, from the soak's note of it; empty for none.
QString DesignedTyped(const SoakEntry& e)
{
    const QString note = QStringLiteral("(designed field typed: ");
    for (const QString& m : e.messages)
        if (m.startsWith(note))
            return m.mid(note.size()).chopped(1);
    return {};
}

} // namespace

SoakCheck::SoakCheck(CDatabase& db, bool postgres) : m_db(db), m_postgres(postgres)
{
    for (const QString& name : {kSavedAsTold, kRefusedInWords, kRefusedStoredNothing})
        Named(name);
    for (const SoakRule& rule : SoakRules())
        Named(rule.words);
    for (const QString& name : {kAbsenceOverlap, kHolidayOverlap, kNoClash, kImportAudit})
        Named(name);
    for (const QString& name : {kNoOrphan, kOwnRows, kAfterDelete, kRefusedDeleteKeepsRows, kLastSaved, kRefusedChange,
                                kDeadlock, kBoxInHold, kBusyDuringBox, kComposedKey, kReadBeforeHold, kEveryKindStored})
        Named(name);
    for (const QString& name :
         {kDocumentWhole, kLockAsBadData, kRawError, kNoCrash, kNoLongWait, kImportBound, kGuarded})
        Named(name);
    for (const QString& name : SoakOfficeCheck::Names())
        Named(name);
    if (!m_postgres)
        Named(kIntegrity);
}

SoakCheck::Invariant& SoakCheck::Named(const QString& name)
{
    for (Invariant& i : m_invariants)
        if (i.name == name)
            return i;
    m_invariants.push_back({name, 0, {}});
    return m_invariants.back();
}

void SoakCheck::Break(const QString& name, const QString& example)
{
    Invariant& i = Named(name);
    ++i.breaks;
    if (i.examples.size() < 5 && !i.examples.contains(example))
        i.examples << example;
}

bool SoakCheck::AllHeld() const
{
    return std::all_of(m_invariants.begin(), m_invariants.end(),
                       [](const Invariant& i) { return i.breaks == 0; });
}

QStringList SoakCheck::Column(const QString& sql)
{
    OdbcStatement st(m_db);
    st.execDirect(m_db.rewriter().rewrite(sql));
    QStringList values;
    const SQLSMALLINT columns = st.numResultCols();
    while (st.fetch()) {
        QStringList row;
        for (SQLSMALLINT c = 1; c <= columns; ++c)
            row << st.getText(static_cast<SQLUSMALLINT>(c));
        values << row.join(QLatin1Char('\t'));
    }
    return values;
}

// The rules a save checks for one user that the list of rules (SoakRules) leaves out, as rows
// that break them: an employee's absences or holidays that overlap, and his places on the
// soak's own courses whose dates overlap (the training officers' courses, which they move,
// are held against the log after the run: CheckCoursesAndHolidays).
void SoakCheck::CheckRules(bool polling)
{
    // Each later row that overlaps an earlier one, with the earliest it overlaps.
    const auto overlapping = [this](const QString& table, const QString& employee) {
        return Column(
            QStringLiteral("SELECT b.[%2], b.[datefrom], MIN(a.[datefrom]) FROM [%1] a, [%1] b WHERE "
                           "a.[%2] = b.[%2] AND a.[datefrom] < b.[datefrom] AND (a.[dateto] IS NULL OR "
                           "a.[dateto] >= b.[datefrom]) GROUP BY b.[%2], b.[datefrom]")
                .arg(table, employee));
    };
    const QString overlap = QStringLiteral("employee %1: the row from %2 overlaps the one from %3");
    Count(kAbsenceOverlap, overlapping(QStringLiteral("e-absence"), QStringLiteral("empid")), polling,
          overlap);
    Count(kHolidayOverlap,
          Column(QStringLiteral("SELECT b.[empid], b.[StartDate], MIN(a.[StartDate]) FROM [e-hols] a, [e-hols] b "
                                "WHERE a.[empid] = b.[empid] AND a.[StartDate] < b.[StartDate] AND a.[EndDate] >= "
                                "b.[StartDate] GROUP BY b.[empid], b.[StartDate]")),
          polling, overlap);
    const QStringList clashes = Column(
        QStringLiteral(
            "SELECT a.[EmployeeID], a.[DiariedCourseID], b.[DiariedCourseID] FROM [DelegatePlace] a, "
            "[DelegatePlace] b, "
            "[DiariedCourse] ca, [DiariedCourse] cb WHERE a.[EmployeeID] = b.[EmployeeID] AND "
            "a.[DiariedCourseID] < "
            "b.[DiariedCourseID] AND ca.[DiariedCourseID] = a.[DiariedCourseID] AND cb.[DiariedCourseID] = "
            "b.[DiariedCourseID] AND ca.[StartDate] <= cb.[EndDate] AND cb.[StartDate] <= ca.[EndDate] AND "
            "a.[DiariedCourseID] >= %1 AND ca.[CourseCode] NOT LIKE '%2%' AND cb.[CourseCode] NOT LIKE '%2%'")
            .arg(SoakDatabase::kFirstCourse)
            .arg(SoakDatabase::TrainerCodePrefix()));
    Count(kNoClash, clashes, polling, QStringLiteral("employee %1 on courses %2 and %3"));
    // Every table of the employee's list whose rows are his, as the program reads the list: a
    // table added to it is looked at here too.
    QStringList orphans;
    for (const EmployeeColumn& c : EmployeeTables()) {
        const bool own = c.kind == EmployeeColumnKind::Rows ||
                         (c.kind == EmployeeColumnKind::Record && c.table.compare(QLatin1String("Employee"), Qt::CaseInsensitive) != 0);
        if (own)
            orphans << Column(QStringLiteral("SELECT '%1', [%2], COUNT(*) FROM [%1] WHERE [%2] NOT IN "
                                             "(SELECT [empid] FROM [Employee]) GROUP BY [%2]")
                                  .arg(c.table, c.column));
    }
    Count(kNoOrphan, orphans, polling, QStringLiteral("%1: %3 rows of employee %2, who is not there"));
}

// Rows that break a rule: before the run they are the baseline; during and after it the
// highest number seen above the baseline is the rule's count of breaks.
void SoakCheck::Count(const QString& name, const QStringList& rows, bool polling, const QString& example)
{
    if (!polling) {
        m_baseline.emplace(name, static_cast<int>(rows.size()));
        return;
    }
    Invariant& i = Named(name);
    const int breaks = std::max(0, static_cast<int>(rows.size()) - m_baseline[name]);
    i.breaks = std::max(i.breaks, breaks);
    for (const QString& row : rows) {
        if (breaks == 0 || i.examples.size() >= 5)
            break;
        QString text = example;
        for (const QString& value : row.split(QLatin1Char('\t')))
            text = text.arg(value.endsWith(QLatin1String(" 00:00:00")) ? value.left(10) : value);
        if (!i.examples.contains(text))
            i.examples << text;
    }
}

void SoakCheck::Baseline()
{
    CheckRules(false);
    CheckRuleList(false, nullptr);
}

void SoakCheck::Poll()
{
    CheckRules(true);
    CheckRuleList(true, nullptr);
}

// Every rule of the list: the rows of its invariant that its judge does not clear (with the
// log after the run, without it during the run) and that were not there before the run.
void SoakCheck::CheckRuleList(bool polling, const std::vector<SoakEntry>* log)
{
    for (const SoakRule& rule : SoakRules()) {
        QList<QStringList> rows;
        {
            OdbcStatement st(m_db);
            st.execDirect(m_db.rewrite(rule.invariant));
            const SQLSMALLINT columns = st.numResultCols();
            while (st.fetch()) {
                QStringList row;
                for (SQLSMALLINT c = 1; c <= columns; ++c)
                    row << st.getText(static_cast<SQLUSMALLINT>(c));
                rows << row;
            }
        }
        QSet<QString> breaking;
        for (const QStringList& row : rows)
            if (!rule.judge || !rule.judge(row, rows, log))
                breaking.insert(row.join(QLatin1Char('\t')));
        if (!polling) {
            m_ruleBaseline[rule.words] = breaking;
            continue;
        }
        Invariant& i = Named(rule.words);
        const QSet<QString>& before = m_ruleBaseline[rule.words];
        QStringList found;
        for (const QString& row : breaking)
            if (!before.contains(row))
                found << row;
        found.sort();
        i.breaks = std::max(i.breaks, static_cast<int>(found.size()));
        for (const QString& row : found) {
            if (i.examples.size() >= 5)
                break;
            QString text = rule.example;
            for (const QString& value : row.split(QLatin1Char('\t')))
                text = text.arg(value.endsWith(QLatin1String(" 00:00:00")) ? value.left(10) : value);
            if (!i.examples.contains(text))
                i.examples << text;
        }
    }
}

void SoakCheck::CheckSaves(const std::vector<SoakEntry>& entries)
{
    struct Row
    {
        QString action;
        long empid;
        QString from;
        double number; // the pay, or an absence's days
    };
    QHash<QString, Row> rows;
    std::vector<std::pair<QString, QString>> tagged = {
        {QStringLiteral("pay"),
         QStringLiteral("SELECT [Notes], [empid], [datefrom], [pay] FROM [e-payhist]")},
        {QStringLiteral("job"), QStringLiteral("SELECT [Notes], [empid], [datefrom], [HoursPerWeek] FROM [e-jobs]")},
        {QStringLiteral("absence"),
         QStringLiteral("SELECT [comments], [empid], [datefrom], [noofdays] FROM [e-absence]")},
        {QStringLiteral("holiday"), QStringLiteral("SELECT [Nar], [empid], [StartDate], [Taken] FROM [e-hols]")},
        {QStringLiteral("training need"),
         QStringLiteral("SELECT [TrainingNeed], [EmployeeID], '', 0 FROM [Employee_TrainingNeed]")}};
    for (const QString& query : SoakUser::TaggedRecordQueries())
        tagged.emplace_back(query.section(QLatin1Char('\t'), 0, 0), query.section(QLatin1Char('\t'), 1));
    for (const auto& [action, select] : tagged) {
        OdbcStatement st(m_db);
        st.execDirect(m_db.rewriter().rewrite(select));
        while (st.fetch()) {
            // A long column is read once: the driver gives nothing the second time.
            const QString tag = st.getText(1);
            if (tag.startsWith(QLatin1String("soak u")))
                rows.insert(
                    action + QLatin1Char(' ') + tag, {action, st.getText(2).toLong(), st.getText(3).left(10), st.getText(4).toDouble()});
        }
    }
    // Each tagged row is under the person its save was for: an id given again to a new
    // employee does not take over a deleted one's rows.
    QHash<long, QString> surnames;
    for (const QString& row : Column(QStringLiteral("SELECT [empid], [Surname] FROM [Employee]")))
        surnames.insert(row.section(QLatin1Char('\t'), 0, 0).toLong(), row.section(QLatin1Char('\t'), 1));
    QHash<QString, const SoakEntry*> byTag;
    QSet<QString> deleted; // the persons a delete was told stored of
    QHash<long, qint64> lastDeleted; // by employee id, when his last delete told stored ended
    for (const SoakEntry& e : entries) {
        byTag.insert(e.tag, &e);
        if (e.action == QLatin1String("delete") && e.outcome == SoakEntry::Outcome::Stored) {
            deleted.insert(e.person);
            lastDeleted[e.empid] = std::max(lastDeleted.value(e.empid), e.endMs);
        }
    }
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it) {
        const QString tag = it.key().mid(it->action.size() + 1);
        const SoakEntry* save = byTag.value(tag);
        const auto holder = surnames.constFind(it->empid);
        if (save && save->action == it->action && holder != surnames.constEnd() && *holder != save->person)
            Break(kOwnRows, QStringLiteral("%1 row of %2 (saved for %3) is held by employee %4, %5")
                                .arg(it->action, tag, save->person)
                                .arg(it->empid)
                                .arg(*holder));
    }
    // The global change's rows have no note of their own: each is the employee's row from the
    // effective day, which no other row of his can share.
    QHash<QString, double> changed;
    {
        OdbcStatement st(m_db);
        st.execDirect(
            m_db.rewriter().rewrite(QStringLiteral("SELECT [empid], [datefrom], [pay] FROM [e-payhist] WHERE "
                                                   "[changereason] = 'Global Pay Change'")));
        while (st.fetch())
            changed.insert(st.getText(1) + QLatin1Char(' ') + st.getText(2).left(10),
                           st.getText(3).toDouble());
    }
    // Every pay row by "empid day", and the pays of the import lines told stored, by row.
    QHash<QString, double> payRows;
    {
        OdbcStatement st(m_db);
        st.execDirect(
            m_db.rewriter().rewrite(QStringLiteral("SELECT [empid], [datefrom], [pay] FROM [e-payhist]")));
        while (st.fetch())
            payRows.insert(st.getText(1) + QLatin1Char(' ') + st.getText(2).left(10),
                           st.getText(3).toDouble());
    }
    QHash<QString, QSet<qint64>> importedPays;
    for (const SoakEntry& e : entries)
        if (e.action == QLatin1String("import line") && e.outcome == SoakEntry::Outcome::Stored)
            importedPays[QStringLiteral("%1 %2").arg(e.empid).arg(e.from)].insert(qRound64(e.amount * 100));
    QHash<long, QString> emails;
    QSet<QString> emailsStored;
    {
        OdbcStatement st(m_db);
        st.execDirect(m_db.rewriter().rewrite(
            QStringLiteral("SELECT [empid], [coemail] FROM [Employee] WHERE [coemail] LIKE '%@soak.test'")));
        while (st.fetch())
            emails.insert(st.getText(1).toLong(), st.getText(2));
    }
    for (const SoakEntry& e : entries)
        if (e.action == QLatin1String("employee") && e.outcome == SoakEntry::Outcome::Stored)
            emailsStored.insert(e.from);
    // Places on the soak's courses ("course employee"), those a booking was told stored, and
    // the rules a booking checks for one user: no clash with another course of the employee's,
    // no more places than the course's maximum.
    QSet<QString> places;
    QSet<QString> placesStored;
    QSet<QString> placesRemoved;
    for (const QString& place :
         Column(QStringLiteral("SELECT [DiariedCourseID], [EmployeeID] FROM [DelegatePlace] "
                               "WHERE [DiariedCourseID] >= %1")
                    .arg(SoakDatabase::kFirstCourse)))
        places.insert(QString(place).replace(QLatin1Char('\t'), QLatin1Char(' ')));
    for (const SoakEntry& e : entries) {
        if (e.outcome != SoakEntry::Outcome::Stored)
            continue;
        if (e.action == QLatin1String("booking"))
            placesStored.insert(QStringLiteral("%1 %2").arg(e.from).arg(e.empid));
        else if (e.action == QLatin1String("unbooking"))
            placesRemoved.insert(QStringLiteral("%1 %2").arg(e.from).arg(e.empid));
    }
    // Each document row holds a whole container, whose length and digest the engine gives as
    // the bytes read give them, and which is the seed or one a save was told stored.
    QHash<long, QString> documents; // "length digest" by employee
    QSet<QString> documentsStored;
    for (const SoakEntry& e : entries)
        if (e.action == QLatin1String("document") && e.outcome == SoakEntry::Outcome::Stored)
            documentsStored.insert(e.from);
    {
        const CDocumentRow::Fingerprint seed = CDocumentRow::FingerprintOf(SoakDatabase::SeedDocument());
        documentsStored.insert(QStringLiteral("%1 %2").arg(seed.length).arg(seed.digest));
    }
    for (const QString& id :
         Column(QStringLiteral("SELECT [empid] FROM [EmployeeDocuments] WHERE [Description] = '%1'")
                    .arg(SoakDatabase::DocumentDescription()))) {
        const CDocumentRow row(QStringLiteral("EmployeeDocuments"), QStringLiteral("Documents"),
                               {{QStringLiteral("empid"), id.toLongLong()},
                                {QStringLiteral("Description"), SoakDatabase::DocumentDescription()}});
        const std::optional<QByteArray> bytes = row.ReadDocument(m_db);
        const std::optional<CDocumentRow::Fingerprint> stored = row.ReadFingerprint(m_db);
        const CDocumentRow::Fingerprint read = CDocumentRow::FingerprintOf(bytes.value_or(QByteArray()));
        const QString print = QStringLiteral("%1 %2").arg(read.length).arg(read.digest);
        documents.insert(id.toLong(), print);
        COleContainer container;
        QString why;
        if (!bytes || !stored || !(*stored == read) || !container.Read(*bytes, &why))
            Break(
                kDocumentWhole,
                QStringLiteral("employee %1: %2 bytes read, %3 %4")
                    .arg(id)
                    .arg(read.length)
                    .arg(
                        stored
                            ? QStringLiteral("the engine gives %1 %2").arg(stored->length).arg(stored->digest)
                            : QStringLiteral("no row"),
                        why));
        else if (!documentsStored.contains(print))
            Break(
                kSavedAsTold,
                QStringLiteral("employee %1's document (%2) is one no save was told stored").arg(id, print));
    }
    for (auto it = emails.constBegin(); it != emails.constEnd(); ++it)
        if (!emailsStored.contains(*it))
            Break(
                kSavedAsTold,
                QStringLiteral("employee %1 holds %2, which no save was told stored").arg(it.key()).arg(*it));
    // A later save told stored whose value is not there, with no save after it, was lost.
    std::map<long, std::vector<const SoakEntry*>> emailSaves, documentSaves;
    for (const SoakEntry& e : entries) {
        if (e.outcome != SoakEntry::Outcome::Stored)
            continue;
        if (e.action == QLatin1String("employee") && surnames.value(e.empid) == e.person)
            emailSaves[e.empid].push_back(&e);
        else if (e.action == QLatin1String("document"))
            documentSaves[e.empid].push_back(&e);
    }
    // The designed field of the Work page, as the e-mail address: the value of the last record
    // save told stored of the employee who holds the id now.
    QHash<long, QString> designed;
    for (const QString& row :
         Column(QStringLiteral("SELECT [empid], [SurgeryPostcode] FROM [Employee2] WHERE [SurgeryPostcode] LIKE 'u%n%'")))
        designed.insert(row.section(QLatin1Char('\t'), 0, 0).toLong(), row.section(QLatin1Char('\t'), 1));
    std::vector<SoakEntry> designedSaves;
    for (const SoakEntry& e : entries)
        if (e.action == QLatin1String("employee") && e.outcome == SoakEntry::Outcome::Stored &&
            !DesignedTyped(e).isEmpty() && surnames.value(e.empid) == e.person) {
            designedSaves.push_back(e);
            designedSaves.back().from = DesignedTyped(e);
        }
    std::map<long, std::vector<const SoakEntry*>> designedByEmployee;
    for (const SoakEntry& e : designedSaves)
        designedByEmployee[e.empid].push_back(&e);
    for (const auto& [empid, saves] : designedByEmployee)
        if (const QSet<QString> last = LastSaved(saves); !last.contains(designed.value(empid)))
            Break(kLastSaved, QStringLiteral("employee %1's designed field holds %2; the last save told stored wrote %3")
                                  .arg(empid)
                                  .arg(designed.value(empid), QStringList(last.begin(), last.end()).join(QLatin1String(" or "))));
    // A training profile given is under the person it was given to: an id given again does
    // not take over a deleted one's profiles.
    QSet<QString> profilesGiven; // "empid person profile" of every profile a save was told stored
    for (const SoakEntry& e : entries)
        if (e.action == QLatin1String("training profile") && e.outcome == SoakEntry::Outcome::Stored)
            profilesGiven.insert(QStringLiteral("%1 %2 %3").arg(e.empid).arg(e.person, e.from));
    QSet<QString> profilesTried; // "empid profile" of every profile a save gave
    for (const SoakEntry& e : entries)
        if (e.action == QLatin1String("training profile"))
            profilesTried.insert(QStringLiteral("%1 %2").arg(e.empid).arg(e.from));
    for (const QString& row : Column(QStringLiteral("SELECT [EmployeeID], [TNAProfile] FROM [Employee_TNAProfile]"))) {
        const long empid = row.section(QLatin1Char('\t'), 0, 0).toLong();
        const QString profile = row.section(QLatin1Char('\t'), 1);
        const auto holder = surnames.constFind(empid);
        if (holder != surnames.constEnd() && profilesTried.contains(QStringLiteral("%1 %2").arg(empid).arg(profile)) &&
            !profilesGiven.contains(QStringLiteral("%1 %2 %3").arg(empid).arg(*holder, profile)) &&
            holder->startsWith(QLatin1String("Soaknew")))
            Break(kOwnRows, QStringLiteral("training profile %1 given to another person is held by employee %2, %3")
                                .arg(profile)
                                .arg(empid)
                                .arg(*holder));
    }
    // When each person a delete was told stored of went.
    QHash<QString, qint64> deletedAt;
    for (const SoakEntry& e : entries)
        if (e.action == QLatin1String("delete") && e.outcome == SoakEntry::Outcome::Stored &&
            (!deletedAt.contains(e.person) || e.endMs < deletedAt.value(e.person)))
            deletedAt.insert(e.person, e.endMs);
    for (const auto& [empid, saves] : emailSaves)
        if (const QSet<QString> last = LastSaved(saves); !last.contains(emails.value(empid)))
            Break(kLastSaved, QStringLiteral("employee %1 holds %2; the last save told stored wrote %3")
                                  .arg(empid)
                                  .arg(emails.value(empid), QStringList(last.begin(), last.end()).join(QLatin1String(" or "))));
    for (const auto& [empid, saves] : documentSaves)
        if (const QSet<QString> last = LastSaved(saves); !last.contains(documents.value(empid)))
            Break(kLastSaved, QStringLiteral("employee %1's document is %2; the last save told stored wrote %3")
                                  .arg(empid)
                                  .arg(documents.value(empid), QStringList(last.begin(), last.end()).join(QLatin1String(" or "))));
    QHash<QString, long> applicantActions; // applicant by the action's narrative
    {
        OdbcStatement st(m_db);
        st.execDirect(m_db.rewriter().rewrite(
            QStringLiteral("SELECT [CreationNarrative], [ApplicantID] FROM [Applicant_Action]")));
        while (st.fetch()) {
            const QString tag = st.getText(1);
            if (tag.startsWith(QLatin1String("soak u")))
                applicantActions.insert(tag, st.getText(2).toLong());
        }
    }
    // Boxes shown inside a transaction, by user: from, to.
    struct Box
    {
        int user;
        qint64 from, to;
        QString tag;
    };
    std::vector<Box> boxes;
    for (const SoakEntry& e : entries)
        for (const QString& m : e.messages)
            if (m.startsWith(QLatin1String("(a box inside an open transaction from ")))
                boxes.push_back({e.user, m.section(QLatin1Char(' '), 7, 7).toLongLong(),
                                 m.section(QLatin1Char(' '), 9, 9).chopped(1).toLongLong(), e.tag});
    for (const SoakEntry& e : entries) {
        const QStringList states = States(e);
        const bool busy = std::any_of(states.begin(), states.end(), [](const QString& state) {
            return state == QLatin1String("HY000") || state.startsWith(QLatin1String("40")) ||
                   state == QLatin1String("55P03");
        });
        if (e.outcome == SoakEntry::Outcome::Refused && busy && e.action != QLatin1String("import line")) {
            const double started = double(e.endMs) - e.waitMs;
            for (const Box& b : boxes)
                if (b.user != e.user && double(b.from) < double(e.endMs) && double(b.to) > started) {
                    Break(kBusyDuringBox, QStringLiteral("%1 refused while %2's box stood").arg(e.tag, b.tag));
                    break;
                }
        }
        for (const QString& m : e.messages) {
            if (m.startsWith(QLatin1Char('(')))
                continue; // the soak's own note
            if (ReadsAsLock(m))
                Break(kLockAsBadData, QStringLiteral("%1: %2").arg(e.tag, m));
            else if (ReadsAsRawError(m))
                Break(kRawError, QStringLiteral("%1: %2").arg(e.tag, m));
        }
        // An import's time is its work, not a wait.
        const double timeOut = (m_postgres ? kPostgresTimeOutMs : kSQLiteTimeOutMs) + kMarginMs * m_slowness;
        if (e.action == QLatin1String("import") && e.waitMs > kImportBoundMs * m_slowness)
            Break(kImportBound, QStringLiteral("%1 ran %2 ms").arg(e.tag).arg(e.waitMs, 0, 'f', 0));
        else if (e.waitMs > timeOut && !e.action.startsWith(QLatin1String("import")))
            Break(kNoLongWait, QStringLiteral("%1 waited %2 ms").arg(e.tag).arg(e.waitMs, 0, 'f', 0));
        // PostgreSQL ends one side of a deadlock with 40P01; every save here is the program's.
        if (e.action != QLatin1String("import line") && States(e).contains(QLatin1String("40P01")))
            Break(kDeadlock, QStringLiteral("%1: %2").arg(e.tag, e.messages.join(QStringLiteral(" | "))));
        for (const QString& m : e.messages)
            if (m.startsWith(QLatin1String("(a box inside an open transaction")))
                Break(kBoxInHold, QStringLiteral("%1 (%2): %3").arg(e.tag, e.action, m));
        const QString told = QStringLiteral("%1: %2").arg(e.tag, e.messages.join(QStringLiteral(" | ")));
        if (e.outcome == SoakEntry::Outcome::Refused && !ProgramSaid(e.messages))
            Break(kRefusedInWords, told);
        if (e.outcome == SoakEntry::Outcome::Refused && !KeyTyped(e.action) && ThrewDuplicate(e))
            Break(kComposedKey, QStringLiteral("%1 (%2)").arg(told, e.action));
        if (!m_postgres && e.outcome == SoakEntry::Outcome::Refused && e.action != QLatin1String("import line"))
            if (const int busyCode = SQLiteBusyAtWrite(e); busyCode != 0)
                Break(kReadBeforeHold, QStringLiteral("%1 (%2) refused as busy (native %3) at its write, after %4 ms")
                                           .arg(e.tag, e.action)
                                           .arg(busyCode)
                                           .arg(e.waitMs, 0, 'f', 0));
        if (e.outcome == SoakEntry::Outcome::Stored && e.empid != 0 && SavesEmployeeRows(e.action) &&
            deletedAt.contains(e.person) && double(e.endMs) - e.waitMs > double(deletedAt.value(e.person)))
            Break(kAfterDelete, QStringLiteral("%1 (%2 for employee %3, %4, deleted %5 ms before it began)")
                                    .arg(e.tag, e.action)
                                    .arg(e.empid)
                                    .arg(e.person)
                                    .arg(double(e.endMs) - e.waitMs - double(deletedAt.value(e.person)), 0, 'f', 0));
        static const QSet<QString> lookedAtAbove{
            QStringLiteral("training profile"), QStringLiteral("course cost"),   QStringLiteral("place cost"),
            QStringLiteral("place action"),     QStringLiteral("new course"),    QStringLiteral("course cancel"),
            QStringLiteral("course move"),      QStringLiteral("completed mark"), QStringLiteral("diary action"),
            QStringLiteral("allocation"),       QStringLiteral("reports to"),    QStringLiteral("year close"),
            QStringLiteral("access"),           QStringLiteral("user new"),      QStringLiteral("user delete"),
            QStringLiteral("notes"),            QStringLiteral("profile new"),   QStringLiteral("profile delete"),
            QStringLiteral("payroll lines"),    QStringLiteral("payroll profile new"),
            QStringLiteral("payroll profile delete")};
        // What other saves read from another record, and the saves made with it: the rules over
        // those records look at their rows.
        static const QSet<QString> readByOthers{
            QStringLiteral("need course"),   QStringLiteral("standard need"),  QStringLiteral("profile remove"),
            QStringLiteral("profile give"),  QStringLiteral("need complete"),  QStringLiteral("grade amount"),
            QStringLiteral("grade pay"),     QStringLiteral("shift rename"),   QStringLiteral("shift new"),
            QStringLiteral("standard action delete"), QStringLiteral("standard action add"),
            QStringLiteral("budget year"),   QStringLiteral("standard days"),  QStringLiteral("pay start"),
            QStringLiteral("job start"),     QStringLiteral("job post"),      QStringLiteral("document open"),
            QStringLiteral("document rename"), QStringLiteral("code new"),   QStringLiteral("code delete"),
            QStringLiteral("system parameters"), QStringLiteral("company details")};
        if (lookedAtAbove.contains(e.action) || readByOthers.contains(e.action))
            continue; // their rows are the rules', the list's and SoakOfficeCheck's
        if (e.action == QLatin1String("import"))
            continue; // its lines are looked at one by one
        if (e.action == QLatin1String("import line")) {
            // Only the import writes an existing row's pay: the row holds the pay of a line
            // told stored, and never the pay of a refused one.
            const QString key = QStringLiteral("%1 %2").arg(e.empid).arg(e.from);
            const auto row = payRows.constFind(key);
            if (e.outcome == SoakEntry::Outcome::Stored &&
                (row == payRows.constEnd() || !importedPays.value(key).contains(qRound64(*row * 100))))
                Break(kImportAudit, QStringLiteral("%1 (employee %2, pay row from %3 holds %4)")
                                        .arg(e.tag)
                                        .arg(e.empid)
                                        .arg(e.from)
                                        .arg(row == payRows.constEnd() ? QStringLiteral("nothing")
                                                                       : QString::number(*row, 'f', 2)));
            else if (e.outcome == SoakEntry::Outcome::Refused && row != payRows.constEnd() &&
                     std::abs(*row - e.amount) < 0.005)
                Break(kImportAudit, told);
            continue;
        }
        const bool globalChange = e.action == QLatin1String("salary") || e.action == QLatin1String("grade");
        if (globalChange && e.outcome == SoakEntry::Outcome::Refused) {
            // Rolled back whole: no change's row from its day unless a change told stored has it.
            const bool storedThatDay = std::any_of(entries.begin(), entries.end(), [&](const SoakEntry& other) {
                return (other.action == QLatin1String("salary") || other.action == QLatin1String("grade")) &&
                       other.outcome == SoakEntry::Outcome::Stored && other.from == e.from;
            });
            if (!storedThatDay)
                for (auto it = changed.constBegin(); it != changed.constEnd(); ++it)
                    if (it.key().endsWith(QLatin1Char(' ') + e.from)) {
                        Break(kRefusedChange, QStringLiteral("%1: employee %2 has a change's row from %3")
                                                  .arg(e.tag, it.key().section(QLatin1Char(' '), 0, 0), e.from));
                        break;
                    }
            continue;
        }
        if (globalChange) {
            // A refused change was rolled back whole; its rows cannot be told from another
            // change's on the same day, so only what was stored is looked for. A new employee on
            // a grade the change reached is gone with his rows when a delete of him came after.
            const QString key = QStringLiteral("%1 %2").arg(e.empid).arg(e.from);
            const auto row = changed.constFind(key);
            if (e.outcome == SoakEntry::Outcome::Stored && e.empid != 0 && lastDeleted.value(e.empid) <= e.endMs &&
                (row == changed.constEnd() || !PayAsSaved(*row, e.amount, importedPays.value(key))))
                Break(kSavedAsTold, QStringLiteral("%1 (employee %2 from %3 at %4)")
                                        .arg(e.tag)
                                        .arg(e.empid)
                                        .arg(e.from)
                                        .arg(e.amount));
            continue;
        }
        if (e.action == QLatin1String("unbooking"))
            continue;
        if (e.action == QLatin1String("booking")) {
            // A place someone took away again is not looked for.
            const QString place = QStringLiteral("%1 %2").arg(e.from).arg(e.empid);
            if (e.outcome == SoakEntry::Outcome::Stored && !places.contains(place) &&
                !placesRemoved.contains(place))
                Break(kSavedAsTold,
                      QStringLiteral("%1 (employee %2 on course %3)").arg(e.tag).arg(e.empid).arg(e.from));
            else if (e.outcome == SoakEntry::Outcome::Refused && places.contains(place) &&
                     !placesStored.contains(place))
                Break(kRefusedStoredNothing, told);
            continue;
        }
        if (e.action == QLatin1String("document")) {
            if (e.outcome == SoakEntry::Outcome::Refused && documents.value(e.empid) == e.from)
                Break(kRefusedStoredNothing, told);
            continue;
        }
        if (e.action == QLatin1String("employee")) {
            // Another user's later save of the employee may replace the address: the one he
            // holds now is one a save was told stored, and never one a refused save typed.
            // A save whose window never opened typed nothing: an employee without an address
            // holds nothing of it.
            const QString now = emails.value(e.empid);
            if (e.outcome == SoakEntry::Outcome::Refused && !e.from.isEmpty() && now == e.from)
                Break(kRefusedStoredNothing, told);
            continue;
        }
        if (e.action == QLatin1String("start date") || e.action == QLatin1String("payroll number")) {
            // Read back just after its commit: what it typed (another user's later save may
            // move it again).
            if (e.outcome == SoakEntry::Outcome::Stored && e.readBack.left(10) != e.from.left(10) &&
                !deleted.contains(e.person))
                Break(kSavedAsTold, QStringLiteral("%1 (employee %2: %3 typed, %4 read back)")
                                        .arg(e.tag)
                                        .arg(e.empid)
                                        .arg(e.from, e.readBack));
            continue;
        }
        if (e.action == QLatin1String("hol year add") || e.action == QLatin1String("hol year delete")) {
            CheckYearReadBack(e, entries, told);
            continue;
        }
        // The recruiters', training officers' and holiday clerks' saves are held to their own
        // invariants (CheckRecruitment, CheckCoursesAndHolidays).
        if (e.action.startsWith(QLatin1String("recruit ")) || e.action.startsWith(QLatin1String("train ")) ||
            e.action.startsWith(QLatin1String("hol ")))
            continue;
        if (e.action == QLatin1String("applicant action")) {
            const bool there = applicantActions.value(e.tag) == e.empid;
            if (e.outcome == SoakEntry::Outcome::Stored && !there)
                Break(kSavedAsTold, QStringLiteral("%1 (applicant %2)").arg(e.tag).arg(e.empid));
            else if (e.outcome == SoakEntry::Outcome::Refused && applicantActions.contains(e.tag))
                Break(kRefusedStoredNothing, told);
            continue;
        }
        if (e.action == QLatin1String("leaver") || e.action == QLatin1String("leaver back"))
            continue; // the rows it ends are the history rules'
        if (e.action == QLatin1String("delete")) {
            for (const QString& m : e.messages)
                if (m.startsWith(QLatin1String("(a refused delete took rows")))
                    Break(kRefusedDeleteKeepsRows, QStringLiteral("%1 (employee %2, %3): %4").arg(e.tag).arg(e.empid).arg(e.person, m));
            if (e.outcome == SoakEntry::Outcome::Stored && surnames.value(e.empid) == e.person)
                Break(kSavedAsTold, QStringLiteral("%1 (employee %2, %3, is still there)").arg(e.tag).arg(e.empid).arg(e.person));
            continue;
        }
        if (e.action == QLatin1String("new employee")) {
            const auto pay = rows.constFind(QStringLiteral("pay ") + e.tag);
            const auto job = rows.constFind(QStringLiteral("job ") + e.tag);
            if (e.outcome == SoakEntry::Outcome::Refused) {
                if (pay != rows.constEnd() || job != rows.constEnd() ||
                    std::find(surnames.begin(), surnames.end(), e.person) != surnames.end())
                    Break(kRefusedStoredNothing, told);
            } else if (!deleted.contains(e.person) &&
                       (pay == rows.constEnd() || job == rows.constEnd() || pay->empid != e.empid ||
                        job->empid != e.empid || std::abs(pay->number - e.amount) >= 0.005 ||
                        surnames.value(e.empid) != e.person)) {
                Break(kSavedAsTold, QStringLiteral("%1 (employee %2, %3, with his first job and pay)")
                                        .arg(e.tag)
                                        .arg(e.empid)
                                        .arg(e.person));
            }
            continue;
        }
        const auto it = rows.constFind(e.action + QLatin1Char(' ') + e.tag);
        if (e.outcome == SoakEntry::Outcome::Stored) {
            // Gone with a person deleted since; else what the save wrote, or an import's
            // later pay, and so when the save read it back just after its commit.
            const QSet<qint64> imported =
                e.action == QLatin1String("pay") ? importedPays.value(QStringLiteral("%1 %2").arg(e.empid).arg(e.from))
                                                  : QSet<qint64>();
            const bool readBackAsSaved = e.readBack == QLatin1String("(unread)") || e.readBack.isEmpty() ||
                                         PayAsSaved(e.readBack.toDouble(), e.amount, imported);
            const bool asSaved = it != rows.constEnd() && it->action == e.action && it->empid == e.empid &&
                                 it->from == e.from && PayAsSaved(it->number, e.amount, imported);
            if (!deleted.contains(e.person) && (!asSaved || !readBackAsSaved))
                Break(kSavedAsTold, QStringLiteral("%1 (employee %2 from %3: %4 saved, %5 read back, %6 now)")
                                        .arg(e.tag)
                                        .arg(e.empid)
                                        .arg(e.from)
                                        .arg(e.amount)
                                        .arg(e.readBack)
                                        .arg(it == rows.constEnd() ? QStringLiteral("no row")
                                                                   : QString::number(it->number)));
        } else if (it != rows.constEnd()) {
            Break(kRefusedStoredNothing, told);
        }
    }
}

bool SoakCheck::YearDeleteTold(const QStringList& said, bool leftTheList)
{
    const auto question = [](const QString& m) { return m.startsWith(QLatin1String("Do you want to permanently delete")); };
    // A delete done without its question acted for the user: it is no delete he was told of.
    const bool onlyAsked = std::all_of(said.cbegin(), said.cend(), [&](const QString& m) {
        return m.startsWith(QLatin1Char('(')) || question(m);
    });
    return onlyAsked && std::any_of(said.cbegin(), said.cend(), question) && leftTheList;
}

bool SoakCheck::YearAddTold(const QStringList& said, bool inTheList)
{
    // The list shows the year another clerk added as well: an add refused in words is no add.
    return inTheList && std::all_of(said.cbegin(), said.cend(), [](const QString& m) { return m.startsWith(QLatin1Char('(')); });
}

void SoakCheck::CheckYearReadBack(const SoakEntry& e, const std::vector<SoakEntry>& entries, const QString& told)
{
    QString readBack;
    for (const QString& m : e.messages)
        if (m.startsWith(QLatin1String("(read back ")))
            readBack = m.mid(11).chopped(1);
    if (readBack.isEmpty())
        return; // not read back: the year list never opened
    const bool adding = e.action == QLatin1String("hol year add");
    const bool there = readBack != QLatin1String("0");
    const double began = double(e.endMs) - e.waitMs;
    const QString add = QStringLiteral("hol year add");
    const QString drop = QStringLiteral("hol year delete");
    const auto storedOf = [&](const SoakEntry& o, const QString& action) {
        return o.action == action && o.from == e.from && o.outcome == SoakEntry::Outcome::Stored;
    };
    // Another clerk's stored save of the year, of the kind given, begun before the read back;
    // with meanwhile, ended after this save began; without, still standing when it began: no
    // stored save of the other kind, by anyone, wholly between the two.
    const auto another = [&](const QString& action, bool meanwhile) {
        const QString undoing = action == add ? drop : add;
        return std::any_of(entries.begin(), entries.end(), [&](const SoakEntry& o) {
            if (o.user == e.user || !storedOf(o, action) || double(o.endMs) - o.waitMs > double(e.endMs))
                return false;
            if (meanwhile)
                return double(o.endMs) >= began;
            return std::none_of(entries.begin(), entries.end(), [&](const SoakEntry& d) {
                return storedOf(d, undoing) && double(d.endMs) - d.waitMs >= double(o.endMs) && double(d.endMs) <= began;
            });
        });
    };
    if (e.outcome == SoakEntry::Outcome::Stored && there != adding && !another(adding ? drop : add, true))
        Break(kSavedAsTold, QStringLiteral("%1 (year %2 read back %3)").arg(e.tag, e.from, readBack));
    else if (e.outcome == SoakEntry::Outcome::Refused && there == adding && !another(adding ? add : drop, false))
        Break(kRefusedStoredNothing, told);
}

void SoakCheck::Final(const std::vector<SoakEntry>& entries, int usersFailed, const QStringList& userFailures,
                      const QStringList& unguardedWrites)
{
    for (const QString& write : unguardedWrites)
        Break(kGuarded, write.left(400));
    CheckRules(true);
    CheckRuleList(true, &entries);
    CheckSaves(entries);
    CheckRecruitment(*this, m_db, entries);
    CheckCoursesAndHolidays(*this, m_db, entries);
    for (const auto& [name, example] : SoakOfficeCheck::Breaks(m_db, entries))
        Break(name, example);
    // A kind of save the soak's own data refuses each time soaks none of the rules it checks.
    std::map<QString, std::pair<int, int>> tried; // stored, refused
    for (const SoakEntry& e : entries)
        ++(e.outcome == SoakEntry::Outcome::Stored ? tried[e.action].first : tried[e.action].second);
    for (const auto& [action, counts] : tried)
        if (counts.first == 0 && counts.second >= kTriesToTell)
            Break(kEveryKindStored, QStringLiteral("%1: none of %2 stored").arg(action).arg(counts.second));
    Named(kNoCrash).breaks += usersFailed;
    for (const QString& failure : userFailures)
        if (Named(kNoCrash).examples.size() < 5)
            Named(kNoCrash).examples << failure;
    if (!m_postgres) {
        const QStringList result = Column(QStringLiteral("PRAGMA integrity_check"));
        if (result != QStringList{QStringLiteral("ok")})
            Break(kIntegrity, result.join(QStringLiteral("; ")).left(300));
    }
}
