/*
 * Drives the generic code-table editor as a user would: a view is opened on one table, values are
 * added through its modal dialog, and the selected entry is deleted. Results are checked three
 * ways, by the messages shown, the entries in the list and the rows in the table, since a fault
 * could leave these disagreeing. The later tests bring in a second user, whose change lands before
 * the delete, while its question stands, or in the middle of its transaction. Some of them replace
 * program-wide hooks, which have to be put back before the next test runs.
 */
#include "CodeListHarness.h"
#include "CodeReferences.h"
#include "ProgramEnd.h"
#include "WriteCheck.h"
#include "OdbcStatement.h"
#include "SaveUnderWay.h"
#include "TabView.h"
#include "TableFaults.h"
#include "TestMain.h"

#include <QListWidget>
#include <QScopeGuard>
#include <QTest>

using namespace CodeListHarness;

namespace {
// The generic editor opened on a table, as its Tables command opens it.
std::unique_ptr<CTabView> OpenEditor(Fixture& fx, const QString& table)
{
    // The view takes no argument, so the table name has to be waiting in the application before
    // OnInitialUpdate runs.
    fx.app->SetPendingTable(table);
    auto view = std::make_unique<CTabView>();
    view->OnInitialUpdate();
    return view;
}

// The editor on religions holding Anglican and Baptist alone.
std::unique_ptr<CTabView> TwoReligions(Fixture& fx)
{
    // Emptied first so that the rows are known exactly: Anglican is row 0 and Baptist row 1, which
    // the tests below rely on when they select by number.
    fx.exec(QStringLiteral("DELETE FROM [v-religion]"));
    fx.exec(QStringLiteral("INSERT INTO [v-religion] ([keyfield]) VALUES ('Anglican')"));
    fx.exec(QStringLiteral("INSERT INTO [v-religion] ([keyfield]) VALUES ('Baptist')"));
    return OpenEditor(fx, QStringLiteral("[v-religion]"));
}

// Gives the texts in the order shown, so comparing the result checks the sorting as well as the
// contents.
QStringList Entries(CTabView& view)
{
    QStringList entries;
    for (int i = 0; i < view.GetListBox()->count(); ++i)
        entries << view.GetListBox()->item(i)->text();
    return entries;
}

// Adds the value through "Enter Details", cancelling the dialog when it stays or stands
// again after a refusal; gives the message shown, empty when none. *shownAgain: what the
// dialog stood again with, empty when it did not.
QString Add(Fixture& fx, CTabView& view, const QString& value, QString* shownAgain = nullptr,
            const QString& correction = {})
{
    // Messages already recorded are only counted, so that the result holds just those this call
    // brings about.
    const qsizetype shown = fx.messages.size();
    QWidget* first = nullptr;
    QString again;
    QTimer answer;
    // OnAdd does not return while its dialog is open, so the answers have to come from timer ticks
    // handled inside the dialog's own event loop. The lambda works on this function's locals by
    // reference; the timer is declared after them and so is destroyed before them.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = dynamic_cast<CDialog*>(QApplication::activeModalWidget());
        // Between two dialogs there may be no modal window; that tick does nothing and a later one
        // looks again.
        if (!dialog)
            return;
        // The pointer only marks that the first dialog has been answered. It is not followed
        // later, when that dialog may be gone.
        if (!first) {
            first = dialog;
            fill({{CEnterValueDlg::IDC_VALUE, value}});
            press(IDOK);
            // Still the active window after OK means the dialog itself turned the value down and
            // stayed open. Without the cancel, OnAdd would not come back.
            if (QApplication::activeModalWidget() == dialog)
                press(IDCANCEL);
        } else if (again.isNull()) {
            // A dialog seen on a later tick was put up again after the value had been refused. Its
            // text is read before anything is typed over it, and being no longer null it also
            // marks this step as done.
            again = dialog->GetDlgItemText(CEnterValueDlg::IDC_VALUE);
            if (correction.isEmpty()) {
                press(IDCANCEL);
            } else {
                fill({{CEnterValueDlg::IDC_VALUE, correction}});
                press(IDOK);
            }
        } else {
            // Reached when a dialog is still there after the second answer, for instance because
            // the correction was refused too; cancelling ends the loop.
            press(IDCANCEL);
        }
    });
    // The timer repeats every 10 ms, as one call may have to answer several dialogs in turn.
    answer.start(10);
    view.OnAdd();
    if (shownAgain)
        *shownAgain = again;
    // Several messages are joined with "|", so a test that expects one text also fails when a
    // second message follows it.
    return fx.messages.size() > shown ? fx.messages.mid(shown).join(QLatin1Char('|')) : QString();
}
} // namespace

