#include "ActiveEmpDoc.h"
#include "BaseMaintDlg.h"
#include "DateFunctions.h"
#include "DiaryActionPersonnelSet.h"
#include "DiaryActionPersonnelView.h"
#include "DiaryActionSheet.h"
#include "DiaryFixture.h"
#include "DiarySystemActions.h"
#include "EmployeeHold.h"
#include "EmpSelectSheet.h"
#include "SearchSheetEmployee.h"
#include "FrameworkControls.h"
#include "KeyMakerGate.h"
#include "Resources.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TypedListCtrl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A benefit record dialog with its diary button, as the employee window runs it.
class BenefitDlg : public CBaseMaintDlg
{
public:
    static constexpr int kStart = 1087;
    BenefitDlg() : CBaseMaintDlg(9600)
    {
        m_nActionCategory = IDS_ACTION_BENEFIT;
        m_strMode = QStringLiteral("ADD");
        OnCommand(kDiaryButton, &CBaseMaintDlg::OnAddAction);
    }
    QString GetActionDate() override { return GetDlgItemText(kStart); }
    QString GetActionLookupDate() override { return GetDlgItemText(kStart); }
    bool CheckActionDate(int* controlId) override
    {
        *controlId = kStart;
        QString date = GetDlgItemText(kStart);
        return NormaliseDateString(date) && !date.isEmpty();
    }
};

// A new action of the type through the diary's own sheet, as the user adds one; true when it
// was stored. A refused save shows the sheet again, which is then cancelled.
bool addDiaryAction(const QString& type)
{
    CDiaryActionSheet sheet(QStringLiteral("Add Action"));
    sheet.SetMode(QStringLiteral("ADD"));
    if (!OpenSet(QString(), &sheet.m_set))
        return false;
    onModal<CDiaryActionSheet>([type](CDiaryActionSheet* s) {
        onModal<CDiaryActionSheet>([](CDiaryActionSheet* again) {
            if (again)
                again->GetButton(IDCANCEL)->click();
        });
        s->m_mainPage.GetDlgItem<QComboBox>(CDiaryActionMainPage::IDC_ACTION)->setCurrentText(type);
        s->GetButton(IDOK)->click();
    });
    const bool saved = sheet.RunAndSave();
    // Saved at once: the cancel waiting for a second showing goes now, with no window up,
    // rather than into a later test's window.
    QCoreApplication::processEvents();
    return saved;
}

CDiaryActionPersonnelSet* readAction(CDiaryActionPersonnelSet& set, long id)
{
    if (!OpenSet(QStringLiteral("[Action_Diary_Personnel] WHERE [Action_Diary_Personnel].[ActionID] = %1").arg(id),
                 &set, CRecordset::snapshot, CRecordset::readOnly) ||
        set.IsEOF())
        return nullptr;
    return &set;
}

} // namespace

// The action sheet and the record dialogs' way into the diary.
class DiaryActionSheetTest : public QObject
{
    Q_OBJECT

    // A new action of the type "Visit" about employee 14, typed into the sheet and confirmed,
    // not yet saved.
    static void typeAVisit(DiaryFixture& fx, CDiaryActionSheet& sheet)
    {
        fx.exec(QStringLiteral("INSERT INTO [validPersonnelAction] ([Action], [InUse]) VALUES ('Visit', TRUE)"));
        sheet.SetMode(QStringLiteral("ADD"));
        sheet.SetEmpID(14);
        QVERIFY(OpenSet(QString(), &sheet.m_set));
        onModal<CDiaryActionSheet>([](CDiaryActionSheet* s) {
            s->m_mainPage.GetDlgItem<QComboBox>(CDiaryActionMainPage::IDC_ACTION)->setCurrentText(QStringLiteral("Visit"));
            s->GetButton(IDOK)->click();
        });
        QVERIFY(sheet.DoModal() == IDOK);
    }

private slots:
    void initTestCase()
    {
        RegisterFrameworkControls();
        CResources::Get().AddFile(QStringLiteral(":/test/diarytest.dlg"));
    }
    void cleanup() { SetActiveEmpIdGetter({}); }

