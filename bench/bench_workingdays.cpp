// The working-day count of one year for each of 10,000 employees, each with a pattern of
// their own, against the same loop over bare date arithmetic (stepping a date through the
// year and adding the weekday's fraction). Each figure is the best of several runs.

#include "BenchRun.h"
#include "WorkingDays.h"

#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench_workingdays {
namespace {

const int kEmployees = BenchRun::Size(10000, 200);
const int kRuns = BenchRun::Runs(5);

struct Pattern
{
    // Indexed by Qt's dayOfWeek() % 7, so Sunday (7) is at 0, Monday at 1 and Saturday at 6.
    double fractions[7];
};

std::vector<Pattern> patterns()
{
    // Quarters are exact in binary, so sums of them carry no rounding error and the two totals can
    // be compared with != below.
    static const double words[] = {0, 0.25, 0.5, 0.75, 1};
    std::vector<Pattern> all(kEmployees);
    // A fixed seed gives the same patterns on every run.
    unsigned seed = 7;
    for (Pattern& p : all)
        for (double& f : p.fractions) {
            // The unsigned product wraps by design. The index comes from the upper bits, as the
            // low bits of such a generator repeat quickly: with 32 bits, seed 7 becomes
            // 3429651764, shifted 52332, and % 5 picks entry 2, a fraction of 0.5.
            seed = seed * 1103515245u + 12345u;
            f = words[(seed >> 16) % 5];
        }
    return all;
}

template <class Count> double timed(const std::vector<Pattern>& all, Count count, double& total)
{
    // Both ends count, giving 365 days: 52 weeks and one more Saturday, so a count of whole weeks
    // alone would come out wrong.
    const QDate first(2024, 4, 6);
    const QDate last(2025, 4, 5);
    QElapsedTimer timer;
    timer.start();
    // Reset on each call, so the total is that of one run however often it is repeated.
    total = 0;
    for (const Pattern& p : all)
        total += count(p.fractions, first, last);
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int run(int, char**)
{
    const std::vector<Pattern> all = patterns();
    double bare = 1e300;
    double counted = 1e300;
    double bareTotal = 0;
    double countTotal = 0;
    for (int run = 0; run < kRuns; ++run) {
        bare = std::min(bare, timed(
                                  all,
                                  [](const double* fractions, const QDate& first, const QDate& last) {
                                      double days = 0;
                                      for (QDate d = first; d <= last; d = d.addDays(1))
                                          days += fractions[d.dayOfWeek() % 7];
                                      return days;
                                  },
                                  bareTotal));
        counted = std::min(counted, timed(
                                        all,
                                        [](const double* fractions, const QDate& first, const QDate& last) {
                                            // Must read the fractions in the same weekday order as
                                            // the walk and include both end dates, or the totals
                                            // differ.
                                            return CountWorkingDays(fractions, first, last);
                                        },
                                        countTotal));
    }
    // A faster count is worth nothing if it disagrees, so a difference fails the benchmark before
    // any ratio is printed.
    if (bareTotal != countTotal) {
        std::fprintf(stderr, "benchmark failed: the count gives %f days, the walk %f\n", countTotal, bareTotal);
        return 1;
    }
    std::printf("workdays   one year's working days for each of %d employees: date walk %6.2f ms, "
                "working-day count %6.3f ms, ratio %.4f (goal <= 1.5)\n",
                kEmployees, bare, counted, counted / bare);
    return BenchRun::Exit(counted / bare <= 1.5);
}

} // namespace bench_workingdays
