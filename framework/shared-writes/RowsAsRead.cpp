/*
 * Compares and subtracts lists of rows as bags, so that a save can detect another user's change
 * and write only differences.
 */
#include "RowsAsRead.h"

#include "DBException.h"
#include "RecordConflict.h"
#include "MessageBox.h"

#include <algorithm>

bool SameRows(RowTexts read, RowTexts now)
{
    if (read.size() != now.size())
        return false;
    // Both lists are copies, so sorting leaves the caller's order alone.
    std::sort(read.begin(), read.end());
    std::sort(now.begin(), now.end());
    return read == now;
}

RowTexts RowsLess(const RowTexts& from, RowTexts taken)
{
    RowTexts left;
    for (const QStringList& row : from) {
        const qsizetype at = taken.indexOf(row);
        // Each match uses up one row of taken: A, A, B less A leaves A, B.
        if (at >= 0)
            taken.removeAt(at);
        else
            left << row;
    }
    return left;
}

bool RowsStillAsRead(const RowTexts& read, const RowTexts& now)
{
    if (SameRows(read, now))
        return true;
    AfxMessageBox(ChangedByAnotherUser().m_strError, MB_OK | MB_ICONEXCLAMATION);
    return false;
}
