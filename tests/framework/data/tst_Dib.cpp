/*
 * Checks CDib by building small BMP files byte by byte, passing them in through a file, a memory
 * block or a QIODevice, and comparing sizes, colour tables, pixels and the bytes written back. Bmp
 * describes a bitmap and its bytes() produces the file contents, which writeFile puts into a
 * temporary directory where a path is needed. A fresh MessageBoxRecorder for each test collects
 * the boxes shown, so a refusal is checked by its return value, its message and the empty bitmap
 * it leaves behind.
 */
#include "Dib.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "TestMain.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <climits>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

const QString kCannotImport = QStringLiteral(
    "The bitmap could not be imported because the file does not exist, is in use or is not a valid bitmap.");

// BMP fields are little-endian, so the bytes are put in that order whatever the byte order of the
// host.
void putU16(QByteArray& data, quint16 value)
{
    char buffer[2];
    qToLittleEndian(value, buffer);
    data.append(buffer, 2);
}

void putU32(QByteArray& data, quint32 value)
{
    char buffer[4];
    qToLittleEndian(value, buffer);
    data.append(buffer, 4);
}

// Describes a BMP file to be written, by default a valid 2x2 one with 24 bits per pixel. The
// fields are written as given and not checked against each other, which lets a test declare
// something the contents do not bear out.
struct Bmp
{
    qint32 width = 2;
    // Negative for rows stored from the top down.
    qint32 height = 2;
    quint16 bitCount = 24;
    QList<QRgb> colorTable;
    // Goes into the header independently of the length of colorTable. Zero means the full table
    // for the bit depth, for example 16 entries at 4 bits.
    quint32 colorsUsed = 0;
    // Zero leaves the reader to work out the image size from the dimensions.
    quint32 sizeImageField = 0;
    quint32 headerSize = 40;
    quint32 gapBeforeBits = 0;
    QByteArray bits; // filled with a pattern of the right size when empty

    // Each row is padded to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32
    // is 3, so the row takes 12 bytes.
    static qint64 rowBytes(qint32 width, quint16 bitCount)
    {
        return (qint64(width) * bitCount + 31) / 32 * 4;
    }

    QByteArray bytes() const
    {
        QByteArray image = bits;
        // Neighbouring bytes differ, and the pattern repeats only after 256 bytes, so shifted or
        // lost data shows up in a comparison. The padding bytes are filled as well.
        if (image.isEmpty())
            for (qint64 i = 0; i < rowBytes(width, bitCount) * qAbs(height); ++i)
                image.append(char(i * 7 + 1));
        // The bits follow the 14-byte file header, the info header, 4 bytes per colour and the
        // gap. The default bitmap has its bits at 54 and is 54 + 16 = 70 bytes long.
        const quint32 offset = 14 + headerSize + 4 * colorTable.size() + gapBeforeBits;
        QByteArray data("BM");
        putU32(data, offset + image.size());
        putU32(data, 0);
        putU32(data, offset);
        putU32(data, headerSize);
        putU32(data, quint32(width));
        putU32(data, quint32(height));
        putU16(data, 1);
        putU16(data, bitCount);
        putU32(data, 0); // uncompressed
        putU32(data, sizeImageField);
        putU32(data, 2835);
        putU32(data, 2835);
        putU32(data, colorsUsed);
        putU32(data, 0);
        // The fields above fill a 40-byte info header. A shorter one is cut off, a longer one is
        // filled up with zeros, so the length matches the size declared in the header.
        if (headerSize < 40)
            data.truncate(14 + headerSize);
        else
            data.append(QByteArray(headerSize - 40, '\0'));
        // A colour table entry is stored as blue, green, red and a zero byte, the reverse of the
        // order in qRgb.
        for (QRgb c : colorTable) {
            data.append(char(qBlue(c)));
            data.append(char(qGreen(c)));
            data.append(char(qRed(c)));
            data.append('\0');
        }
        data.append(QByteArray(gapBeforeBits, '\0'));
        return data + image;
    }
};

Bmp makeBmp(qint32 width, qint32 height, quint16 bitCount, QList<QRgb> colorTable = {},
            quint32 colorsUsed = 0)
{
    Bmp bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.bitCount = bitCount;
    bmp.colorTable = std::move(colorTable);
    bmp.colorsUsed = colorsUsed;
    return bmp;
}

