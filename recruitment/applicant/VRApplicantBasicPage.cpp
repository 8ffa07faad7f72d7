/*
 * Moves the applicant's main details between the record and the dialog, and reacts while the user
 * types or chooses. OnInitDialog fills the combos, loads the values with UpdateData and then
 * connects the change handlers; DoDataExchange does the copying in both directions. Whether the
 * applicant is new decides which vacancy control is shown and which one is read back.
 */
#include "VRApplicantBasicPage.h"

#include "DataExchange.h"
#include "Exchange.h"
#include "LookupCombo.h"
#include "RecruitmentRules.h"
#include "RecruitmentViews.h"
#include "StandardExchange.h"
#include "VRApplicant.h"
#include "VRApplicantDoc.h"
#include "VRSourceSet.h"
#include "WaitCursor.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Keeps a stored value selectable when the list no longer offers it, such as a source not in use
// or a vacancy no longer open. Case counts, so a value differing only in case is added as a
// separate item.
void AddMissingVRBasicItem(QComboBox* combo, const QString& value)
{
    if (combo && !value.isEmpty() && combo->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        combo->addItem(value);
}

} // namespace

CVRApplicantBasicPage::CVRApplicantBasicPage() : CVRBaseApplicantPage(IDD)
{
    SetCaption(QStringLiteral("Main"));
    OnCommand(IDC_VACANCY_BUTTON, &CVRApplicantBasicPage::OnVacancyButton);
}

// The document's flag decides when there is a document; without one, an applicant id of 0 counts
// as new.
bool CVRApplicantBasicPage::IsNewApplicant() const
{
    return Document() ? Document()->m_bNewApplicant : (m_pApplicant && m_pApplicant->ApplicantID == 0);
}

// "Mrs" also begins with "mr", so it has to be excluded before the answer is 1. Case and outer
// blanks are ignored: " MR " gives 1, "Mrs" gives 0, and a blank title gives -1, on which
// OnTitleChosen leaves the buttons alone.
int CVRApplicantBasicPage::SexOfTitle(const QString& title)
{
    const QString t = title.trimmed().toLower();
    if ((t.startsWith(QLatin1String("mr")) && !t.startsWith(QLatin1String("mrs"))) ||
        t.startsWith(QLatin1String("mister")))
        return 1;
    return t.isEmpty() ? -1 : 0;
}

bool CVRApplicantBasicPage::OnInitDialog()
{
    CWaitCursor wait;
    SetUpDateField(IDC_ENQUIRY_DATE, IDC_ENQUIRY_PICK);
    CVRBaseApplicantPage::OnInitDialog();
    // Stands in while no applicant is attached, so the combos can be filled without testing the
    // pointer each time.
    const CVRApplicant empty;
    const CVRApplicant& a = m_pApplicant ? *m_pApplicant : empty;
    FillLookupCombo(IDC_TITLE, QStringLiteral("[v-title]"), true, a.Title);
    BindCodeColumn(GetDlgItem<QComboBox>(IDC_TITLE), QStringLiteral("Applicant"), QStringLiteral("Title"));
    if (auto* source = GetDlgItem<CLookupCombo>(IDC_SOURCE)) {
        CVRSourceSet sources;
        sources.m_strFilter = QStringLiteral("[InUse] = TRUE");
        source->FillFromRecordset(sources, &sources.m_Source, -1, QString(), true, true);
        AddMissingVRBasicItem(source, a.Source);
        BindCodeColumn(source, QStringLiteral("Applicant"), QStringLiteral("Source"));
    }
    if (auto* vacancy = GetDlgItem<CLookupCombo>(IDC_VACANCY_COMBO)) {
        QStringList refs;
        CRecruitmentRules rules;
        rules.GetOpenVacancyRefs(refs);
        vacancy->FillFromArray(refs, false);
        AddMissingVRBasicItem(vacancy, a.VacancyRef);
    }
    // A new applicant gets the combo of open vacancies. A stored one gets the edit field and the
    // button that opens the vacancy's window.
    const bool isNew = IsNewApplicant();
    ShowDlgItem(IDC_VACANCY_COMBO, isNew);
    ShowDlgItem(IDC_VACANCY_EDIT, !isNew);
    ShowDlgItem(IDC_VACANCY_BUTTON, !isNew);
    EnableDlgItem(IDC_VACANCY_BUTTON, !isNew);
    if (!isNew)
        SetDlgItemText(IDC_VACANCY_LABEL, QStringLiteral("Vacancy Ref:"));
    // The values are loaded before the handlers below are connected, so this first load neither
    // marks the record as changed nor runs OnForenameChanged.
    UpdateData(false);

    RouteChangesToMarkModified();
    // Qt sends activated only for a choice by the user, so loading a title into the combo does not
    // overwrite the stored sex.
    if (auto* title = GetDlgItem<QComboBox>(IDC_TITLE))
        connect(title, &QComboBox::activated, this, [this] { OnTitleChosen(); });
    if (auto* forename = GetDlgItem<QLineEdit>(IDC_FORENAME))
        connect(forename, &QLineEdit::textChanged, this, [this](const QString& text) { OnForenameChanged(text); });
    if (auto* vacancy = GetDlgItem<QComboBox>(IDC_VACANCY_COMBO))
        connect(vacancy, &QComboBox::activated, this, [this] { OnVacancyChosen(); });
    return false;
}