// The editor of the code-only tables.
class TabViewTest : public QObject
{
    Q_OBJECT

private slots:
    void valuesRefusedAndKept()
    {
        Fixture fx;
        fx.exec(QStringLiteral("DELETE FROM [v-religion]"));
        auto view = OpenEditor(fx, QStringLiteral("[v-religion]"));
        // With no entries there is nothing to delete; the last check of this test finds the button
        // enabled once values are in.
        QVERIFY(!view->GetDlgItem(CTabView::IDC_DELETE)->isEnabled());
        // Reserved words are recognised in any case, and the message gives them in capitals.
        QCOMPARE(Add(fx, *view, QStringLiteral("<<restricted>>")),
                 QStringLiteral("Invalid value, you cannot enter <<RESTRICTED>>."));
        QCOMPARE(Add(fx, *view, QStringLiteral("<<All>>")),
                 QStringLiteral("Invalid value, you cannot enter <<ALL>>."));
        // Spaces alone count as no value, although leading spaces before other text are kept, as "
        // Zen" shows below.
        QCOMPARE(Add(fx, *view, QStringLiteral("   ")), QStringLiteral("Value must be entered."));
        QCOMPARE(Add(fx, *view, QStringLiteral("Mc'Neil")), QStringLiteral("Invalid character entered."));
        QCOMPARE(Add(fx, *view, QStringLiteral("A|B")), QStringLiteral("Invalid character entered."));
        QCOMPARE(Add(fx, *view, QStringLiteral("Dr\\Prof")), CodeBackslashRefusal());
        // 51 characters is one more than the limit.
        QCOMPARE(Add(fx, *view, QString(51, u'x')), QStringLiteral("Value: Please enter no more than 50 characters."));
        // Unlike the two reserved words above, this bracketed value is accepted.
        QCOMPARE(Add(fx, *view, QStringLiteral("<<BLANK>>")), QString());
        QCOMPARE(Add(fx, *view, QStringLiteral("  Zen")), QString());
        QCOMPARE(Add(fx, *view, QStringLiteral("Baha'i")), QStringLiteral("Invalid character entered."));
        QCOMPARE(Add(fx, *view, QStringLiteral("Anglican")), QString());
        QCOMPARE(Add(fx, *view, QStringLiteral("Anglican")), QStringLiteral("Record already exists."));
        // Sorted, not in the order added: the space comes before "<", and "<" before the letters.
        // Anglican stands once, although it was entered twice.
        QCOMPARE(Entries(*view), (QStringList{"  Zen", "<<BLANK>>", "Anglican"}));
        // The value last added stays selected through the refused second attempt.
        QCOMPARE(view->GetListBox()->currentItem()->text(), QStringLiteral("Anglican"));
        QCOMPARE(fx.count(QStringLiteral("[v-religion] WHERE [keyfield] = '  Zen'")), 1L);
        QVERIFY(view->GetDlgItem(CTabView::IDC_DELETE)->isEnabled());
    }

