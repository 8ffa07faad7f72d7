#include "VRProviderMaintSheet.h"

#include "DataExchange.h"
#include "Exchange.h"
#include "FrameworkStrings.h"
#include "MessageBox.h"
#include "Resources.h"
#include "StandardExchange.h"

#include <QLineEdit>

namespace {
// A text with its limit; a field no label names is named by the caller.
void Text(CDataExchange* pDX, int nIDC, QString& value, int maxChars, const QString& field = QString())
{
    DDX_Text(pDX, nIDC, value);
    DDV_MaxChars(pDX, value, maxChars, field);
}
} // namespace

CVRProviderMainMaintPage::CVRProviderMainMaintPage() : CPropertyPage(IDD) {}

bool CVRProviderMainMaintPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (m_strMode == QLatin1String("UPDATE"))
        GetDlgItem<QLineEdit>(IDC_PROVIDER)->setReadOnly(true);
    return true;
}

void CVRProviderMainMaintPage::DoDataExchange(CDataExchange* pDX)
{
    CVRProvider& p = *m_pProvider;
    Text(pDX, IDC_PROVIDER, p.Provider, 50);
    DDV_Required(pDX, IDC_PROVIDER, QStringLiteral("Provider must be entered."));
    // The provider is found again by its name, and a bar does not survive the quoting of
    // the name in a statement: a name with one could be stored but never found.
    if (pDX->m_bSaveAndValidate && p.Provider.contains(QLatin1Char('|'))) {
        AfxMessageBox(LoadResString(IDS_INVALID_CHARACTER), MB_OK | MB_ICONEXCLAMATION);
        pDX->PrepareEditCtrl(IDC_PROVIDER);
        pDX->Fail();
    }
    Text(pDX, IDC_CONTACT, p.Contact, 50);
    Text(pDX, IDC_TELEPHONE, p.Telephone, 15);
    Text(pDX, IDC_FAX, p.Fax, 15);
    Text(pDX, IDC_EMAIL, p.Email, 100);
    DDX_CheckBox(pDX, IDC_INUSE, p.InUse);
}

CVRProviderAddressMaintPage::CVRProviderAddressMaintPage() : CPropertyPage(IDD) {}

void CVRProviderAddressMaintPage::DoDataExchange(CDataExchange* pDX)
{
    CVRProvider& p = *m_pProvider;
    QString* lines[] = {&p.Address1, &p.Address2, &p.Address3, &p.Address4, &p.Address5};
    for (int i = 0; i < 5; ++i)
        Text(pDX, IDC_ADDRESS1 + i, *lines[i], 35, QStringLiteral("Address line %1").arg(i + 1));
    Text(pDX, IDC_POSTCODE, p.Postcode, 10);
}

CVRProviderMaintSheet::CVRProviderMaintSheet(int captionId, QWidget* parent, int selectPage)
    : CPropertySheetEX(captionId, parent, selectPage)
{
    m_mainPage.m_pProvider = &m_provider;
    m_addressPage.m_pProvider = &m_provider;
    AddPage(&m_mainPage);
    AddPage(&m_addressPage);
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
}

void CVRProviderMaintSheet::SetMode(const QString& mode)
{
    m_mainPage.m_strMode = mode;
    m_addressPage.m_strMode = mode;
}
