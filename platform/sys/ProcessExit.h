#pragma once

#include <functional>

// Ends the process at once with the exit code, without waiting for other threads and
// without running destructors: for a start-up that gives up while a worker is still inside
// a database driver, which may take minutes to return and would then touch objects that
// are gone. Standard output and error are flushed first. Tests install a hook in its place
// (which returns).
void EndProcessNow(int exitCode);

// Replaces EndProcessNow while it lives; restores the real one when destroyed.
class EndProcessHook
{
public:
    explicit EndProcessHook(std::function<void(int exitCode)> hook);
    ~EndProcessHook();
    EndProcessHook(const EndProcessHook&) = delete;
    EndProcessHook& operator=(const EndProcessHook&) = delete;
};
