#pragma once

#include <QString>
#include <QStringList>

// How the holiday card puts texts of the database on the page.

// A date the driver gave ("2004-03-05 00:00:00") as the card shows it, "05/03/2004", taken
// by its characters; an empty date stays empty.
QString HolidayCardDate(const QString& stored);

// A booking's note in its table cell: its first line, cut to 26 characters and "..." when
// that line is longer than 29.
QString HolidayCardNoteCell(const QString& note);

// The year's notes in the three lines of the notes box, cut at a line break, else at the
// last blank of the next 70 characters, else after 69. The third line ends in "..." only
// when text is left over after it.
QStringList HolidayCardNotesLines(const QString& notes);
