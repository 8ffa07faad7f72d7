#pragma once

#include <QString>
#include <functional>

// The question of a record window with changes, asked when it closes and at the program's
// exit (a document's SaveModified), Yes/No/Cancel: Yes saves and lets the window go only
// when the save succeeds; No lets it go without its changes; Cancel keeps it. True when the
// window may go.
bool AskToSaveChanges(const QString& question, const std::function<bool()>& save, unsigned icon = 0);

// The question whose Yes throws away what was typed ("Cancel changes to ...?", "Do you wish to
// cancel?"), Yes/No with No the default, so that Enter keeps the typing. True for Yes.
bool AskToDiscard(const QString& question);
