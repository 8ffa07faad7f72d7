/*
 * Drives the document lists of the applicant's page, the vacancy's page and the standard documents
 * window from the outside, by calling their commands and answering the dialogs and message boxes
 * those raise. A fixture built before each test holds a database, the application with its main
 * frame, a recorder for the boxes and a second connection that stands for another user. Tests open
 * a page through a helper, run a command under a script of dialog steps, then compare the list,
 * the boxes shown and the rows read over the second connection. Two of the slots do their work in
 * a run started by another test, against that test's database.
 */
#include "CmdUI.h"
#include "Database.h"
#include "DocTemplate.h"
#include "DocTemplates.h"
#include "DocumentMark.h"
#include "DocumentRow.h"
#include "FrameworkControls.h"
#include "InsertObjectSteps.h"
#include "MainFrame.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "ModalScript.h"
#include "OdbcStatement.h"
#include "OleContainer.h"
#include "OtherUserProcess.h"
#include "ProgramEnd.h"
#include "ProfileSet.h"
#include "PropertySheetEX.h"
#include "RecruitmentHold.h"
#include "RecruitmentViews.h"
#include "StandInOpener.h"
#include "TableFaults.h"
#include "TakenMeanwhile.h"
#include "TestApp.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TestWait.h"
#include "TypedListCtrl.h"
#include "VRApplicantDoc.h"
#include "VRApplicantDocumentsPage.h"
#include "VRApplicantView.h"
#include "VRDocPropertiesDlg.h"
#include "VRDocumentList.h"
#include "VRStandardDocsView.h"
#include "VRStdDocNameDlg.h"
#include "VRVacancyDoc.h"
#include "VRVacancyDocumentsPage.h"
#include "VRVacancyView.h"

#include <QApplication>
#include <QScopeGuard>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>

// The Documents page of the demonstration company's applicant 1 (pending on V2025-001) and
// the standard recruitment documents window.
class VRDocumentsTest : public QObject
{
    Q_OBJECT

    QString connect;
    // The checks read through this connection instead of the application's own, and the changes a
    // test makes behind the page's back mostly go through it too, so the page meets them as it
    // would meet another session's.
    std::unique_ptr<CDatabase> other; // another user's connection
    // Keeps the text of the boxes shown and supplies their replies: the standing answer is Yes
    // from init, a test may change it, and a list of answers serves a sequence of boxes such as
    // the warning and the question before a delete.
    std::unique_ptr<MessageBoxRecorder> boxes;
    std::unique_ptr<CKybApp> app;
    std::unique_ptr<CMainFrame> frame;
    // Belongs to the test object and is not reset in cleanup, so the tests share one folder, and a
    // name such as ref.txt is written again by each test that uses it.
    QTemporaryDir files;

