/*
 * Seeds a test company's database by running literal SQL through ReportCompany::exec, and prints a
 * view to answer the report text. The seeding functions walk local tables of rows, or count
 * through a crowd, and turn nullable C strings into SQL literals with the two helpers at the top.
 * They share no state but the company passed in, and where one adds lookup codes, these go in
 * ahead of the rows that name them. A second call on the same company would insert the same rows
 * again.
 */
#include "JobsCompany.h"

#include "ApplicationPrinter.h"
#include "BaseView.h"
#include "CommonDialogs.h"
#include "MessageBox.h"
#include "ProfileSet.h"
#include "ReportCompany.h"

#include <QFile>
#include <QPrinter>

namespace {

// A null pointer becomes the bare word NULL, while an empty string still goes through quoted(), so
// a missing value and an empty one stay apart.
QString jobsCompanyText(const char* text)
{
    return text ? ReportCompany::quoted(QString::fromUtf8(text)) : QStringLiteral("NULL");
}

// "2010-01-01" becomes #2010-01-01 00:00:00#, and a null pointer NULL. The string is not checked,
// so a malformed date would reach the SQL as typed.
QString jobsCompanyDate(const char* date)
{
    return date ? QStringLiteral("#%1 00:00:00#").arg(QLatin1String(date)) : QStringLiteral("NULL");
}

} // namespace

void AddJobsCompanyHistory(ReportCompany& company)
{
    // Employee 1 is Clerk in two rows that differ only in dates and band, so that run of one post
    // reaches back to 2015-01-01. Employee 3 goes from "Clerk" to "clerk" and employee 7 from
    // "Clerk" to "Clerk ", which an exact comparison takes for different posts. A null end is
    // stored as NULL, but employee 8's 1899-12-30 is stored as a date, so both forms of an open
    // job are present.
    const struct
    {
        long empid;
        const char* from;
        const char* to;
        const char* post;
        const char* band;
    } jobs[] = {
        {1, "2010-01-01", "2014-12-31", "Trainee", "B1"},
        {1, "2015-01-01", "2017-12-31", "Clerk", "B1"},
        {1, "2018-01-01", nullptr, "Clerk", "B2"},
        {2, "2019-03-01", "2021-06-30", "Manager's Aide", "B'3"},
        {2, "2021-07-01", "2099-12-31", "Manager", nullptr},
        {3, "2012-01-01", "2016-04-30", "Clerk", "B1"},
        {3, "2016-05-01", nullptr, "clerk", "B1"},
        {4, "2005-01-01", "2025-06-30", "Operator", "B1"},
        {5, "2011-01-01", nullptr, "Operator", "B1"},
        {7, "2020-01-01", "2020-12-31", "Operator", "B1"},
        {7, "2021-01-01", "2022-01-31", "Clerk", "B1"},
        {7, "2022-02-01", nullptr, "Clerk ", "B2"},
        {8, "2018-01-01", "1899-12-30", "Operator", "B1"},
        {9, "2000-01-01", "2024-01-31", "Clerk", "B1"},
    };
    // The first arg() fills %1 and the four-string arg() fills %2 to %5 in one pass, so nothing
    // inside a value is taken for a place marker. The arguments must follow the column order.
    for (const auto& j : jobs)
        company.exec(
            QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [dateto], [position], [SalaryBand]) "
                           "VALUES (%1, %2, %3, %4, %5)")
                .arg(j.empid)
                .arg(jobsCompanyDate(j.from), jobsCompanyDate(j.to), jobsCompanyText(j.post),
                     jobsCompanyText(j.band)));

    const struct
    {
        long empid;
        const char* from;
        const char* to;
        double pay;
        const char* period;
        const char* grade;
    } pay[] = {
        {1, "2010-01-01", "2017-12-31", 18000, "Annual", "G1"},
        {1, "2018-01-01", nullptr, 25000.5, "Annual", "G2"},
        {2, "2019-03-01", "2021-06-30", 1234567.891, "Monthly", "G'3"},
        {2, "2021-07-01", "2099-12-31", 1500, "Monthly", nullptr},
        {4, "2005-01-01", "2025-06-30", 20000, "Annual", "G1"},
        {5, "2011-01-01", nullptr, 30000, "Annual", "G2"},
        {6, "2024-01-01", nullptr, 12000, "Hourly", "G1"},
        {7, "2020-01-01", nullptr, 21000, "Annual", "G1"},
        {8, "2018-01-01", "1899-12-30", 19000, "Annual", "G1"},
        {9, "2000-01-01", "2024-01-31", 17000, "Annual", "G1"},
    };
    // Fixed notation with three decimals keeps 1234567.891 whole; the default format for a double
    // has six significant digits and would give 1.23457e+06.
    for (const auto& p : pay)
        company.exec(
            QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [dateto], [pay], [period], "
                           "[GradeCode]) VALUES (%1, %2, %3, %4, %5, %6)")
                .arg(p.empid)
                .arg(jobsCompanyDate(p.from), jobsCompanyDate(p.to))
                .arg(p.pay, 0, 'f', 3)
                .arg(jobsCompanyText(p.period), jobsCompanyText(p.grade)));

    company.exec(
        QStringLiteral("UPDATE [Employee] SET [EmployType] = 'Permanent', [DateEmploy] = #2010-01-01 "
                       "00:00:00# WHERE [empid] = 1"));
    company.exec(
        QStringLiteral("UPDATE [Employee] SET [EmployType] = 'Fixed Term', [DateEmploy] = #2019-03-01 "
                       "00:00:00#, [FixedTermEndDate] = #2030-06-30 00:00:00# WHERE [empid] = 2"));
    company.exec(
        QStringLiteral("UPDATE [Employee] SET [FixedTermEndDate] = #1899-12-30 00:00:00# WHERE [empid] = 8"));
}

