/*
 * Checks hashPassword, verifyPassword and passwordNeedsRehash together, with libsodium called
 * directly where a hash of chosen limits is needed. Each test takes its rows from the _data slot
 * of the same name. A hash must verify its own password alone, text that is no hash must verify
 * nothing, and the need for a rehash must follow the limits written in the hash.
 */
#include "PasswordHash.h"
#include "TestMain.h"

#include <QTest>
#include <sodium.h>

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
        // Doubling the quotes, as for an SQL literal, gives a different password.
        QTest::newRow("with an apostrophe") << QStringLiteral("O'BRIEN'S") << QStringLiteral("O''BRIEN''S");
        QTest::newRow("beyond ASCII") << QStringLiteral("ÄÖÜ€") << QStringLiteral("AOU");
        // The two differ only in length, so a password cut short before hashing would let the
        // shorter one in.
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
        // With the 10 characters of the prefix this makes 310, well past the 128 of
        // crypto_pwhash_STRBYTES.
        QTest::newRow("too long") << QStringLiteral("$argon2id$") + QString(300, QLatin1Char('a'));
    }

    void refusesWhatIsNotAHash()
    {
        QFETCH(QString, stored);
        QVERIFY(!verifyPassword(stored, QStringLiteral("ADMIN")));
        // Giving the stored text as the password catches a fallback to plain comparison, and in
        // the "empty" row an empty password matching an empty field.
        QVERIFY(!verifyPassword(stored, stored));
    }

    // Hashes of other limits (an older installation's) still verify and ask to be
    // replaced; a hash of the current limits does not.
    void hashOfOtherLimitsVerifiesAndAsksForRehash_data()
    {
        QTest::addColumn<unsigned long long>("opsLimit");
        QTest::addColumn<size_t>("memLimit");
        QTest::addColumn<bool>("rehash");
        QTest::newRow("current limits") << (unsigned long long)crypto_pwhash_OPSLIMIT_INTERACTIVE
                                        << size_t(crypto_pwhash_MEMLIMIT_INTERACTIVE) << false;
        // A costlier hash is to be replaced too: what counts is that the limits differ, not that
        // they are weaker.
        QTest::newRow("more passes") << (unsigned long long)crypto_pwhash_OPSLIMIT_INTERACTIVE + 1
                                     << size_t(crypto_pwhash_MEMLIMIT_INTERACTIVE) << true;
        QTest::newRow("less memory") << (unsigned long long)crypto_pwhash_OPSLIMIT_INTERACTIVE
                                     << size_t(crypto_pwhash_MEMLIMIT_INTERACTIVE / 4) << true;
    }
    void hashOfOtherLimitsVerifiesAndAsksForRehash()
    {
        QFETCH(unsigned long long, opsLimit);
        QFETCH(size_t, memLimit);
        QFETCH(bool, rehash);
        char out[crypto_pwhash_STRBYTES];
        // The length 5 leaves out the closing null. A result other than 0 means no hash was made,
        // for instance for want of memory.
        QCOMPARE(crypto_pwhash_str(out, "ADMIN", 5, opsLimit, memLimit), 0);
        const QString hash = QString::fromLatin1(out);
        QVERIFY(verifyPassword(hash, QStringLiteral("ADMIN")));
        QCOMPARE(passwordNeedsRehash(hash), rehash);
        // Ties hashPassword to the same limits: were its own hashes to ask for a rehash, replacing
        // them would never settle.
        QVERIFY(!passwordNeedsRehash(hashPassword(QStringLiteral("ADMIN"))));
    }
};

PERSONNEL_TEST(PasswordHashTest)
#include "tst_PasswordHash.moc"
