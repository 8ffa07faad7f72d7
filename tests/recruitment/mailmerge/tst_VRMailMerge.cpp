#include "EnterOnLastPage.h"
#include "DocTemplate.h"
#include "EndlessOfficeSuite.h"
#include "MDIChildWnd.h"
#include "OdbcStatement.h"
#include "OfficeSuite.h"
#include "OleContainer.h"
#include "PropertySheetEX.h"
#include "RecruitmentFilters.h"
#include "Settings.h"
#include "StandInOpener.h"
#include "TemporaryFiles.h"
#include "TableFaults.h"
#include "TestMain.h"
#include "TestWait.h"
#include "TypedListCtrl.h"
#include "VRApplicantMailMergePage.h"
#include "VRMailMergeOperationDoc.h"
#include "VRMailMergeOperationView.h"
#include "VRMailMergeQueueView.h"
#include "VRVacancyMailMergePage.h"
#include "VacancyWindowHarness.h"
#include "ZipPackage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {

// The data file's header, in column order. Tests address columns by position, counted from 0:
// Surname is 4, Address 1 is 10, Event 1 Date is 18 and Reference 2 Postcode is 59, the last of
// 60. A name added or moved here shifts those indexes and changes the 60 used to build expected
// records.
const QStringList kVRFieldNames = {"Applicant ID",
                                   "Vacancy Reference",
                                   "Vacancy Post",
                                   "Title",
                                   "Surname",
                                   "Forename",
                                   "Other Names",
                                   "Known As",
                                   "Enquiry Date",
                                   "Vacancy Closing Date",
                                   "Address 1",
                                   "Address 2",
                                   "Address 3",
                                   "Address 4",
                                   "Address 5",
                                   "Postcode",
                                   "Work Email",
                                   "Home Email",
                                   "Event 1 Date",
                                   "Event 1 Time",
                                   "Event 1 Type",
                                   "Event 1 Location",
                                   "Event 1 Participants",
                                   "Event 2 Date",
                                   "Event 2 Time",
                                   "Event 2 Type",
                                   "Event 2 Location",
                                   "Event 2 Participants",
                                   "Event 3 Date",
                                   "Event 3 Time",
                                   "Event 3 Type",
                                   "Event 3 Location",
                                   "Event 3 Participants",
                                   "Event 4 Date",
                                   "Event 4 Time",
                                   "Event 4 Type",
                                   "Event 4 Location",
                                   "Event 4 Participants",
                                   "Reference 1 Surname",
                                   "Reference 1 Forenames",
                                   "Reference 1 Title",
                                   "Reference 1 Position",
                                   "Reference 1 Organisation",
                                   "Reference 1 Address 1",
                                   "Reference 1 Address 2",
                                   "Reference 1 Address 3",
                                   "Reference 1 Address 4",
                                   "Reference 1 Address 5",
                                   "Reference 1 Postcode",
                                   "Reference 2 Surname",
                                   "Reference 2 Forenames",
                                   "Reference 2 Title",
                                   "Reference 2 Position",
                                   "Reference 2 Organisation",
                                   "Reference 2 Address 1",
                                   "Reference 2 Address 2",
                                   "Reference 2 Address 3",
                                   "Reference 2 Address 4",
                                   "Reference 2 Address 5",
                                   "Reference 2 Postcode"};

// Builds an expected line of the data file: each field stands in quotes, also an empty one, with
// quotes inside it doubled, and commas between fields. No line end is added, so the callers place
// the line breaks and can check that the last record has none.
QByteArray quotedLine(const QStringList& fields)
{
    QStringList quoted;
    // The field is taken by value because replace changes the string in place.
    for (QString field : fields)
        quoted << QLatin1Char('"') + field.replace(QLatin1Char('"'), QLatin1String("\"\"")) +
                      QLatin1Char('"');
    return quoted.join(QLatin1Char(',')).toUtf8();
}

