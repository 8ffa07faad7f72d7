#include "ReportExport.h"
#include "ReportFile.h"
#include "ReportFonts.h"
#include "ReportPageCheck.h"
#include "ReportPages.h"
#include "TestMain.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

class TestReportFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    static QStringList marks()
    {
        return {QStringLiteral("~"), QStringLiteral("^"), QStringLiteral("<"), QStringLiteral(">"),
                QStringLiteral("¬")};
    }

    // The head of a page of names and days on the printer's page, written and kept as the
    // restart; the position under it.
    static const QString& absenceHead()
    {
        static const QString head =
            QStringLiteral("#T#Acme Ltd\n#T#Absence Report\n\n\n#C#Name    ,Days ,\n");
        return head;
    }
    static int beginAbsencePages(CReportFile& file, CReportFonts& fonts)
    {
        ReportPages::measure(fonts);
        const int start = 2 * fonts.m_nTitleHeight + 2 * fonts.m_nBodyHeight + fonts.m_nHeadingHeight;
        if (!file.Create(-ReportPages::drawRect().bottom, fonts.m_nFooterHeight))
            return -1;
        file.WriteReportLine(absenceHead());
        file.SetPosition(start);
        file.SetRestart(absenceHead(), start);
        return start;
    }

private slots:
    void threePages()
    {
        CReportFonts fonts;
        ReportPages::measure(fonts);
        CReportFile file;
        QCOMPARE(file.GetPageCount(), CReportFile::UnknownPageCount);
        QVERIFY(file.Create(-ReportPages::drawRect().bottom, fonts.m_nFooterHeight));
        const QString head = QStringLiteral("#T#Acme Ltd\n#T#Absence Report\n\n\n#C#Name    ,Days ,\n");
        file.WriteReportLine(head);
        file.SetPosition(2 * fonts.m_nTitleHeight + 2 * fonts.m_nBodyHeight + fonts.m_nHeadingHeight);
        file.SetRestart(head, 2 * fonts.m_nTitleHeight + 3 * fonts.m_nHeadingHeight);
        int row = 0;
        while (file.GetPageCount() < 3 || row % 10 != 0)
            file.WriteRow(
                CReportFile::Row(u"#L#", {QStringLiteral("Row%1").arg(++row), QStringLiteral("~1")}),
                fonts.m_nBodyHeight, 4, false);
        file.Close();
        QCOMPARE(file.GetPageCount(), 3);

        // Page 1 starts the file; pages 2 and 3 right after the first and second form feeds.
        const QByteArray bytes = ReportPages::contents(file.GetPath());
        const qsizetype firstBreak = bytes.indexOf("\f\n");
        const qsizetype secondBreak = bytes.indexOf("\f\n", firstBreak + 1);
        QVERIFY(firstBreak > 0 && secondBreak > firstBreak);
        QCOMPARE(bytes.indexOf("\f\n", secondBreak + 1), qsizetype(-1));
        QCOMPARE(file.GetPageOffset(1), qint64(0));
        QCOMPARE(file.GetPageOffset(2), qint64(firstBreak + 2));
        QCOMPARE(file.GetPageOffset(3), qint64(secondBreak + 2));
        QCOMPARE(file.GetPageOffset(4), qint64(-1));
        QVERIFY(bytes.mid(file.GetPageOffset(3)).startsWith(head.toUtf8()));

        const QString pdf = m_dir.filePath(QStringLiteral("three.pdf"));
        QVERIFY(ReportPages::renderToPdf(file, fonts, pdf));
        QCOMPARE(ReportPages::pageCount(pdf), 3);
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        int expected = 0;
        for (int page = 1; page <= 3; ++page) {
            const QList<ReportPages::Word> words = ReportPages::words(pdf, page);
            // The footer: "Page n of 3" with the date below it, at the foot of every page,
            // the last one included although it ends with no form feed.
            QVERIFY2(
                ReportPages::text(pdf, page).endsWith(QStringLiteral("Page %1 of 3 %2").arg(page).arg(today)),
                qPrintable(ReportPages::text(pdf, page)));
            QCOMPARE(words.last().box.top() - words.at(words.size() - 2).box.top(),
                     double(fonts.m_nFooterHeight));
            QVERIFY(words.last().box.bottom() <= -ReportPages::drawRect().bottom + 1);
            // Every row once, in order, each page drawn from its own start.
            QCOMPARE(words.at(0).text, QStringLiteral("Acme"));
            for (const ReportPages::Word& w : words)
                if (w.text.startsWith(QLatin1String("Row")))
                    QCOMPARE(w.text, QStringLiteral("Row%1").arg(++expected));
        }
        QCOMPARE(expected, row);
    }

    void pageBreakRule_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("reserve");
        QTest::addColumn<bool>("counted"); // the rule counts the row's own height
        QTest::addColumn<bool>("newPage");
        // Depth 10000, footer 100: a row starts while the position keeps the reserve free
        // (9600 with four footer heights), and nothing reaches into the footer (from 9800).
        QTest::newRow("at the reserve, a line: stays") << 9600 << 100 << 4 << false << false;
        QTest::newRow("one unit past the reserve: new page") << 9601 << 100 << 4 << false << true;
        QTest::newRow("the row's own height is not counted") << 9500 << 200 << 4 << false << false;
        QTest::newRow("position alone, at the reserve: stays") << 9600 << 0 << 4 << false << false;
        QTest::newRow("position alone, past it: new page") << 9601 << 0 << 4 << false << true;
        QTest::newRow("a block ending where the footer starts: stays") << 9600 << 200 << 4 << false << false;
        QTest::newRow("a block reaching into the footer: new page") << 9600 << 201 << 4 << false << true;
        QTest::newRow("a tall block well above the reserve: new page") << 9000 << 900 << 4 << false << true;
        QTest::newRow("no reserve, a line ending at the footer: stays") << 9700 << 100 << 0 << false << false;
        QTest::newRow("no reserve, a line into the footer: new page") << 9701 << 100 << 0 << false << true;
        // Counted, the row itself keeps the reserve free below it.
        QTest::newRow("counted, a row ending at the reserve: stays") << 9400 << 200 << 4 << true << false;
        QTest::newRow("counted, a row one unit into the reserve: new page") << 9401 << 200 << 4 << true << true;
        QTest::newRow("counted, no reserve, a line into the footer: new page")
            << 9701 << 100 << 0 << true << true;
    }
    void pageBreakRule()
    {
        QFETCH(int, position);
        QFETCH(int, height);
        QFETCH(int, reserve);
        QFETCH(bool, counted);
        QFETCH(bool, newPage);
        CReportFile file;
        QVERIFY(file.Create(10000, 100));
        file.SetPosition(position);
        QCOMPARE(file.NeedsNewPage(height, reserve, counted), newPage);
        QCOMPARE(file.MakeRoom(height, reserve, counted), newPage);
        QCOMPARE(file.GetPageCount(), newPage ? 2 : 1);
    }

    // While a file is written it is the one the wrap of long texts measures against: the
    // heading of its current page, and the restart block's for the pages a text runs on to.
    void headingsInUseWhileWriting()
    {
        CReportFile file;
        QVERIFY(file.Create(10000, 100, 7000));
        QCOMPARE(CReportFile::Writing(), &file);
        QCOMPARE(file.GetPageWidth(), 7000);
        QVERIFY(file.HeadingsInUse().isEmpty());
        file.SetRestart(QStringLiteral("#T#Title\n\n#C#Restart ,Notes ,\n"), 500);
        file.WriteReportLine(QStringLiteral("#T#Title\n\n#C#First ,Notes ,\n#L#1|^a|\n"));
        QCOMPARE(file.HeadingsInUse(), (QStringList{"#C#First ,Notes ,", "#C#Restart ,Notes ,"}));
        file.WriteReportLine(QStringLiteral("#M#Upper|Lower ,\n"));
        QCOMPARE(file.HeadingsInUse().first(), QStringLiteral("#M#Upper|Lower ,"));
        file.NewPage();
        QCOMPARE(file.HeadingsInUse(), (QStringList{"#C#Restart ,Notes ,", "#C#Restart ,Notes ,"}));
        file.Close();
        QVERIFY(!CReportFile::Writing());
    }

    // A page takes rows while the running position keeps four footer heights free; the row
    // after the last that fits goes alone onto the next page, and the last row of a full
    // page is drawn above the footer.
    void pageFilledToTheReserve_data()
    {
        QTest::addColumn<int>("extra");
        QTest::addColumn<int>("pages");
        QTest::newRow("rows that fill the page") << 0 << 1;
        QTest::newRow("one more row") << 1 << 2;
    }
    void pageFilledToTheReserve()
    {
        QFETCH(int, extra);
        QFETCH(int, pages);
        CReportFonts fonts;
        CReportFile file;
        const int start = beginAbsencePages(file, fonts);
        QVERIFY(start > 0);
        const int depth = -ReportPages::drawRect().bottom;
        // The last row that fits starts at most four footer heights above the foot.
        const int fill = (depth - 4 * fonts.m_nFooterHeight - start) / fonts.m_nBodyHeight + 1;
        for (int row = 1; row <= fill + extra; ++row)
            file.WriteRow(CReportFile::Row(u"#L#", {QStringLiteral("Row%1").arg(row), QStringLiteral("~1")}),
                          fonts.m_nBodyHeight, 4, false);
        file.Close();
        QCOMPARE(file.GetPageCount(), pages);

        const QString pdf = m_dir.filePath(QStringLiteral("fill.pdf"));
        QVERIFY(ReportPages::renderToPdf(file, fonts, pdf));
        QCOMPARE(ReportPages::pageCount(pdf), pages);
        const QList<ReportPages::Word> words = ReportPages::words(pdf, 1);
        const ReportPages::Word last = *std::find_if(words.rbegin(), words.rend(), [](const ReportPages::Word& w) {
            return w.text.startsWith(QLatin1String("Row"));
        });
        QCOMPARE(last.text, QStringLiteral("Row%1").arg(fill));
        const auto footer = std::find_if(words.begin(), words.end(),
                                         [](const ReportPages::Word& w) { return w.text == u"Page"; });
        QVERIFY(footer != words.end());
        QVERIFY2(last.box.bottom() < footer->box.top(), qPrintable(ReportPages::text(pdf, 1)));
        if (pages == 2) {
            QStringList rows;
            for (const ReportPages::Word& w : ReportPages::words(pdf, 2))
                if (w.text.startsWith(QLatin1String("Row")))
                    rows << w.text;
            QCOMPARE(rows, QStringList(QStringLiteral("Row%1").arg(fill + 1)));
        }
    }

    // Rows that fill a page, perhaps a total of theirs, then a total, which does not fit: the
    // total never opens the next page alone, the last row (with its note and empty line, and
    // the total under it) goes over with it, whether written row by row or as blocks; a
    // heading or any other line after a break takes nothing.
    void totalTakesItsRowOverThePage_data()
    {
        QTest::addColumn<bool>("blocks");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<bool>("rowMoved");
        const QString total = CReportFile::Row(u"#O#", {QStringLiteral("Total"), QStringLiteral(">9")});
        const QString subtotal = CReportFile::Row(u"#O#", {QStringLiteral("Part"), QStringLiteral("<9")});
        const QString row = CReportFile::Row(u"#L#", {QStringLiteral("Row"), QStringLiteral("~1")});
        QTest::newRow("a total, rows written as rows") << false << QString() << total << true << true;
        QTest::newRow("a total, rows written as blocks") << true << QString() << total << true << true;
        QTest::newRow("a total after an empty line") << true << QString() << QStringLiteral("\n") + total << true
                                                      << true;
        QTest::newRow("a total after a total, rows written as rows") << false << subtotal << total << true << true;
        QTest::newRow("a total after a total, rows written as blocks") << true << subtotal << total << true << true;
        QTest::newRow("a total after a total and an empty line")
            << true << subtotal << QStringLiteral("\n") + total << true << true;
        QTest::newRow("a total after its heading's total")
            << true << QStringLiteral("#C#Sum     ,\n") + subtotal << QStringLiteral("\n") + total << true << false;
        QTest::newRow("a heading") << true << QString() << QStringLiteral("#E#Next group\n") << false << false;
        QTest::newRow("a heading after a total") << true << subtotal << QStringLiteral("#E#Next group\n") << false
                                                 << false;
        QTest::newRow("another row") << true << QString() << row << false << false;
        QTest::newRow("a row after a total") << true << subtotal << row << false << false;
    }
    void totalTakesItsRowOverThePage()
    {
        QFETCH(bool, blocks);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, moved);
        QFETCH(bool, rowMoved);
        CReportFonts fonts;
        CReportFile file;
        QVERIFY(beginAbsencePages(file, fonts) > 0);
        const QString& head = absenceHead();
        int row = 0;
        while (file.GetPageCount() == 1) {
            const QString line = CReportFile::Row(u"#L#", {QStringLiteral("Row%1").arg(++row), QStringLiteral("~1")});
            if (blocks) {
                file.MakeRoom(fonts.m_nBodyHeight, 4, true);
                file.WriteBlock(line, fonts.m_nBodyHeight, fonts, 4, true);
                file.WriteBlock(CReportFile::Row(u"#L#", {QString(), QStringLiteral("^a note")}), fonts.m_nBodyHeight,
                                fonts, 4, true);
                file.WriteBlock(QStringLiteral("\n"), fonts.m_nBodyHeight, fonts, 4, true);
            } else {
                file.WriteRow(line, fonts.m_nBodyHeight, 4, true);
            }
            // Room for one more row and no more: the next line breaks the page.
            if (file.NeedsNewPage(2 * fonts.m_nTotalsHeight + 3 * fonts.m_nBodyHeight, 4, true))
                break;
        }
        if (!before.isEmpty()) {
            if (blocks) {
                file.MakeRoom(fonts.LinesHeight(before), 4, true);
                file.WriteBlock(before, fonts.LinesHeight(before), fonts, 4, true);
            } else {
                file.WriteRow(before, fonts.LinesHeight(before), 4, true);
            }
            QCOMPARE(file.GetPageCount(), 1);
        }
        const int height = fonts.LinesHeight(after);
        if (blocks) {
            file.MakeRoom(3 * fonts.m_nTotalsHeight + 3 * fonts.m_nBodyHeight, 4, true);
            file.WriteBlock(after, height, fonts, 4, true);
        } else {
            file.WriteRow(after, 3 * fonts.m_nTotalsHeight + 3 * fonts.m_nBodyHeight, 4, true);
        }
        file.Close();
        QCOMPARE(file.GetPageCount(), 2);
        const QStringList pages = QString::fromUtf8(ReportPages::contents(file.GetPath())).split(QStringLiteral("\f\n"));
        QCOMPARE(pages.size(), 2);
        const QString last = QStringLiteral("#L#Row%1|").arg(row);
        QCOMPARE(pages[0].contains(last), !rowMoved);
        QVERIFY(pages[1].startsWith(head));
        QCOMPARE(pages[1].contains(last), rowMoved);
        QVERIFY(pages[1].endsWith(after));
        if (!before.isEmpty()) {
            QCOMPARE(pages[0].contains(before), !moved);
            QCOMPARE(pages[1].contains(before + after), moved);
        }
        const QStringList faults = ReportPages::pageFaults(file.GetPath(), ReportPages::drawRect(), fonts);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A block of label and value lines under a section title, written as one after asking
    // room for it: on pages from about half its height to past its own, every page reads
    // cleanly (nothing over the footer, the title with a line under it), and on a page too
    // short for it every line is written once, the block going on over the next page.
    void blockTallerThanThePageBreaksBetweenItsLines()
    {
        CReportFonts fonts;
        ReportPages::measure(fonts);
        const QString titles = QStringLiteral("#T#Acme Ltd\n#T#Employee Details Report\n");
        QString block = QStringLiteral("\n\n#S#Work\n\n");
        for (int line = 1; line <= 17; ++line)
            block += CReportFile::Row(u"#Z#", {QStringLiteral("Line %1").arg(line), QStringLiteral("Value"),
                                               QString(), QString()});
        const int height = fonts.LinesHeight(block);
        const int head = 2 * fonts.m_nTitleHeight + fonts.m_nBoldHeight;
        const auto write = [&](CReportFile& file, const CReportFonts& measured) {
            file.WriteReportLine(titles + QStringLiteral("#Z#Employee ID|1|||\n"));
            file.SetPosition(head);
            file.SetRestart(titles, 2 * measured.m_nTitleHeight);
            file.MakeRoom(height, 4, true);
            file.WriteBlock(block, height, measured, 4, true);
        };
        int mostPages = 0;
        VERIFY_REPORT_DEPTHS(head + height / 2, head + height + 6 * fonts.m_nFooterHeight, write, mostPages);
        QVERIFY(mostPages >= 2);

        int pages = 0;
        QString text;
        QVERIFY(ReportPages::faultsAtDepth(2 * fonts.m_nTitleHeight + height / 2, write, pages, &text).isEmpty());
        QVERIFY(pages >= 3);
        for (int line = 1; line <= 17; ++line)
            QCOMPARE(text.count(QStringLiteral("#Z#Line %1|").arg(line)), 1);
        QCOMPARE(text.count(QStringLiteral("#S#Work")), 1);
    }

    // Data in a cell cannot break the line, the page or the cells.
    void cellsAreMadeSafe()
    {
        QCOMPARE(CReportFile::Row(u"#L#", {QStringLiteral("a|b"), QStringLiteral("line\nbreak\r\n"),
                                           QStringLiteral("form\ffeed"), QStringLiteral("tab\there"),
                                           QStringLiteral("~12")}),
                 QStringLiteral("#L#a¦b|line break  |form feed|tab here|~12|\n"));
    }

    void textCells_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cell");
        const QString esc(CReportFile::TextEscape);
        QTest::newRow("plain") << QStringLiteral("Smith") << QStringLiteral("Smith");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("a mark inside") << QStringLiteral("a~b^") << QStringLiteral("a~b^");
        const QString x = QStringLiteral("x");
        for (const QString& mark : marks())
            QTest::addRow("starting %s", qPrintable(mark)) << mark + x << esc + mark + x;
        QTest::newRow("starting with the escape") << esc + x << esc + esc + x;
    }
    // Data text goes into a cell as text, whatever it starts with, and reads back as itself.
    void textCells()
    {
        QFETCH(QString, text);
        QFETCH(QString, cell);
        QCOMPARE(CReportFile::Text(text), cell);
        QCOMPARE(CReportFile::Unescaped(cell), text);
    }

    void plainLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("shown"); // the first word on the page
        const QString esc(CReportFile::TextEscape);
        QTest::newRow("plain") << QStringLiteral("Beach|sun") << QStringLiteral("Beach|sun") << QStringLiteral("Beach|sun");
        QTest::newRow("line breaks and a form feed")
            << QStringLiteral("a\r\nb\fc") << QStringLiteral("a  b c") << QStringLiteral("a");
        QTest::newRow("like a title") << QStringLiteral("#T#Not") << esc + QStringLiteral("#T#Not")
                                      << QStringLiteral("#T#Not");
        QTest::newRow("like a row") << QStringLiteral("#L#x|y") << esc + QStringLiteral("#L#x|y")
                                    << QStringLiteral("#L#x|y");
        QTest::newRow("a hash alone") << QStringLiteral("#1 choice") << QStringLiteral("#1 choice")
                                      << QStringLiteral("#1");
    }
    // Data text written as a line of its own is drawn as that text, never taken for a tag.
    void plainLines()
    {
        QFETCH(QString, text);
        QFETCH(QString, line);
        QFETCH(QString, shown);
        QCOMPARE(CReportFile::PlainLine(text), line);
        CReportFonts fonts;
        ReportPages::measure(fonts);
        CReportFile file;
        QVERIFY(file.Create(-ReportPages::drawRect().bottom, fonts.m_nFooterHeight));
        file.WriteReportLine(QStringLiteral("#T#Org\n#T#Title\n") + line + QLatin1Char('\n'));
        file.Close();
        const QString pdf = m_dir.filePath(QStringLiteral("plain.pdf"));
        QVERIFY(ReportPages::renderToPdf(file, fonts, pdf));
        QStringList onPage;
        for (const ReportPages::Word& w : ReportPages::words(pdf, 1))
            onPage << w.text;
        QVERIFY2(onPage.contains(shown), qPrintable(onPage.join(u' ')));
    }

    void plainLineEscapesTheEscape()
    {
        const QString esc(CReportFile::TextEscape);
        QCOMPARE(CReportFile::PlainLine(esc + QStringLiteral("x")), esc + esc + QStringLiteral("x"));
        QCOMPARE(CReportFile::Unescaped(CReportFile::PlainLine(esc + QStringLiteral("x"))), esc + QStringLiteral("x"));
    }

    // A cell whose text starts with a mark character keeps it in every kind of row, on
    // paper and in both kinds of export, alone and after the writer's own mark.
    void markCharactersAsText_data()
    {
        QTest::addColumn<QString>("mark");
        for (const QString& mark : marks())
            QTest::newRow(qPrintable(mark)) << mark;
    }
    void markCharactersAsText()
    {
        QFETCH(QString, mark);
        CReportFonts fonts;
        ReportPages::measure(fonts);
        CReportFile file;
        QVERIFY(file.Create(-ReportPages::drawRect().bottom, fonts.m_nFooterHeight));
        file.WriteReportLine(QStringLiteral("#T#Org\n#T#Title\n#C#Name            ,Amount      ,,Second      ,\n"));
        const QStringList tags = {QStringLiteral("#L#"), QStringLiteral("#B#"), QStringLiteral("#O#"),
                                  QStringLiteral("#Z#")};
        const QString second = QStringLiteral("#2#");
        const auto text = [&](const QString& tag) { return mark + tag.mid(1, 1) + QStringLiteral("cell"); };
        const QString nine = mark + QStringLiteral("9");
        // The amount after it is right-aligned by the writer's mark: "<" in a totals row.
        const auto amount = [&](const QString& tag) {
            return QLatin1Char(tag == u"#O#" ? '<' : '~') + CReportFile::Text(nine);
        };
        for (const QString& tag : tags)
            file.WriteReportLine(CReportFile::Row(tag, {CReportFile::Text(text(tag)), amount(tag)}));
        file.WriteReportLine(CReportFile::Row(second, {CReportFile::Text(text(second))}));
        file.Close();

        const QByteArray bytes = ReportPages::contents(file.GetPath());
        const QByteArray escaped = QString(CReportFile::TextEscape + mark).toUtf8();
        QVERIFY(bytes.contains("#L#" + escaped + "Lcell|~" + escaped + "9|\n"));

        const QString pdf = m_dir.filePath(QStringLiteral("marks.pdf"));
        QVERIFY(ReportPages::renderToPdf(file, fonts, pdf));
        QStringList onPage;
        for (const ReportPages::Word& w : ReportPages::words(pdf, 1))
            onPage << w.text;
        for (const QString& tag : tags + QStringList{second})
            QVERIFY2(onPage.contains(text(tag)), qPrintable(onPage.join(u' ')));
        QCOMPARE(onPage.count(nine), 4);

        for (const QChar separator : {QLatin1Char(','), QLatin1Char('\t')}) {
            const QString out = m_dir.filePath(QStringLiteral("marks.out"));
            QCOMPARE(CReportExport(separator, false, true).Export(file.GetPath(), out), CReportExport::Exported);
            QString expected;
            for (const QString& tag : tags)
                expected += QLatin1Char('"') + text(tag) + QLatin1Char('"') + separator + nine + QLatin1Char('\n');
            expected += QLatin1Char('"') + text(second) + QStringLiteral("\"\n");
            QCOMPARE(QString::fromUtf8(ReportPages::contents(out)), expected);
        }
    }

    // A percent sign reaches the file, the page and the export as itself; the report file
    // is UTF-8, the not sign included.
    void percentSignAndNotSignSurvive()
    {
        CReportFonts fonts;
        ReportPages::measure(fonts);
        CReportFile file;
        QVERIFY(file.Create(-ReportPages::drawRect().bottom, fonts.m_nFooterHeight));
        QVERIFY(file.WriteReportLine(QStringLiteral("#T#Org\n#T#Title\n#C#Male %    ,Ratio     ,\n")) > 0);
        file.WriteReportLine(
            CReportFile::Row(u"#L#", {QStringLiteral("~45.50%"), QStringLiteral("¬~100%d")}));
        file.Close();
        const QByteArray bytes = ReportPages::contents(file.GetPath());
        QVERIFY(bytes.contains("#L#~45.50%|\xC2\xAC~100%d|\n"));

        const QString pdf = m_dir.filePath(QStringLiteral("percent.pdf"));
        QVERIFY(ReportPages::renderToPdf(file, fonts, pdf));
        const QString page = ReportPages::text(pdf, 1);
        QVERIFY2(page.contains(QStringLiteral("Male % Ratio")) && page.contains(QStringLiteral(" 45.50% ")),
                 qPrintable(page));

        const QString csv = m_dir.filePath(QStringLiteral("percent.csv"));
        QCOMPARE(CReportExport(QLatin1Char(','), true, true).Export(file.GetPath(), csv),
                 CReportExport::Exported);
        QCOMPARE(ReportPages::contents(csv), QByteArray("\"Male %\",\"Ratio\"\n45.50%,100%d\n"));
    }

    // Each view's file lives in a folder of its own that goes with it.
    void privateFolderGoesWithTheFile()
    {
        QString path;
        QString other;
        {
            CReportFile file;
            CReportFile second;
            QVERIFY(file.Create(1000, 10));
            QVERIFY(second.Create(1000, 10));
            path = file.GetPath();
            other = second.GetPath();
            QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("vp.rpt"));
            QVERIFY(path != other);
            QVERIFY(QFileInfo(QFileInfo(path).path()).permissions() & QFileDevice::ExeOwner);
            QVERIFY(!(QFileInfo(QFileInfo(path).path()).permissions() & QFileDevice::ReadOther));
            QVERIFY(QFileInfo::exists(path));
        }
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(!QFileInfo::exists(QFileInfo(path).path()));
    }
};

PERSONNEL_TEST(TestReportFile)
#include "tst_ReportFile.moc"
