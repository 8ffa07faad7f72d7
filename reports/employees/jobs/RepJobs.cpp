#include "RepJobs.h"

#include "EmployeeJobSet.h"
#include "JobReportCells.h"
#include "ReportConditions.h"
#include "SalarySet.h"

CRepJobs::CRepJobs(QWidget* parent) : CRepHistory(IDD, parent) {}

void CRepJobs::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    WriteJobList(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CRepJobs::WriteJobList(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginWriting(pDC, pInfo))
        return;
    const bool leavers = IncludesLeavers();
    WriteHistoryHeader(
        QStringLiteral("Including Job History from: "),
        QStringLiteral("Employee ID,Employee Name                    ,Post                           "
                       "              ,Start Date   ,End Date     ,Pay Period      ,Amount          "
                       "      ,Salary Grade  ,"));

    const QString jobs = QStringLiteral("[e-jobs]");
    QString sql = QStringLiteral(
        "SELECT [e-jobs].[EmpID], [e-jobs].[DateFrom], [e-jobs].[DateTo], [e-jobs].[Position], "
        "[Employee].[DOB], "
        "[Employee].[EmployType], [Employee].[Surname], [Employee].[FirstName], [Employee].[DateEmploy], "
        "[Employee].[Left], [Employee].[FixedTermEndDate] FROM [e-jobs], [Employee] "
        "WHERE [Employee].[EmpID] = [e-jobs].[EmpID]");
    sql += PeriodCondition(jobs);
    sql += ReportAccessCondition();
    sql += ReportCodeCondition(QStringLiteral("[Employee].[DeptCode]"), Department());
    sql += ReportCodeCondition(QStringLiteral("[Employee].[LocCode]"), Location());
    sql += ReportLeaverCondition(leavers);
    sql += PeriodOrder(jobs);

    const bool hidden = JobReportPayHidden();
    CEmployeeJobSet set;
    if (OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly)) {
        long previous = -1;
        for (; !set.IsEOF(); set.MoveNext()) {
            CSalarySet pay;
            const bool paid = CSalarySet::OpenOverlapping(pay, set.m_empid, set.m_datefrom, set.m_dateto);
            QStringList cells =
                JobReportEmployeeCells(set.m_empid, set.m_Surname, set.m_FirstName, set.m_empid == previous);
            previous = set.m_empid;
            cells << CReportFile::Text(set.m_position) << JobReportDate(set.m_datefrom)
                  << JobReportDate(set.m_dateto) << (paid ? CReportFile::Text(pay.m_period) : QString())
                  << QStringLiteral("~") + JobReportAmount(paid ? pay.m_pay : 0, hidden, m_bExporting)
                  << JobReportGrade(paid ? pay.m_GradeCode : QString(), hidden);
            if (leavers)
                cells << (set.m_Left ? QStringLiteral("Yes") : QString());
            WriteLine(CReportFile::Row(u"#L#", cells), m_nBodyHeight);
        }
    }
    EndWriting(pInfo);
}
