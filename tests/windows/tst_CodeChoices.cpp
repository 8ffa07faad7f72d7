#include "CodeColumnsFilled.h"
#include "CodeReferences.h"
#include "Control.h"
#include "Demo.h"
#include "DocTemplates.h"
#include "FrameworkControls.h"
#include "HistoryPage.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "MainFrame.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"
#include "ProfileSet.h"
#include "TestApp.h"
#include "TestMain.h"
#include "TypedListCtrl.h"
#include "WindowWalk.h"

#include <QComboBox>
#include <QHash>
#include <QSet>
#include <QTest>
#include <utility>

namespace {

// The codes of each list the code list names (its table: its codes), as the database has
// them when the walk begins.
using ListCodes = QHash<QString, QSet<QString>>;

ListCodes CodesOfEveryList(CDatabase& db)
{
    ListCodes codes;
    for (const CodeReference& ref : CodeReferences())
        for (const QString& table : {ref.codeTable, ref.orCodeTable}) {
            if (table.isEmpty() || codes.contains(table))
                continue;
            OdbcStatement st(db);
            st.execDirect(db.rewrite(QStringLiteral("SELECT [%1] FROM [%2]").arg(ref.codeColumn, table)));
            QSet<QString>& of = codes[table];
            while (st.fetch())
                of.insert(st.getText(1));
        }
    return codes;
}

// The list whose codes a combo offers, however it was filled: the one its fill noted, else
// one of at least two codes every one of which the combo offers (the one of most codes).
QString ListOffered(const QComboBox* combo, const ListCodes& codes)
{
    if (const QString noted = CodeListOf(combo); !noted.isEmpty())
        return noted;
    QSet<QString> offered;
    for (int i = 0; i < combo->count(); ++i)
        offered.insert(combo->itemText(i));
    QString best;
    for (auto it = codes.begin(); it != codes.end(); ++it)
        if (it->size() >= 2 && offered.contains(*it) && (best.isEmpty() || it->size() > codes.value(best).size()))
            best = it.key();
    return best;
}

// What is wrong with the code choices of a window: a combo that offers the codes of a list
// (noted by its fill, or found among its entries) and is told of no column its choice is
// stored in (nor that it only selects), or one bound to a column the code list does not
// name, or that names another list for it.
QStringList CodeChoiceFaults(QWidget* shown, const QString& at, const ListCodes& codes = {})
{
    QStringList faults;
    for (QComboBox* combo : shown->findChildren<QComboBox*>()) {
        const QString list = ListOffered(combo, codes);
        const QString bound = CodeColumnOf(combo);
        const QString name = QString::number(ControlId(combo));
        if (!bound.isEmpty()) {
            const QString table = bound.section(QLatin1Char('.'), 0, 0);
            const QString column = bound.section(QLatin1Char('.'), 1);
            const CodeReference* ref = CodeReferenceOf(table, column);
            if (!ref)
                faults << QStringLiteral("%1: combo %2 stores [%3].[%4], a column the code list does not name")
                              .arg(at, name, table, column);
            else if (!list.isEmpty() &&
                     std::any_of(CodeReferences().begin(), CodeReferences().end(),
                                 [&](const CodeReference& r) {
                                     return r.codeTable.compare(list, Qt::CaseInsensitive) == 0;
                                 }) &&
                     // A column may take the codes of two lists (a need's course), each
                     // by an entry of its own.
                     std::none_of(CodeReferences().begin(), CodeReferences().end(), [&](const CodeReference& r) {
                         return r.table.compare(table, Qt::CaseInsensitive) == 0 &&
                                r.column.compare(column, Qt::CaseInsensitive) == 0 &&
                                (r.codeTable.compare(list, Qt::CaseInsensitive) == 0 ||
                                 r.orCodeTable.compare(list, Qt::CaseInsensitive) == 0);
                     }))
                faults << QStringLiteral("%1: combo %2 offers the codes of [%3] for [%4].[%5], which the code "
                                         "list says holds those of [%6]")
                              .arg(at, name, list, table, column, ref->codeTable);
        } else if (!list.isEmpty() && !ChoiceOnly(combo)) {
            faults << QStringLiteral("%1: combo %2 offers the codes of [%3] and is bound to no known column")
                          .arg(at, name, list);
        }
    }
    return faults;
}

} // namespace

