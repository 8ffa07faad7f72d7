#include "ReportExport.h"

#include "ReportFile.h"
#include "ReportWork.h"
#include "SavedFile.h"

#include <QFile>
#include <QRegularExpression>

namespace {

QStringView trimmedRight(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

// Whether a spreadsheet opening the file would take the text for a formula: one that begins
// with "=", "+", "-" or "@" (or a tab or carriage return before one), a surname "=1+1" or a
// "=HYPERLINK(...)" typed into a record. A plain number, signed or grouped, stays a number.
bool readAsFormula(QStringView text)
{
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d{1,3}(,\d{3})+|\d+)(\.\d+)?%?$)"));
    if (text.isEmpty() || !QStringView(u"=+-@\t\r").contains(text.front()))
        return false;
    return !number.match(text).hasMatch();
}

// Quoted text; a double quote inside is doubled, so the field ends where it should. A text a
// spreadsheet would take for a formula begins with an apostrophe, which keeps it text.
QString quoted(QStringView text)
{
    QString result(QLatin1Char('"'));
    if (readAsFormula(text))
        result += QLatin1Char('\'');
    for (QChar c : text) {
        if (c == QLatin1Char('"'))
            result += c;
        result += c;
    }
    result += QLatin1Char('"');
    return result;
}

// The tags of the lines made of cells (or column titles).
bool isCellTag(QStringView tag)
{
    for (const char16_t* known : {u"#C#", u"#M#", u"#L#", u"#B#", u"#O#", u"#2#", u"#Z#"})
        if (tag == QStringView(known))
            return true;
    return false;
}

} // namespace

CReportExport::CReportExport(QChar separator, bool includeColumnTitles, bool includeSelectionCriteria)
    : m_separator(separator), m_bIncludeColumnTitles(includeColumnTitles),
      m_bIncludeSelectionCriteria(includeSelectionCriteria)
{
}

std::optional<QString> CReportExport::ExportLine(QStringView line) const
{
    if (line.startsWith(QLatin1Char('\f')))
        return std::nullopt;
    const QStringView tag = line.left(3);
    if ((tag == u"#C#" || tag == u"#M#") && !m_bIncludeColumnTitles)
        return std::nullopt;
    if (tag == u"#E#" && !m_bIncludeSelectionCriteria)
        return std::nullopt;
    const QStringView text = line.size() > 3 ? line.mid(3) : QStringView();
    if (tag == u"#S#" || tag == u"#E#" || tag == u"#T#")
        return quoted(trimmedRight(text));
    if (!isCellTag(tag)) {
        // A line without a tag is printed whole, as one text ("Applicant Level Costs", a
        // comment's own line holding a bar): so it is exported, not cut into cells.
        const QStringView whole = trimmedRight(CReportFile::Unescaped(line));
        return whole.isEmpty() ? QString() : quoted(whole);
    }

    QString result;
    if (tag == u"#M#") {
        // Each column's lines become one title, joined by blanks.
        bool first = true;
        for (qsizetype start = 0, comma; (comma = text.indexOf(QLatin1Char(','), start)) >= 0;
             start = comma + 1) {
            if (!first)
                result += m_separator;
            first = false;
            QString title;
            const QList<QStringView> lines = text.mid(start, comma - start).split(QLatin1Char('|'));
            for (qsizetype n = 0; n < lines.size(); ++n) {
                if (n > 0)
                    title += QLatin1Char(' ');
                title += trimmedRight(lines[n]);
            }
            result += quoted(title);
        }
        return result;
    }

    const QChar separator = tag == u"#C#" ? QLatin1Char(',') : QLatin1Char('|');
    // A cell's first character is a mark only where the renderer takes it for one: "~" in
    // the rows and pairs, "<" and ">" in a totals line, "^" in a row. Anywhere else it is
    // the text's own ("<<BLANK>>", "< 25"), and the cell is exported whole.
    const bool row = tag == u"#L#" || tag == u"#B#" || tag == u"#O#";
    const bool rightAligned = row || tag == u"#Z#";
    const bool totals = tag == u"#O#";
    bool first = true;
    for (qsizetype start = 0, end; (end = text.indexOf(separator, start)) >= 0; start = end + 1) {
        if (!first)
            result += m_separator;
        first = false;
        QStringView cell = text.mid(start, end - start);
        if (tag == u"#L#" && cell.startsWith(QChar(0x00AC)))
            cell = cell.mid(1);
        if ((rightAligned && cell.startsWith(QLatin1Char('~'))) ||
            (totals && (cell.startsWith(QLatin1Char('<')) || cell.startsWith(QLatin1Char('>'))))) {
            // Written as a number; quoted only when it holds the separator or a quote (a
            // grouped amount in a comma-separated file), so that it stays one field.
            const QStringView number = trimmedRight(CReportFile::Unescaped(cell.mid(1)));
            if (number.contains(m_separator) || number.contains(QLatin1Char('"')))
                result += quoted(number);
            else
                result += number;
        } else {
            if (row && cell.startsWith(QLatin1Char('^')))
                cell = cell.mid(1);
            result += quoted(trimmedRight(CReportFile::Unescaped(cell)));
        }
    }
    return result;
}

CReportExport::Result CReportExport::Export(const QString& reportPath, const QString& destinationPath,
                                            QString* reason, int pages) const
{
    QFile report(reportPath);
    if (!report.open(QIODevice::ReadOnly))
        return CannotOpenReport;
    CSavedFile destination(destinationPath);
    const auto failed = [&](Result result) {
        if (reason)
            *reason = destination.Reason();
        return result;
    };
    if (!destination.Open())
        return failed(CannotOpenDestination);
    // The report's own title lines open the file and every page after a form feed.
    int skip = 2;
    int page = 1;
    const QString counted = QStringLiteral("pages");
    CReportWork::Progress(page, pages, counted);
    while (!report.atEnd()) {
        QByteArray bytes = report.readLine();
        if (skip > 0) {
            --skip;
            continue;
        }
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        if (bytes.startsWith('\f')) {
            skip = 2;
            // A Cancel here leaves the destination as it was: it is put under its name only
            // by the commit below.
            CReportWork::Progress(++page, pages, counted);
            continue;
        }
        const std::optional<QString> line = ExportLine(QString::fromUtf8(bytes));
        if (line && !destination.Write(line->toUtf8() + '\n'))
            break;
    }
    // A Cancel pressed after the last page still finds the destination as it was.
    return CReportWork::Commit([&destination] { return destination.Commit(); }) ? Exported
                                                                                : failed(CannotWriteDestination);
}
