/*
 * Prints training records grouped by employee, with cost, expenses and their sum totalled for each
 * employee and for the whole report. WriteRecords reads the criteria, writes the titles and then
 * walks the rows of RecordsSql once, forward only. That single pass depends on the statement's
 * order by employee: sums collects the current employee's amounts until the id changes, when they
 * are printed, added to totals and cleared. BreakBeforeTotals runs before each totals block, and
 * the grand totals follow the last row.
 */
#include "RepTrain.h"

#include "DateFunctions.h"
#include "ReportConditions.h"
#include "TrainingRecordSet.h"

namespace {

// Put before the id and name cells on an employee's second and later records.
const QChar kTrainNotSign(0x00AC);

} // namespace

CRepTrain::CRepTrain(QWidget* parent) : CReportView(IDD, Family::Personnel, Orientation::Landscape, parent) {}

void CRepTrain::InitCriteria()
{
    FillAllAndCodes(IDC_COURSE, QStringLiteral("[v-courses]"));
}

QString CRepTrain::RecordsSql(const QString& department, const QString& location, const QString& course) const
{
    // The employees are chosen in the statement: the rows a walk testing each record's
    // employee would print, and the course's description with them.
    QString sql = QStringLiteral(
        "SELECT [e-training].[empid], [e-training].[CourseDate], [e-training].[CourseCode], "
        "[e-training].[DurationDays], [e-training].[Type], [e-training].[Cost], [e-training].[Expenses], "
        "[e-training].[Notes], [Employee].[Surname], [Employee].[Firstname], [v-courses].[Description] FROM "
        "([e-training] INNER JOIN [Employee] ON [e-training].[empid] = [Employee].[empid]) LEFT JOIN "
        "[v-courses] "
        "ON [v-courses].[keyfield] = [e-training].[CourseCode] WHERE 1 = 1");
    sql += ReportDateCondition(QStringLiteral("[e-training].[CourseDate]"), m_strStartDate, m_strEndDate);
    sql += ReportCodeCondition(QStringLiteral("[e-training].[CourseCode]"), course);
    sql += ReportCodeCondition(QStringLiteral("[Employee].[DeptCode]"), department);
    sql += ReportCodeCondition(QStringLiteral("[Employee].[LocCode]"), location);
    sql += ReportLeaverCondition(false);
    sql += ReportAccessCondition();
    // The order by employee is what makes WriteRecords' grouping work; rows of one employee that
    // were apart would give several subtotals.
    return sql + QStringLiteral(" ORDER BY [e-training].[empid], [e-training].[CourseDate]");
}

QString CRepTrain::Amount(double amount, bool symbol) const
{
    // An export gets plain figures with two decimals, such as 1250.00, whatever symbol says;
    // otherwise symbol is inverted for FormatCurrency's second argument.
    return m_bExporting ? QString::asprintf("%.2f", amount) : FormatCurrency(amount, !symbol);
}

