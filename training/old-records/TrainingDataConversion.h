#pragma once

#include <QDate>
#include <QString>
#include <functional>

class CDatabase;

// The one-off conversion of the old training records ([e-training]) into diaried courses:
// each record becomes an ad hoc course with the employee as its one delegate, its cost and
// expenses a course and a delegate cost, all against one budget covering the whole history.
// It is offered only while old records exist and neither a course nor a standard course has
// been entered. Everything it writes is one transaction on the connection it is given: a
// failure stores nothing, and the conversion can be run again.
class CTrainingDataConversion
{
public:
    // The progress display: begin (lower, upper, text), position, end.
    struct Progress
    {
        std::function<void(int, int, const QString&)> begin;
        std::function<void(int)> setPos;
        std::function<void()> end;
    };

    explicit CTrainingDataConversion(CDatabase* database);

    // Each throws CDBException when its table cannot be read.
    bool HasOldTrainingRecords();
    bool IsCourseDiaryEmpty();
    bool IsStandardCourseListEmpty();
    // The three above, in that order, stopping at the first that does not hold; false when
    // one cannot be read.
    bool IsConversionDue();

    // Converts every old record; false when the database refused something (LastError()
    // says what), in which case nothing has been stored. today: the day that tells a
    // finished course from a scheduled one.
    bool Convert(const Progress& progress, const QDate& today);
    QString LastError() const { return m_error; }

    // The codes, year, period and budget are added only when missing. They throw
    // CDBException and run inside the caller's transaction.
    void EnsureBudgetHolder(const QString& code);
    void EnsureBudgetType(const QString& code);
    void EnsureCostType(const QString& code);
    void CreateConversionBudget(const QString& holder, const QString& type);

private:
    bool HasRows(const QString& table);
    void EnsureCode(const QString& table, const QString& column, const QString& code);
    long NextId(const QString& table, const QString& column);

    CDatabase* m_db;
    QString m_error;
};

// Asks whether to convert when the conversion is due and, on Yes, converts in a thread on a
// connection of its own with the progress shown, then says whether it completed.
void OfferTrainingDataConversion(const CTrainingDataConversion::Progress& progress);
