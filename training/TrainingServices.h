#pragma once

// Installs what the employee records need of the training subsystem: deleting an
// employee's training records, delegate places with their costs and actions, training-need
// profiles and training needs with the employee, and refusing the delete while a delegate
// place window of the employee is open.
void InstallTrainingServices();
