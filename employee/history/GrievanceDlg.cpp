/*
 * Shows and saves one grievance. TransferRecord copies the row between the set and the members,
 * and UpdateData runs DoDataExchange to carry the members to or from the controls. The grievance
 * date is the key, so it is loaded before the designed row is opened. On save the checks come
 * first, and the set receives the values only when they all pass.
 */
#include "GrievanceDlg.h"

#include "DataExchange.h"
#include "DateFunctions.h"
#include "Exchange.h"
#include "GrievanceSet.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "ProfileSet.h"
#include "StandardExchange.h"
#include "SystemParameters.h"
#include "TabSet.h"

// CEmpPage11 passes the same 346 to its base class, so the two should be looked at together when
// either changes.
CGrievanceDlg::CGrievanceDlg(QWidget* parent)
    : CHistoryRecordDlg(IDD, QStringLiteral("select * from [e-griev]"), 346,
                        &CSystemParameters::m_Diary_VP_Grievance, parent)
{
    SetActionFields(IDC_ACTION_DATE, IDC_DATE);
    AddCalendar(IDC_DATE_CAL, IDC_DATE);
    AddCalendar(IDC_TO_BE_ACTIONED_CAL, IDC_TO_BE_ACTIONED);
    AddCalendar(IDC_ACTION_DATE_CAL, IDC_ACTION_DATE);
}

CGrievanceSet* CGrievanceDlg::Set() const
{
    return static_cast<CGrievanceSet*>(m_pSet);
}

// For employee 42 the first arg gives "[e-griev].empid = 42" and the second puts the date from
// m_strDate after "grdate = ". No value is bound, so the vector is ignored.
QString CGrievanceDlg::DesignedRowCondition(std::vector<QVariant>*)
{
    return QStringLiteral("[e-griev].empid = %1 and [e-griev].grdate = %2")
        .arg(EmpId())
        .arg(StoredDateToSql(m_strDate));
}

void CGrievanceDlg::DoDataExchange(CDataExchange* pDX)
{
    // Two controls are easy to confuse: IDC_DESCRIPTION holds the description of the action, while
    // IDC_DETAILS holds the grievance itself and is the one that must be filled in.
    DDX_Text(pDX, IDC_DESCRIPTION, m_strDescription);
    DDX_Text(pDX, IDC_ACTION_DATE, m_strActionDate);
    DDV_MaxChars(pDX, m_strActionDate, 10);
    DDX_Text(pDX, IDC_DETAILS, m_strDetails);
    DDX_Text(pDX, IDC_FOLLOWUP, m_strFollowUp);
    DDX_Text(pDX, IDC_DATE, m_strDate);
    DDV_MaxChars(pDX, m_strDate, 10);
    DDX_Text(pDX, IDC_TO_BE_ACTIONED, m_strToBeActionedBy);
    DDV_MaxChars(pDX, m_strToBeActionedBy, 50);
    DDX_MaskDate(pDX, IDC_DATE, m_strDate, QStringLiteral("Invalid date."), true, true);
    DDX_MaskDate(pDX, IDC_ACTION_DATE, m_strActionDate, QStringLiteral("Invalid date."), false, true);
    DDX_CheckBox(pDX, IDC_CLOSED, m_bClosed);
    DDV_RequiredTrimmed(pDX, IDC_DETAILS, QStringLiteral("Details must be entered."));
    // Takes the start of the range first: the grievance date, then the action date.
    DDV_DateRange(pDX, IDC_DATE, IDC_ACTION_DATE, QStringLiteral("Invalid date range."));
    if (!pDX->m_bSaveAndValidate) {
        // Applies to an add only, so a loaded grievance keeps its own date and closed state.
        if (IsAdd()) {
            m_strDate = Today();
            m_bClosed = false;
        }
        ReadEmployeeDates();
    } else {
        CheckJoinAndLeave(pDX, m_strDate, IDC_DATE);
    }
    ExchangeDesignedFields(pDX);
}

bool CGrievanceDlg::OnInitDialog()
{
    SetDateMasks({IDC_DATE, IDC_ACTION_DATE});
    CHistoryRecordDlg::OnInitDialog();
    ApplyRight(&CProfileSet::m_Grievance);
    return false;
}

bool CGrievanceDlg::TransferRecord(bool save)
{
    CGrievanceSet* set = Set();
    if (!save) {
        m_strDate = set->m_grdate;
        m_strDetails = set->m_details;
        m_strToBeActionedBy = set->m_ToBeActionedBy;
        m_strActionDate = set->m_ActionByDate;
        m_strDescription = set->m_ActionDescription;
        m_strFollowUp = set->m_followupnotes;
        m_bClosed = set->m_closed;
        // Needs m_strDate from above, since the row condition is built from it.
        OpenDesignedRow();
        UpdateData(false);
        return true;
    }
    if (!UpdateData(true))
        return false;
    // The employee comes from the dialog and not from a control, so an added row gets its owner
    // here.
    set->m_empid = EmpId();
    set->m_grdate = m_strDate;
    set->m_details = m_strDetails;
    set->m_ToBeActionedBy = m_strToBeActionedBy;
    set->m_ActionByDate = m_strActionDate;
    set->m_ActionDescription = m_strDescription;
    set->m_followupnotes = m_strFollowUp;
    set->m_closed = m_bClosed;
    return true;
}

void CGrievanceDlg::LockKeyFields()
{
    LockDate(IDC_DATE, IDC_DATE_CAL, IDC_DETAILS);
}

bool AddGrievance(CGrievanceSet* set)
{
    return RunRecordDialog<CGrievanceDlg>(set, "ADD");
}

// The set must already stand on the grievance to edit, since TransferRecord only copies from its
// members and does not look the row up.
bool EditGrievance(CGrievanceSet* set)
{
    return RunRecordDialog<CGrievanceDlg>(set, "UPDATE");
}
