#pragma once

// Registers the framework's control classes as control kinds of the dialog templates
// ("CTypedListCtrl", "CLookupCombo", "CNumberEdit", "CDateEdit", "CNameEdit",
// "CEmpCurrencyEdit"). Called once at start-up, before the first window is built.
void RegisterFrameworkControls();
