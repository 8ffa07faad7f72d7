// The form-style sections of the employee details report: label and value pairs, two to a
// line, from the employee's record.
#include "RepEmployee.h"

#include "DateFunctions.h"
#include "EmpNameSet.h"
#include "EmpSet.h"
#include "EmpSet2.h"
#include "HistoryDates.h"

#include <QList>
#include <QPair>

namespace {

using DetailsHalf = QPair<QString, QString>;

QString detailsYesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

// The non-empty values, each an unlabelled half.
QList<DetailsHalf> detailsFilled(std::initializer_list<QString> values)
{
    // An empty value leaves no gap: the ones after it move up, so "a", "", "c" gives two halves in
    // that order. Callers use the size of the list as a number of printed lines. A value made only
    // of spaces is not empty and still takes a line.
    QList<DetailsHalf> halves;
    for (const QString& value : values)
        if (!value.isEmpty())
            halves.append({QString(), value});
    return halves;
}

} // namespace

// Builds a fixed form from the record m_pEmployee points at, which must be set before the call as
// it is not tested here. Empty fields still print their label, so the number of lines is the same
// for every employee.
void CRepEmployee::WriteMainSection()
{
    const CEmpSet& e = *m_pEmployee;
    // Both stay 0 when the date of birth is missing, unreadable, or not before the report day, and
    // the Age line then reads "0 years 0 months".
    int years = 0;
    int months = 0;
    // Only the first ten characters are parsed, so anything stored after the date does not make it
    // invalid. The parsed date serves the test alone; the age is worked out from the stored
    // string.
    const QDate dob = StoredDateToQDate(e.m_dob.left(10));
    if (dob.isValid() && dob < ReportDay())
        GetYearsMonthsSince(e.m_dob, years, months, ReportDay());
    const QStringList lines{
        Z(QStringLiteral("Employee ID"), QString::number(e.m_empid), QStringLiteral("Marital Status"),
          e.m_status),
        Z(QString(), QString(), QStringLiteral("Dependants"), QString::number(e.m_Nochild)),
        Z(QStringLiteral("Surname"), e.m_Surname, QString(), QString()),
        Z(QStringLiteral("Forename"), e.m_Firstname, QStringLiteral("Nationality"), e.m_nationality),
        Z(QStringLiteral("Other names"), e.m_Middle_Names, QStringLiteral("Ethnic Origin"), e.m_ethnic),
        Z(QStringLiteral("Title"), e.m_title, QStringLiteral("Religion"), e.m_religion),
        Z(QStringLiteral("Known As"), e.m_KnownAs, QString(), QString()),
        Z(QString(), QString(), QString(), QString()),
        Z(QStringLiteral("DOB"), Date(e.m_dob), QStringLiteral("Disabled"), detailsYesNo(e.m_disabled)),
        Z(QStringLiteral("Age"), QStringLiteral("%1 years %2 months").arg(years).arg(months), QString(),
          QString()),
        Z(QStringLiteral("NI Number"), e.m_NIno, QStringLiteral("Reg. no. "), e.m_regdisno),
        Z(QStringLiteral("Sex"), e.m_sex ? QStringLiteral("Male") : QStringLiteral("Female"), QString(),
          QString()),
    };
    // The last height counts twelve bold lines, one for each entry of the list above, blank one
    // included. It is a literal, so a line added to or taken from the list must be matched here.
    FormSection(QStringLiteral("Main"), lines, 3 * m_nBodyHeight + 10 * m_nBoldHeight + m_nSectionHeight,
                3 * m_nBodyHeight + 12 * m_nBoldHeight + m_nSectionHeight);
}

