#include "PdfFile.h"

#include <QRegularExpression>

namespace PdfFile {

bool IsWhole(const QByteArray& bytes)
{
    if (!bytes.startsWith("%PDF-") || !bytes.trimmed().endsWith("%%EOF"))
        return false;
    const qsizetype start = bytes.lastIndexOf("startxref");
    if (start < 0)
        return false;
    bool number = false;
    const qsizetype offset = bytes.mid(start + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&number);
    return number && offset > 0 && offset < start && bytes.mid(offset, 4) == "xref";
}

int PageCount(const QByteArray& bytes)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    int count = 0;
    for (auto it = page.globalMatch(QString::fromLatin1(bytes)); it.hasNext(); it.next())
        ++count;
    return count;
}

} // namespace PdfFile
