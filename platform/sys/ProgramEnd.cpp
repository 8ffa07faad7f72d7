#include "ProgramEnd.h"

#include <atomic>

namespace {

// Read by workers' commits as well as by the screen's thread.
std::atomic<bool> endRequested{false};

thread_local int releasingOwnMarks = 0;

} // namespace

namespace ProgramEnd {

void Request()
{
    endRequested.store(true);
}

bool Requested()
{
    return endRequested.load();
}

ReleasingOwnMarks::ReleasingOwnMarks()
{
    ++releasingOwnMarks;
}

ReleasingOwnMarks::~ReleasingOwnMarks()
{
    --releasingOwnMarks;
}

bool RefusesWrites()
{
    return Requested() && releasingOwnMarks == 0;
}

} // namespace ProgramEnd
