/*
 * Drives the maintenance screens for actions, their responses and sources through their real
 * dialogs, and checks the messages shown and the rows left in the tables. Modal windows block
 * their caller, so a test first registers what to do once the window is up, then issues the
 * command that opens it. RunVRSheetOn wraps this for the sheet, and AnswerVRResponse for the
 * dialog the sheet's page opens on top of it. Tests about another user start a second process on
 * the same database at a chosen moment, between a choice or question and the write that follows.
 * That process runs one of the last slots of the same test class.
 */
#include "MessageBox.h"
#include "OtherUserProcess.h"
#include "RecruitmentFixture.h"
#include "TestMain.h"
#include "TrainingHarness.h"
#include "TypedListCtrl.h"
#include "VRActionList.h"
#include "VRActionMaintSheet.h"
#include "VRActionResponseDlg.h"
#include "VRActionResponseSet.h"
#include "VRActionSet.h"
#include "VRSourceList.h"
#include "VRTransaction.h"

#include <QTest>

using RecruitmentFixture::RecruitmentDb;
using VRSheet = CVRActionMaintSheet;
using VRResponseDlg = CVRActionResponseDlg;

namespace {
// The responses of the table as "action|response|in use|follow-on", in name order.
QStringList VRResponseRows()
{
    // A set that fails to open gives an empty list, so a comparison with expected rows fails
    // rather than passing by accident.
    QStringList rows;
    CVRActionResponseSet set;
    set.m_strSort = QStringLiteral("[Action], [Response]");
    if (OpenSet(QString(), &set, CRecordset::forwardOnly, CRecordset::readOnly))
        for (; !set.IsEOF(); set.MoveNext())
            rows << QStringLiteral("%1|%2|%3|%4")
                        .arg(set.m_Action, set.m_Response, set.m_InUse ? QStringLiteral("yes") : QStringLiteral("no"),
                             set.m_FollowOnAction);
    return rows;
}

// Selects the page's row that shows the response.
void SelectVRResponse(CVRActionResponsesMaintPage& page, const QString& response)
{
    // Column 0 holds the response text, compared exactly, case included. When no row matches, the
    // selection stays as it was, and the command that follows acts on that.
    auto* list = page.GetDlgItem<CTypedListCtrl>(page.IDC_LIST);
    for (int row = 0; row < list->GetRowCount(); ++row)
        if (list->GetCellText(row, 0) == response)
            list->SelectRow(row);
}

// Answers the response dialog the page's command opens with the values given, then Save.
void AnswerVRResponse(const CodeListHarness::Values& values)
{
    // Call this before OnAdd or OnUpdate: those open the dialog modally, so nothing placed after
    // them runs until it has closed. The values are captured by copy because the callback outlives
    // this call.
    TrainingHarness::whenUp<VRResponseDlg>([values](VRResponseDlg*) {
        CodeListHarness::fill(values);
        CodeListHarness::press(IDOK);
        // After a refused save the dialog is still the active modal window. Cancel closes it then;
        // otherwise the page's command would never return and the test would hang.
        if (qobject_cast<VRResponseDlg*>(QApplication::activeModalWidget()))
            CodeListHarness::press(IDCANCEL);
    });
}

// Runs the sheet on the action in the mode; body works on it, then OK, and Cancel when the
// sheet stays open. True when it saved.
bool RunVRSheetOn(const QString& action, const QString& mode, std::function<void(VRSheet*)> body)
{
    // A comparison with NULL is never true in standard SQL, so ADD opens the set with no rows,
    // while any other mode opens it on the named action.
    CVRActionSet set;
    set.m_strFilter = mode == QLatin1String("ADD") ? QStringLiteral("[Action] = NULL")
                                                    : QStringLiteral("[Action] = '%1'").arg(action);
    if (!OpenSet(QString(), &set))
        return false;
    // The callback is registered before the sheet runs, as RunVRActionSheet returns only when the
    // sheet has closed. A QCOMPARE or QVERIFY that fails inside body leaves just that lambda, so
    // OK and Cancel are still pressed and the sheet does not stay open.
    TrainingHarness::whenUp<VRSheet>([body](VRSheet* sheet) {
        body(sheet);
        CodeListHarness::press(IDOK);
        // A sheet still up after OK has refused to save. Cancelling it lets the run end and give
        // false.
        if (TrainingHarness::Sheet())
            CodeListHarness::press(IDCANCEL);
    });
    return RunVRActionSheet(&set, mode);
}
} // namespace

