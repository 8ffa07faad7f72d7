#pragma once

class CDatabase;

// A realistic company for trying the program and for benchmarks, written into a database
// made by Schema::create: departments, locations, posts that report to posts, salary
// bands and grades, and for every employee the record (with next of kin, doctor, bank,
// benefits and, for leavers, the leaving details), the current job (some with an earlier
// one), reports-to links to a holder of the post above, and pay history. The same number of
// employees always gives the same company.
namespace Demo {

// Adds the company in one transaction; codes the company needs that the database lacks
// are added too. Refuses a database that already holds employees. Throws CDBException.
void fill(CDatabase& db, int employees);

} // namespace Demo
