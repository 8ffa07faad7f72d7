#pragma once

#include "CodeDlg.h"

class CTabSet2;

// One course code of the old training records ([v-courses]): a code of up to 20
// characters and its description, both required; the code cannot change once saved.
class CCourseCodeDlg : public CCodeDlg
{
public:
    explicit CCourseCodeDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 166,
        IDC_CODE = 1004,
        IDC_DESCRIPTION = 1005,
    };

    static Layout CourseCodeLayout();
};

bool AddCourseCode(CTabSet2* set);
bool EditCourseCode(CTabSet2* set);
