/*
 * Lets the user search for a course and choose one, leaving the criteria and the search itself to
 * the CCourseSelectSheet it hosts. OnSelect stores the chosen id and status before ending the
 * dialog, so the caller can read them afterwards.
 */
#include "CourseLookupDlg.h"

#include "CourseSelectSheet.h"
#include "MessageBox.h"
#include "TypedListCtrl.h"
#include "WaitCursor.h"

CCourseLookupDlg::CCourseLookupDlg(QWidget* parent) : CDialog(IDD, parent), m_pSheet(new CCourseSelectSheet(this))
{
    OnCommand(IDC_SEARCH, &CCourseLookupDlg::OnSearch);
    OnCommand(IDC_SELECT, &CCourseLookupDlg::OnSelect);
    OnCommand(IDC_CLOSE, [this] { EndDialog(IDCANCEL); });
    // Enter searches; only Select chooses a course.
    OnCommand(IDOK, &CCourseLookupDlg::OnSearch);
}

bool CCourseLookupDlg::OnInitDialog()
{
    CWaitCursor wait;
    m_pSheet->CreateInHost();
    if (CTypedListCtrl* results = m_pSheet->Results())
        connect(results, &CTypedListCtrl::commandRequested, this, [this](int id) { RouteCommand(id); });
    return CDialog::OnInitDialog();
}

void CCourseLookupDlg::OnSearch()
{
    m_pSheet->SearchCourses();
}

void CCourseLookupDlg::OnSelect()
{
    const long courseId = m_pSheet->SelectedCourseId();
    // A negative id means no row was selected; the dialog stays open.
    if (courseId < 0)
        return;
    m_nSelectedCourseID = courseId;
    const CTypedListCtrl* results = m_pSheet->Results();
    // Column 3 is where SearchCourses puts the status, so the two must change together. The list
    // cannot be null here, since an id was obtained from it.
    m_strSelectedStatus = results->GetCellText(results->GetSelectedRow(), 3);
    EndDialog(IDOK);
}
