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

#include <QTest>

using RecruitmentFixture::RecruitmentDb;
using VRSheet = CVRActionMaintSheet;
using VRResponseDlg = CVRActionResponseDlg;

namespace {
// The responses of the table as "action|response|in use|follow-on", in name order.
QStringList VRResponseRows()
{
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
    auto* list = page.GetDlgItem<CTypedListCtrl>(page.IDC_LIST);
    for (int row = 0; row < list->GetRowCount(); ++row)
        if (list->GetCellText(row, 0) == response)
            list->SelectRow(row);
}

// Answers the response dialog the page's command opens with the values given, then Save.
void AnswerVRResponse(const CodeListHarness::Values& values)
{
    TrainingHarness::whenUp<VRResponseDlg>([values](VRResponseDlg*) {
        CodeListHarness::fill(values);
        CodeListHarness::press(IDOK);
        if (qobject_cast<VRResponseDlg*>(QApplication::activeModalWidget()))
            CodeListHarness::press(IDCANCEL);
    });
}

// Runs the sheet on the action in the mode; body works on it, then OK, and Cancel when the
// sheet stays open. True when it saved.
bool RunVRSheetOn(const QString& action, const QString& mode, std::function<void(VRSheet*)> body)
{
    CVRActionSet set;
    set.m_strFilter = mode == QLatin1String("ADD") ? QStringLiteral("[Action] = NULL")
                                                    : QStringLiteral("[Action] = '%1'").arg(action);
    if (!OpenSet(QString(), &set))
        return false;
    TrainingHarness::whenUp<VRSheet>([body](VRSheet* sheet) {
        body(sheet);
        CodeListHarness::press(IDOK);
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
        fx.exec(QStringLiteral("UPDATE [Applicant_Action] SET [Response] = 'Late' WHERE [ID] = 1"));

        QVERIFY(RunVRSheetOn(QStringLiteral("Interview"), QStringLiteral("UPDATE"), [](VRSheet* sheet) {
            sheet->SetActivePage(1);
            auto& page = sheet->m_responsesPage;
            QCOMPARE(page.m_rows.size(), 3);
            // A response in use is not deleted.
            SelectVRResponse(page, QStringLiteral("Late"));
            page.OnDelete();
            // One differing only in case is a duplicate.
            AnswerVRResponse({{VRResponseDlg::IDC_RESPONSE, QStringLiteral("passed")}});
            page.OnAdd();
            // Delete and add again: a delete, then an add.
            SelectVRResponse(page, QStringLiteral("Failed"));
            page.OnDelete();
            AnswerVRResponse({{VRResponseDlg::IDC_RESPONSE, QStringLiteral("Failed")},
                              {VRResponseDlg::IDC_TRIGGER, QStringLiteral("1")},
                              {VRResponseDlg::IDC_ACTION, QStringLiteral("Offer")}});
            page.OnAdd();
            SelectVRResponse(page, QStringLiteral("Passed"));
            AnswerVRResponse({{VRResponseDlg::IDC_INUSE, QStringLiteral("0")}});
            page.OnUpdate();
        }));
        QCOMPARE(fx.messages, (QStringList{QStringLiteral("This Response is in use. Cannot delete."),
                                           QStringLiteral("Duplicate Response. Not added."),
                                           QStringLiteral("Do you want to permanently delete this Response?")}));
        QCOMPARE(VRResponseRows(), (QStringList{"Interview|Failed|yes|Offer", "Interview|Late|yes|",
                                                "Interview|Passed|no|"}));
    }

    void refusedResponseKeepsEverything()
    {
        RecruitmentDb fx;
        fx.addStandard(QStringLiteral("Interview"), QStringLiteral("RR"));
        fx.addResponse(QStringLiteral("Interview"), QStringLiteral("Passed"));
        TrainingHarness::RefuseInserts(*fx.db(), QStringLiteral("validVRAction_Response"), QStringLiteral("Response"),
                                       QStringLiteral("Bad"));
        QVERIFY(!RunVRSheetOn(QStringLiteral("Interview"), QStringLiteral("UPDATE"), [](VRSheet* sheet) {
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
        QCOMPARE(VRResponseRows(), QStringList{"Interview|Passed|yes|"});
        QCOMPARE(fx.count(QStringLiteral("[validVRAction] WHERE [InUse] = TRUE")), 1L);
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
        QVERIFY(!RunVRSheetOn(QString(), QStringLiteral("ADD"), [](VRSheet*) {
            CodeListHarness::fill({{CVRActionMainMaintPage::IDC_ACTION, QStringLiteral("O'Neil|")},
                                   {CVRActionMainMaintPage::IDC_INUSE, QStringLiteral("0")}});
        }));
        QCOMPARE(fx.messages.first(), QStringLiteral("Invalid character entered."));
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
        QVERIFY(internet >= 0);
        rows->SelectRow(internet);
        list.OnDelete();
        QCOMPARE(fx.messages, QStringList{QStringLiteral("This Source is in use. Cannot delete.")});
        QCOMPARE(fx.count(QStringLiteral("[validVRSource] WHERE [Source] = 'Internet'")), 1L);
    }
};

PERSONNEL_TEST(VRActionSheetTest)
#include "tst_VRActionSheet.moc"