// The two columns are built as separate lists of halves, since each varies in length with the
// record, and are then joined row by row.
void CRepEmployee::WriteAddressSection()
{
    const CEmpSet& e = *m_pEmployee;
    QList<DetailsHalf> left =
        detailsFilled({e.m_homeadd1, e.m_homeadd2, e.m_homeadd3, e.m_homeadd4, e.m_homeadd5, e.m_homepost});
    // A blank half parts the address from the home status, which therefore moves up when address
    // lines are missing.
    left.append(DetailsHalf());
    left.append({QStringLiteral("Home Status"), e.m_hometype});
    // The label is set only after the two appends above. With no address filled in, the first half
    // is the blank one and takes the label; before the appends, the list would be empty and index
    // 0 out of range.
    left[0].first = QStringLiteral("Address");
    QList<DetailsHalf> right{{QStringLiteral("Home Phone"), e.m_homephone},
                             {QStringLiteral("Mobile"), e.m_portno},
                             {QStringLiteral("Home E-Mail"), e.m_homeemail},
                             {}};
    // The licence number has a line only for a driver, and the registration below only for a car
    // owner, so this column holds six to eight halves.
    if (e.m_drivlic) {
        right.append({QStringLiteral("Driving Licence"), QStringLiteral("Yes")});
        right.append({QStringLiteral("Licence Number"), e.m_licno});
    } else {
        right.append({QStringLiteral("Driving License"), QStringLiteral("No")});
    }
    right.append({QStringLiteral("Car Owner"), detailsYesNo(e.m_carown)});
    if (e.m_carown)
        right.append({QStringLiteral("Reg. no."), e.m_Carregno});
    // The longer column sets the number of rows. With three address lines the left has 3 + 2 = 5
    // halves; a driver without a car gives 4 + 2 + 1 = 7 on the right, so seven rows are written.
    const qsizetype count = qMax(left.size(), right.size());
    QStringList lines;
    for (qsizetype n = 0; n < count; ++n) {
        // value() gives an empty half past the end of the shorter column, where at() or an index
        // would be out of range.
        const DetailsHalf l = left.value(n);
        const DetailsHalf r = right.value(n);
        lines << Z(l.first, l.second, r.first, r.second);
    }
    FormSection(QStringLiteral("Address"), lines, 3 * m_nBodyHeight + 10 * m_nBoldHeight + m_nSectionHeight,
                int(count + 3) * m_nBoldHeight + 3 * m_nBodyHeight + m_nSectionHeight);
}

// The names, relationships and first address lines are written as fixed rows. What follows them
// closes up in each column on its own, so the two contacts' later lines need not match in kind.
void CRepEmployee::WriteNextOfKinSection()
{
    const CEmpSet& e = *m_pEmployee;
    // The first address line is kept even when empty, as its row carries the Address label for
    // both contacts.
    QStringList lines{
        Z(QStringLiteral("Next of Kin 1 Name"), e.m_nok1name, QStringLiteral("Next of Kin 2 Name"),
          e.m_nok2name),
        Z(QStringLiteral("Relationship"), e.m_nok1rel, QStringLiteral("Relationship"), e.m_nok2rel),
        Z(QStringLiteral("Address"), e.m_nok1address1, QStringLiteral("Address"), e.m_nok2address1),
    };
    // Called once for each contact, so both columns follow the same rules. A phone number brings
    // its label with it and is left out altogether when empty, unlike the fixed rows above.
    const auto column = [](const QString& a2, const QString& a3, const QString& a4, const QString& post,
                           const QString& home, const QString& work) {
        QList<DetailsHalf> halves = detailsFilled({a2, a3, a4, post});
        if (!home.isEmpty())
            halves.append({QStringLiteral("Home Phone"), home});
        if (!work.isEmpty())
            halves.append({QStringLiteral("Work Phone"), work});
        return halves;
    };
    const QList<DetailsHalf> left = column(e.m_nok1address2, e.m_nok1address3, e.m_nok1address4, e.m_nok1post,
                                           e.m_nok1homeph, e.m_nok1workph);
    const QList<DetailsHalf> right = column(e.m_nok2address2, e.m_nok2address3, e.m_nok2address4,
                                            e.m_nok2post, e.m_nok2homeph, e.m_nok2workph);
    const qsizetype count = qMax(left.size(), right.size());
    for (qsizetype n = 0; n < count; ++n)
        lines << Z(left.value(n).first, left.value(n).second, right.value(n).first, right.value(n).second);
    // The 3 added to count stands for the three fixed rows. With three halves on the left and one
    // on the right, count is 3 and the height covers six bold lines, which is what the list holds.
    FormSection(QStringLiteral("Next of Kin"), lines,
                3 * m_nBodyHeight + 9 * m_nBoldHeight + m_nSectionHeight,
                int(count + 3) * m_nBoldHeight + 3 * m_nBodyHeight + m_nSectionHeight);
}

