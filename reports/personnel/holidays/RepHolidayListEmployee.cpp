/*
 * Prints employees' holidays with a subtotal for each employee and a grand total. OnPrint has
 * WriteReport fill the report file when BeginWriting allows it, and then hands over to the base
 * view. WriteReport reads the rows of HolidaysSql once, forward only, and finds the groups itself
 * by comparing each empid with the one before. It therefore depends on an ORDER BY that keeps an
 * employee's rows together.
 */
#include "RepHolidayListEmployee.h"

#include "BaseSet.h"
#include "DateFunctions.h"
#include "ReportConditions.h"
#include "ReportWrap.h"
#include "RfxHelpers.h"

namespace {

// The eight fields follow the order of the SELECT list in HolidaysSql, and m_nFields has to equal
// the number of RFX calls. A column added to the statement needs a change in all three places.
class CHolidayListEmployeeSet : public CBaseSet
{
public:
    CHolidayListEmployeeSet() { m_nFields = 8; }
    long m_empid = 0;
    QString m_Surname;
    QString m_Firstname;
    QString m_Position;
    QString m_StartDate;
    QString m_EndDate;
    float m_Taken = 0;
    QString m_Nar;
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Long(pFX, "[empid]", m_empid);
        RFX_Text(pFX, "[Surname]", m_Surname);
        RFX_Text(pFX, "[Firstname]", m_Firstname);
        RFX_Text(pFX, "[Position]", m_Position);
        RFX_DateText(pFX, "[StartDate]", m_StartDate);
        RFX_DateText(pFX, "[EndDate]", m_EndDate);
        RFX_Single(pFX, "[Taken]", m_Taken);
        // The narrative passes its own limit of 65535 characters, while the other texts use the
        // default length.
        RFX_Text(pFX, "[Nar]", m_Nar, 65535);
    }
};

QString holidayDays(float days)
{
    return QString::asprintf("%0.2f", double(days));
}

} // namespace

CRepHolidayListEmployee::CRepHolidayListEmployee(QWidget* parent) : CHolidayListView(IDD, parent) {}

void CRepHolidayListEmployee::InitCriteria()
{
    CheckRadioButton(IDC_SORT_BY_ID, IDC_SORT_BY_NAME, IDC_SORT_BY_ID);
}

// MAX in the subquery reduces several current job rows to one value: "Clerk" and "Driver" give
// "Driver". WHERE 1 = 1 lets the conditions be appended whether or not they are empty. The name
// order also includes empid, so that two employees with the same name are not interleaved, which
// would split their subtotals in WriteReport.
QString CRepHolidayListEmployee::HolidaysSql(bool byName) const
{
    // One post per employee, whatever number of current job rows there are, and employees
    // without a current job row keep their holidays.
    return QStringLiteral(
               "SELECT [Employee].[empid], [Employee].[Surname], [Employee].[Firstname], (SELECT "
               "MAX([e-jobs].[position]) FROM [e-jobs] WHERE [e-jobs].[empid] = [Employee].[empid] AND "
               "([e-jobs].[dateto] = #1899-12-30# OR [e-jobs].[dateto] IS NULL)) AS [Position], "
               "[e-hols].[StartDate], [e-hols].[EndDate], [e-hols].[Taken], [e-hols].[Nar] FROM [e-hols] "
               "INNER JOIN [Employee] ON [Employee].[empid] = [e-hols].[empid] WHERE 1 = 1") +
           EmployeeCondition() +
           ReportDateCondition(QStringLiteral("[e-hols].[StartDate]"), m_strStartDate, m_strEndDate) +
           (byName ? QStringLiteral(
                         " ORDER BY [Employee].[Surname], [Employee].[Firstname], [Employee].[empid], "
                         "[e-hols].[StartDate], [e-hols].[Profile], [e-hols].[YearNo]")
                   : QStringLiteral(" ORDER BY [Employee].[empid], [e-hols].[StartDate], [e-hols].[Profile], "
                                    "[e-hols].[YearNo]"));
}

