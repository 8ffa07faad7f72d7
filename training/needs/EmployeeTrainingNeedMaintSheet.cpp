/*
 * Runs the two-page dialog that adds or edits one training need of an employee, moving values
 * between the controls, the pages' members and the record. The main page settles the need and its
 * course; the dates page holds the target date, status and notes. On OK the question about a
 * completed place is asked first, then the sheet's own save runs, in which the main page checks
 * the catalogue again before it fills the record. The main page holds a pointer to the dates page,
 * through which it reads the status shown and may set it to completed.
 */
#include "EmployeeTrainingNeedMaintSheet.h"

#include "CalendarDlg.h"
#include "CodeReferences.h"
#include "ComboPair.h"
#include "DBException.h"
#include "DataExchange.h"
#include "DialogBuilder.h"
#include "EmployeeTrainingNeedSet.h"
#include "Exchange.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "NeedCourse.h"
#include "ProfileSet.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "TabSet.h"
#include "TotalSets.h"
#include "TrainingIds.h"
#include "WaitCursor.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

using namespace NeedCourse;

namespace {

// The first value of a one-column query; empty when there is none.
QString FirstValue(const QString& sql, const std::vector<QVariant>& values)
{
    CTabSet set;
    set.m_params = values;
    // A failed open and an empty result both give an empty string, so a caller cannot tell a
    // missing row from a failed read.
    if (!OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly) || set.IsEOF())
        return {};
    return set.m_keyfield;
}

// Read-only rather than disabled, so the text can still be selected and copied.
void SetReadOnlyEdit(CTemplateWnd* page, int id, bool readOnly)
{
    if (auto* edit = page->GetDlgItem<QLineEdit>(id))
        edit->setReadOnly(readOnly);
}

} // namespace

CEmployeeTrainingNeedMainPage::CEmployeeTrainingNeedMainPage() : CReadOnlyAwareMaintPage(IDD)
{
    OnCommand(IDC_STANDARD_KIND, [this] { OnKind(StandardNeed); });
    OnCommand(IDC_AD_HOC_KIND, [this] { OnKind(AdHocNeed); });
    OnCommand(IDC_NONE, [this] { OnCourseType(None); });
    OnCommand(IDC_STANDARD, [this] { OnCourseType(Standard); });
    OnCommand(IDC_NON_STANDARD, [this] { OnCourseType(NonStandard); });
}

// Defined here, where CComboPair is a complete type: the header only declares it, and the
// unique_ptr needs the full class to delete it.
CEmployeeTrainingNeedMainPage::~CEmployeeTrainingNeedMainPage() = default;

// A page without a CMaintSheet as parent counts as adding.
bool CEmployeeTrainingNeedMainPage::IsAddMode() const
{
    const auto* sheet = qobject_cast<CMaintSheet*>(GetParentSheet());
    return !sheet || sheet->IsAddMode();
}

bool CEmployeeTrainingNeedMainPage::IsSheetReadOnly() const
{
    CReadOnlyAwareMaintSheet* sheet = GetSheet();
    return sheet && sheet->IsReadOnly();
}

