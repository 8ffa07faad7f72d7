/*
 * Drives the real windows against a test database and compares three things after a step: the
 * message boxes shown, the rows the window lists and the rows stored. QtTest calls init and
 * cleanup around each test function and data row, so they start from a new fixture and main frame.
 * List tests open a view with open, act through deleteRow and read the outcome with keys and the
 * fixture's rows. A modal sheet or dialog blocks the command that opens it, so the steps for it
 * are queued beforehand and run inside its event loop. Changes by other users are made in SQL
 * while a question or dialog stands, or over a second connection.
 */
#include "AdminFixture.h"
#include "ChangeAtThePause.h"
#include "ChildFrame.h"
#include "CompanyDetailsMaintSheet.h"
#include "CompanyDetailsSet.h"
#include "TestDatabase.h"
#include "DocTemplate.h"
#include "Document.h"
#include "MDIFrameWnd.h"
#include "OrganisationName.h"
#include "ProfileDlg.h"
#include "ProfileList.h"
#include "ProgramEnd.h"
#include "SystemParameters.h"
#include "SystemParametersMaintSheet.h"
#include "TabView.h"
#include "TypedListCtrl.h"
#include "UserDlg.h"
#include "UserList.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

// The list windows of users and profiles, and the system parameter and company details
// sheets, run from their commands' functions as the main frame runs them.
class AdminScreensTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AdminFixture> fx;
    // Declared after fx so that, were cleanup not to run, the frame would still be destroyed
    // before the fixture whose app its windows use.
    std::unique_ptr<CMDIFrameWnd> main;

    // Builds a document template around the List view class, opens a document with it and takes
    // the view from whichever child frame is then active in main. The result is null when that
    // frame is not a CChildFrame or its view is of another class, which is why several callers
    // check it with QVERIFY first.
    template <class List> List* open()
    {
        auto* docTemplate =
            new CMultiDocTemplate(128, Factory<CDocument>(), Factory<CChildFrame>(), Factory<List>());
        fx->app->AddDocTemplate(docTemplate);
        docTemplate->OpenDocumentFile();
        auto* frame = qobject_cast<CChildFrame*>(main->MDIGetActive());
        return frame ? dynamic_cast<List*>(frame->GetActiveView()) : nullptr;
    }
    static CTypedListCtrl* listOf(CBaseList* view)
    {
        return view->GetDlgItem<CTypedListCtrl>(CBaseList::IDC_LIST);
    }
    // Selects the row whose column 0 is key and presses Delete.
    static void deleteRow(CBaseList* view, const QString& key)
    {
        // The key has to be in the list: when no row matches, no selection is made here and Delete
        // is still pressed, acting on whatever was selected before. The click runs its handler
        // before it returns, so callers can look at messages and rows straight after.
        CTypedListCtrl* list = listOf(view);
        for (int row = 0; row < list->GetRowCount(); ++row) {
            if (list->GetCellText(row, 0) == key)
                list->SelectRow(row);
        }
        view->GetDlgItem<QPushButton>(CBaseList::IDC_DELETE)->click();
    }
    // The users' or the profiles' list, over the profile CLERK and the user JB.
    CBaseList* openWithClerkAndJB(bool users)
    {
        // The records go in before the view is opened, so that the list has them when it first
        // reads its table.
        fx->addProfile(QStringLiteral("CLERK"));
        fx->addUser(QStringLiteral("JB"), QStringLiteral("PW"));
        if (users)
            return open<CUserList>();
        return open<CProfileList>();
    }
    // Column 0 of the rows on screen, sorted, so that a comparison does not depend on the order
    // the list shows them in. Expected lists must therefore be written in sorted order too, such
    // as ADMIN, JB, KC, LD.
    static QStringList keys(CBaseList* view)
    {
        QStringList list;
        for (int row = 0; row < listOf(view)->GetRowCount(); ++row)
            list << listOf(view)->GetCellText(row, 0);
        list.sort();
        return list;
    }
    // Needs a modal dialog on screen, since the cast result is used at once. The call goes through
    // QDialog, whose accept is virtual, so a sheet's own handling of OK runs where it overrides
    // it.
    static void clickOk() { qobject_cast<QDialog*>(QApplication::activeModalWidget())->accept(); }

