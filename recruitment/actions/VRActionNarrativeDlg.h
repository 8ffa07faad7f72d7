#pragma once

#include "Dialog.h"
#include "VRApplicantAction.h"

// "Action Narrative": the creation and closing narratives of one applicant action, edited on
// a copy the caller writes back. The closing narrative is open only on a closed action.
class CVRActionNarrativeDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CVRActionNarrativeDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 431,
        IDC_ACTION = 155,
        IDC_CREATION = 1704,
        IDC_CLOSING = 1697,
    };

    void SetAction(const CVRApplicantAction& action) { m_action = action; }
    CVRApplicantAction GetAction() const { return m_action; }

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CVRApplicantAction m_action;
};