bool CEmployeeTrainingNeedMainPage::OnInitDialog()
{
    auto* codes = GetDlgItem<QComboBox>(IDC_CODE);
    auto* descriptions = GetDlgItem<CLookupCombo>(IDC_DESCRIPTION);
    // Built before any call to OnKind below: its ad hoc branch reaches OnCourseType, which
    // dereferences the pair.
    m_pPair = std::make_unique<CComboPair>(codes, descriptions);
    BindCodeColumn(codes, QStringLiteral("Employee_TrainingNeed"), QStringLiteral("CourseCode"));
    BindCodeColumn(descriptions, QStringLiteral("Employee_TrainingNeed"), QStringLiteral("CourseCode"));
    // The activated signal comes from the user's choice and not from an index set in code, so one
    // combo moving the other does not call back here.
    connect(codes, &QComboBox::activated, this, [this] { m_pPair->SyncSecond(); });
    connect(descriptions, &QComboBox::activated, this, [this] { m_pPair->SyncFirst(); });
    auto* needs = GetDlgItem<CLookupCombo>(IDC_STANDARD_NEED);
    BindCodeColumn(needs, QStringLiteral("Employee_TrainingNeed"), QStringLiteral("TrainingNeed"));
    connect(needs, &QComboBox::activated, this, &CEmployeeTrainingNeedMainPage::OnStandardNeed);

    UpdateData(false);
    CTabSet standard;
    const int rows = needs->FillFromRecordset(
        standard, &standard.m_keyfield, 0,
        QStringLiteral("SELECT TrainingNeed FROM ValidStandardTrainingNeed WHERE InUse = TRUE"), false, true);
    // A new need gets its starting kind here; for a stored one TransferRecord works the kind out
    // from the record.
    if (IsAddMode()) {
        if (rows > 0) {
            OnKind(StandardNeed);
        } else {
            // With no standard need on offer the page starts as ad hoc, and the standard button is
            // disabled because there would be nothing to choose.
            OnKind(AdHocNeed);
            EnableDlgItem(IDC_STANDARD_KIND, false);
        }
    }
    CReadOnlyAwareMaintPage::OnInitDialog();
    return true;
}

// Switches the page between the two kinds. A standard need takes its course from the catalogue, so
// the course controls are disabled and OnStandardNeed fills them; an ad hoc need starts again with
// no course and leaves the combos to ShowCourses.
void CEmployeeTrainingNeedMainPage::OnKind(int kind)
{
    m_nKind = kind;
    if (auto* button = GetDlgItem<QAbstractButton>(kind == StandardNeed ? IDC_STANDARD_KIND : IDC_AD_HOC_KIND))
        button->setChecked(true);
    const bool standard = kind == StandardNeed;
    // A read-only sheet keeps its controls as they are, but the values are still refreshed further
    // down.
    if (!IsSheetReadOnly()) {
        EnableDlgItem(IDC_STANDARD_NEED, standard);
        SetReadOnlyEdit(this, IDC_AD_HOC_NEED, standard);
        for (int id : {int(IDC_NONE), int(IDC_NON_STANDARD), int(IDC_STANDARD)})
            EnableDlgItem(id, !standard);
        if (standard)
            for (int id : {int(IDC_CODE), int(IDC_DESCRIPTION)})
                EnableDlgItem(id, false);
    }
    if (standard) {
        OnStandardNeed();
        return;
    }
    // The ad hoc branch drops whatever course type was set, so a caller that wants to keep one has
    // to apply it after OnKind, as TransferRecord does.
    m_nCourseType = None;
    if (auto* none = GetDlgItem<QAbstractButton>(IDC_NONE))
        none->setChecked(true);
    OnCourseType(None);
}

void CEmployeeTrainingNeedMainPage::OnCourseType(int type)
{
    // The code the record was loaded with goes along, so that an employee's own standard course is
    // still listed when it is no longer in use.
    m_nCourseType = type;
    ShowCourses(this, *m_pPair, type, m_strCurrentCode, !IsSheetReadOnly());
}

