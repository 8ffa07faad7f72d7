#include "Schema.h"

#include "DBException.h"
#include "Database.h"
#include "OdbcStatement.h"
#include "PasswordHash.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

// Resources of a static library are linked only when something names them.
static void initialiseSchemaResources()
{
    Q_INIT_RESOURCE(schema);
#ifdef PERSONNEL_POSTGRES_FUNCTIONS
    Q_INIT_RESOURCE(schema_postgres);
#endif
}

namespace {

// Subsystems in the order their tables are created.
const char* const kScripts[] = {"framework", "admin",       "employee",  "absence",
                                "training",  "recruitment", "documents", "payroll"};

const QString kFunctionsResource = QStringLiteral(":/schema/functions-postgres.sql");

QString readResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw CDBException(QStringLiteral("The program's schema file %1 cannot be read.").arg(path));
    return QString::fromUtf8(file.readAll());
}

void runScript(CDatabase& db, const QString& name)
{
    const QString path = QStringLiteral(":/schema/%1.sql").arg(name);
    for (const QString& statement : Schema::statementsOf(readResource(path)))
        db.ExecuteSQL(statement);
}

// The functions file is plain PostgreSQL, run as written.
void runPostgresFunctions(CDatabase& db)
{
    if (!QFile::exists(kFunctionsResource))
        return;
    for (const QString& statement : Schema::functionStatementsOf(readResource(kFunctionsResource))) {
        OdbcStatement st(db);
        st.execDirect(statement);
    }
}

void execute(CDatabase& db, const QString& sql, const std::vector<QVariant>& params)
{
    OdbcStatement st(db);
    st.prepare(db.rewrite(sql));
    st.bindParameters(params);
    st.execute();
}

void insertFirstRows(CDatabase& db, const Schema::CreateOptions& options)
{
    execute(db, QStringLiteral("INSERT INTO [version] ([version]) VALUES (?)"), {Schema::programVersion()});
    execute(db, QStringLiteral("INSERT INTO [SchemaRevision] ([Revision]) VALUES (?)"), {Schema::revision()});
    execute(db, QStringLiteral("INSERT INTO [Organisation] ([OrganisationName]) VALUES (?)"),
            {options.organisationName});
    // The built-in administrator has no profile and level 0, and sees every department
    // and location.
    execute(db,
            QStringLiteral("INSERT INTO [Users] ([Initials], [UserName], [Password], [Profile], [SecLevel]) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {QStringLiteral("ADMIN"), QStringLiteral("Administrator"), hashPassword(options.adminPassword),
             QString(), 0});
    execute(
        db,
        QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) VALUES (?, ?, ?)"),
        {QStringLiteral("ADMIN"), QStringLiteral("<<ALL>>"), QStringLiteral("<<ALL>>")});
}

// The tables whose keys the program makes as the highest plus one (CNextKey), each with its
// key column, as the key maker names them in [HighestKeyGiven] (in lower case).
const std::pair<const char*, const char*> kKeyedTables[] = {
    {"applicant", "ApplicantID"},
    {"applicant_action", "ID"},
    {"applicant_cost", "CostID"},
    {"vacancy_cost", "CostID"},
    {"vacancy_advert", "AdvertID"},
    {"action_diary_personnel", "ActionID"},
    {"e-notes", "NoteID"},
    {"diariedcourse", "DiariedCourseID"},
    {"diariedcourse_cost", "CourseCostID"},
    {"delegateplace_cost", "DelegateCostID"},
    {"diariedcourse_courseaction", "DiariedCourseActionID"},
    {"delegateplace_delegateaction", "DelegateActionID"},
    {"standardcourse_courseaction", "StandardCourseActionID"},
    {"standardcourse_delegateaction", "StandardDelegateActionID"},
};

} // namespace

QString Schema::programVersion()
{
    return QStringLiteral("5.1");
}

// Revision 1: the tables of deleted employees' ids, of the highest keys given, of the payroll
// exports' files, and this one's own.
int Schema::revision()
{
    return 1;
}

QByteArray Schema::revisionChecksum()
{
    return QByteArrayLiteral("4713c3f04ee6637231ace5171bcdcc5b139f51c2ae4bf3eb8806550122ff748e");
}

