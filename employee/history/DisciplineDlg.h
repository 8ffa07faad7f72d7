#pragma once

#include "HistoryRecordDlg.h"

class CDiscipSet;

// One disciplinary action against the employee. Its date and action type are fixed once
// loaded; the date also once a diary action names it.
class CDisciplineDlg : public CHistoryRecordDlg
{
public:
    explicit CDisciplineDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 172,
        IDC_ACT_DATE = 1112,
        IDC_ACT_DATE_CAL = 1213,
        IDC_DESCRIPTION = 1090,
        IDC_TYPE = 1113,
        IDC_ACTION = 1091,
        IDC_APPEAL_DATE = 1108,
        IDC_APPEAL_DATE_CAL = 1214,
        IDC_APPEAL_NOTES = 1114,
        IDC_FOLLOWUP = 1115,
        IDC_CLOSED = 1092,
    };

    QString m_strActType;
    QString m_strActDate;
    QString m_strAction;
    QString m_strAppealDate;
    QString m_strAppealNotes;
    QString m_strFollowUp;
    QString m_strDescription;
    bool m_bClosed = false;

    CDiscipSet* Set() const;

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool TransferRecord(bool save) override;
    void LockKeyFields() override;
    QString DesignedRowCondition(std::vector<QVariant>* values) override;
};

bool AddDisciplinary(CDiscipSet* set);
bool EditDisciplinary(CDiscipSet* set);
