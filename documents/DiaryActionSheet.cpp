/*
 * Runs the two-page property sheet that adds or edits one personnel diary action and writes it to
 * the Action_Diary_Personnel table. The sheet owns both pages and the recordset, while the main
 * page reads the mode, category and employee back from the sheet through a pointer. For an edit,
 * LoadAction copies the row into the page members and must run before the sheet is shown and
 * saved. The main page then fills its controls when it opens, and its data exchange checks the
 * entries and, for a plain add, settles the employee. Once the sheet closes with OK, SaveAction
 * copies the page members into the recordset within SaveRecord.
 */
#include "DiaryActionSheet.h"

#include "CalendarDlg.h"
#include "DataExchange.h"
#include "DateFunctions.h"
#include "DiarySystemActions.h"
#include "EmployeeHold.h"
#include "EmpNameSet.h"
#include "EmpSelectSheet.h"
#include "Exchange.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "NextKey.h"
#include "Resources.h"
#include "SqlText.h"
#include "StandardExchange.h"
#include "TabSet.h"

#include <QLineEdit>
#include <algorithm>
#include <QPushButton>

namespace {

// The values of a one-column select ("SELECT x AS [keyfield] ..."), in order.
QStringList Column(const QString& select)
{
    // The first entry of ListFromQuery's result is dropped; a result of one entry or none gives an
    // empty list.
    return ListFromQuery(select).mid(1);
}

void FillCombo(CLookupCombo* combo, const QStringList& entries)
{
    combo->clear();
    combo->FillFromArray(entries, false);
}

} // namespace

// Text such as "12 - Ann Lee" for employee 12. It is empty for id 0, a failed query or a missing
// row, so the main page also uses it to test that an employee still exists. The id must stay in
// front of the first hyphen, because DoDataExchange reads it back from there.
QString DiaryEmployeeText(long empid)
{
    if (empid == 0)
        return {};
    CEmpNameSet set;
    if (!OpenSet(QStringLiteral("[Employee] WHERE [Employee].[empid] = %1").arg(empid), &set,
                 CRecordset::forwardOnly, CRecordset::readOnly) ||
        set.IsEOF())
        return {};
    // Both names go in through one arg call, so a marker such as %3 inside a first name is not
    // replaced by the surname.
    return QStringLiteral("%1 - %2 %3").arg(set.m_empid).arg(set.m_Firstname, set.m_Surname);
}

CDiaryActionMainPage::CDiaryActionMainPage(CDiaryActionSheet* sheet) : CPropertyPage(IDD), m_pSheet(sheet)
{
    OnCommand(IDC_CALENDAR, &CDiaryActionMainPage::OnCalendar);
    OnCommand(IDC_LOOKUP, &CDiaryActionMainPage::OnLookup);
}

bool CDiaryActionMainPage::OnInitDialog()
{
    GetDlgItem<CMaskedEdit>(IDC_DATE)->SetMask(LoadResString(344));
    GetDlgItem<QLineEdit>(IDC_DATE)->setMaxLength(10);
    GetDlgItem<QLineEdit>(IDC_TIME)->setMaxLength(7);
    FillCombo(GetDlgItem<CLookupCombo>(IDC_USER),
              Column(QStringLiteral("SELECT [Users].[Initials] AS [keyfield] FROM [Users]")));
    NoteCodeList(GetDlgItem<CLookupCombo>(IDC_USER), QStringLiteral("Users"));
    BindCodeColumn(GetDlgItem<CLookupCombo>(IDC_USER), QStringLiteral("Action_Diary_Personnel"), QStringLiteral("UserID"));
    const QString mode = m_pSheet->GetMode();
    GetDlgItem<QLineEdit>(IDC_EMPLOYEE)->setReadOnly(true);
    // The lookup is offered in ADD mode alone, the one mode in which DoDataExchange takes the
    // employee from the box.
    ShowDlgItem(IDC_LOOKUP, mode == QLatin1String("ADD"));
    // An edit keeps the user and date that LoadAction put in the members; the other modes start
    // from the current user and a default date.
    if (mode != QLatin1String("EDIT")) {
        CKybApp* app = CKybApp::instance();
        m_strUser = app ? app->GetUserInitials() : QString();
        QString date = m_pSheet->GetActionDate();
        // The sheet's own date is used just for ADD_SYSTEM_ACTION, and then only if it normalises
        // to something non-empty. NormaliseDateString works on the local copy, so the sheet's
        // value is unchanged. Otherwise today is used.
        if (mode != QLatin1String("ADD_SYSTEM_ACTION") || !NormaliseDateString(date) || date.isEmpty())
            date = QDateToStoredDate(QDate::currentDate());
        m_strDate = date;
    }
    m_strEmployee = DiaryEmployeeText(m_pSheet->GetEmpID());
    ShowActionControls();
    return CPropertyPage::OnInitDialog();
}