void CRepHolidayListEmployee::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (BeginWriting(pDC, pInfo))
        WriteReport(pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CRepHolidayListEmployee::WriteReport(CPrintInfo* pInfo)
{
    const bool byName = IsChecked(IDC_SORT_BY_NAME);
    const bool narrative = IsChecked(IDC_INCLUDE_NARRATIVE);
    // The heading's first two columns change places with the sort order, and the cells of each row
    // are swapped to match further down.
    WriteHeader(narrative ? QStringLiteral("#E#Including Narrative\n") : QString(),
                byName
                    ? QStringLiteral(
                          "#C#Employee Name                      ,Employee ID ,Post                        "
                          ",Start Date     ,End Date       ,Days     ,\n")
                    : QStringLiteral(
                          "#C#Employee ID ,Employee Name                      ,Post                        "
                          ",Start Date     ,End Date       ,Days     ,\n"));
    CHolidayListEmployeeSet set;
    if (OpenSet(HolidaysSql(byName), &set, CRecordset::forwardOnly, CRecordset::readOnly)) {
        float subtotal = 0;
        float total = 0;
        bool any = false;
        long previous = 0;
        // Writes the subtotal line and adds it to the grand total, so it has to run exactly once
        // for each employee.
        auto closeEmployee = [&] {
            // The empty line under the total is counted, not asked room for.
            MakeRoom(m_nTotalsHeight);
            WriteBlock(QStringLiteral("#O#|||||<%1|\n\n").arg(holidayDays(subtotal)),
                       m_nTotalsHeight + m_nBodyHeight);
            total += subtotal;
        };
        for (; !set.IsEOF(); set.MoveNext()) {
            // The flag covers the very first row, where previous holds no employee yet. Employee
            // IDs 7, 7, 9 give true, false, true, and the subtotal of 7 is written just before the
            // row of 9.
            const bool first = !any || set.m_empid != previous;
            if (first && any)
                closeEmployee();
            any = true;
            previous = set.m_empid;
            // This must come after closeEmployee, which still needs the old subtotal. Holidays of
            // 2.5 and 1 days give 2.5 and then 3.5.
            subtotal = first ? set.m_Taken : subtotal + set.m_Taken;
            QStringList cells = EmployeeCells(set.m_empid, set.m_Surname, set.m_Firstname, !first);
            if (byName)
                cells.swapItemsAt(0, 1);
            cells << (first ? QString() : QStringLiteral("\u00AC")) + CReportFile::Text(set.m_Position)
                  << StoredDateToDisplay(set.m_StartDate) << StoredDateToDisplay(set.m_EndDate)
                  << QStringLiteral("~") + holidayDays(set.m_Taken);
            WriteLine(CReportFile::Row(u"#L#", cells), m_nBodyHeight);
            if (narrative) {
                // A narrative line breaks the page only when the position itself has reached
                // the footers' reserve.
                for (const QString& piece : WrapReportText(set.m_Nar)) {
                    MakeRoom(m_nBodyHeight);
                    WriteBlock(
                        CReportFile::Row(u"#L#", {QString(), QStringLiteral("^") + CReportFile::Text(piece)}),
                        m_nBodyHeight);
                }
                // The blank line follows each holiday when narratives are included, however many
                // pieces the text was wrapped into.
                WriteBlock(QStringLiteral("\n"), m_nBodyHeight);
            }
        }
        // The last employee has no following row to trigger the subtotal, so it is closed here.
        if (any)
            closeEmployee();
        if (total > 0)
            WriteLine(QStringLiteral("#O#||||Grand Total|>%1|\n\n").arg(holidayDays(total)), m_nTotalsHeight);
    }
    // This is reached even when the recordset can't be opened; the report then has its header and
    // no rows.
    EndWriting(pInfo);
}
