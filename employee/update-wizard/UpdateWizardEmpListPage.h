#pragma once

#include "PropertyPage.h"

class CEmpSelectSheet;
class CTypedListCtrl;

// The update wizards' list of the employees to update, in id order: it takes in the ids the
// search page added and, on Next, hands the final choice on to the wizard's own pages.
class CUpdateWizardEmpListPage : public CPropertyPage
{
public:
    enum : int
    {
        IDD = 514,
        IDC_LIST = 1170,
        IDC_REMOVE = 1065,
        IDC_REMOVE_ALL = 1012
    };

    CUpdateWizardEmpListPage();

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnQueryCancel() override;
    int OnWizardNext() override;
    bool OnWizardFinish() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnRemove();
    void OnRemoveAll();

    // Print and Export of the employee lists: the main window routes them to the active view.
    static void OnPrintButton();
    static void OnExportButton();

    CTypedListCtrl* GetList() const { return m_pList; }

    CEmpSelectSheet* m_pSheet = nullptr;

private:
    CTypedListCtrl* m_pList = nullptr;
};
