#pragma once

#include <QString>

// The files of the SQLite database the program has open: the database, its -wal, -shm and
// -journal. Nothing in the process but SQLite may open them: the kernel drops all of a
// process's POSIX locks on a file when the process closes any descriptor of it, and a
// connection that has lost its locks may later write a stale WAL over what others committed.
// Every path the user chooses, types or drops is checked here before anything opens it.

// Tells which database is open: its file as SQLite opened it; empty when the database is
// not a file (a server's).
void SetOwnDatabaseFile(const QString& path);

// Whether the path, followed through links, is one of the open database's files: the same
// device and inode, whatever name or link leads to it.
bool IsOwnDatabaseFile(const QString& path);

// IsOwnDatabaseFile, after telling the user that the file is the database's own and cannot
// be used: callers then go no further with it.
bool RefuseOwnDatabaseFile(const QString& path);
