#include "CodeReferences.h"

#include "DBException.h"
#include "Database.h"
#include "OdbcStatement.h"
#include "Resources.h"
#include "SqlTokenizer.h"
#include "TotalSets.h"

#include <QHash>

#include <algorithm>
#include <map>

namespace {

QString Unbracketed(QString name)
{
    name = name.trimmed();
    if ((name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']'))) ||
        (name.size() > 1 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"'))))
        name = name.mid(1, name.size() - 2);
    return name;
}

bool Same(const QString& a, const QString& b)
{
    return Unbracketed(a).compare(b, Qt::CaseInsensitive) == 0;
}

// The holiday profiles kept per employee, by their resource strings.
constexpr int kBirthdayProfile = 183;
constexpr int kAnyDateProfile = 184;
constexpr int kStartDateProfile = 185;
// The diary actions the employee record dialogs raise, by their resource strings.
constexpr int kAppraisalAction = 345;
constexpr int kGrievanceAction = 346;
constexpr int kDisciplinaryAction = 347;
constexpr int kNotesAction = 349;
constexpr int kBenefitAction = 350;
constexpr int kCompanyCarAction = 351;

} // namespace

const std::vector<CodeReference>& CodeReferences()
{
    static const std::vector<CodeReference> list = [] {
        std::vector<CodeReference> l;
        auto add = [&l](const char* table, std::initializer_list<const char*> columns, const char* codeTable,
                        const char* codeColumn, const char* noun) {
            for (const char* column : columns)
                l.push_back({QLatin1String(table), QLatin1String(column), QLatin1String(codeTable),
                             QLatin1String(codeColumn), QLatin1String(noun)});
        };
        // The employee and his history.
        add("Employee", {"DeptCode"}, "v-dept", "DeptCode", "department");
        add("Employee", {"LocCode"}, "v-loc", "LocCode", "location");
        add("Employee", {"Title"}, "v-title", "keyfield", "title");
        add("Employee", {"Status"}, "v-status", "keyfield", "marital status");
        add("Employee", {"nationality"}, "v-nationality", "keyfield", "nationality");
        add("Employee", {"ethnic"}, "v-ethnic", "keyfield", "ethnic origin");
        add("Employee", {"religion"}, "v-religion", "keyfield", "religion");
        add("Employee", {"hometype"}, "v-hometype", "keyfield", "home type");
        add("Employee", {"leavereas"}, "v-leavereas", "keyfield", "leaving reason");
        add("Employee", {"employtype"}, "v-employtype", "keyfield", "employment type");
        add("Employee", {"nok1rel", "nok2rel"}, "v-relation", "keyfield", "relationship");
        add("e-jobs", {"position"}, "v-position", "keyfield", "post");
        add("v-position", {"ReportsTo"}, "v-position", "keyfield", "post");
        add("e-jobs", {"Shift"}, "v-shift", "ShiftCode", "shift");
        add("e-jobs", {"SalaryBand"}, "v-salaryband", "SalaryBand", "salary band");
        add("e-payhist", {"GradeCode"}, "v-salarygrade", "GradeCode", "salary grade");
        add("e-payhist", {"period"}, "v-period", "keyfield", "pay period");
        l.back().fixedBy = QStringLiteral("GradeCode");
        add("v-ProfileHeader", {"Frequency"}, "v-period", "keyfield", "pay period");
        add("v-salarygrade", {"PayPeriod"}, "v-period", "keyfield", "pay period");
        add("e-notes", {"ncat"}, "v-NotesCat", "keyfield", "notes category");
        // A profile's restriction names its category too: the category's delete counts the
        // restrictions, and a restriction saved finds its category under the save's hold.
        add("v-notesprofile", {"NotesCat"}, "v-NotesCat", "keyfield", "notes category");
        l.back().countedWhile = QStringLiteral("[Profile] IN (SELECT [Profile] FROM [v-profile])");
        add("e-benefit", {"BenCode"}, "v-benefit", "keyfield", "benefit");
        add("e-absence", {"absreason"}, "v-absreas", "keyfield", "absence reason");
        add("e-discipline", {"ActType"}, "v-disact", "keyfield", "disciplinary action");
        add("e-qualifications", {"QualCode"}, "v-qualificationlevel", "QualCode", "qualification level");
        add("e-qualifications", {"SubjectCode"}, "v-qualsubjects", "SubjectCode", "qualification subject");
        add("e-qualifications", {"Grade"}, "v-Grades", "keyfield", "grade");
        // A company year's profile may be a default one, in no table. Counted first: a profile
        // with years is refused in the words of its years.
        add("v-holyear", {"Profile"}, "vHolYearProfiles", "keyfield", "holiday profile");
        l.back().countedOnly = true;
        // An employee's holiday year names a company profile or one of the profiles kept per
        // employee, built in and in no table.
        // The employee's own profile, and each holiday booked in a year of it, likewise.
        for (const auto& [table, column] : {std::pair{"e-holyear", "Profile"}, std::pair{"Employee", "HolProfile"},
                                            std::pair{"e-hols", "Profile"}}) {
            add(table, {column}, "vHolYearProfiles", "keyfield", "holiday profile");
            l.back().builtIn = {kAnyDateProfile, kBirthdayProfile, kStartDateProfile};
        }
        add("EmployeeDocuments", {"DocCat"}, "v-doccat", "DocCat", "document group");
        // Users, profiles and the pay structure.
        add("Users", {"Profile"}, "v-profile", "Profile", "profile");
        add("v-deptlocover", {"DeptCode"}, "v-dept", "DeptCode", "department");
        add("v-deptlocover", {"LocCode"}, "v-loc", "LocCode", "location");
        add("StdDocs", {"Group"}, "v-doccat", "DocCat", "document group");
        // A diary action is its user's: his delete counts them, whatever their status.
        add("Action_Diary_Personnel", {"UserID"}, "Users", "Initials", "user");
        // A user's diary granted to another names him: a grant finds him under its hold, and
        // his delete takes the grants of his diary with him.
        add("Action_Diary_Access", {"Diary"}, "Users", "Initials", "user");
        l.back().clearedOnDelete = true;
        // Its type is one of the diary's action list, or one of those the record dialogs raise,
        // built in and in no table.
        add("Action_Diary_Personnel", {"ActionType"}, "validPersonnelAction", "Action", "action");
        l.back().builtIn = {kAppraisalAction, kGrievanceAction, kDisciplinaryAction,
                            kNotesAction,     kBenefitAction,   kCompanyCarAction};
        // Training.
        add("DiariedCourse_Cost", {"CostType"}, "ValidCostType", "CostType", "cost type");
        add("DelegatePlace_Cost", {"CostType"}, "ValidCostType", "CostType", "cost type");
        add("DiariedCourse_Cost", {"AnalysisCode1"}, "ValidAnalysisCode1", "AnalysisCode1", "analysis code");
        add("DelegatePlace_Cost", {"AnalysisCode1"}, "ValidAnalysisCode1", "AnalysisCode1", "analysis code");
        add("DiariedCourse_Cost", {"AnalysisCode2"}, "ValidAnalysisCode2", "AnalysisCode2", "analysis code");
        add("DelegatePlace_Cost", {"AnalysisCode2"}, "ValidAnalysisCode2", "AnalysisCode2", "analysis code");
        // The cost's budget is found under the save's hold as well, and a budget's holder and
        // type cannot be deleted while it stands.
        add("DiariedCourse_Cost", {"BudgetHolder"}, "ValidBudgetHolder", "BudgetHolder", "budget holder");
        add("DelegatePlace_Cost", {"BudgetHolder"}, "ValidBudgetHolder", "BudgetHolder", "budget holder");
        add("DiariedCourse_Cost", {"BudgetType"}, "ValidBudgetType", "BudgetType", "budget type");
        add("DelegatePlace_Cost", {"BudgetType"}, "ValidBudgetType", "BudgetType", "budget type");
        // A booking copies its standard course's actions: the standard actions name the codes too.
        add("DiariedCourse_CourseAction", {"CourseAction"}, "ValidCourseAction", "CourseAction", "course action");
        add("StandardCourse_CourseAction", {"CourseAction"}, "ValidCourseAction", "CourseAction", "course action");
        add("DelegatePlace_DelegateAction", {"DelegateAction"}, "ValidDelegateAction", "DelegateAction",
            "delegate action");
        add("StandardCourse_DelegateAction", {"DelegateAction"}, "ValidDelegateAction", "DelegateAction",
            "delegate action");
        add("Employee_TNAProfile", {"TNAProfile"}, "ValidTNAProfile", "TNAProfile", "TNA profile");
        add("TNAProfile_StandardTrainingNeed", {"TNAProfile"}, "ValidTNAProfile", "TNAProfile", "TNA profile");
        add("Employee_TrainingNeed", {"TrainingNeed"}, "ValidStandardTrainingNeed", "TrainingNeed",
            "standard training need");
        l.back().countedOnly = true;
        add("TNAProfile_StandardTrainingNeed", {"TrainingNeed"}, "ValidStandardTrainingNeed", "TrainingNeed",
            "standard training need");
        // A course, a standard need or an employee's need may name a code of its own, no
        // standard course's: the standard course's delete counts them all.
        for (const char* table : {"DiariedCourse", "ValidStandardTrainingNeed", "Employee_TrainingNeed"}) {
            add(table, {"CourseCode"}, "ValidStandardCourse", "CourseCode", "standard course");
            l.back().countedOnly = true;
        }
        // A need's course is a course of the diary, of its own code or a standard course's: the
        // course's delete counts the needs that name its code.
        for (const char* table : {"ValidStandardTrainingNeed", "Employee_TrainingNeed"}) {
            add(table, {"CourseCode"}, "DiariedCourse", "CourseCode", "course");
            l.back().orCodeTable = QStringLiteral("ValidStandardCourse");
        }
        // An employee's training record of the years before the diary names a course of its own list.
        add("e-training", {"CourseCode"}, "v-courses", "keyfield", "course");
        add("DiariedCourse", {"Provider"}, "ValidTrainingProvider", "Provider", "training provider");
        add("ValidStandardCourse", {"Provider"}, "ValidTrainingProvider", "Provider", "training provider");
        add("TrainingBudget", {"BudgetHolder"}, "ValidBudgetHolder", "BudgetHolder", "budget holder");
        add("TrainingBudget", {"BudgetType"}, "ValidBudgetType", "BudgetType", "budget type");
        add("TrainingBudget", {"BudgetYear"}, "ValidBudgetYear", "BudgetYear", "budget year");
        add("Period_TrainingBudget", {"BudgetYear"}, "ValidBudgetYear", "BudgetYear", "budget year");
        // Recruitment.
        add("Vacancy", {"Department"}, "v-dept", "DeptCode", "department");
        add("Vacancy", {"Location"}, "v-loc", "LocCode", "location");
        add("Vacancy", {"SalaryBand"}, "v-salaryband", "SalaryBand", "salary band");
        add("Vacancy", {"Post"}, "v-position", "keyfield", "post");
        add("Applicant", {"Title", "Ref1Title", "Ref2Title"}, "v-title", "keyfield", "title");
        add("Applicant", {"MaritalStatus"}, "v-status", "keyfield", "marital status");
        add("Applicant", {"nationality"}, "v-nationality", "keyfield", "nationality");
        add("Applicant", {"EthnicOrigin"}, "v-ethnic", "keyfield", "ethnic origin");
        add("Applicant", {"Source"}, "validVRSource", "Source", "source");
        add("Vacancy_Advert", {"Source"}, "validVRSource", "Source", "source");
        add("Vacancy_Advert", {"Provider"}, "validVRProvider", "Provider", "advertising provider");
        add("Applicant_Action", {"Action"}, "validVRAction", "Action", "action");
        // A response is its action's: the pair names it.
        add("Applicant_Action", {"Response"}, "validVRAction_Response", "Response", "response");
        l.back().withColumn = l.back().withCodeColumn = QStringLiteral("Action");
        // An action's delete takes it off every action and response that follows on with it.
        add("validVRAction", {"ImmediateFollowOnAction"}, "validVRAction", "Action", "action");
        l.back().clearedOnDelete = true;
        add("validVRAction_Response", {"FollowOnAction"}, "validVRAction", "Action", "action");
        l.back().clearedOnDelete = true;
        // An action's letter and a standard action's are a standard recruitment document: its
        // delete counts them, since a merge finds no template once it is gone.
        add("Applicant_Action", {"DocTemplate"}, "VRStdDoc", "Description", "standard document");
        add("validVRAction", {"DocumentTemplate"}, "VRStdDoc", "Description", "standard document");
        // An action's owner, and the owner a standard action or response gives its follow-on,
        // are users: a user's delete counts them, as it counts his diary actions.
        add("Applicant_Action", {"ActionOwner"}, "Users", "Initials", "user");
        add("validVRAction", {"ImmediateFollowOnOwner"}, "Users", "Initials", "user");
        add("validVRAction_Response", {"FollowOnOwner"}, "Users", "Initials", "user");
        add("Applicant", {"RejectionReason"}, "ValidVRRejectionReason", "RejectionReason", "rejection reason");
        add("Vacancy_Cost", {"CostType"}, "ValidVRCostType", "CostType", "cost type");
        add("Applicant_Cost", {"CostType"}, "ValidVRCostType", "CostType", "cost type");
        add("Vacancy_Cost", {"AnalysisCode1"}, "ValidVRAnalysisCode1", "AnalysisCode1", "analysis code");
        add("Applicant_Cost", {"AnalysisCode1"}, "ValidVRAnalysisCode1", "AnalysisCode1", "analysis code");
        add("Vacancy_Cost", {"AnalysisCode2"}, "ValidVRAnalysisCode2", "AnalysisCode2", "analysis code");
        add("Applicant_Cost", {"AnalysisCode2"}, "ValidVRAnalysisCode2", "AnalysisCode2", "analysis code");
        return l;
    }();
    return list;
}

