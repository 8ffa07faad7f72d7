#pragma once

#include "VRSearchView.h"

class CVRVacancySearchMainPage;

// "Vacancy Maintenance - Select Vacancy": the vacancy search in a window of its own.
class CVRVacancySearchView : public CVRSearchView
{
    Q_OBJECT
public:
    CVRVacancySearchView();

    enum : int
    {
        IDD = 424,
    };

    CVRVacancySearchMainPage* GetVacancyPage() const;
};
