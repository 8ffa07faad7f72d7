/*
 * Declares the delegate form of the action diary: its form id, the list view and command by which
 * the base class opens the list, and the overrides for title, heading and rows.
 */
#pragma once

#include "ActionDiaryReportView.h"

// "Delegate Action Diary": the open actions due on delegate places.
class CRepDelegateActionDiary : public CActionDiaryReportView
{
    Q_OBJECT
public:
    explicit CRepDelegateActionDiary(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 397
    };

protected:
    void SetDiaryUntilDate(const QString& until) override;
    const char* DiaryView() const override { return "CDelegateActionDiaryView"; }
    unsigned DiaryCommand() const override { return 32934; }
    QString Title() const override;
    QString Heading() const override;
    void WriteActions(const QString& until) override;
};
