#pragma once

#include "BaseSet.h"

// The posts ([v-position]), identified by name; a post holds [number] times [shares]
// people.
class CPostSet : public CBaseSet
{
public:
    explicit CPostSet(CDatabase* database = nullptr);
    QString m_keyfield;
    QString m_reportsto;
    int m_number = 0;
    int m_shares = 0;
    bool m_inuse = false;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};

// True when the post has no place left for the employee (0: a new employee): its current
// holders other than that employee, counting only employees who have not left, fill its
// head count. A job is current from its start up to its end date, or without end when the
// end date is empty. An empty name is never full; nor is a name that is no post. Throws
// CDBException (PostCountFailedMessage) when the post or its holders cannot be read.
bool IsPostFull(const QString& post, int empId);
// The words of a refusal whose count of the post's holders could not run, with its reason.
QString PostCountFailedMessage(const QString& reason);
// A save that gives the post a holder holds it inside its transaction before it counts the
// holders (IsPostFull), so that two such saves follow each other and the second counts the
// first's job: the post's [v-position] row locked (PostgreSQL), the write lock (SQLite).
// False when the post is there no longer. Throws CDBException.
bool HoldPost(CDatabase& db, const QString& post);
// The words of a save refused because its post was deleted by another user meanwhile.
QString PostDeletedMessage();
