/*
 * Shows the wizard's opening text beside a painted panel. Initialisation sets the fonts and
 * wrapping of the labels once, while each activation tells the sheet which page is showing and
 * that there is nothing to print.
 */
#include "UpdateWizardInstructionsPage.h"

#include "EmpSelectSheet.h"
#include "UpdateWizardView.h"

#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace {

// The wizard's picture: a panel of the size the original's bitmap had.
const QRect kPicture(10, 11, 141, 327);

} // namespace

CUpdateWizardInstructionsPage::CUpdateWizardInstructionsPage() : CPropertyPage(IDD) {}

bool CUpdateWizardInstructionsPage::OnInitDialog()
{
    const bool result = CPropertyPage::OnInitDialog();
    if (auto* title = GetDlgItem<QLabel>(1001)) {
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
    }
    for (int id : {1002, 1003, 1004, 1005}) {
        if (auto* label = GetDlgItem<QLabel>(id))
            label->setWordWrap(true);
    }
    return result;
}

bool CUpdateWizardInstructionsPage::OnSetActive()
{
    if (m_pSheet) {
        // This mode greys Print and Print Preview in the view while the page is showing.
        m_pSheet->m_nReportMode = CUpdateWizardView::kReportNothing;
        m_pSheet->m_nActivePage = m_pSheet->GetPageIndex(this);
        UpdateSheetTitleAndButtons(m_pSheet);
    }
    return CPropertyPage::OnSetActive();
}

bool CUpdateWizardInstructionsPage::OnQueryCancel()
{
    if (m_pSheet)
        m_pSheet->PostCloseWindow();
    return CPropertyPage::OnQueryCancel();
}

void CUpdateWizardInstructionsPage::paintEvent(QPaintEvent* event)
{
    // The base paints first; called later, it could cover the panel.
    CPropertyPage::paintEvent(event);
    QPainter painter(this);
    // The colours run down the panel from y = 11 to y = 337 (11 + 327 - 1, as QRect's bottom is
    // inclusive); halfway, green has reached about 64.
    QLinearGradient gradient(kPicture.topLeft(), kPicture.bottomLeft());
    gradient.setColorAt(0, QColor(0, 0, 128));
    gradient.setColorAt(1, QColor(0, 128, 128));
    painter.fillRect(kPicture, gradient);
}
