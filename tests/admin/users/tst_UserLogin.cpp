/*
 * Runs the login check and the profile loading against a real database made anew for each test.
 * The login test feeds typed ids and passwords to CheckLogin while an observer collects the hashes
 * it verifies, so both the answer and the work behind it are compared. The profile tests insert
 * rows by SQL, load them through CProfileSet and compare either the loaded members or the reason
 * for a refusal. The app must exist before any of this, since the SQL goes through its database.
 */
#include "CheckLogin.h"
#include "Database.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "PasswordHash.h"
#include "ProfileSet.h"
#include "StoredPassword.h"
#include "TestApp.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QTest>

// The login check and the loading of the logged-in user's access profile, against the
// tables the database tool creates (ADMIN with password "ADMIN", no profile).
class UserLoginTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CKybApp> app;
    std::unique_ptr<MessageBoxRecorder> boxes;

    void exec(const QString& sql) { app->GetDatabase(false)->ExecuteSQL(sql); }
    void addUser(const QString& initials, const QString& password, const QString& profile, int level)
    {
        // Apostrophes are doubled in the initials only: O'NEIL goes into the statement as O''NEIL
        // and is stored as O'NEIL. A null profile ends up as empty text, not as SQL NULL. The
        // level has its own arg() call because the form with several arguments takes strings only.
        exec(QStringLiteral("INSERT INTO [Users] ([Initials], [UserName], [Password], [Profile], [SecLevel]) "
                            "VALUES ('%1', 'Name of %1', '%2', '%3', %4)")
                 .arg(QString(initials).replace(QLatin1Char('\''), QStringLiteral("''")),
                      StoredPassword(password), profile)
                 .arg(level));
    }

