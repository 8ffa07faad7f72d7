/*
 * Pins down the command table from two sides: which command ids an access profile denies, and
 * which menu and strings Install puts into CResources. For the rights, a profile is filled through
 * setRight or the PROFILE_RIGHTS list, and deniedBy asks each table row about it and gathers the
 * ids refused. For the menu, Install has to run first; findPopup then walks down the installed
 * template by popup texts, and describe turns the popup it finds into a list of strings that can
 * be compared with the expected layout. No window is opened: the tests read the table and the
 * templates directly.
 */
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
// PROFILE_RIGHTS expands this once for each right it lists, giving a chain of ifs that turns a
// column name into the matching member. For "[Work]" and 2, the one if whose column is "[Work]"
// stores 2, converted to the member's own type, and returns.
#define SET_RIGHT(column_, name, type)                                                                       \
    if (column == QLatin1String(column_)) {                                                                  \
        profile.m_##name = type(value);                                                                      \
        return;                                                                                              \
    }
        // A column that matches has returned by the end of this chain, so the failure below is
        // reached only by a name the list does not hold. A misspelt right in a data row is
        // therefore reported instead of setting nothing. Brackets are part of the name and have to
        // be written as the list has them.
        PROFILE_RIGHTS(SET_RIGHT)
#undef SET_RIGHT
        QFAIL(qPrintable(QStringLiteral("no right ") + column));
    }

    // Asks each table row whether this profile denies it and keeps the ids of those that say yes.
    // A set makes the result independent of the table's order, and an id refused by more than one
    // row would count once.
    static std::set<unsigned> deniedBy(const CProfileSet& profile)
    {
        std::set<unsigned> denied;
        for (const CommandRow& row : CommandTable::Rows()) {
            if (row.DeniedBy(&profile))
                denied.insert(row.id);
        }
        return denied;
    }

    // A popup of menu 128 by the texts of the popups leading to it; null when there is none.
    static const MenuItemTemplate* findPopup(const QStringList& path)
    {
        // The menu is there only once it has been installed, so callers run CommandTable::Install
        // first. The popup returned is part of the template held by CResources, not a copy.
        const MenuTemplate* menu = CResources::Get().FindMenu(128);
        if (!menu)
            return nullptr;
        // items is the list to search at the current level: first the top popups, then the items
        // of each popup found. For {"&Tables", "&Company"} the first pass finds &Tables among the
        // popups and the second looks for &Company among its items. An empty path makes no pass
        // and returns null.
        const std::vector<MenuItemTemplate>* items = &menu->popups;
        const MenuItemTemplate* popup = nullptr;
        for (const QString& text : path) {
            // Cleared at each level; otherwise a text that is not found would leave the parent
            // popup standing as if it were the match.
            popup = nullptr;
            for (const MenuItemTemplate& item : *items) {
                // The text is compared whole, with its ampersand. IsPopup keeps out a plain
                // command with the wanted text, since a command has no items to go down into.
                if (item.IsPopup() && item.text == text) {
                    popup = &item;
                    break;
                }
            }
            if (!popup)
                return nullptr;
            // Step down one level, so the next text is looked for inside the popup just found and
            // nowhere else.
            items = &popup->items;
        }
        return popup;
    }

    // The popup's items as they are listed: 'separator', 'submenu "text"' or 'id "text"', with
    // the tab before a key written as \t.
    static QStringList describe(const MenuItemTemplate& popup)
    {
        QStringList items;
        for (const MenuItemTemplate& item : popup.items) {
            // replace changes the string it is called on, so it works on a copy of the item's
            // text. A tab becomes a backslash and a t: command 32796 comes out as 32796
            // "&Save\tCtrl+S", just as the expected lists spell it.
            const QString text =
                QLatin1Char('"') + QString(item.text).replace(QLatin1Char('\t'), "\\t") + QLatin1Char('"');
            // Separators are sorted out first, and popups next, because the last branch treats
            // whatever remains as a command and prints its id.
            if (item.separator)
                items << QStringLiteral("separator");
            else if (item.IsPopup())
                items << QStringLiteral("submenu ") + text;
            else
                items << QString::number(item.command) + QLatin1Char(' ') + text;
        }
        return items;
    }

