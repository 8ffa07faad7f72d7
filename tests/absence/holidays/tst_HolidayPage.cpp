#include "AbsenceServices.h"
#include "AbsenceTestSupport.h"
#include "ActiveEmpDoc.h"
#include "EmpPage17.h"
#include "EmpPageTable.h"
#include "EmployeeFixture.h"
#include "FrameworkControls.h"
#include "HolidayDlg.h"
#include "PropertySheet.h"
#include "TestMain.h"
#include "TypedListCtrl.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

constexpr long kEmp = 7;

} // namespace

// The Holidays page: a year's holidays with the year's entitlement and days taken, kept
// in step with the holidays added and deleted, the warning when the days taken pass the
// entitlement, and no new holiday in a closed year.
class HolidayPageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmployeeFixture> fx;
    std::unique_ptr<CPropertySheet> sheet;
    // This calendar year, so that it is the employee's current one.
    const int year = QDate::currentDate().year();

    QString day(int month, int d) const { return QDate(year, month, d).toString(QStringLiteral("yyyy-MM-dd")); }
    void booking(int month, int first, int last, double taken, const char* profile = "Plan")
    {
        fx->exec(QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate], [Taken], "
                                "[Nar]) VALUES (7, '%1', 'This', #%2#, #%3#, %4, 'Away')")
                     .arg(QLatin1String(profile), day(month, first), day(month, last))
                     .arg(taken));
    }
    CEmpPage17* show()
    {
        auto* page = new CEmpPage17;
        sheet = std::make_unique<CPropertySheet>();
        sheet->AddPage(page);
        sheet->Create();
        return page;
    }
    static QString shown(CEmpPage17* page, int id) { return page->GetDlgItemText(id); }

