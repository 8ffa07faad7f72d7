/*
 * Edits the main data of the vacancy that the window's pages share. OnInitDialog fills the lists,
 * shows the values and then starts to watch for changes; DoDataExchange carries the values both
 * ways and checks them on a validating save. A status choice does not wait for that exchange:
 * OnStatusChange tests it, writes it to the vacancy and tells the other views at once. New and
 * stored vacancies differ in that a stored one has a read-only reference and shows its post in an
 * edit field instead of a combo.
 */
#include "VRVacancyBasicPage.h"

#include "DataExchange.h"
#include "Exchange.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "RecruitmentRules.h"
#include "StandardExchange.h"
#include "VRVacancy.h"
#include "VRVacancyDoc.h"
#include "VRVacancyView.h"
#include "WaitCursor.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>

namespace {
const QString kVRInvalidDate = QStringLiteral("Invalid date.");

// A stored date that the exchange must see: empty is refused with the message.
void RequireVRDate(CDataExchange* pDX, int nIDC, const QString& date, const QString& message)
{
    if (!date.isEmpty())
        return;
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    // The control is named before Fail, which in the MFC manner abandons the exchange and returns
    // the focus to it.
    pDX->PrepareEditCtrl(nIDC);
    pDX->Fail();
}
} // namespace

CVRVacancyBasicPage::CVRVacancyBasicPage() : CVRBaseVacancyPage(IDD)
{
    SetCaption(QStringLiteral("Main"));
}

bool CVRVacancyBasicPage::IsNewVacancy() const
{
    // The document decides when there is one; without it a vacancy with an empty reference counts
    // as new, and no vacancy at all does not.
    return Document() ? Document()->m_bNewVacancy : (m_pVacancy && m_pVacancy->VacancyRef.isEmpty());
}

bool CVRVacancyBasicPage::OnInitDialog()
{
    CWaitCursor wait;
    SetUpDateField(IDC_CLOSING_DATE, IDC_CLOSING_PICK);
    SetUpDateField(IDC_TARGET_DATE, IDC_TARGET_PICK);
    SetUpDateField(IDC_CREATED_DATE, IDC_CREATED_PICK);
    SetUpDateField(IDC_CLOSED_DATE, IDC_CLOSED_PICK);
    CVRBaseVacancyPage::OnInitDialog();
    const CVRVacancy empty;
    // An empty vacancy stands in when none is set, so the lists can be filled without further null
    // tests.
    const CVRVacancy& v = m_pVacancy ? *m_pVacancy : empty;
    if (auto* status = GetDlgItem<QComboBox>(IDC_STATUS))
        status->addItems({QStringLiteral("OPEN"), QStringLiteral("SUSPENDED"), QStringLiteral("CLOSED")});
    FillLookupCombo(IDC_POST_COMBO, QStringLiteral("SELECT [keyfield] FROM [v-position] WHERE [InUse] = TRUE"), false,
                    v.Post);
    FillLookupCombo(IDC_LOCATION,
                    QStringLiteral("SELECT [LocCode] AS [keyfield] FROM [v-loc] WHERE [InUse] = TRUE"), true,
                    v.Location);
    FillLookupCombo(IDC_DEPARTMENT,
                    QStringLiteral("SELECT [DeptCode] AS [keyfield] FROM [v-dept] WHERE [InUse] = TRUE"), true,
                    v.Department);
    FillLookupCombo(IDC_SALARY_BAND,
                    QStringLiteral("SELECT [SalaryBand] AS [keyfield] FROM [v-salaryband] WHERE [InUse] = TRUE"),
                    true, v.SalaryBand);
    for (const auto& [id, column] : {std::pair{int(IDC_POST_COMBO), "Post"}, std::pair{int(IDC_LOCATION), "Location"},
                                     std::pair{int(IDC_DEPARTMENT), "Department"},
                                     std::pair{int(IDC_SALARY_BAND), "SalaryBand"}})
        BindCodeColumn(GetDlgItem<QComboBox>(id), QStringLiteral("Vacancy"), QLatin1String(column));
    const bool isNew = IsNewVacancy();
    if (auto* ref = GetDlgItem<QLineEdit>(IDC_REFERENCE))
        ref->setReadOnly(!isNew);
    // Exactly one of the two post controls is visible; the saving branch of DoDataExchange follows
    // the same test and must change with it.
    ShowDlgItem(IDC_POST_COMBO, isNew);
    ShowDlgItem(IDC_POST_EDIT, !isNew);
    EnableClosedDate(v.Status == QLatin1String("CLOSED"));
    // Shown after the lists are filled, so that the exact-match combos find their entries, and
    // before changes are routed, so that filling the controls does not mark the vacancy modified.
    UpdateData(false);

    RouteChangesToMarkModified();
    // Qt sends this signal for a user's choice, so the setCurrentIndex that undoes a refused
    // status does not call OnStatusChange again.
    if (auto* status = GetDlgItem<QComboBox>(IDC_STATUS))
        connect(status, &QComboBox::activated, this, [this] { OnStatusChange(); });
    return false;
}

bool CVRVacancyBasicPage::OnSetActive()
{
    if (!CVRBaseVacancyPage::OnSetActive())
        return false;
    EnableChangeTracking();
    return true;
}

void CVRVacancyBasicPage::EnableClosedDate(bool enable)
{
    EnableDlgItem(IDC_CLOSED_DATE, enable);
    EnableDlgItem(IDC_CLOSED_PICK, enable);
}

