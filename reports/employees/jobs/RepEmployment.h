#pragma once

#include "ReportView.h"

// "Employment Details Report": one line per employee with a job: the latest post and the
// date the employee started in it, the current pay and grade, the employment type and the
// dates of birth, employment and the end of a fixed-term contract.
class CRepEmployment : public CReportView
{
    Q_OBJECT
public:
    explicit CRepEmployment(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 263,
        IDC_INCLUDE_LEAVERS = 1149
    };

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    // The first row of the unbroken run of the newest post, given an employee's posts and
    // start dates newest first: the start of the current job. Posts match only when their
    // texts are exactly equal.
    static QString CurrentJobStart(const QStringList& posts, const QStringList& starts);

private:
    void WriteEmploymentList(CDC* pDC, CPrintInfo* pInfo);
};
