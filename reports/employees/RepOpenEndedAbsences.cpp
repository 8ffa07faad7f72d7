/*
 * Lists absences marked open-ended, one printed row per record, and closes with a totals row that
 * is gathered while the rows are written. The statement does the whole selection and sorting, so
 * WriteAbsences needs only a single forward pass over COpenEndedAbsenceSet. OnPrint has the text
 * written before the base view prints it, and every path that gets past BeginWriting ends with
 * EndWriting.
 */
#include "RepOpenEndedAbsences.h"

#include "AbsenceSet.h"
#include "DateFunctions.h"
#include "ReportConditions.h"

namespace {

// An open-ended absence with its employee's name.
class COpenEndedAbsenceSet : public CAbsenceSet
{
public:
    // The base constructor has already set its own count; the 2 stands for the two extra RFX_Text
    // calls in DoFieldExchange.
    COpenEndedAbsenceSet() { m_nFields += 2; }

    QString m_Surname;
    QString m_Firstname;

    void DoFieldExchange(CFieldExchange* pFX) override
    {
        // The base fields come first, as they do in the statement of WriteAbsences, where the two
        // names stand last.
        CAbsenceSet::DoFieldExchange(pFX);
        RFX_Text(pFX, "[Surname]", m_Surname);
        RFX_Text(pFX, "[Firstname]", m_Firstname);
    }
};

} // namespace

CRepOpenEndedAbsences::CRepOpenEndedAbsences(QWidget* parent)
    : CReportView(IDD, Family::Personnel, Orientation::Standard, parent)
{
    // A line is tested with its own height.
    m_bTestLineHeight = true;
}

void CRepOpenEndedAbsences::InitCriteria()
{
    FillAllAndCodes(IDC_REASON, QStringLiteral("[v-absreas]"));
}

void CRepOpenEndedAbsences::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    WriteAbsences(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CRepOpenEndedAbsences::WriteAbsences(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginWriting(pDC, pInfo))
        return;
    const QString department = Department();
    const QString location = Location();
    const QString reason = ComboSelection(IDC_REASON);
    const QString titles = ReportTitle();
    const QString heading =
        QStringLiteral("\n#C#Employee ID,Employee Name                                                  "
                       " ,Start Date   ,Number Of Days  ,Absence Reason                            ,\n");
    WriteFirstPage(titles + QStringLiteral("\n") + DepartmentCriterion(department) +
                       LocationCriterion(location) + QStringLiteral("#E#Reason: ") +
                       CReportFile::SafeCell(reason) + QLatin1Char('\n') + heading,
                   titles + QStringLiteral("\n") + heading);

    // The employees are chosen in the statement: leavers, and those the user may not see,
    // are neither listed nor counted.
    QString sql = QStringLiteral(
        "SELECT [e-absence].[empid], [e-absence].[datefrom], [e-absence].[dateto], [e-absence].[noofdays], "
        "[e-absence].[absreason], [e-absence].[comments], [e-absence].[OpenEnded], [Employee].[Surname], "
        "[Employee].[Firstname] FROM [e-absence] INNER JOIN [Employee] ON [e-absence].[empid] = "
        "[Employee].[empid] "
        "WHERE [e-absence].[OpenEnded] = TRUE");
    // Department and location are tested on the employee, the reason on the absence; that, and the
    // names, is why the statement joins both tables.
    sql += ReportCodeCondition(QStringLiteral("[Employee].[DeptCode]"), department);
    sql += ReportCodeCondition(QStringLiteral("[Employee].[LocCode]"), location);
    sql += ReportCodeCondition(QStringLiteral("[e-absence].[absreason]"), reason);
    sql += ReportLeaverCondition(false);
    sql += ReportAccessCondition();
    sql += QStringLiteral(" ORDER BY [e-absence].[empid], [e-absence].[datefrom]");

    COpenEndedAbsenceSet set;
    // A failed query leaves the report with its headings and no totals row, so it cannot be taken
    // for a result of 0. A query that finds nothing goes on and prints 0 and 0.00.
    if (!OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly)) {
        EndWriting(pInfo);
        return;
    }
    long lines = 0;
    double days = 0;
    for (; !set.IsEOF(); set.MoveNext()) {
        WriteLine(
            CReportFile::Row(u"#L#", {QStringLiteral("~") + QString::number(set.m_empid),
                                      CReportFile::Text(set.m_Surname + QLatin1Char(',') + set.m_Firstname),
                                      StoredDateToDisplay(set.m_datefrom),
                                      QStringLiteral("~") + QString::asprintf("%0.2f", set.m_noofdays),
                                      CReportFile::Text(set.m_absreason)}),
            m_nBodyHeight);
        ++lines;
        days += set.m_noofdays;
    }
    // The height covers the empty line and the totals row together, so both are tested as one and
    // the row is not parted from its gap.
    WriteLine(QStringLiteral("\n") +
                  CReportFile::Row(u"#O#", {QStringLiteral("Employees:"),
                                            QStringLiteral(">") + QString::number(lines),
                                            QStringLiteral("Total Days:"),
                                            QStringLiteral(">") + QString::asprintf("%0.2f", days)}),
              m_nBodyHeight + m_nTotalsHeight);
    EndWriting(pInfo);
}
