#include "HistoryDates.h"

#include "DBException.h"
#include "EmployeeHold.h"
#include "MessageBox.h"
#include "WaitCursor.h"

QString DayBefore(const QString& stored)
{
    const QDate day = StoredDateToQDate(stored);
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

bool HoldEmployeeForSave(CDatabase& db, long empid)
{
    try {
        // Another user's save can keep the hold waiting: the user sees the wait.
        const CWaitCursor wait;
        if (!HoldEmployee(db, empid)) {
            AfxMessageBox(EmployeeDeletedMessage(), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}
