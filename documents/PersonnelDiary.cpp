/*
 * Opens the personnel diary window and hands it the employee through a file-wide variable that is
 * read once.
 */
#include "PersonnelDiary.h"

#include "DiaryActionPersonnelSet.h"
#include "DocTemplate.h"
#include "KybApp.h"

#include <utility>

namespace {
constexpr unsigned ID_PERSONNEL_DIARY = 32806;
long g_diaryEmployee = 0;
} // namespace

void OpenPersonnelActionDiary(bool firstCallDone, long empid)
{
    CKybApp* app = CKybApp::instance();
    if (!app || (!firstCallDone && !CDiaryActionPersonnelSet::UserHasOpenActions(app->GetUserInitials())))
        return;
    CDocTemplate* docTemplate = app->GetDocTemplate(QStringLiteral("CDiaryActionPersonnelView"));
    if (!docTemplate || !docTemplate->HasView())
        return;
    // Set before the document opens, since the new window takes it, and after the early returns,
    // so they leave no employee behind.
    g_diaryEmployee = empid;
    app->SetPendingCaption(ID_PERSONNEL_DIARY);
    docTemplate->OpenDocumentFile();
}

long TakeDiaryEmployee()
{
    return std::exchange(g_diaryEmployee, 0);
}
