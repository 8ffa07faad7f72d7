/*
 * Steps a stored date back one day and writes an end date into a set's current row, reporting
 * failure as false.
 */
#include "HistoryDates.h"

#include "DBException.h"
#include "MessageBox.h"

QString DayBefore(const QString& stored)
{
    const QDate day = StoredDateToQDate(stored);
    // For example, 1 March 2024 gives 29 February 2024.
    return day.isValid() ? QDateToStoredDate(day.addDays(-1)) : QString();
}

bool UpdateDateTo(CBaseSet& set, QString* dateto, const QString& end)
{
    try {
        set.Edit();
        *dateto = end;
        set.Update();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        set.CancelUpdate();
        return false;
    }
    return true;
}
