#pragma once

// What a database engineer reads for a report, the baseline of the report benchmarks: one
// sorted statement per table, every column of each read as text, and the report's lines
// written to a file. Never the program's own statements: a report that reads one statement
// per employee must not find its baseline doing the same.

#include "Database.h"
#include "OdbcStatement.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <stdexcept>

namespace SetBasedRead {

// Reads every row of the statement, every column as text; the characters read.
inline qsizetype Read(CDatabase& db, const QString& sql)
{
    OdbcStatement st(db);
    st.execDirect(db.rewrite(sql));
    const int columns = st.numResultCols();
    qsizetype characters = 0;
    while (st.fetch())
        for (int column = 1; column <= columns; ++column)
            characters += st.getText(SQLUSMALLINT(column)).size();
    return characters;
}

// Which of the employees listed a user's access (a condition over [Employee]) covers, by one
// statement: how many, and the milliseconds it took.
template <class Ids> double IdsWithin(CDatabase& db, const Ids& listed, const QString& access, int& within)
{
    QElapsedTimer timer;
    timer.start();
    QStringList ids;
    for (auto id : listed)
        ids << QString::number(id);
    OdbcStatement st(db);
    st.execDirect(db.rewrite(QStringLiteral("SELECT [empid] FROM [Employee] WHERE [empid] IN (%1) AND (%2)")
                                 .arg(ids.join(QLatin1Char(',')), access)));
    within = 0;
    while (st.fetch()) {
        st.getText(1);
        ++within;
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

// The lines written to a file, as the report writes its own.
inline void WriteLines(const QStringList& lines, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the baseline's file");
    for (const QString& line : lines)
        file.write(line.toUtf8());
}

// The lines of a report's file, to write the same from the baseline.
inline QStringList FileLines(const QString& path)
{
    QStringList lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the report's file cannot be read");
    while (!file.atEnd())
        lines << QString::fromUtf8(file.readLine());
    return lines;
}

// The statements read and the lines written, timed in milliseconds.
inline double Timed(CDatabase& db, const QStringList& statements, const QStringList& lines, const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    qsizetype characters = 0;
    for (const QString& sql : statements)
        characters += Read(db, sql);
    WriteLines(lines, path);
    if (characters == 0)
        throw std::runtime_error("the baseline's statements read nothing");
    return double(timer.nsecsElapsed()) / 1e6;
}

// The tables the employee details report prints of every employee, each sorted by employee
// as the report goes through them: the employee with his manager's name, the second row,
// and each history table.
inline QStringList EmployeeDetails()
{
    return {
        QStringLiteral("SELECT [Employee].*, [Manager].[Firstname], [Manager].[Surname], [Manager].[left] FROM "
                       "[Employee] LEFT JOIN [Employee] AS [Manager] ON [Manager].[empid] = [Employee].[ReportsTo] "
                       "ORDER BY [Employee].[empid]"),
        QStringLiteral("SELECT * FROM [Employee2] ORDER BY [empid]"),
        QStringLiteral("SELECT * FROM [e-jobs] ORDER BY [empid], [datefrom] DESC"),
        QStringLiteral("SELECT * FROM [e-payhist] ORDER BY [empid], [datefrom] DESC"),
        QStringLiteral("SELECT * FROM [e-benefit] ORDER BY [empid], [StartDate]"),
        QStringLiteral("SELECT * FROM [e-appraisal] ORDER BY [empid], [rdate]"),
        QStringLiteral("SELECT * FROM [e-absence] ORDER BY [empid], [datefrom]"),
        QStringLiteral("SELECT * FROM [e-carhistory] ORDER BY [empid], [DateIssued]"),
        QStringLiteral("SELECT * FROM [e-discipline] ORDER BY [empid], [ActDate]"),
        QStringLiteral("SELECT * FROM [e-griev] ORDER BY [empid], [grdate]"),
        QStringLiteral("SELECT * FROM [e-notes] ORDER BY [empid], [ndate], [NoteID]"),
        QStringLiteral("SELECT * FROM [DelegatePlace] INNER JOIN [DiariedCourse] ON [DelegatePlace].[DiariedCourseID] = "
                       "[DiariedCourse].[DiariedCourseID] ORDER BY [DelegatePlace].[EmployeeID], "
                       "[DiariedCourse].[StartDate], [DiariedCourse].[DiariedCourseID]"),
        QStringLiteral("SELECT * FROM [e-qualifications] ORDER BY [empid], [DatePassed]"),
        QStringLiteral("SELECT * FROM [e-holyear] ORDER BY [empid], [StartDate] DESC"),
        QStringLiteral("SELECT * FROM [e-hols] ORDER BY [empid], [StartDate]"),
        QStringLiteral("SELECT * FROM [v-holyear]"),
        QStringLiteral("SELECT [empid], [Description], [ClassType], [Notes] FROM [EmployeeDocuments] ORDER BY [empid], "
                       "[Description]"),
    };
}

} // namespace SetBasedRead
