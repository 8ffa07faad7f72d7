#include "UserAccess.h"

#include "DBException.h"
#include "Database.h"
#include "DeptLoc.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "ProfileSet.h"
#include "SqlText.h"

#include <QSet>
#include <QStringList>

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
    const int level = userLevel();
    // An employee whose level was never set reads as level 0, in the record and in code.
    QString condition = level <= 0 ? QStringLiteral("(SecLevel >= %1 OR SecLevel IS NULL)").arg(level)
                                   : QStringLiteral("SecLevel >= %1").arg(level);
    CDeptLoc rows;
    if (!OpenSet(CDeptLoc::UserRowsSql(rows, userInitials()), &rows, CRecordset::snapshot,
                 CRecordset::readOnly))
        return condition + QStringLiteral(" AND 1 = 0");
    if (rows.IsEOF())
        return condition + QStringLiteral(" AND 1 = 0");

    QStringList terms;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        const QString term = DeptLocCondition(rows.m_DeptCode, rows.m_LocCode);
        // A row "<<ALL>>", "<<ALL>>" covers everyone, wherever it stands among the rows.
        if (term.isEmpty())
            return condition;
        terms << term;
    }
    return condition + QStringLiteral(" AND ( ") + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString UserAccessIdCondition(const QString& idColumn)
{
    return QStringLiteral(" AND %1 IN (SELECT [Employee].[empid] FROM [Employee] WHERE %2)")
        .arg(idColumn, UserAccessFilter());
}

bool IsEmployeeVisibleToUser(int secLevel, const QString& deptCode, const QString& locCode)
{
    return secLevel >= userLevel() && !IsEmployeeOutsideUserAccess(deptCode, locCode);
}

bool IsEmployeeOutsideUserAccess(const QString& deptCode, const QString& locCode)
{
    CKybApp* app = CKybApp::instance();
    CDatabase* db = app ? app->GetDatabase(false) : nullptr;
    if (!db)
        return true;
    // The database compares the codes, as it does the condition's "DeptCode = 'x'": its fold
    // of letters is its own (the server's locale), which no fold in code can be sure to
    // match, so that no employee is listed by the one and refused, or shown, by the other.
    // A code that is not there compares with nothing, as NULL does.
    const auto value = [](const QString& code) { return code.isNull() ? QVariant() : QVariant(code); };
    const auto covers = [](const QString& rowCode, const QString& employeeCode, bool same) {
        if (rowCode == CDeptLoc::kAll)
            return true;
        return rowCode == CDeptLoc::kBlank ? employeeCode.isEmpty() : same;
    };
    try {
        OdbcStatement st(*db);
        CDeptLoc rows;
        const QString userRows = CDeptLoc::UserRowsSql(rows, userInitials());
        st.execDirect(
            db->rewrite(QStringLiteral("SELECT [DeptCode], [LocCode], CASE WHEN [DeptCode] = ? THEN 1 ELSE 0 "
                                       "END, CASE WHEN [LocCode] = ? THEN 1 ELSE 0 END FROM %1")
                            .arg(userRows)),
            {value(deptCode), value(locCode), rows.m_params.front()});
        while (st.fetch()) {
            const QString rowDept = st.getText(1);
            const QString rowLoc = st.getText(2);
            if (covers(rowDept, deptCode, st.getText(3).toInt() == 1) && covers(rowLoc, locCode, st.getText(4).toInt() == 1))
                return false;
        }
    } catch (const CDBException& e) {
        if (!e.m_strError.isEmpty())
            AfxMessageBox(e.m_strError, MB_OK);
    }
    return true;
}

QString RestrictedEmployeeMessage(long empid)
{
    return QStringLiteral("You are restricted from updating employee %1.").arg(empid);
}

bool DeleteUserDeptLoc(const QString& initials, CDatabase* database)
{
    CDeptLoc rows(database);
    if (!OpenSet(CDeptLoc::UserRowsSql(rows, initials), &rows, CRecordset::dynaset))
        return false;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        if (!rows.SafeDelete())
            return false;
    }
    return true;
}

bool ChosenWithinAccess(CDatabase& db, const QList<qint32>& empids, const QString& access, QString& error)
{
    if (access.isEmpty() || empids.isEmpty())
        return true;
    QStringList ids;
    for (qint32 empid : empids)
        ids << QString::number(empid);
    // One statement reads each employee's standing, so that none is found both gone and
    // there; a condition that is unknown for him (a code not set) leaves him outside.
    OdbcStatement st(db);
    st.execDirect(db.rewrite(QStringLiteral("SELECT [empid], CASE WHEN (%1) THEN 1 ELSE 0 END FROM [Employee] WHERE "
                                            "[empid] IN (%2)")
                                 .arg(access, ids.join(QStringLiteral(", ")))));
    QSet<qint32> outside;
    while (st.fetch()) {
        if (st.getText(2).toInt() != 1)
            outside.insert(st.getText(1).toInt());
    }
    for (qint32 empid : empids) {
        if (outside.contains(empid)) {
            error = RestrictedEmployeeMessage(empid);
            return false;
        }
    }
    return true;
}
