#pragma once

#include "PaperWalk.h"

class CReportView;

// The papers a report is printed on, by their length down the printed page: A4, Letter and
// A5, and three short ones on which the blocks of every report break.
inline constexpr double kEveryPaper[] = {297.0, 279.4, 210.0, 160.0, 130.0, 95.0};

// Prints a view, its form taken, on each paper of kEveryPaper (PrintedPagesOnPaper: every
// page of each checked, and no total opening a page alone, TotalOpeningAPage). The first paper that fails ends the run: the test has failed there,
// and the paper is named.
void PrintOnEveryPaper(CReportView& view);
// The same for a report opened as its page-break case opens it.
void PrintOnEveryPaper(ReportCompany& f, const Opener& open);
