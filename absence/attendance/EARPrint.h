#pragma once

#include <QColor>
#include <QString>
#include <array>

class QWidget;

// Prints a picture of a calendar on the application's printer, without the print dialog, on
// one portrait page: the organisation's name and the title with today's date, the calendar
// drawn at the printer's resolution and scaled by whole numbers to the page, and a key of the
// four colours (holidays, absences, courses, start/left). A printer that writes a file asks
// for the file first, and takes it only whole (a file it cannot write is said, with the
// reason). Prints nothing, silently, without a window, when the user cancels the file or when
// the printer cannot start the page; false then.
bool PrintCalendarWindow(QWidget* calendar, const QString& title, const std::array<QColor, 4>& colours);