    // A record dialog raises a benefit action for its employee through the sheet; cancelling
    // the new record takes that action and no other with it.
    void actionFromARecordDialogAndItsCancel()
    {
        DiaryFixture fx;
        SetActiveEmpIdGetter([] { return 12L; });
        fx.action(7, QStringLiteral("AB"), QStringLiteral("2024-01-01"), 12, QStringLiteral("Benefit"), false,
                  QStringLiteral("2024-03-05")); // another benefit's, same employee and date
        fx.action(3, QStringLiteral("AB"), QStringLiteral("2024-01-01"), 14, QStringLiteral("Review"));
        BenefitDlg dlg;
        dlg.Create();
        dlg.SetDlgItemText(BenefitDlg::kStart, QStringLiteral("05/03/2024"));
        onModal<CDiaryActionSheet>([](CDiaryActionSheet* sheet) {
            QVERIFY(sheet);
            QCOMPARE(sheet->windowTitle(), QStringLiteral("Add Action"));
            auto& page = sheet->m_mainPage;
            QVERIFY(page.GetDlgItem(CDiaryActionMainPage::IDC_SYSTEM_ACTION)->isVisible());
            QVERIFY(!page.GetDlgItem(CDiaryActionMainPage::IDC_ACTION)->isVisible());
            QCOMPARE(page.GetDlgItemText(CDiaryActionMainPage::IDC_SYSTEM_ACTION), QStringLiteral("Benefit"));
            QCOMPARE(page.GetDlgItemText(CDiaryActionMainPage::IDC_EMPLOYEE), QStringLiteral("12 - Anna Smith"));
            QCOMPARE(page.GetDlgItemText(CDiaryActionMainPage::IDC_DATE), QStringLiteral("05/03/2024"));
            QCOMPARE(page.GetDlgItem<QComboBox>(CDiaryActionMainPage::IDC_USER)->currentText(), QStringLiteral("JS"));
            page.SetDlgItemText(CDiaryActionMainPage::IDC_TIME, QStringLiteral("10:30"));
            sheet->GetButton(IDOK)->click();
        });
        dlg.GetDlgItem<QPushButton>(CBaseMaintDlg::kDiaryButton)->click();
        QCOMPARE(fx.ids(), (QList<long>{3, 7, 8})); // the highest id + 1, whatever the row order
        CDiaryActionPersonnelSet set;
        QVERIFY(readAction(set, 8));
        QCOMPARE(set.m_ActionType, QStringLiteral("Benefit"));
        QCOMPARE(set.m_EmpID, 12L);
        QCOMPARE(set.m_UserID, QStringLiteral("JS"));
        QCOMPARE(set.m_ActionTime, QStringLiteral("10:30"));
        QCOMPARE(set.m_LookupDate, QStringLiteral("2024-03-05 00:00:00"));
        QCOMPARE(set.m_ActionDate.left(10), QStringLiteral("2024-03-05"));
        QCOMPARE(set.m_NoteID, 0L);
        QVERIFY(!set.m_Status);
        set.Close();
        {
            // The user's diary lists it (open and past its date, so overdue).
            CDiaryActionPersonnelView view;
            view.OnInitialUpdate();
            CTypedListCtrl* list = view.GetList();
            QCOMPARE(list->GetRowCount(), 1);
            QCOMPARE(list->GetCellText(0, 0), QStringLiteral("05/03/2024"));
            QCOMPARE(list->GetCellText(0, 2), QStringLiteral("Benefit"));
            QCOMPARE(list->GetCellText(0, 4), QStringLiteral("12 - Anna Smith"));
            QCOMPARE(list->GetCellText(0, 5), QStringLiteral("Yes"));
        }

        dlg.GetDlgItem<QPushButton>(IDCANCEL)->click();
        QCOMPARE(fx.ids(), (QList<long>{3, 7}));
        QVERIFY(fx.messages.isEmpty());
    }