// Every combo of every window that offers the codes of a list says where its choice is
// stored, and the code list names that column: a save then finds the chosen code under its
// hold, and the code's delete counts the column's rows.
class CodeChoicesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<MessageBoxRecorder> boxes;
    std::unique_ptr<CKybApp> app;
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<WindowWalk> walk;
    QStringList faults;
    ListCodes codes;
    // The columns the walk found a combo stores its code in ("table.column", lower case).
    QSet<QString> bound;
    // The columns of the code list that hold codes in the demonstration company, or in the
    // fill of the code columns it leaves empty.
    QSet<QString> heldInTheDemo;
    bool walked = false;

    void noteBound(QWidget* shown)
    {
        for (const QComboBox* combo : shown->findChildren<QComboBox*>())
            if (const QString column = CodeColumnOf(combo); !column.isEmpty())
                bound.insert(column.toLower());
    }
    // Every window and page, once: the faults of their code choices, the columns they store.
    void walkEveryWindow()
    {
        if (std::exchange(walked, true))
            return;
        walk->PressPageButtons = true;
        walk->AnswerDialogs();
        walk->EveryWindow(*app->GetDatabase(false), [this] { walkOpenWindows(); });
        walk->StopAnswering();
        faults.removeDuplicates();
    }

    void walkOpenWindows()
    {
        walk->OpenWindows(true);
        walk->OpenWindows(false);
        app->CloseAllDocuments(true);
        WindowWalk::Settle();
    }

