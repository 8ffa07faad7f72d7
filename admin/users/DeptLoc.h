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

    // The condition that selects one user's rows, the initials made safe for the literal.
    static QString UserRowsSql(const QString& initials);
};
