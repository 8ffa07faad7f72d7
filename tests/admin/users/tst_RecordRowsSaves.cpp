/*
 * Checks what the user and profile dialogs do at the save when the rows belonging to their record
 * have changed since it was read. A test opens the record, shows the dialog and, inside the
 * whenShown callback, lets the other administrator write before OK is clicked. The outcome is
 * noted in the callback and compared with messages and table rows once DoModal has returned. The
 * other writes are SQL run directly, except in categoryDeletedWhileTicked, which starts a second
 * process on the same database; init and the last slot recognise that process by the lines it was
 * given.
 */
#include "AdminFixture.h"
#include "DeptLoc.h"
#include "OtherUserProcess.h"
#include "ProfileDlg.h"
#include "ProfileSet.h"
#include "TabView.h"
#include "TypedListCtrl.h"
#include "UserDlg.h"
#include "UserSet.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Compared word for word with what the dialogs show, so the wording has to be changed in both
// places together.
const QString kChanged = QStringLiteral("The record has been changed or deleted by another user since it was read. "
                                        "Close the window and open the record again.");

} // namespace

// The user and profile dialogs save a record together with rows of its own (a user's
// department/location access, a profile's restricted notes categories). Another
// administrator's save, written as the program writes it, comes while the dialog stands: the
// dialog's save then refuses in words, keeps what was typed, and his rows stay as he left them.
class RecordRowsSavesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AdminFixture> fx;

    // Opens the dialog on the record, lets the other user write, types (or not) and saves.
    // The dialog is still open after the save when it refused.
    template <class Set, class Dlg>
    bool saveAfterOtherUser(const QString& record, const QStringList& otherUser, int field, const QString& typed,
                            QString* typedKept)
    {
        // The set is read before the other user's statements run, so the dialog holds something
        // out of date when it saves. Opened later, it would read the new rows and there would be
        // nothing to refuse.
        Set set;
        // A record that cannot be opened is returned as not refused, which fails the caller's
        // check.
        if (!OpenSet(record, &set))
            return false;
        Dlg dlg;
        dlg.m_pSet = &set;
        dlg.m_strMode = QStringLiteral("UPDATE");
        bool stillOpen = false;
        // The order carries the test: the other user's write, the typing, OK, then the look at the
        // dialog. Whether it is open and what its field holds are read here, because the modal run
        // ends after the callback.
        whenShown([&] {
            for (const QString& sql : otherUser)
                fx->exec(sql);
            if (!typed.isEmpty())
                dlg.SetDlgItemText(field, typed);
            // The type of dlg depends on a template parameter, so the word template is needed for
            // the angle bracket to be read as the start of template arguments.
            dlg.template GetDlgItem<QPushButton>(IDOK)->click();
            stillOpen = dlg.isVisible();
            *typedKept = dlg.GetDlgItemText(field);
        });
        dlg.DoModal();
        return stillOpen;
    }
    bool saveAfterOtherUser(const QString& dialog, const QStringList& otherUser, bool typeSomething,
                            QString* typedKept)
    {
        // Picks the set, the dialog and the field to type in; a name other than user is taken as
        // profile. refusedOverAnotherUsersChange looks for the same typed texts, Jo Brown and
        // Clerks, so they have to be changed together.
        if (dialog == QLatin1String("user"))
            return saveAfterOtherUser<CUserSet, CUserDlg>(QStringLiteral("[Users] where [Users].Initials = 'JB'"),
                                                          otherUser, CUserDlg::IDC_USERNAME,
                                                          typeSomething ? QStringLiteral("Jo Brown") : QString(),
                                                          typedKept);
        return saveAfterOtherUser<CProfileSet, CProfileDlg>(
            QStringLiteral("[v-profile] where [v-profile].profile = 'CLERK'"), otherUser, CProfileDlg::IDC_DESCRIPTION,
            typeSomething ? QStringLiteral("Clerks") : QString(), typedKept);
    }

