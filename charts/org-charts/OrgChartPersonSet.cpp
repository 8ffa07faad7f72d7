/*
 * Reads employees together with the job they hold on a given day, pairing a joined table part with
 * fields exchanged from both tables.
 */
#include "OrgChartPersonSet.h"

#include "RfxHelpers.h"

COrgChartPersonSet::COrgChartPersonSet()
{
    // Must equal the number of RFX calls in DoFieldExchange.
    m_nFields = 8;
}

// The date tests stand in the ON clause, not in a WHERE, so an employee without a matching job
// still gives a row, with null job fields.
QString COrgChartPersonSet::EmployeesWithPostOn(const QString& isoDay)
{
    // An open job ends on NULL or on the empty date 30/12/1899.
    return QStringLiteral("[Employee] LEFT JOIN [e-jobs] ON [e-jobs].[empid] = [Employee].[empid] AND "
                          "[e-jobs].[datefrom] <= #%1# AND ([e-jobs].[dateto] >= #%1# OR [e-jobs].[dateto] = "
                          "#1899-12-30# OR [e-jobs].[dateto] IS NULL)")
        .arg(isoDay);
}

QString COrgChartPersonSet::GetDefaultSQL()
{
    return QStringLiteral("[Employee]");
}

void COrgChartPersonSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[Employee].[empid]", m_empid);
    RFX_Text(pFX, "[Employee].[Firstname]", m_Firstname);
    RFX_Text(pFX, "[Employee].[Surname]", m_Surname);
    RFX_Int(pFX, "[Employee].[ReportsTo]", m_ReportsTo);
    RFX_Text(pFX, "[Employee].[DeptCode]", m_DeptCode);
    RFX_Text(pFX, "[Employee].[LocCode]", m_LocCode);
    RFX_Text(pFX, "[e-jobs].[position]", m_position);
    RFX_DateText(pFX, "[e-jobs].[datefrom]", m_jobFrom);
}
