/*
 * Drives the absence page through a real property sheet and checks three things against each
 * other: the cells of its list, the messages raised, and the rows stored in the database. Each
 * test starts from a new fixture holding one employee, who is also set as the active one. A test
 * usually seeds absences by SQL, shows the page, calls its handlers with a callback that works the
 * dialog, and then compares. The sheet and the fixture are shared members, rebuilt for each test
 * and torn down in a fixed order.
 */
#include "AbsenceServices.h"
#include "AbsenceTestSupport.h"
#include "ActiveEmpDoc.h"
#include "EmpPage8.h"
#include "EmpPageTable.h"
#include "EmployeeFixture.h"
#include "FrameworkControls.h"
#include "PropertySheet.h"
#include "TestMain.h"
#include "TypedListCtrl.h"

#include <QPushButton>
#include <QTest>

namespace {

// The insert in absenceWithoutAReason writes this number as a literal 7, so the two must change
// together.
constexpr long kPageEmp = 7;

} // namespace

// The Absence page of the employee record window: its list of the employee's absences kept
// in step with the absences added, changed and deleted through it.
class AbsencePageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmployeeFixture> fx;
    // Declared after the fixture, so that it is also destroyed before it.
    std::unique_ptr<CPropertySheet> sheet;

    QString text(const QString& sql) { return FirstText(*fx->db(), sql); }
    // The returned pointer is good only while the sheet stands: cleanup() or a second call
    // replaces the sheet. Absences are seeded before the call, since the tests expect them in the
    // list straight afterwards.
    CEmpPage8* show()
    {
        auto* page = new CEmpPage8;
        sheet = std::make_unique<CPropertySheet>();
        sheet->AddPage(page);
        sheet->Create();
        return page;
    }
    // Dates are given as yyyy-mm-dd and every row gets 2.5 days. Quotes are doubled in the reason
    // only, so "Carer's leave" is stored intact, while comments passed here must hold no single
    // quote. The five texts go in with one arg() call, so a percent sign in one of them is not
    // taken for a placeholder.
    void absence(long empid, const char* reason, const char* from, const char* to, bool open,
                 const char* comments)
    {
        fx->exec(
            QStringLiteral("INSERT INTO [e-absence] ([empid], [datefrom], [dateto], [noofdays], [absreason], "
                           "[comments], [OpenEnded]) VALUES (%1, #%2#, #%3#, 2.5, '%4', '%5', %6)")
                .arg(empid)
                .arg(QLatin1String(from), QLatin1String(to),
                     QString::fromLatin1(reason).replace(QLatin1Char('\''), QStringLiteral("''")),
                     QLatin1String(comments), open ? QStringLiteral("TRUE") : QStringLiteral("FALSE")));
    }
    // Gives the cells in column order: reason, start, end, days, comments.
    static QStringList row(CTypedListCtrl* list, int index)
    {
        QStringList cells;
        for (int column = 0; column < 5; ++column)
            cells << list->GetCellText(index, column);
        return cells;
    }

