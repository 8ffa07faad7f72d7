/*
 * Adds, answers, closes and edits the actions recorded against applicants, and works out the
 * follow-on actions that a standard action or a response sets off. AddApplicantAction inserts the
 * rows, and the calls that add chains or follow-ons to a response go through it inside a wider
 * transaction. Writers take their holds first, the applicant before the vacancy, and read the
 * stored rows again under them before deciding anything. Changes to a stored action go through a
 * condition describing the state it must still be in, so a row that has moved on gives false,
 * which the caller passes up or turns into a refusal.
 */
#include "RecruitmentRules.h"

#include "CodeReferences.h"
#include "DBException.h"
#include "KybApp.h"
#include "RulesPatterns.h"
#include "VRActionFilter.h"
#include "VRActionResponseSet.h"
#include "VRActionSet.h"
#include "VRApplicantActionSet.h"
#include "VRApplicantActionWithNameSet.h"
#include "VRTransaction.h"

using VRRules::Where;

namespace {
// The same table and key names serve both to hold the keys and to insert under the next one, so
// the two cannot drift apart.
const QString kApplicantActionTable = QStringLiteral("[Applicant_Action]");
const QString kApplicantActionKey = QStringLiteral("[ID]");

// Dates are stored whole ("yyyy-mm-dd hh:mm:ss"), so that they compare with date literals.
QString VRActionToday()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}

// Only a ten-character date (yyyy-mm-dd) gets midnight appended. An empty string, or a date that
// already has its time, comes back as it was.
QString VRWholeDate(const QString& date)
{
    return date.size() == 10 ? date + QStringLiteral(" 00:00:00") : date;
}

// Empty when there is no application object, so an action can then be stored as closed by nobody.
QString VRActionUser()
{
    return CKybApp::instance() ? CKybApp::instance()->GetUserInitials() : QString();
}

QString ActionIdCondition(long id)
{
    return QStringLiteral("[ID] = %1").arg(id);
}

// The action as a window read it: its id and its applicant.
QString ActionOfApplicantCondition(long id, long applicantId)
{
    return ActionIdCondition(id) + QStringLiteral(" AND [ApplicantID] = %1").arg(applicantId);
}

// The ids of the actions of the condition, read before any of them is changed.
bool ActionIdsWhere(const QString& condition, QList<long>& ids)
{
    // The ids are appended to the caller's list and the set is gone on return. Closing an action
    // while stepping through a set filtered on open ones would change the very rows being walked.
    CVRApplicantActionSet set;
    set.m_strFilter = condition;
    if (!OpenSet(QString(), &set, CRecordset::forwardOnly, CRecordset::readOnly))
        return false;
    for (; !set.IsEOF(); set.MoveNext())
        ids << set.GetAction().ID;
    return true;
}
QString ActionDeletedMessage(long id)
{
    return QStringLiteral("Action %1 has been deleted by another user, so the response was not stored.").arg(id);
}

// Built from the action as stored, not as the window read it, so it names what is in the database
// now.
QString ActionAnsweredMessage(const CVRApplicantAction& action)
{
    return QStringLiteral("The action \"%1\" of applicant %2 has already been responded to by another user, so the "
                          "response was not stored.")
        .arg(action.Action)
        .arg(action.ApplicantID);
}

// Holds the vacancy an action is added under and refuses, in the rule's words, when it is
// closed (or gone) as stored.
void HoldVacancyAllowingActions(const QString& vacancyRef)
{
    // An action need not belong to a vacancy: with no reference there is nothing to hold or check.
    if (vacancyRef.isEmpty())
        return;
    // Held before it is read, so that the status checked below cannot change before the action is
    // added.
    VRRules::HoldVacancyOrRefuse(vacancyRef);
    CVRVacancy stored;
    QString message;
    // Read through a temporary rules object with sets of its own, so that a vacancy row the
    // calling object keeps open for a window is left alone.
    if (!CRecruitmentRules().FindVacancy(vacancyRef, stored))
        VRRules::Refuse(VacancyDeletedMessage());
    if (!CheckVacancyAllowsAction(1, stored, message))
        VRRules::Refuse(message);
}
} // namespace

QString ActionGoneMessage()
{
    return QStringLiteral("This action has been deleted by another user.");
}

