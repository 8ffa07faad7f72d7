#include "CaseView.h"

#include "ReportConditions.h"

CCaseView::CCaseView(int formId, const CaseReportTexts& texts, QWidget* parent)
    : CReportView(formId, Family::Personnel, Orientation::Standard, parent), m_texts(texts)
{
    // A row counts its own height; a new page restarts at the height of its titles, two
    // empty lines and the heading.
    m_bTestLineHeight = true;
    m_bRestartCounted = true;
}

void CCaseView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (BeginWriting(pDC, pInfo))
        WriteReport(pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

QString CCaseView::CasesInPeriod(bool includeLeavers) const
{
    const QString& t = m_texts.table;
    return QStringLiteral(" FROM %1, [Employee] WHERE %1.[empid] = [Employee].[empid]").arg(t) +
           ReportDateCondition(t + QLatin1Char('.') + m_texts.dateColumn, m_strStartDate, m_strEndDate) +
           ReportLeaverCondition(includeLeavers, m_strEndDate) + ReportAccessCondition();
}
