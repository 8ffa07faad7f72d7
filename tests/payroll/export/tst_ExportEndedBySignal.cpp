#include "CommonDialogs.h"
#include "DocTemplate.h"
#include "FrameworkControls.h"
#include "Document.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "MessageBoxRecorder.h"
#include "OtherUserProcess.h"
#include "PayrollExport.h"
#include "PayrollExportFiles.h"
#include "PayrollFixture.h"
#include "ProgramLogin.h"
#include "SavedFile.h"
#include "Startup.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TestWait.h"
#include "View.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <signal.h>

// The session ends the program (SIGHUP: the session gone; SIGTERM: a log-out) while its export
// window's run waits, before its commit, for an earlier export in another program to give its
// own file the name: the program ends with nothing recorded as sent and its file removed, while
// the earlier one still names its own.
class ExportEndedBySignalTest : public QObject
{
    Q_OBJECT

    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }

private slots:
    void initTestCase() { RegisterFrameworkControls(); }

    // The program of endedWhileItsExportWaits: logged in, it exports from the export window
    // to the name the other export holds, says it is ready once its run has written its file
    // whole beside the other's, waiting to commit, and waits for its end.
    void exportWaitingWhenTheSessionEnds()
    {
        const QStringList run = OtherUserProcess::Lines();
        if (run.size() != 3)
            QSKIP("The program of endedWhileItsExportWaits, run by it in a process of its own");
        LoggedInProgram program(run.at(0));
        QVERIFY(program.Started());
        CKybApp* app = &program.App();
        SetFileDialogHook([out = run.at(1)](const FileDialogRequest&) { return out; });
        app->GetDocTemplate(QStringLiteral("CPayrollExport"))->OpenDocumentFile();
        CPayrollExport* exporter = nullptr;
        for (const auto& t : app->GetDocTemplates())
            for (CDocument* doc : t->GetDocuments())
                for (CView* view : doc->GetViews())
                    if (auto* found = dynamic_cast<CPayrollExport*>(view))
                        exporter = found;
        QVERIFY(exporter);
        auto* profiles = exporter->GetDlgItem<CLookupCombo>(CPayrollExport::IDC_PROFILE);
        profiles->setCurrentIndex(profiles->findText(QStringLiteral("Monthly Pay")));
        std::unique_ptr<CDatabase> watching = TestDb::open(run.at(0));
        QTimer committed;
        QObject::connect(&committed, &QTimer::timeout, &committed, [&] {
            const QFileInfoList stages = CSavedFile::LeftStages(run.at(1));
            if (std::none_of(stages.begin(), stages.end(), [&](const QFileInfo& stage) {
                    return stage.absoluteFilePath() != run.at(2) && stage.size() > 0 &&
                           CSavedFile::WriterHolds(stage.absoluteFilePath());
                }))
                return;
            committed.stop();
            OtherUserProcess::Running::SayReady();
        });
        committed.start(20);

        exporter->OnCmdMsg(CPayrollExport::IDC_EXPORT_PAYROLL, nullptr);
        // What the run does next ends with the program.
        QApplication::exec();
    }

    void endedWhileItsExportWaits_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGTERM") << int(SIGTERM);
    }
    void endedWhileItsExportWaits()
    {
        QFETCH(int, signalNumber);
        const QString connect = TestDb::freshWithDemo(6);
        std::unique_ptr<CDatabase> db = TestDb::open(connect);
        PayrollFixture f(db.get());
        f.employee(900, QStringLiteral("Adams"), QStringLiteral("P900"));
        f.pay(900, "2000-01-01", nullptr, 1500000);
        f.job(900, "2000-01-01", nullptr);
        f.profile(QStringLiteral("Monthly Pay"), QStringLiteral("Monthly"),
                  {QStringLiteral("N [Employee].[PayrollID] 1"), QStringLiteral("N [e-payhist].[pay] 2"),
                   QStringLiteral("U [Employee].[PayrollID] 1")});
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out.csv"));
        // The earlier export, held between its commit and its file's taking the name.
        OtherUserProcess::Running earlier(QStringLiteral("PayrollWindowsTest"), QStringLiteral("anExportGoingOn"),
                                          {connect, out, QStringLiteral("all")});
        const QString earlierReady = earlier.Ready();
        QVERIFY2(earlierReady.isEmpty(), qPrintable(earlierReady));
        const QFileInfoList earlierStages = CSavedFile::LeftStages(out);
        QCOMPARE(earlierStages.size(), 1);
        const QString earlierStage = earlierStages.front().absoluteFilePath();
        const QByteArray earlierLines = read(earlierStage);
        QVERIFY(earlierLines.contains("N,P900,1500000\r\n"));
        // A change the earlier export did not send, which this one sends.
        f.exec(QStringLiteral("UPDATE [Employee] SET [PayrollID] = 'P901' WHERE [empid] = 900"));

        OtherUserProcess::Running program(QStringLiteral("ExportEndedBySignalTest"),
                                          QStringLiteral("exportWaitingWhenTheSessionEnds"), {connect, out, earlierStage});
        const QString programReady = program.Ready();
        QVERIFY2(programReady.isEmpty(), qPrintable(programReady));
        QString stage;
        for (const QFileInfo& left : CSavedFile::LeftStages(out))
            if (left.absoluteFilePath() != earlierStage)
                stage = left.absoluteFilePath();
        QVERIFY(!stage.isEmpty());
        const QByteArray lines = read(stage);
        QVERIFY(lines.contains("U,P901\r\n"));
        QVERIFY(!CSavedFile::LeftStage(stage).Free());

        QCOMPARE(::kill(pid_t(program.Process().processId()), signalNumber), 0);
        QVERIFY(TestWait::Ended(program.Process()));
        const QString said = program.End();
        QVERIFY2(said.isEmpty(), qPrintable(said));
        // Nothing recorded, its file gone, the name still the earlier one's to give.
        QCOMPARE(read(out), QByteArray("<no file>"));
        QCOMPARE(read(stage), QByteArray("<no file>"));
        QVERIFY(PayrollExportFiles::Recorded(*db, stage) == PayrollExportFiles::Left::NotRecorded);
        QCOMPARE(f.value("SELECT [PayrollID] FROM [PIEmployee] WHERE [empid] = 900"), QStringLiteral("P900"));

        const QString earlierEnd = earlier.End();
        QVERIFY2(earlierEnd.isEmpty(), qPrintable(earlierEnd));
        QCOMPARE(read(out), earlierLines);
        QCOMPARE(CSavedFile::LeftStages(out), QFileInfoList());
    }
};

PERSONNEL_TEST(ExportEndedBySignalTest)
#include "tst_ExportEndedBySignal.moc"
