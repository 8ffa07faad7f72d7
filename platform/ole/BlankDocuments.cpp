#include "BlankDocuments.h"

#include <gsf/gsf-outfile-zip.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

namespace {

bool addMember(GsfOutfile* zip, const char* name, const QByteArray& bytes, bool stored)
{
    GsfOutput* member = gsf_outfile_new_child_full(zip, name, FALSE, "compression-level",
                                                   stored ? GSF_ZIP_STORED : GSF_ZIP_DEFLATED, nullptr);
    if (!member)
        return false;
    const bool ok =
        gsf_output_write(member, size_t(bytes.size()), reinterpret_cast<const guint8*>(bytes.constData()));
    const bool closed = gsf_output_close(member);
    g_object_unref(member);
    return ok && closed;
}

QByteArray body(const QString& mimeType)
{
    const bool text = mimeType.endsWith(QLatin1String(".text"));
    return QByteArray(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
               "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
               "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" office:version=\"1.2\">"
               "<office:body>") +
           (text ? QByteArray("<office:text><text:p/></office:text>")
                 : QByteArray("<office:spreadsheet><table:table table:name=\"Sheet1\"><table:table-row>"
                              "<table:table-cell/></table:table-row></table:table></office:spreadsheet>")) +
           QByteArray("</office:body></office:document-content>\n");
}

QByteArray manifest(const QString& mimeType)
{
    return QByteArray(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
               "manifest:version=\"1.2\">"
               "<manifest:file-entry manifest:full-path=\"/\" manifest:media-type=\"") +
           mimeType.toUtf8() +
           QByteArray("\"/><manifest:file-entry manifest:full-path=\"content.xml\" "
                      "manifest:media-type=\"text/xml\"/>"
                      "</manifest:manifest>\n");
}

} // namespace

QList<CBlankDocumentKind> BlankDocumentKinds()
{
    return {{QStringLiteral("OpenDocument Text"), QStringLiteral("odt"),
             QStringLiteral("application/vnd.oasis.opendocument.text")},
            {QStringLiteral("OpenDocument Spreadsheet"), QStringLiteral("ods"),
             QStringLiteral("application/vnd.oasis.opendocument.spreadsheet")}};
}

QByteArray BlankDocument(const QString& userType)
{
    QString mimeType;
    for (const CBlankDocumentKind& kind : BlankDocumentKinds())
        if (kind.userType == userType)
            mimeType = kind.mimeType;
    if (mimeType.isEmpty())
        return QByteArray();
    gsf_init();
    GsfOutput* sink = gsf_output_memory_new();
    GError* error = nullptr;
    GsfOutfile* zip = gsf_outfile_zip_new(sink, &error);
    if (error)
        g_error_free(error);
    QByteArray bytes;
    if (zip) {
        // The type comes first and unpacked, so that a reader finds it at a fixed place.
        const bool ok = addMember(zip, "mimetype", mimeType.toUtf8(), true) &&
                        addMember(zip, "content.xml", body(mimeType), false);
        GsfOutput* metaInf = gsf_outfile_new_child(zip, "META-INF", TRUE);
        const bool manifestOk = metaInf &&
                                addMember(GSF_OUTFILE(metaInf), "manifest.xml", manifest(mimeType), false) &&
                                gsf_output_close(metaInf);
        if (metaInf)
            g_object_unref(metaInf);
        if (gsf_output_close(GSF_OUTPUT(zip)) && ok && manifestOk)
            bytes = QByteArray(
                reinterpret_cast<const char*>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink))),
                qsizetype(gsf_output_size(sink)));
        g_object_unref(zip);
    }
    g_object_unref(sink);
    return bytes;
}
