#pragma once

#include "BaseSet.h"
#include "KybApp.h"
#include "DBException.h"
#include "NextKey.h"
#include "RecordConflict.h"
#include "RecordHold.h"
#include "RecruitmentHold.h"
#include "SavePause.h"
#include "SqlText.h"

#include <QList>
#include <QString>

// The four patterns most rules follow, over a set of any record kind: Get and Set copy the
// record out of and into the set's bound record.
namespace VRRules {

// A condition with the values of its ? markers: a reference, an action or a provider a user
// typed is bound, never put in the condition's text.
struct Where
{
    Where(const QString& text = QString(), std::vector<QVariant> bound = {})
        : sql(text), values(std::move(bound))
    {
    }
    QString sql;
    std::vector<QVariant> values;
    Where operator+(const Where& more) const
    {
        Where joined{sql + more.sql, values};
        joined.values.insert(joined.values.end(), more.values.begin(), more.values.end());
        return joined;
    }
};

inline Where operator+(const QString& text, const Where& more)
{
    return Where(text) + more;
}

// The set filtered by the condition, its values bound.
inline void Filter(CRecordset& set, const Where& condition)
{
    set.m_strFilter = condition.sql;
    set.m_params = condition.values;
}

// The first row of the condition; false, the record untouched, when none or unreadable.
template <class Set, class Record, class Get> bool ReadOne(const Where& condition, Record& record, Get get)
{
    Set set;
    Filter(set, condition);
    if (!OpenSet(QString(), &set, CRecordset::forwardOnly, CRecordset::readOnly) || set.IsEOF())
        return false;
    record = get(set);
    return true;
}

// Every row in the order asked; false, the list as it was, when the set cannot be opened.
template <class Set, class Record, class Get>
bool ReadList(const Where& condition, const QString& sort, QList<Record>& records, Get get)
{
    Set set;
    Filter(set, condition);
    set.m_strSort = sort;
    if (!OpenSet(QString(), &set, CRecordset::forwardOnly, CRecordset::readOnly))
        return false;
    records.clear();
    for (; !set.IsEOF(); set.MoveNext())
        records.append(get(set));
    return true;
}

// Edits (change) or deletes the row of the condition; false when there is none. A database
// error reaches the caller.
template <class Set, class Change> bool ChangeOne(const Where& condition, Change change)
{
    Set set;
    Filter(set, condition);
    if (!OpenSet(QString(), &set, CRecordset::dynaset) || set.IsEOF())
        return false;
    set.Edit();
    change(set);
    set.Update();
    set.Close();
    return true;
}

// As ChangeOne and DeleteOne, for a row a window read: one no longer as read (another user
// changed it, or deleted it and a new row was given its key) is refused, not written over.
template <class Set, class Record, class Get>
bool OpenAsRead(Set& set, const Where& condition, const Record& read, Get get)
{
    Filter(set, condition);
    if (!OpenSet(QString(), &set, CRecordset::dynaset) || set.IsEOF())
        return false;
    if (!(get(set) == read))
        throw ChangedByAnotherUser();
    return true;
}

template <class Set, class Record, class Get, class Change>
bool ChangeAsRead(const Where& condition, const Record& read, Get get, Change change)
{
    Set set;
    if (!OpenAsRead(set, condition, read, get))
        return false;
    set.Edit();
    change(set);
    set.Update();
    set.Close();
    return true;
}

template <class Set, class Record, class Get>
bool DeleteAsRead(const Where& condition, const Record& read, Get get)
{
    Set set;
    if (!OpenAsRead(set, condition, read, get))
        return false;
    set.Delete();
    set.Close();
    return true;
}

template <class Set> bool DeleteOne(const Where& condition)
{
    Set set;
    Filter(set, condition);
    if (!OpenSet(QString(), &set, CRecordset::dynaset) || set.IsEOF())
        return false;
    set.Delete();
    set.Close();
    return true;
}

// The connection the rules read and write on, the one their transaction is open on.
inline CDatabase* Connection()
{
    return CKybApp::instance() ? CKybApp::instance()->GetDatabase(false) : nullptr;
}

// Holds the maker of the table's keys for the rest of the transaction, before the work reads
// anything: on SQLite a transaction that read first would be refused as busy when it writes
// the key after another user's. Throws CDBException.
inline void HoldKeys(const QString& table, const QString& keyColumn)
{
    if (CDatabase* db = Connection())
        CNextKey(*db, table, keyColumn, 1).Hold();
}

// A refusal of the rules' own, in words, as a database refusal is: CVRTransaction rolls the
// work back and tells it (or hands it to its caller).
[[noreturn]] inline void Refuse(const QString& why)
{
    throw CDBException(why, CDBException::kChangedByAnotherUser);
}

// Holds the applicant (or vacancy) whose rows the work writes, before it reads them; refuses
// in words when another user deleted him. Inside the work's transaction. Throws CDBException.
inline void HoldApplicantOrRefuse(long applicantId)
{
    CDatabase* db = Connection();
    if (!db || !HoldApplicant(*db, applicantId))
        Refuse(ApplicantDeletedMessage());
}

inline void HoldVacancyOrRefuse(const QString& vacancyRef)
{
    CDatabase* db = Connection();
    if (!db || !HoldVacancy(*db, vacancyRef))
        Refuse(VacancyDeletedMessage());
}

// The words for a standard action another user deleted while the work named it: which one
// went, since a chain of follow-ons names several.
inline QString StandardActionDeletedMessage(const QString& action)
{
    return QStringLiteral("The action \"%1\" has been deleted by another user, so nothing has been stored.")
        .arg(action);
}

// Finds the standard action the work names inside its transaction, held against another
// user's delete until the work has ended (the caller then reads its columns); refuses in
// words naming it when it is gone. Throws CDBException.
inline void HoldStandardActionOrRefuse(const QString& action)
{
    CDatabase* db = Connection();
    if (!db || !FindCodeHeld(*db, QStringLiteral("[validVRAction]"), QStringLiteral("[Action]"), action))
        Refuse(StandardActionDeletedMessage(action));
}

// Inserts a row under the next free key of the table (written back through setKey), made
// under its maker's hold; a key that cannot be read stops the insert.
template <class Set, class Fill>
bool InsertWithKey(const QString& table, const QString& keyColumn, const QString& emptyCondition, Fill fill)
{
    CDatabase* db = Connection();
    long key = 0;
    if (!db || !CNextKey(*db, table, keyColumn, 1).GetNextKey(&key))
        return false;
    Set set;
    set.m_strFilter = emptyCondition;
    if (!OpenSet(QString(), &set, CRecordset::dynaset))
        return false;
    PauseBeforeWrite();
    set.AddNew();
    fill(set, key);
    set.Update();
    set.Close();
    return true;
}

} // namespace VRRules
