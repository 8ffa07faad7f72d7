#pragma once

#include "CodeListHarness.h"
#include "Database.h"
#include "OdbcStatement.h"
#include "PropertySheet.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>

// What the training tests share beyond the lookup lists' harness: waiting for a window that
// opens after another one closes, and reading amounts back.
namespace TrainingHarness {

// The test function (and its data row) running now.
inline QByteArray RunningTest()
{
    return QByteArray(QTest::currentTestFunction()) + '/' + QTest::currentDataTag();
}

// Runs body on the next modal window of kind W, once it is up (a window that opens when
// another one closes comes up a little later). The wait ends with the test function that
// started it: a wait for a window that never came must not answer a later test's window,
// nor run a body whose captures are gone.
template <class W> void whenUp(std::function<void(W*)> body, int tries = 200, QByteArray test = RunningTest())
{
    QTimer::singleShot(0, [body = std::move(body), tries, test]() mutable {
        if (RunningTest() != test)
            return;
        if (auto* window = qobject_cast<W*>(QApplication::activeModalWidget()))
            body(window);
        else if (tries > 0)
            whenUp<W>(std::move(body), tries - 1, test);
    });
}

// The modal sheet, if one is up.
inline CPropertySheet* Sheet()
{
    return qobject_cast<CPropertySheet*>(QApplication::activeModalWidget());
}

// The values of a one-column query of amounts, as "%.2f" texts in their order.
inline QStringList Amounts(const QString& sql)
{
    QStringList amounts;
    CTotalSet set;
    if (OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly))
        for (; !set.IsEOF(); set.MoveNext())
            amounts << QString::number(set.m_Total, 'f', 2);
    return amounts;
}

// From now on the database refuses, by an insert trigger, every new row of the table whose
// text column holds the value.
inline void RefuseInserts(CDatabase& db, const QString& table, const QString& column, const QString& value)
{
    const QString name = QStringLiteral("refuse_") + table.toLower();
    if (db.engine() == SqlEngine::PostgreSQL) {
        OdbcStatement(db).execDirect(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN IF NEW.\"%2\" = "
                                                    "'%3' THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ "
                                                    "LANGUAGE plpgsql")
                                         .arg(name, column, value));
        OdbcStatement(db).execDirect(
            QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON \"%2\" FOR EACH ROW EXECUTE FUNCTION %1()").arg(name, table));
    } else {
        OdbcStatement(db).execDirect(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON [%2] WHEN NEW.[%3] = '%4' "
                                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                         .arg(name, table, column, value));
    }
}

} // namespace TrainingHarness
