/*
 * Holds one applicant record for its window and takes it through creating, loading, saving,
 * cancelling and deleting. Saving first has the views copy their fields into the document, then
 * writes through the rules and then refreshes the other recruitment windows. A new applicant is
 * added together with its first action in one transaction, after which the user is asked for the
 * next step. Static members carry values from one document to the next new one.
 */
#include "VRApplicantDoc.h"

#include "CmdUI.h"
#include "DBException.h"
#include "DocTemplate.h"
#include "KybApp.h"
#include "KybDoc.h"
#include "MDIFrameWnd.h"
#include "MessageBox.h"
#include "RecruitmentViews.h"
#include "SaveChangesQuestion.h"
#include "VRApplicantView.h"
#include "VRNewApplicantDlg.h"
#include "VRRecordWindow.h"
#include "VRTransaction.h"
#include "WaitCursor.h"

#include <QDate>
#include <QRegularExpression>
#include <QTimer>

// Good for one new document: OnNewDocument takes it as the vacancy and clears it, so a later new
// applicant starts without it.
QString CVRApplicantDoc::NextVacancyRef;
QString CVRApplicantDoc::LastFirstAction;

namespace {

constexpr unsigned ID_VRAPPLICANT_NEW = 32935;
constexpr int kVRSaveMessageLimit = 2000;

std::function<int(const QString&)>& VRNextStepHook()
{
    static std::function<int(const QString&)> hook;
    return hook;
}

// A hook, when set, answers in place of the dialog. The result is 0 to open the applicant just
// added, 1 to enter another for the same vacancy, and -1 when the dialog is cancelled. The dialog
// starts on 1.
int AskVRNextStep(const QString& message)
{
    if (VRNextStepHook())
        return VRNextStepHook()(message);
    CVRNewApplicantDlg dlg;
    dlg.m_strMessage = message;
    dlg.m_nNextStep = 1;
    return dlg.DoModal() == IDOK ? dlg.m_nNextStep : -1;
}

} // namespace

CVRApplicantDoc::CVRApplicantDoc()
{
    OnCommand(ID_FILE_SAVE, &CVRApplicantDoc::OnFileSave);
    // A new applicant can be saved once m_bFinishReached is set; a stored one can be saved at
    // once.
    OnUpdateCommandUI(ID_FILE_SAVE, [this](CCmdUI* ui) { ui->Enable(!m_bNewApplicant || m_bFinishReached); });
    OnCommand(ID_FILE_CANCEL, &CVRApplicantDoc::OnFileCancel);
    OnUpdateCommandUI(ID_FILE_CANCEL, [](CCmdUI* ui) { ui->Enable(true); });
    OnCommand(ID_DELETE_APPLICANT, &CVRApplicantDoc::OnDeleteApplicant);
    OnUpdateCommandUI(ID_DELETE_APPLICANT, [this](CCmdUI* ui) { ui->Enable(!m_bNewApplicant); });
}

void CVRApplicantDoc::SetNextStepHook(std::function<int(const QString& message)> hook)
{
    VRNextStepHook() = std::move(hook);
}

QString CVRApplicantDoc::FullName() const
{
    return m_applicant.Forename + QLatin1Char(' ') + m_applicant.Surname;
}

CVRApplicantView* CVRApplicantDoc::GetApplicantView() const
{
    for (CView* view : GetViews())
        if (auto* applicant = dynamic_cast<CVRApplicantView*>(view))
            return applicant;
    return nullptr;
}

bool CVRApplicantDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return false;
    m_applicant.Sex = false;
    // The enquiry date carries a midnight time part, while the first action's date below is the
    // day alone.
    m_applicant.EnquiryDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    if (!NextVacancyRef.isEmpty()) {
        m_applicant.VacancyRef = NextVacancyRef;
        m_applicant.Post = m_rules.GetVacancyPost(NextVacancyRef);
        NextVacancyRef.clear();
    }
    CKybApp* app = CKybApp::instance();
    m_firstAction.Action = LastFirstAction;
    m_firstAction.ActionOwner = app ? app->GetUserInitials() : QString();
    m_firstAction.UseClosingDate = true;
    m_firstAction.ActionDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    m_firstAction.CreationNarrative.clear();
    m_bNewApplicant = true;
    SetModifiedFlag(false);
    return true;
}

bool CVRApplicantDoc::OnOpenDocument(const QString& path)
{
    // Accepts "APP12" and "APP 12", both giving id 12. Any other path fails here without a
    // message, before the document's data is touched.
    static const QRegularExpression applicantPath(QStringLiteral("^APP\\s*(-?\\d+)"));
    const QRegularExpressionMatch match = applicantPath.match(path);
    if (!match.hasMatch())
        return false;
    const long id = match.captured(1).toLong();
    m_applicant = CVRApplicant();
    m_firstAction = CVRFirstAction();
    bool loaded = false;
    {
        CWaitCursor wait;
        loaded = m_rules.LoadApplicant(id, m_applicant);
    }
    // Remembers the reason as it was read, so that WriteApplicant can tell whether the user has
    // changed it.
    m_storedRejectionReason = m_applicant.RejectionReason;
    SetModifiedFlag(false);
    if (!loaded)
        AfxMessageBox(QStringLiteral("Failed to open applicant reference %1").arg(id), MB_OK | MB_ICONEXCLAMATION);
    SetPathName(path);
    return loaded;
}

