#pragma once

#include "KybApp.h"
#include "MessageBoxRecorder.h"
#include "ReportLines.h"

#include <QString>
#include <memory>

class CBaseView;
class CReportView;

// The small company every report test works on, built in code on a fresh database: three
// departments (one code with a quote) and two locations with descriptions, employees with
// blank and NULL codes, a leaver, one above a restricted user's level and one outside his
// access rows, quotes and a percent sign in names, a 29 February birthday; absences with
// comments and training costs. The logged-in user is ADMIN at level 0 until restrict().
struct ReportCompany : MessageBoxRecorder
{
    std::unique_ptr<CKybApp> app;

    ReportCompany();
    ~ReportCompany();
    ReportCompany(const ReportCompany&) = delete;
    ReportCompany& operator=(const ReportCompany&) = delete;

    void exec(const QString& sql);
    static QString quoted(const QString& text);

    // Logs in as ADMIN (sees everyone) or as "RES": level 5, access to ADM in every location
    // and to PRD in LDN only.
    void unrestrict();
    void restrict();

    // Opens a report view as its menu command does: the caption pending, the initial update
    // run (the form filled and its defaults set).
    template <class View> std::unique_ptr<View> open(const QString& caption)
    {
        auto view = std::make_unique<View>();
        openView(view.get(), caption);
        return view;
    }
    void openView(CReportView* view, const QString& caption);
};

// Writes the report file of the view as a print writes it, on the page it prints on, and
// draws each page: a page that does not read cleanly (ReportPages::pageFaults) fails the
// test. The message boxes stay as they were. The number of pages; 0 when the view could not
// write.
int PrintedPages(CBaseView& view);

// PrintedPages on paper `millimetres` long (as the report is printed: across for a landscape
// report, whose page is turned), then the application's paper as it was. A report's pages
// break where its rule says for that length, so a test walking the length in small steps
// meets the break falling exactly at the end of a line or block and one unit past it.
int PrintedPagesOnPaper(CReportView& view, double millimetres);

// Prints the view through File/Print into the PDF file, the print dialog answered OK; the
// application's printer then names no file again.
void PrintToPdf(CBaseView& view, const QString& pdf);

// Writes the report file of the view as the export does and answers its text; empty when
// the view could not write. The report is first written and checked as printed (PrintedPages).
QString ReportText(CBaseView& view);

// The lines a report of the fixture company opens each page with: the company's name, the
// report's title and the empty line below them.
QStringList TitleBlock(const QString& caption);

// Compares a report's text with the expected file kept beside the test (tests/reports/
// <family>/expected/<name>.rpt). On a difference the failure names the first line that
// differs, with both versions and the lines around it. With PERSONNEL_WRITE_EXPECTED set the
// expected file is written instead (to make a new one; it is then read and checked by eye).
bool MatchesExpected(const QString& actual, const QString& expectedFile, QString& difference);
#define COMPARE_WITH_EXPECTED(actual, file)                                                                  \
    do {                                                                                                     \
        QString difference_;                                                                                 \
        QVERIFY2(MatchesExpected((actual), (file), difference_), qPrintable(difference_));                  \
    } while (false)
