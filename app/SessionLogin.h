#pragma once

#include <QString>

class CDatabase;

// The logged-in user's login, asked again wherever his rights could take effect: another user
// may delete him while he works, and a deleted user can do nothing. The rights themselves are
// read once at the start (a change to his profile or level counts from his next start); only
// whether he still has a login is asked each time, by one read of his [Users] row by its key.
// Asked only once the start-up has given the application a session (CKybApp::ChecksLogin).
// Found gone, his session ends (CKybApp::EndSessionOfLostLogin).
//
// Where every road passes, not in the callers: the database layer asks it once per
// transaction begun and before every write outside one (CDatabase::SetSessionCheck), and a
// button of a window asks it before its command runs unless the window marks the button
// harmless (CCmdTarget::SetCommandGate); the main frame asks it before every command of its
// table that opens a window or writes. Each of these asks is the same one ask, one at a time
// in the program whatever thread asks (CDatabase::AskSession): once one finds him gone, no
// other is sent.
namespace SessionLogin {

// Whether the user's [Users] row is there. Inside a transaction the row is held as well, so
// that a delete of him waits for the transaction that found him (PostgreSQL: FOR KEY SHARE,
// which no save of another user's row or of his own columns waits for; SQLite: the database's
// write lock, taken before the read as every hold takes it). Throws CDBException.
bool UserRowThere(CDatabase& db, const QString& initials);

// For a command that opens a window or writes, outside any transaction: false when his login
// is gone (his session then ends). A read the database refuses lets the command go on, to
// meet the same refusal in its own words.
bool MayRunCommand();

// Installs the two asks above in the layers below: the database layer's and the windows'
// buttons'. Once for the process; each asks nothing while no session checks the login.
void Install();

} // namespace SessionLogin
