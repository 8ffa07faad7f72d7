#include "CodeReferences.h"
#include "DocTemplate.h"
#include "DesignedEdit.h"
#include "DynBasePage.h"
#include "DynUserDef.h"
#include "EmpDesignedFields.h"
#include "EmpPage1.h"
#include "EmpPage4.h"
#include "EmpPageBlank.h"
#include "EmpPageInitialJob.h"
#include "RecordConflict.h"
#include "EmployeeHold.h"
#include "PersonalFixture.h"
#include "TestMain.h"
#include "TestWait.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace {

// A user-added edit on the Main page, bound to a designed-field column, with no label of
// its own (a refusal names it by its column).
void designMainPageEdit(const char* column, bool onEmployee2)
{
    const QString name = QLatin1Char('[') + QLatin1String(column) + QLatin1Char(']');
    const int bound = onEmployee2 ? DynControlRecord::kSecondSetBase + int(Employee2DesignedColumns().indexOf(name))
                                  : int(EmployeeDesignedColumns().indexOf(name));
    QVERIFY(CDynUserDef::SaveLayout(CEmpPage1::IDD, DesignedEditRecord(10, 330, 120, bound).ToBytes()));
}

// The same on the page of the template given.
void designEdit(int templateId, const char* column, int top = 330)
{
    const QString name = QLatin1Char('[') + QLatin1String(column) + QLatin1Char(']');
    const int bound = DynControlRecord::kSecondSetBase + int(Employee2DesignedColumns().indexOf(name));
    QVERIFY(CDynUserDef::SaveLayout(templateId, DesignedEditRecord(10, top, 120, bound).ToBytes()));
}

QLineEdit* designedEdit(CBasePage* page)
{
    auto* designable = dynamic_cast<CDynBasePage*>(page);
    return designable ? FirstDesignedEdit(designable) : nullptr;
}

const QString kCreated = QStringLiteral(
    "Employee has been created successfully, do you wish to enter additional details for this employee?");

} // namespace

// A designed field on the employee record window is part of the employee: checked with his
// own fields before anything is written, written in the same transaction, and a change that
// the close asks about.
class DesignedFieldsSaveTest : public QObject
{
    Q_OBJECT

    PersonalWindow w;

