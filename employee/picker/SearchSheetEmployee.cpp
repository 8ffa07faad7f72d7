/*
 * Turns the criteria typed on four pages into one SELECT over the employees and lists its first
 * matches. Search drives it: BuildSQL reads the active page, Criteria gathers the members of the
 * four pages, and BuildStatement writes the text. Typed patterns travel apart from that text, in a
 * vector whose order must match the "?" marks. The rows then come through CSearchEmployeeSet,
 * which relies on the column order selected here.
 */
#include "SearchSheetEmployee.h"

#include "SearchEmployeeSet.h"
#include "TypedListCtrl.h"
#include "WaitCursor.h"

#include <QPointer>

#include <cstring>

namespace {

// The statement's conditions: the first is introduced by WHERE, every later one by AND.
class Conditions
{
public:
    // Keeps a reference, so text appended straight to the statement between calls stays in
    // sequence with the conditions added here.
    explicit Conditions(QString& sql) : m_sql(sql) {}
    void MarkWhereUsed() { m_used = true; }
    QString& Add()
    {
        m_sql += m_used ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ");
        m_used = true;
        return m_sql;
    }

private:
    QString& m_sql;
    bool m_used = false;
};

// A typed id as the number it stands for (0, which no employee has, when it is none).
QString IdNumber(const QString& typed)
{
    // " 42 " gives "42", while "12x" fails to parse and gives "0". The number is written out
    // afresh, so the typed characters themselves never reach the statement.
    bool ok = false;
    const qlonglong id = typed.trimmed().toLongLong(&ok);
    return QString::number(ok ? id : 0);
}

} // namespace

CSearchSheetEmployee::CSearchSheetEmployee(QWidget* parent)
    : CSearchSheet(QStringLiteral("Employee Search"), parent)
{
}

// The offer flags are read only here, so they must be set before this call. A page left out is
// still read by Criteria and counts with whatever its members hold.
void CSearchSheetEmployee::AddCriteriaPages()
{
    if (m_bOfferMain)
        AddPage(&m_mainPage);
    if (m_bOfferDate)
        AddPage(&m_datePage);
    if (m_bOfferWork)
        AddPage(&m_workPage);
    if (m_bOfferDeptLoc)
        AddPage(&m_deptLocPage);
}

// Reads the pages' members, not their controls: what is on screen counts only after
// UpdateData(true) has moved it into them.
EmployeeSearchCriteria CSearchSheetEmployee::Criteria() const
{
    EmployeeSearchCriteria c;
    c.empId = m_mainPage.m_strEmpID;
    c.surname = m_mainPage.m_strSurname;
    c.includeLeavers = m_mainPage.m_bIncludeLeavers;
    c.startDate = m_datePage.m_strStartDate;
    c.endDate = m_datePage.m_strEndDate;
    c.dateMode = m_datePage.m_nDateMode;
    c.rangeKind = m_datePage.m_nRangeKind;
    c.days = m_datePage.m_nDays;
    c.department = m_deptLocPage.m_strDepartment;
    c.location = m_deptLocPage.m_strLocation;
    c.post = m_deptLocPage.m_strPost;
    c.reportsTo = m_workPage.m_strReportsTo;
    c.employType = m_workPage.m_strEmployType;
    return c;
}

QString CSearchSheetEmployee::BuildSQL(std::vector<QVariant>& values)
{
    // Only the active page is transferred here; the other pages contribute what their members
    // already hold. The empty text tells Search to stop before it clears the list.
    if (CPropertyPage* page = GetActivePage(); page && page->IsCreated() && !page->UpdateData(true))
        return QString();
    return BuildStatement(Criteria(), m_nSortColumn, m_bAscending, QDate::currentDate(), values);
}