void CVRVacancyBasicPage::OnStatusChange()
{
    auto* combo = GetDlgItem<QComboBox>(IDC_STATUS);
    if (!m_pVacancy || !combo || combo->currentIndex() < 0)
        return;
    // The vacancy still holds the status from before the choice, which makes it both the value to
    // compare with and the one to go back to.
    const QString oldStatus = m_pVacancy->Status;
    const QString newStatus = combo->currentText();
    if (newStatus == oldStatus)
        return;
    QString reason;
    bool allowed = false;
    {
        CWaitCursor wait;
        // The braces end the wait cursor before a message box can appear.
        allowed = CanChangeVacancyStatus(*m_pVacancy, newStatus, reason);
    }
    if (!allowed) {
        AfxMessageBox(QStringLiteral("Cannot change status from %1 to %2.\n\n%3").arg(oldStatus, newStatus, reason),
                      MB_OK);
        combo->setCurrentIndex(combo->findText(oldStatus));
        return;
    }
    // Written before the views are told, so that they find the new status when they update.
    m_pVacancy->Status = newStatus;
    if (CVRVacancyDoc* doc = Document())
        doc->UpdateAllViews(nullptr, CVRVacancyView::kStatusChanged);
    MarkModified();
    const bool closed = newStatus == QLatin1String("CLOSED");
    if (closed) {
        auto* date = GetDlgItem<CMaskedEdit>(IDC_CLOSED_DATE);
        // A date already entered is kept; an empty field gets today's date, in the day/month/year
        // form. Leaving CLOSED disables the field without clearing it.
        if (date && date->GetInputChars().trimmed().isEmpty())
            date->SetData(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    }
    EnableClosedDate(closed);
}

void CVRVacancyBasicPage::DoDataExchange(CDataExchange* pDX)
{
    // The exchange sets the validate flag again: the checks follow the flag as it was.
    const bool validating = pDX->m_bSaveAndValidate && IsValidating();
    CVRBaseVacancyPage::DoDataExchange(pDX);
    // The base exchange has run by now; without a vacancy there is nothing to read into or show.
    if (!m_pVacancy)
        return;
    CVRVacancy& v = *m_pVacancy;
    const bool save = pDX->m_bSaveAndValidate;
    DDX_Text(pDX, IDC_REFERENCE, v.VacancyRef);
    // A stored vacancy's reference is shown, never typed nor written: another road may have
    // stored a longer one, and the window must still save and delete it.
    if (IsNewVacancy())
        DDV_MaxChars(pDX, v.VacancyRef, 10);
    if (validating) {
        DDV_Required(pDX, IDC_REFERENCE, QStringLiteral("Vacancy reference must be entered."));
        DDV_NoInvalidChars(pDX, IDC_REFERENCE, v.VacancyRef, IDS_INVALID_REF_CHARS);
    }
    // Showing fills both post controls, whichever is visible. Saving reads just the visible one,
    // so that the hidden control cannot overwrite the post.
    if (!save) {
        DDX_CBStringExact(pDX, IDC_POST_COMBO, v.Post);
        DDX_Text(pDX, IDC_POST_EDIT, v.Post);
    } else if (IsNewVacancy()) {
        DDX_CBStringExact(pDX, IDC_POST_COMBO, v.Post);
        if (validating)
            DDV_Required(pDX, IDC_POST_COMBO, QStringLiteral("Post must be entered."));
    } else {
        DDX_Text(pDX, IDC_POST_EDIT, v.Post);
    }
    // The status must be exchanged before the closed date, whose reading below depends on the
    // value just taken from the combo.
    DDX_CBStringExact(pDX, IDC_STATUS, v.Status);
    DDX_MaskDate(pDX, IDC_CLOSING_DATE, v.ClosingDate, kVRInvalidDate, false, true);
    DDX_MaskDate(pDX, IDC_TARGET_DATE, v.TargetDate, kVRInvalidDate, false, true);
    DDX_MaskDate(pDX, IDC_CREATED_DATE, v.CreationDate, kVRInvalidDate, false, true);
    // Follows the exchange of the same date, so it tests what the user has just entered; an empty
    // date is let through by a save that does not validate.
    if (validating)
        RequireVRDate(pDX, IDC_CREATED_DATE, v.CreationDate, QStringLiteral("Date vacancy created must be entered."));
    // Only a closed vacancy's closed date is read back; Normalise drops it for the others.
    if (!save || v.Status == QLatin1String("CLOSED")) {
        DDX_MaskDate(pDX, IDC_CLOSED_DATE, v.DateVacancyClosed, kVRInvalidDate, false, true);
        if (validating)
            RequireVRDate(pDX, IDC_CLOSED_DATE, v.DateVacancyClosed,
                          QStringLiteral("Date vacancy closed must be entered."));
    }
    DDX_ComboCode(pDX, IDC_LOCATION, v.Location);
    DDX_ComboCode(pDX, IDC_DEPARTMENT, v.Department);
    DDX_ComboCode(pDX, IDC_SALARY_BAND, v.SalaryBand);
    DDX_Text(pDX, IDC_SPECIFIC_SALARY, v.SpecificSalary);
    // The limit belongs to the field exchanged just before it and must stay directly behind it. It
    // does not depend on the validating flag: 50 characters pass, 51 do not.
    DDV_MaxChars(pDX, v.SpecificSalary, 50);
}