QByteArray Schema::definitionChecksum()
{
    initialiseSchemaResources();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const char* script : kScripts)
        for (const QString& statement : statementsOf(readResource(QStringLiteral(":/schema/%1.sql").arg(QLatin1String(script)))))
            hash.addData(statement.toUtf8() + '\n');
    if (QFile::exists(kFunctionsResource))
        for (const QString& statement : functionStatementsOf(readResource(kFunctionsResource)))
            hash.addData(statement.toUtf8() + '\n');
    return hash.result().toHex();
}

int Schema::storedRevision(CDatabase& db)
{
    bool kept = false;
    for (const QString& table : db.GetTables())
        kept = kept || table.compare(QLatin1String("SchemaRevision"), Qt::CaseInsensitive) == 0;
    if (!kept)
        return 0;
    OdbcStatement st(db);
    st.execDirect(db.rewrite(QStringLiteral("SELECT MAX([Revision]) FROM [SchemaRevision]")));
    return st.fetch() ? st.getText(1).toInt() : 0;
}

QStringList Schema::statementsOf(const QString& script)
{
    QStringList statements;
    QString current;
    for (const QString& raw : script.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("--")))
            continue;
        if (!current.isEmpty())
            current += QLatin1Char(' ');
        if (line.endsWith(QLatin1Char(';'))) {
            current += line.chopped(1);
            statements << current;
            current.clear();
        } else {
            current += line;
        }
    }
    if (!current.trimmed().isEmpty())
        statements << current;
    return statements;
}

QStringList Schema::functionStatementsOf(const QString& script)
{
    const QStringList lines = script.split(QLatin1Char('\n'));
    QString separator = QStringLiteral(";;");
    static const QRegularExpression hint(
        QStringLiteral("(?:holding|containing|with|of) only\\s+[`'\"]([^`'\"]+)[`'\"]"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& line : lines) {
        if (!line.trimmed().startsWith(QLatin1String("--")))
            break;
        const QRegularExpressionMatch m = hint.match(line);
        if (m.hasMatch()) {
            separator = m.captured(1).trimmed();
            break;
        }
    }
    QStringList statements;
    QString statement;
    bool hasCode = false; // a stretch of nothing but comments is no statement
    auto flush = [&] {
        if (hasCode)
            statements << statement.trimmed();
        statement.clear();
        hasCode = false;
    };
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed == separator) {
            flush();
            continue;
        }
        statement += line + QLatin1Char('\n');
        if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1String("--")))
            hasCode = true;
    }
    flush();
    return statements;
}

namespace {

// The tables added within this version a database made before lacks, each made from the
// script that declares it.
void addTables(CDatabase& db, QStringList& made)
{
    static const std::pair<const char*, const char*> kAdded[] = {{"employee", "DeletedEmployeeId"},
                                                                  {"framework", "HighestKeyGiven"},
                                                                  {"payroll", "PayrollExportFile"},
                                                                  {"framework", "SchemaRevision"}};
    QSet<QString> present;
    for (const QString& table : db.GetTables())
        present.insert(table.toLower());
    for (const auto& [script, table] : kAdded) {
        const QString name = QLatin1String(table);
        if (present.contains(name.toLower()))
            continue;
        const QString head = QStringLiteral("CREATE TABLE [%1]").arg(name);
        for (const QString& statement : Schema::statementsOf(readResource(QStringLiteral(":/schema/%1.sql").arg(script))))
            if (statement.startsWith(head)) {
                db.ExecuteSQL(statement);
                made << name;
            }
    }
}

// The actions a standard course names that its action list lacks, listed as not in use: a
// booking copies the standard course's actions and finds each code in its list, and the
// user's choice lists stay as he kept them. A code no stored row uses is never added.
void listStandardActions(CDatabase& db)
{
    static const std::pair<const char*, const char*> kActions[] = {
        {"StandardCourse_CourseAction", "CourseAction"}, {"StandardCourse_DelegateAction", "DelegateAction"}};
    for (const auto& [table, column] : kActions) {
        const QString list = QStringLiteral("Valid") + QLatin1String(column);
        db.ExecuteSQL(QStringLiteral("INSERT INTO [%1] ([%2], [InUse]) SELECT DISTINCT [%3].[%2], FALSE FROM [%3] WHERE "
                                     "[%3].[%2] IS NOT NULL AND TRIM([%3].[%2]) <> '' AND NOT EXISTS (SELECT 1 FROM "
                                     "[%1] WHERE [%1].[%2] = [%3].[%2])")
                          .arg(list, QLatin1String(column), QLatin1String(table)));
    }
}

} // namespace

