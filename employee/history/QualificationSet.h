/*
 * Declares the in-memory row of [e-qualifications], with the pass date as text.
 */
#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

// An employee's qualifications, each found by its qualification and subject codes.
class CQualificationSet : public CBaseSet
{
public:
    explicit CQualificationSet(CDatabase* database = nullptr);

    long m_EmpID = 0;
    QString m_QualCode;
    QString m_SubjectCode;
    QString m_DatePassed;
    QString m_Grade;
    // Grade, establishment and notes each have such a partner: the raw column, from which the text
    // member is exchanged.
    CLongBinary m_GradeColumn;
    QString m_Establishment;
    CLongBinary m_EstablishmentColumn;
    QString m_Notes;
    CLongBinary m_NotesColumn;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
