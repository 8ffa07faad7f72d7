#pragma once

#include <QDate>
#include <QList>
#include <QStringList>
#include <QString>

class CDatabase;

// The database the simulated users share: a SQLite file in the run's folder, or a database
// of its own on the PostgreSQL cluster of scripts/pg-up (PERSONNEL_PG_PORT), dropped when the
// run ends. It holds a small demo company, a user "S<n>" per simulated user who sees every
// department, and the shared set of employees the users save on: current staff on open-ended
// terms in one department, their jobs without a salary band, so that any pay may stand.
class SoakDatabase
{
public:
    SoakDatabase(bool postgres, const QString& folder);
    ~SoakDatabase();
    SoakDatabase(const SoakDatabase&) = delete;
    SoakDatabase& operator=(const SoakDatabase&) = delete;

    // Makes and fills the database; throws CDBException.
    void Create(int users, int sharedEmployees);
    QString Connect() const { return m_connect; }
    bool IsPostgres() const { return m_postgres; }
    QList<long> Employees() const { return m_employees; }

    // The document every shared employee starts with ("Soak contract" of [EmployeeDocuments]).
    static QByteArray SeedDocument();
    static QString DocumentDescription() { return QStringLiteral("Soak contract"); }
    // A second document of every shared employee, opened for editing and renamed by the
    // users: its description one of these two.
    static QStringList LetterDescriptions()
    {
        return {QStringLiteral("Soak letter"), QStringLiteral("Soak letter renamed")};
    }
    // The diaried courses the users book the shared employees on: three days each, a day
    // apart, so that each overlaps the others, and two places each, so that bookings of one
    // employee meet on overlapping courses and bookings of two meet on a course with one
    // place left.
    static constexpr long kFirstCourse = 9001;
    static constexpr int kCourses = 3;
    static constexpr int kPlacesEach = 2;
    // The code of the courses the users diary during the run, with standard course and
    // delegate actions of its own; those courses are the ones cancelled and moved.
    static QString NewCourseCode() { return QStringLiteral("SOAKNEW"); }
    // The training officers' courses: each of a code of its own that starts so.
    static QString TrainerCodePrefix() { return QStringLiteral("SOAKT"); }
    // The holiday clerks' company profile: years of a month each, before the demo company's
    // first, a chain of them named "C" and the month ("C2019-05"), every one open, which the
    // clerks close in order, then a few spare ones ("S2024-05"), which they delete and make
    // again; every shared employee has a row for each, with days of his own, and was employed
    // before them.
    static QString ClerkProfile() { return QStringLiteral("SOAKHOL"); }
    static constexpr int kClerkYears = 60;
    static constexpr int kSpareYears = 4;
    static constexpr double kClerkEntitlement = 2;
    // A few more of the company's current employees take the clerks' profile as theirs, for the
    // clerks' holiday allocation into its spare years.
    static constexpr int kClerkProfileHolders = 3;
    // The training officers' own budget of the training manager, for this budget year: some of
    // their costs go against it, and they delete it and add it again.
    static QString BudgetHolder() { return QStringLiteral("Training Manager"); }
    static QString BudgetType() { return QStringLiteral("SOAKB"); }

    // What other saves read from another record, which some users change while others save
    // with it: the catalogue's standard need (its course one of two), the TNA profile holding
    // it, a salary grade, the shifts (named by the prefix and a number, the first "1"), the
    // recruitment standard actions needing no response (named as the shifts are), a budget year of no budget far ahead,
    // and a standard course no course is diaried on with a course and a delegate action.
    static QString StandardNeed() { return QStringLiteral("Soak need"); }
    static QStringList NeedCourses() { return {QStringLiteral("SOAKC1"), QStringLiteral("SOAKC2")}; }
    static QString TrainingProfile() { return QStringLiteral("SOAKTNA"); }
    static QString Grade() { return QStringLiteral("SOAKG"); }
    static QString ShiftPrefix() { return QStringLiteral("Soak shift "); }
    static QString RecruitActionPrefix() { return QStringLiteral("Soak feedback "); }
    static QString SpareBudgetYear() { return QStringLiteral("SOAKY"); }
    static QDate SpareBudgetYearStart() { return QDate(2061, 1, 1); }
    static QString SpareCourseCode() { return QStringLiteral("SOAKSPARE"); }

private:
    static void AddSharedCodes(CDatabase& db);
    QString PostgresConnect(const QString& database) const;
    static void AddClerkProfile(CDatabase& db, const QStringList& ids);

    bool m_postgres;
    QString m_folder;
    QString m_name; // the PostgreSQL database's name once it was made
    QString m_connect;
    QList<long> m_employees;
};
