#pragma once

#include "LookupCombo.h"
#include "TabSet.h"

// A recruitment combo filled from a one-column query ("... AS [KeyField]"); the record's
// code stays selectable when it is no longer in use.
inline void FillVRLookupCombo(CLookupCombo* combo, const QString& sql, bool addBlank, const QString& code)
{
    if (!combo)
        return;
    CTabSet set;
    combo->FillFromRecordset(set, &set.m_keyfield, -1, sql, addBlank, true);
    OfferStoredCode(combo, code, Qt::MatchExactly | Qt::MatchCaseSensitive);
}
