#include "VRApplicantNotesPage.h"

#include "RecruitmentRules.h"
#include "VRApplicant.h"
#include "VRApplicantDoc.h"

#include <QComboBox>

using NotesField = CVRApplicantFieldsPage;

CVRApplicantNotesPage::CVRApplicantNotesPage()
    : CVRApplicantFieldsPage(IDD, QStringLiteral("Notes"),
                             {NotesField::TextField(1084, &CVRApplicant::Notes, 0),
                              NotesField::ComboField(IDC_REJECTION_REASON, &CVRApplicant::RejectionReason,
                                                     "SELECT [RejectionReason] AS [KeyField] FROM "
                                                     "[ValidVRRejectionReason] WHERE [InUse] = TRUE")})
{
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

void CVRApplicantNotesPage::OnRefresh()
{
    if (!m_pApplicant || !IsCreated())
        return;
    bool rejected = false;
    QString reason;
    CRecruitmentRules rules;
    if (!rules.GetApplicantRejection(m_pApplicant->ApplicantID, rejected, reason)) {
        rejected = false;
        reason.clear();
    }
    auto* combo = GetDlgItem<QComboBox>(IDC_REJECTION_REASON);
    if (!combo)
        return;
    // A reason an action stored since the window last read it replaces the one shown.
    if (CVRApplicantDoc* doc = Document(); doc && reason != doc->m_storedRejectionReason) {
        doc->m_storedRejectionReason = reason;
        int index = combo->findText(reason, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0) {
            combo->addItem(reason);
            index = combo->count() - 1;
        }
        combo->setCurrentIndex(index);
    }
    combo->setEnabled(rejected);
}
