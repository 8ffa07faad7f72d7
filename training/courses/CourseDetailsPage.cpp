/*
 * Edits a course's location, place limits, trainer and notes through member variables that stand
 * between the controls and the document's record. RecordToPage fills the members and
 * DoDataExchange moves them to and from the controls, checking them on the way back; PageToRecord
 * then copies them into the record, so the exchange has to come first when saving. User changes
 * set the document's modified flag, and m_bInitialised keeps the page's own loading from doing so.
 */
#include "CourseDetailsPage.h"

#include "CourseDoc.h"
#include "CourseRecordWindows.h"
#include "DataExchange.h"
#include "Exchange.h"
#include "MessageBox.h"
#include "Resources.h"
#include "SpinButtonCtrl.h"
#include "StandardExchange.h"
#include "TrainingIds.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

} // namespace

CCourseDetailsPage::CCourseDetailsPage() : CRecordWindowPage(IDD)
{
    SetCaption(QStringLiteral("Details"));
    for (int id : {int(IDC_EXTERNAL), int(IDC_INTERNAL)})
        OnCommand(id, &CCourseDetailsPage::OnFieldChanged);
}

bool CCourseDetailsPage::OnInitDialog()
{
    CRecordWindowPage::OnInitDialog();
    // The spin buttons get the same limits that DoDataExchange checks.
    for (int id : {int(IDC_MAXIMUM_SPIN), int(IDC_MINIMUM_SPIN)})
        if (auto* spin = GetDlgItem<CSpinButtonCtrl>(id))
            spin->setRange(0, kMostPlaces);
    for (int id : {int(IDC_MAXIMUM), int(IDC_MINIMUM), int(IDC_TRAINER)})
        if (auto* edit = GetDlgItem<QLineEdit>(id))
            connect(edit, &QLineEdit::textEdited, this, &CCourseDetailsPage::OnFieldChanged);
    // textChanged is also emitted when the program sets the text, unlike textEdited above, so
    // these two fields rely on the m_bInitialised test in OnFieldChanged.
    for (int id : {int(IDC_LOCATION), int(IDC_NOTES)})
        if (auto* edit = GetDlgItem<QPlainTextEdit>(id))
            connect(edit, &QPlainTextEdit::textChanged, this, &CCourseDetailsPage::OnFieldChanged);
    m_bInitialised = true;
    return true;
}

void CCourseDetailsPage::OnFieldChanged()
{
    if (!m_bInitialised)
        return;
    if (CCourseDoc* doc = CourseDocOf(this))
        doc->SetModifiedFlag(true);
}

int CCourseDetailsPage::ShownMaximumPlaces() const
{
    // Reads the field without validating it, so unsaved typing counts: " 12 " gives 12, an empty
    // or non-numeric text gives 0.
    if (auto* edit = IsCreated() ? GetDlgItem<QLineEdit>(IDC_MAXIMUM) : nullptr) {
        bool ok = false;
        const int shown = edit->text().trimmed().toInt(&ok);
        return ok ? shown : 0;
    }
    return m_nMaximumPlaces;
}

void CCourseDetailsPage::DoDataExchange(CDataExchange* pDX)
{
    // Loading the controls is no change of the user's.
    const bool initialised = m_bInitialised;
    // Cleared only while loading. When saving it keeps its value, so a check that ends the
    // exchange early leaves nothing to restore.
    m_bInitialised = m_bInitialised && pDX->m_bSaveAndValidate;
    DDX_Text(pDX, IDC_LOCATION, m_strLocation);
    DDV_MaxChars(pDX, m_strLocation, 65535);
    DDX_RadioPair(pDX, IDC_INTERNAL, IDC_EXTERNAL, m_bInternal);
    DDX_Text(pDX, IDC_MAXIMUM, m_nMaximumPlaces);
    DDV_MinMaxInt(pDX, m_nMaximumPlaces, 0, kMostPlaces);
    DDX_Text(pDX, IDC_MINIMUM, m_nMinimumPlaces);
    DDV_MinMaxInt(pDX, m_nMinimumPlaces, 0, kMostPlaces);
    DDX_Text(pDX, IDC_TRAINER, m_strTrainer);
    DDV_MaxChars(pDX, m_strTrainer, 50);
    DDX_Text(pDX, IDC_TYPE, m_strType);
    DDX_Text(pDX, IDC_NOTES, m_strNotes);
    m_bInitialised = initialised;
    // Compared only when saving, once both numbers have been read: a maximum of 5 with a minimum
    // of 8 is refused, equal numbers pass.
    if (pDX->m_bSaveAndValidate && m_nMaximumPlaces < m_nMinimumPlaces) {
        AfxMessageBox(LoadResString(IDS_MAXIMUM_BELOW_MINIMUM), MB_OK);
        pDX->PrepareEditCtrl(IDC_MAXIMUM);
        pDX->Fail();
    }
}

void CCourseDetailsPage::RecordToPage(CDocument* document)
{
    const CDiariedCourseSet& set = static_cast<CCourseDoc*>(document)->m_courseSet;
    m_bInternal = set.m_Internal;
    m_strLocation = set.m_Location;
    m_nMaximumPlaces = set.m_MaximumPlaces;
    m_nMinimumPlaces = set.m_MinimumPlaces;
    m_strNotes = set.m_Notes;
    m_strTrainer = set.m_TrainerName;
    m_strType = set.m_Type;
}

void CCourseDetailsPage::PageToRecord()
{
    CCourseDoc* doc = CourseDocOf(this);
    if (!doc)
        return;
    // Changes the record in memory only. The type is left out, as the page merely shows it.
    CDiariedCourseSet& set = doc->m_courseSet;
    set.m_Internal = m_bInternal;
    set.m_Location = m_strLocation;
    set.m_MaximumPlaces = m_nMaximumPlaces;
    set.m_MinimumPlaces = m_nMinimumPlaces;
    set.m_Notes = m_strNotes;
    set.m_TrainerName = m_strTrainer;
}
