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
    // Why a transaction could not be begun (another user's save held the login's row past
    // the wait, the program is ending): shown here, or kept for the caller to say in a box
    // of its own, so that the user reads it once.
    enum class BeginRefused
    {
        Told,
        Kept
    };
    explicit CVRTransaction(CDatabase* database, BeginRefused refused = BeginRefused::Told);
    ~CVRTransaction();
    CVRTransaction(const CVRTransaction&) = delete;
    CVRTransaction& operator=(const CVRTransaction&) = delete;

    // False when no transaction could be begun.
    bool IsActive() const { return m_active; }
    // Why, when kept for the caller; empty when it was told already (the login check's).
    const QString& BeginRefusal() const { return m_beginRefusal; }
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
    // by the database or at the begin (its reason shown, nothing kept), so that the screen
    // can keep what the user typed for another try.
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
    QString m_beginRefusal;
};
