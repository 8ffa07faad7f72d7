#pragma once

#include "BaseMaintDlg.h"
#include "RowsAsRead.h"

class QListWidget;
class QListWidgetItem;

// One access profile: its code and description, its rights as a list of ticks kept
// consistent by the selection rules (an employee screen right steps unticked: no restriction,
// ticked: hidden, greyed: read-only; any other right toggles unticked: no restriction,
// ticked: disabled), and the note categories that the profile's users may not see, saved
// with the profile in one transaction: the save holds the profile, finds its categories still
// as read and writes the ticks the user set and cleared.
class CProfileDlg : public CBaseMaintDlg
{
public:
    explicit CProfileDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 245,
        IDC_PROFILE = 1205,
        IDC_DESCRIPTION = 1200,
        IDC_RIGHTS = 1204,
        IDC_NOTES = 1206,
        IDC_RIGHT_TEXT = 1220,
    };

    QString m_strProfile;
    QString m_strDescription;

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool TransferRecord(bool save) override;
    void LockKeyFields() override;
    void InitRecordDialog() override;

    // The rules that keep the rights consistent, run for the selected right: restricting
    // every employee screen restricts each of them and hides salaries, a hidden salary
    // history hides salaries, and any read-only employee screen disables the screen designer.
    void ApplySelectionRules();

private:
    bool SaveRestrictedNotes();

    QListWidget* m_pRights = nullptr;
    QListWidget* m_pNotes = nullptr;
    bool m_bApplyingRules = false;
    RowTexts m_notesAsRead; // the restricted categories as the dialog read them
};