private slots:
    void initTestCase() { RegisterFrameworkControls(); }
    void init()
    {
        fx = std::make_unique<EmployeeFixture>();
        // The delete handlers ask before deleting; this answers yes for every test.
        fx->answer = IDYES;
        fx->exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname]) VALUES (%1, 'Absent')").arg(kPageEmp));
        SetActiveEmpIdGetter([] { return kPageEmp; });
    }
    void cleanup()
    {
        // The page goes first, while the database and the active employee it was built on still
        // exist.
        sheet.reset();
        SetActiveEmpIdGetter({});
        fx.reset();
    }

    // The record window builds the page from the absences subsystem's registration.
    void registered()
    {
        InstallAbsenceServices();
        const EmpPageTable::Factory& make = EmpPageTable::FactoryOf(EmpPage::Absence);
        QVERIFY(make);
        std::unique_ptr<CBasePage> page(make());
        QVERIFY(dynamic_cast<CEmpPage8*>(page.get()));
    }

    // Newest first, the employee's own only; a running absence shows no end whatever its
    // stored end; days with two decimals; the first line of the comments.
    void listsTheEmployeesAbsences()
    {
        // Seeded oldest first, so the expected order cannot come from the order of insertion. The
        // third row is the newest of all but belongs to employee 8, and would show up as row 0 if
        // the list did not filter by employee.
        absence(kPageEmp, "Sickness", "2020-03-02", "2020-03-04", false, "Flu\r\nand a cough");
        absence(kPageEmp, "Compassionate", "2021-05-10", "2021-05-20", true, "");
        absence(kPageEmp + 1, "Sickness", "2022-01-03", "2022-01-04", false, "Someone else");
        CEmpPage8* page = show();
        CTypedListCtrl* list = page->List();
        QCOMPARE(list->GetRowCount(), 2);
        // The stored end of 20/05/2021 is left blank because the row is open-ended.
        QCOMPARE(row(list, 0), (QStringList{"Compassionate", "10/05/2021", "", "2.50", ""}));
        QCOMPARE(row(list, 1), (QStringList{"Sickness", "02/03/2020", "04/03/2020", "2.50", "Flu"}));
    }

    // Added last until the tab is shown again, changed in its row, deleted with its row.
    void addEditDeleteKeepTheListInStep()
    {
        // Starts later than the absence added below, which is what makes the open-ended change
        // further down fail.
        absence(kPageEmp, "Sickness", "2021-05-10", "2021-05-11", false, "");
        CEmpPage8* page = show();
        CTypedListCtrl* list = page->List();
        // The first callable opens the dialog; the second fills it in and presses OK.
        WithAbsenceDialog([page] { page->OnAdd(); },
                          [](CAbsenceDlg* dlg) {
                              dlg->SetDlgItemText(CAbsenceDlg::IDC_FROM, QStringLiteral("02/03/2020"));
                              dlg->SetDlgItemText(CAbsenceDlg::IDC_TO, QStringLiteral("03/03/2020"));
                              dlg->SetDlgItemText(CAbsenceDlg::IDC_DAYS, QStringLiteral("2"));
                              dlg->SetDlgItemText(CAbsenceDlg::IDC_COMMENTS, QStringLiteral("Dentist"));
                              dlg->GetDlgItem<QPushButton>(IDOK)->click();
                          });
        QCOMPARE(list->GetRowCount(), 2);
        // The new row is left selected, and the updates below rely on that, as they select nothing
        // themselves.
        QCOMPARE(list->GetSelectedRow(), 1);
        // The test picks no reason in the dialog, so whichever one was saved is read back and must
        // then stay the same through the edits.
        const QString reason = list->GetCellText(1, 0);
        QCOMPARE(row(list, 1), (QStringList{reason, "02/03/2020", "03/03/2020", "2.00", "Dentist"}));

        WithAbsenceDialog([page] { page->OnUpdate(); },
                          [](CAbsenceDlg* dlg) {
                              // Clearing the end asks for an open-ended absence from 02/03/2020,
                              // which clashes with the one starting on 10/05/2021.
                              dlg->SetDlgItemText(CAbsenceDlg::IDC_TO, QString());
                              dlg->GetDlgItem<QPushButton>(IDOK)->click();
                          });
        // Made open-ended: no end shown, and the later absence now refuses it.
        QCOMPARE(fx->messages,
                 QStringList{"The employee has an absence later than the open ended absence start date."});
        // The refused change leaves the row as it was, end date included.
        QCOMPARE(row(list, 1), (QStringList{reason, "02/03/2020", "03/03/2020", "2.00", "Dentist"}));
        // Messages accumulate, so they are emptied here for the next check to prove that the valid
        // change raised none.
        fx->messages.clear();
        WithAbsenceDialog([page] { page->OnUpdate(); },
                          [](CAbsenceDlg* dlg) {
                              dlg->SetDlgItemText(CAbsenceDlg::IDC_TO, QStringLiteral("06/03/2020"));
                              dlg->SetDlgItemText(CAbsenceDlg::IDC_DAYS, QStringLiteral("5"));
                              dlg->GetDlgItem<QPushButton>(IDOK)->click();
                          });
        QCOMPARE(fx->messages, QStringList());
        QCOMPARE(row(list, 1), (QStringList{reason, "02/03/2020", "06/03/2020", "5.00", "Dentist"}));
        // Compared as a number, so the way the database writes 5 as text does not matter.
        QCOMPARE(text(QStringLiteral("SELECT [noofdays] FROM [e-absence] WHERE [datefrom] = #2020-03-02#"))
                     .toDouble(),
                 5.0);

        // Stands for showing the tab again: the list is back in date order, with the 2021 absence
        // at row 0 and the edited one at row 1.
        QVERIFY(page->OnSetActive());
        QCOMPARE(list->GetCellText(0, 1), QStringLiteral("10/05/2021"));

        list->SelectRow(1);
        page->OnDelete();
        QCOMPARE(fx->messages, QStringList{"Do you want to permanently delete this absence record ?"});
        QCOMPARE(list->GetRowCount(), 1);
        QCOMPARE(list->GetCellText(0, 1), QStringLiteral("10/05/2021"));
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [e-absence]")), QStringLiteral("1"));
    }

    // An absence stored without a reason is found, changed and deleted like any other; a new
    // one cannot be saved without a reason.
    void absenceWithoutAReason()
    {
        // Leaves out absreason, so the column is NULL rather than an empty text.
        fx->exec(QStringLiteral("INSERT INTO [e-absence] ([empid], [datefrom], [dateto], [noofdays], [comments], "
                                "[OpenEnded]) VALUES (7, #2020-03-02#, #2020-03-03#, 2, 'Old', FALSE)"));
        CEmpPage8* page = show();
        CTypedListCtrl* list = page->List();
        list->SelectRow(0);
        // The checks inside the callback prove nothing if the dialog never opens, so this flag
        // shows that it ran.
        bool opened = false;
        WithAbsenceDialog([page] { page->OnUpdate(); },
                          [&](CAbsenceDlg* dlg) {
                              opened = true;
                              dlg->SetDlgItemText(CAbsenceDlg::IDC_TO, QStringLiteral("04/03/2020"));
                              dlg->SetDlgItemText(CAbsenceDlg::IDC_DAYS, QStringLiteral("3"));
                              dlg->GetDlgItem<QPushButton>(IDOK)->click();
                              QVERIFY(!dlg->isVisible());
                          });
        QVERIFY(opened);
        QCOMPARE(fx->messages, QStringList());
        // Finding the row by IS NULL also shows that saving did not turn the missing reason into
        // an empty text.
        QCOMPARE(text(QStringLiteral("SELECT [noofdays] FROM [e-absence] WHERE [absreason] IS NULL")).toDouble(), 3.0);
        QCOMPARE(row(list, 0), (QStringList{"", "02/03/2020", "04/03/2020", "3.00", "Old"}));

        list->SelectRow(0);
        page->OnDelete();
        QCOMPARE(fx->messages, QStringList{"Do you want to permanently delete this absence record ?"});
        QCOMPARE(list->GetRowCount(), 0);
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [e-absence]")), QStringLiteral("0"));

        fx->messages.clear();
        // Leaves no reason to choose from, so the new absence has none when OK is pressed.
        fx->exec(QStringLiteral("DELETE FROM [v-absreas]"));
        WithAbsenceDialog([page] { page->OnAdd(); },
                          [](CAbsenceDlg* dlg) {
                              dlg->SetDlgItemText(CAbsenceDlg::IDC_FROM, QStringLiteral("02/03/2020"));
                              dlg->SetDlgItemText(CAbsenceDlg::IDC_TO, QStringLiteral("03/03/2020"));
                              dlg->SetDlgItemText(CAbsenceDlg::IDC_DAYS, QStringLiteral("2"));
                              dlg->GetDlgItem<QPushButton>(IDOK)->click();
                              // The refusal keeps the dialog open with the typed values still in
                              // it.
                              QVERIFY(dlg->isVisible());
                              QCOMPARE(dlg->GetDlgItemText(CAbsenceDlg::IDC_FROM), QStringLiteral("02/03/2020"));
                          });
        QCOMPARE(fx->messages, QStringList{"Please choose a reason for the absence. Reasons are set up in the "
                                           "table maintenance."});
        QCOMPARE(list->GetRowCount(), 0);
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [e-absence]")), QStringLiteral("0"));
    }

    // Refused because another user deleted the row (before it was opened, or while its dialog
    // stood): the list is read again, so that it shows every row as stored, not only the one
    // tried.
    void refusalOverAnotherUsersChangeShowsTheStoredRows_data()
    {
        // There is no row for a delete with whileOpen set, because the test body opens a dialog
        // only for an update.
        QTest::addColumn<bool>("update");
        QTest::addColumn<bool>("whileOpen");
        QTest::newRow("update-refused-while-open") << true << true;
        QTest::newRow("update-of-a-deleted-row") << true << false;
        QTest::newRow("delete-of-a-deleted-row") << false << false;
    }
    void refusalOverAnotherUsersChangeShowsTheStoredRows()
    {
        QFETCH(bool, update);
        QFETCH(bool, whileOpen);
        // Newest first puts "Kept" at row 0 and "Gone" at row 1, the row selected below.
        absence(kPageEmp, "Sickness", "2021-05-10", "2021-05-11", false, "Kept");
        absence(kPageEmp, "Sickness", "2020-03-02", "2020-03-03", false, "Gone");
        CEmpPage8* page = show();
        CTypedListCtrl* list = page->List();
        list->SelectRow(1);
        // Changes the other row as well as deleting the selected one. A page that merely dropped
        // the row it failed on would still show "Kept" at row 0, where the test expects "Changed".
        const auto anotherUser = [this] {
            fx->exec(QStringLiteral("DELETE FROM [e-absence] WHERE [comments] = 'Gone'"));
            fx->exec(QStringLiteral("UPDATE [e-absence] SET [comments] = 'Changed' WHERE [comments] = 'Kept'"));
        };
        if (whileOpen) {
            WithAbsenceDialog([page] { page->OnUpdate(); },
                              [&](CAbsenceDlg* dlg) {
                                  // Runs after the dialog has opened on the row and before OK, so
                                  // the save meets a row that is no longer there.
                                  anotherUser();
                                  dlg->SetDlgItemText(CAbsenceDlg::IDC_DAYS, QStringLiteral("2"));
                                  dlg->GetDlgItem<QPushButton>(IDOK)->click();
                              });
        } else {
            anotherUser();
            if (update)
                page->OnUpdate();
            else
                page->OnDelete();
        }
        // Only the shared part of the wording is checked, as three different refusals pass through
        // here.
        QVERIFY2(fx->messages.join('\n').contains(QLatin1String("another user")), qPrintable(fx->messages.join('\n')));
        QCOMPARE(list->GetRowCount(), 1);
        QCOMPARE(row(list, 0), (QStringList{"Sickness", "10/05/2021", "11/05/2021", "2.50", "Changed"}));
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [e-absence]")), QStringLiteral("1"));
    }

    // A reason holding a quote finds its absence like any other.
    void reasonWithAQuote()
    {
        // The quote is doubled by hand here, whereas absence() doubles it itself and takes the
        // plain text.
        fx->exec(QStringLiteral("INSERT INTO [v-absreas] ([keyfield]) VALUES ('Carer''s leave')"));
        absence(kPageEmp, "Carer's leave", "2020-03-02", "2020-03-04", false, "");
        CEmpPage8* page = show();
        page->List()->SelectRow(0);
        bool opened = false;
        WithAbsenceDialog([page] { page->OnUpdate(); },
                          [&](CAbsenceDlg* dlg) {
                              opened = true;
                              QCOMPARE(dlg->GetDlgItemText(CAbsenceDlg::IDC_REASON),
                                       QStringLiteral("Carer's leave"));
                          });
        QVERIFY(opened);
        QCOMPARE(fx->messages, QStringList());
    }
};

// The moc include has to follow the class, because a Q_OBJECT class defined in a .cpp file gets
// its meta-object code from there.
PERSONNEL_TEST(AbsencePageTest)
#include "tst_AbsencePage.moc"
