/*
 * Shows the course's provider code in a combo box and, beside it, the contact details that
 * ValidTrainingProvider holds for that code. The code travels through m_strProvider: RecordToPage
 * fills it from the course row, a pick in the combo replaces it, and PageToRecord puts it back for
 * the save. The details are looked up afresh at each activation and each pick, and are not written
 * to the course.
 */
#include "CourseProviderPage.h"

#include "CourseDoc.h"
#include "CourseRecordWindows.h"
#include "DataExchange.h"
#include "LookupCombo.h"
#include "StandardExchange.h"
#include "TabSet.h"
#include "TrainingProviderSet.h"

CCourseProviderPage::CCourseProviderPage() : CRecordWindowPage(IDD)
{
    SetCaption(QStringLiteral("Provider"));
}

bool CCourseProviderPage::OnInitDialog()
{
    CRecordWindowPage::OnInitDialog();
    if (auto* combo = GetDlgItem<CLookupCombo>(IDC_PROVIDER)) {
        CTabSet providers;
        combo->FillFromRecordset(providers, &providers.m_keyfield, 0,
                                 QStringLiteral("SELECT Provider FROM ValidTrainingProvider WHERE InUse = TRUE"), true,
                                 true);
        BindCodeColumn(combo, QStringLiteral("DiariedCourse"), QStringLiteral("Provider"));
        connect(combo, &QComboBox::activated, this, &CCourseProviderPage::OnProviderChanged);
    }
    m_bInitialised = true;
    return true;
}

bool CCourseProviderPage::OnSetActive()
{
    // A provider no longer in use stays the course's own; showing it is no change.
    if (auto* combo = GetDlgItem<CLookupCombo>(IDC_PROVIDER); combo && !m_strProvider.isEmpty()) {
        combo->setCurrentIndex(OfferStoredCode(combo, m_strProvider, Qt::MatchExactly));
    }
    ShowDetails(m_strProvider);
    return CRecordWindowPage::OnSetActive();
}

void CCourseProviderPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_CBStringExact(pDX, IDC_PROVIDER, m_strProvider);
}

void CCourseProviderPage::RecordToPage(CDocument* document)
{
    m_strProvider = static_cast<CCourseDoc*>(document)->m_courseSet.m_Provider;
}

void CCourseProviderPage::PageToRecord()
{
    if (CCourseDoc* doc = CourseDocOf(this))
        doc->m_courseSet.m_Provider = m_strProvider;
}

void CCourseProviderPage::OnProviderChanged()
{
    // The new code is taken over at once, so the details below and a later PageToRecord see it
    // without waiting for a data exchange.
    if (auto* combo = GetDlgItem<CLookupCombo>(IDC_PROVIDER))
        m_strProvider = combo->currentText();
    if (CCourseDoc* doc = CourseDocOf(this))
        doc->SetModifiedFlag(true);
    ShowDetails(m_strProvider);
}

void CCourseProviderPage::ShowDetails(const QString& provider)
{
    CTrainingProviderSet set;
    set.m_params = {provider};
    // A blank code runs no query, and IsEOF is asked only of a set that opened. A blank code, a
    // failed read and a code with no row all leave found false, which empties every field so that
    // no details of the provider shown before remain.
    const bool found = !provider.trimmed().isEmpty() &&
                       OpenSet(QStringLiteral("SELECT * FROM ValidTrainingProvider WHERE Provider = ?"), &set,
                               CRecordset::snapshot, CRecordset::readOnly) &&
                       !set.IsEOF();
    const QString lines[] = {set.m_Address1, set.m_Address2, set.m_Address3, set.m_Address4, set.m_Address5};
    SetDlgItemText(IDC_CONTACT, found ? set.m_Contact : QString());
    SetDlgItemText(IDC_TELEPHONE, found ? set.m_Telephone : QString());
    SetDlgItemText(IDC_FAX, found ? set.m_Fax : QString());
    SetDlgItemText(IDC_EMAIL, found ? set.m_EMail : QString());
    // The address controls are addressed by consecutive ids from IDC_ADDRESS1: i = 4 gives 1450 +
    // 4 = 1454, just below IDC_POSTCODE at 1455.
    for (int i = 0; i < 5; ++i)
        SetDlgItemText(IDC_ADDRESS1 + i, found ? lines[i] : QString());
    SetDlgItemText(IDC_POSTCODE, found ? set.m_PostCode : QString());
}