    // A value the database refuses (one already there) is said, and "Enter Details" stands
    // again with the value typed: corrected, it is stored once; cancelled, nothing is stored.
    void refusedValueIsAskedAgainAsTyped_data()
    {
        QTest::addColumn<QString>("correction");
        QTest::addColumn<QStringList>("entriesAfter");
        // An empty correction makes Add cancel the dialog that stands again.
        QTest::newRow("cancelled") << "" << QStringList{"Anglican", "Baptist"};
        QTest::newRow("corrected") << "Catholic" << QStringList{"Anglican", "Baptist", "Catholic"};
    }
    void refusedValueIsAskedAgainAsTyped()
    {
        QFETCH(QString, correction);
        QFETCH(QStringList, entriesAfter);
        Fixture fx;
        auto view = TwoReligions(fx);
        QString shownAgain;
        // One message in both cases: neither cancelling nor storing the corrected value may add
        // another.
        QCOMPARE(Add(fx, *view, QStringLiteral("Baptist"), &shownAgain, correction),
                 QStringLiteral("Record already exists."));
        QCOMPARE(shownAgain, QStringLiteral("Baptist"));
        QCOMPARE(Entries(*view), entriesAfter);
        // Counted in the table too, because the list alone could show an entry that was not
        // stored, or miss one that was.
        QCOMPARE(fx.count(QStringLiteral("[v-religion]")), long(entriesAfter.size()));
    }

    void opensALargeTableAtOnce()
    {
        Fixture fx;
        // One transaction around all the inserts saves a commit for each of the 5000 rows.
        fx.db()->BeginTrans();
        // Inserted from the highest number down, so the ascending order checked below cannot come
        // from the order of insertion. The numbers are padded to four digits, 7 giving N0007,
        // which makes text order the same as number order.
        for (int i = 5000; i > 0; --i)
            fx.exec(QStringLiteral("INSERT INTO [v-nationality] ([keyfield]) VALUES ('N%1')")
                        .arg(i, 4, 10, QLatin1Char('0')));
        fx.db()->CommitTrans();
        // How fast it opens is measured by bench/run (bench_listfill), not here.
        auto view = OpenEditor(fx, QStringLiteral("[v-nationality]"));
        const QStringList entries = Entries(*view);
        // At least 5000, as the table is not emptied first and may hold other nationalities.
        QVERIFY(entries.size() >= 5000);
        // Neighbours in the list. Were both missing, this would compare 0 with -1 and still fail.
        QCOMPARE(entries.indexOf(QStringLiteral("N0001")) + 1, entries.indexOf(QStringLiteral("N0002")));
    }

    void defaultHolidayProfilesAreRefusedThereOnly()
    {
        Fixture fx;
        // The table name is in small letters here and in mixed case in the delete test below, and
        // the rules for holiday profiles have to apply under both spellings.
        auto profiles = OpenEditor(fx, QStringLiteral("[vholyearprofiles]"));
        for (const char* name : {"any date", "BIRTHDAY", "Start Date"})
            QCOMPARE(Add(fx, *profiles, QString::fromLatin1(name)),
                     QStringLiteral("This Profile is a default profile and cannot be added."));
        auto titles = OpenEditor(fx, QStringLiteral("[v-title]"));
        // In another table the same word is an ordinary value.
        QCOMPARE(Add(fx, *titles, QStringLiteral("Birthday")), QString());
    }

