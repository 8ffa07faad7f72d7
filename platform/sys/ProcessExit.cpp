#include "ProcessExit.h"

#include <cstdio>
#include <cstdlib>

namespace {

std::function<void(int)>& hook()
{
    static std::function<void(int)> installed;
    return installed;
}

} // namespace

void EndProcessNow(int exitCode)
{
    if (hook()) {
        hook()(exitCode);
        return;
    }
    std::fflush(nullptr);
    std::quick_exit(exitCode);
}

EndProcessHook::EndProcessHook(std::function<void(int exitCode)> replacement)
{
    hook() = std::move(replacement);
}

EndProcessHook::~EndProcessHook()
{
    hook() = nullptr;
}