// The Action Maintenance sheet: the Responses page keeps a journal that OK writes in the
// sheet's one transaction, and a refusal writes nothing at all.
class VRActionSheetTest : public QObject
{
    Q_OBJECT

private slots:
    void responsesJournalIsWrittenOnOK()
    {
        RecruitmentDb fx;
        fx.addStandard(QStringLiteral("Interview"), QStringLiteral("RR"));
        fx.addStandard(QStringLiteral("Offer"), QStringLiteral("RR"));
        fx.addResponse(QStringLiteral("Interview"), QStringLiteral("Passed"));
        fx.addResponse(QStringLiteral("Interview"), QStringLiteral("Failed"));
        fx.addResponse(QStringLiteral("Interview"), QStringLiteral("Late"));
        fx.addAction(1, 1, QStringLiteral("V1"), QStringLiteral("Interview"), false);
        // Gives the applicant's action the response Late, which is what makes that response count
        // as in use further down.
        fx.exec(QStringLiteral("UPDATE [Applicant_Action] SET [Response] = 'Late' WHERE [ID] = 1"));

        QVERIFY(RunVRSheetOn(QStringLiteral("Interview"), QStringLiteral("UPDATE"), [](VRSheet* sheet) {
            sheet->SetActivePage(1);
            auto& page = sheet->m_responsesPage;
            // The page has to be made active first; its rows then mirror the three stored
            // responses, and the steps below work on these rows before anything is written.
            QCOMPARE(page.m_rows.size(), 3);
            // A response in use is not deleted.
            SelectVRResponse(page, QStringLiteral("Late"));
            page.OnDelete();
            // One differing only in case is a duplicate.
            AnswerVRResponse({{VRResponseDlg::IDC_RESPONSE, QStringLiteral("passed")}});
            // The existing response is "Passed", so "passed" must collide with it. The helper
            // cancels the dialog if it is still up after the refusal.
            page.OnAdd();
            // Delete and add again: a delete, then an add.
            SelectVRResponse(page, QStringLiteral("Failed"));
            page.OnDelete();
            AnswerVRResponse({{VRResponseDlg::IDC_RESPONSE, QStringLiteral("Failed")},
                              {VRResponseDlg::IDC_TRIGGER, QStringLiteral("1")},
                              {VRResponseDlg::IDC_ACTION, QStringLiteral("Offer")}});
            // Needs the delete above to come first, both on the page, where the name would
            // otherwise be a duplicate, and in the journal, where the stored row has to go before
            // its replacement arrives.
            page.OnAdd();
            SelectVRResponse(page, QStringLiteral("Passed"));
            AnswerVRResponse({{VRResponseDlg::IDC_INUSE, QStringLiteral("0")}});
            page.OnUpdate();
        }));
        // The order matters: the response in use is refused without any question, the duplicate
        // comes next, and only the deletion of Failed asks.
        QCOMPARE(fx.messages, (QStringList{QStringLiteral("This Response is in use. Cannot delete."),
                                           QStringLiteral("Duplicate Response. Not added."),
                                           QStringLiteral("Do you want to permanently delete this Response?")}));
        // Failed now follows on with Offer, which shows it is the new row and not the old one left
        // in place. Late is untouched, and Passed is kept but out of use.
        QCOMPARE(VRResponseRows(), (QStringList{"Interview|Failed|yes|Offer", "Interview|Late|yes|",
                                                "Interview|Passed|no|"}));
    }

