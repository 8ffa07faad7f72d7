#include "AbsenceServices.h"
#include "AbsenceTestSupport.h"
#include "ActiveEmpDoc.h"
#include "EmpHolYearDlg.h"
#include "EmpPage24.h"
#include "EmpPageTable.h"
#include "EmployeeFixture.h"
#include "FrameworkControls.h"
#include "PropertySheet.h"
#include "TestMain.h"
#include "TypedListCtrl.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

constexpr long kProfilesEmp = 7;

QString profileSqlText(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("NULL")
                          : QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
                                QLatin1Char('\'');
}

} // namespace

// The Holiday Profiles page: the employee's years of one profile, the profiles offered,
// following the holiday-year dialog, and deleting only a closed year with nothing booked.
class HolidayProfilesPageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmployeeFixture> fx;
    std::unique_ptr<CPropertySheet> sheet;

    QString text(const QString& sql) { return FirstText(*fx->db(), sql); }
    CEmpPage24* show()
    {
        auto* page = new CEmpPage24;
        sheet = std::make_unique<CPropertySheet>();
        sheet->AddPage(page);
        sheet->Create();
        return page;
    }
    void employee(const QString& profile)
    {
        fx->exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [HolProfile]) VALUES (%1, 'Pike', %2)")
                     .arg(kProfilesEmp)
                     .arg(profileSqlText(profile)));
    }
    void year(const QString& profile, const QString& name, bool open, const QString& notes = QString())
    {
        fx->exec(QStringLiteral("INSERT INTO [e-holyear] ([empid], [Profile], [YearNo], [Open], [Entitlement], "
                                "[PrevYear], [Notes]) VALUES (%1, %2, %3, %4, 25, -1.5, %5)")
                     .arg(kProfilesEmp)
                     .arg(profileSqlText(profile), profileSqlText(name), open ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                          profileSqlText(notes)));
    }
    static QStringList items(QComboBox* combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }
    static QStringList rows(CTypedListCtrl* list)
    {
        QStringList texts;
        for (int row = 0; row < list->GetRowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < 6; ++column)
                cells << list->GetCellText(row, column);
            texts << cells.join(QLatin1Char('|'));
        }
        return texts;
    }
    static void pick(CEmpPage24* page, const QString& profile)
    {
        page->Profiles()->setCurrentIndex(page->Profiles()->findText(profile));
        page->OnProfileChange();
    }

