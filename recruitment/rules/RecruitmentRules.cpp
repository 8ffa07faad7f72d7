/*
 * Reads, saves, adds and deletes applicants and vacancies, and decides when a vacancy may take
 * actions, be deleted or change its status. Loading keeps an updatable set open on the row and
 * remembers the row as read (m_readApplicant, m_readVacancy); a later save or delete reads the
 * stored row again and is refused when another user changed it. Work that must not be overtaken
 * takes a hold first, then reads, then writes. Searches run on sets of their own: an Open call
 * starts one, and repeated Next calls walk it forward.
 */
#include "RecruitmentRules.h"

#include "DBException.h"
#include "Database.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "RecordConflict.h"
#include "RecordHold.h"
#include "RulesPatterns.h"
#include "TotalSets.h"
#include "VRApplicantFilter.h"
#include "VRApplicantNameSet.h"
#include "VRTransaction.h"
#include "VRVacancyFilter.h"

using VRRules::Where;

namespace {
// A number can stand in the text itself: 42 gives [ApplicantID] = 42.
QString ApplicantCondition(long id)
{
    return QStringLiteral("[ApplicantID] = %1").arg(id);
}

// The reference is text and goes in as the value of the ? marker, so a quote in it needs no
// escaping.
Where VacancyCondition(const QString& ref)
{
    return {QStringLiteral("[VacancyRef] = ?"), {ref}};
}

// The zeros are literal in the format, so the time of day never enters the text; the day is this
// computer's local one.
QString VRTodayText()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}

QString VRUserInitials()
{
    return CKybApp::instance() ? CKybApp::instance()->GetUserInitials() : QString();
}
} // namespace

CRecruitmentRules::~CRecruitmentRules()
{
    for (CRecordset* set : std::initializer_list<CRecordset*>{&m_applicantSet, &m_applicantCostSet, &m_vacancySet,
                                                               &m_vacancySearchSet, &m_applicantSearchSet})
        if (set->IsOpen())
            set->Close();
}

// The set stays open on the row, ready for UpdateApplicant to edit. When the row is not found,
// m_readApplicant keeps what it held before.
bool CRecruitmentRules::LoadApplicant(long applicantId, CVRApplicant& applicant)
{
    CloseApplicantSet();
    m_applicantSet.m_strFilter = ApplicantCondition(applicantId);
    if (!OpenSet(QString(), &m_applicantSet, CRecordset::dynaset) || m_applicantSet.IsEOF())
        return false;
    applicant = m_applicantSet.GetApplicant();
    m_readApplicant = applicant;
    return true;
}

bool CRecruitmentRules::UpdateApplicant(const CVRApplicant& applicant)
{
    CVRApplicant loaded;
    // The open set is used again only when it stands on this very applicant: with the set on 7 and
    // a save of 9, row 9 is loaded first. That load also replaces m_readApplicant.
    if ((!m_applicantSet.IsOpen() || m_applicantSet.IsEOF() ||
         m_applicantSet.GetApplicant().ApplicantID != applicant.ApplicantID) &&
        !LoadApplicant(applicant.ApplicantID, loaded))
        return false;
    try {
        m_applicantSet.Edit();
        m_applicantSet.SetApplicant(applicant);
        m_applicantSet.Update();
    } catch (const CDBException&) {
        // A set left in the middle of an edit is not used again; the next update has to load the
        // row afresh.
        CloseApplicantSet();
        throw;
    }
    // The row just written becomes the one the next save compares with.
    m_readApplicant = m_applicantSet.GetApplicant();
    return true;
}

namespace {
// The columns a window writes: the decision is the actions'.
CVRApplicant WithoutDecision(CVRApplicant applicant)
{
    // Both sides of a comparison pass through here, so that an applicant rejected by an action
    // while the window was open does not count as changed by another user.
    applicant.Rejected = false;
    applicant.Accepted = false;
    applicant.RejectionReason.clear();
    return applicant;
}
} // namespace

