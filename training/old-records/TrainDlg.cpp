/*
 * Edits one old training record of an employee. OnInitDialog lists the course codes before the
 * base class loads the record, TransferRecord moves values between the record set and the members,
 * and DoDataExchange moves them between the members and the screen. Saving also checks the date
 * against the employee's joining and leaving dates and against clashing entries, and may warn of
 * an open-ended absence.
 */
#include "TrainDlg.h"

#include "AbsenceSet.h"
#include "CourseDates.h"
#include "DataExchange.h"
#include "DateClash.h"
#include "DateFunctions.h"
#include "Exchange.h"
#include "LookupCombo.h"
#include "ProfileSet.h"
#include "StandardExchange.h"
#include "SystemParameters.h"
#include "TabSet.h"
#include "TrainSet.h"

#include <QComboBox>

CTrainDlg::CTrainDlg(QWidget* parent)
    : CHeldRecordDlg(IDD, QStringLiteral("select * from [e-training]"), 0, nullptr, parent)
{
    AddCalendar(IDC_DATE_CAL, IDC_DATE);
}

// The cast holds because AddTrainingRecord and EditTrainingRecord accept only a CTrainSet.
CTrainSet* CTrainDlg::Set() const
{
    return static_cast<CTrainSet*>(m_pSet);
}

QString CTrainDlg::DesignedRowCondition(std::vector<QVariant>* values)
{
    // Without both key parts no single row can be named, so the condition stays empty and values
    // is left untouched.
    if (m_strDate.isEmpty() || m_strCourse.isEmpty())
        return QString();
    *values = {m_strCourse};
    return QStringLiteral(
               "[e-training].empid = %1 and [e-training].CourseDate = %2 and [e-training].CourseCode = ?")
        .arg(QString::number(EmpId()), StoredDateToSql(m_strDate));
}

void CTrainDlg::DoDataExchange(CDataExchange* pDX)
{
    // Runs when a new record is put on the screen: the date starts as today.
    if (!pDX->m_bSaveAndValidate && IsAdd()) {
        m_strDate = Today();
        ReadEmployeeDates();
    }
    DDX_Text(pDX, IDC_DURATION, m_dDuration);
    // The smallest length is 0.01 days, so a duration of 0 is refused while half a day, 0.5,
    // passes.
    DDV_MinMaxDouble(pDX, m_dDuration, 0.01, 100000);
    DDX_CurrencyEdit(pDX, IDC_EXPENSES, m_dExpenses);
    DDV_MinMaxDouble(pDX, m_dExpenses, 0, 100000);
    DDX_CurrencyEdit(pDX, IDC_COST, m_dCost);
    DDV_MinMaxDouble(pDX, m_dCost, 0, 100000);
    DDX_ComboCode(pDX, IDC_COURSE, m_strCourse);
    DDX_MaskDate(pDX, IDC_DATE, m_strDate, QStringLiteral("Invalid date."), true, true);
    DDX_RadioPair(pDX, IDC_INTERNAL, IDC_EXTERNAL, m_bInternal);
    DDX_Text(pDX, IDC_NOTES, m_strNotes);
    if (pDX->m_bSaveAndValidate) {
        DDV_Decimal(pDX, IDC_COST, QStringLiteral("Please enter a valid cost."));
        DDV_Decimal(pDX, IDC_EXPENSES, QStringLiteral("Please enter valid expenses."));
        CheckJoinAndLeave(pDX, m_strDate, IDC_DATE);
        // The clash check needs a period, so the last day is worked out from the start date and
        // the duration.
        const QString end = CalcCourseEndDate(m_strDate, m_dDuration, 0);
        // A new record has no stored date to leave out, hence the empty string. An edited one
        // passes its own date, or it would clash with itself.
        CheckClashes(pDX, IDC_DATE, m_strDate, end, kClashTrainingCourse, IsAdd() ? QString() : m_strOwnDate);
        const int warningDays = GetSystemParameters().m_AbsenceCourseWarning;
        // Only a warning: the save goes on after it. It is skipped under a hold, so no message box
        // waits for the user then.
        if (!UnderHold() && HasOpenEndedAbsenceWithin(EmpId(), m_strDate, warningDays))
            AfxMessageBox(QStringLiteral("This course could conflict with an open ended absence during the last %1 "
                                         "days.")
                              .arg(warningDays),
                          MB_OK);
    }
    ExchangeDesignedFields(pDX);
}

bool CTrainDlg::OnInitDialog()
{
    SetDateMasks({IDC_DATE});
    // The course codes before the base loads the record, so that its code can be chosen.
    if (auto* combo = GetDlgItem<QComboBox>(IDC_COURSE)) {
        CTabSet codes;
        codes.m_strDefaultSQL = QStringLiteral("[v-courses]");
        // No statement is passed, so the set reads the source named in m_strDefaultSQL.
        if (OpenSet(QString(), &codes, CRecordset::forwardOnly, CRecordset::readOnly))
            for (; !codes.IsEOF(); codes.MoveNext())
                combo->addItem(codes.m_keyfield);
        // The first course is preselected; with no courses the index is -1, nothing chosen.
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
        NoteCodeList(combo, QStringLiteral("v-courses"));
        BindCodeColumn(combo, QStringLiteral("e-training"), QStringLiteral("CourseCode"));
    }
    CHeldRecordDlg::OnInitDialog();
    // Applied after the base has set up the controls, so that the user's training right has the
    // last word on them.
    ApplyRight(&CProfileSet::m_Training);
    return false;
}

bool CTrainDlg::TransferRecord(bool save)
{
    CTrainSet* set = Set();
    if (!save) {
        m_strDate = set->m_CourseDate;
        // Kept apart from m_strDate, which the exchange overwrites from the screen, so the clash
        // check still knows the stored date.
        m_strOwnDate = set->m_CourseDate;
        m_strCourse = set->m_CourseCode;
        // Has to come before UpdateData(false), so that a stored code missing from the course list
        // can still be selected.
        KeepStoredCode(IDC_COURSE, m_strCourse);
        m_dDuration = set->m_DurationDays;
        m_bInternal = set->m_Type;
        m_dCost = set->m_Cost;
        m_dExpenses = set->m_Expenses;
        m_strNotes = set->m_Notes;
        // Comes after the date and code are set, as DesignedRowCondition builds the row's key from
        // them, and before UpdateData, whose exchange ends with the designed fields.
        OpenDesignedRow();
        UpdateData(false);
        return true;
    }
    if (!UpdateData(true))
        return false;
    set->m_empid = EmpId();
    set->m_CourseDate = m_strDate;
    set->m_CourseCode = m_strCourse;
    // The record stores a float, so 0.5 is kept exactly while a value such as 0.1 is rounded to
    // float precision.
    set->m_DurationDays = float(m_dDuration);
    set->m_Type = m_bInternal;
    set->m_Cost = m_dCost;
    set->m_Expenses = m_dExpenses;
    set->m_Notes = m_strNotes;
    return true;
}

// The record is looked up by date and code, so neither may change once it is stored.
void CTrainDlg::LockKeyFields()
{
    if (auto* combo = GetDlgItem<QComboBox>(IDC_COURSE))
        combo->setEnabled(false);
    LockDate(IDC_DATE, IDC_DATE_CAL, IDC_DURATION);
}

bool AddTrainingRecord(CTrainSet* set)
{
    return RunRecordDialog<CTrainDlg>(set, "ADD");
}

bool EditTrainingRecord(CTrainSet* set)
{
    return RunRecordDialog<CTrainDlg>(set, "UPDATE");
}
