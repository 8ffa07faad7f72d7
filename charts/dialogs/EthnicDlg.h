#pragma once

#include "ChartParamDlg.h"

#include <QList>
#include <utility>

class QListWidget;

// The ethnic categories, each with its tick, in list order, turned into the condition that
// is true for an employee outside the ethnic group the ticked categories form. The
// category texts are escaped, so a quote in a code cannot end the SQL literal.
QString EthnicCondition(const QList<std::pair<QString, bool>>& entries);

// The statements counting employees outside (Condition true) and inside the ethnic group
// on a report date: for one department and location choice, for the company, and grouped
// by department (level 1) or location (level 2; empty at level 0).
QString EthnicChartStatement(const QString& condition, const QString& reportDate, const QString& deptCode,
                             const QString& locCode);
QString EthnicCompanyStatement(const QString& condition, const QString& reportDate);
QString EthnicLevelStatement(const QString& condition, const QString& reportDate, int level);

// The two ethnic dialogs' shared part: the check list of categories ("<<BLANK>>" and
// "British" unticked at first).
class CEthnicChartDlg : public CChartParamDlg
{
public:
    enum : int
    {
        IDC_CATEGORIES = 1374
    };
    using CChartParamDlg::CChartParamDlg;

    bool OnInitDialog() override;
    QListWidget* Categories() const;

protected:
    QString Condition() const;
};

class CEthnicDlg : public CEthnicChartDlg
{
public:
    explicit CEthnicDlg(QWidget* parent = nullptr) : CEthnicChartDlg(312, parent) {}

protected:
    void BuildStatements() override;
};

class CEthnicDeptLocDlg : public CEthnicChartDlg
{
public:
    explicit CEthnicDeptLocDlg(QWidget* parent = nullptr) : CEthnicChartDlg(311, parent) {}

protected:
    void BuildStatements() override;
};
