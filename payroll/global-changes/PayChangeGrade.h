#pragma once

#include "PayChangeBase.h"

// "Global Pay Update - Grades": changes a salary grade's pay and moves the employees paid
// the grade's pay to the new pay, or gives every employee on the grade the grade's pay. An
// employee is on the grade while a pay row current today names it. The run works from the
// grade's pay as stored when it runs; a grade deleted meanwhile stops it with nothing
// changed.
class CPayChangeGrade : public CPayChangeBase
{
    Q_OBJECT
public:
    explicit CPayChangeGrade(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 349,
        IDC_GRADE = 1493,
        IDC_GRADE_PAY = 1535,
        IDC_GRADE_PERIOD = 1536,
        IDC_APPLY = 1532,
        IDC_CHANGE_GRADE_PAY = 1533
    };

    QString m_strGrade;
    double m_dGradePay = 0;
    QString m_strGradePeriod;
    int m_nMode = 1; // 0 apply the grade's pay, 1 change the grade's pay

    void OnInitialUpdate() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Reads the chosen grade's pay and period and shows them.
    void OnSelchangeGrade();

protected:
    PayChangeCriteria Criteria() const override;
    void Updated() override;
    void SwitchValueFields() override;
};
