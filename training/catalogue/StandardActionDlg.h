#pragma once

#include "Dialog.h"

// One standard action of a standard course: which action, and how many working days before
// or after the course's start. Days come back signed: negative before the course. An action
// already chosen can be locked so that only its timing changes.
class CStandardActionDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CStandardActionDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 403,
        IDC_CODE = 1473,
        IDC_DESCRIPTION = 1618,
        IDC_DAYS = 1619,
        IDC_SPIN = 1617,
        IDC_ACTION = 1620,
        IDC_BEFORE = 1621,
        IDC_AFTER = 1622,
    };

    QString m_strCourseCode;
    QString m_strDescription;
    int m_nDays = 0;
    QString m_strAction;
    bool m_bCourseLevel = true;
    bool m_bActionLocked = false;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
