/*
 * Drives the applicant window, its new-applicant wizard and its dialogs through their own
 * controls, then reads the database to see what was stored. Before each test init builds a
 * demonstration database, an application with its main frame, and a second connection through
 * which a test plays the other users and checks results. Message boxes are recorded and answered
 * from a preset value. Dialogs are worked by a callback that has to be registered before the click
 * that opens them. A usual test opens a window, changes the data behind its back, gives a command
 * and then compares boxes, open windows and stored rows.
 */
#include "EnterOnLastPage.h"
#include "TestWait.h"
#include "Database.h"
#include "DocTemplate.h"
#include "ChangeAtThePause.h"
#include "DocTemplates.h"
#include "EnterOnBoxes.h"
#include "EmpDoc.h"
#include "EmpPage4.h"
#include "EmpView.h"
#include "FrameworkControls.h"
#include "KybDoc.h"
#include "MDIChildWnd.h"
#include "MainFrame.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"
#include "ProfileSet.h"
#include "PropertySheetEX.h"
#include "RecruitmentRules.h"
#include "TestApp.h"
#include "TestDatabase.h"
#include "TableFaults.h"
#include "TestMain.h"
#include "RecruitmentViews.h"
#include "TrainingHarness.h"
#include "TypedListCtrl.h"
#include "VRTransaction.h"
#include "VRProposedActionSheet.h"
#include "VRActionNarrativeDlg.h"
#include "VRRejectionReasonDlg.h"
#include "VRRespondToActionDlg.h"
#include "VRApplicantActionsPage.h"
#include "VRApplicantBasicPage.h"
#include "VRApplicantDoc.h"
#include "VRApplicantFirstActionPage.h"
#include "VRApplicantNotesPage.h"
#include "VRApplicantPersonalPage.h"
#include "VRApplicantView.h"

#include <QAbstractButton>
#include <QDate>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// The applicant window on the demonstration company, whose applicant 1 (Hughes, Megan) is
// pending on the open vacancy V2025-001 and applicant 3 (O'Connor, Siobhan) was rejected.
class VRApplicantWindowTest : public QObject
{
    Q_OBJECT

    QString connect;
    // Results are read back here as well, so a check sees what the database gives to a connection
    // other than the window's own.
    std::unique_ptr<CDatabase> other; // another user's connection
    // The recorder keeps the texts of the boxes in messages and gives back answer as the button
    // pressed. The texts add up through a test, so a test compares the whole list, looks at
    // last(), or clears the list before the step it wants to judge.
    std::unique_ptr<MessageBoxRecorder> boxes;
    std::unique_ptr<CKybApp> app;
    std::unique_ptr<CMainFrame> frame;
    // Messages handed to the next-step hook that init sets. An empty list after an attempt to add
    // an applicant means the window never got as far as offering the next step.
    QStringList nextSteps;

    void exec(const QString& sql) { other->ExecuteSQL(sql); }
    // Gives the first column of the first row. A query that finds no row gives a null QString,
    // which Qt holds equal to an empty one, so an expected "" also covers a row that has been
    // deleted.
    QString text(const QString& sql)
    {
        OdbcStatement st(*other);
        // The tests write their SQL once, with bracketed names, while the engine behind the
        // connection may be PostgreSQL or another, so the connection's own rewriter has to turn
        // the text into that engine's form first.
        st.execDirect(other->rewriter().rewrite(sql));
        return st.fetch() ? st.getText(1) : QString();
    }
    // One pass of the event loop, which handles events already posted, such as the closing of a
    // window. It does not wait for anything that comes later; where that matters a test makes
    // several passes or polls with a time limit.
    void settle() { QCoreApplication::processEvents(); }
    // Standard actions "Phone Screen", whose immediate follow-on is "Book Interview".
    void addPhoneScreenChain()
    {
        // The first row names the second as its immediate follow-on, and the second has none, so
        // the chain ends after two actions. Stored whole it gives 2 rows for the applicant, and
        // without follow-ons 1.
        exec(QStringLiteral("INSERT INTO [validVRAction] ([Action], [InUse], [Type], [TriggerImmediateFollowOn], "
                            "[ImmediateFollowOnAction]) VALUES ('Phone Screen', TRUE, 'NRR', TRUE, 'Book Interview'), "
                            "('Book Interview', TRUE, 'NRR', FALSE, NULL)"));
    }
    // Add on applicant 1's Actions page: "Phone Screen" chosen, its follow-ons applied or not,
    // meanwhile run while the sheet stands, OK. How many more rows the page lists after.
    int addPhoneScreen(bool followOns, const std::function<void()>& meanwhile)
    {
        CVRApplicantView* view = openApplicant(1);
        // The value -1 marks a window or page that could not be shown. It differs from the counts
        // the tests expect (0, 1 or 2), so such a failure is not taken for "nothing added".
        if (!view)
            return -1;
        auto* page = static_cast<CVRApplicantActionsPage*>(view->GetPage(CVRApplicantView::Actions));
        if (!view->GetSheet()->SetActivePage(page))
            return -1;
        const int before = page->List()->GetRowCount();
        // Registered before Add is clicked, since the callback is what fills in the sheet and
        // presses its OK. It takes the parameters by reference, so it must have run before this
        // method returns.
        TrainingHarness::whenUp<CVRProposedActionSheet>([&](CVRProposedActionSheet* sheet) {
            choose(&sheet->m_mainPage, CVRProposedActionMainPage::IDC_ACTION, QStringLiteral("Phone Screen"));
            // The control says the opposite of the parameter: it is checked for no follow-ons, so
            // followOns = true leaves it unchecked.
            sheet->m_mainPage.GetDlgItem<QAbstractButton>(CVRProposedActionMainPage::IDC_NO_FOLLOWONS)
                ->setChecked(!followOns);
            // Runs after the action is chosen and before OK, so a change made here falls between
            // what the sheet read and what it stores. An empty function means that nobody
            // interferes.
            if (meanwhile)
                meanwhile();
            sheet->GetButton(IDOK)->click();
        });
        page->GetDlgItem<QAbstractButton>(CVRApplicantActionsPage::IDC_ADD)->click();
        settle();
        return page->List()->GetRowCount() - before;
    }
    QString phoneScreenActions()
    {
        // The count comes back as text: "2" for the whole chain, "1" for the chosen action alone,
        // "0" when nothing was stored.
        return text(QStringLiteral("SELECT COUNT(*) FROM [Applicant_Action] WHERE [ApplicantID] = 1 AND [Action] IN "
                                   "('Phone Screen', 'Book Interview')"));
    }
    // The template is looked up by the name of its view class, and it knows the applicant
    // documents now open, whether stored applicants or new ones.
    CDocTemplate* applicants() { return app->GetDocTemplate(QStringLiteral("CVRApplicantView")); }
    CVRApplicantView* openApplicant(long id)
    {
        // Opening tells only whether it worked, so the view is then found through the documents of
        // the template: applicant 1 is the document whose path name is "APP1". Callers get null
        // both for a failed opening and for a document not found.
        if (!OpenApplicantWindow(id))
            return nullptr;
        for (CDocument* doc : applicants()->GetDocuments())
            if (doc->GetPathName() == QStringLiteral("APP%1").arg(id))
                return static_cast<CVRApplicantDoc*>(doc)->GetApplicantView();
        return nullptr;
    }
    // The first applicant's actions page shown with its first action chosen; null when it
    // cannot be shown.
    CVRApplicantActionsPage* firstActionChosen()
    {
        CVRApplicantView* view = openApplicant(1);
        if (!view)
            return nullptr;
        auto* page = static_cast<CVRApplicantActionsPage*>(view->GetPage(CVRApplicantView::Actions));
        if (!view->GetSheet()->SetActivePage(page))
            return nullptr;
        // Callers take the action's id from row 0 after this, so the row selected here and the row
        // they read must stay the same one.
        page->List()->SelectRow(0);
        return page;
    }
    CVRApplicantView* newApplicant()
    {
        // Called without a path, the template makes a new document, which shows the wizard in
        // place of a stored applicant's pages.
        auto* doc = static_cast<CVRApplicantDoc*>(applicants()->OpenDocumentFile());
        return doc ? doc->GetApplicantView() : nullptr;
    }
    QStringList tabs(CPropertySheetEX* sheet)
    {
        // The captions come in page order, so a test can compare the whole list for the wizard or
        // ask only whether a page is there.
        QStringList captions;
        for (int i = 0; i < sheet->GetPageCount(); ++i)
            captions << sheet->GetPage(i)->GetCaption();
        return captions;
    }
    // Counts the child windows of the main frame whatever they show, so a New Employee window
    // beside an applicant's window makes 2.
    int openWindows() { return frame->MDIClient()->subWindowList().size(); }
    void type(CPropertyPage* page, int id, const QString& value)
    {
        auto* edit = page->GetDlgItem<QLineEdit>(id);
        // A failed QVERIFY in a helper leaves the helper, not the test that called it: the test is
        // marked as failed but runs on. A caller that could not bear that has to ask
        // QTest::currentTestFailed() itself.
        QVERIFY(edit);
        // setText raises textChanged but not textEdited, and it replaces the whole content. Where
        // real keystrokes and the cursor matter, a test uses QTest::keyClicks on the control
        // instead.
        edit->setText(value);
    }
    void choose(CPropertyPage* page, int id, const QString& value)
    {
        auto* combo = page->GetDlgItem<QComboBox>(id);
        QVERIFY(combo);
        const int index = combo->findText(value);
        // The value must already be in the list. A code that a test adds for itself therefore has
        // to be in the database before the window fills its combo boxes.
        QVERIFY2(index >= 0, qPrintable(value));
        combo->setCurrentIndex(index);
        // Qt raises activated only when a user picks an entry, not when code sets the index, so it
        // is raised by hand here to run what the page does on a user's choice.
        emit combo->activated(index);
    }

    // Another window's "Reject Applicant" action on the applicant, with the reason; the
    // recruitment windows are told.
    void rejectByAction(long id, const QString& reason)
    {
        // The rejection goes through the recruitment rules without a window or dialog, so the open
        // applicant window has no part in it, as when the action comes from elsewhere.
        CRecruitmentRules rules;
        CVRAction reject;
        QVERIFY(rules.FindStandardAction(QStringLiteral("Reject Applicant"), reject));
        CVRProposedAction proposed;
        proposed.SetFromAction(reject, QStringLiteral("TU"));
        QVERIFY(rules.AddApplicantAction(
            proposed, id, text(QStringLiteral("SELECT [VacancyRef] FROM [Applicant] WHERE [ApplicantID] = %1").arg(id)),
            QString(), QStringLiteral("TU"), reason));
        // Tells the open recruitment windows that the data has changed. Tests compare the window's
        // title, list or rejection reason after this call, so without it they would be judging
        // what the window read earlier.
        UpdateRecruitmentViews(nullptr);
    }

    // Add on the Actions page: a "Reject Applicant" action with the reason, OK.
    void addRejection(CVRApplicantActionsPage* page, const QString& reason)
    {
        // Two callbacks, one inside the other: the outer works the action sheet, the inner the
        // reason dialog that the sheet's OK brings up. The inner one is therefore registered
        // before that OK is clicked, and the outer one before Add.
        TrainingHarness::whenUp<CVRProposedActionSheet>([this, reason](CVRProposedActionSheet* sheet) {
            choose(&sheet->m_mainPage, CVRProposedActionMainPage::IDC_ACTION, QStringLiteral("Reject Applicant"));
            TrainingHarness::whenUp<CVRRejectionReasonDlg>([reason](CVRRejectionReasonDlg* dlg) {
                auto* combo = dlg->GetDlgItem<QComboBox>(CVRRejectionReasonDlg::IDC_REASON);
                combo->setCurrentIndex(combo->findText(reason));
                dlg->GetDlgItem<QAbstractButton>(IDOK)->click();
            });
            sheet->GetButton(IDOK)->click();
        });
        page->GetDlgItem<QAbstractButton>(CVRApplicantActionsPage::IDC_ADD)->click();
        settle();
    }

