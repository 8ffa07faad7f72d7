#include "ApplicationPrinter.h"
#include "BaseView.h"
#include "CmdUI.h"
#include "CommonDialogs.h"
#include "DBException.h"
#include "DataSource.h"
#include "Database.h"
#include "DocumentEditor.h"
#include "DocumentRow.h"
#include "EARPrint.h"
#include "EmployeeMergeFile.h"
#include "EmployeeTables.h"
#include "ExportFileDlg.h"
#include "FileSizeLimit.h"
#include "FullDevice.h"
#include "KeptDocuments.h"
#include "MergeDocument.h"
#include "MergeTemplates.h"
#include "MergeThread.h"
#include "MessageBox.h"
#include "OleContainer.h"
#include "OrgChartFixture.h"
#include "PayrollExportRun.h"
#include "PayrollFixture.h"
#include "RepOrgPlus.h"
#include "RepPhone.h"
#include "RepPostOrg.h"
#include "StandInOpener.h"
#include "TestMain.h"
#include "TestWait.h"
#include "VRMailMergeOperationDoc.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <sys/resource.h>

// The phone list, which calls written once it is written, so that what comes after it (the
// export) is all that meets the limit.
class CRepPhoneThen : public CRepPhone
{
public:
    explicit CRepPhoneThen(std::function<void()> written) : m_written(std::move(written)) {}

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        CRepPhone::OnPrint(pDC, pInfo);
        m_written();
    }

private:
    std::function<void()> m_written;
};

// Every file the program writes for the user, pointed where it cannot be written: a full
// device, a folder that cannot be (a path under a plain file), and a file-size limit met
// halfway, as a disk that fills while the file is written, over a file the name already
// holds. Each writer says it failed, with the file and the system's reason, never that it is
// done; the device stays a device, the file the name held stays as it was, and nothing of
// the writing is left beside it.
class FileWriteFailuresTest : public QObject
{
    Q_OBJECT

    // Writes to the path; start is called just before the writing the test is about begins.
    using Writer = std::function<QString(OrgChartFixture&, const QString& path, const std::function<void()>& start)>;

