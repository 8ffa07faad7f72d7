#include "OdfThumbnail.h"

#include <gsf/gsf-infile-zip.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-utils.h>

QImage OdfThumbnail(const QByteArray& fileBytes)
{
    if (fileBytes.isEmpty())
        return QImage();
    gsf_init();
    GsfInput* source = gsf_input_memory_new(reinterpret_cast<const guint8*>(fileBytes.constData()),
                                            gsf_off_t(fileBytes.size()), FALSE);
    GError* error = nullptr;
    GsfInfile* zip = gsf_infile_zip_new(source, &error);
    g_object_unref(source);
    if (error)
        g_error_free(error);
    if (!zip)
        return QImage();
    QImage image;
    const char* path[] = {"Thumbnails", "thumbnail.png", nullptr};
    if (GsfInput* png = gsf_infile_child_by_aname(zip, path)) {
        const gsf_off_t size = gsf_input_size(png);
        QByteArray bytes(qsizetype(size), Qt::Uninitialized);
        if (size > 0 && size < (64 << 20) &&
            gsf_input_read(png, size_t(size), reinterpret_cast<guint8*>(bytes.data())))
            image.loadFromData(bytes, "PNG");
        g_object_unref(png);
    }
    g_object_unref(zip);
    return image;
}
