/*
 * Fills the training budget and cost tables of the demonstration company. The list of three budget
 * years is made first and the rest hangs on it: year, period and budget rows are written for each
 * year, and a course or place gets a cost when yearOf finds its start date in one of them. Reading
 * goes through owners and writing through run, both on the connection passed in; no transaction is
 * begun or ended here.
 */
#include "DemoTrainingCosts.h"

#include "Database.h"
#include "OdbcStatement.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <vector>

namespace Demo {

namespace {

// Values are bound to the question marks by position, so their order must be that of the marks in
// the SQL.
void run(CDatabase& db, const QString& sql, const std::vector<QVariant>& values)
{
    OdbcStatement st(db);
    st.prepare(db.rewrite(sql));
    st.bindParameters(values);
    st.execute();
}

// 1 April 2024 becomes "2024-04-01 00:00:00"; owners takes the first ten characters of such text
// to get the date back.
QString stored(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

struct Year
{
    // Borrowed from the names list in addTrainingCosts, which must outlive the Year and stay
    // unchanged.
    const char* name;
    QDate start;
};

// The budget year holding the date, or nullptr.
const Year* yearOf(const std::vector<Year>& years, const QDate& date)
{
    // The start is included and the next year's start is not: 31 March 2025 falls in the year from
    // 1 April 2024, 1 April 2025 in the following one. An invalid date falls in none.
    for (const Year& year : years)
        if (date >= year.start && date < year.start.addYears(1))
            return &year;
    return nullptr;
}

// The rows of a query of an id, a second id (or 0) and a date.
struct Owner
{
    long course;
    long employee;
    QDate date;
};

// All rows are read before the function returns, so the reading statement is gone when the caller
// starts to insert. An id that is not a number becomes 0; a date that does not parse becomes an
// invalid QDate, which the caller skips through yearOf.
std::vector<Owner> owners(CDatabase& db, const QString& sql)
{
    std::vector<Owner> rows;
    OdbcStatement st(db);
    st.execDirect(db.rewrite(sql));
    while (st.fetch())
        rows.push_back({st.getText(1).toLong(), st.getText(2).toLong(),
                        QDate::fromString(st.getText(3).left(10), QStringLiteral("yyyy-MM-dd"))});
    return rows;
}

} // namespace

void addTrainingCosts(CDatabase& db)
{
    // The budget years around today, which the demonstration courses are dated from.
    const QDate today = QDate::currentDate();
    // The start of the year before the current one, counting from April: on 15 February 2025 the
    // current year began in 2024, so first is 2023; on 10 April 2025 it is 2024.
    const int first = (today.month() >= 4 ? today.year() : today.year() - 1) - 1;
    std::vector<QByteArray> names;
    std::vector<Year> years;
    for (int y = first; y < first + 3; ++y) {
        // 2024 gives "2024/25"; the padding keeps both digits in "1999/00".
        names.push_back(QByteArray::number(y) + '/' + QByteArray::number((y + 1) % 100).rightJustified(2, '0'));
        years.push_back({nullptr, QDate(y, 4, 1)});
    }
    for (size_t i = 0; i < years.size(); ++i)
        years[i].name = names[i].constData();
    for (const char* holder : {"Training Manager", "Personnel Director"})
        run(db, QStringLiteral("INSERT INTO [ValidBudgetHolder] ([BudgetHolder], [InUse]) VALUES (?, TRUE)"),
            {QString::fromLatin1(holder)});
    for (const Year& year : years) {
        run(db,
            QStringLiteral("INSERT INTO [ValidBudgetYear] ([BudgetYear], [Periods], [StartDate], [EndDate]) VALUES "
                           "(?, 12, ?, ?)"),
            {QString::fromLatin1(year.name), stored(year.start), stored(year.start.addYears(1).addDays(-1))});
        // Period 1 ends on 30 April and period 12 on 31 March, the year's own end date.
        for (int period = 1; period <= 12; ++period)
            run(db,
                QStringLiteral("INSERT INTO [ValidBudgetYearPeriod] ([BudgetYear], [period], [EndDate]) VALUES (?, ?, ?)"),
                {QString::fromLatin1(year.name), period, stored(year.start.addMonths(period).addDays(-1))});
    }

    struct Budget
    {
        const char* holder;
        const char* type;
        int pounds; // a year's budget, spread evenly over its months
    };
    static const Budget kBudgets[] = {
        {"Training Manager", "Corporate", 24000},
        {"Training Manager", "Departmental", 12000},
        {"Personnel Director", "Professional Development", 6000},
    };
    for (const Year& year : years)
        for (const Budget& budget : kBudgets) {
            const QString holder = QString::fromLatin1(budget.holder);
            const QString type = QString::fromLatin1(budget.type);
            const QString name = QString::fromLatin1(year.name);
            run(db,
                QStringLiteral("INSERT INTO [TrainingBudget] ([BudgetHolder], [BudgetType], [BudgetYear], "
                               "[TrainingBudget]) VALUES (?, ?, ?, ?)"),
                {holder, type, name, double(budget.pounds)});
            // 24000 a year becomes 2000 a period, 12000 becomes 1000 and 6000 becomes 500.
            for (int period = 1; period <= 12; ++period)
                run(db,
                    QStringLiteral("INSERT INTO [Period_TrainingBudget] ([BudgetHolder], [BudgetType], [BudgetYear], "
                                   "[period], [Amount]) VALUES (?, ?, ?, ?, ?)"),
                    {holder, type, name, period, budget.pounds / 12.0});
        }

    // Costs of the courses and places the demonstration company has, each charged to a
    // budget of its year.
    // A new site asks for both analysis codes on every training cost: the costs name the
    // company's codes.
    long id = 0;
    // The constant 0 fills Owner's employee, since owners reads three columns.
    for (const Owner& course : owners(db, QStringLiteral("SELECT [DiariedCourseID], 0, [StartDate] FROM "
                                                         "[DiariedCourse] ORDER BY [DiariedCourseID]"))) {
        if (!yearOf(years, course.date))
            continue;
        // The fee follows the id: 450, 525, 600, 675, 750, then 450 again.
        run(db,
            QStringLiteral("INSERT INTO [DiariedCourse_Cost] ([CourseCostID], [DiariedCourseID], [CostType], "
                           "[Description], [Date], [Cost], [BudgetHolder], [BudgetType], [AnalysisCode1], [AnalysisCode2]) "
                           "VALUES (?, ?, 'Course Fee', 'Trainer and venue', ?, ?, 'Training Manager', 'Corporate', "
                           "'Head Office', 'Courses')"),
            {QVariant::fromValue<qlonglong>(id), QVariant::fromValue<qlonglong>(course.course), stored(course.date),
             450.0 + 75.0 * double(id % 5)});
        // Raised only after a row is written, so a skipped course leaves no gap in the ids.
        ++id;
    }
    id = 0;
    // The join fetches the course's start date for the place. The fixed order gives the same
    // stored rows the same ids and fares each time.
    for (const Owner& place : owners(db, QStringLiteral("SELECT [DelegatePlace].[DiariedCourseID], "
                                                        "[DelegatePlace].[EmployeeID], [DiariedCourse].[StartDate] "
                                                        "FROM [DelegatePlace], [DiariedCourse] WHERE "
                                                        "[DelegatePlace].[DiariedCourseID] = "
                                                        "[DiariedCourse].[DiariedCourseID] ORDER BY "
                                                        "[DelegatePlace].[DiariedCourseID], [DelegatePlace].[EmployeeID]"))) {
        if (!yearOf(years, place.date))
            continue;
        // Fares run from 18.50 to 42.50 in steps of 4 and start again after seven places.
        run(db,
            QStringLiteral("INSERT INTO [DelegatePlace_Cost] ([DelegateCostID], [DiariedCourseID], [EmployeeID], "
                           "[CostType], [Description], [Date], [Cost], [BudgetHolder], [BudgetType], [AnalysisCode1], "
                           "[AnalysisCode2]) VALUES (?, ?, ?, 'Travel', 'Rail fare', ?, ?, 'Training Manager', "
                           "'Departmental', 'Branches', 'Travel')"),
            {QVariant::fromValue<qlonglong>(id), QVariant::fromValue<qlonglong>(place.course),
             QVariant::fromValue<qlonglong>(place.employee), stored(place.date), 18.5 + 4.0 * double(id % 7)});
        ++id;
    }
}

} // namespace Demo
