/*
 * Finds employees by a list of skills the user builds up, and prints that list followed by the
 * qualifications of those found. OnAdd and OnRemove edit the list control, Criteria reads it back,
 * and SkillsCondition turns it into one nested SQL condition. While a copy taken by
 * BeforeWritingOffThread exists, Criteria returns that copy and leaves the control alone. The page
 * restart text is changed midway, because the criteria and the results have different headings.
 */
#include "RepSkillsMatching.h"

#include "JobReportCells.h"
#include "MessageBox.h"
#include "QualificationListSet.h"
#include "ReportConditions.h"
#include "SqlText.h"
#include "TypedListCtrl.h"

#include <QComboBox>

namespace {

// One skill against a row of [e-qualifications].
QString skillMatch(const SkillCriterion& skill)
{
    const QString table = QStringLiteral("[e-qualifications]");
    // "Any" still asks for a code: a row whose column is NULL does not match. The chosen code is
    // escaped because it is placed between quotes.
    const auto code = [&](const QString& column, const QString& chosen) {
        if (chosen == kReportAllCodes)
            return QStringLiteral("%1.%2 IS NOT NULL").arg(table, column);
        return QStringLiteral("%1.%2 = '%3'").arg(table, column, EscapeSqlQuotes(chosen));
    };
    // Stays empty when any grade will do, so unlike the two codes a NULL grade then passes. A
    // blank grade may be stored as NULL or as an empty text, and both are accepted.
    QString grade;
    if (skill.grade == kReportBlankCode)
        grade = QStringLiteral(" AND (%1.[Grade] IS NULL OR %1.[Grade] = '')").arg(table);
    else if (skill.grade != kReportAllCodes)
        grade = QStringLiteral(" AND %1.[Grade] = '%2'").arg(table, EscapeSqlQuotes(skill.grade));
    // The outer brackets keep the skill in one piece when it is joined by OR. Code X with any
    // subject and any grade becomes ([QualCode] = 'X' AND [SubjectCode] IS NOT NULL), each column
    // prefixed with the table.
    return QLatin1Char('(') + code(QStringLiteral("[QualCode]"), skill.qualification) +
           QStringLiteral(" AND ") + code(QStringLiteral("[SubjectCode]"), skill.subject) + grade +
           QLatin1Char(')');
}

} // namespace

CRepSkillsMatching::CRepSkillsMatching(QWidget* parent)
    : CReportView(IDD, Family::Personnel, Orientation::Standard, parent)
{
    m_bNoBreakWhileExporting = true;
    OnCommand(IDC_ADD, &CRepSkillsMatching::OnAdd);
    OnCommand(IDC_REMOVE, &CRepSkillsMatching::OnRemove);
}

void CRepSkillsMatching::InitCriteria()
{
    auto* andOr = GetDlgItem<QComboBox>(IDC_AND_OR);
    andOr->addItems({QStringLiteral("AND"), QStringLiteral("OR")});
    andOr->setCurrentIndex(0);
    FillAllAndCodes(IDC_QUALIFICATION, QStringLiteral("[v-qualificationlevel]"),
                    QStringLiteral("[QualCode]"));
    FillAllAndCodes(IDC_SUBJECT, QStringLiteral("[v-qualsubjects]"), QStringLiteral("[SubjectCode]"));
    FillAllAndCodes(IDC_GRADE, QStringLiteral("[v-Grades]"));
    // Must follow the fill above: position 1 puts the blank choice second, ahead of the codes.
    GetDlgItem<QComboBox>(IDC_GRADE)->insertItem(1, kReportBlankCode);
    // Criteria and OnAdd address these columns by number, 0 to 2, so their order must not change
    // alone.
    GetDlgItem<CTypedListCtrl>(IDC_CRITERIA)
        ->SetColumns(QStringLiteral("Qualification   ,Subject         ,Grade,"));
}

void CRepSkillsMatching::BeforeWritingOffThread()
{
    CReportView::BeforeWritingOffThread();
    // Criteria reads the control here only because no copy is held yet; a copy left from an
    // earlier writing would simply be returned again.
    m_takenCriteria = Criteria();
}

