#pragma once

#include <QByteArray>
#include <QImage>

// The preview picture an OpenDocument file carries (Thumbnails/thumbnail.png inside its zip);
// a null image when the bytes are not such a file or it has none.
QImage OdfThumbnail(const QByteArray& fileBytes);
