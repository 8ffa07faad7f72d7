#pragma once

#include <QString>

#include <functional>

class CDatabase;

// Runs a global change's reads and writes: in one transaction when it writes (committed when
// body answers true, rolled back when it answers false, having set error, or the database
// refuses anything), as plain reads when it only looks. False, with the reason in error,
// when anything was refused; nothing has changed then.
bool RunGlobalChange(CDatabase& db, bool writes, QString& error, const std::function<bool()>& body);
