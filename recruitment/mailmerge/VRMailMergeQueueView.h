#pragma once

#include "FormView.h"
#include "RecruitmentFilters.h"

class CTypedListCtrl;

// "Recruitment Mail Merge Letters": the queued letters of the criteria it copied when it was
// made; Produce opens a Mail Merge window per template of the selected letters, Delete takes
// the letters off their actions. Refilled when recruitment data changes.
class CVRMailMergeQueueView : public CFormView
{
    Q_OBJECT
public:
    CVRMailMergeQueueView();

    enum : int
    {
        IDD = 458,
        IDC_LIST = 1720,
        IDC_PRODUCE = 1719,
        IDC_EDIT = 1064,
        IDC_DELETE = 1002,
        IDC_APPLICANT = 1724,
        IDC_VACANCY = 1065,
        IDC_CLOSE = 1003,
        kRefreshMessage = 105,
    };

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, long hint, QObject* hintObject) override;
    void DoDataExchange(CDataExchange*) override {}

    void FillList();
    void OnProduce();
    void OnDelete();
    void OnApplicant();
    void OnVacancy();
    void OnColumnClick(int column);

    CTypedListCtrl* GetList() const;
    const CVRActionFilter& GetFilter() const { return m_filter; }

protected:
    bool event(QEvent* e) override;

private:
    // The lowest selected row's action id; 0 after "Please select a line." when none.
    long LowestSelectedId(int* row = nullptr) const;

    CVRActionFilter m_filter;
};
