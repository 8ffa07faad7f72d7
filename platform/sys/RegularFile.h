#pragma once

#include <QFile>
#include <QString>

// A file named by the user or by a stored record (a picture, a document, a payroll file, a
// letter template) is opened for reading only when it is a plain file. Opening a named pipe
// waits until some program writes to it, and a device may never answer: either would stop
// the window, and everyone who opens the record after, for good. The name is opened without
// waiting and what it is is asked of the open file itself, so that nothing put in its place
// between a look and the open is read.
namespace RegularFile {

// Opens the file for reading when the path names a plain file (through any links); false,
// with the path and the reason in words in *reason, when it names none: a named pipe, a
// folder, a device or a socket, or nothing that can be opened.
bool Open(QFile& file, const QString& path, QString* reason = nullptr);

// What the path names when that is not a plain file, in words ("a named pipe", "a folder",
// "a device", "a socket"); empty for a plain file or for nothing there.
QString OtherKind(const QString& path);

// "<path> is a named pipe, not a file." for a path that names something other than a plain
// file; empty otherwise.
QString NotAFile(const QString& path);

} // namespace RegularFile