void CRepTrain::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    WriteRecords(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CRepTrain::BreakBeforeTotals()
{
    CReportFile& file = GetReportFile();
    // The room asked for is one totals line and two body lines. The empty line is written only
    // when MakeRoom returns true.
    if (!file.MakeRoom(2 * m_nBodyHeight + m_nTotalsHeight, 4, true))
        return;
    WriteBlock(QStringLiteral("\n"), m_nBodyHeight);
}

void CRepTrain::WriteRecords(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginWriting(pDC, pInfo))
        return;
    const QString department = Department();
    const QString location = Location();
    const QString course = ComboSelection(IDC_COURSE);

    const QString titles = ReportTitle();
    const QString criteria =
        QStringLiteral("\n") + DepartmentCriterion(department) + LocationCriterion(location) +
        DateCriterion(QStringLiteral("Start Date: "), m_strStartDate) +
        DateCriterion(QStringLiteral("End Date: "), m_strEndDate) + QStringLiteral("#E#Course: ") +
        CReportFile::SafeCell(course) + QLatin1Char('\n');
    const QString heading = QStringLiteral("\n") + PaddedHeading({{"Employee ID", 11},
                                                                  {"Employee Name", 33},
                                                                  {"Course Code", 34},
                                                                  {"Course Description", 45},
                                                                  {"Course Date", 14},
                                                                  {"Duration", 8},
                                                                  {"Cost", 14},
                                                                  {"Expenses", 11},
                                                                  {"Total Cost", 16}});
    WriteFirstPage(titles + criteria + heading, titles + QStringLiteral("\n") + heading);

    double sums[3] = {0, 0, 0};
    double totals[3] = {0, 0, 0};
    // The label goes in the fifth cell and the amounts in the last three of nine, in line with
    // Cost, Expenses and Total Cost. The caller's rule character leads each amount: < for
    // subtotals, > for grand totals.
    const auto totalsLine = [this](const QString& label, QChar rule, const double amounts[3]) {
        return CReportFile::Row(u"#O#", {QString(), QString(), QString(), QString(), label, QString(),
                                         rule + Amount(amounts[0], true), rule + Amount(amounts[1], true),
                                         rule + Amount(amounts[2], true)});
    };
    CTrainingRecordSet set;
    if (OpenSet(RecordsSql(department, location, course), &set, CRecordset::forwardOnly,
                CRecordset::readOnly)) {
        bool firstOfEmployee = true;
        while (!set.IsEOF()) {
            // Kept before MoveNext replaces the row, to be compared with the next one.
            const long employee = set.m_empid;
            const QString hidden = firstOfEmployee ? QString() : QString(kTrainNotSign);
            const double total = set.m_Cost + set.m_Expenses;
            WriteLine(
                CReportFile::Row(
                    u"#L#", {hidden + QStringLiteral("~") + QString::number(employee),
                             hidden + CReportFile::Text(set.m_Surname + QLatin1Char(',') + set.m_Firstname),
                             CReportFile::Text(set.m_CourseCode), CReportFile::Text(set.m_CourseDescription),
                             StoredDateToDisplay(set.m_CourseDate),
                             QStringLiteral("~") + QString::asprintf("%.2f", double(set.m_DurationDays)),
                             QStringLiteral("~") + Amount(set.m_Cost, false),
                             QStringLiteral("~") + Amount(set.m_Expenses, false),
                             QStringLiteral("~") + Amount(total, false)}),
                m_nBodyHeight);
            sums[0] += set.m_Cost;
            sums[1] += set.m_Expenses;
            sums[2] += total;
            // The notes follow their record on wrapped lines; a record without notes takes none.
            if (!set.m_Notes.isEmpty())
                WriteWrapped(set.m_Notes);
            // The empty line after a record is written without a test.
            WriteBlock(QStringLiteral("\n"), m_nBodyHeight);
            set.MoveNext();
            // The end of the set counts as a change of employee, so the last one gets subtotals
            // too. The id is read only when a row remains. Records of 100 + 20 and 50 + 0 for one
            // employee give the subtotals 150, 20 and 170.
            firstOfEmployee = set.IsEOF() || set.m_empid != employee;
            if (!firstOfEmployee)
                continue;
            BreakBeforeTotals();
            WriteBlock(totalsLine(QStringLiteral("Subtotals:"), QLatin1Char('<'), sums) +
                           QStringLiteral("\n"),
                       m_nTotalsHeight + m_nBodyHeight);
            for (int n = 0; n < 3; ++n) {
                // Cleared after being added, so the next employee starts from zero.
                totals[n] += sums[n];
                sums[n] = 0;
            }
        }
    }
    // Reached with no rows or a failed opening as well, when the grand totals are zeros.
    BreakBeforeTotals();
    WriteBlock(QStringLiteral("\n") + totalsLine(QStringLiteral("Grand Totals:"), QLatin1Char('>'), totals) +
                   QStringLiteral("\n"),
               m_nTotalsHeight + 2 * m_nBodyHeight);
    EndWriting(pInfo);
}
