#include "NotesDlg.h"

#include "DataExchange.h"
#include "DateFunctions.h"
#include "EmployeeHold.h"
#include "Exchange.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "MessageBox.h"
#include "NextKey.h"
#include "NotesProfile.h"
#include "NotesSet.h"
#include "ProfileSet.h"
#include "StandardExchange.h"
#include "SystemParameters.h"
#include "TabSet.h"

CNotesDlg::CNotesDlg(QWidget* parent)
    : CHistoryRecordDlg(IDD, QStringLiteral("select * from [e-Notes]"), 349,
                        &CSystemParameters::m_Diary_VP_Notes, parent)
{
    SetActionFields(IDC_DATE, IDC_DATE, false);
    AddCalendar(IDC_DATE_CAL, IDC_DATE);
}

CNotesSet* CNotesDlg::Set() const
{
    return static_cast<CNotesSet*>(m_pSet);
}

QString CNotesDlg::DesignedRowCondition(std::vector<QVariant>*)
{
    return m_nNoteID ? QStringLiteral("[e-Notes].[NoteID] = %1").arg(m_nNoteID) : QString();
}

void CNotesDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_DETAILS, m_strDetails);
    DDX_Text(pDX, IDC_DATE, m_strDate);
    DDV_MaxChars(pDX, m_strDate, 10);
    DDX_ComboCode(pDX, IDC_CATEGORY, m_strCategory);
    DDX_MaskDate(pDX, IDC_DATE, m_strDate, QStringLiteral("Invalid date."), true, true);
    DDV_RequiredTrimmed(pDX, IDC_DETAILS, QStringLiteral("Details must be entered."));
    if (!pDX->m_bSaveAndValidate && IsAdd())
        m_strDate = Today();
    ExchangeDesignedFields(pDX);
}

bool CNotesDlg::OnInitDialog()
{
    SetDateMasks({IDC_DATE});
    CHistoryRecordDlg::OnInitDialog();
    CTabSet categories;
    GetDlgItem<CLookupCombo>(IDC_CATEGORY)
        ->FillFromRecordset(categories, &categories.m_keyfield, 0, QStringLiteral("[v-NotesCat]"), false,
                            true);
        BindCodeColumn(GetDlgItem<CLookupCombo>(IDC_CATEGORY), QStringLiteral("e-notes"), QStringLiteral("ncat"));
    // A category no longer listed is still the note's: it stays selectable and is kept.
    KeepStoredCode(IDC_CATEGORY, m_strCategory);
    UpdateData(false);
    ApplyRight(&CProfileSet::m_Note);
    return false;
}

bool CNotesDlg::TransferRecord(bool save)
{
    CNotesSet* set = Set();
    if (!save) {
        // The note as loaded decides, whatever the list showed: another user may have moved it
        // to a category withheld from this user since.
        if (IsNoteHiddenFromUser(set->m_NCat)) {
            m_strDate.clear();
            m_strCategory.clear();
            m_strDetails.clear();
            m_nNoteID = set->m_NoteID;
            m_bHiddenNote = true;
            UpdateData(false);
            return false;
        }
        m_strDate = set->m_ndate;
        m_strCategory = set->m_NCat;
        m_strDetails = set->m_Details;
        m_nNoteID = set->m_NoteID;
        OpenDesignedRow();
        UpdateData(false);
        return true;
    }
    if (m_bHiddenNote) {
        AfxMessageBox(kNoteRestrictedMessage, MB_OK);
        return false;
    }
    if (!UpdateData(true))
        return false;
    // The note as stored now, read under the employee's hold: one moved meanwhile to a category
    // withheld from him is not his to write over.
    if (!IsAdd()) {
        CNotesSet stored;
        if (!OpenSet(QStringLiteral("[e-Notes] where [e-Notes].[NoteID] = %1").arg(m_nNoteID), &stored,
                     CRecordset::forwardOnly, CRecordset::readOnly))
            return false;
        if (!stored.IsEOF() && IsNoteHiddenFromUser(stored.m_NCat)) {
            AfxMessageBox(kNoteRestrictedMessage, MB_OK);
            return false;
        }
    }
    set->m_ndate = m_strDate;
    set->m_NCat = m_strCategory;
    set->m_Details = m_strDetails;
    set->m_empid = EmpId();
    // The number is taken inside the save's transaction, one above the highest there is, on
    // every try: another user may have taken the number of a refused one meanwhile.
    if (IsAdd()) {
        m_nNoteID = NextNoteId();
        if (m_nNoteID == 0)
            return false;
    }
    set->m_NoteID = m_nNoteID;
    return true;
}

bool CNotesDlg::PrepareAction()
{
    if (!IsAdd() || m_bSavedEarly)
        return true;
    // The action will point at the note by its number: the note is saved first, as typed.
    if (!SaveWithDesignedFields([this] { return TransferRecord(true); })) {
        m_nNoteID = 0;
        return false;
    }
    m_strMode = QStringLiteral("UPDATE");
    m_bSavedEarly = true;
    return true;
}

long CNotesDlg::GetActionNoteId()
{
    if (m_pSet && m_pSet->IsOpen() && !m_pSet->IsEOF())
        m_nNoteID = Set()->m_NoteID;
    return m_nNoteID;
}

void CNotesDlg::LockKeyFields()
{
    LockDate(IDC_DATE, IDC_DATE_CAL, IDC_DETAILS);
}

void CNotesDlg::OnCancel()
{
    // A note saved for its diary action goes again, with the actions, under the employee's
    // hold as it was saved.
    if (m_bSavedEarly && m_pSet && m_pSet->IsOpen() && !m_pSet->IsEOF())
        SaveEmployeeRows(HeldEmployee(), [this] { return m_pSet->SafeDelete(); });
    CHistoryRecordDlg::OnCancel();
}

bool AddNote(CNotesSet* set)
{
    return RunRecordDialog<CNotesDlg>(set, "ADD");
}

bool EditNote(CNotesSet* set)
{
    return RunRecordDialog<CNotesDlg>(set, "UPDATE");
}

long NextNoteId()
{
    long next = 0;
    CDatabase* db = CKybApp::instance() ? CKybApp::instance()->GetDatabase(false) : nullptr;
    return db && CNextKey(*db, QStringLiteral("[e-Notes]"), QStringLiteral("NoteID"), 1).GetNextKey(&next) ? next : 0;
}

bool IsNoteHiddenFromUser(const QString& category)
{
    const CProfileSet* profile = CHistoryRecordDlg::UserProfile();
    return IsNotesCategoryRestricted(profile ? profile->m_Profile : QString(), category);
}

bool IsNotesCategoryRestricted(const QString& profile, const QString& category)
{
    if (profile.isEmpty())
        return false;
    CNotesProfile set;
    set.m_params = {profile, category};
    if (!OpenSet(QStringLiteral("[v-notesprofile] where [v-notesprofile].profile = ? and "
                                "[v-notesprofile].notescat = ?"),
                 &set, CRecordset::forwardOnly, CRecordset::readOnly))
        return true;
    const bool restricted = !set.IsEOF();
    set.Close();
    return restricted;
}
