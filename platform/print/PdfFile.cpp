#include "PdfFile.h"

#include <QBuffer>
#include <QRegularExpression>

namespace PdfFile {

namespace {
// Where the end of a PDF is looked for: its startxref and end-of-file mark stand in its last
// lines, so a large file is never read whole to find them.
constexpr qint64 kTail = 64 * 1024;

QByteArray readAt(QIODevice& device, qint64 at, qint64 length)
{
    return device.seek(at) ? device.read(length) : QByteArray();
}
} // namespace

bool IsWhole(QIODevice& device)
{
    const qint64 size = device.size();
    if (readAt(device, 0, 5) != "%PDF-")
        return false;
    const qint64 tailAt = qMax<qint64>(0, size - kTail);
    const QByteArray tail = readAt(device, tailAt, size - tailAt);
    if (tail.size() != size - tailAt || !tail.trimmed().endsWith("%%EOF"))
        return false;
    const qsizetype start = tail.lastIndexOf("startxref");
    if (start < 0)
        return false;
    bool number = false;
    const qint64 offset = tail.mid(start + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&number);
    return number && offset > 0 && offset < tailAt + start && readAt(device, offset, 4) == "xref";
}

bool IsWhole(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    return buffer.open(QIODevice::ReadOnly) && IsWhole(buffer);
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
