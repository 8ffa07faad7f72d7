#include "RepAbs.h"

#include "AbsenceSet.h"
#include "DateFunctions.h"
#include "ReportConditions.h"

#include <QStringBuilder>
#include <charconv>

namespace {

// An absence with the employee's name and leaver flag, read in one statement.
class CAbsenceAnalysisSet : public CAbsenceSet
{
public:
    CAbsenceAnalysisSet() { m_nFields += 3; }

    QString m_Surname;
    QString m_Firstname;
    bool m_left = false;

    void DoFieldExchange(CFieldExchange* pFX) override
    {
        CAbsenceSet::DoFieldExchange(pFX);
        RFX_Text(pFX, "[Surname]", m_Surname);
        RFX_Text(pFX, "[Firstname]", m_Firstname);
        RFX_Bool(pFX, "[left]", m_left);
    }
};

const QChar kAbsNotSign(0x00AC);

// A number as "%.2f" writes it (the C locale's rounding and sign), without printf's parsing
// on every row.
QString fixedTwoPlaces(double value)
{
    char digits[64];
    const auto made = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2);
    if (made.ec != std::errc())
        return QString::asprintf("%.2f", value);
    return QString::fromLatin1(digits, made.ptr - digits);
}

} // namespace

CRepAbs::CRepAbs(QWidget* parent) : CReportView(IDD, Family::Personnel, Orientation::Standard, parent) {}

void CRepAbs::InitCriteria()
{
    FillAllAndCodes(IDC_REASON, QStringLiteral("[v-absreas]"));
}

QString CRepAbs::AbsencesSql(const QString& department, const QString& location, const QString& reason,
                             bool includeLeavers) const
{
    // The employees are chosen here rather than one at a time as the rows are read: the
    // same rows, in one statement however many absences there are.
    QString sql = QStringLiteral(
        "SELECT [e-absence].[empid], [e-absence].[datefrom], [e-absence].[dateto], [e-absence].[noofdays], "
        "[e-absence].[absreason], [e-absence].[comments], [e-absence].[OpenEnded], [Employee].[Surname], "
        "[Employee].[Firstname], [Employee].[left] FROM [e-absence] INNER JOIN [Employee] ON "
        "[e-absence].[empid] = [Employee].[empid] WHERE 1 = 1");
    sql += ReportDateCondition(QStringLiteral("[e-absence].[datefrom]"), m_strStartDate, m_strEndDate);
    sql += ReportCodeCondition(QStringLiteral("[e-absence].[absreason]"), reason);
    sql += ReportCodeCondition(QStringLiteral("[Employee].[DeptCode]"), department);
    sql += ReportCodeCondition(QStringLiteral("[Employee].[LocCode]"), location);
    sql += ReportLeaverCondition(includeLeavers);
    sql += ReportAccessCondition();
    return sql + QStringLiteral(" ORDER BY [e-absence].[empid], [e-absence].[datefrom]");
}

void CRepAbs::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    WriteAbsences(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CRepAbs::WriteAbsences(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginWriting(pDC, pInfo))
        return;
    const bool leavers = IsChecked(IDC_INCLUDE_LEAVERS);
    const QString department = Department();
    const QString location = Location();
    const QString reason = ComboSelection(IDC_REASON);

    const QString titles = ReportTitle();
    QString criteria = QStringLiteral("\n") + DepartmentCriterion(department) + LocationCriterion(location) +
                       DateCriterion(QStringLiteral("Start Date: "), m_strStartDate) +
                       DateCriterion(QStringLiteral("End Date: "), m_strEndDate) + QStringLiteral("#E#Reason: ") +
                       CReportFile::SafeCell(reason) + QLatin1Char('\n');
    if (leavers)
        criteria += QStringLiteral("#E#Including Leavers\n");
    const QString heading =
        QStringLiteral("\n#C#Employee ID,Employee Name                    ,Start Date   ,End Date     ,Number Of "
                       "Days,Absence Reason                ,Open  ,") +
        (leavers ? QStringLiteral("Leaver?,\n") : QStringLiteral("\n"));
    WriteFirstPage(titles + criteria + heading, titles + QStringLiteral("\n") + heading);

    CAbsenceAnalysisSet set;
    long lastShown = 0;
    bool anyShown = false;
    if (OpenSet(AbsencesSql(department, location, reason, leavers), &set, CRecordset::forwardOnly,
                CRecordset::readOnly)) {
        for (; !set.IsEOF(); set.MoveNext()) {
            // A new page does not show the employee again: the run goes on.
            const bool first = !anyShown || set.m_empid != lastShown;
            anyShown = true;
            lastShown = set.m_empid;
            const QString hidden = first ? QString() : QString(kAbsNotSign);
            // Each cell made in one piece and the row's list in one: a report of many rows.
            QStringList cells;
            cells.reserve(8);
            cells << hidden % u'~' % QString::number(set.m_empid)
                  << hidden % CReportFile::Text(set.m_Surname % u',' % set.m_Firstname)
                  << StoredDateToDisplay(set.m_datefrom)
                  << (set.m_OpenEnded ? QString() : StoredDateToDisplay(set.m_dateto))
                  << u'~' % fixedTwoPlaces(set.m_noofdays) << CReportFile::Text(set.m_absreason)
                  << (set.m_OpenEnded ? QStringLiteral("Yes") : QString());
            if (leavers)
                cells << (set.m_left ? QStringLiteral("Yes") : QString());
            WriteLine(CReportFile::Row(u"#L#", cells), m_nBodyHeight);
            if (!set.m_comments.isEmpty())
                WriteWrapped(set.m_comments);
            // The empty line after an absence is written without a test.
            WriteBlock(QStringLiteral("\n"), m_nBodyHeight);
        }
    }
    EndWriting(pInfo);
}
