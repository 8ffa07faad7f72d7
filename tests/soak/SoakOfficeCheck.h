#pragma once

#include "SoakEntry.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class CDatabase;

// The invariants of the administrators' and payroll clerks' saves: a user's access rows, a
// profile's restricted notes categories and a payroll profile's lines, held against what each
// save was told (its rows added and removed are its log's notes "(added R)", "(removed R)").
class SoakOfficeCheck
{
public:
    static QStringList Names();
    // Each break: the invariant's name and an example.
    static std::vector<std::pair<QString, QString>> Breaks(CDatabase& db, const std::vector<SoakEntry>& entries);
};
