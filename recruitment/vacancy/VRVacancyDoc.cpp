/*
 * Holds one vacancy from opening to saving, cancelling or deleting, and asks the user before edits
 * are lost. The views keep a working copy, so saving and deleting both pull it back with
 * CommitViews first; a save then writes it through m_rules inside a transaction. The flags
 * m_bNewVacancy and m_bSaved choose between adding a row and updating one. After a successful save
 * or delete the recruitment views are told, and the command handlers touch no member of the
 * document once they have closed its window.
 */
#include "VRVacancyDoc.h"

#include "CmdUI.h"
#include "DBException.h"
#include "Database.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "RecruitmentHold.h"
#include "RecruitmentRules.h"
#include "RecruitmentViews.h"
#include "SaveChangesQuestion.h"
#include "VRRecordWindow.h"
#include "VRTransaction.h"
#include "VRVacancyView.h"
#include "WaitCursor.h"

#include <QDate>

namespace {
constexpr int kVRVacancySaveMessageLimit = 2000;
} // namespace

CVRVacancyDoc::CVRVacancyDoc()
{
    OnCommand(ID_FILE_SAVE, &CVRVacancyDoc::OnFileSave);
    // A new vacancy can be saved once m_bFinishReached is set; a stored one at once.
    OnUpdateCommandUI(ID_FILE_SAVE, [this](CCmdUI* ui) { ui->Enable(!m_bNewVacancy || m_bFinishReached); });
    OnCommand(ID_FILE_CANCEL, &CVRVacancyDoc::OnFileCancel);
    OnUpdateCommandUI(ID_FILE_CANCEL, [](CCmdUI* ui) { ui->Enable(true); });
    OnCommand(ID_DELETE_VACANCY, &CVRVacancyDoc::OnDeleteVacancy);
    OnUpdateCommandUI(ID_DELETE_VACANCY, [this](CCmdUI* ui) { ui->Enable(!m_bNewVacancy); });
}

CVRVacancyView* CVRVacancyDoc::GetVacancyView() const
{
    for (CView* view : GetViews())
        if (auto* vacancy = dynamic_cast<CVRVacancyView*>(view))
            return vacancy;
    return nullptr;
}

bool CVRVacancyDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return false;
    m_vacancy = CVRVacancy();
    m_vacancy.Status = QStringLiteral("OPEN");
    m_vacancy.CreationDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    m_bNewVacancy = true;
    // The defaults just filled in are not edits, so an untouched new vacancy closes without a
    // question.
    SetModifiedFlag(false);
    return true;
}

bool CVRVacancyDoc::OnOpenDocument(const QString& path)
{
    // Drops the four characters of "VAC ": "VAC R12" gives "R12", and a path with nothing after
    // them is refused before a load is tried.
    const QString ref = path.mid(4);
    if (ref.isEmpty())
        return false;
    m_vacancy = CVRVacancy();
    bool loaded = false;
    {
        // The inner block ends the wait cursor before the failure box waits for the user.
        CWaitCursor wait;
        loaded = m_rules.LoadVacancy(ref, m_vacancy);
    }
    SetModifiedFlag(false);
    if (!loaded)
        AfxMessageBox(QStringLiteral("Failed to open vacancy reference %1").arg(ref), MB_OK | MB_ICONEXCLAMATION);
    SetPathName(path);
    return loaded;
}

bool CVRVacancyDoc::CommitViews(bool validate)
{
    // The first view that refuses ends the commit; views of other classes are passed over.
    for (CView* view : GetViews())
        if (auto* vacancy = dynamic_cast<CVRVacancyView*>(view); vacancy && !vacancy->CommitPages(validate))
            return false;
    return true;
}

bool CVRVacancyDoc::OnSaveDocument(const QString&)
{
    // Nothing is written unless the pages have handed over their fields, and a failure leaves the
    // other views untold.
    if (!CommitViews() || !SaveVacancy())
        return false;
    UpdateRecruitmentViews(nullptr);
    return true;
}

