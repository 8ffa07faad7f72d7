#pragma once

#include <QString>

// The next free integer key of a table: its largest key plus one, or a default when the
// table is empty or its keys are all NULL.
class CNextKey
{
public:
    // Names without brackets are bracketed: "[Applicant_Action]" stays, "ID" becomes "[ID]".
    CNextKey(const QString& table, const QString& column, long defaultKey);

    // False, with key untouched, when the query cannot be run (the error has been shown).
    bool GetNextKey(long* key) const;

private:
    QString m_table;
    QString m_column;
    long m_defaultKey;
};
