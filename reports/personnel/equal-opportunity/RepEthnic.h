#pragma once

#include "EqualOpportunityView.h"

class QListWidget;

// "Ethnic Representation Report": employees in post at the report date outside and inside
// the ethnic group that the ticked categories form ("<<BLANK>>" standing for employees
// without a category).
class CRepEthnic : public CEqualOpportunityView
{
    Q_OBJECT
public:
    explicit CRepEthnic(QWidget* parent = nullptr);
    enum : int
    {
        IDD = 292,
        IDC_CATEGORIES = 1374
    };

    QListWidget* Categories() const;

protected:
    void InitCriteria() override;
    QString Condition() const override;
    QString Heading(int level) const override;
};
