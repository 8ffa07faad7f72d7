#include "SqlScan.h"

#include "SqlTokenizer.h"

#include <QList>

namespace {

struct Word {
    qsizetype start;
    qsizetype end;
    int depth;
};

// Every bare word of the statement with its parenthesis depth; quoted texts, [names],
// "names" and #dates# are skipped.
QList<Word> words(const QString& sql)
{
    QList<Word> result;
    int depth = 0;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('#')) {
            const qsizetype close = sql.indexOf(c, i + 1);
            i = close < 0 ? n : close + 1;
        } else if (c == QLatin1Char('[')) {
            const qsizetype close = sql.indexOf(QLatin1Char(']'), i + 1);
            result.append({i, close < 0 ? n : close + 1, depth});
            i = close < 0 ? n : close + 1;
        } else if (c == QLatin1Char('(')) {
            ++depth;
            ++i;
        } else if (c == QLatin1Char(')')) {
            --depth;
            ++i;
        } else if (c == QLatin1Char(',')) {
            result.append({i, i + 1, depth});
            ++i;
        } else if (SqlTokenizer::isWordChar(c)) {
            qsizetype j = i;
            while (j < n && (SqlTokenizer::isWordChar(sql.at(j)) || sql.at(j) == QLatin1Char('-') || sql.at(j) == QLatin1Char('.')))
                ++j;
            result.append({i, j, depth});
            i = j;
        } else {
            ++i;
        }
    }
    return result;
}

bool is(const QString& sql, const Word& w, const char* keyword)
{
    return QStringView(sql).mid(w.start, w.end - w.start).compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

} // namespace

bool SqlScan::isSelect(const QString& sql)
{
    const QString t = sql.trimmed();
    return (t.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) && (t.size() == 6 || !SqlTokenizer::isWordChar(t.at(6)))) ||
           t.startsWith(QLatin1String("{CALL"), Qt::CaseInsensitive) ||
           t.startsWith(QLatin1String("WITH "), Qt::CaseInsensitive);
}

QString SqlScan::singleTable(const QString& sql)
{
    const QList<Word> ws = words(sql);
    qsizetype from = -1;
    for (qsizetype i = 0; i < ws.size(); ++i) {
        const Word& w = ws.at(i);
        if (w.depth != 0)
            continue;
        if (is(sql, w, "UNION") || is(sql, w, "GROUP") || is(sql, w, "DISTINCT") || is(sql, w, "JOIN"))
            return QString();
        if (from < 0 && is(sql, w, "FROM"))
            from = i;
    }
    if (from < 0 || from + 1 >= ws.size() || ws.at(from + 1).depth != 0)
        return QString();
    const Word& table = ws.at(from + 1);
    // A comma after the table (and its alias) means several tables.
    for (qsizetype i = from + 2; i < ws.size() && i <= from + 4; ++i) {
        const Word& w = ws.at(i);
        if (w.depth == 0 && sql.at(w.start) == QLatin1Char(','))
            return QString();
        if (w.depth == 0 && (is(sql, w, "WHERE") || is(sql, w, "ORDER")))
            break;
    }
    QString name = sql.mid(table.start, table.end - table.start);
    if (!name.startsWith(QLatin1Char('[')))
        name = QLatin1Char('[') + name + QLatin1Char(']');
    return name;
}

QString SqlScan::withFilterAndSort(const QString& sql, const QString& filter, const QString& sort)
{
    if (filter.trimmed().isEmpty() && sort.trimmed().isEmpty())
        return sql;
    qsizetype where = -1;
    qsizetype tail = sql.size(); // where GROUP BY / HAVING / ORDER BY begins
    qsizetype orderBy = -1;
    for (const Word& w : words(sql)) {
        if (w.depth != 0)
            continue;
        if (where < 0 && is(sql, w, "WHERE"))
            where = w.start;
        if (tail == sql.size() && (is(sql, w, "GROUP") || is(sql, w, "HAVING") || is(sql, w, "ORDER")))
            tail = w.start;
        if (is(sql, w, "ORDER"))
            orderBy = w.start;
    }
    QString head = sql.left(tail).trimmed();
    QString rest = sql.mid(tail).trimmed();
    if (!filter.trimmed().isEmpty())
        head += (where < 0 ? QStringLiteral(" WHERE (") : QStringLiteral(" AND (")) + filter + QLatin1Char(')');
    if (!sort.trimmed().isEmpty())
        rest += (orderBy < 0 ? QStringLiteral(" ORDER BY ") : QStringLiteral(", ")) + sort;
    return rest.isEmpty() ? head : head + QLatin1Char(' ') + rest.trimmed();
}
