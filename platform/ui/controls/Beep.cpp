/*
 * Sounds the desktop's beep unless a hook is set, which is then called in its place.
 */
#include "Beep.h"

#include <QApplication>

namespace {

std::function<void()>& platformBeepHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

void PlatformBeep()
{
    if (const auto& hook = platformBeepHook())
        hook();
    else
        QApplication::beep();
}

void SetPlatformBeepHook(std::function<void()> hook)
{
    platformBeepHook() = std::move(hook);
}
