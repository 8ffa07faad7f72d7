#include "DBException.h"
#include "DataSource.h"
#include "Database.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QRegularExpression>
#include <QTest>

// What a refused connection says: the driver's own words, with the password hidden where the
// connection text gives it, and only there.
class ConnectMessagesTest : public QObject
{
    Q_OBJECT

    // The test database's connection, on a database that cannot be opened, with a password.
    static QString unopenable(const QString& password)
    {
        QString connect = TestDb::freshEmpty();
        static const QRegularExpression database(QStringLiteral("(Database\\s*=)[^;]*"),
                                                 QRegularExpression::CaseInsensitiveOption);
        connect.replace(database, TestDb::isPostgres() ? QStringLiteral("\\1personnel_no_such_database")
                                                       : QStringLiteral("\\1/no/such/folder/personnel.db"));
        static const QRegularExpression pwd(QStringLiteral(";?\\s*PWD\\s*=[^;]*"), QRegularExpression::CaseInsensitiveOption);
        connect.remove(pwd);
        return connect + QStringLiteral(";PWD=") + password;
    }

    static QString refusal(const QString& connect)
    {
        CDatabase db;
        try {
            db.OpenEx(connect, CDatabase::noOdbcDialog);
        } catch (const CDBException& e) {
            return e.m_strError + QLatin1Char('\n') + e.m_strStateNativeOrigin;
        }
        return QString();
    }

private slots:
    // A password of letters the message has leaves the message whole.
    void aShortPasswordLeavesTheMessageWhole_data()
    {
        QTest::addColumn<QString>("password");
        for (const char* password : {"x", "e", "a", "o", "s", "t", " "})
            QTest::newRow(password) << QString::fromLatin1(password);
    }
    void aShortPasswordLeavesTheMessageWhole()
    {
        QFETCH(QString, password);
        const QString plain = refusal(unopenable(QStringLiteral("Zq9#Vw")));
        QVERIFY(!plain.isEmpty());
        QVERIFY(!plain.contains(QLatin1Char('*')));
        QCOMPARE(refusal(unopenable(password)), plain);
    }
};

PERSONNEL_TEST(ConnectMessagesTest)
#include "tst_ConnectMessages.moc"
