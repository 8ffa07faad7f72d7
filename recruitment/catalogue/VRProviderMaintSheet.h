#pragma once

#include "PropertyPage.h"
#include "PropertySheetEX.h"
#include "VRProvider.h"

// The Main page of an advertising provider: name, contact, numbers, e-mail and In Use. The
// name of a saved provider cannot change.
class CVRProviderMainMaintPage : public CPropertyPage
{
public:
    CVRProviderMainMaintPage();

    enum : int
    {
        IDD = 388,
        IDC_PROVIDER = 1012,
        IDC_CONTACT = 1013,
        IDC_TELEPHONE = 1456,
        IDC_FAX = 1457,
        IDC_EMAIL = 1458,
        IDC_INUSE = 1202,
    };

    CVRProvider* m_pProvider = &m_provider;
    CVRProvider m_provider;
    QString m_strMode;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// The Address page: five lines and the postcode, in capitals.
class CVRProviderAddressMaintPage : public CPropertyPage
{
public:
    CVRProviderAddressMaintPage();

    enum : int
    {
        IDD = 461,
        IDC_ADDRESS1 = 1450,
        IDC_POSTCODE = 1455,
    };

    CVRProvider* m_pProvider = &m_provider;
    CVRProvider m_provider;
    QString m_strMode;

    void DoDataExchange(CDataExchange* pDX) override;
};

// Edits a copy of a provider; nothing is written to the database here.
class CVRProviderMaintSheet : public CPropertySheetEX
{
public:
    explicit CVRProviderMaintSheet(int captionId, QWidget* parent = nullptr, int selectPage = 0);

    void SetProvider(const CVRProvider& provider) { m_provider = provider; }
    CVRProvider GetProvider() const { return m_provider; }
    void SetMode(const QString& mode);

private:
    CVRProvider m_provider;
    CVRProviderMainMaintPage m_mainPage;
    CVRProviderAddressMaintPage m_addressPage;
};
