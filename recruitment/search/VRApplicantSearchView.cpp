/*
 * Gives the applicant search its own view; the static cast holds because the constructor supplies
 * that page.
 */
#include "VRApplicantSearchView.h"

#include "VRApplicantSearchMainPage.h"

CVRApplicantSearchView::CVRApplicantSearchView() : CVRSearchView(IDD, new CVRApplicantSearchMainPage) {}

CVRApplicantSearchMainPage* CVRApplicantSearchView::GetApplicantPage() const
{
    return static_cast<CVRApplicantSearchMainPage*>(GetPage());
}
