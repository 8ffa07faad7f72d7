#pragma once

#include "BaseList.h"
#include "PendingCaption.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CBaseSet;
class CRecordset;
class CTypedListCtrl;

// What one lookup list is: its table's set, how a row shows a record, the record window
// that adds and edits, and what keeps a code from being deleted. Each list window of the
// lookup tables is a CCodeList made from one of these.
struct CodeListSpec
{
    // One column of a row: the value read from the positioned set and its cell type
    // (CTypedListCtrl::kString, kNumber, kBool ...).
    struct Column
    {
        std::function<QVariant(CRecordset&)> value;
        QString type;
    };
    // A query naming the rows that still use a code: a table with its condition, %1 the
    // code; any row refuses the delete with the message.
    struct InUse
    {
        QString rows;
        QString message;
    };

    unsigned helpId = 0;
    QString headings;
    QString listSql;   // the whole table; empty for the set's default SQL
    QString selectSql; // the selected row's record; '%1' the code, bound as the statement's value
    std::function<std::unique_ptr<CBaseSet>()> makeSet;
    std::vector<Column> columns; // column 0 is the code
    // An edit rewrites the whole row (deleting and inserting it) rather than the cells
    // after the code.
    bool reinsertOnUpdate = false;
    // Runs the record dialog or sheet on the set in the mode ("ADD", "UPDATE"); true when it
    // saved.
    std::function<bool(CBaseSet*, const QString& mode)> record;
    std::vector<InUse> inUse;
    // The uses of a code of codeTable, one for each column the one list of code columns names
    // (CodeUses), each refused with message, or with the one others gives its table.
    static std::vector<InUse> UsesOf(const QString& codeTable, const QString& message,
                                     const std::vector<std::pair<QString, QString>>& others = {});
    QString deleteQuestion;
    // Without a selection, Edit and Delete of an empty list do nothing and say nothing.
    bool quietWhenEmpty = false;
};

// A lookup-table list window on the shared list form: the table's rows in the database's
// order, Add appending the new record, Edit rewriting the row in place, Delete refusing a
// code that other rows still use. Every command works on a set of its own, closed before
// the command ends.
class CCodeList : public CBaseList
{
public:
    explicit CCodeList(CodeListSpec spec, QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void AddRow(int index, CRecordset* set, const QString& mode) override;
    bool GetSelectedRecord(CRecordset* set, int* index) override;
    void ReadAgain(CTypedListCtrl* list) override;

    CTypedListCtrl* GetListCtrl() const { return m_list; }
    const CodeListSpec& GetSpec() const { return m_spec; }

    void OnAdd();
    void OnEdit();
    virtual void OnDelete();

private:
    // Whether a use of the code (made safe for the literal) is found, or the count could not
    // run; the refusal is shown.
    bool InUse(const QString& code) const;
    // The delete of the selected record in one transaction that counts the code's uses again
    // under its hold; false, nothing deleted, when any is found or the database refuses.
    bool DeleteUnused(CBaseSet& set, const QString& code) const;
    bool HoldUses() const;

    CodeListSpec m_spec;
    CTypedListCtrl* m_list = nullptr;
};

// Column helpers of the list declarations: a member of the list's set shown as a cell.
template <class Set, class T> CodeListSpec::Column CodeColumn(T Set::*member, const QString& type)
{
    return {[member](CRecordset& set) { return QVariant::fromValue(static_cast<Set&>(set).*member); }, type};
}
