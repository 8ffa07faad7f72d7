#include "AbsenceServices.h"
#include "EmpPageInitialHoliday.h"
#include "EmpPageTable.h"
#include "EmployeeFixture.h"
#include "FrameworkControls.h"
#include "PropertySheet.h"
#include "TestMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// The page as the new-employee wizard shows it, with what the other pages would show of
// the employee given here, on a fixed day.
class InitialHolidayPage : public CEmpPageInitialHoliday
{
public:
    QString started;
    QString born;
    double days = 25;
    QDate today = QDate(2025, 3, 10);

protected:
    QString EmployeeStartDate() const override { return started; }
    QString EmployeeBirthDate() const override { return born; }
    double EmployeeHolidayDays() const override { return days; }
    QDate Today() const override { return today; }
};

} // namespace

// A new employee's first holiday year by the kind of profile chosen.
class InitialHolidayTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmployeeFixture> fx;
    std::unique_ptr<CPropertySheet> sheet;

    InitialHolidayPage* show(const QString& started, const QString& born, const QDate& today = QDate(2025, 3, 10))
    {
        auto* page = new InitialHolidayPage;
        page->started = started;
        page->born = born;
        page->today = today;
        sheet = std::make_unique<CPropertySheet>();
        sheet->AddPage(page);
        sheet->Create();
        return page;
    }
    static void choose(InitialHolidayPage* page, const QString& profile)
    {
        auto* combo = page->GetDlgItem<QComboBox>(CEmpPageInitialHoliday::IDC_PROFILE);
        const int index = combo->findText(profile);
        QVERIFY2(index >= 0, qPrintable(profile));
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    static QStringList shown(InitialHolidayPage* page)
    {
        QStringList values;
        for (int id : {CEmpPageInitialHoliday::IDC_PROFILE, CEmpPageInitialHoliday::IDC_YEAR,
                       CEmpPageInitialHoliday::IDC_START, CEmpPageInitialHoliday::IDC_END,
                       CEmpPageInitialHoliday::IDC_DAYS})
            values << page->GetDlgItemText(id);
        values << (page->GetDlgItem<QLineEdit>(CEmpPageInitialHoliday::IDC_START)->isReadOnly() ? "fixed dates"
                                                                                                   : "dates open");
        values << (page->GetDlgItem<QLineEdit>(CEmpPageInitialHoliday::IDC_YEAR)->isReadOnly() ? "fixed name"
                                                                                                  : "name open");
        return values;
    }

private slots:
    void initTestCase() { RegisterFrameworkControls(); }
    void init()
    {
        fx = std::make_unique<EmployeeFixture>();
        // A company profile with a year under way whatever today is, and one without.
        fx->exec(QStringLiteral("INSERT INTO [vHolYearProfiles] ([keyfield]) VALUES ('Plan')"));
        fx->exec(QStringLiteral("INSERT INTO [vHolYearProfiles] ([keyfield]) VALUES ('Past')"));
        fx->exec(QStringLiteral("INSERT INTO [v-holyear] ([Profile], [YearNo], [StartDate], [EndDate]) VALUES "
                                "('Plan', 'Long', #2020-01-01#, #2040-12-31#)"));
        fx->exec(QStringLiteral("INSERT INTO [v-holyear] ([Profile], [YearNo], [StartDate], [EndDate]) VALUES "
                                "('Past', '1999', #1999-01-01#, #1999-12-31#)"));
    }
    void cleanup()
    {
        sheet.reset();
        fx.reset();
    }

    void registered()
    {
        InstallAbsenceServices();
        const EmpPageTable::Factory& make = EmpPageTable::FactoryOf(EmpPage::InitialHoliday);
        QVERIFY(make);
        std::unique_ptr<CBasePage> page(make());
        QVERIFY(dynamic_cast<CEmpPageInitialHoliday*>(page.get()));
    }

    // The profiles offered: the three kinds, then the company profiles with a year under way.
    void profilesOffered()
    {
        InitialHolidayPage* page = show(QStringLiteral("2019-01-01"), QString());
        auto* combo = page->GetDlgItem<QComboBox>(CEmpPageInitialHoliday::IDC_PROFILE);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        QCOMPARE(items, (QStringList{"Any Date", "Birthday", "Start Date", "Plan"}));
    }

    // Each kind of profile dates and names the year; the full annual days for a year that
    // has not begun before its reference day.
    void profileKinds_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("Any Date") << "Any Date"
                                  << QStringList{"Any Date",   "2025/26", "10/03/2025", "09/03/2026",
                                                 "25",         "dates open", "name open"};
        QTest::newRow("Start Date") << "Start Date"
                                    << QStringList{"Start Date", "2025", "01/01/2025", "31/12/2025",
                                                   "25",         "fixed dates", "name open"};
        QTest::newRow("Birthday") << "Birthday"
                                  << QStringList{"Birthday", "2025/26", "15/08/2025", "14/08/2026",
                                                 "25",       "fixed dates", "name open"};
        QTest::newRow("company") << "Plan"
                                 << QStringList{"Plan", "Long", "01/01/2020", "31/12/2040", "25", "fixed dates",
                                                "fixed name"};
    }
    void profileKinds()
    {
        QFETCH(QString, profile);
        QFETCH(QStringList, shown);
        InitialHolidayPage* page = show(QStringLiteral("2019-01-01"), QStringLiteral("1980-08-15"));
        choose(page, profile);
        QCOMPARE(this->shown(page), shown);
        QVERIFY(fx->messages.isEmpty());
    }

    // An employee born or starting on 29 February has a year that ends on the day before the
    // next anniversary: 28 February, or 29 February itself when the next year has one.
    void leapDayAnchor_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QStringList>("dates"); // year, start, end
        QTest::newRow("birthday, leap year next") << "Birthday" << QDate(2027, 3, 10)
                                                  << QStringList{"2027/28", "28/02/2027", "28/02/2028"};
        QTest::newRow("start date, leap year next") << "Start Date" << QDate(2027, 3, 10)
                                                    << QStringList{"2027/28", "28/02/2027", "28/02/2028"};
        QTest::newRow("birthday, in a leap year") << "Birthday" << QDate(2028, 3, 10)
                                                  << QStringList{"2028/29", "29/02/2028", "27/02/2029"};
        QTest::newRow("birthday, no leap year") << "Birthday" << QDate(2025, 3, 10)
                                                << QStringList{"2025/26", "28/02/2025", "27/02/2026"};
    }
    void leapDayAnchor()
    {
        QFETCH(QString, profile);
        QFETCH(QDate, today);
        QFETCH(QStringList, dates);
        InitialHolidayPage* page = show(QStringLiteral("2000-02-29"), QStringLiteral("2000-02-29"), today);
        choose(page, profile);
        QCOMPARE(shown(page).mid(1, 3), dates);
    }

    // The days are the annual days in proportion to the months left of the year after the
    // reference day (a day in the first week counts its month), to the half day above.
    void proRatedDays_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("started");
        QTest::addColumn<QString>("born");
        QTest::addColumn<QString>("days");
        QTest::newRow("birthday year under way") << "Birthday" << "2019-01-01" << "1980-01-20" << "21";
        QTest::newRow("company year, first week") << "Plan" << "2025-06-03" << "" << "15";
        QTest::newRow("company year, later in the month") << "Plan" << "2025-06-10" << "" << "12.5";
        QTest::newRow("company year before the start") << "Plan" << "2019-06-10" << "" << "25";
        QTest::newRow("start date year, whole") << "Start Date" << "2019-06-10" << "" << "25";
    }
    void proRatedDays()
    {
        QFETCH(QString, profile);
        QFETCH(QString, started);
        QFETCH(QString, born);
        QFETCH(QString, days);
        InitialHolidayPage* page = show(started, born);
        choose(page, profile);
        QCOMPARE(page->GetDlgItemText(CEmpPageInitialHoliday::IDC_DAYS), days);
        QVERIFY(fx->messages.isEmpty());
    }

    // Birthday without a date of birth is refused and the profile used before stays.
    void birthdayWithoutDateOfBirth()
    {
        InitialHolidayPage* page = show(QStringLiteral("2019-01-01"), QString());
        choose(page, QStringLiteral("Start Date"));
        choose(page, QStringLiteral("Birthday"));
        QCOMPARE(fx->messages, QStringList{QStringLiteral(
                                   "The Birthday Profile cannot be used by this employee as their date of birth is blank.")});
        QCOMPARE(shown(page), (QStringList{"Start Date", "2025", "01/01/2025", "31/12/2025", "25", "fixed dates",
                                           "name open"}));
    }

    // What the user typed stays when a profile is chosen: notes always; the days and the year
    // name unless the choice works them out anew (another profile, or other dates).
    void choosingKeepsWhatWasTyped_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("days");
        QTest::newRow("the same profile again") << "Any Date" << "My year" << "12";
        QTest::newRow("another profile") << "Start Date" << "2025" << "25";
    }
    void choosingKeepsWhatWasTyped()
    {
        QFETCH(QString, profile);
        QFETCH(QString, year);
        QFETCH(QString, days);
        InitialHolidayPage* page = show(QStringLiteral("2019-01-01"), QString());
        page->SetDlgItemText(CEmpPageInitialHoliday::IDC_DAYS, QStringLiteral("12"));
        page->SetDlgItemText(CEmpPageInitialHoliday::IDC_YEAR, QStringLiteral("My year"));
        page->SetDlgItemText(CEmpPageInitialHoliday::IDC_NOTES, QStringLiteral("Agreed at interview"));
        choose(page, profile);
        QCOMPARE(page->GetDlgItemText(CEmpPageInitialHoliday::IDC_YEAR), year);
        QCOMPARE(page->GetDlgItemText(CEmpPageInitialHoliday::IDC_DAYS), days);
        QCOMPARE(page->GetDlgItemText(CEmpPageInitialHoliday::IDC_NOTES), QStringLiteral("Agreed at interview"));
        QVERIFY(page->UpdateData(true));
        QCOMPARE(page->m_strNotes, QStringLiteral("Agreed at interview"));
        QCOMPARE(page->m_strYear, year);
        QCOMPARE(page->m_dDays, days.toDouble());
    }
};

PERSONNEL_TEST(InitialHolidayTest)
#include "tst_InitialHoliday.moc"
