#pragma once

#include "ChartView.h"

// The Ethnic Mix chart: the employees of a department and location choice on the report
// date by ethnic code, each with its share of the total.
class CChartEthnicMixView : public CChartView
{
    Q_OBJECT
public:
    explicit CChartEthnicMixView(QWidget* parent = nullptr) : CChartView(parent) {}
    void OnInitialUpdate() override;
};
