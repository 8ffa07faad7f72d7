#include "Help.h"

namespace {
HelpHook& hook()
{
    static HelpHook h;
    return h;
}
} // namespace

void SetHelpHook(HelpHook h)
{
    hook() = std::move(h);
}

void ShowHelpContext(unsigned context)
{
    if (hook())
        hook()(context);
}
