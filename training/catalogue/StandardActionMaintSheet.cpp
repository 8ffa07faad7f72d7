/*
 * Edits the standard actions of one course on two pages, which share their code and differ only in
 * a Level record and three virtual row methods. TransferRecord loads the rows; Add, Update and
 * Delete then change the rows, the list control and a log kept as two parallel lists, and a save
 * replays that log through WriteChange. A row's position in m_rows must match its position in the
 * list control, because the selected row number indexes both.
 */
#include "StandardActionMaintSheet.h"

#include "MessageBox.h"
#include "NextKey.h"
#include "Resources.h"
#include "SaveChangesQuestion.h"
#include "StandardActionCourseSet.h"
#include "StandardActionDelegateSet.h"
#include "StandardActionDlg.h"
#include "StandardExchange.h"
#include "TypedListCtrl.h"

#include <cstdlib>

namespace {

constexpr int IDS_CAPTION = 305;
constexpr int IDS_CANCEL_QUESTION = 306;

// The log holds these words and WriteChange compares against them; a word that is neither ADD nor
// DELETE is handled as an update.
const QString kAdd = QStringLiteral("ADD");
const QString kUpdate = QStringLiteral("UPDATE");
const QString kDelete = QStringLiteral("DELETE");

} // namespace

CStandardActionCoursePage::CStandardActionCoursePage()
    : CStandardActionCoursePage(
          {true, QStringLiteral("[StandardCourse_CourseAction]"), QStringLiteral("[StandardCourseActionID]"),
           QStringLiteral("This Course Level Action has already been added. Do you wish to continue?"),
           QStringLiteral("Course Level Actions")})
{
}

CStandardActionCoursePage::CStandardActionCoursePage(const Level& level) : CMaintPage(IDD), m_level(level)
{
    SetCaption(m_level.title);
    // Both pages use the same form and control ids, so the handlers connected here serve the
    // delegate page too.
    OnCommand(IDC_ADD, &CStandardActionCoursePage::OnAdd);
    OnCommand(IDC_UPDATE, &CStandardActionCoursePage::OnUpdate);
    OnCommand(IDC_DELETE, &CStandardActionCoursePage::OnDelete);
}

std::unique_ptr<CBaseSet> CStandardActionCoursePage::MakeSet() const
{
    return std::make_unique<CStandardActionCourseSet>();
}

// The set must be of the type that MakeSet of the same class creates, since the cast is static.
// MakeSet, ReadRow and WriteRow are therefore overridden together.
CStandardAction CStandardActionCoursePage::ReadRow(CBaseSet& set) const
{
    const auto& row = static_cast<const CStandardActionCourseSet&>(set);
    // The event type is left out here and WriteRow does not set it, so an update keeps the value
    // the row was read with.
    return {row.m_StandardCourseActionID, row.m_CourseCode, row.m_CourseAction, row.m_Days, QString()};
}

void CStandardActionCoursePage::WriteRow(CBaseSet& set, const CStandardAction& action) const
{
    auto& row = static_cast<CStandardActionCourseSet&>(set);
    row.m_StandardCourseActionID = action.m_nID;
    row.m_Days = action.m_nDays;
    row.m_CourseCode = action.m_strCourseCode;
    row.m_CourseAction = action.m_strAction;
}

bool CStandardActionCoursePage::OnInitDialog()
{
    m_pList = GetDlgItem<CTypedListCtrl>(IDC_LIST);
    m_pList->SetColumns(QStringLiteral("Action             ,#R#Days  ,Added   ,"));
    connect(m_pList, &CTypedListCtrl::commandRequested, this, [this](int id) { RouteCommand(id); });
    ShowRows();
    return CMaintPage::OnInitDialog();
}

void CStandardActionCoursePage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_LIST, m_pList);
}

void CStandardActionCoursePage::ShowRow(int row, const CStandardAction& action)
{
    // A row number equal to the count means a row being added, the one case that writes the
    // action's name. An update runs with the action locked, so its name cell is already right.
    if (row == m_pList->GetRowCount())
        m_pList->SetTextCell(row, 0, action.m_strAction);
    m_pList->SetNumericCell(row, 1, std::labs(action.m_nDays), CTypedListCtrl::kNumber);
    // The sign becomes a word: -5 shows as 5 Before and 5 as 5 After. Zero shows as Before, as it
    // does in the dialog.
    m_pList->SetTextCell(row, 2, action.m_nDays > 0 ? QStringLiteral("After") : QStringLiteral("Before"));
}

