#pragma once

#include <QList>
#include <QString>

// Deletes personnel diary actions of one employee on the shared connection, inside any
// transaction open on it. Each further argument that is given narrows what goes: the
// lookup date (a typed day/month/year date or a stored date), the action type by its
// category's string id (not 0), the note (not 0). With only the employee given, every
// action of that employee goes.
// Refused (false, nothing deleted) when a condition would be lost and the delete widened:
// no employee, a lookup date that is not a date, or a kind without its link (a note id for
// Notes, a lookup date for the others). False too when the database refused (its text has
// been shown).
bool DeleteDiaryActions(long empid, const QString& lookupDate, int actionTypeStringId, long noteId);

// Deletes the actions of these ids, on the shared connection. True when there were none.
bool DeleteDiaryActionIds(const QList<long>& actionIds);
