/*
 * Prints a list of employees with their length of service and closes it with the average. OnPrint
 * runs WriteReport when BeginWriting allows it. WriteReport sets the page headers, reads the rows
 * once from front to back, turns each valid start date into whole months with ServiceMonths and
 * prints them through YearsDotMonths. The average comes from the summed months and not from the
 * printed figures. EndWriting comes last, also when the query fails or gives no rows.
 */
#include "RepLOS.h"

#include "BaseSet.h"
#include "DateFunctions.h"
#include "ReportConditions.h"
#include "RfxHelpers.h"

namespace {

class CServiceEmployeeSet : public CBaseSet
{
public:
    CServiceEmployeeSet() { m_nFields = 4; }
    long m_empid = 0;
    QString m_Surname;
    QString m_Firstname;
    QString m_dateemploy;
    // The exchange order is the column order of the SELECT in WriteReport. A column added there
    // needs a line here and a higher m_nFields.
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Long(pFX, "[empid]", m_empid);
        RFX_Text(pFX, "[Surname]", m_Surname);
        RFX_Text(pFX, "[Firstname]", m_Firstname);
        RFX_DateText(pFX, "[dateemploy]", m_dateemploy);
    }
};

} // namespace

CRepLOS::CRepLOS(QWidget* parent) : CReportView(IDD, Family::Personnel, Orientation::Standard, parent) {}

int CRepLOS::ServiceMonths(const QDate& start, const QDate& at)
{
    if (start.year() > at.year())
        return 0;
    if (start.month() <= at.month())
        return (at.year() - start.year()) * 12 + at.month() - start.month();
    if (start.year() == at.year())
        return 0;
    // The last year is incomplete here, so it is taken off and its months are added back: October
    // 2018 to March 2024 gives (2024 - 2018 - 1) * 12 + 3 - 10 + 12 = 65.
    return (at.year() - start.year() - 1) * 12 + at.month() - start.month() + 12;
}

QString CRepLOS::YearsDotMonths(int months)
{
    // The part after the point is a count from 0 to 11 and no decimal fraction: 61 months give
    // "5.1", 70 give "5.10".
    return QStringLiteral("%1.%2").arg(months / 12).arg(months % 12);
}

void CRepLOS::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (BeginWriting(pDC, pInfo))
        WriteReport(pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CRepLOS::WriteReport(CPrintInfo* pInfo)
{
    const bool byService = IsChecked(IDC_SORT_BY_SERVICE);
    const QString titles = ReportTitle();
    const QString heading = QStringLiteral(
        "#C#Employee ID,Employee Name                    ,Start Date  ,Length Of Service (Years.Months),\n");
    WriteFirstPage(titles + QStringLiteral("\n") + DepartmentCriterion(Department()) +
                       LocationCriterion(Location()) +
                       (byService ? QStringLiteral("#E#In Order of Length of Service\n") : QString()) +
                       QStringLiteral("\n") + heading,
                   titles + QStringLiteral("\n\n") + heading);

    // Fixed before the loop, so all rows are measured to the same day even if midnight passes
    // while printing.
    const QDate at = m_dateAt.isValid() ? m_dateAt : QDate::currentDate();
    // "<<BLANK>>" is an empty or NULL code, as in every report; codes go in escaped.
    CServiceEmployeeSet set;
    int rows = 0;
    long months = 0;
    if (OpenSet(QStringLiteral(
                    "SELECT [empid], [Surname], [Firstname], [dateemploy] FROM [Employee] WHERE 1 = 1") +
                    ReportLeaverCondition(false) +
                    ReportCodeCondition(QStringLiteral("[Employee].[DeptCode]"), Department()) +
                    ReportCodeCondition(QStringLiteral("[Employee].[LocCode]"), Location()) +
                    ReportAccessCondition() +
                    (byService ? QStringLiteral(" ORDER BY [Employee].[DateEmploy], [Employee].[empid]")
                               : QStringLiteral(" ORDER BY [Employee].[empid]")),
                &set, CRecordset::forwardOnly, CRecordset::readOnly)) {
        for (; !set.IsEOF(); set.MoveNext()) {
            // Without a start date there is no length: an empty cell, left out of the average.
            const QDate start = StoredDateToQDate(set.m_dateemploy);
            QString length;
            if (start.isValid()) {
                const int service = ServiceMonths(start, at);
                length = QStringLiteral("~") + YearsDotMonths(service);
                months += service;
                ++rows;
            }
            WriteLine(CReportFile::Row(u"#L#",
                                       {QStringLiteral("~%1").arg(set.m_empid),
                                        CReportFile::Text(set.m_Surname + QLatin1Char(',') + set.m_Firstname),
                                        StoredDateToDisplay(set.m_dateemploy), length}),
                      m_nBodyHeight);
        }
    }
    if (rows > 0) {
        // Adding 0.5 before the cut to int rounds to the nearest month: 65 and 70 average 67.5,
        // which becomes 68 and prints as 5.8.
        const int average = int(double(months) / rows + 0.5);
        WriteLines(QStringLiteral("\n#B#|Average Length of Service||~%1|\n").arg(YearsDotMonths(average)));
    }
    EndWriting(pInfo);
}
