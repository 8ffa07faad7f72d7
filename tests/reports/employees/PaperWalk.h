#pragma once

#include <QStringList>

class CReportView;

// Paper lengths come in whole points: a walk in steps of one meets every break a report can
// make, the break falling exactly at the end of a line or block and one point past it.
constexpr double kPointMillimetres = 25.4 / 72;

// Prints a report on paper of every length from `shortest` to `shortest + span` millimetres in
// steps of `step` (PrintedPagesOnPaper: every page of every length checked; each page after
// the first must begin with the `restart` lines) and answers the fewest pages a length gave.
// The first length that fails ends the walk: the test has failed there, and the length is
// named.
int FewestPagesOnPapers(CReportView& view, double shortest, double span, const QStringList& restart,
                        double step = kPointMillimetres);
