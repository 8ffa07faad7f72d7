#pragma once

#include "ReadOnlyAwareMaintPage.h"
#include "ReadOnlyAwareMaintSheet.h"

#include <memory>

class CComboPair;
class CEmployeeTrainingNeedDatesPage;

// The need itself: a standard need of the catalogue, whose course is the catalogue's, or an
// ad hoc need named here with a course of its own. Name and kind are fixed once stored.
class CEmployeeTrainingNeedMainPage : public CReadOnlyAwareMaintPage
{
public:
    CEmployeeTrainingNeedMainPage();
    ~CEmployeeTrainingNeedMainPage() override;

    enum : int
    {
        IDD = 383,
        IDC_STANDARD_KIND = 1493,
        IDC_AD_HOC_KIND = 1494,
        IDC_STANDARD_NEED = 1474,
        IDC_AD_HOC_NEED = 1496,
    };
    enum Kind : int
    {
        StandardNeed = 0,
        AdHocNeed = 1,
    };

    int m_nKind = StandardNeed;
    QString m_strNeed;
    int m_nCourseType = 0;
    QString m_strCourseCode;
    QString m_strDescription;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool TransferRecord(bool save, CBaseSet* set) override;
    void OnRecordLoaded() override;

private:
    friend class CEmployeeTrainingNeedMaintSheet;

    bool IsAddMode() const;
    bool IsSheetReadOnly() const;
    void OnKind(int kind);
    void OnCourseType(int type);
    // The chosen standard need's course, as the catalogue has it now.
    void OnStandardNeed();
    // Adding a need with a course the employee has completed a place on: the user may mark
    // it completed, asked before the save's transaction (AskBeforeSave). False when the check
    // cannot run.
    bool AskBeforeSave();
    // Under the save's transaction: marks the need completed when the user chose so.
    bool AskCompleted(CBaseSet* set);
    bool m_bMarkCompleted = false;

    std::unique_ptr<CComboPair> m_pPair;
    QString m_strCurrentCode;
    long m_nEmpID = 0;
    CEmployeeTrainingNeedDatesPage* m_pDatesPage = nullptr;
};

// The need's target date, status and notes.
class CEmployeeTrainingNeedDatesPage : public CReadOnlyAwareMaintPage
{
public:
    CEmployeeTrainingNeedDatesPage();

    enum : int
    {
        IDD = 384,
        IDC_TARGET_DATE = 1495,
        IDC_PICK_DATE = 1213,
        IDC_STATUS = 1041,
        IDC_NOTES = 1084,
    };

    QString m_strTargetDate;
    QString m_strStatus;
    QString m_strNotes;

    // The status the page shows (its member until it is built).
    QString ShownStatus() const;
    void ShowCompleted();

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool TransferRecord(bool save, CBaseSet* set) override;
};

// "Enter Details": adds or edits one training need of the employee given, on a
// CEmployeeTrainingNeedSet. View-only for a user whose TrainingNeeds right is 2.
class CEmployeeTrainingNeedMaintSheet : public CReadOnlyAwareMaintSheet
{
    Q_OBJECT
public:
    explicit CEmployeeTrainingNeedMaintSheet(long empid, QWidget* parent = nullptr);

    CEmployeeTrainingNeedMainPage m_mainPage;
    CEmployeeTrainingNeedDatesPage m_datesPage;

    bool IsReadOnly() override;
    // The main page's question first, outside the save's transaction.
    void OnOK() override;

protected:
    // The need is the employee's row: its save holds him first.
    long HeldEmployee() const override { return m_mainPage.m_nEmpID; }
};

// The Training Needs page's routines: the sheet run modally on the set for the employee.
// True when the need was saved.
bool AddEmployeeTrainingNeed(CBaseSet* set, long empid);
bool EditEmployeeTrainingNeed(CBaseSet* set, long empid);
