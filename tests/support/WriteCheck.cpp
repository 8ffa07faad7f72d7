#include "WriteCheck.h"

#include "CodeReferences.h"
#include "DBException.h"

#include "Database.h"
#include "EmployeeTables.h"
#include "ExecuteSqlMark.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"
#include "Schema.h"
#include "TableGuards.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

// The schema's scripts are resources of a static library, linked only when named.
static void initialiseSchemaScripts()
{
    Q_INIT_RESOURCE(schema);
}

namespace WriteCheck {
namespace {

struct Token {
    enum Kind { Word, Name, Text, Number, Marker, Punct } kind;
    QString text;
    int marker = -1; // the parameter's index, for a marker
    qsizetype at = 0, to = 0; // where it stands in the statement's text
};

// The statement's tokens: quoted names ("..", [..], `..`) lose their quotes, text literals
// theirs; a parameter marker carries its index in the statement.
std::vector<Token> tokensOf(const QString& sql)
{
    std::vector<Token> tokens;
    int markers = 0;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql.at(i);
        const qsizetype at = i;
        const size_t before = tokens.size();
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[') ||
                   c == QLatin1Char('`')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            QString text;
            ++i;
            while (i < n) {
                if (sql.at(i) == close) {
                    if (close != QLatin1Char(']') && i + 1 < n && sql.at(i + 1) == close) {
                        text += close;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += sql.at(i++);
            }
            tokens.push_back({c == QLatin1Char('\'') ? Token::Text : Token::Name, text});
        } else if (c.isDigit()) {
            const qsizetype start = i;
            while (i < n && (sql.at(i).isDigit() || sql.at(i) == QLatin1Char('.')))
                ++i;
            tokens.push_back({Token::Number, sql.mid(start, i - start)});
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            const qsizetype start = i;
            while (i < n && (sql.at(i).isLetterOrNumber() || sql.at(i) == QLatin1Char('_') ||
                             sql.at(i) == QLatin1Char('$')))
                ++i;
            tokens.push_back({Token::Word, sql.mid(start, i - start)});
        } else if (c == QLatin1Char('?')) {
            tokens.push_back({Token::Marker, QStringLiteral("?"), markers++});
            ++i;
        } else {
            tokens.push_back({Token::Punct, QString(c)});
            ++i;
        }
        if (tokens.size() > before) {
            tokens.back().at = at;
            tokens.back().to = i;
        }
    }
    return tokens;
}

bool isWord(const Token& t, const char* word)
{
    return t.kind == Token::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isPunct(const Token& t, char c)
{
    return t.kind == Token::Punct && t.text == QLatin1Char(c);
}

bool isName(const Token& t)
{
    return t.kind == Token::Word || t.kind == Token::Name;
}

// The key a value token names (a number or a text), if it names one.
bool keyOf(const Token& t, const std::vector<QVariant>& values, QString* key)
{
    if (t.kind == Token::Number || t.kind == Token::Text) {
        *key = t.text;
        return true;
    }
    if (t.kind == Token::Marker && t.marker < qsizetype(values.size()) && values[t.marker].isValid() &&
        !values[t.marker].isNull()) {
        *key = values[t.marker].toString();
        return true;
    }
    return false;
}

// The employee a value token names, if it names one.
bool employeeOf(const Token& t, const std::vector<QVariant>& values, long* id)
{
    bool ok = false;
    if (t.kind == Token::Number || t.kind == Token::Text)
        *id = t.text.toLong(&ok);
    else if (t.kind == Token::Marker && t.marker < qsizetype(values.size()) && values[t.marker].isValid())
        *id = values[t.marker].toString().toLong(&ok);
    return ok;
}

// A name, qualified or not ("t"."c"): its last part, and the index after it.
QString nameAt(const std::vector<Token>& tokens, size_t* i)
{
    QString last;
    while (*i < tokens.size() && isName(tokens[*i])) {
        last = tokens[*i].text;
        ++*i;
        if (*i < tokens.size() && isPunct(tokens[*i], '.'))
            ++*i;
        else
            break;
    }
    return last;
}

// The employees a condition names: "column = value" (either way round) and "column IN (...)".
void employeesOfCondition(const std::vector<Token>& tokens, size_t from, size_t to, const QString& column,
                          const std::vector<QVariant>& values, Write* write)
{
    for (size_t i = from; i < to; ++i) {
        long id = 0;
        // "value = column"
        if (i + 2 < to && employeeOf(tokens[i], values, &id) && isPunct(tokens[i + 1], '=')) {
            size_t at = i + 2;
            if (nameAt(tokens, &at).compare(column, Qt::CaseInsensitive) == 0) {
                write->employees.push_back(id);
                write->known = true;
            }
            continue;
        }
        if (!isName(tokens[i]))
            continue;
        size_t after = i;
        const QString name = nameAt(tokens, &after);
        if (name.compare(column, Qt::CaseInsensitive) == 0) {
            if (after + 1 < to && isPunct(tokens[after], '=') && employeeOf(tokens[after + 1], values, &id)) {
                write->employees.push_back(id);
                write->known = true;
            } else if (after + 1 < to && isWord(tokens[after], "IN") && isPunct(tokens[after + 1], '(')) {
                for (size_t j = after + 2; j < to && !isPunct(tokens[j], ')'); ++j) {
                    if (isPunct(tokens[j], ','))
                        continue;
                    if (!employeeOf(tokens[j], values, &id))
                        break;
                    write->employees.push_back(id);
                    write->known = true;
                }
            }
        }
        i = after - 1;
    }
}

// The place of the column in an INSERT's list of columns (the index at its "("), -1 when it
// is not given; the index moves past the list.
int insertedColumn(const std::vector<Token>& tokens, size_t* i, size_t end, const QString& column)
{
    int position = -1;
    int index = 0;
    for (++*i; *i < end && !isPunct(tokens[*i], ')'); ++*i) {
        if (isPunct(tokens[*i], ',')) {
            ++index;
            continue;
        }
        size_t at = *i;
        if (nameAt(tokens, &at).compare(column, Qt::CaseInsensitive) == 0)
            position = index;
        *i = at - 1;
    }
    ++*i;
    return position;
}

void readInsert(const std::vector<Token>& tokens, size_t i, size_t end, const QString& column,
                const std::vector<QVariant>& values, Write* write)
{
    if (i >= end || !isPunct(tokens[i], '('))
        return;
    const int position = insertedColumn(tokens, &i, end, column);
    if (position < 0 && i < end && isWord(tokens[i], "VALUES")) {
        // No employee's id given: the row is nobody's (a general diary action, an applicant).
        write->known = true;
        return;
    }
    if (position < 0 || i >= end || !isWord(tokens[i], "VALUES")) {
        // INSERT ... SELECT: the condition of the select may still name him.
        employeesOfCondition(tokens, i, end, column, values, write);
        return;
    }
    // Every row of VALUES (...), (...).
    for (++i; i < end; ++i) {
        if (!isPunct(tokens[i], '('))
            continue;
        int at = 0;
        int depth = 0;
        bool found = false;
        for (++i; i < end; ++i) {
            if (isPunct(tokens[i], '('))
                ++depth;
            else if (isPunct(tokens[i], ')') && depth-- == 0)
                break;
            else if (depth == 0 && isPunct(tokens[i], ','))
                ++at;
            else if (depth == 0 && at == position && !found) {
                long id = 0;
                found = true;
                if (employeeOf(tokens[i], values, &id) &&
                    (i + 1 >= end || isPunct(tokens[i + 1], ',') || isPunct(tokens[i + 1], ')'))) {
                    write->employees.push_back(id);
                    write->known = true;
                } else {
                    write->known = false;
                    write->employees.clear();
                    return;
                }
            }
        }
    }
}

// The employee an UPDATE sets the table's employee column to, added to those it needs held:
// a row it moves to him, or links to him, is his from then on. A value the check cannot
// read (an expression) leaves the write not known.
void employeeSet(const std::vector<Token>& tokens, size_t from, size_t to, const QString& column,
                 const std::vector<QVariant>& values, Write* write)
{
    if (from >= to || !isWord(tokens[from], "SET"))
        return;
    int depth = 0;
    for (size_t i = from + 1; i < to; ++i) {
        if (isPunct(tokens[i], '('))
            ++depth;
        else if (isPunct(tokens[i], ')'))
            --depth;
        if (depth != 0 || !isName(tokens[i]) || (i > from + 1 && !isPunct(tokens[i - 1], ',')))
            continue;
        size_t at = i;
        if (nameAt(tokens, &at).compare(column, Qt::CaseInsensitive) != 0 || at >= to || !isPunct(tokens[at], '='))
            continue;
        long id = 0;
        const bool alone = at + 2 >= to || isPunct(tokens[at + 2], ',');
        if (alone && at + 1 < to && isWord(tokens[at + 1], "NULL"))
            continue;
        if (alone && at + 1 < to && employeeOf(tokens[at + 1], values, &id))
            write->employees.push_back(id);
        else
            write->known = false;
    }
}

// Whether the table's rows outlive the employee by design (EmployeeColumnKind::Kept).
bool keptTable(const QString& table)
{
    for (const EmployeeColumn& c : EmployeeTables())
        if (c.kind == EmployeeColumnKind::Kept && c.table.compare(table, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString nameOfTable(const QString& table)
{
    return QLatin1Char('[') + table + QLatin1Char(']');
}

// One write statement of the text: its table, where the rest begins (after the table's name)
// and ends, and whether it inserts or updates (else it deletes).
struct WriteStatement {
    QString table;
    size_t rest = 0;
    size_t end = 0;
    bool insert = false;
    bool update = false;
};

// The write statements of a text (several when statements are sent together); none for a
// text that never says INSERT, UPDATE or DELETE (most are reads), which is not taken apart.
std::vector<WriteStatement> writeStatementsOf(const QString& sql, std::vector<Token>& tokens)
{
    std::vector<WriteStatement> statements;
    if (!sql.contains(QLatin1String("INSERT"), Qt::CaseInsensitive) &&
        !sql.contains(QLatin1String("UPDATE"), Qt::CaseInsensitive) &&
        !sql.contains(QLatin1String("DELETE"), Qt::CaseInsensitive))
        return statements;
    tokens = tokensOf(sql);
    size_t start = 0;
    while (start < tokens.size()) {
        size_t end = start;
        while (end < tokens.size() && !isPunct(tokens[end], ';'))
            ++end;
        size_t i = start;
        start = end + 1;
        if (i >= end)
            continue;
        const bool insert = isWord(tokens[i], "INSERT");
        const bool update = isWord(tokens[i], "UPDATE");
        const bool remove = isWord(tokens[i], "DELETE");
        if (!insert && !update && !remove)
            continue;
        ++i;
        if ((insert && (i >= end || !isWord(tokens[i], "INTO"))) || (remove && (i >= end || !isWord(tokens[i], "FROM"))))
            continue;
        if (!update)
            ++i;
        WriteStatement statement;
        statement.table = nameAt(tokens, &i);
        statement.rest = i;
        statement.end = end;
        statement.insert = insert;
        statement.update = update;
        statements.push_back(statement);
    }
    return statements;
}

// The keys a condition names for the column: "column = value" (either way round).
QStringList keysOfCondition(const std::vector<Token>& tokens, size_t from, size_t to, const QString& column,
                            const std::vector<QVariant>& values)
{
    QStringList keys;
    for (size_t i = from; i < to; ++i) {
        QString key;
        if (i + 2 < to && keyOf(tokens[i], values, &key) && isPunct(tokens[i + 1], '=')) {
            size_t at = i + 2;
            if (nameAt(tokens, &at).compare(column, Qt::CaseInsensitive) == 0)
                keys << key;
            continue;
        }
        if (!isName(tokens[i]))
            continue;
        size_t after = i;
        if (nameAt(tokens, &after).compare(column, Qt::CaseInsensitive) == 0 && after + 1 < to) {
            if (isPunct(tokens[after], '=') && keyOf(tokens[after + 1], values, &key)) {
                keys << key;
            } else if (isWord(tokens[after], "IN") && isPunct(tokens[after + 1], '(')) {
                // "column IN (a, b)": each a key; a subselect names none.
                for (size_t j = after + 2; j < to && !isPunct(tokens[j], ')'); ++j) {
                    if (isPunct(tokens[j], ','))
                        continue;
                    if (!keyOf(tokens[j], values, &key))
                        break;
                    keys << key;
                }
            }
        }
        i = after - 1;
    }
    return keys;
}

// The keys an INSERT's VALUES give the column, one a row; none when the column is not given.
QStringList keysOfInsert(const std::vector<Token>& tokens, size_t i, size_t end, const QString& column,
                         const std::vector<QVariant>& values)
{
    QStringList keys;
    if (i >= end || !isPunct(tokens[i], '('))
        return keys;
    const int position = insertedColumn(tokens, &i, end, column);
    if (position < 0 || i >= end || !isWord(tokens[i], "VALUES"))
        return keys;
    for (++i; i < end; ++i) {
        if (!isPunct(tokens[i], '('))
            continue;
        int at = 0;
        int depth = 0;
        for (++i; i < end; ++i) {
            QString key;
            if (isPunct(tokens[i], '('))
                ++depth;
            else if (isPunct(tokens[i], ')') && depth-- == 0)
                break;
            else if (depth == 0 && isPunct(tokens[i], ','))
                ++at;
            else if (depth == 0 && at == position && keyOf(tokens[i], values, &key))
                keys << key;
        }
    }
    return keys;
}

// Recruitment's owners, as the list names them: an applicant owns the rows of his tables, a
// vacancy those of its own; a new applicant is a row of his vacancy.
bool recruitmentOwner(const QString& owner)
{
    return owner == QLatin1String("applicant") || owner == QLatin1String("vacancy");
}

// What is wrong with one write of a recruitment owner's rows; empty when nothing is.
// The WHERE of a statement's tokens from i on; end when it has none.
size_t whereOf(const std::vector<Token>& tokens, size_t i, size_t end)
{
    while (i < end && !isWord(tokens[i], "WHERE"))
        ++i;
    return i;
}

// A condition false by itself ("WHERE 1 = 0", a hold's write that changes no row) writes
// nothing.
bool writesNoRow(const std::vector<Token>& tokens, size_t where, size_t end)
{
    return where + 4 == end && tokens[where + 1].text == QLatin1String("1") && isPunct(tokens[where + 2], '=') &&
           tokens[where + 3].text == QLatin1String("0");
}

QString ownerFault(CDatabase& db, const QString& sql, const std::vector<QVariant>& values,
                   const std::vector<Token>& tokens, size_t i, size_t end, bool insert, const QString& table)
{
    const TableGuardEntry* owned = TableGuardOf(table);
    if (!owned || owned->guard != TableGuard::OwnerHold || !recruitmentOwner(owned->owner))
        return {};
    const bool byApplicant = owned->owner == QLatin1String("applicant");
    const auto held = [&db](const QString& owner, const QString& key) {
        return db.Holds(owner + QLatin1Char(':') + (owner == QLatin1String("vacancy") ? db.textKey(key) : key));
    };
    const auto fault = [&](const QString& what) {
        return QStringLiteral("A row of [%1] written %2: %3").arg(table, what, sql);
    };
    const size_t where = whereOf(tokens, i, end);
    if (!insert && writesNoRow(tokens, where, end))
        return {};
    if (!db.InTransaction())
        return fault(QStringLiteral("outside a transaction"));
    QStringList applicants, vacancies;
    if (insert) {
        // A new applicant is his vacancy's row; a new vacancy is its own, made under the hold
        // of its typed reference, so that no second maker writes under it meanwhile.
        if (byApplicant && table.compare(QLatin1String("Applicant"), Qt::CaseInsensitive) != 0)
            applicants = keysOfInsert(tokens, i, end, QStringLiteral("ApplicantID"), values);
        else
            vacancies = keysOfInsert(tokens, i, end, QStringLiteral("VacancyRef"), values);
        if (applicants.isEmpty() && vacancies.isEmpty())
            return fault(QStringLiteral("that names no owner (mark its statement with the reason it needs no hold)"));
    } else {
        if (byApplicant)
            applicants = keysOfCondition(tokens, where, end, QStringLiteral("ApplicantID"), values);
        // Found by their vacancy alone (its delete), rows need the vacancy's hold.
        if (applicants.isEmpty())
            vacancies = keysOfCondition(tokens, where, end, QStringLiteral("VacancyRef"), values);
        if (applicants.isEmpty() && vacancies.isEmpty())
            return fault(QStringLiteral("that names no one applicant or vacancy (mark its statement with the reason it "
                                        "needs no hold)"));
    }
    for (const QString& id : applicants)
        if (id.toLong() > 0 && !held(QStringLiteral("applicant"), id))
            return fault(QStringLiteral("without holding applicant %1").arg(id));
    for (const QString& ref : vacancies)
        if (!ref.isEmpty() && !held(QStringLiteral("vacancy"), ref))
            return fault(QStringLiteral("without holding vacancy %1").arg(ref));
    return {};
}

// The first entry of the owner in the list: its own record.
const TableGuardEntry* recordOf(const QString& owner)
{
    for (const TableGuardEntry& entry : TableGuards())
        if (entry.owner == owner)
            return &entry;
    return nullptr;
}

// What is wrong with one write of a table the list guards by its owner's hold (a course, a
// user, a profile, a payroll profile, a budget year, a training budget, a TNA profile; the
// employee's and recruitment's owners have their rules above); empty when nothing is. The
// owner is named by the table's owner columns in the condition or the VALUES, every column of
// its key; the owner's own row made or deleted holds itself (the row is the transaction's
// until it ends).
QString listedOwnerFault(CDatabase& db, const QString& sql, const std::vector<QVariant>& values,
                         const std::vector<Token>& tokens, const WriteStatement& statement)
{
    const size_t i = statement.rest, end = statement.end;
    const bool insert = statement.insert;
    const QString& table = statement.table;
    const TableGuardEntry* guard = TableGuardOf(table);
    if (!guard || guard->guard != TableGuard::OwnerHold || guard->ownerColumns.isEmpty() ||
        recruitmentOwner(guard->owner))
        return {};
    const auto fault = [&](const QString& what) {
        return QStringLiteral("A row of [%1] written %2: %3").arg(table, what, sql);
    };
    const size_t where = whereOf(tokens, i, end);
    if (!insert && writesNoRow(tokens, where, end))
        return {};
    if (!db.InTransaction())
        return fault(QStringLiteral("outside a transaction"));
    // The owner's own row: made or deleted, it holds the owner from then on (its delete then
    // counts its uses again); its own columns are guarded by the changed-since-read check, as
    // the list says: an update is the recordset's own write of the row as read, a hold (each
    // column set to itself), or marked with the other way its condition finds the row as read.
    const bool ownRow = recordOf(guard->owner) == guard;
    if (ownRow && statement.update) {
        const QString prefix = table.toLower() + QLatin1Char('.');
        const QStringList written = ColumnsChangedOf(sql);
        const bool hold = std::none_of(written.begin(), written.end(),
                                       [&](const QString& column) { return column.startsWith(prefix); });
        if (hold || WrittenThroughRecordsetCheck() || GuardKeptAnotherWay::Active())
            return {};
        return fault(QStringLiteral("around the recordset's changed-since-read check (write it through the "
                                    "recordset, or mark its statement with the way its condition finds the row as "
                                    "read)"));
    }
    std::vector<QStringList> columns;
    for (const QString& column : guard->ownerColumns)
        columns.push_back(insert ? keysOfInsert(tokens, i, end, column, values)
                                 : keysOfCondition(tokens, where, end, column, values));
    const qsizetype owners = columns.front().size();
    for (const QStringList& keys : columns)
        if (keys.size() != owners)
            return fault(QStringLiteral("that names no one %1 (mark its statement with the reason it needs no hold)")
                             .arg(guard->owner));
    // A delegate's rows found by him alone (his delete) are written under his hold: every
    // writer of a place holds its delegate after its course, so his hold stands for theirs.
    const QString employeeColumn = EmployeeColumnOf(table);
    if (owners == 0 && !insert && !employeeColumn.isEmpty()) {
        const QStringList employees = keysOfCondition(tokens, where, end, employeeColumn, values);
        if (!employees.isEmpty() && std::all_of(employees.begin(), employees.end(), [&db](const QString& id) {
                return db.Holds(QStringLiteral("employee:") + id);
            }))
            return {};
    }
    if (owners == 0)
        return fault(QStringLiteral("that names no %1 (mark its statement with the reason it needs no hold)")
                         .arg(guard->owner));
    const bool holdsItself = ownRow;
    for (qsizetype n = 0; n < owners; ++n) {
        QStringList key;
        for (const QStringList& keys : columns)
            key << db.textKey(keys.at(n));
        const QString held = HeldOwnerName(guard->owner, key);
        if (holdsItself)
            db.NoteHeld(held);
        else if (!db.Holds(held))
            return fault(QStringLiteral("without holding %1 %2").arg(guard->owner, key.join(QLatin1Char('|'))));
    }
    return {};
}

// Each assignment of an UPDATE's SET (a = ..., b = ...: each name after SET or a comma at depth
// 0) but one of a column to itself, a hold's: the column as named, where its name begins and
// where its value begins and ends.
struct Assignment {
    QString column;
    size_t name = 0, value = 0, end = 0;
};
std::vector<Assignment> assignmentsOf(const std::vector<Token>& tokens, const WriteStatement& statement, size_t where)
{
    std::vector<Assignment> assignments;
    int depth = 0;
    for (size_t i = statement.rest + 1; i < where; ++i) {
        if (isPunct(tokens[i], '('))
            ++depth;
        else if (isPunct(tokens[i], ')'))
            --depth;
        if (depth != 0 || !isName(tokens[i]) || !(isWord(tokens[i - 1], "SET") || isPunct(tokens[i - 1], ',')))
            continue;
        size_t at = i;
        const QString column = nameAt(tokens, &at);
        if (at >= where || !isPunct(tokens[at], '='))
            continue;
        size_t value = at + 1;
        const bool itself = value < where && isName(tokens[value]) &&
                            nameAt(tokens, &value).compare(column, Qt::CaseInsensitive) == 0 &&
                            (value >= where || isPunct(tokens[value], ','));
        if (itself)
            continue;
        size_t stop = at + 1;
        for (int d = 0; stop < where && !(d == 0 && isPunct(tokens[stop], ',')); ++stop)
            d += isPunct(tokens[stop], '(') ? 1 : isPunct(tokens[stop], ')') ? -1 : 0;
        assignments.push_back({column, i, at + 1, stop});
    }
    return assignments;
}

// The columns an UPDATE's SET writes, in lower case; not one set to itself, a hold's.
QStringList setColumnsOf(const std::vector<Token>& tokens, const WriteStatement& statement, size_t where)
{
    QStringList columns;
    for (const Assignment& a : assignmentsOf(tokens, statement, where))
        columns << a.column.toLower();
    return columns;
}

// The text users write at length, by table (lower case): every column the schema declares a
// memo, and every notes column whatever its size.
const QHash<QString, QSet<QString>>& longTextColumns()
{
    static const QHash<QString, QSet<QString>> columns = [] {
        initialiseSchemaScripts();
        QHash<QString, QSet<QString>> found;
        static const QRegularExpression table(QStringLiteral(R"(^CREATE TABLE \[([^\]]+)\])"));
        // A statement is one line: each column follows the "(" or a comma.
        static const QRegularExpression column(QStringLiteral(R"([(,]\s*\[([^\]]+)\]\s+(\w+))"));
        for (const QFileInfo& script : QDir(QStringLiteral(":/schema")).entryInfoList({QStringLiteral("*.sql")})) {
            QFile file(script.filePath());
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            for (const QString& statement : Schema::statementsOf(QString::fromUtf8(file.readAll()))) {
                const QRegularExpressionMatch created = table.match(statement);
                if (!created.hasMatch())
                    continue;
                for (auto it = column.globalMatch(statement); it.hasNext();) {
                    const QRegularExpressionMatch declared = it.next();
                    if (declared.captured(2).compare(QLatin1String("MEMO"), Qt::CaseInsensitive) == 0 ||
                        declared.captured(1).compare(QLatin1String("Notes"), Qt::CaseInsensitive) == 0)
                        found[created.captured(1).toLower()].insert(declared.captured(1).toLower());
                }
            }
        }
        return found;
    }();
    return columns;
}

// Where a fault goes: the running test's failure, or the soak's record of its broken invariants.
std::function<void(const QString&)>& reporter()
{
    static std::function<void(const QString&)> report;
    return report;
}

// Whether the checks of a guard's kind reach a statement: not when it is marked, nor on
// another user's connection, nor for a fixture's ExecuteSQL outside a transaction.
bool guardKindChecked(CDatabase& db, bool throughExecuteSql)
{
    return !GuardKeptAnotherWay::Active() && !MessageBoxRecorder::IsAnotherUsersConnection(&db) &&
           (db.InTransaction() || !throughExecuteSql);
}

// Whether an INSERT gives its rows as VALUES, past its list of columns: it writes them or
// fails, whatever its count.
bool insertsValues(const std::vector<Token>& tokens, const WriteStatement& statement)
{
    size_t i = statement.rest;
    if (i < statement.end && isPunct(tokens[i], '(')) {
        for (int depth = 0; i < statement.end; ++i) {
            if (isPunct(tokens[i], '('))
                ++depth;
            else if (isPunct(tokens[i], ')') && --depth == 0)
                break;
        }
        ++i;
    }
    return i < statement.end && isWord(tokens[i], "VALUES");
}

void reportUnreadCount(const QString& what)
{
    reporter()(what);
}

std::function<void(CDatabase&, const QString&, const std::vector<QVariant>&)>& statementNote()
{
    static std::function<void(CDatabase&, const QString&, const std::vector<QVariant>&)> note;
    return note;
}

void checkWrite(CDatabase& db, const QString& sql, const std::vector<QVariant>& values)
{
    if (statementNote())
        statementNote()(db, sql, values);
    const bool given = GivenThroughExecuteSQL();
    QString fault = FaultOf(db, sql, values, given);
    if (fault.isEmpty())
        fault = RecruitmentFaultOf(db, sql, values, given);
    if (fault.isEmpty())
        fault = OwnerFaultOf(db, sql, values, given);
    if (fault.isEmpty())
        fault = RecordsetCheckFaultOf(db, sql, values, given);
    if (fault.isEmpty())
        fault = CodeFaultOf(db, sql, values, given);
    if (fault.isEmpty())
        fault = LongTextFaultOf(db, sql, values, given);
    if (fault.isEmpty())
        fault = TypedTextFaultOf(db, sql, given);
    if (!fault.isEmpty())
        reporter()(fault);
}

} // namespace

QString TypedTextFaultOf(CDatabase& db, const QString& sql, bool throughExecuteSql)
{
    if ((!db.InTransaction() && throughExecuteSql) || !sql.contains(QLatin1String(kTypedMarker)))
        return {};
    return QStringLiteral("Typed text in a statement's text rather than its values: %1").arg(sql);
}

QString FaultOf(CDatabase& db, const QString& sql, const std::vector<QVariant>& values, bool throughExecuteSql)
{
    if (EmployeeWriteNeedsNoHold::Active() || MessageBoxRecorder::IsAnotherUsersConnection(&db) ||
        (!db.InTransaction() && throughExecuteSql))
        return {};
    for (const Write& write : WritesOf(sql, values)) {
        // Nobody's row (a general diary action, an applicant found by other columns).
        if (write.known && write.employees.empty())
            continue;
        // A statement of its own commits at once: nothing held him while it was written.
        if (!db.InTransaction())
            return QStringLiteral("A row of %1 written outside a transaction: %2").arg(nameOfTable(write.table), sql);
        if (!write.known)
            return QStringLiteral("A row of %1 written that names no one employee (mark its statement with the "
                                  "reason it needs no hold): %2")
                .arg(nameOfTable(write.table), sql);
        for (long id : write.employees)
            if (!db.Holds(QStringLiteral("employee:%1").arg(id)))
                return QStringLiteral("A row of %1 written without holding employee %2: %3")
                    .arg(nameOfTable(write.table))
                    .arg(id)
                    .arg(sql);
    }
    return {};
}

QString RecruitmentFaultOf(CDatabase& db, const QString& sql, const std::vector<QVariant>& values,
                           bool throughExecuteSql)
{
    if (EmployeeWriteNeedsNoHold::Active() || MessageBoxRecorder::IsAnotherUsersConnection(&db) ||
        (!db.InTransaction() && throughExecuteSql))
        return {};
    std::vector<Token> tokens;
    for (const WriteStatement& statement : writeStatementsOf(sql, tokens)) {
        const QString fault =
            ownerFault(db, sql, values, tokens, statement.rest, statement.end, statement.insert, statement.table);
        if (!fault.isEmpty())
            return fault;
    }
    return {};
}

QString OwnerFaultOf(CDatabase& db, const QString& sql, const std::vector<QVariant>& values, bool throughExecuteSql)
{
    if (EmployeeWriteNeedsNoHold::Active() || MessageBoxRecorder::IsAnotherUsersConnection(&db) ||
        (!db.InTransaction() && throughExecuteSql))
        return {};
    std::vector<Token> tokens;
    for (const WriteStatement& statement : writeStatementsOf(sql, tokens)) {
        const QString fault = listedOwnerFault(db, sql, values, tokens, statement);
        if (!fault.isEmpty())
            return fault;
    }
    return {};
}

QString RowCountWanted(CDatabase& db, const QString& sql, const std::vector<QVariant>& values)
{
    (void)values;
    if (!guardKindChecked(db, GivenThroughExecuteSQL()))
        return {};
    std::vector<Token> tokens;
    for (const WriteStatement& statement : writeStatementsOf(sql, tokens)) {
        const TableGuardEntry* guard = TableGuardOf(statement.table);
        if (!guard || guard->guard != TableGuard::ConditionalStatement)
            continue;
        if (statement.insert ? insertsValues(tokens, statement)
                             : writesNoRow(tokens, whereOf(tokens, statement.rest, statement.end), statement.end))
            continue;
        return QStringLiteral("A write of [%1] whose row count was never read (read it, or mark its statement with "
                              "the reason it tells nothing): %2")
            .arg(statement.table, sql);
    }
    return {};
}

QString RecordsetCheckFaultOf(CDatabase& db, const QString& sql, const std::vector<QVariant>& values,
                              bool throughExecuteSql)
{
    (void)values;
    if (!guardKindChecked(db, throughExecuteSql) || WrittenThroughRecordsetCheck())
        return {};
    std::vector<Token> tokens;
    for (const WriteStatement& statement : writeStatementsOf(sql, tokens)) {
        const TableGuardEntry* guard = TableGuardOf(statement.table);
        if (!guard || guard->guard != TableGuard::ChangedSinceRead || statement.insert ||
            writesNoRow(tokens, whereOf(tokens, statement.rest, statement.end), statement.end))
            continue;
        return QStringLiteral("A row of [%1] written around the recordset's changed-since-read check (write it "
                              "through the recordset, or mark its statement with the reason it needs not): %2")
            .arg(statement.table, sql);
    }
    return {};
}

QString CodeFaultOf(CDatabase& db, const QString& sql, const std::vector<QVariant>& values, bool throughExecuteSql)
{
    // CDatabase::ExecuteSQL is the fixtures' road alone (their own data, their codes made first).
    if (throughExecuteSql || MessageBoxRecorder::IsAnotherUsersConnection(&db) || !db.InTransaction())
        return {};
    // A row held as read writes one of its columns over with the value it was read with: it
    // gives no code, it keeps the one it had. A text column's as-read condition stands in
    // parentheses (ExactlyAsRead).
    static const QRegularExpression heldAsRead(
        QStringLiteral(R"(^UPDATE\s+\S+\s+SET\s+(\S+)\s*=\s*\?\s+WHERE\s+\(?([^\s()]+)\s*=\s*\?)"),
        QRegularExpression::CaseInsensitiveOption);
    // Every part of a batch joined with ';', each with its own parameters.
    for (const StatementPart& part : StatementParts(sql, values)) {
        const std::vector<QVariant>& own = part.values;
        if (const auto m = heldAsRead.match(part.sql.trimmed());
            m.hasMatch() && m.captured(1) == m.captured(2) && own.size() >= 2 && own[0] == own[1])
            continue;
        QString table;
        QStringList columns;
        std::vector<QVariant> given;
        if (!StatementValues(part.sql, own, &table, &columns, &given))
            continue;
        for (const CodeNamed& code : CodesNamed(table, columns, given))
            if (!HoldsCode(db, code))
                return QStringLiteral("A %1 written into [%2].[%3] without finding it in [%4] under the hold "
                                      "(HoldCodesWritten): %5")
                    .arg(code.ref->noun, code.ref->table, code.ref->column, code.ref->codeTable, sql);
    }
    return {};
}

// The columns a condition finds as read: "column = value" (a parameter or a literal), or
// "column IS NULL" for one read empty; in lower case. A column only mentioned ("IS NOT NULL",
// "LIKE", a function of it) is not compared with what the window read.
QSet<QString> comparedAsRead(const std::vector<Token>& tokens, size_t where, size_t end)
{
    QSet<QString> compared;
    for (size_t i = where + 1; i < end;) {
        if (!isName(tokens[i]) || isWord(tokens[i], "AND") || isWord(tokens[i], "OR") ||
            isWord(tokens[i], "NOT")) {
            ++i;
            continue;
        }
        const QString column = nameAt(tokens, &i);
        if (i + 1 >= end)
            break;
        const Token& value = tokens[i + 1];
        if ((isPunct(tokens[i], '=') &&
             (value.kind == Token::Marker || value.kind == Token::Text || value.kind == Token::Number)) ||
            (isWord(tokens[i], "IS") && isWord(value, "NULL")))
            compared.insert(column.toLower());
    }
    return compared;
}

QString LongTextFaultOf(CDatabase& db, const QString& sql, const std::vector<QVariant>& values, bool throughExecuteSql)
{
    (void)values;
    // CDatabase::ExecuteSQL is the fixtures' road. The program writes long text only inside a
    // transaction: a statement of its own commits at once, before its owner's hold or the
    // save's other rows, so one outside a transaction is a fault like one not found as read.
    if (throughExecuteSql || GuardKeptAnotherWay::Active() ||
        MessageBoxRecorder::IsAnotherUsersConnection(&db))
        return {};
    std::vector<Token> tokens;
    for (const WriteStatement& statement : writeStatementsOf(sql, tokens)) {
        if (!statement.update)
            continue;
        const auto longText = longTextColumns().constFind(statement.table.toLower());
        const TableGuardEntry* guard = TableGuardOf(statement.table);
        if (longText == longTextColumns().constEnd() || (guard && guard->guard == TableGuard::OneWriter))
            continue;
        const size_t where = whereOf(tokens, statement.rest, statement.end);
        if (writesNoRow(tokens, where, statement.end))
            continue;
        const QSet<QString> compared = comparedAsRead(tokens, where, statement.end);
        for (const QString& column : setColumnsOf(tokens, statement, where)) {
            if (!longText->contains(column))
                continue;
            if (!db.InTransaction())
                return QStringLiteral("[%1].[%2] written outside a transaction: %3")
                    .arg(statement.table, column, sql);
            if (!compared.contains(column))
                return QStringLiteral(
                           "[%1].[%2] written over without finding it as read (compare it with the value "
                           "as read in the condition, or mark the statement with the reason it needs "
                           "not): %3")
                    .arg(statement.table, column, sql);
        }
    }
    return {};
}

std::vector<Write> WritesOf(const QString& sql, const std::vector<QVariant>& values)
{
    std::vector<Write> writes;
    std::vector<Token> tokens;
    for (const WriteStatement& statement : writeStatementsOf(sql, tokens)) {
        const size_t i = statement.rest, end = statement.end;
        const bool insert = statement.insert, update = statement.update;
        Write write;
        write.table = statement.table;
        const QString column = EmployeeColumnOf(write.table);
        if (column.isEmpty())
            continue;
        if (insert) {
            readInsert(tokens, i, end, column, values, &write);
        } else {
            const size_t where = whereOf(tokens, i, end);
            if (writesNoRow(tokens, where, end))
                continue;
            employeesOfCondition(tokens, where, end, column, values, &write);
            // The rows of a kept table outlive their employee, so a condition that names
            // nobody finds rows that need no one's hold; an employee the write names, or
            // links a row to, still needs his.
            if (!write.known && keptTable(write.table))
                write.known = true;
            if (update)
                employeeSet(tokens, i, where, column, values, &write);
        }
        // 0 (and below) stands for no employee where the schema allows one to be missing.
        std::erase_if(write.employees, [](long id) { return id <= 0; });
        writes.push_back(write);
    }
    return writes;
}

QStringList ColumnsChangedOf(const QString& sql)
{
    QStringList columns;
    std::vector<Token> tokens;
    for (const WriteStatement& statement : writeStatementsOf(sql, tokens)) {
        if (statement.insert)
            continue;
        const QString table = statement.table.toLower();
        const size_t where = whereOf(tokens, statement.rest, statement.end);
        if (writesNoRow(tokens, where, statement.end))
            continue;
        if (!statement.update) {
            columns << table;
            continue;
        }
        for (const QString& column : setColumnsOf(tokens, statement, where))
            columns << table + QLatin1Char('.') + column;
    }
    return columns;
}

namespace {

// Whether a column as read (its text) and the value an UPDATE gives it differ.
bool Differs(QString read, const QVariant& given)
{
    if (given.isNull() || !given.isValid())
        return !read.isEmpty();
    if (given.typeId() == QMetaType::Bool) {
        const QString flag = read.trimmed().toLower();
        return (flag == QLatin1String("1") || flag == QLatin1String("-1") || flag == QLatin1String("t") ||
                flag == QLatin1String("true")) != given.toBool();
    }
    QString value = given.toString();
    bool readNumber = false, givenNumber = false;
    const double a = read.toDouble(&readNumber), b = value.toDouble(&givenNumber);
    if (readNumber && givenNumber)
        return std::abs(a - b) > 1e-9;
    // A day as the engine gives it back and as the program binds it.
    for (QString* text : {&read, &value})
        for (const char* midnight : {" 00:00:00", "T00:00:00", ".000"})
            if (text->endsWith(QLatin1String(midnight)))
                text->chop(qsizetype(std::strlen(midnight)));
    return read != value;
}

} // namespace

QStringList ColumnsChangedOf(CDatabase& db, const QString& sql, const std::vector<QVariant>& values)
{
    QStringList columns;
    std::vector<Token> tokens;
    const auto text = [&](size_t from, size_t to) {
        return sql.mid(tokens[from].at, tokens[to - 1].to - tokens[from].at);
    };
    // The values bound in the statement's condition, in their order.
    const auto boundIn = [&](size_t from, size_t to) {
        std::vector<QVariant> bound;
        for (size_t i = from; i < to; ++i)
            if (tokens[i].kind == Token::Marker && size_t(tokens[i].marker) < values.size())
                bound.push_back(values[size_t(tokens[i].marker)]);
        return bound;
    };
    for (const WriteStatement& statement : writeStatementsOf(sql, tokens)) {
        const size_t where = whereOf(tokens, statement.rest, statement.end);
        if (statement.insert || writesNoRow(tokens, where, statement.end) || statement.rest == 0)
            continue;
        if (!statement.update) {
            // A DELETE's rows go whatever they held: it changes whether a row is there where it
            // finds one (or the look cannot tell).
            bool found = true;
            try {
                OdbcStatement st(db);
                st.prepare(QStringLiteral("SELECT 1 FROM %1 %2")
                               .arg(text(statement.rest - 1, statement.rest),
                                    where < statement.end ? text(where, statement.end) : QString()));
                st.bindParameters(boundIn(where, statement.end));
                st.execute();
                found = st.fetch();
                // Closed before the statement it looks for runs: a cursor left open on SQLite
                // keeps the transaction from committing.
                st.closeCursor();
            } catch (const CDBException&) {
            }
            if (found)
                columns << statement.table.toLower();
            continue;
        }
        // Each SET column with the value it is given (none for an expression) and its text.
        QStringList named, plain;
        std::vector<std::optional<QVariant>> given;
        for (const Assignment& a : assignmentsOf(tokens, statement, where)) {
            std::optional<QVariant> value;
            const Token& t = tokens[a.value];
            if (a.end != a.value + 1)
                ; // an expression
            else if (t.kind == Token::Marker && size_t(t.marker) < values.size())
                value = values[size_t(t.marker)];
            else if (t.kind == Token::Text || t.kind == Token::Number)
                value = t.text;
            else if (isWord(t, "TRUE") || isWord(t, "FALSE"))
                value = isWord(t, "TRUE");
            else if (isWord(t, "NULL"))
                value = QVariant();
            named << text(a.name, a.value - 1);
            plain << statement.table.toLower() + QLatin1Char('.') + a.column.toLower();
            given.push_back(value);
        }
        if (named.isEmpty())
            continue;
        const std::vector<QVariant> bound = boundIn(where, statement.end);
        std::vector<bool> changed(named.size(), false);
        try {
            OdbcStatement st(db);
            st.prepare(QStringLiteral("SELECT %1 FROM %2 %3")
                           .arg(named.join(QStringLiteral(", ")), text(statement.rest - 1, statement.rest),
                                where < statement.end ? text(where, statement.end) : QString()));
            st.bindParameters(bound);
            st.execute();
            while (st.fetch())
                for (qsizetype c = 0; c < named.size(); ++c)
                    if (!given[size_t(c)] || Differs(st.getText(SQLUSMALLINT(c + 1)), *given[size_t(c)]))
                        changed[size_t(c)] = true;
        } catch (const CDBException&) {
            std::fill(changed.begin(), changed.end(), true);
        }
        for (qsizetype c = 0; c < named.size(); ++c)
            if (changed[size_t(c)])
                columns << plain.at(c);
    }
    return columns;
}

void NoteStatements(std::function<void(CDatabase& db, const QString& sql, const std::vector<QVariant>& values)> note)
{
    statementNote() = std::move(note);
}

void Install()
{
    Install([](const QString& fault) { QTest::qFail(qPrintable(fault), __FILE__, __LINE__); });
}

void Install(std::function<void(const QString&)> report)
{
    reporter() = std::move(report);
    // Made now, before a program under test sets its exit hook: statics made after it are gone
    // when it runs, and its release of the marks still writes through the check.
    longTextColumns();
    CDatabase::SetHoldsNoted(true);
    OdbcStatement::SetObserver(&checkWrite);
    OdbcStatement::SetRowCountObserver(&RowCountWanted, &reportUnreadCount);
}

} // namespace WriteCheck
