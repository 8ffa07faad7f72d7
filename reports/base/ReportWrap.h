#pragma once

#include <QStringList>

// The one wrap rule of long texts in reports (comments, notes, memo columns): lines of at
// most 110 characters. A line ends at the first line break within the next 111
// characters (a CR LF, LF CR, LF LF or CR CR pair counts as one break); else, when fewer
// than 110 characters remain, the rest is the last line; else at the last blank within the
// next 111 characters (the blank is dropped); else after 110 characters.
// Qualification notes wrap by the same rule at 180 characters.
//
// A line also ends before it would pass the right margin as drawn: while a report is being
// written (CReportFile::Writing), a line that is wider in the body font than the page
// leaves its "^" cell (the second cell, under the heading in use) ends at the last blank
// that lets it fit, else after the last character that fits.
QStringList WrapReportText(const QString& text, qsizetype width = 110);
