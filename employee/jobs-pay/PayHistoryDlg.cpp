/*
 * Shows and saves one row of an employee's pay history. AddPayHistory and EditPayHistory run the
 * dialog on a CSalarySet; TransferRecord loads it into the members, or holds the employee,
 * validates through DoDataExchange and copies the members back. Pay is either typed or given by a
 * salary grade, and choosing a grade fixes both pay and period. Two conditions steer most
 * branches: PayExchanged, whether pay and grade take part at all, and PayTyped, whether the pay
 * control holds a figure and not the mask. Before a save succeeds, the pay is compared with the
 * band of the job that fits its dates.
 */
#include "PayHistoryDlg.h"

#include "CurrencyEdit.h"
#include "DataExchange.h"
#include "DesignerState.h"
#include "EmpDoc.h"
#include "Exchange.h"
#include "HiddenPay.h"
#include "HistoryDates.h"
#include "JobSet.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "ProfileSet.h"
#include "SalaryBandSet.h"
#include "SalaryGradeSet.h"
#include "SalarySet.h"
#include "StandardExchange.h"
#include "TabSet.h"
#include "ValueLimits.h"

#include <QLineEdit>

CPayHistoryDlg::CPayHistoryDlg(QWidget* parent)
    : CHistoryRecordDlg(IDD, QStringLiteral("select * from [e-payhist]"), 0, nullptr, parent)
{
    AddCalendar(IDC_FROM_CAL, IDC_FROM);
    AddCalendar(IDC_TO_CAL, IDC_TO);
}

CSalarySet* CPayHistoryDlg::Set() const
{
    return static_cast<CSalarySet*>(m_pSet);
}

// Uses m_strFrom as the stored start date, so TransferRecord loads that member before it calls
// OpenDesignedRow.
QString CPayHistoryDlg::DesignedRowCondition(std::vector<QVariant>*)
{
    return QStringLiteral("[e-payhist].empid = %1 and [e-payhist].datefrom = %2")
        .arg(EmpId())
        .arg(StoredDateToSql(m_strFrom));
}

void CPayHistoryDlg::DoDataExchange(CDataExchange* pDX)
{
    const bool saving = pDX->m_bSaveAndValidate;
    DDX_ComboCode(pDX, IDC_PERIOD, m_strPeriod);
    DDX_Text(pDX, IDC_REASON, m_strChangeReason);
    DDX_Text(pDX, IDC_FROM, m_strFrom);
    DDV_MaxChars(pDX, m_strFrom, 10);
    DDX_Text(pDX, IDC_TO, m_strTo);
    DDV_MaxChars(pDX, m_strTo, 10);
    DDX_Text(pDX, IDC_NOTES, m_strNotes);
    // The post is for information: it is read back with the other controls, but a save does not
    // put it into the set.
    DDX_Text(pDX, IDC_POST, m_strPost);
    if (PayExchanged()) {
        // The grade must be exchanged before the pay, because PayTyped looks at m_strGrade. For a
        // user who is not shown pay, adding a row with a grade leaves the mask in the pay control,
        // and it must not be read as an amount.
        DDX_ComboCode(pDX, IDC_GRADE, m_strGrade);
        if (PayTyped())
            DDX_CurrencyEdit(pDX, IDC_PAY, m_dPay);
    }
    // Keeps the start date as it stood in the control, before DDX_MaskDate works on m_strFrom.
    m_strFromTyped = m_strFrom;
    DDX_MaskDate(pDX, IDC_FROM, m_strFrom, QStringLiteral("Invalid date."), true, true);
    DDX_MaskDate(pDX, IDC_TO, m_strTo, QStringLiteral("Invalid date."), false, true);
    DDV_DateRange(pDX, IDC_FROM, IDC_TO, QStringLiteral("Invalid date range."));
    if (PayExchanged() && PayTyped())
        DDV_Decimal(pDX, IDC_PAY, QStringLiteral("Invalid salary amount."));
    if (!saving) {
        if (IsAdd()) {
            const CEmpDoc* doc = GetActiveEmpDoc();
            // The first pay row starts on the date employed, a later one today. The control has
            // been filled already, so the default shows at the next UpdateData(false).
            m_strFrom = doc && HasNoPayRecords(EmpId()) ? doc->GetDateEmployed() : Today();
        }
        ReadEmployeeDates();
    } else {
        if (PayExchanged() && PayTyped()) {
            // Other controls have been exchanged since the pay, so it is made the current one
            // again for a range failure to point at.
            pDX->PrepareEditCtrl(IDC_PAY);
            DDV_MinMaxDouble(pDX, m_dPay, ValueLimits::kPayLeast, ValueLimits::kPayMost);
        }
        CheckJoinAndLeave(pDX, m_strFrom, IDC_FROM, false);
        CheckDatedOverlaps<CSalarySet>(
            pDX, IDC_FROM, QStringLiteral("[e-payhist]"), EmpId(), m_strFrom, m_strTo, IsAdd(),
            QStringLiteral("Salary record overlaps with an existing salary record."),
            QStringLiteral("A later salary record with no end date already exists."), FixedTermEnd());
        // Ends the open pay row, so it runs after the checks above: a new row from 01/06 ends the
        // current one on 31/05, and an entry refused by those checks leaves it untouched.
        if (IsAdd() &&
            !CloseOpenRowBefore<CSalarySet>(this, QStringLiteral("[e-payhist]"), EmpId(), m_strFrom, FixedTermEnd())) {
            pDX->PrepareEditCtrl(IDC_FROM);
            pDX->Fail();
        }
    }
    ExchangeDesignedFields(pDX);
}