// The medical details are spread over two tables: the surgery's first two address lines come from
// the main employee record, the third line, postcode and notes from Employee2.
void CRepEmployee::WriteMedicalSection()
{
    const CEmpSet& e = *m_pEmployee;
    struct More
    {
        QString address3, postcode, notes;
    };
    const QList<More> rows = HistoryRowsOf<More, CEmpSet2>(
        QStringLiteral("Employee2"), QStringLiteral("[empid]"),
        [](const CEmpSet2& more) { return More{more.m_SurgeryAddress3, more.m_SurgeryPostcode, more.m_MedicalNotes}; });
    const bool found = !rows.isEmpty();
    // Only the first row is used. Without one, an empty More stands in, so the address closes up
    // and the notes are skipped with no further test.
    const More more = found ? rows.first() : More();
    QStringList lines{
        Z(QStringLiteral("Doctor's Name"), e.m_DoctorsName, QStringLiteral("Telephone 1"),
          e.m_SurgeryTelephone),
        Z(QStringLiteral("Surgery Address"), e.m_SurgeryAddress1, QStringLiteral("Telephone 2"),
          e.m_SurgeryTelephone2),
    };
    // Both sources go through one list, so the address closes up across the two tables. Its size
    // also enters the height below, next to the 2 for the fixed rows.
    const QList<DetailsHalf> address =
        detailsFilled({e.m_SurgeryAddress2, more.address3, more.postcode});
    for (const DetailsHalf& half : address)
        lines << Z(half.first, half.second, QString(), QString());
    // The three empty lines around the title count too: counted short, the next section
    // would think it fits and run into the footer.
    FormSection(QStringLiteral("Medical Details"), lines,
                3 * m_nBodyHeight + 9 * m_nBoldHeight + m_nSectionHeight,
                3 * m_nBodyHeight + m_nSectionHeight + int(address.size() + 2) * m_nBoldHeight);
    if (more.notes.isEmpty())
        return;
    // An exported file keeps the notes in one piece.
    NotesUnderHeading(QStringLiteral("#C# ,\n"), more.notes, QStringLiteral("\n\n"), false);
}

