#pragma once

class CReportView;

// Prints a report on paper of every length from `shortest` to `shortest + span` millimetres in
// steps of `step` (PrintedPagesOnPaper: every page of every length checked) and answers the
// fewest pages a length gave. The first length whose pages do not read cleanly ends the walk:
// the test has failed there, and the length is named.
int FewestPagesOnPapers(CReportView& view, double shortest, double span, double step);
