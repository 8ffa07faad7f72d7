#pragma once

#include "RecordWindowPage.h"

// The course's Provider page: the provider chosen from those in use (the course's own kept
// when it is no longer in use) and its contact details, read-only.
class CCourseProviderPage : public CRecordWindowPage
{
public:
    CCourseProviderPage();

    enum : int
    {
        IDD = 373,
        IDC_PROVIDER = 1012,
        IDC_CONTACT = 1431,
        IDC_TELEPHONE = 1456,
        IDC_FAX = 1457,
        IDC_EMAIL = 1458,
        IDC_ADDRESS1 = 1450,
        IDC_POSTCODE = 1455,
    };

    QString m_strProvider;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void RecordToPage(CDocument* document) override;
    void PageToRecord() override;

    void OnProviderChanged();

private:
    void ShowDetails(const QString& provider);
};
