#pragma once

#include <QString>

// The program's files in the temporary folder (merge data, merged letters and their PDFs,
// the office suite's conversions and its own temporary files, documents being edited) hold
// personal data. Each is named for the running program's process ("VPM-<process id>-..."),
// made for its owner alone, so that what a killed program left behind is known for its own
// and removed at the next start, and what a program still has is removed at its end. An
// edit the database refused is never left here (KeptDocuments).
namespace TemporaryFiles {

// The path template (for QTemporaryFile or QTemporaryDir) of one of this program's
// temporary objects: name carries the XXXXXX and the suffix. In the temporary folder, or in
// the folder given (one of those below).
QString Template(const QString& name);
QString Template(const QString& name, const QString& folder);

// The folder, private to the user, of the program's working files that no other program
// reads (a report's pages): the session's runtime folder when it has one, else the cache.
// Swept as the temporary folder is.
QString PrivateFolder();

// Notes a file the program wrote (or wrote again) outside the temporary folder for another
// program to read, such as the merge data beside the database: it goes with the program's
// temporary files, unless it was written again after the note.
void NoteOutside(const QString& path);

// Removes what this user's programs no longer running left in the temporary and the
// private folder.
void RemoveLeftovers();

// Removes what this program has in those folders; at its end, whichever way it ends.
void RemoveOwn();

} // namespace TemporaryFiles
