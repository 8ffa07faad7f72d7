#include "SoakCheck.h"

#include "Database.h"
#include "OdbcStatement.h"
#include "SoakDatabase.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <cmath>

namespace {

const QString kOfficersClash =
    QStringLiteral("no booking on an officer's course clashes with the employee's courses as they stood then");
const QString kCancelUnasked =
    QStringLiteral("no cost an officer was told stored goes with a cancel whose questions were asked before it");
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
    for (const QString& name : {kCourseOrphan, kOfficersClash, kCancelUnasked})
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

    // A cancel's questions are asked on the course's places, costs and actions as they were
    // read when it began. A cost whose save began after that was stored after the read: a
    // cancel told stored then must have found it under its hold and refused, so such a cost
    // gone (its delegate not taken off, nor deleted, since) went unasked. A cost stored after
    // the cancel's commit stays on the cancelled course.
    const auto began = [](const SoakEntry& e) { return double(e.endMs) - e.waitMs; };
    for (const SoakEntry& cost : entries) {
        if (cost.outcome != SoakEntry::Outcome::Stored ||
            (cost.action != QLatin1String("train course cost") && cost.action != QLatin1String("train place cost")) ||
            costCourse.contains(cost.tag.right(50)))
            continue;
        bool otherwiseGone = false;
        const SoakEntry* cancel = nullptr;
        for (const SoakEntry& e : entries) {
            if (e.outcome != SoakEntry::Outcome::Stored || double(e.endMs) < began(cost))
                continue;
            if (cost.empid != 0 && e.empid == cost.empid &&
                (e.action == QLatin1String("delete") ||
                 (e.action == QLatin1String("train unbooking") && e.from == cost.from)))
                otherwiseGone = true;
            else if (e.action == QLatin1String("train course cancel") && e.from == cost.from &&
                     began(e) < began(cost))
                cancel = &e;
        }
        if (cancel && !otherwiseGone)
            check.Break(kCancelUnasked, QStringLiteral("%1 on course %2 went with %3, whose questions came before it")
                                            .arg(cost.tag, cost.from, cancel->tag));
    }

    // A move checks no delegate's other courses, so a clash it makes is no booking's. A booking
    // checks the employee's courses as stored under its hold, just before its first pause: a
    // move that ended before then was stored before the check, and the booking must have met it.
    // So a clash on an officer's course breaks unless a move of either course ended after the
    // later of its two bookings (the booking that made each place: its last one told stored)
    // checked them.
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
        double began = later ? double(later->endMs) - later->waitMs : 0;
        if (later)
            for (const QString& m : later->messages)
                if (m.startsWith(QLatin1String("(checked by ")))
                    began = m.mid(12).chopped(1).toDouble();
        bool moved = false;
        for (const QString& course : {row.at(1), row.at(2)})
            if (const SoakEntry* move = lastStored(moves, course, QString()); move && double(move->endMs) > began)
                moved = true;
        if (!moved)
            check.Break(kOfficersClash, QStringLiteral("employee %1 on courses %2 and %3 (%4), neither moved since")
                                            .arg(row.at(0), row.at(1), row.at(2),
                                                 later ? later->tag : QStringLiteral("no booking logged")));
    }

}
