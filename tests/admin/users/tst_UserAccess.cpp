/*
 * Checks that department and location access gives the same answer in two forms: an SQL condition
 * that filters employees in the database, and a test in code on one employee. Access rows are
 * written in a short text form and stored for JB, the logged-in user, and both forms are then
 * asked about the same employees. The last tests turn to the dialog that adds an access row and
 * hold its refusals against the table's own key. init logs JB in at level 2; the test that needs
 * another level logs him in again.
 */
#include "AdminFixture.h"
#include "DeptLoc.h"
#include "DeptLocDlg.h"
#include "RecordHold.h"
#include "TestDatabase.h"
#include "TypedListCtrl.h"
#include "UserAccess.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

// ALL stands for whatever value the column has, and BLANK for an empty text as well as NULL.
const QString ALL = CDeptLoc::kAll;
const QString BLANK = CDeptLoc::kBlank;

// Access rows written "DEPT/LOC;DEPT/LOC".
QList<QPair<QString, QString>> parseRows(const QString& rows)
{
    // For example FIN/NORTH;STORES/SOUTH gives the pairs FIN, NORTH and STORES, SOUTH. Empty parts
    // are skipped, so an empty text gives an empty list and not one empty pair; that is how a user
    // without access rows is written.
    QList<QPair<QString, QString>> list;
    for (const QString& row : rows.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        list << qMakePair(row.section(QLatin1Char('/'), 0, 0), row.section(QLatin1Char('/'), 1, 1));
    return list;
}

} // namespace

// Department/location access: the condition of each row, the employee filter and the
// one-employee test, checked on the texts and on real employees.
class UserAccessTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AdminFixture> fx;

    void giveRows(const QString& rows)
    {
        for (const auto& [dept, loc] : parseRows(rows))
            fx->addAccess(QStringLiteral("JB"), dept, loc);
    }
    // Employees: 1 FIN/NORTH, 2 FIN/no location, 3 STORES/SOUTH, 4 no department/NORTH,
    // 5 no department/no location (NULLs), 6 FIN/NORTH at level 1, 7 empty texts.
    void addEmployees()
    {
        // 5 and 7 differ only in NULL against empty text and must be treated alike. 1 and 6 differ
        // only in level, and 6 lies below the login's level 2, so he shows where the level is
        // applied and where it is not.
        const char* rows[] = {"1, 'FIN', 'NORTH', 5", "2, 'FIN', NULL, 5", "3, 'STORES', 'SOUTH', 5",
                              "4, NULL, 'NORTH', 5",  "5, NULL, NULL, 5",  "6, 'FIN', 'NORTH', 1",
                              "7, '', '', 5"};
        for (const char* row : rows)
            fx->exec(QStringLiteral(
                         "INSERT INTO [Employee] ([empid], [DeptCode], [LocCode], [SecLevel]) VALUES (%1)")
                         .arg(QLatin1String(row)));
    }
    QString visibleEmployees()
    {
        // The filter is tried in a real query and not just compared as text. The result is one
        // sorted text such as 1,3, and an empty text when nobody is visible.
        return fx
            ->rows(QStringLiteral("SELECT [empid] FROM [Employee] WHERE %1 ORDER BY [empid]")
                       .arg(UserAccessFilter()))
            .join(QLatin1Char(','));
    }

