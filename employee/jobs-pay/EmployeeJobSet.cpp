/*
 * Reads jobs joined with the employees who hold them, and finds the current holders of a post.
 * OpenPostHolders builds the joined query, binds the post and opens the caller's set, whose
 * DoFieldExchange receives the columns.
 */
#include "EmployeeJobSet.h"

#include "RfxHelpers.h"
#include "SqlText.h"
#include "UserAccess.h"

#include <QDate>

CEmployeeJobSet::CEmployeeJobSet(CDatabase* database) : CBaseSet(database)
{
    // Four columns come from the job and seven from the employee; the select list in
    // OpenPostHolders names the same eleven in the same order, so change them together.
    m_nFields = 11;
}

QString CEmployeeJobSet::GetDefaultSQL()
{
    return QStringLiteral("[e-jobs]");
}

void CEmployeeJobSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[empid]", m_empid);
    RFX_DateText(pFX, "[datefrom]", m_datefrom);
    RFX_DateText(pFX, "[dateto]", m_dateto);
    RFX_Text(pFX, "[position]", m_position);
    RFX_DateText(pFX, "[DOB]", m_DOB);
    RFX_Text(pFX, "[EmployType]", m_EmployType);
    RFX_Text(pFX, "[Surname]", m_Surname);
    RFX_Text(pFX, "[FirstName]", m_FirstName);
    RFX_DateText(pFX, "[DateEmploy]", m_DateEmploy);
    RFX_Bool(pFX, "[Left]", m_Left);
    RFX_Text(pFX, "[FixedTermEndDate]", m_FixedTermEndDate);
}

void CEmployeeJobSet::OpenPostHolders(const QString& post, CEmployeeJobSet& set, bool visibleOnly)
{
    // Both ends of a job count as current. With today 2024-03-15, a job starting or ending that
    // day is included, one that ended on 2024-03-14 is not.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // An open job's end date is stored either as NULL or as the empty date 30/12/1899.
    const QString current = QStringLiteral("([e-jobs].[datefrom] <= #%1# AND ([e-jobs].[DateTo] >= #%1# OR "
                                           "[e-jobs].[DateTo] = #1899-12-30# OR [e-jobs].[DateTo] IS NULL))")
                                .arg(today);
    // Employees marked as left are excluded even if a job of theirs is still open. The
    // two-argument arg fills both places in one pass, so a percent sign inside the access filter
    // is not taken for a place marker.
    const QString sql =
        QStringLiteral("SELECT [e-jobs].[EmpID], [e-jobs].[DateFrom], [e-jobs].[DateTo], [e-jobs].[Position], "
                       "[Employee].[DOB], [Employee].[EmployType], [Employee].[Surname], [Employee].[FirstName], "
                       "[Employee].[DateEmploy], [Employee].[Left], [Employee].[FixedTermEndDate] "
                       "FROM [e-jobs], [Employee] WHERE ([e-jobs].[position] = ? AND "
                       "[Employee].[EmpID] = [e-jobs].[EmpID]) AND [Employee].[Left] = FALSE AND %1%2"
                       " ORDER BY [e-jobs].[EmpID]")
            .arg(current,
                 visibleOnly ? QStringLiteral(" AND (%1)").arg(UserAccessFilter()) : QString());
    set.m_params = {post};
    OpenSet(sql, &set, CRecordset::useDefaultType, CRecordset::readOnly);
}
