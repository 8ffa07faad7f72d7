/*
 * Edits a standard action and its responses on two pages that share one record set. Loading copies
 * the set into the pages; saving validates them and copies them back, and the Responses page then
 * replays its journal of changes on the set's connection. The Action page must be saved first,
 * because the Responses page takes the action's name from the set. The pages also reach each other
 * through m_pSheet: the type in force on the Action page decides whether responses can be edited,
 * and an action in use of type "RR" cannot be saved without a response in use.
 */
#include "VRActionMaintSheet.h"

#include "CodeReferences.h"
#include "DBException.h"
#include "DataExchange.h"
#include "Database.h"
#include "Exchange.h"
#include "ExecuteStatement.h"
#include "LookupCombo.h"
#include "MessageBox.h"
#include "RecordHold.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "TabSet.h"
#include "TypedListCtrl.h"
#include "VRActionResponseDlg.h"
#include "VRActionResponseSet.h"
#include "VRActionSet.h"

#include <QLineEdit>

namespace {
constexpr int IDS_VRACTION_CAPTION = 1516;
constexpr int IDS_VRRESPONSE_DELETE = 1519;
constexpr int IDS_VRRESPONSE_IN_USE = 1520;
// In the order of the codes in TypeCode, so that a position here is also a type index. The ids are
// not consecutive, so the index cannot be worked out from the id.
const int kVRTypeIds[] = {CVRActionMainMaintPage::IDC_TYPE_RR, CVRActionMainMaintPage::IDC_TYPE_NRR,
                          CVRActionMainMaintPage::IDC_TYPE_RA, CVRActionMainMaintPage::IDC_TYPE_AA};

// Adds the stored value when the list lacks it, so that a template since removed from the
// documents can still be shown and saved again. The match is case-sensitive: "Letter" in the list
// does not stand for a stored "letter".
void OfferVRTemplate(QComboBox* combo, const QString& value)
{
    if (combo && !value.isEmpty() && combo->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        combo->addItem(value);
}
} // namespace

// ---- Action page

CVRActionMainMaintPage::CVRActionMainMaintPage() : CMaintPage(IDD)
{
    // CVRAction itself starts as "NRR"; a new action on this page starts as "RR", in step with
    // m_nType and m_nTypeInForce, which start at 0.
    m_action.Type = CVRActionSet::TypeRR();
    for (int id : kVRTypeIds)
        OnCommand(id, [this, id] { OnTypeClicked(id); });
    OnCommand(IDC_TRIGGER, [this] { EnableControls(); });
    OnCommand(IDC_DOCUMENT, [this] { EnableControls(); });
}

// An index outside 0-3, such as the -1 of no type, gives a null string.
QString CVRActionMainMaintPage::TypeCode(int index)
{
    static const char* const kCodes[] = {"RR", "NRR", "RA", "AA"};
    return index >= 0 && index < 4 ? QString::fromLatin1(kCodes[index]) : QString();
}

// The inverse of TypeCode: "RA" gives 2, and a code that is not one of the four gives -1. The
// comparison is case-sensitive.
int CVRActionMainMaintPage::TypeIndex(const QString& code)
{
    for (int i = 0; i < 4; ++i)
        if (TypeCode(i) == code)
            return i;
    return -1;
}

bool CVRActionMainMaintPage::OnInitDialog()
{
    // The lists are filled before the base initialisation so that the stored choices are there to
    // be selected when the record is shown.
    FillVRFollowOnCombos(GetDlgItem(IDC_FOLLOWON), GetDlgItem(IDC_OWNER), m_action.ImmediateFollowOnAction,
                         m_action.ImmediateFollowOnOwner, QStringLiteral("validVRAction"),
                         QStringLiteral("ImmediateFollowOnAction"), QStringLiteral("ImmediateFollowOnOwner"));
    if (auto* combo = GetDlgItem<CLookupCombo>(IDC_TEMPLATE)) {
        BindCodeColumn(combo, QStringLiteral("validVRAction"), QStringLiteral("DocumentTemplate"));
        CTabSet set;
        combo->FillFromRecordset(set, &set.m_keyfield, -1,
                                 QStringLiteral("SELECT [Description] AS [KeyField] FROM [VRStdDoc]"), false, true);
        OfferVRTemplate(combo, m_action.DocumentTemplate);
    }
    CMaintPage::OnInitDialog();
    // The name of an existing action is fixed, because its responses are stored under that name
    // and found by it. The focus goes to the first field that can be changed.
    if (m_bLoaded && m_pSheet && !m_pSheet->IsAddMode()) {
        if (auto* edit = GetDlgItem<QLineEdit>(IDC_ACTION))
            edit->setReadOnly(true);
        GotoDlgCtrl(GetDlgItem(IDC_INUSE));
    }
    // Comes after the base initialisation because it reads the check boxes and radio buttons, not
    // the members.
    EnableControls();
    return true;
}

bool CVRActionMainMaintPage::OnSetActive()
{
    const bool active = CMaintPage::OnSetActive();
    EnableControls();
    return active;
}

void CVRActionMainMaintPage::EnableControls()
{
    // An action that rejects or accepts the applicant cannot trigger a follow-on. The follow-on
    // fields depend on the trigger box alone, so OnTypeClicked has to clear that box for these
    // types.
    const bool decides = IsDlgButtonChecked(IDC_TYPE_RA) || IsDlgButtonChecked(IDC_TYPE_AA);
    EnableDlgItem(IDC_TRIGGER, !decides);
    const bool trigger = IsDlgButtonChecked(IDC_TRIGGER) != 0;
    EnableDlgItem(IDC_FOLLOWON, trigger);
    EnableDlgItem(IDC_OWNER, trigger);
    EnableDlgItem(IDC_TEMPLATE, IsDlgButtonChecked(IDC_DOCUMENT) != 0);
}

void CVRActionMainMaintPage::OnTypeClicked(int id)
{
    int chosen = -1;
    for (int i = 0; i < 4; ++i)
        if (kVRTypeIds[i] == id)
            chosen = i;
    // Only "RR" has responses, so leaving it must deal with them first. m_nTypeInForce still holds
    // the type before this click, since it is not updated until the end.
    if (m_nTypeInForce == 0 && chosen != 0 && m_pSheet) {
        // In a new action the responses exist only in the page's rows and journal, so they can
        // simply be dropped.
        if (m_pSheet->IsAddMode()) {
            m_pSheet->m_responsesPage.DiscardResponses();
        } else if (!m_pSheet->m_responsesPage.m_rows.isEmpty()) {
            // Stored responses are not dropped silently. The "RR" button is checked again and
            // m_nTypeInForce stays 0, so the click leaves no trace and the Responses page remains
            // usable for deleting them.
            AfxMessageBox(QStringLiteral("You must delete the action's responses first."), MB_OK);
            for (int other : kVRTypeIds)
                CheckDlgButton(other, other == IDC_TYPE_RR ? 1 : 0);
            return;
        }
    }
    // Unchecked before EnableControls runs, which then also disables the follow-on action and
    // owner.
    if (chosen == 2 || chosen == 3)
        CheckDlgButton(IDC_TRIGGER, 0);
    m_nType = chosen;
    m_nTypeInForce = chosen;
    EnableControls();
}

void CVRActionMainMaintPage::DoDataExchange(CDataExchange* pDX)
{
    const bool save = pDX->m_bSaveAndValidate;
    DDX_Text(pDX, IDC_ACTION, m_action.Action);
    if (save) {
        DDV_MaxChars(pDX, m_action.Action, 50);
        DDV_Required(pDX, IDC_ACTION, QStringLiteral("Action must be entered."));
        DDV_NoInvalidChars(pDX, IDC_ACTION, m_action.Action, 187);
    }
    DDX_CheckBox(pDX, IDC_INUSE, m_action.InUse);
    if (save) {
        // Starts from none, so m_nType is -1 if no radio button is checked.
        m_nType = -1;
        for (int i = 0; i < 4; ++i)
            if (IsDlgButtonChecked(kVRTypeIds[i]))
                m_nType = i;
    } else {
        for (int i = 0; i < 4; ++i)
            CheckDlgButton(kVRTypeIds[i], i == m_nType ? 1 : 0);
    }
    DDX_CheckBox(pDX, IDC_TRIGGER, m_action.TriggerImmediateFollowOn);
    DDX_CBStringExact(pDX, IDC_FOLLOWON, m_action.ImmediateFollowOnAction);
    // Required only while the trigger is on; with it off, TransferRecord stores no follow-on
    // whatever the disabled list still shows.
    if (save && m_action.TriggerImmediateFollowOn)
        DDV_VRChosen(pDX, IDC_FOLLOWON, m_action.ImmediateFollowOnAction,
                     QStringLiteral("Follow-on action must be entered."));
    DDX_CBStringExact(pDX, IDC_OWNER, m_action.ImmediateFollowOnOwner);
    DDX_CheckBox(pDX, IDC_DOCUMENT, m_action.TriggerDocumentProduction);
    DDX_CBStringExact(pDX, IDC_TEMPLATE, m_action.DocumentTemplate);
    if (save && m_action.TriggerDocumentProduction)
        DDV_VRChosen(pDX, IDC_TEMPLATE, m_action.DocumentTemplate,
                     QStringLiteral("Document template must be entered."));
}

// Loads the page from the set or stores it there. A save returns false to refuse: when a field
// fails validation, or when an "RR" action in use has no response in use.
bool CVRActionMainMaintPage::TransferRecord(bool save, CBaseSet* base)
{
    auto* set = static_cast<CVRActionSet*>(base);
    if (!save) {
        m_action = set->GetAction();
        // Both indexes start equal, so the first click is compared with the stored type.
        m_nType = TypeIndex(m_action.Type);
        m_nTypeInForce = m_nType;
        m_bLoaded = true;
        return true;
    }
    // A page never shown has no controls to read; m_action then still holds the loaded or default
    // values.
    if (IsCreated() && !UpdateData(true))
        return false;
    // Asks the Responses page's current rows, so responses added or deleted on this sheet but not
    // yet written count too. An action that is not in use may be saved without responses.
    if (m_action.InUse && m_nType == 0 && m_pSheet && !m_pSheet->m_responsesPage.HasInUseResponse()) {
        AfxMessageBox(QStringLiteral("At least one response must be defined and in use."), MB_OK);
        return false;
    }
    set->m_Action = m_action.Action;
    set->m_InUse = m_action.InUse;
    set->m_Type = TypeCode(m_nType);
    set->m_TriggerImmediateFollowOn = m_action.TriggerImmediateFollowOn;
    // A follow-on left selected after its trigger was switched off is stored as a null string; the
    // document template below is treated likewise.
    set->m_ImmediateFollowOnAction = m_action.TriggerImmediateFollowOn ? m_action.ImmediateFollowOnAction : QString();
    set->m_ImmediateFollowOnOwner = m_action.TriggerImmediateFollowOn ? m_action.ImmediateFollowOnOwner : QString();
    set->m_TriggerDocumentProduction = m_action.TriggerDocumentProduction;
    set->m_DocumentTemplate = m_action.TriggerDocumentProduction ? m_action.DocumentTemplate : QString();
    // A new action saved without a look at its Responses page takes that page's defaults
    // rather than no response times at all.
    if (m_pSheet && m_pSheet->IsAddMode() && !m_pSheet->m_responsesPage.IsCreated()) {
        set->m_ChangeDefaultTime = m_pSheet->m_responsesPage.m_bChangeDefaultTime;
        set->m_DefaultActionTime = m_pSheet->m_responsesPage.m_nDefaultActionTime;
        set->m_MaximumActionTime = m_pSheet->m_responsesPage.m_nMaximumActionTime;
    }
    return true;
}

void CVRActionMainMaintPage::OnRecordLoaded()
{
    // Before the page is created there are no controls to fill.
    if (IsCreated())
        UpdateData(false);
}

// ---- Responses page

CVRActionResponsesMaintPage::CVRActionResponsesMaintPage() : CMaintPage(IDD)
{
    OnCommand(IDC_ADD, &CVRActionResponsesMaintPage::OnAdd);
    OnCommand(IDC_UPDATE, &CVRActionResponsesMaintPage::OnUpdate);
    OnCommand(IDC_DELETE, &CVRActionResponsesMaintPage::OnDelete);
}

bool CVRActionResponsesMaintPage::OnInitDialog()
{
    CMaintPage::OnInitDialog();
    m_pList = GetDlgItem<CTypedListCtrl>(IDC_LIST);
    if (m_pList) {
        m_pList->SetColumns(QStringLiteral("#270#Response,In Use,"));
        // Commands raised by the list go through the page's own command routing.
        connect(m_pList, &CTypedListCtrl::commandRequested, this, [this](int id) { RouteCommand(id); });
    }
    ShowRows();
    EnableControls();
    return true;
}

bool CVRActionResponsesMaintPage::OnSetActive()
{
    const bool active = CMaintPage::OnSetActive();
    // The type may have been changed on the Action page since this page was last shown.
    EnableControls();
    return active;
}

// Rebuilds the list so that list row i shows m_rows[i]. SelectedRow, OnUpdate and OnDelete use one
// index for both and rely on this.
void CVRActionResponsesMaintPage::ShowRows()
{
    if (!m_pList)
        return;
    m_pList->DeleteAllRows();
    for (int i = 0; i < m_rows.size(); ++i) {
        m_pList->SetTextCell(i, 0, m_rows[i].Response, CTypedListCtrl::kString);
        m_pList->SetNumericCell(i, 1, m_rows[i].InUse ? 1 : 0, CTypedListCtrl::kBool, QStringLiteral("Yes"),
                                QStringLiteral("No"));
    }
    // Selecting the first row gives Update and Delete a line to work on at once.
    if (!m_rows.isEmpty())
        m_pList->SelectRow(0);
}

void CVRActionResponsesMaintPage::EnableControls()
{
    // DiscardResponses can call this from the Action page before this page has been created.
    if (!IsCreated())
        return;
    // 0 is "RR", the one type with response times and responses. Without a sheet the controls are
    // left enabled.
    const bool rr = !m_pSheet || m_pSheet->m_mainPage.m_nTypeInForce == 0;
    for (int id : {int(IDC_CHANGE_TIME), int(IDC_DEFAULT), int(IDC_MAXIMUM), int(IDC_LIST), int(IDC_ADD)})
        EnableDlgItem(id, rr);
    EnableDlgItem(IDC_UPDATE, rr && !m_rows.isEmpty());
    EnableDlgItem(IDC_DELETE, rr && !m_rows.isEmpty());
}

// Gives an index valid in m_rows, or tells the user and gives -1. A result of 0 or more also means
// that m_pList is not null, which OnUpdate and OnDelete rely on.
int CVRActionResponsesMaintPage::SelectedRow() const
{
    const int row = m_pList ? m_pList->GetSelectedRow() : -1;
    if (row < 0 || row >= m_rows.size()) {
        AfxMessageBox(QStringLiteral("Please select a line."), MB_OK);
        return -1;
    }
    return row;
}

void CVRActionResponsesMaintPage::OnAdd()
{
    CVRActionResponseDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    // Compared without regard to case, so "yes" is refused beside "Yes". Only the current rows
    // count: a response deleted on this sheet can be added again, and the journal then holds
    // DELETE followed by ADD.
    for (const CVRActionResponse& row : m_rows)
        if (row.Response.compare(dlg.m_response.Response, Qt::CaseInsensitive) == 0) {
            AfxMessageBox(QStringLiteral("Duplicate Response. Not added."), MB_OK);
            return;
        }
    m_rows.append(dlg.m_response);
    // The two journal lists run in parallel: entry i of one belongs to entry i of the other, so
    // they must be appended to and cleared together.
    m_journalWords << QStringLiteral("ADD");
    m_journalRows.append(dlg.m_response);
    ShowRows();
    if (m_pList)
        m_pList->SelectRow(m_rows.size() - 1);
    EnableControls();
}

void CVRActionResponsesMaintPage::OnUpdate()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    CVRActionResponseDlg dlg(this);
    dlg.m_response = m_rows[row];
    dlg.m_bUpdate = true;
    if (dlg.DoModal() == IDOK) {
        m_rows[row] = dlg.m_response;
        // Earlier entries are kept, not merged: ADD then UPDATE of one response inserts it and
        // then edits the inserted record.
        m_journalWords << QStringLiteral("UPDATE");
        m_journalRows.append(dlg.m_response);
        // Only the In Use cell can differ, as the dialog makes the response's name read-only in an
        // update.
        m_pList->SetNumericCell(row, 1, dlg.m_response.InUse ? 1 : 0, CTypedListCtrl::kBool, QStringLiteral("Yes"),
                                QStringLiteral("No"));
    }
    m_pList->SelectRow(row);
    EnableControls();
}

