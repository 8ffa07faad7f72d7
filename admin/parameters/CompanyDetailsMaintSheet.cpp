#include "CompanyDetailsMaintSheet.h"

#include "CompanyDetailsSet.h"
#include "Database.h"
#include "MDIFrameWnd.h"
#include "MessageBox.h"
#include "OneRowTable.h"
#include "OrganisationName.h"
#include "StandardExchange.h"

namespace {

QString CCompanyDetailsSet::*const kLineColumns[] = {
    &CCompanyDetailsSet::m_Address1, &CCompanyDetailsSet::m_Address2, &CCompanyDetailsSet::m_Address3,
    &CCompanyDetailsSet::m_Address4, &CCompanyDetailsSet::m_Address5,
};

// A text with its limit; a field no label names is named by the caller.
void exchangeText(CDataExchange* pDX, int id, QString& value, int limit, const QString& field = QString())
{
    DDX_Text(pDX, id, value);
    DDV_MaxChars(pDX, value, limit, field);
}

} // namespace

CCompanyDetailsMainMaintPage::CCompanyDetailsMainMaintPage(QWidget* parent)
    : CMaintPage(IDD, parent), m_strName(GetOrganisationName())
{
}

void CCompanyDetailsMainMaintPage::DoDataExchange(CDataExchange* pDX)
{
    if (!pDX->m_bSaveAndValidate)
        DDX_Text(pDX, IDC_NAME, m_strName);
    exchangeText(pDX, IDC_TELEPHONE, m_strTelephone, 20);
    exchangeText(pDX, IDC_FAX, m_strFax, 20);
    exchangeText(pDX, IDC_EMAIL, m_strEMail, 50);
    exchangeText(pDX, IDC_WWW, m_strWWW, 50);
}

bool CCompanyDetailsMainMaintPage::TransferRecord(bool save, CBaseSet* set)
{
    auto* details = static_cast<CCompanyDetailsSet*>(set);
    if (!save) {
        m_strName = details->m_strOrganisationName;
        m_strTelephone = details->m_Telephone;
        m_strFax = details->m_Fax;
        m_strEMail = details->m_EMail;
        m_strWWW = details->m_WWW;
        if (IsCreated())
            UpdateData(false);
        return true;
    }
    if (!UpdateData(true))
        return false;
    details->m_Telephone = m_strTelephone;
    details->m_Fax = m_strFax;
    details->m_EMail = m_strEMail;
    details->m_WWW = m_strWWW;
    return true;
}

CCompanyDetailsAddressMaintPage::CCompanyDetailsAddressMaintPage(QWidget* parent) : CMaintPage(IDD, parent) {}

void CCompanyDetailsAddressMaintPage::DoDataExchange(CDataExchange* pDX)
{
    for (int i = 0; i < 5; ++i)
        exchangeText(pDX, kLines[i], m_strLines[i], 50, QStringLiteral("Address line %1").arg(i + 1));
    exchangeText(pDX, IDC_POSTCODE, m_strPostcode, 10);
}

bool CCompanyDetailsAddressMaintPage::TransferRecord(bool save, CBaseSet* set)
{
    auto* details = static_cast<CCompanyDetailsSet*>(set);
    if (!save) {
        for (int i = 0; i < 5; ++i)
            m_strLines[i] = details->*kLineColumns[i];
        m_strPostcode = details->m_Postcode;
        if (IsCreated())
            UpdateData(false);
        return true;
    }
    if (!UpdateData(true))
        return false;
    for (int i = 0; i < 5; ++i)
        details->*kLineColumns[i] = m_strLines[i];
    details->m_Postcode = m_strPostcode;
    return true;
}

CCompanyDetailsMaintSheet::CCompanyDetailsMaintSheet(QWidget* parent)
    : CMaintSheet(IDS_CAPTION, parent), m_pMain(new CCompanyDetailsMainMaintPage),
      m_pAddress(new CCompanyDetailsAddressMaintPage)
{
    AddPage(m_pMain);
    AddPage(m_pAddress);
}

// The table holds one row. Two administrators may both open the sheet on an empty table:
// the add holds the table from every other writer and finds it still empty, so the second
// is refused in words, keeping what he typed, instead of storing a row nobody sees again. An
// update holds it too and makes its rows alike, so that a table of more than one row shows
// the row saved the next time, wherever the engine puts it.
bool CCompanyDetailsMaintSheet::HoldForSave()
{
    return CMaintSheet::HoldForSave() &&
           OneRowTable::HoldForSheet(*m_pSet->m_pDatabase, QStringLiteral("[CompanyDetails]"),
                                     CCompanyDetailsSet::Columns(), IsAddMode(),
                                     QStringLiteral("Another user has entered the company details since this "
                                                    "window was opened. Nothing has been stored: close the window "
                                                    "and open it again."));
}

void EditCompanyDetails()
{
    CCompanyDetailsSet set;
    if (!OpenSet(QString(), &set, CRecordset::dynaset))
        return;
    CCompanyDetailsMaintSheet sheet(AfxGetMainWnd());
    sheet.m_pSet = &set;
    sheet.m_strMode = set.IsEOF() ? QStringLiteral("ADD") : QStringLiteral("UPDATE");
    sheet.DoModal();
}
