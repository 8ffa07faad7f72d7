#pragma once

#include "EqualOpportunityView.h"

// "Disabled Representation Report": employees in post at the report date who are not
// disabled and who are.
class CRepDisabled : public CEqualOpportunityView
{
    Q_OBJECT
public:
    explicit CRepDisabled(QWidget* parent = nullptr);
    enum : int
    {
        IDD = 289
    };

protected:
    QString Condition() const override;
    QString Heading(int level) const override;
};