private slots:
    void initTestCase() { RegisterFrameworkControls(); }
    void init()
    {
        fx = std::make_unique<EmployeeFixture>();
        fx->answer = IDYES;
        SetActiveEmpIdGetter([] { return kEmp; });
        fx->exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [HolProfile]) VALUES (7, 'Adams', 'Plan')"));
        fx->exec(QStringLiteral("INSERT INTO [v-holyear] ([Profile], [YearNo], [StartDate], [EndDate]) VALUES "
                                "('Plan', 'This', #%1#, #%2#)")
                     .arg(day(1, 1), day(12, 31)));
        fx->exec(QStringLiteral("INSERT INTO [e-holyear] ([empid], [YearNo], [Entitlement], [PrevYear], [Profile], "
                                "[Open]) VALUES (7, 'This', 20, 5, 'Plan', TRUE)"));
    }
    void cleanup()
    {
        sheet.reset();
        SetActiveEmpIdGetter({});
        fx.reset();
    }

    void registered()
    {
        InstallAbsenceServices();
        const EmpPageTable::Factory& make = EmpPageTable::FactoryOf(EmpPage::Holidays);
        QVERIFY(make);
        std::unique_ptr<CBasePage> page(make());
        QVERIFY(dynamic_cast<CEmpPage17*>(page.get()));
    }

    // The current year of the employee's profile, newest holiday first, with the year's
    // entitlement and the days taken; holidays of another profile are not counted.
    void showsTheYearAndItsTotals()
    {
        booking(2, 2, 6, 5);
        booking(3, 2, 13, 10.5);
        booking(4, 1, 2, 2, "Other");
        CEmpPage17* page = show();
        QCOMPARE(page->GetDlgItem<QComboBox>(CEmpPage17::IDC_PROFILE)->currentText(), QStringLiteral("Plan"));
        QCOMPARE(page->GetDlgItem<QComboBox>(CEmpPage17::IDC_YEAR)->currentText(), QStringLiteral("This"));
        CTypedListCtrl* list = page->List();
        QCOMPARE(list->GetRowCount(), 2);
        QCOMPARE(list->GetCellText(0, 0), QStringLiteral("This"));
        QCOMPARE(list->GetCellText(0, 1), QDate(year, 3, 2).toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(list->GetCellText(0, 3), QStringLiteral("10.50"));
        QCOMPARE(list->GetCellText(0, 4), QStringLiteral("Away"));
        QCOMPARE(page->m_dTotal, 25.0);
        QCOMPARE(page->m_dTaken, 15.5);
        QCOMPARE(shown(page, CEmpPage17::IDC_TOTAL), QStringLiteral("25"));
        QCOMPARE(shown(page, CEmpPage17::IDC_TAKEN), QStringLiteral("15.5"));
        QVERIFY(fx->messages.isEmpty());
    }

    // Adding a holiday past the entitlement warns; deleting and opening the page do not,
    // however far past it the days taken are.
    void exceededWarning()
    {
        booking(2, 2, 13, 20.5);
        CEmpPage17* page = show();
        QVERIFY(fx->messages.isEmpty());
        QTimer::singleShot(0, [] {
            auto* dlg = qobject_cast<CHolidayDlg*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            dlg->SetDlgItemText(CHolidayDlg::IDC_START, QDate(QDate::currentDate().year(), 6, 1).toString("dd/MM/yyyy"));
            dlg->SetDlgItemText(CHolidayDlg::IDC_END, QDate(QDate::currentDate().year(), 6, 5).toString("dd/MM/yyyy"));
            dlg->SetDlgItemText(CHolidayDlg::IDC_DAYS, QStringLiteral("5"));
            dlg->GetDlgItem<QPushButton>(IDOK)->click();
            if (dlg->isVisible())
                dlg->GetDlgItem<QPushButton>(IDCANCEL)->click();
        });
        page->OnAdd();
        QCOMPARE(page->List()->GetRowCount(), 2);
        QCOMPARE(page->m_dTaken, 25.5);
        QCOMPARE(fx->messages, QStringList{QStringLiteral("Holiday entitlement has been exceeded.")});

        fx->messages.clear();
        page->List()->SelectRow(1);
        page->OnDelete();
        QCOMPARE(page->List()->GetRowCount(), 1);
        QCOMPARE(page->m_dTaken, 20.5);
        QCOMPARE(fx->messages, QStringList{QStringLiteral("Do you want to permanently delete this holiday record ?")});

        booking(3, 2, 13, 10);
        fx->messages.clear();
        page->OnSetActive();
        QCOMPARE(page->m_dTaken, 30.5);
        QVERIFY(fx->messages.isEmpty());
    }

    // A closed year lists its holidays but takes no new one and no change.
    void closedYear()
    {
        booking(2, 2, 6, 5);
        fx->exec(QStringLiteral("UPDATE [e-holyear] SET [Open] = FALSE"));
        CEmpPage17* page = show();
        QCOMPARE(page->List()->GetRowCount(), 1);
        QVERIFY(!page->GetDlgItem<QPushButton>(CBasePage::IDC_ADD)->isEnabled());
        QVERIFY(!page->GetDlgItem<QPushButton>(CBasePage::IDC_EDIT)->isEnabled());
    }

    // Without a profile there is nothing to show.
    void noProfile()
    {
        fx->exec(QStringLiteral("UPDATE [Employee] SET [HolProfile] = NULL"));
        fx->exec(QStringLiteral("DELETE FROM [e-holyear]"));
        CEmpPage17* page = show();
        QCOMPARE(page->GetDlgItem<QComboBox>(CEmpPage17::IDC_PROFILE)->currentText(), QStringLiteral("NO PROFILE"));
        QCOMPARE(page->GetDlgItem<QComboBox>(CEmpPage17::IDC_YEAR)->currentText(), QStringLiteral("NO YEAR"));
        QCOMPARE(page->List()->GetRowCount(), 0);
        QCOMPARE(page->m_dTotal, 0.0);
    }
};

PERSONNEL_TEST(HolidayPageTest)
#include "tst_HolidayPage.moc"
