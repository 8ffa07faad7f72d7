/*
 * Checks the base the report views share by writing small reports and comparing the text, page
 * breaks, form values and printed pages that come out. Rows from a data slot go to the slot of the
 * same name. The views defined here write through the report view's writer, while the margin and
 * page-check cases put lines into a report file by hand. The slots share one company fixture, made
 * before the first of them and dropped after the last, and one application printer. A slot that
 * changes the fixture's tables or the printer's orientation puts them back, so later slots start
 * from the same state.
 */
#include "ApplicationPrinter.h"
#include "CommonDialogs.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "PaperWalk.h"
#include "PrintInfo.h"
#include "ReportCompany.h"
#include "ReportConditions.h"
#include "ReportCriteria.h"
#include "ReportFile.h"
#include "ReportFonts.h"
#include "ReportPageCheck.h"
#include "ReportPages.h"
#include "ReportRenderer.h"
#include "ReportView.h"
#include "ReportViews.h"
#include "RepAbs.h"
#include "RepPhone.h"
#include "RepTrainingCostAnalysisSummary.h"
#include "ReportWrap.h"
#include "Resources.h"
#include "TestMain.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A report of numbered rows on the base, of either page rule, for the page-break cases.
class CRepNumberedRows : public CReportView
{
public:
    // The orientation defaults to Standard, so the page-break cases vary the family alone; the
    // orientation test is the one that passes a second argument.
    explicit CRepNumberedRows(Family family, Orientation orientation = Orientation::Standard)
        : CReportView(9102, family, orientation)
    {
    }
    // Read afresh at each writing, so a test can change it and generate the report again from the
    // same view. At zero the report is its heading alone.
    int rows = 0;
    // Text for the top of each later page, under the restart block. It must end with its own line
    // break, since the next row follows it directly.
    QString continuation;
    using CReportView::LevelColumn;
    using CReportView::LevelCriterion;
    using CReportView::LevelGroupLabel;
    using CReportView::LinesHeight;
    using CReportView::m_nBodyHeight;
    using CReportView::m_nFooterHeight;

    // The first page's block. The page rule test measures this same text with LinesHeight to work
    // out where the first row starts, so what OnPrint writes and what is measured have to stay one
    // string.
    QString header() const { return ReportTitle() + QStringLiteral("\n#E#Department: <<ALL>>\n\n#C#Row   ,\n"); }
    // The later pages' block, with an empty line where the first page has its department. The
    // printed pages test relies on that difference to tell a later page from the first.
    QString restart() const { return ReportTitle() + QStringLiteral("\n\n#C#Row   ,\n"); }

    // Writes the report if the view asks for it, then lets the base view do its own part in either
    // case.
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        // When this is false nothing may be written, and EndWriting is left out as well: the two
        // calls belong together.
        if (BeginWriting(pDC, pInfo)) {
            // Both blocks are handed over before any row, because a row may be the one that breaks
            // the page and then needs the restart block.
            WriteFirstPage(header(), restart());
            // Set after the first page's block and before the first row, so that it shows under
            // the restart of every later page and not on page 1.
            SetContinuation(continuation);
            // Numbering starts at 1, so the number in the last row is also the count of rows. Row
            // 43 is written as "#L#~43|", which is the form the page rule test expects at the top
            // of page 2.
            for (int i = 1; i <= rows; ++i)
                WriteLine(CReportFile::Row(u"#L#", {QStringLiteral("~%1").arg(i)}), m_nBodyHeight);
            EndWriting(pInfo);
        }
        CBaseView::OnPrint(pDC, pInfo);
    }
};

// A report whose text column is laid out to the page, as the reports that give up room on
// narrow paper do: on a page narrower than A4 it is narrower than a word of its one row.
class CRepPageWideWords : public CReportView
{
public:
    CRepPageWideWords() : CReportView(9102, Family::Personnel) {}

    // Chooses the column heading by the width of the page being written, so one view gives two
    // layouts and the print code has to decide between them.
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        if (BeginWriting(pDC, pInfo)) {
            // The width comes from the report file itself, so the choice is made again each time
            // the report is written for another page.
            const bool narrow =
                CReportRenderer::NarrowerThanA4(GetReportFile().GetPageWidth(), CReportRenderer::A4Across);
            // The text column is as wide as its heading: 8 characters on narrow paper, fewer than
            // the 12 letters of "Introduction", and 74 on the wide page (4 letters and 70 blanks),
            // which hold the whole phrase.
            const QString heading =
                narrow ? QStringLiteral("#C#Row ,Text    ,\n")
                       : QStringLiteral("#C#Row ,Text%1,\n").arg(QString(70, QLatin1Char(' ')));
            // The same block serves as first page and as restart, since the single row gives no
            // reason for the two to differ.
            WriteFirstPage(ReportTitle() + QStringLiteral("\n") + heading,
                           ReportTitle() + QStringLiteral("\n") + heading);
            WriteLine(CReportFile::Row(u"#L#",
                                       {QStringLiteral("~1"), QStringLiteral("Introduction to Management")}),
                      m_nBodyHeight);
            EndWriting(pInfo);
        }
        CBaseView::OnPrint(pDC, pInfo);
    }
};

// Form feeds stand between pages, not after them, so two feeds mean three pages. A text without
// one counts as one page, even when it is empty.
int pageCountOf(const QString& text)
{
    return int(text.count(QLatin1Char('\f'))) + 1;
}

} // namespace

// What every report view stands on: the default period, the wrap rule, the conditions, the
// page rule of each family, the dates' checks, the printer's orientation and the printed
// pages.
class ReportBaseTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

    // A report file begun on the application printer's page, with the fonts measured there.
    static bool beginOnPrinterPage(CReportFile& file, CReportFonts& fonts, CRect& rect)
    {
        // Measured first, because the footer height passed to Create below is read from these
        // fonts.
        ReportPages::measure(fonts);
        rect = ReportPages::drawRect();
        // The rectangle's bottom is negated to give the page's depth. The caller keeps the
        // rectangle and the fonts, as the page check later needs the same ones the file was begun
        // with.
        return file.Create(-rect.bottom, fonts.m_nFooterHeight, rect.right);
    }

