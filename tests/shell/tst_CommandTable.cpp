#include "CommandTable.h"
#include "KybApp.h"
#include "ProfileSet.h"
#include "Resources.h"
#include "TestMain.h"

#include <QTest>
#include <set>

// The command table greys by the access profile's rights exactly as the menu's commands are
// specified, and it installs the menu and command strings the rest of the program reads.
class CommandTableTest : public QObject
{
    Q_OBJECT

    static void setRight(CProfileSet& profile, const QString& column, int value)
    {
#define SET_RIGHT(column_, name, type)                                                                       \
    if (column == QLatin1String(column_)) {                                                                  \
        profile.m_##name = type(value);                                                                      \
        return;                                                                                              \
    }
        PROFILE_RIGHTS(SET_RIGHT)
#undef SET_RIGHT
        QFAIL(qPrintable(QStringLiteral("no right ") + column));
    }

    static std::set<unsigned> deniedBy(const CProfileSet& profile)
    {
        std::set<unsigned> denied;
        for (const CommandRow& row : CommandTable::Rows()) {
            if (row.DeniedBy(&profile))
                denied.insert(row.id);
        }
        return denied;
    }

private slots:
    void rightsGreyTheirCommands_data()
    {
        QTest::addColumn<QString>("right");
        QTest::addColumn<int>("value");
        QTest::addColumn<QList<unsigned>>("commands");
        using L = QList<unsigned>;
        QTest::newRow("NewEmployee") << "[NewEmployee]" << 1 << L{32788};
        QTest::newRow("Password") << "[Password]" << 1 << L{32809};
        QTest::newRow("User") << "[User]" << 1 << L{32819};
        QTest::newRow("ProfileMaint") << "[ProfileMaint]" << 1 << L{32824};
        QTest::newRow("Diary_Access") << "[Diary_Access]" << 1 << L{32985};
        QTest::newRow("Diary_Personnel") << "[Diary_Personnel]" << 1 << L{32806};
        QTest::newRow("HolidayCard") << "[HolidayCard]" << 1 << L{32804};
        QTest::newRow("HolYearPlanner") << "[HolYearPlanner]" << 1 << L{32827};
        QTest::newRow("OpenEndedAbsencesConflict") << "[OpenEndedAbsencesConflict]" << 1 << L{32983};
        QTest::newRow("ScreenDesigner") << "[ScreenDesigner]" << 1 << L{32846};
        QTest::newRow("OrgPlusExport") << "[OrgPlusExport]" << 1 << L{32850, 32911};
        QTest::newRow("UserReports") << "[UserReports]" << 1 << L{32960};
        QTest::newRow("ReportWriter") << "[ReportWriter]" << 1 << L{32961};
        QTest::newRow("VeltroAnswers") << "[VeltroAnswers]" << 1 << L{32881};
        QTest::newRow("GlobalPayChange") << "[GlobalPayChange]" << 1 << L{32841, 32908};
        QTest::newRow("PayrollInterface") << "[PayrollInterface]" << 1 << L{32890, 32891};
        QTest::newRow("PersonnelMailMerge") << "[PersonnelMailMerge]" << 1 << L{32986};
        QTest::newRow("EmployeeDetailsReport") << "[EmployeeDetailsReport]" << 1 << L{32840};
        QTest::newRow("AttendanceReport") << "[AttendanceReport]" << 1 << L{32839};
        QTest::newRow("QualificationsReport") << "[QualificationsReport]" << 1 << L{32904};
        QTest::newRow("AgeChart") << "[AgeChart]" << 1 << L{32880};
        QTest::newRow("EthnicDLChart") << "[EthnicDLChart]" << 1 << L{32876};
        QTest::newRow("TrainingDetailsReport") << "TrainingDetailsReport" << 1 << L{32917};
        QTest::newRow("CostDetailReport") << "CostDetailReport" << 1 << L{32820};
        QTest::newRow("Work hidden") << "[Work]" << 1 << L{32984};
        QTest::newRow("Work read-only") << "[Work]" << 2 << L{32984};
        QTest::newRow("Holiday hidden") << "[Holiday]" << 1 << L{32896, 32993};
        QTest::newRow("Holiday read-only") << "[Holiday]" << 2 << L{32896, 32993};
        QTest::newRow("Holiday out of range") << "[Holiday]" << 3 << L{32896};
        QTest::newRow("a screen right that greys nothing") << "[Salary]" << 1 << L{};
        QTest::newRow("Table") << "[Table]" << 1
                               << L{32822, 32823, 32800, 32907, 32898, 32899, 32895, 32777, 32783,
                                    32786, 32787, 32784, 32780, 32778, 32989, 32776, 32903, 32901,
                                    32902, 32782, 32781, 32774, 32779, 32775, 32773, 32771, 32951,
                                    32928, 32952, 32926, 32927, 32953, 32954, 32955, 32916, 32956,
                                    32906, 32937, 32929, 32958, 32893, 32959, 32894, 32888, 32887};
        QTest::newRow("OtherVeltroTrainingScreens")
            << "OtherVeltroTrainingScreens" << 1
            << L{32912, 32900, 32951, 32928, 32952, 32926, 32927, 32953, 32954, 32955,
                 32916, 32956, 32906, 32937, 32929, 32958, 32892, 32933, 32934, 32917,
                 32918, 32920, 32921, 32919, 32930, 32820, 32925, 32936};
    }
    void rightsGreyTheirCommands()
    {
        QFETCH(QString, right);
        QFETCH(int, value);
        QFETCH(QList<unsigned>, commands);
        CProfileSet profile;
        QVERIFY(deniedBy(profile).empty());
        setRight(profile, right, value);
        QCOMPARE(deniedBy(profile), std::set<unsigned>(commands.begin(), commands.end()));
    }

