/*
 * Each test here works the employee window as a user would: it opens a record, brings up a page,
 * types, clicks or chooses in its controls, then saves through the view and reads the columns back
 * from the database. Rows and user rights that a test depends on are changed before the record is
 * opened. The single PersonalWindow member is started and stopped around each test, and the tests
 * reach the database, the open records and the recorded messages through it. Tests with a _data
 * partner run once per row of that table.
 */
#include "Control.h"
#include "EmpPage1.h"
#include "EmpPage16.h"
#include "EmpPage2.h"
#include "EmpPage20.h"
#include "EmpPage3.h"
#include "PersonalFixture.h"
#include "TestMain.h"

// The Address, Next Of Kin and Medical Details pages of the employee record window.
class PersonalContactPagesTest : public QObject
{
    Q_OBJECT

    PersonalWindow w;

    // Gives the employee three distinct starting points: a home address beginning with 12, a first
    // next of kin beginning with 7 and an empty second one. The first character typed therefore
    // tells which address an offer came from. It writes straight to the table, so call it before
    // the record is opened.
    void setHomeAddress(long empid)
    {
        w.exec(
            QStringLiteral("UPDATE [Employee] SET [homeadd1] = '12 High Street', [homeadd2] = 'Lowtown', "
                           "[homeadd3] = 'Shire', [nok1address1] = '7 Mill Lane', [nok1address2] = 'Milton', "
                           "[nok1address3] = 'Kent', [nok2address1] = '', [nok2address2] = '', "
                           "[nok2address3] = '' WHERE [empid] = %1")
                .arg(empid));
    }

private slots:
    // Qt Test calls this before each data row as well as before each plain test, so one row does
    // not start in the window left by another.
    void init() { w.start(); }
    // This runs even after a failed check, because a failing QVERIFY or QCOMPARE merely returns
    // from the test function.
    void cleanup() { w.stop(); }

    // A check box makes its field editable; unticked, the field is read-only and saved
    // empty, while the page still shows what it held.
    void checkBoxGovernsItsField_data()
    {
        // The ids are cast to int in the rows because the type streamed into a row must be the
        // type its column was declared with.
        QTest::addColumn<int>("check");
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("column");
        QTest::newRow("driving licence")
            << int(CEmpPage2::IDC_DRIVING_LICENCE) << int(CEmpPage2::IDC_LICENCE_NUMBER) << "licno";
        QTest::newRow("car owner") << int(CEmpPage2::IDC_CAR_OWNER) << int(CEmpPage2::IDC_CAR_REG)
                                   << "Carregno";
    }
    void checkBoxGovernsItsField()
    {
        QFETCH(int, check);
        QFETCH(int, edit);
        QFETCH(QString, column);
        // Both flags are cleared so that the first click ticks the box. With a flag already set,
        // the field would start editable and the first check would fail.
        w.exec(QStringLiteral("UPDATE [Employee] SET [drivlic] = FALSE, [carown] = FALSE WHERE [empid] = 2"));
        CEmpView* view = w.open(2);
        auto* page = PersonalWindow::show<CEmpPage2>(view, EmpPage::Address);
        QVERIFY(page);
        QVERIFY(isReadOnly(page, edit));
        click(page, check);
        QVERIFY(!isReadOnly(page, edit));
        // The click alone must mark the document as changed; no text has been typed yet.
        QVERIFY(view->GetDocument()->IsModified());
        setText(page, edit, QStringLiteral("AB12CDE"));
        QVERIFY(view->SaveRecord(true));
        QCOMPARE(w.column(2, column), QStringLiteral("AB12CDE"));
        // The second click unticks the box while the field still holds its text, so the next save
        // has something to leave out.
        click(page, check);
        QVERIFY(isReadOnly(page, edit));
        QVERIFY(view->SaveRecord(true));
        // QString() compares equal to an empty string, so this asks only that no text was stored.
        QCOMPARE(w.column(2, column), QString());
        QCOMPARE(page->GetDlgItemText(edit), QStringLiteral("AB12CDE"));
    }

