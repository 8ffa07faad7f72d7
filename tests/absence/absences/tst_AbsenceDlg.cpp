/*
 * Drives the absence dialog as a user would and compares the messages, the fields and the stored
 * rows with what is expected. Before each test or data row, init() builds a new database fixture
 * and names the active employee; the helpers then insert absences, holidays and courses around
 * that employee. run() opens the dialog modally and hands it to a lambda, which types, saves and
 * looks at the dialog while it is still up; the tables and the messages gathered in the fixture
 * are checked after it has closed. One test starts a second process that connects to the same data
 * source, so that two saves meet.
 */
#include "AbsenceSet.h"
#include "AbsenceTestSupport.h"
#include "ActiveEmpDoc.h"
#include "DateFunctions.h"
#include "EmployeeFixture.h"
#include "FrameworkControls.h"
#include "OtherUserProcess.h"
#include "SystemParameters.h"
#include "TestMain.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The employee that init() inserts and reports as the active one; the row helpers write their
// records for the same id, so the dialog's checks find them.
constexpr long kEmp = 7;

// Gives a date as the dialog's fields take it, for tests whose dates depend on today.
QString shown(const QDate& date)
{
    return StoredDateToDisplay(QDateToStoredDate(date));
}

// Adds the midnight time that stored dates carry: "2020-03-04" becomes "2020-03-04 00:00:00". It
// takes year-month-day, not the day/month/year typed into the dialog.
QString stored(const char* date)
{
    return QString::fromLatin1(date) + QStringLiteral(" 00:00:00");
}

// What the user types; a null text, or "-", leaves the field as the dialog opened it.
struct Typed
{
    // The order matters, as the tests fill this by position. A null QString() and an empty ""
    // differ: null leaves the field alone, while "" clears it, which for the last day means
    // open-ended.
    QString from, to, days;
};

} // namespace

