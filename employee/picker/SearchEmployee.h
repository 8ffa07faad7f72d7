#pragma once

#include "PropertyPage.h"
#include "SearchSheetEmployee.h"

class CEmpSelectSheet;
class CTypedListCtrl;

// The picker's search page: the criteria sheet, the results, and what is done with the
// chosen employees: open their record or holiday card, answer a modal picker, or add them
// to an update wizard's list. The user's access is applied here, when acting on a row.
class CSearchEmployee : public CPropertyPage
{
public:
    enum : int
    {
        IDD = 502,
        IDC_SEARCH = 1244,
        IDC_SELECT = 1004,
        IDC_CLOSE = 1003,
        IDC_ADD = 1590,
        IDC_ADD_ALL = 1589,
        IDC_RESULTS = 1170,
        IDC_PRINT = 1006,
        IDC_EXPORT = 1212,
        IDC_CLEAR_ALL = 10,
        IDC_RESULTS_GROUP = 1799,
        kMaxSelected = 10
    };

    CSearchEmployee();
    ~CSearchEmployee() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnQueryCancel() override;
    bool OnWizardFinish() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void OnSearch();
    void OnSelect();
    // A double-click or Enter in the results: a wizard adds the rows, elsewhere they open.
    void OnResultChosen();
    void OnClose();
    void OnAdd();
    void OnAddAll();
    void OnClearAll();
    void OnColumnClick(int column);

    // A modal picker chooses one employee: one row at a time, no print or export.
    void MakeSingleSelection();

    CSearchSheetEmployee* GetCriteriaSheet() { return m_pCriteria; }
    CTypedListCtrl* GetResults() const { return m_pResults; }
    // The criteria of the last search, as the results' report prints them.
    const EmployeeSearchCriteria& GetLastCriteria() const { return m_lastCriteria; }

    CEmpSelectSheet* m_pSheet = nullptr;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool IsPickList() const;
    void AddRows(const QList<int>& rows);
    void ShowCut(bool cut);

    CSearchSheetEmployee* m_pCriteria;
    CTypedListCtrl* m_pResults = nullptr;
    EmployeeSearchCriteria m_lastCriteria;
    static int s_nLastClickedColumn;
};
