#include "PayrollExportFiles.h"

#include "DBException.h"
#include "Database.h"
#include "PayrollStatements.h"

#include <QDateTime>
#include <QVariant>

namespace PayrollExportFiles {

void Record(CDatabase& db, const QString& staged, const QString& chosen)
{
    CPayrollStatements(db).Exec(
        QStringLiteral("INSERT INTO [PayrollExportFile] ([StagedFile], [ChosenFile], [Recorded]) VALUES (?, ?, ?)"),
        {staged, chosen, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))});
}

bool Recorded(CDatabase& db, const QString& staged)
{
    return CPayrollStatements(db)
               .Value(QStringLiteral("SELECT COUNT(*) FROM [PayrollExportFile] WHERE [StagedFile] = ?"), {staged})
               .toInt() > 0;
}

bool Forget(CDatabase& db, const QString& staged)
{
    try {
        if (!db.BeginTrans())
            return false;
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
