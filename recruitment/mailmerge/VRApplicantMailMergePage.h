#pragma once

#include "VRBaseApplicantPage.h"

#include <QList>

class CTypedListCtrl;

// The applicant's letters: those still to produce, and the produced ones when asked; Produce
// opens a Mail Merge window, Delete takes letters off their actions.
class CVRApplicantMailMergePage : public CVRBaseApplicantPage
{
public:
    CVRApplicantMailMergePage();

    enum : int
    {
        IDD = 444,
        IDC_LIST = 1720,
        IDC_INCLUDE_PRODUCED = 1768,
        IDC_PRODUCE = 1719,
        IDC_EDIT = 1064,
        IDC_DELETE = 1002,
    };

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void FillList();
    void OnProduce();
    void OnDelete();
    void OnColumnClick(int column);
    CTypedListCtrl* List() const { return m_pList; }

protected:
    void OnRefresh() override { FillList(); }

private:
    CTypedListCtrl* m_pList = nullptr;
    QList<int> m_sortColumns = {7, 8, 9};
    bool m_bAscending = true;
};
