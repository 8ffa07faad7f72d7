/*
 * Runs the dialog that adds or edits one qualification of the current employee. A load copies the
 * record set into the members, opens the designed row by the two codes and then fills the
 * controls; a save validates the controls into the members and copies those back to the set.
 * DoDataExchange serves both directions and holds the checks, so a refused check ends the save
 * before the set is touched. The add and edit routines at the end run the same dialog and differ
 * in the mode string, which decides whether the pass date starts as today.
 */
#include "QualificationDlg.h"

#include "DataExchange.h"
#include "DateFunctions.h"
#include "EmpDoc.h"
#include "Exchange.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "ProfileSet.h"
#include "QualificationLevelSet.h"
#include "QualificationSet.h"
#include "QualificationSubjectSet.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "TabSet.h"

namespace {

// A date in the stored or the shown form, never read in the machine's locale.
QDate DateOf(const QString& text)
{
    // The stored form is tried first; other text is normalised in a copy, as NormaliseDateString
    // rewrites its argument. Text that fits neither form gives an invalid QDate, which callers
    // must test before comparing.
    if (const QDate stored = StoredDateToQDate(text); stored.isValid())
        return stored;
    QString normal = text;
    return NormaliseDateString(normal) ? StoredDateToQDate(normal) : QDate();
}

} // namespace

// Category 0 and a null parameter pointer stand where a dialog with diary actions names its own,
// and SetActionFields is not called.
CQualificationDlg::CQualificationDlg(QWidget* parent)
    : CHistoryRecordDlg(IDD, QStringLiteral("select * from [e-qualifications]"), 0, nullptr, parent)
{
    AddCalendar(IDC_PASSED_CAL, IDC_PASSED);
}

CQualificationSet* CQualificationDlg::Set() const
{
    return static_cast<CQualificationSet*>(m_pSet);
}

// The codes are user data and go in as ? values, in the order of the markers: qualification first,
// then subject. The employee number is numeric and is written into the text.
QString CQualificationDlg::DesignedRowCondition(std::vector<QVariant>* values)
{
    *values = {m_strQualCode, m_strSubjectCode};
    return QStringLiteral("[e-qualifications].empid = %1 and [e-qualifications].QualCode = ? and "
                          "[e-qualifications].SubjectCode = ?")
        .arg(EmpId());
}

void CQualificationDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_PASSED, m_strDatePassed);
    DDV_MaxChars(pDX, m_strDatePassed, 10);
    DDX_Text(pDX, IDC_NOTES, m_strNotes);
    DDX_Text(pDX, IDC_ESTABLISHMENT, m_strEstablishment);
    DDX_ComboCode(pDX, IDC_QUALIFICATION, m_strQualCode);
    DDV_Required(pDX, IDC_QUALIFICATION,
                 QStringLiteral("A Qualification must be defined using the Table Maintenance."));
    DDX_ComboCode(pDX, IDC_SUBJECT, m_strSubjectCode);
    DDV_Required(pDX, IDC_SUBJECT, QStringLiteral("A Subject must be defined using the Table Maintenance."));
    DDX_ComboCode(pDX, IDC_GRADE, m_strGrade);
    DDX_MaskDate(pDX, IDC_PASSED, m_strDatePassed, QStringLiteral("Invalid date."), false, true);
    // On a load the controls have been filled above from the old member value, so today's date
    // reaches the field with the next UpdateData(false). Each load pass in mode ADD sets the
    // member to today again.
    if (!pDX->m_bSaveAndValidate) {
        if (IsAdd())
            m_strDatePassed = Today();
    } else if (const CEmpDoc* doc = GetActiveEmpDoc()) {
        // Both dates as dates, whatever the machine's locale: equal to the birth date passes.
        const QDate born = DateOf(doc->GetDateOfBirth());
        const QDate passed = DateOf(m_strDatePassed);
        // The check needs both dates: with either one missing or unreadable it is skipped. Born
        // 1990-05-01, a pass on 1990-04-30 is refused and one on 1990-05-01 is accepted.
        if (born.isValid() && passed.isValid() && passed < born)
            Refuse(pDX, IDC_PASSED, QStringLiteral("The Pass date must be after the employee date of birth"),
                   MB_ICONEXCLAMATION);
    }
    ExchangeDesignedFields(pDX);
}

