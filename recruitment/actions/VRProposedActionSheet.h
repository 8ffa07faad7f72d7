#pragma once

#include "PropertyPage.h"
#include "PropertySheetEX.h"
#include "VRProposedAction.h"

// The Main page of a proposed action: the standard action, its date (fixed unless the
// action allows a change; the limit is shown, not enforced), owner, narrative and letter.
class CVRProposedActionMainPage : public CPropertyPage
{
public:
    CVRProposedActionMainPage();

    enum : int
    {
        IDD = 460,
        IDC_ACTION = 155,
        IDC_DATE = 1095,
        IDC_DATE_PICK = 1654,
        IDC_LIMIT = 1705,
        IDC_OWNER = 1564,
        IDC_NARRATIVE = 1704,
        IDC_DOCUMENT = 1568,
        IDC_TEMPLATE = 1578,
        IDC_NO_FOLLOWONS = 1717,
    };

    CVRProposedAction* m_pProposed = &m_own;
    QString m_strMode = QStringLiteral("ADD");
    bool m_bDontApplyFollowOns = false;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void UpdateLimitText();
    void EnableControls();
    void OnSelChangeAction();

private:
    CVRProposedAction m_own;
};

// "New Action" or "Action Details": one proposed action, edited as a copy.
class CVRProposedActionSheet : public CPropertySheetEX
{
    Q_OBJECT
public:
    explicit CVRProposedActionSheet(const QString& caption, QWidget* parent = nullptr, int selectPage = 0);

    void SetMode(const QString& mode) { m_mainPage.m_strMode = mode; }
    void SetProposedAction(const CVRProposedAction& proposed) { m_proposed = proposed; }
    CVRProposedAction GetProposedAction() const { return m_proposed; }
    bool ApplyFollowOns() const { return !m_mainPage.m_bDontApplyFollowOns; }

    CVRProposedActionMainPage m_mainPage;

private:
    CVRProposedAction m_proposed;
};
