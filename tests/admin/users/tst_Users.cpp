/*
 * Works the user administration as its users do: dialogs are opened, filled in and saved by code,
 * then the tables, the recorded messages and the login check show what came of it. runUserDlg
 * carries most of this by queuing a body that acts on the user dialog while DoModal blocks. The
 * fixture holds the app, the database and the recorded messages, and is rebuilt for each test. One
 * test also starts a second process of this same class to play another administrator on the same
 * database, which is why init has two ways to begin.
 */
#include "AdminFixture.h"
#include "ChangePasswordDlg.h"
#include "CheckLogin.h"
#include "DeptList.h"
#include "DeptLoc.h"
#include "DeptLocDlg.h"
#include "LookupCombo.h"
#include "OtherUserProcess.h"
#include "TypedListCtrl.h"
#include "UserDlg.h"
#include "UserSet.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Exactly 50 characters, as typedSqlLogsNobodyIn checks. It mixes quotes, brackets, comment marks,
// wildcards, a bar and a backslash with a DROP TABLE.
const QString kMix50 = QStringLiteral("A'B\"C;D]E[F)G(H--I/*J*/K%L_M|N\\O OR 1=1;DROP TABLE");

} // namespace

// Users, their passwords and the login check, through the dialogs as the users work them.
class UsersTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AdminFixture> fx;

    QStringList users()
    {
        return fx->rows(QStringLiteral("SELECT [Initials] FROM [Users] ORDER BY [Initials]"));
    }
    QString storedPassword(const QString& initials)
    {
        const QStringList r = fx->rows(QStringLiteral("SELECT [Password] FROM [Users] WHERE [Initials] = %1")
                                           .arg(AdminFixture::quoted(initials)));
        // Gives an empty string when there is no such user, so a missing row does not crash the
        // test.
        return r.value(0);
    }

    // Runs the user dialog on the user (or a new one), doing body while it is shown.
    int runUserDlg(const QString& initials, std::function<void(CUserDlg&)> body)
    {
        // Declared before the dialog, which keeps a pointer to it, so that it outlives the dialog.
        // Empty initials open it without a query and put the dialog in ADD mode; otherwise it
        // holds the one user's row and the mode is UPDATE. The -1 for a set that does not open
        // cannot be taken for IDOK.
        CUserSet set;
        const QString sql = initials.isEmpty()
                                ? QString()
                                : QStringLiteral("[Users] where [Users].Initials = '%1'").arg(initials);
        if (!OpenSet(sql, &set))
            return -1;
        CUserDlg dlg;
        dlg.m_pSet = &set;
        dlg.m_strMode = initials.isEmpty() ? QStringLiteral("ADD") : QStringLiteral("UPDATE");
        // Has to be queued before DoModal, which returns only once the dialog is closed. A body
        // that does not get the dialog saved leaves it to be cancelled, so the result is then not
        // IDOK.
        whenShown([&] { body(dlg); });
        return dlg.DoModal();
    }
    // Leaves the profile and the access list as the dialog offers them, so a saved user gets those
    // defaults along with level 12.
    static void fillNewUser(CUserDlg& dlg, const QString& id, const QString& password, const QString& confirm)
    {
        dlg.SetDlgItemText(CUserDlg::IDC_USERID, id);
        dlg.SetDlgItemText(CUserDlg::IDC_PASSWORD, password);
        dlg.SetDlgItemText(CUserDlg::IDC_CONFIRM, confirm);
        dlg.SetDlgItemText(CUserDlg::IDC_USERNAME, QStringLiteral("New user"));
        dlg.SetDlgItemText(CUserDlg::IDC_LEVEL, QStringLiteral("12"));
    }
    // Clicks the real OK button, so the dialog's own checks run. The click returns when the save
    // has been handled, and the caller can look at the outcome at once.
    static void save(CDialog& dlg) { dlg.GetDlgItem<QPushButton>(IDOK)->click(); }

