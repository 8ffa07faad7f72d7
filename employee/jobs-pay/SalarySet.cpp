/*
 * Maps the columns of [e-payhist] to members and finds the pay that applies to a period or on a
 * day. Periods go through the dated-row helper that job history uses too, while GetCurrentPayOn
 * runs its own query by start date.
 */
#include "SalarySet.h"

#include "DateFunctions.h"
#include "HistoryDates.h"
#include "RfxHelpers.h"

#include <QDate>

CSalarySet::CSalarySet(CDatabase* database) : CBaseSet(database)
{
    // Eight columns for ten calls: the two RFX_MemoText calls turn a column already exchanged into
    // text and name none.
    m_nFields = 8;
}

QString CSalarySet::GetDefaultSQL()
{
    return QStringLiteral("[e-payhist]");
}

void CSalarySet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[empid]", m_empid);
    RFX_DateText(pFX, "[datefrom]", m_datefrom);
    RFX_DateText(pFX, "[dateto]", m_dateto);
    RFX_LongBinary(pFX, "[notes]", m_notesColumn);
    RFX_MemoText(pFX, m_notesColumn, m_notes, this);
    RFX_LongBinary(pFX, "[changereason]", m_changereasonColumn);
    RFX_MemoText(pFX, m_changereasonColumn, m_changereason, this);
    RFX_Double(pFX, "[pay]", m_pay);
    RFX_Text(pFX, "[GradeCode]", m_GradeCode);
    RFX_Text(pFX, "[period]", m_period);
}

bool CSalarySet::OpenOverlapping(CSalarySet& set, long empid, const QString& datefrom, const QString& dateto)
{
    return OpenDatedOverlap(set, QStringLiteral("[e-payhist]"), empid, datefrom, dateto);
}

bool HasNoPayRecords(long empid)
{
    CSalarySet set;
    return HasNoDatedRows(set, QStringLiteral("[e-payhist]"), empid);
}

// Takes the row with the latest start on or before the day and does not look at its end date. With
// rows from 01/01 and 01/06, 15/03 gives the first and 01/06 the second.
bool GetCurrentPayOn(double& pay, QString& period, QString* grade, long empid, const QString& day)
{
    // Cleared first, so a caller that ignores the result gets zero and empty text when no row is
    // found or the read fails; both return false. A null grade means it is not wanted.
    pay = 0;
    period.clear();
    if (grade)
        grade->clear();
    CSalarySet set;
    const QString sql =
        QStringLiteral("[e-payhist] where [e-payhist].empid = %1 and [e-payhist].datefrom <= %2 "
                       "order by [e-payhist].datefrom DESC")
            .arg(empid)
            .arg(StoredDateToSql(day));
    if (!OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly))
        return false;
    const bool found = !set.IsEOF();
    if (found) {
        pay = set.m_pay;
        period = set.m_period;
        if (grade)
            *grade = set.m_GradeCode;
    }
    set.Close();
    return found;
}

bool GetCurrentPay(double& pay, QString& period, QString* grade, long empid)
{
    return GetCurrentPayOn(pay, period, grade, empid, QDateToStoredDate(QDate::currentDate()));
}
