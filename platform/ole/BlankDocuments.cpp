#include "BlankDocuments.h"

#include "ZipPackage.h"

namespace {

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
    // The type comes first and unpacked, so that a reader finds it at a fixed place.
    CZipPackage package;
    package.Set(QStringLiteral("mimetype"), mimeType.toUtf8());
    package.Set(QStringLiteral("content.xml"), body(mimeType));
    package.Set(QStringLiteral("META-INF/manifest.xml"), manifest(mimeType));
    return package.Write();
}
