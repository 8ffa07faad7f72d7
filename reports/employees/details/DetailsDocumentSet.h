#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

// What the employee details report lists of an employee's documents: the employee, the
// description, the class type and the notes, never the stored contents.
class CDetailsDocumentSet : public CBaseSet
{
public:
    CDetailsDocumentSet();

    long m_empid = 0;
    QString m_Description;
    QString m_ClassType;
    CLongBinary m_NotesColumn;
    QString m_Notes;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