private slots:
    void init()
    {
        // These lines are present in the second process, and the first is the data source of the
        // test that started it. The fixture is opened on that database and the seeding below is
        // left out, as the starting test has done it and is still running.
        if (const QStringList other = OtherUserProcess::Lines(); !other.isEmpty()) {
            fx = std::make_unique<AdminFixture>(other.at(0));
            return;
        }
        fx = std::make_unique<AdminFixture>();
        fx->addProfile(QStringLiteral("CLERK"));
        fx->addUser(QStringLiteral("JB"), QStringLiteral("PW"));
        // The user gets two access rows and the profile two categories, so that a case can remove
        // one and still show that the other was left alone.
        fx->addAccess(QStringLiteral("JB"), QStringLiteral("HR"), CDeptLoc::kAll);
        fx->addAccess(QStringLiteral("JB"), QStringLiteral("SALES"), CDeptLoc::kAll);
        fx->exec(QStringLiteral("DELETE FROM [v-NotesCat]"));
        for (const char* category : {"MEDICAL", "PERSONAL", "WARNING"})
            fx->exec(QStringLiteral("INSERT INTO [v-NotesCat] ([keyfield]) VALUES ('%1')").arg(QLatin1String(category)));
        fx->exec(QStringLiteral("INSERT INTO [v-notesprofile] ([Profile], [NotesCat]) VALUES ('CLERK', 'MEDICAL')"));
        fx->exec(QStringLiteral("INSERT INTO [v-notesprofile] ([Profile], [NotesCat]) VALUES ('CLERK', 'WARNING')"));
    }
    void cleanup() { fx.reset(); }

    void refusedOverAnotherUsersChange_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("otherUser");
        QTest::addColumn<bool>("typeSomething");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("rowsQuery");
        QTest::addColumn<QStringList>("rowsAfter");

        const QString access =
            QStringLiteral("SELECT [DeptCode] FROM [v-deptlocover] WHERE [Initials] = 'JB' ORDER BY [DeptCode]");
        const QString notes =
            QStringLiteral("SELECT [NotesCat] FROM [v-notesprofile] WHERE [Profile] = 'CLERK' ORDER BY [NotesCat]");
        // The marker is spelled out here and has to equal the CDeptLoc::kAll stored by init;
        // otherwise the delete would hit no row and nothing would have changed.
        const QString removeHr = QStringLiteral(
            "DELETE FROM [v-deptlocover] WHERE [Initials] = 'JB' AND [DeptCode] = 'HR' AND [LocCode] = '<<ALL>>'");
        const QString addFin = QStringLiteral(
            "INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) VALUES ('JB', 'FIN', '<<ALL>>')");
        const QString clearMedical =
            QStringLiteral("DELETE FROM [v-notesprofile] WHERE [Profile] = 'CLERK' AND [NotesCat] = 'MEDICAL'");
        const QString setPersonal =
            QStringLiteral("INSERT INTO [v-notesprofile] ([Profile], [NotesCat]) VALUES ('CLERK', 'PERSONAL')");

        QTest::newRow("user: access removed by another, name typed: refused, stays removed")
            << "user" << QStringList{removeHr} << true << kChanged << access << QStringList{"SALES"};
        // With nothing typed the record's own columns are unchanged, yet the save must still be
        // refused, so the access rows have to be part of what is compared. Writing back the list
        // as read would bring HR in again.
        QTest::newRow("user: access removed by another, nothing typed: refused, stays removed")
            << "user" << QStringList{removeHr} << false << kChanged << access << QStringList{"SALES"};
        // The dialog read HR and SALES, so a save that replaced the rows with its own list would
        // drop FIN.
        QTest::newRow("user: access added by another: refused, his row kept")
            << "user" << QStringList{addFin} << true << kChanged << access << QStringList{"FIN", "HR", "SALES"};
        // The user goes together with his rows and the refusal has its own wording. No access row
        // may come back for a user who no longer exists.
        QTest::newRow("user deleted by another: refused, no access rows left")
            << "user"
            << QStringList{QStringLiteral("DELETE FROM [Users] WHERE [Initials] = 'JB'"),
                           QStringLiteral("DELETE FROM [v-deptlocover] WHERE [Initials] = 'JB'")}
            << true << QStringLiteral("This user has been deleted by another user.") << access << QStringList{};
        QTest::newRow("profile: category cleared by another, description typed: refused, stays cleared")
            << "profile" << QStringList{clearMedical} << true << kChanged << notes << QStringList{"WARNING"};
        QTest::newRow("profile: category cleared by another, nothing typed: refused, stays cleared")
            << "profile" << QStringList{clearMedical} << false << kChanged << notes << QStringList{"WARNING"};
        QTest::newRow("profile: category set by another: refused, his row kept")
            << "profile" << QStringList{setPersonal} << true << kChanged << notes
            << QStringList{"MEDICAL", "PERSONAL", "WARNING"};
        QTest::newRow("profile deleted by another: refused, no categories written")
            << "profile"
            << QStringList{QStringLiteral("DELETE FROM [v-profile] WHERE [Profile] = 'CLERK'"),
                           QStringLiteral("DELETE FROM [v-notesprofile] WHERE [Profile] = 'CLERK'")}
            << true << QStringLiteral("This profile has been deleted by another user.") << notes << QStringList{};
    }
    void refusedOverAnotherUsersChange()
    {
        QFETCH(QString, dialog);
        QFETCH(QStringList, otherUser);
        QFETCH(bool, typeSomething);
        QFETCH(QString, message);
        QFETCH(QString, rowsQuery);
        QFETCH(QStringList, rowsAfter);

        QString typedKept;
        // The saved case and a record that could not be opened both come back false, and either
        // one fails here.
        QVERIFY2(saveAfterOtherUser(dialog, otherUser, typeSomething, &typedKept), "the save was not refused");
        QCOMPARE(fx->messages, QStringList{message});
        QCOMPARE(fx->rows(rowsQuery), rowsAfter);
        // With nothing typed the field still shows the stored text, which is not compared.
        if (typeSomething)
            QCOMPARE(typedKept, dialog == QLatin1String("user") ? QStringLiteral("Jo Brown") : QStringLiteral("Clerks"));
        // Nothing of the refused save is stored: the record keeps its own columns.
        QVERIFY(fx->rows(QStringLiteral("SELECT [UserName] FROM [Users] WHERE [UserName] = 'Jo Brown'")).isEmpty());
        QVERIFY(fx->rows(QStringLiteral("SELECT [ProfileDesc] FROM [v-profile] WHERE [ProfileDesc] = 'Clerks'")).isEmpty());
    }

    // With nobody else's change between, the save writes what this user removed and added.
    void savesTheUsersOwnChanges()
    {
        QString typedKept;
        // Removed before the record is opened, so it belongs to what the dialog reads and is no
        // change in between. JB is left with HR alone, which is therefore row 0 of the list.
        fx->exec(QStringLiteral("DELETE FROM [v-deptlocover] WHERE [Initials] = 'JB' AND [DeptCode] = 'SALES'"));
        // The department the user is given is one of the list, as its combo offers.
        fx->exec(QStringLiteral("INSERT INTO [v-dept] ([DeptCode], [InUse]) VALUES ('FIN', TRUE)"));
        CUserSet set;
        QVERIFY(OpenSet(QStringLiteral("[Users] where [Users].Initials = 'JB'"), &set));
        CUserDlg dlg;
        dlg.m_pSet = &set;
        dlg.m_strMode = QStringLiteral("UPDATE");
        int result = 0;
        whenShown([&] {
            auto* list = dlg.GetDlgItem<CTypedListCtrl>(CUserDlg::IDC_ACCESS);
            // The delete works on the selected row, so the row is selected first. With HR gone the
            // list is empty, and writing to row 0 gives the new row for FIN.
            list->SelectRow(0);
            dlg.OnDelete();
            list->SetTextCell(0, 0, QStringLiteral("FIN"));
            list->SetTextCell(0, 1, CDeptLoc::kAll);
            dlg.GetDlgItem<QPushButton>(IDOK)->click();
            // 1 means that OK closed the dialog; the starting 0 also stands if the callback did
            // not run.
            result = dlg.isVisible() ? 0 : 1;
        });
        dlg.DoModal();
        QCOMPARE(result, 1);
        // A save that just added would leave two rows here, and one that just removed would leave
        // none.
        QCOMPARE(fx->rows(QStringLiteral("SELECT [DeptCode] FROM [v-deptlocover] WHERE [Initials] = 'JB'")),
                 QStringList{QStringLiteral("FIN")});
    }

    // A notes category the profile dialog has ticked is deleted meanwhile by another
    // administrator in the code editor of his own program: the save is refused in words, the
    // dialog stays with its ticks, and no restriction of a category that is gone is stored.
    void categoryDeletedWhileTicked_data()
    {
        QTest::addColumn<bool>("deleted");
        // The same steps without the other administrator, to show that the refusal comes from the
        // deletion and not from the tick.
        QTest::newRow("nobody else: saved") << false;
        QTest::newRow("category deleted by another: refused") << true;
    }
    void categoryDeletedWhileTicked()
    {
        QFETCH(bool, deleted);
        const QString connect = fx->app->GetDataSourceName();
        CProfileSet set;
        QVERIFY(OpenSet(QStringLiteral("[v-profile] where [v-profile].profile = 'CLERK'"), &set));
        CProfileDlg dlg;
        dlg.m_pSet = &set;
        dlg.m_strMode = QStringLiteral("UPDATE");
        QString theirs;
        QStringList shown;
        bool keptOpen = false;
        bool stillTicked = false;
        whenShown([&] {
            auto* notes = dlg.GetDlgItem<QListWidget>(CProfileDlg::IDC_NOTES);
            QListWidgetItem* personal = notes->findItems(QStringLiteral("PERSONAL"), Qt::MatchExactly).value(0);
            QVERIFY(personal);
            // PERSONAL is not stored for CLERK, so this tick is a row the save has to insert, and
            // it is the category the other process deletes.
            personal->setCheckState(Qt::Checked);
            // The class and the slot are named as text, so renaming either has to be followed
            // here. The two values passed are what init and the slot read as other.at(0) and
            // other.at(1).
            if (deleted)
                theirs = OtherUserProcess::Run(QStringLiteral("RecordRowsSavesTest"),
                                               QStringLiteral("anotherAdministratorDeletesACategory"),
                                               {connect, QStringLiteral("PERSONAL")});
            // Clears earlier messages, so that shown holds just what the save reports.
            fx->messages.clear();
            dlg.GetDlgItem<QPushButton>(IDOK)->click();
            shown = fx->messages;
            keptOpen = dlg.isVisible();
            stillTicked = personal->checkState() == Qt::Checked;
        });
        dlg.DoModal();
        // Holds the other process's report, which is empty when its run succeeded. It is checked
        // after the modal run, since a failed QVERIFY inside the callback would leave the callback
        // and not the test.
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QCOMPARE(shown, deleted ? QStringList{QStringLiteral("This notes category has been deleted by another user.")}
                                : QStringList{});
        QCOMPARE(keptOpen, deleted);
        // The tick counts in the refused case, where the user goes on working in the open dialog.
        QVERIFY(!deleted || stillTicked);
        QCOMPARE(fx->rows(QStringLiteral("SELECT [NotesCat] FROM [v-notesprofile] WHERE [Profile] = 'CLERK' "
                                         "ORDER BY [NotesCat]")),
                 deleted ? (QStringList{"MEDICAL", "WARNING"}) : (QStringList{"MEDICAL", "PERSONAL", "WARNING"}));
        // Neither outcome may leave a transaction open, as later statements on this connection
        // would fall into it.
        QVERIFY(!fx->db()->InTransaction());
    }
    // The other administrator of categoryDeletedWhileTicked; nothing to do in a run of its own.
    void anotherAdministratorDeletesACategory()
    {
        // QtTest runs the private slots of a class one after another, this one included. In an
        // ordinary run there are no lines and it skips; started by categoryDeletedWhileTicked it
        // gets two, the data source and the category.
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 2)
            QSKIP("The other administrator of categoryDeletedWhileTicked, run by it");
        // Set before the view is created and initialised, so that its list box shows the note
        // categories.
        fx->app->SetPendingTable(QStringLiteral("[v-NotesCat]"));
        CTabView view;
        view.OnInitialUpdate();
        const QList<QListWidgetItem*> found = view.GetListBox()->findItems(other.at(1), Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        view.GetListBox()->setCurrentItem(found.first());
        view.OnDelete();
        // Confirms in the table that the category is gone before this process ends, so the waiting
        // save really meets a missing category.
        QCOMPARE(fx->rows(QStringLiteral("SELECT [keyfield] FROM [v-NotesCat] WHERE [keyfield] = %1")
                              .arg(AdminFixture::quoted(other.at(1)))),
                 QStringList());
    }
};

PERSONNEL_TEST(RecordRowsSavesTest)
#include "tst_RecordRowsSaves.moc"