private slots:
    void initTestCase() { RegisterFrameworkControls(); }
    void init()
    {
        fx = std::make_unique<EmployeeFixture>();
        fx->answer = IDYES;
        SetActiveEmpIdGetter([] { return kProfilesEmp; });
    }
    void cleanup()
    {
        sheet.reset();
        SetActiveEmpIdGetter({});
        fx.reset();
    }

    // The record window builds the page from the absences subsystem's registration.
    void registered()
    {
        InstallAbsenceServices();
        const EmpPageTable::Factory& make = EmpPageTable::FactoryOf(EmpPage::HolidayProfiles);
        QVERIFY(make);
        std::unique_ptr<CBasePage> page(make());
        QVERIFY(dynamic_cast<CEmpPage24*>(page.get()));
    }

    // The combo offers the profiles the employee has years of and his current one, first
    // when he has none of its years; the list shows the chosen profile's years, the newest
    // name first, and follows another choice at once, a name with a quote included.
    void listsAndProfiles_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QStringList>("years"); // "profile|year|open|notes"
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("picked"); // then chosen in the combo
        QTest::addColumn<QStringList>("listedAfter");
        const QStringList none;
        const QStringList several{"Company|2020|1|", "Company|2021|1|Half the year", "O'Brien|2019|0|",
                                  "Company|2019|0|"};
        QTest::newRow("no profile, no years") << "" << none << QStringList{"NO PROFILE"} << none << "" << none;
        QTest::newRow("current profile without years")
            << "Any Date" << QStringList{"Company|2020|1|"} << QStringList{"Any Date", "Company"} << none << "Company"
            << QStringList{"Company|2020|25.00|-1.50|Yes|"};
        QTest::newRow("several profiles")
            << "Company" << several << QStringList{"O'Brien", "Company"}
            << QStringList{"Company|2021|25.00|-1.50|Yes|Half the year", "Company|2020|25.00|-1.50|Yes|",
                           "Company|2019|25.00|-1.50|No|"}
            << "O'Brien" << QStringList{"O'Brien|2019|25.00|-1.50|No|"};
    }
    void listsAndProfiles()
    {
        QFETCH(QString, profile);
        QFETCH(QStringList, years);
        QFETCH(QStringList, offered);
        QFETCH(QStringList, listed);
        QFETCH(QString, picked);
        QFETCH(QStringList, listedAfter);
        employee(profile);
        for (const QString& row : years) {
            const QStringList f = row.split(QLatin1Char('|'));
            year(f[0], f[1], f[2] == QLatin1String("1"), f[3]);
        }
        CEmpPage24* page = show();
        QCOMPARE(items(page->Profiles()), offered);
        QCOMPARE(page->Profiles()->currentText(), profile.isEmpty() ? QStringLiteral("NO PROFILE") : profile);
        QCOMPARE(rows(page->List()), listed);
        if (picked.isEmpty())
            return;
        pick(page, picked);
        QCOMPARE(rows(page->List()), listedAfter);
        QCOMPARE(page->m_strProfile, picked);
        // Leaving and coming back keeps the profile chosen.
        page->OnSetActive();
        QCOMPARE(page->Profiles()->currentText(), picked);
        QCOMPARE(rows(page->List()), listedAfter);
        QVERIFY(fx->messages.isEmpty());
    }

    // A year goes only once it is closed and nothing is booked in it, and only when the user
    // says so; the combo and list then follow the employee's profile.
    void deleteRules_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("booked");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("deleted");
        const QString question = QStringLiteral("Do you want to permanently delete this holiday year record ?");
        QTest::newRow("open") << true << false << int(IDYES) << QStringList{"You cannot delete an open holiday year."}
                              << false;
        QTest::newRow("closed, with a holiday")
            << false << true << int(IDYES) << QStringList{"Records exist which use this holiday year. Unable to delete."}
            << false;
        QTest::newRow("closed, declined") << false << false << int(IDNO) << QStringList{question} << false;
        QTest::newRow("closed, confirmed") << false << false << int(IDYES) << QStringList{question} << true;
    }
    void deleteRules()
    {
        QFETCH(bool, open);
        QFETCH(bool, booked);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        QFETCH(bool, deleted);
        employee(QStringLiteral("Company"));
        year(QStringLiteral("Company"), QStringLiteral("2021"), true);
        year(QStringLiteral("O'Brien"), QStringLiteral("2019"), open);
        if (booked)
            fx->exec(QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate], "
                                    "[Taken]) VALUES (%1, 'O''Brien', '2019', #2019-05-06#, #2019-05-07#, 2)")
                         .arg(kProfilesEmp));
        CEmpPage24* page = show();
        pick(page, QStringLiteral("O'Brien"));
        fx->answer = answer;
        page->OnDelete();
        QCOMPARE(fx->messages, messages);
        const long left = text(QStringLiteral("SELECT COUNT(*) FROM [e-holyear] WHERE [Profile] = 'O''Brien'")).toLong();
        QCOMPARE(left, deleted ? 0L : 1L);
        if (!deleted && messages.size() == 1 && messages[0].startsWith(QLatin1String("Do you")))
            QCOMPARE(page->Profiles()->currentText(), QStringLiteral("Company"));
        if (deleted) {
            QCOMPARE(items(page->Profiles()), QStringList{"Company"});
            QCOMPARE(rows(page->List()), QStringList{"Company|2021|25.00|-1.50|Yes|"});
        }
    }

    // Update or Delete without a selected year asks for one.
    void noSelection()
    {
        employee(QStringLiteral("Company"));
        CEmpPage24* page = show();
        page->OnDelete();
        QCOMPARE(fx->messages, QStringList{"Please select a line."});
    }

    // After the holiday-year dialog, saved or cancelled, the list shows the employee's current
    // profile again.
    void followsTheDialog()
    {
        employee(QStringLiteral("Company"));
        year(QStringLiteral("Company"), QStringLiteral("2021"), true);
        year(QStringLiteral("O'Brien"), QStringLiteral("2019"), false);
        CEmpPage24* page = show();
        pick(page, QStringLiteral("O'Brien"));
        page->List()->SelectRow(0);
        WithDialogOf([page] { page->OnUpdate(); }, [](QWidget*) {});
        QCOMPARE(page->Profiles()->currentText(), QStringLiteral("Company"));
        QCOMPARE(rows(page->List()), QStringList{"Company|2021|25.00|-1.50|Yes|"});
    }

private:
    static void WithDialogOf(const std::function<void()>& command, const std::function<void(QWidget*)>& body)
    {
        QTimer::singleShot(0, [body] {
            auto* dlg = qobject_cast<CEmpHolYearDlg*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            body(dlg);
            if (dlg->isVisible())
                dlg->GetDlgItem<QPushButton>(IDCANCEL)->click();
        });
        command();
    }
};

PERSONNEL_TEST(HolidayProfilesPageTest)
#include "tst_HolidayProfilesPage.moc"