    // A new applicant "Refused" through the wizard, saved: one box giving the database's
    // reason, the window open with what was typed, nothing stored.
    void saveRefusedNewApplicant(const QString& reason, const std::function<void()>& beforeSave = {})
    {
        CVRApplicantView* view = newApplicant();
        QVERIFY(view);
        auto* main = view->GetPage(CVRApplicantView::Main);
        // newApplicantCancelAndRefusal makes the database refuse inserts of just this surname, and
        // the count at the end looks for it too, so the three must stay the same.
        type(main, CVRApplicantBasicPage::IDC_SURNAME, QStringLiteral("Refused"));
        type(main, CVRApplicantBasicPage::IDC_FORENAME, QStringLiteral("Ann"));
        choose(main, CVRApplicantBasicPage::IDC_VACANCY_COMBO, QStringLiteral("V2025-001"));
        auto* next = view->GetSheet()->GetButton(ID_WIZNEXT);
        // Three steps lead from Main over Address and Personal to First Action, index 0 to index
        // 3. The comparison after the loop catches a page that refused to be left.
        for (int i = 0; i < 3; ++i) {
            next->click();
            settle();
        }
        QCOMPARE(view->GetSheet()->GetActiveIndex(), 3);
        choose(view->GetPage(CVRApplicantView::FirstAction), CVRApplicantFirstActionPage::IDC_ACTION,
               QStringLiteral("Review Application"));
        // Called with the wizard filled in and its first action chosen, so what the caller does
        // here reaches the save as a change made while the window stood.
        if (beforeSave)
            beforeSave();
        frame->OnCmdMsg(CVRApplicantDoc::ID_FILE_SAVE, nullptr);
        settle();
        // The size is compared and not just the content, so a refusal told twice, for example once
        // by the rules and once by the window, fails here.
        QCOMPARE(boxes->messages.size(), 1);
        QVERIFY2(boxes->messages.first().contains(reason), qPrintable(boxes->messages.first()));
        QCOMPARE(openWindows(), 1);
        QCOMPARE(main->GetDlgItem<QLineEdit>(CVRApplicantBasicPage::IDC_SURNAME)->text(), QStringLiteral("Refused"));
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [Applicant] WHERE [Surname] = 'Refused'")),
                 QStringLiteral("0"));
    }

