/*
 * Maps one row of the Employee_TrainingNeed table to members, with a new record's status preset
 * from the string resources.
 */
#include "EmployeeTrainingNeedSet.h"

#include "Resources.h"
#include "RfxHelpers.h"

CEmployeeTrainingNeedSet::CEmployeeTrainingNeedSet(CDatabase* database)
    : CBaseSet(database), m_Status(LoadResString(245))
{
    // Must equal the number of columns bound in DoFieldExchange; the narrative counts once
    // although it takes two calls.
    m_nFields = 6;
}

QString CEmployeeTrainingNeedSet::GetDefaultSQL()
{
    return QStringLiteral("Employee_TrainingNeed");
}

void CEmployeeTrainingNeedSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[EmployeeID]", m_EmployeeID);
    RFX_Text(pFX, "[TrainingNeed]", m_TrainingNeed);
    RFX_Text(pFX, "[CourseCode]", m_CourseCode);
    RFX_DateText(pFX, "[TargetDate]", m_TargetDate);
    RFX_Text(pFX, "[Status]", m_Status);
    // Bound as a long binary first; the next call links that column to the text in m_Narrative.
    RFX_LongBinary(pFX, "[Narrative]", m_NarrativeColumn);
    RFX_MemoText(pFX, m_NarrativeColumn, m_Narrative, this);
}

QStringList CEmployeeTrainingNeedSet::Texts() const
{
    return {QString::number(m_EmployeeID), m_TrainingNeed, m_CourseCode, m_TargetDate, m_Status, m_Narrative};
}
