#pragma once

#include <QColor>
#include <QString>
#include <array>

class QWidget;

// Prints a picture of a calendar on the application's printer, without a dialog, on one
// portrait page: the organisation's name and the title with today's date, the picture
// scaled by whole numbers to the page, and a key of the four colours (holidays, absences,
// courses, start/left). Prints nothing, silently, without a window or when the printer
// cannot start the page; false then.
bool PrintCalendarWindow(QWidget* calendar, const QString& title, const std::array<QColor, 4>& colours);
