#include "MergeDocument.h"

#include "ZipPackage.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString xmlEscaped(const QString& text)
{
    return text.toHtmlEscaped(); // &, <, > and the double quote
}

QString xmlUnescaped(QString text)
{
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

// The lines of a value: a data file keeps CR LF (or a lone LF) inside quoted values.
QStringList valueLines(const QString& value)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    return value.split(breaks);
}

// The record's value of a field, found by its column name; false for no such column.
bool valueOf(const QString& column, const QStringList& names, const QStringList& record, QString& value)
{
    qsizetype index = names.indexOf(column);
    if (index < 0)
        for (qsizetype i = 0; i < names.size() && index < 0; ++i)
            if (names[i].compare(column, Qt::CaseInsensitive) == 0)
                index = i;
    if (index < 0)
        return false;
    value = index < record.size() ? record[index] : QString();
    return true;
}

// --- OpenDocument ---------------------------------------------------------------------

const char kOdtBreakStyle[] = "PersonnelMergeBreak";

QString odtText(const QString& value)
{
    QStringList lines = valueLines(value);
    for (QString& line : lines)
        line = xmlEscaped(line).replace(QLatin1Char('\t'), QStringLiteral("<text:tab/>"));
    return lines.join(QStringLiteral("<text:line-break/>"));
}

