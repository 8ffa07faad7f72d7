/*
 * Maps the columns of [e-jobs] to members, and answers which job fits a period and whether there
 * are any jobs by giving the table name to dated-row helpers that the pay history shares.
 */
#include "JobSet.h"

#include "HistoryDates.h"
#include "RfxHelpers.h"

CJobSet::CJobSet(CDatabase* database) : CBaseSet(database)
{
    // Counts columns, not calls: DoFieldExchange makes thirteen calls, but the two RFX_MemoText
    // calls name no column.
    m_nFields = 11;
}

QString CJobSet::GetDefaultSQL()
{
    return QStringLiteral("[e-jobs]");
}

void CJobSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[empid]", m_empid);
    RFX_DateText(pFX, "[datefrom]", m_datefrom);
    RFX_DateText(pFX, "[dateto]", m_dateto);
    RFX_Text(pFX, "[position]", m_position);
    RFX_Text(pFX, "[period]", m_period);
    RFX_LongBinary(pFX, "[notes]", m_notesColumn);
    // Works on m_notesColumn, so it must follow the call that exchanges that column; the change
    // reason is paired the same way.
    RFX_MemoText(pFX, m_notesColumn, m_notes, this);
    RFX_LongBinary(pFX, "[changereason]", m_changereasonColumn);
    RFX_MemoText(pFX, m_changereasonColumn, m_changereason, this);
    RFX_Double(pFX, "[pay]", m_pay);
    RFX_Double(pFX, "[HoursPerWeek]", m_HoursPerWeek);
    RFX_Text(pFX, "[Shift]", m_Shift);
    RFX_Text(pFX, "[SalaryBand]", m_SalaryBand);
}

bool CJobSet::OpenOverlapping(CJobSet& set, long empid, const QString& datefrom, const QString& dateto)
{
    return OpenDatedOverlap(set, QStringLiteral("[e-jobs]"), empid, datefrom, dateto);
}

bool HasNoJobRecords(long empid)
{
    CJobSet set;
    return HasNoDatedRows(set, QStringLiteral("[e-jobs]"), empid);
}
