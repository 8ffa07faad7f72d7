/*
 * Writes the cost report of the chosen courses: for each course its own costs, then its delegates'
 * costs, with totals for each part, the course and the report. WriteCosts first reads the costs
 * and names into hashes keyed by course and employee, then walks the courses once and looks them
 * up there. Output goes through Put, which makes room before it writes, while SetContinuation
 * holds the lines a new page starts with and so must change as the writing moves from part to
 * part. A course to start with is left by SetInitialCourse before the view is constructed.
 */
#include "RepTrainingCostDetail.h"

#include "BaseSet.h"
#include "DateFunctions.h"
#include "DiariedCourseSet.h"
#include "EmpNameSet.h"
#include "ReportConditions.h"
#include "TrainingCostSet.h"

namespace {

long g_nNextCostDetailCourse = 0;

// Reading the course also clears it, so that a report opened later without SetInitialCourse starts
// with 0 and not with the course of the one before.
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

// Put in front of a date, employee number or name that repeats the row above.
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

// The height in tested must fit before anything is written; growth is the height passed on for the
// lines themselves. The first is the larger where a heading must not be parted from what follows
// it.
void CRepTrainingCostDetail::Put(const QString& lines, int tested, int growth)
{
    MakeRoom(tested);
    WriteBlock(lines, growth);
}

// Appending keeps the statement's order inside each course's list, so the caller's ORDER BY
// decides the order of the printed rows. A course without costs gets no key, and a set that does
// not open gives an empty hash.
QHash<long, QList<CRepTrainingCostDetail::CostRow>> CRepTrainingCostDetail::ReadCosts(const QString& sql,
                                                                                     bool courseCosts)
{
    QHash<long, QList<CostRow>> rows;
    CTrainingCostSet set(nullptr, courseCosts);
    if (OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly))
        for (; !set.IsEOF(); set.MoveNext())
            rows[set.m_DiariedCourseID].append(
                {set.m_Date, set.m_Description, set.m_CostType, set.m_EmployeeID, set.m_Cost});
    return rows;
}

