/*
 * Checks how report lines and whole report files turn into separated text. Slots ending in _data
 * fill tables of inputs and expected output, and Qt Test runs the slot of the same name once for
 * each row. The line tests pass one string to ExportLine and need no file. The tests of whole
 * files write a report into a temporary folder shared by the slots, call Export and look at its
 * result code and the bytes or files left behind.
 */
#include "ReportExport.h"
#include "ReportFile.h"
#include "ReportPages.h"
#include "TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// False when the file cannot be opened or takes fewer bytes than given. An existing file is
// replaced, so a report written again for the next data row starts empty.
bool write(const QString& path, const QByteArray& bytes)
{
    // Closed, and so flushed, when the function returns; the exporter that opens the path next
    // finds all the bytes.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestReportExport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void lines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("csv");
        // Both marks of "¬~12" go and the figure is written bare as 12, while "^Smith " loses its
        // mark and its trailing blank and is quoted.
        QTest::newRow("marks: not sign then its own mark; quoted; trailing blanks go")
            << QStringLiteral("#L#¬~12|^Smith |Jones   |") << QStringLiteral("12,\"Smith\",\"Jones\"");
        QTest::newRow("text after the last bar is not a cell")
            << QStringLiteral("#B#a|b|rest") << QStringLiteral("\"a\",\"b\"");
        // A cell holding just "~" becomes nothing between two separators, not a pair of quotes, so
        // the cells after it keep their columns.
        QTest::newRow("empty right-aligned cell keeps its field")
            << QStringLiteral("#L#a|~|b|") << QStringLiteral("\"a\",,\"b\"");
        QTest::newRow("totals marks unquoted")
            << QStringLiteral("#O#Total|<1234.56|>99|") << QStringLiteral("\"Total\",1234.56,99");
        // "<" and ">" are marks in a totals line but plain text in an #L# row, so the same first
        // character gives a quoted label here and a bare figure in the row above.
        QTest::newRow("a row's labels that begin like a totals mark stay whole")
            << QStringLiteral("#L#<<BLANK>>|< 25|> 65|~3|") << QStringLiteral("\"<<BLANK>>\",\"< 25\",\"> 65\",3");
        QTest::newRow("a bold row's restricted text and not sign stay whole")
            << QStringLiteral("#B#<<RESTRICTED>>|¬kept|") << QStringLiteral("\"<<RESTRICTED>>\",\"¬kept\"");
        // Text() puts the escape before the leading "<". Without it the totals line would take
        // that character for a mark; the export drops the escape and quotes the label.
        QTest::newRow("a totals line's label written as text stays whole beside its ruled figure")
            << (QStringLiteral("#O#") + CReportFile::Text(QStringLiteral("<<BLANK>>")) + QStringLiteral("|<12|"))
            << QStringLiteral("\"<<BLANK>>\",12");
        QTest::newRow("a second block's cells have no marks")
            << QStringLiteral("#2#~x|^y|") << QStringLiteral("\"~x\",\"^y\"");
        QTest::newRow("a heading line without a tag")
            << QStringLiteral("Applicant Level Costs   ") << QStringLiteral("\"Applicant Level Costs\"");
        QTest::newRow("pairs") << QStringLiteral("#Z#Label|~3|") << QStringLiteral("\"Label\",3");
        // Commas end the titles of a heading as bars end cells: what follows the last one is
        // dropped, and the blanks that pad a title go.
        QTest::newRow("heading titles")
            << QStringLiteral("#C#Name    ,Days ,ignored") << QStringLiteral("\"Name\",\"Days\"");
        // A bar in a title becomes one blank: "Start |Date" gives "Start Date". An empty upper
        // line still brings its blank, hence " Name".
        QTest::newRow("multi-line heading joins its lines")
            << QStringLiteral("#M#Start |Date,|Name,") << QStringLiteral("\"Start Date\",\" Name\"");
        QTest::newRow("section") << QStringLiteral("#S#Sales   ") << QStringLiteral("\"Sales\"");
        QTest::newRow("criterion") << QStringLiteral("#E#Department: <<ALL>>")
                                   << QStringLiteral("\"Department: <<ALL>>\"");
        // ExportLine gives a title its field; it is Export that leaves out the titles heading each
        // page, as wholeReport shows.
        QTest::newRow("title inside the report")
            << QStringLiteral("#T#Summary ") << QStringLiteral("\"Summary\"");
        // With no tag in front, bars do not divide the line and the last one is kept.
        QTest::newRow("a plain line is printed whole and exported whole, as one text")
            << QStringLiteral("abcdef|x|") << QStringLiteral("\"abcdef|x|\"");
        QTest::newRow("empty line") << QString() << QString();
        QTest::newRow("quotes in a quoted field are doubled")
            << QStringLiteral("#L#Jo \"JJ\" Smith|") << QStringLiteral("\"Jo \"\"JJ\"\" Smith\"");
    }
    void lines()
    {
        QFETCH(QString, line);
        QFETCH(QString, csv);
        // The arguments are the separator, whether column headings are written and whether
        // criteria are. The expected value is an optional that holds a string, even for the empty
        // line, so a result without a value would fail there.
        QCOMPARE(CReportExport(QLatin1Char(','), true, true).ExportLine(line), std::optional<QString>(csv));
        // The tab form is derived by replacing every comma of the expected text, those inside
        // quotes included. A row added to lines_data must therefore have no comma within a field;
        // such cases belong in unquotedCellHoldingTheSeparator_data. Totals lines are compared in
        // the comma form only.
        QString tab = csv;
        tab.replace(QLatin1String(","), QLatin1String("\t"));
        if (!line.startsWith(QLatin1String("#O#")))
            QCOMPARE(CReportExport(QLatin1Char('\t'), true, true).ExportLine(line),
                     std::optional<QString>(tab));
    }

    // A text cell a spreadsheet would read as a formula keeps its text behind an apostrophe,
    // wherever it stands; a figure, and a text that is only a signed figure, stay as they are.
    void formulasStayText_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("csv");
        QTest::newRow("equals") << QStringLiteral("#L#=1+1|") << QStringLiteral("\"'=1+1\"");
        // The apostrophe goes inside the quotes, and the quotes of the text are still doubled.
        QTest::newRow("a link") << QStringLiteral("#L#=HYPERLINK(\"http://x\")|")
                                << QStringLiteral("\"'=HYPERLINK(\"\"http://x\"\")\"");
        // A sign followed by digits is not enough to count as a figure: the blanks between the
        // groups make this text, so it gets the apostrophe.
        QTest::newRow("plus") << QStringLiteral("#B#+44 20 7946 0000|") << QStringLiteral("\"'+44 20 7946 0000\"");
        QTest::newRow("minus") << QStringLiteral("#L#-2+3|") << QStringLiteral("\"'-2+3\"");
        QTest::newRow("at") << QStringLiteral("#2#@SUM(A1)|") << QStringLiteral("\"'@SUM(A1)\"");
        QTest::newRow("tab") << QStringLiteral("#L#\t=1+1|") << QStringLiteral("\"'\t=1+1\"");
        QTest::newRow("carriage return") << QStringLiteral("#L#\r=1+1|") << QStringLiteral("\"'\r=1+1\"");
        QTest::newRow("a title") << QStringLiteral("#C#=Name ,Days ,") << QStringLiteral("\"'=Name\",\"Days\"");
        QTest::newRow("a criterion") << QStringLiteral("#E#=1+1") << QStringLiteral("\"'=1+1\"");
        // Without the "~" mark these are text cells and are quoted, yet each is one signed number,
        // grouping commas included, and gets no apostrophe. "-2+3" above is not one number.
        QTest::newRow("a signed figure as text") << QStringLiteral("#L#-12|+3.50|-1,234.50|")
                                                 << QStringLiteral("\"-12\",\"+3.50\",\"-1,234.50\"");
        // The second figure is quoted only because it holds the separator.
        QTest::newRow("a figure") << QStringLiteral("#L#~-12|~-1,234.50|") << QStringLiteral("-12,\"-1,234.50\"");
        QTest::newRow("inside the text") << QStringLiteral("#L#a=1+1|") << QStringLiteral("\"a=1+1\"");
    }
    void formulasStayText()
    {
        QFETCH(QString, line);
        QFETCH(QString, csv);
        QCOMPARE(CReportExport(QLatin1Char(','), true, true).ExportLine(line), std::optional<QString>(csv));
    }

    // A number written without quotes still stays one field when it holds the separator,
    // as a grouped amount does in a comma-separated file.
    void unquotedCellHoldingTheSeparator_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("csv: grouped amount quoted")
            << QChar(u',') << QStringLiteral("#L#Ann|~1,234.50|") << QStringLiteral("\"Ann\",\"1,234.50\"");
        QTest::newRow("csv: totals amount quoted")
            << QChar(u',') << QStringLiteral("#O#Total|<12,000|") << QStringLiteral("\"Total\",\"12,000\"");
        QTest::newRow("txt: grouped amount as it is")
            << QChar(u'\t') << QStringLiteral("#L#Ann|~1,234.50|") << QStringLiteral("\"Ann\"\t1,234.50");
        // A quote forces quoting too, whatever the separator: 5" is written as a quoted field with
        // its quote doubled.
        QTest::newRow("csv: a quote in an unquoted cell")
            << QChar(u',') << QStringLiteral("#L#~5\"|") << QStringLiteral("\"5\"\"\"");
    }
    void unquotedCellHoldingTheSeparator()
    {
        QFETCH(QChar, separator);
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QCOMPARE(CReportExport(separator, true, true).ExportLine(line), std::optional<QString>(expected));
    }

    void wholeReport_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<bool>("titles");
        QTest::addColumn<bool>("criteria");
        QTest::addColumn<QByteArray>("expected");
        // The form feed line adds nothing to the output. The two line ends after Ann's own are the
        // empty lines under the second page's titles.
        QTest::newRow("csv, titles and criteria")
            << QChar(u',') << true << true
            << QByteArray("\n\"Department: "
                          "<<ALL>>\"\n\n\"Name\",\"Days\"\n\"Ann\",3\n\n\n\"Name\",\"Days\"\n\"Bob\",\n");
        QTest::newRow("txt, no titles: no heading after a page break either")
            << QChar(u'\t') << false << true
            << QByteArray("\n\"Department: <<ALL>>\"\n\n\"Ann\"\t3\n\n\n\"Bob\"\t\n");
        // The criterion's line goes altogether, but the empty lines on either side of it stay, so
        // the file starts with two line ends.
        QTest::newRow("csv, no criteria")
            << QChar(u',') << true << false
            << QByteArray("\n\n\"Name\",\"Days\"\n\"Ann\",3\n\n\n\"Name\",\"Days\"\n\"Bob\",\n");
    }
    // The title lines of every page go; the rest of a page's head stays.
    void wholeReport()
    {
        QFETCH(QChar, separator);
        QFETCH(bool, titles);
        QFETCH(bool, criteria);
        QFETCH(QByteArray, expected);
        const QString report = m_dir.filePath(QStringLiteral("vp.rpt"));
        // Two pages, each with its own titles and column heading. Bob's days cell holds only the
        // mark, so his line must end with the separator.
        QVERIFY(write(report,
                      "#T#Acme\n#T#Absence Report\n\n#E#Department: <<ALL>>\n\n#C#Name ,Days ,\n"
                      "#L#Ann|~3|\n\f\n#T#Acme\n#T#Absence Report\n\n\n#C#Name ,Days ,\n#L#Bob|~|\n"));
        // Each data row exports to this same path, so comparing the whole contents also shows that
        // a longer result of an earlier row is replaced, not overwritten in part.
        const QString out = m_dir.filePath(QStringLiteral("out"));
        QCOMPARE(CReportExport(separator, titles, criteria).Export(report, out), CReportExport::Exported);
        QCOMPARE(ReportPages::contents(out), expected);
    }

    void failures()
    {
        // A name no other slot writes: the first export has to find no report here, which is why
        // the file is written only after it.
        const QString report = m_dir.filePath(QStringLiteral("failures.rpt"));
        const CReportExport exporter(QLatin1Char(','), false, true);
        QCOMPARE(exporter.Export(report, m_dir.filePath(QStringLiteral("a.csv"))),
                 CReportExport::CannotOpenReport);
        QVERIFY(write(report, "#T#a\n#T#b\n#L#x|\n"));
        // The report can be read by now, so the folder that does not exist is what stops this
        // export.
        QCOMPARE(exporter.Export(report, m_dir.filePath(QStringLiteral("missing/a.csv"))),
                 CReportExport::CannotOpenDestination);
        // The first export named this path and failed on its report; it must not have left an
        // empty destination behind.
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("a.csv"))));
    }
};

PERSONNEL_TEST(TestReportExport)
#include "tst_ReportExport.moc"
