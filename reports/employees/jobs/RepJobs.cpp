/*
 * Lists job rows with the pay that goes with them. WriteJobList opens two sets: the jobs within
 * the chosen period, and the pay rows of the same employees. It walks the jobs in employee order,
 * takes an employee's pay rows when the id changes, and matches them to each job by overlapping
 * dates. OnPrint runs this through WriteOffThread before the base class prints.
 */
#include "RepJobs.h"

#include "EmployeeJobSet.h"
#include "EmployeeRows.h"
#include "HistoryDates.h"
#include "JobReportCells.h"
#include "SalarySet.h"

CRepJobs::CRepJobs(QWidget* parent) : CRepHistory(IDD, parent) {}

void CRepJobs::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // A large company's rows take long: written off the window's thread.
    WriteOffThread(pDC, pInfo, [&] { WriteJobList(pDC, pInfo); });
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
    // Kept in a variable because the pay rows below are chosen by the same conditions, so both
    // sets cover the same employees.
    const QString employees = EmployeeConditions();
    sql += PeriodCondition(jobs);
    sql += employees;
    sql += PeriodOrder(jobs);

    const bool hidden = JobReportPayHidden();
    CEmployeeJobSet set;
    if (OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly)) {
        // The pay of each job is the newest pay row it overlaps, looked up among the
        // employee's pay rows, read with everybody's by one statement.
        struct Pay
        {
            QString datefrom, dateto, period, grade;
            double pay = 0;
        };
        CEmployeeRows<CSalarySet, Pay> payRows(
            [](const CSalarySet& p) { return p.m_empid; },
            [](const CSalarySet& p) { return Pay{p.m_datefrom, p.m_dateto, p.m_period, p.m_GradeCode, p.m_pay}; });
        // The period condition is left out here, so a job can also be matched with pay rows that
        // the period alone would have excluded.
        payRows.Open(NewestFirstRows(QStringLiteral("[e-payhist]"), employees));
        QList<Pay> pays;
        // No row precedes the first one; -1 makes its employee count as new, provided that no
        // employee has that id.
        long previous = -1;
        for (; !set.IsEOF(); set.MoveNext()) {
            // Taken once per employee and kept: a second job of the same employee searches the
            // same list.
            if (set.m_empid != previous)
                pays = payRows.Take(set.m_empid);
            const qsizetype at = DatedOverlapIndex(pays, set.m_datefrom, set.m_dateto);
            const bool paid = at >= 0;
            QStringList cells =
                JobReportEmployeeCells(set.m_empid, set.m_Surname, set.m_FirstName, set.m_empid == previous);
            // Set after the cells are made, since they compare the row with the one before it.
            previous = set.m_empid;
            // A job without matching pay gets an empty period and grade and an amount of 0, which
            // an export writes as ~0.00. When pay is hidden, both amount and grade show the
            // asterisks even then.
            cells << CReportFile::Text(set.m_position) << JobReportDate(set.m_datefrom)
                  << JobReportDate(set.m_dateto) << (paid ? CReportFile::Text(pays.at(at).period) : QString())
                  << QStringLiteral("~") + JobReportAmount(paid ? pays.at(at).pay : 0, hidden, m_bExporting)
                  << JobReportGrade(paid ? pays.at(at).grade : QString(), hidden);
            if (leavers)
                cells << (set.m_Left ? QStringLiteral("Yes") : QString());
            WriteLine(CReportFile::Row(u"#L#", cells), m_nBodyHeight);
        }
    }
    EndWriting(pInfo);
}