// A file that cannot be opened gives a marker text, so a failed comparison tells it apart from a
// file that is there but empty.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A letter as an office suite saves it, cut down: one line with the applicant's names.
QByteArray letterTemplate(const QString& greeting)
{
    // A merge field as OpenDocument text stores it. The column name has to be one of kVRFieldNames
    // for the merge to find its value; the name in angle brackets is the text shown until then.
    const auto field = [](const char* column) {
        return QStringLiteral("<text:database-display text:table-name=\"VRMerge\" text:table-type=\"table\" "
                              "text:column-name=\"%1\" "
                              "text:database-name=\"VRMerge\">&lt;%1&gt;</text:database-display>")
            .arg(QLatin1String(column));
    };
    // The arg call belongs to the paragraph alone, not to the joined text. With the greeting Dear,
    // applicant Ann Hale and vacancy V2025-010, the merged line reads Dear Ann Hale of V2025-010,
    // which is what the printing test looks for.
    const QString content =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
            "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
            "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
            "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
            "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" office:version=\"1.3\">"
            "<office:automatic-styles/><office:body><office:text>") +
        QStringLiteral("<text:p>%1 %2 %3 of %4</text:p>")
            .arg(greeting, field("Forename"), field("Surname"), field("Vacancy Reference")) +
        QStringLiteral("</office:text></office:body></office:document-content>");
    // The mimetype entry is set before the others because OpenDocument wants it first in the
    // archive. The manifest has to name each further part, so a part added here needs an entry
    // there too.
    CZipPackage package;
    package.Set(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text");
    package.Set(QStringLiteral("content.xml"), content.toUtf8());
    package.Set(
        QStringLiteral("META-INF/manifest.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><manifest:manifest "
        "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.3\">"
        "<manifest:file-entry manifest:full-path=\"/\" "
        "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
        "</manifest:manifest>");
    return package.Write();
}

// Returns what pdftotext writes to its standard output, where a form feed ends each page. If the
// program cannot be started the result is empty, which shows in the caller as a wrong number of
// pages.
QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(TestWait::kBoundMs);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// The recruitment letters' merge: the data files byte for byte, the queue producing one
// merged document per template through the operation windows, and the letters marked.
class VRMailMergeTest : public QObject
{
    Q_OBJECT

    VacancyWindowHarness h;
    // Lives as long as the test object, across its test functions. The printed and reviewed
    // folders inside it are made and removed around each test, while data.txt and VRMerge.txt lie
    // beside them and are written again by the tests that use them.
    QTemporaryDir m_dir;

    // The vacancy itself is not made here, so it must already be in the table. Names go into the
    // SQL text as they stand: a single quote would have to come doubled, while the double quote of
    // O"Neil needs nothing. Columns not named here are expected to come out of the merge as empty
    // fields.
    void addApplicant(long id, const QString& vacancy, const QString& surname, const QString& forename)
    {
        h.exec(QStringLiteral(
                   "INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Post], [Surname], [Forename], "
                   "[Rejected], [Accepted]) VALUES (%1, '%2', 'Clerk', '%3', '%4', FALSE, FALSE)")
                   .arg(id)
                   .arg(vacancy, surname, forename));
    }
    // A waiting letter is an action row with NeedToGenerate set and a template name. The template
    // need not be stored for the letter to be listed, which the sorting test uses with made-up
    // names. The vacancy is fixed to V2025-010, the one openQueue filters on, so a letter for
    // another vacancy would need its own insert.
    void addLetter(long id, long applicant, const QString& docTemplate)
    {
        h.exec(QStringLiteral(
                   "INSERT INTO [Applicant_Action] ([ID], [Action], [ApplicantID], [VacancyRef], "
                   "[TemplateAttached], [DocTemplate], [NeedToGenerate], [ResponseReqd], [ActionDate], "
                   "[ActionOwner], [Closed]) VALUES (%1, 'Letter', %2, 'V2025-010', TRUE, '%3', TRUE, FALSE, "
                   "#2025-04-01#, 'TU', FALSE)")
                   .arg(id)
                   .arg(applicant)
                   .arg(docTemplate));
    }
    // A template; padding makes its letter that much longer.
    void addTemplate(const QString& name, const QString& greeting, qsizetype padding = 0)
    {
        // The letter is not stored as a bare file: its bytes are wrapped as a named item in a
        // container, and the container's bytes go into the Document column.
        COleContainer container;
        COleItem item;
        item.name = QStringLiteral("letter.odt");
        item.data = letterTemplate(greeting) + QByteArray(padding, 'p');
        container.items << item;
        OdbcStatement st(*h.other);
        // The document is binary, so it is bound as a parameter and not put into the SQL text as
        // the other helpers do. As the statement is prepared directly, its bracketed names have to
        // go through the connection's rewriter here. The row has InUse false, and the merge tests
        // still produce letters from it.
        st.prepare(h.other->rewriter().rewrite(QStringLiteral(
            "INSERT INTO [VRStdDoc] ([Description], [Document], [InUse]) VALUES (?, ?, FALSE)")));
        st.bindParameters({name, container.Write()});
        st.execute();
    }
    // "needToGenerate|dateProduced|template" of the action.
    QString letterState(long id)
    {
        // The result has two parts, such as pending| or done|2025-04-02, with the time of day cut
        // off the date. An action that no longer exists gives two empty texts and so a lone |. The
        // CASE turns the flag into a word, so the answer does not depend on how a database spells
        // true.
        return h.text(QStringLiteral("SELECT CASE WHEN [NeedToGenerate] THEN 'pending' ELSE 'done' END FROM "
                                     "[Applicant_Action] WHERE [ID] = %1")
                          .arg(id)) +
               QLatin1Char('|') +
               h.text(QStringLiteral("SELECT [DateProduced] FROM [Applicant_Action] WHERE [ID] = %1").arg(id))
                   .left(10);
    }
    // The list is read anew from the document template on each call, so a window that has closed
    // itself drops out of it. That is how runWizard learns that an operation is over.
    QList<CVRMailMergeOperationDoc*> operations()
    {
        QList<CVRMailMergeOperationDoc*> docs;
        for (CDocument* doc :
             h.app->GetDocTemplate(QStringLiteral("CVRMailMergeOperationView"))->GetDocuments())
            docs << static_cast<CVRMailMergeOperationDoc*>(doc);
        return docs;
    }
    // Needs a document that was opened with its window. One built directly, as in dataFileRecord,
    // has no view to return.
    static CVRMailMergeOperationView* viewOf(CVRMailMergeOperationDoc* doc)
    {
        return static_cast<CVRMailMergeOperationView*>(doc->GetViews().front());
    }
    // Next on the settings page, the production from its timer, then Finish (or Enter on the
    // last page) with Yes; *note, when asked for, is what the last page says of the letters
    // for review.
    void runWizard(CVRMailMergeOperationDoc* doc, bool printDirectly, QString* note = nullptr, bool byEnter = false)
    {
        // The sheet must still stand on its first page, so an operation can be run through here
        // once. After the last wait the window is closed and doc must not be used again.
        CPropertySheetEX* sheet = viewOf(doc)->GetSheet();
        QCOMPARE(sheet->GetActiveIndex(), 0);
        auto* settings = static_cast<CPropertyPage*>(sheet->GetPage(0));
        settings
            ->GetDlgItem<QAbstractButton>(printDirectly
                                              ? CVRMailMergeOperationInitialSettingsPage::IDC_PRINT
                                              : CVRMailMergeOperationInitialSettingsPage::IDC_REVIEW)
            ->setChecked(true);
        sheet->RouteCommand(ID_WIZNEXT);
        // The letters are produced from a timer after Next, not inside the call, so the test has
        // to wait until the wizard reaches its last page by itself.
        QTRY_COMPARE_WITH_TIMEOUT(sheet->GetActiveIndex(), 2, TestWait::kBoundMs);
        if (note) {
            // The note has to be read before Finish, because the page goes with the window.
            // isHidden asks whether the label itself was hidden; isVisible would also depend on
            // the windows around it.
            auto* label = static_cast<CPropertyPage*>(sheet->GetPage(2))->GetDlgItem<QLabel>(
                CVRMailMergeOperationConfirmationPage::IDC_REVIEW_COPY);
            QVERIFY(label);
            *note = label->isHidden() ? QString() : label->text();
        }
        if (byEnter)
            QVERIFY(PressEnterOnLastPage(sheet));
        else
            sheet->RouteCommand(ID_WIZFINISH);
        QTRY_VERIFY_WITH_TIMEOUT(!operations().contains(doc), TestWait::kBoundMs);
    }
    // Selects each row on top of those already selected and presses Produce, which opens an
    // operation window per template. The action ids are collected first, while the list still
    // shows the rows that were chosen.
    QList<long> selectAllAndProduce(CVRMailMergeQueueView* queue)
    {
        CTypedListCtrl* list = queue->GetList();
        QList<long> ids;
        for (int row = 0; row < list->GetRowCount(); ++row) {
            list->topLevelItem(row)->setSelected(true);
            ids << long(list->GetRowData(row));
        }
        queue->OnProduce();
        h.settle();
        return ids;
    }
    // The filter is shared by the program, so it is reset before it is set and again in cleanup;
    // otherwise one test's choice would reach the next. It must be complete before the queue
    // opens. The result is null when no queue could be opened, which the callers check.
    CVRMailMergeQueueView* openQueue()
    {
        RecruitmentQueueFilter().Reset();
        RecruitmentQueueFilter().TemplateTest = true;
        RecruitmentQueueFilter().TemplateMode = 0;
        RecruitmentQueueFilter().VacancyRef = QStringLiteral("V2025-010");
        RecruitmentQueueFilter().SortColumns = {1};
        CDocument* doc = h.app->GetDocTemplate(QStringLiteral("CVRMailMergeQueueView"))->OpenDocumentFile();
        return doc ? static_cast<CVRMailMergeQueueView*>(doc->GetViews().front()) : nullptr;
    }

private slots:
    void init()
    {
        h.setUp();
        // With cp -t the target folder comes first, so a file name added after the command is the
        // file to copy. What would go to the printer lands in the printed folder, where a test can
        // read it.
        Settings::setValue(QStringLiteral("Programs/PrintCommand"),
                           QStringLiteral("cp -t ") + m_dir.filePath(QStringLiteral("printed")));
        QDir(m_dir.path()).mkpath(QStringLiteral("printed"));
        QDir(m_dir.path()).mkpath(QStringLiteral("reviewed"));
    }
    void cleanup()
    {
        h.tearDown();
        RecruitmentQueueFilter().Reset();
        // The folders are removed after each test because later ones expect to find exactly one
        // file, or none, in them.
        QDir(m_dir.filePath(QStringLiteral("printed"))).removeRecursively();
        QDir(m_dir.filePath(QStringLiteral("reviewed"))).removeRecursively();
    }

    // One letter's record on awkward values: a value's quotes doubled inside its own quotes,
    // a comma or a line break kept inside, a date cut to its day, an empty date quoted empty.
    void dataFileRecord_data()
    {
        // The sqlValue is an SQL expression with its own quotes, put into the UPDATE as it stands.
        // The field is the position of the column in the record, and written is the expected text
        // before quotedLine quotes it.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("sqlValue");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("written");
        // In the file this surname must read "O""Hara ""Jr""", with each inner quote doubled and
        // the whole in quotes.
        QTest::newRow("quote") << "Surname"
                               << "'O\"Hara \"Jr\"'" << 4 << "O\"Hara \"Jr\"";
        QTest::newRow("comma") << "Address1"
                               << "'1, High Street'" << 10 << "1, High Street";
        QTest::newRow("line break") << "Address2"
                                    << "'Flat 2' || CHAR(13) || CHAR(10) || 'Rear'" << 11 << "Flat 2\r\nRear";
        QTest::newRow("apostrophe") << "KnownAs"
                                    << "'D''Arcy'" << 7 << "D'Arcy";
        QTest::newRow("date") << "EnquiryDate"
                              << "#2025-02-03#" << 8 << "2025-02-03";
        QTest::newRow("null date") << "Event1Date"
                                   << "NULL" << 18 << "";
        QTest::newRow("event time") << "Event2Time"
                                    << "'10:30'" << 24 << "10:30";
        QTest::newRow("referee") << "Ref2Postcode"
                                 << "'AB1 2CD'" << 59 << "AB1 2CD";
    }
    // The operation window shows its sheet and nothing of the form under it.
    void operationWindowShowsOnlySheet()
    {
        CDocument* doc = h.app->GetDocTemplate(QStringLiteral("CVRMailMergeOperationView"))->OpenDocumentFile();
        QVERIFY(doc);
        CVRMailMergeOperationView* view = viewOf(static_cast<CVRMailMergeOperationDoc*>(doc));
        QLabel* form = nullptr;
        // The label is found by its text, so the text here has to stay the same as on the form.
        for (QLabel* label : view->findChildren<QLabel*>())
            if (label->text() == QLatin1String("Hi there!"))
                form = label;
        QVERIFY(form);
        // The label's area is pictured twice, first with the label shown and then with it hidden.
        // If the sheet covers it, the two pictures are equal. The position is mapped to the view
        // because grab expects the view's own coordinates.
        const QRect where(form->mapTo(view, QPoint(0, 0)), form->size());
        const QImage shown = view->grab(where).toImage();
        form->hide();
        QCOMPARE(view->grab(where).toImage(), shown);
        doc->OnCloseDocument();
    }

    void dataFileRecord()
    {
        QFETCH(QString, column);
        QFETCH(QString, sqlValue);
        QFETCH(int, field);
        QFETCH(QString, written);
        // PostgreSQL names this function CHR. The line break row is the one that uses it; the
        // other rows pass unchanged.
        if (sqlValue.contains(QLatin1String("CHAR(13)")) && h.other->engine() == SqlEngine::PostgreSQL)
            sqlValue.replace(QLatin1String("CHAR("), QLatin1String("CHR("));
        addApplicant(41, QStringLiteral("V2025-010"), QStringLiteral("Hale"), QStringLiteral("Ann"));
        h.exec(QStringLiteral("UPDATE [Applicant] SET [%1] = %2 WHERE [ApplicantID] = 41")
                   .arg(column, sqlValue));
        addLetter(501, 41, QStringLiteral("Invite"));

        // The document is built without a window: writing the data file needs just its items and
        // the database.
        CVRMailMergeOperationDoc doc;
        doc.AddItem({QStringLiteral("Invite"), 41, 501});
        doc.AddItem({QStringLiteral("Invite"), 41, 501});
        const QString path = m_dir.filePath(QStringLiteral("data.txt"));
        QVERIFY(doc.WriteMergeFile(path, true));

        QStringList values(60);
        values[0] = QStringLiteral("41");
        values[1] = QStringLiteral("V2025-010");
        values[2] = QStringLiteral("Clerk");
        values[4] = QStringLiteral("Hale");
        values[5] = QStringLiteral("Ann");
        values[8] = QString(); // no enquiry date
        // Set after the basic values so that it can replace one of them. In the quote row, index 4
        // changes from Hale to the awkward surname; in the null date row, index 18 stays empty.
        values[field] = written;
        // The same applicant twice gives two records.
        const QByteArray record = quotedLine(values);
        // Compared byte for byte: line breaks are CR LF and stand between records, with none after
        // the last one.
        QCOMPARE(readAll(path), quotedLine(kVRFieldNames) + "\r\n" + record + "\r\n" + record);
    }

    // The templates' file: the names and one record of placeholders, no line end after it;
    // the standard documents window rewrites it beside the database.
    void templateFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("VRMerge.txt"));
        QVERIFY(WriteRecruitmentTemplateMergeFile(path));
        QCOMPARE(readAll(path),
                 quotedLine(kVRFieldNames) + "\r\n" + quotedLine(QStringList(60, QStringLiteral("XXXXX"))));
        const QString beside = GetRecruitmentMergeFilePath();
        QVERIFY(beside.endsWith(QLatin1String("/VRMerge.txt")));
        // An earlier copy is removed first, so finding the file afterwards proves that opening the
        // window wrote it.
        QFile::remove(beside);
        QVERIFY(h.app->GetDocTemplate(QStringLiteral("CVRStandardDocsView"))->OpenDocumentFile());
        QCOMPARE(readAll(beside), readAll(path));
    }

    // The Applicant button opens the letter's applicant and leaves that window the active
    // one, with the keyboard; the queue keeps the row.
    void queueApplicantActivatesTheApplicant()
    {
        addApplicant(41, QStringLiteral("V2025-010"), QStringLiteral("Hale"), QStringLiteral("Ann"));
        addApplicant(42, QStringLiteral("V2025-010"), QStringLiteral("Ives"), QStringLiteral("Cy"));
        addLetter(501, 41, QStringLiteral("Invite"));
        addLetter(502, 42, QStringLiteral("Invite"));
        CVRMailMergeQueueView* queue = openQueue();
        QVERIFY(queue);
        CTypedListCtrl* list = queue->GetList();
        QCOMPARE(list->GetRowCount(), 2);
        list->SelectRow(1);
        // The test does not count on the order of the two rows. It reads the action id in the
        // chosen one and works out whose letter it is: 501 belongs to applicant 41 and 502 to 42.
        const long id = list->GetRowData(1) == 501 ? 41 : 42;
        queue->GetDlgItem<QAbstractButton>(CVRMailMergeQueueView::IDC_APPLICANT)->click();
        h.settle();
        CVRApplicantView* applicant = h.findApplicant(id);
        QVERIFY(applicant);
        QCOMPARE(h.frame->MDIClient()->activeSubWindow(), static_cast<QMdiSubWindow*>(applicant->GetParentFrame()));
        QCOMPARE(list->GetSelectedRow(), 1);
    }

    // Letters of two templates chosen in the queue open two windows, each with its own
    // letters; each run merges one document per template (one reviewed, one printed through
    // the office suite) and Finish marks exactly its letters; a letter not chosen stays.
    void queueProducesOneDocumentPerTemplate()
    {
        // Printing goes through the real office suite. Asking for it first gives a clear reason
        // for the failure instead of a wait that runs out inside the wizard.
        QVERIFY2(!OfficeSuite::Program().isEmpty(), "the office suite is not installed (scripts/install-deps)");
        addTemplate(QStringLiteral("Invite"), QStringLiteral("Dear"));
        addTemplate(QStringLiteral("Regret"), QStringLiteral("Sorry"));
        addApplicant(41, QStringLiteral("V2025-010"), QStringLiteral("Hale"), QStringLiteral("Ann"));
        // A surname with a quote and a comma would split or shift the columns if the data file
        // were quoted wrongly; it is looked for whole on the printed page.
        addApplicant(42, QStringLiteral("V2025-010"), QStringLiteral("O\"Neil, Jr"), QStringLiteral("Bo"));
        addApplicant(43, QStringLiteral("V2025-010"), QStringLiteral("Ives"), QStringLiteral("Cy"));
        addLetter(501, 41, QStringLiteral("Invite"));
        addLetter(502, 43, QStringLiteral("Regret"));
        addLetter(503, 42, QStringLiteral("Invite"));
        // The command gets the document for review as its first argument. It moves the file away
        // instead of copying it, which leaves the temporary folder empty for the check at the end
        // of the test.
        StandInOpener opener(QStringLiteral("mv \"$1\" ") + m_dir.filePath(QStringLiteral("reviewed")));

        CVRMailMergeQueueView* queue = openQueue();
        QVERIFY(queue);
        QCOMPARE(queue->GetList()->GetRowCount(), 3);
        selectAllAndProduce(queue);
        addLetter(504, 43, QStringLiteral("Invite")); // queued after the choice: not produced

        const QList<CVRMailMergeOperationDoc*> docs = operations();
        QCOMPARE(docs.size(), 2);
        // The order in which the two windows are listed is not relied on: the titles are sorted
        // before they are compared, and the documents are told apart by template name.
        QStringList titles;
        for (CVRMailMergeOperationDoc* doc : docs)
            titles << QStringLiteral("%1 (%2)").arg(doc->GetTitle()).arg(doc->m_nItems);
        titles.sort();
        QCOMPARE(titles, (QStringList{"Mail Merge - Invite (2)", "Mail Merge - Regret (1)"}));

        CVRMailMergeOperationDoc* invite =
            docs[0]->m_strTemplateName == QLatin1String("Invite") ? docs[0] : docs[1];
        CVRMailMergeOperationDoc* regret = invite == docs[0] ? docs[1] : docs[0];
        QString printedNote;
        QString reviewNote;
        runWizard(invite, true, &printedNote);
        // Enter on the last page finishes as Finish does, never cancels.
        runWizard(regret, false, &reviewNote, true);
        // The letters for review are a temporary copy: the user is told it goes at the program's end.
        QCOMPARE(printedNote, QString());
        QVERIFY2(reviewNote.contains(TemporaryFiles::Template(QStringLiteral("Mail Merge "))), qPrintable(reviewNote));
        QVERIFY2(reviewNote.endsWith(QLatin1String("save them elsewhere to keep them.")), qPrintable(reviewNote));
        QVERIFY2(h.boxes->messages.isEmpty(), qPrintable(h.boxes->messages.join(QLatin1Char('\n'))));

        const QStringList printed = QDir(m_dir.filePath(QStringLiteral("printed"))).entryList(QDir::Files);
        QCOMPARE(printed.size(), 1);
        // A form feed ends each page, so splitting leaves an empty piece after the last one.
        // Dropping it leaves one text per letter.
        const QStringList pages = pdfText(m_dir.filePath(QStringLiteral("printed/") + printed.first()))
                                      .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 2);
        QVERIFY2(pages[0].contains(QStringLiteral("Dear Ann Hale of V2025-010")), qPrintable(pages[0]));
        QVERIFY2(pages[1].contains(QStringLiteral("Dear Bo O\"Neil, Jr of V2025-010")), qPrintable(pages[1]));
        QTRY_COMPARE_WITH_TIMEOUT(
            QDir(m_dir.filePath(QStringLiteral("reviewed"))).entryList(QDir::Files).size(), 1,
            TestWait::kBoundMs);

        const QString today = QDate::currentDate().toString(Qt::ISODate);
        for (long id : {501, 502, 503})
            QCOMPARE(letterState(id), QStringLiteral("done|") + today);
        QCOMPARE(letterState(504), QStringLiteral("pending|"));
        // The queue refreshed itself: only the letter still to produce is listed.
        QCOMPARE(queue->GetList()->GetRowCount(), 1);
        // The patterns are reduced to their file names because entryList matches names, not paths.
        // Neither the applicants' data nor the merged letters may be left behind by the two runs.
        QVERIFY(QDir::temp()
                    .entryList({QFileInfo(TemporaryFiles::Template(QStringLiteral("applicants-*"))).fileName(),
                                QFileInfo(TemporaryFiles::Template(QStringLiteral("Mail Merge *"))).fileName()})
                    .isEmpty());
    }

    // A letter whose applicant is gone is left out of the merge and reported; it stays in
    // the queue while the other letter of the run is marked produced.
    void missingApplicantIsReportedAndStaysPending()
    {
        addTemplate(QStringLiteral("Invite"), QStringLiteral("Dear"));
        addApplicant(41, QStringLiteral("V2025-010"), QStringLiteral("Hale"), QStringLiteral("Ann"));
        // Applicant 99 is never added. The letter is listed first, so the run has to go on to the
        // next letter after the one it leaves out.
        addLetter(501, 99, QStringLiteral("Invite"));
        addLetter(502, 41, QStringLiteral("Invite"));
        StandInOpener opener(QStringLiteral("mv \"$1\" ") + m_dir.filePath(QStringLiteral("reviewed")));

        // The operation is started straight from a list of template, applicant and action id,
        // without the queue.
        CVRMailMergeOperationDoc* doc = CVRMailMergeOperationDoc::StartOperation(
            {{QStringLiteral("Invite"), 99, 501}, {QStringLiteral("Invite"), 41, 502}});
        QVERIFY(doc);
        runWizard(doc, false);
        QTRY_COMPARE_WITH_TIMEOUT(
            QDir(m_dir.filePath(QStringLiteral("reviewed"))).entryList(QDir::Files).size(), 1,
            TestWait::kBoundMs);
        QCOMPARE(h.boxes->messages,
                 QStringList{
                     "The letters of these applicants were not produced, because an applicant or its vacancy "
                     "could not be found: 99.\nThey stay in the mail merge queue."});
        QCOMPARE(letterState(501), QStringLiteral("pending|"));
        QCOMPARE(letterState(502), QStringLiteral("done|") + QDate::currentDate().toString(Qt::ISODate));
    }

    // A letter another user produced or deleted after it was chosen is left out of the merge
    // and named; it is not marked again, so it is produced once. The other letter is merged
    // and marked.
    void letterNoLongerWaitingIsLeftOut_data()
    {
        // theirs is what the other user does while the operation is open, and state is what
        // letterState must give for action 501 afterwards. In the first row the date has to stay
        // 2025-04-02: today's date would mean that the letter had been marked a second time.
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("state");
        QTest::newRow("produced by another user: left out, produced once")
            << "UPDATE [Applicant_Action] SET [NeedToGenerate] = FALSE, [DateProduced] = #2025-04-02# WHERE [ID] = 501"
            << "done|2025-04-02";
        QTest::newRow("deleted by another user: left out") << "DELETE FROM [Applicant_Action] WHERE [ID] = 501" << "|";
        // As ids once were given again: the letter is found by its action and the applicant
        // the queue read, so the newcomer's letter is neither merged for applicant 41 nor
        // marked, and stays queued.
        QTest::newRow("deleted, its id another applicant's new letter: left out, his stays queued")
            << "DELETE FROM [Applicant_Action] WHERE [ID] = 501" << "pending|";
    }
    void letterNoLongerWaitingIsLeftOut()
    {
        QFETCH(QString, theirs);
        QFETCH(QString, state);
        addTemplate(QStringLiteral("Invite"), QStringLiteral("Dear"));
        addApplicant(41, QStringLiteral("V2025-010"), QStringLiteral("Hale"), QStringLiteral("Ann"));
        addApplicant(42, QStringLiteral("V2025-010"), QStringLiteral("Ross"), QStringLiteral("Ian"));
        addLetter(501, 41, QStringLiteral("Invite"));
        addLetter(502, 42, QStringLiteral("Invite"));
        StandInOpener opener(QStringLiteral("mv \"$1\" ") + m_dir.filePath(QStringLiteral("reviewed")));
        CVRMailMergeOperationDoc* doc = CVRMailMergeOperationDoc::StartOperation(
            {{QStringLiteral("Invite"), 41, 501}, {QStringLiteral("Invite"), 42, 502}});
        QVERIFY(doc);
        // Run after the operation has taken its list and before the wizard starts, so the
        // operation still holds action 501 for applicant 41.
        h.exec(theirs);
        // The last two rows run the same SQL and differ in this step alone, which is chosen by the
        // row's name. Renaming that row means changing this text too.
        if (QByteArray(QTest::currentDataTag()).startsWith("deleted, its id")) {
            addApplicant(43, QStringLiteral("V2025-010"), QStringLiteral("Ives"), QStringLiteral("Cy"));
            addLetter(501, 43, QStringLiteral("Invite"));
        }
        runWizard(doc, false);
        QTRY_COMPARE_WITH_TIMEOUT(QDir(m_dir.filePath(QStringLiteral("reviewed"))).entryList(QDir::Files).size(), 1,
                                  TestWait::kBoundMs);
        // The message names applicant 41 in each case, also when id 501 belongs to applicant 43 by
        // now, because it speaks of the letter that was chosen.
        QCOMPARE(h.boxes->messages,
                 QStringList{"These letters were not produced, because another user has produced or deleted them "
                             "since they were chosen: applicant 41 (action 501)."});
        QCOMPARE(letterState(501), state);
        QCOMPARE(letterState(502), QStringLiteral("done|") + QDate::currentDate().toString(Qt::ISODate));
    }

    // The merge's temporary files (the applicants' data, the working folder, the letters for
    // review) are named as the program's others and made for the user alone: the data and the
    // folder go with the window, the letters for review at the program's end.
    void temporaryFilesGoWithTheProgram()
    {
        addTemplate(QStringLiteral("Invite"), QStringLiteral("Dear"));
        addApplicant(41, QStringLiteral("V2025-010"), QStringLiteral("Hale"), QStringLiteral("Ann"));
        addLetter(502, 41, QStringLiteral("Invite"));
        // This command copies the file and leaves the original where it is, so the test can follow
        // what becomes of the temporary one.
        StandInOpener opener(StandInOpener::CopyInto(m_dir.filePath(QStringLiteral("reviewed"))));
        QTemporaryDir tmp;
        const QByteArray oldTmp = qgetenv("TMPDIR");
        // Temporary files go to a folder made for this test, so what is found there comes from
        // this run. It must be set before the operation starts, and the old value is kept to be
        // put back at the end.
        qputenv("TMPDIR", tmp.path().toUtf8());
        CVRMailMergeOperationDoc* doc =
            CVRMailMergeOperationDoc::StartOperation({{QStringLiteral("Invite"), 41, 502}});
        QVERIFY(doc);
        runWizard(doc, false);
        QTRY_COMPARE_WITH_TIMEOUT(
            QDir(m_dir.filePath(QStringLiteral("reviewed"))).entryList(QDir::Files).size(), 1,
            TestWait::kBoundMs);
        const QDir folder(tmp.path());
        // An empty name gives the prefix that the program's temporary files share, here without
        // its folder.
        const QString own = QFileInfo(TemporaryFiles::Template(QString())).fileName();
        // The window has closed itself after Finish: only the letters for review are left.
        const QFileInfoList left = folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QCOMPARE(left.size(), 1);
        QVERIFY2(left.front().fileName().startsWith(own + QStringLiteral("Mail Merge ")), qPrintable(left.front().fileName()));
        // Of the file's permissions, reading by the group and by others is picked out, and neither
        // may be set.
        QCOMPARE(left.front().permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        // Called here in place of the program's end; after it the folder must be empty, hidden
        // files included.
        TemporaryFiles::RemoveOwn();
        QCOMPARE(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        // A null value means that the variable was not set at all. It is then removed again, since
        // setting it to an empty text would not be the same.
        if (oldTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTmp);
    }

    // Letters printed directly are with the office suite as long as it takes, however long: a
    // window says so, with a Cancel that stops the conversion; the wizard goes back to its
    // settings with nothing printed, nothing said and the letter still to produce.
    void aLongConversionForPrintingShowsItsProgressWithCancel()
    {
        addTemplate(QStringLiteral("Invite"), QStringLiteral("Dear"));
        addApplicant(41, QStringLiteral("V2025-010"), QStringLiteral("Hale"), QStringLiteral("Ann"));
        addLetter(504, 41, QStringLiteral("Invite"));
        EndlessOfficeSuite office;
        QVERIFY(office.Made());
        CVRMailMergeOperationDoc* doc = CVRMailMergeOperationDoc::StartOperation({{QStringLiteral("Invite"), 41, 504}});
        QVERIFY(doc);
        CPropertySheetEX* sheet = viewOf(doc)->GetSheet();
        static_cast<CPropertyPage*>(sheet->GetPage(0))
            ->GetDlgItem<QAbstractButton>(CVRMailMergeOperationInitialSettingsPage::IDC_PRINT)
            ->setChecked(true);
        // The conversion runs on the window's thread: the Cancel is pressed from its events.
        QString shown;
        QTimer presser;
        // Each tick does nothing until the conversion is running and its window is visible. The
        // label is read before the click, while the window is still there, and the timer is
        // stopped first so that Cancel is pressed once.
        connect(&presser, &QTimer::timeout, this, [&] {
            if (!office.Converting())
                return;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<QProgressDialog*>(window); progress && progress->isVisible()) {
                    shown = progress->labelText();
                    presser.stop();
                    progress->findChild<QPushButton*>()->click();
                }
        });
        // The timer has to be running before Next, because the test gets no turn of its own while
        // the conversion holds the thread.
        presser.start(5);
        sheet->RouteCommand(ID_WIZNEXT);
        // The sheet stands on page 0 before Next as well, so the page alone would prove nothing.
        // Waiting also for the end of the office process shows that Cancel stopped it.
        QVERIFY(QTest::qWaitFor([&] { return office.Ended() && sheet->GetActiveIndex() == 0; }, TestWait::kBoundMs));
        QVERIFY2(shown.startsWith(QStringLiteral("Converting the letters for printing.")), qPrintable(shown));
        QVERIFY2(h.boxes->messages.isEmpty(), qPrintable(h.boxes->messages.join(QLatin1Char('\n'))));
        QCOMPARE(QDir(m_dir.filePath(QStringLiteral("printed"))).entryList(QDir::Files), QStringList());
        doc->OnCloseDocument();
        QCOMPARE(letterState(504), QStringLiteral("pending|"));
    }

    // A template whose letter cannot be written whole (a file-size limit met as a disk that
    // fills): the user is told with the file and the reason, and no letter is made or marked.
    void templateCutShortIsSaid()
    {
        // The padding of 20 MiB makes the letter larger than the limit of 16 MiB set below, so
        // writing it must fail part of the way.
        addTemplate(QStringLiteral("Invite"), QStringLiteral("Dear"), 20 * 1024 * 1024);
        addApplicant(41, QStringLiteral("V2025-010"), QStringLiteral("Hale"), QStringLiteral("Ann"));
        addLetter(503, 41, QStringLiteral("Invite"));
        StandInOpener opener(StandInOpener::CopyInto(m_dir.filePath(QStringLiteral("reviewed"))));
        CVRMailMergeOperationDoc* doc =
            CVRMailMergeOperationDoc::StartOperation({{QStringLiteral("Invite"), 41, 503}});
        QVERIFY(doc);
        rlimit before{};
        ::getrlimit(RLIMIT_FSIZE, &before);
        rlimit limit = before;
        // Just the soft limit is lowered, so the process may raise it again afterwards. A write
        // beyond it fails with EFBIG, provided the process ignores the signal SIGXFSZ, whose
        // default action would end it.
        limit.rlim_cur = 16 * 1024 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        viewOf(doc)->GetSheet()->RouteCommand(ID_WIZNEXT);
        // The first message shows that the write has failed. The limit covers the whole process,
        // so it is lifted as soon as it has served.
        QTRY_VERIFY_WITH_TIMEOUT(!h.boxes->messages.isEmpty(), TestWait::kBoundMs);
        ::setrlimit(RLIMIT_FSIZE, &before);
        // What failed, then the wizard's own word that no letters were made.
        QTRY_COMPARE_WITH_TIMEOUT(h.boxes->messages.size(), 2, TestWait::kBoundMs);
        // The order matters: the cause comes first and the wizard's general message last.
        QCOMPARE(h.boxes->messages.back(), QStringLiteral("Failed to create mail merge documents."));
        const QString told = h.boxes->messages.front();
        QVERIFY2(told.startsWith(QStringLiteral("The letter template could not be written.")), qPrintable(told));
        // The reason is compared with the system's own text for the error, so the test does not
        // depend on its wording or language.
        QVERIFY2(told.contains(QStringLiteral("Template.odt: ") + QString::fromLocal8Bit(std::strerror(EFBIG))),
                 qPrintable(told));
        // The opener copies into the folder: still a folder, with no file in it.
        const QString reviewed = m_dir.filePath(QStringLiteral("reviewed"));
        QVERIFY(QFileInfo(reviewed).isDir());
        QCOMPARE(QDir(reviewed).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList());
        doc->OnCloseDocument();
        QCOMPARE(letterState(503), QStringLiteral("pending|"));
    }

    // A template with no stored document fails the run: the user is told, the wizard goes
    // back to its settings, and nothing is marked when the window is closed.
    void missingTemplateFails()
    {
        addApplicant(41, QStringLiteral("V2025-010"), QStringLiteral("Hale"), QStringLiteral("Ann"));
        // No template called Nowhere is stored, so the letter can be chosen but not produced.
        addLetter(501, 41, QStringLiteral("Nowhere"));
        CVRMailMergeOperationDoc* doc =
            CVRMailMergeOperationDoc::StartOperation({{QStringLiteral("Nowhere"), 41, 501}});
        QVERIFY(doc);
        CPropertySheetEX* sheet = viewOf(doc)->GetSheet();
        sheet->RouteCommand(ID_WIZNEXT);
        QTRY_COMPARE_WITH_TIMEOUT(h.boxes->messages, QStringList{"Failed to create mail merge documents."},
                                  TestWait::kBoundMs);
        QCOMPARE(sheet->GetActiveIndex(), 0);
        doc->OnCloseDocument();
        QCOMPARE(letterState(501), QStringLiteral("pending|"));
    }

    // The applicant's page lists produced letters while its box is ticked (as it opens)
    // and only those still to produce once cleared; Produce wants a chosen line.
    void applicantPageListsLetters()
    {
        addApplicant(41, QStringLiteral("V2025-010"), QStringLiteral("Hale"), QStringLiteral("Ann"));
        addLetter(501, 41, QStringLiteral("Invite"));
        addLetter(502, 41, QStringLiteral("Regret"));
        h.exec(QStringLiteral(
            "UPDATE [Applicant_Action] SET [NeedToGenerate] = FALSE, [DateProduced] = #2025-04-02# "
            "WHERE [ID] = 502"));
        CVRApplicantView* view = h.openApplicant(41);
        QVERIFY(view);
        auto* page = static_cast<CVRApplicantMailMergePage*>(view->GetPage(CVRApplicantView::MailMerge));
        QVERIFY(page && view->GetSheet()->SetActivePage(page));
        h.settle();
        CTypedListCtrl* list = page->List();
        QCOMPARE(list->GetRowCount(), 2);
        // Still to produce first: its action date shows; the produced one shows its day.
        QCOMPARE(list->GetCellText(0, 1), QStringLiteral("No"));
        QCOMPARE(list->GetCellText(0, 3), QStringLiteral("Invite"));
        QCOMPARE(list->GetCellText(1, 1), QStringLiteral("Yes"));
        // The first column is empty for the produced letter, which is how it differs from the
        // waiting one beside its Yes.
        QCOMPARE(list->GetCellText(1, 0), QString());
        auto* box = page->GetDlgItem<QAbstractButton>(CVRApplicantMailMergePage::IDC_INCLUDE_PRODUCED);
        // The box is ticked when the page opens, so one click clears it. The list must have
        // changed by the time click returns, as nothing is waited for.
        box->click();
        QCOMPARE(list->GetRowCount(), 1);
        QCOMPARE(long(list->GetRowData(0)), 501L);
        // Clearing the selection makes sure that Produce finds no chosen line, whatever the
        // reloaded list has selected.
        list->clearSelection();
        page->OnProduce();
        QCOMPARE(h.boxes->messages, QStringList{"Please select a line."});
        QVERIFY(operations().isEmpty());
    }

    // An applicant window with unsaved changes is asked about once; Cancel opens no
    // operation, No opens it without saving.
    void unsavedRecruitmentDataIsAskedAbout()
    {
        addApplicant(41, QStringLiteral("V2025-010"), QStringLiteral("Hale"), QStringLiteral("Ann"));
        CVRApplicantView* view = h.openApplicant(41);
        QVERIFY(view);
        // Setting the flag is enough to make the window count as unsaved; no field is changed.
        view->GetDocument()->SetModifiedFlag(true);
        h.boxes->messages.clear();
        h.boxes->answer = IDCANCEL;
        // Cancel gives no document at all. Neither a letter 501 nor a template Invite is added in
        // this test, and with No the operation still opens, so both are looked for no earlier than
        // the run.
        QVERIFY(!CVRMailMergeOperationDoc::StartOperation({{QStringLiteral("Invite"), 41, 501}}));
        QCOMPARE(h.boxes->messages,
                 QStringList{"You have unsaved data.\nIf you do not save it first, the mail merge may not produce the "
                             "results you intended.\n\nDo you want to save the data now?"});
        QVERIFY(operations().isEmpty());
        h.boxes->answer = IDNO;
        QVERIFY(CVRMailMergeOperationDoc::StartOperation({{QStringLiteral("Invite"), 41, 501}}));
        // The messages are not cleared between the two calls, so two in all means one question for
        // each.
        QCOMPARE(h.boxes->messages.size(), 2);
        QVERIFY(view->GetDocument()->IsModified());
    }

    // A heading sorts ascending; the same heading again reverses the order.
    void queueSortsByHeading()
    {
        addApplicant(41, QStringLiteral("V2025-010"), QStringLiteral("Hale"), QStringLiteral("Ann"));
        // The names are added out of order, so neither ascending nor descending order can come
        // about by the order of insertion.
        addLetter(501, 41, QStringLiteral("Beta"));
        addLetter(502, 41, QStringLiteral("Alpha"));
        addLetter(503, 41, QStringLiteral("Gamma"));
        CVRMailMergeQueueView* queue = openQueue();
        QVERIFY(queue);
        const auto column0 = [queue] {
            QStringList texts;
            for (int row = 0; row < queue->GetList()->GetRowCount(); ++row)
                texts << queue->GetList()->GetCellText(row, 0);
            return texts;
        };
        queue->OnColumnClick(2); // the last heading clicked is remembered for the run
        queue->OnColumnClick(0);
        QCOMPARE(column0(), (QStringList{"Alpha", "Beta", "Gamma"}));
        queue->OnColumnClick(0);
        QCOMPARE(column0(), (QStringList{"Gamma", "Beta", "Alpha"}));
        // Column 0 was left descending. A click on another heading in between makes it a new
        // choice, so the next click starts ascending again and does not reverse.
        queue->OnColumnClick(2);
        queue->OnColumnClick(0);
        QCOMPARE(column0(), (QStringList{"Alpha", "Beta", "Gamma"}));
    }

    // Delete on the vacancy's page takes the chosen letters off their actions, after Yes; a
    // delete the database refuses is shown in its words, and every letter stays; a letter
    // whose action another user deleted is named and the others are deleted, also when a new
    // letter of another applicant took its action's id (as ids once were given again): the
    // letter is found by its action and the applicant the list read, and his stays queued.
    void vacancyPageDeletesLetters_data()
    {
        // The word steers the test: refused makes the database reject the change, gone and reused
        // remove one action behind the page's back, and an empty text is the plain case.
        QTest::addColumn<QString>("fault");
        QTest::newRow("deleted") << "";
        QTest::newRow("refused by the database") << "refused";
        QTest::newRow("one action deleted by another user") << "gone";
        QTest::newRow("one action deleted, its id another applicant's letter") << "reused";
    }
    void vacancyPageDeletesLetters()
    {
        QFETCH(QString, fault);
        addApplicant(41, QStringLiteral("V2025-010"), QStringLiteral("Hale"), QStringLiteral("Ann"));
        addLetter(501, 41, QStringLiteral("Invite"));
        addLetter(502, 41, QStringLiteral("Regret"));
        CVRVacancyView* view = h.openVacancy(QStringLiteral("V2025-010"));
        QVERIFY(view);
        auto* page = h.show<CVRVacancyMailMergePage>(view);
        QVERIFY(page);
        QCOMPARE(page->List()->GetRowCount(), 2);
        page->List()->clearSelection();
        page->List()->topLevelItem(1)->setSelected(true);
        const long chosen = long(page->List()->GetRowData(1));
        // The answer is empty both when a letter was taken off its action and when the action
        // itself is gone, so one query serves both.
        const QString letterOf = QStringLiteral("SELECT [DocTemplate] FROM [Applicant_Action] WHERE [ID] = %1");
        // Deleting a letter here changes the action's row and does not remove it, so updates are
        // what the database has to refuse.
        if (fault == QLatin1String("refused"))
            TableFaults::RefuseUpdates(*h.app->GetDatabase(false), QStringLiteral("Applicant_Action"),
                                       QStringLiteral("letters are kept"));
        const long other = long(page->List()->GetRowData(0));
        // Both template names are read before anything is deleted, because the report is later
        // searched for them. Which letter stands in which row is not assumed.
        const QString chosenLetter = h.text(letterOf.arg(chosen));
        const QString otherLetter = h.text(letterOf.arg(other));
        if (fault == QLatin1String("gone") || fault == QLatin1String("reused")) {
            // In these two cases both rows are chosen, and then the action of the second is
            // deleted directly in the table. The page is not told, so its list still shows the
            // lost letter.
            page->List()->topLevelItem(0)->setSelected(true);
            h.exec(QStringLiteral("DELETE FROM [Applicant_Action] WHERE [ID] = %1").arg(chosen));
        }
        // The freed id goes to a letter of applicant 42. A delete that went by the id alone would
        // take this letter away.
        if (fault == QLatin1String("reused")) {
            addApplicant(42, QStringLiteral("V2025-010"), QStringLiteral("Ives"), QStringLiteral("Cy"));
            addLetter(chosen, 42, QStringLiteral("Offer"));
        }
        h.boxes->answer = IDYES;
        page->OnDelete();
        // Two messages are expected: the question answered with Yes, then the database's own
        // words. The steps after this branch expect a deletion, so the test ends here.
        if (fault == QLatin1String("refused")) {
            QCOMPARE(h.boxes->messages.size(), 2);
            QVERIFY2(h.boxes->messages.last().contains(QLatin1String("letters are kept")),
                     qPrintable(h.boxes->messages.last()));
            QCOMPARE(page->List()->GetRowCount(), 2);
            QVERIFY(!h.text(letterOf.arg(chosen)).isEmpty());
            return;
        }
        QCOMPARE(h.text(letterOf.arg(chosen)), fault == QLatin1String("reused") ? QStringLiteral("Offer") : QString());
        // With the id reused, the row is looked up with its applicant and its flag, to show that
        // the new letter still waits. The length of the list is compared in the other cases: one
        // of two letters is left in the plain case, and none when one was lost and the other
        // deleted.
        if (fault == QLatin1String("reused"))
            QCOMPARE(h.text(QStringLiteral("SELECT COUNT(*) FROM [Applicant_Action] WHERE [ID] = %1 AND "
                                           "[ApplicantID] = 42 AND [NeedToGenerate] = TRUE")
                                .arg(chosen)),
                     QStringLiteral("1"));
        else
            QCOMPARE(page->List()->GetRowCount(), fault.isEmpty() ? 1 : 0);
        // The question itself is the last message here, so a deletion that succeeds is not
        // reported.
        if (fault.isEmpty()) {
            QCOMPARE(h.boxes->messages.last(),
                     QStringLiteral("Do you want to delete the selected mail merge letters?"));
            return;
        }
        QCOMPARE(h.boxes->messages.size(), 2);
        const QString told = h.boxes->messages.last();
        // The report must name the lost letter and not the deleted one. Searching for the names
        // works because neither Invite nor Regret is part of the other.
        QVERIFY2(told.startsWith(QLatin1String("The action of this letter no longer exists")) &&
                     told.contains(chosenLetter) && !told.contains(otherLetter) &&
                     told.endsWith(QLatin1String("The other selected letters were deleted.")),
                 qPrintable(told));
        // The letter that was still there has been deleted, although the one chosen with it was
        // lost.
        QCOMPARE(h.text(letterOf.arg(other)), QString());
    }
};

PERSONNEL_TEST(VRMailMergeTest)
#include "tst_VRMailMerge.moc"
