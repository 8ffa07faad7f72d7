/*
 * Puts extra rows into the fixture company's database for the personnel reports, by building
 * Access-style SQL from small tables of values and running it through ReportCompany::exec. In
 * those tables a nullptr or a null QString becomes NULL, while an empty string stays an empty
 * text, since the reports meet both. The functions share no state but the database itself.
 * AddEmploymentDetails and AddLeaverRows also update employees, who must be there beforehand, and
 * places refer to courses by id, so courses go in first. ReadableText stands apart and works on a
 * finished report's text.
 */
#include "PersonnelFixture.h"

#include "ReportCompany.h"
#include "ReportFile.h"

#include <QDate>

namespace {

// One employee's personal details. The row is applied as an UPDATE, so it adds nobody: an id that
// is not in the Employee table changes nothing.
struct EmploymentDetails
{
    long id;
    bool male;
    bool disabled;
    const char* ethnic; // nullptr: NULL
    // ISO date without a time; the statement adds midnight and the # marks, so it cannot be
    // nullptr.
    const char* started;
};

// Employee 7 starts after 31/12/2025; employee 9 leaves after it; employee 4 left before.
const EmploymentDetails kEmploymentDetails[] = {
    {1, true, false, "British", "2010-01-01"},
    {2, false, true, "Irish", "2015-06-01"},
    {3, false, false, nullptr, "2020-02-29"},
    {4, true, false, "British", "2000-01-01"},
    {5, true, true, "Asian or Asian British", "2012-12-31"},
    {6, false, false, "O'Other", "2019-01-01"},
    {7, true, false, "", "2026-02-01"},
    {8, true, false, "Irish", "2001-03-01"},
    {9, false, false, "British", "1990-09-01"},
};

} // namespace

// Needs employees 1 to 9 in the company already. The ethnic category is tested for nullptr and not
// for being empty, so employee 3 gets NULL and employee 7 an empty text.
void AddEmploymentDetails(ReportCompany& company)
{
    // "British" and "Irish" are seeded codes; the company keeps each once.
    for (const char* category : {"British", "Irish", "O'Other"}) {
        // Quoted once and used in both statements: O'Other holds a quote mark that would otherwise
        // end the SQL literal early.
        const QString code = ReportCompany::quoted(QString::fromUtf8(category));
        // Deleting first means the insert leaves one row for the category whether or not it was
        // seeded, also when this function runs twice on the same company.
        company.exec(QStringLiteral("DELETE FROM [v-ethnic] WHERE [keyfield] = %1").arg(code));
        company.exec(QStringLiteral("INSERT INTO [v-ethnic] ([keyfield]) VALUES (%1)").arg(code));
    }
    // The four texts are filled in by a single arg call, which does not look for markers inside
    // the values it has just put in. The id then takes the one marker left, %5.
    for (const EmploymentDetails& e : kEmploymentDetails)
        company.exec(
            QStringLiteral("UPDATE [Employee] SET [Sex] = %1, [Disabled] = %2, [Ethnic] = %3, [DateEmploy] = "
                           "#%4 00:00:00# WHERE [empid] = %5")
                .arg(e.male ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                     e.disabled ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                     e.ethnic ? ReportCompany::quoted(QString::fromUtf8(e.ethnic)) : QStringLiteral("NULL"),
                     QLatin1String(e.started))
                .arg(e.id));
}

namespace {

// Adds one holiday, with the profile STD and the year 2025 whatever its dates are: the one from
// 2024-12-20 to 2025-01-05 is booked to 2025 too. The dates are ISO texts without a time. A null
// narrative is stored as NULL, an empty one as an empty text.
void addHoliday(ReportCompany& company, long empid, const QString& start, const QString& end, double taken,
                const QString& narrative)
{
    // The narrative is filled in last, so a percent sign followed by a digit in it could not be
    // mistaken for a marker. The days taken are written with a decimal point whatever the locale,
    // 3.5 as 3.5, because %4 has no L.
    company.exec(
        QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate], [Taken], "
                       "[Nar]) VALUES (%1, 'STD', '2025', #%2 00:00:00#, #%3 00:00:00#, %4, %5)")
            .arg(empid)
            .arg(start, end)
            .arg(taken)
            .arg(narrative.isNull() ? QStringLiteral("NULL") : ReportCompany::quoted(narrative)));
}

} // namespace

