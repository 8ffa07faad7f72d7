#pragma once

#include "EmployeeTrainingReportView.h"
#include "TrainingNeedAdvancedPage.h"
#include "TrainingNeedDatePage.h"

// "Training Needs Report": the training needs of the employees chosen, perhaps up to a
// target date, completed, outstanding or both: the need, its course code, its target date
// and, with both kinds, its status.
class CRepTrainingNeeds : public CEmployeeTrainingReportView
{
    Q_OBJECT
public:
    explicit CRepTrainingNeeds(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 378
    };

    CTrainingNeedDatePage m_datePage;
    CTrainingNeedAdvancedPage m_advancedPage;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    QString NeedsSql() const;

private:
    void WriteNeeds(CDC* pDC, CPrintInfo* pInfo);
};
