/*
 * Writes one line per post, counting its holders with a query of its own and taking that count
 * from the positions. The criteria, heading and post statement come from CRepPost, so both reports
 * list the same posts for the same setting, though here a post without holders still gets its
 * line.
 */
#include "RepPostSummary.h"

#include "EmployeeJobSet.h"
#include "PostSet.h"
#include "RepPost.h"

CRepPostSummary::CRepPostSummary(QWidget* parent)
    : CReportView(IDD, Family::Personnel, Orientation::Standard, parent)
{
}

void CRepPostSummary::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    WritePostSummary(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CRepPostSummary::WritePostSummary(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginWriting(pDC, pInfo))
        return;
    const bool inactive = IsChecked(IDC_INACTIVE_POSTS);
    const QString titles = ReportTitle();
    const QString heading =
        CRepPost::PostHeading(QStringLiteral("Post                                                   "
                                             ",Positions      ,Shares         ,Staff     "
                                             "     ,Vacancies      ,"),
                              inactive);
    WriteFirstPage(titles + CRepPost::PostCriteria(inactive) + QStringLiteral("\n") + heading,
                   titles + QStringLiteral("\n\n") + heading);

    CPostSet posts;
    if (OpenSet(CRepPost::PostsStatement(inactive), &posts, CRecordset::forwardOnly, CRecordset::readOnly)) {
        for (; !posts.IsEOF(); posts.MoveNext()) {
            // Made anew for each post, so one post's rows and open state cannot carry over to the
            // next.
            CEmployeeJobSet holders;
            CEmployeeJobSet::OpenPostHolders(posts.m_keyfield, holders);
            // With 2 positions and 3 holders this ends at 3 and the vacancies cell reads "~-1".
            int staff = 0;
            // IsOpen is tested first, since a set that did not open has no rows to step through;
            // such a post counts 0 staff.
            for (; holders.IsOpen() && !holders.IsEOF(); holders.MoveNext())
                ++staff;
            // Vacancies may go below zero and take no account of the shares.
            QStringList cells{CReportFile::Text(posts.m_keyfield), QStringLiteral("~%1").arg(posts.m_number),
                              QStringLiteral("~%1").arg(posts.m_shares), QStringLiteral("~%1").arg(staff),
                              QStringLiteral("~%1").arg(posts.m_number - staff)};
            // This condition must match the one given to PostHeading, or cells and columns would
            // differ in number.
            if (inactive)
                cells << (posts.m_inuse ? QStringLiteral("Yes") : QStringLiteral("No"));
            WriteLine(CReportFile::Row(u"#L#", cells), m_nBodyHeight);
        }
    }
    EndWriting(pInfo);
}
