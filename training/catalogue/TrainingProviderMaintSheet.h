#pragma once

#include "MaintPage.h"
#include "MaintSheet.h"

// The provider's name, contact and whether new courses are offered it. The name is the key:
// required, and fixed once stored.
class CTrainingProviderMainPage : public CMaintPage
{
public:
    CTrainingProviderMainPage();

    enum : int
    {
        IDD = 363,
        IDC_IN_USE = 1202,
        IDC_PROVIDER = 1430,
        IDC_TELEPHONE = 1456,
        IDC_FAX = 1457,
        IDC_EMAIL = 1458,
        IDC_CONTACT = 1431,
    };

    bool m_bInUse = true;
    QString m_strProvider;
    QString m_strTelephone;
    QString m_strFax;
    QString m_strEMail;
    QString m_strContact;

    void DoDataExchange(CDataExchange* pDX) override;
    bool TransferRecord(bool save, CBaseSet* set) override;
    void OnRecordLoaded() override;
};

// The provider's address: five lines and a postcode typed in capitals.
class CTrainingProviderAddressPage : public CMaintPage
{
public:
    CTrainingProviderAddressPage();

    enum : int
    {
        IDD = 386,
        IDC_ADDRESS1 = 1450, // to 1454
        IDC_POSTCODE = 1455,
    };

    QString m_strAddress[5];
    QString m_strPostCode;

    void DoDataExchange(CDataExchange* pDX) override;
    bool TransferRecord(bool save, CBaseSet* set) override;
};

class CTrainingProviderMaintSheet : public CMaintSheet
{
    Q_OBJECT
public:
    explicit CTrainingProviderMaintSheet(QWidget* parent = nullptr);

    CTrainingProviderMainPage m_mainPage;
    CTrainingProviderAddressPage m_addressPage;
};
