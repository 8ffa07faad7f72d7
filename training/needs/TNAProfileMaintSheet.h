#pragma once

#include "MaintPage.h"
#include "MaintSheet.h"

#include <QStringList>

class CTNAProfileSet;

// The one page of a TNA profile: its name (fixed once stored), whether it is offered, and
// its member needs. Members added and removed are kept until the sheet saves.
class CTNAProfileMainPage : public CMaintPage
{
public:
    CTNAProfileMainPage();

    enum : int
    {
        IDD = 339,
        IDC_PROFILE = 1205,
        IDC_IN_USE = 1202,
        IDC_MEMBERS = 1472,
        IDC_REMOVE = 4,
        IDC_ADD = 1471,
    };

    QString m_strProfile;
    bool m_bInUse = true;
    QStringList m_members;    // as the list shows them
    QStringList m_membersAsRead;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool TransferRecord(bool save, CBaseSet* set) override;
    void OnRecordLoaded() override;

    void OnAddNeed();
    void OnRemoveNeed();

private:
    void ShowMembers();
    // Writes the added and removed members inside the sheet's transaction; false (the
    // database's reason shown) when one is refused.
    bool WriteMembers(CTNAProfileSet& profile) const;
};

// "TNA Profile Maintenance": adds or edits one profile with its members, all in one
// transaction.
class CTNAProfileMaintSheet : public CMaintSheet
{
    Q_OBJECT
public:
    explicit CTNAProfileMaintSheet(QWidget* parent = nullptr);

    CTNAProfileMainPage m_mainPage;
};
