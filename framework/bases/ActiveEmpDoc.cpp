/*
 * Holds one process-wide set of three callbacks: each setter replaces its callback, and the
 * matching call runs it only if one is set.
 */
#include "ActiveEmpDoc.h"

namespace {

struct Services
{
    std::function<void()> mark;
    std::function<long()> empId;
    std::function<void()> close;
};

Services& services()
{
    // Built on first use, so a setter called during another file's static initialisation still
    // finds it ready.
    static Services installed;
    return installed;
}

} // namespace

void SetMarkActiveEmpDocChanged(std::function<void()> mark)
{
    services().mark = std::move(mark);
}

void MarkActiveEmpDocChanged()
{
    if (services().mark)
        services().mark();
}

void SetActiveEmpIdGetter(std::function<long()> getter)
{
    services().empId = std::move(getter);
}

long GetActiveEmpId()
{
    return services().empId ? services().empId() : 0;
}

void SetCloseActiveEmpView(std::function<void()> close)
{
    services().close = std::move(close);
}

void CloseActiveEmpView()
{
    if (services().close)
        services().close();
}
