/*
 * Qt tests that hold the soak run's cross-record rules to account: that the list of rules is
 * complete, that its invariants run on the engine, and that they break on the faults they are
 * meant to catch. The fault tests share one path: a fresh schema, SoakCheck::Baseline, rows put in
 * through plain SQL or a payroll import, a hand-made log of SoakEntry saves given to Final, and
 * then the words of the broken rules from SoakBroken compared with the expected list. The order of
 * those steps matters, since the baseline must be taken before the rows that play the run. The
 * other tests compare what the rules read with the columns that statements, or a real soak
 * process, are seen to change.
 */
#include "DBException.h"
#include "Database.h"
#include "PayrollImportLine.h"
#include "PayrollImportRun.h"
#include "SoakBroken.h"
#include "SoakCheck.h"
#include "SoakEntry.h"
#include "SoakRules.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TestWait.h"
#include "WriteCheck.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {


// Builds the log entry of one stored save; callers add the amount, person and messages where their
// kind of save needs them. The end is given and the wait is fixed at 100 ms, so the data rows
// below can place saves before, after or apart from one another: a save ending at 1000 began at
// 900, hence one ending at 800 was over before it and one ending at 1500, begun at 1400, came
// wholly after it.
SoakEntry SoakRulesSave(const QString& action, long empid, const QString& from, const QString& tag, qint64 endMs)
{
    SoakEntry e;
    // The user stays 1 even for tags such as "soak u2 leaver 3", so in these entries the tag is
    // what tells one user's save from another's.
    e.user = 1;
    e.action = action;
    e.empid = empid;
    e.outcome = SoakEntry::Outcome::Stored;
    e.tag = tag;
    e.from = from;
    e.endMs = endMs;
    e.waitMs = 100;
    return e;
}

// The expected lists are compared with SoakBroken's by string equality, so this text must match
// the rule's words in the list character for character. A change of wording there has to be made
// here too.
QString LeavingRule()
{
    return QStringLiteral("no pay or job row starting after the employee's leaving date, apart from the rows a payroll "
                          "import line stores as its file gives them");
}

// Shared by the import test and the fault test, under the same condition as LeavingRule: it must
// equal the rule's own words exactly.
QString PostRule()
{
    return QStringLiteral("no post over its number of holders, apart from the rows a payroll import line stores as its "
                          "file gives them");
}

} // namespace

