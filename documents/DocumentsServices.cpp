#include "DocumentsServices.h"

#include "ActiveEmpDoc.h"
#include "DiaryActionDeletes.h"
#include "DiaryActionHook.h"
#include "DiaryActionPersonnelSet.h"
#include "DiaryActionSheet.h"
#include "DiarySystemActions.h"
#include "DocumentDeletes.h"
#include "EmpDeleteHooks.h"
#include "EmpPage19.h"
#include "EmpPageTable.h"
#include "EmpWindowHooks.h"
#include "PersonnelDiary.h"

namespace {

// True when the diary holds a row on the condition ("[Action_Diary_Personnel] WHERE ...").
// When the diary cannot be read (the error has been shown) the actions may be there: the
// user is asked, and the delete that follows reports whatever stops it.
bool HasActionsWhere(const QString& condition)
{
    CDiaryActionPersonnelSet set;
    if (!OpenSet(condition, &set, CRecordset::forwardOnly, CRecordset::readOnly))
        return true;
    return !set.IsEOF();
}

bool HasDiaryActions(long empid)
{
    return HasActionsWhere(QStringLiteral("[Action_Diary_Personnel] WHERE [Action_Diary_Personnel].[EmpID] = %1").arg(empid));
}

long AddSystemAction(const DiaryActionRequest& request)
{
    CDiaryActionSheet sheet(QStringLiteral("Add Action"));
    sheet.m_nCategory = request.category;
    sheet.SetMode(QStringLiteral("ADD_SYSTEM_ACTION"));
    sheet.SetEmpID(GetActiveEmpId());
    sheet.SetActionDate(request.actionDate);
    sheet.SetLookupDate(request.lookupDate);
    sheet.SetNoteID(request.noteId);
    if (!OpenSet(QString(), &sheet.m_set))
        return 0;
    return sheet.RunAndSave() ? sheet.m_set.m_ActionID : 0;
}

void DeleteLinkedActions(long empid, const QString& lookupDate, const QString& category, long noteId)
{
    // An unknown kind would leave the delete with the employee and date alone.
    if (const int categoryId = SystemActionCategory(category))
        DeleteDiaryActions(empid, lookupDate, categoryId, noteId);
}

} // namespace

void InstallDocumentsServices()
{
    EmpDeleteHooks& hooks = GetEmpDeleteHooks();
    hooks.hasDiaryActions = HasDiaryActions;
    hooks.deleteDiaryActions = [](long empid) { return DeleteDiaryActions(empid, QString(), 0, 0); };
    hooks.deleteRows[QStringLiteral("documents")] = DeleteEmployeeDocuments;
    SetDiaryHooks({AddSystemAction, HasActionsWhere, DeleteLinkedActions, DeleteDiaryActionIds});
    GetEmpWindowHooks().openPersonnelDiary = OpenPersonnelActionDiary;
    EmpPageTable::Register(EmpPage::Documents, [] { return new CEmpPage19; });
    GetEmpWindowHooks().dropDocument = [](CBasePage* page, const DroppedDocument& dropped) {
        auto* documents = dynamic_cast<CEmpPage19*>(page);
        return documents && documents->DropDocument(dropped);
    };
}
