#pragma once

class CDatabase;

namespace Demo {

// Standard training needs on the catalogue's courses, TNA profiles of them, and profiles
// given to some of the employees with their needs, completed where the employee completed a
// place on the need's course. After the training courses; inside the caller's transaction;
// throws CDBException.
void addTrainingNeeds(CDatabase& db);

} // namespace Demo
