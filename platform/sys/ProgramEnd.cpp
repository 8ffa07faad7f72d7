#include "ProgramEnd.h"

#include <atomic>

namespace {

// Read by workers' commits as well as by the screen's thread.
std::atomic<bool> endRequested{false};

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

} // namespace ProgramEnd
