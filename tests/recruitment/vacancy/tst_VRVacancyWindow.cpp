/*
 * Runs the vacancy and applicant windows in a real main frame and checks what the user is told,
 * what stays in the window and what is stored. Commands go through the frame, answers to boxes
 * come from the recorder in the harness, and modal dialogs are worked by callbacks registered
 * before the click that opens them. Stored values are read over a second connection, which also
 * plays another user's direct changes. Where his change must go through his own window, a second
 * process of this program runs anotherUserSavesOrDeletesAVacancy on the same database.
 */
#include "EnterOnLastPage.h"
#include "CmdUI.h"
#include "EnterOnBoxes.h"
#include "MDIChildWnd.h"
#include "MaskedEdit.h"
#include "OtherUserProcess.h"
#include "ProgramEnd.h"
#include "RecruitmentRules.h"
#include "SavePause.h"
#include "TestMain.h"
#include "TrainingHarness.h"
#include "TypedListCtrl.h"
#include "VacancyWindowHarness.h"
#include "VRActionNarrativeDlg.h"
#include "VRProposedAction.h"
#include "VRRejectionReasonDlg.h"
#include "VRRespondToActionDlg.h"
#include "VRApplicantActionsPage.h"
#include "VRApplicantBasicPage.h"
#include "VRVacancyActionsPage.h"
#include "VRVacancyApplicantsPage.h"
#include "VRVacancyBasicPage.h"
#include "VRVacancyNotesPage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTemporaryDir>

// The vacancy window: its status rules, checked when chosen and again at save; saving,
// adding and deleting vacancies; answering open actions together.
class VRVacancyWindowTest : public QObject
{
    Q_OBJECT

    VacancyWindowHarness h;

    // Read over the harness's second connection, not the program's own, so a test sees the status
    // as another user would.
    QString storedStatus(const QString& ref)
    {
        return h.text(QStringLiteral("SELECT [Status] FROM [Vacancy] WHERE [VacancyRef] = '%1'").arg(ref));
    }
    // The command is sent to the main frame, as the menu sends it, and not to a document directly,
    // so the window last opened or activated receives it. The events are then run, so that a
    // window closed by a successful save is gone before openWindows() is asked.
    void save()
    {
        h.frame->OnCmdMsg(CVRVacancyDoc::ID_FILE_SAVE, nullptr);
        h.settle();
    }
    // The window's Delete, Yes answered, or its Save.
    void saveOrDelete(bool deletes)
    {
        // A save leaves the recorder's answer as it was, which is No unless the test has set
        // another. A question that a save should not ask is therefore not agreed to by accident.
        if (!deletes)
            return save();
        h.boxes->answer = IDYES;
        h.frame->OnCmdMsg(CVRVacancyDoc::ID_DELETE_VACANCY, nullptr);
        h.settle();
    }
    // Selects exactly the rows whose action id is listed.
    static void selectActions(CTypedListCtrl* list, const QList<long>& ids)
    {
        // A row's data is its action id, so the selection does not depend on how the list is
        // sorted. An empty list of ids leaves nothing selected, which is how the "Please select a
        // line." case is made.
        list->clearSelection();
        for (int row = 0; row < list->GetRowCount(); ++row)
            list->topLevelItem(row)->setSelected(ids.contains(long(list->GetRowData(row))));
    }

    // Asks for the state of the New Vacancy command the way a menu does before it opens: the frame
    // is given a command object and whoever handles the command enables or disables it. Nothing is
    // opened by asking.
    bool newVacancyEnabled()
    {
        CCmdUI ui{32931};
        ui.DoUpdate(h.frame.get(), true);
        return ui.m_bEnabled;
    }

private slots:
    void init()
    {
        // A process started as the other user opens the database named in its first line. Building
        // a fresh one there would leave him without the vacancy the first user has open.
        if (const QStringList other = OtherUserProcess::Lines(); !other.isEmpty())
            h.setUpOn(other.at(0));
        else
            h.setUp();
    }
    // Qt Test runs init and cleanup around every row of test data, and cleanup also after a failed
    // check. Each row therefore starts with its own database, main frame and empty list of boxes,
    // and may reuse the same references and ids.
    void cleanup() { h.tearDown(); }

    // Every change of status through the Main page's combo, then saved: a closing is
    // refused while an applicant of the vacancy has an open action; a closed vacancy keeps
    // the day it was closed and only it does.
    void statusChanges_data()
    {
        // The rows cover the six changes between the three statuses. The two closings appear
        // twice, once on a vacancy whose applicants have open actions (V2025-001, V2025-003) and
        // once on one without applicants (V2025-010, V2025-011).
        QTest::addColumn<QString>("ref");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("refusal"); // empty: allowed
        const QString openActions = QStringLiteral("Some applicants still have open actions.");
        QTest::newRow("open to suspended") << "V2025-001" << "SUSPENDED" << "";
        QTest::newRow("open to closed, open actions") << "V2025-001" << "CLOSED" << openActions;
        QTest::newRow("open to closed") << "V2025-010" << "CLOSED" << "";
        QTest::newRow("suspended to open") << "V2025-003" << "OPEN" << "";
        QTest::newRow("suspended to closed, open actions") << "V2025-003" << "CLOSED" << openActions;
        QTest::newRow("suspended to closed") << "V2025-011" << "CLOSED" << "";
        QTest::newRow("closed to open") << "V2024-017" << "OPEN" << "";
        QTest::newRow("closed to suspended") << "V2024-017" << "SUSPENDED" << "";
    }
    // Follows one change from the choice in the combo to the stored row. A refused change is
    // expected to fail at the choice already, so those rows end before the save; the allowed ones
    // must pass both the choice and the save without a box.
    void statusChanges()
    {
        QFETCH(QString, ref);
        QFETCH(QString, to);
        QFETCH(QString, refusal);
        CVRVacancyView* view = h.openVacancy(ref);
        QVERIFY(view);
        const QString from = storedStatus(ref);
        auto* main = view->GetPage<CVRVacancyBasicPage>();
        auto* closedDate = main->GetDlgItem<CMaskedEdit>(CVRVacancyBasicPage::IDC_CLOSED_DATE);
        // The closing date can be edited while the vacancy is closed and is disabled otherwise. It
        // is checked here for the stored status and again below, after the new one is chosen.
        QCOMPARE(closedDate->isEnabled(), from == QLatin1String("CLOSED"));
        // choose() emits activated as well as setting the index, because setting the index from
        // code does not emit that signal in Qt. It stands for the user's click, which is when the
        // status rule is first asked.
        h.choose(main, CVRVacancyBasicPage::IDC_STATUS, to);
        auto* status = main->GetDlgItem<QComboBox>(CVRVacancyBasicPage::IDC_STATUS);
        if (!refusal.isEmpty()) {
            // The box names both statuses and then the reason, for example "Cannot change status
            // from OPEN to CLOSED." followed by the line about open actions. The combo and the
            // window's title must both go back to the old status, or the window would show a
            // closing that was refused.
            QCOMPARE(h.boxes->messages,
                     QStringList{QStringLiteral("Cannot change status from %1 to %2.\n\n%3").arg(from, to, refusal)});
            QCOMPARE(status->currentText(), from);
            QVERIFY(view->GetDocument()->GetTitle().endsWith(QStringLiteral("[%1]").arg(from)));
            return;
        }
        QVERIFY(h.boxes->messages.isEmpty());
        QVERIFY(view->GetDocument()->GetTitle().endsWith(QStringLiteral("[%1]").arg(to)));
        QVERIFY(view->GetDocument()->IsModified());
        QCOMPARE(closedDate->isEnabled(), to == QLatin1String("CLOSED"));
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        // Choosing Closed fills in today's date at once, before anything is saved. The field shows
        // it as dd/MM/yyyy, while the stored value further down is compared as yyyy-MM-dd.
        if (to == QLatin1String("CLOSED"))
            QCOMPARE(closedDate->text(), today);
        save();
        QVERIFY(h.boxes->messages.isEmpty());
        // A save that succeeds closes the window. Several tests use the number of open windows in
        // this way: 0 after a success, 1 after a refusal.
        QCOMPARE(h.openWindows(), 0);
        QCOMPARE(storedStatus(ref), to);
        const QString closedOn =
            h.text(QStringLiteral("SELECT [DateVacancyClosed] FROM [Vacancy] WHERE [VacancyRef] = '%1'").arg(ref));
        // The stored value carries a time after the date, so its first ten characters are
        // compared. For a vacancy that is reopened the column must be empty, which for V2024-017
        // means that its earlier closing date has been removed.
        if (to == QLatin1String("CLOSED"))
            QCOMPARE(closedOn.left(10), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        else
            QVERIFY2(closedOn.isEmpty(), qPrintable(closedOn));
    }

    // A closing allowed when chosen is refused at save when another user has given an
    // applicant of the vacancy an open action meanwhile: the window stays with its entries
    // and the vacancy stays open; choosing Open again saves.
    void closingRefusedAtSaveAfterAnotherUser()
    {
        CVRVacancyView* view = h.openVacancy(QStringLiteral("V2025-010"));
        QVERIFY(view);
        auto* main = view->GetPage<CVRVacancyBasicPage>();
        // At this moment the vacancy has no applicants, so the closing is allowed. The applicant
        // and his open action are stored only afterwards, which leaves the check made at the save
        // as the one that can find them.
        h.choose(main, CVRVacancyBasicPage::IDC_STATUS, QStringLiteral("CLOSED"));
        h.type(main, CVRVacancyBasicPage::IDC_SPECIFIC_SALARY, QStringLiteral("22,000"));
        QVERIFY(h.boxes->messages.isEmpty());
        h.exec(QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Surname], [Forename], [Rejected], "
                              "[Accepted]) VALUES (90, 'V2025-010', 'Late', 'Lee', FALSE, FALSE)"));
        h.exec(QStringLiteral("INSERT INTO [Applicant_Action] ([ID], [Action], [ApplicantID], [VacancyRef], "
                              "[ActionDate], [Closed]) VALUES (900, 'Review Application', 90, 'V2025-010', "
                              "#2025-04-01#, FALSE)"));
        save();
        // The save refuses in the same words as the combo does. The status named as the old one is
        // the stored OPEN, although the window has been showing CLOSED.
        QCOMPARE(h.boxes->messages, QStringList{QStringLiteral("Cannot change status from OPEN to CLOSED.\n\nSome "
                                                               "applicants still have open actions.")});
        QCOMPARE(h.openWindows(), 1);
        QCOMPARE(storedStatus(QStringLiteral("V2025-010")), QStringLiteral("OPEN"));
        QCOMPARE(main->GetDlgItem<QLineEdit>(CVRVacancyBasicPage::IDC_SPECIFIC_SALARY)->text(), QStringLiteral("22,000"));
        QVERIFY(view->GetDocument()->IsModified());

