#pragma once

class CDatabase;

// The demonstration company's history records beyond jobs and pay: notes, benefits,
// company cars, appraisals, qualifications, disciplinary actions and grievances for some of
// its employees, each dated after the employee started. Runs inside Demo::fill's transaction.
namespace DemoHistory {

void fill(CDatabase& db);

} // namespace DemoHistory