    // A code in use stays, with the message of the first use found; a free one goes, even
    // when it holds an apostrophe (stored by earlier versions).
    void deleteRefusesCodesInUse_data()
    {
        // Each row names a code table, the statements that put the code to use (with %1 where the
        // code goes) and the refusal expected. A table used in several places has a row for each,
        // so that every check is met on its own.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("use");
        QTest::addColumn<QString>("message");
        const QString byEmployee = QStringLiteral("This record is in use by an employee, cannot delete.");
        QTest::newRow("title") << "[v-title]"
                               << "INSERT INTO [Employee] ([empid], [Title]) VALUES (1, '%1')" << byEmployee;
        QTest::newRow("second next of kin")
            << "[v-relation]"
            << "INSERT INTO [Employee] ([empid], [nok2rel]) VALUES (1, '%1')" << byEmployee;
        QTest::newRow("period of a pay row")
            << "[v-period]"
            << "INSERT INTO [e-payhist] ([empid], [datefrom], [period]) VALUES (1, #2024-01-01 00:00:00#, '%1')"
            << byEmployee;
        QTest::newRow("period of a payroll profile")
            << "[v-period]"
            << "INSERT INTO [v-ProfileHeader] ([Name], [Frequency]) VALUES ('P', '%1')"
            << "This record is in use by a Payroll profile, cannot delete.";
        QTest::newRow("period of a grade")
            << "[v-period]"
            << "INSERT INTO [v-salarygrade] ([GradeCode], [PayPeriod]) VALUES ('G', '%1')"
            << "This record is in use by a Salary grade, cannot delete.";
        QTest::newRow("notes category restricted in an access profile")
            << "[v-NotesCat]"
            << "INSERT INTO [v-profile] ([Profile]) VALUES ('CLERK'); "
               "INSERT INTO [v-notesprofile] ([Profile], [NotesCat]) VALUES ('CLERK', '%1')"
            << "This record is in use by an access profile, cannot delete.";
        QTest::newRow("holiday profile") << "[vHolYearProfiles]"
                                         << "INSERT INTO [v-holyear] ([Profile], [YearNo]) VALUES ('%1', '1')"
                                         << "This profile has a holiday year defined for it, cannot delete.";
        QTest::newRow("holiday profile of an employee's year")
            << "[vHolYearProfiles]"
            << "INSERT INTO [e-holyear] ([empid], [YearNo], [Profile]) VALUES (1, '1', '%1')" << byEmployee;
        QTest::newRow("holiday profile of an employee")
            << "[vHolYearProfiles]"
            << "INSERT INTO [Employee] ([empid], [HolProfile]) VALUES (1, '%1')" << byEmployee;
        QTest::newRow("holiday profile of a holiday")
            << "[vHolYearProfiles]"
            << "INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate]) VALUES (1, '%1', '1', "
               "#2024-01-01 00:00:00#)"
            << byEmployee;
    }
    void deleteRefusesCodesInUse()
    {
        QFETCH(QString, table);
        QFETCH(QString, use);
        QFETCH(QString, message);
        Fixture fx;
        // The doubled apostrophe is SQL for a single one, so the value stored is ZZ O'Hara. It
        // goes in by SQL because the editor refuses apostrophes, and its ZZ puts it at the end of
        // the list.
        fx.exec(QStringLiteral("INSERT INTO %1 ([keyfield]) VALUES ('ZZ O''Hara')").arg(table));
        // A use may need a record of its own first: its statements stand apart by "; ".
        for (const QString& statement : use.arg(QStringLiteral("ZZ O''Hara")).split(QStringLiteral("; ")))
            fx.exec(statement);
        // Opened only now, so that the list it reads already holds the code.
        auto view = OpenEditor(fx, table);
        QListWidget* list = view->GetListBox();
        const int count = list->count();
        // The next check confirms that the last row really is the code under test, before anything
        // is deleted.
        list->setCurrentRow(count - 1);
        QCOMPARE(list->currentItem()->text(), QStringLiteral("ZZ O'Hara"));
        view->OnDelete();
        QCOMPARE(fx.messages.last(), message);
        QCOMPARE(list->count(), count);

        // Clears every table the data rows may have written a use to, so the same steps serve them
        // all. The access profile itself may stay, since only its row in [v-notesprofile] names
        // the code.
        fx.exec(QStringLiteral("DELETE FROM [Employee]"));
        fx.exec(QStringLiteral("DELETE FROM [e-payhist]"));
        fx.exec(QStringLiteral("DELETE FROM [v-ProfileHeader]"));
        fx.exec(QStringLiteral("DELETE FROM [v-salarygrade]"));
        fx.exec(QStringLiteral("DELETE FROM [v-holyear]"));
        fx.exec(QStringLiteral("DELETE FROM [e-holyear]"));
        fx.exec(QStringLiteral("DELETE FROM [e-hols]"));
        fx.exec(QStringLiteral("DELETE FROM [v-notesprofile]"));
        // The entry is still selected after the refusal, so the delete can simply be tried again.
        view->OnDelete();
        // With the question as the last message, no refusal came after it.
        QCOMPARE(fx.messages.last(), QStringLiteral("Are you sure you wish to delete this record ?"));
        QCOMPARE(list->count(), count - 1);
        // count was taken before the delete: with 8 entries, row 7 went and row 6 is now the last.
        QCOMPARE(list->currentRow(), count - 2); // the new last entry
        QCOMPARE(fx.count(table + QStringLiteral(" WHERE [keyfield] = 'ZZ O''Hara'")), 0L);
    }