        // The other user's action is still open here. Going back to Open takes away the reason for
        // the refusal, and the salary typed before it is saved without being typed again.
        h.choose(main, CVRVacancyBasicPage::IDC_STATUS, QStringLiteral("OPEN"));
        save();
        QCOMPARE(h.openWindows(), 0);
        QCOMPARE(h.text(QStringLiteral("SELECT [SpecificSalary] FROM [Vacancy] WHERE [VacancyRef] = 'V2025-010'")),
                 QStringLiteral("22,000"));
    }

    // The save finds the vacancy as the window read it, whatever the user changed, or is
    // refused in words with what was typed kept and the other user's save kept too.
    void saveOverAnotherUsersSave_data()
    {
        // The first column is a whole SQL statement, run as the other user after this window has
        // read the vacancy. A changed row and a deleted row are told apart in the message.
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("location changed: refused")
            << "UPDATE [Vacancy] SET [Location] = 'Leeds' WHERE [VacancyRef] = 'V2025-010'"
            << "The record has been changed or deleted by another user since it was read.";
        QTest::newRow("deleted: refused") << "DELETE FROM [Vacancy] WHERE [VacancyRef] = 'V2025-010'"
                                          << "This vacancy has been deleted by another user.";
    }
    void saveOverAnotherUsersSave()
    {
        QFETCH(QString, theirs);
        QFETCH(QString, refusal);
        CVRVacancyView* view = h.openVacancy(QStringLiteral("V2025-010"));
        QVERIFY(view);
        auto* main = view->GetPage<CVRVacancyBasicPage>();
        // The user changes the salary while the other user changes the location. The save is
        // refused even though the two did not touch the same field, because the whole record is
        // compared with what the window read.
        h.type(main, CVRVacancyBasicPage::IDC_SPECIFIC_SALARY, QStringLiteral("22,000"));
        const QString location = QStringLiteral("SELECT [Location] FROM [Vacancy] WHERE [VacancyRef] = 'V2025-010'");
        h.exec(theirs);
        // Read after his change: "Leeds" in the first row, and empty in the second, where the
        // vacancy is gone. The same value must be found after the refused save, so the save has
        // neither overwritten his location nor brought the deleted vacancy back.
        const QString theirLocation = h.text(location);
        save();
        QCOMPARE(h.boxes->messages.size(), 1);
        QVERIFY2(h.boxes->messages.first().contains(refusal), qPrintable(h.boxes->messages.first()));
        QCOMPARE(h.openWindows(), 1);
        QCOMPARE(main->GetDlgItem<QLineEdit>(CVRVacancyBasicPage::IDC_SPECIFIC_SALARY)->text(), QStringLiteral("22,000"));
        QCOMPARE(h.text(location), theirLocation);
        // Written as "not equal" so that it holds for both rows: a deleted vacancy gives an empty
        // text, and a changed one still has the salary it had before.
        QVERIFY(h.text(QStringLiteral("SELECT [SpecificSalary] FROM [Vacancy] WHERE [VacancyRef] = 'V2025-010'")) !=
                QStringLiteral("22,000"));
    }

    // A code the window has chosen that another user deletes while it stands refuses the
    // save in words, nothing stored and the choice kept; still there, it is saved.
    void aCodeDeletedWhileTheWindowHasItChosen_data()
    {
        // Each row names the combo, the code list with its key column, and the vacancy's column
        // that stores the code. The names carry their brackets because they are put into the
        // statements as they stand.
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("post there: saved") << int(CVRVacancyBasicPage::IDC_POST_COMBO) << "[v-position]"
                                           << "[keyfield]" << "[Post]" << false << "";
        QTest::newRow("post deleted: refused") << int(CVRVacancyBasicPage::IDC_POST_COMBO) << "[v-position]"
                                               << "[keyfield]" << "[Post]" << true
                                               << "This post has been deleted by another user.";
        QTest::newRow("department deleted: refused") << int(CVRVacancyBasicPage::IDC_DEPARTMENT) << "[v-dept]"
                                                     << "[DeptCode]" << "[Department]" << true
                                                     << "This department has been deleted by another user.";
    }
    void aCodeDeletedWhileTheWindowHasItChosen()
    {
        QFETCH(int, control);
        QFETCH(QString, list);
        QFETCH(QString, key);
        QFETCH(QString, column);
        QFETCH(bool, deleted);
        QFETCH(QString, refusal);
        // The code is stored before the window is opened, so the window finds it when it fills its
        // combos.
        h.exec(QStringLiteral("INSERT INTO %1 (%2, [InUse]) VALUES ('ZZ Chosen', TRUE)").arg(list, key));
        QVERIFY(h.frame->OnCmdMsg(32931, nullptr)); // File, New Vacancy
        h.settle();
        auto* doc = static_cast<CVRVacancyDoc*>(h.vacancies()->GetDocuments().front());
        CVRVacancyView* view = doc->GetVacancyView();
        auto* main = view->GetPage<CVRVacancyBasicPage>();
        h.type(main, CVRVacancyBasicPage::IDC_REFERENCE, QStringLiteral("V2025-022"));
        // A post has to be chosen for any new vacancy, so the department row gets the first one
        // listed. In the rows that test the post, the next line replaces this choice with "ZZ
        // Chosen".
        h.choose(main, CVRVacancyBasicPage::IDC_POST_COMBO,
                 main->GetDlgItem<QComboBox>(CVRVacancyBasicPage::IDC_POST_COMBO)->itemText(0));
        h.choose(main, control, QStringLiteral("ZZ Chosen"));
        // Deleted after it was chosen, so the combo still shows a code that its list no longer
        // has. Finish must notice this from the database and not from the window.
        if (deleted)
            h.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = 'ZZ Chosen'").arg(list, key));
        h.boxes->answer = IDYES;
        view->GetSheet()->GetButton(ID_WIZFINISH)->click();
        h.settle();
        h.settle();
        const QString stored =
            h.text(QStringLiteral("SELECT %1 FROM [Vacancy] WHERE [VacancyRef] = 'V2025-022'").arg(column));
        // In the one row that keeps the code, the control is the post combo, so the box names "ZZ
        // Chosen" as the post of the new vacancy.
        if (!deleted) {
            QCOMPARE(h.boxes->messages,
                     QStringList{QStringLiteral("Vacancy V2025-022 (ZZ Chosen) successfully added.\n\nWould you like to add "
                                             "further details to this vacancy?")});
            QCOMPARE(stored, QStringLiteral("ZZ Chosen"));
            return;
        }
        QCOMPARE(h.boxes->messages.size(), 1);
        QVERIFY2(h.boxes->messages.first().contains(refusal), qPrintable(h.boxes->messages.first()));
        // Counted as well as read: an empty column alone would not show whether a vacancy had been
        // stored without the code.
        QCOMPARE(h.text(QStringLiteral("SELECT COUNT(*) FROM [Vacancy] WHERE [VacancyRef] = 'V2025-022'")),
                 QStringLiteral("0"));
        QCOMPARE(h.openWindows(), 1);
        QCOMPARE(main->GetDlgItem<QComboBox>(control)->currentText(), QStringLiteral("ZZ Chosen"));
    }

    // A save or a delete whose transaction cannot begin (here the user's login found gone:
    // nothing more of his is stored) says why, in one box, and stores nothing; the window
    // keeps what was typed, and once writes go again the same action goes.
    void refusedAtItsBeginSaysWhy_data()
    {
        QTest::addColumn<bool>("applicant");
        QTest::addColumn<bool>("deletes");
        QTest::newRow("vacancy save") << false << false;
        QTest::newRow("vacancy delete") << false << true;
        QTest::newRow("applicant save") << true << false;
        QTest::newRow("applicant delete") << true << true;
    }
    void refusedAtItsBeginSaysWhy()
    {
        QFETCH(bool, applicant);
        QFETCH(bool, deletes);
        CPropertyPage* page = nullptr;
        int field = 0;
        QString stored;
        QString there;
        // Applicant 7 belongs to the closed vacancy V2024-017, and that vacancy's applicants are
        // decided. Both can be deleted by the rules, so the refusal in the first attempt can come
        // only from the transaction that does not begin.
        if (applicant) {
            CVRApplicantView* view = h.openApplicant(7);
            QVERIFY(view);
            page = view->GetPage(CVRApplicantView::Main);
            field = CVRApplicantBasicPage::IDC_SURNAME;
            stored = QStringLiteral("SELECT [Surname] FROM [Applicant] WHERE [ApplicantID] = 7");
            there = QStringLiteral("SELECT COUNT(*) FROM [Applicant] WHERE [ApplicantID] = 7");
        } else {
            CVRVacancyView* view = h.openVacancy(QStringLiteral("V2024-017"));
            QVERIFY(view);
            page = view->GetPage<CVRVacancyBasicPage>();
            field = CVRVacancyBasicPage::IDC_SPECIFIC_SALARY;
            stored = QStringLiteral("SELECT [SpecificSalary] FROM [Vacancy] WHERE [VacancyRef] = 'V2024-017'");
            there = QStringLiteral("SELECT COUNT(*) FROM [Vacancy] WHERE [VacancyRef] = 'V2024-017'");
        }
        auto* typed = page->GetDlgItem<QLineEdit>(field);
        QVERIFY(typed);
        // The value before the attempt is kept for comparison. In the save rows it must not have
        // turned into the typed one, and in the delete rows the record must still be there with
        // it.
        const QString before = h.text(stored);
        const QString value = applicant ? QStringLiteral("Typedname") : QStringLiteral("22,000");
        if (!deletes)
            h.type(page, field, value);
        // The same action is run twice, first with writes refused and then with writes allowed, so
        // the second run shows that the refusal left the window and its document usable. Yes is
        // the answer to the delete's question.
        const auto act = [&] {
            h.boxes->answer = IDYES;
            const unsigned command = applicant ? (deletes ? unsigned(CVRApplicantDoc::ID_DELETE_APPLICANT)
                                                          : unsigned(CVRApplicantDoc::ID_FILE_SAVE))
                                               : (deletes ? unsigned(CVRVacancyDoc::ID_DELETE_VACANCY)
                                                          : unsigned(CVRVacancyDoc::ID_FILE_SAVE));
            h.frame->OnCmdMsg(command, nullptr);
            h.settle();
        };
        const QString why = QStringLiteral("You no longer have a login to the database, so this could not be stored.");
        ProgramEnd::RefuseWrites(why);
        // A failed check returns from the function at once. The guard lifts the refusal even then,
        // so that the tests that run afterwards in this process can write.
        auto writesAgain = qScopeGuard([] { ProgramEnd::ClearWriteRefusal(); });
        h.boxes->messages.clear();
        act();
        // A delete asks its question first, so its first box is skipped. With the question and the
        // refusal shown, mid(1) leaves one text; a save shows the refusal alone, and mid(0) keeps
        // it.
        const QStringList said = h.boxes->messages.mid(deletes ? 1 : 0);
        QVERIFY2(said.size() == 1 && said.first().contains(why), qPrintable(h.boxes->messages.join(QLatin1Char('|'))));
        QCOMPARE(h.text(stored), before);
        QCOMPARE(h.text(there), QStringLiteral("1"));
        QCOMPARE(h.openWindows(), 1);
        if (!deletes)
            QCOMPARE(typed->text(), value);

        // Lifted here for the second attempt. What the user typed has not been touched since, so
        // the value found in the database afterwards comes from the first typing.
        ProgramEnd::ClearWriteRefusal();
        h.boxes->messages.clear();
        act();
        if (deletes) {
            QCOMPARE(h.text(there), QStringLiteral("0"));
        } else {
            QVERIFY2(h.boxes->messages.isEmpty(), qPrintable(h.boxes->messages.join(QLatin1Char('|'))));
            QCOMPARE(h.text(stored), value);
        }
    }

    // Only a closed vacancy is deleted; with it go its applicants with their actions and
    // costs, its adverts and costs, all in one transaction, and its applicants' windows.
    void deleteClosedVacancy()
    {
        CVRVacancyView* open = h.openVacancy(QStringLiteral("V2025-001"));
        QVERIFY(open);
        h.boxes->answer = IDYES;
        h.frame->OnCmdMsg(CVRVacancyDoc::ID_DELETE_VACANCY, nullptr);
        h.settle();
        // The refusal is the only box: an open vacancy is turned down before the question is
        // asked, although the recorder would have answered Yes.
        QCOMPARE(h.boxes->messages, QStringList{QStringLiteral("Cannot delete vacancy. You can only delete a vacancy "
                                                               "when it has no pending applicants and when it has "
                                                               "been closed.")});
        QCOMPARE(storedStatus(QStringLiteral("V2025-001")), QStringLiteral("OPEN"));
        // The first part's window is closed so that it does not count among the windows checked
        // below.
        h.app->CloseAllDocuments(true);
        h.settle();

        // Gives applicant 7 a cost, so that the applicants' costs have a row that the delete must
        // take with it.
        h.exec(QStringLiteral("INSERT INTO [Applicant_Cost] ([CostID], [ApplicantID], [VacancyRef], [Cost]) VALUES "
                              "(70, 7, 'V2024-017', 40)"));
        // Adds up the rows of the vacancy in six tables: applicants, their actions and costs,
        // adverts, the vacancy's costs and the vacancy itself. Zero means that nothing is left,
        // and an unchanged sum after a refused delete means that the rows deleted on the way were
        // put back.
        const QString sevenRows =
            QStringLiteral("SELECT (SELECT COUNT(*) FROM [Applicant] WHERE [VacancyRef] = 'V2024-017') + (SELECT "
                           "COUNT(*) FROM [Applicant_Action] WHERE [VacancyRef] = 'V2024-017') + (SELECT COUNT(*) FROM "
                           "[Applicant_Cost] WHERE [VacancyRef] = 'V2024-017') + (SELECT COUNT(*) FROM "
                           "[Vacancy_Advert] WHERE [VacancyRef] = 'V2024-017') + (SELECT COUNT(*) FROM [Vacancy_Cost] "
                           "WHERE [VacancyRef] = 'V2024-017') + (SELECT COUNT(*) FROM [Vacancy] WHERE [VacancyRef] = "
                           "'V2024-017')");
        const QString before = h.text(sevenRows);
        QVERIFY(before.toInt() > 6);
        const QString othersBefore = h.text(QStringLiteral("SELECT COUNT(*) FROM [Applicant]"));

        // The database refuses the last step: nothing of the vacancy goes.
        refuseDeletesOfVacancy();
        // Applicants 7 and 8 belong to the vacancy to be deleted and applicant 1 to another. With
        // the vacancy's own window, opened last so that it receives the command, four windows are
        // open.
        QVERIFY(h.openApplicant(7) && h.openApplicant(8) && h.openApplicant(1));
        CVRVacancyView* closed = h.openVacancy(QStringLiteral("V2024-017"));
        QVERIFY(closed);
        // The boxes of the first part are dropped, so that first() below is the question of this
        // delete and its flags are at the same index.
        h.boxes->messages.clear();
        h.boxes->flags.clear();
        h.frame->OnCmdMsg(CVRVacancyDoc::ID_DELETE_VACANCY, nullptr);
        h.settle();
        QVERIFY(h.boxes->messages.first().startsWith(
            QStringLiteral("Are you sure you want to permanently delete vacancy V2024-017 (Sales Administrator)?")));
        // The question's default is its second button, No, so that Enter pressed in haste deletes
        // nothing.
        QCOMPARE(h.boxes->flags.first() & MB_DEFBUTTON2, unsigned(MB_DEFBUTTON2));
        // The trigger stops the delete of the vacancy's own row. That the sum is unchanged shows
        // that the applicants, actions, costs and adverts are deleted in the same transaction and
        // come back with it, and the four windows stay open as well.
        QCOMPARE(h.text(sevenRows), before);
        QCOMPARE(h.openWindows(), 4);

        allowDeletesOfVacancy();
        h.frame->OnCmdMsg(CVRVacancyDoc::ID_DELETE_VACANCY, nullptr);
        h.settle();
        QCOMPARE(h.text(sevenRows), QStringLiteral("0"));
        // Two applicants fewer than before, 7 and 8; those of other vacancies are still there.
        QCOMPARE(h.text(QStringLiteral("SELECT COUNT(*) FROM [Applicant]")), QString::number(othersBefore.toInt() - 2));
        QCOMPARE(h.openWindows(), 1); // applicant 1's, of another vacancy
        // Opening applicant 1 again finds the window that is already open, so the count stays at
        // 1. It would be 2 if the delete had closed or lost track of that window.
        QVERIFY(h.openApplicant(1));
        QCOMPARE(h.openWindows(), 1);
    }

    // Delete asks the rule again of the vacancy as stored, inside its transaction, whatever
    // the window shows: an open vacancy whose closing was not saved, or a closed one another
    // user has given an applicant with an open action meanwhile, is refused with the reason
    // and nothing of it goes.
    void deleteAsksTheStoredVacancy_data()
    {
        // The reason is the text expected after the general refusal. Two values are special: an
        // empty one means that the delete succeeds, and "changed" is a marker that makes the test
        // alter the post and expect the message about a changed record.
        QTest::addColumn<QString>("ref");
        QTest::addColumn<bool>("chooseClosed");
        QTest::addColumn<bool>("theirOpenAction");
        QTest::addColumn<QString>("reason");
        QTest::newRow("closed in the window only: refused")
            << "V2025-010" << true << false << "Its status as stored is OPEN.";
        QTest::newRow("closed in the window only, their open action: refused")
            << "V2025-010" << true << true << "Its status as stored is OPEN.";
        QTest::newRow("closed, their open action since: refused")
            << "V2024-017" << false << true << "Some applicants still have open actions.";
        QTest::newRow("closed, no open action: deleted") << "V2024-017" << false << false << "";
        QTest::newRow("closed, its post changed by another user since: refused")
            << "V2024-017" << false << false << "changed";
    }
    void deleteAsksTheStoredVacancy()
    {
        QFETCH(QString, ref);
        QFETCH(bool, chooseClosed);
        QFETCH(bool, theirOpenAction);
        QFETCH(QString, reason);
        CVRVacancyView* view = h.openVacancy(ref);
        QVERIFY(view);
        // Chosen but not saved: the window shows CLOSED while the stored status is still OPEN.
        // This must come before the other user's action is stored, because with that action in
        // place the choice itself would be refused.
        if (chooseClosed)
            h.choose(view->GetPage<CVRVacancyBasicPage>(), CVRVacancyBasicPage::IDC_STATUS, QStringLiteral("CLOSED"));
        QVERIFY(h.boxes->messages.isEmpty());
        if (theirOpenAction) {
            h.exec(QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Surname], [Forename], "
                                  "[Rejected], [Accepted]) VALUES (90, '%1', 'Late', 'Lee', FALSE, FALSE)")
                       .arg(ref));
            h.exec(QStringLiteral("INSERT INTO [Applicant_Action] ([ID], [Action], [ApplicantID], [VacancyRef], "
                                  "[ActionDate], [Closed]) VALUES (900, 'Review Application', 90, '%1', "
                                  "#2025-04-01#, FALSE)")
                       .arg(ref));
        }
        if (reason == QLatin1String("changed"))
            h.exec(QStringLiteral("UPDATE [Vacancy] SET [Post] = 'Renamed' WHERE [VacancyRef] = '%1'").arg(ref));
        // Counts the vacancy, its applicants and their actions in one number. For V2025-010, which
        // has no applicants, it is 1, and it becomes 3 with the other user's applicant and action.
        const QString rows = QStringLiteral("SELECT (SELECT COUNT(*) FROM [Vacancy] WHERE [VacancyRef] = '%1') + "
                                            "(SELECT COUNT(*) FROM [Applicant] WHERE [VacancyRef] = '%1') + (SELECT "
                                            "COUNT(*) FROM [Applicant_Action] WHERE [VacancyRef] = '%1')")
                                 .arg(ref);
        const QString before = h.text(rows);
        h.boxes->answer = IDYES;
        h.frame->OnCmdMsg(CVRVacancyDoc::ID_DELETE_VACANCY, nullptr);
        h.settle();
        // The question comes first and the stored vacancy is checked after Yes, so a refused
        // delete shows two boxes and a successful one shows one.
        QVERIFY(h.boxes->messages.first().startsWith(QStringLiteral("Are you sure you want to permanently delete")));
        if (reason.isEmpty()) {
            QCOMPARE(h.boxes->messages.size(), 1);
            QCOMPARE(h.text(rows), QStringLiteral("0"));
            QCOMPARE(h.openWindows(), 0);
            return;
        }
        QCOMPARE(h.boxes->messages.size(), 2);
        // For a changed record, only the first sentence of the box is compared, taken as the text
        // before the first full stop. The other refusals are compared whole, with the reason after
        // a blank line.
        const QString said = reason == QLatin1String("changed")
                                 ? h.boxes->messages.last().section(QLatin1Char('.'), 0, 0)
                                 : h.boxes->messages.last();
        // When the vacancy is both stored as OPEN and has an open action, the reason given is the
        // status, so the status is asked before the actions.
        QCOMPARE(said, reason == QLatin1String("changed")
                           ? QStringLiteral("The record has been changed or deleted by another user since it was read")
                           : QStringLiteral("Cannot delete vacancy. You can only delete a vacancy when it has no "
                                            "pending applicants and when it has been closed.\n\n") +
                                 reason);
        QCOMPARE(h.text(rows), before);
        QCOMPARE(h.openWindows(), 1);
    }

    // A vacancy stored by another road with a reference longer than the window types, or
    // with no creation date, is deleted through the window: the delete stores none of the
    // fields, so it checks none of them; a change of its notes is saved under its reference.
    void aVacancyStoredByAnotherRoad_data()
    {
        // "V2025-00011" has eleven characters, one more than the New Vacancy window accepts, and
        // "V2025-0099" has ten and is there for its missing creation date. The date is given as it
        // stands in the statement, so that NULL can be written without quotes.
        QTest::addColumn<QString>("ref");
        QTest::addColumn<QString>("created");
        QTest::addColumn<bool>("del");
        QTest::newRow("eleven-character reference: deleted") << "V2025-00011" << "#2025-01-06#" << true;
        QTest::newRow("eleven-character reference: its notes saved") << "V2025-00011" << "#2025-01-06#" << false;
        QTest::newRow("no creation date: deleted") << "V2025-0099" << "NULL" << true;
    }
    void aVacancyStoredByAnotherRoad()
    {
        QFETCH(QString, ref);
        QFETCH(QString, created);
        QFETCH(bool, del);
        h.exec(QStringLiteral("INSERT INTO [Vacancy] ([VacancyRef], [Post], [Status], [CreationDate], "
                              "[DateVacancyClosed]) VALUES ('%1', 'Sales Administrator', 'CLOSED', %2, #2025-02-03#)")
                   .arg(ref, created));
        CVRVacancyView* view = h.openVacancy(ref);
        QVERIFY(view);
        const QString stored = QStringLiteral("SELECT COUNT(*) FROM [Vacancy] WHERE [VacancyRef] = '%1'").arg(ref);
        // Yes is set for the delete's question. In the row that saves the notes no box may appear
        // at all, so the answer is not used there.
        h.boxes->answer = IDYES;
        if (del) {
            h.frame->OnCmdMsg(CVRVacancyDoc::ID_DELETE_VACANCY, nullptr);
            h.settle();
            // One box, the question: neither the long reference nor the empty creation date
            // produces a refusal after it.
            QCOMPARE(h.boxes->messages.size(), 1);
            QVERIFY(h.boxes->messages.first().startsWith(
                QStringLiteral("Are you sure you want to permanently delete vacancy %1").arg(ref)));
            QCOMPARE(h.text(stored), QStringLiteral("0"));
            QCOMPARE(h.openWindows(), 0);
            return;
        }
        // The Notes page is shown before it is filled, and the save that follows must store the
        // text under the eleven-character reference as it is, without cutting it to ten.
        auto* notes = h.show<CVRVacancyNotesPage>(view);
        QVERIFY(notes);
        notes->GetDlgItem<QPlainTextEdit>(CVRVacancyNotesPage::IDC_NOTES)->setPlainText(QStringLiteral("Filled"));
        save();
        QCOMPARE(h.boxes->messages, QStringList{});
        QCOMPARE(h.text(QStringLiteral("SELECT [Notes] FROM [Vacancy] WHERE [VacancyRef] = '%1'").arg(ref)),
                 QStringLiteral("Filled"));
    }

    // Respond answers the selected open actions together only when they are of one
    // standard action; the filter lists one standard action's.
    void respondToSeveralActions()
    {
        // Gives applicant 2 an open "Review Application" beside the one applicant 1 already has,
        // so that there are two open actions of one type to answer together.
        h.exec(QStringLiteral("INSERT INTO [Applicant_Action] ([ID], [Action], [ApplicantID], [VacancyRef], "
                              "[ActionDate], [Closed], [ResponseReqd]) VALUES (901, 'Review Application', 2, "
                              "'V2025-001', #2025-04-01#, FALSE, TRUE)"));
        CVRVacancyView* view = h.openVacancy(QStringLiteral("V2025-001"));
        QVERIFY(view);
        auto* page = h.show<CVRVacancyActionsPage>(view);
        QVERIFY(page);
        CTypedListCtrl* list = page->List();
        // The page lists open actions only, so its row count is compared with the open ones in the
        // table. At least three are needed: the two of one type and another that makes the
        // selection mixed.
        QCOMPARE(list->GetRowCount(),
                 h.text(QStringLiteral("SELECT COUNT(*) FROM [Applicant_Action] WHERE [VacancyRef] = 'V2025-001' AND "
                                       "[Closed] = FALSE"))
                     .toInt());
        QVERIFY(list->GetRowCount() >= 3);
        QList<long> all;
        for (int row = 0; row < list->GetRowCount(); ++row)
            all << long(list->GetRowData(row));

        selectActions(list, {});
        page->GetDlgItem<QAbstractButton>(CVRVacancyActionsPage::IDC_RESPOND)->click();
        QCOMPARE(h.boxes->messages, QStringList{QStringLiteral("Please select a line.")});
        selectActions(list, all);
        page->GetDlgItem<QAbstractButton>(CVRVacancyActionsPage::IDC_RESPOND)->click();
        QCOMPARE(h.boxes->messages.last(), QStringLiteral("These actions cannot be responded to together because "
                                                          "they are not all the same type of action."));

        h.choose(page, CVRVacancyActionsPage::IDC_ACTION_FILTER, QStringLiteral("Review Application"));
        QCOMPARE(list->GetRowCount(), 2);
        // The ids are noted before the response, because the answered actions leave the list and
        // could not be read from its rows afterwards.
        const long first = long(list->GetRowData(0)), second = long(list->GetRowData(1));
        selectActions(list, {first, second});
        QString shown;
        // Registered before the click below, since the click opens the dialog modally and returns
        // only when the dialog has closed. The selected response is announced with activated, as a
        // user's choice would be.
        TrainingHarness::whenUp<CVRRespondToActionDlg>([&shown](CVRRespondToActionDlg* dlg) {
            shown = dlg->m_strApplicant;
            auto* response = dlg->GetDlgItem<QComboBox>(CVRRespondToActionDlg::IDC_RESPONSE);
            response->setCurrentIndex(response->findText(QStringLiteral("Shortlisted")));
            emit response->activated(response->currentIndex());
            dlg->GetDlgItem<QAbstractButton>(IDOK)->click();
        });
        page->GetDlgItem<QAbstractButton>(CVRVacancyActionsPage::IDC_RESPOND)->click();
        h.settle();
        // For several actions the dialog shows their number in place of an applicant's name, here
        // "<<Total: 2>>".
        QCOMPARE(shown, QStringLiteral("<<Total: 2>>"));
        QCOMPARE(h.text(QStringLiteral("SELECT COUNT(*) FROM [Applicant_Action] WHERE [ID] IN (%1, %2) AND [Response] = "
                                       "'Shortlisted' AND [Closed] = TRUE")
                            .arg(first)
                            .arg(second)),
                 QStringLiteral("2"));
        // The follow-on of the response is an open "Invite to Interview" for each.
        QCOMPARE(list->GetRowCount(), 0);
        // With the filter lifted, the number of open actions listed equals the number of open
        // invitations, so no open action of another type is left on the vacancy.
        h.choose(page, CVRVacancyActionsPage::IDC_ACTION_FILTER, QStringLiteral("<<ALL>>"));
        QCOMPARE(list->GetRowCount(),
                 h.text(QStringLiteral("SELECT COUNT(*) FROM [Applicant_Action] WHERE [VacancyRef] = 'V2025-001' AND "
                                       "[Closed] = FALSE AND [Action] = 'Invite to Interview'"))
                     .toInt());
    }

    // A response to several applicants' actions from the vacancy's Open Actions page whose
    // follow-on rejects them: each action answered, each applicant rejected with the reason,
    // his other open actions closed as rejected; without the follow-on, answered alone.
    void responseToSeveralActionsRejectingThem_data()
    {
        // The dialog's follow-ons are kept in the first row and deleted in the second. The
        // response is the same in both, so the differences in the counts come from the follow-ons
        // alone.
        QTest::addColumn<bool>("keepFollowOns");
        QTest::newRow("rejecting both") << true;
        QTest::newRow("no follow-on") << false;
    }
    void responseToSeveralActionsRejectingThem()
    {
        QFETCH(bool, keepFollowOns);
        // Applicant 2 is asked for a review too, as a window adds an action.
        CRecruitmentRules rules;
        CVRAction review;
        // The action is added through the rules, from the standard action as stored, so it has the
        // same fields and follow-ons as one added in a window. A row written by plain SQL would
        // only have the columns named in the statement.
        QVERIFY(rules.FindStandardAction(QStringLiteral("Review Application"), review));
        CVRProposedAction proposed;
        proposed.SetFromAction(review, QStringLiteral("TU"));
        QVERIFY(rules.AddApplicantAction(proposed, 2, QStringLiteral("V2025-001"), QString(), QStringLiteral("TU"),
                                         QString()));
        // The highest id is the action just added, as nothing else has written since. It is also
        // used below as a limit: actions with a higher id were made by the response.
        const long second = h.text(QStringLiteral("SELECT MAX([ID]) FROM [Applicant_Action]")).toLong();
        const long first = h.text(QStringLiteral("SELECT [ID] FROM [Applicant_Action] WHERE [ApplicantID] = 1 AND "
                                                 "[Action] = 'Review Application' AND [Closed] = FALSE"))
                               .toLong();
        CVRVacancyView* view = h.openVacancy(QStringLiteral("V2025-001"));
        QVERIFY(view);
        auto* page = h.show<CVRVacancyActionsPage>(view);
        QVERIFY(page);
        // The two actions belong to different applicants, 1 and 2, and are of the same standard
        // action, which is what lets them be answered together.
        selectActions(page->List(), {first, second});
        TrainingHarness::whenUp<CVRRespondToActionDlg>([keepFollowOns](CVRRespondToActionDlg* dlg) {
            auto* combo = dlg->GetDlgItem<QComboBox>(CVRRespondToActionDlg::IDC_RESPONSE);
            combo->setCurrentIndex(combo->findText(QStringLiteral("Not Suitable")));
            emit combo->activated(combo->currentIndex());
            auto* followOns = dlg->GetDlgItem<CTypedListCtrl>(CVRRespondToActionDlg::IDC_FOLLOWONS);
            // Row 0 is deleted again and again until the list is empty, which works for any number
            // of follow-ons. When they are kept, the condition is false at the start and nothing
            // is deleted.
            while (!keepFollowOns && followOns->GetRowCount() > 0) {
                followOns->SelectRow(0);
                dlg->GetDlgItem<QAbstractButton>(CVRRespondToActionDlg::IDC_DELETE)->click();
            }
            // The reason dialog comes up while OK of the response dialog is still being handled,
            // so its callback has to be waiting before OK is clicked. One reason is given and must
            // reach both applicants.
            TrainingHarness::whenUp<CVRRejectionReasonDlg>([](CVRRejectionReasonDlg* reason) {
                auto* reasons = reason->GetDlgItem<QComboBox>(CVRRejectionReasonDlg::IDC_REASON);
                reasons->setCurrentIndex(reasons->findText(QStringLiteral("Unsuccessful at Interview")));
                reason->GetDlgItem<QAbstractButton>(IDOK)->click();
            });
            dlg->GetDlgItem<QAbstractButton>(IDOK)->click();
        });
        page->GetDlgItem<QAbstractButton>(CVRVacancyActionsPage::IDC_RESPOND)->click();
        h.settle();
        QVERIFY2(h.boxes->messages.isEmpty(), qPrintable(h.boxes->messages.join(QLatin1Char('|'))));
        // Both actions are closed with the response in both rows: answering does not depend on
        // whether follow-ons are kept.
        QCOMPARE(h.text(QStringLiteral("SELECT COUNT(*) FROM [Applicant_Action] WHERE [ID] IN (%1, %2) AND [Closed] = "
                                       "TRUE AND [Response] = 'Not Suitable'")
                            .arg(first)
                            .arg(second)),
                 QStringLiteral("2"));
        QCOMPARE(h.text(QStringLiteral("SELECT COUNT(*) FROM [Applicant] WHERE [ApplicantID] IN (1, 2) AND [Rejected] = "
                                       "TRUE AND [RejectionReason] = 'Unsuccessful at Interview'")),
                 keepFollowOns ? QStringLiteral("2") : QStringLiteral("0"));
        // Applicant 2's invitation, open before, closed by his rejection alone.
        QCOMPARE(h.text(QStringLiteral("SELECT COUNT(*) FROM [Applicant_Action] WHERE [ApplicantID] = 2 AND [Action] = "
                                       "'Invite to Interview' AND [Response] = '<<Applicant rejected>>'")),
                 keepFollowOns ? QStringLiteral("1") : QStringLiteral("0"));
        // Counts the "Reject Applicant" actions made after the second review, one for each of the
        // two applicants. Without the follow-on there are none.
        QCOMPARE(h.text(QStringLiteral("SELECT COUNT(*) FROM [Applicant_Action] WHERE [ID] > %1 AND [Action] = "
                                       "'Reject Applicant'")
                            .arg(second)),
                 keepFollowOns ? QStringLiteral("2") : QStringLiteral("0"));
    }

    // A response to an action another user answered, or deleted, while the Respond dialog
    // stood is refused in words, from the applicant's Actions page and from the vacancy's Open
    // Actions page, before any further question (the rejection reason of a response whose
    // follow-on rejects): his response stays and no follow-on is made twice. A deleted
    // action's id another applicant's action took (as ids once were given again) is not
    // answered for him: the action is found by its id and the applicant the window read.
    // Narrative on the vacancy's Open Actions page writes the action's narrative on OK; when
    // another user deleted the action after the list read it and another applicant's newer
    // action has its id, it says so, shows no dialog and leaves his narrative as it is.
    void narrativeOnTheVacancysPage_data()
    {
        // The second row gives id 901 to an action of another applicant after the list was read,
        // so the id alone would lead to the wrong action.
        QTest::addColumn<bool>("deleted");
        QTest::newRow("saved") << false;
        QTest::newRow("deleted, its id another applicant's: refused") << true;
    }
    void narrativeOnTheVacancysPage()
    {
        QFETCH(bool, deleted);
        h.exec(QStringLiteral("INSERT INTO [Applicant_Action] ([ID], [Action], [ApplicantID], [VacancyRef], "
                              "[ActionDate], [Closed], [ResponseReqd]) VALUES (901, 'Review Application', 2, "
                              "'V2025-001', #2025-04-01#, FALSE, TRUE)"));
        CVRVacancyView* view = h.openVacancy(QStringLiteral("V2025-001"));
        QVERIFY(view);
        auto* page = h.show<CVRVacancyActionsPage>(view);
        QVERIFY(page);
        CTypedListCtrl* list = page->List();
        // The row is found by its action id, and the check after the loop makes sure that it was
        // there and is selected. Otherwise the narrative of another action could be changed and
        // the test would fail in a confusing way.
        for (int row = 0; row < list->GetRowCount(); ++row)
            if (list->GetRowData(row) == 901)
                list->SelectRow(row);
        QCOMPARE(list->GetRowData(list->GetSelectedRow()), quint32(901));
        // The new row has the same id and the same type of action but belongs to applicant 1,
        // while the list still shows the action of applicant 2. The two can be told apart by the
        // applicant.
        if (deleted) {
            h.exec(QStringLiteral("DELETE FROM [Applicant_Action] WHERE [ID] = 901"));
            h.exec(QStringLiteral("INSERT INTO [Applicant_Action] ([ID], [Action], [ApplicantID], [VacancyRef], "
                                  "[ActionDate], [Closed], [ResponseReqd], [CreationNarrative]) VALUES (901, "
                                  "'Review Application', 1, 'V2025-001', #2025-04-03#, FALSE, TRUE, 'Theirs')"));
        }
        // Set by the callback, so it stays false when the dialog does not open. This is how the
        // refused row shows that the user was stopped before he could type anything.
        bool shown = false;
        TrainingHarness::whenUp<CVRActionNarrativeDlg>([&shown](CVRActionNarrativeDlg* dlg) {
            shown = true;
            dlg->GetDlgItem<QPlainTextEdit>(CVRActionNarrativeDlg::IDC_CREATION)->setPlainText(QStringLiteral("Mine"));
            dlg->GetDlgItem<QAbstractButton>(IDOK)->click();
        });
        page->GetDlgItem<QAbstractButton>(CVRVacancyActionsPage::IDC_NARRATIVE)->click();
        h.settle();
        QCOMPARE(shown, !deleted);
        QCOMPARE(h.boxes->messages,
                 deleted ? QStringList{QStringLiteral("This action has been deleted by another user.")} : QStringList());
        // In the refused row the narrative must still be "Theirs"; in the other row it is the text
        // typed in the dialog.
        QCOMPARE(h.text(QStringLiteral("SELECT [CreationNarrative] FROM [Applicant_Action] WHERE [ID] = 901")),
                 deleted ? QStringLiteral("Theirs") : QStringLiteral("Mine"));
    }

    void responseToAnActionAnsweredMeanwhile_data()
    {
        // The same refusal is checked from the two pages that can answer an action. "Not Suitable"
        // is the response whose follow-on rejects the applicant and would ask for a reason, so
        // those rows also show that the refusal comes before that question.
        QTest::addColumn<bool>("fromApplicant");
        QTest::addColumn<QString>("response");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("applicant's Actions page: refused") << true << "Shortlisted" << false;
        QTest::newRow("vacancy's Open Actions page: refused") << false << "Shortlisted" << false;
        QTest::newRow("applicant's Actions page, rejecting: refused before the reason")
            << true << "Not Suitable" << false;
        QTest::newRow("vacancy's Open Actions page, rejecting: refused before the reason")
            << false << "Not Suitable" << false;
        QTest::newRow("applicant's Actions page, deleted, its id another's: refused") << true << "Shortlisted" << true;
        QTest::newRow("vacancy's Open Actions page, deleted, its id another's: refused")
            << false << "Not Suitable" << true;
    }
    void responseToAnActionAnsweredMeanwhile()
    {
        QFETCH(bool, fromApplicant);
        QFETCH(QString, response);
        QFETCH(bool, deleted);
        h.exec(QStringLiteral("INSERT INTO [Applicant_Action] ([ID], [Action], [ApplicantID], [VacancyRef], "
                              "[ActionDate], [Closed], [ResponseReqd]) VALUES (901, 'Review Application', 2, "
                              "'V2025-001', #2025-04-01#, FALSE, TRUE)"));
        // Counts the actions of both applicants, since a follow-on made by mistake could land on
        // applicant 2 or on applicant 1, who takes over the id in the deleted rows.
        const QString actions = QStringLiteral("SELECT COUNT(*) FROM [Applicant_Action] WHERE [ApplicantID] IN (1, 2)");
        CPropertyPage* page = nullptr;
        CTypedListCtrl* list = nullptr;
        int respond = 0;
        // The two pages are different classes, so the page, its list and the id of its Respond
        // button are picked out here and the rest of the test is the same for both.
        if (fromApplicant) {
            CVRApplicantView* view = h.openApplicant(2);
            QVERIFY(view);
            auto* actionsPage = static_cast<CVRApplicantActionsPage*>(view->GetPage(CVRApplicantView::Actions));
            QVERIFY(view->GetSheet()->SetActivePage(actionsPage));
            h.settle();
            page = actionsPage;
            list = actionsPage->List();
            respond = CVRApplicantActionsPage::IDC_RESPOND;
        } else {
            CVRVacancyView* view = h.openVacancy(QStringLiteral("V2025-001"));
            QVERIFY(view);
            auto* actionsPage = h.show<CVRVacancyActionsPage>(view);
            QVERIFY(actionsPage);
            page = actionsPage;
            list = actionsPage->List();
            respond = CVRVacancyActionsPage::IDC_RESPOND;
        }
        selectActions(list, {901});
        bool reasonAsked = false;
        QString before;
        // The other user's change is made from inside the dialog's callback: the window has read
        // the action and the dialog is up, but OK has not been pressed. A change made earlier
        // would already be known to the dialog, and one made later would not be in time.
        TrainingHarness::whenUp<CVRRespondToActionDlg>([this, response, deleted, &reasonAsked, &before, actions](CVRRespondToActionDlg* dlg) {
            auto* combo = dlg->GetDlgItem<QComboBox>(CVRRespondToActionDlg::IDC_RESPONSE);
            combo->setCurrentIndex(combo->findText(response));
            emit combo->activated(combo->currentIndex());
            if (deleted) {
                // Another user deletes it meanwhile, and a new action of another applicant
                // is stored under its id.
                h.exec(QStringLiteral("DELETE FROM [Applicant_Action] WHERE [ID] = 901"));
                h.exec(QStringLiteral("INSERT INTO [Applicant_Action] ([ID], [Action], [ApplicantID], [VacancyRef], "
                                      "[ActionDate], [Closed], [ResponseReqd]) VALUES (901, 'Review Application', 1, "
                                      "'V2025-001', #2025-04-03#, FALSE, TRUE)"));
            } else {
                // Another user answers it meanwhile, as the program writes a response.
                h.exec(QStringLiteral("UPDATE [Applicant_Action] SET [Response] = 'Rejected', [Closed] = TRUE, "
                                      "[ClosedDate] = #2025-04-02#, [ClosedBy] = 'OU' WHERE [ID] = 901"));
            }
            // Counted after the other user's change, so his own delete and insert are already in
            // the number. A difference found at the end can come only from this user's OK.
            before = h.text(actions);
            // No reason should be asked for. The callback is there to note it if it is, and it
            // also completes the dialog, so that a wrong question fails the check below and does
            // not leave the test hanging.
            TrainingHarness::whenUp<CVRRejectionReasonDlg>([&reasonAsked](CVRRejectionReasonDlg* reason) {
                reasonAsked = true;
                auto* reasons = reason->GetDlgItem<QComboBox>(CVRRejectionReasonDlg::IDC_REASON);
                reasons->setCurrentIndex(reasons->findText(QStringLiteral("Unsuccessful at Interview")));
                reason->GetDlgItem<QAbstractButton>(IDOK)->click();
            });
            dlg->GetDlgItem<QAbstractButton>(IDOK)->click();
        });
        page->GetDlgItem<QAbstractButton>(respond)->click();
        h.settle();
        const QString refusal = deleted ? QStringLiteral("Action 901 has been deleted by another user")
                                        : QStringLiteral("has already been responded to by another user");
        // One box, with nothing asked before it or said after it. Its wording tells an action that
        // was answered from one that was deleted, and the second names the id, 901.
        QVERIFY2(h.boxes->messages.size() == 1 && h.boxes->messages.first().contains(refusal),
                 qPrintable(h.boxes->messages.join(QLatin1Char('|'))));
        QVERIFY(!reasonAsked);
        // In the deleted rows, id 901 is now applicant 1's new action, and its response must still
        // be empty. In the others, the other user's "Rejected" must not have been replaced.
        QCOMPARE(h.text(QStringLiteral("SELECT [Response] FROM [Applicant_Action] WHERE [ID] = 901")),
                 deleted ? QString() : QStringLiteral("Rejected"));
        QCOMPARE(h.text(QStringLiteral("SELECT COUNT(*) FROM [Applicant] WHERE [ApplicantID] IN (1, 2) AND [Rejected] = "
                                       "TRUE")),
                 QStringLiteral("0"));
        QCOMPARE(h.text(actions), before);
    }

    // A stored vacancy's typing is thrown away only when the user says so: Escape asks
    // "Cancel changes to vacancy ...?" and Enter, its default, keeps the window as typed;
    // nothing is stored.
    void storedVacancyEscapeThenEnterKeepsTheChange()
    {
        CVRVacancyView* view = h.openVacancy(QStringLiteral("V2025-010"));
        QVERIFY(view);
        auto* salary = view->GetPage<CVRVacancyBasicPage>()->GetDlgItem<QLineEdit>(CVRVacancyBasicPage::IDC_SPECIFIC_SALARY);
        QVERIFY(salary);
        const QString stored =
            h.text(QStringLiteral("SELECT [SpecificSalary] FROM [Vacancy] WHERE [VacancyRef] = 'V2025-010'"));
        // Typed with key presses, not set from code, so that the field has the focus when Escape
        // arrives. The old text is selected first and so is replaced.
        salary->setFocus();
        salary->selectAll();
        QTest::keyClicks(salary, QStringLiteral("23456"));
        // Read back from the field and not assumed to be "23456", so the later comparison holds
        // even if the field changes the text as it is typed.
        const QString typed = salary->text();
        // Here Enter is pressed on the box and no answer is prepared, so the button that is the
        // default decides. The events are run several times so that the box and what follows from
        // it are finished.
        const QStringList shown = PressEnterOnBoxes(h.boxes, [&] {
            QTest::keyClick(salary, Qt::Key_Escape);
            for (int i = 0; i < 5; ++i)
                h.settle();
        });
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().startsWith(QLatin1String("Cancel changes to vacancy V2025-010 (")), qPrintable(shown.first()));
        QCOMPARE(h.openWindows(), 1);
        QVERIFY(salary);
        QCOMPARE(salary->text(), typed);
        QCOMPARE(h.text(QStringLiteral("SELECT [SpecificSalary] FROM [Vacancy] WHERE [VacancyRef] = 'V2025-010'")), stored);
    }

    // Cancel in a new applicant's or vacancy's window asks before what was typed goes, with
    // No the default: Escape then Enter keeps the window and the typing.
    void newRecordCancelDefaultsToNo_data()
    {
        QTest::addColumn<bool>("applicant");
        QTest::newRow("new applicant: No by default") << true;
        QTest::newRow("new vacancy: No by default") << false;
    }
    void newRecordCancelDefaultsToNo()
    {
        QFETCH(bool, applicant);
        QLineEdit* typed = nullptr;
        if (applicant) {
            // Opening a document without a name gives a new record, as the menu command does.
            auto* doc = static_cast<CVRApplicantDoc*>(
                h.app->GetDocTemplate(QStringLiteral("CVRApplicantView"))->OpenDocumentFile());
            QVERIFY(doc);
            typed = doc->GetApplicantView()->GetPage(CVRApplicantView::Main)->GetDlgItem<QLineEdit>(
                CVRApplicantBasicPage::IDC_SURNAME);
        } else {
            auto* doc = static_cast<CVRVacancyDoc*>(h.vacancies()->OpenDocumentFile());
            QVERIFY(doc);
            typed = doc->GetVacancyView()->GetPage<CVRVacancyBasicPage>()->GetDlgItem<QLineEdit>(
                CVRVacancyBasicPage::IDC_SPECIFIC_SALARY);
        }
        QVERIFY(typed);
        typed->setText(QStringLiteral("Kept"));
        // The recorder answers No and presses no key, so the default button is checked apart,
        // through the flags the box was shown with. MB_DEFBUTTON2 makes the second button, No, the
        // one Enter presses.
        h.boxes->answer = IDNO;
        h.frame->OnCmdMsg(applicant ? unsigned(CVRApplicantDoc::ID_FILE_CANCEL) : unsigned(CVRVacancyDoc::ID_FILE_CANCEL),
                          nullptr);
        h.settle();
        QCOMPARE(h.boxes->messages, QStringList{applicant ? QStringLiteral("Cancel entry of new applicant?")
                                                          : QStringLiteral("Cancel entry of new vacancy?")});
        QCOMPARE(h.boxes->flags.first() & MB_DEFBUTTON2, unsigned(MB_DEFBUTTON2));
        QCOMPARE(h.openWindows(), 1);
        QCOMPARE(typed->text(), QStringLiteral("Kept"));
    }

    // A new vacancy is entered on the Main page alone: its reference is refused with
    // characters that searches treat as wildcards or that break a quoted text, and when
    // longer than ten; Finish adds it and, asked, opens it with all its pages.
    void newVacancyReference_data()
    {
        // An empty message marks a reference that is accepted. The message for a taken reference
        // is only the beginning of the text, because what the database says comes after the blank
        // line.
        QTest::addColumn<QString>("ref");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << "Vacancy reference must be entered.";
        QTest::newRow("quote") << "V'1" << "Invalid character entered.";
        QTest::newRow("pipe") << "V|1" << "Invalid character entered.";
        QTest::newRow("asterisk") << "V*1" << "Invalid character entered.";
        QTest::newRow("percent") << "V%1" << "Invalid character entered.";
        QTest::newRow("question") << "V?1" << "Invalid character entered.";
        QTest::newRow("underscore") << "V_1" << "Invalid character entered.";
        QTest::newRow("eleven") << "V2025-00200" << "Reference: Please enter no more than 10 characters.";
        QTest::newRow("taken") << "V2025-001" << "Failed to save vacancy reference V2025-001\n\n";
        QTest::newRow("good") << "V2025-020" << "";
        // Enter on the wizard's page does what Finish does.
        QTest::newRow("good, Enter on the page") << "V2025-021" << "";
    }
    void newVacancyReference()
    {
        QFETCH(QString, ref);
        QFETCH(QString, message);
        QVERIFY(newVacancyEnabled());
        QVERIFY(h.frame->OnCmdMsg(32931, nullptr)); // File, New Vacancy
        h.settle();
        // The command is enabled again only in the sense that newVacancyEnabled() asks the frame
        // each time: it was enabled before the window opened and is disabled while the window is
        // up.
        QVERIFY(!newVacancyEnabled()); // one New Vacancy window at a time
        QCOMPARE(h.vacancies()->GetDocuments().size(), size_t(1));
        auto* doc = static_cast<CVRVacancyDoc*>(h.vacancies()->GetDocuments().front());
        CVRVacancyView* view = doc->GetVacancyView();
        QCOMPARE(doc->GetTitle(), QStringLiteral("New Vacancy"));
        // A vacancy that is not stored yet has only its Main page. The other pages appear when it
        // is opened again after Finish, as the last check shows.
        QCOMPARE(VacancyWindowHarness::tabs(view->GetSheet()), QStringList{QStringLiteral("Main")});
        auto* main = view->GetPage<CVRVacancyBasicPage>();
        QVERIFY(main->GetDlgItem<QComboBox>(CVRVacancyBasicPage::IDC_POST_COMBO)->isVisible());
        h.type(main, CVRVacancyBasicPage::IDC_REFERENCE, ref);
        const QString post = main->GetDlgItem<QComboBox>(CVRVacancyBasicPage::IDC_POST_COMBO)->itemText(0);
        QVERIFY(!post.isEmpty());
        h.choose(main, CVRVacancyBasicPage::IDC_POST_COMBO, post);
        // Finish is available once a post is chosen, whatever the reference is. The row with the
        // empty reference gets this far too, so a bad reference is refused when Finish is used and
        // not by a disabled button.
        QVERIFY(doc->m_bFinishReached);
        h.boxes->answer = IDYES;
        // The data tag selects the way of finishing: the row whose tag ends with "Enter on the
        // page" presses Enter, and the others click Finish.
        if (QByteArray(QTest::currentDataTag()).endsWith("Enter on the page"))
            QVERIFY(PressEnterOnLastPage(view->GetSheet()));
        else
            view->GetSheet()->GetButton(ID_WIZFINISH)->click();
        h.settle();
        h.settle();
        // The quote in the reference is doubled for the statement, so V'1 is looked for as 'V''1'.
        // Without that the query itself would fail in the quote row.
        const QString stored =
            h.text(QStringLiteral("SELECT COUNT(*) FROM [Vacancy] WHERE [VacancyRef] = '%1'").arg(QString(ref).replace(
                QLatin1Char('\''), QStringLiteral("''"))));
        if (!message.isEmpty()) {
            // A reference already taken is refused by the database, in its words.
            QCOMPARE(h.boxes->messages.size(), 1);
            QVERIFY2(h.boxes->messages.first().startsWith(message), qPrintable(h.boxes->messages.first()));
            // For the taken reference the count is 1, the vacancy that was there before, and the
            // box must be longer than its fixed beginning, so the database's reason is included.
            // The other refused references are compared in full and leave no row.
            const bool taken = ref == QLatin1String("V2025-001");
            if (taken)
                QVERIFY(h.boxes->messages.first().size() > message.size());
            else
                QCOMPARE(h.boxes->messages.first(), message);
            QCOMPARE(stored, QString::fromLatin1(taken ? "1" : "0"));
            QCOMPARE(main->GetDlgItem<QLineEdit>(CVRVacancyBasicPage::IDC_REFERENCE)->text(), ref);
            QCOMPARE(h.openWindows(), 1);
            return;
        }
        QCOMPARE(h.boxes->messages, QStringList{QStringLiteral("Vacancy %1 (%2) successfully added.\n\nWould "
                                                               "you like to add further details to this vacancy?")
                                                    .arg(ref, post)});
        QCOMPARE(stored, QStringLiteral("1"));
        QCOMPARE(h.text(QStringLiteral("SELECT [Status] FROM [Vacancy] WHERE [VacancyRef] = '%1'").arg(ref)),
                 QStringLiteral("OPEN"));
        // The entry window is gone and the stored vacancy's window has taken its place, so there
        // is still one document, now with its reference, post and status in the title.
        QCOMPARE(h.vacancies()->GetDocuments().size(), size_t(1));
        auto* again = static_cast<CVRVacancyDoc*>(h.vacancies()->GetDocuments().front());
        QCOMPARE(again->GetTitle(), QStringLiteral("Vacancy Maintenance - %1 - %2 [OPEN]").arg(ref, post));
        QCOMPARE(VacancyWindowHarness::tabs(again->GetVacancyView()->GetSheet()),
                 (QStringList{"Main", "Advertising", "Costs", "Notes", "Applicants", "Open Actions", "Mail Merge",
                              "Documents"}));
    }

    // Another user saves a change to the vacancy, or deletes it, through its window in a
    // program of his own while this user's window on it stands; this user's Save or Delete
    // then finds it not as read and refuses in words: his change or his delete kept, what
    // this user typed still in the window.
    void aVacancyAnotherUserSavedOrDeletedMeanwhile_data()
    {
        // His save and his delete are each met by this user's Save and Delete. The refusal depends
        // on what he did, not on what this user tries.
        QTest::addColumn<QString>("theirs"); // save or delete, through the window
        QTest::addColumn<bool>("mineDeletes");
        QTest::addColumn<QString>("refusal"); // what this user is told holds it
        const QString changed = QStringLiteral("The record has been changed or deleted by another user since it was read");
        const QString deleted = QStringLiteral("This vacancy has been deleted by another user.");
        QTest::newRow("changed, then Save") << "save" << false << changed;
        QTest::newRow("deleted, then Save") << "delete" << false << deleted;
        QTest::newRow("changed, then Delete") << "save" << true << changed;
        QTest::newRow("deleted, then Delete") << "delete" << true << deleted;
    }
    void aVacancyAnotherUserSavedOrDeletedMeanwhile()
    {
        QFETCH(QString, theirs);
        QFETCH(bool, mineDeletes);
        QFETCH(QString, refusal);
        const QString ref = QStringLiteral("V2024-017"); // closed, its applicants decided: it may go
        CVRVacancyView* view = h.openVacancy(ref);
        QVERIFY(view);
        auto* main = view->GetPage<CVRVacancyBasicPage>();
        h.type(main, CVRVacancyBasicPage::IDC_SPECIFIC_SALARY, QStringLiteral("22,000"));
        // The three lines are the database, the reference and what he is to do. Run returns when
        // his process has ended, with an empty text if his test passed, so his change is complete
        // before this user acts.
        const QString done = OtherUserProcess::Run(QStringLiteral("VRVacancyWindowTest"),
                                                   QStringLiteral("anotherUserSavesOrDeletesAVacancy"),
                                                   {h.connect, ref, theirs});
        QVERIFY2(done.isEmpty(), qPrintable(done));
        const QString salary = QStringLiteral("SELECT [SpecificSalary] FROM [Vacancy] WHERE [VacancyRef] = '%1'").arg(ref);
        const QString vacancies = QStringLiteral("SELECT COUNT(*) FROM [Vacancy] WHERE [VacancyRef] = '%1'").arg(ref);
        const QString applicants = QStringLiteral("SELECT COUNT(*) FROM [Applicant] WHERE [VacancyRef] = '%1'").arg(ref);
        // Counted after his change and before this user's. The vacancy is there once after his
        // save and not at all after his delete, and the numbers must be the same after the
        // refusal.
        const QString theirVacancies = h.text(vacancies);
        const QString theirApplicants = h.text(applicants);
        QCOMPARE(theirVacancies, theirs == QLatin1String("save") ? QStringLiteral("1") : QStringLiteral("0"));
        saveOrDelete(mineDeletes);
        // The last box is looked at, because a delete may show its question before the refusal.
        QVERIFY2(!h.boxes->messages.isEmpty() && h.boxes->messages.last().contains(refusal),
                 qPrintable(h.boxes->messages.join(QLatin1Char('|'))));
        QCOMPARE(h.text(vacancies), theirVacancies);
        QCOMPARE(h.text(applicants), theirApplicants);
        // 31,000 is the salary his process types and 22,000 the one typed here, so the stored
        // value tells whose save was kept.
        if (theirs == QLatin1String("save"))
            QCOMPARE(h.text(salary), QStringLiteral("31,000"));
        QCOMPARE(h.openWindows(), 1);
        QCOMPARE(main->GetDlgItem<QLineEdit>(CVRVacancyBasicPage::IDC_SPECIFIC_SALARY)->text(), QStringLiteral("22,000"));
    }
    // The other user's save of the vacancy is under way (the vacancy held, before his write)
    // when this user's Save or Delete begins: this one waits for his, then finds the vacancy
    // not as read and refuses in words, his change kept. His save goes on only once this one
    // waits.
    void aVacancyBeingSavedByAnotherUser_data()
    {
        QTest::addColumn<bool>("mineDeletes");
        QTest::newRow("Save") << false;
        QTest::newRow("Delete") << true;
    }
    void aVacancyBeingSavedByAnotherUser()
    {
        QFETCH(bool, mineDeletes);
        const QString ref = QStringLiteral("V2024-017");
        CVRVacancyView* view = h.openVacancy(ref);
        QVERIFY(view);
        auto* main = view->GetPage<CVRVacancyBasicPage>();
        h.type(main, CVRVacancyBasicPage::IDC_SPECIFIC_SALARY, QStringLiteral("22,000"));
        // A connection of its own for watching whether this user's save is waiting. The program's
        // connection is the one that waits, so it cannot be used to look.
        const std::unique_ptr<CDatabase> watch = TestDb::open(h.connect);
        QTemporaryDir gateDir;
        // The file does not exist yet. His process pauses its save until the file appears, and its
        // temporary directory is removed at the end of the test.
        const QString go = gateDir.filePath(QStringLiteral("go"));
        OtherUserProcess::Running other(QStringLiteral("VRVacancyWindowTest"),
                                        QStringLiteral("anotherUserSavesOrDeletesAVacancy"),
                                        {h.connect, ref, QStringLiteral("save"), go});
        // Returns once his save is at its pause with the vacancy held. Starting this user's save
        // earlier could let it go first, and then there would be nothing to wait for.
        const QString ready = other.Ready();
        QVERIFY2(ready.isEmpty(), qPrintable(ready));
        // The save or delete blocks in this call while the vacancy is held, so the go file has to
        // be made from within the helper, when the watching connection sees the wait. His save
        // then finishes and this one carries on.
        OtherUserProcess::LetGoOnceThisWaits(*watch, go, [&] { saveOrDelete(mineDeletes); });
        const QString theirs = other.End();
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QVERIFY2(!h.boxes->messages.isEmpty() &&
                     h.boxes->messages.last().contains(QStringLiteral(
                         "The record has been changed or deleted by another user since it was read")),
                 qPrintable(h.boxes->messages.join(QLatin1Char('|'))));
        QCOMPARE(h.text(QStringLiteral("SELECT [SpecificSalary] FROM [Vacancy] WHERE [VacancyRef] = '%1'").arg(ref)),
                 QStringLiteral("31,000"));
        QCOMPARE(h.openWindows(), 1);
        QCOMPARE(main->GetDlgItem<QLineEdit>(CVRVacancyBasicPage::IDC_SPECIFIC_SALARY)->text(), QStringLiteral("22,000"));
    }
    // The other user of aVacancyAnotherUserSavedOrDeletedMeanwhile and
    // aVacancyBeingSavedByAnotherUser: the vacancy's salary changed and saved, or the vacancy
    // deleted, through its window; with a fourth line, his save says it is under way at its
    // pause before the write and waits there until that file is there.
    void anotherUserSavesOrDeletesAVacancy()
    {
        const QStringList other = OtherUserProcess::Lines();
        // Three lines come from the test that runs him to his end, and four from the one that
        // pauses his save. In an ordinary run there are none, and the test is skipped.
        if (other.size() != 3 && other.size() != 4)
            QSKIP("The other user of aVacancyAnotherUserSavedOrDeletedMeanwhile, run by it");
        CVRVacancyView* view = h.openVacancy(other.at(1));
        QVERIFY(view);
        bool paused = false;
        if (other.size() == 4)
            OtherUserProcess::Running::PauseTheNextSaveUntil(other.at(3), paused);
        // The hook refers to the local flag above, so it is taken off however the function is
        // left, including by a failed check.
        const auto unhook = qScopeGuard([] { SetSavePauseHook({}); });
        if (other.at(2) != QLatin1String("delete"))
            h.type(view->GetPage<CVRVacancyBasicPage>(), CVRVacancyBasicPage::IDC_SPECIFIC_SALARY,
                   QStringLiteral("31,000"));
        saveOrDelete(other.at(2) == QLatin1String("delete"));
        // The pause must have happened when a fourth line was given, and must not have happened
        // otherwise. Without this check a save that went straight through would look the same to
        // the first user.
        QCOMPARE(paused, other.size() == 4);
        // His window has closed, so his save or delete went through. If it had been refused the
        // window would still be open, and the first user would be told by the text that Run or End
        // returns.
        QCOMPARE(h.openWindows(), 0);
    }

    // Another user stores a vacancy under the reference this user has typed in his New
    // Vacancy window, before he presses Finish: his save is refused in the database's words,
    // the other user's vacancy is left as it was and what he typed stays in the window.
    void newVacancyReferenceTakenMeanwhile()
    {
        QVERIFY(h.frame->OnCmdMsg(32931, nullptr)); // File, New Vacancy
        h.settle();
        auto* doc = static_cast<CVRVacancyDoc*>(h.vacancies()->GetDocuments().front());
        CVRVacancyView* view = doc->GetVacancyView();
        auto* main = view->GetPage<CVRVacancyBasicPage>();
        h.type(main, CVRVacancyBasicPage::IDC_REFERENCE, QStringLiteral("V2025-021"));
        const QString post = main->GetDlgItem<QComboBox>(CVRVacancyBasicPage::IDC_POST_COMBO)->itemText(0);
        h.choose(main, CVRVacancyBasicPage::IDC_POST_COMBO, post);
        QVERIFY(doc->m_bFinishReached);
        // The other user's vacancy gets a post of its own, stored in the list of posts first. The
        // different post is what later shows whose vacancy is in the table.
        h.exec(QStringLiteral("INSERT INTO [v-position] ([keyfield], [InUse]) VALUES ('Other post', TRUE)"));
        CVRVacancy others;
        others.VacancyRef = QStringLiteral("V2025-021");
        others.Post = QStringLiteral("Other post");
        others.Status = QStringLiteral("OPEN");
        // Stored through the rules after this user has typed the reference and before he presses
        // Finish, so the window has had no chance to notice that the reference is taken.
        QVERIFY(CRecruitmentRules().AddVacancy(others));
        h.boxes->answer = IDYES;
        view->GetSheet()->GetButton(ID_WIZFINISH)->click();
        h.settle();
        h.settle();
        QCOMPARE(h.boxes->messages.size(), 1);
        QVERIFY2(h.boxes->messages.first().startsWith(QStringLiteral("Failed to save vacancy reference V2025-021")),
                 qPrintable(h.boxes->messages.first()));
        // One vacancy with the reference, and the next check finds that it has the other user's
        // post. A count alone could not tell his vacancy from one that had replaced it.
        QCOMPARE(h.text(QStringLiteral("SELECT COUNT(*) FROM [Vacancy] WHERE [VacancyRef] = 'V2025-021'")),
                 QStringLiteral("1"));
        QCOMPARE(h.text(QStringLiteral("SELECT [Post] FROM [Vacancy] WHERE [VacancyRef] = 'V2025-021'")),
                 QStringLiteral("Other post"));
        QCOMPARE(main->GetDlgItem<QLineEdit>(CVRVacancyBasicPage::IDC_REFERENCE)->text(), QStringLiteral("V2025-021"));
        QCOMPARE(h.openWindows(), 1);
    }

    // The Applicants page lists the vacancy's applicants, the rejected ones while ticked;
    // Add opens a new applicant on the vacancy, refused unless the vacancy is open.
    void applicantsPage()
    {
        CVRVacancyView* view = h.openVacancy(QStringLiteral("V2025-001"));
        QVERIFY(view);
        auto* page = h.show<CVRVacancyApplicantsPage>(view);
        QVERIFY(page);
        // Applicants 1 and 2 are pending and 3 is rejected, so there are two rows until rejected
        // applicants are included and three afterwards.
        QCOMPARE(page->List()->GetRowCount(), 2);
        QCOMPARE(page->List()->GetCellText(0, 2), QStringLiteral("Pending"));
        page->GetDlgItem<QAbstractButton>(CVRVacancyApplicantsPage::IDC_INCLUDE_REJECTED)->click();
        QCOMPARE(page->List()->GetRowCount(), 3);
        // The second click on the same column turns the order round, which brings the highest
        // applicant id, 3, to the first row. The cells checked next are therefore those of the
        // rejected applicant and his reason.
        page->OnColumnClick(0);
        page->OnColumnClick(0);
        QCOMPARE(page->List()->GetCellText(0, 0), QStringLiteral("3"));
        QCOMPARE(page->List()->GetCellText(0, 3), QStringLiteral("Unsuccessful at Interview"));
        page->GetDlgItem<QAbstractButton>(CVRVacancyApplicantsPage::IDC_ADD)->click();
        h.settle();
        CDocTemplate* applicants = h.app->GetDocTemplate(QStringLiteral("CVRApplicantView"));
        QCOMPARE(applicants->GetDocuments().size(), size_t(1));
        // The new applicant already carries the reference of the vacancy whose page opened it.
        QCOMPARE(static_cast<CVRApplicantDoc*>(applicants->GetDocuments().front())->m_applicant.VacancyRef,
                 QStringLiteral("V2025-001"));
        // Closed without saving questions, so that the count of applicant windows at the end
        // starts from none.
        applicants->CloseAllDocuments(true);
        h.settle();

        CVRVacancyView* suspended = h.openVacancy(QStringLiteral("V2025-003"));
        QVERIFY(suspended);
        auto* other = h.show<CVRVacancyApplicantsPage>(suspended);
        other->GetDlgItem<QAbstractButton>(CVRVacancyApplicantsPage::IDC_ADD)->click();
        QCOMPARE(h.boxes->messages.last(),
                 QStringLiteral("You cannot add applicants to a vacancy which is suspended or closed."));
        // The refusal opens no window: the template still has no document.
        QCOMPARE(applicants->GetDocuments().size(), size_t(0));
    }

    // Update opens the selected applicant's window and leaves it the active one, with the
    // keyboard; the list keeps the row.
    void applicantsPageUpdateActivatesTheApplicant()
    {
        CVRVacancyView* view = h.openVacancy(QStringLiteral("V2025-001"));
        QVERIFY(view);
        auto* page = h.show<CVRVacancyApplicantsPage>(view);
        QVERIFY(page);
        page->List()->SelectRow(1);
        // The applicant's id is the row's data, so the test follows whichever applicant is in the
        // second row.
        const long id = long(page->List()->GetRowData(1));
        page->GetDlgItem<QAbstractButton>(CVRVacancyApplicantsPage::IDC_UPDATE)->click();
        h.settle();
        // Looked up with findApplicant and not opened with openApplicant, because opening would
        // activate the window itself and hide a failure to do so by Update.
        CVRApplicantView* applicant = h.findApplicant(id);
        QVERIFY(applicant);
        QCOMPARE(h.frame->MDIClient()->activeSubWindow(), static_cast<QMdiSubWindow*>(applicant->GetParentFrame()));
        QCOMPARE(page->List()->GetSelectedRow(), 1);
    }

    // Closing a changed vacancy's window asks to save: Cancel keeps the window, Yes saves
    // what the pages hold and closes.
    void closingAsksToSave()
    {
        CVRVacancyView* view = h.openVacancy(QStringLiteral("V2025-010"));
        QVERIFY(view);
        auto* notes = h.show<CVRVacancyNotesPage>(view);
        QVERIFY(notes);
        // Showing the page and filling its field from the stored vacancy must not count as a
        // change; otherwise closing an untouched window would ask to save.
        QVERIFY(!view->GetDocument()->IsModified());
        auto* edit = notes->GetDlgItem<QPlainTextEdit>(CVRVacancyNotesPage::IDC_NOTES);
        QVERIFY(edit);
        edit->setPlainText(QStringLiteral("Two internal candidates"));
        QVERIFY(view->GetDocument()->IsModified());
        h.boxes->answer = IDCANCEL;
        view->GetParentFrame()->close();
        h.settle();
        // Asked once for the first close. With Cancel the window and the typed notes stay, and the
        // second close, answered Yes, saves those same notes.
        QCOMPARE(h.boxes->messages, QStringList{QStringLiteral("Save changes to vacancy V2025-010 (Accounts Clerk)?")});
        QCOMPARE(h.openWindows(), 1);
        h.boxes->answer = IDYES;
        view->GetParentFrame()->close();
        h.settle();
        QCOMPARE(h.openWindows(), 0);
        QCOMPARE(h.text(QStringLiteral("SELECT [Notes] FROM [Vacancy] WHERE [VacancyRef] = 'V2025-010'")),
                 QStringLiteral("Two internal candidates"));
    }

