#include "Font.h"
#include "ReportFile.h"
#include "ReportFonts.h"
#include "ReportPages.h"
#include "ReportRenderer.h"
#include "TestMain.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using ReportPages::Word;

namespace {

// Positions read back from the PDF are good to a few thousandths of an inch.
constexpr double Tolerance = 3;
#define NEAR(actual, expected)                                                                               \
    QVERIFY2(qAbs(double(actual) - double(expected)) <= Tolerance,                                           \
             qPrintable(QStringLiteral("%1 is not %2").arg(double(actual)).arg(double(expected))))

const Word* find(const QList<Word>& words, const QString& text)
{
    for (const Word& w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

// A word that must be on the page; a missing one fails the test, not the run.
Word at(const QList<Word>& words, const QString& text)
{
    if (const Word* w = find(words, text))
        return *w;
    QTest::qFail(qPrintable(QStringLiteral("\"%1\" is not on the page").arg(text)), __FILE__, __LINE__);
    return {};
}

} // namespace

// The renderer is checked by what lands on paper: a page is drawn into a PDF and its words
// are read back with their positions.
class TestReportRenderer : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    CReportFonts m_fonts;

    // One page from these lines, read back.
    QList<Word> render(const QString& lines)
    {
        CReportFile file;
        if (!file.Create(-ReportPages::drawRect().bottom, m_fonts.m_nFooterHeight))
            return {};
        file.WriteReportLine(lines);
        file.Close();
        const QString pdf = m_dir.filePath(QStringLiteral("page.pdf"));
        if (!ReportPages::renderToPdf(file, m_fonts, pdf))
            return {};
        return ReportPages::words(pdf, 1);
    }

    // A column heading and numbered rows ("r1", "r2" ...) broken into pages as a writer breaks
    // them, drawn into the PDF; the first page read back.
    QList<Word> renderRows(const QString& heading, int rows, const QString& pdf)
    {
        CReportFile file;
        if (!file.Create(-ReportPages::drawRect().bottom, m_fonts.m_nFooterHeight))
            return {};
        file.WriteRow(heading, m_fonts.m_nHeadingHeight, 0, true);
        for (int n = 1; n <= rows; ++n)
            file.WriteRow(QStringLiteral("#L#r%1|A description|~1,234.50|G1|\n").arg(n), m_fonts.m_nBodyHeight, 0,
                          true);
        file.Close();
        if (!ReportPages::renderToPdf(file, m_fonts, pdf) || ReportPages::pageCount(pdf) != file.GetPageCount())
            return {};
        return ReportPages::words(pdf, 1);
    }

    int ave(const CFont& font) const { return font.GetTextMetrics().tmAveCharWidth; }

private slots:
    void initTestCase() { ReportPages::measure(m_fonts); }

    void cellMarksAndClipping()
    {
        const QString heading = QStringLiteral("Name    ");
        const QString amount = QStringLiteral("Amount  ");
        const QString name = QStringLiteral("Bartholomew-Featherstonehaugh");
        const QList<Word> words = render(QStringLiteral("#C#%1,%2,Other  ,Last   ,\n"
                                                        "#L#%3|~12|¬Hidden|Kept|\n"
                                                        "#L#^%3|~|Mid|\n"
                                                        "#B#¬Ok|\n")
                                             .arg(heading, amount, name));
        const int col1 = 1 + m_fonts.m_fontHeading.GetTextWidth(heading) + ave(m_fonts.m_fontHeading);
        const int col2 = col1 + m_fonts.m_fontHeading.GetTextWidth(amount) + ave(m_fonts.m_fontHeading);
        NEAR(at(words, QStringLiteral("Amount")).box.left(), col1);

        // An unmarked cell loses characters from its end until it ends one average width
        // before the next column.
        const Word* cut = nullptr;
        for (const Word& w : words)
            if (w.text != name && name.startsWith(w.text) && !w.text.isEmpty())
                cut = &w;
        QVERIFY(cut);
        const int limit = col1 - ave(m_fonts.m_fontBody);
        QVERIFY(cut->box.right() <= limit + Tolerance);
        QVERIFY(1 + m_fonts.m_fontBody.GetTextWidth(name.left(cut->text.size() + 1)) > limit);
        // A "^" cell is drawn whole.
        QVERIFY(find(words, name));
        // "~": right-aligned, ending one average width before the next column's start.
        QVERIFY(qAbs(at(words, QStringLiteral("12")).box.right() - (col2 - ave(m_fonts.m_fontBody))) <=
                Tolerance);
        // "¬" hides a body cell and keeps its column: the next cell is still in its own.
        QVERIFY(!find(words, QStringLiteral("Hidden")));
        QVERIFY(!find(words, QStringLiteral("¬Hidden")));
        NEAR(at(words, QStringLiteral("Kept")).box.left(), at(words, QStringLiteral("Last")).box.left());
        // An empty right-aligned cell leaves the next cell where it belongs.
        NEAR(at(words, QStringLiteral("Mid")).box.left(), at(words, QStringLiteral("Other")).box.left());
        // In other rows the not sign is a character like any other.
        QVERIFY(find(words, QStringLiteral("¬Ok")));
    }

    // The column starts a writer can ask for are those the page draws.
    void columnStartsAreThoseDrawn()
    {
        const QString heading = QStringLiteral("#C#Employee Name   ,Notes  ,Last ,\n");
        const QList<Word> words = render(heading + QStringLiteral("#L#Smith|^A note|x|\n"));
        const std::vector<int> starts = CReportRenderer::ColumnStarts(heading, m_fonts);
        QCOMPARE(starts.size(), size_t(4));
        QCOMPARE(starts[0], 1);
        NEAR(at(words, QStringLiteral("Notes")).box.left(), starts[1]);
        NEAR(at(words, QStringLiteral("A")).box.left(), starts[1]);
        NEAR(at(words, QStringLiteral("Last")).box.left(), starts[2]);
        QVERIFY(CReportRenderer::ColumnStarts(QStringLiteral("#L#a|b|"), m_fonts).empty());
    }

    void linesTakeTheirHeights()
    {
        const QList<Word> words =
            render(QStringLiteral("#C#Column   ,\n#L#First|\n#L#nothing drawn\n#L#Third|\n"
                                  "#T#%1\n#T#Short\n#S#Section\n#L#After|\n")
                       .arg(QString(60, QLatin1Char('W'))));
        // A row without "|" draws nothing but takes its line.
        QVERIFY(!find(words, QStringLiteral("nothing")));
        const double first = at(words, QStringLiteral("First")).box.top();
        NEAR(at(words, QStringLiteral("Third")).box.top() - first, 2.0 * m_fonts.m_nBodyHeight);

        // A title wider than the page shrinks until it fits; the next title is full size.
        const Word* wide = nullptr;
        for (const Word& w : words)
            if (w.text.startsWith(QLatin1String("WWW")))
                wide = &w;
        QVERIFY(wide);
        QCOMPARE(wide->text.size(), qsizetype(60));
        QVERIFY(wide->box.right() <= ReportPages::drawRect().Width() + Tolerance);
        const Word shortTitle = at(words, QStringLiteral("Short"));
        // It is drawn in the largest of the trial heights (270, 260 ... 10) that fits.
        const int height = qRound(wide->box.height() / shortTitle.box.height() * 280);
        QCOMPARE(height % 10, 0);
        QVERIFY(height < 280);
        const auto trialWidth = [&wide](int h) {
            CFont font;
            font.CreateFont(-h, FW_BOLD, true, false, QStringLiteral("Arial"));
            return font.GetTextWidth(wide->text);
        };
        QVERIFY(trialWidth(height) <= ReportPages::drawRect().Width());
        QVERIFY(trialWidth(height + 10) > ReportPages::drawRect().Width());
        NEAR(shortTitle.box.height(), at(words, QStringLiteral("Section")).box.height() * 280 / 200);
        // Each line advances by its own kind's height, whatever size a title is drawn in.
        NEAR(at(words, QStringLiteral("After")).box.top() - at(words, QStringLiteral("Third")).box.top(),
             double(m_fonts.m_nBodyHeight + 2 * m_fonts.m_nTitleHeight + m_fonts.m_nSectionHeight));
    }

    void multiLineHeading()
    {
        const QList<Word> words = render(QStringLiteral("#M#Upper title|Name,|Dept,\n#L#n1|d1|\n"));
        const Word upper = at(words, QStringLiteral("Upper"));
        const Word name = at(words, QStringLiteral("Name"));
        const Word dept = at(words, QStringLiteral("Dept"));
        // A column written "|" + title has an empty upper line: its title is the second line.
        NEAR(name.box.top() - upper.box.top(), double(m_fonts.m_nHeadingHeight));
        NEAR(dept.box.top(), name.box.top());
        // The last line is padded to the widest upper line before the next column starts.
        const int upperWidth = m_fonts.m_fontHeadingLine.GetTextWidth(QStringLiteral("Upper title"));
        QVERIFY(dept.box.left() >= 1 + upperWidth + ave(m_fonts.m_fontHeading));
        QVERIFY(dept.box.left() <= 1 + upperWidth + ave(m_fonts.m_fontHeading) +
                                       m_fonts.m_fontHeading.GetTextWidth(QStringLiteral(" ")));
        // Rows start two heading lines down and use those columns.
        NEAR(at(words, QStringLiteral("d1")).box.left(), dept.box.left());
    }

    // A text run on from the first column, on a page without a column heading (an audit's
    // closing lines after a break), starts at the left margin rather than vanishing.
    void runOnTextWithoutHeading()
    {
        const QList<Word> words = render(QStringLiteral("#L#^have been marked as leavers|\n#B#^Please run it|\n"));
        NEAR(at(words, QStringLiteral("have")).box.left(), 0.0);
        NEAR(at(words, QStringLiteral("Please")).box.left(), 0.0);
        QVERIFY(at(words, QStringLiteral("Please")).box.top() > at(words, QStringLiteral("have")).box.top());
    }

    // A page whose columns reach past the paper (written for a wider one) is drawn smaller,
    // the same across and down, until its widest line ends at the right margin; the footer
    // keeps its size and place, and the rows, now shorter, stay above it.
    void widePageShrinksToFit()
    {
        const int right = ReportPages::drawRect().right;
        const int bodyAve = ave(m_fonts.m_fontBody);
        QString padded = QStringLiteral("Description");
        QString heading;
        std::vector<int> starts;
        do {
            padded += QString(10, QLatin1Char(' '));
            heading = QStringLiteral("#C#Name    ,%1,Amount    ,Grade      ,\n").arg(padded);
            starts = CReportRenderer::ColumnStarts(heading, m_fonts);
        } while (starts.back() < right * 13 / 10);
        const QString widePdf = m_dir.filePath(QStringLiteral("wide.pdf"));
        const QList<Word> wide = renderRows(heading, 200, widePdf);
        const QList<Word> narrow =
            renderRows(QStringLiteral("#C#Name    ,Description  ,Amount    ,Grade      ,\n"), 200,
                       m_dir.filePath(QStringLiteral("narrow.pdf")));

        // The widest line is the heading's underline: it runs under the last title's padding,
        // to one average width of the heading's font before the column's end.
        const double scale = double(right) / (starts.back() - ave(m_fonts.m_fontHeading));
        for (const Word& w : wide)
            QVERIFY2(w.box.left() >= -Tolerance && w.box.right() <= right + Tolerance,
                     qPrintable(w.text + QStringLiteral(" is past the printable area")));
        NEAR(at(wide, QStringLiteral("1,234.50")).box.right(), (starts[3] - bodyAve) * scale);
        // Ink, lines included, ends at the right margin: the page as drawn, at 144 dots an inch.
        QVERIFY(QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"),
                                                              QStringLiteral("144"), QStringLiteral("-singlefile"),
                                                              widePdf, m_dir.filePath(QStringLiteral("wide"))}) == 0);
        const QImage image(m_dir.filePath(QStringLiteral("wide.png")));
        QVERIFY(!image.isNull());
        const int inkRight = ReportPages::inkRight(image);
        const double marginDots = (image.width() - right * 144 / 1000.0) / 2;
        QVERIFY2(qAbs(inkRight - (image.width() - marginDots)) <= 2,
                 qPrintable(QStringLiteral("ink ends at dot %1 of %2").arg(inkRight).arg(image.width())));
        NEAR(at(wide, QStringLiteral("Description")).box.left(), starts[1] * scale);
        NEAR(at(wide, QStringLiteral("Amount")).box.left(), starts[2] * scale);
        NEAR(at(wide, QStringLiteral("r2")).box.top() - at(wide, QStringLiteral("r1")).box.top(),
             m_fonts.m_nBodyHeight * scale);
        NEAR(at(wide, QStringLiteral("r1")).box.height(), at(narrow, QStringLiteral("r1")).box.height() * scale);
        NEAR(at(wide, QStringLiteral("Amount")).box.width(), at(narrow, QStringLiteral("Amount")).box.width() * scale);

