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
    ~CCourseDiaryView() override;

    enum : int
    {
        IDD = 421,
        HELP_ID = 411,
    };

    // Set by the criteria form before it opens the diary.
    static CCourseDiaryCriteria s_Criteria;

    // Every open course diary listing the course shows its row as stored now, after its own
    // window changed it (cancelled, rescheduled, saved); a course deleted leaves the diaries.
    // The row stays where it was, also when the course no longer meets the diary's criteria.
    static void ShowStoredCourse(long courseId);

protected:
    QString Caption() const override;
    QString Headings() const override;
    void Fill(CTypedListCtrl* list) override;
    void Open(int row) override;

private:
    // The places of the course that hold its own status; -1 when they cannot be read.
    long CountDelegates(long courseId, const QString& status);
    void ShowCourseRow(CTypedListCtrl* list, int row, long courseId);

    // The criteria the list was filled with: the form's may have changed since.
    CCourseDiaryCriteria m_criteria;
};
