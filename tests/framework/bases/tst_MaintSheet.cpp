/*
 * Runs a two-page maintenance sheet over a department set and checks what reaches the pages, the
 * set and the stored rows. Each page's TransferRecord copies from the set when save is false and
 * back into it when save is true, and a false result refuses the save. The pages count these
 * calls, so a test can click OK and compare the counters with the rows read back through the
 * fixture. init() must have made the fixture and set before makeSheet() fills the sheet, and
 * Create() comes after that. The pages take their base class as a parameter so that the read-only
 * test can use them too.
 */
#include "DeptFixture.h"
#include "FrameworkControls.h"
#include "MaintPage.h"
#include "MaintSheet.h"
#include "ReadOnlyAwareMaintPage.h"
#include "ReadOnlyAwareMaintSheet.h"
#include "Resources.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

namespace {

// The two pages of a department sheet; each counts its calls.
template <class Base> class GeneralPage : public Base
{
public:
    GeneralPage() : Base(9110) {}
    QString m_code;
    QString m_desc;
    int loads = 0, stores = 0, loaded = 0, saved = 0;
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, 1010, m_code);
        // The check comes straight after the exchange of the same control, so it judges the text
        // just read.
        DDV_Required(pDX, 1010, QStringLiteral("Department code must be entered."));
        DDX_Text(pDX, 1011, m_desc);
    }
    bool TransferRecord(bool save, CBaseSet* s) override
    {
        auto* set = static_cast<DeptSet*>(s);
        if (!save) {
            ++loads;
            m_code = set->m_DeptCode;
            m_desc = set->m_DeptDesc;
            return true;
        }
        // Counted before validation, so a refused attempt counts as a store too.
        ++stores;
        // UpdateData(true) runs DoDataExchange to bring the controls' contents into the members.
        // It comes before the set is touched, so a failed exchange leaves the set's fields as they
        // were. The this-> is required because Base is a template parameter.
        if (!this->UpdateData(true))
            return false;
        set->m_DeptCode = m_code;
        set->m_DeptDesc = m_desc;
        return true;
    }
    void OnRecordLoaded() override { ++loaded; }
    void OnRecordSaved() override { ++saved; }
};

