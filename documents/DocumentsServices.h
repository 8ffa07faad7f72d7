#pragma once

// Installs what the other subsystems need of the documents subsystem: whether the personnel
// diary holds actions about an employee, deleting them, and deleting the employee's
// documents with the employee; the diary's entry points of the record dialogs and pages
// (the action sheet, finding and deleting linked actions); the employee window's diary.
void InstallDocumentsServices();
