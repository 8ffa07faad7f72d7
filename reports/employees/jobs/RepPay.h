#pragma once

#include "RepHistory.h"

// "Pay Details Report": the employees' pay rows, current today or, with history, since a
// start date, each with the post held during it.
class CRepPay : public CRepHistory
{
    Q_OBJECT
public:
    explicit CRepPay(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 232
    };

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

private:
    void WritePayList(CDC* pDC, CPrintInfo* pInfo);
};
