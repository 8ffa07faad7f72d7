#include "RepTrainingCostDetail.h"

#include "BaseSet.h"
#include "DateFunctions.h"
#include "DiariedCourseSet.h"
#include "EmpNameSet.h"
#include "ReportConditions.h"
#include "TrainingCostSet.h"

namespace {

long g_nNextCostDetailCourse = 0;

long takeCostDetailCourse()
{
    const long course = g_nNextCostDetailCourse;
    g_nNextCostDetailCourse = 0;
    return course;
}

QString costDetailAmount(double amount)
{
    return QString::asprintf("%.2f", amount);
}

const QChar kCostNotSign(0x00AC);

} // namespace

CRepTrainingCostDetail::CRepTrainingCostDetail(QWidget* parent)
    : CPinnedCourseReportView(
          IDD, Orientation::Standard, takeCostDetailCourse(),
          {QStringLiteral("You must include either Internal or External courses, or both."),
           QStringLiteral("You must include either Standard, Conference or Ad-hoc courses."),
           QStringLiteral("You must include either Scheduled, Cancelled or Completed courses.")},
          parent)
{
    m_bTestLineHeight = true;
    AddOwnPage(&m_costsPage);
}

void CRepTrainingCostDetail::SetInitialCourse(long courseId)
{
    g_nNextCostDetailCourse = courseId;
}

