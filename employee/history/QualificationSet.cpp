/*
 * Ties the record set for [e-qualifications] to its table and moves a row between columns and
 * members.
 */
#include "QualificationSet.h"

#include "RfxHelpers.h"

CQualificationSet::CQualificationSet(CDatabase* database) : CBaseSet(database)
{
    // Four plain columns and three memos; each memo takes two calls below but counts once, since
    // RFX_MemoText names no column.
    m_nFields = 7;
}

QString CQualificationSet::GetDefaultSQL()
{
    return QStringLiteral("[e-qualifications]");
}

void CQualificationSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[EmpID]", m_EmpID);
    RFX_Text(pFX, "[QualCode]", m_QualCode);
    RFX_Text(pFX, "[SubjectCode]", m_SubjectCode);
    RFX_DateText(pFX, "[DatePassed]", m_DatePassed);
    RFX_LongBinary(pFX, "[Grade]", m_GradeColumn);
    RFX_MemoText(pFX, m_GradeColumn, m_Grade, this);
    RFX_LongBinary(pFX, "[Establishment]", m_EstablishmentColumn);
    RFX_MemoText(pFX, m_EstablishmentColumn, m_Establishment, this);
    RFX_LongBinary(pFX, "[Notes]", m_NotesColumn);
    RFX_MemoText(pFX, m_NotesColumn, m_Notes, this);
}
