#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

// An action due for one delegate place. With the names flag the set also binds the
// employee's [Surname] and [Firstname], with the course flag the course's [CourseCode] and
// [Description], both from joins the caller writes.
class CDelegateActionSet : public CBaseSet
{
public:
    explicit CDelegateActionSet(CDatabase* database = nullptr, bool withNames = false, bool withCourse = false);

    long m_DelegateActionID = 0;
    long m_DiariedCourseID = 0;
    long m_EmployeeID = 0;
    bool m_Closed = false;
    QString m_ActionDate;
    QString m_DateClosed;
    QString m_DelegateAction;
    QString m_Notes;
    CLongBinary m_NotesColumn;
    QString m_Surname;
    QString m_Firstname;
    QString m_CourseCode;
    QString m_Description;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

private:
    bool m_withNames;
    bool m_withCourse;
};

// The id of the next delegate action: the highest in use plus one, 0 for the first. -1 when
// the table cannot be read (the error has been shown): no action may be stored then. Made
// under the maker's hold, inside db's transaction (CNextKey).
long GetNextDelegateActionID(CDatabase& db);
