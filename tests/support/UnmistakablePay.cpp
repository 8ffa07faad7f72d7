#include "UnmistakablePay.h"

#include "Database.h"
#include "OdbcStatement.h"
#include "ShownText.h"

namespace {

const struct
{
    const char* table;
    const char* column;
    double amount;
} kFigures[] = {
    {"[e-jobs]", "[pay]", 73519.37},
    {"[e-payhist]", "[pay]", 64287.19},
    {"[v-salarygrade]", "[SalaryAmount]", 58163.42},
    {"[v-salaryband]", "[lowersalarylimit]", 41927.53},
    {"[v-salaryband]", "[uppersalarylimit]", 86341.29},
};

} // namespace

namespace UnmistakablePay {

bool Set(CDatabase& db, QString& emptyColumn)
{
    for (const auto& figure : kFigures) {
        const QString table = QString::fromLatin1(figure.table);
        const QString column = QString::fromLatin1(figure.column);
        db.ExecuteSQL(QStringLiteral("UPDATE %1 SET %2 = %3").arg(table, column, QString::number(figure.amount, 'f', 2)));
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
        if (HoldsAmount(text, figure.amount))
            shown << QStringLiteral("%1 (%2.%3)")
                         .arg(QString::number(figure.amount, 'f', 2), QLatin1String(figure.table),
                              QLatin1String(figure.column));
    return shown;
}

} // namespace UnmistakablePay
