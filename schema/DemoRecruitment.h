#pragma once

class CDatabase;

namespace Demo {

// Standard recruitment actions with their responses and follow-ons, four vacancies (open,
// suspended, closed) with adverts and costs, and applicants at every status with open and
// closed actions and queued letters. Inside the caller's transaction; throws
// CDBException.
void addRecruitment(CDatabase& db);

} // namespace Demo
