#pragma once

// Makes the attendance record's calendars ("CEARYear", "CEARMonth") known to the templates;
// later calls do nothing.
void RegisterAttendanceControls();
