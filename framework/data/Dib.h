#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRgb>
#include <QSize>
#include <QString>

class QIODevice;
class QPainter;

// A device-independent bitmap in the layout of a .bmp file: the 40-byte info header, its
// colour table and the image bits. It holds the employee photograph and the pictures of the
// About box, the login dialog and the wizards. Every failure is reported to the user here,
// with its own message, and leaves the bitmap empty.
class CDib
{
public:
    CDib() = default;

    // Reads a .bmp file. The file is only ever opened for reading and is closed before this
    // returns, so the user's picture cannot be changed and other programs are not kept out.
    bool ReadFromFile(const QString& path);

    // Takes a block that starts with a 40-byte info header, followed by its colour table and
    // the image bits (a .bmp file without its 14-byte file header).
    bool AttachMemory(const QByteArray& block);

    // Width and height of the info header; 0 by 0 when nothing is attached.
    QSize GetDimensions() const;

    // Stretches the whole bitmap into the rectangle, pixel for pixel without smoothing.
    // False when nothing is attached.
    bool Draw(QPainter& painter, QPoint origin, QSize size) const;

    // Gives a bitmap without a colour table (16, 24 or 32 bits per pixel) a palette that
    // covers the colour space evenly. False, changing nothing, when it has a colour table.
    bool MakeHalftonePalette();

    void Empty();
    bool IsEmpty() const { return m_header.isEmpty(); }

    // The .bmp file format on a stream: the file header, the info header with its colour
    // table, and the image bits.
    bool Load(QIODevice& device);
    bool Store(QIODevice& device) const;

    qint64 GetImageSize() const { return m_imageSize; }
    int GetColorTableEntries() const { return m_colorTableEntries; }
    // One entry per colour table entry; empty when there is no palette.
    const QList<QRgb>& GetPalette() const { return m_palette; }
    // The picture for widgets that show it; null when nothing is attached.
    QImage ToImage() const { return m_image; }

private:
    void attach(QByteArray header, QByteArray bits, qint64 imageSize, int colorTableEntries);
    QByteArray fileBytes() const;

    QByteArray m_header; // info header and colour table
    QByteArray m_bits;
    qint64 m_imageSize = 0;
    int m_colorTableEntries = 0;
    QList<QRgb> m_palette;
    QImage m_image; // decoded once, for drawing
};
