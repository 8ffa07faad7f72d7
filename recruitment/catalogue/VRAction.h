#pragma once

#include <QString>

// A standard recruitment action ([validVRAction]) as a value: type "RR" waits for a
// response, "NRR" does not, "RA" rejects and "AA" accepts the applicant.
class CVRAction
{
public:
    virtual ~CVRAction() = default;

    QString Action;
    bool InUse = true;
    QString Type = QStringLiteral("NRR");
    bool TriggerImmediateFollowOn = false;
    QString ImmediateFollowOnAction;
    QString ImmediateFollowOnOwner;
    bool TriggerDocumentProduction = false;
    QString DocumentTemplate;
    bool ChangeDefaultTime = false;
    long DefaultActionTime = 0; // working days
    long MaximumActionTime = 0; // working days

    // Clears the settings the flags and the type make meaningless: only an "RR" action has
    // response times.
    void Normalise()
    {
        if (Type != QLatin1String("RR")) {
            ChangeDefaultTime = false;
            DefaultActionTime = 0;
            MaximumActionTime = 0;
        }
        if (!TriggerImmediateFollowOn) {
            ImmediateFollowOnAction.clear();
            ImmediateFollowOnOwner.clear();
        }
        if (!TriggerDocumentProduction)
            DocumentTemplate.clear();
    }
};

// One response of a standard action ([validVRAction_Response]), without the action's name.
struct CVRActionResponse
{
    QString Response;
    bool InUse = false;
    bool TriggerFollowOnAction = false;
    QString FollowOnAction;
    QString FollowOnOwner;
};