void CStandardActionCoursePage::ShowRows()
{
    m_pList->DeleteAllRows();
    for (int i = 0; i < m_rows.size(); ++i)
        ShowRow(i, m_rows[i]);
    m_pList->SelectRow(0);
    EnableButtons();
}

// Called wherever the number of rows changes: after a load, an add and a delete. The Add button is
// left alone, so an empty list can still be filled.
void CStandardActionCoursePage::EnableButtons()
{
    const bool rows = m_pList->GetRowCount() > 0;
    EnableDlgItem(IDC_UPDATE, rows);
    EnableDlgItem(IDC_DELETE, rows);
}

// The action is changed only after OK. OnUpdate passes a reference straight into m_rows and relies
// on this to keep the row as it was when the dialog is cancelled.
bool CStandardActionCoursePage::RunDialog(CStandardAction& action, bool locked)
{
    CStandardActionDlg dlg(this);
    dlg.m_strCourseCode = m_pSheet->m_strCourseCode;
    dlg.m_strDescription = m_pSheet->m_strDescription;
    dlg.m_bCourseLevel = m_level.courseLevel;
    dlg.m_bActionLocked = locked;
    dlg.m_strAction = action.m_strAction;
    dlg.m_nDays = int(action.m_nDays);
    if (dlg.DoModal() != IDOK)
        return false;
    action.m_strAction = dlg.m_strAction;
    action.m_nDays = dlg.m_nDays;
    return true;
}