// Combines the employee record with the pay and job in force on the report day, so a report for an
// earlier day shows the pay and post of that day.
void CRepEmployee::WriteWorkSection()
{
    const CEmpSet& e = *m_pEmployee;
    // The history rows are searched with the day in stored form, hence the conversion.
    const QString day = QDateToStoredDate(ReportDay());
    // A negative index means no pay had started by the day. It must be tested before at(), which
    // does not accept it; the pay is then 0 and the period empty.
    const qsizetype payOn = DatedStartedByIndex(Pays(), day);
    const double pay = payOn < 0 ? 0 : Pays().at(payOn).pay;
    const QString period = payOn < 0 ? QString() : Pays().at(payOn).period;

    // The current job: the last to start on or before the day.
    const qsizetype jobOn = DatedStartedByIndex(Jobs(), day);
    const bool hasJob = jobOn >= 0;
    // With no current job a default row stands in, so the form below can read job without testing
    // hasJob each time.
    const JobRow job = hasJob ? Jobs().at(jobOn) : JobRow();

    // The manager is named whether or not the user may see him.
    if (!m_managers) {
        // Set before the query, so a query that fails leaves an empty map and is not tried again
        // for the next employee. One query serves all the employees in m_strEmployees, which must
        // bring its own brackets, as the statement puts none after IN.
        m_managers.emplace();
        CEmpNameSet manager;
        if (OpenSet(QStringLiteral("[Employee] WHERE [Employee].[empid] IN (SELECT [Employee].[ReportsTo] FROM "
                                   "[Employee] WHERE [Employee].[empid] IN %1)")
                        .arg(m_strEmployees),
                    &manager, CRecordset::forwardOnly, CRecordset::readOnly))
            for (; !manager.IsEOF(); manager.MoveNext())
                m_managers->insert(manager.m_empid, QStringLiteral(" - ") + manager.m_Firstname + QLatin1Char(' ') +
                                                        manager.m_Surname +
                                                        (manager.m_left ? QStringLiteral(" [Left]") : QString()));
    }
    // Gives, say, "12 - Forename Surname [Left]". An id missing from the map adds nothing, so the
    // number stands alone.
    const QString reportsTo = QString::number(e.m_ReportsTo) + m_managers->value(e.m_ReportsTo);

    // Stays empty without a current job, even when a pay row was found.
    QString payPeriod;
    if (hasJob)
        payPeriod = Pay(pay) + (job.period.isEmpty() ? QStringLiteral("/---") : QStringLiteral("/") + period);
    // Fixed term has no flag of its own here: it reads Yes whenever an end date is stored. The
    // payroll ID is shown only for an employee included in payroll, though the record may hold one
    // regardless.
    const QStringList lines{
        Z(QStringLiteral("Date Commenced"), Date(e.m_dateemploy), QStringLiteral("Department"), e.m_DeptCode),
        Z(QStringLiteral("How Recruited"), e.m_howrecruit, QStringLiteral("Location"), e.m_LocCode),
        // The security level keeps its right-alignment mark, which a form line does not draw.
        CReportFile::Row(u"#Z#",
                         {QStringLiteral("Recruitment Cost"), CReportFile::Text(Money(e.m_recruit_cost)),
                          QStringLiteral("Security Level"), QStringLiteral("~%1").arg(e.m_SecLevel)}),
        Z(QStringLiteral("Employment Type"), e.m_employtype, QStringLiteral("Reports To"), reportsTo),
        Z(QStringLiteral("No of Days Holiday"), QString::asprintf("%0.2f", e.m_holdays), QString(),
          QString()),
        Z(QString(), QString(), QStringLiteral("Post"), job.position),
        Z(QStringLiteral("Internal Extension"), e.m_intextno, QStringLiteral("Pay/Period"), payPeriod),
        Z(QStringLiteral("Company E-Mail"), e.m_coemail, QString(), QString()),
        Z(QString(), QString(), QStringLiteral("Shift"), job.shift),
        Z(QStringLiteral("Working days:"), QString(), QStringLiteral("Working Hours"),
          QString::asprintf("%0.2f", job.hours)),
        Z(QStringLiteral("Sunday"), e.m_WDSunday, QString(), QString()),
        Z(QStringLiteral("Monday"), e.m_WDMonday, QStringLiteral("On Fixed Term"),
          detailsYesNo(!e.m_FixedTermEndDate.isEmpty())),
        Z(QStringLiteral("Tuesday"), e.m_WDTuesday, QStringLiteral("Fixed Term End Date"),
          Date(e.m_FixedTermEndDate)),
        Z(QStringLiteral("Wednesday"), e.m_WDWednesday, QString(), QString()),
        Z(QStringLiteral("Thursday"), e.m_WDThursday, QStringLiteral("Include In Payroll"),
          detailsYesNo(e.m_IncludeInPayroll)),
        Z(QStringLiteral("Friday"), e.m_WDFriday, QStringLiteral("Payroll ID"),
          e.m_IncludeInPayroll ? e.m_PayrollID : QString()),
        Z(QStringLiteral("Saturday"), e.m_WDSaturday, QString(), QString()),
    };
    // The 17 is the number of entries in the list above and has to change with it.
    FormSection(QStringLiteral("Work"), lines, 3 * m_nBodyHeight + 17 * m_nBoldHeight + m_nSectionHeight,
                3 * m_nBodyHeight + 17 * m_nBoldHeight + m_nSectionHeight);
}