private slots:
    void init()
    {
        app = TestApp::withSchema();
        boxes = std::make_unique<MessageBoxRecorder>();
    }
    void cleanup()
    {
        // Taken down in the reverse of the order in which init made them.
        boxes.reset();
        app.reset();
    }

    // Every user id that is typed is checked against a hash: a stored one, or the fixed one of
    // the same limits for an id nobody has, so that the answer's time tells nothing.
    void checkLogin_data()
    {
        QTest::addColumn<QString>("initials");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("checkedAgainst"); // "stored", "fixed" or "" for none
        QTest::newRow("right password") << "ADMIN" << "ADMIN" << true << "stored";
        QTest::newRow("wrong password") << "ADMIN" << "ADMIN2" << false << "stored";
        QTest::newRow("unknown user: the fixed hash") << "NOBODY" << "ADMIN" << false << "fixed";
        // An empty id ends before any hash is verified, so the expected count is 0.
        QTest::newRow("empty user id") << "" << "ADMIN" << false << "";
        QTest::newRow("apostrophe user found as typed") << "O'NEIL" << "SECRET" << true << "stored";
        QTest::newRow("injection is only text") << "X' OR '1'='1" << "SECRET" << false << "fixed";
        // The stored id has one apostrophe. Finding it here would mean that the typed text was
        // unescaped or spliced into the SQL.
        QTest::newRow("doubled apostrophe is another user") << "O''NEIL" << "SECRET" << false << "fixed";
        // If the bar were dropped, the id would become ADMIN and the password would fit.
        QTest::newRow("bar is not dropped") << "AD|MIN" << "ADMIN" << false << "fixed";
    }
    void checkLogin()
    {
        QFETCH(QString, initials);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        QFETCH(QString, checkedAgainst);
        addUser(QStringLiteral("O'NEIL"), QStringLiteral("SECRET"), QStringLiteral("CLERK"), 10);
        QStringList checked;
        // The observer holds a reference to the local list, so it is removed straight after the
        // call, before a failing check can leave the function.
        SetLoginHashObserver([&](const QString& hash) { checked << hash; });
        // Starts filled so that a refused login has to clear it, not merely leave it alone.
        QString name = QStringLiteral("left over");
        const bool result = CheckLogin(initials, password, &name);
        SetLoginHashObserver({});
        QCOMPARE(result, accepted);
        QCOMPARE(name.isEmpty(), !accepted);
        // One verification at most: an unknown id costs one hash just as a known one does.
        QCOMPARE(checked.size(), checkedAgainst.isEmpty() ? 0 : 1);
        if (checkedAgainst == QLatin1String("fixed"))
            QCOMPARE(checked.first(), NoSuchUserHash());
        else if (checkedAgainst == QLatin1String("stored"))
            QVERIFY(checked.first() != NoSuchUserHash() && checked.first().startsWith(QLatin1String("$argon2id$")));
        QVERIFY(boxes->messages.isEmpty());
    }
    // The fixed hash is made at the limits of the stored ones, so its check costs the same.
    void unknownUsersHashHasTheStoredLimits()
    {
        // Needing no rehash means that the fixed hash carries the limits now in use. If those
        // limits change, this fails until the fixed hash is made again.
        QVERIFY(!passwordNeedsRehash(NoSuchUserHash()));
        QVERIFY(!verifyPassword(NoSuchUserHash(), QStringLiteral("ADMIN")));
    }

    void adminWithoutProfileHasNoRestriction()
    {
        CProfileSet profile;
        // A level other than 0 beforehand proves that loading overwrites it.
        profile.m_nSecLevel = 7;
        QVERIFY(profile.LoadUserProfile(QStringLiteral("ADMIN")));
        QCOMPARE(profile.m_nSecLevel, 0);
        QCOMPARE(profile.m_NewEmployee, false);
        QCOMPARE(profile.m_Total, 0);
    }

    void profileRightsAndLevelAreLoaded()
    {
        exec(QStringLiteral(
            "INSERT INTO [v-profile] ([Profile], [ProfileDesc], [Total], [Salary], [NewEmployee], "
            "[TrainingTABS], [OpenEndedAbsencesConflict]) VALUES ('CLERK', 'Clerks', 2, TRUE, TRUE, "
            "1, TRUE)"));
        addUser(QStringLiteral("JB"), QStringLiteral("X"), QStringLiteral("CLERK"), 25);
        CProfileSet profile;
        QString why;
        QVERIFY(profile.LoadUserProfile(QStringLiteral("JB"), &why));
        QCOMPARE(profile.m_Profile, QStringLiteral("CLERK"));
        QCOMPARE(profile.m_nSecLevel, 25);
        QCOMPARE(profile.m_Total, 2);
        QCOMPARE(profile.m_Salary, true);
        QCOMPARE(profile.m_NewEmployee, true);
        // This column was left out of the INSERT, so a right that is not granted reads as false.
        QCOMPARE(profile.m_DeleteEmployee, false);
        QCOMPARE(profile.m_TrainingTABS, 1);
        QCOMPARE(profile.m_OpenEndedAbsencesConflict, true);
        QVERIFY(why.isEmpty());
    }

    void profileThatCannotBeLoadedSaysWhy_data()
    {
        QTest::addColumn<QString>("initials");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no profile") << "NP"
                                    << "has no access profile";
        QTest::newRow("profile row missing") << "GONE"
                                             << "does not exist";
        QTest::newRow("unknown user") << "WHO"
                                      << "is not known";
        QTest::newRow("nobody logged in") << ""
                                          << "No user";
    }
    void profileThatCannotBeLoadedSaysWhy()
    {
        QFETCH(QString, initials);
        QFETCH(QString, reason);
        // NP has an empty profile and GONE names a profile without a row in v-profile. WHO is
        // never added, which gives the third reason.
        addUser(QStringLiteral("NP"), QStringLiteral("X"), QString(), 0);
        addUser(QStringLiteral("GONE"), QStringLiteral("X"), QStringLiteral("DELETED"), 0);
        CProfileSet profile;
        QString why;
        QVERIFY(!profile.LoadUserProfile(initials, &why));
        QVERIFY2(why.contains(reason), qPrintable(why));
        // Nothing of a row was loaded: the rights stay as they were.
        QCOMPARE(profile.m_Profile, QString());
        // A refused load must not leave the recordset open.
        QVERIFY(!profile.IsOpen());
    }
};

PERSONNEL_TEST(UserLoginTest)
#include "tst_UserLogin.moc"
