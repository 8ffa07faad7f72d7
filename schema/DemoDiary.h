#pragma once

class CDatabase;

namespace Demo {

// A few personnel diary actions of the ADMIN user about the first employees, some still
// open (so the diary opens at start-up), some closed, one linked to nobody. Inside the
// caller's transaction; throws CDBException.
void addDiaryActions(CDatabase& db, int employees);

} // namespace Demo
