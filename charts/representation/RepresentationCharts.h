#pragma once

#include "ChartParameters.h"
#include "ChartView.h"

// The six charts that split the workforce on the report date into two groups (men and
// women, disabled and not, outside and inside the chosen ethnic group): a company chart of
// the two counts for one department and location choice, and a chart by analysis level
// that shows them for the company or side by side for each department or location.

// What sets one measure apart: its dialogs, its condition column and its legends.
struct RepresentationMeasure
{
    int companyDialog;
    int levelDialog;
    const char* column;         // the yes/no column counted, null for the ethnic condition
    const char* companyGroupBy; // how the company chart's statement groups it
    const char* firstLegend;    // Condition true
    const char* secondLegend;   // Condition false
};

class CTwoGroupChartView : public CChartView
{
public:
    CTwoGroupChartView(const RepresentationMeasure& measure, QWidget* parent);
    void OnInitialUpdate() override;

protected:
    virtual QString Statement(const CChartParameters& values) const;

    const RepresentationMeasure& m_measure;
};

class CTwoGroupLevelChartView : public CChartView
{
public:
    CTwoGroupLevelChartView(const RepresentationMeasure& measure, QWidget* parent);
    void OnInitialUpdate() override;

protected:
    virtual QString CompanyStatement(const CChartParameters& values) const;
    // Grouped by department (level 1) or location (level 2).
    virtual QString LevelStatement(const CChartParameters& values) const;

    const RepresentationMeasure& m_measure;
};

extern const RepresentationMeasure kGenderMixMeasure;
extern const RepresentationMeasure kDisabledMeasure;
extern const RepresentationMeasure kEthnicMeasure;

class CChartGenderMixView : public CTwoGroupChartView
{
    Q_OBJECT
public:
    explicit CChartGenderMixView(QWidget* parent = nullptr) : CTwoGroupChartView(kGenderMixMeasure, parent) {}
};

class CChartGenderMixDeptLocView : public CTwoGroupLevelChartView
{
    Q_OBJECT
public:
    explicit CChartGenderMixDeptLocView(QWidget* parent = nullptr) : CTwoGroupLevelChartView(kGenderMixMeasure, parent)
    {
    }
};

class CChartDisabledView : public CTwoGroupChartView
{
    Q_OBJECT
public:
    explicit CChartDisabledView(QWidget* parent = nullptr) : CTwoGroupChartView(kDisabledMeasure, parent) {}
};

class CChartDisabledDeptLocView : public CTwoGroupLevelChartView
{
    Q_OBJECT
public:
    explicit CChartDisabledDeptLocView(QWidget* parent = nullptr) : CTwoGroupLevelChartView(kDisabledMeasure, parent)
    {
    }
};

// The ethnic charts count with the statements their dialogs built.
class CChartEthnicView : public CTwoGroupChartView
{
    Q_OBJECT
public:
    explicit CChartEthnicView(QWidget* parent = nullptr) : CTwoGroupChartView(kEthnicMeasure, parent) {}

protected:
    QString Statement(const CChartParameters& values) const override { return values.chartStatement; }
};

class CChartEthnicDeptLocView : public CTwoGroupLevelChartView
{
    Q_OBJECT
public:
    explicit CChartEthnicDeptLocView(QWidget* parent = nullptr) : CTwoGroupLevelChartView(kEthnicMeasure, parent) {}

protected:
    QString CompanyStatement(const CChartParameters& values) const override { return values.companyStatement; }
    QString LevelStatement(const CChartParameters& values) const override { return values.levelStatement; }
};
