#pragma once

#include "BaseMaintDlg.h"
#include "RowsAsRead.h"

class CLookupCombo;
class CTypedListCtrl;

// One user: id, name, profile, security level and the department/location access rows,
// saved with the user in one transaction. A stored password is never shown: the password
// boxes start empty, a new password is typed twice, and in "UPDATE" leaving both empty
// keeps the stored one. The built-in ADMIN keeps its profile, level and access rows. The
// save holds the user, finds his access rows still as read, and writes the rows the
// administrator added and removed.
class CUserDlg : public CBaseMaintDlg
{
public:
    explicit CUserDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 241,
        IDC_USERID = 1003,
        IDC_PASSWORD = 1002,
        IDC_CONFIRM = 1006,
        IDC_USERNAME = 1004,
        IDC_PROFILE = 1205,
        IDC_LEVEL = 1207,
        IDC_SPIN = 1066,
        IDC_ACCESS = 1170,
        IDC_ADD = 1001,
        IDC_DELETE = 1005,
    };

    QString m_strUserID;
    QString m_strPassword;
    QString m_strConfirm;
    QString m_strUserName;
    int m_nSecLevel = 0;
    QString m_strProfile;

    void DoDataExchange(CDataExchange* pDX) override;
    bool TransferRecord(bool save) override;
    void LockKeyFields() override;
    void InitRecordDialog() override;

    void OnAdd();
    void OnDelete();

private:
    bool IsExistingAdmin() const;
    bool IsAdminId() const;
    bool SaveAccessRows();
    RowTexts AccessListRows() const;
    void EnableDelete();

    RowTexts m_accessAsRead; // the user's access rows as the dialog read them

    CLookupCombo* m_pProfileCombo = nullptr;
    CTypedListCtrl* m_pAccessList = nullptr;
};
