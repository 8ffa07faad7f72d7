/*
 * Shows the notes and a rejection reason whose combo is enabled by the state of the stored
 * applicant. A refresh asks the view, which may call back into ShowRejectionReason before it
 * answers.
 */
#include "VRApplicantNotesPage.h"

#include "VRApplicant.h"
#include "VRApplicantView.h"

#include <QComboBox>

using NotesField = CVRApplicantFieldsPage;

CVRApplicantNotesPage::CVRApplicantNotesPage()
    : CVRApplicantFieldsPage(IDD, QStringLiteral("Notes"),
                             {NotesField::TextField(1084, &CVRApplicant::Notes, 0),
                              NotesField::ComboField(IDC_REJECTION_REASON, &CVRApplicant::RejectionReason,
                                                     "SELECT [RejectionReason] AS [KeyField] FROM "
                                                     "[ValidVRRejectionReason] WHERE [InUse] = TRUE",
                                                     "RejectionReason")})
{
    // OnSetActive turns tracking on instead, after its refresh, so a stored reason selected on
    // first activation is not taken for an edit.
    m_bTrackFromInit = false;
}

bool CVRApplicantNotesPage::OnSetActive()
{
    if (!CVRApplicantFieldsPage::OnSetActive())
        return false;
    OnRefresh();
    EnableChangeTracking();
    return true;
}

// Without a view the combo is disabled, the same as for an applicant who is not rejected.
void CVRApplicantNotesPage::OnRefresh()
{
    if (!m_pApplicant || !IsCreated())
        return;
    CVRApplicantView* view = View();
    const bool rejected = view && view->TakeStoredRejectionReason();
    if (auto* combo = GetDlgItem<QComboBox>(IDC_REJECTION_REASON))
        combo->setEnabled(rejected);
}

void CVRApplicantNotesPage::ShowRejectionReason(const QString& reason)
{
    auto* combo = IsCreated() ? GetDlgItem<QComboBox>(IDC_REJECTION_REASON) : nullptr;
    if (!combo)
        return;
    int index = combo->findText(reason, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A reason missing from the list, such as one no longer in use, is appended so that it can be
    // selected.
    if (index < 0) {
        combo->addItem(reason);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}