QStringList Schema::upgrade(CDatabase& db)
{
    initialiseSchemaResources();
    // All or nothing: a refusal part-way (a file-size limit, a full disk) leaves the database
    // as it was, and its log holding nothing.
    if (!db.BeginTrans())
        throw CDBException(db.BeginRefusal());
    QStringList made;
    try {
        if (const int stored = storedRevision(db); stored > revision())
            throw CDBException(QStringLiteral("The database is of revision %1 of the program's tables, made by a later "
                                              "version of the program than this one (revision %2): it is left as it is.")
                                   .arg(stored)
                                   .arg(revision()));
        addTables(db, made);
        if (!made.isEmpty())
            db.refreshIdentifiers();
        noteHighestKeys(db);
        listStandardActions(db);
        db.ExecuteSQL(QStringLiteral("DELETE FROM [SchemaRevision]"));
        execute(db, QStringLiteral("INSERT INTO [SchemaRevision] ([Revision]) VALUES (?)"), {revision()});
        if (!db.CommitTrans())
            throw CDBException(QStringLiteral("The database did not keep the new tables."));
    } catch (const CDBException&) {
        if (db.InTransaction())
            db.Rollback();
        throw;
    }
    return made;
}

void Schema::noteHighestKeys(CDatabase& db)
{
    bool kept = false;
    for (const QString& table : db.GetTables())
        kept = kept || table.compare(QLatin1String("HighestKeyGiven"), Qt::CaseInsensitive) == 0;
    if (!kept)
        return;
    for (const auto& [table, column] : kKeyedTables) {
        OdbcStatement highest(db);
        highest.execDirect(db.rewrite(QStringLiteral("SELECT MAX([%1]) FROM [%2]").arg(QLatin1String(column), QLatin1String(table))));
        const QString stored = highest.fetch() ? highest.getText(1) : QString();
        if (stored.isEmpty())
            continue;
        const QString key = QString::number(stored.toLongLong());
        // Raised where lower; else added where missing. A row neither writes holds a key at
        // least as high already.
        OdbcStatement raise(db);
        raise.execDirect(db.rewrite(
            QStringLiteral("UPDATE [HighestKeyGiven] SET [HighestKey] = %1 WHERE [KeyTable] = '%2' AND [HighestKey] < %1")
                .arg(key, QLatin1String(table))));
        if (raise.rowCount() > 0)
            continue;
        OdbcStatement add(db);
        add.execDirect(db.rewrite(QStringLiteral("INSERT INTO [HighestKeyGiven] ([KeyTable], [HighestKey]) SELECT '%1', %2 "
                                                 "WHERE NOT EXISTS (SELECT 1 FROM [HighestKeyGiven] WHERE [KeyTable] = '%1')")
                                      .arg(QLatin1String(table), key)));
        if (add.rowCount() == 0)
            continue; // the row was there, not lower
    }
}

bool Schema::hasTables(CDatabase& db)
{
    return !db.GetTables().isEmpty();
}

void Schema::prepareEngine(CDatabase& db)
{
    initialiseSchemaResources();
    if (db.engine() != SqlEngine::PostgreSQL)
        return;
    // citext gives text columns the case-insensitive comparison the program relies on.
    OdbcStatement st(db);
    st.execDirect(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
    runPostgresFunctions(db);
}

void Schema::create(CDatabase& db, const CreateOptions& options)
{
    initialiseSchemaResources();
    if (options.adminPassword.isEmpty())
        throw CDBException(QStringLiteral("The ADMIN user needs a password."));
    if (hasTables(db))
        throw CDBException(QStringLiteral("The database already holds tables. The program's tables are "
                                          "created only in an empty database."));
    if (!db.BeginTrans())
        throw CDBException(db.BeginRefusal());
    try {
        prepareEngine(db);
        for (const char* script : kScripts)
            runScript(db, QLatin1String(script));
        // The rows below are written in the names' schema case, which PostgreSQL needs.
        db.refreshIdentifiers();
        runScript(db, QStringLiteral("seed"));
        insertFirstRows(db, options);
        if (!db.CommitTrans())
            throw CDBException(QStringLiteral("The database could not be created; nothing was kept."));
    } catch (...) {
        db.Rollback();
        throw;
    }
    db.refreshIdentifiers();
}
