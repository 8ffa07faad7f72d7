/*
 * Carries the bank details between three places: the employee record, the member strings and the
 * controls. RecordToPage fills the members from m_empSet, Exchange moves them to or from the
 * controls and checks their lengths, and PageToRecord writes them back to m_empSet. For a new
 * employee OnInitDialog also proposes an account name. Controls and record never meet directly, so
 * the members must be current before either step uses them.
 */
#include "EmpPage16.h"

#include "DataExchange.h"
#include "EmpDoc.h"
#include "Exchange.h"
#include "StandardExchange.h"

namespace {

constexpr int kSortCodeMaskString = 10;

} // namespace

CEmpPage16::CEmpPage16(QWidget* parent) : CEmpDetailPage(IDD, EmpPage::Bank, parent) {}

bool CEmpPage16::OnInitDialog()
{
    SetMask(IDC_SORT_CODE, kSortCodeMaskString);
    CEmpDetailPage::OnInitDialog();
    if (IsNewEmployee()) {
        // A new employee's account is proposed in his name as the Main page now shows it.
        if (const CEmpDoc* doc = Doc()) {
            QString name = doc->GetFullName();
            // Leading spaces are dropped one at a time: "  Ann Lee" is proposed as "Ann Lee", and
            // an empty name ends the loop at once.
            while (name.startsWith(QLatin1Char(' ')))
                name.remove(0, 1);
            // Member and control are set together, so that the next exchange finds them equal.
            m_strAccountName = name;
            SetDlgItemText(IDC_ACCOUNT_NAME, m_strAccountName);
        }
    }
    ApplyReadOnlyRight();
    if (IsReadOnly())
        EnableDlgItem(IDC_SORT_CODE, false);
    // Watching starts after the proposed account name has been put in.
    WatchChanges({IDC_NAME, IDC_ADDRESS1, IDC_ADDRESS2, IDC_ADDRESS3, IDC_POSTCODE, IDC_SORT_CODE,
                  IDC_ACCOUNT, IDC_ACCOUNT_NAME});
    m_bInitialised = true;
    return true;
}

void CEmpPage16::Exchange(CDataExchange* pDX)
{
    // Each length check follows the exchange of its own field, because it tests the member just
    // filled: an account of 15 characters passes, one of 16 is refused.
    DDX_Text(pDX, IDC_ACCOUNT, m_strAccount);
    DDV_MaxChars(pDX, m_strAccount, 15);
    DDX_Text(pDX, IDC_ADDRESS1, m_strAddress1);
    DDV_MaxChars(pDX, m_strAddress1, 35, QStringLiteral("Address line 1"));
    DDX_Text(pDX, IDC_ADDRESS2, m_strAddress2);
    DDV_MaxChars(pDX, m_strAddress2, 35, QStringLiteral("Address line 2"));
    DDX_Text(pDX, IDC_ADDRESS3, m_strAddress3);
    DDV_MaxChars(pDX, m_strAddress3, 35, QStringLiteral("Address line 3"));
    DDX_Text(pDX, IDC_POSTCODE, m_strPostcode);
    DDV_MaxChars(pDX, m_strPostcode, 10);
    DDX_MaskText(pDX, IDC_SORT_CODE, m_strSortCode);
    DDX_Text(pDX, IDC_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, 50);
    DDX_Text(pDX, IDC_ACCOUNT_NAME, m_strAccountName);
    DDV_MaxChars(pDX, m_strAccountName, 50);
    ExchangeDesignedFields(pDX, true);
}

void CEmpPage16::PageToRecord()
{
    CEmpDoc* doc = Doc();
    if (!doc)
        return;
    CEmpSet& e = doc->m_empSet;
    e.m_bankname = m_strName;
    e.m_bankadd1 = m_strAddress1;
    e.m_bankadd2 = m_strAddress2;
    e.m_bankadd3 = m_strAddress3;
    e.m_bankpost = m_strPostcode;
    e.m_banksort = m_strSortCode;
    e.m_bankacc = m_strAccount;
    e.m_BankAccountName = m_strAccountName;
}

void CEmpPage16::RecordToPage(CDocument* document)
{
    // The cast is unchecked, so the caller must pass a CEmpDoc.
    const CEmpSet& e = static_cast<CEmpDoc*>(document)->m_empSet;
    m_strName = e.m_bankname;
    m_strAddress1 = e.m_bankadd1;
    m_strAddress2 = e.m_bankadd2;
    m_strAddress3 = e.m_bankadd3;
    m_strPostcode = e.m_bankpost;
    m_strSortCode = e.m_banksort;
    m_strAccount = e.m_bankacc;
    m_strAccountName = e.m_BankAccountName;
}
