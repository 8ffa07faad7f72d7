#pragma once

// Called first in a main of the system, before any thread starts: freed memory stays with
// the allocator for the next work instead of going back to the system at once. A worker
// thread (the Employee Tree's fill, a report, a long run) allocates from an arena of its own;
// with the allocator's defaults that arena gives its memory back as soon as the work frees
// it, so each run faults in every page again: on SQLite the driver reads the whole result
// into that memory, and the tree's fill of 20,000 employees took two to three times its
// statement. Sharing one arena among the threads instead made the fill keep pace but slowed
// the holiday-year close two to three times.
//
// What is kept: up to 64 MB free at the top of an arena (16 MB kept whenever it is trimmed,
// which also keeps a worker's arena from being unmapped whole), and blocks up to 16 MB from
// the arenas rather than mapped each on its own.
//
// A header, not a library, so that only a program's own start sets it, never a library on
// behalf of whatever links it.

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

inline void KeepFreedMemoryForReuse()
{
#if defined(M_TRIM_THRESHOLD) && defined(M_TOP_PAD) && defined(M_MMAP_THRESHOLD)
    mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TOP_PAD, 16 * 1024 * 1024);
#endif
}
