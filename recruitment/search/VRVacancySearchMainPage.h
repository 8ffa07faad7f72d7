#pragma once

#include "VRSearchPage.h"

class CVRVacancyFilter;

// "Vacancy Search": vacancies by reference prefix, post, status (open ones at first),
// location and department; Select opens the vacancy window.
class CVRVacancySearchMainPage : public CVRSearchPage
{
public:
    CVRVacancySearchMainPage();

    enum : int
    {
        IDD = 465,
        IDC_REFERENCE = 1616,
        IDC_POST = 1548,
        IDC_STATUS = 1041,
        IDC_LOCATION = 1085,
        IDC_DEPARTMENT = 1665,
    };

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The filter of the criteria as last exchanged.
    void FillFilter(CVRVacancyFilter& filter) const;

    QString m_strReference;
    QString m_strPost = QStringLiteral("<<ALL>>");
    QString m_strStatus = QStringLiteral("OPEN");
    QString m_strLocation = QStringLiteral("<<ALL>>");
    QString m_strDepartment = QStringLiteral("<<ALL>>");

protected:
    void Search() override;
    int SortCodeOf(int column) const override;
    void Open(const QString& key) override;

private:
    static int s_nLastClickedColumn;
};
