/*
 * Drives the old training record dialog, its employee page and the course code list through their
 * own controls, against a database seeded for each test. A callback is queued first, then the
 * modal command starts; the callback types, presses OK and looks at the dialog before control
 * returns to the test. The test then compares the command's result, the messages the fixture
 * recorded and the rows stored. The fixture is shared state: it holds the connection, the message
 * list and the answer given to questions, so an answer must be set before the command that asks.
 */
#include "ActiveEmpDoc.h"
#include "EmpPage14.h"
#include "EmployeeFixture.h"
#include "FrameworkControls.h"
#include "CourseCodeDlg.h"
#include "OdbcStatement.h"
#include "PropertySheet.h"
#include "Resources.h"
#include "TestMain.h"
#include "TrainDlg.h"
#include "TabSet.h"
#include "TrainList.h"
#include "TrainingHarness.h"
#include "TypedListCtrl.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

// The seeded employee row, the active employee getter and the queries on stored records must agree
// on this id, or a saved record would not be found.
constexpr long kEmp = 7;

// A training record dialog whose row cannot be found again after it is saved, as when
// another user deleted it at once.
class CTrainDlgRowGone : public CTrainDlg
{
public:
    // The base is asked first so that an empty condition stays empty. Any other condition is
    // replaced by one that no row meets, so looking the saved row up again finds nothing.
    QString DesignedRowCondition(std::vector<QVariant>* values) override
    {
        return CTrainDlg::DesignedRowCondition(values).isEmpty() ? QString() : QStringLiteral("1 = 0");
    }
};

} // namespace

// The employee's old training records: the record dialog's checks, its page, and the list
// of course codes they use.
class TrainRecordsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmployeeFixture> f;
    // Declared after the fixture, so it is destroyed before it even when cleanup() has not reset
    // it.
    std::unique_ptr<CPropertySheet> sheet;

    // Gives the first column of the first row, or a null string when there is no row. A missing
    // record therefore fails a comparison with an expected value; as a number it reads as 0.
    QString text(const QString& sql)
    {
        OdbcStatement st(*f->db());
        st.execDirect(f->db()->rewriter().rewrite(sql));
        return st.fetch() ? st.getText(1) : QString();
    }
    // Runs command; body gets its dialog once it is up, and the dialog is cancelled if
    // body leaves it open.
    template <class Dlg> void withDialog(const std::function<void()>& command, const std::function<void(Dlg*)>& body)
    {
        // Queued before the command runs, because a modal command does not return until its dialog
        // has closed.
        TrainingHarness::whenUp<Dlg>([body](Dlg* dlg) {
            body(dlg);
            // A refused save leaves the dialog up, and without this Cancel the command would never
            // return. A failed check inside body returns from body alone, so the dialog is still
            // closed here. After a successful OK it is already hidden and is left alone.
            if (dlg->isVisible())
                dlg->template GetDlgItem<QPushButton>(IDCANCEL)->click();
        });
        command();
    }
    // Puts in the text as given, with no conversion, so malformed dates and numbers reach the
    // dialog's own checks. The course is not touched: unless a test picks one, the dialog's first
    // choice is saved.
    static void type(CTrainDlg* dlg, const QString& date, const QString& duration, const QString& cost,
                     const QString& expenses)
    {
        dlg->SetDlgItemText(CTrainDlg::IDC_DATE, date);
        dlg->SetDlgItemText(CTrainDlg::IDC_DURATION, duration);
        dlg->SetDlgItemText(CTrainDlg::IDC_COST, cost);
        dlg->SetDlgItemText(CTrainDlg::IDC_EXPENSES, expenses);
    }