    // Gives the first column of the first row as text, so counts are compared as "0" or "1". No
    // row gives a null string, which QString compares as equal to an empty one; a check that must
    // tell a missing row from an empty value needs a COUNT as well.
    QString text(const QString& sql)
    {
        // The statement is driven directly here, so its SQL has to be put through the connection's
        // rewriter by hand. The ExecuteSQL calls in the tests pass the same bracketed style as it
        // stands.
        OdbcStatement st(*other);
        st.execDirect(other->rewriter().rewrite(sql));
        return st.fetch() ? st.getText(1) : QString();
    }
    // The first item of a stored document, as its column holds it.
    COleItem storedItem(const QString& table, const QString& key, const QVariant& owner,
                        const QString& description)
    {
        QList<QPair<QString, QVariant>> columns;
        // Documents of an applicant or a vacancy are found by owner and description together,
        // standard documents by description alone. An empty key therefore leaves the owner out:
        // "[VRStdDoc]" with "Invitation" is looked up by [Description] only, and the owner passed
        // is ignored.
        if (!key.isEmpty())
            columns.append({key, owner});
        columns.append({QStringLiteral("[Description]"), description});
        const auto bytes = CDocumentRow(table, QStringLiteral("[Document]"), columns).ReadDocument(*other);
        COleContainer c;
        // Nothing read, bytes that do not parse and a container without items all end as a default
        // item. That lets a caller poll with QTRY_COMPARE while the editor has yet to save: the
        // comparison fails and is tried again instead of reading from an empty list.
        if (!bytes || !c.Read(*bytes) || c.items.isEmpty())
            return COleItem();
        return c.items.front();
    }
    // Finds the row by the same columns as storedItem and asks over the other user's connection.
    // The description is part of the key, so after a rename it has to be asked under the new name.
    bool inUse(const QString& table, const QString& key, const QVariant& owner, const QString& description)
    {
        QList<QPair<QString, QVariant>> columns;
        if (!key.isEmpty())
            columns.append({key, owner});
        columns.append({QStringLiteral("[Description]"), description});
        return CDocumentRow(table, QStringLiteral("[Document]"), columns).IsInUse(*other);
    }
    QString file(const QString& name, const QByteArray& content)
    {
        // WriteOnly truncates, so a file left by an earlier test is replaced, not added to. The
        // destructor closes the file on return, which puts the content on disk before the caller
        // hands the path to a dialog.
        QFile f(files.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return f.fileName();
    }
    // Opens applicant 1's window and brings its Documents page to the front. It reports trouble as
    // nullptr instead of using QVERIFY, whose bare return does not compile in a function with a
    // result; callers verify the pointer before using it. When viewOut is given it is set only on
    // success.
    CVRApplicantDocumentsPage* documentsPage(CVRApplicantView** viewOut = nullptr)
    {
        if (!OpenApplicantWindow(1))
            return nullptr;
        // The first open document decides the result, since each path through the body returns.
        // This relies on applicant 1's window being the one open, which holds because cleanup
        // closes the documents after each test.
        for (CDocument* doc : app->GetDocTemplate(QStringLiteral("CVRApplicantView"))->GetDocuments()) {
            CVRApplicantView* view = static_cast<CVRApplicantDoc*>(doc)->GetApplicantView();
            // The cast is unchecked: it relies on the Documents index of the sheet holding this
            // very page type.
            auto* page = static_cast<CVRApplicantDocumentsPage*>(view->GetPage(CVRApplicantView::Documents));
            if (!page || !view->GetSheet()->SetActivePage(page))
                return nullptr;
            if (viewOut)
                *viewOut = view;
            return page;
        }
        return nullptr;
    }
    // The control is used without a check, so the id must belong to the window passed.
    bool enabled(CTemplateWnd* wnd, int id) { return wnd->GetDlgItem(id)->isEnabled(); }
    // The order is Insert, Properties, Activate, Delete, and the expected lists in the tests
    // depend on it. An empty list gives {true, false, false, false}: a document can be added, but
    // there is none to act on.
    QList<bool> pageButtons(CVRApplicantDocumentsPage* page)
    {
        return {enabled(page, CVRDocumentList::IDC_INSERT), enabled(page, CVRDocumentList::IDC_PROPERTIES),
                enabled(page, CVRDocumentList::IDC_ACTIVATE), enabled(page, CVRDocumentList::IDC_DELETE)};
    }
    // The standard recruitment documents window, opened by its menu command.
    CVRStandardDocsView* openStandardDocuments()
    {
        if (!frame->RouteCommand(32924))
            return nullptr;
        // Runs the events posted while the window opened before the frame's subwindows are
        // searched for it.
        QCoreApplication::processEvents();
        CVRStandardDocsView* view = nullptr;
        // The search goes through the widgets because the command hands back no window. If several
        // matched, the last would be returned, but standardDocuments checks that the command is
        // disabled while one is open.
        for (QMdiSubWindow* window : frame->MDIClient()->subWindowList())
            if (auto* found = window->findChild<CVRStandardDocsView*>())
                view = found;
        return view;
    }
    // The script has to be built before this call, because the action blocks in its modal dialogs
    // while the steps answer them. Stopping it afterwards ends its part before the test goes on,
    // and the check then fails if the script does not report itself done, as when an expected
    // dialog did not appear. A failed QVERIFY leaves just this helper: the test is marked as
    // failed, but the caller runs on.
    void runScript(ModalScript& script, const std::function<void()>& action)
    {
        action();
        script.stop();
        QVERIFY(script.done());
    }
    // The document the two users' properties work on: "Reference", its notes "Signed".
    void insertSignedReference(CVRApplicantDocumentsPage* page)
    {
        // The first step answers the insert dialog, the second the properties. The notes have to
        // be set before typeAndOk is applied, since that presses OK and ends the dialog. Later
        // tests compare against exactly these values, for example the "same notes" row of
        // propertiesOverAnotherUsersOtherChange.
        ModalScript insert({insertFile(file(QStringLiteral("ref.txt"), "Reference")), [](CDialog* dialog) {
                                dialog->SetDlgItemText(CVRDocPropertiesDlg::IDC_NOTES, QStringLiteral("Signed"));
                                typeAndOk(CVRDocPropertiesDlg::IDC_DESCRIPTION, QStringLiteral("Reference"))(dialog);
                            }});
        runScript(insert, [&] { page->Documents()->OnInsert(); });
    }

private slots:
    // Qt Test calls this once, before the first test, while init and cleanup run around every test
    // function and every data row.
    void initTestCase() { RegisterFrameworkControls(); }
    void init()
    {
        // The other user's run works on the test's database.
        const QStringList theirs = OtherUserProcess::Lines();
        // An ordinary run takes a fresh demonstration database for each test, so one may delete
        // applicant 1 without harm to the next. A run started by OtherUserProcess::Run finds the
        // connection string as its first line and must use that database as it stands, because the
        // document it is to change is already there.
        connect = theirs.isEmpty() ? TestDb::freshWithDemo(6) : theirs.at(0);
        other = TestDb::open(connect);
        // Yes is the standing answer, so a test that expects no question has to check that no
        // messages were recorded; an unexpected box would otherwise be answered and passed over.
        boxes = std::make_unique<MessageBoxRecorder>(IDYES);
        app = TestApp::on(connect);
        // Marks on open documents are taken under these initials, and the boxes name the holder by
        // them. Tests that play another user in this process switch them just for the taking of a
        // mark and then put "TU" back.
        app->SetUserInitials(QStringLiteral("TU"));
        app->SetUserProfile(std::make_shared<CProfileSet>());
        frame = std::make_unique<CMainFrame>(*app);
        QVERIFY(frame->LoadFrame(128));
        // documentsPage and vacancyDocuments look their template up by name, so the templates have
        // to be registered before a test body runs.
        RegisterDocTemplates(*app);
        frame->show();
    }
    void cleanup()
    {
        app->CloseAllDocuments(true);
        // The windows closed go before the connection their pages' marks were taken on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Taken down against the order of init: the frame was built on a reference to the
        // application and so goes before it. The box recorder goes last, so it is still there for
        // any box raised while the rest closes.
        frame.reset();
        app.reset();
        other.reset();
        boxes.reset();
    }

    // A file inserted from disk is stored at once, not in use; the buttons follow the list.
    void insertedFileIsStoredWhole()
    {
        CVRApplicantDocumentsPage* page = documentsPage();
        QVERIFY(page);
        CTypedListCtrl* list = page->Documents()->List();
        QCOMPARE(list->GetRowCount(), 0);
        // With no row to act on, Insert is the one command offered.
        QCOMPARE(pageButtons(page), (QList<bool>{true, false, false, false}));

        const QString path = file(QStringLiteral("cv.txt"), "Megan Hughes, curriculum vitae");
        ModalScript script({insertFile(path), typeAndOk(CVRDocPropertiesDlg::IDC_DESCRIPTION,
                                                        QStringLiteral("Megan Hughes CV"))});
        runScript(script, [&] { page->Documents()->OnInsert(); });
        QCOMPARE(list->GetRowCount(), 1);
        QCOMPARE(list->GetCellText(0, 0), QStringLiteral("Megan Hughes CV"));
        // No row is selected by the test, so this also shows that the inserted document becomes
        // the current one.
        QCOMPARE(pageButtons(page), (QList<bool>{true, true, true, true}));
        const COleItem item =
            storedItem(QStringLiteral("[ApplicantOLEDocument]"), QStringLiteral("[ApplicantID]"), 1,
                       QStringLiteral("Megan Hughes CV"));
        QCOMPARE(item.data, QByteArray("Megan Hughes, curriculum vitae"));
        // The stored name is the file's own name without its folder, although the full path was
        // given to the insert dialog.
        QCOMPARE(item.name, QStringLiteral("cv.txt"));
        QVERIFY(!inUse(QStringLiteral("[ApplicantOLEDocument]"), QStringLiteral("[ApplicantID]"), 1,
                       QStringLiteral("Megan Hughes CV")));
        // The row records the vacancy the applicant is pending on besides the applicant, which the
        // insert has to fill in without the user typing it.
        QCOMPARE(
            text(QStringLiteral("SELECT [VacancyRef] FROM [ApplicantOLEDocument] WHERE [ApplicantID] = 1")),
            QStringLiteral("V2025-001"));
        QVERIFY(boxes->messages.isEmpty());
    }

    // A second document of the same name, or a name with a quote or a "|", is refused
    // with the dialog kept open; the user's cancel then stores nothing.
    void badDescriptionsAreRefused_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("message");
        QTest::newRow("duplicate") << "Interview notes"
                                   << "A document already exists with the specified name.";
        // Differs from the stored "Interview notes" in case alone, so the check for a second
        // document of one name must ignore case.
        QTest::newRow("other case") << "INTERVIEW NOTES"
                                    << "A document already exists with the specified name.";
        QTest::newRow("bar") << "Notes | draft"
                             << "Invalid character entered.";
        QTest::newRow("quote") << "Megan's notes"
                               << "Invalid character entered.";
        // Three blanks, not an empty string: the text has to be trimmed before it is tested for
        // being empty, or a document with a blank name would be stored.
        QTest::newRow("empty") << "   "
                               << "Description must be entered.";
    }
    void badDescriptionsAreRefused()
    {
        QFETCH(QString, description);
        QFETCH(QString, message);
        CVRApplicantDocumentsPage* page = documentsPage();
        QVERIFY(page);
        const QString path = file(QStringLiteral("notes.txt"), "Good interview");
        ModalScript first({insertFile(path), typeAndOk(CVRDocPropertiesDlg::IDC_DESCRIPTION,
                                                       QStringLiteral("Interview notes"))});
        runScript(first, [&] { page->Documents()->OnInsert(); });
        // The third step can be used only if the properties are still up after the refusal. Had OK
        // closed them, cancel would find no dialog and the script would be left unfinished.
        ModalScript second(
            {insertFile(path), typeAndOk(CVRDocPropertiesDlg::IDC_DESCRIPTION, description), cancel()});
        runScript(second, [&] { page->Documents()->OnInsert(); });
        // Compared as a whole list, so one refused OK must give exactly one box. The count below
        // then shows that the first document is still the only one stored.
        QCOMPARE(boxes->messages, QStringList{message});
        QCOMPARE(page->Documents()->List()->GetRowCount(), 1);
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [ApplicantOLEDocument]")), QStringLiteral("1"));
    }

