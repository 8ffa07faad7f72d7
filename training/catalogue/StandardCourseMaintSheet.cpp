/*
 * Edits one standard course through a single page whose members sit between the controls and a
 * CStandardCourseSet. Loading copies the set into the members for DoDataExchange to show; saving
 * runs the other way, and the exchange ends by checking code and description against the standard
 * and the diaried courses. OnOK puts the page through that exchange first with questions allowed,
 * then again under the sheet's save with m_bUnderSave set, where a pairing that differs from the
 * diary refuses instead of asking. TransferRecord writes to the set only after the checks have
 * passed.
 */
#include "StandardCourseMaintSheet.h"

#include "DataExchange.h"
#include "DiariedCourseSet.h"
#include "Exchange.h"
#include "ExecuteStatement.h"
#include "FieldRefusal.h"
#include "LookupCombo.h"
#include "MessageBox.h"
#include "Resources.h"
#include "SqlText.h"
#include "StandardCourseSet.h"
#include "StandardExchange.h"
#include "TableGuards.h"
#include "TabSet.h"
#include "TotalSets.h"
#include "TrainingIds.h"

#include <QLineEdit>
#include <algorithm>
#include <utility>

namespace {

constexpr int IDS_COURSE_CAPTION = 193;
constexpr int IDS_CODE_IS_STANDARD = 189;
// This text and the next are filled with the diaried description or code through arg(), so each
// needs a %1.
constexpr int IDS_CODE_HAS_OTHER_DESCRIPTION = 190;
constexpr int IDS_DESCRIPTION_HAS_OTHER_CODE = 191;
constexpr int IDS_DESCRIPTION_IS_STANDARD = 192;
constexpr int IDS_CODE_IS_CONFERENCE = 212;
constexpr int IDS_DESCRIPTION_IS_CONFERENCE = 213;
constexpr int IDS_DESCRIPTION_IS_DIARIED = 230;
constexpr int IDS_DESCRIPTION_IS_OTHER_STANDARD = 231;

// A check that could not run (its error has been shown) refuses rather than lets through.
[[noreturn]] void FailAt(CDataExchange* pDX, int field)
{
    // The control is prepared before Fail so that the failed exchange is tied to this field.
    pDX->PrepareEditCtrl(field);
    pDX->Fail();
}

// The float column as typed: 0.01 stays 0.01 rather than the nearest double of the float.
double FromSingle(float value)
{
    // Seven significant digits are about what a float holds. The float nearest 0.01 widens to
    // 0.00999999977..., which is under the page's minimum of 0.01; printed as "0.01" and read back
    // it passes.
    return QString::number(double(value), 'g', 7).toDouble();
}

} // namespace

CStandardCourseMainPage::CStandardCourseMainPage() : CMaintPage(IDD) {}

bool CStandardCourseMainPage::IsAddMode() const
{
    const auto* sheet = qobject_cast<const CMaintSheet*>(GetParentSheet());
    // Without a maintenance sheet as parent the cast gives null and the page counts as editing, so
    // CheckChangedCourse runs rather than CheckNewCourse.
    return sheet && sheet->IsAddMode();
}

bool CStandardCourseMainPage::OnInitDialog()
{
    if (auto* combo = GetDlgItem<CLookupCombo>(IDC_PROVIDER)) {
        CTabSet providers;
        combo->FillFromRecordset(
            providers, &providers.m_keyfield, 0,
            QStringLiteral("SELECT Provider FROM ValidTrainingProvider WHERE InUse = TRUE"), true, true);
        BindCodeColumn(combo, QStringLiteral("ValidStandardCourse"), QStringLiteral("Provider"));
    }
    // Done after the fill here and again after a load in TransferRecord, so the list has the
    // stored provider whichever comes last. Without it findText gives -1 in DoDataExchange and no
    // entry is selected.
    OfferStoredProvider();
    return CMaintPage::OnInitDialog();
}

