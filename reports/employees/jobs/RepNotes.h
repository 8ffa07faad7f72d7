#pragma once

#include "ReportView.h"

// "Notes Report": the employees' notes dated within a period, of one category or all, for a
// department and location: a line per note with its text wrapped beneath it.
class CRepNotes : public CReportView
{
    Q_OBJECT
public:
    explicit CRepNotes(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 237,
        IDC_CATEGORY = 1246,
        IDC_INCLUDE_LEAVERS = 1150
    };

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

protected:
    void InitCriteria() override;

private:
    void WriteNotesList(CDC* pDC, CPrintInfo* pInfo);
};
