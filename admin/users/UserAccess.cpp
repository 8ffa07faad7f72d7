#include "UserAccess.h"

#include "DeptLoc.h"
#include "KybApp.h"
#include "ProfileSet.h"
#include "SqlText.h"

namespace {

// Codes come from the department and location dialogs, which refuse apostrophes; they are
// escaped all the same so that a row written some other way cannot change the query.
QString deptTerm(const QString& code)
{
    return code == CDeptLoc::kBlank ? QStringLiteral("(DeptCode = '' OR DeptCode IS NULL)")
                                    : QStringLiteral("DeptCode = '%1'").arg(EscapeSqlQuotes(code));
}

QString locTerm(const QString& code)
{
    return code == CDeptLoc::kBlank ? QStringLiteral("(LocCode = '' OR LocCode IS NULL)")
                                    : QStringLiteral("LocCode = '%1'").arg(EscapeSqlQuotes(code));
}

// A one-sided blank term keeps the blank after it that the stored filters were built with.
QString oneSided(const QString& term, const QString& code)
{
    return code == CDeptLoc::kBlank ? term + QLatin1Char(' ') : term;
}

QString userInitials()
{
    CKybApp* app = CKybApp::instance();
    return app ? app->GetUserInitials() : QString();
}

int userLevel()
{
    CKybApp* app = CKybApp::instance();
    const CProfileSet* profile = app ? app->GetUserProfile() : nullptr;
    return profile ? profile->m_nSecLevel : 0;
}

} // namespace

QString DeptLocCondition(const QString& deptCode, const QString& locCode)
{
    const bool anyDept = deptCode == CDeptLoc::kAll;
    const bool anyLoc = locCode == CDeptLoc::kAll;
    if (anyDept && anyLoc)
        return QString();
    if (anyLoc)
        return oneSided(deptTerm(deptCode), deptCode);
    if (anyDept)
        return oneSided(locTerm(locCode), locCode);
    return QStringLiteral("(%1 AND %2)").arg(deptTerm(deptCode), locTerm(locCode));
}

QString UserAccessFilter()
{
    QString condition = QStringLiteral("SecLevel >= %1").arg(userLevel());
    CDeptLoc rows;
    if (!OpenSet(CDeptLoc::UserRowsSql(userInitials()), &rows, CRecordset::snapshot, CRecordset::readOnly))
        return condition + QStringLiteral(" AND 1 = 0");
    if (rows.IsEOF() || (rows.m_LocCode == CDeptLoc::kAll && rows.m_DeptCode == CDeptLoc::kAll))
        return condition;

    condition += QStringLiteral(" AND (");
    bool first = true;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        const QString term = DeptLocCondition(rows.m_DeptCode, rows.m_LocCode);
        if (term.isEmpty())
            continue;
        condition += (first ? QStringLiteral(" ") : QStringLiteral(" OR ")) + term;
        first = false;
    }
    return condition + QLatin1Char(')');
}

bool IsEmployeeOutsideUserAccess(const QString& deptCode, const QString& locCode)
{
    CDeptLoc rows;
    if (!OpenSet(CDeptLoc::UserRowsSql(userInitials()), &rows, CRecordset::dynaset, CRecordset::readOnly))
        return true;
    const auto covers = [](const QString& rowCode, const QString& employeeCode) {
        if (rowCode == CDeptLoc::kAll)
            return true;
        return (rowCode == CDeptLoc::kBlank ? QString() : rowCode) == employeeCode;
    };
    for (; !rows.IsEOF(); rows.MoveNext()) {
        if (covers(rows.m_DeptCode, deptCode) && covers(rows.m_LocCode, locCode))
            return false;
    }
    return true;
}

bool DeleteUserDeptLoc(const QString& initials, CDatabase* database)
{
    CDeptLoc rows(database);
    if (!OpenSet(CDeptLoc::UserRowsSql(initials), &rows, CRecordset::dynaset))
        return false;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        if (!rows.SafeDelete())
            return false;
    }
    return true;
}
