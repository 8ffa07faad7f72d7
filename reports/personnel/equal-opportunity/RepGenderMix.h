#pragma once

#include "EqualOpportunityView.h"

// "Gender Mix Report": males and females in post at the report date.
class CRepGenderMix : public CEqualOpportunityView
{
    Q_OBJECT
public:
    explicit CRepGenderMix(QWidget* parent = nullptr);
    enum : int
    {
        IDD = 288
    };

protected:
    QString Condition() const override;
    QString Heading(int level) const override;
};
