/*
 * Lets the user search all courses or only those starting within a range of dates. The radio
 * choice controls both whether the date fields and their calendar buttons are enabled and whether
 * the dates are validated on saving.
 */
#include "CourseSelectDatePage.h"

#include "CalendarDlg.h"
#include "DataExchange.h"
#include "Exchange.h"
#include "MaskedEdit.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "TrainingIds.h"

namespace {

} // namespace

CCourseSelectDatePage::CCourseSelectDatePage() : CPropertyPage(IDD)
{
    OnCommand(IDC_ALL, [this] { EnableRange(false); });
    OnCommand(IDC_BETWEEN, [this] { EnableRange(true); });
    OnCommand(IDC_FROM_CALENDAR, [this] { PickDate(this, GetDlgItem<QLineEdit>(IDC_FROM)); });
    OnCommand(IDC_TO_CALENDAR, [this] { PickDate(this, GetDlgItem<QLineEdit>(IDC_TO)); });
}

bool CCourseSelectDatePage::OnInitDialog()
{
    for (int id : {int(IDC_FROM), int(IDC_TO)})
        if (auto* edit = GetDlgItem<CMaskedEdit>(id))
            edit->SetMask(LoadResString(IDS_DATE_MASK));
    const bool result = CPropertyPage::OnInitDialog();
    // Brings the fields into line with the initial choice, since the radio handlers run only on a
    // command.
    EnableRange(m_nDateChoice == 1);
    return result;
}

void CCourseSelectDatePage::EnableRange(bool enable)
{
    for (int id : {int(IDC_FROM), int(IDC_TO), int(IDC_FROM_CALENDAR), int(IDC_TO_CALENDAR)})
        EnableDlgItem(id, enable);
}

void CCourseSelectDatePage::DoDataExchange(CDataExchange* pDX)
{
    // The radio comes first because the test below needs the choice just read. Saving with choice
    // 0 leaves the date members at their earlier values, which BuildStatement then ignores.
    DDX_Radio(pDX, IDC_ALL, m_nDateChoice);
    // The dates count only while the range is chosen; otherwise what the disabled fields
    // hold is neither checked nor kept.
    if (!pDX->m_bSaveAndValidate || m_nDateChoice == 1) {
        DDX_MaskDate(pDX, IDC_FROM, m_strFromDate, QStringLiteral("Invalid date."), false, true);
        DDX_MaskDate(pDX, IDC_TO, m_strToDate, QStringLiteral("Invalid date."), false, true);
        DDV_DateRange(pDX, IDC_FROM, IDC_TO, QStringLiteral("Invalid date range."));
    }
    // Loading may have changed the choice, so the fields are enabled or disabled to match it.
    if (!pDX->m_bSaveAndValidate)
        EnableRange(m_nDateChoice == 1);
}
