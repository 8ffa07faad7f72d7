/*
 * Lets the user choose all needs or those up to a target date; the two radio buttons switch the
 * date box and its calendar button together, and OnInitDialog sets the same state from m_nMode.
 */
#include "TrainingNeedDatePage.h"

#include "CalendarDlg.h"
#include "DataExchange.h"
#include "Exchange.h"
#include "FrameworkStrings.h"
#include "MaskedEdit.h"
#include "Resources.h"
#include "StandardExchange.h"

#include <QLineEdit>

CTrainingNeedDatePage::CTrainingNeedDatePage() : CPropertyPage(IDD)
{
    OnCommand(IDC_ALL_NEEDS, [this] { EnableTargetDate(false); });
    OnCommand(IDC_UP_TO, [this] { EnableTargetDate(true); });
    OnCommand(IDC_CALENDAR, [this] {
        if (auto* edit = GetDlgItem<QLineEdit>(IDC_TARGET_DATE))
            PickDate(this, edit);
    });
}

bool CTrainingNeedDatePage::OnInitDialog()
{
    const bool result = CPropertyPage::OnInitDialog();
    if (auto* edit = GetDlgItem<CMaskedEdit>(IDC_TARGET_DATE))
        edit->SetMask(LoadResString(IDS_DATE_MASK));
    EnableTargetDate(m_nMode == 1);
    return result;
}

void CTrainingNeedDatePage::EnableTargetDate(bool enable)
{
    EnableDlgItem(IDC_TARGET_DATE, enable);
    EnableDlgItem(IDC_CALENDAR, enable);
}

void CTrainingNeedDatePage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Radio(pDX, IDC_ALL_NEEDS, m_nMode);
    // Saving with all needs chosen leaves the date box unread, so an unfinished date there raises
    // no message and m_strTargetDate keeps its former value.
    if (!pDX->m_bSaveAndValidate || IsDlgButtonChecked(IDC_UP_TO))
        DDX_MaskDate(pDX, IDC_TARGET_DATE, m_strTargetDate, QStringLiteral("Invalid date."), false, true);
}
