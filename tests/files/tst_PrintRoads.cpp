#include "ApplicationPrinter.h"
#include "ChartFixture.h"
#include "ChartParameters.h"
#include "ChartView.h"
#include "CommonDialogs.h"
#include "DeptLoc.h"
#include "DiaryActionPersonnelView.h"
#include "EARPrint.h"
#include "FileSizeLimit.h"
#include "PdfFile.h"
#include "RepEmr.h"
#include "RepPhone.h"
#include "TestMain.h"
#include "TimelineView.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// Answers the next print dialog, Qt's own: prints to the file, or cancels when none is given;
// a file that is there is replaced, as the dialog's question asks.
class PrintDialogAnswer : public QObject
{
public:
    explicit PrintDialogAnswer(QString file) : m_file(std::move(file))
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* question = qobject_cast<QMessageBox*>(modal); question && m_answered) {
                question->button(QMessageBox::Yes)->click();
                return;
            }
            auto* dialog = qobject_cast<QPrintDialog*>(modal);
            if (!dialog || m_answered)
                return;
            m_answered = true;
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            if (m_file.isEmpty()) {
                buttons->button(QDialogButtonBox::Cancel)->click();
                return;
            }
            dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(m_file);
            // Pressed once this call has returned: the dialog's question is answered by a later one.
            QTimer::singleShot(0, buttons->button(QDialogButtonBox::Ok), &QAbstractButton::click);
        });
        m_timer.start();
    }
    bool answered() const { return m_answered; }

private:
    QString m_file;
    QTimer m_timer;
    bool m_answered = false;
};

