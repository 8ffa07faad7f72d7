/*
 * Prints the cases of one table that fall within a period, grouped by employee, with their free
 * texts wrapped beneath. WriteReport writes the header first, then builds a SELECT from the table
 * and column names in m_texts and the condition from CasesInPeriod, and reads the rows forward
 * once through CCaseSet. The statement, the field count and DoFieldExchange have to agree on one
 * column order, since the names given to the exchange are generic. Rows are sorted by employee and
 * then date, which the grouping of the ID and name cells depends on.
 */
#include "CaseReport.h"

#include "BaseSet.h"
#include "DateFunctions.h"
#include "ReportConditions.h"
#include "ReportWrap.h"
#include "RfxHelpers.h"

#include <array>

namespace {

// A case with its employee's names: the columns in the order the statement selects them.
class CCaseSet : public CBaseSet
{
public:
    // Five case columns, the free texts and two name columns: 11 fields with the four disciplinary
    // texts, 10 with the three grievance texts.
    explicit CCaseSet(int memos) : m_memos(memos) { m_nFields = 7 + memos; }
    long m_empid = 0;
    QString m_date;
    QString m_who;
    QString m_other;
    bool m_closed = false;
    std::array<QString, 4> m_texts; // as many as the report has, in order
    QString m_Surname;
    QString m_FirstName;
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Long(pFX, "[empid]", m_empid);
        RFX_DateText(pFX, "[date]", m_date);
        RFX_Text(pFX, "[who]", m_who);
        RFX_DateText(pFX, "[other]", m_other);
        RFX_Bool(pFX, "[closed]", m_closed);
        // m_memos must not exceed the four slots of m_texts. These columns sit between the closed
        // flag and the names, as in the SELECT.
        for (int n = 0; n < m_memos; ++n)
            RFX_Text(pFX, "[memo]", m_texts[n], 65535);
        RFX_Text(pFX, "[Surname]", m_Surname);
        RFX_Text(pFX, "[FirstName]", m_FirstName);
    }

private:
    int m_memos;
};

} // namespace

void CCaseReport::WriteReport(CPrintInfo* pInfo)
{
    const bool leavers = IsChecked(IDC_INCLUDE_LEAVERS);
    const QString titles = ReportTitle() + QStringLiteral("\n");
    WriteFirstPage(titles + DepartmentCriterion(Department()) + LocationCriterion(Location()) +
                       DateCriterion(QStringLiteral("Start Date: "), m_strStartDate) +
                       DateCriterion(QStringLiteral("End Date: "), m_strEndDate) +
                       (leavers ? QStringLiteral("#E#Including Leavers\n") : QString()) +
                       QStringLiteral("\n") + m_texts.heading,
                   titles + QStringLiteral("\n") + m_texts.heading);

    const QString& t = m_texts.table;
    QString select = QStringLiteral("SELECT %1.[empid], %1.%2, %1.%3, %1.%4, %1.[Closed]")
                         .arg(t, m_texts.dateColumn, m_texts.whoColumn, m_texts.otherDate);
    for (const QString& memo : m_texts.memos)
        select += QStringLiteral(", %1.%2").arg(t, memo);
    const QString sql =
        select + QStringLiteral(", [Employee].[Surname], [Employee].[FirstName]") + CasesInPeriod(leavers) +
        ReportCodeCondition(QStringLiteral("[Employee].[DeptCode]"), Department()) +
        ReportCodeCondition(QStringLiteral("[Employee].[LocCode]"), Location()) +
        QStringLiteral(" ORDER BY %1.[empid], %1.%2").arg(t, m_texts.dateColumn);

    CCaseSet set(int(m_texts.memos.size()));
    if (OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly)) {
        long previous = 0;
        for (; !set.IsEOF(); set.MoveNext()) {
            const QString closed = set.m_closed ? QStringLiteral("Yes") : QStringLiteral("No");
            QStringList cells;
            // The ID and name print only when the employee changes: rows for 7, 7, 9 show them on
            // the first and third. The other rows get two empty cells so that the later columns
            // stay in place.
            if (set.m_empid != previous)
                cells << QString::number(set.m_empid)
                      << CReportFile::Text(set.m_Surname + QLatin1Char(',') + set.m_FirstName);
            else
                cells << QString() << QString();
            previous = set.m_empid;
            cells << StoredDateToDisplay(set.m_date);
            // The cells have to follow m_texts.heading: date, closed, who, other date for
            // grievances, but date, who, other date, closed for disciplinary cases.
            if (m_texts.closedFirst)
                cells << closed;
            cells << CReportFile::Text(set.m_who) << StoredDateToDisplay(set.m_other);
            if (!m_texts.closedFirst)
                cells << closed;
            WriteLine(CReportFile::Row(u"#L#", cells), m_nBodyHeight);
            for (qsizetype n = 0; n < m_texts.memos.size(); ++n) {
                const QString& text = set.m_texts[size_t(n)];
                // An empty text prints neither its label nor a line.
                if (text.isEmpty())
                    continue;
                WriteLine(m_texts.labels[n], m_nBodyHeight);
                // A text line breaks the page only when the position itself reaches the
                // footers' reserve; the label is not repeated.
                for (const QString& line : WrapReportText(text)) {
                    MakeRoom(m_nBodyHeight);
                    WriteBlock(
                        CReportFile::Row(u"#L#", {QString(), QStringLiteral("^") + CReportFile::Text(line)}),
                        m_nBodyHeight);
                }
            }
            WriteBlock(QStringLiteral("\n"), m_nBodyHeight);
        }
    }
    // Reached even when the query fails or finds nothing; the report then has its header alone.
    EndWriting(pInfo);
}