private slots:
    void initTestCase() { RegisterFrameworkControls(); }
    void init()
    {
        // Qt Test calls init() before each data row as well as each plain test, so the row counts
        // below start from this seed and not from what an earlier row stored.
        f = std::make_unique<EmployeeFixture>();
        // Neither the page nor AddTrainingRecord is handed an employee by these tests; the id
        // comes from this getter.
        SetActiveEmpIdGetter([] { return kEmp; });
        f->exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname]) VALUES (%1, 'Trained')").arg(kEmp));
        // The tests rely on these two codes and their order: FA is entry 0 and MGT entry 1, both
        // in the dialog's course box and in the course code list.
        f->exec(QStringLiteral("INSERT INTO [v-courses] ([keyfield], [Description]) VALUES ('FA', 'First Aid')"));
        f->exec(QStringLiteral("INSERT INTO [v-courses] ([keyfield], [Description]) VALUES ('MGT', 'Managing')"));
    }
    void cleanup()
    {
        // Undone in the reverse order of set-up: the sheet with its page goes while the fixture
        // still exists, and the fixture goes last.
        sheet.reset();
        SetActiveEmpIdGetter({});
        f.reset();
    }

    // What Save refuses, in the order it checks, keeping what was typed.
    void saveChecks_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("expenses");
        // The employment dates are ISO text set straight into the dialog's fields, while the
        // course date is typed as day/month/year. Blank stands for no such date.
        QTest::addColumn<QString>("joined");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::newRow("saved") << "10/05/2004" << "2" << "100.50" << "20" << "2000-01-01" << "" << "";
        // Zero is below the smallest duration, 0.01, but is allowed for cost and expenses, whose
        // range starts at 0.
        QTest::newRow("duration 0") << "10/05/2004" << "0" << "0" << "0" << "" << ""
                                    << "Please enter a number between 0.01 and 100000.";
        QTest::newRow("expenses over the limit") << "10/05/2004" << "1" << "0" << "100001" << "" << ""
                                                 << "Please enter a number between 0 and 100000.";
        // An unfilled date mask. The numbers are in range, so the date is the one thing wrong.
        QTest::newRow("no date") << "  /  /    " << "1" << "0" << "0" << "" << "" << "Invalid date.";
        // 12.345 lies within the range for a cost, so it is the third decimal that is refused.
        QTest::newRow("three decimals of cost") << "10/05/2004" << "1" << "12.345" << "0" << "" << ""
                                               << "Please enter a valid cost.";
        QTest::newRow("three decimals of expenses") << "10/05/2004" << "1" << "0" << "1.001" << "" << ""
                                                   << "Please enter valid expenses.";
        QTest::newRow("before joining") << "10/05/2004" << "1" << "0" << "0" << "2004-06-01" << ""
                                        << "Date must be after employee join date.";
        // The leaving date is one day before the course, and the joining date is early enough not
        // to matter. The next row moves leaving to the course day itself, which is still allowed.
        QTest::newRow("after leaving") << "10/05/2004" << "1" << "0" << "0" << "2000-01-01" << "2004-05-09"
                                       << "Date must be before employee leaver date.";
        QTest::newRow("on the leaving day") << "10/05/2004" << "1" << "0" << "0" << "" << "2004-05-10" << "";
        // Three days from 3 May are 3, 4 and 5 May, so the last day meets the booked course on 5
        // May. The other rows with a valid date start on 10 May and stay clear of it.
        QTest::newRow("clashing with a booked course") << "03/05/2004" << "3" << "0" << "0" << "" << ""
                                                       << "There is already a training course within this date "
                                                          "range.";
    }
    void saveChecks()
    {
        QFETCH(QString, date);
        QFETCH(QString, duration);
        QFETCH(QString, cost);
        QFETCH(QString, expenses);
        QFETCH(QString, joined);
        QFETCH(QString, left);
        QFETCH(QString, message);
        // A diaried course of the employee on 5 May 2004.
        f->exec(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], "
                               "[StartDate], [EndDate], [Duration], [Status], [Type]) VALUES (1, 'X', 'X', "
                               "#2004-05-05#, #2004-05-05#, 1, 'Scheduled', 'Standard')"));
        // The place is what ties the booked course to this employee; the course row alone names
        // nobody.
        f->exec(QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Status]) VALUES "
                               "(1, %1, 'Scheduled')")
                    .arg(kEmp));
        CTrainSet set;
        QVERIFY(OpenSet(QString(), &set));
        bool closed = false;
        withDialog<CTrainDlg>([&] { closed = AddTrainingRecord(&set); },
                              [&](CTrainDlg* dlg) {
                                  // A new record starts today with nothing spent.
                                  QCOMPARE(dlg->m_strDate.left(10), QDate::currentDate().toString(Qt::ISODate));
                                  QCOMPARE(dlg->GetDlgItem<QComboBox>(CTrainDlg::IDC_COURSE)->currentText(),
                                           QStringLiteral("FA"));
                                  // Set once the dialog is up, so that these values, and not those
                                  // of the seeded employee, are the limits when OK is pressed.
                                  dlg->m_strDateEmployed = joined;
                                  dlg->m_strDateLeft = left;
                                  type(dlg, date, duration, cost, expenses);
                                  // MGT is not the default, so finding it stored shows that the
                                  // choice itself was saved.
                                  dlg->GetDlgItem<QComboBox>(CTrainDlg::IDC_COURSE)->setCurrentIndex(1);
                                  dlg->GetDlgItem<QPushButton>(IDOK)->click();
                                  if (!message.isEmpty())
                                      QCOMPARE(dlg->GetDlgItemText(CTrainDlg::IDC_DURATION), duration);
                              });
        // On a refusal it is the Cancel from withDialog that ends the dialog, and the command then
        // reports false.
        QCOMPARE(closed, message.isEmpty());
        // The whole list is compared, so a refusal must give exactly one message and a save none.
        QCOMPARE(f->messages, message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(CountRows(QStringLiteral("[e-training]")), message.isEmpty() ? 1 : 0);
        if (message.isEmpty())
            QCOMPARE(text(QStringLiteral("SELECT [CourseCode] FROM [e-training] WHERE [empid] = %1").arg(kEmp)),
                     QStringLiteral("MGT"));
    }

    // The page adds, shows, edits with the key locked, and deletes the employee's records.
    void pageAddsEditsAndDeletes()
    {
        auto* page = new CEmpPage14;
        sheet = std::make_unique<CPropertySheet>();
        sheet->AddPage(page);
        sheet->Create();
        withDialog<CTrainDlg>([page] { page->OnAdd(); },
                              [](CTrainDlg* dlg) {
                                  type(dlg, QStringLiteral("10/05/2004"), QStringLiteral("2.5"),
                                       QStringLiteral("100"), QStringLiteral("20"));
                                  dlg->GetDlgItem<QPushButton>(IDOK)->click();
                              });
        // The test does not refill the list: OnAdd has to show the new record itself. The course
        // was left alone, hence FA below.
        QCOMPARE(page->List()->GetRowCount(), 1);
        QCOMPARE(page->List()->GetCellText(0, 0), QStringLiteral("10/05/2004"));
        QCOMPARE(page->List()->GetCellText(0, 1), QStringLiteral("FA"));

        page->List()->SelectRow(0);
        withDialog<CTrainDlg>([page] { page->OnUpdate(); },
                              [](CTrainDlg* dlg) {
                                  QVERIFY(!dlg->GetDlgItem<QComboBox>(CTrainDlg::IDC_COURSE)->isEnabled());
                                  dlg->SetDlgItemText(CTrainDlg::IDC_DURATION, QStringLiteral("3"));
                                  dlg->GetDlgItem<QPushButton>(IDOK)->click();
                                  // Checked inside the callback, before withDialog could cancel,
                                  // so it is OK that closed the dialog.
                                  QVERIFY(!dlg->isVisible());
                              });
        // Compared as a number, so the way the database writes 3 as text does not matter.
        QCOMPARE(text(QStringLiteral("SELECT [DurationDays] FROM [e-training] WHERE [empid] = %1").arg(kEmp)).toDouble(),
                 3.0);
        // Checked before the deletion, because the question that asks is recorded as a message
        // too.
        QVERIFY(f->messages.isEmpty());

        f->answer = IDYES;
        page->List()->SelectRow(0);
        page->OnDelete();
        QCOMPARE(CountRows(QStringLiteral("[e-training]")), 0);
    }

    // The designed fields are written with the record, in its transaction: a row that cannot
    // be found again refuses the save whole, says so once the save is over, and the dialog
    // stays with what was typed.
    void designedFieldsThatCannotBeStoredRefuseTheSave()
    {
        CTrainSet set;
        QVERIFY(OpenSet(QString(), &set));
        // Both start at the opposite of what is expected, so the test fails if the dialog never
        // comes up.
        int result = IDOK;
        bool stayed = false;
        withDialog<CTrainDlg>(
            [&] {
                // Built by hand because AddTrainingRecord makes its own dialog and could not be
                // given this subclass. The mode and the set must be in place before DoModal.
                CTrainDlgRowGone dlg;
                dlg.m_strMode = QStringLiteral("ADD");
                dlg.m_pSet = &set;
                result = dlg.DoModal();
            },
            [&stayed](CTrainDlg* dlg) {
                type(dlg, QStringLiteral("10/05/2004"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"));
                dlg->GetDlgItem<QPushButton>(IDOK)->click();
                stayed = dlg->isVisible() && dlg->GetDlgItemText(CTrainDlg::IDC_DATE) == QLatin1String("10/05/2004");
            });
        // The result comes from the Cancel in withDialog, which shows that OK did not end the
        // dialog.
        QCOMPARE(result, int(IDCANCEL));
        QVERIFY(stayed);
        // No row may remain: the record written before the failed lookup has to be undone with it.
        QCOMPARE(CountRows(QStringLiteral("[e-training]")), 0);
        QCOMPARE(f->messages, QStringList{QStringLiteral("The record could not be read again.")});
    }

    // The course codes: a code in use stays, another goes after the question.
    void courseCodesInUseCannotBeDeleted()
    {
        // This record puts FA in use and leaves MGT free to be deleted.
        f->exec(QStringLiteral("INSERT INTO [e-training] ([empid], [CourseDate], [CourseCode], [DurationDays]) VALUES "
                               "(%1, #2004-05-10#, 'FA', 1)")
                    .arg(kEmp));
        CTrainList list;
        list.OnInitialUpdate();
        QCOMPARE(list.GetListCtrl()->GetRowCount(), 2);
        // Yes is the answer from the start, so FA staying is due to the refusal and not to a
        // declined question.
        f->answer = IDYES;
        list.GetListCtrl()->SelectRow(0);
        list.OnDelete();
        QCOMPARE(f->messages.last(), QStringLiteral("This course is in use. Cannot delete."));
        // The refused deletion removed nothing, so MGT is still in row 1.
        list.GetListCtrl()->SelectRow(1);
        list.OnDelete();
        QCOMPARE(f->messages.last(), QStringLiteral("Do you want to permanently delete this course?"));
        QCOMPARE(CountRows(QStringLiteral("[v-courses]")), 1);
        QCOMPARE(list.GetListCtrl()->GetRowCount(), 1);
    }

    // A course code another user deletes while the record dialog has it chosen refuses the
    // save in words, keeping what was typed; one still there is stored.
    void aCourseDeletedWhileTheDialogHasItChosen_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("course deleted: refused") << true;
        QTest::newRow("course still there: stored") << false;
    }
    void aCourseDeletedWhileTheDialogHasItChosen()
    {
        QFETCH(bool, deleted);
        CTrainSet set;
        QVERIFY(OpenSet(QString(), &set));
        bool closed = false;
        withDialog<CTrainDlg>([&] { closed = AddTrainingRecord(&set); },
                              [&](CTrainDlg* dlg) {
                                  type(dlg, QStringLiteral("10/05/2004"), QStringLiteral("2"), QStringLiteral("100"),
                                       QStringLiteral("20"));
                                  dlg->GetDlgItem<QComboBox>(CTrainDlg::IDC_COURSE)->setCurrentIndex(1);
                                  // Deleted after the course box was filled and MGT chosen, so the
                                  // dialog still offers a code that is no longer stored.
                                  if (deleted)
                                      f->exec(QStringLiteral("DELETE FROM [v-courses] WHERE [keyfield] = 'MGT'"));
                                  dlg->GetDlgItem<QPushButton>(IDOK)->click();
                                  // Read before withDialog cancels, while an open dialog still
                                  // means a refused save.
                                  QCOMPARE(dlg->isVisible(), deleted);
                                  if (!deleted)
                                      return;
                                  QCOMPARE(dlg->GetDlgItem<QComboBox>(CTrainDlg::IDC_COURSE)->currentText(),
                                           QStringLiteral("MGT"));
                                  QCOMPARE(dlg->GetDlgItemText(CTrainDlg::IDC_DURATION), QStringLiteral("2"));
                              });
        QCOMPARE(closed, !deleted);
        QCOMPARE(f->messages, deleted ? QStringList{QStringLiteral("This course has been deleted by another user.")}
                                      : QStringList{});
        QCOMPARE(CountRows(QStringLiteral("[e-training] WHERE [CourseCode] = 'MGT'")), deleted ? 0 : 1);
    }

    // The code dialog's refusals, in the order it checks.
    void courseCodeChecks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("message");
        QTest::newRow("saved") << "SAFE" << "Safety" << "";
        // The letters A to U make 21 characters, one more than the limit.
        QTest::newRow("more than 20 characters") << "ABCDEFGHIJKLMNOPQRSTU" << "Long"
                                                 << "Course: Please enter no more than 20 characters.";
        QTest::newRow("no code") << "" << "Nothing" << "Course code must be entered.";
        QTest::newRow("no description") << "NEW" << "" << "Course description must be entered.";
        QTest::newRow("apostrophe") << "O'B" << "Quote" << "Invalid character entered.";
        // Typed in lower case though the message shows capitals, so the comparison has to ignore
        // case.
        QTest::newRow("reserved word") << "<<all>>" << "All" << "Invalid value, you cannot enter <<ALL>> or <<BLANK>>.";
    }
    void courseCodeChecks()
    {
        QFETCH(QString, code);
        QFETCH(QString, description);
        QFETCH(QString, message);
        CTabSet2 set;
        // The set must know its table before OpenSet, which is given no query here.
        set.m_strDefaultSQL = QStringLiteral("[v-courses]");
        QVERIFY(OpenSet(QString(), &set));
        bool saved = false;
        withDialog<CCodeDlg>([&] { saved = AddCourseCode(&set); },
                             [&](CCodeDlg* dlg) {
                                 dlg->SetDlgItemText(CCourseCodeDlg::IDC_CODE, code);
                                 dlg->SetDlgItemText(CCourseCodeDlg::IDC_DESCRIPTION, description);
                                 dlg->GetDlgItem<QPushButton>(IDOK)->click();
                             });
        QCOMPARE(saved, message.isEmpty());
        QCOMPARE(f->messages, message.isEmpty() ? QStringList{} : QStringList{message});
        // The code goes into the SQL unescaped, which works because this runs just for a saved
        // code; the one with an apostrophe is refused and never gets here.
        if (saved)
            QCOMPARE(CountRows(QStringLiteral("[v-courses] WHERE [keyfield] = '%1'").arg(code)), 1);
        // Two codes come from init(), and a saved one makes three.
        QCOMPARE(CountRows(QStringLiteral("[v-courses]")), saved ? 3 : 2);
    }
};

PERSONNEL_TEST(TrainRecordsTest)
#include "tst_TrainRecords.moc"