// Changes the date in place. A weekday is left as it is, and so is an invalid date, whose day of
// the week Qt gives as 0.
void MoveWeekendToMonday(QDate& date)
{
    if (date.dayOfWeek() == Qt::Sunday)
        date = date.addDays(1);
    else if (date.dayOfWeek() == Qt::Saturday)
        date = date.addDays(2);
}

// Whole weeks at once, then the days left one by one, each skipping a weekend it reaches.
QDate CRecruitmentRules::AddWorkingDays(const QDate& date, long n)
{
    QDate day = date;
    MoveWeekendToMonday(day);
    // Zero or a negative count never goes backwards: the result is the date itself, or the Monday
    // after it when it falls at a weekend.
    if (n <= 0)
        return day;
    // Five working days are always seven calendar days from a weekday, so the weekday is kept
    // here. From a Thursday with n = 7, this gives the next Thursday with 2 days left; the loop
    // then reaches Friday, and Saturday, which moves to Monday.
    day = day.addDays(7 * (n / 5));
    for (long left = n % 5; left > 0; --left) {
        day = day.addDays(1);
        MoveWeekendToMonday(day);
    }
    return day;
}

// Works in three steps: takes the holds, applies what the action's type does to the applicant (RA
// rejects, AA accepts, RR returns a decided applicant to pending), then inserts the row. The steps
// share one transaction, so the applicant's decision and the action that caused it are stored
// together or not at all.
bool CRecruitmentRules::AddApplicantAction(const CVRProposedAction& proposed, long applicantId,
                                           const QString& vacancyRef, const QString& creationDate,
                                           const QString& createdBy, const QString& rejectionReason)
{
    return CVRTransaction::Run([&]() {
        // The applicant, then his vacancy (whose closing counts his open actions), then the
        // keys: the owners' one order.
        VRRules::HoldApplicantOrRefuse(applicantId);
        HoldVacancyAllowingActions(vacancyRef);
        VRRules::HoldKeys(kApplicantActionTable, kApplicantActionKey);
        // An action without a name has no standard action behind it to hold.
        if (!proposed.Action.isEmpty())
            VRRules::HoldStandardActionOrRefuse(proposed.Action);
        const QString today = VRActionToday();
        CVRApplicant applicant;
        // Loaded only once the applicant is held, because the whole record is written back below:
        // an earlier copy could overwrite what another user has just saved. This uses the object's
        // own applicant set, which each branch closes again, so a row loaded earlier through the
        // same object is no longer open afterwards.
        if (!LoadApplicant(applicantId, applicant))
            VRRules::Refuse(ApplicantDeletedMessage());
        bool ok = true;
        // Taken before the flags are changed. An RR action rewrites the applicant only when there
        // is a decision to undo; for one still pending the row is not touched.
        const bool decided = applicant.Rejected || applicant.Accepted;
        if (proposed.Type == QLatin1String("RA")) {
            applicant.Rejected = true;
            applicant.RejectionReason = rejectionReason;
            applicant.Accepted = false;
            ok = UpdateApplicant(applicant);
            CloseApplicantSet();
            // Runs before the new row is inserted, so the rejecting action is not itself closed as
            // rejected and its own letter is not cancelled. Each step is tried only if the one
            // before it succeeded.
            ok = ok && CloseActionsOnRejection(applicantId) && CancelPendingLetters(applicantId);
        } else if (proposed.Type == QLatin1String("AA") || (proposed.Type == QLatin1String("RR") && decided)) {
            applicant.Rejected = false;
            applicant.RejectionReason.clear();
            applicant.Accepted = proposed.Type == QLatin1String("AA");
            ok = UpdateApplicant(applicant);
            CloseApplicantSet();
        } else {
            CloseApplicantSet();
        }
        if (!ok)
            return false;

        CVRApplicantAction row;
        row.Action = proposed.Action;
        row.ApplicantID = applicantId;
        row.VacancyRef = vacancyRef;
        row.CreationDate = creationDate.isEmpty() ? today : VRWholeDate(creationDate);
        row.CreatedBy = createdBy;
        row.CreationNarrative = proposed.CreationNarrative;
        row.TemplateAttached = proposed.TemplateAttached;
        row.DocTemplate = proposed.DocTemplate;
        // A letter attached to the action starts as waiting to be produced; this is the flag that
        // CancelPendingLetters and SetLetterState look for.
        row.NeedToGenerate = proposed.TemplateAttached;
        row.ResponseReqd = proposed.ResponseReqd;
        row.ActionDate = VRWholeDate(proposed.ActionDate);
        row.ActionOwner = proposed.ActionOwner;
        // With no response to wait for, the action is stored closed from the start, by its
        // creator. The closing date is today even when the caller gave another creation date.
        if (!proposed.ResponseReqd) {
            row.Closed = true;
            row.ClosedDate = today;
            row.ClosedBy = createdBy;
        }
        // In SQL a comparison with NULL is never true, so this condition selects no existing row.
        // The key is known only inside the callback, which is why the ID is filled in there, just
        // before the row is handed over.
        return VRRules::InsertWithKey<CVRApplicantActionSet>(kApplicantActionTable, kApplicantActionKey,
                                                             QStringLiteral("[ID] = NULL"),
                                                             [&](CVRApplicantActionSet& set, long key) {
                                                                 row.ID = key;
                                                                 set.SetAction(row);
                                                             });
    });
}

