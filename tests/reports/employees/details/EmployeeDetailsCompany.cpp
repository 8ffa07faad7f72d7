/*
 * Builds on the employee lists' rows to give the employee details report something to print in its
 * sections. Most of the rows belong to employee 1: his personal record, jobs, pay, history, notes,
 * holidays, training and documents. Lookup rows for note categories, the company holiday year and
 * a course go in beside them, tied to his rows by profile, year or course number. Employee 4, whom
 * employee 1 reports to, gets his leaving details at the end. The expected report files and line
 * lists depend on these exact values, so a change here changes them too.
 */
#include "EmployeeDetailsCompany.h"

#include "EmployeeListsCompany.h"
#include "ReportCompany.h"

void AddEmployeeDetailsRows(ReportCompany& company)
{
    // This has to run first: it inserts the Employee2 row of employee 1 that the UPDATE of the
    // medical notes below needs. Without that row the UPDATE would match nothing and the notes
    // would be missing.
    AddEmployeeListRows(company);
    // The statement has no arg() call, so the percent sign in '5%' is plain text. The flag [sex] =
    // TRUE is what the report prints as Male, and [Nochild] = 2 comes out as Dependants 2. The bar
    // in '|Gym' stands at the very start of its value, where it would open an empty cell if it
    // were written out as it is.
    company.exec(QStringLiteral(
        "UPDATE [Employee] SET [status] = 'Married', [Nochild] = 2, [Middle Names] = 'Paul', [nationality] = "
        "'British', [ethnic] = 'White', [title] = 'Mr', [religion] = 'None', [KnownAs] = 'Jack', [disabled] "
        "= FALSE, "
        "[NIno] = 'AB123456C', [regdisno] = '', [sex] = TRUE, [homepost] = 'LS1 1AA', [hometype] = 'Owner', "
        "[homeemail] = 'john@home', [portno] = '07700 900001', [drivlic] = TRUE, [licno] = 'SMITH701', "
        "[carown] = "
        "TRUE, [Carregno] = 'AB12 CDE', [howrecruit] = 'Advert', [recruit cost] = 1234.5, [employtype] = "
        "'Full "
        "Time', [ReportsTo] = 4, [holdays] = 25, [coemail] = 'john@work', [WDMonday] = 'Full', [WDTuesday] = "
        "'Half', "
        "[FixedTermEndDate] = #2026-06-30 00:00:00#, [IncludeInPayroll] = TRUE, [PayrollID] = 'P001', "
        "[bankname] = "
        "'First Bank', [bankadd1] = '1 Bank St', [bankadd2] = 'Leeds', [banksort] = '12-34-56', [bankacc] = "
        "'12345678', [BankAccountName] = 'J Smith', [pensche] = TRUE, [pendateelig] = #2020-07-01 00:00:00#, "
        "[pendatejoin] = #2020-08-01 00:00:00#, [phi] = FALSE, [cocar] = TRUE, [cocarreg] = 'CO12 CAR', "
        "[cocarmake] "
        "= 'Ford Focus', [perspetrol] = FALSE, [paidbonus] = TRUE, [prp] = FALSE, [commissiondets] = '5%', "
        "[otherbens] = '|Gym' WHERE [empid] = 1"));
    // The 130 letters n join the word "more" into one run of 134 characters with no blank in it,
    // so wrapping has to break inside a word.
    company.exec(
        QStringLiteral("UPDATE [Employee2] SET [SurgeryPostcode] = 'LS2 2BB', [MedicalNotes] = %1 WHERE "
                       "[empid] = 1")
            .arg(ReportCompany::quoted(QStringLiteral("Asthma | inhaler\r\nSee #T#notes\fmore") +
                                       QString(130, QLatin1Char('n')))));
    company.exec(
        QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [position], [period], [pay], "
                       "[HoursPerWeek], [Shift]) VALUES (1, #2020-01-01 00:00:00#, 'Clerk', 'Year', 15000, "
                       "37.5, 'Day')"));
    company.exec(
        QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [position], [period], [pay], "
                       "[HoursPerWeek], [Shift]) VALUES (1, #2025-04-01 00:00:00#, 'Senior Clerk', 'Year', "
                       "18000, 40, 'Early')"));
    // This job starts after 1 December 2025, the day the tests write the report as on, and has no
    // pay, hours or shift.
    company.exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [position], [period]) VALUES (1, "
                                "#2027-01-01 00:00:00#, 'Manager', 'Year')"));
    // The current pay row has no end date. The earlier one, which ends on 2025-03-31, is inserted
    // further down, so insertion order is not date order.
    company.exec(QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [pay], [period]) VALUES (1, "
                                "#2025-04-01 00:00:00#, 18000, 'Annum')"));

    // History rows: one with memos holding bars, a form feed and tag-like text, one without.
    const QString awkward = ReportCompany::quoted(QStringLiteral("#T#Pay rise|agreed\fnext\r\nyear"));
    // The awkward text goes into the benefit's notes, and again into the appraisal's action plan
    // and the second note below. The NULL end date prints as an empty cell:
    // #L#GYM|01/01/2021||~2|~350.50|.
    company.exec(
        QStringLiteral("INSERT INTO [e-benefit] ([empid], [BenCode], [StartDate], [EndDate], [Notes], "
                       "[number], [AnnualValue]) VALUES (1, 'GYM', #2021-01-01 00:00:00#, NULL, %1, 2, "
                       "350.5)")
            .arg(awkward));
    // The code starts with a tilde, the character the report puts before numbers such as ~350.50,
    // so here it is ordinary text in the same place. Notes and end date are left out.
    company.exec(
        QStringLiteral("INSERT INTO [e-benefit] ([empid], [BenCode], [StartDate], [number], [AnnualValue]) "
                       "VALUES (1, '~CAR', #2022-01-01 00:00:00#, 1, 4000)"));
    company.exec(
        QStringLiteral("INSERT INTO [e-appraisal] ([empid], [rdate], [doneby], [Notes], [nextrdate], "
                       "[actionplan], [Closed]) VALUES (1, #2024-06-01 00:00:00#, 'MGR', 'Good year', "
                       "#2025-06-01 00:00:00#, %1, TRUE)")
            .arg(awkward));
    // The registration is the one in employee 1's company car field, and the NULL return date
    // leaves the car with him.
    company.exec(
        QStringLiteral("INSERT INTO [e-carhistory] ([empid], [DateIssued], [Make], [Model], [RegNo], "
                       "[DateReturned], [Closed]) VALUES (1, #2021-02-01 00:00:00#, 'Ford', 'Focus', "
                       "'CO12 CAR', NULL, FALSE)"));
    company.exec(
        QStringLiteral("INSERT INTO [e-discipline] ([empid], [ActDate], [ProblemDesc], [ActType], "
                       "[AppealDate], [Closed]) VALUES (1, #2023-03-03 00:00:00#, 'Late', 'Warning', NULL, "
                       "TRUE)"));
    company.exec(QStringLiteral("INSERT INTO [e-griev] ([empid], [grdate], [Details], [ToBeActionedBy], "
                                "[ActionByDate], [Closed]) VALUES (1, #2023-04-04 00:00:00#, 'Noise', 'HR', "
                                "#2023-05-05 00:00:00#, FALSE)"));
    company.exec(
        QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [dateto], [pay], [period], "
                       "[GradeCode]) VALUES (1, #2020-01-01 00:00:00#, #2025-03-31 00:00:00#, 15000, "
                       "'Annum', 'G1')"));

    // Notes: the HR category is withheld from the CLERK profile.
    company.exec(
        QStringLiteral("INSERT INTO [v-notesprofile] ([Profile], [NotesCat]) VALUES ('CLERK', 'HR')"));
    // Both notes carry the same date, so the date alone does not settle their order; the report is
    // expected to show the HR note, number 1, before the GEN note.
    company.exec(
        QStringLiteral("INSERT INTO [e-notes] ([NoteID], [empid], [ndate], [NCat], [Details]) VALUES (1, 1, "
                       "#2024-01-10 00:00:00#, 'HR', 'Salary talk')"));
    company.exec(
        QStringLiteral("INSERT INTO [e-notes] ([NoteID], [empid], [ndate], [NCat], [Details]) VALUES (2, 1, "
                       "#2024-01-10 00:00:00#, 'GEN', %1)")
            .arg(awkward));

    // Holiday years: a company year with holidays and notes, a personal year without any.
    company.exec(
        QStringLiteral("INSERT INTO [v-holyear] ([Profile], [YearNo], [StartDate], [EndDate]) VALUES ('STD', "
                       "'2025', #2025-01-01 00:00:00#, #2025-12-31 00:00:00#)"));
    // The NULL dates are deliberate: this year takes its dates from the STD row for 2025 in
    // v-holyear above, and the report prints 01/01/2025 to 31/12/2025.
    company.exec(
        QStringLiteral("INSERT INTO [e-holyear] ([empid], [YearNo], [Entitlement], [PrevYear], [Profile], "
                       "[Notes], [StartDate], [EndDate]) VALUES (1, '2025', 25, 2.5, 'STD', %1, NULL, NULL)")
            .arg(ReportCompany::quoted(QStringLiteral("#T#Not a title\r\nsecond line"))));
    // A personal year has the profile 'Start Date' and carries its own dates. No e-hols row
    // matches it, so the report prints "No holidays taken this year." under it.
    company.exec(
        QStringLiteral("INSERT INTO [e-holyear] ([empid], [YearNo], [Entitlement], [PrevYear], [Profile], "
                       "[StartDate], [EndDate]) VALUES (1, '1', 20, 0, 'Start Date', #2020-01-01 00:00:00#, "
                       "#2020-12-31 00:00:00#)"));
    // A holiday belongs to its year through employee, profile and year name together, so 'STD' and
    // '2025' must match the e-holyear row above.
    company.exec(
        QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate], [Taken], "
                       "[Nar]) VALUES (1, 'STD', '2025', #2025-08-04 00:00:00#, #2025-08-08 00:00:00#, 5, "
                       "'Beach|sun')"));
    // Half a day: start and end are the same date and only Taken tells the length.
    company.exec(
        QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate], [Taken]) "
                       "VALUES (1, 'STD', '2025', #2025-12-24 00:00:00#, #2025-12-24 00:00:00#, 0.5)"));

    // Training, qualifications and documents.
    company.exec(
        QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], "
                       "[StartDate], [Duration], [Provider], [Status], [Notes]) VALUES (7, 'XL1', 'Sheets', "
                       "#2025-02-03 00:00:00#, 2.5, 'Acme', 'Completed', 'Bring a laptop')"));
    // The place is cancelled although the course itself is completed. The training list prints
    // Cancelled, the employee's own status, so the two values must stay different to tell them
    // apart. This table names the employee in EmployeeID, not empid.
    company.exec(
        QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Notes], [Status]) "
                       "VALUES (7, 1, 'place notes', 'Cancelled')"));
    company.exec(QStringLiteral(
        "INSERT INTO [e-qualifications] ([empid], [QualCode], [SubjectCode], [DatePassed], "
        "[Grade], [Establishment], [Notes]) VALUES (1, 'GCSE', 'MATHS', #1986-08-20 00:00:00#, "
        "'A', 'Leeds High', 'Resit once')"));
    // The class type is printed as it stands in the Type column of the documents list.
    company.exec(
        QStringLiteral("INSERT INTO [EmployeeDocuments] ([empid], [Description], [Notes], [ClassType]) "
                       "VALUES (1, 'Contract', 'Signed', 'Word.Document')"));

    // A leaver with leaving notes.
    company.exec(
        QStringLiteral("UPDATE [Employee] SET [leavereas] = 'Retired', [reemploy] = TRUE, [leavenotes] = "
                       "'Party held|cake' WHERE [empid] = 4"));
}