// Needs employees 1, 2, 5, 6 and 9. The bookings at the end depend on the course ids inserted just
// before them.
void AddAttendanceRows(ReportCompany& company)
{
    addHoliday(company, 1, QStringLiteral("2024-12-20"), QStringLiteral("2025-01-05"), 8,
               QStringLiteral("Christmas"));
    // Same day as the start of course 11, on which employee 1 has a booked place, so the order of
    // the two entries is put to the test.
    addHoliday(company, 1, QStringLiteral("2025-03-16"), QStringLiteral("2025-03-16"), 1,
               QStringLiteral("Ski trip\nwith family"));
    addHoliday(company, 1, QStringLiteral("2025-08-01"), QStringLiteral("2025-08-05"), 3.5, QString());
    // Starts on the last day of 2025 and ends in 2026, the counterpart of the first holiday, which
    // crosses the start of the year.
    addHoliday(company, 1, QStringLiteral("2025-12-31"), QStringLiteral("2026-01-02"), 2,
               QString(150, QLatin1Char('n')));
    addHoliday(company, 9, QStringLiteral("2025-09-01"), QStringLiteral("2025-09-01"), 1, QString());
    // One day off every fourth day from 2 January: n = 79 gives 316 days later, 14 November, so
    // all 80 rows stay inside 2025 and no two share a date.
    for (int n = 0; n < 80; ++n) {
        const QString day = QDate(2025, 1, 2).addDays(4 * n).toString(Qt::ISODate);
        addHoliday(company, 6, day, day, 1, QString());
    }

    // Courses that the places below point to by id. Course 14 lies in 2024, so the attended place
    // on it is outside the year although its status would count.
    const struct
    {
        long id;
        const char* code;
        const char* description;
        const char* start;
        const char* end;
        // Length in days, held apart from the dates: course 12 starts and ends on 10 April but
        // lasts half a day.
        double duration;
    } courses[] = {
        {11, "FA", "First Aid", "2025-03-16", "2025-03-17", 2},
        {12, "XL", "Spreadsheets", "2025-04-10", "2025-04-10", 0.5},
        {13, "~MGT", "Managing 100%", "2025-09-15", "2025-09-19", 5},
        {14, "OLD", "Before the period", "2024-11-01", "2024-11-01", 1},
    };
    // The duration is filled in after the texts, so they are searched once more for a marker. In
    // Managing 100% the percent sign is followed by the closing quote and not by a digit, so it
    // stays as it is.
    for (const auto& c : courses)
        company.exec(
            QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], "
                           "[StartDate], [EndDate], [Duration]) VALUES (%1, %2, %3, #%4 00:00:00#, "
                           "#%5 00:00:00#, %6)")
                .arg(c.id)
                .arg(ReportCompany::quoted(QString::fromUtf8(c.code)),
                     ReportCompany::quoted(QString::fromUtf8(c.description)), QLatin1String(c.start),
                     QLatin1String(c.end))
                .arg(c.duration));
    const struct
    {
        long course;
        long empid;
        // Goes between quote marks in the statement as it stands, without ReportCompany::quoted,
        // so a status must not contain a quote mark.
        const char* status;
    } places[] = {
        {11, 1, "Booked"}, {13, 1, "Cancelled"}, {14, 1, "Attended"}, {12, 2, "Booked"}, {11, 5, "Booked"}};
    for (const auto& p : places)
        company.exec(
            QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Status]) VALUES "
                           "(%1, %2, '%3')")
                .arg(p.course)
                .arg(p.empid)
                .arg(QLatin1String(p.status)));
}

