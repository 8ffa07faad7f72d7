#pragma once

#include "Dialog.h"
#include "VRAction.h"

// "Response Maintenance": one response of a standard action, edited as a copy. In update
// mode the response's text cannot change.
class CVRActionResponseDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CVRActionResponseDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 479,
        IDC_RESPONSE = 1562,
        IDC_INUSE = 1202,
        IDC_TRIGGER = 1586,
        IDC_ACTION = 1563,
        IDC_OWNER = 1567,
    };

    CVRActionResponse m_response;
    bool m_bUpdate = false;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void EnableFollowOn();
};

// A choice a combo must hold: refused with the message (exclamation icon), the combo focused.
void DDV_VRChosen(CDataExchange* pDX, int nIDC, const QString& value, const QString& message);

// The follow-on combos the action and response screens share: the actions in use, and every
// user's initials under an empty entry; a stored value missing from its list is added. Each
// is bound to its column of table.
void FillVRFollowOnCombos(QWidget* actions, QWidget* owners, const QString& action, const QString& owner,
                          const QString& table, const QString& column, const QString& ownerColumn);