void CRecruitmentRules::SaveApplicant(const CVRApplicant& applicant)
{
    CVRTransaction transaction(VRRules::Connection());
    if (QString why; !transaction.Began(&why))
        VRRules::Refuse(
            why.isEmpty() ? QStringLiteral("The applicant could not be saved: no transaction could be begun.")
                          : why);
    // Both are taken before LoadApplicant below, which puts the stored row into m_readApplicant;
    // compared after that, the row would only be compared with itself.
    const bool read = m_readApplicant.ApplicantID == applicant.ApplicantID;
    const CVRApplicant asRead = m_readApplicant;
    try {
        // Held before it is read, so that the row compared is still the row written over.
        VRRules::HoldApplicantOrRefuse(applicant.ApplicantID);
        // The row as stored, under the hold: the window's own set, read again.
        CVRApplicant stored;
        if (!LoadApplicant(applicant.ApplicantID, stored))
            VRRules::Refuse(ApplicantDeletedMessage());
        // When the last row read was another applicant's there is nothing to compare with, and the
        // check is passed over.
        if (read && WithoutDecision(stored) != WithoutDecision(asRead))
            throw ChangedByAnotherUser();
        CVRApplicant written = applicant;
        // The decision comes from the stored row: an applicant accepted while the window was open
        // stays accepted, though the window's copy still says otherwise.
        written.Rejected = stored.Rejected;
        written.Accepted = stored.Accepted;
        // The Notes page offers a rejected applicant's reason for change (showing the stored
        // one when an action changed it meanwhile); a record without a reason (the window
        // sends none unless the user chose one) keeps the stored one.
        if (!stored.Rejected || applicant.RejectionReason.isEmpty())
            written.RejectionReason = stored.RejectionReason;
        PauseBeforeWrite();
        if (!UpdateApplicant(written))
            VRRules::Refuse(ApplicantDeletedMessage());
        // The reason is kept and thrown, not shown, so that a failed commit takes the same way out
        // as a failed write. Inside a caller's transaction Commit only answers true, and the
        // caller's commit decides.
        QString refusal;
        if (!transaction.Commit(&refusal))
            throw CDBException(refusal);
    } catch (...) {
        // Nothing was kept: the next save finds the row as the window read it.
        transaction.Rollback();
        CloseApplicantSet();
        // LoadApplicant and UpdateApplicant may have replaced it on the way. Left so, it would
        // equal the stored row, and a second try would pass the comparison and write over the
        // other user's change.
        m_readApplicant = asRead;
        throw;
    }
}

// Leaves m_readApplicant as it is, so that a save can still compare after the set is closed. The
// result is true whether or not the set was open.
bool CRecruitmentRules::CloseApplicantSet()
{
    if (m_applicantSet.IsOpen())
        m_applicantSet.Close();
    return true;
}

// Opens no transaction itself, so the applicant and his first action are kept or lost together
// only inside a caller's. The new id is put into the caller's record, and the steps after the
// insert rely on it.
bool CRecruitmentRules::AddApplicant(CVRApplicant& applicant, const CVRFirstAction& firstAction)
{
    // A new applicant is his vacancy's: held, and asked again as stored.
    VRRules::HoldVacancyOrRefuse(applicant.VacancyRef);
    CVRVacancy vacancy;
    QString message;
    if (!FindVacancy(applicant.VacancyRef, vacancy))
        VRRules::Refuse(VacancyDeletedMessage());
    // Kind 0 is adding an applicant, which only an OPEN vacancy allows.
    if (!CheckVacancyAllowsAction(0, vacancy, message))
        VRRules::Refuse(message);
    // In SQL a comparison with NULL is never true, so the condition matches no row: the set serves
    // for adding only.
    if (!VRRules::InsertWithKey<CVRApplicantSet>(
            QStringLiteral("[Applicant]"), QStringLiteral("[ApplicantID]"), QStringLiteral("[ApplicantID] = NULL"),
            [&](CVRApplicantSet& set, long key) {
                applicant.ApplicantID = key;
                set.SetApplicant(applicant);
            }))
        return false;
    // The window's next save finds the row as added.
    if (!FindApplicant(applicant.ApplicantID, m_readApplicant))
        return false;
    if (firstAction.Action.isEmpty())
        return true;
    CVRAction standard;
    // Held before it is read, so that the action proposed is built from a row that stays as it is.
    VRRules::HoldStandardActionOrRefuse(firstAction.Action);
    if (!FindStandardAction(firstAction.Action, standard))
        VRRules::Refuse(VRRules::StandardActionDeletedMessage(firstAction.Action));
    CVRProposedAction proposed;
    proposed.SetFromAction(standard, firstAction.ActionOwner);
    // A vacancy without a closing date leaves the date as SetFromAction left it. Without the flag,
    // the date chosen is set even when it is empty.
    if (firstAction.UseClosingDate) {
        const QString closing = GetVacancyClosingDate(applicant.VacancyRef);
        if (!closing.isEmpty())
            proposed.SetActionDate(closing);
    } else {
        proposed.SetActionDate(firstAction.ActionDate);
    }
    proposed.CreationNarrative = firstAction.CreationNarrative;
    return AddProposedActionWithFollowOns(proposed, applicant.ApplicantID, applicant.VacancyRef, VRTodayText(),
                                          VRUserInitials(), QString());
}