// Takes the need from the combo's current text, looks up its course and leaves that course as the
// single row of both combos. A need without a course ends with both combos empty and type None.
void CEmployeeTrainingNeedMainPage::OnStandardNeed()
{
    CWaitCursor wait;
    m_strNeed = GetDlgItem<QComboBox>(IDC_STANDARD_NEED)->currentText();
    const QString code =
        FirstValue(QStringLiteral("SELECT CourseCode FROM ValidStandardTrainingNeed WHERE TrainingNeed = ?"),
                   {m_strNeed});
    auto* codes = GetDlgItem<QComboBox>(IDC_CODE);
    auto* descriptions = GetDlgItem<QComboBox>(IDC_DESCRIPTION);
    codes->clear();
    descriptions->clear();
    m_strCourseCode = code;
    m_strDescription.clear();
    m_nCourseType = None;
    if (!code.isEmpty()) {
        // A code that is not a standard course, or whose type could not be read (-1), is treated
        // as NonStandard, and its description then comes from the diary.
        m_nCourseType = TypeOfCode(code) == Standard ? Standard : NonStandard;
        m_strDescription = FirstValue(
            m_nCourseType == Standard
                ? QStringLiteral("SELECT Description FROM ValidStandardCourse WHERE CourseCode = ?")
                : QStringLiteral("SELECT Description FROM DiariedCourse WHERE CourseCode = ?"),
            {code});
        // The texts have to be in the combos before UpdateData(false), which selects them there by
        // exact string.
        codes->addItem(code, 0);
        descriptions->addItem(m_strDescription, 0);
    }
    UpdateData(false);
}

void CEmployeeTrainingNeedMainPage::DoDataExchange(CDataExchange* pDX)
{
    // The kind is exchanged first because it decides which control m_strNeed, shared by both
    // kinds, is read from or written to.
    DDX_Radio(pDX, IDC_STANDARD_KIND, m_nKind);
    if (m_nKind == StandardNeed) {
        DDX_CBStringExact(pDX, IDC_STANDARD_NEED, m_strNeed);
        DDV_Required(pDX, IDC_STANDARD_NEED, QStringLiteral("Training need must be entered."));
    } else {
        DDX_Text(pDX, IDC_AD_HOC_NEED, m_strNeed);
        DDV_MaxChars(pDX, m_strNeed, 50, QStringLiteral("Ad Hoc"));
        DDV_Required(pDX, IDC_AD_HOC_NEED, QStringLiteral("Training need must be entered."));
    }
    // The button's position in the group is used as the type, so the buttons must run in the order
    // None 0, Standard 1, NonStandard 2.
    DDX_Radio(pDX, IDC_NONE, m_nCourseType);
    DDX_CBStringExact(pDX, IDC_CODE, m_strCourseCode);
    DDX_CBStringExact(pDX, IDC_DESCRIPTION, m_strDescription);
    if (!pDX->m_bSaveAndValidate)
        return;
    // Leading spaces are cut from the code when saving, so "  AB1" becomes "AB1"; trailing ones
    // stay.
    while (m_strCourseCode.startsWith(QLatin1Char(' ')))
        m_strCourseCode.remove(0, 1);
    if (m_nCourseType != None)
        DDV_Required(pDX, IDC_CODE, QStringLiteral("Course code must be entered."));
}

