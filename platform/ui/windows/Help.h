#pragma once

#include <functional>

// Help contexts as the screens were designed with them: a template's help id is added to
// HID_BASE_RESOURCE, a command's id to HID_BASE_COMMAND.
enum : unsigned
{
    HID_BASE_COMMAND = 0x10000,
    HID_BASE_RESOURCE = 0x20000
};

// Shows the topic of a help context. No help file is installed with the program, so this
// does nothing unless a hook (tests, a later help viewer) takes the request.
void ShowHelpContext(unsigned context);
using HelpHook = std::function<void(unsigned context)>;
void SetHelpHook(HelpHook hook);