    // A save the database refuses is no success: the sheet shows again, and when it is
    // cancelled the record dialog has raised nothing (its key stays open, its cancel deletes
    // nothing).
    void refusedSaveIsNoAction()
    {
        DiaryFixture fx;
        SetActiveEmpIdGetter([] { return 12L; });
        fx.action(1, QStringLiteral("AB"), QStringLiteral("2024-01-01"), 12, QStringLiteral("Review"));
        BenefitDlg dlg;
        dlg.Create();
        dlg.SetDlgItemText(BenefitDlg::kStart, QStringLiteral("05/03/2024"));
        int shown = 0;
        std::function<void(CDiaryActionSheet*)> answer = [&](CDiaryActionSheet* sheet) {
            ++shown;
            if (shown == 1) {
                // The diary cannot be written when OK is pressed.
                sheet->m_set.Close();
                fx.exec(QStringLiteral("ALTER TABLE [Action_Diary_Personnel] RENAME TO [Action_Diary_Gone]"));
                onModal<CDiaryActionSheet>(answer);
                sheet->GetButton(IDOK)->click();
            } else {
                fx.exec(QStringLiteral("ALTER TABLE [Action_Diary_Gone] RENAME TO [Action_Diary_Personnel]"));
                sheet->GetButton(IDCANCEL)->click();
            }
        };
        onModal<CDiaryActionSheet>(answer);
        dlg.GetDlgItem<QPushButton>(CBaseMaintDlg::kDiaryButton)->click();
        QCOMPARE(shown, 2);
        QCOMPARE(fx.messages.size(), 1); // the database's refusal
        QCOMPARE(fx.ids(), QList<long>{1});
        dlg.GetDlgItem<QPushButton>(IDCANCEL)->click();
        QCOMPARE(fx.ids(), QList<long>{1});
    }

