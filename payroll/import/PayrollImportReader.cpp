#include "PayrollImportReader.h"

#include <QStringDecoder>

namespace {

constexpr qsizetype kPayImportLinePiece = 4095;

QString PayImportDecode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

} // namespace

QStringList SplitPayrollImportLines(const QByteArray& data)
{
    QStringList lines;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = start;
        while (end < data.size() && data[end] != '\n' && data[end] != '\r')
            ++end;
        QString text = PayImportDecode(data.mid(start, end - start));
        while (text.size() > kPayImportLinePiece) {
            lines << text.left(kPayImportLinePiece);
            text.remove(0, kPayImportLinePiece);
        }
        lines << text;
        // CR LF is one line end; a CR or an LF alone is one too.
        start = end + (data.mid(end, 2) == "\r\n" ? 2 : 1);
    }
    return lines;
}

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
    line.rest = rest;
    return line;
}
