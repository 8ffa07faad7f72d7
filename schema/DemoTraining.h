#pragma once

class CDatabase;

namespace Demo {

// The training catalogue (providers, standard courses with their standard actions) and a
// course diary: a completed course, two coming ones with delegates and actions and a
// cancelled one, with places for the first employees. Inside the caller's transaction;
// throws CDBException.
void addTrainingCourses(CDatabase& db, int employees);

} // namespace Demo
