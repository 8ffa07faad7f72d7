#pragma once

#include <QString>

// Deletes personnel diary actions on the shared connection, inside any transaction open on
// it. Each argument that is given narrows what goes: the employee (not 0), the lookup date
// (a typed day/month/year date or a stored date; an empty or invalid text does not narrow),
// the action type by its category's string id (not 0), the note (not 0). With only the
// employee given, every action of that employee goes. With nothing given nothing is
// deleted: the whole diary is never emptied by accident. False when the database refused
// (its text has been shown).
bool DeleteDiaryActions(long empid, const QString& lookupDate, int actionTypeStringId, long noteId);
