#include "EmployeeDetailsCompany.h"

#include "EmployeeListsCompany.h"
#include "ReportCompany.h"

void AddEmployeeDetailsRows(ReportCompany& company)
{
    AddEmployeeListRows(company);
    company.exec(QStringLiteral(
        "UPDATE [Employee] SET [status] = 'Married', [Nochild] = 2, [Middle Names] = 'Paul', [nationality] = "
        "'British', [ethnic] = 'White', [title] = 'Mr', [religion] = 'None', [KnownAs] = 'Jack', [disabled] = FALSE, "
        "[NIno] = 'AB123456C', [regdisno] = '', [sex] = TRUE, [homepost] = 'LS1 1AA', [hometype] = 'Owner', "
        "[homeemail] = 'john@home', [portno] = '07700 900001', [drivlic] = TRUE, [licno] = 'SMITH701', [carown] = "
        "TRUE, [Carregno] = 'AB12 CDE', [howrecruit] = 'Advert', [recruit cost] = 1234.5, [employtype] = 'Full "
        "Time', [ReportsTo] = 4, [holdays] = 25, [coemail] = 'john@work', [WDMonday] = 'Full', [WDTuesday] = 'Half', "
        "[FixedTermEndDate] = #2026-06-30 00:00:00#, [IncludeInPayroll] = TRUE, [PayrollID] = 'P001', [bankname] = "
        "'First Bank', [bankadd1] = '1 Bank St', [bankadd2] = 'Leeds', [banksort] = '12-34-56', [bankacc] = "
        "'12345678', [BankAccountName] = 'J Smith', [pensche] = TRUE, [pendateelig] = #2020-07-01 00:00:00#, "
        "[pendatejoin] = #2020-08-01 00:00:00#, [phi] = FALSE, [cocar] = TRUE, [cocarreg] = 'CO12 CAR', [cocarmake] "
        "= 'Ford Focus', [perspetrol] = FALSE, [paidbonus] = TRUE, [prp] = FALSE, [commissiondets] = '5%', "
        "[otherbens] = '|Gym' WHERE [empid] = 1"));
    company.exec(QStringLiteral("UPDATE [Employee2] SET [SurgeryPostcode] = 'LS2 2BB', [MedicalNotes] = %1 WHERE "
                                "[empid] = 1")
                     .arg(ReportCompany::quoted(QStringLiteral("Asthma | inhaler\r\nSee #T#notes\fmore") +
                                                QString(130, QLatin1Char('n')))));
    company.exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [position], [period], [pay], "
                                "[HoursPerWeek], [Shift]) VALUES (1, #2020-01-01 00:00:00#, 'Clerk', 'Year', 15000, "
                                "37.5, 'Day')"));
    company.exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [position], [period], [pay], "
                                "[HoursPerWeek], [Shift]) VALUES (1, #2025-04-01 00:00:00#, 'Senior Clerk', 'Year', "
                                "18000, 40, 'Early')"));
    company.exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [position], [period]) VALUES (1, "
                                "#2027-01-01 00:00:00#, 'Manager', 'Year')"));
    company.exec(QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [pay], [period]) VALUES (1, "
                                "#2025-04-01 00:00:00#, 18000, 'Annum')"));
}
