#pragma once

#include "Dialog.h"

// "New Applicant": shown after a new applicant is added, it asks what comes next: 0 extra
// details of this applicant, 1 another applicant, 2 stop.
class CVRNewApplicantDlg : public CDialog
{
public:
    explicit CVRNewApplicantDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 427,
        IDC_MESSAGE = 1772,
        IDC_EXTRA_DETAILS = 1773,
        IDC_ANOTHER = 1774,
        IDC_STOP = 1238,
    };

    QString m_strMessage;
    int m_nNextStep = 1;

    void DoDataExchange(CDataExchange* pDX) override;
};
