#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

// A delegate place joined with its course: the place's four columns, then all of the
// course's in their table order. Read-only; the reader supplies the join condition.
class CDelegateCourseSet : public CBaseSet
{
public:
    explicit CDelegateCourseSet(CDatabase* database = nullptr);

    long m_PlaceCourseID = 0;
    long m_EmployeeID = 0;
    QString m_PlaceNotes;
    CLongBinary m_PlaceNotesColumn;
    QString m_PlaceStatus;

    long m_DiariedCourseID = 0;
    QString m_CourseCode;
    QString m_Description;
    QString m_StartDate;
    QString m_EndDate;
    float m_Duration = 0;
    bool m_Internal = false;
    QString m_Provider;
    QString m_TrainerName;
    int m_MaximumPlaces = 0;
    int m_MinimumPlaces = 0;
    QString m_Location;
    CLongBinary m_LocationColumn;
    QString m_Status;
    QString m_Notes;
    CLongBinary m_NotesColumn;
    QString m_Type;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
