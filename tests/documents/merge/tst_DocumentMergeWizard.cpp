#include "EnterOnLastPage.h"
#include "OtherUserProcess.h"
#include "DocumentEditor.h"
#include "DocumentMark.h"
#include "../standard/StandardFixture.h"
#include "EmpSelectSheet.h"
#include "EndlessOfficeSuite.h"
#include "MDIChildWnd.h"
#include "MergeTemplates.h"
#include "MergeThread.h"
#include "StandInOpener.h"
#include "TestMain.h"
#include "TestWait.h"
#include "UpdateWizardDocumentsView.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QRadioButton>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

namespace {

QTreeWidgetItem* treeItem(QTreeWidget* tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

} // namespace

// "Document Mail Merge": the standard documents offered by group, the marks the preview
// sets and clears, the refusals on leaving the document page, the confirmation, and merges
// run from the last page, its Cancel and its close box.
class DocumentMergeWizardTest : public QObject
{
    Q_OBJECT

    StandardFixture f;
    CUpdateWizardDocumentsView* view = nullptr;

    CEmpSelectSheet* sheet() const { return view->GetSheet(); }
    QString inUse(const QString& description)
    {
        return f.text(QStringLiteral("SELECT [InUse] FROM [StdDocs] WHERE [Description] = '%1'").arg(description));
    }
    bool marked(const QString& description)
    {
        const QString flag = inUse(description).toLower();
        return flag == QLatin1String("1") || flag == QLatin1String("-1") || flag == QLatin1String("true");
    }
    // The employees chosen on the list page, then on to the document page.
    void choose(const QList<qint32>& ids)
    {
        sheet()->m_empIds = ids;
        QVERIFY(sheet()->SetActivePage(&sheet()->m_empListPage));
        sheet()->RouteCommand(ID_WIZNEXT);
        QCOMPARE(sheet()->GetActiveIndex(), 3);
    }
    void select(const QString& text)
    {
        QTreeWidget* tree = view->m_documentPage.Tree();
        tree->setCurrentItem(text.isEmpty() ? nullptr : treeItem(tree, text));
    }
    // The letter "Offer" for both employees, to be printed: the wizard at its confirmation with
    // Print chosen.
    void offerToPrint()
    {
        QVERIFY(MergeTemplates::storeLetter(*f.other, QStringLiteral("Offer"), QStringLiteral("Offer.odt"),
                                            MergeTemplates::odtTemplate()));
        choose({1, 2});
        select(QStringLiteral("Offer"));
        sheet()->RouteCommand(ID_WIZNEXT);
        QCOMPARE(sheet()->GetActiveIndex(), 4);
        view->m_confirmPage.GetDlgItem<QRadioButton>(CUpdateWizardDocumentConfirmPage::IDC_PRINT)->setChecked(true);
    }

private slots:
    void initTestCase() { RegisterFrameworkControls(); }
    void init()
    {
        if (!OtherUserProcess::Lines().isEmpty())
            return; // the other user's run makes its own program
        QVERIFY(f.start());
        // The user may take every employee, as the list's Add asks before it takes one.
        f.other->ExecuteSQL(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) VALUES "
                                           "('TU', '<<ALL>>', '<<ALL>>')"));
        for (const auto& [id, surname, first] : {std::tuple{1, "Adams", "Anna"}, std::tuple{2, "Brown", "Ben"}})
            f.other->ExecuteSQL(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname]) VALUES (%1, "
                                               "'%2', '%3')")
                                    .arg(id)
                                    .arg(QLatin1String(surname), QLatin1String(first)));
        f.other->ExecuteSQL(QStringLiteral("INSERT INTO [StdDocs] ([Description], [Group], [InUse]) VALUES "
                                           "('Reference', 'Letters', FALSE)"));
        f.other->ExecuteSQL(QStringLiteral("INSERT INTO [StdDocs] ([Description], [Group], [InUse]) VALUES "
                                           "('Held', 'Forms', TRUE)"));
        view = f.open<CUpdateWizardDocumentsView>(32986);
        QVERIFY(view);
    }
    void cleanup()
    {
        view = nullptr;
        if (f.app)
            f.stop();
    }

    // The three common pages, then the wizard's own; its documents under their groups.
    void pagesAndDocuments()
    {
        QCOMPARE(sheet()->GetPageCount(), 6);
        QCOMPARE(sheet()->GetPage(3), &view->m_documentPage);
        QCOMPARE(sheet()->GetPage(5), &view->m_mergePage);
        choose({1, 2});
        QTreeWidgetItem* letters = treeItem(view->m_documentPage.Tree(), QStringLiteral("Letters"));
        QVERIFY(letters && !letters->parent());
        QCOMPARE(letters->childCount(), 2);
        QCOMPARE(letters->child(0)->text(0), QStringLiteral("Offer"));
        QCOMPARE(letters->child(1)->text(0), QStringLiteral("Reference"));
        QCOMPARE(treeItem(view->m_documentPage.Tree(), QStringLiteral("Held"))->parent()->text(0),
                 QStringLiteral("Forms"));
    }

    // Next is refused with nothing chosen, a group, or a document someone else holds.
    void documentPageRefusals_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing") << QString() << QStringLiteral("No Valid Document Selected");
        QTest::newRow("group") << QStringLiteral("Letters") << QStringLiteral("No Valid Document Selected");
        QTest::newRow("in use") << QStringLiteral("Held")
                                << QStringLiteral("Selected document is currently in use.  You must select a "
                                                  "different template");
    }
    void documentPageRefusals()
    {
        QFETCH(QString, selected);
        QFETCH(QString, message);
        choose({1});
        select(selected);
        f.boxes->messages.clear();
        sheet()->RouteCommand(ID_WIZNEXT);
        QCOMPARE(sheet()->GetActiveIndex(), 3);
        QCOMPARE(f.boxes->messages, QStringList{message});
        QVERIFY(marked(QStringLiteral("Held")));
    }

    // The preview marks the document it shows and only that one; unticked, nothing is
    // marked until Next, which marks it all the same; the mark stays for the merge, going
    // back clears it, and so does the wizard's closing.
    void previewMarks()
    {
        choose({1, 2});
        select(QStringLiteral("Offer"));
        QVERIFY(marked(QStringLiteral("Offer")));
        select(QStringLiteral("Reference"));
        QVERIFY(!marked(QStringLiteral("Offer")));
        QVERIFY(marked(QStringLiteral("Reference")));
        view->m_documentPage.GetDlgItem<QCheckBox>(CUpdateWizardDocumentPage::IDC_PREVIEW)->click();
        QVERIFY(!marked(QStringLiteral("Reference")));
        sheet()->RouteCommand(ID_WIZNEXT);
        QCOMPARE(sheet()->GetActiveIndex(), 4);
        QVERIFY(marked(QStringLiteral("Reference")));

        sheet()->RouteCommand(ID_WIZBACK);
        QVERIFY(!marked(QStringLiteral("Reference")));
        view->m_documentPage.GetDlgItem<QCheckBox>(CUpdateWizardDocumentPage::IDC_PREVIEW)->click();
        select(QStringLiteral("Offer"));
        sheet()->RouteCommand(ID_WIZNEXT);
        QVERIFY(marked(QStringLiteral("Offer")));
        // The confirmation shows the choice, review by default.
        CUpdateWizardDocumentConfirmPage& confirm = view->m_confirmPage;
        QCOMPARE(confirm.GetDlgItemText(CUpdateWizardDocumentConfirmPage::IDC_DESCRIPTION), QStringLiteral("Offer"));
        QCOMPARE(confirm.GetDlgItemText(CUpdateWizardDocumentConfirmPage::IDC_COUNT), QStringLiteral("2"));
        QVERIFY(confirm.IsDlgButtonChecked(CUpdateWizardDocumentConfirmPage::IDC_REVIEW));
        QVERIFY(!confirm.IsDlgButtonChecked(CUpdateWizardDocumentConfirmPage::IDC_PRINT));
        sheet()->RouteCommand(IDCANCEL);
        QTRY_VERIFY_WITH_TIMEOUT(f.frame->MDIClient()->subWindowList().isEmpty(), TestWait::kBoundMs);
        QVERIFY(!marked(QStringLiteral("Offer")));
    }

    // A document another user takes after it was chosen unpreviewed is refused on Next in
    // words that name him; his mark outlives this wizard, whose closing clears only its own,
    // and goes when he ends.
    void aDocumentTakenSinceItWasChosenIsRefused()
    {
        choose({1, 2});
        view->m_documentPage.GetDlgItem<QCheckBox>(CUpdateWizardDocumentPage::IDC_PREVIEW)->click();
        select(QStringLiteral("Offer"));
        QVERIFY(!marked(QStringLiteral("Offer")));
        OtherUserProcess::Running other(QStringLiteral("DocumentMergeWizardTest"), QStringLiteral("anotherUserMarks"),
                                        {f.app->GetDataSourceName(), QStringLiteral("Offer")});
        QCOMPARE(other.Ready(), QString());
        f.boxes->messages.clear();
        sheet()->RouteCommand(ID_WIZNEXT);
        QCOMPARE(sheet()->GetActiveIndex(), 3);
        QCOMPARE(f.boxes->messages, QStringList{QStringLiteral("Selected document is currently in use.  You must "
                                                               "select a different template\n\nJB has it open.")});
        sheet()->RouteCommand(IDCANCEL);
        QTRY_VERIFY_WITH_TIMEOUT(f.frame->MDIClient()->subWindowList().isEmpty(), TestWait::kBoundMs);
        view = nullptr;
        QVERIFY(marked(QStringLiteral("Offer")));
        QCOMPARE(other.End(), QString());
        QVERIFY(!marked(QStringLiteral("Offer")));
    }
    // The other user of aDocumentTakenSinceItWasChosenIsRefused: his program (JB's) marks the
    // document, as its editor does, and holds it until he ends it.
    void anotherUserMarks()
    {
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 2)
            QSKIP("The other user of aDocumentTakenSinceItWasChosenIsRefused, run by it");
        const std::unique_ptr<CKybApp> app = TestApp::on(other.at(0));
        app->SetUserInitials(QStringLiteral("JB"));
        CDocumentMark mark(StandardDocumentRow(other.at(1)));
        QVERIFY(mark.Take(*app->GetDatabase(false)));
        OtherUserProcess::Running::WaitForTheEnd();
    }

    // A mark is its taker's, also within one program: a document this program's editor holds
    // is refused to the wizard in words naming the holder, and the wizard's closing leaves the
    // editor's mark; only the editor's closing clears it.
    void anEditorsMarkIsNotTheWizards()
    {
        QVERIFY(MergeTemplates::storeLetter(*f.other, QStringLiteral("Offer"), QStringLiteral("Offer.odt"),
                                            MergeTemplates::odtTemplate()));
        StandInOpener opener(QStringLiteral("exec sleep 600"));
        CDocumentEditor editor(f.app->GetDatabase(false), StandardDocumentRow(QStringLiteral("Offer")));
        QVERIFY(editor.Activate());
        choose({1, 2});
        view->m_documentPage.GetDlgItem<QCheckBox>(CUpdateWizardDocumentPage::IDC_PREVIEW)->click();
        select(QStringLiteral("Offer"));
        f.boxes->messages.clear();
        sheet()->RouteCommand(ID_WIZNEXT);
        QCOMPARE(sheet()->GetActiveIndex(), 3);
        QCOMPARE(f.boxes->messages, QStringList{QStringLiteral("Selected document is currently in use.  You must "
                                                               "select a different template\n\nTU has it open.")});
        sheet()->RouteCommand(IDCANCEL);
        QTRY_VERIFY(f.frame->MDIClient()->subWindowList().isEmpty());
        view = nullptr;
        QVERIFY(marked(QStringLiteral("Offer")));
        editor.Close();
        QVERIFY(!marked(QStringLiteral("Offer")));
    }

    // A merge for review opens the letters in the desktop's application; the close box is
    // refused while it runs and Cancel is off once the letters are begun, until Back; Back
    // then Next merges again. Finish, or Enter on that last page, closes the wizard.
    void mergeForReview_data()
    {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("Finish") << false;
        QTest::newRow("Enter on the last page") << true;
    }
    void mergeForReview()
    {
        QFETCH(bool, byEnter);
        QVERIFY(MergeTemplates::storeLetter(*f.other, QStringLiteral("Offer"), QStringLiteral("Offer.odt"),
                                            MergeTemplates::odtTemplate()));
        QTemporaryDir seen;
        StandInOpener opener(StandInOpener::CopyTo(seen.filePath(QStringLiteral("letters.odt"))));
        choose({1, 2});
        select(QStringLiteral("Offer"));
        sheet()->RouteCommand(ID_WIZNEXT);
        QCOMPARE(sheet()->GetActiveIndex(), 4);
        QSignalSpy ended(&view->m_mergePage, &CUpdateWizardDocumentMergePage::mergeEnded);
        f.boxes->messages.clear();
        sheet()->RouteCommand(ID_WIZNEXT);
        QCOMPARE(sheet()->GetActiveIndex(), 5);
        view->OnSysCommand(SC_CLOSE);
        QCOMPARE(f.boxes->messages, QStringList{QStringLiteral(
                                        "This wizard cannot be closed until the mail merge has been either "
                                        "completed or cancelled.")});
        QVERIFY(ended.wait(TestWait::kBoundMs));
        QCOMPARE(f.boxes->messages.size(), 1);
        QVERIFY(view->m_mergePage.GetDlgItem(CUpdateWizardDocumentMergePage::IDC_DONE)->isVisibleTo(&view->m_mergePage));
        QVERIFY(!view->m_mergePage.GetDlgItem(CUpdateWizardDocumentMergePage::IDC_WAIT)->isVisibleTo(&view->m_mergePage));
        QVERIFY(!sheet()->GetButton(IDCANCEL)->isEnabled());
        QVERIFY(sheet()->GetButton(ID_WIZBACK)->isEnabled());
        QVERIFY(!marked(QStringLiteral("Offer")));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(seen.filePath(QStringLiteral("letters.odt"))),
                                 TestWait::kBoundMs);
        CZipPackage letters;
        QFile file(seen.filePath(QStringLiteral("letters.odt")));
        QVERIFY(file.open(QIODevice::ReadOnly) && letters.Read(file.readAll()));
        const QByteArray content = letters.Get(QStringLiteral("content.xml"));
        QVERIFY(content.indexOf("Anna") >= 0 && content.indexOf("Anna") < content.indexOf("Ben"));

        sheet()->RouteCommand(ID_WIZBACK);
        QCOMPARE(sheet()->GetActiveIndex(), 4);
        QVERIFY(sheet()->GetButton(IDCANCEL)->isEnabled());
        sheet()->RouteCommand(ID_WIZNEXT);
        QVERIFY(ended.wait(TestWait::kBoundMs));
        QCOMPARE(ended.size(), 2);
        f.boxes->messages.clear();
        if (byEnter)
            QVERIFY(PressEnterOnLastPage(sheet()));
        else
            sheet()->RouteCommand(ID_WIZFINISH);
        QTRY_VERIFY_WITH_TIMEOUT(f.frame->MDIClient()->subWindowList().isEmpty(), TestWait::kBoundMs);
        QCOMPARE(f.boxes->messages, QStringList());
    }

    // Letters to print are with the office suite as long as it takes, however long: the page's
    // bar runs and Cancel, greyed while the letters are put together, stops the conversion
    // again; once the user confirms, the wizard closes, nothing is printed, nothing more is
    // said, and no mark stays.
    void aLongConversionForPrintingShowsItsProgressWithCancel()
    {
        QTemporaryDir spool;
        const QString printed = spool.filePath(QStringLiteral("printed.pdf"));
        StandInOpener lp(QStringLiteral("cp \"$1\" \"%1\"").arg(printed), QStringLiteral("lp"));
        EndlessOfficeSuite office;
        QVERIFY(office.Made());
        offerToPrint();
        if (QTest::currentTestFailed())
            return;
        f.boxes->messages.clear();
        sheet()->RouteCommand(ID_WIZNEXT);
        QCOMPARE(sheet()->GetActiveIndex(), 5);
        QPushButton* cancel = sheet()->GetButton(IDCANCEL);
        const auto* bar = view->m_mergePage.GetDlgItem<QProgressBar>(CUpdateWizardDocumentMergePage::IDC_PROGRESS);
        QVERIFY(QTest::qWaitFor([&] { return office.Converting() && cancel->isEnabled() && bar->maximum() == 0; },
                                TestWait::kBoundMs));
        QVERIFY(!f.app->m_eventMergeIdle.IsSet());
        cancel->click();
        QVERIFY(QTest::qWaitFor([&] { return office.Ended() && f.app->m_eventMergeIdle.IsSet(); }, TestWait::kBoundMs));
        QTRY_VERIFY_WITH_TIMEOUT(f.frame->MDIClient()->subWindowList().isEmpty(), TestWait::kBoundMs);
        QCOMPARE(f.boxes->messages, QStringList{QStringLiteral("Do you wish to cancel?")});
        QVERIFY(!QFile::exists(printed));
        QVERIFY(!marked(QStringLiteral("Offer")));
    }

    // Letters printed to their end: the printer has them, nothing is said, and Cancel, which
    // could stop the conversion, is greyed again.
    void printedLettersGreyTheCancelAgain()
    {
        QTemporaryDir spool;
        const QString printed = spool.filePath(QStringLiteral("printed.pdf"));
        StandInOpener lp(QStringLiteral("cp \"$1\" \"%1\"").arg(printed), QStringLiteral("lp"));
        offerToPrint();
        if (QTest::currentTestFailed())
            return;
        QSignalSpy ended(&view->m_mergePage, &CUpdateWizardDocumentMergePage::mergeEnded);
        f.boxes->messages.clear();
        sheet()->RouteCommand(ID_WIZNEXT);
        QVERIFY(ended.wait(TestWait::kBoundMs));
        QVERIFY2(f.boxes->messages.isEmpty(), qPrintable(f.boxes->messages.join(QLatin1Char('\n'))));
        QVERIFY(QFile::exists(printed));
        QVERIFY(!sheet()->GetButton(IDCANCEL)->isEnabled());
        QVERIFY(!marked(QStringLiteral("Offer")));
    }

    // A merge that makes nothing (the chosen employees are gone) says so and is not
    // reported as completed.
    void anEmptyMergeIsNotReportedDone()
    {
        QVERIFY(MergeTemplates::storeLetter(*f.other, QStringLiteral("Offer"), QStringLiteral("Offer.odt"),
                                            MergeTemplates::odtTemplate()));
        QTemporaryDir seen;
        StandInOpener opener(StandInOpener::CopyTo(seen.filePath(QStringLiteral("letters.odt"))));
        choose({1, 2});
        f.other->ExecuteSQL(QStringLiteral("DELETE FROM [Employee]"));
        select(QStringLiteral("Offer"));
        sheet()->RouteCommand(ID_WIZNEXT);
        QSignalSpy ended(&view->m_mergePage, &CUpdateWizardDocumentMergePage::mergeEnded);
        f.boxes->messages.clear();
        sheet()->RouteCommand(ID_WIZNEXT);
        QVERIFY(ended.wait(TestWait::kBoundMs));
        QCOMPARE(f.boxes->messages,
                 QStringList{QStringLiteral("None of the chosen employees could be read, so no letters were made.")});
        QVERIFY(!view->m_mergePage.GetDlgItem(CUpdateWizardDocumentMergePage::IDC_DONE)->isVisibleTo(&view->m_mergePage));
        QVERIFY(!marked(QStringLiteral("Offer")));
        QVERIFY(!QFile::exists(seen.filePath(QStringLiteral("letters.odt"))));
    }
};

PERSONNEL_TEST(DocumentMergeWizardTest)
#include "tst_DocumentMergeWizard.moc"
