#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class CDatabase;

// The columns whose value a window picks from a code list (a department, a location, a post,
// a band, a grade, a shift, a lookup value, a profile, a budget year, a standard course, a
// provider, a document group ...), each with the list's table and key column and the word
// the user knows the code by. A code's delete counts its uses again under its hold; a save
// that gives a row a code finds the code under the same kind of hold first, so that of the
// two the later one sees the other's work and refuses in words: the delete a use made
// meanwhile, the save a code deleted meanwhile. A test compares the list with the schema.
struct CodeReference
{
    QString table;     // the table written, as the schema spells it, without brackets
    QString column;    // its column holding the code
    QString codeTable; // the code list's table
    QString codeColumn;
    QString noun; // "department": "This department has been deleted by another user."
};

const std::vector<CodeReference>& CodeReferences();

// The refusal of a save whose code is gone.
QString CodeDeletedMessage(const QString& noun);

// Every code a write gives its row (table as the statement names it, the columns it sets and
// their values), found in its list and held there until the transaction ends: on PostgreSQL
// its row locked FOR KEY SHARE, which a delete of the code waits for, on SQLite under the
// database's write lock, taken before the read. An empty value names no code. Throws
// CDBException with CodeDeletedMessage when a code is not in its list.
void HoldCodesWritten(CDatabase& db, const QString& table, const QStringList& columns,
                      const std::vector<QVariant>& values);
