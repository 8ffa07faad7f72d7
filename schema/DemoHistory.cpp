/*
 * Seeds the lookup codes first, then reads the employees back and derives their history rows from
 * each one's id and start date. Remainders of the id decide who gets what: multiples of 4 a note
 * and a benefit, of 10 a car, an appraisal and a qualification, of 25 a disciplinary action and a
 * grievance. Rows collect in one batch per table, which sends itself at 200 rows, and the last
 * loop sends the rest. The employees must already be stored, since an empty table gives codes but
 * no history.
 */
#include "DemoHistory.h"

#include "Database.h"
#include "DemoRows.h"
#include "OdbcStatement.h"

#include <QDate>
#include <QStringList>

#include <vector>

namespace {

using namespace DemoRows;

struct HiredEmployee
{
    long id;
    QDate start;
};

// Counts the code first and inserts it only when the count is zero, so a code already in the table
// keeps its row. The texts go between apostrophes as they are, so none of them may hold an
// apostrophe.
void addCode(CDatabase& db, const char* table, const char* column, const char* code, const char* description)
{
    OdbcStatement st(db);
    st.execDirect(db.rewrite(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [%2] = '%3'")
                                 .arg(QLatin1String(table), QLatin1String(column), QLatin1String(code))));
    if (st.fetch() && st.getText(1).toInt() > 0)
        return;
    OdbcStatement insert(db);
    // A null description leaves the column out of the insert altogether, for the tables filled by
    // their key alone.
    insert.execDirect(
        db.rewrite(description ? QStringLiteral("INSERT INTO [%1] ([%2], [Description]) VALUES ('%3', '%4')")
                                     .arg(QLatin1String(table), QLatin1String(column), QLatin1String(code),
                                          QLatin1String(description))
                               : QStringLiteral("INSERT INTO [%1] ([%2]) VALUES ('%3')")
                                     .arg(QLatin1String(table), QLatin1String(column), QLatin1String(code))));
}

} // namespace

