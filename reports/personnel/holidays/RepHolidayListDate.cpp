/*
 * Lists, for each weekday of the period, the employees whose holiday covers that day. WriteReport
 * writes the header, loads the holidays that touch the period into a list with one query, and then
 * walks the days, scanning the whole list for each. The set can only be read forward, so the list
 * is what allows the repeated scans. Within a day the rows keep the order of the query, by
 * employee ID first.
 */
#include "RepHolidayListDate.h"

#include "BaseSet.h"
#include "DateFunctions.h"
#include "RfxHelpers.h"

#include <QList>

namespace {

// A holiday that touches the period, with its employee.
class CHolidayDaySet : public CBaseSet
{
public:
    // Has to equal the number of exchanges below, which follow the column order of the SELECT.
    CHolidayDaySet() { m_nFields = 5; }
    long m_empid = 0;
    QString m_Surname;
    QString m_Firstname;
    QString m_StartDate;
    QString m_EndDate;
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Long(pFX, "[empid]", m_empid);
        RFX_Text(pFX, "[Surname]", m_Surname);
        RFX_Text(pFX, "[Firstname]", m_Firstname);
        RFX_DateText(pFX, "[StartDate]", m_StartDate);
        RFX_DateText(pFX, "[EndDate]", m_EndDate);
    }
};

// One holiday with real dates, so that days can be compared; both ends count as days off.
struct HolidaySpan
{
    long empid;
    QString name;
    QDate start;
    QDate end;
};

} // namespace

CRepHolidayListDate::CRepHolidayListDate(QWidget* parent) : CHolidayListView(IDD, parent) {}

void CRepHolidayListDate::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (BeginWriting(pDC, pInfo))
        WriteReport(pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CRepHolidayListDate::WriteReport(CPrintInfo* pInfo)
{
    WriteHeader(
        QString(),
        QStringLiteral(
            "#C#Date                 ,Employee ID ,Employee Name                                       "
            "        ,\n"));
    // The holidays that touch the period, read once; each day lists those that cover it.
    QList<HolidaySpan> holidays;
    CHolidayDaySet set;
    // Two ranges overlap when each starts no later than the other ends. For a period from the 10th
    // to the 14th, a holiday from the 8th to the 11th is read and one from the 15th is not.
    if (OpenSet(QStringLiteral("SELECT [Employee].[empid], [Employee].[Surname], [Employee].[Firstname], "
                               "[e-hols].[StartDate], [e-hols].[EndDate] FROM [e-hols], [Employee] WHERE "
                               "[Employee].[empid] = [e-hols].[empid] AND [e-hols].[StartDate] <= %1 AND "
                               "[e-hols].[EndDate] >= %2")
                        .arg(StoredDateToSql(m_strEndDate), StoredDateToSql(m_strStartDate)) +
                    EmployeeCondition() +
                    QStringLiteral(" ORDER BY [Employee].[empid], [e-hols].[StartDate], [e-hols].[Profile], "
                                   "[e-hols].[YearNo]"),
                &set, CRecordset::forwardOnly, CRecordset::readOnly)) {
        for (; !set.IsEOF(); set.MoveNext())
            holidays.append({set.m_empid, set.m_Surname + QLatin1Char(',') + set.m_Firstname,
                             StoredDateToQDate(set.m_StartDate), StoredDateToQDate(set.m_EndDate)});
    }
    const QDate last = StoredDateToQDate(m_strEndDate);
    // An invalid start date ends the loop at once, so no rows are written. The last day of the
    // period is included.
    for (QDate day = StoredDateToQDate(m_strStartDate); day.isValid() && day <= last; day = day.addDays(1)) {
        // Qt numbers the days from Monday as 1 to Sunday as 7, so this skips weekends. A holiday
        // from Thursday to Monday is listed on three days.
        if (day.dayOfWeek() > 5)
            continue;
        bool first = true;
        const QString date = day.toString(QStringLiteral("dd/MM/yyyy"));
        for (const HolidaySpan& holiday : holidays) {
            // Skips a holiday that has not begun or is already over; one that starts or ends on
            // this day stays in.
            if (holiday.start > day || holiday.end < day)
                continue;
            WriteLine(CReportFile::Row(u"#L#", {first ? date : QStringLiteral("\u00AC") + date,
                                                QStringLiteral("~%1").arg(holiday.empid),
                                                CReportFile::Text(holiday.name)}),
                      m_nBodyHeight);
            first = false;
        }
    }
    EndWriting(pInfo);
}