QString fillOdt(const QString& copy, const QStringList& names, const QStringList& record)
{
    static const QRegularExpression field(
        QStringLiteral("<text:database-display\\b([^>]*?)(?:/>|>(.*?)</text:database-display>)"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression column(QStringLiteral("text:column-name=\"([^\"]*)\""));
    QString out;
    qsizetype done = 0;
    for (auto it = field.globalMatch(copy); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QRegularExpressionMatch name = column.match(match.captured(1));
        QString value;
        out += copy.mid(done, match.capturedStart() - done);
        if (name.hasMatch() && valueOf(xmlUnescaped(name.captured(1)), names, record, value))
            out += odtText(value);
        else
            out += match.captured(0);
        done = match.capturedEnd();
    }
    return out + copy.mid(done);
}

// Where the body's one-off declarations (sequences, variables, forms) end: they lead the
// body and must not be repeated with each copy.
qsizetype odtPreludeEnd(const QString& body)
{
    static const QStringList once = {QStringLiteral("text:sequence-decls"),  QStringLiteral("text:variable-decls"),
                                     QStringLiteral("text:user-field-decls"), QStringLiteral("text:dde-connection-decls"),
                                     QStringLiteral("office:forms"),         QStringLiteral("text:tracked-changes")};
    qsizetype pos = 0;
    for (;;) {
        while (pos < body.size() && body[pos].isSpace())
            ++pos;
        bool found = false;
        for (const QString& tag : once) {
            const QString start = QLatin1Char('<') + tag;
            if (!body.mid(pos, start.size() + 1).startsWith(start))
                continue;
            const QChar after = pos + start.size() < body.size() ? body[pos + start.size()] : QChar();
            if (after != QLatin1Char(' ') && after != QLatin1Char('>') && after != QLatin1Char('/'))
                continue;
            const qsizetype close = body.indexOf(QLatin1Char('>'), pos);
            if (close < 0)
                return pos;
            if (body[close - 1] == QLatin1Char('/')) {
                pos = close + 1;
            } else {
                const QString end = QStringLiteral("</") + tag + QLatin1Char('>');
                const qsizetype endAt = body.indexOf(end, close);
                if (endAt < 0)
                    return pos;
                pos = endAt + end.size();
            }
            found = true;
            break;
        }
        if (!found)
            return pos;
    }
}

QString withOdtBreakStyle(QString xml)
{
    const QString style = QStringLiteral("<style:style style:name=\"%1\" style:family=\"paragraph\">"
                                         "<style:paragraph-properties fo:break-after=\"page\"/></style:style>")
                              .arg(QLatin1String(kOdtBreakStyle));
    const qsizetype end = xml.indexOf(QStringLiteral("</office:automatic-styles>"));
    if (end >= 0)
        return xml.insert(end, style);
    const qsizetype empty = xml.indexOf(QStringLiteral("<office:automatic-styles/>"));
    if (empty >= 0)
        return xml.replace(empty, 26, QStringLiteral("<office:automatic-styles>") + style +
                                          QStringLiteral("</office:automatic-styles>"));
    const qsizetype body = xml.indexOf(QStringLiteral("<office:body"));
    return body < 0 ? xml
                    : xml.insert(body, QStringLiteral("<office:automatic-styles>") + style +
                                           QStringLiteral("</office:automatic-styles>"));
}

// --- Office Open XML ------------------------------------------------------------------

QString mergeFieldName(const QString& instruction)
{
    static const QRegularExpression mergeField(QStringLiteral("^\\s*MERGEFIELD\\s+(?:\"([^\"]+)\"|([^\\s\\\\]+))"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = mergeField.match(xmlUnescaped(instruction));
    if (!match.hasMatch())
        return QString();
    return match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
}

QString docxRun(const QString& runProperties, const QString& value)
{
    QStringList lines = valueLines(value);
    for (QString& line : lines)
        line = QStringLiteral("<w:t xml:space=\"preserve\">") + xmlEscaped(line) + QStringLiteral("</w:t>");
    return QStringLiteral("<w:r>") + runProperties + lines.join(QStringLiteral("<w:br/>")) + QStringLiteral("</w:r>");
}

QString firstRunProperties(const QString& xml)
{
    static const QRegularExpression properties(QStringLiteral("<w:rPr>.*?</w:rPr>|<w:rPr/>"),
                                               QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = properties.match(xml);
    return match.hasMatch() ? match.captured(0) : QString();
}

QString fillSimpleFields(const QString& copy, const QStringList& names, const QStringList& record)
{
    static const QRegularExpression field(
        QStringLiteral("<w:fldSimple\\b[^>]*?w:instr=\"([^\"]*)\"[^>]*?(?:/>|>(.*?)</w:fldSimple>)"),
        QRegularExpression::DotMatchesEverythingOption);
    QString out;
    qsizetype done = 0;
    for (auto it = field.globalMatch(copy); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QString value;
        out += copy.mid(done, match.capturedStart() - done);
        const QString name = mergeFieldName(match.captured(1));
        if (!name.isEmpty() && valueOf(name, names, record, value))
            out += docxRun(firstRunProperties(match.captured(2)), value);
        else
            out += match.captured(0);
        done = match.capturedEnd();
    }
    return out + copy.mid(done);
}

// The start of the run that holds the position.
qsizetype runStart(const QString& xml, qsizetype pos)
{
    return qMax(xml.lastIndexOf(QStringLiteral("<w:r>"), pos), xml.lastIndexOf(QStringLiteral("<w:r "), pos));
}

// Fields of begin, instruction, separate, result and end runs; nested fields inside are
// skipped over with their field.
QString fillComplexFields(const QString& copy, const QStringList& names, const QStringList& record)
{
    static const QRegularExpression fieldChar(QStringLiteral("<w:fldChar\\b[^>]*w:fldCharType=\"(begin|separate|end)\""));
    static const QRegularExpression instruction(QStringLiteral("<w:instrText\\b[^>]*>(.*?)</w:instrText>"),
                                                QRegularExpression::DotMatchesEverythingOption);
    QString out;
    qsizetype done = 0;
    qsizetype from = 0;
    for (;;) {
        const QRegularExpressionMatch begin = fieldChar.match(copy, from);
        if (!begin.hasMatch())
            break;
        if (begin.captured(1) != QLatin1String("begin")) {
            from = begin.capturedEnd();
            continue;
        }
        qsizetype separate = -1;
        qsizetype endAt = -1;
        int depth = 0;
        for (auto it = fieldChar.globalMatch(copy, begin.capturedEnd()); it.hasNext();) {
            const QRegularExpressionMatch mark = it.next();
            const QString kind = mark.captured(1);
            if (kind == QLatin1String("begin"))
                ++depth;
            else if (kind == QLatin1String("end") && depth > 0)
                --depth;
            else if (kind == QLatin1String("separate") && depth == 0 && separate < 0)
                separate = mark.capturedStart();
            else if (kind == QLatin1String("end")) {
                endAt = mark.capturedEnd();
                break;
            }
        }
        const qsizetype start = runStart(copy, begin.capturedStart());
        const qsizetype close = endAt < 0 ? -1 : copy.indexOf(QStringLiteral("</w:r>"), endAt);
        if (start < done || close < 0)
            break;
        const qsizetype stop = close + 6;
        QString instructionText;
        const qsizetype instructionEnd = separate >= 0 ? separate : endAt;
        for (auto it = instruction.globalMatch(copy.left(instructionEnd), begin.capturedEnd()); it.hasNext();)
            instructionText += it.next().captured(1);
        QString value;
        const QString name = mergeFieldName(instructionText);
        if (!name.isEmpty() && valueOf(name, names, record, value)) {
            const QString result = separate >= 0 ? copy.mid(separate, endAt - separate) : QString();
            QString properties = firstRunProperties(result);
            if (properties.isEmpty())
                properties = firstRunProperties(copy.mid(start, begin.capturedStart() - start));
            out += copy.mid(done, start - done) + docxRun(properties, value);
            done = stop;
        }
        from = stop;
    }
    return out + copy.mid(done);
}

} // namespace

QByteArray CMergeDocument::MergeOdtContent(const QByteArray& content, const QStringList& names,
                                           const QList<QStringList>& records)
{
    QString xml = QString::fromUtf8(content);
    const qsizetype open = xml.indexOf(QStringLiteral("<office:text"));
    const qsizetype bodyStart = open < 0 ? -1 : xml.indexOf(QLatin1Char('>'), open) + 1;
    const qsizetype bodyEnd = bodyStart <= 0 ? -1 : xml.indexOf(QStringLiteral("</office:text>"), bodyStart);
    if (bodyEnd < 0)
        return content;
    const QString body = xml.mid(bodyStart, bodyEnd - bodyStart);
    const qsizetype prelude = odtPreludeEnd(body);
    const QString copy = body.mid(prelude);
    QString merged = body.left(prelude);
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (i > 0)
            merged += QStringLiteral("<text:p text:style-name=\"%1\"/>").arg(QLatin1String(kOdtBreakStyle));
        merged += fillOdt(copy, names, records[i]);
    }
    xml.replace(bodyStart, bodyEnd - bodyStart, merged);
    return withOdtBreakStyle(xml).toUtf8();
}

QByteArray CMergeDocument::MergeDocxBody(const QByteArray& document, const QStringList& names,
                                         const QList<QStringList>& records)
{
    QString xml = QString::fromUtf8(document);
    const qsizetype open = xml.indexOf(QStringLiteral("<w:body"));
    const qsizetype bodyStart = open < 0 ? -1 : xml.indexOf(QLatin1Char('>'), open) + 1;
    const qsizetype bodyEnd = bodyStart <= 0 ? -1 : xml.lastIndexOf(QStringLiteral("</w:body>"));
    if (bodyEnd < bodyStart)
        return document;
    const QString body = xml.mid(bodyStart, bodyEnd - bodyStart);
    // The section's page settings close the body once, after every copy.
    qsizetype section = body.lastIndexOf(QStringLiteral("<w:sectPr"));
    if (section >= 0) {
        const qsizetype sectionEnd = body.indexOf(QStringLiteral("</w:sectPr>"), section);
        if (sectionEnd < 0 || !body.mid(sectionEnd + 11).trimmed().isEmpty())
            section = -1;
    }
    const QString copy = section < 0 ? body : body.left(section);
    QString merged;
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (i > 0)
            merged += QStringLiteral("<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>");
        merged += fillComplexFields(fillSimpleFields(copy, names, records[i]), names, records[i]);
    }
    if (section >= 0)
        merged += body.mid(section);
    xml.replace(bodyStart, bodyEnd - bodyStart, merged);
    return xml.toUtf8();
}

bool CMergeDocument::ReadDataFile(const QString& path, QStringList& names, QList<QStringList>& records)
{
    names.clear();
    records.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString text = QString::fromUtf8(file.readAll());
    QList<QStringList> lines;
    QStringList fields;
    QString field;
    bool quoted = false;
    bool lineHasText = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            lineHasText = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
            lineHasText = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            if (lineHasText || !field.isEmpty())
                lines << (fields << field);
            fields.clear();
            field.clear();
            lineHasText = false;
        } else {
            field += c;
            lineHasText = true;
        }
    }
    if (lineHasText || !field.isEmpty())
        lines << (fields << field);
    if (lines.isEmpty())
        return true;
    names = lines.takeFirst();
    records = lines;
    return true;
}

QString CMergeDocument::Merge(const QString& templatePath, const QStringList& names, const QList<QStringList>& records,
                              const QString& outputPath)
{
    const QString suffix = QFileInfo(templatePath).suffix().toLower();
    const bool odt = suffix == QLatin1String("odt");
    if (!odt && suffix != QLatin1String("docx"))
        return QStringLiteral("The letter template %1 is not an OpenDocument text (.odt) or a Word document (.docx).")
            .arg(templatePath);
    QFile in(templatePath);
    CZipPackage package;
    const QString member = odt ? QStringLiteral("content.xml") : QStringLiteral("word/document.xml");
    if (!in.open(QIODevice::ReadOnly) || !package.Read(in.readAll()) || !package.Contains(member))
        return QStringLiteral("Cannot open the letter template %1.").arg(templatePath);
    const QByteArray content = package.Get(member);
    package.Set(member, odt ? MergeOdtContent(content, names, records) : MergeDocxBody(content, names, records));
    const QByteArray bytes = package.Write();
    QFile out(outputPath);
    if (bytes.isEmpty() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        return QStringLiteral("Cannot write the merged letters to %1.").arg(outputPath);
    return QString();
}