QHash<long, QString> CRepTrainingCostDetail::EmployeeNames(const QString& idsSql)
{
    QHash<long, QString> names;
    CEmpNameSet set;
    if (OpenSet(QStringLiteral("[Employee] WHERE [Employee].[empid] IN (%1)").arg(idsSql), &set,
                CRecordset::forwardOnly, CRecordset::readOnly))
        for (; !set.IsEOF(); set.MoveNext())
            names.insert(set.m_empid, set.m_Surname + QStringLiteral(", ") + set.m_Firstname);
    return names;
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
    // Every cost of the report's courses in three statements, whatever the number of courses:
    // each list by course, a day's costs in the order they were booked, the same on every
    // database; the delegates' names with them.
    const QHash<long, QList<CostRow>> courseCostsOf =
        ReadCosts(QStringLiteral("[DiariedCourse_Cost]") +
                      JoinReportCourses(QStringLiteral("[DiariedCourse_Cost].[DiariedCourseID]")) +
                      QStringLiteral(" ORDER BY [DiariedCourse_Cost].[DiariedCourseID], [DiariedCourse_Cost].[Date], "
                                     "[DiariedCourse_Cost].[CourseCostID]"),
                  true);
    // This text has no ORDER BY because it serves twice: with one added to read the costs, and
    // behind a SELECT as the subquery for the names. Both thus cover the same rows under the same
    // access condition, which extends the WHERE 1 = 1.
    const QString delegateCosts = QStringLiteral("[DelegatePlace_Cost]") +
                                  JoinReportCourses(QStringLiteral("[DelegatePlace_Cost].[DiariedCourseID]")) +
                                  QStringLiteral(" WHERE 1 = 1") +
                                  ReportAccessCondition(QStringLiteral("[DelegatePlace_Cost].[EmployeeID]"));
    const QHash<long, QList<CostRow>> delegateCostsOf =
        ReadCosts(delegateCosts + QStringLiteral(" ORDER BY [DelegatePlace_Cost].[DiariedCourseID], "
                                                 "[DelegatePlace_Cost].[Date], [DelegatePlace_Cost].[EmployeeID], "
                                                 "[DelegatePlace_Cost].[DelegateCostID]"),
                  false);
    const QHash<long, QString> names =
        EmployeeNames(QStringLiteral("SELECT [DelegatePlace_Cost].[EmployeeID] FROM ") + delegateCosts);
    // Stands in for a course that has no key in a hash; the references in the loop bind to it, so
    // it must outlive them.
    const QList<CostRow> none;
    double courseGrand = 0;
    double delegateGrand = 0;
    CDiariedCourseSet course;
    if (OpenSet(CoursesSql(), &course, CRecordset::forwardOnly, CRecordset::readOnly)) {
        for (; !course.IsEOF(); course.MoveNext()) {
            const auto courseFound = courseCostsOf.constFind(course.m_DiariedCourseID);
            const QList<CostRow>& courseCosts = courseFound == courseCostsOf.cend() ? none : *courseFound;
            const auto delegateFound = delegateCostsOf.constFind(course.m_DiariedCourseID);
            // Inside the loop this name hides the SQL text of the same name.
            const QList<CostRow>& delegateCosts = delegateFound == delegateCostsOf.cend() ? none : *delegateFound;
            const bool anyCourseCost = !courseCosts.isEmpty();
            const bool anyDelegateCost = !delegateCosts.isEmpty();
            if (!anyCourseCost && !anyDelegateCost && !m_costsPage.m_bShowWithoutCosts)
                continue;
            const QString courseLine = QStringLiteral("\n#E#Course: ") +
                                       CReportFile::SafeCell(StoredDateToDisplay(course.m_StartDate)) +
                                       QStringLiteral(", ") + CReportFile::SafeCell(course.m_CourseCode) +
                                       QStringLiteral(" - ") + CReportFile::SafeCell(course.m_Description) +
                                       QLatin1Char('\n');
            // Cleared first, or a page break made by this line would repeat the course before it
            // at the top of the new page.
            SetContinuation(QString());
            // The test covers the course line (R + E), the section headings (R + 2 * H) and one
            // body row (R), which makes E + 3 * R + 2 * H, so a course line is not left alone at
            // the foot of a page.
            Put(courseLine, E + 3 * R + 2 * H, R + E);
            SetContinuation(courseLine);

            // Each section's headings go on with its first row: a cost, or the total when it has none.
            Put(courseSection, R + 2 * H + (anyCourseCost ? R : O), R + 2 * H);
            // A page that breaks among the costs starts with the course and its section.
            SetContinuation(courseLine + courseSection);
            double courseTotal = 0;
            QString previousDate;
            bool first = true;
            for (const CostRow& cost : courseCosts) {
                // The rows of a course come in date order, so comparing with the row before is
                // enough to find a repeated date; the flag keeps the opening row from being
                // compared.
                const bool sameDate = !first && cost.date == previousDate;
                first = false;
                previousDate = cost.date;
                Put(CReportFile::Row(u"#L#", {(sameDate ? QString(kCostNotSign) : QString()) +
                                                  CReportFile::Text(StoredDateToDisplay(cost.date)),
                                              CReportFile::Text(cost.description),
                                              CReportFile::Text(cost.costType),
                                              QStringLiteral("~") + costDetailAmount(cost.cost)}),
                    R, R);
                courseTotal += cost.cost;
            }
            Put(CReportFile::Row(u"#O#", {QString(), QString(), QString(),
                                          QStringLiteral(">") + costDetailAmount(courseTotal)}),
                O, O);

            // Back to the course line alone, so a break here repeats neither the course level
            // headings nor the delegate headings about to be written.
            SetContinuation(courseLine);
            Put(delegateSection, R + 2 * H + (anyDelegateCost ? R : O), R + 2 * H);
            SetContinuation(courseLine + delegateSection);
            double delegateTotal = 0;
            long previousEmployee = 0;
            // previousDate still holds the last course level date; without this reset a first
            // delegate cost of the same day would be marked as a repeat.
            first = true;
            for (const CostRow& cost : delegateCosts) {
                const bool sameDate = !first && cost.date == previousDate;
                // An employee counts as repeated only within one date: employee 7 twice on one day
                // is marked in the second row, but shown afresh on the next day.
                const bool sameEmployee = sameDate && cost.employee == previousEmployee;
                first = false;
                previousDate = cost.date;
                previousEmployee = cost.employee;
                const QString hidden = sameEmployee ? QString(kCostNotSign) : QString();
                // An employee without an entry in the names gets a lone comma, the form an empty
                // surname and first name would give.
                Put(CReportFile::Row(u"#L#",
                                     {(sameDate ? QString(kCostNotSign) : QString()) +
                                          CReportFile::Text(StoredDateToDisplay(cost.date)),
                                      hidden + QStringLiteral("~%1").arg(cost.employee),
                                      hidden + CReportFile::Text(names.value(cost.employee, QStringLiteral(", "))),
                                      CReportFile::Text(cost.description),
                                      CReportFile::Text(cost.costType),
                                      QStringLiteral("~") + costDetailAmount(cost.cost)}),
                    R, R);
                delegateTotal += cost.cost;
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
    // The totals belong to no course, so a page they start carries no course line. They are
    // written even when no course was listed, and then show 0.00.
    SetContinuation(QString());
    Put(QStringLiteral("\n") + PaddedHeading({{"Grand Totals", 26}, {"", 23}}) +
            QStringLiteral("#O#Course Level Costs|<") + costDetailAmount(courseGrand) +
            QStringLiteral("|\n#O#Delegate Level Costs|<") + costDetailAmount(delegateGrand) +
            QStringLiteral("|\n#O#Grand Total|>") + costDetailAmount(courseGrand + delegateGrand) +
            QStringLiteral("|\n"),
        R + 3 * O, R + H + 3 * O);
    EndWriting(pInfo);
}
