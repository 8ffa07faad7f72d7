#pragma once

#include "DiaryListView.h"

// "Course Action Diary Dates Until - ...": every open course action due on or before the
// until date, across all courses; Select opens the action's course.
class CCourseActionDiaryView : public CDiaryListView
{
    Q_OBJECT
public:
    explicit CCourseActionDiaryView(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 226,
        HELP_ID = 396,
    };

    // "yyyy-mm-dd", set by the criteria form before it opens the diary.
    static QString s_UntilDate;
    // The open actions due on or before the until date, overdue ones included, as the diary
    // and its report list them.
    static QString Statement(const QString& until);

protected:
    QString Caption() const override;
    QString Headings() const override;
    void Fill(CTypedListCtrl* list) override;
    void Open(int row) override;
};

// The until date as the captions show it ("17/04/2000").
QString UntilDateShown(const QString& until);
