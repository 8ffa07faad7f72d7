#pragma once

#include "BaseList.h"

#include <QStringList>
#include <memory>

class CTrainingBudgetSet;
class CTypedListCtrl;

// "Training Budget Maintenance": every training budget whose budget year exists, the
// latest year first. A budget is added by naming its year, holder and type, then spread
// over the year's periods; it cannot be deleted while costs of its holder and type fall
// within its year.
class CTrainingBudgetList : public CBaseList
{
    Q_OBJECT
public:
    explicit CTrainingBudgetList(QWidget* parent = nullptr);
    ~CTrainingBudgetList() override;

    enum : int
    {
        IDD = 362,
        HELP_ID = 364,
    };

    CTypedListCtrl* GetListCtrl() const { return m_pList; }

    void OnInitialUpdate() override;
    CRecordset* OnGetRecordset() override;
    void ReadAgain(CTypedListCtrl* list) override;
    void AddRow(int index, CRecordset* set, const QString& mode) override;
    bool GetSelectedRecord(CRecordset* set, int* index) override;

    void OnAdd();
    void OnUpdate();
    void OnDelete();

private:
    // Whether a cost of the holder and type falls within the year (values made safe for the
    // literal), or the count could not run; the refusal is shown.
    bool HasCosts(const QString& holder, const QString& type, const QString& year) const;
    // The tables whose costs are booked to a budget.
    static QStringList CostTables();
    CTypedListCtrl* m_pList = nullptr;
    std::unique_ptr<CTrainingBudgetSet> m_pSet;
};

// The list's add and edit routines: the New Training Budget dialog and then the sheet in
// "ADD" mode, or the sheet in "UPDATE" mode on the budget the set stands on. True when the
// budget was saved.
bool AddTrainingBudget(CBaseSet* set);
bool EditTrainingBudget(CBaseSet* set);
