/*
 * Edits one advert on a single-page sheet. The page works through a pointer on the advert that the
 * sheet holds, so a caller sets the advert before running the sheet and takes it back afterwards.
 * Opening the page prepares the date mask and the two lookup lists, and the data exchange then
 * moves values between the controls and the record.
 */
#include "VRVacancyAdvertMaintSheet.h"

#include "CalendarDlg.h"
#include "DataExchange.h"
#include "Exchange.h"
#include "FrameworkStrings.h"
#include "LookupCombo.h"
#include "MaskedEdit.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "VRLookupFill.h"

#include <QLineEdit>

CVRVacancyAdvertMainMaintPage::CVRVacancyAdvertMainMaintPage() : CPropertyPage(IDD)
{
    OnCommand(IDC_DATE_PICK, [this] {
        CCalendarDlg calendar(this);
        calendar.SetTargetEdit(GetDlgItem<QLineEdit>(IDC_DATE), true);
        calendar.DoModal();
    });
}

bool CVRVacancyAdvertMainMaintPage::OnInitDialog()
{
    if (auto* date = GetDlgItem<CMaskedEdit>(IDC_DATE))
        date->SetMask(LoadResString(IDS_DATE_MASK));
    FillVRLookupCombo(GetDlgItem<CLookupCombo>(IDC_PROVIDER),
                      QStringLiteral("SELECT [Provider] AS [KeyField] FROM [validVRProvider] WHERE [InUse] = TRUE"),
                      true, m_pAdvert->Provider);
    FillVRLookupCombo(GetDlgItem<CLookupCombo>(IDC_SOURCE),
                      QStringLiteral("SELECT [Source] AS [KeyField] FROM [validVRSource] WHERE [InUse] = TRUE"),
                      true, m_pAdvert->Source);
    BindCodeColumn(GetDlgItem<QComboBox>(IDC_PROVIDER), QStringLiteral("Vacancy_Advert"), QStringLiteral("Provider"));
    BindCodeColumn(GetDlgItem<QComboBox>(IDC_SOURCE), QStringLiteral("Vacancy_Advert"), QStringLiteral("Source"));
    // Comes last because the MFC base call loads the record into the controls, which need their
    // mask and combo entries by then.
    return CPropertyPage::OnInitDialog();
}

void CVRVacancyAdvertMainMaintPage::DoDataExchange(CDataExchange* pDX)
{
    CVRVacancyAdvert& a = *m_pAdvert;
    DDX_MaskDate(pDX, IDC_DATE, a.Date, QStringLiteral("Invalid date."), false, true);
    DDX_Text(pDX, IDC_DESCRIPTION, a.Description);
    DDV_MaxChars(pDX, a.Description, 50);
    DDX_ComboCode(pDX, IDC_PROVIDER, a.Provider);
    DDX_ComboCode(pDX, IDC_SOURCE, a.Source);
}

CVRVacancyAdvertMaintSheet::CVRVacancyAdvertMaintSheet(QWidget* parent) : CPropertySheetEX(IDS_CAPTION, parent)
{
    // The page keeps the address of m_advert. The sheet's SetAdvert assigns into that same object,
    // so the pointer stays good for whichever advert is loaded.
    m_mainPage.SetAdvert(&m_advert);
    AddPage(&m_mainPage);
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
}
