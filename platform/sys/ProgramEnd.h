#pragma once

// The program's end asked by the session while nobody is left to answer (SIGTERM, SIGHUP,
// SIGINT, the display gone): from then on nothing the user did not confirm is stored. The
// rule holds where every save and every question pass, not in their callers: a connection
// begins and commits no transaction (one still open is rolled back whole) and runs no write
// outside one (CDatabase, OdbcStatement), and a message box, the one standing and every later
// one, answers at once with the answer that stops (AfxMessageBox). Once asked, for the rest
// of the process.
namespace ProgramEnd {

void Request();
bool Requested();

} // namespace ProgramEnd
