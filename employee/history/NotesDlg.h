#pragma once

#include "HistoryRecordDlg.h"

class CNotesSet;

// One dated, categorised note on the employee. A diary action needs the note's number, so
// the first action raised from a new note saves the note at once; cancelling afterwards
// removes the note and its actions again.
class CNotesDlg : public CHistoryRecordDlg
{
public:
    explicit CNotesDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 175,
        IDC_DATE = 1125,
        IDC_DATE_CAL = 1213,
        IDC_CATEGORY = 1126,
        IDC_DETAILS = 1089,
    };

    QString m_strDate;
    QString m_strCategory;
    QString m_strDetails;
    long m_nNoteID = 0;
    bool m_bSavedEarly = false;
    // The note loaded is in a category withheld from the user: nothing of it is shown or saved.
    bool m_bHiddenNote = false;

    CNotesSet* Set() const;

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnCancel() override;
    bool TransferRecord(bool save) override;
    void LockKeyFields() override;
    long GetActionNoteId() override;
    bool PrepareAction() override;
    QString DesignedRowCondition(std::vector<QVariant>* values) override;
};

bool AddNote(CNotesSet* set);
bool EditNote(CNotesSet* set);

// The next note number: one above the highest over all employees; 0 when it cannot be read.
long NextNoteId();
// True when notes of the category are withheld from users of the access profile. A user
// without a profile (the administrator) is never restricted.
bool IsNotesCategoryRestricted(const QString& profile, const QString& category);
// The category is withheld from the logged-in user's profile (true when that cannot be read).
bool IsNoteHiddenFromUser(const QString& category);
inline const QString kNoteRestrictedMessage =
    QStringLiteral("You are restricted from viewing, editing or deleting this note.");
