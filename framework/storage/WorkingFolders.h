#pragma once

#include <QString>

// The program's private working folders that no other program reads (a report's pages),
// made in TemporaryFiles::PrivateFolder() and named for the running program, are marked as
// in use by an flock held on a file of their own inside them while the program has them. A
// start-up sweep tries to take it: a folder whose lock is free is a leftover, whatever
// process now has the number in its name and on whichever host (a home shared by two hosts,
// where NFS passes the lock to the server); one whose lock is held is a running program's.
namespace WorkingFolders {

// Takes the folder's lock for this program until Release; false with the lock file and the
// system's reason.
bool Hold(const QString& folder, QString* error);
// Lets the folder's lock go (the folder is being removed).
void Release(const QString& folder);

// The name of the lock file in each folder.
QString LockName();
// Whether this program holds the folder.
bool HeldHere(const QString& folder);
// Whether this program or another running one holds the folder's lock; false for a folder
// without a lock file, true for one whose lock cannot be tried.
bool HeldByRunningProgram(const QString& folder);

} // namespace WorkingFolders
