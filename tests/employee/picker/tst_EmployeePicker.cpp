#include "CommonDialogs.h"
#include "Database.h"
#include "DocTemplate.h"
#include "DocTemplates.h"
#include "EmpSelect.h"
#include "EmpSelectSheet.h"
#include "EmpSelectView.h"
#include "FrameworkControls.h"
#include "KybApp.h"
#include "KybDoc.h"
#include "MDIChildWnd.h"
#include "MainFrame.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"
#include "ProfileSet.h"
#include "SearchEmployee.h"
#include "SearchSheetEmployee.h"
#include "Startup.h"
#include "TestApp.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TestWait.h"
#include "TypedListCtrl.h"
#include "UpdateWizardView.h"

#include <QAbstractButton>
#include <algorithm>
#include <QApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <QTimer>
#include <QTreeView>

using Criteria = EmployeeSearchCriteria;
Q_DECLARE_METATYPE(EmployeeSearchCriteria)

namespace {

const QString kSelect = QStringLiteral(
    "SELECT [Employee].[empid], [Employee].[Surname], [Employee].[Firstname], [Employee].[Middle Names], "
    "[Employee].[LocCode], [Employee].[DeptCode] FROM [Employee]");

// Waits, handling events, until the condition holds: a fill ends when it ends, which on a
// slow or sanitized build takes many times as long as here. Only a fill that never ends
// meets the guard, which stays well inside ctest's limit for the whole run.
template <class Condition> bool settleUntil(Condition done)
{
    QDeadlineTimer deadline(TestWait::kBoundMs);
    while (!done() && !deadline.hasExpired())
        QTest::qWait(5);
    return done();
}

} // namespace

// The employee picker: the search statement, the search on a real database, the tree filled
// in the background, and the picker's three uses.
class EmployeePickerTest : public QObject
{
    Q_OBJECT

    // Shows the main frame with its templates and opens a selector window through its command.
    bool openSelectorIn(CMainFrame& frame)
    {
        if (!frame.LoadFrame(128))
            return false;
        RegisterDocTemplates(*app);
        frame.show();
        frame.RouteCommand(32789);
        return true;
    }

    // A selector in the frame whose tree fill waits inside its statement for another user's
    // lock, as watch sees; null when it could not be brought there.
    CEmpSelectSheet* treeFillWaits(CMainFrame& frame, CDatabase& watch)
    {
        CEmpSelectView* view = openSelectorIn(frame) ? selectorView() : nullptr;
        CEmpSelectSheet* sheet = view ? view->GetSheet() : nullptr;
        if (!sheet || !sheet->SetActivePage(&sheet->m_treePage) ||
            !TestWait::Until([&] { return TestWait::LockWaiters(watch) > 0; }))
            return nullptr;
        return sheet;
    }

    // The view of the first selector window open; null when none is.
    CEmpSelectView* selectorView() const
    {
        CDocTemplate* docTemplate = app->GetDocTemplate(QStringLiteral("CEmpSelectView"));
        if (!docTemplate || docTemplate->GetDocuments().empty())
            return nullptr;
        return dynamic_cast<CEmpSelectView*>(docTemplate->GetDocuments().front()->GetViews().front());
    }

    QString connect;
    std::unique_ptr<CDatabase> other;
    std::unique_ptr<MessageBoxRecorder> boxes;
    std::unique_ptr<CKybApp> app;

    void exec(const QString& sql) { other->ExecuteSQL(sql); }
    void addEmployee(long id, const QString& surname, const QString& forename, bool left = false,
                     const QString& dept = QString())
    {
        auto quoted = [](QString text) { return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); };
        exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname], [Middle Names], [left], "
                            "[SecLevel], [DeptCode], [LocCode], [employtype]) VALUES (%1, %2, %3, 'M', %4, 0, %5, "
                            "%5, %5)")
                 .arg(id)
                 .arg(quoted(surname), quoted(forename), left ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                      quoted(dept.isEmpty() ? surname : dept)));
    }
    // 2^doublings employees named "Bulk<id>", every tenth a leaver, made by doubling the table.
    void addMany(int doublings)
    {
        addEmployee(1, QStringLiteral("Bulk"), QStringLiteral("Person"));
        for (int i = 0, count = 1; i < doublings; ++i, count *= 2)
            exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname], [Middle Names], [left], "
                                "[SecLevel]) SELECT [empid] + %1, [Surname], [Firstname], [Middle Names], [left], "
                                "[SecLevel] FROM [Employee]")
                     .arg(count));
        exec(QStringLiteral("UPDATE [Employee] SET [Surname] = 'Bulk' & [empid]"));
    }
    // PostgreSQL: another user's lock of the employee table, which holds a fill inside its
    // statement until unlock.
    std::unique_ptr<CDatabase> lockTheTable()
    {
        std::unique_ptr<CDatabase> locker = TestDb::open(connect);
        MessageBoxRecorder::SetAnotherUsersConnection(locker.get(), true);
        locker->BeginTrans();
        OdbcStatement(*locker).execDirect(
            locker->rewrite(QStringLiteral("LOCK TABLE [Employee] IN ACCESS EXCLUSIVE MODE")));
        return locker;
    }
    static void unlock(CDatabase& locker)
    {
        locker.Rollback();
        MessageBoxRecorder::SetAnotherUsersConnection(&locker, false);
    }
    static QList<long> listedIds(const CTypedListCtrl& list)
    {
        QList<long> ids;
        for (int row = 0; row < list.GetRowCount(); ++row)
            ids << list.GetCellText(row, 0).toLong();
        return ids;
    }
    // The ids the employee search lists, its criteria set first.
    static QList<long> searched(const std::function<void(CSearchSheetEmployee&)>& criteria)
    {
        CSearchSheetEmployee sheet;
        sheet.AddCriteriaPages();
        sheet.Create();
        CTypedListCtrl results;
        results.SetColumns(QStringLiteral("ID   ,Surname     ,Other Names,Department,Location,"));
        criteria(sheet);
        sheet.Search(&results);
        return listedIds(results);
    }
    // The picker made and every employee searched for, sorted by the column given.
    static CSearchEmployee& searchSorted(CEmpSelectSheet& picker, int sortColumn, bool ascending)
    {
        picker.Create();
        CSearchEmployee& page = picker.m_searchPage;
        page.GetCriteriaSheet()->m_nSortColumn = sortColumn;
        page.GetCriteriaSheet()->m_bAscending = ascending;
        page.OnSearch();
        return page;
    }
    // An update wizard's picker, made and on its search page.
    static bool openOnSearch(CEmpSelectSheet& picker)
    {
        picker.m_bUpdateWizard = true;
        picker.SetWizardPages();
        picker.SetWizardMode();
        picker.Create();
        return picker.SetActivePage(&picker.m_searchPage);
    }
    static QStringList children(const QModelIndex& item)
    {
        QStringList texts;
        for (int i = 0; i < item.model()->rowCount(item); ++i)
            texts << item.model()->index(i, 0, item).data().toString();
        return texts;
    }
    // A branch of the tree (surname, forename, id) or an item under it, by the rows down to it.
    static QModelIndex treeItem(const QTreeView* tree, std::initializer_list<int> rows)
    {
        QModelIndex item;
        for (int row : rows)
            item = tree->model()->index(row, 0, item);
        return item;
    }

