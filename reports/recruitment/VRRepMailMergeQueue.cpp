/*
 * Lists the applicant actions that have a letter template, chosen by owner and template.
 * InitCriteria fills the two lists and presets the owner, DoDataExchange rebuilds m_filter from
 * the choices on each save, and Heading and Row lay out the same four columns, so they have to
 * change together.
 */
#include "VRRepMailMergeQueue.h"

#include "DataExchange.h"
#include "KybApp.h"
#include "RecruitmentFilters.h"
#include "StandardExchange.h"
#include "VRApplicantAction.h"

CVRRepMailMergeQueue::CVRRepMailMergeQueue(QWidget* parent) : CVRActionReportView(IDD, parent) {}

void CVRRepMailMergeQueue::InitCriteria()
{
    FillOwners();
    FillAllAndKeys(IDC_TEMPLATE, QStringLiteral("SELECT [Description] AS [keyfield] FROM [VRStdDoc] ORDER BY [Description]"));
    // The initials are taken over even when they are empty, unlike in the diary, which then keeps
    // its earlier owner.
    if (CKybApp* app = CKybApp::instance())
        m_strOwner = app->GetUserInitials();
}

void CVRRepMailMergeQueue::DoDataExchange(CDataExchange* pDX)
{
    DDX_CBString(pDX, IDC_OWNER, m_strOwner);
    DDX_CBString(pDX, IDC_TEMPLATE, m_strTemplate);
    if (!pDX->m_bSaveAndValidate)
        return;
    // Starts from a clear filter, so that no criterion of an earlier run stays in force.
    m_filter.Reset();
    m_filter.ActionOwner = Criterion(m_strOwner);
    m_filter.TemplatePattern = Criterion(m_strTemplate);
    // Takes open and closed actions alike, where the diary's 0 takes the open ones only.
    m_filter.ClosedState = 2;
    m_filter.TemplateTest = true;
    m_filter.TemplateMode = 0;
    // Template, vacancy and applicant, then the action's id, so that one applicant's letters
    // of one template list alike on every database.
    m_filter.SortColumns = {6, 4, 3, 1};
}

CVRActionFilter& CVRRepMailMergeQueue::ListFilter() const
{
    return RecruitmentQueueFilter();
}

QString CVRRepMailMergeQueue::Title() const
{
    return QStringLiteral("#T#Recruitment Mail Merge Letters");
}

QString CVRRepMailMergeQueue::Heading() const
{
    return QStringLiteral(
        "#C#Template                                              ,Vacancy                   ,Applicant                                             ,Owner                     ,\n");
}

QString CVRRepMailMergeQueue::Row(const CVRApplicantAction& action) const
{
    return CReportFile::Row(u"#L#", {CReportFile::Text(action.DocTemplate), CReportFile::Text(action.VacancyRef),
                                     ApplicantCell(action), CReportFile::Text(action.ActionOwner)});
}
