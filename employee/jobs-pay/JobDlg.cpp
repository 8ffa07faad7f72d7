/*
 * Shows and saves one row of an employee's job history. AddJob and EditJob run the dialog on a
 * CJobSet, and TransferRecord moves the data both ways: it fills the members from the set, or
 * holds the employee, runs DoDataExchange through UpdateData(true) and copies the checked members
 * back. Pay and its period are only displayed here, taken from the pay history, and never go into
 * the set. The salary band is the one link back to pay: a save compares it with the employee's
 * newest pay row. A user whose profile hides pay neither sees nor changes the band of an existing
 * job.
 */
#include "JobDlg.h"

#include "BasePage.h"
#include "DBException.h"
#include "DataExchange.h"
#include "Database.h"
#include "EmpDoc.h"
#include "Exchange.h"
#include "HiddenPay.h"
#include "HistoryDates.h"
#include "JobSet.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "PostSet.h"
#include "ProfileSet.h"
#include "SalaryBandSet.h"
#include "SalarySet.h"
#include "ShiftSet.h"
#include "StandardExchange.h"
#include <QLineEdit>

namespace {

bool IsBlankCode(const QString& code)
{
    return code.trimmed().isEmpty();
}

} // namespace

CJobDlg::CJobDlg(QWidget* parent)
    : CHistoryRecordDlg(IDD, QStringLiteral("select * from [e-jobs]"), 0, nullptr, parent)
{
    AddCalendar(IDC_FROM_CAL, IDC_FROM);
    AddCalendar(IDC_TO_CAL, IDC_TO);
}

// The cast relies on the dialog being run by AddJob and EditJob, which pass a CJobSet.
CJobSet* CJobDlg::Set() const
{
    return static_cast<CJobSet*>(m_pSet);
}

// A job row is identified by employee and start date, so m_strFrom must hold the stored start
// before this is asked for; TransferRecord sets it ahead of OpenDesignedRow.
QString CJobDlg::DesignedRowCondition(std::vector<QVariant>*)
{
    return QStringLiteral("[e-jobs].empid = %1 and [e-jobs].datefrom = %2")
        .arg(EmpId())
        .arg(StoredDateToSql(m_strFrom));
}

// DoDataExchange does not touch the pay control, so the amount or the mask has to be put there
// separately, and nothing typed there is read back.
void CJobDlg::ShowPay()
{
    SetDlgItemText(IDC_PAY, IsPayHidden() ? kHiddenPay : CBasePage::FormatCurrency(m_dPay));
}