private slots:
    void init()
    {
        fx = std::make_unique<AdminFixture>();
        fx->addUser(QStringLiteral("JB"), QStringLiteral("PW"));
        // The level given here is the one the filter writes out as SecLevel >= 2.
        fx->logIn(QStringLiteral("JB"), 2);
    }
    void cleanup() { fx.reset(); }

    void conditionOfOneRow_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("loc");
        QTest::addColumn<QString>("condition");
        // Unlimited access gives no condition, so whoever joins the parts has to leave out the AND
        // as well.
        QTest::newRow("all, all") << ALL << ALL << "";
        QTest::newRow("D, L") << "FIN"
                              << "NORTH"
                              << "(DeptCode = 'FIN' AND LocCode = 'NORTH')";
        // In SQL a comparison with '' is not true for NULL, so a blank code needs both tests. The
        // OR has brackets of its own because AND binds tighter: without them an employee with no
        // location would match from whatever department.
        QTest::newRow("D, blank") << "FIN" << BLANK
                                  << "(DeptCode = 'FIN' AND (LocCode = '' OR LocCode IS NULL))";
        QTest::newRow("blank, L") << BLANK << "NORTH"
                                  << "((DeptCode = '' OR DeptCode IS NULL) AND LocCode = 'NORTH')";
        QTest::newRow("blank, blank")
            << BLANK << BLANK
            << "((DeptCode = '' OR DeptCode IS NULL) AND (LocCode = '' OR LocCode IS NULL))";
        QTest::newRow("D, all") << "FIN" << ALL << "DeptCode = 'FIN'";
        // The space at the end is part of the expected text; it turns up again before the closing
        // bracket in the filter texts below.
        QTest::newRow("blank, all") << BLANK << ALL << "(DeptCode = '' OR DeptCode IS NULL) ";
        QTest::newRow("all, L") << ALL << "NORTH"
                                << "LocCode = 'NORTH'";
        QTest::newRow("all, blank") << ALL << BLANK << "(LocCode = '' OR LocCode IS NULL) ";
        // SQL writes a quote inside a literal twice, so O'X becomes 'O''X'; a single one would end
        // the literal after the O.
        QTest::newRow("apostrophe stays inside the literal") << "O'X" << ALL << "DeptCode = 'O''X'";
    }
    void conditionOfOneRow()
    {
        QFETCH(QString, dept);
        QFETCH(QString, loc);
        QFETCH(QString, condition);
        QCOMPARE(DeptLocCondition(dept, loc), condition);
    }

    // The filter's text and what it lets through, on the database; and the one-employee
    // test on the same employees (it ignores the level and refuses everyone without rows).
    void filterAndOneEmployeeTest_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("filter");
        // visible is what the filter query and IsEmployeeVisibleToUser must both give; inside is
        // what the one-employee test lets through. Where the two differ it is by employee 6, who
        // fits the rows but not the level.
        QTest::addColumn<QString>("visible");
        QTest::addColumn<QString>("inside");
        // Without rows the condition has to be false for everybody. Leaving it out would do the
        // opposite and show all employees at the level.
        QTest::newRow("no rows: nobody") << ""
                                         << "SecLevel >= 2 AND 1 = 0"
                                         << ""
                                         << "";
        QTest::newRow("all, all") << "<<ALL>>/<<ALL>>"
                                  << "SecLevel >= 2"
                                  << "1,2,3,4,5,7"
                                  << "1,2,3,4,5,6,7";
        // The unlimited row lifts the whole condition although a narrower row stands beside it, so
        // nothing of FIN/NORTH appears in the filter.
        QTest::newRow("all, all after another row")
            << "FIN/NORTH;<<ALL>>/<<ALL>>"
            << "SecLevel >= 2"
            << "1,2,3,4,5,7"
            << "1,2,3,4,5,6,7";
        // Employee 1 fits the first row and 3 the second. 6 fits the first as well but is at level
        // 1, so he is inside and not visible; 2 has no location and fits neither.
        QTest::newRow("two rows")
            << "FIN/NORTH;STORES/<<ALL>>"
            << "SecLevel >= 2 AND ( (DeptCode = 'FIN' AND LocCode = 'NORTH') OR DeptCode = 'STORES')"
            << "1,3"
            << "1,3,6";
        QTest::newRow("blank, all") << "<<BLANK>>/<<ALL>>"
                                    << "SecLevel >= 2 AND ( (DeptCode = '' OR DeptCode IS NULL) )"
                                    << "4,5,7"
                                    << "4,5,7";
        QTest::newRow("D, all covers any location") << "FIN/<<ALL>>"
                                                    << "SecLevel >= 2 AND ( DeptCode = 'FIN')"
                                                    << "1,2"
                                                    << "1,2,6";
        // The location of 2 and 5 is NULL and that of 7 an empty text, and the three are listed
        // alike.
        QTest::newRow("all, blank") << "<<ALL>>/<<BLANK>>"
                                    << "SecLevel >= 2 AND ( (LocCode = '' OR LocCode IS NULL) )"
                                    << "2,5,7"
                                    << "2,5,7";
        QTest::newRow("D, blank")
            << "FIN/<<BLANK>>"
            << "SecLevel >= 2 AND ( (DeptCode = 'FIN' AND (LocCode = '' OR LocCode IS NULL)))"
            << "2"
            << "2";
        QTest::newRow("blank, L")
            << "<<BLANK>>/NORTH"
            << "SecLevel >= 2 AND ( ((DeptCode = '' OR DeptCode IS NULL) AND LocCode = 'NORTH'))"
            << "4"
            << "4";
        QTest::newRow("blank, blank") << "<<BLANK>>/<<BLANK>>"
                                      << "SecLevel >= 2 AND ( ((DeptCode = '' OR DeptCode IS NULL) AND "
                                         "(LocCode = '' OR LocCode IS NULL)))"
                                      << "5,7"
                                      << "5,7";
        QTest::newRow("all, L") << "<<ALL>>/SOUTH"
                                << "SecLevel >= 2 AND ( LocCode = 'SOUTH')"
                                << "3"
                                << "3";
        // Employee 1 is FIN/NORTH and 3 is STORES/SOUTH. Their codes all occur in the rows, but
        // not together in one row, so neither is let in; checking departments and locations as two
        // separate lists would admit both.
        QTest::newRow("department and location from different rows")
            << "FIN/SOUTH;STORES/NORTH"
            << "SecLevel >= 2 AND ( (DeptCode = 'FIN' AND "
               "LocCode = 'SOUTH') OR (DeptCode = 'STORES' "
               "AND LocCode = 'NORTH'))"
            << ""
            << "";
    }
    void filterAndOneEmployeeTest()
    {
        QFETCH(QString, rows);
        QFETCH(QString, filter);
        QFETCH(QString, visible);
        QFETCH(QString, inside);
        giveRows(rows);
        addEmployees();
        // With several rows the order of the OR parts is not fixed, so the lengths are compared,
        // which swapping the parts does not change. The query that follows checks what the text
        // means.
        if (!parseRows(rows).size() || parseRows(rows).size() == 1) // one row: order cannot matter
            QCOMPARE(UserAccessFilter(), filter);
        else
            QCOMPARE(UserAccessFilter().size(), filter.size());
        QCOMPARE(visibleEmployees(), visible);

        const QStringList employees =
            fx->rows(QStringLiteral("SELECT [empid], [DeptCode], [LocCode] FROM [Employee] "
                                    "ORDER BY [empid]"));
        QStringList covered;
        for (const QString& e : employees) {
            // The fixture joins a record's cells with a bar in the order of the SELECT, so cell 0
            // is the id here, 1 the department and 2 the location.
            const QStringList cells = e.split(QLatin1Char('|'));
            if (!IsEmployeeOutsideUserAccess(cells.at(1), cells.at(2)))
                covered << cells.at(0);
        }
        QCOMPARE(covered.join(QLatin1Char(',')), inside);

        // The rule in code lets through exactly whom the condition lets through.
        const QStringList levelled = fx->rows(QStringLiteral("SELECT [empid], [SecLevel], [DeptCode], [LocCode] "
                                                             "FROM [Employee] ORDER BY [empid]"));
        QStringList seen;
        for (const QString& e : levelled) {
            const QStringList cells = e.split(QLatin1Char('|'));
            // The level is passed as well, so the outcome is held against visible and not against
            // inside.
            if (IsEmployeeVisibleToUser(cells.at(1).toInt(), cells.at(2), cells.at(3)))
                seen << cells.at(0);
        }
        QCOMPARE(seen.join(QLatin1Char(',')), visible);
        QVERIFY(fx->messages.isEmpty());
    }

    // Codes in other letters: the rule in code covers exactly the employees the condition
    // lists, folding case as the engine's text columns do (A to Z on SQLite, every letter on
    // PostgreSQL).
    void codesInOtherLettersMatchAsTheConditionMatches_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("loc");
        QTest::addColumn<bool>("covered");
        QTest::newRow("row upper, employee lower") << "D1/<<ALL>>" << "d1" << "NORTH" << true;
        QTest::newRow("row lower, employee upper") << "d1/<<ALL>>" << "D1" << "NORTH" << true;
        QTest::newRow("both codes mixed") << "Fin/north" << "fIN" << "NORTH" << true;
        QTest::newRow("location only") << "<<ALL>>/north" << "X" << "North" << true;
        QTest::newRow("blank location beside a folded department") << "fin/<<BLANK>>" << "FIN" << "" << true;
        // Folding must not loosen the match: d2 differs from D1 in more than case, and in the next
        // row the department fits while the location does not.
        QTest::newRow("other code still outside") << "D1/<<ALL>>" << "d2" << "NORTH" << false;
        QTest::newRow("folded department, other location") << "fin/SOUTH" << "FIN" << "NORTH" << false;
        // The expected answer depends on the engine, because the code has to follow the database.
        // On SQLite the accented letters stay different and the employee is outside; on PostgreSQL
        // they are one.
        QTest::newRow("accented letter") << QStringLiteral(u"\u00C91/<<ALL>>") << QStringLiteral(u"\u00E91")
                                         << "NORTH" << TestDb::isPostgres();
        // A capital letter whose small letter in code is two characters: the server's fold
        // makes it the plain small letter.
        QTest::newRow("dotted capital I") << QStringLiteral(u"\u0130X/<<ALL>>") << "iX"
                                          << "NORTH" << TestDb::isPostgres();
    }
    void codesInOtherLettersMatchAsTheConditionMatches()
    {
        QFETCH(QString, rows);
        QFETCH(QString, dept);
        QFETCH(QString, loc);
        QFETCH(bool, covered);
        giveRows(rows);
        // Level 5 lies above the login's 2, so the level does not decide and the three answers
        // below can be held against the same value.
        fx->exec(QStringLiteral("INSERT INTO [Employee] ([empid], [DeptCode], [LocCode], [SecLevel]) "
                                "VALUES (1, '%1', '%2', 5)")
                     .arg(dept, loc));
        QCOMPARE(visibleEmployees(), covered ? QStringLiteral("1") : QString());
        QCOMPARE(!IsEmployeeOutsideUserAccess(dept, loc), covered);
        QCOMPARE(IsEmployeeVisibleToUser(5, dept, loc), covered);
        QVERIFY(fx->messages.isEmpty());
    }

    // An employee whose level was never set counts as level 0, in the condition as in code.
    void anUnsetLevelCountsAsZero_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("visible");
        // Employee 1 has no level and 2 has level 1. Level 0 reaches both; at level 1 the missing
        // level, taken as 0, is too low and 2 alone is left.
        QTest::newRow("a user at level 0 sees him") << 0 << "1,2";
        QTest::newRow("a user at level 1 does not") << 1 << "2";
    }
    void anUnsetLevelCountsAsZero()
    {
        QFETCH(int, level);
        QFETCH(QString, visible);
        // Replaces the login at level 2 made by init. With unlimited access given next, the level
        // is the one thing that decides.
        fx->logIn(QStringLiteral("JB"), level);
        giveRows(QStringLiteral("<<ALL>>/<<ALL>>"));
        // A plain comparison with NULL is not true even for a user at level 0, so the filter has
        // to turn the missing level into 0 itself.
        fx->exec(QStringLiteral("INSERT INTO [Employee] ([empid], [SecLevel]) VALUES (1, NULL)"));
        fx->exec(QStringLiteral("INSERT INTO [Employee] ([empid], [SecLevel]) VALUES (2, 1)"));
        QCOMPARE(visibleEmployees(), visible);
        // Code is given 0 where the table has NULL, and must answer as the query did for employee
        // 1.
        QCOMPARE(IsEmployeeVisibleToUser(0, QString(), QString()), level == 0);
    }

    // Rows that cannot be read never widen what is shown: nobody, and the error is shown.
    void unreadableRowsShowNobody()
    {
        // The widest access there is: with the table in place it shows 1,2,3,4,5,7, so an empty
        // result after the drop comes from the failed read.
        giveRows(QStringLiteral("<<ALL>>/<<ALL>>"));
        addEmployees();
        fx->exec(QStringLiteral("DROP TABLE [v-deptlocover]"));
        QCOMPARE(visibleEmployees(), QString());
        QCOMPARE(fx->messages.size(), 1);
        QVERIFY(IsEmployeeOutsideUserAccess(QStringLiteral("FIN"), QStringLiteral("NORTH")));
        // The filter and the one-employee test each read the rows for themselves, so the second
        // failure is reported again.
        QCOMPARE(fx->messages.size(), 2);
    }

    void deleteUserDeptLocTakesOnlyTheUsersRows()
    {
        giveRows(QStringLiteral("FIN/NORTH;STORES/<<ALL>>"));
        // As the user's delete calls it: in its transaction, holding him.
        QVERIFY(fx->db()->BeginTrans());
        QVERIFY(HoldRecord(*fx->db(), QStringLiteral("[Users]"), QStringLiteral("[Initials]"), QStringLiteral("JB")));
        // The connection is passed in so that the deletion belongs to the transaction opened above
        // and takes effect with its commit.
        QVERIFY(DeleteUserDeptLoc(QStringLiteral("JB"), fx->db()));
        QVERIFY(fx->db()->CommitTrans());
        // The query has no WHERE, so it shows both that JB's two rows are gone and that the row of
        // ADMIN is untouched.
        QCOMPARE(fx->rows(QStringLiteral("SELECT [Initials] FROM [v-deptlocover]")), QStringList{"ADMIN"});
    }

    void accessDialogRefusesDuplicatesAndAllConflicts_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("loc");
        // An empty message marks a pair that the dialog accepts.
        QTest::addColumn<QString>("message");
        QTest::newRow("same pair") << "FIN/NORTH"
                                   << "FIN"
                                   << "NORTH"
                                   << "Department/Location access record already exists.";
        QTest::newRow("second row to all, all") << "<<ALL>>/<<ALL>>"
                                                << "FIN"
                                                << "NORTH"
                                                << "Department/Location for <<ALL>> access already exists.";
        // The clash is refused in both directions: nothing goes beside the unlimited row, and that
        // row does not go beside others. On an empty list, two rows below, it is accepted.
        QTest::newRow("all, all to rows")
            << "FIN/NORTH" << ALL << ALL
            << "Department/Location access already exists, to add <<ALL>> access "
               "delete the existing records first.";
        // A blank location is a value of its own, so this pair is no duplicate of FIN/NORTH
        // although the department is the same.
        QTest::newRow("new pair") << "FIN/NORTH"
                                  << "FIN" << BLANK << "";
        QTest::newRow("all, all to nothing") << "" << ALL << ALL << "";
        QTest::newRow("same pair in other letters") << "fin/north"
                                                    << "FIN"
                                                    << "NORTH"
                                                    << "Department/Location access record already exists.";
    }
    void accessDialogRefusesDuplicatesAndAllConflicts()
    {
        QFETCH(QString, rows);
        QFETCH(QString, dept);
        QFETCH(QString, loc);
        QFETCH(QString, message);
        // The combos offer what these tables hold, so the codes are stored before the dialog is
        // made.
        for (const char* code : {"FIN", "STORES"})
            fx->exec(QStringLiteral(
                         "INSERT INTO [v-dept] ([DeptCode], [DeptDesc], [InUse]) VALUES ('%1', 'x', TRUE)")
                         .arg(QLatin1String(code)));
        for (const char* code : {"NORTH", "SOUTH"})
            fx->exec(
                QStringLiteral("INSERT INTO [v-loc] ([LocCode], [LocDesc], [InUse]) VALUES ('%1', 'x', TRUE)")
                    .arg(QLatin1String(code)));
        // The dialog judges the chosen pair against the cells of this list; JB has no rows in the
        // database in this test.
        CTypedListCtrl list;
        list.SetColumns(QStringLiteral("Department    ,Location     ,"));
        int row = 0;
        for (const auto& [d, l] : parseRows(rows)) {
            list.SetTextCell(row, 0, d);
            // The row number moves on with the second cell, so both codes of a pair land in one
            // row.
            list.SetTextCell(row++, 1, l);
        }
        CDeptLocDlg dlg(list);
        whenShown([&] {
            auto* depts = dlg.GetDlgItem<QComboBox>(CDeptLocDlg::IDC_DEPT);
            auto* locs = dlg.GetDlgItem<QComboBox>(CDeptLocDlg::IDC_LOC);
            // The two markers come first and the stored codes after them: 2 + 2 = 4 entries, and
            // SOUTH is entry 3 of the locations counted from 0.
            QCOMPARE(depts->currentText(), ALL);
            QCOMPARE(depts->itemText(1), BLANK);
            QCOMPARE(depts->count(), 4);
            QCOMPARE(locs->itemText(3), QStringLiteral("SOUTH"));
            depts->setCurrentText(dept);
            locs->setCurrentText(loc);
            dlg.GetDlgItem<QPushButton>(IDOK)->click();
            // Still visible means refused, and the focus must then be on the location. An accepted
            // pair has closed the dialog, so there is no focus to check.
            if (dlg.isVisible())
                QCOMPARE(dlg.focusWidget(), locs);
        });
        // A refused dialog is still open when the callback returns and ends as cancelled, hence
        // IDCANCEL. The messages can be compared only after this run.
        QCOMPARE(dlg.DoModal(), message.isEmpty() ? int(IDOK) : int(IDCANCEL));
        QCOMPARE(fx->messages, message.isEmpty() ? QStringList() : QStringList{message});
        if (message.isEmpty()) {
            QCOMPARE(dlg.m_strDeptCode, dept);
            QCOMPARE(dlg.m_strLocCode, loc);
        }
    }

    // A code beside one that differs only in letters the engines fold differently: the dialog
    // refuses, in its words, exactly the pair the access table's key would refuse at the save
    // (PostgreSQL folds by the server's rules, where the dotted capital I is an i; SQLite's
    // key folds A to Z alone), so that no save meets the key with a database error.
    void accessDialogFoldsLettersAsTheKey_data()
    {
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("refusedOnPostgres");
        QTest::addColumn<bool>("refusedOnSqlite");
        QTest::newRow("dotted capital I beside i") << QStringLiteral(u"\u0130X") << "ix" << true << false;
        QTest::newRow("A to Z in other letters") << "fin"
                                                 << "FIN" << true << true;
        // A full case fold turns the sharp s into ss and would call these two equal. Neither key
        // does, so the dialog has to accept the pair on both engines.
        QTest::newRow("sharp s beside SS") << QStringLiteral(u"\u00df") << "SS" << false << false;
    }
    void accessDialogFoldsLettersAsTheKey()
    {
        QFETCH(QString, listed);
        QFETCH(QString, chosen);
        QFETCH(bool, refusedOnPostgres);
        QFETCH(bool, refusedOnSqlite);
        const bool refused = TestDb::isPostgres() ? refusedOnPostgres : refusedOnSqlite;
        // The chosen code alone goes into the department table, for the combo to offer; the listed
        // one is needed just as a cell of the list.
        fx->exec(
            QStringLiteral("INSERT INTO [v-dept] ([DeptCode], [DeptDesc], [InUse]) VALUES ('%1', 'x', TRUE)")
                .arg(chosen));
        CTypedListCtrl list;
        list.SetColumns(QStringLiteral("Department    ,Location     ,"));
        list.SetTextCell(0, 0, listed);
        // Both pairs have the location ALL, so the department codes alone decide.
        list.SetTextCell(0, 1, ALL);
        CDeptLocDlg dlg(list);
        whenShown([&] {
            dlg.GetDlgItem<QComboBox>(CDeptLocDlg::IDC_DEPT)->setCurrentText(chosen);
            dlg.GetDlgItem<QComboBox>(CDeptLocDlg::IDC_LOC)->setCurrentText(ALL);
            dlg.GetDlgItem<QPushButton>(IDOK)->click();
        });
        QCOMPARE(dlg.DoModal(), refused ? int(IDCANCEL) : int(IDOK));
        QCOMPARE(fx->messages,
                 refused ? QStringList{QStringLiteral("Department/Location access record already exists.")}
                         : QStringList());
        if (!refused)
            QCOMPARE(dlg.m_strDeptCode, chosen);
        // The key itself gives the same answer.
        fx->addAccess(QStringLiteral("JB"), listed, ALL);
        // The listed row is in the table by now, and the insert below adds the chosen code
        // directly, past the dialog. A violated key arrives as a CDBException; without one the
        // flag stays false.
        bool keyRefused = false;
        try {
            fx->db()->ExecuteSQL(
                QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                               "VALUES ('JB', '%1', '%2')")
                    .arg(chosen, ALL));
        } catch (const CDBException&) {
            keyRefused = true;
        }
        // Dialog and key are held to the same expected value, so a fold that drifts in either of
        // them shows up.
        QCOMPARE(keyRefused, refused);
    }
};

PERSONNEL_TEST(UserAccessTest)
#include "tst_UserAccess.moc"