private slots:
    void init()
    {
        // Lines are present only in the process started by accessToADepartmentDeletedMeanwhile.
        // The first one is the data source of the test that is waiting, so this fixture joins that
        // database and adds no profiles of its own.
        if (const QStringList other = OtherUserProcess::Lines(); !other.isEmpty()) {
            fx = std::make_unique<AdminFixture>(other.at(0));
            return;
        }
        fx = std::make_unique<AdminFixture>();
        // New users are offered CLERK, the first of the two. MANAGER is there so that a test can
        // tell a stored profile from the offered one.
        fx->addProfile(QStringLiteral("CLERK"));
        fx->addProfile(QStringLiteral("MANAGER"));
    }
    void cleanup() { fx.reset(); }

    void loginChecksTheHash()
    {
        fx->addUser(QStringLiteral("JB"), QStringLiteral("SECRET"));
        QString name;
        QVERIFY(CheckLogin(QStringLiteral("JB"), QStringLiteral("SECRET"), &name));
        QCOMPARE(name, QStringLiteral("Name of JB"));
        QVERIFY(!CheckLogin(QStringLiteral("JB"), QStringLiteral("SECRET2"), &name));
        // The name was filled by the login before, so this shows that a refusal clears it.
        QVERIFY(name.isEmpty());
        // The stored hash must not work as a password, or reading the table would be enough to log
        // in.
        QVERIFY(!CheckLogin(QStringLiteral("JB"), storedPassword(QStringLiteral("JB")), &name));
        QVERIFY(CheckLogin(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), &name));
    }

    // What a stranger types at the login box: nobody is logged in and nothing is broken.
    void typedSqlLogsNobodyIn_data()
    {
        QTest::addColumn<QString>("initials");
        QTest::addColumn<QString>("password");
        const QStringList attacks{QStringLiteral("'"), QStringLiteral("' OR '1'='1"), QStringLiteral("]"),
                                  QStringLiteral(";"), kMix50};
        // Five texts in three places make fifteen rows. With the text as the password the id is
        // ADMIN, so a real user's hash is checked; with it as the id the password is one that does
        // fit ADMIN.
        for (const QString& attack : attacks) {
            QTest::addRow("user id %s", qPrintable(attack)) << attack << QStringLiteral("ADMIN");
            QTest::addRow("password %s", qPrintable(attack)) << QStringLiteral("ADMIN") << attack;
            QTest::addRow("both %s", qPrintable(attack)) << attack << attack;
        }
    }
    void typedSqlLogsNobodyIn()
    {
        QFETCH(QString, initials);
        QFETCH(QString, password);
        // Guards the constant itself: an edit that changes its length is noticed here.
        QCOMPARE(kMix50.size(), 50);
        QString name;
        QVERIFY(!CheckLogin(initials, password, &name));
        QVERIFY(name.isEmpty());
        QVERIFY(fx->messages.isEmpty());
        // The table still exists and holds just its first user, so neither the DROP TABLE nor
        // anything else in the text was run.
        QCOMPARE(users(), QStringList{QStringLiteral("ADMIN")});
        QVERIFY(CheckLogin(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), &name));
    }

    // Users whose ids and passwords hold SQL characters are made in the user dialog and log
    // in with exactly what they were given, and only with that.
    void usersWithSqlCharactersLogInAsThemselves_data()
    {
        QTest::addColumn<QString>("initials");
        QTest::addColumn<QString>("password");
        QTest::newRow("bracket") << "]"
                                 << "]; DROP TABLE [USERS]";
        QTest::newRow("semicolon") << ";"
                                   << "-- ;";
        // The apostrophe and the bar are taken out because the dialog refuses them, as
        // userDialogRefusesSqlQuoteAndBar shows. The other 48 characters stay.
        QTest::newRow("mix") << "X] OR 1=1; --"
                             << QString(kMix50).remove(QLatin1Char('\'')).remove(QLatin1Char('|'));
    }
    void usersWithSqlCharactersLogInAsThemselves()
    {
        QFETCH(QString, initials);
        QFETCH(QString, password);
        QCOMPARE(runUserDlg(QString(),
                            [&](CUserDlg& dlg) {
                                fillNewUser(dlg, initials, password, password);
                                save(dlg);
                            }),
                 int(IDOK));
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.join(QLatin1Char('\n'))));
        QString name;
        QVERIFY(CheckLogin(initials, password, &name));
        QCOMPARE(name, QStringLiteral("New user"));
        // The two pairs are crossed: the new id with ADMIN's password, then ADMIN with the new
        // password. Both must fail, so the id and the password are matched as a pair.
        QVERIFY(!CheckLogin(initials, QStringLiteral("ADMIN"), &name));
        QVERIFY(!CheckLogin(QStringLiteral("ADMIN"), password, &name));
        // ADMIN and the new user: the typed text neither removed nor added any other row.
        QCOMPARE(users().size(), 2);
    }

    void userDialogRefusesSqlQuoteAndBar_data()
    {
        QTest::addColumn<QString>("initials");
        QTest::addColumn<QString>("password");
        QTest::newRow("apostrophe in id") << "O'NEIL"
                                          << "X";
        QTest::newRow("injection in id") << "' OR '1'='1"
                                         << "X";
        QTest::newRow("bar in password") << "JB"
                                         << "A|B";
        QTest::newRow("apostrophe in password") << "JB"
                                                << "' OR '1'='1";
    }
    void userDialogRefusesSqlQuoteAndBar()
    {
        QFETCH(QString, initials);
        QFETCH(QString, password);
        runUserDlg(QString(), [&](CUserDlg& dlg) {
            fillNewUser(dlg, initials, password, password);
            save(dlg);
            // A failing check in here leaves only this lambda, so the checks after the dialog
            // still run.
            QVERIFY(dlg.isVisible());
            QCOMPARE(dlg.GetDlgItemText(CUserDlg::IDC_USERID), initials); // kept as typed
        });
        QCOMPARE(fx->messages, QStringList{QStringLiteral("Invalid character entered.")});
        QCOMPARE(users(), QStringList{QStringLiteral("ADMIN")});
    }

    void passwordsAreStoredAsSaltedHashes()
    {
        // Two users with the same password are needed to see the salt: without one, both hashes
        // would be equal.
        for (const QString& id : {QStringLiteral("AA"), QStringLiteral("BB")}) {
            QCOMPARE(runUserDlg(QString(),
                                [&](CUserDlg& dlg) {
                                    fillNewUser(dlg, id, QStringLiteral("SAME"), QStringLiteral("SAME"));
                                    save(dlg);
                                }),
                     int(IDOK));
        }
        const QString a = storedPassword(QStringLiteral("AA"));
        const QString b = storedPassword(QStringLiteral("BB"));
        QVERIFY(!a.contains(QStringLiteral("SAME")));
        QVERIFY(a.startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(a != b);
        QString name;
        QVERIFY(CheckLogin(QStringLiteral("AA"), QStringLiteral("SAME"), &name));
        QVERIFY(CheckLogin(QStringLiteral("BB"), QStringLiteral("SAME"), &name));
        // The user that comes with the schema has a hashed password too, not the plain word.
        QVERIFY(storedPassword(QStringLiteral("ADMIN")) != QStringLiteral("ADMIN"));
    }

    void newUserStartsWithAllAccessAndIsSavedWithIt()
    {
        QCOMPARE(runUserDlg(QString(),
                            [&](CUserDlg& dlg) {
                                auto* list = dlg.GetDlgItem<CTypedListCtrl>(CUserDlg::IDC_ACCESS);
                                // Looked at before anything is typed: a new user begins with one
                                // row that gives access to all departments and all locations.
                                QCOMPARE(list->GetRowCount(), 1);
                                QCOMPARE(list->GetCellText(0, 0), CDeptLoc::kAll);
                                QCOMPARE(list->GetCellText(0, 1), CDeptLoc::kAll);
                                QCOMPARE(dlg.GetDlgItem<QComboBox>(CUserDlg::IDC_PROFILE)->currentText(),
                                         QStringLiteral("CLERK"));
                                fillNewUser(dlg, QStringLiteral("JB"), QStringLiteral("PW"),
                                            QStringLiteral("PW"));
                                save(dlg);
                            }),
                 int(IDOK));
        // Level 12 and the name come from fillNewUser, while CLERK was never chosen and is the
        // profile the dialog offered.
        QCOMPARE(
            fx->rows(QStringLiteral("SELECT [Initials], [UserName], [Profile], [SecLevel] FROM [Users] WHERE "
                                    "[Initials] = 'JB'")),
            QStringList{QStringLiteral("JB|New user|CLERK|12")});
        QCOMPARE(fx->rows(QStringLiteral(
                     "SELECT [DeptCode], [LocCode] FROM [v-deptlocover] WHERE [Initials] = 'JB'")),
                 QStringList{QStringLiteral("<<ALL>>|<<ALL>>")});
    }

    void refusalsKeepTheDialogAndWhatWasTyped_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("message");
        QTest::newRow("no user id") << ""
                                    << "PW"
                                    << "PW"
                                    << "User ID must be entered.";
        QTest::newRow("no password") << "JB"
                                     << ""
                                     << ""
                                     << "Password must be entered.";
        QTest::newRow("not typed twice alike") << "JB"
                                               << "PW"
                                               << "PX"
                                               << "Passwords entered do not match.";
        // All fields are in order here, so the refusal comes from the save itself and not from the
        // checks on what was typed.
        QTest::newRow("existing user id") << "ADMIN"
                                          << "PW"
                                          << "PW"
                                          << "Record already exists";
    }
    void refusalsKeepTheDialogAndWhatWasTyped()
    {
        QFETCH(QString, id);
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        // The dialog offers <<ALL>> for a new user. With FIN in ADMIN's row beforehand, a save
        // that overwrote it would show up as <<ALL>>.
        fx->exec(QStringLiteral("UPDATE [v-deptlocover] SET [DeptCode] = 'FIN' WHERE [Initials] = 'ADMIN'"));
        runUserDlg(QString(), [&](CUserDlg& dlg) {
            fillNewUser(dlg, id, password, confirm);
            save(dlg);
            QVERIFY(dlg.isVisible());
            QCOMPARE(dlg.GetDlgItemText(CUserDlg::IDC_PASSWORD), password);
            // A refused save must end its transaction at once, even though the dialog stays open;
            // otherwise the next save would start inside it.
            QVERIFY(!fx->db()->InTransaction());
        });
        QCOMPARE(fx->messages, QStringList{message});
        QCOMPARE(users(), QStringList{QStringLiteral("ADMIN")});
        // The existing user's access rows were rewritten inside the refused save: rolled back.
        QCOMPARE(fx->rows(QStringLiteral("SELECT [Initials], [DeptCode] FROM [v-deptlocover]")),
                 QStringList{QStringLiteral("ADMIN|FIN")});
    }

    void adminKeepsProfileLevelAndAccess()
    {
        // Level 3 and department FIN are values the dialog would not offer by itself, so finding
        // them afterwards proves that they were kept. ADMIN is the only user, so no WHERE is
        // needed.
        fx->exec(QStringLiteral("UPDATE [Users] SET [SecLevel] = 3"));
        fx->exec(QStringLiteral("UPDATE [v-deptlocover] SET [DeptCode] = 'FIN' WHERE [Initials] = 'ADMIN'"));
        const QString hash = storedPassword(QStringLiteral("ADMIN"));
        QCOMPARE(runUserDlg(QStringLiteral("ADMIN"),
                            [&](CUserDlg& dlg) {
                                auto* combo = dlg.GetDlgItem<QComboBox>(CUserDlg::IDC_PROFILE);
                                // ADMIN has no profile, so the blank entry at index 0 is the
                                // current one, and the disabled combo keeps it that way.
                                QCOMPARE(combo->itemText(0), CLookupCombo::kBlankEntry);
                                QCOMPARE(combo->currentIndex(), 0);
                                QVERIFY(!combo->isEnabled());
                                QVERIFY(!dlg.GetDlgItem(CUserDlg::IDC_LEVEL)->isEnabled());
                                QVERIFY(!dlg.GetDlgItem(CUserDlg::IDC_ADD)->isEnabled());
                                QVERIFY(!dlg.GetDlgItem(CUserDlg::IDC_DELETE)->isEnabled());
                                QVERIFY(dlg.GetDlgItem<QLineEdit>(CUserDlg::IDC_USERID)->isReadOnly());
                                // The stored password is never shown.
                                QCOMPARE(dlg.GetDlgItemText(CUserDlg::IDC_PASSWORD), QString());
                                dlg.SetDlgItemText(CUserDlg::IDC_USERNAME,
                                                   QStringLiteral("The administrator"));
                                save(dlg);
                            }),
                 int(IDOK));
        QVERIFY(fx->messages.isEmpty());
        // The empty place between the bars is the profile: saving the blank entry must store no
        // text such as the entry's own caption.
        QCOMPARE(fx->rows(QStringLiteral("SELECT [UserName], [Profile], [SecLevel] FROM [Users]")),
                 QStringList{QStringLiteral("The administrator||3")});
        QCOMPARE(storedPassword(QStringLiteral("ADMIN")), hash); // none typed: kept
        QCOMPARE(fx->rows(QStringLiteral("SELECT [DeptCode], [LocCode] FROM [v-deptlocover]")),
                 QStringList{QStringLiteral("FIN|<<ALL>>")});
    }

    void newPasswordReplacesTheStoredOne()
    {
        // MANAGER and 4 differ from what a new user is offered, so seeing them in the dialog shows
        // that the stored row was read.
        fx->addUser(QStringLiteral("JB"), QStringLiteral("OLD"), QStringLiteral("MANAGER"), 4);
        QCOMPARE(runUserDlg(QStringLiteral("JB"),
                            [&](CUserDlg& dlg) {
                                QCOMPARE(dlg.GetDlgItem<QComboBox>(CUserDlg::IDC_PROFILE)->currentText(),
                                         QStringLiteral("MANAGER"));
                                QCOMPARE(dlg.GetDlgItemText(CUserDlg::IDC_LEVEL), QStringLiteral("4"));
                                dlg.SetDlgItemText(CUserDlg::IDC_PASSWORD, QStringLiteral("NEW"));
                                dlg.SetDlgItemText(CUserDlg::IDC_CONFIRM, QStringLiteral("NEW"));
                                save(dlg);
                            }),
                 int(IDOK));
        QString name;
        QVERIFY(CheckLogin(QStringLiteral("JB"), QStringLiteral("NEW"), &name));
        // The old password must stop working; accepting the new one alone would not prove a
        // replacement.
        QVERIFY(!CheckLogin(QStringLiteral("JB"), QStringLiteral("OLD"), &name));
    }

    void accessRowsChangeOnlyWhenSaved()
    {
        fx->addUser(QStringLiteral("JB"), QStringLiteral("PW"));
        fx->addAccess(QStringLiteral("JB"), QStringLiteral("FIN"), QStringLiteral("NORTH"));
        fx->addAccess(QStringLiteral("JB"), QStringLiteral("HR"), CDeptLoc::kBlank);
        // Deletes from the list in the dialog only. OnDelete asks first and the question is
        // recorded; the row count going from 2 to 1 shows that it was answered with yes.
        const auto deleteFirstRow = [&](CUserDlg& dlg) {
            auto* list = dlg.GetDlgItem<CTypedListCtrl>(CUserDlg::IDC_ACCESS);
            QCOMPARE(list->GetRowCount(), 2);
            list->SelectRow(0);
            dlg.OnDelete();
            QCOMPARE(list->GetRowCount(), 1);
        };
        // The body ends without saving, so the dialog is cancelled and both rows must still be in
        // the table.
        runUserDlg(QStringLiteral("JB"), deleteFirstRow); // cancelled
        QCOMPARE(fx->rows(QStringLiteral(
                     "SELECT [DeptCode] FROM [v-deptlocover] WHERE [Initials] = 'JB' ORDER BY [DeptCode]")),
                 (QStringList{QStringLiteral("FIN"), QStringLiteral("HR")}));
        QString kept;
        runUserDlg(QStringLiteral("JB"), [&](CUserDlg& dlg) {
            deleteFirstRow(dlg);
            // Reads which row is left instead of assuming it, so the test does not depend on the
            // order of the list.
            kept = dlg.GetDlgItem<CTypedListCtrl>(CUserDlg::IDC_ACCESS)->GetCellText(0, 0);
            save(dlg);
        });
        QCOMPARE(fx->rows(QStringLiteral("SELECT [DeptCode] FROM [v-deptlocover] WHERE [Initials] = 'JB'")),
                 QStringList{kept});
        // One question for each of the two runs. The cancel and the save add no message of their
        // own.
        QCOMPARE(
            fx->messages,
            QStringList{QStringLiteral("Do you want to delete this department/location access record?")} +
                QStringList{QStringLiteral("Do you want to delete this department/location access record?")});
    }

    // Another administrator deletes a department, through his department list, while the user
    // dialog gives the user access to it: the save is refused in words, nothing is stored and
    // the dialog keeps the row; with the department still there the row is stored.
    void accessToADepartmentDeletedMeanwhile_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("deleted before the save") << true;
        QTest::newRow("still there") << false;
    }
    void accessToADepartmentDeletedMeanwhile()
    {
        QFETCH(bool, deleted);
        fx->exec(QStringLiteral("INSERT INTO [v-dept] ([DeptCode], [DeptDesc], [InUse]) VALUES ('NEWD', 'New', TRUE)"));
        fx->addUser(QStringLiteral("JB"), QStringLiteral("PW"));
        // The row the user starts with. It is deleted in the dialog and replaced by NEWD, so the
        // table later tells a refused save, which leaves <<ALL>>, from a stored one.
        fx->addAccess(QStringLiteral("JB"), QStringLiteral("<<ALL>>"), QStringLiteral("<<ALL>>"));
        // Handed to the other process so that it opens this same database.
        const QString connect = fx->app->GetDataSourceName();
        QString theirs;
        QStringList shown;
        bool keptOpen = false;
        runUserDlg(QStringLiteral("JB"), [&](CUserDlg& dlg) {
            auto* list = dlg.GetDlgItem<CTypedListCtrl>(CUserDlg::IDC_ACCESS);
            list->SelectRow(0);
            // Empties the list, so the row added below is the only one and can be read at row 0.
            dlg.OnDelete();
            // Not whenShown: its cancel of a window left open would meet the user dialog.
            QTimer::singleShot(0, [] {
                auto* access = qobject_cast<CDialog*>(QApplication::activeModalWidget());
                QVERIFY(access);
                access->GetDlgItem<QComboBox>(CDeptLocDlg::IDC_DEPT)->setCurrentText(QStringLiteral("NEWD"));
                access->GetDlgItem<QPushButton>(IDOK)->click();
            });
            dlg.OnAdd();
            QCOMPARE(list->GetRowCount(), 1);
            QCOMPARE(list->GetCellText(0, 0), QStringLiteral("NEWD"));
            // Runs while the user dialog is open, after NEWD was picked and before the save, so
            // the dialog still holds a department that is gone. An empty answer means that the
            // other process had nothing to report.
            if (deleted)
                theirs = OtherUserProcess::Run(QStringLiteral("UsersTest"),
                                               QStringLiteral("anotherAdministratorDeletesADepartment"),
                                               {connect, QStringLiteral("NEWD")});
            // Drops the question asked by OnDelete, so that only what the save says is compared.
            fx->messages.clear();
            save(dlg);
            // Taken at once, while the dialog is still up: after the lambda it is closed in either
            // case and could no longer show whether the save left it open.
            shown = fx->messages;
            keptOpen = dlg.isVisible();
            QCOMPARE(list->GetRowCount(), 1);
            QCOMPARE(list->GetCellText(0, 0), QStringLiteral("NEWD"));
        });
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QCOMPARE(fx->rows(QStringLiteral("SELECT [DeptCode] FROM [v-dept] WHERE [DeptCode] = 'NEWD'")).size(),
                 deleted ? 0 : 1);
        // Refused in words and with a single message; a save that works says nothing.
        QCOMPARE(shown, deleted ? QStringList{QStringLiteral("This department has been deleted by another user.")}
                                : QStringList());
        QCOMPARE(keptOpen, deleted);
        // With the department deleted the old row is back as it was: removing it and adding NEWD
        // succeed or fail together.
        QCOMPARE(fx->rows(QStringLiteral("SELECT [DeptCode], [LocCode] FROM [v-deptlocover] WHERE [Initials] = 'JB'")),
                 QStringList{deleted ? QStringLiteral("<<ALL>>|<<ALL>>") : QStringLiteral("NEWD|<<ALL>>")});
        QVERIFY(!fx->db()->InTransaction());
    }
    // The other administrator of accessToADepartmentDeletedMeanwhile; nothing to do in a run
    // of its own.
    void anotherAdministratorDeletesADepartment()
    {
        // Two lines are expected: the data source, already used by init, and the code of the
        // department to delete.
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 2)
            QSKIP("The other administrator of accessToADepartmentDeletedMeanwhile, run by it");
        CDeptList list;
        list.OnInitialUpdate();
        CTypedListCtrl* rows = list.GetListCtrl();
        // Finds the department by the code in the first column, as the position in the list is not
        // known here.
        for (int row = 0; row < rows->GetRowCount(); ++row)
            if (rows->GetCellText(row, 0) == other.at(1))
                rows->SelectRow(row);
        list.OnDelete();
        // Checked in this process too, so a delete that did not work is noticed here and not only
        // in the waiting test.
        QCOMPARE(fx->rows(QStringLiteral("SELECT [DeptCode] FROM [v-dept] WHERE [DeptCode] = %1")
                              .arg(AdminFixture::quoted(other.at(1)))),
                 QStringList());
    }

    void deleteTakesTheUsersRowsAlongOrNothing()
    {
        // JB gets a row in each table that refers to a user, and stands on both sides of the diary
        // access: as the one who may look and as the owner of the diary. KC|ADMIN is the one diary
        // row that does not name JB and must survive.
        fx->addUser(QStringLiteral("JB"), QStringLiteral("PW"));
        fx->addUser(QStringLiteral("KC"), QStringLiteral("PW"));
        fx->addAccess(QStringLiteral("JB"), CDeptLoc::kAll, CDeptLoc::kAll);
        fx->addAccess(QStringLiteral("KC"), CDeptLoc::kAll, CDeptLoc::kAll);
        fx->exec(QStringLiteral("INSERT INTO [EARProperties] ([UserID]) VALUES ('JB')"));
        fx->exec(QStringLiteral("INSERT INTO [Action_Diary_Access] ([UserID], [Diary]) VALUES ('JB', 'KC')"));
        fx->exec(QStringLiteral("INSERT INTO [Action_Diary_Access] ([UserID], [Diary]) VALUES ('KC', 'JB')"));
        fx->exec(
            QStringLiteral("INSERT INTO [Action_Diary_Access] ([UserID], [Diary]) VALUES ('KC', 'ADMIN')"));

        // A follow-up the database refuses keeps the user and every row.
        fx->exec(QStringLiteral("DROP TABLE [EARProperties]"));
        {
            CUserSet user;
            QVERIFY(OpenSet(QStringLiteral("[Users] where [Users].Initials = 'JB'"), &user));
            QVERIFY(!user.SafeDelete());
        }
        // The failure is reported once, and all three users are still there: ADMIN, JB and KC.
        QCOMPARE(fx->messages.size(), 1);
        QCOMPARE(users().size(), 3);
        QCOMPARE(fx->rows(QStringLiteral("SELECT [Initials] FROM [v-deptlocover] ORDER BY [Initials]")),
                 (QStringList{QStringLiteral("ADMIN"), QStringLiteral("JB"), QStringLiteral("KC")}));
        QCOMPARE(fx->rows(QStringLiteral("SELECT [UserID] FROM [Action_Diary_Access]")).size(), 3);

        // The row of JB went with the dropped table, so it is inserted again for the delete that
        // should work.
        fx->exec(QStringLiteral("CREATE TABLE [EARProperties] ([UserID] TEXT(50) NOT NULL)"));
        fx->exec(QStringLiteral("INSERT INTO [EARProperties] ([UserID]) VALUES ('JB')"));
        {
            CUserSet user;
            QVERIFY(OpenSet(QStringLiteral("[Users] where [Users].Initials = 'JB'"), &user));
            QVERIFY(user.SafeDelete());
        }
        QCOMPARE(users(), (QStringList{QStringLiteral("ADMIN"), QStringLiteral("KC")}));
        QCOMPARE(fx->rows(QStringLiteral("SELECT [Initials] FROM [v-deptlocover] ORDER BY [Initials]")),
                 (QStringList{QStringLiteral("ADMIN"), QStringLiteral("KC")}));
        QCOMPARE(fx->rows(QStringLiteral("SELECT [UserID] FROM [EARProperties]")), QStringList());
        // JB|KC and KC|JB are both gone, so the diary rows are removed by either column.
        QCOMPARE(fx->rows(QStringLiteral("SELECT [UserID], [Diary] FROM [Action_Diary_Access]")),
                 QStringList{QStringLiteral("KC|ADMIN")});
        QVERIFY(!fx->db()->InTransaction());
    }

    void passwordChange_data()
    {
        QTest::addColumn<QString>("storedId");
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("changed");
        // This dialog takes an apostrophe and a bar, which the user dialog refuses, and the login
        // must then accept exactly that text.
        QTest::newRow("changed") << "JB"
                                 << "OLD"
                                 << "N'EW|;"
                                 << "N'EW|;"
                                 << "Password has been changed." << true;
        // The login finds a user id typed in another case than stored; so does the change.
        QTest::newRow("user id stored in another case") << "jb"
                                                        << "OLD"
                                                        << "NEW"
                                                        << "NEW"
                                                        << "Password has been changed." << true;
        QTest::newRow("wrong old password") << "JB"
                                            << "WRONG"
                                            << "NEW"
                                            << "NEW"
                                            << "Password could not be changed." << false;
        // Blanks alone count as nothing entered, so the message is about the missing password and
        // not about a wrong one.
        QTest::newRow("no old password") << "JB"
                                         << "  "
                                         << "NEW"
                                         << "NEW"
                                         << "Old password must be entered." << false;
        QTest::newRow("no new password") << "JB"
                                         << "OLD"
                                         << " "
                                         << " "
                                         << "Password must be entered." << false;
        QTest::newRow("no confirmation") << "JB"
                                         << "OLD"
                                         << "NEW"
                                         << ""
                                         << "Password must be entered." << false;
        // The old password is right here, so only the confirmation can cause the refusal.
        QTest::newRow("confirmation differs") << "JB"
                                              << "OLD"
                                              << "NEW"
                                              << "NEW2"
                                              << "Passwords entered do not match." << false;
    }
    void passwordChange()
    {
        QFETCH(QString, storedId);
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        QFETCH(bool, changed);
        fx->addUser(storedId, QStringLiteral("OLD"));
        // KC has the same old password, so a change that reached beyond the user's own row would
        // lock KC out and show in the last check.
        fx->addUser(QStringLiteral("KC"), QStringLiteral("OLD"));
        QString name;
        QVERIFY(CheckLogin(QStringLiteral("JB"), QStringLiteral("OLD"), &name)); // as the box types it
        // The dialog has no field for the user id and works on whoever is logged in, so this must
        // come before it is opened. The id is JB even where the row says jb.
        fx->logIn(QStringLiteral("JB"), 0);
        CChangePasswordDlg dlg;
        whenShown([&] {
            dlg.SetDlgItemText(CChangePasswordDlg::IDC_OLD, oldPassword);
            dlg.SetDlgItemText(CChangePasswordDlg::IDC_NEW, newPassword);
            dlg.SetDlgItemText(CChangePasswordDlg::IDC_CONFIRM, confirm);
            save(dlg);
        });
        // A refusal leaves the dialog open and the helper then cancels it, hence IDCANCEL.
        QCOMPARE(dlg.DoModal(), changed ? int(IDOK) : int(IDCANCEL));
        QCOMPARE(fx->messages, QStringList{message});
        // The new password differs from OLD in each row, so exactly one of the two logs in: the
        // new one after a change, the old one after a refusal.
        QCOMPARE(CheckLogin(QStringLiteral("JB"), newPassword, &name), changed);
        QCOMPARE(CheckLogin(QStringLiteral("JB"), QStringLiteral("OLD"), &name), !changed);
        QVERIFY(CheckLogin(QStringLiteral("KC"), QStringLiteral("OLD"), &name)); // only one's own row
    }
};

PERSONNEL_TEST(UsersTest)
#include "tst_Users.moc"
