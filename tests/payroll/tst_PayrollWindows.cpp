#include "ApplicationPrinter.h"
#include "BaseSet.h"
#include "CancelAtRow.h"
#include "ChildFrame.h"
#include "CommonDialogs.h"
#include "DocTemplate.h"
#include "EnterOnBoxes.h"
#include "WriteCheck.h"
#include "FileDialogStart.h"
#include "HeldWriteLock.h"
#include "FrameworkControls.h"
#include "KybDoc.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"
#include "OtherUserProcess.h"
#include "PayrollExport.h"
#include "PayrollExportFiles.h"
#include "PayrollFixture.h"
#include "PayrollImport.h"
#include "PayrollImportLine.h"
#include "PayrollLineDlg.h"
#include "PayrollList.h"
#include "PayrollProfileDlg.h"
#include "PayrollSet.h"
#include "PlantedPipe.h"
#include "PrintPreview.h"
#include "ProgramEnd.h"
#include "SavedFile.h"
#include "SavePause.h"
#include "SaveHeldEmployee.h"
#include "RecordHold.h"
#include "ReportLines.h"
#include "ReportPageCheck.h"
#include "SavePause.h"
#include "SystemParameters.h"
#include "TableFaults.h"
#include "TestApp.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TestWait.h"
#include "TypedListCtrl.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <sys/stat.h>

// The payroll windows as a user drives them: the profile dialog and its lines, the export
// and the import run off the window's thread with their audit in preview.
namespace {

// An export run on a connection of its own in a thread, held once every line is written
// (its file open beside the name, before its commit) until the test lets it go on.
class HeldExport
{
public:
    HeldExport(CDatabase& db, CPayrollExportRun& run)
        : m_thread([this, &db, &run] {
              m_done = run.Export(db, [this](int done, int total) {
                  if (done != total)
                      return;
                  m_held = true;
                  TestWait::Until([this] { return m_goOn.load(); });
              });
          })
    {
    }
    ~HeldExport() { LetGo(); }
    HeldExport(const HeldExport&) = delete;
    HeldExport& operator=(const HeldExport&) = delete;

    // Whether it reached its hold, within the tests' bound.
    bool Held() { return TestWait::Until([this] { return m_held.load(); }); }
    // Lets it go on and waits for its end; whether it exported.
    bool LetGo()
    {
        m_goOn = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_done;
    }

private:
    std::atomic<bool> m_held{false};
    std::atomic<bool> m_goOn{false};
    bool m_done = false;
    std::thread m_thread;
};

// Whether a later export to the same name has committed, overtaking the hidden file.
bool overtaken(CDatabase& db, const QString& stage)
{
    return !stage.isEmpty() && PayrollExportFiles::Recorded(db, stage) == PayrollExportFiles::Left::Overtaken;
}

// Whether a later export to the hidden file's name has got as far as it: committed past it, or
// its own file written whole beside it, its writer live, waiting to commit.
bool behind(CDatabase& db, const QString& stage)
{
    if (stage.isEmpty() || overtaken(db, stage))
        return !stage.isEmpty();
    const QFileInfo hidden(stage);
    const QFileInfoList beside =
        hidden.dir().entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    return std::any_of(beside.begin(), beside.end(), [&](const QFileInfo& other) {
        return other.absoluteFilePath() != hidden.absoluteFilePath() && other.size() > 0 &&
               CSavedFile::StagedForOneName(stage, other.absoluteFilePath()) &&
               CSavedFile::WriterHolds(other.absoluteFilePath());
    });
}

// A "Changes" export to path run on a connection of its own in a thread, as another program's
// would (cancelled, when given, asked at each employee); it is waited for when it goes.
class ChangesExportInThread
{
public:
    ChangesExportInThread(const QString& connect, const QString& path, const CPayrollExportRun::Cancelled& cancelled = {})
        : m_run(Criteria(path)), m_db(TestDb::open(connect)), m_thread([this, cancelled] {
              m_done = m_run.Export(*m_db, {}, cancelled);
              m_ended = true;
          })
    {
    }
    ~ChangesExportInThread() { Join(); }
    ChangesExportInThread(const ChangesExportInThread&) = delete;
    ChangesExportInThread& operator=(const ChangesExportInThread&) = delete;

    // Within the tests' bound, it has ended, or has written its file whole beside the earlier
    // export's hidden file, stage (or committed past it), and waits for that one's writer.
    bool EndedOrBehind(CDatabase& watching, const QString& stage)
    {
        return TestWait::Until([&] { return m_ended.load() || behind(watching, stage); });
    }
    // Whether it ended within the tests' bound.
    bool Ended() { return TestWait::Until([this] { return m_ended.load(); }); }
    // Waits for its end; whether it exported (Run().Error() says why not).
    bool Join()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_done;
    }
    const CPayrollExportRun& Run() const { return m_run; }

private:
    static PayrollExportCriteria Criteria(const QString& path)
    {
        PayrollExportCriteria criteria;
        criteria.profile = QStringLiteral("Monthly Pay");
        criteria.path = path;
        criteria.changesOnly = true;
        return criteria;
    }

    CPayrollExportRun m_run;
    std::unique_ptr<CDatabase> m_db;
    std::atomic<bool> m_ended{false};
    bool m_done = false;
    std::thread m_thread; // last: started once the rest is there
};

// Removes, at the test's end, every hidden file the exports to the name left beside it.
auto hiddenFilesRemoved(const QString& out)
{
    return qScopeGuard([out] {
        for (const QFileInfo& left : CSavedFile::LeftStages(out))
            QFile::remove(left.absoluteFilePath());
    });
}

} // namespace

class PayrollWindowsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<MessageBoxRecorder> boxes;
    std::unique_ptr<CKybApp> app;
    std::unique_ptr<CMDIFrameWnd> main;
    std::unique_ptr<PayrollFixture> f;
    QTemporaryDir dir;
    // An import file of two batches (the first of kFirstBatch lines), and the Cancel check
    // between them: one a line, one before the first batch's commit, then the one between.
    static constexpr long kTwoBatches = 300;
    static constexpr int kBetweenTheBatches = 252;

    template <class View> View* open(const char* viewClass)
    {
        auto* docTemplate =
            new CMultiDocTemplate(128, Factory<CKybDoc>(), Factory<CChildFrame>(), Factory<View>());
        app->AddDocTemplate(docTemplate);
        docTemplate->OpenDocumentFile();
        CMDIChildWnd* frame = main->MDIGetActive();
        (void)viewClass;
        return frame ? dynamic_cast<View*>(frame->GetActiveView()) : nullptr;
    }
    static bool press(CPayrollRunView* view, int button)
    {
        QSignalSpy finished(view, &CPayrollRunView::runFinished);
        view->OnCmdMsg(button, nullptr);
        return finished.size() == 1 || finished.wait(TestWait::kBoundMs);
    }
    static QString report(CBaseView* view)
    {
        QFile file(view->GetReportFile().GetPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // The profile list open, and the dialog adding a profile on its set.
    void newProfile(CPayrollSet& set, CPayrollProfileDlg& dlg)
    {
        QVERIFY(open<CPayrollList>("CPayrollList"));
        QVERIFY(OpenSet(QString(), &set));
        dlg.m_pSet = &set;
        dlg.m_strMode = QStringLiteral("ADD");
    }
    // One employee paid monthly since 2000 and the profile "Monthly Pay" with these lines.
    void monthlyPaidAdams(const QStringList& lines)
    {
        f->employee(1, QStringLiteral("Adams"), QStringLiteral("P1"));
        f->pay(1, "2000-01-01", nullptr, 1500000);
        f->job(1, "2000-01-01", nullptr);
        f->profile(QStringLiteral("Monthly Pay"), QStringLiteral("Monthly"), lines);
    }
    static bool write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }
    // Presses Export and answers its boxes: 0 is Enter on the real boxes, -1 Escape, any other
    // the recorder's answer; waits for the run when the answer lets it run. The texts shown.
    QStringList exportAnswering(CPayrollExport* exporter, int answer, bool runs)
    {
        const auto start = [&] {
            if (runs)
                QVERIFY(press(exporter, CPayrollExport::IDC_EXPORT_PAYROLL));
            else
                exporter->OnCmdMsg(CPayrollExport::IDC_EXPORT_PAYROLL, nullptr);
        };
        if (answer <= 0)
            return PressEnterOnBoxes(boxes, start, answer == 0 ? Qt::Key_Return : Qt::Key_Escape);
        boxes->answers = {answer};
        start();
        return boxes->messages;
    }

    // How the export begins to say a hidden file an earlier export left beside the name.
    static QString leftFileSaid(const QString& out, const QString& hidden)
    {
        return QStringLiteral("An earlier payroll export to %1 was recorded as sent, but ended before its file took "
                              "that name: the file it wrote is still beside it, hidden, as %2 (written ")
            .arg(QDir::toNativeSeparators(out), QDir::toNativeSeparators(hidden));
    }

    // The name holds an earlier export's line, and beside it hidden the file of an export ended
    // between its commit and its rename: recorded as sent for the name when recorded.
    bool nameWithAHiddenFile(const QString& out, const QString& hidden, bool recorded = true)
    {
        if (!write(out, "N,P0,100\r\n") || !write(hidden, "N,P9,900\r\n"))
            return false;
        if (recorded)
            f->exec("INSERT INTO [PayrollExportFile] ([StagedFile], [ChosenFile]) VALUES (?, ?)", {hidden, out});
        return true;
    }
    // Another program's export to path, as anExportGoingOn or anExportKilled runs it (how: what
    // it is told), once it stands where it is held; null, what it printed said, when it did not
    // get there.
    std::unique_ptr<OtherUserProcess::Running> otherExport(const char* function, const QString& path,
                                                           const QString& how)
    {
        auto other = std::make_unique<OtherUserProcess::Running>(
            QStringLiteral("PayrollWindowsTest"), QLatin1String(function),
            QStringList{app->GetDataSourceName(), path, how});
        if (const QString ready = other->Ready(); !ready.isEmpty()) {
            qWarning().noquote() << ready;
            return nullptr;
        }
        return other;
    }
    // An export to path killed between its commit and its file's taking the name: whether its
    // program got there and has ended.
    bool exportKilledAfterItsCommit(const QString& path)
    {
        const auto killed = otherExport("anExportKilled", path, QStringLiteral("after its commit"));
        if (!killed)
            return false;
        killed->Process().kill();
        return TestWait::Ended(killed->Process());
    }
    // An export to path (out, or a way to it) held between its commit and its file's taking the
    // name until its program ends, its hidden file beside out in stage; null unless it got there
    // with that one file.
    std::unique_ptr<OtherUserProcess::Running> exportHeldAfterItsCommit(const QString& path, const QString& out,
                                                                        QString& stage)
    {
        auto held = otherExport("anExportGoingOn", path, QStringLiteral("all"));
        const QFileInfoList stages = CSavedFile::LeftStages(out);
        if (!held || stages.size() != 1)
            return nullptr;
        stage = stages.front().absoluteFilePath();
        return held;
    }
    // An export to out (over its line N,P0,100) killable between its commit and its file's
    // taking the name, held there, and Adams' payroll number changed after it: its program and
    // hidden file (stage); null when it did not get there.
    std::unique_ptr<OtherUserProcess::Running> earlierHeldThenChanged(const QString& out, QString& stage)
    {
        if (!write(out, "N,P0,100\r\n"))
            return nullptr;
        auto earlier = otherExport("anExportKilled", out, QStringLiteral("after its commit"));
        const QFileInfoList stages = CSavedFile::LeftStages(out);
        if (!earlier || stages.size() != 1)
            return nullptr;
        stage = stages.front().absoluteFilePath();
        f->exec(QStringLiteral("UPDATE [Employee] SET [PayrollID] = 'P2' WHERE [empid] = 1"));
        return earlier;
    }
    // Adams paid monthly; an export to out (earlierHeldThenChanged) held between its commit and
    // its rename, and the window's "Changes" export waiting behind it
    // (windowExportWaitingBehind). The test fails when they do not get there.
    struct WindowBehindAnEarlier
    {
        std::unique_ptr<OtherUserProcess::Running> earlier;
        QString earlierStage;
        std::unique_ptr<CDatabase> watching;
        std::unique_ptr<QSignalSpy> finished;
        CPayrollExport* exporter = nullptr;
    };
    void windowBehindAnEarlier(const QString& out, WindowBehindAnEarlier& waiting)
    {
        monthlyPaidAdams({QStringLiteral("N [Employee].[PayrollID] 1"), QStringLiteral("N [e-payhist].[pay] 2"),
                          QStringLiteral("U [Employee].[PayrollID] 1")});
        waiting.earlier = earlierHeldThenChanged(out, waiting.earlierStage);
        QVERIFY(waiting.earlier);
        waiting.watching = TestDb::open(app->GetDataSourceName());
        waiting.exporter = windowExportWaitingBehind(out, *waiting.watching, waiting.earlierStage, waiting.finished);
    }
    // The first export to out held between its commit and its rename, Adams' payroll number
    // changed, and a second ("Changes") killed while it waits, its file written, to commit
    // after the first's rename: the first's program and both hidden files. The test fails
    // when they do not get there.
    struct HeldAndKilled
    {
        std::unique_ptr<OtherUserProcess::Running> first;
        QString firstStage;
        QString secondStage;
    };
    void firstHeldSecondKilled(const QString& out, CDatabase& watching, HeldAndKilled& exports)
    {
        exports.first = exportHeldAfterItsCommit(out, out, exports.firstStage);
        QVERIFY(exports.first);
        f->exec(QStringLiteral("UPDATE [Employee] SET [PayrollID] = 'P2' WHERE [empid] = 1"));
        OtherUserProcess::Running second(QStringLiteral("PayrollWindowsTest"), QStringLiteral("anExportGoingOn"),
                                         {app->GetDataSourceName(), out, QStringLiteral("changes")});
        // Its file written, and waiting for the first's rename before its commit.
        QVERIFY(TestWait::Until([&] { return behind(watching, exports.firstStage); }));
        for (const QFileInfo& stage : CSavedFile::LeftStages(out))
            if (stage.absoluteFilePath() != exports.firstStage)
                exports.secondStage = stage.absoluteFilePath();
        QVERIFY(!exports.secondStage.isEmpty());
        second.Process().kill();
        QVERIFY(TestWait::Ended(second.Process()));
    }

    // Three employees on a monthly profile and the export window on "Changes", its file dialog
    // answered with out, which holds an earlier export's line when existed.
    CPayrollExport* exportOfThree(const QString& out, bool existed)
    {
        for (long id = 1; id <= 3; ++id) {
            f->employee(id, QStringLiteral("Adams"), QStringLiteral("P%1").arg(id));
            f->pay(id, "2000-01-01", nullptr, 1500000);
            f->job(id, "2000-01-01", nullptr);
        }
        f->profile(QStringLiteral("Monthly Pay"), QStringLiteral("Monthly"),
                   {QStringLiteral("N [Employee].[PayrollID] 1"), QStringLiteral("N [e-payhist].[pay] 2")});
        QFile::remove(out);
        if (existed && !write(out, "N,P0,100\r\n"))
            return nullptr;
        return changesExportWindow(out);
    }
    // The export window on "Changes", its file dialog answered with out; null when it did not
    // open.
    CPayrollExport* changesExportWindow(const QString& out)
    {
        auto* exporter = open<CPayrollExport>("CPayrollExport");
        if (!exporter)
            return nullptr;
        exporter->m_nExport = 1;
        exporter->UpdateData(false);
        answerFile(out);
        return exporter;
    }

    // The export window's "Changes" run to out, its file written and waiting, before its
    // commit, for the earlier export whose hidden file is stage to give its own file the name
    // (as watching reads the database); finished spies on the run's end. Null when the run did
    // not get there.
    CPayrollExport* windowExportWaitingBehind(const QString& out, CDatabase& watching, const QString& stage,
                                              std::unique_ptr<QSignalSpy>& finished)
    {
        auto* exporter = changesExportWindow(out);
        if (!exporter)
            return nullptr;
        finished = std::make_unique<QSignalSpy>(exporter, &CPayrollRunView::runFinished);
        exporter->OnCmdMsg(CPayrollExport::IDC_EXPORT_PAYROLL, nullptr);
        const bool waits = QTest::qWaitFor([&] { return !finished->isEmpty() || behind(watching, stage); },
                                           TestWait::kBoundMs);
        return waits && finished->isEmpty() ? exporter : nullptr;
    }

    void answerFile(const QString& path)
    {
        SetFileDialogHook([path](const FileDialogRequest&) { return path; });
    }
    // Presses the run's button and, once the run stands at its pause-th save pause, its
    // Cancel (atPause first looks at what the run has left there). The Cancel button once the
    // run has ended; null when the run ended before that pause, the button was not there to
    // press, or atPause found the run wrong.
    static QPushButton* cancelAtPause(CPayrollRunView* view, int button, int pause,
                                      const std::function<bool()>& atPause = {})
    {
        std::atomic<int> pauses = 0;
        SetSavePauseHook([&] {
            if (++pauses == pause)
                TestWait::Until([&] { return view->CancelRequested(); });
        });
        const auto unhook = qScopeGuard([] { SetSavePauseHook({}); });
        QSignalSpy finished(view, &CPayrollRunView::runFinished);
        view->OnCmdMsg(button, nullptr);
        if (!QTest::qWaitFor([&] { return pauses >= pause || !finished.isEmpty(); }, TestWait::kBoundMs) ||
            pauses != pause || !finished.isEmpty())
            return nullptr;
        const bool asExpected = !atPause || atPause();
        auto* cancel = view->GetDlgItem<QPushButton>(CPayrollRunView::IDC_CANCEL_RUN);
        const bool pressable = cancel && cancel->isVisible() && cancel->isEnabled();
        // The run waits at its pause for a Cancel: one not pressable is sent, and fails below.
        if (pressable)
            cancel->click();
        else
            view->OnCmdMsg(CPayrollRunView::IDC_CANCEL_RUN, nullptr);
        const bool ended = finished.size() == 1 || finished.wait(TestWait::kBoundMs);
        return ended && pressable && asExpected ? cancel : nullptr;
    }

private slots:
    void init()
    {
        boxes = std::make_unique<MessageBoxRecorder>(IDYES);
        const QStringList other = OtherUserProcess::Lines();
        app = other.isEmpty() ? TestApp::withSchema() : TestApp::on(other.front());
        RegisterFrameworkControls();
        main = std::make_unique<CMDIFrameWnd>();
        main->resize(1000, 700);
        main->show();
        f = std::make_unique<PayrollFixture>(app->GetDatabase(false));
        GetSystemParameters().Load();
    }
    void cleanup()
    {
        SetFileDialogHook({});
        app->CloseAllDocuments(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main.reset();
        f.reset();
        app.reset();
        boxes.reset();
    }

    void profileDialog()
    {
        CPayrollSet set;
        CPayrollProfileDlg dlg;
        newProfile(set, dlg);
        const auto lineDlg = [](std::function<void(CPayrollLineDlg&)> body) {
            QTimer::singleShot(0, [body] {
                auto* line = dynamic_cast<CPayrollLineDlg*>(QApplication::activeModalWidget());
                QVERIFY(line);
                body(*line);
            });
        };
        QTimer::singleShot(0, [&] {
            dlg.SetDlgItemText(CPayrollProfileDlg::IDC_NAME, QStringLiteral("Weekly Pay"));
            for (int order : {20, 10}) {
                lineDlg([order](CPayrollLineDlg& line) {
                    line.SetDlgItemText(CPayrollLineDlg::IDC_ORDER, QString::number(order));
                    line.OnOK();
                });
                dlg.OnAddField();
            }
            auto* fields = dlg.ListOf(u'N');
            QCOMPARE(fields->GetRowCount(), 2);
            QCOMPARE(fields->GetCellText(0, 1), QStringLiteral("10"));
            QVERIFY(dlg.GetDlgItem<QLineEdit>(CPayrollProfileDlg::IDC_NAME)->isReadOnly());
            // Updating a line and keeping its order is no clash with itself.
            fields->SelectRow(1);
            lineDlg([](CPayrollLineDlg& line) { line.OnOK(); });
            dlg.OnUpdateField();
            QCOMPARE(fields->GetCellText(1, 1), QStringLiteral("20"));
            dlg.OnOK();
        });
        QCOMPARE(dlg.DoModal(), int(IDOK));
        QCOMPARE(f->rows("SELECT [Name], [Category], [Order] FROM [v-ProfileLines] ORDER BY [Order]"),
                 QStringList({"Weekly Pay|N|10", "Weekly Pay|N|20"}));
        QVERIFY(!boxes->messages.contains(QStringLiteral("This Order is already being used.")));

        // A profile goes with its lines.
        set.Close();
        QVERIFY(
            OpenSet(QStringLiteral("[v-profileheader] where [v-profileheader].name = 'Weekly Pay'"), &set));
        QVERIFY(set.SafeDelete());
        QCOMPARE(f->value("SELECT COUNT(*) FROM [v-ProfileLines]"), QStringLiteral("0"));
    }

    // A profile whose lines the database refuses to delete stays whole, and the refusal is
    // shown once the delete's transaction is over, not while it holds the rows.
    void refusedProfileDeleteKeepsItWhole()
    {
        f->profile(QStringLiteral("Monthly Pay"), QStringLiteral("Monthly"), {QStringLiteral("N [Employee].[PayrollID] 1")});
        TableFaults::RefuseChanges(*app->GetDatabase(false), QStringLiteral("v-ProfileLines"), QStringLiteral("DELETE"),
                                   QStringLiteral("lines are kept"));
        auto* view = open<CPayrollList>("CPayrollList");
        QVERIFY(view);
        view->findChild<CTypedListCtrl*>()->SelectRow(0);
        view->OnDelete();
        QCOMPARE(boxes->messages.size(), 2);
        QCOMPARE(boxes->messages.first(), QStringLiteral("Do you want to permanently delete this profile ?"));
        QVERIFY2(boxes->messages.last().contains(QStringLiteral("lines are kept")), qPrintable(boxes->messages.last()));
        QCOMPARE(f->value("SELECT COUNT(*) FROM [v-ProfileHeader]"), QStringLiteral("1"));
        QCOMPARE(f->value("SELECT COUNT(*) FROM [v-ProfileLines]"), QStringLiteral("1"));
    }

    // Another user's save of the profile is under way (the profile held and a line written,
    // as the dialog writes them, not yet committed) when this user deletes it: the delete
    // waits for the save and takes its line too, so no line is left without its profile.
    void profileDeletedWhileAnotherUsersSaveIsUnderWay()
    {
        if (!TestDb::isPostgres())
            QSKIP("On SQLite the other user's save holds the write lock: the delete waits for it whole");
        f->profile(QStringLiteral("Monthly Pay"), QStringLiteral("Monthly"), {QStringLiteral("N [Employee].[PayrollID] 1")});
        const QString connect = app->GetDataSourceName();
        const std::unique_ptr<CDatabase> other = TestDb::open(connect);
        MessageBoxRecorder::SetAnotherUsersConnection(other.get(), true);
        other->BeginTrans();
        QVERIFY(HoldRecord(*other, QStringLiteral("[v-ProfileHeader]"), QStringLiteral("[Name]"),
                           QStringLiteral("Monthly Pay")));
        OdbcStatement add(*other);
        add.prepare(other->rewrite(QStringLiteral("INSERT INTO [v-ProfileLines] ([Name], [Category], [Field], [Order]) "
                                                  "VALUES (?, ?, ?, ?)")));
        add.bindParameters({QStringLiteral("Monthly Pay"), QStringLiteral("N"), QStringLiteral("[Employee].[Surname]"),
                            qlonglong(2)});
        add.execute();
        std::atomic<bool> ended{false};
        std::thread committer([&] {
            auto watching = TestDb::open(connect);
            TestWait::Until([&] { return ended || TestWait::LockWaiters(*watching) > 0; });
            other->CommitTrans();
        });
        auto* view = open<CPayrollList>("CPayrollList");
        QVERIFY(view);
        view->findChild<CTypedListCtrl*>()->SelectRow(0);
        view->OnDelete();
        ended = true;
        committer.join();
        MessageBoxRecorder::SetAnotherUsersConnection(other.get(), false);
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("Do you want to permanently delete this profile ?")});
        QCOMPARE(f->value("SELECT COUNT(*) FROM [v-ProfileHeader]"), QStringLiteral("0"));
        QCOMPARE(f->value("SELECT COUNT(*) FROM [v-ProfileLines]"), QStringLiteral("0"));
    }

    // Another user's save of the profile comes while the dialog stands (written as the dialog
    // writes it): this user's save is refused in words and his lines stay as he left them.
    void profileSavedOverAnotherUsersChange_data()
    {
        QTest::addColumn<QStringList>("otherUser");
        QTest::addColumn<bool>("deleteForename");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("linesAfter");
        const QString changed = QStringLiteral("The record has been changed or deleted by another user since it was "
                                               "read. Close the window and open the record again.");
        const QString addPostcode = QStringLiteral(
            "INSERT INTO [v-ProfileLines] ([Name], [Category], [Field], [Order]) "
            "VALUES ('Monthly Pay', 'N', '[Employee].[Postcode]', 3)");
        QTest::newRow("nobody else, a line deleted here: saved")
            << QStringList{} << true << QString()
            << QStringList{"N|[Employee].[PayrollID]|1"};
        QTest::newRow("line added by another, a line deleted here: refused, his line kept")
            << QStringList{addPostcode} << true << changed
            << QStringList{"N|[Employee].[PayrollID]|1", "N|[Employee].[Firstname]|2", "N|[Employee].[Postcode]|3"};
        QTest::newRow("line deleted by another, nothing changed here: refused, it stays deleted")
            << QStringList{QStringLiteral("DELETE FROM [v-ProfileLines] WHERE [Name] = 'Monthly Pay' AND [Category] = 'N' "
                                          "AND [Field] = '[Employee].[Firstname]' AND [Order] = 2")}
            << false << changed << QStringList{"N|[Employee].[PayrollID]|1"};
        QTest::newRow("profile deleted by another: refused, no lines left")
            << QStringList{QStringLiteral("DELETE FROM [v-ProfileLines] WHERE [Name] = 'Monthly Pay'"),
                           QStringLiteral("DELETE FROM [v-ProfileHeader] WHERE [Name] = 'Monthly Pay'")}
            << true << QStringLiteral("This payroll profile has been deleted by another user.") << QStringList{};
    }
    void profileSavedOverAnotherUsersChange()
    {
        QFETCH(QStringList, otherUser);
        QFETCH(bool, deleteForename);
        QFETCH(QString, message);
        QFETCH(QStringList, linesAfter);
        f->profile(QStringLiteral("Monthly Pay"), QStringLiteral("Monthly"),
                   {QStringLiteral("N [Employee].[PayrollID] 1"), QStringLiteral("N [Employee].[Firstname] 2")});
        CPayrollSet set;
        QVERIFY(OpenSet(QStringLiteral("[v-profileheader] where [v-profileheader].name = 'Monthly Pay'"), &set));
        CPayrollProfileDlg dlg;
        dlg.m_pSet = &set;
        dlg.m_strMode = QStringLiteral("UPDATE");
        QTimer::singleShot(0, [&] {
            for (const QString& sql : otherUser)
                f->exec(sql);
            if (deleteForename) {
                auto* fields = dlg.ListOf(u'N');
                for (int row = 0; row < fields->GetRowCount(); ++row)
                    if (fields->GetCellText(row, 0) == QLatin1String("[Employee].[Firstname]"))
                        fields->SelectRow(row);
                dlg.OnDeleteField();
            }
            boxes->messages.clear();
            dlg.OnOK();
            if (dlg.isVisible())
                dlg.GetDlgItem<QPushButton>(IDCANCEL)->click();
        });
        QCOMPARE(dlg.DoModal(), int(message.isEmpty() ? IDOK : IDCANCEL));
        QCOMPARE(boxes->messages, message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(f->rows("SELECT [Category], [Field], [Order] FROM [v-ProfileLines] ORDER BY [Order]"), linesAfter);
    }

    // Lines have no key of their own, so a profile may hold two equal ones: removing one of
    // them leaves the other, and removing another line leaves both.
    void equalLinesAreRemovedOneForOne_data()
    {
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QStringList>("linesAfter");
        QTest::newRow("one of two equal lines removed: the other stays")
            << QStringLiteral("[Employee].[PayrollID]")
            << QStringList{"N|[Employee].[PayrollID]|1", "N|[Employee].[Firstname]|2"};
        QTest::newRow("another line removed: both equal lines stay")
            << QStringLiteral("[Employee].[Firstname]")
            << QStringList{"N|[Employee].[PayrollID]|1", "N|[Employee].[PayrollID]|1"};
    }
    void equalLinesAreRemovedOneForOne()
    {
        QFETCH(QString, removed);
        QFETCH(QStringList, linesAfter);
        f->profile(QStringLiteral("Monthly Pay"), QStringLiteral("Monthly"),
                   {QStringLiteral("N [Employee].[PayrollID] 1"),
                    QStringLiteral("N [Employee].[PayrollID] 1"),
                    QStringLiteral("N [Employee].[Firstname] 2")});
        CPayrollSet set;
        QVERIFY(
            OpenSet(QStringLiteral("[v-profileheader] where [v-profileheader].name = 'Monthly Pay'"), &set));
        CPayrollProfileDlg dlg;
        dlg.m_pSet = &set;
        dlg.m_strMode = QStringLiteral("UPDATE");
        QTimer::singleShot(0, [&] {
            auto* fields = dlg.ListOf(u'N');
            for (int row = 0; row < fields->GetRowCount(); ++row)
                if (fields->GetCellText(row, 0) == removed) {
                    fields->SelectRow(row);
                    break;
                }
            dlg.OnDeleteField();
            boxes->messages.clear();
            dlg.OnOK();
            if (dlg.isVisible())
                dlg.GetDlgItem<QPushButton>(IDCANCEL)->click();
        });
        QCOMPARE(dlg.DoModal(), int(IDOK));
        QCOMPARE(boxes->messages, QStringList{});
        QCOMPARE(f->rows("SELECT [Category], [Field], [Order] FROM [v-ProfileLines] ORDER BY [Order]"),
                 linesAfter);
    }

    // Another user's save of another profile commits just as this user's save takes its hold
    // (run on his own connection, as the program writes it, from the first statement that
    // takes a hold or the database's lock): the save waits its turn and stores. On SQLite a save that had read inside its
    // transaction before that commit could no longer write, and was refused as busy.
    void profileSavedWhenAnotherUserCommitsAtItsHold_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("new profile: saved") << QStringLiteral("ADD");
        QTest::newRow("edited profile: saved") << QStringLiteral("UPDATE");
    }
    void profileSavedWhenAnotherUserCommitsAtItsHold()
    {
        QFETCH(QString, mode);
        f->profile(QStringLiteral("Weekly Pay"), QStringLiteral("Weekly"),
                   {QStringLiteral("N [Employee].[PayrollID] 1")});
        static std::unique_ptr<CDatabase> other;
        static CDatabase* mine = nullptr;
        static int commits = 0;
        other = TestDb::open(app->GetDataSourceName());
        MessageBoxRecorder::SetAnotherUsersConnection(other.get(), true);
        mine = app->GetDatabase(false);
        commits = 0;
        OdbcStatement::SetObserver([](CDatabase& db, const QString& sql, const std::vector<QVariant>&) {
            if (&db != mine || commits > 0 || !sql.contains(QLatin1String("ProfileHeader"), Qt::CaseInsensitive) ||
                !(sql.contains(QLatin1String("1 = 0")) || sql.contains(QLatin1String("FOR UPDATE"))))
                return;
            ++commits;
            other->BeginTrans();
            (void)HoldRecord(*other, QStringLiteral("[v-ProfileHeader]"), QStringLiteral("[Name]"),
                             QStringLiteral("Weekly Pay"));
            OdbcStatement add(*other);
            add.prepare(other->rewrite(QStringLiteral("INSERT INTO [v-ProfileLines] ([Name], [Category], [Field], "
                                                      "[Order]) VALUES (?, ?, ?, ?)")));
            add.bindParameters({QStringLiteral("Weekly Pay"), QStringLiteral("N"), QStringLiteral("[Employee].[Surname]"),
                                qlonglong(2)});
            add.execute();
            other->CommitTrans();
        });
        const auto restore = qScopeGuard([] {
            WriteCheck::Install();
            MessageBoxRecorder::SetAnotherUsersConnection(other.get(), false);
            other.reset();
        });
        CPayrollSet set;
        CPayrollProfileDlg dlg;
        if (mode == QLatin1String("ADD")) {
            newProfile(set, dlg);
        } else {
            f->profile(QStringLiteral("Monthly Pay"), QStringLiteral("Monthly"),
                       {QStringLiteral("N [Employee].[PayrollID] 1")});
            QVERIFY(OpenSet(QStringLiteral("[v-profileheader] where [v-profileheader].name = 'Monthly Pay'"), &set));
            dlg.m_pSet = &set;
            dlg.m_strMode = mode;
        }
        QTimer::singleShot(0, [&] {
            if (mode == QLatin1String("ADD"))
                dlg.SetDlgItemText(CPayrollProfileDlg::IDC_NAME, QStringLiteral("Monthly Pay"));
            boxes->messages.clear();
            dlg.OnOK();
            if (dlg.isVisible())
                dlg.GetDlgItem<QPushButton>(IDCANCEL)->click();
        });
        QCOMPARE(dlg.DoModal(), int(IDOK));
        QCOMPARE(boxes->messages, QStringList{});
        QCOMPARE(commits, 1);
        QCOMPARE(f->value("SELECT COUNT(*) FROM [v-ProfileHeader] WHERE [Name] = 'Monthly Pay'"), QStringLiteral("1"));
        QCOMPARE(f->rows("SELECT [Field] FROM [v-ProfileLines] WHERE [Name] = 'Weekly Pay' ORDER BY [Order]"),
                 (QStringList{"[Employee].[PayrollID]", "[Employee].[Surname]"}));
    }

    // A name refused for its characters stays editable, focused with its text selected,
    // whether the refusal comes at adding a line or at saving; a good name then saves.
    void refusedProfileNameStaysEditable()
    {
        CPayrollSet set;
        CPayrollProfileDlg dlg;
        newProfile(set, dlg);
        QTimer::singleShot(0, [&] {
            auto* name = dlg.GetDlgItem<QLineEdit>(CPayrollProfileDlg::IDC_NAME);
            const auto refused = [&](const QString& typed) {
                QCOMPARE(boxes->messages.count(QStringLiteral("Invalid character entered.")), 1);
                boxes->messages.clear();
                QVERIFY(!name->isReadOnly());
                QCOMPARE(name->selectedText(), typed);
                QCOMPARE(dlg.focusWidget(), name);
            };
            dlg.SetDlgItemText(CPayrollProfileDlg::IDC_NAME, QStringLiteral("Bad|Name"));
            dlg.OnAddField();
            refused(QStringLiteral("Bad|Name"));
            QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == &dlg);
            dlg.SetDlgItemText(CPayrollProfileDlg::IDC_NAME, QStringLiteral("O'Neill"));
            dlg.OnOK();
            refused(QStringLiteral("O'Neill"));
            dlg.SetDlgItemText(CPayrollProfileDlg::IDC_NAME, QStringLiteral("Good Name"));
            dlg.OnOK();
        });
        QCOMPARE(dlg.DoModal(), int(IDOK));
        QCOMPARE(f->value("SELECT [Name] FROM [v-ProfileHeader]"), QStringLiteral("Good Name"));
    }

    // An export that writes no line says so, and why, instead of its completion; the file
    // dialog starts in the documents folder, then where the user last chose a file.
    // The export form over a maximised window opens at its own size, not maximised with
    // the window behind showing through the rest of it; the window behind stays maximised,
    // while the form is active and once it is closed.
    void exportFormOverAMaximisedWindow()
    {
        auto* records =
            new CMultiDocTemplate(128, Factory<CKybDoc>(), Factory<CMDIChildWnd>(), Factory<CPayrollList>());
        app->AddDocTemplate(records);
        records->OpenDocumentFile();
        CMDIChildWnd* behind = main->MDIGetActive();
        QVERIFY(behind);
        behind->showMaximized();
        QVERIFY(behind->isMaximized());
        QVERIFY(open<CPayrollExport>("CPayrollExport"));
        QApplication::processEvents();
        CMDIChildWnd* form = main->MDIGetActive();
        QVERIFY(form != behind);
        QVERIFY(!form->isMaximized());
        QCOMPARE(form->size(), form->minimumSize());
        QCOMPARE(form->size(), form->maximumSize());
        QVERIFY(behind->isMaximized());
        form->close();
        QApplication::processEvents();
        QCOMPARE(main->MDIGetActive(), behind);
        QVERIFY(behind->isMaximized());
    }

    // The export and import windows' preview asked before any run has left an audit: one
    // empty page, said as one, never the unknown count of a report not written.
    void previewBeforeAnyRunIsOnePage()
    {
        monthlyPaidAdams({QStringLiteral("N [Employee].[PayrollID] 1")});
        for (const bool exporting : {true, false}) {
            CPayrollRunView* view = exporting
                                        ? static_cast<CPayrollRunView*>(open<CPayrollExport>("CPayrollExport"))
                                        : static_cast<CPayrollRunView*>(open<CPayrollImport>("CPayrollImport"));
            QVERIFY(view);
            view->OnCmdMsg(ID_FILE_PRINT_PREVIEW, nullptr);
            QPointer<CPrintPreview> preview = view->GetPrintPreview();
            QVERIFY(preview);
            QCOMPARE(preview->GetPageCount(), 1);
            const auto labels = [&] {
                QStringList texts;
                for (const QLabel* label : preview->findChildren<QLabel*>())
                    texts << label->text();
                return texts;
            };
            // Said once the page is drawn, as the preview's idle drawing ends.
            QTRY_VERIFY_WITH_TIMEOUT(labels().contains(QStringLiteral("Page 1 of 1")), TestWait::kBoundMs);
            QVERIFY(boxes->messages.isEmpty());
            view->ClosePrintPreview();
        }
    }

    void exportOfNothing()
    {
        f->employee(1, QStringLiteral("Adams"), QStringLiteral("P1"));
        f->pay(1, "2000-01-01", nullptr, 1500000);
        f->job(1, "2000-01-01", nullptr);
        f->profile(QStringLiteral("Leavers"), QStringLiteral("Monthly"),
                   {QStringLiteral("L [Employee].[PayrollID] 1")});
        auto* exporter = open<CPayrollExport>("CPayrollExport");
        QVERIFY(exporter);
        const QString out = dir.filePath(QStringLiteral("out.csv"));
        QStringList started;
        QStringList names;
        ForgetFileDialogFolder();
        SetFileDialogHook([&](const FileDialogRequest& request) {
            started << RequestedFolder(request);
            names << QFileInfo(request.fileName).fileName();
            return out;
        });
        QVERIFY(press(exporter, CPayrollExport::IDC_EXPORT_PAYROLL));
        QVERIFY(!boxes->messages.contains(QStringLiteral("Payroll Export Complete.")));
        const QString why = QStringLiteral("No employee was exported: the profile has no fields for the kind of "
                                           "line (new, updated or left) its employees need.");
        QCOMPARE(boxes->messages.value(boxes->messages.size() - 1),
                 why + QStringLiteral(" No file %1 was written.").arg(QDir::toNativeSeparators(out)));
        // An audit of nothing is not shown.
        QTest::qWait(200);
        QVERIFY(!exporter->GetPrintPreview());
        // Nothing exported, nothing written: no file is made under the name, and a file
        // already there is left as it was, as the message says.
        QVERIFY(!QFile::exists(out));
        QFile earlier(out);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("N,P0,100\r\n");
        earlier.close();
        exporter = open<CPayrollExport>("CPayrollExport");
        QVERIFY(press(exporter, CPayrollExport::IDC_EXPORT_PAYROLL));
        QCOMPARE(boxes->messages.value(boxes->messages.size() - 1),
                 why + QStringLiteral(" The file %1 was left as it was.").arg(QDir::toNativeSeparators(out)));
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("N,P0,100\r\n"));
        QCOMPARE(started.size(), 2);
        QCOMPARE(started[0], FirstFileDialogFolder());
        QVERIFY(started[0] != QDir::currentPath());
        QCOMPARE(started[1], QFileInfo(out).absolutePath());
        // The dialog starts on no name, never on a wildcard that Save would take for one.
        QCOMPARE(names, (QStringList{QString(), QString()}));
    }

    // A name typed without an extension into the export's save dialog (Qt's own) is given
    // the extension its filter shows, in the same case, even when the program's working
    // directory has a folder of that name.
    void exportNameTakesTheFiltersExtension()
    {
        QTemporaryDir working;
        QVERIFY(QDir(working.path()).mkdir(QStringLiteral("payroll")));
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(working.path()));
        const auto back = qScopeGuard([&before] { QDir::setCurrent(before); });
        monthlyPaidAdams({QStringLiteral("N [Employee].[PayrollID] 1")});
        auto* exporter = open<CPayrollExport>("CPayrollExport");
        QVERIFY(exporter);
        RememberFileDialogFolder(dir.filePath(QStringLiteral("any")));
        QTimer typist;
        typist.setInterval(20);
        connect(&typist, &QTimer::timeout, [&typist] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* edit = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
            auto* buttons = dialog ? dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")) : nullptr;
            if (!edit || !buttons)
                return;
            typist.stop();
            edit->setText(QStringLiteral("payroll"));
            QTimer::singleShot(0, buttons->button(QDialogButtonBox::Save), &QPushButton::click);
        });
        typist.start();
        QVERIFY(press(exporter, CPayrollExport::IDC_EXPORT_PAYROLL));
        ForgetFileDialogFolder();
        QVERIFY2(boxes->messages.contains(QStringLiteral("Payroll Export Complete.")),
                 qPrintable(boxes->messages.join(u'\n')));
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("payroll*")}, QDir::Files),
                 QStringList{QStringLiteral("payroll.csv")});
    }

    // The file an earlier export recorded as sent but whose end came before the file took its
    // name is said at the next export to that name, with its hidden name: Yes gives it the
    // name and runs nothing, No (the default, Enter) runs the export and leaves it, Cancel does
    // nothing. A hidden file no export recorded is never said: the export runs and leaves it.
    void exportNamesTheFileAnEarlierExportLeftHidden_data()
    {
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<int>("answer"); // 0: Enter, -1: Escape
        QTest::newRow("Yes: given the name") << true << int(IDYES);
        QTest::newRow("No: exported, left as it is") << true << int(IDNO);
        QTest::newRow("Enter: No, exported, left as it is") << true << 0;
        QTest::newRow("Cancel: nothing") << true << int(IDCANCEL);
        QTest::newRow("Escape: nothing") << true << -1;
        QTest::newRow("not recorded: not asked, removed, exported") << false << int(IDYES);
    }
    void exportNamesTheFileAnEarlierExportLeftHidden()
    {
        QFETCH(bool, recorded);
        QFETCH(int, answer);
        monthlyPaidAdams({QStringLiteral("N [Employee].[PayrollID] 1"), QStringLiteral("N [e-payhist].[pay] 2")});
        auto* exporter = open<CPayrollExport>("CPayrollExport");
        QVERIFY(exporter);
        const QString out = dir.filePath(QStringLiteral("out.csv"));
        const QString hidden = dir.filePath(QStringLiteral(".out.csv-1x2y3z"));
        // The folder is the next tests' too: a hidden file left would be found by them.
        const auto leaveNoHiddenFile = qScopeGuard([&] { QFile::remove(hidden); });
        QVERIFY(nameWithAHiddenFile(out, hidden, recorded));
        answerFile(out);
        // Only No runs the export.
        const bool runs = answer == IDNO || answer == 0 || !recorded;
        const QStringList shown = exportAnswering(exporter, answer, runs);
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.front().startsWith(leftFileSaid(out, hidden)), recorded);
        QCOMPARE(read(out), answer == IDYES && recorded ? QByteArray("N,P9,900\r\n")
                            : runs                      ? QByteArray("N,P1,1500000\r\n")
                                                        : QByteArray("N,P0,100\r\n"));
        // Recorded, it goes only with Yes, which names it; else its lines were never sent.
        QCOMPARE(QFile::exists(hidden), recorded && answer != IDYES);
        const QStringList completed = shown.filter(QRegularExpression(QStringLiteral("^Payroll Export Complete\\.")));
        QCOMPARE(completed.size(), runs ? 1 : 0);
        // A file left recorded as sent that this export has overtaken is said again as it ends:
        // it can no longer take the name.
        if (runs)
            QCOMPARE(completed.front().contains(QStringLiteral("This export has been recorded as sent since, so that "
                                                              "file cannot take its place: give the payroll %1")
                                                    .arg(QDir::toNativeSeparators(hidden))),
                     recorded);
        QCOMPARE(f->value("SELECT COUNT(*) FROM [PIEmployee]"), runs ? QStringLiteral("1") : QStringLiteral("0"));
        // Named, it is no longer recorded as left.
        QCOMPARE(f->value("SELECT COUNT(*) FROM [PayrollExportFile]"),
                 recorded && answer != IDYES ? QStringLiteral("1") : QStringLiteral("0"));
        if (answer == IDYES && recorded)
            QCOMPARE(shown.value(1), QStringLiteral("%1 now holds the file of the earlier export. Export "
                                                    "again once the payroll has read it.")
                                         .arg(QDir::toNativeSeparators(out)));
    }

    // Yes while another user's save holds the database (the user's login cannot be checked):
    // the hidden file takes the name all the same, and the user is told that, and only that.
    // Its record, which the busy database keeps, names a file no longer there and is never
    // offered: the next export asks nothing and names its own file.
    void aYesWhileAnotherUserSavesSaysOnlyThatTheFileWasNamed()
    {
        monthlyPaidAdams({QStringLiteral("N [Employee].[PayrollID] 1"), QStringLiteral("N [e-payhist].[pay] 2")});
        f->exec("INSERT INTO [Users] ([Initials], [UserName], [SecLevel]) VALUES ('VIC', 'Vic', 0)");
        app->SetUserInitials(QStringLiteral("VIC"));
        app->StartLoginChecks();
        auto* exporter = open<CPayrollExport>("CPayrollExport");
        QVERIFY(exporter);
        const QString out = dir.filePath(QStringLiteral("out.csv"));
        const QString hidden = dir.filePath(QStringLiteral(".out.csv-4b5c6d"));
        const auto leaveNoHiddenFile = hiddenFilesRemoved(out);
        QVERIFY(nameWithAHiddenFile(out, hidden));
        answerFile(out);
        {
            HeldWriteLock other(app->GetDataSourceName(), QStringLiteral("[Users]"),
                                QStringLiteral("[Initials] = 'VIC'"));
            boxes->answers = {IDYES};
            exporter->OnCmdMsg(CPayrollExport::IDC_EXPORT_PAYROLL, nullptr);
            other.release();
        }
        // What is told later is told once the screen's thread runs its events again.
        QTest::qWait(0);
        QCoreApplication::processEvents();
        QCOMPARE(read(out), QByteArray("N,P9,900\r\n"));
        QVERIFY(!QFile::exists(hidden));
        QVERIFY2(boxes->messages.size() == 2, qPrintable(boxes->messages.join(QStringLiteral("\n--\n"))));
        QVERIFY2(boxes->messages.front().startsWith(leftFileSaid(out, hidden)), qPrintable(boxes->messages.front()));
        QCOMPARE(boxes->messages.back(), QStringLiteral("%1 now holds the file of the earlier export. Export again "
                                                        "once the payroll has read it.")
                                             .arg(QDir::toNativeSeparators(out)));
        QCOMPARE(f->value("SELECT COUNT(*) FROM [PayrollExportFile]"), QStringLiteral("1"));
        boxes->messages.clear();
        f->exec(QStringLiteral("UPDATE [Employee] SET [PayrollID] = 'P2' WHERE [empid] = 1"));
        const QStringList next = exportAnswering(exporter, IDYES, true);
        QCOMPARE(next, QStringList{QStringLiteral("Payroll Export Complete.")});
        QCOMPARE(read(out), QByteArray("N,P2,1500000\r\n"));
        QCOMPARE(CSavedFile::LeftStages(out), QFileInfoList());
    }

    // The question about a hidden file stands while another export runs to the same name and
    // gives its own file the name: Yes then leaves that newer file under the name (its lines
    // are recorded as sent, in no other file) and says so; the hidden file stays for the next
    // export's question. No still runs this export.
    void anotherExportNamedItsFileWhileTheQuestionStood_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes: the newer file kept, said") << int(IDYES);
        QTest::newRow("No: exported, left as it is") << int(IDNO);
        QTest::newRow("Cancel: nothing") << int(IDCANCEL);
    }
    void anotherExportNamedItsFileWhileTheQuestionStood()
    {
        QFETCH(int, answer);
        monthlyPaidAdams({QStringLiteral("N [Employee].[PayrollID] 1"), QStringLiteral("N [e-payhist].[pay] 2"),
                          QStringLiteral("U [Employee].[PayrollID] 1")});
        auto* exporter = open<CPayrollExport>("CPayrollExport");
        QVERIFY(exporter);
        exporter->m_nExport = 1;
        exporter->UpdateData(false);
        const QString out = dir.filePath(QStringLiteral("out.csv"));
        const QString hidden = dir.filePath(QStringLiteral(".out.csv-4k5m6n"));
        const auto leaveNoHiddenFile = qScopeGuard([&] { QFile::remove(hidden); });
        QVERIFY(nameWithAHiddenFile(out, hidden));
        answerFile(out);
        std::unique_ptr<CDatabase> other = TestDb::open(app->GetDataSourceName());
        PayrollExportCriteria criteria;
        criteria.profile = QStringLiteral("Monthly Pay");
        criteria.path = out;
        criteria.changesOnly = true;
        CPayrollExportRun otherRun(criteria);
        bool otherDone = false;
        QStringList shown;
        SetMessageBoxHook([&](const QString& text, unsigned) {
            shown << text;
            if (!text.startsWith(QStringLiteral("An earlier payroll export")))
                return int(IDOK);
            // Another user's export to the same name, while this user reads the question.
            otherDone = otherRun.Export(*other, {});
            return answer;
        });
        const auto unhook = qScopeGuard([] { SetMessageBoxHook({}); });
        QSignalSpy finished(exporter, &CPayrollRunView::runFinished);
        exporter->OnCmdMsg(CPayrollExport::IDC_EXPORT_PAYROLL, nullptr);
        if (answer == IDNO)
            QVERIFY(finished.size() == 1 || finished.wait(TestWait::kBoundMs));
        QVERIFY2(otherDone, qPrintable(otherRun.Error()));
        QVERIFY(!shown.isEmpty());
        QVERIFY(shown.front().startsWith(QStringLiteral("An earlier payroll export")));
        // The other export's new starter is under the name, sent once.
        QCOMPARE(read(out), QByteArray("N,P1,1500000\r\n"));
        QCOMPARE(read(hidden), QByteArray("N,P9,900\r\n"));
        // Still recorded, overtaken by the other export: the next export says it, never offers it.
        QCOMPARE(f->value("SELECT COUNT(*) FROM [PayrollExportFile]"), QStringLiteral("1"));
        QCOMPARE(f->value("SELECT COUNT(*) FROM [PayrollExportFile] WHERE [ChosenFile] IS NULL"),
                 QStringLiteral("1"));
        if (answer == IDYES)
            QCOMPARE(shown.value(1),
                     QStringLiteral("%1 has been written since the question was asked, by another export or "
                                    "another program: the earlier export's file was not given that name, and is "
                                    "still %2.")
                         .arg(QDir::toNativeSeparators(out), QDir::toNativeSeparators(hidden)));
        else if (answer == IDNO)
            QCOMPARE(shown.value(1), QStringLiteral("No employee was exported: nothing the profile sends has "
                                                    "changed since the last export. The file %1 was left as it "
                                                    "was.")
                                         .arg(QDir::toNativeSeparators(out)));
        QCOMPARE(shown.size(), answer == IDCANCEL ? 1 : 2);
    }

    // Another program removes, replaces or adds to the hidden file while its question stands:
    // Yes gives the name nothing (what is there is not the export's file), the name keeps what it held,
    // and the user is told what became of the hidden file, never that it is still there.
    void aHiddenFileGoneWhileAskedIsNeitherNamedNorSaidThere_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("removed: not named, said gone") << "remove";
        QTest::newRow("replaced: the other file not named, said gone") << "replace";
        QTest::newRow("added to: not named, said changed") << "append";
    }
    void aHiddenFileGoneWhileAskedIsNeitherNamedNorSaidThere()
    {
        QFETCH(QString, change);
        monthlyPaidAdams(
            {QStringLiteral("N [Employee].[PayrollID] 1"), QStringLiteral("N [e-payhist].[pay] 2")});
        auto* exporter = open<CPayrollExport>("CPayrollExport");
        QVERIFY(exporter);
        const QString out = dir.filePath(QStringLiteral("out.csv"));
        const QString hidden = dir.filePath(QStringLiteral(".out.csv-2g3h4j"));
        const auto leaveNoHiddenFile = qScopeGuard([&] { QFile::remove(hidden); });
        QVERIFY(nameWithAHiddenFile(out, hidden));
        answerFile(out);
        QStringList shown;
        SetMessageBoxHook([&](const QString& text, unsigned) {
            shown << text;
            if (!text.startsWith(QStringLiteral("An earlier payroll export")))
                return int(IDOK);
            // Another program, while the user reads the question.
            if (change == QLatin1String("append")) {
                QFile file(hidden);
                if (file.open(QIODevice::Append))
                    file.write("another program's\r\n");
                return int(IDYES);
            }
            QFile::remove(hidden);
            if (change == QLatin1String("replace"))
                write(hidden, "another program's\r\n");
            return int(IDYES);
        });
        const auto unhook = qScopeGuard([] { SetMessageBoxHook({}); });
        exporter->OnCmdMsg(CPayrollExport::IDC_EXPORT_PAYROLL, nullptr);
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown.front().startsWith(leftFileSaid(out, hidden)));
        QCOMPARE(read(out), QByteArray("N,P0,100\r\n"));
        QCOMPARE(read(hidden), change == QLatin1String("remove") ? QByteArray("<no file>")
                               : change == QLatin1String("replace")
                                   ? QByteArray("another program's\r\n")
                                   : QByteArray("N,P9,900\r\nanother program's\r\n"));
        QVERIFY2(shown.value(1).startsWith(
                     QStringLiteral("The earlier export's file was not given the name %1: "
                                    "another program has removed, replaced or changed %2 since the "
                                    "question was asked.")
                         .arg(QDir::toNativeSeparators(out), QDir::toNativeSeparators(hidden))),
                 qPrintable(shown.value(1)));
        QVERIFY(!shown.value(1).contains(QStringLiteral("still")));
        QCOMPARE(f->value("SELECT COUNT(*) FROM [PIEmployee]"), QStringLiteral("0"));
    }

    // Two programs ask about the same hidden file at once (neither waits for the other's
    // user), and the other program's user answers Yes first: it takes the name once, and this
    // user's Yes then names nothing and says the name was written since.
    void twoProgramsAskedAboutOneHiddenFileNameItOnce()
    {
        monthlyPaidAdams({QStringLiteral("N [Employee].[PayrollID] 1"), QStringLiteral("N [e-payhist].[pay] 2")});
        auto* exporter = open<CPayrollExport>("CPayrollExport");
        QVERIFY(exporter);
        const QString out = dir.filePath(QStringLiteral("out.csv"));
        const QString hidden = dir.filePath(QStringLiteral(".out.csv-5s6t7u"));
        const auto leaveNoHiddenFile = qScopeGuard([&] { QFile::remove(hidden); });
        QVERIFY(nameWithAHiddenFile(out, hidden));
        answerFile(out);
        bool otherNamed = false;
        QStringList shown;
        SetMessageBoxHook([&](const QString& text, unsigned) {
            shown << text;
            if (!text.startsWith(QStringLiteral("An earlier payroll export")))
                return int(IDOK);
            // The other program, asking about the same file while this user reads.
            CSavedFile::LeftStage other(hidden);
            QString reason;
            otherNamed = other.Free() && other.TakeName(out, &reason);
            return int(IDYES);
        });
        const auto unhook = qScopeGuard([] { SetMessageBoxHook({}); });
        exporter->OnCmdMsg(CPayrollExport::IDC_EXPORT_PAYROLL, nullptr);
        QVERIFY(otherNamed);
        QCOMPARE(read(out), QByteArray("N,P9,900\r\n"));
        QVERIFY(!QFile::exists(hidden));
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown.value(1).startsWith(QStringLiteral("%1 has been written since the question was asked")
                                               .arg(QDir::toNativeSeparators(out))),
                 qPrintable(shown.value(1)));
        QVERIFY(!shown.value(1).contains(QStringLiteral("still")));
        QCOMPARE(f->value("SELECT COUNT(*) FROM [PIEmployee]"), QStringLiteral("0"));
    }

    // The user answers Yes to give a hidden file the name, and between the checks after his
    // answer and the rename another program's export runs to the same name: it waits for that
    // rename before its commit, and is then refused with nothing recorded (its user chose to
    // replace the file the name held before), so the file the user named stays, and the next
    // export sends the change.
    void aYesAndALaterExportAtOnceKeepTheNamedFile()
    {
        monthlyPaidAdams({QStringLiteral("N [Employee].[PayrollID] 1"), QStringLiteral("N [e-payhist].[pay] 2")});
        auto* exporter = open<CPayrollExport>("CPayrollExport");
        QVERIFY(exporter);
        const QString out = dir.filePath(QStringLiteral("out.csv"));
        const QString hidden = dir.filePath(QStringLiteral(".out.csv-8v9w0x"));
        const auto leaveNoHiddenFile = hiddenFilesRemoved(out);
        QVERIFY(nameWithAHiddenFile(out, hidden));
        std::unique_ptr<CDatabase> watching = TestDb::open(app->GetDataSourceName());
        std::unique_ptr<OtherUserProcess::Running> later;
        SetSavePauseHook([&] {
            if (later)
                return;
            later = std::make_unique<OtherUserProcess::Running>(
                QStringLiteral("PayrollWindowsTest"), QStringLiteral("anExportGoingOn"),
                QStringList{app->GetDataSourceName(), out, QStringLiteral("changes, refused")});
            // It has written its file, and waits for this rename.
            TestWait::Until([&] {
                return later->Process().state() == QProcess::NotRunning || behind(*watching, hidden);
            });
        });
        const auto unhook = qScopeGuard([] { SetSavePauseHook({}); });
        answerFile(out);
        boxes->answers = {IDYES};
        exporter->OnCmdMsg(CPayrollExport::IDC_EXPORT_PAYROLL, nullptr);
        QVERIFY(later);
        const QString laterEnd = later->End();
        QVERIFY2(laterEnd.isEmpty(), qPrintable(laterEnd));
        QCOMPARE(read(out), QByteArray("N,P9,900\r\n"));
        QCOMPARE(CSavedFile::LeftStages(out), QFileInfoList());
        QCOMPARE(f->value("SELECT COUNT(*) FROM [PIEmployee]"), QStringLiteral("0"));
        PayrollExportCriteria criteria;
        criteria.profile = QStringLiteral("Monthly Pay");
        criteria.path = out;
        criteria.changesOnly = true;
        CPayrollExportRun next(criteria);
        QVERIFY2(next.Export(*watching, {}), qPrintable(next.Error()));
        QCOMPARE(read(out), QByteArray("N,P1,1500000\r\n"));
    }

    // A committed export killed before its rename left its file hidden; a later "Changes" export
    // to the same name has made its last check of the name and is about to commit when another
    // program's user answers Yes to give the hidden file the name. The two cannot both take the
    // name: the Yes is refused in words, the later export names its own file, and the hidden
    // file stays, recorded as sent, for the next export to say. No line recorded as sent is in
    // no file.
    void aYesWhileALaterExportCommitsIsRefused()
    {
        monthlyPaidAdams({QStringLiteral("N [Employee].[PayrollID] 1"), QStringLiteral("N [e-payhist].[pay] 2"),
                          QStringLiteral("U [Employee].[PayrollID] 1")});
        const QString out = dir.filePath(QStringLiteral("out.csv"));
        const QString said = dir.filePath(QStringLiteral("said.txt"));
        const auto leaveNoHiddenFile = hiddenFilesRemoved(out);
        const auto leaveNoSaid = qScopeGuard([&] { QFile::remove(said); });
        QVERIFY(write(out, "N,P0,100\r\n"));
        QVERIFY(exportKilledAfterItsCommit(out));
        const QFileInfoList left = CSavedFile::LeftStages(out);
        QCOMPARE(left.size(), 1);
        const QString stage = left.front().absoluteFilePath();
        f->exec(QStringLiteral("UPDATE [Employee] SET [PayrollID] = 'P2' WHERE [empid] = 1"));
        // The later export stands at its second pause: its wait done, the name checked.
        std::atomic<int> pauses = 0;
        std::atomic<bool> goOn = false;
        SetSavePauseHook([&] {
            if (++pauses == 2)
                TestWait::Until([&] { return goOn.load(); });
        });
        const auto unhook = qScopeGuard([] { SetSavePauseHook({}); });
        std::unique_ptr<CDatabase> watching = TestDb::open(app->GetDataSourceName());
        const auto later = std::make_unique<ChangesExportInThread>(app->GetDataSourceName(), out);
        const auto letGo = qScopeGuard([&] { goOn = true; });
        const bool paused = TestWait::Until([&] { return pauses >= 2; });
        OtherUserProcess::Running yes(QStringLiteral("PayrollWindowsTest"), QStringLiteral("aYesInAnotherProgram"),
                                      {app->GetDataSourceName(), out, said});
        // The Yes has named the hidden file, or its user has been told why not.
        const bool answered = TestWait::Until([&] { return !QFile::exists(stage) || QFile::exists(said); });
        goOn = true;
        QVERIFY2(later->Join(), qPrintable(later->Run().Error()));
        const QString yesEnd = yes.End();
        QVERIFY(paused && pauses == 2);
        QVERIFY(answered);
        QVERIFY2(yesEnd.isEmpty(), qPrintable(yesEnd));
        // The later export's lines under the name, the earlier's still hidden and recorded.
        QCOMPARE(read(out), QByteArray("U,P2\r\n"));
        QCOMPARE(read(stage), QByteArray("N,P1,1500000\r\n"));
        QVERIFY(overtaken(*watching, stage));
        QCOMPARE(f->value("SELECT [PayrollID] FROM [PIEmployee] WHERE [empid] = 1"), QStringLiteral("P2"));
        const QStringList shown = QString::fromUtf8(read(said)).split(QChar(0x1e));
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown.front().startsWith(leftFileSaid(out, stage)), qPrintable(shown.front()));
        QCOMPARE(shown.back(),
                 QStringLiteral("Another export to %1 is giving that name its own file just now: the earlier "
                                "export's file was not given the name, and is still %2.")
                     .arg(QDir::toNativeSeparators(out), QDir::toNativeSeparators(stage)));
        // The next export says it with both names, never offers it.
        auto* exporter = changesExportWindow(out);
        QVERIFY(exporter);
        const QStringList next = exportAnswering(exporter, 0, true);
        QVERIFY(!next.isEmpty());
        QVERIFY2(next.front().startsWith(leftFileSaid(out, stage)) &&
                     next.front().contains(QStringLiteral("A later export to")),
                 qPrintable(next.front()));
        QCOMPARE(read(out), QByteArray("U,P2\r\n"));
        QCOMPARE(read(stage), QByteArray("N,P1,1500000\r\n"));
    }
    // The other program of aYesWhileALaterExportCommitsIsRefused: its export window asks about
    // the hidden file beside the name, and its user answers Yes; what it was told is written to
    // a file, its boxes apart.
    void aYesInAnotherProgram()
    {
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 3)
            QSKIP("The other program of aYesWhileALaterExportCommitsIsRefused, run by it");
        auto* exporter = open<CPayrollExport>("CPayrollExport");
        QVERIFY(exporter);
        answerFile(other.at(1));
        boxes->answers = {IDYES};
        exporter->OnCmdMsg(CPayrollExport::IDC_EXPORT_PAYROLL, nullptr);
        QVERIFY(write(other.at(2), boxes->messages.join(QChar(0x1e)).toUtf8()));
    }

    // An export run meanwhile (asked about the hidden file, No) named its own file: the hidden
    // file, recorded as sent, is said with both names but never offered the name, whatever the
    // answer and whatever times the files carry (a copy may keep an older one). OK (the
    // default, Enter) runs this export and leaves both files, Cancel (Esc) does nothing.
    void aLaterExportsFileIsNeverReplacedByAnEarlierOne_data()
    {
        QTest::addColumn<int>("answer"); // 0: Enter, -1: Esc
        QTest::addColumn<bool>("backdated");
        // Yes gave it the name when it was offered as a question.
        QTest::newRow("Yes: the later file kept") << int(IDYES) << false;
        QTest::newRow("OK: exported, the later file kept") << int(IDOK) << false;
        QTest::newRow("Enter: exported, the later file kept") << 0 << false;
        QTest::newRow("Cancel: nothing, the later file kept") << int(IDCANCEL) << false;
        QTest::newRow("Esc: nothing, the later file kept") << -1 << false;
        QTest::newRow("later file dated before the hidden one, Enter: kept") << 0 << true;
    }
    void aLaterExportsFileIsNeverReplacedByAnEarlierOne()
    {
        QFETCH(int, answer);
        QFETCH(bool, backdated);
        monthlyPaidAdams({QStringLiteral("N [Employee].[PayrollID] 1"), QStringLiteral("N [e-payhist].[pay] 2"),
                          QStringLiteral("U [Employee].[PayrollID] 1")});
        const QString out = dir.filePath(QStringLiteral("out.csv"));
        const QString hidden = dir.filePath(QStringLiteral(".out.csv-7p8q9r"));
        const auto leaveNoHiddenFile = qScopeGuard([&] { QFile::remove(hidden); });
        QVERIFY(nameWithAHiddenFile(out, hidden));
        answerFile(out);
        // The export run meanwhile: asked, No, and its file named.
        auto* exporter = open<CPayrollExport>("CPayrollExport");
        QVERIFY(exporter);
        boxes->answers = {IDNO};
        QVERIFY(press(exporter, CPayrollExport::IDC_EXPORT_PAYROLL));
        QCOMPARE(read(out), QByteArray("N,P1,1500000\r\n"));
        if (backdated) {
            QFile later(out);
            QVERIFY(later.open(QIODevice::ReadWrite));
            QVERIFY(later.setFileTime(QFileInfo(hidden).lastModified().addSecs(-3600),
                                      QFileDevice::FileModificationTime));
        }
        boxes->messages.clear();
        exporter = open<CPayrollExport>("CPayrollExport");
        QVERIFY(exporter);
        exporter->m_nExport = 1;
        exporter->UpdateData(false);
        const bool runs = answer == IDOK || answer == 0;
        const QStringList shown = exportAnswering(exporter, answer, runs);
        QVERIFY(!shown.isEmpty());
        const QString name = QDir::toNativeSeparators(out);
        QVERIFY2(shown.front().startsWith(leftFileSaid(out, hidden)), qPrintable(shown.front()));
        QVERIFY2(shown.front().contains(QStringLiteral("A later export to %1 has been recorded as sent since, so "
                                                       "that file cannot take its place")
                                            .arg(name)),
                 qPrintable(shown.front()));
        // The later export's line is still under the name; the earlier file where it was, still
        // recorded.
        QCOMPARE(read(out), QByteArray("N,P1,1500000\r\n"));
        QCOMPARE(read(hidden), QByteArray("N,P9,900\r\n"));
        QCOMPARE(f->value("SELECT COUNT(*) FROM [PayrollExportFile]"), QStringLiteral("1"));
        QCOMPARE(shown.size(), runs ? 2 : 1);
        if (runs)
            QCOMPARE(shown.value(1), QStringLiteral("No employee was exported: nothing the profile sends has "
                                                    "changed since the last export. The file %1 was left as it "
                                                    "was.")
                                         .arg(name));
    }

    // Two exports to one name at once: the second is never asked about the file the first is
    // still writing beside the name, and the first's lines reach the name, once recorded.
    void anExportUnderWayIsNotOfferedToAnother()
    {
        monthlyPaidAdams({QStringLiteral("N [Employee].[PayrollID] 1"), QStringLiteral("N [e-payhist].[pay] 2")});
        const QString out = dir.filePath(QStringLiteral("out.csv"));
        std::unique_ptr<CDatabase> first = TestDb::open(app->GetDataSourceName());
        PayrollExportCriteria criteria;
        criteria.profile = QStringLiteral("Monthly Pay");
        criteria.path = out;
        CPayrollExportRun run(criteria);
        // Held once every line is written, its file open beside the name.
        HeldExport exporting(*first, run);
        QVERIFY(exporting.Held());
        QCOMPARE(CSavedFile::LeftStages(out).size(), 1);
        auto* exporter = open<CPayrollExport>("CPayrollExport");
        QVERIFY(exporter);
        answerFile(out);
        QSignalSpy finished(exporter, &CPayrollRunView::runFinished);
        exporter->OnCmdMsg(CPayrollExport::IDC_EXPORT_PAYROLL, nullptr);
        // Whatever the second export meets, it was asked nothing about the first's file.
        for (const QString& message : boxes->messages)
            QVERIFY2(!message.startsWith(QStringLiteral("An earlier payroll export")), qPrintable(message));
        const bool firstDone = exporting.LetGo();
        QVERIFY(finished.size() == 1 || finished.wait(TestWait::kBoundMs));
        QVERIFY2(firstDone, qPrintable(run.Error()));
        for (const QString& message : boxes->messages)
            QVERIFY2(!message.startsWith(QStringLiteral("An earlier payroll export")), qPrintable(message));
        QCOMPARE(read(out), QByteArray("N,P1,1500000\r\n"));
        QCOMPARE(f->value("SELECT COUNT(*) FROM [PIEmployee]"), QStringLiteral("1"));
        QCOMPARE(CSavedFile::LeftStages(out), QFileInfoList());
        QCOMPARE(f->value("SELECT COUNT(*) FROM [PayrollExportFile]"), QStringLiteral("0"));
    }

    // Two exports to one name, the first held between its commit and its file's taking the
    // name (a program stopped there, a share slow to rename) while the second runs: the second
    // replaces only the file its user chose, so once the first has named its own it is refused
    // in words with nothing recorded as sent, and the next "Changes" export sends its change.
    void aLaterExportDoesNotReplaceAFileNamedWhileItWaited()
    {
        monthlyPaidAdams({QStringLiteral("N [Employee].[PayrollID] 1"), QStringLiteral("N [e-payhist].[pay] 2"),
                          QStringLiteral("U [Employee].[PayrollID] 1")});
        const QString out = dir.filePath(QStringLiteral("out.csv"));
        const auto leaveNoHiddenFile = hiddenFilesRemoved(out);
        std::unique_ptr<CDatabase> first = TestDb::open(app->GetDataSourceName());
        std::unique_ptr<CDatabase> watching = TestDb::open(app->GetDataSourceName());
        PayrollExportCriteria criteria;
        criteria.profile = QStringLiteral("Monthly Pay");
        criteria.path = out;
        criteria.changesOnly = true;
        CPayrollExportRun firstRun(criteria);
        std::unique_ptr<ChangesExportInThread> second;
        QString firstStage;
        bool secondBehind = false;
        firstRun.AfterRecording([&] {
            const QFileInfoList stages = CSavedFile::LeftStages(out);
            if (stages.size() == 1)
                firstStage = stages.front().absoluteFilePath();
            // A change the first did not send, which the second sends.
            f->exec(QStringLiteral("UPDATE [Employee] SET [PayrollID] = 'P2' WHERE [empid] = 1"));
            second = std::make_unique<ChangesExportInThread>(app->GetDataSourceName(), out);
            secondBehind = second->EndedOrBehind(*watching, firstStage);
        });
        const bool firstDone = firstRun.Export(*first, {});
        QVERIFY(second);
        const bool secondDone = second->Join();
        QVERIFY(!firstStage.isEmpty());
        QVERIFY(secondBehind);
        QVERIFY2(firstDone, qPrintable(firstRun.Error()));
        QVERIFY(!secondDone);
        QVERIFY2(second->Run().Error().startsWith(
                     QStringLiteral("The payroll export was not recorded as sent: while it waited, another export "
                                    "(or another program) wrote %1,")
                         .arg(QDir::toNativeSeparators(out))),
                 qPrintable(second->Run().Error()));
        QCOMPARE(read(out), QByteArray("N,P1,1500000\r\n"));
        QCOMPARE(CSavedFile::LeftStages(out), QFileInfoList());
        QCOMPARE(f->value("SELECT [PayrollID] FROM [PIEmployee] WHERE [empid] = 1"), QStringLiteral("P1"));
        QCOMPARE(f->value("SELECT COUNT(*) FROM [PayrollExportFile]"), QStringLiteral("0"));
        // Nothing of the second was recorded: the next "Changes" export sends its change.
        CPayrollExportRun next(criteria);
        QVERIFY2(next.Export(*first, {}), qPrintable(next.Error()));
        QCOMPARE(read(out), QByteArray("U,P2\r\n"));
    }
    // The later export waits, before its commit, for an earlier one stopped between its commit
    // and its rename, and its program is ended meanwhile: it ends with nothing recorded and its
    // file removed; once the earlier program has gone too, the next export offers the earlier
    // file, whose lines Yes names.
    void aLaterExportWaitingForAnEarlierEndsWithItsProgram()
    {
        monthlyPaidAdams({QStringLiteral("N [Employee].[PayrollID] 1"), QStringLiteral("N [e-payhist].[pay] 2"),
                          QStringLiteral("U [Employee].[PayrollID] 1")});
        const QString out = dir.filePath(QStringLiteral("out.csv"));
        const auto leaveNoHiddenFile = hiddenFilesRemoved(out);
        QVERIFY(write(out, "N,P0,100\r\n"));
        {
            const auto earlier = otherExport("anExportKilled", out, QStringLiteral("after its commit"));
            QVERIFY(earlier);
            f->exec(QStringLiteral("UPDATE [Employee] SET [PayrollID] = 'P2' WHERE [empid] = 1"));
            const QString later = OtherUserProcess::Run(QStringLiteral("PayrollWindowsTest"),
                                                        QStringLiteral("anExportEndedWhileItWaits"),
                                                        {app->GetDataSourceName(), out});
            QVERIFY2(later.isEmpty(), qPrintable(later));
            earlier->Process().kill();
            QVERIFY(TestWait::Ended(earlier->Process()));
        }
        QCOMPARE(read(out), QByteArray("N,P0,100\r\n"));
        QCOMPARE(CSavedFile::LeftStages(out).size(), 1);
        QCOMPARE(f->value("SELECT COUNT(*) FROM [PayrollExportFile] WHERE [ChosenFile] IS NOT NULL"),
                 QStringLiteral("1"));
        QCOMPARE(f->value("SELECT [PayrollID] FROM [PIEmployee] WHERE [empid] = 1"), QStringLiteral("P1"));
        auto* exporter = open<CPayrollExport>("CPayrollExport");
        QVERIFY(exporter);
        answerFile(out);
        boxes->answers = {IDYES};
        exporter->OnCmdMsg(CPayrollExport::IDC_EXPORT_PAYROLL, nullptr);
        QCOMPARE(boxes->messages.size(), 2);
        QVERIFY2(boxes->messages.at(0).contains(QStringLiteral("Give that file the name")),
                 qPrintable(boxes->messages.at(0)));
        QCOMPARE(read(out), QByteArray("N,P1,1500000\r\n"));
    }
    // The export window's run waits, before its commit, for an earlier export stopped between
    // its commit and its rename, and the user presses Cancel: the wait ends, the export is said
    // cancelled with nothing recorded as sent, its file is removed and the name left as it was.
    // A file name holding what a progress bar reads as a figure is said as typed.
    void aCancelWhileTheExportWaitsRecordsNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("out.csv");
        QTest::newRow("percent signs") << QStringLiteral("pay %v of %m, %p%.csv");
    }
    void aCancelWhileTheExportWaitsRecordsNothing()
    {
        QFETCH(QString, name);
        const QString out = dir.filePath(name);
        const auto leaveNoHiddenFile = hiddenFilesRemoved(out);
        WindowBehindAnEarlier standing;
        windowBehindAnEarlier(out, standing);
        QVERIFY(standing.exporter);
        const auto& [earlier, earlierStage, watching, finished, exporter] = standing;
        // The wait is said, with why, while the run stands.
        const auto* progress = exporter->GetDlgItem<QProgressBar>(CPayrollRunView::IDC_PROGRESS);
        QVERIFY(progress);
        const QString waiting = QStringLiteral("Waiting for an earlier export to %1 to give its own file that name; "
                                               "nothing of this export is recorded as sent yet.")
                                    .arg(QDir::toNativeSeparators(out));
        QTRY_VERIFY_WITH_TIMEOUT(progress->isVisible() && progress->toolTip() == waiting, TestWait::kBoundMs);
        // What the bar shows, less the invisible joiners that keep it from reading a % as a figure.
        QCOMPARE(progress->text().remove(QChar(0x2060)), waiting);
        auto* cancel = exporter->GetDlgItem<QPushButton>(CPayrollRunView::IDC_CANCEL_RUN);
        QVERIFY(cancel && cancel->isVisible() && cancel->isEnabled());
        cancel->click();
        QVERIFY(finished->size() == 1 || finished->wait(TestWait::kBoundMs));
        QCOMPARE(boxes->messages,
                 QStringList{QStringLiteral("The payroll export was cancelled: nothing was recorded as sent, "
                                            "and %1 was left as it was.")
                                 .arg(QDir::toNativeSeparators(out))});
        QCOMPARE(read(out), QByteArray("N,P0,100\r\n"));
        QCOMPARE(CSavedFile::LeftStages(out), QFileInfoList{QFileInfo(earlierStage)});
        QCOMPARE(f->value("SELECT [PayrollID] FROM [PIEmployee] WHERE [empid] = 1"), QStringLiteral("P1"));
        QCOMPARE(f->value("SELECT COUNT(*) FROM [PayrollExportFile]"), QStringLiteral("1"));
        earlier->Process().kill();
        QVERIFY(TestWait::Ended(earlier->Process()));
    }
    // The earlier export, stopped between its commit and its rename, is killed while the
    // window's export waits for it: the wait ends, and the window's export, whose user chose
    // the file the name still holds, commits and names its file, and its completion says the
    // earlier file, hidden, recorded as sent, with what to do; the next export says it with
    // both names, never offering it.
    void anEarlierExportKilledWhileTheLaterWaits()
    {
        const QString out = dir.filePath(QStringLiteral("out.csv"));
        const auto leaveNoHiddenFile = hiddenFilesRemoved(out);
        WindowBehindAnEarlier standing;
        windowBehindAnEarlier(out, standing);
        QVERIFY(standing.exporter);
        const auto& [earlier, earlierStage, watching, finished, exporter] = standing;
        earlier->Process().kill();
        QVERIFY(TestWait::Ended(earlier->Process()));
        QVERIFY(finished->size() == 1 || finished->wait(TestWait::kBoundMs));
        QCOMPARE(boxes->messages.size(), 1);
        const QString hidden = QDir::toNativeSeparators(earlierStage);
        QVERIFY2(boxes->messages.front().startsWith(QStringLiteral("Payroll Export Complete.\n\n") +
                                                     leftFileSaid(out, earlierStage)) &&
                     boxes->messages.front().endsWith(
                         QStringLiteral("\n\nThis export has been recorded as sent since, so that file cannot take "
                                        "its place: give the payroll %2 as well as %1, then move or delete %2.")
                             .arg(QDir::toNativeSeparators(out), hidden)),
                 qPrintable(boxes->messages.front()));
        QCOMPARE(read(out), QByteArray("U,P2\r\n"));
        QCOMPARE(read(earlierStage), QByteArray("N,P1,1500000\r\n"));
        QCOMPARE(f->value("SELECT [PayrollID] FROM [PIEmployee] WHERE [empid] = 1"), QStringLiteral("P2"));
        QCOMPARE(CSavedFile::LeftStages(out), QFileInfoList{QFileInfo(earlierStage)});
        boxes->messages.clear();
        auto* next = changesExportWindow(out);
        QVERIFY(next);
        const QStringList shown = exportAnswering(next, IDOK, true);
        QVERIFY(!shown.isEmpty());
        QVERIFY2(shown.front().contains(QStringLiteral("A later export to %1 has been recorded as sent since")
                                            .arg(QDir::toNativeSeparators(out))),
                 qPrintable(shown.front()));
        QCOMPARE(read(out), QByteArray("U,P2\r\n"));
    }
    // The user's own file under the name is changed by another program while an export to it
    // runs, no other export about: the export replaces only the file its user chose, so it is
    // refused in words naming the file, records nothing and keeps what the other program
    // wrote; the next export replaces that. A file taken away meanwhile is no refusal.
    void aFileChangedByAnotherProgramWhileTheExportRuns_data()
    {
        QTest::addColumn<bool>("removed");
        QTest::newRow("rewritten: refused") << false;
        QTest::newRow("taken away: exported") << true;
    }
    void aFileChangedByAnotherProgramWhileTheExportRuns()
    {
        QFETCH(bool, removed);
        monthlyPaidAdams({QStringLiteral("N [Employee].[PayrollID] 1"), QStringLiteral("N [e-payhist].[pay] 2")});
        const QString out = dir.filePath(QStringLiteral("out.csv"));
        const auto leaveNoHiddenFile = hiddenFilesRemoved(out);
        QVERIFY(write(out, "N,P0,100\r\n"));
        SetSavePauseHook([&] {
            if (removed)
                QFile::remove(out);
            else
                write(out, "edited by hand\r\n");
        });
        const auto unhook = qScopeGuard([] { SetSavePauseHook({}); });
        PayrollExportCriteria criteria;
        criteria.profile = QStringLiteral("Monthly Pay");
        criteria.path = out;
        criteria.changesOnly = true;
        std::unique_ptr<CDatabase> own = TestDb::open(app->GetDataSourceName());
        CPayrollExportRun run(criteria);
        const bool done = run.Export(*own, {});
        SetSavePauseHook({});
        QCOMPARE(CSavedFile::LeftStages(out), QFileInfoList());
        if (removed) {
            QVERIFY2(done, qPrintable(run.Error()));
            QCOMPARE(read(out), QByteArray("N,P1,1500000\r\n"));
            return;
        }
        QVERIFY(!done);
        // No earlier export is recorded for the name: the user is not told one wrote his file.
        QCOMPARE(run.Error(),
                 QStringLiteral("The payroll export was not recorded as sent: while it ran, another program (or "
                                "another export) wrote %1, and this export replaces only the file that was there "
                                "when it began.\n\nNothing was sent, and %1 was left as it now is. Export again "
                                "to send these changes; the file then under that name is the one it replaces.")
                     .arg(QDir::toNativeSeparators(out)));
        QCOMPARE(read(out), QByteArray("edited by hand\r\n"));
        QCOMPARE(f->value("SELECT COUNT(*) FROM [PIEmployee]"), QStringLiteral("0"));
        CPayrollExportRun next(criteria);
        QVERIFY2(next.Export(*own, {}), qPrintable(next.Error()));
        QCOMPARE(read(out), QByteArray("N,P1,1500000\r\n"));
    }
    // The export window closed while its run waits, before its commit, for an earlier export
    // stopped between its commit and its rename: the window does not close under the run (nor
    // hang the program), and once the earlier export has named its file the run is refused, in
    // words, with nothing recorded: it replaces only the file its user chose.
    void closingTheWindowWhileTheExportWaits()
    {
        monthlyPaidAdams({QStringLiteral("N [Employee].[PayrollID] 1"), QStringLiteral("N [e-payhist].[pay] 2"),
                          QStringLiteral("U [Employee].[PayrollID] 1")});
        const QString out = dir.filePath(QStringLiteral("out.csv"));
        const auto leaveNoHiddenFile = hiddenFilesRemoved(out);
        QString earlierStage;
        const auto earlier = exportHeldAfterItsCommit(out, out, earlierStage);
        QVERIFY(earlier);
        f->exec(QStringLiteral("UPDATE [Employee] SET [PayrollID] = 'P2' WHERE [empid] = 1"));
        const std::unique_ptr<CDatabase> watching = TestDb::open(app->GetDataSourceName());
        std::unique_ptr<QSignalSpy> finished;
        auto* exporter = windowExportWaitingBehind(out, *watching, earlierStage, finished);
        QVERIFY(exporter);
        QPointer<CMDIChildWnd> frame = exporter->GetParentFrame();
        QVERIFY(frame);
        std::atomic<bool> closed{false};
        std::thread ender([&] {
            // Should the close wait for the run, the earlier export goes on after a bound.
            if (!TestWait::Until([&] { return closed.load(); }))
                earlier->End();
        });
        frame->close();
        closed = true;
        ender.join();
        QVERIFY(frame);
        const QString earlierEnd = earlier->End();
        QVERIFY2(earlierEnd.isEmpty(), qPrintable(earlierEnd));
        QVERIFY(finished->size() == 1 || finished->wait(TestWait::kBoundMs));
        QCOMPARE(read(out), QByteArray("N,P1,1500000\r\n"));
        QCOMPARE(boxes->messages.size(), 1);
        QVERIFY2(boxes->messages.front().startsWith(QStringLiteral("The payroll export was not recorded as sent")),
                 qPrintable(boxes->messages.front()));
        QCOMPARE(f->value("SELECT [PayrollID] FROM [PIEmployee] WHERE [empid] = 1"), QStringLiteral("P1"));
    }
    // The later export of aLaterExportWaitingForAnEarlierEndsWithItsProgram, whose program is
    // ended while it waits for the earlier export's rename.
    void anExportEndedWhileItWaits()
    {
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 2)
            QSKIP("The later export of aLaterExportWaitingForAnEarlierEndsWithItsProgram, run by it");
        const QFileInfoList earlier = CSavedFile::LeftStages(other.at(1));
        QCOMPARE(earlier.size(), 1);
        ChangesExportInThread run(other.at(0), other.at(1));
        std::unique_ptr<CDatabase> watching = TestDb::open(other.at(0));
        const bool waited = run.EndedOrBehind(*watching, earlier.front().absoluteFilePath());
        ProgramEnd::Request();
        if (!run.Ended())
            std::_Exit(3);
        const bool done = run.Join();
        QVERIFY(waited);
        QVERIFY(!done);
        QVERIFY2(run.Run().Error().contains(QStringLiteral("The program ended while the export waited")),
                 qPrintable(run.Run().Error()));
    }
    // Three exports to one name: the first stopped between its commit and its rename, the
    // second killed while it waits for the first, the third run meanwhile. The third waits for
    // the first too, and once the first has named its file it is refused with nothing recorded
    // (it replaces only the file its user chose): the name holds the first's lines.
    void aThirdExportWaitsForTheFirstWhenTheSecondIsKilled()
    {
        monthlyPaidAdams({QStringLiteral("N [Employee].[PayrollID] 1"), QStringLiteral("N [e-payhist].[pay] 2"),
                          QStringLiteral("U [Employee].[PayrollID] 1")});
        const QString out = dir.filePath(QStringLiteral("out.csv"));
        const auto leaveNoHiddenFile = hiddenFilesRemoved(out);
        std::unique_ptr<CDatabase> watching = TestDb::open(app->GetDataSourceName());
        HeldAndKilled exports;
        firstHeldSecondKilled(out, *watching, exports);
        if (QTest::currentTestFailed())
            return;
        const QString& secondStage = exports.secondStage;
        f->exec(QStringLiteral("UPDATE [Employee] SET [PayrollID] = 'P3' WHERE [empid] = 1"));
        ChangesExportInThread third(app->GetDataSourceName(), out);
        // The third has written its file and waits for the first.
        QVERIFY(third.EndedOrBehind(*watching, exports.firstStage));
        const QString firstEnd = exports.first->End();
        QVERIFY2(firstEnd.isEmpty(), qPrintable(firstEnd));
        QVERIFY(!third.Join());
        QVERIFY2(third.Run().Error().startsWith(QStringLiteral("The payroll export was not recorded as sent")),
                 qPrintable(third.Run().Error()));
        QCOMPARE(read(out), QByteArray("N,P1,1500000\r\n"));
        QCOMPARE(CSavedFile::LeftStages(out), QFileInfoList{QFileInfo(secondStage)});
        QCOMPARE(f->value("SELECT [PayrollID] FROM [PIEmployee] WHERE [empid] = 1"), QStringLiteral("P1"));
    }
    // The first export stopped between its commit and its rename, the second killed while it
    // waits to commit after the first: the window's export is asked about neither hidden file
    // (the first's is still being named, the second's recorded nothing and is removed), waits
    // for the first and, once the first has named its file, is refused; the next export sends
    // the change.
    void aHiddenFileIsNotOfferedWhileAnEarlierExportIsStillNamingItsOwn()
    {
        monthlyPaidAdams({QStringLiteral("N [Employee].[PayrollID] 1"), QStringLiteral("N [e-payhist].[pay] 2"),
                          QStringLiteral("U [Employee].[PayrollID] 1")});
        const QString out = dir.filePath(QStringLiteral("out.csv"));
        const auto leaveNoHiddenFile = hiddenFilesRemoved(out);
        std::unique_ptr<CDatabase> watching = TestDb::open(app->GetDataSourceName());
        HeldAndKilled exports;
        firstHeldSecondKilled(out, *watching, exports);
        if (QTest::currentTestFailed())
            return;
        const QString& secondStage = exports.secondStage;
        std::unique_ptr<QSignalSpy> finished;
        auto* exporter = windowExportWaitingBehind(out, *watching, exports.firstStage, finished);
        QVERIFY(exporter);
        const QString firstEnd = exports.first->End();
        QVERIFY2(firstEnd.isEmpty(), qPrintable(firstEnd));
        QVERIFY(finished->size() == 1 || finished->wait(TestWait::kBoundMs));
        QCOMPARE(read(out), QByteArray("N,P1,1500000\r\n"));
        QCOMPARE(CSavedFile::LeftStages(out), QFileInfoList());
        QCOMPARE(boxes->messages.size(), 1);
        QVERIFY2(boxes->messages.front().startsWith(QStringLiteral("The payroll export was not recorded as sent")),
                 qPrintable(boxes->messages.front()));
        boxes->messages.clear();
        exporter = changesExportWindow(out);
        QVERIFY(exporter);
        QVERIFY(press(exporter, CPayrollExport::IDC_EXPORT_PAYROLL));
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("Payroll Export Complete.")});
        QCOMPARE(read(out), QByteArray("U,P2\r\n"));
        QCOMPARE(CSavedFile::LeftStages(out), QFileInfoList());
    }
    // An export to a name not yet written, through a folder reached by a link, is killed
    // between its commit and its rename: its file is offered by the next export to that file
    // however the user reaches it (the folder's own path, or the link once the name holds a
    // file), and Yes names it.
    void aHiddenFileIsOfferedWhateverPathReachesItsName_data()
    {
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("the folder's own path: offered") << false;
        QTest::newRow("the link again, the name written since: offered") << true;
    }
    void aHiddenFileIsOfferedWhateverPathReachesItsName()
    {
        QFETCH(bool, throughLink);
        monthlyPaidAdams({QStringLiteral("N [Employee].[PayrollID] 1"), QStringLiteral("N [e-payhist].[pay] 2")});
        QTemporaryDir linkDir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("real")));
        const QString linked = linkDir.filePath(QStringLiteral("linked"));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("real")), linked));
        const QString out = dir.filePath(QStringLiteral("real/out.csv"));
        const QString viaLink = linked + QStringLiteral("/out.csv");
        const auto leaveNoHiddenFile = hiddenFilesRemoved(out);
        QVERIFY(exportKilledAfterItsCommit(viaLink));
        const QFileInfoList left = CSavedFile::LeftStages(out);
        QCOMPARE(left.size(), 1);
        if (throughLink)
            QVERIFY(write(out, "N,P0,100\r\n"));
        auto* exporter = open<CPayrollExport>("CPayrollExport");
        QVERIFY(exporter);
        answerFile(throughLink ? viaLink : out);
        boxes->answers = {IDYES};
        QSignalSpy finished(exporter, &CPayrollRunView::runFinished);
        exporter->OnCmdMsg(CPayrollExport::IDC_EXPORT_PAYROLL, nullptr);
        QVERIFY(!exporter->IsRunning() || finished.wait(TestWait::kBoundMs));
        QVERIFY(!boxes->messages.isEmpty());
        QVERIFY2(boxes->messages.front().contains(QStringLiteral("Give that file the name")),
                 qPrintable(boxes->messages.front()));
        QCOMPARE(read(out), QByteArray("N,P1,1500000\r\n"));
        QCOMPARE(CSavedFile::LeftStages(out), QFileInfoList());
        QCOMPARE(f->value("SELECT COUNT(*) FROM [PayrollExportFile]"), QStringLiteral("0"));
    }
    // The name's folder is reached by a link, and the link is pointed at another folder while
    // the second export writes, an earlier export into the first folder stopped between its
    // commit and its rename: the second's file was written beside the earlier one, so it still
    // waits for that one's rename, and is then refused, the earlier file having taken the name
    // it would replace; nothing goes into the other folder.
    void aLinkRepointedWhileTheExportWritesStillWaitsForTheEarlier()
    {
        monthlyPaidAdams({QStringLiteral("N [Employee].[PayrollID] 1"), QStringLiteral("N [e-payhist].[pay] 2"),
                          QStringLiteral("U [Employee].[PayrollID] 1")});
        QTemporaryDir linkDir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("first")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("other")));
        const QString linked = linkDir.filePath(QStringLiteral("linked"));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("first")), linked));
        const QString viaLink = linked + QStringLiteral("/out.csv");
        const QString out = dir.filePath(QStringLiteral("first/out.csv"));
        const auto leaveNoHiddenFile = hiddenFilesRemoved(out);
        std::unique_ptr<CDatabase> watching = TestDb::open(app->GetDataSourceName());
        QString firstStage;
        const auto first = exportHeldAfterItsCommit(viaLink, out, firstStage);
        QVERIFY(first);
        f->exec(QStringLiteral("UPDATE [Employee] SET [PayrollID] = 'P2' WHERE [empid] = 1"));
        std::atomic<bool> repointed{false};
        // Asked at each employee, once its file is open beside the name.
        const auto repoint = [&] {
            if (!repointed.exchange(true))
                repointed = QFile::remove(linked) && QFile::link(dir.filePath(QStringLiteral("other")), linked);
            return false;
        };
        ChangesExportInThread second(app->GetDataSourceName(), viaLink, repoint);
        QVERIFY(second.EndedOrBehind(*watching, firstStage));
        const QString firstEnd = first->End();
        QVERIFY2(firstEnd.isEmpty(), qPrintable(firstEnd));
        const bool secondDone = second.Join();
        QVERIFY(repointed.load());
        QVERIFY(!secondDone);
        QVERIFY2(second.Run().Error().startsWith(QStringLiteral("The payroll export was not recorded as sent")),
                 qPrintable(second.Run().Error()));
        QCOMPARE(read(out), QByteArray("N,P1,1500000\r\n"));
        QCOMPARE(CSavedFile::LeftStages(out), QFileInfoList());
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("other/out.csv"))));
    }
    // The name the user chose is a link to his file in another folder, and an export to it is
    // killed between its commit and its rename: the next export offers its file, Yes puts the
    // lines into the file the link leads to, and the link stays a link.
    void aHiddenFileOfANameThatIsALinkTakesTheLinkedFile()
    {
        monthlyPaidAdams({QStringLiteral("N [Employee].[PayrollID] 1"), QStringLiteral("N [e-payhist].[pay] 2")});
        QTemporaryDir otherDir;
        const QString target = otherDir.filePath(QStringLiteral("pay.csv"));
        QVERIFY(write(target, "N,P0,100\r\n"));
        const QString out = dir.filePath(QStringLiteral("out.csv"));
        QFile::remove(out);
        QVERIFY(QFile::link(target, out));
        const auto removeLink = qScopeGuard([out] { QFile::remove(out); });
        const auto leaveNoHiddenFile = hiddenFilesRemoved(out);
        QVERIFY(exportKilledAfterItsCommit(out));
        QCOMPARE(read(target), QByteArray("N,P0,100\r\n"));
        QCOMPARE(CSavedFile::LeftStages(out).size(), 1);
        auto* exporter = open<CPayrollExport>("CPayrollExport");
        QVERIFY(exporter);
        answerFile(out);
        boxes->answers = {IDYES};
        QSignalSpy finished(exporter, &CPayrollRunView::runFinished);
        exporter->OnCmdMsg(CPayrollExport::IDC_EXPORT_PAYROLL, nullptr);
        QVERIFY(!exporter->IsRunning() || finished.wait(TestWait::kBoundMs));
        QVERIFY(!boxes->messages.isEmpty());
        QVERIFY2(boxes->messages.front().contains(QStringLiteral("Give that file the name")),
                 qPrintable(boxes->messages.front()));
        QVERIFY(QFileInfo(out).isSymLink());
        QCOMPARE(read(target), QByteArray("N,P1,1500000\r\n"));
        QCOMPARE(CSavedFile::LeftStages(out), QFileInfoList());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).filter(
                     QStringLiteral("out.csv")),
                 QStringList{QStringLiteral("out.csv")});
        QCOMPARE(f->value("SELECT COUNT(*) FROM [PayrollExportFile]"), QStringLiteral("0"));
    }
    // An export of aThirdExportWaitsForTheFirstWhenTheSecondIsKilled: "all" is held between
    // its commit and its rename until the test ends its program, then goes on; "changes" runs
    // until it is killed; "changes, refused" runs and is refused, the name written meanwhile.
    void anExportGoingOn()
    {
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 3)
            QSKIP("An export of aThirdExportWaitsForTheFirstWhenTheSecondIsKilled, run by it");
        std::unique_ptr<CDatabase> db = TestDb::open(other.at(0));
        PayrollExportCriteria criteria;
        criteria.profile = QStringLiteral("Monthly Pay");
        criteria.path = other.at(1);
        criteria.changesOnly = other.at(2).startsWith(QLatin1String("changes"));
        CPayrollExportRun run(criteria);
        if (!criteria.changesOnly)
            run.AfterRecording([] { OtherUserProcess::Running::WaitForTheEnd(); });
        const bool done = run.Export(*db, {});
        if (other.at(2) != QLatin1String("changes, refused")) {
            QVERIFY2(done, qPrintable(run.Error()));
            return;
        }
        QVERIFY(!done);
        QVERIFY2(run.Error().startsWith(QStringLiteral("The payroll export was not recorded as sent: while it "
                                                       "waited, another export (or another program) wrote")),
                 qPrintable(run.Error()));
    }

    // Two "Changes" exports at once, to two files: a change goes into one of them only, and
    // the other sends it no more (the second waits for the first, or is refused in words).
    void twoChangesExportsAtOnceSendAChangeOnce()
    {
        monthlyPaidAdams({QStringLiteral("N [Employee].[PayrollID] 1"), QStringLiteral("U [Employee].[PayrollID] 1")});
        PayrollExportCriteria criteria;
        criteria.profile = QStringLiteral("Monthly Pay");
        criteria.path = dir.filePath(QStringLiteral("all.csv"));
        {
            CPayrollExportRun all(criteria);
            QVERIFY2(all.Export(*app->GetDatabase(false), {}), qPrintable(all.Error()));
        }
        f->exec(QStringLiteral("UPDATE [Employee] SET [PayrollID] = 'P2' WHERE [empid] = 1"));
        const QString firstFile = dir.filePath(QStringLiteral("first.csv"));
        const QString secondFile = dir.filePath(QStringLiteral("second.csv"));
        std::unique_ptr<CDatabase> first = TestDb::open(app->GetDataSourceName());
        criteria.path = firstFile;
        criteria.changesOnly = true;
        CPayrollExportRun run(criteria);
        // Held once every line is written, before its commit.
        HeldExport exporting(*first, run);
        QVERIFY(exporting.Held());
        auto* exporter = changesExportWindow(secondFile);
        QVERIFY(exporter);
        QSignalSpy finished(exporter, &CPayrollRunView::runFinished);
        exporter->OnCmdMsg(CPayrollExport::IDC_EXPORT_PAYROLL, nullptr);
        // The second has ended, or waits for the first (on PostgreSQL a lock it waits for).
        if (TestDb::isPostgres()) {
            std::unique_ptr<CDatabase> watching = TestDb::open(app->GetDataSourceName());
            QVERIFY(TestWait::Until([&] { return finished.size() == 1 || TestWait::LockWaiters(*watching) > 0; }));
        }
        const bool firstDone = exporting.LetGo();
        QVERIFY(finished.size() == 1 || finished.wait(TestWait::kBoundMs));
        QVERIFY2(firstDone, qPrintable(run.Error()));
        QCOMPARE(read(firstFile), QByteArray("U,P2\r\n"));
        QCOMPARE(read(secondFile), QByteArray("<no file>"));
        QCOMPARE(f->value("SELECT [PayrollID] FROM [PIEmployee] WHERE [empid] = 1"), QStringLiteral("P2"));
    }

    // An export's program ended (killed) before its commit leaves a hidden file the next
    // export removes, never offering it; one ended between its commit and its file's taking
    // the name leaves the file it recorded as sent, which the next export offers and names. The
    // hidden file is held while its export runs, and is its owner's alone (a whole payroll
    // file); named, it takes the mode of the file it replaces.
    void exportsKilledLeaveWhatTheNextDoesRight()
    {
        monthlyPaidAdams({QStringLiteral("N [Employee].[PayrollID] 1"), QStringLiteral("N [e-payhist].[pay] 2"),
                          QStringLiteral("U [Employee].[PayrollID] 1")});
        const QString out = dir.filePath(QStringLiteral("out.csv"));
        const auto leaveNoHiddenFile = hiddenFilesRemoved(out);
        QVERIFY(write(out, "N,P0,100\r\n"));
        QVERIFY(QFile::setPermissions(out, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        const auto modeOf = [](const QString& path) {
            struct stat st {};
            return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
        };
        QFileInfoList left;
        for (const char* moment : {"before its commit", "after its commit"}) {
            const auto other = otherExport("anExportKilled", out, QLatin1String(moment));
            QVERIFY(other);
            const QFileInfoList stages = CSavedFile::LeftStages(out);
            QCOMPARE(stages.size(), left.size() + 1);
            QVERIFY(TestWait::HoldsLockOn(other->Process().processId(), stages.back().absoluteFilePath()));
            QCOMPARE(modeOf(stages.back().absoluteFilePath()), 0600);
            other->Process().kill();
            QVERIFY(TestWait::Ended(other->Process()));
            left = stages;
        }
        QCOMPARE(read(out), QByteArray("N,P0,100\r\n"));
        const QString sent = QDir::toNativeSeparators(left.back().absoluteFilePath());
        const QString unsent = left.front().absoluteFilePath();
        // The file the second recorded as sent is offered, and Yes names it.
        auto* exporter = open<CPayrollExport>("CPayrollExport");
        QVERIFY(exporter);
        answerFile(out);
        boxes->answers = {IDYES};
        exporter->OnCmdMsg(CPayrollExport::IDC_EXPORT_PAYROLL, nullptr);
        QCOMPARE(boxes->messages.size(), 2);
        QVERIFY2(boxes->messages.front().contains(sent), qPrintable(boxes->messages.front()));
        QCOMPARE(read(out), QByteArray("N,P1,1500000\r\n"));
        QCOMPARE(modeOf(out), 0640);
        QCOMPARE(f->value("SELECT COUNT(*) FROM [PIEmployee]"), QStringLiteral("1"));
        // The first's was removed unoffered: the next export runs, and finds nothing changed since.
        QVERIFY(!QFile::exists(unsent));
        boxes->messages.clear();
        exporter = open<CPayrollExport>("CPayrollExport");
        exporter->m_nExport = 1;
        exporter->UpdateData(false);
        QVERIFY(press(exporter, CPayrollExport::IDC_EXPORT_PAYROLL));
        QCOMPARE(boxes->messages,
                 QStringList{QStringLiteral("No employee was exported: nothing the profile sends has changed since the "
                                            "last export. The file %1 was left as it was.")
                                 .arg(QDir::toNativeSeparators(out))});
        QCOMPARE(read(out), QByteArray("N,P1,1500000\r\n"));
        QCOMPARE(CSavedFile::LeftStages(out), QFileInfoList());
    }
    // Beside the name, under a hidden file's name, a link to a file elsewhere: the export
    // neither removes it nor touches what it leads to, and its own file keeps the name's mode.
    void aLinkBesideTheNameIsNeitherRemovedNorFollowed()
    {
        monthlyPaidAdams({QStringLiteral("N [Employee].[PayrollID] 1"), QStringLiteral("N [e-payhist].[pay] 2")});
        const QString out = dir.filePath(QStringLiteral("out.csv"));
        const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.csv"));
        const QString link = dir.filePath(QStringLiteral(".out.csv-l1nk00"));
        const auto leaveNothing = qScopeGuard([&] { QFile::remove(link); QFile::remove(elsewhere); });
        QVERIFY(write(out, "N,P0,100\r\n") && write(elsewhere, "kept\n"));
        QVERIFY(QFile::setPermissions(out, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QVERIFY(QFile::link(elsewhere, link));
        QCOMPARE(CSavedFile::LeftStages(out), QFileInfoList{QFileInfo(link)});
        auto* exporter = open<CPayrollExport>("CPayrollExport");
        QVERIFY(exporter);
        answerFile(out);
        QVERIFY(press(exporter, CPayrollExport::IDC_EXPORT_PAYROLL));
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("Payroll Export Complete.")});
        QCOMPARE(read(out), QByteArray("N,P1,1500000\r\n"));
        struct stat named {};
        QVERIFY(::stat(QFile::encodeName(out).constData(), &named) == 0);
        QCOMPARE(int(named.st_mode & 07777), 0640);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(read(elsewhere), QByteArray("kept\n"));
    }
    // The export of exportsKilledLeaveWhatTheNextDoesRight whose program is ended: held before
    // its commit or between its commit and its file's taking the name, until it is killed.
    void anExportKilled()
    {
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 3)
            QSKIP("The export of exportsKilledLeaveWhatTheNextDoesRight, run by it");
        std::unique_ptr<CDatabase> db = TestDb::open(other.at(0));
        PayrollExportCriteria criteria;
        criteria.profile = QStringLiteral("Monthly Pay");
        criteria.path = other.at(1);
        CPayrollExportRun run(criteria);
        const bool beforeCommit = other.at(2) == QLatin1String("before its commit");
        if (!beforeCommit)
            run.AfterRecording([] { OtherUserProcess::Running::WaitForTheEnd(); });
        run.Export(*db, [beforeCommit](int done, int total) {
            if (beforeCommit && done == total)
                OtherUserProcess::Running::WaitForTheEnd();
        });
        QFAIL("The export was to be ended before its file took the name.");
    }

    // The Cancel at each moment of an import of five lines: before its first line, or once
    // the second stands, the whole file is taken back (its lines before included), the user is
    // told nothing changed, no audit is left, and the file is as it was; importing it again
    // then stores it whole. Once the import is stored a Cancel cannot undo it, and the user is
    // told it was stored; without a Cancel it is stored as ever.
    void cancelAtEachMomentOfTheImport_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("said");
        const QString nothing = QStringLiteral("The payroll import was cancelled; nothing has been changed.");
        // A check before the first line, one after each line but the last, one before the commit.
        QTest::newRow("before the first line: nothing stored") << 1 << false << nothing;
        QTest::newRow("once the second line stands: nothing stored") << 3 << false << nothing;
        QTest::newRow("just before the commit: nothing stored") << 6 << false << nothing;
        QTest::newRow("after the commit: stored, said stored")
            << int(CancelAtRow::kAfterTheEnd) << true
            << QStringLiteral("Payroll Import Complete. The Cancel came after the import was stored, too late to "
                              "take it back.");
        QTest::newRow("no cancel: stored") << int(CancelAtRow::kNever) << true
                                           << QStringLiteral("Payroll Import Complete.");
    }
    void cancelAtEachMomentOfTheImport()
    {
        QFETCH(int, at);
        QFETCH(bool, stored);
        QFETCH(QString, said);
        QByteArray bytes;
        for (long id = 1; id <= 5; ++id) {
            f->employee(id, QStringLiteral("Adams"), QStringLiteral("P%1").arg(id));
            f->pay(id, "2000-01-01", nullptr, 1500000);
            f->job(id, "2000-01-01", nullptr);
            bytes += "U,P" + QByteArray::number(qlonglong(id)) +
                     ",Adams,Ann,,Mr,,,,,,,,,01/01/2000,N,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,01/01/2000,,26000,"
                     "Monthly,,01/01/2000,,,\r\n";
        }
        const QString in = dir.filePath(QStringLiteral("cancelled.csv"));
        QVERIFY(write(in, bytes));
        auto* importer = open<CPayrollImport>("CPayrollImport");
        QVERIFY(importer);
        answerFile(in);
        {
            CancelAtRow cancel(at, [importer] { return importer->CancelRequested(); });
            QVERIFY(cancel.Run(importer, int(CPayrollImport::IDC_IMPORT), int(CPayrollRunView::IDC_CANCEL_RUN),
                               &CPayrollRunView::runFinished));
            QCOMPARE(cancel.Held(), at != CancelAtRow::kNever);
        }
        QCOMPARE(boxes->messages, QStringList{said});
        QCOMPARE(f->rows("SELECT [pay] FROM [e-payhist] ORDER BY [empid]").size(), 5);
        QCOMPARE(f->value("SELECT COUNT(*) FROM [e-payhist] WHERE [pay] = 26000"),
                 stored ? QStringLiteral("5") : QStringLiteral("0"));
        QCOMPARE(read(in), bytes);
        QVERIFY(!importer->GetDlgItem<QPushButton>(CPayrollRunView::IDC_CANCEL_RUN)->isVisible());
        QCOMPARE(importer->LastRun() != nullptr, stored);
        if (stored) {
            QTRY_VERIFY_WITH_TIMEOUT(report(importer).contains(QStringLiteral("#Z#Employees Imported:|5|||")),
                                     TestWait::kBoundMs);
            return;
        }
        boxes->messages.clear();
        QVERIFY(press(importer, CPayrollImport::IDC_IMPORT));
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("Payroll Import Complete.")});
        QCOMPARE(f->value("SELECT COUNT(*) FROM [e-payhist] WHERE [pay] = 26000"), QStringLiteral("5"));
    }

    // Between the import's batches another user saves, each under his hold, an employee it
    // has updated and one it has yet to reach, without waiting: the import holds nobody
    // between batches. His changes stand beside the import's, which is stored whole.
    void anotherUserSavesBetweenTheImportsBatches()
    {
        QByteArray bytes;
        for (long id = 1; id <= kTwoBatches; ++id) {
            f->employee(id, QStringLiteral("Adams"), QStringLiteral("P%1").arg(id));
            f->pay(id, "2000-01-01", nullptr, 1500000);
            f->job(id, "2000-01-01", nullptr);
            bytes += PayImportTestLine("U", QStringLiteral("P%1").arg(id)).toUtf8() + "\r\n";
        }
        const QString in = dir.filePath(QStringLiteral("batches.csv"));
        QVERIFY(write(in, bytes));
        auto* importer = open<CPayrollImport>("CPayrollImport");
        QVERIFY(importer);
        answerFile(in);
        const std::unique_ptr<CDatabase> other = TestDb::open(HeldWriteLock::ShortLockWait(app->GetDataSourceName()));
        MessageBoxRecorder::SetAnotherUsersConnection(other.get(), true);
        QStringList saved;
        CGlobalChangeWorker::SetRowHook([&](int row) {
            if (row != kBetweenTheBatches)
                return;
            for (long empid : {1L, 290L})
                if (SaveHeldEmployee(*other, empid,
                                     QStringLiteral("UPDATE [Employee] SET [KnownAs] = 'Al' WHERE [empid] = %1").arg(empid)))
                    saved << QString::number(empid);
        });
        const auto restore = qScopeGuard([&] {
            CGlobalChangeWorker::SetRowHook({});
            MessageBoxRecorder::SetAnotherUsersConnection(other.get(), false);
        });
        QVERIFY(press(importer, CPayrollImport::IDC_IMPORT));
        QCOMPARE(saved, (QStringList{"1", "290"}));
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("Payroll Import Complete.")});
        QCOMPARE(f->value("SELECT COUNT(*) FROM [e-payhist] WHERE [pay] = 25000"), QString::number(kTwoBatches));
        QCOMPARE(f->rows("SELECT [empid], [Surname], [KnownAs] FROM [Employee] WHERE [KnownAs] IS NOT NULL ORDER BY "
                         "[empid]"),
                 (QStringList{"1|Smith|Al", "290|Smith|Al"}));
    }

    // An import cancelled in its second batch keeps its first, says so and shows the audit of
    // every line (those not reached said so); the same file imported again completes it: the
    // employees the first run added are found imported, not added twice, and the rows it
    // added are corrected to what they hold, not added twice. The database is then as one
    // run of the file leaves it, on a database of its own.
    void stoppedInTheSecondBatchIsCompletedBySecondRun()
    {
        // Employees P1 to P150 with closed rows; the file adds N1 to N150 and follows each
        // closed row, a line of each in turn.
        const auto company = [](PayrollFixture& on) {
            for (long id = 1; id <= kTwoBatches / 2; ++id) {
                on.employee(id, QStringLiteral("Adams"), QStringLiteral("P%1").arg(id));
                on.pay(id, "2000-01-01", "2004-12-31", 1500000);
                on.job(id, "2000-01-01", "2004-12-31");
            }
        };
        company(*f);
        QByteArray bytes;
        for (long id = 1; id <= kTwoBatches / 2; ++id)
            bytes += (PayImportTestLine("N", QStringLiteral("N%1").arg(id)) + QStringLiteral("\r\n") +
                      PayImportTestLine("U", QStringLiteral("P%1").arg(id),
                                        {{57, "01/01/2005"}, {59, "26000"}, {62, "01/01/2005"}}) +
                      QStringLiteral("\r\n"))
                         .toUtf8();
        const QString in = dir.filePath(QStringLiteral("stopped.csv"));
        QVERIFY(write(in, bytes));
        auto* importer = open<CPayrollImport>("CPayrollImport");
        QVERIFY(importer);
        answerFile(in);
        {
            // Before line 279, in the second batch.
            CancelAtRow cancel(280, [importer] { return importer->CancelRequested(); });
            QVERIFY(cancel.Run(importer, int(CPayrollImport::IDC_IMPORT), int(CPayrollRunView::IDC_CANCEL_RUN),
                               &CPayrollRunView::runFinished));
            QVERIFY(cancel.Held());
        }
        QCOMPARE(boxes->messages,
                 QStringList{QStringLiteral(
                     "The payroll import was cancelled after line 250 of 300: the lines up to it are stored, and the "
                     "audit lists what became of each line. Import the same file again to import the rest; the lines "
                     "already imported are not applied twice.")});
        QVERIFY(importer->LastRun());
        QTRY_VERIFY_WITH_TIMEOUT(report(importer).contains(QStringLiteral("#Z#Employees Imported:|250|||")),
                                 TestWait::kBoundMs);
        const QString audit = report(importer);
        for (const QString& line : {QStringLiteral("#L#~125|~125|~0|~0|"),
                                    QStringLiteral("#L#~251|Not imported - the import stopped before this line|"),
                                    QStringLiteral("#L#~300|Not imported - the import stopped before this line|")})
            QVERIFY2(audit.contains(line + u'\n'), qPrintable(line));
        QVERIFY(!audit.contains(QStringLiteral("#L#~250|")));
        QCOMPARE(f->value("SELECT COUNT(*) FROM [Employee] WHERE [PayrollID] LIKE 'N%'"), QStringLiteral("125"));
        QCOMPARE(f->value("SELECT COUNT(*) FROM [e-payhist] WHERE [pay] = 26000"), QStringLiteral("125"));

        boxes->messages.clear();
        QVERIFY(press(importer, CPayrollImport::IDC_IMPORT));
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("Payroll Import Complete.")});
        std::vector<int> codes(kTwoBatches, PayImportApplied);
        for (size_t i = 0; i < 250; i += 2)
            codes[i] = PayImportAlreadyImported;
        QCOMPARE(importer->LastRun()->Codes(), codes);
        QCOMPARE(importer->LastRun()->Added(), 25);
        QCOMPARE(importer->LastRun()->Updated(), 150);

        // The whole file in one run, on a database of its own with the same company.
        auto whole = std::make_unique<CDatabase>();
        whole->SetOwnSavepoints(true);
        whole->OpenEx(TestDb::freshWithSchema());
        PayrollFixture once(whole.get());
        company(once);
        CPayrollImportRun run{QString()};
        QVERIFY2(run.ImportData(*whole, bytes), qPrintable(run.Error()));
        QCOMPARE(f->everything(), once.everything());
        QCOMPARE(f->value("SELECT COUNT(*) FROM (SELECT [empid] FROM [e-payhist] GROUP BY [empid] HAVING COUNT(*) <> "
                          "CASE WHEN [empid] <= 150 THEN 2 ELSE 1 END) AS [wrong]"),
                 QStringLiteral("0"));
    }

    // A file a Windows payroll program wrote, in Windows-1252: its quotes, dashes, euro sign
    // and ellipsis are read as they are and the line applied. A line longer than 4095
    // characters is refused whole: each of its pieces is said in the audit, and none is
    // applied, though its last piece reads as a new employee's line.
    void windowsPayrollFileAndALineCut()
    {
        f->employee(1, QStringLiteral("Adams"), QStringLiteral("P1"));
        f->pay(1, "2000-01-01", nullptr, 1500000);
        f->job(1, "2000-01-01", nullptr);
        const QByteArray tail = ",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,01/01/2000,,26000,Monthly,,01/01/2000,,,";
        QByteArray cut = "U,P1,Adams,Ann,,Mr,";
        cut += QByteArray(4095 - cut.size(), 'x');
        cut += "N,P77,Brown,Bob,,Mr,,,,,,,,,01/01/2000,N" + tail;
        const QByteArray bytes = "U,P1,O\x92" "Brien \x96 \x80\x85,Ann,,Mr,,,,,,,,,01/01/2000,N" + tail + "\r\n" + cut + "\r\n";
        const QString in = dir.filePath(QStringLiteral("windows.csv"));
        QVERIFY(write(in, bytes));
        auto* importer = open<CPayrollImport>("CPayrollImport");
        QVERIFY(importer);
        answerFile(in);
        QVERIFY(press(importer, CPayrollImport::IDC_IMPORT));
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("Payroll Import Complete.")});
        QVERIFY(importer->LastRun());
        QCOMPARE(importer->LastRun()->Codes(), (std::vector<int>{0, PayImportLineCut, PayImportLineCut}));
        QCOMPARE(CPayrollImportRun::CodeText(PayImportLineCut),
                 QStringLiteral("Line longer than 4095 characters - not read"));
        QCOMPARE(f->value("SELECT [Surname] FROM [Employee] WHERE [empid] = 1"),
                 QStringLiteral("O\u2019Brien \u2013 \u20AC\u2026"));
        QCOMPARE(f->value("SELECT COUNT(*) FROM [Employee] WHERE [PayrollID] = 'P77'"), QStringLiteral("0"));
    }

    // A payroll file that is a named pipe: refused at once, in words; the run is not held.
    void importFromANamedPipe()
    {
        PlantedPipe pipe(dir.filePath(QStringLiteral("planted-pipe.csv")));
        QVERIFY(pipe.Made());
        auto* importer = open<CPayrollImport>("CPayrollImport");
        QVERIFY(importer);
        answerFile(pipe.Path());
        bool finished = false;
        QVERIFY(pipe.RunsWithoutWaiting([&] { finished = press(importer, CPayrollImport::IDC_IMPORT); }));
        QVERIFY(finished);
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("Cannot open import source file.\n\n") + pipe.Path() +
                                              QStringLiteral(" is a named pipe, not a file.")});
        QVERIFY(!importer->LastRun());
    }

    // The Cancel at each moment of a "Changes" export of three employees: before its first
    // employee, once the first line is written, or just before the commit, nothing is recorded
    // as sent, the hidden file beside the name goes, the file under the name is as it was (or
    // still absent), and the user is told so. Once the export is stored a Cancel cannot undo
    // it: the file takes its name and the user is told it was stored.
    void cancelAtEachMomentOfTheExport_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<bool>("existed");
        QTest::addColumn<bool>("stored");
        // A check before each employee, one before the commit.
        for (const bool existed : {true, false}) {
            const char* file = existed ? "file there" : "no file";
            QTest::addRow("before the first employee, %s: nothing stored", file) << 1 << existed << false;
            QTest::addRow("once the first line is written, %s: nothing stored", file) << 2 << existed << false;
            QTest::addRow("just before the commit, %s: nothing stored", file) << 4 << existed << false;
            QTest::addRow("after the commit, %s: stored, said stored", file)
                << int(CancelAtRow::kAfterTheEnd) << existed << true;
            QTest::addRow("no cancel, %s: stored", file) << int(CancelAtRow::kNever) << existed << true;
        }
    }
    void cancelAtEachMomentOfTheExport()
    {
        QFETCH(int, at);
        QFETCH(bool, existed);
        QFETCH(bool, stored);
        const QString out = dir.filePath(QStringLiteral("cancelled.csv"));
        const auto leaveNoFile = qScopeGuard([&] {
            QFile::remove(out);
            for (const QFileInfo& left : CSavedFile::LeftStages(out))
                QFile::remove(left.absoluteFilePath());
        });
        auto* exporter = exportOfThree(out, existed);
        QVERIFY(exporter);
        const QByteArray before = read(out);
        {
            CancelAtRow cancel(at, [exporter] { return exporter->CancelRequested(); });
            QVERIFY(cancel.Run(exporter, int(CPayrollExport::IDC_EXPORT_PAYROLL),
                               int(CPayrollRunView::IDC_CANCEL_RUN), &CPayrollRunView::runFinished));
            QCOMPARE(cancel.Held(), at != CancelAtRow::kNever);
        }
        const QString name = QDir::toNativeSeparators(out);
        const QByteArray sent("N,P1,1500000\r\nN,P2,1500000\r\nN,P3,1500000\r\n");
        QCOMPARE(CSavedFile::LeftStages(out), QFileInfoList());
        QVERIFY(!exporter->GetDlgItem<QPushButton>(CPayrollRunView::IDC_CANCEL_RUN)->isVisible());
        if (stored) {
            QCOMPARE(boxes->messages,
                     QStringList{at == CancelAtRow::kNever
                                     ? QStringLiteral("Payroll Export Complete.")
                                     : QStringLiteral("Payroll Export Complete. The Cancel came after the export was "
                                                      "stored, too late to take it back.")});
            QCOMPARE(read(out), sent);
            QCOMPARE(f->value("SELECT COUNT(*) FROM [PIEmployee]"), QStringLiteral("3"));
            return;
        }
        QCOMPARE(boxes->messages,
                 QStringList{existed ? QStringLiteral("The payroll export was cancelled: nothing was recorded as "
                                                      "sent, and %1 was left as it was.")
                                           .arg(name)
                                     : QStringLiteral("The payroll export was cancelled: nothing was recorded as "
                                                      "sent, and no file %1 was written.")
                                           .arg(name)});
        QCOMPARE(read(out), before);
        for (const char* table : {"PIEmployee", "PIEmployee2", "PIE-PayHist", "PIE-Jobs", "PayrollExportFile"})
            QCOMPARE(f->value(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(QLatin1String(table))),
                     QStringLiteral("0"));
        QVERIFY(!exporter->GetPrintPreview());

        boxes->messages.clear();
        QVERIFY(press(exporter, CPayrollExport::IDC_EXPORT_PAYROLL));
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("Payroll Export Complete.")});
        QCOMPARE(read(out), sent);
        QCOMPARE(f->value("SELECT COUNT(*) FROM [PIEmployee]"), QStringLiteral("3"));
    }

    // Cancel pressed once the export has written every line, before it commits: nothing is
    // recorded as sent, the hidden file beside the name and its record go, the file under the
    // name is as it was (or still absent), and the user is told so. The next "Changes" export
    // then sends every employee, once.
    void cancelledExportLeavesNothingHalfWritten_data()
    {
        QTest::addColumn<bool>("existed");
        QTest::newRow("file there: left as it was") << true;
        QTest::newRow("no file: none written") << false;
    }
    void cancelledExportLeavesNothingHalfWritten()
    {
        QFETCH(bool, existed);
        const QString out = dir.filePath(QStringLiteral("cancelled.csv"));
        const auto leaveNoFile = qScopeGuard([&] {
            QFile::remove(out);
            for (const QFileInfo& left : CSavedFile::LeftStages(out))
                QFile::remove(left.absoluteFilePath());
        });
        auto* exporter = exportOfThree(out, existed);
        QVERIFY(exporter);
        const QByteArray before = read(out);
        // Every line is written beside the name when the run stands before its commit.
        auto* cancel = cancelAtPause(exporter, CPayrollExport::IDC_EXPORT_PAYROLL, 1,
                                     [&] { return CSavedFile::LeftStages(out).size() == 1; });
        QVERIFY2(cancel, qPrintable(boxes->messages.join(u'|')));
        const QString name = QDir::toNativeSeparators(out);
        QCOMPARE(boxes->messages,
                 QStringList{
                     existed
                         ? QStringLiteral("The payroll export was cancelled: nothing was recorded as sent, "
                                          "and %1 was left as it was.")
                               .arg(name)
                         : QStringLiteral("The payroll export was cancelled: nothing was recorded as sent, "
                                          "and no file %1 was written.")
                               .arg(name)});
        QCOMPARE(read(out), before);
        QCOMPARE(CSavedFile::LeftStages(out), QFileInfoList());
        for (const char* table :
             {"PIEmployee", "PIEmployee2", "PIE-PayHist", "PIE-Jobs", "PayrollExportFile"})
            QCOMPARE(f->value(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(QLatin1String(table))),
                     QStringLiteral("0"));
        QVERIFY(!cancel->isVisible());
        QVERIFY(!exporter->GetPrintPreview());

        boxes->messages.clear();
        QVERIFY(press(exporter, CPayrollExport::IDC_EXPORT_PAYROLL));
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("Payroll Export Complete.")});
        QCOMPARE(read(out), QByteArray("N,P1,1500000\r\nN,P2,1500000\r\nN,P3,1500000\r\n"));
        QCOMPARE(f->value("SELECT COUNT(*) FROM [PIEmployee]"), QStringLiteral("3"));
        QCOMPARE(CSavedFile::LeftStages(out), QFileInfoList());
    }

    void exportAndImport()
    {
        monthlyPaidAdams({QStringLiteral("N [Employee].[PayrollID] 1"), QStringLiteral("N [e-payhist].[pay] 2")});
        auto* exporter = open<CPayrollExport>("CPayrollExport");
        QVERIFY(exporter);
        const QString out = dir.filePath(QStringLiteral("out.csv"));
        answerFile(out);
        QVERIFY(press(exporter, CPayrollExport::IDC_EXPORT_PAYROLL));
        QVERIFY(boxes->messages.contains(QStringLiteral("Payroll Export Complete.")));
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("N,P1,1500000\r\n"));
        QTRY_VERIFY_WITH_TIMEOUT(report(exporter).contains(QStringLiteral("#E#Employees Exported: 1")),
                                 TestWait::kBoundMs);
        VERIFY_REPORT_PAGES(exporter->GetReportFile().GetPath());
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        VERIFY_REPORT_LINES(report(exporter),
                            {"#T#Payroll Export Audit - All Records", "", "#E#Profile: Monthly Pay",
                             "#E#Payment Frequency: Monthly", "#E#Report Date: " + today, "", "",
                             "#C#New Employees         ,Updated Employees     ,Employees Left        ,Deleted "
                             "Employees     ,",
                             "#L#~1|~0|~0|~0|", "", "#E#Employees Exported: 1"});
        // Printed through the print dialog to a file on A5: the total's label is drawn whole.
        const QString pdf = dir.filePath(QStringLiteral("audit.pdf"));
        const QPageLayout setUp = ApplicationPrinter().pageLayout();
        // File, Print, the print dialog answered with the file.
        const auto printToFile = [](CBaseView* view, const QString& file) {
            QTimer printDialog;
            printDialog.setInterval(20);
            QObject::connect(&printDialog, &QTimer::timeout, [&printDialog, file] {
                auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                printDialog.stop();
                dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(file);
                dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            });
            printDialog.start();
            view->OnFilePrint();
        };
        ApplicationPrinter().setPageSize(QPageSize(QPageSize::A5));
        printToFile(exporter, pdf);
        ApplicationPrinter().setPageLayout(setUp);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(TestWait::Ended(text));
        const QString page = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(page.contains(QRegularExpression(QStringLiteral("Employees Exported: +1\n"))), qPrintable(page));

        const QString in = dir.filePath(QStringLiteral("in.csv"));
        QFile file(in);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("U,P1,Adams,Ann,,Mr,,,,,,,,,01/01/2000,N,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,01/01/"
                   "2000,,26000,Monthly,,"
                   "01/01/2000,,,\r\nN,P1,too short\r\n");
        file.close();
        auto* importer = open<CPayrollImport>("CPayrollImport");
        QVERIFY(importer);
        answerFile(in);
        QVERIFY(press(importer, CPayrollImport::IDC_IMPORT));
        QVERIFY(boxes->messages.contains(QStringLiteral("Payroll Import Complete.")));
        QCOMPARE(f->value("SELECT [pay] FROM [e-payhist] WHERE [empid] = 1").toDouble(), 26000.0);
        QTRY_VERIFY_WITH_TIMEOUT(
            report(importer).contains(QStringLiteral("#L#~2|Invalid data line - not enough data|")),
            TestWait::kBoundMs);
        QVERIFY(report(importer).contains(QStringLiteral("#L#~0|~1|~0|~0|")));
        VERIFY_REPORT_PAGES(importer->GetReportFile().GetPath());
        VERIFY_REPORT_LINES(report(importer),
                            {"#T#Payroll Import Audit", "", "#E#Report Date: " + today, "", "",
                             "#C#Line    ,Reason for Failure                                                       ,",
                             "#L#~2|Invalid data line - not enough data|", "", "",
                             "#C#New Employees         ,Updated Employees     ,Employees Left        ,Deleted "
                             "Employees     ,",
                             "#L#~0|~1|~0|~0|", "", "#Z#Employees Imported:|1|||"});
        // On narrow paper, upright and turned, the last label is drawn whole too.
        for (const auto turn : {QPageLayout::Portrait, QPageLayout::Landscape}) {
            const QString narrowPdf = dir.filePath(QStringLiteral("import-audit.pdf"));
            QFile::remove(narrowPdf);
            ApplicationPrinter().setPageSize(
                QPageSize(QSizeF(130, 200), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
            ApplicationPrinter().setPageOrientation(turn);
            printToFile(importer, narrowPdf);
            ApplicationPrinter().setPageLayout(setUp);
            QProcess narrowText;
            narrowText.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), narrowPdf, QStringLiteral("-")});
            QVERIFY(TestWait::Ended(narrowText));
            const QString narrowPage = QString::fromUtf8(narrowText.readAllStandardOutput());
            QVERIFY2(narrowPage.contains(QRegularExpression(QStringLiteral("Employees\\s+Imported:\\s+1\\b"))),
                     qPrintable(narrowPage));
        }
    }
};

PERSONNEL_TEST(PayrollWindowsTest)
#include "tst_PayrollWindows.moc"
