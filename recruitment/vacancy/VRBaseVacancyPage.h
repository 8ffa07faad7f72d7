#pragma once

#include "VRRecordPage.h"

class CVRVacancy;
class CVRVacancyDoc;
class CVRVacancyView;

// The base of every page of the vacancy window: the pages read and write the view's
// working vacancy.
class CVRBaseVacancyPage : public CVRRecordPage
{
public:
    explicit CVRBaseVacancyPage(int templateId);

    void SetVacancy(CVRVacancy* vacancy) { m_pVacancy = vacancy; }
    CVRVacancy* Vacancy() const { return m_pVacancy; }

    // The last page of the sheet (a wizard's Finish) lets a new vacancy be saved.
    bool OnSetActive() override;

    CVRVacancyDoc* Document() const;
    CVRVacancyView* View() const;

protected:
    CVRVacancy* m_pVacancy = nullptr;
};
