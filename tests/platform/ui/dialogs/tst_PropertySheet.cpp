#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "PropertyPage.h"
#include "PropertySheet.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "TestMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTest>
#include <QTimer>

namespace {

class CodePage : public CPropertyPage
{
public:
    CodePage() : CPropertyPage(9010) {}
    QString m_code = QStringLiteral("A1");
    int m_value = 5;
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, 1101, m_code);
        DDX_Text(pDX, 1102, m_value);
    }
    bool OnSetActive() override
    {
        GetParentSheet()->SetWizardButtons(PSWIZB_NEXT);
        return CPropertyPage::OnSetActive();
    }
};

class TextPage : public CPropertyPage
{
public:
    TextPage() : CPropertyPage(9011) {}
    int m_activations = 0;
    bool OnSetActive() override
    {
        ++m_activations;
        GetParentSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        return CPropertyPage::OnSetActive();
    }
};

// A page at work: no step until its work is done (the sheet then moves on by itself).
class WorkPage : public CPropertyPage
{
public:
    WorkPage() : CPropertyPage(9011) {}
    bool OnSetActive() override
    {
        GetParentSheet()->SetWizardButtons(PSWIZB_BACK);
        return CPropertyPage::OnSetActive();
    }
};

// A sheet whose initialisation says whether it placed the focus, and perhaps placed it.
class FocusSheet : public CPropertySheet
{
public:
    bool m_result = true;
    int m_placeOn = 0; // a control of the first page, 0 for none
    bool OnInitDialog() override
    {
        if (m_placeOn)
            GetPage(0)->GotoDlgCtrl(GetPage(0)->GetDlgItem(m_placeOn));
        return m_result;
    }
};

// Sheets made of template pages: pages are built when first shown, a page that refuses to
// let go keeps the sheet on it, wizards step with Back, Next and Finish.
class TestPropertySheet : public QObject
{
    Q_OBJECT
    std::unique_ptr<MessageBoxRecorder> m_boxes;
private slots:
    void initTestCase() { CResources::Get().AddFile(QStringLiteral(":/test/test.dlg")); }
    void init() { m_boxes = std::make_unique<MessageBoxRecorder>(); }
    void cleanup() { m_boxes.reset(); }

    void pagesAreCreatedWhenFirstShown()
    {
        CPropertySheet sheet(QStringLiteral("Codes"));
        CodePage code;
        TextPage text;
        sheet.AddPage(&code);
        sheet.AddPage(&text);
        sheet.Create();
        QVERIFY(code.IsCreated());
        QVERIFY(!text.IsCreated());
        QVERIFY(!text.GetSafeHwnd());
        QCOMPARE(code.GetDlgItemText(1101), QStringLiteral("A1"));
        QVERIFY(sheet.SetActivePage(1));
        QVERIFY(text.IsCreated());
        QCOMPARE(sheet.GetActivePage(), &text);
        QCOMPARE(sheet.GetActiveIndex(), 1);
        QCOMPARE(sheet.findChild<QTabBar*>()->tabText(1), QStringLiteral("Details"));
    }

    // A sheet opens on the first field of its page, unless its initialisation placed the
    // focus itself; saying so without doing it (a record being edited) still gets the field.
    void opensOnTheFirstField_data()
    {
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("placeOn");
        QTest::addColumn<int>("focused");
        QTest::newRow("default") << true << 0 << 1101;
        QTest::newRow("placed by the sheet") << false << 1102 << 1102;
        QTest::newRow("said placed, was not") << false << 0 << 1101;
    }
    void opensOnTheFirstField()
    {
        QFETCH(bool, result);
        QFETCH(int, placeOn);
        QFETCH(int, focused);
        FocusSheet sheet;
        sheet.m_result = result;
        sheet.m_placeOn = placeOn;
        CodePage code;
        sheet.AddPage(&code);
        sheet.Create();
        QVERIFY(QTest::qWaitForWindowActive(&sheet));
        QCOMPARE(QApplication::focusWidget(), code.GetDlgItem(focused));
    }

