#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class CDatabase;
class CEmpSet;
class CEmpSet2;
class CProfileSet;

// The employee data that letters are merged from: a header of field names and a line of 147
// values per employee, comma separated, every line ending CR LF. The fields of a page the
// user's profile hides are written as empty text, in their places. Texts are quoted with their
// inner quotes doubled, so that a comma or a quote in a value cannot shift the fields after
// it; numbers, dates (dd/mm/yyyy) and yes/no stand bare. The header is written from the same
// list as the values, whatever order the database keeps its columns in.
namespace EmployeeMergeData {

QStringList FieldNames();
// The header line, the names bare or each in double quotes; no line end.
QString HeaderLine(bool quoted);
// "Field_0" to "Field_146", quoted: what templates are edited against.
QString PlaceholderLine();
// The fields of the record's pages the profile hides ("will not be shown"): every field
// but the employee's number, title and names under "Restrict All Employee Screens", else
// those of each page whose right is hidden (1). Read-only pages and a null profile hide none.
QSet<QString> HiddenFields(const CProfileSet* profile);
// The same for the logged-in user's profile.
QSet<QString> UsersHiddenFields();
// One employee's values; emp2 may be null when the employee has no [Employee2] row. A hidden
// field keeps its place as empty text, so that templates keep working.
QString ValueLine(const CEmpSet& emp, const CEmpSet2* emp2, const QString& today, const QString& userName,
                  const QSet<QString>& hidden = {});

} // namespace EmployeeMergeData

// The folder the merge data files are written in: the database's own folder for a database
// kept in a file, else the user's data folder for the program (made when missing).
QString MergeFileFolder(CDatabase& database);

// "merge.txt" in the merge folder for one employee, or with the placeholder line instead of
// values: what the employee's letters and the standard document templates are opened with.
// Only its owner may read it.
// A file that cannot be written says "Cannot create the merge file." and the system's reason,
// and is not left half written.
void WriteEmployeeMergeFile(long employeeId, bool placeholders);
// Removes the "merge.txt" this program wrote, at its end: it holds an employee's record.
void RemoveEmployeeMergeFile();

// The merge wizard's data file: the quoted header, then one line per employee in the order
// given, a line feed inside a value turned into a space. Asks keepGoing before each employee
// and stops when it answers false, keeping the lines written. False (and no message: the
// caller may be a worker thread) when the file cannot be written (the file and the system's
// reason in reason), or when the employees cannot be read (the database's text in error).
// The file is its owner's alone.
bool WriteMergeDataFile(CDatabase& database, const QString& path, const QList<long>& employeeIds,
                        const std::function<bool()>& keepGoing, const QString& userName, QString* error = nullptr,
                        QString* reason = nullptr);