// Adds in list order and stops at the first failure. Called outside a transaction, each add is one
// of its own, so earlier ones stay. The order matters: an RA action also closes open actions added
// before it from the same list, while those after it stay open. An empty list gives true.
bool CRecruitmentRules::AddProposedActions(const QList<CVRProposedAction>& actions, long applicantId,
                                           const QString& vacancyRef, const QString& creationDate,
                                           const QString& createdBy, const QString& rejectionReason)
{
    for (const CVRProposedAction& proposed : actions)
        if (!AddApplicantAction(proposed, applicantId, vacancyRef, creationDate, createdBy, rejectionReason))
            return false;
    return true;
}

bool CRecruitmentRules::AddProposedActionWithFollowOns(const CVRProposedAction& proposed, long applicantId,
                                                       const QString& vacancyRef, const QString& creationDate,
                                                       const QString& createdBy, const QString& rejectionReason)
{
    // One transaction: the chain is read under the holds each add takes (in their order), so a
    // standard action another user deletes meanwhile, the one chosen or a follow-on, refuses
    // the whole chain in words naming it.
    return CVRTransaction::Run([&]() {
        VRRules::HoldApplicantOrRefuse(applicantId);
        HoldVacancyAllowingActions(vacancyRef);
        VRRules::HoldKeys(kApplicantActionTable, kApplicantActionKey);
        VRRules::HoldStandardActionOrRefuse(proposed.Action);
        CVRAction standard;
        if (!FindStandardAction(proposed.Action, standard))
            VRRules::Refuse(VRRules::StandardActionDeletedMessage(proposed.Action));
        // The list starts with the chosen action as the user proposed it, and only the follow-ons
        // are filled from their standard actions. Having it in the list also ends a chain that
        // leads back to it.
        QList<CVRProposedAction> actions{proposed};
        if (!AddImmediateFollowOns(standard, actions, true))
            return false;
        return AddProposedActions(actions, applicantId, vacancyRef, creationDate, createdBy, rejectionReason);
    });
}

// Appends only the follow-ons, not the action itself, and takes no holds, so the result is a
// proposal that may be out of date by the time it is saved.
bool CRecruitmentRules::AppendFollowOnChain(const QString& action, QList<CVRProposedAction>& actions)
{
    CVRAction standard;
    return FindStandardAction(action, standard) && AddImmediateFollowOns(standard, actions);
}

// Walks the chain with its own copy of the action as the cursor. If A triggers B, B triggers C and
// C triggers A, a list holding A becomes A, B, C and the walk ends with true. When a follow-on
// cannot be found, the result is false and those appended before it remain in the list.
bool CRecruitmentRules::AddImmediateFollowOns(CVRAction action, QList<CVRProposedAction>& actions, bool held)
{
    while (action.TriggerImmediateFollowOn) {
        // Both are copied out first, because finding the next action overwrites this one. The
        // owner of a follow-on is set by the action that triggers it, not by the follow-on's own
        // definition.
        const QString owner = action.ImmediateFollowOnOwner;
        const QString next = action.ImmediateFollowOnAction;
        if (held && !next.isEmpty())
            VRRules::HoldStandardActionOrRefuse(next);
        if (!FindStandardAction(next, action)) {
            if (held && !next.isEmpty())
                VRRules::Refuse(VRRules::StandardActionDeletedMessage(next));
            return false;
        }
        // Without this check a circular chain would never end. The walk stops here rather than
        // skipping the action.
        for (const CVRProposedAction& listed : actions)
            if (listed.Action == action.Action)
                return true;
        CVRProposedAction proposed;
        proposed.SetFromAction(action, owner);
        actions.append(proposed);
    }
    return true;
}

