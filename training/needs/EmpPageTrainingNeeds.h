#pragma once

#include "BasePage.h"

class CTypedListCtrl;

// "Training Needs": the employee's training needs by name, only the outstanding ones unless
// the completed are asked for, each added, changed and deleted through the need's sheet.
class CEmpPageTrainingNeeds : public CBasePage
{
public:
    CEmpPageTrainingNeeds();

    enum : int
    {
        IDD = 394,
        IDC_LIST = 1170,
        IDC_SHOW_COMPLETED = 1426,
    };

    CTypedListCtrl* List() const;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void AddRow(int index, CRecordset* set, const QString& mode) override;
    bool GetSelectedRecord(CRecordset* set, int* index) override;

    void RefreshNeeds();
    void OnAdd();
    void OnUpdate();
    void OnDelete();
    long HeldEmployee() const override { return EmpId(); }

private:
    long EmpId() const;
};