// Fills the lists, adds stored codes the lists lack, sets the defaults of a new row and then
// selects everything with UpdateData(false). Fixing the pay comes after that, since it depends on
// the grade.
bool CPayHistoryDlg::OnInitDialog()
{
    SetDateMasks({IDC_FROM, IDC_TO});
    CHistoryRecordDlg::OnInitDialog();
    if (!PayExchanged()) {
        SetDlgItemText(IDC_PAY, kHiddenPay);
        GetDlgItem<QLineEdit>(IDC_PAY)->setReadOnly(true);
    }
    CTabSet periods;
    GetDlgItem<CLookupCombo>(IDC_PERIOD)
        ->FillFromRecordset(periods, &periods.m_keyfield, 0, QStringLiteral("[v-period]"), true, true);
        BindCodeColumn(GetDlgItem<CLookupCombo>(IDC_PERIOD), QStringLiteral("e-payhist"), QStringLiteral("period"));
    KeepStoredCode(IDC_PERIOD, m_strPeriod);
    if (PayExchanged()) {
        CSalaryGradeSet grades;
        auto* grade = GetDlgItem<CLookupCombo>(IDC_GRADE);
        grade->FillFromRecordset(grades, &grades.m_GradeCode, 0,
                                 QStringLiteral("[v-salarygrade] WHERE [v-salarygrade].InUse = TRUE"), true,
                                 true);
        BindCodeColumn(GetDlgItem<CLookupCombo>(IDC_GRADE), QStringLiteral("e-payhist"), QStringLiteral("GradeCode"));
        // A stored grade missing from the list is added back, so that saving the row does not lose
        // it, and the user is told. The search ignores letter case, and -1 means not found.
        if (!DesignerState::DesignMode() && !IsAdd() && !m_strGrade.trimmed().isEmpty() &&
            grade->findText(m_strGrade.trimmed(), Qt::MatchFixedString) < 0) {
            KeepStoredCode(IDC_GRADE, m_strGrade);
            AfxMessageBox(QStringLiteral("The salary grade for this employee is no longer in use."), MB_OK);
        }
        // The activated signal comes only from the user's own choice, not from a selection made by
        // code. Loading a row therefore does not run OnGradeChanged, and its stored pay is not
        // replaced by the grade's present salary.
        connect(grade, &QComboBox::activated, this, [this] { OnGradeChanged(); });
    } else {
        EnableDlgItem(IDC_GRADE, false);
    }
    const CEmpDoc* doc = GetActiveEmpDoc();
    if (doc && doc->IsFixedTerm()) {
        // The row is written at once: it ends on the term as stored, and the save of a changed
        // end moves the newest rows with it.
        if (IsAdd())
            m_strTo = doc->m_empSet.m_FixedTermEndDate;
        GetDlgItem<QLineEdit>(IDC_TO)->setReadOnly(true);
        EnableDlgItem(IDC_TO_CAL, false);
    }
    if (IsAdd()) {
        CJobSet job;
        m_strPost.clear();
        // Newest job started by today; the post stays blank when there is none or the read fails.
        if (OpenSet(QStringLiteral("[e-jobs] where [e-jobs].empid = %1 and [e-jobs].datefrom <= %2 "
                                   "order by [e-jobs].datefrom DESC")
                        .arg(EmpId())
                        .arg(StoredDateToSql(Today() + QStringLiteral(" 00:00:00"))),
                    &job, CRecordset::forwardOnly, CRecordset::readOnly)) {
            if (!job.IsEOF())
                m_strPost = job.m_position;
            job.Close();
        }
    }
    UpdateData(false);
    // With a grade, pay and period stay fixed until the blank grade is chosen.
    if (!PayExchanged())
        SetDlgItemText(IDC_PAY, kHiddenPay);
    else if (!m_strGrade.trimmed().isEmpty())
        FixPay(true);
    ApplyRight(&CProfileSet::m_SalaryHistory);
    return false;
}

