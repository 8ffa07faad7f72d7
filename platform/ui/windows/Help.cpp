/*
 * Passes a help context to the installed hook, if there is one.
 */
#include "Help.h"

namespace {
HelpHook& helpHook()
{
    static HelpHook h;
    return h;
}
} // namespace

void SetHelpHook(HelpHook h)
{
    helpHook() = std::move(h);
}

void ShowHelpContext(unsigned context)
{
    if (helpHook())
        helpHook()(context);
}