    void refusedResponseKeepsEverything()
    {
        RecruitmentDb fx;
        fx.addStandard(QStringLiteral("Interview"), QStringLiteral("RR"));
        fx.addResponse(QStringLiteral("Interview"), QStringLiteral("Passed"));
        // Makes the database itself refuse the row "Bad", so the failure comes in the middle of
        // the save and not from a check in the dialog.
        TrainingHarness::RefuseInserts(*fx.db(), QStringLiteral("validVRAction_Response"), QStringLiteral("Response"),
                                       QStringLiteral("Bad"));
        QVERIFY(!RunVRSheetOn(QStringLiteral("Interview"), QStringLiteral("UPDATE"), [](VRSheet* sheet) {
            // A change on the main page as well, so that the checks below cover both tables: a
            // save undone only for the responses would still leave the action out of use.
            CodeListHarness::fill({{CVRActionMainMaintPage::IDC_INUSE, QStringLiteral("0")}});
            sheet->SetActivePage(1);
            auto& page = sheet->m_responsesPage;
            page.GetDlgItem<CTypedListCtrl>(page.IDC_LIST)->SelectRow(0);
            page.OnDelete();
            AnswerVRResponse({{VRResponseDlg::IDC_RESPONSE, QStringLiteral("Bad")}});
            page.OnAdd();
        }));
        QCOMPARE(fx.messages.size(), 2); // the question, then the refusal
        QVERIFY(fx.messages[1].contains(QStringLiteral("refused")));
        // Passed was deleted on the page before Bad was refused, so its presence here means the
        // delete was undone along with the rest.
        QCOMPARE(VRResponseRows(), QStringList{"Interview|Passed|yes|"});
        QCOMPARE(fx.count(QStringLiteral("[validVRAction] WHERE [InUse] = TRUE")), 1L);
        // A transaction left open after the refusal would keep its locks and swallow later writes,
        // so the end of it is checked on its own.
        QVERIFY(!fx.db()->InTransaction());
    }

    void newActionWithoutResponsesPage()
    {
        RecruitmentDb fx;
        // An action in use that waits for a response needs one in use.
        QVERIFY(!RunVRSheetOn(QString(), QStringLiteral("ADD"), [](VRSheet*) {
            CodeListHarness::fill({{CVRActionMainMaintPage::IDC_ACTION, QStringLiteral("Phone")}});
        }));
        QCOMPARE(fx.messages.first(), QStringLiteral("At least one response must be defined and in use."));
        // Out of use it is stored, with the response page's default times.
        QVERIFY(RunVRSheetOn(QString(), QStringLiteral("ADD"), [](VRSheet*) {
            CodeListHarness::fill({{CVRActionMainMaintPage::IDC_ACTION, QStringLiteral("Phone")},
                                   {CVRActionMainMaintPage::IDC_INUSE, QStringLiteral("0")}});
        }));
        QCOMPARE(fx.count(QStringLiteral("[validVRAction] WHERE [Action] = 'Phone' AND [Type] = 'RR' AND "
                                         "[ChangeDefaultTime] = TRUE AND [DefaultActionTime] = 0 AND "
                                         "[MaximumActionTime] = 0")),
                 1L);
        // A name with an apostrophe or a vertical bar is refused.
        fx.messages.clear();
        // The messages are cleared just before so that first() gives this run's refusal and not
        // the one from the first run. The action is put out of use to keep the rule about
        // responses from being the reason.
        QVERIFY(!RunVRSheetOn(QString(), QStringLiteral("ADD"), [](VRSheet*) {
            CodeListHarness::fill({{CVRActionMainMaintPage::IDC_ACTION, QStringLiteral("O'Neil|")},
                                   {CVRActionMainMaintPage::IDC_INUSE, QStringLiteral("0")}});
        }));
        QCOMPARE(fx.messages.first(), QStringLiteral("Invalid character entered."));
    }

