#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

// An employee's notes, numbered over all employees so that diary actions can point at one.
class CNotesSet : public CBaseSet
{
public:
    explicit CNotesSet(CDatabase* database = nullptr);

    long m_NoteID = 0;
    long m_empid = 0;
    QString m_ndate;
    QString m_NCat;
    QString m_Details;
    CLongBinary m_DetailsColumn;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
