#pragma once

#include "Database.h"
#include "OdbcStatement.h"

#include <QDate>
#include <QStringList>

// What the demonstration company's fills share: rows inserted 200 to a statement, and the
// SQL texts of their values. The demo writes only its own constants into these statements,
// never typed text.
namespace DemoRows {

class Rows
{
public:
    Rows(CDatabase& db, const char* head) : m_db(db), m_head(QString::fromLatin1(head)) {}
    ~Rows() = default;
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;

    void add(const QString& values)
    {
        m_rows << QLatin1Char('(') + values + QLatin1Char(')');
        if (m_rows.size() == 200)
            flush();
    }
    void add(const QStringList& values) { add(values.join(QStringLiteral(", "))); }
    void flush()
    {
        if (m_rows.isEmpty())
            return;
        OdbcStatement st(m_db);
        st.execDirect(m_db.rewrite(m_head + m_rows.join(QStringLiteral(", "))));
        m_rows.clear();
    }

private:
    CDatabase& m_db;
    QString m_head;
    QStringList m_rows;
};

// By hand: QDate::toString with a format costs more than storing the row.
inline QString sqlDate(const QDate& date)
{
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    const char text[] = {'#',
                         char('0' + y / 1000),
                         char('0' + y / 100 % 10),
                         char('0' + y / 10 % 10),
                         char('0' + y % 10),
                         '-',
                         char('0' + m / 10),
                         char('0' + m % 10),
                         '-',
                         char('0' + d / 10),
                         char('0' + d % 10),
                         '#'};
    return QString::fromLatin1(text, sizeof text);
}

inline QString quoted(const char* text)
{
    return QLatin1Char('\'') + QString::fromLatin1(text) + QLatin1Char('\'');
}

} // namespace DemoRows
