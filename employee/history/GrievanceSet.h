#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

// An employee's grievances, one per date. With names, the reports' own SELECT yields the
// employee's first name and surname after the row.
class CGrievanceSet : public CBaseSet
{
public:
    explicit CGrievanceSet(CDatabase* database = nullptr, bool withNames = false);

    long m_empid = 0;
    QString m_grdate;
    QString m_details;
    CLongBinary m_detailsColumn;
    QString m_ToBeActionedBy;
    QString m_ActionByDate;
    QString m_ActionDescription;
    CLongBinary m_ActionDescriptionColumn;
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
