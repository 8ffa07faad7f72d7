#pragma once

#include "HistoryRecordDlg.h"

class CAppraisalSet;

// One appraisal of the employee: the review, who reviewed, the next review and an action
// plan. The review date is its key, locked once loaded or once a diary action names it.
class CAppraisalDlg : public CHistoryRecordDlg
{
public:
    explicit CAppraisalDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 168,
        IDC_REVIEW = 1096,
        IDC_REVIEW_CAL = 1213,
        IDC_DONE_BY = 1097,
        IDC_NEXT = 1098,
        IDC_NEXT_CAL = 1214,
        IDC_NOTES = 1084,
        IDC_PLAN = 1099,
        IDC_CLOSED = 1092,
    };

    QString m_strReview;
    QString m_strDoneBy;
    QString m_strNext;
    QString m_strNotes;
    QString m_strPlan;
    bool m_bClosed = false;

    CAppraisalSet* Set() const;

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool TransferRecord(bool save) override;
    void LockKeyFields() override;
    QString DesignedRowCondition(std::vector<QVariant>* values) override;
};

bool AddAppraisal(CAppraisalSet* set);
bool EditAppraisal(CAppraisalSet* set);
