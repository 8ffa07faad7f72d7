/*
 * Holds the soak's checker to account: each test pairs a small database with a hand-written log of
 * saves and names the invariants that must break, so that a fault is seen and ordinary traffic
 * between users is not. The usual path is a data function that lays out the rows, then a test that
 * opens a fresh schema, builds a SoakCheck, calls Baseline, hands the log to Final and compares
 * the names SoakBroken collects with those expected. Baseline comes before Final, and some tests
 * add their rows only after Baseline, as a run would. Two tests drive the program's own salary
 * change instead of writing its result by hand, and two need no database because they ask the
 * checker's rules for a holiday year directly. Log and database are tied by the entry's tag, which
 * several tests store in a text column.
 */
#include "DBException.h"
#include "Database.h"
#include "EmployeeTables.h"
#include "PayChangeRun.h"
#include "OdbcStatement.h"
#include "SoakBroken.h"
#include "SoakCheck.h"
#include "SoakEntry.h"
#include "SoakThrows.h"
#include "SoakUser.h"
#include "SavePause.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QTest>

namespace {

// A save of the soak's log, as a user wrote it.
SoakEntry SoakCheckEntry(const QString& action, long empid, SoakEntry::Outcome outcome, const QString& from,
                         const QString& person, qint64 endMs, double waitMs, const QStringList& messages)
{
    // Only the fields given here and the user number are set; a test that needs more, such as
    // another user, an amount or a read back, changes the entry it gets. What empid, from and
    // person hold depends on the action: for a recruiter's save empid is an applicant's or an
    // action's id, for a training officer's save from is a course's id.
    SoakEntry e;
    e.user = 1;
    e.action = action;
    e.empid = empid;
    e.outcome = outcome;
    // The tag is made from the action and the end time, so an entry for "recruit applicant" that
    // ends at 1100 is tagged "soak u1 recruit applicant 1100". Tests below write that same text
    // into a column to say which save's value the database holds, so a change of this format has
    // to be made in those strings too. Two entries with the same action and end time would share a
    // tag.
    e.tag = QStringLiteral("soak u1 %1 %2").arg(action).arg(endMs);
    e.from = from;
    e.person = person;
    // Times are milliseconds on the log's own clock. The save is taken to have run for waitMs up
    // to endMs: one that ends at 5000 after a wait of 400 began at 4600. Many rows below rest on
    // whether another save ended before or after that beginning, so changing a wait can change
    // what a row tests.
    e.endMs = endMs;
    e.waitMs = waitMs;
    e.messages = messages;
    return e;
}

// The program's own time-out of a save's wait on the engine.
double SoakCheckTimeOutMs()
{
    // These figures have to follow the program's time-outs, because the long-wait rows are written
    // as so much past them. With a figure that is too low or too high, a row named "1 s past the
    // time-out" would test some other wait.
    return TestDb::isPostgres() ? 10000 : 5000;
}


// The program's own words, as a user reads them in a message box. The note below it is in round
// brackets, the form the soak's notes have in all these logs, as in "(read back 1)" or "(checked
// by 40)", and so can be told from a refusal in words.
const QString kDeletedFirst = QStringLiteral("This employee has been deleted by another user.");
const QString kNotOpened = QStringLiteral("(the record window or its page did not open)");

} // namespace