    // An action another user gives an applicant while the delete's question stands keeps the
    // action; with nothing given meanwhile it goes, its responses with it, and the actions and
    // responses that follow on with it no longer do.
    void actionGivenWhileTheDeleteQuestionStands_data()
    {
        // One flag drives both runs: true lets the other user act while the question is up, false
        // lets the delete go ahead undisturbed.
        QTest::addColumn<bool>("given");
        QTest::newRow("given meanwhile: refused, kept") << true;
        QTest::newRow("nothing given meanwhile: deleted, follow-ons cleared") << false;
    }
    void actionGivenWhileTheDeleteQuestionStands()
    {
        QFETCH(bool, given);
        RecruitmentDb fx;
        fx.addStandard(QStringLiteral("Interview"), QStringLiteral("NRR"));
        // Call follows on with Interview twice over, once as the action's own follow-on and once
        // through its response Answered, so the delete has both kinds of reference to clear.
        fx.addStandard(QStringLiteral("Call"), QStringLiteral("RR"), QStringLiteral("Interview"));
        fx.addResponse(QStringLiteral("Call"), QStringLiteral("Answered"), QStringLiteral("Interview"));
        fx.addResponse(QStringLiteral("Interview"), QStringLiteral("Came"));
        CVRActionList list;
        list.OnInitialUpdate();
        CTypedListCtrl* rows = list.GetListCtrl();
        for (int row = 0; row < rows->GetRowCount(); ++row)
            if (rows->GetCellText(row, 0) == QLatin1String("Interview"))
                rows->SelectRow(row);
        const QString question = QStringLiteral("Do you want to permanently delete this Action?");
        QStringList shown;
        QString theirs;
        // The hook runs inside OnDelete, at the moment the question is shown. It answers Yes to
        // the question and OK to anything else, and notes each text in shown.
        SetMessageBoxHook([&](const QString& text, unsigned) {
            shown << text;
            if (text != question)
                return int(IDOK);
            // The second process finishes before Yes is returned, so its action is stored by the
            // time the delete goes on. A check made only before the question would miss it.
            if (given)
                theirs = OtherUserProcess::Run(QStringLiteral("VRActionSheetTest"), QStringLiteral("anotherUserGivesAnAction"),
                                               {fx.app->GetDataSourceName(), QStringLiteral("Interview")});
            return int(IDYES);
        });
        list.OnDelete();
        // The hook refers to this test's local variables and has to be removed before they go out
        // of scope.
        SetMessageBoxHook({});
        // Empty when the other user's run succeeded, and also when none was started; otherwise the
        // text tells what went wrong there.
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        if (given) {
            // The refusal comes after the question, so the use was found once Yes had been given.
            // Nothing was cleared on the way: Call and both responses still stand as set up.
            QCOMPARE(shown, (QStringList{question, QStringLiteral("Action is in use. Cannot delete.")}));
            QCOMPARE(fx.count(QStringLiteral("[validVRAction] WHERE [Action] = 'Interview'")), 1L);
            QCOMPARE(fx.count(QStringLiteral("[validVRAction] WHERE [ImmediateFollowOnAction] = 'Interview'")), 1L);
            QCOMPARE(VRResponseRows(), (QStringList{"Call|Answered|yes|Interview", "Interview|Came|yes|"}));
            return;
        }
        QCOMPARE(shown, QStringList{question});
        QCOMPARE(fx.count(QStringLiteral("[validVRAction] WHERE [Action] = 'Interview'")), 0L);
        // Clearing the follow-on name alone is not enough; the trigger flag must go with it, or
        // Call would be left set to trigger an action it no longer names.
        QCOMPARE(fx.count(QStringLiteral("[validVRAction] WHERE [ImmediateFollowOnAction] = 'Interview' OR "
                                         "[TriggerImmediateFollowOn] = TRUE")),
                 0L);
        // Call's response survives with its follow-on emptied, whereas Interview's own response
        // Came is gone with its action.
        QCOMPARE(VRResponseRows(), QStringList{"Call|Answered|yes|"});
    }

