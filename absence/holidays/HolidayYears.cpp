/*
 * Finds, creates and updates employees' holiday years, fills the combo boxes that list them, and
 * works out year dates and part-year entitlements. An employee's years are rows of [e-holyear];
 * the dates of a company profile's years are read from [v-holyear]. IsPersonalHolidayProfile picks
 * the path: a personal profile is searched by the dates on the employee's own rows, while for a
 * company profile the year is found in [v-holyear] first and its YearNo then leads to the
 * employee's row. The two functions that store a year go through SaveRecord and hold the employee
 * inside it before they set a field. The date functions at the end touch no table.
 */
#include "HolidayYears.h"

#include "AbsenceIds.h"
#include "ActiveEmpDoc.h"
#include "Database.h"
#include "DateFunctions.h"
#include "DialogBuilder.h"
#include "EmpHolYearSet.h"
#include "EmpSet.h"
#include "EmployeeHold.h"
#include "HolProfileYearSet.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "Resources.h"

#include <QComboBox>
#include <cmath>

namespace {

QString todaySql()
{
    return StoredDateToSql(QDateToStoredDate(QDate::currentDate()));
}

// The employee's year row, for the set, which takes the profile and year as its values.
QString yearRow(CRecordset& set, long empid, const QString& profile, const QString& year)
{
    // Replaces the set's parameters as a side effect, in the order of the question marks. Callers
    // write this call as an argument of OpenSet on the same set: arguments are evaluated before
    // the call, so the values are in place when the statement is opened.
    set.m_params = {profile, year};
    return QStringLiteral("[e-holyear] where [e-holyear].empid = %1 and [e-holyear].Profile = ? and "
                          "[e-holyear].YearNo = ?")
        .arg(empid);
}

long activeEmpId()
{
    return GetActiveEmpId();
}

// Selects the item reading text exactly, inserting it at the top when the combo lacks it.
void selectOrInsert(QComboBox* combo, const QString& text)
{
    int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // An employee with no years and no profile, for instance, has an empty combo here; "NO
    // PROFILE" is then inserted at 0 and selected.
    if (index < 0) {
        combo->insertItem(0, text);
        index = 0;
    }
    combo->setCurrentIndex(index);
}

// Each distinct value of a column the statement lists in order, once.
void addDistinct(QComboBox* combo, const QString& rows, QString CEmpHolYearSet::*column,
                 const std::vector<QVariant>& values = {})
{
    // A value is compared only with the one before it, so the statement must order by the same
    // column, or a repeated value would be added again.
    CEmpHolYearSet set;
    set.m_params = values;
    if (!OpenSet(rows, &set, CRecordset::forwardOnly, CRecordset::readOnly))
        return;
    // The flag lets an empty first value through, which would otherwise equal the still empty
    // last: "", "", "2001" adds one empty item and "2001".
    QString last;
    bool first = true;
    for (; !set.IsEOF(); set.MoveNext()) {
        const QString& value = set.*column;
        if (first || value != last)
            ComboAddString(combo, value);
        last = value;
        first = false;
    }
}

// Whether the employee's year of a company profile, the first row of companyRows, is open;
// noYear tells that the company or the employee has no such year.
bool employeeYearOpen(long empid, const QString& profile, const QString& companyRows, bool& noYear)
{
    // Set before anything can fail, so each early return reports no year; it is cleared only once
    // the employee's row has been read.
    noYear = true;
    CHolProfileYearSet company;
    company.m_params = {profile};
    if (!OpenSet(companyRows, &company, CRecordset::forwardOnly, CRecordset::readOnly) || company.IsEOF())
        return false;
    // Only the first company year is tried. When the employee has no row for it the answer is no
    // year, even if he has a row for one further on.
    CEmpHolYearSet own;
    if (!OpenSet(yearRow(own, empid, profile, company.m_YearNo), &own, CRecordset::forwardOnly,
                 CRecordset::readOnly) ||
        own.IsEOF())
        return false;
    noYear = false;
    return own.m_Open;
}

// The same for the employee's own next or previous personal year.
bool personalYearOpen(long empid, const QString& profile, const QString& start, bool next, bool& noYear)
{
    noYear = true;
    CEmpHolYearSet set;
    set.m_params = {profile};
    // The comparison and the order turn together so that the first row is the nearest year. With
    // years starting in 2000, 2001 and 2002 and start in 2001, next reads the 2002 row and
    // previous the 2000 row.
    const QString sql = QStringLiteral("[e-holyear] where [e-holyear].empid = %1 and [e-holyear].Profile = ? and "
                                       "[e-holyear].StartDate %2 %3 order by [e-holyear].StartDate %4")
                            .arg(QString::number(empid), next ? QStringLiteral(">") : QStringLiteral("<"),
                                 StoredDateToSql(start), next ? QStringLiteral("asc") : QStringLiteral("desc"));
    if (!OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly) || set.IsEOF())
        return false;
    noYear = false;
    return set.m_Open;
}

} // namespace

