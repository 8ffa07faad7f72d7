/*
 * Asks a view's parent frame to close; without one nothing happens.
 */
#include "OnCloseButton.h"

#include "MDIChildWnd.h"
#include "View.h"

void OnCloseButton(CView* view)
{
    if (CMDIChildWnd* frame = view ? view->GetParentFrame() : nullptr)
        frame->PostClose();
}