void CVRActionResponsesMaintPage::OnDelete()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // An early answer for the user. WriteJournal counts the uses again when it saves, because the
    // response may be used in the meantime.
    if (!IsResponseUnused(m_strAction, m_rows[row].Response)) {
        AfxMessageBox(LoadResString(IDS_VRRESPONSE_IN_USE), MB_OK);
        return;
    }
    if (AfxMessageBox(LoadResString(IDS_VRRESPONSE_DELETE), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    m_journalWords << QStringLiteral("DELETE");
    // Moves the row from the shown rows into the journal, where a delete needs only its name.
    m_journalRows.append(m_rows.takeAt(row));
    m_pList->DeleteRow(row);
    // Selects the line above the deleted one: deleting row 2 selects row 1, and deleting row 0
    // selects the line that moved up into its place.
    if (!m_rows.isEmpty())
        m_pList->SelectRow(std::max(0, row - 1));
    EnableControls();
}

// Clears the journal along with the rows; otherwise the dropped responses would still be written
// on save.
void CVRActionResponsesMaintPage::DiscardResponses()
{
    m_rows.clear();
    m_journalWords.clear();
    m_journalRows.clear();
    ShowRows();
    EnableControls();
}

bool CVRActionResponsesMaintPage::HasInUseResponse() const
{
    for (const CVRActionResponse& row : m_rows)
        if (row.InUse)
            return true;
    return false;
}

void CVRActionResponsesMaintPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_CheckBox(pDX, IDC_CHANGE_TIME, m_bChangeDefaultTime);
    DDX_Text(pDX, IDC_DEFAULT, m_nDefaultActionTime);
    // Both times must lie between 0 and 1000, the limits included.
    DDV_MinMaxLong(pDX, m_nDefaultActionTime, 0, 1000);
    DDX_Text(pDX, IDC_MAXIMUM, m_nMaximumActionTime);
    DDV_MinMaxLong(pDX, m_nMaximumActionTime, 0, 1000);
}

