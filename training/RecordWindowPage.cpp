#include "RecordWindowPage.h"

#include "MDIChildWnd.h"

#include <QTimer>

bool CRecordWindowPage::OnQueryCancel()
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = qobject_cast<CMDIChildWnd*>(w)) {
            QTimer::singleShot(0, frame, [frame] { frame->close(); });
            break;
        }
    return false;
}

void CRecordWindowPage::SetDesignMode(bool design)
{
    // Never designed: the designer's button stays hidden, and in design mode the list
    // buttons go as they would for any page.
    CBasePage::SetDesignMode(design);
    ShowDlgItem(IDC_DESIGNER, false);
    EnableDlgItem(IDC_DESIGNER, false);
}
