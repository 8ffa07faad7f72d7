#include "ApplicationPrinter.h"
#include "AttendanceFixture.h"
#include "AttendanceRecordWindows.h"
#include "ChildFrame.h"
#include "CommonDialogs.h"
#include "DocTemplate.h"
#include "EARForm.h"
#include "EARMonth.h"
#include "EARMonthDlg.h"
#include "EARYear.h"
#include "KybDoc.h"
#include "MDIFrameWnd.h"
#include "OrganisationName.h"
#include "PrintPapers.h"
#include "ReportPages.h"
#include "ReportRenderer.h"
#include "TestMain.h"
#include "TestWait.h"

#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

constexpr long kPrintedEmp = 7;

} // namespace

// The attendance record printed through its windows' Print, by the real PDF engine, on the
// papers users print it on: every field of the record on a page inside the printable area,
// none over another and none smaller than the least legible type; where the paper is short
// the calendar goes on over more pages, a band of whole months on each.
class AttendancePrintTest : public QObject
{
    Q_OBJECT

    // The printed pages of an attendance record, as pdftotext and pdftoppm read them.
    struct PrintedRecord
    {
        QString pdf;
        QList<QList<ReportPages::Word>> pages;
        mutable QHash<int, QImage> pictures; // by page, as rendered

        QString text() const
        {
            QStringList words;
            for (const auto& page : pages)
                for (const ReportPages::Word& word : page)
                    words << word.text;
            return words.join(QLatin1Char(' '));
        }
        int count(const QString& text) const
        {
            int n = 0;
            for (const auto& page : pages)
                for (const ReportPages::Word& word : page)
                    n += word.text == text ? 1 : 0;
            return n;
        }
        // The words that are a day of a month.
        int days() const
        {
            static const QRegularExpression day(QStringLiteral("^([1-9]|[12][0-9]|3[01])$"));
            int n = 0;
            for (const auto& page : pages)
                for (const ReportPages::Word& word : page)
                    n += day.match(word.text).hasMatch() ? 1 : 0;
            return n;
        }
        // The colours just left of each word of the text, on every page: the fill of a marked
        // day's cell around its number.
        QList<QColor> fillsBeside(const QString& text) const
        {
            QList<QColor> fills;
            for (qsizetype page = 0; page < pages.size(); ++page) {
                for (const ReportPages::Word& word : pages[page]) {
                    if (word.text != text)
                        continue;
                    const QImage& picture = render(int(page) + 1);
                    // Units of the printable area (thousandths of an inch from a quarter inch in)
                    // to the picture's dots, two a point.
                    const auto dot = [](double units) { return int((units * 72 / 1000 + 18) * 2); };
                    fills << picture.pixelColor(dot(word.box.left()) - 4, dot(word.box.center().y()));
                }
            }
            return fills;
        }
        const QImage& render(int page) const
        {
            if (const auto known = pictures.constFind(page); known != pictures.cend())
                return *known;
            const QString prefix = pdf + QStringLiteral("-page");
            QProcess pdftoppm;
            pdftoppm.start(QStringLiteral("pdftoppm"),
                           {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-f"),
                            QString::number(page), QStringLiteral("-l"), QString::number(page),
                            QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, prefix});
            pdftoppm.waitForFinished(TestWait::kBoundMs);
            return *pictures.insert(page, QImage(prefix + QStringLiteral(".png")));
        }
    };

    std::unique_ptr<AttendanceFixture> fx;
    std::unique_ptr<QTemporaryDir> dir;

    // Prints into a PDF on the paper (the printer set up so, as Print Setup leaves it) and
    // reads it back; the printer's settings are checked to be as they were.
    PrintedRecord print(const QPageSize& paper, bool turned, const std::function<void()>& printIt)
    {
        PrintedRecord record;
        record.pdf = dir->filePath(QStringLiteral("record.pdf"));
        QPrinter& printer = ApplicationPrinter();
        const QPageLayout saved = printer.pageLayout();
        printer.setOutputFormat(QPrinter::PdfFormat);
        SetUpPrintPaper(printer, paper, turned);
        const QPageLayout setUp = printer.pageLayout();
        SetFileDialogHook([&](const FileDialogRequest&) { return record.pdf; });
        printIt();
        SetFileDialogHook({});
        const bool kept = printer.pageLayout().isEquivalentTo(setUp) &&
                          printer.pageLayout().orientation() == setUp.orientation();
        printer.setPageLayout(saved);
        printer.setOutputFileName(QString());
        if (!kept)
            QTest::qFail("the print changed the paper set up", __FILE__, __LINE__);
        const int pages = ReportPages::pageCount(record.pdf);
        for (int page = 1; page <= pages; ++page)
            record.pages << ReportPages::words(record.pdf, page);
        return record;
    }

