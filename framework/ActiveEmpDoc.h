#pragma once

#include <functional>

// The employee record window marks its document changed when an amount on it is edited.
// The framework knows no employee document; the employee subsystem installs the marking
// here when it starts, and until then marking does nothing.
void SetMarkActiveEmpDocChanged(std::function<void()> mark);
// Marks the active employee document, if there is one, as changed.
void MarkActiveEmpDocChanged();
