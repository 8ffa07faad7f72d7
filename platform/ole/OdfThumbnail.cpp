#include "OdfThumbnail.h"

#include "ZipPackage.h"

QImage OdfThumbnail(const QByteArray& fileBytes)
{
    CZipPackage package;
    if (fileBytes.isEmpty() || !package.Read(fileBytes))
        return QImage();
    const QByteArray png = package.Get(QStringLiteral("Thumbnails/thumbnail.png"));
    QImage image;
    if (!png.isEmpty())
        image.loadFromData(png, "PNG");
    return image;
}
