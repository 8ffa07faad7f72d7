#pragma once

#include "BaseSet.h"
#include "ChosenCodes.h"
#include "DataExchange.h"
#include "DateFunctions.h"
#include "EmployeeHold.h"
#include "MessageBox.h"

#include <QList>
#include <QString>

// What the job and pay histories share: rows of an employee dated from and to, the open
// row without an end date (NULL or the empty date).

// The day before a stored date, in the stored form; empty when the text is no date.
QString DayBefore(const QString& stored);


// Opens set (a job or pay set) on the row of table in effect for a dated record; see
// CJobSet::OpenOverlapping.
template <class Set>
bool OpenDatedOverlap(Set& set, const QString& table, long empid, const QString& datefrom,
                      const QString& dateto)
{
    set.Close();
    QString sql;
    if (!dateto.isEmpty() && dateto != kEmptyStoredDate)
        sql = QStringLiteral("%1 where %1.empid = %2 and %1.datefrom <= %3 order by %1.datefrom DESC")
                  .arg(table)
                  .arg(empid)
                  .arg(StoredDateToSql(dateto));
    else
        sql = QStringLiteral("%1 where %1.empid = %2 and (%1.dateto >= %3 or (%1.dateto IS NULL OR "
                             "%1.dateto = #1899-12-30 00:00:00#)) order by %1.datefrom DESC")
                  .arg(table)
                  .arg(empid)
                  .arg(StoredDateToSql(datefrom));
    // Its callers read the first row only: a forward cursor fetches nothing more.
    return OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly) && !set.IsEOF();
}

// The same choices made among rows already read, newest first (by datefrom, which is unique
// for an employee), so that a report reads an employee's rows once for all its lookups. Rows
// give datefrom and dateto in the stored form, the empty date as an empty text; the dates
// compare as their stored text, as the statements compare them. The index, or -1.
template <class Row>
qsizetype DatedOverlapIndex(const QList<Row>& newestFirst, const QString& datefrom, const QString& dateto)
{
    const bool open = dateto.isEmpty() || dateto == kEmptyStoredDate;
    if (!open && !StoredDateToQDate(dateto).isValid())
        return -1;
    const bool fromValid = StoredDateToQDate(datefrom).isValid();
    for (qsizetype i = 0; i < newestFirst.size(); ++i) {
        const Row& row = newestFirst.at(i);
        if (!open ? row.datefrom <= dateto
                  : row.dateto.isEmpty() || row.dateto == kEmptyStoredDate ||
                        (fromValid && row.dateto >= datefrom))
            return i;
    }
    return -1;
}

// The newest row started on or before the day (GetCurrentPayOn's choice), among rows read
// newest first: its index, or -1.
template <class Row> qsizetype DatedStartedByIndex(const QList<Row>& newestFirst, const QString& day)
{
    if (!StoredDateToQDate(day).isValid())
        return -1;
    for (qsizetype i = 0; i < newestFirst.size(); ++i)
        if (newestFirst.at(i).datefrom <= day)
            return i;
    return -1;
}

template <class Set> bool HasNoDatedRows(Set& set, const QString& table, long empid)
{
    if (!OpenSet(QStringLiteral("%1 where %1.empid = %2").arg(table).arg(empid), &set,
                 CRecordset::forwardOnly, CRecordset::readOnly))
        return true;
    const bool none = set.IsEOF();
    set.Close();
    return none;
}

