/*
 * Keeps the home address, contact details, licence and car details in members that stand between
 * the dialog and m_empSet. RecordToPage or, for a converted applicant, CopyFromApplicant fills the
 * members; Exchange shows or reads them, and PageToRecord stores them. Two check boxes each govern
 * a dependent field, both on the screen and in what is stored. EmpValueOf gives out the first
 * three address lines from the members, so it reflects the last exchange or load.
 */
#include "EmpPage2.h"

#include "DataExchange.h"
#include "EmpDoc.h"
#include "Exchange.h"
#include "StandardExchange.h"
#include "VRApplicant.h"
#include "WaitCursor.h"

CEmpPage2::CEmpPage2(QWidget* parent) : CEmpDetailPage(IDD, EmpPage::Address, parent) {}

bool CEmpPage2::OnInitDialog()
{
    CWaitCursor wait;
    CEmpDetailPage::OnInitDialog();
    // The home status list is set up before UpdateData shows the members, so that the stored code
    // has its entry to be matched with.
    FillLookup(IDC_HOME_STATUS, QStringLiteral("[v-hometype]"), QStringLiteral("hometype"));
    UpdateData(false);
    ApplyReadOnlyRight();
    WatchChanges({IDC_ADDRESS1, IDC_ADDRESS1 + 1, IDC_ADDRESS1 + 2, IDC_ADDRESS1 + 3, IDC_ADDRESS1 + 4,
                  IDC_POSTCODE, IDC_HOME_STATUS, IDC_HOME_PHONE, IDC_MOBILE, IDC_EMAIL, IDC_LICENCE_NUMBER,
                  IDC_CAR_REG});
    // A click does two things: it counts as a change to the employee and brings the licence number
    // box into line with the tick. The car owner box below works the same way.
    OnCommand(IDC_DRIVING_LICENCE, [this] {
        MarkChanged();
        EnableWithCheck(IDC_DRIVING_LICENCE, {IDC_LICENCE_NUMBER});
    });
    OnCommand(IDC_CAR_OWNER, [this] {
        MarkChanged();
        EnableWithCheck(IDC_CAR_OWNER, {IDC_CAR_REG});
    });
    m_bInitialised = true;
    return true;
}

void CEmpPage2::Exchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_CAR_REG, m_strCarReg);
    DDV_MaxChars(pDX, m_strCarReg, 10);
    // The fields a converted applicant fills, whose applicant columns are longer, name
    // themselves when refused: the user did not type them. The e-mail takes what its column
    // holds, so that an applicant's address of that length comes across whole.
    for (int i = 0; i < 5; ++i) {
        DDX_Text(pDX, IDC_ADDRESS1 + i, m_strAddress[i]);
        DDV_MaxChars(pDX, m_strAddress[i], 35, QStringLiteral("Address line %1").arg(i + 1));
    }
    DDX_Text(pDX, IDC_EMAIL, m_strEmail);
    DDV_MaxChars(pDX, m_strEmail, 50, QStringLiteral("Home E-mail"));
    DDX_Text(pDX, IDC_HOME_PHONE, m_strHomePhone);
    DDV_MaxChars(pDX, m_strHomePhone, 15, QStringLiteral("Home Phone"));
    DDX_Text(pDX, IDC_POSTCODE, m_strPostcode);
    DDV_MaxChars(pDX, m_strPostcode, 10);
    DDX_Text(pDX, IDC_LICENCE_NUMBER, m_strLicenceNumber);
    DDV_MaxChars(pDX, m_strLicenceNumber, 20);
    DDX_Text(pDX, IDC_MOBILE, m_strMobile);
    DDV_MaxChars(pDX, m_strMobile, 15, QStringLiteral("Mobile"));
    DDX_CheckBox(pDX, IDC_CAR_OWNER, m_bCarOwner);
    DDX_CheckBox(pDX, IDC_DRIVING_LICENCE, m_bDrivingLicence);
    DDX_ComboCode(pDX, IDC_HOME_STATUS, m_strHomeType);
    // Done in both directions and after the check boxes are exchanged, so that a freshly loaded
    // record also shows its dependent boxes in the right state.
    EnableWithCheck(IDC_CAR_OWNER, {IDC_CAR_REG});
    EnableWithCheck(IDC_DRIVING_LICENCE, {IDC_LICENCE_NUMBER});
    ExchangeDesignedFields(pDX, true);
}

void CEmpPage2::PageToRecord()
{
    CEmpDoc* doc = Doc();
    if (!doc)
        return;
    CEmpSet& e = doc->m_empSet;
    // Pointers to the record's columns let the loop assign to the separately named fields; their
    // order must match that of m_strAddress.
    QString* lines[] = {&e.m_homeadd1, &e.m_homeadd2, &e.m_homeadd3, &e.m_homeadd4, &e.m_homeadd5};
    for (int i = 0; i < 5; ++i)
        *lines[i] = m_strAddress[i];
    e.m_homepost = m_strPostcode;
    e.m_hometype = m_strHomeType;
    e.m_homephone = m_strHomePhone;
    e.m_portno = m_strMobile;
    e.m_homeemail = m_strEmail;
    e.m_drivlic = m_bDrivingLicence;
    // Without the tick an empty number is stored, while the member keeps what was typed. The car
    // registration below follows the same rule.
    e.m_licno = m_bDrivingLicence ? m_strLicenceNumber : QString();
    e.m_carown = m_bCarOwner;
    e.m_Carregno = m_bCarOwner ? m_strCarReg : QString();
}

void CEmpPage2::RecordToPage(CDocument* document)
{
    const CEmpSet& e = static_cast<CEmpDoc*>(document)->m_empSet;
    const QString lines[] = {e.m_homeadd1, e.m_homeadd2, e.m_homeadd3, e.m_homeadd4, e.m_homeadd5};
    for (int i = 0; i < 5; ++i)
        m_strAddress[i] = lines[i];
    m_strPostcode = e.m_homepost;
    m_strHomeType = e.m_hometype;
    m_strHomePhone = e.m_homephone;
    m_strMobile = e.m_portno;
    m_strEmail = e.m_homeemail;
    m_bDrivingLicence = e.m_drivlic;
    m_strLicenceNumber = e.m_licno;
    m_bCarOwner = e.m_carown;
    m_strCarReg = e.m_Carregno;
}

// Only the members are filled here; the controls show them at the next UpdateData(false). Home
// status, licence and car details are left as they were, and the vacancy is not used.
void CEmpPage2::CopyFromApplicant(const CVRApplicant& applicant, const CVRVacancy&)
{
    const QString lines[] = {applicant.Address1, applicant.Address2, applicant.Address3, applicant.Address4,
                             applicant.Address5};
    for (int i = 0; i < 5; ++i)
        m_strAddress[i] = lines[i];
    m_strPostcode = applicant.Postcode;
    m_strHomePhone = applicant.HomePhone;
    m_strEmail = applicant.HomeEmail;
    m_strMobile = applicant.MobilePhone;
}

QVariant CEmpPage2::EmpValueOf(EmpValue value) const
{
    switch (value) {
    case EmpValue::HomeAddress1:
        return m_strAddress[0];
    case EmpValue::HomeAddress2:
        return m_strAddress[1];
    case EmpValue::HomeAddress3:
        return m_strAddress[2];
    // An invalid QVariant tells the caller that this page does not supply the value.
    default:
        return {};
    }
}
