#include "DataSource.h"
#include "Database.h"
#include "PasswordHash.h"
#include "Query.h"
#include "Schema.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using Query::count;

namespace {

struct Run
{
    int code = -1;
    QString out;
    QString err;
};

// Runs the tool as a user would, with no terminal: standard input is empty.
Run personnelDb(const QStringList& args)
{
    QProcess process;
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/personnel-db"), args);
    process.closeWriteChannel();
    Run run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.code = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

int nextNumber()
{
    static int n = 0;
    return ++n;
}

QString writeFile(const QString& content)
{
    const QString path = QStringLiteral("%1/password%2.txt").arg(TestDb::tempDir()).arg(nextNumber());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content.toUtf8());
    return path;
}

// A new empty database: the tool's arguments that name it and the connect string the
// test reads it back with.
struct Target
{
    QStringList args;
    QString connect;
};

Target newTarget()
{
    if (TestDb::isPostgres()) {
        const QString connect = TestDb::freshEmpty();
        return {{QStringLiteral("--connect"), connect}, connect};
    }
    const QString file = QStringLiteral("%1/tool%2.sqlite").arg(TestDb::tempDir()).arg(nextNumber());
    return {{QStringLiteral("--sqlite"), file}, DataSource::connectString(DataSource::sqliteOptions(file))};
}

QStringList createArgs(const Target& target, const QString& passwordFile)
{
    return QStringList{QStringLiteral("create")} + target.args +
           QStringList{QStringLiteral("--admin-password-file"), passwordFile,
                       QStringLiteral("--organisation"), QStringLiteral("Acme Widgets Ltd")};
}

bool hasTables(const Target& target)
{
    auto db = TestDb::open(target.connect);
    return Schema::hasTables(*db);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class PersonnelDbTest : public QObject
{
    Q_OBJECT

private slots:
    void createsAndFillsADatabase()
    {
        const Target target = newTarget();
        // The login box upper-cases what is typed; the tool stores the password the same way.
        const Run created = personnelDb(createArgs(target, writeFile(QStringLiteral("secret word\n"))));
        QVERIFY2(created.code == 0, qPrintable(created.err));
        QVERIFY(created.err.isEmpty());

        {
            auto db = TestDb::open(target.connect);
            QCOMPARE(Query::scalar(*db, QStringLiteral("SELECT [version] FROM [version]")),
                     QStringLiteral("5.1"));
            QCOMPARE(Query::scalar(*db, QStringLiteral("SELECT [OrganisationName] FROM [Organisation]")),
                     QStringLiteral("Acme Widgets Ltd"));
            const QString hash = Query::scalar(
                *db, QStringLiteral("SELECT [Password] FROM [Users] WHERE [Initials] = 'ADMIN'"));
            QVERIFY(verifyPassword(hash, QStringLiteral("SECRET WORD")));
            QVERIFY(!verifyPassword(hash, QStringLiteral("secret word")));
        }

        const Run filled = personnelDb(
            QStringList{QStringLiteral("demo"), QStringLiteral("--employees"), QStringLiteral("200")} +
            target.args);
        QVERIFY2(filled.code == 0, qPrintable(filled.err));
        auto db = TestDb::open(target.connect);
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM [Employee]")), 200);
    }

    void createRefuses_data()
    {
        QTest::addColumn<QString>("passwordFile");
        QTest::addColumn<bool>("organisation");
        QTest::addColumn<QString>("message");
        QTest::newRow("no password and no terminal")
            << QString() << true << QStringLiteral("--admin-password-file");
        QTest::newRow("empty password file") << QStringLiteral("\n") << true << QStringLiteral("no password");
        QTest::newRow("password file missing")
            << QStringLiteral("<missing>") << true << QStringLiteral("cannot be read");
        QTest::newRow("no organisation and no terminal")
            << QStringLiteral("PW\n") << false << QStringLiteral("--organisation");
    }

    void createRefuses()
    {
        QFETCH(QString, passwordFile);
        QFETCH(bool, organisation);
        QFETCH(QString, message);
        const Target target = newTarget();
        QStringList args = QStringList{QStringLiteral("create")} + target.args;
        if (passwordFile == QLatin1String("<missing>"))
            args << QStringLiteral("--admin-password-file")
                 << TestDb::tempDir() + QStringLiteral("/none.txt");
        else if (!passwordFile.isNull())
            args << QStringLiteral("--admin-password-file") << writeFile(passwordFile);
        if (organisation)
            args << QStringLiteral("--organisation") << QStringLiteral("Acme Widgets Ltd");
        const Run run = personnelDb(args);
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY(!hasTables(target));
    }

    void createRefusesADatabaseWithTables()
    {
        const Target target = newTarget();
        const QString password = writeFile(QStringLiteral("PW\n"));
        QCOMPARE(personnelDb(createArgs(target, password)).code, 0);
        const Run again = personnelDb(createArgs(target, password));
        QCOMPARE(again.code, 1);
        QVERIFY2(again.err.contains(QLatin1String("already holds tables")), qPrintable(again.err));
        auto db = TestDb::open(target.connect);
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM [Users]")), 1);
    }

    void demoRefusesADatabaseNotCreated()
    {
        const Target target = newTarget();
        const Run run = personnelDb(
            QStringList{QStringLiteral("demo"), QStringLiteral("--employees"), QStringLiteral("5")} +
            target.args);
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.contains(QLatin1String("personnel-db create")), qPrintable(run.err));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        auto row = [](const char* name, const QString& args) {
            QTest::newRow(name) << args.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        };
        row("no command", QString());
        row("unknown command", QStringLiteral("drop --sqlite x.db"));
        row("two commands", QStringLiteral("create demo"));
        row("unknown option", QStringLiteral("create --colour red"));
        row("demo without a count", QStringLiteral("demo --sqlite x.db"));
        row("demo with no employees", QStringLiteral("demo --employees 0 --sqlite x.db"));
        row("demo with a word for a count", QStringLiteral("demo --employees many --sqlite x.db"));
        row("two targets", QStringLiteral("demo --employees 5 --dsn Personnel --sqlite x.db"));
        row("option of another command", QStringLiteral("create --employees 5 --sqlite x.db"));
        row("dsn without a name", QStringLiteral("dsn --sqlite x.db"));
        row("dsn without a database", QStringLiteral("dsn --name X"));
        row("dsn with two databases", QStringLiteral("dsn --name X --sqlite x.db --postgres h:1/d"));
        row("dsn with a bad address", QStringLiteral("dsn --name X --postgres localhost:port"));
        row("dsn with a port out of range", QStringLiteral("dsn --name X --postgres localhost:70000/d"));
    }

    void usageErrors()
    {
        QFETCH(QStringList, args);
        const QByteArray before = readAll(DataSource::userIniPath());
        const Run run = personnelDb(args);
        QCOMPARE(run.code, 2);
        QVERIFY2(run.err.contains(QLatin1String("--help")), qPrintable(run.err));
        QCOMPARE(readAll(DataSource::userIniPath()), before);
        QVERIFY(!QFile::exists(QStringLiteral("x.db")));
    }

    void helpNamesTheCommands()
    {
        const Run run = personnelDb({QStringLiteral("--help")});
        QCOMPARE(run.code, 0);
        for (const char* word :
             {"create", "demo", "dsn", "--admin-password-file", "--employees", "--postgres"})
            QVERIFY2(run.out.contains(QLatin1String(word)), word);
    }

    // The data source written by the tool is the one the program and the tool then use.
    void dsnIsWrittenOnceAndNeverOverwritten()
    {
        const QString name = QStringLiteral("Personnel Test %1").arg(nextNumber());
        QStringList where;
        QString connectBack;
        if (TestDb::isPostgres()) {
            const QString connect = TestDb::freshEmpty();
            const QRegularExpression key(QStringLiteral("(Servername|Port|Database)=([^;]*)"));
            QHash<QString, QString> parts;
            for (auto it = key.globalMatch(connect); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                parts.insert(m.captured(1), m.captured(2));
            }
            where = {QStringLiteral("--postgres"),
                     QStringLiteral("%1:%2/%3")
                         .arg(parts.value("Servername"), parts.value("Port"), parts.value("Database"))};
            connectBack = connect;
        } else {
            const QString file = QStringLiteral("%1/dsn%2.sqlite").arg(TestDb::tempDir()).arg(nextNumber());
            where = {QStringLiteral("--sqlite"), file};
            connectBack = DataSource::connectString(DataSource::sqliteOptions(file));
        }

        const Run written =
            personnelDb(QStringList{QStringLiteral("dsn"), QStringLiteral("--name"), name} + where);
        QVERIFY2(written.code == 0, qPrintable(written.err));
        QVERIFY(DataSource::userDsnExists(name));
        const QByteArray ini = readAll(DataSource::userIniPath());

        const Run again =
            personnelDb({QStringLiteral("dsn"), QStringLiteral("--name"), name, QStringLiteral("--sqlite"),
                         TestDb::tempDir() + QStringLiteral("/other.sqlite")});
        QCOMPARE(again.code, 1);
        QVERIFY2(again.err.contains(QLatin1String("already exists")), qPrintable(again.err));
        QCOMPARE(readAll(DataSource::userIniPath()), ini);

        const Run created =
            personnelDb({QStringLiteral("create"), QStringLiteral("--dsn"), name,
                         QStringLiteral("--admin-password-file"), writeFile(QStringLiteral("PW\n")),
                         QStringLiteral("--organisation"), QStringLiteral("Through The DSN")});
        QVERIFY2(created.code == 0, qPrintable(created.err));
        auto db = TestDb::open(connectBack);
        QCOMPARE(Query::scalar(*db, QStringLiteral("SELECT [OrganisationName] FROM [Organisation]")),
                 QStringLiteral("Through The DSN"));
    }
};

PERSONNEL_TEST(PersonnelDbTest)
#include "tst_PersonnelDb.moc"
