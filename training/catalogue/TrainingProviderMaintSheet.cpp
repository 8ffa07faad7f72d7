/*
 * Edits one training provider on two pages that write to the same CTrainingProviderSet but to
 * separate fields: one has the name, contact details and in-use flag, the other the address and
 * postcode. On loading, each page copies its fields from the set; on saving, each runs its
 * exchange first and changes the set only if that succeeds.
 */
#include "TrainingProviderMaintSheet.h"

#include "DataExchange.h"
#include "Exchange.h"
#include "StandardExchange.h"
#include "TrainingProviderSet.h"

#include <QLineEdit>
#include <array>

namespace {

constexpr int IDS_PROVIDER_CAPTION = 194;

// The five address lines of the set, in order.
std::array<QString*, 5> AddressLines(CTrainingProviderSet& set)
{
    // The pointers lead into the set, so they are valid only while it lives, and writing through
    // them changes the record.
    return {&set.m_Address1, &set.m_Address2, &set.m_Address3, &set.m_Address4, &set.m_Address5};
}

// A text with its limit; a field no label names is named by the caller.
void DDX_Limited(CDataExchange* pDX, int nIDC, QString& value, int limit, const QString& field = QString())
{
    // The text is read before it is measured, so on saving the limit applies to what was typed.
    DDX_Text(pDX, nIDC, value);
    DDV_MaxChars(pDX, value, limit, field);
}

} // namespace

CTrainingProviderMainPage::CTrainingProviderMainPage() : CMaintPage(IDD) {}

void CTrainingProviderMainPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_CheckBox(pDX, IDC_IN_USE, m_bInUse);
    DDX_Limited(pDX, IDC_PROVIDER, m_strProvider, 50);
    DDX_Limited(pDX, IDC_TELEPHONE, m_strTelephone, 15);
    DDX_Limited(pDX, IDC_FAX, m_strFax, 15);
    DDX_Limited(pDX, IDC_EMAIL, m_strEMail, 30);
    DDX_Limited(pDX, IDC_CONTACT, m_strContact, 50);
    DDV_Required(pDX, IDC_PROVIDER, QStringLiteral("The name of the provider must be entered."));
}

bool CTrainingProviderMainPage::TransferRecord(bool save, CBaseSet* set)
{
    auto* provider = static_cast<CTrainingProviderSet*>(set);
    if (!save) {
        m_bInUse = provider->m_InUse;
        m_strProvider = provider->m_Provider;
        m_strTelephone = provider->m_Telephone;
        m_strFax = provider->m_Fax;
        m_strEMail = provider->m_EMail;
        m_strContact = provider->m_Contact;
        return true;
    }
    // A failed exchange leaves this page's fields in the set unchanged.
    if (!UpdateData(true))
        return false;
    provider->m_InUse = m_bInUse;
    provider->m_Provider = m_strProvider;
    provider->m_Telephone = m_strTelephone;
    provider->m_Fax = m_strFax;
    provider->m_EMail = m_strEMail;
    provider->m_Contact = m_strContact;
    return true;
}

void CTrainingProviderMainPage::OnRecordLoaded()
{
    // The name identifies the record, so it cannot be edited once a stored provider is shown.
    if (auto* name = GetDlgItem<QLineEdit>(IDC_PROVIDER))
        name->setReadOnly(true);
}

CTrainingProviderAddressPage::CTrainingProviderAddressPage() : CMaintPage(IDD) {}

void CTrainingProviderAddressPage::DoDataExchange(CDataExchange* pDX)
{
    for (int i = 0; i < 5; ++i)
        DDX_Limited(pDX, IDC_ADDRESS1 + i, m_strAddress[i], 35, QStringLiteral("Address line %1").arg(i + 1));
    DDX_Limited(pDX, IDC_POSTCODE, m_strPostCode, 10);
}

bool CTrainingProviderAddressPage::TransferRecord(bool save, CBaseSet* set)
{
    auto* provider = static_cast<CTrainingProviderSet*>(set);
    // Used in both directions: read from on loading, written through on saving.
    const std::array<QString*, 5> lines = AddressLines(*provider);
    if (!save) {
        for (int i = 0; i < 5; ++i)
            m_strAddress[i] = *lines[i];
        m_strPostCode = provider->m_PostCode;
        return true;
    }
    if (!UpdateData(true))
        return false;
    for (int i = 0; i < 5; ++i)
        *lines[i] = m_strAddress[i];
    provider->m_PostCode = m_strPostCode;
    return true;
}

CTrainingProviderMaintSheet::CTrainingProviderMaintSheet(QWidget* parent) : CMaintSheet(IDS_PROVIDER_CAPTION, parent)
{
    // The main page comes first in the sheet, then the address.
    AddPage(&m_mainPage);
    AddPage(&m_addressPage);
}
