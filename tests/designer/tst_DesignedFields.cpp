#include "Control.h"
#include "Database.h"
#include "DynBasePage.h"
#include "DynEdit.h"
#include "DynPropPage1.h"
#include "DynPropPage2.h"
#include "DynPropSheet.h"
#include "DynUserDef.h"
#include "EmpDesignedFields.h"
#include "EmployeeHold.h"
#include "FrameworkControls.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"
#include "PropertySheet.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "TestApp.h"
#include "TestMain.h"
#include "TypedListCtrl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

constexpr int kTestPage = 9100;

// A control the user added, as the designer stores it.
DynControlRecord userControl(int type, int left, int top, int width, int height)
{
    DynControlRecord r;
    r.type = type;
    r.left = left;
    r.top = top;
    r.right = left + width;
    r.bottom = top + height;
    r.changed = 1;
    return r;
}

DynControlRecord userEdit(int left, int top, int boundColumn, char dataType = 'C', const QString& mask = {})
{
    DynControlRecord r = userControl(DynControlRecord::kEdit, left, top, 88, 21);
    r.boundColumn = boundColumn;
    r.dataType = dataType;
    r.mask = mask;
    return r;
}

DynControlRecord userLabel(int left, int top, const char* caption)
{
    DynControlRecord r = userControl(DynControlRecord::kLabel, left, top, 60, 15);
    r.caption = QString::fromLatin1(caption);
    return r;
}

} // namespace

// The designed fields of an employee page: exchanged with the employee's two designed-field
// sets, checked by their data type and mask on save.
class DesignedFieldsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CKybApp> app;
    std::unique_ptr<MessageBoxRecorder> boxes;
    std::unique_ptr<CDynODBC> employee;
    std::unique_ptr<CDynODBC> employee2;

    CDatabase* db() { return app->GetDatabase(false); }

    std::unique_ptr<CPropertySheet> sheet;

    // The page in a sheet, given the employee's sets as the employee record window gives them.
    CDynBasePage* pageWith(const std::vector<DynControlRecord>& records)
    {
        QByteArray field;
        for (const DynControlRecord& r : records)
            field += r.ToBytes();
        if (!CDynUserDef::SaveLayout(kTestPage, field))
            return nullptr;
        auto* page = new CDynBasePage(kTestPage);
        page->SetOwnerSets(EmployeeDesignedFieldsSql(), employee.get(), Employee2DesignedFieldsSql(),
                           employee2.get());
        sheet = std::make_unique<CPropertySheet>(QStringLiteral("Employee"));
        sheet->AddPage(page);
        sheet->Create();
        return page;
    }
    // The page's designed fields written as the record save writes them: in its transaction,
    // the employee held.
    bool storeDesignedFields(CDynBasePage& page)
    {
        if (!db()->BeginTrans() || !HoldEmployee(*db(), 1))
            return false;
        employee->Edit();
        employee2->Edit();
        if (!page.UpdateDesignedFields(true, true)) {
            db()->Rollback();
            return false;
        }
        employee2->Update();
        employee->Update();
        return db()->CommitTrans();
    }
    // Whether employee 1's yes/no column holds the answer.
    bool holdsAnswer(const QString& column, bool answer)
    {
        OdbcStatement stored(*db());
        stored.execDirect(db()->rewrite(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [empid] = 1 AND %1 = %2")
                                            .arg(column, answer ? QStringLiteral("TRUE") : QStringLiteral("FALSE"))));
        return stored.fetch() && stored.getText(1) == QLatin1String("1");
    }
    QLineEdit* designedEdit(CDynBasePage& page, int index)
    {
        for (const auto& c : page.Designer().Controls())
            if (!c->IsTemplateControl() && index-- == 0)
                return qobject_cast<QLineEdit*>(c->Window(&page));
        return nullptr;
    }

    // As the record save does: checks first, then writes in its transaction, holding the
    // employee. False when the check refused; a write that fails after it fails the test.
    bool checkAndSave(CDynBasePage& page)
    {
        if (!page.CheckDesignedFields())
            return false;
        if (!storeDesignedFields(page))
            QTest::qFail("the designed fields were not written", __FILE__, __LINE__);
        return true;
    }

