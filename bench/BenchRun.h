#pragma once

// How a benchmark runs. At full size it measures, and its exit code says whether every figure
// is within its goal. In a smoke run (`bench/run --smoke`, which sets BENCH_SMOKE) it runs
// once at a small size only to show that it still measures: a figure over its goal does not
// fail it, since a shared machine makes such figures noise, but two sides that disagree do.

#include <QtGlobal>
#include <stdexcept>
#include <string>

namespace BenchRun {

inline bool Smoke()
{
    static const bool smoke = qEnvironmentVariableIsSet("BENCH_SMOKE");
    return smoke;
}

// The size of the work: the full one, or the smoke run's.
inline int Size(int full, int smoke)
{
    return Smoke() ? smoke : full;
}

// How many runs a figure is the best of: one in a smoke run.
inline int Runs(int full)
{
    return Smoke() ? 1 : full;
}

// The exit code of a benchmark that measured: a figure over its goal fails a full run only.
inline int Exit(bool withinGoals)
{
    return withinGoals || Smoke() ? 0 : 1;
}

// Figures of two sides that did not do the same work mean nothing: the benchmark stops.
inline void RequireSame(bool same, const std::string& what)
{
    if (!same)
        throw std::runtime_error(what);
}

} // namespace BenchRun
