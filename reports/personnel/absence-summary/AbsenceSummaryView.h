#pragma once

#include "ReportView.h"

// What the two absence summaries share: a period and "&Include Leavers" on the form, the
// count-report page rule, the header shape, the company total of the period and the
// leavers condition of their grouped statements. Every employee's absences count: there is
// no department, location or access criterion.
class CAbsenceSummaryView : public CReportView
{
public:
    enum : int
    {
        IDC_INCLUDE_LEAVERS = 1391
    };

protected:
    explicit CAbsenceSummaryView(int formId, QWidget* parent = nullptr);

    // The first page's titles, empty line and date criteria, and the later pages' titles
    // with their two empty lines.
    QString FirstPageStart() const;
    QString LaterPageStart() const;

    // The days of the period's absences of the whole company (of current employees only,
    // without leavers); 0 for an empty period.
    float CompanyTotal(bool includeLeavers) const;
    // The FROM and WHERE of the grouped statements: the period's absences joined to their
    // employees, leavers left out unless included.
    QString JoinedPeriod(bool includeLeavers) const;
    // The period's absences alone.
    QString Period() const;

    // The period's days per department or location of the level, the empty and NULL codes
    // first as one "<<BLANK>>" line (left out when they add up to nothing), with each
    // group's share of the company total when one is given.
    void WriteLevelDays(bool includeLeavers, const float* total);

    // A share of the company total, as printed.
    static QString Percent(float days, float total);
    static QString Days(float days) { return QString::asprintf("%0.2f", double(days)); }
};
