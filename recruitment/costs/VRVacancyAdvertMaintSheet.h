#pragma once

#include "PropertyPage.h"
#include "PropertySheetEX.h"
#include "VRVacancyAdvert.h"

// The advert's one page: date, description, provider and source; nothing is required.
class CVRVacancyAdvertMainMaintPage : public CPropertyPage
{
public:
    CVRVacancyAdvertMainMaintPage();

    enum : int
    {
        IDD = 470,
        IDC_DATE = 1095,
        IDC_DATE_PICK = 1654,
        IDC_DESCRIPTION = 1497,
        IDC_PROVIDER = 1012,
        IDC_SOURCE = 1559,
    };

    void SetAdvert(CVRVacancyAdvert* advert) { m_pAdvert = advert; }

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CVRVacancyAdvert m_own;
    CVRVacancyAdvert* m_pAdvert = &m_own;
};

// "Advertising Details": edits the sheet's own copy of an advert; nothing is written to the
// database here.
class CVRVacancyAdvertMaintSheet : public CPropertySheetEX
{
    Q_OBJECT
public:
    explicit CVRVacancyAdvertMaintSheet(QWidget* parent = nullptr);

    enum : int
    {
        IDS_CAPTION = 1522,
    };

    void SetAdvert(const CVRVacancyAdvert& advert) { m_advert = advert; }
    CVRVacancyAdvert GetAdvert() const { return m_advert; }

    CVRVacancyAdvertMainMaintPage m_mainPage;

private:
    CVRVacancyAdvert m_advert;
};
