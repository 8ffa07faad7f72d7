/*
 * Builds the page headings shared by the catalogue reports and leaves the column titles and the
 * rows to the derived report, whose two methods OnPrint calls between BeginWriting and EndWriting.
 */
#include "CatalogueReportView.h"

#include "DataExchange.h"
#include "Exchange.h"

CCatalogueReportView::CCatalogueReportView(int formId, const QString& criterion, QWidget* parent)
    : CReportView(formId, Family::Personnel, Orientation::Standard, parent), m_strCriterion(criterion)
{
}

void CCatalogueReportView::DoDataExchange(CDataExchange* pDX)
{
    CReportView::DoDataExchange(pDX);
    DDX_CheckBox(pDX, IDC_NOT_IN_USE, m_bIncludeNotInUse);
}

void CCatalogueReportView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (BeginWriting(pDC, pInfo)) {
        QString heading = Heading();
        // The extra title goes in front of the heading's last character; WriteEntries must add the
        // matching cell under the same flag.
        if (m_bIncludeNotInUse)
            heading.insert(heading.size() - 1, QStringLiteral("In Use,"));
        const QString titles = ReportTitle() + QLatin1Char('\n');
        const QString criteria =
            m_bIncludeNotInUse ? m_strCriterion + QStringLiteral("\n\n") : QStringLiteral("\n");
        WriteFirstPage(titles + criteria + heading, titles + QLatin1Char('\n') + heading);
        WriteEntries();
        EndWriting(pInfo);
    }
    CBaseView::OnPrint(pDC, pInfo);
}
