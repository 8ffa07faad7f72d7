#pragma once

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
// the one write the end lets through, since it stores nothing of the user's and other users
// wait for it.
class ReleasingOwnMarks
{
public:
    ReleasingOwnMarks();
    ~ReleasingOwnMarks();
    ReleasingOwnMarks(const ReleasingOwnMarks&) = delete;
    ReleasingOwnMarks& operator=(const ReleasingOwnMarks&) = delete;
};

// Whether the end refuses the calling thread's writes: asked, and no release of this
// program's own marks under way on the thread.
bool RefusesWrites();

} // namespace ProgramEnd
