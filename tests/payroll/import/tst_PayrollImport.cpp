#include "AbsenceServices.h"
#include "ActiveEmpDoc.h"
#include "DBException.h"
#include "DataSource.h"
#include "DatedRowSteps.h"
#include "DocumentsServices.h"
#include "EmployeeFixture.h"
#include "FrameworkControls.h"
#include "HeldWriteLock.h"
#include "OdbcStatement.h"
#include "OtherUserProcess.h"
#include "PayrollFixture.h"
#include "PayrollImportLine.h"
#include "PayrollImportReader.h"
#include "PayrollImportRun.h"
#include "ReportFile.h"
#include "ReportFonts.h"
#include "ReportLines.h"
#include "ReportPageCheck.h"
#include "ReportPages.h"
#include "EmployeeHold.h"
#include "Settings.h"
#include "TestApp.h"
#include "TestMain.h"
#include "TestWait.h"
#include "TrainingServices.h"
#include "WorkPagesFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <QTest>

#include <atomic>
#include <optional>
#include <thread>

namespace {

// What another user does while an import starts.
enum OtherUser
{
    LockReleased,  // holds the write lock, lets it go after 300 ms
    SaveCommitted, // saves an employee, committing after 300 ms
    LockKept,      // holds the write lock past the import's wait
};

// Whether a savepoint of the import's is open on the connection: releasing one succeeds
// only then (and keeps what it holds, as the run would); it is then set again for the run.
bool ImportSavepointOpen(CDatabase& db)
{
    const QString probe = QStringLiteral("probe");
    db.Savepoint(probe);
    try {
        OdbcStatement(db).execDirect(QStringLiteral("RELEASE SAVEPOINT payroll_line"));
        OdbcStatement(db).execDirect(QStringLiteral("SAVEPOINT payroll_line"));
        return true;
    } catch (const CDBException&) {
        db.RollbackToSavepoint(probe);
        return false;
    }
}

// Employees 1 and 2 (payroll numbers E1 and E2), each with a pay and a job row from 2000 that
// ends on the day given, or is open.
void KeptEmployees(PayrollFixture& on, const char* end)
{
    for (long id : {1, 2}) {
        on.employee(id, QStringLiteral("Kept"), QStringLiteral("E%1").arg(id));
        on.pay(id, "2000-01-01", end, 100);
        on.job(id, "2000-01-01", end);
    }
}

// A connection as the import's window opens it: the run's savepoints only, none of the driver's.
std::unique_ptr<CDatabase> ImportConnection(const QString& connect)
{
    auto db = std::make_unique<CDatabase>();
    db->SetOwnSavepoints(true);
    db->OpenEx(connect);
    return db;
}

} // namespace

// The payroll import: the reader's cutting of lines and fields, each line code and refusal,
// awkward values, importing a file twice, and the audit report.
class PayrollImportTest : public QObject
{
    Q_OBJECT

    QString m_connect;
    std::unique_ptr<CDatabase> m_db;
    std::unique_ptr<PayrollFixture> f;
    // A file of two batches (the first of kFirstBatch lines), and the Cancel check between
    // them: one a line, one before the first batch's commit, then the one between.
    static constexpr long kTwoBatches = 300;
    static constexpr int kBetweenTheBatches = 252;

    std::unique_ptr<CPayrollImportRun> import(const QStringList& lines, const QString& qualifier = QString(),
                                              const QByteArray& tail = QByteArray())
    {
        auto run = std::make_unique<CPayrollImportRun>(qualifier);
        run->ImportData(*f->db, lines.join(QStringLiteral("\r\n")).toUtf8() + tail);
        return run;
    }

private slots:
    void init()
    {
        m_connect = TestDb::freshWithSchema();
        m_db = ImportConnection(m_connect);
        f = std::make_unique<PayrollFixture>(m_db.get());
    }
    void cleanup()
    {
        f.reset();
        m_db.reset();
    }

    void fields_data()
    {
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("qualifier");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("plain") << "a,b,,"
                               << "" << QStringList{"a", "b", ""};
        QTest::newRow("enclosed comma is one field") << "'Smith, Jones','x',"
                                                     << "'" << QStringList{"Smith, Jones", "x"};
        QTest::newRow("unenclosed value keeps every character") << "2000,'x',"
                                                                << "'" << QStringList{"2000", "x"};
        QTest::newRow("empty enclosed") << "'','y',"
                                        << "'" << QStringList{"", "y"};
        QTest::newRow("without qualifier the comma splits") << "'Smith, Jones',"
                                                            << "" << QStringList{"'Smith", " Jones'"};
        QTest::newRow("apostrophe inside double quotes") << "\"O'Brien\",\"a\","
                                                         << "\"" << QStringList{"O'Brien", "a"};
    }
    void fields()
    {
        QFETCH(QString, rest);
        QFETCH(QString, qualifier);
        QFETCH(QStringList, values);
        QStringList got;
        QString value;
        while (ExtractImportField(value, rest, qualifier))
            got << value;
        QCOMPARE(got, values);
    }

    void lines()
    {
        // CR LF, LF and a bare CR each end a line, a last line needs no line end, a long line
        // goes on as the next.
        QCOMPARE(SplitPayrollImportLines("a\r\nb\nc"), QStringList({"a", "b", "c"}));
        QCOMPARE(SplitPayrollImportLines("a\rb\r\n\rc\r"), QStringList({"a", "b", "", "c"}));
        QCOMPARE(SplitPayrollImportLines(QByteArray(5000, 'x')).size(), 2);
        QCOMPARE(SplitPayrollImportLines("M\xfcller"), QStringList{QStringLiteral("M\u00fcller")});
        QCOMPARE(ReadPayrollImportLine(QString(49, u'N'), QString()).code, int(PayImportTooShort));
        QCOMPARE(ReadPayrollImportLine(QStringLiteral("D,12,") + QString(45, u' '), QString()).code,
                 int(PayImportApplied));
        QCOMPARE(ReadPayrollImportLine(PayImportTestLine("N", "1"), QStringLiteral("'")).code,
                 int(PayImportBadQualifier));
        const PayrollImportLine quoted =
            ReadPayrollImportLine(PayImportTestLine("N", "1234", {}, "'"), QStringLiteral("'"));
        QCOMPARE(quoted.code, int(PayImportApplied));
        QCOMPARE(quoted.type, QChar(u'N'));
        QCOMPARE(quoted.payrollNumber, QStringLiteral("1234"));
    }