// False means that the pair gives no valid answer: an unknown action, one not of type RR, or a
// response not defined for it. True with an empty list means a valid response that triggers
// nothing. An empty response returns before the list is cleared, so the caller's list is then
// unchanged.
bool CRecruitmentRules::GetResponseFollowOns(const QString& action, const QString& response,
                                             QList<CVRProposedAction>& actions)
{
    if (response.isEmpty())
        return false;
    actions.clear();
    CVRAction standard;
    if (!FindStandardAction(action, standard) || standard.Type != QLatin1String("RR"))
        return false;
    CVRActionResponse found;
    if (!FindActionResponse(action, response, found))
        return false;
    if (!found.TriggerFollowOnAction)
        return true;
    CVRAction followOn;
    if (!FindStandardAction(found.FollowOnAction, followOn))
        return false;
    CVRProposedAction proposed;
    proposed.SetFromAction(followOn, found.FollowOnOwner);
    // Listed before its chain is walked, so a chain that comes back to this follow-on stops. The
    // answered action is not in the list, so a chain may propose it afresh.
    actions.append(proposed);
    return AddImmediateFollowOns(followOn, actions);
}

QString CRecruitmentRules::ResponseRefusal(const CVRApplicantAction& read, CVRApplicantAction* stored)
{
    CVRApplicantAction found;
    if (!LoadApplicantAction(read.ID, read.ApplicantID, found))
        return ActionDeletedMessage(read.ID);
    if (found.Closed)
        return ActionAnsweredMessage(found);
    // Filled only when there is no refusal, so the caller's record is untouched otherwise.
    if (stored)
        *stored = found;
    return QString();
}

// The first refusal in list order is the one given; later actions are not looked at.
QString CRecruitmentRules::ResponseRefusal(const QList<CVRApplicantAction>& read)
{
    for (const CVRApplicantAction& action : read)
        if (const QString refusal = ResponseRefusal(action); !refusal.isEmpty())
            return refusal;
    return QString();
}

bool CRecruitmentRules::RespondToActions(const QList<CVRApplicantAction>& read,
                                         const QList<CVRProposedAction>& followOns, const QString& response,
                                         const QString& closingNarrative, const QString& rejectionReason)
{
    if (response.isEmpty())
        return false;
    // Taken once, so that every action answered and every follow-on added carries the same date
    // and user.
    const QString today = VRActionToday();
    const QString user = VRActionUser();
    return CVRTransaction::Run([&]() {
        CDatabase* db = VRRules::Connection();
        if (!db)
            return false;
        // Every applicant the window read, then every vacancy, each in order, before anything
        // is read: another user's response to one of the actions is committed before, or waits.
        QStringList applicants;
        for (const CVRApplicantAction& action : read)
            applicants << QString::number(action.ApplicantID);
        HoldApplicants(*db, QStringLiteral("[Applicant].[ApplicantID] IN (%1)").arg(applicants.join(QStringLiteral(", "))));
        QList<CVRApplicantAction> answered;
        QStringList vacancies;
        for (const CVRApplicantAction& was : read) {
            CVRApplicantAction action;
            if (const QString refusal = ResponseRefusal(was, &action); !refusal.isEmpty())
                VRRules::Refuse(refusal);
            answered << action;
            // The references come from the stored actions, not the window's copies. Each is held
            // once and in sorted order, so that two users answering overlapping actions do not
            // wait on each other in opposite orders.
            if (!action.VacancyRef.isEmpty() && !vacancies.contains(action.VacancyRef))
                vacancies << action.VacancyRef;
        }
        vacancies.sort();
        for (const QString& ref : vacancies)
            VRRules::HoldVacancyOrRefuse(ref);
        // Every action answered first: a follow-on that rejects the applicant then closes
        // only his other open actions as rejected, not the ones this response answers.
        // The response is its action's: the pair found under the hold, so that its delete
        // meanwhile is refused here in words, or waits and then counts the answer.
        const CodeReference* given = CodeReferenceOf(QStringLiteral("Applicant_Action"), QStringLiteral("Response"));
        // Checked for each action, since a response is defined per action and the list may mix
        // several.
        for (const CVRApplicantAction& action : answered)
            if (!HoldCode(*db, *given, response, action.Action))
                VRRules::Refuse(CodeDeletedMessage(given->noun));
        // False here means that the action is no longer open. The same action listed twice would
        // pass the checks above and be refused at its second closing, which undoes the whole
        // response.
        for (const CVRApplicantAction& action : answered)
            if (!CloseApplicantAction(action.ID, response, today, user, closingNarrative))
                VRRules::Refuse(ActionAnsweredMessage(action));
        // The follow-ons are added once per answered action, not per applicant: 3 actions with 2
        // follow-ons give 6 new rows, each under the vacancy of the action it follows. A vacancy
        // that no longer allows actions refuses here, and the answers above are undone with it.
        for (const CVRApplicantAction& action : answered)
            for (const CVRProposedAction& proposed : followOns)
                if (!AddApplicantAction(proposed, action.ApplicantID, action.VacancyRef, today, user, rejectionReason))
                    return false;
        return true;
    });
}

