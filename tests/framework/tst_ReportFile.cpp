/*
 * Writes small report files through CReportFile and checks what comes out of them: the raw bytes,
 * the pages drawn to a PDF and the CSV export. A file is created with a page depth and a footer
 * height, takes heading lines and rows, and is closed before its bytes are read or it is rendered.
 * Page offsets, page breaks and row text are compared with values worked out from those bytes or
 * from the measured fonts. Other tests cover the page-break rule at its boundary, the cleaning of
 * cell text, and the lifetime of the file's private folder.
 */
#include "ReportExport.h"
#include "ReportFile.h"
#include "ReportFonts.h"
#include "ReportPages.h"
#include "TestMain.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// One temporary folder serves the whole class, so the PDF and CSV outputs carry different names.
class TestReportFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void threePages()
    {
        CReportFonts fonts;
        ReportPages::measure(fonts);
        CReportFile file;
        QCOMPARE(file.GetPageCount(), CReportFile::UnknownPageCount);
        // The bottom of the drawing rectangle is negative, so its sign is turned to give the depth
        // as a positive number.
        QVERIFY(file.Create(-ReportPages::drawRect().bottom, fonts.m_nFooterHeight));
        const QString head = QStringLiteral("#T#Acme Ltd\n#T#Absence Report\n\n\n#C#Name    ,Days ,\n");
        file.WriteReportLine(head);
        // The heading text is written without a height, so the test states where it ends: two
        // titles, two blank lines at body height and one column heading.
        file.SetPosition(2 * fonts.m_nTitleHeight + 2 * fonts.m_nBodyHeight + fonts.m_nHeadingHeight);
        file.SetRestart(head, 2 * fonts.m_nTitleHeight + 3 * fonts.m_nHeadingHeight);
        int row = 0;
        // Stops at the first multiple of ten after page 3 has begun. If row 73 opened page 3,
        // writing would go on to row 80, so the last page is left part full.
        while (file.GetPageCount() < 3 || row % 10 != 0)
            file.WriteRow(
                CReportFile::Row(u"#L#", {QStringLiteral("Row%1").arg(++row), QStringLiteral("~1")}),
                fonts.m_nBodyHeight);
        file.Close();
        QCOMPARE(file.GetPageCount(), 3);

        // Page 1 starts the file; pages 2 and 3 right after the first and second form feeds.
        const QByteArray bytes = ReportPages::contents(file.GetPath());
        const qsizetype firstBreak = bytes.indexOf("\f\n");
        // Searching from one byte past the first break keeps it from being found again.
        const qsizetype secondBreak = bytes.indexOf("\f\n", firstBreak + 1);
        QVERIFY(firstBreak > 0 && secondBreak > firstBreak);
        QCOMPARE(bytes.indexOf("\f\n", secondBreak + 1), qsizetype(-1));
        QCOMPARE(file.GetPageOffset(1), qint64(0));
        // A break is two bytes, form feed and newline, so a break at byte 500 puts the next page
        // at 502.
        QCOMPARE(file.GetPageOffset(2), qint64(firstBreak + 2));
        QCOMPARE(file.GetPageOffset(3), qint64(secondBreak + 2));
        // A page past the last one has no offset and gives -1.
        QCOMPARE(file.GetPageOffset(4), qint64(-1));
        // The text given to SetRestart is written again at the top of a later page.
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
            // The last word is the date and the one before it the page total, so their tops lie
            // one footer height apart.
            QCOMPARE(words.last().box.top() - words.at(words.size() - 2).box.top(),
                     double(fonts.m_nFooterHeight));
            QVERIFY(words.last().box.bottom() <= -ReportPages::drawRect().bottom + 1);
            // Every row once, in order, each page drawn from its own start.
            QCOMPARE(words.at(0).text, QStringLiteral("Acme"));
            // The count runs on across the pages, so a row lost, repeated or out of order at a
            // page break fails here; rows missing from the end are caught by the comparison after
            // the loop.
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
        QTest::addColumn<bool>("newPage");
        // Depth 10000, footer 100, reserve 4: a row must end by 9600.
        QTest::newRow("ends exactly on the reserve: stays") << 9500 << 100 << false;
        // The limit is the depth less four footer heights, 10000 - 4 * 100 = 9600; 9501 + 100 =
        // 9601 is one past it.
        QTest::newRow("one unit more: new page") << 9501 << 100 << true;
        QTest::newRow("position alone, at the reserve: stays") << 9600 << 0 << false;
        QTest::newRow("position alone, past it: new page") << 9601 << 0 << true;
    }
    void pageBreakRule()
    {
        QFETCH(int, position);
        QFETCH(int, height);
        QFETCH(bool, newPage);
        CReportFile file;
        QVERIFY(file.Create(10000, 100));
        // Setting the position directly tests the rule without writing any rows.
        file.SetPosition(position);
        QCOMPARE(file.NeedsNewPage(height), newPage);
    }

    // Data in a cell cannot break the line, the page or the cells.
    void cellsAreMadeSafe()
    {
        // Every cell ends with a bar, so a bar inside one becomes a broken bar. Carriage return
        // and newline are replaced one by one, which is why "\r\n" leaves two spaces. The leading
        // "~" is kept.
        QCOMPARE(CReportFile::Row(u"#L#", {QStringLiteral("a|b"), QStringLiteral("line\nbreak\r\n"),
                                           QStringLiteral("form\ffeed"), QStringLiteral("tab\there"),
                                           QStringLiteral("~12")}),
                 QStringLiteral("#L#a¦b|line break  |form feed|tab here|~12|\n"));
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
        // The "%d" would be lost or altered if the line were ever used as a format string.
        file.WriteReportLine(
            CReportFile::Row(u"#L#", {QStringLiteral("~45.50%"), QStringLiteral("¬~100%d")}));
        file.Close();
        const QByteArray bytes = ReportPages::contents(file.GetPath());
        QVERIFY(bytes.contains("#L#~45.50%|\xC2\xAC~100%d|\n"));

        const QString pdf = m_dir.filePath(QStringLiteral("percent.pdf"));
        QVERIFY(ReportPages::renderToPdf(file, fonts, pdf));
        const QString page = ReportPages::text(pdf, 1);
        // The space expected just before 45.50% shows that the "~" in front of it is not drawn.
        QVERIFY2(page.contains(QStringLiteral("Male % Ratio")) && page.contains(QStringLiteral(" 45.50% ")),
                 qPrintable(page));

        const QString csv = m_dir.filePath(QStringLiteral("percent.csv"));
        QCOMPARE(CReportExport(QLatin1Char(','), true, true).Export(file.GetPath(), csv),
                 CReportExport::Exported);
        // The title lines are left out, the headings lose their padding and gain quotes, and the
        // "~" and "¬" marks are dropped from the values.
        QCOMPARE(ReportPages::contents(csv), QByteArray("\"Male %\",\"Ratio\"\n45.50%,100%d\n"));
    }

    // Each view's file lives in a folder of its own that goes with it.
    void privateFolderGoesWithTheFile()
    {
        // The paths are kept outside the inner block so that they can still be checked after both
        // files are destroyed.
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
            // Both files are called vp.rpt, so different paths mean different folders.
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
