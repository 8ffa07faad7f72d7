/*
 * Moves one car history row between its set, the dialog's members and the controls. TransferRecord
 * copies between set and members, and its UpdateData calls run DoDataExchange, which carries the
 * members to or from the controls and checks them. On load the members are filled first; on save
 * the set is touched only after the checks have passed. The two functions at the end run the same
 * dialog and differ only in the mode they pass.
 */
#include "CarHisDlg.h"

#include "CarHisSet.h"
#include "DataExchange.h"
#include "DateFunctions.h"
#include "Exchange.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "ProfileSet.h"
#include "StandardExchange.h"
#include "SystemParameters.h"
#include "TabSet.h"

CCarHisDlg::CCarHisDlg(QWidget* parent)
    : CHistoryRecordDlg(IDD, QStringLiteral("select * from [e-CarHistory]"), 351,
                        &CSystemParameters::m_Diary_VP_Car_Return, parent)
{
    SetActionFields(IDC_RETURNED, IDC_ISSUED);
    AddCalendar(IDC_ISSUED_CAL, IDC_ISSUED);
    AddCalendar(IDC_RETURNED_CAL, IDC_RETURNED);
}

// The cast is unchecked, so m_pSet must be a CCarHisSet; AddCarHistory and EditCarHistory keep to
// this by their parameter type.
CCarHisSet* CCarHisDlg::Set() const
{
    return static_cast<CCarHisSet*>(m_pSet);
}

// Reads the issue date from m_strIssued, not from the set, so the member must be filled before the
// condition is asked for. For employee 42 the text starts "[e-carhistory].empid = 42 and
// [e-carhistory].DateIssued = " and ends with the date as SQL. Nothing is bound, so the values
// argument goes unused.
QString CCarHisDlg::DesignedRowCondition(std::vector<QVariant>*)
{
    return QStringLiteral("[e-carhistory].empid = %1 and [e-carhistory].DateIssued = %2")
        .arg(EmpId())
        .arg(StoredDateToSql(m_strIssued));
}

void CCarHisDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_ISSUED, m_strIssued);
    DDV_MaxChars(pDX, m_strIssued, 10);
    DDX_Text(pDX, IDC_RETURNED, m_strReturned);
    DDV_MaxChars(pDX, m_strReturned, 10);
    DDX_Text(pDX, IDC_DETAILS, m_strDetails);
    DDX_Text(pDX, IDC_MAKE, m_strMake);
    DDV_MaxChars(pDX, m_strMake, 25);
    DDX_Text(pDX, IDC_MODEL, m_strModel);
    DDV_MaxChars(pDX, m_strModel, 25);
    DDX_Text(pDX, IDC_REG, m_strReg);
    DDV_MaxChars(pDX, m_strReg, 10);
    DDX_Text(pDX, IDC_RETURN_NOTES, m_strReturnNotes);
    DDX_MaskDate(pDX, IDC_ISSUED, m_strIssued, QStringLiteral("Invalid date."), true, true);
    DDX_MaskDate(pDX, IDC_RETURNED, m_strReturned, QStringLiteral("Invalid date."), false, true);
    DDX_CheckBox(pDX, IDC_CLOSED, m_bClosed);
    DDV_RequiredTrimmed(pDX, IDC_MAKE, QStringLiteral("Make must be entered."));
    DDV_DateRange(pDX, IDC_ISSUED, IDC_RETURNED, QStringLiteral("Invalid date range."));
    if (!pDX->m_bSaveAndValidate) {
        // Runs on each load pass of an add, so a further UpdateData(false) sets m_strIssued back
        // to today and m_bClosed back to false.
        if (IsAdd()) {
            m_strIssued = Today();
            m_bClosed = false;
        }
        ReadEmployeeDates();
    } else {
        CheckJoinAndLeave(pDX, m_strIssued, IDC_ISSUED);
    }
    ExchangeDesignedFields(pDX);
}

bool CCarHisDlg::OnInitDialog()
{
    SetDateMasks({IDC_ISSUED, IDC_RETURNED});
    CHistoryRecordDlg::OnInitDialog();
    ApplyRight(&CProfileSet::m_Car);
    return false;
}

bool CCarHisDlg::TransferRecord(bool save)
{
    CCarHisSet* set = Set();
    if (!save) {
        m_strIssued = set->m_DateIssued;
        m_strMake = set->m_Make;
        m_strModel = set->m_Model;
        m_strReg = set->m_RegNo;
        m_strDetails = set->m_Details;
        m_strReturned = set->m_DateReturned;
        m_strReturnNotes = set->m_ReturnNotes;
        m_bClosed = set->m_Closed;
        // Comes after the copying above because DesignedRowCondition builds the key from
        // m_strIssued.
        OpenDesignedRow();
        UpdateData(false);
        return true;
    }
    // A failed check leaves the set as it was. On success only the set's members change; writing
    // the row is left to the caller.
    if (!UpdateData(true))
        return false;
    set->m_empid = EmpId();
    set->m_DateIssued = m_strIssued;
    set->m_Make = m_strMake;
    set->m_Model = m_strModel;
    set->m_RegNo = m_strReg;
    set->m_Details = m_strDetails;
    set->m_DateReturned = m_strReturned;
    set->m_ReturnNotes = m_strReturnNotes;
    set->m_Closed = m_bClosed;
    return true;
}

void CCarHisDlg::LockKeyFields()
{
    LockDate(IDC_ISSUED, IDC_ISSUED_CAL, IDC_MAKE);
}

bool AddCarHistory(CCarHisSet* set)
{
    return RunRecordDialog<CCarHisDlg>(set, "ADD");
}

bool EditCarHistory(CCarHisSet* set)
{
    return RunRecordDialog<CCarHisDlg>(set, "UPDATE");
}