void CRepSkillsMatching::AfterWritingOffThread()
{
    // Dropping the copy makes Criteria read the list again, so later additions and removals are
    // seen.
    m_takenCriteria.reset();
    CReportView::AfterWritingOffThread();
}

QList<SkillCriterion> CRepSkillsMatching::Criteria() const
{
    if (m_takenCriteria)
        return *m_takenCriteria;
    const auto* list = GetDlgItem<CTypedListCtrl>(IDC_CRITERIA);
    QList<SkillCriterion> criteria;
    for (int row = 0; row < list->GetRowCount(); ++row)
        criteria.append({list->GetCellText(row, 0), list->GetCellText(row, 1), list->GetCellText(row, 2)});
    return criteria;
}

void CRepSkillsMatching::OnAdd()
{
    const SkillCriterion skill{ComboSelection(IDC_QUALIFICATION), ComboSelection(IDC_SUBJECT),
                               ComboSelection(IDC_GRADE)};
    // Two skills are equal only when all three fields are, so the same qualification may be listed
    // again with another subject or grade.
    if (Criteria().contains(skill)) {
        AfxMessageBox(QStringLiteral("Entry already exists."));
        return;
    }
    auto* list = GetDlgItem<CTypedListCtrl>(IDC_CRITERIA);
    list->SetTextCell(0, 0, skill.qualification);
    list->SetTextCell(0, 1, skill.subject);
    list->SetTextCell(0, 2, skill.grade);
    GetDlgItem(IDC_REMOVE)->setEnabled(true);
}

void CRepSkillsMatching::OnRemove()
{
    auto* list = GetDlgItem<CTypedListCtrl>(IDC_CRITERIA);
    const int row = list->GetSelectedRow();
    // A negative row means that nothing is selected.
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Please select a line."));
        return;
    }
    if (AfxMessageBox(QStringLiteral("Are you sure you want to delete this item?"), MB_YESNO) != IDYES)
        return;
    // The rows are counted after the deletion. Deleting row 2 of rows 0 to 3 selects row 1;
    // deleting the only row disables the Remove button, which OnAdd enables again.
    list->DeleteRow(row);
    if (list->GetRowCount() > 0)
        list->SelectRow(row - 1);
    else
        GetDlgItem(IDC_REMOVE)->setEnabled(false);
}

QString CRepSkillsMatching::SkillsCondition(const QList<SkillCriterion>& criteria, bool all)
{
    // Each further skill is a sub-query inside the previous one's condition: with AND an
    // employee's rows must match the first and his id be among the holders of the rest;
    // with OR either will do.
    const QString joiner = all ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
    QString condition;
    // Runs from the last skill to the first, so that the first ends up outermost. For A, B, C with
    // AND the passes give in(C), then in(B AND in(C)), then in(A AND in(B AND in(C))), where in()
    // is the sub-query on employee numbers. An empty list gives an empty condition, which a caller
    // must not join on with AND.
    for (qsizetype n = criteria.size() - 1; n >= 0; --n) {
        QString inner = skillMatch(criteria[n]);
        // Empty only on the first pass, when there is nothing to join yet.
        if (!condition.isEmpty())
            inner = QLatin1Char('(') + inner + joiner + condition + QLatin1Char(')');
        // Matching by employee number and not by row lets different rows of one employee satisfy
        // different skills, and brings in all his qualifications, not just those that matched.
        condition = QStringLiteral("[e-qualifications].[EmpID] IN (SELECT [e-qualifications].[EmpID] FROM "
                                   "[e-qualifications] WHERE %1)")
                        .arg(inner);
    }
    return condition;
}

