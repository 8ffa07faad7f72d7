#include "ApplicationPrinter.h"
#include "ChartFixture.h"
#include "ChartParameters.h"
#include "ChartView.h"
#include "CommonDialogs.h"
#include "DeptLoc.h"
#include "DiaryActionPersonnelView.h"
#include "EARPrint.h"
#include "FileSizeLimit.h"
#include "LookupCombo.h"
#include "MergeTemplates.h"
#include "MergeThread.h"
#include "PdfFile.h"
#include "PrintPreview.h"
#include "RepEmr.h"
#include "RepHolidayCard.h"
#include "RepPhone.h"
#include "StandInOpener.h"
#include "TestMain.h"
#include "TestWait.h"
#include "TimelineView.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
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

// The paper of a printed PDF's first page, in points, as pdfinfo reads it.
QSizeF printedPaper(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    process.waitForFinished(TestWait::kBoundMs);
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
                                             .match(QString::fromUtf8(process.readAllStandardOutput()));
    return size.hasMatch() ? QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble()) : QSizeF();
}

// Every function defined in a source file (its braces at the line's start, as the program
// writes them): its name without its class, and its body.
QList<std::pair<QString, QString>> definedFunctions(const QString& code)
{
    static const QRegularExpression definition(
        QStringLiteral(R"(^[^\n;{}#/]*?\b((?:\w+::)*~?\w+)\s*\([^;{}]*\)[^;{}\n]*\n\{\n(.*?)\n\}$)"),
        QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption);
    QList<std::pair<QString, QString>> functions;
    for (auto match = definition.globalMatch(code); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        functions.append({m.captured(1).section(QStringLiteral("::"), -1), m.captured(2)});
    }
    return functions;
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

    static QStringList roads()
    {
        return {"report", "diary", "chart", "planner", "attendance record", "holiday card"};
    }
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
        } else if (road == QLatin1String("holiday card")) {
            auto* card = f->openView<CRepHolidayCard>("CRepHolidayCard", 32853);
            if (!card)
                return false;
            auto* profiles = card->GetDlgItem<CLookupCombo>(CRepHol::IDC_PROFILE);
            const int plan = profiles->findText(QStringLiteral("Plan"));
            profiles->setCurrentIndex(plan);
            emit profiles->activated(plan);
            view = card;
            parent = card;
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
            {"platform/print/ApplicationPrinter.cpp", "the settings' first page; a job's printer, turned for its view"},
            {"platform/print/ApplicationPrinter.h", "the turn without its return, for the application object"},
            {"app/KybApp.cpp", "the turn without its return, which no view calls"},
            {"app/KybApp.h", "the turn without its return, which no view calls"},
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

    // The user's paper and turn change only in Print Setup and the print dialog: no function
    // of the program turns the application's printer, nor calls one that does, but those
    // known here. A statement turns it when it names the printer (or a name given it) and
    // sets its page or hands it to a turn.
    void noPrintRoadTurnsTheApplicationsPrinter()
    {
        const QMap<QString, QString> known{
            {"SetPrinterLandscape", "the user's own turn, for the application object"},
            {"SetPrinterPortrait", "the user's own turn, for the application object"},
        };
        static const QRegularExpression named(QStringLiteral(R"(\b(ApplicationPrinter|GetPrinter)\s*\(\s*\))"));
        static const QRegularExpression alias(
            QStringLiteral(R"((?<!const )QPrinter\s*&\s*(\w+)\s*=[^;]*\b(ApplicationPrinter|GetPrinter)\s*\(\s*\))"));
        static const QRegularExpression turning(
            QStringLiteral(R"(\b(setPageOrientation|setPageLayout|setPageSize|setPageMargins|setOrientation|\w*Turn\w*)\b)"));
        struct Function
        {
            QString file;
            QString name;
            QString body;
        };
        QList<Function> functions;
        const QDir tree(QStringLiteral(PERSONNEL_SOURCE_TREE));
        QDirIterator files(tree.path(), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString relative = tree.relativeFilePath(files.next());
            if (relative.startsWith(QLatin1String("tests/")) || relative.startsWith(QLatin1String("bench/")) ||
                relative.startsWith(QLatin1String("build")))
                continue;
            for (const auto& [name, body] : definedFunctions(QString::fromUtf8(readPrinted(files.filePath()))))
                functions.append({relative, name, body});
        }
        QVERIFY(functions.size() > 1000);
        // The functions that turn it themselves, then those that call one, until none is new.
        QSet<QString> turners;
        QSet<const Function*> reached;
        QStringList found;
        for (const Function& function : std::as_const(functions)) {
            QStringList names{QStringLiteral("ApplicationPrinter()"), QStringLiteral("GetPrinter()")};
            for (auto m = alias.globalMatch(function.body); m.hasNext();)
                names << m.next().captured(1);
            for (const QString& statement : function.body.split(u';')) {
                if (!turning.match(statement).hasMatch())
                    continue;
                const bool turnsIt = named.match(statement).hasMatch() ||
                                     std::any_of(names.cbegin() + 2, names.cend(), [&](const QString& name) {
                                         return statement.contains(QRegularExpression(
                                             QStringLiteral("\\b%1\\s*(\\.|->|,|\\))").arg(name)));
                                     });
                if (turnsIt) {
                    turners.insert(function.name);
                    reached.insert(&function);
                    found << QStringLiteral("%1: %2 turns it: %3").arg(function.file, function.name, statement.simplified());
                    break;
                }
            }
        }
        for (bool grown = !turners.isEmpty(); grown;) {
            grown = false;
            const QRegularExpression calls(
                QStringLiteral("\\b(%1)\\s*\\(").arg(QStringList(turners.cbegin(), turners.cend()).join(u'|')));
            for (const Function& function : std::as_const(functions)) {
                if (reached.contains(&function))
                    continue;
                if (const QRegularExpressionMatch call = calls.match(function.body); call.hasMatch()) {
                    reached.insert(&function);
                    turners.insert(function.name);
                    found << QStringLiteral("%1: %2 calls %3").arg(function.file, function.name, call.captured(1));
                    grown = true;
                }
            }
        }
        QStringList unknown;
        for (const QString& line : std::as_const(found))
            if (!known.contains(line.section(QStringLiteral(": "), 1, 1).section(u' ', 0, 0)))
                unknown << line;
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(u'\n')));
    }

    // Two views that print across, their previews open together and closed in either order,
    // with a turn chosen in Print Setup meanwhile or not: after each step Print Setup's paper
    // and turn are as the user set them, and a report printed then prints on them.
    void previewsClosedInEitherOrderLeaveThePrinterAsSet_data()
    {
        QTest::addColumn<bool>("diaryClosedFirst");
        QTest::addColumn<bool>("turnedMeanwhile");
        QTest::newRow("diary's preview closed first") << true << false;
        QTest::newRow("chart's preview closed first") << false << false;
        QTest::newRow("diary's closed first, across in Print Setup meanwhile") << true << true;
        QTest::newRow("chart's closed first, across in Print Setup meanwhile") << false << true;
    }
    void previewsClosedInEitherOrderLeaveThePrinterAsSet()
    {
        QFETCH(bool, diaryClosedFirst);
        QFETCH(bool, turnedMeanwhile);
        QPrinter& printer = ApplicationPrinter();
        // A paper every road here prints on legibly: the diary is too wide for A5 even in the
        // smallest legible type, and is refused there.
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageOrientation(QPageLayout::Portrait);
        QPageLayout::Orientation set = QPageLayout::Portrait;
        const QSizeF letter = QPageSize(QPageSize::Letter).size(QPageSize::Point);

        auto* diary = new CDiaryActionPersonnelView;
        const std::unique_ptr<QWidget> owned(diary);
        diary->OnInitialUpdate();
        CChartParameters values;
        values.reportDate = ChartFixture::kReportDate;
        values.deptCode = values.locCode = QStringLiteral("<<ALL>>");
        CChartView* chart = f->openChart("CChartGenderMixView", 32872, 305, values);
        QVERIFY(chart);
        auto* report = new CRepPhone;
        const std::unique_ptr<QWidget> ownedReport(report);
        report->OnInitialUpdate();

        int printed = 0;
        // Each step's fault stops the row: the steps after it would only repeat it.
        auto verifyAsSet = [&](const QString& when) {
            const QPageLayout page = printer.pageLayout();
            QVERIFY2(page.pageSize().id() == QPageSize::Letter && page.orientation() == set,
                     qPrintable(QStringLiteral("%1: Print Setup shows %2 %3")
                                    .arg(when, page.pageSize().name(),
                                         page.orientation() == QPageLayout::Portrait ? "upright" : "across")));
            const QString pdf = dir->filePath(QStringLiteral("report%1.pdf").arg(++printed));
            {
                PrintDialogAnswer answer(pdf);
                report->DoFilePrint(report);
                QVERIFY(answer.answered());
            }
            const QSizeF paper = printedPaper(pdf);
            const QSizeF expected = set == QPageLayout::Portrait ? letter : letter.transposed();
            QVERIFY2(std::abs(paper.width() - expected.width()) < 1 && std::abs(paper.height() - expected.height()) < 1,
                     qPrintable(QStringLiteral("%1: the report printed on %2 x %3 pt")
                                    .arg(when)
                                    .arg(paper.width())
                                    .arg(paper.height())));
        };

        diary->DoFilePrintPreview(diary);
        chart->DoFilePrintPreview(chart);
        QVERIFY(diary->GetPrintPreview() && chart->GetPrintPreview());
        verifyAsSet(QStringLiteral("both previews open"));
        if (QTest::currentTestFailed())
            return;
        if (turnedMeanwhile) {
            // Print Setup, Qt's own, turned across and confirmed.
            QTimer::singleShot(0, [] {
                auto* setup = qobject_cast<QPageSetupDialog*>(QApplication::activeModalWidget());
                QVERIFY(setup);
                setup->findChild<QRadioButton*>(QStringLiteral("landscape"))->click();
                setup->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            });
            QCOMPARE(PageSetupDialog(printer, f->frame.get()), int(IDOK));
            set = QPageLayout::Landscape;
            verifyAsSet(QStringLiteral("turned in Print Setup"));
            if (QTest::currentTestFailed())
                return;
        }
        CPrintable* first = diaryClosedFirst ? static_cast<CPrintable*>(diary) : chart;
        CPrintable* second = diaryClosedFirst ? static_cast<CPrintable*>(chart) : diary;
        first->ClosePrintPreview();
        verifyAsSet(QStringLiteral("one preview closed"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(second->GetPrintPreview());
        second->ClosePrintPreview();
        verifyAsSet(QStringLiteral("both previews closed"));
        QVERIFY2(f->messages.isEmpty(), qPrintable(f->messages.join(u'\n')));
    }

    void init()
    {
        f = std::make_unique<ChartFixture>();
        // A holiday year on a company profile for everyone, for the holiday card's road.
        f->exec(QStringLiteral("INSERT INTO [vHolYearProfiles] ([keyfield]) VALUES ('Plan')"));
        f->exec(QStringLiteral("INSERT INTO [v-holyear] ([Profile], [YearNo], [StartDate], [EndDate]) "
                               "VALUES ('Plan', '2024', #2024-01-01 00:00:00#, #2024-12-31 00:00:00#)"));
        f->exec(QStringLiteral("UPDATE [Employee] SET [HolProfile] = 'Plan'"));
        f->exec(QStringLiteral("INSERT INTO [e-holyear] ([empid], [YearNo], [Entitlement], [PrevYear], [Profile], "
                               "[Open]) SELECT [empid], '2024', 25, 0, 'Plan', TRUE FROM [Employee]"));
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
                QTest::newRow(qPrintable(road + (turn == QPageLayout::Portrait ? QStringLiteral(", Letter upright")
                                                                                 : QStringLiteral(", Letter across"))))
                    << road << int(turn);
    }
    void printerLeftAsSet()
    {
        QFETCH(QString, road);
        QFETCH(int, turn);
        QPrinter& printer = ApplicationPrinter();
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageOrientation(QPageLayout::Orientation(turn));
        auto verifySetUp = [&](const char* after) {
            const QPageLayout page = printer.pageLayout();
            QVERIFY2(page.pageSize().id() == QPageSize::Letter && page.orientation() == QPageLayout::Orientation(turn),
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

    // The letters merged and printed, here by a print command that writes them to a file: a
    // merge a file-size limit refused is said and prints nothing; the next, the limit gone,
    // prints every letter whole.
    void mergedLettersAfterARefusedPrintAreWhole()
    {
        QVERIFY(MergeTemplates::storeLetter(*f->app->GetDatabase(false), QStringLiteral("Offer"),
                                            QStringLiteral("Offer.odt"), MergeTemplates::odtTemplate()));
        const QString printed = dir->filePath(QStringLiteral("letters.pdf"));
        StandInOpener lp(QStringLiteral("cp \"$1\" \"%1\"").arg(printed), QStringLiteral("lp"));
        auto merge = [] {
            CMergeThread thread;
            QSignalSpy finished(&thread, &CMergeThread::mergeFinished);
            if (!thread.Start({1, 2, 3}, QStringLiteral("Offer"), true) || !finished.wait(TestWait::kBoundMs))
                return QStringLiteral("the merge did not end");
            return finished.front().at(1).toString();
        };
        QString refused;
        {
            const FileSizeLimit limit(6000);
            refused = merge();
        }
        QVERIFY2(!refused.isEmpty() && refused != QLatin1String("the merge did not end"), qPrintable(refused));
        QVERIFY(!PdfFile::IsWhole(readPrinted(printed)));
        QFile::remove(printed);
        const QString error = merge();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(PdfFile::IsWhole(readPrinted(printed)));
        QCOMPARE(PdfFile::PageCount(readPrinted(printed)), 3);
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
