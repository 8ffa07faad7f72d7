#pragma once

#include <QString>

class CRecordset;

// Writes the set's pending new row; false, with why in refusal ("Record already exists" for
// a duplicate key, else the database's own words), when the database refuses it. Shows
// nothing.
bool StoreNewRow(CRecordset& set, QString* refusal);