// The colours are not grey: entry 0 is (0, 255, 0) and entry 10 is (10, 245, 5). Red equals the
// index, so no two entries are alike and a shifted table is noticed. At most 256 entries fit the
// range of a channel.
QList<QRgb> greyTable(int entries)
{
    QList<QRgb> table;
    for (int i = 0; i < entries; ++i)
        table.append(qRgb(i, 255 - i, i / 2));
    return table;
}

// A 24-bit 2x2 bitmap: red and green on top, blue and white below (rows are stored bottom up).
Bmp fourColours()
{
    Bmp bmp;
    // Pixels are blue, green, red, so ff 00 00 is blue. Two pixels take 6 bytes and the last 2 pad
    // the row to 8.
    const char bottom[] = {'\xff', 0, 0, '\xff', '\xff', '\xff', 0, 0};
    const char top[] = {0, 0, '\xff', 0, '\xff', 0, 0, 0};
    bmp.bits = QByteArray(bottom, 8) + QByteArray(top, 8);
    return bmp;
}

} // namespace

// Lets a Bmp be a column of a test table. The macro has to stand at global scope, outside the
// unnamed namespace, and before the first use of the type in addColumn.
Q_DECLARE_METATYPE(Bmp)

class DibTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around every row, so messages recorded for one row cannot
    // appear in the next.
    void init() { m_boxes = std::make_unique<MessageBoxRecorder>(); }
    void cleanup() { m_boxes.reset(); }

    void metrics_data()
    {
        QTest::addColumn<Bmp>("bmp");
        QTest::addColumn<qint64>("imageSize");
        QTest::addColumn<int>("colorTableEntries");

        Bmp mono = makeBmp(3, 2, 1, greyTable(2));
        QTest::newRow("1 bit: 2 entries, rows padded to 4 bytes") << mono << qint64(8) << 2;
        // 5 pixels of 4 bits are 20 bits, padded to 4 bytes, and 3 rows make 12.
        Bmp sixteen = makeBmp(5, 3, 4, greyTable(16));
        QTest::newRow("4 bits: 16 entries") << sixteen << qint64(12) << 16;
        Bmp full = makeBmp(5, 2, 8, greyTable(256));
        QTest::newRow("8 bits: 256 entries") << full << qint64(16) << 256;
        Bmp used = makeBmp(5, 2, 8, greyTable(3), 3);
        QTest::newRow("8 bits, colours used counted") << used << qint64(16) << 3;
        Bmp trueColour = makeBmp(3, 2, 24);
        QTest::newRow("24 bits: no colour table") << trueColour << qint64(24) << 0;
        Bmp topDown = makeBmp(3, -2, 24);
        QTest::newRow("top-down rows") << topDown << qint64(24) << 0;
        // The dimensions give 24 bytes, but the header declares 28 and the file holds that many.
        // The declared size is the one to be reported.
        Bmp declared = makeBmp(3, 2, 24);
        declared.sizeImageField = 28;
        declared.bits = QByteArray(28, 'x');
        QTest::newRow("image size from the header") << declared << qint64(28) << 0;
    }
    void metrics()
    {
        QFETCH(Bmp, bmp);
        QFETCH(qint64, imageSize);
        QFETCH(int, colorTableEntries);

        CDib dib;
        QVERIFY(dib.ReadFromFile(writeFile(bmp.bytes())));
        QCOMPARE(m_boxes->messages, QStringList());
        // The height keeps its sign, so the top-down bitmap reports 3 by -2.
        QCOMPARE(dib.GetDimensions(), QSize(bmp.width, bmp.height));
        QCOMPARE(dib.GetImageSize(), imageSize);
        QCOMPARE(dib.GetColorTableEntries(), colorTableEntries);
        QCOMPARE(dib.GetPalette(), bmp.colorTable);
        QVERIFY(!dib.ToImage().isNull());
    }

    void fileRefusals_data()
    {
        QTest::addColumn<QByteArray>("contents"); // null: no file at all
        QTest::addColumn<QString>("message");

        const QByteArray good = fourColours().bytes();
        // A null QByteArray means that no file is written. The next row is empty but not null,
        // which gives a file of zero bytes.
        QTest::newRow("missing file") << QByteArray() << kCannotImport;
        QTest::newRow("empty file") << QByteArray("") << kCannotImport;
        QTest::newRow("wrong signature") << QByteArray("XM" + good.mid(2)) << "Invalid bitmap file";
        QTest::newRow("signature only") << QByteArray("BM") << "AttachMemory error";
        QTest::newRow("header cut short") << good.left(40) << "AttachMemory error";
        QTest::newRow("bits cut short") << good.left(good.size() - 1) << "AttachMemory error";
        // A header size other than 40, whether smaller or larger as in the row after, is refused.
        Bmp core;
        core.headerSize = 12;
        QTest::newRow("12-byte header") << core.bytes() << "AttachMemory error";
        Bmp v4;
        v4.headerSize = 108;
        QTest::newRow("108-byte header") << v4.bytes() << "AttachMemory error";
        // 200 entries would take 800 bytes, but the whole file has only 14 + 40 + 16 + 8 = 78.
        Bmp table = makeBmp(2, 2, 8, greyTable(4), 200); // declares more colours than the file holds
        QTest::newRow("colour table cut short") << table.bytes() << "AttachMemory error";
    }
    void fileRefusals()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, message);

        CDib dib;
        // A good bitmap is loaded first, so the checks at the end show that a failed read also
        // drops the previous contents.
        QVERIFY(dib.ReadFromFile(writeFile(fourColours().bytes())));
        const QString path =
            contents.isNull() ? m_dir.filePath(QStringLiteral("no-such.bmp")) : writeFile(contents);
        QVERIFY(!dib.ReadFromFile(path));
        QCOMPARE(m_boxes->messages, QStringList{message});
        QCOMPARE(m_boxes->flags, QList<unsigned>{MB_OK});
        QVERIFY(dib.IsEmpty());
        QCOMPARE(dib.GetDimensions(), QSize(0, 0));
    }

    void readingNeverOpensTheFileForWriting()
    {
        const QByteArray bytes = fourColours().bytes();
        const QString path = writeFile(bytes);
        // The kernel reports the closing of a file that was open for writing, whoever the
        // user is, so this holds even where permissions would not stop a write.
        const int watch = inotify_init1(IN_NONBLOCK);
        QVERIFY(watch >= 0);
        // The watch is set after writeFile has closed the file, so the test's own writing is not
        // reported.
        QVERIFY(inotify_add_watch(watch, QFile::encodeName(path).constData(), IN_CLOSE_WRITE | IN_MODIFY) >=
                0);

        CDib dib;
        QVERIFY(dib.ReadFromFile(path));
        // Emptied before the events are read, so that whatever happens on release is covered too.
        dib.Empty();

        char event[sizeof(inotify_event) + NAME_MAX + 1];
        // The descriptor is non-blocking: with nothing queued, read returns -1 at once instead of
        // waiting.
        const ssize_t got = read(watch, event, sizeof event);
        close(watch);
        QCOMPARE(got, ssize_t(-1)); // no event waiting
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
    }

    void attachMemory()
    {
        const QByteArray bytes = fourColours().bytes();
        CDib dib;
        // The block starts at the info header, so the 14 bytes of the file header are skipped.
        QVERIFY(dib.AttachMemory(bytes.mid(14)));
        QCOMPARE(dib.GetDimensions(), QSize(2, 2));
        QVERIFY(!dib.AttachMemory(bytes)); // the file header is not part of the block
        QCOMPARE(m_boxes->messages, QStringList{QStringLiteral("AttachMemory error")});
        QVERIFY(dib.IsEmpty());
    }

    void drawStretches()
    {
        CDib dib;
        QVERIFY(dib.ReadFromFile(writeFile(fourColours().bytes())));
        QImage target(6, 6, QImage::Format_RGB32);
        target.fill(Qt::black);
        QPainter painter(&target);
        // Each source pixel covers 2x2 target pixels, so red fills x and y from 1 to 2. The colour
        // at (2, 2), next to the other three, must still be pure, which rules out smoothing.
        QVERIFY(dib.Draw(painter, QPoint(1, 1), QSize(4, 4)));
        painter.end();

        QCOMPARE(target.pixel(0, 0), qRgb(0, 0, 0)); // outside the rectangle
        QCOMPARE(target.pixel(1, 1), qRgb(255, 0, 0));
        QCOMPARE(target.pixel(2, 2), qRgb(255, 0, 0));
        QCOMPARE(target.pixel(4, 1), qRgb(0, 255, 0));
        QCOMPARE(target.pixel(1, 4), qRgb(0, 0, 255));
        QCOMPARE(target.pixel(4, 4), qRgb(255, 255, 255));
        QCOMPARE(target.pixel(5, 5), qRgb(0, 0, 0));
    }

    void drawUsesTheColourTable()
    {
        // 1 bit per pixel, 2x1: the first pixel takes entry 1, the second entry 0.
        Bmp mono = makeBmp(2, 1, 1, {qRgb(10, 20, 30), qRgb(200, 100, 50)});
        // The highest bit of the first byte is the leftmost pixel, so 0x80 selects entry 1, then
        // entry 0. The length is passed explicitly because the data contains zero bytes.
        mono.bits = QByteArray("\x80\0\0\0", 4);
        CDib dib;
        QVERIFY(dib.ReadFromFile(writeFile(mono.bytes())));
        QImage target(2, 1, QImage::Format_RGB32);
        QPainter painter(&target);
        QVERIFY(dib.Draw(painter, QPoint(0, 0), QSize(2, 1)));
        painter.end();
        QCOMPARE(target.pixel(0, 0), qRgb(200, 100, 50));
        QCOMPARE(target.pixel(1, 0), qRgb(10, 20, 30));
    }

    void emptyBitmap()
    {
        CDib dib;
        QCOMPARE(dib.GetDimensions(), QSize(0, 0));
        QImage target(2, 2, QImage::Format_RGB32);
        QPainter painter(&target);
        QVERIFY(!dib.Draw(painter, QPoint(0, 0), QSize(2, 2)));
        painter.end();

        QVERIFY(dib.ReadFromFile(writeFile(fourColours().bytes())));
        dib.Empty();
        QVERIFY(dib.IsEmpty());
        QCOMPARE(dib.GetDimensions(), QSize(0, 0));
        QCOMPARE(dib.GetImageSize(), qint64(0));
        QVERIFY(dib.ToImage().isNull());

        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(!dib.Store(buffer));
        // Exactly one message: drawing an empty bitmap fails silently, and only Store shows a box.
        QCOMPARE(m_boxes->messages, QStringList{QStringLiteral("write error")});
    }

    // A palette is made only for a bitmap without a colour table. An indexed one returns false and
    // keeps its own colours.
    void halftonePalette()
    {
        CDib trueColour;
        QVERIFY(trueColour.ReadFromFile(writeFile(fourColours().bytes())));
        QVERIFY(trueColour.GetPalette().isEmpty());
        QVERIFY(trueColour.MakeHalftonePalette());
        QCOMPARE(trueColour.GetPalette().size(), 256);
        QVERIFY(trueColour.GetPalette().contains(qRgb(255, 0, 0)));
        QVERIFY(trueColour.GetPalette().contains(qRgb(255, 255, 255)));

        CDib indexed;
        const QList<QRgb> table = greyTable(16);
        QVERIFY(indexed.ReadFromFile(writeFile(makeBmp(4, 4, 4, table).bytes())));
        QVERIFY(!indexed.MakeHalftonePalette());
        QCOMPARE(indexed.GetPalette(), table);
    }

    void storeLoadRoundTrip_data()
    {
        QTest::addColumn<Bmp>("bmp");
        QTest::newRow("1 bit") << makeBmp(9, 3, 1, greyTable(2));
        QTest::newRow("4 bits") << makeBmp(5, 3, 4, greyTable(16));
        QTest::newRow("8 bits") << makeBmp(5, 2, 8, greyTable(256));
        QTest::newRow("8 bits, 3 colours used") << makeBmp(5, 2, 8, greyTable(3), 3);
        QTest::newRow("24 bits") << fourColours();
    }
    void storeLoadRoundTrip()
    {
        QFETCH(Bmp, bmp);
        const QByteArray bytes = bmp.bytes();

        QBuffer in;
        in.setData(bytes);
        in.open(QIODevice::ReadOnly);
        CDib dib;
        QVERIFY(dib.Load(in));
        QCOMPARE(dib.GetDimensions(), QSize(bmp.width, bmp.height));
        QCOMPARE(dib.GetPalette(), bmp.colorTable);

        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QVERIFY(dib.Store(out));
        // Byte for byte equality also means that Store leaves the zero image size and colour count
        // of these headers as they were.
        QCOMPARE(out.data(), bytes);

        CDib fromFile; // the same bytes as ReadFromFile sees them
        QVERIFY(fromFile.ReadFromFile(writeFile(bytes)));
        QBuffer again;
        again.open(QIODevice::WriteOnly);
        QVERIFY(fromFile.Store(again));
        QCOMPARE(again.data(), bytes);
        QCOMPARE(m_boxes->messages, QStringList());
    }

    void loadSkipsAGapBeforeTheBits()
    {
        Bmp gapped = fourColours();
        // The bits now start at 60 instead of 54. Load has to follow the offset in the file
        // header, while Store writes the bits directly after the headers, so the output equals the
        // file without a gap.
        gapped.gapBeforeBits = 6;
        QBuffer in;
        in.setData(gapped.bytes());
        in.open(QIODevice::ReadOnly);
        CDib dib;
        QVERIFY(dib.Load(in));
        QCOMPARE(dib.ToImage(), imageOf(fourColours().bytes()));

        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QVERIFY(dib.Store(out));
        QCOMPARE(out.data(), fourColours().bytes());
    }

    // Load reports each of these failures with the same "Read error", unlike ReadFromFile, whose
    // messages differ by cause.
    void loadRefusals_data()
    {
        QTest::addColumn<QByteArray>("contents");
        const QByteArray good = fourColours().bytes();
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("wrong signature") << QByteArray("BA" + good.mid(2));
        QTest::newRow("file header cut short") << good.left(10);
        QTest::newRow("info header cut short") << good.left(30);
        QTest::newRow("bits cut short") << good.left(good.size() - 1);
        Bmp core;
        core.headerSize = 12;
        QTest::newRow("12-byte header") << core.bytes();
        QByteArray lowOffset = good;
        // Byte 10 is the low byte of the offset of the bits. The value drops from 54 to 20, while
        // the headers end at 54.
        lowOffset[10] = 20; // bits offset inside the info header
        QTest::newRow("bits offset inside the header") << lowOffset;
        QByteArray hugeOffset = good;
        // Read as little-endian this is 2147483647, the largest signed 32-bit value, in a file of
        // 70 bytes.
        hugeOffset.replace(10, 4, QByteArray("\xff\xff\xff\x7f", 4));
        QTest::newRow("bits offset beyond the file") << hugeOffset;
    }
    void loadRefusals()
    {
        QFETCH(QByteArray, contents);
        QBuffer in;
        in.setData(contents);
        in.open(QIODevice::ReadOnly);
        CDib dib;
        QVERIFY(dib.ReadFromFile(writeFile(fourColours().bytes())));
        QVERIFY(!dib.Load(in));
        QCOMPARE(m_boxes->messages, QStringList{QStringLiteral("Read error")});
        QVERIFY(dib.IsEmpty());
    }

private:
    // Decodes through CDib itself, so it can show that two files give the same picture, not that
    // the picture is right. The pixel checks in the drawing tests do that.
    static QImage imageOf(const QByteArray& bytes)
    {
        CDib dib;
        QBuffer in;
        in.setData(bytes);
        in.open(QIODevice::ReadOnly);
        dib.Load(in);
        return dib.ToImage();
    }

    // Returns the path of a new file with these bytes. The file is closed on return, so the
    // contents are complete before the path is used. A failed write ends the whole run, as the
    // results after it would mean nothing.
    QString writeFile(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("b%1.bmp").arg(++m_files));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write a test bitmap");
        return path;
    }

    QTemporaryDir m_dir;
    // Counts up over the whole run, so a name is not reused and a file that a CDib was read from
    // is never overwritten.
    int m_files = 0;
    std::unique_ptr<MessageBoxRecorder> m_boxes;
};

PERSONNEL_TEST(DibTest)
#include "tst_Dib.moc"
