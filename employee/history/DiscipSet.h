#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

// An employee's disciplinary actions, one per action date. With names, the reports' own SELECT
// yields the employee's first name and surname after the row.
class CDiscipSet : public CBaseSet
{
public:
    explicit CDiscipSet(CDatabase* database = nullptr, bool withNames = false);

    long m_empid = 0;
    QString m_ActDate;
    QString m_ProblemDesc;
    CLongBinary m_ProblemDescColumn;
    QString m_ActType;
    QString m_ActionTaken;
    CLongBinary m_ActionTakenColumn;
    QString m_AppealDate;
    QString m_AppealNotes;
    CLongBinary m_AppealNotesColumn;
    QString m_followupnotes;
    CLongBinary m_followupnotesColumn;
    bool m_closed = false;
    QString m_FirstName;
    QString m_Surname;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

private:
    bool m_bWithNames;
};
