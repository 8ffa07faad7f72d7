#pragma once

#include <functional>

// The employee record window: the framework knows no employee document, so the employee
// subsystem installs these services when it starts; until then there is no active employee
// record and each of them does nothing.

// The record window marks its document changed when an amount on it is edited.
void SetMarkActiveEmpDocChanged(std::function<void()> mark);
// Marks the active employee document, if there is one, as changed.
void MarkActiveEmpDocChanged();

// The employee id of the active employee record document; 0 when there is none.
void SetActiveEmpIdGetter(std::function<long()> getter);
long GetActiveEmpId();

// Closes the active employee record window through its normal close (which asks whether to
// save its changes).
void SetCloseActiveEmpView(std::function<void()> close);
void CloseActiveEmpView();
