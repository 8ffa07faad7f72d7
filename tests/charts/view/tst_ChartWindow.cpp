#include "AgeProfileDlg.h"
#include "ChartParamDlg.h"
#include "ApplicationPrinter.h"
#include "ChartFixture.h"
#include "ChartOpeners.h"
#include "CommandTable.h"
#include "CommonDialogs.h"
#include "EthnicDlg.h"
#include "FileDialogStart.h"
#include "GraphPropertiesDlg.h"
#include "MDIChildWnd.h"
#include "MessageBox.h"
#include "PrintPapers.h"
#include "ReportRenderer.h"
#include "TestMain.h"
#include "TestWait.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMdiArea>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

Q_DECLARE_METATYPE(bool CProfileSet::*)

namespace {

QString RunPoppler(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(TestWait::kBoundMs);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The share of a picture's pixels that are not white.
double InkShare(const QImage& image)
{
    if (image.isNull())
        return 0;
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200)
                ++ink;
    return double(ink) / (double(image.width()) * image.height());
}

CChartParameters GenderCompany()
{
    CChartParameters values;
    values.reportDate = ChartFixture::kReportDate;
    values.deptCode = values.locCode = QStringLiteral("<<ALL>>");
    return values;
}

// Presses a button of the modal dialog that is about to open, once it shows.
void PressInNextDialog(int buttonId, std::function<void(CDialog*)> before = {})
{
    QTimer::singleShot(0, [buttonId, before] {
        auto* dialog = qobject_cast<CDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        if (before)
            before(dialog);
        dialog->GetDlgItem<QPushButton>(buttonId)->click();
    });
}

// Prints the chart through File/Print into a PDF and answers the page's text.
QString PrintedText(CChartView* chart, const QString& pdf)
{
    QPrinter& printer = ApplicationPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    SetPrintDialogHook([](QPrinter&) { return int(IDOK); });
    chart->OnFilePrint();
    SetPrintDialogHook({});
    return RunPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

CChartParameters Level(int level)
{
    CChartParameters values = GenderCompany();
    values.level = level;
    return values;
}

// The ethnic categories a new database holds, with a company of a thousand or so in them,
// as the demonstration company has: counts of four figures and shares of two before the
// point.
const struct
{
    const char* name;
    int employees;
} kSeedCategories[] = {{"British", 1100}, {"Irish", 20},  {"Other White", 30},       {"Mixed", 25},
                       {"Asian or Asian British", 140},   {"Black or Black British", 110},
                       {"Chinese", 15},   {"Other Ethnic Group", 12}, {"Not Stated", 40}};

// Category names as long as the program takes them (50 characters), one of them words
// joined by slashes and hyphens alone.
const QStringList kLongCategories = {QStringLiteral("Any other mixed or multiple ethnic background desc"),
                                     QStringLiteral("Asian or Asian British - Indian, Pakistani, Bangla"),
                                     QStringLiteral("Black/African/Caribbean/Black-British/Other-Black")};

// Every entry of the chart's legend, in order.
QStringList LegendTexts(CGraphWindow& graph)
{
    QStringList texts;
    for (int i = 0; graph.Value(GraphProperty::LegendText, i).isValid(); ++i)
        texts << graph.Value(GraphProperty::LegendText, i).toString();
    return texts;
}

// The ethnic charts' condition over the categories AddSeedCategories made: every one ticked
// but "British".
QString SeededEthnicCondition(const QStringList& further = {}, qsizetype seeds = -1)
{
    QList<std::pair<QString, bool>> ticks;
    for (const auto& category : kSeedCategories)
        if (seeds < 0 || ticks.size() < seeds)
            ticks.append({QString::fromLatin1(category.name), QLatin1String(category.name) != QLatin1String("British")});
    for (const QString& name : further)
        ticks.append({name, true});
    return EthnicCondition(ticks);
}

// The seed categories and the further ones given, each with its employees: all of them
// beside the fixture's own people, or the first `seeds` of them with the further ones as
// the company's only people.
void AddSeedCategories(ChartFixture& fx, const QStringList& further = {}, qsizetype seeds = -1)
{
    if (seeds >= 0)
        fx.exec(QStringLiteral("DELETE FROM [Employee]"));
    QList<std::pair<QString, int>> categories;
    for (const auto& category : kSeedCategories)
        if (seeds < 0 || categories.size() < seeds)
            categories.append({QString::fromLatin1(category.name), category.employees});
    for (const QString& name : further)
        categories.append({name, 30 + 20 * int(categories.size() % 3)});
    fx.exec(QStringLiteral("DELETE FROM [v-ethnic]"));
    int id = 1000;
    for (const auto& [name, employees] : categories) {
        fx.exec(QStringLiteral("INSERT INTO [v-ethnic] ([keyfield]) VALUES ('%1')").arg(name));
        fx.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                               "INSERT INTO [Employee] ([empid], [Firstname], [Surname], [ethnic], [dateemploy], [left]) "
                               "SELECT %2 + i, 'E', 'E', '%3', #2000-01-01#, FALSE FROM n")
                    .arg(employees)
                    .arg(id)
                    .arg(name));
        id += employees;
    }
}