// The absence record dialog: the checks of Save in their order, open-ended absences, the
// live count of working days and the warnings about holidays and courses coming up.
class AbsenceDlgTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmployeeFixture> fx;

    // The SQL goes through the database's rewriter, so tests can write bracketed names. A query
    // without a row gives an empty text.
    QString text(const QString& sql) { return FirstText(*fx->db(), sql); }
    // Counts the rows of the whole table, not only those of kEmp, so a row stored for a wrong
    // employee would show up as well.
    long absences() { return text(QStringLiteral("SELECT COUNT(*) FROM [e-absence]")).toLong(); }
    // An absence of the employee; an empty end makes it open-ended (its end then the start).
    void absence(const QString& from, const QString& to)
    {
        // The end decides the flag too: an empty one stores TRUE and repeats the start as
        // [dateto]. An open-ended absence from 10 March is therefore stored as 10 March to 10
        // March, and only its flag tells that it runs on.
        fx->exec(
            QStringLiteral("INSERT INTO [e-absence] ([empid], [datefrom], [dateto], [noofdays], [absreason], "
                           "[OpenEnded]) VALUES (%1, %2, %3, 1, 'Sickness', %4)")
                .arg(kEmp)
                .arg(StoredDateToSql(from), StoredDateToSql(to.isEmpty() ? from : to),
                     to.isEmpty() ? QStringLiteral("TRUE") : QStringLiteral("FALSE")));
    }
    // Year and profile are fixed whatever the dates, also for the holidays that warnings() places
    // around today.
    void holiday(const QString& from, const QString& to)
    {
        fx->exec(QStringLiteral(
                     "INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate], [Taken]) "
                     "VALUES (%1, 'Company', '2020', %2, %3, 1)")
                     .arg(kEmp)
                     .arg(StoredDateToSql(from), StoredDateToSql(to)));
    }
    // Makes the diaried course and the employee's place on it, tied together by the fixed course
    // id 1.
    void course(const QString& from, const QString& to)
    {
        fx->exec(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [StartDate], [EndDate]) "
                                "VALUES (1, %1, %2)")
                     .arg(StoredDateToSql(from), StoredDateToSql(to)));
        // The place is cancelled on purpose: warnings() still expects the course to be announced,
        // which shows that the status plays no part.
        fx->exec(QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Status]) "
                                "VALUES (1, %1, 'Cancelled')")
                     .arg(kEmp));
    }

    // Runs the dialog, adding or (editing the absence starting on editFrom) changing, with
    // body typing and pressing Save; the dialog is cancelled when Save left it open. Whether
    // the dialog saved.
    bool run(const QString& editFrom, const std::function<void(CAbsenceDlg*)>& body)
    {
        CAbsenceSet set;
        // To edit, the set is opened on the one row with this employee and first day, so
        // EditAbsence works on that record; to add, no filter is needed.
        const QString sql = editFrom.isEmpty()
                                ? QString()
                                : QStringLiteral("[e-absence] WHERE [empid] = %1 AND [datefrom] = %2")
                                      .arg(kEmp)
                                      .arg(StoredDateToSql(editFrom));
        // A set that cannot be opened counts as not saved, and the body never runs. Tests that
        // expect a refusal therefore also check something the body recorded.
        if (!OpenSet(sql, &set, CRecordset::dynaset, CRecordset::none))
            return false;
        bool saved = false;
        // The call returns only when the dialog has closed. By then the body has run inside the
        // dialog's own event loop, so what it captured by reference is ready to be compared.
        WithAbsenceDialog([&] { saved = editFrom.isEmpty() ? AddAbsence(&set) : EditAbsence(&set); }, body);
        return saved;
    }
    // Fills the fields without leaving them by keyboard or mouse; a test that needs the focus to
    // go sends that event itself.
    static void type(CAbsenceDlg* dlg, const Typed& typed)
    {
        // An empty but non-null text passes this test and clears the field. The "-" exists for the
        // data tables, where it stands out better than a null.
        const auto typeInto = [dlg](int id, const QString& text) {
            if (!text.isNull() && text != QLatin1String("-"))
                dlg->SetDlgItemText(id, text);
        };
        typeInto(CAbsenceDlg::IDC_FROM, typed.from);
        typeInto(CAbsenceDlg::IDC_TO, typed.to);
        typeInto(CAbsenceDlg::IDC_DAYS, typed.days);
    }
    // click() runs the whole save before it returns, message boxes included, so the dialog's
    // visibility right afterwards tells whether the save was refused.
    static void save(CAbsenceDlg* dlg) { dlg->GetDlgItem<QPushButton>(IDOK)->click(); }

