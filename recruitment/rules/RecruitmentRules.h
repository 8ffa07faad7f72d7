#pragma once

#include "VRAction.h"
#include "VRApplicant.h"
#include "VRApplicantAction.h"
#include "VRApplicantCost.h"
#include "VRApplicantCostSet.h"
#include "VRApplicantSet.h"
#include "VRFirstAction.h"
#include "VRProposedAction.h"
#include "VRProvider.h"
#include "VRVacancy.h"
#include "VRVacancyAdvert.h"
#include "VRVacancyCost.h"
#include "VRVacancySet.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <functional>
#include <vector>

class CDatabase;
class CVRActionFilter;
class CVRApplicantFilter;
class CVRVacancyFilter;

// The recruitment business rules: how applicants, vacancies, their actions, costs and
// adverts are read and written, and what ties them together (keys, cascade deletes, the
// follow-on chains of actions, responding, rejection and acceptance, the vacancy's status).
//
// A screen builds one for a command or keeps one for a window: the applicant and vacancy
// sets stay open on the row loaded until closed, so that the window's save edits that row.
// The rules show no message of their own beyond the database's refusals: an operation that
// is one transaction (adding an action, responding, the cascade deletes) shows the
// database's reason when it is refused and keeps nothing of it. Single-row writes let a
// database error reach the caller (as CDBException).
class CRecruitmentRules
{
public:
    CRecruitmentRules() = default;
    virtual ~CRecruitmentRules();
    CRecruitmentRules(const CRecruitmentRules&) = delete;
    CRecruitmentRules& operator=(const CRecruitmentRules&) = delete;

    // Applicants
    bool LoadApplicant(long applicantId, CVRApplicant& applicant);
    // The applicant as the window read him (or as its last save left him).
    const CVRApplicant& ReadApplicant() const { return m_readApplicant; }
    // Rewrites the applicant's row from the record, inside the caller's transaction that holds
    // him and loaded the row under the hold (an action's rejection or acceptance).
    bool UpdateApplicant(const CVRApplicant& applicant);
    // A window's save of the applicant it loaded, in a transaction of its own (or the
    // caller's): the applicant held, his row found still as the window read it (every column
    // but the decision, [Rejected], [Accepted] and [RejectionReason], that actions store and
    // that is read again under the hold and kept, so that a save never undoes one recorded
    // while the window was open), then written. Throws CDBException: another user's change
    // or delete is refused in words, nothing written.
    void SaveApplicant(const CVRApplicant& applicant);
    bool CloseApplicantSet();
    // Adds the applicant under the next free id (written back into the record) and then its
    // first action with its chain of follow-ons. False, nothing added, when the key cannot
    // be found.
    bool AddApplicant(CVRApplicant& applicant, const CVRFirstAction& firstAction);
    bool FindApplicant(long applicantId, CVRApplicant& applicant);
    bool DeleteApplicant(long applicantId);
    QString GetApplicantName(long applicantId);
    QString GetApplicantStatusText(long applicantId);
    bool GetApplicantRejection(long applicantId, bool& rejected, QString& reason);
    bool OpenApplicantSearch(const CVRApplicantFilter& filter);
    void NextApplicant(CVRApplicant& applicant, bool& more);

    // Vacancies
    bool LoadVacancy(const QString& ref, CVRVacancy& vacancy);
    // Inside the caller's transaction that holds the vacancy: its row found still as read
    // (else CDBException, nothing written), then written.
    bool UpdateVacancy(CVRVacancy vacancy);
    bool CloseVacancySet();
    // One transaction (the caller's, whose refusal then reaches him, or its own, which shows
    // it) holding the typed reference as the new vacancy's own.
    bool AddVacancy(CVRVacancy vacancy);
    bool FindVacancy(const QString& ref, CVRVacancy& vacancy);
    bool DeleteVacancy(const QString& ref);
    QString GetVacancyPost(const QString& ref);
    QString GetVacancyStatus(const QString& ref);
    QString GetVacancyClosingDate(const QString& ref);
    void GetOpenVacancyRefs(QStringList& refs);
    bool OpenVacancySearch(const CVRVacancyFilter& filter);
    void NextVacancy(CVRVacancy& vacancy, bool& more);
    bool CountOpenVacancyActions(const QString& ref, long& count);

