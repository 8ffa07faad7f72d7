#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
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
    // A column of the same row whose code, when the row gives one, fixes this one (a graded
    // pay row's period is its grade's, which may keep a period the list no longer offers):
    // the code is then not the user's choice and names nothing.
    QString fixedBy = {};
    // The column may hold a name of the user's own as well (an employee's ad hoc training
    // need beside those of the standard list): the code's delete counts it, but a write
    // names no code by it.
    bool countedOnly = false;
    // A list whose key has two columns (an action's response is its action's and its own
    // name): the row's column that gives the key's first part, and that part's column in the
    // list. The row's code is then the pair.
    QString withColumn = {};
    QString withCodeColumn = {};
    // The code's delete takes the code off the column's rows rather than count them (an
    // action's follow-on, which the action's delete clears wherever it is named); a write
    // still finds the code it names.
    bool clearedOnDelete = false;
    // Values the column holds that the program itself knows and no list has (the holiday
    // profiles kept per employee, "Any Date", "Birthday", "Start Date"): the resource strings
    // that name them. Such a value names no code.
    std::vector<int> builtIn = {};
    // A second list the column's code may come from instead, by the same key column (a
    // training need's course: a course of the diary's own, or a standard course). A write
    // finds its code in either; the second list's delete counts the column by its own entry.
    QString orCodeTable = {};
    // What else a row the code's delete counts must meet: rows kept for a record that is
    // gone (a deleted access profile's restrictions, which come back with a profile made
    // again under its code) keep no code from its delete.
    QString countedWhile = {};
};

const std::vector<CodeReference>& CodeReferences();

// A code a write gives its row, by the reference of its column.
struct CodeNamed
{
    const CodeReference* ref;
    QVariant value;
    QVariant with = {}; // the key's first part, for a list whose key has two columns
};
// The codes a write (table as the statement names it, the columns it sets and their values)
// gives its row: an empty value, the access rows' "<<ALL>>" and "<<BLANK>>", and a column's
// built-in values name none.
std::vector<CodeNamed> CodesNamed(const QString& table, const QStringList& columns, const std::vector<QVariant>& values);
// What a hold of the code notes as held (CDatabase::NoteHeld): "code:v-dept|sales".
QString HeldCodeName(const CodeNamed& code);
// Whether the connection's transaction found the code under its hold, or holds every code
// ("code:*": the demonstration company, which makes its code lists in the same transaction).
bool HoldsCode(const CDatabase& db, const CodeNamed& code);

// Whether the value is one the column's entry knows as built in, naming no code.
bool BuiltInValue(const CodeReference& ref, const QString& value);

// The list's entry for a table's column (brackets or not), null when the column holds no code.
const CodeReference* CodeReferenceOf(const QString& table, const QString& column);

// A code of the column found in its list and held there until the transaction ends, as
// HoldCodesWritten holds it; false, holding nothing, when the list does not have it.
// with is the key's first part, for a list whose key has two columns.
bool HoldCode(CDatabase& db, const CodeReference& ref, const QVariant& value, const QVariant& with = {});
// The same for many codes of several columns at once, in one statement (for a list whose key
// has two columns, each found under any first part): for each column's entry, those of its
// values found, each held.
std::map<const CodeReference*, QSet<QString>> HoldCodes(CDatabase& db,
                                                       const std::map<const CodeReference*, QStringList>& codes);

// The rows that use a code of the list's table (brackets or not), one per column of the list
// that holds its codes, in the list's order: "[e-payhist] WHERE [period] = '%1'", %1 the code
// made safe for the literal. A code list's delete counts exactly these.
QStringList CodeUses(const QString& codeTable);
// The rows of one of CodeUses's entries, counted as CountRows counts them, with the code (and
// with, for a two-column key) bound as the statement's values in the places of '%1' and '%2'.
long CountCodeUses(QString rows, const QString& code, const QString& with = {});

// Whether a row of a column the list names uses the code (codeTable brackets or not), counted
// on the program's connection: 1 used, 0 not, -1 when a count cannot run (a delete then keeps
// the code, as it might be used). A code's delete counts here after deleting the code's row in
// its own transaction, which holds it: a use saved meanwhile is then seen, and a save still
// under way waits for the delete and finds the code gone.
int CodeInUse(const QString& codeTable, const QString& code, const QString& with = {});

// Whether the column is a code list's key (table as the statement names it, brackets or not).
bool IsCodeListKey(const QString& table, const QString& column);
// The refusal of a new code holding a backslash.
QString CodeBackslashRefusal();

// The refusal of a save whose code is gone.
QString CodeDeletedMessage(const QString& noun);
// The refusal of a code typed that its list does not hold, such as "This department is not
// in the list."; one found when typed and gone under the save's hold is CodeDeletedMessage's.
QString CodeNotListedMessage(const QString& noun);
// Whether the code's list holds the value (its own list, or the one it may also name), read
// without a hold. Throws CDBException.
bool CodeListed(CDatabase& db, const CodeReference& ref, const QVariant& value);

// Every code a write gives its row (table as the statement names it, the columns it sets and
// their values), found in its list and held there until the transaction ends: on PostgreSQL
// its row locked FOR KEY SHARE, which a delete of the code waits for, on SQLite under the
// database's write lock, taken before the read. An empty value names no code. Throws
// CDBException with CodeDeletedMessage when a code is not in its list.
void HoldCodesWritten(CDatabase& db, const QString& table, const QStringList& columns,
                      const std::vector<QVariant>& values);

// The table a plain statement (an INSERT of VALUES or of a SELECT, an UPDATE's SET) writes,
// the columns it gives values, and those values as sent (a parameter's, a quoted text's), none
// for one the statement computes; false for any other statement.
bool StatementValues(const QString& sql, const std::vector<QVariant>& values, QString* table, QStringList* columns,
                     std::vector<QVariant>* given);

// Each statement of a batch joined with ';' (one statement is a batch of one), as it reads
// alone, with the values its own parameters take: those after the parameters of the parts
// before it.
struct StatementPart
{
    QString sql;
    std::vector<QVariant> values;
};
std::vector<StatementPart> StatementParts(const QString& sql, const std::vector<QVariant>& values);

// The same for a plain statement (an INSERT of VALUES or of a SELECT, an UPDATE's SET) as
// sent with its values, every part of a batch: the codes it gives its columns, as parameters
// or quoted texts, are found and held; a value computed by the statement names no code.
// Other statements pass.
void HoldCodesOfStatement(CDatabase& db, const QString& sql, const std::vector<QVariant>& values);
