/*
 * Declares a page whose members buffer the home address and personal contact details between the
 * record, the controls and, for a converted applicant, the applicant's data.
 */
#pragma once

#include "EmpDetailPage.h"

// The Address page: home address, postcode, home status, telephones, e-mail, driving
// licence and car ownership.
class CEmpPage2 : public CEmpDetailPage
{

public:
    enum : int
    {
        IDD = 133,
        // The five ids must stay consecutive, as the code adds 0 to 4 to this one.
        IDC_ADDRESS1 = 1042, // to 1046
        IDC_POSTCODE = 1047,
        IDC_HOME_STATUS = 1033,
        IDC_HOME_PHONE = 1048,
        IDC_MOBILE = 1049,
        IDC_EMAIL = 1036,
        IDC_DRIVING_LICENCE = 1020,
        IDC_LICENCE_NUMBER = 1037,
        IDC_CAR_OWNER = 1021,
        IDC_CAR_REG = 1038,
    };

    explicit CEmpPage2(QWidget* parent = nullptr);

    // Element i belongs to control IDC_ADDRESS1 + i.
    QString m_strAddress[5];
    QString m_strPostcode;
    QString m_strHomeType;
    QString m_strHomePhone;
    QString m_strMobile;
    QString m_strEmail;
    bool m_bDrivingLicence = false;
    // Stored only while m_bDrivingLicence is set; m_strCarReg depends on m_bCarOwner likewise.
    QString m_strLicenceNumber;
    bool m_bCarOwner = false;
    QString m_strCarReg;

    bool OnInitDialog() override;
    void PageToRecord() override;
    void RecordToPage(CDocument* document) override;
    void CopyFromApplicant(const CVRApplicant& applicant, const CVRVacancy& vacancy) override;
    QVariant EmpValueOf(EmpValue value) const override;

protected:
    void Exchange(CDataExchange* pDX) override;
};
