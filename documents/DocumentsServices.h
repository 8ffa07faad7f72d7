#pragma once

// Installs what the employee records need of the documents subsystem: whether the personnel
// diary holds actions about an employee, deleting them, and deleting the employee's
// documents with the employee.
void InstallDocumentsServices();