    // A delete whose transaction cannot begin (here the user's login found gone: nothing more
    // of his is stored) deletes nothing and says why; once writes go again the delete goes.
    void deleteWhoseTransactionCannotBegin()
    {
        Fixture fx;
        auto view = TwoReligions(fx);
        view->GetListBox()->setCurrentRow(0);
        const QString why = QStringLiteral("You no longer have a login to the database, so this could not be stored.");
        ProgramEnd::RefuseWrites(why);
        // A failed QCOMPARE returns from the test at once. The guard lifts the refusal then too,
        // as it would otherwise hold for the tests that follow.
        auto writesAgain = qScopeGuard([] { ProgramEnd::ClearWriteRefusal(); });
        fx.messages.clear();
        view->OnDelete();
        // The question still comes first; the reason appears only after it has been answered.
        QCOMPARE(fx.messages, (QStringList{QStringLiteral("Are you sure you wish to delete this record ?"), why}));
        QCOMPARE(Entries(*view), (QStringList{"Anglican", "Baptist"}));
        QCOMPARE(fx.count(QStringLiteral("[v-religion]")), 2L);
        ProgramEnd::ClearWriteRefusal();
        fx.messages.clear();
        // Row 0 is still selected, so this second attempt is for Anglican again.
        view->OnDelete();
        QCOMPARE(fx.messages, QStringList{QStringLiteral("Are you sure you wish to delete this record ?")});
        QCOMPARE(Entries(*view), QStringList{"Baptist"});
    }