    // The employee's record opened from its menu command, its year view on 2001, printed
    // through its Print on the paper; `title` is the window's caption.
    PrintedRecord printYear(long empid, const QPageSize& paper, bool turned, QString& title)
    {
        CMDIFrameWnd main;
        main.resize(900, 700);
        main.show();
        auto* records =
            new CMultiDocTemplate(128, Factory<CKybDoc>(), Factory<CChildFrame>(), Factory<CEARForm>());
        fx->app->AddDocTemplate(records);
        fx->app->SetDocTemplate(QStringLiteral("CEARForm"), records);
        OpenAttendanceRecord(empid);
        CMDIChildWnd* frame = main.MDIGetActive();
        auto* form = frame ? dynamic_cast<CEARForm*>(frame->GetActiveView()) : nullptr;
        if (!form) {
            QTest::qFail("the attendance record did not open", __FILE__, __LINE__);
            return {};
        }
        form->GetYear()->SetYear(2001);
        // The window's caption, as the menu command names it.
        frame->setWindowTitle(QStringLiteral("Employee Attendance Record"));
        title = frame->windowTitle();
        const PrintedRecord record = print(paper, turned, [&] { form->OnPrint(); });
        fx->app->CloseAllDocuments(true);
        return record;
    }

    // What a reader of any of the pages would stumble over: a word over another or past the
    // printable area (VERIFY_PDF_PAGES, and here its top edge), or smaller than legible type.
    static void verifyReadable(const PrintedRecord& record)
    {
        QVERIFY2(!record.pages.isEmpty(), "nothing printed");
        VERIFY_PDF_PAGES(record.pdf);
        // A word's box is its font's full height, a tenth more than its size; in thousandths
        // of an inch.
        constexpr double leastBox = CReportRenderer::LeastPoints * 1.1 * 1000 / 72;
        for (qsizetype page = 0; page < record.pages.size(); ++page)
            for (const ReportPages::Word& word : record.pages[page]) {
                QVERIFY2(word.box.top() >= -1.0,
                         qPrintable(QStringLiteral("page %1: \"%2\" passes the top margin")
                                        .arg(page + 1)
                                        .arg(word.text)));
                QVERIFY2(word.box.height() >= leastBox,
                         qPrintable(QStringLiteral("page %1: \"%2\" is %3 pt high")
                                        .arg(page + 1)
                                        .arg(word.text)
                                        .arg(word.box.height() * 72 / 1000, 0, 'f', 1)));
            }
    }

    // The header and the key, each on a page.
    static void verifyFields(const PrintedRecord& record, const QString& title)
    {
        QVERIFY(!title.isEmpty());
        const QString all = record.text();
        const QStringList fields{GetOrganisationName(),
                                 title,
                                 QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                                 QStringLiteral("Key:"),
                                 QStringLiteral("Holidays"),
                                 QStringLiteral("Absences"),
                                 QStringLiteral("Courses"),
                                 QStringLiteral("Start/Left")};
        for (const QString& field : fields)
            QVERIFY2(all.contains(field), qPrintable(field + QStringLiteral(" in: ") + all));
    }

    // The marked days of March 2001 print their colours: the start and leaving dates green,
    // the holidays yellow (over the absence they share a day with), the absences red, the
    // course cyan.
    static void verifyMarks(const PrintedRecord& record)
    {
        const QList<std::pair<const char*, QColor>> marks{
            {"5", Qt::green}, {"6", Qt::yellow}, {"8", Qt::yellow}, {"10", Qt::red},
            {"12", Qt::red},  {"14", Qt::cyan},  {"16", Qt::green}};
        for (const auto& [day, colour] : marks) {
            const QList<QColor> fills = record.fillsBeside(QLatin1String(day));
            QVERIFY2(fills.contains(colour),
                     qPrintable(
                         QStringLiteral("day %1 is not printed %2").arg(QLatin1String(day), colour.name())));
        }
    }

private slots:
    void init()
    {
        fx = std::make_unique<AttendanceFixture>();
        dir = std::make_unique<QTemporaryDir>();
        fx->employee(kPrintedEmp, "Ann", "Lee");
        fx->history(kPrintedEmp);
    }
    void cleanup()
    {
        dir.reset();
        fx.reset();
    }

