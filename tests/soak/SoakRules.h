#pragma once

#include "SoakEntry.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// The rules a save checks across records (a course's places against its maximum, a holiday
// against the employee's employment and his year, a pay row against the others...), each
// once: its words, the columns of other records it reads (which another user may change
// while the save stands), and its invariant as a query over the tables, whose rows break it.
// The soak's checker looks at every rule of the list during the run and after it; its tests
// fail for a rule without an invariant, and for a column a rule reads that no soak user
// writes (the users' programs note every column they write: SoakRuleInputs).
//
// Where the tables alone cannot tell a break from a sound order of saves (a maximum lowered
// below the places it held, a holiday stored before its year was closed, a row stored before
// the leaving date was), the rule's judge holds each row against the users' log after the
// run: it says which rows a sound order of saves may leave. Without the log (during the run)
// a judge that needs it lets the row be until the end.
struct SoakRule
{
    // Whether the row breaks nothing: rows are all the invariant's rows, log the users' saves
    // (null during the run).
    using Judge = bool (*)(const QStringList& row, const QList<QStringList>& rows, const std::vector<SoakEntry>* log);

    QString words;
    // "[table].[column]" of each column it reads; a row deleted writes every column of it.
    QStringList reads;
    // The rows that break it (before its judge, when it has one).
    QString invariant;
    // A row described, "%1" for its first column and so on.
    QString example;
    Judge judge = nullptr;
};

const std::vector<SoakRule>& SoakRules();

// The columns written as a write statement names them ("table.column", lower case, no
// brackets; "table.*" for a DELETE, which writes every column of its rows), and the columns of
// the rules no soak user wrote of those written.
namespace SoakRuleInputs {
QStringList Unwritten(const QStringList& written);
} // namespace SoakRuleInputs