void CDiaryActionMainPage::ShowActionControls()
{
    // A non-zero category is also the string resource id of the action's text, which replaces
    // m_strAction and is shown in its own control. With category 0 the user picks from the action
    // names in use.
    const bool system = m_pSheet->m_nCategory != 0;
    ShowDlgItem(IDC_SYSTEM_ACTION, system);
    ShowDlgItem(IDC_ACTION, !system);
    if (system) {
        m_strAction = LoadResString(m_pSheet->m_nCategory);
        return;
    }
    const QStringList names =
        Column(QStringLiteral("SELECT [Action] AS [keyfield] FROM [validPersonnelAction] WHERE [InUse] = TRUE"));
    auto* combo = GetDlgItem<CLookupCombo>(IDC_ACTION);
    FillCombo(combo, names);
    NoteCodeList(combo, QStringLiteral("validPersonnelAction"));
    BindCodeColumn(combo, QStringLiteral("Action_Diary_Personnel"), QStringLiteral("ActionType"));
    // A name taken out of use since the action was written still shows, at the top.
    if (m_pSheet->GetMode() == QLatin1String("EDIT") && !m_strAction.isEmpty() &&
        std::none_of(names.begin(), names.end(),
                     [&](const QString& n) { return n.startsWith(m_strAction, Qt::CaseInsensitive); }))
        combo->insertItem(0, m_strAction);
}

void CDiaryActionMainPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_TIME, m_strTime);
    DDV_MaxChars(pDX, m_strTime, 7);
    DDX_CheckBox(pDX, IDC_CLOSED, m_bClosed);
    DDX_Text(pDX, IDC_EMPLOYEE, m_strEmployee);
    DDX_ComboCode(pDX, IDC_USER, m_strUser);
    DDX_MaskDate(pDX, IDC_DATE, m_strDate, QStringLiteral("Invalid date."), true, true);
    if (IsSystemAction(m_strAction) && m_pSheet->m_nCategory != 0) {
        DDX_Text(pDX, IDC_SYSTEM_ACTION, m_strAction);
    } else {
        DDX_ComboCode(pDX, IDC_ACTION, m_strAction);
        DDV_RequiredTrimmed(pDX, IDC_ACTION, QStringLiteral("Action must be selected."));
    }
    if (!pDX->m_bSaveAndValidate || m_pSheet->GetMode() != QLatin1String("ADD"))
        return;
    // The employee of a new action, as the lookup showed it: still there, or nobody.
    const QString typed = m_strEmployee.section(QLatin1Char('-'), 0, 0).trimmed();
    // Staying 0 means an action about nobody, which is what an empty box gives. From "12 - Ann
    // Lee" the part before the first hyphen gives 12, and the employee is read again, since the
    // row may have gone since the lookup. Text that is no number, or an id of 0 or less, is
    // refused in the same way as a missing employee.
    long empid = 0;
    if (!typed.isEmpty()) {
        bool ok = false;
        empid = typed.toLong(&ok);
        m_strEmployee = ok && empid > 0 ? DiaryEmployeeText(empid) : QString();
        if (m_strEmployee.isEmpty()) {
            AfxMessageBox(QStringLiteral("Employee %1 is no longer available. It may have been deleted by you or "
                                         "another user.")
                              .arg(typed),
                          MB_OK | MB_ICONEXCLAMATION);
            pDX->PrepareEditCtrl(IDC_EMPLOYEE);
            pDX->Fail();
        }
    }
    m_pSheet->SetEmpID(empid);
}

// Changes nothing when the lookup returns 0. The box must be updated along with the sheet, because
// saving an ADD takes the id from the box and overwrites the sheet's.
void CDiaryActionMainPage::OnLookup()
{
    const long empid = LookUpEmployeeId(this);
    if (empid == 0)
        return;
    m_pSheet->SetEmpID(empid);
    SetDlgItemText(IDC_EMPLOYEE, DiaryEmployeeText(empid));
}

void CDiaryActionMainPage::OnCalendar()
{
    CCalendarDlg calendar(this);
    calendar.SetTargetEdit(GetDlgItem<QLineEdit>(IDC_DATE), true);
    calendar.DoModal();
}

