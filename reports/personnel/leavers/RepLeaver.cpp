/*
 * Lists the employees marked as left, one line each, for a period, department and location.
 * OnPrint calls WriteReport only when BeginWriting returns true, and the base view's OnPrint runs
 * in either case. WriteReport writes the page headers, then reads one forward-only recordset
 * straight into report lines, so the order of the lines is that of the SQL.
 */
#include "RepLeaver.h"

#include "BaseSet.h"
#include "DateFunctions.h"
#include "ReportConditions.h"
#include "RfxHelpers.h"

namespace {

class CLeaverListSet : public CBaseSet
{
public:
    // The count must match the RFX calls below and the columns selected in WriteReport, which
    // stand in the same order.
    CLeaverListSet() { m_nFields = 6; }
    long m_empid = 0;
    QString m_Surname;
    QString m_Firstname;
    QString m_dateemploy;
    QString m_DateLeft;
    QString m_LeaveReas;
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Long(pFX, "[empid]", m_empid);
        RFX_Text(pFX, "[Surname]", m_Surname);
        RFX_Text(pFX, "[Firstname]", m_Firstname);
        RFX_DateText(pFX, "[dateemploy]", m_dateemploy);
        RFX_DateText(pFX, "[DateLeft]", m_DateLeft);
        RFX_Text(pFX, "[LeaveReas]", m_LeaveReas);
    }
};

} // namespace

CRepLeaver::CRepLeaver(QWidget* parent) : CReportView(IDD, Family::Personnel, Orientation::Standard, parent)
{
}

void CRepLeaver::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (BeginWriting(pDC, pInfo))
        WriteReport(pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CRepLeaver::WriteReport(CPrintInfo* pInfo)
{
    const QString titles = ReportTitle();
    const QString heading =
        QStringLiteral("#C#Employee ID,Employee Name                    ,Start Date  ,Leaving "
                       "Date,Leaving Reason            ,\n");
    // The first text carries the criteria lines; the second has only the titles and the column
    // heading.
    WriteFirstPage(
        titles + QStringLiteral("\n") + DepartmentCriterion(Department()) + LocationCriterion(Location()) +
            DateCriterion(QStringLiteral("Start Date: "), m_strStartDate) +
            DateCriterion(QStringLiteral("End Date: "), m_strEndDate) + QStringLiteral("\n") + heading,
        titles + QStringLiteral("\n\n") + heading);
    CLeaverListSet set;
    // The fixed Left = TRUE test lets each condition be appended after it. Employees who left on
    // the same day are ordered by empid, so the list comes out the same on each run.
    if (OpenSet(
            QStringLiteral(
                "SELECT [empid], [Surname], [Firstname], [dateemploy], [DateLeft], [LeaveReas] FROM "
                "[Employee] WHERE [Employee].[Left] = TRUE") +
                ReportDateCondition(QStringLiteral("[Employee].[DateLeft]"), m_strStartDate, m_strEndDate) +
                ReportCodeCondition(QStringLiteral("[Employee].[DeptCode]"), Department()) +
                ReportCodeCondition(QStringLiteral("[Employee].[LocCode]"), Location()) +
                ReportAccessCondition() +
                QStringLiteral(" ORDER BY [Employee].[DateLeft], [Employee].[empid]"),
            &set, CRecordset::forwardOnly, CRecordset::readOnly)) {
        for (; !set.IsEOF(); set.MoveNext())
            WriteLine(CReportFile::Row(
                          u"#L#", {QStringLiteral("~%1").arg(set.m_empid),
                                   CReportFile::Text(set.m_Surname + QLatin1Char(',') + set.m_Firstname),
                                   StoredDateToDisplay(set.m_dateemploy), StoredDateToDisplay(set.m_DateLeft),
                                   CReportFile::Text(set.m_LeaveReas)}),
                      m_nBodyHeight);
    }
    // EndWriting closes what BeginWriting started, also when the query failed or found nobody.
    EndWriting(pInfo);
}
