#pragma once

#include "ChartView.h"

// The Age Profile chart: the employees of a department and location choice in the age
// bands of its dialog, one value per band.
class CChartAgeView : public CChartView
{
    Q_OBJECT
public:
    explicit CChartAgeView(QWidget* parent = nullptr) : CChartView(parent) {}
    void OnInitialUpdate() override;
};
