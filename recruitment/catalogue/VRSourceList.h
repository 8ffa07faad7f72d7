#pragma once

#include "CodeList.h"
#include "MaintPage.h"
#include "MaintSheet.h"

// Tables, Recruitment, Source: the recruitment sources; one named by an applicant or an
// advert is not deleted.
class CVRSourceList : public CCodeList
{
    Q_OBJECT
public:
    explicit CVRSourceList(QWidget* parent = nullptr);

    enum : unsigned
    {
        HELP_ID = 466,
    };
};

// The source's one page: its name (fixed once stored) and In Use.
class CVRSourceMainMaintPage : public CMaintPage
{
public:
    CVRSourceMainMaintPage();

    enum : int
    {
        IDD = 466,
        IDC_SOURCE = 1559,
        IDC_INUSE = 1202,
    };

    QString m_strSource;
    bool m_bInUse = true;
    bool m_bLocked = false;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool TransferRecord(bool save, CBaseSet* set) override;
};

class CVRSourceMaintSheet : public CMaintSheet
{
public:
    explicit CVRSourceMaintSheet(QWidget* parent = nullptr);
    CVRSourceMainMaintPage m_mainPage;
};
