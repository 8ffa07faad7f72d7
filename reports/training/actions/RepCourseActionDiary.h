/*
 * Declares the course form of the action diary: its form id, the list view and command that OnShow
 * in the base class uses, and the overrides that supply texts and rows.
 */
#pragma once

#include "ActionDiaryReportView.h"

// "Course Action Diary": the open actions due on diaried courses.
class CRepCourseActionDiary : public CActionDiaryReportView
{
    Q_OBJECT
public:
    explicit CRepCourseActionDiary(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 396
    };

protected:
    void SetDiaryUntilDate(const QString& until) override;
    const char* DiaryView() const override { return "CCourseActionDiaryView"; }
    unsigned DiaryCommand() const override { return 32933; }
    QString Title() const override;
    QString Heading() const override;
    void WriteActions(const QString& until) override;
};