// A word drawn on a PDF page and where, with the page it is on.
struct DrawnWord
{
    QString text;
    QRectF box;
    QRectF page;
};

QList<DrawnWord> DrawnWords(const QString& pdf)
{
    const QString html = RunPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression item(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|<word xMin=\"([\\d.]+)\" "
                       "yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<DrawnWord> words;
    QRectF page;
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength(1) > 0) {
            page = QRectF(0, 0, m.captured(1).toDouble(), m.captured(2).toDouble());
            continue;
        }
        const QPointF from(m.captured(3).toDouble(), m.captured(4).toDouble());
        const QPointF to(m.captured(5).toDouble(), m.captured(6).toDouble());
        QTextDocument decode;
        decode.setHtml(m.captured(7));
        words << DrawnWord{decode.toPlainText(), QRectF(from, to), page};
    }
    return words;
}

// Takes a word of a text from the words drawn: drawn whole, or broken after its slashes or
// hyphens into pieces drawn one after another ("Black/African/" over "Caribbean").
bool TakeDrawn(QStringList& drawn, const QString& word)
{
    if (drawn.removeOne(word))
        return true;
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        const QString piece = drawn.at(i);
        if (piece.size() < word.size() && word.startsWith(piece) &&
            (piece.endsWith(QLatin1Char('/')) || piece.endsWith(QLatin1Char('-')))) {
            drawn.removeAt(i);
            if (TakeDrawn(drawn, word.mid(piece.size())))
                return true;
            drawn.insert(i, piece);
        }
    }
    return false;
}

// What is wrong with the words drawn: a text cut short, a word missing, a word beyond its
// page's edge, two words over each other.
QStringList DrawnFaults(const QList<DrawnWord>& words, const QStringList& texts)
{
    QStringList faults;
    QStringList drawn;
    for (const DrawnWord& w : words) {
        drawn << w.text;
        if (w.text.contains(QChar(0x2026)) || w.text.contains(QStringLiteral("...")))
            faults << QStringLiteral("cut short: ") + w.text;
        if (!w.page.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box))
            faults << QStringLiteral("\"%1\" beyond the page's edge").arg(w.text);
    }
    for (const QString& text : texts)
        for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (!TakeDrawn(drawn, part))
                faults << QStringLiteral("not drawn: \"%1\" of \"%2\"").arg(part, text);
    for (qsizetype i = 0; i < words.size(); ++i)
        for (qsizetype j = i + 1; j < words.size(); ++j) {
            const QRectF both = words[i].box.intersected(words[j].box);
            if (both.width() > 0.5 && both.height() > 0.5)
                faults << QStringLiteral("\"%1\" and \"%2\" overlap").arg(words[i].text, words[j].text);
        }
    return faults;
}


// The legend markers a picture shows: the left edges of the small squares filled with a
// colour of the legend, by colour (a bar or a slice of the same colour is larger, or not
// square). Where a picture is small a marker is a pixel or two, mixed a little with the white
// around it.
QMap<QRgb, QList<int>> MarkerColumns(const QImage& picture, const QList<QRgb>& colours)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    // The nearest colour of the legend's, where the pixel is that colour or a little lighter.
    const auto colourAt = [&image, &colours](const QPoint& p) -> qsizetype {
        const QRgb pixel = image.pixel(p);
        qsizetype nearest = -1;
        int least = 0;
        for (qsizetype i = 0; i < colours.size(); ++i) {
            const QRgb c = colours[i];
            const auto near = [](int drawn, int meant) { return std::abs(drawn - meant) <= 2 + (255 - meant) / 6; };
            const int distance = std::abs(qRed(pixel) - qRed(c)) + std::abs(qGreen(pixel) - qGreen(c)) +
                                 std::abs(qBlue(pixel) - qBlue(c));
            if (near(qRed(pixel), qRed(c)) && near(qGreen(pixel), qGreen(c)) && near(qBlue(pixel), qBlue(c)) &&
                (nearest < 0 || distance < least)) {
                nearest = i;
                least = distance;
            }
        }
        return nearest;
    };
    QMap<QRgb, QList<int>> columns;
    QList<bool> seen(qsizetype(image.width()) * image.height(), false);
    const auto visit = [&seen, &image](const QPoint& p) {
        const qsizetype at = qsizetype(p.y()) * image.width() + p.x();
        const bool first = !seen[at];
        seen[at] = true;
        return first;
    };
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const qsizetype colour = colourAt({x, y});
            if (colour < 0 || !visit({x, y}))
                continue;
            // The patch of that colour around the pixel, filled outward.
            QRect box(x, y, 1, 1);
            qsizetype count = 0;
            QList<QPoint> open{{x, y}};
            while (!open.isEmpty()) {
                const QPoint p = open.takeLast();
                ++count;
                box = box.united(QRect(p, QSize(1, 1)));
                for (const QPoint next : {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)})
                    if (image.rect().contains(next) && colourAt(next) == colour && visit(next))
                        open << next;
            }
            if (box.width() <= 24 && std::abs(box.width() - box.height()) <= 1 &&
                count * 10 >= box.width() * box.height() * 8)
                columns[colours[colour]] << box.left();
        }
    return columns;
}

