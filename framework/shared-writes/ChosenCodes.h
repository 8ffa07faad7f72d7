#pragma once

class CDatabase;
class QWidget;

// The codes a window's combos have chosen for the columns they are bound to, held in their
// lists as a write of them holds them (HoldCodesWritten), at the start of the window's save,
// before it writes any row. A save that wrote a row first (a job's add ends the open job) and
// held its codes only at the write of the next would wait for a code's rename or delete that
// holds the code and then waits for that row's table: each would wait for the other. A code
// its list lacks is left to the write's own check, which refuses it in words. False when the
// database refused the hold (shown to the user).
bool HoldChosenCodes(CDatabase& db, const QWidget* window);
