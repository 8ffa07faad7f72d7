/*
 * Keeps one process-wide hook that saves call before writing; an empty hook does nothing.
 */
#include "SavePause.h"

namespace {

SavePauseHook& Hook()
{
    static SavePauseHook hook;
    return hook;
}

} // namespace

void SetSavePauseHook(SavePauseHook hook)
{
    Hook() = std::move(hook);
}

void PauseBeforeWrite()
{
    if (const SavePauseHook& hook = Hook())
        hook();
}
