#include "SessionLogin.h"

#include "CmdTarget.h"
#include "DBException.h"
#include "Database.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "ProgramEnd.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace SessionLogin {

namespace {

// Told on the screen's thread once the transaction or write that found it has ended: no
// message box is shown while a transaction is open.
void tellLater(const QString& words = QString())
{
    QTimer::singleShot(0, QCoreApplication::instance(), [words] {
        CKybApp* now = CKybApp::instance();
        if (!words.isEmpty())
            AfxMessageBox(words, MB_OK | MB_ICONEXCLAMATION);
        else if (now && now->LoginLost())
            now->EndSessionOfLostLogin();
    });
}

// The database layer's ask, for any connection of the program's, on any thread: once per
// transaction begun (inside it, so that the row read stays held) and before a write outside
// one. Once found gone, nothing more is stored but the release of this program's own marks.
bool sessionMayWrite(CDatabase& db)
{
    CKybApp* app = CKybApp::instance();
    if (!app || !app->ChecksLogin())
        return true;
    if (!app->LoginLost()) {
        try {
            if (UserRowThere(db, app->GetUserInitials()))
                return true;
        } catch (const CDBException& e) {
            // Inside a transaction the failed read has ended it; outside one the write meets
            // the same refusal in its own words.
            if (!db.InTransaction())
                return true;
            tellLater(e.m_strError);
            return false;
        }
        app->NoteLoginLost();
        // Told at once where nothing of the program's is open on this thread (a write outside
        // a transaction, on the screen's thread), else once it has ended.
        if (!db.InTransaction() && CDatabase::OpenTransactions().isEmpty() &&
            QThread::currentThread() == QCoreApplication::instance()->thread())
            app->EndSessionOfLostLogin();
        else
            tellLater();
    }
    return !ProgramEnd::WritesRefused();
}

} // namespace

bool UserRowThere(CDatabase& db, const QString& initials)
{
    const bool held = db.InTransaction();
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

void Install()
{
    CDatabase::SetSessionCheck(&sessionMayWrite);
    CCmdTarget::SetCommandGate(&MayRunCommand);
}

} // namespace SessionLogin
