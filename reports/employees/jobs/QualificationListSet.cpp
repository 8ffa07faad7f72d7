/*
 * Reads qualifications together with their holders' names, one joined row at a time. The columns
 * of kSelect, the count in the constructor and the calls in DoFieldExchange describe the same nine
 * fields in the same order, so a change to one must be made in all three.
 */
#include "QualificationListSet.h"

#include "RfxHelpers.h"

const QString CQualificationListSet::kSelect = QStringLiteral(
    "SELECT [e-qualifications].[EmpID], [e-qualifications].[QualCode], [e-qualifications].[SubjectCode], "
    "[e-qualifications].[DatePassed], [Employee].[Surname], [Employee].[Firstname], "
    "[e-qualifications].[Grade], "
    "[e-qualifications].[Establishment], [e-qualifications].[Notes] FROM [e-qualifications], [Employee] "
    "WHERE [Employee].[empid] = [e-qualifications].[EmpID]");

const QString CQualificationListSet::kOrder =
    QStringLiteral(" ORDER BY [e-qualifications].[EmpID], [e-qualifications].[DatePassed] DESC, "
                   "[e-qualifications].[QualCode], [e-qualifications].[SubjectCode]");

CQualificationListSet::CQualificationListSet()
{
    // Counts the selected columns, not the RFX calls: the three RFX_MemoText calls add none.
    m_nFields = 9;
}

void CQualificationListSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[EmpID]", m_EmpID);
    RFX_Text(pFX, "[QualCode]", m_QualCode);
    RFX_Text(pFX, "[SubjectCode]", m_SubjectCode);
    RFX_DateText(pFX, "[DatePassed]", m_DatePassed);
    RFX_Text(pFX, "[Surname]", m_Surname);
    RFX_Text(pFX, "[Firstname]", m_Firstname);
    // The long column is fetched first, then RFX_MemoText fills the text member from it, so the
    // two calls must stay in this order.
    RFX_LongBinary(pFX, "[Grade]", m_GradeColumn);
    RFX_MemoText(pFX, m_GradeColumn, m_Grade, this);
    RFX_LongBinary(pFX, "[Establishment]", m_EstablishmentColumn);
    RFX_MemoText(pFX, m_EstablishmentColumn, m_Establishment, this);
    RFX_LongBinary(pFX, "[Notes]", m_NotesColumn);
    RFX_MemoText(pFX, m_NotesColumn, m_Notes, this);
}