private:
    // Makes the database itself refuse the delete of a vacancy row, so that the delete fails at a
    // known step after others have been done. PostgreSQL needs a function for its trigger to run,
    // while SQLite raises the error in the trigger's own body. The table name is quoted for
    // PostgreSQL because it would otherwise be folded to lower case.
    void refuseDeletesOfVacancy()
    {
        if (h.other->engine() == SqlEngine::PostgreSQL) {
            h.exec(QStringLiteral("CREATE FUNCTION refuse_vacancy_delete() RETURNS trigger AS $$ BEGIN RAISE "
                                  "EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"));
            h.exec(QStringLiteral("CREATE TRIGGER refuse_vacancy_delete BEFORE DELETE ON \"Vacancy\" FOR EACH ROW "
                                  "EXECUTE FUNCTION refuse_vacancy_delete()"));
        } else {
            h.exec(QStringLiteral("CREATE TRIGGER refuse_vacancy_delete BEFORE DELETE ON [Vacancy] BEGIN SELECT "
                                  "RAISE(ABORT, 'refused'); END"));
        }
    }
    void allowDeletesOfVacancy()
    {
        // In PostgreSQL a trigger belongs to its table and is dropped with the table's name;
        // SQLite takes the trigger's name alone.
        if (h.other->engine() == SqlEngine::PostgreSQL)
            h.exec(QStringLiteral("DROP TRIGGER refuse_vacancy_delete ON \"Vacancy\""));
        else
            h.exec(QStringLiteral("DROP TRIGGER refuse_vacancy_delete"));
    }
};

// The moc output is included last because it needs the complete class, which is defined in this
// source file and not in a header.
PERSONNEL_TEST(VRVacancyWindowTest)
#include "tst_VRVacancyWindow.moc"
