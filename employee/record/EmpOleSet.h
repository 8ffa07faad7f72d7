#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

// An employee's attached documents ([EmployeeDocuments]), one row per document: the
// document itself is a compound file of OLE items held in [Documents].
class CEmpOleSet : public CBaseSet
{
public:
    explicit CEmpOleSet(CDatabase* database = nullptr);

    long m_empid = 0;
    QString m_Description;
    CLongBinary m_Documents;
    CLongBinary m_NotesColumn;
    QString m_Notes;
    QString m_Location;
    bool m_Type = false; // true: linked, false: embedded
    QString m_ClassType;
    QString m_DocCat;
    bool m_InUse = false;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
