#include "OpenAbsenceConflictsDlg.h"

#include "AbsenceIds.h"
#include "DateFunctions.h"
#include "DeptLocChoices.h"
#include "ExecuteStatement.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "MessageBox.h"
#include "OpenEndedAbsenceThread.h"
#include "StandardExchange.h"
#include "SystemParameters.h"
#include "TableGuards.h"
#include "UserAccess.h"
#include "UserEvent.h"

#include <QDate>

namespace {

// The combo's chosen text; the kept one when nothing is chosen.
void takeChoice(CLookupCombo* combo, QString& kept)
{
    if (combo && combo->currentIndex() >= 0)
        kept = combo->currentText().trimmed();
}

} // namespace

OpenAbsenceCriteria& GetOpenAbsenceCriteria()
{
    static OpenAbsenceCriteria criteria;
    return criteria;
}

COpenAbsenceConflictsDlg::COpenAbsenceConflictsDlg(QWidget* parent) : CDialog(IDD, parent)
{
}

bool COpenAbsenceConflictsDlg::OnInitDialog()
{
    OpenAbsenceCriteria& criteria = GetOpenAbsenceCriteria();
    m_nCheckHolidays = criteria.checkHolidays ? 1 : 0;
    m_nCheckCourses = criteria.checkCourses ? 1 : 0;
    const bool result = CDialog::OnInitDialog();
    // The choices start at "<<ALL>>" each time; the last ones are not chosen again.
    FillLocChoiceCombo(GetDlgItem<CLookupCombo>(IDC_LOCATION));
    FillDeptChoiceCombo(GetDlgItem<CLookupCombo>(IDC_DEPARTMENT));
    criteria.startUpRun = false;
    return result;
}

void COpenAbsenceConflictsDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_HOLIDAYS, m_nCheckHolidays);
    DDX_Check(pDX, IDC_COURSES, m_nCheckCourses);
}

void COpenAbsenceConflictsDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    OpenAbsenceCriteria& criteria = GetOpenAbsenceCriteria();
    criteria.checkHolidays = m_nCheckHolidays != 0;
    criteria.checkCourses = m_nCheckCourses != 0;
    takeChoice(GetDlgItem<CLookupCombo>(IDC_DEPARTMENT), criteria.dept);
    takeChoice(GetDlgItem<CLookupCombo>(IDC_LOCATION), criteria.loc);
    // The shared condition escapes the codes it quotes.
    const QString deptLoc = DeptLocCondition(criteria.dept, criteria.loc);
    criteria.employeeCondition = deptLoc.isEmpty() ? QString() : QStringLiteral(" AND ") + deptLoc;
    // Should the command then find nobody to check, the next start still runs its check
    // that day. Only that date is written: the cached row may be older than settings
    // another user has changed since.
    const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    const GuardKeptAnotherWay stamp("the date the open-ended absences were brought up to, written alone; the "
                                    "parameters window's save finds it as read");
    if (ExecuteStatement(QStringLiteral("UPDATE [SystemParameters] SET [AbsencesUpdated] = %1")
                             .arg(StoredDateToSql(yesterday))))
        GetSystemParameters().m_AbsencesUpdated = yesterday;
    EndDialog(IDOK);
}

void RunOpenAbsenceConflicts(QWidget* mainWindow)
{
    COpenAbsenceConflictsDlg dialog(mainWindow);
    if (dialog.DoModal() != IDOK)
        return;
    const long count = CountOpenEndedAbsences();
    if (count < 0)
        return;
    if (count < 1) {
        AfxMessageBox(QStringLiteral("There are no employees with open ended absences."), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The marker opens the list even when the check finds nothing.
    if (CKybApp* app = CKybApp::instance())
        app->m_openEndedAbsenceConflicts.append(QStringLiteral("?"));
    SendUserMessage(mainWindow, WMU_START_ABSENCE_CHECK);
}
