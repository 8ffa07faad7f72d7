#include "ValueLimits.h"

namespace ValueLimits {

namespace {

enum class Limit
{
    None,
    Pay,
    EmploymentDate
};

Limit LimitOf(const QString& table, const QString& column)
{
    struct Limited
    {
        const char* table;
        const char* column;
        Limit limit;
    };
    static const Limited limited[] = {
        {"e-payhist", "pay", Limit::Pay},
        {"e-jobs", "pay", Limit::Pay},
        {"v-salarygrade", "SalaryAmount", Limit::Pay},
        {"v-salaryband", "lowersalarylimit", Limit::Pay},
        {"v-salaryband", "uppersalarylimit", Limit::Pay},
        {"Employee", "dateemploy", Limit::EmploymentDate},
        {"Employee", "dateleft", Limit::EmploymentDate},
    };
    for (const Limited& l : limited)
        if (table.compare(QLatin1String(l.table), Qt::CaseInsensitive) == 0 &&
            column.compare(QLatin1String(l.column), Qt::CaseInsensitive) == 0)
            return l.limit;
    return Limit::None;
}

} // namespace

QString ColumnValueRefusal(const QString& table, const QString& column, const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    switch (LimitOf(table, column)) {
    case Limit::Pay: {
        // Not a number at all is the number check's to refuse.
        bool ok = false;
        const double pay = trimmed.toDouble(&ok);
        if (!ok || PayWithin(pay))
            return {};
        return QStringLiteral("Please enter a number between %1 and %2.")
            .arg(QString::number(kPayLeast, 'g', 15), QString::number(kPayMost, 'g', 15));
    }
    case Limit::EmploymentDate: {
        // Read as the column's store reads it (year first, or with a time, in a field designed
        // as text); not a date at all is the date check's to refuse.
        QDate day;
        int hour = 0;
        int minute = 0;
        int second = 0;
        if (!ReadDateTimeText(trimmed, day, hour, minute, second) ||
            EmploymentDateWithin(QDateToStoredDate(day)))
            return {};
        return QStringLiteral("Please enter a date between %1 and %2.")
            .arg(StoredDateToDisplay(QDateToStoredDate(EmploymentEarliest())),
                 StoredDateToDisplay(QDateToStoredDate(EmploymentLatest())));
    }
    case Limit::None:
        break;
    }
    return {};
}

} // namespace ValueLimits