private slots:
    void initTestCase()
    {
        RegisterFrameworkControls();
        CResources::Get().AddFile(QStringLiteral(":/test/test.dlg"));
    }
    void init()
    {
        boxes = std::make_unique<MessageBoxRecorder>();
        app = TestApp::withSchema();
        db()->ExecuteSQL(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Password]) "
                                        "VALUES (1, 'Smith', 'secret')"));
        db()->ExecuteSQL(
            QStringLiteral("INSERT INTO [Employee2] ([empid], [UserDefChar11]) VALUES (1, 'Blue')"));
        employee = std::make_unique<CDynODBC>(db());
        employee->SetSQL(EmployeeDesignedFieldsSql(1));
        employee2 = std::make_unique<CDynODBC>(db());
        employee2->SetSQL(Employee2DesignedFieldsSql(1));
        // As the record save opens it: its columns name no employee, the condition does.
        employee2->SetRowCondition(QStringLiteral("[empid] = 1"));
        QVERIFY(OpenSet(QString(), employee.get()));
        QVERIFY(OpenSet(QString(), employee2.get()));
    }
    void cleanup()
    {
        sheet.reset();
        employee.reset();
        employee2.reset();
        app.reset();
        boxes.reset();
    }

    // Bound fields load from both sets and save back; a field bound to the password column
    // never shows it and never writes it.
    void boundFieldsTravelWithTheirColumns()
    {
        const int password = int(EmployeeDesignedColumns().indexOf(QStringLiteral("[Password]")));
        CDynBasePage* page =
            pageWith({userEdit(10, 150, 1), userEdit(110, 150, 126), userEdit(210, 150, password)});
        QVERIFY(page);
        QVERIFY(page->UpdateDesignedFields(false, true));
        QCOMPARE(designedEdit(*page, 0)->text(), QStringLiteral("Smith"));
        QCOMPARE(designedEdit(*page, 1)->text(), QStringLiteral("Blue"));
        QCOMPARE(designedEdit(*page, 2)->text(), QString());

        designedEdit(*page, 0)->setText(QStringLiteral("Smyth"));
        designedEdit(*page, 1)->setText(QStringLiteral("Green"));
        designedEdit(*page, 2)->setText(QStringLiteral("guess"));
        // As the record save writes them: in its transaction, holding the employee.
        QVERIFY(storeDesignedFields(*page));

        CDynODBC check(db());
        check.SetSQL(QStringLiteral("SELECT [Surname], [Password] FROM [Employee] WHERE empid = 1"));
        QVERIFY(OpenSet(QString(), &check));
        QString surname, secret;
        check.GetFieldText(0, surname, false);
        check.GetFieldText(1, secret, false);
        QCOMPARE(surname, QStringLiteral("Smyth"));
        QCOMPARE(secret, QStringLiteral("secret"));
        CDynODBC check2(db());
        check2.SetSQL(QStringLiteral("SELECT [UserDefChar11] FROM [Employee2] WHERE empid = 1"));
        QVERIFY(OpenSet(QString(), &check2));
        QString colour;
        check2.GetFieldText(0, colour, false);
        QCOMPARE(colour, QStringLiteral("Green"));
        QVERIFY(boxes->messages.isEmpty());
    }

    void savingChecksTheDesignedType_data()
    {
        QTest::addColumn<char>("dataType");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("impossible date") << 'D' << ""
                                         << "31/02/2020"
                                         << "Invalid date.";
        QTest::newRow("date") << 'D' << ""
                              << "28/02/2020"
                              << "";
        QTest::newRow("empty date") << 'D' << ""
                                    << ""
                                    << "";
        QTest::newRow("three decimals") << 'E' << ""
                                        << "12.345"
                                        << "Invalid value.";
        QTest::newRow("negative decimal") << 'E' << ""
                                          << "-5"
                                          << "Please enter a number between 0 and 1e+16.";
        QTest::newRow("too large decimal") << 'E' << ""
                                           << "1e17"
                                           << "Please enter a number between 0 and 1e+16.";
        QTest::newRow("not a number") << 'E' << ""
                                      << "abc"
                                      << "Please enter a number.";
        QTest::newRow("decimal") << 'E' << ""
                                 << "12.34"
                                 << "";
        QTest::newRow("empty decimal") << 'E' << ""
                                       << ""
                                       << "";
        QTest::newRow("letter moved onto a digit") << 'C' << "#?"
                                                   << "1a<BS>"
                                                   << "Data entered is invalid.";
        QTest::newRow("typed through the mask") << 'C' << "##-##"
                                                << "1234"
                                                << "";
        QTest::newRow("loaded text untyped") << 'C' << "##"
                                             << "=xy"
                                             << "";
        QTest::newRow("text of 255") << 'C' << "" << QString(255, u'x') << "";
        QTest::newRow("text of 256, kept as typed, named by its label")
            << 'C' << "" << QString(256, u'x') << "Shoe Size: Please enter no more than 255 characters.";
    }
    void savingChecksTheDesignedType()
    {
        QFETCH(char, dataType);
        QFETCH(QString, mask);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // The user's own label above the edit names it.
        CDynBasePage* page = pageWith({userEdit(10, 150, 0, dataType, mask), userLabel(10, 132, "Shoe Size:")});
        QVERIFY(page);
        QLineEdit* edit = designedEdit(*page, 0);
        if (typed.startsWith(QLatin1Char('='))) {
            edit->setText(typed.mid(1)); // as the exchange loads it, past the mask
        } else if (typed.endsWith(QStringLiteral("<BS>"))) {
            QTest::keyClicks(edit, typed.chopped(4));
            edit->setCursorPosition(1);
            QTest::keyClick(edit, Qt::Key_Backspace);
        } else {
            edit->setText(QString());
            QTest::keyClicks(edit, typed);
        }
        const QString shown = edit->text();
        QCOMPARE(page->UpdateDesignedFields(true, true), message.isEmpty());
        QCOMPARE(boxes->messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(edit->text(), shown);
        if (!message.isEmpty())
            QCOMPARE(page->focusWidget(), edit);
    }

    // A field bound to a number column is checked against the column, whatever data type it
    // was designed with: text that is not the column's number is refused in words naming the
    // field, before anything is written; a number is stored.
    void numberColumnsTakeTheirNumbers_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<char>("dataType");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: stored
        QTest::newRow("grouped digits refused") << "[UserDefNumber6]" << 'C' << "1,500.75"
                                                << "Bonus: Please enter a number.";
        QTest::newRow("digits then letters refused") << "[UserDefNumber6]" << 'C' << "12abc"
                                                     << "Bonus: Please enter a number.";
        QTest::newRow("words refused") << "[UserDefNumber6]" << 'C' << "two thousand"
                                       << "Bonus: Please enter a number.";
        QTest::newRow("fraction into a whole column refused") << "[Nochild]" << 'C' << "3.7"
                                                              << "Bonus: Please enter an integer.";
        QTest::newRow("fraction into a whole decimal field refused") << "[Nochild]" << 'E' << "3.7"
                                                                     << "Bonus: Please enter an integer.";
        QTest::newRow("number stored") << "[UserDefNumber6]" << 'C' << "1500.75" << "";
        QTest::newRow("whole number stored") << "[Nochild]" << 'C' << "3" << "";
    }
    void numberColumnsTakeTheirNumbers()
    {
        QFETCH(QString, column);
        QFETCH(char, dataType);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const bool second = Employee2DesignedColumns().contains(column);
        const int bound = second ? DynControlRecord::kSecondSetBase + int(Employee2DesignedColumns().indexOf(column))
                                 : int(EmployeeDesignedColumns().indexOf(column));
        const QString table = second ? QStringLiteral("[Employee2]") : QStringLiteral("[Employee]");
        db()->ExecuteSQL(QStringLiteral("UPDATE %1 SET %2 = 2 WHERE [empid] = 1").arg(table, column));
        QVERIFY(employee->Requery());
        QVERIFY(employee2->Requery());
        CDynBasePage* page = pageWith({userEdit(10, 150, bound, dataType), userLabel(10, 132, "Bonus:")});
        QVERIFY(page);
        QVERIFY(page->UpdateDesignedFields(false, true));
        QLineEdit* edit = designedEdit(*page, 0);
        QCOMPARE(edit->text(), QStringLiteral("2"));
        edit->setText(QString());
        QTest::keyClicks(edit, typed);
        const bool checked = checkAndSave(*page);
        QCOMPARE(checked, message.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(page->focusWidget(), edit);
        QCOMPARE(boxes->messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(edit->text(), typed);
        CDynODBC check(db());
        check.SetSQL(QStringLiteral("SELECT %1 FROM %2 WHERE empid = 1").arg(column, table));
        QVERIFY(OpenSet(QString(), &check));
        QString stored;
        check.GetFieldText(0, stored, false);
        QCOMPARE(stored.toDouble(), message.isEmpty() ? typed.toDouble() : 2.0);
    }

    // A designed field bound to a column with limits of its own (the day employment started
    // or ended) takes only a value within them, refused in words naming the field; the
    // record keeps what it had.
    void columnsWithLimitsTakeOnlyTheirRange_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<char>("dataType");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: stored
        const QString range = QStringLiteral("Started: Please enter a date between 01/01/1900 and 31/12/2099.");
        QTest::newRow("start past the range refused") << "[dateemploy]" << 'D' << "01/01/9999" << range;
        QTest::newRow("leaving before the range refused") << "[dateleft]" << 'D' << "31/12/1899" << range;
        QTest::newRow("start on the range's last day stored") << "[dateemploy]" << 'D' << "31/12/2099" << "";
        // A field designed as text takes the date in any form the column reads.
        QTest::newRow("text field, start year first past the range refused")
            << "[dateemploy]" << 'C' << "2100-01-01" << range;
        QTest::newRow("text field, start with a time past the range refused")
            << "[dateemploy]" << 'C' << "01/01/2100 09:00" << range;
        QTest::newRow("text field, leaving year first before the range refused")
            << "[dateleft]" << 'C' << "1899-12-31" << range;
        QTest::newRow("text field, start on the range's last day stored")
            << "[dateemploy]" << 'C' << "2099-12-31" << "";
    }
    void columnsWithLimitsTakeOnlyTheirRange()
    {
        QFETCH(QString, column);
        QFETCH(char, dataType);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const int bound = int(EmployeeDesignedColumns().indexOf(column));
        QVERIFY(bound > 0);
        db()->ExecuteSQL(QStringLiteral("UPDATE [Employee] SET %1 = #2020-01-01# WHERE [empid] = 1").arg(column));
        QVERIFY(employee->Requery());
        QVERIFY(employee2->Requery());
        CDynBasePage* page = pageWith({userEdit(10, 150, bound, dataType), userLabel(10, 132, "Started:")});
        QVERIFY(page);
        QVERIFY(page->UpdateDesignedFields(false, true));
        QLineEdit* edit = designedEdit(*page, 0);
        edit->setText(QString());
        QTest::keyClicks(edit, typed);
        const bool checked = checkAndSave(*page);
        QCOMPARE(checked, message.isEmpty());
        QCOMPARE(boxes->messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(edit->text(), typed);
        CDynODBC check(db());
        check.SetSQL(QStringLiteral("SELECT %1 FROM [Employee] WHERE empid = 1").arg(column));
        QVERIFY(OpenSet(QString(), &check));
        QString stored;
        check.GetFieldText(0, stored, false);
        QCOMPARE(stored, message.isEmpty() ? QStringLiteral("31/12/2099") : QStringLiteral("01/01/2020"));
    }

    // A field designed as text, bound to a date column with no range of its own, takes a date
    // as the column's store reads it, refused before the save begins (never with the save's
    // transaction open), and the record keeps what it had.
    void dateColumnsRefuseWhatTheStoreRefuses_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("day first, year 0999 refused") << "01/06/0999" << "";
        QTest::newRow("no such day refused") << "31/02/2020" << "";
        QTest::newRow("year first, year 1000 stored") << "1000-06-01" << "01/06/1000";
        QTest::newRow("day first with a time stored") << "01/06/1990 09:00" << "01/06/1990 09-00-00";
        // The store holds no blank date: emptied or spaced, the field is refused, never written.
        QTest::newRow("emptied refused") << "" << "";
        QTest::newRow("only spaces refused") << "   " << "";
    }
    void dateColumnsRefuseWhatTheStoreRefuses()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const int bound = int(EmployeeDesignedColumns().indexOf(QStringLiteral("[dob]")));
        QVERIFY(bound > 0);
        db()->ExecuteSQL(QStringLiteral("UPDATE [Employee] SET [dob] = #1970-01-01# WHERE [empid] = 1"));
        QVERIFY(employee->Requery());
        QVERIFY(employee2->Requery());
        CDynBasePage* page = pageWith({userEdit(10, 150, bound, 'C'), userLabel(10, 132, "Born:")});
        QVERIFY(page);
        QVERIFY(page->UpdateDesignedFields(false, true));
        QLineEdit* edit = designedEdit(*page, 0);
        edit->setText(QString());
        QTest::keyClicks(edit, typed);
        const bool checked = checkAndSave(*page);
        QCOMPARE(checked, !stored.isEmpty());
        QCOMPARE(boxes->messages, stored.isEmpty() ? QStringList{QStringLiteral("Born: Invalid Date.")} : QStringList());
        QCOMPARE(edit->text(), typed);
        CDynODBC check(db());
        check.SetSQL(QStringLiteral("SELECT [dob] FROM [Employee] WHERE empid = 1"));
        QVERIFY(OpenSet(QString(), &check));
        QString held;
        check.GetFieldText(0, held, false);
        QCOMPARE(held, stored.isEmpty() ? QStringLiteral("01/01/1970") : stored);
    }

    // A date field left blank is not written, so a record whose date is empty saves as it is.
    void anUntouchedBlankDateFieldIsNoRefusal()
    {
        const int bound = int(EmployeeDesignedColumns().indexOf(QStringLiteral("[dob]")));
        QVERIFY(bound > 0);
        CDynBasePage* page = pageWith({userEdit(10, 150, bound, 'C'), userLabel(10, 132, "Born:")});
        QVERIFY(page);
        QVERIFY(page->UpdateDesignedFields(false, true));
        QCOMPARE(designedEdit(*page, 0)->text(), QString());
        QVERIFY(checkAndSave(*page));
        QCOMPARE(boxes->messages, QStringList());
    }

    // A field bound to a yes/no column takes yes or no, in any of the usual words, and refuses
    // anything else in words naming the field, nothing stored.
    void yesNoColumnsTakeYesOrNo_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: stored
        QTest::addColumn<bool>("after");
        const QString refused = QStringLiteral("Licence: Please enter Yes or No.");
        QTest::newRow("Yes stored as yes") << false << "Yes" << "" << true;
        QTest::newRow("y stored as yes") << false << "y" << "" << true;
        QTest::newRow("TRUE stored as yes") << false << "TRUE" << "" << true;
        QTest::newRow("1 stored as yes") << false << "1" << "" << true;
        QTest::newRow("No stored as no") << true << "No" << "" << false;
        QTest::newRow("false stored as no") << true << "false" << "" << false;
        QTest::newRow("0 stored as no") << true << "0" << "" << false;
        QTest::newRow("other words refused, yes kept") << true << "maybe" << refused << true;
        QTest::newRow("other words refused, no kept") << false << "sure" << refused << false;
    }
    void yesNoColumnsTakeYesOrNo()
    {
        QFETCH(bool, before);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(bool, after);
        db()->ExecuteSQL(QStringLiteral("UPDATE [Employee] SET [drivlic] = %1 WHERE [empid] = 1")
                             .arg(before ? QStringLiteral("TRUE") : QStringLiteral("FALSE")));
        QVERIFY(employee->Requery());
        const int bound = int(EmployeeDesignedColumns().indexOf(QStringLiteral("[drivlic]")));
        CDynBasePage* page = pageWith({userEdit(10, 150, bound, 'C'), userLabel(10, 132, "Licence:")});
        QVERIFY(page);
        QVERIFY(page->UpdateDesignedFields(false, true));
        QLineEdit* edit = designedEdit(*page, 0);
        edit->setText(QString());
        QTest::keyClicks(edit, typed);
        const bool checked = checkAndSave(*page);
        QCOMPARE(checked, message.isEmpty());
        QCOMPARE(boxes->messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(edit->text(), typed);
        QVERIFY(holdsAnswer(QStringLiteral("[drivlic]"), after));
    }

    // A designed Yes/No list bound to a yes/no column shows what the column holds, and the
    // other answer chosen is stored.
    void aYesNoListShowsAndStoresTheAnswer_data()
    {
        QTest::addColumn<bool>("before");
        QTest::newRow("yes shown, no stored") << true;
        QTest::newRow("no shown, yes stored") << false;
    }
    void aYesNoListShowsAndStoresTheAnswer()
    {
        QFETCH(bool, before);
        db()->ExecuteSQL(QStringLiteral("UPDATE [Employee] SET [drivlic] = %1 WHERE [empid] = 1")
                             .arg(before ? QStringLiteral("TRUE") : QStringLiteral("FALSE")));
        QVERIFY(employee->Requery());
        DynControlRecord list = userControl(DynControlRecord::kCombo, 10, 150, 88, 100);
        list.boundColumn = int(EmployeeDesignedColumns().indexOf(QStringLiteral("[drivlic]")));
        list.items = QStringLiteral("Yes\r\nNo\r\n");
        CDynBasePage* page = pageWith({list, userLabel(10, 132, "Licence:")});
        QVERIFY(page);
        QVERIFY(page->UpdateDesignedFields(false, true));
        QComboBox* combo = nullptr;
        for (const auto& c : page->Designer().Controls())
            if (!c->IsTemplateControl() && c->m_rec.type == DynControlRecord::kCombo)
                combo = qobject_cast<QComboBox*>(c->Window(page));
        QVERIFY(combo);
        QCOMPARE(combo->currentText(), before ? QStringLiteral("Yes") : QStringLiteral("No"));
        const int other = combo->findText(before ? QStringLiteral("No") : QStringLiteral("Yes"));
        QVERIFY(other >= 0);
        combo->setCurrentIndex(other);
        emit combo->activated(other);
        QVERIFY(page->CheckDesignedFields());
        QVERIFY(storeDesignedFields(*page));
        QCOMPARE(boxes->messages, QStringList());
        QVERIFY(holdsAnswer(QStringLiteral("[drivlic]"), !before));
    }

    // A field bound to a number column shows the number the column holds, every figure of it,
    // and a save that did not touch it leaves it as stored.
    void aNumberIsShownWhole()
    {
        db()->ExecuteSQL(QStringLiteral("UPDATE [Employee2] SET [UserDefNumber6] = 1234567.89 WHERE [empid] = 1"));
        QVERIFY(employee2->Requery());
        const int bound =
            DynControlRecord::kSecondSetBase + int(Employee2DesignedColumns().indexOf(QStringLiteral("[UserDefNumber6]")));
        CDynBasePage* page = pageWith({userEdit(10, 150, bound, 'C'), userLabel(10, 132, "Bonus:")});
        QVERIFY(page);
        QVERIFY(page->UpdateDesignedFields(false, true));
        QCOMPARE(designedEdit(*page, 0)->text(), QStringLiteral("1234567.89"));
    }

    // A user-added edit with no label beside it is named by the column it is bound to.
    void unlabelledEditNamedByItsColumn()
    {
        CDynBasePage* page = pageWith({userEdit(10, 150, 126)});
        QVERIFY(page);
        QLineEdit* edit = designedEdit(*page, 0);
        QVERIFY(edit);
        const QString typed(256, u'x');
        edit->setText(typed);
        QVERIFY(!page->UpdateDesignedFields(true, true));
        QCOMPARE(boxes->messages,
                 QStringList{QStringLiteral("UserDefChar11: Please enter no more than 255 characters.")});
        QCOMPARE(edit->text(), typed);
    }

    // A user-added edit on the row of a template field, with the user's own label above it,
    // is named by that label, not by the template field's label further left on the row.
    void editBesideATemplateFieldNamedByItsOwnLabel()
    {
        CDynBasePage* measured = pageWith({});
        QVERIFY(measured);
        const QRect grade = measured->GetDlgItem(1003)->geometry();
        const int left = grade.right() + 30;
        DynControlRecord label = userLabel(left, grade.top() - 17, "Colour:");
        label.right = label.left + 80;
        label.width = 80;
        CDynBasePage* page = pageWith({label, userEdit(left, grade.top(), 126)});
        QVERIFY(page);
        QLineEdit* edit = designedEdit(*page, 1);
        QVERIFY(edit);
        QCOMPARE(FieldName(edit), QStringLiteral("Colour"));
        edit->setText(QString(256, u'x'));
        QVERIFY(!page->UpdateDesignedFields(true, true));
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("Colour: Please enter no more than 255 characters.")});
    }

    // The properties sheet lists both queries' columns numbered across them, without the
    // password column, and binds the control to the chosen one.
    void fieldsPageNumbersBothQueries()
    {
        DynControlRecord record = userEdit(10, 10, 0);
        CDynPropSheet sheet(QStringLiteral("Control Properties"), nullptr);
        sheet.m_pRecord = &record;
        sheet.m_strSQL1 = EmployeeDesignedFieldsSql();
        sheet.m_strSQL2 = Employee2DesignedFieldsSql();
        sheet.AddPages();
        sheet.Create();
        QVERIFY(sheet.HasFieldsPage());
        QVERIFY(sheet.SetActivePage(1));
        CTypedListCtrl* list = sheet.Page2()->List();
        QCOMPARE(list->GetRowCount(), 124 + 17 - 1);
        QStringList names;
        for (int row = 0; row < list->GetRowCount(); ++row)
            names << list->GetCellText(row, 1);
        QVERIFY(!names.contains(QStringLiteral("Password"), Qt::CaseInsensitive));
        const int row = int(names.indexOf(QStringLiteral("UserDefChar11")));
        QCOMPARE(list->GetCellText(row, 0), QStringLiteral("126"));
        list->SelectRow(row);
        sheet.OnOK();
        QCOMPARE(sheet.result(), int(IDOK));
        QCOMPARE(record.boundColumn, 126);
    }

    // When the first query cannot be read, the second one's columns cannot be numbered on
    // from it: offering them from 0 would bind a control to a column of the first set.
    void fieldsPageWithoutTheFirstQueryOffersNoColumns()
    {
        DynControlRecord record = userEdit(10, 10, 126);
        record.boundColumn = 5;
        CDynPropSheet sheet(QStringLiteral("Control Properties"), nullptr);
        sheet.m_pRecord = &record;
        sheet.m_strSQL1 = QStringLiteral("SELECT [NoSuchColumn] FROM [Employee]");
        sheet.m_strSQL2 = Employee2DesignedFieldsSql();
        sheet.AddPages();
        sheet.Create();
        QVERIFY(sheet.SetActivePage(1));
        QCOMPARE(boxes->messages.size(), 1);
        QCOMPARE(sheet.Page2()->List()->GetRowCount(), 0);
        // With nothing to pick from, OK keeps the binding the control had.
        sheet.Page2()->OnOK();
        QCOMPARE(record.boundColumn, 5);
    }

    // Texts are limited to what the record's fields hold: a longer one is refused, naming
    // its field, and what was typed is kept.
    void generalPageKeepsTextsWithinTheRecord_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("control");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("stored"); // -1: refused
        QTest::addColumn<QString>("message");
        QTest::newRow("caption of 51") << 2 << 1269 << 51 << 51 << QString();
        QTest::newRow("caption of 52 refused")
            << 2 << 1269 << 52 << -1 << "Label Text: Please enter no more than 51 characters.";
        QTest::newRow("mask of 52 refused") << 1 << 1266 << 52 << -1 << "Mask: Please enter no more than 51 characters.";
        QTest::newRow("items of 511") << 3 << 1263 << 511 << 511 << QString();
        QTest::newRow("items of 512 refused")
            << 3 << 1263 << 512 << -1 << "Items: Please enter no more than 511 characters.";
    }
    void generalPageKeepsTextsWithinTheRecord()
    {
        QFETCH(int, type);
        QFETCH(int, control);
        QFETCH(int, length);
        QFETCH(int, stored);
        QFETCH(QString, message);
        DynControlRecord record = userEdit(10, 10, 0);
        record.type = type;
        const DynControlRecord before = record;
        CDynPropSheet sheet(QStringLiteral("Control Properties"), nullptr);
        sheet.m_pRecord = &record;
        sheet.AddPages();
        sheet.Create();
        // Items end each line with a line break, stored as CR LF.
        const QString text = control == 1263 ? QString(length - 2, QLatin1Char('x')) + QLatin1Char('\n')
                                             : QString(length, QLatin1Char('#'));
        QWidget* edit = sheet.Page1()->GetDlgItem(control);
        SetWindowText(edit, text);
        sheet.OnOK();
        QCOMPARE(sheet.result() == IDOK, stored >= 0);
        QCOMPARE(boxes->messages.isEmpty(), stored >= 0);
        const QString kept = control == 1269 ? record.caption : control == 1266 ? record.mask : record.items;
        if (stored < 0) {
            QCOMPARE(boxes->messages, QStringList{message});
            QCOMPARE(record.ToBytes(), before.ToBytes());
            QCOMPARE(GetWindowText(edit), text);
        } else {
            QCOMPARE(kept.size(), stored);
            QCOMPARE(DynControlRecord::FromBytes(record.ToBytes().constData()).ToBytes(), record.ToBytes());
        }
    }
};

PERSONNEL_TEST(DesignedFieldsTest)
#include "tst_DesignedFields.moc"
