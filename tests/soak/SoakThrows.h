#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

// Every database refusal this process threw, with the state the driver gave it: a save's
// refusal is counted by its state and native code, not by the words the program showed.
struct SoakThrown
{
    QString state;
    int native = 0;
    // Thrown on the window's thread after a save's pause between its reads and its write: the
    // write was refused, not the hold a save takes before it reads.
    bool afterPause = false;
};

// A save's pause on the window's thread.
void SoakNotePause();
// When the current save (since SoakThrownCount) first paused between its checks and its write,
// in ms since the epoch; 0 when it has not.
qint64 SoakFirstPauseMs();

// How many were thrown so far, on any thread (a save's start: its pauses are counted from
// here); those thrown since an earlier count.
size_t SoakThrownCount();
std::vector<SoakThrown> SoakThrownSince(size_t count);