bool CVRActionResponsesMaintPage::TransferRecord(bool save, CBaseSet* base)
{
    auto* set = static_cast<CVRActionSet*>(base);
    if (!save) {
        m_strAction = set->m_Action;
        m_bChangeDefaultTime = set->m_ChangeDefaultTime;
        m_nDefaultActionTime = set->m_DefaultActionTime;
        m_nMaximumActionTime = set->m_MaximumActionTime;
        // Emptied first, so that loading again does not list the responses twice.
        m_rows.clear();
        CVRActionResponseSet responses;
        responses.m_strFilter = QStringLiteral("[Action] = ?");
        responses.m_params = {m_strAction};
        if (OpenSet(QString(), &responses, CRecordset::forwardOnly, CRecordset::readOnly))
            for (; !responses.IsEOF(); responses.MoveNext())
                m_rows.append(responses.GetResponse());
        return true;
    }
    if (IsCreated() && !UpdateData(true))
        return false;
    // Taken again from the set because a new action had no name when the page was loaded; the
    // journal is written under this name.
    m_strAction = set->m_Action;
    set->m_ChangeDefaultTime = m_bChangeDefaultTime;
    set->m_DefaultActionTime = m_nDefaultActionTime;
    set->m_MaximumActionTime = m_nMaximumActionTime;
    return WriteJournal(set->m_pDatabase);
}