    static CBasePage* active(CEmpView* view) { return static_cast<CBasePage*>(view->GetSheet()->GetActivePage()); }
    // A click on a page's tab, as the user gives it.
    static void clickTab(CEmpView* view, CPropertyPage* page)
    {
        CPropertySheetEX* sheet = view->GetSheet();
        auto* tabs = sheet->findChild<QTabBar*>();
        QVERIFY(tabs);
        const QRect tab = tabs->tabRect(sheet->GetPageIndex(page));
        QVERIFY2(tabs->rect().contains(tab), "the tab is out of sight");
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tab.center());
        PersonalWindow::settle();
        QCOMPARE(sheet->GetActivePage(), page);
    }
    // A click into a field, which takes the focus, and keys typed over what it showed.
    static void clickAndType(QLineEdit* field, const QString& text)
    {
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
        QVERIFY(field->hasFocus());
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // The other user of designedValueOverAnotherUsersNewerOne, in a process of his own: the
    // database and the value he types.
    static QStringList otherUser()
    {
        return qEnvironmentVariable("PERSONNEL_TEST_OTHER_USER").split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    static void type(QWidget* edit, const QString& text)
    {
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }
    long employeesNamed(const QString& surname)
    {
        return w.text(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [Surname] = '%1'").arg(surname)).toLong();
    }
    // Next up to the last page, then Finish, as the user clicks them; stops on a page that
    // refuses to be left.
    static void nextAndFinish(CEmpView* view)
    {
        CPropertySheetEX* sheet = view->GetSheet();
        for (int i = 0; i < int(EmpPage::Count) && !sheet->GetButton(ID_WIZFINISH)->isVisible(); ++i) {
            CBasePage* before = active(view);
            sheet->GetButton(ID_WIZNEXT)->click();
            PersonalWindow::settle();
            if (active(view) == before)
                return;
        }
        sheet->GetButton(ID_WIZFINISH)->click();
        PersonalWindow::settle();
    }

private slots:
    void init()
    {
        // The wizard of Enter is the user's own: the program's employment pages, each filled.
        w.standIns = !QByteArray(QTest::currentTestFunction()).startsWith("enter");
        if (const QStringList other = otherUser(); !other.isEmpty()) {
            w.startOn(other.at(0));
            return;
        }
        w.start();
    }
    void cleanup() { w.stop(); }

    // A new employee's designed field longer than its column is refused before anything is
    // stored; the wizard stays with what was typed, and the save after shortening stores
    // one employee, with the field.
    void newEmployeeWithADesignedFieldPastItsColumn()
    {
        designMainPageEdit("SurgeryPostcode", true);
        CEmpView* view = w.openNew();
        QVERIFY(view);
        CBasePage* main = active(view);
        QCOMPARE(main, view->GetPage(EmpPage::Main));
        setText(main, CEmpPage1::IDC_SURNAME, QStringLiteral("Postcode"));
        setText(main, CEmpPage1::IDC_FORENAME, QStringLiteral("Pat"));
        QLineEdit* postcode = designedEdit(main);
        QVERIFY(postcode);
        type(postcode, QStringLiteral("AB12 3CDEFG"));
        w.boxes->answer = IDNO;
        nextAndFinish(view);
        QCOMPARE(w.boxes->messages,
                 QStringList{QStringLiteral("SurgeryPostcode: Please enter no more than 10 characters.")});
        QCOMPARE(employeesNamed(QStringLiteral("Postcode")), 0L);
        QCOMPARE(w.text(QStringLiteral("SELECT COUNT(*) FROM [Employee]")).toLong(), long(PersonalWindow::kEmployees));
        QVERIFY(view->GetDocument()->IsNew());
        QCOMPARE(postcode->text(), QStringLiteral("AB12 3CDEFG"));

        if (active(view) != main)
            QVERIFY(view->GetSheet()->SetActivePage(view->GetSheet()->GetPageIndex(main)));
        postcode->setFocus();
        postcode->end(false);
        QTest::keyClick(postcode, Qt::Key_Backspace);
        QCOMPARE(postcode->text(), QStringLiteral("AB12 3CDEF"));
        w.boxes->messages.clear();
        nextAndFinish(view);
        QCOMPARE(w.boxes->messages, QStringList{kCreated});
        QCOMPARE(employeesNamed(QStringLiteral("Postcode")), 1L);
        QCOMPARE(w.text(QStringLiteral("SELECT COUNT(*) FROM [Employee]")).toLong(),
                 long(PersonalWindow::kEmployees) + 1);
        const long empid = w.text(QStringLiteral("SELECT [empid] FROM [Employee] WHERE [Surname] = 'Postcode'")).toLong();
        QCOMPARE(w.column(empid, QStringLiteral("SurgeryPostcode"), QStringLiteral("Employee2")),
                 QStringLiteral("AB12 3CDEF"));
    }

    // The record and its designed fields are one save: the database refusing the designed
    // fields leaves the record as it was, says why once the save is over, and keeps what was
    // typed.
    void designedFieldsRefusedRollTheRecordBack()
    {
        designMainPageEdit("UserDefChar11", true);
        if (TestDb::isPostgres())
            w.exec(QStringLiteral("ALTER TABLE [Employee2] ADD CONSTRAINT [NoRefused] "
                                  "CHECK ([UserDefChar11] IS NULL OR [UserDefChar11] <> 'Refused')"));
        else
            w.exec(QStringLiteral("CREATE TRIGGER [NoRefused] BEFORE UPDATE ON [Employee2] "
                                  "WHEN NEW.[UserDefChar11] = 'Refused' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        const QString surname = w.column(3, QStringLiteral("Surname"));
        CEmpView* view = w.open(3);
        QVERIFY(view);
        CBasePage* main = PersonalWindow::show<CBasePage>(view, EmpPage::Main);
        QVERIFY(main);
        setText(main, CEmpPage1::IDC_SURNAME, QStringLiteral("Renamed"));
        QLineEdit* colour = designedEdit(main);
        QVERIFY(colour);
        colour->setText(QString());
        type(colour, QStringLiteral("Refused"));
        QVERIFY(!view->SaveRecord(true));
        QCOMPARE(w.boxes->messages.size(), 1);
        QCOMPARE(w.column(3, QStringLiteral("Surname")), surname);
        QVERIFY(w.column(3, QStringLiteral("UserDefChar11"), QStringLiteral("Employee2")) != QLatin1String("Refused"));
        QCOMPARE(main->GetDlgItemText(CEmpPage1::IDC_SURNAME), QStringLiteral("Renamed"));
        QCOMPARE(colour->text(), QStringLiteral("Refused"));

        // Typed again, the save goes through whole.
        colour->setText(QStringLiteral("Accepted"));
        w.boxes->messages.clear();
        QVERIFY(view->SaveRecord(true));
        QCOMPARE(w.boxes->messages, QStringList());
        QCOMPARE(w.column(3, QStringLiteral("Surname")), QStringLiteral("Renamed"));
        QCOMPARE(w.column(3, QStringLiteral("UserDefChar11"), QStringLiteral("Employee2")), QStringLiteral("Accepted"));
    }

    // A designed field is written into its own employee's row alone, and only when typed
    // into: other employees whose designed fields hold the same values are not touched, nor
    // another user's value stored since the window read it.
    void designedFieldsReachTheirOwnRowAlone()
    {
        designMainPageEdit("UserDefChar12", true);
        // Every employee's designed fields alike, as in a company that has just started to use them.
        QStringList blank;
        for (const QString& column : Employee2DesignedColumns())
            blank << column + QStringLiteral(" = NULL");
        w.exec(QStringLiteral("UPDATE [Employee2] SET ") + blank.join(QStringLiteral(", ")));
        CEmpView* view = w.open(3);
        QVERIFY(view);
        CBasePage* main = PersonalWindow::show<CBasePage>(view, EmpPage::Main);
        QVERIFY(main);
        QLineEdit* field = designedEdit(main);
        QVERIFY(field);
        type(field, QStringLiteral("Mine"));
        QVERIFY(view->SaveRecord(true));
        QCOMPARE(w.column(3, QStringLiteral("UserDefChar12"), QStringLiteral("Employee2")), QStringLiteral("Mine"));
        QCOMPARE(w.text(QStringLiteral("SELECT COUNT(*) FROM [Employee2] WHERE [UserDefChar12] IS NOT NULL")).toLong(),
                 1L);

        // Another user's value, stored after this window's save; this user then saves a change
        // of his own fields only.
        w.exec(QStringLiteral("UPDATE [Employee2] SET [UserDefChar12] = 'Theirs' WHERE [empid] = 3"));
        setText(main, CEmpPage1::IDC_SURNAME, QStringLiteral("Renamed"));
        QVERIFY(view->SaveRecord(true));
        QCOMPARE(w.column(3, QStringLiteral("Surname")), QStringLiteral("Renamed"));
        QCOMPARE(w.column(3, QStringLiteral("UserDefChar12"), QStringLiteral("Employee2")), QStringLiteral("Theirs"));
    }

    // Keys typed only into a designed field are a change: Save is offered, and closing the
    // window, by its X or by Cancel, asks first.
    void typingIntoADesignedFieldIsAChange_data()
    {
        QTest::addColumn<bool>("newEmployee");
        QTest::addColumn<bool>("byCancel");
        QTest::addColumn<QString>("question");
        const QString save = QStringLiteral("Do you wish to save the changes?");
        const QString cancel = QStringLiteral("Do you wish to cancel?");
        QTest::newRow("employee, X") << false << false << save;
        QTest::newRow("employee, Cancel") << false << true << save;
        QTest::newRow("new employee, X") << true << false << cancel;
        QTest::newRow("new employee, Cancel") << true << true << cancel;
    }
    void typingIntoADesignedFieldIsAChange()
    {
        QFETCH(bool, newEmployee);
        QFETCH(bool, byCancel);
        QFETCH(QString, question);
        designMainPageEdit("UserDefChar11", true);
        CEmpView* view = newEmployee ? w.openNew() : w.open(3);
        QVERIFY(view);
        CBasePage* main = PersonalWindow::show<CBasePage>(view, EmpPage::Main);
        QVERIFY(main);
        QVERIFY(!view->GetDocument()->IsModified());
        QLineEdit* colour = designedEdit(main);
        QVERIFY(colour);
        type(colour, QStringLiteral("Teal"));
        QVERIFY(view->GetDocument()->IsModified());

        // Cancel to the save question, No to the cancel question: the window stays as typed.
        w.boxes->answer = newEmployee ? IDNO : IDCANCEL;
        if (byCancel)
            view->OnCmdMsg(CEmpView::ID_FILE_CANCEL, nullptr);
        else
            view->GetParentFrame()->close();
        PersonalWindow::settle();
        QCOMPARE(w.boxes->messages, QStringList{question});
        QCOMPARE(app()->GetDocTemplate(QStringLiteral("CEmpView"))->GetDocuments().size(), size_t(1));
        QCOMPARE(colour->text(), QStringLiteral("Teal"));
        if (newEmployee) // No, the default, keeps the typed work
            QCOMPARE(w.boxes->flags.last() & 0xF00u, unsigned(MB_DEFBUTTON2));
    }

    // The save of an employee another user has deleted meanwhile says so and stores
    // nothing, whether anything was typed or not.
    void savingADeletedEmployee_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("nothing typed") << QString();
        QTest::newRow("surname typed") << QStringLiteral("surname");
        QTest::newRow("designed field typed") << QStringLiteral("designed");
    }
    void savingADeletedEmployee()
    {
        QFETCH(QString, typed);
        designMainPageEdit("UserDefChar11", true);
        CEmpView* view = w.open(4);
        QVERIFY(view);
        CBasePage* main = PersonalWindow::show<CBasePage>(view, EmpPage::Main);
        QVERIFY(main);
        if (typed == QLatin1String("surname"))
            setText(main, CEmpPage1::IDC_SURNAME, QStringLiteral("Still Here"));
        else if (typed == QLatin1String("designed"))
            type(designedEdit(main), QStringLiteral("Teal"));
        // The other user's delete, as the program's deletes take it: holding him first.
        QVERIFY(w.other->BeginTrans());
        QVERIFY(HoldEmployee(*w.other, 4));
        w.other->ExecuteSQL(QStringLiteral("DELETE FROM [Employee2] WHERE [empid] = 4"));
        w.other->ExecuteSQL(QStringLiteral("DELETE FROM [Employee] WHERE [empid] = 4"));
        QVERIFY(w.other->CommitTrans());

        QVERIFY(!view->SaveRecord(true));
        QCOMPARE(w.boxes->messages, QStringList{EmployeeDeletedMessage()});
        QCOMPARE(w.text(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [empid] = 4")).toLong(), 0L);
        QCOMPARE(w.text(QStringLiteral("SELECT COUNT(*) FROM [Employee2] WHERE [empid] = 4")).toLong(), 0L);
        QVERIFY(FindOpenEmployeeDoc(4));
    }

    // A designed field bound to the manager an employee reports to is checked as the Work
    // page's field is, under the save's hold: an id nobody has (never given, or his employee
    // deleted by another user since it was typed) or the employee's own is refused in words
    // and nothing is stored; another employee, or none, is stored.
    void designedManagerFoundUnderTheHold_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString nobody =
            QStringLiteral("Invalid employee ID. Employee ID does not exist. Enter 0 or a valid employee ID.");
        QTest::newRow("another employee: stored") << "2" << "";
        QTest::newRow("none: stored") << "0" << "";
        QTest::newRow("emptied: stored as none") << "" << "";
        QTest::newRow("an id nobody has: refused") << "999" << nobody;
        QTest::newRow("a negative id: refused") << "-2" << nobody;
        QTest::newRow("deleted by another user since: refused") << "deleted" << nobody;
        QTest::newRow("himself: refused")
            << "4"
            << "Invalid employee ID. Employee cannot report to themselves. Enter 0 or a valid employee ID.";
    }
    void designedManagerFoundUnderTheHold()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        w.exec(QStringLiteral("UPDATE [Employee] SET [ReportsTo] = 3 WHERE [empid] = 4"));
        designMainPageEdit("ReportsTo", false);
        CEmpView* view = w.open(4);
        QVERIFY(view);
        CBasePage* main = PersonalWindow::show<CBasePage>(view, EmpPage::Main);
        QVERIFY(main);
        QLineEdit* field = designedEdit(main);
        QVERIFY(field);
        field->selectAll();
        const bool deleted = typed == QLatin1String("deleted");
        if (typed.isEmpty()) {
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Delete);
        }
        type(field, deleted ? QStringLiteral("2") : typed);
        if (deleted) {
            // The other user's delete, as the program's deletes take it: holding him first.
            QVERIFY(w.other->BeginTrans());
            QVERIFY(HoldEmployee(*w.other, 2));
            w.other->ExecuteSQL(QStringLiteral("DELETE FROM [Employee2] WHERE [empid] = 2"));
            w.other->ExecuteSQL(QStringLiteral("DELETE FROM [Employee] WHERE [empid] = 2"));
            QVERIFY(w.other->CommitTrans());
        }
        w.boxes->messages.clear();
        QCOMPARE(view->SaveRecord(true), message.isEmpty());
        QCOMPARE(w.boxes->messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(w.column(4, QStringLiteral("ReportsTo")).toLong(), message.isEmpty() ? typed.toLong() : 3L);
        // A refusal keeps what was typed.
        QCOMPARE(field->text(), deleted ? QStringLiteral("2") : typed);
    }

    // A new employee's designed manager is found under the wizard's save as well: one nobody
    // has stores no employee and keeps what was typed; another employee is stored.
    void newEmployeesDesignedManager_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("another employee: stored") << "2" << "";
        QTest::newRow("an id nobody has: refused")
            << "999" << "Invalid employee ID. Employee ID does not exist. Enter 0 or a valid employee ID.";
    }
    void newEmployeesDesignedManager()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        designMainPageEdit("ReportsTo", false);
        CEmpView* view = w.openNew();
        QVERIFY(view);
        CBasePage* main = active(view);
        QCOMPARE(main, view->GetPage(EmpPage::Main));
        setText(main, CEmpPage1::IDC_SURNAME, QStringLiteral("Managed"));
        setText(main, CEmpPage1::IDC_FORENAME, QStringLiteral("Pat"));
        QLineEdit* field = designedEdit(main);
        QVERIFY(field);
        field->selectAll();
        type(field, typed);
        w.boxes->answer = IDNO;
        nextAndFinish(view);
        QCOMPARE(w.boxes->messages, message.isEmpty() ? QStringList{kCreated} : QStringList{message});
        QCOMPARE(employeesNamed(QStringLiteral("Managed")), message.isEmpty() ? 1L : 0L);
        if (message.isEmpty())
            QCOMPARE(w.text(QStringLiteral("SELECT [ReportsTo] FROM [Employee] WHERE [Surname] = 'Managed'")), typed);
        else
            QCOMPARE(field->text(), typed);
    }

    // A designed field bound to a column that names a code of a list (a department, a
    // location, an ethnic origin ...) gives the employee that code as his own field does: the
    // save finds it in its list under its hold, and one another user deleted since it was
    // typed is refused in words as deleted, one the list never had as not in it, the focus on
    // the field; nothing is stored.
    void designedCodeFoundUnderTheHold_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("codeTable");
        QTest::addColumn<QString>("codeColumn");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const struct
        {
            const char* column;
            const char* table;
            const char* key;
            const char* noun;
        } lists[] = {{"DeptCode", "v-dept", "DeptCode", "department"},
                     {"LocCode", "v-loc", "LocCode", "location"},
                     {"ethnic", "v-ethnic", "keyfield", "ethnic origin"},
                     {"employtype", "v-employtype", "keyfield", "employment type"}};
        for (const auto& list : lists) {
            const QString refused = CodeDeletedMessage(QLatin1String(list.noun));
            QTest::addRow("%s listed: stored", list.noun) << list.column << list.table << list.key << "listed" << "";
            QTest::addRow("%s deleted by another user since: refused", list.noun)
                << list.column << list.table << list.key << "deleted" << refused;
            // Said before the save, as not in the list: nobody deleted it.
            QTest::addRow("%s the list never had: refused", list.noun)
                << list.column << list.table << list.key << "unlisted"
                << QStringLiteral("This %1 is not in the list.").arg(QLatin1String(list.noun));
        }
    }
    void designedCodeFoundUnderTheHold()
    {
        QFETCH(QString, column);
        QFETCH(QString, codeTable);
        QFETCH(QString, codeColumn);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // A code of the list that nobody uses, so that another user may delete it.
        const QString code = QStringLiteral("ZQ");
        w.exec(QStringLiteral("INSERT INTO [%1] ([%2]) VALUES ('%3')").arg(codeTable, codeColumn, code));
        const QString before = w.column(4, column);
        designMainPageEdit(column.toLatin1().constData(), false);
        CEmpView* view = w.open(4);
        QVERIFY(view);
        CBasePage* main = PersonalWindow::show<CBasePage>(view, EmpPage::Main);
        QVERIFY(main);
        QLineEdit* field = designedEdit(main);
        QVERIFY(field);
        field->selectAll();
        const QString value = typed == QLatin1String("unlisted") ? QStringLiteral("QZ") : code;
        type(field, value);
        if (typed == QLatin1String("deleted"))
            w.exec(QStringLiteral("DELETE FROM [%1] WHERE [%2] = '%3'").arg(codeTable, codeColumn, code));
        w.boxes->messages.clear();
        QCOMPARE(view->SaveRecord(true), message.isEmpty());
        QCOMPARE(w.boxes->messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(w.column(4, column), message.isEmpty() ? value : before);
        // A refusal keeps what was typed.
        QCOMPARE(field->text(), value);
        if (!message.isEmpty())
            QCOMPARE(field->window()->focusWidget(), field);
    }

    // A designed value typed, its page left and shown again, is still the user's change: the
    // save stores it, whether by Save or by Yes to the close question, on a record page and
    // on the user's own tab.
    void typedValueKeptThroughAPageChange_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("byClosing");
        QTest::newRow("Main page, Save") << int(CEmpPage1::IDD) << int(EmpPage::Main) << false;
        QTest::newRow("user tab, Yes to the close question")
            << int(CEmpPageBlank::kTemplateId) << int(EmpPage::UserTab) << true;
    }
    void typedValueKeptThroughAPageChange()
    {
        QFETCH(int, layout);
        QFETCH(int, page);
        QFETCH(bool, byClosing);
        w.exec(QStringLiteral("UPDATE [Employee2] SET [SurgeryPostcode] = 'EC1 9AJ' WHERE [empid] = 2"));
        designEdit(layout, "SurgeryPostcode", 200);
        CEmpView* view = w.open(2);
        QVERIFY(view);
        QApplication::setActiveWindow(view->window());
        CBasePage* designed = PersonalWindow::show<CBasePage>(view, EmpPage(page));
        QVERIFY(designed);
        QLineEdit* postcode = designedEdit(designed);
        QVERIFY(postcode);
        QCOMPARE(postcode->text(), QStringLiteral("EC1 9AJ"));
        clickAndType(postcode, QStringLiteral("TAB1"));

        // Another page and back, by their tabs.
        const int index = view->GetSheet()->GetPageIndex(designed);
        clickTab(view, view->GetSheet()->GetPage(index > 0 ? index - 1 : index + 1));
        clickTab(view, designed);
        QCOMPARE(postcode->text(), QStringLiteral("TAB1"));

        w.boxes->answer = IDYES;
        if (byClosing)
            view->GetParentFrame()->close();
        else
            view->OnCmdMsg(CEmpView::ID_FILE_SAVE, nullptr);
        PersonalWindow::settle();
        QCOMPARE(w.boxes->messages,
                 byClosing ? QStringList{QStringLiteral("Do you wish to save the changes?")} : QStringList());
        QCOMPARE(w.column(2, QStringLiteral("SurgeryPostcode"), QStringLiteral("Employee2")), QStringLiteral("TAB1"));
        QVERIFY(!FindOpenEmployeeDoc(2));
    }

    // A designed value typed over one another user has stored since the window read it is
    // refused as the record's own fields are, and nothing of the save is stored; the window
    // keeps what was typed. The other user saves through his own record window.
    void designedValueOverAnotherUsersNewerOne_data()
    {
        QTest::addColumn<bool>("surnameToo");
        QTest::newRow("the designed field alone") << false;
        QTest::newRow("with the surname") << true;
    }
    void designedValueOverAnotherUsersNewerOne()
    {
        QFETCH(bool, surnameToo);
        w.exec(QStringLiteral("UPDATE [Employee2] SET [SurgeryPostcode] = 'EC1 9AJ' WHERE [empid] = 2"));
        designMainPageEdit("SurgeryPostcode", true);
        const QString surname = w.column(2, QStringLiteral("Surname"));
        CEmpView* view = w.open(2);
        QVERIFY(view);
        QApplication::setActiveWindow(view->window());
        CBasePage* main = PersonalWindow::show<CBasePage>(view, EmpPage::Main);
        QVERIFY(main);
        QLineEdit* postcode = designedEdit(main);
        QVERIFY(postcode);
        clickAndType(postcode, QStringLiteral("MINE 1"));
        if (surnameToo)
            setText(main, CEmpPage1::IDC_SURNAME, QStringLiteral("Renamed"));

        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PERSONNEL_TEST_OTHER_USER"),
                   QStringList{w.connect, QStringLiteral("THEIRS 2")}.join(QLatin1Char('\n')));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("DesignedFieldsSaveTest"), QStringLiteral("anotherUserStoresADesignedValue")});
        QVERIFY(TestWait::Ended(process));
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
                 process.readAll().constData());
        QCOMPARE(w.column(2, QStringLiteral("SurgeryPostcode"), QStringLiteral("Employee2")),
                 QStringLiteral("THEIRS 2"));

        QVERIFY(!view->SaveRecord(true));
        QCOMPARE(w.boxes->messages, QStringList{ChangedByAnotherUser().m_strError});
        QCOMPARE(w.column(2, QStringLiteral("SurgeryPostcode"), QStringLiteral("Employee2")),
                 QStringLiteral("THEIRS 2"));
        QCOMPARE(w.column(2, QStringLiteral("Surname")), surname);
        QCOMPARE(postcode->text(), QStringLiteral("MINE 1"));
        QVERIFY(FindOpenEmployeeDoc(2));
    }
    // The other user's save of designedValueOverAnotherUsersNewerOne; nothing to do in a run
    // of its own.
    void anotherUserStoresADesignedValue()
    {
        const QStringList other = otherUser();
        if (other.size() != 2)
            QSKIP("The other user of designedValueOverAnotherUsersNewerOne, run by it");
        CEmpView* view = w.open(2);
        QVERIFY(view);
        CBasePage* main = PersonalWindow::show<CBasePage>(view, EmpPage::Main);
        QVERIFY(main);
        QLineEdit* postcode = designedEdit(main);
        QVERIFY(postcode);
        postcode->setFocus();
        postcode->selectAll();
        QTest::keyClicks(postcode, other.at(1));
        view->OnCmdMsg(CEmpView::ID_FILE_SAVE, nullptr);
        PersonalWindow::settle();
        QVERIFY2(w.boxes->messages.isEmpty(), qPrintable(w.boxes->messages.join(QLatin1Char('|'))));
        QVERIFY(!FindOpenEmployeeDoc(2));
    }

    // A designed edit placed below the page's template is seen whole, in the record window
    // and in the new employee's wizard, whose page is lower.
    void designedEditLowOnThePageSeenWhole_data()
    {
        QTest::addColumn<bool>("wizard");
        QTest::newRow("record window") << false;
        QTest::newRow("wizard") << true;
    }
    void designedEditLowOnThePageSeenWhole()
    {
        QFETCH(bool, wizard);
        designMainPageEdit("SurgeryPostcode", true);
        CEmpView* view = wizard ? w.openNew() : w.open(2);
        QVERIFY(view);
        CBasePage* main = PersonalWindow::show<CBasePage>(view, EmpPage::Main);
        QVERIFY(main);
        QLineEdit* postcode = designedEdit(main);
        QVERIFY(postcode);
        PersonalWindow::settle();
        QVERIFY(postcode->isVisible());
        QVERIFY2(main->rect().contains(postcode->geometry()),
                 qPrintable(QStringLiteral("page %1x%2, edit bottom %3")
                                .arg(main->width())
                                .arg(main->height())
                                .arg(postcode->geometry().bottom())));
        QCOMPARE(postcode->visibleRegion().boundingRect(), postcode->rect());
    }

    // The window of an employee another user has deleted moves on with Next and Previous
    // when it has nothing to save; with a change typed for him the save says he is gone, and
    // the window stays.
    void aDeletedEmployeesWindowMovesOn_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<long>("shown");
        QTest::newRow("Next") << int(CEmpView::ID_NEXT_EMPLOYEE) << false << 5L;
        QTest::newRow("Previous") << int(CEmpView::ID_PREV_EMPLOYEE) << false << 3L;
        QTest::newRow("Next with a change") << int(CEmpView::ID_NEXT_EMPLOYEE) << true << 4L;
    }
    void aDeletedEmployeesWindowMovesOn()
    {
        QFETCH(int, command);
        QFETCH(bool, typed);
        QFETCH(long, shown);
        CEmpView* view = w.open(4);
        QVERIFY(view);
        CBasePage* main = PersonalWindow::show<CBasePage>(view, EmpPage::Main);
        QVERIFY(main);
        if (typed)
            setText(main, CEmpPage1::IDC_SURNAME, QStringLiteral("Still Here"));
        // The other user's delete, as the program's deletes take it: holding him first.
        QVERIFY(w.other->BeginTrans());
        QVERIFY(HoldEmployee(*w.other, 4));
        w.other->ExecuteSQL(QStringLiteral("DELETE FROM [Employee2] WHERE [empid] = 4"));
        w.other->ExecuteSQL(QStringLiteral("DELETE FROM [Employee] WHERE [empid] = 4"));
        QVERIFY(w.other->CommitTrans());

        view->OnCmdMsg(command, nullptr);
        PersonalWindow::settle();
        QCOMPARE(view->GetDocument()->m_nEmpID, shown);
        QCOMPARE(w.boxes->messages, typed ? QStringList{EmployeeDeletedMessage()} : QStringList());
        QVERIFY(FindOpenEmployeeDoc(shown) == view->GetDocument());
        QCOMPARE(main->GetDlgItemText(CEmpPage1::IDC_SURNAME),
                 typed ? QStringLiteral("Still Here") : w.column(shown, QStringLiteral("Surname")));
        QCOMPARE(w.text(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [empid] = 4")).toLong(), 0L);
    }

    // Enter on every page of the wizard goes on to the next page, and on the last one
    // finishes: one new employee, and the cancel question is never asked. The same for an
    // applicant becoming an employee.
    void enterFinishesTheWizard_data()
    {
        QTest::addColumn<bool>("fromApplicant");
        QTest::newRow("new employee") << false;
        QTest::newRow("applicant") << true;
    }
    void enterFinishesTheWizard()
    {
        QFETCH(bool, fromApplicant);
        CEmpDoc* doc = openWizard(fromApplicant);
        QVERIFY(doc);
        CEmpView* view = doc->GetEmpView();
        CPropertySheetEX* sheet = view->GetSheet();
        QCOMPARE(active(view), view->GetPage(EmpPage::Main));
        QApplication::setActiveWindow(view->window());
        w.boxes->answer = IDNO;
        const int pages = sheet->GetPageCount();
        int presses = 0;
        // The user starts in the first field, and types on from where Enter leaves him.
        view->GetPage(EmpPage::Main)->GetDlgItem(CEmpPage1::IDC_SURNAME)->setFocus();
        for (; presses <= pages && FindDocOpen(doc) && !w.boxes->messages.contains(kCreated); ++presses) {
            // What each page needs typed, then Enter where the focus is.
            CBasePage* page = active(view);
            fillWizardPage(view, page);
            QWidget* focus = QApplication::focusWidget();
            QVERIFY2(focus, qPrintable(QStringLiteral("no focus on page %1").arg(presses)));
            // A button of the page itself would do its own work (a file dialog); Enter is
            // for a field or the wizard's own buttons here.
            QVERIFY2(!qobject_cast<QPushButton*>(focus) || focus->parentWidget() != page,
                     qPrintable(QStringLiteral("the focus is on a button of page %1").arg(presses)));
            QVERIFY2(page->isAncestorOf(focus) || sheet->GetButton(ID_WIZNEXT) == focus ||
                         sheet->GetButton(ID_WIZFINISH) == focus,
                     qPrintable(QStringLiteral("the focus left the page and the wizard's steps on page %1").arg(presses)));
            QTest::keyClick(focus, Qt::Key_Return);
            PersonalWindow::settle();
        }
        QVERIFY2(!w.boxes->messages.contains(QStringLiteral("Do you wish to cancel?")),
                 qPrintable(w.boxes->messages.join(QLatin1Char('|'))));
        QCOMPARE(w.boxes->messages, QStringList{kCreated});
        QCOMPARE(presses, pages);
        QCOMPARE(employeesNamed(QStringLiteral("Returner")), 1L);
        QCOMPARE(w.text(QStringLiteral("SELECT COUNT(*) FROM [Employee]")).toLong(), long(PersonalWindow::kEmployees) + 1);
    }

    // Enter after a click into a field, or on the page's background, goes on from every page
    // of both wizards, and finishes on the last: one new employee.
    void enterAfterAClick_data()
    {
        QTest::addColumn<bool>("fromApplicant");
        QTest::addColumn<bool>("intoAField");
        QTest::newRow("new employee, a field") << false << true;
        QTest::newRow("new employee, the background") << false << false;
        QTest::newRow("applicant, a field") << true << true;
        QTest::newRow("applicant, the background") << true << false;
    }
    void enterAfterAClick()
    {
        QFETCH(bool, fromApplicant);
        QFETCH(bool, intoAField);
        CEmpDoc* doc = openWizard(fromApplicant);
        QVERIFY(doc);
        CEmpView* view = doc->GetEmpView();
        CPropertySheetEX* sheet = view->GetSheet();
        QApplication::setActiveWindow(view->window());
        w.boxes->answer = IDNO;
        const int pages = sheet->GetPageCount();
        int presses = 0;
        for (; presses <= pages && FindDocOpen(doc) && !w.boxes->messages.contains(kCreated); ++presses) {
            CBasePage* page = active(view);
            fillWizardPage(view, page);
            QLineEdit* field = intoAField ? firstField(page) : nullptr;
            if (field) {
                QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
                QVERIFY2(field->hasFocus(), qPrintable(QStringLiteral("page %1").arg(presses)));
                // Its last character typed again: a change, and what the page needs kept.
                const QString typed = field->text();
                if (!typed.isEmpty() && !qobject_cast<CMaskedEdit*>(field)) {
                    field->end(false);
                    QTest::keyClick(field, Qt::Key_Backspace);
                    QTest::keyClicks(field, typed.right(1));
                    QCOMPARE(field->text(), typed);
                }
            } else {
                QTest::mouseClick(page, Qt::LeftButton, {}, backgroundOf(page));
            }
            QWidget* focus = QApplication::focusWidget();
            QVERIFY2(focus, qPrintable(QStringLiteral("no focus on page %1").arg(presses)));
            QTest::keyClick(focus, Qt::Key_Return);
            PersonalWindow::settle();
        }
        QCOMPARE(w.boxes->messages, QStringList{kCreated});
        QCOMPARE(presses, pages);
        QCOMPARE(employeesNamed(QStringLiteral("Returner")), 1L);
    }

private:
    // The new employee's wizard, empty or filled from an applicant.
    CEmpDoc* openWizard(bool fromApplicant)
    {
        if (!fromApplicant)
            return NewEmployeeRecord();
        w.exec(QStringLiteral("INSERT INTO [Vacancy] ([VacancyRef], [Post]) VALUES ('V1', 'Buyer')"));
        w.exec(QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Surname], [EmpID]) "
                              "VALUES (31, 'V1', 'Okafor', 0)"));
        w.app->SetPendingNumber(31);
        return NewEmployeeFromApplicant();
    }
    // What each page of the wizard needs typed before it lets the user go on.
    static void fillWizardPage(CEmpView* view, CBasePage* page)
    {
        if (page == view->GetPage(EmpPage::Main)) {
            setText(page, CEmpPage1::IDC_SURNAME, QStringLiteral("Returner"));
            setText(page, CEmpPage1::IDC_FORENAME, QStringLiteral("Ria"));
        } else if (page == view->GetPage(EmpPage::InitialJob)) {
            auto* post = page->GetDlgItem<QComboBox>(CEmpPageInitialJob::IDC_POST);
            QVERIFY(post && post->count() > 1);
            post->setCurrentIndex(1);
            emit post->activated(1);
            setText(page, CEmpPageInitialJob::IDC_PAY, QStringLiteral("21,500"));
            setText(page, CEmpPageInitialJob::IDC_HOURS, QStringLiteral("37.5"));
        } else if (page == view->GetPage(EmpPage::Work)) {
            setText(page, CEmpPage4::IDC_DATE_EMPLOYED, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
            setText(page, CEmpPage4::IDC_HOLIDAYS, QStringLiteral("25"));
        }
    }
    // The first single-line field of a page the user can type into, none when it has none.
    static QLineEdit* firstField(CBasePage* page)
    {
        for (QLineEdit* field : page->findChildren<QLineEdit*>()) {
            QWidget* holder = field->parentWidget();
            if (holder != page && !qobject_cast<QGroupBox*>(holder))
                continue; // a combo box's or a spin box's own edit
            if (field->isVisible() && field->isEnabled() && !field->isReadOnly())
                return field;
        }
        return nullptr;
    }
    // A point of the page with no control under it.
    static QPoint backgroundOf(CBasePage* page)
    {
        for (int y = page->height() - 4; y > 0; y -= 8)
            for (int x = page->width() - 4; x > 0; x -= 8)
                if (!page->childAt(x, y))
                    return {x, y};
        return {1, 1};
    }
    CKybApp* app() { return w.app.get(); }
    bool FindDocOpen(CEmpDoc* doc)
    {
        for (CDocument* open : app()->GetDocTemplate(QStringLiteral("CEmpView"))->GetDocuments())
            if (open == doc)
                return true;
        return false;
    }
};

PERSONNEL_TEST(DesignedFieldsSaveTest)
#include "tst_DesignedFieldsSave.moc"
