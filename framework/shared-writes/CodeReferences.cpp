#include "CodeReferences.h"

#include "DBException.h"
#include "Database.h"
#include "OdbcStatement.h"

namespace {

QString Unbracketed(QString name)
{
    name = name.trimmed();
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    return name;
}

bool Same(const QString& a, const QString& b)
{
    return Unbracketed(a).compare(b, Qt::CaseInsensitive) == 0;
}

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
        add("e-jobs", {"Shift"}, "v-shift", "ShiftCode", "shift");
        add("e-jobs", {"SalaryBand"}, "v-salaryband", "SalaryBand", "salary band");
        add("e-payhist", {"GradeCode"}, "v-salarygrade", "GradeCode", "salary grade");
        add("e-notes", {"ncat"}, "v-NotesCat", "keyfield", "notes category");
        add("e-benefit", {"BenCode"}, "v-benefit", "keyfield", "benefit");
        add("e-absence", {"absreason"}, "v-absreas", "keyfield", "absence reason");
        add("e-discipline", {"ActType"}, "v-disact", "keyfield", "disciplinary action");
        add("e-qualifications", {"QualCode"}, "v-qualificationlevel", "QualCode", "qualification level");
        add("e-qualifications", {"SubjectCode"}, "v-qualsubjects", "SubjectCode", "qualification subject");
        add("EmployeeDocuments", {"DocCat"}, "v-doccat", "DocCat", "document group");
        // Users, profiles and the pay structure.
        add("Users", {"Profile"}, "v-profile", "Profile", "profile");
        add("v-deptlocover", {"DeptCode"}, "v-dept", "DeptCode", "department");
        add("v-deptlocover", {"LocCode"}, "v-loc", "LocCode", "location");
        add("StdDocs", {"Group"}, "v-doccat", "DocCat", "document group");
        // Training.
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
        return l;
    }();
    return list;
}

QString CodeDeletedMessage(const QString& noun)
{
    return QStringLiteral("This %1 has been deleted by another user.").arg(noun);
}

void HoldCodesWritten(CDatabase& db, const QString& table, const QStringList& columns,
                      const std::vector<QVariant>& values)
{
    const bool sqlite = db.engine() == SqlEngine::SQLite;
    bool locked = false;
    const QString written = Unbracketed(table);
    for (const CodeReference& ref : CodeReferences()) {
        if (written.compare(ref.table, Qt::CaseInsensitive) != 0)
            continue;
        for (qsizetype i = 0; i < columns.size() && i < static_cast<qsizetype>(values.size()); ++i) {
            const QVariant& value = values[static_cast<size_t>(i)];
            const QString code = value.toString().trimmed();
            // "<<ALL>>" and "<<BLANK>>" of a user's access rows stand for every code and none.
            if (!Same(columns.at(i), ref.column) || value.isNull() || code.isEmpty() ||
                (code.startsWith(QLatin1String("<<")) && code.endsWith(QLatin1String(">>"))))
                continue;
            const QString codeTable = QLatin1Char('[') + ref.codeTable + QLatin1Char(']');
            const QString codeColumn = QLatin1Char('[') + ref.codeColumn + QLatin1Char(']');
            if (sqlite && db.InTransaction() && !locked) {
                // The write lock first: a read before it would see the code, and a delete
                // committed between the read and this save's write would go unseen.
                OdbcStatement lock(db);
                lock.execDirect(
                    db.rewrite(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE 1 = 0").arg(codeTable, codeColumn)));
                locked = true;
            }
            OdbcStatement st(db);
            st.prepare(db.rewrite(QStringLiteral("SELECT %2 FROM %1 WHERE %2 = ?").arg(codeTable, codeColumn)) +
                       (sqlite || !db.InTransaction() ? QString() : QStringLiteral(" FOR KEY SHARE")));
            st.bindParameters({value});
            st.execute();
            if (!st.fetch())
                throw CDBException(CodeDeletedMessage(ref.noun));
        }
    }
}
