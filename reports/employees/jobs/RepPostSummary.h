#pragma once

#include "ReportView.h"

// "Post Details Summary Report": one line per post with its positions, job shares, current
// holders and vacancies.
class CRepPostSummary : public CReportView
{
    Q_OBJECT
public:
    explicit CRepPostSummary(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 352,
        IDC_INACTIVE_POSTS = 1553
    };

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

private:
    void WritePostSummary(CDC* pDC, CPrintInfo* pInfo);
};
