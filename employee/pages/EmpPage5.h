#pragma once

#include "EmpDetailPage.h"

// The Benefits page: pension scheme with its eligibility and joining dates, health
// insurance, pay bonus, profit-related pay, company car with personal petrol, commission
// and other benefits.
class CEmpPage5 : public CEmpDetailPage
{

public:
    enum : int
    {
        IDD = 146,
        IDC_PENSION = 1024,
        IDC_ELIGIBLE = 1012,
        IDC_ELIGIBLE_CAL = 1213,
        IDC_JOINED = 1022,
        IDC_JOINED_CAL = 1214,
        IDC_HEALTH = 1023,
        IDC_HEALTH_DETAILS = 1058,
        IDC_BONUS = 1027,
        IDC_PRP = 1028,
        IDC_CAR = 1025,
        IDC_CAR_REG = 1015,
        IDC_CAR_MAKE = 1016,
        IDC_PETROL = 1026,
        IDC_COMMISSION = 1017,
        IDC_OTHER = 1018,
    };

    explicit CEmpPage5(QWidget* parent = nullptr);

    bool m_bPension = false;
    QString m_strEligible; // stored date text
    QString m_strJoined;   // stored date text
    bool m_bHealth = false;
    QString m_strHealthDetails;
    bool m_bBonus = false;
    bool m_bPrp = false;
    bool m_bCar = false;
    QString m_strCarReg;
    QString m_strCarMake;
    bool m_bPetrol = false;
    QString m_strCommission;
    QString m_strOther;

    bool OnInitDialog() override;
    void PageToRecord() override;
    void RecordToPage(CDocument* document) override;

protected:
    void Exchange(CDataExchange* pDX) override;

private:
    void FollowChecks();
};
