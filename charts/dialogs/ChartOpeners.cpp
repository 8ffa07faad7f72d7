/*
 * Runs a chart's parameter dialog modally and, on OK, opens a document through the template found
 * by the view's class name. No values pass between the two here: the dialog has already stored
 * them under its template number when DoModal returns IDOK.
 */
#include "ChartOpeners.h"

#include "AgeProfileDlg.h"
#include "DocTemplate.h"
#include "EthnicDlg.h"
#include "KybApp.h"
#include "MDIFrameWnd.h"
#include "MessageBox.h"

namespace {

// Cancel leaves before the caption is set, so none is left pending. The view class is plain text
// that the compiler can't check; a name without a template opens no window.
template <class Dialog> void OpenChartAfter(unsigned commandId, const char* viewClass)
{
    Dialog dialog(AfxGetMainWnd());
    if (dialog.DoModal() != IDOK)
        return;
    CKybApp* app = CKybApp::instance();
    if (!app)
        return;
    app->SetPendingCaption(commandId);
    if (CDocTemplate* docTemplate = app->GetDocTemplate(QString::fromLatin1(viewClass)))
        docTemplate->OpenDocumentFile();
}

} // namespace

void OpenGenderMixChart()
{
    OpenChartAfter<CGenderMixDlg>(32872, "CChartGenderMixView");
}

void OpenGenderMixDeptLocChart()
{
    OpenChartAfter<CGenderMixDeptLocDlg>(32874, "CChartGenderMixDeptLocView");
}

void OpenDisabledChart()
{
    OpenChartAfter<CDisabledDlg>(32877, "CChartDisabledView");
}

void OpenDisabledDeptLocChart()
{
    OpenChartAfter<CDisabledDeptLocDlg>(32878, "CChartDisabledDeptLocView");
}

void OpenEthnicChart()
{
    OpenChartAfter<CEthnicDlg>(32875, "CChartEthnicView");
}

void OpenEthnicDeptLocChart()
{
    OpenChartAfter<CEthnicDeptLocDlg>(32876, "CChartEthnicDeptLocView");
}

void OpenEthnicMixChart()
{
    OpenChartAfter<CEthnicMixDlg>(32879, "CChartEthnicMixView");
}

void OpenAgeProfileChart()
{
    OpenChartAfter<CAgeProfileDlg>(32880, "CChartAgeView");
}
