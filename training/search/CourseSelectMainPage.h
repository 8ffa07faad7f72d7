#pragma once

#include "PropertyPage.h"

#include <memory>

class CComboPair;

// The course criteria's Main page: a course code and a description, each a prefix typed or
// picked from the courses diaried so far (picking one picks its partner), and whether
// external and internal courses are wanted. Its owner reads the members after the page's
// data exchange.
class CCourseSelectMainPage : public CPropertyPage
{
public:
    CCourseSelectMainPage();
    ~CCourseSelectMainPage() override;

    enum : int
    {
        IDD = 355,
        IDC_CODE = 1122,
        IDC_DESCRIPTION = 1497,
        IDC_EXTERNAL = 1120,
        IDC_INTERNAL = 1119,
    };

    QString m_strCourseCode;  // at most 25 characters
    QString m_strDescription; // at most 50 characters
    bool m_bExternal = true;
    bool m_bInternal = true;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    std::unique_ptr<CComboPair> m_pPair;
};
