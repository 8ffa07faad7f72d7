/*
 * Lists benefits row by row under the employee who has them, with number and annual value. OnPrint
 * runs WriteReport when BeginWriting allows it. WriteReport builds the headers from the chosen
 * criteria, puts the same criteria into one query and writes a line per row. The leavers choice
 * affects the heading, the criteria text, the query and the last cell, so these four must change
 * together. The rows must arrive ordered by employee, because each is compared only with the one
 * before it.
 */
#include "RepBen.h"

#include "BaseSet.h"
#include "DateFunctions.h"
#include "ReportConditions.h"
#include "RfxHelpers.h"

namespace {

class CBenefitListSet : public CBaseSet
{
public:
    CBenefitListSet() { m_nFields = 9; }
    long m_empid = 0;
    QString m_BenCode;
    QString m_StartDate;
    QString m_EndDate;
    long m_Number = 0;
    double m_AnnualValue = 0;
    QString m_Surname;
    QString m_Firstname;
    bool m_left = false;
    // Nine exchanges in the order of the SELECT in WriteReport, the same number as m_nFields.
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Long(pFX, "[empid]", m_empid);
        RFX_Text(pFX, "[BenCode]", m_BenCode);
        RFX_DateText(pFX, "[StartDate]", m_StartDate);
        RFX_DateText(pFX, "[EndDate]", m_EndDate);
        RFX_Long(pFX, "[number]", m_Number);
        RFX_Double(pFX, "[AnnualValue]", m_AnnualValue);
        RFX_Text(pFX, "[Surname]", m_Surname);
        RFX_Text(pFX, "[Firstname]", m_Firstname);
        RFX_Bool(pFX, "[left]", m_left);
    }
};

} // namespace

CRepBen::CRepBen(QWidget* parent) : CReportView(IDD, Family::Personnel, Orientation::Standard, parent)
{
    // Either date may stay empty, which is why WriteReport prints its bounds through a helper that
    // copes with a missing one.
    m_bDatesRequired = false;
    m_bNoBreakWhileExporting = true;
}

void CRepBen::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (BeginWriting(pDC, pInfo))
        WriteReport(pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CRepBen::WriteReport(CPrintInfo* pInfo)
{
    const bool leavers = IsChecked(IDC_INCLUDE_LEAVERS);
    const QString titles = ReportTitle();
    const QString heading =
        QStringLiteral(
            "#C#Employee ID,Employee Name                    ,Benefit                    ,Start Date   ,End "
            "Date     ,Number      ,Value          ,") +
        (leavers ? QStringLiteral("Leaver?,\n") : QStringLiteral("\n"));
    // A bound left open prints as the bare separators of a date: the line still shows that
    // the range has no start (or no end).
    const auto bound = [](const QString& label, const QString& stored) {
        // An empty start date gives "#E#Start Date: //"; a text of spaces only counts as empty
        // too.
        return stored.trimmed().isEmpty() ? QStringLiteral("#E#") + label + QStringLiteral("//\n")
                                          : DateCriterion(label, stored);
    };
    WriteFirstPage(titles + QStringLiteral("\n") + DepartmentCriterion(Department()) +
                       LocationCriterion(Location()) + bound(QStringLiteral("Start Date: "), m_strStartDate) +
                       bound(QStringLiteral("End Date: "), m_strEndDate) +
                       (leavers ? QStringLiteral("#E#Including Leavers\n") : QString()) +
                       QStringLiteral("\n") + heading,
                   titles + QStringLiteral("\n\n") + heading);

    CBenefitListSet set;
    // The inner join leaves out benefits that have no employee row. If the query cannot be opened
    // the report still ends normally, with its headers and no lines.
    if (OpenSet(
            QStringLiteral("SELECT [e-benefit].[empid], [e-benefit].[BenCode], [e-benefit].[StartDate], "
                           "[e-benefit].[EndDate], [e-benefit].[number], [e-benefit].[AnnualValue], "
                           "[Employee].[Surname], [Employee].[Firstname], [Employee].[left] FROM [e-benefit] "
                           "INNER JOIN [Employee] ON [e-benefit].[empid] = [Employee].[empid] WHERE 1 = 1") +
                ReportDateCondition(QStringLiteral("[e-benefit].[StartDate]"), m_strStartDate, m_strEndDate) +
                ReportCodeCondition(QStringLiteral("[Employee].[DeptCode]"), Department()) +
                ReportCodeCondition(QStringLiteral("[Employee].[LocCode]"), Location()) +
                ReportLeaverCondition(leavers) + ReportAccessCondition() +
                QStringLiteral(
                    " ORDER BY [e-benefit].[empid], [e-benefit].[StartDate], [e-benefit].[BenCode]"),
            &set, CRecordset::forwardOnly, CRecordset::readOnly)) {
        bool any = false;
        long previous = 0;
        for (; !set.IsEOF(); set.MoveNext()) {
            // The last argument tells whether the row continues the employee of the row before:
            // ids 4, 4, 7 pass false, true, false. The flag any keeps the first row from matching
            // the starting value 0 of previous.
            QStringList cells =
                EmployeeCells(set.m_empid, set.m_Surname, set.m_Firstname, any && set.m_empid == previous);
            any = true;
            previous = set.m_empid;
            // An export gets the bare number, so 1234.5 becomes "1234.50" with no currency sign or
            // thousands separator; the printed page gets the currency format.
            const QString value = m_bExporting ? QString::asprintf("%.2f", set.m_AnnualValue)
                                               : FormatCurrency(set.m_AnnualValue, true);
            cells << CReportFile::Text(set.m_BenCode) << StoredDateToDisplay(set.m_StartDate)
                  << StoredDateToDisplay(set.m_EndDate) << QStringLiteral("~%1").arg(set.m_Number)
                  << QStringLiteral("~") + value;
            // Added only when the heading has the Leaver? column, so that the cells and the
            // columns stay equal in number. Employees who have not left get an empty cell.
            if (leavers)
                cells << (set.m_left ? QStringLiteral("Yes") : QString());
            WriteLine(CReportFile::Row(u"#L#", cells), m_nBodyHeight);
        }
    }
    EndWriting(pInfo);
}