    // A response another user gives while the sheet that deletes it stands keeps it, told in
    // words as the sheet saves; with nothing given meanwhile it goes.
    void responseGivenWhileTheSheetDeletesIt_data()
    {
        QTest::addColumn<bool>("given");
        QTest::newRow("given meanwhile: kept, said") << true;
        QTest::newRow("nothing given meanwhile: deleted") << false;
    }
    void responseGivenWhileTheSheetDeletesIt()
    {
        QFETCH(bool, given);
        RecruitmentDb fx;
        fx.addStandard(QStringLiteral("Interview"), QStringLiteral("RR"));
        fx.addResponse(QStringLiteral("Interview"), QStringLiteral("Passed"));
        fx.addResponse(QStringLiteral("Interview"), QStringLiteral("Failed"));
        fx.addAction(1, 1, QStringLiteral("V1"), QStringLiteral("Interview"), true);
        QString theirs;
        // Expected to save in both runs: a response that has come into use is left out of the
        // delete and reported, but does not refuse the sheet as a whole.
        QVERIFY(RunVRSheetOn(QStringLiteral("Interview"), QStringLiteral("UPDATE"), [&](VRSheet* sheet) {
            sheet->SetActivePage(1);
            auto& page = sheet->m_responsesPage;
            SelectVRResponse(page, QStringLiteral("Failed"));
            page.OnDelete();
            // The delete is so far only noted on the page, since OK is pressed after this body
            // returns. The other user's answer therefore lands between the choice and the write.
            if (given)
                theirs = OtherUserProcess::Run(QStringLiteral("VRActionSheetTest"), QStringLiteral("anotherUserResponds"),
                                               {fx.app->GetDataSourceName(), QStringLiteral("Failed")});
        }));
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        const QString question = QStringLiteral("Do you want to permanently delete this Response?");
        if (given) {
            QCOMPARE(fx.messages, (QStringList{question, QStringLiteral("The response \"Failed\" has come into use and "
                                                                        "was not deleted.")}));
            QCOMPARE(VRResponseRows(), (QStringList{"Interview|Failed|yes|", "Interview|Passed|yes|"}));
            // The other user's answer is intact, and the response it names still exists in the
            // table.
            QCOMPARE(fx.actions(), QStringList{"1|1|Interview|closed|Failed|"});
            return;
        }
        QCOMPARE(fx.messages, QStringList{question});
        QCOMPARE(VRResponseRows(), QStringList{"Interview|Passed|yes|"});
    }

    // A follow-on action another user deletes while the sheet has it chosen, for the action
    // itself or for one of its responses, refuses the save in words, nothing stored; still
    // there, it is stored.
    void followOnDeletedWhileTheSheetHasItChosen_data()
    {
        // The two flags are independent, giving four runs: which of the two follow-ons is chosen,
        // and whether Offer still exists when OK is pressed.
        QTest::addColumn<bool>("ofAResponse");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("action's follow-on there: stored") << false << false;
        QTest::newRow("action's follow-on deleted: refused") << false << true;
        QTest::newRow("response's follow-on there: stored") << true << false;
        QTest::newRow("response's follow-on deleted: refused") << true << true;
    }
    void followOnDeletedWhileTheSheetHasItChosen()
    {
        QFETCH(bool, ofAResponse);
        QFETCH(bool, deleted);
        RecruitmentDb fx;
        fx.addStandard(QStringLiteral("Interview"), QStringLiteral("RR"));
        fx.addResponse(QStringLiteral("Interview"), QStringLiteral("Passed"));
        // Offer must exist when the sheet is opened so that it can be chosen; the deletion comes
        // only afterwards.
        fx.addStandard(QStringLiteral("Offer"), QStringLiteral("NRR"));
        const bool saved = RunVRSheetOn(QStringLiteral("Interview"), QStringLiteral("UPDATE"), [&](VRSheet* sheet) {
            if (ofAResponse) {
                sheet->SetActivePage(1);
                auto& page = sheet->m_responsesPage;
                SelectVRResponse(page, QStringLiteral("Passed"));
                AnswerVRResponse({{VRResponseDlg::IDC_TRIGGER, QStringLiteral("1")},
                                  {VRResponseDlg::IDC_ACTION, QStringLiteral("Offer")}});
                page.OnUpdate();
            } else {
                CodeListHarness::fill({{CVRActionMainMaintPage::IDC_TRIGGER, QStringLiteral("1")},
                                       {CVRActionMainMaintPage::IDC_FOLLOWON, QStringLiteral("Offer")}});
            }
            // Runs after the choice and before the helper presses OK, so the sheet still holds
            // Offer while the table no longer does.
            if (deleted)
                fx.exec(QStringLiteral("DELETE FROM [validVRAction] WHERE [Action] = 'Offer'"));
        });
        QCOMPARE(saved, !deleted);
        // Counts in the table where the chosen kind of follow-on is kept. With Offer deleted the
        // count must be 0, otherwise exactly 1.
        const long stored = fx.count(ofAResponse ? QStringLiteral("[validVRAction_Response] WHERE [FollowOnAction] = 'Offer'")
                                                 : QStringLiteral("[validVRAction] WHERE [ImmediateFollowOnAction] = 'Offer'"));
        QCOMPARE(stored, deleted ? 0L : 1L);
        if (!deleted) {
            QVERIFY2(fx.messages.isEmpty(), qPrintable(fx.messages.join(QLatin1Char('|'))));
            return;
        }
        QVERIFY2(fx.messages.contains(QStringLiteral("This action has been deleted by another user.")),
                 qPrintable(fx.messages.join(QLatin1Char('|'))));
        QVERIFY(!fx.db()->InTransaction());
    }

