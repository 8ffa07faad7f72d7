#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

// An action due on a diaried course. With the course flag the set also binds the course's
// [CourseCode] and [Description], from a join the caller writes.
class CDiariedCourseActionSet : public CBaseSet
{
public:
    explicit CDiariedCourseActionSet(CDatabase* database = nullptr, bool withCourse = false);

    long m_DiariedCourseActionID = 0;
    long m_DiariedCourseID = 0;
    bool m_Closed = false;
    QString m_ActionDate;
    QString m_DateClosed;
    QString m_CourseAction;
    QString m_Notes;
    CLongBinary m_NotesColumn;
    QString m_CourseCode;
    QString m_Description;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

private:
    bool m_withCourse;
};

// The id of the next course action: the highest in use plus one, 0 for the first. -1 when
// the table cannot be read (the error has been shown): no action may be stored then. Made
// under the maker's hold, inside db's transaction (CNextKey).
long GetNextDiariedCourseActionID(CDatabase& db);