bool CVRApplicantBasicPage::OnSetActive()
{
    if (!CVRBaseApplicantPage::OnSetActive())
        return false;
    if (QWidget* surname = GetDlgItem(IDC_SURNAME))
        surname->setFocus();
    EnableChangeTracking();
    return true;
}

void CVRApplicantBasicPage::OnTitleChosen()
{
    auto* combo = GetDlgItem<QComboBox>(IDC_TITLE);
    const int sex = SexOfTitle(combo && combo->currentIndex() >= 0 ? combo->currentText() : QString());
    if (sex < 0)
        return;
    CheckDlgButton(IDC_MALE, sex == 1 ? 1 : 0);
    CheckDlgButton(IDC_FEMALE, sex == 1 ? 0 : 1);
}

void CVRApplicantBasicPage::OnForenameChanged(const QString& forename)
{
    auto* knownAs = GetDlgItem<QLineEdit>(IDC_KNOWN_AS);
    // Known As follows the forename while the two are equal. Typing "Ann" carries "A", "An" and
    // "Ann" across; once the user has made it "Annie", later changes to the forename leave it
    // alone.
    if (knownAs && knownAs->text() == m_strPreviousForename)
        knownAs->setText(forename);
    m_strPreviousForename = forename;
}

void CVRApplicantBasicPage::OnVacancyChosen()
{
    auto* combo = GetDlgItem<QComboBox>(IDC_VACANCY_COMBO);
    QString post;
    if (combo && combo->currentIndex() >= 0) {
        CRecruitmentRules rules;
        post = rules.GetVacancyPost(combo->currentText());
    }
    // With no vacancy selected the post is cleared, so the post of an earlier choice does not
    // remain.
    SetDlgItemText(IDC_POST, post);
}

void CVRApplicantBasicPage::OnVacancyButton()
{
    if (m_pApplicant && !m_pApplicant->VacancyRef.isEmpty())
        OpenVacancyWindow(m_pApplicant->VacancyRef);
}

void CVRApplicantBasicPage::DoDataExchange(CDataExchange* pDX)
{
    // The exchange sets the validate flag again: the checks follow the flag as it was.
    const bool validating = pDX->m_bSaveAndValidate && IsValidating();
    CVRBaseApplicantPage::DoDataExchange(pDX);
    if (!m_pApplicant)
        return;
    CVRApplicant& a = *m_pApplicant;
    const bool save = pDX->m_bSaveAndValidate;
    const bool isNew = IsNewApplicant();
    m_strApplicantRef = isNew ? QStringLiteral("<<Undefined>>") : QString::number(a.ApplicantID);
    // The reference is for display and is not read back, so the placeholder text cannot end up in
    // the record.
    if (!save)
        DDX_Text(pDX, IDC_APPLICANT_REF, m_strApplicantRef);

    DDX_Text(pDX, IDC_SURNAME, a.Surname);
    DDV_MaxChars(pDX, a.Surname, 20);
    // The length limit above applies in each exchange, while the required and character checks
    // wait for a validating save. An unfinished page can thus be stored without complaint.
    if (validating) {
        DDV_Required(pDX, IDC_SURNAME, QStringLiteral("Surname must be entered."));
        DDV_NoInvalidChars(pDX, IDC_SURNAME, a.Surname, IDS_INVALID_NAME_CHARS);
    }
    // Set before the forename goes into its control, because that change fires OnForenameChanged,
    // which compares against this value.
    if (!save)
        m_strPreviousForename = a.Forename;
    DDX_Text(pDX, IDC_FORENAME, a.Forename);
    DDV_MaxChars(pDX, a.Forename, 15);
    if (validating)
        DDV_Required(pDX, IDC_FORENAME, QStringLiteral("Forename must be entered."));
    DDX_Text(pDX, IDC_OTHER_NAMES, a.OtherNames);
    DDV_MaxChars(pDX, a.OtherNames, 20);
    DDX_Text(pDX, IDC_KNOWN_AS, a.KnownAs);
    DDV_MaxChars(pDX, a.KnownAs, 15);
    DDX_CBStringExact(pDX, IDC_TITLE, a.Title);
    DDX_RadioPair(pDX, IDC_MALE, IDC_FEMALE, a.Sex);

    // Loading fills both vacancy controls. Saving reads just the one that is shown for this
    // applicant, so the hidden control cannot replace the reference.
    if (!save) {
        DDX_CBStringExact(pDX, IDC_VACANCY_COMBO, a.VacancyRef);
        DDX_Text(pDX, IDC_VACANCY_EDIT, a.VacancyRef);
    } else if (isNew) {
        DDX_CBStringExact(pDX, IDC_VACANCY_COMBO, a.VacancyRef);
        if (validating)
            DDV_Required(pDX, IDC_VACANCY_COMBO, QStringLiteral("Vacancy Reference must be entered."));
    } else {
        DDX_Text(pDX, IDC_VACANCY_EDIT, a.VacancyRef);
    }
    DDX_Text(pDX, IDC_POST, a.Post);
    DDX_CBStringExact(pDX, IDC_SOURCE, a.Source);
    DDX_MaskDate(pDX, IDC_ENQUIRY_DATE, a.EnquiryDate, QStringLiteral("Invalid date."), false, true);
}