QByteArray readPrinted(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Every road that prints through the application's printer, as the user takes it: the real
// print dialog, the real PDF engine, a real file. A print leaves the printer as the user set
// it however the print ended, and a print that failed leaves nothing behind for the next.
class PrintRoadsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ChartFixture> f;
    std::unique_ptr<QTemporaryDir> dir;

    static QStringList roads() { return {"report", "diary", "chart", "planner", "attendance record"}; }
    static void addRoadRows()
    {
        QTest::addColumn<QString>("road");
        for (const QString& road : roads())
            QTest::newRow(qPrintable(road)) << road;
    }

    // Prints on the road to the file (a cancel when the file is empty), or opens its preview
    // and closes it. Whether the print dialog, where the road has one, was answered.
    bool print(const QString& road, const QString& file, bool preview = false)
    {
        if (road == QLatin1String("attendance record")) {
            SetFileDialogHook([file](const FileDialogRequest&) { return file; });
            QWidget calendar;
            calendar.resize(300, 200);
            PrintCalendarWindow(&calendar, QStringLiteral("Attendance Record"), {Qt::red, Qt::green, Qt::blue, Qt::yellow});
            SetFileDialogHook({});
            return true;
        }
        std::unique_ptr<QWidget> owned;
        CPrintable* view = nullptr;
        QWidget* parent = nullptr;
        if (road == QLatin1String("report")) {
            auto* report = new CRepEmr;
            owned.reset(report);
            report->OnInitialUpdate();
            view = report;
            parent = report;
        } else if (road == QLatin1String("diary")) {
            auto* diary = new CDiaryActionPersonnelView;
            owned.reset(diary);
            diary->OnInitialUpdate();
            view = diary;
            parent = diary;
        } else if (road == QLatin1String("chart")) {
            CChartParameters values;
            values.reportDate = ChartFixture::kReportDate;
            values.deptCode = values.locCode = QStringLiteral("<<ALL>>");
            CChartView* chart = f->openChart("CChartGenderMixView", 32872, 305, values);
            view = chart;
            parent = chart;
        } else {
            GetHolidayPlannerCriteria() = {CDeptLoc::kAll, CDeptLoc::kAll, QStringLiteral("2024-01-01"),
                                           QStringLiteral("2024-12-31")};
            auto* planner = f->openView<CTimelineView>("CTimelineView", 32827);
            view = planner;
            parent = planner;
        }
        if (!view)
            return false;
        if (preview) {
            view->DoFilePrintPreview(parent);
            const bool shown = view->GetPrintPreview();
            view->ClosePrintPreview();
            return shown;
        }
        PrintDialogAnswer answer(file);
        view->DoFilePrint(parent);
        return answer.answered();
    }

private slots:
    // The places that set a printer's paper or turn, each for its reason: a view that turns
    // the application's printer anywhere else would leave it turned after its print.
    void everyTurnOfThePrinterIsKnown()
    {
        const QMap<QString, QString> known{
            {"platform/ui/dialogs/CommonDialogs.cpp", "Print Setup and the print dialog set the user's page"},
            {"platform/print/ApplicationPrinter.cpp", "the settings' first page; a job's printer set as the settings"},
            {"platform/print/ApplicationPrinter.h", "the turn without its return, for the application object"},
            {"platform/print/PrinterTurn.cpp", "a view's turn, and the user's given back"},
            {"app/KybApp.cpp", "the turn without its return, which no view calls"},
            {"app/KybApp.h", "the turn without its return, which no view calls"},
            {"absence/attendance/EARPrint.cpp", "turns its own job's printer"},
            {"charts/chart-object/GraphWindow.cpp", "a chart picture's own PDF writer"},
        };
        static const QRegularExpression turning(
            QStringLiteral(R"(\b(setPageOrientation|setPageLayout|setPageSize|setOrientation|SetPrinterLandscape|SetPrinterPortrait)\s*\()"));
        const QDir tree(QStringLiteral(PERSONNEL_SOURCE_TREE));
        QStringList unknown;
        QDirIterator files(tree.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString relative = tree.relativeFilePath(files.next());
            if (relative.startsWith(QLatin1String("tests/")) || relative.startsWith(QLatin1String("bench/")) ||
                relative.startsWith(QLatin1String("build")) || known.contains(relative))
                continue;
            const QString code = QString::fromUtf8(readPrinted(files.filePath()));
            if (turning.match(code).hasMatch())
                unknown << relative;
        }
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(u'\n')));
    }

    void init()
    {
        f = std::make_unique<ChartFixture>();
        dir = std::make_unique<QTemporaryDir>();
        ApplicationPrinter().setOutputFormat(QPrinter::PdfFormat);
    }
    void cleanup()
    {
        ApplicationPrinter().setOutputFileName(QString());
        ApplicationPrinter().setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                       QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter));
        f.reset();
        dir.reset();
    }

    // The paper and turn set up are the ones the next print finds, after each road's print
    // finished, cancelled at its dialog, or previewed; a road that prints across turns only
    // its own job.
    void printerLeftAsSet_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("turn");
        for (const QString& road : roads())
            for (const auto turn : {QPageLayout::Portrait, QPageLayout::Landscape})
                QTest::newRow(qPrintable(road + (turn == QPageLayout::Portrait ? QStringLiteral(", A5 upright")
                                                                                 : QStringLiteral(", A5 across"))))
                    << road << int(turn);
    }
    void printerLeftAsSet()
    {
        QFETCH(QString, road);
        QFETCH(int, turn);
        QPrinter& printer = ApplicationPrinter();
        printer.setPageSize(QPageSize(QPageSize::A5));
        printer.setPageOrientation(QPageLayout::Orientation(turn));
        auto verifySetUp = [&](const char* after) {
            const QPageLayout page = printer.pageLayout();
            QVERIFY2(page.pageSize().id() == QPageSize::A5 && page.orientation() == QPageLayout::Orientation(turn),
                     qPrintable(QStringLiteral("after the print %1: %2, %3")
                                    .arg(QLatin1String(after), page.pageSize().name())
                                    .arg(page.orientation() == QPageLayout::Portrait ? "upright" : "across")));
        };
        const QString pdf = dir->filePath(QStringLiteral("printed.pdf"));
        QVERIFY(print(road, pdf));
        QVERIFY2(PdfFile::IsWhole(readPrinted(pdf)), qPrintable(f->messages.join(u'\n')));
        verifySetUp("finished");
        QVERIFY(print(road, QString()));
        verifySetUp("cancelled");
        if (road != QLatin1String("attendance record")) {
            QVERIFY(print(road, QString(), true));
            verifySetUp("previewed");
        }
        QVERIFY2(f->messages.isEmpty(), qPrintable(f->messages.join(u'\n')));
    }

    // A print to file that a file-size limit refused is said; the next one, the limit gone,
    // is whole: the failed job left nothing behind it.
    void printAfterARefusedPrintIsWhole_data()
    {
        addRoadRows();
    }
    void printAfterARefusedPrintIsWhole()
    {
        QFETCH(QString, road);
        const QString pdf = dir->filePath(QStringLiteral("printed.pdf"));
        {
            const FileSizeLimit limit(6000);
            QVERIFY(print(road, pdf));
        }
        QCOMPARE(f->messages.size(), 1);
        QVERIFY2(f->messages.first().contains(QDir::toNativeSeparators(pdf)), qPrintable(f->messages.first()));
        QVERIFY(!QFile::exists(pdf));
        for (int again = 0; again < 2; ++again) {
            QVERIFY(print(road, pdf));
            QVERIFY2(f->messages.size() == 1, qPrintable(f->messages.join(u'\n')));
            QVERIFY(PdfFile::IsWhole(readPrinted(pdf)));
            QVERIFY(QFile::remove(pdf));
        }
    }

    // The private folder the pages are drawn in cannot be made: the message names the
    // folder it was to be made in and the system's reason; the file chosen is left as it was
    // and the pages go to no printer.
    void privateFolderNotMadeIsNamed_data()
    {
        addRoadRows();
    }
    void privateFolderNotMadeIsNamed()
    {
        QFETCH(QString, road);
        const QString pdf = dir->filePath(QStringLiteral("printed.pdf"));
        {
            QFile before(pdf);
            QVERIFY(before.open(QIODevice::WriteOnly));
            before.write("printed before");
        }
        // A temporary folder where no folder can be made, as a full or read-only disk.
        const QString folder = QStringLiteral("/proc");
        errno = 0;
        QVERIFY(::mkdir("/proc/print-test", 0700) != 0);
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        const QByteArray temp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(folder));
        const bool printed = print(road, pdf);
        if (temp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", temp);
        QVERIFY(printed);
        QCOMPARE(f->messages.size(), 1);
        QVERIFY2(f->messages.first().contains(QDir::toNativeSeparators(folder) + QStringLiteral(": ") + reason),
                 qPrintable(f->messages.first()));
        QCOMPARE(readPrinted(pdf), QByteArray("printed before"));
    }
};

PERSONNEL_TEST(PrintRoadsTest)
#include "tst_PrintRoads.moc"
