/*
 * Sets up the shared action list for a delegate's place: its table, key, columns and removal
 * question.
 */
#include "PlaceActionsPage.h"

#include "PlaceDoc.h"
#include "PlaceRecordWindows.h"

CPlaceActionsPage::CPlaceActionsPage()
    : CActionListPage(IDD, QStringLiteral("DelegatePlace_DelegateAction"), QStringLiteral("DelegateActionID"),
                      QStringLiteral("DelegateAction"), QStringLiteral("Date    ,Action                      ,Closed, Date Closed,"),
                      QStringLiteral("Do you want to permanently remove this Action from the Delegate?"))
{
}

void CPlaceActionsPage::Owner(long* courseId, long* empId, QString* courseStatus) const
{
    // Without a document both ids are 0 and the status is empty, so the base page must accept an
    // owner of nothing.
    const CPlaceDoc* doc = PlaceDocOf(this);
    *courseId = doc ? doc->m_nCourseID : 0;
    *empId = doc ? doc->m_nEmpID : 0;
    *courseStatus = doc ? doc->m_courseSet.m_Status : QString();
}
