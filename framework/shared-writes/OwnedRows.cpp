#include "OwnedRows.h"

#include "CodeReferences.h"
#include "DBException.h"
#include "Database.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "RecordHold.h"
#include "SavePause.h"

#include <QSet>

namespace {

bool HoldOwner(CDatabase& db, const OwnedRows& rows)
{
    if (!rows.adding)
        return HoldRecordForSave(db, rows.ownerTable, rows.ownerKeyColumns, rows.ownerKey,
                                 rows.deletedMessage);
    return HoldNewRecordForSave(db, rows.ownerTable, rows.ownerKeyColumns, rows.ownerKey);
}

RowTexts StoredRows(CDatabase& db, const OwnedRows& rows)
{
    OdbcStatement read(db);
    read.prepare(db.rewrite(rows.rowsQuery));
    read.bindParameters(rows.rowsParameters);
    read.execute();
    const SQLSMALLINT columns = read.numResultCols();
    RowTexts stored;
    while (read.fetch()) {
        QStringList texts;
        for (SQLUSMALLINT column = 1; column <= columns; ++column)
            texts << read.getText(column);
        stored << (rows.rowOf ? rows.rowOf(texts) : texts);
    }
    return stored;
}

// The table and columns of a row writer's "INSERT INTO [table] ([column], ...) VALUES ...".
QStringList InsertedColumns(const QString& insertSql, QString* table)
{
    const qsizetype open = insertSql.indexOf(QLatin1Char('('));
    const qsizetype close = insertSql.indexOf(QLatin1Char(')'), open);
    *table = insertSql.left(open).section(QLatin1Char(' '), 2, 2, QString::SectionSkipEmpty);
    QStringList columns = insertSql.mid(open + 1, close - open - 1).split(QLatin1Char(','));
    for (QString& column : columns)
        column = column.trimmed();
    return columns;
}

// The values of a row with its owner's own code left out: the row names the record this save
// holds (or makes, its own row written after its rows), found by that hold and noted so.
std::vector<QVariant> WithoutOwnersCode(CDatabase& db, const OwnedRows& rows, const QString& table,
                                        const QStringList& columns, std::vector<QVariant> values)
{
    const auto bare = [](QString name) { return name.remove(QLatin1Char('[')).remove(QLatin1Char(']')); };
    if (rows.ownerKeyColumns.size() != 1 || rows.ownerKey.size() != 1)
        return values;
    for (qsizetype i = 0; i < columns.size() && i < static_cast<qsizetype>(values.size()); ++i) {
        const CodeReference* ref = CodeReferenceOf(table, columns.at(i));
        QVariant& value = values[static_cast<size_t>(i)];
        if (!ref || ref->codeTable.compare(bare(rows.ownerTable), Qt::CaseInsensitive) != 0 ||
            ref->codeColumn.compare(bare(rows.ownerKeyColumns.first()), Qt::CaseInsensitive) != 0 ||
            value.toString().compare(rows.ownerKey.front().toString(), Qt::CaseInsensitive) != 0)
            continue;
        if (CDatabase::HoldsNoted())
            db.NoteHeld(HeldCodeName({ref, value}));
        value = QVariant();
    }
    return values;
}

void WriteRows(CDatabase& db, const OwnedRows& rows, const RowTexts& stored)
{
    const RowTexts removed = RowsLess(stored, rows.wanted);
    RowTexts added = RowsLess(rows.wanted, stored);
    const auto& deleteValues = rows.deleteValues ? rows.deleteValues : rows.insertValues;
    PauseBeforeWrite();
    if (!removed.isEmpty()) {
        OdbcStatement remove(db);
        remove.prepare(db.rewrite(rows.deleteSql));
        QSet<QStringList> done;
        for (const QStringList& row : removed) {
            if (done.contains(row))
                continue;
            done.insert(row);
            remove.bindParameters(deleteValues(row));
            remove.execute();
            // The delete took every row equal to this one: those the user kept go back.
            for (qsizetype kept = stored.count(row) - removed.count(row); kept > 0; --kept)
                added << row;
        }
    }
    if (added.isEmpty())
        return;
    QString table;
    const QStringList columns = InsertedColumns(rows.insertSql, &table);
    OdbcStatement add(db);
    add.prepare(db.rewrite(rows.insertSql));
    for (const QStringList& row : added) {
        if (rows.mayAdd && !rows.mayAdd(row))
            continue;
        const std::vector<QVariant> values = rows.insertValues(row);
        // A code the row names (a department, a location) deleted meanwhile is refused, as
        // for every recordset's write.
        HoldCodesWritten(db, table, columns, WithoutOwnersCode(db, rows, table, columns, values));
        add.bindParameters(values);
        add.execute();
    }
}

} // namespace

bool SaveOwnedRows(CDatabase& db, const OwnedRows& rows)
{
    if (!HoldOwner(db, rows) || (rows.checkHeld && !rows.checkHeld()))
        return false;
    try {
        const RowTexts stored = rows.adding && rows.refuseRowsFound ? RowTexts{} : StoredRows(db, rows);
        // A new record's window read nothing of its key: its rows are the ones it shows.
        if (!rows.adding && !RowsStillAsRead(rows.asRead, stored))
            return false;
        WriteRows(db, rows, stored);
    } catch (const CDBException& e) {
        // A failed statement has rolled the transaction back already; a code found gone
        // leaves it to the save's end, which rolls it back before the words are shown. Only a
        // refused duplicate is "Record already exists", as for a record's own write.
        AfxMessageBox(e.isDuplicateKey() ? QStringLiteral("Record already exists") : e.m_strError,
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}
