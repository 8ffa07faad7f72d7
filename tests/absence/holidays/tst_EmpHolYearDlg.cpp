/*
 * Runs the employee's holiday-year dialog against a fresh database and checks its messages, its
 * fields and the rows it leaves. A test stores an employee and his years, then run opens the
 * dialog modally and hands it to a function that types and clicks while the dialog's own event
 * loop is running. Questions the dialog asks are answered by the fixture, which also keeps their
 * texts in order. Dates are laid around the current year, because the dialog proposes years from
 * today's date. Helpers that read the tables afterwards show what was really stored.
 */
#include "AbsenceTestSupport.h"
#include "ActiveEmpDoc.h"
#include "DateFunctions.h"
#include "DesignerState.h"
#include "EmpHolYearDlg.h"
#include "EmpHolYearSet.h"
#include "EmployeeFixture.h"
#include "FrameworkControls.h"
#include "HolYearDescDlg.h"
#include "MessageBox.h"
#include "ProfileSet.h"
#include "TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

constexpr long kHolYearEmp = 7;
// Read once at start, so all the tests of a run share one idea of the current year.
const int Y = QDate::currentDate().year();

using Dlg = CEmpHolYearDlg;

// These are compared letter by letter with the messages the fixture collected, so they must follow
// the dialog's wording exactly.
const QString kClose = QStringLiteral("Do you wish to close this Holiday Year?");
const QString kCreate =
    QStringLiteral("Do you wish to create a new holiday year for this employee based on this profile?");
const QString kUpdate = QStringLiteral("Do you wish to update the next holiday year record?");
const QString kChange = QStringLiteral("Do you wish to change the current holiday profile?");
const QString kNoNewYear = QStringLiteral("No new holiday year has been defined for this profile. The new holiday "
                                          "year for this employee will not be set up.");

// Makes a quoted literal with inner quotes doubled, so O'Brien becomes 'O''Brien', and turns an
// empty text into NULL. The text is copied first because replace changes the string it is called
// on.
QString sqlText(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("NULL");
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// A day such as 1980-06-15 becomes #1980-06-15#, and an empty one NULL, which is how a test leaves
// a date of birth or a year's dates unknown.
QString sqlDay(const QString& day)
{
    return day.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('#') + day + QLatin1Char('#');
}

// Opens the dialog modally through command; body types and presses buttons. A dialog still
// open afterwards is cancelled.
template <class Dialog> void WithDialog(const std::function<void()>& command, const std::function<void(Dialog*)>& body)
{
    // The timer has to be set before command runs, because command does not return until the
    // dialog closes; the timer then fires inside the dialog's own event loop, when it is the
    // active modal window.
    QTimer::singleShot(0, [body] {
        auto* dlg = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        body(dlg);
        // A dialog left open, by a refused save or because body never pressed a button, would keep
        // command from returning and hang the test.
        if (dlg->isVisible())
            dlg->template GetDlgItem<QPushButton>(IDCANCEL)->click();
    });
    command();
}

// The designed-field row of a year being saved cannot be read: its write fails.
class UnreadableDesignedRow : public CEmpHolYearDlg
{
public:
    // Stays off while the dialog loads, so it opens as usual and the failure is kept for the save.
    bool m_bSaving = false;
    QString DesignedRowCondition(std::vector<QVariant>* values) override
    {
        // The condition names a column that does not exist, so any statement using it fails in the
        // database; it has no placeholders, and values is left untouched.
        return m_bSaving ? QStringLiteral("[e-holyear].[NoSuchColumn] = 1")
                         : CEmpHolYearDlg::DesignedRowCondition(values);
    }
    bool TransferRecord(bool save) override
    {
        // Set before the base call so that a condition asked for during that call already sees it.
        // Once on it stays on, whatever transfers follow.
        m_bSaving = m_bSaving || save;
        return CEmpHolYearDlg::TransferRecord(save);
    }
};

} // namespace

