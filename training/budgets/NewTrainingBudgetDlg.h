#pragma once

#include "Dialog.h"

// "New Training Budget": the year, holder and type of a budget to add, which no budget may
// have already. Every year is offered, and the holders and types in use.
class CNewTrainingBudgetDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CNewTrainingBudgetDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 413,
        IDC_YEAR = 1484,
        IDC_HOLDER = 1481,
        IDC_TYPE = 1475,
    };

    QString m_strYear;
    QString m_strHolder;
    QString m_strType;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// The number of budgets of the year, holder and type; -1 when they cannot be counted (the
// database's error has been shown).
long TrainingBudgetsOfKey(const QString& year, const QString& holder, const QString& type);