    // Another user's applicant action, given through the recruitment rules, for the tests
    // above; nothing to do in a run of its own.
    void anotherUserGivesAnAction()
    {
        // Being a slot, this also runs in the ordinary pass, where the two lines are not given and
        // it skips. The starting test passes the data source name first, then the action.
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 2)
            QSKIP("The other user of a test whose action is given meanwhile, run by it");
        // Opens the starting test's own database by name, so what is stored here is seen by the
        // sheet or list waiting there.
        CodeListHarness::Fixture fx(other.at(0));
        fx.app->SetUserInitials(QStringLiteral("HQ"));
        CRecruitmentRules rules;
        CVRAction standard;
        QVERIFY(rules.FindStandardAction(other.at(1), standard));
        CVRProposedAction proposed;
        proposed.SetFromAction(standard, QString());
        QVERIFY2(rules.AddApplicantAction(proposed, 1, QStringLiteral("V1"), QString(), QStringLiteral("HQ"), QString()),
                 qPrintable(fx.messages.join(QLatin1Char('|'))));
    }
    // Another user's answer to applicant action 1 with the response, through the recruitment rules.
    void anotherUserResponds()
    {
        // Takes the same two lines as the slot above, with the response as the second.
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 2)
            QSKIP("The other user of a test whose response is given meanwhile, run by it");
        CodeListHarness::Fixture fx(other.at(0));
        fx.app->SetUserInitials(QStringLiteral("HQ"));
        CRecruitmentRules rules;
        CVRApplicantAction read;
        // Action 1 is the one the starting test has added. It is read first because the answer is
        // given to the action as loaded.
        QVERIFY(rules.LoadApplicantAction(1, read));
        QVERIFY2(rules.RespondToActions({read}, {}, other.at(1), QString(), QString()),
                 qPrintable(fx.messages.join(QLatin1Char('|'))));
    }

    void sourceInUseByAnAdvertStays()
    {
        RecruitmentDb fx;
        fx.exec(QStringLiteral("INSERT INTO [Vacancy_Advert] ([AdvertID], [VacancyRef], [Source]) VALUES (1, 'V1', 'Internet')"));
        CVRSourceList list;
        list.OnInitialUpdate();
        CTypedListCtrl* rows = list.GetListCtrl();
        int internet = -1;
        for (int row = 0; row < rows->GetRowCount(); ++row)
            if (rows->GetCellText(row, 0) == QLatin1String("Internet"))
                internet = row;
        // The test adds no such source itself, so this makes sure the list really shows Internet
        // before the delete is tried on it.
        QVERIFY(internet >= 0);
        rows->SelectRow(internet);
        list.OnDelete();
        // The refusal is the sole message: a source in use is turned down before any question is
        // asked.
        QCOMPARE(fx.messages, QStringList{QStringLiteral("This Source is in use. Cannot delete.")});
        QCOMPARE(fx.count(QStringLiteral("[validVRSource] WHERE [Source] = 'Internet'")), 1L);
    }
};

// The class name and the slot names are also passed as plain strings to OtherUserProcess::Run, so
// renaming either means changing those strings too; the compiler will not notice.
PERSONNEL_TEST(VRActionSheetTest)
#include "tst_VRActionSheet.moc"
