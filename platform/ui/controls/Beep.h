#pragma once

#include <functional>

// The warning sound of a control that refuses what was typed or pasted (a full field, a
// character past the limit). Tests install a hook that records the beeps instead of sounding
// them; an empty hook restores the desktop's beep.
void PlatformBeep();
void SetPlatformBeepHook(std::function<void()> hook);