// Loads the page from the record, or checks the page and fills the record from it. When saving,
// every refusal returns false before the first field is written, except the one from AskCompleted
// at the end.
bool CEmployeeTrainingNeedMainPage::TransferRecord(bool save, CBaseSet* set)
{
    auto* need = static_cast<CEmployeeTrainingNeedSet*>(set);
    if (!save) {
        m_strNeed = need->m_TrainingNeed;
        m_strCourseCode = need->m_CourseCode;
        m_strCurrentCode = need->m_CourseCode;
        // The record does not store the kind: a need whose name is found in the catalogue is shown
        // as standard, any other as ad hoc.
        const long standard = CountRows(QStringLiteral("ValidStandardTrainingNeed WHERE TrainingNeed = ?"), {m_strNeed});
        auto* needs = GetDlgItem<QComboBox>(IDC_STANDARD_NEED);
        if (standard > 0) {
            // A need no longer offered still shows on the employees who hold it.
            if (needs->findText(m_strNeed, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
                ComboAddString(needs, m_strNeed);
            // Selected before OnKind, because OnStandardNeed reads the need from the combo's
            // current text.
            needs->setCurrentIndex(needs->findText(m_strNeed, Qt::MatchFixedString | Qt::MatchCaseSensitive));
            OnKind(StandardNeed);
            return true;
        }
        OnKind(AdHocNeed);
        needs->clear();
        m_strNeed = need->m_TrainingNeed;
        m_strCourseCode = need->m_CourseCode;
        // Worked out after OnKind, which has just reset the type to None. An empty code gives 0, a
        // code in ValidStandardCourse 1 and any other 2; a failed read (-1) is shown as
        // NonStandard.
        const int type = TypeOfCode(m_strCourseCode);
        OnCourseType(type < 0 ? NonStandard : type);
        UpdateData(false);
        // UpdateData has selected the stored code; this moves the description combo to the same
        // row.
        m_pPair->SyncSecond();
        // The description is the code's: kept, so that loading the controls again shows it.
        m_strDescription = GetDlgItem<QComboBox>(IDC_DESCRIPTION)->currentText();
        return true;
    }
    if (!UpdateData(true))
        return false;
    if (m_nKind == AdHocNeed) {
        // An ad hoc need may not carry a catalogue name, since loading tells the kinds apart by
        // name and would bring it back as a standard need.
        const long standard = CountRows(QStringLiteral("ValidStandardTrainingNeed WHERE TrainingNeed = ?"), {m_strNeed});
        if (standard != 0) {
            // A negative count means that the query failed; the save is refused then too, but
            // without the message about the name.
            if (standard > 0)
                AfxMessageBox(LoadResString(246), MB_OK);
            GetDlgItem(IDC_AD_HOC_NEED)->setFocus();
            return false;
        }
    }
    // A standard need is found under the save's hold: one another user deleted while it stood
    // chosen is refused in words rather than kept as an ad hoc need of the same name. Its
    // course is the catalogue's, read again under the hold: a course another user gave the
    // need while the sheet stood would otherwise be stored as the old one, which neither his
    // rewrite of the employees' needs nor a completed course then reaches. The question about
    // a completed place was asked on the course shown, so a changed one is shown and the save
    // refused rather than stored unseen.
    if (m_nKind == StandardNeed) {
        const CodeReference* standard =
            CodeReferenceOf(QStringLiteral("Employee_TrainingNeed"), QStringLiteral("TrainingNeed"));
        QString course;
        bool found = false;
        try {
            // The need's row is held before its course is read, both on the record's own
            // connection, so that the check belongs to the save's transaction.
            found = HoldCode(*set->m_pDatabase, *standard, m_strNeed) &&
                    HeldStandardCourse(*set->m_pDatabase, m_strNeed, &course);
        } catch (const CDBException& e) {
            AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        if (!found) {
            AfxMessageBox(CodeDeletedMessage(standard->noun), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        // No course is compared as empty text and outer spaces are ignored: "C1 " in the catalogue
        // matches "C1" on the page, while a course added to a need shown without one does not.
        const QString shown = m_nCourseType == None ? QString() : m_strCourseCode;
        if (course.trimmed() != shown.trimmed()) {
            OnStandardNeed();
            AfxMessageBox(QStringLiteral("Another user has changed this training need's course since it was chosen. "
                                         "Nothing has been stored: the sheet now shows its course; please save again."),
                          MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    need->m_EmployeeID = m_nEmpID;
    need->m_TrainingNeed = m_strNeed;
    need->m_CourseCode = m_nCourseType == None ? QString() : m_strCourseCode;
    // An edit ends here and leaves the status, target date and notes to the dates page.
    if (!IsAddMode())
        return true;
    // The defaults of a new need go in before AskCompleted, which may replace the status.
    need->m_Status = LoadResString(IDS_OUTSTANDING);
    need->m_TargetDate.clear();
    need->m_Narrative.clear();
    return AskCompleted(set);
}

bool CEmployeeTrainingNeedMainPage::AskBeforeSave()
{
    // An earlier answer is cleared first, so a save tried again after a refusal asks afresh.
    m_bMarkCompleted = false;
    if (!IsAddMode() || !IsCreated())
        return true;
    if (!UpdateData(true))
        return false;
    const QString code = m_nCourseType == None ? QString() : m_strCourseCode;
    // There is nothing to ask without a course, or when the user has already picked a status other
    // than outstanding on the dates page.
    if (code.isEmpty() || (m_pDatesPage && m_pDatesPage->ShownStatus() != LoadResString(IDS_OUTSTANDING)))
        return true;
    const long completed = NeedCourse::CompletedPlaces(m_nEmpID, code);
    if (completed < 0)
        return false;
    // With no completed place the question is not shown and the need keeps its status.
    m_bMarkCompleted = completed > 0 && AfxMessageBox(LoadResString(250), MB_YESNO | MB_ICONQUESTION) == IDYES;
    return true;
}

bool CEmployeeTrainingNeedMainPage::AskCompleted(CBaseSet* set)
{
    auto* need = static_cast<CEmployeeTrainingNeedSet*>(set);
    if (!m_bMarkCompleted || need->m_CourseCode.isEmpty())
        return true;
    // The place the question was asked on may have gone while it stood (another user took the
    // delegate off or cancelled the course): counted again under the save's hold, the need is
    // not marked completed on a place the employee no longer holds.
    const long completed = NeedCourse::CompletedPlaces(m_nEmpID, need->m_CourseCode);
    // Zero places means that they went after the question and is explained to the user; a negative
    // count is a failed query. Both refuse the save.
    if (completed <= 0) {
        if (completed == 0)
            AfxMessageBox(QStringLiteral("Another user has changed this employee's places on the need's course since "
                                         "the question was asked. Nothing has been stored: please save again."),
                          MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Once the dates page is built, its TransferRecord writes the status from the combo, so the
    // change is made there; a value put straight into the record could be overwritten.
    if (m_pDatesPage && m_pDatesPage->IsCreated())
        m_pDatesPage->ShowCompleted();
    else
        need->m_Status = LoadResString(IDS_COMPLETED);
    return true;
}

// Locks the kind and the need's name and leaves the course open to change, which is why the focus
// goes to the button of the current course type.
void CEmployeeTrainingNeedMainPage::OnRecordLoaded()
{
    for (int id : {int(IDC_STANDARD_KIND), int(IDC_AD_HOC_KIND), int(IDC_STANDARD_NEED)})
        EnableDlgItem(id, false);
    SetReadOnlyEdit(this, IDC_AD_HOC_NEED, true);
    const int type = m_nCourseType == Standard ? IDC_STANDARD : m_nCourseType == NonStandard ? IDC_NON_STANDARD : IDC_NONE;
    if (QWidget* button = GetDlgItem(type))
        button->setFocus();
}

// The member starts as outstanding, so ShownStatus has an answer before the page's controls exist.
CEmployeeTrainingNeedDatesPage::CEmployeeTrainingNeedDatesPage()
    : CReadOnlyAwareMaintPage(IDD), m_strStatus(LoadResString(IDS_OUTSTANDING))
{
    OnCommand(IDC_PICK_DATE, [this] { PickDate(this, GetDlgItem<QLineEdit>(IDC_TARGET_DATE)); });
}

QString CEmployeeTrainingNeedDatesPage::ShownStatus() const
{
    // The combo is preferred to the member, which changes only when data is exchanged and would
    // miss a choice just made.
    if (auto* status = GetDlgItem<QComboBox>(IDC_STATUS); status && IsCreated())
        return status->currentText();
    return m_strStatus;
}

void CEmployeeTrainingNeedDatesPage::ShowCompleted()
{
    // Index 1 is the completed text, by the order in which OnInitDialog adds the items.
    if (auto* status = GetDlgItem<QComboBox>(IDC_STATUS))
        status->setCurrentIndex(1);
}

bool CEmployeeTrainingNeedDatesPage::OnInitDialog()
{
    GetDlgItem<CMaskedEdit>(IDC_TARGET_DATE)->SetMask(LoadResString(344));
    GetDlgItem<QComboBox>(IDC_STATUS)->addItems({LoadResString(IDS_OUTSTANDING), LoadResString(IDS_COMPLETED)});
    return CReadOnlyAwareMaintPage::OnInitDialog();
}

void CEmployeeTrainingNeedDatesPage::DoDataExchange(CDataExchange* pDX)
{
    // The typed text is read into a local just to limit it to 10 characters before it is parsed as
    // a date.
    if (pDX->m_bSaveAndValidate) {
        QString typed;
        DDX_Text(pDX, IDC_TARGET_DATE, typed);
        DDV_MaxChars(pDX, typed, 10);
    }
    DDX_MaskDate(pDX, IDC_TARGET_DATE, m_strTargetDate, QStringLiteral("Invalid date."), false, true);
    DDX_CBStringExact(pDX, IDC_STATUS, m_strStatus);
    DDX_Text(pDX, IDC_NOTES, m_strNotes);
}

bool CEmployeeTrainingNeedDatesPage::TransferRecord(bool save, CBaseSet* set)
{
    auto* need = static_cast<CEmployeeTrainingNeedSet*>(set);
    if (!save) {
        m_strTargetDate = need->m_TargetDate;
        m_strStatus = need->m_Status;
        m_strNotes = need->m_Narrative;
        return true;
    }
    // Failed validation returns before the record is touched, so its three fields are written
    // together or not at all.
    if (!UpdateData(true))
        return false;
    need->m_TargetDate = m_strTargetDate;
    need->m_Status = m_strStatus;
    need->m_Narrative = m_strNotes;
    return true;
}

CEmployeeTrainingNeedMaintSheet::CEmployeeTrainingNeedMaintSheet(long empid, QWidget* parent)
    : CReadOnlyAwareMaintSheet(224, parent)
{
    // Both pages are members of the sheet, so the pointer between them holds for as long as the
    // sheet exists.
    m_mainPage.m_nEmpID = empid;
    m_mainPage.m_pDatesPage = &m_datesPage;
    AddPage(&m_mainPage);
    AddPage(&m_datesPage);
}

bool CEmployeeTrainingNeedMaintSheet::IsReadOnly()
{
    // Without an application object or a user profile the sheet is not read-only.
    const CProfileSet* profile = CKybApp::instance() ? CKybApp::instance()->GetUserProfile() : nullptr;
    return profile && profile->m_TrainingNeeds == 2;
}

namespace {

// The sheet keeps just the pointer to the set, which stays the caller's and must last until the
// dialog closes.
bool RunEmployeeTrainingNeedSheet(CBaseSet* set, long empid, const QString& mode)
{
    CEmployeeTrainingNeedMaintSheet sheet(empid);
    sheet.m_strMode = mode;
    sheet.m_pSet = set;
    return sheet.DoModal() == IDOK;
}

} // namespace

void CEmployeeTrainingNeedMaintSheet::OnOK()
{
    // When the check before saving fails, the base OnOK is not reached, so nothing is stored and
    // the sheet stays open.
    if (m_mainPage.AskBeforeSave())
        CReadOnlyAwareMaintSheet::OnOK();
}

// Both pages static_cast the set to CEmployeeTrainingNeedSet, so a set of another class must not
// be passed here or to the edit routine.
bool AddEmployeeTrainingNeed(CBaseSet* set, long empid)
{
    return RunEmployeeTrainingNeedSheet(set, empid, QStringLiteral("ADD"));
}

bool EditEmployeeTrainingNeed(CBaseSet* set, long empid)
{
    return RunEmployeeTrainingNeedSheet(set, empid, QStringLiteral("UPDATE"));
}
