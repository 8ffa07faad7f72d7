#pragma once

#include <QString>

#include <cstddef>
#include <functional>

class CDatabase;

// Runs a global change's reads and writes: in one transaction when it writes (committed when
// body answers true, rolled back when it answers false, having set error, or the database
// refuses anything), as plain reads when it only looks. False, with the reason in error,
// when anything was refused; nothing has changed then.
bool RunGlobalChange(CDatabase& db, bool writes, QString& error, const std::function<bool()>& body);

// Employees a long run writes a transaction: another user's save of one of them waits for one
// batch at most. The first batch is this size; each next one (NextBatchSize) is made twice as
// large or half as large to take about a tenth of a second, so that a fast engine commits
// seldom and a slow one holds nobody long. A run that takes several statements an employee
// starts at the least batch.
constexpr std::size_t kFirstBatch = 250;
constexpr std::size_t kLeastBatch = 25;
std::size_t NextBatchSize(std::size_t batch, qint64 lastMs);

// A long run's writes over its items 0 to total in batches (the first of firstBatch, each next
// one sized by NextBatchSize), each a transaction of RunGlobalChange; committed is told the
// items done after each commit. False at the first batch refused (error says why): reached
// then tells how many items the batches before it wrote, which stay.
bool RunInBatches(CDatabase& db, int total, std::size_t firstBatch, QString& error, int& reached,
                  const std::function<bool(int first, int end)>& batch,
                  const std::function<void(int done)>& committed = {});