// The employee's holiday-year dialog: the checks of Save in their order, the profile kinds,
// the Closed box, closing a year into the next one with the days carried forward, changing
// the employee's profile, and every write of a save in its one transaction.
class EmpHolYearDlgTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmployeeFixture> fx;
    // init does not set this back, and the test object is the same for the whole run, so the count
    // goes on from test to test. It becomes a day of January 2000, which gives one run room for 31
    // bookings.
    int m_nHolidays = 0; // each booking on a day of its own

    QString text(const QString& sql) { return FirstText(*fx->db(), sql); }
    // Takes a table name with or without a WHERE clause, since it is simply put after FROM.
    long count(const QString& rows) { return text(QStringLiteral("SELECT COUNT(*) FROM ") + rows).toLong(); }
    // The default dates are the same as those run hands to the dialog. A test that gives other
    // dates and depends on the dialog's copies has to set these itself, as closePersonalYear does.
    void employee(const QString& profile, const QString& dob = QStringLiteral("1980-06-15"),
                  const QString& joined = QStringLiteral("2010-01-01"))
    {
        fx->exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [dob], [dateemploy], [HolProfile]) "
                                "VALUES (%1, 'Pike', %2, %3, %4)")
                     .arg(kHolYearEmp)
                     .arg(sqlDay(dob), sqlDay(joined), sqlText(profile)));
    }
    // "profile|year|open|start|end|entitlement|brought forward"; missing fields: no dates, 25
    // and 3 days.
    void year(const QString& row)
    {
        // "Company|2020" alone is a full row: open, without dates, 25 days and 3 brought forward.
        // To give the last field the empty ones before it must be kept, as in
        // "Company|2020|1||||0".
        QStringList f = row.split(QLatin1Char('|'));
        while (f.size() < 7)
            f << QString();
        // Only "0" stores a closed year; a missing field or any other text stores an open one.
        fx->exec(QStringLiteral("INSERT INTO [e-holyear] ([empid], [Profile], [YearNo], [Open], [StartDate], "
                                "[EndDate], [Entitlement], [PrevYear]) VALUES (%1, %2, %3, %4, %5, %6, %7, %8)")
                     .arg(kHolYearEmp)
                     .arg(sqlText(f[0]), sqlText(f[1]),
                          f[2] == QLatin1String("0") ? QStringLiteral("FALSE") : QStringLiteral("TRUE"),
                          sqlDay(f[3]), sqlDay(f[4]), f[5].isEmpty() ? QStringLiteral("25") : f[5],
                          f[6].isEmpty() ? QStringLiteral("3") : f[6]));
    }
    void companyYear(const QString& profile, int year)
    {
        // One arg call fills every %2, so the year gives the name and both dates: the company year
        // is always a calendar year.
        fx->exec(QStringLiteral("INSERT INTO [v-holyear] ([Profile], [YearNo], [StartDate], [EndDate]) VALUES "
                                "(%1, '%2', #%2-01-01#, #%2-12-31#)")
                     .arg(sqlText(profile))
                     .arg(year));
    }
    // The booking's dates in 2000 play no part in which year it counts for; profile and year name
    // decide that, so a test can give any number of days without placing them inside the year.
    void holiday(const QString& profile, const QString& year, double taken)
    {
        fx->exec(QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate], "
                                "[Taken]) VALUES (%1, %2, %3, #2000-01-%4#, #2000-01-%4#, %5)")
                     .arg(kHolYearEmp)
                     .arg(sqlText(profile), sqlText(year))
                     .arg(++m_nHolidays, 2, 10, QLatin1Char('0'))
                     .arg(taken));
    }
    QString yearValue(const QString& column, const QString& profile, const QString& year)
    {
        return text(QStringLiteral("SELECT %1 FROM [e-holyear] WHERE [empid] = %2 AND [Profile] = %3 AND "
                                   "[YearNo] = %4")
                        .arg(column)
                        .arg(kHolYearEmp)
                        .arg(sqlText(profile), sqlText(year)));
    }
    // Counts open rows, so a year that is not stored at all also reads as closed. A test that
    // needs the difference has to count the rows as well.
    QString isOpen(const QString& profile, const QString& year)
    {
        return count(QStringLiteral("[e-holyear] WHERE [empid] = %1 AND [Profile] = %2 AND [YearNo] = %3 AND "
                                    "[Open] = TRUE")
                         .arg(kHolYearEmp)
                         .arg(sqlText(profile), sqlText(year)))
                   ? QStringLiteral("open")
                   : QStringLiteral("closed");
    }
    QString currentProfile()
    {
        return text(QStringLiteral("SELECT [HolProfile] FROM [Employee] WHERE [empid] = %1").arg(kHolYearEmp));
    }

    // Runs the dialog adding a year (no year given) or editing "profile|year"; whether it saved.
    bool run(const QString& edited, const std::function<void(Dlg*)>& body)
    {
        CEmpHolYearSet set;
        // An edited year must have both parts, "profile|year", as the key is taken apart here and
        // used by position. An empty text means adding, and the set is then opened without a
        // condition.
        const QStringList key = edited.split(QLatin1Char('|'));
        const QString sql = edited.isEmpty() ? QString()
                                             : QStringLiteral("[e-holyear] WHERE [empid] = %1 AND [Profile] = %2 "
                                                              "AND [YearNo] = %3")
                                                   .arg(kHolYearEmp)
                                                   .arg(sqlText(key[0]), sqlText(key[1]));
        if (!OpenSet(sql, &set, CRecordset::dynaset, CRecordset::none))
            return false;
        bool saved = false;
        // The result is known only once the modal call has returned, so saved is set by the
        // command and not by body. A cancelled dialog leaves it false.
        WithDialog<Dlg>([&] { saved = edited.isEmpty() ? AddEmployeeHolidayYear(&set) : EditEmployeeHolidayYear(&set); },
                        [&](Dlg* dlg) {
                            // These values are set when the dialog is already open, just before
                            // body runs, so body can still replace them. The 22 is the entitlement
                            // a next year gets when closing a company year creates it.
                            dlg->m_strDateEmployed = QStringLiteral("2010-01-01 00:00:00");
                            dlg->m_strDateOfBirth = QStringLiteral("1980-06-15 00:00:00");
                            dlg->m_dHolidayDays = 22;
                            body(dlg);
                        });
        return saved;
    }
    static void choose(Dlg* dlg, const QString& profile)
    {
        auto* combo = dlg->GetDlgItem<QComboBox>(Dlg::IDC_PROFILE);
        // Setting the index from code sends no activated signal, so the handler for a user's
        // choice is called directly.
        combo->setCurrentIndex(combo->findText(profile));
        dlg->OnProfileSelected();
    }
    static void type(Dlg* dlg, int id, const QString& typed)
    {
        // A dash leaves the field as the dialog filled it, while an empty text clears it. The
        // saveChecks rows use both.
        if (typed != QLatin1String("-"))
            dlg->SetDlgItemText(id, typed);
    }
    static void save(Dlg* dlg) { dlg->GetDlgItem<QPushButton>(IDOK)->click(); }
    // A click and not setChecked, so that the box's handler runs as for a user, with its checks
    // and its question.
    static void tickClosed(Dlg* dlg) { dlg->GetDlgItem<QCheckBox>(Dlg::IDC_CLOSED)->click(); }

