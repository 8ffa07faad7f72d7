#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The set-up script asks the package database once for its whole list, and installs only
// what it lacks. It runs here with dpkg-query, apt-get and sudo standing in, each writing
// what it was asked to a log.
class InstallDepsTest : public QObject
{
    Q_OBJECT

    static bool writeTool(const QString& folder, const QString& name, const QByteArray& body)
    {
        QFile file(folder + QLatin1Char('/') + name);
        // The execute bit lets the script find the tool on its PATH. The file is flushed and
        // closed on return, which must come before the run: Linux does not execute a file still
        // open for writing.
        return file.open(QIODevice::WriteOnly) && file.write("#!/bin/sh\n" + body) > 0 &&
               file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private slots:
    void asksOnceAndInstallsWhatIsMissing_data()
    {
        QTest::addColumn<QString>("notInstalled");
        QTest::addColumn<QString>("unknown");
        QTest::addColumn<QStringList>("installs");
        QTest::newRow("all present") << "" << "" << QStringList();
        QTest::newRow("one not installed, one unknown to dpkg")
            << "lld" << "xauth"
            << QStringList{"apt-get update -qq", "apt-get install -y -qq --no-install-recommends lld xauth"};
    }
    void asksOnceAndInstallsWhatIsMissing()
    {
        QFETCH(QString, notInstalled);
        QFETCH(QString, unknown);
        QFETCH(QStringList, installs);
        const QString source = qEnvironmentVariable("PERSONNEL_SOURCE_DIR");
        if (source.isEmpty())
            QSKIP("PERSONNEL_SOURCE_DIR is not set (ctest sets it).");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString bin = dir.filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        // The spaces around list and name make only whole names match: "lld" in the list does not
        // catch "lld-18". An unknown name sets status 1 but the loop goes on, so the other
        // packages still get their answer.
        QVERIFY(writeTool(bin, QStringLiteral("dpkg-query"), R"(echo "dpkg-query" >> "$FAKE_LOG"
status=0
for a in "$@"; do
    case "$a" in -*) continue ;; esac
    case " $FAKE_UNKNOWN " in *" $a "*) echo "dpkg-query: no packages found matching $a" >&2; status=1; continue ;; esac
    case " $FAKE_MISSING " in *" $a "*) echo "$a unknown ok not-installed" ;; *) echo "$a install ok installed" ;; esac
done
exit $status
)"));
        QVERIFY(writeTool(bin, QStringLiteral("apt-get"), R"(echo "apt-get $*" >> "$FAKE_LOG")"));
        QVERIFY(writeTool(bin, QStringLiteral("sudo"), R"(exec "$@")"));
        const QString log = dir.filePath(QStringLiteral("log"));
        QProcess script;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"), bin + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
        environment.insert(QStringLiteral("FAKE_LOG"), log);
        environment.insert(QStringLiteral("FAKE_MISSING"), notInstalled);
        environment.insert(QStringLiteral("FAKE_UNKNOWN"), unknown);
        script.setProcessEnvironment(environment);
        script.start(source + QStringLiteral("/scripts/install-deps"), {});
        QVERIFY(script.waitForFinished());
        QCOMPARE(script.exitStatus(), QProcess::NormalExit);
        // In the second row dpkg-query itself exits 1, and the script must still end with 0.
        QVERIFY2(script.exitCode() == 0, script.readAllStandardError().constData());
        QFile asked(log);
        QVERIFY(asked.open(QIODevice::ReadOnly));
        const QStringList calls = QString::fromUtf8(asked.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // A second dpkg-query call would add a line and fail here, as would an apt-get call in the
        // "all present" row.
        QCOMPARE(calls, QStringList{"dpkg-query"} + installs);
    }
};

PERSONNEL_TEST(InstallDepsTest)
#include "tst_InstallDeps.moc"