QStringList CodeUses(const QString& codeTable)
{
    QStringList uses;
    for (const CodeReference& ref : CodeReferences()) {
        if (!Same(codeTable, ref.codeTable) || ref.clearedOnDelete)
            continue;
        QString rows = QStringLiteral("[%1] WHERE [%2] = '%3'").arg(ref.table, ref.column, QStringLiteral("%1"));
        if (!ref.withColumn.isEmpty())
            rows += QStringLiteral(" AND [%1] = '%2'").arg(ref.withColumn, QStringLiteral("%2"));
        if (!ref.countedWhile.isEmpty())
            rows += QStringLiteral(" AND ") + ref.countedWhile;
        uses << rows;
    }
    return uses;
}

long CountCodeUses(QString rows, const QString& code, const QString& with)
{
    std::vector<QVariant> values{code};
    rows.replace(QLatin1String("'%1'"), QLatin1String("?"));
    if (rows.contains(QLatin1String("'%2'"))) {
        rows.replace(QLatin1String("'%2'"), QLatin1String("?"));
        values.push_back(with);
    }
    return CountRows(rows, values);
}

int CodeInUse(const QString& codeTable, const QString& code, const QString& with)
{
    for (const QString& rows : CodeUses(codeTable)) {
        const long uses = CountCodeUses(rows, code, with);
        if (uses != 0)
            return uses < 0 ? -1 : 1;
    }
    return 0;
}

