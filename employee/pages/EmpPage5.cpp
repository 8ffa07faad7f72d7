/*
 * Carries an employee's benefits between the record's CEmpSet fields, the page's members and its
 * controls. RecordToPage fills the members, Exchange moves them to and from the controls, and
 * PageToRecord writes them back to the set. The pension, health and car boxes each govern
 * dependent controls, and a dependent value is stored blank or false when its box is off.
 */
#include "EmpPage5.h"

#include "DataExchange.h"
#include "EmpDoc.h"
#include "Exchange.h"
#include "FrameworkStrings.h"
#include "StandardExchange.h"

CEmpPage5::CEmpPage5(QWidget* parent) : CEmpDetailPage(IDD, EmpPage::Benefits, parent) {}

bool CEmpPage5::OnInitDialog()
{
    SetMask(IDC_ELIGIBLE, IDS_DATE_MASK);
    SetMask(IDC_JOINED, IDS_DATE_MASK);
    CEmpDetailPage::OnInitDialog();
    UpdateData(false);
    ApplyReadOnlyRight();
    // The pension, health and car boxes are left out here because a click on them must also
    // re-enable or disable their dependants.
    WatchChanges(
        {IDC_ELIGIBLE, IDC_JOINED, IDC_HEALTH_DETAILS, IDC_CAR_REG, IDC_CAR_MAKE, IDC_COMMISSION, IDC_OTHER});
    for (int check : {IDC_PENSION, IDC_HEALTH, IDC_CAR})
        OnCommand(check, [this] {
            MarkChanged();
            FollowChecks();
        });
    for (int check : {IDC_BONUS, IDC_PRP, IDC_PETROL})
        OnCommand(check, [this] { MarkChanged(); });
    AddCalendar(IDC_ELIGIBLE_CAL, IDC_ELIGIBLE);
    AddCalendar(IDC_JOINED_CAL, IDC_JOINED);
    m_bInitialised = true;
    return true;
}

// Runs after each exchange and on a click of a governing box. The eligible date is not among the
// dependants, so it can be filled in without the pension box.
void CEmpPage5::FollowChecks()
{
    EnableWithCheck(IDC_PENSION, {IDC_JOINED}, {IDC_JOINED_CAL});
    EnableWithCheck(IDC_HEALTH, {IDC_HEALTH_DETAILS});
    EnableWithCheck(IDC_CAR, {IDC_CAR_REG, IDC_CAR_MAKE}, {IDC_PETROL});
}

void CEmpPage5::Exchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_CAR_MAKE, m_strCarMake);
    DDV_MaxChars(pDX, m_strCarMake, 50);
    DDX_Text(pDX, IDC_CAR_REG, m_strCarReg);
    DDV_MaxChars(pDX, m_strCarReg, 10);
    DDX_Text(pDX, IDC_COMMISSION, m_strCommission);
    DDV_MaxChars(pDX, m_strCommission, 50);
    DDX_Text(pDX, IDC_OTHER, m_strOther);
    DDV_MaxChars(pDX, m_strOther, 50);
    // The dates' own lengths, checked on the text as typed; the stored form comes below.
    QString eligibleText = m_strEligible;
    DDX_Text(pDX, IDC_ELIGIBLE, eligibleText);
    DDV_MaxChars(pDX, eligibleText, 10);
    QString joinedText = m_strJoined;
    DDX_Text(pDX, IDC_JOINED, joinedText);
    DDV_MaxChars(pDX, joinedText, 10);
    DDX_Text(pDX, IDC_HEALTH_DETAILS, m_strHealthDetails);
    DDV_MaxChars(pDX, m_strHealthDetails, 50);
    DDX_CheckBox(pDX, IDC_CAR, m_bCar);
    DDX_CheckBox(pDX, IDC_PENSION, m_bPension);
    DDX_CheckBox(pDX, IDC_HEALTH, m_bHealth);
    DDX_CheckBox(pDX, IDC_PRP, m_bPrp);
    DDX_CheckBox(pDX, IDC_BONUS, m_bBonus);
    DDX_CheckBox(pDX, IDC_PETROL, m_bPetrol);
    DDX_MaskDate(pDX, IDC_ELIGIBLE, m_strEligible, QStringLiteral("Invalid date."), false, true);
    DDX_MaskDate(pDX, IDC_JOINED, m_strJoined, QStringLiteral("Invalid date."), false, true);
    DDV_DateRange(pDX, IDC_ELIGIBLE, IDC_JOINED,
                  QStringLiteral("Pension join date must be after pension eligible date."));
    // Has to follow the check box exchanges above, so that on loading the dependants match the
    // boxes just set.
    FollowChecks();
    ExchangeDesignedFields(pDX, true);
}

// Takes the members as last exchanged, so the controls must have been read first. Only the set's
// fields change here.
void CEmpPage5::PageToRecord()
{
    CEmpDoc* doc = Doc();
    if (!doc)
        return;
    CEmpSet& e = doc->m_empSet;
    e.m_cocar = m_bCar;
    // With the car box off, a make and registration still held in the members are stored empty,
    // and a ticked petrol box is stored as false.
    e.m_cocarmake = m_bCar ? m_strCarMake : QString();
    e.m_cocarreg = m_bCar ? m_strCarReg : QString();
    e.m_perspetrol = m_bCar && m_bPetrol;
    e.m_pensche = m_bPension;
    // Kept whatever the pension box says, unlike the joining date.
    e.m_pendateelig = m_strEligible;
    e.m_pendatejoin = m_bPension ? m_strJoined : QString();
    e.m_phi = m_bHealth;
    e.m_phidetails = m_bHealth ? m_strHealthDetails : QString();
    e.m_prp = m_bPrp;
    e.m_paidbonus = m_bBonus;
    e.m_commissiondets = m_strCommission;
    e.m_otherbens = m_strOther;
}

// The document must be a non-null CEmpDoc, as the cast is unchecked. The controls show the new
// values only after an UpdateData(false).
void CEmpPage5::RecordToPage(CDocument* document)
{
    const CEmpSet& e = static_cast<CEmpDoc*>(document)->m_empSet;
    m_bCar = e.m_cocar;
    // Loaded even when the car flag is off; such a make goes blank at the next PageToRecord unless
    // the box is ticked first.
    m_strCarMake = e.m_cocarmake;
    m_strCarReg = e.m_cocarreg;
    m_bPetrol = e.m_perspetrol;
    m_bPension = e.m_pensche;
    m_strEligible = e.m_pendateelig;
    m_strJoined = e.m_pendatejoin;
    m_bHealth = e.m_phi;
    m_strHealthDetails = e.m_phidetails;
    m_bPrp = e.m_prp;
    m_bBonus = e.m_paidbonus;
    m_strCommission = e.m_commissiondets;
    m_strOther = e.m_otherbens;
}
