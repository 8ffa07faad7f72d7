/*
 * Holds one appraisal row in memory, with its two long texts kept both as strings and as raw
 * columns.
 */
#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

// An employee's appraisals, each found by its review date.
class CAppraisalSet : public CBaseSet
{
public:
    explicit CAppraisalSet(CDatabase* database = nullptr);

    long m_empid = 0;
    QString m_rdate;
    QString m_doneby;
    QString m_notes;
    // Raw form of m_notes, exchanged just before the text.
    CLongBinary m_notesColumn;
    QString m_nextrdate;
    QString m_actionplan;
    CLongBinary m_actionplanColumn;
    bool m_closed = false;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
