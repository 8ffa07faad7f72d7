/*
 * Runs many copies of a user program at once against one freshly made database, watches its rules
 * while they save, and turns the result into printed figures and an exit code. The parent makes
 * the database and takes a baseline before it starts any process, then looks at the database in a
 * loop until all users have ended or the deadline passes. Each user gets its orders by command
 * line and environment and answers only through files in its own folder, which are read once the
 * loop is over. The entries from those files feed both the final check and the figures.
 */
#include "SoakRun.h"

#include "DBException.h"
#include "Database.h"
#include "SoakCheck.h"
#include "SoakDatabase.h"
#include "SoakEntry.h"
#include "SoakRules.h"
#include "TestWait.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

// Past its end a user finishes the save it is in: the longest the program lets a save wait
// and the closing of its window, on a quiet machine (the run grows it with the machine's
// slowness). A user still running after that hangs.
constexpr qint64 kGraceMs = 75000;
// The looks during the run: once a second, or less often while a look takes long (the rows
// grow with the run), so that looking takes at most a fifth of the database's time.
constexpr qint64 kPollMs = 1000;
// Time for every user to start the program before the first save.
constexpr qint64 kStartMs = 4000;
// Besides the officers: two administrators and two payroll clerks, who keep the same few users,
// profiles and payroll profiles at once (SoakUserOffice.cpp), two training officers on the
// same few courses (SoakUserTraining.cpp) and two holiday clerks on the same holiday profile
// (SoakUserHolidays.cpp).
const QStringList kOfficeRoles{QStringLiteral("admin"),   QStringLiteral("admin"),   QStringLiteral("clerk"),
                               QStringLiteral("clerk"),   QStringLiteral("trainer"), QStringLiteral("trainer"),
                               QStringLiteral("holidays"), QStringLiteral("holidays")};
// Taken from the list, so a role added there also adds a process and raises the number of users
// the database is created for. Run gives these users the numbers after the officers, in list
// order.
const int kOfficeUsers = int(kOfficeRoles.size());

// The first message the program showed for a save; empty when it showed none.
QString FirstSaid(const SoakEntry& e)
{
    // Messages that open with a parenthesis, such as the "(state ..." lines RefusalKind reads, are
    // passed over here.
    for (const QString& m : e.messages)
        if (!m.startsWith(QLatin1Char('(')))
            return m;
    return {};
}

// What a refusal is counted as: the state of the last refusal the database threw during the
// save, by its SQLSTATE and native code; a save the program's own rules refused, by the rule's
// first message, shortened.
QString RefusalKind(const SoakEntry& e)
{
    // Walked from the back, so a save that met several database refusals is counted once, under
    // the last of them.
    for (auto m = e.messages.crbegin(); m != e.messages.crend(); ++m) {
        if (!m->startsWith(QLatin1String("(state ")))
            continue;
        // 7 is the length of "(state ", so the state is what stands from there to the next space.
        const QString state = m->mid(7).section(QLatin1Char(' '), 0, 0);
        // The native code is the fourth field, less its closing parenthesis: "(state HY000 native
        // 517)" gives "517)" and then 517. Text that is no number gives 0.
        const int native = m->section(QLatin1Char(' '), 3, 3).chopped(1).toInt();
        if (state == QLatin1String("40P01"))
            return QStringLiteral("deadlock (40P01)");
        if (state == QLatin1String("40001"))
            return QStringLiteral("serialization failure (40001)");
        if (state == QLatin1String("55P03"))
            return QStringLiteral("lock not granted in time (55P03)");
        if (state == QLatin1String("57014"))
            return QStringLiteral("statement time-out (57014)");
        // SQLite keeps the primary result code in the low byte of an extended one. 517 & 0xff is
        // 5, so a busy snapshot counts as busy too, while the whole number stays in the text and
        // keeps the variants on lines of their own.
        if (state == QLatin1String("HY000") && (native & 0xff) == 5)
            return QStringLiteral("SQLite busy (native %1)").arg(native);
        if (state == QLatin1String("HY000") && (native & 0xff) == 6)
            return QStringLiteral("SQLite table locked (native %1)").arg(native);
        // The kind is the key the refusals are counted by, so the same state with other words
        // makes another line of the figures.
        return QStringLiteral("state %1 native %2: %3").arg(state).arg(native).arg(FirstSaid(e).left(60));
    }
    if (const QString said = FirstSaid(e); !said.isEmpty())
        return QStringLiteral("rule: ") + said.left(84);
    return e.messages.isEmpty() ? QStringLiteral("(no message)") : e.messages.first();
}

