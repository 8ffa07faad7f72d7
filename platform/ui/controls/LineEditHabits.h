#pragma once

class QLineEdit;

// Makes a line edit that stops at its length limit say so, as the original platform did: a
// character typed into a full edit beeps (PlatformBeep), and a paste that does not fit is
// cut at the limit, beeps and leaves what went in selected, its end (where it was cut) in
// view. The limit itself is the edit's maxLength. Installing twice changes nothing.
void BeepAtEditLimit(QLineEdit* edit);

// Makes a line edit show a text the program sets from its start (caret at 0), as the
// original platform did, so a long e-mail address shows its name rather than its domain. Text
// the user types, pastes or drops keeps the caret where the edit put it.
void ShowSetTextFromStart(QLineEdit* edit);

// The program has set such an edit's text again as it stands (a page shown again, Back in a
// wizard): it shows its start as a changed text does, unless the user is in the edit.
void ShowUnchangedTextFromStart(QLineEdit* edit);
