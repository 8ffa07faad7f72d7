#include "SoakRules.h"

#include "CodeReferences.h"
#include "CourseDates.h"
#include "DocumentRow.h"
#include "Resources.h"
#include "SoakDatabase.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <algorithm>
#include <functional>
#include <tuple>

namespace {

// A row's end, as a save ended: -1 for none.
const SoakEntry* SaveOf(const std::vector<SoakEntry>& log, const QString& tag, long empid)
{
    for (const SoakEntry& e : log)
        if (e.tag == tag && (e.empid == empid || empid == 0) && e.outcome == SoakEntry::Outcome::Stored)
            return &e;
    return nullptr;
}

double Began(const SoakEntry& e)
{
    return double(e.endMs) - e.waitMs;
}

// A row stored after the leaving date it lies beyond was: its save (by its tag, or a global
// change's by the employee and the day) began after the leaver's save of that date ended. A
// row stored before the leaving date was may stand: the leaver's save closes open rows and
// checks nothing later.
bool StoredBeforeLeaving(const QStringList& row, const QList<QStringList>&, const std::vector<SoakEntry>* log)
{
    if (!log)
        return true;
    // kind, empid, start, tag, left on
    const long empid = row.at(1).toLong();
    const QString start = row.at(2).left(10);
    const SoakEntry* save = row.at(3).startsWith(QLatin1String("soak u")) ? SaveOf(*log, row.at(3), empid) : nullptr;
    if (!save && row.at(3).isEmpty())
        for (const SoakEntry& e : *log)
            if ((e.action == QLatin1String("salary") || e.action == QLatin1String("grade")) && e.empid == empid &&
                e.from == start && e.outcome == SoakEntry::Outcome::Stored)
                save = &e;
    const SoakEntry* leaver = nullptr;
    for (const SoakEntry& e : *log)
        if (e.action == QLatin1String("leaver") && e.empid == empid && e.from == row.at(4).left(10) &&
            e.outcome == SoakEntry::Outcome::Stored && (!leaver || e.endMs < leaver->endMs))
            leaver = &e;
    return save && leaver && Began(*save) <= double(leaver->endMs);
}

// The payroll import applies its lines as the outside payroll program gives them: it checks a
// post only for being there and a leaving date against nothing. A pay or job row an import
// line told stored wrote stands for both rules that read such rows, while that line was its
// last writer: the line's rows start on its pay start (the entry's day) and on its job start
// (its note "(job row from day)"), and a row tagged by a user's save since is that save's.
bool ImportWrote(const std::vector<SoakEntry>& log, long empid, const QString& day, const QString& tag, bool job,
                 const std::function<bool(const SoakEntry&)>& gave = {})
{
    const SoakEntry* tagged = tag.startsWith(QLatin1String("soak u")) ? SaveOf(log, tag, 0) : nullptr;
    const QString jobNote = QStringLiteral("(job row from %1)").arg(day.left(10));
    for (const SoakEntry& e : log)
        if (e.action == QLatin1String("import line") && e.outcome == SoakEntry::Outcome::Stored && e.empid == empid &&
            (job ? e.messages.contains(jobNote) : e.from == day.left(10)) && (!tagged || e.endMs > tagged->endMs) &&
            (!gave || gave(e)))
            return true;
    return false;
}

// When the company was read for an import line's file (its note "(file read at ms)"); -1 for a
// line the payroll program made up itself, which gives all it holds.
qint64 FileRead(const SoakEntry& line)
{
    for (const QString& m : line.messages)
        if (m.startsWith(QLatin1String("(file read at ")))
            return m.mid(14, m.size() - 15).toLongLong();
    return -1;
}

// An import line gives a post as its file read it: rewriting what it read begins no holding.
// It put the employee in the post only when a save of his ended between the read and the line
// (his leaving, which the line's "not a leaver" takes back, or his job moved), and the holding
// stays the line's until a user takes him back from leaving after it. Given the saves stored
// that change whom a post holds, by employee.
bool LineGavePost(const QHash<long, std::vector<const SoakEntry*>>& holding, const SoakEntry& line)
{
    const qint64 read = FileRead(line);
    if (read < 0)
        return true;
    bool gave = false;
    for (const SoakEntry* e : holding.value(line.empid)) {
        if (e->action == QLatin1String("leaver back") && e->endMs > line.endMs)
            return false;
        if (e->action != QLatin1String("leaver back") && e->endMs > read && e->endMs <= line.endMs)
            gave = true;
    }
    return gave;
}

// A pay or job row after the leaving date: stored before the leaving date was, or written by
// an import line.
bool StoredBeforeLeavingOrImported(const QStringList& row, const QList<QStringList>& rows,
                                   const std::vector<SoakEntry>* log)
{
    // kind, empid, start, tag, left on
    return !log || ImportWrote(*log, row.at(1).toLong(), row.at(2), row.at(3), row.at(0) == QLatin1String("job")) ||
           StoredBeforeLeaving(row, rows, log);
}

// A post over its places holds no more than them without the holders import lines put there.
bool WithinPlacesBesidesImported(const QStringList& row, const QList<QStringList>& rows,
                                 const std::vector<SoakEntry>* log)
{
    if (!log)
        return true;
    QHash<long, std::vector<const SoakEntry*>> holding;
    for (const SoakEntry& e : *log)
        if (e.outcome == SoakEntry::Outcome::Stored &&
            (e.action == QLatin1String("leaver") || e.action == QLatin1String("leaver back") ||
             e.action == QLatin1String("job")))
            holding[e.empid].push_back(&e);
    // post, empid, start, holders, places, tag
    int held = 0;
    for (const QStringList& r : rows)
        if (r.at(0) == row.at(0) &&
            !ImportWrote(*log, r.at(1).toLong(), r.at(2), r.at(5), true,
                         [&holding](const SoakEntry& line) { return LineGavePost(holding, line); }))
            ++held;
    return held <= row.at(4).toInt();
}

// The program deletes a manager whom others report to (it tells the user to give them another
// with the global Reports To update): an employee may report to one who is gone when the save
// that made him report so (the global update, or his new-employee wizard) began before the
// manager's delete ended.
bool ReportedBeforeDelete(const QStringList& row, const QList<QStringList>&, const std::vector<SoakEntry>* log)
{
    if (!log)
        return true;
    // empid, manager
    const long empid = row.at(0).toLong();
    const long manager = row.at(1).toLong();
    const QString note = QStringLiteral("(reports to %1)").arg(manager);
    const SoakEntry* deleted = nullptr;
    const SoakEntry* set = nullptr;
    for (const SoakEntry& e : *log) {
        if (e.outcome != SoakEntry::Outcome::Stored)
            continue;
        if (e.action == QLatin1String("delete") && e.empid == manager)
            deleted = &e;
        else if (((e.action == QLatin1String("reports to") && e.empid == manager) ||
                  (e.action == QLatin1String("new employee") && e.empid == empid && e.messages.contains(note))) &&
                 (!set || e.endMs > set->endMs))
            set = &e;
    }
    return deleted && set && Began(*set) <= double(deleted->endMs);
}

// A holiday in a closed year was stored before the year's first close ended.
bool StoredBeforeClose(const QStringList& row, const QList<QStringList>&, const std::vector<SoakEntry>* log)
{
    if (!log)
        return true;
    // tag, empid, year
    const SoakEntry* save = SaveOf(*log, row.at(0), row.at(1).toLong());
    qint64 closed = -1;
    for (const SoakEntry& e : *log)
        if (e.action == QLatin1String("hol close") && e.outcome == SoakEntry::Outcome::Stored && e.from == row.at(2) &&
            (closed < 0 || e.endMs < closed))
            closed = e.endMs;
    return save && closed >= 0 && Began(*save) <= double(closed);
}

// Days carried forward that no longer match the year's holidays are the closed year's delete
// asked first (the user was told the days carried will not change): a question answered by
// going on besides the delete's own confirmation.
bool CloseDeleteAsked(const QStringList& row, const QList<QStringList>&, const std::vector<SoakEntry>* log)
{
    if (!log)
        return true;
    // empid, year, ...
    for (const SoakEntry& e : *log) {
        if (e.action != QLatin1String("hol closed delete") || e.outcome != SoakEntry::Outcome::Stored ||
            e.empid != row.at(0).toLong() || e.from.section(QLatin1Char(' '), 0, 0) != row.at(1))
            continue;
        for (qsizetype i = 0; i + 1 < e.messages.size(); ++i)
            if (!e.messages.at(i).startsWith(QLatin1Char('(')) &&
                e.messages.at(i).simplified() != QLatin1String("Do you want to permanently delete this holiday record ?") &&
                e.messages.at(i + 1) == QLatin1String("(asked: went on)"))
                return true;
    }
    return false;
}

// The training officers lower a course's maximum below its places on its Details page, which
// the program lets stand: a place over the maximum is one the course held when the last change
// stored that maximum (its delegates read back just after).
bool HeldWhenLowered(const QStringList& row, const QList<QStringList>&, const std::vector<SoakEntry>* log)
{
    // course, employee, maximum, code
    if (!row.at(3).startsWith(SoakDatabase::TrainerCodePrefix()))
        return false;
    if (!log)
        return true;
    const SoakEntry* lowered = nullptr;
    for (const SoakEntry& e : *log)
        if (e.action == QLatin1String("train maximum") && e.outcome == SoakEntry::Outcome::Stored &&
            e.from == row.at(0) && int(e.amount) == row.at(2).toInt() && (!lowered || e.endMs > lowered->endMs))
            lowered = &e;
    return lowered && lowered->readBack.split(QLatin1Char(' ')).contains(row.at(1));
}

// An open standard action lies its standard working days from its course's start as stored.
bool AtStandardOffset(const QStringList& row, const QList<QStringList>&, const std::vector<SoakEntry>*)
{
    // kind, action, course, start, action date, days
    return StandardActionDate(row.at(3), row.at(5).toLong()).left(10) == row.at(4).left(10);
}

// No response told stored on the action its window showed was written over by another: each
// such response's tag is on some action.
bool AnsweredOnce(const QStringList& row, const QList<QStringList>& rows, const std::vector<SoakEntry>* log)
{
    if (!log)
        return true;
    // action, applicant, forename, tag
    QSet<QString> held;
    for (const QStringList& r : rows)
        held.insert(r.at(3));
    const QString shown = row.at(1) + QLatin1Char(' ') + row.at(2);
    for (const SoakEntry& e : *log)
        if (e.action == QLatin1String("recruit respond") && e.outcome == SoakEntry::Outcome::Stored &&
            QString::number(e.empid) == row.at(0) && e.person == shown && e.tag != row.at(3) && !held.contains(e.tag))
            return false;
    return true;
}

// One conversion of the applicant told stored, and his link names its employee.
bool MadeOnce(const QStringList& row, const QList<QStringList>&, const std::vector<SoakEntry>* log)
{
    if (!log)
        return true;
    // applicant, forename, employee
    QStringList made;
    for (const SoakEntry& e : *log)
        if (e.action == QLatin1String("recruit convert") && e.outcome == SoakEntry::Outcome::Stored &&
            e.person == row.at(0) + QLatin1Char(' ') + row.at(1))
            made << e.from;
    return made.size() <= 1 && (made.isEmpty() || made.first() == row.at(2));
}

// A pay row on a grade takes the grade's amount as it stands under the grade's hold: it
// differs from it only when a save that changed a grade's amount ended after the row's save
// began. Such a save's action names the grade ("grade", the global change, which notes no
// grade; another notes "(grade G)" and then counts for that grade alone).
bool GradeChangedSince(const QStringList& row, const QList<QStringList>&, const std::vector<SoakEntry>* log)
{
    if (!log)
        return true;
    // empid, start, grade, pay, grade's amount, tag
    const SoakEntry* save = SaveOf(*log, row.at(5), row.at(0).toLong());
    if (!save)
        return false;
    const QString named = QStringLiteral("(grade %1)").arg(row.at(2));
    for (const SoakEntry& e : *log)
        if (e.outcome == SoakEntry::Outcome::Stored && e.action.contains(QLatin1String("grade")) &&
            double(e.endMs) >= Began(*save) &&
            (e.action == QLatin1String("grade") || !e.messages.join(QString()).contains(QLatin1String("(grade ")) ||
             e.messages.contains(named)))
            return true;
    return false;
}

// The tables whose rows a document's mark is taken on, as a mark names them.
const QStringList& DocumentTables()
{
    static const QStringList tables{QStringLiteral("[EmployeeDocuments]"), QStringLiteral("[ApplicantOLEDocument]"),
                                    QStringLiteral("[VacancyOLEDocument]"), QStringLiteral("[StdDocs]"),
                                    QStringLiteral("[VRStdDoc]")};
    return tables;
}

// A document's flag in use and the marks noted for it say the same: a flagged row has a mark
// noted under its key, and a mark of a document names a row flagged.
bool FlagAgreesWithMark(const QStringList& row, const QList<QStringList>& rows, const std::vector<SoakEntry>*)
{
    // kind, table, owner id, owner reference, description, mark's key
    const auto key = [](const QStringList& r) {
        QStringList values;
        if (r.at(0) == QLatin1String("mark")) {
            for (const auto& [column, value] : CDocumentRow::KeyFromText(r.at(5)))
                values << value.toString();
        } else {
            for (int c : {2, 3, 4})
                if (!r.at(c).isEmpty())
                    values << r.at(c);
        }
        return values;
    };
    if (row.at(0) == QLatin1String("mark") && !DocumentTables().contains(row.at(1), Qt::CaseInsensitive))
        return true;
    for (const QStringList& other : rows)
        if (other.at(0) != row.at(0) && other.at(1).compare(row.at(1), Qt::CaseInsensitive) == 0 &&
            key(other) == key(row))
            return true;
    return false;
}

// Each later history row that overlaps an earlier one of the employee, with the earliest it
// overlaps.
QString Overlapping(const char* table)
{
    return QStringLiteral("SELECT b.[empid], b.[datefrom], MIN(a.[datefrom]) FROM [%1] a, [%1] b WHERE "
                          "a.[empid] = b.[empid] AND a.[datefrom] < b.[datefrom] AND (a.[dateto] IS NULL OR "
                          "a.[dateto] >= b.[datefrom]) GROUP BY b.[empid], b.[datefrom]")
        .arg(QLatin1String(table));
}

QString OpenRows(const char* table)
{
    return QStringLiteral("SELECT [empid], COUNT(*) FROM [%1] WHERE [dateto] IS NULL GROUP BY [empid] HAVING COUNT(*) > 1")
        .arg(QLatin1String(table));
}

QStringList Columns(const char* table, std::initializer_list<const char*> columns)
{
    QStringList named;
    for (const char* c : columns)
        named << QStringLiteral("[%1].[%2]").arg(QLatin1String(table), QLatin1String(c));
    return named;
}

// Whether a row of the table is there: an input a DELETE changes.
QStringList Gone(const char* table)
{
    return {QStringLiteral("[%1]").arg(QLatin1String(table))};
}

// A cost's budget: the training budget of its holder and type for the budget year holding
// its day.
QString CostsWithoutBudget(const char* table, const char* key)
{
    return QStringLiteral("SELECT '%1', c.[%2], c.[BudgetHolder], c.[BudgetType], c.[Date] FROM [%1] c WHERE "
                          "c.[BudgetHolder] IS NOT NULL AND c.[BudgetHolder] <> '' AND NOT EXISTS (SELECT 1 FROM "
                          "[TrainingBudget] b, [ValidBudgetYear] y WHERE b.[BudgetHolder] = c.[BudgetHolder] AND "
                          "b.[BudgetType] = c.[BudgetType] AND b.[BudgetYear] = y.[BudgetYear] AND y.[StartDate] <= "
                          "c.[Date] AND y.[EndDate] >= c.[Date])")
        .arg(QLatin1String(table), QLatin1String(key));
}

// The words of the exception both rules over what a payroll import line stores make.
QString ImportedApart()
{
    return QStringLiteral(", apart from the rows a payroll import line stores as its file gives them");
}

// The saves of a payroll import, as its user's program notes them: a rule that names its rows
// apart counts nothing they change.
QStringList ImportSaves()
{
    return {QStringLiteral("import")};
}

// The words of an input no soak action changes yet.
QString NotYetChanged(const QString& input)
{
    return input + QStringLiteral(": changed by no soak user yet");
}

// Every code a row names that its list does not hold, by the list of the columns that take
// a code (a post, band, grade, shift, standard action, ...): the column, and the code. A
// column that may hold a name of the user's own, a value built in, a code its row's other
// column fixes, a row kept for a record gone, a blank or an access row's "<<ALL>>" names none.
QString CodesNotInTheirLists()
{
    QStringList parts;
    for (const CodeReference& ref : CodeReferences()) {
        if (ref.countedOnly)
            continue;
        const QString column = QStringLiteral("r.[") + ref.column + QLatin1Char(']');
        QString found = QStringLiteral("SELECT 1 FROM [") + ref.codeTable + QStringLiteral("] c WHERE c.[") +
                        ref.codeColumn + QStringLiteral("] = ") + column;
        if (!ref.withColumn.isEmpty())
            found += QStringLiteral(" AND c.[") + ref.withCodeColumn + QStringLiteral("] = r.[") + ref.withColumn +
                     QLatin1Char(']');
        QString part = QStringLiteral("SELECT DISTINCT '") + ref.table + QLatin1Char('.') + ref.column +
                       QStringLiteral("', ") + column + QStringLiteral(" FROM [") + ref.table +
                       QStringLiteral("] r WHERE ") + column + QStringLiteral(" IS NOT NULL AND TRIM(") + column +
                       QStringLiteral(") <> '' AND ") + column + QStringLiteral(" NOT LIKE '<<%>>' AND NOT EXISTS (") +
                       found + QLatin1Char(')');
        if (!ref.orCodeTable.isEmpty())
            part += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM [") + ref.orCodeTable + QStringLiteral("] o WHERE o.[") +
                    ref.codeColumn + QStringLiteral("] = ") + column + QLatin1Char(')');
        if (!ref.fixedBy.isEmpty())
            part += QStringLiteral(" AND (r.[") + ref.fixedBy + QStringLiteral("] IS NULL OR TRIM(r.[") + ref.fixedBy +
                    QStringLiteral("]) = '')");
        for (int id : ref.builtIn)
            part += QStringLiteral(" AND ") + column + QStringLiteral(" <> '") +
                    LoadResString(id).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        if (!ref.countedWhile.isEmpty())
            part += QStringLiteral(" AND ") + ref.countedWhile;
        parts << part;
    }
    return parts.join(QStringLiteral(" UNION ALL "));
}

// The code lists the rows name: whether a code is there (its delete) and its key (a rename).
QStringList CodeListInputs()
{
    QStringList inputs;
    for (const CodeReference& ref : CodeReferences())
        if (!ref.countedOnly)
            for (const QString& input : {QStringLiteral("[%1]").arg(ref.codeTable),
                                         QStringLiteral("[%1].[%2]").arg(ref.codeTable, ref.codeColumn)})
                if (!inputs.contains(input))
                    inputs << input;
    return inputs;
}

// Each document row flagged in use, and each mark noted, in one form: kind, table, owner id,
// owner reference, description, the mark's key.
QString DocumentFlagsAndMarks()
{
    QStringList parts;
    for (const auto& [table, id, reference] :
         {std::tuple{"EmployeeDocuments", "d.[empid]", "NULL"}, std::tuple{"ApplicantOLEDocument", "d.[ApplicantID]", "NULL"},
          std::tuple{"VacancyOLEDocument", "NULL", "d.[VacancyRef]"}, std::tuple{"StdDocs", "NULL", "NULL"},
          std::tuple{"VRStdDoc", "NULL", "NULL"}})
        parts << QStringLiteral("SELECT 'flag', '[%1]', %2, %3, d.[Description], NULL FROM [%1] d WHERE d.[InUse] = TRUE")
                     .arg(QLatin1String(table), QLatin1String(id), QLatin1String(reference));
    parts << QStringLiteral("SELECT 'mark', m.[MarkTable], NULL, NULL, NULL, m.[MarkKey] FROM [DocumentMarks] m");
    // The first part's NULLs take their kind from the others on either engine.
    return parts.join(QStringLiteral(" UNION ALL "));
}

// The columns of the tables of one record each, which its sheets make alike before they save.
const std::vector<std::pair<const char*, std::vector<const char*>>>& OneRowTables()
{
    static const std::vector<std::pair<const char*, std::vector<const char*>>> tables{
        {"SystemParameters",
         {"PayrollInUse", "VTAnalysisCode1Mandatory", "VTAnalysisCode2Mandatory", "VRAnalysisCode1Mandatory",
          "VRAnalysisCode2Mandatory", "AbsencesUpdated", "AbsenceHolidayWarning", "AbsenceCourseWarning",
          "Diary_VP_Appraisal", "Diary_VP_Grievance", "Diary_VP_Disciplinary", "Diary_VP_Car_Return",
          "Diary_VP_Benefit_End", "Diary_VP_Notes"}},
        {"CompanyDetails",
         {"Address1", "Address2", "Address3", "Address4", "Address5", "Postcode", "Telephone", "Fax", "Email", "WWW"}}};
    return tables;
}

std::vector<SoakRule> MakeRules()
{
    std::vector<SoakRule> rules;
    const QString outsideEmployment = QStringLiteral(
        "SELECT '%1', r.[empid], r.[%2], r.[%3], e.[dateleft] FROM [%4] r, [Employee] e WHERE e.[empid] = r.[empid] "
        "AND e.[left] = TRUE AND e.[dateleft] IS NOT NULL AND COALESCE(r.[%5], r.[%2]) > e.[dateleft]");
    const QString beforeEmployment = QStringLiteral(
        "SELECT '%1', r.[empid], r.[%2], r.[%3], e.[dateemploy] FROM [%4] r, [Employee] e WHERE e.[empid] = "
        "r.[empid] AND e.[dateemploy] IS NOT NULL AND r.[%2] < e.[dateemploy]");
    rules.push_back(
        {QStringLiteral("a place within its course's maximum as stored when booked"),
         Columns("DiariedCourse", {"MaximumPlaces"}) + Gone("DelegatePlace"),
         QStringLiteral("SELECT c.[DiariedCourseID], p.[EmployeeID], c.[MaximumPlaces], c.[CourseCode] FROM "
                        "[DiariedCourse] c, [DelegatePlace] p WHERE p.[DiariedCourseID] = c.[DiariedCourseID] AND "
                        "c.[MaximumPlaces] > 0 AND (SELECT COUNT(*) FROM [DelegatePlace] q WHERE q.[DiariedCourseID] = "
                        "c.[DiariedCourseID]) > c.[MaximumPlaces]"),
         QStringLiteral("course %1 (%4) over its maximum of %3 with employee %2"), &HeldWhenLowered});
    {
        QStringList parts;
        for (const char* table : {"DelegatePlace", "DiariedCourse_Cost", "DelegatePlace_Cost", "DiariedCourse_CourseAction",
                                  "DelegatePlace_DelegateAction"})
            parts << QStringLiteral("SELECT '%1 of a course not there', [DiariedCourseID], COUNT(*) FROM [%1] WHERE "
                                    "[DiariedCourseID] NOT IN (SELECT [DiariedCourseID] FROM [DiariedCourse]) GROUP BY "
                                    "[DiariedCourseID]")
                         .arg(QLatin1String(table));
        for (const char* table : {"DelegatePlace_Cost", "DelegatePlace_DelegateAction"})
            parts << QStringLiteral("SELECT '%1 of a place not there', x.[DiariedCourseID], COUNT(*) FROM [%1] x WHERE "
                                    "x.[DiariedCourseID] IN (SELECT [DiariedCourseID] FROM [DiariedCourse]) AND NOT EXISTS "
                                    "(SELECT 1 FROM [DelegatePlace] p WHERE p.[DiariedCourseID] = x.[DiariedCourseID] AND "
                                    "p.[EmployeeID] = x.[EmployeeID]) GROUP BY x.[DiariedCourseID]")
                         .arg(QLatin1String(table));
        rules.push_back({QStringLiteral("no cost, action or place without its course"),
                         Gone("DiariedCourse") + Gone("DelegatePlace"),
                         parts.join(QStringLiteral(" UNION ALL ")), QStringLiteral("%1: %3 rows, course %2")});
    }
    // A cancel cancels the course's places and deletes its actions; a booking and an added
    // action are refused on a cancelled course. Its costs may stay on it.
    rules.push_back(
        {QStringLiteral("no place booked or action added on a cancelled course"),
         Columns("DiariedCourse", {"Status"}),
         QStringLiteral(
             "SELECT 'place of employee', p.[DiariedCourseID], p.[EmployeeID] FROM [DelegatePlace] p, [DiariedCourse] c "
             "WHERE c.[DiariedCourseID] = p.[DiariedCourseID] AND c.[Status] = 'Cancelled' AND (p.[Status] IS NULL OR "
             "p.[Status] <> 'Cancelled') UNION ALL SELECT 'course action', a.[DiariedCourseID], "
             "a.[DiariedCourseActionID] FROM [DiariedCourse_CourseAction] a, [DiariedCourse] c WHERE "
             "c.[DiariedCourseID] = a.[DiariedCourseID] AND c.[Status] = 'Cancelled' UNION ALL SELECT 'delegate action', "
             "a.[DiariedCourseID], a.[DelegateActionID] FROM [DelegatePlace_DelegateAction] a, [DiariedCourse] c WHERE "
             "c.[DiariedCourseID] = a.[DiariedCourseID] AND c.[Status] = 'Cancelled'"),
         QStringLiteral("cancelled course %2 holds a %1 %3")});
    rules.push_back(
        {QStringLiteral("an open action's date lies its standard offset from its course's start as stored"),
         Columns("DiariedCourse", {"StartDate"}) + Columns("DiariedCourse_CourseAction", {"ActionDate", "Closed"}) +
             Columns("DelegatePlace_DelegateAction", {"ActionDate", "Closed"}) +
             Columns("StandardCourse_CourseAction", {"Days"}) + Columns("StandardCourse_DelegateAction", {"Days"}),
         QStringLiteral(
             "SELECT 'course', a.[DiariedCourseActionID], c.[DiariedCourseID], c.[StartDate], a.[ActionDate], s.[Days] "
             "FROM [DiariedCourse_CourseAction] a, [DiariedCourse] c, [StandardCourse_CourseAction] s WHERE "
             "a.[DiariedCourseID] = c.[DiariedCourseID] AND s.[CourseCode] = c.[CourseCode] AND s.[CourseAction] = "
             "a.[CourseAction] AND a.[Closed] = FALSE UNION ALL SELECT 'delegate', a.[DelegateActionID], "
             "c.[DiariedCourseID], c.[StartDate], a.[ActionDate], s.[Days] FROM [DelegatePlace_DelegateAction] a, "
             "[DiariedCourse] c, [StandardCourse_DelegateAction] s WHERE a.[DiariedCourseID] = c.[DiariedCourseID] "
             "AND s.[CourseCode] = c.[CourseCode] AND s.[DelegateAction] = a.[DelegateAction] AND a.[Closed] = FALSE "
             "AND (a.[Notes] IS NULL OR a.[Notes] NOT LIKE 'soak u%')"),
         QStringLiteral("%1 action %2 of course %3 from %4 is on %5, %6 working days its standard"), &AtStandardOffset,
         {QStringLiteral("[DiariedCourse_CourseAction].[Closed]: no soak user closes or opens again a course's "
                         "action"),
          QStringLiteral("[DelegatePlace_DelegateAction].[Closed]: no soak user closes or opens again a place's "
                         "action"),
          QStringLiteral("[DelegatePlace_DelegateAction].[ActionDate]: only an officer's move of a course whose "
                         "place holds an open action, which a run in turn does not always reach")}});
    rules.push_back(
        {QStringLiteral("no holiday or absence outside the employee's employment as stored"),
         Columns("Employee", {"dateemploy", "left", "dateleft"}),
         outsideEmployment.arg(QStringLiteral("holiday"), QStringLiteral("StartDate"), QStringLiteral("Nar"),
                               QStringLiteral("e-hols"), QStringLiteral("EndDate")) +
             QStringLiteral(" UNION ALL ") +
             outsideEmployment.arg(QStringLiteral("absence"), QStringLiteral("datefrom"), QStringLiteral("comments"),
                                   QStringLiteral("e-absence"), QStringLiteral("dateto")) +
             QStringLiteral(" UNION ALL ") +
             beforeEmployment.arg(QStringLiteral("holiday"), QStringLiteral("StartDate"), QStringLiteral("Nar"),
                                  QStringLiteral("e-hols")) +
             QStringLiteral(" UNION ALL ") +
             beforeEmployment.arg(QStringLiteral("absence"), QStringLiteral("datefrom"), QStringLiteral("comments"),
                                  QStringLiteral("e-absence")),
         QStringLiteral("%1 of employee %2 from %3 (%4) outside his employment (%5)"), &StoredBeforeLeaving});
    rules.push_back(
        {QStringLiteral("no pay or job row starting after the employee's leaving date") + ImportedApart(),
         Columns("Employee", {"left", "dateleft"}),
         QStringLiteral("SELECT 'pay', r.[empid], r.[datefrom], COALESCE(r.[Notes], ''), e.[dateleft] FROM [e-payhist] r, "
                        "[Employee] e WHERE e.[empid] = r.[empid] AND e.[left] = TRUE AND e.[dateleft] IS NOT NULL AND "
                        "r.[datefrom] > e.[dateleft] UNION ALL SELECT 'job', r.[empid], r.[datefrom], "
                        "COALESCE(r.[Notes], ''), e.[dateleft] FROM [e-jobs] r, [Employee] e WHERE e.[empid] = r.[empid] "
                        "AND e.[left] = TRUE AND e.[dateleft] IS NOT NULL AND r.[datefrom] > e.[dateleft]"),
         QStringLiteral("%1 row of employee %2 from %3 (%4) after he left on %5"), &StoredBeforeLeavingOrImported,
         {}, ImportSaves()});
    rules.push_back(
        {QStringLiteral("no holiday stored in a holiday year after its close"),
         Columns("e-holyear", {"Open"}),
         QStringLiteral("SELECT h.[Nar], h.[empid], h.[YearNo] FROM [e-hols] h, [e-holyear] y WHERE y.[empid] = h.[empid] "
                        "AND y.[Profile] = h.[Profile] AND y.[YearNo] = h.[YearNo] AND y.[Open] = FALSE AND h.[Profile] = "
                        "'%1'")
             .arg(SoakDatabase::ClerkProfile()),
         QStringLiteral("%1: employee %2's holiday in %3, stored after its close"), &StoredBeforeClose});
    rules.push_back(
        {QStringLiteral("the days a close carried forward are its rule over the holidays stored, or the closed year's "
                        "delete asked first"),
         Columns("e-holyear", {"Open"}) + Gone("e-hols"),
         QStringLiteral(
             "SELECT y.[empid], y.[YearNo], y.[Entitlement], y.[PrevYear], (SELECT COALESCE(SUM(h.[Taken]), 0) FROM "
             "[e-hols] h WHERE h.[empid] = y.[empid] AND h.[Profile] = y.[Profile] AND h.[YearNo] = y.[YearNo]), "
             "n.[YearNo], n.[PrevYear] FROM [e-holyear] y, [e-holyear] n WHERE y.[Profile] = '%1' AND y.[YearNo] LIKE "
             "'C%' AND y.[Open] = FALSE AND n.[empid] = y.[empid] AND n.[Profile] = y.[Profile] AND n.[YearNo] = "
             "(SELECT MIN(z.[YearNo]) FROM [e-holyear] z WHERE z.[empid] = y.[empid] AND z.[Profile] = y.[Profile] "
             "AND z.[YearNo] LIKE 'C%' AND z.[YearNo] > y.[YearNo]) AND ABS(y.[Entitlement] + y.[PrevYear] - (SELECT "
             "COALESCE(SUM(h.[Taken]), 0) FROM [e-hols] h WHERE h.[empid] = y.[empid] AND h.[Profile] = y.[Profile] "
             "AND h.[YearNo] = y.[YearNo]) - n.[PrevYear]) > 0.005")
             .arg(SoakDatabase::ClerkProfile()),
         QStringLiteral("employee %1: %2 closed with %3 + %4 - %5 taken, %6 brought forward %7"), &CloseDeleteAsked});
    rules.push_back(
        {QStringLiteral("no holiday in a company holiday year that is not there"),
         Gone("v-holyear"),
         QStringLiteral("SELECT h.[YearNo], h.[empid], h.[StartDate] FROM [e-hols] h WHERE h.[Profile] IN (SELECT "
                        "[keyfield] FROM [vHolYearProfiles]) AND NOT EXISTS (SELECT 1 FROM [v-holyear] y WHERE y.[Profile] "
                        "= h.[Profile] AND y.[YearNo] = h.[YearNo])"),
         QStringLiteral("year %1, not there, holds employee %2's holiday from %3")});
    rules.push_back({QStringLiteral("no training cost against a budget that is not there"),
                     Gone("TrainingBudget") + Columns("ValidBudgetYear", {"StartDate", "EndDate"}),
                     CostsWithoutBudget("DiariedCourse_Cost", "CourseCostID") + QStringLiteral(" UNION ALL ") +
                         CostsWithoutBudget("DelegatePlace_Cost", "DelegateCostID"),
                     QStringLiteral("%1 %2 of %3 / %4 on %5 has no budget")});
    for (const auto& [table, what] : {std::pair{"e-payhist", "pay"}, std::pair{"e-jobs", "job"}}) {
        rules.push_back({QStringLiteral("at most one open %1 row per employee").arg(QLatin1String(what)),
                         Columns(table, {"datefrom", "dateto"}), OpenRows(table),
                         QStringLiteral("employee %1: %2 open rows")});
        rules.push_back({QStringLiteral("no two %1 rows of one employee overlap").arg(QLatin1String(what)),
                         Columns(table, {"datefrom", "dateto"}), Overlapping(table),
                         QStringLiteral("employee %1: the row from %2 overlaps the one from %3")});
    }
    rules.push_back({QStringLiteral("no two employees with one payroll number"), Columns("Employee", {"PayrollID"}),
                     QStringLiteral("SELECT [PayrollID], COUNT(*) FROM [Employee] WHERE [PayrollID] IS NOT NULL AND "
                                    "[PayrollID] <> '' GROUP BY [PayrollID] HAVING COUNT(*) > 1"),
                     QStringLiteral("payroll number %1 held by %2 employees")});
    rules.push_back({QStringLiteral("no employee reporting to one who is not there"),
                     Gone("Employee"),
                     QStringLiteral("SELECT [empid], [ReportsTo] FROM [Employee] WHERE [ReportsTo] > 0 AND [ReportsTo] "
                                    "NOT IN (SELECT [empid] FROM [Employee])"),
                     QStringLiteral("employee %1 reports to employee %2, who is not there"), &ReportedBeforeDelete});
    {
        // A job current today of an employee who has not left, as the job's check counts it.
        const QString current = QStringLiteral(
            "%1.[empid] = %2.[empid] AND %2.[left] = FALSE AND %1.[datefrom] <= Date() AND (%1.[dateto] IS NULL OR "
            "%1.[dateto] = #1899-12-30# OR %1.[dateto] >= Date())");
        rules.push_back(
            {QStringLiteral("no post over its number of holders") + ImportedApart(),
             Columns("e-jobs", {"position", "datefrom", "dateto"}) + Columns("Employee", {"left"}),
             // A post holds its number times its shares, as the job's check counts it; each
             // holder of a post over them is a row.
             QStringLiteral("SELECT j.[position], j.[empid], j.[datefrom], (SELECT COUNT(*) FROM [e-jobs] k, [Employee] "
                            "f WHERE k.[position] = j.[position] AND %2), p.[number] * p.[shares], COALESCE(j.[Notes], "
                            "'') FROM [e-jobs] j, [Employee] e, [v-position] p WHERE %1 AND p.[keyfield] = j.[position] "
                            "AND p.[number] * p.[shares] > 0 AND (SELECT COUNT(*) FROM [e-jobs] k, [Employee] f WHERE "
                            "k.[position] = j.[position] AND %2) > p.[number] * p.[shares]")
                 .arg(current.arg(QStringLiteral("j"), QStringLiteral("e")),
                      current.arg(QStringLiteral("k"), QStringLiteral("f"))),
             QStringLiteral("post %1 held by %4, its places %5: employee %2's job from %3 (%6)"),
             &WithinPlacesBesidesImported, {}, ImportSaves()});
    }
    rules.push_back({QStringLiteral("an applicant made an employee once"),
                     Columns("Applicant", {"EmpID"}),
                     QStringLiteral("SELECT [ApplicantID], [Forename], [EmpID] FROM [Applicant] WHERE [EmpID] > 0"),
                     QStringLiteral("applicant %1 %2 (linked to employee %3) made an employee twice"), &MadeOnce});
    rules.push_back({QStringLiteral("an action answered once"),
                     Columns("Applicant_Action", {"Closed", "CloseNarrative"}),
                     QStringLiteral("SELECT a.[ID], p.[ApplicantID], p.[Forename], a.[CloseNarrative] FROM "
                                    "[Applicant_Action] a, [Applicant] p WHERE p.[ApplicantID] = a.[ApplicantID] AND "
                                    "a.[CloseNarrative] LIKE 'soak u%'"),
                     QStringLiteral("action %1 of applicant %2 %3 holds %4 over another response told stored"),
                     &AnsweredOnce});
    rules.push_back(
        {QStringLiteral("an employee's standard need has its catalogue's current course"),
         Columns("ValidStandardTrainingNeed", {"CourseCode"}),
         QStringLiteral("SELECT e.[EmployeeID], e.[TrainingNeed], COALESCE(e.[CourseCode], ''), COALESCE(s.[CourseCode], "
                        "'') FROM [Employee_TrainingNeed] e, [ValidStandardTrainingNeed] s WHERE s.[TrainingNeed] = "
                        "e.[TrainingNeed] AND COALESCE(e.[CourseCode], '') <> COALESCE(s.[CourseCode], '')"),
         QStringLiteral("employee %1's need %2 names course %3, the catalogue's %4"), nullptr});
    rules.push_back(
        {QStringLiteral("a pay row on a grade holds the grade's amount as it was when stored"),
         Columns("v-salarygrade", {"SalaryAmount"}),
         // The soak's own saves, by their tag: a global change's rows take the grade's new
         // amount with it, and an import line's the pay its file gives.
         QStringLiteral("SELECT r.[empid], r.[datefrom], r.[GradeCode], r.[pay], g.[SalaryAmount], r.[Notes] FROM "
                        "[e-payhist] r, [v-salarygrade] g WHERE g.[GradeCode] = r.[GradeCode] AND r.[Notes] LIKE "
                        "'soak u%' AND ABS(r.[pay] - COALESCE(g.[SalaryAmount], 0)) > 0.005"),
         QStringLiteral("employee %1's pay from %2 on grade %3 is %4, the grade's %5 (%6)"), &GradeChangedSince});
    {
        // A course's, an access profile's and a user's delete, a shift's rename and a standard
        // action's delete are soak saves, and so is the delete of a code of the lists a soak
        // user keeps through their own windows, which change none of their codes once saved.
        QStringList unchanged;
        QStringList changed{QStringLiteral("[DiariedCourse]"), QStringLiteral("[v-profile]"),
                            QStringLiteral("[Users]"), QStringLiteral("[v-shift].[ShiftCode]"),
                            QStringLiteral("[validVRAction]")};
        QStringList fixed;
        for (const SoakCodeList& list : SoakCodeLists()) {
            changed << QStringLiteral("[%1]").arg(list.table);
            fixed << QStringLiteral("[%1].").arg(list.table);
        }
        for (const QString& input : CodeListInputs())
            if (std::any_of(fixed.begin(), fixed.end(),
                            [&input](const QString& t) { return input.startsWith(t, Qt::CaseInsensitive); }))
                unchanged << input + QStringLiteral(": its window keeps a code as saved; none changes it");
            else if (!changed.contains(input, Qt::CaseInsensitive))
                unchanged << NotYetChanged(input);
        rules.push_back({QStringLiteral("no row names a code its list does not hold (a post, band, grade, shift, "
                                        "standard action, ...)"),
                         CodeListInputs(), CodesNotInTheirLists(), QStringLiteral("%1 names %2, not in its list"),
                         nullptr, unchanged});
    }
    rules.push_back(
        {QStringLiteral("a document is flagged in use while, and only while, a mark of it is noted"),
         Gone("DocumentMarks") + Columns("EmployeeDocuments", {"InUse", "Description"}),
         DocumentFlagsAndMarks(), QStringLiteral("%2 %3%4 %5%6: a %1 with no match"), &FlagAgreesWithMark});
    rules.push_back(
        {QStringLiteral("no two budget years overlap"), Columns("ValidBudgetYear", {"StartDate", "EndDate"}),
         QStringLiteral("SELECT a.[BudgetYear], a.[StartDate], a.[EndDate], b.[BudgetYear], b.[StartDate], b.[EndDate] "
                        "FROM [ValidBudgetYear] a, [ValidBudgetYear] b WHERE a.[BudgetYear] < b.[BudgetYear] AND "
                        "a.[StartDate] <= b.[EndDate] AND b.[StartDate] <= a.[EndDate]"),
         QStringLiteral("budget year %1 (%2 to %3) overlaps %4 (%5 to %6)"), nullptr});
    {
        QStringList reads, parts, unchanged;
        for (const auto& [table, columns] : OneRowTables()) {
            QStringList named;
            for (const char* column : columns) {
                named << QStringLiteral("[%1]").arg(QLatin1String(column));
                reads << QStringLiteral("[%1].[%2]").arg(QLatin1String(table), QLatin1String(column));
            }
            parts << QStringLiteral("SELECT '%1', c.[held] FROM (SELECT COUNT(*) AS [held] FROM (SELECT DISTINCT %2 FROM "
                                    "[%1]) d) c WHERE c.[held] > 1")
                         .arg(QLatin1String(table), named.join(QStringLiteral(", ")));
        }
        // The sheets' saves change every column they show.
        unchanged << QStringLiteral("[SystemParameters].[AbsencesUpdated]: no window shows it; only the open-ended "
                                    "absences' check writes it, which no soak user runs");
        rules.push_back({QStringLiteral("the system parameters and the company details each hold their rows alike"),
                         reads, parts.join(QStringLiteral(" UNION ALL ")),
                         QStringLiteral("%1 holds %2 different rows"), nullptr, unchanged});
    }
    return rules;
}

// "[t].[c]" as a statement names it: "t.c".
QString Plain(const QString& column)
{
    QString plain = column.toLower();
    plain.remove(QLatin1Char('[')).remove(QLatin1Char(']')).remove(QLatin1Char('"'));
    return plain;
}

} // namespace

const std::vector<SoakRule>& SoakRules()
{
    static const std::vector<SoakRule> rules = MakeRules();
    return rules;
}

namespace {

QString& CurrentSave()
{
    static QString save;
    return save;
}

QMutex& CurrentSaveMutex()
{
    static QMutex mutex;
    return mutex;
}

// The saves that changed each change noted.
QHash<QString, QStringList> Changes(const QStringList& changed)
{
    QHash<QString, QStringList> by;
    for (const QString& line : changed) {
        QStringList& saves = by[Plain(line.section(QLatin1Char('\t'), 0, 0))];
        const QString save = line.section(QLatin1Char('\t'), 1);
        if (!save.isEmpty() && !saves.contains(save))
            saves << save;
    }
    return by;
}

// The inputs a rule says no soak user changes.
QStringList Unchanged(const SoakRule& rule)
{
    QStringList unchanged;
    for (const QString& input : rule.unchanged)
        unchanged << input.section(QLatin1Char(':'), 0, 0);
    return unchanged;
}

QStringList Inputs()
{
    QStringList inputs;
    for (const SoakRule& rule : SoakRules())
        for (const QString& column : rule.reads)
            if (!inputs.contains(column))
                inputs << column;
    return inputs;
}

} // namespace

void SoakRuleInputs::SaveBegun(const QString& action)
{
    const QMutexLocker lock(&CurrentSaveMutex());
    CurrentSave() = action;
}

QString SoakRuleInputs::Noted(const QString& change)
{
    const QMutexLocker lock(&CurrentSaveMutex());
    return change + QLatin1Char('\t') + (CurrentSave().isEmpty() ? QStringLiteral("set-up") : CurrentSave());
}

QStringList SoakRuleInputs::Unwritten(const QStringList& changed)
{
    const QHash<QString, QStringList> by = Changes(changed);
    QStringList unwritten;
    for (const QString& input : Inputs())
        for (const SoakRule& rule : SoakRules()) {
            // Each rule that reads it needs a save that changed it: one whose rows the rule
            // names apart changes none of its inputs, and a change noted without its save is
            // any save's.
            const auto saves = by.constFind(Plain(input));
            if (rule.reads.contains(input) && !Unchanged(rule).contains(input) &&
                (saves == by.constEnd() ||
                 (!saves->isEmpty() && std::all_of(saves->begin(), saves->end(), [&rule](const QString& save) {
                     return rule.apart.contains(save);
                 })))) {
                unwritten << input;
                break;
            }
        }
    return unwritten;
}

QStringList SoakRuleInputs::ChangedBy(const QStringList& changed)
{
    const QHash<QString, QStringList> by = Changes(changed);
    QStringList lines;
    for (const QString& input : Inputs()) {
        QStringList saves = by.value(Plain(input));
        saves.sort();
        for (QString& save : saves)
            if (std::all_of(SoakRules().begin(), SoakRules().end(), [&](const SoakRule& rule) {
                    return !rule.reads.contains(input) || rule.apart.contains(save);
                }))
                save += QStringLiteral(" (its rows named apart)");
        for (const SoakRule& rule : SoakRules())
            for (const QString& why : rule.unchanged)
                if (why.section(QLatin1Char(':'), 0, 0) == input && !saves.contains(why.section(QLatin1String(": "), 1)))
                    saves << QStringLiteral("(%1)").arg(why.section(QLatin1String(": "), 1));
        lines << input + QStringLiteral(": ") + saves.join(QStringLiteral(", "));
    }
    return lines;
}