// Adds to the holidays of AddAttendanceRows, which it does not call itself. Employees 1, 2, 3 and
// 5 must exist.
void AddHolidayListRows(ReportCompany& company)
{
    const struct
    {
        long empid;
        const char* from;
        // Two ways of having no end: nullptr is stored as NULL, and 1899-12-30, day zero of OLE
        // dates, is stored as a real date that stands for an empty one. Employee 2's Analyst job
        // is current by the second way.
        const char* to;
        const char* position;
    } jobs[] = {
        {1, "2020-01-01", nullptr, "Clerk"},       {1, "2022-01-01", nullptr, "Supervisor"},
        {2, "2015-06-01", "2019-12-31", "Junior"}, {2, "2020-01-01", "1899-12-30", "Analyst"},
        {3, "2020-02-29", "2021-01-01", "Temp"},
    };
    // The position is put between quote marks unescaped, so it must stay free of them.
    for (const auto& j : jobs)
        company.exec(
            QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [dateto], [position]) VALUES (%1, "
                           "#%2 00:00:00#, %3, '%4')")
                .arg(j.empid)
                .arg(QLatin1String(j.from),
                     j.to ? QStringLiteral("#%1 00:00:00#").arg(QLatin1String(j.to)) : QStringLiteral("NULL"),
                     QLatin1String(j.position)));
    // Friday to Monday is four calendar days but two days taken, as the 15th and 16th are a
    // weekend.
    addHoliday(company, 2, QStringLiteral("2025-03-14"), QStringLiteral("2025-03-17"), 2, QString());
    addHoliday(company, 3, QStringLiteral("2025-03-18"), QStringLiteral("2025-03-18"), 1,
               QStringLiteral("Line one\r\nLine two"));
    addHoliday(company, 5, QStringLiteral("2025-03-18"), QStringLiteral("2025-03-19"), 2, QString());
}

// Adds employees 10 to 12. AddLeaverRows goes on from 13, so the two sets of ids do not meet in
// one company.
void AddAgeRows(ReportCompany& company)
{
    company.exec(
        QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname], [DeptCode], [LocCode], "
                       "[left], [SecLevel], [dob], [DateEmploy]) VALUES (10, 'Nodob', 'Nora', 'PRD', 'LDN', "
                       "FALSE, 5, #1899-12-30 00:00:00#, #2021-01-01 00:00:00#)"));
    company.exec(
        QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname], [DeptCode], [LocCode], "
                       "[left], [SecLevel], [dob], [DateEmploy]) VALUES (11, 'Unborn', 'Uma', 'ADM', 'MCR', "
                       "FALSE, 5, NULL, #2024-12-31 00:00:00#)"));
    // Has a date of birth but NULL as the start date, the reverse of the two employees above.
    company.exec(QStringLiteral(
        "INSERT INTO [Employee] ([empid], [Surname], [Firstname], [DeptCode], [LocCode], "
        "[left], [SecLevel], [dob], [DateEmploy]) VALUES (12, 'Newstart', 'Nat', 'ADM', 'LDN', "
        "FALSE, 5, #1995-05-05 00:00:00#, NULL)"));
}

