/*
 * Declares the list window of export profiles, whose overrides fill and read the list while three
 * commands change the profiles.
 */
#pragma once

#include "BaseList.h"

#include <memory>

class CPayrollSet;
class CTypedListCtrl;

// "Payroll Export Maintenance": the export profiles, added, updated and deleted through the
// profile dialog.
class CPayrollList : public CBaseList
{
    Q_OBJECT
public:
    explicit CPayrollList(QWidget* parent = nullptr);
    ~CPayrollList() override;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;
    CRecordset* OnGetRecordset() override;
    void ReadAgain(CTypedListCtrl* list) override;
    void AddRow(int index, CRecordset* set, const QString& mode) override;
    bool GetSelectedRecord(CRecordset* set, int* index) override;

    void OnAdd();
    void OnEdit();
    void OnDelete();

private:
    // Set by DoDataExchange, so null until the first exchange.
    CTypedListCtrl* m_pList = nullptr;
    // Null until OnGetRecordset first makes it, then kept for the window's life.
    std::unique_ptr<CPayrollSet> m_pSet;
};