bool CRecruitmentRules::CloseApplicantAction(long actionId, const QString& response, const QString& closedDate,
                                             const QString& closedBy, const QString& closingNarrative)
{
    // An action closed through here always carries a response; one that needs none is stored
    // closed when it is added.
    if (response.isEmpty())
        return false;
    // Only an open action: a response stored is never written over.
    return VRRules::ChangeOne<CVRApplicantActionSet>(ActionIdCondition(actionId) + QStringLiteral(" AND [Closed] = FALSE"),
                                                     [&](CVRApplicantActionSet& set) {
        CVRApplicantAction action = set.GetAction();
        action.Response = response;
        action.Closed = true;
        action.ClosedDate = VRWholeDate(closedDate);
        action.ClosedBy = closedBy;
        action.CloseNarrative = closingNarrative;
        set.SetAction(action);
    });
}

bool CRecruitmentRules::CloseActionsOnRejection(long applicantId)
{
    const QString today = VRActionToday();
    const QString user = VRActionUser();
    QList<long> ids;
    if (!ActionIdsWhere(QStringLiteral("[ApplicantID] = %1 AND [Closed] = FALSE").arg(applicantId), ids))
        return false;
    // The text is stored as the response without being looked up among the action's defined
    // responses, as RespondToActions does for a user's answer.
    for (long id : ids)
        if (!CloseApplicantAction(id, QStringLiteral("<<Applicant rejected>>"), today, user, QString()))
            return false;
    return true;
}

bool CRecruitmentRules::CancelPendingLetters(long applicantId)
{
    QList<long> ids;
    // Closed actions are included on purpose of the condition: one that needs no response is
    // closed at once, yet its letter may still be waiting. Letters already produced are not
    // matched and keep their template.
    if (!ActionIdsWhere(
            QStringLiteral("[ApplicantID] = %1 AND [TemplateAttached] = TRUE AND [NeedToGenerate] = TRUE").arg(applicantId),
            ids))
        return false;
    for (long id : ids)
        if (!SetLetterState(id, applicantId, 2))
            return false;
    return true;
}

bool CRecruitmentRules::SetLetterState(long actionId, long applicantId, int state)
{
    const QString today = VRActionToday();
    // A merge marks only a letter still waiting: one another user produced meanwhile stays
    // as he marked it.
    const QString condition = state == 2 ? ActionOfApplicantCondition(actionId, applicantId)
                                         : ActionOfApplicantCondition(actionId, applicantId) +
                                               QStringLiteral(" AND [TemplateAttached] = TRUE AND [NeedToGenerate] = TRUE");
    // The condition is part of the change itself, so a letter that no longer qualifies gives false
    // with nothing written. Any state other than 0, 1 or 2 alters no field.
    return VRRules::ChangeOne<CVRApplicantActionSet>(condition, [&](CVRApplicantActionSet& set) {
        CVRApplicantAction action = set.GetAction();
        if (state == 0) {
            action.NeedToGenerate = true;
            action.DateProduced.clear();
        } else if (state == 1) {
            action.NeedToGenerate = false;
            action.DateProduced = today;
        } else if (state == 2) {
            action.TemplateAttached = false;
            action.DocTemplate.clear();
            action.NeedToGenerate = false;
            action.DateProduced.clear();
        }
        set.SetAction(action);
    });
}

