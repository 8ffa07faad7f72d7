#pragma once

class CDocument;

// One attendance record window per employee: a map from the employee id to the document of
// its open window, kept on the screen's thread.

// Brings the employee's window to the front, or opens one (the caption of command 32834).
void OpenAttendanceRecord(long empid);
CDocument* FindAttendanceRecord(long empid);
// Removes the employee's entry; whether there was one.
bool ForgetAttendanceRecord(long empid);
// Removes whichever entry holds the document (its window is going).
void ForgetAttendanceRecordDocument(const CDocument* document);
// Navigation moved a window from one employee to another.
void RekeyAttendanceRecord(long oldId, long newId);
