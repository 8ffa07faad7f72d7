/*
 * Hosts the course criteria sheet and its result list in a form window, hands searching and row
 * selection to the sheet, and opens the chosen course's record.
 */
#include "CourseSelectView.h"

#include "BaseSet.h"
#include "CourseRecordWindows.h"
#include "CourseSelectSheet.h"
#include "MessageBox.h"
#include "OnCloseButton.h"
#include "PendingCaption.h"
#include "Resources.h"
#include "TabSet.h"
#include "TrainingIds.h"
#include "TypedListCtrl.h"
#include "WaitCursor.h"

namespace {

} // namespace

CCourseSelectView::CCourseSelectView() : CFormView(IDD), m_pSheet(new CCourseSelectSheet(this))
{
    OnCommand(IDC_SEARCH, &CCourseSelectView::OnSearch);
    OnCommand(IDC_SELECT, &CCourseSelectView::OnSelect);
    OnCommand(IDC_CLOSE, [this] { OnCloseButton(this); });
}

void CCourseSelectView::OnInitialUpdate()
{
    CWaitCursor wait;
    TakePendingCaption(this);
    ResizeParentToFit(false);
    m_pSheet->CreateInHost();
    // List commands go through RouteCommand, so the handlers registered in the constructor can
    // serve them too.
    if (CTypedListCtrl* results = m_pSheet->Results())
        connect(results, &CTypedListCtrl::commandRequested, this, [this](int id) { RouteCommand(id); });
    CFormView::OnInitialUpdate();
}

void CCourseSelectView::OnSearch()
{
    m_pSheet->SearchCourses();
}

void CCourseSelectView::OnSelect()
{
    const long courseId = m_pSheet->SelectedCourseId();
    // A negative id means no row was selected, and the sheet has already told the user.
    if (courseId < 0)
        return;
    CTabSet course;
    // Only the row's existence matters here; CourseCode is never read.
    if (!OpenSet(QStringLiteral("SELECT CourseCode FROM DiariedCourse WHERE DiariedCourseID = %1").arg(courseId),
                 &course, CRecordset::forwardOnly, CRecordset::readOnly))
        return;
    if (course.IsEOF()) {
        AfxMessageBox(LoadResString(IDS_COURSE_GONE), MB_OK);
        return;
    }
    // Closed first so the query is not held open while the record window opens.
    course.Close();
    OpenCourseRecord(courseId);
}