    void refusalKeepsThePage()
    {
        CPropertySheet sheet(QStringLiteral("Codes"));
        CodePage code;
        TextPage text;
        sheet.AddPage(&code);
        sheet.AddPage(&text);
        sheet.Create();
        code.SetDlgItemText(1102, QStringLiteral("five"));
        sheet.findChild<QTabBar*>()->setCurrentIndex(1); // the user clicks the other tab
        QCOMPARE(sheet.GetActiveIndex(), 0);
        QCOMPARE(sheet.findChild<QTabBar*>()->currentIndex(), 0);
        QVERIFY(!text.IsCreated());
        QCOMPARE(m_boxes->messages, QStringList{"Please enter an integer."});
        QCOMPARE(code.GetDlgItemText(1102), QStringLiteral("five"));
        // OK refuses the same way; corrected, it saves and ends the sheet.
        sheet.GetButton(IDOK)->click();
        QVERIFY(sheet.isVisible());
        code.SetDlgItemText(1102, QStringLiteral("7"));
        sheet.GetButton(IDOK)->click();
        QCOMPARE(sheet.result(), int(IDOK));
        QCOMPARE(code.m_value, 7);
    }

    void wizardStepsAndFinishes()
    {
        CPropertySheet sheet(QStringLiteral("Wizard"));
        sheet.SetWizardMode();
        CodePage code;
        TextPage text;
        sheet.AddPage(&code);
        sheet.AddPage(&text);
        QTimer::singleShot(0, [&] {
            // A failed check returns early: the sheet must still end.
            const auto end = qScopeGuard([&] {
                if (sheet.isVisible())
                    sheet.EndDialog(-5);
            });
            QPushButton* next = sheet.GetButton(ID_WIZNEXT);
            QPushButton* finish = sheet.GetButton(ID_WIZFINISH);
            QVERIFY(next->isVisible() && next->isEnabled());
            QVERIFY(!sheet.GetButton(ID_WIZBACK)->isEnabled());
            QVERIFY(!finish->isVisible());
            QVERIFY(!sheet.findChild<QTabBar*>()->isVisible());
            next->click();
            QCOMPARE(sheet.GetActivePage(), &text);
            QVERIFY(sheet.GetButton(ID_WIZBACK)->isEnabled());
            QVERIFY(finish->isVisible() && !next->isVisible());
            sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_DISABLEDFINISH);
            QVERIFY(finish->isVisible() && !finish->isEnabled());
            sheet.GetButton(ID_WIZBACK)->click();
            QCOMPARE(sheet.GetActiveIndex(), 0);
            next->click();
            QCOMPARE(text.m_activations, 2);
            finish->click();
        });
        QCOMPARE(sheet.DoModal(), int(ID_WIZFINISH));
    }

    // Enter steps on through a page at work to the last page and finishes there: the focus
    // the disabled step lost never falls to Cancel, and Finish takes it when it comes.
    void enterFinishesAfterAPageAtWork()
    {
        CPropertySheet sheet(QStringLiteral("Wizard"));
        sheet.SetWizardMode();
        CodePage code;
        WorkPage work;
        TextPage text;
        sheet.AddPage(&code);
        sheet.AddPage(&work);
        sheet.AddPage(&text);
        QTimer::singleShot(0, [&] {
            const auto end = qScopeGuard([&] {
                if (sheet.isVisible())
                    sheet.EndDialog(-5);
            });
            sheet.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&sheet));
            QPushButton* cancel = sheet.GetButton(IDCANCEL);
            sheet.GetButton(ID_WIZNEXT)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(sheet.GetActivePage(), &work);
            QVERIFY(QApplication::focusWidget() != cancel);
            // Enter while the page works presses nothing.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(sheet.isVisible());
            QCOMPARE(sheet.GetActivePage(), &work);
            sheet.SetActivePage(2);
            QCOMPARE(QApplication::focusWidget(), sheet.GetButton(ID_WIZFINISH));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(sheet.DoModal(), int(ID_WIZFINISH));
    }
};

} // namespace

PERSONNEL_TEST(TestPropertySheet)
#include "tst_PropertySheet.moc"
