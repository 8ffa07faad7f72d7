/*
 * Checks that the logged-in user still has a row before a command or a save goes ahead. Both
 * checks look it up through UserRowThere, and neither reads it while LoginLost holds.
 * MayRunCommand ends the session on the spot; MaySave, called inside a transaction, only notes the
 * loss and queues the end for the event loop.
 */
#include "SessionLogin.h"

#include "DBException.h"
#include "Database.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "OdbcStatement.h"

#include <QCoreApplication>
#include <QTimer>

namespace SessionLogin {

bool UserRowThere(CDatabase& db, const QString& initials)
{
    const bool held = db.InTransaction();
    // The UPDATE matches no row and changes nothing; it is run for the write lock alone, and
    // before the SELECT, so that the row found cannot be deleted in between.
    if (held && db.engine() == SqlEngine::SQLite) {
        OdbcStatement lock(db);
        lock.execDirect(db.rewrite(QStringLiteral("UPDATE [Users] SET [Initials] = [Initials] WHERE 1 = 0")));
    }
    OdbcStatement st(db);
    st.prepare(db.rewrite(QStringLiteral("SELECT [Users].[Initials] FROM [Users] WHERE [Users].[Initials] = ?")) +
               (held && db.engine() != SqlEngine::SQLite ? QStringLiteral(" FOR KEY SHARE") : QString()));
    st.bindParameters({initials});
    st.execute();
    return st.fetch();
}

bool MayRunCommand()
{
    CKybApp* app = CKybApp::instance();
    if (!app || !app->ChecksLogin())
        return true;
    if (!app->LoginLost()) {
        CDatabase* db = app->GetDatabase(false);
        if (!db || !db->IsOpen() || db->InTransaction())
            return true;
        try {
            if (UserRowThere(*db, app->GetUserInitials()))
                return true;
        } catch (const CDBException&) {
            return true;
        }
    }
    app->EndSessionOfLostLogin();
    return false;
}

bool MaySave(CDatabase& db)
{
    CKybApp* app = CKybApp::instance();
    if (!app || !app->ChecksLogin())
        return true;
    // A failed read refuses the save but does not mark the login as lost, whereas MayRunCommand
    // lets its command pass.
    try {
        if (!app->LoginLost() && UserRowThere(db, app->GetUserInitials()))
            return true;
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    app->NoteLoginLost();
    // Told once the save has rolled back and the refused dialog is back in the event loop.
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        // Asked again when the timer fires, as the state may have changed since it was queued.
        if (CKybApp* now = CKybApp::instance(); now && now->LoginLost())
            now->EndSessionOfLostLogin();
    });
    return false;
}

} // namespace SessionLogin
