#include "DocumentsServices.h"

#include "DiaryActionDeletes.h"
#include "DiaryActionPersonnelSet.h"
#include "EmpDeleteHooks.h"
#include "DocumentDeletes.h"

namespace {
bool HasDiaryActions(long empid)
{
    CDiaryActionPersonnelSet set;
    // When the diary cannot be read (the error has been shown) the actions may be there:
    // the user is asked, and the delete that follows reports whatever stops it.
    if (!OpenSet(QStringLiteral("[Action_Diary_Personnel] WHERE [Action_Diary_Personnel].[EmpID] = %1").arg(empid),
                 &set, CRecordset::forwardOnly, CRecordset::readOnly))
        return true;
    return !set.IsEOF();
}
} // namespace

void InstallDocumentsServices()
{
    EmpDeleteHooks& hooks = GetEmpDeleteHooks();
    hooks.hasDiaryActions = HasDiaryActions;
    hooks.deleteDiaryActions = [](long empid) { return DeleteDiaryActions(empid, QString(), 0, 0); };
    hooks.deleteRows[QStringLiteral("documents")] = DeleteEmployeeDocuments;
}
