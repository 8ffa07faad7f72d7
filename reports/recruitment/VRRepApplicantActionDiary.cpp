/*
 * Lists the applicant actions due up to one cut-off date, which is worked out from one of three
 * date modes. InitCriteria sets the opening values, and the three click handlers open only the
 * inputs that the checked mode uses. On saving, DoDataExchange turns the inputs into m_filter, and
 * whatever the mode, the result ends up in ActionDateTo. Title reads that same field, so it shows
 * the right date only after a saving exchange. Heading and Row describe the same five columns and
 * have to change together.
 */
#include "VRRepApplicantActionDiary.h"

#include "CalendarDlg.h"
#include "DataExchange.h"
#include "DateFunctions.h"
#include "Exchange.h"
#include "KybApp.h"
#include "RecruitmentFilters.h"
#include "RecruitmentRules.h"
#include "StandardExchange.h"
#include "VRApplicantAction.h"

#include <QLineEdit>

namespace {

// Gives year-month-day text with fixed positions, which Title cuts apart by index. An invalid date
// gives an empty string.
QString diaryHeldDate(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

CVRRepApplicantActionDiary::CVRRepApplicantActionDiary(QWidget* parent) : CVRActionReportView(IDD, parent)
{
    OnCommand(IDC_UP_TO, &CVRRepApplicantActionDiary::OnShowUpTo);
    OnCommand(IDC_NEXT, &CVRRepApplicantActionDiary::OnShowNext);
    OnCommand(IDC_OVERDUE, &CVRRepApplicantActionDiary::OnShowOverdue);
    OnCommand(IDC_CALENDAR, [this] {
        if (auto* edit = GetDlgItem<QLineEdit>(IDC_DATE))
            PickDate(this, edit);
    });
}

void CVRRepApplicantActionDiary::InitCriteria()
{
    // The base's opening has masked the date edit (1095 is the report date's id).
    m_strDate = diaryHeldDate(CRecruitmentRules::AddWorkingDays(QDate::currentDate(), 5));
    m_nDays = 5;
    m_nDateMode = UpToDate;
    // Without an application object or initials, m_strOwner keeps the value it had.
    if (CKybApp* app = CKybApp::instance(); app && !app->GetUserInitials().isEmpty())
        m_strOwner = app->GetUserInitials();
    // The buttons must be set before OnShowUpTo is called, because that handler returns at once
    // unless its own button is checked.
    for (int id : {IDC_UP_TO, IDC_NEXT, IDC_OVERDUE})
        CheckDlgButton(id, id == IDC_UP_TO ? 1 : 0);
    OnShowUpTo();
    FillAllAndKeys(IDC_ACTION, QStringLiteral("SELECT [Action] AS [keyfield] FROM [validVRAction] ORDER BY [Action]"));
    FillOwners();
}

void CVRRepApplicantActionDiary::OnShowUpTo()
{
    if (!IsChecked(IDC_UP_TO))
        return;
    EnableDlgItem(IDC_DAYS, false);
    EnableDlgItem(IDC_DATE, true);
    EnableDlgItem(IDC_CALENDAR, true);
}

void CVRRepApplicantActionDiary::OnShowNext()
{
    if (!IsChecked(IDC_NEXT))
        return;
    EnableDlgItem(IDC_DAYS, true);
    EnableDlgItem(IDC_DATE, false);
    EnableDlgItem(IDC_CALENDAR, false);
}

void CVRRepApplicantActionDiary::OnShowOverdue()
{
    if (!IsChecked(IDC_OVERDUE))
        return;
    for (int id : {IDC_DAYS, IDC_DATE, IDC_CALENDAR})
        EnableDlgItem(id, false);
}

void CVRRepApplicantActionDiary::DoDataExchange(CDataExchange* pDX)
{
    DDX_CBString(pDX, IDC_ACTION, m_strAction);
    DDX_CBString(pDX, IDC_OWNER, m_strOwner);
    // Overdue is the fallback: it is taken whenever neither of the other two buttons is checked.
    if (pDX->m_bSaveAndValidate)
        m_nDateMode = IsChecked(IDC_UP_TO) ? UpToDate : IsChecked(IDC_NEXT) ? NextWorkingDays : Overdue;
    // Loading fills both the date and the days. Saving reads only the input of the chosen mode, so
    // a bad value left in a disabled field cannot stop the report.
    if (!pDX->m_bSaveAndValidate || m_nDateMode == UpToDate)
        DDX_MaskDate(pDX, IDC_DATE, m_strDate, QStringLiteral("Invalid date."), true, true);
    if (!pDX->m_bSaveAndValidate || m_nDateMode == NextWorkingDays)
        DDX_Text(pDX, IDC_DAYS, m_nDays);
    if (!pDX->m_bSaveAndValidate)
        return;

    const QDate today = QDate::currentDate();
    m_filter.Reset();
    switch (m_nDateMode) {
    case UpToDate:
        m_filter.ActionDateTo = m_strDate.left(10);
        break;
    case NextWorkingDays:
        m_filter.ActionDateTo = diaryHeldDate(CRecruitmentRules::AddWorkingDays(today, m_nDays));
        break;
    default:
        // Overdue ends yesterday, so an action due today is not yet listed.
        m_filter.ActionDateTo = diaryHeldDate(today.addDays(-1));
        break;
    }
    m_filter.Action = Criterion(m_strAction);
    m_filter.ActionOwner = Criterion(m_strOwner);
    m_filter.ClosedState = 0;
    // Date and action, then the action's id, so that equal dates and actions list alike on
    // every database.
    m_filter.SortColumns = {9, 2, 1};
}

CVRActionFilter& CVRRepApplicantActionDiary::ListFilter() const
{
    return RecruitmentDiaryFilter();
}

QString CVRRepApplicantActionDiary::Title() const
{
    // The day is taken from index 8, the month from index 5 and the year from the first four
    // characters. An empty date would leave just the two slashes.
    const QString& date = m_filter.ActionDateTo;
    return QStringLiteral("#T#Recruitment Action Diary Dates Until - %1/%2/%3")
        .arg(date.mid(8, 2), date.mid(5, 2), date.left(4));
}

QString CVRRepApplicantActionDiary::Heading() const
{
    return QStringLiteral(
        "#C#Action Date ,Action                                   ,Vacancy            ,Applicant                                      ,Owner            ,\n");
}

QString CVRRepApplicantActionDiary::Row(const CVRApplicantAction& action) const
{
    return CReportFile::Row(u"#L#", {StoredDateToDisplay(action.ActionDate.left(10)), CReportFile::Text(action.Action),
                                     CReportFile::Text(action.VacancyRef), ApplicantCell(action),
                                     CReportFile::Text(action.ActionOwner)});
}
