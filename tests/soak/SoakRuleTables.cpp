/*
 * Pairs database tables with the rules their rows are held to, each rule a sentence of plain
 * words, or with a note telling why a table has none of its own. Nothing here reads a database or
 * tests a rule; the result is text alone. It is put together in two passes: a list written out by
 * hand comes first, then the program's code references add one more rule to the tables they name,
 * joining an entry already there or making a new one. The hand list must therefore stand complete
 * before the second pass searches it. The finished list is built once and shared by every caller.
 */
#include "SoakRules.h"

#include "CodeReferences.h"

// The rules by their words; the codes' rule is given to every table that names a code and to
// every code list, from the program's own list of the columns that take a code.
const std::vector<SoakRuleTable>& SoakRuleTables()
{
    // The lambda runs on the first call alone, and C++ makes other threads that arrive meanwhile
    // wait for it. Later calls get the same vector, so a change in what CodeReferences() returns
    // after that first call is not picked up.
    static const std::vector<SoakRuleTable> tables = [] {
        // Each rule that several tables share is held in one variable, so its words are the same
        // wherever it appears; the duplicate test further down compares whole strings. "As stored
        // when booked" limits the rule to the moment of the save: 12 places booked under a maximum
        // of 12 still keep it if the maximum is later lowered to 10.
        const QString maximum = QStringLiteral("a place within its course's maximum as stored when booked");
        const QString course = QStringLiteral("no cost, action or place without its course");
        const QString cancelled = QStringLiteral("no place booked or action added on a cancelled course");
        const QString offset = QStringLiteral("an open action's date lies its standard offset from its course's start "
                                              "as stored");
        const QString employment = QStringLiteral("no holiday or absence outside the employee's employment as stored");
        const QString leaving = QStringLiteral("no pay or job row starting after the employee's leaving date, apart "
                                               "from the rows a payroll import line stores as its file gives them");
        const QString closed = QStringLiteral("no holiday stored in a holiday year after its close");
        const QString carried = QStringLiteral("the days a close carried forward are its rule over the holidays "
                                               "stored, or the closed year's delete asked first");
        const QString companyYear = QStringLiteral("no holiday in a company holiday year that is not there");
        const QString budget = QStringLiteral("no training cost against a budget that is not there");
        const QString payroll = QStringLiteral("no two employees with one payroll number");
        const QString reportsTo = QStringLiteral("no employee reporting to one who is not there");
        const QString post = QStringLiteral("no post over its number of holders, apart from the rows a payroll import "
                                            "line stores as its file gives them");
        const QString madeOnce = QStringLiteral("an applicant made an employee once");
        const QString answered = QStringLiteral("an action answered once");
        const QString needCourse = QStringLiteral("an employee's standard need has its catalogue's current course");
        // Judged at the time of the save: a row stored at 20000 while its grade held 20000 keeps
        // the rule after the grade is raised to 21000. The note on the pay table's entry below
        // tells how its judge allows for this.
        const QString grade = QStringLiteral("a pay row on a grade holds the grade's amount as it was when stored");
        // No entry of the hand-written list names this rule; the loop over the code references at
        // the end is what gives it out.
        const QString codes = QStringLiteral("no row names a code its list does not hold (a post, band, grade, shift, "
                                             "standard action, ...)");
        // The rule runs both ways, a flag without a mark breaking it as much as a mark without a
        // flag, so it is given both to the tables of documents and to the table of marks.
        const QString marks = QStringLiteral("a document is flagged in use while, and only while, a mark of it is noted");
        const QString years = QStringLiteral("no two budget years overlap");
        const QString oneRow = QStringLiteral("the system parameters and the company details each hold their rows alike");
        // Gives two rules for one kind of history row: "job" makes "at most one open job row per
        // employee" and "no two job rows of one employee overlap". The word is read as Latin-1, so
        // plain letters only.
        const auto history = [](const char* what) {
            return QStringList{QStringLiteral("at most one open %1 row per employee").arg(QLatin1String(what)),
                               QStringLiteral("no two %1 rows of one employee overlap").arg(QLatin1String(what))};
        };
        // This text and the next are no rules but reasons for having none. They go in an entry's
        // third value, beside an empty rule list, often with words joined before or after them.
        const QString ownRows = QStringLiteral("the employee's own rows, written under his hold, taking no value of "
                                               "another record");
        const QString oneWriter = QStringLiteral("written by one writer alone, reading no other record");
        // Each entry is the table's name, its rules and, where given, a note. A rule that ties two
        // tables together stands on both, since a save on either side can break it: the company
        // holiday year's rule is on e-hols and on v-holyear. The job history shows how lists join:
        // leaving and post, then the two from history("job"), make four rules in that order. An
        // entry with an empty rule list needs its note, or nothing would tell why the table has no
        // rule.
        std::vector<SoakRuleTable> t{
            {QStringLiteral("Employee"), {employment, leaving, payroll, reportsTo, post}},
            {QStringLiteral("Employee2"), {}, ownRows},
            {QStringLiteral("e-jobs"), QStringList{leaving, post} + history("job")},
            {QStringLiteral("e-payhist"), QStringList{leaving, grade} + history("pay"),
             QStringLiteral("a graded row differs from its grade after the grade's amount changed: its judge holds "
                            "it against the saves that changed the grade")},
            {QStringLiteral("e-carhistory"), {}, ownRows},
            {QStringLiteral("e-appraisal"), {}, ownRows + QStringLiteral("; its diary action is the diary's own row")},
            {QStringLiteral("e-griev"), {}, ownRows + QStringLiteral("; its diary action is the diary's own row")},
            {QStringLiteral("e-absence"), {employment}},
            {QStringLiteral("e-hols"), {employment, closed, carried, companyYear}},
            {QStringLiteral("e-holyear"), {closed, carried}},
            {QStringLiteral("v-holyear"), {companyYear}},
            {QStringLiteral("EmployeeDocuments"), {marks}},
            {QStringLiteral("Employee_TrainingNeed"), {needCourse},
             QStringLiteral("completed needs of a profile stay with the employee: no invariant over the tables can "
                            "tell a completed need a profile's removal deleted from one never given, the row being "
                            "gone; the removal's reading again of the needs under his hold is held by its tests")},
            {QStringLiteral("DeletedEmployeeId"), {},
             QStringLiteral("written by the employee's delete alone, under his hold, from his own id")},
            {QStringLiteral("PIEmployee"), {}, QStringLiteral("the payroll export's snapshot, ") + oneWriter},
            {QStringLiteral("PIEmployee2"), {}, QStringLiteral("the payroll export's snapshot, ") + oneWriter},
            {QStringLiteral("PIE-Jobs"), {}, QStringLiteral("the payroll export's snapshot, ") + oneWriter},
            {QStringLiteral("PIE-PayHist"), {}, QStringLiteral("the payroll export's snapshot, ") + oneWriter},
            {QStringLiteral("PayrollExportFile"), {},
             QStringLiteral("a payroll export's record of its own hidden file, ") + oneWriter},
            {QStringLiteral("DiariedCourse"), {maximum, course, cancelled, offset}},
            {QStringLiteral("DelegatePlace"), {maximum, course, cancelled}},
            {QStringLiteral("DiariedCourse_Cost"), {course, budget}},
            {QStringLiteral("DelegatePlace_Cost"), {course, budget}},
            {QStringLiteral("DiariedCourse_CourseAction"), {course, cancelled, offset}},
            {QStringLiteral("DelegatePlace_DelegateAction"), {course, cancelled, offset}},
            {QStringLiteral("StandardCourse_CourseAction"), {offset}},
            {QStringLiteral("StandardCourse_DelegateAction"), {offset}},
            {QStringLiteral("Applicant"), {madeOnce}},
            {QStringLiteral("Applicant_Action"), {answered}},
            {QStringLiteral("ApplicantOLEDocument"), {marks}},
            {QStringLiteral("VacancyOLEDocument"), {marks}},
            {QStringLiteral("StdDocs"), {marks}},
            {QStringLiteral("VRStdDoc"), {marks}},
            {QStringLiteral("DocumentMarks"), {marks}},
            {QStringLiteral("ValidBudgetYear"), {budget, years}},
            {QStringLiteral("ValidBudgetYearPeriod"), {},
             QStringLiteral("the year's own periods, written with it under its hold from its own dates")},
            {QStringLiteral("TrainingBudget"), {budget}},
            {QStringLiteral("ValidStandardTrainingNeed"), {needCourse}},
            {QStringLiteral("v-position"), {post}},
            {QStringLiteral("v-salarygrade"), {grade}},
            {QStringLiteral("SystemParameters"), {oneRow}},
            {QStringLiteral("CompanyDetails"), {oneRow}},
            {QStringLiteral("EARProperties"), {}, QStringLiteral("a user's own report settings, ") + oneWriter},
            {QStringLiteral("v-ProfileLines"), {},
             QStringLiteral("the payroll profile's own lines, written with it under its hold, naming columns of the "
                            "schema, no record")},
            {QStringLiteral("Organisation"), {}, QStringLiteral("one record, the organisation's name, reading no other")},
            {QStringLiteral("UserDef"), {},
             QStringLiteral("the designer's layout and title, each row replaced whole by its save, reading no other "
                            "record")},
            {QStringLiteral("version"), {},
             QStringLiteral("written by the database's creation and upgrade alone; no save of the program writes it")},
            {QStringLiteral("DatabaseIdentity"), {},
             QStringLiteral("written by the database's creation and upgrade alone; no save of the program writes it")},
            {QStringLiteral("SchemaRevision"), {},
             QStringLiteral("written by the database's creation and upgrade alone; no save of the program writes it")},
            {QStringLiteral("HighestKeyGiven"), {},
             QStringLiteral("each table's highest key, raised by its key maker under the maker's hold: a key given "
                            "twice is the soak's own check of the rows it finds, not a rule over other records")},
        };
        // Works on t itself through the captured reference, so it may be called only while t is
        // being built. Names are matched without regard to case, so a reference that spells a
        // table differently still finds the entry written above.
        const auto add = [&t](const QString& table, const QString& rule) {
            for (SoakRuleTable& entry : t)
                if (entry.table.compare(table, Qt::CaseInsensitive) == 0) {
                    // A table comes up once for each reference that names it, so one with three
                    // code columns would otherwise list the rule three times.
                    if (!entry.rules.contains(rule))
                        entry.rules << rule;
                    // Leaves the lambda, not just the loop; going on to the line below would give
                    // the table a second entry.
                    return;
                }
            // Reached when no entry matches. The new one keeps the spelling of the first reference
            // that named the table, and has no note. Adding after the search has ended also keeps
            // the loop's iterators valid, as push_back may move the vector.
            t.push_back({table, {rule}});
        };
        // A reference marked countedOnly gives the rule to neither of its tables. An entry that
        // began with no rules gains its first one here and keeps its note beside it.
        for (const CodeReference& ref : CodeReferences())
            if (!ref.countedOnly) {
                // Both sides take the rule: a row can be stored with a code the list lacks, and a
                // code can be taken off the list while rows still name it.
                add(ref.table, codes);
                add(ref.codeTable, codes);
            }
        return t;
    }();
    return tables;
}
