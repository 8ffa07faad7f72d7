#pragma once

#include "DiaryListView.h"

// "Delegate Action Diary Dates Until - ...": every open delegate action due on or before
// the until date, across all places; Select opens the delegate's place, when it still exists.
class CDelegateActionDiaryView : public CDiaryListView
{
    Q_OBJECT
public:
    explicit CDelegateActionDiaryView(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 226,
        HELP_ID = 397,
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
