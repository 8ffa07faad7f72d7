#pragma once

#include "HistoryPage.h"
#include "NotesDlg.h"
#include "NotesSet.h"

// "Notes": the employee's notes, newest first. Notes of a category withheld from the
// user's access profile show as "<<RESTRICTED>>" and cannot be opened or deleted.
class CEmpPage13 : public CHistoryPageOf<CNotesSet, CNotesDlg>
{
public:
    CEmpPage13();

    static inline const QString kRestricted = QStringLiteral("<<RESTRICTED>>");

    void AddRow(int index, CRecordset* set, const QString& mode) override;
    bool GetSelectedRecord(CRecordset* set, int* index) override;

protected:
    long GetRecordNoteId(CRecordset* set) override;
};
