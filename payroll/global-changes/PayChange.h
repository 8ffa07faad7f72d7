#pragma once

#include "PayChangeBase.h"

class CLookupCombo;

// "Global Pay Update - Salary": gives the employees of a department, location, post and
// current pay a new pay from an effective date: an absolute pay, an amount added or a
// percentage, within their salary band. Employees paid by grade, without pay or with a pay
// row from the effective date on are listed with the reason and left alone.
class CPayChange : public CPayChangeBase
{
    Q_OBJECT
public:
    explicit CPayChange(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 272,
        IDC_DEPARTMENT = 1199,
        IDC_LOCATION = 1203,
        IDC_POST = 1117,
        IDC_OLD_PAY = 1266
    };

    QString m_strDepartment;
    QString m_strLocation;
    QString m_strPost;
    double m_dOldPay = -1.0; // -1 for "<<ALL>>"

    void OnInitialUpdate() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The old pay a text of the Old Pay list stands for: -1 for "<<ALL>>"; an empty text
    // leaves previous.
    static double OldPayFromText(const QString& text, double previous);

protected:
    PayChangeCriteria Criteria() const override;
    QString DepartmentLine() const override;
    QString LocationLine() const override;
    void CheckAbsolute(CDataExchange* pDX) override;
    void SwitchValueFields() override;
};