QString CodeDeletedMessage(const QString& noun)
{
    return QStringLiteral("This %1 has been deleted by another user.").arg(noun);
}

std::vector<CodeNamed> CodesNamed(const QString& table, const QStringList& columns, const std::vector<QVariant>& values)
{
    std::vector<CodeNamed> named;
    const QString written = Unbracketed(table);
    const auto givesCode = [&](const QString& column) {
        for (qsizetype i = 0; i < columns.size() && i < static_cast<qsizetype>(values.size()); ++i)
            if (Same(columns.at(i), column) && !values[static_cast<size_t>(i)].toString().trimmed().isEmpty())
                return true;
        return false;
    };
    for (const CodeReference& ref : CodeReferences()) {
        if (ref.countedOnly || written.compare(ref.table, Qt::CaseInsensitive) != 0 ||
            (!ref.fixedBy.isEmpty() && givesCode(ref.fixedBy)))
            continue;
        for (qsizetype i = 0; i < columns.size() && i < static_cast<qsizetype>(values.size()); ++i) {
            const QVariant& value = values[static_cast<size_t>(i)];
            // The column first: the other values of the row (a document of megabytes among
            // them) are never turned into text.
            if (!Same(columns.at(i), ref.column) || value.isNull())
                continue;
            const QString code = value.toString().trimmed();
            // "<<ALL>>" and "<<BLANK>>" of a user's access rows stand for every code and none.
            if (code.isEmpty() || (code.startsWith(QLatin1String("<<")) && code.endsWith(QLatin1String(">>"))) ||
                BuiltInValue(ref, value.toString()))
                continue;
            QVariant with;
            for (qsizetype w = 0; !ref.withColumn.isEmpty() && w < columns.size() &&
                                  w < static_cast<qsizetype>(values.size());
                 ++w)
                if (Same(columns.at(w), ref.withColumn))
                    with = values[static_cast<size_t>(w)];
            named.push_back({&ref, value, with});
        }
    }
    return named;
}

