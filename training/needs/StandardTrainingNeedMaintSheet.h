#pragma once

#include "MaintPage.h"
#include "MaintSheet.h"

#include <memory>

class CComboPair;

// The one page of a standard training need: its name (fixed once stored), the course that
// fulfils it and whether it is offered.
class CStandardTrainingNeedMainPage : public CMaintPage
{
public:
    CStandardTrainingNeedMainPage();
    ~CStandardTrainingNeedMainPage() override;

    enum : int
    {
        IDD = 382,
        IDC_NEED = 1492,
        IDC_IN_USE = 1202,
    };

    QString m_strNeed;
    int m_nCourseType = 0;
    QString m_strCourseCode;
    QString m_strDescription;
    bool m_bInUse = true;
    bool m_bAddMode = true;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool TransferRecord(bool save, CBaseSet* set) override;
    void OnRecordLoaded() override;

private:
    void OnCourseType(int type);

    std::unique_ptr<CComboPair> m_pPair;
    QString m_strCurrentCode; // the record's own code, listed even when no longer in use
};

// "Standard Training Need Maintenance": adds or edits one standard need. A changed course
// code reaches every employee need of that name in the same transaction.
class CStandardTrainingNeedMaintSheet : public CMaintSheet
{
    Q_OBJECT
public:
    explicit CStandardTrainingNeedMaintSheet(QWidget* parent = nullptr);

    CStandardTrainingNeedMainPage m_mainPage;

    bool OnInitDialog() override;
};
