#include "OleContainer.h"

#include <QDataStream>
#include <QDir>
#include <QIODevice>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>
#include <limits>
#include <memory>

namespace {

// The list of items lives in its own stream; each item's bytes in a storage of its own, so
// that a large file is never copied through the list.
constexpr const char* kListStream = "Contents";
constexpr const char* kDataStream = "Data";
constexpr quint32 kListMagic = 0x56504f4c; // marks our own list stream
constexpr quint32 kListVersion = 1;

QByteArray itemStorageName(int index)
{
    return "Item " + QByteArray::number(index);
}

struct GObjectUnref
{
    void operator()(void* object) const
    {
        if (object)
            g_object_unref(object);
    }
};
template <class T> using GPtr = std::unique_ptr<T, GObjectUnref>;

void ensureGsf()
{
    static const bool initialised = [] {
        gsf_init();
        return true;
    }();
    (void)initialised;
}

bool writeStream(GsfOutfile* parent, const char* name, const QByteArray& bytes)
{
    GPtr<GsfOutput> stream(gsf_outfile_new_child(parent, name, FALSE));
    if (!stream)
        return false;
    const bool ok = bytes.isEmpty() || gsf_output_write(stream.get(), size_t(bytes.size()),
                                                        reinterpret_cast<const guint8*>(bytes.constData()));
    return gsf_output_close(stream.get()) && ok;
}

bool readStream(GsfInfile* parent, const char* name, QByteArray* bytes)
{
    GPtr<GsfInput> stream(gsf_infile_child_by_name(parent, name));
    if (!stream)
        return false;
    const gsf_off_t size = gsf_input_size(stream.get());
    if (size < 0 || size > std::numeric_limits<int>::max())
        return false;
    bytes->resize(qsizetype(size));
    return size == 0 || gsf_input_read(stream.get(), size_t(size), reinterpret_cast<guint8*>(bytes->data()));
}

} // namespace

QByteArray COleContainer::Write() const
{
    ensureGsf();
    QByteArray list;
    {
        QDataStream out(&list, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << kListMagic << kListVersion << quint32(items.size());
        for (const COleItem& item : items)
            out << quint32(item.kind) << item.name << item.userType << item.path << qint32(item.rect.left())
                << qint32(item.rect.top()) << qint32(item.rect.right()) << qint32(item.rect.bottom());
    }
    GPtr<GsfOutput> sink(gsf_output_memory_new());
    {
        GPtr<GsfOutfile> root(gsf_outfile_msole_new(sink.get()));
        bool ok = writeStream(root.get(), kListStream, list);
        for (int i = 0; ok && i < items.size(); ++i) {
            GPtr<GsfOutput> storage(gsf_outfile_new_child(root.get(), itemStorageName(i).constData(), TRUE));
            ok = storage && writeStream(GSF_OUTFILE(storage.get()), kDataStream, items[i].data) &&
                 gsf_output_close(storage.get());
        }
        if (!gsf_output_close(GSF_OUTPUT(root.get())) || !ok)
            return QByteArray();
    }
    GsfOutputMemory* memory = GSF_OUTPUT_MEMORY(sink.get());
    return QByteArray(reinterpret_cast<const char*>(gsf_output_memory_get_bytes(memory)),
                      qsizetype(gsf_output_size(sink.get())));
}

bool COleContainer::Read(const QByteArray& bytes, QString* error)
{
    ensureGsf();
    const auto refuse = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (bytes.isEmpty()) {
        items.clear();
        return true;
    }
    GPtr<GsfInput> source(gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.constData()),
                                               gsf_off_t(bytes.size()), FALSE));
    GError* gerror = nullptr;
    GPtr<GsfInfile> root(gsf_infile_msole_new(source.get(), &gerror));
    if (!root) {
        if (gerror)
            g_error_free(gerror);
        return refuse(QStringLiteral("The document is damaged: it is not a compound file."));
    }
    QByteArray list;
    if (!readStream(root.get(), kListStream, &list))
        return refuse(
            QStringLiteral("The document was stored by another program and cannot be opened here."));
    QDataStream in(list);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0, version = 0, count = 0;
    in >> magic >> version >> count;
    if (magic != kListMagic)
        return refuse(
            QStringLiteral("The document was stored by another program and cannot be opened here."));
    if (version != kListVersion || in.status() != QDataStream::Ok || count > 100000)
        return refuse(QStringLiteral("The document is damaged: its list of items cannot be read."));
    QList<COleItem> read;
    for (quint32 i = 0; i < count; ++i) {
        COleItem item;
        quint32 kind = 0;
        qint32 left = 0, top = 0, right = 0, bottom = 0;
        in >> kind >> item.name >> item.userType >> item.path >> left >> top >> right >> bottom;
        if (in.status() != QDataStream::Ok || kind > COleItem::Package)
            return refuse(QStringLiteral("The document is damaged: its list of items cannot be read."));
        item.kind = COleItem::Kind(kind);
        item.rect = QRect(QPoint(left, top), QPoint(right, bottom));
        GPtr<GsfInput> storage(gsf_infile_child_by_name(root.get(), itemStorageName(int(i)).constData()));
        if (!storage || !GSF_IS_INFILE(storage.get()) ||
            !readStream(GSF_INFILE(storage.get()), kDataStream, &item.data))
            return refuse(QStringLiteral("The document is damaged: an item's content is missing."));
        read.append(std::move(item));
    }
    items = std::move(read);
    return true;
}

QString COleContainer::TooLarge(const QString& file, qint64 size)
{
    if (size <= kLargestFile)
        return {};
    constexpr qint64 kMegabyte = 1024 * 1024;
    return QStringLiteral("%1 holds %2 MB, more than the %3 MB a document may hold.")
        .arg(QDir::toNativeSeparators(file))
        .arg((size + kMegabyte - 1) / kMegabyte)
        .arg(kLargestFile / kMegabyte);
}