// Benefits first, then cars; the two tables do not depend on each other. Employees 1 to 6 and 8
// are used and must exist.
void AddBenefitRows(ReportCompany& company)
{
    const struct
    {
        long empid;
        const char* code;
        const char* start;
        // nullptr means the benefit has no end date and is stored as NULL.
        const char* end;
        int number;
        double value;
    } benefits[] = {
        {1, "CARALLOW", "2025-01-01", nullptr, 1, 1234.5}, {1, "HEALTH", "2025-06-01", "2025-12-31", 2, 300},
        {1, "GYM", "2024-06-01", nullptr, 1, 99},          {4, "PENSION", "2025-03-01", nullptr, 1, 2500},
        {5, "HEALTH", "2025-02-01", nullptr, 1, 300},      {3, "~TILDE", "2025-12-31", nullptr, 3, -12.25},
        {8, "HEALTH", "2026-01-01", nullptr, 1, 300},
    };
    // Shared by the table and the loop below. The code is escaped by ReportCompany::quoted, the
    // start must be an ISO date, and the end may be nullptr.
    auto benefit = [&](long empid, const QString& code, const QString& start, const char* end, int number,
                       double value) {
        company.exec(
            QStringLiteral("INSERT INTO [e-benefit] ([empid], [BenCode], [StartDate], [EndDate], [number], "
                           "[AnnualValue]) VALUES (%1, %2, #%3 00:00:00#, %4, %5, %6)")
                .arg(empid)
                .arg(ReportCompany::quoted(code), start,
                     end ? QStringLiteral("#%1 00:00:00#").arg(QLatin1String(end)) : QStringLiteral("NULL"))
                .arg(number)
                .arg(value));
    };
    for (const auto& b : benefits)
        benefit(b.empid, QString::fromUtf8(b.code), QLatin1String(b.start), b.end, b.number, b.value);
    // Codes B01 to B70, padded to two digits so that they sort as text in the order of their
    // numbers, B02 before B10. The start dates run from 2 January to 12 March 2025 and the values
    // from 10 to 700, so each row can be told from the others.
    for (int n = 1; n <= 70; ++n)
        benefit(6, QStringLiteral("B%1").arg(n, 2, 10, QLatin1Char('0')),
                QDate(2025, 1, 1).addDays(n).toString(Qt::ISODate), nullptr, n, n * 10.0);

    const struct
    {
        long empid;
        const char* issued;
        // nullptr is a car that has not come back. The 2099 date is a return still to come, so a
        // test for NULL alone would not find employee 2's car in use.
        const char* returned;
        const char* make;
        const char* model;
        // One number begins with the bar that separates cells in the report text, to show that
        // data is not taken for a separator.
        const char* reg;
    } cars[] = {
        {1, "2015-01-01", nullptr, "Ford", "Focus", "AB15 CDE"},
        {1, "2023-03-01", "2024-01-31", "Vauxhall", "Astra", "XY23 ZZZ"},
        {2, "2023-06-01", "2099-12-31", "Kia", "Ceed", "KI23 AAA"},
        {4, "2023-05-05", nullptr, "Skoda", "Octavia", "SK23 OOO"},
        {8, "2023-07-07", nullptr, "Toyota", "Yaris", "|PIPE"},
        {5, "2023-01-01", nullptr, "Audi", "A4", "SECRET"},
    };
    // Make, model and registration number go in between plain quote marks, so none of them may
    // hold a quote mark.
    for (const auto& c : cars)
        company.exec(
            QStringLiteral(
                "INSERT INTO [e-carhistory] ([empid], [DateIssued], [DateReturned], [Make], [Model], "
                "[RegNo]) VALUES (%1, #%2 00:00:00#, %3, '%4', '%5', '%6')")
                .arg(c.empid)
                .arg(QLatin1String(c.issued),
                     c.returned ? QStringLiteral("#%1 00:00:00#").arg(QLatin1String(c.returned))
                                : QStringLiteral("NULL"),
                     QLatin1String(c.make), QLatin1String(c.model), QLatin1String(c.reg)));
}

namespace {

// Gives the SQL for a free text that may be absent. Only a null QString becomes NULL; three blanks
// or a lone line break are stored as they are, which the wrap cases rely on.
QString caseText(const QString& text)
{
    return text.isNull() ? QStringLiteral("NULL") : ReportCompany::quoted(text);
}

} // namespace