// The flag is set on the profile object of the running app, not in the database, so it holds for
// later reports on this company until other code sets it back.
void HideJobsCompanyPay(ReportCompany& company)
{
    company.app->GetUserProfile()->m_Salary = true;
}

void AddJobsCompanyNotes(ReportCompany& company)
{
    company.exec(QStringLiteral("INSERT INTO [v-NotesCat] ([keyfield]) VALUES ('O''NOTE')"));
    const QString words = QStringLiteral("word ").repeated(50).trimmed();
    // 120 letters with no blank to wrap at, an empty line made by two CRLF pairs, and a last line
    // ended by a lone LF.
    const QString blankLine = QString(120, QLatin1Char('x')) + QStringLiteral("\r\n\r\nafter a blank line\n");
    // Notes 4 and 1 lie on either side of the start of 2025, notes 3 and 11 on either side of its
    // end, so a period one day too long or too short picks a different set of notes.
    const struct
    {
        long id;
        long empid;
        const char* date;
        const char* category;
        QString details;
    } notes[] = {
        {1, 1, "2025-01-01", "General", QStringLiteral("On the first day, 100% sure")},
        {2, 1, "2025-06-15", "Confidential", QStringLiteral("A private matter")},
        {3, 1, "2025-12-31", "O'NOTE", words},
        {4, 2, "2024-12-31", "General", QStringLiteral("The day before")},
        {5, 2, "2025-03-03", "General", QStringLiteral("Line one\r\nLine two\n")},
        {6, 3, "2025-04-04", nullptr, QString()},
        {7, 4, "2025-05-05", "General", QStringLiteral("A leaver's note")},
        {8, 5, "2025-05-06", "General", QStringLiteral("Above the restricted level")},
        {9, 7, "2025-07-07", "General", blankLine},
        {10, 99, "2025-08-08", "General", QStringLiteral("Nobody's note")},
        {11, 8, "2026-01-01", "General", QStringLiteral("The day after")},
    };
    // isNull(), not isEmpty(), decides on NULL: note 6 has no details at all, while an empty but
    // non-null text would be quoted.
    for (const auto& n : notes)
        company.exec(
            QStringLiteral("INSERT INTO [e-notes] ([NoteID], [empid], [ndate], [NCat], [Details]) VALUES "
                           "(%1, %2, %3, %4, %5)")
                .arg(n.id)
                .arg(n.empid)
                .arg(jobsCompanyDate(n.date), jobsCompanyText(n.category),
                     n.details.isNull() ? QStringLiteral("NULL") : ReportCompany::quoted(n.details)));
    company.exec(QStringLiteral(
        "INSERT INTO [v-notesprofile] ([Profile], [NotesCat]) VALUES ('CLERK', 'Confidential')"));
}

void AddJobsCompanyQualifications(ReportCompany& company)
{
    // Codes go in before the qualifications that name them. HND, MATHS and ENG are used below but
    // not added, so they must be seeded already.
    for (const char* code : {"DEG", "O'LEVEL"})
        company.exec(QStringLiteral("INSERT INTO [v-qualificationlevel] ([QualCode]) VALUES (%1)")
                         .arg(jobsCompanyText(code)));
    company.exec(QStringLiteral("INSERT INTO [v-qualsubjects] ([SubjectCode]) VALUES ('IT''S')"));
    for (const char* grade : {"2:1", "O'K"})
        company.exec(
            QStringLiteral("INSERT INTO [v-Grades] ([keyfield]) VALUES (%1)").arg(jobsCompanyText(grade)));
    const QString spaced = QString(150, QLatin1Char('s')) + QLatin1Char(' ') + QString(49, QLatin1Char('t'));
    // Null and empty values are both present: the grade is null in employee 2's DEG and empty in
    // employee 3's HND, the establishment null in employee 3's HND and empty in employee 2's HND.
    const struct
    {
        long empid;
        const char* qualification;
        const char* subject;
        const char* passed;
        const char* grade;
        const char* establishment;
        QString notes;
    } held[] = {
        {1, "DEG", "MATHS", "2005-06-30", "2:1", "Leeds", QString()},
        {1, "O'LEVEL", "ENG", "1986-08-20", "A", "Grammar", QString(400, QLatin1Char('n'))},
        {1, "HND", "IT'S", nullptr, "A", "Never passed", QString()},
        {2, "DEG", "ENG", "2004-07-01", nullptr, "O'Reilly College", QStringLiteral("Word\r\nSecond")},
        {2, "HND", "IT'S", "2008-09-09", "O'K", "", QString()},
        {3, "HND", "MATHS", "2010-05-05", "", nullptr, spaced},
        {4, "DEG", "MATHS", "1990-01-01", "B", "York", QString()},
        {5, "DEG", "ENG", "1995-01-01", "C", "Hull", QString()},
        {6, "O'LEVEL", "MATHS", "2016-08-01", "B", "Leap School", QString()},
        {9, "O'LEVEL", "ENG", "1976-06-01", "C", "Grammar", QString()},
    };
    for (const auto& q : held)
        company.exec(QStringLiteral(
                         "INSERT INTO [e-qualifications] ([empid], [QualCode], [SubjectCode], [DatePassed], "
                         "[Grade], [Establishment], [Notes]) VALUES (%1, %2, %3, %4, %5, %6, %7)")
                         .arg(q.empid)
                         .arg(jobsCompanyText(q.qualification), jobsCompanyText(q.subject),
                              jobsCompanyDate(q.passed), jobsCompanyText(q.grade),
                              jobsCompanyText(q.establishment),
                              q.notes.isNull() ? QStringLiteral("NULL") : ReportCompany::quoted(q.notes)));
}

