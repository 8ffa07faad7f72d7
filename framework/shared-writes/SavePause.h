#pragma once

#include <functional>

// The moment in a save between the check of its rules and its write. Nothing happens there in
// a user's run. A run of many users at once sets a pause, so that another user's save has the
// time to come between a check and its write wherever it can, and a rule a save checks
// without holding what it read is seen to break. The pause may come on any thread.
using SavePauseHook = std::function<void()>;
void SetSavePauseHook(SavePauseHook hook);

// Called by a save once its rules are checked, just before it writes.
void PauseBeforeWrite();
