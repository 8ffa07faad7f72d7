#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

// Every database refusal this process threw, with the state the driver gave it: a save's
// refusal is counted by its state and native code, not by the words the program showed.
struct SoakThrown
{
    QString state;
    int native = 0;
    // Thrown on the window's thread after the save's first pause, in whichever transaction.
    bool afterPause = false;
    // Thrown inside the transaction that paused between its reads and its write, on the thread
    // that paused: that transaction's write was refused, not the hold it took before it read.
    // A run that writes in several transactions and paused in none of them, or in an earlier
    // one, is refused at a later transaction's hold, which is the lock's time-out.
    bool inPausedTransaction = false;
};

// A save's pause on the window's thread.
void SoakNotePause();
// A pause on any thread: noted for the transactions this thread has open, each until it ends.
void SoakNoteTransactionPause();
// When the current save (since SoakThrownCount) first paused between its checks and its write,
// in ms since the epoch; 0 when it has not.
qint64 SoakFirstPauseMs();

// How many were thrown so far, on any thread (a save's start: its pauses are counted from
// here); those thrown since an earlier count.
size_t SoakThrownCount();
std::vector<SoakThrown> SoakThrownSince(size_t count);
// The soak's notes of those thrown since an earlier count, as a save's log line holds them:
// "(state S native N)", each followed by when it was thrown.
QStringList SoakThrownNotes(size_t count);
