#pragma once

class CDatabase;

namespace Demo {

// Three budget years (last, this and next, from April) of twelve monthly periods, budget
// holders, and training budgets spread over the periods; then a fee for each diaried course
// and a travel cost for each delegate place already stored whose date falls within those
// years. Inside the caller's
// transaction; throws CDBException.
void addTrainingCosts(CDatabase& db);

} // namespace Demo
