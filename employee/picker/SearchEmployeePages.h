#pragma once

#include "PropertyPage.h"

// The employee search's criteria pages. Each keeps what was typed in its members; a page
// that is never shown keeps its cleared values, which add no condition.

// Employee id, surname and whether leavers are included.
class CSearchEmployeeMainPage : public CPropertyPage
{
public:
    enum : int
    {
        IDD = 498
    };
    CSearchEmployeeMainPage();
    void Clear();
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    QString m_strEmpID;
    QString m_strSurname;
    bool m_bIncludeLeavers = false;
};

// Starting or leaving dates: between two dates or during the last so many days.
class CSearchEmployeeDatePage : public CPropertyPage
{
public:
    enum : int
    {
        IDD = 497
    };
    CSearchEmployeeDatePage();
    void Clear();
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Puts the radio buttons' state into the other controls.
    void OnAllEmployees();
    void OnStartingOrLeaving();
    void OnBetween();
    void OnDuringTheLast();
    void ApplyRadioState();

    QString m_strStartDate; // stored form, yyyy-mm-dd 00:00:00, or empty
    QString m_strEndDate;
    int m_nDateMode = 0;  // 0 all employees, 1 starting, 2 leaving
    int m_nRangeKind = 0; // 0 between, 1 during the last
    int m_nDays = 0;

private:
    void pickDate(int editId);
    void enableRange(bool enable);
};

// Department, location and post codes (or patterns).
class CSearchEmployeeDeptLocPage : public CPropertyPage
{
public:
    enum : int
    {
        IDD = 496
    };
    CSearchEmployeeDeptLocPage();
    void Clear();
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    QString m_strDepartment;
    QString m_strLocation;
    QString m_strPost;
};

// The manager's employee id and the employment type.
class CSearchEmployeeWorkPage : public CPropertyPage
{
public:
    enum : int
    {
        IDD = 529
    };
    CSearchEmployeeWorkPage();
    void Clear();
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    QString m_strReportsTo;
    QString m_strEmployType;
};