// Each LikePrefix call adds one "?" to the text and one value to the vector, so conditions may be
// reordered only together with their calls. Taking the day as an argument keeps the result
// dependent on the arguments alone.
QString CSearchSheetEmployee::BuildStatement(const EmployeeSearchCriteria& c, int sortColumn, bool ascending,
                                             const QDate& today, std::vector<QVariant>& values)
{
    const QString day = today.toString(QStringLiteral("yyyy-MM-dd"));
    QString sql = QStringLiteral("SELECT [Employee].[empid], [Employee].[Surname], [Employee].[Firstname], "
                                 "[Employee].[Middle Names], [Employee].[LocCode], [Employee].[DeptCode] "
                                 "FROM [Employee]");
    Conditions where(sql);
    // Comes first because a join must stand before WHERE. The join brings its own WHERE, hence
    // MarkWhereUsed, without which the next condition would add a second one. Only a post held on
    // the given day matches: begun by then, and either not ended before it or without an end date.
    if (!c.post.isEmpty()) {
        sql += QStringLiteral(" INNER JOIN [e-jobs] ON [Employee].[empid] = [e-jobs].[empid] WHERE "
                              "[e-jobs].[position]") +
               LikePrefix(c.post, values) +
               QStringLiteral(" AND ([e-jobs].[datefrom] <= #%1# AND ([e-jobs].[dateto] >= #%1# OR "
                              "[e-jobs].[dateto] Is Null))")
                   .arg(day);
        where.MarkWhereUsed();
    }
    if (!c.empId.isEmpty())
        where.Add() += QStringLiteral("[Employee].[empid] = ") + IdNumber(c.empId);
    if (!c.surname.isEmpty())
        where.Add() += QStringLiteral("[Employee].[Surname]") + LikePrefix(c.surname, values);
    // A search by leaving date skips this, since it asks for left = TRUE below and both together
    // would match nobody.
    if (!c.includeLeavers && c.dateMode != 2)
        where.Add() += QStringLiteral("[Employee].[left] = FALSE");
    if (!c.department.isEmpty())
        where.Add() += QStringLiteral("[Employee].[DeptCode]") + LikePrefix(c.department, values);
    if (!c.location.isEmpty())
        where.Add() += QStringLiteral("[Employee].[LocCode]") + LikePrefix(c.location, values);
    if (!c.reportsTo.isEmpty())
        where.Add() += QStringLiteral("[Employee].[ReportsTo] = ") + IdNumber(c.reportsTo);
    if (!c.employType.isEmpty())
        where.Add() += QStringLiteral("[Employee].[employtype]") + LikePrefix(c.employType, values);

    QString column;
    if (c.dateMode == 1) {
        column = QStringLiteral("[Employee].[dateemploy]");
    } else if (c.dateMode == 2) {
        column = QStringLiteral("[Employee].[dateleft]");
        where.Add() += QStringLiteral("[Employee].[left] = TRUE");
    }
    // With "between" and both dates empty no column is written, as no comparison would follow it;
    // a leaving search then still lists all leavers that meet the other conditions.
    if (c.dateMode != 0 && !(c.rangeKind == 0 && c.startDate.isEmpty() && c.endDate.isEmpty())) {
        where.Add() += column;
        // Both ends are included: 7 days on 2024-03-10 gives 2024-03-03 to 2024-03-10.
        if (c.rangeKind == 1) {
            sql += QStringLiteral(" >= #") + today.addDays(-c.days).toString(QStringLiteral("yyyy-MM-dd")) +
                   QStringLiteral("# AND ") + column + QStringLiteral(" <= #") + day + QStringLiteral("#");
        } else {
            if (!c.startDate.isEmpty())
                sql += QStringLiteral(" >= #") + c.startDate + QStringLiteral("#");
            if (!c.endDate.isEmpty()) {
                // SQL needs the column named again for the second comparison. With an end date
                // alone, the name added above already serves it.
                if (!c.startDate.isEmpty())
                    sql += QStringLiteral(" AND ") + column;
                sql += QStringLiteral(" <= #") + c.endDate + QStringLiteral("#");
            }
        }
    }

    // The numbers are the list's columns as Search fills them, not the SELECT's order: 3 is the
    // department and 4 the location. Column 0 and any unknown number sort by id.
    switch (sortColumn) {
    case 1:
        sql += QStringLiteral(" ORDER BY [Employee].[Surname]");
        break;
    case 2:
        sql += QStringLiteral(" ORDER BY [Employee].[Firstname]");
        break;
    case 3:
        sql += QStringLiteral(" ORDER BY [Employee].[DeptCode]");
        break;
    case 4:
        sql += QStringLiteral(" ORDER BY [Employee].[LocCode]");
        break;
    default:
        sql += QStringLiteral(" ORDER BY [Employee].[empid]");
        break;
    }
    sql += ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    return sql;
}

bool CSearchSheetEmployee::Search(CTypedListCtrl* results)
{
    std::vector<QVariant> values;
    const QString sql = BuildSQL(values);
    if (sql.isEmpty())
        return false;
    CWaitCursor wait;
    results->DeleteAllRows();
    m_bCut = false;
    // The database sorts and hands over the first matches only, and one more, which says
    // whether the list was cut: reading and sorting every match kept a large company's
    // window waiting for rows it never lists.
    const QString limited = QStringLiteral("SELECT TOP %1").arg(kMaxRows + 1) + sql.mid(int(std::strlen("SELECT")));
    // The values must be in place before the set is opened, since the statement's "?" marks are
    // filled from them.
    CSearchEmployeeSet set;
    set.m_params = values;
    // Still true: the criteria were accepted, and the list has already been emptied.
    if (!OpenSet(limited, &set, CRecordset::forwardOnly, CRecordset::readOnly))
        return true;
    int rows = 0;
    {
        CTypedListCtrl::FillScope fill(results);
        for (; !set.IsEOF() && rows < kMaxRows; set.MoveNext(), ++rows) {
            results->SetTextCell(rows, 0, QString::number(set.m_empid), CTypedListCtrl::kNumber);
            results->SetTextCell(rows, 1, set.m_Surname);
            results->SetTextCell(rows, 2, set.m_Firstname + QLatin1Char(' ') + set.m_Middle_Names);
            results->SetTextCell(rows, 3, set.m_DeptCode);
            results->SetTextCell(rows, 4, set.m_LocCode);
        }
    }
    // Must be read before Close. With 1001 rows the loop stops at 1000 with the set on the extra
    // one, so the list was cut; with exactly 1000 the last MoveNext reaches the end.
    m_bCut = !set.IsEOF();
    set.Close();
    if (rows > 0)
        results->SelectRow(0);
    if (rows == 1) {
        if (auto* host = dynamic_cast<CTemplateWnd*>(parentWidget())) {
            QPointer<QWidget> guard(parentWidget());
            // Queued so that the command runs from the event loop, after this search has returned.
            // The host may be destroyed by then, which the guard detects.
            QMetaObject::invokeMethod(
                parentWidget(),
                [guard, host] {
                    if (guard)
                        host->RouteCommand(1004);
                },
                Qt::QueuedConnection);
        }
    }
    return true;
}

void CSearchSheetEmployee::ClearCriteria()
{
    m_mainPage.Clear();
    m_datePage.Clear();
    m_deptLocPage.Clear();
    m_workPage.Clear();
    // Only a created page has controls to refresh; for the others, clearing the members above is
    // enough.
    for (CPropertyPage* page :
         std::initializer_list<CPropertyPage*>{&m_mainPage, &m_datePage, &m_deptLocPage, &m_workPage}) {
        if (page->IsCreated())
            page->UpdateData(false);
    }
    if (m_datePage.IsCreated()) {
        m_datePage.OnBetween();
        m_datePage.OnAllEmployees();
    }
}