// Reads without touching m_applicantSet, so a row the window has open for editing stays open.
bool CRecruitmentRules::FindApplicant(long applicantId, CVRApplicant& applicant)
{
    return VRRules::ReadOne<CVRApplicantSet>(ApplicantCondition(applicantId), applicant,
                                             [](const CVRApplicantSet& s) { return s.GetApplicant(); });
}

// The applicant's own row goes last, after the rows that belong to it. The function passed in runs
// inside the transaction, before the first delete, and stops everything by throwing.
bool CRecruitmentRules::DeleteApplicant(long applicantId)
{
    return DeleteCascade({QStringLiteral("[ApplicantOLEDocument]"), QStringLiteral("[Applicant_Cost]"),
                          QStringLiteral("[Applicant_Action]"), QStringLiteral("[Applicant]")},
                         QStringLiteral("[ApplicantID]"), QString(), applicantId, [&] {
                             VRRules::HoldApplicantOrRefuse(applicantId);
                             // A deleted applicant's id is given to the next one added: the
                             // row deleted is the one the window read, never a newcomer's.
                             if (m_readApplicant.ApplicantID != applicantId)
                                 return;
                             CVRApplicant stored;
                             if (!FindApplicant(applicantId, stored))
                                 VRRules::Refuse(ApplicantDeletedMessage());
                             // An applicant accepted or rejected meanwhile may still be deleted; a
                             // change in another column refuses it.
                             if (WithoutDecision(stored) != WithoutDecision(m_readApplicant))
                                 throw ChangedByAnotherUser();
                         });
}

// The applicants' documents, costs and actions carry the vacancy's reference too, so one condition
// on [VacancyRef] clears all eight tables, owners after what they own.
bool CRecruitmentRules::DeleteVacancy(const QString& ref)
{
    return DeleteCascade({QStringLiteral("[ApplicantOLEDocument]"), QStringLiteral("[Applicant_Cost]"),
                          QStringLiteral("[Applicant_Action]"), QStringLiteral("[Applicant]"),
                          QStringLiteral("[VacancyOLEDocument]"), QStringLiteral("[Vacancy_Advert]"),
                          QStringLiteral("[Vacancy_Cost]"), QStringLiteral("[Vacancy]")},
                         QStringLiteral("[VacancyRef]"), ref, 0, [&] {
                             // Its applicants, then the vacancy: the owners' one order. The rule
                             // is asked again of the rows as stored, whatever the window shows.
                             if (CDatabase* db = VRRules::Connection())
                                 HoldApplicants(*db, QStringLiteral("[Applicant].[VacancyRef] = ?"), {ref});
                             VRRules::HoldVacancyOrRefuse(ref);
                             CVRVacancy stored;
                             if (!FindVacancy(ref, stored))
                                 VRRules::Refuse(VacancyDeletedMessage());
                             // Nor one another user changed, or made again under its reference,
                             // since the window read it.
                             if (m_readVacancy.VacancyRef == ref && !(stored == m_readVacancy))
                                 throw ChangedByAnotherUser();
                             long open = 0;
                             if (stored.Status != QLatin1String("CLOSED"))
                                 VRRules::Refuse(VacancyNotDeletableMessage() +
                                                 QStringLiteral("\n\nIts status as stored is %1.").arg(stored.Status));
                             // A count that fails refuses as well: the vacancy goes only when it
                             // is known to have no open action. A CLOSED vacancy with two open
                             // actions is refused here.
                             if (!CountOpenVacancyActions(ref, open) || open > 0)
                                 VRRules::Refuse(VacancyNotDeletableMessage() +
                                                 QStringLiteral("\n\nSome applicants still have open actions."));
                         });
}

