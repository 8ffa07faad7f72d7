#include "DiaryNewCourseModal.h"

#include "BaseSet.h"
#include "CourseDoc.h"
#include "CourseRecordWindows.h"
#include "CourseView.h"
#include "NewCourseInitialPage.h"
#include "NewCourseMainPage.h"
#include "PropertySheet.h"

namespace {

// Without a course window Cancel ends the wizard after the question a course window's close
// asks, and Finish ends it once the last step's values pass their checks; the caller stores
// the course.
bool mayDropNewCourse(const QWidget* page)
{
    CCourseDoc* doc = CourseDocOf(page);
    return !doc || doc->SaveModified();
}

class CModalNewCourseInitialPage : public CNewCourseInitialPage
{
public:
    bool OnQueryCancel() override { return mayDropNewCourse(this); }
};

class CModalNewCourseMainPage : public CNewCourseMainPage
{
public:
    bool OnQueryCancel() override { return mayDropNewCourse(this); }
    bool OnWizardFinish() override { return UpdateData(true); }
};

} // namespace

int DiaryNewCourseModal(long* courseId, QWidget* parent)
{
    // The pages find the course they write through the view that holds their sheet; the
    // view is never shown.
    CCourseDoc doc;
    CCourseView view;
    doc.AddView(&view);
    if (!OpenSet(QStringLiteral("DiariedCourse WHERE DiariedCourseID IS NULL"), &doc.m_courseSet))
        return 2;
    auto* main = new CModalNewCourseMainPage;
    auto* initial = new CModalNewCourseInitialPage;
    initial->SetMainPage(main);
    view.SetNewCoursePages(initial, main);
    initial->RecordToPage(&doc);
    main->RecordToPage(&doc);
    CPropertySheet sheet(QStringLiteral("Diary Training Course"), &view);
    sheet.SetWizardMode();
    sheet.AddPage(initial);
    sheet.AddPage(main);
    if (parent)
        sheet.move(parent->mapToGlobal(QPoint(0, 0)));
    while (sheet.DoModal() == ID_WIZFINISH) {
        if (view.UpdateRecord()) {
            *courseId = doc.m_nCourseID;
            return 1;
        }
    }
    return 2;
}