CDiaryActionNotesPage::CDiaryActionNotesPage() : CPropertyPage(IDD) {}

void CDiaryActionNotesPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_NOTES, m_strNotes);
}

CDiaryActionSheet::CDiaryActionSheet(const QString& caption, QWidget* parent, int startPage)
    : CPropertySheet(caption, parent, startPage), m_mainPage(this)
{
    // There is no Apply button, as saving happens in RunAndSave after the sheet has closed.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    AddPage(&m_mainPage);
    AddPage(&m_notesPage);
}

// Keeps the date in stored form: a value that already reads as a stored date is rewritten through
// QDate, another is normalised if possible, and one that fails both is cleared.
void CDiaryActionSheet::SetLookupDate(const QString& date)
{
    m_strLookupDate = date;
    if (StoredDateToQDate(date).isValid())
        m_strLookupDate = QDateToStoredDate(StoredDateToQDate(date));
    else if (!NormaliseDateString(m_strLookupDate))
        m_strLookupDate.clear();
}

void CDiaryActionSheet::SetCategoryFromType(const QString& actionType)
{
    m_nCategory = SystemActionCategory(actionType);
}

// Returns false, leaving the page members untouched, when the query fails or the action no longer
// exists. On success the recordset stays open on the row, and SaveAction relies on that to edit
// the same action.
bool CDiaryActionSheet::LoadAction(long actionId)
{
    if (m_set.IsOpen())
        m_set.Close();
    if (!OpenSet(QStringLiteral("[Action_Diary_Personnel] WHERE [Action_Diary_Personnel].[ActionID] = %1").arg(actionId),
                 &m_set) ||
        m_set.IsEOF())
        return false;
    m_mainPage.m_strUser = m_set.m_UserID;
    m_mainPage.m_strDate = m_set.m_ActionDate;
    m_mainPage.m_strTime = m_set.m_ActionTime;
    m_mainPage.m_bClosed = m_set.m_Status;
    m_mainPage.m_strAction = m_set.m_ActionType;
    m_notesPage.m_strNotes = m_set.m_Narrative;
    m_nEmpID = m_set.m_EmpID;
    SetCategoryFromType(m_set.m_ActionType);
    return true;
}

bool CDiaryActionSheet::SaveAction()
{
    const bool edit = m_strMode == QLatin1String("EDIT");
    // A new action has no open recordset yet. It must be open before the hold and the key lookup,
    // which both use its database pointer.
    if (!m_set.IsOpen() && !OpenSet(QString(), &m_set))
        return false;
    // An action about an employee is his row: held first, refused when he is gone.
    const auto hold = [&] { return m_nEmpID <= 0 || HoldEmployeeForSave(*m_set.m_pDatabase, m_nEmpID); };
    return m_set.SaveRecord(edit ? QStringLiteral("EDIT") : QStringLiteral("ADD"), [&] {
        if (!edit) {
            // Read inside the transaction, so two users adding at once cannot take one id;
            // the highest id, as rows come back in no promised order.
            long id = 0;
            if (!CNextKey(*m_set.m_pDatabase, QStringLiteral("[Action_Diary_Personnel]"), QStringLiteral("ActionID"), 1).GetNextKey(&id))
                return false;
            m_set.m_ActionID = id;
            m_set.m_EmpID = m_nEmpID;
            // A notes action is tied to its note by id, while other categories store the lookup
            // date. These links, like the action id and employee, are written only on adding, so
            // an edit leaves them as read.
            if (m_nCategory == IDS_ACTION_NOTES)
                m_set.m_NoteID = m_nNoteID;
            else
                m_set.m_LookupDate = m_strLookupDate;
        }
        m_set.m_ActionType = m_mainPage.m_strAction;
        m_set.m_UserID = m_mainPage.m_strUser;
        m_set.m_ActionDate = m_mainPage.m_strDate;
        m_set.m_ActionTime = m_mainPage.m_strTime;
        m_set.m_Status = m_mainPage.m_bClosed;
        m_set.m_Narrative = m_notesPage.m_strNotes;
        return true;
    }, hold);
}

// A failed save brings the sheet up again, so the loop ends only with a saved action or with the
// sheet closed by something other than OK. False therefore means that nothing was saved.
bool CDiaryActionSheet::RunAndSave()
{
    while (DoModal() == IDOK)
        if (SaveAction())
            return true;
    return false;
}
