/*
 * Maps a row of [e-absence] to members and builds two operations on the open-ended row of an
 * employee: one gives it a last day, the other reports whether it matters for a coming date. The
 * first writes through an updatable set on the shared connection, the second only reads.
 */
#include "AbsenceSet.h"

#include "DateFunctions.h"
#include "KybApp.h"
#include "RfxHelpers.h"
#include "WorkingDays.h"

#include <QDateTime>

CAbsenceSet::CAbsenceSet(CDatabase* database) : CBaseSet(database)
{
    // Equals the number of columns exchanged in DoFieldExchange. RFX_MemoText names no column and
    // is not counted, so a new column changes both places.
    m_nFields = 7;
}

QString CAbsenceSet::GetDefaultSQL()
{
    return QStringLiteral("[e-absence]");
}

void CAbsenceSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[empid]", m_empid);
    RFX_DateText(pFX, "[datefrom]", m_datefrom);
    RFX_DateText(pFX, "[dateto]", m_dateto);
    RFX_Double(pFX, "[noofdays]", m_noofdays);
    RFX_Text(pFX, "[absreason]", m_absreason);
    RFX_LongBinary(pFX, "[comments]", m_commentsColumn);
    RFX_MemoText(pFX, m_commentsColumn, m_comments, this);
    RFX_Bool(pFX, "[OpenEnded]", m_OpenEnded);
}

void CloseOpenEndedAbsence(long empid, const QString& endDate)
{
    CAbsenceSet set;
    set.m_pDatabase = CKybApp::instance()->GetDatabase(false);
    set.Open(CRecordset::dynaset,
             QStringLiteral("[e-absence] WHERE [e-absence].[empid] = %1 AND [e-absence].[OpenEnded] = TRUE").arg(empid));
    if (set.IsEOF())
        return;
    set.Edit();
    set.m_dateto = endDate;
    set.m_OpenEnded = false;
    set.m_noofdays = CountWorkingDays(empid, StoredDateToQDate(set.m_datefrom), StoredDateToQDate(endDate));
    set.Update();
}

bool HasOpenEndedAbsenceWithin(long empid, const QString& date, int days)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime limit = now.addDays(days);
    const QDate day = StoredDateToQDate(date);
    if (!day.isValid())
        return false;
    // The date counts from its midnight. Asked at 10:00 on 1 June with 7 days, 2 June to 8 June
    // pass, while 1 June (midnight already past) and 9 June give false.
    const QDateTime midnight(day, QTime(0, 0));
    if (midnight < now || midnight > limit)
        return false;
    CAbsenceSet set;
    return OpenSet(QStringLiteral("[e-absence] WHERE [e-absence].[empid] = %1 AND [e-absence].[datefrom] <= %2 AND "
                                  "[e-absence].[OpenEnded] = TRUE")
                       .arg(empid)
                       .arg(StoredDateToSql(QDateToStoredDate(limit.date()))),
                   &set, CRecordset::forwardOnly, CRecordset::readOnly) &&
           !set.IsEOF();
}
