/*
 * Turns the bytes of a payroll file into lines of text and takes the leading fields off a line.
 * SplitPayrollImportLines decodes and cuts the lines; ReadPayrollImportLine then uses
 * ExtractImportField for the type and payroll number and leaves the other fields in rest.
 */
#include "PayrollImportReader.h"

#include <QStringDecoder>

namespace {

constexpr qsizetype kPayImportLinePiece = 4095;

// Windows-1252's characters for the bytes 0x80 to 0x9F, where Latin-1 has control
// characters; the five bytes it leaves unused are read as Latin-1 reads them.
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Tries UTF-8 first and falls back to Windows-1252 on any error. Each line is decoded by itself,
// so one odd byte affects that line alone. In the fallback, 0x85 takes entry 5 of the table.
QString PayImportDecode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    text = QString::fromLatin1(bytes);
    for (QChar& c : text)
        if (c.unicode() >= 0x80 && c.unicode() <= 0x9F)
            c = QChar(kWindows1252[c.unicode() - 0x80]);
    return text;
}

} // namespace

QStringList SplitPayrollImportLines(const QByteArray& data, QList<bool>* cut)
{
    QStringList lines;
    if (cut)
        cut->clear();
    qsizetype start = 0;
    // An empty line still yields an entry, but a line end at the very end of the data adds none.
    while (start < data.size()) {
        qsizetype end = start;
        while (end < data.size() && data[end] != '\n' && data[end] != '\r')
            ++end;
        QString text = PayImportDecode(data.mid(start, end - start));
        // A line of 5000 characters becomes pieces of 4095 and 905, both marked true in cut, which
        // stays in step with lines.
        const bool longer = text.size() > kPayImportLinePiece;
        while (text.size() > kPayImportLinePiece) {
            lines << text.left(kPayImportLinePiece);
            text.remove(0, kPayImportLinePiece);
            if (cut)
                *cut << true;
        }
        lines << text;
        if (cut)
            *cut << longer;
        // CR LF is one line end; a CR or an LF alone is one too.
        start = end + (data.mid(end, 2) == "\r\n" ? 2 : 1);
    }
    return lines;
}

// Takes one field off the front of rest; on false, value and rest are unchanged. The qualifier is
// counted as one character. From "Smith, J",42, the closing pair is found at 9, giving Smith, J
// and leaving 42, in rest. Without a closing pair the field ends at the first comma and keeps its
// qualifier.
bool ExtractImportField(QString& value, QString& rest, const QString& qualifier)
{
    if (!qualifier.isEmpty() && rest.startsWith(qualifier)) {
        const QString closing = qualifier + QLatin1Char(',');
        const qsizetype close = rest.indexOf(closing, 1);
        if (close > 0) {
            value = rest.mid(1, close - 1);
            rest.remove(0, close + closing.size());
            return true;
        }
    }
    const qsizetype comma = rest.indexOf(QLatin1Char(','));
    if (comma < 0)
        return false;
    value = rest.left(comma);
    rest.remove(0, comma + 1);
    return true;
}

PayrollImportLine ReadPayrollImportLine(const QString& text, const QString& qualifier)
{
    PayrollImportLine line;
    // The added comma ends the last field and counts towards the 51, so a line needs at least 50
    // characters of its own.
    QString rest = text + QLatin1Char(',');
    if (rest.size() < 51) {
        line.code = PayImportTooShort;
        return line;
    }
    if (!qualifier.isEmpty() && !rest.startsWith(qualifier)) {
        line.code = PayImportBadQualifier;
        return line;
    }
    QString type;
    // The size is tested before at(0), which needs a character to be there. Lower-case letters are
    // refused.
    if (!ExtractImportField(type, rest, qualifier) || type.size() != 1 ||
        !QStringLiteral("NULD").contains(type.at(0))) {
        line.code = PayImportNoIdentifier;
        return line;
    }
    line.type = type.at(0);
    if (!ExtractImportField(line.payrollNumber, rest, qualifier) || line.payrollNumber.isEmpty()) {
        line.code = PayImportNoPayrollNumber;
        return line;
    }
    // Still ends in the added comma, so the remaining fields can be taken off the same way.
    line.rest = rest;
    return line;
}
