#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <vector>

class CDatabase;
class CReportFile;
class CReportFonts;

// The holiday the global holiday allocation books for every chosen employee.
struct HolidayAllocation
{
    QString start; // stored form
    QString end;
    double days = 0;
    QString notes;
    // Days as the wizard counted them, not as the user typed them: each employee is then
    // booked his own working days over the dates, by his working pattern.
    bool counted = false;
};

struct HolidayAllocationLine
{
    long empid = 0;
    QString surname;
    QString firstname;
    QString profile;
    QString year;
    double days = 0; // booked, or to be booked
    double available = 0;
    double remaining = 0;
    QString reason; // empty for an employee who is (or would be) booked
};

// Books one holiday for many employees, each checked against his holiday year first: a
// leaver, a holiday before the start of employment, no open year holding the whole holiday
// or an overlap with a booked holiday leaves the employee out with the reason; one moved out
// of the user's access since he was chosen stops the run. An employee on a company profile
// without a row for the year gets one (the entitlement his holiday days,
// nothing brought forward) unless he has a row for a later year. Days the wizard counted are
// each employee's own working days over the dates; days the user typed are one figure for
// all. A preview writes nothing. The update books in batches of employees, each a
// transaction that holds its employees, reads them again under the hold and books them: a
// refusal takes back the batch under way, the batches before it stay booked, and the same
// allocation run again books the rest (those booked already overlap the holiday).
// Runs on the connection given, on any thread; shows nothing.
class CHolidayAllocationRun
{
public:
    // access: the user's condition over [Employee] (UserAccessFilter), empty for no limit.
    CHolidayAllocationRun(HolidayAllocation holiday, QList<qint32> empids, QString access, bool preview);

    using Progress = std::function<void(int done, int total)>;
    // False when the database refused (Error says why): the batch under way, and every one
    // after it, has booked nobody; Stopped() tells whether the batches before it were
    // booked, and the audit then lists the employees they reached. Progress is told as each
    // batch commits.
    bool Run(CDatabase& db, const Progress& progress = {});
    // Whether a Run that failed had booked the employees of its first batches.
    bool Stopped() const { return m_stopped; }

    void WriteReport(CReportFile& file, const CReportFonts& fonts, const QString& organisation) const;

    bool IsPreview() const { return m_bPreview; }
    const std::vector<HolidayAllocationLine>& Updated() const { return m_updated; }
    const std::vector<HolidayAllocationLine>& NotUpdated() const { return m_notUpdated; }
    const QString& Error() const { return m_error; }

private:
    void Allocate(CDatabase& db, long empid);
    // PostgreSQL: holds the company years holding the holiday of the employees' profiles
    // (ids as a list for IN). SQLite: the run's write lock holds them already.
    void HoldCompanyYearsOf(CDatabase& db, const QString& empids) const;

    HolidayAllocation m_holiday;
    QList<qint32> m_empids;
    QString m_access;
    bool m_bPreview;
    std::vector<HolidayAllocationLine> m_updated;
    std::vector<HolidayAllocationLine> m_notUpdated;
    QString m_error;
    bool m_stopped = false;
};
