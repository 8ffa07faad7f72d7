#include "DocumentRow.h"

#include "DBException.h"
#include "Database.h"
#include "MessageBox.h"
#include "OdbcStatement.h"

#include <QStringList>

CDocumentRow::CDocumentRow(QString table, QString documentColumn, QList<QPair<QString, QVariant>> key)
    : m_table(std::move(table)), m_column(std::move(documentColumn)), m_key(std::move(key))
{
}

QString CDocumentRow::where(std::vector<QVariant>& params) const
{
    QStringList conditions;
    for (const auto& [column, value] : m_key) {
        conditions << column + QStringLiteral(" = ?");
        params.push_back(value);
    }
    return conditions.join(QStringLiteral(" AND "));
}

std::optional<QByteArray> CDocumentRow::ReadDocument(CDatabase& db) const
{
    std::vector<QVariant> params;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(m_column, m_table, where(params));
    OdbcStatement st(db);
    st.prepare(db.rewrite(sql));
    st.bindParameters(params);
    st.execute();
    if (!st.fetch())
        return std::nullopt;
    return st.getBinary(1);
}

bool CDocumentRow::IsInUse(CDatabase& db) const
{
    std::vector<QVariant> params;
    const QString sql = QStringLiteral("SELECT [InUse] FROM %1 WHERE %2").arg(m_table, where(params));
    try {
        OdbcStatement st(db);
        st.prepare(db.rewrite(sql));
        st.bindParameters(params);
        st.execute();
        if (!st.fetch())
            return false;
        const QString flag = st.getText(1).trimmed().toLower();
        return flag == QLatin1String("1") || flag == QLatin1String("-1") || flag == QLatin1String("true") ||
               flag == QLatin1String("t");
    } catch (const CDBException&) {
        return false;
    }
}

bool CDocumentRow::Write(CDatabase& db, const std::optional<QByteArray>& document,
                         std::optional<bool> inUse) const
{
    QStringList sets;
    std::vector<QVariant> params;
    if (document) {
        sets << m_column + QStringLiteral(" = ?");
        // An empty document is a NULL column: the row has no document.
        params.push_back(document->isEmpty() ? QVariant() : QVariant(*document));
    }
    if (inUse) {
        sets << QStringLiteral("[InUse] = ?");
        params.push_back(*inUse);
    }
    if (sets.isEmpty())
        return true;
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(m_table, sets.join(QStringLiteral(", ")), where(params));
    const bool ownTransaction = !db.InTransaction();
    if (ownTransaction && !db.BeginTrans())
        return false;
    try {
        OdbcStatement st(db);
        st.prepare(db.rewrite(sql));
        st.bindParameters(params);
        st.execute();
        if (st.rowCount() != 1) {
            if (ownTransaction)
                db.Rollback();
            return false;
        }
    } catch (const CDBException&) {
        if (ownTransaction)
            db.Rollback();
        return false;
    }
    return !ownTransaction || db.CommitTrans();
}

bool ExecuteDocumentStatement(CDatabase& db, const QString& sql, const std::vector<QVariant>& params)
{
    if (!db.BeginTrans())
        return false;
    try {
        OdbcStatement st(db);
        st.prepare(db.rewrite(sql));
        st.bindParameters(params);
        st.execute();
    } catch (const CDBException& e) {
        db.Rollback();
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return db.CommitTrans();
}