// Adding a row from `from` closes the employee's newest row on the day before, when that
// row is the current one (open, or for a fixed-term employee ending on currentEnd, the
// fixed-term end) and started earlier. It runs on the shared connection, inside the adding
// dialog's transaction. The codes the adding dialog has chosen are held before the open row
// is written, as its own row's write would hold them (HoldChosenCodes). False when the
// database refused (shown to the user).
template <class Set>
bool CloseOpenRowBefore(const QWidget* adding, const QString& table, long empid, const QString& from,
                        const QString& currentEnd = {})
{
    Set set;
    if (!OpenSet(QStringLiteral("%1 where %1.empid = %2 ORDER BY %1.datefrom DESC").arg(table).arg(empid),
                 &set, CRecordset::dynaset, CRecordset::none))
        return false;
    bool closed = true;
    const bool current =
        !set.IsEOF() &&
        (set.m_dateto.isEmpty() || (!currentEnd.isEmpty() && set.m_dateto.left(10) == currentEnd.left(10)));
    if (current && from.left(10) > set.m_datefrom.left(10)) {
        const QString end = DayBefore(from);
        if (!end.isEmpty())
            closed = HoldChosenCodes(*set.m_pDatabase, adding) && UpdateDateTo(set, &set.m_dateto, end);
    }
    set.Close();
    return closed;
}

// Edits the set's current row to end on the date; false after showing the refusal.
bool UpdateDateTo(CBaseSet& set, QString* dateto, const QString& end);

// Whether the condition ("[e-jobs] where ...") has rows, read through a set of the kind: 1
// yes, 0 no, -1 when it cannot be read (the error has been shown).
template <class Set> int AnyRow(const QString& condition)
{
    Set set;
    if (!OpenSet(condition, &set, CRecordset::forwardOnly, CRecordset::readOnly))
        return -1;
    const int any = set.IsEOF() ? 0 : 1;
    set.Close();
    return any;
}

// Saving a dated row of table: a new row may not overlap another (the current row that
// started earlier is no overlap: the add ends it; see CloseOpenRowBefore for currentEnd), an
// edited row's end may not reach the start of a later row, and an open row may not start
// before another row. Refuses with the message of the kind, or after the error of a query
// that cannot run.
template <class Set>
void CheckDatedOverlaps(CDataExchange* pDX, int control, const QString& table, long empid,
                        const QString& datefrom, const QString& dateto, bool add, const QString& overlap,
                        const QString& laterOpen, const QString& currentEnd = {})
{
    const QString from = StoredDateToSql(datefrom);
    const QString to = StoredDateToSql(dateto);
    QString rows;
    if (add && dateto.isEmpty())
        rows = QStringLiteral("%1 WHERE %1.empid = %2 AND (%1.datefrom >= %3 OR %1.dateto >= %3)")
                   .arg(table)
                   .arg(empid)
                   .arg(from);
    else if (add)
        rows =
            QStringLiteral(
                "%1 WHERE %1.empid = %2 AND ((%1.datefrom <= %3 AND %1.dateto >= %3) OR (%1.datefrom <= %4 "
                "AND %1.dateto >= %4) OR (%1.datefrom >= %3 AND %1.datefrom <= %4))")
                .arg(table)
                .arg(empid)
                .arg(from, to);
    else if (!dateto.isEmpty() && dateto != datefrom)
        rows = QStringLiteral("%1 where %1.empid = %2 and %1.datefrom > %3 and %1.datefrom <= %4")
                   .arg(table)
                   .arg(empid)
                   .arg(from, to);
    if (add && !dateto.isEmpty() && StoredDateToQDate(currentEnd).isValid())
        rows += QStringLiteral(" AND NOT (%1.datefrom < %2 AND %1.dateto = %3)")
                    .arg(table, from, StoredDateToSql(currentEnd));
    const auto refuseWhen = [&](const QString& condition, const QString& message) {
        const int found = AnyRow<Set>(condition);
        if (found == 0)
            return;
        if (found > 0)
            AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        pDX->PrepareEditCtrl(control);
        pDX->Fail();
    };
    if (!rows.isEmpty())
        refuseWhen(rows, overlap);
    if (dateto.isEmpty())
        refuseWhen(
            QStringLiteral("%1 where %1.empid = %2 and %1.datefrom > %3").arg(table).arg(empid).arg(from),
            laterOpen);
}