// Stores only the two narratives; every other column keeps its stored value, whatever the edited
// record holds. The row is looked up by the id and applicant of the record as read.
bool CRecruitmentRules::UpdateApplicantAction(const CVRApplicantAction& read, const CVRApplicantAction& action)
{
    return CVRTransaction::Run([&] {
        VRRules::HoldApplicantOrRefuse(read.ApplicantID);
        const QString condition = ActionOfApplicantCondition(read.ID, read.ApplicantID);
        if (!VRRules::ChangeOne<CVRApplicantActionSet>(condition, [&](CVRApplicantActionSet& set) {
                CVRApplicantAction stored = set.GetAction();
                // The narratives as the dialog read them, of the action as it stood then.
                if (stored.CreationNarrative != read.CreationNarrative ||
                    stored.CloseNarrative != read.CloseNarrative || stored.Action != read.Action ||
                    stored.Closed != read.Closed)
                    throw ChangedByAnotherUser();
                stored.CreationNarrative = action.CreationNarrative;
                stored.CloseNarrative = action.CloseNarrative;
                set.SetAction(stored);
            }))
            VRRules::Refuse(ActionGoneMessage());
        return true;
    });
}

bool CRecruitmentRules::LoadApplicantAction(long actionId, CVRApplicantAction& action)
{
    return LoadActionWhere(ActionIdCondition(actionId), action);
}

bool CRecruitmentRules::LoadApplicantAction(long actionId, long applicantId, CVRApplicantAction& action)
{
    return LoadActionWhere(ActionOfApplicantCondition(actionId, applicantId), action);
}

// A database error gives false just as a missing row does, so callers cannot tell the two apart.
// The record is normalised only after a successful read.
bool CRecruitmentRules::LoadActionWhere(const QString& condition, CVRApplicantAction& action)
{
    try {
        if (!VRRules::ReadOne<CVRApplicantActionSet>(condition, action,
                                                     [](const CVRApplicantActionSet& s) { return s.GetAction(); }))
            return false;
    } catch (const CDBException&) {
        return false;
    }
    action.Normalise();
    return true;
}

bool CRecruitmentRules::LoadApplicantActions(const CVRActionFilter& filter, QList<CVRApplicantAction>& actions)
{
    CVRApplicantActionWithNameSet set;
    set.SetFilter(filter);
    if (!OpenSet(QString(), &set, CRecordset::forwardOnly, CRecordset::readOnly))
        return false;
    // Cleared only once the set is open: if opening fails the caller's list stays as it was, while
    // an error part way through empties it, so a partial list is never returned.
    actions.clear();
    try {
        for (; !set.IsEOF(); set.MoveNext()) {
            CVRApplicantAction action = set.GetAction();
            action.ApplicantName = set.GetApplicantName();
            action.Normalise();
            actions.append(action);
        }
    } catch (const CDBException&) {
        actions.clear();
        return false;
    }
    return true;
}

// The name is passed as a parameter rather than written into the condition, so a quote in it needs
// no escaping. Unlike LoadActionWhere, there is no catch here.
bool CRecruitmentRules::FindStandardAction(const QString& action, CVRAction& standard)
{
    return VRRules::ReadOne<CVRActionSet>(Where{QStringLiteral("[Action] = ?"), {action}}, standard,
                                          [](const CVRActionSet& s) { return s.GetAction(); });
}

// A response is identified together with its action, since the same wording can be defined for
// several actions with different follow-ons.
bool CRecruitmentRules::FindActionResponse(const QString& action, const QString& response, CVRActionResponse& found)
{
    return VRRules::ReadOne<CVRActionResponseSet>(
        Where{QStringLiteral("[Action] = ? AND [Response] = ?"), {action, response}}, found,
        [](const CVRActionResponseSet& s) { return s.GetResponse(); });
}