void CRepSkillsMatching::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    WriteSkillsMatching(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CRepSkillsMatching::WriteSkillsMatching(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginWriting(pDC, pInfo))
        return;
    const QString department = Department();
    const QString location = Location();
    // Anything other than OR counts as AND.
    const bool all = ComboSelection(IDC_AND_OR) != QStringLiteral("OR");
    // Read once, so the skills printed and the skills searched for are the same.
    const QList<SkillCriterion> criteria = Criteria();

    const QString titles = ReportTitle();
    const QString criteriaHeading = QStringLiteral("#C#Qualification                                         "
                                                   " ,Subject                                          "
                                                   "      ,Grade                     ,\n");
    const QString header =
        titles + QStringLiteral("\n") + DepartmentCriterion(department) + LocationCriterion(location) +
        QStringLiteral("#E#Selection Criteria: ") +
        (all ? QStringLiteral("All of the following") : QStringLiteral("At least one of the following")) +
        QStringLiteral("\n\n") + criteriaHeading;
    WriteFirstPage(header, titles + criteriaHeading);
    // Room for two title lines, two empty lines and one heading line: heights of 20 and 15 give 40
    // + 45 = 85.
    const int restartPosition = 2 * m_nTitleHeight + 3 * m_nHeadingHeight;
    // Written while the restart text still carries the criteria heading, so a list that runs over
    // a page continues under the right columns.
    for (const SkillCriterion& skill : criteria)
        WriteLine(
            CReportFile::Row(u"#L#", {CReportFile::Text(skill.qualification),
                                      CReportFile::Text(skill.subject), CReportFile::Text(skill.grade)}),
            m_nBodyHeight);

    const QString resultsHeading =
        QStringLiteral("#C#Employee ID,Employee Name                     ,Date Passed,Qualification          "
                       "                        "
                       "   ,Subject                                           ,Grade     ,\n");
    // The results heading goes with its empty line and a first row; on a new page it follows
    // the titles' two empty lines, once.
    GetReportFile().SetRestart(titles + QStringLiteral("\n\n"), restartPosition);
    if (MakeRoomForHeading(m_nBodyHeight + m_nHeadingHeight, m_nBodyHeight))
        WriteLine(resultsHeading, m_nHeadingHeight);
    else
        WriteLine(QStringLiteral("\n") + resultsHeading, m_nBodyHeight + m_nHeadingHeight);
    // Set only after the heading has been written; any earlier, a page begun for that heading
    // would show it twice.
    GetReportFile().SetRestart(titles + QStringLiteral("\n\n") + resultsHeading, restartPosition);

    int employees = 0;
    // With no skills there is no condition to join on, so nothing is read and the report closes
    // with a count of 0.
    if (!criteria.isEmpty()) {
        QString sql =
            CQualificationListSet::kSelect + QStringLiteral(" AND ") + SkillsCondition(criteria, all);
        sql += ReportAccessCondition();
        sql += ReportCodeCondition(QStringLiteral("[Employee].[DeptCode]"), department);
        sql += ReportCodeCondition(QStringLiteral("[Employee].[LocCode]"), location);
        // Leavers are left out, and the report offers no choice to include them.
        sql += ReportLeaverCondition(false);
        sql += CQualificationListSet::kOrder;
        CQualificationListSet set;
        if (OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly)) {
            long previous = -1;
            for (; !set.IsEOF(); set.MoveNext()) {
                // Counts employees and not rows: numbers 4, 4, 9 give 2. This relies on kOrder
                // keeping an employee's rows together.
                const bool repeated = set.m_EmpID == previous;
                if (!repeated)
                    ++employees;
                previous = set.m_EmpID;
                QStringList cells =
                    JobReportEmployeeCells(set.m_EmpID, set.m_Surname, set.m_Firstname, repeated);
                cells << JobReportDate(set.m_DatePassed) << CReportFile::Text(set.m_QualCode)
                      << CReportFile::Text(set.m_SubjectCode) << CReportFile::Text(set.m_Grade);
                WriteLine(CReportFile::Row(u"#L#", cells), m_nBodyHeight);
            }
        }
    }
    // The height covers both the empty line and the total below it, so the two are placed as one
    // piece.
    WriteLine(QStringLiteral("\n") +
                  CReportFile::Row(u"#Z#", {QStringLiteral("Number of Employees:"),
                                            QString::number(employees), QString(), QString()}),
              m_nBodyHeight + m_nBoldHeight);
    EndWriting(pInfo);
}