// Incidents go in first, then grievances, each employee's rows keyed only by employee and date.
// Employees 1 to 6, 8 and 9 must exist.
void AddCaseRows(ReportCompany& company)
{
    QString words;
    // Each word carries the offset at which it starts: word0, word6, word12, word19 and so on, so
    // a line in the report shows where the text was broken. The last one added is word143, which
    // brings the length to 151.
    while (words.size() < 150)
        words += QStringLiteral("word%1 ").arg(words.size());
    // Cuts the text to exactly 150 characters, which here drops just the blank after word143.
    words = words.left(150);
    const struct
    {
        long empid;
        const char* date;
        const char* type;
        // Date of the appeal, nullptr for none. Only the closed incident of employee 1 has one.
        const char* appeal;
        bool closed;
        // Free texts; a default QString() is null and ends up as NULL in the database.
        QString problem, action, appealNotes, followUp;
    } incidents[] = {
        {1, "2024-12-31", "Before", nullptr, false, QStringLiteral("x"), QString(), QString(), QString()},
        {1, "2025-02-01", "Verbal", nullptr, false, QString(250, QLatin1Char('x')),
         QStringLiteral("Warned\r\n\r\nAgain"), QString(), QString()},
        {1, "2025-05-01", "Written 100%", nullptr, false, QString(), QString(), QString(),
         QStringLiteral("one\n\ntwo")},
        {1, "2025-09-01", "Final", "2025-09-15", true, QString(), QString(), QString(), QString()},
        {2, "2025-01-01", "O'Neil's", nullptr, false, QStringLiteral("   "), QString(),
         QStringLiteral("\r\n"), QString()},
        {3, "2025-12-31", "~Tilde", nullptr, false, QString(), QString(), QString(), words},
        {8, "2025-06-06", "Verbal", nullptr, true, QString(), QString(), QString(), QString()},
        {4, "2025-03-03", "Verbal", nullptr, false, QString(), QString(), QString(), QString()},
        {9, "2025-07-07", "Verbal", nullptr, false, QString(), QString(), QString(), QString()},
        {5, "2025-04-04", "Verbal", nullptr, false, QString(), QString(), QString(), QString()},
    };
    // After the id, the eight remaining values go in with a single arg call, so the percent sign
    // in Written 100% and whatever the free texts hold are not searched for markers.
    for (const auto& i : incidents)
        company.exec(QStringLiteral(
                         "INSERT INTO [e-discipline] ([empid], [ActDate], [ActType], [AppealDate], [Closed], "
                         "[ProblemDesc], [ActionTaken], [AppealNotes], [followupnotes]) VALUES (%1, #%2 "
                         "00:00:00#, %3, %4, %5, %6, %7, %8, %9)")
                         .arg(i.empid)
                         .arg(QLatin1String(i.date), ReportCompany::quoted(QString::fromUtf8(i.type)),
                              i.appeal ? QStringLiteral("#%1 00:00:00#").arg(QLatin1String(i.appeal))
                                       : QStringLiteral("NULL"),
                              i.closed ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                              caseText(i.problem), caseText(i.action), caseText(i.appealNotes),
                              caseText(i.followUp)));
    const struct
    {
        long empid;
        const char* date;
        // Put between quote marks as it is, unlike the free texts, so it must not contain one.
        const char* who;
        // Date by which action is due, nullptr for none. It is independent of closed: employee 6
        // has a due date on an open grievance.
        const char* by;
        bool closed;
        QString details, action, followUp;
    } grievances[] = {
        {1, "2025-03-01", "HR", nullptr, false, QString(111, QLatin1Char('g')), QString(), QString()},
        {1, "2025-04-01", "Manager", "2025-04-30", true, QStringLiteral("Short"), QString(), QString()},
        {6, "2025-05-05", "HR", "2025-06-01", false, QString(), QStringLiteral("Meeting held"),
         QStringLiteral("None")},
        {3, "2025-06-06", "HR", nullptr, false, QString(), QString(), QString()},
        {8, "2025-07-07", "HR", nullptr, false, QString(), QString(), QString()},
        {5, "2025-08-08", "HR", nullptr, false, QString(), QString(), QString()},
        {4, "2025-02-02", "HR", nullptr, false, QString(), QString(), QString()},
    };
    for (const auto& g : grievances)
        company.exec(
            QStringLiteral("INSERT INTO [e-griev] ([empid], [grdate], [ToBeActionedBy], [ActionByDate], "
                           "[Closed], [Details], [ActionDescription], [followupnotes]) VALUES (%1, #%2 "
                           "00:00:00#, '%3', %4, %5, %6, %7, %8)")
                .arg(g.empid)
                .arg(QLatin1String(g.date), QLatin1String(g.who),
                     g.by ? QStringLiteral("#%1 00:00:00#").arg(QLatin1String(g.by)) : QStringLiteral("NULL"),
                     g.closed ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), caseText(g.details),
                     caseText(g.action), caseText(g.followUp)));
}