    // Applicant actions. Each add is one transaction with the rejection, acceptance or
    // return to pending that its type brings.
    bool AddApplicantAction(const CVRProposedAction& proposed, long applicantId, const QString& vacancyRef,
                            const QString& creationDate, const QString& createdBy, const QString& rejectionReason);
    bool AddProposedActions(const QList<CVRProposedAction>& actions, long applicantId, const QString& vacancyRef,
                            const QString& creationDate, const QString& createdBy, const QString& rejectionReason);
    bool AddProposedActionWithFollowOns(const CVRProposedAction& proposed, long applicantId,
                                        const QString& vacancyRef, const QString& creationDate,
                                        const QString& createdBy, const QString& rejectionReason);
    bool AppendFollowOnChain(const QString& action, QList<CVRProposedAction>& actions);
    // Appends the chain of immediate follow-ons; stops at an action the list already holds.
    // held, inside a save's transaction: each follow-on is found under its hold, and one
    // another user deleted refuses the save in words naming it.
    bool AddImmediateFollowOns(CVRAction action, QList<CVRProposedAction>& actions, bool held = false);
    bool GetResponseFollowOns(const QString& action, const QString& response, QList<CVRProposedAction>& actions);
    // Why a response to the action, as a window read it (its id and its applicant), would be
    // refused as it is stored now: gone (deleted, or its id another applicant's) or answered
    // already; empty when it may be answered, stored then holding it. Asked before the
    // response's questions, and again under the holds by the response itself.
    QString ResponseRefusal(const CVRApplicantAction& read, CVRApplicantAction* stored = nullptr);
    QString ResponseRefusal(const QList<CVRApplicantAction>& read);
    // Answers the actions as the window read them, each found by its id and applicant, then
    // adds the follow-ons to each one's applicant, all in one transaction: a refusal anywhere
    // leaves nothing changed.
    bool RespondToActions(const QList<CVRApplicantAction>& read, const QList<CVRProposedAction>& followOns,
                          const QString& response, const QString& closingNarrative, const QString& rejectionReason);
    bool CloseApplicantAction(long actionId, const QString& response, const QString& closedDate,
                              const QString& closedBy, const QString& closingNarrative);
    bool CloseActionsOnRejection(long applicantId);
    bool CancelPendingLetters(long applicantId);
    // 0 queue the letter again, 1 produced today, 2 take the letter off the action. 0 and 1
    // change only a letter still waiting: false, nothing changed, when another user has
    // produced or deleted it, or the action is not the applicant's. Inside a transaction
    // that holds the action's applicant.
    bool SetLetterState(long actionId, long applicantId, int state);
    bool UpdateApplicantAction(const CVRApplicantAction& read, const CVRApplicantAction& action);
    bool LoadApplicantAction(long actionId, CVRApplicantAction& action);
    // The action found by its id and its applicant, as a window read it.
    bool LoadApplicantAction(long actionId, long applicantId, CVRApplicantAction& action);
    bool LoadApplicantActions(const CVRActionFilter& filter, QList<CVRApplicantAction>& actions);
    bool FindStandardAction(const QString& action, CVRAction& standard);
    bool FindActionResponse(const QString& action, const QString& response, CVRActionResponse& found);

    // The day n working days (Monday to Friday) after the date; a date at a weekend counts
    // from the Monday after it.
    static QDate AddWorkingDays(const QDate& date, long n);