void CStandardActionCoursePage::OnAdd()
{
    CStandardAction action;
    if (!RunDialog(action, false))
        return;
    // The same action twice is allowed, once the user has agreed.
    for (const CStandardAction& row : m_rows)
        if (row.m_strAction == action.m_strAction) {
            if (AfxMessageBox(m_level.duplicateQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
                return;
            // One agreement covers all rows with the same action, however many there are.
            break;
        }
    // Temporary ids count down from -1, so the second row added gets -2, and an id is not used
    // again after its row is deleted. OnUpdate and OnDelete find the row's log entry by this id.
    action.m_nID = m_nNextTemporaryId--;
    action.m_strCourseCode = m_pSheet->m_strCourseCode;
    // Shown before it is appended, so that the size of m_rows still equals the list's row count,
    // which ShowRow takes as the sign of a new row.
    ShowRow(int(m_rows.size()), action);
    m_rows.append(action);
    m_logWords.append(kAdd);
    m_logValues.append(action);
    EnableButtons();
}

void CStandardActionCoursePage::OnUpdate()
{
    const int row = m_pList->GetSelectedRow();
    if (row < 0 || row >= m_rows.size()) {
        AfxMessageBox(QStringLiteral("Please select a line"), MB_OK);
        return;
    }
    CStandardAction& action = m_rows[row];
    if (!RunDialog(action, true))
        return;
    ShowRow(row, action);
    // A row not written yet is added as it now is; a written one is changed on OK.
    if (action.m_nID < 0) {
        for (int i = 0; i < m_logValues.size(); ++i)
            if (m_logValues[i].m_nID == action.m_nID)
                m_logValues[i] = action;
        return;
    }
    // Each update of a written row is logged separately; they are saved in turn, so the last one
    // stands.
    m_logWords.append(kUpdate);
    m_logValues.append(action);
}

void CStandardActionCoursePage::OnDelete()
{
    const int row = m_pList->GetSelectedRow();
    if (row < 0 || row >= m_rows.size()) {
        AfxMessageBox(QStringLiteral("Please select a line"), MB_OK);
        return;
    }
    // Taken out as a copy, because the id and values are still needed for the log once the row is
    // gone.
    const CStandardAction action = m_rows.takeAt(row);
    if (action.m_nID < 0) {
        // A row added and deleted before saving needs no write, so its entry leaves both log
        // lists; if it was the only one, HasChanges is false again. Counting down keeps the
        // remaining indexes valid after a removal.
        for (int i = int(m_logValues.size()) - 1; i >= 0; --i)
            if (m_logValues[i].m_nID == action.m_nID) {
                m_logWords.removeAt(i);
                m_logValues.removeAt(i);
            }
    } else {
        // Earlier updates of the same row stay in the log and are written before this delete.
        m_logWords.append(kDelete);
        m_logValues.append(action);
    }
    m_pList->DeleteRow(row);
    m_pList->SelectRow(row - 1);
    EnableButtons();
}

// Saving writes the log, not the rows, and stops at the first change that fails. Loading replaces
// the rows with those of the sheet's course, so the course code must be set in the sheet by then.
bool CStandardActionCoursePage::TransferRecord(bool save, CBaseSet* sheetSet)
{
    if (save) {
        if (!UpdateData(true))
            return false;
        for (int i = 0; i < m_logWords.size(); ++i)
            if (!WriteChange(*sheetSet->m_pDatabase, m_logWords[i], m_logValues[i]))
                return false;
        return true;
    }
    m_rows.clear();
    const std::unique_ptr<CBaseSet> set = MakeSet();
    set->m_params = {m_pSheet->m_strCourseCode};
    if (!OpenSet(QStringLiteral("%1 WHERE [CourseCode] = ?").arg(m_level.table), set.get(),
                 CRecordset::forwardOnly, CRecordset::readOnly))
        return false;
    for (; !set->IsEOF(); set->MoveNext())
        m_rows.append(ReadRow(*set));
    set->Close();
    // Before OnInitDialog has run there is no list control; the rows then wait in m_rows until
    // OnInitDialog shows them.
    if (m_pList) {
        ShowRows();
        UpdateData(false);
    }
    return true;
}

// One change of the log, on the sheet's connection and so in its transaction. A new row
// takes the highest id plus one, read afresh so that rows added just before count; a row
// that is gone already is neither changed nor deleted, rather than letting a statement fail
// inside the transaction. Any refusal stops the save, which then keeps nothing.
bool CStandardActionCoursePage::WriteChange(CDatabase& db, const QString& word, const CStandardAction& action) const
{
    // Works on a copy so that the new key does not reach the log. The entry keeps its temporary
    // id, and a repeated save would fetch a fresh key for it.
    CStandardAction row = action;
    if (word == kAdd && !CNextKey(db, m_level.table, m_level.idColumn, 1).GetNextKey(&row.m_nID))
        return false;
    const std::unique_ptr<CBaseSet> set = MakeSet();
    // Must be set before the set is opened, so that both the read and the write use the caller's
    // connection.
    set->m_pDatabase = &db;
    if (!OpenSet(QStringLiteral("%1 WHERE %2 = %3").arg(m_level.table, m_level.idColumn).arg(row.m_nID),
                 set.get()))
        return false;
    // For an add, the query on the new key is not expected to find a row; it serves to open a set
    // that AddNew can work on.
    if (word == kAdd) {
        set->AddNew();
        WriteRow(*set, row);
        return set->SafeUpdate();
    }
    if (set->IsEOF())
        return true;
    if (word == kDelete)
        return set->SafeDelete();
    set->Edit();
    WriteRow(*set, row);
    return set->SafeUpdate();
}

// Only the level data and the row methods change; the duplicate question, the log and the saving
// come from the course page.
CStandardActionDelegatePage::CStandardActionDelegatePage()
    : CStandardActionCoursePage(
          {false, QStringLiteral("[StandardCourse_DelegateAction]"),
           QStringLiteral("[StandardDelegateActionID]"),
           QStringLiteral("This Delegate Level Action has already been added. Do you wish to continue?"),
           QStringLiteral("Delegate Level Actions")})
{
}

std::unique_ptr<CBaseSet> CStandardActionDelegatePage::MakeSet() const
{
    return std::make_unique<CStandardActionDelegateSet>();
}

CStandardAction CStandardActionDelegatePage::ReadRow(CBaseSet& set) const
{
    const auto& row = static_cast<const CStandardActionDelegateSet&>(set);
    return {row.m_StandardDelegateActionID, row.m_CourseCode, row.m_DelegateAction, row.m_Days, QString()};
}

void CStandardActionDelegatePage::WriteRow(CBaseSet& set, const CStandardAction& action) const
{
    auto& row = static_cast<CStandardActionDelegateSet&>(set);
    row.m_StandardDelegateActionID = action.m_nID;
    row.m_Days = action.m_nDays;
    row.m_CourseCode = action.m_strCourseCode;
    row.m_DelegateAction = action.m_strAction;
}

CStandardActionMaintSheet::CStandardActionMaintSheet(QWidget* parent) : CMaintSheet(IDS_CAPTION, parent)
{
    AddPage(&m_coursePage);
    AddPage(&m_delegatePage);
    // The pages read the course code and description through this pointer when they load, add a
    // row or open the dialog, so it must be set before any of these.
    m_coursePage.m_pSheet = this;
    m_delegatePage.m_pSheet = this;
}

void CStandardActionMaintSheet::OnCancel()
{
    // Changes on either page bring up the question, whichever page is showing. With both logs
    // empty the sheet closes at once.
    if ((m_coursePage.HasChanges() || m_delegatePage.HasChanges()) &&
        !AskToDiscard(LoadResString(IDS_CANCEL_QUESTION)))
        return;
    CMaintSheet::OnCancel();
}
