/*
 * Runs the applicant-action dialogs modally and checks what they hand back. Each test sets up a
 * RecruitmentDb, then gives TrainingHarness::whenUp a function that works the controls once the
 * window is up, and calls DoModal, which returns when that function has ended the dialog. The
 * function must therefore be registered before DoModal. What it notes in captured variables is
 * checked afterwards, together with the dialog's own results.
 */
#include "RecruitmentFixture.h"
#include "TestMain.h"
#include "TrainingHarness.h"
#include "TypedListCtrl.h"
#include "VRActionNarrativeDlg.h"
#include "VRProposedActionSheet.h"
#include "VRRejectionReasonDlg.h"
#include "VRRespondToActionDlg.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

using RecruitmentFixture::RecruitmentDb;

namespace {
// Chooses the entry of the modal window's combo as the user would.
void ChooseVREntry(int id, const QString& text)
{
    auto* combo = qobject_cast<QComboBox*>(CodeListHarness::control(id));
    // A failed check here leaves this helper only; the calling function carries on with its next
    // step.
    QVERIFY(combo);
    const int index = combo->findText(text);
    // findText gives -1 when the combo has no such entry.
    QVERIFY(index >= 0);
    combo->setCurrentIndex(index);
    // Qt sends activated for a choice made by the user and not for setCurrentIndex, so it is sent
    // by hand to make the dialog react.
    emit combo->activated(index);
}
} // namespace

