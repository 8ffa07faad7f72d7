#pragma once

#include "BaseMaintDlg.h"

class CLookupCombo;
class CTypedListCtrl;

// Chooses one department/location access row for the user dialog, refusing a pair its list
// holds already and any conflict with "<<ALL>>", "<<ALL>>", which is only ever a user's
// single row. Nothing is saved here: the user dialog adds the pair to its list.
class CDeptLocDlg : public CBaseMaintDlg
{
public:
    CDeptLocDlg(CTypedListCtrl& accessList, QWidget* parent = nullptr);

    enum : int
    {
        IDD = 246,
        IDC_DEPT = 1199,
        IDC_LOC = 1203,
    };

    QString m_strDeptCode;
    QString m_strLocCode;

    void DoDataExchange(CDataExchange* pDX) override;
    void InitRecordDialog() override;
    // The dialog's own OK: exchange, then close; there is no record to save.
    void OnOK() override;

private:
    // The refusal for the chosen pair against the list, empty when it may be added.
    QString Conflict() const;

    CTypedListCtrl& m_accessList;
    CLookupCombo* m_pDeptCombo = nullptr;
    CLookupCombo* m_pLocCombo = nullptr;
};
