#include "PasswordHash.h"
#include "TestMain.h"

#include <QTest>

class PasswordHashTest : public QObject
{
    Q_OBJECT

private slots:
    void verifiesOnlyThePasswordItWasMadeFrom_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("other");
        QTest::newRow("typed in capitals") << QStringLiteral("ADMIN") << QStringLiteral("admin");
        QTest::newRow("one character off") << QStringLiteral("PARSNIP5") << QStringLiteral("PARSNIPS");
        QTest::newRow("with an apostrophe") << QStringLiteral("O'BRIEN'S") << QStringLiteral("O''BRIEN''S");
        QTest::newRow("beyond ASCII") << QStringLiteral("ÄÖÜ€") << QStringLiteral("AOU");
        QTest::newRow("long") << QString(200, QLatin1Char('X')) << QString(199, QLatin1Char('X'));
    }

    void verifiesOnlyThePasswordItWasMadeFrom()
    {
        QFETCH(QString, password);
        QFETCH(QString, other);
        const QString hash = hashPassword(password);
        QVERIFY(hash.startsWith(QLatin1String("$argon2id$")));
        QVERIFY(hash.size() < 128); // the width of [Users].[Password]
        QVERIFY(!hash.contains(password));
        QVERIFY(verifyPassword(hash, password));
        QVERIFY(!verifyPassword(hash, other));
        QVERIFY(!verifyPassword(hash, QString()));
        // A fresh salt each time: equal passwords do not give equal hashes.
        QVERIFY(hashPassword(password) != hash);
    }

    void refusesWhatIsNotAHash_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << QString();
        QTest::newRow("a password kept in clear") << QStringLiteral("ADMIN");
        QTest::newRow("damaged hash") << QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$garbage");
        QTest::newRow("too long") << QStringLiteral("$argon2id$") + QString(300, QLatin1Char('a'));
    }

    void refusesWhatIsNotAHash()
    {
        QFETCH(QString, stored);
        QVERIFY(!verifyPassword(stored, QStringLiteral("ADMIN")));
        QVERIFY(!verifyPassword(stored, stored));
    }
};

PERSONNEL_TEST(PasswordHashTest)
#include "tst_PasswordHash.moc"
