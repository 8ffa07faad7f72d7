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
// fail for a rule without an invariant, and for an input of a rule that no soak user changes
// (the users' programs note every column they change, by the save that changed it:
// SoakRuleInputs).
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
    // Its inputs: "[table].[column]" of each column of a row already there that it reads,
    // changed by an UPDATE that sets it; "[table]" where it reads whether a row is there (a
    // parent gone), changed by a DELETE. The rows the save writes itself are no input, nor is
    // a row another save adds.
    QStringList reads;
    // The rows that break it (before its judge, when it has one).
    QString invariant;
    // A row described, "%1" for its first column and so on.
    QString example;
    Judge judge = nullptr;
    // Inputs of reads that no soak user changes (or none for certain in a run), each
    // "[table].[column]: why": the run names them apart and its test does not ask for them.
    QStringList unchanged = {};
    // The saves whose rows the rule names apart (its judge lets them be): what they change is
    // no change of its inputs.
    QStringList apart = {};
};

const std::vector<SoakRule>& SoakRules();

// The code lists a soak user adds a code to and deletes it from through their own windows
// (SoakUserTables.cpp): the list's table, as the schema spells it, and the view the Tables
// menu opens it in.
struct SoakCodeList
{
    QString table;
    QString view;
    // A code is added with its In Use cleared: the list deletes none that is in use.
    bool addedOutOfUse = false;
};
const std::vector<SoakCodeList>& SoakCodeLists();

// Every table of the schema, with the rules of the list its rows obey (by their words), or in
// words why no rule across records applies to it: a table a save writes that the list leaves
// out is a table whose rules nobody looked for. Where a rule of the table is one no invariant
// over the tables can tell, why says so too.
struct SoakRuleTable
{
    QString table; // as the schema spells it, without brackets
    QStringList rules;
    QString why = {};
};
const std::vector<SoakRuleTable>& SoakRuleTables();

// The inputs of the rules the soak users changed. Each user's program notes each column it
// changes (WriteCheck::ColumnsChangedOf: "table.column", lower case, no brackets; "table" for a
// DELETE) with the save it was in: "change<tab>save", one a line.
namespace SoakRuleInputs {
// The save the user's program is in from now on, and the line that notes a change in it.
void SaveBegun(const QString& action);
QString Noted(const QString& change);
// The inputs of the rules no line changed, but those a rule says no soak user changes.
QStringList Unwritten(const QStringList& changed);
// Each input of the rules, with the saves that changed it ("input: save, save").
QStringList ChangedBy(const QStringList& changed);
} // namespace SoakRuleInputs