    // The year view: the header, the caption with the name and the year, all twelve months
    // with every day and its mark, the key.
    void yearView_data() { AddPrintPaperRows(); }
    void yearView()
    {
        QFETCH(QPageSize, paper);
        QFETCH(bool, turned);
        QString title;
        const PrintedRecord record = printYear(kPrintedEmp, paper, turned, title);
        verifyReadable(record);
        verifyFields(record, title);
        QVERIFY(record.text().contains(QStringLiteral("Ann Lee 2001")));
        for (int month = 1; month <= 12; ++month) {
            const QString name = QLocale(QLocale::English).monthName(month);
            QVERIFY2(record.count(name) == 1, qPrintable(name + QStringLiteral(" in: ") + record.text()));
        }
        QCOMPARE(record.days(), 365);
        verifyMarks(record);
    }

    // A name longer than the caption bar: the caption goes on over lines, every word of it
    // printed whole in legible type.
    void yearViewLongCaption_data() { AddPrintPaperRows(); }
    void yearViewLongCaption()
    {
        QFETCH(QPageSize, paper);
        QFETCH(bool, turned);
        constexpr long longNamed = 8;
        // Each name as long as its column holds.
        fx->employee(longNamed, "Anastasia Wilhelmina Maximiliane Josephine Augusta",
                     "Featherstonehaugh-Cholmondeley Marjoribanks Smythe");
        QString title;
        const PrintedRecord record = printYear(longNamed, paper, turned, title);
        verifyReadable(record);
        for (const char* word :
             {"Anastasia", "Wilhelmina", "Maximiliane", "Josephine", "Augusta", "Featherstonehaugh-Cholmondeley",
              "Marjoribanks", "Smythe", "2001"})
            QVERIFY2(record.count(QLatin1String(word)) >= 1,
                     qPrintable(QLatin1String(word) + QStringLiteral(" in: ") + record.text()));
    }

    // The month view showing two months: both, with every day, its mark and its text.
    void monthView_data() { AddPrintPaperRows(); }
    void monthView()
    {
        QFETCH(QPageSize, paper);
        QFETCH(bool, turned);
        CEARMonthDlg dialog;
        dialog.SetEmpID(kPrintedEmp);
        dialog.SetShowFlags(true, true, true, true, true);
        PrintedRecord record;
        QTimer::singleShot(0, [&] {
            dialog.GetMonth()->SetMonth(QDate(2001, 3, 1));
            dialog.GetDlgItem<QRadioButton>(CEARMonthDlg::IDC_TWO)->click();
            record = print(paper, turned, [&] { dialog.OnPrint(); });
            dialog.EndDialog(IDOK);
        });
        dialog.DoModal();
        verifyReadable(record);
        verifyFields(record, dialog.windowTitle());
        for (const char* month : {"March", "April"})
            QVERIFY2(record.count(QLatin1String(month)) >= 2, month); // the caption's and the month's own
        for (const char* text : {"*Start*", "SICK", "*Left*"})
            QVERIFY2(record.count(QLatin1String(text)) >= 1,
                     qPrintable(QLatin1String(text) + QStringLiteral(" in: ") + record.text()));
        // The course's code is whole in its cells, on one line or over two, never cut short.
        const QString code = QStringLiteral("FIRSTAID");
        QStringList pieces;
        for (const auto& page : record.pages)
            for (const ReportPages::Word& word : page)
                if (code.contains(word.text))
                    pieces << word.text;
        bool whole = pieces.contains(code);
        for (const QString& first : pieces)
            for (const QString& second : pieces)
                whole = whole || first + second == code;
        QVERIFY2(whole && !record.text().contains(QChar(0x2026)),
                 qPrintable(QStringLiteral("FIRSTAID in: ") + record.text()));
        QCOMPARE(record.days(), 31 + 30);
        verifyMarks(record);
    }
};

PERSONNEL_TEST(AttendancePrintTest)
#include "tst_AttendancePrint.moc"