    void everyCode()
    {
        f->employee(1, QStringLiteral("Old"), QStringLiteral("E1"));
        f->employee(2, QStringLiteral("Outside"), QStringLiteral("E2"), "2000-01-01", false, false);
        f->employee(3, QStringLiteral("NoPay"), QStringLiteral("E3"));
        f->employee(4, QStringLiteral("NoJob"), QStringLiteral("E4"));
        f->employee(5, QStringLiteral("Kept"), QStringLiteral("E5"));
        f->pay(1, "2000-01-01", nullptr, 100);
        f->job(1, "2000-01-01", nullptr);
        f->pay(4, "2000-01-01", nullptr, 100);
        f->pay(5, "2000-01-01", nullptr, 100);
        f->job(5, "2000-01-01", nullptr);
        f->refuse(QStringLiteral("Employee"), QStringLiteral("DELETE"), 5);
        const QStringList before = f->everything();
        const QString injected = QStringLiteral("x'); DELETE FROM [Employee]; --");
        const QStringList file{
            PayImportTestLine("X", "9"),                           // 1
            PayImportTestLine("N", ""),                            // 2
            PayImportTestLine("N", "9", {{3, "#Smith"}}),          // 3
            PayImportTestLine("N", "E1"),                          // 4
            PayImportTestLine("U", injected),                      // 5
            PayImportTestLine("U", "E2"),                          // 6
            PayImportTestLine("D", "E5"),                          // 7
            QStringLiteral("N,1,short"),                           // 8
            PayImportTestLine("U", "E3"),                          // 9
            PayImportTestLine("U", "E4"),                          // 10
            PayImportTestLine("L", "E1"),                          // 11
            PayImportTestLine("N", "9", {{6, injected}}),          // 3: a title that is no title
            PayImportTestLine("N", "9", {{59, "0.00"}}),           // 3
            PayImportTestLine("N", "9", {{59, "-100"}}),           // 3
            PayImportTestLine("N", "9", {{16, "Yes"}}),            // 3
            PayImportTestLine("N", "9", {{3, QString(60, u'a')}}), // 3: longer than the column
            PayImportTestLine("N", QString(60, u'9')),             // 2: longer than the column
            PayImportTestLine("U", "E1", {{57, "01/06/2000"}}),    // 9: the open row would stay open
            PayImportTestLine("N", "9", {{7, "31/02/1970"}}),      // 3
            // 3: a number is the whole value or refused, never read from its leading digits
            PayImportTestLine("N", "9", {{59, "0x1A"}}),
            PayImportTestLine("N", "9", {{59, "25000abc"}}),
            PayImportTestLine("N", "9", {{47, "1e3"}}),
            PayImportTestLine("N", "9", {{56, "12.5."}}),
            // 3: a control character in a text, a NUL included
            PayImportTestLine("N", "9", {{5, QStringLiteral("Mid") + QChar(0) + QStringLiteral("dle")}}),
            PayImportTestLine("N", "9", {{9, QStringLiteral("High\tStreet")}}),
            // 3: a pay or a job row that ends before it starts
            PayImportTestLine("N", "9", {{57, "01/06/2000"}, {58, "31/05/2000"}}),
            PayImportTestLine("N", "9", {{62, "01/06/2000"}, {63, "2000-05-31"}}),
            // 3: a leaver who left before he was employed, as his record refuses
            PayImportTestLine("N", "9", {{16, "Y"}, {17, "31/12/1999"}}),
            PayImportTestLine("L", "E1", {{16, "Y"}, {17, "1999-12-31"}}),
        };
        // 3: a truncated last line
        auto run = import(file, QString(), "\r\n" + PayImportTestLine("N", "9").left(80).toUtf8());
        QCOMPARE(run->Codes(), std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 3, 3, 3, 3,
                                                 3, 2, 9, 3, 3, 3, 3, 3, 3, 3,  3,  3, 3, 3, 3}));
        QCOMPARE(f->everything(), before);
        QCOMPARE(f->value("SELECT COUNT(*) FROM [e-payhist] WHERE [empid] = 5"), QStringLiteral("1"));

        auto qualified = import({PayImportTestLine("N", "9")}, QStringLiteral("'"));
        QCOMPARE(qualified->Codes(), std::vector<int>({12}));
        QCOMPARE(f->everything(), before);

        // 3: a thousands separator, enclosed so that the whole value reaches the number's check.
        auto separated = import({PayImportTestLine("N", "9", {{59, "28,500.00"}}, "'")}, QStringLiteral("'"));
        QCOMPARE(separated->Codes(), std::vector<int>({3}));
        QCOMPARE(f->everything(), before);

        // A bare CR ends a line: the second line gets its own code.
        auto joined = import({PayImportTestLine("N", "9", {{59, "0x1A"}}) + u'\r' + PayImportTestLine("X", "9")});
        QCOMPARE(joined->Codes(), std::vector<int>({3, 1}));
        QCOMPARE(f->everything(), before);

        // Plain numbers, blanks aside, are taken as they stand.
        auto numbers = import({PayImportTestLine("N", "9", {{59, " 28500.50 "}, {47, ".5"}, {48, "0"}})});
        QCOMPARE(numbers->Codes(), std::vector<int>({0}));
        QCOMPARE(f->value("SELECT COUNT(*) FROM [Employee] INNER JOIN [e-payhist] ON [Employee].[empid] = "
                          "[e-payhist].[empid] WHERE [Employee].[PayrollID] = '9' AND [e-payhist].[pay] = 28500.5 "
                          "AND [Employee].[UserDefNumber1] = 0.5 AND [Employee].[UserDefNumber2] = 0"),
                 QStringLiteral("1"));
    }

    // The file has no sex: an employee the import adds gets the one his title gives, as the
    // record's Main page sets it; an empty title leaves the column's default.
    void newEmployeesSexFromTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("male");
        QTest::newRow("Mr") << "Mr" << "1";
        QTest::newRow("Mrs") << "Mrs" << "0";
        QTest::newRow("Miss") << "Miss" << "0";
        QTest::newRow("Ms") << "Ms" << "0";
        QTest::newRow("Dr") << "Dr" << "1";
        QTest::newRow("Rev") << "Rev" << "1";
        QTest::newRow("MRS") << "MRS" << "0";
        QTest::newRow("mrs") << "mrs" << "0";
        QTest::newRow("MISS") << "MISS" << "0";
        QTest::newRow("ms") << "ms" << "0";
        QTest::newRow("MR") << "MR" << "1";
        // As the record window stores a new employee without a title.
        QTest::newRow("no title") << "" << "1";
    }
    void newEmployeesSexFromTitle()
    {
        QFETCH(QString, title);
        QFETCH(QString, male);
        auto run = import({PayImportTestLine("N", "S1", {{6, title}})});
        QCOMPARE(run->Codes(), std::vector<int>({0}));
        QCOMPARE(f->value("SELECT COUNT(*) FROM [Employee] WHERE [PayrollID] = 'S1' AND [sex] = TRUE"), male);
    }

    // A line's post is checked only for being there: the payroll program's file is the word on
    // who holds what, so a post its holders fill still takes a new employee, and a leaver a
    // line takes back keeps the post of his job; a post that is not there refuses the line.
    void postCheckedOnlyForBeingThere()
    {
        f->exec(QStringLiteral("INSERT INTO [v-position] ([keyfield], [number], [shares]) VALUES ('Clerk', 1, 1)"));
        f->employee(1, QStringLiteral("Held"), QStringLiteral("E1"));
        f->employee(2, QStringLiteral("Gone"), QStringLiteral("E2"), "2000-01-01", true);
        for (long id : {1, 2}) {
            f->pay(id, "2000-01-01", nullptr, 100);
            f->job(id, "2000-01-01", nullptr, QStringLiteral("Clerk"));
        }
        auto run = import({PayImportTestLine("N", "E3", {{64, "Clerk"}}), PayImportTestLine("U", "E2", {{64, "Clerk"}}),
                           PayImportTestLine("N", "E4", {{64, "Nowhere"}})});
        QCOMPARE(run->Codes(), std::vector<int>({0, 0, 3}));
        QCOMPARE(f->value("SELECT COUNT(*) FROM [e-jobs] j, [Employee] e WHERE e.[empid] = j.[empid] AND e.[left] = "
                          "FALSE AND j.[position] = 'Clerk' AND j.[dateto] IS NULL"),
                 QStringLiteral("3"));
    }

    // The payroll number gets the checks of the other texts: cut short at a NUL on its way to
    // the database it would be another employee's, whom every later line would then reach.
    void payrollNumberIsPlainText()
    {
        const QString cut = QStringLiteral("D5") + QChar(0) + QStringLiteral("x");
        // Blanks only, or a character that shows as nothing, make a number nobody can tell
        // from another one, or from none.
        auto run = import({PayImportTestLine("N", cut), PayImportTestLine("N", "D5"),
                           PayImportTestLine("U", QStringLiteral("D5\t")), PayImportTestLine("N", "   "),
                           PayImportTestLine("N", QStringLiteral("\u00a0 ")),
                           PayImportTestLine("N", QStringLiteral("D6\u200b")),
                           PayImportTestLine("U", QStringLiteral("\u2060D5")),
                           PayImportTestLine("N", QStringLiteral("D\u00ad7"))});
        QCOMPARE(run->Codes(), std::vector<int>({2, 0, 2, 2, 2, 2, 2, 2}));
        QCOMPARE(f->rows("SELECT [empid] FROM [Employee] WHERE [PayrollID] = 'D5'").size(), 1);
        QCOMPARE(f->value("SELECT COUNT(*) FROM [Employee]"), QStringLiteral("1"));
    }

    // A line the database refuses gives its savepoint up: the lines after it do not run one
    // savepoint deeper, each refused line deeper still. An applied line's is released as the
    // next line's is set.
    void refusedLineLeavesNoSavepoint()
    {
        for (long id : {1, 2}) {
            f->employee(id, QStringLiteral("Kept"), QStringLiteral("E%1").arg(id));
            f->pay(id, "2000-01-01", nullptr, 100);
            f->job(id, "2000-01-01", nullptr);
        }
        f->refuse(QStringLiteral("Employee"), QStringLiteral("UPDATE"), 1);
        std::vector<bool> open;
        CPayrollImportRun run{QString()};
        const QString file =
            PayImportTestLine("U", "E1") + QStringLiteral("\r\n") + PayImportTestLine("U", "E2");
        QVERIFY(
            run.ImportData(*f->db, file.toUtf8(), [&](int) { open.push_back(ImportSavepointOpen(*f->db)); }));
        QCOMPARE(run.Codes(), std::vector<int>({3, 0}));
        QCOMPARE(open, std::vector<bool>({false, true}));
        QCOMPARE(f->rows("SELECT [Surname] FROM [Employee] ORDER BY [empid]"),
                 QStringList({"Kept", "Smith"}));
    }

    // Lines run in groups under one savepoint. A line the database refuses in a group (here
    // employee 2's update) undoes only itself: the lines before it, which it took back with
    // the group, stand again as they stood (new employees' ids, a row followed then
    // corrected, a second row given, a leaver's warning named once), and those after it apply.
    void aLineTheDatabaseRefusesUndoesOnlyItself_data()
    {
        QTest::addColumn<QStringList>("file");
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QStringList>("employees"); // "empid|Surname|PayrollID", by id
        QTest::addColumn<QList<int>>("counts");     // added, updated, left, leavers named
        const QMap<int, QString> follows{{57, "01/01/2005"}, {62, "01/01/2005"}};
        const auto named = [](QMap<int, QString> fields, const char* surname) {
            fields.insert(3, QString::fromLatin1(surname));
            return fields;
        };
        const QStringList kept{"1|Kept|E1", "2|Kept|E2", "3|Kept|E3", "4|Report|R4"};
        QTest::newRow("refused first, the lines after it apply")
            << QStringList{PayImportTestLine("U", "E2", named({}, "First")), PayImportTestLine("U", "E1"),
                           PayImportTestLine("U", "E3")}
            << QList<int>{3, 0, 0} << QStringList{"1|Smith|E1", "2|Kept|E2", "3|Smith|E3", "4|Report|R4"}
            << QList<int>{0, 2, 0, 0};
        QTest::newRow("refused between lines that build on each other")
            << QStringList{PayImportTestLine("U", "E1", named(follows, "Followed")), PayImportTestLine("N", "X1"),
                           PayImportTestLine("U", "E2"), PayImportTestLine("U", "E1", named(follows, "Corrected")),
                           PayImportTestLine("U", "X1", named({}, "Again")), PayImportTestLine("N", "X2")}
            << QList<int>{0, 0, 3, 0, 0, 0}
            << QStringList{"1|Corrected|E1", "2|Kept|E2", "3|Kept|E3", "4|Report|R4", "5|Again|X1", "6|Smith|X2"}
            << QList<int>{2, 3, 0, 0};
        QTest::newRow("refused last, after a leaver and a second row given")
            << QStringList{PayImportTestLine("L", "E1", {{16, "Y"}, {17, "31/12/2004"}}), PayImportTestLine("U", "E3"),
                           PayImportTestLine("U", "E2")}
            << QList<int>{0, 0, 3} << QStringList{"1|Smith|E1", "2|Kept|E2", "3|Smith|E3", "4|Report|R4"}
            << QList<int>{0, 1, 1, 1};
        QTest::newRow("refused twice running, each undoing only itself")
            << QStringList{PayImportTestLine("U", "E1"), PayImportTestLine("U", "E2"),
                           PayImportTestLine("U", "E2", named({}, "Again")), PayImportTestLine("U", "E3")}
            << QList<int>{0, 3, 3, 0} << QStringList{"1|Smith|E1", "2|Kept|E2", "3|Smith|E3", "4|Report|R4"}
            << QList<int>{0, 2, 0, 0};
        QStringList longFile;
        QList<int> longCodes;
        QStringList longEmployees = kept;
        for (int i = 1; i <= 130; ++i) {
            longFile << (i == 110 ? PayImportTestLine("U", "E2") : PayImportTestLine("N", QStringLiteral("X%1").arg(i)));
            longCodes << (i == 110 ? 3 : 0);
            if (i != 110)
                longEmployees << QStringLiteral("%1|Smith|X%2").arg(longEmployees.size() + 1).arg(i);
        }
        QTest::newRow("refused in a file's second group") << longFile << longCodes << longEmployees
                                                          << QList<int>{129, 0, 0, 0};
    }
    void aLineTheDatabaseRefusesUndoesOnlyItself()
    {
        QFETCH(QStringList, file);
        QFETCH(QList<int>, codes);
        QFETCH(QStringList, employees);
        QFETCH(QList<int>, counts);
        for (long id : {1, 2, 3}) {
            f->employee(id, QStringLiteral("Kept"), QStringLiteral("E%1").arg(id));
            f->pay(id, "2000-01-01", "2004-12-31", 100);
            f->job(id, "2000-01-01", "2004-12-31");
        }
        f->employee(4, QStringLiteral("Report"), QStringLiteral("R4"), "2000-01-01", false, true, 1);
        f->exec("DELETE FROM [Employee2] WHERE [empid] = 3");
        f->refuse(QStringLiteral("Employee"), QStringLiteral("UPDATE"), 2);
        const QStringList employee2 = f->rows("SELECT [datefrom], [dateto] FROM [e-payhist] WHERE [empid] = 2") +
                                      f->rows("SELECT [datefrom], [dateto] FROM [e-jobs] WHERE [empid] = 2");
        auto run = import(file);
        QVERIFY2(run->Error().isEmpty(), qPrintable(run->Error()));
        QCOMPARE(run->Codes(), std::vector<int>(codes.cbegin(), codes.cend()));
        QCOMPARE(f->rows("SELECT [empid], [Surname], [PayrollID] FROM [Employee] ORDER BY [empid]"), employees);
        QCOMPARE(QList<int>({run->Added(), run->Updated(), run->Left(), int(run->LeaverWarnings().size())}), counts);
        QCOMPARE(f->rows("SELECT [datefrom], [dateto] FROM [e-payhist] WHERE [empid] = 2") +
                     f->rows("SELECT [datefrom], [dateto] FROM [e-jobs] WHERE [empid] = 2"),
                 employee2);
        // Every employee has his second row once, and one open pay and job row at most.
        QCOMPARE(f->value("SELECT COUNT(*) FROM [Employee2]"),
                 QString::number(employees.size() - (file.filter(QStringLiteral("E3")).isEmpty() ? 1 : 0)));
        for (const char* table : {"e-payhist", "e-jobs"})
            QCOMPARE(f->value(QStringLiteral("SELECT COUNT(*) FROM (SELECT [empid] FROM [%1] WHERE [dateto] IS NULL "
                                             "GROUP BY [empid] HAVING COUNT(*) > 1) AS [twice]")
                                  .arg(QLatin1String(table))),
                     QStringLiteral("0"));
    }

    // Another user holds the write lock as the import starts: the import waits for it and
    // stores every line, or, when the lock outlasts the wait, is refused whole with the
    // lock's message and stores nothing; a line is never refused as bad data for it.
    void anotherUsersSave_data()
    {
        QTest::addColumn<int>("other");
        QTest::newRow("lock released while the import waits") << int(LockReleased);
        QTest::newRow("save committed while the import waits") << int(SaveCommitted);
        QTest::newRow("lock held past the wait") << int(LockKept);
    }
    void anotherUsersSave()
    {
        QFETCH(int, other);
        const QString connect = TestDb::freshWithSchema();
        auto db = ImportConnection(other == LockKept ? HeldWriteLock::ShortLockWait(connect) : connect);
        if (other == LockKept && TestDb::isPostgres())
            OdbcStatement(*db).execDirect(QStringLiteral("SET lock_timeout = 300"));
        PayrollFixture mine(db.get());
        mine.employee(1, QStringLiteral("Old"), QStringLiteral("E1"));
        mine.pay(1, "2000-01-01", nullptr, 100);
        mine.job(1, "2000-01-01", nullptr);
        const QStringList lines{PayImportTestLine("U", "E1"), PayImportTestLine("N", "N1"),
                                PayImportTestLine("N", "N2")};
        CPayrollImportRun run{QString()};
        bool stored = false;
        // The other user ends once the import waits for him.
        const std::unique_ptr<CDatabase> watch = TestDb::open(connect);
        {
            std::unique_ptr<HeldWriteLock> lock;
            std::unique_ptr<CDatabase> saving;
            std::optional<AnotherUsersConnection> savingUser;
            std::function<void()> end;
            if (other == SaveCommitted) {
                saving = TestDb::open(connect);
                savingUser.emplace(saving.get());
                saving->BeginTrans();
                PayrollFixture(saving.get()).exec("UPDATE [Employee] SET [KnownAs] = 'Al' WHERE [empid] = 1");
                end = [&saving] { saving->CommitTrans(); };
            } else {
                lock = std::make_unique<HeldWriteLock>(connect, QStringLiteral("[Employee]"),
                                                       QStringLiteral("[empid] = 1"));
                end = [&lock] { lock->release(); };
            }
            std::atomic<bool> importEnded{false};
            bool waited = other == LockKept;
            std::thread ending;
            if (other != LockKept)
                ending = std::thread([&] {
                    waited = TestWait::UntilAnotherWaits(*watch, [&] { return importEnded.load(); });
                    end();
                });
            stored = run.ImportData(*db, lines.join(QStringLiteral("\r\n")).toUtf8());
            importEnded = true;
            if (ending.joinable())
                ending.join();
            QVERIFY(waited);
        }
        if (other != LockKept) {
            QVERIFY2(stored, qPrintable(run.Error()));
            QCOMPARE(run.Codes(), std::vector<int>({0, 0, 0}));
            QCOMPARE(mine.value("SELECT COUNT(*) FROM [Employee]"), QStringLiteral("3"));
            QCOMPARE(mine.rows("SELECT [Surname], [KnownAs] FROM [Employee] WHERE [empid] = 1"),
                     QStringList{other == SaveCommitted ? QStringLiteral("Smith|Al")
                                                        : QStringLiteral("Smith|<null>")});
        } else {
            QVERIFY(!stored);
            QVERIFY2(run.Error().contains(QLatin1String("Another user is saving")), qPrintable(run.Error()));
            QVERIFY(run.Codes().empty());
            QCOMPARE(mine.value("SELECT COUNT(*) FROM [Employee]"), QStringLiteral("1"));
            QCOMPARE(mine.value("SELECT [Surname] FROM [Employee] WHERE [empid] = 1"), QStringLiteral("Old"));
        }
    }

    // Another user ends an employee's pay and job rows and adds newer ones, or adds a newer
    // row after a closed one, and commits while the import runs: the import's line for that
    // employee finds the rows it read changed and is refused (9 for the pay row, 10 for the
    // job row); it never reopens a row he ended nor adds a second open one.
    void anotherUsersNewerRows_data()
    {
        QTest::addColumn<bool>("correcting"); // the line corrects the open row, or follows a closed one
        QTest::addColumn<int>("code");
        QTest::newRow("open rows ended and followed") << true << int(PayImportNoSalary);
        QTest::newRow("a newer job row after a closed one") << false << int(PayImportNoJob);
    }
    void anotherUsersNewerRows()
    {
        if (!TestDb::isPostgres())
            QSKIP("On SQLite the import holds the write lock for the whole run: nobody else writes meanwhile");
        QFETCH(bool, correcting);
        QFETCH(int, code);
        const QString connect = TestDb::freshWithSchema();
        auto db = ImportConnection(connect);
        PayrollFixture mine(db.get());
        KeptEmployees(mine, correcting ? nullptr : "2004-12-31");
        auto other = TestDb::open(connect);
        const AnotherUsersConnection otherUser(other.get());
        PayrollFixture theirs(other.get());
        const auto employee2 = [](PayrollFixture& on) {
            return on.rows("SELECT [Surname] FROM [Employee] WHERE [empid] = 2") +
                   on.rows("SELECT [datefrom], [dateto], [pay] FROM [e-payhist] WHERE [empid] = 2 ORDER BY "
                           "[datefrom]") +
                   on.rows("SELECT [datefrom], [dateto], [position] FROM [e-jobs] WHERE [empid] = 2 ORDER BY "
                           "[datefrom]");
        };
        QStringList theirRows;
        const QMap<int, QString> dates =
            correcting ? QMap<int, QString>{}
                       : QMap<int, QString>{{57, "01/01/2005"}, {62, "01/01/2005"}};
        const QString file = PayImportTestLine("U", "E1", dates) + QStringLiteral("\r\n") +
                             PayImportTestLine("U", "E2", dates);
        CPayrollImportRun run{QString()};
        QVERIFY(run.ImportData(*db, file.toUtf8(), [&](int) {
            if (!theirRows.isEmpty())
                return;
            other->BeginTrans();
            if (correcting) {
                theirs.exec("UPDATE [e-payhist] SET [dateto] = '2005-12-31 00:00:00' WHERE [empid] = 2");
                theirs.exec("UPDATE [e-jobs] SET [dateto] = '2005-12-31 00:00:00' WHERE [empid] = 2");
                theirs.pay(2, "2006-01-01", nullptr, 200);
            }
            theirs.job(2, "2006-01-01", nullptr, QStringLiteral("Chief"));
            QVERIFY(other->CommitTrans());
            theirRows = employee2(theirs);
        }));
        QCOMPARE(run.Codes(), std::vector<int>({0, code}));
        QCOMPARE(employee2(mine), theirRows);
        QCOMPARE(mine.value("SELECT COUNT(*) FROM [e-payhist] WHERE [empid] = 2 AND [dateto] IS NULL"),
                 QString::number(correcting ? 1 : 0));
        QCOMPARE(mine.value("SELECT COUNT(*) FROM [e-jobs] WHERE [empid] = 2 AND [dateto] IS NULL"),
                 QStringLiteral("1"));
        QCOMPARE(mine.value("SELECT [pay] FROM [e-payhist] WHERE [empid] = 1 AND [dateto] IS NULL").toDouble(),
                 25000.0);
    }

    // Another user adds a job row for an employee through the record window's Jobs page and
    // its dialog (in a process of his own) after the employee's line and before the run
    // commits: his save waits for the run, then finds the import's row as the newest and
    // follows it, or finds the employee deleted, or leaving before his row starts, and is
    // refused in words: one open row each, never two, no row left behind a deleted employee
    // and none starting after a leaving date.
    void anotherUserAfterTheLine_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("correcting"); // the line corrects the open rows, or follows closed ones
        QTest::addColumn<QString>("followed"); // the start of the row his ends, empty: he is refused
        QTest::addColumn<QString>("refusal");  // his, when refused
        QTest::newRow("the line corrects the open rows") << "U" << true << "2000-01-01" << "";
        QTest::newRow("the line follows closed rows") << "U" << false << "2028-05-22" << "";
        QTest::newRow("a leaver's line before his row's start") << "L" << false << ""
                                                                << "Another user has saved this employee as leaving on "
                                                                   "31/05/2028. Date must be before employee leaver date.";
        QTest::newRow("the line deletes the employee") << "D" << true << ""
                                                       << "This employee has been deleted by another user.";
    }
    void anotherUserAfterTheLine()
    {
        if (!TestDb::isPostgres())
            QSKIP("On SQLite the import holds the write lock for the whole run: nobody else writes meanwhile");
        QFETCH(QString, type);
        QFETCH(bool, correcting);
        QFETCH(QString, followed);
        QFETCH(QString, refusal);
        const QString connect = TestDb::freshWithSchema();
        auto db = ImportConnection(connect);
        PayrollFixture mine(db.get());
        KeptEmployees(mine, correcting ? nullptr : "2027-12-31");
        QMap<int, QString> fields;
        if (!correcting)
            fields = {{57, "22/05/2028"}, {62, "22/05/2028"}};
        if (type == QLatin1String("L"))
            fields.insert({{16, "Y"}, {17, "31/05/2028"}});
        const QString file = PayImportTestLine(type, "E1", fields) + QStringLiteral("\r\n") +
                             PayImportTestLine("U", "E2");
        CPayrollImportRun run{QString()};
        std::thread saving;
        QString theirs;
        std::atomic<bool> theyEnded = false;
        bool waited = false;
        QVERIFY(run.ImportData(*db, file.toUtf8(), [&](int percent) {
            if (percent != 50)
                return;
            saving = std::thread([&] {
                theirs = OtherUserProcess::Run(
                    QStringLiteral("PayrollImportTest"), QStringLiteral("anotherUserAddsAJobRow"),
                    {connect, refusal.isEmpty() ? QStringLiteral("saved") : refusal});
                theyEnded = true;
            });
            waited = SomeoneWaits(connect, theyEnded);
        }));
        saving.join();
        QVERIFY(waited);
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QCOMPARE(run.Codes(), std::vector<int>({0, 0}));
        if (followed.isEmpty()) {
            QCOMPARE(mine.value("SELECT COUNT(*) FROM [e-jobs] WHERE [empid] = 1 AND [datefrom] >= '2028-06-01 "
                                "00:00:00'"),
                     QStringLiteral("0"));
            if (type == QLatin1String("D"))
                QCOMPARE(mine.value("SELECT COUNT(*) FROM [e-jobs] WHERE [empid] = 1"), QStringLiteral("0"));
            return;
        }
        QCOMPARE(mine.value("SELECT COUNT(*) FROM [e-jobs] WHERE [empid] = 1 AND [dateto] IS NULL"),
                 QStringLiteral("1"));
        QCOMPARE(mine.value("SELECT COUNT(*) FROM [e-payhist] WHERE [empid] = 1 AND [dateto] IS NULL"),
                 QStringLiteral("1"));
        QCOMPARE(mine.value("SELECT [datefrom] FROM [e-jobs] WHERE [empid] = 1 AND [dateto] IS NULL").left(10),
                 QStringLiteral("2028-06-01"));
        QCOMPARE(mine.value(QStringLiteral("SELECT [dateto] FROM [e-jobs] WHERE [empid] = 1 AND [datefrom] = '%1 "
                                           "00:00:00'")
                                .arg(followed))
                     .left(10),
                 QStringLiteral("2028-05-31"));
    }
    // The other user's save of anotherUserAfterTheLine; nothing to do in a run of its own.
    void anotherUserAddsAJobRow()
    {
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 2)
            QSKIP("The other user of anotherUserAfterTheLine, run by it");
        RegisterFrameworkControls();
        EmployeeFixture fx(other.at(0));
        SetActiveEmpIdGetter([] { return 1L; });
        const bool saved = AddDatedRowThroughPage(QStringLiteral("[e-jobs]"), QStringLiteral("01/06/2028"));
        SetActiveEmpIdGetter({});
        if (other.at(1) != QLatin1String("saved")) {
            QVERIFY(!saved);
            QCOMPARE(fx.messages, QStringList{other.at(1)});
        } else {
            QVERIFY2(saved, qPrintable(fx.messages.join(QLatin1Char('|'))));
        }
    }

    // ADMIN deletes the user (through the program's own code, in a process of his own) while
    // the user's import, begun with his login there, is half way: the run holds his login, so
    // the delete waits for it; every line is stored, and the delete then goes through.
    void userDeletedWhileTheImportRuns()
    {
        if (!TestDb::isPostgres())
            QSKIP("On SQLite the import holds the write lock for the whole run: nobody else writes meanwhile");
        const QString connect = TestDb::freshWithSchema();
        std::unique_ptr<CKybApp> app = TestApp::on(connect);
        CDatabase importing;
        importing.SetOwnSavepoints(true);
        app->OpenPrivateConnection(importing);
        {
            PayrollFixture mine(&importing);
            KeptEmployees(mine, nullptr);
            mine.exec("INSERT INTO [Users] ([Initials], [UserName], [SecLevel]) VALUES ('VIC', 'Vic', 0)");
        }
        app->SetUserInitials(QStringLiteral("VIC"));
        app->StartLoginChecks();
        const QString file = PayImportTestLine("U", "E1", {{3, "Renamed"}}) + QStringLiteral("\r\n") +
                             PayImportTestLine("U", "E2", {{3, "Renamed"}});
        CPayrollImportRun run{QString()};
        std::thread deleting;
        QString theirs;
        std::atomic<bool> theyEnded = false;
        bool waited = false;
        const bool imported = run.ImportData(importing, file.toUtf8(), [&](int percent) {
            if (percent != 50 || deleting.joinable())
                return;
            deleting = std::thread([&] {
                theirs = OtherUserProcess::Run(QStringLiteral("PayrollExportTest"), QStringLiteral("adminDeletesVic"),
                                               {connect});
                theyEnded = true;
            });
            waited = SomeoneWaits(connect, theyEnded);
        });
        QVERIFY(deleting.joinable());
        deleting.join();
        importing.Close();
        QVERIFY(waited);
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QVERIFY(imported);
        QCOMPARE(run.Codes(), std::vector<int>({0, 0}));
        // Read as the test, not as him: his login is gone.
        auto reading = TestDb::open(connect);
        PayrollFixture reader(reading.get());
        QCOMPARE(reader.value("SELECT COUNT(*) FROM [Employee] WHERE [Surname] = 'Renamed'"), QStringLiteral("2"));
        QCOMPARE(reader.value("SELECT COUNT(*) FROM [Users] WHERE [Initials] = 'VIC'"), QStringLiteral("0"));
    }

    // Another user gives an employee, on his record window's Work 2 page, the payroll number
    // of a new employee the import has just added and not yet committed: his save waits for
    // the run and is refused in words, so that no two employees share one number.
    void anotherUsersNumberForANewEmployee()
    {
        if (!TestDb::isPostgres())
            QSKIP("On SQLite the import holds the write lock for the whole run: nobody else writes meanwhile");
        const QString connect = TestDb::freshWithSchema();
        auto db = ImportConnection(connect);
        PayrollFixture mine(db.get());
        KeptEmployees(mine, nullptr);
        mine.exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) VALUES ('TU', "
                                 "'<<ALL>>', '<<ALL>>')"));
        const QString file = PayImportTestLine("N", "E9") + QStringLiteral("\r\n") + PayImportTestLine("U", "E1");
        CPayrollImportRun run{QString()};
        std::thread saving;
        QString theirs;
        std::atomic<bool> theyEnded = false;
        QVERIFY(run.ImportData(*db, file.toUtf8(), [&](int percent) {
            if (percent != 50)
                return;
            saving = std::thread([&] {
                theirs = OtherUserProcess::Run(QStringLiteral("PayrollImportTest"),
                                               QStringLiteral("anotherUserGivesAPayrollNumber"),
                                               {connect, QStringLiteral("2"), QStringLiteral("E9"),
                                                QStringLiteral("This Payroll Number is in use by another employee.")});
                theyEnded = true;
            });
            (void)SomeoneWaits(connect, theyEnded);
        }));
        saving.join();
        QCOMPARE(run.Codes(), std::vector<int>({0, 0}));
        QCOMPARE(mine.value("SELECT COUNT(*) FROM [Employee] WHERE [PayrollID] = 'E9'"), QStringLiteral("1"));
        QCOMPARE(mine.value("SELECT [PayrollID] FROM [Employee] WHERE [empid] = 2"), QStringLiteral("E2"));
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
    }
    // The other user of anotherUsersNumberForANewEmployee: his record window gives the employee
    // the number and saves, and is refused with the words given. Nothing to do in a run of its
    // own.
    void anotherUserGivesAPayrollNumber()
    {
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 4)
            QSKIP("The other user of anotherUsersNumberForANewEmployee, run by it");
        WorkPagesFixture fx;
        fx.setUp(0, other.at(0));
        const auto end = qScopeGuard([&] { fx.tearDown(); });
        CEmpView* view = fx.open(other.at(1).toLong());
        QVERIFY(view);
        auto* page = fx.show<CEmpPage21>(view, EmpPage::Work2);
        QVERIFY(page);
        auto* number = page->GetDlgItem<QLineEdit>(CEmpPage21::IDC_PAYROLL_ID);
        number->setFocus();
        number->selectAll();
        QTest::keyClicks(number, other.at(2));
        fx.messages.clear();
        QVERIFY(!view->SaveRecord(true));
        QCOMPARE(fx.messages, QStringList{other.at(3)});
    }

    // Another user is saving a new pay row for an employee, holding him, as the import reaches
    // the employee's line, and commits while the line waits: the line then reads what he
    // stored. A deleted employee's rows go with him, the other user's new one too; a line that
    // would follow the row he has followed is refused with code 9, leaving one open row.
    void anotherUserBeforeTheLine_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("code");
        QTest::newRow("the line deletes the employee") << "D" << int(PayImportApplied);
        QTest::newRow("the line follows the row he followed") << "U" << int(PayImportNoSalary);
    }
    void anotherUserBeforeTheLine()
    {
        if (!TestDb::isPostgres())
            QSKIP("On SQLite the import holds the write lock for the whole run: nobody else writes meanwhile");
        QFETCH(QString, type);
        QFETCH(int, code);
        const QString connect = TestDb::freshWithSchema();
        auto db = ImportConnection(connect);
        PayrollFixture mine(db.get());
        mine.employee(1, QStringLiteral("Kept"), QStringLiteral("E1"));
        mine.pay(1, "2000-01-01", "2027-12-31", 100);
        mine.job(1, "2000-01-01", "2027-12-31");
        auto other = TestDb::open(connect);
        const AnotherUsersConnection otherUser(other.get());
        PayrollFixture theirs(other.get());
        other->BeginTrans();
        theirs.rows(QStringLiteral("SELECT [empid] FROM [Employee] WHERE [empid] = 1 FOR UPDATE"));
        theirs.exec("UPDATE [e-payhist] SET [Notes] = 'followed' WHERE [empid] = 1");
        theirs.pay(1, "2028-01-01", nullptr, 300);
        std::atomic<bool> importEnded = false;
        std::thread committing([&] {
            SomeoneWaits(connect, importEnded);
            other->CommitTrans();
        });
        CPayrollImportRun run{QString()};
        const bool stored = run.ImportData(
            *db, PayImportTestLine(type, "E1", {{57, "22/05/2028"}, {62, "22/05/2028"}}).toUtf8());
        importEnded = true;
        committing.join();
        QVERIFY2(stored, qPrintable(run.Error()));
        QCOMPARE(run.Codes(), std::vector<int>({code}));
        if (type == QLatin1String("D")) {
            QCOMPARE(mine.value("SELECT COUNT(*) FROM [Employee] WHERE [empid] = 1"), QStringLiteral("0"));
            QCOMPARE(mine.value("SELECT COUNT(*) FROM [e-payhist] WHERE [empid] = 1"), QStringLiteral("0"));
        } else {
            QCOMPARE(mine.value("SELECT COUNT(*) FROM [e-payhist] WHERE [empid] = 1 AND [dateto] IS NULL"),
                     QStringLiteral("1"));
            QCOMPARE(mine.value("SELECT [pay] FROM [e-payhist] WHERE [empid] = 1 AND [dateto] IS NULL").toDouble(),
                     300.0);
        }
    }

    // The import waits for another user's pay row while it holds the employee's row, and the
    // other user then waits for that: the server ends the import's side of the deadlock.
    // The run is refused whole with the lock's message and stores nothing; no line reads as
    // bad data, and the other user's save goes through.
    void deadlockEndsTheRun()
    {
        if (!TestDb::isPostgres())
            QSKIP("On SQLite the import takes the write lock before its first read: it waits, never deadlocks");
        const QString connect = TestDb::freshWithSchema();
        auto db = ImportConnection(connect);
        PayrollFixture mine(db.get());
        mine.employee(1, QStringLiteral("Old"), QStringLiteral("E1"));
        mine.pay(1, "2000-01-01", nullptr, 100);
        mine.job(1, "2000-01-01", nullptr);
        // The other user waits ten seconds before looking for a deadlock, the import's
        // connection one: the server finds it on the import's side, however loaded.
        QString patient = connect;
        patient.replace(QStringLiteral("UID=%1;").arg(Settings::databaseUser()), QStringLiteral("UID=PersonnelPatient;"));
        QVERIFY(patient != connect);
        auto saving = TestDb::open(patient);
        const AnotherUsersConnection savingUser(saving.get());
        PayrollFixture theirs(saving.get());
        QCOMPARE(theirs.value("SELECT current_setting('deadlock_timeout')"), QStringLiteral("10s"));
        saving->BeginTrans();
        theirs.exec("UPDATE [e-payhist] SET [pay] = 200 WHERE [empid] = 1");
        QString theirError;
        std::atomic<bool> importEnded = false;
        std::thread other([&] {
            // Once the import waits for the pay row, the other user wants the employee's row.
            SomeoneWaits(connect, importEnded);
            try {
                theirs.exec("UPDATE [Employee] SET [KnownAs] = 'Al' WHERE [empid] = 1");
                if (!saving->CommitTrans())
                    theirError = QStringLiteral("not committed");
            } catch (const CDBException& e) {
                theirError = e.m_strError;
                saving->Rollback();
            }
        });
        CPayrollImportRun run{QString()};
        const QStringList lines{PayImportTestLine("U", "E1"), PayImportTestLine("N", "N1")};
        const bool stored = run.ImportData(*db, lines.join(QStringLiteral("\r\n")).toUtf8());
        importEnded = true;
        other.join();
        QVERIFY2(theirError.isEmpty(), qPrintable(theirError));
        QVERIFY(!stored);
        QVERIFY2(run.Error().contains(QLatin1String("Another user is saving")), qPrintable(run.Error()));
        QVERIFY(run.Codes().empty());
        QCOMPARE(mine.value("SELECT COUNT(*) FROM [Employee]"), QStringLiteral("1"));
        QCOMPARE(mine.rows("SELECT [Surname], [KnownAs] FROM [Employee] WHERE [empid] = 1"),
                 QStringList{QStringLiteral("Old|Al")});
        QCOMPARE(mine.value("SELECT [pay] FROM [e-payhist] WHERE [empid] = 1").toDouble(), 200.0);
    }

    // Two imports at once whose files reach the same employees in opposite orders, each on
    // a connection of its own: the second waits for the first and then stores its own lines;
    // neither holds an employee the other waits for while it waits for one the other holds.
    void twoImportsAtOnce()
    {
        if (!TestDb::isPostgres())
            QSKIP("On SQLite the import takes the write lock before its first read: the second waits for the first");
        const QString connect = TestDb::freshWithSchema();
        auto db = ImportConnection(connect);
        PayrollFixture mine(db.get());
        KeptEmployees(mine, nullptr);
        auto otherDb = ImportConnection(connect);
        const auto file = [](const char* first, const char* second, const char* surname) {
            return (PayImportTestLine("U", first, {{3, surname}}) + QStringLiteral("\r\n") +
                    PayImportTestLine("U", second, {{3, surname}}))
                .toUtf8();
        };
        CPayrollImportRun theirs{QString()};
        bool theyStored = false;
        std::thread other;
        std::atomic<bool> theyEnded = false;
        bool waited = false;
        CPayrollImportRun run{QString()};
        // Once this run has applied its first line, the other run starts, and this one goes on
        // once the other waits.
        const bool stored = run.ImportData(*db, file("E1", "E2", "Mine"), [&](int percent) {
            if (percent != 50)
                return;
            other = std::thread([&] {
                theyStored = theirs.ImportData(*otherDb, file("E2", "E1", "Theirs"));
                theyEnded = true;
            });
            waited = SomeoneWaits(connect, theyEnded);
        });
        other.join();
        QVERIFY(waited);
        QVERIFY2(stored, qPrintable(run.Error()));
        QVERIFY2(theyStored, qPrintable(theirs.Error()));
        QCOMPARE(run.Codes(), std::vector<int>({0, 0}));
        QCOMPARE(theirs.Codes(), std::vector<int>({0, 0}));
        QCOMPARE(mine.rows("SELECT [Surname] FROM [Employee] ORDER BY [empid]"),
                 (QStringList{QStringLiteral("Theirs"), QStringLiteral("Theirs")}));
    }

    void awkwardValuesAndTwice()
    {
        f->employee(7, QStringLiteral("Boss"), QStringLiteral("B7"));
        f->pay(7, "2000-01-01", "2004-12-31", 100);
        f->job(7, "2000-01-01", "2004-12-31");
        f->employee(8, QStringLiteral("Report"), QStringLiteral("R8"), "2000-01-01", false, true, 7);
        f->exec("INSERT INTO [PIEmployee] ([empid]) VALUES (20)");
        const QString awkward = QStringLiteral("O'Brien; DROP TABLE [Employee];--");
        const QStringList file{
            PayImportTestLine("N", "N1", {{3, awkward}, {5, QStringLiteral("Smith, Jones")}, {47, "12.5"}},
                              "'"),
            PayImportTestLine("N", "N2", {{6, ""}, {60, ""}, {64, ""}, {16, "y"}, {17, "05/04/2000"}}, "'"),
            PayImportTestLine("L", "B7",
                              {{16, "Y"},
                               {17, "31/12/2004"},
                               {57, "2000-01-01"},
                               {58, "31/12/2004"},
                               {62, "01/01/2000"},
                               {63, "31/12/2004"}},
                              "'"),
            PayImportTestLine("U", "R8", {{57, "01/01/2005"}, {59, "30000"}, {62, "01/01/2005"}}, "'"),
        };
        f->pay(8, "2000-01-01", "2004-12-31", 100);
        f->job(8, "2000-01-01", "2004-12-31");
        // An employee without a second row is given one.
        f->exec("DELETE FROM [Employee2] WHERE [empid] = 8");
        auto first = import(file, QStringLiteral("'"));
        QCOMPARE(first->Codes(), std::vector<int>({0, 0, 0, 0}));
        QCOMPARE(first->Added(), 2);
        QCOMPARE(first->Left(), 1);
        QCOMPARE(first->Updated(), 1);
        // New ids go above the snapshot's, and the values arrive as typed.
        QCOMPARE(f->rows("SELECT [empid], [Surname], [Middle Names], [UserDefNumber1] FROM [Employee] WHERE "
                         "[PayrollID] = 'N1'"),
                 QStringList{QStringLiteral("21|%1|Smith, Jones|12.5").arg(awkward)});
        QCOMPARE(f->value("SELECT [empid] FROM [Employee] WHERE [PayrollID] = 'N2'"), QStringLiteral("22"));
        QCOMPARE(f->value("SELECT [dateleft] FROM [Employee] WHERE [PayrollID] = 'N2'").left(10),
                 QStringLiteral("2000-04-05"));
        QCOMPARE(f->value("SELECT COUNT(*) FROM [Employee2] WHERE [empid] IN (8, 21)"), QStringLiteral("2"));
        QCOMPARE(
            f->rows("SELECT [datefrom], [pay] FROM [e-payhist] WHERE [empid] = 8 ORDER BY [datefrom]").size(),
            2);
        QCOMPARE(first->LeaverWarnings(), QStringList{QStringLiteral("7|Ann Boss|")});

        // The same file again: the new employees are found imported as they are stored, the
        // rest corrects what it wrote; nothing changes.
        const QStringList after = f->everything();
        auto second = import(file, QStringLiteral("'"));
        QCOMPARE(second->Codes(), std::vector<int>({PayImportAlreadyImported, PayImportAlreadyImported, 0, 0}));
        QCOMPARE(second->Added(), 0);
        QCOMPARE(f->everything(), after);
        // One changed since, in any value of his line, is another employee of that number.
        f->exec("UPDATE [Employee2] SET [UserDefChar11] = 'Changed' WHERE [empid] = 22");
        f->exec("UPDATE [e-jobs] SET [dateto] = '2001-01-01 00:00:00' WHERE [empid] = 21");
        QCOMPARE(import(file.mid(0, 2), QStringLiteral("'"))->Codes(),
                 std::vector<int>({PayImportPayrollExists, PayImportPayrollExists}));

        // Deleting the manager: his rows go, those the subsystems keep too, as from his record
        // window; his report is named, the applicant let go.
        f->exec("INSERT INTO [Applicant] ([ApplicantID], [Surname], [empid]) VALUES (1, 'Boss', 7)");
        InstallAbsenceServices();
        InstallTrainingServices();
        InstallDocumentsServices();
        f->exec("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID]) VALUES (1, 7)");
        f->exec("INSERT INTO [Employee_TrainingNeed] ([EmployeeID], [TrainingNeed]) VALUES (7, 'Forklift')");
        f->exec("INSERT INTO [Action_Diary_Personnel] ([ActionID], [empid]) VALUES (1, 7)");
        f->exec("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate]) VALUES (7, 'Standard', '1', "
                "'2004-01-01 00:00:00')");
        auto gone = import({PayImportTestLine("D", "B7")});
        QCOMPARE(gone->Codes(), std::vector<int>({0}));
        QCOMPARE(gone->DeletedWarnings(), QStringList{QStringLiteral("7|John Smith|")});
        for (const char* sql :
             {"SELECT COUNT(*) FROM [e-payhist] WHERE [empid] = 7", "SELECT COUNT(*) FROM [e-hols] WHERE [empid] = 7",
              "SELECT COUNT(*) FROM [DelegatePlace] WHERE [EmployeeID] = 7",
              "SELECT COUNT(*) FROM [Employee_TrainingNeed] WHERE [EmployeeID] = 7",
              "SELECT COUNT(*) FROM [Action_Diary_Personnel] WHERE [empid] = 7"})
            QCOMPARE(f->value(QString::fromLatin1(sql)), QStringLiteral("0"));
        QCOMPARE(f->value("SELECT [empid] FROM [Applicant] WHERE [ApplicantID] = 1"), QStringLiteral("0"));
    }

    // A pay is stored within the limits the pay row's own dialog keeps (0 to 9,999,999); a
    // larger one, however it is written, is bad data (code 3) and stores nothing.
    void payWithinThePayRowsLimits_data()
    {
        QTest::addColumn<QString>("pay");
        QTest::addColumn<int>("code");
        QTest::newRow("nothing: stored") << "0" << int(PayImportApplied);
        QTest::newRow("the highest: stored") << "9999999" << int(PayImportApplied);
        QTest::newRow("the highest with pennies: stored") << "9999999.00" << int(PayImportApplied);
        QTest::newRow("a penny over: refused") << "9999999.01" << int(PayImportBadData);
        QTest::newRow("ten million: refused") << "10000000" << int(PayImportBadData);
        QTest::newRow("twenty digits: refused") << "99999999999999999999" << int(PayImportBadData);
    }
    void payWithinThePayRowsLimits()
    {
        QFETCH(QString, pay);
        QFETCH(int, code);
        auto run = import({PayImportTestLine("N", "N1", {{59, pay}})});
        QCOMPARE(run->Codes(), std::vector<int>{code});
        QCOMPARE(f->rows("SELECT [pay] FROM [e-payhist]").size(), code == PayImportApplied ? 1 : 0);
        QCOMPARE(f->value("SELECT COUNT(*) FROM [Employee]"), code == PayImportApplied ? QStringLiteral("1")
                                                                                      : QStringLiteral("0"));
    }

    // The day an employee started or left lies within the employment dates' range, as his
    // record takes them: a line outside it is bad data, and nothing of it is stored.
    void employmentDatesWithinTheirRange_data()
    {
        QTest::addColumn<QString>("employed");
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("code");
        QTest::newRow("started in 9999: refused") << "01/01/9999" << QString() << int(PayImportBadData);
        QTest::newRow("started in 9999, written the other way: refused") << "9999-01-01" << QString()
                                                                          << int(PayImportBadData);
        QTest::newRow("started before 1900: refused") << "31/12/1899" << QString() << int(PayImportBadData);
        QTest::newRow("started on the range's first day: stored") << "01/01/1900" << QString() << int(PayImportApplied);
        QTest::newRow("left in 9999: refused") << "01/01/2000" << "01/01/9999" << int(PayImportBadData);
        QTest::newRow("left on the range's last day: stored") << "01/01/2000" << "31/12/2099" << int(PayImportApplied);
    }
    void employmentDatesWithinTheirRange()
    {
        QFETCH(QString, employed);
        QFETCH(QString, left);
        QFETCH(int, code);
        QMap<int, QString> changes{{15, employed}};
        if (!left.isEmpty()) {
            changes.insert(16, QStringLiteral("Y"));
            changes.insert(17, left);
        }
        auto run = import({PayImportTestLine("N", "N1", changes)});
        QCOMPARE(run->Codes(), std::vector<int>{code});
        QCOMPARE(f->value("SELECT COUNT(*) FROM [Employee]"), code == PayImportApplied ? QStringLiteral("1")
                                                                                      : QStringLiteral("0"));
        QCOMPARE(f->rows("SELECT [pay] FROM [e-payhist]").size(), code == PayImportApplied ? 1 : 0);
    }

    // A pay or job row is a stretch of employment: its start and end keep to the employment
    // dates' range, day first or year first; a line outside it is bad data, nothing of it
    // stored.
    void payAndJobDatesWithinTheEmploymentRange_data()
    {
        QTest::addColumn<QMap<int, QString>>("changes");
        QTest::addColumn<int>("code");
        using Changes = QMap<int, QString>;
        QTest::newRow("pay from 9999: refused") << Changes{{57, "01/01/9999"}} << int(PayImportBadData);
        QTest::newRow("job from 9999, year first: refused") << Changes{{62, "9999-01-01"}} << int(PayImportBadData);
        QTest::newRow("pay to 9999: refused") << Changes{{58, "31/12/9999"}} << int(PayImportBadData);
        QTest::newRow("job to 2100: refused") << Changes{{63, "01/01/2100"}} << int(PayImportBadData);
        QTest::newRow("pay and job to the range's last day: stored")
            << Changes{{58, "31/12/2099"}, {63, "31/12/2099"}} << int(PayImportApplied);
    }
    void payAndJobDatesWithinTheEmploymentRange()
    {
        using Changes = QMap<int, QString>;
        QFETCH(Changes, changes);
        QFETCH(int, code);
        auto run = import({PayImportTestLine("N", "N1", changes)});
        QCOMPARE(run->Codes(), std::vector<int>{code});
        const int stored = code == PayImportApplied ? 1 : 0;
        QCOMPARE(f->value("SELECT COUNT(*) FROM [Employee]"), QString::number(stored));
        QCOMPARE(f->rows("SELECT [pay] FROM [e-payhist]").size(), stored);
        QCOMPARE(f->rows("SELECT [position] FROM [e-jobs]").size(), stored);
    }

    // A date with a year before 1000 is a slip, however the payroll writes it: day first or
    // year first, in a date with a range of its own or not, the line is bad data and nothing
    // of it is stored.
    void yearsBeforeOneThousandAreBadData_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("date");
        QTest::newRow("birth, day first: refused") << 7 << "01/06/0999";
        QTest::newRow("birth, year first: refused") << 7 << "0999-06-01";
        QTest::newRow("pay start, year first: refused") << 57 << "0999-06-01";
        QTest::newRow("job start, year first: refused") << 62 << "0999-06-01";
    }
    void yearsBeforeOneThousandAreBadData()
    {
        QFETCH(int, field);
        QFETCH(QString, date);
        auto run = import({PayImportTestLine("N", "N1", {{field, date}})});
        QCOMPARE(run->Codes(), std::vector<int>{int(PayImportBadData)});
        QCOMPARE(f->value("SELECT COUNT(*) FROM [Employee]"), QStringLiteral("0"));
        QCOMPARE(f->rows("SELECT [pay] FROM [e-payhist]").size(), 0);
    }

    // The payroll writes the file the import reads: one that changes between the read and the
    // commit (the payroll still writing it, or putting another in its place) may have been
    // read in part, so nothing of it is stored and the refusal names the file; read again
    // once it stands, it is stored whole.
    void aFileChangedWhileImportedStoresNothing_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("a line added meanwhile: refused") << "append";
        QTest::newRow("another file put in its place meanwhile: refused") << "replace";
        QTest::newRow("rewritten in place, same size and time: refused") << "rewrite";
        QTest::newRow("left alone: stored") << "";
    }
    void aFileChangedWhileImportedStoresNothing()
    {
        QFETCH(QString, change);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("payroll-in.csv"));
        QStringList lines;
        for (int i = 1; i <= 4; ++i)
            lines << PayImportTestLine("N", QStringLiteral("K%1").arg(i));
        const QByteArray first = lines.join(QStringLiteral("\r\n")).toUtf8();
        const QByteArray whole = first + "\r\n" + PayImportTestLine("N", QStringLiteral("K5")).toUtf8();
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write(first) == first.size());
        }
        bool changed = false;
        CPayrollImportRun run{QString()};
        const bool stored = run.Import(*f->db, path, [&](int percent) {
            if (percent < 50 || changed || change.isEmpty())
                return;
            changed = true;
            if (change == QLatin1String("append")) {
                QFile file(path);
                QVERIFY(file.open(QIODevice::Append));
                file.write(whole.mid(first.size()));
            } else if (change == QLatin1String("rewrite")) {
                // As a copy that keeps the times it had: only the system's change time tells.
                struct stat before {};
                QVERIFY(::stat(QFile::encodeName(path).constData(), &before) == 0);
                QFile file(path);
                QVERIFY(file.open(QIODevice::ReadWrite));
                QByteArray other = first;
                other.replace("K4", "K9");
                QCOMPARE(other.size(), first.size());
                QVERIFY(file.write(other) == other.size());
                file.close();
                const struct timespec times[2] = {before.st_atim, before.st_mtim};
                QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0);
            } else {
                const QString other = dir.filePath(QStringLiteral("other.csv"));
                QFile file(other);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(whole);
                file.close();
                QVERIFY(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0);
            }
        });
        if (change.isEmpty()) {
            QVERIFY2(stored, qPrintable(run.Error()));
            QCOMPARE(f->value("SELECT COUNT(*) FROM [Employee]"), QStringLiteral("4"));
            return;
        }
        QVERIFY(changed);
        QVERIFY(!stored);
        QVERIFY2(run.Error().startsWith(QStringLiteral("The payroll import could not be stored: nothing was changed.")),
                 qPrintable(run.Error()));
        QVERIFY2(run.Error().contains(QDir::toNativeSeparators(path)), qPrintable(run.Error()));
        QCOMPARE(f->value("SELECT COUNT(*) FROM [Employee]"), QStringLiteral("0"));
        CPayrollImportRun again{QString()};
        QVERIFY2(again.Import(*f->db, path), qPrintable(again.Error()));
        QCOMPARE(f->value("SELECT COUNT(*) FROM [Employee]"),
                 change == QLatin1String("rewrite") ? QStringLiteral("4") : QStringLiteral("5"));
    }

    // Another user saves an employee of the file's second batch while the import stands
    // between its batches (holding nobody): his save goes through at once, and the line for
    // that employee is checked again under the batch's hold against what he stored, never
    // against what the run saw before: not in the payroll (6), his payroll number changed (5),
    // his pay row ended and followed (9), deleted (5). The other lines are applied.
    void anotherUsersChangeBetweenTheBatchesIsCheckedAgain_data()
    {
        QTest::addColumn<QStringList>("change");
        QTest::addColumn<int>("code");
        QTest::newRow("taken out of the payroll")
            << QStringList{"UPDATE [Employee] SET [IncludeInPayroll] = FALSE WHERE [empid] = 280"}
            << int(PayImportNotInPayroll);
        QTest::newRow("his payroll number changed")
            << QStringList{"UPDATE [Employee] SET [PayrollID] = 'Z280' WHERE [empid] = 280"} << int(PayImportNoEmployee);
        QTest::newRow("his pay row ended and followed")
            << QStringList{"UPDATE [e-payhist] SET [dateto] = #2005-12-31# WHERE [empid] = 280",
                           "INSERT INTO [e-payhist] ([empid], [datefrom], [pay], [period]) VALUES (280, #2006-01-01#, "
                           "300, 'Monthly')"}
            << int(PayImportNoSalary);
        QTest::newRow("deleted")
            << QStringList{"DELETE FROM [e-payhist] WHERE [empid] = 280", "DELETE FROM [e-jobs] WHERE [empid] = 280",
                           "DELETE FROM [Employee2] WHERE [empid] = 280", "DELETE FROM [Employee] WHERE [empid] = 280"}
            << int(PayImportNoEmployee);
    }
    void anotherUsersChangeBetweenTheBatchesIsCheckedAgain()
    {
        QFETCH(QStringList, change);
        QFETCH(int, code);
        QStringList file;
        for (long id = 1; id <= kTwoBatches; ++id) {
            f->employee(id, QStringLiteral("Kept"), QStringLiteral("E%1").arg(id));
            f->pay(id, "2000-01-01", nullptr, 100);
            f->job(id, "2000-01-01", nullptr);
            file << PayImportTestLine("U", QStringLiteral("E%1").arg(id));
        }
        // His save as a record's: the employee held, then his statements, in one transaction.
        const std::unique_ptr<CDatabase> other = TestDb::open(HeldWriteLock::ShortLockWait(m_connect));
        const AnotherUsersConnection otherUser(other.get());
        const auto save = [&] {
            try {
                if (other->BeginTrans() && HoldEmployee(*other, 280)) {
                    for (const QString& sql : change)
                        other->ExecuteSQL(sql);
                    return other->CommitTrans();
                }
            } catch (const CDBException&) {
            }
            if (other->InTransaction())
                other->Rollback();
            return false;
        };
        bool saved = false;
        int asked = 0;
        CPayrollImportRun run{QString()};
        const bool stored = run.ImportData(*f->db, file.join(QStringLiteral("\r\n")).toUtf8(), {}, [&] {
            if (++asked == kBetweenTheBatches)
                saved = save();
            return false;
        });
        QVERIFY(saved);
        QVERIFY2(stored, qPrintable(run.Error()));
        std::vector<int> codes(kTwoBatches, PayImportApplied);
        codes[279] = code;
        QCOMPARE(run.Codes(), codes);
        QCOMPARE(f->value("SELECT COUNT(*) FROM [Employee] WHERE [Surname] = 'Smith'"),
                 QString::number(kTwoBatches - 1));
        QCOMPARE(f->value("SELECT COUNT(*) FROM [e-payhist] WHERE [empid] = 280 AND [pay] = 25000"), QStringLiteral("0"));
    }

    void stoppedRunLeavesNothing()
    {
        // The run stops part-way as when the program is killed: another connection sees
        // none of the lines already applied, so nothing needs telling apart.
        const QString connect = TestDb::freshWithSchema();
        auto db = ImportConnection(connect);
        PayrollFixture mine(db.get());
        auto reader = TestDb::open(connect);
        PayrollFixture other(reader.get());
        CPayrollImportRun run{QString()};
        QStringList file;
        for (int i = 1; i <= 4; ++i)
            file << PayImportTestLine("N", QStringLiteral("K%1").arg(i));
        bool stopped = false;
        try {
            run.ImportData(*db, file.join(QStringLiteral("\r\n")).toUtf8(), [](int percent) {
                if (percent >= 75)
                    throw std::runtime_error("killed");
            });
        } catch (const std::runtime_error&) {
            stopped = true;
        }
        QVERIFY(stopped);
        QCOMPARE(other.value("SELECT COUNT(*) FROM [Employee]"), QStringLiteral("0"));
        db->Rollback();
        QCOMPARE(mine.value("SELECT COUNT(*) FROM [Employee]"), QStringLiteral("0"));
    }

    void auditReport()
    {
        f->employee(7, QStringLiteral("Boss"), QStringLiteral("B7"));
        f->employee(8, QStringLiteral("Report"), QStringLiteral("R8"), "2000-01-01", false, true, 7);
        auto run = import({PayImportTestLine("N", "N1"), PayImportTestLine("U", "ZZ"),
                           QStringLiteral("short"), PayImportTestLine("D", "B7")});
        CReportFile file;
        QVERIFY(file.Create(10000, 100));
        CReportFonts fonts;
        fonts.m_nBodyHeight = fonts.m_nBoldHeight = fonts.m_nSectionHeight = fonts.m_nHeadingHeight = 150;
        fonts.m_nTitleHeight = 300;
        fonts.m_nFooterHeight = 100;
        run->WriteReport(file, fonts, QStringLiteral("Fixture Company"), QDate(2010, 6, 30));
        file.Close();
        QFile written(file.GetPath());
        QVERIFY(written.open(QIODevice::ReadOnly));
        QFile expected(QStringLiteral(PERSONNEL_PAYROLL_TEST_DIR "/import/import-audit.rpt"));
        if (qEnvironmentVariableIsSet("PAYROLL_WRITE_EXPECTED")) {
            QFile::remove(expected.fileName());
            QFile::copy(file.GetPath(), expected.fileName());
        }
        QVERIFY(expected.open(QIODevice::ReadOnly));
        const QString audit = QString::fromUtf8(written.readAll());
        QCOMPARE(audit, QString::fromUtf8(expected.readAll()));
        VERIFY_REPORT_LINES(audit, {"#T#Fixture Company", "#T#Payroll Import Audit", "", "#E#Report Date: 30/06/2010",
                                    "", "", "#C#Line    ,Reason for Failure                                        "
                                    "               ,",
                                    "#L#~2|Employee does not exist|", "#L#~3|Invalid data line - not enough data|", "",
                                    "", "#C#New Employees         ,Updated Employees     ,Employees Left        ,Deleted "
                                    "Employees     ,",
                                    "#L#~1|~0|~0|~1|", "", "#Z#Employees Imported:|2|||", "", "#S#Employees:", "",
                                    "#C#Employee ID,Employee Name                        ,", "#L#7|Ann Boss|", "",
                                    "#L#^have been deleted but other employees still report to them.|", "",
                                    "#B#^Please run the Global 'Reports To' Update to rectify this.|"});
    }

    // The audit on pages of every depth over a span taller than its tallest block (the
    // counts, a warnings section with its first employee): breaks fall in the failures, in
    // the warnings and before the last lines, exactly at the end of a line or block and one
    // unit past it, and every page reads cleanly.
    void auditPageBreaks()
    {
        QStringList lines;
        for (long boss = 7; boss <= 15; boss += 2) {
            const QString payroll = QStringLiteral("B%1").arg(boss);
            f->employee(boss, QStringLiteral("Boss"), payroll);
            f->employee(boss + 1, QStringLiteral("Report"), QStringLiteral("R%1").arg(boss + 1), "2000-01-01", false,
                        true, boss);
            lines << PayImportTestLine("D", payroll);
        }
        for (int n = 0; n < 12; ++n)
            lines << QStringLiteral("short");
        auto run = import(lines);
        CReportFonts fonts;
        ReportPages::measure(fonts);
        const auto write = [&](CReportFile& file, const CReportFonts& measured) {
            run->WriteReport(file, measured, QStringLiteral("Fixture Company"), QDate(2010, 6, 30));
        };
        // Room for the header and a few failures above the reserve of seven footers.
        const int first = 2 * fonts.m_nTitleHeight + 3 * fonts.m_nBodyHeight + fonts.m_nSectionHeight +
                          fonts.m_nHeadingHeight + 7 * fonts.m_nFooterHeight + 3 * fonts.m_nBodyHeight;
        int most = 0;
        VERIFY_REPORT_DEPTHS(first, first + 6 * fonts.m_nBodyHeight + fonts.m_nHeadingHeight, write, most);
        QVERIFY2(most >= 4, qPrintable(QString::number(most)));
    }
};