    // What the Address page shows is what the document and the Next Of Kin page see.
    void addressSavedAndShown()
    {
        CEmpView* view = w.open(3);
        auto* page = PersonalWindow::show<CEmpPage2>(view, EmpPage::Address);
        // Checked before anything is typed: merely opening the record and showing the page must
        // not count as a change.
        QVERIFY(!view->GetDocument()->IsModified());
        setText(page, CEmpPage2::IDC_ADDRESS1, QStringLiteral("1 New Road"));
        setText(page, CEmpPage2::IDC_POSTCODE, QStringLiteral("AB1 2CD"));
        choose(page, CEmpPage2::IDC_HOME_STATUS, QStringLiteral("Rented"));
        // Another page is shown before the document is read, so the address has to be in the
        // document by the time the user has moved on, without a save.
        PersonalWindow::show<CEmpPage3>(view, EmpPage::NextOfKin);
        QCOMPARE(view->GetDocument()->GetHomeAddress1(), QStringLiteral("1 New Road"));
        // The save is made with Next Of Kin in front, so it must also store what was entered on
        // the page left behind.
        QVERIFY(view->SaveRecord(true));
        QCOMPARE(w.column(3, QStringLiteral("homeadd1")), QStringLiteral("1 New Road"));
        QCOMPARE(w.column(3, QStringLiteral("homepost")), QStringLiteral("AB1 2CD"));
        QCOMPARE(w.column(3, QStringLiteral("hometype")), QStringLiteral("Rented"));
    }

