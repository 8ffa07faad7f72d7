#include "EmployeeServices.h"

#include "ActiveEmpDoc.h"
#include "EmpDoc.h"
#include "EmpPageBlank.h"
#include "EmpPageTable.h"
#include "EmpRecordWindows.h"
#include "EmpView.h"
#include "OnCloseButton.h"

void InstallEmployeeServices()
{
    SetMarkActiveEmpDocChanged([] {
        if (CEmpDoc* doc = GetActiveEmpDoc())
            doc->SetModifiedFlag(true);
    });
    SetActiveEmpIdGetter([] {
        const CEmpDoc* doc = GetActiveEmpDoc();
        return doc ? doc->m_nEmpID : 0L;
    });
    SetCloseActiveEmpView([] {
        if (CEmpView* view = GetActiveEmpView())
            OnCloseButton(view);
    });
    EmpPageTable::Register(EmpPage::UserTab, [] { return new CEmpPageBlank; });
}
