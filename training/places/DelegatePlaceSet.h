#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

// An employee's place on a diaried course. Always bound: course, employee and status; then,
// each only when its flag is set and in this order, the place's notes, the employee's first
// name and surname, and the course's start date, code, duration and internal flag. Readers
// that open it on a SELECT of their own list the columns in that order.
class CDelegatePlaceSet : public CBaseSet
{
public:
    explicit CDelegatePlaceSet(CDatabase* database = nullptr, bool withNotes = false, bool withNames = false,
                               bool withCourse = false);

    long m_DiariedCourseID = 0;
    long m_EmployeeID = 0;
    QString m_Status;
    QString m_Notes;
    CLongBinary m_NotesColumn;
    QString m_FirstName;
    QString m_Surname;
    QString m_StartDate;
    QString m_CourseCode;
    float m_Duration = 0;
    bool m_Internal = false;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // Stores the pending new place, then gives it the standard course's delegate actions,
    // dated by their working days from the course's start. Runs inside the caller's
    // transaction and shows nothing about the row itself: false with rowRefused set when the
    // place was refused (StoreRefusal() says why; empty when a read failed and was shown),
    // also when its course no longer exists; false with it clear when the place is stored but
    // its actions are not all made (StoreRefusal() has the database's words), which leaves
    // the transaction failed. The set stays on the new place.
    bool UpdateAndCreateActions(bool* rowRefused);
    // Why the last store was refused: "Record already exists" for a duplicate key, else the
    // database's own words.
    QString StoreRefusal() const { return m_refusal; }

private:
    bool m_withNotes;
    bool m_withNames;
    bool m_withCourse;
    QString m_refusal;
};
