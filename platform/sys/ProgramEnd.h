#pragma once

#include <QString>

// The program's end asked by the session while nobody is left to answer (SIGTERM, SIGHUP,
// SIGINT, SIGQUIT, the display gone): from then on nothing the user did not confirm is
// stored. The rule holds where every save and every question pass, not in their callers: a
// connection begins and commits no transaction (one still open is rolled back whole) and runs
// no write outside one (CDatabase, OdbcStatement), and a message box, the one standing and
// every later one, answers at once with the answer that stops (AfxMessageBox). Once asked,
// for the rest of the process.
namespace ProgramEnd {

void Request();
bool Requested();

// While one lives on a thread, that thread releases the document marks this program holds:
// the one write the end (or a login found gone) lets through, since it stores nothing of the
// user's and other users wait for it.
class ReleasingOwnMarks
{
public:
    ReleasingOwnMarks();
    ~ReleasingOwnMarks();
    ReleasingOwnMarks(const ReleasingOwnMarks&) = delete;
    ReleasingOwnMarks& operator=(const ReleasingOwnMarks&) = delete;
};

// Writes alone refused, the questions still asked: the user's login is gone (another user
// deleted him), so nothing more of his is stored while his session ends, whatever he answers.
// The same places refuse as after Request(), each write with the reason given. It lasts until
// ClearWriteRefusal (the session's application object going).
void RefuseWrites(const QString& reason);
void ClearWriteRefusal();
// Whether the calling thread's writes are refused: after Request() or RefuseWrites(), unless
// a release of this program's own marks is under way on the thread.
bool WritesRefused();
// Why, in words for the user.
QString WriteRefusal();

// Reads refused as well: the user's login is gone, so his program reads nothing more of the
// database (the release of its own marks still passes). Lasts until ClearWriteRefusal.
void RefuseReads(const QString& reason);
bool ReadsRefused();
QString ReadRefusal();

} // namespace ProgramEnd