    void noProfileDeniesNothing()
    {
        for (const CommandRow& row : CommandTable::Rows())
            QVERIFY(!row.DeniedBy(nullptr));
    }

    // The recruitment commands and Employee Maintenance have no right: every right set
    // leaves them alone.
    void commandsWithoutRights()
    {
        CProfileSet profile;
#define SET_ALL(column, name, type) profile.m_##name = type(1);
        PROFILE_RIGHTS(SET_ALL)
#undef SET_ALL
        const std::set<unsigned> denied = deniedBy(profile);
        for (unsigned id :
             {32789u, 32931u, 32932u, 32935u, 32938u, 32939u, 32944u, 32924u, 32922u, 32966u, 32981u, 32923u})
            QVERIFY2(!denied.count(id), qPrintable(QString::number(id)));
    }

    void installsMenuAndStrings()
    {
        CommandTable::Install();
        CommandTable::Install();
        QCOMPARE(CResources::Get().Errors(), QStringList());
        QCOMPARE(LoadResString(32771), QStringLiteral("Maintain title details\nTitle Maintenance"));
        QCOMPARE(CKybApp::GetCommandCaption(32789), QStringLiteral("Employee Maintenance - Select Employee"));
        QCOMPARE(CKybApp::GetCommandCaption(151), QStringLiteral("Document Groups"));
        QCOMPARE(CKybApp::GetCommandCaption(148), QStringLiteral("Standard Documents"));
        QVERIFY(!CResources::Get().HasString(32888));
        QVERIFY(!CResources::Get().HasString(32960));

        const MenuTemplate* menu = CResources::Get().FindMenu(128);
        QVERIFY(menu);
        QStringList titles;
        for (const MenuItemTemplate& popup : menu->popups)
            titles << popup.text;
        QCOMPARE(titles, QStringList({"&File", "&Tables", "&View", "&Reports", "&Charts", "&Updates",
                                      "&Documents", "&Window", "&Help"}));
        // Tables > Company > Holidays > Holiday Year Profiles
        const MenuItemTemplate& holidays = menu->popups[1].items[0].items[2];
        QCOMPARE(holidays.text, QStringLiteral("&Holidays"));
        QCOMPARE(holidays.items[1].command, 32907);
        // The View menu ends with the separator and the designer's two items.
        const auto& view = menu->popups[2].items;
        QCOMPARE(view.size(), size_t(8));
        QVERIFY(view[5].separator);
        QCOMPARE(view[6].command, 32846);
        QCOMPARE(view[7].text, QStringLiteral("Show &Grid"));
    }
};

PERSONNEL_TEST(CommandTableTest)
#include "tst_CommandTable.moc"