    // Costs
    bool OpenApplicantCosts(long applicantId, CVRApplicantCost& cost);
    bool NextApplicantCost(CVRApplicantCost& cost);
    bool FindApplicantCost(long costId, CVRApplicantCost& cost);
    bool AddApplicantCost(CVRApplicantCost& cost);
    // A change or delete of a row as read: refused when it is no longer so.
    bool UpdateApplicantCost(const CVRApplicantCost& read, const CVRApplicantCost& cost);
    bool DeleteApplicantCost(const CVRApplicantCost& read);
    double GetApplicantCostTotal(const QString& ref);
    double GetVacancyCostTotal(const QString& ref, bool includeApplicantCosts);
    bool LoadVacancyCosts(const QString& ref, QList<CVRVacancyCost>& costs);
    bool FindVacancyCost(long costId, CVRVacancyCost& cost);
    bool AddVacancyCost(CVRVacancyCost& cost);
    bool UpdateVacancyCost(const CVRVacancyCost& read, const CVRVacancyCost& cost);
    bool DeleteVacancyCost(const CVRVacancyCost& read);

    // Adverts
    bool LoadAdverts(const QString& ref, QList<CVRVacancyAdvert>& adverts);
    bool FindAdvert(long advertId, CVRVacancyAdvert& advert);
    bool AddAdvert(CVRVacancyAdvert& advert);
    bool UpdateAdvert(const CVRVacancyAdvert& read, const CVRVacancyAdvert& advert);
    bool DeleteAdvert(const CVRVacancyAdvert& read);

    // Advertising providers, by name.
    bool LoadProviders(std::vector<CVRProvider>& providers);
    bool AddProvider(const CVRProvider& provider);
    bool GetProvider(const QString& name, CVRProvider& provider);
    bool UpdateProvider(const CVRProvider& provider);
    // The provider deleted in a transaction of its own unless an advert names it: its uses
    // are counted again after its row is deleted, which holds it, so that an advert saved
    // since the list asked keeps it (*inUse then set, nothing deleted).
    bool DeleteProvider(const QString& name, bool* inUse);
    // True when no advert names the provider; false too when that cannot be found out.
    bool IsProviderUnused(const QString& name);

private:
    bool LoadActionWhere(const QString& condition, CVRApplicantAction& action);
    // Deletes the rows of each table in one transaction; a refusal (the database's text
    // shown) rolls all of it back and gives false.
    // The hold runs first, inside the transaction: it holds the owners and asks the rule again
    // of the stored rows, refusing in words (CDBException).
    bool DeleteCascade(const QStringList& tables, const QString& column, const QString& text, long number,
                       const std::function<void()>& hold);

    CVRApplicantSet m_applicantSet;
    // The row as LoadApplicant read it (then as SaveApplicant wrote it): what a window's save
    // finds still stored, or refuses.
    CVRApplicant m_readApplicant;
    CVRApplicantCostSet m_applicantCostSet;
    CVRVacancySet m_vacancySet;
    // The vacancy as LoadVacancy read it (then as UpdateVacancy wrote it).
    CVRVacancy m_readVacancy;
    CVRVacancySet m_vacancySearchSet;
    CVRApplicantSet m_applicantSearchSet;
};

// The refusal of a vacancy's delete, before the reason.
QString VacancyNotDeletableMessage();

// The refusal of a change to an action (its narratives) that another user deleted.
QString ActionGoneMessage();

// A Sunday moves on to Monday, a Saturday too.
void MoveWeekendToMonday(QDate& date);

// What a vacancy allows: 0 adding an applicant (open only), 1 adding an action and 2
// responding (not closed). The message is set whatever the answer.
bool CheckVacancyAllowsAction(int kind, const CVRVacancy& vacancy, QString& message);
bool CheckVacancyRefAllowsAction(int kind, const QString& ref, QString& message);
// Whether the vacancy's stored status may become the new one; a closing is refused while an
// action of the vacancy is open.
bool CanChangeVacancyStatus(const CVRVacancy& vacancy, const QString& newStatus, QString& message);
