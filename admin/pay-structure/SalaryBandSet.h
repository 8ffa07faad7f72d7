#pragma once

#include "BaseSet.h"

// The salary bands ([v-salaryband]): the pay range that a job of the band must keep to.
class CSalaryBandSet : public CBaseSet
{
public:
    explicit CSalaryBandSet(CDatabase* database = nullptr);
    QString m_salaryband;
    QString m_description;
    double m_lowersalarylimit = 0;
    double m_uppersalarylimit = 0;
    bool m_inuse = false;
    QString m_payperiod; // kept as read; no screen sets it
    // The band named, read inside the save's transaction and held as read: another user's
    // change of its limits waits until the save has ended (a save checks a pay against them).
    // At its end when the band is gone. Throws CDBException.
    void OpenHeld(const QString& band);
    // The same on the program's connection for a dialog's save: false, with the database's
    // refusal shown, when the band cannot be read.
    bool OpenHeldForSave(const QString& band);
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