bool CQualificationDlg::OnInitDialog()
{
    SetDateMasks({IDC_PASSED});
    CHistoryRecordDlg::OnInitDialog();
    setWindowTitle(LoadResString(224));
    CQualificationLevelSet levels;
    GetDlgItem<CLookupCombo>(IDC_QUALIFICATION)
        ->FillFromRecordset(levels, &levels.m_QualCode, 0, QStringLiteral("[v-qualificationlevel]"), false,
                            true);
        BindCodeColumn(GetDlgItem<CLookupCombo>(IDC_QUALIFICATION), QStringLiteral("e-qualifications"), QStringLiteral("QualCode"));
    CQualificationSubjectSet subjects;
    GetDlgItem<CLookupCombo>(IDC_SUBJECT)
        ->FillFromRecordset(subjects, &subjects.m_SubjectCode, 0, QStringLiteral("[v-qualsubjects]"), false,
                            true);
        BindCodeColumn(GetDlgItem<CLookupCombo>(IDC_SUBJECT), QStringLiteral("e-qualifications"), QStringLiteral("SubjectCode"));
    CTabSet grades;
    auto* grade = GetDlgItem<CLookupCombo>(IDC_GRADE);
    grade->FillFromRecordset(grades, &grades.m_keyfield, 0, QStringLiteral("[v-Grades]"), false, true);
    BindCodeColumn(grade, QStringLiteral("e-qualifications"), QStringLiteral("Grade"));
    // Unlike the other two codes the grade has no required check, so its list offers a blank
    // entry. The sort comes after the append, or the blank would stay at the end of the list.
    grade->addItem(CLookupCombo::kBlankEntry);
    grade->model()->sort(0);
    // Codes no longer listed stay the record's own.
    KeepStoredCode(IDC_QUALIFICATION, m_strQualCode);
    KeepStoredCode(IDC_SUBJECT, m_strSubjectCode);
    KeepStoredCode(IDC_GRADE, m_strGrade);
    // The lists are complete only now, stored codes included, so this pass can select the record's
    // codes in them.
    UpdateData(false);
    ApplyRight(&CProfileSet::m_Qualifications);
    return false;
}

bool CQualificationDlg::TransferRecord(bool save)
{
    CQualificationSet* set = Set();
    if (!save) {
        m_strQualCode = set->m_QualCode;
        m_strSubjectCode = set->m_SubjectCode;
        m_strDatePassed = set->m_DatePassed;
        m_strGrade = set->m_Grade;
        m_strNotes = set->m_Notes;
        m_strEstablishment = set->m_Establishment;
        // Must stand between the two steps around it: the row is found by the codes just copied,
        // and the designed fields are exchanged within the UpdateData that follows.
        OpenDesignedRow();
        UpdateData(false);
        return true;
    }
    if (!UpdateData(true))
        return false;
    set->m_EmpID = EmpId();
    set->m_QualCode = m_strQualCode;
    set->m_SubjectCode = m_strSubjectCode;
    set->m_DatePassed = m_strDatePassed;
    set->m_Grade = m_strGrade;
    set->m_Notes = m_strNotes;
    set->m_Establishment = m_strEstablishment;
    return true;
}

// The two codes and the employee find the record's row, so they are disabled; the focus goes to
// the pass date, the first field left to edit here.
void CQualificationDlg::LockKeyFields()
{
    EnableDlgItem(IDC_QUALIFICATION, false);
    EnableDlgItem(IDC_SUBJECT, false);
    GotoDlgCtrl(GetDlgItem(IDC_PASSED));
}

bool AddQualification(CQualificationSet* set)
{
    return RunRecordDialog<CQualificationDlg>(set, "ADD");
}

bool EditQualification(CQualificationSet* set)
{
    return RunRecordDialog<CQualificationDlg>(set, "UPDATE");
}
