/*
 * Fills a fixture company with what the employee lists are tested on: start dates, leavers around
 * 2025, contact details and open-ended absences. Each row is written as SQL text with bracketed
 * names and #...# dates, and is run at once through the company's exec. The UPDATE statements rely
 * on employees 1 to 9 being in the table already, because an UPDATE that matches no row writes
 * nothing. The helpers turn C strings from the tables below into SQL literals, with a null pointer
 * standing for a database NULL.
 */
#include "EmployeeListsCompany.h"

#include "ReportCompany.h"

namespace {

// A null pointer gives the bare word NULL, not a quoted text, so the leaver Nodept is stored
// without a department. An empty string is not null and still goes through quoted().
QString listsText(const char* text)
{
    return text ? ReportCompany::quoted(QString::fromUtf8(text)) : QStringLiteral("NULL");
}

// Wraps a yyyy-MM-dd text as a date literal at midnight: "2025-01-01" becomes #2025-01-01
// 00:00:00#. The text is not checked, so it must already be in that form.
QString listsDate(const char* date)
{
    return date ? QStringLiteral("#%1 00:00:00#").arg(QLatin1String(date)) : QStringLiteral("NULL");
}

} // namespace

void AddEmployeeListRows(ReportCompany& company)
{
    // Start dates of the shared employees: the second starts on the last day of 2025.
    const struct
    {
        long id;
        const char* employed;
    } starts[] = {{1, "2020-01-01"}, {2, "2025-12-31"}, {3, "2019-04-01"},
                  {4, "2010-09-01"}, {5, "2024-02-01"}, {6, "2025-03-01"},
                  {7, "2018-05-05"}, {8, "2018-06-06"}, {9, "2001-01-01"}};
    for (const auto& s : starts)
        company.exec(QStringLiteral("UPDATE [Employee] SET [DateEmploy] = %1 WHERE [empid] = %2")
                         .arg(listsDate(s.employed))
                         .arg(s.id));

    // Leavers on the edges of 2025.
    const struct
    {
        long id;
        const char* surname;
        const char* dept;
        const char* loc;
        const char* employed;
        // Ids 20 and 21 leave on the first and last day of 2025, 22 one day before the year
        // begins, and 23 inside it.
        const char* left;
    } leavers[] = {
        {20, "Firstday", "ADM", "LDN", "2015-01-01", "2025-01-01"},
        {21, "Lastday", "Q'A", "MCR", "2016-01-01", "2025-12-31"},
        {22, "Daybefore", "ADM", "LDN", "2014-01-01", "2024-12-31"},
        {23, "Nodept", nullptr, "LDN", "2012-01-01", "2025-05-01"},
    };
    // The first arg() fills both places marked %1, so id 20 also gives the extension '320'. The
    // second fills %2 to %6 in a single pass. Its order follows the column list, date left before
    // date employed, which is the reverse of the struct.
    for (const auto& l : leavers)
        company.exec(
            QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname], [DeptCode], [LocCode], "
                           "[left], [dateleft], [DateEmploy], [SecLevel], [intextno]) VALUES (%1, %2, 'Ex', "
                           "%3, %4, TRUE, %5, %6, 5, '3%1')")
                .arg(l.id)
                .arg(listsText(l.surname), listsText(l.dept), listsText(l.loc), listsDate(l.left),
                     listsDate(l.employed)));

    // Contacts: a full block, a first address line alone, and awkward text.
    company.exec(QStringLiteral(
        "UPDATE [Employee] SET [homeadd1] = '1 High Street', [homeadd2] = 'Old Town', [homeadd3] = 'Leeds', "
        "[homeadd4] = 'West Yorkshire', [homeadd5] = 'LS1 1AA', [homephone] = '0113 000001', [nok1name] = "
        "'Jane "
        "Smith', [nok1rel] = 'Wife', [nok1address1] = '1 High Street', [nok1address2] = 'Old Town', "
        "[nok1address3] = "
        "'Leeds', [nok1homeph] = '0113 000001', [nok1workph] = '0113 999999', [nok2name] = 'Tom Smith', "
        "[nok2rel] = "
        "'', [nok2address1] = '9 Low Road', [nok2workph] = '0161 222222', [DoctorsName] = 'Dr Who', "
        "[SurgeryAddress1] = 'The Surgery', [SurgeryAddress2] = 'Park Lane', [SurgeryTelephone] = '0113 "
        "555555', "
        "[SurgeryTelephone2] = '0113 555556' WHERE [empid] = 1"));
    // AddEmployeeDetailsRows later updates this Employee2 row, so it has to be inserted here
    // first.
    company.exec(
        QStringLiteral("INSERT INTO [Employee2] ([empid], [SurgeryAddress3]) VALUES (1, 'Leeds LS2')"));
    // The doubled apostrophe is SQL's way of writing one: the stored text is 2 Quay's End.
    company.exec(QStringLiteral("UPDATE [Employee] SET [homeadd1] = '2 Quay''s End' WHERE [empid] = 2"));
    // These values imitate the report's own markup: #T# and #L# are line tags, a bar ends a cell
    // and a form feed starts a page. The kin's phone is an empty text rather than NULL.
    company.exec(
        QStringLiteral("UPDATE [Employee] SET [homeadd1] = %1, [homeadd2] = %2, [nok1name] = %3, [nok1rel] "
                       "= %4, [nok1homeph] = '', [DoctorsName] = %5 WHERE [empid] = 3")
            .arg(ReportCompany::quoted(QStringLiteral("#T#Not a title")),
                 ReportCompany::quoted(QStringLiteral("Flat 1\r\nBlock B\fC")),
                 ReportCompany::quoted(QStringLiteral("~Tilde|Bar")),
                 ReportCompany::quoted(QStringLiteral("Son")),
                 ReportCompany::quoted(QStringLiteral("#L#Dr|No"))));
    company.exec(
        QStringLiteral("UPDATE [Employee] SET [homeadd1] = 'Hidden House', [nok1name] = 'Hidden Kin' WHERE "
                       "[empid] = 5"));
    company.exec(
        QStringLiteral("INSERT INTO [Employee2] ([empid], [SurgeryAddress3]) VALUES (5, 'Secret Surgery')"));

    // Open-ended absences besides the shared one (employee 8, no reason).
    const struct
    {
        long id;
        const char* from;
        double days;
        const char* reason;
    } absences[] = {
        {1, "2025-11-03", 2.5, "SICK"}, {3, "2025-10-01", 7, "O'TIME"},  {4, "2025-06-01", 20, "SICK"},
        {5, "2025-11-10", 4, "SICK"},   {7, "2025-12-01", 1, "DENTIST"},
    };
    // No end date is written, only the OpenEnded flag. arg() writes the days with a decimal point
    // whatever the locale, so 2.5 stays valid SQL.
    for (const auto& a : absences)
        company.exec(QStringLiteral("INSERT INTO [e-absence] ([empid], [datefrom], [noofdays], [absreason], "
                                    "[OpenEnded]) VALUES (%1, %2, %3, %4, TRUE)")
                         .arg(a.id)
                         .arg(listsDate(a.from))
                         .arg(a.days)
                         .arg(listsText(a.reason)));
}