private slots:
    void initTestCase() { RegisterFrameworkControls(); }
    // Runs before every data row, so rows cannot see each other's records.
    void init()
    {
        // Lines are present only in the process started as the other user. That process connects
        // to the data source named in the first line, where the employee already exists, and so
        // must not insert him again.
        const QStringList other = OtherUserProcess::Lines();
        fx = other.isEmpty() ? std::make_unique<EmployeeFixture>() : std::make_unique<EmployeeFixture>(other.at(0));
        if (other.isEmpty())
            fx->exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname]) VALUES (%1, 'Absent')").arg(kEmp));
        // The dialog's code asks this getter which employee it works for; cleanup() takes it away
        // again.
        SetActiveEmpIdGetter([] { return kEmp; });
        // Both periods are set here because warnings() relies on them: its messages say "7 days",
        // and its rows lie on either side of that limit.
        GetSystemParameters().m_AbsenceHolidayWarning = 7;
        GetSystemParameters().m_AbsenceCourseWarning = 7;
    }
    void cleanup()
    {
        // The getter goes before the fixture, so no active employee is reported once the database
        // is gone.
        SetActiveEmpIdGetter({});
        fx.reset();
    }

    // Save runs its checks in order: the first refusal is the one shown, on its field, with
    // everything typed left in place and nothing stored.
    void saveChecks_data()
    {
        QTest::addColumn<QStringList>("existing"); // "from|to" of absences; no to: open-ended
        QTest::addColumn<QString>("editFrom");     // the absence edited; empty: a new one
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("days");
        // Written as year-month-day without a time; empty means that the employee has not left.
        QTest::addColumn<QString>("left");    // the leaving date the window shows
        QTest::addColumn<int>("answer");      // to the questions about other kinds of record
        QTest::addColumn<QString>("message"); // empty: saved
        // The field that must have the focus after a refusal; rows that save give 0, which is
        // never looked up.
        QTest::addColumn<int>("focus");

        const QString none;
        const QStringList nothing;
        // Plain int copies, because the value streamed into a row must have the type declared for
        // its column.
        const int from = CAbsenceDlg::IDC_FROM, to = CAbsenceDlg::IDC_TO, days = CAbsenceDlg::IDC_DAYS;
        const int yes = IDYES, no = IDNO;
        QTest::newRow("no first day") << nothing << none << ""
                                      << "10/03/2020"
                                      << "1" << none << yes << "Invalid date." << from;
        QTest::newRow("no such last day") << nothing << none << "02/03/2020"
                                          << "31/02/2020"
                                          << "1" << none << yes << "Invalid date." << to;
        // Zero lies below the smallest amount, 0.01, and is refused by the range message, not as a
        // malformed number.
        QTest::newRow("no days") << nothing << none << "02/03/2020"
                                 << "03/03/2020"
                                 << "0" << none << yes << "Please enter a number between 0.01 and 10000."
                                 << days;
        QTest::newRow("too many days")
            << nothing << none << "02/03/2020"
            << "03/03/2020"
            << "10001" << none << yes << "Please enter a number between 0.01 and 10000." << days;
        // 1.255 lies within the permitted range, so only its third decimal is wrong, and the
        // message differs from that of the rows above. 1.25 in the next row is accepted.
        QTest::newRow("three decimals") << nothing << none << "02/03/2020"
                                        << "03/03/2020"
                                        << "1.255" << none << yes << "Invalid number of days." << days;
        QTest::newRow("two decimals") << nothing << none << "02/03/2020"
                                      << "03/03/2020"
                                      << "1.25" << none << yes << "" << 0;
        // The range is checked before the days, the days before the employee's dates.
        QTest::newRow("reversed range before the days")
            << nothing << none << "03/03/2020"
            << "02/03/2020"
            << "1.255" << none << yes << "Invalid date range." << to;
        // One day before the joining date of 1 January 2010 that saveChecks() gives the dialog;
        // the next row starts on that date and is accepted, so the limit is inclusive.
        QTest::newRow("before joining")
            << nothing << none << "31/12/2009"
            << ""
            << "1" << none << yes << "Date must be after employee join date." << from;
        QTest::newRow("on the join day") << nothing << none << "01/01/2010"
                                         << "04/01/2010"
                                         << "1" << none << yes << "" << 0;
        // He left on 1 June, and both dates lie after it: the first day is checked first and gets
        // the focus. In the next row only the end is too late, and the focus goes there.
        QTest::newRow("after leaving")
            << nothing << none << "02/06/2020"
            << "03/06/2020"
            << "1"
            << "2020-06-01" << yes << "Date must be before employee leaver date." << from;
        QTest::newRow("ending after leaving")
            << nothing << none << "30/05/2020"
            << "03/06/2020"
            << "1"
            << "2020-06-01" << yes << "Date must be before employee leaver date." << to;
        // The leaving date itself is still allowed as the last day, and in the next row as the
        // first day too.
        QTest::newRow("ending on the leaving day") << nothing << none << "30/05/2020"
                                                   << "01/06/2020"
                                                   << "1"
                                                   << "2020-06-01" << yes << "" << 0;
        QTest::newRow("on the leaving day") << nothing << none << "01/06/2020"
                                            << "01/06/2020"
                                            << "1"
                                            << "2020-06-01" << yes << "" << 0;
        // The stored absence of 2 March is also later than the new start of 1 February, so two
        // refusals would fit. The one about a second open-ended absence must come first.
        QTest::newRow("a second open-ended absence")
            << QStringList{"2020-03-02"} << none << "01/02/2020"
            << ""
            << "1" << none << yes << "This employee already has an open ended absence." << to;
        // The first day is left alone and the end cleared, so the record stays open-ended. It must
        // not be counted as a second one beside itself.
        QTest::newRow("editing the open-ended absence") << QStringList{"2020-03-02"} << "2020-03-02"
                                                        << "-"
                                                        << ""
                                                        << "3" << none << yes << "" << 0;
        QTest::newRow("open-ended before a later absence")
            << QStringList{"2020-03-10|2020-03-12"} << none << "02/03/2020"
            << ""
            << "1" << none << yes
            << "The employee has an absence later than the open ended absence start date." << from;
        // The stored absence began on 1 March, before the new start of 3 March, so the check for
        // later absences does not apply and the overlap is what refuses it.
        QTest::newRow("open-ended inside an absence")
            << QStringList{"2020-03-01|2020-03-12"} << none << "03/03/2020"
            << ""
            << "1" << none << yes << "There is already an absence within this date range." << from;
        // The end falls exactly on the first day of the running absence, 10 March, which is
        // already too late; the row ending on 9 March shows the last day that is accepted.
        QTest::newRow("reaching the open-ended start")
            << QStringList{"2020-03-10"} << none << "02/03/2020"
            << "10/03/2020"
            << "1" << none << yes
            << "You cannot add an absence after the start date of an open ended absence." << to;
        // The running absence is stored as ending on its first day, 10 March, so comparing dates
        // alone would find 16 to 17 March free. Only the open-ended flag leads to this refusal.
        QTest::newRow("after the open-ended start")
            << QStringList{"2020-03-10"} << none << "16/03/2020"
            << "17/03/2020"
            << "1" << none << yes
            << "You cannot add an absence after the start date of an open ended absence." << to;
        QTest::newRow("ending before the open-ended start")
            << QStringList{"2020-03-10"} << none << "02/03/2020"
            << "09/03/2020"
            << "1" << none << yes << "" << 0;
        // The two ranges share a single day, 5 March: both ends count as part of an absence.
        QTest::newRow("overlapping an absence")
            << QStringList{"2020-03-05|2020-03-12"} << none << "02/03/2020"
            << "05/03/2020"
            << "1" << none << yes << "There is already an absence within this date range." << from;
        // Lengthened from 3 to 6 March, the edited absence runs into the one starting on the 5th.
        // The focus goes to the last day here, where a new absence gets it on the first.
        QTest::newRow("edited to overlap the next")
            << QStringList{"2020-03-02|2020-03-03", "2020-03-05|2020-03-12"} << "2020-03-02"
            << "-"
            << "06/03/2020"
            << "1" << none << yes << "There is already an absence within this date range." << to;
        // The new range of 2 to 6 March covers the record's own stored days, which must not count
        // as an overlap.
        QTest::newRow("edited within itself") << QStringList{"2020-03-02|2020-03-03"} << "2020-03-02"
                                              << "-"
                                              << "06/03/2020"
                                              << "5" << none << yes << "" << 0;
        // "holiday" stands in place of dates and makes saveChecks() insert a holiday from 4 to 6
        // March. The expected message is the question itself: answering no stops the save without
        // a further message.
        QTest::newRow("over a holiday, not going on") << QStringList{"holiday"} << none << "02/03/2020"
                                                      << "05/03/2020"
                                                      << "1" << none << no
                                                      << "There is already a holiday within this date range. "
                                                         "Do you wish to continue saving this record?"
                                                      << from;
    }
    void saveChecks()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, editFrom);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, days);
        QFETCH(QString, left);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QFETCH(int, focus);
        for (const QString& row : existing) {
            if (row == QLatin1String("holiday")) {
                holiday(stored("2020-03-04"), stored("2020-03-06"));
                continue;
            }
            // A row without a bar gives one part, hence a null end and an open-ended absence:
            // "2020-03-10" runs on, while "2020-03-10|2020-03-12" has an end.
            const QStringList dates = row.split(QLatin1Char('|'));
            absence(dates[0] + QStringLiteral(" 00:00:00"),
                    dates.size() > 1 ? dates[1] + QStringLiteral(" 00:00:00") : QString());
        }
        const long before = absences();
        // The count alone would miss a refused edit that had still moved the end of the existing
        // row; the latest end shows it.
        const QString rowsBefore = text(QStringLiteral("SELECT MAX([dateto]) FROM [e-absence]"));
        fx->answer = answer;
        // Noted inside the body, because WithAbsenceDialog cancels a dialog left open, and
        // afterwards it could no longer be told from one that closed by itself.
        bool refused = false;
        const bool saved = run(
            editFrom.isEmpty() ? QString() : editFrom + QStringLiteral(" 00:00:00"), [&](CAbsenceDlg* dlg) {
                // The employment dates are put straight into the open dialog before Save, so the
                // rows do not depend on the employee's record.
                dlg->m_strDateEmployed = stored("2010-01-01");
                dlg->m_strDateLeft = left.isEmpty() ? QString() : left + QStringLiteral(" 00:00:00");
                const Typed typed{from, to, days};
                type(dlg, typed);
                dlg->SetDlgItemText(CAbsenceDlg::IDC_COMMENTS, QStringLiteral("Typed"));
                // Read back from the field because "-" leaves what the dialog put there, so the
                // row's own text could not be compared. The refused rows all type their last day
                // and days.
                const QString fromShown = dlg->GetDlgItemText(CAbsenceDlg::IDC_FROM);
                save(dlg);
                refused = dlg->isVisible();
                if (!refused)
                    return;
                // A failed check in here leaves only the lambda. WithAbsenceDialog then cancels
                // the dialog, so the modal loop ends and the test does not hang.
                QCOMPARE(dlg->focusWidget(), dlg->GetDlgItem(focus));
                QCOMPARE(dlg->GetDlgItemText(CAbsenceDlg::IDC_FROM), fromShown);
                QCOMPARE(dlg->GetDlgItemText(CAbsenceDlg::IDC_TO), to);
                QCOMPARE(dlg->GetDlgItemText(CAbsenceDlg::IDC_DAYS), days);
                QCOMPARE(dlg->GetDlgItemText(CAbsenceDlg::IDC_COMMENTS), QStringLiteral("Typed"));
            });
        if (message.isEmpty()) {
            // On failure the messages shown are printed, which names the check that refused the
            // save.
            QVERIFY2(saved, qPrintable(fx->messages.join(QLatin1Char('|'))));
            QVERIFY(fx->messages.isEmpty());
            return;
        }
        QVERIFY(!saved);
        QVERIFY(refused);
        // Comparing the whole list also proves that the save stopped at its first refusal and no
        // second message followed.
        QCOMPARE(fx->messages, QStringList{message});
        QCOMPARE(absences(), before);
        QCOMPARE(text(QStringLiteral("SELECT MAX([dateto]) FROM [e-absence]")), rowsBefore);
    }

    // A running absence is stored with its end on the day saved, or on its first day when it
    // starts later; editing it with an end closes it.
    void openEnded()
    {
        const QDate today = QDate::currentDate();
        // Starting in seven days with no end: today would lie before the first day, so the stored
        // end must be the start.
        QVERIFY(run(QString(), [](CAbsenceDlg* dlg) {
            type(dlg, {shown(QDate::currentDate().addDays(7)), QString(), QStringLiteral("1")});
            save(dlg);
        }));
        QCOMPARE(text(QStringLiteral("SELECT [dateto] FROM [e-absence] WHERE [OpenEnded] = TRUE")).left(10),
                 today.addDays(7).toString(Qt::ISODate));
        // Without this the next absence would be refused as a second open-ended one.
        fx->exec(QStringLiteral("DELETE FROM [e-absence]"));

        // Kept in stored form because the edit below finds its record by this first day.
        const QString start = QDateToStoredDate(today.addDays(-7));
        // Started seven days ago and still running, so the stored end is today and not the first
        // day.
        QVERIFY(run(QString(), [](CAbsenceDlg* dlg) {
            type(dlg, {shown(QDate::currentDate().addDays(-7)), QString(), QStringLiteral("5")});
            save(dlg);
        }));
        QCOMPARE(text(QStringLiteral("SELECT [dateto] FROM [e-absence] WHERE [OpenEnded] = TRUE")).left(10),
                 today.toString(Qt::ISODate));

        // Taken out of the dialog so that it can be compared after the save, when the fields are
        // gone.
        QString toShown;
        QVERIFY(run(start, [&](CAbsenceDlg* dlg) {
            // An open-ended absence shows no end; its reason and first day stay as they are.
            toShown = dlg->GetDlgItemText(CAbsenceDlg::IDC_TO).trimmed();
            QVERIFY(!dlg->GetDlgItem(CAbsenceDlg::IDC_REASON)->isEnabled());
            QVERIFY(dlg->GetDlgItem<QLineEdit>(CAbsenceDlg::IDC_FROM)->isReadOnly());
            // The null first day leaves that read-only field untouched; the end, one day after the
            // start, closes the absence.
            type(dlg, {QString(), shown(QDate::currentDate().addDays(-6)), QStringLiteral("2")});
            save(dlg);
        }));
        // What remains of the empty date field's mask after trimming, so this means no date and
        // not a damaged one.
        QCOMPARE(toShown, QStringLiteral("/  /"));
        // Flag and end are tested together: one matching row means that the running record itself
        // was closed on the new day.
        QCOMPARE(text(QStringLiteral(
                          "SELECT COUNT(*) FROM [e-absence] WHERE [OpenEnded] = FALSE AND [dateto] = %1")
                          .arg(StoredDateToSql(QDateToStoredDate(today.addDays(-6))))),
                 QStringLiteral("1"));
    }

    // Number Of Days follows the dates when a date field loses the focus: the employee's
    // working days, today when the absence runs on; a field without a date changes nothing.
    void countsAsTheDatesAreLeft_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("days");
        // 6 March 2020 is a Friday: the weekend between it and Monday the 9th is left out, and
        // both end days count, which gives 2.00.
        QTest::newRow("Friday to Monday") << "06/03/2020"
                                          << "09/03/2020"
                                          << "2.00";
        QTest::newRow("a Saturday") << "07/03/2020"
                                    << "07/03/2020"
                                    << "0.00";
        QTest::newRow("a week") << "02/03/2020"
                                << "08/03/2020"
                                << "5.00";
        // A reversed range counts as no days at all, not as a negative number; Save is what
        // refuses it.
        QTest::newRow("reversed") << "09/03/2020"
                                  << "06/03/2020"
                                  << "0.00";
        // With no end the count goes up to today, which lies before this start, so nothing is
        // counted.
        QTest::newRow("starting next week, running on") << shown(QDate::currentDate().addDays(7)) << ""
                                                        << "0.00";
        // 9.99 is the number typed beforehand; finding it again shows that the field was not
        // recalculated, where 0.00 would mean a count that found no working day.
        QTest::newRow("no first day") << ""
                                      << "09/03/2020"
                                      << "9.99";
        QTest::newRow("no such last day") << "06/03/2020"
                                          << "32/03/2020"
                                          << "9.99";
    }
    void countsAsTheDatesAreLeft()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, days);
        // Nothing is saved here, so the result is ignored; the dialog is cancelled once the body
        // returns.
        run(QString(), [&](CAbsenceDlg* dlg) {
            type(dlg, {from, to, QStringLiteral("9.99")});
            // The event is sent directly to the field, so the count does not depend on the test's
            // window really having the focus. It is handled before sendEvent returns.
            QFocusEvent left(QEvent::FocusOut);
            QApplication::sendEvent(dlg->GetDlgItem(CAbsenceDlg::IDC_TO), &left);
            QCOMPARE(dlg->GetDlgItemText(CAbsenceDlg::IDC_DAYS), days);
        });
    }

    // A running absence warns of a holiday or a course (of any place status) in the coming
    // days, without stopping the save; a dated absence does not.
    void warnings_data()
    {
        QTest::addColumn<bool>("openEnded");
        QTest::addColumn<int>("holidayIn"); // days from today; -99: none
        QTest::addColumn<int>("courseIn");
        QTest::addColumn<QStringList>("messages");
        const QString holidaySoon =
            QStringLiteral("The employee is scheduled for a holiday in the next 7 days.");
        const QString courseSoon =
            QStringLiteral("The employee is scheduled for a training course in the next 7 days.");
        QTest::newRow("nothing coming") << true << -99 << -99 << QStringList();
        // Day seven is still inside the period, and day eight in the next row is the first outside
        // it.
        QTest::newRow("holiday in a week") << true << 7 << -99 << QStringList{holidaySoon};
        QTest::newRow("holiday in eight days") << true << 8 << -99 << QStringList();
        // It began yesterday and, with the two days warnings() adds, ends tomorrow: a holiday
        // already running is announced as well.
        QTest::newRow("holiday under way") << true << -1 << -99 << QStringList{holidaySoon};
        QTest::newRow("course in three days") << true << -99 << 3 << QStringList{courseSoon};
        QTest::newRow("both") << true << 2 << 5 << QStringList{holidaySoon, courseSoon};
        // The same holiday and course as in the row above, so only the missing end makes the
        // difference.
        QTest::newRow("dated absence") << false << 2 << 5 << QStringList();
    }
    void warnings()
    {
        QFETCH(bool, openEnded);
        QFETCH(int, holidayIn);
        QFETCH(int, courseIn);
        QFETCH(QStringList, messages);
        const QDate today = QDate::currentDate();
        // The absence began a month ago and ended, if it did, a fortnight ago: only its first
        // day is compared with the others, nothing overlaps.
        if (holidayIn != -99)
            holiday(QDateToStoredDate(today.addDays(holidayIn)),
                    QDateToStoredDate(today.addDays(holidayIn + 2)));
        // The course lasts two days, and its place is a cancelled one.
        if (courseIn != -99)
            course(QDateToStoredDate(today.addDays(courseIn)),
                   QDateToStoredDate(today.addDays(courseIn + 1)));
        QVERIFY(run(QString(), [&](CAbsenceDlg* dlg) {
            type(dlg, {shown(today.addDays(-30)), openEnded ? QString() : shown(today.addDays(-14)),
                       QStringLiteral("1")});
            save(dlg);
        }));
        // The lists are compared in order: with both due, the holiday is announced before the
        // course.
        QCOMPARE(fx->messages, messages);
        QCOMPARE(absences(), 1L);
    }

    // Two users add an absence of one employee at once, each through the dialog on a
    // connection of his own (the other user in a process of his own, while this user answers
    // the question about the employee's holiday): this user's save finds the other's absence
    // and is refused in words, the dialog keeping what was typed, rather than store a second
    // absence on the same days, or one after a running absence.
    void twoUsersAddAbsencesAtOnce_data()
    {
        // An empty end makes this user's absence a running one, so each row meets a different
        // check after the other user's save.
        QTest::addColumn<QString>("to"); // of this user's absence from 02/03/2020; empty: running
        QTest::addColumn<QString>("theirDays"); // "from|to" of the other user's
        QTest::addColumn<QString>("refusal");
        QTest::newRow("overlapping absences") << "10/03/2020"
                                              << "05/03/2020|06/03/2020"
                                              << "There is already an absence within this date range.";
        // The other's days, 20 to 21 March, do not touch the running absence's start of 2 March,
        // but they lie after it, and that is refused too.
        QTest::newRow("an absence after a running one")
            << "" << "20/03/2020|21/03/2020"
            << "The employee has an absence later than the open ended absence start date.";
    }
    void twoUsersAddAbsencesAtOnce()
    {
        QFETCH(QString, to);
        QFETCH(QString, theirDays);
        QFETCH(QString, refusal);
        // This holiday overlaps only this user's absence, so only he is asked about it. The
        // question is the pause in which the other one saves.
        holiday(stored("2020-03-02"), stored("2020-03-03"));
        // Handed to the second process as its first line, so that it works on the same database.
        const QString connect = fx->app->GetDataSourceName();
        // What the second process reports; it must stay empty, or the other absence was not stored
        // and the rest proves nothing.
        QString theirs;
        // While this hook answers the boxes it must also note the texts itself, as the checks
        // below read them from the fixture.
        SetMessageBoxHook([&](const QString& text, unsigned) {
            fx->messages << text;
            // The other user saves while this user reads his question.
            if (fx->messages.size() == 1)
                theirs = OtherUserProcess::Run(QStringLiteral("AbsenceDlgTest"), QStringLiteral("anotherUserAddsAnAbsence"),
                                               QStringList{connect} + QString(theirDays).split(QLatin1Char('|')));
            // Yes lets the save go on past the holiday question, to the point where it has to
            // notice the other's new row.
            return IDYES;
        });
        bool keptOpen = false;
        // The question is reached only because the earlier checks found no absence yet; the
        // refusal must therefore come from looking again after the answer.
        const bool saved = run(QString(), [&](CAbsenceDlg* dlg) {
            dlg->m_strDateEmployed = stored("2010-01-01");
            type(dlg, {QStringLiteral("02/03/2020"), to, QStringLiteral("1")});
            dlg->SetDlgItemText(CAbsenceDlg::IDC_COMMENTS, QStringLiteral("Typed"));
            save(dlg);
            keptOpen = dlg->isVisible();
            if (!keptOpen)
                return;
            QCOMPARE(dlg->GetDlgItemText(CAbsenceDlg::IDC_FROM), QStringLiteral("02/03/2020"));
            QCOMPARE(dlg->GetDlgItemText(CAbsenceDlg::IDC_TO), to);
            QCOMPARE(dlg->GetDlgItemText(CAbsenceDlg::IDC_COMMENTS), QStringLiteral("Typed"));
        });
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QVERIFY(!saved);
        QVERIFY(keptOpen);
        // Exactly the holiday question and then the refusal: no question is repeated, and no
        // database error appears in its place.
        QCOMPARE(fx->messages.size(), 2);
        QCOMPARE(fx->messages.at(1), refusal);
        // The one row left must be the other user's: for "05/03/2020|06/03/2020" its first day
        // reads 2020-03-05.
        QCOMPARE(text(QStringLiteral("SELECT [datefrom] FROM [e-absence]")).left(10),
                 QDate::fromString(theirDays.section(QLatin1Char('|'), 0, 0), QStringLiteral("dd/MM/yyyy"))
                     .toString(Qt::ISODate));
        QCOMPARE(absences(), 1L);
    }
    // The other user's save of twoUsersAddAbsencesAtOnce; nothing to do in a run of its own.
    void anotherUserAddsAnAbsence()
    {
        const QStringList other = OtherUserProcess::Lines();
        // The three lines are the data source, the first day and the last day. An ordinary run has
        // none and skips.
        if (other.size() != 3)
            QSKIP("The other user of twoUsersAddAbsencesAtOnce, run by it");
        QVERIFY(run(QString(), [&](CAbsenceDlg* dlg) {
            dlg->m_strDateEmployed = stored("2010-01-01");
            type(dlg, {other.at(1), other.at(2), QStringLiteral("1")});
            save(dlg);
        }));
    }

    // A check whose count cannot be made has shown the database's error and stops the save
    // there, on its field: the absence is not stored as if it had passed.
    void failedCountRefuses_data()
    {
        QTest::addColumn<QString>("to");
        QTest::newRow("open-ended") << "";
        QTest::newRow("dated") << "10/03/2020";
    }
    void failedCountRefuses()
    {
        QFETCH(QString, to);
        const bool saved = run(QString(), [&](CAbsenceDlg* dlg) {
            // Typed before the column is renamed, so that the failure falls into Save and not into
            // filling the fields.
            type(dlg, {QStringLiteral("02/03/2020"), to, QStringLiteral("1")});
            // The open-ended flag can no longer be read; the other columns can.
            fx->exec(QStringLiteral("ALTER TABLE [e-absence] RENAME COLUMN [OpenEnded] TO [Running]"));
            save(dlg);
            QVERIFY(dlg->isVisible());
            // The end field gets the focus in both rows, whether it was left empty or filled.
            QCOMPARE(dlg->focusWidget(), dlg->GetDlgItem(CAbsenceDlg::IDC_TO));
        });
        QVERIFY(!saved);
        // Only the database's error is shown; the check adds no refusal of its own and no later
        // check speaks up.
        QCOMPARE(fx->messages.size(), 1);
        // This count does not name the renamed column, so it still works.
        QCOMPARE(absences(), 0L);
    }
};

// Q_OBJECT is used inside a source file here, so the generated moc code has to be included below,
// after the class is complete.
PERSONNEL_TEST(AbsenceDlgTest)
#include "tst_AbsenceDlg.moc"
