/*
 * Lists qualifications either for one employee, whose number is picked up when the criteria are
 * set up, or for a department and location. InitCriteria fills the fields and picks the mode,
 * OnMode enables the fields that belong to it, and WriteQualifications reads the mode again when
 * printing to choose the criteria text and the SQL conditions. Rows arrive in one ordered read,
 * which lets an employee's further rows be recognised by comparing with the row before.
 */
#include "RepQualifications.h"

#include "BaseSet.h"
#include "JobReportCells.h"
#include "KybApp.h"
#include "QualificationListSet.h"
#include "ReportConditions.h"

#include <QWidget>

namespace {

// An employee's names.
class CQualificationHolderSet : public CBaseSet
{
public:
    // Must equal the number of RFX calls below.
    CQualificationHolderSet() { m_nFields = 2; }

    QString m_Surname;
    QString m_Firstname;

    // The fields are exchanged in the order in which InitCriteria selects them.
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Text(pFX, "[Surname]", m_Surname);
        RFX_Text(pFX, "[Firstname]", m_Firstname);
    }
};

constexpr qsizetype kQualificationNotesWidth = 180;

} // namespace

CRepQualifications::CRepQualifications(QWidget* parent)
    : CReportView(IDD, Family::Personnel, Orientation::Landscape, parent)
{
    // A date left empty leaves that side of the period open.
    m_bDatesRequired = false;
    m_bNoBreakWhileExporting = true;
    // Both buttons share one handler, which reads the state of the buttons instead of being told
    // which was pressed.
    OnCommand(IDC_CURRENT_EMPLOYEE, &CRepQualifications::OnMode);
    OnCommand(IDC_BY_DEPT_LOC, &CRepQualifications::OnMode);
}

void CRepQualifications::InitCriteria()
{
    FillAllAndCodes(IDC_QUALIFICATION, QStringLiteral("[v-qualificationlevel]"),
                    QStringLiteral("[QualCode]"));
    FillAllAndCodes(IDC_SUBJECT, QStringLiteral("[v-qualsubjects]"), QStringLiteral("[SubjectCode]"));
    // Zero stands for no employee, and is also the result when there is no application object.
    m_nEmployee = CKybApp::instance() ? CKybApp::instance()->GetPendingNumber() : 0;
    // Cleared first, so that when the read below fails or finds no row the title is empty and not
    // that of an earlier employee. The number is kept even then, and the report still selects by
    // it.
    m_strEmployee.clear();
    if (m_nEmployee != 0) {
        // Number 12 gives "12 - Surname, Firstname". Both names go in through one arg call, so a
        // percent sign in a surname is not taken for a placeholder.
        CQualificationHolderSet holder;
        if (OpenSet(QStringLiteral("SELECT [Surname], [Firstname] FROM [Employee] WHERE [empid] = %1")
                        .arg(m_nEmployee),
                    &holder, CRecordset::forwardOnly, CRecordset::readOnly) &&
            !holder.IsEOF())
            m_strEmployee =
                QStringLiteral("%1 - %2, %3").arg(m_nEmployee).arg(holder.m_Surname, holder.m_Firstname);
    }
    SetDlgItemText(IDC_EMPLOYEE_LABEL, m_nEmployee != 0 ? m_strEmployee : QStringLiteral("None"));
    GetDlgItem(IDC_CURRENT_EMPLOYEE)->setEnabled(m_nEmployee != 0);
    GetDlgItem(IDC_EMPLOYEE_LABEL)->setEnabled(m_nEmployee != 0);
    CheckRadioButton(IDC_CURRENT_EMPLOYEE, IDC_BY_DEPT_LOC,
                     m_nEmployee != 0 ? IDC_CURRENT_EMPLOYEE : IDC_BY_DEPT_LOC);
    // Called directly so that the fields agree with the button just checked.
    OnMode();
}

// Only enables or disables the fields: their values stay, and WriteQualifications ignores them for
// a single employee.
void CRepQualifications::OnMode()
{
    const bool byDeptLoc = IsChecked(IDC_BY_DEPT_LOC);
    for (int id : {int(IDC_DEPARTMENT), int(IDC_LOCATION), int(IDC_INCLUDE_LEAVERS)})
        GetDlgItem(id)->setEnabled(byDeptLoc);
}