    // Activate opens the document in the stand-in editor; its save reaches the row, and
    // closing the window clears the flag and removes the private copy. Delete then removes
    // the row and greys the buttons again.
    void activateEditsAndDeleteRemoves()
    {
        CVRApplicantView* view = nullptr;
        CVRApplicantDocumentsPage* page = documentsPage(&view);
        QVERIFY(page);
        const QString path = file(QStringLiteral("offer.txt"), "Offer");
        ModalScript insert(
            {insertFile(path), typeAndOk(CVRDocPropertiesDlg::IDC_DESCRIPTION, QStringLiteral("Offer"))});
        runScript(insert, [&] { page->Documents()->OnInsert(); });

        // The shell command stands for the user's editor and gets the path of the private copy as
        // $1. Appending to it turns the stored "Offer" into "Offer accepted", so the result proves
        // both that the copy held the old bytes and that the change came back.
        StandInOpener opener(QStringLiteral("printf ' accepted' >> \"$1\""));
        page->Documents()->List()->SelectRow(0);
        page->Documents()->OnActivate();
        QVERIFY(page->Documents()->OpenDocument());
        // Remembered now, while the document is open, because the folder's removal is checked
        // after the document has been closed.
        const QString folder = page->Documents()->OpenDocument()->TemporaryFolder();
        QVERIFY(QFileInfo::exists(folder));
        // The editor is a process of its own and its save is picked up some time after OnActivate
        // returns, so the row is read again and again until it matches or the bound runs out.
        QTRY_COMPARE_WITH_TIMEOUT(storedItem(QStringLiteral("[ApplicantOLEDocument]"),
                                             QStringLiteral("[ApplicantID]"), 1, QStringLiteral("Offer"))
                                      .data,
                                  QByteArray("Offer accepted"), TestWait::kBoundMs);

        // Another user sees it in use and is warned before going on.
        page->Documents()->List()->SelectRow(0);
        // The document is still open for this user when Delete is pressed. The answer is No, so
        // the row stays, yet the checks below find the flag cleared and the private folder gone:
        // the command closes the user's own open document whatever the reply. No warning about
        // another user comes first, as the mark was his own.
        boxes->answer = IDNO;
        boxes->messages.clear();
        page->Documents()->OnDelete();
        QCOMPARE(boxes->messages,
                 QStringList{QStringLiteral("Are you sure you wish to delete this record?")});
        QVERIFY(!inUse(QStringLiteral("[ApplicantOLEDocument]"), QStringLiteral("[ApplicantID]"), 1,
                       QStringLiteral("Offer")));
        QVERIFY(!QFileInfo::exists(folder));

        // Sets the flag straight in the row, as if somebody else had the document open. This time
        // two boxes are expected, the warning and then the usual question, and the delete goes
        // through only because both are answered Yes.
        other->ExecuteSQL(QStringLiteral("UPDATE [ApplicantOLEDocument] SET [InUse] = TRUE"));
        boxes->messages.clear();
        boxes->answers = {IDYES, IDYES};
        page->Documents()->OnDelete();
        QCOMPARE(boxes->messages.size(), 2);
        QVERIFY(boxes->messages.front().startsWith(
            QLatin1String("It appears that this document is currently being edited by another user.\nWe "
                          "recommend that you do not try to delete it")));
        QCOMPARE(page->Documents()->List()->GetRowCount(), 0);
        QCOMPARE(pageButtons(page), (QList<bool>{true, false, false, false}));
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [ApplicantOLEDocument]")), QStringLiteral("0"));
    }

