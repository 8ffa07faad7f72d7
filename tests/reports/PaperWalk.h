#pragma once

#include "ReportCompany.h"

#include <QList>
#include <QMetaType>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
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

struct CReportFit;

// Below this depth of a page's body on the paper (about 80 mm of paper) a section's title,
// column heading, first row and totals, which a writer keeps together, take a third of the
// page: there a page is to be half full, elsewhere two thirds.
constexpr double ShortPaperPoints = 250;

// The first page of a report file's pages (but the last) whose ink ends above the share of its
// body it is to fill (ShortPaperPoints), for a report laid out and drawn by `fit`, named; empty
// when every page is full.
QString PageLeftShort(const QStringList& pages, const CReportFit& fit);

// The first page of a report file's pages, laid out and drawn by `fit`, that opens under its
// restart (the lines it begins with as the page before began, up to a row) with a total while
// the page before ends with a row or a total: the total has left what it closes, unless the
// page before holds nothing of its own but one row and totals, and has no room for the total
// above its footer. Empty when none does.
QString TotalOpeningAPage(const QStringList& pages, const CReportFit& fit);

// Prints a report on paper of every length from `shortest` to `shortest + span` millimetres in
// steps of `step` (PrintedPagesOnPaper: every page of every length checked; each page after
// the first must begin with the `restart` lines, where "heading" stands for the first page's
// column heading; no page may open with a total alone, TotalOpeningAPage; when `full`, every
// page but the last must be full, PageLeftShort; `check`, when given, must find no fault) and answers the pages the shortest
// paper took. The first length that fails ends the walk: the test has failed there, and the
// length is named. Then the report is printed through File, Print on A4, Letter and A5
// (WordsPastThePrintableArea), and fails the test where a word is drawn past the printable area.
int WalkPapers(CReportView& view, double shortest, double span, const QStringList& restart,
               double step = kPointMillimetres, const PagesCheck& check = {}, bool full = true);

// A page of a PDF as `pdftotext -bbox` reads it: its size and each word's box, in points from
// the paper's top left corner.
struct PrintedPdfWord
{
    QString text;
    QRectF box;
};
struct PrintedPdfPage
{
    QSizeF size;
    QList<PrintedPdfWord> words;
};
QList<PrintedPdfPage> PrintedPdfPages(const QString& pdf);

// The words of a report printed through File, Print into a PDF on the paper turned as given,
// in the order they are read; the company's message boxes cleared first, the printer's page as
// it was afterwards.
QStringList PrintedWords(ReportCompany& f, CReportView& view, const QPageSize& paper,
                         QPageLayout::Orientation turn);

// The words of a report drawn past the printable area (a quarter inch in from the paper's
// edges) when it is printed through File, Print into a PDF on A4, Letter and A5, as the report
// turns the paper: one fault a word, named with its paper and page; and on each paper, the
// pages of its print preview whose ink, lines included, reaches past the printable area's
// right edge: one fault a page. Empty when nothing is.
QStringList WordsPastThePrintableArea(CReportView& view);

// The words of a report drawn smaller than the least legible size or past the printable area
// when it is printed through File, Print into a PDF on A5, Letter, 210 by 95 mm and 130 by 200
// mm, each upright and turned as Print Setup turns it: one fault a word (the first few of a
// paper), named with its paper and page. A paper on which nothing is printed is a fault too,
// unless the report said, and said only, before printing that it cannot be printed legibly
// there. The company's message boxes are left as they were. Empty when every word is legible.
QStringList IllegibleWords(ReportCompany& f, CReportView& view);

// The words a report prints whole on A4 (upright, the report turning it as it needs) that
// the paper, turned as given, cuts: a word printed there fewer times than on A4 (each page's
// footer line left out of both), named with both counts; the first few. None when the report
// said, and said only, before printing that it cannot be printed legibly there; a paper on
// which nothing is printed otherwise is a fault. The company's message boxes are left as they
// were.
QStringList WordsCutOnPaper(ReportCompany& f, CReportView& view, const QPageSize& paper,
                            QPageLayout::Orientation turn);

// The page-break case of a report: opened, shown and its form taken, walked over paper from
// `shortest` millimetres through `span` more a point at a time (WalkPapers), breaking at least
// twice on the shortest paper, legible on every paper (IllegibleWords), and without a message
// box.
void VerifyPageBreaks(ReportCompany& f, const Opener& open, double shortest, double span,
                      const QStringList& restart = {}, const PagesCheck& check = {}, bool full = true);