// Employee 100, for example, is a multiple of 4, 10 and 25 and so gets all seven records. 100 % 3
// is 1, which picks GYM, Performance, the Vauxhall and a GCSE in ENGLISH.
void DemoHistory::fill(CDatabase& db)
{
    // This list and those below it that are indexed by k need at least three entries, because k
    // runs from 0 to 2.
    const char* benefits[] = {"HEALTH", "GYM", "LIFE"};
    const char* categories[] = {"General", "Performance", "Training"};
    const char* notes[] = {"Asked about flexible hours.", "Good feedback from the team.",
                           "Booked on first aid."};
    const char* cars[][3] = {
        {"Ford", "Focus", "AB12 CDE"}, {"Vauxhall", "Astra", "FG34 HIJ"}, {"Skoda", "Octavia", "KL56 MNO"}};
    const char* reviewers[] = {"Line manager", "Head of department", "HR adviser"};
    const char* subjects[] = {"MATHS", "ENGLISH", "BUSINESS"};
    for (const char* code : benefits)
        addCode(db, "v-benefit", "keyfield", code, nullptr);
    for (const char* code : categories)
        addCode(db, "v-NotesCat", "keyfield", code, nullptr);
    addCode(db, "v-disact", "keyfield", "VERBAL WARNING", nullptr);
    addCode(db, "v-Grades", "keyfield", "A", nullptr);
    addCode(db, "v-Grades", "keyfield", "B", nullptr);
    addCode(db, "v-qualificationlevel", "QualCode", "GCSE", "GCSE");
    addCode(db, "v-qualificationlevel", "QualCode", "DEGREE", "Degree");
    for (const char* code : subjects)
        addCode(db, "v-qualsubjects", "SubjectCode", code, code);

    std::vector<HiredEmployee> employees;
    {
        OdbcStatement st(db);
        st.execDirect(
            db.rewrite(QStringLiteral("SELECT [empid], [dateemploy] FROM [Employee] ORDER BY [empid]")));
        // The first ten characters are the yyyy-MM-dd part, so a time after the date is dropped.
        // Text that is no date gives an invalid QDate, which the main loop tests for.
        while (st.fetch())
            employees.push_back(
                {st.getText(1).toLong(), QDate::fromString(st.getText(2).left(10), Qt::ISODate)});
    }
    // New notes are numbered on from the highest NoteID present. Text that is no number converts
    // to 0, so without earlier notes the first one becomes 1.
    long noteId = 0;
    {
        OdbcStatement st(db);
        st.execDirect(db.rewrite(QStringLiteral("SELECT MAX([NoteID]) FROM [e-notes]")));
        if (st.fetch())
            noteId = st.getText(1).toLong();
    }
    Rows noteRows(db, "INSERT INTO [e-notes] ([NoteID], [empid], [ndate], [NCat], [Details]) VALUES ");
    Rows benefitRows(
        db, "INSERT INTO [e-benefit] ([empid], [BenCode], [StartDate], [number], [AnnualValue]) VALUES ");
    Rows carRows(
        db, "INSERT INTO [e-carhistory] ([empid], [DateIssued], [Make], [Model], [RegNo], [Closed]) VALUES ");
    Rows appraisalRows(
        db, "INSERT INTO [e-appraisal] ([empid], [rdate], [doneby], [Notes], [nextrdate], [Closed]) VALUES ");
    Rows qualificationRows(
        db, "INSERT INTO [e-qualifications] ([empid], [QualCode], [SubjectCode], [DatePassed], "
            "[Grade]) VALUES ");
    Rows disciplineRows(
        db, "INSERT INTO [e-discipline] ([empid], [ActDate], [ProblemDesc], [ActType], [Closed]) VALUES ");
    Rows grievanceRows(
        db, "INSERT INTO [e-griev] ([empid], [grdate], [Details], [ToBeActionedBy], [Closed]) VALUES ");
    for (const HiredEmployee& e : employees) {
        // Every date below is counted from the start date, so an employee without a valid one gets
        // no history at all.
        if (!e.start.isValid())
            continue;
        const QString id = QString::number(e.id);
        const int k = int(e.id % 3);
        if (e.id % 4 == 0) {
            noteRows.add(QStringList{QString::number(++noteId), id, sqlDate(e.start.addDays(30)),
                                     quoted(categories[k]), quoted(notes[k])}
                             .join(QStringLiteral(", ")));
            // The annual value follows the benefit: 250 for HEALTH, 500 for GYM and 750 for LIFE.
            benefitRows.add(QStringList{id, quoted(benefits[k]), sqlDate(e.start.addMonths(3)),
                                        QStringLiteral("1"), QString::number(250 * (k + 1))}
                                .join(QStringLiteral(", ")));
        }
        if (e.id % 10 == 0) {
            carRows.add(QStringList{id, sqlDate(e.start.addMonths(1)), quoted(cars[k][0]), quoted(cars[k][1]),
                                    quoted(cars[k][2]), QStringLiteral("FALSE")}
                            .join(QStringLiteral(", ")));
            appraisalRows.add(QStringList{id, sqlDate(e.start.addMonths(6)), quoted(reviewers[k]),
                                          quoted("Settled in well."), sqlDate(e.start.addMonths(18)),
                                          QStringLiteral("TRUE")}
                                  .join(QStringLiteral(", ")));
            // With k at 0 this is a DEGREE in MATHS at grade B, at 1 a GCSE in ENGLISH at grade A,
            // at 2 a GCSE in BUSINESS at grade B. Levels, subjects and grades are all among the
            // codes added at the top.
            qualificationRows.add(QStringList{id, quoted(k == 0 ? "DEGREE" : "GCSE"), quoted(subjects[k]),
                                              sqlDate(e.start.addYears(-3)), quoted(k == 1 ? "A" : "B")}
                                      .join(QStringLiteral(", ")));
        }
        if (e.id % 25 == 0) {
            disciplineRows.add(QStringList{id, sqlDate(e.start.addMonths(8)),
                                           quoted("Repeated late arrival."), quoted("VERBAL WARNING"),
                                           QStringLiteral("TRUE")}
                                   .join(QStringLiteral(", ")));
            grievanceRows.add(QStringList{id, sqlDate(e.start.addMonths(9)),
                                          quoted("Shift pattern changed at short notice."),
                                          quoted("Line manager"), QStringLiteral("FALSE")}
                                  .join(QStringLiteral(", ")));
        }
    }
    // Rows does not flush in its destructor, so a batch left out of this list would lose its last
    // rows. Flushing an empty batch does nothing.
    for (Rows* rows : {&noteRows, &benefitRows, &carRows, &appraisalRows, &qualificationRows, &disciplineRows,
                       &grievanceRows})
        rows->flush();
}