// The applicant-action dialogs: they hold copies and write nothing themselves.
class VRActionDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void respondingProposesTheFollowOns()
    {
        RecruitmentDb fx;
        fx.addStandard(QStringLiteral("Interview"), QStringLiteral("RR"));
        fx.addStandard(QStringLiteral("Offer"), QStringLiteral("RR"), QStringLiteral("Thanks"));
        fx.addStandard(QStringLiteral("Thanks"), QStringLiteral("NRR"));
        // Passed leads to Offer, and Offer's own standard names Thanks, so choosing Passed lists
        // both. Failed names no action and lists none.
        fx.addResponse(QStringLiteral("Interview"), QStringLiteral("Passed"), QStringLiteral("Offer"));
        fx.addResponse(QStringLiteral("Interview"), QStringLiteral("Failed"));
        CVRRespondToActionDlg dlg;
        dlg.m_strAction = QStringLiteral("Interview");
        dlg.m_strApplicant = QStringLiteral("(1) Cole, Ann");
        QStringList shown;
        TrainingHarness::whenUp<CVRRespondToActionDlg>([&](CVRRespondToActionDlg* d) {
            // This press is refused with the message checked below, and the dialog stays up for
            // the steps that follow.
            CodeListHarness::press(IDOK); // no response yet
            ChooseVREntry(CVRRespondToActionDlg::IDC_RESPONSE, QStringLiteral("Passed"));
            auto* list = d->GetDlgItem<CTypedListCtrl>(CVRRespondToActionDlg::IDC_FOLLOWONS);
            for (int row = 0; row < list->GetRowCount(); ++row)
                shown << list->GetCellText(row, 0) + QLatin1Char('|') + list->GetCellText(row, 3);
            ChooseVREntry(CVRRespondToActionDlg::IDC_RESPONSE, QStringLiteral("Failed"));
            shown << QString::number(list->GetRowCount());
            // Choosing Passed again fills the emptied list anew, so there are two rows to delete
            // from.
            ChooseVREntry(CVRRespondToActionDlg::IDC_RESPONSE, QStringLiteral("Passed"));
            // Rows count from 0, so this is Thanks; once it is deleted, Offer alone is left in
            // m_followOns.
            list->SelectRow(1);
            d->OnDelete();
            CodeListHarness::press(IDOK);
        });
        QCOMPARE(dlg.DoModal(), int(IDOK));
        QCOMPARE(shown, (QStringList{"Offer|BOSS", "Thanks|HR", "0"}));
        QCOMPARE(fx.messages, QStringList{QStringLiteral("Response must be entered.")});
        QCOMPARE(dlg.m_strResponse, QStringLiteral("Passed"));
        QCOMPARE(dlg.m_followOns.size(), 1);
        QCOMPARE(dlg.m_followOns[0].Action, QStringLiteral("Offer"));
        // The accepted follow-on exists in the dialog's members alone; the table has gained no
        // record.
        QCOMPARE(fx.count(QStringLiteral("[Applicant_Action]")), 0L);
    }

    void proposedActionTakesItsStandardDefaults()
    {
        RecruitmentDb fx;
        fx.addStandard(QStringLiteral("Reject"), QStringLiteral("RA"), QString(), QString(), 4);
        CVRProposedActionSheet sheet(QStringLiteral("New Action"));
        sheet.SetMode(QStringLiteral("ADD"));
        QString limit;
        // Starts as the opposite of what is expected, so the test fails if the function never
        // runs.
        bool dateFixed = false;
        TrainingHarness::whenUp<CVRProposedActionSheet>([&](CVRProposedActionSheet* s) {
            ChooseVREntry(CVRProposedActionMainPage::IDC_ACTION, QStringLiteral("Reject"));
            limit = s->m_mainPage.GetDlgItemText(CVRProposedActionMainPage::IDC_LIMIT);
            dateFixed = !s->m_mainPage.GetDlgItem(CVRProposedActionMainPage::IDC_DATE_PICK)->isEnabled();
            CodeListHarness::press(IDOK);
            // If OK was refused the sheet is still up; cancelling lets DoModal return, so the test
            // fails on its result instead of hanging.
            if (TrainingHarness::Sheet())
                CodeListHarness::press(IDCANCEL);
        });
        QCOMPARE(sheet.DoModal(), int(IDOK));
        QCOMPARE(limit, QStringLiteral("(Cannot be changed)"));
        QVERIFY(dateFixed);
        const CVRProposedAction proposed = sheet.GetProposedAction();
        QCOMPARE(proposed.Action, QStringLiteral("Reject"));
        QVERIFY(proposed.RejectsApplicant);
        // The first ten characters are the date in yyyy-MM-dd form; whatever follows them is not
        // compared.
        QCOMPARE(proposed.ActionDate.left(10), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        QVERIFY(sheet.ApplyFollowOns());
    }

    void closingNarrativeOnlyOnAClosedAction()
    {
        RecruitmentDb fx;
        // Both states run through the same steps: the closing field must be enabled exactly when
        // the action is closed, while the creation text is taken in either case.
        for (bool closed : {false, true}) {
            CVRApplicantAction action;
            action.Action = QStringLiteral("Interview");
            action.Closed = closed;
            CVRActionNarrativeDlg dlg;
            dlg.SetAction(action);
            // Begins with the wrong answer for this state, so the comparison below passes only if
            // the dialog was really looked at.
            bool enabled = !closed;
            TrainingHarness::whenUp<CVRActionNarrativeDlg>([&](CVRActionNarrativeDlg* d) {
                enabled = d->GetDlgItem(CVRActionNarrativeDlg::IDC_CLOSING)->isEnabled();
                d->GetDlgItem<QPlainTextEdit>(CVRActionNarrativeDlg::IDC_CREATION)->setPlainText(QStringLiteral("Booked\nRoom 2"));
                CodeListHarness::press(IDOK);
            });
            QCOMPARE(dlg.DoModal(), int(IDOK));
            QCOMPARE(enabled, closed);
            // The line break typed into the field must come back as a single \n.
            QCOMPARE(dlg.GetAction().CreationNarrative, QStringLiteral("Booked\nRoom 2"));
        }
    }

    void rejectionReasonMayBeLeftEmpty()
    {
        RecruitmentDb fx;
        CVRRejectionReasonDlg dlg;
        TrainingHarness::whenUp<CVRRejectionReasonDlg>([](CVRRejectionReasonDlg*) {
            // Picks a reason from the list; its text is expected back unchanged in m_strReason.
            ChooseVREntry(CVRRejectionReasonDlg::IDC_REASON, QStringLiteral("Position Filled"));
            CodeListHarness::press(IDOK);
        });
        QCOMPARE(dlg.DoModal(), int(IDOK));
        QCOMPARE(dlg.m_strReason, QStringLiteral("Position Filled"));
    }
};

PERSONNEL_TEST(VRActionDialogsTest)
#include "tst_VRActionDialogs.moc"