// Pay and period are fixed and freed together, because a grade supplies both.
void CPayHistoryDlg::FixPay(bool fixed)
{
    GetDlgItem<QLineEdit>(IDC_PAY)->setReadOnly(fixed);
    EnableDlgItem(IDC_PERIOD, !fixed);
}

// Works on the controls, not on m_dPay and m_strPeriod, which receive the values at the next
// UpdateData(true). If the grade cannot be read or has no row, the pay, the period and the flag
// stay as they were.
void CPayHistoryDlg::OnGradeChanged()
{
    const QString code = ChosenCode(GetDlgItem<QComboBox>(IDC_GRADE));
    if (code.isEmpty()) {
        // The grade's salary, masked, is no pay to go on from.
        if (IsPayHidden())
            GetDlgItem<CCurrencyEdit>(IDC_PAY)->SetValue(0);
        FixPay(false);
        // From here on the pay counts as typed, and the save does not compare it with a grade.
        m_bGradeGivesPay = false;
        return;
    }
    CSalaryGradeSet grade;
    grade.m_params = {code};
    if (!OpenSet(QStringLiteral("[v-salarygrade] where [v-salarygrade].GradeCode = ?"), &grade, CRecordset::forwardOnly, CRecordset::readOnly))
        return;
    if (!grade.IsEOF()) {
        GetDlgItem<CCurrencyEdit>(IDC_PAY)->SetValue(grade.m_SalaryAmount);
        // The grade's salary is the pay of everyone on the grade.
        if (IsPayHidden())
            SetDlgItemText(IDC_PAY, kHiddenPay);
        // A grade's period that the period list no longer offers is still the grade's: shown
        // and saved, as a record's own retired period is, instead of no period at all.
        KeepStoredCode(IDC_PERIOD, grade.m_PayPeriod);
        auto* period = GetDlgItem<QComboBox>(IDC_PERIOD);
        // The grade's period exactly, spaces and letter case kept.
        const QString wanted = grade.m_PayPeriod.isEmpty() ? CLookupCombo::kBlankEntry : grade.m_PayPeriod;
        // An exact match is preferred, then one that differs in letter case. If both give -1, qMax
        // selects entry 0.
        int index = period->findText(wanted, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (index < 0)
            index = period->findText(wanted, Qt::MatchFixedString);
        period->setCurrentIndex(qMax(0, index));
        FixPay(true);
        // Makes the save read the grade's salary again and compare it with the figure shown.
        m_bGradeGivesPay = true;
    }
    grade.Close();
}

// Without save, loads the members and the controls from the set; with save, it validates, settles
// the pay, fills the set and checks the band. False stops the save.
bool CPayHistoryDlg::TransferRecord(bool save)
{
    CSalarySet* set = Set();
    if (!save) {
        m_strFrom = set->m_datefrom;
        m_strTo = set->m_dateto;
        CJobSet job;
        // The post is not stored with the pay; it comes from the job that fits the row's dates.
        m_strPost = CJobSet::OpenOverlapping(job, set->m_empid, set->m_datefrom, set->m_dateto)
                        ? job.m_position
                        : QStringLiteral("No Job Record");
        job.Close();
        m_dPay = set->m_pay;
        m_strPeriod = set->m_period;
        m_strNotes = set->m_notes;
        m_strChangeReason = set->m_changereason;
        m_strGrade = set->m_GradeCode;
        OpenDesignedRow();
        UpdateData(false);
        if (!PayExchanged())
            SetDlgItemText(IDC_PAY, kHiddenPay);
        return true;
    }
    // Before anything of his is read: another user's save of his rows goes first or waits.
    if (!HoldEmployeeForSave(*set->m_pDatabase, EmpId()) || !UpdateData(true))
        return false;
    // A grade chosen here gives the pay: its salary is read again under a hold of the grade.
    // Shown only the mask, the user stores the salary as it stands; shown the figure, he
    // stores what he saw, or the save is refused with the grade's salary now shown.
    if (PayExchanged() && !m_strGrade.trimmed().isEmpty() && (!PayTyped() || m_bGradeGivesPay)) {
        double salary = 0;
        if (const QString gone = CSalaryGradeSet::ReadSalary(*set->m_pDatabase, m_strGrade.trimmed(), salary);
            !gone.isEmpty()) {
            AfxMessageBox(gone, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        // Amounts within 0.001 count as equal, which absorbs rounding of the double. Shown 25000
        // while the grade now gives 25500, the save is refused and 25500 is put in the control;
        // saving again reads 25500 and passes. A masked pay is not compared, as the user saw no
        // figure.
        if (PayTyped() && qAbs(salary - m_dPay) > 0.001) {
            GetDlgItem<CCurrencyEdit>(IDC_PAY)->SetValue(salary);
            AfxMessageBox(CSalaryGradeSet::SalaryChangedMessage(), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        m_dPay = salary;
    }
    set->m_datefrom = m_strFrom;
    set->m_dateto = m_strTo;
    // When pay is hidden on an existing row, the set keeps the amount it was read with, so
    // changing only the notes does not alter the pay.
    if (PayExchanged())
        set->m_pay = m_dPay;
    // As the list holds it; an empty period is stored as NULL.
    set->m_period = m_strPeriod;
    set->m_notes = m_strNotes;
    set->m_changereason = m_strChangeReason;
    set->m_empid = EmpId();
    // The grade likewise stays as stored, and a pay that was not changed here is not checked
    // against the band.
    if (!PayExchanged())
        return true;
    set->m_GradeCode = m_strGrade;
    CJobSet job;
    // The job is looked up by the dates being saved, not the stored ones. No fitting job, or a job
    // without a band, sets no limits.
    if (!CJobSet::OpenOverlapping(job, EmpId(), m_strFrom, m_strTo) || job.m_SalaryBand.trimmed().isEmpty())
        return true;
    // The band's limits are hidden from a user whose profile hides pay, as a grade's salary is:
    // no pay is checked against them for him.
    if (const QString refused = HiddenPay::BandCheckRefusal(job.m_SalaryBand); !refused.isEmpty()) {
        AfxMessageBox(refused, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Opened on the record's own database object, the one the employee was held on.
    CSalaryBandSet band(set->m_pDatabase);
    if (!band.OpenHeldForSave(job.m_SalaryBand))
        return false;
    // The limits themselves are allowed: in a band from 20000 to 30000, 20000 passes and 19999.99
    // is refused. A band code with no row sets no limits.
    if (!band.IsEOF() && (m_dPay < band.m_lowersalarylimit || m_dPay > band.m_uppersalarylimit)) {
        AfxMessageBox(
            QStringLiteral("This employees salary is outside of the band specified for the current job"),
            MB_OK);
        return false;
    }
    return true;
}

// The start date identifies the row and is locked with its calendar button; a row with a grade
// also has its pay and period fixed.
void CPayHistoryDlg::LockKeyFields()
{
    if (!m_strGrade.trimmed().isEmpty())
        FixPay(true);
    LockDate(IDC_FROM, IDC_FROM_CAL, IDC_TO);
}

bool AddPayHistory(CSalarySet* set)
{
    return RunRecordDialog<CPayHistoryDlg>(set, "ADD");
}

bool EditPayHistory(CSalarySet* set)
{
    return RunRecordDialog<CPayHistoryDlg>(set, "UPDATE");
}
