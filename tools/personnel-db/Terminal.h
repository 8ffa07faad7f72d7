#pragma once

#include <QString>

// Questions the database tool asks on the user's terminal.
namespace Terminal {

// Whether standard input is a terminal that can be asked.
bool isInteractive();

// A line typed after the prompt; the prompt goes to standard error so that standard
// output stays clean for scripts.
QString readLine(const QString& prompt);

// The same without echoing what is typed, for passwords. The terminal's echo comes back
// also when the tool is interrupted while it waits.
QString readHidden(const QString& prompt);

} // namespace Terminal
