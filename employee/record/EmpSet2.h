#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

// An employee's continuation row in [Employee2]: the columns added after [Employee] was
// full. Every employee has exactly one, added, saved and deleted with the [Employee] row.
class CEmpSet2 : public CBaseSet
{
public:
    explicit CEmpSet2(CDatabase* database = nullptr);

    long m_empid = 0;
    QString m_SurgeryAddress3;
    QString m_SurgeryPostcode;
    CLongBinary m_MedicalNotesColumn;
    QString m_MedicalNotes;
    QString m_UserDefChar11;
    QString m_UserDefChar12;
    QString m_UserDefChar13;
    QString m_UserDefChar14;
    QString m_UserDefChar15;
    QString m_UserDefChar16;
    QString m_UserDefChar17;
    QString m_UserDefChar18;
    QString m_UserDefChar19;
    QString m_UserDefChar20;
    double m_UserDefNumber6 = 0;
    double m_UserDefNumber7 = 0;
    double m_UserDefNumber8 = 0;
    double m_UserDefNumber9 = 0;
    double m_UserDefNumber10 = 0;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
