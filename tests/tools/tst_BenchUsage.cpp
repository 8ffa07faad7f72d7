/*
 * Runs bench/run and whichever benchmark programs are built as child processes with --help as
 * their one argument, then checks the exit code, the start of the usage text and that no build or
 * temporary file came of it. Both tests go through the same helper, which returns plain values and
 * leaves the judging to them. Paths come from PERSONNEL_SOURCE_DIR for the script and sources and
 * from PERSONNEL_BUILD_DIR for the programs, so both must be set.
 */
#include "StandInOpener.h"
#include "TestMain.h"
#include "TestWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// What the benchmarks answer to --help: their usage at once, building and measuring nothing.
class BenchUsageTest : public QObject
{
    Q_OBJECT

    struct Answer
    {
        // True only for a normal exit within the time limit; after a crash or a timeout the code
        // means nothing, so tests look at this first.
        bool ended = false;
        int code = -1;
        QString out;
    };

    static Answer ask(const QString& program, const QProcessEnvironment& environment)
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, {QStringLiteral("--help")});
        // The child sees end of file at once if it reads its input, instead of waiting there until
        // the time limit.
        process.closeWriteChannel();
        Answer answer;
        answer.ended = process.waitForFinished(TestWait::kBoundMs) && process.exitStatus() == QProcess::NormalExit;
        answer.code = process.exitCode();
        // Standard output only: a usage text written to standard error would not be found.
        answer.out = QString::fromLocal8Bit(process.readAllStandardOutput());
        return answer;
    }

    // The first line of the comment a benchmark's source opens with.
    static QString firstLineOfItsComment(const QString& name)
    {
        QFile source(qEnvironmentVariable("PERSONNEL_SOURCE_DIR") + QStringLiteral("/bench/") + name +
                     QStringLiteral(".cpp"));
        if (!source.open(QIODevice::ReadOnly))
            return QString();
        // Drops the comment signs and the blank after them: "// Times a search" gives "Times a
        // search".
        return QString::fromUtf8(source.readLine()).trimmed().mid(3);
    }

private slots:
    // bench/run --help says what it does and builds nothing: a build tool that is run leaves
    // its mark and fails.
    void benchRunPrintsItsUsageAndBuildsNothing()
    {
        QTemporaryDir marks;
        const QString built = marks.filePath(QStringLiteral("built"));
        StandInOpener ninja(QStringLiteral("touch '%1'; exit 1").arg(built), QStringLiteral("ninja"));
        StandInOpener cmake(QStringLiteral("touch '%1'; exit 1").arg(built), QStringLiteral("cmake"));
        const Answer answer = ask(qEnvironmentVariable("PERSONNEL_SOURCE_DIR") + QStringLiteral("/bench/run"),
                                  QProcessEnvironment::systemEnvironment());
        QVERIFY(answer.ended);
        QCOMPARE(answer.code, 0);
        QVERIFY2(answer.out.startsWith(QStringLiteral("Usage: bench/run [--smoke] [--large]")), qPrintable(answer.out));
        QVERIFY(!QFile::exists(built));
    }

    // Each benchmark built answers --help with what its source says it measures, making no
    // company and no file.
    void everyBenchmarkBuiltPrintsItsUsage()
    {
        const QDir bin(qEnvironmentVariable("PERSONNEL_BUILD_DIR") + QStringLiteral("/bin"));
        const QStringList benchmarks = bin.entryList({QStringLiteral("bench_*")}, QDir::Files | QDir::Executable);
        if (benchmarks.isEmpty())
            QSKIP("No benchmark is built (bench/run builds them).");
        for (const QString& name : benchmarks) {
            QTemporaryDir tmp;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // Qt and most Unix tools put temporary files under TMPDIR, so a fresh directory for
            // each benchmark ties anything left there to that one.
            environment.insert(QStringLiteral("TMPDIR"), tmp.path());
            const Answer answer = ask(bin.filePath(name), environment);
            QVERIFY2(answer.ended && answer.code == 0, qPrintable(name));
            QVERIFY2(answer.out.startsWith(QStringLiteral("Usage: %1").arg(name)), qPrintable(answer.out));
            const QString about = firstLineOfItsComment(name);
            // Any text contains the empty one, so a source that could not be read has to be ruled
            // out first.
            QVERIFY2(!about.isEmpty() && answer.out.contains(about), qPrintable(name + QLatin1Char('\n') + answer.out));
            QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        }
    }
};

PERSONNEL_TEST(BenchUsageTest)
#include "tst_BenchUsage.moc"
