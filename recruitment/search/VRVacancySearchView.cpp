/*
 * Puts a vacancy search page into a search window; GetVacancyPage may cast statically because the
 * constructor creates that type.
 */
#include "VRVacancySearchView.h"

#include "VRVacancySearchMainPage.h"

CVRVacancySearchView::CVRVacancySearchView() : CVRSearchView(IDD, new CVRVacancySearchMainPage) {}

CVRVacancySearchMainPage* CVRVacancySearchView::GetVacancyPage() const
{
    return static_cast<CVRVacancySearchMainPage*>(GetPage());
}
