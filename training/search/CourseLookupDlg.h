#pragma once

#include "Dialog.h"

class CCourseSelectSheet;

// "Course Lookup": the course criteria and their results in a modal dialog that answers the
// course chosen with Select (or a double-click); Close leaves none chosen.
class CCourseLookupDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CCourseLookupDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 391,
        IDC_SEARCH = 1244,
        IDC_SELECT = 1064,
        IDC_CLOSE = 1003,
    };

    bool OnInitDialog() override;
    CCourseSelectSheet* GetSheet() const { return m_pSheet; }
    // The DiariedCourseID chosen; -1 when none was.
    long GetSelectedCourseID() const { return m_nSelectedCourseID; }
    // The chosen course's status as the list showed it.
    const QString& GetSelectedStatus() const { return m_strSelectedStatus; }

    void OnSearch();
    void OnSelect();

private:
    CCourseSelectSheet* m_pSheet;
    long m_nSelectedCourseID = -1;
    QString m_strSelectedStatus;
};