        // Not drawn smaller: the footer and the page's rows, the writer's page break.
        const Word footer = at(narrow, QStringLiteral("Page"));
        NEAR(at(wide, QStringLiteral("Page")).box.top(), footer.box.top());
        NEAR(at(wide, QStringLiteral("Page")).box.height(), footer.box.height());
        int rowsOnPage = 0;
        for (const Word& w : narrow)
            if (w.text.startsWith(QLatin1Char('r')))
                rowsOnPage = qMax(rowsOnPage, w.text.mid(1).toInt());
        const QString last = QStringLiteral("r%1").arg(rowsOnPage);
        QVERIFY(rowsOnPage > 10);
        QVERIFY(find(wide, last));
        QVERIFY(!find(wide, QStringLiteral("r%1").arg(rowsOnPage + 1)));
        QVERIFY(at(wide, last).box.bottom() < footer.box.top());
        // A page within the paper is drawn at full size.
        NEAR(at(narrow, QStringLiteral("r2")).box.top() - at(narrow, QStringLiteral("r1")).box.top(),
             double(m_fonts.m_nBodyHeight));
    }

    void secondBlockAndPairs()
    {
        const QList<Word> words =
            render(QStringLiteral("#C#Aaa  ,Bbb  ,,Ccc  ,Ddd  ,\n#L#a1|b1|\n#L#a2|b2|\n#2#c1|d1|\n#2#c2|d2|\n"
                                  "#Z#Label|~Value|Other|Fourth|\n"));
        // The second block's rows run beside the first block's, from the page's first row.
        NEAR(at(words, QStringLiteral("c1")).box.top(), at(words, QStringLiteral("a1")).box.top());
        NEAR(at(words, QStringLiteral("c2")).box.top(), at(words, QStringLiteral("a2")).box.top());
        NEAR(at(words, QStringLiteral("c1")).box.left(), at(words, QStringLiteral("Ccc")).box.left());
        NEAR(at(words, QStringLiteral("d2")).box.left(), at(words, QStringLiteral("Ddd")).box.left());
        // The empty title moved the end of the first block one average width on.
        NEAR(at(words, QStringLiteral("Ccc")).box.left() - at(words, QStringLiteral("Bbb")).box.left(),
             double(m_fonts.m_fontHeading.GetTextWidth(QStringLiteral("Bbb  ")) +
                    2 * ave(m_fonts.m_fontHeading)));
        // Label and value pairs sit at fifths of the page: 0, 1, 3 and 4; "~" is dropped.
        const int fifth = ReportPages::drawRect().right / 5;
        NEAR(at(words, QStringLiteral("Label")).box.left(), 0.0);
        NEAR(at(words, QStringLiteral("Value")).box.left(), double(fifth));
        NEAR(at(words, QStringLiteral("Other")).box.left(), double(3 * fifth));
        NEAR(at(words, QStringLiteral("Fourth")).box.left(), double(4 * fifth));
        // The pairs come after the rows the second block sat beside.
        QVERIFY(at(words, QStringLiteral("Label")).box.top() > at(words, QStringLiteral("a2")).box.top());
    }
};

PERSONNEL_TEST(TestReportRenderer)
#include "tst_ReportRenderer.moc"
