/*
 * Builds small letter templates in memory, in OpenDocument and Word form, and provides the two
 * ends of a merge test: storing a letter in the database and reading the text of a finished PDF.
 * Each template function writes its XML with the merge fields filled in, packs the parts with
 * CZipPackage and returns the bytes of the archive. The simple pair covers the ways a field can be
 * written and a column that does not exist; the letterhead pair puts fields into page headers and
 * footers as well. storeLetter() takes such bytes, wraps them in an OLE container and writes them
 * to the [StdDocs] row, and pdfText() gives back what a printed result says.
 */
#pragma once

#include "Database.h"
#include "DocumentRow.h"
#include "OleContainer.h"
#include "TestWait.h"
#include "ZipPackage.h"

#include <QByteArray>
#include <QProcess>
#include <QString>

// Letter templates as office suites save them, cut down, and the text of a printed PDF:
// what the merge tests put in and read back.
namespace MergeTemplates {

// A letter as an office suite saves it, cut down: a greeting with two fields and a line
// with a field the data file has no column for. Without the style namespaces it is a letter
// as other programs write it, declaring only the namespaces it uses.
inline QByteArray odtTemplate(bool styleNamespaces = true)
{
    // The name goes in twice with one arg(), since arg() replaces each occurrence of %1: once as
    // the column to look up and once as the visible text. For Firstname the reader sees
    // <Firstname>, escaped here so that it stays text and does not become a tag.
    const auto field = [](const char* column) {
        return QStringLiteral("<text:database-display text:table-name=\"merge\" text:table-type=\"table\" "
                              "text:column-name=\"%1\" text:database-name=\"merge\">&lt;%1&gt;</text:database-display>")
            .arg(QLatin1String(column));
    };
    // Each arg() call belongs to the literal just before it, so %1 and %2 mean the namespaces in
    // the first piece and the fields in the second. The namespace texts end in a space of their
    // own, so leaving them out keeps the root tag well formed, and the body uses neither the style
    // nor the fo prefix. The words "Reference" and "end" stand around the unknown field so that a
    // test can see what the merge leaves between them.
    const QString content =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                       "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                       "%1xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                       "%2office:version=\"1.3\">"
                       "<office:automatic-styles/><office:body><office:text>"
                       "<text:sequence-decls><text:sequence-decl text:display-outline-level=\"0\" text:name=\"Table\"/>"
                       "</text:sequence-decls>")
            .arg(styleNamespaces ? QStringLiteral("xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" ")
                                 : QString(),
                 styleNamespaces
                     ? QStringLiteral("xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" ")
                     : QString()) +
        QStringLiteral("<text:p>Dear %1 %2,</text:p><text:p>Reference %3 end</text:p>")
            .arg(field("Firstname"), field("Surname"), field("NoSuchColumn")) +
        QStringLiteral("</office:text></office:body></office:document-content>");
    // OpenDocument wants mimetype as the first entry of the archive, so it is set before the
    // others. The manifest names the parts, so a part added here needs a file-entry there as well.
    CZipPackage package;
    package.Set(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text");
    package.Set(QStringLiteral("content.xml"), content.toUtf8());
    package.Set(QStringLiteral("META-INF/manifest.xml"),
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><manifest:manifest "
                "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.3\">"
                "<manifest:file-entry manifest:full-path=\"/\" manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
                "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
                "</manifest:manifest>");
    // The archive is handed back as bytes; no file is written.
    return package.Write();
}

// The same letter in Word's form: a simple field, a field of begin, instruction, separate
// and end runs (the instruction split over two runs), and an unknown field.
inline QByteArray docxTemplate()
{
    // The Surname field has to be joined from its two instruction runs before it can be read: "
    // MERGEFIELD " and "\"Surname\" " give the whole instruction, with the column name in quotes.
    // The Firstname field has a format switch after its name and a bold run inside, so both the
    // end of the name and the run's formatting matter. Where xml:space is "preserve", the blank at
    // the edge of the text would otherwise be dropped and the words would run together.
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
    // A reader finds the letter by way of _rels/.rels, whose target is word/document.xml, and
    // learns its type from [Content_Types].xml. The same path therefore stands in three places,
    // with a leading slash in the Override only, and they must change together.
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

namespace detail {

// The same markup as the local function in odtTemplate(), which stands before this namespace and
// cannot use it. A change to the form of the field belongs in both. The column name enters the XML
// as it is, so it must not contain characters that XML reserves.
inline QString odtField(const char* column)
{
    return QStringLiteral("<text:database-display text:table-name=\"merge\" text:table-type=\"table\" "
                          "text:column-name=\"%1\" text:database-name=\"merge\">&lt;%1&gt;</text:database-display>")
        .arg(QLatin1String(column));
}

// Writes the simple form of a field, with the column name unquoted in the instruction; a name with
// a space in it would need quotes there. The text in guillemets is what the letter shows until a
// merge puts a value in its place.
inline QString docxField(const char* column)
{
    return QStringLiteral("<w:fldSimple w:instr=\" MERGEFIELD %1 \"><w:r><w:t>«%1»</w:t></w:r></w:fldSimple>")
        .arg(QLatin1String(column));
}

// Goes into the root tags of both content.xml and styles.xml, so each part can use any of these
// prefixes. The version attribute comes last and has no blank after it, as the closing bracket of
// the tag follows directly. Being const at namespace scope, the array has internal linkage, so
// several sources can include this header.
const char kOdtNamespaces[] =
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
    "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
    "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" office:version=\"1.3\"";

} // namespace detail

// A letter as users make them: the employee's name in the page header, the first name in the
// footer, a letterhead frame anchored to the page, and the postcode in the body.
inline QByteArray odtLetterheadTemplate()
{
    using namespace detail;
    // In OpenDocument the page header and footer belong to the master page in styles.xml and not
    // to content.xml, so a merge that only went through the content would leave both of these
    // fields unfilled. The master page finds its margins through the name pm1, which must match
    // the page-layout above it.
    const QString styles =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-styles %1>"
                       "<office:styles/><office:automatic-styles><style:page-layout style:name=\"pm1\">"
                       "<style:page-layout-properties fo:page-width=\"21cm\" fo:page-height=\"29.7cm\" "
                       "fo:margin-top=\"1cm\" fo:margin-bottom=\"1cm\" fo:margin-left=\"2cm\" fo:margin-right=\"2cm\"/>"
                       "<style:header-style><style:header-footer-properties fo:min-height=\"0.5cm\"/></style:header-style>"
                       "<style:footer-style><style:header-footer-properties fo:min-height=\"0.5cm\"/></style:footer-style>"
                       "</style:page-layout></office:automatic-styles><office:master-styles>"
                       "<style:master-page style:name=\"Standard\" style:page-layout-name=\"pm1\">"
                       "<style:header><text:p>Head %2</text:p></style:header>"
                       "<style:footer><text:p>Foot %3</text:p></style:footer>"
                       "</style:master-page></office:master-styles></office:document-styles>")
            .arg(QLatin1String(kOdtNamespaces), odtField("Surname"), odtField("Firstname"));
    // One arg() call fills the four places, the namespaces first and then the fields in reading
    // order. The frame is anchored to page 1 and so stands directly in the text body, before the
    // first paragraph and not inside one; its style fr1 keeps text from running beside it.
    // Firstname and Surname appear here and again in styles.xml, so one record has to fill the
    // same column in two parts.
    const QString content =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content %1>"
                       "<office:automatic-styles>"
                       "<style:style style:name=\"P1\" style:family=\"paragraph\"><style:text-properties "
                       "fo:font-weight=\"bold\"/></style:style>"
                       "<style:style style:name=\"fr1\" style:family=\"graphic\"><style:graphic-properties "
                       "style:wrap=\"none\" style:vertical-pos=\"from-top\" style:horizontal-pos=\"from-left\"/></style:style>"
                       "</office:automatic-styles><office:body><office:text>"
                       "<draw:frame draw:style-name=\"fr1\" draw:name=\"Letterhead\" text:anchor-type=\"page\" "
                       "text:anchor-page-number=\"1\" svg:x=\"12cm\" svg:y=\"4cm\" svg:width=\"6cm\" svg:height=\"1.5cm\" "
                       "draw:z-index=\"0\"><draw:text-box><text:p>LETTERHEAD</text:p></draw:text-box></draw:frame>"
                       "<text:p text:style-name=\"P1\">Dear %2 %3,</text:p><text:p>Post %4 end</text:p>"
                       "</office:text></office:body></office:document-content>")
            .arg(QLatin1String(kOdtNamespaces), odtField("Firstname"), odtField("Surname"), odtField("homepost"));
    // Differs from the simple letter by styles.xml, which is both set as a part and listed in the
    // manifest.
    CZipPackage package;
    package.Set(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text");
    package.Set(QStringLiteral("content.xml"), content.toUtf8());
    package.Set(QStringLiteral("styles.xml"), styles.toUtf8());
    package.Set(QStringLiteral("META-INF/manifest.xml"),
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><manifest:manifest "
                "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.3\">"
                "<manifest:file-entry manifest:full-path=\"/\" manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
                "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
                "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>"
                "</manifest:manifest>");
    return package.Write();
}

// The same letter in Word's form, the header and footer in parts of their own.
inline QByteArray docxLetterheadTemplate()
{
    using namespace detail;
    // Shared by the document, the header and the footer. The r prefix is needed for the r:id
    // attributes in the document's section properties; the other two parts declare it without
    // using it.
    const QString w = QStringLiteral("xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                                     "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"");
    // The body has the greeting and the postcode line; the frame with the text LETTERHEAD is in
    // the OpenDocument form only. Word measures in twentieths of a point, about 567 to the
    // centimetre, so the side margins of 1134 are 2 cm and the header distance of 567 is 1 cm, as
    // in the other form. The body starts at 1400, which leaves the header room above it.
    const QString document =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:document %1><w:body>"
                       "<w:p><w:r><w:t xml:space=\"preserve\">Dear </w:t></w:r>%2<w:r><w:t xml:space=\"preserve\"> </w:t></w:r>"
                       "%3<w:r><w:t>,</w:t></w:r></w:p>"
                       "<w:p><w:r><w:t xml:space=\"preserve\">Post </w:t></w:r>%4<w:r><w:t xml:space=\"preserve\"> end</w:t></w:r></w:p>"
                       "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId10\"/>"
                       "<w:footerReference w:type=\"default\" r:id=\"rId11\"/>"
                       "<w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1400\" w:right=\"1134\" w:bottom=\"1400\" "
                       "w:left=\"1134\" w:header=\"567\" w:footer=\"567\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>")
            .arg(w, docxField("Firstname"), docxField("Surname"), docxField("homepost"));
    // Makes a whole header or footer part from its kind and its runs. The kind fills both the
    // opening and the closing tag: "hdr" gives a w:hdr element with one paragraph in it.
    const auto part = [&w](const char* kind, const QString& text) {
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:%1 %2><w:p>%3</w:p></w:%1>")
            .arg(QLatin1String(kind), w, text)
            .toUtf8();
    };
    // A header or footer hangs together through four entries: its Override among the content
    // types, the part itself, its relationship in document.xml.rels, and the reference in the
    // section properties with the same id (rId10 for the header, rId11 for the footer). If one is
    // missing, the part is not found or not recognised. Targets in that rels file are relative to
    // the word folder, hence plain header1.xml.
    CZipPackage package;
    package.Set(QStringLiteral("[Content_Types].xml"),
                "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                "<Override PartName=\"/word/document.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
                "<Override PartName=\"/word/header1.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>"
                "<Override PartName=\"/word/footer1.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml\"/>"
                "</Types>");
    package.Set(QStringLiteral("_rels/.rels"),
                "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                "<Relationship Id=\"rId1\" "
                "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                "Target=\"word/document.xml\"/></Relationships>");
    package.Set(QStringLiteral("word/_rels/document.xml.rels"),
                "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                "<Relationship Id=\"rId10\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/header\" "
                "Target=\"header1.xml\"/>"
                "<Relationship Id=\"rId11\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer\" "
                "Target=\"footer1.xml\"/></Relationships>");
    package.Set(QStringLiteral("word/document.xml"), document.toUtf8());
    package.Set(QStringLiteral("word/header1.xml"),
                part("hdr", QStringLiteral("<w:r><w:t xml:space=\"preserve\">Head </w:t></w:r>") + docxField("Surname")));
    package.Set(QStringLiteral("word/footer1.xml"),
                part("ftr", QStringLiteral("<w:r><w:t xml:space=\"preserve\">Foot </w:t></w:r>") + docxField("Firstname")));
    // Both letterhead functions return the finished archive in the same way as the simple ones, so
    // a test can pass any of the four to storeLetter().
    return package.Write();
}

// Gives the text of a PDF as the pdftotext program sees it, which must be installed where the
// tests run. If the program cannot be started the result is an empty string and not an error, so a
// test notices it when the words it looks for are absent.
inline QString pdfText(const QString& path)
{
    QProcess process;
    // With -layout the words keep their places on the page, padded with blanks, so text that
    // stands side by side comes out on one line. The final "-" sends the text to standard output,
    // and no file is left behind.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(TestWait::kBoundMs);
    // Decoded as UTF-8, so names with accents compare correctly with the strings in the tests.
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Keeps the letter in the standard document's row (made when missing) as an office suite's
// embedded file of that name.
inline bool storeLetter(CDatabase& db, const QString& description, const QString& fileName, const QByteArray& letter)
{
    // Names the place of the document: table, column and the description that picks the row. It
    // can be made before the row exists, and the same object serves for the first read and for the
    // write at the end.
    const CDocumentRow row(QStringLiteral("[StdDocs]"), QStringLiteral("[Document]"),
                           {{QStringLiteral("[Description]"), description}});
    // The read only decides whether a row has to be made; what it returns is not used otherwise.
    // The new row gets no document yet, as the write below supplies it, so calling this twice for
    // one description replaces the letter.
    if (!row.ReadDocument(db))
        db.ExecuteSQL(QStringLiteral("INSERT INTO [StdDocs] ([Description], [Group], [InUse]) VALUES ('%1', "
                                     "'Letters', FALSE)")
                          .arg(description));
    // The column takes an OLE container and not the bare archive, so the letter goes in as its
    // single item. The item's name is the file name given by the caller, which should have the
    // ending that suits the letter's form.
    COleContainer container;
    COleItem item;
    item.name = fileName;
    item.data = letter;
    container.items << item;
    // The result of the write is the result of the function, so a test can check it before it
    // starts a merge.
    return row.Write(db, container.Write(), std::nullopt);
}

} // namespace MergeTemplates
