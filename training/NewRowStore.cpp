/*
 * Turns a failed insert into text for the caller to show.
 */
#include "NewRowStore.h"

#include "DBException.h"
#include "Recordset.h"

bool StoreNewRow(CRecordset& set, QString* refusal)
{
    // Clears text left from an earlier attempt, so success leaves it empty.
    refusal->clear();
    try {
        set.Update();
    } catch (const CDBException& e) {
        *refusal = e.isDuplicateKey() ? QStringLiteral("Record already exists") : e.m_strError;
        return false;
    }
    return true;
}

QString StandardActionsRefusal(const QString& outcome, const QString& reason)
{
    QString text = QStringLiteral("Standard action creation failed, so ") + outcome + QLatin1Char('.');
    // An empty reason adds no trailing blank line.
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    return text;
}
