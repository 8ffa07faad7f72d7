#pragma once

#include "Dialog.h"
#include "VRProposedAction.h"

#include <QList>

class CTypedListCtrl;

// "Respond to Action": the response to one or several open actions and the follow-on
// actions it proposes, which the user may add to, change or drop. It writes nothing: the
// caller hands Response, ClosingNarrative and FollowOns to the rules.
class CVRRespondToActionDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CVRRespondToActionDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 463,
        IDC_APPLICANT_LABEL = 1754,
        IDC_APPLICANT = 1661,
        IDC_ACTION = 155,
        IDC_RESPONSE = 1562,
        IDC_NARRATIVE = 1697,
        IDC_FOLLOWONS = 1655,
        IDC_ADD = 1001,
        IDC_UPDATE = 1064,
        IDC_DELETE = 1002,
    };

    QString m_strResponse;
    QString m_strClosingNarrative;
    QString m_strAction;
    QString m_strApplicant;
    bool m_bSeveral = false;
    QList<CVRProposedAction> m_followOns;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void OnSelChangeResponse();
    void FillFollowOns();
    void OnAdd();
    void OnUpdate();
    void OnDelete();

private:
    int SelectedFollowOn(int* row) const;

    CTypedListCtrl* m_pList = nullptr;
};