PERSONNEL_TEST(PayrollImportTest)

// The demonstration company's sample payroll file, made by the database tool, imports
// without a refused line.
class PayrollSampleFileTest : public QObject
{
    Q_OBJECT

private slots:
    void sampleImportsCleanly()
    {
        if (TestDb::isPostgres())
            QSKIP("the tool writes the sample beside a SQLite file");
        QTemporaryDir folder;
        const QString database = folder.filePath(QStringLiteral("demo.sqlite"));
        const QString password = folder.filePath(QStringLiteral("password.txt"));
        QFile secret(password);
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("demo\n");
        secret.close();
        const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/personnel-db");
        for (const QStringList& args :
             {QStringList{QStringLiteral("create"), QStringLiteral("--sqlite"), database,
                          QStringLiteral("--admin-password-file"), password, QStringLiteral("--organisation"),
                          QStringLiteral("Demo")},
              QStringList{QStringLiteral("demo"), QStringLiteral("--employees"), QStringLiteral("20"),
                          QStringLiteral("--sqlite"), database}}) {
            QProcess process;
            process.start(tool, args);
            QVERIFY(TestWait::Ended(process));
            QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        }
        const QString sample = folder.filePath(QStringLiteral("payroll-import-sample.csv"));
        QVERIFY(QFile::exists(sample));
        auto db = TestDb::open(DataSource::connectString(DataSource::sqliteOptions(database)));
        CPayrollImportRun run{QString()};
        QVERIFY(run.Import(*db, sample));
        QCOMPARE(run.Codes(), std::vector<int>(5, 0));
        QCOMPARE(run.Added(), 5);
    }
};

PERSONNEL_TEST(PayrollSampleFileTest)
#include "tst_PayrollImport.moc"
