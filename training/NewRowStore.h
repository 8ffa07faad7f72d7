#pragma once

#include <QString>

class CRecordset;

// Writes the set's pending new row; false, with why in refusal ("Record already exists" for
// a duplicate key, else the database's own words), when the database refuses it. Shows
// nothing.
bool StoreNewRow(CRecordset& set, QString* refusal);

// The message of a new course or place refused because its standard actions could not be
// made: outcome says what did not happen ("this course has not been diaried"), reason is
// the database's words (empty when they have been shown already).
QString StandardActionsRefusal(const QString& outcome, const QString& reason);