    // What another user did meanwhile, or what the database refuses, is said in its own words:
    // "Record already exists." only for a value already there.
    void anotherUsersChangeIsSaid_data()
    {
        // otherUser holds the statements run on the other user's behalf; command decides whether
        // they run before the delete or while its question stands. For an add there are none, as
        // the refusal comes from the table itself.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("otherUser");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("entriesAfter");
        QTest::newRow("add refused for another reason: its words, nothing added")
            << "add" << QStringList{} << "values are kept" << QStringList{"Anglican", "Baptist"};
        QTest::newRow("delete of a value another user deleted: said, the list read again")
            << "delete" << QStringList{QStringLiteral("DELETE FROM [v-religion] WHERE [keyfield] = 'Baptist'")}
            << "This value has been deleted by another user." << QStringList{"Anglican"};
        QTest::newRow("value used while the delete's question stands: refused, kept")
            << "delete while asked"
            << QStringList{QStringLiteral("INSERT INTO [Employee] ([empid], [religion]) VALUES (1, 'Baptist')")}
            << "This record is in use by an employee, cannot delete." << QStringList{"Anglican", "Baptist"};
    }
    void anotherUsersChangeIsSaid()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, otherUser);
        QFETCH(QString, message);
        QFETCH(QStringList, entriesAfter);
        Fixture fx;
        auto view = TwoReligions(fx);
        if (command == QLatin1String("add")) {
            // Set up after TwoReligions, whose own inserts into this table have to succeed. The
            // message is only searched for these words, since the database may put its own text
            // around them.
            TableFaults::RefuseChanges(*fx.db(), QStringLiteral("v-religion"), QStringLiteral("INSERT"),
                                       QStringLiteral("values are kept"));
            QVERIFY(Add(fx, *view, QStringLiteral("Catholic")).contains(message));
        } else {
            view->GetListBox()->setCurrentRow(1);
            QStringList shown;
            // This hook collects the messages itself and answers Yes. It runs while OnDelete waits
            // for that answer, so statements executed here fall between the question and the
            // delete, and a check for uses made only before asking would miss them.
            SetMessageBoxHook([&](const QString& text, unsigned) {
                shown << text;
                if (command == QLatin1String("delete while asked") && text.startsWith(QStringLiteral("Are you sure")))
                    for (const QString& sql : otherUser)
                        fx.exec(sql);
                return int(IDYES);
            });
            // The list was read earlier and still shows Baptist, so the delete starts from an
            // entry whose row is gone.
            if (command == QLatin1String("delete"))
                for (const QString& sql : otherUser)
                    fx.exec(sql);
            view->OnDelete();
            // The hook refers to locals of this test and must be removed before they go out of
            // scope.
            SetMessageBoxHook({});
            QCOMPARE(shown, (QStringList{QStringLiteral("Are you sure you wish to delete this record ?"), message}));
        }
        QCOMPARE(Entries(*view), entriesAfter);
    }

    // Another user's save that gives an employee the value is under way (written, not yet
    // committed) when the delete runs: the delete waits for it, counts the use and refuses.
    void useBeingSavedWhileTheDeleteRuns()
    {
        if (!TestDb::isPostgres())
            QSKIP("On SQLite the other user's save holds the write lock: the delete waits for it whole");
        Fixture fx;
        auto view = TwoReligions(fx);
        view->GetListBox()->setCurrentRow(1);
        // Begun after the view is open and Baptist selected, so that only the delete itself meets
        // the unfinished save.
        SaveUnderWay other(fx.app->GetDataSourceName(),
                           QStringLiteral("INSERT INTO [Employee] ([empid], [religion]) VALUES (1, 'Baptist')"));
        view->OnDelete();
        other.ended();
        // PostgreSQL does not show uncommitted rows to others. A delete that did not wait would
        // find no use and remove a value that the employee's record is about to name.
        QCOMPARE(fx.messages, (QStringList{QStringLiteral("Are you sure you wish to delete this record ?"),
                                           QStringLiteral("This record is in use by an employee, cannot delete.")}));
        QCOMPARE(Entries(*view), (QStringList{"Anglican", "Baptist"}));
    }

    // Another user's save commits just as the delete's transaction writes (run on his own
    // connection from the delete's statement): the delete has read nothing in its transaction
    // before it holds, so it goes ahead rather than being refused as a busy database, which
    // a SQLite transaction that had read before that commit was.
    void anotherUsersCommitAtTheDeletesWrite()
    {
        Fixture fx;
        auto view = TwoReligions(fx);
        view->GetListBox()->setCurrentRow(1);
        // Static because the observer and the guard below capture nothing, yet need these. They
        // outlast the test function, so all three are set afresh on each run.
        static std::unique_ptr<CDatabase> other;
        static CDatabase* mine = nullptr;
        static int commits = 0;
        other = TestDb::open(fx.app->GetDataSourceName());
        MessageBoxRecorder::SetAnotherUsersConnection(other.get(), true);
        mine = fx.db();
        commits = 0;
        // Acts once, on the first DELETE that the view's own connection runs inside a transaction.
        // The insert made here goes over the other connection, so it could not set the observer
        // off again.
        OdbcStatement::SetObserver([](CDatabase& db, const QString& sql, const std::vector<QVariant>&) {
            if (&db != mine || commits > 0 || !db.InTransaction() || !sql.startsWith(QLatin1String("DELETE")))
                return;
            ++commits;
            other->BeginTrans();
            OdbcStatement(*other).execDirect(
                other->rewrite(QStringLiteral("INSERT INTO [v-title] ([keyfield]) VALUES ('Revd')")));
            other->CommitTrans();
        });
        // Runs on an early return as well, and before the view and the fixture are destroyed. The
        // other connection is taken off the recorder first and closed after that, so the recorder
        // is not left with a dead pointer.
        const auto restore = qScopeGuard([] {
            WriteCheck::Install();
            MessageBoxRecorder::SetAnotherUsersConnection(other.get(), false);
            other.reset();
        });
        view->OnDelete();
        // Zero would mean that the other user's commit never fell inside the delete's transaction
        // and that the checks below prove nothing.
        QCOMPARE(commits, 1);
        // The question alone: no message about a busy database followed it.
        QCOMPARE(fx.messages, QStringList{QStringLiteral("Are you sure you wish to delete this record ?")});
        QCOMPARE(Entries(*view), QStringList{"Anglican"});
        // Both changes stand: the other user's title is stored, and Baptist has gone from the
        // list.
        QCOMPARE(fx.count(QStringLiteral("[v-title] WHERE [keyfield] = 'Revd'")), 1L);
    }
};

PERSONNEL_TEST(TabViewTest)
#include "tst_TabView.moc"
