#include "RepPay.h"

#include "EmployeePaySet.h"
#include "JobReportCells.h"
#include "JobSet.h"
#include "ReportConditions.h"

CRepPay::CRepPay(QWidget* parent) : CRepHistory(IDD, parent) {}

void CRepPay::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    WritePayList(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CRepPay::WritePayList(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginWriting(pDC, pInfo))
        return;
    const bool leavers = IncludesLeavers();
    WriteHistoryHeader(
        QStringLiteral("Including Pay History from: "),
        QStringLiteral("Employee ID,Employee Name                    ,Amount        ,Pay Period      "
                       ",Start Date   ,End Date     ,Post                                         ,"
                       "Salary Band   ,"));

    const QString payRows = QStringLiteral("[e-payhist]");
    QString sql = QStringLiteral(
        "SELECT [e-payhist].[EmpID], [e-payhist].[DateFrom], [e-payhist].[DateTo], [e-payhist].[Pay], "
        "[e-payhist].[Period], [Employee].[DOB], [Employee].[EmployType], [Employee].[Surname], "
        "[Employee].[FirstName], [Employee].[DateEmploy], [Employee].[Left] FROM [e-payhist], [Employee] "
        "WHERE [Employee].[EmpID] = [e-payhist].[EmpID]");
    sql += PeriodCondition(payRows);
    sql += ReportAccessCondition();
    sql += ReportCodeCondition(QStringLiteral("[Employee].[DeptCode]"), Department());
    sql += ReportCodeCondition(QStringLiteral("[Employee].[LocCode]"), Location());
    sql += ReportLeaverCondition(leavers);
    sql += PeriodOrder(payRows);

    const bool hidden = JobReportPayHidden();
    CEmployeePaySet set;
    if (OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly)) {
        long previous = -1;
        for (; !set.IsEOF(); set.MoveNext()) {
            CJobSet job;
            const bool held = CJobSet::OpenOverlapping(job, set.m_empid, set.m_datefrom, set.m_dateto);
            QStringList cells =
                JobReportEmployeeCells(set.m_empid, set.m_Surname, set.m_FirstName, set.m_empid == previous);
            previous = set.m_empid;
            cells << QStringLiteral("~") + JobReportAmount(set.m_pay, hidden, m_bExporting)
                  << CReportFile::Text(set.m_period) << JobReportDate(set.m_datefrom)
                  << JobReportDate(set.m_dateto)
                  << (held ? CReportFile::Text(job.m_position) : QStringLiteral("No Job Record"))
                  << JobReportGrade(held ? job.m_SalaryBand : QString(), hidden);
            if (leavers)
                cells << (set.m_Left ? QStringLiteral("Yes") : QString());
            WriteLine(CReportFile::Row(u"#L#", cells), m_nBodyHeight);
        }
    }
    EndWriting(pInfo);
}