private slots:
    void init()
    {
        fx = std::make_unique<AdminFixture>();
        // The frame is made after the fixture because the fixture holds the app, and it must exist
        // before open, which asks it for the active child.
        main = std::make_unique<CMDIFrameWnd>();
        main->resize(900, 600);
        main->show();
    }
    // Takes things down in the reverse of their making: the documents while frame and app both
    // stand, then the frame, then the fixture. QtTest runs this after a failed check as well, so a
    // view left open by a test that returned early is closed here.
    void cleanup()
    {
        fx->app->CloseAllDocuments(true);
        main.reset();
        fx.reset();
    }

    void userDeleteRefusals_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("message");
        // Left empty where the test's common rows already give the reason: ADMIN by its own code,
        // JB by being logged in, KC by the diary row.
        QTest::addColumn<QString>("use"); // what names LD
        QTest::newRow("ADMIN") << "ADMIN"
                               << "ADMIN user cannot be deleted." << QString();
        QTest::newRow("logged in") << "JB"
                                   << "The user currently logged in cannot be deleted." << QString();
        // The common diary row for KC has Status TRUE, while the later test of a diary action
        // given meanwhile uses FALSE. Both must refuse, so a check that counted only one of the
        // two states would fail one of these cases.
        QTest::newRow("completed diary action")
            << "KC"
            << "You cannot delete this user while they have outstanding actions "
               "in the Personnel diary."
            << QString();
        // Closed is TRUE here and FALSE in the test of an action given meanwhile, so owning a
        // recruitment action refuses the delete whatever its state.
        QTest::newRow("owner of a recruitment action")
            << "LD" << "You cannot delete this user while they own actions in Recruitment."
            << "INSERT INTO [Applicant_Action] ([ID], [ApplicantID], [ActionOwner], [Closed]) VALUES (1, 1, 'LD', TRUE)";
        QTest::newRow("owner of a standard action's follow-on")
            << "LD"
            << "You cannot delete this user while a standard recruitment action or response makes them the owner "
               "of its follow-on action."
            << "INSERT INTO [validVRAction] ([Action], [ImmediateFollowOnOwner]) VALUES ('Chase', 'LD')";
        // Same words as the case before, but LD is named in a different table and column, so the
        // delete has to look in both.
        QTest::newRow("owner of a response's follow-on")
            << "LD"
            << "You cannot delete this user while a standard recruitment action or response makes them the owner "
               "of its follow-on action."
            << "INSERT INTO [validVRAction_Response] ([Action], [Response], [FollowOnOwner]) VALUES ('Chase', "
               "'Done', 'LD')";
    }
    void userDeleteRefusals()
    {
        QFETCH(QString, user);
        QFETCH(QString, message);
        QFETCH(QString, use);
        fx->addProfile(QStringLiteral("CLERK"));
        fx->addUser(QStringLiteral("JB"), QStringLiteral("PW"));
        fx->addUser(QStringLiteral("KC"), QStringLiteral("PW"));
        fx->addUser(QStringLiteral("LD"), QStringLiteral("PW"));
        // With JB logged in, the refusal for ADMIN cannot come from the check on the logged-in
        // user, and the message for JB can come from nothing else.
        fx->logIn(QStringLiteral("JB"), 0);
        fx->exec(
            QStringLiteral("INSERT INTO [Action_Diary_Personnel] ([ActionID], [UserID], [Status]) VALUES (1, "
                           "'KC', TRUE)"));
        if (!use.isEmpty())
            fx->exec(use);
        // Opened only after the users and the row in use are stored, so list and database agree
        // when Delete is pressed.
        CUserList* view = open<CUserList>();
        QVERIFY(view);
        QCOMPARE(keys(view), (QStringList{"ADMIN", "JB", "KC", "LD"}));
        deleteRow(view, user);
        // Comparing the whole list, not just its last entry, also shows that the delete question
        // was not put before the refusal.
        QCOMPARE(fx->messages, QStringList{message});
        QCOMPARE(keys(view), (QStringList{"ADMIN", "JB", "KC", "LD"}));
        // Four is the fixture's ADMIN and the three users added above.
        QCOMPARE(fx->rows(QStringLiteral("SELECT [Initials] FROM [Users]")).size(), 4);
    }

    // An action given the user by another program while the delete question stood keeps him:
    // the delete counts again under its hold and refuses in the same words; with nothing
    // given meanwhile he goes.
    void userGivenAnActionWhileTheDeleteQuestionStands_data()
    {
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("nothing given: deleted") << QString() << QString();
        QTest::newRow("a diary action given: kept")
            << "INSERT INTO [Action_Diary_Personnel] ([ActionID], [UserID], [Status]) VALUES (1, 'LD', FALSE)"
            << "You cannot delete this user while they have outstanding actions in the Personnel diary.";
        QTest::newRow("a recruitment action given: kept")
            << "INSERT INTO [Applicant_Action] ([ID], [ApplicantID], [ActionOwner], [Closed]) VALUES (1, 1, 'LD', FALSE)"
            << "You cannot delete this user while they own actions in Recruitment.";
    }
    void userGivenAnActionWhileTheDeleteQuestionStands()
    {
        QFETCH(QString, theirs);
        QFETCH(QString, refusal);
        fx->addProfile(QStringLiteral("CLERK"));
        fx->addUser(QStringLiteral("LD"), QStringLiteral("PW"));
        CUserList* view = open<CUserList>();
        QStringList shown;
        // Stands in for the user at the message boxes. The other program's insert runs inside the
        // call for the question, which is after the checks made before asking and before Yes is
        // returned. A delete that relied on its first count would therefore miss the new row.
        SetMessageBoxHook([&](const QString& text, unsigned) {
            shown << text;
            // A box that is not the question is the refusal, which has only OK to answer.
            if (!text.startsWith(QStringLiteral("Do you want")))
                return int(IDOK);
            if (!theirs.isEmpty())
                fx->exec(theirs);
            return int(IDYES);
        });
        deleteRow(view, QStringLiteral("LD"));
        // The hook refers to locals of this function, so it is taken off before they go out of
        // scope.
        SetMessageBoxHook({});
        QStringList expected{QStringLiteral("Do you want to permanently delete this user?")};
        if (!refusal.isEmpty())
            expected << refusal;
        QCOMPARE(shown, expected);
        // With nothing given, one box is expected and only ADMIN is left. With an action given,
        // two boxes are expected, the question and then the refusal, and both ADMIN and LD stay.
        const QStringList users = refusal.isEmpty() ? QStringList{"ADMIN"} : QStringList{"ADMIN", "LD"};
        QCOMPARE(keys(view), users);
        // The ORDER BY matters because the result is compared as a list with users, which is in
        // sorted order.
        QCOMPARE(fx->rows(QStringLiteral("SELECT [Initials] FROM [Users] ORDER BY [Initials]")), users);
    }

    void userDeleteAsksThenDeletes()
    {
        fx->addUser(QStringLiteral("JB"), QStringLiteral("PW"));
        fx->addAccess(QStringLiteral("JB"), QStringLiteral("FIN"), QStringLiteral("NORTH"));
        CUserList* view = open<CUserList>();
        // The same row is deleted twice, first answered No, which must change nothing, then Yes.
        fx->answer = IDNO;
        deleteRow(view, QStringLiteral("JB"));
        QCOMPARE(keys(view), (QStringList{"ADMIN", "JB"}));
        fx->answer = IDYES;
        deleteRow(view, QStringLiteral("JB"));
        // This constructor makes a list holding the text twice: one question for the No and one
        // for the Yes.
        QCOMPARE(fx->messages,
                 QStringList(2, QStringLiteral("Do you want to permanently delete this user?")));
        QCOMPARE(keys(view), QStringList{"ADMIN"});
        // The access row added for JB has to go with the user; the ADMIN row left over is the
        // fixture's.
        QCOMPARE(fx->rows(QStringLiteral("SELECT [Initials] FROM [v-deptlocover]")), QStringList{"ADMIN"});
        // The delete leaves a selection behind it, here on row 0, the only row that remains.
        QCOMPARE(listOf(view)->GetSelectedRow(), 0);
    }

    // A diary that cannot be read is reported as such, not as actions the user has.
    void userDeleteStopsWhenTheDiaryCannotBeRead()
    {
        fx->addUser(QStringLiteral("KC"), QStringLiteral("PW"));
        // Without its table the diary query fails rather than finding zero rows, and the two
        // outcomes must not be taken for each other.
        fx->exec(QStringLiteral("DROP TABLE [Action_Diary_Personnel]"));
        CUserList* view = open<CUserList>();
        deleteRow(view, QStringLiteral("KC"));
        QCOMPARE(fx->messages.size(), 1);
        // The text itself is left open; what counts is that there is one message, that it does not
        // blame the user's actions, and that KC stays both listed and stored.
        QVERIFY(!fx->messages.first().contains(QStringLiteral("outstanding actions")));
        QCOMPARE(keys(view), (QStringList{"ADMIN", "KC"}));
        QCOMPARE(fx->rows(QStringLiteral("SELECT [Initials] FROM [Users]")).size(), 2);
    }

    void profileInUseIsKeptOtherwiseOnlyItsRowGoes()
    {
        fx->addProfile(QStringLiteral("CLERK"));
        fx->addProfile(QStringLiteral("SPARE"));
        // Puts CLERK in use. SPARE has no user, only a notes restriction, and that must not count
        // as use.
        fx->addUser(QStringLiteral("JB"), QStringLiteral("PW"), QStringLiteral("CLERK"));
        fx->exec(QStringLiteral(
            "INSERT INTO [v-notesprofile] ([Profile], [NotesCat]) VALUES ('SPARE', 'Medical')"));
        CProfileList* view = open<CProfileList>();
        deleteRow(view, QStringLiteral("CLERK"));
        QCOMPARE(fx->messages, QStringList{"This profile is in use. Cannot delete."});
        deleteRow(view, QStringLiteral("SPARE"));
        // Only the last message is compared because the refusal for CLERK is still in the list.
        // The answer is not set in this test, so the fixture's default is what lets the delete go
        // on.
        QCOMPARE(fx->messages.last(), QStringLiteral("Do you want to permanently delete this profile ?"));
        QCOMPARE(keys(view), QStringList{"CLERK"});
        QCOMPARE(fx->rows(QStringLiteral("SELECT [Profile] FROM [v-notesprofile]")), QStringList{"SPARE"});
    }

    // A notes category an access profile restricts is kept from its delete; once the profile
    // is deleted (its restrictions stay, for a profile made again under its code) no access
    // profile restricts it, and its delete goes. The restriction stays with the profile's code.
    void notesCategoryOfADeletedProfileMayBeDeleted()
    {
        fx->addProfile(QStringLiteral("CLERK"));
        fx->addProfile(QStringLiteral("SPARE"));
        fx->exec(QStringLiteral("INSERT INTO [v-NotesCat] ([keyfield]) VALUES ('Private')"));
        fx->exec(QStringLiteral("INSERT INTO [v-notesprofile] ([Profile], [NotesCat]) VALUES ('SPARE', 'Private')"));
        // Opens the table editor on the notes categories, deletes Private and closes the editor
        // again, so that a second call reads the table afresh. A check failing in here returns
        // from the lambda only; QtTest records the failure and the test goes on with its next
        // line.
        const auto deleteCategory = [&] {
            // Has to come before open, which passes the new view no table name of its own.
            fx->app->SetPendingTable(QStringLiteral("[v-NotesCat]"));
            CTabView* editor = open<CTabView>();
            QVERIFY(editor);
            QListWidget* list = editor->GetListBox();
            const QList<QListWidgetItem*> found = list->findItems(QStringLiteral("Private"), Qt::MatchExactly);
            // Exactly one match makes sure that the delete which follows works on Private and not
            // on an item selected earlier.
            QCOMPARE(found.size(), 1);
            list->setCurrentItem(found.first());
            editor->OnDelete();
            fx->app->CloseAllDocuments(true);
        };
        deleteCategory();
        QCOMPARE(fx->messages.last(), QStringLiteral("This record is in use by an access profile, cannot delete."));
        QCOMPARE(fx->rows(QStringLiteral("SELECT [keyfield] FROM [v-NotesCat] WHERE [keyfield] = 'Private'")),
                 QStringList{"Private"});

        deleteRow(open<CProfileList>(), QStringLiteral("SPARE"));
        QCOMPARE(fx->rows(QStringLiteral("SELECT [Profile] FROM [v-profile]")), QStringList{"CLERK"});
        fx->app->CloseAllDocuments(true);
        // Drops the earlier refusal and the profile's delete question, so that the next comparison
        // sees the second category delete alone.
        fx->messages.clear();
        deleteCategory();
        QCOMPARE(fx->messages, QStringList{"Are you sure you wish to delete this record ?"});
        QCOMPARE(fx->rows(QStringLiteral("SELECT [keyfield] FROM [v-NotesCat] WHERE [keyfield] = 'Private'")),
                 QStringList{});
        QCOMPARE(fx->rows(QStringLiteral("SELECT [Profile] FROM [v-notesprofile] WHERE [NotesCat] = 'Private'")),
                 QStringList{"SPARE"});
    }

    // A profile's delete whose transaction is refused at its begin (here the user's login
    // already found gone) says why and deletes nothing; once writes go again the delete goes.
    void profileDeleteRefusedAtItsBeginSaysWhy()
    {
        fx->addProfile(QStringLiteral("CLERK"));
        fx->addProfile(QStringLiteral("SPARE"));
        CProfileList* view = open<CProfileList>();
        const QString why = QStringLiteral("You no longer have a login to the database, so this could not be stored.");
        ProgramEnd::RefuseWrites(why);
        // The refusal is set through ProgramEnd and not through the fixture, so a new fixture does
        // not promise to lift it. The guard clears it even when a failed check returns early; on
        // the normal way out it merely clears it a second time.
        auto writesAgain = qScopeGuard([] { ProgramEnd::ClearWriteRefusal(); });
        fx->messages.clear();
        deleteRow(view, QStringLiteral("SPARE"));
        // The order shows when the transaction begins: the question comes first, and the reason
        // only after it has been answered.
        QCOMPARE(fx->messages, (QStringList{"Do you want to permanently delete this profile ?", why}));
        QCOMPARE(keys(view), (QStringList{"CLERK", "SPARE"}));
        QCOMPARE(fx->rows(QStringLiteral("SELECT [Profile] FROM [v-profile] ORDER BY [Profile]")),
                 (QStringList{"CLERK", "SPARE"}));
        ProgramEnd::ClearWriteRefusal();
        fx->messages.clear();
        deleteRow(view, QStringLiteral("SPARE"));
        QCOMPARE(fx->messages, QStringList{"Do you want to permanently delete this profile ?"});
        QCOMPARE(keys(view), QStringList{"CLERK"});
        QCOMPARE(fx->rows(QStringLiteral("SELECT [Profile] FROM [v-profile]")), QStringList{"CLERK"});
    }

    // A user given the profile while the delete's question stands keeps it from going: the
    // delete counts the users again under its hold and refuses in the same words.
    void profileGivenWhileItsDeleteQuestionStands()
    {
        fx->addProfile(QStringLiteral("CLERK"));
        fx->addProfile(QStringLiteral("SPARE"));
        fx->addUser(QStringLiteral("JB"), QStringLiteral("PW"), QStringLiteral("CLERK"));
        CProfileList* view = open<CProfileList>();
        QStringList shown;
        // JB is moved from CLERK to SPARE while the question is up, so SPARE had no user when the
        // question was put and has one by the time Yes is returned.
        SetMessageBoxHook([&](const QString& text, unsigned) {
            shown << text;
            if (!text.startsWith(QStringLiteral("Do you want")))
                return int(IDOK);
            // Another administrator's save of JB, as the user dialog writes it.
            fx->exec(QStringLiteral("UPDATE [Users] SET [Profile] = 'SPARE' WHERE [Initials] = 'JB'"));
            return int(IDYES);
        });
        deleteRow(view, QStringLiteral("SPARE"));
        SetMessageBoxHook({});
        QCOMPARE(shown, (QStringList{"Do you want to permanently delete this profile ?",
                                     "This profile is in use. Cannot delete."}));
        QCOMPARE(keys(view), (QStringList{"CLERK", "SPARE"}));
        QCOMPARE(fx->rows(QStringLiteral("SELECT [Profile] FROM [v-profile] ORDER BY [Profile]")),
                 (QStringList{"CLERK", "SPARE"}));
    }

    // Another administrator deletes the record being edited, and adds another, while its
    // dialog stands: the save is refused in words and the list then shows what is stored.
    void refusedEditShowsTheStoredRows_data()
    {
        QTest::addColumn<bool>("users");
        QTest::newRow("users: the deleted user gone, the added one listed") << true;
        QTest::newRow("profiles: the deleted profile gone, the added one listed") << false;
    }
    void refusedEditShowsTheStoredRows()
    {
        QFETCH(bool, users);
        CBaseList* view = openWithClerkAndJB(users);
        QVERIFY(view);
        const QString edited = users ? QStringLiteral("JB") : QStringLiteral("CLERK");
        const QString added = users ? QStringLiteral("KC") : QStringLiteral("SPARE");
        // Works out the expected list from what the view shows now. For users, ADMIN and JB become
        // ADMIN and KC; for profiles, CLERK becomes SPARE. An edit that was refused without
        // reading the list again would still show the old row.
        QStringList stored = keys(view);
        QVERIFY(stored.contains(edited));
        stored.removeAll(edited);
        stored << added;
        stored.sort();

        CTypedListCtrl* list = listOf(view);
        for (int row = 0; row < list->GetRowCount(); ++row)
            if (list->GetCellText(row, 0) == edited)
                list->SelectRow(row);
        // Queued before Edit is pressed, because that click does not return while the dialog is
        // up. The record is removed underneath the open dialog, then a field is changed so that OK
        // has an edit to store.
        whenShown([&] {
            auto* dialog = dynamic_cast<CDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            if (users) {
                fx->exec(QStringLiteral("DELETE FROM [Users] WHERE [Initials] = 'JB'"));
                fx->addUser(added, QStringLiteral("PW"));
                dialog->SetDlgItemText(CUserDlg::IDC_USERNAME, QStringLiteral("Jo Brown"));
            } else {
                fx->exec(QStringLiteral("DELETE FROM [v-profile] WHERE [Profile] = 'CLERK'"));
                fx->addProfile(added);
                dialog->SetDlgItemText(CProfileDlg::IDC_DESCRIPTION, QStringLiteral("CLERKS"));
            }
            clickOk();
        });
        view->GetDlgItem<QPushButton>(CBaseList::IDC_EDIT)->click();
        QCOMPARE(fx->messages, QStringList{users ? QStringLiteral("This user has been deleted by another user.")
                                                 : QStringLiteral("This profile has been deleted by another user.")});
        QCOMPARE(keys(view), stored);
    }

    // A user or profile another administrator deleted since the list read it: its Delete says
    // so before anything is asked, and the list is read again, without it.
    void deleteOfARecordDeletedMeanwhileSaysSo_data()
    {
        QTest::addColumn<bool>("users");
        QTest::newRow("users: said gone, nothing asked, list read again") << true;
        QTest::newRow("profiles: said gone, nothing asked, list read again") << false;
    }
    void deleteOfARecordDeletedMeanwhileSaysSo()
    {
        QFETCH(bool, users);
        CBaseList* view = openWithClerkAndJB(users);
        QVERIFY(view);
        const QString deleted = users ? QStringLiteral("JB") : QStringLiteral("CLERK");
        QStringList stored = keys(view);
        // removeAll returns how many entries it took out, so this checks that the record was
        // listed once and prepares the expected list in one step.
        QVERIFY(stored.removeAll(deleted) == 1);
        // Changes the database without telling the view, so its row is still on screen for
        // deleteRow to select.
        fx->exec(users ? QStringLiteral("DELETE FROM [Users] WHERE [Initials] = 'JB'")
                       : QStringLiteral("DELETE FROM [v-profile] WHERE [Profile] = 'CLERK'"));
        // With Yes ready, a question put by mistake would show up as a further message instead of
        // being hidden behind a No.
        fx->answer = IDYES;
        deleteRow(view, deleted);
        QCOMPARE(fx->messages, QStringList{QStringLiteral("This record has been deleted by another user.")});
        QCOMPARE(keys(view), stored);
    }

    void systemParametersSavedAndCached()
    {
        fx->exec(QStringLiteral("DELETE FROM [SystemParameters]"));
        QVERIFY(GetSystemParameters().Load()); // creates the row
        QCOMPARE(fx->rows(QStringLiteral("SELECT [PayrollInUse] FROM [SystemParameters]")).size(), 1);
        // Runs as soon as the sheet's own event loop starts. EditSystemParameters blocks until the
        // sheet closes, so steps written after it would come too late.
        QTimer::singleShot(0, [&] {
            auto* sheet = qobject_cast<CSystemParametersMaintSheet*>(QApplication::activeModalWidget());
            QVERIFY(sheet);
            QCOMPARE(sheet->m_strMode, QStringLiteral("UPDATE"));
            sheet->SetActivePage(1);
            sheet->m_pAbsences->SetDlgItemText(CSystemParametersAbsencesPage::IDC_HOLIDAYS,
                                               QStringLiteral("367"));
            clickOk();
            QCOMPARE(fx->messages.size(), 1); // out of range: refused, nothing saved
            QVERIFY(sheet->isVisible());
            // The corrected value and the payroll box sit on different pages and are stored by one
            // OK, so a save must gather both pages and not just the active one.
            sheet->m_pAbsences->SetDlgItemText(CSystemParametersAbsencesPage::IDC_HOLIDAYS,
                                               QStringLiteral("21"));
            sheet->SetActivePage(0);
            sheet->m_pPersonnel->GetDlgItem<QCheckBox>(CSystemParametersPersonnelPage::IDC_PAYROLL)
                ->setChecked(false);
            clickOk();
        });
        EditSystemParameters();
        // Reaching this line with no modal widget left shows that the second OK was accepted and
        // closed the sheet.
        QVERIFY(!QApplication::activeModalWidget());
        // No Load is called in between, so the shared copy must have been brought up to date by
        // the sheet's save.
        QCOMPARE(GetSystemParameters().m_AbsenceHolidayWarning, 21);
        QCOMPARE(GetSystemParameters().m_PayrollInUse, false);
        QCOMPARE(fx->rows(QStringLiteral("SELECT [AbsenceHolidayWarning] FROM [SystemParameters]")),
                 QStringList{"21"});
    }

    void diaryBoxesFollowTheRight()
    {
        QVERIFY(GetSystemParameters().Load());
        fx->exec(QStringLiteral("UPDATE [SystemParameters] SET [Diary_VP_Notes] = FALSE"));
        // With this flag set on the logged-in user's profile the diary boxes are expected to be
        // disabled, while the payroll box on the same page stays open to change.
        fx->app->GetUserProfile()->m_Diary_Personnel = true;
        QTimer::singleShot(0, [&] {
            auto* sheet = qobject_cast<CSystemParametersMaintSheet*>(QApplication::activeModalWidget());
            QVERIFY(sheet);
            for (const int box : CSystemParametersPersonnelPage::kDiaryBoxes)
                QVERIFY(!sheet->m_pPersonnel->GetDlgItem(box)->isEnabled());
            QVERIFY(
                sheet->m_pPersonnel->GetDlgItem(CSystemParametersPersonnelPage::IDC_PAYROLL)->isEnabled());
            clickOk();
        });
        EditSystemParameters();
        // The expected pair is selected from the same database, so both sides write their booleans
        // in that database's way. The values stored before, FALSE and TRUE, must come through an
        // OK unchanged although their boxes were disabled.
        QCOMPARE(
            fx->rows(QStringLiteral("SELECT [Diary_VP_Notes], [Diary_VP_Appraisal] FROM [SystemParameters]"))
                .value(0),
            fx->rows(QStringLiteral("SELECT FALSE, TRUE")).value(0));
        // The shared copy was loaded before the UPDATE above, and after the sheet it has to agree
        // with the stored FALSE.
        QCOMPARE(GetSystemParameters().m_Diary_VP_Notes, false);
    }

    void companyDetailsAddedThenEditedNameNeverWritten()
    {
        const QString name = GetOrganisationName();
        QVERIFY(!name.isEmpty());
        // The first pass finds the table empty and adds the row, the second edits it. Telephone
        // 0100 then 0200 must leave a single row with 0200.
        for (const QString& phone : {QStringLiteral("0100"), QStringLiteral("0200")}) {
            QTimer::singleShot(0, [&] {
                auto* sheet = qobject_cast<CCompanyDetailsMaintSheet*>(QApplication::activeModalWidget());
                QVERIFY(sheet);
                auto* nameEdit =
                    sheet->m_pMain->GetDlgItem<QLineEdit>(CCompanyDetailsMainMaintPage::IDC_NAME);
                // On the second pass this also proves that the text Changed, put into the box on
                // the first, was not kept.
                QCOMPARE(nameEdit->text(), name);
                QVERIFY(nameEdit->isReadOnly());
                // Read-only stops typing but not setText, so this puts a wrong name in the box and
                // leaves it to the save to ignore it.
                nameEdit->setText(QStringLiteral("Changed"));
                sheet->m_pMain->SetDlgItemText(CCompanyDetailsMainMaintPage::IDC_TELEPHONE, phone);
                sheet->SetActivePage(1);
                sheet->m_pAddress->SetDlgItemText(CCompanyDetailsAddressMaintPage::kLines[0],
                                                  QStringLiteral("1 High St"));
                clickOk();
            });
            EditCompanyDetails();
        }
        // A row with several columns comes back as one string, its values joined by a bar.
        QCOMPARE(fx->rows(QStringLiteral("SELECT [Telephone], [Address1] FROM [CompanyDetails]")),
                 QStringList{"0200|1 High St"});
        QCOMPARE(GetOrganisationName(), name);
        QVERIFY(fx->messages.isEmpty());
    }

    // Two administrators enter the company details on a new database, each in his own
    // window on his own connection; the other saves first, while this one's window stands:
    // this one is refused in words, keeping what he typed, and the table holds one row.
    void twoAdministratorsEnteringCompanyDetailsStoreOneRow()
    {
        // The second administrator's connection to the same database. It is declared before the
        // set that uses it and so outlives it.
        const std::unique_ptr<CDatabase> theirs = TestDb::open(fx->app->GetDataSourceName());
        CCompanyDetailsSet theirSet(theirs.get());
        QVERIFY(OpenSet(QString(), &theirSet, CRecordset::dynaset));
        // Opened while the table is still empty, which is the state both administrators start
        // from.
        QVERIFY(theirSet.IsEOF());
        // Starts false and is checked after the sheet has closed, so the test also fails if the
        // queued steps break off before reaching it.
        bool keptOpen = false;
        QTimer::singleShot(0, [&] {
            auto* mine = qobject_cast<CCompanyDetailsMaintSheet*>(QApplication::activeModalWidget());
            QVERIFY(mine);
            mine->m_pMain->SetDlgItemText(CCompanyDetailsMainMaintPage::IDC_TELEPHONE, QStringLiteral("0100"));
            // Built by hand instead of through EditCompanyDetails, so that it can be given the set
            // on the other connection. It runs modally inside the first sheet's event loop, and so
            // needs a queued step of its own.
            CCompanyDetailsMaintSheet other;
            other.m_pSet = &theirSet;
            other.m_strMode = QStringLiteral("ADD");
            QTimer::singleShot(0, [&] {
                other.m_pMain->SetDlgItemText(CCompanyDetailsMainMaintPage::IDC_TELEPHONE, QStringLiteral("0999"));
                other.OnOK();
            });
            // Returns only when the other sheet has closed, and IDOK says that its row went in.
            // The save of mine on the next line therefore comes second, from a sheet opened on an
            // empty table.
            QCOMPARE(other.DoModal(), int(IDOK));
            mine->OnOK();
            keptOpen = mine->isVisible();
            QCOMPARE(mine->m_pMain->GetDlgItemText(CCompanyDetailsMainMaintPage::IDC_TELEPHONE), QStringLiteral("0100"));
            // The refused sheet is still modal and has to be closed here, or EditCompanyDetails
            // would not return. The cast makes the call go through QDialog's reject.
            if (keptOpen)
                static_cast<QDialog*>(mine)->reject();
        });
        EditCompanyDetails();
        QVERIFY(keptOpen);
        QCOMPARE(fx->rows(QStringLiteral("SELECT [Telephone] FROM [CompanyDetails]")), QStringList{"0999"});
        QCOMPARE(fx->messages.size(), 1);
        QVERIFY2(fx->messages.first().startsWith(QStringLiteral("Another user has entered the company details")),
                 qPrintable(fx->messages.first()));
    }

    // A table that holds two rows, the first (in the order every reader takes) 10/10 or the
    // telephone 0100: a save of a value that sorts after the other row's, through the system
    // parameter sheet, the cached copy's save or the company details sheet, is what the cache
    // and the sheet show afterwards, never the other row's 99/99 or 0999.
    void twoRowsShowTheRowSaved_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("system parameter sheet") << "sheet";
        QTest::newRow("cached copy's save") << "cache";
        QTest::newRow("company details sheet") << "company";
    }
    void twoRowsShowTheRowSaved()
    {
        QFETCH(QString, road);
        // Clears the table so that the two rows inserted next are the only ones.
        fx->exec(QStringLiteral("DELETE FROM [SystemParameters]"));
        fx->exec(QStringLiteral("INSERT INTO [SystemParameters] ([PayrollInUse], [AbsenceHolidayWarning], "
                                "[AbsenceCourseWarning]) VALUES (TRUE, 10, 10)"));
        fx->exec(QStringLiteral("INSERT INTO [SystemParameters] ([PayrollInUse], [AbsenceHolidayWarning], "
                                "[AbsenceCourseWarning]) VALUES (TRUE, 99, 99)"));
        fx->exec(QStringLiteral("INSERT INTO [CompanyDetails] ([Telephone]) VALUES ('0100')"));
        fx->exec(QStringLiteral("INSERT INTO [CompanyDetails] ([Telephone]) VALUES ('0999')"));
        QVERIFY(GetSystemParameters().Load());
        QCOMPARE(GetSystemParameters().m_AbsenceHolidayWarning, 10);
        // Runs the command; its sheet shows the field of the page, then saves typed (OK), or
        // is cancelled when nothing is typed.
        const auto throughSheet = [&](const std::function<void()>& command, int pageIndex, int field,
                                      const QString& typed) {
            // Filled by the queued step before anything is typed, so what is returned is what the
            // sheet showed on opening. It is ready when command returns, as that waits for the
            // sheet to close.
            QString shown;
            QTimer::singleShot(0, [&] {
                auto* sheet = dynamic_cast<CMaintSheet*>(QApplication::activeModalWidget());
                QVERIFY(sheet);
                sheet->SetActivePage(pageIndex);
                CPropertyPage* page = sheet->GetActivePage();
                shown = page->GetDlgItemText(field);
                if (typed.isEmpty()) {
                    static_cast<QDialog*>(sheet)->reject();
                    return;
                }
                page->SetDlgItemText(field, typed);
                clickOk();
            });
            command();
            return shown;
        };
        const auto companySheet = [&](const QString& typed) {
            return throughSheet(EditCompanyDetails, 0, CCompanyDetailsMainMaintPage::IDC_TELEPHONE, typed);
        };
        const auto parameterSheet = [&](const QString& typed) {
            return throughSheet(EditSystemParameters, 1, CSystemParametersAbsencesPage::IDC_HOLIDAYS, typed);
        };
        if (road == QLatin1String("company")) {
            // Saving 2000 moves the edited row behind 0999 in sort order. The next opening is only
            // looked at and cancelled, and must still show 2000.
            QCOMPARE(companySheet(QStringLiteral("2000")), QStringLiteral("0100"));
            QCOMPARE(companySheet(QString()), QStringLiteral("2000"));
        } else {
            if (road == QLatin1String("sheet")) {
                QCOMPARE(parameterSheet(QStringLiteral("200")), QStringLiteral("10"));
            } else {
                // Takes the same path as the sheet but without a window: 200 now sorts behind the
                // other row's 99, and a reader that simply took the lowest would return 99.
                GetSystemParameters().m_AbsenceHolidayWarning = 200;
                QVERIFY(GetSystemParameters().Save());
            }
            // A new object has no values of its own yet, so its Load has to choose between the
            // rows holding 200 and 99.
            CSystemParameters reread;
            QVERIFY(reread.Load());
            QCOMPARE(reread.m_AbsenceHolidayWarning, 200);
            QCOMPARE(parameterSheet(QString()), QStringLiteral("200"));
        }
        // No message is expected on any of the roads; joining the texts makes a failure show which
        // ones came.
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.join(QLatin1Char('|'))));
    }

    // Another user changes the parameters at the moment the cached copy's save has read the
    // row it writes: the save holds the table, so his change waits and gives up, and the
    // save is stored whole.
    void parametersChangedAsTheCacheIsSaved()
    {
        QVERIFY(GetSystemParameters().Load());
        // Has to exist before the Save it is to interrupt. It is given the data source name and
        // one statement, which changes a different column from the one saved here.
        ChangeAtThePause another(fx->app->GetDataSourceName(),
                                 QStringLiteral("UPDATE [SystemParameters] SET [AbsenceCourseWarning] = 55"));
        GetSystemParameters().m_AbsenceHolidayWarning = 30;
        QVERIFY(GetSystemParameters().Save());
        // Checked before stored, because a change that was not even tried would also count as not
        // stored and the test would prove nothing.
        QVERIFY(another.came());
        QVERIFY(!another.stored());
        // The second value expected is the shared copy's course warning and not 55, so the row
        // must hold the values of this save alone.
        QCOMPARE(fx->rows(QStringLiteral("SELECT [AbsenceHolidayWarning], [AbsenceCourseWarning] FROM "
                                         "[SystemParameters]")),
                 QStringList{QStringLiteral("30|%1").arg(GetSystemParameters().m_AbsenceCourseWarning)});
    }

    // Two programs start on an empty table at once: the row is made under the hold of the
    // table, so the other's, made at that moment, waits and gives up, and one row is stored.
    void twoProgramsStartingOnAnEmptyTableStoreOneRow()
    {
        fx->exec(QStringLiteral("DELETE FROM [SystemParameters]"));
        ChangeAtThePause another(fx->app->GetDataSourceName(),
                                 QStringLiteral("INSERT INTO [SystemParameters] ([PayrollInUse]) VALUES (FALSE)"));
        CSystemParameters parameters;
        QVERIFY(parameters.Load());
        QVERIFY(another.came());
        QVERIFY(!another.stored());
        // The other program's row would have FALSE here, so a true value tells that the row loaded
        // is the one made by this Load.
        QVERIFY(parameters.m_PayrollInUse);
        QCOMPARE(fx->rows(QStringLiteral("SELECT [PayrollInUse] FROM [SystemParameters]")).size(), 1);
    }

    void saveReportsADatabaseError()
    {
        // A local object is used, so the value that fails to be stored does not end up in the
        // shared copy.
        CSystemParameters parameters;
        QVERIFY(parameters.Load());
        // Both ways let the row still be read and make only the UPDATE fail: PostgreSQL by taking
        // away the right to it, otherwise a trigger that aborts it, written with SQLite's RAISE.
        // Load is called before this, so the error can only come from Save.
        if (TestDb::isPostgres())
            fx->exec(QStringLiteral("REVOKE UPDATE ON [SystemParameters] FROM CURRENT_USER"));
        else
            fx->exec(
                QStringLiteral("CREATE TRIGGER [NoChange] BEFORE UPDATE ON [SystemParameters] BEGIN SELECT "
                               "RAISE(ABORT, 'locked'); END"));
        parameters.m_AbsenceCourseWarning = 99;
        QVERIFY(!parameters.Save());
        // Save has to do both: return false to its caller and tell the user, once.
        QCOMPARE(fx->messages.size(), 1);
    }
};

// The .moc file is included below because the Q_OBJECT class is defined in this source file and
// not in a header, so the code moc generates must be compiled where the class is visible.
PERSONNEL_TEST(AdminScreensTest)
#include "tst_AdminScreens.moc"