    void systemActionNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("system");
        QTest::addColumn<int>("category");
        QTest::newRow("Notes") << "Notes" << true << 349;
        QTest::newRow("notes in small letters") << "notes" << true << 0;
        QTest::newRow("NOTES in capitals") << "NOTES" << true << 0;
        QTest::newRow("Company Car") << "Company Car" << true << 351;
        QTest::newRow("an ordinary name") << "Follow Up" << false << 0;
        QTest::newRow("a name that starts like one") << "Notes to file" << false << 0;
    }
    void systemActionNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, system);
        QFETCH(int, category);
        QCOMPARE(IsSystemAction(name), system);
        QCOMPARE(SystemActionCategory(name), category);
    }

    // Editing keeps the name read-only for a system action; an ordinary name no longer in
    // use shows at the top of the list, chosen.
    // A new action's employee is chosen with the employee lookup; the box itself takes no
    // typing, and an action already stored keeps its employee.
    void newActionTakesTheLookedUpEmployee()
    {
        DiaryFixture fx;
        fx.exec(QStringLiteral("INSERT INTO [validPersonnelAction] ([Action], [InUse]) VALUES ('Visit', TRUE)"));
        CDiaryActionSheet sheet(QStringLiteral("Add Action"));
        sheet.SetMode(QStringLiteral("ADD"));
        QVERIFY(OpenSet(QString(), &sheet.m_set));
        onModal<CDiaryActionSheet>([](CDiaryActionSheet* s) {
            QVERIFY(s);
            auto& page = s->m_mainPage;
            QVERIFY(page.GetDlgItem<QLineEdit>(CDiaryActionMainPage::IDC_EMPLOYEE)->isReadOnly());
            QVERIFY(page.GetDlgItem(CDiaryActionMainPage::IDC_LOOKUP)->isVisible());
            onModal<CEmpSelectSheet>([](CEmpSelectSheet* picker) {
                QVERIFY(picker);
                QCOMPARE(picker->windowTitle(), QStringLiteral("Employee Lookup"));
                picker->m_searchPage.GetCriteriaSheet()->m_mainPage.SetDlgItemText(1010, QStringLiteral("Jones"));
                picker->m_searchPage.OnSearch(); // one match: it is chosen at once
            });
            page.GetDlgItem<QPushButton>(CDiaryActionMainPage::IDC_LOOKUP)->click();
            QCOMPARE(page.GetDlgItemText(CDiaryActionMainPage::IDC_EMPLOYEE), QStringLiteral("14 - Ben Jones"));
            page.GetDlgItem<QComboBox>(CDiaryActionMainPage::IDC_ACTION)->setCurrentText(QStringLiteral("Visit"));
            s->GetButton(IDOK)->click();
        });
        QVERIFY(sheet.RunAndSave());
        CDiaryActionPersonnelSet set;
        QVERIFY(readAction(set, sheet.m_set.m_ActionID));
        QCOMPARE(set.m_EmpID, 14L);
        QCOMPARE(set.m_ActionType, QStringLiteral("Visit"));
        set.Close();

        CDiaryActionSheet edit(QStringLiteral("Edit Action"));
        edit.SetMode(QStringLiteral("EDIT"));
        QVERIFY(edit.LoadAction(sheet.m_set.m_ActionID));
        onModal<CDiaryActionSheet>([](CDiaryActionSheet* s) {
            QVERIFY(!s->m_mainPage.GetDlgItem(CDiaryActionMainPage::IDC_LOOKUP)->isVisible());
            s->GetButton(IDCANCEL)->click();
        });
        edit.DoModal();
    }

    // Another user deletes the employee while this user writes an action about him: the save
    // is refused in words and stores nothing; the sheet keeps what was typed for another try.
    void anActionForADeletedEmployeeIsRefused()
    {
        DiaryFixture fx;
        CDiaryActionSheet sheet(QStringLiteral("Add Action"));
        typeAVisit(fx, sheet);
        if (QTest::currentTestFailed())
            return;
        {
            // The other user's delete, holding him first as the program's deletes do.
            const std::unique_ptr<CDatabase> other = TestDb::open(fx.app->GetDataSourceName());
            QVERIFY(other->BeginTrans());
            QVERIFY(HoldEmployee(*other, 14));
            other->ExecuteSQL(QStringLiteral("DELETE FROM [Employee] WHERE [empid] = 14"));
            QVERIFY(other->CommitTrans());
        }
        QVERIFY(!sheet.SaveAction());
        QCOMPARE(fx.messages, QStringList{EmployeeDeletedMessage()});
        QCOMPARE(sheet.m_mainPage.m_strAction, QStringLiteral("Visit"));
        QCOMPARE(fx.ids(), QList<long>{});
    }

    // Another user deletes the action type this user has chosen (taken out of use first, as
    // its list asks): the save is refused in words and stores nothing, the sheet keeps the
    // choice; a type still there is stored.
    void anActionTypeDeletedWhileTheSheetHasItChosen_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("type deleted: refused") << true;
        QTest::newRow("type still there: stored") << false;
    }
    void anActionTypeDeletedWhileTheSheetHasItChosen()
    {
        QFETCH(bool, deleted);
        DiaryFixture fx;
        CDiaryActionSheet sheet(QStringLiteral("Add Action"));
        typeAVisit(fx, sheet);
        if (QTest::currentTestFailed())
            return;
        if (deleted) {
            const std::unique_ptr<CDatabase> other = TestDb::open(fx.app->GetDataSourceName());
            other->ExecuteSQL(QStringLiteral("DELETE FROM [validPersonnelAction] WHERE [Action] = 'Visit'"));
        }
        QCOMPARE(sheet.SaveAction(), !deleted);
        QCOMPARE(fx.messages, deleted ? QStringList{QStringLiteral("This action has been deleted by another user.")}
                                      : QStringList{});
        QCOMPARE(sheet.m_mainPage.m_strAction, QStringLiteral("Visit"));
        QCOMPARE(CountRows(QStringLiteral("[Action_Diary_Personnel] WHERE [ActionType] = 'Visit'")), deleted ? 0L : 1L);
    }

    // Two users add an action to the diary at the same moment, each through the sheet (the
    // other user in a process of his own): both are stored under ids of their own, and
    // neither is refused for an id he never typed.
    void twoUsersAddActionsAtOnce()
    {
        DiaryFixture fx;
        fx.exec(QStringLiteral("INSERT INTO [validPersonnelAction] ([Action], [InUse]) VALUES ('Visit', TRUE)"));
        fx.action(7, QStringLiteral("AB"), QStringLiteral("2024-01-01"), 12, QStringLiteral("Review"));
        const QString connect = fx.app->GetDataSourceName();
        KeyMakerGate gate(connect, QStringLiteral("[Action_Diary_Personnel]"));
        QVERIFY(gate.StartOtherUser(QStringLiteral("DiaryActionSheetTest"), QStringLiteral("anotherUserAddsAnAction"),
                                    {connect}));
        gate.OpenWhenBothWait();
        const bool saved = addDiaryAction(QStringLiteral("Visit"));
        const QString theirs = gate.OtherUsersEnd();
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QVERIFY2(saved && fx.messages.isEmpty(), qPrintable(fx.messages.join(QLatin1Char('|'))));
        QCOMPARE(fx.ids(), (QList<long>{7, 8, 9}));
        QCOMPARE(CountRows(QStringLiteral("[Action_Diary_Personnel] WHERE [ActionType] = 'Visit' AND [UserID] = 'JS'")),
                 1L);
        QCOMPARE(CountRows(QStringLiteral("[Action_Diary_Personnel] WHERE [ActionType] = 'Visit' AND [UserID] = 'AB'")),
                 1L);
    }
    // The other user's action of twoUsersAddActionsAtOnce; nothing to do in a run of its own.
    void anotherUserAddsAnAction()
    {
        const QStringList other = KeyMakerGate::OtherUserLines();
        if (other.size() != 1)
            QSKIP("The other user of twoUsersAddActionsAtOnce, run by it");
        DiaryFixture fx(other.at(0));
        KeyMakerGate::UnderWay();
        QVERIFY2(addDiaryAction(QStringLiteral("Visit")), qPrintable(fx.messages.join(QLatin1Char('|'))));
    }

    void editShowsTheStoredName()
    {
        DiaryFixture fx;
        fx.action(1, QStringLiteral("AB"), QStringLiteral("2024-01-01"), 12, QStringLiteral("Appraisal"));
        fx.action(2, QStringLiteral("AB"), QStringLiteral("2024-01-02"), 0, QStringLiteral("Visit"));
        for (long id : {1L, 2L}) {
            CDiaryActionSheet sheet(QStringLiteral("Edit Action"));
            sheet.SetMode(QStringLiteral("EDIT"));
            QVERIFY(sheet.LoadAction(id));
            onModal<CDiaryActionSheet>([id](CDiaryActionSheet* s) {
                auto& page = s->m_mainPage;
                if (id == 1) {
                    QVERIFY(page.GetDlgItem(CDiaryActionMainPage::IDC_SYSTEM_ACTION)->isVisible());
                    QCOMPARE(page.GetDlgItemText(CDiaryActionMainPage::IDC_SYSTEM_ACTION), QStringLiteral("Appraisal"));
                } else {
                    auto* combo = page.GetDlgItem<QComboBox>(CDiaryActionMainPage::IDC_ACTION);
                    QCOMPARE(combo->itemText(0), QStringLiteral("Visit"));
                    QCOMPARE(combo->currentText(), QStringLiteral("Visit"));
                }
                page.CheckDlgButton(CDiaryActionMainPage::IDC_CLOSED, 1);
                s->GetButton(IDOK)->click();
            });
            QVERIFY(sheet.RunAndSave());
        }
        QCOMPARE(fx.ids(), (QList<long>{1, 2}));
        CDiaryActionPersonnelSet set;
        QVERIFY(readAction(set, 2));
        QVERIFY(set.m_Status);
        QCOMPARE(set.m_ActionType, QStringLiteral("Visit"));
    }
};

PERSONNEL_TEST(DiaryActionSheetTest)
#include "tst_DiaryActionSheet.moc"
