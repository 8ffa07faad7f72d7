#pragma once

#include "ReportView.h"

// What the gender mix, disabled and ethnic reports share: the workforce in post at the
// report date counted for the company, per department or per location, each count split in
// two halves by a condition (TRUE the first half), with each half's share of its group and
// of the company. Every employee in post counts: no department, location or access
// criterion. Printed in landscape.
class CEqualOpportunityView : public CReportView
{
public:
    // One row: the two halves of a group (an empty code for the blank group) against the
    // company totals.
    QString LevelRow(long first, long second, const QString& code) const;

protected:
    explicit CEqualOpportunityView(int formId, QWidget* parent = nullptr);

    // The condition that is TRUE for the first half, and the heading of each level.
    virtual QString Condition() const = 0;
    virtual QString Heading(int level) const = 0;

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

private:
    void WriteReport(CPrintInfo* pInfo);
    long m_nFirstTotal = 0;
    long m_nSecondTotal = 0;
};
