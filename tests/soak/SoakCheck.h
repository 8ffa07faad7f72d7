#pragma once

#include "SoakEntry.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <map>
#include <vector>

class CDatabase;


// The invariants of a soak run, each with its count of breaks and an example of each break.
// The rules a save checks across records (the list of SoakRules, and the overlaps it leaves
// out) are looked at during the run as well as after it: Poll() keeps the highest count seen.
class SoakCheck
{
public:
    struct Invariant
    {
        QString name;
        int breaks = 0;
        QStringList examples; // the first few, for the report
    };

    SoakCheck(CDatabase& db, bool postgres);

    // Looked at during the run, and after it of what the training officers were told.
    static QString CourseOrphan() { return QStringLiteral("no cost, action or place without its course"); }

    // Whether a holiday year's delete is told stored: what its program said (its messages, the
    // soak's own notes in brackets among them) and whether the year left the list.
    static bool YearDeleteTold(const QStringList& said, bool leftTheList);
    // Whether a holiday year's add is told stored: what its program said and whether the year
    // is in the list after it.
    static bool YearAddTold(const QStringList& said, bool inTheList);

    // How many times slower than a quiet machine the run's machine ran (1 or more): the margins
    // of the waits grow with it, the program's own time-outs do not.
    void SetSlowness(double slowness) { m_slowness = std::max(1.0, slowness); }

    // The history rules during the run; the counts before it are the baseline.
    void Baseline();
    void Poll();
    // Everything after the run, with what the users were told and the writes each user's program
    // sent without their guard ("user N: " and the write check's words, one for each).
    void Final(const std::vector<SoakEntry>& entries, int usersFailed, const QStringList& userFailures,
               const QStringList& unguardedWrites = {});

    const std::vector<Invariant>& Invariants() const { return m_invariants; }
    bool AllHeld() const;

private:
    friend void CheckRecruitment(SoakCheck& check, CDatabase& db, const std::vector<SoakEntry>& entries);
    friend void CheckCoursesAndHolidays(SoakCheck& check, CDatabase& db, const std::vector<SoakEntry>& entries);
    Invariant& Named(const QString& name);
    void Break(const QString& name, const QString& example);
    void CheckRules(bool polling);
    void CheckRuleList(bool polling, const std::vector<SoakEntry>* log);
    // The example is the rows' description, "%1" for a row's first column and so on.
    void Count(const QString& name, const QStringList& rows, bool polling, const QString& example);
    void CheckSaves(const std::vector<SoakEntry>& entries);
    // A holiday year's add or delete, told stored or refused as the program said, against the
    // count read back just after it: they differ only where the other clerk's save of the
    // same year came between.
    void CheckYearReadBack(const SoakEntry& e, const std::vector<SoakEntry>& entries, const QString& told);
    QStringList Column(const QString& sql);

    CDatabase& m_db;
    bool m_postgres;
    double m_slowness = 1;
    std::map<QString, int> m_baseline;
    std::map<QString, QSet<QString>> m_ruleBaseline; // the rows of each rule of the list before the run
    std::vector<Invariant> m_invariants;
};

// The training officers' invariants that read what each was told, after the run
// (SoakCoursesCheck.cpp): a cost is on the course it was saved for (a course of the code the
// sheet showed), and no booking on an officer's course clashes with a course as it stood when
// the booking checked. The clerks' are rules of the list (SoakRules).
void CheckCoursesAndHolidays(SoakCheck& check, CDatabase& db, const std::vector<SoakEntry>& entries);
