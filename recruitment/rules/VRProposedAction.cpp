/*
 * Fills a proposed action from a standard one: normalises it, copies its fields, then derives the
 * dates in working days.
 */
#include "VRProposedAction.h"

#include "KybApp.h"
#include "RecruitmentRules.h"
#include "VRAction.h"

#include <atomic>

namespace {
std::atomic<long> gVRProposedSerial{0};
} // namespace

void CVRProposedAction::NewSerialNumber()
{
    SerialNumber = gVRProposedSerial++;
}

void CVRProposedAction::SetFromAction(CVRAction action, const QString& owner)
{
    SetFromAction(std::move(action), owner, QDate::currentDate());
}

void CVRProposedAction::SetFromAction(CVRAction action, const QString& owner, const QDate& today)
{
    // A rebuilt action takes a fresh number too, so lists see it as a new one.
    NewSerialNumber();
    action.Normalise();
    Action = action.Action;
    Type = action.Type;
    ResponseReqd = Type == QLatin1String("RR");
    RejectsApplicant = Type == QLatin1String("RA");
    ChangeDefaultTime = action.ChangeDefaultTime;
    const QDate due = action.DefaultActionTime < 1 ? today
                                                   : CRecruitmentRules::AddWorkingDays(today, action.DefaultActionTime);
    ActionDate = due.toString(QStringLiteral("yyyy-MM-dd"));
    LimitDate.clear();
    // The limit is kept from falling before the due date: a default of 5 working days with a
    // maximum of 3 gives a limit at 5.
    if (ChangeDefaultTime && action.MaximumActionTime > 0)
        LimitDate = std::max(due, CRecruitmentRules::AddWorkingDays(today, action.MaximumActionTime))
                        .toString(QStringLiteral("yyyy-MM-dd"));
    TemplateAttached = action.TriggerDocumentProduction;
    DocTemplate = action.DocumentTemplate;
    ActionOwner = owner;
    // Without an application object the owner stays empty.
    if (ActionOwner.isEmpty() && CKybApp::instance())
        ActionOwner = CKybApp::instance()->GetUserInitials();
    CreationNarrative.clear();
}