// Employee 4 must already exist; employees 13 to 18 are inserted and their ids must be free.
void AddLeaverRows(ReportCompany& company)
{
    // Sets the start date here as well, to the same day as AddEmploymentDetails does, so the
    // leaver rows do not depend on that function having run.
    company.exec(
        QStringLiteral("UPDATE [Employee] SET [LeaveReas] = 'RES', [DateEmploy] = #2000-01-01 00:00:00# "
                       "WHERE [empid] = 4"));
    const struct
    {
        long id;
        const char* surname;
        const char* dept;
        const char* loc;
        // Stored separately from the leaving date, so the two can disagree: employee 15 has a date
        // in May 2025 and a reason but has not left.
        bool left;
        // Goes straight between the # marks with no test for nullptr, so each row needs a date,
        // even the one who stayed.
        const char* dateLeft;
        const char* reason;
        int level;
        const char* started;
    } leavers[] = {
        {13, "First", "", "LDN", true, "2025-01-01", "", 5, "2020-01-01"},
        {14, "Last", nullptr, "MCR", true, "2025-12-31", nullptr, 1, "2019-05-05"},
        {15, "Stayed", "ADM", "LDN", false, "2025-05-05", "RES", 5, "2018-01-01"},
        {16, "Quoted", "Q'A", "MCR", true, "2025-08-08", "O'DEATH", 5, nullptr},
        {17, "Again", "ADM", "LDN", true, "2025-03-03", "RES", 5, "2021-01-01"},
        {18, "Blank", "ADM", "LDN", true, "2025-04-04", nullptr, 5, "2021-01-01"},
    };
    for (const auto& l : leavers) {
        // Keeps the two kinds of blank apart: nullptr gives NULL, as for the department of
        // employee 14, and "" gives an empty text, as for employee 13.
        auto text = [](const char* t) {
            return t ? ReportCompany::quoted(QString::fromUtf8(t)) : QStringLiteral("NULL");
        };
        // The markers are filled in rising order over four calls: id, six texts, level, start
        // date. Moving a column means moving its value to the same place in that order.
        company.exec(
            QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname], [DeptCode], [LocCode], "
                           "[left], [dateleft], [LeaveReas], [SecLevel], [DateEmploy]) VALUES (%1, %2, 'Al', "
                           "%3, %4, %5, #%6 00:00:00#, %7, %8, %9)")
                .arg(l.id)
                .arg(text(l.surname), text(l.dept), text(l.loc),
                     l.left ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), QLatin1String(l.dateLeft),
                     text(l.reason))
                .arg(l.level)
                .arg(l.started ? QStringLiteral("#%1 00:00:00#").arg(QLatin1String(l.started))
                               : QStringLiteral("NULL")));
    }
}


// Works on a copy and leaves the caller's text alone. It removes the escape wherever it occurs,
// not just at the start of a cell, so the result is for comparing what is read and no longer for
// parsing.
QString ReadableText(const QString& text)
{
    return QString(text).remove(CReportFile::TextEscape);
}
