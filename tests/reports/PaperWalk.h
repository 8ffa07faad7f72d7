#pragma once

#include "ReportCompany.h"

#include <QMetaType>
#include <QStringList>
#include <functional>
#include <memory>

// How a page-break test opens a report: the view as its menu command opens it, with the
// criteria the case needs.
using Opener = std::function<std::unique_ptr<CReportView>(ReportCompany&)>;
Q_DECLARE_METATYPE(Opener)

template <class View> Opener opener(const char* caption, std::function<void(View&)> criteria = {})
{
    return [caption, criteria](ReportCompany& f) -> std::unique_ptr<CReportView> {
        auto view = f.open<View>(QString::fromLatin1(caption));
        if (criteria)
            criteria(*view);
        return view;
    };
}

// Paper lengths come in whole points: a walk in steps of one meets every break a report can
// make, the break falling exactly at the end of a line or block and one point past it.
constexpr double kPointMillimetres = 25.4 / 72;

// The pages of a report file; a fault found in them, or empty.
using PagesCheck = std::function<QString(const QStringList& pages)>;

// Prints a report on paper of every length from `shortest` to `shortest + span` millimetres in
// steps of `step` (PrintedPagesOnPaper: every page of every length checked; each page after
// the first must begin with the `restart` lines, where "heading" stands for the first page's
// column heading; `check`, when given, must find no fault) and answers the pages the shortest
// paper took. The first length that fails ends the walk: the test has failed there, and the
// length is named. Then the report is printed through File, Print on A4, Letter and A5
// (WordsPastThePrintableArea), and fails the test where a word is drawn past the printable area.
int WalkPapers(CReportView& view, double shortest, double span, const QStringList& restart,
               double step = kPointMillimetres, const PagesCheck& check = {});

// The words of a report drawn past the printable area (a quarter inch in from the paper's
// edges) when it is printed through File, Print into a PDF on A4, Letter and A5, as the report
// turns the paper: one fault a word, named with its paper and page; and on each paper, the
// pages of its print preview whose ink, lines included, reaches past the printable area's
// right edge: one fault a page. Empty when nothing is.
QStringList WordsPastThePrintableArea(CReportView& view);

// The page-break case of a report: opened, shown and its form taken, walked over paper from
// `shortest` millimetres through `span` more a point at a time (WalkPapers), breaking at least
// twice on the shortest paper, and without a message box.
void VerifyPageBreaks(ReportCompany& f, const Opener& open, double shortest, double span,
                      const QStringList& restart = {}, const PagesCheck& check = {});
