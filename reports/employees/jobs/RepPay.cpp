/*
 * Lists pay rows with the post held at the time, the mirror image of the job details report: here
 * pay leads and the jobs are looked up. WritePayList opens the pay rows of the chosen period and,
 * beside them, the jobs of the same employees, then walks the pay rows in employee order. An
 * employee's jobs are taken when the id changes and matched to each pay row by overlapping dates.
 */
#include "RepPay.h"

#include "EmployeePaySet.h"
#include "EmployeeRows.h"
#include "HistoryDates.h"
#include "JobReportCells.h"
#include "JobSet.h"

CRepPay::CRepPay(QWidget* parent) : CRepHistory(IDD, parent) {}

void CRepPay::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // A large company's rows take long: written off the window's thread.
    WriteOffThread(pDC, pInfo, [&] { WritePayList(pDC, pInfo); });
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
    // Shared with the job lookup below, so that an employee who is listed is also covered there.
    const QString employees = EmployeeConditions();
    sql += PeriodCondition(payRows);
    sql += employees;
    sql += PeriodOrder(payRows);

    const bool hidden = JobReportPayHidden();
    CEmployeePaySet set;
    if (OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly)) {
        // The post of each pay row is that of the newest job it overlaps, looked up among the
        // employee's jobs, read with everybody's by one statement.
        struct Job
        {
            QString datefrom, dateto, position, band;
        };
        CEmployeeRows<CJobSet, Job> jobRows([](const CJobSet& j) { return j.m_empid; },
                                            [](const CJobSet& j) {
                                                return Job{j.m_datefrom, j.m_dateto, j.m_position, j.m_SalaryBand};
                                            });
        // Jobs are read whatever their dates, since the post for an old pay row may have ended
        // long ago.
        jobRows.Open(NewestFirstRows(QStringLiteral("[e-jobs]"), employees));
        QList<Job> jobs;
        long previous = -1;
        for (; !set.IsEOF(); set.MoveNext()) {
            // The list is replaced when the employee changes and otherwise reused, so several pay
            // rows of one employee search the same jobs.
            if (set.m_empid != previous)
                jobs = jobRows.Take(set.m_empid);
            // A pay row for the whole of 2023 overlaps both a Clerk job that ended in June and a
            // Manager job that began in July; the newer one, Manager, is printed.
            const qsizetype at = DatedOverlapIndex(jobs, set.m_datefrom, set.m_dateto);
            const bool held = at >= 0;
            QStringList cells =
                JobReportEmployeeCells(set.m_empid, set.m_Surname, set.m_FirstName, set.m_empid == previous);
            // Must come after the cells, which leave the name undrawn when the id equals the
            // previous one.
            previous = set.m_empid;
            // The amount is the row's own, so it prints with or without a job. When no job
            // overlaps, at is negative and the list is not indexed: the post reads No Job Record
            // and the band is empty, or asterisks if pay is hidden.
            cells << QStringLiteral("~") + JobReportAmount(set.m_pay, hidden, m_bExporting)
                  << CReportFile::Text(set.m_period) << JobReportDate(set.m_datefrom)
                  << JobReportDate(set.m_dateto)
                  << (held ? CReportFile::Text(jobs.at(at).position) : QStringLiteral("No Job Record"))
                  << JobReportGrade(held ? jobs.at(at).band : QString(), hidden);
            if (leavers)
                cells << (set.m_Left ? QStringLiteral("Yes") : QString());
            WriteLine(CReportFile::Row(u"#L#", cells), m_nBodyHeight);
        }
    }
    EndWriting(pInfo);
}