bool CVRApplicantDoc::OnSaveDocument(const QString&)
{
    // A view that cannot hand over its fields stops the save before anything is written. The path
    // argument is not used, since the record is identified by the applicant's id.
    for (CView* view : GetViews())
        if (auto* applicant = dynamic_cast<CVRApplicantView*>(view); applicant && !applicant->SaveToDocument())
            return false;
    if (!WriteApplicant())
        return false;
    UpdateRecruitmentViews(nullptr);
    LastFirstAction = m_firstAction.Action;
    return true;
}

bool CVRApplicantDoc::WriteApplicant()
{
    CWaitCursor wait;
    bool written = false;
    QString reason;
    try {
        // m_bNewApplicant stays set after a successful add, so m_bAdded is what makes a second
        // save of the same document an update and not a second applicant.
        if (m_bNewApplicant && !m_bAdded) {
            // The applicant and its first action are one decision: neither is kept alone.
            CVRApplicant added = m_applicant;
            // A refusal is told once, in the box below, with the database's reason.
            written = CVRTransaction::Run(
                [&] {
                    // Each run of this body starts again from the unsaved applicant, so nothing
                    // left in the copy by a failed run is carried over.
                    added = m_applicant;
                    return m_rules.AddApplicant(added, m_firstAction);
                },
                &reason);
            reason = reason.left(kVRSaveMessageLimit);
            // The document takes the copy over only on success. After a failed add it still holds
            // what the user entered, ready for another try.
            if (written)
                m_applicant = added;
        } else {
            // An action may have changed the reason since the window read it; only a reason
            // the user chose replaces the stored one.
            CVRApplicant changed = m_applicant;
            // With "A" read and "A" still there, an empty reason goes to the rules. With "A"
            // changed to "B", "B" is sent and then becomes the value for the next comparison.
            if (changed.RejectionReason == m_storedRejectionReason)
                changed.RejectionReason.clear();
            m_rules.SaveApplicant(changed);
            // SaveApplicant's failures arrive here as a CDBException, which sets written back to
            // false and supplies the text for the box.
            written = true;
            if (!changed.RejectionReason.isEmpty())
                m_storedRejectionReason = changed.RejectionReason;
        }
    } catch (const CDBException& e) {
        written = false;
        reason = e.m_strError.left(kVRSaveMessageLimit);
    }
    if (!written) {
        const QString what = m_bAdded || !m_bNewApplicant
                                 ? QStringLiteral("applicant reference %1").arg(m_applicant.ApplicantID)
                                 : QStringLiteral("the new applicant");
        AfxMessageBox(QStringLiteral("Failed to save %1\n\n%2").arg(what, reason), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    SetModifiedFlag(false);
    m_bAdded = true;
    return true;
}

bool CVRApplicantDoc::ConfirmCancel()
{
    if (!IsModified())
        return true;
    const QString question = m_bNewApplicant ? QStringLiteral("Cancel entry of new applicant?")
                                             : QStringLiteral("Cancel changes to applicant %1 (%2)?")
                                                   .arg(m_applicant.ApplicantID)
                                                   .arg(FullName());
    return AskToDiscard(question);
}

bool CVRApplicantDoc::SaveModified()
{
    if (!IsModified())
        return true;
    // Closing the window of a new applicant offers to discard the entry but not to save it. A
    // stored applicant gets the save question, and its save is the same one the command uses.
    if (m_bNewApplicant)
        return ConfirmCancel();
    return AskToSaveChanges(QStringLiteral("Save changes to applicant %1 (%2)?").arg(m_applicant.ApplicantID).arg(FullName()),
                            [this] { return OnSaveDocument(); });
}

void CVRApplicantDoc::OnCloseDocument()
{
    // Comes before the base call, which may destroy this document and its rules object with it.
    m_rules.CloseApplicantSet();
    CDocument::OnCloseDocument();
}

void CVRApplicantDoc::OnFileSave()
{
    if (!OnSaveDocument())
        return;
    if (!m_bNewApplicant) {
        CloseWindow();
        return;
    }
    // Copied before the window closes, because closing it may destroy the document. Nothing after
    // CloseWindow may read the applicant's fields.
    const long id = m_applicant.ApplicantID;
    const QString vacancyRef = m_applicant.VacancyRef;
    const QString message = QStringLiteral("Applicant %1 (%2) successfully added.").arg(id).arg(FullName());
    CloseWindow();
    switch (AskVRNextStep(message)) {
    case 0:
        OpenApplicantWindow(id);
        break;
    case 1:
        // The vacancy is stored before the command is queued, as the new document picks it up when
        // it is created. The timer lets this handler return first.
        SetNextVacancyRef(vacancyRef);
        if (CMDIFrameWnd* main = AfxGetMainWnd())
            QTimer::singleShot(0, main, [main] { main->OnCmdMsg(ID_VRAPPLICANT_NEW, nullptr); });
        break;
    default:
        break;
    }
}

void CVRApplicantDoc::CloseWindow()
{
    CloseRecordWindow(this);
}

void CVRApplicantDoc::OnFileCancel()
{
    if (ConfirmCancel())
        CloseWindow();
}

void CVRApplicantDoc::OnDeleteApplicant()
{
    if (AfxMessageBox(QStringLiteral("Are you sure you want to permanently delete applicant %1 (%2 %3)?")
                          .arg(m_applicant.ApplicantID)
                          .arg(m_applicant.Forename, m_applicant.Surname),
                      MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
        return;
    // A failed delete leaves the window open with its data.
    if (!m_rules.DeleteApplicant(m_applicant.ApplicantID))
        return;
    // The window closes before the refresh, so the view of the deleted applicant is not asked to
    // show a record that is gone.
    CloseWindow();
    UpdateRecruitmentViews(nullptr);
}
