#pragma once

class CDatabase;

// The demonstration company's absences and holidays: the company holiday years of its
// holiday profile, each employee's holiday years while he works there, holidays booked in
// them, and past absences, a few still running (open-ended). Runs inside Demo::fill's
// transaction.
namespace DemoAbsence {

void fill(CDatabase& db);

} // namespace DemoAbsence
