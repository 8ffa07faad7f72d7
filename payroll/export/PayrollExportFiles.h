#pragma once

#include <QString>
#include <QStringList>

class CDatabase;

// The files payroll exports have recorded as sent while they lie under the hidden name they
// were written as, beside the name the user chose: recorded with the export's commit, and
// forgotten once the file has that name. A hidden file left beside a name is one the payroll
// needs only when it is recorded here; one not recorded is a file of an export that recorded
// nothing as sent, which the next export sends again.
namespace PayrollExportFiles {

// What the database holds of a hidden file.
enum class Left
{
    NotRecorded, // no export committed it: the next export sends its lines again
    Waiting,     // a committed export's file, the newest committed for its name
    Overtaken    // a committed export's file, but a later export to the name has committed since
};

// Inside the export's transaction, which records the file with what it sent. A file hidden
// beside the same name by an earlier export is overtaken from then on: the name is this
// export's (or this export's hidden file is the one it waits for), and the earlier file may
// never take it over this one's lines. Returns every earlier file recorded for the name (those
// it overtook and those overtaken before), whose writers may still be putting them under it.
QStringList Record(CDatabase& db, const QString& staged, const QString& chosen);
Left Recorded(CDatabase& db, const QString& staged);
// The hidden file has the chosen name now (or is gone): in a transaction of its own. False
// when the database refused it; the record then only names a file no longer there.
bool Forget(CDatabase& db, const QString& staged);

} // namespace PayrollExportFiles
