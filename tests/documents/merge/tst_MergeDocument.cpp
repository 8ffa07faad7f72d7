/*
 * Checks the merging of letter templates with records and the conversion of the result to PDF. The
 * central path writes a template into a shared temporary folder, merges it to a second file, has
 * the office suite convert that to PDF and compares the PDF's text page by page. Tests of the
 * conversion itself put a shell script in the office suite's place, so that the output, the
 * failure and the environment can be chosen. The zip reader, the refusals and the data file reader
 * are tested without any conversion. Each test writes the files it reads, so none needs another to
 * have run first.
 */
#include "MergeDocument.h"
#include "MergeTemplates.h"
#include "OfficeSuite.h"
#include "StandInOpener.h"
#include "TemporaryFiles.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "ZipPackage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

using namespace MergeTemplates;

namespace {

// The names give the order of the values in each record below: the second value of a record is its
// Surname. The records carry characters that are special in XML and a line break inside a value,
// so a merge that pasted values in raw would fail.
const QStringList kNames = {QStringLiteral("empid"), QStringLiteral("Surname"), QStringLiteral("Firstname")};
const QList<QStringList> kRecords = {
    {QStringLiteral("12"), QStringLiteral("O'Brien & <Sons>"), QStringLiteral("Anna")},
    {QStringLiteral("14"), QStringLiteral("Jones"), QStringLiteral("Ben\r\nJunior")},
    {QStringLiteral("16"), QStringLiteral("Zed"), QStringLiteral("Cara")},
};

// A whole PDF of the given number of pages, as Qt's PDF engine writes it.
QByteArray pdfOfPages(int pages)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the painter and then the writer before the buffer is read. The
        // PDF's closing part is written only when painting ends, so reading the buffer inside the
        // block would give an unfinished file.
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        for (int page = 1; page <= pages; ++page) {
            // A new writer already stands on its first page, so three pages take two calls of
            // newPage.
            if (page > 1)
                writer.newPage();
            painter.drawText(100, 100, QStringLiteral("Letter %1").arg(page));
        }
    }
    return buffer.data();
}