private slots:
    void initTestCase() { RegisterFrameworkControls(); }
    void init()
    {
        connect = TestDb::freshWithSchema();
        other = TestDb::open(connect);
        boxes = std::make_unique<MessageBoxRecorder>(IDYES);
        app = TestApp::on(connect);
        app->SetUserInitials(QStringLiteral("TU"));
        app->SetUserProfile(std::make_shared<CProfileSet>());
        exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                            "VALUES ('TU', '<<ALL>>', '<<ALL>>')"));
    }
    void cleanup()
    {
        app->CloseAllDocuments(true);
        QTest::qWait(1);
        app.reset();
        other.reset();
        boxes.reset();
    }

    // The statement is built word for word from the criteria, in the order given; typed ids
    // go in as the numbers they are, and the user's text only is turned into a pattern.
    void buildStatement_data()
    {
        QTest::addColumn<Criteria>("criteria");
        QTest::addColumn<int>("sortColumn");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("values");
        const QString notLeft = QStringLiteral(" WHERE [Employee].[left] = FALSE");
        Criteria c;
        QTest::newRow("none") << c << 0 << true << kSelect + notLeft + " ORDER BY [Employee].[empid] ASC"
            << QStringList();
        c.includeLeavers = true;
        QTest::newRow("leavers") << c << 1 << false << kSelect + " ORDER BY [Employee].[Surname] DESC"
            << QStringList();
        c = {};
        c.surname = QStringLiteral("O'Br*");
        QTest::newRow("quote and star")
            << c << 2 << true
            << kSelect + " WHERE [Employee].[Surname] LIKE ? ESCAPE '\\' AND [Employee].[left] = FALSE ORDER BY "
                         "[Employee].[Firstname] ASC"
            << QStringList{QStringLiteral("O'Br%%")};
        c = {};
        c.surname = QStringLiteral("50%_a?");
        QTest::newRow("typed percent")
            << c << 0 << true
            << kSelect + " WHERE [Employee].[Surname] LIKE ? ESCAPE '\\' AND [Employee].[left] = FALSE "
                         "ORDER BY [Employee].[empid] ASC"
            << QStringList{QStringLiteral("50\\%\\_a_%")};
        c = {};
        c.empId = QStringLiteral("0042");
        c.post = QStringLiteral("MGR");
        QTest::newRow("post and id")
            << c << 3 << true
            << kSelect + " INNER JOIN [e-jobs] ON [Employee].[empid] = [e-jobs].[empid] WHERE [e-jobs].[position] "
                         "LIKE ? ESCAPE '\\' AND ([e-jobs].[datefrom] <= #2024-03-15# AND ([e-jobs].[dateto] >= "
                         "#2024-03-15# OR [e-jobs].[dateto] Is Null)) AND [Employee].[empid] = 42 AND "
                         "[Employee].[left] = FALSE ORDER BY [Employee].[DeptCode] ASC"
            << QStringList{QStringLiteral("MGR%")};
        c = {};
        c.reportsTo = QStringLiteral("7 OR 1=1");
        c.department = QStringLiteral("SAL");
        c.location = QStringLiteral("LON");
        c.employType = QStringLiteral("FT");
        QTest::newRow("work and codes")
            << c << 4 << true
            << kSelect + notLeft +
                   " AND [Employee].[DeptCode] LIKE ? ESCAPE '\\' AND [Employee].[LocCode] LIKE ? ESCAPE '\\' AND "
                   "[Employee].[ReportsTo] = 0 AND [Employee].[employtype] LIKE ? ESCAPE '\\' ORDER BY [Employee].[LocCode] "
                   "ASC"
            << QStringList{QStringLiteral("SAL%"), QStringLiteral("LON%"), QStringLiteral("FT%")};
        c = {};
        c.dateMode = 2;
        c.includeLeavers = false;
        c.startDate = QStringLiteral("2000-01-01 00:00:00");
        c.endDate = QStringLiteral("2000-12-31 00:00:00");
        QTest::newRow("leaving between")
            << c << 0 << true
            << kSelect + " WHERE [Employee].[left] = TRUE AND [Employee].[dateleft] >= #2000-01-01 00:00:00# AND "
                         "[Employee].[dateleft] <= #2000-12-31 00:00:00# ORDER BY [Employee].[empid] ASC"
            << QStringList();
        c = {};
        c.dateMode = 1;
        c.endDate = QStringLiteral("2000-12-31 00:00:00");
        QTest::newRow("starting before")
            << c << 0 << true
            << kSelect + notLeft + " AND [Employee].[dateemploy] <= #2000-12-31 00:00:00# ORDER BY "
                                   "[Employee].[empid] ASC"
            << QStringList();
        c = {};
        c.dateMode = 1;
        QTest::newRow("starting, no dates")
            << c << 0 << true << kSelect + notLeft + " ORDER BY [Employee].[empid] ASC"
            << QStringList();
        c = {};
        c.dateMode = 2;
        c.rangeKind = 1;
        c.days = 10;
        QTest::newRow("left during the last")
            << c << 0 << true
            << kSelect + " WHERE [Employee].[left] = TRUE AND [Employee].[dateleft] >= #2024-03-05# AND "
                         "[Employee].[dateleft] <= #2024-03-15# ORDER BY [Employee].[empid] ASC"
            << QStringList();
    }
    void buildStatement()
    {
        QFETCH(Criteria, criteria);
        QFETCH(int, sortColumn);
        QFETCH(bool, ascending);
        QFETCH(QString, statement);
        QFETCH(QStringList, values);
        std::vector<QVariant> bound;
        QCOMPARE(CSearchSheetEmployee::BuildStatement(criteria, sortColumn, ascending, QDate(2024, 3, 15), bound),
                 statement);
        QStringList boundText;
        for (const QVariant& value : bound)
            boundText << value.toString();
        QCOMPARE(boundText, values);
    }

    // Quotes, pattern characters and the user's wildcards in every text box find what they
    // should and nothing else, on the engine's LIKE.
    void searchText_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<long>>("found");
        for (const char* field : {"surname", "department", "location", "employType"}) {
            const QString f = QString::fromLatin1(field);
            auto row = [&](const char* name, const char* typed, const QList<long>& found) {
                QTest::newRow(QByteArray(field).append(' ').append(name).constData())
                    << f << QString::fromLatin1(typed) << found;
            };
            row("quote", "O'B", {1});
            row("percent", "50%", {2});
            row("underscore", "A_B", {4});
            row("star", "*X", {3, 5});
            row("question", "A?B", {4, 5});
            row("backslash", "C\\", {6});
        }
        // A surname is found whatever the case it is typed in, accented letters as plain
        // ones, on either engine; an accent still counts.
        const auto surname = [](const char* name, const QString& typed, const QList<long>& found) {
            QTest::newRow(QByteArray("surname ").append(name).constData()) << QStringLiteral("surname") << typed << found;
        };
        surname("small accented letter first", QStringLiteral("özd"), {7});
        surname("all capitals", QStringLiteral("ÉLO"), {8});
        surname("accented letter inside, question mark", QStringLiteral("M?LLER"), {9});
        surname("cyrillic", QStringLiteral("жУк"), {10});
        surname("a plain letter is not its accented one", QStringLiteral("ozd"), {});
    }
    void searchText()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QList<long>, found);
        addEmployee(1, QStringLiteral("O'Brien"), QStringLiteral("Pat"));
        addEmployee(2, QStringLiteral("50% Club"), QStringLiteral("Sam"));
        addEmployee(3, QStringLiteral("50X Club"), QStringLiteral("Sam"));
        addEmployee(4, QStringLiteral("A_B"), QStringLiteral("Lee"));
        addEmployee(5, QStringLiteral("AXB"), QStringLiteral("Lee"));
        addEmployee(6, QStringLiteral("C\\D"), QStringLiteral("Lee"));
        addEmployee(7, QStringLiteral("Özdemir"), QStringLiteral("Can"));
        addEmployee(8, QStringLiteral("éloïse"), QStringLiteral("Ann"));
        addEmployee(9, QStringLiteral("Müller"), QStringLiteral("Jan"));
        addEmployee(10, QStringLiteral("Жуков"), QStringLiteral("Ivan"));
        QCOMPARE(searched([&](CSearchSheetEmployee& sheet) {
                     if (field == QLatin1String("surname"))
                         sheet.m_mainPage.SetDlgItemText(1010, typed);
                     else if (field == QLatin1String("department"))
                         sheet.m_deptLocPage.m_strDepartment = typed;
                     else if (field == QLatin1String("location"))
                         sheet.m_deptLocPage.m_strLocation = typed;
                     else
                         sheet.m_workPage.m_strEmployType = typed;
                 }),
                 found);
        QVERIFY2(boxes->messages.isEmpty(), qPrintable(boxes->messages.join(QLatin1Char('\n'))));
    }

    // The days of "during the last" stay within the spin's range; beyond it the search is
    // refused with a message, never run as a date the database cannot read.
    void searchDaysAreChecked_data()
    {
        QTest::addColumn<QString>("days");
        QTest::addColumn<bool>("refused");
        QTest::newRow("none") << "0" << false;
        QTest::newRow("a year") << "366" << false;
        QTest::newRow("too many") << "367" << true;
        QTest::newRow("far too many") << "9999999" << true;
    }
    void searchDaysAreChecked()
    {
        QFETCH(QString, days);
        QFETCH(bool, refused);
        addEmployee(1, QStringLiteral("Adams"), QStringLiteral("Ann"));
        exec(QStringLiteral("UPDATE [Employee] SET [dateemploy] = %1").arg(
            QStringLiteral("#") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("#")));
        CSearchSheetEmployee sheet;
        sheet.AddCriteriaPages();
        sheet.Create();
        QVERIFY(sheet.SetActivePage(&sheet.m_datePage));
        sheet.m_datePage.GetDlgItem<QAbstractButton>(1150)->click();
        sheet.m_datePage.GetDlgItem<QAbstractButton>(1015)->click();
        sheet.m_datePage.SetDlgItemText(1619, days);
        CTypedListCtrl results;
        results.SetColumns(QStringLiteral("ID   ,Surname     ,Other Names,Department,Location,"));
        sheet.Search(&results);
        if (refused) {
            QCOMPARE(boxes->messages, QStringList{"Please enter an integer between 0 and 366."});
            QCOMPARE(results.GetRowCount(), 0);
        } else {
            QVERIFY2(boxes->messages.isEmpty(), qPrintable(boxes->messages.join(QLatin1Char('|'))));
            QCOMPARE(listedIds(results), QList<long>{1});
        }
    }

    // The list keeps its limit and says when it was cut.
    void searchSaysWhenCut()
    {
        addMany(11); // 2048
        CEmpSelectSheet picker(QStringLiteral("Employee Lookup"));
        picker.Create();
        CSearchEmployee& page = picker.m_searchPage;
        page.OnSearch();
        QCOMPARE(page.GetResults()->GetRowCount(), CSearchSheetEmployee::kMaxRows);
        QVERIFY(page.GetDlgItem<QGroupBox>(CSearchEmployee::IDC_RESULTS_GROUP)->title().contains("1000"));
        page.GetCriteriaSheet()->m_mainPage.SetDlgItemText(1010, QStringLiteral("Bulk2"));
        page.OnSearch();
        QVERIFY(page.GetResults()->GetRowCount() < CSearchSheetEmployee::kMaxRows);
        QCOMPARE(page.GetDlgItem<QGroupBox>(CSearchEmployee::IDC_RESULTS_GROUP)->title(),
                 QStringLiteral("Se&arch Results:"));
    }

    // The search lists the first matches of its order, as the whole sorted statement has them,
    // whichever way it is sorted.
    void searchListsTheFirstMatchesOfItsOrder_data()
    {
        QTest::addColumn<int>("sortColumn");
        QTest::addColumn<bool>("ascending");
        QTest::newRow("surname up") << 1 << true;
        QTest::newRow("surname down") << 1 << false;
        QTest::newRow("id down") << 0 << false;
    }
    void searchListsTheFirstMatchesOfItsOrder()
    {
        QFETCH(int, sortColumn);
        QFETCH(bool, ascending);
        addMany(11); // 2048, every surname its own
        CEmpSelectSheet picker(QStringLiteral("Employee Lookup"));
        CSearchEmployee& page = searchSorted(picker, sortColumn, ascending);
        QCOMPARE(page.GetResults()->GetRowCount(), CSearchSheetEmployee::kMaxRows);
        QVERIFY(page.GetCriteriaSheet()->WasCut());
        QList<long> whole;
        {
            OdbcStatement st(*other);
            std::vector<QVariant> none;
            st.execDirect(other->rewrite(CSearchSheetEmployee::BuildStatement(EmployeeSearchCriteria(), sortColumn,
                                                                             ascending, QDate::currentDate(), none)));
            while (st.fetch())
                whole << st.getText(1).toLong();
        }
        QCOMPARE(listedIds(*page.GetResults()), whole.mid(0, CSearchSheetEmployee::kMaxRows));
    }

    // Names sort in one order on both engines, whatever case their letters are in: every
    // letter folded, accented letters after the plain ones, as the tree sorts them.
    void searchSortsNamesAlikeOnBothEngines_data()
    {
        QTest::addColumn<int>("sortColumn");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("listed");
        const QStringList up{"Adams", "ozanne", "Ozols", "Zimmer", "Ängel", "Öberg", "öhman", "Özdemir"};
        QStringList down = up;
        std::reverse(down.begin(), down.end());
        QTest::newRow("surname up") << 1 << true << up;
        QTest::newRow("surname down") << 1 << false << down;
        QTest::newRow("first name up") << 2 << true << up;
    }
    void searchSortsNamesAlikeOnBothEngines()
    {
        QFETCH(int, sortColumn);
        QFETCH(bool, ascending);
        QFETCH(QStringList, listed);
        const QStringList names{"Özdemir", "Ozols", "Öberg", "Zimmer", "ozanne", "Ängel", "Adams", "öhman"};
        for (int i = 0; i < names.size(); ++i)
            addEmployee(i + 1, names.at(i), names.at(i));
        CEmpSelectSheet picker(QStringLiteral("Employee Lookup"));
        const CTypedListCtrl& results = *searchSorted(picker, sortColumn, ascending).GetResults();
        QStringList shown;
        for (int row = 0; row < results.GetRowCount(); ++row)
            shown << results.GetCellText(row, 1);
        QCOMPARE(shown, listed);
        QVERIFY2(boxes->messages.isEmpty(), qPrintable(boxes->messages.join(QLatin1Char('\n'))));
    }

    // Add All takes the listed employees the user may see, as Add takes them one by one: his
    // level and his department/location rows; the others, and those deleted since the search,
    // are left out without a word, and one listed already is not taken twice.
    void addAllKeepsTheAccessRule_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("loc");
        QTest::addColumn<QList<qint32>>("taken");
        QTest::newRow("one department") << "D1" << "<<ALL>>" << QList<qint32>{1, 5};
        QTest::newRow("blank department") << "<<BLANK>>" << "<<ALL>>" << QList<qint32>{6};
        QTest::newRow("everyone") << "<<ALL>>" << "<<ALL>>" << QList<qint32>{1, 2, 5, 6};
        QTest::newRow("one location") << "<<ALL>>" << "L2" << QList<qint32>{2};
    }
    void addAllKeepsTheAccessRule()
    {
        QFETCH(QString, dept);
        QFETCH(QString, loc);
        QFETCH(QList<qint32>, taken);
        // (id, department, location, level): the user's level is 2, an unset level reads 0.
        const struct
        {
            int id;
            const char* dept;
            const char* loc;
            const char* level;
        } employees[] = {{1, "'D1'", "'L1'", "2"},  {2, "'D2'", "'L2'", "5"}, {3, "'D1'", "'L1'", "1"},
                         {4, "'D1'", "'L1'", "NULL"}, {5, "'D1'", "'L1'", "9"}, {6, "NULL", "'L1'", "2"},
                         {7, "'D1'", "'L1'", "3"}};
        for (const auto& e : employees)
            exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname], [left], [SecLevel], "
                                "[DeptCode], [LocCode]) VALUES (%1, 'Name%1', 'F', FALSE, %2, %3, %4)")
                     .arg(e.id)
                     .arg(QLatin1String(e.level), QLatin1String(e.dept), QLatin1String(e.loc)));
        exec(QStringLiteral("DELETE FROM [v-deptlocover]"));
        exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) VALUES ('TU', '%1', '%2')")
                 .arg(dept, loc));
        auto profile = std::make_shared<CProfileSet>();
        profile->m_nSecLevel = 2;
        app->SetUserProfile(profile);
        CEmpSelectSheet picker(QStringLiteral("Update Wizard"));
        QVERIFY(openOnSearch(picker));
        CSearchEmployee& page = picker.m_searchPage;
        page.OnSearch();
        QCOMPARE(page.GetResults()->GetRowCount(), 7);
        // Deleted since the search: listed, but no longer there to take.
        exec(QStringLiteral("DELETE FROM [Employee] WHERE [empid] = 7"));
        page.OnAddAll();
        QCOMPARE(picker.m_empIds, taken);
        QVERIFY(boxes->messages.isEmpty());
        // The same employees as Add takes one by one (which says which it refuses).
        CEmpSelectSheet one(QStringLiteral("Update Wizard"));
        QVERIFY(openOnSearch(one));
        one.m_searchPage.OnSearch();
        for (int row = 0; row < one.m_searchPage.GetResults()->GetRowCount(); ++row) {
            one.m_searchPage.GetResults()->SelectRow(row);
            one.m_searchPage.OnAdd();
        }
        QCOMPARE(one.m_empIds, taken);
        // Again: nobody twice.
        page.OnAddAll();
        QCOMPARE(picker.m_empIds, taken);
        picker.SetChoiceHeld(false);
        one.SetChoiceHeld(false);
    }

    // Add in an update wizard lists an employee once, however often the user adds him.
    void addSkipsListedEmployees()
    {
        addEmployee(1, QStringLiteral("Adams"), QStringLiteral("Ann"));
        addEmployee(2, QStringLiteral("Brown"), QStringLiteral("Bob"));
        CEmpSelectSheet picker(QStringLiteral("Update Wizard"));
        QVERIFY(openOnSearch(picker));
        CSearchEmployee& page = picker.m_searchPage;
        page.OnSearch();
        QCOMPARE(page.GetResults()->GetRowCount(), 2);
        page.GetResults()->SelectRow(0);
        page.OnAdd();
        page.OnAdd();
        page.OnAddAll();
        QCOMPARE(picker.m_empIds, (QList<qint32>{1, 2}));
        QVERIFY(picker.SetActivePage(&picker.m_empListPage));
        QCOMPARE(picker.m_empListPage.GetList()->GetRowCount(), 2);
    }

    // The tree lists every employee under surname, forename and id; leavers are marked and
    // counted apart, names that do not start with a letter go under "!".
    void treeListsEveryEmployee()
    {
        addEmployee(3, QStringLiteral("brown"), QStringLiteral("Bob"));
        addEmployee(1, QStringLiteral("Adams"), QStringLiteral("Zoe"), true);
        addEmployee(2, QStringLiteral("9Lives"), QStringLiteral("Cat"));
        addEmployee(4, QStringLiteral("Baker"), QStringLiteral("Al"));
        CEmpSelectSheet picker(QStringLiteral("Employee Lookup"));
        picker.Create();
        QVERIFY(picker.SetActivePage(&picker.m_treePage));
        CEmpSelect& tree = picker.m_treePage;
        QVERIFY(settleUntil([&] { return !tree.IsFilling(); }));
        QTreeView* widget = tree.GetTree();
        QCOMPARE(widget->model()->rowCount(), 3);
        QCOMPARE(children(treeItem(widget, {0})), (QStringList{"!", "A", "B"}));
        QCOMPARE(children(treeItem(widget, {0, 0})), QStringList{"9Lives, Cat M"});
        QCOMPARE(children(treeItem(widget, {0, 1})), QStringList{"Adams, Zoe M - [LEFT]"});
        QCOMPARE(children(treeItem(widget, {0, 2})), (QStringList{"Baker, Al M", "brown, Bob M"}));
        QCOMPARE(children(treeItem(widget, {1})), (QStringList{"A", "B", "C", "Z"}));
        QCOMPARE(children(treeItem(widget, {1, 3})), QStringList{"Zoe M, Adams - [LEFT]"});
        QStringList ids = children(treeItem(widget, {2}));
        ids.sort();
        QCOMPARE(ids, (QStringList{"1 - Adams, Zoe M - [LEFT]", "2 - 9Lives, Cat M", "3 - brown, Bob M",
                                   "4 - Baker, Al M"}));
        QCOMPARE(tree.GetDlgItemText(CEmpSelect::IDC_CURRENT), QStringLiteral("Current Employees: 3"));
        QCOMPARE(tree.GetDlgItemText(CEmpSelect::IDC_LEFT), QStringLiteral("Employees Left: 1"));
        QVERIFY(!app->m_eventSearchRunning.IsSet());
        // Refresh fills again from the start; a root or letter chosen selects nothing.
        tree.OnRefresh();
        QVERIFY(settleUntil([&] { return !tree.IsFilling(); }));
        QCOMPARE(widget->model()->rowCount(treeItem(widget, {2})), 4);
        widget->setCurrentIndex(treeItem(widget, {0, 1}));
        tree.OnSelect();
        QVERIFY(boxes->messages.isEmpty());
    }

    // The "Employee ID" branch lists the employees by id, as numbers, whatever order they were
    // stored in and however recently one was saved (on PostgreSQL a saved row moves to the
    // end of the table).
    void treeListsIdsInOrder()
    {
        for (long id : {10, 2, 9, 1})
            addEmployee(id, QStringLiteral("Staff%1").arg(id), QStringLiteral("Al"));
        exec(QStringLiteral("UPDATE [Employee] SET [Firstname] = 'Bo' WHERE [empid] = 1"));
        CEmpSelectSheet picker(QStringLiteral("Employee Lookup"));
        picker.Create();
        QVERIFY(picker.SetActivePage(&picker.m_treePage));
        CEmpSelect& tree = picker.m_treePage;
        QVERIFY(settleUntil([&] { return !tree.IsFilling(); }));
        QCOMPARE(children(treeItem(tree.GetTree(), {2})),
                 (QStringList{"1 - Staff1, Bo M", "2 - Staff2, Al M", "9 - Staff9, Al M", "10 - Staff10, Al M"}));
    }

    // The counts stand whole beside each other in their box up to seven digits (a company of
    // a million employees), as the fill writes them.
    void treeCountsFitSevenDigits()
    {
        CEmpSelectSheet picker(QStringLiteral("Employee Lookup"));
        picker.Create();
        QVERIFY(picker.SetActivePage(&picker.m_treePage));
        CEmpSelect& tree = picker.m_treePage;
        QVERIFY(settleUntil([&] { return !tree.IsFilling(); }));
        tree.SetDlgItemText(CEmpSelect::IDC_CURRENT, QStringLiteral("Current Employees: 1000000"));
        tree.SetDlgItemText(CEmpSelect::IDC_LEFT, QStringLiteral("Employees Left: 1000000"));
        auto* current = tree.GetDlgItem<QWidget>(CEmpSelect::IDC_CURRENT);
        auto* left = tree.GetDlgItem<QWidget>(CEmpSelect::IDC_LEFT);
        QVERIFY(current && left);
        QGroupBox* box = nullptr;
        for (QGroupBox* each : tree.findChildren<QGroupBox*>())
            if (each->geometry().contains(current->geometry().center()))
                box = each;
        QVERIFY(box);
        for (QWidget* label : {current, left}) {
            QVERIFY2(label->sizeHint().width() <= label->width(),
                     qPrintable(QStringLiteral("%1: %2 wide for %3")
                                    .arg(label->property("text").toString())
                                    .arg(label->width())
                                    .arg(label->sizeHint().width())));
            QVERIFY(box->geometry().contains(label->geometry()));
        }
        QVERIFY(current->geometry().right() < left->geometry().left());
    }

    // Names that arrive over many batches, in no order and in mixed case, stand under each
    // letter as if they had come at once: case aside first, then by case. The item the user
    // chose while they arrive stays chosen.
    void treeKeepsLettersSortedAcrossBatches()
    {
        const int count = 2500;
        const QStringList surnames{"Smith", "smith", "SMITH", "Shaw", "sharp", "Ng"};
        const QStringList forenames{"anna", "Anna", "Bob", "bob", "Zed", "7up"};
        // Some hundreds of rows a statement.
        QStringList rows;
        for (int id = 1; id <= count; ++id) {
            const int scrambled = (id * 7919) % count;
            rows << QStringLiteral("(%1, '%2%3', '%4%5', 'M', %6, 0)")
                        .arg(id)
                        .arg(surnames.at(scrambled % surnames.size()))
                        .arg(scrambled % 97)
                        .arg(forenames.at(id % forenames.size()))
                        .arg(scrambled % 89)
                        .arg(id % 10 == 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
            if (rows.size() == 250 || id == count) {
                exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname], [Middle Names], [left], "
                                    "[SecLevel]) VALUES ") +
                     rows.join(QStringLiteral(", ")));
                rows.clear();
            }
        }
        CEmpSelectSheet picker(QStringLiteral("Employee Lookup"));
        picker.Create();
        QVERIFY(picker.SetActivePage(&picker.m_treePage));
        CEmpSelect& tree = picker.m_treePage;
        QTreeView* widget = tree.GetTree();
        // The first letter item to arrive under Surname: its first employee is chosen.
        QVERIFY(settleUntil([&] {
            const QModelIndex byName = treeItem(widget, {0});
            return !tree.IsFilling() || (byName.isValid() && widget->model()->rowCount(byName) > 0 &&
                                         widget->model()->rowCount(treeItem(widget, {0, 0})) > 0);
        }));
        const QPersistentModelIndex chosen = treeItem(widget, {0, 0, 0});
        const QString chosenText = chosen.data().toString();
        const qlonglong chosenId = chosen.data(Qt::UserRole).toLongLong();
        widget->setCurrentIndex(chosen);
        QVERIFY(settleUntil([&] { return !tree.IsFilling(); }));
        QCOMPARE(QPersistentModelIndex(widget->currentIndex()), chosen);
        QCOMPARE(chosen.data().toString(), chosenText);
        QCOMPARE(chosen.data(Qt::UserRole).toLongLong(), chosenId);
        const auto sortsBefore = [](const QString& a, const QString& b) {
            const int c = QString::compare(a, b, Qt::CaseInsensitive);
            return c != 0 ? c < 0 : a < b;
        };
        for (int root = 0; root < 2; ++root) {
            int listed = 0;
            QStringList letters;
            for (int l = 0; l < widget->model()->rowCount(treeItem(widget, {root})); ++l) {
                const QModelIndex letter = treeItem(widget, {root, l});
                letters << letter.data().toString();
                const QStringList names = children(letter);
                QStringList sorted = names;
                std::stable_sort(sorted.begin(), sorted.end(), sortsBefore);
                QCOMPARE(names, sorted);
                listed += names.size();
            }
            QStringList sortedLetters = letters;
            sortedLetters.sort();
            QCOMPARE(letters, sortedLetters);
            QCOMPARE(listed, count);
        }
        QCOMPARE(children(treeItem(widget, {1})), (QStringList{"!", "A", "B", "Z"}));
        QCOMPARE(widget->model()->rowCount(treeItem(widget, {2})), count);
    }

    // Stop ends a fill after the row it reads; Refresh is refused while a fill runs.
    void stopEndsTheFill()
    {
        addMany(15);
        CEmpSelectSheet picker(QStringLiteral("Employee Lookup"));
        picker.Create();
        QVERIFY(picker.SetActivePage(&picker.m_treePage));
        CEmpSelect& tree = picker.m_treePage;
        QVERIFY(tree.IsFilling());
        tree.OnRefresh(); // refused: nothing restarts
        tree.OnStop();
        QVERIFY(settleUntil([&] { return !tree.IsFilling(); }));
        QVERIFY(!app->m_eventSearchRunning.IsSet());
        QVERIFY(tree.GetTree()->model()->rowCount(treeItem(tree.GetTree(), {2})) < 32768);
        QVERIFY(picker.isVisible());
    }

    // Closing the selector's window, its Close button, or the program while the tree fills
    // ends the fill and closes the window whole.
    void closeDuringFill_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("window") << 0;
        QTest::newRow("tree Close") << 1;
        QTest::newRow("search Close") << 2;
        QTest::newRow("program") << 3;
    }
    void closeDuringFill()
    {
        QFETCH(int, how);
        addMany(15);
        CMainFrame frame(*app);
        QVERIFY(openSelectorIn(frame));
        CDocTemplate* docTemplate = app->GetDocTemplate(QStringLiteral("CEmpSelectView"));
        QCOMPARE(int(docTemplate->GetDocuments().size()), 1);
        auto* view = dynamic_cast<CEmpSelectView*>(docTemplate->GetDocuments().front()->GetViews().front());
        QVERIFY(view);
        CEmpSelectSheet* sheet = view->GetSheet();
        QVERIFY(sheet->SetActivePage(&sheet->m_treePage));
        QVERIFY(app->m_eventSearchRunning.IsSet());
        switch (how) {
        case 0:
            view->GetParentFrame()->close();
            break;
        case 1:
            sheet->m_treePage.OnClose();
            break;
        case 2:
            sheet->m_searchPage.OnClose();
            break;
        default: // the exit: the guards stop the fill, then every window goes
            QVERIFY(app->SaveAllModified());
            QVERIFY(!app->m_eventSearchRunning.IsSet());
            app->CloseAllDocuments(true);
            break;
        }
        QVERIFY(settleUntil([&] { return docTemplate->GetDocuments().empty(); }));
        QVERIFY(!app->m_eventSearchRunning.IsSet());
        QVERIFY(!app->m_eventStopSearchAndClose.IsSet());
    }

    // The exit while the fill is still inside its statement (held there by another user's lock
    // of the table): the exit cancels the statement and waits for the fill's end, so no worker
    // goes on reading on its connection, and it does not wait out the lock. The cancel is the
    // stop asked for, no error: only the exit's question is shown.
    void exitWhileTheFillWaitsInItsStatement()
    {
        if (!TestDb::isPostgres())
            QSKIP("On SQLite the tree reads from a snapshot of its own, which no lock holds back");
        addMany(4);
        const std::unique_ptr<CDatabase> locker = lockTheTable();
        const std::unique_ptr<CDatabase> watch = TestDb::open(connect);
        CMainFrame frame(*app);
        QVERIFY(treeFillWaits(frame, *watch));
        boxes->messages.clear();
        QElapsedTimer took;
        took.start();
        const bool exits = app->SaveAllModified();
        const qint64 tookMs = took.elapsed();
        const bool stillRunning = app->m_eventSearchRunning.IsSet();
        const int waiting = TestWait::LockWaiters(*watch);
        unlock(*locker);
        QVERIFY(exits);
        QVERIFY(!stillRunning);
        QCOMPARE(waiting, 0);
        // The program's lock wait is ten seconds: a cancelled statement ends far inside it.
        QVERIFY2(tookMs < 5000, qPrintable(QString::number(tookMs)));
        app->CloseAllDocuments(true);
        QVERIFY(settleUntil([&] { return selectorView() == nullptr; }));
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("Do you wish to exit %1?").arg(CKybApp::ProductName())});
    }

    // The picker's Stop, its Close and its window's close while the fill is inside its
    // statement, held there by another user's lock: the statement is cancelled, as the stop
    // asked for and no error, rather than waited out to the lock's time-out and told as
    // another user's save; a close then closes the window, a Stop leaves it open to refresh.
    void aStopOrCloseWhileTheFillWaitsInItsStatement_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Stop") << 0;
        QTest::newRow("the page's Close") << 1;
        QTest::newRow("the window's close") << 2;
    }
    void aStopOrCloseWhileTheFillWaitsInItsStatement()
    {
        QFETCH(int, how);
        if (!TestDb::isPostgres())
            QSKIP("On SQLite the tree reads from a snapshot of its own, which no lock holds back");
        addMany(4);
        const std::unique_ptr<CDatabase> locker = lockTheTable();
        const std::unique_ptr<CDatabase> watch = TestDb::open(connect);
        CMainFrame frame(*app);
        CEmpSelectSheet* sheet = treeFillWaits(frame, *watch);
        QVERIFY(sheet);
        CEmpSelectView* view = selectorView();
        boxes->messages.clear();
        if (how == 0)
            sheet->m_treePage.OnStop();
        else if (how == 1)
            sheet->m_treePage.OnClose();
        else
            view->GetParentFrame()->close();
        const bool stillRunning = app->m_eventSearchRunning.IsSet();
        const int waiting = TestWait::LockWaiters(*watch);
        // The window goes, or stays, while the other user still holds the table.
        const bool settled = settleUntil([&] { return how == 0 || selectorView() == nullptr; });
        const bool open = selectorView() != nullptr;
        unlock(*locker);
        QVERIFY(!stillRunning);
        QCOMPARE(waiting, 0);
        QVERIFY(settled);
        QCOMPARE(open, how == 0);
        QVERIFY2(boxes->messages.isEmpty(), qPrintable(boxes->messages.join(QLatin1Char('|'))));
        app->CloseAllDocuments(true);
        QVERIFY(settleUntil([&] { return selectorView() == nullptr; }));
    }

    // The program ended by a signal (a log-out, kill) while the fill is inside its statement,
    // held there by another user's lock: that end asks no question, and goes through the
    // start-up's end, which cancels the statement and waits for the fill before the windows
    // and the application go, so no worker is left reading on its connection (nor waiting
    // on the server) as the process ends. The cancel is no error to tell.
    void aSignalEndWhileTheFillWaitsInItsStatement()
    {
        if (!TestDb::isPostgres())
            QSKIP("On SQLite the tree reads from a snapshot of its own, which no lock holds back");
        addMany(4);
        const std::unique_ptr<CDatabase> locker = lockTheTable();
        const std::unique_ptr<CDatabase> watch = TestDb::open(connect);
        CMainFrame frame(*app);
        QVERIFY(treeFillWaits(frame, *watch));
        boxes->messages.clear();
        {
            // The end of a run the signal ended: its frame is the test's.
            CStartup ended(*app, CStartup::Frame{});
        }
        const bool stillRunning = app->m_eventSearchRunning.IsSet();
        const int waiting = TestWait::LockWaiters(*watch);
        unlock(*locker);
        QVERIFY(!stillRunning);
        QCOMPARE(waiting, 0);
        app->CloseAllDocuments(true);
        QVERIFY(settleUntil([&] { return selectorView() == nullptr; }));
        QVERIFY2(boxes->messages.isEmpty(), qPrintable(boxes->messages.join(QLatin1Char('|'))));
    }

    // A picker that goes while its fill waits inside its statement does not wait for it: the
    // statement is cancelled, and nothing is said of it.
    void aPickerGoneWhileItsFillWaitsInItsStatement()
    {
        if (!TestDb::isPostgres())
            QSKIP("On SQLite the tree reads from a snapshot of its own, which no lock holds back");
        addMany(4);
        const std::unique_ptr<CDatabase> locker = lockTheTable();
        const std::unique_ptr<CDatabase> watch = TestDb::open(connect);
        QElapsedTimer took;
        {
            CEmpSelectSheet picker(QStringLiteral("Employee Lookup"));
            picker.Create();
            QVERIFY(picker.SetActivePage(&picker.m_treePage));
            QVERIFY(TestWait::Until([&] { return TestWait::LockWaiters(*watch) > 0; }));
            took.start();
        }
        const qint64 tookMs = took.elapsed();
        const bool stillRunning = app->m_eventSearchRunning.IsSet();
        const int waiting = TestWait::LockWaiters(*watch);
        unlock(*locker);
        QVERIFY(!stillRunning);
        QCOMPARE(waiting, 0);
        // The program's lock wait is ten seconds: a cancelled statement ends far inside it.
        QVERIFY2(tookMs < 5000, qPrintable(QString::number(tookMs)));
        QCoreApplication::processEvents();
        QVERIFY2(boxes->messages.isEmpty(), qPrintable(boxes->messages.join(QLatin1Char('|'))));
    }

    // While one selector's tree fills, another selector closes by its window or its Close
    // buttons, and its Stop stops nothing: the filling selector fills on to the end.
    void otherWindowsAnswerForThemselves_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("window") << 0;
        QTest::newRow("tree Close") << 1;
        QTest::newRow("search Close") << 2;
        QTest::newRow("Stop") << 3;
    }
    void otherWindowsAnswerForThemselves()
    {
        QFETCH(int, how);
        addMany(15);
        CMainFrame frame(*app);
        QVERIFY(openSelectorIn(frame));
        frame.RouteCommand(32804);
        CDocTemplate* docTemplate = app->GetDocTemplate(QStringLiteral("CEmpSelectView"));
        QCOMPARE(int(docTemplate->GetDocuments().size()), 2);
        auto selector = [&](int i) {
            const auto documents = docTemplate->GetDocuments();
            auto it = documents.begin();
            std::advance(it, i);
            return dynamic_cast<CEmpSelectView*>((*it)->GetViews().front());
        };
        CEmpSelectView* filling = selector(0);
        CEmpSelectView* other = selector(1);
        QVERIFY(filling && other);
        QVERIFY(other->GetSheet()->SetActivePage(&other->GetSheet()->m_treePage));
        QVERIFY(settleUntil([&] { return !other->GetSheet()->m_treePage.IsFilling(); }));
        CEmpSelect& tree = filling->GetSheet()->m_treePage;
        QVERIFY(filling->GetSheet()->SetActivePage(&tree));
        QVERIFY(tree.IsFilling());
        switch (how) {
        case 0:
            other->GetParentFrame()->close();
            break;
        case 1:
            other->GetSheet()->m_treePage.OnClose();
            break;
        case 2:
            other->GetSheet()->m_searchPage.OnClose();
            break;
        default:
            other->GetSheet()->m_treePage.OnStop();
            break;
        }
        QVERIFY(settleUntil([&] { return !tree.IsFilling(); }));
        // The closed window goes once the loop has deleted it.
        QVERIFY(settleUntil([&] { return int(docTemplate->GetDocuments().size()) == (how == 3 ? 2 : 1); }));
        QCOMPARE(selector(0), filling);
        QCOMPARE(tree.GetTree()->model()->rowCount(treeItem(tree.GetTree(), {2})), 32768);
        QVERIFY(!app->m_eventStopSearchAndClose.IsSet());
    }

    // Escape on the tree page closes the selector's window, as on the search page; while the
    // tree fills, once the fill has stopped.
    void escapeOnTreeClosesTheSelector_data()
    {
        QTest::addColumn<bool>("filling");
        QTest::newRow("filled") << false;
        QTest::newRow("filling") << true;
    }
    void escapeOnTreeClosesTheSelector()
    {
        QFETCH(bool, filling);
        if (filling)
            addMany(15);
        else
            addEmployee(7, QStringLiteral("Carter"), QStringLiteral("Cy"));
        CMainFrame frame(*app);
        QVERIFY(openSelectorIn(frame));
        CDocTemplate* docTemplate = app->GetDocTemplate(QStringLiteral("CEmpSelectView"));
        auto* view = dynamic_cast<CEmpSelectView*>(docTemplate->GetDocuments().front()->GetViews().front());
        QVERIFY(view);
        CEmpSelectSheet* sheet = view->GetSheet();
        QVERIFY(sheet->SetActivePage(&sheet->m_treePage));
        if (!filling)
            QVERIFY(settleUntil([&] { return !sheet->m_treePage.IsFilling(); }));
        QVERIFY(sheet->m_treePage.IsFilling() == filling);
        QTest::keyClick(sheet->m_treePage.GetTree(), Qt::Key_Escape);
        QVERIFY(settleUntil([&] { return docTemplate->GetDocuments().empty(); }));
        QVERIFY(!app->m_eventSearchRunning.IsSet());
    }

    // The selector can be sized and maximised: the search results and the tree take the
    // room, the buttons beside the tree follow it.
    void selectorListsGrowWithTheWindow()
    {
        addEmployee(7, QStringLiteral("Carter"), QStringLiteral("Cy"));
        CMainFrame frame(*app);
        QVERIFY(openSelectorIn(frame));
        CEmpSelectView* view = selectorView();
        QVERIFY(view);
        CMDIChildWnd* child = view->GetParentFrame();
        QVERIFY(child->windowFlags() & Qt::WindowMaximizeButtonHint);
        CEmpSelectSheet* sheet = view->GetSheet();
        QWidget* results = sheet->m_searchPage.GetDlgItem(CSearchEmployee::IDC_RESULTS);
        QVERIFY(results);
        const QSize first = results->size();
        const QSize grow(400, 200);
        child->resize(child->size() + grow);
        QCoreApplication::processEvents();
        QCOMPARE(results->size(), first + grow);

        QVERIFY(sheet->SetActivePage(&sheet->m_treePage));
        QVERIFY(settleUntil([&] { return !sheet->m_treePage.IsFilling(); }));
        QTreeView* tree = sheet->m_treePage.GetTree();
        QWidget* select = sheet->m_treePage.GetDlgItem(CEmpSelect::IDC_SELECT);
        QVERIFY(select->geometry().left() > tree->geometry().right());
        const QSize treeBefore = tree->size();
        child->resize(child->size() + grow);
        QCoreApplication::processEvents();
        QCOMPARE(tree->size(), treeBefore + grow);
        QVERIFY(select->geometry().left() > tree->geometry().right());
        QVERIFY(select->geometry().right() < sheet->m_treePage.width());
    }

    // The search results print under their column line, one row each, and a blank line
    // before the count of employees.
    void searchResultsReport()
    {
        addEmployee(7, QStringLiteral("Carter"), QStringLiteral("Cy"), false, QStringLiteral("SALES"));
        addEmployee(8, QStringLiteral("Carver"), QStringLiteral("Di"), false, QStringLiteral("SALES"));
        CMainFrame frame(*app);
        QVERIFY(openSelectorIn(frame));
        CEmpSelectView* view = selectorView();
        QVERIFY(view);
        CSearchEmployee& page = view->GetSheet()->m_searchPage;
        page.GetCriteriaSheet()->m_mainPage.SetDlgItemText(1010, QStringLiteral("Car"));
        page.OnSearch();
        QCOMPARE(view->GetSheet()->m_nReportMode, int(CUpdateWizardView::kReportSearchResults));
        QTemporaryDir dir;
        SetPrintDialogHook([pdf = dir.filePath(QStringLiteral("results.pdf"))](QPrinter& printer) {
            printer.setOutputFileName(pdf);
            return IDOK;
        });
        QVERIFY(view->OnCmdMsg(ID_FILE_PRINT, nullptr));
        SetPrintDialogHook({});
        QFile file(view->GetReportFile().GetPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString report = QString::fromUtf8(file.readAll());
        QVERIFY2(report.contains(QStringLiteral(
                     "#T#Employee Search Results\n\n#E#Employee Surname: Car\n\n#C#Employee ID,Surname                            ,"
                     "Other Names                              ,Department                              ,"
                     "Location                                ,\n#L#~7|Carter|Cy M|SALES|SALES|\n"
                     "#L#~8|Carver|Di M|SALES|SALES|\n\n#Z#Number of Employees:|2|||\n")),
                 qPrintable(report));
    }

    // A search its own check refuses leaves the list and its heading as they were: the
    // printed results stay headed by the criteria that found them. The next search that runs
    // heads them with its own.
    void refusedSearchKeepsTheHeadingOfItsResults_data()
    {
        QTest::addColumn<int>("rangeButton");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("days out of range") << 1015 << "9999" << "" << "" << "Please enter an integer between 0 and 366.";
        QTest::newRow("dates the wrong way round")
            << 1014 << "0" << "01/02/2024" << "01/01/2024" << "Invalid date range.";
    }
    void refusedSearchKeepsTheHeadingOfItsResults()
    {
        QFETCH(int, rangeButton);
        QFETCH(QString, days);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, refusal);
        for (long id = 1; id <= 3; ++id)
            addEmployee(id, QStringLiteral("O'Connor"), QStringLiteral("Pat%1").arg(id), false, QStringLiteral("SALES"));
        addEmployee(4, QStringLiteral("Smith"), QStringLiteral("Jo"), false, QStringLiteral("SALES"));
        addEmployee(5, QStringLiteral("Smith"), QStringLiteral("Lu"), false, QStringLiteral("SALES"));
        CMainFrame frame(*app);
        QVERIFY(openSelectorIn(frame));
        CEmpSelectView* view = selectorView();
        QVERIFY(view);
        CSearchEmployee& page = view->GetSheet()->m_searchPage;
        CSearchSheetEmployee* criteria = page.GetCriteriaSheet();
        QTemporaryDir dir;
        const auto printed = [&] {
            SetPrintDialogHook([pdf = dir.filePath(QStringLiteral("results.pdf"))](QPrinter& printer) {
                printer.setOutputFileName(pdf);
                return IDOK;
            });
            const bool ok = view->OnCmdMsg(ID_FILE_PRINT, nullptr);
            SetPrintDialogHook({});
            QFile file(view->GetReportFile().GetPath());
            return ok && file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        criteria->m_mainPage.SetDlgItemText(1010, QStringLiteral("O'C"));
        page.OnSearch();
        QCOMPARE(page.GetResults()->GetRowCount(), 3);

        criteria->m_mainPage.SetDlgItemText(1010, QStringLiteral("Smith"));
        QVERIFY(criteria->SetActivePage(&criteria->m_datePage));
        criteria->m_datePage.GetDlgItem<QAbstractButton>(1150)->click();
        criteria->m_datePage.GetDlgItem<QAbstractButton>(rangeButton)->click();
        criteria->m_datePage.SetDlgItemText(1619, days);
        criteria->m_datePage.SetDlgItemText(1102, start);
        criteria->m_datePage.SetDlgItemText(1103, end);
        page.OnSearch();
        QCOMPARE(boxes->messages, QStringList{refusal});
        QCOMPARE(listedIds(*page.GetResults()), (QList<long>{1, 2, 3}));
        QString report = printed();
        QVERIFY2(report.contains(QStringLiteral("#E#Employee Surname: O'C\n\n#C#")),
                 qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("#L#~1|O'Connor|Pat1 M|SALES|SALES|\n")), qPrintable(report));
        QVERIFY2(!report.contains(QStringLiteral("Smith")), qPrintable(report));

        // The criteria put right, the search runs and heads its results.
        criteria->m_datePage.GetDlgItem<QAbstractButton>(1149)->click();
        page.OnSearch();
        QCOMPARE(boxes->messages.size(), 1);
        QCOMPARE(listedIds(*page.GetResults()), (QList<long>{4, 5}));
        report = printed();
        QVERIFY2(report.contains(QStringLiteral("#E#Employee Surname: Smith\n")), qPrintable(report));
        QVERIFY2(!report.contains(QStringLiteral("O'C")), qPrintable(report));
    }

    // The modal lookup answers the chosen employee's id.
    void modalLookupReturnsId()
    {
        addEmployee(7, QStringLiteral("Carter"), QStringLiteral("Cy"));
        addEmployee(8, QStringLiteral("Dunn"), QStringLiteral("Di"));
        // A failed check below must not leave the picker open; the bound is far beyond any
        // load, and goes with the test.
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        bound.start(TestWait::kBoundMs);
        QTimer::singleShot(0, [] {
            auto* picker = qobject_cast<CEmpSelectSheet*>(QApplication::activeModalWidget());
            QVERIFY(picker);
            QVERIFY(!picker->m_searchPage.GetDlgItem(CSearchEmployee::IDC_PRINT)->isVisible());
            picker->m_searchPage.GetCriteriaSheet()->m_mainPage.SetDlgItemText(1010, QStringLiteral("Dun"));
            picker->m_searchPage.OnSearch(); // one match: it is chosen at once
        });
        QCOMPARE(LookUpEmployeeId(), 8L);
    }

    // An employee under a letter is chosen from the tree by Enter or a double-click; a letter
    // chosen chooses nothing.
    void treeChoosesTheEmployee_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("Enter") << false;
        QTest::newRow("double-click") << true;
    }
    void treeChoosesTheEmployee()
    {
        QFETCH(bool, doubleClick);
        addEmployee(7, QStringLiteral("Carter"), QStringLiteral("Cy"));
        addEmployee(8, QStringLiteral("Baker"), QStringLiteral("Di"));
        CEmpSelectSheet picker(QStringLiteral("Employee Lookup"));
        picker.m_bModal = true;
        picker.Create();
        picker.show();
        QVERIFY(picker.SetActivePage(&picker.m_treePage));
        QVERIFY(settleUntil([&] { return !picker.m_treePage.IsFilling(); }));
        QTreeView* tree = picker.m_treePage.GetTree();
        const auto choose = [&](const QModelIndex& item) {
            tree->expand(item.parent().parent());
            tree->expand(item.parent());
            tree->scrollTo(item);
            tree->setCurrentIndex(item);
            QCoreApplication::processEvents();
            if (doubleClick) {
                const QPoint at = tree->visualRect(item).center();
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
            } else {
                QTest::keyClick(tree, Qt::Key_Return);
            }
        };
        const QModelIndex carter = treeItem(tree, {0, 1, 0});
        QCOMPARE(carter.data().toString(), QStringLiteral("Carter, Cy M"));
        choose(carter.parent());
        QVERIFY(picker.m_strResult.isEmpty());
        choose(carter);
        QCOMPARE(picker.m_strResult, QStringLiteral("7"));
        QVERIFY(boxes->messages.isEmpty());
    }

    // An employee deleted since the list was filled is reported, not opened.
    void deletedEmployeeIsReported()
    {
        addEmployee(7, QStringLiteral("Carter"), QStringLiteral("Cy"));
        addEmployee(8, QStringLiteral("Carver"), QStringLiteral("Di"));
        CEmpSelectSheet picker(QStringLiteral("Employee Lookup"));
        picker.m_bModal = true;
        picker.Create();
        CSearchEmployee& page = picker.m_searchPage;
        page.OnSearch();
        QCOMPARE(page.GetResults()->GetRowCount(), 2);
        exec(QStringLiteral("DELETE FROM [Employee] WHERE [empid] = 7"));
        page.GetResults()->SelectRow(0);
        page.OnSelect();
        QCOMPARE(boxes->messages,
                 QStringList{"Employee 7 is no longer available. It may have been deleted by you or another user."});
        QVERIFY(picker.m_strResult.isEmpty());

        QVERIFY(picker.SetActivePage(&picker.m_treePage));
        QVERIFY(settleUntil([&] { return !picker.m_treePage.IsFilling(); }));
        exec(QStringLiteral("DELETE FROM [Employee] WHERE [empid] = 8"));
        QTreeView* tree = picker.m_treePage.GetTree();
        tree->setCurrentIndex(treeItem(tree, {2, 0}));
        picker.m_treePage.OnSelect();
        QCOMPARE(boxes->messages.last(),
                 QStringLiteral("This employee is no longer available. It may have been deleted by you or another "
                                "user."));
    }
};

PERSONNEL_TEST(EmployeePickerTest)
#include "tst_EmployeePicker.moc"