// The list of the rules a save checks across records: each has its invariant, which the
// checker looks at and which breaks on what the rule's fault leaves; and each column a rule
// reads is one some soak user writes.
class SoakRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // Each rule has words, the columns it reads and an invariant that the engine runs.
    void everyRuleHasAnInvariant()
    {
        // The invariants run against a real schema without rows, so a table or column name that
        // does not exist shows up as an engine error here, and not in the middle of a soak run.
        auto db = TestDb::open(TestDb::freshWithSchema());
        // With an empty list the loop below would check nothing and the test would pass, so
        // emptiness is refused first.
        QVERIFY(!SoakRules().empty());
        for (const SoakRule& rule : SoakRules()) {
            QVERIFY2(!rule.words.isEmpty() && !rule.reads.isEmpty(), qPrintable(rule.words));
            // The comparison is case sensitive and includes the space, so an invariant has to be
            // written as a query opening with "SELECT " in capitals.
            QVERIFY2(rule.invariant.startsWith(QLatin1String("SELECT ")),
                     qPrintable(QStringLiteral("%1 has no invariant").arg(rule.words)));
            // The exception is caught here so that the failure names the rule along with the
            // engine's message.
            try {
                OdbcStatement st(*db);
                st.execDirect(db->rewrite(rule.invariant));
                // An invariant selects the rows that break its rule, so no row fetched means the
                // rule holds. A row from an empty database would mean the query reports a break
                // whatever the data is.
                QVERIFY2(!st.fetch(), qPrintable(QStringLiteral("%1 breaks on an empty database").arg(rule.words)));
            } catch (const CDBException& e) {
                QFAIL(qPrintable(QStringLiteral("%1: %2").arg(rule.words, e.m_strError)));
            }
        }
    }

    // Every table of the schema is in the list of the tables the rules cover, with the rules its
    // rows obey or why none applies; each rule it names is one of the list, and each rule of the
    // list is some table's.
    void everyTableOfTheSchemaNamesItsRules()
    {
        // The test compares two lists in both directions: the tables of the schema with those of
        // SoakRuleTables, and the rule words that tables name with those of SoakRules.
        auto db = TestDb::openWithSchema();
        // "rules" holds the words of the list, "named" the words some table refers to, and
        // "listed" the table names in lower case.
        QSet<QString> rules, named, listed;
        for (const SoakRule& rule : SoakRules())
            rules.insert(rule.words);
        // Faults are gathered and checked once at the end, so a single run shows all the entries
        // to put right and not just the first.
        QStringList wrong;
        for (const SoakRuleTable& entry : SoakRuleTables()) {
            // The look-up has to come before the insert below, or each table would be reported as
            // listed twice. Names are lowered here and in the schema comparison, so a difference
            // of case alone is no fault.
            if (listed.contains(entry.table.toLower()))
                wrong << entry.table + QStringLiteral(" twice");
            listed.insert(entry.table.toLower());
            // A table without rules must say why; the reason is what separates a deliberate gap
            // from a table somebody forgot.
            if (entry.rules.isEmpty() && entry.why.isEmpty())
                wrong << entry.table + QStringLiteral(": no rule and no reason");
            for (const QString& rule : entry.rules) {
                // Words unknown to the list go into this set as well, which does no harm: the last
                // loop walks the list's own rules and looks them up here.
                named.insert(rule);
                if (!rules.contains(rule))
                    wrong << entry.table + QStringLiteral(": no rule \"%1\" in the list").arg(rule);
            }
        }
        QSet<QString> schema;
        // Catches a table added to the schema without a decision about its rules: it fails here
        // until SoakRuleTables has an entry for it.
        for (const QString& table : db->GetTables()) {
            schema.insert(table.toLower());
            if (!listed.contains(table.toLower()))
                wrong << table + QStringLiteral(": not in the list");
        }
        // The other direction: an entry left behind after its table was dropped or renamed.
        for (const SoakRuleTable& entry : SoakRuleTables())
            if (!schema.contains(entry.table.toLower()))
                wrong << entry.table + QStringLiteral(": not in the schema");
        // A rule that no table names is reported too, so adding a rule to SoakRules means naming
        // it under at least one table.
        for (const QString& rule : rules)
            if (!named.contains(rule))
                wrong << QStringLiteral("\"%1\" is no table's").arg(rule);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // An input a rule reads that no statement changed is named: a column only by an UPDATE that
    // sets it, whether a row is there only by a DELETE; an INSERT changes no input.
    void namesTheInputsNobodyChanged()
    {
        // Each line is an input, a tab and the kind of save that changed it. The test starts with
        // all inputs marked as changed by "leaver", then takes marks away and gives them back to
        // see what Unwritten reports.
        QStringList changed;
        for (const SoakRule& rule : SoakRules())
            for (const QString& column : rule.reads)
                changed << column + QStringLiteral("\tleaver");
        QCOMPARE(SoakRuleInputs::Unwritten(changed), QStringList());
        // The two forms of input: a column, and a table name by itself, which stands for whether a
        // row is there. QCOMPARE compares lists in order, so these stand in the order Unwritten
        // gives them.
        const QStringList inputs{QStringLiteral("[Employee].[dateleft]"), QStringLiteral("[Employee]")};
        // Several rules may read the same input and so have added the same line more than once;
        // removeAll takes out every copy, where removing one would leave the input marked as
        // changed.
        for (const QString& input : inputs)
            changed.removeAll(input + QStringLiteral("\tleaver"));
        QCOMPARE(SoakRuleInputs::Unwritten(changed), inputs);
        // Three statements that must count for nothing: an insert, a column set to itself, and an
        // update whose WHERE matches no row. The comparison after the loop therefore expects the
        // same two inputs still unwritten.
        for (const char* statement :
             {"INSERT INTO [Employee] ([empid], [dateleft]) VALUES (3, #2030-01-31#)",
              "UPDATE [Employee] SET [dateleft] = [dateleft] WHERE [empid] = 3",
              "UPDATE [Employee] SET [dateleft] = NULL WHERE 1 = 0"})
            changed << WriteCheck::ColumnsChangedOf(QString::fromLatin1(statement));
        QCOMPARE(SoakRuleInputs::Unwritten(changed), inputs);
        // The delete settles the input [Employee] but not [Employee].[dateleft], so the column
        // remains as the one input nobody changed.
        changed << WriteCheck::ColumnsChangedOf(QStringLiteral("DELETE FROM [Employee] WHERE [empid] = 3"));
        QCOMPARE(SoakRuleInputs::Unwritten(changed), QStringList{QStringLiteral("[Employee].[dateleft]")});
        // The update sets two columns, [left] and then [dateleft]; value(1) picks the second, so
        // just the leaving date is noted as changed and the list of unwritten inputs becomes
        // empty.
        changed << SoakRuleInputs::Noted(WriteCheck::ColumnsChangedOf(
                                             QStringLiteral("UPDATE [Employee] SET [left] = TRUE, [dateleft] = ? "
                                                            "WHERE [empid] = 3"))
                                             .value(1));
        QCOMPARE(SoakRuleInputs::Unwritten(changed), QStringList());
        // A job's post written by a payroll import alone: the rule over posts names the rows an
        // import line stores apart, so its post is changed by no save the rule judges.
        const QString post = QStringLiteral("[e-jobs].[position]");
        changed.removeAll(post + QStringLiteral("\tleaver"));
        // The part after the tab decides here: the same column with the kind "import" leaves the
        // post unwritten, while "job post" a few lines down settles it. The lines also show that
        // the plain lower-case spelling is matched with the bracketed one the rules use.
        changed << QStringLiteral("e-jobs.position\timport");
        QCOMPARE(SoakRuleInputs::Unwritten(changed), QStringList{post});
        changed << QStringLiteral("e-jobs.position\tjob post");
        QCOMPARE(SoakRuleInputs::Unwritten(changed), QStringList());
    }

    // A save that writes back what it read (the payroll import gives every column of the
    // employee as its file holds it) changes nothing; a value another than the row holds
    // changes its column, and an expression always does. A delete changes whether a row is
    // there only where it finds one.
    void aColumnWrittenBackAsHeldIsNoChange_data()
    {
        // Each row gives a statement, its bound values and the changes expected of it. The values
        // are judged against the single employee the test function inserts: number 1, Grant, Ann,
        // not left, no leaving date, employed from 2020-01-01.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("changed");
        // The bound lists below follow the order of the question marks: left, dateleft,
        // dateemploy, Surname, and last the empid of the WHERE clause.
        const QString update = QStringLiteral("UPDATE [Employee] SET [left] = ?, [dateleft] = ?, [dateemploy] = ?, "
                                              "[Surname] = ? WHERE [Employee].[empid] = ?");
        const QStringList none;
        // The null QVariant stands for the empty leaving date and the date is given as ISO text,
        // so this row also requires that NULL equals NULL and that text equals a stored date when
        // the values are compared.
        QTest::newRow("every column as held") << update
                                              << QVariantList{false, QVariant(), QStringLiteral("2020-01-01"),
                                                              QStringLiteral("Grant"), 1}
                                              << none;
        // Left goes from false to true and the leaving date from NULL to 2030-01-31, while the
        // other two values are as held. The expected names are in lower case without brackets, in
        // the order of the SET clause.
        QTest::newRow("a leaving date given")
            << update
            << QVariantList{true, QStringLiteral("2030-01-31"), QStringLiteral("2020-01-01"), QStringLiteral("Grant"), 1}
            << QStringList{QStringLiteral("employee.left"), QStringLiteral("employee.dateleft")};
        QTest::newRow("the day employed moved")
            << update
            << QVariantList{false, QVariant(), QStringLiteral("2019-12-25"), QStringLiteral("Grant"), 1}
            << QStringList{QStringLiteral("employee.dateemploy")};
        // All four values differ from employee 1's, but the WHERE asks for number 9, which is not
        // there; with no row to change, nothing is reported.
        QTest::newRow("another employee's row, none found") << update
                                                   << QVariantList{true, QStringLiteral("2030-01-31"),
                                                                   QStringLiteral("2019-12-25"), QStringLiteral("Hart"), 9}
                                                   << none;
        QTest::newRow("an expression") << QStringLiteral("UPDATE [Employee] SET [Surname] = [Firstname] WHERE [empid] = 1")
                                       << QVariantList{} << QStringList{QStringLiteral("employee.surname")};
        // A delete is reported under the table's name alone, the form that stands for whether a
        // row is there.
        QTest::newRow("a delete") << QStringLiteral("DELETE FROM [Employee] WHERE [empid] = ?") << QVariantList{1}
                                  << QStringList{QStringLiteral("employee")};
        QTest::newRow("a delete of another employee's row, none found")
            << QStringLiteral("DELETE FROM [Employee] WHERE [empid] = ?") << QVariantList{9} << none;
        // An insert is expected to report nothing, even though it does add a row: the rules'
        // inputs have to be changed on rows already there.
        QTest::newRow("an insert") << QStringLiteral("INSERT INTO [Employee] ([empid], [Surname]) VALUES (?, ?)")
                                   << QVariantList{9, QStringLiteral("Ives")} << none;
    }
    void aColumnWrittenBackAsHeldIsNoChange()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, changed);
        auto db = TestDb::open(TestDb::freshWithSchema());
        // The one row the data rows are compared with. Changing a value here changes what "as
        // held" means in them.
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname], [left], [dateleft], "
                                      "[dateemploy]) VALUES (1, 'Grant', 'Ann', FALSE, NULL, #2020-01-01#)"));
        const std::vector<QVariant> bound(values.begin(), values.end());
        // The statement under test is not executed: the call gets it with the row as it stands,
        // since after the update the new values would be the held ones and no change could be
        // seen.
        QCOMPARE(WriteCheck::ColumnsChangedOf(*db, db->rewrite(sql), bound), changed);
    }

    // The soak's users, each kind of save in turn a few times, change every input of the rules
    // on rows already there: taking out the only save that changes one fails.
    void everyInputIsWrittenBySomeSoakUser()
    {
        // The limit given to the soak process, in seconds. The wait further down adds 300 to it:
        // (1200 + 300) * 1000 is 1,500,000 ms, or 25 minutes, so the process can reach its own
        // limit before the test gives up on it.
        constexpr int kTurnsSeconds = 1200;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The path is handed to the process, which writes the changed columns there. The temporary
        // folder, and the file with it, goes when the test function returns, so the file is read
        // before that.
        const QString written = folder.filePath(QStringLiteral("columns"));
        QProcess soak;
        // Starts from the test's own environment, so the child keeps the settings it needs to run;
        // the two variables are added to it and do not replace it.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SOAK_EACH_IN_TURN"), QStringLiteral("1"));
        env.insert(QStringLiteral("SOAK_COLUMNS_WRITTEN"), written);
        soak.setProcessEnvironment(env);
        // Both output streams are read as one, so that the failure message below shows errors in
        // their place among the ordinary output.
        soak.setProcessChannelMode(QProcess::MergedChannels);
        // The program is looked for under PERSONNEL_BUILD_DIR, which therefore has to be set for
        // this test. The engine follows the one the tests themselves run on.
        soak.start(qEnvironmentVariable("PERSONNEL_BUILD_DIR") + QStringLiteral("/bin/soak"),
                   {QStringLiteral("--seconds"), QString::number(kTurnsSeconds), QStringLiteral("--users"),
                    QStringLiteral("4"), QStringLiteral("--engine"),
                    TestDb::isPostgres() ? QStringLiteral("postgres") : QStringLiteral("sqlite")});
        // The users stop once each has had its turns, in about a minute on a quiet machine; the
        // run's own limit only ends one that an instrumented build on a busy machine slows many
        // times, and the wait outlasts it by the checker's time over the tables.
        QVERIFY(TestWait::Ended(soak, (kTurnsSeconds + 300) * 1000));
        const QString said = QString::fromUtf8(soak.readAll());
        QFile file(written);
        // An exit code of 2 fails the test, but another non-zero code does not, since the question
        // here is which columns were written. The file is opened inside the same condition, so a
        // missing file fails as well, with the last 3000 characters of the output as the message.
        QVERIFY2(soak.exitCode() != 2 && file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(said.right(3000)));
        // Skipping empty parts drops the empty piece after the last newline, which would otherwise
        // count as a line.
        const QStringList columns = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The message gives the unwritten inputs and then what did change the others, which helps
        // to find the save that stopped writing a column.
        QVERIFY2(SoakRuleInputs::Unwritten(columns).isEmpty(),
                 qPrintable(QStringLiteral("changed by no soak user: %1\n%2")
                                .arg(SoakRuleInputs::Unwritten(columns).join(QStringLiteral(", ")),
                                     SoakRuleInputs::ChangedBy(columns).join(QLatin1Char('\n')))));
    }

    // The payroll import stores its lines as the payroll program gives them: a place in a post
    // already full, a pay row after the leaving date the line itself gives. Both rules name it
    // apart, and the rows its lines told stored wrote break neither; the same rows that no
    // import line wrote break both.
    void importLinesBreakNeitherRule_data()
    {
        // "logged" decides whether the log tells of the import's lines, "editedSince" whether a
        // user saved the new employee's job after them. The rows in the database are otherwise the
        // same, so the log alone makes the difference between the first two cases.
        QTest::addColumn<bool>("logged");
        QTest::addColumn<bool>("editedSince");
        QTest::addColumn<QStringList>("broken");
        QTest::newRow("the lines logged as told stored: no break") << true << false << QStringList();
        // LeavingRule stands before PostRule because the lists are compared in order, and
        // SoakBroken has to give them in that order.
        QTest::newRow("no line logged: after the leaving date, over the post")
            << false << false << QStringList{LeavingRule(), PostRule()};
        // The user's later save takes the job row out of what the import line accounts for, so the
        // over-full post counts again. Employee 1's pay row was not touched since and stays
        // covered, which is why LeavingRule is not expected.
        QTest::newRow("the new employee's job saved by a user since: over the post")
            << true << true << QStringList{PostRule()};
    }
    // Sets up two employees, runs a real import of two lines over them, builds the log by hand and
    // asks which rules break.
    void importLinesBreakNeitherRule()
    {
        QFETCH(bool, logged);
        QFETCH(bool, editedSince);
        QFETCH(QStringList, broken);
        auto db = TestDb::open(TestDb::freshWithSchema());
        SoakCheck check(*db, TestDb::isPostgres());
        // Taken on the empty schema, before the employees and the import, so that none of the rows
        // below belong to the starting state.
        check.Baseline();
        // The post Clerk has one place and employee 2 holds it, so the file's new employee will be
        // one too many. Employee 1's pay row ends on 2029-12-31, which leaves the import free to
        // add the one from 2030-02-01.
        for (const char* statement :
             {"INSERT INTO [Employee] ([empid], [Surname], [Firstname], [PayrollID], [IncludeInPayroll], [left], "
              "[dateemploy]) VALUES (1, 'Grant', 'Ann', 'P1', TRUE, FALSE, #2020-01-01#), (2, 'Hart', 'Bo', 'P2', TRUE, "
              "FALSE, #2020-01-01#)",
              "INSERT INTO [Employee2] ([empid]) VALUES (1), (2)",
              "INSERT INTO [v-position] ([keyfield], [number]) VALUES ('Clerk', 1)",
              "INSERT INTO [e-jobs] ([empid], [datefrom], [position]) VALUES (1, #2020-01-01#, NULL), (2, #2020-01-01#, "
              "'Clerk')",
              "INSERT INTO [e-payhist] ([empid], [datefrom], [dateto], [pay]) VALUES (1, #2020-01-01#, #2029-12-31#, "
              "100), (2, #2020-01-01#, NULL, 100)"})
            db->ExecuteSQL(QString::fromLatin1(statement));
        // Employee 1 leaves on 31/01/2030 with a pay row from 01/02/2030; a new employee takes the
        // post employee 2 fills.
        const QStringList file{
            PayImportTestLine(QStringLiteral("U"), QStringLiteral("P1"),
                              {{16, QStringLiteral("Y")}, {17, QStringLiteral("31/01/2030")},
                               {57, QStringLiteral("01/02/2030")}, {62, QStringLiteral("01/01/2020")}}),
            PayImportTestLine(QStringLiteral("N"), QStringLiteral("P3"),
                              {{15, QStringLiteral("01/01/2020")}, {57, QStringLiteral("01/01/2020")},
                               {62, QStringLiteral("01/01/2020")}, {64, QStringLiteral("Clerk")}})};
        CPayrollImportRun run{QString()};
        QVERIFY2(run.ImportData(*db, file.join(QStringLiteral("\r\n")).toUtf8()), qPrintable(run.Error()));
        // One code for each line of the file, and both must be 0. Without this check a refused
        // line would leave its row out, and the case that expects no break would pass for the
        // wrong reason.
        QCOMPARE(run.Codes(), (std::vector<int>{0, 0}));
        std::vector<SoakEntry> log;
        // The new employee is expected to have number 3, the next after the two inserted above;
        // the log entries and the update further down rely on it.
        if (logged)
            for (const auto& [empid, payFrom] : {std::pair{1L, "2030-02-01"}, std::pair{3L, "2020-01-01"}}) {
                // The start date names the pay row the line stored: 2030-02-01 for employee 1 and
                // 2020-01-01 for employee 3, as in the file. The tag's line number is simply the
                // employee number, which gives the two entries different tags.
                SoakEntry line = SoakRulesSave(QStringLiteral("import line"), empid, QString::fromLatin1(payFrom),
                                               QStringLiteral("soak u1 import 1 line %1").arg(empid), 1000);
                line.amount = 25000;
                // Tells the checker which job row the line wrote as well. Both employees have
                // their job row from 2020-01-01, so one text serves for the two entries.
                line.messages << QStringLiteral("(job row from 2020-01-01)");
                log.push_back(line);
            }
        if (editedSince) {
            // Does in the database what the logged job save claims to have done: the Notes get the
            // same tag as the entry below, whose end of 2000 puts it after the import lines' 1000.
            db->ExecuteSQL(QStringLiteral("UPDATE [e-jobs] SET [Notes] = 'soak u2 job 4' WHERE [empid] = 3"));
            SoakEntry job = SoakRulesSave(QStringLiteral("job"), 3, QStringLiteral("2020-01-01"),
                                          QStringLiteral("soak u2 job 4"), 2000);
            job.person = QStringLiteral("Smith");
            log.push_back(job);
        }
        check.Final(log, 0, {});
        // The examples are used just for the failure message, so a mismatch shows the rows that
        // broke a rule.
        QStringList examples;
        QVERIFY2(SoakBroken(check, examples) == broken, qPrintable(examples.join(QLatin1Char('\n'))));
    }

    // Each row a database after a run with the rule's fault, and the log of the saves; the rule
    // breaks, and only it.
    void breaksOnItsFault_data()
    {
        // "sql" is run in order after the baseline, "entries" is the log given to the checker, and
        // "broken" is the full list of rules expected to break, in the checker's order.
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<std::vector<SoakEntry>>("entries");
        QTest::addColumn<QStringList>("broken");
        // The common start of the rows below: employee 1 left on 2030-01-31, employee 2 is still
        // there and reports to him, and both began on 2020-01-01. By itself it breaks nothing, as
        // the first row shows, so ReportsTo 0 does not count as reporting to somebody missing.
        const QString employees = QStringLiteral(
            "INSERT INTO [Employee] ([empid], [Surname], [PayrollID], [ReportsTo], [left], [dateleft], [dateemploy]) "
            "VALUES (1, 'Grant', 'P1', 0, TRUE, #2030-01-31#, #2020-01-01#), (2, 'Hart', 'P2', 1, FALSE, NULL, "
            "#2020-01-01#)");
        // Starts one day after employee 1's leaving date. The Notes carry the tag of the pay entry
        // built below, which ties the stored row to its save.
        const QString payAfterLeaving = QStringLiteral(
            "INSERT INTO [e-payhist] ([empid], [datefrom], [pay], [Notes]) VALUES (1, #2030-02-01#, 100, 'soak u1 pay 5')");
        const SoakEntry leaver = SoakRulesSave(QStringLiteral("leaver"), 1, QStringLiteral("2030-01-31"),
                                               QStringLiteral("soak u2 leaver 3"), 1000);
        const QString leaving = LeavingRule();
        // The end time is the one thing that varies. Against the leaver's save, which ran from 900
        // to 1000, a pay save ending at 1500 began at 1400 and should have seen the leaving date;
        // one ending at 800 was stored before the leaver began, so its row is no fault.
        const auto pay = [](qint64 endMs) {
            SoakEntry e = SoakRulesSave(QStringLiteral("pay"), 1, QStringLiteral("2030-02-01"), QStringLiteral("soak u1 pay 5"),
                                        endMs);
            e.amount = 100;
            e.person = QStringLiteral("Grant");
            return e;
        };
        QTest::newRow("a sound database: no break") << QStringList{employees} << std::vector<SoakEntry>{} << QStringList();
        QTest::newRow("a pay row begun after the leaver was stored: after the leaving date")
            << QStringList{employees, payAfterLeaving}
            << std::vector<SoakEntry>{leaver, pay(1500)}
            << QStringList{leaving};
        QTest::newRow("a pay row stored before the leaver began: no break")
            << QStringList{employees, payAfterLeaving}
            << std::vector<SoakEntry>{leaver, pay(800)}
            << QStringList();
        // Employee 2's closed year C2019-01 carried 1 of its 2 days forward; the day's holiday was
        // deleted since.
        // The profile is a company one, its years there, as the soak's clerks' profile is.
        const QStringList closedYear{
            QStringLiteral("INSERT INTO [e-holyear] ([empid], [YearNo], [Entitlement], [PrevYear], [Profile], [Open]) "
                           "VALUES (2, 'C2019-01', 2, 0, 'SOAKHOL', FALSE), (2, 'C2019-02', 2, 1, 'SOAKHOL', TRUE)"),
            QStringLiteral("INSERT INTO [vHolYearProfiles] ([keyfield]) VALUES ('SOAKHOL')"),
            QStringLiteral("INSERT INTO [v-holyear] ([Profile], [YearNo], [StartDate], [EndDate]) VALUES ('SOAKHOL', "
                           "'C2019-01', #2019-01-01#, #2019-06-30#), ('SOAKHOL', 'C2019-02', #2019-07-01#, "
                           "#2019-12-31#)")};
        // The two rows that use this differ in the messages alone: whether the user was asked
        // about the carried days as well as about the delete.
        const auto closedDelete = [](const QStringList& messages) {
            SoakEntry e = SoakRulesSave(QStringLiteral("hol closed delete"), 2, QStringLiteral("C2019-01 2019-01-14"),
                                        QStringLiteral("soak u19 hol closed delete 8"), 1000);
            e.messages = messages;
            return e;
        };
        const QString confirm = QStringLiteral("Do you want to permanently delete this holiday record ?");
        const QString carried = QStringLiteral("the days a close carried forward are its rule over the holidays stored, "
                                               "or the closed year's delete asked first");
        // With no holiday stored, the closed year has its entitlement of 2 days left, yet the next
        // year's PrevYear is 1. The log shows no question about that, so the difference is a
        // break.
        QTest::newRow("a closed year's holiday deleted with its confirmation alone: the days carried are wrong")
            << QStringList{employees} + closedYear
            << std::vector<SoakEntry>{closedDelete({confirm, QStringLiteral("(asked: went on)")})} << QStringList{carried};
        // The same database, but the log holds the second question, with the 1 day carried and the
        // 2 that remain, and the answer to go on. A difference the user accepted is not a break.
        QTest::newRow("a closed year's holiday deleted, asked that the days carried stay: no break")
            << QStringList{employees} + closedYear
            << std::vector<SoakEntry>{closedDelete({confirm, QStringLiteral("(asked: went on)"),
                                                    QStringLiteral("1 carried forward where the remaining holidays give 2."),
                                                    QStringLiteral("(asked: went on)")})}
            << QStringList();
        QTest::newRow("two employees with one payroll number")
            << QStringList{employees, QStringLiteral("UPDATE [Employee] SET [PayrollID] = 'P1' WHERE [empid] = 2")}
            << std::vector<SoakEntry>{} << QStringList{QStringLiteral("no two employees with one payroll number")};
        // Points employee 2 at number 3, who is not among the employees. Whether that is a fault
        // depends on the order of the saves in the log.
        const QString reportsToGone = QStringLiteral("UPDATE [Employee] SET [ReportsTo] = 3 WHERE [empid] = 2");
        SoakEntry managerDeleted = SoakRulesSave(QStringLiteral("delete"), 3, QString(), QStringLiteral("soak u2 delete 7"), 1000);
        managerDeleted.person = QStringLiteral("Ives");
        // The entry's employee is 3, the one reported to, and not 2, whose row was changed. That
        // is what lets it be set against the delete of employee 3.
        const auto reportsTo = [](qint64 endMs) {
            return SoakRulesSave(QStringLiteral("reports to"), 3, QString(), QStringLiteral("soak u1 reports to 4"), endMs);
        };
        QTest::newRow("an employee reporting to one who is gone, no save said so: reporting to one gone")
            << QStringList{employees, reportsToGone} << std::vector<SoakEntry>{}
            << QStringList{QStringLiteral("no employee reporting to one who is not there")};
        // The save ended at 800 and the delete began at 900, so employee 3 was still there when he
        // was chosen.
        QTest::newRow("an employee made to report to one, then he was deleted: no break")
            << QStringList{employees, reportsToGone} << std::vector<SoakEntry>{reportsTo(800), managerDeleted}
            << QStringList();
        // Here the save began at 1400, after the delete was stored at 1000, and so it named an
        // employee already gone.
        QTest::newRow("an employee made to report to one already deleted: reporting to one gone")
            << QStringList{employees, reportsToGone} << std::vector<SoakEntry>{managerDeleted, reportsTo(1500)}
            << QStringList{QStringLiteral("no employee reporting to one who is not there")};
        // A booked course without a maximum number of places; rows that need a maximum or another
        // status set it with an update after this insert.
        const QString course = QStringLiteral(
            "INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Status], [StartDate], [EndDate]) VALUES "
            "(9010, 'SOAKNEW', 'Booked', #2042-01-20#, #2042-01-21#)");
        // The offset is -3 days from the course's start, counted in working days. Rows that leave
        // this statement out have no standard offset for their action to miss.
        const QString standard = QStringLiteral(
            "INSERT INTO [StandardCourse_CourseAction] ([StandardCourseActionID], [CourseCode], [CourseAction], [Days]) "
            "VALUES (901, 'SOAKNEW', 'Soak venue', -3)");
        // Makes an open action of course 9010; the day is the part that decides whether it keeps
        // its standard offset.
        const auto action = [](const QString& day) {
            return QStringLiteral("INSERT INTO [DiariedCourse_CourseAction] ([DiariedCourseActionID], [DiariedCourseID], "
                                  "[Closed], [ActionDate], [CourseAction]) VALUES (1, 9010, FALSE, #%1#, 'Soak venue')")
                .arg(day);
        };
        // Three working days before Monday 20/01/2042: Wednesday 15/01.
        QTest::newRow("an open action three working days before its course: no break")
            << QStringList{employees, course, standard, action(QStringLiteral("2042-01-15"))} << std::vector<SoakEntry>{}
            << QStringList();
        // The action stands on 29/01, after the course has begun, where the offset of -3 from
        // 20/01 gives 15/01.
        QTest::newRow("an open action moved by a stale shift: off its standard offset")
            << QStringList{employees, course, standard, action(QStringLiteral("2042-01-29"))} << std::vector<SoakEntry>{}
            << QStringList{QStringLiteral("an open action's date lies its standard offset from its course's start as "
                                          "stored")};
        // The holder and the type are in their lists, put there by the test function, so no code
        // is unknown. What is missing is a budget for them, and that rule alone is expected.
        QTest::newRow("a cost whose budget is gone")
            << QStringList{employees, course,
                           QStringLiteral("INSERT INTO [DiariedCourse_Cost] ([CourseCostID], [DiariedCourseID], "
                                          "[Description], [Date], [Cost], [BudgetHolder], [BudgetType]) VALUES (1, 9010, "
                                          "'x', #2042-01-05#, 10, 'Training Manager', 'Courses')")}
            << std::vector<SoakEntry>{}
            << QStringList{QStringLiteral("no training cost against a budget that is not there")};
        // The first row has no end date, so it runs on past 2025-02-01 and over the second. One
        // fault therefore breaks two rules, and both have to be listed.
        QTest::newRow("two open pay rows")
            << QStringList{employees,
                           QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [pay]) VALUES (2, #2025-01-01#, "
                                          "1), (2, #2025-02-01#, 2)")}
            << std::vector<SoakEntry>{}
            << QStringList{QStringLiteral("at most one open pay row per employee"),
                           QStringLiteral("no two pay rows of one employee overlap")};
        // A third employee is added because employee 1 has left; the two holders, 2 and 3, are
        // both still employed, against one place.
        QTest::newRow("a post over its number of holders")
            << QStringList{employees,
                           QStringLiteral("INSERT INTO [v-position] ([keyfield], [number]) VALUES ('Clerk', 1)"),
                           QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [left]) VALUES (3, 'Ives', "
                                          "FALSE)"),
                           QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [position]) VALUES (2, "
                                          "#2020-01-01#, 'Clerk'), (3, #2020-01-01#, 'Clerk')")}
            << std::vector<SoakEntry>{} << QStringList{PostRule()};
        // The same two holders as above, but the one place is split into two shares, which gives
        // room for both.
        QTest::newRow("a post of one place in two shares held by two: no break")
            << QStringList{employees,
                           QStringLiteral("INSERT INTO [v-position] ([keyfield], [number], [shares]) VALUES ('Clerk', 1, 2)"),
                           QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [left]) VALUES (3, 'Ives', "
                                          "FALSE)"),
                           QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [position]) VALUES (2, "
                                          "#2020-01-01#, 'Clerk'), (3, #2020-01-01#, 'Clerk')")}
            << std::vector<SoakEntry>{} << QStringList();
        {
            // An import line gives the post each employee held as its file read him (at 1500),
            // stored at 2000: rewriting it begins no holding, so a holder the company had counts
            // against the places. It put him there when it took back a leaver whose leaving was
            // saved after the read; a user who took him back after the line did.
            const QStringList overFilled{
                employees, QStringLiteral("INSERT INTO [v-position] ([keyfield], [number]) VALUES ('Clerk', 1)"),
                QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [left]) VALUES (3, 'Ives', FALSE)"),
                QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [position]) VALUES (2, #2020-01-01#, "
                               "'Clerk'), (3, #2020-06-01#, 'Clerk')"),
                QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [pay]) VALUES (2, #2020-01-01#, 30064)")};
            // Stored at 2000 from a file read at 1500; the gap between the two times is what the
            // next three rows turn on. The start and the amount of 30064 are those of employee 2's
            // pay row above.
            SoakEntry line = SoakRulesSave(QStringLiteral("import line"), 2, QStringLiteral("2020-01-01"),
                                           QStringLiteral("soak u1 import 1 line 1"), 2000);
            line.amount = 30064;
            line.messages << QStringLiteral("(job row from 2020-01-01)") << QStringLiteral("(file read at 1500)");
            // Stored at 1800, after the file was read and before the line was stored, so the
            // import worked from an employee who had not left yet and by storing its line took him
            // back.
            const SoakEntry left = SoakRulesSave(QStringLiteral("leaver"), 2, QStringLiteral("2030-01-31"),
                                                 QStringLiteral("soak u2 leaver 3"), 1800);
            // At 2500, after the line: this time it is a user's save that brings employee 2 back
            // into the post.
            const SoakEntry back = SoakRulesSave(QStringLiteral("leaver back"), 2, QString(),
                                                 QStringLiteral("soak u2 leaver 4"), 2500);
            QTest::newRow("a holder an import line rewrote as read, one more besides: over the post")
                << overFilled << std::vector<SoakEntry>{line} << QStringList{PostRule()};
            // Employee 2 is in the post again through the import line, whose rows the rule leaves
            // apart, so the second holder does not make it over-full.
            QTest::newRow("a holder an import line took back from leaving, one more besides: no break")
                << overFilled << std::vector<SoakEntry>{left, line} << QStringList();
            QTest::newRow("a holder a user took back after the import line, one more besides: over the post")
                << overFilled << std::vector<SoakEntry>{left, line, back} << QStringList{PostRule()};
        }
        // One row through SQL for each rule the rows above leave out: its invariant names it.
        const QString overMaximum = QStringLiteral("a place within its course's maximum as stored when booked");
        // Both places are booked, for employees 1 and 2, on a course that has no maximum until a
        // row sets one.
        const QString places = QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Status]) "
                                              "VALUES (9010, 1, 'Booked'), (9010, 2, 'Booked')");
        // The maximum is set through SQL after the places, and no save in the log tells of it
        // being lowered. The checker therefore takes 1 to have been the maximum when the places
        // were booked, and two are too many.
        QTest::newRow("two places on a course of one, its maximum never lowered: over its maximum")
            << QStringList{employees, course, places,
                           QStringLiteral("UPDATE [DiariedCourse] SET [MaximumPlaces] = 1 WHERE [DiariedCourseID] = 9010")}
            << std::vector<SoakEntry>{} << QStringList{overMaximum};
        // The replacement turns course 9010 into 9011 in the insert, and no course is inserted at
        // all, so the action has no course to belong to.
        QTest::newRow("a course action of a course that is not there")
            << QStringList{employees, action(QStringLiteral("2042-01-15")).replace(QStringLiteral("9010"), QStringLiteral("9011"))}
            << std::vector<SoakEntry>{} << QStringList{QStringLiteral("no cost, action or place without its course")};
        const QString onCancelled = QStringLiteral("no place booked or action added on a cancelled course");
        // An update, so it has to follow the course's insert in a row's list; before it, the
        // statement would match nothing and the course would stay booked.
        const QString cancelled = QStringLiteral("UPDATE [DiariedCourse] SET [Status] = 'Cancelled' WHERE "
                                                 "[DiariedCourseID] = 9010");
        // Of the two places just the second is a fault: employee 1's is itself cancelled, which
        // the last row of this group shows to be allowed.
        QTest::newRow("a place booked on a cancelled course: on a cancelled course")
            << QStringList{employees, course, cancelled,
                           QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Status]) VALUES "
                                          "(9010, 1, 'Cancelled'), (9010, 2, 'Booked')")}
            << std::vector<SoakEntry>{} << QStringList{onCancelled};
        QTest::newRow("an action on a cancelled course: on a cancelled course")
            << QStringList{employees, course, cancelled, action(QStringLiteral("2042-01-15"))}
            << std::vector<SoakEntry>{} << QStringList{onCancelled};
        QTest::newRow("a cancelled course with its places cancelled and no action: no break")
            << QStringList{employees, course, cancelled,
                           QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Status]) VALUES "
                                          "(9010, 1, 'Cancelled')")}
            << std::vector<SoakEntry>{} << QStringList();
        const QString employment = QStringLiteral("no holiday or absence outside the employee's employment as stored");
        // The holiday year is inserted along with the holiday so that the rule about missing
        // company years stays quiet, and the employment rule is the one that breaks.
        QTest::newRow("a holiday after the leaving date, no save of it logged: outside his employment")
            << QStringList{employees,
                           QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate], "
                                          "[Taken]) VALUES (1, 'Calendar Year', '2030', #2030-03-01#, #2030-03-01#, 1)"),
                           QStringLiteral("INSERT INTO [v-holyear] ([Profile], [YearNo], [StartDate], [EndDate]) VALUES "
                                          "('Calendar Year', '2030', #2030-01-01#, #2030-12-31#)")}
            << std::vector<SoakEntry>{} << QStringList{employment};
        // The absence ends on 2019-12-31, the day before employee 2's employment began, so this
        // covers the early end of the employment as the row above covers the late one.
        QTest::newRow("an absence before the employment began: outside his employment")
            << QStringList{employees, QStringLiteral("INSERT INTO [e-absence] ([empid], [datefrom], [dateto]) VALUES "
                                                     "(2, #2019-12-30#, #2019-12-31#)")}
            << std::vector<SoakEntry>{} << QStringList{employment};
        // The job row starts on 2030-02-01, one day after the leaving date. With no entry in the
        // log nothing shows that it was stored before the leaver, so it counts as a break.
        QTest::newRow("a job row after the leaving date, no save of it logged: after he left")
            << QStringList{employees, QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom]) VALUES (1, #2030-02-01#)")}
            << std::vector<SoakEntry>{} << QStringList{leaving};
        QTest::newRow("two open job rows")
            << QStringList{employees, QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom]) VALUES (2, #2025-01-01#), "
                                                     "(2, #2025-02-01#)")}
            << std::vector<SoakEntry>{}
            << QStringList{QStringLiteral("at most one open job row per employee"),
                           QStringLiteral("no two job rows of one employee overlap")};
        // Employee 2's closed year C2019-01 holds a holiday no save logged before its close.
        QTest::newRow("a holiday in a closed year, no save of it before the close: stored after its close")
            << QStringList{employees} + closedYear +
                   QStringList{QStringLiteral("UPDATE [Employee] SET [dateemploy] = #2018-01-01# WHERE [empid] = 2"),
                           QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate], "
                                          "[Taken], [Nar]) VALUES (2, 'SOAKHOL', 'C2019-01', #2019-01-14#, #2019-01-14#, "
                                          "1, 'soak u3 hol holiday 2')")}
            << std::vector<SoakEntry>{}
            << QStringList{QStringLiteral("no holiday stored in a holiday year after its close")};
        // No row is put into [v-holyear], so the year 2026 of this profile does not exist,
        // although the holiday's date lies within employee 2's employment.
        QTest::newRow("a holiday in a company year that is not there")
            << QStringList{employees,
                           QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate], "
                                          "[Taken]) VALUES (2, 'Calendar Year', '2026', #2026-03-02#, #2026-03-02#, 1)")}
            << std::vector<SoakEntry>{}
            << QStringList{QStringLiteral("no holiday in a company holiday year that is not there")};
        const QString applicant = QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [Forename], [EmpID]) VALUES "
                                                 "(40, 'Ada', 2)");
        // The entry's fields are used differently for this kind of save: the employee number holds
        // the applicant, 40, and the "from" text holds the number of the employee made of him.
        const auto convert = [](const QString& tag, const QString& empid, qint64 endMs) {
            SoakEntry e = SoakRulesSave(QStringLiteral("recruit convert"), 40, empid, tag, endMs);
            e.person = QStringLiteral("40 Ada");
            return e;
        };
        // The applicant's row can hold one employee number, 2, so the database alone would look
        // right. It is the log, with two stored saves giving 1 and 2, that shows he was made an
        // employee twice.
        QTest::newRow("an applicant made an employee by two saves: made twice")
            << QStringList{employees, applicant}
            << std::vector<SoakEntry>{convert(QStringLiteral("soak u1 recruit convert 1"), QStringLiteral("1"), 900),
                                      convert(QStringLiteral("soak u2 recruit convert 1"), QStringLiteral("2"), 1000)}
            << QStringList{QStringLiteral("an applicant made an employee once")};
        QTest::newRow("an applicant made an employee once: no break")
            << QStringList{employees, applicant}
            << std::vector<SoakEntry>{convert(QStringLiteral("soak u2 recruit convert 1"), QStringLiteral("2"), 1000)}
            << QStringList();
        // Here the employee number holds the action's number, 50, and the person is the applicant
        // it belongs to.
        const auto respond = [](const QString& tag) {
            SoakEntry e = SoakRulesSave(QStringLiteral("recruit respond"), 50, QString(), tag, 1000);
            e.person = QStringLiteral("40 Ada");
            return e;
        };
        const QString answered = QStringLiteral("INSERT INTO [Applicant_Action] ([ID], [ApplicantID], [Closed], "
                                                "[CloseNarrative]) VALUES (50, 40, TRUE, 'soak u2 recruit respond 3')");
        // Both responses were told they were stored, but the action's closing text holds the tag
        // of user 2 alone: the other response was written over.
        QTest::newRow("an action's response written over another told stored: answered twice")
            << QStringList{employees, applicant, answered}
            << std::vector<SoakEntry>{respond(QStringLiteral("soak u1 recruit respond 4")),
                                      respond(QStringLiteral("soak u2 recruit respond 3"))}
            << QStringList{QStringLiteral("an action answered once")};
        QTest::newRow("an action answered by one response: no break")
            << QStringList{employees, applicant, answered}
            << std::vector<SoakEntry>{respond(QStringLiteral("soak u2 recruit respond 3"))} << QStringList();
        // The rules of the catalogue, the pay structure, documents, budget years and parameters.
        const QString needs = QStringLiteral(
            "INSERT INTO [ValidStandardCourse] ([CourseCode]) VALUES ('FA1'), ('FA2')");
        // The catalogue now gives FA2 for "First aid" while the employee's need still has FA1.
        // Both courses are in the course list, so no unknown code is reported. "Own need" has no
        // catalogue row, hence no current course it could differ from.
        QTest::newRow("an employee's standard need on the course its catalogue left: not its current course")
            << QStringList{employees, needs,
                           QStringLiteral("INSERT INTO [ValidStandardTrainingNeed] ([TrainingNeed], [CourseCode]) VALUES "
                                          "('First aid', 'FA2')"),
                           QStringLiteral("INSERT INTO [Employee_TrainingNeed] ([EmployeeID], [TrainingNeed], "
                                          "[CourseCode], [Status]) VALUES (2, 'First aid', 'FA1', 'Outstanding'), (2, "
                                          "'Own need', 'FA1', 'Outstanding')")}
            << std::vector<SoakEntry>{}
            << QStringList{QStringLiteral("an employee's standard need has its catalogue's current course")};
        {
            // The grade stands at 200 now. Employee 2's first row holds 100 on that grade, and the
            // second, from the global change, holds 200; whether the 100 is right depends on when
            // the grade was changed.
            const QStringList graded{
                employees,
                QStringLiteral("INSERT INTO [v-salarygrade] ([GradeCode], [SalaryAmount]) VALUES ('G1', 200)"),
                QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [dateto], [pay], [GradeCode], [Notes], "
                               "[changereason]) VALUES (2, #2025-01-01#, #2025-01-31#, 100, 'G1', 'soak u1 pay 5', "
                               "NULL), (2, #2025-02-01#, NULL, 200, 'G1', NULL, 'Global Pay Change')")};
            // Ran from 900 to 1000 with an amount of 100, under the tag the first pay row carries
            // in its Notes.
            SoakEntry payOnGrade = SoakRulesSave(QStringLiteral("pay"), 2, QStringLiteral("2025-01-01"),
                                                 QStringLiteral("soak u1 pay 5"), 1000);
            payOnGrade.amount = 100;
            payOnGrade.person = QStringLiteral("Hart");
            // The amount of 200 is the grade's new one; the end time decides on which side of the
            // pay save the change falls.
            const auto gradeChanged = [](qint64 endMs) {
                // The grade's global change, which gave the employee his next row.
                SoakEntry e = SoakRulesSave(QStringLiteral("grade"), 2, QStringLiteral("2025-02-01"),
                                            QStringLiteral("soak u2 grade 3"), endMs);
                e.amount = 200;
                return e;
            };
            const QString gradeRule = QStringLiteral("a pay row on a grade holds the grade's amount as it was when "
                                                     "stored");
            // Without a logged change the grade is taken to have been 200 all along, so a row
            // stored with 100 does not fit it.
            QTest::newRow("a pay row on a grade at another amount than the grade had: not as it was")
                << graded << std::vector<SoakEntry>{payOnGrade} << QStringList{gradeRule};
            // The change was stored at 500 and the pay save began at 900, so that save should
            // already have used 200.
            QTest::newRow("a pay row on a grade whose amount changed before it began: not as it was")
                << graded << std::vector<SoakEntry>{gradeChanged(500), payOnGrade} << QStringList{gradeRule};
            // The change came at 1500, after the pay row was stored at 1000; the 100 can then be
            // what the grade held at the time.
            QTest::newRow("a pay row on a grade whose amount changed after it was stored: no break")
                << graded << std::vector<SoakEntry>{payOnGrade, gradeChanged(1500)} << QStringList();
        }
        const QString codes = QStringLiteral("no row names a code its list does not hold (a post, band, grade, shift, "
                                             "standard action, ...)");
        // The list holds "Weekends" and the job still says "Weekend", as a rename leaves it when
        // the rows that use the code are not changed along with it.
        QTest::newRow("a job on a shift renamed away: a code not in its list")
            << QStringList{employees, QStringLiteral("INSERT INTO [v-shift] ([ShiftCode]) VALUES ('Weekends')"),
                           QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [Shift]) VALUES (2, #2025-01-01#, "
                                          "'Weekend')")}
            << std::vector<SoakEntry>{} << QStringList{codes};
        QTest::newRow("an applicant action whose standard action is gone: a code not in its list")
            << QStringList{employees, applicant,
                           QStringLiteral("INSERT INTO [Applicant_Action] ([ID], [ApplicantID], [Action]) VALUES (51, 40, "
                                          "'Interview')")}
            << std::vector<SoakEntry>{} << QStringList{codes};
        // The post is given the number 0 and has one holder, and still no break is expected: a 0
        // must not be read as a post with room for nobody.
        QTest::newRow("a job on a shift, a post and a band their lists hold: no break")
            << QStringList{employees, QStringLiteral("INSERT INTO [v-shift] ([ShiftCode]) VALUES ('Weekends')"),
                           QStringLiteral("INSERT INTO [v-position] ([keyfield], [number]) VALUES ('Clerk', 0)"),
                           QStringLiteral("INSERT INTO [v-salaryband] ([SalaryBand]) VALUES ('B1')"),
                           QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [Shift], [position], [SalaryBand]) "
                                          "VALUES (2, #2025-01-01#, 'Weekends', 'Clerk', 'B1')")}
            << std::vector<SoakEntry>{} << QStringList();
        {
            const QString marks = QStringLiteral("a document is flagged in use while, and only while, a mark of it is "
                                                 "noted");
            const QString flagged = QStringLiteral("INSERT INTO [EmployeeDocuments] ([empid], [Description], [InUse]) "
                                                   "VALUES (2, 'Contract', TRUE)");
            // The key is a JSON list of column and value pairs that picks out the document's row,
            // here employee 2 and the description. The description is part of the key, so renaming
            // a document without its mark makes the mark point at nothing.
            const auto mark = [](const QString& description) {
                return QStringLiteral("INSERT INTO [DocumentMarks] ([MarkTable], [MarkKey], [Host], [Owner]) VALUES "
                                      "('[EmployeeDocuments]', '[[\"[empid]\",2],[\"[Description]\",\"%1\"]]', 'h', "
                                      "'o')")
                    .arg(description);
            };
            QTest::newRow("a document flagged in use with its mark: no break")
                << QStringList{employees, flagged, mark(QStringLiteral("Contract"))} << std::vector<SoakEntry>{}
                << QStringList();
            // The rule is broken from both sides: the document "Contract" is flagged without a
            // mark, and the mark for "Contract old" has no flagged document.
            QTest::newRow("a document renamed in use, its mark left under the old name: flag and mark disagree")
                << QStringList{employees, flagged, mark(QStringLiteral("Contract old"))} << std::vector<SoakEntry>{}
                << QStringList{marks};
        }
        // The year 2025 now runs from 2023-06-01 to 2025-12-31 and encloses 2024 entirely. Neither
        // of its ends lies within 2024, so a check that looked just at whether a start or an end
        // falls inside the other year would miss this overlap.
        QTest::newRow("a budget year moved back past a whole other year: overlapping")
            << QStringList{employees, QStringLiteral("INSERT INTO [ValidBudgetYear] ([BudgetYear], [StartDate], [EndDate]) "
                                                     "VALUES ('2024', #2024-01-01#, #2024-12-31#), ('2025', "
                                                     "#2023-06-01#, #2025-12-31#), ('2026', #2026-01-01#, "
                                                     "#2026-12-31#)")}
            << std::vector<SoakEntry>{} << QStringList{QStringLiteral("no two budget years overlap")};
        // Two rows in a table are allowed as long as they agree: the company details are doubled
        // but alike, while the parameters differ with 20 and 99, and that is the break.
        QTest::newRow("two rows of system parameters that differ: not alike")
            << QStringList{employees, QStringLiteral("INSERT INTO [SystemParameters] ([AbsenceHolidayWarning]) VALUES "
                                                     "(20), (99)"),
                           QStringLiteral("INSERT INTO [CompanyDetails] ([Address1]) VALUES ('1 High St'), ('1 High St')")}
            << std::vector<SoakEntry>{}
            << QStringList{QStringLiteral("the system parameters and the company details each hold their rows alike")};
    }
    // Plays one data row through the checker. The result must equal the expected list as a whole,
    // so a fault that sets off a further rule fails just as one that goes unnoticed does.
    void breaksOnItsFault()
    {
        QFETCH(QStringList, sql);
        QFETCH(std::vector<SoakEntry>, entries);
        QFETCH(QStringList, broken);
        // A rule's example takes every column of its row: one it has no place for is lost.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QString::arg")));
        // Each data row gets a database of its own; rows left from an earlier one would break
        // rules this one does not expect.
        auto db = TestDb::open(TestDb::freshWithSchema());
        // The codes the rows name are in their lists.
        for (const char* statement :
             {"INSERT INTO [ValidCourseAction] ([CourseAction]) VALUES ('Soak venue')",
              "INSERT INTO [ValidBudgetHolder] ([BudgetHolder]) VALUES ('Training Manager')",
              "INSERT INTO [ValidBudgetType] ([BudgetType]) VALUES ('Courses')"})
            db->ExecuteSQL(QString::fromLatin1(statement));
        // The checker takes its baseline after the code lists are filled and before the row's
        // statements, so the lists belong to the starting state and the fault to the run.
        SoakCheck check(*db, TestDb::isPostgres());
        check.Baseline();
        // Run in the order given, which matters to rows whose updates build on their inserts.
        for (const QString& statement : sql)
            db->ExecuteSQL(statement);
        check.Final(entries, 0, {});
        QStringList examples;
        QVERIFY2(SoakBroken(check, examples) == broken, qPrintable(examples.join(QLatin1Char('\n'))));
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// here, after the class, for its meta-object code to be compiled.
PERSONNEL_TEST(SoakRulesTest)

#include "tst_SoakRules.moc"