QString NoHolidayProfile()
{
    return QStringLiteral("NO PROFILE");
}

QString NoHolidayYear()
{
    return QStringLiteral("NO YEAR");
}

QString GetEmployeeHolidayProfile(long empid)
{
    CEmpSet set;
    QString profile;
    if (OpenSet(QStringLiteral("[Employee] where [Employee].EmpID = %1").arg(empid), &set, CRecordset::forwardOnly,
                CRecordset::readOnly) &&
        !set.IsEOF())
        profile = set.m_HolProfile;
    // A failed open, an unknown employee and an empty profile all end here with the same answer.
    return profile.isEmpty() ? NoHolidayProfile() : profile;
}

QString GetCurrentHolidayYear(long empid)
{
    const QString profile = GetEmployeeHolidayProfile(empid);
    const QString today = todaySql();
    CHolProfileYearSet set;
    set.m_params = {profile};
    // The personal statement takes the latest start first, so of two years that both contain today
    // the later one is named. The company statement looks only at [v-holyear]: the year it names
    // need not have a row for this employee.
    const QString sql =
        IsPersonalHolidayProfile(profile)
            ? QStringLiteral("[e-holyear] where [e-holyear].Profile = ? and [e-holyear].StartDate <= %1 and "
                             "[e-holyear].EndDate >= %1 and [e-holyear].[empid] = %2 order by [e-holyear].StartDate desc")
                  .arg(today)
                  .arg(empid)
            : QStringLiteral("[v-holyear] where [v-holyear].Profile = ? and [v-holyear].startdate <= %1 and "
                             "[v-holyear].enddate >= %1")
                  .arg(today);
    if (!OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly) || set.IsEOF())
        return NoHolidayYear();
    return set.m_YearNo;
}

bool IsPersonalHolidayProfile(const QString& profile)
{
    return profile == LoadResString(IDS_ANY_DATE) || profile == LoadResString(IDS_START_DATE) ||
           profile == LoadResString(IDS_BIRTHDAY);
}

bool IsHolidayYearClosed(const QString& profile, const QString& year, long empid)
{
    CEmpHolYearSet set;
    // A set that can't be opened counts as closed too, the same as a year that isn't there.
    if (!OpenSet(yearRow(set, empid, profile, year), &set, CRecordset::forwardOnly, CRecordset::readOnly) ||
        set.IsEOF())
        return true;
    return !set.m_Open;
}

bool IsNextHolidayYearOpen(const QString& profile, const QString& start, long empid)
{
    bool noYear = true;
    const bool open =
        IsPersonalHolidayProfile(profile)
            ? personalYearOpen(empid, profile, start, true, noYear)
            : employeeYearOpen(
                  empid, profile,
                  QStringLiteral("[v-holyear] where [v-holyear].Profile = ? and [v-holyear].StartDate > "
                                 "%1 order by [v-holyear].StartDate asc")
                      .arg(StoredDateToSql(start)),
                  noYear);
    // No year after this one counts as open, and so does a query that failed, because noYear is
    // still true then.
    return noYear || open;
}

bool IsPreviousHolidayYearClosed(const QString& profile, const QString& start, long empid)
{
    bool noYear = true;
    const bool open =
        IsPersonalHolidayProfile(profile)
            ? personalYearOpen(empid, profile, start, false, noYear)
            : employeeYearOpen(
                  empid, profile,
                  QStringLiteral("[v-holyear] where [v-holyear].Profile = ? and [v-holyear].StartDate < "
                                 "%1 order by [v-holyear].StartDate desc")
                      .arg(StoredDateToSql(start)),
                  noYear);
    // The mirror of the next year's rule: no earlier year, or a failed query, counts as closed.
    return noYear || !open;
}

