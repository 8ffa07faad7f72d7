#pragma once

#include "Database.h"
#include "DocumentRow.h"
#include "OleContainer.h"
#include "ZipPackage.h"

#include <QByteArray>
#include <QProcess>
#include <QString>

// Letter templates as office suites save them, cut down, and the text of a printed PDF:
// what the merge tests put in and read back.
namespace MergeTemplates {

// A letter as an office suite saves it, cut down: a greeting with two fields and a line
// with a field the data file has no column for.
inline QByteArray odtTemplate()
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
inline QByteArray docxTemplate()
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

inline QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Keeps the letter in the standard document's row (made when missing) as an office suite's
// embedded file of that name.
inline bool storeLetter(CDatabase& db, const QString& description, const QString& fileName, const QByteArray& letter)
{
    const CDocumentRow row(QStringLiteral("[StdDocs]"), QStringLiteral("[Document]"),
                           {{QStringLiteral("[Description]"), description}});
    if (!row.ReadDocument(db))
        db.ExecuteSQL(QStringLiteral("INSERT INTO [StdDocs] ([Description], [Group], [InUse]) VALUES ('%1', "
                                     "'Letters', FALSE)")
                          .arg(description));
    COleContainer container;
    COleItem item;
    item.name = fileName;
    item.data = letter;
    container.items << item;
    return row.Write(db, container.Write(), std::nullopt);
}

} // namespace MergeTemplates
