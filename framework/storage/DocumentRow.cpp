#include "DocumentRow.h"

#include "DBException.h"
#include "Database.h"
#include "DocumentMarks.h"
#include "MessageBox.h"
#include "OdbcStatement.h"

#include <QStringList>

CDocumentRow::CDocumentRow(QString table, QString documentColumn, QList<QPair<QString, QVariant>> key)
    : m_table(std::move(table)), m_column(std::move(documentColumn)), m_key(std::move(key))
{
}

namespace {

QString DocumentRowWhere(const QList<QPair<QString, QVariant>>& columns, std::vector<QVariant>& params)
{
    QStringList conditions;
    for (const auto& [column, value] : columns) {
        conditions << column + QStringLiteral(" = ?");
        params.push_back(value);
    }
    return conditions.join(QStringLiteral(" AND "));
}

} // namespace

QString CDocumentRow::where(std::vector<QVariant>& params) const
{
    return DocumentRowWhere(m_key, params);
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

bool CDocumentRow::SetInUse(CDatabase& db, bool inUse) const
{
    if (!Write(db, std::nullopt, inUse))
        return false;
    DocumentMarks::Noted(db, m_table, m_key, inUse);
    return true;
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

QList<CDocumentListRow> ReadDocumentList(CDatabase& db, const QString& table,
                                         const QList<QPair<QString, QVariant>>& owner)
{
    std::vector<QVariant> params;
    const QString sql = QStringLiteral("SELECT [Description], [ClassType], [Location] FROM %1 WHERE %2")
                            .arg(table, DocumentRowWhere(owner, params));
    OdbcStatement st(db);
    st.prepare(db.rewrite(sql));
    st.bindParameters(params);
    st.execute();
    QList<CDocumentListRow> rows;
    while (st.fetch()) {
        CDocumentListRow row;
        row.description = st.getText(1);
        row.type = st.getText(2);
        row.location = st.getText(3);
        rows << row;
    }
    return rows;
}

bool DocumentDescriptionTaken(CDatabase& db, const QString& table, const QList<QPair<QString, QVariant>>& owner,
                              const QString& description, const QString& except)
{
    if (!except.isEmpty() && description.compare(except, Qt::CaseInsensitive) == 0)
        return false;
    try {
        // Compared here rather than in SQL, so that the engines' collations cannot differ.
        for (const CDocumentListRow& row : ReadDocumentList(db, table, owner))
            if (row.description.compare(description, Qt::CaseInsensitive) == 0)
                return true;
    } catch (const CDBException&) {
    }
    return false;
}
