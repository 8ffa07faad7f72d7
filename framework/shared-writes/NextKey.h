#pragma once

#include <QString>
#include <functional>

class CDatabase;

// The next free integer key of a table: its largest key plus one, or a default when the
// table is empty or its keys are all NULL.
//
// A key is never given twice: the maker remembers the highest key it gave for its table
// ([HighestKeyGiven], under its hold, in the save's transaction) and gives the next one above
// it as well as above the rows, so that once the newest row is deleted its key does not name
// the next row added, and a window still open on the deleted row finds it gone. A database made
// before that table was added gives the largest key plus one, as it always did.
//
// Two users who read the same largest key at once would both write the next one, and the
// later save would be refused for a key the user never typed. So a key is made under a hold
// of its maker, inside the transaction that writes the row, on that transaction's own
// connection: a second user making a key of the same table waits until the first one's save
// ends, then reads the key it wrote. The hold lasts until the transaction ends.
//  - PostgreSQL: a lock of the transaction that only the makers of that table's keys take,
//    so no other save waits for it.
//  - SQLite: the database's write lock, taken before the largest key is read. A save that
//    reads before it makes its key holds first (Hold): a transaction that read, and then
//    finds the database changed by another user, is refused as busy when it writes.
class CNextKey
{
public:
    // Names without brackets are bracketed: "[Applicant_Action]" stays, "ID" becomes "[ID]".
    CNextKey(CDatabase& db, const QString& table, const QString& column, long defaultKey);

    // Holds the maker of the table's keys, reading nothing. Throws CDBException.
    void Hold() const;
    // Holds the maker, then reads the next key. False, with key untouched, when it cannot be
    // had: the error has been shown (after the save's end, inside CMessagesAfterSave) and the
    // transaction rolled back.
    bool GetNextKey(long* key) const;
    // The same, throwing CDBException instead of showing it.
    long NextKey() const;
    // A maker that gives a run of keys from NextKey on (a conversion) remembers the last
    // one it gave (or the one before NextKey's when it gave none), under the hold. Throws
    // CDBException.
    void Remember(long key) const;

private:
    CDatabase& m_db;
    QString m_table;
    QString m_column;
    long m_defaultKey;
};

// A key made where no transaction is open on its connection is held by nothing. Tests watch
// for it (the hook receives the table); a user's run makes the key all the same. Returns the
// guard it replaces.
using KeyOutsideTransactionGuard = std::function<void(const QString& table)>;
KeyOutsideTransactionGuard SetKeyOutsideTransactionGuard(KeyOutsideTransactionGuard guard);
