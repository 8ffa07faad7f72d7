#pragma once

class CDatabase;
class QWidget;

// The codes a window's combos have chosen for the columns they are bound to, held in their
// lists as a write of them holds them (HoldCodesWritten: FOR KEY SHARE on PostgreSQL), for a
// save that writes another row before its own: a job's or a pay row's add ends the open one
// first. Held only at its own row's write, the add would wait for a code's rename or delete
// that holds the code and then waits for the table the add has written: each would wait for
// the other. Only such a save calls it, just before that first write: a save that holds one
// of its codes more strongly later (a post counted for its places) would otherwise turn its
// share into a wait on another save sharing it, which waits the same way. A code its list
// lacks is left to the write's own check, which refuses it in words. False when the
// database refused the hold (shown to the user).
bool HoldChosenCodes(CDatabase& db, const QWidget* window);
