/*
 * Shows and saves one disciplinary action. Data passes from the set to the members in
 * TransferRecord and on to the controls in DoDataExchange, and back the same way on save, where a
 * failed check stops it before the set is changed. The action type comes from a list that is
 * filled during OnInitDialog, so the controls are written again once that list is there. The
 * action date identifies the row and is needed before the designed row is opened.
 */
#include "DisciplineDlg.h"

#include "DataExchange.h"
#include "DateFunctions.h"
#include "DiscipSet.h"
#include "Exchange.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "ProfileSet.h"
#include "StandardExchange.h"
#include "SystemParameters.h"
#include "TabSet.h"

// The 347 is also what CEmpPage10 passes to its own base class, so a change here needs a look
// there.
CDisciplineDlg::CDisciplineDlg(QWidget* parent)
    : CHistoryRecordDlg(IDD, QStringLiteral("select * from [e-Discipline]"), 347,
                        &CSystemParameters::m_Diary_VP_Disciplinary, parent)
{
    SetActionFields(IDC_APPEAL_DATE, IDC_ACT_DATE);
    AddCalendar(IDC_ACT_DATE_CAL, IDC_ACT_DATE);
    AddCalendar(IDC_APPEAL_DATE_CAL, IDC_APPEAL_DATE);
}

CDiscipSet* CDisciplineDlg::Set() const
{
    return static_cast<CDiscipSet*>(m_pSet);
}

// Finds the row by employee and action date; the action type takes no part. StoredDateToSql is
// used because m_strActDate holds the date as the set keeps it, whereas CEmpPage10 starts from the
// text shown in its list and uses ShownDateToSql.
QString CDisciplineDlg::DesignedRowCondition(std::vector<QVariant>*)
{
    return QStringLiteral("[e-discipline].empid = %1 and [e-discipline].ActDate = %2")
        .arg(EmpId())
        .arg(StoredDateToSql(m_strActDate));
}

void CDisciplineDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_ACT_DATE, m_strActDate);
    // As in MFC, a length check carries no control id and reports against the control exchanged
    // last, so it must directly follow that control's DDX_Text.
    DDV_MaxChars(pDX, m_strActDate, 10);
    DDX_Text(pDX, IDC_ACTION, m_strAction);
    DDX_Text(pDX, IDC_APPEAL_DATE, m_strAppealDate);
    DDV_MaxChars(pDX, m_strAppealDate, 10);
    DDX_Text(pDX, IDC_APPEAL_NOTES, m_strAppealNotes);
    DDX_Text(pDX, IDC_FOLLOWUP, m_strFollowUp);
    DDX_Text(pDX, IDC_DESCRIPTION, m_strDescription);
    DDX_ComboCode(pDX, IDC_TYPE, m_strActType);
    DDX_MaskDate(pDX, IDC_ACT_DATE, m_strActDate, QStringLiteral("Invalid date."), true, true);
    DDX_MaskDate(pDX, IDC_APPEAL_DATE, m_strAppealDate, QStringLiteral("Invalid date."), false, true);
    DDX_CheckBox(pDX, IDC_CLOSED, m_bClosed);
    DDV_RequiredTrimmed(pDX, IDC_DESCRIPTION, QStringLiteral("Problem description must be entered."));
    DDV_DateRange(pDX, IDC_ACT_DATE, IDC_APPEAL_DATE, QStringLiteral("Invalid date range."));
    if (!pDX->m_bSaveAndValidate) {
        if (IsAdd()) {
            m_strActDate = Today();
            m_bClosed = false;
        }
        ReadEmployeeDates();
    } else {
        // Only the action date is held against the employee's joining and leaving; the appeal date
        // is checked just for its form and its order after the action date.
        CheckJoinAndLeave(pDX, m_strActDate, IDC_ACT_DATE);
    }
    ExchangeDesignedFields(pDX);
}

bool CDisciplineDlg::OnInitDialog()
{
    SetDateMasks({IDC_ACT_DATE, IDC_APPEAL_DATE});
    CHistoryRecordDlg::OnInitDialog();
    CTabSet types;
    GetDlgItem<CLookupCombo>(IDC_TYPE)->FillFromRecordset(types, &types.m_keyfield, 0,
                                                          QStringLiteral("[v-disact]"), false, true);
    BindCodeColumn(GetDlgItem<CLookupCombo>(IDC_TYPE), QStringLiteral("e-discipline"), QStringLiteral("ActType"));
    // The stored code is dealt with after the list is filled and before UpdateData(false), which
    // selects the entry for m_strActType through DDX_ComboCode.
    KeepStoredCode(IDC_TYPE, m_strActType);
    UpdateData(false);
    ApplyRight(&CProfileSet::m_Disciplinary);
    // As in MFC, false keeps the framework from setting the focus to its default control.
    return false;
}

bool CDisciplineDlg::TransferRecord(bool save)
{
    CDiscipSet* set = Set();
    if (!save) {
        m_strActDate = set->m_ActDate;
        m_strDescription = set->m_ProblemDesc;
        m_strActType = set->m_ActType;
        m_strAction = set->m_ActionTaken;
        m_strAppealDate = set->m_AppealDate;
        m_strAppealNotes = set->m_AppealNotes;
        m_strFollowUp = set->m_followupnotes;
        m_bClosed = set->m_closed;
        OpenDesignedRow();
        UpdateData(false);
        return true;
    }
    // Runs the checks before the first assignment to the set, so a refused entry leaves the set
    // unchanged.
    if (!UpdateData(true))
        return false;
    set->m_empid = EmpId();
    set->m_ActDate = m_strActDate;
    set->m_ProblemDesc = m_strDescription;
    set->m_ActType = m_strActType;
    set->m_ActionTaken = m_strAction;
    set->m_AppealDate = m_strAppealDate;
    set->m_AppealNotes = m_strAppealNotes;
    set->m_followupnotes = m_strFollowUp;
    set->m_closed = m_bClosed;
    return true;
}

// Locks the type along with the date, although DesignedRowCondition looks only at the date.
void CDisciplineDlg::LockKeyFields()
{
    EnableDlgItem(IDC_TYPE, false);
    LockDate(IDC_ACT_DATE, IDC_ACT_DATE_CAL, IDC_DESCRIPTION);
}

bool AddDisciplinary(CDiscipSet* set)
{
    return RunRecordDialog<CDisciplineDlg>(set, "ADD");
}

bool EditDisciplinary(CDiscipSet* set)
{
    return RunRecordDialog<CDisciplineDlg>(set, "UPDATE");
}
