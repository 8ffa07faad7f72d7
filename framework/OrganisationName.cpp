/*
 * Queries the one column through CTabSet, which delivers it in m_keyfield; the database is read on
 * every call.
 */
#include "OrganisationName.h"

#include "TabSet.h"

QString GetOrganisationName()
{
    CTabSet set;
    if (!OpenSet(QStringLiteral("SELECT [OrganisationName] FROM [Organisation]"), &set,
                 CRecordset::forwardOnly, CRecordset::readOnly) ||
        set.IsEOF())
        return {};
    return set.m_keyfield;
}
