/*
 * Prints the training needs of the chosen employees, a line for each need, with the employee's id
 * and name marked as repeats after the first line. DoDataExchange takes the criteria from the
 * sheet's two pages and checks them; OnPrint then has WriteNeeds build the heading, run NeedsSql
 * and write the rows before the base view prints. The date and status choices are applied in the
 * statement, but leavers are left out row by row while reading.
 */
#include "RepTrainingNeeds.h"

#include "CourseSearchCriteria.h"
#include "DataExchange.h"
#include "DateFunctions.h"
#include "TrainingNeedReportSet.h"

namespace {

// Put before the id and name cells of a line that repeats the employee of the line before it.
const QChar kNeedsNotSign(0x00AC);

} // namespace

CRepTrainingNeeds::CRepTrainingNeeds(QWidget* parent)
    : CEmployeeTrainingReportView(IDD, Orientation::Standard, parent)
{
    m_nReserve = 5;
    m_bTestLineHeight = true;
    m_pSheet->AddPage(&m_datePage);
    m_pSheet->AddPage(&m_advancedPage);
}

void CRepTrainingNeeds::DoDataExchange(CDataExchange* pDX)
{
    CReportView::DoDataExchange(pDX);
    if (!TakeSheetValues(pDX, *m_pSheet))
        return;
    CheckCourseCriteria(
        pDX, *m_pSheet,
        {{m_advancedPage.m_bShowCompleted || m_advancedPage.m_bShowOutstanding, &m_advancedPage,
          CTrainingNeedAdvancedPage::IDC_COMPLETED,
          QStringLiteral("You must include either Completed or Outstanding training needs.")}});
}

QString CRepTrainingNeeds::NeedsSql() const
{
    QString sql =
        QStringLiteral("SELECT [Employee_TrainingNeed].[EmployeeID], [Employee_TrainingNeed].[TrainingNeed], "
                       "[Employee_TrainingNeed].[CourseCode], [Employee_TrainingNeed].[TargetDate], "
                       "[Employee_TrainingNeed].[Status], "
                       "[Employee_TrainingNeed].[Narrative], [Employee].[Surname], [Employee].[Firstname], "
                       "[Employee].[left] FROM "
                       "[Employee_TrainingNeed] LEFT JOIN [Employee] ON [Employee].[empid] = "
                       "[Employee_TrainingNeed].[EmployeeID] "
                       "WHERE 1 = 1");
    // The mode is tested as well as the date, since the page keeps a date typed earlier when all
    // needs are chosen again.
    if (m_datePage.m_nMode == 1 && !m_datePage.m_strTargetDate.isEmpty())
        sql += QStringLiteral(" AND [Employee_TrainingNeed].[TargetDate] <= ") +
               StoredDateToSql(m_datePage.m_strTargetDate);
    // Equal flags add no condition. DoDataExchange asks for at least one box, so equal means both;
    // with only Outstanding ticked the flags are false and true, and the second test picks
    // 'Outstanding'.
    if (m_advancedPage.m_bShowCompleted != m_advancedPage.m_bShowOutstanding)
        sql += m_advancedPage.m_bShowOutstanding
                   ? QStringLiteral(" AND [Employee_TrainingNeed].[Status] = 'Outstanding'")
                   : QStringLiteral(" AND [Employee_TrainingNeed].[Status] = 'Completed'");
    sql += EmployeeCondition(QStringLiteral("[Employee_TrainingNeed].[EmployeeID]"));
    // Needs of one day in the order of their names, the same on every database.
    return sql + QStringLiteral(
                     " ORDER BY [Employee_TrainingNeed].[EmployeeID], [Employee_TrainingNeed].[TargetDate], "
                     "[Employee_TrainingNeed].[TrainingNeed]");
}

void CRepTrainingNeeds::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    WriteNeeds(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CRepTrainingNeeds::WriteNeeds(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginWriting(pDC, pInfo))
        return;
    const bool both = m_advancedPage.m_bShowCompleted && m_advancedPage.m_bShowOutstanding;
    QString lines = EmployeeLines();
    if (m_datePage.m_nMode == 1 && !m_datePage.m_strTargetDate.isEmpty())
        lines += QStringLiteral("#E#Needs With Target Date Up To: ") +
                 StoredDateToDisplay(m_datePage.m_strTargetDate) + QLatin1Char('\n');
    if (!both)
        lines += m_advancedPage.m_bShowCompleted ? QStringLiteral("#E#Completed Needs Only\n")
                                                 : QStringLiteral("#E#Outstanding Needs Only\n");
    const QString leavers = IncludingLeavers() ? QStringLiteral("#E#Including Leavers\n") : QString();
    QString heading = PaddedHeading({{"Employee ID", 13},
                                     {"Employee Name", 37},
                                     {"Training Need", 53},
                                     {"Course Code", 24},
                                     {"Target Date", 15}},
                                    true);
    // The extra column, 20 characters in all, goes in before the heading's last character rather
    // than after it, and the rows below add their status cell under the same test.
    if (both)
        heading.insert(heading.size() - 1,
                       QStringLiteral("|") + QStringLiteral("Status").leftJustified(18) + QLatin1Char(','));
    const QString titles = ReportTitle() + QLatin1Char('\n');
    WriteFirstPage(titles + lines + leavers + heading, titles + lines + heading);

    CTrainingNeedReportSet need;
    if (OpenSet(NeedsSql(), &need, CRecordset::forwardOnly, CRecordset::readOnly)) {
        const bool showLeavers = ShowsLeavers();
        bool anyWritten = false;
        long previous = 0;
        for (; !need.IsEOF(); need.MoveNext()) {
            if (need.m_left && !showLeavers)
                continue;
            // anyWritten keeps the first line from matching the starting value 0 of previous.
            // Leavers passed over above change neither, so a skipped row cannot make the next one
            // look like a repeat. For employees 7, 7, 9 the results are false, true, false.
            const bool again = anyWritten && need.m_EmployeeID == previous;
            anyWritten = true;
            previous = need.m_EmployeeID;
            const QString hidden = again ? QString(kNeedsNotSign) : QString();
            // The repeat mark takes the place of the leading ~ on the id: two needs of employee 7
            // give ~7 and then ¬7.
            QStringList cells{(again ? hidden : QStringLiteral("~")) + QString::number(need.m_EmployeeID),
                              hidden +
                                  CReportFile::Text(need.m_Surname + QStringLiteral(", ") + need.m_Firstname),
                              CReportFile::Text(need.m_TrainingNeed), CReportFile::Text(need.m_CourseCode),
                              StoredDateToDisplay(need.m_TargetDate)};
            if (both)
                cells << CReportFile::Text(need.m_Status);
            WriteLine(CReportFile::Row(u"#L#", cells), m_nBodyHeight);
        }
    }
    EndWriting(pInfo);
}
