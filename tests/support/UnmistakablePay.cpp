#include "UnmistakablePay.h"

#include "Database.h"
#include "OdbcStatement.h"
#include "ShownText.h"

namespace {

// Each employee's pay moves by a cent per step of his id (at most 36 cents), up with the first
// set and down with the second, which has fewer different pays: the whole units, which the
// figure is known by, stay the same.
const char* const kByEmployee[] = {"([empid] % 37) * 0.01", "([empid] % 5) * 0.01"};

const struct
{
    const char* table;
    const char* column;
    double amount[2];
    bool byEmployee;
} kFigures[] = {
    {"[e-jobs]", "[pay]", {73519.37, 31846.72}, true},
    {"[e-payhist]", "[pay]", {64287.19, 39518.83}, true},
    {"[v-salarygrade]", "[SalaryAmount]", {58163.42, 93472.61}, false},
    {"[v-salaryband]", "[lowersalarylimit]", {41927.53, 47205.83}, false},
    {"[v-salaryband]", "[uppersalarylimit]", {86341.29, 81694.17}, false},
};

} // namespace

namespace UnmistakablePay {

bool Set(CDatabase& db, QString& emptyColumn, int set)
{
    for (const auto& figure : kFigures) {
        const QString table = QString::fromLatin1(figure.table);
        const QString column = QString::fromLatin1(figure.column);
        QString value = QString::number(figure.amount[set], 'f', 2);
        if (figure.byEmployee)
            value += (set == 0 ? QStringLiteral(" + ") : QStringLiteral(" - ")) + QLatin1String(kByEmployee[set]);
        db.ExecuteSQL(QStringLiteral("UPDATE %1 SET %2 = %3").arg(table, column, value));
        OdbcStatement st(db);
        st.execDirect(db.rewrite(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)));
        if (!st.fetch() || st.getText(1).toInt() == 0) {
            emptyColumn = table + QLatin1Char('.') + column;
            return false;
        }
    }
    return true;
}

QStringList Shown(const QString& text)
{
    QStringList shown;
    for (const auto& figure : kFigures)
        for (double amount : figure.amount)
            if (HoldsAmount(text, amount))
                shown << QStringLiteral("%1 (%2.%3)")
                             .arg(QString::number(amount, 'f', 2), QLatin1String(figure.table),
                                  QLatin1String(figure.column));
    return shown;
}

} // namespace UnmistakablePay
