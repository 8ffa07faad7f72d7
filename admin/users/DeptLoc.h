#pragma once

#include "BaseSet.h"

// A user's department/location access rows ([v-deptlocover]). Either code may be "<<ALL>>"
// (any code) or "<<BLANK>>" (the empty code).
class CDeptLoc : public CBaseSet
{
public:
    explicit CDeptLoc(CDatabase* database = nullptr);

    static inline const QString kAll = QStringLiteral("<<ALL>>");
    static inline const QString kBlank = QStringLiteral("<<BLANK>>");

    QString m_Initials;
    QString m_DeptCode;
    QString m_LocCode;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // The statement that selects one user's rows, for the set, which takes the initials as its
    // value.
    static QString UserRowsSql(CRecordset& set, const QString& initials);
};