QString HeldCodeName(const CodeNamed& code)
{
    // Folded as both engines compare codes: without regard to case.
    QString name = QStringLiteral("code:%1|%2").arg(code.ref->codeTable.toLower(), code.value.toString().trimmed().toLower());
    // A write of the key's second part alone (a response given to an action read) names the
    // pair by the row's first part, which it leaves as it was.
    if (!code.ref->withColumn.isEmpty() && !code.with.isNull())
        name += QLatin1Char('|') + code.with.toString().trimmed().toLower();
    return name;
}

bool HoldsCode(const CDatabase& db, const CodeNamed& code)
{
    return db.Holds(HeldCodeName(code)) || db.Holds(QStringLiteral("code:*"));
}

namespace {

bool FindCodeIn(CDatabase& db, const CodeReference& ref, const QString& list, const QVariant& value,
                const QVariant& with, bool lockFirst);

bool FindCode(CDatabase& db, const CodeReference& ref, const QVariant& value, const QVariant& with, bool lockFirst)
{
    if (!FindCodeIn(db, ref, ref.codeTable, value, with, lockFirst) &&
        (ref.orCodeTable.isEmpty() || !FindCodeIn(db, ref, ref.orCodeTable, value, with, lockFirst)))
        return false;
    db.NoteHeld(HeldCodeName({&ref, value, with}));
    if (!ref.withColumn.isEmpty())
        db.NoteHeld(HeldCodeName({&ref, value}));
    return true;
}

bool FindCodeIn(CDatabase& db, const CodeReference& ref, const QString& list, const QVariant& value,
                const QVariant& with, bool lockFirst)
{
    const bool sqlite = db.engine() == SqlEngine::SQLite;
    const QString codeTable = QLatin1Char('[') + list + QLatin1Char(']');
    const QString codeColumn = QLatin1Char('[') + ref.codeColumn + QLatin1Char(']');
    if (sqlite && db.InTransaction() && lockFirst) {
        // The write lock first: a read before it would see the code, and a delete
        // committed between the read and this save's write would go unseen.
        OdbcStatement lock(db);
        lock.execDirect(db.rewrite(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE 1 = 0").arg(codeTable, codeColumn)));
    }
    OdbcStatement st(db);
    QString sql = QStringLiteral("SELECT %2 FROM %1 WHERE %2 = ?").arg(codeTable, codeColumn);
    std::vector<QVariant> key{value};
    // Without the key's first part (a write that leaves the row's as it was), the second is
    // found under any; the save that gives it holds the pair itself.
    if (!ref.withCodeColumn.isEmpty() && !with.isNull()) {
        sql += QStringLiteral(" AND [%1] = ?").arg(ref.withCodeColumn);
        key.push_back(with);
    }
    st.prepare(db.rewrite(sql) + (sqlite || !db.InTransaction() ? QString() : QStringLiteral(" FOR KEY SHARE")));
    st.bindParameters(key);
    st.execute();
    return st.fetch();
}

} // namespace

std::map<const CodeReference*, QSet<QString>> HoldCodes(CDatabase& db,
                                                       const std::map<const CodeReference*, QStringList>& codes)
{
    const bool sqlite = db.engine() == SqlEngine::SQLite;
    const bool lock = !sqlite && db.InTransaction();
    // Each value by the key the engine compares it by: a code found in its list under another
    // case is found, as HoldCode finds it.
    struct Asked
    {
        const CodeReference* ref;
        QString table;
        QHash<QString, QStringList> values;
    };
    std::vector<Asked> asked;
    for (const auto& [ref, values] : codes) {
        Asked one{ref, ref->codeTable, {}};
        for (const QString& value : values)
            if (!one.values[db.textKey(value)].contains(value))
                one.values[db.textKey(value)] << value;
        if (one.values.isEmpty())
            continue;
        asked.push_back(one);
        // A code its list lacks may be in the other one.
        if (!ref->orCodeTable.isEmpty()) {
            one.table = ref->orCodeTable;
            asked.push_back(one);
        }
    }
    std::map<const CodeReference*, QSet<QString>> found;
    if (asked.empty())
        return found;
    if (sqlite && db.InTransaction()) {
        // The write lock first, as HoldCode takes it.
        OdbcStatement st(db);
        st.execDirect(db.rewrite(QStringLiteral("UPDATE [%1] SET [%2] = [%2] WHERE 1 = 0")
                                     .arg(asked.front().table, asked.front().ref->codeColumn)));
    }
    // One statement: each list's part in turn, its codes bound; a few hundred codes a
    // statement at most, within every engine's count of parameters.
    constexpr size_t kValuesAStatement = 500;
    QStringList parts;
    std::vector<QVariant> bound;
    const auto run = [&] {
        if (parts.isEmpty())
            return;
        OdbcStatement st(db);
        st.execDirect(parts.join(QStringLiteral(" UNION ALL ")), bound);
        while (st.fetch()) {
            const Asked& list = asked[size_t(st.getText(1).toInt())];
            const auto given = list.values.constFind(db.textKey(st.getText(2)));
            if (given == list.values.cend())
                continue;
            for (const QString& value : *given) {
                found[list.ref].insert(value);
                db.NoteHeld(HeldCodeName({list.ref, value}));
            }
        }
        parts.clear();
        bound.clear();
    };
    for (size_t i = 0; i < asked.size(); ++i) {
        const QString column = QStringLiteral("[%1].[%2]").arg(asked[i].table, asked[i].ref->codeColumn);
        const QStringList keys = asked[i].values.keys();
        for (qsizetype from = 0; from < keys.size();) {
            if (bound.size() >= kValuesAStatement)
                run();
            const qsizetype count = std::min(keys.size() - from, qsizetype(kValuesAStatement - bound.size()));
            for (qsizetype k = from; k < from + count; ++k)
                bound.emplace_back(asked[i].values.value(keys[k]).first());
            from += count;
            parts << QStringLiteral("SELECT %1, CAST(held%2.held_code AS TEXT) FROM (").arg(i).arg(parts.size()) +
                         db.rewrite(QStringLiteral("SELECT %1 AS [held_code] FROM [%2] WHERE %1 IN (%3)")
                                        .arg(column, asked[i].table,
                                             QStringList(count, QStringLiteral("?")).join(QStringLiteral(", ")))) +
                         (lock ? QStringLiteral(" FOR KEY SHARE") : QString()) +
                         QStringLiteral(") AS held%1").arg(parts.size());
        }
    }
    run();
    return found;
}

bool BuiltInValue(const CodeReference& ref, const QString& value)
{
    // Compared as the holiday pages compare a profile with them: exactly.
    return std::any_of(ref.builtIn.begin(), ref.builtIn.end(), [&](int id) { return value == LoadResString(id); });
}

const CodeReference* CodeReferenceOf(const QString& table, const QString& column)
{
    for (const CodeReference& ref : CodeReferences())
        if (Same(table, ref.table) && Same(column, ref.column))
            return &ref;
    return nullptr;
}

QString CodeNotListedMessage(const QString& noun)
{
    return QStringLiteral("This %1 is not in the list.").arg(noun);
}

bool CodeListed(CDatabase& db, const CodeReference& ref, const QVariant& value)
{
    return BuiltInValue(ref, value.toString()) || FindCodeIn(db, ref, ref.codeTable, value, {}, false) ||
           (!ref.orCodeTable.isEmpty() && FindCodeIn(db, ref, ref.orCodeTable, value, {}, false));
}

bool HoldCode(CDatabase& db, const CodeReference& ref, const QVariant& value, const QVariant& with)
{
    return FindCode(db, ref, value, with, true);
}

bool IsCodeListKey(const QString& table, const QString& column)
{
    return std::any_of(CodeReferences().begin(), CodeReferences().end(), [&](const CodeReference& r) {
        const bool list = Same(table, r.codeTable) || (!r.orCodeTable.isEmpty() && Same(table, r.orCodeTable));
        return list && (Same(column, r.codeColumn) || (!r.withCodeColumn.isEmpty() && Same(column, r.withCodeColumn)));
    });
}

QString CodeBackslashRefusal()
{
    return QStringLiteral("A code cannot hold a backslash (\\): the lists show one between a code and its "
                          "description.");
}

void HoldCodesWritten(CDatabase& db, const QString& table, const QStringList& columns,
                      const std::vector<QVariant>& values)
{
    // Only a code given now: one stored before keeps its backslash, as a write that does not
    // set the key leaves it. A code is text: other values (a document's megabytes among them)
    // are never turned into text for the look, and the list is asked only of a backslash.
    for (qsizetype i = 0; i < columns.size() && i < static_cast<qsizetype>(values.size()); ++i)
        if (values[i].typeId() == QMetaType::QString && values[i].toString().contains(QLatin1Char('\\')) &&
            IsCodeListKey(table, columns[i]))
            throw CDBException(CodeBackslashRefusal());
    bool locked = false;
    for (const CodeNamed& code : CodesNamed(table, columns, values)) {
        if (!FindCode(db, *code.ref, code.value, code.with, !locked))
            throw CDBException(CodeDeletedMessage(code.ref->noun));
        locked = true;
    }
}

namespace {

// The statement's significant tokens, each with its text.
struct Piece {
    SqlToken::Kind kind;
    QString text;
};

std::vector<Piece> PiecesOf(const QString& sql)
{
    std::vector<Piece> pieces;
    for (const SqlToken& t : SqlTokenizer::tokenize(sql))
        if (SqlTokenizer::isSignificant(t))
            pieces.push_back({t.kind, sql.mid(t.start, t.length)});
    return pieces;
}

bool IsWord(const Piece& p, const char* word)
{
    return p.kind == SqlToken::Word && SqlTokenizer::equalsIgnoringCase(p.text, word);
}

// The value of the expression of pieces [from, to): a parameter's, a quoted text's, else none;
// the parameters inside it are counted either way.
QVariant ValueOf(const std::vector<Piece>& pieces, size_t from, size_t to, const std::vector<QVariant>& values,
                 size_t* parameter)
{
    QVariant value;
    if (to == from + 1 && pieces[from].kind == SqlToken::String) {
        const QString& quoted = pieces[from].text;
        value = quoted.mid(1, quoted.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    }
    for (size_t i = from; i < to; ++i) {
        if (pieces[i].kind != SqlToken::Parameter)
            continue;
        if (to == from + 1 && *parameter < values.size())
            value = values[*parameter];
        ++*parameter;
    }
    return value;
}

// The comma-separated expressions from pieces[from] to the first piece, at depth 0, that is
// the closing parenthesis or a word of stops: their bounds.
std::vector<std::pair<size_t, size_t>> ListOf(const std::vector<Piece>& pieces, size_t from,
                                              std::initializer_list<const char*> stops, size_t* end)
{
    std::vector<std::pair<size_t, size_t>> items;
    int depth = 0;
    size_t start = from;
    size_t i = from;
    for (; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        if (p.kind == SqlToken::OpenParen) {
            ++depth;
        } else if (p.kind == SqlToken::CloseParen) {
            if (depth == 0)
                break;
            --depth;
        } else if (depth == 0 && p.kind == SqlToken::Comma) {
            items.emplace_back(start, i);
            start = i + 1;
        } else if (depth == 0 && std::any_of(stops.begin(), stops.end(), [&](const char* w) { return IsWord(p, w); })) {
            break;
        } else if (depth == 0 && p.kind == SqlToken::Semicolon) {
            break;
        }
    }
    if (i > start)
        items.emplace_back(start, i);
    *end = i;
    return items;
}

} // namespace

bool StatementValues(const QString& sql, const std::vector<QVariant>& values, QString* table, QStringList* columns,
                     std::vector<QVariant>* given)
{
    const QStringView head = QStringView(sql).trimmed().left(6);
    const bool insert = head.compare(QLatin1String("INSERT"), Qt::CaseInsensitive) == 0;
    if (!insert && head.compare(QLatin1String("UPDATE"), Qt::CaseInsensitive) != 0)
        return false;
    const std::vector<Piece> pieces = PiecesOf(sql);
    size_t parameter = 0;
    size_t i = insert ? 2 : 1; // past INSERT INTO, or UPDATE
    if (i >= pieces.size())
        return false;
    *table = pieces[i].text;
    ++i;
    if (insert) {
        if (i >= pieces.size() || pieces[i].kind != SqlToken::OpenParen)
            return false;
        size_t end = 0;
        for (const auto& [from, to] : ListOf(pieces, i + 1, {}, &end))
            *columns << pieces[from].text;
        i = end + 1;
        if (i >= pieces.size())
            return false;
        const bool valuesList = IsWord(pieces[i], "VALUES");
        if (!valuesList && !IsWord(pieces[i], "SELECT"))
            return false;
        i += valuesList ? 2 : 1; // past VALUES (, or SELECT
        for (const auto& [from, to] : ListOf(pieces, i, {"FROM"}, &end))
            given->push_back(ValueOf(pieces, from, to, values, &parameter));
    } else {
        if (i >= pieces.size() || !IsWord(pieces[i], "SET"))
            return false;
        size_t end = 0;
        for (const auto& [from, to] : ListOf(pieces, i + 1, {"WHERE"}, &end)) {
            // The column may be named with its table: "[t].[c] = ?".
            size_t column = from;
            if (to >= from + 5 && pieces[from + 1].text == QLatin1String(".") && pieces[from + 3].text == QLatin1String("="))
                column = from + 2;
            if (to < column + 3 || pieces[column + 1].text != QLatin1String("=")) {
                // Its parameters are counted all the same.
                static_cast<void>(ValueOf(pieces, from, to, values, &parameter));
                continue;
            }
            *columns << pieces[column].text;
            given->push_back(ValueOf(pieces, column + 2, to, values, &parameter));
        }
    }
    return true;
}

std::vector<StatementPart> StatementParts(const QString& sql, const std::vector<QVariant>& values)
{
    std::vector<StatementPart> parts;
    qsizetype from = 0;
    size_t parameter = 0;
    size_t firstParameter = 0;
    const auto endPart = [&](qsizetype to) {
        const QString part = sql.mid(from, to - from);
        if (!part.trimmed().isEmpty()) {
            const auto first = values.begin() + static_cast<std::ptrdiff_t>(qMin(firstParameter, values.size()));
            const auto last = values.begin() + static_cast<std::ptrdiff_t>(qMin(parameter, values.size()));
            parts.push_back({part, std::vector<QVariant>(first, last)});
        }
        firstParameter = parameter;
    };
    for (const SqlToken& t : SqlTokenizer::tokenize(sql)) {
        if (t.kind == SqlToken::Parameter) {
            ++parameter;
        } else if (t.kind == SqlToken::Semicolon) {
            endPart(t.start);
            from = t.start + t.length;
        }
    }
    endPart(sql.size());
    return parts;
}

void HoldCodesOfStatement(CDatabase& db, const QString& sql, const std::vector<QVariant>& values)
{
    for (const StatementPart& part : StatementParts(sql, values)) {
        QString table;
        QStringList columns;
        std::vector<QVariant> given;
        if (StatementValues(part.sql, part.values, &table, &columns, &given))
            HoldCodesWritten(db, table, columns, given);
    }
}