bool CreateEmployeeHolidayYear(long empid, const QString& profile, const QString& year, const QString& start,
                               const QString& end, double broughtForward, double entitlement)
{
    CEmpHolYearSet set;
    // Opened without the read-only options of the look-ups, because SaveRecord stores through this
    // set.
    if (!OpenSet(yearRow(set, empid, profile, year), &set))
        return false;
    if (!set.IsEOF()) {
        AfxMessageBox(QStringLiteral("Holiday Year record already exists."));
        return false;
    }
    // Held in the save's transaction (again, within the year dialog's save, which held him
    // first): a year for an employee another user deleted would pass to the next new one.
    return set.SaveRecord(QStringLiteral("ADD"), [&] {
        if (!HoldEmployeeForSave(*set.m_pDatabase, empid))
            return false;
        set.m_empid = empid;
        set.m_Profile = profile;
        set.m_YearNo = year;
        set.m_Notes.clear();
        set.m_Entitlement = entitlement;
        set.m_PrevYear = broughtForward;
        set.m_Open = true;
        // A company year's dates stay in [v-holyear], where the look-ups read them; only a
        // personal year is searched by the dates in its own row.
        if (IsPersonalHolidayProfile(profile)) {
            set.m_StartDate = start;
            set.m_EndDate = end;
        }
        return true;
    });
}

bool SetHolidayYearBroughtForward(long empid, const QString& profile, const QString& year, double days)
{
    CEmpHolYearSet set;
    if (!OpenSet(yearRow(set, empid, profile, year), &set))
        return false;
    if (set.IsEOF()) {
        AfxMessageBox(QStringLiteral("Holiday Year record does not exist."));
        return false;
    }
    // Only the brought-forward days are assigned; the entitlement, the notes and the open state
    // are left as read.
    return set.SaveRecord(QStringLiteral("UPDATE"), [&] {
        if (!HoldEmployeeForSave(*set.m_pDatabase, empid))
            return false;
        set.m_PrevYear = days;
        return true;
    });
}

void FillEmployeeProfileCombo(QComboBox* combo, long empid)
{
    combo->clear();
    addDistinct(combo,
                QStringLiteral("[e-holyear] where [e-holyear].empid = %1 order by [e-holyear].Profile desc").arg(empid),
                &CEmpHolYearSet::m_Profile);
    // The present profile may have no years yet and so not be listed; it is then added at the top,
    // so the combo always ends with it selected.
    selectOrInsert(combo, GetEmployeeHolidayProfile(empid));
}

void FillHolidayProfileCombo(QComboBox* combo)
{
    FillEmployeeProfileCombo(combo, activeEmpId());
}

void FillHolidayYearCombo(QComboBox* combo, const QString& profile)
{
    const long empid = activeEmpId();
    combo->clear();
    addDistinct(
        combo,
        QStringLiteral("[e-holyear] where [e-holyear].empid = %1 and [e-holyear].Profile = ? order by "
                       "[e-holyear].YearNo desc")
            .arg(empid),
        &CEmpHolYearSet::m_YearNo, {profile});
    // For a profile other than his present one the highest year name, first in the list, is
    // selected. His present profile, "NO PROFILE" and an empty list go on to the current year,
    // which is inserted when not listed, if need be as "NO YEAR".
    if (profile != NoHolidayProfile() && combo->count() > 0 && profile != GetEmployeeHolidayProfile(empid)) {
        combo->setCurrentIndex(0);
        return;
    }
    selectOrInsert(combo, GetCurrentHolidayYear(empid));
}

// Does not clear the combo first, so items already in it stay; a caller refilling it must clear
// it.
void FillEmployeeYearCombo(QComboBox* combo, long empid, const QString& profile, bool selectCurrent)
{
    CHolProfileYearSet set;
    set.m_params = {profile};
    if (OpenSet(QStringLiteral("[e-holyear] where [e-holyear].empid = %1 and [e-holyear].Profile = ? order by "
                               "[e-holyear].startdate desc")
                    .arg(empid),
                &set, CRecordset::forwardOnly, CRecordset::readOnly))
        for (; !set.IsEOF(); set.MoveNext())
            ComboAddString(combo, set.m_YearNo);
    // Index 0 is the year with the latest start. It also stands in when the current year is not
    // listed, since findText then gives -1 and qMax raises it to 0.
    int index = 0;
    if (selectCurrent && profile == GetEmployeeHolidayProfile(empid))
        index = qMax(0, combo->findText(GetCurrentHolidayYear(empid), Qt::MatchExactly | Qt::MatchCaseSensitive));
    combo->setCurrentIndex(combo->count() ? index : -1);
}

void FillCompanyYearCombo(QComboBox* combo, const QString& profile)
{
    combo->clear();
    CHolProfileYearSet set;
    QString current;
    const QDate today = QDate::currentDate();
    set.m_params = {profile};
    if (OpenSet(QStringLiteral("[v-holyear] where [v-holyear].Profile = ? order by [v-holyear].YearNo desc"), &set, CRecordset::forwardOnly, CRecordset::readOnly))
        for (; !set.IsEOF(); set.MoveNext()) {
            ComboAddString(combo, set.m_YearNo);
            // A year's last day is inside the year, here as everywhere.
            if (current.isEmpty() && StoredDateToQDate(set.m_StartDate) <= today &&
                StoredDateToQDate(set.m_EndDate) >= today)
                current = set.m_YearNo;
        }
    // With no year containing today the last item, the lowest year name, is selected. An empty
    // combo gives -1, raised to 0, which selects nothing there.
    const int index = current.isEmpty() ? combo->count() - 1 : combo->findText(current, Qt::MatchExactly);
    combo->setCurrentIndex(qMax(0, index));
}

