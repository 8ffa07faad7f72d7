#pragma once

#include "BaseSet.h"
#include "VRAction.h"

// The standard recruitment actions ([validVRAction]).
class CVRActionSet : public CBaseSet
{
public:
    explicit CVRActionSet(CDatabase* database = nullptr);
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    CVRAction GetAction() const;
    bool IsUnused() const;
    // Refuses an action in use ("Action is in use. Cannot delete."); otherwise deletes it
    // with its responses and clears every follow-on that named it, in one transaction.
    bool SafeDelete() override;

    static QString TypeRR() { return QStringLiteral("RR"); }
    static QString TypeNRR() { return QStringLiteral("NRR"); }
    static QString TypeRA() { return QStringLiteral("RA"); }
    static QString TypeAA() { return QStringLiteral("AA"); }

    QString m_Action;
    bool m_InUse = false;
    QString m_Type;
    bool m_TriggerImmediateFollowOn = false;
    QString m_ImmediateFollowOnAction;
    QString m_ImmediateFollowOnOwner;
    bool m_TriggerDocumentProduction = false;
    QString m_DocumentTemplate;
    bool m_ChangeDefaultTime = false;
    long m_DefaultActionTime = 0;
    long m_MaximumActionTime = 0;
};

// True when no applicant action, open or closed, names the standard action (or the count
// finds no row).
bool IsActionUnused(const QString& action);
// True when no applicant action meets the condition (or the count finds no row); false too
// when the count cannot be made, so that nothing in use is taken for unused.
bool NoApplicantActionWhere(const QString& condition, const std::vector<QVariant>& values);