    // Another user opens a document between Activate's look at its mark and its taking: the
    // user is asked as about any document in use, his holder named; No leaves the mark his
    // alone, Yes opens the document beside him.
    void documentOpenedBetweenTheLookAndTheTake_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("No: refused") << int(IDNO);
        QTest::newRow("Yes: opened beside him") << int(IDYES);
    }
    void documentOpenedBetweenTheLookAndTheTake()
    {
        QFETCH(int, answer);
        COleContainer letter;
        letter.items << COleItem{COleItem::Embedded, QStringLiteral("offer.txt"), QStringLiteral("Text"), QString(), "Dear"};
        // The row is made first without a document, and the container's bytes are then written
        // into it through CDocumentRow. Both happen before the page opens, so its list already
        // shows the row when it is selected.
        other->ExecuteSQL(QStringLiteral("INSERT INTO [ApplicantOLEDocument] ([ApplicantID], [Description], [InUse]) "
                                         "VALUES (1, 'Offer', FALSE)"));
        const CDocumentRow offer(QStringLiteral("[ApplicantOLEDocument]"), QStringLiteral("[Document]"),
                                 {{QStringLiteral("[ApplicantID]"), 1}, {QStringLiteral("[Description]"), QStringLiteral("Offer")}});
        QVERIFY(offer.Write(*other, letter.Write(), std::nullopt));
        CVRApplicantDocumentsPage* page = documentsPage();
        QVERIFY(page);
        page->Documents()->List()->SelectRow(0);
        // The command "true" ends at once and leaves the file alone, so no save can interfere with
        // the marks being counted.
        StandInOpener opener(QStringLiteral("true"));
        // Has to be in place before OnActivate, because the mark must be taken inside that call,
        // after the page has looked and found the document free. Took() below confirms that this
        // happened; without it the test could pass on an ordinary, undisturbed activation.
        TakenMeanwhile jb(*app, *app->GetDatabase(false), offer, QStringLiteral("JB"), connect);
        boxes->answer = answer;
        page->Documents()->OnActivate();
        QVERIFY(jb.Took());
        QCOMPARE(boxes->messages,
                 QStringList{QStringLiteral("It appears that this document is currently being edited by another user.\nWe "
                                            "recommend that you do not try to edit it until they have finished.\n\nJB "
                                            "has it open.\n\nAttempt to edit the document anyway?")});
        QCOMPARE(page->Documents()->OpenDocument() != nullptr, answer == IDYES);
        // The marks are counted per holder: Yes adds the user's to JB's, which makes 2, and No
        // leaves 1. The next check makes sure that the one remaining is JB's and not the user's.
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [DocumentMarks]")), answer == IDYES ? QStringLiteral("2") : QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [DocumentMarks] WHERE [UserID] = 'JB'")), QStringLiteral("1"));
    }

    // Another user opens a document while its delete's question stands, one that was free
    // when asked: the Yes deletes nothing under him, says why and leaves his mark.
    void documentOpenedWhileTheDeleteQuestionStands()
    {
        other->ExecuteSQL(QStringLiteral("INSERT INTO [ApplicantOLEDocument] ([ApplicantID], [Description], [InUse]) "
                                         "VALUES (1, 'Offer', FALSE)"));
        CVRApplicantDocumentsPage* page = documentsPage();
        QVERIFY(page);
        page->Documents()->List()->SelectRow(0);
        // Declared outside the hook so that the mark outlives it: it must still be held after
        // OnDelete has returned, and is let go when the test function ends, before cleanup takes
        // the application down.
        std::unique_ptr<CDocumentMark> mark;
        QStringList shown;
        // A hook is used instead of the recorder's prepared answers because something has to
        // happen while the question stands. It takes the mark at the question and acknowledges any
        // other box with OK.
        SetMessageBoxHook([&](const QString& text, unsigned) {
            shown << text;
            if (text != QLatin1String("Are you sure you wish to delete this record?"))
                return int(IDOK);
            // The mark is taken as JB and the initials are put back before the hook returns, so
            // the page carries on as TU and meets the mark as somebody else's.
            app->SetUserInitials(QStringLiteral("JB"));
            mark = std::make_unique<CDocumentMark>(
                CDocumentRow(QStringLiteral("[ApplicantOLEDocument]"), QStringLiteral("[Document]"),
                             {{QStringLiteral("[ApplicantID]"), 1}, {QStringLiteral("[Description]"), QStringLiteral("Offer")}}));
            const bool taken = mark->Take(*app->GetDatabase(false));
            app->SetUserInitials(QStringLiteral("TU"));
            // If the mark could not be taken the reply is No, so nothing is deleted under false
            // conditions and the check on the mark below fails plainly.
            return taken ? int(IDYES) : int(IDNO);
        });
        page->Documents()->OnDelete();
        // The hook refers to local variables of this test, so it must be removed before they go
        // out of scope.
        SetMessageBoxHook({});
        QVERIFY(mark && mark->IsHeld());
        // The order matters: the question comes first and the refusal second, so the page has to
        // look at the marks again after the Yes and not rely on what it saw before asking.
        QCOMPARE(shown, (QStringList{QStringLiteral("Are you sure you wish to delete this record?"),
                                     QStringLiteral("Another user opened the document while you were asked, so it has "
                                                    "not been deleted.\n\nJB has it open.")}));
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [ApplicantOLEDocument]")), QStringLiteral("1"));
        QCOMPARE(page->Documents()->List()->GetRowCount(), 1);
    }

    // A linked file is kept by its path only: the row says so, and Activate opens the file
    // where it is.
    void linkedFileOpensInPlace()
    {
        CVRApplicantDocumentsPage* page = documentsPage();
        QVERIFY(page);
        const QString path = file(QStringLiteral("portfolio.txt"), "Designs");
        // The second argument asks for a link to the file instead of a copy of it.
        ModalScript insert({insertFile(path, true),
                            typeAndOk(CVRDocPropertiesDlg::IDC_DESCRIPTION, QStringLiteral("Portfolio"))});
        runScript(insert, [&] { page->Documents()->OnInsert(); });
        QCOMPARE(page->Documents()->List()->GetCellText(0, 2), path);
        QCOMPARE(text(QStringLiteral("SELECT [Location] FROM [ApplicantOLEDocument]")), path);
        // [Type] is the flag that tells a linked document from an embedded one; the count shows
        // that it was set on this row.
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [ApplicantOLEDocument] WHERE [Type] = TRUE")),
                 QStringLiteral("1"));
        const COleItem item = storedItem(QStringLiteral("[ApplicantOLEDocument]"),
                                         QStringLiteral("[ApplicantID]"), 1, QStringLiteral("Portfolio"));
        QCOMPARE(item.kind, COleItem::Linked);
        QVERIFY(item.data.isEmpty());

        const QString opened = files.filePath(QStringLiteral("opened"));
        StandInOpener opener(QStringLiteral("printf '%s' \"$1\" > '%1'").arg(opened));
        page->Documents()->List()->SelectRow(0);
        page->Documents()->OnActivate();
        // Gives an empty string while the file is missing, and likewise between the shell creating
        // it and printf filling it, so the retry below waits through both states.
        const auto argument = [&opened] {
            QFile f(opened);
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(argument(), path, TestWait::kBoundMs);
        page->Documents()->CloseDocument();
        QVERIFY(!inUse(QStringLiteral("[ApplicantOLEDocument]"), QStringLiteral("[ApplicantID]"), 1,
                       QStringLiteral("Portfolio")));
        // Opening and closing a linked file must leave the stored item as it was: still a link,
        // with no bytes taken in from the file.
        QCOMPARE(storedItem(QStringLiteral("[ApplicantOLEDocument]"), QStringLiteral("[ApplicantID]"), 1,
                            QStringLiteral("Portfolio")),
                 item);
        QVERIFY(boxes->messages.isEmpty());
    }

    // Properties renames and changes the notes; OK with nothing typed changes nothing.
    void propertiesRename()
    {
        CVRApplicantDocumentsPage* page = documentsPage();
        QVERIFY(page);
        ModalScript insert({insertFile(file(QStringLiteral("ref.txt"), "Reference")),
                            typeAndOk(CVRDocPropertiesDlg::IDC_DESCRIPTION, QStringLiteral("Reference"))});
        runScript(insert, [&] { page->Documents()->OnInsert(); });
        // OK with the description unchanged meets the very row being edited. The check for boxes
        // at the end shows that the document's own name is not taken for a duplicate.
        ModalScript untouched({pressOk});
        runScript(untouched, [&] { page->Documents()->OnProperties(); });
        ModalScript rename(
            {typeAndOk(CVRDocPropertiesDlg::IDC_DESCRIPTION, QStringLiteral("First reference"))});
        runScript(rename, [&] { page->Documents()->OnProperties(); });
        QCOMPARE(page->Documents()->List()->GetCellText(0, 0), QStringLiteral("First reference"));
        QCOMPARE(page->Documents()->List()->GetRowCount(), 1);
        QCOMPARE(text(QStringLiteral("SELECT [Description] FROM [ApplicantOLEDocument]")),
                 QStringLiteral("First reference"));
        QVERIFY(boxes->messages.isEmpty());
    }

    // A document's insert or rename the database refuses is said, and its properties stand
    // again with the description and notes typed: OK once the refusal is gone stores them once.
    void refusedPropertiesStandAgainAsTyped_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::newRow("insert") << false;
        QTest::newRow("rename") << true;
    }
    void refusedPropertiesStandAgainAsTyped()
    {
        QFETCH(bool, rename);
        CVRApplicantDocumentsPage* page = documentsPage();
        QVERIFY(page);
        const QString path = file(QStringLiteral("ref.txt"), "Reference");
        // The row to rename has to exist before changes are refused, and it is stored by the page
        // itself so that the list shows it.
        if (rename) {
            ModalScript insert({insertFile(path), typeAndOk(CVRDocPropertiesDlg::IDC_DESCRIPTION, QStringLiteral("Reference"))});
            runScript(insert, [&] { page->Documents()->OnInsert(); });
        }
        // Just the kind of change under test is refused, an UPDATE for the rename and an INSERT
        // for the new document, and the same word is needed again to lift the refusal.
        const QString change = rename ? QStringLiteral("UPDATE") : QStringLiteral("INSERT");
        TableFaults::RefuseChanges(*other, QStringLiteral("ApplicantOLEDocument"), change,
                                   QStringLiteral("documents are kept"));
        QString description;
        QString notes;
        const ModalScript::Step typed = [](CDialog* dialog) {
            dialog->SetDlgItemText(CVRDocPropertiesDlg::IDC_NOTES, QStringLiteral("Signed in March"));
            typeAndOk(CVRDocPropertiesDlg::IDC_DESCRIPTION, QStringLiteral("First reference"))(dialog);
        };
        // Reached only if the properties come up again after the refusal. The fields are read
        // before anything else is done, so they show what the page put there; then the refusal is
        // lifted and OK is pressed without typing again.
        const ModalScript::Step again = [&](CDialog* dialog) {
            description = dialog->GetDlgItemText(CVRDocPropertiesDlg::IDC_DESCRIPTION);
            notes = dialog->GetDlgItemText(CVRDocPropertiesDlg::IDC_NOTES);
            TableFaults::AllowChanges(*other, QStringLiteral("ApplicantOLEDocument"), change);
            pressOk(dialog);
        };
        // A rename starts at the properties, an insert at the choice of the file. After a refused
        // insert the file is not asked for a second time, so just the properties follow.
        ModalScript script(rename ? QList<ModalScript::Step>{typed, again}
                                  : QList<ModalScript::Step>{insertFile(path), typed, again});
        runScript(script, [&] { rename ? page->Documents()->OnProperties() : page->Documents()->OnInsert(); });
        QVERIFY(!boxes->messages.isEmpty());
        // The database's own reason must reach the user in the first box, not merely a statement
        // that storing failed.
        QVERIFY2(boxes->messages.first().contains(QLatin1String("documents are kept")), qPrintable(boxes->messages.first()));
        QCOMPARE(description, QStringLiteral("First reference"));
        QCOMPARE(notes, QStringLiteral("Signed in March"));
        // One row in either case: the refused insert left nothing behind and the repeated OK
        // stored once, and the rename changed the existing row without adding another.
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [ApplicantOLEDocument]")), QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT [Description] FROM [ApplicantOLEDocument] WHERE [Notes] = 'Signed in March'")),
                 QStringLiteral("First reference"));
        QCOMPARE(page->Documents()->List()->GetCellText(0, 0), QStringLiteral("First reference"));
    }

    // Another user deletes the applicant while a document's properties stand: said, nothing
    // stored, and the properties are not put up again, as nothing typed could be stored.
    void aDeletedApplicantIsNotAskedAgain()
    {
        CVRApplicantDocumentsPage* page = documentsPage();
        QVERIFY(page);
        // The applicant is deleted inside the properties step, which is after the page was read
        // and before OK. The delete has to be committed before typeAndOk, because the page stores
        // over another connection and must find the applicant gone.
        ModalScript insert({insertFile(file(QStringLiteral("ref.txt"), "Reference")), [&](CDialog* dialog) {
                                QVERIFY(other->BeginTrans());
                                QVERIFY(HoldApplicant(*other, 1));
                                other->ExecuteSQL(QStringLiteral("DELETE FROM [Applicant] WHERE [ApplicantID] = 1"));
                                QVERIFY(other->CommitTrans());
                                typeAndOk(CVRDocPropertiesDlg::IDC_DESCRIPTION, QStringLiteral("Reference"))(dialog);
                            }});
        runScript(insert, [&] { page->Documents()->OnInsert(); });
        // value(0) gives an empty string when no box was shown, so that case fails as a comparison
        // instead of reading past the end of the list.
        QCOMPARE(boxes->messages.value(0), ApplicantDeletedMessage());
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [ApplicantOLEDocument]")), QStringLiteral("0"));
    }

    // An insert refused by the applicant's delete, or at its transaction's begin, says why in
    // one box, not followed by another that says only that it failed.
    void refusedInsertSaysWhyOnce_data()
    {
        QTest::addColumn<bool>("applicantDeleted"); // else the begin refused
        QTest::newRow("applicant deleted") << true;
        QTest::newRow("begin refused") << false;
    }
    void refusedInsertSaysWhyOnce()
    {
        QFETCH(bool, applicantDeleted);
        CVRApplicantDocumentsPage* page = documentsPage();
        QVERIFY(page);
        const QString why = QStringLiteral("You no longer have a login to the database, so this could not be stored.");
        // The refusal is kept outside the fixture, so it would outlast this test. The guard lifts
        // it even when a failed comparison returns early; otherwise later tests could not store
        // anything.
        auto writesAgain = qScopeGuard([] { ProgramEnd::ClearWriteRefusal(); });
        QList<ModalScript::Step> steps{insertFile(file(QStringLiteral("ref.txt"), "Reference")), [&](CDialog* dialog) {
                                           if (applicantDeleted) {
                                               QVERIFY(other->BeginTrans());
                                               QVERIFY(HoldApplicant(*other, 1));
                                               other->ExecuteSQL(
                                                   QStringLiteral("DELETE FROM [Applicant] WHERE [ApplicantID] = 1"));
                                               QVERIFY(other->CommitTrans());
                                           } else {
                                               ProgramEnd::RefuseWrites(why);
                                           }
                                           typeAndOk(CVRDocPropertiesDlg::IDC_DESCRIPTION, QStringLiteral("Reference"))(dialog);
                                       }};
        // Refused at its begin, the properties stand again as typed, for the user to cancel.
        if (!applicantDeleted)
            steps.append(cancel());
        // Two steps when the applicant is deleted, as the properties must not come back, and three
        // when the begin is refused. The number of steps is thus part of what is tested.
        ModalScript insert(steps);
        runScript(insert, [&] { page->Documents()->OnInsert(); });
        // The whole list is compared, so a second, general box about the failure would break the
        // test.
        QCOMPARE(boxes->messages, QStringList{applicantDeleted ? ApplicantDeletedMessage() : why});
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [ApplicantOLEDocument]")), QStringLiteral("0"));
    }

    // Properties asked for on a document another user deleted since the list was read, with
    // its applicant or on its own, say so in words and read the list again; no properties
    // stand, as there is nothing to change.
    void propertiesOfADocumentGoneSinceTheListWasRead_data()
    {
        QTest::addColumn<bool>("withApplicant");
        QTest::newRow("applicant deleted") << true;
        QTest::newRow("document deleted") << false;
    }
    void propertiesOfADocumentGoneSinceTheListWasRead()
    {
        QFETCH(bool, withApplicant);
        CVRApplicantDocumentsPage* page = documentsPage();
        QVERIFY(page);
        insertSignedReference(page);
        boxes->messages.clear();
        // The document's row is deleted in both cases and the applicant only in one, all in a
        // single transaction, so the page sees either none or all of it. The list on the page
        // still shows the row, which is what makes Properties possible.
        QVERIFY(other->BeginTrans());
        QVERIFY(HoldApplicant(*other, 1));
        other->ExecuteSQL(QStringLiteral("DELETE FROM [ApplicantOLEDocument] WHERE [ApplicantID] = 1"));
        if (withApplicant)
            other->ExecuteSQL(QStringLiteral("DELETE FROM [Applicant] WHERE [ApplicantID] = 1"));
        QVERIFY(other->CommitTrans());
        page->Documents()->List()->SelectRow(0);
        // An empty script, as no dialog is expected: the command has to find the row gone before
        // it puts any properties up.
        ModalScript none({});
        runScript(none, [&] { page->Documents()->OnProperties(); });
        // The page tells the two causes apart: a missing applicant is reported as such, and not as
        // a missing document, although the document is gone in both cases.
        QCOMPARE(boxes->messages, QStringList{withApplicant ? ApplicantDeletedMessage() : DocumentDeletedMessage()});
        QCOMPARE(page->Documents()->List()->GetRowCount(), 0);
    }

    // A document another user deleted while its properties stood is not renamed: said, and the
    // list read again, instead of showing a name nothing has.
    void renameOfADocumentDeletedMeanwhile()
    {
        CVRApplicantDocumentsPage* page = documentsPage();
        QVERIFY(page);
        ModalScript insert({insertFile(file(QStringLiteral("ref.txt"), "Reference")),
                            typeAndOk(CVRDocPropertiesDlg::IDC_DESCRIPTION, QStringLiteral("Reference"))});
        runScript(insert, [&] { page->Documents()->OnInsert(); });
        // The row goes after the properties were read and before OK, so the update finds nothing
        // under the old name. One step is enough, since the properties must not stand again.
        ModalScript rename({[&](CDialog* dialog) {
            other->ExecuteSQL(QStringLiteral("DELETE FROM [ApplicantOLEDocument] WHERE [Description] = 'Reference'"));
            typeAndOk(CVRDocPropertiesDlg::IDC_DESCRIPTION, QStringLiteral("First reference"))(dialog);
        }});
        runScript(rename, [&] { page->Documents()->OnProperties(); });
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("The document was renamed or deleted meanwhile.")});
        QCOMPARE(page->Documents()->List()->GetRowCount(), 0);
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [ApplicantOLEDocument]")), QStringLiteral("0"));
    }

    // A document another user has open keeps its name and notes: OK is refused in words naming
    // him, without a question whose Yes would carry his mark to a name his close never finds,
    // and the properties stand again as typed; once he has closed it, the rename is stored.
    void documentOpenByAnotherUserKeepsItsProperties()
    {
        CVRApplicantDocumentsPage* page = documentsPage();
        QVERIFY(page);
        insertSignedReference(page);
        boxes->messages.clear();
        const CDocumentRow reference(QStringLiteral("[ApplicantOLEDocument]"), QStringLiteral("[Document]"),
                                     {{QStringLiteral("[ApplicantID]"), 1},
                                      {QStringLiteral("[Description]"), QStringLiteral("Reference")}});
        CDocumentMark theirs(reference);
        // The initials are set around Take because the mark is recorded under them; the refusal
        // below names AB for that reason. They are back to "TU" before the page acts, or it would
        // not see the mark as another user's.
        app->SetUserInitials(QStringLiteral("AB"));
        QVERIFY(theirs.Take(*other));
        app->SetUserInitials(QStringLiteral("TU"));
        QString standing;
        const ModalScript::Step rename = typeAndOk(CVRDocPropertiesDlg::IDC_DESCRIPTION, QStringLiteral("First reference"));
        // The second step records what the reopened properties show and then cancels. "First
        // reference" there, while the row still says "Reference", proves that the typed text was
        // kept and not read again from the database.
        ModalScript refused({rename, [&](CDialog* dialog) {
                                 standing = dialog->GetDlgItemText(CVRDocPropertiesDlg::IDC_DESCRIPTION);
                                 cancel()(dialog);
                             }});
        runScript(refused, [&] { page->Documents()->OnProperties(); });
        QCOMPARE(boxes->messages, QStringList{"The document is in use by another user, so nothing of it has been "
                                              "changed. Try again once it is closed.\n\nAB has it open."});
        QCOMPARE(standing, QStringLiteral("First reference"));
        QCOMPARE(text(QStringLiteral("SELECT [Description] FROM [ApplicantOLEDocument]")), QStringLiteral("Reference"));
        QCOMPARE(page->Documents()->List()->GetCellText(0, 0), QStringLiteral("Reference"));

        // With the mark released the very same step is run again and must now go through without a
        // box, so the mark alone was the reason for the refusal.
        QVERIFY(theirs.Release());
        boxes->messages.clear();
        ModalScript stored({rename});
        runScript(stored, [&] { page->Documents()->OnProperties(); });
        QVERIFY2(boxes->messages.isEmpty(), qPrintable(boxes->messages.join(QLatin1Char('|'))));
        QCOMPARE(text(QStringLiteral("SELECT [Description] FROM [ApplicantOLEDocument]")),
                 QStringLiteral("First reference"));
        // Asked under the new name, since a mark carried over by the rename would be found there
        // and no longer under "Reference".
        QVERIFY(!inUse(QStringLiteral("[ApplicantOLEDocument]"), QStringLiteral("[ApplicantID]"), 1,
                       QStringLiteral("First reference")));
    }

    // A change whose transaction cannot begin (here the user's login found gone: nothing more
    // of his is stored) writes nothing and says why, once: the document's properties stand
    // again as typed, and the applicant's own save keeps what was typed; once writes go again,
    // the save goes.
    void refusedAtItsBeginSaysWhy()
    {
        CVRApplicantView* view = nullptr;
        CVRApplicantDocumentsPage* page = documentsPage(&view);
        QVERIFY(page);
        insertSignedReference(page);
        boxes->messages.clear();
        const QString why = QStringLiteral("You no longer have a login to the database, so this could not be stored.");
        ProgramEnd::RefuseWrites(why);
        // Covers an early return from a failed check. The refusal is also lifted by hand further
        // down, because the last part of the test needs writes to work again.
        auto writesAgain = qScopeGuard([] { ProgramEnd::ClearWriteRefusal(); });
        QString notesAgain;
        // The first step changes just the notes and presses OK, and the second finds the
        // properties standing again. The box with the reason comes between the two, and the
        // comparison below allows no other.
        ModalScript properties({[](CDialog* dialog) {
                                    dialog->SetDlgItemText(CVRDocPropertiesDlg::IDC_NOTES, QStringLiteral("Filed"));
                                    pressOk(dialog);
                                },
                                [&](CDialog* dialog) {
                                    notesAgain = dialog->GetDlgItemText(CVRDocPropertiesDlg::IDC_NOTES);
                                    cancel()(dialog);
                                }});
        runScript(properties, [&] { page->Documents()->OnProperties(); });
        QCOMPARE(boxes->messages, QStringList{why});
        QCOMPARE(notesAgain, QStringLiteral("Filed"));
        QCOMPARE(text(QStringLiteral("SELECT [Notes] FROM [ApplicantOLEDocument]")), QStringLiteral("Signed"));

        boxes->messages.clear();
        CVRApplicantDoc* doc = view->GetDocument();
        const QString surname = QStringLiteral("SELECT [Surname] FROM [Applicant] WHERE [ApplicantID] = 1");
        // The surname as stored is read before the field is changed, so the check after the
        // refused save needs no knowledge of the demonstration data.
        const QString stored = text(surname);
        // Set straight in the document's record, in place of typing on a page. WriteApplicant then
        // reports the refusal by returning false and by one box that joins the applicant's number
        // and the reason.
        doc->m_applicant.Surname = QStringLiteral("Typed");
        QVERIFY(!doc->WriteApplicant());
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("Failed to save applicant reference 1\n\n") + why});
        QCOMPARE(text(surname), stored);
        QCOMPARE(doc->m_applicant.Surname, QStringLiteral("Typed"));

        ProgramEnd::ClearWriteRefusal();
        boxes->messages.clear();
        // Saved again without setting the field a second time: this works only because the refused
        // save left "Typed" in the document.
        QVERIFY2(doc->WriteApplicant(), qPrintable(boxes->messages.join(QLatin1Char('|'))));
        QCOMPARE(text(surname), QStringLiteral("Typed"));
    }

    // Two users change one document's notes, each in properties read before the other's OK:
    // the second is refused in words that say what his properties standing again offer, never writes
    // over the first's notes unseen, and his properties stand again as he typed them. OK there
    // stores his once; Cancel keeps the first user's.
    void notesChangedMeanwhileAreNotWrittenOver_data()
    {
        QTest::addColumn<bool>("okAgain");
        QTest::newRow("OK again: stored once") << true;
        QTest::newRow("cancelled: theirs kept") << false;
    }
    void notesChangedMeanwhileAreNotWrittenOver()
    {
        QFETCH(bool, okAgain);
        CVRApplicantDocumentsPage* page = documentsPage();
        QVERIFY(page);
        insertSignedReference(page);
        QString theirs;
        QString description;
        QString notes;
        const ModalScript::Step mine = [&](CDialog* dialog) {
            // The other user runs as a process of its own while these properties stand, so they
            // were read before his change and are out of date when OK is pressed. Run gives back
            // an empty string when his part went well and the failure otherwise, which is checked
            // once the dialogs are done.
            theirs = OtherUserProcess::Run(QStringLiteral("VRDocumentsTest"), QStringLiteral("anotherUserChangesTheNotes"),
                                           {connect, QStringLiteral("Signed by the head of sales")});
            dialog->SetDlgItemText(CVRDocPropertiesDlg::IDC_NOTES, QStringLiteral("Signed and filed"));
            pressOk(dialog);
        };
        // Takes down what the reopened properties show, which must be this user's text and not the
        // other's, and then answers as the data row says. A second OK is the user's consent to
        // storing over the other's notes.
        const ModalScript::Step again = [&](CDialog* dialog) {
            description = dialog->GetDlgItemText(CVRDocPropertiesDlg::IDC_DESCRIPTION);
            notes = dialog->GetDlgItemText(CVRDocPropertiesDlg::IDC_NOTES);
            okAgain ? pressOk(dialog) : cancel()(dialog);
        };
        ModalScript properties({mine, again});
        runScript(properties, [&] { page->Documents()->OnProperties(); });
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        // The words say what the properties standing again offer, not to close a window.
        QCOMPARE(boxes->messages,
                 QStringList{QStringLiteral(
                     "Another user has changed this document's name or notes since you opened its "
                     "properties. What you typed is still there: press OK to store it "
                     "over their change, or Cancel to keep theirs.")});
        QCOMPARE(description, QStringLiteral("Reference"));
        QCOMPARE(notes, QStringLiteral("Signed and filed"));
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [ApplicantOLEDocument]")), QStringLiteral("1"));
        // With OK again the row holds "Signed and filed", with Cancel "Signed by the head of
        // sales". The count above shows that the second OK changed the row and did not add one.
        QCOMPARE(text(QStringLiteral("SELECT [Notes] FROM [ApplicantOLEDocument] WHERE [Description] = 'Reference'")),
                 okAgain ? QStringLiteral("Signed and filed") : QStringLiteral("Signed by the head of sales"));
        QCOMPARE(page->Documents()->List()->GetCellText(0, 0), QStringLiteral("Reference"));
        QCOMPARE(page->Documents()->List()->GetRowCount(), 1);
    }
    // What else another user may do to the document while the properties stand: notes saved
    // again as they were leave nothing to refuse, so the user's are stored without a word; a new
    // name or the row's delete leaves no row as read, which is said and the list read again.
    void propertiesOverAnotherUsersOtherChange_data()
    {
        QTest::addColumn<QStringList>("theirs"); // notes and a new name, or "delete"
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("listed"); // the list's one row after, empty: none
        QTest::addColumn<QString>("notesStored"); // of that row
        const QString gone = QStringLiteral("The document was renamed or deleted meanwhile.");
        // These are the very values insertSignedReference stored, so the other user's save leaves
        // the row as it was read. The page must compare contents, not merely notice that somebody
        // saved.
        QTest::newRow("the same notes") << QStringList{QStringLiteral("Signed"), QStringLiteral("Reference")}
                                        << QStringList{} << QStringLiteral("Reference") << QStringLiteral("Signed and filed");
        // The other user's name and the old notes stay: the update looks for the row as it was
        // read, finds none, and the typed "Signed and filed" is dropped.
        QTest::newRow("renamed") << QStringList{QStringLiteral("Signed"), QStringLiteral("Old reference")}
                                 << QStringList{gone} << QStringLiteral("Old reference") << QStringLiteral("Signed");
        QTest::newRow("deleted") << QStringList{QStringLiteral("delete")} << QStringList{gone} << QString() << QString();
    }
    void propertiesOverAnotherUsersOtherChange()
    {
        QFETCH(QStringList, theirs);
        QFETCH(QStringList, messages);
        QFETCH(QString, listed);
        QFETCH(QString, notesStored);
        CVRApplicantDocumentsPage* page = documentsPage();
        QVERIFY(page);
        insertSignedReference(page);
        QString failed;
        ModalScript properties({[&](CDialog* dialog) {
            failed = theirs.at(0) == QLatin1String("delete")
                         ? OtherUserProcess::Run(QStringLiteral("VRDocumentsTest"),
                                                 QStringLiteral("anotherUserDeletesTheDocument"), {connect})
                         : OtherUserProcess::Run(QStringLiteral("VRDocumentsTest"),
                                                 QStringLiteral("anotherUserChangesTheNotes"), QStringList{connect} + theirs);
            dialog->SetDlgItemText(CVRDocPropertiesDlg::IDC_NOTES, QStringLiteral("Signed and filed"));
            pressOk(dialog);
        }});
        runScript(properties, [&] { page->Documents()->OnProperties(); });
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QCOMPARE(boxes->messages, messages);
        QCOMPARE(page->Documents()->List()->GetRowCount(), listed.isEmpty() ? 0 : 1);
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [ApplicantOLEDocument]")),
                 listed.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
        // Without a row there is no cell or column left to compare; the counts above have already
        // shown that list and table are empty.
        if (listed.isEmpty())
            return;
        QCOMPARE(page->Documents()->List()->GetCellText(0, 0), listed);
        QCOMPARE(text(QStringLiteral("SELECT [Description] FROM [ApplicantOLEDocument]")), listed);
        QCOMPARE(text(QStringLiteral("SELECT [Notes] FROM [ApplicantOLEDocument]")), notesStored);
    }
    // The other user of notesChangedMeanwhileAreNotWrittenOver and
    // propertiesOverAnotherUsersOtherChange: his notes (and a new name when given) through the
    // page's properties; nothing to do in a run of its own.
    void anotherUserChangesTheNotes()
    {
        const QStringList lines = OtherUserProcess::Lines();
        // As a private slot this is also called in an ordinary run, where there are no lines, and
        // it is then skipped. Two lines are the least it needs: the connection, used by init, and
        // the notes.
        if (lines.size() < 2)
            QSKIP("The other user of notesChangedMeanwhileAreNotWrittenOver, run by it");
        CVRApplicantDocumentsPage* page = documentsPage();
        QVERIFY(page);
        ModalScript properties({[&](CDialog* dialog) {
            dialog->SetDlgItemText(CVRDocPropertiesDlg::IDC_NOTES, lines.at(1));
            // A third line is a new name. Without one the description is left as the properties
            // show it.
            if (lines.size() > 2)
                dialog->SetDlgItemText(CVRDocPropertiesDlg::IDC_DESCRIPTION, lines.at(2));
            pressOk(dialog);
        }});
        // No row is selected first: the page is relied on to open with its one document current. A
        // failure here, or any box shown, fails this run and so reaches the test that started it.
        runScript(properties, [&] { page->Documents()->OnProperties(); });
        QVERIFY2(boxes->messages.isEmpty(), qPrintable(boxes->messages.join(QLatin1Char('|'))));
    }
    // The other user of propertiesOverAnotherUsersOtherChange who deletes the document through
    // the page, each question answered yes.
    void anotherUserDeletesTheDocument()
    {
        // Exactly one line, the connection, sets this part apart from both an ordinary run and the
        // one that changes the notes, which has at least two.
        if (OtherUserProcess::Lines().size() != 1)
            QSKIP("The other user of propertiesOverAnotherUsersOtherChange, run by it");
        CVRApplicantDocumentsPage* page = documentsPage();
        QVERIFY(page);
        page->Documents()->OnDelete();
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [ApplicantOLEDocument]")), QStringLiteral("0"));
    }

    // The standard documents window: a new document opens in the editor and is stored from
    // it; a copy has bytes of its own; the buttons need a row.
    void standardDocuments()
    {
        // Clears the demonstration's own standard documents, so the window starts with an empty
        // list and the buttons that need a row can be seen disabled.
        other->ExecuteSQL(QStringLiteral("DELETE FROM [VRStdDoc]"));
        StandInOpener opener(QStringLiteral("printf 'template' > \"$1\""));
        // The same command id as in openStandardDocuments, asked for its state before and after
        // the window opens: enabled first, then disabled.
        CCmdUI ui{32924};
        ui.DoUpdate(frame.get(), true);
        QVERIFY(ui.m_bEnabled);
        CVRStandardDocsView* view = openStandardDocuments();
        QVERIFY(view);
        ui.DoUpdate(frame.get(), true);
        QVERIFY(!ui.m_bEnabled); // one window at a time
        QCOMPARE(view->List()->GetRowCount(), 0);
        QVERIFY(enabled(view, CStandardDocsBase::IDC_ADD));
        QVERIFY(!enabled(view, CStandardDocsBase::IDC_EDIT));
        QVERIFY(!enabled(view, CStandardDocsBase::IDC_COPY));
        QVERIFY(!enabled(view, CStandardDocsBase::IDC_DELETE));

        ModalScript add({typeAndOk(CVRStdDocNameDlg::IDC_NAME, QStringLiteral("Invitation")), insertNew()});
        runScript(add, [&] { view->OnAdd(); });
        QCOMPARE(view->List()->GetRowCount(), 1);
        QVERIFY(enabled(view, CStandardDocsBase::IDC_COPY));
        QTRY_COMPARE_WITH_TIMEOUT(
            storedItem(QStringLiteral("[VRStdDoc]"), QString(), QVariant(), QStringLiteral("Invitation"))
                .data,
            QByteArray("template"), TestWait::kBoundMs);
        QCOMPARE(storedItem(QStringLiteral("[VRStdDoc]"), QString(), QVariant(), QStringLiteral("Invitation"))
                     .name,
                 QStringLiteral("Document.odt"));

        // "Invitation" is already taken, so the first step is refused and the name dialog stays up
        // for the second step, which gives a free name.
        ModalScript copy({typeAndOk(CVRStdDocNameDlg::IDC_NAME, QStringLiteral("Invitation")),
                          typeAndOk(CVRStdDocNameDlg::IDC_NAME, QStringLiteral("Second invitation"))});
        runScript(copy, [&] { view->OnCopy(); });
        QCOMPARE(boxes->messages,
                 QStringList{QStringLiteral("A document already exists with the specified name.")});
        // After the copy neither document is marked: the original opened by Add is no longer in
        // use, and the copy must not inherit a flag from the row it was made from.
        QVERIFY(!inUse(QStringLiteral("[VRStdDoc]"), QString(), QVariant(), QStringLiteral("Invitation")));
        QCOMPARE(storedItem(QStringLiteral("[VRStdDoc]"), QString(), QVariant(),
                            QStringLiteral("Second invitation"))
                     .data,
                 QByteArray("template"));
        QVERIFY(
            !inUse(QStringLiteral("[VRStdDoc]"), QString(), QVariant(), QStringLiteral("Second invitation")));
        QCOMPARE(view->List()->GetRowCount(), 2);

        boxes->messages.clear();
        // Row 0 is "Invitation", as the check on the remaining description shows. That the copy is
        // still there after its original was deleted is what the last comparison is for.
        view->List()->SelectRow(0);
        view->OnDelete();
        QCOMPARE(view->List()->GetRowCount(), 1);
        QCOMPARE(text(QStringLiteral("SELECT [Description] FROM [VRStdDoc]")),
                 QStringLiteral("Second invitation"));
    }

    // The vacancy's page keeps its documents by the vacancy's reference, refuses a second
    // document of one name as the applicant's page does, and its buttons follow the list.
    void vacancyDocuments()
    {
        QVERIFY(OpenVacancyWindow(QStringLiteral("V2025-001")));
        auto docs = app->GetDocTemplate(QStringLiteral("CVRVacancyView"))->GetDocuments();
        QCOMPARE(docs.size(), size_t(1));
        CVRVacancyView* view = static_cast<CVRVacancyDoc*>(docs.front())->GetVacancyView();
        auto* page = view->GetPage<CVRVacancyDocumentsPage>();
        QVERIFY(page);
        QVERIFY(view->GetSheet()->SetActivePage(page));
        // pageButtons takes the applicant's page type, so the same four ids are asked here in the
        // same order for the vacancy's page.
        const auto buttons = [&] {
            return QList<bool>{enabled(page, CVRDocumentList::IDC_INSERT),
                               enabled(page, CVRDocumentList::IDC_PROPERTIES),
                               enabled(page, CVRDocumentList::IDC_ACTIVATE),
                               enabled(page, CVRDocumentList::IDC_DELETE)};
        };
        QCOMPARE(buttons(), (QList<bool>{true, false, false, false}));

        const QString path = file(QStringLiteral("advert.txt"), "Wanted: a welder");
        ModalScript insert({insertFile(path), typeAndOk(CVRDocPropertiesDlg::IDC_DESCRIPTION,
                                                        QStringLiteral("Advert"))});
        runScript(insert, [&] { page->Documents()->OnInsert(); });
        QCOMPARE(page->Documents()->List()->GetRowCount(), 1);
        QCOMPARE(buttons(), (QList<bool>{true, true, true, true}));
        // The owner here is the vacancy's reference, a text, where the applicant's page uses a
        // number; storedItem takes a QVariant to serve both.
        QCOMPARE(storedItem(QStringLiteral("[VacancyOLEDocument]"), QStringLiteral("[VacancyRef]"),
                            QStringLiteral("V2025-001"), QStringLiteral("Advert"))
                     .data,
                 QByteArray("Wanted: a welder"));

        // "advert" against the stored "Advert": the vacancy's page ignores case as well. The
        // cancel step again needs the dialog to have stayed open after the refusal.
        ModalScript again({insertFile(path), typeAndOk(CVRDocPropertiesDlg::IDC_DESCRIPTION,
                                                       QStringLiteral("advert")),
                           cancel()});
        runScript(again, [&] { page->Documents()->OnInsert(); });
        QCOMPARE(boxes->messages,
                 QStringList{QStringLiteral("A document already exists with the specified name.")});
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [VacancyOLEDocument]")), QStringLiteral("1"));

        boxes->messages.clear();
        page->Documents()->List()->SelectRow(0);
        page->Documents()->OnDelete();
        QCOMPARE(page->Documents()->List()->GetRowCount(), 0);
        QCOMPARE(buttons(), (QList<bool>{true, false, false, false}));
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [VacancyOLEDocument]")), QStringLiteral("0"));
    }

    // A cancelled insert leaves no row behind.
    // A standard document an applicant's action or a standard action names as its letter is
    // kept by its delete, refused in words, whether it was named before the question or while
    // it stood; one nothing names goes on Yes and stays on No.
    void documentAnActionNamesIsKept_data()
    {
        QTest::addColumn<QString>("use");
        QTest::addColumn<bool>("meanwhile"); // the use made while the question stood
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("kept");
        // The two statements make use of the document in the two places the delete has to look at:
        // an applicant's own action and a standard action. Both name it as 'Spare', which must
        // match the row the test inserts.
        const QString applicants = QStringLiteral("UPDATE [Applicant_Action] SET [DocTemplate] = 'Spare' WHERE [ID] = 1");
        const QString standard =
            QStringLiteral("UPDATE [validVRAction] SET [DocumentTemplate] = 'Spare' WHERE [Action] = 'Interview Feedback'");
        QTest::newRow("named by none, Yes: deleted") << QString() << false << int(IDYES) << false;
        QTest::newRow("named by none, No: kept") << QString() << false << int(IDNO) << true;
        QTest::newRow("an applicant's action names it: refused") << applicants << false << int(IDYES) << true;
        QTest::newRow("a standard action names it: refused") << standard << false << int(IDYES) << true;
        QTest::newRow("an action named it while the question stood: refused") << applicants << true << int(IDYES)
                                                                               << true;
    }
    void documentAnActionNamesIsKept()
    {
        QFETCH(QString, use);
        QFETCH(bool, meanwhile);
        QFETCH(int, answer);
        QFETCH(bool, kept);
        other->ExecuteSQL(QStringLiteral("INSERT INTO [VRStdDoc] ([Description], [InUse]) VALUES ('Spare', FALSE)"));
        // A use that is not "meanwhile" is made before the window opens, so the delete can refuse
        // at once, without asking its question.
        if (!use.isEmpty() && !meanwhile)
            other->ExecuteSQL(use);
        CVRStandardDocsView* view = openStandardDocuments();
        QVERIFY(view);
        // The demonstration's other standard documents are in the list too, so the row is looked
        // up by name. If it is missing, the loop stops at the row count and the check below fails
        // before anything is selected or deleted.
        int row = 0;
        while (row < view->List()->GetRowCount() && view->List()->GetCellText(row, 0) != QLatin1String("Spare"))
            ++row;
        QVERIFY(row < view->List()->GetRowCount());
        view->List()->SelectRow(row);
        const int rows = view->List()->GetRowCount();
        QStringList shown;
        // Acts inside the question: for the "meanwhile" row the action is made to name the
        // document just before the answer goes back. The refusal that follows is no question and
        // gets OK.
        SetMessageBoxHook([&](const QString& message, unsigned) {
            shown << message;
            if (!message.startsWith(QStringLiteral("Are you sure")))
                return int(IDOK);
            if (meanwhile)
                other->ExecuteSQL(use);
            return answer;
        });
        view->OnDelete();
        SetMessageBoxHook({});
        const QString question = QStringLiteral("Are you sure you wish to delete this record?");
        const QString refusal = QStringLiteral("This document is used by recruitment actions and cannot be deleted.");
        // Works out the boxes from the data row: named by none gives the question alone, named
        // beforehand the refusal alone, and named while the question stood the question and then
        // the refusal.
        QStringList expected;
        if (use.isEmpty() || meanwhile)
            expected << question;
        if (!use.isEmpty())
            expected << refusal;
        QCOMPARE(shown, expected);
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [VRStdDoc] WHERE [Description] = 'Spare'")),
                 kept ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(view->List()->GetRowCount(), kept ? rows : rows - 1);
    }

    void cancelledAddLeavesNothing()
    {
        // The demonstration database may hold standard documents already, so the count is compared
        // with what was there before and not with zero.
        const QString before = text(QStringLiteral("SELECT COUNT(*) FROM [VRStdDoc]"));
        CVRStandardDocsView* view = openStandardDocuments();
        QVERIFY(view);
        // The name is accepted and the choice of object that follows is cancelled, so a row stored
        // as soon as the name was given would show in the count.
        ModalScript add({typeAndOk(CVRStdDocNameDlg::IDC_NAME, QStringLiteral("Rejection")), cancel()});
        runScript(add, [&] { view->OnAdd(); });
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [VRStdDoc]")), before);
        QCOMPARE(QString::number(view->List()->GetRowCount()), before);
        QVERIFY(boxes->messages.isEmpty());
    }
};

// The class uses Q_OBJECT inside a source file, so the output of moc has to be included at the
// end, after the class is complete.
PERSONNEL_TEST(VRDocumentsTest)
#include "tst_VRDocuments.moc"