template <class Base> class StatusPage : public Base
{
public:
    StatusPage() : Base(9111) {}
    // An int because DDX_Check exchanges a check state; TransferRecord converts it to and from the
    // set's boolean.
    int m_inUse = 1;
    // Set by a test to make this page refuse a save after showing a message, which the test then
    // finds in the fixture's messages.
    bool refuse = false;
    int loads = 0, stores = 0, saved = 0;
    void DoDataExchange(CDataExchange* pDX) override { DDX_Check(pDX, 1012, m_inUse); }
    bool TransferRecord(bool save, CBaseSet* s) override
    {
        auto* set = static_cast<DeptSet*>(s);
        if (!save) {
            ++loads;
            m_inUse = set->m_InUse ? 1 : 0;
            return true;
        }
        ++stores;
        if (refuse) {
            AfxMessageBox(QStringLiteral("The status cannot be saved."), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        if (!this->UpdateData(true))
            return false;
        set->m_InUse = m_inUse != 0;
        return true;
    }
    void OnRecordSaved() override { ++saved; }
};

class ReadOnlySheet : public CReadOnlyAwareMaintSheet
{
public:
    using CReadOnlyAwareMaintSheet::CReadOnlyAwareMaintSheet;
    bool readOnly = true;
    bool IsReadOnly() override { return readOnly; }
};

// One department edited across two pages of a maintenance sheet, saved in one transaction.
class MaintSheetTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<DeptFixture> fx;
    std::unique_ptr<DeptSet> set;
    CMaintSheet* sheet = nullptr;
    GeneralPage<CMaintPage>* general = nullptr;
    StatusPage<CMaintPage>* status = nullptr;

    // Opens the set and gives it to a new sheet with both pages, general at index 0 and status at
    // index 1. The caller still has to call Create(), so it can check the mode first.
    void makeSheet(const QString& mode, const QString& sql)
    {
        QVERIFY(OpenSet(sql, set.get()));
        sheet = new CMaintSheet(0);
        general = new GeneralPage<CMaintPage>;
        status = new StatusPage<CMaintPage>;
        sheet->AddPage(general);
        sheet->AddPage(status);
        sheet->m_pSet = set.get();
        sheet->m_strMode = mode;
    }

private slots:
    void initTestCase()
    {
        // Runs once, before any test, so the control classes and dialog resources are in place
        // when the first sheet is created.
        RegisterFrameworkControls();
        CResources::Get().AddFile(QStringLiteral(":/test/bases.dlg"));
    }
    void init()
    {
        fx = std::make_unique<DeptFixture>();
        set = std::make_unique<DeptSet>();
    }
    void cleanup()
    {
        // The sheet holds a pointer to the set, so it goes first. Deleting null is harmless for a
        // test that never called makeSheet().
        delete sheet;
        sheet = nullptr;
        set.reset();
        fx.reset();
    }

    void updateLoadsEveryPageAndShowsTheFirst()
    {
        makeSheet(QStringLiteral("UPDATE"), QStringLiteral("[v-dept] WHERE [DeptCode] = 'SALES'"));
        sheet->Create();
        QVERIFY(!sheet->GetButton(ID_APPLY_NOW));
        QCOMPARE(general->loads, 1);
        QCOMPARE(status->loads, 1); // loaded though never shown
        QVERIFY(!status->IsCreated());
        QCOMPARE(general->loaded, 1);
        QCOMPARE(general->GetDlgItemText(1011), QStringLiteral("SALES department"));
        // Activating the page gives it its controls, and the box then shows the value loaded
        // earlier into m_inUse.
        sheet->SetActivePage(1);
        QCOMPARE(status->IsDlgButtonChecked(1012), 1);
    }

    // The box goes from 1 to 0 and the description is changed, then the status page refuses. The
    // row must still read "SALES department" and 1, while the typed text stays on the page. With
    // the refusal lifted, a second OK stores both edits, giving "Sales and marketing" and 0.
    void refusingPageRollsBackAndTheSheetStays()
    {
        makeSheet(QStringLiteral("UPDATE"), QStringLiteral("[v-dept] WHERE [DeptCode] = 'SALES'"));
        sheet->Create();
        sheet->SetActivePage(1);
        status->GetDlgItem<QCheckBox>(1012)->click();
        sheet->SetActivePage(0);
        general->SetDlgItemText(1011, QStringLiteral("Sales and marketing"));
        status->refuse = true;
        sheet->GetButton(IDOK)->click();
        QVERIFY(sheet->isVisible());
        QCOMPARE(sheet->GetActiveIndex(), 0);
        QCOMPARE(fx->messages, QStringList{"The status cannot be saved."});
        QVERIFY(!fx->db()->InTransaction());
        QCOMPARE(fx->rows().at(1), QStringLiteral("SALES|SALES department|1"));
        QCOMPARE(general->saved, 0);
        QCOMPARE(general->GetDlgItemText(1011), QStringLiteral("Sales and marketing"));

        status->refuse = false;
        sheet->GetButton(IDOK)->click();
        QCOMPARE(sheet->result(), int(IDOK));
        QCOMPARE(fx->rows().at(1), QStringLiteral("SALES|Sales and marketing|0"));
        QCOMPARE(general->saved, 1);
        QCOMPARE(status->saved, 1);
    }

    void addWithAPageNeverVisitedStoresOnlyTheVisited()
    {
        makeSheet(QStringLiteral("ADD"), QString());
        QVERIFY(sheet->IsAddMode());
        sheet->Create();
        QCOMPARE(general->loads, 0);
        general->SetDlgItemText(1010, QStringLiteral("HR"));
        general->SetDlgItemText(1011, QStringLiteral("Human resources"));
        sheet->GetButton(IDOK)->click();
        QCOMPARE(sheet->result(), int(IDOK));
        QCOMPARE(general->stores, 1);
        // The status page was never shown, so it is not asked to store, yet it is still told that
        // the record was saved.
        QCOMPARE(status->stores, 0);
        QCOMPARE(general->saved, 1);
        QCOMPARE(status->saved, 1);
        QCOMPARE(set->m_DeptCode, QStringLiteral("HR")); // the new row is current
        // Only the start of the row is compared, because no page supplied the in-use value that
        // follows.
        QVERIFY(fx->rows().at(1).startsWith(QStringLiteral("HR|Human resources|")));
    }

    void readOnlySheetDisablesOkAndItsPages()
    {
        QVERIFY(OpenSet(QStringLiteral("[v-dept] WHERE [DeptCode] = 'SALES'"), set.get()));
        ReadOnlySheet readOnly(0);
        auto* page1 = new GeneralPage<CReadOnlyAwareMaintPage>;
        auto* page2 = new StatusPage<CReadOnlyAwareMaintPage>;
        readOnly.AddPage(page1);
        readOnly.AddPage(page2);
        readOnly.m_pSet = set.get();
        readOnly.m_strMode = QStringLiteral("UPDATE");
        readOnly.Create();
        QVERIFY(!readOnly.GetButton(IDOK)->isEnabled());
        QVERIFY(readOnly.GetButton(IDCANCEL)->isEnabled());
        // The edit becomes read-only rather than disabled. A check box has no read-only state, so
        // on the second page it is disabled instead.
        QVERIFY(page1->GetDlgItem<QLineEdit>(1011)->isReadOnly());
        QCOMPARE(page1->GetDlgItemText(1011), QStringLiteral("SALES department"));
        readOnly.SetActivePage(1);
        QVERIFY(!page2->GetDlgItem(1012)->isEnabled());
        QCOMPARE(page2->GetSheet(), &readOnly);
    }
};

} // namespace

PERSONNEL_TEST(MaintSheetTest)
#include "tst_MaintSheet.moc"
