#include "PayrollExportFiles.h"

#include "DBException.h"
#include "Database.h"
#include "OdbcStatement.h"

#include <QDateTime>
#include <QVariant>

namespace PayrollExportFiles {

namespace {

void Exec(CDatabase& db, const QString& sql, const std::vector<QVariant>& values)
{
    OdbcStatement st(db);
    st.prepare(db.rewrite(sql));
    st.bindParameters(values);
    st.execute();
}

} // namespace

void Record(CDatabase& db, const QString& staged, const QString& chosen)
{
    Exec(db,
         QStringLiteral("INSERT INTO [PayrollExportFile] ([StagedFile], [ChosenFile], [Recorded]) VALUES (?, ?, ?)"),
         {staged, chosen, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))});
}

bool Recorded(CDatabase& db, const QString& staged)
{
    OdbcStatement st(db);
    st.prepare(db.rewrite(QStringLiteral("SELECT COUNT(*) FROM [PayrollExportFile] WHERE [StagedFile] = ?")));
    st.bindParameters({staged});
    st.execute();
    return st.fetch() && st.getText(1).toInt() > 0;
}

bool Forget(CDatabase& db, const QString& staged)
{
    try {
        if (!db.BeginTrans())
            return false;
        Exec(db, QStringLiteral("DELETE FROM [PayrollExportFile] WHERE [StagedFile] = ?"), {staged});
        return db.CommitTrans();
    } catch (const CDBException&) {
        if (db.InTransaction())
            db.Rollback();
        return false;
    }
}

} // namespace PayrollExportFiles
