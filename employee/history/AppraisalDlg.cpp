/*
 * Edits one appraisal. TransferRecord moves values between the record and the members, and
 * UpdateData carries them between the members and the controls through DoDataExchange, where the
 * checks are made. The employee's designed fields travel in the same exchange, their row being
 * found by employee and review date.
 */
#include "AppraisalDlg.h"

#include "AppraisalSet.h"
#include "DataExchange.h"
#include "DateFunctions.h"
#include "Exchange.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "ProfileSet.h"
#include "StandardExchange.h"
#include "SystemParameters.h"
#include "TabSet.h"

CAppraisalDlg::CAppraisalDlg(QWidget* parent)
    : CHistoryRecordDlg(IDD, QStringLiteral("select * from [e-Appraisal]"), 345,
                        &CSystemParameters::m_Diary_VP_Appraisal, parent)
{
    SetActionFields(IDC_NEXT, IDC_REVIEW);
    AddCalendar(IDC_REVIEW_CAL, IDC_REVIEW);
    AddCalendar(IDC_NEXT_CAL, IDC_NEXT);
}

CAppraisalSet* CAppraisalDlg::Set() const
{
    return static_cast<CAppraisalSet*>(m_pSet);
}

QString CAppraisalDlg::DesignedRowCondition(std::vector<QVariant>*)
{
    // The review date comes from the member, not the record, so the member must be set before the
    // condition is built.
    return QStringLiteral("[e-appraisal].empid = %1 and [e-appraisal].rdate = %2")
        .arg(EmpId())
        .arg(StoredDateToSql(m_strReview));
}

void CAppraisalDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_PLAN, m_strPlan);
    DDX_Text(pDX, IDC_DONE_BY, m_strDoneBy);
    DDV_MaxChars(pDX, m_strDoneBy, 50);
    DDX_Text(pDX, IDC_NEXT, m_strNext);
    DDV_MaxChars(pDX, m_strNext, 10);
    DDX_Text(pDX, IDC_NOTES, m_strNotes);
    DDX_Text(pDX, IDC_REVIEW, m_strReview);
    DDV_MaxChars(pDX, m_strReview, 10);
    DDX_MaskDate(pDX, IDC_REVIEW, m_strReview, QStringLiteral("Invalid date."), true, true);
    DDX_MaskDate(pDX, IDC_NEXT, m_strNext, QStringLiteral("Invalid date."), false, true);
    DDV_RequiredTrimmed(pDX, IDC_DONE_BY, QStringLiteral("Reviewed by must be entered."));
    // The range is checked after both dates have been exchanged.
    DDV_DateRange(pDX, IDC_REVIEW, IDC_NEXT, QStringLiteral("Invalid date range."));
    DDX_CheckBox(pDX, IDC_CLOSED, m_bClosed);
    // An existing appraisal keeps its review date, whatever the employee's dates now say.
    if (!pDX->m_bSaveAndValidate && IsAdd()) {
        // These are set after the fields have been written, and again on each load of an add, so
        // such a load drops a review date held in the member.
        m_strReview = Today();
        ReadEmployeeDates();
        m_bClosed = false;
    } else if (pDX->m_bSaveAndValidate) {
        CheckJoinAndLeave(pDX, m_strReview, IDC_REVIEW);
    }
    ExchangeDesignedFields(pDX);
}

bool CAppraisalDlg::OnInitDialog()
{
    SetDateMasks({IDC_REVIEW, IDC_NEXT});
    CHistoryRecordDlg::OnInitDialog();
    // The user's right to appraisals is applied last, once the base class has set up the dialog.
    ApplyRight(&CProfileSet::m_Appraisal);
    return false;
}

bool CAppraisalDlg::TransferRecord(bool save)
{
    CAppraisalSet* set = Set();
    if (!save) {
        // The members are filled first, as the designed row is found by the review date; the row
        // is opened before UpdateData, whose exchange ends with the designed fields.
        m_strReview = set->m_rdate;
        m_strDoneBy = set->m_doneby;
        m_strNotes = set->m_notes;
        m_strNext = set->m_nextrdate;
        m_strPlan = set->m_actionplan;
        m_bClosed = set->m_closed;
        OpenDesignedRow();
        UpdateData(false);
        return true;
    }
    // If the exchange fails, the record keeps its old values.
    if (!UpdateData(true))
        return false;
    set->m_empid = EmpId();
    set->m_rdate = m_strReview;
    set->m_doneby = m_strDoneBy;
    set->m_notes = m_strNotes;
    set->m_nextrdate = m_strNext;
    set->m_actionplan = m_strPlan;
    set->m_closed = m_bClosed;
    return true;
}

void CAppraisalDlg::LockKeyFields()
{
    // The date and its calendar button are locked together, or the calendar could still change the
    // key.
    LockDate(IDC_REVIEW, IDC_REVIEW_CAL, IDC_DONE_BY);
}

bool AddAppraisal(CAppraisalSet* set)
{
    return RunRecordDialog<CAppraisalDlg>(set, "ADD");
}

bool EditAppraisal(CAppraisalSet* set)
{
    return RunRecordDialog<CAppraisalDlg>(set, "UPDATE");
}
