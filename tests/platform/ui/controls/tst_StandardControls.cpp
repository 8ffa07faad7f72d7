#include "Beep.h"
#include "Control.h"
#include "Dialog.h"
#include "DialogBuilder.h"
#include "MessageBox.h"
#include "Resources.h"
#include "SpinButtonCtrl.h"
#include "StandardExchange.h"
#include "TestMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr int kControlsTemplate = 9002;
constexpr int kWeeks = 1303;
constexpr int kWeeksSpin = 1304;
constexpr int kDropList = 1305; // sorted, no typing
constexpr int kDropDown = 1306; // unsorted, typing allowed

// A dialog whose combo box is loaded with items and then exchanges one text with it.
class ComboDialog : public CDialog
{
public:
    ComboDialog(int combo, QStringList items, QString value)
        : CDialog(kControlsTemplate), m_combo(combo), m_items(std::move(items)), m_value(std::move(value))
    {
    }
    bool OnInitDialog() override
    {
        for (const QString& item : m_items)
            ComboAddString(GetDlgItem<QComboBox>(m_combo), item);
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_CBString(pDX, m_combo, m_value);
    }

    int m_combo;
    QStringList m_items;
    QString m_value;
};

enum class Step { UpKey, DownKey, UpArrow, DownArrow };

// Where the user clicks an arrow: the upper or lower half of the control, at its right.
QPoint arrowPoint(const QWidget* spin, bool up)
{
    return {spin->width() - 4, up ? spin->height() / 4 : spin->height() * 3 / 4};
}

} // namespace

Q_DECLARE_METATYPE(Step)

