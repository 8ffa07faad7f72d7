#pragma once

#include "MaintPage.h"
#include "MaintSheet.h"

class CSystemParametersSet;

// Personnel: whether a payroll is in use and which records raise action-diary entries.
class CSystemParametersPersonnelPage : public CMaintPage
{
public:
    explicit CSystemParametersPersonnelPage(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 367,
        IDC_PAYROLL = 1556,
    };
    // The "Show in Action Diary:" boxes, in the order of their columns.
    static constexpr int kDiaryBoxes[] = {1048, 1050, 1049, 1051, 1052, 1084};

    int m_nPayrollInUse = 1;
    int m_nDiary[6] = {1, 1, 1, 1, 1, 1};

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool TransferRecord(bool save, CBaseSet* set) override;
    // Users without the diary may not change what it shows, users without the payroll
    // interface not whether a payroll is in use.
    void OnRecordLoaded() override;

private:
    void ApplyRights();
    bool m_bLockDiary = false;
    bool m_bLockPayroll = false;
};

// Absences: the days of warning before an open-ended absence overlaps a holiday or course.
class CSystemParametersAbsencesPage : public CMaintPage
{
public:
    explicit CSystemParametersAbsencesPage(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 508,
        IDC_HOLIDAYS = 1057,
        IDC_HOLIDAYS_SPIN = 1584,
        IDC_TRAINING = 1590,
        IDC_TRAINING_SPIN = 1067,
    };
    static constexpr int kMaxWarning = 366;

    int m_nHolidayWarning = 10;
    int m_nCourseWarning = 10;

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool TransferRecord(bool save, CBaseSet* set) override;
};

// Training or Recruitment: whether the two analysis codes of a cost are mandatory.
class CSystemParametersAnalysisPage : public CMaintPage
{
public:
    using Flag = bool CSystemParametersSet::*;
    CSystemParametersAnalysisPage(int templateId, Flag code1, Flag code2, QWidget* parent = nullptr);

    enum : int
    {
        IDD_TRAINING = 419,
        IDD_RECRUITMENT = 420,
        IDC_CODE1 = 1489,
        IDC_CODE2 = 1203,
    };

    int m_nCode1 = 1;
    int m_nCode2 = 1;

    void DoDataExchange(CDataExchange* pDX) override;
    bool TransferRecord(bool save, CBaseSet* set) override;

private:
    Flag m_code1;
    Flag m_code2;
};

// The site's system parameters in four pages, saved in one transaction.
class CSystemParametersMaintSheet : public CMaintSheet
{
    Q_OBJECT
public:
    explicit CSystemParametersMaintSheet(QWidget* parent = nullptr);

    enum : int
    {
        IDS_CAPTION = 225
    };

    CSystemParametersPersonnelPage* m_pPersonnel;
    CSystemParametersAbsencesPage* m_pAbsences;
    CSystemParametersAnalysisPage* m_pTraining;
    CSystemParametersAnalysisPage* m_pRecruitment;

protected:
    bool HoldForSave() override;
};

// Tables, System Parameters: edits the row (adding it to an empty table) and reloads the
// program's cached copy when saved.
void EditSystemParameters();
