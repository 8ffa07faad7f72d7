/*
 * Converts records to and from their fixed byte form and splits an items text into lines. Two
 * tables pair offsets with members, and ToBytes and FromBytes both walk them, so an entry added or
 * moved changes writing and reading together. Values are not checked here: an unknown type passes
 * through, and CDynControl::Make answers it with null.
 */
#include "DynControlRecord.h"

#include <QStringList>
#include <QtEndian>
#include <cstring>

namespace {

using R = DynControlRecord;

// The stored form, field by field: the byte offset of each number and text. A text field
// holds its terminator as well.
struct NumberField
{
    int offset;
    int R::*member;
};
constexpr NumberField kNumbers[] = {
    {0, &R::type},
    {4, &R::left},
    {8, &R::top},
    {12, &R::right},
    {16, &R::bottom},
    {20, &R::width},
    {24, &R::height},
    {80, &R::reserved1},
    {84, &R::reserved2},
    {600, &R::multiLine},
    {656, &R::boundColumn},
    {660, &R::templateId},
    {664, &R::visible},
    {668, &R::dataType},
    {672, &R::templateX},
    {676, &R::templateY},
    {680, &R::originalLeft},
    {684, &R::originalTop},
    {688, &R::originalWidth},
    {692, &R::originalHeight},
    {748, &R::originalVisible},
    {756, &R::changed},
    {760, &R::tabOrder},
    {764, &R::originalTabOrder},
};
// Kept out of kNumbers because a pointer to an int member cannot point to an unsigned one.
constexpr int kTemplateStyle = 752; // the one unsigned number

struct TextField
{
    int offset;
    int size;
    QString R::*member;
};
const TextField kTexts[] = {
    {28, 52, &R::caption},
    {88, 512, &R::items},
    {604, 52, &R::mask},
    {696, 52, &R::originalCaption},
};

void putInt(QByteArray& out, int offset, qint32 value)
{
    qToLittleEndian(value, out.data() + offset);
}

qint32 getInt(const char* data, int offset)
{
    return qFromLittleEndian<qint32>(data + offset);
}

// Texts are single-byte; a character outside Latin-1 is stored as "?". The last byte of
// the field stays the terminator, whatever the text's length.
void putText(QByteArray& out, int offset, int fieldSize, const QString& text)
{
    const QByteArray bytes = text.left(fieldSize - 1).toLatin1();
    // No terminator is copied; the zero bytes ToBytes starts with supply it.
    std::memcpy(out.data() + offset, bytes.constData(), size_t(bytes.size()));
}

QString getText(const char* data, int offset, int fieldSize)
{
    const char* start = data + offset;
    const void* end = std::memchr(start, 0, size_t(fieldSize));
    // A field with no NUL in it is read up to its last byte, so 51 characters of a 52-byte
    // caption.
    const qsizetype length = end ? static_cast<const char*>(end) - start : fieldSize - 1;
    return QString::fromLatin1(start, length);
}

} // namespace

QByteArray DynControlRecord::ToBytes() const
{
    QByteArray out(kSize, '\0');
    for (const NumberField& f : kNumbers)
        putInt(out, f.offset, this->*f.member);
    putInt(out, kTemplateStyle, qint32(templateStyle));
    for (const TextField& f : kTexts)
        putText(out, f.offset, f.size, this->*f.member);
    return out;
}

DynControlRecord DynControlRecord::FromBytes(const char* data)
{
    DynControlRecord r;
    for (const NumberField& f : kNumbers)
        r.*f.member = getInt(data, f.offset);
    r.templateStyle = unsigned(getInt(data, kTemplateStyle));
    for (const TextField& f : kTexts)
        r.*f.member = getText(data, f.offset, f.size);
    return r;
}

std::vector<DynControlRecord> DynControlRecord::ParseLayout(const QByteArray& field)
{
    std::vector<DynControlRecord> records;
    // Whole records only: 2000 bytes give 2 records, and the last 464 bytes are left out.
    const qsizetype count = field.size() / kSize;
    records.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i)
        records.push_back(FromBytes(field.constData() + i * kSize));
    return records;
}

QStringList DynControlRecord::SplitItems(const QString& items)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype lf = items.indexOf(QLatin1Char('\n')); lf >= 0;
         lf = items.indexOf(QLatin1Char('\n'), start)) {
        qsizetype end = lf;
        // The test against start keeps an empty line from looking at the character before it,
        // which for a leading LF would be index -1. "A", CR LF, LF, "B" gives "A" and an empty
        // item; "B" has no line break and is dropped.
        if (end > start && items.at(end - 1) == QLatin1Char('\r'))
            --end;
        lines << items.mid(start, end - start);
        start = lf + 1;
    }
    return lines;
}
