/*
 * Reads a delegate place and its course as one row of two joined tables. The constructor sets the
 * column count, GetDefaultSQL names the tables and DoFieldExchange binds the columns, so a column
 * added to one table's part changes the count and the exchange together.
 */
#include "DelegateCourseSet.h"

#include "RfxHelpers.h"

CDelegateCourseSet::CDelegateCourseSet(CDatabase* database) : CBaseSet(database)
{
    // Counts 4 columns of the place and 15 of the course. The RFX_MemoText calls take a column
    // bound just before them and are not counted.
    m_nFields = 19;
    m_nDefaultType = snapshot;
}

QString CDelegateCourseSet::GetDefaultSQL()
{
    return QStringLiteral("[DelegatePlace],[DiariedCourse]");
}

void CDelegateCourseSet::DoFieldExchange(CFieldExchange* pFX)
{
    // DiariedCourseID, Notes and Status exist in both tables, so these names must carry their
    // table.
    RFX_Long(pFX, "[DelegatePlace].[DiariedCourseID]", m_PlaceCourseID);
    RFX_Long(pFX, "[EmployeeID]", m_EmployeeID);
    RFX_LongBinary(pFX, "[DelegatePlace].[Notes]", m_PlaceNotesColumn);
    RFX_MemoText(pFX, m_PlaceNotesColumn, m_PlaceNotes, this);
    RFX_Text(pFX, "[DelegatePlace].[Status]", m_PlaceStatus);
    RFX_Long(pFX, "[DiariedCourse].[DiariedCourseID]", m_DiariedCourseID);
    RFX_Text(pFX, "[CourseCode]", m_CourseCode);
    RFX_Text(pFX, "[Description]", m_Description);
    RFX_DateText(pFX, "[StartDate]", m_StartDate);
    RFX_DateText(pFX, "[EndDate]", m_EndDate);
    RFX_Single(pFX, "[Duration]", m_Duration);
    RFX_Bool(pFX, "[Internal]", m_Internal);
    RFX_Text(pFX, "[Provider]", m_Provider);
    RFX_Text(pFX, "[TrainerName]", m_TrainerName);
    RFX_Int(pFX, "[MaximumPlaces]", m_MaximumPlaces);
    RFX_Int(pFX, "[MinimumPlaces]", m_MinimumPlaces);
    RFX_LongBinary(pFX, "[Location]", m_LocationColumn);
    RFX_MemoText(pFX, m_LocationColumn, m_Location, this);
    RFX_Text(pFX, "[DiariedCourse].[Status]", m_Status);
    RFX_LongBinary(pFX, "[DiariedCourse].[Notes]", m_NotesColumn);
    RFX_MemoText(pFX, m_NotesColumn, m_Notes, this);
    RFX_Text(pFX, "[Type]", m_Type);
}
