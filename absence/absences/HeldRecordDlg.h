#pragma once

#include "HistoryRecordDlg.h"

#include <QString>

// The record dialog of an employee's dated rows whose Save checks rules against rows other
// users may write meanwhile (his other absences, holidays and courses). Save asks every
// question and shows every refusal first, outside any transaction; then the save's
// transaction holds the employee (HoldEmployeeForSave), the dialog's exchange runs again
// without asking (UnderHold), and a refusal found then is shown once the transaction is
// rolled back (SaveWithDesignedFields holds its boxes until then). What was typed stays.
class CHeldRecordDlg : public CHistoryRecordDlg
{
public:
    using CHistoryRecordDlg::CHistoryRecordDlg;

    void OnOK() override;

protected:
    // The exchange runs under the save's hold: it asks nothing, and writes what was agreed.
    bool UnderHold() const { return m_bUnderHold; }
    // The record's overlaps with the employee's courses, holidays and absences (kinds of
    // DateClash.h, the record's own kind left out from ownStart). Before the hold as
    // CheckDateClash, remembering the overlaps the user let pass; under it, an overlap of the
    // record's own kind, or of another kind he was not asked about, refuses.
    void CheckClashes(CDataExchange* pDX, int control, const QString& start, const QString& end, int kind,
                      const QString& ownStart);

private:
    bool m_bUnderHold = false;
    unsigned m_passedClashes = 0;
};
