/*
 * Holds the two steps a wizard's view takes before and after its base's initial update, so that
 * the wizards share them.
 */
#include "WizardViewSetup.h"

#include "Document.h"
#include "EmpSelectSheet.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "UpdateWizardView.h"

void PrepareWizardSheet(CEmpSelectSheet* sheet)
{
    sheet->SetWizardMode();
    sheet->m_bUpdateWizard = true;
}

void FinishWizardSetup(CUpdateWizardView* view, int helpId)
{
    // Without an application object or a document the title stays as it was; the sheet and the
    // help id are still set.
    if (CKybApp* app = CKybApp::instance())
        if (CDocument* doc = view->GetDocument())
            doc->SetTitle(app->GetPendingCaption());
    UpdateSheetTitleAndButtons(view->GetSheet());
    view->SetHelpId(unsigned(helpId));
}
