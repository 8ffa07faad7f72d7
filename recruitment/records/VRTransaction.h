#pragma once

#include "MessageBox.h"

#include <QString>

#include <functional>

class CDatabase;

// One unit of recruitment work on a connection: a transaction begun here unless the caller
// already holds one there (then the caller's commit decides), rolled back when left without
// a commit. What the work tells the user while it lives is shown once it has
// ended (CMessagesAfterSave).
class CVRTransaction
{
public:
    explicit CVRTransaction(CDatabase* database);
    ~CVRTransaction();
    CVRTransaction(const CVRTransaction&) = delete;
    CVRTransaction& operator=(const CVRTransaction&) = delete;

    // False when no transaction could be begun.
    bool IsActive() const { return m_active; }
    // Whether it could be begun; when not, why (another user saving, the login gone, the
    // program ending) is shown, or put in refusal when given, so that a refused save says so.
    bool Began(QString* refusal = nullptr) const;
    // False when the work could not be committed as a whole (nothing was kept): the
    // database's reason is shown, or put in refusal when given.
    bool Commit(QString* refusal = nullptr);
    void Rollback();

    // Runs the work as one transaction on the shared connection. A database refusal rolls
    // it all back and is shown in the database's words; a duplicate key (another user took
    // the key just read) runs the work again, a few times at most. Inside a caller's
    // transaction the work runs once and a refusal reaches the caller.
    // With refusal given, the database's text is put there instead of shown.
    static bool Run(const std::function<bool()>& work, QString* refusal = nullptr);

    // How a single write went: done, not done (nothing to write, nothing shown), or refused
    // by the database (its reason shown, nothing kept), so that the screen can keep what
    // the user typed for another try.
    enum Outcome
    {
        Done,
        NotDone,
        Refused
    };
    static Outcome Attempt(const std::function<bool()>& work);

private:
    // First, so that it ends last, after the rollback.
    CMessagesAfterSave m_messagesAfter;
    CDatabase* m_database;
    bool m_owner = false;
    bool m_active = false;
    QString m_beginRefusal; // the database's words when it refused the begin
};