private slots:
    void rightsGreyTheirCommands_data()
    {
        QTest::addColumn<QString>("right");
        // The number stored in the right. In the rows below that name their values, 1 is hidden
        // and 2 is read-only.
        QTest::addColumn<int>("value");
        // The complete set of ids that this one right denies, not a sample; the order within a row
        // does not matter.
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
        // One right may grey several commands: these are the two chart exports of the Reports
        // menu.
        QTest::newRow("OrgPlusExport") << "[OrgPlusExport]" << 1 << L{32850, 32911};
        QTest::newRow("UserReports") << "[UserReports]" << 1 << L{32960};
        QTest::newRow("ReportWriter") << "[ReportWriter]" << 1 << L{32961};
        QTest::newRow("VeltroAnswers") << "[VeltroAnswers]" << 1 << L{32881};
        // Both items of Updates > Global Pay Change hang on this right.
        QTest::newRow("GlobalPayChange") << "[GlobalPayChange]" << 1 << L{32841, 32908};
        // These are the export and import of Updates > Payroll. The Payroll Export item of the
        // Tables menu is a different command, 32893, and belongs to the [Table] right below.
        QTest::newRow("PayrollInterface") << "[PayrollInterface]" << 1 << L{32890, 32891};
        QTest::newRow("PersonnelMailMerge") << "[PersonnelMailMerge]" << 1 << L{32986};
        QTest::newRow("EmployeeDetailsReport") << "[EmployeeDetailsReport]" << 1 << L{32840};
        QTest::newRow("AttendanceReport") << "[AttendanceReport]" << 1 << L{32839};
        QTest::newRow("QualificationsReport") << "[QualificationsReport]" << 1 << L{32904};
        QTest::newRow("AgeChart") << "[AgeChart]" << 1 << L{32880};
        QTest::newRow("EthnicDLChart") << "[EthnicDLChart]" << 1 << L{32876};
        // This column and the next have no brackets, unlike those above; setRight compares the
        // whole name, so adding them would find no right.
        QTest::newRow("TrainingDetailsReport") << "TrainingDetailsReport" << 1 << L{32917};
        QTest::newRow("CostDetailReport") << "CostDetailReport" << 1 << L{32820};
        // Hidden and read-only grey the same command here, so both values are tried.
        QTest::newRow("Work hidden") << "[Work]" << 1 << L{32984};
        QTest::newRow("Work read-only") << "[Work]" << 2 << L{32984};
        QTest::newRow("Holiday hidden") << "[Holiday]" << 1 << L{32896, 32993};
        QTest::newRow("Holiday read-only") << "[Holiday]" << 2 << L{32896, 32993};
        // The value 3 separates the two holiday commands: 32896, Close Holiday Year, is still
        // denied, while 32993, Allocate Holidays, is not. Their rules agree for 1 and 2 only, so
        // they cannot be merged into one test of the right.
        QTest::newRow("Holiday out of range") << "[Holiday]" << 3 << L{32896};
        // An empty list is a real expectation: the right is set and still no command may be
        // denied.
        QTest::newRow("a screen right that greys nothing") << "[Salary]" << 1 << L{};
        // Covers commands from the Tables menu. The fourteen training ones, from 32951 to 32958 in
        // this list, appear again in the next row, so either of the two rights is enough to grey
        // them.
        QTest::newRow("Table") << "[Table]" << 1
                               << L{32822, 32823, 32800, 32907, 32898, 32899, 32895, 32777, 32783,
                                    32786, 32787, 32784, 32780, 32778, 32989, 32776, 32903, 32901,
                                    32902, 32782, 32781, 32774, 32779, 32775, 32773, 32771, 32951,
                                    32928, 32952, 32926, 32927, 32953, 32954, 32955, 32916, 32956,
                                    32906, 32937, 32929, 32958, 32893, 32959, 32894, 32888, 32887};
        // Reaches beyond the Tables menu to training items of the File, View and Reports menus.
        // 32917 and 32820 also have report rights of their own, tested above, so each of them can
        // be denied by two different rights.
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
        // A new profile has to deny nothing. With that settled, whatever is denied after setRight
        // comes from the one right that was set.
        QVERIFY(deniedBy(profile).empty());
        setRight(profile, right, value);
        // The sets must be equal, so a command greyed by mistake fails the row just as a missing
        // one does.
        QCOMPARE(deniedBy(profile), std::set<unsigned>(commands.begin(), commands.end()));
    }

    void noProfileDeniesNothing()
    {
        // DeniedBy has to accept a null profile and answer no for each row, so a caller without a
        // profile needs no check of its own.
        for (const CommandRow& row : CommandTable::Rows())
            QVERIFY(!row.DeniedBy(nullptr));
    }

    // The recruitment commands and Employee Maintenance have no right: every right set
    // leaves them alone.
    void commandsWithoutRights()
    {
        CProfileSet profile;
// Puts 1, the value the rows above call hidden, into each right of the list. Other values are not
// tried here, though they can act differently, as 3 does for [Holiday].
#define SET_ALL(column, name, type) profile.m_##name = type(1);
        PROFILE_RIGHTS(SET_ALL)
#undef SET_ALL
        const std::set<unsigned> denied = deniedBy(profile);
        // Only the absence of these ids is checked; what else such a profile denies is left open.
        // The failure message gives the id, because the loop would not show it otherwise.
        for (unsigned id :
             {32789u, 32931u, 32932u, 32935u, 32938u, 32939u, 32944u, 32924u, 32922u, 32966u, 32981u, 32923u})
            QVERIFY2(!denied.count(id), qPrintable(QString::number(id)));
    }

    // Every popup of the main menu holds exactly these items, in this order.
    void menuLayout_data()
    {
        // The texts of the popups from the menu bar down to the one wanted, ampersands included,
        // as findPopup compares them.
        QTest::addColumn<QStringList>("path");
        // The items in the form describe gives them, joined by a comma and a space. The test
        // splits the string at exactly that pair, so an item text holding it would fall apart into
        // two entries.
        QTest::addColumn<QString>("items");
        // The doubled backslash leaves a backslash and a t in the expected string, matching what
        // describe writes for the tab before a key.
        QTest::newRow("File")
            << QStringList{"&File"}
            << QStringLiteral(
                   "32788 \"&New Employee\\tCtrl+N\", 32789 \"&Employee Maintenance...\\tCtrl+O\", 32805 "
                   "\"&Delete Employee...\", separator, 32912 \"Dia&ry Training Course\", 32900 \"C&ourse "
                   "Maintenance\", separator, 32931 \"Ne&w Vacancy\", 32932 \"Vacancy &Maintenance\", 32976 "
                   "\"Delete Vacanc&y\", separator, 32935 \"New App&licant\", 32938 \"Applicant "
                   "Main&tenance\", 32977 \"Delete Appl&icant\", 32941 \"&Generate Random Applicants\", "
                   "separator, 32796 \"&Save\\tCtrl+S\", 32797 \"&Cancel\", separator, 57607 "
                   "\"&Print...\\tCtrl+P\", 57609 \"Print Pre&view\", 57606 \"Print Set&up...\", separator, "
                   "32809 \"C&hange Password...\", separator, 57665 \"E&xit\"");
        // A submenu appears here by its text alone. Its contents have a row of their own below, so
        // moving an item from one popup to another touches two rows.
        QTest::newRow("Tables")
            << QStringList{"&Tables"}
            << QStringLiteral("submenu \"&Company\", submenu \"&Work\", submenu \"&Employee Information\", "
                              "submenu \"&Training\", submenu \"&Recruitment\", 32893 \"&Payroll Export\", "
                              "32959 \"C&ompany Details\", 32894 \"&System Parameters\", separator, submenu "
                              "\"Sec&urity\", separator, submenu \"&Document Maintenance\"");
        QTest::newRow("Tables > Company")
            << QStringList{"&Tables", "&Company"}
            << QStringLiteral(
                   "32822 \"&Departments\", 32823 \"&Locations\", submenu \"&Holidays\", submenu "
                   "\"S&alary\", 32895 \"&Shifts\", 32777 \"&Time Periods\", 32783 \"&Employment Types\"");
        QTest::newRow("Tables > Company > Holidays")
            << QStringList{"&Tables", "&Company", "&Holidays"}
            << QStringLiteral("32800 \"Holiday &Years\", 32907 \"Holiday Year &Profiles\"");
        QTest::newRow("Tables > Company > Salary") << QStringList{"&Tables", "&Company", "S&alary"}
                                                   << QStringLiteral("32898 \"&Bands\", 32899 \"&Grades\"");
        QTest::newRow("Tables > Work")
            << QStringList{"&Tables", "&Work"}
            << QStringLiteral(
                   "32786 \"&Absence Reasons\", 32787 \"&Benefit\", 32772 \"&Courses\", 32784 "
                   "\"&Disciplinary Action\", 32780 \"&Leaving Reasons\", 32778 \"&Notes Category\", 32989 "
                   "\"P&ersonnel Diary Actions\", 32776 \"&Posts\", submenu \"&Qualifications\"");
        QTest::newRow("Tables > Work > Qualifications")
            << QStringList{"&Tables", "&Work", "&Qualifications"}
            << QStringLiteral("32903 \"&Grade\", 32901 \"&Qualification\", 32902 \"&Subject\"");
        QTest::newRow("Tables > Employee Information")
            << QStringList{"&Tables", "&Employee Information"}
            << QStringLiteral(
                   "32782 \"&Ethnic Origin\", 32781 \"&Home Status Types\", 32774 \"&Marital Status\", 32779 "
                   "\"&Nationality\", 32775 \"&Relationships\", 32773 \"Re&ligion\", 32771 \"&Titles\"");
        // The commands here and in the Budgeting popup are the fourteen that both [Table] and
        // OtherVeltroTrainingScreens can grey.
        QTest::newRow("Tables > Training")
            << QStringList{"&Tables", "&Training"}
            << QStringLiteral(
                   "submenu \"&Budgeting\", 32955 \"&Standard Course\", 32916 \"&Training Provider\", 32956 "
                   "\"&Course-Level Action\", 32906 \"&Delegate-Level Action\", 32937 \"St&andard Action\", "
                   "32929 \"Standa&rd Training Need\", 32958 \"TNA &Profile\"");
        QTest::newRow("Tables > Training > Budgeting")
            << QStringList{"&Tables", "&Training", "&Budgeting"}
            << QStringLiteral("32951 \"&Budget Holder\", 32928 \"B&udget Type\", 32952 \"&Cost Type\", 32926 "
                              "\"&Analysis Code 1\", 32927 \"A&nalysis Code 2\", 32953 \"Bu&dget Year\", "
                              "32954 \"Bud&get\"");
        QTest::newRow("Tables > Recruitment")
            << QStringList{"&Tables", "&Recruitment"}
            << QStringLiteral("32939 \"&Action\", 32940 \"&Rejection Reason\", submenu \"&Costing\", 32942 "
                              "\"Advertising &Provider\", 32943 \"&Source\"");
        QTest::newRow("Tables > Recruitment > Costing")
            << QStringList{"&Tables", "&Recruitment", "&Costing"}
            << QStringLiteral("32944 \"&Cost Type\", 32945 \"Analysis Code &1\", 32946 \"Analysis Code &2\"");
        // Each of these three commands has a right to itself: [User], [ProfileMaint] and
        // [Diary_Access], in this order.
        QTest::newRow("Tables > Security")
            << QStringList{"&Tables", "Sec&urity"}
            << QStringLiteral("32819 \"&User Maintenance\", 32824 \"&Access Profile Maintenance\", 32985 "
                              "\"&Diary Access Maintenance\"");
        // The Documents menu also has popups called &Personnel and &Recruitment, so the full path
        // is needed to tell them apart.
        QTest::newRow("Tables > Document Maintenance")
            << QStringList{"&Tables", "&Document Maintenance"}
            << QStringLiteral("submenu \"&Personnel\", submenu \"&Recruitment\"");
        QTest::newRow("Tables > Document Maintenance > Personnel")
            << QStringList{"&Tables", "&Document Maintenance", "&Personnel"}
            << QStringLiteral("32888 \"&Document Groups\", 32887 \"&Standard Documents\"");
        // Same text as 32887 in the Personnel popup but another command: [Table] greys 32887,
        // whereas 32924 is among the commands without a right.
        QTest::newRow("Tables > Document Maintenance > Recruitment")
            << QStringList{"&Tables", "&Document Maintenance", "&Recruitment"}
            << QStringLiteral("32924 \"&Standard Documents\"");
        // Eight items, counting the submenus and separators; installsMenuAndStrings checks the
        // last three by their positions and has to change with this row.
        QTest::newRow("View")
            << QStringList{"&View"}
            << QStringLiteral(
                   "submenu \"&Attendance\", submenu \"D&iaries\", separator, 59392 \"&Toolbar\", 59393 "
                   "\"&Status Bar\", separator, 32846 \"Screen &Designer\", 32847 \"Show &Grid\"");
        QTest::newRow("View > Attendance")
            << QStringList{"&View", "&Attendance"}
            << QStringLiteral("32804 \"&Holiday Card\", 32827 \"Holiday &Year Planner\", 32834 \"&Employee "
                              "Attendance Record\", 32983 \"&Open Absence Conflicts\"");
        // The rights differ within this popup: 32806 follows [Diary_Personnel], the three training
        // diaries follow OtherVeltroTrainingScreens, and 32922 has none.
        QTest::newRow("View > Diaries")
            << QStringList{"&View", "D&iaries"}
            << QStringLiteral("32806 \"Personnel &Action Diary\", separator, 32892 \"&Course Diary\", 32933 "
                              "\"C&ourse Action Diary\", 32934 \"&Delegate Action Diary\", separator, 32922 "
                              "\"&Recruitment Diary\"");
        QTest::newRow("Reports")
            << QStringList{"&Reports"}
            << QStringLiteral(
                   "submenu \"&Employee Reports\", submenu \"&Holidays and Absences\", submenu \"&Pay and "
                   "Benefits\", submenu \"&Analysis Reports\", submenu \"&Disciplinary and Grievances\", "
                   "submenu \"&Management Reports\", submenu \"S&kills Analysis\", submenu \"Emp&loyee "
                   "Training\", submenu \"&Training Administration\", submenu \"Re&cruitment\", separator, "
                   "32850 \"E&xport Organisation Chart\", 32911 \"Export Post &Organisation Chart\", "
                   "separator, 32960 \"&User Defined Report\", 32961 \"&Report Designer\", separator, 32881 "
                   "\"&Veltro Answers\"");
        QTest::newRow("Reports > Employee Reports")
            << QStringList{"&Reports", "&Employee Reports"}
            << QStringLiteral("32840 \"Emplo&yee Details\", 32794 \"&Internal Phone List\", 32852 \"&Phone "
                              "List by Dept/Loc\", 32801 \"&Emergency Contact List\", 32817 \"&Notes\"");
        QTest::newRow("Reports > Holidays and Absences")
            << QStringList{"&Reports", "&Holidays and Absences"}
            << QStringLiteral("32853 \"&Holiday Card Report\", 32854 \"H&oliday List by Employee\", 32871 "
                              "\"Ho&liday List by Date\", 32818 \"&Absence Analysis\", 32839 \"Emplo&yee "
                              "Attendance\", 32856 \"A&bsence Summary\", 32857 \"Ab&sence Summary by "
                              "Reason\", 32982 \"Open &Ended Absences\"");
        QTest::newRow("Reports > Pay and Benefits")
            << QStringList{"&Reports", "&Pay and Benefits"}
            << QStringLiteral(
                   "32812 \"&Pay Details Report\", 32897 \"&Job Details Report\", 32837 \"&Employment "
                   "Details Report\", 32803 \"&Benefits List\", 32813 \"&Company Car\"");
        QTest::newRow("Reports > Analysis Reports")
            << QStringList{"&Reports", "&Analysis Reports"}
            << QStringLiteral(
                   "32814 \"&Leaver Analysis\", 32858 \"L&eaver Analysis Summary\", 32870 \"&Gender Mix "
                   "Report\", 32860 \"E&thnic Representation\", 32861 \"&Disabled Representation\", 32862 "
                   "\"&Age Profile\", 32863 \"&Staff Turnover\", 32815 \"Length Of Se&rvice\"");
        QTest::newRow("Reports > Disciplinary and Grievances")
            << QStringList{"&Reports", "&Disciplinary and Grievances"}
            << QStringLiteral("32864 \"&Grievance Report\", 32868 \"&Disciplinary Report\", 32866 "
                              "\"G&rievance Summary Report\", 32869 \"D&isciplinary Summary Report\"");
        QTest::newRow("Reports > Management Reports")
            << QStringList{"&Reports", "&Management Reports"}
            << QStringLiteral(
                   "32838 \"&Management Report\", 32909 \"&Post Details\", 32910 \"P&ost Details Summary\"");
        QTest::newRow("Reports > Skills Analysis")
            << QStringList{"&Reports", "S&kills Analysis"}
            << QStringLiteral("32816 \"&Training\", 32904 \"&Qualifications\", 32905 \"S&kills Matching\"");
        QTest::newRow("Reports > Employee Training")
            << QStringList{"&Reports", "Emp&loyee Training"}
            << QStringLiteral("32917 \"&Training Details\", 32918 \"T&raining Needs\"");
        // OtherVeltroTrainingScreens greys each of these seven; Cost Detail, 32820, can also be
        // denied by CostDetailReport alone.
        QTest::newRow("Reports > Training Administration")
            << QStringList{"&Reports", "&Training Administration"}
            << QStringLiteral("32920 \"&Standard Courses\", 32921 \"&Course Booking\", 32919 \"&Training "
                              "Budget\", 32930 \"C&ost Analysis Summary\", 32820 \"Cost &Detail\", 32925 "
                              "\"Co&urse Delegates\", 32936 \"St&andard Training Needs\"");
        QTest::newRow("Reports > Recruitment")
            << QStringList{"&Reports", "Re&cruitment"}
            << QStringLiteral("submenu \"&Financial Summary\", submenu \"&Administration\"");
        // Several texts here differ by little more than the place of the ampersand or one word, so
        // the id is the surer guide to which report is meant.
        QTest::newRow("Reports > Recruitment > Financial Summary")
            << QStringList{"&Reports", "Re&cruitment", "&Financial Summary"}
            << QStringLiteral("32966 \"&Cost Type Analysis\", 32948 \"&Vacancy Cost Details\", 32968 \"Cost "
                              "T&ype Analysis by Vacancy\", 32947 \"&Analysis Code Summary\", 32949 \"Cost "
                              "Type Analysis &Summary\", 32967 \"Cost Type Analysis &by Vacancy Summary\"");
        QTest::newRow("Reports > Recruitment > Administration")
            << QStringList{"&Reports", "Re&cruitment", "&Administration"}
            << QStringLiteral("32971 \"&Gender Mix Report\", 32973 \"&Vacancy Details Report\", 32972 "
                              "\"V&acancy Summary Report\", 32975 \"&Disabled Representation Report\", 32979 "
                              "\"&Ethnic Representation Report\", 32981 \"Age &Profile Report\"");
        QTest::newRow("Charts")
            << QStringList{"&Charts"}
            << QStringLiteral(
                   "32872 \"&Gender Mix\", 32874 \"G&ender Mix by Dept/Loc\", 32875 \"E&thnic "
                   "Representation\", 32876 \"Et&hnic Representation by Dept/Loc\", 32879 \"Eth&nic Mix "
                   "Chart\", 32877 \"&Disabled Representation\", 32878 \"D&isabled Representation by "
                   "Dept/Loc\", 32880 \"&Age Profile Chart\", separator, 32873 \"&Parameters\"");
        QTest::newRow("Updates") << QStringList{"&Updates"}
                                 << QStringLiteral("submenu \"&Global Pay Change\", submenu \"&Payroll\", "
                                                   "submenu \"&Holidays\", 32984 \"&Reports To\"");
        QTest::newRow("Updates > Global Pay Change") << QStringList{"&Updates", "&Global Pay Change"}
                                                     << QStringLiteral("32841 \"&Salary\", 32908 \"&Grade\"");
        QTest::newRow("Updates > Payroll")
            << QStringList{"&Updates", "&Payroll"} << QStringLiteral("32890 \"&Export\", 32891 \"&Import\"");
        // The two commands of the [Holiday] right, which part ways when its value is 3.
        QTest::newRow("Updates > Holidays")
            << QStringList{"&Updates", "&Holidays"}
            << QStringLiteral("32896 \"&Close Holiday Year\", 32993 \"&Allocate Holidays\"");
        QTest::newRow("Documents") << QStringList{"&Documents"}
                                   << QStringLiteral("submenu \"&Personnel\", submenu \"&Recruitment\"");
        QTest::newRow("Documents > Personnel")
            << QStringList{"&Documents", "&Personnel"} << QStringLiteral("32986 \"&Mail Merge\"");
        // 32923 has no right, unlike the mail merge of the Personnel popup above, which
        // [PersonnelMailMerge] greys.
        QTest::newRow("Documents > Recruitment")
            << QStringList{"&Documents", "&Recruitment"} << QStringLiteral("32923 \"&Mail Merge Queue\"");
        QTest::newRow("Window") << QStringList{"&Window"}
                                << QStringLiteral(
                                       "57650 \"&Cascade\", 57651 \"&Tile\", 57649 \"&Arrange Icons\"");
        QTest::newRow("Help") << QStringList{"&Help"}
                              << QStringLiteral(
                                     "57667 \"&Help Topics\", separator, 57664 \"&About Personnel...\"");
    }
    void menuLayout()
    {
        QFETCH(QStringList, path);
        QFETCH(QString, items);
        // Runs again for each data row, so a row can be run alone; repeated installing is covered
        // by installsMenuAndStrings.
        CommandTable::Install();
        const MenuItemTemplate* popup = findPopup(path);
        // findPopup returns null for a path that leads nowhere, and the next line dereferences the
        // result.
        QVERIFY(popup);
        // Lists are compared, not one long string, so a difference is reported at the item where
        // it occurs. Order and number of items both count.
        QCOMPARE(describe(*popup), items.split(QStringLiteral(", ")));
    }

    void installsMenuAndStrings()
    {
        CommandTable::Install();
        // Installed twice on purpose: the second call must leave no error behind and must not add
        // the menu's popups again, which the list of titles below would show.
        CommandTable::Install();
        QCOMPARE(CResources::Get().Errors(), QStringList());
        // The resource string holds two texts with a line break between them, a description and a
        // title, and LoadResString returns both.
        QCOMPARE(LoadResString(32771), QStringLiteral("Maintain title details\nTitle Maintenance"));
        QCOMPARE(CKybApp::GetCommandCaption(32789), QStringLiteral("Employee Maintenance - Select Employee"));
        // This caption is kept under 151, while the menu item of the same name is command 32888,
        // which has no string of its own, as checked below.
        QCOMPARE(CKybApp::GetCommandCaption(151), QStringLiteral("Document Groups"));
        QCOMPARE(CKybApp::GetCommandCaption(148), QStringLiteral("Standard Documents"));
        // Being in the menu does not mean having a string: 32888 and 32960 are both menu commands,
        // yet neither id may have one.
        QVERIFY(!CResources::Get().HasString(32888));
        QVERIFY(!CResources::Get().HasString(32960));

        const MenuTemplate* menu = CResources::Get().FindMenu(128);
        QVERIFY(menu);
        QStringList titles;
        for (const MenuItemTemplate& popup : menu->popups)
            titles << popup.text;
        // The order matters as well as the names, since the checks below reach into the menu by
        // position: 1 is &Tables and 2 is &View.
        QCOMPARE(titles, QStringList({"&File", "&Tables", "&View", "&Reports", "&Charts", "&Updates",
                                      "&Documents", "&Window", "&Help"}));
        // Tables > Company > Holidays > Holiday Year Profiles
        const MenuItemTemplate& holidays = menu->popups[1].items[0].items[2];
        // Positions count from 0: popups[1] is &Tables, its items[0] is &Company, and items[2]
        // there comes after Departments and Locations. Checking the text first shows that the
        // positions still lead to the popup meant.
        QCOMPARE(holidays.text, QStringLiteral("&Holidays"));
        QCOMPARE(holidays.items[1].command, 32907);
        // The View menu ends with the separator and the designer's two items.
        const auto& view = menu->popups[2].items;
        // The size is settled before positions 5 to 7 are read, because indexing past the end of
        // the vector is undefined.
        QCOMPARE(view.size(), size_t(8));
        QVERIFY(view[5].separator);
        QCOMPARE(view[6].command, 32846);
        QCOMPARE(view[7].text, QStringLiteral("Show &Grid"));
    }
};

PERSONNEL_TEST(CommandTableTest)
#include "tst_CommandTable.moc"