private slots:
    void initTestCase()
    {
        RegisterFrameworkControls();
        // Yes to the questions a page asks as it is left, so that every page is reached.
        boxes = std::make_unique<MessageBoxRecorder>(IDYES);
        {
            // The columns CodeReferencesTest finds by their codes, in its own database: the
            // demonstration's, and those it leaves empty once filled.
            auto filled = TestDb::open(TestDb::freshWithDemo(40));
            FillCodeColumnsTheDemoLeavesEmpty(*filled);
            for (const CodeReference& ref : CodeReferences()) {
                OdbcStatement st(*filled);
                st.execDirect(filled->rewrite(
                    QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [%2] > ''").arg(ref.table, ref.column)));
                if (st.fetch() && st.getText(1).toInt() > 0)
                    heldInTheDemo.insert((ref.table + QLatin1Char('.') + ref.column).toLower());
            }
        }
        WalkedProgram program = OpenWalkedProgram(40, [](CDatabase& db) {
            // The demonstration names its budget years as it names its holiday years: a budget
            // year of their own tells a combo of the one from a combo of the other.
            db.ExecuteSQL(QStringLiteral("INSERT INTO [ValidBudgetYear] ([BudgetYear], [Periods]) VALUES ('Walk', 12)"));
        });
        app = std::move(program.app);
        frame = std::move(program.frame);
        QVERIFY(frame);
        codes = CodesOfEveryList(*app->GetDatabase(false));
        WindowWalk::CancelOutsideDialogs(true);
        walk = std::make_unique<WindowWalk>(
            *frame, [this](QWidget* window, const QString& at) {
                noteBound(window);
                faults << CodeChoiceFaults(window, at, codes);
            },
            [this](QWidget* page, const QString& at) {
                // A dated page's first row chosen, so that its Edit opens the row's dialog.
                if (auto* history = dynamic_cast<CHistoryPage*>(page); history && history->List() &&
                                                                      history->List()->GetRowCount() > 0)
                    history->List()->SelectRow(0);
                noteBound(page);
                faults << CodeChoiceFaults(page, at, codes);
            });
    }
    void cleanupTestCase()
    {
        app->CloseAllDocuments(true);
        WindowWalk::Settle();
        walk.reset();
        WindowWalk::CancelOutsideDialogs(false);
        frame.reset();
        app.reset();
        boxes.reset();
    }

    // The check itself: a combo of a list bound to no column, or to a column the list lacks,
    // is found; one bound to a listed column, or that only selects, is not.
    void theCheckFindsAChoiceOutsideTheList_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("choiceOnly");
        QTest::addColumn<bool>("fault");
        QTest::newRow("bound to a listed column") << "Employee" << "DeptCode" << false << false;
        QTest::newRow("bound to a column the list lacks") << "Employee" << "Surname" << false << true;
        QTest::newRow("bound to no column") << QString() << QString() << false << true;
        QTest::newRow("only selects") << QString() << QString() << true << false;
        QTest::newRow("bound to a column of another list") << "Employee" << "LocCode" << false << true;
    }
    void theCheckFindsAChoiceOutsideTheList()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(bool, choiceOnly);
        QFETCH(bool, fault);
        QWidget window;
        auto* combo = new CLookupCombo(&window);
        NoteCodeList(combo, QStringLiteral("[v-dept]"));
        if (!table.isEmpty())
            BindCodeColumn(combo, table, column);
        if (choiceOnly)
            BindNoColumn(combo);
        QCOMPARE(!CodeChoiceFaults(&window, QStringLiteral("window")).isEmpty(), fault);
    }

    // A combo filled by hand, its list never noted, is known by the codes it offers: every
    // code of a list of two or more.
    void aComboFilledByHandIsFound_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("fault");
        const QStringList departments{"", "HR", "SALES"};
        QTest::newRow("every department, bound to no column") << departments << QString() << QString() << true;
        QTest::newRow("every department, bound to a column the list lacks")
            << departments << "Employee" << "Surname" << true;
        QTest::newRow("every department, bound to the employee's") << departments << "Employee" << "DeptCode" << false;
        QTest::newRow("every department, bound to the location") << departments << "Employee" << "LocCode" << true;
        QTest::newRow("some departments only") << QStringList{"HR"} << QString() << QString() << false;
        QTest::newRow("texts of its own") << QStringList{"Open", "Closed"} << QString() << QString() << false;
    }
    void aComboFilledByHandIsFound()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(bool, fault);
        const ListCodes lists{{QStringLiteral("v-dept"), {QStringLiteral("HR"), QStringLiteral("SALES")}},
                              {QStringLiteral("v-loc"), {QStringLiteral("LONDON"), QStringLiteral("LEEDS")}}};
        QWidget window;
        auto* combo = new QComboBox(&window);
        combo->addItems(entries);
        if (!table.isEmpty())
            BindCodeColumn(combo, table, column);
        QCOMPARE(!CodeChoiceFaults(&window, QStringLiteral("window"), lists).isEmpty(), fault);
    }

    // A column that takes the codes of two lists (a need's course: the diary's or a standard
    // course) may be offered either; a third list is still found.
    void aColumnOfTwoListsTakesEither_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("fault");
        QTest::newRow("the diary's courses") << "[DiariedCourse]" << false;
        QTest::newRow("the standard courses") << "[ValidStandardCourse]" << false;
        QTest::newRow("the departments") << "[v-dept]" << true;
    }
    void aColumnOfTwoListsTakesEither()
    {
        QFETCH(QString, list);
        QFETCH(bool, fault);
        QWidget window;
        auto* combo = new CLookupCombo(&window);
        NoteCodeList(combo, list);
        BindCodeColumn(combo, QStringLiteral("Employee_TrainingNeed"), QStringLiteral("CourseCode"));
        QCOMPARE(!CodeChoiceFaults(&window, QStringLiteral("window")).isEmpty(), fault);
    }

    void everyCodeChoiceIsInTheCodeList()
    {
        walkEveryWindow();
        for (const QString& fault : std::as_const(faults))
            qWarning("%s", qPrintable(fault));
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 code choices outside the code list").arg(faults.size())));
    }

    // Every entry of the code list, taken out, fails a test: the window whose combo stores
    // the column then stores a column the list does not name (above), or the column's codes
    // in the demonstration company, or in the fill of the columns it leaves empty, are then
    // codes of no entry (CodeReferencesTest::everyEntryTakenOutIsFound). An entry found by
    // neither road could go unseen.
    void everyEntryOfTheCodeListIsFoundTakenOut()
    {
        walkEveryWindow();
        QStringList unfound;
        for (const CodeReference& ref : CodeReferences()) {
            const QString column = (ref.table + QLatin1Char('.') + ref.column).toLower();
            if (!bound.contains(column) && !heldInTheDemo.contains(column))
                unfound << QStringLiteral("[%1].[%2]").arg(ref.table, ref.column);
        }
        unfound.removeDuplicates();
        QVERIFY2(unfound.isEmpty(), qPrintable(QStringLiteral("Chosen in no window and filled by no test: ") +
                                               unfound.join(QStringLiteral(", "))));
    }
};

PERSONNEL_TEST(CodeChoicesTest)
#include "tst_CodeChoices.moc"
