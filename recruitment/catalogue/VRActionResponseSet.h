#pragma once

#include "BaseSet.h"
#include "VRAction.h"

// The responses of the standard recruitment actions ([validVRAction_Response]); an action
// and a response text identify a row.
class CVRActionResponseSet : public CBaseSet
{
public:
    explicit CVRActionResponseSet(CDatabase* database = nullptr);
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    CVRActionResponse GetResponse() const;
    bool IsUnused() const;
    // Leaves a response in use in place (false, no message).
    bool SafeDelete() override;

    QString m_Action;
    QString m_Response;
    bool m_InUse = false;
    bool m_TriggerFollowOnAction = false;
    QString m_FollowOnAction;
    QString m_FollowOnOwner;
};

// True when no applicant action was answered with the response (or the count finds no row).
bool IsResponseUnused(const QString& action, const QString& response);
