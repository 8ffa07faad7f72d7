/*
 * Drives a department record dialog through its own controls and checks what reaches the bound set
 * and the table. A test binds a DeptSet to the dialog through m_pSet before the dialog is created.
 * Modal tests also queue a whenShown callback first, because DoModal does not return until the
 * dialog has ended; the callback types and clicks, and the checks after DoModal look at the set,
 * the dialog's save and lock counts and the fixture's rows. The last two tests use Create instead
 * and end the dialog themselves. The fixture is rebuilt for every test, so edits to the
 * departments never carry over.
 */
#include "DeptFixture.h"
#include "DiaryActionHook.h"
#include "FrameworkControls.h"
#include "Resources.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Selecting the old text first makes the typed keys replace it. The keys go through the control's
// key handling, which setting the text directly would bypass. The cast is not checked, so control
// must be a QLineEdit.
void typeInto(QWidget* control, const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(control);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace

// The record dialog base, run modally over a department set as a list runs it.
class BaseMaintDlgTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<DeptFixture> fx;

private slots:
    void initTestCase()
    {
        RegisterFrameworkControls();
        CResources::Get().AddFile(QStringLiteral(":/test/bases.dlg"));
    }
    void init() { fx = std::make_unique<DeptFixture>(); }
    void cleanup()
    {
        // The diary hooks may hold references to locals of the test that set them, so they must
        // not outlast it.
        SetDiaryHooks({});
        fx.reset();
    }

    void addSavesAndLeavesTheNewRowCurrent()
    {
        DeptSet set;
        QVERIFY(OpenSet(QString(), &set));
        DeptDlg dlg;
        dlg.m_pSet = &set;
        dlg.m_strMode = QStringLiteral("ADD");
        // The lambda captures locals by reference, which holds because DoModal returns before they
        // go. A check that fails in here leaves the lambda only, skipping its remaining clicks.
        whenShown([&] {
            QCOMPARE(dlg.GetDlgItemText(DeptDlg::kCode), QString()); // nothing loaded for ADD
            // Typed in lower case while the set and the table are expected to hold HR, so the
            // change of case on the way is covered too.
            typeInto(dlg.GetDlgItem(DeptDlg::kCode), QStringLiteral("hr"));
            typeInto(dlg.GetDlgItem(DeptDlg::kDesc), QStringLiteral("Human resources"));
            dlg.GetDlgItem<QPushButton>(IDOK)->click();
        });
        QCOMPARE(dlg.DoModal(), int(IDOK));
        QCOMPARE(set.m_DeptCode, QStringLiteral("HR"));
        QCOMPARE(dlg.m_saved, 1);
        // Adding takes no lock on the key; compare the update test, where the count is 1.
        QCOMPARE(dlg.m_locks, 0);
        QVERIFY(!fx->db()->InTransaction());
        // A row reads code|description|in use. The final 1 is there although the test never
        // touched the In Use box.
        QVERIFY(fx->rows().contains(QStringLiteral("HR|Human resources|1")));
    }

    void updateLoadsTheRecordAndLocksItsKey()
    {
        DeptSet set;
        QVERIFY(OpenSet(QStringLiteral("[v-dept] WHERE [DeptCode] = 'SALES'"), &set));
        DeptDlg dlg;
        dlg.m_pSet = &set;
        dlg.m_strMode = QStringLiteral("UPDATE");
        whenShown([&] {
            QCOMPARE(dlg.GetDlgItemText(DeptDlg::kDesc), QStringLiteral("SALES department"));
            QVERIFY(dlg.GetDlgItem<QLineEdit>(DeptDlg::kCode)->isReadOnly());
            // With the key read-only, focus has to start on the first field that can be edited.
            QCOMPARE(dlg.focusWidget(), dlg.GetDlgItem(DeptDlg::kDesc));
            // The box starts ticked, so one click turns the row's last field from 1 to 0.
            dlg.GetDlgItem<QCheckBox>(DeptDlg::kInUse)->click();
            dlg.GetDlgItem<QPushButton>(IDOK)->click();
        });
        QCOMPARE(dlg.DoModal(), int(IDOK));
        QCOMPARE(dlg.m_locks, 1);
        // Rows come in code order, ADMIN, SALES, STORES, which puts SALES at index 1.
        QCOMPARE(fx->rows().at(1), QStringLiteral("SALES|SALES department|0"));
    }

    // A refusal rolls back, keeps what was typed, and a corrected OK saves once.
    void refusalKeepsTheDialogThenACorrectionSaves_data()
    {
        // "refused" is the code tried first, "corrected" the one that must then be saved, and
        // "after" lists the codes left in the table. An add grows the three departments to four,
        // while an update turns SALES into MARKETING and leaves three.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("corrected");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("add: empty code") << "ADD"
                                         << ""
                                         << "Department code must be entered."
                                         << "HR" << QStringList{"ADMIN", "HR", "SALES", "STORES"};
        QTest::newRow("add: duplicate code") << "ADD"
                                             << "SALES"
                                             << "Record already exists"
                                             << "HR" << QStringList{"ADMIN", "HR", "SALES", "STORES"};
        QTest::newRow("update: empty code") << "UPDATE"
                                            << ""
                                            << "Department code must be entered."
                                            << "MARKETING" << QStringList{"ADMIN", "MARKETING", "STORES"};
        QTest::newRow("update: duplicate code") << "UPDATE"
                                                << "ADMIN"
                                                << "Record already exists"
                                                << "MARKETING" << QStringList{"ADMIN", "MARKETING", "STORES"};
    }
    void refusalKeepsTheDialogThenACorrectionSaves()
    {
        QFETCH(QString, mode);
        QFETCH(QString, refused);
        QFETCH(QString, message);
        QFETCH(QString, corrected);
        QFETCH(QStringList, after);
        DeptSet set;
        // Both modes start from a set on SALES, so that even a refused ADD has a known record to
        // return to.
        QVERIFY(OpenSet(QStringLiteral("[v-dept] WHERE [DeptCode] = 'SALES'"), &set));
        DeptDlg dlg;
        dlg.m_pSet = &set;
        dlg.m_strMode = mode;
        whenShown([&] {
            // UPDATE makes the key read-only; it is opened here so that an empty or duplicate code
            // can be tried in that mode as well.
            dlg.GetDlgItem<QLineEdit>(DeptDlg::kCode)->setReadOnly(false);
            dlg.SetDlgItemText(DeptDlg::kCode, refused);
            dlg.GetDlgItem<QPushButton>(IDOK)->click();
            QVERIFY(dlg.isVisible());
            QCOMPARE(fx->messages.size(), 1);
            // Only the start of the message is compared, so text following it does not matter; the
            // whole message is printed on failure.
            QVERIFY2(fx->messages.constFirst().startsWith(message), qPrintable(fx->messages.constFirst()));
            QCOMPARE(dlg.GetDlgItemText(DeptDlg::kCode), refused);
            QVERIFY(!fx->db()->InTransaction());
            QCOMPARE(set.m_DeptCode, QStringLiteral("SALES")); // the set is back on its record
            dlg.SetDlgItemText(DeptDlg::kCode, corrected);
            dlg.GetDlgItem<QPushButton>(IDOK)->click();
        });
        QCOMPARE(dlg.DoModal(), int(IDOK));
        // OK was clicked twice, but the refused one must not count as a save.
        QCOMPARE(dlg.m_saved, 1);
        QStringList codes;
        for (const QString& row : fx->rows())
            codes << row.section(QLatin1Char('|'), 0, 0);
        // Comparing the whole list also shows that no refused code got in and that, for an update,
        // SALES is gone.
        QCOMPARE(codes, after);
    }

    void cancelAfterARefusalLeavesTheSetAsRead()
    {
        DeptSet set;
        QVERIFY(OpenSet(QStringLiteral("[v-dept] WHERE [DeptCode] = 'SALES'"), &set));
        DeptDlg dlg;
        dlg.m_pSet = &set;
        dlg.m_strMode = QStringLiteral("UPDATE");
        whenShown([&] {
            dlg.GetDlgItem<QLineEdit>(DeptDlg::kCode)->setReadOnly(false);
            dlg.SetDlgItemText(DeptDlg::kCode, QStringLiteral("ADMIN"));
            dlg.SetDlgItemText(DeptDlg::kDesc, QStringLiteral("Changed"));
            // ADMIN already exists, so this OK is refused and the dialog is still open to take the
            // Cancel that follows.
            dlg.GetDlgItem<QPushButton>(IDOK)->click();
            dlg.GetDlgItem<QPushButton>(IDCANCEL)->click();
        });
        QCOMPARE(dlg.DoModal(), int(IDCANCEL));
        // Finding "Changed" here would mean the refused save had left its values in the caller's
        // set.
        QCOMPARE(set.m_DeptDesc, QStringLiteral("SALES department"));
        QCOMPARE(dlg.m_saved, 0);
        QCOMPARE(fx->rows().at(1), QStringLiteral("SALES|SALES department|1"));
    }

    void readOnlyLeavesOnlyCancel()
    {
        DeptSet set;
        QVERIFY(OpenSet(QString(), &set));
        DeptDlg dlg;
        dlg.m_pSet = &set;
        dlg.m_strMode = QStringLiteral("UPDATE");
        dlg.Create();
        dlg.SetReadOnly();
        auto* code = dlg.GetDlgItem<QLineEdit>(DeptDlg::kCode);
        // Edit fields become read-only but stay enabled, so their text can still be selected and
        // copied. A check box has no read-only state and has to be disabled instead.
        QVERIFY(code->isEnabled() && code->isReadOnly());
        QVERIFY(dlg.GetDlgItem<QLineEdit>(DeptDlg::kDesc)->isReadOnly());
        QVERIFY(!dlg.GetDlgItem(DeptDlg::kInUse)->isEnabled());
        QVERIFY(!dlg.GetDlgItem(IDOK)->isEnabled());
        QVERIFY(dlg.GetDlgItem(IDCANCEL)->isEnabled());
        dlg.EndDialog(IDCANCEL);
    }

    void diaryButtonNeedsTheDiaryAndAValidDate()
    {
        DeptSet set;
        QVERIFY(OpenSet(QString(), &set));
        {
            // This dialog is created with no diary hooks set, so its button must be disabled. The
            // inner scope destroys it before the second dialog uses the same set.
            DeptDlg dlg;
            dlg.m_nActionCategory = 345;
            dlg.m_pSet = &set;
            dlg.Create();
            QVERIFY(!dlg.GetDlgItem(CBaseMaintDlg::kDiaryButton)->isEnabled());
            dlg.EndDialog(IDCANCEL);
        }
        QList<DiaryActionRequest> requests;
        bool saveAction = false;
        // The first hook stands for the action sheet: it keeps the request and returns whether an
        // action was saved. It reads saveAction by reference, so the outcome can change between
        // clicks without setting the hooks again.
        SetDiaryHooks({[&](const DiaryActionRequest& r) {
                           requests << r;
                           return saveAction;
                       },
                       [](const QString&) { return false; },
                       [](long, const QString&, const QString&, long) {}});
        DeptDlg dlg;
        dlg.m_nActionCategory = 345;
        dlg.m_pSet = &set;
        dlg.Create();
        auto* diary = dlg.GetDlgItem<QPushButton>(CBaseMaintDlg::kDiaryButton);
        QVERIFY(diary->isEnabled());
        // No valid start date is in the field yet, so the click must stop at the message, without
        // reaching the hook, and put the focus on the date.
        diary->click();
        QCOMPARE(fx->messages, QStringList{"Invalid Date."});
        QVERIFY(requests.isEmpty());
        QCOMPARE(dlg.focusWidget(), dlg.GetDlgItem(DeptDlg::kStarted));

        dlg.SetDlgItemText(DeptDlg::kStarted, QStringLiteral("05/03/1999"));
        diary->click(); // the sheet is cancelled: the key stays open
        saveAction = true;
        diary->click(); // an action is saved: the key is locked
        // Three clicks give two requests, as the first was stopped by the date check. Of those
        // two, only the one that saved an action locks the key.
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.at(1).category, 345);
        QCOMPARE(requests.at(1).actionDate, QStringLiteral("05/03/1999"));
        QCOMPARE(requests.at(1).lookupDate, QStringLiteral("05/03/1999"));
        QCOMPARE(dlg.m_locks, 1);
        dlg.EndDialog(IDCANCEL);
    }
};

PERSONNEL_TEST(BaseMaintDlgTest)
#include "tst_BaseMaintDlg.moc"