    // Typing a next of kin's first address line offers the other next of kin's line, then
    // the employee's own, in its stored case, with the offered rest selected.
    void typeAhead_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("backspace");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("selected");
        // The four typed characters match without regard to case. The field then holds the stored
        // text, with a capital H, and the ten characters after it are selected, so the next key
        // would replace them.
        QTest::newRow("home address in its stored case")
            << int(CEmpPage3::IDC_NOK2_ADDRESS1) << "12 h" << false << "12 High Street"
            << "igh Street";
        // The 7 matches nok1address1, since block 1 is the other next of kin for a line in block
        // 2. The selected rest begins with the space after the 7.
        QTest::newRow("the other next of kin first")
            << int(CEmpPage3::IDC_NOK2_ADDRESS1) << "7" << false << "7 Mill Lane"
            << " Mill Lane";
        QTest::newRow("block 1 from the home address")
            << int(CEmpPage3::IDC_NOK1_ADDRESS1) << "1" << false << "12 High Street"
            << "2 High Street";
        // The capitals come from the offers made on the way: at "12 h" the field already reads "12
        // High Street", and each later key replaces the selected rest. After the last key nothing
        // is left to select.
        QTest::newRow("an equal text offers nothing")
            << int(CEmpPage3::IDC_NOK2_ADDRESS1) << "12 high street" << false << "12 High Street"
            << "";
        // No stored line starts with 9, so the text stays as typed, its trailing space included.
        QTest::newRow("nothing begins so") << int(CEmpPage3::IDC_NOK2_ADDRESS1) << "9 " << false << "9 "
                                           << "";
        // After "12 h" the rest "igh Street" is selected and Backspace deletes just that, leaving
        // "12 H". A fresh offer at this point would put the rest straight back and the user could
        // never delete it.
        QTest::newRow("backspace is not completed again")
            << int(CEmpPage3::IDC_NOK2_ADDRESS1) << "12 h" << true << "12 H"
            << "";
    }
    void typeAhead()
    {
        QFETCH(int, line);
        QFETCH(QString, keys);
        QFETCH(bool, backspace);
        QFETCH(QString, expected);
        QFETCH(QString, selected);
        setHomeAddress(2);
        CEmpView* view = w.open(2);
        auto* page = PersonalWindow::show<CEmpPage3>(view, EmpPage::NextOfKin);
        QVERIFY(page);
        auto* edit = page->GetDlgItem<QLineEdit>(line);
        // Block 1 was loaded with "7 Mill Lane" by setHomeAddress; the keys must start from an
        // empty line.
        edit->setText(QString());
        // For block 1 the other next of kin is block 2. A text that does not begin with 1 there
        // leaves the home address as the only match.
        if (line == CEmpPage3::IDC_NOK1_ADDRESS1)
            setText(page, CEmpPage3::IDC_NOK2_ADDRESS1, QStringLiteral("Elsewhere"));
        // The keys arrive one at a time, so the offer is worked out again after each character and
        // not once for the whole text.
        QTest::keyClicks(edit, keys);
        if (backspace)
            QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), expected);
        QCOMPARE(edit->selectedText(), selected);
        QVERIFY(view->GetDocument()->IsModified());
    }

    // Enter in a first address line that is the employee's or the other next of kin's fills
    // the two empty lines below it, and only empty ones; a read-only page takes nothing.
    void enterFillsTheLines_data()
    {
        // The column line2Before is what the second line holds when Enter is pressed; line2 and
        // line3 are what the lines should hold afterwards.
        QTest::addColumn<int>("block");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("line2Before");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("line2");
        QTest::addColumn<QString>("line3");
        QTest::newRow("the other next of kin's") << 2 << "7 Mill Lane"
                                                 << "" << false << "Milton"
                                                 << "Kent";
        QTest::newRow("lines not empty") << 2 << "7 Mill Lane"
                                         << "Somewhere" << false << "Somewhere"
                                         << "";
        QTest::newRow("the employee's own") << 2 << "12 High Street"
                                            << "" << false << "Lowtown"
                                            << "Shire";
        // Here the next of kin addresses are swapped first, so block 1 is the empty one and Mill
        // Lane sits in block 2.
        QTest::newRow("block 1, the employee's own") << 1 << "12 High Street"
                                                     << "" << false << "Lowtown"
                                                     << "Shire";
        // Enter needs an exact match, unlike the offer made while typing, where "12 h" finds "12
        // High Street".
        QTest::newRow("differs in case") << 2 << "7 MILL LANE"
                                         << "" << false << ""
                                         << "";
        QTest::newRow("read-only page") << 2 << "7 Mill Lane"
                                        << "" << true << ""
                                        << "";
    }
    void enterFillsTheLines()
    {
        QFETCH(int, block);
        QFETCH(QString, first);
        QFETCH(QString, line2Before);
        QFETCH(bool, readOnly);
        QFETCH(QString, line2);
        QFETCH(QString, line3);
        setHomeAddress(2);
        // This second update overrides the one in setHomeAddress, moving the Mill Lane address
        // from block 1 to block 2.
        if (block == 1)
            w.exec(QStringLiteral(
                "UPDATE [Employee] SET [nok1address1] = '', [nok1address2] = '', [nok1address3] = '', "
                "[nok2address1] = '7 Mill Lane', [nok2address2] = 'Milton', [nok2address3] = 'Kent' "
                "WHERE [empid] = 2"));
        // The right is set before the record is opened, and the row expects the page to be
        // read-only with it.
        if (readOnly)
            w.profile().m_NOK = 2;
        CEmpView* view = w.open(2);
        auto* page = PersonalWindow::show<CEmpPage3>(view, EmpPage::NextOfKin);
        QVERIFY(page);
        const int firstId = block == 1 ? CEmpPage3::IDC_NOK1_ADDRESS1 : CEmpPage3::IDC_NOK2_ADDRESS1;
        const int line2Id = block == 1 ? CEmpPage3::IDC_NOK1_ADDRESS2 : CEmpPage3::IDC_NOK2_ADDRESS2;
        const int line3Id = block == 1 ? CEmpPage3::IDC_NOK1_ADDRESS3 : CEmpPage3::IDC_NOK2_ADDRESS3;
        // The line is set whole instead of key by key. Typed in, "7 MILL LANE" could take the
        // stored case from the offers, as typeAhead shows, and the row about case would test
        // nothing.
        page->SetDlgItemText(firstId, first);
        page->SetDlgItemText(line2Id, line2Before);
        QTest::keyClick(page->GetDlgItem(firstId), Qt::Key_Return);
        // A second line that already held text is expected back unchanged, whatever the line2
        // column says.
        QCOMPARE(page->GetDlgItemText(line2Id), line2Before.isEmpty() ? line2 : line2Before);
        QCOMPARE(page->GetDlgItemText(line3Id), line3);
        // Enter must stay within the page: the employee's document is still open afterwards and
        // the key has not closed the record.
        QVERIFY(FindOpenEmployeeDoc(2));
    }

    // The next of kin and the medical details reach their rows, [Employee2] included.
    void savedToTheirRows()
    {
        CEmpView* view = w.open(4);
        auto* kin = PersonalWindow::show<CEmpPage3>(view, EmpPage::NextOfKin);
        setText(kin, CEmpPage3::IDC_NOK2_NAME, QStringLiteral("Ruth Ames"));
        choose(kin, CEmpPage3::IDC_NOK2_REL, QStringLiteral("Sister"));
        setText(kin, CEmpPage3::IDC_NOK2_WORK_PHONE, QStringLiteral("01234 567890"));
        // Moving to the medical page before saving means that one save has to gather the entries
        // of two pages.
        auto* medical = PersonalWindow::show<CEmpPage20>(view, EmpPage::Medical);
        QVERIFY(medical);
        const std::pair<int, QString> fields[] = {
            {CEmpPage20::IDC_DOCTOR, "Dr Shah"},      {CEmpPage20::IDC_PHONE1, "0111"},
            {CEmpPage20::IDC_PHONE2, "0222"},         {CEmpPage20::IDC_ADDRESS1, "The Surgery"},
            {CEmpPage20::IDC_ADDRESS2, "Green Lane"}, {CEmpPage20::IDC_ADDRESS3, "Milton"},
            {CEmpPage20::IDC_POSTCODE, "MK1 1AA"},    {CEmpPage20::IDC_NOTES, "Asthma.\nCarries an inhaler."},
        };
        for (const auto& [id, value] : fields)
            setText(medical, id, value);
        QVERIFY(view->SaveRecord(true));
        QCOMPARE(w.column(4, QStringLiteral("nok2name")), QStringLiteral("Ruth Ames"));
        QCOMPARE(w.column(4, QStringLiteral("nok2rel")), QStringLiteral("Sister"));
        QCOMPARE(w.column(4, QStringLiteral("nok2workph")), QStringLiteral("01234 567890"));
        QCOMPARE(w.column(4, QStringLiteral("DoctorsName")), QStringLiteral("Dr Shah"));
        QCOMPARE(w.column(4, QStringLiteral("SurgeryTelephone2")), QStringLiteral("0222"));
        QCOMPARE(w.column(4, QStringLiteral("SurgeryAddress2")), QStringLiteral("Green Lane"));
        // The third argument names the table to read. The third address line, the postcode and the
        // notes are kept in Employee2, apart from the surgery columns checked above.
        QCOMPARE(w.column(4, QStringLiteral("SurgeryAddress3"), QStringLiteral("Employee2")),
                 QStringLiteral("Milton"));
        QCOMPARE(w.column(4, QStringLiteral("SurgeryPostcode"), QStringLiteral("Employee2")),
                 QStringLiteral("MK1 1AA"));
        // The line break typed into the notes must come back from the database unchanged.
        QCOMPARE(w.column(4, QStringLiteral("MedicalNotes"), QStringLiteral("Employee2")),
                 QStringLiteral("Asthma.\nCarries an inhaler."));
    }

    // A text longer than its column is refused at the save, named by its field, and kept as
    // typed; nothing of the record is written.
    void textPastItsColumnRefusedByName_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("control");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("message");
        // Takes the page as an EmpPage and stores it as an int to suit the column; the test turns
        // it back into an EmpPage.
        const auto row = [](const char* name, EmpPage page, int control, int length, const char* message) {
            QTest::newRow(name) << int(page) << control << length << QString::fromLatin1(message);
        };
        // The length is one more than the limit in the message, here 51 against 50, so the row
        // tests the first length that is refused.
        row("doctor's name", EmpPage::Medical, CEmpPage20::IDC_DOCTOR, 51,
            "Name: Please enter no more than 50 characters.");
        row("surgery address line 2", EmpPage::Medical, CEmpPage20::IDC_ADDRESS2, 51,
            "Address line 2: Please enter no more than 50 characters.");
        row("surgery postcode", EmpPage::Medical, CEmpPage20::IDC_POSTCODE, 11,
            "Postcode: Please enter no more than 10 characters.");
        row("other names", EmpPage::Main, CEmpPage1::IDC_OTHER_NAMES, 21,
            "Other Names: Please enter no more than 20 characters.");
        // The label is the same as for the surgery's second line but the limit is 35, so the limit
        // belongs to the column and not to the label.
        row("bank address line 2", EmpPage::Bank, CEmpPage16::IDC_ADDRESS2, 36,
            "Address line 2: Please enter no more than 35 characters.");
        row("bank account name", EmpPage::Bank, CEmpPage16::IDC_ACCOUNT_NAME, 51,
            "Account Name: Please enter no more than 50 characters.");
        row("home postcode", EmpPage::Address, CEmpPage2::IDC_POSTCODE, 11,
            "Postcode: Please enter no more than 10 characters.");
        row("next of kin address line 3", EmpPage::NextOfKin, CEmpPage3::IDC_NOK1_ADDRESS3, 51,
            "Address line 3: Please enter no more than 50 characters.");
    }
    void textPastItsColumnRefusedByName()
    {
        QFETCH(int, page);
        QFETCH(int, control);
        QFETCH(int, length);
        QFETCH(QString, message);
        CEmpView* view = w.open(4);
        // The rows name different pages, so the page is held as the common base class and its
        // controls are found by id.
        auto* shown = PersonalWindow::show<CBasePage>(view, EmpPage(page));
        QVERIFY(shown);
        // For a length of 51 this is 50 times x and then Z, so the Z is the first character past
        // the limit. If the field were cut to fit, the Z would be missing and the comparison below
        // would fail.
        const QString typed = QString(length - 1, u'x') + QLatin1Char('Z');
        setText(shown, control, typed);
        // Emptied just before the save, so that the list compared below holds only what the save
        // reported.
        w.boxes->messages.clear();
        QVERIFY(!view->SaveRecord(true));
        QCOMPARE(w.boxes->messages, QStringList{message});
        QCOMPARE(GetWindowText(shown->GetDlgItem(control)), typed);
        QVERIFY(w.column(4, QStringLiteral("DoctorsName")) != typed);
    }

    // A converted applicant's address, telephones and e-mail reach the Address page; the
    // Next Of Kin and Medical Details pages start empty.
    void copiedFromApplicant()
    {
        // The applicant must be in the table before the conversion, which reads him from there.
        w.exec(QStringLiteral(
            "INSERT INTO [Applicant] ([ApplicantID], [Surname], [Forename], [Address1], [Address2], "
            "[Address3], [Address4], [Address5], [Postcode], [HomePhone], [MobilePhone], "
            "[HomeEmail], [EmpID]) VALUES (32, 'Lind', 'Eva', '3 Oak Row', 'Ashby', 'Leics', "
            "'East', 'England', 'LE1 1AB', '0116 1', '07700 900', 'eva@example.org', 0)"));
        // NewEmployeeFromApplicant takes no argument; the applicant's number is handed over
        // through the application object, so it has to be set first.
        w.app->SetPendingNumber(32);
        CEmpDoc* doc = NewEmployeeFromApplicant();
        QVERIFY(doc);
        CEmpView* view = doc->GetEmpView();
        auto* page = PersonalWindow::show<CEmpPage2>(view, EmpPage::Address);
        QVERIFY(page);
        QCOMPARE(page->GetDlgItemText(CEmpPage2::IDC_ADDRESS1), QStringLiteral("3 Oak Row"));
        // The five address lines have consecutive ids, so the first id plus 4 is the fifth line,
        // filled from Address5. Renumbering those controls would break this.
        QCOMPARE(page->GetDlgItemText(CEmpPage2::IDC_ADDRESS1 + 4), QStringLiteral("England"));
        QCOMPARE(page->GetDlgItemText(CEmpPage2::IDC_POSTCODE), QStringLiteral("LE1 1AB"));
        QCOMPARE(page->GetDlgItemText(CEmpPage2::IDC_HOME_PHONE), QStringLiteral("0116 1"));
        QCOMPARE(page->GetDlgItemText(CEmpPage2::IDC_MOBILE), QStringLiteral("07700 900"));
        QCOMPARE(page->GetDlgItemText(CEmpPage2::IDC_EMAIL), QStringLiteral("eva@example.org"));
        auto* kin = PersonalWindow::show<CEmpPage3>(view, EmpPage::NextOfKin);
        QCOMPARE(kin->GetDlgItemText(CEmpPage3::IDC_NOK1_ADDRESS1), QString());
        auto* medical = PersonalWindow::show<CEmpPage20>(view, EmpPage::Medical);
        QCOMPARE(medical->GetDlgItemText(CEmpPage20::IDC_DOCTOR), QString());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the .moc file included below has to follow
// the class definition.
PERSONNEL_TEST(PersonalContactPagesTest)
#include "tst_PersonalContactPages.moc"
