#include "PayrollExportFiles.h"

#include "DBException.h"
#include "Database.h"
#include "PayrollStatements.h"
#include "SavedFile.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>

namespace PayrollExportFiles {

// Earlier files are those written beside this one for its name, wherever the chosen path leads
// now: this one takes the name it was written beside.
// An overtaken file's record keeps no chosen name: it is no longer the file that name waits for.
// Every earlier one is returned, those overtaken before too: a writer that an export between
// them waited for may be renaming still (that export ended or killed meanwhile).
QStringList Record(CDatabase& db, const QString& staged, const QString& chosen)
{
    CPayrollStatements statements(db);
    QStringList earlier;
    QStringList waiting;
    statements.Query(QStringLiteral("SELECT [StagedFile], [ChosenFile] FROM [PayrollExportFile]"), {}, 2,
                     [&](const QStringList& row) {
                         if (!CSavedFile::StagedForOneName(staged, row[0]))
                             return;
                         earlier << row[0];
                         if (!row[1].isNull())
                             waiting << row[0];
                     });
    for (const QString& file : waiting)
        statements.Exec(QStringLiteral("UPDATE [PayrollExportFile] SET [ChosenFile] = NULL WHERE [StagedFile] = ?"),
                        {file});
    statements.Exec(
        QStringLiteral("INSERT INTO [PayrollExportFile] ([StagedFile], [ChosenFile], [Recorded]) VALUES (?, ?, ?)"),
        {staged, chosen, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))});
    return earlier;
}

Left Recorded(CDatabase& db, const QString& staged)
{
    Left left = Left::NotRecorded;
    CPayrollStatements(db).Query(QStringLiteral("SELECT [ChosenFile] FROM [PayrollExportFile] WHERE [StagedFile] = ?"),
                                 {staged}, 1, [&](const QStringList& row) {
                                     if (left != Left::Overtaken)
                                         left = row[0].isNull() ? Left::Overtaken : Left::Waiting;
                                 });
    return left;
}

bool Forget(CDatabase& db, const QString& staged)
{
    try {
        // Refused (another user saving just now), the record stays, naming a file no longer
        // there, which is never offered: the user, told the file has its name, is told nothing
        // else, least of all that it could not be done.
        if (!db.BeginTrans()) {
            db.BeginRefusal();
            return false;
        }
        CPayrollStatements(db).Exec(QStringLiteral("DELETE FROM [PayrollExportFile] WHERE [StagedFile] = ?"),
                                    {staged});
        return db.CommitTrans();
    } catch (const CDBException&) {
        if (db.InTransaction())
            db.Rollback();
        return false;
    }
}

} // namespace PayrollExportFiles
