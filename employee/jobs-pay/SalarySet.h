#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

// An employee's pay history: one row per period at a pay, found by its start date; the row
// without an end date is the current pay.
class CSalarySet : public CBaseSet
{
public:
    explicit CSalarySet(CDatabase* database = nullptr);

    long m_empid = 0;
    QString m_datefrom;
    QString m_dateto;
    QString m_notes;
    CLongBinary m_notesColumn;
    QString m_changereason;
    CLongBinary m_changereasonColumn;
    double m_pay = 0;
    QString m_GradeCode;
    QString m_period;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // Opens set on the pay in effect for a dated record (a job or pay row): for a closed
    // record the newest pay started on or before its end, for an open one the newest pay
    // still open or ending on or after its start. False when there is none.
    static bool OpenOverlapping(CSalarySet& set, long empid, const QString& datefrom, const QString& dateto);
};

// True when the employee has no pay rows (also when they cannot be read).
bool HasNoPayRecords(long empid);

// The employee's current pay: the newest pay row that has started by today, ended or not.
// Pay 0 and empty period and grade, and false, when there is none.
bool GetCurrentPay(double& pay, QString& period, QString* grade, long empid);
// The same as on a given day (stored form).
bool GetCurrentPayOn(double& pay, QString& period, QString* grade, long empid, const QString& day);
