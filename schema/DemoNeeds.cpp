/*
 * Writes the training needs and profiles from two constant lists, then gives each profile to every
 * n-th employee and works out the status of the needs that come with it. Profiles refer to needs
 * by name and needs to courses by code, so the texts must match exactly. The course places are
 * read once into a set before any employee's need is written, so they must be stored beforehand.
 */
#include "DemoNeeds.h"

#include "DemoRows.h"

#include <QSet>
#include <QString>
#include <vector>

namespace Demo {

namespace {

struct Need
{
    const char* name;
    const char* code; // empty for none
};

struct Profile
{
    const char* name;
    std::vector<const char*> needs;
    // Used as a divisor, so it must be above zero.
    int every; // given to every n-th employee
};

// A need with an empty code is stored with a NULL course and stays outstanding, as there is no
// course to complete.
const Need kNeeds[] = {
    {"Company Induction", "INDUCT"},
    {"First Aid Certificate", "FIRST-AID"},
    {"Management Skills", "MGT-101"},
    {"Fire Safety Awareness", ""},
    {"Manual Handling", ""},
};

// The order matters where profiles share a need: the first profile given brings it in and the
// later one adds nothing.
const Profile kProfiles[] = {
    {"New Starter", {"Company Induction", "Fire Safety Awareness", "Manual Handling"}, 3},
    {"Team Leader", {"Management Skills", "First Aid Certificate"}, 7},
    {"First Aider", {"First Aid Certificate"}, 11},
};

QString text(const char* value)
{
    return QLatin1Char('\'') + QString::fromLatin1(value) + QLatin1Char('\'');
}

// A name missing from kNeeds returns an empty string, just as a need without a course does.
QString codeOf(const QString& need)
{
    for (const Need& n : kNeeds)
        if (need == QLatin1String(n.name))
            return QString::fromLatin1(n.code);
    return {};
}

} // namespace

void addTrainingNeeds(CDatabase& db)
{
    using DemoRows::Rows;
    {
        Rows needs(db, "INSERT INTO [ValidStandardTrainingNeed] ([TrainingNeed], [CourseCode], [InUse]) VALUES ");
        for (const Need& need : kNeeds)
            needs.add({text(need.name), *need.code ? text(need.code) : QStringLiteral("NULL"), QStringLiteral("TRUE")});
        needs.flush();
        Rows profiles(db, "INSERT INTO [ValidTNAProfile] ([TNAProfile], [InUse]) VALUES ");
        Rows members(db, "INSERT INTO [TNAProfile_StandardTrainingNeed] ([TNAProfile], [TrainingNeed]) VALUES ");
        for (const Profile& profile : kProfiles) {
            profiles.add({text(profile.name), QStringLiteral("TRUE")});
            for (const char* need : profile.needs)
                members.add({text(profile.name), text(need)});
        }
        // Profiles go in before the rows that link them to needs.
        profiles.flush();
        members.flush();
    }

    // Who completed a place on which course code.
    QSet<QString> completed;
    {
        // Each completed place becomes a key such as "1|FIRST-AID", so the test further down is
        // one set lookup instead of a query for each need.
        OdbcStatement st(db);
        st.execDirect(db.rewrite(QStringLiteral(
            "SELECT [DelegatePlace].[EmployeeID], [DiariedCourse].[CourseCode] FROM [DelegatePlace], [DiariedCourse] "
            "WHERE [DelegatePlace].[DiariedCourseID] = [DiariedCourse].[DiariedCourseID] AND "
            "[DelegatePlace].[Status] = 'Completed'")));
        while (st.fetch())
            completed.insert(st.getText(1) + QLatin1Char('|') + st.getText(2));
    }
    std::vector<QString> employees;
    {
        OdbcStatement st(db);
        st.execDirect(db.rewrite(QStringLiteral("SELECT [empid] FROM [Employee] ORDER BY [empid]")));
        while (st.fetch())
            employees.push_back(st.getText(1));
    }

    Rows given(db, "INSERT INTO [Employee_TNAProfile] ([EmployeeID], [TNAProfile]) VALUES ");
    Rows needs(db, "INSERT INTO [Employee_TrainingNeed] ([EmployeeID], [TrainingNeed], [CourseCode], [TargetDate], "
                   "[Status], [Narrative]) VALUES ");
    // The counter is the position in id order, not the id, so gaps in the ids do not change how
    // many employees get a profile. Position 0 divides by every number and gets all three
    // profiles; position 21 gets New Starter and Team Leader.
    for (size_t i = 0; i < employees.size(); ++i) {
        const QString& empid = employees[i];
        // Keeps a need from being stored twice for one employee. At position 0 Team Leader brings
        // the First Aid Certificate, so First Aider adds only its profile row, and the employee
        // ends with five needs.
        QSet<QString> held;
        for (const Profile& profile : kProfiles) {
            if (i % size_t(profile.every) != 0)
                continue;
            given.add({empid, text(profile.name)});
            for (const char* need : profile.needs) {
                const QString name = QString::fromLatin1(need);
                if (held.contains(name))
                    continue;
                held.insert(name);
                const QString code = codeOf(name);
                const bool done = !code.isEmpty() && completed.contains(empid + QLatin1Char('|') + code);
                needs.add({empid, text(need), code.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + code + QLatin1Char('\''),
                           QStringLiteral("NULL"), done ? QStringLiteral("'Completed'") : QStringLiteral("'Outstanding'"),
                           QStringLiteral("NULL")});
            }
        }
    }
    given.flush();
    needs.flush();
}

} // namespace Demo