// The standard controls as the user drives them: up-down arrows beside their edit, and drop-down
// lists loaded from stored values.
class StandardControlsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CResources::Get().AddFile(QStringLiteral(":/test/test.dlg")); }

    void spinStepsFromWhatTheEditShows_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Step>("step");
        QTest::addColumn<QString>("shown");
        QTest::newRow("typed, Up key") << 1 << "50" << Step::UpKey << "51";
        QTest::newRow("typed, Down key") << 1 << "50" << Step::DownKey << "49";
        QTest::newRow("typed, up arrow") << 1 << "50" << Step::UpArrow << "51";
        QTest::newRow("typed, down arrow") << 1 << "50" << Step::DownArrow << "49";
        QTest::newRow("emptied counts as 0") << 7 << "" << Step::UpArrow << "1";
        QTest::newRow("not a number: from the position") << 7 << "5x" << Step::UpKey << "8";
        QTest::newRow("beyond the range: from the position") << 7 << "150" << Step::DownKey << "6";
        QTest::newRow("typed the top of the range") << 7 << "100" << Step::UpKey << "100";
        QTest::newRow("untouched") << 7 << "7" << Step::DownArrow << "6";
    }
    void spinStepsFromWhatTheEditShows()
    {
        QFETCH(int, position);
        QFETCH(QString, typed);
        QFETCH(Step, step);
        QFETCH(QString, shown);
        CDialog dlg(kControlsTemplate);
        dlg.Create();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* spin = dlg.GetDlgItem<CSpinButtonCtrl>(kWeeksSpin);
        auto* weeks = dlg.GetDlgItem<QLineEdit>(kWeeks);
        QCOMPARE(spin->GetBuddy(), weeks);
        spin->setValue(position);
        QCOMPARE(weeks->text(), QString::number(position));

        weeks->setFocus();
        weeks->selectAll();
        QTest::keyClick(weeks, Qt::Key_Delete);
        QTest::keyClicks(weeks, typed);
        switch (step) {
        case Step::UpKey: QTest::keyClick(weeks, Qt::Key_Up); break;
        case Step::DownKey: QTest::keyClick(weeks, Qt::Key_Down); break;
        case Step::UpArrow: QTest::mouseClick(spin, Qt::LeftButton, {}, arrowPoint(spin, true)); break;
        case Step::DownArrow: QTest::mouseClick(spin, Qt::LeftButton, {}, arrowPoint(spin, false)); break;
        }
        QCOMPARE(weeks->text(), shown);
        dlg.EndDialog(IDCANCEL);
    }

    // A step is the user's edit of the buddy, as typing is: the buddy sends textEdited, which
    // screens take as a change of the record. A position set by code, or a step that cannot
    // move, is none.
    void spinStepIsAnEditOfTheBuddy()
    {
        CDialog dlg(kControlsTemplate);
        dlg.Create();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* spin = dlg.GetDlgItem<CSpinButtonCtrl>(kWeeksSpin);
        auto* weeks = dlg.GetDlgItem<QLineEdit>(kWeeks);
        QSignalSpy edited(weeks, &QLineEdit::textEdited);
        spin->setValue(99);
        QCOMPARE(weeks->text(), QStringLiteral("99"));
        QCOMPARE(edited.size(), 0);

        QTest::mouseClick(spin, Qt::LeftButton, {}, arrowPoint(spin, true));
        weeks->setFocus();
        QTest::keyClick(weeks, Qt::Key_Down);
        QTest::keyClick(weeks, Qt::Key_Down);
        QCOMPARE(edited.size(), 3);
        QCOMPARE(edited.at(0).at(0).toString(), QStringLiteral("100"));
        QCOMPARE(edited.at(2).at(0).toString(), QStringLiteral("98"));

        spin->setValue(100);
        QTest::keyClick(weeks, Qt::Key_Up); // already at the top
        QCOMPARE(edited.size(), 3);

        // The arrows go by what the edit shows, not by the position the spin last set.
        spin->setValue(0);
        weeks->selectAll();
        QTest::keyClicks(weeks, QStringLiteral("50"));
        QTest::mouseClick(spin, Qt::LeftButton, {}, arrowPoint(spin, false));
        QCOMPARE(weeks->text(), QStringLiteral("49"));
        dlg.EndDialog(IDCANCEL);
    }

    // The buddy may go before its spin, with its last events (focus, hiding) passing the
    // spin's key filter as it is destroyed; the spin then steps on with no buddy.
    void spinOutlivesItsBuddy()
    {
        QWidget window;
        auto* spin = new CSpinButtonCtrl(&window);
        auto* edit = new QLineEdit(&window);
        auto* other = new QLineEdit(&window);
        edit->move(0, 30);
        other->move(0, 60);
        spin->SetBuddy(edit, UDS_SETBUDDYINT | UDS_ARROWKEYS);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Up);
        QCOMPARE(edit->text(), QStringLiteral("1"));

        delete edit;
        QCoreApplication::processEvents();
        QCOMPARE(spin->GetBuddy(), nullptr);
        QTest::keyClick(other, Qt::Key_Up); // not the buddy's: no step
        QCOMPARE(spin->value(), 1);
        spin->stepBy(1);
        QCOMPARE(spin->value(), 2);
    }

    void dropDownSelectsTheFirstItemBeginningWithTheValue_data()
    {
        QTest::addColumn<int>("combo");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("selected");
        const QStringList grades{QStringLiteral("Sales"), QStringLiteral("Accounts"), QStringLiteral(" ")};
        QTest::newRow("empty: the blank entry") << kDropList << grades << "" << " ";
        QTest::newRow("empty without a blank entry: the first")
            << kDropList << QStringList{QStringLiteral("Sales"), QStringLiteral("Accounts")} << ""
            << "Accounts";
        QTest::newRow("prefix") << kDropList << grades << "Acc" << "Accounts";
        QTest::newRow("prefix in another case") << kDropList << grades << "sal" << "Sales";
        QTest::newRow("first of two beginning alike")
            << kDropDown << QStringList{QStringLiteral("Band B2"), QStringLiteral("Band B1")} << "Band"
            << "Band B2";
        QTest::newRow("typed value no item begins with")
            << kDropDown << QStringList{QStringLiteral("Band B2")} << "Other" << "Other";
        QTest::newRow("empty list") << kDropList << QStringList{} << "" << "";
    }
    void dropDownSelectsTheFirstItemBeginningWithTheValue()
    {
        QFETCH(int, combo);
        QFETCH(QStringList, items);
        QFETCH(QString, stored);
        QFETCH(QString, selected);
        ComboDialog dlg(combo, items, stored);
        dlg.Create();
        QCOMPARE(dlg.GetDlgItem<QComboBox>(combo)->currentText(), selected);
        // Saving without a change gives back what loading selected.
        QVERIFY(dlg.UpdateData(true));
        QCOMPARE(dlg.m_value, selected);
        dlg.EndDialog(IDCANCEL);
    }

    // A drop-down combo's edit, which the combo makes itself, beeps at its limit as a line
    // edit does.
    void dropDownBeepsAtItsLimit()
    {
        int beeps = 0;
        SetPlatformBeepHook([&beeps] { ++beeps; });
        ComboDialog dlg(kDropDown, {}, QStringLiteral("Band"));
        dlg.Create();
        QLineEdit* edit = dlg.GetDlgItem<QComboBox>(kDropDown)->lineEdit();
        QVERIFY(edit);
        edit->setMaxLength(6);
        edit->end(false);
        QTest::keyClicks(edit, QStringLiteral("B12"));
        SetPlatformBeepHook({});
        QCOMPARE(edit->text(), QStringLiteral("BandB1"));
        QCOMPARE(beeps, 1);
        dlg.EndDialog(IDCANCEL);
    }
};

PERSONNEL_TEST(StandardControlsTest)
#include "tst_StandardControls.moc"
