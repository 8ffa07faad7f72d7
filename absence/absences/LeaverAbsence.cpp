/*
 * Supplies the employee records with what they need when someone leaves: finding, deleting or
 * closing the open-ended absence, and listing or deleting holidays that start after the leaving
 * date. The functions are installed as hooks, and those that write use the shared connection.
 */
#include "LeaverAbsence.h"

#include "AbsenceSet.h"
#include "EmpAbsenceHooks.h"
#include "DateFunctions.h"
#include "KybApp.h"
#include "OdbcStatement.h"

namespace {

QString openEndedRows(long empid)
{
    return QStringLiteral("[e-absence] WHERE [e-absence].[empid] = %1 AND [e-absence].[OpenEnded] = TRUE").arg(empid);
}

// A leaver's holidays that start after his last day: the year close would count them taken.
QString holidaysAfterSql(const QString& what, const QString& leavingDate)
{
    // The comparison is strict: for a leaving date of 14 June, a holiday starting on 15 June is
    // picked, while one starting on the 14th is not, even if it runs on. The employee id stays a ?
    // that each caller must bind.
    return what + QStringLiteral(" [e-hols] WHERE [e-hols].[empid] = ? AND [e-hols].[StartDate] > %1")
                      .arg(StoredDateToSql(QDateToStoredDate(StoredDateToQDate(leavingDate))));
}

} // namespace

void InstallLeaverAbsenceHooks()
{
    EmpAbsenceHooks& hooks = GetEmpAbsenceHooks();
    hooks.openEndedAbsenceStart = [](long empid, QString& start) {
        CAbsenceSet set;
        // A failed query also answers false, and start is then left untouched.
        if (!OpenSet(openEndedRows(empid), &set, CRecordset::forwardOnly, CRecordset::readOnly) || set.IsEOF())
            return false;
        start = set.m_datefrom;
        return true;
    };
    hooks.deleteOpenEndedAbsence = [](long empid) {
        CAbsenceSet set;
        set.m_pDatabase = CKybApp::instance()->GetDatabase(false);
        // Needs an updatable set, as Delete removes the row it stands on. Without a row nothing
        // happens.
        set.Open(CRecordset::dynaset, openEndedRows(empid));
        if (!set.IsEOF())
            set.Delete();
    };
    hooks.closeOpenEndedAbsence = CloseOpenEndedAbsence;
    hooks.holidaysAfter = [](long empid, const QString& leavingDate) {
        CDatabase& db = *CKybApp::instance()->GetDatabase(false);
        OdbcStatement st(db);
        st.prepare(db.rewrite(holidaysAfterSql(QStringLiteral("SELECT [StartDate], [EndDate] FROM"), leavingDate) +
                              QStringLiteral(" ORDER BY [e-hols].[StartDate], [e-hols].[Profile], [e-hols].[YearNo]")));
        st.bindParameters({qlonglong(empid)});
        st.execute();
        QStringList holidays;
        // Each row becomes one line of display text, in order of first day; no matching holiday
        // gives an empty list.
        while (st.fetch())
            holidays << QStringLiteral("%1 to %2").arg(StoredDateToDisplay(st.getText(1)), StoredDateToDisplay(st.getText(2)));
        return holidays;
    };
    hooks.deleteHolidaysAfter = [](long empid, const QString& leavingDate) {
        CDatabase& db = *CKybApp::instance()->GetDatabase(false);
        OdbcStatement st(db);
        // Shares its condition with holidaysAfter, so the rows deleted are chosen by the same rule
        // as the rows listed.
        st.prepare(db.rewrite(holidaysAfterSql(QStringLiteral("DELETE FROM"), leavingDate)));
        st.bindParameters({qlonglong(empid)});
        st.execute();
    };
}