bool CVRVacancyDoc::SaveVacancy()
{
    CWaitCursor wait;
    CKybApp* app = CKybApp::instance();
    // A begin refused is said in this save's own box, with why.
    CVRTransaction transaction(app ? app->GetDatabase(false) : nullptr, CVRTransaction::BeginRefused::Kept);
    bool written = false;
    QString reason;
    bool statusRefused = false;
    try {
        if (!transaction.IsActive()) {
            reason = transaction.BeginRefusal();
        } else if (m_bNewVacancy && !m_bSaved) {
            // m_bSaved sends a second save of the same new document to the update branch, since
            // its row exists by then.
            written = m_rules.AddVacancy(m_vacancy);
        } else {
            // The status was checked when it was chosen; what others did since (an action
            // added to an applicant, say) is seen only here, before the row is written.
            CVRVacancy stored;
            // FindVacancy runs only after HoldVacancy succeeds, and a failure of either is told as
            // a deleted vacancy.
            if (!HoldVacancy(*app->GetDatabase(false), m_vacancy.VacancyRef) ||
                !m_rules.FindVacancy(m_vacancy.VacancyRef, stored)) {
                reason = VacancyDeletedMessage();
            } else if (!CanChangeVacancyStatus(stored, m_vacancy.Status, reason)) {
                AfxMessageBox(QStringLiteral("Cannot change status from %1 to %2.\n\n%3")
                                  .arg(stored.Status, m_vacancy.Status, reason),
                              MB_OK);
                // Its box has been shown, so the general failure box below stays away.
                statusRefused = true;
            } else {
                written = m_rules.UpdateVacancy(m_vacancy);
            }
        }
        if (written) {
            // The result now depends on the commit too: a row the rules accepted but the commit
            // refused counts as not saved.
            written = transaction.Commit(&reason);
            reason = reason.left(kVRVacancySaveMessageLimit);
        }
    } catch (const CDBException& e) {
        written = false;
        reason = e.m_strError.left(kVRVacancySaveMessageLimit);
    }
    if (!written) {
        // Rolled back before the failure box, so the transaction does not stay open while the user
        // reads it.
        transaction.Rollback();
        if (!statusRefused)
            AfxMessageBox(QStringLiteral("Failed to save vacancy reference %1\n\n%2").arg(m_vacancy.VacancyRef, reason),
                          MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Reached only after a commit; a failed save keeps the modified flag, so closing still asks.
    SetModifiedFlag(false);
    m_bSaved = true;
    return true;
}

bool CVRVacancyDoc::ConfirmCancel()
{
    if (!IsModified())
        return true;
    const QString question = m_bNewVacancy ? QStringLiteral("Cancel entry of new vacancy?")
                                           : QStringLiteral("Cancel changes to vacancy %1 (%2)?")
                                                 .arg(m_vacancy.VacancyRef, m_vacancy.Post);
    return AskToDiscard(question);
}

bool CVRVacancyDoc::SaveModified()
{
    if (!IsModified())
        return true;
    // A new vacancy gets the discard question alone, as closing offers no save for it.
    if (m_bNewVacancy)
        return ConfirmCancel();
    return AskToSaveChanges(QStringLiteral("Save changes to vacancy %1 (%2)?").arg(m_vacancy.VacancyRef, m_vacancy.Post),
                            [this] { return OnSaveDocument(); });
}

void CVRVacancyDoc::OnCloseDocument()
{
    // The set is closed while m_rules still stands, before the base class ends the document.
    m_rules.CloseVacancySet();
    CDocument::OnCloseDocument();
}

void CVRVacancyDoc::CloseWindow()
{
    CloseRecordWindow(this);
}

void CVRVacancyDoc::OnFileSave()
{
    if (!OnSaveDocument())
        return;
    const bool added = m_bNewVacancy;
    // Copied because the document may be gone after CloseWindow; the question and the reopening
    // use these locals alone.
    const QString ref = m_vacancy.VacancyRef;
    const QString post = m_vacancy.Post;
    CloseWindow();
    if (added && AfxMessageBox(QStringLiteral("Vacancy %1 (%2) successfully added.\n\nWould you like to add further "
                                              "details to this vacancy?")
                                   .arg(ref, post),
                               MB_YESNO | MB_ICONQUESTION) == IDYES)
        OpenVacancyWindow(ref);
}

void CVRVacancyDoc::OnFileCancel()
{
    if (ConfirmCancel())
        CloseWindow();
}

void CVRVacancyDoc::OnDeleteVacancy()
{
    // The status shown decides whether to ask; what the delete acts on is asked again of the
    // stored row, so nothing typed is checked here.
    if (!CommitViews(false))
        return;
    if (m_vacancy.Status != QLatin1String("CLOSED")) {
        AfxMessageBox(VacancyNotDeletableMessage(), MB_OK);
        return;
    }
    if (AfxMessageBox(QStringLiteral("Are you sure you want to permanently delete vacancy %1 (%2)?\n\nRemember that "
                                     "deleting the vacancy will also delete the details of all applicants for the "
                                     "vacancy. If you delete a vacancy and all its applicants you cannot get them "
                                     "back.")
                          .arg(m_vacancy.VacancyRef, m_vacancy.Post),
                      MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
        return;
    // The set holding the row would keep it from being deleted on some engines.
    m_rules.CloseVacancySet();
    // A refused delete leaves the window open and the applicants' documents untouched.
    if (!m_rules.DeleteVacancy(m_vacancy.VacancyRef))
        return;
    CloseApplicantDocuments(m_vacancy.VacancyRef);
    CloseWindow();
    UpdateRecruitmentViews(nullptr);
}
