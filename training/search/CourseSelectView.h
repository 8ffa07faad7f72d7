#pragma once

#include "FormView.h"

class CCourseSelectSheet;

// File, Course Maintenance: the course criteria and their results in a window of their own;
// Select (or a double-click) opens the chosen course's record window, as often as wanted.
class CCourseSelectView : public CFormView
{
    Q_OBJECT
public:
    CCourseSelectView();

    enum : int
    {
        IDD = 331,
        IDC_SEARCH = 1244,
        IDC_SELECT = 1064,
        IDC_CLOSE = 1003,
    };

    void OnInitialUpdate() override;
    CCourseSelectSheet* GetSheet() const { return m_pSheet; }

    void OnSearch();
    // Opens the selected course, read afresh: one deleted since the search is reported.
    void OnSelect();

private:
    CCourseSelectSheet* m_pSheet;
};