void CJobDlg::DoDataExchange(CDataExchange* pDX)
{
    const bool saving = pDX->m_bSaveAndValidate;
    DDX_Text(pDX, IDC_PERIOD, m_strPeriod);
    DDX_Text(pDX, IDC_REASON, m_strChangeReason);
    DDX_Text(pDX, IDC_FROM, m_strFrom);
    DDV_MaxChars(pDX, m_strFrom, 10);
    DDX_Text(pDX, IDC_TO, m_strTo);
    DDV_MaxChars(pDX, m_strTo, 10);
    DDX_Text(pDX, IDC_NOTES, m_strNotes);
    DDX_Text(pDX, IDC_HOURS, m_dHours);
    // A week has 7 x 24 = 168 hours.
    DDV_MinMaxDouble(pDX, m_dHours, 0, 168);
    // When the band is not exchanged, m_strBand keeps the value loaded from the row.
    if (BandExchanged())
        DDX_ComboCode(pDX, IDC_BAND, m_strBand);
    DDX_ComboCode(pDX, IDC_SHIFT, m_strShift);
    // Keeps the start date as it stood in the control, before DDX_MaskDate works on m_strFrom.
    m_strFromTyped = m_strFrom;
    DDX_ComboCode(pDX, IDC_POST, m_strPost);
    // Only a new job or a changed post is counted, so correcting the notes of a job in a post that
    // is already full still saves. The comparison works because TransferRecord writes the new post
    // into the set only after this exchange has succeeded.
    if (saving && !IsBlankCode(m_strPost) && (IsAdd() || m_strPost != Set()->m_position)) {
        // Inside the save, the post is held before its holders are counted.
        bool full = false;
        try {
            // The hold is made only inside a transaction; without one the post is just counted.
            if (m_pSet && m_pSet->m_pDatabase && m_pSet->m_pDatabase->InTransaction() &&
                !HoldPost(*m_pSet->m_pDatabase, m_strPost))
                Refuse(pDX, IDC_POST, PostDeletedMessage(), MB_ICONEXCLAMATION);
            full = IsPostFull(m_strPost, EmpId());
        } catch (const CDBException& e) {
            // A database error while holding or counting refuses the save with its own text, so a
            // post that could not be counted is not taken as having room.
            Refuse(pDX, IDC_POST, e.m_strError, MB_ICONEXCLAMATION);
        }
        if (full)
            Refuse(pDX, IDC_POST, QStringLiteral("No more employees are permitted for this post."), 0);
    }
    DDX_MaskDate(pDX, IDC_FROM, m_strFrom, QStringLiteral("Invalid date."), true, true);
    DDX_MaskDate(pDX, IDC_TO, m_strTo, QStringLiteral("Invalid date."), false, true);
    DDV_DateRange(pDX, IDC_FROM, IDC_TO, QStringLiteral("Invalid date range."));
    if (!saving) {
        if (IsAdd()) {
            const CEmpDoc* doc = GetActiveEmpDoc();
            // The first job starts on the date employed, a later one today. The control was
            // already filled above, so this default appears at the next UpdateData(false), which
            // OnInitDialog makes.
            m_strFrom = doc && HasNoJobRecords(EmpId()) ? doc->GetDateEmployed() : Today();
        }
        ReadEmployeeDates();
    } else {
        CheckJoinAndLeave(pDX, m_strFrom, IDC_FROM, false);
        CheckDatedOverlaps<CJobSet>(pDX, IDC_FROM, QStringLiteral("[e-jobs]"), EmpId(), m_strFrom, m_strTo,
                                    IsAdd(),
                                    QStringLiteral("Job record overlaps with an existing job record."),
                                    QStringLiteral("A later job record with no end date already exists."),
                                    FixedTermEnd());
        // Ends the open job, so it comes after the date and overlap checks: an entry they refuse
        // leaves that job as it was. A new job from 01/06 ends the current one on 31/05. If the
        // open job cannot be closed, the exchange fails on the start date.
        if (IsAdd() && !CloseOpenRowBefore<CJobSet>(this, QStringLiteral("[e-jobs]"), EmpId(), m_strFrom, FixedTermEnd())) {
            pDX->PrepareEditCtrl(IDC_FROM);
            pDX->Fail();
        }
    }
    ExchangeDesignedFields(pDX);
}

// The lists are filled first, then stored codes missing from them are added, and only then does
// UpdateData(false) select the entries; selecting earlier would look for codes the lists do not
// hold yet.
bool CJobDlg::OnInitDialog()
{
    SetDateMasks({IDC_FROM, IDC_TO});
    CHistoryRecordDlg::OnInitDialog();
    ShowPay();
    CShiftSet shifts;
    GetDlgItem<CLookupCombo>(IDC_SHIFT)->FillFromRecordset(
        shifts, &shifts.m_ShiftCode, 0, QStringLiteral("[v-shift] WHERE [v-shift].InUse = TRUE"), true, true);
    BindCodeColumn(GetDlgItem<CLookupCombo>(IDC_SHIFT), QStringLiteral("e-jobs"), QStringLiteral("Shift"));
    if (BandExchanged()) {
        CSalaryBandSet bands;
        GetDlgItem<CLookupCombo>(IDC_BAND)->FillFromRecordset(
            bands, &bands.m_salaryband, 0, QStringLiteral("[v-salaryband] WHERE [v-salaryband].InUse = TRUE"),
            true, true);
        BindCodeColumn(GetDlgItem<CLookupCombo>(IDC_BAND), QStringLiteral("e-jobs"), QStringLiteral("SalaryBand"));
    } else {
        EnableDlgItem(IDC_BAND, false);
    }
    // A new job has no dates to look up pay by yet, so today's pay is shown; the null pointer says
    // the grade is not wanted.
    if (IsAdd())
        GetCurrentPay(m_dPay, m_strPeriod, nullptr, EmpId());
    CPostSet posts;
    GetDlgItem<CLookupCombo>(IDC_POST)->FillFromRecordset(
        posts, &posts.m_keyfield, 0, QStringLiteral("[v-position] WHERE [v-position].InUse = TRUE"), true,
        true);
    BindCodeColumn(GetDlgItem<CLookupCombo>(IDC_POST), QStringLiteral("e-jobs"), QStringLiteral("position"));
    // A post, shift or band no longer in use is still the job's: it stays selectable.
    KeepStoredCode(IDC_POST, m_strPost);
    KeepStoredCode(IDC_SHIFT, m_strShift);
    if (BandExchanged())
        KeepStoredCode(IDC_BAND, m_strBand);
    if (const CEmpDoc* doc = GetActiveEmpDoc(); doc && doc->IsFixedTerm()) {
        // The row is written at once: it ends on the term as stored, and the save of a changed
        // end moves the newest rows with it.
        if (IsAdd())
            m_strTo = doc->m_empSet.m_FixedTermEndDate;
        if (auto* to = GetDlgItem<QLineEdit>(IDC_TO))
            to->setReadOnly(true);
        EnableDlgItem(IDC_TO_CAL, false);
    }
    UpdateData(false);
    ShowPay();
    ApplyRight(&CProfileSet::m_Job);
    return false;
}

