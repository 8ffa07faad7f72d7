/*
 * Prints one line per employee, built from the employee's job rows. OnPrint has
 * WriteEmploymentList write the headings, then run one statement and read its rows grouped by
 * employee: the outer loop takes an employee, the inner one gathers that employee's posts and
 * starts. CurrentJobStart then finds when the present post began, and GetCurrentPay supplies the
 * pay and grade. The grouping rests on the statement's order, by employee and newest job first.
 */
#include "RepEmployment.h"

#include "EmployeeJobSet.h"
#include "JobReportCells.h"
#include "ReportConditions.h"
#include "SalarySet.h"

CRepEmployment::CRepEmployment(QWidget* parent)
    : CReportView(IDD, Family::Personnel, Orientation::Landscape, parent)
{
    // A row breaks the page when it would itself reach into the footer reserve.
    m_bTestLineHeight = true;
}

void CRepEmployment::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    WriteEmploymentList(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

QString CRepEmployment::CurrentJobStart(const QStringList& posts, const QStringList& starts)
{
    QString start;
    // Walks back in time until the post changes, so the last start kept is the earliest of the
    // run. Posts Clerk, Clerk, Porter, Clerk with starts in 2023, 2021, 2019 and 2015 give 2021:
    // the older Clerk job lies behind the Porter one. With no posts the size test fails before
    // first() is reached, and the result is empty.
    for (qsizetype n = 0; n < posts.size() && n < starts.size() && posts[n] == posts.first(); ++n)
        start = starts[n];
    return start;
}

void CRepEmployment::WriteEmploymentList(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginWriting(pDC, pInfo))
        return;
    const QString department = Department();
    const QString location = Location();
    const bool leavers = IsChecked(IDC_INCLUDE_LEAVERS);

    const QString titles = ReportTitle();
    QString criteria = QStringLiteral("\n") + DepartmentCriterion(department) + LocationCriterion(location);
    if (leavers)
        criteria += QStringLiteral("#E#Including Leavers\n");
    const QString heading = QStringLiteral(
        "\n#M#|Employee ID,|Employee Name                 ,|Date of Birth ,|Post                    "
        "                        ,|Amount        ,Employment |Type,Current Job |Start Date,|Start "
        "Date ,|Salary Grade,Fixed Term |End Date,\n");
    WriteFirstPage(titles + criteria + heading, titles + QStringLiteral("\n") + heading);

    // CEmployeeJobSet is also opened by the job details report with these same columns in this
    // order, so a change to the list concerns both.
    QString sql = QStringLiteral(
        "SELECT [e-jobs].[EmpID], [e-jobs].[DateFrom], [e-jobs].[DateTo], [e-jobs].[Position], "
        "[Employee].[DOB], "
        "[Employee].[EmployType], [Employee].[Surname], [Employee].[FirstName], [Employee].[DateEmploy], "
        "[Employee].[Left], [Employee].[FixedTermEndDate] FROM [e-jobs], [Employee] "
        "WHERE [Employee].[EmpID] = [e-jobs].[EmpID]");
    sql += ReportAccessCondition();
    sql += ReportCodeCondition(QStringLiteral("[Employee].[DeptCode]"), department);
    sql += ReportCodeCondition(QStringLiteral("[Employee].[LocCode]"), location);
    sql += ReportLeaverCondition(leavers);
    // Without the employee order the inner loop would split an employee over several lines;
    // without the descending date posts.first() would not be the latest post.
    sql += QStringLiteral(" ORDER BY [e-jobs].[empid], [e-jobs].[DateFrom] DESC");

    const bool hidden = JobReportPayHidden();
    CEmployeeJobSet set;
    if (OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly)) {
        while (!set.IsEOF()) {
            // Copied before the inner loop, because MoveNext replaces the set's fields with those
            // of the next row.
            const long empid = set.m_empid;
            const QString surname = set.m_Surname;
            const QString firstname = set.m_FirstName;
            const QString dob = set.m_DOB;
            const QString employType = set.m_EmployType;
            const QString dateEmploy = set.m_DateEmploy;
            const QString fixedTermEnd = set.m_FixedTermEndDate;
            QStringList posts;
            QStringList starts;
            // Runs at least once, as empid was just taken from the current row, so posts.first()
            // below has a value. It stops on the next employee's first row, which the outer loop
            // then picks up without another MoveNext.
            for (; !set.IsEOF() && set.m_empid == empid; set.MoveNext()) {
                posts << set.m_position;
                starts << set.m_datefrom;
            }
            double pay = 0;
            QString period;
            QString grade;
            GetCurrentPay(pay, period, &grade, empid);
            QStringList cells{QStringLiteral("~") + QString::number(empid),
                              CReportFile::Text(surname + QLatin1Char(',') + firstname),
                              JobReportDate(dob),
                              CReportFile::Text(posts.first()),
                              QStringLiteral("~") + JobReportAmount(pay, hidden, m_bExporting),
                              CReportFile::Text(employType),
                              JobReportDate(CurrentJobStart(posts, starts)),
                              JobReportDate(dateEmploy),
                              JobReportGrade(grade, hidden),
                              JobReportDate(fixedTermEnd)};
            WriteLine(CReportFile::Row(u"#L#", cells), m_nBodyHeight);
        }
    }
    EndWriting(pInfo);
}
