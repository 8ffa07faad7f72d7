#pragma once

#include <sys/resource.h>

// A limit on the size of any file the process writes, as a disk that fills as the writing
// goes: a write that would pass it writes what fits, the next one fails with the system's
// reason (the program ignores SIGXFSZ from its start). The process's own limit is restored
// when it ends. By default far
// below a disk's worth: the smallest file a row writes (the phone list's criteria lines
// alone) is a few dozen bytes; the large rows set it at and around the writers' 64 KB pieces.
class FileSizeLimit
{
public:
    static constexpr rlim_t kBytes = 16;

    explicit FileSizeLimit(rlim_t bytes = kBytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_before{};
};