void CRepTrainingCostDetail::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    WriteCosts(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CRepTrainingCostDetail::Put(const QString& lines, int tested, int growth)
{
    MakeRoom(tested);
    WriteBlock(lines, growth);
}

QString CRepTrainingCostDetail::EmployeeName(long employee)
{
    CEmpNameSet set;
    if (!OpenSet(QStringLiteral("[Employee] WHERE [Employee].[empid] = %1").arg(employee), &set,
                 CRecordset::forwardOnly, CRecordset::readOnly) ||
        set.IsEOF())
        return QStringLiteral(", ");
    return set.m_Surname + QStringLiteral(", ") + set.m_Firstname;
}

void CRepTrainingCostDetail::WriteCosts(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginWriting(pDC, pInfo))
        return;
    const int R = m_nBodyHeight;
    const int E = m_nSectionHeight;
    const int H = m_nHeadingHeight;
    const int O = m_nTotalsHeight;
    QString criteria = CriteriaLines();
    if (m_costsPage.m_bShowWithoutCosts)
        criteria += QStringLiteral("#E#Including Courses Without Costs\n");
    const QString titles = ReportTitle() + QLatin1Char('\n');
    WriteFirstPage(titles + criteria, titles);

    const QString courseSection =
        QStringLiteral("\n#C#Course Level Costs,\n") +
        PaddedHeading({{"Date", 16}, {"Description", 41}, {"Cost Type", 44}, {"Cost", 18}});
    const QString delegateSection =
        QStringLiteral("\n#C#Delegate Level Costs,\n") + PaddedHeading({{"Date", 16},
                                                                        {"Employee ID", 12},
                                                                        {"Employee Name", 35},
                                                                        {"Description", 43},
                                                                        {"Cost Type", 35},
                                                                        {"Cost", 17}});
    double courseGrand = 0;
    double delegateGrand = 0;
    CDiariedCourseSet course;
    if (OpenSet(CoursesSql(), &course, CRecordset::snapshot, CRecordset::readOnly)) {
        for (; !course.IsEOF(); course.MoveNext()) {
            // Costs of one day in the order they were booked, the same on every database.
            CTrainingCostSet courseCosts(nullptr, true);
            CTrainingCostSet delegateCosts(nullptr, false);
            const bool courseOpen = OpenSet(
                QStringLiteral("[DiariedCourse_Cost] WHERE DiariedCourseID = %1 ORDER BY Date, CourseCostID")
                    .arg(course.m_DiariedCourseID),
                &courseCosts, CRecordset::forwardOnly, CRecordset::readOnly);
            const bool delegateOpen =
                OpenSet(QStringLiteral("[DelegatePlace_Cost] WHERE DiariedCourseID = %1").arg(course.m_DiariedCourseID) +
                            ReportAccessCondition(QStringLiteral("EmployeeID")) +
                            QStringLiteral(" ORDER BY Date, EmployeeID, DelegateCostID"),
                        &delegateCosts, CRecordset::forwardOnly, CRecordset::readOnly);
            const bool anyCourseCost = courseOpen && !courseCosts.IsEOF();
            const bool anyDelegateCost = delegateOpen && !delegateCosts.IsEOF();
            if (!anyCourseCost && !anyDelegateCost && !m_costsPage.m_bShowWithoutCosts)
                continue;
            const QString courseLine = QStringLiteral("\n#E#Course: ") +
                                       CReportFile::SafeCell(StoredDateToDisplay(course.m_StartDate)) +
                                       QStringLiteral(", ") + CReportFile::SafeCell(course.m_CourseCode) +
                                       QStringLiteral(" - ") + CReportFile::SafeCell(course.m_Description) +
                                       QLatin1Char('\n');
            SetContinuation(QString());
            Put(courseLine, E + 3 * R + 2 * H, R + E);
            SetContinuation(courseLine);

            // Each section's headings go on with its first row: a cost, or the total when it has none.
            Put(courseSection, R + 2 * H + (anyCourseCost ? R : O), R + 2 * H);
            // A page that breaks among the costs starts with the course and its section.
            SetContinuation(courseLine + courseSection);
            double courseTotal = 0;
            QString previousDate;
            bool first = true;
            for (; anyCourseCost && !courseCosts.IsEOF(); courseCosts.MoveNext()) {
                const bool sameDate = !first && courseCosts.m_Date == previousDate;
                first = false;
                previousDate = courseCosts.m_Date;
                Put(CReportFile::Row(u"#L#", {(sameDate ? QString(kCostNotSign) : QString()) +
                                                  CReportFile::Text(StoredDateToDisplay(courseCosts.m_Date)),
                                              CReportFile::Text(courseCosts.m_Description),
                                              CReportFile::Text(courseCosts.m_CostType),
                                              QStringLiteral("~") + costDetailAmount(courseCosts.m_Cost)}),
                    R, R);
                courseTotal += courseCosts.m_Cost;
            }
            Put(CReportFile::Row(u"#O#", {QString(), QString(), QString(),
                                          QStringLiteral(">") + costDetailAmount(courseTotal)}),
                O, O);

            SetContinuation(courseLine);
            Put(delegateSection, R + 2 * H + (anyDelegateCost ? R : O), R + 2 * H);
            SetContinuation(courseLine + delegateSection);
            double delegateTotal = 0;
            long previousEmployee = 0;
            first = true;
            for (; anyDelegateCost && !delegateCosts.IsEOF(); delegateCosts.MoveNext()) {
                const bool sameDate = !first && delegateCosts.m_Date == previousDate;
                const bool sameEmployee = sameDate && delegateCosts.m_EmployeeID == previousEmployee;
                first = false;
                previousDate = delegateCosts.m_Date;
                previousEmployee = delegateCosts.m_EmployeeID;
                const QString hidden = sameEmployee ? QString(kCostNotSign) : QString();
                Put(CReportFile::Row(u"#L#",
                                     {(sameDate ? QString(kCostNotSign) : QString()) +
                                          CReportFile::Text(StoredDateToDisplay(delegateCosts.m_Date)),
                                      hidden + QStringLiteral("~%1").arg(delegateCosts.m_EmployeeID),
                                      hidden + CReportFile::Text(EmployeeName(delegateCosts.m_EmployeeID)),
                                      CReportFile::Text(delegateCosts.m_Description),
                                      CReportFile::Text(delegateCosts.m_CostType),
                                      QStringLiteral("~") + costDetailAmount(delegateCosts.m_Cost)}),
                    R, R);
                delegateTotal += delegateCosts.m_Cost;
            }
            Put(CReportFile::Row(u"#O#", {QString(), QString(), QString(), QString(), QString(),
                                          QStringLiteral(">") + costDetailAmount(delegateTotal)}),
                O, O);
            Put(QStringLiteral("\n") +
                    CReportFile::Row(
                        u"#O#", {QString(), QString(), QString(), QString(), QStringLiteral("Course Costs"),
                                 QStringLiteral(">") + costDetailAmount(courseTotal + delegateTotal)}),
                2 * O, 2 * O);
            courseGrand += courseTotal;
            delegateGrand += delegateTotal;
        }
    }
    SetContinuation(QString());
    Put(QStringLiteral("\n") + PaddedHeading({{"Grand Totals", 26}, {"", 23}}) +
            QStringLiteral("#O#Course Level Costs|<") + costDetailAmount(courseGrand) +
            QStringLiteral("|\n#O#Delegate Level Costs|<") + costDetailAmount(delegateGrand) +
            QStringLiteral("|\n#O#Grand Total|>") + costDetailAmount(courseGrand + delegateGrand) +
            QStringLiteral("|\n"),
        R + 3 * O, R + H + 3 * O);
    EndWriting(pInfo);
}