void CRepQualifications::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    WriteQualifications(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CRepQualifications::WriteQualifications(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginWriting(pDC, pInfo))
        return;
    // The number is tested as well as the button, because a condition on employee 0 would stand
    // for nobody.
    const bool oneEmployee = m_nEmployee != 0 && IsChecked(IDC_CURRENT_EMPLOYEE);
    // The leavers box belongs to the selection by department and location: an employee's
    // own report lists his qualifications whether he has left or not.
    const bool leavers = oneEmployee || IsChecked(IDC_INCLUDE_LEAVERS);
    const QString department = Department();
    const QString location = Location();
    const QString qualification = ComboSelection(IDC_QUALIFICATION);
    const QString subject = ComboSelection(IDC_SUBJECT);

    const QString titles = ReportTitle();
    QString criteria;
    if (oneEmployee) {
        criteria =
            QStringLiteral("#T#Employee: ") + CReportFile::SafeCell(m_strEmployee) + QStringLiteral("\n\n");
    } else {
        // The leavers line is written only in this branch. For one employee the flag is true as
        // well, but there it is not a choice made by the user.
        criteria = QStringLiteral("\n") + DepartmentCriterion(department) + LocationCriterion(location);
        if (leavers)
            criteria += QStringLiteral("#E#Including Leavers\n");
    }
    criteria += QStringLiteral("#E#Qualification: ") + CReportFile::SafeCell(qualification) +
                QStringLiteral("\n#E#Subject: ") + CReportFile::SafeCell(subject) + QLatin1Char('\n') +
                DateCriterion(QStringLiteral("Start Date: "), m_strStartDate) +
                DateCriterion(QStringLiteral("End Date: "), m_strEndDate) + QLatin1Char('\n');
    const QString heading = QStringLiteral("#C#Employee ID,Employee Name                             "
                                           ",Qualification                                      "
                                           ",Subject                                            ,Date "
                                           "Passed,Grade                 ,Establishment        "
                                           "                                  ,\n");
    WriteFirstPage(titles + criteria + heading, titles + QStringLiteral("\n\n\n") + heading);

    // The conditions below are joined on as further AND terms, so kSelect has to end inside a
    // WHERE clause. Rows without a passing date are left out even when both dates of the period
    // are empty.
    QString sql =
        CQualificationListSet::kSelect + QStringLiteral(" AND [e-qualifications].[DatePassed] IS NOT NULL");
    sql +=
        ReportDateCondition(QStringLiteral("[e-qualifications].[DatePassed]"), m_strStartDate, m_strEndDate);
    sql += ReportCodeCondition(QStringLiteral("[e-qualifications].[QualCode]"), qualification);
    sql += ReportCodeCondition(QStringLiteral("[e-qualifications].[SubjectCode]"), subject);
    // Applied in both modes: a report on one employee is subject to it too.
    sql += ReportAccessCondition();
    if (oneEmployee) {
        sql += QStringLiteral(" AND [e-qualifications].[EmpID] = %1").arg(m_nEmployee);
    } else {
        sql += ReportCodeCondition(QStringLiteral("[Employee].[DeptCode]"), department);
        sql += ReportCodeCondition(QStringLiteral("[Employee].[LocCode]"), location);
    }
    sql += ReportLeaverCondition(leavers);
    // The order must come after the last condition, and must keep an employee's rows together,
    // because the loop below compares each row only with the one before.
    sql += CQualificationListSet::kOrder;

    CQualificationListSet set;
    if (OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly)) {
        // A value no employee number is expected to have, so the first row is not taken for a
        // repeat. Numbers 7, 7, 9 give new, repeated, new.
        long previous = -1;
        for (; !set.IsEOF(); set.MoveNext()) {
            QStringList cells =
                JobReportEmployeeCells(set.m_EmpID, set.m_Surname, set.m_Firstname, set.m_EmpID == previous);
            // Updated only after the cells are made; done earlier, each row would look like a
            // repeat.
            previous = set.m_EmpID;
            cells << CReportFile::Text(set.m_QualCode) << CReportFile::Text(set.m_SubjectCode)
                  << JobReportDate(set.m_DatePassed) << CReportFile::Text(set.m_Grade)
                  << CReportFile::Text(set.m_Establishment);
            WriteLine(CReportFile::Row(u"#L#", cells), m_nBodyHeight);
            // The notes follow their own row, so they must be written before the set moves on.
            WriteWrapped(set.m_Notes, kQualificationNotesWidth);
        }
    }
    EndWriting(pInfo);
}
