#pragma once

// Makes the attendance record's calendars ("CEARYear", "CEARMonth") known to the templates;
// later calls do nothing.
void RegisterAttendanceControls();

// The template id, once the calendars are known: what a window that shows them hands its
// base class.
int WithAttendanceControls(int templateId);
