#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

// A diaried course ([DiariedCourse]), bound in the table's physical order: readers open it on
// "SELECT * FROM DiariedCourse". Status and type are the words of the string table
// ("Scheduled", "Completed", "Cancelled"; "Standard", "Ad Hoc", "Conference").
class CDiariedCourseSet : public CBaseSet
{
public:
    explicit CDiariedCourseSet(CDatabase* database = nullptr);

    long m_DiariedCourseID = 0;
    QString m_CourseCode;
    QString m_Description;
    QString m_StartDate;
    QString m_EndDate;
    float m_Duration = 0;
    bool m_Internal = false;
    QString m_Provider;
    QString m_TrainerName;
    int m_MaximumPlaces = 0; // a short column
    int m_MinimumPlaces = 0;
    QString m_Location;
    QString m_Status;
    QString m_Notes;
    QString m_Type;
    CLongBinary m_LocationColumn;
    CLongBinary m_NotesColumn;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // Stores the pending new course, then gives it the standard course's course actions,
    // dated by their working days from its start. Runs inside the caller's transaction and
    // shows nothing about the row itself: false with rowRefused set when the course row was
    // refused (StoreRefusal() says why), false with it clear when the course is stored but
    // its actions are not all made (StoreRefusal() has the database's words), which leaves
    // the transaction failed. The set stays on the new course.
    bool UpdateAndCreateActions(bool* rowRefused);
    // Why the last store was refused: "Record already exists" for a duplicate key, else the
    // database's own words.
    QString StoreRefusal() const { return m_refusal; }

private:
    QString m_refusal;
};
