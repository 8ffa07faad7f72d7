#pragma once

#include <QList>
#include <QString>

#include <functional>

class CDatabase;

// Runs a global change's reads and writes: in one transaction when it writes (committed when
// body answers true, rolled back when it answers false, having set error, or the database
// refuses anything), as plain reads when it only looks. False, with the reason in error,
// when anything was refused; nothing has changed then.
bool RunGlobalChange(CDatabase& db, bool writes, QString& error, const std::function<bool()>& body);

// Whether every chosen employee still there is within the user's access (access: the user's
// condition over [Employee], UserAccessFilter, read on the window's thread; empty for no
// limit). One moved out of it since he was chosen stops the run: false, with the words the
// list gives him in error. Read once the run holds the employees, so that no move comes
// between the check and the writes. Throws CDBException.
bool ChosenWithinAccess(CDatabase& db, const QList<qint32>& empids, const QString& access, QString& error);
