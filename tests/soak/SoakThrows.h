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
};

// How many were thrown so far, on any thread; those thrown since an earlier count.
size_t SoakThrownCount();
std::vector<SoakThrown> SoakThrownSince(size_t count);
