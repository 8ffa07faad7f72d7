/*
 * Puts one applicant-action filter to two uses: opening a list window on it, or printing the
 * actions it selects. Both paths read m_filter, while the derived window supplies the list to open
 * and the report's title, heading and row text. The combo helpers fill the criteria and turn the
 * chosen text back into filter values.
 */
#include "VRActionReportView.h"

#include "DocTemplate.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "OrganisationName.h"
#include "RecruitmentRules.h"
#include "TabSet.h"
#include "VRApplicantAction.h"

const QString CVRActionReportView::kAll = QStringLiteral("<<ALL>>");

CVRActionReportView::CVRActionReportView(int formId, QWidget* parent)
    : CReportView(formId, Family::Training, Orientation::Standard, parent)
{
    // Every later page restarts under the same five lines, counted as two titles and three
    // headings.
    m_bRestartCounted = false;
    OnCommand(IDC_SHOW, &CVRActionReportView::OnShow);
}

void CVRActionReportView::FillAllAndKeys(int id, const QString& sql)
{
    auto* combo = GetDlgItem<CLookupCombo>(id);
    if (!combo)
        return;
    // The catch-all entry goes in after the fill, so it lands at index 0 above the keys, and
    // selecting index 0 makes it the default.
    combo->clear();
    CTabSet keys;
    combo->FillFromRecordset(keys, &keys.m_keyfield, 0, sql, false, true);
    BindNoColumn(combo);
    combo->insertItem(0, kAll);
    combo->setCurrentIndex(0);
}

void CVRActionReportView::FillOwners()
{
    FillAllAndKeys(IDC_OWNER, QStringLiteral("SELECT [Initials] AS [keyfield] FROM [Users] ORDER BY [Initials]"));
}

QString CVRActionReportView::Criterion(const QString& text)
{
    return text == kAll ? QString() : text;
}

QString CVRActionReportView::ApplicantCell(const CVRApplicantAction& action)
{
    return QStringLiteral("(%1) ").arg(action.ApplicantID) + action.ApplicantName;
}

void CVRActionReportView::OnShow()
{
    if (!UpdateData(true))
        return;
    // The filter is handed over before the window opens, so a list that loads while opening can
    // already read it.
    ListFilter() = m_filter;
    CKybApp* app = CKybApp::instance();
    if (CDocTemplate* docTemplate = app ? app->GetDocTemplate(QLatin1String(ListView())) : nullptr)
        docTemplate->OpenDocumentFile();
}

void CVRActionReportView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (BeginWriting(pDC, pInfo)) {
        const QString header = QStringLiteral("#T#") + CReportFile::SafeCell(GetOrganisationName()) +
                               QLatin1Char('\n') + Title() + QStringLiteral("\n\n\n") + Heading();
        WriteFirstPage(header, header);
        GetReportFile().SetPosition(2 * m_nTitleHeight + 4 * m_nHeadingHeight);
        // A set that cannot be opened has shown why; the report then has no rows.
        QList<CVRApplicantAction> actions;
        CRecruitmentRules rules;
        rules.LoadApplicantActions(m_filter, actions);
        for (const CVRApplicantAction& action : actions)
            WriteLine(Row(action), m_nBodyHeight);
        EndWriting(pInfo);
    }
    // Runs even when BeginWriting declined and nothing was written in this call.
    CBaseView::OnPrint(pDC, pInfo);
}