// DeleteVacancy adds the particular reason below this text.
QString VacancyNotDeletableMessage()
{
    return QStringLiteral("Cannot delete vacancy. You can only delete a vacancy when it has no pending applicants and "
                          "when it has been closed.");
}

// Runs hold, then one DELETE for each table in the order given, all in one transaction. Table and
// column names become part of the statement, so callers pass fixed names; only the value is bound.
bool CRecruitmentRules::DeleteCascade(const QStringList& tables, const QString& column, const QString& text,
                                      long number, const std::function<void()>& hold)
{
    CDatabase* database = VRRules::Connection();
    CVRTransaction transaction(database);
    if (!transaction.Began())
        return false;
    // The column decides which argument counts: number for [ApplicantID], text for another column.
    // The unused one is ignored.
    const QVariant value =
        column == QLatin1String("[ApplicantID]") ? QVariant(qlonglong(number)) : QVariant(text);
    try {
        // Must come before the deletes: its checks read the rows that are about to go.
        hold();
        PauseBeforeWrite();
        for (const QString& table : tables)
            database->ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, column), {value});
    } catch (const CDBException& e) {
        // The transaction rolls back; the user hears why nothing was deleted.
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return transaction.Commit();
}

// Empty when the applicant is not found or the set cannot be opened.
QString CRecruitmentRules::GetApplicantName(long applicantId)
{
    CVRApplicantNameSet set;
    set.m_strFilter = ApplicantCondition(applicantId);
    if (!OpenSet(QString(), &set, CRecordset::forwardOnly, CRecordset::readOnly) || set.IsEOF())
        return QString();
    return set.GetDisplayName();
}

QString CRecruitmentRules::GetApplicantStatusText(long applicantId)
{
    CVRApplicant applicant;
    return FindApplicant(applicantId, applicant) ? applicant.GetStatusText() : QString();
}

// The reason is handed out only for a rejected applicant, even if one is stored. When the
// applicant is not found, both arguments stay as they were.
bool CRecruitmentRules::GetApplicantRejection(long applicantId, bool& rejected, QString& reason)
{
    CVRApplicant applicant;
    if (!FindApplicant(applicantId, applicant))
        return false;
    rejected = applicant.Rejected;
    reason = applicant.Rejected ? applicant.RejectionReason : QString();
    return true;
}

// False means no match as well as a set that could not be opened; on true the set stands on the
// first row, which NextApplicant hands out.
bool CRecruitmentRules::OpenApplicantSearch(const CVRApplicantFilter& filter)
{
    if (m_applicantSearchSet.IsOpen())
        m_applicantSearchSet.Close();
    // Emptied first, so that no value of the last search stands among those GetWhere gives for its
    // own markers.
    m_applicantSearchSet.m_params.clear();
    m_applicantSearchSet.m_strFilter = filter.GetWhere(m_applicantSearchSet.m_params);
    m_applicantSearchSet.m_strSort = filter.GetOrderBy();
    return OpenSet(QString(), &m_applicantSearchSet, CRecordset::forwardOnly, CRecordset::readOnly) &&
           !m_applicantSearchSet.IsEOF();
}

// The caller starts with more set to true. With two rows found, the first call gives row one and
// leaves more true, the second gives row two and makes it false, and a third would leave applicant
// untouched.
void CRecruitmentRules::NextApplicant(CVRApplicant& applicant, bool& more)
{
    if (!more)
        return;
    if (!m_applicantSearchSet.IsOpen() || m_applicantSearchSet.IsEOF()) {
        more = false;
        return;
    }
    applicant = m_applicantSearchSet.GetApplicant();
    m_applicantSearchSet.MoveNext();
    more = !m_applicantSearchSet.IsEOF();
}

// Like LoadApplicant: the set stays open for UpdateVacancy, and only a row that was found replaces
// m_readVacancy.
bool CRecruitmentRules::LoadVacancy(const QString& ref, CVRVacancy& vacancy)
{
    CloseVacancySet();
    VRRules::Filter(m_vacancySet, VacancyCondition(ref));
    if (!OpenSet(QString(), &m_vacancySet, CRecordset::dynaset) || m_vacancySet.IsEOF())
        return false;
    vacancy = m_vacancySet.GetVacancy();
    m_readVacancy = vacancy;
    return true;
}