// The legend's entries whose markers a picture of the chart leaves out of the legend's
// column, one fault each, named by `where`.
QStringList LegendFaults(const QImage& picture, const CGraphWindow& graph, const QString& where)
{
    QList<QRgb> colours;
    for (const QLegendMarker* marker : graph.Chart()->legend()->markers())
        colours << marker->brush().color().rgb();
    const QMap<QRgb, QList<int>> columns = MarkerColumns(picture, colours);
    // The legend's column: the left edge most colours have a marker at.
    QMap<int, int> colourCount;
    for (const QList<int>& lefts : columns)
        for (const int left : QSet<int>(lefts.begin(), lefts.end()))
            ++colourCount[left];
    int legend = -1;
    for (auto it = colourCount.cbegin(); it != colourCount.cend(); ++it)
        if (legend < 0 || it.value() > colourCount.value(legend))
            legend = it.key();
    QStringList faults;
    // The colours come round again after a dozen: a colour has a marker for each entry of it.
    for (qsizetype i = 0; i < colours.size(); ++i) {
        const QList<int> lefts = columns.value(colours[i]);
        const auto inColumn = std::count_if(lefts.cbegin(), lefts.cend(),
                                            [legend](int left) { return std::abs(left - legend) <= 1; });
        if (inColumn < colours.mid(0, i + 1).count(colours[i]))
            faults << where + QStringLiteral("legend entry %1 is not drawn").arg(i + 1);
    }
    return faults;
}

// A PDF's first page as a picture at the screen's 96 dots an inch.
QImage PdfPicture(const QString& pdf)
{
    const QString stem = pdf + QStringLiteral("-page");
    RunPoppler(QStringLiteral("pdftoppm"),
               {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"), QStringLiteral("96"), pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}

// What is wrong with the pictures of the chart at its window's size: the copy on the
// clipboard and the saved image, which must be the picture of the window's size; a legend
// entry whose marker is not drawn in the legend's column; and the faults of the texts, read
// from the same drawing on a PDF page the picture's size. Each fault names the picture.
QStringList PictureFaults(const CGraphWindow& graph, const QStringList& texts, const QString& path)
{
    const QSize size = graph.size();
    const QString where = QStringLiteral("picture at %1x%2: ").arg(size.width()).arg(size.height());
    QStringList faults;
    const QImage picture = graph.Picture(size).convertToFormat(QImage::Format_RGB32);
    if (!graph.SaveImage(path + QStringLiteral(".png")))
        return {where + QStringLiteral("not saved")};
    graph.CopyToClipboard();
    const QList<std::pair<QString, QImage>> copies = {
        {QStringLiteral("saved as an image"), QImage(path + QStringLiteral(".png"))},
        {QStringLiteral("copied"), QApplication::clipboard()->image()}};
    for (const auto& [how, image] : copies)
        if (image.convertToFormat(QImage::Format_RGB32) != picture)
            faults << where + how + QStringLiteral(": not the picture of the window's size");
    faults << LegendFaults(picture, graph, where);

    const QString pdfPath = path + QStringLiteral(".pdf");
    {
        QPdfWriter pdf(pdfPath);
        pdf.setResolution(96);
        pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(size) * 72.0 / 96.0, QPageSize::Point), QPageLayout::Portrait,
                                      QMarginsF()));
        QPainter painter(&pdf);
        graph.RenderInto(&painter, QRectF(QPointF(), QSizeF(size)), size.width());
    }
    for (const QString& fault : DrawnFaults(DrawnWords(pdfPath), texts))
        faults << where + fault;
    return faults;
}

} // namespace

