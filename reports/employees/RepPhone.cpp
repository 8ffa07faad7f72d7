/*
 * Writes one row per employee with extension, mobile, department and location, in the order and
 * range chosen in the dialog. InitCriteria sets the starting sort order; on printing,
 * WritePhoneList reads the controls once, then uses the same values for the criteria text, the
 * headings, the statement and the cells, which keeps them in step. Code descriptions are kept for
 * the length of one run, so they are not looked up again for each employee.
 */
#include "RepPhone.h"

#include "DeptSet.h"
#include "LocSet.h"
#include "PhoneListSet.h"
#include "ReportConditions.h"

#include <QHash>

namespace {

// A code's cell: the code and its description, looked up once per code of the report.
QString phoneCodeCell(const QString& code, QHash<QString, QString>& known, QString (*describe)(const QString&))
{
    // Without this an employee with no code would get a cell of " - " and whatever the description
    // lookup returns.
    if (code.isEmpty())
        return QString();
    auto found = known.find(code);
    // The first row with a code pays for the lookup; with 200 employees in 3 departments describe
    // runs 3 times, not 200. Keys are compared exactly, so "fin" and "FIN" count as two codes.
    if (found == known.end())
        found = known.insert(code, code + QStringLiteral(" - ") + describe(code));
    return CReportFile::Text(*found);
}

} // namespace

CRepPhone::CRepPhone(QWidget* parent) : CReportView(IDD, Family::Employees, Orientation::Standard, parent) {}

void CRepPhone::InitCriteria()
{
    CheckRadioButton(IDC_SORT_BY_ID, IDC_SORT_BY_NAME, IDC_SORT_BY_ID);
}

void CRepPhone::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    WritePhoneList(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CRepPhone::WritePhoneList(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginWriting(pDC, pInfo))
        return;
    const QString department = Department();
    const QString location = Location();
    const bool withoutExtension = IsChecked(IDC_WITHOUT_EXTENSION);
    const bool byId = IsChecked(IDC_SORT_BY_ID);

    const QString titles = ReportTitle();
    QString criteria = QStringLiteral("\n") + DepartmentCriterion(department) + LocationCriterion(location);
    if (withoutExtension)
        criteria += QStringLiteral("#E#Including Employees without Internal Extension Numbers\n");
    // Column order follows byId, and the cells are swapped in the same way below; change one and
    // the other has to follow.
    const QString heading =
        byId ? QStringLiteral("\n#C#Employee ID ,Employee Name              ,Extension          ,Mobile              "
                              "           ,Department                         ,Location                           ,\n")
             : QStringLiteral("\n#C#Employee Name              ,Employee ID ,Extension          ,Mobile              "
                              "           ,Department                         ,Location                          ,\n");
    WriteFirstPage(titles + criteria + heading, titles + QStringLiteral("\n") + heading);

    // Leavers are never listed; the employee id settles the order of equal names, so the
    // list is the same on every data source.
    QString sql = QStringLiteral("SELECT [empid], [Surname], [Firstname], [intextno], [portno], [DeptCode], "
                                 "[LocCode] FROM [Employee] WHERE 1 = 1");
    sql += ReportLeaverCondition(false);
    sql += ReportCodeCondition(QStringLiteral("[Employee].[DeptCode]"), department);
    sql += ReportCodeCondition(QStringLiteral("[Employee].[LocCode]"), location);
    sql += ReportAccessCondition();
    // In SQL a comparison with NULL is not true, so this drops employees whose extension is NULL
    // as well as those with an empty one.
    if (!withoutExtension)
        sql += QStringLiteral(" AND [Employee].[intextno] <> ''");
    sql += byId ? QStringLiteral(" ORDER BY [Employee].[empid]")
                : QStringLiteral(" ORDER BY [Employee].[Surname], [Employee].[Firstname], [Employee].[Middle Names], "
                                 "[Employee].[empid]");

    CPhoneListSet set;
    // Two maps, because a department and a location may share a code yet have different
    // descriptions.
    QHash<QString, QString> departments;
    QHash<QString, QString> locations;
    if (OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly)) {
        for (; !set.IsEOF(); set.MoveNext()) {
            const QString id = QStringLiteral("~") + QString::number(set.m_empid);
            const QString name = CReportFile::Text(set.m_Surname + QLatin1Char(',') + set.m_Firstname);
            QStringList cells = byId ? QStringList{id, name} : QStringList{name, id};
            cells << CReportFile::Text(set.m_intextno) << CReportFile::Text(set.m_portno)
                  << phoneCodeCell(set.m_DeptCode, departments, &GetDepartmentDescription)
                  << phoneCodeCell(set.m_LocCode, locations, &GetLocationDescription);
            WriteLine(CReportFile::Row(u"#L#", cells), m_nBodyHeight);
        }
    }
    EndWriting(pInfo);
}