// The soak's checker held against logs and databases made for it: it breaks on what a fault
// leaves, and never on what the soak's own bookkeeping or a loaded machine leaves.
class SoakCheckTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the test of the same name and then runs that test once for each
    // row. Most rows leave the database without employee 7 and let the log alone decide; the few
    // that fill in the first column need him there.
    void breaksOnlyOnAFault_data()
    {
        QTest::addColumn<QString>("holds"); // employee 7's e-mail address; empty: he was deleted
        QTest::addColumn<std::vector<SoakEntry>>("entries");
        QTest::addColumn<double>("slowness");
        // The names are compared as a list, so they must stand in the order in which the check
        // keeps its invariants, and a row must name each one that breaks. An unexpected break
        // fails the row just as a missing one does.
        QTest::addColumn<QStringList>("broken");
        const auto stored = SoakEntry::Outcome::Stored;
        const auto refused = SoakEntry::Outcome::Refused;
        // Employee 7's deletion, told stored at 1000. It is what accounts for his absence in the
        // rows that share it; the surname is the one the test gives him when a row wants him in
        // the database.
        const SoakEntry deleted =
            SoakCheckEntry(QStringLiteral("delete"), 7, stored, {}, QStringLiteral("Soaknew7"), 1000, 50, {});
        // The save was never begun, so its entries have 0 for both end and wait. That puts it
        // before the delete at 1000 by the clock, although it is the delete that stopped it: the
        // rows expect no break even so.
        const QStringList told{kNotOpened, kDeletedFirst};
        QTest::newRow("a record save whose window never opened, its employee deleted, logged without an "
                      "address: no break")
            << QString()
            << std::vector<SoakEntry>{deleted, SoakCheckEntry(QStringLiteral("employee"), 7, refused, {},
                                                              QStringLiteral("Soaknew7"), 0, 0, told)}
            << 1.0 << QStringList();
        // Differs from the row above only in the address the user meant to save. The employee is
        // gone, so the address is nowhere in the database, and a refused save whose value is not
        // there has stored nothing.
        QTest::newRow(
            "a record save whose window never opened, its employee deleted, logged with the address "
            "typed: no break")
            << QString()
            << std::vector<SoakEntry>{deleted, SoakCheckEntry(QStringLiteral("employee"), 7, refused,
                                                              QStringLiteral("u1n2@soak.test"),
                                                              QStringLiteral("Soaknew7"), 0, 0, told)}
            << 1.0 << QStringList();
        // Employee 7 is in the database with the very address the refused save tried to write, and
        // the log holds no stored save that could have put it there. One fault is therefore
        // expected to show twice: the data is not what the stored saves left, and a refused save
        // left something behind.
        QTest::newRow("a refused record save whose address the employee holds: it stored something")
            << QStringLiteral("u1n2@soak.test")
            << std::vector<SoakEntry>{SoakCheckEntry(
                   QStringLiteral("employee"), 7, refused, QStringLiteral("u1n2@soak.test"),
                   QStringLiteral("Soaknew7"), 2000, 100, {QStringLiteral("Another user is saving.")})}
            << 1.0
            << QStringList{QStringLiteral("a save told stored is in the database as saved"),
                           QStringLiteral("a refused save stored nothing of itself")};
        // A refusal shown in a box with no text, or with none, tells the user nothing.
        const QString inWords = QStringLiteral("a refused save said why in words");
        // Address and delete are left out of this entry, so the rows that use it differ in their
        // messages alone. Employee 7 is absent from the database and the entry claims no value for
        // him, which leaves the wording as the one thing that can break.
        const auto refusedWith = [](const QStringList& messages) {
            return std::vector<SoakEntry>{SoakCheckEntry(QStringLiteral("employee"), 7, SoakEntry::Outcome::Refused,
                                                         {}, QStringLiteral("Soaknew7"), 2000, 100, messages)};
        };
        QTest::newRow("a refused save that said nothing: not in words")
            << QString() << refusedWith({}) << 1.0 << QStringList{inWords};
        QTest::newRow("a refused save whose box was blank: not in words")
            << QString() << refusedWith({QStringLiteral(" ")}) << 1.0 << QStringList{inWords};
        // One message with words is enough: the blank box before it does not count against the
        // save. The first string is null and not merely a space, so the two blank forms are both
        // covered between this row and the one above.
        QTest::newRow("a refused save whose box said why after a blank one: no break")
            << QString() << refusedWith({QString(), QStringLiteral("Another user is saving.")}) << 1.0
            << QStringList();
        const QString longWait = QStringLiteral("no save waited past the engine's time-out and a margin");
        // The wait is built on the engine's time-out, so that a row means the same on both
        // engines: 5000 past it is a wait of 15000 on PostgreSQL and of 10000 on SQLite. The save
        // is told stored and names no employee, so its length is what is judged.
        const auto waited = [](double pastTimeOutMs) {
            return std::vector<SoakEntry>{SoakCheckEntry(
                QStringLiteral("unbooking"), 0, SoakEntry::Outcome::Stored, QStringLiteral("9001"), QString(),
                3000, SoakCheckTimeOutMs() + pastTimeOutMs, {})};
        };
        QTest::newRow("a save that waited 1 s past the time-out: no break")
            << QString() << waited(1000) << 1.0 << QStringList();
        QTest::newRow("a save that waited 5 s past the time-out on a quiet machine: a long wait")
            << QString() << waited(5000) << 1.0 << QStringList{longWait};
        // The same wait as the row above, now allowed because the machine is slow. Together the
        // four rows fence in the margin without fixing it: at slowness 1 it must allow 1 s and not
        // 5 s, at slowness 4 it must allow 5 s and not 20 s. The margin may be tuned inside those
        // limits without touching a row.
        QTest::newRow("a save that waited 5 s past the time-out on a machine four times slower: no break")
            << QString() << waited(5000) << 4.0 << QStringList();
        QTest::newRow("a save that waited 20 s past the time-out on a machine four times slower: a long wait")
            << QString() << waited(20000) << 4.0 << QStringList{longWait};
        // An import works through a whole file in one save, so its time is held against a bound of
        // its own. 100 s is far past the engine's time-out and its margin at either slowness, yet
        // the rows below never expect the long-wait invariant to break: an import must stay exempt
        // from it.
        const auto imported = [](double ms) {
            return std::vector<SoakEntry>{
                SoakCheckEntry(QStringLiteral("import"), 0, SoakEntry::Outcome::Stored, QString(), QString(),
                               3000, ms, {QStringLiteral("Payroll Import Complete.")})};
        };
        QTest::newRow("an import of 100 s on a quiet machine: past its bound")
            << QString() << imported(100000) << 1.0
            << QStringList{QStringLiteral("no payroll import ran past its bound")};
        QTest::newRow("an import of 100 s on a machine four times slower: no break")
            << QString() << imported(100000) << 4.0 << QStringList();
        // A kind of save that the soak's own data refuses every time soaks nothing of its rules.
        const auto bookings = [](int tried, int storedCount) {
            // The first storedCount saves are told stored and the others refused, so bookings(40,
            // 1) gives one stored entry at 3000 and 39 refused ones from 3001 to 3039. The end
            // time moves on by one each time, which also keeps the tags apart.
            std::vector<SoakEntry> entries;
            for (int i = 0; i < tried; ++i)
                entries.push_back(SoakCheckEntry(
                    QStringLiteral("place action"), 0, i < storedCount ? SoakEntry::Outcome::Stored : SoakEntry::Outcome::Refused,
                    QString(), QString(), 3000 + i, 50, {QStringLiteral("This delegate action has been deleted by another user.")}));
            return entries;
        };
        // The refusals are all in proper words, so not one of these saves is wrong by itself; what
        // breaks is the kind of save as a whole. Such a break points at the soak's own data, which
        // never lets that rule be reached.
        QTest::newRow("a kind of save refused each of 40 times: never stored")
            << QString() << bookings(40, 0) << 1.0
            << QStringList{QStringLiteral("every kind of save the soak tries often is stored at least once")};
        QTest::newRow("a kind of save stored once in 40: no break") << QString() << bookings(40, 1) << 1.0 << QStringList();
        // Ten refusals in a row can be chance, forty cannot. The number of tries from which the
        // check judges must therefore lie above 10 and no higher than 40, or this row or the one
        // of 40 refusals fails.
        QTest::newRow("a kind of save refused each of 10 times: too few to tell") << QString() << bookings(10, 0) << 1.0
                                                                               << QStringList();
        // A holiday year's add or delete is told stored as the program says; its read back just
        // after must agree, unless the other clerk's save of the same year came between.
        const QString asSaved = QStringLiteral("a save told stored is in the database as saved");
        const QString storedNothing = QStringLiteral("a refused save stored nothing of itself");
        // Gives a year's add or delete with what the clerk's list showed just after it: "(read
        // back 1)" when the year was there, "(read back 0)" when it was not. The note goes after
        // the program's own words, if there were any. With a wait of 400, a save that ends at 5000
        // began at 4600, and the rows place the other clerk's saves around that moment.
        const auto yearSave = [](const QString& action, int user, SoakEntry::Outcome outcome, qint64 endMs,
                                 const QString& readBack, const QStringList& said = {}) {
            SoakEntry e = SoakCheckEntry(action, 0, outcome, QStringLiteral("C2031"), QString(), endMs, 400,
                                         said + QStringList{QStringLiteral("(read back %1)").arg(readBack)});
            // Both clerks' entries come out of the same helper, which writes user 1 and a tag with
            // u1 in it. The tag stays as it is, so the clerks are told apart by this number and
            // not by the tag.
            e.user = user;
            return e;
        };
        const QStringList duplicate{QStringLiteral("A holiday year with this name already exists for this profile.")};
        const QString add = QStringLiteral("hol year add");
        const QString drop = QStringLiteral("hol year delete");
        // The plain fault: the program said the year was added, the read back did not find it, and
        // the log has no delete that could have taken it away in between.
        QTest::newRow("a year add told stored, not read back, nobody deleted it: not as saved")
            << QString() << std::vector<SoakEntry>{yearSave(add, 1, stored, 5000, QStringLiteral("0"))} << 1.0
            << QStringList{asSaved};
        QTest::newRow("a year add told stored, read back: no break")
            << QString() << std::vector<SoakEntry>{yearSave(add, 1, stored, 5000, QStringLiteral("1"))} << 1.0
            << QStringList();
        // The other clerk's delete ended at 4900, after this add began at 4600 and before its read
        // back, so it can have removed the year just added. The read back of 0 is then no proof
        // against the save.
        QTest::newRow("a year add told stored, the other clerk's delete of it before the read back: no break")
            << QString()
            << std::vector<SoakEntry>{yearSave(add, 1, stored, 5000, QStringLiteral("0")),
                                      yearSave(drop, 2, stored, 4900, QStringLiteral("0"))}
            << 1.0 << QStringList();
        // Here the delete ended at 3000, before the add began at 4600. It can only have removed an
        // earlier year of that name, so it does not excuse the loss of the one added later.
        QTest::newRow("a year add told stored, the other clerk's delete of it long before: not as saved")
            << QString()
            << std::vector<SoakEntry>{yearSave(add, 1, stored, 5000, QStringLiteral("0")),
                                      yearSave(drop, 2, stored, 3000, QStringLiteral("0"))}
            << 1.0 << QStringList{asSaved};
        QTest::newRow("a year add refused, read back, nobody else added it: stored something")
            << QString() << std::vector<SoakEntry>{yearSave(add, 1, refused, 5000, QStringLiteral("1"), duplicate)}
            << 1.0 << QStringList{storedNothing};
        // An earlier add does excuse a refused one, unlike an earlier delete in the rows above: a
        // year added at 4000 stays until somebody deletes it, so it is still there at 5000. It is
        // also the very reason for the refusal.
        QTest::newRow("a year add refused as the other clerk's add of it: no break")
            << QString()
            << std::vector<SoakEntry>{yearSave(add, 2, stored, 4000, QStringLiteral("1")),
                                      yearSave(add, 1, refused, 5000, QStringLiteral("1"), duplicate)}
            << 1.0 << QStringList();
        QTest::newRow("a year delete told stored, still read back, nobody added it again: not as saved")
            << QString() << std::vector<SoakEntry>{yearSave(drop, 1, stored, 5000, QStringLiteral("1"))} << 1.0
            << QStringList{asSaved};
        // The mirror of the add that was deleted at once: the other clerk's add ended at 4950,
        // inside the delete's span of 4600 to 5000, so the year read back can be the new one.
        QTest::newRow("a year delete told stored, the other clerk's add of it again before the read back: no break")
            << QString()
            << std::vector<SoakEntry>{yearSave(drop, 1, stored, 5000, QStringLiteral("1")),
                                      yearSave(add, 2, stored, 4950, QStringLiteral("1"))}
            << 1.0 << QStringList();
        // That the other clerk once added the year is not enough; the add must still hold when the
        // refused save begins. Here it was stored at 2000 and undone at 3000, so the year was
        // absent at 4600, and the read back of 1 is left with the refused add as its only source.
        QTest::newRow("a year add refused, read back, the other clerk's add of it deleted again before it began: "
                      "stored something")
            << QString()
            << std::vector<SoakEntry>{yearSave(add, 2, stored, 2000, QStringLiteral("1")),
                                      yearSave(drop, 1, stored, 3000, QStringLiteral("0")),
                                      yearSave(add, 1, refused, 5000, QStringLiteral("1"), duplicate)}
            << 1.0 << QStringList{storedNothing};
        // The same two saves as in the row above in the other order: deleted at 2000, added at
        // 3000. The last of them before 4600 is an add, so the year was rightly there and the
        // refusal rightly given.
        QTest::newRow("a year add refused as the other clerk's add of it after a delete: no break")
            << QString()
            << std::vector<SoakEntry>{yearSave(drop, 1, stored, 2000, QStringLiteral("0")),
                                      yearSave(add, 2, stored, 3000, QStringLiteral("1")),
                                      yearSave(add, 1, refused, 5000, QStringLiteral("1"), duplicate)}
            << 1.0 << QStringList();
        const QStringList inUse{QStringLiteral("Records exist which use this holiday year. Unable to delete.")};
        // For a delete the signs turn round: a refused delete has stored something when the year
        // is gone. The words of refusal do not save it, because the read back contradicts them.
        QTest::newRow("a year delete refused, gone on read back, nobody else deleted it: stored something")
            << QString() << std::vector<SoakEntry>{yearSave(drop, 1, refused, 5000, QStringLiteral("0"), inUse)}
            << 1.0 << QStringList{storedNothing};
        QTest::newRow("a year delete refused, still read back: no break")
            << QString() << std::vector<SoakEntry>{yearSave(drop, 1, refused, 5000, QStringLiteral("1"), inUse)}
            << 1.0 << QStringList();
        // The other delete ended at 4900, within the refused one's span, so the year's absence is
        // that clerk's doing. The two entries overlap, which is how a refused delete and a missing
        // year can both be right.
        QTest::newRow("a year delete refused, the other clerk's delete of it before the read back: no break")
            << QString()
            << std::vector<SoakEntry>{yearSave(drop, 2, stored, 4900, QStringLiteral("0")),
                                      yearSave(drop, 1, refused, 5000, QStringLiteral("0"), inUse)}
            << 1.0 << QStringList();
        // A global grade change reaches a new employee on the grade, whom a delete may take with
        // his rows after it: the change's row is looked for only while he is there.
        const SoakEntry graded = SoakCheckEntry(QStringLiteral("grade"), 7, stored, QStringLiteral("2031-05-01"),
                                                QString(), 3000, 200, {});
        // The address is given only so that the test inserts employee 7; no row of the grade
        // change is ever inserted. With him present and no delete in the log, nothing accounts for
        // the missing row.
        QTest::newRow("a grade change told stored, its row not there, nobody deleted him: not as saved")
            << QStringLiteral("u1n2@soak.test") << std::vector<SoakEntry>{graded} << 1.0 << QStringList{asSaved};
        // The delete ended at 1000 and the change ran from 2800 to 3000. He was already gone when
        // the change claims to have reached him, so the delete cannot have taken the change's row
        // and the claim itself is wrong.
        QTest::newRow("a grade change told stored, its row not there, he was deleted before it: not as saved")
            << QString() << std::vector<SoakEntry>{deleted, graded} << 1.0 << QStringList{asSaved};
        QTest::newRow("a grade change told stored, he was deleted with his rows after it: no break")
            << QString()
            << std::vector<SoakEntry>{graded, SoakCheckEntry(QStringLiteral("delete"), 7, stored, {},
                                                             QStringLiteral("Soaknew7"), 4000, 50, {})}
            << 1.0 << QStringList();
    }
    // Shared by all the rows above, so it sets up as little as they need: a fresh schema, employee
    // 7 if the row gives him an address, and the machine's slowness. The slowness has to be set
    // before Final, which is where the log's waits are judged.
    void breaksOnlyOnAFault()
    {
        QFETCH(QString, holds);
        QFETCH(std::vector<SoakEntry>, entries);
        QFETCH(double, slowness);
        QFETCH(QStringList, broken);
        auto db = TestDb::open(TestDb::freshWithSchema());
        // He goes in before Baseline, so he is already there when the check takes its first look.
        // The surname matches the person named in the log; a row that leaves the address empty
        // gets no employee at all, which is how a deleted one is shown.
        if (!holds.isEmpty())
            db->ExecuteSQL(
                QStringLiteral(
                    "INSERT INTO [Employee] ([empid], [Surname], [coemail]) VALUES (7, 'Soaknew7', '%1')")
                    .arg(holds));
        SoakCheck check(*db, TestDb::isPostgres());
        check.Baseline();
        check.SetSlowness(slowness);
        check.Final(entries, 0, {});
        QStringList examples;
        // QVERIFY2 with the whole list of examples, and not QCOMPARE, so that a failure shows
        // which rows broke the invariant. SoakBroken fills examples while the condition is
        // evaluated, and the macro builds the description only afterwards.
        QVERIFY2(SoakBroken(check, examples) == broken, qPrintable(examples.join(QLatin1Char('\n'))));
    }

    // A holiday year's add is told stored only when the program said nothing and the year is
    // in the list: a refusal in words may leave the other clerk's add of it shown.
    void yearAddToldAsTheProgramSaid_data()
    {
        // The rule needs nothing but the messages and whether the year is in the clerk's list, so
        // these rows hold neither a log nor a database. Both conditions must be met for an add to
        // count as stored, and the rows fail them one at a time.
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<bool>("inTheList");
        QTest::addColumn<bool>("told");
        const QString exists = QStringLiteral("A holiday year with this name already exists for this profile.");
        QTest::newRow("nothing said, in the list: stored") << QStringList() << true << true;
        // A note in brackets comes from the soak and not from the program, so it must not be taken
        // for a refusal. If it were, adds that went well would enter the log as refused, and their
        // years would then look like something a refused save had stored.
        QTest::newRow("only the soak's notes, in the list: stored")
            << QStringList{QStringLiteral("(checked by 40)")} << true << true;
        QTest::newRow("nothing said, not in the list: refused") << QStringList() << false << false;
        // The list alone would mislead here: the year in it is the other clerk's. Telling this add
        // as stored would credit two clerks with one year.
        QTest::newRow("refused in words, the other clerk's add in the list: refused")
            << QStringList{exists} << true << false;
    }
    void yearAddToldAsTheProgramSaid()
    {
        QFETCH(QStringList, said);
        QFETCH(bool, inTheList);
        QFETCH(bool, told);
        QCOMPARE(SoakCheck::YearAddTold(said, inTheList), told);
    }

    // A holiday year's delete is told stored only when the program asked its question, said
    // nothing else, and the year left the list.
    void yearDeleteToldAsTheProgramSaid_data()
    {
        // A delete has one condition more than an add, because the program asks before it deletes.
        // The question is itself a message, so "said nothing" cannot be the test; the rule has to
        // know the question and accept it while any other words of the program still count as a
        // refusal.
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<bool>("leftTheList");
        QTest::addColumn<bool>("told");
        const QString asked = QStringLiteral("Do you want to permanently delete this holiday year?");
        // The soak's own note that the clerk answered the question and went on. It stands beside
        // the question in the rows that are told stored, so it must be passed over like the other
        // notes.
        const QString wentOn = QStringLiteral("(asked: went on)");
        QTest::newRow("asked, gone from the list: stored") << QStringList{asked, wentOn} << true << true;
        QTest::newRow("asked, still in the list: refused") << QStringList{asked, wentOn} << false << false;
        // The year did leave the list, yet the program refused after asking, so its going was not
        // this clerk's work. It is the delete's counterpart of the refused add whose year is in
        // the list.
        QTest::newRow("asked, then a refusal in words: refused")
            << QStringList{asked, wentOn, QStringLiteral("Records exist which use this holiday year. Unable to delete.")}
            << true << false;
        // Without the question the program never got as far as deleting, so a year that vanished
        // was taken by somebody else. The last row adds a note of the soak's to the same case, to
        // show that a note does not stand in for the question.
        QTest::newRow("gone from the list without its question: refused") << QStringList() << true << false;
        QTest::newRow("only the soak's notes, gone from the list: refused")
            << QStringList{QStringLiteral("(checked by 40)")} << true << false;
    }
    void yearDeleteToldAsTheProgramSaid()
    {
        QFETCH(QStringList, said);
        QFETCH(bool, leftTheList);
        QFETCH(bool, told);
        QCOMPARE(SoakCheck::YearDeleteTold(said, leftTheList), told);
    }

    // The administrators' and payroll clerks' rows: a user's access, a profile's notes
    // categories, a payroll profile's lines, against the saves' notes of what they added and
    // removed.
    void officeRowsBreakOnlyOnAFault_data()
    {
        // These statements build the tables as the run is supposed to have left them, faults
        // included. The log in the second column then tells a story that either accounts for those
        // rows or does not.
        QTest::addColumn<QStringList>("sql"); // the database after the run
        QTest::addColumn<std::vector<SoakEntry>>("entries");
        QTest::addColumn<QStringList>("broken");
        const auto stored = SoakEntry::Outcome::Stored;
        const auto refused = SoakEntry::Outcome::Refused;
        // The key names the owner of the rows the save changed: a user's initials, a notes profile
        // or a payroll profile. No employee is involved, hence the 0, and with a wait of 50 a save
        // that ends at 1000 began at 950.
        const auto save = [](const QString& action, SoakEntry::Outcome outcome, const QString& key, qint64 endMs,
                             const QStringList& messages) {
            return SoakCheckEntry(action, 0, outcome, key, QString(), endMs, 50, messages);
        };
        const QString user = QStringLiteral("INSERT INTO [Users] ([Initials], [UserName]) VALUES ('SA1', 'Kept')");
        const QString hrRow =
            QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) VALUES ('SA1', 'HR', '<<ALL>>')");
        const QString profile = QStringLiteral("INSERT INTO [v-profile] ([Profile]) VALUES ('SOAKP1')");
        const QString medical =
            QStringLiteral("INSERT INTO [v-notesprofile] ([Profile], [NotesCat]) VALUES ('SOAKP1', 'Medical')");
        const QString payroll = QStringLiteral("INSERT INTO [v-ProfileHeader] ([Name]) VALUES ('SOAKPAY1')");
        const QString surnameLine = QStringLiteral(
            "INSERT INTO [v-ProfileLines] ([Name], [Category], [Field], [Order]) VALUES ('SOAKPAY1', 'N', "
            "'[Employee].[Surname]', 3)");
        const QString changed = QStringLiteral("The record has been changed or deleted by another user since it was "
                                               "read. Close the window and open the record again.");
        // A note names a row by its columns joined with a bar: "HR|<<ALL>>" is the department and
        // location of the access row inserted above, and "N|[Employee].[Surname]|3" further down
        // is the category, field and order of the payroll line. The note and the INSERT must agree
        // letter for letter, or the row would not be recognised as the one the save added.
        const SoakEntry addHr = save(QStringLiteral("access"), stored, QStringLiteral("SA1"), 1000,
                                     {QStringLiteral("(added HR|<<ALL>>)")});
        const QString lost = QStringLiteral("no access row, notes category or payroll line a stored save added is "
                                            "missing unless a later stored save removed it");
        QTest::newRow("an access row a stored save added, held: no break")
            << QStringList{user, hrRow} << std::vector<SoakEntry>{addHr} << QStringList();
        QTest::newRow("an access row a stored save added, missing: a lost row")
            << QStringList{user} << std::vector<SoakEntry>{addHr} << QStringList{lost};
        // A removal that ended at 2000 comes after the add at 1000, so the row's absence is what
        // the log leads one to expect. The next row has the same two saves with the removal at
        // 500, before the add began, and there the absence is a loss.
        QTest::newRow("an access row a stored save added, removed by a later stored save: no break")
            << QStringList{user}
            << std::vector<SoakEntry>{addHr, save(QStringLiteral("access"), stored, QStringLiteral("SA1"), 2000,
                                                  {QStringLiteral("(removed HR|<<ALL>>)")})}
            << QStringList();
        QTest::newRow("an access row a stored save added, removed by a save that ended before it began: a lost row")
            << QStringList{user}
            << std::vector<SoakEntry>{addHr, save(QStringLiteral("access"), stored, QStringLiteral("SA1"), 500,
                                                  {QStringLiteral("(removed HR|<<ALL>>)")})}
            << QStringList{lost};
        // The delete has no "(removed ...)" note, yet it takes the user's access rows with him.
        // The user row in the database is the one made at 3000, who starts without the old rows;
        // finding him there must not revive the claim of the add at 1000.
        QTest::newRow("an access row a stored save added, the user deleted later and made again: no break")
            << QStringList{user}
            << std::vector<SoakEntry>{addHr, save(QStringLiteral("user delete"), stored, QStringLiteral("SA1"), 2000, {}),
                                      save(QStringLiteral("user new"), stored, QStringLiteral("SA1"), 3000, {})}
            << QStringList();
        const SoakEntry removeMedical = save(QStringLiteral("notes"), stored, QStringLiteral("SOAKP1"), 1000,
                                             {QStringLiteral("(removed Medical)")});
        QTest::newRow("a notes category a stored save removed, gone: no break")
            << QStringList{profile} << std::vector<SoakEntry>{removeMedical} << QStringList();
        // The opposite fault to a lost row: the category is there although the last word on it in
        // the log is a removal. That is what is left when a clerk's window writes back a list it
        // read before the other clerk's change.
        QTest::newRow("a notes category a stored save removed, back: a returned row")
            << QStringList{profile, medical} << std::vector<SoakEntry>{removeMedical}
            << QStringList{QStringLiteral("no access row, notes category or payroll line a stored save removed is "
                                          "back unless a later stored save added it")};
        // A refused save logs what it tried to add as well as the refusal, so the check can look
        // for exactly that line. The two rows after this one differ only in whether the line is in
        // the table.
        const SoakEntry refusedLine = save(QStringLiteral("payroll lines"), refused, QStringLiteral("SOAKPAY1"), 1000,
                                           {changed, QStringLiteral("(added N|[Employee].[Surname]|3)")});
        QTest::newRow("a payroll line a refused save added, not stored: no break")
            << QStringList{payroll} << std::vector<SoakEntry>{refusedLine} << QStringList();
        QTest::newRow("a payroll line a refused save added, stored: the refused save stored it")
            << QStringList{payroll, surnameLine} << std::vector<SoakEntry>{refusedLine}
            << QStringList{QStringLiteral(
                   "no access row, notes category or payroll line a refused save added or removed is so")};
        // The line is in the table, but a stored save that ended at 1200 added the same one. Since
        // a line is known by its contents, it cannot be laid at the refused save's door while a
        // stored save accounts for it.
        QTest::newRow("a payroll line a refused save added, stored by another's stored save: no break")
            << QStringList{payroll, surnameLine}
            << std::vector<SoakEntry>{refusedLine,
                                      save(QStringLiteral("payroll lines"), stored, QStringLiteral("SOAKPAY1"), 1200,
                                           {QStringLiteral("(added N|[Employee].[Surname]|3)")})}
            << QStringList();
        const QString orphan = QStringLiteral(
            "no access row or payroll line without its user or payroll profile");
        // With an empty log there is no save to judge, so these rows test the tables alone: a row
        // that names an owner who does not exist breaks by being there.
        QTest::newRow("an access row whose user is gone: an orphan") << QStringList{hrRow} << std::vector<SoakEntry>{}
                                                                     << QStringList{orphan};
        // Notes categories are the exception among the three kinds of rows. They are meant to
        // outlive their profile, so this orphan must stay out of the invariant that catches access
        // rows and payroll lines.
        QTest::newRow("a notes category whose profile is gone: kept for the profile made again, no break")
            << QStringList{medical} << std::vector<SoakEntry>{} << QStringList();
        QTest::newRow("a payroll line whose payroll profile is gone: an orphan")
            << QStringList{surnameLine} << std::vector<SoakEntry>{} << QStringList{orphan};
        QTest::newRow("rows with their owners: no break")
            << QStringList{user, hrRow, profile, medical, payroll, surnameLine} << std::vector<SoakEntry>{}
            << QStringList();
    }
    void officeRowsBreakOnlyOnAFault()
    {
        QFETCH(QStringList, sql);
        QFETCH(std::vector<SoakEntry>, entries);
        QFETCH(QStringList, broken);
        auto db = TestDb::open(TestDb::freshWithSchema());
        // The statements run before Baseline and nothing is written after it, so the database is
        // the same at Baseline and at Final. The verdict comes from the log held against those
        // rows, and not from a change between the two looks.
        for (const QString& statement : sql)
            db->ExecuteSQL(statement);
        SoakCheck check(*db, TestDb::isPostgres());
        check.Baseline();
        check.Final(entries, 0, {});
        QStringList examples;
        QVERIFY2(SoakBroken(check, examples) == broken, qPrintable(examples.join(QLatin1Char('\n'))));
    }

    // Two recruiters made an employee of one applicant: the database holds applicant 1 (Ann),
    // linked to the employee given, and employees 301 and 302; the log, conversions of him.
    void conversionBreaksOnlyOnAFault_data()
    {
        QTest::addColumn<QString>("forename");
        QTest::addColumn<long>("link");
        QTest::addColumn<std::vector<SoakEntry>>("entries");
        QTest::addColumn<QStringList>("broken");
        // For a conversion empid carries the applicant's id, 1, and from carries the id of the
        // employee made, which a refused one leaves empty. The person is the applicant's id and
        // forename, "1 Ann", so that the check can tell him from a later applicant who was given
        // the same id.
        const auto converted = [](long empid, SoakEntry::Outcome outcome, qint64 endMs) {
            return SoakCheckEntry(QStringLiteral("recruit convert"), 1, outcome,
                                  outcome == SoakEntry::Outcome::Stored ? QString::number(empid) : QString(),
                                  QStringLiteral("1 Ann"), endMs, 100,
                                  outcome == SoakEntry::Outcome::Stored
                                      ? QStringList()
                                      : QStringList{QStringLiteral("This applicant has already been made an "
                                                                   "employee by another user.")});
        };
        const auto stored = SoakEntry::Outcome::Stored;
        const auto refused = SoakEntry::Outcome::Refused;
        const QStringList twice{QStringLiteral("an applicant made an employee once")};
        QTest::newRow("one conversion, the link naming its employee: no break")
            << "Ann" << 301L << std::vector<SoakEntry>{converted(301, stored, 1000)} << QStringList();
        QTest::newRow("the second conversion refused: no break")
            << "Ann" << 301L
            << std::vector<SoakEntry>{converted(301, stored, 1000), converted(0, refused, 1100)} << QStringList();
        // The link has room for one employee. It names 302, so the conversion that made employee
        // 301 has been overwritten, and its employee stands in the database with no applicant
        // behind him.
        QTest::newRow("two conversions of one applicant stored, the link naming the second: linked to two")
            << "Ann" << 302L
            << std::vector<SoakEntry>{converted(301, stored, 1000), converted(302, stored, 1100)} << twice;
        // One stored conversion is enough to break when the link disagrees with it: the log says
        // 301 and the applicant says 302, so another conversion must have happened that the log
        // does not show.
        QTest::newRow("a conversion stored whose employee the link does not name: linked to two")
            << "Ann" << 302L << std::vector<SoakEntry>{converted(301, stored, 1000)} << twice;
        // Applicant 1 is now called Bea, while the log speaks of "1 Ann". The id has been used
        // again, so the link of 0 belongs to somebody else and says nothing of Ann's conversion.
        QTest::newRow("a conversion of an applicant deleted since, his id another's: no break")
            << "Bea" << 0L << std::vector<SoakEntry>{converted(301, stored, 1000)} << QStringList();
    }
    void conversionBreaksOnlyOnAFault()
    {
        QFETCH(QString, forename);
        QFETCH(long, link);
        QFETCH(std::vector<SoakEntry>, entries);
        QFETCH(QStringList, broken);
        auto db = TestDb::open(TestDb::freshWithSchema());
        // Both employees exist in each row, even where the log has a single conversion. What
        // differs between the rows is the applicant's link, so a break cannot come from an
        // employee who is missing.
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname]) VALUES (301, 'Grant')"));
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname]) VALUES (302, 'Grant')"));
        db->ExecuteSQL(
            QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [Surname], [Forename], [EmpID]) VALUES (1, "
                           "'Grant', '%1', %2)")
                .arg(forename)
                .arg(link));
        SoakCheck check(*db, TestDb::isPostgres());
        check.Baseline();
        check.Final(entries, 0, {});
        QStringList examples;
        QVERIFY2(SoakBroken(check, examples) == broken, qPrintable(examples.join(QLatin1Char('\n'))));
    }

    // Recruiters saved applicant 1's Address5: the database holds him as the forename and
    // address given; the log, his saves told stored.
    void applicantColumnBreaksOnlyOnAFault_data()
    {
        QTest::addColumn<QString>("forename");
        QTest::addColumn<QString>("address");
        QTest::addColumn<std::vector<SoakEntry>>("entries");
        QTest::addColumn<QStringList>("broken");
        // The column that was saved is in from, and the value it was given is the entry's tag,
        // which is how the check knows what the applicant should hold. The save at 1100 should
        // leave "soak u1 recruit applicant 1100" in Address5.
        const auto saved = [](const QString& person, qint64 endMs) {
            return SoakCheckEntry(QStringLiteral("recruit applicant"), 1, SoakEntry::Outcome::Stored,
                                  QStringLiteral("Address5"), person, endMs, 100, {});
        };
        const QString last = QStringLiteral("soak u1 recruit applicant 1100");
        const QStringList lost{QStringLiteral("no applicant's column lost to a later save that did not change it")};
        QTest::newRow("the last save's address stored: no break")
            << "Ann" << last << std::vector<SoakEntry>{saved("Ann", 1000), saved("Ann", 1100)} << QStringList();
        // Both saves were told stored, and the one at 1100 came last, but the column has the text
        // of the one at 900. An older value has come back over a newer one, which is what a save
        // does that writes columns its user never changed.
        QTest::newRow("an earlier save's address stored: lost")
            << "Ann" << QStringLiteral("soak u1 recruit applicant 900")
            << std::vector<SoakEntry>{saved("Ann", 900), saved("Ann", 1100)} << lost;
        QTest::newRow("the address emptied: lost")
            << "Ann" << QString() << std::vector<SoakEntry>{saved("Ann", 1100)} << lost;
        // The address is empty here as in the row above, and there it is a loss. The forename
        // makes the difference: the log's saves were Ann's and the applicant is Bea, whose address
        // nobody saved.
        QTest::newRow("saves of an applicant deleted since, his id a new applicant's: no break")
            << "Bea" << QString() << std::vector<SoakEntry>{saved("Ann", 1100)} << QStringList();
    }
    void applicantColumnBreaksOnlyOnAFault()
    {
        QFETCH(QString, forename);
        QFETCH(QString, address);
        QFETCH(std::vector<SoakEntry>, entries);
        QFETCH(QStringList, broken);
        auto db = TestDb::open(TestDb::freshWithSchema());
        // A row without an address puts an empty text into the column, and not a NULL. The
        // applicant is written as the run left him, before Baseline, so again the log is what
        // decides.
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [Surname], [Forename], [Address5]) "
                                      "VALUES (1, 'Grant', '%1', '%2')")
                           .arg(forename, address));
        SoakCheck check(*db, TestDb::isPostgres());
        check.Baseline();
        check.Final(entries, 0, {});
        QStringList examples;
        QVERIFY2(SoakBroken(check, examples) == broken, qPrintable(examples.join(QLatin1Char('\n'))));
    }

    // A holiday clerk's year C2019-01 of employee 1, with two days and none brought in, and his
    // next year; the clerk's holiday of a day in it, begun before or after the close told stored
    // at 1000, and the days the close carried into the next year.
    void holidayYearBreaksOnlyOnAFault_data()
    {
        // The first two columns and the days brought forward make up the tables; the log is given
        // separately, so that a row can let the two disagree. The figures for the days follow from
        // the year's entitlement of 2, with 0 from the year before, less the day of the holiday if
        // it was stored.
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("holidayStored");
        QTest::addColumn<double>("broughtForward");
        QTest::addColumn<std::vector<SoakEntry>>("entries");
        QTest::addColumn<QStringList>("broken");
        const auto stored = SoakEntry::Outcome::Stored;
        // The key is the year and the day, joined by a space. With a wait of 100 the holiday that
        // ends at 1500 began at 1400, after the close was done at 1000; the one that ends at 800
        // was stored before that.
        const auto holiday = [](SoakEntry::Outcome outcome, qint64 endMs) {
            return SoakCheckEntry(QStringLiteral("hol holiday"), 1, outcome, QStringLiteral("C2019-01 2019-01-14"),
                                  QStringLiteral("Grant"), endMs, 100,
                                  outcome == SoakEntry::Outcome::Stored
                                      ? QStringList()
                                      : QStringList{QStringLiteral("Holiday year closed.")});
        };
        const SoakEntry close = SoakCheckEntry(QStringLiteral("hol close"), 0, stored, QStringLiteral("C2019-01"),
                                               QString(), 1000, 300, {});
        const QString afterClose = QStringLiteral("no holiday stored in a holiday year after its close");
        const QString carried = QStringLiteral("the days a close carried forward are its rule over the holidays stored, or "
                                               "the closed year's delete asked first");
        // The holiday takes one day of the entitlement: 2 + 0 - 1 = 1, and the next year did
        // receive 1. The close counted the holiday, so both the date order and the sum hold.
        QTest::newRow("a holiday stored before the close, counted by it: no break")
            << true << true << 1.0 << std::vector<SoakEntry>{holiday(stored, 800), close} << QStringList();
        // The close carried 2 days, right while no holiday was stored. The holiday that slipped in
        // afterwards makes the rule give 1, so the sum is now wrong as well as the order, and one
        // late save breaks two invariants.
        QTest::newRow("a holiday begun after the close and stored in the closed year: both break")
            << true << true << 2.0 << std::vector<SoakEntry>{close, holiday(stored, 1500)}
            << QStringList{afterClose, carried};
        // Nothing was taken, so 2 + 0 - 0 = 2 is the right number to carry. It is the same log
        // order as the row above; the refusal is what keeps the closed year as the close left it.
        QTest::newRow("a holiday begun after the close, refused: no break")
            << true << false << 2.0
            << std::vector<SoakEntry>{close, holiday(SoakEntry::Outcome::Refused, 1500)} << QStringList();
        QTest::newRow("a holiday stored in a year still open: no break")
            << false << true << 0.0 << std::vector<SoakEntry>{holiday(stored, 1500)} << QStringList();
    }
    void holidayYearBreaksOnlyOnAFault()
    {
        QFETCH(bool, closed);
        QFETCH(bool, holidayStored);
        QFETCH(double, broughtForward);
        QFETCH(std::vector<SoakEntry>, entries);
        QFETCH(QStringList, broken);
        auto db = TestDb::open(TestDb::freshWithSchema());
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname]) VALUES (1, 'Grant')"));
        // A company profile, as the soak's clerks' profile is.
        db->ExecuteSQL(QStringLiteral("INSERT INTO [vHolYearProfiles] ([keyfield]) VALUES ('SOAKHOL')"));
        // The employee and the profile are there when the check takes its first look; the years,
        // the entitlements and the holiday come after it, as they do when the soak's clerks make
        // them in a run.
        SoakCheck check(*db, TestDb::isPostgres());
        check.Baseline();
        db->ExecuteSQL(QStringLiteral("INSERT INTO [v-holyear] ([Profile], [YearNo], [StartDate], [EndDate]) VALUES "
                                      "('SOAKHOL', 'C2019-01', #2019-01-01#, #2019-01-31#), ('SOAKHOL', 'C2019-02', "
                                      "#2019-02-01#, #2019-02-28#)"));
        // The two rows are the year under test and the one that follows it. The first is open or
        // closed as the row says, and the days brought forward go into the second one's PrevYear,
        // where a close puts what it carries.
        db->ExecuteSQL(QStringLiteral("INSERT INTO [e-holyear] ([empid], [YearNo], [Entitlement], [PrevYear], [Profile], "
                                      "[Open]) VALUES (1, 'C2019-01', 2, 0, 'SOAKHOL', %1), (1, 'C2019-02', 2, %2, "
                                      "'SOAKHOL', TRUE)")
                           .arg(closed ? QStringLiteral("FALSE") : QStringLiteral("TRUE"))
                           .arg(broughtForward));
        // The holiday's tag goes into its Nar column, which ties the stored row to its log entry.
        // It is the data row that decides whether the holiday is stored, and not the entry's
        // outcome, so a log and a database that disagree can be made here.
        for (const SoakEntry& e : entries)
            if (e.action == QLatin1String("hol holiday") && holidayStored)
                db->ExecuteSQL(QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], "
                                              "[EndDate], [Taken], [Nar]) VALUES (1, 'SOAKHOL', 'C2019-01', #2019-01-14#, "
                                              "#2019-01-14#, 1, '%1')")
                                   .arg(e.tag));
        check.Final(entries, 0, {});
        QStringList examples;
        QVERIFY2(SoakBroken(check, examples) == broken, qPrintable(examples.join(QLatin1Char('\n'))));
    }

    // A salary change the database refuses in its second batch, as a soak user runs it: the
    // employees of the first batch stay changed. The log tells them stored and the rest
    // refused in words, and the check finds each as told.
    void payChangeStoppedPartWayBreaksNothing()
    {
        // The connection text is kept because the test opens the database twice: once for the
        // fixture and the check, and once for the salary change, which runs on a connection of its
        // own as a user's program does.
        const QString connect = TestDb::freshWithSchema();
        auto db = TestDb::open(connect);
        // The codes the rows name are in their lists.
        db->ExecuteSQL(QStringLiteral("INSERT INTO [v-dept] ([DeptCode]) VALUES ('SOAKD1')"));
        db->ExecuteSQL(QStringLiteral("INSERT INTO [v-position] ([keyfield]) VALUES ('Clerk')"));
        // Baseline is taken once the code lists are filled and before there are any employees, so
        // the 400 employees with their jobs and pay count as rows made in the run.
        SoakCheck check(*db, TestDb::isPostgres());
        check.Baseline();
        QStringList employees, jobs, pays;
        // Each list becomes one INSERT with 400 rows, which is much quicker than 1200 statements.
        // QString::arg fills both places marked %1, so id 5 gives "(5, 'Soak5', 'SOAKD1')". The
        // ids run from 1 without gaps, which lets the trigger below pick employee 390 in the
        // second batch.
        for (long id = 1; id <= 400; ++id) {
            employees << QStringLiteral("(%1, 'Soak%1', 'SOAKD1')").arg(id);
            jobs << QStringLiteral("(%1, #2024-01-01#, 'Clerk')").arg(id);
            pays << QStringLiteral("(%1, #2024-01-01#, 20000)").arg(id);
        }
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [DeptCode]) VALUES ") +
                       employees.join(u','));
        db->ExecuteSQL(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [position]) VALUES ") + jobs.join(u','));
        db->ExecuteSQL(QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [pay]) VALUES ") + pays.join(u','));
        // The trigger has to come after the first pay rows are in, for employee 390 has one of
        // those too and it would be refused. From here on any new pay row for him fails, and with
        // it the batch he is in. The two engines need their own wording for the same rule.
        if (TestDb::isPostgres()) {
            db->ExecuteSQL(QStringLiteral("CREATE FUNCTION refuse_rows() RETURNS trigger AS $$ BEGIN IF NEW.\"empid\" "
                                          "= 390 THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE "
                                          "plpgsql"));
            db->ExecuteSQL(QStringLiteral("CREATE TRIGGER refuse_rows BEFORE INSERT ON \"e-payhist\" FOR EACH ROW "
                                          "EXECUTE FUNCTION refuse_rows()"));
        } else {
            db->ExecuteSQL(QStringLiteral("CREATE TRIGGER refuse_rows BEFORE INSERT ON [e-payhist] WHEN NEW.[empid] = "
                                          "390 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        }
        // A raise of a fixed amount for everybody in the department, which is all 400 employees.
        // The effective date is also given as today, so the outcome does not depend on the day the
        // test is run.
        PayChangeCriteria criteria;
        criteria.department = QStringLiteral("SOAKD1");
        criteria.kind = PayChangeCriteria::Amount;
        criteria.amount = 10;
        criteria.effective = QStringLiteral("2025-04-01 00:00:00");
        criteria.today = criteria.effective;
        CPayChangeRun run(criteria);
        auto worker = TestDb::open(connect);
        const bool updated = run.Update(*worker);
        // The run must both fail and say that it stopped part way. Had it gone through, or failed
        // before anything was stored, the comparison below would not be testing a half-done
        // change.
        QVERIFY(!updated && run.Stopped());
        // The entry passed in serves as the pattern for the run as a whole, with no employee of
        // its own. What comes back has entries for single employees, each with its own outcome,
        // and that is what lets one salary change be stored for some and refused for others.
        const std::vector<SoakEntry> entries = SoakPayChangeEntries(
            run, updated,
            SoakCheckEntry(QStringLiteral("salary"), 0, SoakEntry::Outcome::Stored, QStringLiteral("2025-04-01"), {},
                           1000, 100, {}));
        QStringList told;
        for (const SoakEntry& e : entries)
            if (e.outcome == SoakEntry::Outcome::Stored)
                told << QString::number(e.empid);
        // The database's own account of who was changed. The reason picks out the rows the run
        // added, since each employee also has the pay row the fixture gave him, and the order by
        // id matters because the two lists are compared place by place.
        QStringList changed;
        OdbcStatement st(*db);
        // Text for an OdbcStatement goes through rewrite first, as square brackets round a name
        // are not PostgreSQL's way of quoting. The statements given to ExecuteSQL in these tests
        // are passed as they are.
        st.execDirect(db->rewrite(QStringLiteral("SELECT [empid] FROM [e-payhist] WHERE [changereason] = 'Global Pay "
                                                 "Change' ORDER BY [empid]")));
        while (st.fetch())
            changed << st.getText(1);
        st.closeCursor();
        // Two empty lists would be equal as well. This makes sure that the first batch did stay in
        // the database before the log is compared with it.
        QVERIFY(!changed.isEmpty());
        QCOMPARE(told, changed);
        check.Final(entries, 0, {});
        // The fixture's trigger refuses in the database's own words, which the check finds;
        // what was stored and what was refused is as the log tells.
        QStringList examples;
        // One break is expected, and it comes from the fixture: the trigger's "refused" reaches
        // the user as the engine's raw error. Any second name in the list would mean that the log
        // and the database disagree on who was changed.
        QVERIFY2(SoakBroken(check, examples) ==
                     QStringList{QStringLiteral("no message shows the database's raw error text")},
                 qPrintable(examples.join(QLatin1Char('\n'))));
    }

    // A busy refusal on SQLite is judged by the transaction it refused, as the soak's notes of
    // it tell: a salary change paused once before its batches, and a later batch met another
    // user's hold at its own hold, which is the lock's time-out; a transaction that read,
    // paused and was refused at its write had read before it held.
    void sqliteBusyJudgedByTheTransactionRefused_data()
    {
        // Selects which of the two ways to a busy refusal is played. Both end with the same engine
        // error and both have paused beforehand, so the check has to tell them apart by where the
        // pause fell: within the refused transaction or before it.
        QTest::addColumn<bool>("readFirst");
        QTest::addColumn<QStringList>("broken");
        QTest::newRow("a salary change refused busy at a later batch's hold: no break") << false << QStringList();
        QTest::newRow("a save refused busy at its write after it read and paused in its transaction: read "
                      "before its hold")
            << true << QStringList{QStringLiteral("no save refused as busy on SQLite because it read before it held")};
    }
    void sqliteBusyJudgedByTheTransactionRefused()
    {
        // Past this point the engine is SQLite, which is why the check is built below with false
        // and not by asking again.
        if (TestDb::isPostgres())
            QSKIP("PostgreSQL waits for a row's lock; only SQLite refuses a whole transaction as busy");
        QFETCH(bool, readFirst);
        QFETCH(QStringList, broken);
        const QString connect = TestDb::freshWithSchema();
        auto db = TestDb::open(connect);
        QStringList employees, jobs, pays;
        for (long id = 1; id <= 400; ++id) {
            employees << QStringLiteral("(%1, 'Soak%1', 'SOAKD1')").arg(id);
            jobs << QStringLiteral("(%1, #2024-01-01#, 'Clerk')").arg(id);
            pays << QStringLiteral("(%1, #2024-01-01#, 20000)").arg(id);
        }
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [DeptCode]) VALUES ") +
                       employees.join(u','));
        db->ExecuteSQL(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [position]) VALUES ") + jobs.join(u','));
        db->ExecuteSQL(QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [pay]) VALUES ") + pays.join(u','));
        SoakCheck check(*db, false);
        check.Baseline();
        // Another user's save holds the database from the moment given until the refusal.
        auto other = TestDb::open(connect);
        // The UPDATE matches no row and so changes nothing, but as a write statement it makes
        // SQLite take the write lock, of which there is one for the whole database. Until the
        // Rollback further down, any other connection that wants to write is kept waiting and then
        // refused.
        const auto otherHolds = [&] {
            QVERIFY(other->BeginTrans());
            other->ExecuteSQL(QStringLiteral("UPDATE [Employee] SET [Surname] = [Surname] WHERE 1 = 0"));
        };
        // The program calls this hook where a save pauses, and it leaves the notes on which the
        // verdict rests. It must be in place before either branch starts, or a pause would go
        // unrecorded and the two cases would look alike.
        SetSavePauseHook([] {
            SoakNoteTransactionPause();
            SoakNotePause();
        });
        auto worker = TestDb::open(connect);
        std::vector<SoakEntry> entries;
        // The count of exceptions so far. SoakThrownNotes is given it afterwards, so the entry
        // gets the notes of what was thrown in this test and not in an earlier one.
        const size_t thrown = SoakThrownCount();
        // The faulty order, step by step: begin, read, pause, and only then write. The other user
        // takes the lock between the pause and the write, so the transaction has already read when
        // it first asks to write, and SQLite turns it down.
        if (readFirst) {
            QVERIFY(worker->BeginTrans());
            OdbcStatement read(*worker);
            read.execDirect(worker->rewrite(QStringLiteral("SELECT COUNT(*) FROM [e-payhist]")));
            // The rows are fetched to the end and the cursor closed so that the read is truly
            // done. What is left is a transaction that has read, with no statement still open on
            // it.
            while (read.fetch()) {
            }
            read.closeCursor();
            PauseBeforeWrite();
            otherHolds();
            bool refused = false;
            try {
                // The fault itself: a write that never held its employee.
                const EmployeeWriteNeedsNoHold fault("the save that reads before it holds, which the check finds");
                // The write changes a row of employee 1 without having held him first. The object
                // above it lets that pass the program's own guard on such writes for as long as
                // this block lasts; the refusal wanted here is the engine's and not the guard's.
                worker->ExecuteSQL(QStringLiteral("UPDATE [e-payhist] SET [pay] = 20001 WHERE [empid] = 1"));
            } catch (const CDBException&) {
                refused = true;
            }
            // The transaction is ended before anything is verified, because a failed QVERIFY
            // leaves the function at once and would leave the transaction open.
            worker->Rollback();
            QVERIFY(refused);
            entries.push_back(SoakCheckEntry(QStringLiteral("unbooking"), 0, SoakEntry::Outcome::Refused,
                                             QStringLiteral("9001"), {}, 3000, 5000,
                                             QStringList{QStringLiteral("Another user is saving.")} +
                                                 SoakThrownNotes(thrown)));
        } else {
            // The sound order: each batch is a transaction that takes its hold before it reads.
            // The refusal then means only that another user had the database for longer than the
            // time-out, which is nobody's fault.
            PayChangeCriteria criteria;
            criteria.department = QStringLiteral("SOAKD1");
            criteria.kind = PayChangeCriteria::Amount;
            criteria.amount = 10;
            criteria.effective = QStringLiteral("2025-04-01 00:00:00");
            criteria.today = criteria.effective;
            CPayChangeRun run(criteria);
            bool held = false;
            // The run reports its progress here as it goes. At the first report that leaves
            // something to do, the other user takes the lock, so the batches done so far stay and
            // the next one meets the lock at its own hold. The flag keeps this to one time, as the
            // other user's transaction is already open after it.
            const bool updated = run.Update(*worker, [&](int done, int total) {
                if (!held && done < total) {
                    held = true;
                    otherHolds();
                }
            });
            // The flag is checked as well as the run's result: if the callback had never found
            // work left to do, the other user would have held nothing and the run would have been
            // stopped by something else.
            QVERIFY(held && !updated && run.Stopped());
            entries = SoakPayChangeEntries(
                run, updated,
                SoakCheckEntry(QStringLiteral("salary"), 0, SoakEntry::Outcome::Stored, QStringLiteral("2025-04-01"),
                               {}, 1000, 5000, SoakThrownNotes(thrown)));
        }
        // The lock is given up only after the refusal has been logged, and the hook is taken out
        // so that it does not act in the tests that follow. Both are done before the check reads
        // the database.
        other->Rollback();
        SetSavePauseHook({});
        // Makes sure that the engine's busy error did reach the log. Without it the row that
        // expects no break would pass for the wrong reason, having no busy refusal to judge.
        QVERIFY(!entries.back().messages.filter(QStringLiteral("(state HY000 native 5)")).isEmpty());
        check.Final(entries, 0, {});
        QStringList examples;
        QVERIFY2(SoakBroken(check, examples) == broken, qPrintable(examples.join(QLatin1Char('\n'))));
    }

    // A training officer's course 9010 with a maximum and delegates, and the changes of its
    // maximum the log holds (each with the delegates read back once it was stored).
    void courseMaximumBreaksOnlyOnAFault_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QStringList>("delegates");
        QTest::addColumn<std::vector<SoakEntry>>("entries");
        QTest::addColumn<QStringList>("broken");
        // The new maximum goes into amount, and the delegates the course had just after the change
        // go into readBack, as ids with a space between them. That list is what allows a course to
        // be over its maximum: "1 2" with a maximum of 1 means that employees 1 and 2 were there
        // already.
        const auto lowered = [](int to, const QString& held, qint64 endMs, SoakEntry::Outcome outcome) {
            SoakEntry e = SoakCheckEntry(QStringLiteral("train maximum"), 0, outcome, QStringLiteral("9010"),
                                         QStringLiteral("SOAKT5-2"), endMs, 100, {});
            e.amount = to;
            e.readBack = held;
            if (outcome == SoakEntry::Outcome::Refused)
                e.messages << QStringLiteral("This course no longer exists.");
            return e;
        };
        const auto stored = SoakEntry::Outcome::Stored;
        const QStringList over{QStringLiteral("a place within its course's maximum as stored when booked")};
        QTest::newRow("places within the maximum: no break")
            << 2 << QStringList{"1", "2"} << std::vector<SoakEntry>{} << QStringList();
        QTest::newRow("over a maximum nobody lowered: broken")
            << 1 << QStringList{"1", "2"} << std::vector<SoakEntry>{} << over;
        QTest::newRow("over a maximum lowered below the delegates it held: no break")
            << 1 << QStringList{"1", "2"} << std::vector<SoakEntry>{lowered(1, "1 2", 1000, stored)} << QStringList();
        // Two places stand against a maximum of 1, but 2 and 3 were both among the delegates held
        // when it was lowered. A place that was given up since does not turn the others into new
        // bookings.
        QTest::newRow("one of them gone, the other still over: no break")
            << 1 << QStringList{"2", "3"} << std::vector<SoakEntry>{lowered(1, "1 2 3", 1000, stored)} << QStringList();
        // As many places as in the allowed case, two against a maximum of 1, but employee 3 is not
        // in "1 2". He was booked when the course was already over, so counting places is not
        // enough: it matters who has them.
        QTest::newRow("a delegate booked once the maximum was lowered below the places: broken")
            << 1 << QStringList{"1", "3"} << std::vector<SoakEntry>{lowered(1, "1 2", 1000, stored)} << over;
        // The later change read back delegate 1 alone, so by then employee 2 had gone. His place
        // now must be a booking made after that, and the list of the earlier change no longer
        // excuses it.
        QTest::newRow("the latest change to that maximum is the one that counts: broken")
            << 1 << QStringList{"1", "2"}
            << std::vector<SoakEntry>{lowered(1, "1 2", 1000, stored), lowered(1, "1", 2000, stored)} << over;
        QTest::newRow("a refused change lowers nothing: broken")
            << 1 << QStringList{"1", "2"}
            << std::vector<SoakEntry>{lowered(1, "1 2", 1000, SoakEntry::Outcome::Refused)} << over;
        // The log's change was to 3 while the course has 1, so it is not the change that made the
        // course too small and its delegates excuse nobody.
        QTest::newRow("a change to another maximum: broken")
            << 1 << QStringList{"1", "2"} << std::vector<SoakEntry>{lowered(3, "1 2", 1000, stored)} << over;
        // A maximum of 0 means that the course has no limit, not that it has no places.
        QTest::newRow("no maximum: no break")
            << 0 << QStringList{"1", "2", "3"} << std::vector<SoakEntry>{} << QStringList();
    }
    void courseMaximumBreaksOnlyOnAFault()
    {
        QFETCH(int, maximum);
        QFETCH(QStringList, delegates);
        QFETCH(std::vector<SoakEntry>, entries);
        QFETCH(QStringList, broken);
        auto db = TestDb::open(TestDb::freshWithSchema());
        // Course, employees and places are all added after Baseline. Employees 1 to 3 are made for
        // every row, and the row's list says which of them have a place.
        SoakCheck check(*db, TestDb::isPostgres());
        check.Baseline();
        db->ExecuteSQL(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Status], "
                                      "[MaximumPlaces]) VALUES (9010, 'SOAKT5-2', 'Scheduled', %1)")
                           .arg(maximum));
        for (int empid = 1; empid <= 3; ++empid)
            db->ExecuteSQL(
                QStringLiteral("INSERT INTO [Employee] ([empid], [Surname]) VALUES (%1, 'Grant')").arg(empid));
        for (const QString& empid : delegates)
            db->ExecuteSQL(QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Status]) "
                                          "VALUES (9010, %1, 'Scheduled')")
                               .arg(empid));
        check.Final(entries, 0, {});
        QStringList examples;
        QVERIFY2(SoakBroken(check, examples) == broken, qPrintable(examples.join(QLatin1Char('\n'))));
    }

    // Employee 1 on two officers' courses, 9010 on 2044-01-01 and 9011 from the day given, each
    // booked as the log says; a move checks no delegate's clash, so only one that came before the
    // later booking leaves that booking's clash.
    void officersClashBreaksOnlyOnAFault_data()
    {
        // Course 9010 lasts from 1 to 2 January and the second course lasts two days from the day
        // given. A start on the 5th leaves them apart; a start on the 2nd makes them share that
        // day, which is the clash.
        QTest::addColumn<QString>("secondStart");
        QTest::addColumn<std::vector<SoakEntry>>("entries");
        QTest::addColumn<QStringList>("broken");
        const auto stored = SoakEntry::Outcome::Stored;
        const auto on = [stored](const QString& action, long empid, const QString& course, qint64 endMs) {
            return SoakCheckEntry(action, empid, stored, course, QStringLiteral("SOAKT5"), endMs, 100, {});
        };
        const std::vector<SoakEntry> booked{on(QStringLiteral("train booking"), 1, QStringLiteral("9010"), 1000),
                                            on(QStringLiteral("train booking"), 1, QStringLiteral("9011"), 2000)};
        // Adds one move to a copy of the two bookings, so each row starts from the same pair. The
        // second booking ran from 1900 to 2000, and the rows place the move before, within or
        // after that span.
        const auto with = [&booked](const SoakEntry& move) {
            std::vector<SoakEntry> entries = booked;
            entries.push_back(move);
            return entries;
        };
        const QStringList clash{QStringLiteral(
            "no booking on an officer's course clashes with the employee's courses as they stood then")};
        QTest::newRow("courses apart: no break") << "2044-01-05" << booked << QStringList();
        QTest::newRow("the second booked onto a clash: broken") << "2044-01-02" << booked << clash;
        // The move ended at 2500, when both bookings were done. When the second was made the
        // courses may well have been apart, so the clash now in the tables is the move's and not
        // the booking's.
        QTest::newRow("a course moved onto the other after the second booking began: no break")
            << "2044-01-02" << with(on(QStringLiteral("train course move"), 0, QStringLiteral("9010"), 2500))
            << QStringList();
        // The move ended at 1950, while the second booking was under way, which by itself would
        // leave it open whether the booking could see it. The note says that the booking made its
        // check by 1960, so the move was already stored and the booking should have been refused.
        // The note goes on entry 1, the second booking.
        std::vector<SoakEntry> checkedAfterMove = with(on(QStringLiteral("train course move"), 0, QStringLiteral("9010"), 1950));
        checkedAfterMove.at(1).messages << QStringLiteral("(checked by 1960)");
        QTest::newRow("a course moved while the second booking stood, ended before the booking checked: broken")
            << "2044-01-02" << checkedAfterMove << clash;
        // By 1500 the move was over, and the second booking began only at 1900. It had the moved
        // dates before it when it checked, so the clash is its own.
        QTest::newRow("a course moved before the second booking began: broken")
            << "2044-01-02" << with(on(QStringLiteral("train course move"), 0, QStringLiteral("9011"), 1500))
            << clash;
        QTest::newRow("a move of another course: broken")
            << "2044-01-02" << with(on(QStringLiteral("train course move"), 0, QStringLiteral("9012"), 2500)) << clash;
    }
    void officersClashBreaksOnlyOnAFault()
    {
        QFETCH(QString, secondStart);
        QFETCH(std::vector<SoakEntry>, entries);
        QFETCH(QStringList, broken);
        auto db = TestDb::open(TestDb::freshWithSchema());
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname]) VALUES (1, 'Grant')"));
        SoakCheck check(*db, TestDb::isPostgres());
        check.Baseline();
        // The end is worked out from the start, so that a row needs to give one date: 2 January
        // becomes a course from the 2nd to the 3rd.
        const QDate second = QDate::fromString(secondStart, Qt::ISODate);
        db->ExecuteSQL(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Status], "
                                      "[StartDate], [EndDate]) VALUES (9010, 'SOAKT5-2', 'Scheduled', #2044-01-01#, "
                                      "#2044-01-02#), (9011, 'SOAKT5-3', 'Scheduled', #%1#, #%2#)")
                           .arg(second.toString(Qt::ISODate), second.addDays(1).toString(Qt::ISODate)));
        db->ExecuteSQL(QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Status]) VALUES "
                                      "(9010, 1, 'Scheduled'), (9011, 1, 'Scheduled')"));
        check.Final(entries, 0, {});
        QStringList examples;
        QVERIFY2(SoakBroken(check, examples) == broken, qPrintable(examples.join(QLatin1Char('\n'))));
    }

    // What the write check found in a user's program is a break for each write, with its words.
    void unguardedWritesBreak()
    {
        auto db = TestDb::open(TestDb::freshWithSchema());
        SoakCheck check(*db, TestDb::isPostgres());
        check.Baseline();
        const QString write = QStringLiteral("user 3: A row of [DelegatePlace] written without holding course 9001: "
                                             "DELETE FROM DelegatePlace WHERE DiariedCourseID = 9001");
        // The log is empty and the database untouched, so the list of writes is the only thing
        // that can break an invariant. The same write is given twice to see how repeats are
        // treated.
        check.Final({}, 0, {}, {write, write});
        QStringList examples;
        QCOMPARE(SoakBroken(check, examples), QStringList{QStringLiteral("no write without its guard")});
        for (const SoakCheck::Invariant& i : check.Invariants())
            if (i.breaks > 0) {
                // Each report counts as a break, while an example already kept is not kept again:
                // two reports, one line to read. A write that is repeated all through a run thus
                // shows its true number without filling the list.
                QCOMPARE(i.breaks, 2);
                QCOMPARE(i.examples, QStringList{write});
            }
    }

    // A training officer's cost of course 9010, diaried as SOAKT5-2: the course it is on now
    // (9010, or 9011, which is not there), the code course 9010 has now, and what the log says.
    void courseCostBreaksOnlyOnAFault_data()
    {
        // The first two columns describe the course as it is now; the log entry is the same in
        // each row and remembers the course as it was, id 9010 with code SOAKT5-2. A cost is on
        // its own course only if both still agree.
        QTest::addColumn<long>("on");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("broken");
        const QStringList orphan{QStringLiteral("no cost, action or place without its course")};
        QTest::newRow("the cost on its course: no break") << 9010L << "SOAKT5-2" << QStringList();
        // The id is there, so looking for the course by id alone would find nothing wrong. The
        // code gives it away: the cost was saved for SOAKT5-2 and 9010 is now SOAKT5-3, another
        // course under the old number.
        QTest::newRow("the cost on a course diaried after its own was deleted, under its id: without its course")
            << 9010L << "SOAKT5-3" << orphan;
        QTest::newRow("the cost of a course that is not there: without its course") << 9011L << "SOAKT5-2" << orphan;
    }
    void courseCostBreaksOnlyOnAFault()
    {
        QFETCH(long, on);
        QFETCH(QString, code);
        QFETCH(QStringList, broken);
        auto db = TestDb::open(TestDb::freshWithSchema());
        SoakCheck check(*db, TestDb::isPostgres());
        check.Baseline();
        const SoakEntry cost = SoakCheckEntry(QStringLiteral("train course cost"), 0, SoakEntry::Outcome::Stored,
                                              QStringLiteral("9010"), QStringLiteral("SOAKT5-2"), 1000, 100, {});
        db->ExecuteSQL(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Status]) VALUES "
                                      "(9010, '%1', 'Scheduled')")
                           .arg(code));
        // The cost's description is the entry's tag, by which the check finds the row this save
        // stored. Course 9010 is the only one inserted, so a cost put on 9011 has no course at
        // all.
        db->ExecuteSQL(QStringLiteral("INSERT INTO [DiariedCourse_Cost] ([CourseCostID], [DiariedCourseID], "
                                      "[Description], [Cost]) VALUES (1, %1, '%2', 10)")
                           .arg(on)
                           .arg(cost.tag));
        check.Final({cost}, 0, {});
        QStringList examples;
        QVERIFY2(SoakBroken(check, examples) == broken, qPrintable(examples.join(QLatin1Char('\n'))));
    }

    // A recruiter answered action 11 from applicant 1's (Ann's) window: the tables hold action
    // 11 of the applicant given, with the narrative given.
    void responseBreaksOnlyOnAFault_data()
    {
        QTest::addColumn<long>("applicant");
        QTest::addColumn<QString>("narrative");
        QTest::addColumn<std::vector<SoakEntry>>("entries");
        QTest::addColumn<QStringList>("broken");
        // The action's id is in empid and the applicant, as his window showed him, is in person.
        // The narrative a response stores is its tag, so the texts below ending in 1000 and 1100
        // name the responses that ended at those times.
        const auto respond = [](SoakEntry::Outcome outcome, qint64 endMs) {
            return SoakCheckEntry(QStringLiteral("recruit respond"), 11, outcome, QString(), QStringLiteral("1 Ann"),
                                  endMs, 100,
                                  outcome == SoakEntry::Outcome::Stored
                                      ? QStringList()
                                      : QStringList{QStringLiteral("This action has been deleted by another user.")});
        };
        const auto stored = SoakEntry::Outcome::Stored;
        const auto refused = SoakEntry::Outcome::Refused;
        const QString asShown = QStringLiteral(
            "a response is stored on the action and applicant its window showed, and only when told stored");
        const QString first = QStringLiteral("soak u1 recruit respond 1000");
        const QString second = QStringLiteral("soak u1 recruit respond 1100");
        QTest::newRow("the response on the action shown: no break")
            << 1L << first << std::vector<SoakEntry>{respond(stored, 1000)} << QStringList();
        // The action has the right id and the right narrative, but it belongs to applicant 2,
        // called Bea. The response was written to whatever action had the number 11 when the save
        // came, and not to the one its user had before him.
        QTest::newRow("the response on another applicant's action under the id shown: not as shown")
            << 2L << first << std::vector<SoakEntry>{respond(stored, 1000)} << QStringList{asShown};
        QTest::newRow("a refused response stored: not as shown")
            << 1L << first << std::vector<SoakEntry>{respond(refused, 1000)} << QStringList{asShown};
        // The table keeps only the second narrative, so the first response cannot be seen there
        // any more. It is the log that shows two stored answers to one action, and the invariant
        // for that is a separate one from the response being stored as shown.
        QTest::newRow("two responses told stored, the second over the first: answered twice")
            << 1L << second << std::vector<SoakEntry>{respond(stored, 1000), respond(stored, 1100)}
            << QStringList{QStringLiteral("an action answered once")};
        QTest::newRow("the second refused: no break")
            << 1L << first << std::vector<SoakEntry>{respond(stored, 1000), respond(refused, 1100)} << QStringList();
        // The applicant differs here too, but the narrative is another user's response and not the
        // logged one. Ann's action went with her, and its number was given out again, so nothing
        // of the logged save was misplaced.
        QTest::newRow("the applicant deleted since, his action id another's: no break")
            << 2L << QStringLiteral("soak u2 recruit respond 5") << std::vector<SoakEntry>{respond(stored, 1000)}
            << QStringList();
    }
    void responseBreaksOnlyOnAFault()
    {
        QFETCH(long, applicant);
        QFETCH(QString, narrative);
        QFETCH(std::vector<SoakEntry>, entries);
        QFETCH(QStringList, broken);
        auto db = TestDb::open(TestDb::freshWithSchema());
        // The forename follows from the id, Ann for 1 and Bea for any other, so that it agrees or
        // disagrees with the log's "1 Ann" along with the id. Only the applicant who has the
        // action is inserted; in the rows with applicant 2, Ann is not in the database.
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [Surname], [Forename]) VALUES (%1, "
                                      "'Grant', '%2')")
                           .arg(applicant)
                           .arg(applicant == 1 ? QStringLiteral("Ann") : QStringLiteral("Bea")));
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Applicant_Action] ([ID], [Action], [ApplicantID], [Closed], "
                                      "[CloseNarrative]) VALUES (11, 'Review Application', %1, TRUE, '%2')")
                           .arg(applicant)
                           .arg(narrative));
        SoakCheck check(*db, TestDb::isPostgres());
        check.Baseline();
        check.Final(entries, 0, {});
        QStringList examples;
        QVERIFY2(SoakBroken(check, examples) == broken, qPrintable(examples.join(QLatin1Char('\n'))));
    }
};

// The include after this line is needed because the class with Q_OBJECT is defined in a .cpp file:
// its meta-object code, through which Qt Test finds the slots, is compiled in from there.
PERSONNEL_TEST(SoakCheckTest)

#include "tst_SoakCheck.moc"
