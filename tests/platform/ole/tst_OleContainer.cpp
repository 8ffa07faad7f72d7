/*
 * Tests that a container of OLE items survives being written to a database column's bytes and read
 * back, and that bad bytes are refused without harm. The cases share one sample of three items;
 * writing it gives good bytes, which the damage cases then cut or overwrite. The rest covers zip
 * documents: finding a thumbnail, refusing members that claim too much, and making blank files.
 * Some of these run the zip and unzip programs, so both must be installed.
 */
#include "BlankDocuments.h"
#include "OdfThumbnail.h"
#include "OleContainer.h"
#include "TestMain.h"
#include "TestWait.h"
#include "ZipBomb.h"
#include "ZipPackage.h"

#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

namespace {

// One item of each kind with different fields filled, so a field lost or swapped on the way
// through shows up in the comparison. Tests call it again for a fresh copy to compare with, so it
// must give equal content each time.
COleContainer threeItems()
{
    COleContainer c;
    COleItem letter;
    letter.name = QStringLiteral("Offer letter.odt");
    letter.userType = QStringLiteral("OpenDocument Text");
    letter.data = QByteArray("PK\x03\x04 not really a zip");
    COleItem link;
    link.kind = COleItem::Linked;
    link.name = QStringLiteral("contract.pdf");
    link.userType = QStringLiteral("PDF document");
    // The path has an apostrophe and accented letters, and its file name differs from the item's
    // name, so a narrowed encoding or a mix-up of the two fields is caught.
    link.path = QStringLiteral("/srv/hr/Contrat d'été.pdf");
    // Built from two corners, both inside the rectangle: 126 wide and 301 high, with a negative
    // left edge that must keep its sign.
    link.rect = QRect(QPoint(-5, 0), QPoint(120, 300));
    // The data steps by 7, which shares no factor with 256, so it runs 0, 7, 14 ... 252, 3 and
    // meets each value once in 256 bytes.
    COleItem package;
    package.kind = COleItem::Package;
    package.name = QStringLiteral("notes.txt");
    package.userType = QStringLiteral("Package");
    package.path = QStringLiteral("/home/ann/notes.txt");
    // Larger than one small-block stream, with every byte value.
    for (int i = 0; i < 70000; ++i)
        package.data.append(char(i * 7 % 256));
    c.items = {letter, link, package};
    return c;
}

// A compound file written by something else: the right format, none of our streams.
QByteArray foreignCompoundFile()
{
    gsf_init();
    GsfOutput* sink = gsf_output_memory_new();
    GsfOutfile* root = gsf_outfile_msole_new(sink);
    GsfOutput* stream = gsf_outfile_new_child(root, "WordDocument", FALSE);
    gsf_output_write(stream, 5, reinterpret_cast<const guint8*>("hello"));
    // The child stream is closed before its parent, since closing the root completes the file from
    // the streams it holds.
    gsf_output_close(stream);
    g_object_unref(stream);
    gsf_output_close(GSF_OUTPUT(root));
    g_object_unref(root);
    // The memory belongs to the sink, so the bytes are copied here, after the root is closed and
    // before the sink is released.
    QByteArray bytes(reinterpret_cast<const char*>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink))),
                     qsizetype(gsf_output_size(sink)));
    g_object_unref(sink);
    return bytes;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. Renaming one of a pair means renaming the other.