// False when the file cannot be opened or takes fewer bytes than given. An existing file is
// overwritten, which lets the rows of a test reuse one name, and the file is closed on return, so
// other programs can read it at once.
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
    // Nothing here touches the database, yet it runs on both engines: a class skipped whole
    // from initTestCase leaves QtTest skipping every class run after it in the same process.

    void zipPackageReadsBackWhatItWrites()
    {
        const QByteArray bytes = odtTemplate();
        CZipPackage package;
        QVERIFY(package.Read(bytes));
        // An OpenDocument package has its mimetype member first, so the order of the members must
        // survive the reading.
        QCOMPARE(package.Members().first().name, QStringLiteral("mimetype"));
        QVERIFY(package.Get(QStringLiteral("META-INF/manifest.xml")).contains("manifest:file-entry"));
        // The same package object is read into again: a failed read must also drop the members of
        // the earlier, successful one.
        QVERIFY(!package.Read("not a zip file"));
        QVERIFY(package.Members().isEmpty());
    }

    // Each copy in order on a page of its own, also from a letter that declares no style
    // namespaces of its own; values escaped, a line break kept as one; the field with no
    // column still shows.
    void mergedLettersPrintEachRecordInOrder_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QByteArray>("letter");
        QTest::addColumn<QString>("unknown");
        QTest::newRow("OpenDocument") << QStringLiteral("odt") << odtTemplate() << QStringLiteral("<NoSuchColumn>");
        QTest::newRow("OpenDocument without style namespaces")
            << QStringLiteral("odt") << odtTemplate(false) << QStringLiteral("<NoSuchColumn>");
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
        // Merge returns the reason for a failure as text, so an empty string means that the
        // letters were written.
        QCOMPARE(CMergeDocument::Merge(templatePath, kNames, kRecords, merged), QString());
        QString error;
        const QString pdf = OfficeSuite::ConvertToPdf(merged, m_dir.path(), error);
        QVERIFY2(!pdf.isEmpty(), qPrintable(error));
        const QString text = pdfText(pdf);
        // The text has a form feed between pages; the empty part after a closing one is skipped
        // and not counted as a page.
        const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 3);
        QVERIFY2(pages[0].contains(QStringLiteral("Dear Anna O'Brien & <Sons>,")), qPrintable(pages[0]));
        // The first name holds a line break, so "Dear Ben" and "Junior Jones," stand on separate
        // lines and have to be looked for separately.
        QVERIFY2(pages[1].contains(QStringLiteral("Dear Ben")) && pages[1].contains(QStringLiteral("Junior Jones,")),
                 qPrintable(pages[1]));
        QVERIFY2(pages[2].contains(QStringLiteral("Dear Cara Zed,")), qPrintable(pages[2]));
        for (const QString& page : pages)
            QVERIFY2(page.contains(QStringLiteral("Reference ") + unknown + QStringLiteral(" end")), qPrintable(page));
    }

    // A letter with its header, footer and letterhead, merged for awkward values: a vertical
    // tab and a form feed become line breaks, other control characters go, runs of spaces
    // and tabs stay; every letter has its own header and footer values and the letterhead.
    void letterheadLettersKeepEveryValue_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QByteArray>("letter");
        QTest::addColumn<bool>("frame");
        QTest::newRow("OpenDocument") << QStringLiteral("odt") << odtLetterheadTemplate() << true;
        QTest::newRow("Word") << QStringLiteral("docx") << docxLetterheadTemplate() << false;
    }
    void letterheadLettersKeepEveryValue()
    {
        QFETCH(QString, suffix);
        QFETCH(QByteArray, letter);
        QFETCH(bool, frame);
        if (TestDb::isPostgres())
            QSKIP("The merge reads no database and the office suite is slow: one engine is enough.");
        const QStringList names = {QStringLiteral("Surname"), QStringLiteral("Firstname"), QStringLiteral("homepost")};
        // The "e" after \x01 is a literal of its own because a hexadecimal escape takes in every
        // hex digit that follows: "\x01e" would be the single character 0x1E. With the control
        // character gone the name reads "Anne".
        const QList<QStringList> records = {
            {QStringLiteral("Vee\vTail"), QStringLiteral("Ann\x01") + QStringLiteral("e"), QStringLiteral("AB1      2CD")},
            {QStringLiteral("Form\fFeed"), QStringLiteral("Bo\x1b"), QStringLiteral("X\t\tY")},
        };
        const QString templatePath = m_dir.filePath(QStringLiteral("letterhead.") + suffix);
        QVERIFY(writeFile(templatePath, letter));
        const QString merged = m_dir.filePath(QStringLiteral("letterhead-letters.") + suffix);
        QCOMPARE(CMergeDocument::Merge(templatePath, names, records, merged), QString());
        // The mask keeps the bits for user, group and others and drops Qt's separate owner bits.
        // What is left must be exactly read and write for the user, so nobody else may open the
        // merged letters.
        QCOMPARE(QFile::permissions(merged) & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser);
        QString error;
        const QString pdf = OfficeSuite::ConvertToPdf(merged, m_dir.path(), error);
        QVERIFY2(!pdf.isEmpty(), qPrintable(error));
        const QStringList pages = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 2);
        // The line feeds at the ends are part of the check: "Head Vee" must be followed by a break
        // where the vertical tab stood, and "Foot Bo" by nothing left over from the removed escape
        // character.
        const QList<QStringList> expected = {
            {QStringLiteral("Head Vee\n"), QStringLiteral("Tail"), QStringLiteral("Foot Anne")},
            {QStringLiteral("Head Form\n"), QStringLiteral("Feed"), QStringLiteral("Foot Bo\n")},
        };
        for (qsizetype i = 0; i < pages.size(); ++i) {
            for (const QString& text : expected[i])
                QVERIFY2(pages[i].contains(text), qPrintable(text + QStringLiteral(" not on:\n") + pages[i]));
            // The letterhead's word is looked for only in rows that set frame; for the Word row
            // this check passes unseen.
            QVERIFY2(!frame || pages[i].contains(QStringLiteral("LETTERHEAD")), qPrintable(pages[i]));
        }
        // A run of spaces printed as one shows as one in the text; six show as several.
        QVERIFY2(pages[0].contains(QRegularExpression(QStringLiteral("Post AB1 {3,}2CD end"))), qPrintable(pages[0]));
        QVERIFY2(pages[1].contains(QRegularExpression(QStringLiteral("Post X {2,}Y end"))), qPrintable(pages[1]));
    }

    // The office program keeps temporary files of its own, some of them after a kill: it is
    // given a temporary folder inside the program's own, so that they go with the rest.
    void conversionKeepsItsTemporaryFilesWithTheProgram()
    {
        QTemporaryDir bin;
        QFile office(QDir(bin.path()).filePath(QStringLiteral("soffice")));
        QVERIFY(office.open(QIODevice::WriteOnly));
        const QString whole = m_dir.filePath(QStringLiteral("whole.pdf"));
        QVERIFY(writeFile(whole, pdfOfPages(1)));
        // The script walks its arguments until one is left, the letter, noting the folder after
        // --outdir. Only if TMPDIR names an existing folder does it record that name in tmpdir.txt
        // and copy the ready PDF under the letter's base name, letters.odt giving letters.pdf.
        // Without such a folder there is no PDF and the conversion fails.
        office.write("#!/bin/sh\n"
                     "while [ $# -gt 1 ]; do [ \"$1\" = --outdir ] && out=\"$2\"; shift; done\n"
                     "name=$(basename \"$1\"); [ -d \"$TMPDIR\" ] && printf %s \"$TMPDIR\" > \"$out/tmpdir.txt\" && "
                     "cp \"" + whole.toUtf8() + "\" \"$out/${name%.*}.pdf\"\n");
        office.close();
        QVERIFY(office.setPermissions(office.permissions() | QFileDevice::ExeOwner));
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", bin.path().toUtf8() + ':' + oldPath);
        const QString letters = m_dir.filePath(QStringLiteral("letters.odt"));
        QVERIFY(writeFile(letters, odtTemplate()));
        QString error;
        const QString pdf = OfficeSuite::ConvertToPdf(letters, m_dir.path(), error);
        // Put back before the result is checked: a failing QVERIFY2 returns from the test at once
        // and would leave the changed PATH to the tests after it.
        qputenv("PATH", oldPath);
        QVERIFY2(!pdf.isEmpty(), qPrintable(error));
        QFile given(m_dir.filePath(QStringLiteral("tmpdir.txt")));
        QVERIFY(given.open(QIODevice::ReadOnly));
        const QString folder = QString::fromLocal8Bit(given.readAll());
        const QString own = TemporaryFiles::Template(QString());
        QVERIFY2(folder.startsWith(own), qPrintable(folder));
        // The script saw this folder while it ran, so it must have been removed by the time the
        // conversion returned.
        QVERIFY(!QFileInfo::exists(folder));
    }

    // The office suite's PDF goes to the printer only whole, with a page for each letter at
    // least; what it wrote otherwise is refused, said with the file and why.
    void officeSuitesPdfIsCheckedBeforePrinting_data()
    {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QString>("refusal");
        const QByteArray three = pdfOfPages(3);
        QTest::newRow("whole") << three << QString();
        QTest::newRow("cut short") << three.left(three.size() / 2) << QStringLiteral("it was not written to its end");
        // Eight bytes are enough to take away the %%EOF marker that closes a PDF, though nearly
        // all of the file is there.
        QTest::newRow("cut at its end") << three.chopped(8) << QStringLiteral("it was not written to its end");
        QTest::newRow("fewer pages") << pdfOfPages(2) << QStringLiteral("2 pages of at least 3");
        QTest::newRow("one page") << pdfOfPages(1) << QStringLiteral("1 page of at least 3");
    }
    void officeSuitesPdfIsCheckedBeforePrinting()
    {
        QFETCH(QByteArray, written);
        QFETCH(QString, refusal);
        const QString made = m_dir.filePath(QStringLiteral("made.pdf"));
        QVERIFY(writeFile(made, written));
        // The path of the prepared PDF takes the place of %1; the "%.*" in the script is shell
        // syntax for dropping the suffix and is left alone by arg, which replaces only a percent
        // sign with a number.
        StandInOpener office(QStringLiteral("while [ $# -gt 1 ]; do [ \"$1\" = --outdir ] && out=\"$2\"; shift; done\n"
                                            "name=$(basename \"$1\"); cp '%1' \"$out/${name%.*}.pdf\"")
                                 .arg(made),
                             QStringLiteral("soffice"));
        const QString letters = m_dir.filePath(QStringLiteral("three.odt"));
        QVERIFY(writeFile(letters, odtTemplate()));
        QString error;
        // The last argument is the least number of pages accepted, as for three letters.
        const QString pdf = OfficeSuite::ConvertToPdf(letters, m_dir.path(), error, 3);
        const QString expected = m_dir.filePath(QStringLiteral("three.pdf"));
        if (refusal.isEmpty()) {
            QCOMPARE(pdf, expected);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            return;
        }
        QVERIFY(pdf.isEmpty());
        QVERIFY2(error.contains(QDir::toNativeSeparators(expected) + QStringLiteral(": ") + refusal), qPrintable(error));
        // The accepted row leaves a three.pdf in this same folder, so a refusal must leave no file
        // under that name, neither the refused one nor an earlier one.
        QVERIFY(!QFileInfo::exists(expected));
    }

    // The office suite that fails says why in its first line, which the user is shown; the
    // rest (a stack trace) goes to the log.
    void officeSuitesFailureShowsItsFirstLine()
    {
        StandInOpener office(QStringLiteral("echo 'Error: source file could not be loaded'\n"
                                            "echo '  at frame 1 in soffice.bin'\necho '  at frame 2'\nexit 1"),
                             QStringLiteral("soffice"));
        const QString letters = m_dir.filePath(QStringLiteral("failing.odt"));
        QVERIFY(writeFile(letters, odtTemplate()));
        // Has to be set before the conversion. It also makes the test fail if no such warning
        // comes, which proves that the trace reached the log.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("frame 1 in soffice.bin")));
        QString error;
        QVERIFY(OfficeSuite::ConvertToPdf(letters, m_dir.path(), error).isEmpty());
        QVERIFY2(error.endsWith(QStringLiteral("\n\nError: source file could not be loaded")), qPrintable(error));
        QVERIFY2(!error.contains(QStringLiteral("frame")), qPrintable(error));
    }

    // Merge reports both refusals through its returned text. The second file starts with the
    // letters of a zip file but is none, so the template cannot be opened, and no output file may
    // be left behind.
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

    // The first line gives the names, the others the records. Inside quotes a doubled quote stands
    // for one, and commas and line breaks belong to the value, so the five lines of this file hold
    // two records. A quoted empty value and nothing after the last comma both read as empty.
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
