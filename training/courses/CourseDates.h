#pragma once

#include <QString>

// The working-day rules of the course diary: Monday to Friday count, public holidays do not
// exist for it. Dates are read from the leading yyyy-mm-dd of a stored date text.

// The last day of a course that starts on the given day and lasts the given days: a start at
// the weekend moves to the Monday, the start day counts as the first day and a part-day
// occupies a day of its own (1.5 days end on the second working day; 1 day or less on the
// start day). Displayed form ("17/04/2000") when display is non-zero, else the stored form.
// Empty for a start that is not a date.
QString CalcCourseEndDate(const QString& start, double duration, int display);

// The due date of a standard action [Days] working days from a course's start: 0 is the
// start day itself (even at the weekend); otherwise the days are counted forwards or
// backwards over Monday to Friday. Stored form, at midnight; empty for a start that is not a
// date.
QString StandardActionDate(const QString& courseStart, long days);