class OleContainerTest : public QObject
{
    Q_OBJECT

private slots:
    void itemsComeBackAsWritten()
    {
        const COleContainer written = threeItems();
        const QByteArray bytes = written.Write();
        // The signature that opens a compound file.
        QVERIFY(bytes.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)));
        COleContainer read;
        QString error;
        QVERIFY2(read.Read(bytes, &error), qPrintable(error));
        QCOMPARE(read.items.size(), 3);
        QCOMPARE(read, written);
        // Writing what was read gives the column's bytes again, so a save without a change
        // leaves the row as it was.
        QCOMPARE(read.Write(), bytes);
    }

    void emptyColumnIsAnEmptyContainer()
    {
        // Starts filled, so the check proves that reading an empty column clears the old items
        // instead of leaving them.
        COleContainer c = threeItems();
        QVERIFY(c.Read(QByteArray()));
        QVERIFY(c.items.isEmpty());
        COleContainer empty;
        COleContainer back;
        QVERIFY(back.Read(empty.Write()));
        QVERIFY(back.items.isEmpty());
    }

    // A column longer than its compound file (a stored length past the file's own end) still
    // reads.
    void trailingBytesAreIgnored()
    {
        const COleContainer written = threeItems();
        COleContainer read;
        QVERIFY(read.Read(written.Write() + QByteArray(4096, '\0')));
        QCOMPARE(read, written);
    }

    // Each row pairs bad bytes with a fragment the error must contain, which keeps damage apart
    // from a sound file of another program.
    void damagedColumnIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray good = threeItems().Write();
        QTest::newRow("not a compound file")
            << QByteArray("Just some text, typed into the column") << "damaged";
        // Keeps the 512-byte header and 88 bytes after it, so the signature is right but the
        // sectors the header points to are gone.
        QTest::newRow("cut short") << good.left(600) << "damaged";
        // Only the first 512 bytes, the header, are overwritten; the streams behind it stay
        // intact.
        QByteArray scribbled = good;
        for (int i = 0; i < 512; ++i)
            scribbled[i] = char(0xAA);
        QTest::newRow("header overwritten") << scribbled << "damaged";
        QTest::newRow("another program's document") << foreignCompoundFile() << "another program";
    }

    void damagedColumnIsRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        // Filled beforehand, so that a failed read which cleared or half replaced the items would
        // fail the last comparison.
        COleContainer c = threeItems();
        QString error;
        QVERIFY(!c.Read(bytes, &error));
        QVERIFY2(error.contains(message), qPrintable(error));
        QCOMPARE(c, threeItems()); // nothing overwritten
    }

    void openDocumentThumbnailIsFound()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Unequal sides show a swapped width and height.
        QImage picture(32, 24, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // Saving an image does not create folders, so this one must exist first.
        QDir(dir.path()).mkdir(QStringLiteral("Thumbnails"));
        QVERIFY(picture.save(dir.filePath(QStringLiteral("Thumbnails/thumbnail.png"))));
        QFile mime(dir.filePath(QStringLiteral("mimetype")));
        QVERIFY(mime.open(QIODevice::WriteOnly));
        mime.write("application/vnd.oasis.opendocument.text");
        mime.close();
        QProcess zip;
        // Run from inside the folder, zip stores the members as "mimetype" and
        // "Thumbnails/thumbnail.png", without the temporary path.
        zip.setWorkingDirectory(dir.path());
        zip.start(QStringLiteral("zip"),
                  {QStringLiteral("-q"), QStringLiteral("-r"), QStringLiteral("doc.odt"),
                   QStringLiteral("mimetype"), QStringLiteral("Thumbnails")});
        QVERIFY(TestWait::Ended(zip));
        QCOMPARE(zip.exitCode(), 0);
        QFile odt(dir.filePath(QStringLiteral("doc.odt")));
        QVERIFY(odt.open(QIODevice::ReadOnly));
        const QImage thumbnail = OdfThumbnail(odt.readAll());
        QCOMPARE(thumbnail.size(), QSize(32, 24));
        QCOMPARE(thumbnail.pixelColor(3, 3), QColor(Qt::red));
        // Bytes that are no zip give a null image.
        QVERIFY(OdfThumbnail(QByteArray("plain text")).isNull());
    }

    // A member is read by what is really there, within a bound: a header that claims more
    // than a document's parts may hold is refused at once, in words; one that claims more
    // than its bytes unpack to is refused as cut short, never read past.
    void packageReadWithinItsBound_data()
    {
        QTest::addColumn<quint64>("claimed");
        QTest::addColumn<QString>("refusal"); // empty: read
        QTest::newRow("a terabyte") << (quint64(1) << 40)
                                    << QStringLiteral("Its part \"content.xml\" would unpack to 1099511627776 bytes, "
                                                      "more than the 256 MB a document's parts may hold together.");
        // This size still fits an unsigned 32-bit number but would be -16 as a signed one, which
        // would slip under a bound checked that way.
        QTest::newRow("4 GB") << quint64(0xFFFFFFF0u)
                              << QStringLiteral("Its part \"content.xml\" would unpack to 4294967280 bytes, more "
                                                "than the 256 MB a document's parts may hold together.");
        // 200 MB passes the 256 MB limit, so the refusal has to come from unpacking, which yields
        // only 1024 bytes.
        QTest::newRow("within the bound, more than is there")
            << quint64(200 * 1024 * 1024) << QStringLiteral("Its part \"content.xml\" is damaged or cut short.");
        QTest::newRow("what is there") << quint64(1024) << QString();
    }
    void packageReadWithinItsBound()
    {
        QFETCH(quint64, claimed);
        QFETCH(QString, refusal);
        const QByteArray bomb = ZipBomb(claimed);
        // The package is smaller than the 1024 bytes it unpacks to, so its own size gives no
        // reason to refuse it.
        QVERIFY(bomb.size() < 1024);
        CZipPackage package;
        QCOMPARE(package.Read(bomb), refusal.isEmpty());
        QCOMPARE(package.Refusal(), refusal);
        // After a refusal the member comes back empty, not partly filled.
        QCOMPARE(package.Get(QStringLiteral("content.xml")), refusal.isEmpty() ? QByteArray(1024, ' ') : QByteArray());
        // Its preview is none, and the program goes on.
        QVERIFY(OdfThumbnail(bomb).isNull());
    }

    // Each new document is a zip that an office application recognises by its type member.
    void blankDocumentsAreOpenDocumentFiles()
    {
        QTemporaryDir dir;
        for (const CBlankDocumentKind& kind : BlankDocumentKinds()) {
            const QString path = dir.filePath(QStringLiteral("blank.") + kind.extension);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(BlankDocument(kind.userType));
            file.close();
            QProcess unzip;
            // With -p unzip prints just the member's content, so the comparison also fails on a
            // stray line end in the type.
            unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("mimetype")});
            QVERIFY(TestWait::Ended(unzip));
            QCOMPARE(unzip.exitCode(), 0);
            QCOMPARE(QString::fromUtf8(unzip.readAllStandardOutput()), kind.mimeType);
            unzip.start(QStringLiteral("unzip"), {QStringLiteral("-l"), path});
            QVERIFY(TestWait::Ended(unzip));
            QVERIFY(unzip.readAllStandardOutput().contains("META-INF/manifest.xml"));
        }
        // An unknown kind gives no bytes at all.
        QVERIFY(BlankDocument(QStringLiteral("No such kind")).isEmpty());
    }
};

PERSONNEL_TEST(OleContainerTest)
#include "tst_OleContainer.moc"
