#pragma once

#include "ChartParameters.h"
#include "Dialog.h"

// A chart's parameter dialog: the report date and, as its template holds them, the
// department and location lists or the analysis level. Every opening starts from today and
// "<<ALL>>"; OK checks the date, builds what the dialog builds (the ethnic and age
// statements) and hands the values to ChartParameters(its number).
class CChartParamDlg : public CDialog
{
public:
    enum : int
    {
        IDC_REPORT_DATE = 1095,
        IDC_DATE_BUTTON = 1366,
        IDC_DEPARTMENT = 1199,
        IDC_LOCATION = 1203,
        IDC_LEVEL_COMPANY = 1367,
    };

    explicit CChartParamDlg(int templateId, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    // The values as the dialog holds them.
    const CChartParameters& Values() const { return m_values; }

protected:
    // After the exchange of OK (also when it failed): the statements the dialog builds.
    virtual void BuildStatements() {}
    // After the date check: a further check of OK; false refuses.
    virtual bool CheckMore(CDataExchange*) { return true; }

    CChartParameters m_values;

private:
    void OnDateButton();
};

class CGenderMixDlg : public CChartParamDlg
{
public:
    explicit CGenderMixDlg(QWidget* parent = nullptr) : CChartParamDlg(305, parent) {}
};

class CGenderMixDeptLocDlg : public CChartParamDlg
{
public:
    explicit CGenderMixDeptLocDlg(QWidget* parent = nullptr) : CChartParamDlg(308, parent) {}
};

class CDisabledDlg : public CChartParamDlg
{
public:
    explicit CDisabledDlg(QWidget* parent = nullptr) : CChartParamDlg(309, parent) {}
};

class CDisabledDeptLocDlg : public CChartParamDlg
{
public:
    explicit CDisabledDeptLocDlg(QWidget* parent = nullptr) : CChartParamDlg(310, parent) {}
};

class CEthnicMixDlg : public CChartParamDlg
{
public:
    explicit CEthnicMixDlg(QWidget* parent = nullptr) : CChartParamDlg(313, parent) {}
};
