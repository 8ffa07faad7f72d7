/*
 * Turns the choice on the Employee page into criteria lines and SQL conditions for the derived
 * reports. Small readers (CurrentEmployee, ByDepartmentAndLocation, IncludingLeavers, PageCombo)
 * answer from the controls, or from m_takenChoice while a writing runs off the window's thread.
 * BeforeWritingOffThread fills that copy and AfterWritingOffThread clears it. EmployeeLines and
 * EmployeeCondition build on the readers, so the same code serves both cases.
 */
#include "EmployeeTrainingReportView.h"

#include "KybApp.h"
#include "ReportConditions.h"
#include "WaitCursor.h"

#include <QComboBox>

CEmployeeTrainingReportView::CEmployeeTrainingReportView(int formId, Orientation orientation, QWidget* parent)
    : CReportView(formId, Family::Training, orientation, parent),
      m_pSheet(std::make_unique<CReportSheet>(QStringLiteral("Init"), this, 0))
{
    // Read once at construction and then kept, so a number pending later does not change this
    // window's employee.
    if (const CKybApp* app = CKybApp::instance())
        m_nEmployee = app->GetPendingNumber();
    m_pSheet->AddPage(&m_employeePage);
}

CEmployeeTrainingReportView::~CEmployeeTrainingReportView() = default;

void CEmployeeTrainingReportView::OnInitialUpdate()
{
    CReportView::OnInitialUpdate();
    CWaitCursor wait;
    // Created only now, when the derived constructors have added their own pages to the sheet.
    m_pSheet->CreateInView();
}

void CEmployeeTrainingReportView::BeforeWritingOffThread()
{
    CReportView::BeforeWritingOffThread();
    // Qt widgets may be used only on the GUI thread, so everything is read here beforehand. The
    // copy is built in a local while m_takenChoice is still empty, because the readers would
    // answer from m_takenChoice if it were set.
    EmployeeChoice choice{CurrentEmployee(), ByDepartmentAndLocation(), IncludingLeavers(),
                          m_employeePage.IsCreated()
                              ? m_employeePage.GetDlgItemText(CCourseSelectEmpPage::IDC_EMPLOYEE_LABEL)
                              : QString(),
                          PageCombo(CCourseSelectEmpPage::IDC_DEPARTMENT), PageCombo(CCourseSelectEmpPage::IDC_LOCATION)};
    m_takenChoice = std::move(choice);
}

void CEmployeeTrainingReportView::AfterWritingOffThread()
{
    // From here on the readers follow the controls again, so a choice changed since then counts
    // for the next report.
    m_takenChoice.reset();
    CReportView::AfterWritingOffThread();
}

bool CEmployeeTrainingReportView::CurrentEmployee() const
{
    if (m_takenChoice)
        return m_takenChoice->current;
    // Before the page has controls, the choice follows from how the window was opened: employee 12
    // means the current employee, 0 means not.
    return m_employeePage.IsCreated()
               ? m_employeePage.CheckedChoice() == CCourseSelectEmpPage::IDC_CURRENT_EMPLOYEE
               : m_nEmployee != 0;
}

bool CEmployeeTrainingReportView::ByDepartmentAndLocation() const
{
    if (m_takenChoice)
        return m_takenChoice->byDepartmentAndLocation;
    return m_employeePage.IsCreated() && m_employeePage.CheckedChoice() == CCourseSelectEmpPage::IDC_BY;
}

bool CEmployeeTrainingReportView::IncludingLeavers() const
{
    if (m_takenChoice)
        return m_takenChoice->leavers;
    const QWidget* box = m_employeePage.GetDlgItem(CCourseSelectEmpPage::IDC_INCLUDE_LEAVERS);
    // A tick in a disabled box does not count.
    return box && box->isEnabled() &&
           m_employeePage.IsDlgButtonChecked(CCourseSelectEmpPage::IDC_INCLUDE_LEAVERS);
}

QString CEmployeeTrainingReportView::PageCombo(int id) const
{
    // Every id but the department's gives the location, so a third combo would need its own case
    // here.
    if (m_takenChoice)
        return id == CCourseSelectEmpPage::IDC_DEPARTMENT ? m_takenChoice->department : m_takenChoice->location;
    const auto* combo = m_employeePage.GetDlgItem<QComboBox>(id);
    // A missing combo or one with nothing selected stands for all codes.
    if (!combo || combo->currentIndex() < 0)
        return kReportAllCodes;
    QString text = combo->currentText();
    // Only trailing blanks are removed: "HR  " becomes "HR", while leading blanks stay.
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

QString CEmployeeTrainingReportView::EmployeeLines() const
{
    if (CurrentEmployee())
        return QStringLiteral("#E#Employee: ") +
               CReportFile::SafeCell(m_takenChoice ? m_takenChoice->label
                                                   : m_employeePage.GetDlgItemText(
                                                         CCourseSelectEmpPage::IDC_EMPLOYEE_LABEL)) +
               QLatin1Char('\n');
    if (ByDepartmentAndLocation())
        return DepartmentCriterion(PageCombo(CCourseSelectEmpPage::IDC_DEPARTMENT)) +
               LocationCriterion(PageCombo(CCourseSelectEmpPage::IDC_LOCATION));
    // Reports on every employee get no line.
    return QString();
}

QString CEmployeeTrainingReportView::EmployeeCondition(const QString& column) const
{
    // Whichever way they are chosen, only employees the user may see.
    const QString access = ReportAccessCondition(column);
    // For employee 12 this gives " AND column = 12" followed by the access condition, so opening
    // the report for somebody does not bypass the user's access.
    if (CurrentEmployee())
        return QStringLiteral(" AND %1 = %2").arg(column).arg(m_nEmployee) + access;
    if (!ByDepartmentAndLocation())
        return access;
    // The codes as chosen, escaped; "<<BLANK>>" is the empty code, stored as '' or NULL.
    return QStringLiteral(" AND %1 IN (SELECT [Employee].[empid] FROM [Employee] WHERE 1 = 1").arg(column) +
           ReportCodeCondition(QStringLiteral("[Employee].[DeptCode]"),
                               PageCombo(CCourseSelectEmpPage::IDC_DEPARTMENT)) +
           ReportCodeCondition(QStringLiteral("[Employee].[LocCode]"),
                               PageCombo(CCourseSelectEmpPage::IDC_LOCATION)) +
           QLatin1Char(')') + access;
}