private slots:
    void initTestCase() { RegisterFrameworkControls(); }
    void init()
    {
        fx = std::make_unique<EmployeeFixture>();
        // The dialog finds its employee through this getter, so it must give the id that
        // employee() inserts.
        SetActiveEmpIdGetter([] { return kHolYearEmp; });
        // Only these two are company profiles. Any Date, Birthday and Start Date are kept per
        // employee and have no row here, a difference the deleted profile test relies on.
        for (const char* profile : {"Company", "O'Brien"})
            fx->exec(QStringLiteral("INSERT INTO [vHolYearProfiles] ([keyfield]) VALUES (%1)")
                         .arg(sqlText(QString::fromLatin1(profile))));
        // Three years in a row give each closing test its case: closing last year has this year to
        // carry into, and closing next year has nothing after it.
        for (int year : {Y - 1, Y, Y + 1})
            companyYear(QStringLiteral("Company"), year);
        companyYear(QStringLiteral("O'Brien"), Y);
    }
    void cleanup()
    {
        // The getter goes before the fixture, so the dialog code is not left with this test's
        // employee once its database is gone.
        SetActiveEmpIdGetter({});
        fx.reset();
    }

    // Save runs its checks in order: the first refusal is the one shown, on its field, with
    // what was typed left in place and nothing stored.
    void saveChecks_data()
    {
        QTest::addColumn<QString>("profile");     // the employee's
        QTest::addColumn<QStringList>("years");   // his years before
        QTest::addColumn<QString>("choose");      // the profile picked; empty: as opened
        QTest::addColumn<QStringList>("typed");   // year, start, end, entitlement, brought forward, maximum
        QTest::addColumn<QString>("left");        // his leaving day
        QTest::addColumn<int>("answer");          // to every question
        QTest::addColumn<QStringList>("messages"); // empty: saved
        QTest::addColumn<int>("focus");

        const QString any = QStringLiteral("Any Date");
        const QStringList none;
        // A valid year for Any Date, given in the order year, start, end, entitlement, brought
        // forward, maximum. with() spoils one field by its position, so a refusal can come from
        // that field alone.
        const QStringList year2011{"2011", "01/01/2011", "31/12/2011", "25", "0", "0"};
        const auto with = [&](int field, const QString& value) {
            QStringList typed = year2011;
            typed[field] = value;
            return typed;
        };
        const QString range366 = QStringLiteral("Please enter a number between -366 and 366.");
        // Pairs of rows stand on either side of a limit: 366.5 is refused and 366 stored, and the
        // same for -366.5 and -366 brought forward.
        QTest::newRow("entitlement above 366")
            << any << none << "" << with(3, "366.5") << "" << int(IDYES)
            << QStringList{"Please enter a number between 0 and 366."} << int(Dlg::IDC_ENTITLEMENT);
        QTest::newRow("entitlement of 366") << any << none << "" << with(3, "366") << "" << int(IDYES) << none << 0;
        QTest::newRow("brought forward below -366")
            << any << none << "" << with(4, "-366.5") << "" << int(IDYES) << QStringList{range366}
            << int(Dlg::IDC_BROUGHT_FORWARD);
        QTest::newRow("brought forward of -366") << any << none << "" << with(4, "-366") << "" << int(IDYES) << none << 0;
        QTest::newRow("maximum above 366") << any << none << "" << with(5, "367") << "" << int(IDYES)
                                           << QStringList{range366} << int(Dlg::IDC_MAXIMUM);
        // Both dates are empty and the entitlement is not a number, so two checks would refuse.
        // The message about the number shows which of them runs first.
        QTest::newRow("numbers before dates")
            << any << none << "" << QStringList{"2011", "", "", "many", "0", "0"} << "" << int(IDYES)
            << QStringList{"Please enter a number."} << int(Dlg::IDC_ENTITLEMENT);
        QTest::newRow("no start") << any << none << "" << with(1, "") << "" << int(IDYES) << QStringList{"Invalid date."}
                                  << int(Dlg::IDC_START);
        QTest::newRow("no such end") << any << none << "" << with(2, "31/02/2011") << "" << int(IDYES)
                                     << QStringList{"Invalid date."} << int(Dlg::IDC_END);
        QTest::newRow("reversed dates") << any << none << "" << with(2, "31/12/2010") << "" << int(IDYES)
                                        << QStringList{"Invalid date range."} << int(Dlg::IDC_END);
        QTest::newRow("no year name")
            << any << none << "" << with(0, "") << "" << int(IDYES)
            << QStringList{"A Holiday Year for this Profile must be defined using the Table Maintenance."}
            << int(Dlg::IDC_YEAR);
        // The birthday is 15 June and the year starts on 1 January. The next row has the same
        // profile starting on 15 June, and is stored.
        QTest::newRow("not on the birthday")
            << "Birthday" << none << "" << year2011 << "" << int(IDYES)
            << QStringList{"The Start Date does not correspond with the employee's Birthday."} << int(Dlg::IDC_START);
        QTest::newRow("on the birthday") << "Birthday" << none << ""
                                         << QStringList{"2011/12", "15/06/2011", "14/06/2012", "25", "0", "0"} << ""
                                         << int(IDYES) << none << 0;
        // He joined on 1 January 2010, so 1 January 2009 has the right day and month and is
        // refused for being a year too early. The row after it has a good year but misses the day
        // by one.
        QTest::newRow("on the anniversary before commencement")
            << "Start Date" << none << "" << QStringList{"2009", "01/01/2009", "31/12/2009", "25", "0", "0"} << ""
            << int(IDYES) << QStringList{"The Holiday Year Start Date cannot be before the employee's Commencement Date."}
            << int(Dlg::IDC_START);
        QTest::newRow("off the commencement anniversary")
            << "Start Date" << none << "" << QStringList{"2011/12", "02/01/2011", "01/01/2012", "25", "0", "0"}
            << "" << int(IDYES)
            << QStringList{"The Start Date does not correspond with the employee's Commencement Date."}
            << int(Dlg::IDC_START);
        // The year ends on 31 December 2009, the day before he joined. Any Date asks for no
        // anniversary, so this check is the one that refuses it.
        QTest::newRow("ending before commencement")
            << any << none << "" << QStringList{"2009", "01/01/2009", "31/12/2009", "25", "0", "0"} << "" << int(IDYES)
            << QStringList{"The End Date is before the employee's Commencement Date."} << int(Dlg::IDC_END);
        QTest::newRow("starting after leaving") << any << none << "" << year2011 << "2010-12-31" << int(IDYES)
                                                << QStringList{"The Start Date is after the employee left."}
                                                << int(Dlg::IDC_START);
        // Leaving on 1 January 2011, the very day the year starts, is allowed; leaving a day
        // earlier, in the row before, is not.
        QTest::newRow("starting on the leaving day") << any << none << "" << year2011 << "2011-01-01" << int(IDYES) << none
                                                     << 0;
        const QString overlap = QStringLiteral("Holiday year within this date range already exists for this employee.");
        // The new year starts in June 2011, inside the stored one that runs to December, under
        // another name, so it is the dates that clash.
        QTest::newRow("overlapping an own year")
            << any << QStringList{"Any Date|2011|1|2011-01-01|2011-12-31"} << ""
            << QStringList{"2011/12", "01/06/2011", "31/05/2012", "25", "0", "0"} << "" << int(IDYES)
            << QStringList{overlap} << int(Dlg::IDC_START);
        // The dashes keep the company year the dialog proposes. The dates of a company year cannot
        // be typed, so the focus goes to the year list and not to the start. The stored year has
        // no dates of its own and still counts as a clash.
        QTest::newRow("overlapping a company year")
            << "Company" << QStringList{QStringLiteral("Company|%1|1").arg(Y)} << "" << QStringList{"-", "-", "-", "25", "0", "0"}
            << "" << int(IDYES) << QStringList{overlap} << int(Dlg::IDC_YEAR_LIST);
        QTest::newRow("profile change declined") << "Company" << none << any << year2011 << "" << int(IDNO)
                                                 << QStringList{kChange} << int(Dlg::IDC_PROFILE);
        // Answering Yes gets past the question, but the employee has a company year in the current
        // year, which is later than 2011. Both messages are expected, and the profile must be
        // unchanged afterwards.
        QTest::newRow("profile change before a later year")
            << "Company" << QStringList{QStringLiteral("Company|%1|1").arg(Y)} << any << year2011 << "" << int(IDYES)
            << QStringList{kChange, "The profile cannot be changed as later holiday years have been defined for "
                                    "this employee."}
            << int(Dlg::IDC_PROFILE);
        QTest::newRow("a profile with a quote") << "O'Brien" << none << "" << QStringList{"-", "-", "-", "25", "0", "0"}
                                                << "" << int(IDYES) << none << 0;
    }
    void saveChecks()
    {
        QFETCH(QString, profile);
        QFETCH(QStringList, years);
        QFETCH(QString, choose);
        QFETCH(QStringList, typed);
        QFETCH(QString, left);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        QFETCH(int, focus);
        employee(profile);
        for (const QString& row : years)
            year(row);
        const long before = count(QStringLiteral("[e-holyear]"));
        fx->answer = answer;
        bool refused = false;
        const bool saved = run(QString(), [&](Dlg* dlg) {
            dlg->m_bLeaver = !left.isEmpty();
            dlg->m_strDateLeft = left.isEmpty() ? QString() : left + QStringLiteral(" 00:00:00");
            // The class name is needed because the fetched text choose hides the function of the
            // same name.
            if (!choose.isEmpty())
                EmpHolYearDlgTest::choose(dlg, choose);
            const int fields[] = {Dlg::IDC_YEAR, Dlg::IDC_START, Dlg::IDC_END, Dlg::IDC_ENTITLEMENT,
                                  Dlg::IDC_BROUGHT_FORWARD, Dlg::IDC_MAXIMUM};
            for (int i = 0; i < 6; ++i)
                type(dlg, fields[i], typed[i]);
            dlg->SetDlgItemText(Dlg::IDC_NOTES, QStringLiteral("Typed"));
            // The fields are read back before saving, so the later comparison is with what the
            // dialog really showed, including those left alone by a dash.
            QStringList shown;
            for (int id : fields)
                shown << dlg->GetDlgItemText(id);
            save(dlg);
            // A successful save closes the dialog, so one still visible has refused. Focus and
            // texts are checked in that case only; the rows that save give 0 for the focus because
            // it is not looked at.
            refused = dlg->isVisible();
            if (!refused)
                return;
            QCOMPARE(dlg->focusWidget(), dlg->GetDlgItem(focus));
            for (int i = 0; i < 6; ++i)
                QCOMPARE(dlg->GetDlgItemText(fields[i]), shown[i]);
            QCOMPARE(dlg->GetDlgItemText(Dlg::IDC_NOTES), QStringLiteral("Typed"));
        });
        if (messages.isEmpty()) {
            QVERIFY2(saved, qPrintable(fx->messages.join(QLatin1Char('|'))));
            QVERIFY(fx->messages.isEmpty());
            QCOMPARE(count(QStringLiteral("[e-holyear]")), before + 1);
            return;
        }
        QVERIFY(!saved);
        QVERIFY(refused);
        // The whole list is compared, so a second message from a later check would fail the row as
        // surely as a wrong first one.
        QCOMPARE(fx->messages, messages);
        QCOMPARE(count(QStringLiteral("[e-holyear]")), before);
        // Also holds for the rows that agreed to a change of profile: a refused save must leave
        // the employee on his old one.
        QCOMPARE(currentProfile(), profile);
    }

    // Choosing a profile for a new year dates it: a personal year from the employee's
    // anniversary this year to the day before the next, named by its calendar years; a
    // company year as the profile's current one.
    void profileKinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("dob");
        QTest::addColumn<QString>("joined");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const QString y = QString::number(Y);
        const QString next = QString::number(Y + 1);
        // The year runs from 6 April this year to 5 April next year and is named by both, the
        // second shortened to two digits: 2025 gives 2025/26.
        QTest::newRow("start date in April") << "Start Date" << "1980-06-15" << "2000-04-06" << "06/04/" + y
                                             << "05/04/" + next << y + "/" + next.right(2) << "";
        // A year from 1 January ends on 31 December of the same calendar year, so its name is that
        // one year without a slash.
        QTest::newRow("birthday on New Year's Day") << "Birthday" << "1975-01-01" << "2000-04-06" << "01/01/" + y
                                                    << "31/12/" + y << y << "";
        QTest::newRow("birthday in June") << "Birthday" << "1999-06-15" << "2000-04-06" << "15/06/" + y
                                          << "14/06/" + next << y + "/" + next.right(2) << "";
        QTest::newRow("birthday unknown") << "Birthday" << "" << "2000-04-06" << "" << "" << ""
                                          << "This Profile cannot be used by this employee as their date of birth "
                                             "is blank.";
        // A company year needs no birthday, so an employee without one can still be given it.
        QTest::newRow("company") << "Company" << "" << "2000-04-06" << "01/01/" + y << "31/12/" + y << y << "";
    }
    void profileKinds()
    {
        QFETCH(QString, kind);
        QFETCH(QString, dob);
        QFETCH(QString, joined);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, name);
        QFETCH(QString, message);
        // Starting from O'Brien makes each row a real change of profile. The dates expected come
        // from this row of the employee and not from the dialog's own copies: run always gives it
        // 15 June 1980 as birthday, yet the employee born on 1 January must get a year from 1
        // January.
        employee(QStringLiteral("O'Brien"), dob, joined);
        run(QString(), [&](Dlg* dlg) {
            const QString before = dlg->GetDlgItemText(Dlg::IDC_START);
            choose(dlg, kind);
            const auto* profiles = dlg->GetDlgItem<QComboBox>(Dlg::IDC_PROFILE);
            // A refused choice puts the old profile back in the box and leaves the start date
            // alone. There is nothing to save, so run's result is ignored and the open dialog is
            // cancelled.
            if (!message.isEmpty()) {
                QCOMPARE(fx->messages, QStringList{message});
                QCOMPARE(profiles->currentText(), QStringLiteral("O'Brien"));
                QCOMPARE(dlg->GetDlgItemText(Dlg::IDC_START), before);
                return;
            }
            QVERIFY(fx->messages.isEmpty());
            QCOMPARE(dlg->GetDlgItemText(Dlg::IDC_START), start);
            QCOMPARE(dlg->GetDlgItemText(Dlg::IDC_END), end);
            const bool company = kind == QLatin1String("Company");
            QCOMPARE(dlg->GetDlgItem(Dlg::IDC_YEAR_LIST)->isVisible(), company);
            QCOMPARE(dlg->GetDlgItem<QLineEdit>(Dlg::IDC_START)->isReadOnly(), company);
            // A company year is picked from a list and a personal one typed, so the name is read
            // from whichever control the profile uses.
            QCOMPARE(company ? dlg->GetDlgItem<QComboBox>(Dlg::IDC_YEAR_LIST)->currentText()
                             : dlg->GetDlgItemText(Dlg::IDC_YEAR),
                     name);
        });
    }

    // Closing a company year carries what is left of it into the next year, made or updated,
    // at most the maximum when one is chosen; a deficit is carried whole.
    void closeCarriesForward_data()
    {
        QTest::addColumn<double>("taken");
        QTest::addColumn<QString>("maximum"); // empty: all days
        QTest::addColumn<bool>("nextExists");
        QTest::addColumn<QString>("carried");
        // The year has 25 days and 3 brought forward. With 20 taken 8 are left; a maximum of 5
        // carries 5 of them.
        QTest::newRow("all days") << 20.0 << "" << false << "8";
        QTest::newRow("at most 5") << 20.0 << "5" << false << "5";
        // With 30 taken out of 28 the result is -2. The next row adds a maximum of 5, which limits
        // what is given and does not touch what is owed.
        QTest::newRow("deficit") << 30.0 << "" << false << "-2";
        QTest::newRow("deficit under a maximum") << 30.0 << "5" << false << "-2";
        QTest::newRow("into an existing year") << 20.0 << "5" << true << "5";
    }
    void closeCarriesForward()
    {
        QFETCH(double, taken);
        QFETCH(QString, maximum);
        QFETCH(bool, nextExists);
        QFETCH(QString, carried);
        const QString last = QString::number(Y - 1), next = QString::number(Y);
        employee(QStringLiteral("Company"));
        year(QStringLiteral("Company|%1|1").arg(last));
        // The existing next year has 0 brought forward, so the figure found after the save can
        // only have come from the closing.
        if (nextExists)
            year(QStringLiteral("Company|%1|1||||0").arg(next));
        // The days are split over two bookings, 19 and 1 for 20, so the dialog has to add them up.
        // The 4 days in the next year must not be counted, or 4 would be left to carry instead of
        // 8.
        holiday(QStringLiteral("Company"), last, taken - 1);
        holiday(QStringLiteral("Company"), last, 1);
        holiday(QStringLiteral("Company"), next, 4);
        QVERIFY(run(QStringLiteral("Company|") + last, [&](Dlg* dlg) {
            // The choice of how many days to carry opens up with the tick, while the year's own
            // figures become read-only.
            QVERIFY(!dlg->GetDlgItem(Dlg::IDC_ALL_DAYS)->isEnabled());
            tickClosed(dlg);
            QVERIFY(dlg->GetDlgItem(Dlg::IDC_ALL_DAYS)->isEnabled());
            QVERIFY(dlg->GetDlgItem<QLineEdit>(Dlg::IDC_ENTITLEMENT)->isReadOnly());
            if (!maximum.isEmpty()) {
                dlg->GetDlgItem<QRadioButton>(Dlg::IDC_MAXIMUM_OF)->click();
                QVERIFY(!dlg->GetDlgItem<QLineEdit>(Dlg::IDC_MAXIMUM)->isReadOnly());
                dlg->SetDlgItemText(Dlg::IDC_MAXIMUM, maximum);
            }
            save(dlg);
        }));
        // The first question belongs to the tick and the second to the save; which second question
        // is asked depends on whether the next year is there already.
        QCOMPARE(fx->messages, (QStringList{kClose, nextExists ? kUpdate : kCreate}));
        QCOMPARE(isOpen(QStringLiteral("Company"), last), QStringLiteral("closed"));
        QCOMPARE(yearValue(QStringLiteral("[PrevYear]"), QStringLiteral("Company"), next).toDouble(), carried.toDouble());
        // A created year gets the 22 that run put in the dialog, while an updated one keeps its
        // own 25: closing changes what is brought forward and nothing else of these two.
        QCOMPARE(yearValue(QStringLiteral("[Entitlement]"), QStringLiteral("Company"), next).toDouble(),
                 nextExists ? 25.0 : 22.0);
        QCOMPARE(isOpen(QStringLiteral("Company"), next), QStringLiteral("open"));
        QVERIFY(HolidayYearsChanged);
    }

    // Closing the profile's last company year says no next year is set up; the year is
    // still saved closed.
    void closeLastCompanyYear()
    {
        employee(QStringLiteral("Company"));
        // Next year is the last one init defines for Company, so there is no company year to carry
        // into.
        const QString last = QString::number(Y + 1);
        year(QStringLiteral("Company|") + last);
        QVERIFY(run(QStringLiteral("Company|") + last, [](Dlg* dlg) {
            tickClosed(dlg);
            save(dlg);
        }));
        QCOMPARE(fx->messages, (QStringList{kClose, kNoNewYear}));
        QCOMPARE(isOpen(QStringLiteral("Company"), last), QStringLiteral("closed"));
        QCOMPARE(count(QStringLiteral("[e-holyear]")), 1L);
    }

    // Closing a personal year makes the next one, from the day after it to the day before the
    // next anniversary, under the name asked for; cancelling the name makes none and still
    // closes the year. Around 29 February the years stay contiguous and a birthday's years
    // keep starting on the birthday, so the dialog accepts them.
    void closePersonalYear_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("dob");
        QTest::addColumn<QString>("closing"); // "year name|start|end"
        QTest::addColumn<QString>("name");    // empty: cancelled
        QTest::addColumn<QString>("next");    // "start|end"
        QTest::newRow("named") << "Any Date" << "1980-06-15" << "2011|2011-01-01|2011-12-31" << "2012"
                               << "2012-01-01|2012-12-31";
        QTest::newRow("cancelled") << "Any Date" << "1980-06-15" << "2011|2011-01-01|2011-12-31" << "" << "";
        // The next anniversary is 1 March 2024 and the day before it is the 29th. Adding a year to
        // the old end date would give 28 February and leave a day belonging to no year.
        QTest::newRow("after a year ending 28 February, to 29 February")
            << "Any Date" << "1980-06-15" << "2022/23|2022-03-01|2023-02-28" << "2023/24" << "2023-03-01|2024-02-29";
        // In 2028 the birthday is really the 29th, so the year starts there; in 2029 it falls on
        // the 28th, so this year ends on the 27th.
        QTest::newRow("29 February birthday, into a leap year")
            << "Birthday" << "1980-02-29" << "2027/28|2027-02-28|2028-02-28" << "2028/29" << "2028-02-29|2029-02-27";
        // 2025 has no 29 February, so the birthday's year starts on the 28th, the day after the
        // old year ends, and the one after that starts on the 28th again.
        QTest::newRow("29 February birthday, out of a leap year")
            << "Birthday" << "1980-02-29" << "2024/25|2024-02-29|2025-02-27" << "2025/26" << "2025-02-28|2026-02-27";
        // He joined on 29 February 2008. The anniversary in 2028 is the 29th, which makes the 28th
        // the last day of the year before it.
        QTest::newRow("29 February start, before a leap year")
            << "Start Date" << "1980-06-15" << "2026/27|2026-02-28|2027-02-27" << "2027/28" << "2027-02-28|2028-02-28";
    }
    void closePersonalYear()
    {
        QFETCH(QString, profile);
        QFETCH(QString, dob);
        QFETCH(QString, closing);
        QFETCH(QString, name);
        QFETCH(QString, next);
        const QStringList old = closing.split(QLatin1Char('|'));
        employee(profile, dob, QStringLiteral("2008-02-29"));
        year(profile + QStringLiteral("|") + old[0] + QStringLiteral("|1|") +
             old[1] + QStringLiteral("|") + old[2]);
        holiday(profile, old[0], 20);
        QVERIFY(run(profile + QStringLiteral("|") + old[0], [&](Dlg* dlg) {
            // Replaces what run has just set, so that the dialog's copies agree with the
            // employee's row; the anniversaries would otherwise be those of 15 June and 1 January.
            dlg->m_strDateOfBirth = dob + QStringLiteral(" 00:00:00");
            dlg->m_strDateEmployed = QStringLiteral("2008-02-29 00:00:00");
            tickClosed(dlg);
            QVERIFY(dlg->GetDlgItem<QLineEdit>(Dlg::IDC_START)->isReadOnly());
            // Set before the save because the name is asked for in a second modal dialog, opened
            // while the click on OK is still being handled. The timer fires in that dialog's event
            // loop and finds it as the active one.
            QTimer::singleShot(0, [&] {
                auto* ask = qobject_cast<CHolYearDescDlg*>(QApplication::activeModalWidget());
                QVERIFY(ask);
                if (name.isEmpty()) {
                    ask->GetDlgItem<QPushButton>(IDCANCEL)->click();
                    return;
                }
                ask->SetDlgItemText(CHolYearDescDlg::IDC_DESCRIPTION, name);
                ask->GetDlgItem<QPushButton>(IDOK)->click();
            });
            save(dlg);
        }));
        QCOMPARE(isOpen(profile, old[0]), QStringLiteral("closed"));
        if (name.isEmpty()) {
            // Cancelling the name adds the message that no new year is set up, and the one row
            // left is the year that was closed.
            QCOMPARE(fx->messages, (QStringList{kClose, kCreate, kNoNewYear}));
            QCOMPARE(count(QStringLiteral("[e-holyear]")), 1L);
            return;
        }
        QCOMPARE(fx->messages, (QStringList{kClose, kCreate}));
        // 25 days and 3 brought forward less the 20 booked leave 8.
        QCOMPARE(yearValue(QStringLiteral("[PrevYear]"), profile, name).toDouble(), 8.0);
        // The stored values may carry a time after the day, so the first ten characters,
        // yyyy-mm-dd, are compared.
        QCOMPARE(yearValue(QStringLiteral("[StartDate]"), profile, name).left(10) + QStringLiteral("|") +
                     yearValue(QStringLiteral("[EndDate]"), profile, name).left(10),
                 next);
    }

    // The Closed box refuses what the neighbouring years forbid and a year without dates, and
    // a question answered No; the box then shows the year's state again and Cancel writes
    // nothing.
    void closedBoxRefusals_data()
    {
        QTest::addColumn<QStringList>("years");
        QTest::addColumn<QString>("edited"); // empty: a new Any Date year with its start cleared
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("ticked"); // the box afterwards
        const QString y0 = QString::number(Y - 1), y1 = QString::number(Y);
        // Years are closed from the oldest on: with last year open this year cannot be closed.
        QTest::newRow("an earlier year open")
            << QStringList{"Company|" + y0 + "|1", "Company|" + y1 + "|1"} << "Company|" + y1 << int(IDYES)
            << QStringList{"This Holiday Year cannot be closed as an ealier one is still open."} << false;
        QTest::newRow("closing declined") << QStringList{"Company|" + y0 + "|0", "Company|" + y1 + "|1"}
                                          << "Company|" + y1 << int(IDNO) << QStringList{kClose} << false;
        // Reopening goes the other way, from the newest back. The box was ticked when the dialog
        // opened, so a refusal leaves it ticked.
        QTest::newRow("a later year closed")
            << QStringList{"Company|" + y0 + "|0", "Company|" + y1 + "|0"} << "Company|" + y0 << int(IDYES)
            << QStringList{"This Holiday Year cannot be reopened as a later one is still closed."} << true;
        QTest::newRow("reopening declined") << QStringList{"Company|" + y0 + "|0"} << "Company|" + y0 << int(IDNO)
                                            << QStringList{"Do you wish to reopen this Holiday Year?"} << true;
        QTest::newRow("no dates") << QStringList() << "" << int(IDYES)
                                  << QStringList{"Start and End dates must be entered before a holiday year can be "
                                                 "closed."}
                                  << false;
        // The one row where the change is accepted: the box stays ticked, and the count of open
        // years afterwards shows that ticking alone stores nothing.
        QTest::newRow("closed, then cancelled") << QStringList{"Company|" + y0 + "|1"} << "Company|" + y0 << int(IDYES)
                                                << QStringList{kClose} << true;
    }
    void closedBoxRefusals()
    {
        QFETCH(QStringList, years);
        QFETCH(QString, edited);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        QFETCH(bool, ticked);
        employee(QStringLiteral("Company"));
        for (const QString& row : years)
            year(row);
        const QString before = text(QStringLiteral("SELECT COUNT(*) FROM [e-holyear] WHERE [Open] = TRUE"));
        fx->answer = answer;
        // None of these rows presses OK, so the dialog is cancelled from outside and run must say
        // that nothing was saved.
        QVERIFY(!run(edited, [&](Dlg* dlg) {
            if (edited.isEmpty()) {
                choose(dlg, QStringLiteral("Any Date"));
                // Choosing the profile has filled in the dates, so the start has to be cleared to
                // get a year without one.
                dlg->SetDlgItemText(Dlg::IDC_START, QString());
            }
            tickClosed(dlg);
            QCOMPARE(dlg->IsDlgButtonChecked(Dlg::IDC_CLOSED) != 0, ticked);
        }));
        QCOMPARE(fx->messages, messages);
        QCOMPARE(count(QStringLiteral("[e-holyear]")), long(years.size()));
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [e-holyear] WHERE [Open] = TRUE")), before);
    }

    // The next year made while saving a closed year goes back with it when the year itself
    // cannot be written (here another user has deleted it meanwhile).
    void refusedSaveTakesNextYearBack()
    {
        employee(QStringLiteral("Company"));
        const QString last = QString::number(Y - 1);
        year(QStringLiteral("Company|") + last);
        QVERIFY(!run(QStringLiteral("Company|") + last, [&](Dlg* dlg) {
            tickClosed(dlg);
            // Deleted after the tick and before the save, so the dialog still holds a year whose
            // row is gone when it comes to write it.
            fx->exec(QStringLiteral("DELETE FROM [e-holyear]"));
            save(dlg);
            QVERIFY(dlg->isVisible());
        }));
        // The third message is about the failed write; it is counted and its wording is left open.
        QCOMPARE(fx->messages.mid(0, 2), (QStringList{kClose, kCreate}));
        QCOMPARE(fx->messages.size(), 3);
        // The employee's one row was deleted by the test, so any row found here would be a next
        // year that outlived the refused save.
        QCOMPARE(count(QStringLiteral("[e-holyear]")), 0L);
    }

    // A year closed or reopened in the dialog cannot be saved while a later year of the
    // employee, of any profile, is closed.
    void laterClosedYearRefusesSave()
    {
        employee(QStringLiteral("Company"));
        const QString last = QString::number(Y - 1);
        year(QStringLiteral("Company|") + last);
        // This closed year starts in March, after the company year's first day, which makes it the
        // later one although the two overlap. It belongs to another profile.
        year(QStringLiteral("Any Date|later|0|%1-03-01|%2-02-28").arg(Y - 1).arg(Y));
        QVERIFY(!run(QStringLiteral("Company|") + last, [](Dlg* dlg) {
            // The tick itself goes through with its question; the refusal comes at the save,
            // before the question about creating a next year.
            tickClosed(dlg);
            save(dlg);
            QVERIFY(dlg->isVisible());
            QCOMPARE(dlg->focusWidget(), dlg->GetDlgItem(Dlg::IDC_END));
        }));
        QCOMPARE(fx->messages,
                 (QStringList{kClose, "A Holiday Year cannot be added or updated if a later one is closed."}));
        QCOMPARE(isOpen(QStringLiteral("Company"), last), QStringLiteral("open"));
    }

    // A new year of another profile makes it the employee's, closing his current year of the
    // old one; a refusal after that (here the year exists already) undoes both with the year.
    void changeProfile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("saved");
        QTest::newRow("a new year") << QString::number(Y + 1) << true;
        // The name is already taken by a year of 2001, while the dates typed below are in next
        // year. So the dates do not overlap, and the clash is in the name.
        QTest::newRow("a year already there") << "old" << false;
    }
    void changeProfile()
    {
        QFETCH(QString, name);
        QFETCH(bool, saved);
        employee(QStringLiteral("Company"));
        const QString current = QString::number(Y);
        year(QStringLiteral("Company|") + current);
        year(QStringLiteral("Any Date|old|0|2001-01-01|2001-12-31"));
        // Cleared first because the flag is shared and may still be set by an earlier test.
        HolidayYearsChanged = false;
        QCOMPARE(run(QString(), [&](Dlg* dlg) {
            choose(dlg, QStringLiteral("Any Date"));
            dlg->SetDlgItemText(Dlg::IDC_YEAR, name);
            // Next year lies after the current company year, so closing that year and adding this
            // one do not get in each other's way.
            dlg->SetDlgItemText(Dlg::IDC_START, QStringLiteral("01/01/%1").arg(Y + 1));
            dlg->SetDlgItemText(Dlg::IDC_END, QStringLiteral("31/12/%1").arg(Y + 1));
            save(dlg);
        }),
                 saved);
        QCOMPARE(fx->messages.value(0), kChange);
        // Expected in both rows: the flag is set even when the save was refused.
        QVERIFY(HolidayYearsChanged);
        QCOMPARE(currentProfile(), saved ? QStringLiteral("Any Date") : QStringLiteral("Company"));
        QCOMPARE(isOpen(QStringLiteral("Company"), current), saved ? QStringLiteral("closed") : QStringLiteral("open"));
        // Two years were stored at the start; a save adds one and a refusal leaves the two.
        QCOMPARE(count(QStringLiteral("[e-holyear]")), saved ? 3L : 2L);
    }

    // The designed fields of a year that cannot be written refuse its save whole: the year is
    // not stored, the database's words are shown once the save is over, and the dialog stays
    // with what was typed.
    void designedFieldWriteRefusesTheSave()
    {
        employee(QStringLiteral("Company"));
        const long before = count(QStringLiteral("[e-holyear]"));
        CEmpHolYearSet set;
        QVERIFY(OpenSet(QString(), &set, CRecordset::dynaset, CRecordset::none));
        // Built by hand, with its mode and set, because the function run calls makes a plain
        // dialog and could not use this class.
        UnreadableDesignedRow dlg;
        dlg.m_strMode = QStringLiteral("ADD");
        dlg.m_pSet = &set;
        bool stayed = false;
        // Everything happens in one timer call inside DoModal: the save fails, the dialog is seen
        // to be still open, and Cancel then ends the modal loop, which is why DoModal gives
        // IDCANCEL.
        QTimer::singleShot(0, [&dlg, &stayed] {
            save(&dlg);
            stayed = dlg.isVisible();
            dlg.GetDlgItem<QPushButton>(IDCANCEL)->click();
        });
        QCOMPARE(dlg.DoModal(), int(IDCANCEL));
        QVERIFY(stayed);
        QCOMPARE(fx->messages.size(), 1);
        QCOMPARE(count(QStringLiteral("[e-holyear]")), before);
    }

    // A company profile another user deleted while the dialog had it chosen is not given to
    // the year: the save is refused in words, what was typed stays, nothing is stored. A
    // profile kept per employee names no code and stores, as does a profile still there.
    void aProfileDeletedWhileTheDialogHasItChosen_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("company profile deleted: refused") << "O'Brien" << true;
        QTest::newRow("company profile still there: stored") << "O'Brien" << false;
        // Any Date has no row among the profiles, so the delete removes nothing and the year is
        // stored. This guards against a check that would refuse every profile it cannot find
        // there.
        QTest::newRow("profile kept per employee: stored") << "Any Date" << true;
    }
    void aProfileDeletedWhileTheDialogHasItChosen()
    {
        QFETCH(QString, profile);
        QFETCH(bool, deleted);
        employee(profile);
        const bool refusal = deleted && profile == QLatin1String("O'Brien");
        const QStringList typed{"2011", "01/01/2011", "31/12/2011"};
        const bool saved = run(QString(), [&](Dlg* dlg) {
            // O'Brien's year is proposed from its company year, so name and dates are typed for
            // the personal profile alone.
            if (profile == QLatin1String("Any Date")) {
                dlg->SetDlgItemText(Dlg::IDC_YEAR, typed[0]);
                dlg->SetDlgItemText(Dlg::IDC_START, typed[1]);
                dlg->SetDlgItemText(Dlg::IDC_END, typed[2]);
            }
            dlg->SetDlgItemText(Dlg::IDC_ENTITLEMENT, QStringLiteral("21"));
            dlg->SetDlgItemText(Dlg::IDC_NOTES, QStringLiteral("Typed"));
            // Another user's delete of the profile, as its list's delete leaves it: its
            // company years are the years' own to keep or delete.
            if (deleted)
                fx->exec(QStringLiteral("DELETE FROM [vHolYearProfiles] WHERE [keyfield] = %1").arg(sqlText(profile)));
            save(dlg);
            QCOMPARE(dlg->isVisible(), refusal);
            if (!refusal)
                return;
            QCOMPARE(dlg->GetDlgItem<QComboBox>(Dlg::IDC_PROFILE)->currentText(), profile);
            QCOMPARE(dlg->GetDlgItemText(Dlg::IDC_ENTITLEMENT), QStringLiteral("21"));
            QCOMPARE(dlg->GetDlgItemText(Dlg::IDC_NOTES), QStringLiteral("Typed"));
        });
        QCOMPARE(saved, !refusal);
        QCOMPARE(fx->messages, refusal ? QStringList{"This holiday profile has been deleted by another user."}
                                       : QStringList{});
        QCOMPARE(count(QStringLiteral("[e-holyear]")), refusal ? 0L : 1L);
        QCOMPARE(currentProfile(), profile);
    }

    // A user whose holiday right is 2 reads the year and cannot save it.
    void readOnlyByRight()
    {
        employee(QStringLiteral("Company"));
        year(QStringLiteral("Company|%1").arg(Y));
        auto profile = std::make_shared<CProfileSet>();
        // The right has to be in the user's profile before the dialog opens. Cancel must stay
        // enabled, for the user and for the test, since run closes the dialog with it.
        profile->m_Holiday = 2;
        fx->app->SetUserProfile(profile);
        run(QStringLiteral("Company|%1").arg(Y), [](Dlg* dlg) {
            QVERIFY(!dlg->GetDlgItem(IDOK)->isEnabled());
            QVERIFY(dlg->GetDlgItem(IDCANCEL)->isEnabled());
            QVERIFY(!dlg->GetDlgItem(Dlg::IDC_CLOSED)->isEnabled());
            // The 25 is the entitlement stored by default, so the figures are still shown to a
            // user who may not change them.
            QCOMPARE(dlg->GetDlgItemText(Dlg::IDC_ENTITLEMENT), QStringLiteral("25"));
        });
    }
};

PERSONNEL_TEST(EmpHolYearDlgTest)
#include "tst_EmpHolYearDlg.moc"