// The journal in the order the user made it, on the sheet's connection (inside its
// transaction). A change that no longer applies is told, not passed over.
bool CVRActionResponsesMaintPage::WriteJournal(CDatabase* database) const
{
    if (m_journalWords.isEmpty())
        return true;
    CVRActionResponseSet set(database);
    if (!OpenSet(QString(), &set, CRecordset::dynaset))
        return false;
    try {
        for (int i = 0; i < m_journalWords.size(); ++i) {
            const CVRActionResponse& row = m_journalRows[i];
            const QString& word = m_journalWords[i];
            if (word == QLatin1String("ADD")) {
                set.AddNew();
                set.m_Action = m_strAction;
                set.m_Response = row.Response;
            } else {
                // Finds the stored response by action and name. The query is run again for each
                // entry, so a record inserted by an earlier ADD is found too.
                set.m_strFilter = QStringLiteral("[Action] = ? and [Response] = ?");
                set.m_params = {m_strAction, row.Response};
                set.Requery();
                // The response may have been deleted elsewhere since the page was loaded. The
                // entry is skipped and the rest of the journal still runs.
                if (set.IsEOF()) {
                    AfxMessageBox(QStringLiteral("The response \"%1\" no longer exists; the change to it was not "
                                                 "made.")
                                      .arg(row.Response),
                                  MB_OK | MB_ICONEXCLAMATION);
                    continue;
                }
                if (word == QLatin1String("DELETE")) {
                    // Held before its uses are counted: an answer given meanwhile is counted,
                    // one given after waits for this save and finds the response gone.
                    const QString codes = QStringLiteral("validVRAction_Response");
                    QStringList uses;
                    // Keeps the text before the first space of each entry, so "A B C" gives "A";
                    // these are the names passed on to be held.
                    for (const QString& rows : CodeUses(codes))
                        uses << rows.section(QLatin1Char(' '), 0, 0);
                    // The record can still vanish between the query above and this hold, so a
                    // failed hold is reported like a missing record.
                    if (!HoldRecord(*database, QStringLiteral("[validVRAction_Response]"),
                                    {QStringLiteral("[Action]"), QStringLiteral("[Response]")},
                                    {m_strAction, row.Response})) {
                        AfxMessageBox(QStringLiteral("The response \"%1\" no longer exists; the change to it was "
                                                     "not made.")
                                          .arg(row.Response),
                                      MB_OK | MB_ICONEXCLAMATION);
                        continue;
                    }
                    // Without this hold the count below could be out of date by the time of the
                    // delete, so failure ends the whole save.
                    if (!HoldTablesFromWriters(uses))
                        return false;
                    // Any result but 0 keeps the response; only this entry is skipped, and the
                    // save can still succeed.
                    if (CodeInUse(codes, row.Response, m_strAction) != 0) {
                        AfxMessageBox(QStringLiteral("The response \"%1\" has come into use and was not deleted.")
                                          .arg(row.Response),
                                      MB_OK | MB_ICONEXCLAMATION);
                        continue;
                    }
                    set.Delete();
                    continue;
                }
                set.Edit();
            }
            // Shared by ADD and UPDATE: Update completes whichever of AddNew or Edit was begun
            // above.
            set.m_InUse = row.InUse;
            set.m_TriggerFollowOnAction = row.TriggerFollowOnAction;
            set.m_FollowOnAction = row.TriggerFollowOnAction ? row.FollowOnAction : QString();
            set.m_FollowOnOwner = row.TriggerFollowOnAction ? row.FollowOnOwner : QString();
            set.Update();
        }
    } catch (const CDBException& e) {
        // A duplicate key can arise although OnAdd checks for one, as that check sees only this
        // page's rows. Returning false makes the save fail.
        AfxMessageBox(e.isDuplicateKey() ? QStringLiteral("Record already exists") : e.m_strError,
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

// ---- Sheet

CVRActionMaintSheet::CVRActionMaintSheet(QWidget* parent) : CMaintSheet(IDS_VRACTION_CAPTION, parent)
{
    // The pages use these pointers to reach each other, so they are set before the pages are
    // added.
    m_mainPage.m_pSheet = this;
    m_responsesPage.m_pSheet = this;
    AddPage(&m_mainPage);
    AddPage(&m_responsesPage);
}