    // The command lines of this process's children, as the system lists them.
    static QStringList childPrograms()
    {
        QStringList programs;
        for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QByteArray& pid : readFile(QStringLiteral("/proc/self/task/%1/children").arg(task)).split(' '))
                if (!pid.trimmed().isEmpty())
                    programs << QString::fromLocal8Bit(
                        readFile(QStringLiteral("/proc/%1/cmdline").arg(QString::fromLatin1(pid.trimmed()))).replace('\0', ' '));
        return programs;
    }

    static QString boxes(OrgChartFixture& fx) { return fx.messages.join(QStringLiteral("\n---\n")); }

    static QString saveChart(OrgChartFixture& fx, const QString& path, bool pdf, const std::function<void()>& start)
    {
        fx.path = path;
        CChartParameters values;
        values.reportDate = ChartFixture::kReportDate;
        values.deptCode = values.locCode = QStringLiteral("<<ALL>>");
        CChartView* chart = fx.openChart("CChartGenderMixView", 32872, 305, values);
        if (!chart)
            return QStringLiteral("no chart");
        start();
        chart->m_Graph.GetHandle()->SaveAs(pdf);
        return boxes(fx);
    }

    static QMap<QString, Writer> writers()
    {
        return {
            {QStringLiteral("report export"),
             [](OrgChartFixture& fx, const QString& path, const std::function<void()>& start) {
                 CExportFileDlg::SetHook([path](CExportFileDlg& dialog) {
                     dialog.SetPathName(path);
                     return IDOK;
                 });
                 CRepPhoneThen view(start);
                 view.ExportReportFile();
                 CExportFileDlg::SetHook({});
                 return boxes(fx);
             }},
            {QStringLiteral("employee organisation chart"),
             [](OrgChartFixture& fx, const QString& path, const std::function<void()>& start) {
                 fx.path = path;
                 auto* view = fx.openView<CRepOrgPlus>("CRepOrgPlus", 32850);
                 if (!view)
                     return QStringLiteral("no view");
                 start();
                 view->OnExport();
                 return boxes(fx);
             }},
            {QStringLiteral("post organisation chart"),
             [](OrgChartFixture& fx, const QString& path, const std::function<void()>& start) {
                 fx.path = path;
                 auto* view = fx.openView<CRepPostOrg>("CRepPostOrg", 32911);
                 if (!view)
                     return QStringLiteral("no view");
                 view->CheckDlgButton(CRepPostOrg::IDC_EMPLOYEE_NAMES, true);
                 start();
                 view->OnExport();
                 return boxes(fx);
             }},
            {QStringLiteral("chart picture"),
             [](OrgChartFixture& fx, const QString& path, const std::function<void()>& start) {
                 return saveChart(fx, path, false, start);
             }},
            {QStringLiteral("chart PDF"),
             [](OrgChartFixture& fx, const QString& path, const std::function<void()>& start) {
                 return saveChart(fx, path, true, start);
             }},
            {QStringLiteral("payroll file"),
             [](OrgChartFixture& fx, const QString& path, const std::function<void()>& start) {
                 PayrollFixture pay(fx.app->GetDatabase(false));
                 for (long id = 20; id < 40; ++id) {
                     pay.employee(id, QStringLiteral("Payne"), QStringLiteral("P%1").arg(id));
                     pay.pay(id, "2000-01-01", nullptr, 1000);
                 }
                 pay.profile(QStringLiteral("Monthly Pay"), QStringLiteral("Monthly"),
                             {QStringLiteral("N [Employee].[PayrollID] 1"), QStringLiteral("N [Employee].[Surname] 2")});
                 PayrollExportCriteria criteria;
                 criteria.profile = QStringLiteral("Monthly Pay");
                 criteria.path = path;
                 CPayrollExportRun run(criteria);
                 start();
                 return run.Export(*fx.app->GetDatabase(false)) ? QStringLiteral("exported") : run.Error();
             }},
            {QStringLiteral("letters' merge data"),
             [](OrgChartFixture& fx, const QString& path, const std::function<void()>& start) {
                 QString unread;
                 QString reason;
                 start();
                 return WriteMergeDataFile(*fx.app->GetDatabase(false), path, employeeIds(), {}, QStringLiteral("TU"),
                                           &unread, &reason)
                            ? QStringLiteral("written")
                            : unread + reason;
             }},
            {QStringLiteral("recruitment letters' merge data"),
             [](OrgChartFixture&, const QString& path, const std::function<void()>& start) {
                 QString reason;
                 start();
                 return WriteRecruitmentTemplateMergeFile(path, &reason) ? QStringLiteral("written") : reason;
             }},
            {QStringLiteral("merged letters"),
             [](OrgChartFixture& fx, const QString& path, const std::function<void()>& start) {
                 const QString letter = fx.dir.filePath(QStringLiteral("letter.odt"));
                 QFile file(letter);
                 if (!file.open(QIODevice::WriteOnly) || file.write(MergeTemplates::odtTemplate()) < 0)
                     return QStringLiteral("no template");
                 file.close();
                 start();
                 return CMergeDocument::Merge(letter, {QStringLiteral("Surname")}, {{QStringLiteral("Smith")}}, path);
             }},
        };
    }

    // Writers of files whose place the program chooses: where the file goes (a file written
    // over, or the folder a new one is made in), and the writer.
    struct OwnFileWriter
    {
        bool writesOver;
        std::function<QString(OrgChartFixture&)> place;
        std::function<QString(OrgChartFixture&)> write;
    };
    static QMap<QString, OwnFileWriter> ownFileWriters()
    {
        return {
            {QStringLiteral("employee's merge file"),
             {true,
              [](OrgChartFixture& fx) {
                  return QDir(MergeFileFolder(*fx.app->GetDatabase(false))).filePath(QStringLiteral("merge.txt"));
              },
              [](OrgChartFixture& fx) {
                  WriteEmployeeMergeFile(1, false);
                  return boxes(fx);
              }}},
            // Made anew each time, in a folder of its own: there is no earlier file to keep.
            {QStringLiteral("kept document edits"),
             {false,
              [](OrgChartFixture&) { return KeptDocuments::Folder(); },
              [](OrgChartFixture&) {
                  QString error;
                  const CDocumentRow row(QStringLiteral("[VRStdDoc]"), QStringLiteral("[Document]"),
                                         {{QStringLiteral("[Description]"), QStringLiteral("Offer")}});
                  COleContainer edited;
                  edited.items << COleItem{COleItem::Embedded, QStringLiteral("Offer.odt"), {}, {}, QByteArray(4096, 'd')};
                  return KeptDocuments::Keep(row, {QStringLiteral("id"), {}, {}, {}, {}}, edited, {QStringLiteral("Offer.odt")},
                                             QString(), &error)
                                 .isEmpty()
                             ? error
                             : QStringLiteral("kept");
              }}},
        };
    }

    // Employees added to the small company for the large rows, and every id the merge data names.
    static constexpr long kFirstAdded = 1000;
    static inline int s_added = 0;
    static QList<long> employeeIds()
    {
        QList<long> ids{1, 2, 3};
        for (long id = kFirstAdded; id < kFirstAdded + s_added; ++id)
            ids << id;
        return ids;
    }
    // Employees with every text the phone list and the merge data show at its full length,
    // so that a few thousand make files of several hundred KB.
    static void addEmployees(OrgChartFixture& fx, int count)
    {
        s_added = count;
        CDatabase& db = *fx.app->GetDatabase(false);
        QVERIFY(db.BeginTrans());
        const EmployeeWriteNeedsNoHold fixture("a test's own data");
        for (long id = kFirstAdded; id < kFirstAdded + count;) {
            QStringList rows;
            for (int n = 0; n < 100 && id < kFirstAdded + count; ++n, ++id) {
                const QString text = QStringLiteral("%1").arg(id, 50, 10, QLatin1Char('x'));
                rows << QStringLiteral("(%1, '%2', '%2', '%2', '%2', '%2', 'D1', 'L1', #2010-01-01#, FALSE)")
                            .arg(id)
                            .arg(text);
            }
            db.ExecuteSQL(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname], [Middle Names], "
                                         "[intextno], [portno], [DeptCode], [LocCode], [dateemploy], [left]) VALUES ") +
                          rows.join(QStringLiteral(", ")));
        }
        QVERIFY(db.CommitTrans());
    }

    // A file far larger than a limit that leaves the test's database room: the limit meets
    // the file, never the database.
    static constexpr rlim_t kLargeLimit = 16 * 1024 * 1024;
    static QByteArray largeBytes() { return QByteArray(20 * 1024 * 1024, 'l'); }

    // A file of the given size that the name holds before the writing.
    static QByteArray oldContent() { return QByteArray(20000, 'o'); }
    static bool writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // The large rows: the limit in bytes; -1 one byte short of the whole file, 0 exactly the
    // whole file's room, in which it is written as without a limit.
    void eachWriterReportsAFailedWrite_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("road");
        QTest::addColumn<qint64>("limit");
        for (const QString& writer : writers().keys())
            for (const char* road : {"full device", "no such folder", "file-size limit"})
                QTest::newRow(qPrintable(writer + QStringLiteral(", ") + QLatin1String(road)))
                    << writer << QString::fromLatin1(road) << qint64(FileSizeLimit::kBytes);
        // Files of several hundred KB, cut where the writers' 64 KB pieces meet the limit:
        // a piece lost or written twice shows in the bytes.
        for (const char* writer : {"report export", "letters' merge data"})
            for (const qint64 limit : {65535, 65536, 65537, 131072, 131073, -1, 0})
                QTest::newRow(qPrintable(QStringLiteral("%1, large, limit %2")
                                             .arg(QLatin1String(writer),
                                                  limit > 0    ? QString::number(limit)
                                                  : limit < 0 ? QStringLiteral("one byte short")
                                                               : QStringLiteral("the whole file"))))
                    << QString::fromLatin1(writer) << QStringLiteral("large") << limit;
    }
    void eachWriterReportsAFailedWrite()
    {
        QFETCH(QString, writer);
        QFETCH(QString, road);
        QFETCH(qint64, limit);
        OrgChartFixture fx;
        QFile plain(fx.dir.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const bool full = road == QLatin1String("full device");
        const bool large = road == QLatin1String("large");
        const bool limited = large || road == QLatin1String("file-size limit");
        const QString path = full      ? FullDevice(fx.dir.path())
                             : limited ? fx.dir.filePath(QStringLiteral("old.out"))
                                       : plain.fileName() + QStringLiteral("/out.txt");
        // A working file of the program's fixed name is never written over a device found under
        // its name: that is refused in words.
        const bool fixedName = writer == QLatin1String("recruitment letters' merge data");
        const QString reason = full && fixedName
                                   ? QStringLiteral("it is not a plain file, so it was left as it is.")
                                   : QString::fromLocal8Bit(std::strerror(full ? ENOSPC : limited ? EFBIG : ENOTDIR));
        s_added = 0;
        if (large) {
            addEmployees(fx, 2000);
            // The same file without a limit, written first: what a limit with room must give.
            const QString whole = fx.dir.filePath(QStringLiteral("whole"));
            const QString written = writers().value(writer)(fx, whole, [] {});
            const QByteArray bytes = readFile(whole);
            QVERIFY2(bytes.size() > 3 * 65536 && bytes.size() < 2 * 1024 * 1024,
                     qPrintable(written + QStringLiteral(": %1 bytes").arg(bytes.size())));
            QVERIFY(QFile::remove(whole));
            fx.messages.clear();
            if (limit == 0) {
                QVERIFY(writeFile(path, oldContent()));
                std::optional<FileSizeLimit> room;
                const QString told = writers().value(writer)(fx, path, [&] { room.emplace(rlim_t(bytes.size())); });
                room.reset();
                QVERIFY2(told == written, qPrintable(told));
                QVERIFY(readFile(path) == bytes);
                QCOMPARE(QDir(fx.dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
                         QStringList({QStringLiteral("old.out"), QStringLiteral("plain")}));
                return;
            }
            if (limit < 0)
                limit = bytes.size() - 1;
            QVERIFY(bytes.size() > limit);
        }
        if (limited)
            QVERIFY(writeFile(path, oldContent()));

        std::optional<FileSizeLimit> sizeLimit;
        const QString told = writers().value(writer)(fx, path, [&] {
            if (limited)
                sizeLimit.emplace(rlim_t(limit));
        });
        sizeLimit.reset();
        QVERIFY2(told.contains(reason), qPrintable(told));
        QVERIFY2(told.contains(QDir::toNativeSeparators(path)), qPrintable(told));
        QVERIFY2(!told.contains(QStringLiteral("complete")), qPrintable(told));
        if (full)
            QVERIFY(IsCharacterDevice(path));
        if (limited)
            QVERIFY(readFile(path) == oldContent());
        // Nothing of the writing is left beside the name either.
        QStringList left = QDir(fx.dir.path()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
        left.removeAll(QStringLiteral("letter.odt"));
        QCOMPARE(left, full && path.startsWith(fx.dir.path())
                           ? QStringList({QStringLiteral("full"), QStringLiteral("plain")})
                       : limited ? QStringList({QStringLiteral("old.out"), QStringLiteral("plain")})
                                 : QStringList{QStringLiteral("plain")});
    }

    // The program run by aLimitSetOnTheRunningProgramIsARefusal, with SIGXFSZ as a user's shell
    // leaves it: once the limit is set on it from outside, it prints the phone list to a PDF
    // file and exports it over files the user had, and notes what it said.
    void runUnderALimitSetFromOutside()
    {
        const QString folder = qEnvironmentVariable("PERSONNEL_TEST_LIMITED_RUN");
        if (folder.isEmpty())
            QSKIP("Run by aLimitSetOnTheRunningProgramIsARefusal in a process of its own.");
        const QDir dir(folder);
        OrgChartFixture fx;
        addEmployees(fx, 2000);
        const QString path = dir.filePath(QStringLiteral("old.txt"));
        const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
        CExportFileDlg::SetHook([path](CExportFileDlg& dialog) {
            dialog.SetPathName(path);
            return IDOK;
        });
        SetPrintDialogHook([pdf](QPrinter& printer) {
            printer.setOutputFileName(pdf);
            return IDOK;
        });
        QVERIFY(writeFile(dir.filePath(QStringLiteral("ready")), "ready"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath(QStringLiteral("go"))), TestWait::kBoundMs);
        CRepPhone printed;
        printed.OnFilePrint();
        CRepPhone exported;
        exported.ExportReportFile();
        CExportFileDlg::SetHook({});
        SetPrintDialogHook({});
        QVERIFY(writeFile(dir.filePath(QStringLiteral("told")), fx.messages.join(QLatin1Char('\n')).toUtf8()));
    }

    // A file-size limit set on the running program from outside (prlimit), its signal at the
    // default a user's shell leaves: the program lives, says each refusal with the system's
    // reason, and the files the user chose keep what they held.
    void aLimitSetOnTheRunningProgramIsARefusal()
    {
        QTemporaryDir dir;
        const QByteArray printedBefore = "%PDF-1.4 printed before\n" + oldContent();
        QVERIFY(writeFile(dir.filePath(QStringLiteral("old.txt")), oldContent()));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("printed.pdf")), printedBefore));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PERSONNEL_TEST_LIMITED_RUN"), dir.path());
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        // This process ignores the signal, which a child would inherit.
        program.setChildProcessModifier([] { std::signal(SIGXFSZ, SIG_DFL); });
        program.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("FileWriteFailuresTest"), QStringLiteral("runUnderALimitSetFromOutside")});
        QVERIFY(program.waitForStarted(TestWait::kBoundMs));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath(QStringLiteral("ready"))) ||
                                     program.state() == QProcess::NotRunning,
                                 TestWait::kBoundMs);
        QVERIFY2(program.state() == QProcess::Running, program.readAll().constData());
        const int limited = QProcess::execute(
            QStringLiteral("prlimit"), {QStringLiteral("--pid"), QString::number(program.processId()),
                                        QStringLiteral("--fsize=6000:")});
        QVERIFY(writeFile(dir.filePath(QStringLiteral("go")), "go"));
        QVERIFY(TestWait::Ended(program));
        const QByteArray said = program.readAll();
        QCOMPARE(limited, 0);
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0, said.constData());
        const QString told = QString::fromUtf8(readFile(dir.filePath(QStringLiteral("told"))));
        QVERIFY2(told.count(QString::fromLocal8Bit(std::strerror(EFBIG))) == 2, qPrintable(told));
        QVERIFY(readFile(dir.filePath(QStringLiteral("old.txt"))) == oldContent());
        QVERIFY(readFile(dir.filePath(QStringLiteral("printed.pdf"))) == printedBefore);
    }

    // A report whose own working file meets the limit while it is written: every road that
    // reads that file (the export, the preview, the print) refuses it, says so with the file
    // and the reason, and draws or writes nothing of it.
    void cutReportIsRefusedOnEveryRoad_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<qint64>("limit");
        for (const char* road : {"export", "preview", "print"})
            for (const qint64 limit : {65537, 131072})
                QTest::newRow(qPrintable(QStringLiteral("%1, limit %2").arg(QLatin1String(road)).arg(limit)))
                    << QString::fromLatin1(road) << limit;
        QTest::newRow("export, limit 16") << QStringLiteral("export") << qint64(16);
    }
    void cutReportIsRefusedOnEveryRoad()
    {
        QFETCH(QString, road);
        QFETCH(qint64, limit);
        OrgChartFixture fx;
        addEmployees(fx, 2000);
        const QString path = fx.dir.filePath(QStringLiteral("old.txt"));
        QVERIFY(writeFile(path, oldContent()));
        // A PDF the user printed before, chosen again: the failed print keeps it.
        const QString pdf = fx.dir.filePath(QStringLiteral("printed.pdf"));
        const QByteArray printedBefore = "%PDF-1.4 printed before\n" + oldContent();
        QVERIFY(writeFile(pdf, printedBefore));
        CExportFileDlg::SetHook([path](CExportFileDlg& dialog) {
            dialog.SetPathName(path);
            return IDOK;
        });
        SetPrintDialogHook([pdf](QPrinter& printer) {
            printer.setOutputFileName(pdf);
            return IDOK;
        });
        CRepPhone view;
        {
            const FileSizeLimit sizeLimit{rlim_t(limit)};
            if (road == QLatin1String("export"))
                view.ExportReportFile();
            else if (road == QLatin1String("preview"))
                view.OnFilePrintPreview();
            else
                view.OnFilePrint();
        }
        CExportFileDlg::SetHook({});
        SetPrintDialogHook({});
        const QString told = boxes(fx);
        const QString report = QDir::toNativeSeparators(view.GetReportFile().GetPath());
        QVERIFY2(told.contains(report + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(EFBIG))),
                 qPrintable(told));
        QCOMPARE(fx.messages.size(), 1);
        QVERIFY2(!told.contains(QStringLiteral("complete")), qPrintable(told));
        QVERIFY(readFile(path) == oldContent());
        // The preview goes once it has said so; a print draws no page, and the file the
        // user chose keeps what it held, with nothing beside it.
        QTRY_VERIFY_WITH_TIMEOUT(!view.GetPrintPreview(), TestWait::kBoundMs);
        QVERIFY(readFile(pdf) == printedBefore);
        QCOMPARE(QDir(fx.dir.path()).entryList({QStringLiteral("printed*")}, QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("printed.pdf")});
    }

    // A print to file onto a full disk, on each road that prints to a file (the page loop
    // of reports and charts, the attendance record's calendar): said with the file and the
    // reason, once; the device stays a device.
    void printToFileOntoAFullDiskIsSaid_data()
    {
        QTest::addColumn<QString>("road");
        for (const char* road : {"report", "chart", "attendance record"})
            QTest::newRow(road) << QString::fromLatin1(road);
    }
    void printToFileOntoAFullDiskIsSaid()
    {
        QFETCH(QString, road);
        OrgChartFixture fx;
        const QString path = FullDevice(fx.dir.path());
        const QPrinter::OutputFormat format = ApplicationPrinter().outputFormat();
        ApplicationPrinter().setOutputFormat(QPrinter::PdfFormat);
        SetPrintDialogHook([path](QPrinter& printer) {
            printer.setOutputFileName(path);
            return IDOK;
        });
        SetFileDialogHook([path](const FileDialogRequest&) { return path; });
        if (road == QLatin1String("report")) {
            CRepPhone view;
            view.OnFilePrint();
        } else if (road == QLatin1String("chart")) {
            CChartParameters values;
            values.reportDate = ChartFixture::kReportDate;
            values.deptCode = values.locCode = QStringLiteral("<<ALL>>");
            CChartView* chart = fx.openChart("CChartGenderMixView", 32872, 305, values);
            QVERIFY(chart);
            chart->DoFilePrint(chart);
        } else {
            QWidget calendar;
            calendar.resize(300, 200);
            QVERIFY(!PrintCalendarWindow(&calendar, QStringLiteral("Attendance Record"),
                                         {Qt::red, Qt::green, Qt::blue, Qt::yellow}));
        }
        SetPrintDialogHook({});
        SetFileDialogHook({});
        ApplicationPrinter().setOutputFileName(QString());
        ApplicationPrinter().setOutputFormat(format);
        const QString told = boxes(fx);
        QCOMPARE(fx.messages.size(), 1);
        QVERIFY2(told.contains(QDir::toNativeSeparators(path) + QStringLiteral(": ") +
                               QString::fromLocal8Bit(std::strerror(ENOSPC))),
                 qPrintable(told));
        QVERIFY(IsCharacterDevice(path));
    }

    // A report's working file that is gone when a page of it is drawn: said with the file
    // and the reason.
    void reportFileGoneIsSaid()
    {
        OrgChartFixture fx;
        addEmployees(fx, 300);
        CRepPhone view;
        view.OnFilePrintPreview();
        QVERIFY(view.GetPrintPreview());
        QVERIFY(fx.messages.isEmpty());
        const QString report = view.GetReportFile().GetPath();
        QVERIFY(QFile::remove(report));
        view.CompletePrintPreview();
        const QString told = boxes(fx);
        QVERIFY2(told.startsWith(QStringLiteral("Could not open report file.")), qPrintable(told));
        QVERIFY2(told.contains(QDir::toNativeSeparators(report) + QStringLiteral(": ") +
                               QString::fromLocal8Bit(std::strerror(ENOENT))),
                 qPrintable(told));
        view.ClosePrintPreview();
    }

    // A document opened for editing whose copy cannot be written whole: the user is told with
    // the file and the reason, no application opens a copy cut short (whose save would be
    // stored over the document), and the document is left as it was, not in use.
    void editingCopyCutShortIsNeverOpened()
    {
        OrgChartFixture fx;
        const CDocumentRow row(QStringLiteral("[EmployeeDocuments]"), QStringLiteral("[Documents]"),
                               {{QStringLiteral("[empid]"), 1}, {QStringLiteral("[Description]"), QStringLiteral("Contract")}});
        fx.exec(QStringLiteral("INSERT INTO [EmployeeDocuments] ([empid], [Description], [InUse]) VALUES (1, 'Contract', FALSE)"));
        COleContainer stored;
        stored.items << COleItem{COleItem::Embedded, QStringLiteral("Contract.odt"), {}, {}, largeBytes()};
        const QByteArray document = stored.Write();
        QVERIFY(row.Write(*fx.app->GetDatabase(false), document, std::nullopt));
        StandInOpener opener(QStringLiteral("touch '%1'").arg(fx.dir.filePath(QStringLiteral("opened"))));
        bool activated = true;
        QStringList started;
        {
            const FileSizeLimit limit(kLargeLimit);
            CDocumentEditor editor(fx.app->GetDatabase(false), row);
            activated = editor.Activate();
            // An opener the editor started is its child from then until the editor ends it.
            started = childPrograms();
        }
        QVERIFY(!activated);
        QVERIFY2(!started.join(QLatin1Char(' ')).contains(opener.folder()), qPrintable(started.join(QLatin1Char('\n'))));
        const QString told = boxes(fx);
        QVERIFY2(told.contains(QStringLiteral("Contract.odt: ") + QString::fromLocal8Bit(std::strerror(EFBIG))),
                 qPrintable(told));
        QCOMPARE(fx.messages.size(), 1);
        QVERIFY(!QFile::exists(fx.dir.filePath(QStringLiteral("opened"))));
        QVERIFY(!row.IsInUse(*fx.app->GetDatabase(false)));
        QVERIFY(row.ReadDocument(*fx.app->GetDatabase(false)) == document);
    }

    // The letters' merge whose template cannot be written whole makes no letters and says why.
    void mergeTemplateCutShortMakesNoLetters()
    {
        OrgChartFixture fx;
        QVERIFY(MergeTemplates::storeLetter(*fx.app->GetDatabase(false), QStringLiteral("Offer"),
                                            QStringLiteral("Offer.odt"), MergeTemplates::odtTemplate() + largeBytes()));
        CMergeThread thread;
        QSignalSpy started(&thread, &CMergeThread::mergeStarted);
        QSignalSpy finished(&thread, &CMergeThread::mergeFinished);
        {
            const FileSizeLimit limit(kLargeLimit);
            QVERIFY(thread.Start({1}, QStringLiteral("Offer"), false));
            QVERIFY(finished.wait(TestWait::kBoundMs));
        }
        const QString error = finished.front().at(1).toString();
        QVERIFY2(error.startsWith(QStringLiteral("Cannot create the merge file.")), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("template.odt: ") + QString::fromLocal8Bit(std::strerror(EFBIG))),
                 qPrintable(error));
        QCOMPARE(finished.front().at(0).toString(), QString());
        QVERIFY(started.isEmpty());
    }

    // The recruitment standard documents' merge file ("VRMerge.txt"), which the office suite
    // reads for a template's fields: a disk that fills as it is written (a file-size limit
    // standing in for it: a link to a full device under the name is replaced, never written
    // through), the window says so, and the name keeps what it held.
    void recruitmentMergeFileOnAFullDiskIsSaid()
    {
        OrgChartFixture fx;
        const QString place = QDir(MergeFileFolder(*fx.app->GetDatabase(false))).filePath(QStringLiteral("VRMerge.txt"));
        QVERIFY(writeFile(place, oldContent()));
        CCmdUI ui{32924};
        ui.DoUpdate(fx.frame.get(), true);
        {
            FileSizeLimit full;
            QVERIFY(fx.frame->RouteCommand(32924));
        }
        QCoreApplication::processEvents();
        const QString told = boxes(fx);
        const QByteArray kept = readFile(place);
        QFile::remove(place);
        QVERIFY2(told.startsWith(QStringLiteral("Cannot create the merge file.")), qPrintable(told));
        QVERIFY2(told.contains(QDir::toNativeSeparators(place) + QStringLiteral(": ") +
                               QString::fromLocal8Bit(std::strerror(EFBIG))),
                 qPrintable(told));
        QVERIFY(kept == oldContent());
    }

    // The drivers' settings copy without their communication log: a copy that cannot be
    // written whole is not used (its drivers would be lost), said with the file and the
    // reason, and no database is opened on the driver that would then log every statement.
    void driversSettingsCopyCutShortIsNotUsed()
    {
        if (!readFile(QStringLiteral("/etc/odbcinst.ini")).contains("CommLog=1"))
            QSKIP("The system's drivers keep no communication log: there is nothing to copy.");
        // The program's own copy, made once before its first connection, is made already.
        DataSource::quietDriverLog();
        QTemporaryDir dir;
        const QByteArray before = qgetenv("ODBCINSTINI");
        qunsetenv("ODBCINSTINI");
        const QString copy = dir.filePath(QStringLiteral("personnel-odbcinst.ini"));
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("The drivers' settings could not be copied without their "
                                                       "communication log: %1: %2")
                                            .arg(QDir::toNativeSeparators(copy),
                                                 QString::fromLocal8Bit(std::strerror(EFBIG)))));
        {
            const FileSizeLimit limit;
            DataSource::useQuietDriverConfig(dir.path());
        }
        const QByteArray after = qgetenv("ODBCINSTINI");
        QString refused;
        try {
            CDatabase db;
            db.OpenEx(DataSource::connectString(
                DataSource::postgresOptions(QStringLiteral("localhost"), 1, QStringLiteral("personnel"))));
        } catch (const CDBException& e) {
            refused = e.m_strError;
        }
        qputenv("ODBCINSTINI", before);
        DataSource::useQuietDriverConfig(dir.path());
        QCOMPARE(after, QByteArray());
        QVERIFY2(refused.contains(QStringLiteral("not opened")) &&
                     refused.contains(QDir::toNativeSeparators(copy) + QStringLiteral(": ") +
                                      QString::fromLocal8Bit(std::strerror(EFBIG))),
                 qPrintable(refused));
        QCOMPARE(DataSource::driverLogFailure(), QString());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // The files whose place the program chooses, under the same limit.
    void ownFilesStayWholeWhenTheDiskFills_data()
    {
        QTest::addColumn<QString>("writer");
        for (const QString& writer : ownFileWriters().keys())
            QTest::newRow(qPrintable(writer)) << writer;
    }
    void ownFilesStayWholeWhenTheDiskFills()
    {
        QFETCH(QString, writer);
        OrgChartFixture fx;
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", fx.dir.filePath(QStringLiteral("data")).toUtf8());
        const OwnFileWriter own = ownFileWriters().value(writer);
        const QString place = own.place(fx);
        const bool file = own.writesOver;
        if (file)
            QVERIFY(writeFile(place, oldContent()));
        QString told;
        {
            const FileSizeLimit limit;
            told = own.write(fx);
        }
        qputenv("XDG_DATA_HOME", dataHome);
        QVERIFY2(told.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(told));
        QVERIFY2(told.contains(QDir::toNativeSeparators(place)), qPrintable(told));
        if (file) {
            QVERIFY(readFile(place) == oldContent());
            QCOMPARE(QFileInfo(place).dir().entryList({QFileInfo(place).fileName() + QLatin1Char('*')},
                                                      QDir::Files | QDir::Hidden),
                     QStringList{QFileInfo(place).fileName()});
            QFile::remove(place);
        }
    }
};

PERSONNEL_TEST(FileWriteFailuresTest)
#include "tst_FileWriteFailures.moc"
