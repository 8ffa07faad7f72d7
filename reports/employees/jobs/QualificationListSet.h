#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

// A qualification with its holder's names, as the qualification reports list them: opened
// on kSelect followed by the report's conditions and kOrder.
class CQualificationListSet : public CBaseSet
{
public:
    CQualificationListSet();

    // The qualifications joined to their holders, ready for " AND ..." conditions, and their
    // order: by holder, the newest passed first.
    static const QString kSelect;
    static const QString kOrder;

    long m_EmpID = 0;
    QString m_QualCode;
    QString m_SubjectCode;
    QString m_DatePassed;
    QString m_Surname;
    QString m_Firstname;
    QString m_Grade;
    CLongBinary m_GradeColumn;
    QString m_Establishment;
    CLongBinary m_EstablishmentColumn;
    QString m_Notes;
    CLongBinary m_NotesColumn;

    void DoFieldExchange(CFieldExchange* pFX) override;
};
