#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

// The company cars an employee has had, each found by its issue date.
class CCarHisSet : public CBaseSet
{
public:
    explicit CCarHisSet(CDatabase* database = nullptr);

    long m_empid = 0;
    QString m_DateIssued;
    QString m_Make;
    QString m_Model;
    QString m_RegNo;
    QString m_Details;
    CLongBinary m_DetailsColumn;
    QString m_DateReturned;
    QString m_ReturnNotes;
    CLongBinary m_ReturnNotesColumn;
    bool m_Closed = false;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
