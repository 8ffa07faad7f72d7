#pragma once

#include "CourseDiaryCriteria.h"
#include "DiaryListView.h"

// "Course Diary": the courses of the criteria with the delegates holding a place of the
// course's own status and whether they under- or over-book it; Select opens the course.
class CCourseDiaryView : public CDiaryListView
{
    Q_OBJECT
public:
    explicit CCourseDiaryView(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 421,
        HELP_ID = 411,
    };

    // Set by the criteria form before it opens the diary.
    static CCourseDiaryCriteria s_Criteria;

protected:
    QString Caption() const override;
    QString Headings() const override;
    void Fill(CTypedListCtrl* list) override;
    void Open(int row) override;
};
