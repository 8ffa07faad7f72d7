#include "SoakCheck.h"

#include "Database.h"
#include "OdbcStatement.h"
#include "SoakDatabase.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <cmath>

namespace {

const QString kClosedYearHoliday = QStringLiteral("no holiday stored in a holiday year after its close");
const QString kOverMaximum = QStringLiteral(
    "no officer's course has more places than its maximum, but those it held when the maximum was lowered");
const QString kOfficersClash =
    QStringLiteral("no booking on an officer's course clashes with the employee's courses as they stood then");
const QString kCarriedByRule =
    QStringLiteral("the days a close carried forward are its rule over the holidays stored");

QList<QStringList> TableRows(CDatabase& db, const QString& sql)
{
    QList<QStringList> rows;
    OdbcStatement st(db);
    st.execDirect(db.rewrite(sql));
    const SQLSMALLINT columns = st.numResultCols();
    while (st.fetch()) {
        QStringList row;
        for (SQLSMALLINT c = 1; c <= columns; ++c)
            row << st.getText(SQLUSMALLINT(c));
        rows << row;
    }
    return rows;
}

} // namespace

void CheckCoursesAndHolidays(SoakCheck& check, CDatabase& db, const std::vector<SoakEntry>& entries)
{
    // A cost on a course of another code is one left behind a deleted course, whose id the next
    // course took.
    const QString kCourseOrphan = SoakCheck::CourseOrphan();
    for (const QString& name : {kCourseOrphan, kClosedYearHoliday, kCarriedByRule, kOverMaximum, kOfficersClash})
        check.Named(name);

    // Each cost a training officer was told stored is on a course of the code its sheet showed.
    QHash<QString, QString> codes; // course id: its code
    for (const QStringList& row :
         TableRows(db, QStringLiteral("SELECT [DiariedCourseID], [CourseCode] FROM [DiariedCourse]")))
        codes.insert(row.at(0), row.at(1));
    QHash<QString, QString> costCourse; // a cost's description: its course
    for (const char* table : {"DiariedCourse_Cost", "DelegatePlace_Cost"})
        for (const QStringList& row :
             TableRows(db, QStringLiteral("SELECT [Description], [DiariedCourseID] FROM [%1]")
                               .arg(QLatin1String(table))))
            costCourse.insert(row.at(0), row.at(1));
    for (const SoakEntry& e : entries) {
        if (e.outcome != SoakEntry::Outcome::Stored ||
            (e.action != QLatin1String("train course cost") && e.action != QLatin1String("train place cost")))
            continue;
        const auto cost = costCourse.constFind(e.tag.right(50));
        if (cost != costCourse.constEnd() && codes.contains(*cost) && codes.value(*cost) != e.person)
            check.Break(kCourseOrphan,
                        QStringLiteral("%1, saved for course %2 (%3), is on course %4 of the code %5")
                            .arg(e.tag, e.from, e.person, *cost, codes.value(*cost)));
    }

    // A maximum may be lowered below the places booked; from then on a booking on the course is
    // refused until its places are below the maximum again, so a course over its maximum holds
    // none but the delegates it held when the last change stored that maximum.
    QMap<QString, std::pair<int, QSet<QString>>> officersCourses; // course id: maximum, delegates
    for (const QStringList& row : TableRows(
             db, QStringLiteral("SELECT c.[DiariedCourseID], c.[MaximumPlaces], p.[EmployeeID] FROM [DiariedCourse] c, "
                                "[DelegatePlace] p WHERE p.[DiariedCourseID] = c.[DiariedCourseID] AND "
                                "c.[CourseCode] LIKE '%1%'")
                     .arg(SoakDatabase::TrainerCodePrefix()))) {
        auto& course = officersCourses[row.at(0)];
        course.first = row.at(1).toInt();
        course.second.insert(row.at(2));
    }
    for (auto course = officersCourses.cbegin(); course != officersCourses.cend(); ++course) {
        const int maximum = course->first;
        const QSet<QString>& delegates = course->second;
        if (maximum <= 0 || delegates.size() <= maximum)
            continue;
        const SoakEntry* lowered = nullptr;
        for (const SoakEntry& e : entries)
            if (e.action == QLatin1String("train maximum") && e.outcome == SoakEntry::Outcome::Stored &&
                e.from == course.key() && int(e.amount) == maximum && (!lowered || e.endMs > lowered->endMs))
                lowered = &e;
        QStringList names(delegates.cbegin(), delegates.cend());
        names.sort();
        if (!lowered) {
            check.Break(kOverMaximum, QStringLiteral("course %1: %2 places of %3 (employees %4), its maximum "
                                                     "never lowered to that")
                                          .arg(course.key())
                                          .arg(delegates.size())
                                          .arg(maximum)
                                          .arg(names.join(QLatin1Char(' '))));
            continue;
        }
        const QStringList then = lowered->readBack.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& empid : names)
            if (!then.contains(empid))
                check.Break(kOverMaximum,
                            QStringLiteral("course %1: employee %2 booked past its maximum of %3 (%4 places), "
                                           "which %5 lowered when it held employees %6")
                                .arg(course.key(), empid)
                                .arg(maximum)
                                .arg(delegates.size())
                                .arg(lowered->tag, then.join(QLatin1Char(' '))));
    }

    // A move checks no delegate's other courses, so a clash it makes is no booking's: a clash on
    // an officer's course breaks only when neither course was moved after the later of its two
    // bookings began (the booking that made each place: its last one told stored).
    const auto lastStored = [&entries](const QStringList& actions, const QString& course, const QString& empid) {
        const SoakEntry* last = nullptr;
        for (const SoakEntry& e : entries)
            if (e.outcome == SoakEntry::Outcome::Stored && actions.contains(e.action) && e.from == course &&
                (empid.isEmpty() || QString::number(e.empid) == empid) && (!last || e.endMs > last->endMs))
                last = &e;
        return last;
    };
    const QStringList bookings{QStringLiteral("train booking"), QStringLiteral("booking")};
    const QStringList moves{QStringLiteral("train course move"), QStringLiteral("course move")};
    for (const QStringList& row : TableRows(
             db, QStringLiteral("SELECT a.[EmployeeID], a.[DiariedCourseID], b.[DiariedCourseID] FROM [DelegatePlace] a, "
                                "[DelegatePlace] b, [DiariedCourse] ca, [DiariedCourse] cb WHERE a.[EmployeeID] = "
                                "b.[EmployeeID] AND a.[DiariedCourseID] < b.[DiariedCourseID] AND ca.[DiariedCourseID] = "
                                "a.[DiariedCourseID] AND cb.[DiariedCourseID] = b.[DiariedCourseID] AND ca.[StartDate] <= "
                                "cb.[EndDate] AND cb.[StartDate] <= ca.[EndDate] AND (ca.[CourseCode] LIKE '%1%' OR "
                                "cb.[CourseCode] LIKE '%1%')")
                     .arg(SoakDatabase::TrainerCodePrefix()))) {
        const SoakEntry* first = lastStored(bookings, row.at(1), row.at(0));
        const SoakEntry* second = lastStored(bookings, row.at(2), row.at(0));
        const SoakEntry* later = !first || (second && second->endMs > first->endMs) ? second : first;
        const double began = later ? double(later->endMs) - later->waitMs : 0;
        bool moved = false;
        for (const QString& course : {row.at(1), row.at(2)})
            if (const SoakEntry* move = lastStored(moves, course, QString()); move && double(move->endMs) > began)
                moved = true;
        if (!moved)
            check.Break(kOfficersClash, QStringLiteral("employee %1 on courses %2 and %3 (%4), neither moved since")
                                            .arg(row.at(0), row.at(1), row.at(2),
                                                 later ? later->tag : QStringLiteral("no booking logged")));
    }

    // The clerks' chained years: when the first close of each was told stored.
    QHash<QString, qint64> closedAt;
    for (const SoakEntry& e : entries)
        if (e.action == QLatin1String("hol close") && e.outcome == SoakEntry::Outcome::Stored &&
            (!closedAt.contains(e.from) || e.endMs < closedAt.value(e.from)))
            closedAt.insert(e.from, e.endMs);
    struct Year
    {
        double entitlement = 0, broughtForward = 0, taken = 0;
        bool open = true;
    };
    QMap<QString, QMap<QString, Year>> years; // employee: his chained years by name, in order
    const QString profile = SoakDatabase::ClerkProfile();
    for (const QStringList& row : TableRows(
             db, QStringLiteral(
                     "SELECT [empid], [YearNo], [Entitlement], [PrevYear], [Open] FROM [e-holyear] WHERE "
                     "[Profile] = '%1' AND [YearNo] LIKE 'C%'")
                     .arg(profile))) {
        Year& y = years[row.at(0)][row.at(1)];
        y.entitlement = row.at(2).toDouble();
        y.broughtForward = row.at(3).toDouble();
        const QString open = row.at(4).toLower();
        y.open =
            open == QLatin1String("1") || open == QLatin1String("-1") || open.startsWith(QLatin1Char('t'));
    }
    QHash<QString, QString> holidays; // a holiday's narrative: "empid year" it is in
    for (const QStringList& row : TableRows(
             db,
             QStringLiteral("SELECT [empid], [YearNo], [Taken], [Nar] FROM [e-hols] WHERE [Profile] = '%1'")
                 .arg(profile))) {
        if (years.value(row.at(0)).contains(row.at(1)))
            years[row.at(0)][row.at(1)].taken += row.at(2).toDouble();
        holidays.insert(row.at(3), row.at(0) + QLatin1Char(' ') + row.at(1));
    }
    // A holiday whose save began after its year's close was told stored, and is in that year,
    // closed, was stored in a closed year.
    for (const SoakEntry& e : entries) {
        if (e.action != QLatin1String("hol holiday") || e.outcome != SoakEntry::Outcome::Stored)
            continue;
        const QString year = e.from.section(QLatin1Char(' '), 0, 0);
        const QString where = holidays.value(e.tag);
        const QString empid = where.section(QLatin1Char(' '), 0, 0);
        if (closedAt.contains(year) && where.section(QLatin1Char(' '), 1) == year &&
            !years.value(empid).value(year).open && double(e.endMs) - e.waitMs > double(closedAt.value(year)))
            check.Break(kClosedYearHoliday,
                        QStringLiteral("%1: employee %2's holiday on %3, begun %4 ms after %5 was closed")
                            .arg(e.tag, empid, e.from.section(QLatin1Char(' '), 1))
                            .arg(double(e.endMs) - e.waitMs - double(closedAt.value(year)), 0, 'f', 0)
                            .arg(year));
    }
    // Each closed year's days carried into the next: its entitlement and the days brought into
    // it, less the days of the holidays stored in it.
    for (auto person = years.cbegin(); person != years.cend(); ++person)
        for (auto y = person->cbegin(); y != person->cend(); ++y) {
            const auto next = std::next(y);
            if (y->open || next == person->cend())
                continue;
            const double rule = y->entitlement + y->broughtForward - y->taken;
            if (std::abs(next->broughtForward - rule) > 0.005)
                check.Break(kCarriedByRule,
                            QStringLiteral("employee %1: %2 closed with %3 + %4 - %5 taken = %6, %7 brought "
                                           "forward %8")
                                .arg(person.key(), y.key())
                                .arg(y->entitlement)
                                .arg(y->broughtForward)
                                .arg(y->taken)
                                .arg(rule)
                                .arg(next.key())
                                .arg(next->broughtForward));
        }
}