private slots:
    void initTestCase() { RegisterFrameworkControls(); }
    // Qt Test calls this before each test function and again for each data row, so no row sees
    // what another stored. The order matters: the database comes first because both connections
    // use its connect string, then the application, then the frame built on it, then the templates
    // through which windows are opened.
    void init()
    {
        connect = TestDb::freshWithDemo(6);
        other = TestDb::open(connect);
        // The preset answer is No, so a question a test did not expect is declined, and its text
        // stays in the list for the test's comparison to find.
        boxes = std::make_unique<MessageBoxRecorder>(IDNO);
        app = TestApp::on(connect);
        app->SetUserInitials(QStringLiteral("TU"));
        app->SetUserProfile(std::make_shared<CProfileSet>());
        // The actions the windows add are his.
        exec(QStringLiteral("INSERT INTO [Users] ([Initials], [UserName], [SecLevel]) VALUES ('TU', 'Test user', 0)"));
        frame = std::make_unique<CMainFrame>(*app);
        QVERIFY(frame->LoadFrame(128));
        RegisterDocTemplates(*app);
        frame->show();
        nextSteps.clear();
        // Takes the place of the question that follows a successful add: the message is kept and
        // the same answer is given at once. The lambda holds this, so cleanup has to take the hook
        // away again.
        CVRApplicantDoc::SetNextStepHook([this](const QString& message) {
            nextSteps << message;
            return 2;
        });
        // These two are static members of the document class and outlive the windows. Left as they
        // were, the vacancy or first action of an earlier test would be filled into the next
        // test's new applicant.
        CVRApplicantDoc::NextVacancyRef.clear();
        CVRApplicantDoc::LastFirstAction.clear();
    }
    // Takes down in the reverse direction. The hook goes first so that closing documents cannot
    // call back into this object; the documents are closed while the frame and application still
    // stand; the frame goes before the application it was built on; the recorder goes last, so a
    // box raised on the way is still caught.
    void cleanup()
    {
        CVRApplicantDoc::SetNextStepHook({});
        app->CloseAllDocuments(true);
        frame.reset();
        app.reset();
        other.reset();
        boxes.reset();
    }

    // A stored applicant opens once, with its pages and its status in the title; a second
    // opening brings the same window forward; an applicant that is not there opens nothing.
    void opensOncePerApplicant()
    {
        CVRApplicantView* view = openApplicant(1);
        QVERIFY(view);
        QCOMPARE(view->GetDocument()->GetTitle(), QStringLiteral("Applicant Maintenance - 1 - Hughes, Megan [Pending]"));
        const QStringList pages = tabs(view->GetSheet());
        QCOMPARE(pages.first(), QStringLiteral("Main"));
        // Asks only whether these pages are there, not for their order or for the full list, so a
        // further page does not break the test. The first page is checked by its place above.
        for (const char* caption : {"Address", "Personal", "Notes", "Events 1-2", "Events 3-4", "Reference 1", "Reference 2"})
            QVERIFY2(pages.contains(QLatin1String(caption)), caption);
        // The comparison is of pointers: the second opening must give the very same view, and the
        // window count then shows that no other window was made beside it.
        QCOMPARE(openApplicant(1), view);
        QCOMPARE(openWindows(), 1);
        auto* main = view->GetPage(CVRApplicantView::Main);
        QCOMPARE(main->GetDlgItem<QLineEdit>(CVRApplicantBasicPage::IDC_VACANCY_EDIT)->text(), QStringLiteral("V2025-001"));
        QCOMPARE(main->GetDlgItem<QLineEdit>(CVRApplicantBasicPage::IDC_APPLICANT_REF)->text(), QStringLiteral("1"));
        QVERIFY(!view->GetDocument()->IsModified());
        QVERIFY(boxes->messages.isEmpty());

        // The failure must be told in one box and must leave the window of applicant 1 alone,
        // which is why one window is still expected.
        QVERIFY(!openApplicant(999));
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("Failed to open applicant reference 999")});
        QCOMPARE(openWindows(), 1);
    }

    // Save writes what the pages hold and closes the window; a rejection recorded by an
    // action while the window was open stays.
    void saveKeepsActionsDecision()
    {
        CVRApplicantView* view = openApplicant(1);
        QVERIFY(view);
        CVRApplicantDoc* doc = view->GetDocument();
        auto* main = view->GetPage(CVRApplicantView::Main);
        type(main, CVRApplicantBasicPage::IDC_OTHER_NAMES, QStringLiteral("Jane"));
        QVERIFY(doc->IsModified());
        // The change goes straight to the table without notice to the window, which read the
        // applicant as not rejected. A save that wrote back the window's whole copy would undo the
        // decision, and the reason read at the end would be gone.
        exec(QStringLiteral("UPDATE [Applicant] SET [Rejected] = TRUE, [RejectionReason] = 'Too late' "
                            "WHERE [ApplicantID] = 1"));
        // The command is given to the main frame and reaches the applicant's document from there,
        // so the test covers the passing on of the command as well as the save.
        frame->OnCmdMsg(CVRApplicantDoc::ID_FILE_SAVE, nullptr);
        settle();
        QCOMPARE(openWindows(), 0);
        QCOMPARE(text(QStringLiteral("SELECT [OtherNames] FROM [Applicant] WHERE [ApplicantID] = 1")), QStringLiteral("Jane"));
        QCOMPARE(text(QStringLiteral("SELECT [RejectionReason] FROM [Applicant] WHERE [ApplicantID] = 1")),
                 QStringLiteral("Too late"));
        QVERIFY(boxes->messages.isEmpty());
    }

    // A code the window has chosen that another user deletes while it stands refuses the
    // save in words, nothing stored and the choice kept; still there, it is saved.
    void aCodeDeletedWhileTheWindowHasItChosen_data()
    {
        // The page slot and control id find the combo box; insert runs before the window opens and
        // remove while it stands; column is put into the SELECT that reads the result. Both
        // numbers are kept as plain int so that named and bare ids fit the same column.
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("remove");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QString>("refusal");
        const QString title = QStringLiteral("INSERT INTO [v-title] ([keyfield]) VALUES ('ZZ Chosen')");
        const QString noTitle = QStringLiteral("DELETE FROM [v-title] WHERE [keyfield] = 'ZZ Chosen'");
        // The counterpart of the refusals: with the same code, control and save, but nothing
        // deleted, the value must be stored. It shows that the refusals below come from the
        // deletion and not from the code being new.
        QTest::newRow("title there: saved") << int(CVRApplicantView::Main) << int(CVRApplicantBasicPage::IDC_TITLE)
                                            << title << noTitle << "[Title]" << false << "";
        QTest::newRow("title deleted: refused")
            << int(CVRApplicantView::Main) << int(CVRApplicantBasicPage::IDC_TITLE) << title << noTitle << "[Title]"
            << true << "This title has been deleted by another user.";
        QTest::newRow("source deleted: refused")
            << int(CVRApplicantView::Main) << int(CVRApplicantBasicPage::IDC_SOURCE)
            << "INSERT INTO [validVRSource] ([Source], [InUse]) VALUES ('ZZ Chosen', TRUE)"
            << "DELETE FROM [validVRSource] WHERE [Source] = 'ZZ Chosen'" << "[Source]" << true
            << "This source has been deleted by another user.";
        QTest::newRow("marital status deleted: refused")
            << int(CVRApplicantView::Personal) << 1617
            << "INSERT INTO [v-status] ([keyfield]) VALUES ('ZZ Chosen')"
            << "DELETE FROM [v-status] WHERE [keyfield] = 'ZZ Chosen'" << "[MaritalStatus]" << true
            << "This marital status has been deleted by another user.";
        QTest::newRow("ethnic origin deleted: refused")
            << int(CVRApplicantView::Personal) << 1591
            << "INSERT INTO [v-ethnic] ([keyfield]) VALUES ('ZZ Chosen')"
            << "DELETE FROM [v-ethnic] WHERE [keyfield] = 'ZZ Chosen'" << "[EthnicOrigin]" << true
            << "This ethnic origin has been deleted by another user.";
        // A referee's title is a title of the same list.
        QTest::newRow("first referee's title deleted: refused")
            << int(CVRApplicantView::Reference1) << 1015 << title << noTitle << "[Ref1Title]" << true
            << "This title has been deleted by another user.";
        // Both referees' pages give the title the same control id, 1015, so it is the page slot
        // and the column that tell the second referee from the first.
        QTest::newRow("second referee's title deleted: refused")
            << int(CVRApplicantView::Reference2) << 1015 << title << noTitle << "[Ref2Title]" << true
            << "This title has been deleted by another user.";
    }
    void aCodeDeletedWhileTheWindowHasItChosen()
    {
        QFETCH(int, page);
        QFETCH(int, control);
        QFETCH(QString, insert);
        QFETCH(QString, remove);
        QFETCH(QString, column);
        QFETCH(bool, deleted);
        QFETCH(QString, refusal);
        // Put in before the window opens, so that its list holds the code no matter whether it is
        // filled on opening or when the page is first shown.
        exec(insert);
        CVRApplicantView* view = openApplicant(1);
        QVERIFY(view);
        CPropertyPage* shown = view->GetPage(CVRApplicantView::Slot(page));
        QVERIFY(shown && view->GetSheet()->SetActivePage(shown));
        settle();
        choose(shown, control, QStringLiteral("ZZ Chosen"));
        // Deleted after the choice and before the save. Any earlier, the list might no longer
        // offer the code and the choice itself would fail.
        if (deleted)
            exec(remove);
        frame->OnCmdMsg(CVRApplicantDoc::ID_FILE_SAVE, nullptr);
        settle();
        const QString stored = text(QStringLiteral("SELECT %1 FROM [Applicant] WHERE [ApplicantID] = 1").arg(column));
        if (!deleted) {
            QVERIFY2(boxes->messages.isEmpty(), qPrintable(boxes->messages.join(QLatin1Char('|'))));
            QCOMPARE(stored, QStringLiteral("ZZ Chosen"));
            return;
        }
        QCOMPARE(boxes->messages.size(), 1);
        QVERIFY2(boxes->messages.first().contains(refusal), qPrintable(boxes->messages.first()));
        // Only says that the deleted code is not there. What the demonstration applicant has in
        // this column differs from row to row of the data, so no exact value is expected.
        QVERIFY(stored != QStringLiteral("ZZ Chosen"));
        QCOMPARE(openWindows(), 1);
        // The window must still show the refused choice, so that the user can see what to change
        // and does not lose the rest of the entries.
        QCOMPARE(shown->GetDlgItem<QComboBox>(control)->currentText(), QStringLiteral("ZZ Chosen"));
    }

    // The save finds the applicant's row as the window read it, whatever the user changed,
    // or is refused in words with what was typed kept and another user's save kept too; the
    // decision an action stores is read again and kept.
    void saveOverAnotherUsersSave_data()
    {
        // An empty refusal marks a save that must go through. storedAddress is compared only after
        // a refusal, where it is what the other user left: "Flat 2" for the change, "" for the row
        // that is gone.
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("storedAddress");
        QTest::newRow("address and phone changed: refused")
            << "UPDATE [Applicant] SET [Address2] = 'Flat 2', [HomePhone] = '0161 555' WHERE [ApplicantID] = 1"
            << "The record has been changed or deleted by another user since it was read." << "Flat 2";
        QTest::newRow("deleted: refused")
            << "DELETE FROM [Applicant] WHERE [ApplicantID] = 1" << "This applicant has been deleted by another user."
            << "";
        // The word "unchanged" is a label and is not compared with anything: a row without a
        // refusal is checked against the address read before the window opened.
        QTest::newRow("rejected by an action: saved, the rejection kept")
            << "UPDATE [Applicant] SET [Rejected] = TRUE, [RejectionReason] = 'Too late' WHERE [ApplicantID] = 1"
            << "" << "unchanged";
    }
    void saveOverAnotherUsersSave()
    {
        QFETCH(QString, theirs);
        QFETCH(QString, refusal);
        QFETCH(QString, storedAddress);
        const QString address = QStringLiteral("SELECT [Address2] FROM [Applicant] WHERE [ApplicantID] = 1");
        // Read before the window opens, as the value to compare with when the save goes through
        // and the address must not have moved.
        const QString before = text(address);
        CVRApplicantView* view = openApplicant(1);
        QVERIFY(view);
        auto* main = view->GetPage(CVRApplicantView::Main);
        // The window changes a different column from those the other user writes. The save is
        // refused all the same, because the whole row is compared with what was read and not only
        // the columns changed here.
        type(main, CVRApplicantBasicPage::IDC_OTHER_NAMES, QStringLiteral("Jane"));
        exec(theirs);
        frame->OnCmdMsg(CVRApplicantDoc::ID_FILE_SAVE, nullptr);
        settle();
        // The save that succeeds has to leave three things: the window's own entry, the rejection
        // reason stored meanwhile, and the address as it was.
        if (refusal.isEmpty()) {
            QVERIFY2(boxes->messages.isEmpty(), qPrintable(boxes->messages.join(QLatin1Char('|'))));
            QCOMPARE(openWindows(), 0);
            QCOMPARE(text(QStringLiteral("SELECT [OtherNames] FROM [Applicant] WHERE [ApplicantID] = 1")),
                     QStringLiteral("Jane"));
            QCOMPARE(text(QStringLiteral("SELECT [RejectionReason] FROM [Applicant] WHERE [ApplicantID] = 1")),
                     QStringLiteral("Too late"));
            QCOMPARE(text(address), before);
            return;
        }
        QCOMPARE(boxes->messages.size(), 1);
        QVERIFY2(boxes->messages.first().contains(refusal), qPrintable(boxes->messages.first()));
        QCOMPARE(openWindows(), 1);
        QCOMPARE(main->GetDlgItem<QLineEdit>(CVRApplicantBasicPage::IDC_OTHER_NAMES)->text(), QStringLiteral("Jane"));
        QCOMPARE(text(address), storedAddress);
        // For the deleted applicant this reads no row and gives an empty text, which also differs
        // from the typed name, so the one check serves both refusals.
        QVERIFY(text(QStringLiteral("SELECT [OtherNames] FROM [Applicant] WHERE [ApplicantID] = 1")) !=
                QStringLiteral("Jane"));
        // Saved again, the window is refused again: the row it read is not the stored one.
        boxes->messages.clear();
        // Trying again must not help. If the first refusal had quietly taken over the other user's
        // row as the one read, this second save would go through and overwrite it.
        frame->OnCmdMsg(CVRApplicantDoc::ID_FILE_SAVE, nullptr);
        settle();
        QCOMPARE(boxes->messages.size(), 1);
        QCOMPARE(text(address), storedAddress);
    }

    // A refused page keeps the window and what was typed.
    void saveRefusedKeepsEntries_data()
    {
        // One row for each character that is refused, in the middle of the name or at its end, so
        // that a character lost from the check is named by the failing row. The empty surname has
        // a message of its own.
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << "Surname must be entered.";
        QTest::newRow("asterisk") << "Hu*ghes" << "Invalid character entered.";
        QTest::newRow("percent") << "Hu%" << "Invalid character entered.";
        QTest::newRow("underscore") << "Hu_" << "Invalid character entered.";
        QTest::newRow("bar") << "Hu|" << "Invalid character entered.";
    }
    void saveRefusedKeepsEntries()
    {
        QFETCH(QString, surname);
        QFETCH(QString, message);
        CVRApplicantView* view = openApplicant(1);
        QVERIFY(view);
        auto* main = view->GetPage(CVRApplicantView::Main);
        type(main, CVRApplicantBasicPage::IDC_SURNAME, surname);
        frame->OnCmdMsg(CVRApplicantDoc::ID_FILE_SAVE, nullptr);
        settle();
        // The whole list is compared, so the surname must be refused with one box and no second
        // message from the save after it.
        QCOMPARE(boxes->messages, QStringList{message});
        QCOMPARE(openWindows(), 1);
        QCOMPARE(main->GetDlgItem<QLineEdit>(CVRApplicantBasicPage::IDC_SURNAME)->text(), surname);
        QCOMPARE(text(QStringLiteral("SELECT [Surname] FROM [Applicant] WHERE [ApplicantID] = 1")), QStringLiteral("Hughes"));
    }

    // What was typed into a stored applicant is thrown away only when the user says so:
    // Escape asks "Cancel changes to applicant ...?" and Enter, its default, keeps the
    // window as typed; nothing is stored.
    void escapeThenEnterKeepsTheChange()
    {
        CVRApplicantView* view = openApplicant(1);
        QVERIFY(view);
        auto* knownAs = view->GetPage(CVRApplicantView::Main)->GetDlgItem<QLineEdit>(CVRApplicantBasicPage::IDC_KNOWN_AS);
        QVERIFY(knownAs);
        const QString before = knownAs->text();
        // Focus is needed for the key presses to count, and the cursor is put at the end so that
        // the typed letters are added after what was there. The later comparison with before +
        // "TYPED" rests on that.
        knownAs->setFocus();
        knownAs->end(false);
        QTest::keyClicks(knownAs, QStringLiteral("TYPED"));
        // A preset answer would hide which button is the default. Here Enter is pressed on the box
        // itself, so the default button decides, and the texts of the boxes shown come back.
        const QStringList shown = PressEnterOnBoxes(boxes, [&] {
            QTest::keyClick(knownAs, Qt::Key_Escape);
            // Several passes, since handling one event may post the next, and the closing of a
            // window could otherwise come after the checks and go unseen.
            for (int i = 0; i < 5; ++i)
                settle();
        });
        QCOMPARE(shown, QStringList{QStringLiteral("Cancel changes to applicant 1 (Megan Hughes)?")});
        QCOMPARE(openWindows(), 1);
        QVERIFY(knownAs);
        QCOMPARE(knownAs->text(), before + QStringLiteral("TYPED"));
        // The stored value must still be the one the field showed on opening: keeping the window
        // is not the same as saving it.
        QCOMPARE(text(QStringLiteral("SELECT [KnownAs] FROM [Applicant] WHERE [ApplicantID] = 1")), before);
    }

    // Cancel asks only when something changed; Delete asks, then removes the applicant with
    // its actions.
    void cancelAndDelete()
    {
        CVRApplicantView* view = openApplicant(1);
        QVERIFY(view);
        // Makes the document modified, without which Cancel would close the window with no
        // question.
        type(view->GetPage(CVRApplicantView::Main), CVRApplicantBasicPage::IDC_KNOWN_AS, QStringLiteral("Meg"));
        boxes->answer = IDNO;
        frame->OnCmdMsg(CVRApplicantDoc::ID_FILE_CANCEL, nullptr);
        settle();
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("Cancel changes to applicant 1 (Megan Hughes)?")});
        QCOMPARE(openWindows(), 1);
        // The same command is given twice: answered No it must leave the window open, and answered
        // Yes it must delete. The setting is repeated for the reader; it still stands from the
        // Cancel above.
        boxes->answer = IDNO;
        frame->OnCmdMsg(CVRApplicantDoc::ID_DELETE_APPLICANT, nullptr);
        settle();
        QCOMPARE(openWindows(), 1);
        boxes->answer = IDYES;
        frame->OnCmdMsg(CVRApplicantDoc::ID_DELETE_APPLICANT, nullptr);
        settle();
        // Uses last() because the list by now also holds the Cancel question and the delete
        // question that was answered No.
        QCOMPARE(boxes->messages.last(),
                 QStringLiteral("Are you sure you want to permanently delete applicant 1 (Megan Hughes)?"));
        QCOMPARE(openWindows(), 0);
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [Applicant] WHERE [ApplicantID] = 1")), QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [Applicant_Action] WHERE [ApplicantID] = 1")),
                 QStringLiteral("0"));
    }

    // Delete removes only the applicant the window read: one deleted meanwhile, whose key a new
    // applicant then took, or one changed by another user, is refused and stays as stored; a
    // decision an action made meanwhile is no change of the window's.
    void deleteOverAnotherUsersChange_data()
    {
        // The word "new" is not SQL but a mark for the test, which then deletes the applicant and
        // adds another through the rules. The other rows are statements whose %1 takes the
        // applicant's id. An empty refusal means the delete must go through.
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("deleted, a new applicant added since: refused")
            << "new" << "This applicant has been deleted by another user.";
        QTest::newRow("address changed: refused")
            << "UPDATE [Applicant] SET [Address2] = 'Flat 2' WHERE [ApplicantID] = %1"
            << "The record has been changed or deleted by another user since it was read.";
        QTest::newRow("rejected by an action: deleted")
            << "UPDATE [Applicant] SET [Rejected] = TRUE, [RejectionReason] = 'Too late' WHERE [ApplicantID] = %1"
            << "";
    }
    void deleteOverAnotherUsersChange()
    {
        QFETCH(QString, theirs);
        QFETCH(QString, refusal);
        // Takes the applicant with the highest id. This is the one whose key a newcomer would be
        // given if keys were worked out from the highest one still stored.
        const long id = text(QStringLiteral("SELECT MAX([ApplicantID]) FROM [Applicant]")).toLong();
        const QString count = QStringLiteral("SELECT COUNT(*) FROM [Applicant] WHERE [ApplicantID] = %1").arg(id);
        long newcomer = 0;
        CVRApplicantView* view = openApplicant(id);
        QVERIFY(view);
        if (theirs == QLatin1String("new")) {
            // Another user's window deletes him, a third adds an applicant, who is given a
            // key of his own, not the deleted one's.
            QVERIFY(CRecruitmentRules().DeleteApplicant(id));
            CVRApplicant added;
            added.VacancyRef = QStringLiteral("V2025-001");
            added.Surname = QStringLiteral("Newcomer");
            added.Forename = QStringLiteral("Nia");
            added.EnquiryDate = QStringLiteral("2025-06-02 00:00:00");
            CRecruitmentRules adding;
            // The rules' insert runs inside a transaction of its own, as a saving window's would,
            // with a first action that is left at its defaults. On success the new key is found in
            // added.
            QVERIFY(CVRTransaction::Run([&] { return adding.AddApplicant(added, CVRFirstAction()); }));
            // The key of a deleted applicant is not given out again. If 7 was the highest and is
            // deleted, the newcomer becomes 8, although the highest stored key is then below 7. So
            // the window's delete cannot meet the newcomer under the old key.
            QCOMPARE(added.ApplicantID, id + 1);
            newcomer = added.ApplicantID;
        } else {
            exec(theirs.arg(id));
        }
        // Counted after the other user's change, because a refused delete must leave what that
        // user left, not what was there when the window opened.
        const QString actions =
            text(QStringLiteral("SELECT COUNT(*) FROM [Applicant_Action] WHERE [ApplicantID] = %1").arg(id));
        boxes->answer = IDYES;
        frame->OnCmdMsg(CVRApplicantDoc::ID_DELETE_APPLICANT, nullptr);
        settle();
        if (refusal.isEmpty()) {
            // A delete that goes through shows one box, its question. A refused one shows two, the
            // question and then the refusal, which is why the other path expects 2 and looks at
            // the last.
            QCOMPARE(boxes->messages.size(), 1);
            QCOMPARE(openWindows(), 0);
            QCOMPARE(text(count), QStringLiteral("0"));
            return;
        }
        QCOMPARE(boxes->messages.size(), 2);
        QVERIFY2(boxes->messages.last().contains(refusal), qPrintable(boxes->messages.last()));
        QCOMPARE(openWindows(), 1);
        // Where a newcomer was added the old applicant had been deleted already and must stay
        // gone, so 0 is right there; a changed applicant must still be there, so 1.
        QCOMPARE(text(count), newcomer ? QStringLiteral("0") : QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [Applicant_Action] WHERE [ApplicantID] = %1").arg(id)),
                 actions);
        if (newcomer)
            QCOMPARE(text(QStringLiteral("SELECT [Surname] FROM [Applicant] WHERE [ApplicantID] = %1").arg(newcomer)),
                     QStringLiteral("Newcomer"));
    }

    // A window still shows an applicant another user deleted, and a third user has since
    // added an applicant who was given the same id: whatever the window does, it is refused
    // in words and the new applicant keeps his record, his actions and his link.
    void windowOnADeletedApplicantLeavesHisSuccessor_data()
    {
        // The three commands share one test, because the outcome must be the same for them: a
        // refusal that names the deletion, and the new applicant untouched.
        QTest::addColumn<int>("command");
        QTest::newRow("delete: refused") << int(CVRApplicantDoc::ID_DELETE_APPLICANT);
        QTest::newRow("save: refused") << int(CVRApplicantDoc::ID_FILE_SAVE);
        QTest::newRow("conversion to an employee: refused") << int(CVRApplicantView::ID_NEW_EMPLOYEE);
    }
    void windowOnADeletedApplicantLeavesHisSuccessor()
    {
        QFETCH(int, command);
        const QString last = text(QStringLiteral("SELECT MAX([ApplicantID]) FROM [Applicant]"));
        CVRApplicantView* view = openApplicant(last.toLong());
        QVERIFY(view);
        // Gives the window something to save, and serves as a marker: the newcomer is inserted
        // without other names, so "Lee" in that row would mean the window had written over the
        // wrong applicant.
        type(view->GetPage(CVRApplicantView::Main), CVRApplicantBasicPage::IDC_OTHER_NAMES, QStringLiteral("Lee"));
        // The actions go before the applicant they refer to, so that no action is left pointing at
        // an applicant who is gone.
        exec(QStringLiteral("DELETE FROM [Applicant_Action] WHERE [ApplicantID] = %1").arg(last));
        exec(QStringLiteral("DELETE FROM [Applicant] WHERE [ApplicantID] = %1").arg(last));
        // The next applicant added takes the highest id plus one: the deleted one's.
        exec(QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Surname], [Forename]) VALUES "
                            "((SELECT COALESCE(MAX([ApplicantID]), 0) + 1 FROM [Applicant]), 'V2025-001', 'Newman', "
                            "'Nina')"));
        // Yes is meant to carry the command as far as it will go: the question before a delete or
        // a conversion must not be what stops it.
        boxes->answer = IDYES;
        boxes->messages.clear();
        frame->OnCmdMsg(command, nullptr);
        settle();
        // The boxes are joined and searched, since the commands differ in the questions they ask
        // first and in the words around the refusal.
        QVERIFY2(boxes->messages.join(QLatin1Char('|')).contains(QStringLiteral("deleted by another user")),
                 qPrintable(boxes->messages.join(QLatin1Char('|'))));
        QCOMPARE(text(QStringLiteral("SELECT [Surname] FROM [Applicant] WHERE [ApplicantID] = %1").arg(last)),
                 QStringLiteral("Newman"));
        QCOMPARE(text(QStringLiteral("SELECT [OtherNames] FROM [Applicant] WHERE [ApplicantID] = %1").arg(last)),
                 QString());
        // No New Employee window filled from the newcomer.
        QCOMPARE(app->GetDocTemplate(QStringLiteral("CEmpView"))->GetDocuments().size(), size_t(0));
    }

    // Closing a changed applicant's window asks to save: Cancel keeps the window, Yes saves
    // and closes.
    void closingAsksToSave()
    {
        CVRApplicantView* view = openApplicant(2);
        QVERIFY(view);
        type(view->GetPage(CVRApplicantView::Main), CVRApplicantBasicPage::IDC_KNOWN_AS, QStringLiteral("Rav"));
        boxes->answer = IDCANCEL;
        // Closes the window's frame, not through the Cancel command. This is the road where the
        // question is about saving the changes, not about throwing them away.
        view->GetParentFrame()->close();
        settle();
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("Save changes to applicant 2 (Ravi Patel)?")});
        QCOMPARE(openWindows(), 1);
        // After Cancel the change must still be pending, for the second closing has to ask again
        // and, with Yes, store what was typed before the first.
        boxes->answer = IDYES;
        view->GetParentFrame()->close();
        settle();
        QCOMPARE(openWindows(), 0);
        QCOMPARE(text(QStringLiteral("SELECT [KnownAs] FROM [Applicant] WHERE [ApplicantID] = 2")), QStringLiteral("Rav"));
    }

    // A rejected applicant's reason can be chosen; a pending one's cannot.
    void notesFollowStoredRejection()
    {
        // Applicant 1 is pending and applicant 3 rejected, so the one condition id == 3 gives the
        // expected state for both. The Notes page is shown first in each window, since it fills
        // its control from the stored decision.
        for (long id : {1L, 3L}) {
            CVRApplicantView* view = openApplicant(id);
            QVERIFY(view);
            QVERIFY(view->GetSheet()->SetActivePage(view->GetPage(CVRApplicantView::Notes)));
            auto* reason = view->GetPage(CVRApplicantView::Notes)->GetDlgItem<QComboBox>(
                CVRApplicantNotesPage::IDC_REJECTION_REASON);
            QCOMPARE(reason->isEnabled(), id == 3);
            if (id == 3)
                QCOMPARE(reason->currentText(), QStringLiteral("Unsuccessful at Interview"));
        }
    }

    // A rejected applicant's reason chosen anew on the Notes page is what Save stores. A
    // reason an action stores while the window is open is what the page then shows and what
    // a later save keeps, whether the page was open during the action, opened after it, or
    // never opened (the save before a conversion); also over a reason chosen before it.
    void rejectionReasonSaved_data()
    {
        // notes names the road taken: "chosen" picks a reason on the Notes page, "during" has that
        // page open while an action rejects, "after" opens it afterwards, "never" leaves it
        // closed, and the last row picks a reason first and then rejects with another.
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("saved");
        QTest::newRow("chosen on the Notes page") << "chosen" << "Position Filled";
        QTest::newRow("an action's, shown during the action") << "during" << "Position Filled";
        QTest::newRow("an action's, shown after the action") << "after" << "Position Filled";
        QTest::newRow("an action's, never shown") << "never" << "Position Filled";
        QTest::newRow("an action's after one chosen, saved from the Actions page")
            << "chosen, then an action" << "Insufficient Experience";
    }
    void rejectionReasonSaved()
    {
        QFETCH(QString, notes);
        QFETCH(QString, saved);
        CVRApplicantView* view = openApplicant(3);
        QVERIFY(view);
        auto* page = view->GetPage(CVRApplicantView::Notes);
        // startsWith takes in both "chosen" rows, so for those and for "during" the page is open
        // before anything happens. For "after" and "never" it has not been shown yet.
        if (notes.startsWith(QLatin1String("chosen")) || notes == QLatin1String("during"))
            QVERIFY(view->GetSheet()->SetActivePage(page));
        if (notes == QLatin1String("chosen, then an action")) {
            // The reason picked here, Position Filled, is left unsaved. The action then stores
            // Insufficient Experience, and the final save must keep the latter, so the page's
            // older choice must not be written over it.
            choose(page, CVRApplicantNotesPage::IDC_REJECTION_REASON, QStringLiteral("Position Filled"));
            auto* actions = static_cast<CVRApplicantActionsPage*>(view->GetPage(CVRApplicantView::Actions));
            QVERIFY(view->GetSheet()->SetActivePage(actions));
            addRejection(actions, saved);
        } else if (notes == QLatin1String("chosen")) {
            choose(page, CVRApplicantNotesPage::IDC_REJECTION_REASON, QStringLiteral("Position Filled"));
        } else {
            rejectByAction(3, QStringLiteral("Position Filled"));
            settle();
            if (notes == QLatin1String("never")) {
                // The Notes page is to stay closed, so the change that makes the save necessary
                // has to come from another page.
                type(view->GetPage(CVRApplicantView::Main), CVRApplicantBasicPage::IDC_OTHER_NAMES, QStringLiteral("Jo"));
            } else {
                // For "after" this is the first time the page is shown. For "during" it is already
                // the active page, and the reason must have reached it while it stood open.
                QVERIFY(view->GetSheet()->SetActivePage(page));
                QCOMPARE(page->GetDlgItem<QComboBox>(CVRApplicantNotesPage::IDC_REJECTION_REASON)->currentText(),
                         QStringLiteral("Position Filled"));
                // A change elsewhere on the same page, so that the save writes this page's entries
                // while the reason in them is the one the action stored.
                page->SetDlgItemText(1084, QStringLiteral("Rang back"));
            }
        }
        QVERIFY(view->GetDocument()->IsModified());
        frame->OnCmdMsg(CVRApplicantDoc::ID_FILE_SAVE, nullptr);
        settle();
        QCOMPARE(openWindows(), 0);
        QCOMPARE(text(QStringLiteral("SELECT [RejectionReason] FROM [Applicant] WHERE [ApplicantID] = 3")), saved);
        // The reason alone would not show that the rejection itself survived, so the flag is
        // checked with it.
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [Applicant] WHERE [ApplicantID] = 3 AND [Rejected] = TRUE")),
                 QStringLiteral("1"));
        QVERIFY(boxes->messages.isEmpty());
    }

    // An untouched new-applicant wizard closes without a question; a new applicant the
    // database refuses is reported once, with the database's reason, and stays open.
    void newApplicantCancelAndRefusal()
    {
        CVRApplicantView* view = newApplicant();
        QVERIFY(view);
        settle();
        // The wizard fills in some things by itself when it opens; these must not count as
        // changes, or an untouched wizard would ask before closing.
        QVERIFY(!view->GetDocument()->IsModified());
        frame->OnCmdMsg(CVRApplicantDoc::ID_FILE_CANCEL, nullptr);
        settle();
        QCOMPARE(boxes->messages, QStringList());
        QCOMPARE(openWindows(), 0);

        // Set up from the other connection and limited to one surname, so other inserts into the
        // table are not affected.
        TrainingHarness::RefuseInserts(*other, QStringLiteral("Applicant"), QStringLiteral("Surname"),
                                       QStringLiteral("Refused"));
        // The helper expects exactly one box and one open window, counted from nothing, so the
        // first half of this test must have left neither behind.
        saveRefusedNewApplicant(QStringLiteral("refused"));
    }

    // The first action another user deletes while the new applicant's wizard stands refuses
    // the save in words naming it: nothing is stored and the window keeps what was typed.
    void firstActionDeletedWhileTheWizardStands()
    {
        saveRefusedNewApplicant(
            QStringLiteral("The action \"Review Application\" has been deleted by another user, so nothing has been "
                           "stored."),
            [this] {
                // The stored actions that use the standard action are removed before the standard
                // action itself, so that nothing still refers to it when it goes.
                exec(QStringLiteral("DELETE FROM [Applicant_Action] WHERE [Action] = 'Review Application'"));
                exec(QStringLiteral("DELETE FROM [validVRAction] WHERE [Action] = 'Review Application'"));
            });
    }

    // A new applicant whose commit the database refuses is told once, with its reason.
    void newApplicantRefusedAtCommit()
    {
        // The fault is put on the application's own connection, since the commit that must fail is
        // made there. The insert itself works and the refusal comes only at the end, after the
        // point where the insert could have been reported as done.
        TableFaults::FailCommitAfter(*app->GetDatabase(false), QStringLiteral("Applicant"), QStringLiteral("INSERT"));
        // The engine's own words for the constraint that fails at the commit.
        saveRefusedNewApplicant(other->engine() == SqlEngine::PostgreSQL ? QStringLiteral("refused at commit")
                                                                         : QStringLiteral("FOREIGN KEY constraint failed"));
        // A check that fails inside the helper returns only from the helper. Without this the test
        // would run on and call first() on a list that may be empty.
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(boxes->messages.first().startsWith(QLatin1String("Failed to save the new applicant")),
                 qPrintable(boxes->messages.first()));
    }

    // A delete the database refuses says why and deletes nothing.
    void refusedDeleteSaysWhy()
    {
        // The refusal is made by a trigger, which the engines write differently: PostgreSQL needs
        // a function for the trigger to call, while the other branch puts the RAISE into the
        // trigger itself. Both give the text "refused", which is what the box must contain.
        if (other->engine() == SqlEngine::PostgreSQL) {
            exec(QStringLiteral("CREATE FUNCTION refuse_action_delete() RETURNS trigger AS $$ BEGIN RAISE "
                                "EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"));
            exec(QStringLiteral("CREATE TRIGGER refuse_action_delete BEFORE DELETE ON \"Applicant_Action\" "
                                "FOR EACH ROW EXECUTE FUNCTION refuse_action_delete()"));
        } else {
            // Sent straight to the connection, without the rewriter that text uses, because the
            // statement is already in this engine's own form.
            OdbcStatement(*other).execDirect(
                QStringLiteral("CREATE TRIGGER refuse_action_delete BEFORE DELETE ON [Applicant_Action] "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        }
        const QString actions = text(QStringLiteral("SELECT COUNT(*) FROM [Applicant_Action] WHERE [ApplicantID] = 1"));
        // The trigger fires for each action deleted, so an applicant without actions would be
        // deleted with no refusal and the test would show nothing.
        QVERIFY(actions.toInt() > 0);
        CVRApplicantView* view = openApplicant(1);
        QVERIFY(view);
        boxes->answer = IDYES;
        frame->OnCmdMsg(CVRApplicantDoc::ID_DELETE_APPLICANT, nullptr);
        settle();
        // The question answered Yes, then the refusal. The counts that follow show that neither
        // the applicant nor any of the actions went, so the delete is all or nothing.
        QCOMPARE(boxes->messages.size(), 2);
        QVERIFY2(boxes->messages.last().contains(QStringLiteral("refused")), qPrintable(boxes->messages.last()));
        QCOMPARE(openWindows(), 1);
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [Applicant] WHERE [ApplicantID] = 1")), QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [Applicant_Action] WHERE [ApplicantID] = 1")), actions);
    }

    // The title of the Main page decides the sex; a blank title changes nothing.
    void titleGivesSex_data()
    {
        // The result is 1 for the first three titles, 0 for the others, Dr among them, and -1 for
        // a blank title, meaning that the sex is left as it is. " Mr. " shows that surrounding
        // spaces and the full stop do not count.
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("sex");
        QTest::newRow("Mr") << "Mr" << 1;
        QTest::newRow("Mr.") << " Mr. " << 1;
        QTest::newRow("Mister") << "Mister" << 1;
        QTest::newRow("Mrs") << "Mrs" << 0;
        QTest::newRow("Miss") << "Miss" << 0;
        QTest::newRow("Ms") << "Ms" << 0;
        QTest::newRow("Dr") << "Dr" << 0;
        QTest::newRow("blank") << "" << -1;
    }
    void titleGivesSex()
    {
        QFETCH(QString, title);
        QFETCH(int, sex);
        // A static function that needs no page, so the conversion is checked by itself and a
        // failing row names the title.
        QCOMPARE(CVRApplicantBasicPage::SexOfTitle(title), sex);
    }

    // Years and months take their plural separately, so 1 and 5 give "1 year 5 months" and 30 and
    // 1 give "30 years 1 month". Once there is any age both parts are shown, even "0 years"; only
    // 0 and 0 give an empty text.
    void ageText_data()
    {
        QTest::addColumn<int>("years");
        QTest::addColumn<int>("months");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << 0 << 0 << "";
        QTest::newRow("one and one") << 1 << 1 << "1 year 1 month";
        QTest::newRow("one and five") << 1 << 5 << "1 year 5 months";
        QTest::newRow("thirty and one") << 30 << 1 << "30 years 1 month";
        QTest::newRow("months only") << 0 << 3 << "0 years 3 months";
    }
    void ageText()
    {
        QFETCH(int, years);
        QFETCH(int, months);
        QFETCH(QString, shown);
        QCOMPARE(CVRApplicantPersonalPage::AgeText(years, months), shown);
    }

    // The wizard: Next checks the page left, Back does not; Finish adds the applicant with its
    // first action and offers the next step, here another applicant on the same vacancy
    // with the same first action. Enter on the last page does what Finish does.
    void newApplicantThroughWizard_data()
    {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("Finish") << false;
        QTest::newRow("Enter on the last page") << true;
    }
    void newApplicantThroughWizard()
    {
        QFETCH(bool, byEnter);
        CVRApplicantView* view = newApplicant();
        QVERIFY(view);
        CPropertySheetEX* sheet = view->GetSheet();
        // Here the whole list is compared: the wizard has these four pages in this order, and the
        // page indexes used below rest on it.
        QCOMPARE(tabs(sheet), (QStringList{"Main", "Address", "Personal", "First Action"}));
        auto* next = sheet->GetButton(ID_WIZNEXT);
        auto* back = sheet->GetButton(ID_WIZBACK);
        QVERIFY(next && back);
        auto* main = view->GetPage(CVRApplicantView::Main);
        type(main, CVRApplicantBasicPage::IDC_SURNAME, QStringLiteral("Grant"));
        next->click();
        settle();
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("Forename must be entered.")});
        // A refused Next must leave the wizard on its first page. The entries are then completed
        // one at a time, so that each message is seen for its own missing field.
        QCOMPARE(sheet->GetActiveIndex(), 0);
        type(main, CVRApplicantBasicPage::IDC_FORENAME, QStringLiteral("Ann"));
        next->click();
        settle();
        QCOMPARE(boxes->messages.last(), QStringLiteral("Vacancy Reference must be entered."));
        choose(main, CVRApplicantBasicPage::IDC_VACANCY_COMBO, QStringLiteral("V2025-001"));
        next->click();
        settle();
        QCOMPARE(sheet->GetActiveIndex(), 1);
        // Address and Personal demand nothing, so two clicks with nothing entered lead from index
        // 1 to index 3.
        next->click();
        next->click();
        settle();
        QCOMPARE(sheet->GetActiveIndex(), 3);
        // Set once the last page has been reached, by which time the pages before it have been
        // passed in turn.
        QVERIFY(view->GetDocument()->m_bFinishReached);
        auto* first = view->GetPage(CVRApplicantView::FirstAction);
        choose(first, CVRApplicantFirstActionPage::IDC_ACTION, QStringLiteral("Review Application"));
        QVERIFY(view->GetDocument()->IsModified());
        boxes->messages.clear();
        // Both ways must end the same, so the checks that follow are shared and a difference
        // between them fails in the row that names the way used.
        if (byEnter)
            QVERIFY(PressEnterOnLastPage(sheet));
        else
            sheet->GetButton(ID_WIZFINISH)->click();
        settle();
        QVERIFY(boxes->messages.isEmpty());
        const QString id = text(QStringLiteral("SELECT [ApplicantID] FROM [Applicant] WHERE [Surname] = 'Grant'"));
        QVERIFY(!id.isEmpty());
        // The id in the message is compared with the one the database holds for this surname, so
        // the message must name the row really stored.
        QCOMPARE(nextSteps, QStringList{QStringLiteral("Applicant %1 (Ann Grant) successfully added.").arg(id)});
        QCOMPARE(text(QStringLiteral("SELECT [Action] FROM [Applicant_Action] WHERE [ApplicantID] = %1 ORDER BY [ID]").arg(id)),
                 QStringLiteral("Review Application"));
        QCOMPARE(CVRApplicantDoc::LastFirstAction, QStringLiteral("Review Application"));
        // The wizard's window closes once its Finish has been handled.
        QTRY_COMPARE_WITH_TIMEOUT(openWindows(), 0, TestWait::kBoundMs);

        // Set by the test itself, to stand for the choice of another applicant on the same
        // vacancy. The first action needs no such step, since the save just made has left it in
        // LastFirstAction.
        CVRApplicantDoc::SetNextVacancyRef(QStringLiteral("V2025-001"));
        QVERIFY(frame->OnCmdMsg(32935, nullptr)); // File, New Applicant
        settle();
        // One document means the first wizard is really gone and that the command opened a single
        // new one, so front() below is the new applicant.
        QCOMPARE(applicants()->GetDocuments().size(), size_t(1));
        CVRApplicantView* again = static_cast<CVRApplicantDoc*>(applicants()->GetDocuments().front())->GetApplicantView();
        QVERIFY(again);
        QCOMPARE(again->WorkingApplicant().VacancyRef, QStringLiteral("V2025-001"));
        // The post is not handed over but follows from the vacancy, so a filled post shows that
        // the vacancy was looked up and not merely copied into its field.
        QVERIFY(!again->WorkingApplicant().Post.isEmpty());
        QCOMPARE(again->GetDocument()->m_firstAction.Action, QStringLiteral("Review Application"));
        // The vacancy is used up by the applicant it was meant for. Left standing, it would be
        // filled into any later new applicant as well.
        QVERIFY(CVRApplicantDoc::NextVacancyRef.isEmpty());
    }

    // Ctrl+N in an applicant window: Yes saves the applicant and opens the employee record
    // filled from it; a converted applicant is refused; No opens a blank New Employee window
    // unless the Actions page asked; nothing opens beside an open New Employee window.
    void convertsToEmployeeOnce()
    {
        CDocTemplate* employees = app->GetDocTemplate(QStringLiteral("CEmpView"));
        QVERIFY(employees);
        CVRApplicantView* view = openApplicant(1);
        QVERIFY(view);
        type(view->GetPage(CVRApplicantView::Main), CVRApplicantBasicPage::IDC_OTHER_NAMES, QStringLiteral("Jo"));
        boxes->answer = IDYES;
        view->OnCmdMsg(CVRApplicantView::ID_NEW_EMPLOYEE, nullptr);
        settle();
        // One question and nothing more: the applicant's typed change is saved on the way to the
        // employee window without a separate question.
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("Do you wish to convert the current applicant to an employee?")});
        QCOMPARE(text(QStringLiteral("SELECT [OtherNames] FROM [Applicant] WHERE [ApplicantID] = 1")), QStringLiteral("Jo"));
        QCOMPARE(employees->GetDocuments().size(), size_t(1));
        QCOMPARE(app->GetPendingNumber(), 1);
        // The applicant's window stays open beside the new employee's, so 2 windows are expected.
        QCOMPARE(openWindows(), 2);

        boxes->messages.clear();
        // With a New Employee window open the command must end before it asks anything, so an
        // empty list of boxes is the proof.
        view->OnCmdMsg(CVRApplicantView::ID_NEW_EMPLOYEE, nullptr);
        QVERIFY(boxes->messages.isEmpty());
        employees->CloseAllDocuments(true);
        settle();

        // Written behind the window's back, after it opened. The refusal names employee 5, so the
        // command looks at the stored applicant and not only at what the window read.
        exec(QStringLiteral("UPDATE [Applicant] SET [EmpID] = 5 WHERE [ApplicantID] = 1"));
        view->OnCmdMsg(CVRApplicantView::ID_NEW_EMPLOYEE, nullptr);
        QCOMPARE(boxes->messages.last(), QStringLiteral("This applicant has already been converted to employee 5."));
        QCOMPARE(employees->GetDocuments().size(), size_t(0));

        boxes->answer = IDNO;
        // The setting holds for one command: the first No opens nothing, and the second, with no
        // new call in between, opens a blank window again.
        view->SetOfferBlankEmployee(false);
        view->OnCmdMsg(CVRApplicantView::ID_NEW_EMPLOYEE, nullptr);
        QCOMPARE(employees->GetDocuments().size(), size_t(0));
        view->OnCmdMsg(CVRApplicantView::ID_NEW_EMPLOYEE, nullptr);
        QCOMPARE(employees->GetDocuments().size(), size_t(1));
        employees->CloseAllDocuments(true);
        settle();

        // A user whose profile withholds New Employee is never asked, and sees no Convert.
        auto profile = std::make_shared<CProfileSet>();
        // The flag works by withholding: true takes New Employee away from the user, while the
        // profile given by init leaves it allowed.
        profile->m_NewEmployee = true;
        app->SetUserProfile(profile);
        boxes->messages.clear();
        view->OnCmdMsg(CVRApplicantView::ID_NEW_EMPLOYEE, nullptr);
        QVERIFY(boxes->messages.isEmpty());
        auto* actions = view->GetPage(CVRApplicantView::Actions);
        // The page must be the one shown, since isVisible is false for a control on any hidden
        // page and the check would then pass for the wrong reason.
        QVERIFY(view->GetSheet()->SetActivePage(actions));
        QVERIFY(!actions->GetDlgItem(CVRApplicantActionsPage::IDC_CONVERT)->isVisible());
    }

    // Two users make an employee of one applicant: the employee's save holds the applicant,
    // finds him linked by the other user (or gone) and is refused in words, storing no
    // employee and leaving the other user's link.
    void secondConversionStoresNoEmployee_data()
    {
        // link is what the applicant's employee link must read afterwards: "5" where the other
        // user made the employee, and "" where the applicant is gone and no row is found.
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("link");
        QTest::newRow("made an employee by another user: refused")
            << "UPDATE [Applicant] SET [EmpID] = 5 WHERE [ApplicantID] = 1"
            << "This applicant has already been made an employee by another user." << "5";
        QTest::newRow("deleted by another user: refused")
            << "DELETE FROM [Applicant] WHERE [ApplicantID] = 1" << "This applicant has been deleted by another user."
            << "";
    }
    void secondConversionStoresNoEmployee()
    {
        QFETCH(QString, theirs);
        QFETCH(QString, refusal);
        QFETCH(QString, link);
        CDocTemplate* employees = app->GetDocTemplate(QStringLiteral("CEmpView"));
        QVERIFY(employees);
        // The user may make employees of every department and location.
        exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) VALUES ('TU', '<<ALL>>', "
                            "'<<ALL>>')"));
        // Counted before the attempt and compared at the end, so an employee stored and not taken
        // back again is noticed whatever number it was given.
        const QString people = text(QStringLiteral("SELECT COUNT(*) FROM [Employee]"));
        CVRApplicantView* view = openApplicant(1);
        QVERIFY(view);
        boxes->answer = IDYES;
        view->OnCmdMsg(CVRApplicantView::ID_NEW_EMPLOYEE, nullptr);
        settle();
        QCOMPARE(employees->GetDocuments().size(), size_t(1));
        auto* employee = static_cast<CEmpDoc*>(employees->GetDocuments().front());
        CEmpView* record = employee->GetEmpView();
        // Through the wizard to the Work page, where the day employed is typed.
        const auto active = [record] { return static_cast<CBasePage*>(record->GetSheet()->GetActivePage()); };
        // The loop is bounded by the number of pages, so a page that refuses to be left cannot
        // keep it running. The comparison after it then says that the Work page was not reached.
        for (int i = 0; i < int(EmpPage::Count) && active() != record->GetPage(EmpPage::Work); ++i) {
            record->GetSheet()->GetButton(ID_WIZNEXT)->click();
            settle();
        }
        QCOMPARE(active(), record->GetPage(EmpPage::Work));
        auto* employed = active()->GetDlgItem<QLineEdit>(CEmpPage4::IDC_DATE_EMPLOYED);
        QVERIFY(employed);
        employed->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        // On through the pages after it, each taking what it proposes, as Next does.
        for (QPushButton* next = record->GetSheet()->GetButton(ID_WIZNEXT);
             next && next->isEnabled() && !next->isHidden();) {
            // The loop ends when Next is disabled or hidden, which its condition tests, or when a
            // click leaves the same page standing. Without the second way out a page that refuses
            // would be clicked for ever.
            CPropertyPage* was = record->GetSheet()->GetActivePage();
            next->click();
            settle();
            if (record->GetSheet()->GetActivePage() == was)
                break;
        }
        // The change comes after the wizard is filled in and just before the save, so nothing the
        // conversion checked when it began can catch it; the save has to look again.
        exec(theirs);
        boxes->messages.clear();
        QVERIFY(!record->SaveRecord(true));
        settle();
        // contains on a list asks for a whole message equal to the refusal, not for a part of one,
        // so the words must match exactly. Other boxes beside it are allowed.
        QVERIFY2(boxes->messages.contains(refusal), qPrintable(boxes->messages.join(QLatin1Char('|'))));
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [Employee]")), people);
        QCOMPARE(text(QStringLiteral("SELECT [EmpID] FROM [Applicant] WHERE [ApplicantID] = 1")), link);
        // The record must still count as new. If the refused save had marked it as stored, a
        // further save would go looking for an employee that does not exist.
        QVERIFY(employee->IsNew());
    }

    // The Actions page lists the applicant's actions, open only once unticked, and a second
    // click on a heading reverses the order; a closed action cannot be answered. An action
    // that rejects the applicant shows in the title at once, and on the Notes page.
    void actionsPageAndRefresh()
    {
        CVRApplicantView* view = openApplicant(1);
        QVERIFY(view);
        auto* page = static_cast<CVRApplicantActionsPage*>(view->GetPage(CVRApplicantView::Actions));
        QVERIFY(view->GetSheet()->SetActivePage(page));
        CTypedListCtrl* list = page->List();
        const int all = text(QStringLiteral("SELECT COUNT(*) FROM [Applicant_Action] WHERE [ApplicantID] = 1")).toInt();
        const int open = text(QStringLiteral("SELECT COUNT(*) FROM [Applicant_Action] WHERE [ApplicantID] = 1 AND "
                                             "[Closed] = FALSE")).toInt();
        // Both kinds must be there: without a closed action the tick would change nothing, and
        // without an open one the shortened list would be empty.
        QVERIFY(all > open && open > 0);
        QCOMPARE(list->GetRowCount(), all);
        // The first click sorts by the column and the second turns the order round, so the text
        // that stood in the first row must then stand in the last. Only the texts are compared, so
        // equal values do no harm.
        page->OnColumnClick(3);
        const QString first = list->GetCellText(0, 3);
        page->OnColumnClick(3);
        QCOMPARE(list->GetCellText(list->GetRowCount() - 1, 3), first);
        page->GetDlgItem<QAbstractButton>(CVRApplicantActionsPage::IDC_INCLUDE_CLOSED)->click();
        QCOMPARE(list->GetRowCount(), open);
        // Ticked again, so that the closed action looked for next is in the list, and so that the
        // later count of all + 1 covers closed actions too.
        page->GetDlgItem<QAbstractButton>(CVRApplicantActionsPage::IDC_INCLUDE_CLOSED)->click();
        const QString closed = text(QStringLiteral("SELECT MIN([ID]) FROM [Applicant_Action] WHERE [ApplicantID] = 1 AND "
                                                   "[Closed] = TRUE"));
        // The row is found by the action's id, since the sorting above has moved the rows.
        for (int row = 0; row < list->GetRowCount(); ++row)
            if (QString::number(list->GetRowData(row)) == closed)
                list->SelectRow(row);
        page->GetDlgItem<QAbstractButton>(CVRApplicantActionsPage::IDC_RESPOND)->click();
        QCOMPARE(boxes->messages,
                 QStringList{QStringLiteral("You cannot respond to this action - it has already been responded to.")});

        rejectByAction(1, QStringLiteral("Unsuccessful at Interview"));
        QCOMPARE(view->GetDocument()->GetTitle(), QStringLiteral("Applicant Maintenance - 1 - Hughes, Megan [Rejected]"));
        // The rejection adds one action of its own. The list must show it without any click,
        // because the page was told of the change while it stood open.
        QCOMPARE(list->GetRowCount(), all + 1);
        QVERIFY(view->GetSheet()->SetActivePage(view->GetPage(CVRApplicantView::Notes)));
        auto* reason = view->GetPage(CVRApplicantView::Notes)->GetDlgItem<QComboBox>(
            CVRApplicantNotesPage::IDC_REJECTION_REASON);
        QVERIFY(reason->isEnabled());
        QCOMPARE(reason->currentText(), QStringLiteral("Unsuccessful at Interview"));
    }

    // An action's narratives are written only over what their dialog read: another user's
    // narrative saved while it stood, or the action answered meanwhile, is refused in words
    // and kept.
    void narrativeOverAnotherUsersChange_data()
    {
        // theirs is run with the action's id in place of %1, and a null text means nobody
        // interferes. kept is the narrative that must be in the table at the end: the other user's
        // after a refusal, otherwise the one typed.
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("kept");
        QTest::newRow("their narrative: refused")
            << "UPDATE [Applicant_Action] SET [CreationNarrative] = 'Theirs' WHERE [ID] = %1" << "Theirs";
        QTest::newRow("nothing of theirs: saved") << QString() << "Mine";
    }
    void narrativeOverAnotherUsersChange()
    {
        QFETCH(QString, theirs);
        QFETCH(QString, kept);
        CVRApplicantActionsPage* page = firstActionChosen();
        QVERIFY(page);
        const QString id = QString::number(page->List()->GetRowData(0));
        TrainingHarness::whenUp<CVRActionNarrativeDlg>([&](CVRActionNarrativeDlg* dlg) {
            // The dialog is up and has read the narrative by now, so this change comes between its
            // reading and its saving.
            if (!theirs.isEmpty())
                exec(theirs.arg(id));
            dlg->GetDlgItem<QPlainTextEdit>(CVRActionNarrativeDlg::IDC_CREATION)->setPlainText(QStringLiteral("Mine"));
            dlg->GetDlgItem<QAbstractButton>(IDOK)->click();
        });
        page->GetDlgItem<QAbstractButton>(CVRApplicantActionsPage::IDC_NARRATIVE)->click();
        settle();
        QCOMPARE(text(QStringLiteral("SELECT [CreationNarrative] FROM [Applicant_Action] WHERE [ID] = %1").arg(id)), kept);
        if (theirs.isEmpty()) {
            QVERIFY2(boxes->messages.isEmpty(), qPrintable(boxes->messages.join(QLatin1Char('|'))));
            return;
        }
        QCOMPARE(boxes->messages.size(), 1);
        QVERIFY2(boxes->messages.first().startsWith(
                     QStringLiteral("The record has been changed or deleted by another user since it was read.")),
                 qPrintable(boxes->messages.first()));
    }

    // A narrative longer than a short text (past 255 characters, past 4,096, a letter of two
    // bytes last) is stored whole, shown whole when the dialog opens again, and an edit of it
    // stores the whole edited text.
    void longNarrativeKeptWhole_data()
    {
        // The lengths are one past 255 and one past 4,096, so a text cut at either bound loses
        // just its last character.
        QTest::addColumn<int>("length");
        QTest::newRow("256 characters") << 256;
        QTest::newRow("4,097 characters") << 4097;
    }
    void longNarrativeKeptWhole()
    {
        QFETCH(int, length);
        // The last letter, U+00DF, takes two bytes in UTF-8 while the others take one: 4,097
        // characters make 4,098 bytes. A length counted in bytes in one place and in characters in
        // another would drop or spoil it.
        const QString typed = QString(length - 1, QLatin1Char('n')) + QChar(0x00DF);
        CVRApplicantActionsPage* page = firstActionChosen();
        QVERIFY(page);
        const QString id = QString::number(page->List()->GetRowData(0));
        const QString stored = QStringLiteral("SELECT [CreationNarrative] FROM [Applicant_Action] WHERE [ID] = %1").arg(id);
        // Typed, then shown again and edited (its first letter), each saved.
        const QStringList saves{typed, QLatin1Char('N') + typed.mid(1)};
        // The first pass stores the typed text. The second opens the dialog again, must find that
        // text whole, and stores it with its first letter changed, so writing over a long
        // narrative is covered as well as writing a first one.
        for (const QString& save : saves) {
            QString shown;
            TrainingHarness::whenUp<CVRActionNarrativeDlg>([&](CVRActionNarrativeDlg* dlg) {
                auto* edit = dlg->GetDlgItem<QPlainTextEdit>(CVRActionNarrativeDlg::IDC_CREATION);
                shown = edit->toPlainText();
                edit->setPlainText(save);
                dlg->GetDlgItem<QAbstractButton>(IDOK)->click();
            });
            page->GetDlgItem<QAbstractButton>(CVRApplicantActionsPage::IDC_NARRATIVE)->click();
            settle();
            QVERIFY2(boxes->messages.isEmpty(), qPrintable(boxes->messages.join(QLatin1Char('|'))));
            // The size is compared first, so a text that was cut shows as two numbers before the
            // long texts themselves are compared.
            QCOMPARE(text(stored).size(), save.size());
            QCOMPARE(text(stored), save);
            // Before the first save the dialog shows whatever the demonstration data holds, so
            // only the second pass has a text to expect.
            if (save != typed)
                QCOMPARE(shown, typed);
        }
    }

    // Another user deletes the action after the list read it, and a newer action of another
    // applicant has its id (as ids once were given again): Narrative finds the action by its
    // id and this applicant, says it is gone and shows no dialog, the list read again; the
    // other applicant's narrative is untouched.
    void narrativeOfAnActionDeletedSinceTheListWasRead_data()
    {
        QTest::addColumn<bool>("reused");
        QTest::newRow("deleted") << false;
        QTest::newRow("deleted, its id another applicant's newer action") << true;
    }
    void narrativeOfAnActionDeletedSinceTheListWasRead()
    {
        QFETCH(bool, reused);
        CVRApplicantView* view = openApplicant(1);
        QVERIFY(view);
        auto* page = static_cast<CVRApplicantActionsPage*>(view->GetPage(CVRApplicantView::Actions));
        QVERIFY(view->GetSheet()->SetActivePage(page));
        const int rows = page->List()->GetRowCount();
        page->List()->SelectRow(0);
        const QString id = QString::number(page->List()->GetRowData(0));
        // Deleted with no notice to the window, so the list goes on showing the row and the
        // selection still carries the old id.
        exec(QStringLiteral("DELETE FROM [Applicant_Action] WHERE [ID] = %1").arg(id));
        // The same id is given to an action of applicant 2. Looking the action up by id alone
        // would find this one and open the wrong applicant's narrative; with the applicant in the
        // search it is not found.
        if (reused)
            exec(QStringLiteral("INSERT INTO [Applicant_Action] ([ID], [Action], [ApplicantID], [VacancyRef], "
                                "[ActionDate], [Closed], [ResponseReqd], [CreationNarrative]) VALUES (%1, "
                                "'Review Application', 2, 'V2025-001', #2025-04-01#, FALSE, TRUE, 'Theirs')")
                     .arg(id));
        // The dialog is not supposed to come up. Should it do so, the callback notes it, types
        // "Mine" and closes it, so the test fails on its checks and does not stand waiting.
        bool shown = false;
        TrainingHarness::whenUp<CVRActionNarrativeDlg>([&](CVRActionNarrativeDlg* dlg) {
            shown = true;
            dlg->GetDlgItem<QPlainTextEdit>(CVRActionNarrativeDlg::IDC_CREATION)->setPlainText(QStringLiteral("Mine"));
            dlg->GetDlgItem<QAbstractButton>(IDOK)->click();
        });
        page->GetDlgItem<QAbstractButton>(CVRApplicantActionsPage::IDC_NARRATIVE)->click();
        settle();
        QVERIFY(!shown);
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("This action has been deleted by another user.")});
        // One row less shows that the list was read again after the refusal, so the user is not
        // left with a row that is gone.
        QCOMPARE(page->List()->GetRowCount(), rows - 1);
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [Applicant_Action] WHERE [CreationNarrative] = 'Mine'")),
                 QStringLiteral("0"));
        if (reused)
            QCOMPARE(text(QStringLiteral("SELECT [CreationNarrative] FROM [Applicant_Action] WHERE [ID] = %1").arg(id)),
                     QStringLiteral("Theirs"));
    }

    // On a vacancy without a closing date the first action takes a date of its own: Finish
    // without one is refused, Back leaves the page without the checks, and nothing is added.
    void firstActionNeedsDateWithoutClosingDate()
    {
        CVRApplicantView* view = newApplicant();
        QVERIFY(view);
        CPropertySheetEX* sheet = view->GetSheet();
        auto* main = view->GetPage(CVRApplicantView::Main);
        type(main, CVRApplicantBasicPage::IDC_SURNAME, QStringLiteral("Lowe"));
        type(main, CVRApplicantBasicPage::IDC_FORENAME, QStringLiteral("Kim"));
        choose(main, CVRApplicantBasicPage::IDC_VACANCY_COMBO, QStringLiteral("V2025-002"));
        // Goes straight to the last page without Next, so the pages in between are not checked on
        // the way. The vacancy has to be chosen before, since the choices on the last page follow
        // from it.
        QVERIFY(sheet->SetActivePage(3));
        settle();
        auto* first = view->GetPage(CVRApplicantView::FirstAction);
        // With no closing date on the vacancy, that choice cannot be made: it is disabled, the
        // specific date is already selected, and its field is open for entry.
        QVERIFY(!first->GetDlgItem<QAbstractButton>(CVRApplicantFirstActionPage::IDC_CLOSING_DATE)->isEnabled());
        QVERIFY(first->GetDlgItem<QAbstractButton>(CVRApplicantFirstActionPage::IDC_SPECIFIC_DATE)->isChecked());
        QVERIFY(first->GetDlgItem<QLineEdit>(CVRApplicantFirstActionPage::IDC_DATE)->isEnabled());
        choose(first, CVRApplicantFirstActionPage::IDC_ACTION, QStringLiteral("Review Application"));
        // Cleared by hand, because the field may have been filled with a proposal, and the refusal
        // is about an empty one.
        first->GetDlgItem<QLineEdit>(CVRApplicantFirstActionPage::IDC_DATE)->clear();
        frame->OnCmdMsg(CVRApplicantDoc::ID_FILE_SAVE, nullptr);
        settle();
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("Action date must be specified.")});
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [Applicant] WHERE [Surname] = 'Lowe'")), QStringLiteral("0"));
        sheet->GetButton(ID_WIZBACK)->click();
        settle();
        QCOMPARE(sheet->GetActiveIndex(), 2);
        // Still the one box from the save: going back must not ask for the date again, or the user
        // could not leave the page to choose another vacancy.
        QCOMPARE(boxes->messages.size(), 1);
        QVERIFY(nextSteps.isEmpty());
    }

    // Adding an action that rejects asks for the reason first: Cancel there adds nothing;
    // OK adds the action, rejects the applicant and shows it in the title.
    void addRejectingAction()
    {
        CVRApplicantView* view = openApplicant(2);
        QVERIFY(view);
        auto* page = static_cast<CVRApplicantActionsPage*>(view->GetPage(CVRApplicantView::Actions));
        QVERIFY(view->GetSheet()->SetActivePage(page));
        const int before = page->List()->GetRowCount();
        // The same add is made twice in one window, first cancelled and then confirmed, so the
        // first must leave nothing behind that hinders or doubles the second.
        for (int answer : {int(IDCANCEL), int(IDOK)}) {
            TrainingHarness::whenUp<CVRProposedActionSheet>([this, answer](CVRProposedActionSheet* sheet) {
                choose(&sheet->m_mainPage, CVRProposedActionMainPage::IDC_ACTION, QStringLiteral("Reject Applicant"));
                TrainingHarness::whenUp<CVRRejectionReasonDlg>([answer](CVRRejectionReasonDlg* dlg) {
                    // A reason is chosen only when OK follows. Cancel is pressed with the dialog
                    // as it came up.
                    if (answer == IDOK) {
                        auto* reason = dlg->GetDlgItem<QComboBox>(CVRRejectionReasonDlg::IDC_REASON);
                        reason->setCurrentIndex(reason->findText(QStringLiteral("Unsuccessful at Interview")));
                    }
                    dlg->GetDlgItem<QAbstractButton>(answer)->click();
                });
                sheet->GetButton(IDOK)->click();
            });
            page->GetDlgItem<QAbstractButton>(CVRApplicantActionsPage::IDC_ADD)->click();
            settle();
            // Checked after both passes against the count from before the first: unchanged after
            // Cancel, one more after OK.
            QCOMPARE(page->List()->GetRowCount(), answer == IDOK ? before + 1 : before);
        }
        QCOMPARE(text(QStringLiteral("SELECT [RejectionReason] FROM [Applicant] WHERE [ApplicantID] = 2")),
                 QStringLiteral("Unsuccessful at Interview"));
        QVERIFY(view->GetDocument()->GetTitle().endsWith(QStringLiteral("[Rejected]")));
    }

    // A rejection reason another user deleted while this user had it chosen: an action that
    // rejects with it, and the Notes page's save, are refused in words and store nothing of
    // it; the sound road (the reason kept) stores it.
    void aRejectionReasonDeletedMeanwhileIsRefused_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("an action's reason, kept: stored") << "action" << false;
        QTest::newRow("an action's reason, deleted: refused") << "action" << true;
        QTest::newRow("the Notes page's reason, kept: stored") << "notes" << false;
        QTest::newRow("the Notes page's reason, deleted: refused") << "notes" << true;
    }
    void aRejectionReasonDeletedMeanwhileIsRefused()
    {
        QFETCH(QString, road);
        QFETCH(bool, deleted);
        const QString reason = QStringLiteral("Lacks Qualifications");
        // In the rows where the reason is kept this does nothing, so the kept and deleted rows run
        // through the same steps and differ only in the deletion.
        const auto deleteIt = [this, deleted, reason] {
            if (deleted)
                exec(QStringLiteral("DELETE FROM [ValidVRRejectionReason] WHERE [RejectionReason] = '%1'").arg(reason));
        };
        // Applicant 2 is pending; applicant 3 was rejected, for another reason.
        const long id = road == QLatin1String("action") ? 2 : 3;
        // Empty or an earlier reason, depending on the applicant. After a refusal the column must
        // read just as it did here.
        const QString before =
            text(QStringLiteral("SELECT [RejectionReason] FROM [Applicant] WHERE [ApplicantID] = %1").arg(id));
        CVRApplicantView* view = openApplicant(id);
        QVERIFY(view);
        if (road == QLatin1String("action")) {
            auto* page = static_cast<CVRApplicantActionsPage*>(view->GetPage(CVRApplicantView::Actions));
            QVERIFY(view->GetSheet()->SetActivePage(page));
            const int rows = page->List()->GetRowCount();
            TrainingHarness::whenUp<CVRProposedActionSheet>([this, reason, deleteIt](CVRProposedActionSheet* sheet) {
                choose(&sheet->m_mainPage, CVRProposedActionMainPage::IDC_ACTION, QStringLiteral("Reject Applicant"));
                TrainingHarness::whenUp<CVRRejectionReasonDlg>([reason, deleteIt](CVRRejectionReasonDlg* dlg) {
                    auto* reasons = dlg->GetDlgItem<QComboBox>(CVRRejectionReasonDlg::IDC_REASON);
                    reasons->setCurrentIndex(reasons->findText(reason));
                    // Between the choice and OK: the dialog still shows the reason though it is no
                    // longer in the table, so the refusal has to come from the storing.
                    deleteIt();
                    dlg->GetDlgItem<QAbstractButton>(IDOK)->click();
                });
                sheet->GetButton(IDOK)->click();
            });
            page->GetDlgItem<QAbstractButton>(CVRApplicantActionsPage::IDC_ADD)->click();
            settle();
            QCOMPARE(page->List()->GetRowCount(), deleted ? rows : rows + 1);
            QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [Applicant] WHERE [ApplicantID] = 2 AND [Rejected] = TRUE")),
                     deleted ? QStringLiteral("0") : QStringLiteral("1"));
        } else {
            auto* page = view->GetPage(CVRApplicantView::Notes);
            QVERIFY(view->GetSheet()->SetActivePage(page));
            choose(page, CVRApplicantNotesPage::IDC_REJECTION_REASON, reason);
            deleteIt();
            frame->OnCmdMsg(CVRApplicantDoc::ID_FILE_SAVE, nullptr);
            settle();
            // A save that goes through closes the window and a refused one leaves it open, so the
            // number of windows tells which happened.
            QCOMPARE(openWindows(), deleted ? 1 : 0);
        }
        // The window's save names the applicant it could not save.
        const QString refusal = QStringLiteral("This rejection reason has been deleted by another user.");
        // Three outcomes: no box when the reason was kept, the bare refusal from an action, and
        // from the window's save the same refusal under a line naming applicant 3.
        QCOMPARE(boxes->messages, !deleted ? QStringList{}
                                  : road == QLatin1String("action")
                                      ? QStringList{refusal}
                                      : QStringList{QStringLiteral("Failed to save applicant reference 3\n\n") + refusal});
        QCOMPARE(text(QStringLiteral("SELECT [RejectionReason] FROM [Applicant] WHERE [ApplicantID] = %1").arg(id)),
                 deleted ? before : reason);
    }

    // A standard action another user deletes while the Add's sheet stands, the one chosen or
    // the follow-on it brings, is named in the refusal and nothing of the chain is stored, with
    // its follow-ons or without; nothing deleted, the chain is added whole.
    void aStandardActionDeletedWhileTheSheetStands_data()
    {
        // added is the number of actions stored and also of rows added to the list. With
        // follow-ons it is 2 or 0, never 1, since a chain that cannot be stored whole is not
        // stored at all; without them it is 1 or 0.
        QTest::addColumn<bool>("followOns");
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QString>("added");
        QTest::newRow("follow-ons, nothing deleted") << true << QString() << "2";
        QTest::newRow("follow-ons, the action chosen deleted") << true << "Phone Screen" << "0";
        QTest::newRow("follow-ons, its follow-on deleted") << true << "Book Interview" << "0";
        QTest::newRow("no follow-ons, the action chosen deleted") << false << "Phone Screen" << "0";
        QTest::newRow("no follow-ons, nothing deleted") << false << QString() << "1";
    }
    void aStandardActionDeletedWhileTheSheetStands()
    {
        QFETCH(bool, followOns);
        QFETCH(QString, deleted);
        QFETCH(QString, added);
        addPhoneScreenChain();
        // The deletion runs while the sheet stands with the action chosen, so the sheet still
        // holds a standard action that the table no longer has.
        const int listed = addPhoneScreen(followOns, [&] {
            if (!deleted.isEmpty())
                exec(QStringLiteral("DELETE FROM [validVRAction] WHERE [Action] = '%1'").arg(deleted));
        });
        QCOMPARE(boxes->messages,
                 deleted.isEmpty() ? QStringList{}
                                   : QStringList{QStringLiteral("The action \"%1\" has been deleted by another user, "
                                                                "so nothing has been stored.")
                                                     .arg(deleted)});
        QCOMPARE(phoneScreenActions(), added);
        // The list on the page must have grown by just what was stored, so a refused chain may not
        // leave rows showing that are not in the table.
        QCOMPARE(listed, added.toInt());
    }

    // Another user deletes the follow-on at the moment the chain's first add has checked its
    // actions: the chain holds every standard action it read, so his delete waits and gives
    // up, and the chain is stored whole, naming only actions that are there.
    void followOnDeletedAsTheChainIsWritten()
    {
        addPhoneScreenChain();
        // Takes its own connection from the connect string and has to be set up before the add, so
        // that it is waiting when the add reaches the pause.
        ChangeAtThePause another(connect, QStringLiteral("DELETE FROM [validVRAction] WHERE [Action] = 'Book Interview'"));
        addPhoneScreen(true, {});
        // Asked before stored(), because a deletion that never ran would also count as not stored
        // and the test would pass without having tried anything.
        QVERIFY(another.came());
        QVERIFY(!another.stored());
        QVERIFY2(boxes->messages.isEmpty(), qPrintable(boxes->messages.join(QLatin1Char('|'))));
        QCOMPARE(phoneScreenActions(), QStringLiteral("2"));
        // Looks over the actions of all applicants for one whose standard action does not exist,
        // which is what a deletion slipping in between the check and the write would leave.
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [Applicant_Action] WHERE [Action] NOT IN (SELECT [Action] "
                                     "FROM [validVRAction])")),
                 QStringLiteral("0"));
    }

    // Respond on the Actions page to the action, choosing the response, keeping or deleting
    // its follow-ons, answering the rejection reason's question (when asked) with reason.
    void respond(CVRApplicantActionsPage* page, long actionId, const QString& response, bool keepFollowOns,
                 int reasonAnswer)
    {
        // This helper stands among the private slots, but Qt Test runs only slots without
        // arguments, so it is not taken for a test. The row is found by the action's id, as the
        // list's order is the page's own affair.
        for (int row = 0; row < page->List()->GetRowCount(); ++row)
            if (long(page->List()->GetRowData(row)) == actionId)
                page->List()->SelectRow(row);
        TrainingHarness::whenUp<CVRRespondToActionDlg>([response, keepFollowOns, reasonAnswer](CVRRespondToActionDlg* dlg) {
            auto* combo = dlg->GetDlgItem<QComboBox>(CVRRespondToActionDlg::IDC_RESPONSE);
            combo->setCurrentIndex(combo->findText(response));
            // Raised by hand so that the dialog acts on the response as on a user's choice. The
            // list of follow-ons used below belongs to that response, so it may be read only after
            // this.
            emit combo->activated(combo->currentIndex());
            auto* followOns = dlg->GetDlgItem<CTypedListCtrl>(CVRRespondToActionDlg::IDC_FOLLOWONS);
            // Deletes the first row until the list is empty, since the rows move up after each
            // deletion. With keepFollowOns the loop is not entered.
            while (!keepFollowOns && followOns->GetRowCount() > 0) {
                followOns->SelectRow(0);
                dlg->GetDlgItem<QAbstractButton>(CVRRespondToActionDlg::IDC_DELETE)->click();
            }
            // With 0 no callback is registered, as no reason is to be asked for. Otherwise it has
            // to be in place before OK below, whose click brings the reason dialog up.
            if (reasonAnswer != 0)
                TrainingHarness::whenUp<CVRRejectionReasonDlg>([reasonAnswer](CVRRejectionReasonDlg* reason) {
                    if (reasonAnswer == IDOK) {
                        auto* reasons = reason->GetDlgItem<QComboBox>(CVRRejectionReasonDlg::IDC_REASON);
                        reasons->setCurrentIndex(reasons->findText(QStringLiteral("Unsuccessful at Interview")));
                    }
                    reason->GetDlgItem<QAbstractButton>(reasonAnswer)->click();
                });
            dlg->GetDlgItem<QAbstractButton>(IDOK)->click();
        });
        page->GetDlgItem<QAbstractButton>(CVRApplicantActionsPage::IDC_RESPOND)->click();
        settle();
    }

    // Every answer of the response dialog on an applicant's open action: each response, with
    // its follow-on and without, rejecting and not, the reason given or cancelled. A response
    // whose follow-on rejects the applicant closes the action with the response answered,
    // and every other open action of his as rejected.
    void everyAnswerOfTheResponseDialog_data()
    {
        // The ids are declared long and the rows write 1L and 2L, because QFETCH needs the very
        // type the column was declared with.
        QTest::addColumn<long>("applicant");
        QTest::addColumn<long>("actionId");
        QTest::addColumn<QString>("response");
        QTest::addColumn<bool>("keepFollowOns");
        QTest::addColumn<int>("reasonAnswer"); // 0: not asked
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("rejected");
        QTest::addColumn<QStringList>("added");
        QTest::newRow("shortlisted, its follow-on") << 1L << 2L << "Shortlisted" << true << 0 << true << false
                                                    << QStringList{"Invite to Interview"};
        QTest::newRow("shortlisted, no follow-on") << 1L << 2L << "Shortlisted" << false << 0 << true << false
                                                   << QStringList{};
        QTest::newRow("not suitable, rejecting") << 1L << 2L << "Not Suitable" << true << int(IDOK) << true << true
                                                 << QStringList{"Reject Applicant"};
        // A cancelled reason takes back the whole response and not just the rejection: the action
        // stays open and unanswered, and no follow-on is added.
        QTest::newRow("not suitable, reason cancelled") << 1L << 2L << "Not Suitable" << true << int(IDCANCEL) << false
                                                        << false << QStringList{};
        QTest::newRow("not suitable, no follow-on") << 1L << 2L << "Not Suitable" << false << 0 << true << false
                                                    << QStringList{};
        QTest::newRow("attended, its follow-on") << 2L << 5L << "Attended" << true << 0 << true << false
                                                 << QStringList{"Interview Feedback"};
        // The same response is given below without its follow-on, and there the applicant stays
        // pending. It is the follow-on that rejects, not the response.
        QTest::newRow("did not attend, rejecting, another action open")
            << 2L << 5L << "Did Not Attend" << true << int(IDOK) << true << true << QStringList{"Reject Applicant"};
        QTest::newRow("did not attend, no follow-on") << 2L << 5L << "Did Not Attend" << false << 0 << true << false
                                                      << QStringList{};
    }
    void everyAnswerOfTheResponseDialog()
    {
        QFETCH(long, applicant);
        QFETCH(long, actionId);
        QFETCH(QString, response);
        QFETCH(bool, keepFollowOns);
        QFETCH(int, reasonAnswer);
        QFETCH(bool, stored);
        QFETCH(bool, rejected);
        QFETCH(QStringList, added);
        // A second open action of his, added as a window adds one.
        CRecruitmentRules rules;
        CVRAction review;
        QVERIFY(rules.FindStandardAction(QStringLiteral("Review Application"), review));
        CVRProposedAction proposed;
        proposed.SetFromAction(review, QStringLiteral("TU"));
        QVERIFY(rules.AddApplicantAction(proposed, applicant, QStringLiteral("V2025-001"), QString(),
                                         QStringLiteral("TU"), QString()));
        // This id does two jobs. It names the second open action, which a rejection must close,
        // and it is the mark for what the response makes: an action with a higher id was added
        // after it.
        const QString second = text(QStringLiteral("SELECT MAX([ID]) FROM [Applicant_Action]"));
        CVRApplicantView* view = openApplicant(applicant);
        QVERIFY(view);
        auto* page = static_cast<CVRApplicantActionsPage*>(view->GetPage(CVRApplicantView::Actions));
        QVERIFY(view->GetSheet()->SetActivePage(page));
        settle();
        respond(page, actionId, response, keepFollowOns, reasonAnswer);
        // No box is expected in any row, not even where the reason was cancelled, since the user's
        // own Cancel needs no message.
        QVERIFY2(boxes->messages.isEmpty(), qPrintable(boxes->messages.join(QLatin1Char('|'))));
        QCOMPARE(text(QStringLiteral("SELECT [Response] FROM [Applicant_Action] WHERE [ID] = %1").arg(actionId)),
                 stored ? response : QString());
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [Applicant_Action] WHERE [ID] = %1 AND [Closed] = TRUE")
                          .arg(actionId)),
                 stored ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [Applicant] WHERE [ApplicantID] = %1 AND [Rejected] = TRUE")
                          .arg(applicant)),
                 rejected ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT [RejectionReason] FROM [Applicant] WHERE [ApplicantID] = %1").arg(applicant)),
                 rejected ? QStringLiteral("Unsuccessful at Interview") : QString());
        // A rejection closes the other open action with a response of its own, so the table shows
        // that it was ended by the rejection and not answered by a user. Otherwise it must still
        // have none.
        QCOMPARE(text(QStringLiteral("SELECT [Response] FROM [Applicant_Action] WHERE [ID] = %1").arg(second)),
                 rejected ? QStringLiteral("<<Applicant rejected>>") : QString());
        QStringList made;
        OdbcStatement st(*other);
        st.execDirect(other->rewriter().rewrite(
            QStringLiteral("SELECT [Action] FROM [Applicant_Action] WHERE [ID] > %1 ORDER BY [ID]").arg(second)));
        while (st.fetch())
            made << st.getText(1);
        // The actions made come in the order of their ids. For "Shortlisted" with its follow-on
        // the list is just "Invite to Interview"; for a row that stores nothing it is empty.
        QCOMPARE(made, added);
    }

    // A window on an applicant another user deleted, whose id a new applicant was since
    // given (with an open action under the id the window lists), adds a rejection or responds
    // on its Actions page: refused in words, the newcomer left pending with his action open.
    void actionFromAWindowOnADeletedApplicantLeavesHisSuccessor_data()
    {
        QTest::addColumn<bool>("respond");
        QTest::newRow("rejection added: refused") << false;
        QTest::newRow("response: refused") << true;
    }
    void actionFromAWindowOnADeletedApplicantLeavesHisSuccessor()
    {
        // This local name hides the helper respond, so the response further down is worked step by
        // step here and not by calling the helper.
        QFETCH(bool, respond);
        const QString last = text(QStringLiteral("SELECT MAX([ApplicantID]) FROM [Applicant]"));
        // Whoever has the highest id is first made a pending applicant on the open vacancy, so
        // that a refusal can come only from the change of applicant and not from a decision
        // already stored.
        exec(QStringLiteral("UPDATE [Applicant] SET [VacancyRef] = 'V2025-001', [Rejected] = FALSE, [Accepted] = FALSE, "
                            "[RejectionReason] = '' WHERE [ApplicantID] = %1")
                 .arg(last));
        // The id 901 is fixed because the newcomer's action is given the same one below: the
        // window's list then holds an id that exists again, but for another applicant's action.
        exec(QStringLiteral("INSERT INTO [Applicant_Action] ([ID], [Action], [ApplicantID], [VacancyRef], [ActionDate], "
                            "[Closed], [ResponseReqd]) VALUES (901, 'Review Application', %1, 'V2025-001', "
                            "#2025-04-01#, FALSE, TRUE)")
                 .arg(last));
        CVRApplicantView* view = openApplicant(last.toLong());
        QVERIFY(view);
        auto* page = static_cast<CVRApplicantActionsPage*>(view->GetPage(CVRApplicantView::Actions));
        QVERIFY(view->GetSheet()->SetActivePage(page));
        settle();
        // Both rows go with no notice to the window, which goes on showing the deleted applicant
        // and the old action 901.
        exec(QStringLiteral("DELETE FROM [Applicant_Action] WHERE [ApplicantID] = %1").arg(last));
        exec(QStringLiteral("DELETE FROM [Applicant] WHERE [ApplicantID] = %1").arg(last));
        // The next applicant added takes the highest id plus one, the deleted one's, and his
        // first action the highest action id plus one.
        exec(QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Surname], [Forename], [Rejected], "
                            "[Accepted]) VALUES (%1, 'V2025-001', 'Newman', 'Nina', FALSE, FALSE)")
                 .arg(last));
        // Alike in id, action and vacancy, and different only in its date. A check of ids alone
        // would take it for the action the window listed.
        exec(QStringLiteral("INSERT INTO [Applicant_Action] ([ID], [Action], [ApplicantID], [VacancyRef], [ActionDate], "
                            "[Closed], [ResponseReqd]) VALUES (901, 'Review Application', %1, 'V2025-001', "
                            "#2025-04-03#, FALSE, TRUE)")
                 .arg(last));
        boxes->messages.clear();
        if (respond) {
            for (int row = 0; row < page->List()->GetRowCount(); ++row)
                if (page->List()->GetRowData(row) == 901)
                    page->List()->SelectRow(row);
            // Answers the dialog should it come up, so the test holds whether the refusal is given
            // before the dialog or when its OK is pressed.
            TrainingHarness::whenUp<CVRRespondToActionDlg>([](CVRRespondToActionDlg* dlg) {
                auto* response = dlg->GetDlgItem<QComboBox>(CVRRespondToActionDlg::IDC_RESPONSE);
                response->setCurrentIndex(response->findText(QStringLiteral("Shortlisted")));
                emit response->activated(response->currentIndex());
                dlg->GetDlgItem<QAbstractButton>(IDOK)->click();
            });
            page->GetDlgItem<QAbstractButton>(CVRApplicantActionsPage::IDC_RESPOND)->click();
            settle();
        } else {
            addRejection(page, QStringLiteral("Unsuccessful at Interview"));
        }
        QVERIFY2(boxes->messages.join(QLatin1Char('|')).contains(QStringLiteral("deleted by another user")),
                 qPrintable(boxes->messages.join(QLatin1Char('|'))));
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [Applicant] WHERE [ApplicantID] = %1 AND [Rejected] = FALSE")
                          .arg(last)),
                 QStringLiteral("1"));
        // One open action for the newcomer: the refused rejection has neither closed it nor added
        // one, and the refused response has not answered it.
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [Applicant_Action] WHERE [ApplicantID] = %1 AND [Closed] = "
                                     "FALSE")
                          .arg(last)),
                 QStringLiteral("1"));
    }

    // Known As follows the forename until it is made different.
    void knownAsFollowsForename()
    {
        CVRApplicantView* view = newApplicant();
        QVERIFY(view);
        QCOMPARE(view->GetDocument()->GetTitle(), QStringLiteral("New Applicant"));
        auto* main = view->GetPage(CVRApplicantView::Main);
        // The first forename fills the empty Known As with "Ann". Once that is changed to "Annie",
        // a new forename "Anne" must leave it alone, so the page may follow only as long as the
        // two agree.
        type(main, CVRApplicantBasicPage::IDC_FORENAME, QStringLiteral("Ann"));
        QCOMPARE(main->GetDlgItem<QLineEdit>(CVRApplicantBasicPage::IDC_KNOWN_AS)->text(), QStringLiteral("Ann"));
        type(main, CVRApplicantBasicPage::IDC_KNOWN_AS, QStringLiteral("Annie"));
        type(main, CVRApplicantBasicPage::IDC_FORENAME, QStringLiteral("Anne"));
        QCOMPARE(main->GetDlgItem<QLineEdit>(CVRApplicantBasicPage::IDC_KNOWN_AS)->text(), QStringLiteral("Annie"));
        choose(main, CVRApplicantBasicPage::IDC_VACANCY_COMBO, QStringLiteral("V2025-001"));
        // Choosing the vacancy brings its post with it, so the field is filled though nothing was
        // typed there.
        QVERIFY(!main->GetDlgItem<QLineEdit>(CVRApplicantBasicPage::IDC_POST)->text().isEmpty());
    }
};

// The class with Q_OBJECT stands in a .cpp file, so the code moc makes for it has to be included
// here, after the class is complete.
PERSONNEL_TEST(VRApplicantWindowTest)
#include "tst_VRApplicantWindow.moc"
