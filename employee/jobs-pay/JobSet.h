#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

// An employee's job history: one row per period in a post, found by its start date; the
// row without an end date is the current job. The dialog never writes [pay] and [period]:
// the pay of a job is read from the pay history.
class CJobSet : public CBaseSet
{
public:
    explicit CJobSet(CDatabase* database = nullptr);

    long m_empid = 0;
    QString m_datefrom;
    QString m_dateto;
    QString m_position;
    QString m_period;
    QString m_notes;
    CLongBinary m_notesColumn;
    QString m_changereason;
    CLongBinary m_changereasonColumn;
    double m_pay = 0;
    double m_HoursPerWeek = 0;
    QString m_Shift;
    QString m_SalaryBand;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // Opens set on the job in effect for a dated record (a job or pay row): for a closed
    // record the newest job started on or before its end, for an open one the newest job
    // still open or ending on or after its start. False when there is none.
    static bool OpenOverlapping(CJobSet& set, long empid, const QString& datefrom, const QString& dateto);
};

// True when the employee has no job rows (also when they cannot be read).
bool HasNoJobRecords(long empid);
