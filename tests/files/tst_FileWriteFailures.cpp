#include "BaseView.h"
#include "DocumentRow.h"
#include "EmployeeMergeFile.h"
#include "ExportFileDlg.h"
#include "FullDevice.h"
#include "KeptDocuments.h"
#include "MergeDocument.h"
#include "MergeTemplates.h"
#include "MessageBox.h"
#include "OleContainer.h"
#include "OrgChartFixture.h"
#include "PayrollExportRun.h"
#include "PayrollFixture.h"
#include "RepOrgPlus.h"
#include "RepPhone.h"
#include "RepPostOrg.h"
#include "TestMain.h"
#include "VRMailMergeOperationDoc.h"

#include <QDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <sys/resource.h>

// A limit on the size of any file the process writes, as a disk that fills as the writing
// goes: a write that would pass it writes what fits, the next one fails with the system's
// reason. The process's own limit and its signal are restored when it ends. Far below a
// disk's worth: the smallest file a row writes (the phone list's criteria lines alone) is a
// few dozen bytes.
class FileSizeLimit
{
public:
    static constexpr rlim_t kBytes = 16;

    FileSizeLimit()
    {
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        limit.rlim_cur = kBytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_before{};
    void (*m_signal)(int) = SIG_DFL;
};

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
                 return WriteMergeDataFile(*fx.app->GetDatabase(false), path, {1, 2, 3}, {}, QStringLiteral("TU"),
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
    void eachWriterReportsAFailedWrite_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("road");
        for (const QString& writer : writers().keys())
            for (const char* road : {"full device", "no such folder", "file-size limit"})
                QTest::newRow(qPrintable(writer + QStringLiteral(", ") + QLatin1String(road)))
                    << writer << QString::fromLatin1(road);
    }
    void eachWriterReportsAFailedWrite()
    {
        QFETCH(QString, writer);
        QFETCH(QString, road);
        OrgChartFixture fx;
        QFile plain(fx.dir.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const bool full = road == QLatin1String("full device");
        const bool limited = road == QLatin1String("file-size limit");
        const QString path = full      ? FullDevice(fx.dir.path())
                             : limited ? fx.dir.filePath(QStringLiteral("old.out"))
                                       : plain.fileName() + QStringLiteral("/out.txt");
        const QString reason = QString::fromLocal8Bit(std::strerror(full ? ENOSPC : limited ? EFBIG : ENOTDIR));
        if (limited)
            QVERIFY(writeFile(path, oldContent()));

        std::optional<FileSizeLimit> limit;
        const QString told = writers().value(writer)(fx, path, [&] {
            if (limited)
                limit.emplace();
        });
        limit.reset();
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