void CRepEmployee::WriteBankSection()
{
    const CEmpSet& e = *m_pEmployee;
    const QList<DetailsHalf> address =
        detailsFilled({e.m_bankadd1, e.m_bankadd2, e.m_bankadd3, e.m_bankadd4, e.m_bankpost});
    // The fifth, empty entry is needed: the address can have five lines, and the loop then reads
    // left[4].
    const DetailsHalf left[5] = {{QStringLiteral("Name"), e.m_bankname},
                                 {QStringLiteral("Sort Code"), e.m_banksort},
                                 {QStringLiteral("Account Code"), e.m_bankacc},
                                 {QStringLiteral("Account Name"), e.m_BankAccountName},
                                 {}};
    const int filled = int(address.size());
    QStringList lines;
    // Runs four or five times. With two address lines, rows three and four have an empty right
    // half; with none, the Address label still stands on the first row.
    for (int n = 0; n < qMax(filled, 4); ++n)
        lines << Z(left[n].first, left[n].second, n == 0 ? QStringLiteral("Address") : QString(),
                   address.value(n).second);
    // Every line written is counted: four at least, for the four names on the left.
    const int depth = int(lines.size()) * m_nBoldHeight + 3 * m_nBodyHeight + m_nSectionHeight;
    FormSection(QStringLiteral("Bank"), lines, depth, depth);
}

// Details follow their Yes or No only when the answer is Yes, so both columns vary in length. The
// eligibility date is the exception and is printed for employees outside the scheme too.
void CRepEmployee::WriteBenefitsSection()
{
    const CEmpSet& e = *m_pEmployee;
    QList<DetailsHalf> left;
    left.append({QStringLiteral("Pension Scheme"), detailsYesNo(e.m_pensche)});
    left.append({QStringLiteral("Date Eligible For Pension"), Date(e.m_pendateelig)});
    if (e.m_pensche)
        left.append({QStringLiteral("Date Joined Pension"), Date(e.m_pendatejoin)});
    left.append(DetailsHalf());
    left.append({QStringLiteral("Health Insurance"), detailsYesNo(e.m_phi)});
    if (e.m_phi)
        left.append({QStringLiteral("PHI Details"), e.m_phidetails});
    left.append(DetailsHalf());
    left.append({QStringLiteral("Pay Bonus"), detailsYesNo(e.m_paidbonus)});
    left.append({QStringLiteral("Profit Related Pay"), detailsYesNo(e.m_prp)});
    QList<DetailsHalf> right;
    right.append({QStringLiteral("Company Car"), detailsYesNo(e.m_cocar)});
    if (e.m_cocar) {
        right.append({QStringLiteral("Registration Number"), e.m_cocarreg});
        right.append({QStringLiteral("Make And Model"), e.m_cocarmake});
        right.append({QStringLiteral("Personal Petrol"), detailsYesNo(e.m_perspetrol)});
    }
    right.append(DetailsHalf());
    right.append({QStringLiteral("Commission"), e.m_commissiondets});
    right.append({QStringLiteral("Other Benefits"), e.m_otherbens});
    // The left column has seven to nine halves and the right four to seven, so as the lists stand
    // the left one decides. With pension and health insurance both held, count is 9.
    const qsizetype count = qMax(left.size(), right.size());
    QStringList lines;
    for (qsizetype n = 0; n < count; ++n)
        lines << Z(left.value(n).first, left.value(n).second, right.value(n).first, right.value(n).second);
    FormSection(QStringLiteral("Benefits"), lines,
                3 * m_nBodyHeight + int(count) * m_nBoldHeight + m_nSectionHeight,
                int(count + 3) * m_nBoldHeight + 3 * m_nBodyHeight + m_nSectionHeight);
}
