#pragma once

#include "PropertyPage.h"

class CLookupCombo;

// The course criteria's Employee page, read by the training reports only: the current
// employee (the one the report was opened for, the application's pending number), all
// employees, or those of a department and location ("<<ALL>>", "<<BLANK>>" or a code), with
// or without leavers. The reports read the checked radio button, the label naming the
// current employee and the combos' texts from the live page.
class CCourseSelectEmpPage : public CPropertyPage
{
public:
    CCourseSelectEmpPage();

    enum : int
    {
        IDD = 398,
        IDC_LOCATION = 1203,
        IDC_DEPARTMENT = 1199,
        IDC_INCLUDE_LEAVERS = 1391,
        IDC_CURRENT_EMPLOYEE = 1251,
        IDC_ALL_EMPLOYEES = 1507,
        IDC_BY = 1252,
        IDC_EMPLOYEE_LABEL = 1253,
    };

    bool m_bIncludeLeavers = false;

    CLookupCombo* LocationCombo() const;
    CLookupCombo* DepartmentCombo() const;
    // The id of the checked radio button (current, all, by department and location).
    int CheckedChoice() const;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void EnableChoices(bool combos, bool leavers);
};