void CStandardCourseMainPage::OfferStoredProvider()
{
    OfferStoredCode(GetDlgItem<CLookupCombo>(IDC_PROVIDER), m_strProvider, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void CStandardCourseMainPage::DoDataExchange(CDataExchange* pDX)
{
    const bool save = pDX->m_bSaveAndValidate;
    DDX_Text(pDX, IDC_CODE, m_strCode);
    DDV_MaxChars(pDX, m_strCode, 25);
    DDX_Text(pDX, IDC_DESCRIPTION, m_strDescription);
    DDV_MaxChars(pDX, m_strDescription, 50);
    DDX_Radio(pDX, IDC_EXTERNAL, m_nAdministration);
    // The provider is the entry's text as it is, the blank entry's single space included;
    // a course without one shows the first entry.
    auto* combo = pDX->PrepareCtrl<QComboBox>(IDC_PROVIDER);
    // For an empty provider the index is min(0, count - 1): 0 when the list has entries, -1 (no
    // selection) when it has none.
    if (save)
        m_strProvider = combo->currentText();
    else
        combo->setCurrentIndex(
            m_strProvider.isEmpty()
                ? std::min(0, combo->count() - 1)
                : combo->findText(m_strProvider, Qt::MatchExactly | Qt::MatchCaseSensitive));
    DDX_Text(pDX, IDC_TRAINER, m_strTrainer);
    DDV_MaxChars(pDX, m_strTrainer, 50);
    DDX_CheckBox(pDX, IDC_IN_USE, m_bInUse);
    if (save) {
        DDV_Required(pDX, IDC_CODE, QStringLiteral("Course code must be entered."));
        DDV_Required(pDX, IDC_DESCRIPTION, QStringLiteral("Description must be entered."));
    }
    DDX_Text(pDX, IDC_DURATION, m_dDuration);
    // A new course starts at 0, below the minimum, so a duration has to be typed before it can be
    // saved.
    DDV_MinMaxDouble(pDX, m_dDuration, 0.01, 365);
    if (!save)
        return;
    // The database checks come last, so that a question about the diary concerns a page whose
    // fields have been through the checks above.
    if (IsAddMode())
        CheckNewCourse(pDX);
    else
        CheckChangedCourse(pDX);
}

// Standard courses are searched before the diary, the code before the description. A count below
// zero means the query failed; above zero, that the value is taken.
void CStandardCourseMainPage::CheckNewCourse(CDataExchange* pDX)
{
    const struct
    {
        QString rows;
        QString value;
        int field;
        int message;
    } standard[] = {
        {QStringLiteral("ValidStandardCourse WHERE CourseCode = ?"), m_strCode, IDC_CODE, IDS_CODE_IS_STANDARD},
        {QStringLiteral("ValidStandardCourse WHERE Description = ?"), m_strDescription, IDC_DESCRIPTION,
         IDS_DESCRIPTION_IS_STANDARD},
    };
    for (const auto& check : standard) {
        const long rows = CountRows(check.rows, {check.value});
        if (rows < 0)
            FailAt(pDX, check.field);
        if (rows > 0)
            Refuse(pDX, check.field, LoadResString(check.message));
    }
    // Once the diary's pairing is accepted the description is the diary's own, so there is nothing
    // left to ask about it.
    if (CheckDiary(pDX, QStringLiteral("CourseCode"), m_strCode, IDS_CODE_IS_CONFERENCE, IDC_CODE) == Diary::Taken)
        return;
    CheckDiary(pDX, QStringLiteral("Description"), m_strDescription, IDS_DESCRIPTION_IS_CONFERENCE,
               IDC_DESCRIPTION);
}

CStandardCourseMainPage::Diary CStandardCourseMainPage::CheckDiary(CDataExchange* pDX, const QString& column,
                                                                   const QString& value,
                                                                   int conferenceMessage, int field)
{
    CDiariedCourseSet course;
    // The column name goes into the SQL text and must be one of the callers' fixed names; the
    // typed value is bound as the parameter.
    course.m_strFilter = QStringLiteral("%1 = ?").arg(column);
    course.m_params = {value};
    if (!OpenSet(QStringLiteral("SELECT * FROM DiariedCourse"), &course, CRecordset::forwardOnly,
                 CRecordset::readOnly))
        FailAt(pDX, field);
    if (course.IsEOF())
        return Diary::Free;
    if (course.m_Type == LoadResString(IDS_CONFERENCE))
        Refuse(pDX, field, LoadResString(conferenceMessage));

    // An ad hoc or standard course of the diary pairs code and description already: the new
    // standard course may only take the same pair.
    const bool byCode = field == IDC_CODE;
    QString& other = byCode ? m_strDescription : m_strCode;
    const QString diaried = byCode ? course.m_Description : course.m_CourseCode;
    // The comparison is of the whole text and case-sensitive. If FA1 is typed with "First Aid" and
    // the diary has FA1 as "First Aid at Work", the question below offers the diary's description.
    if (diaried == other)
        return Diary::Free;
    // No message box may wait for an answer while the save's transaction is open, so a difference
    // found now ends the save.
    if (m_bUnderSave)
        Refuse(pDX, field,
               QStringLiteral("Another user has diaried a course with this code or description since it was checked. "
                              "Nothing has been stored: please save again."));
    const int question = byCode ? IDS_CODE_HAS_OTHER_DESCRIPTION : IDS_DESCRIPTION_HAS_OTHER_CODE;
    if (AfxMessageBox(LoadResString(question).arg(diaried), MB_OKCANCEL) != IDOK)
        FailAt(pDX, field);
    // Both the member and the control change: the save's second exchange reads the control again
    // and would otherwise bring back the typed text and find the same difference.
    other = diaried;
    SetDlgItemText(byCode ? IDC_DESCRIPTION : IDC_CODE, diaried);
    return Diary::Taken;
}

void CStandardCourseMainPage::CheckChangedCourse(CDataExchange* pDX)
{
    // The course's own code is left out, since its own row and its diaried courses may hold the
    // description already. Renaming FA1 to "Fire Safety" is refused only if a row with another
    // code has that description. The parameters follow the order of the question marks.
    const QString condition = QStringLiteral("WHERE Description = ? AND NOT CourseCode = ?");
    for (auto [table, message] : {std::pair{"ValidStandardCourse", IDS_DESCRIPTION_IS_OTHER_STANDARD},
                                  std::pair{"DiariedCourse", IDS_DESCRIPTION_IS_DIARIED}}) {
        const long rows =
            CountRows(QStringLiteral("%1 %2").arg(QLatin1String(table), condition), {m_strDescription, m_strCode});
        if (rows < 0)
            FailAt(pDX, IDC_DESCRIPTION);
        if (rows > 0)
            Refuse(pDX, IDC_DESCRIPTION, LoadResString(message));
    }
}

bool CStandardCourseMainPage::TransferRecord(bool save, CBaseSet* set)
{
    // The caller must pass a CStandardCourseSet; the cast is unchecked.
    auto* course = static_cast<CStandardCourseSet*>(set);
    if (!save) {
        m_strCode = course->m_CourseCode;
        m_strDescription = course->m_Description;
        m_nAdministration = course->m_Internal ? 1 : 0;
        m_strProvider = course->m_Provider;
        m_strTrainer = course->m_TrainerName;
        m_dDuration = FromSingle(course->m_Duration);
        m_bInUse = course->m_InUse;
        OfferStoredProvider();
        return true;
    }
    // Runs DoDataExchange with all its checks; on failure the set is left as it was.
    if (!UpdateData(true))
        return false;
    // The diary follows a new description in the sheet's transaction: both change or neither.
    // Its courses' descriptions are the standard course's by design, whatever they held.
    if (!IsAddMode() && course->m_Description != m_strDescription) {
        const GuardKeptAnotherWay follows("a course's description follows its standard course's, by the code");
        if (!ExecuteStatement(QStringLiteral("UPDATE DiariedCourse SET Description = ? WHERE CourseCode = ?"),
                              {m_strDescription, course->m_CourseCode}))
            return false;
    }
    // The set is overwritten only now, because the comparison above needs the old description to
    // see that it changed.
    course->m_CourseCode = m_strCode;
    course->m_Description = m_strDescription;
    // Any value but 1 is stored as external, including -1 for no button chosen.
    course->m_Internal = m_nAdministration == 1;
    course->m_Provider = m_strProvider;
    course->m_TrainerName = m_strTrainer;
    course->m_Duration = float(m_dDuration);
    course->m_InUse = m_bInUse;
    return true;
}

void CStandardCourseMainPage::OnRecordLoaded()
{
    // The code is what CheckChangedCourse and the diary update match on, so it must stay the
    // stored one while a course is edited.
    if (auto* code = GetDlgItem<QLineEdit>(IDC_CODE))
        code->setReadOnly(true);
}

bool CStandardCourseMainPage::AskBeforeSave()
{
    // Cleared first so that CheckDiary may ask. A page not yet created has no controls to check
    // and passes.
    m_bUnderSave = false;
    return !IsCreated() || UpdateData(true);
}

void CStandardCourseMaintSheet::OnOK()
{
    if (!m_mainPage.AskBeforeSave())
        return;
    // Set only around the base call, after the questions have been answered, and cleared
    // afterwards so that a later exchange can ask again.
    m_mainPage.m_bUnderSave = true;
    CMaintSheet::OnOK();
    m_mainPage.m_bUnderSave = false;
}

CStandardCourseMaintSheet::CStandardCourseMaintSheet(QWidget* parent) : CMaintSheet(IDS_COURSE_CAPTION, parent)
{
    AddPage(&m_mainPage);
}
