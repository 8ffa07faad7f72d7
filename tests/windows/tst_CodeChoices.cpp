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
#include "ProfileSet.h"
#include "TestApp.h"
#include "TestMain.h"
#include "TypedListCtrl.h"
#include "WindowWalk.h"

#include <QComboBox>
#include <QTest>

namespace {

// What is wrong with the code choices of a window: a combo that offers the codes of a list
// and is told of no column its choice is stored in (nor that it only selects), or one bound
// to a column the code list does not name, or that names another list for it.
QStringList CodeChoiceFaults(QWidget* shown, const QString& at)
{
    QStringList faults;
    for (QComboBox* combo : shown->findChildren<QComboBox*>()) {
        const QString list = CodeListOf(combo);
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
        const QString connect = TestDb::freshWithSchema();
        {
            auto db = TestDb::open(connect);
            Demo::fill(*db, 40);
            db->ExecuteSQL(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                                          "VALUES ('TU', '<<ALL>>', '<<ALL>>')"));
        }
        app = TestApp::on(connect);
        app->SetUserInitials(QStringLiteral("TU"));
        app->SetUserProfile(std::make_shared<CProfileSet>());
        frame = std::make_unique<CMainFrame>(*app);
        QVERIFY(frame->LoadFrame(128));
        RegisterDocTemplates(*app);
        frame->showMaximized();
        WindowWalk::CancelOutsideDialogs(true);
        walk = std::make_unique<WindowWalk>(
            *frame, [this](QWidget* window, const QString& at) { faults << CodeChoiceFaults(window, at); },
            [this](QWidget* page, const QString& at) {
                // A dated page's first row chosen, so that its Edit opens the row's dialog.
                if (auto* history = dynamic_cast<CHistoryPage*>(page); history && history->List() &&
                                                                      history->List()->GetRowCount() > 0)
                    history->List()->SelectRow(0);
                faults << CodeChoiceFaults(page, at);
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
        walk->PressPageButtons = true;
        walk->AnswerDialogs();
        walk->EveryWindow(*app->GetDatabase(false), [this] { walkOpenWindows(); });
        walk->StopAnswering();
        faults.removeDuplicates();
        for (const QString& fault : std::as_const(faults))
            qWarning("%s", qPrintable(fault));
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 code choices outside the code list").arg(faults.size())));
    }
};

PERSONNEL_TEST(CodeChoicesTest)
#include "tst_CodeChoices.moc"
