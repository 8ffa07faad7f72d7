/*
 * Declares the window in which one grievance is added or edited, holding the typed texts apart
 * from the CGrievanceSet row. The base dialog drives the overrides when it opens, saves or redraws
 * the record.
 */
#pragma once

#include "HistoryRecordDlg.h"

class CGrievanceSet;

// One grievance raised by the employee. Its date is its key, locked once loaded or once a
// diary action names it.
class CGrievanceDlg : public CHistoryRecordDlg
{
public:
    explicit CGrievanceDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 169,
        IDC_DATE = 1093,
        IDC_DATE_CAL = 1213,
        IDC_CLOSED = 1092,
        IDC_DETAILS = 1089,
        IDC_TO_BE_ACTIONED = 1094,
        IDC_TO_BE_ACTIONED_CAL = 1214,
        IDC_ACTION_DATE = 1095,
        IDC_ACTION_DATE_CAL = 1215,
        IDC_DESCRIPTION = 1091,
        IDC_FOLLOWUP = 1090,
    };

    QString m_strDate;
    QString m_strDetails;
    QString m_strToBeActionedBy;
    QString m_strActionDate;
    QString m_strDescription;
    QString m_strFollowUp;
    bool m_bClosed = false;

    CGrievanceSet* Set() const;

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    // The base calls it with true inside the save's transaction, and with false, followed by
    // LockKeyFields, to reload an edited record after designing.
    bool TransferRecord(bool save) override;
    void LockKeyFields() override;
    QString DesignedRowCondition(std::vector<QVariant>* values) override;
};

bool AddGrievance(CGrievanceSet* set);
bool EditGrievance(CGrievanceSet* set);