bool CRecruitmentRules::UpdateVacancy(CVRVacancy vacancy)
{
    // A set standing on another vacancy, or on no row, would be edited in the wrong place; closing
    // it makes the load below fetch the right one.
    if (m_vacancySet.IsOpen() && (m_vacancySet.IsEOF() || m_vacancySet.GetVacancyRef() != vacancy.VacancyRef))
        CloseVacancySet();
    CVRVacancy loaded;
    if (!m_vacancySet.IsOpen() && !LoadVacancy(vacancy.VacancyRef, loaded))
        return false;
    // Under the caller's hold: the row as stored is the row as the window read it, whatever
    // the user changed, or another user's save is refused, not written over.
    CVRVacancy stored;
    if (!FindVacancy(vacancy.VacancyRef, stored))
        VRRules::Refuse(VacancyDeletedMessage());
    if (m_readVacancy.VacancyRef == vacancy.VacancyRef && !(stored == m_readVacancy))
        throw ChangedByAnotherUser();
    // Done on the copy to be written, after the comparison: a vacancy going from CLOSED to OPEN
    // loses its closed day here.
    vacancy.Normalise();
    PauseBeforeWrite();
    try {
        m_vacancySet.Edit();
        m_vacancySet.SetVacancy(vacancy);
        m_vacancySet.Update();
    } catch (const CDBException&) {
        // As with applicants, a failed edit must not be carried on in the same set.
        CloseVacancySet();
        throw;
    }
    m_readVacancy = m_vacancySet.GetVacancy();
    return true;
}

bool CRecruitmentRules::CloseVacancySet()
{
    if (m_vacancySet.IsOpen())
        m_vacancySet.Close();
    return true;
}

// Takes a copy, so that the caller's record is not normalised. Outside a caller's transaction, a
// reference already taken fails as a duplicate key, which Run tries again before it reports it.
bool CRecruitmentRules::AddVacancy(CVRVacancy vacancy)
{
    vacancy.Normalise();
    // One transaction, the caller's or its own. The typed reference is held first, as the new
    // vacancy's own hold (on SQLite the write lock, before anything is read); a vacancy
    // another user stored under it meanwhile is refused by the key, in the database's words.
    return CVRTransaction::Run([&vacancy] {
        CDatabase* db = VRRules::Connection();
        if (!db)
            return false;
        HoldNewRecord(*db, QStringLiteral("[Vacancy]"), {QStringLiteral("[VacancyRef]")}, {vacancy.VacancyRef});
        CVRVacancySet set;
        // Matches no row, so the set opens empty and no vacancy is read just to add one.
        set.m_strFilter = QStringLiteral("[VacancyRef] = NULL");
        if (!OpenSet(QString(), &set, CRecordset::dynaset))
            return false;
        PauseBeforeWrite();
        // The record goes in between the two calls: AddNew starts the new row and Update writes
        // it.
        set.AddNew();
        set.SetVacancy(vacancy);
        set.Update();
        set.Close();
        return true;
    });
}

bool CRecruitmentRules::FindVacancy(const QString& ref, CVRVacancy& vacancy)
{
    return VRRules::ReadOne<CVRVacancySet>(VacancyCondition(ref), vacancy,
                                           [](const CVRVacancySet& s) { return s.GetVacancy(); });
}

// Reads the stored row on each call, not the one the window loaded. Empty stands for a vacancy not
// found as well as for one without a post.
QString CRecruitmentRules::GetVacancyPost(const QString& ref)
{
    CVRVacancy vacancy;
    return FindVacancy(ref, vacancy) ? vacancy.Post : QString();
}

QString CRecruitmentRules::GetVacancyStatus(const QString& ref)
{
    CVRVacancy vacancy;
    return FindVacancy(ref, vacancy) ? vacancy.Status : QString();
}

QString CRecruitmentRules::GetVacancyClosingDate(const QString& ref)
{
    CVRVacancy vacancy;
    return FindVacancy(ref, vacancy) ? vacancy.ClosingDate : QString();
}

// The list is emptied first, so a set that cannot be opened leaves no old references in it. No
// order is asked for.
void CRecruitmentRules::GetOpenVacancyRefs(QStringList& refs)
{
    refs.clear();
    CVRVacancySet set;
    set.m_strFilter = QStringLiteral("[Status] = 'OPEN'");
    if (!OpenSet(QString(), &set, CRecordset::snapshot))
        return;
    for (; !set.IsEOF(); set.MoveNext())
        refs << set.GetVacancyRef();
}