// Without save, loads the members and the controls from the set; with save, checks the entry and
// fills the set. False stops the save, after a message where one of the checks below refuses it.
bool CJobDlg::TransferRecord(bool save)
{
    CJobSet* set = Set();
    if (!save) {
        m_strFrom = set->m_datefrom;
        m_strTo = set->m_dateto;
        m_strPost = set->m_position;
        CSalarySet pay;
        // Takes the newest pay row that fits the job's dates: for a job ended on 30/06 with pay
        // rows from 01/01 and 01/04, the pay from 01/04 is shown. With no such row the members
        // keep their values.
        if (CSalarySet::OpenOverlapping(pay, set->m_empid, set->m_datefrom, set->m_dateto)) {
            m_dPay = pay.m_pay;
            m_strPeriod = pay.m_period;
        }
        pay.Close();
        m_strNotes = set->m_notes;
        m_strChangeReason = set->m_changereason;
        m_strShift = set->m_Shift;
        m_dHours = set->m_HoursPerWeek;
        m_strBand = set->m_SalaryBand;
        OpenDesignedRow();
        UpdateData(false);
        ShowPay();
        return true;
    }
    // Before anything of his is read: another user's save of his rows goes first or waits.
    if (!HoldEmployeeForSave(*set->m_pDatabase, EmpId()) || !UpdateData(true))
        return false;
    set->m_datefrom = m_strFrom;
    set->m_dateto = m_strTo;
    set->m_position = m_strPost;
    set->m_notes = m_strNotes;
    set->m_changereason = m_strChangeReason;
    set->m_empid = EmpId();
    set->m_Shift = m_strShift;
    set->m_HoursPerWeek = m_dHours;
    // The band was not exchanged here, so the stored one stays in the set and is not checked.
    if (IsPayHidden() && !IsAdd())
        return true;
    set->m_SalaryBand = m_strBand;
    if (IsBlankCode(m_strBand))
        return true;
    CSalarySet pay;
    // The latest start date comes first, and only that row is read.
    if (!OpenSet(QStringLiteral("[e-payhist] WHERE [e-payhist].empid = %1 ORDER BY [e-payhist].datefrom DESC")
                     .arg(EmpId()),
                 &pay, CRecordset::forwardOnly, CRecordset::readOnly))
        return false;
    // Without a pay row there is nothing to compare with the band.
    if (pay.IsEOF())
        return true;
    // His current pay, which a user whose profile hides pay is not shown, is not checked
    // against the band for him.
    if (const QString refused = HiddenPay::BandCheckRefusal(m_strBand); !refused.isEmpty()) {
        AfxMessageBox(refused, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    CSalaryBandSet band;
    if (!band.OpenHeldForSave(m_strBand))
        return false;
    // Both limits belong to the band: with limits 20000 and 30000, a pay of 30000 passes and
    // 30000.01 is refused. A band code with no row sets no limits.
    if (!band.IsEOF() && (pay.m_pay < band.m_lowersalarylimit || pay.m_pay > band.m_uppersalarylimit)) {
        AfxMessageBox(QStringLiteral("Current salary falls outside of specified bands"), MB_OK);
        return false;
    }
    return true;
}

// The start date identifies the row, here and in DesignedRowCondition, so it is locked together
// with its calendar button.
void CJobDlg::LockKeyFields()
{
    LockDate(IDC_FROM, IDC_FROM_CAL, IDC_TO);
}

bool AddJob(CJobSet* set)
{
    return RunRecordDialog<CJobDlg>(set, "ADD");
}

bool EditJob(CJobSet* set)
{
    return RunRecordDialog<CJobDlg>(set, "UPDATE");
}