// For 29 February 2000 this gives 28 February in 2001 and 29 February in 2004. An invalid date has
// month 0 and gives an invalid result.
QDate HolidayAnniversary(const QDate& date, int year)
{
    // QDate gives 29 February in a year without one as invalid; such a year has 28 February.
    const int day = (date.month() == 2 && date.day() == 29 && !QDate::isLeapYear(year)) ? 28 : date.day();
    return QDate(year, date.month(), day);
}

QDate PersonalHolidayYearEnd(const QDate& start, const QDate& anchor)
{
    if (!start.isValid())
        return QDate();
    // A year that starts on 28 February because its anchor is 29 February must end on the
    // day before 29 February when the next year has one, or that day would belong to no year.
    const QDate from = anchor.isValid() && HolidayAnniversary(anchor, start.year()) == start ? anchor : start;
    return HolidayAnniversary(from, start.year() + 1).addDays(-1);
}

QDate NextHolidayYearStart(const QDate& end)
{
    return end.isValid() ? end.addDays(1) : QDate();
}

QString HolidayYearName(const QDate& start, const QDate& end)
{
    if (start.year() == end.year())
        return QString::number(start.year());
    // The end year is cut to two digits and padded with a zero, so 1999 to 2000 reads "1999/00".
    return QStringLiteral("%1/%2").arg(start.year()).arg(end.year() % 100, 2, 10, QLatin1Char('0'));
}

bool ProRataEntitlementInYear(const QDate& start, double& result, double entitlement, const QDate& yearStart,
                              const QDate& yearEnd)
{
    if (!yearStart.isValid()) {
        AfxMessageBox(QStringLiteral("Invalid Start date."));
        return false;
    }
    if (!yearEnd.isValid()) {
        AfxMessageBox(QStringLiteral("Invalid End date."));
        return false;
    }
    // Starting on or before the year's first day gives the whole entitlement, and so does a start
    // after its last day.
    if (yearStart >= start || yearEnd < start) {
        result = entitlement;
        return true;
    }
    // A start in the first week of a month counts that month.
    const int first = start.day() <= 7 ? start.month() - 1 : start.month();
    // A year end in an earlier month than first lies in the next calendar year: 20 April with a
    // year ending in March gives 3 + 12 - 4 = 11 months.
    int months = yearEnd.month() < first ? yearEnd.month() + 12 - first : yearEnd.month() - first;
    // Zero can mean a full year or nothing. 5 April in a year from 1 April to 31 March gives 3 - 3
    // and means 12 months; 20 March in that year's last month also gives 0, but in the same
    // calendar year, and stays 0.
    if (months == 0 && start.year() < yearEnd.year())
        months = 12;
    const double share = qMin(entitlement, entitlement * months / 12.0);
    // Rounds up to a half day: 25 days for 9 months is 18.75, doubled 37.5, plus 0.999 and floored
    // 38, so 19. Adding 0.999 and not 1 leaves an exact 18 at 18. The outer qMin matters for an
    // entitlement such as 20.25, which would otherwise round up to 20.5.
    result = qMin(entitlement, std::floor(2 * share + 0.999) / 2);
    return true;
}

bool ProRataEntitlement(const QDate& start, double& result, double entitlement, const QString& profile)
{
    CHolProfileYearSet year;
    // Without a current year the function ends with result untouched, so the caller must test the
    // return value before using it.
    if (!year.OpenCurrentYear(profile))
        return false;
    return ProRataEntitlementInYear(start, result, entitlement, year.m_start, year.m_end);
}

bool HoldCompanyYear(CDatabase& db, const QString& profile, const QString& year)
{
    OdbcStatement st(db);
    // The lock clause is added after rewrite and for PostgreSQL only, as SQLite has no such
    // clause. The lock lasts until the transaction ends, so the call belongs in the transaction
    // that stores the holidays.
    st.prepare(db.rewrite(QStringLiteral("SELECT [YearNo] FROM [v-holyear] WHERE [Profile] = ? AND [YearNo] = ?")) +
               (db.engine() == SqlEngine::PostgreSQL ? QStringLiteral(" FOR KEY SHARE") : QString()));
    st.bindParameters({profile, year});
    st.execute();
    bool found = false;
    while (st.fetch())
        found = true;
    return found;
}
