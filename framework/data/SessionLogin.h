#pragma once

#include <QString>

class CDatabase;

// The logged-in user's login, asked again wherever his rights could take effect: another user
// may delete him while he works, and a deleted user can do nothing. The rights themselves are
// read once at the start (a change to his profile or level counts from his next start); only
// whether he still has a login is asked each time, by one read of his [Users] row by its key.
// Asked only once the start-up has given the application a session (CKybApp::ChecksLogin).
// Found gone, his session ends (CKybApp::EndSessionOfLostLogin).
namespace SessionLogin {

// Whether the user's [Users] row is there. Inside a transaction the row is held as well, so
// that a delete of him waits for the save that found him (PostgreSQL: FOR KEY SHARE, which no
// save of another user's row or of his own columns waits for; SQLite: the database's write
// lock, taken before the read as every hold takes it). Throws CDBException.
bool UserRowThere(CDatabase& db, const QString& initials);

// For a command that opens a window or writes, outside any transaction: false when his login
// is gone (his session then ends). A read the database refuses lets the command go on, to
// meet the same refusal in its own words.
bool MayRunCommand();

// For a save, inside its transaction on db, after the holds of the records it writes for:
// false when his login is gone (nothing is shown inside the transaction; the session ends
// once the save has rolled back and returned) or the read was refused (its words shown after
// the save).
bool MaySave(CDatabase& db);

} // namespace SessionLogin
