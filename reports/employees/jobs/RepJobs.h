#pragma once

#include "RepHistory.h"

// "Job Details Report": the employees' job rows, current today or, with history, since a
// start date, each with the pay that was in force for the job.
class CRepJobs : public CRepHistory
{
    Q_OBJECT
public:
    explicit CRepJobs(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 335
    };

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

private:
    void WriteJobList(CDC* pDC, CPrintInfo* pInfo);
};
