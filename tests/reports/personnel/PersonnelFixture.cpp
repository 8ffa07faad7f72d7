#include "PersonnelFixture.h"

#include "ReportCompany.h"

namespace {

struct EmploymentDetails
{
    long id;
    bool male;
    bool disabled;
    const char* ethnic; // nullptr: NULL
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

void AddEmploymentDetails(ReportCompany& company)
{
    for (const char* category : {"British", "Irish", "O'Other"})
        company.exec(QStringLiteral("INSERT INTO [v-ethnic] ([keyfield]) VALUES (%1)")
                         .arg(ReportCompany::quoted(QString::fromUtf8(category))));
    for (const EmploymentDetails& e : kEmploymentDetails)
        company.exec(QStringLiteral("UPDATE [Employee] SET [Sex] = %1, [Disabled] = %2, [Ethnic] = %3, [DateEmploy] = "
                                    "#%4 00:00:00# WHERE [empid] = %5")
                         .arg(e.male ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                              e.disabled ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                              e.ethnic ? ReportCompany::quoted(QString::fromUtf8(e.ethnic)) : QStringLiteral("NULL"),
                              QLatin1String(e.started))
                         .arg(e.id));
}
