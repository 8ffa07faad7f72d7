/*
 * Runs a long change either as one transaction or as a row of short ones. RunInBatches passes each
 * slice of items to RunGlobalChange, times it, and lets NextBatchSize choose the next slice from
 * that time.
 */
#include "GlobalChangeTransaction.h"

#include "DBException.h"
#include "Database.h"

#include <QElapsedTimer>

#include <algorithm>

bool RunGlobalChange(CDatabase& db, bool writes, QString& error, const std::function<bool()>& body)
{
    error.clear();
    if (writes && !db.BeginTrans()) {
        error = QStringLiteral("The transaction could not be started.");
        return false;
    }
    try {
        // A false answer leaves error as body set it, while an exception's text replaces it.
        if (!body()) {
            if (writes)
                db.Rollback();
            return false;
        }
    } catch (const CDBException& e) {
        error = e.m_strError;
        if (writes)
            db.Rollback();
        return false;
    }
    if (writes && !db.CommitTrans()) {
        error = QStringLiteral("The database did not commit the changes.");
        return false;
    }
    return true;
}

std::size_t NextBatchSize(std::size_t batch, qint64 lastMs)
{
    constexpr std::size_t kLargestBatch = 8000;
    constexpr qint64 kBatchMs = 100;
    // From 50 to 100 ms the size stays. 250 items in 30 ms lead to 500; 40 items in 150 ms would
    // halve to 20 but stop at 25.
    if (lastMs < kBatchMs / 2)
        return std::min(batch * 2, kLargestBatch);
    if (lastMs > kBatchMs)
        return std::max(batch / 2, kLeastBatch);
    return batch;
}

bool RunInBatches(CDatabase& db, int total, std::size_t firstBatch, QString& error, int& reached,
                  const std::function<bool(int first, int end)>& batch, const std::function<void(int done)>& committed)
{
    reached = 0;
    // Must start above 0, since doubling 0 gives 0 and reached would not move.
    std::size_t size = firstBatch;
    while (reached < total) {
        // With 600 items and a first batch of 250 done in 30 ms, the ranges are 0 to 250, then 250
        // to 600; end is exclusive.
        const int end = std::min(total, reached + int(size));
        QElapsedTimer held;
        held.start();
        if (!RunGlobalChange(db, true, error, [&] { return batch(reached, end); }))
            return false;
        size = NextBatchSize(size, held.elapsed());
        // Moves only after the commit, so on a refusal it still counts stored items only.
        reached = end;
        if (committed)
            committed(reached);
    }
    return true;
}
