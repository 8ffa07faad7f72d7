#include "DynControlRecord.h"

#include <QStringList>
#include <QtEndian>
#include <cstring>

namespace {

// Offsets of the stored form.
enum : int
{
    kType = 0,
    kLeft = 4,
    kTop = 8,
    kRight = 12,
    kBottom = 16,
    kWidth = 20,
    kHeight = 24,
    kCaption = 28,
    kReserved1 = 80,
    kReserved2 = 84,
    kItems = 88,
    kMultiLine = 600,
    kMask = 604,
    kBoundColumn = 656,
    kTemplateId = 660,
    kVisible = 664,
    kDataType = 668,
    kTemplateX = 672,
    kTemplateY = 676,
    kOriginalLeft = 680,
    kOriginalTop = 684,
    kOriginalWidth = 688,
    kOriginalHeight = 692,
    kOriginalCaption = 696,
    kOriginalVisible = 748,
    kTemplateStyle = 752,
    kChanged = 756,
    kTabOrder = 760,
    kOriginalTabOrder = 764,
    kTextField = 52,
    kItemsField = 512,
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
    std::memcpy(out.data() + offset, bytes.constData(), size_t(bytes.size()));
}

QString getText(const char* data, int offset, int fieldSize)
{
    const char* start = data + offset;
    const void* end = std::memchr(start, 0, size_t(fieldSize));
    const qsizetype length = end ? static_cast<const char*>(end) - start : fieldSize - 1;
    return QString::fromLatin1(start, length);
}

} // namespace

QByteArray DynControlRecord::ToBytes() const
{
    QByteArray out(kSize, '\0');
    putInt(out, kType, type);
    putInt(out, kLeft, left);
    putInt(out, kTop, top);
    putInt(out, kRight, right);
    putInt(out, kBottom, bottom);
    putInt(out, kWidth, width);
    putInt(out, kHeight, height);
    putText(out, kCaption, kTextField, caption);
    putInt(out, kReserved1, reserved1);
    putInt(out, kReserved2, reserved2);
    putText(out, kItems, kItemsField, items);
    putInt(out, kMultiLine, multiLine);
    putText(out, kMask, kTextField, mask);
    putInt(out, kBoundColumn, boundColumn);
    putInt(out, kTemplateId, templateId);
    putInt(out, kVisible, visible);
    putInt(out, kDataType, dataType);
    putInt(out, kTemplateX, templateX);
    putInt(out, kTemplateY, templateY);
    putInt(out, kOriginalLeft, originalLeft);
    putInt(out, kOriginalTop, originalTop);
    putInt(out, kOriginalWidth, originalWidth);
    putInt(out, kOriginalHeight, originalHeight);
    putText(out, kOriginalCaption, kTextField, originalCaption);
    putInt(out, kOriginalVisible, originalVisible);
    putInt(out, kTemplateStyle, qint32(templateStyle));
    putInt(out, kChanged, changed);
    putInt(out, kTabOrder, tabOrder);
    putInt(out, kOriginalTabOrder, originalTabOrder);
    return out;
}

DynControlRecord DynControlRecord::FromBytes(const char* data)
{
    DynControlRecord r;
    r.type = getInt(data, kType);
    r.left = getInt(data, kLeft);
    r.top = getInt(data, kTop);
    r.right = getInt(data, kRight);
    r.bottom = getInt(data, kBottom);
    r.width = getInt(data, kWidth);
    r.height = getInt(data, kHeight);
    r.caption = getText(data, kCaption, kTextField);
    r.reserved1 = getInt(data, kReserved1);
    r.reserved2 = getInt(data, kReserved2);
    r.items = getText(data, kItems, kItemsField);
    r.multiLine = getInt(data, kMultiLine);
    r.mask = getText(data, kMask, kTextField);
    r.boundColumn = getInt(data, kBoundColumn);
    r.templateId = getInt(data, kTemplateId);
    r.visible = getInt(data, kVisible);
    r.dataType = getInt(data, kDataType);
    r.templateX = getInt(data, kTemplateX);
    r.templateY = getInt(data, kTemplateY);
    r.originalLeft = getInt(data, kOriginalLeft);
    r.originalTop = getInt(data, kOriginalTop);
    r.originalWidth = getInt(data, kOriginalWidth);
    r.originalHeight = getInt(data, kOriginalHeight);
    r.originalCaption = getText(data, kOriginalCaption, kTextField);
    r.originalVisible = getInt(data, kOriginalVisible);
    r.templateStyle = unsigned(getInt(data, kTemplateStyle));
    r.changed = getInt(data, kChanged);
    r.tabOrder = getInt(data, kTabOrder);
    r.originalTabOrder = getInt(data, kOriginalTabOrder);
    return r;
}

std::vector<DynControlRecord> DynControlRecord::ParseLayout(const QByteArray& field)
{
    std::vector<DynControlRecord> records;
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
        if (end > start && items.at(end - 1) == QLatin1Char('\r'))
            --end;
        lines << items.mid(start, end - start);
        start = lf + 1;
    }
    return lines;
}
