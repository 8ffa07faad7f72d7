#pragma once

#include <QList>
#include <QString>
#include <functional>

// The personnel action diary belongs to the documents subsystem, which the framework cannot
// reach. That subsystem installs its entry points here when it starts. Until it does the
// screens offer no diary: the diary button of a record dialog is disabled, and deleting a
// record leaves the actions alone (the record itself is still deleted).

// What a record dialog hands to the "Add Action" sheet, which runs in mode
// "ADD_SYSTEM_ACTION" for the active employee record.
struct DiaryActionRequest
{
    int category = 0;   // string id of the action category ("Appraisal", "Notes" ...)
    QString actionDate; // offered as the new action's date
    QString lookupDate; // the date that links the action to the record
    long noteId = 0;    // the note that the action refers to, 0 for none
};

struct DiaryHooks
{
    // Runs the sheet modally and saves the action; the new action's id, 0 when none was saved.
    std::function<long(const DiaryActionRequest&)> addSystemAction;
    // True when the personnel diary holds a row on the condition (a clause of the form
    // "[Action_Diary_Personnel] WHERE ...").
    std::function<bool(const QString& condition)> hasActions;
    // Deletes the actions of an employee linked to a deleted record: the lookup date as the
    // list shows it (empty for notes), the category text, the note id (0 except for notes).
    std::function<void(long empId, const QString& lookupDate, const QString& category, long noteId)>
        deleteActions;
    // Deletes the actions of these ids: those raised from a new record that was then
    // cancelled. False when the database refused (its text has been shown).
    std::function<bool(const QList<long>& actionIds)> removeActions = {};
};

void SetDiaryHooks(DiaryHooks hooks);
const DiaryHooks& GetDiaryHooks();
// True once the diary's entry points are all installed.
bool IsDiaryInstalled();