// Trimmed before the split, or the newline that ends the file would make the last line an empty
// one. A file that can't be opened gives an empty string.
QString LastLine(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QStringList lines = QString::fromUtf8(f.readAll()).trimmed().split(QLatin1Char('\n'));
    return lines.isEmpty() ? QString() : lines.last().left(200);
}

} // namespace

// Returns 0 when every invariant held, 1 when one was broken, and 2 when the run could not be set
// up or its last checks threw. It blocks until the users have ended or been killed.
int SoakRun::Run()
{
    // Declared first so that it is destroyed last: the user processes, the check and the
    // connection go before the folder is removed with all the users' files.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/personnel-soak-XXXXXX"));
    if (!folder.isValid()) {
        std::fprintf(stderr, "soak: no temporary folder\n");
        return 2;
    }
    const char* engine = m_options.postgres ? "PostgreSQL" : "SQLite";
    SoakDatabase database(m_options.postgres, folder.path());
    std::unique_ptr<CDatabase> db;
    try {
        database.Create(m_options.users + kOfficeUsers, m_options.employees);
        db = std::make_unique<CDatabase>();
        db->OpenEx(database.Connect());
    } catch (const CDBException& e) {
        std::fprintf(stderr, "soak: the database could not be made: %s\n", qPrintable(e.m_strError));
        return 2;
    }
    SoakCheck check(*db, m_options.postgres);
    // Called before the first process starts, so no soak user's save can be in what it sees.
    check.Baseline();

    QStringList ids;
    for (long empid : database.Employees())
        ids << QString::number(empid);
    // One moment on the wall clock, handed to every process, so that they share a start and an end
    // however long each takes to come up.
    const qint64 epoch = QDateTime::currentMSecsSinceEpoch() + kStartMs;
    const qint64 end = epoch + qint64(m_options.seconds * 1000);
    std::printf("soak on %s: %d users for %.0f s on employees %s\n", engine, m_options.users,
                m_options.seconds, qPrintable(ids.join(QLatin1Char(' '))));
    std::fflush(stdout);
    std::vector<std::unique_ptr<QProcess>> users;
    // Numbers start at 1, officers first. With 3 officers, users 4 to 11 are the eight office
    // users.
    for (int user = 1; user <= m_options.users + kOfficeUsers; ++user) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString own = folder.filePath(QStringLiteral("user%1").arg(user));
        QDir().mkpath(own);
        // The connect string goes in the environment, not on a command line others can read.
        env.insert(QStringLiteral("SOAK_CONNECT"), database.Connect());
        env.insert(QStringLiteral("SOAK_FOLDER"), own);
        // The officers alone, without the office users.
        env.insert(QStringLiteral("SOAK_USERS"), QString::number(m_options.users));
        // Qt's offscreen platform lets the users open their windows on a machine without a
        // display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p->setProcessEnvironment(env);
        // Output goes to files because the loop below reads no pipes, and the last line of stderr
        // is quoted later for a user that failed.
        p->setStandardOutputFile(own + QStringLiteral("/stdout"));
        p->setStandardErrorFile(own + QStringLiteral("/stderr"));
        // With 3 officers, user 4 takes role 0 of the list and user 11 role 7; an officer gets an
        // empty role. A program that can't be started shows only later, in the process's error.
        p->start(m_options.program,
                 {QStringLiteral("--user"), QString::number(user), QStringLiteral("--employees"),
                  ids.join(QLatin1Char(',')), QStringLiteral("--epoch"), QString::number(epoch),
                  QStringLiteral("--end"), QString::number(end), QStringLiteral("--log"),
                  own + QStringLiteral("/log"), QStringLiteral("--role"),
                  user <= m_options.users ? QString() : kOfficeRoles.at(user - m_options.users - 1)});
        users.push_back(std::move(p));
    }
    int polls = 0;
    double slowness = 1;
    const auto running = [&] {
        return std::any_of(users.begin(), users.end(),
                           [](const auto& p) { return p->state() != QProcess::NotRunning; });
    };
    // The deadline is worked out anew each round and can only move later, as slowness never falls:
    // at a slowness of 2 the users have 150 s after the end instead of 75.
    while (running() && QDateTime::currentMSecsSinceEpoch() < end + qint64(double(kGraceMs) * slowness)) {
        // No event loop runs here, so this call is what lets QProcess notice that its program has
        // ended. Without it state() would stay at running and the loop would last to the deadline.
        for (auto& p : users)
            p->waitForFinished(0);
        slowness = std::max(slowness, TestWait::Slowness());
        QElapsedTimer look;
        look.start();
        try {
            check.Poll();
            // Reached only when the look did not throw, so the figure counts completed looks.
            ++polls;
        } catch (const CDBException& e) {
            // A look that meets a busy database is tried again at the next poll.
            if (!e.isBusy())
                std::fprintf(stderr, "soak: a look during the run failed: %s\n", qPrintable(e.m_strError));
        }
        // Four times the look's own length keeps looking to a fifth of the time: a look of 500 ms
        // is followed by a sleep of 2000 ms. Below 250 ms the one-second minimum decides.
        QThread::msleep(static_cast<unsigned long>(std::max(kPollMs, 4 * look.elapsed())));
    }
    int failed = 0;
    QStringList failures;
    std::vector<SoakEntry> entries;
    QStringList unguardedWrites;
    QStringList columnsWritten;
    for (std::size_t i = 0; i < users.size(); ++i) {
        QProcess& p = *users[i];
        const int user = static_cast<int>(i) + 1;
        const QString own = folder.filePath(QStringLiteral("user%1").arg(user));
        if (p.state() != QProcess::NotRunning) {
            // Killed before its files are read below, so that they no longer grow; what it wrote
            // until then still counts.
            p.kill();
            p.waitForFinished(5000);
            ++failed;
            failures << QStringLiteral("user %1 hung (still running %2 s after the end); its last words: %3")
                            .arg(user)
                            .arg(double(kGraceMs) * slowness / 1000, 0, 'f', 0)
                            .arg(LastLine(own + QStringLiteral("/stderr")));
        } else if (p.error() == QProcess::FailedToStart) {
            // Has to be asked before the exit code, since a process that never started still
            // reports a normal exit with code 0.
            ++failed;
            failures << QStringLiteral("user %1 did not start: %2").arg(user).arg(p.errorString());
        } else if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            ++failed;
            failures << QStringLiteral("user %1 %2 (code %3); its last words: %4")
                            .arg(user)
                            .arg(p.exitStatus() != QProcess::NormalExit ? QStringLiteral("crashed")
                                                                        : QStringLiteral("failed"))
                            .arg(p.exitCode())
                            .arg(LastLine(own + QStringLiteral("/stderr")));
        }
        QFile writes(own + QLatin1Char('/') + UnguardedWritesFile());
        if (writes.open(QIODevice::ReadOnly | QIODevice::Text))
            for (const QString& line : QString::fromUtf8(writes.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                unguardedWrites << QStringLiteral("user %1: %2").arg(user).arg(line);
        QFile columns(own + QLatin1Char('/') + ColumnsWrittenFile());
        // Users often note the same change in the same save, so each line is kept once, whoever
        // wrote it first.
        if (columns.open(QIODevice::ReadOnly | QIODevice::Text))
            for (const QString& line : QString::fromUtf8(columns.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                if (!columnsWritten.contains(line))
                    columnsWritten << line;
        QFile log(own + QStringLiteral("/log"));
        if (log.open(QIODevice::ReadOnly | QIODevice::Text)) {
            for (const QString& line : QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'))) {
                SoakEntry e;
                // Entries are added user by user, so the vector is not in order of time across
                // users. A line that parse turns down adds none.
                if (SoakEntry::parse(line, e))
                    entries.push_back(e);
            }
        }
    }
    // Set before Final, which judges the run by the worst slowness met in it.
    check.SetSlowness(slowness);
    try {
        // Failed users count towards the exit code only through this call, as the result below is
        // read from check alone.
        check.Final(entries, failed, failures, unguardedWrites);
    } catch (const CDBException& e) {
        std::fprintf(stderr, "soak: the checks after the run failed: %s\n", qPrintable(e.m_strError));
        return 2;
    }

    // Figures.
    int stored = 0;
    double longest = 0;
    double longestImport = 0;
    std::map<QString, int> refusals;
    std::map<QString, std::pair<int, int>> byAction; // stored, refused
    int tried = 0;
    int imports = 0;
    int importsStored = 0;
    int deadlocks = 0;
    for (const SoakEntry& e : entries) {
        if (e.action == QLatin1String("import")) {
            ++imports;
            importsStored += e.outcome == SoakEntry::Outcome::Stored;
        }
        // Counts messages, not saves: a save that met two deadlocks adds two, even if it was
        // stored in the end, so this can exceed the deadlocks among the refusals.
        if (e.action != QLatin1String("import line"))
            for (const QString& m : e.messages)
                deadlocks += m.startsWith(QLatin1String("(state 40P01 "));
        const bool told = e.outcome == SoakEntry::Outcome::Stored;
        // Import lines are counted here, before they are skipped below, so the table by action
        // adds up to more than the saves tried when there were imports.
        ++(told ? byAction[e.action].first : byAction[e.action].second);
        // An import's lines are counted apart: the import is one save of the user's.
        if (e.action == QLatin1String("import line"))
            continue;
        ++tried;
        if (e.action == QLatin1String("import"))
            longestImport = std::max(longestImport, e.waitMs);
        else
            longest = std::max(longest, e.waitMs);
        // Each save tried ends up in stored or under one kind of refusal, which is why the refused
        // can be printed as tried less stored.
        if (told)
            ++stored;
        else
            ++refusals[RefusalKind(e)];
    }
    std::printf("figures on %s: %d saves tried, %d stored (%.1f a second), %d refused, longest wait %.0f ms, "
                "longest import %.0f ms, %d looks during the run\n",
                engine, tried, stored, stored / m_options.seconds, tried - stored, longest, longestImport,
                polls);
    std::printf(
        "  imports stored %d of %d tried; deadlocks thrown %d; the machine up to %.1f times slower than a "
        "quiet one (the margins of the waits grow with it)\n",
        importsStored, imports, deadlocks, slowness);
    for (const auto& [action, counts] : byAction)
        std::printf("  %-16s %6d stored %6d refused\n", qPrintable(action), counts.first, counts.second);
    for (const auto& [kind, count] : refusals)
        std::printf("  refused %5d x %s\n", count, qPrintable(kind));
    // The columns outlive the temporary folder only when this variable names a file; what the file
    // held before is replaced.
    if (const QString path = qEnvironmentVariable("SOAK_COLUMNS_WRITTEN"); !path.isEmpty()) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            file.write(columnsWritten.join(QLatin1Char('\n')).toUtf8() + '\n');
    }
    std::printf("  inputs of the rules and the saves that changed them:\n");
    for (const QString& line : SoakRuleInputs::ChangedBy(columnsWritten))
        std::printf("    %s\n", qPrintable(line));
    // Printed for the reader only: an input nobody changed does not alter the exit code.
    if (const QStringList unwritten = SoakRuleInputs::Unwritten(columnsWritten); !unwritten.isEmpty())
        std::printf("  inputs of the rules no user changed: %s\n", qPrintable(unwritten.join(QStringLiteral(", "))));
    std::printf("invariants on %s:\n", engine);
    for (const SoakCheck::Invariant& i : check.Invariants()) {
        std::printf("  %-5s %4d breaks  %s\n", i.breaks == 0 ? "ok" : "BROKEN", i.breaks, qPrintable(i.name));
        for (const QString& example : i.examples)
            std::printf("           e.g. %s\n", qPrintable(example));
    }
    const bool held = check.AllHeld();
    std::printf("soak on %s: %s\n", engine, held ? "every invariant held" : "INVARIANTS BROKEN");
    // The folder is kept only after a broken invariant and with the variable set. It must be
    // decided here, before folder goes out of scope and deletes itself.
    if (!held && qEnvironmentVariableIsSet("SOAK_KEEP"))
        folder.setAutoRemove(false);
    return held ? 0 : 1;
}
