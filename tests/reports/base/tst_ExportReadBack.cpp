#include "ReportExport.h"
#include "ReportFonts.h"
#include "ReportPageCheck.h"
#include "ReportPages.h"
#include "TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <vector>

namespace {

// The fields of one exported comma-separated line, in order: quoted texts with their
// doubled quotes undone, numbers as written.
QStringList csvFields(QStringView line)
{
    QStringList fields;
    qsizetype at = 0;
    while (at <= line.size()) {
        QString field;
        if (at < line.size() && line[at] == QLatin1Char('"')) {
            for (++at; at < line.size(); ++at) {
                if (line[at] == QLatin1Char('"')) {
                    if (at + 1 < line.size() && line[at + 1] == QLatin1Char('"'))
                        ++at;
                    else
                        break;
                }
                field += line[at];
            }
            ++at; // the closing quote
        } else {
            const qsizetype comma = line.indexOf(QLatin1Char(','), at);
            field = line.mid(at, (comma < 0 ? line.size() : comma) - at).toString();
            at = comma < 0 ? line.size() : comma;
        }
        fields.append(field);
        ++at; // the comma
    }
    return fields;
}

// The page with the repeated values a row hides ("¬") emptied: the export keeps them so
// that each exported row is whole, but nothing is printed to compare them with.
QByteArray withoutHiddenCells(const QByteArray& page)
{
    QList<QByteArray> lines = page.split('\n');
    for (QByteArray& line : lines) {
        if (!line.startsWith("#L#"))
            continue;
        QList<QByteArray> cells = line.mid(3).split('|');
        for (QByteArray& cell : cells)
            if (cell.startsWith("\xC2\xAC"))
                cell.clear();
        line = "#L#" + cells.join('|');
    }
    return lines.join('\n');
}

// Where the page prints an exported cell, among the texts drawn and not yet taken: the same
// text; else a heading's lines drawn one after another, which the export joins by blanks;
// else the longest first part of it, where the renderer cut it to its column. The texts
// it takes are marked; -1 when the page does not print it.
qsizetype printedAs(const QString& cell, const QStringList& drawn, std::vector<bool>& used)
{
    for (qsizetype i = 0; i < drawn.size(); ++i)
        if (!used[i] && drawn[i] == cell) {
            used[i] = true;
            return i;
        }
    const QString words = cell.simplified();
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        QString joined;
        for (qsizetype j = i; j < drawn.size() && !used[j] && words.startsWith(joined); ++j) {
            joined += (j > i ? QStringLiteral(" ") : QString()) + drawn[j];
            if (j > i && joined.simplified() == words) {
                std::fill(used.begin() + i, used.begin() + j + 1, true);
                return i;
            }
        }
    }
    qsizetype longest = -1;
    for (qsizetype i = 0; i < drawn.size(); ++i)
        if (!used[i] && !drawn[i].isEmpty() && cell.startsWith(drawn[i]) &&
            (longest < 0 || drawn[i].size() > drawn[longest].size()))
            longest = i;
    if (longest >= 0)
        used[longest] = true;
    return longest;
}

} // namespace

// Every report file the tests expect, exported as the Export button exports it and read
// back: each cell holds the text the page prints for it (a cell the renderer cuts to
// its column printing the first part of it, a heading of several lines its lines joined by
// blanks), and every text the page prints is exported. A page's own title lines are not
// exported, the footer is not written.
class ExportReadBackTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    CReportFonts m_fonts;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ReportPages::measure(m_fonts);
    }

    void cellsReadAsPrinted_data()
    {
        QTest::addColumn<QString>("path");
        const QDir tests(qEnvironmentVariable("PERSONNEL_SOURCE_DIR") + QStringLiteral("/tests"));
        QStringList files;
        QDirIterator it(tests.path(), {QStringLiteral("*.rpt")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(it.next());
        files.sort();
        QVERIFY(!files.isEmpty());
        for (const QString& file : files)
            QTest::newRow(qPrintable(tests.relativeFilePath(file))) << file;
    }
    void cellsReadAsPrinted()
    {
        QFETCH(QString, path);
        const QList<QStringList> printed = ReportPages::drawnTexts(path, ReportPages::drawRect(), m_fonts);
        QVERIFY(!printed.isEmpty());
        const QList<QByteArray> pages = ReportPages::contents(path).split('\f');
        QCOMPARE(pages.size(), printed.size());
        const CReportExport exporter(QLatin1Char(','), true, true);
        for (qsizetype p = 0; p < pages.size(); ++p) {
            // Each page exported alone, so that its cells are matched with its own drawing.
            QByteArray page = pages[p];
            if (p > 0)
                page.remove(0, 1); // the form feed's line break
            const QByteArray exported = withoutHiddenCells(page);
            const QString pagePath = m_dir.filePath(QStringLiteral("page.rpt"));
            const QString csvPath = m_dir.filePath(QStringLiteral("page.csv"));
            {
                QFile file(pagePath);
                QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(exported);
            }
            QCOMPARE(exporter.Export(pagePath, csvPath), CReportExport::Exported);
            QStringList drawn = printed[p];
            // The page's two title lines are drawn first and not exported.
            for (const QByteArray& title : page.split('\n').mid(0, 2))
                if (!drawn.isEmpty() && drawn.front() == QString::fromUtf8(title.mid(3)).trimmed())
                    drawn.removeFirst();
            const QString where = QStringLiteral("page %1: ").arg(p + 1);
            std::vector<bool> used(drawn.size(), false);
            for (const QByteArray& line : ReportPages::contents(csvPath).split('\n'))
                for (QString cell : csvFields(QString::fromUtf8(line))) {
                    cell = cell.trimmed();
                    if (cell.isEmpty())
                        continue;
                    const qsizetype at = printedAs(cell, drawn, used);
                    QVERIFY2(at >= 0, qPrintable(where + QStringLiteral("exported \"%1\" is not printed").arg(cell)));
                }
            QStringList left;
            for (qsizetype i = 0; i < drawn.size(); ++i)
                if (!used[i])
                    left.append(drawn[i]);
            QVERIFY2(left.isEmpty(), qPrintable(where + QStringLiteral("printed but not exported: \"") +
                                                left.join(QStringLiteral("\", \"")) + QLatin1Char('"')));
        }
    }
};

PERSONNEL_TEST(ExportReadBackTest)
#include "tst_ExportReadBack.moc"
