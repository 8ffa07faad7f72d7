#pragma once

#include "VRActionReportView.h"

// "Mail Merge Queue": the applicant actions, open or closed, whose letter is still to be
// produced from a document template, of an owner and a template, in template, vacancy and
// applicant order.
class CVRRepMailMergeQueue : public CVRActionReportView
{
    Q_OBJECT
public:
    enum : int
    {
        IDD = 429,
        IDC_TEMPLATE = 1578
    };

    explicit CVRRepMailMergeQueue(QWidget* parent = nullptr);

    QString m_strTemplate = kAll;

    void DoDataExchange(CDataExchange* pDX) override;

protected:
    void InitCriteria() override;
    CVRActionFilter& ListFilter() const override;
    const char* ListView() const override { return "CVRMailMergeQueueView"; }
    QString Title() const override;
    QString Heading() const override;
    QString Row(const CVRApplicantAction& action) const override;
};
