#include "MergeDocument.h"
#include "OfficeSuite.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "ZipPackage.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QStringList kNames = {QStringLiteral("empid"), QStringLiteral("Surname"), QStringLiteral("Firstname")};
const QList<QStringList> kRecords = {
    {QStringLiteral("12"), QStringLiteral("O'Brien & <Sons>"), QStringLiteral("Anna")},
    {QStringLiteral("14"), QStringLiteral("Jones"), QStringLiteral("Ben\r\nJunior")},
    {QStringLiteral("16"), QStringLiteral("Zed"), QStringLiteral("Cara")},
};

// A letter as an office suite saves it, cut down: a greeting with two fields and a line
// with a field the data file has no column for.
QByteArray odtTemplate()
{
    const auto field = [](const char* column) {
        return QStringLiteral("<text:database-display text:table-name=\"merge\" text:table-type=\"table\" "
                              "text:column-name=\"%1\" text:database-name=\"merge\">&lt;%1&gt;</text:database-display>")
            .arg(QLatin1String(column));
    };
    const QString content =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                       "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                       "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
                       "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                       "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" office:version=\"1.3\">"
                       "<office:automatic-styles/><office:body><office:text>"
                       "<text:sequence-decls><text:sequence-decl text:display-outline-level=\"0\" text:name=\"Table\"/>"
                       "</text:sequence-decls>") +
        QStringLiteral("<text:p>Dear %1 %2,</text:p><text:p>Reference %3 end</text:p>")
            .arg(field("Firstname"), field("Surname"), field("NoSuchColumn")) +
        QStringLiteral("</office:text></office:body></office:document-content>");
    CZipPackage package;
    package.Set(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text");
    package.Set(QStringLiteral("content.xml"), content.toUtf8());
    package.Set(QStringLiteral("META-INF/manifest.xml"),
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><manifest:manifest "
                "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.3\">"
                "<manifest:file-entry manifest:full-path=\"/\" manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
                "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
                "</manifest:manifest>");
    return package.Write();
}

// The same letter in Word's form: a simple field, a field of begin, instruction, separate
// and end runs (the instruction split over two runs), and an unknown field.
QByteArray docxTemplate()
{
    const QString document = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
        "<w:p><w:r><w:t xml:space=\"preserve\">Dear </w:t></w:r>"
        "<w:fldSimple w:instr=\" MERGEFIELD Firstname \\* MERGEFORMAT \"><w:r><w:rPr><w:b/></w:rPr><w:t>«Firstname»</w:t></w:r></w:fldSimple>"
        "<w:r><w:t xml:space=\"preserve\"> </w:t></w:r>"
        "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> MERGEFIELD </w:instrText></w:r>"
        "<w:r><w:instrText>&quot;Surname&quot; </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>"
        "<w:r><w:t>«Surname»</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r>"
        "<w:r><w:t>,</w:t></w:r></w:p>"
        "<w:p><w:r><w:t xml:space=\"preserve\">Reference </w:t></w:r>"
        "<w:fldSimple w:instr=\" MERGEFIELD NoSuchColumn \"><w:r><w:t>«NoSuchColumn»</w:t></w:r></w:fldSimple>"
        "<w:r><w:t xml:space=\"preserve\"> end</w:t></w:r></w:p>"
        "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr></w:body></w:document>");
    CZipPackage package;
    package.Set(QStringLiteral("[Content_Types].xml"),
                "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                "<Override PartName=\"/word/document.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
                "</Types>");
    package.Set(QStringLiteral("_rels/.rels"),
                "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                "<Relationship Id=\"rId1\" "
                "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                "Target=\"word/document.xml\"/></Relationships>");
    package.Set(QStringLiteral("word/document.xml"), document.toUtf8());
    return package.Write();
}

QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Letters merged from templates of both formats, read back as the office suite prints them.
class MergeDocumentTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // Nothing here touches the database: one run is enough.
    void initTestCase()
    {
        if (TestDb::isPostgres())
            QSKIP("no database involved");
    }

    void zipPackageReadsBackWhatItWrites()
    {
        const QByteArray bytes = odtTemplate();
        CZipPackage package;
        QVERIFY(package.Read(bytes));
        QCOMPARE(package.Members().first().name, QStringLiteral("mimetype"));
        QVERIFY(package.Get(QStringLiteral("META-INF/manifest.xml")).contains("manifest:file-entry"));
        QVERIFY(!package.Read("not a zip file"));
        QVERIFY(package.Members().isEmpty());
    }

    // Each copy in order on a page of its own; values escaped, a line break kept as one;
    // the field with no column still shows.
    void mergedLettersPrintEachRecordInOrder_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QByteArray>("letter");
        QTest::addColumn<QString>("unknown");
        QTest::newRow("OpenDocument") << QStringLiteral("odt") << odtTemplate() << QStringLiteral("<NoSuchColumn>");
        QTest::newRow("Word") << QStringLiteral("docx") << docxTemplate() << QStringLiteral("«NoSuchColumn»");
    }
    void mergedLettersPrintEachRecordInOrder()
    {
        QFETCH(QString, suffix);
        QFETCH(QByteArray, letter);
        QFETCH(QString, unknown);
        QVERIFY2(!OfficeSuite::Program().isEmpty(), "the office suite is not installed (scripts/install-deps)");
        const QString templatePath = m_dir.filePath(QStringLiteral("letter-template.") + suffix);
        QVERIFY(writeFile(templatePath, letter));
        const QString merged = m_dir.filePath(QStringLiteral("letters.") + suffix);
        QCOMPARE(CMergeDocument::Merge(templatePath, kNames, kRecords, merged), QString());
        QString error;
        const QString pdf = OfficeSuite::ConvertToPdf(merged, m_dir.path(), error);
        QVERIFY2(!pdf.isEmpty(), qPrintable(error));
        const QString text = pdfText(pdf);
        const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 3);
        QVERIFY2(pages[0].contains(QStringLiteral("Dear Anna O'Brien & <Sons>,")), qPrintable(pages[0]));
        QVERIFY2(pages[1].contains(QStringLiteral("Dear Ben")) && pages[1].contains(QStringLiteral("Junior Jones,")),
                 qPrintable(pages[1]));
        QVERIFY2(pages[2].contains(QStringLiteral("Dear Cara Zed,")), qPrintable(pages[2]));
        for (const QString& page : pages)
            QVERIFY2(page.contains(QStringLiteral("Reference ") + unknown + QStringLiteral(" end")), qPrintable(page));
    }

    void refusals()
    {
        const QString text = m_dir.filePath(QStringLiteral("letter.txt"));
        QVERIFY(writeFile(text, "Dear <<Surname>>"));
        QVERIFY(CMergeDocument::Merge(text, kNames, kRecords, m_dir.filePath(QStringLiteral("out.txt")))
                    .contains(QStringLiteral("is not an OpenDocument text")));
        const QString broken = m_dir.filePath(QStringLiteral("broken.odt"));
        QVERIFY(writeFile(broken, "PK not really"));
        const QString out = m_dir.filePath(QStringLiteral("out.odt"));
        QVERIFY(CMergeDocument::Merge(broken, kNames, kRecords, out).startsWith(QStringLiteral("Cannot open the letter template")));
        QVERIFY(!QFile::exists(out));
    }

    void dataFileReadsQuotedValues()
    {
        const QString path = m_dir.filePath(QStringLiteral("data.txt"));
        QVERIFY(writeFile(path, "empid,\"Surname\",Notes\r\n12,\"O\"\"Brien, Jr\",\"two\r\nlines\"\r\n14,\"\",\r\n"));
        QStringList names;
        QList<QStringList> records;
        QVERIFY(CMergeDocument::ReadDataFile(path, names, records));
        QCOMPARE(names, QStringList({QStringLiteral("empid"), QStringLiteral("Surname"), QStringLiteral("Notes")}));
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[0], QStringList({QStringLiteral("12"), QStringLiteral("O\"Brien, Jr"), QStringLiteral("two\r\nlines")}));
        QCOMPARE(records[1], QStringList({QStringLiteral("14"), QString(), QString()}));
        QVERIFY(!CMergeDocument::ReadDataFile(m_dir.filePath(QStringLiteral("none.txt")), names, records));
    }
};

PERSONNEL_TEST(MergeDocumentTest)
#include "tst_MergeDocument.moc"