private slots:
    void initTestCase()
    {
        // Added once for the whole run, ahead of the fixture and of every view the slots open.
        CResources::Get().AddFile(QStringLiteral(":/test/levels.dlg"));
        f = std::make_unique<ReportCompany>();
    }
    // The fixture goes here and not with the test object, which outlives the last slot.
    void cleanupTestCase() { f.reset(); }

    void defaultPeriod_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("start");
        // The rule is a year back first, then the next day: 15 March 2026 gives 15 March 2025, and
        // so 16 March 2025.
        QTest::newRow("mid-month: the day after, a year earlier") << QDate(2026, 3, 15) << QDate(2025, 3, 16);
        QTest::newRow("end of a 31-day month: the first of the next") << QDate(2026, 3, 31) << QDate(2025, 4, 1);
        QTest::newRow("31 January: 1 February") << QDate(2026, 1, 31) << QDate(2025, 2, 1);
        QTest::newRow("31 December: 1 January of this year") << QDate(2026, 12, 31) << QDate(2026, 1, 1);
        QTest::newRow("1 January: 2 January a year earlier") << QDate(2026, 1, 1) << QDate(2025, 1, 2);
        // 2027 has no 29 February, so the year back lands on the 28th and the day after is 1
        // March.
        QTest::newRow("29 February: 1 March a year earlier") << QDate(2028, 2, 29) << QDate(2027, 3, 1);
        QTest::newRow("28 February before a leap day: 1 March") << QDate(2027, 2, 28) << QDate(2026, 3, 1);
        // This row fixes the order of the two steps. A year back from 28 February 2029 is 28
        // February 2028, and the next day is the 29th. Taking the next day first would give 1
        // March 2028.
        QTest::newRow("28 February after a leap year: 29 February")
            << QDate(2029, 2, 28) << QDate(2028, 2, 29);
    }
    void defaultPeriod()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, start);
        QCOMPARE(CReportView::DefaultPeriodStart(today), start);
    }

    // Lines hold at most 110 characters. A blank among the first 111 is the preferred place to
    // cut, and a line break in the text ends a line earlier.
    void wrapRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        const QString a110(110, QLatin1Char('a'));
        QTest::newRow("250 characters without blanks: 110, 110, 30")
            << QString(250, QLatin1Char('x'))
            << QStringList{QString(110, QLatin1Char('x')), QString(110, QLatin1Char('x')), QString(30, QLatin1Char('x'))};
        QTest::newRow("a short first line ends at its break") << QStringLiteral("Line one\r\nLine two")
                                                              << QStringList{"Line one", "Line two"};
        // Any two neighbouring break characters are taken as a pair, whatever their order, so
        // "\n\n" ends one line and leaves no empty one.
        QTest::newRow("LF CR and LF LF count as one break") << QStringLiteral("a\n\rb\n\nc")
                                                            << QStringList{"a", "b", "c"};
        // The first two breaks make one pair; the third stands alone, ends a line with nothing in
        // it, and so gives the empty entry.
        QTest::newRow("a third break starts an empty line") << QStringLiteral("a\n\n\nb")
                                                            << QStringList{"a", "", "b"};
        QTest::newRow("a short text is one line") << QStringLiteral("Flu") << QStringList{"Flu"};
        QTest::newRow("109 characters are one line") << QString(109, QLatin1Char('b'))
                                                     << QStringList{QString(109, QLatin1Char('b'))};
        // The cut falls exactly at the end of the text, and no empty second line may follow it.
        QTest::newRow("110 characters: cut after 110 and nothing left")
            << a110 << QStringList{a110};
        // 121 characters with one blank, the 101st. The line ends there with 100 letters, not at
        // 110 in the middle of the second word.
        QTest::newRow("the last blank within 111 ends the line and goes")
            << QString(100, QLatin1Char('c')) + QStringLiteral(" ") + QString(20, QLatin1Char('d'))
            << QStringList{QString(100, QLatin1Char('c')), QString(20, QLatin1Char('d'))};
        // 110 letters fill the line and the blank after them is the 111th character. It is
        // dropped, so "tail" starts the next line without it.
        QTest::newRow("a blank at the 111th place still counts")
            << a110 + QStringLiteral(" tail") << QStringList{a110, "tail"};
        // The blanks are characters 106 and 107. The cut is at the later one, which is dropped;
        // the earlier one stays at the end of the first line, making it 106 characters long.
        QTest::newRow("further blanks stay at the next line's start")
            << QString(105, QLatin1Char('e')) + QStringLiteral("  ") + QString(10, QLatin1Char('f'))
            << QStringList{QString(105, QLatin1Char('e')) + QStringLiteral(" "), QString(10, QLatin1Char('f'))};
        QTest::newRow("a break at the end ends the text") << QStringLiteral("end\r\n") << QStringList{"end"};
        // The result is an empty list and not a list with one empty line, so a loop over it writes
        // nothing.
        QTest::newRow("an empty text has no line") << QString() << QStringList{};
    }
    void wrapRule()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        // No report file is begun in this slot, so what is compared is the character rule by
        // itself.
        QCOMPARE(WrapReportText(text), lines);
    }

    // A long text of wide letters ends its lines where they would pass the right margin from
    // the column of their "^" cell; the character rule still holds for ordinary text.
    void wideLettersWrapAtTheMargin_data()
    {
        // The last column tells the test how to find the text that would have come next: a whole
        // word where the text has blanks, a single letter where it has none.
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("words");
        // The wide first column leaves the comments less than half the page.
        const QString wide = QStringLiteral("#C#Absence Reason and Employee Name      ,Comments  ,\n");
        QString wordsOfW;
        // Thirty words of seven letters, 239 characters once the last blank is trimmed: enough for
        // several lines by either rule.
        for (int i = 0; i < 30; ++i)
            wordsOfW += QStringLiteral("WWWWWWW ");
        QTest::newRow("no blank: cut after the last letter that fits")
            << wide << QString(300, QLatin1Char('W')) << false;
        QTest::newRow("words: cut at the last blank that fits") << wide << wordsOfW.trimmed() << true;
        // The first line is short because of the break, not the margin, and the test has to make
        // an exception for it.
        QTest::newRow("a line break still ends a line") << wide << QStringLiteral("WWW\r\n") + wordsOfW.trimmed() << true;
        QTest::newRow("words under a narrow first column") << QStringLiteral("#C#Id  ,Comments  ,\n")
                                                           << wordsOfW.trimmed() << true;
        QTest::newRow("ordinary letters that fit: 110 to a line") << QStringLiteral("#C#Id  ,Comments  ,\n")
                                                                  << QString(250, QLatin1Char('x')) << false;
    }
    // Wraps a text under a given heading, then checks each line from both sides: it fits the room,
    // and one more word or letter would not have.
    void wideLettersWrapAtTheMargin()
    {
        QFETCH(QString, heading);
        QFETCH(QString, text);
        QFETCH(bool, words);
        CReportFonts fonts;
        CRect rect;
        CReportFile file;
        QVERIFY(beginOnPrinterPage(file, fonts, rect));
        // The heading must be written before the text is wrapped. WrapReportText is given nothing
        // but the text, yet its lines have to fit the column that this heading lays out.
        file.WriteReportLine(heading);
        const QStringList lines = WrapReportText(text);
        // Each line goes into the second column under an empty first cell, the place whose room is
        // measured below.
        for (const QString& line : lines)
            file.WriteReportLine(CReportFile::Row(u"#L#", {QString(), QStringLiteral("^") + CReportFile::Text(line)}));
        file.Close();

        // From the left edge of the second column to the right edge of the page. A wide first
        // column moves that start to the right and leaves less room.
        const int room = rect.right - CReportRenderer::ColumnStarts(heading, fonts).at(1);
        const auto fits = [&](const QString& line) { return fonts.m_fontBody.GetTextWidth(line) <= room; };
        QString joined;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QVERIFY2(fits(lines[i]), qPrintable(lines[i]));
            QVERIFY(lines[i].size() <= 110);
            // Blanks are left out on both sides of the later comparison, because a cut at a blank
            // drops it.
            joined += QString(lines[i]).remove(QLatin1Char(' '));
            // These lines end for another reason than the margin: the text is over, the 110
            // characters are reached, or the text has its own break after "WWW". The test for a
            // cut made too early does not apply to them.
            if (i + 1 == lines.size() || lines[i].size() == 110 || lines[i] == QLatin1String("WWW"))
                continue;
            // Nothing more would have fitted: the next word, or the next letter.
            const QString more = words ? lines[i] + QLatin1Char(' ') + lines[i + 1].section(QLatin1Char(' '), 0, 0)
                                       : lines[i] + lines[i + 1].left(1);
            // If the longer line had fitted as well, the wrap would have cut too soon and wasted
            // room.
            QVERIFY2(!fits(more), qPrintable(more));
        }
        // Put together again, the lines must give the whole text: no letter lost at a cut and none
        // printed twice.
        QCOMPARE(joined, QString(text).remove(QLatin1Char(' ')).remove(QStringLiteral("\r\n")));
        // Narrow letters reach 110 characters before the margin, so 250 of them still split into
        // 110, 110 and 30.
        if (text.startsWith(QLatin1Char('x')))
            QCOMPARE(lines, (QStringList{text.left(110), text.left(110), text.left(30)}));
        // The page check reads the file by its path, so the file is closed first. It is given the
        // same rectangle and fonts, or its measurements would not agree with the layout.
        const QStringList faults = ReportPages::pageFaults(file.GetPath(), rect, fonts);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A report's long comment of wide letters prints within the page (the page check of
    // ReportText).
    void wideCommentPrintsWithinThePage()
    {
        // The blank after 60 letters gives a natural first cut. The 150 letters that follow have
        // none, so they can be cut by width alone.
        const QString wide = QString(60, QLatin1Char('W')) + QStringLiteral(" ") + QString(150, QLatin1Char('M'));
        // The date lies within the period set below, so the report includes this absence.
        f->exec(QStringLiteral("INSERT INTO [e-absence] ([empid], [datefrom], [dateto], [noofdays], [absreason], "
                               "[comments], [OpenEnded]) VALUES (1, #2025-11-11#, #2025-11-11#, 1, 'SICK', '%1', FALSE)")
                    .arg(wide));
        auto view = f->open<CRepAbs>(QStringLiteral("Absence Analysis Report"));
        ReportCriteria::period(*view, QStringLiteral("11/01/2025"), QStringLiteral("31/12/2025"));
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        // Deleted before the checks, because a failed check leaves the slot at once and the row
        // would stay in the fixture for later tests.
        f->exec(QStringLiteral("DELETE FROM [e-absence] WHERE [datefrom] = #2025-11-11#"));
        QVERIFY(text.contains(QStringLiteral("|^") + QString(60, QLatin1Char('W')) + QLatin1Char('|')));
        // This is the check that shows the margin rule at work: by characters alone the second
        // line would hold 110 of these letters.
        QVERIFY(!text.contains(QString(100, QLatin1Char('M'))));
    }

    // What a page's foot heads, and whether the next page leaves it without a row: a block of
    // label and value lines (with its wrapped note, or alone), a plain or bold line that opens
    // a group of columns of its own, and a group's "Continued" line with no row under it.
    void pageCheckFindsHeadingsLeftAlone_data()
    {
        // Foot is the end of page 1 and next the start of page 2, both without their title lines.
        // Stranded says whether the page check must report the foot as a heading without its rows.
        QTest::addColumn<QString>("foot");
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("stranded");
        const QString year = QStringLiteral("#S#Holidays\n\n#Z#Profile:|STD|Year:|2025|\n");
        const QString holidays = QStringLiteral("\n#C#Start Date ,Taken ,\n#L#01/02/2025|~1.00|\n");
        QTest::newRow("a block, its column heading and rows next") << year << holidays << true;
        QTest::newRow("a block, its notes next") << year << "A note under the year\n" << true;
        // The block itself runs over the page, so its first part is not a heading cut off from its
        // rows.
        QTest::newRow("a block, more of it next")
            << year << "#Z#End Date:|31/12/2025|||\n" + holidays << false;
        // A new section follows, so the block was complete without rows and nothing is missing
        // under it.
        QTest::newRow("a block, another section next")
            << year << "\n\n#S#Documents\n\n#C#Description ,\n#L#Contract|\n" << false;
        QTest::newRow("a block, its own group continued next")
            << year << "#S#Holidays Continued...\n" + holidays << true;
        const QString noted = year + QStringLiteral("A note under the year\n");
        QTest::newRow("a block and its note, the column heading and rows next") << noted << holidays << true;
        // The note goes on at the top of the next page. It is the note that was split there, and
        // the block above it has its text.
        QTest::newRow("a block and its note, more of the note next")
            << noted << "the note's last line\n" + holidays << false;
        QTest::newRow("a block and its note, another section next")
            << noted << "\n\n#S#Documents\n\n#C#Description ,\n#L#Contract|\n" << false;
        // The note is written as a row under a heading of blanks. Such a row belongs to the block
        // and does not count as one of the rows the block heads.
        const QString leaver =
            QStringLiteral("#S#Leaver\n\n#Z#Date Left:|31/12/2025|Reason:|RES|\n#C#                 ,\n"
                           "#L#|^A leaving note that runs on|\n");
        QTest::newRow("a block and its wrapped note rows, rows under another heading next")
            << leaver << "\n#C#Start Date ,Taken ,\n#L#01/02/2025|~1.00|\n"
            << true;
        // The same blank heading at the top of page 2 marks the note as continued, in contrast to
        // the case before, where a heading with names opens other rows.
        QTest::newRow("a block and its wrapped note rows, more of the note next")
            << leaver << "#C#                 ,\n#L#|^over the page|\n"
            << false;
        // The repeated block is the same as the one at the foot, year 2025 in both, so the rows on
        // page 2 are the ones the foot should have had.
        QTest::newRow("a block repeated by the restart over its rows")
            << year << "#Z#Profile:|STD|Year:|2025|\n" + holidays << true;
        // The year is now 2024. The rows belong to that block, and the one for 2025 simply had
        // none.
        QTest::newRow("a block, the restart's block of the next year and its rows")
            << year << "#Z#Profile:|STD|Year:|2024|\n" + holidays << false;
        const QString applicants =
            QStringLiteral("#E#Vacancy Reference: W1 - Clerk\n#C#Date ,Applicant ,\n#L#01/02/2025|Smith|\n");
        const QString vacancyCosts = QStringLiteral("#E#Vacancy Reference: W1 Continued...\n\n#C#Date ,Cost Type "
                                                    ",\n#L#03/02/2025|Advert|\n");
        // Page 2 continues W1 but with a Cost Type column that page 1 does not have, so the line
        // at the foot was the heading of those new columns.
        QTest::newRow("a plain line opening columns of its own")
            << applicants + "Vacancy Level Costs\n" << vacancyCosts << true;
        QTest::newRow("a bold line opening columns of its own")
            << applicants + "#B#Vacancy Level Costs|\n" << vacancyCosts << true;
        const QString costColumns = QStringLiteral(
            "#C#Date            ,Cost Type       ,Description                    ,Cost          ,\n");
        // W1 is complete with its row and total, and W2 has just its title. The line added at the
        // foot therefore stands under a group with no columns yet, although W1 used the same ones
        // further up.
        const QString costs = "#E#Vacancy Reference: W1 - Clerk\n" + costColumns +
                              "#L#03/02/2025|Advert||~75.00|\n#O#||Vacancy Total|>75.00|\n"
                              "#E#Vacancy Reference: W2 - Typist\n\n";
        const QString moreCosts =
            "#E#Vacancy Reference: W2 Continued...\n\n" + costColumns + "#L#04/02/2025|Advert||~75.00|\n";
        QTest::newRow("a plain group line under its group's title, the same columns next")
            << costs + "Vacancy Level Costs\n"
            << moreCosts << true;
        QTest::newRow("a bold group line under its group's title, the same columns next")
            << costs + "#B#Vacancy Level Costs|\n"
            << moreCosts << true;
        // The next page starts W3, so W2 had nothing more to show and its line is a statement, not
        // a heading.
        QTest::newRow("a plain line under its group's title, the next group next")
            << costs + "No Vacancy Level Costs for this Vacancy\n"
            << "#E#Vacancy Reference: W3 - Porter\n" + costColumns + "#L#05/02/2025|Advert||~75.00|\n"
            << false;
        // Page 2 repeats the columns already in use above the line, so the line is a note between
        // rows and opens nothing.
        QTest::newRow("a plain line under the columns the next page repeats")
            << applicants + "A note under the row\n"
            << "#E#Vacancy Reference: W1 Continued...\n#C#Date ,Applicant ,\n#L#02/02/2025|Jones|\n" << false;
        const QString oneLine = QStringLiteral("#E#Vacancy Reference: S01\n#C#Cost Type ,Cost ,\n#L#Advert|~75.00|\n");
        const QString continued = QStringLiteral("#E#Vacancy Reference: S01 Continued...\n#C#Cost Type ,Cost ,\n");
        // Here the fault is on page 2, not at the foot: the total has no row above it on its own
        // page.
        QTest::newRow("a group's total alone under its Continued line")
            << oneLine << continued + "#O#Vacancy Total|>75.00|\n" << true;
        // One row carried over is enough. The total of 87.50 is the 75.00 of page 1 and the 12.50
        // above it.
        QTest::newRow("a group continued with a row, then its total")
            << oneLine << continued + "#L#Travel|~12.50|\n#O#Vacancy Total|>87.50|\n" << false;
        const QString rows = QStringLiteral("#C#Course ,Cost ,\n#L#First aid|~75.00|\n");
        // The same rule without a group: a repeated column heading does not count as a row for the
        // total beneath it.
        QTest::newRow("a total alone under the restart's heading")
            << rows << "#C#Course ,Cost ,\n#O#Grand Totals:|>75.00|\n" << true;
        QTest::newRow("a row, then the total, under the restart's heading")
            << rows << "#C#Course ,Cost ,\n#L#Fire safety|~12.50|\n#O#Grand Totals:|>87.50|\n" << false;
        QTest::newRow("the next group after a page of rows")
            << oneLine << "#E#Vacancy Reference: S02\n#C#Cost Type ,Cost ,\n#L#Advert|~75.00|\n" << false;
    }
    // Builds a file of two pages from the two texts and counts the faults by their wording.
    void pageCheckFindsHeadingsLeftAlone()
    {
        QFETCH(QString, foot);
        QFETCH(QString, next);
        QFETCH(bool, stranded);
        CReportFonts fonts;
        CRect rect;
        CReportFile file;
        QVERIFY(beginOnPrinterPage(file, fonts, rect));
        const QString titles = QStringLiteral("#T#Acme Ltd\n#T#Employee Details Report\n");
        // The height has to match the text: two title lines, so twice the title height. The file
        // counts its position on page 2 from it.
        file.SetRestart(titles, 2 * fonts.m_nTitleHeight);
        file.WriteReportLine(titles + foot);
        // Breaks the page by hand, so where the texts part does not depend on the size of the
        // paper or the fonts.
        file.NewPage();
        file.WriteReportLine(next);
        file.Close();
        const QStringList faults = ReportPages::pageFaults(file.GetPath(), rect, fonts);
        const QString all = faults.join(QLatin1Char('\n'));
        // Exactly one fault when stranded: the same heading reported twice would fail as well.
        QVERIFY2(faults.filter(QStringLiteral("no row under it")).size() == (stranded ? 1 : 0),
                 qPrintable(all));
        // Faults of another kind, such as a text outside the page, would mean that the sample
        // itself is badly laid out.
        QVERIFY2(faults.size() == faults.filter(QStringLiteral("no row under it")).size(), qPrintable(all));
    }

    // Every line a report writes goes through the report view's writer, which breaks a block
    // that would reach into the footer or is taller than a page: a report that wrote to its
    // file directly, or moved its position itself, would miss that rule.
    void reportsWriteThroughTheViewsWriter()
    {
        const QDir tree(qEnvironmentVariable("PERSONNEL_SOURCE_DIR") + QStringLiteral("/reports"));
        // Looks for calls, a name followed by an opening bracket. Advance is a common word, so it
        // counts only when called on an object through a dot or an arrow.
        const QRegularExpression direct(
            QStringLiteral(R"(\bWriteReportLine\s*\(|\.Advance\s*\(|->Advance\s*\()"));
        QStringList found;
        int files = 0;
        QDirIterator it(tree.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString relative = tree.relativeFilePath(it.next());
            QFile file(it.filePath());
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(relative));
            // Counted before the writer's own file is passed over, so the total is of all files
            // opened.
            ++files;
            // The writer itself.
            if (relative == QLatin1String("base/ReportView.cpp"))
                continue;
            // Raised at the head of the loop, so the first line is 1 and a finding can be looked
            // up in an editor.
            int number = 0;
            for (const QByteArray& bytes : file.readAll().split('\n')) {
                ++number;
                QString line = QString::fromUtf8(bytes);
                // The rest of the line from the comment sign is cut off, so a comment may mention
                // these calls without being reported.
                if (const qsizetype comment = line.indexOf(QLatin1String("//")); comment >= 0)
                    line.truncate(comment);
                if (direct.match(line).hasMatch())
                    found
                        << QStringLiteral("reports/%1:%2: %3").arg(relative).arg(number).arg(line.trimmed());
            }
        }
        // A wrong or empty source directory would find no direct call and pass. The count makes
        // sure that the tree was really read.
        QVERIFY(files > 50);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // The conditions are built while the table is filled, and the slot just compares them. A
    // restriction starts with " AND ", so it can be added to a WHERE clause already begun; no
    // restriction is an empty text.
    void conditions_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("expected");
        const QString dept = QStringLiteral("[Employee].[DeptCode]");
        QTest::newRow("all restricts nothing") << ReportCodeCondition(dept, "<<ALL>>") << QString();
        QTest::newRow("nothing chosen restricts nothing") << ReportCodeCondition(dept, "") << QString();
        QTest::newRow("blank is empty or NULL")
            << ReportCodeCondition(dept, "<<BLANK>>")
            << " AND ([Employee].[DeptCode] = '' OR [Employee].[DeptCode] IS NULL)";
        // Two things happen to the code: the blank at its end goes, and its quote is doubled so
        // that it stays inside the SQL text.
        QTest::newRow("a code with a quote is escaped")
            << ReportCodeCondition(dept, "Q'A ") << " AND [Employee].[DeptCode] = 'Q''A'";
        QTest::newRow("both dates") << ReportDateCondition("[d]", "2025-01-11 00:00:00", "2025-12-31 00:00:00")
                                    << " AND [d] >= #2025-01-11 00:00:00# AND [d] <= #2025-12-31 00:00:00#";
        QTest::newRow("an open start") << ReportDateCondition("[d]", "", "2025-12-31 00:00:00")
                                       << " AND [d] <= #2025-12-31 00:00:00#";
        // The text is not copied into the SQL; NULL takes its place. A comparison with NULL is not
        // true for any row, so the report is empty instead of unrestricted.
        QTest::newRow("a date that is not one matches nothing")
            << ReportDateCondition("[d]", "2025-01-11' OR 1=1 --", "") << " AND [d] >= NULL";
        QTest::newRow("leavers included") << ReportLeaverCondition(true, "2025-12-31 00:00:00") << QString();
        QTest::newRow("current employees")
            << ReportLeaverCondition(false) << " AND ([Employee].[Left] = FALSE OR [Employee].[Left] IS NULL)";
        // Someone who left after the given date was still employed on it, so the later leaving
        // date lets that person in beside those who have not left.
        QTest::newRow("current at a date")
            << ReportLeaverCondition(false, "2025-12-31 00:00:00")
            << " AND (([Employee].[Left] = FALSE OR [Employee].[Left] IS NULL) OR [Employee].[DateLeft] > "
               "#2025-12-31 00:00:00#)";
    }
    void conditions()
    {
        QFETCH(QString, condition);
        QFETCH(QString, expected);
        QCOMPARE(condition, expected);
    }

    // A row that ends exactly at the reserve stays on the page; one more starts page 2,
    // which begins with the titles, two empty lines and the heading.
    void pageRule_data()
    {
        QTest::addColumn<int>("family");
        QTest::newRow("personnel") << int(CReportView::Family::Personnel);
        QTest::newRow("employee lists") << int(CReportView::Family::Employees);
        QTest::newRow("training") << int(CReportView::Family::Training);
    }
    // Works out from the view's own measures how many rows fit, then writes that many and one
    // more.
    void pageRule()
    {
        QFETCH(int, family);
        CRepNumberedRows view{CReportView::Family(family)};
        view.setWindowTitle(QStringLiteral("Rows Report"));
        // One row is enough to have the page depth and the line heights measured before the
        // calculation uses them.
        view.rows = 1;
        QVERIFY(view.RegenerateReportFile());
        const int depth = view.GetReportFile().GetPageDepth();
        const int first = view.LinesHeight(view.header());
        const int body = view.m_nBodyHeight;
        const int reserve = 4 * view.m_nFooterHeight;
        // The last row that fits: tested at first + (k - 1) x body.
        const int tested = family == int(CReportView::Family::Training) ? body : 0;
        // With depth 1000, reserve 80, heading 100 and rows of 20, 820 / 20 + 1 gives 42 rows: row
        // 42 starts at 920, exactly at the reserve. Training also counts the row's own height, so
        // 800 / 20 + 1 gives 41, and row 41 ends at 920.
        const int fitting = (depth - reserve - tested - first) / body + 1;
        // Guards the calculation: measures of no use, such as a page hardly deeper than its
        // heading, would make the comparison below meaningless.
        QVERIFY(fitting > 10);

        view.rows = fitting;
        QString text = ReportText(view);
        QCOMPARE(pageCountOf(text), 1);
        view.rows = fitting + 1;
        text = ReportText(view);
        QCOMPARE(pageCountOf(text), 2);
        QCOMPARE(view.GetPageCount(), 2);
        // Two characters are passed over, the form feed and the line break after it, so the text
        // starts with the restart block.
        const QString second = text.mid(text.indexOf(QLatin1Char('\f')) + 2);
        // The whole page is compared, so the row that did not fit must be there once, with nothing
        // before it but the restart block.
        QCOMPARE(second, view.restart() + QStringLiteral("#L#~%1|\n").arg(fitting + 1));
        // Page 2 is drawn from the byte after the form feed.
        QCOMPARE(view.GetReportFile().GetPageOffset(2),
                 qint64(text.left(text.indexOf(QLatin1Char('\f')) + 2).toUtf8().size()));
    }

    // A group's continued line follows the restart block on a later page, and the position
    // there counts it.
    void continuation()
    {
        CRepNumberedRows view{CReportView::Family::Training};
        view.setWindowTitle(QStringLiteral("Rows Report"));
        view.continuation = QStringLiteral("#E#Group A Continued...\n");
        // The rows have to run past page 2. If they ended there, both reports would show the same
        // remainder on it and the comparison of row counts would fail.
        view.rows = 200;
        const QString text = ReportText(view);
        QVERIFY(view.GetPageCount() >= 2);
        const QStringList pages = text.split(QStringLiteral("\f\n"));
        QVERIFY(pages[1].startsWith(view.restart() + view.continuation + QStringLiteral("#L#~")));
        // A later page holds fewer rows than without the line.
        const auto rowsOn = [](const QString& page) { return page.count(QStringLiteral("#L#")); };
        // The same view writes again without the line, so the two reports differ in nothing else.
        view.continuation.clear();
        const QStringList plain = ReportText(view).split(QStringLiteral("\f\n"));
        // Printing the line is not enough. If the position did not count it, page 2 would take as
        // many rows as before and run deeper.
        QVERIFY(rowsOn(pages[1]) < rowsOn(plain[1]));
    }

    // The dates a report needs: an empty one and a day that is none are refused with their
    // message, an end before the start with the range's; equal dates pass.
    void dates_data()
    {
        // An empty message means that the dates are accepted.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::newRow("equal dates pass") << "16/03/2025" << "16/03/2025" << QString();
        QTest::newRow("an empty start is refused") << "" << "16/03/2025" << "Invalid date.";
        QTest::newRow("an empty end is refused") << "16/03/2025" << "" << "Invalid date.";
        // The date has the right form but is not in the calendar, so checking the digits alone
        // would let it through.
        QTest::newRow("30 February is refused") << "30/02/2025" << "16/03/2025" << "Invalid date.";
        QTest::newRow("an end the day before the start") << "16/03/2025" << "15/03/2025" << "Invalid date range.";
    }
    void dates()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        CRepNumberedRows view(CReportView::Family::Personnel);
        view.OnInitialUpdate();
        view.GetDlgItem<CMaskedEdit>(CReportView::IDC_START_DATE)->SetData(start);
        view.GetDlgItem<CMaskedEdit>(CReportView::IDC_END_DATE)->SetData(end);
        // The fixture collects messages for the whole run, so those of earlier cases are cleared
        // before this one is counted.
        f->messages.clear();
        QCOMPARE(view.UpdateData(true), message.isEmpty());
        // The whole list is compared: a refusal gives one message and no second one for the other
        // date or the range.
        QCOMPARE(f->messages, message.isEmpty() ? QStringList() : QStringList{message});
    }

    // A new form: Company level, "<<ALL>>" chosen, the default period up to today.
    void newForm()
    {
        CRepNumberedRows view(CReportView::Family::Personnel);
        view.OnInitialUpdate();
        const auto* dept = view.GetDlgItem<QComboBox>(CReportView::IDC_DEPARTMENT);
        QCOMPARE(dept->currentText(), QStringLiteral("<<ALL>>"));
        // The two fixed entries come first and the codes of the fixture follow from index 2.
        QCOMPARE(dept->itemText(1), QStringLiteral("<<BLANK>>"));
        QCOMPARE(dept->itemText(2), QStringLiteral("ADM"));
        QCOMPARE(dept->itemText(4), QStringLiteral("Q'A"));
        const QDate today = QDate::currentDate();
        QCOMPARE(view.GetDlgItem<QLineEdit>(CReportView::IDC_END_DATE)->text(), today.toString("dd/MM/yyyy"));
        // Compared through the function that the default period test pins down, so this checks
        // that the form uses it.
        QCOMPARE(view.GetDlgItem<QLineEdit>(CReportView::IDC_START_DATE)->text(),
                 CReportView::DefaultPeriodStart(today).toString("dd/MM/yyyy"));
    }

    // A landscape or portrait report turns the printer for its job and gives back the
    // orientation the user had; a standard one leaves it alone.
    void orientation_data()
    {
        QTest::addColumn<int>("users");
        QTest::addColumn<int>("report");
        QTest::addColumn<int>("during");
        using O = CReportView::Orientation;
        QTest::newRow("landscape report, portrait user") << int(QPageLayout::Portrait) << int(O::Landscape)
                                                         << int(QPageLayout::Landscape);
        QTest::newRow("landscape report, landscape user") << int(QPageLayout::Landscape) << int(O::Landscape)
                                                          << int(QPageLayout::Landscape);
        QTest::newRow("portrait report, landscape user") << int(QPageLayout::Landscape) << int(O::Portrait)
                                                         << int(QPageLayout::Portrait);
        QTest::newRow("standard report keeps the user's") << int(QPageLayout::Landscape) << int(O::Standard)
                                                          << int(QPageLayout::Landscape);
    }
    void orientation()
    {
        QFETCH(int, users);
        QFETCH(int, report);
        // One printer object serves the whole application, so a change made here would be seen by
        // every later print.
        QPrinter& printer = ApplicationPrinter();
        printer.setPageOrientation(QPageLayout::Orientation(users));
        {
            // The inner block ends the view before the printer is set back, so nothing the view
            // does as it closes can come after that.
            CRepNumberedRows view(CReportView::Family::Personnel, CReportView::Orientation(report));
            view.OnInitialUpdate();
            view.OnFilePrintPreview();
            QVERIFY(view.GetPrintPreview());
            // The report's turn is its preview's own printer's: the user's stays as set.
            QCOMPARE(int(printer.pageLayout().orientation()), users);
            view.ClosePrintPreview();
            QCOMPARE(int(printer.pageLayout().orientation()), users);
            // A print cancelled at its dialog gives the printer back too.
            SetPrintDialogHook([](QPrinter&) { return IDCANCEL; });
            // The hook answers in place of the dialog, so the test does not wait for a user and
            // nothing is printed.
            view.OnFilePrint();
            // The hook is not tied to this view; left in place it would cancel the prints of later
            // tests.
            SetPrintDialogHook(nullptr);
            QCOMPARE(int(printer.pageLayout().orientation()), users);
        }
        printer.setPageOrientation(QPageLayout::Portrait);
    }

    // A word that a column narrowed to the paper would break is cut as much as a cell cut at
    // its column's end: the report is laid out as wide as A4, on A5 across the paper (its
    // other turn), every word whole.
    void wordBrokenByItsColumnCountsAsCut()
    {
        CRepPageWideWords view;
        view.OnInitialUpdate();
        // Goes through the real print path on A5, where the view's first layout takes the narrow
        // column and would break the long word.
        const QStringList words = PrintedWords(*f, view, QPageSize(QPageSize::A5), QPageLayout::Portrait);
        QCOMPARE(f->messages, QStringList());
        QVERIFY(!words.isEmpty());
        // A word split between two lines would be read back as two pieces, so finding it whole
        // once shows that the column had room.
        QCOMPARE(words.count(QStringLiteral("Introduction")), 1);
        QCOMPARE(words.count(QStringLiteral("Management")), 1);
        // Confirms the way it was solved: the report was turned on the paper.
        QVERIFY(view.GetReportFit().turned);
    }

    // The level's criteria line, the column a level groups by and its groups' labels (the
    // empty code, which a NULL code reads as, is "<<BLANK>>").
    void levels()
    {
        using V = CRepNumberedRows;
        QCOMPARE(V::LevelCriterion(0), QStringLiteral("#E#Company Level\n"));
        QCOMPARE(V::LevelCriterion(1), QStringLiteral("#E#Department Level\n"));
        QCOMPARE(V::LevelCriterion(2), QStringLiteral("#E#Location Level\n"));
        QCOMPARE(V::LevelColumn(0), QString());
        QCOMPARE(V::LevelColumn(1), QStringLiteral("[Employee].[DeptCode]"));
        QCOMPARE(V::LevelColumn(2), QStringLiteral("[Employee].[LocCode]"));
        QCOMPARE(V::LevelGroupLabel(1, QString()), QStringLiteral("<<BLANK>>"));
        // The label joins the code and the description that the fixture holds for it. Quotes in
        // either come through as they are.
        QCOMPARE(V::LevelGroupLabel(1, QStringLiteral("Q'A")), QStringLiteral("Q'A - Quality 'A'"));
        QCOMPARE(V::LevelGroupLabel(2, QStringLiteral("MCR")), QStringLiteral("MCR - Manchester"));
        // A code without a description keeps its dash, so the group can still be told from the
        // blank one.
        QCOMPARE(V::LevelGroupLabel(1, QStringLiteral("NONE")), QStringLiteral("NONE - "));
        CRepNumberedRows view(CReportView::Family::Personnel);
        view.OnInitialUpdate();
        QCOMPARE(view.m_nLevel, 0);
        // The level buttons have consecutive ids in the order of the levels, so company plus 2 is
        // the location button.
        view.CheckRadioButton(CReportView::IDC_LEVEL_COMPANY, CReportView::IDC_LEVEL_COMPANY + 2,
                              CReportView::IDC_LEVEL_COMPANY + 2);
        // The choice reaches m_nLevel through this call; before it the button alone has changed.
        QVERIFY(view.UpdateData(true));
        QCOMPARE(view.m_nLevel, 2);
    }

    // The shell's templates find each report's view by its class name.
    void registry()
    {
        // Makes a view by its registered name and compares the class it really has, so a name tied
        // to the wrong factory is caught too.
        const auto makes = [](const char* viewClass, const char* className) {
            ReportViewFactory make = FindReportView(viewClass);
            // An unknown name gives no factory, and calling it would crash the test run instead of
            // failing one check.
            if (!make)
                return false;
            // The caller owns what the factory makes, so each view is deleted as soon as its class
            // has been read.
            std::unique_ptr<CView> view(make());
            return QLatin1String(view->metaObject()->className()) == QLatin1String(className);
        };
        QVERIFY(makes("CRepAbs", "CRepAbs"));
        QVERIFY(makes("CRepManagement", "CRepManagement"));
        QVERIFY(makes("CRepPhone", "CRepPhone"));
        QVERIFY(makes("CRepEmployment", "CRepEmployment"));
        QVERIFY(makes("CRepJobs", "CRepJobs"));
        QVERIFY(makes("CRepPay", "CRepPay"));
        QVERIFY(makes("CRepNotes", "CRepNotes"));
        QVERIFY(makes("CRepQualifications", "CRepQualifications"));
        QVERIFY(makes("CRepSkillsMatching", "CRepSkillsMatching"));
        QVERIFY(makes("CRepPost", "CRepPost"));
        QVERIFY(makes("CRepPostSummary", "CRepPostSummary"));
        QVERIFY(makes("CRepTrainingCostAnalysisSummary", "CRepTrainingCostAnalysisSummary"));
        for (const char* mine : {"CRepPhoneDeptLoc", "CRepEmr", "CRepTurnover", "CRepOpenEndedAbsences", "CRepEmployee"})
            QVERIFY2(makes(mine, mine), mine);
        QVERIFY(!FindReportView("CRepNoSuchReport"));
    }

    // The pages printed are the pages written, read back from the PDF; with no employee at
    // all the print still prints them, as the preview shows them.
    void printedPages()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("rows.pdf"));
        CRepNumberedRows view(CReportView::Family::Personnel);
        view.OnInitialUpdate();
        view.setWindowTitle(QStringLiteral("Rows Report"));
        view.rows = 120;
        // The rows come from the view and not from the table, so the report still has content and
        // must be printed.
        f->exec(QStringLiteral("DELETE FROM [Employee]"));
        PrintToPdf(view, pdf);
        const int pages = view.GetPageCount();
        // With a single page, first and last would be the same text and the checks on the later
        // page would prove nothing.
        QVERIFY(pages >= 2);
        QCOMPARE(ReportPages::pageCount(pdf), pages);
        const QString first = ReportPages::text(pdf, 1);
        QVERIFY2(first.contains(QStringLiteral("Fixture & Sons 100% Ltd")), qPrintable(first));
        QVERIFY(first.contains(QStringLiteral("Rows Report")));
        QVERIFY(first.contains(QStringLiteral("Department: <<ALL>>")));
        QVERIFY(first.contains(QStringLiteral("Page 1 of %1").arg(pages)));
        const QString last = ReportPages::text(pdf, pages);
        // The number of the last row must be on the last page, so the PDF is complete to its end.
        QVERIFY(last.contains(QStringLiteral("120")));
        // The department line is in the first page's block and not in the restart block, so a
        // later page must be without it.
        QVERIFY(!last.contains(QStringLiteral("Department:")));
        // The employees are gone from the old fixture, so a new one takes its place for whatever
        // slot runs next.
        f = std::make_unique<ReportCompany>();
    }
};

PERSONNEL_TEST(ReportBaseTest)
#include "tst_ReportBase.moc"
