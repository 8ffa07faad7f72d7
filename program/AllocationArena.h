#pragma once

// Called first in a main of the system, before any thread starts: every thread allocates
// from the one arena the window's thread uses. A worker thread (the Employee Tree's fill, a
// report, a long run) otherwise gets an arena of its own, which gives its memory back when
// the work frees it, so each run faults in every page again: on SQLite the driver reads the
// whole result into that memory, and the tree's fill of 20,000 employees took two to three
// times its statement, against about one with a shared arena. Each thread's small cache
// keeps most allocations off the shared arena's lock.
//
// A header, not a library, so that only a program's own start sets it, never a library on
// behalf of whatever links it.

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

inline void UseOneAllocationArena()
{
#if defined(M_ARENA_MAX)
    mallopt(M_ARENA_MAX, 1);
#endif
}
