#pragma once

#include "VRBaseVacancyPage.h"

class CVRDocumentList;

// "Documents" of a stored vacancy: the advert texts and files kept with the vacancy.
class CVRVacancyDocumentsPage : public CVRBaseVacancyPage
{
public:
    CVRVacancyDocumentsPage();
    ~CVRVacancyDocumentsPage() override;

    enum : int
    {
        IDD = 475,
    };

    bool OnInitDialog() override;
    bool OnSetActive() override;
    CVRDocumentList* Documents() const { return m_pDocuments; }

protected:
    void OnRefresh() override;

private:
    CVRDocumentList* m_pDocuments;
};
