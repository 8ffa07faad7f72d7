#pragma once

#include <QString>

class CKybApp;
class CMainFrame;

// The program started for a simulated user as the start-up leaves it: the main frame made (off
// screen), the windows' templates registered, the system parameters read, that read tried again
// while another user's save holds a SQLite file, as a user would start the program again.
// Empty when started; else what failed.
QString SoakStartProgram(CKybApp& app, CMainFrame& frame);