// Works as OpenApplicantSearch does, on a set of its own, so the two searches can be open side by
// side.
bool CRecruitmentRules::OpenVacancySearch(const CVRVacancyFilter& filter)
{
    if (m_vacancySearchSet.IsOpen())
        m_vacancySearchSet.Close();
    m_vacancySearchSet.m_params.clear();
    m_vacancySearchSet.m_strFilter = filter.GetWhere(m_vacancySearchSet.m_params);
    m_vacancySearchSet.m_strSort = filter.GetOrderBy();
    return OpenSet(QString(), &m_vacancySearchSet, CRecordset::forwardOnly, CRecordset::readOnly) &&
           !m_vacancySearchSet.IsEOF();
}

// Reads one row ahead, as NextApplicant does: more tells whether a row follows the one just given,
// so the last row comes with more already false.
void CRecruitmentRules::NextVacancy(CVRVacancy& vacancy, bool& more)
{
    if (!more)
        return;
    if (!m_vacancySearchSet.IsOpen() || m_vacancySearchSet.IsEOF()) {
        more = false;
        return;
    }
    vacancy = m_vacancySearchSet.GetVacancy();
    m_vacancySearchSet.MoveNext();
    more = !m_vacancySearchSet.IsEOF();
}

// Counts over all applicants of the vacancy. On false the count is not set, and callers must not
// take it for zero.
bool CRecruitmentRules::CountOpenVacancyActions(const QString& ref, long& count)
{
    CLongTotalSet set;
    set.m_params = {ref};
    if (!OpenSet(
            QStringLiteral("SELECT COUNT(*) AS [Total] FROM [Applicant_Action] WHERE [VacancyRef] = ? AND "
                           "[Closed] = FALSE"),
            &set, CRecordset::forwardOnly, CRecordset::readOnly))
        return false;
    count = (set.IsEOF() || set.IsFieldNull(&set.m_Total)) ? 0 : set.m_Total;
    return true;
}

// The message is filled even when the answer is true, so it means something only on false. A
// SUSPENDED vacancy refuses kind 0 but allows the other kinds; a CLOSED one refuses them all.
bool CheckVacancyAllowsAction(int kind, const CVRVacancy& vacancy, QString& message)
{
    if (kind == 0) {
        message = QStringLiteral("You cannot add applicants to a vacancy which is suspended or closed.");
        return vacancy.Status == QLatin1String("OPEN");
    }
    message = QStringLiteral("You cannot add actions or respond to actions when the vacancy is closed.");
    return vacancy.Status != QLatin1String("CLOSED");
}

// A vacancy that is not found gives false and leaves the message as it was.
bool CheckVacancyRefAllowsAction(int kind, const QString& ref, QString& message)
{
    CRecruitmentRules rules;
    CVRVacancy vacancy;
    return rules.FindVacancy(ref, vacancy) && CheckVacancyAllowsAction(kind, vacancy, message);
}

// Allows a change between OPEN and SUSPENDED and a reopening from CLOSED whatever the actions;
// closing needs every action closed. False with an empty message means the count failed or the
// change is not one of these.
bool CanChangeVacancyStatus(const CVRVacancy& vacancy, const QString& newStatus, QString& message)
{
    message.clear();
    const QString& from = vacancy.Status;
    if (from == newStatus)
        return true;
    long open = 0;
    CRecruitmentRules rules;
    if (!rules.CountOpenVacancyActions(vacancy.VacancyRef, open))
        return false;
    const QString OPEN = QStringLiteral("OPEN"), SUSPENDED = QStringLiteral("SUSPENDED"),
                  CLOSED = QStringLiteral("CLOSED");
    if ((from == OPEN && newStatus == SUSPENDED) || (from == SUSPENDED && newStatus == OPEN) ||
        (from == CLOSED && (newStatus == OPEN || newStatus == SUSPENDED)))
        return true;
    if ((from == OPEN || from == SUSPENDED) && newStatus == CLOSED) {
        // With no open action the vacancy may close; with three it may not, and the message says
        // why.
        if (open == 0)
            return true;
        message = QStringLiteral("Some applicants still have open actions.");
    }
    return false;
}
