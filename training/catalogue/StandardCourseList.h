#pragma once

#include "BaseList.h"

#include <QStringList>
#include <memory>

class CBaseSet;
class CStandardCourseSet;
class CTypedListCtrl;

// "Standard Course Maintenance": every standard course, in use or not. A course is deleted
// with its standard actions, and not while a diaried course or a training need names it.
class CStandardCourseList : public CBaseList
{
    Q_OBJECT
public:
    explicit CStandardCourseList(QWidget* parent = nullptr);
    ~CStandardCourseList() override;

    enum : int
    {
        HELP_ID = 360,
    };

    CTypedListCtrl* GetListCtrl() const { return m_pList; }

    void OnInitialUpdate() override;
    CRecordset* OnGetRecordset() override;
    void ReadAgain(CTypedListCtrl* list) override;
    void AddRow(int index, CRecordset* set, const QString& mode) override;
    bool GetSelectedRecord(CRecordset* set, int* index) override;

    void OnAdd();
    virtual void OnEdit();
    void OnDelete();

protected:
    // The same list of courses on another form, with its own help id.
    CStandardCourseList(int templateId, unsigned helpId, QWidget* parent);

private:
    // Whether a course, a standard need or an employee's need names the course (code made safe
    // for the literal); false when a count could not run.
    bool CountUses(const QString& code, bool* inUse) const;
    // The tables whose rows name a standard course.
    static QStringList UseTables();
    unsigned m_helpId;
    CTypedListCtrl* m_pList = nullptr;
    std::unique_ptr<CStandardCourseSet> m_pSet;
};

// The list's add and edit routines: the standard course sheet in "ADD" mode on the set, or
// in "UPDATE" mode on the course it stands on. True when the course was saved.
bool AddStandardCourse(CBaseSet* set);
bool EditStandardCourse(CBaseSet* set);