// The chart window: drawn, printed on one landscape page, saved and copied, its property
// pages, and the parameter dialogs that open it.
class ChartWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void printsTitleAndLegendOnOneLandscapePage()
    {
        ChartFixture fx;
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
        CChartView* chart = fx.openChart("CChartGenderMixView", 32872, 305, GenderCompany());
        QVERIFY(chart);
        const QString text = PrintedText(chart, pdf);
        QCOMPARE(ApplicationPrinter().pageLayout().orientation(), QPageLayout::Portrait);
        for (const char* expected : {"Test Organisation Ltd", "Gender Mix Chart", "Males: 3", "Females: 4",
                                     "Report Date: 30/06/2024"})
            QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(expected + (" not in: " + text)));
        const QString info = RunPoppler(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
        QVERIFY(size.hasMatch());
        QVERIFY(size.captured(1).toDouble() > size.captured(2).toDouble());

        RunPoppler(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"),
                                                QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))});
        const double ink = InkShare(QImage(dir.filePath(QStringLiteral("page.png"))));
        QVERIFY2(ink > 0.02, qPrintable(QString::number(ink)));
    }

    // Labels, legends and slice texts are drawn as they are written, whole, on the printed
    // page: "<<BLANK>>" and the age bands' "< 25" are text, not markup; the value axis counts
    // in whole numbers without repeating one.
    void printedLabelsShowTheirWholeText_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<unsigned>("command");
        QTest::addColumn<int>("dialog");
        QTest::addColumn<CChartParameters>("values");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("departments") << "CChartGenderMixDeptLocView" << 32874u << 308 << Level(1)
                                     << QStringList{"<<BLANK>>", "D1", "D2", "Males: 3", "Females: 4"};
        QTest::newRow("disabled by location") << "CChartDisabledDeptLocView" << 32878u << 310 << Level(2)
                                              << QStringList{"<<BLANK>>", "L1", "L2"};
        // The age bands' statements are built in the test, once its database is open.
        QTest::newRow("age bands") << "CChartAgeView" << 32880u << 314 << GenderCompany()
                                   << QStringList{"<<BLANK>>: 1", "< 25: 1", "25 - 35: 2", "> 65: 1"};
    }
    void printedLabelsShowTheirWholeText()
    {
        QFETCH(QString, view);
        QFETCH(unsigned, command);
        QFETCH(int, dialog);
        QFETCH(CChartParameters, values);
        QFETCH(QStringList, shown);
        ChartFixture fx;
        if (view == QLatin1String("CChartAgeView")) {
            const AgeBands bands = BuildAgeBands({25, 35, 45, 55, 65}, QDate::currentDate(), values.reportDate,
                                                 values.deptCode, values.locCode);
            values.bandStatements = bands.statements;
            values.bandLabels = bands.labels;
        }
        QTemporaryDir dir;
        CChartView* chart = fx.openChart(view.toLatin1().constData(), command, dialog, values);
        QVERIFY(chart);
        const QString text = PrintedText(chart, dir.filePath(QStringLiteral("chart.pdf")));
        for (const QString& expected : shown)
            QVERIFY2(text.contains(expected), qPrintable(expected + " not in: " + text));
        QVERIFY2(!text.contains(QStringLiteral("...")) && !text.contains(QChar(0x2026)), qPrintable(text));
        if (view == QLatin1String("CChartAgeView"))
            return; // a pie, without a value axis
        // The value axis's labels stand first on their lines.
        QStringList ticks;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            const QString first = line.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
            if (QRegularExpression(QStringLiteral("^\\d+$")).match(first).hasMatch())
                ticks << first;
        }
        QCOMPARE(QSet<QString>(ticks.begin(), ticks.end()).size(), ticks.size());
    }

    // On every paper, each way up, a printed chart is whole and legible: every text drawn
    // whole, none over another or past the page, every legend entry drawn, and no type smaller
    // than six points; or, where the paper is too small for that either way up, the user is
    // told so and nothing is printed.
    void printedLegiblyOnEveryPaper_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<unsigned>("command");
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QStringList>("further");
        QTest::addColumn<int>("seeds");
        QTest::addColumn<QPageSize>("paper");
        QTest::addColumn<bool>("turned");
        QTest::addColumn<bool>("refused");
        for (const auto& [name, paper] : PrintPapers())
            for (const bool turned : {false, true}) {
                const QString row = name + (turned ? QStringLiteral(" turned") : QString());
                QTest::newRow(qPrintable(QStringLiteral("gender mix, ") + row))
                    << "CChartGenderMixView" << 32872u << 305 << QStringList() << -1 << paper << turned << false;
                QTest::newRow(qPrintable(QStringLiteral("ethnic mix, eight with the longest names, ") + row))
                    << "CChartEthnicMixView" << 32879u << 313 << kLongCategories << 5 << paper << turned << false;
            }
        // Eight long legend entries do not fit a card's size in legible type.
        QTest::newRow("ethnic mix, eight with the longest names, A7 refused")
            << "CChartEthnicMixView" << 32879u << 313 << kLongCategories << 5 << QPageSize(QPageSize::A7) << true << true;
    }
    void printedLegiblyOnEveryPaper()
    {
        QFETCH(QString, view);
        QFETCH(unsigned, command);
        QFETCH(int, dialog);
        QFETCH(QStringList, further);
        QFETCH(int, seeds);
        QFETCH(QPageSize, paper);
        QFETCH(bool, turned);
        QFETCH(bool, refused);
        ChartFixture fx;
        CChartParameters values = GenderCompany();
        if (view.contains(QLatin1String("Ethnic"))) {
            AddSeedCategories(fx, further, seeds);
            const QString condition = SeededEthnicCondition(further, seeds);
            values.chartStatement = EthnicChartStatement(condition, values.reportDate, values.deptCode, values.locCode);
            values.companyStatement = EthnicCompanyStatement(condition, values.reportDate);
        }
        CChartView* chart = fx.openChart(view.toLatin1().constData(), command, dialog, values);
        QVERIFY(chart);
        CGraphWindow& graph = *chart->m_Graph.GetHandle();
        QStringList texts = LegendTexts(graph);
        texts << graph.Value(GraphProperty::BottomTitle).toString().split(QLatin1Char('\n'));

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("paper.pdf"));
        PrintedOnPaper(paper, turned, [&] { return PrintedText(chart, pdf); });
        ApplicationPrinter().setOutputFileName(QString());
        QCOMPARE(!QFile::exists(pdf), refused);
        if (refused) {
            QCOMPARE(fx.messages, QStringList{CReportRenderer::IllegibleMessage()});
            return;
        }
        QVERIFY2(fx.messages.isEmpty(), qPrintable(fx.messages.join(QLatin1Char('\n'))));
        const QList<DrawnWord> words = DrawnWords(pdf);
        // A chart drawn up the page (its title tells) is read turned back.
        const auto title = std::find_if(words.cbegin(), words.cend(),
                                        [](const DrawnWord& word) { return word.text == QLatin1String("Organisation"); });
        QVERIFY(title != words.cend());
        const bool up = title->box.height() > title->box.width();
        QStringList faults = DrawnFaults(words, texts);
        faults << LegendFaults(PdfPicture(pdf).transformed(QTransform().rotate(up ? 90 : 0)), graph, QString());
        // Six points of type, its box a tenth higher. A word of three letters or more is longer
        // than high, along the page or up it (the category names may stand up).
        for (const DrawnWord& word : words) {
            const double height = std::min(word.box.height(), word.box.width());
            if (word.text.size() >= 3 && height < CReportRenderer::LeastPoints * 1.1)
                faults << QStringLiteral("\"%1\" is %2 pt high").arg(word.text).arg(height, 0, 'f', 1);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 12).join(QLatin1Char('\n'))));
    }

    // The texts of every kind of chart, with many categories where it has them, at the size
    // the window opens with in a main window of a common screen's size: on screen, on the
    // printed page, in the saved PDF, and in the picture copied and saved as an image at the
    // window's own size and once the window is made small: every category name, legend and
    // slice text drawn whole, none over another, none beyond the edge.
    void chartTextsAreWholeAndApart_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<unsigned>("command");
        QTest::addColumn<int>("dialog");
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("further");
        // How many of the seed categories, the company's only ones with the further ones; all
        // of them beside the fixture's own when negative. The ethnic charts only: the others
        // show the fixture company.
        QTest::addColumn<int>("seeds");
        QTest::addColumn<QSize>("mainWindow");
        const QSize common(1024, 768);
        const QSize wide(1600, 1000);
        QTest::newRow("ethnic mix") << "CChartEthnicMixView" << 32879u << 313 << 0 << QStringList() << -1 << common;
        QTest::newRow("ethnic representation")
            << "CChartEthnicView" << 32875u << 312 << 0 << QStringList() << -1 << common;
        QTest::newRow("ethnic mix, longest names")
            << "CChartEthnicMixView" << 32879u << 313 << 0 << kLongCategories << -1 << common;
        // Eight categories, the first of them a long name: on a printed page the layout fits
        // the labels again more than once before it settles.
        QTest::newRow("ethnic mix, eight with the longest names")
            << "CChartEthnicMixView" << 32879u << 313 << 0 << kLongCategories << 5 << common;
        // A wide screen opens the window wide and low: its picture is wider than a page.
        QTest::newRow("ethnic mix, eight with the longest names, wide screen")
            << "CChartEthnicMixView" << 32879u << 313 << 0 << kLongCategories << 5 << wide;
        QTest::newRow("ethnic representation, wide screen")
            << "CChartEthnicView" << 32875u << 312 << 0 << kLongCategories << 5 << wide;
        QTest::newRow("ethnic by department, wide screen")
            << "CChartEthnicDeptLocView" << 32876u << 311 << 1 << kLongCategories << 5 << wide;
        QTest::newRow("gender mix, wide screen")
            << "CChartGenderMixView" << 32872u << 305 << 0 << QStringList() << -1 << wide;
        QTest::newRow("gender mix by location, wide screen")
            << "CChartGenderMixDeptLocView" << 32874u << 308 << 2 << QStringList() << -1 << wide;
        QTest::newRow("disabled, wide screen")
            << "CChartDisabledView" << 32877u << 309 << 0 << QStringList() << -1 << wide;
        QTest::newRow("disabled by department, wide screen")
            << "CChartDisabledDeptLocView" << 32878u << 310 << 1 << QStringList() << -1 << wide;
        QTest::newRow("age profile, wide screen")
            << "CChartAgeView" << 32880u << 314 << 0 << QStringList() << -1 << wide;
    }
    void chartTextsAreWholeAndApart()
    {
        QFETCH(QString, view);
        QFETCH(unsigned, command);
        QFETCH(int, dialog);
        QFETCH(int, level);
        QFETCH(QStringList, further);
        QFETCH(int, seeds);
        QFETCH(QSize, mainWindow);
        ChartFixture fx;
        fx.frame->resize(mainWindow);
        QCoreApplication::processEvents();
        if (view.contains(QLatin1String("Ethnic")))
            AddSeedCategories(fx, further, seeds);
        CChartParameters values = Level(level);
        const QString condition = SeededEthnicCondition(further, seeds);
        values.chartStatement = EthnicChartStatement(condition, values.reportDate, values.deptCode, values.locCode);
        values.companyStatement = EthnicCompanyStatement(condition, values.reportDate);
        values.levelStatement = EthnicLevelStatement(condition, values.reportDate, level);
        const AgeBands bands = BuildAgeBands({25, 35, 45, 55, 65}, QDate::currentDate(), values.reportDate,
                                             values.deptCode, values.locCode);
        values.bandStatements = bands.statements;
        values.bandLabels = bands.labels;
        CChartView* chart = fx.openChart(view.toLatin1().constData(), command, dialog, values);
        QVERIFY(chart);
        CGraphWindow& graph = *chart->m_Graph.GetHandle();
        QStringList texts = LegendTexts(graph);
        for (int i = 0; graph.Value(GraphProperty::LabelText, i).isValid(); ++i)
            texts << graph.Value(GraphProperty::LabelText, i).toString();
        texts << graph.Value(GraphProperty::BottomTitle).toString().split(QLatin1Char('\n'));
        QVERIFY(texts.size() >= 2);

        QTemporaryDir dir;
        // On screen: the window as it opens, once laid out, drawn into a page of its size.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        const QString screen = dir.filePath(QStringLiteral("screen.pdf"));
        {
            QPdfWriter pdf(screen);
            pdf.setResolution(96);
            pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(graph.size()) * 72.0 / 96.0, QPageSize::Point),
                                          QPageLayout::Portrait, QMarginsF()));
            QPainter painter(&pdf);
            graph.render(&painter);
        }
        const QString onScreen = QStringLiteral("on screen at %1x%2: ").arg(chart->width()).arg(chart->height());
        QStringList faults = DrawnFaults(DrawnWords(screen), texts);
        for (QString& fault : faults)
            fault.prepend(onScreen);
        faults << LegendFaults(graph.grab().toImage(), graph, onScreen);
        // The toolkit writes a legend entry it leaves out into the PDF all the same, under a
        // clip: the page's picture shows it is there.
        const QString paper = dir.filePath(QStringLiteral("paper.pdf"));
        PrintedText(chart, paper);
        for (const QString& fault : DrawnFaults(DrawnWords(paper), texts))
            faults << QStringLiteral("on paper: ") + fault;
        faults << LegendFaults(PdfPicture(paper), graph, QStringLiteral("on paper: "));
        const QString saved = dir.filePath(QStringLiteral("saved.pdf"));
        QVERIFY(graph.SavePdf(saved));
        for (const QString& fault : DrawnFaults(DrawnWords(saved), texts))
            faults << QStringLiteral("saved as PDF: ") + fault;
        faults << LegendFaults(PdfPicture(saved), graph, QStringLiteral("saved as PDF: "));
        // The picture at the window's own size, then at a small one.
        const QSize opened = graph.size();
        faults << PictureFaults(graph, texts, dir.filePath(QStringLiteral("own")));
        chart->GetParentFrame()->resize(480, 320);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QVERIFY(graph.width() < opened.width() && graph.height() < opened.height());
        faults << PictureFaults(graph, texts, dir.filePath(QStringLiteral("small")));
        for (const QString& fault : faults)
            qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(), "texts drawn wrong (listed above)");
    }

    // A chart window opens wholly inside the main window's workspace however long its legend:
    // no wider nor taller than the workspace, its foot above the status bar, and so does each
    // further one the workspace places below the one before.
    void chartWindowsOpenInsideTheWorkspace()
    {
        ChartFixture fx;
        fx.frame->resize(1024, 768);
        QCoreApplication::processEvents();
        AddSeedCategories(fx, kLongCategories);
        const QWidget* workspace = fx.frame->MDIClient()->viewport();
        for (int i = 0; i < 4; ++i) {
            CChartView* chart = fx.openChart("CChartEthnicMixView", 32879, 313, GenderCompany());
            QVERIFY(chart);
            QCoreApplication::processEvents();
            const QRect window = chart->GetParentFrame()->geometry();
            QVERIFY2(workspace->rect().contains(window),
                     qPrintable(QStringLiteral("window %1 at %2,%3 %4x%5 in a workspace of %6x%7")
                                    .arg(i + 1)
                                    .arg(window.x())
                                    .arg(window.y())
                                    .arg(window.width())
                                    .arg(window.height())
                                    .arg(workspace->width())
                                    .arg(workspace->height())));
            QVERIFY(chart->isVisible());
        }
    }

    // Printing leaves the chart on screen as it was, and a print cancelled in its dialog
    // leaves the application's printer upright for the next report.
    void printLeavesScreenAndPrinterAsTheyWere()
    {
        ChartFixture fx;
        QTemporaryDir dir;
        CChartView* chart = fx.openChart("CChartGenderMixView", 32872, 305, GenderCompany());
        QVERIFY(chart);
        const QColor before = chart->m_Graph.GetHandle()->Chart()->backgroundBrush().color();
        PrintedText(chart, dir.filePath(QStringLiteral("chart.pdf")));
        chart->repaint();
        QCOMPARE(chart->m_Graph.GetHandle()->Chart()->backgroundBrush().color(), before);
        QCOMPARE(before, QColor(Qt::white));

        SetPrintDialogHook([](QPrinter&) { return int(IDCANCEL); });
        chart->OnFilePrint();
        SetPrintDialogHook({});
        QCOMPARE(ApplicationPrinter().pageLayout().orientation(), QPageLayout::Portrait);
    }

    // The lists start on "<<ALL>>" even where a code sorts before it.
    void departmentAndLocationStartOnAll()
    {
        ChartFixture fx;
        fx.exec(QStringLiteral("INSERT INTO [v-dept] ([DeptCode], [DeptDesc]) VALUES ('100', 'Head Office')"));
        fx.exec(QStringLiteral("INSERT INTO [v-loc] ([LocCode], [LocDesc]) VALUES ('!A', 'Annex')"));
        CGenderMixDlg dialog;
        QStringList chosen;
        QTimer::singleShot(0, [&] {
            for (int id : {CChartParamDlg::IDC_DEPARTMENT, CChartParamDlg::IDC_LOCATION})
                chosen << dialog.GetDlgItem<QComboBox>(id)->currentText();
            dialog.EndDialog(IDCANCEL);
        });
        dialog.DoModal();
        QCOMPARE(chosen, (QStringList{"<<ALL>>", "<<ALL>>"}));
    }

    // The picture saved as an image and a PDF, and copied; Save As's dialog starts where the
    // user works.
    void savesAndCopiesThePicture()
    {
        ChartFixture fx;
        QTemporaryDir dir;
        CChartView* chart = fx.openChart("CChartGenderMixView", 32872, 305, GenderCompany());
        QVERIFY(chart);
        const CGraphWindow& graph = *chart->m_Graph.GetHandle();
        const QString png = dir.filePath(QStringLiteral("chart.png"));
        QVERIFY(graph.SaveImage(png));
        QVERIFY(InkShare(QImage(png)) > 0.02);
        const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
        QVERIFY(graph.SavePdf(pdf));
        const QString text = RunPoppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Females: 4")), qPrintable(text));
        graph.CopyToClipboard();
        QVERIFY(InkShare(QApplication::clipboard()->image()) > 0.02);

        // Save As starts in the documents folder, then where the user last chose a file;
        // never in the folder the program was started in.
        QStringList started;
        SetFileDialogHook([&](const FileDialogRequest& request) {
            started << RequestedFolder(request);
            return request.defaultExtension == QLatin1String("pdf") ? pdf : png;
        });
        ForgetFileDialogFolder();
        QVERIFY(graph.SaveAs(false));
        QVERIFY(graph.SaveAs(true));
        SetFileDialogHook({});
        QCOMPARE(started, (QStringList{FirstFileDialogFolder(), dir.path()}));
    }

    void parametersOpenThePropertyPagesWithOneToolOn()
    {
        ChartFixture fx;
        CChartView* chart = fx.openChart("CChartGenderMixView", 32872, 305, GenderCompany());
        QVERIFY(chart);
        CGraphWindow& graph = *chart->m_Graph.GetHandle();
        QVERIFY(graph.IsToolEnabled(CGraphWindow::ToolCopy));
        chart->OnParameters();
        for (int i = 0; i < 19; ++i)
            QCOMPARE(graph.Value(GraphProperty::ToolStat, i).toInt(), i == 15 ? 1 : 0);
        QVERIFY(graph.PropertyPages() && graph.PropertyPages()->isVisible());
        // The pages change the chart itself: a bar chart instead of the pie.
        graph.PropertyPages()->TypeCombo()->setCurrentIndex(2);
        graph.PropertyPages()->Apply();
        QCOMPARE(graph.Value(GraphProperty::GraphType).toInt(), 3);
        QVERIFY(graph.Chart());
    }

    void anArrayElementBeyondTheCountRaisesIt()
    {
        ChartFixture fx;
        CChartView* chart = fx.openChart("CChartGenderMixView", 32872, 305, GenderCompany());
        QVERIFY(chart);
        CChartPropertyArray& labels = chart->m_Graph.LabelText;
        labels.SetCount(2);
        labels.At(5).Set(QStringLiteral("six"));
        QCOMPARE(labels.GetCount(), 6);
        const CGraphWindow& graph = *chart->m_Graph.GetHandle();
        QCOMPARE(graph.Value(GraphProperty::LabelText, 5).toString(), QStringLiteral("six"));
        QVERIFY(!graph.Value(GraphProperty::LabelText, 4).isValid());
    }

    void anEmptyOrganisationNameLeavesAnEmptyFirstTitleLine()
    {
        ChartFixture fx;
        fx.exec(QStringLiteral("UPDATE [Organisation] SET [OrganisationName] = ''"));
        CChartView* chart = fx.openChart("CChartGenderMixView", 32872, 305, GenderCompany());
        QVERIFY(chart);
        QCOMPARE(chart->m_Graph.GetHandle()->Value(GraphProperty::GraphTitle).toString(),
                 QStringLiteral("\nGender Mix Chart"));
    }

    void okOpensTheChartWithTheDialogsValues()
    {
        ChartFixture fx;
        PressInNextDialog(IDOK, [](CDialog* dialog) {
            auto* dept = dialog->GetDlgItem<QComboBox>(CChartParamDlg::IDC_DEPARTMENT);
            QCOMPARE(dept->currentText(), QStringLiteral("<<ALL>>"));
            QCOMPARE(dept->count(), 4);
            dialog->GetDlgItem<QLineEdit>(CChartParamDlg::IDC_REPORT_DATE)->setText(QStringLiteral("30/06/2024"));
            dept->setCurrentIndex(dept->findText(QStringLiteral("D1")));
        });
        OpenGenderMixChart();
        const CChartParameters& values = ChartParameters(305);
        QCOMPARE(values.reportDate, ChartFixture::kReportDate);
        QCOMPARE(values.deptCode, QStringLiteral("D1"));
        auto* chart = qobject_cast<CChartView*>(fx.frame->findChild<CChartView*>());
        QVERIFY(chart);
        QCOMPARE(DescribeChart(*chart->m_Graph.GetHandle()), QStringLiteral("set 0: 2 1\nlegend: Males: 2 | Females: 1"));
    }

    void commandsFollowTheirRights_data()
    {
        QTest::addColumn<unsigned>("command");
        QTest::addColumn<bool CProfileSet::*>("right");
        QTest::newRow("gender mix") << 32872u << &CProfileSet::m_GenderMixChart;
        QTest::newRow("age profile") << 32880u << &CProfileSet::m_AgeChart;
        QTest::newRow("ethnic by dept/loc") << 32876u << &CProfileSet::m_EthnicDLChart;
        QTest::newRow("employee organisation chart") << 32850u << &CProfileSet::m_OrgPlusExport;
        QTest::newRow("post organisation chart") << 32911u << &CProfileSet::m_OrgPlusExport;
    }

    void commandsFollowTheirRights()
    {
        QFETCH(unsigned, command);
        QFETCH(bool CProfileSet::*, right);
        ChartFixture fx;
        const CommandRow* row = CommandTable::Find(command);
        QVERIFY(row);
        QVERIFY(!fx.frame->IsCommandGreyed(*row));
        auto denying = std::make_shared<CProfileSet>();
        (*denying).*right = true;
        fx.app->SetUserProfile(denying);
        QVERIFY(fx.frame->IsCommandGreyed(*row));
    }

    void cancelOpensNothing()
    {
        ChartFixture fx;
        PressInNextDialog(IDCANCEL);
        OpenDisabledChart();
        QVERIFY(!fx.frame->findChild<CChartView*>());
    }

    void anInvalidDateKeepsTheDialogOpen()
    {
        ChartFixture fx;
        bool refused = false;
        PressInNextDialog(IDOK, [&](CDialog* dialog) {
            dialog->GetDlgItem<QLineEdit>(CChartParamDlg::IDC_REPORT_DATE)->setText(QStringLiteral("31/02/2024"));
            dialog->GetDlgItem<QPushButton>(IDOK)->click();
            refused = dialog->isVisible();
            dialog->GetDlgItem<QPushButton>(IDCANCEL)->click();
        });
        OpenEthnicMixChart();
        QVERIFY(refused);
        QCOMPARE(fx.messages.value(0), QStringLiteral("Invalid date."));
        QVERIFY(!fx.frame->findChild<CChartView*>());
    }

    void ethnicCategoriesStartTickedButBlankAndBritish()
    {
        ChartFixture fx;
        CEthnicDlg dialog;
        QTimer::singleShot(0, [&] {
            QListWidget* list = dialog.Categories();
            QStringList ticked;
            for (int i = 0; i < list->count(); ++i)
                ticked << list->item(i)->text() + (list->item(i)->checkState() == Qt::Checked ? "+" : "-");
            QCOMPARE(ticked, (QStringList{"<<BLANK>>-", "British-", "Irish+", "Other+"}));
            dialog.EndDialog(IDCANCEL);
        });
        dialog.DoModal();
    }

    void ageCutOffsKeepNumericOrder()
    {
        ChartFixture fx;
        CAgeProfileDlg dialog;
        QTimer::singleShot(0, [&] {
            auto* age = dialog.GetDlgItem<QLineEdit>(CAgeProfileDlg::IDC_AGE);
            age->setText(QStringLiteral("9"));
            dialog.OnAdd();
            age->setText(QStringLiteral("35"));
            dialog.OnAdd();
            age->setText(QStringLiteral("0"));
            dialog.OnAdd();
            QStringList ages;
            for (int i = 0; i < dialog.CutOffs()->count(); ++i)
                ages << dialog.CutOffs()->item(i)->text();
            QCOMPARE(ages, (QStringList{"9", "25", "35", "45", "55", "65"}));
            dialog.CutOffs()->selectAll();
            dialog.OnRemove();
            dialog.GetDlgItem<QPushButton>(IDOK)->click();
            QVERIFY(dialog.isVisible());
            dialog.EndDialog(IDCANCEL);
        });
        dialog.DoModal();
        QCOMPARE(fx.messages, (QStringList{"This age is already in the list.",
                                           "You must specify an age cut-off point greater than zero",
                                           "There are no age cut-offs defined."}));
    }
};

PERSONNEL_TEST(ChartWindowTest)
#include "tst_ChartWindow.moc"