void AddJobsCompanyPosts(ReportCompany& company)
{
    // These counts work together with the job history: Operator has one position but two open
    // jobs, of employees 5 and 8. Changing either the numbers here or the job rows changes how
    // full a post is.
    const struct
    {
        const char* post;
        int number;
        int shares;
        bool inUse;
    } posts[] = {
        {"Operator", 1, 1, true},       {"Clerk", 2, 1, true},    {"Manager", 1, 1, true},
        {"Manager's Aide", 1, 2, true}, {"Trainee", 3, 2, false},
    };
    for (const auto& p : posts)
        company.exec(QStringLiteral(
                         "INSERT INTO [v-position] ([keyfield], [number], [shares], [InUse]) VALUES (%1, %2, "
                         "%3, %4)")
                         .arg(jobsCompanyText(p.post))
                         .arg(p.number)
                         .arg(p.shares)
                         .arg(p.inUse ? QStringLiteral("TRUE") : QStringLiteral("FALSE")));
}

void AddJobsCompanyCrowd(ReportCompany& company, int count)
{
    const QString words = QStringLiteral("crowd ").repeated(25).trimmed();
    for (int n = 1; n <= count; ++n) {
        // Numbers start at 101, clear of the employees 1 to 9 and 99 used above and, as the number
        // also serves as [NoteID], of notes 1 to 11.
        const int empid = 100 + n;
        // Padding to two digits keeps text order the same as number order up to 99: 5 gives
        // "Porter 05", but 100 would sort before "Porter 11".
        const QString post =
            ReportCompany::quoted(QStringLiteral("Porter %1").arg(n, 2, 10, QLatin1Char('0')));
        company.exec(
            QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname], [DeptCode], [LocCode], "
                           "[left], [SecLevel], [dob]) VALUES (%1, 'Crowd', 'Member %2', 'ADM', 'LDN', "
                           "FALSE, 5, #1980-01-01 00:00:00#)")
                .arg(empid)
                .arg(n));
        company.exec(
            QStringLiteral("INSERT INTO [v-position] ([keyfield], [number], [shares], [InUse]) VALUES (%1, "
                           "1, 1, TRUE)")
                .arg(post));
        company.exec(
            QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [position], [SalaryBand]) VALUES "
                           "(%1, #2015-01-01 00:00:00#, %2, 'B1')")
                .arg(empid)
                .arg(post));
        company.exec(
            QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [pay], [period], [GradeCode]) "
                           "VALUES (%1, #2015-01-01 00:00:00#, 15000, 'Annual', 'G1')")
                .arg(empid));
        // arg() replaces both occurrences of %1, so the first member gets note 101 of employee
        // 101.
        company.exec(
            QStringLiteral("INSERT INTO [e-notes] ([NoteID], [empid], [ndate], [NCat], [Details]) VALUES "
                           "(%1, %1, #2025-02-02 00:00:00#, 'General', %2)")
                .arg(empid)
                .arg(ReportCompany::quoted(words)));
        company.exec(
            QStringLiteral("INSERT INTO [e-qualifications] ([empid], [QualCode], [SubjectCode], "
                           "[DatePassed], [Grade], [Establishment], [Notes]) VALUES (%1, 'DEG', 'MATHS', "
                           "#2001-01-01 00:00:00#, 'B', 'Leeds', %2)")
                .arg(empid)
                .arg(ReportCompany::quoted(words + QLatin1Char(' ') + words)));
    }
}

QString PrintJobsCompanyReport(CBaseView& view, const QString& pdf)
{
    // The answer comes from the view's report file, not from the PDF, so the print has to run
    // first. If the file cannot be opened, the caller gets a null string.
    PrintToPdf(view, pdf);
    QFile file(view.GetReportFile().GetPath());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}
