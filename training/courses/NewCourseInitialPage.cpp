/*
 * Lets the user pick a catalogue course or enter a code and description, and puts the result in
 * the document's course set. Choices and edits set m_bChoiceChanged, which the next exchange uses
 * to clear step 2 and, for a catalogue course, to fill it again. A course of the user's own is
 * compared with the catalogue and then with earlier courses, which may replace the code or
 * description entered. PageToRecord copies the members, so it must run after an exchange that
 * passed.
 */
#include "NewCourseInitialPage.h"

#include "ComboPair.h"
#include "CourseDoc.h"
#include "CourseRecordWindows.h"
#include "DataExchange.h"
#include "DiariedCourseSet.h"
#include "Exchange.h"
#include "FieldRefusal.h"
#include "LookupCombo.h"
#include "MessageBox.h"
#include "NewCourseMainPage.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "TrainingIds.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace {

// Whether a row has the condition. A check that cannot read its rows refuses the step on the
// field, after the database's error, rather than let the code through unchecked.
// condition: a column compared with the one value, bound ("CourseCode = ?").
bool FirstDiaried(CDataExchange* pDX, int field, const QString& condition, const QString& value,
                  CDiariedCourseSet& set)
{
    set.m_params = {value};
    if (!OpenSet(QStringLiteral("SELECT * FROM DiariedCourse WHERE ") + condition, &set, CRecordset::snapshot,
                 CRecordset::readOnly)) {
        pDX->PrepareEditCtrl(field);
        pDX->Fail();
    }
    // On a match the set stays open on the first row, from which CheckNonStandard reads type, code
    // and description. Without a match those members mean nothing.
    return !set.IsEOF();
}

bool AnyStandardCourse(CDataExchange* pDX, int field, const QString& condition, const QString& value)
{
    CStandardCourseSet set;
    set.m_params = {value};
    // Has no InUse condition, unlike the filter of the page's list, so a catalogue course that the
    // list leaves out can still match here.
    if (!OpenSet(QStringLiteral("[ValidStandardCourse] WHERE ") + condition, &set, CRecordset::snapshot,
                 CRecordset::readOnly)) {
        pDX->PrepareEditCtrl(field);
        pDX->Fail();
    }
    return !set.IsEOF();
}

} // namespace

CNewCourseInitialPage::CNewCourseInitialPage() : CRecordWindowPage(IDD)
{
    SetCaption(QStringLiteral("Diary Training Course"));
    OnCommand(IDC_STANDARD, [this] { EnableChoice(0); });
    OnCommand(IDC_NON_STANDARD, [this] { EnableChoice(1); });
    OnCommand(IDC_CONFERENCE, &CNewCourseInitialPage::OnChoiceChanged);
}

CNewCourseInitialPage::~CNewCourseInitialPage() = default;

bool CNewCourseInitialPage::OnInitDialog()
{
    auto* codes = GetDlgItem<QComboBox>(IDC_STANDARD_CODE);
    auto* descriptions = GetDlgItem<CLookupCombo>(IDC_STANDARD_DESCRIPTION);
    int rows = 0;
    if (codes && descriptions) {
        m_pPair = std::make_unique<CComboPair>(codes, descriptions);
        m_standardSet.m_strFilter = QStringLiteral("InUse = TRUE");
        rows = m_pPair->FillFromRecordset(m_standardSet, QStringLiteral("SELECT * FROM ValidStandardCourse"), false,
                                          &m_standardSet.m_CourseCode, &m_standardSet.m_Description);
        // The course is diaried under the chosen standard course's code.
        BindCodeColumn(codes, QStringLiteral("DiariedCourse"), QStringLiteral("CourseCode"));
        BindCodeColumn(descriptions, QStringLiteral("DiariedCourse"), QStringLiteral("CourseCode"));
        // Qt sends activated for the user's own choice and not for a change made by code, so
        // bringing the other box into step does not set off its handler in turn.
        connect(codes, &QComboBox::activated, this, [this] {
            m_pPair->SyncSecond();
            OnChoiceChanged();
        });
        connect(descriptions, &QComboBox::activated, this, [this] {
            m_pPair->SyncFirst();
            OnChoiceChanged();
        });
    }
    for (int id : {int(IDC_CODE), int(IDC_DESCRIPTION)})
        if (auto* edit = GetDlgItem<QLineEdit>(id))
            connect(edit, &QLineEdit::textEdited, this, &CNewCourseInitialPage::OnChoiceChanged);
    // With no catalogue course to offer, the page starts on the non-standard choice and the
    // standard one cannot be picked.
    if (rows == 0) {
        m_nChoice = 1;
        EnableDlgItem(IDC_STANDARD, false);
    }
    CRecordWindowPage::OnInitDialog();
    EnableChoice(m_nChoice);
    // Connected after the combo boxes are filled, so that setting up the page does not mark the
    // course as changed.
    MarkChangesOfFields();
    m_bInitialised = true;
    return true;
}

void CNewCourseInitialPage::EnableChoice(int choice)
{
    // Pressing the button of the choice already made is no change, so what step 2 holds is kept.
    if (m_nChoice != choice)
        OnChoiceChanged();
    m_nChoice = choice;
    for (int id : {int(IDC_STANDARD_CODE), int(IDC_STANDARD_DESCRIPTION), int(IDC_STANDARD_CODE_LABEL),
                   int(IDC_STANDARD_DESCRIPTION_LABEL)})
        EnableDlgItem(id, choice == 0);
    for (int id : {int(IDC_CODE), int(IDC_DESCRIPTION), int(IDC_CONFERENCE), int(IDC_CODE_LABEL),
                   int(IDC_DESCRIPTION_LABEL)})
        EnableDlgItem(id, choice == 1);
}

void CNewCourseInitialPage::OnChoiceChanged()
{
    m_bChoiceChanged = true;
}

void CNewCourseInitialPage::DoDataExchange(CDataExchange* pDX)
{
    // Loading the fields must not mark the course changed. The old value comes back on every way
    // out, including a failed check.
    const QScopedValueRollback loading(m_bLoadingFields, m_bLoadingFields || !pDX->m_bSaveAndValidate);
    // Runs before this page's own fields are exchanged, so step 2 is empty when Prefill writes to
    // it. If the user comes back and goes on without touching the choice, the flag is clear and
    // the values entered in step 2 stay.
    if (m_bChoiceChanged && m_pMainPage)
        m_pMainPage->ResetValues();
    DDX_Radio(pDX, IDC_STANDARD, m_nChoice);
    DDX_CBString(pDX, IDC_STANDARD_CODE, m_strStandardCode);
    DDV_MaxChars(pDX, m_strStandardCode, 25);
    DDX_CBString(pDX, IDC_STANDARD_DESCRIPTION, m_strStandardDescription);
    DDV_MaxChars(pDX, m_strStandardDescription, 50);
    DDX_Text(pDX, IDC_CODE, m_strCode);
    DDV_MaxChars(pDX, m_strCode, 25);
    DDX_Text(pDX, IDC_DESCRIPTION, m_strDescription);
    DDV_MaxChars(pDX, m_strDescription, 50);
    DDX_CheckBox(pDX, IDC_CONFERENCE, m_bConference);
    if (!pDX->m_bSaveAndValidate)
        return;
    m_strStandardCode = m_strStandardCode.trimmed();
    if (m_nChoice == 0) {
        CStandardCourseSet course;
        course.m_params = {m_strStandardCode};
        // Prefill runs only for a changed choice; otherwise it would overwrite a trainer or length
        // the user has since edited in step 2.
        if (m_bChoiceChanged && m_pMainPage &&
            OpenSet(QStringLiteral("[ValidStandardCourse] WHERE CourseCode = ?"), &course,
                    CRecordset::snapshot, CRecordset::readOnly) &&
            !course.IsEOF())
            m_pMainPage->Prefill(course);
        m_bChoiceChanged = false;
        return;
    }
    m_bChoiceChanged = false;
    CheckNonStandard(pDX);
}

// The checks run in order and rely on a refusal leaving the exchange at once: empty fields first,
// then the catalogue, then the courses diaried before. The later steps assume that the earlier
// ones passed.
void CNewCourseInitialPage::CheckNonStandard(CDataExchange* pDX)
{
    if (m_strCode.isEmpty())
        Refuse(pDX, IDC_CODE, QStringLiteral("Please enter a course code"));
    if (m_strDescription.isEmpty())
        Refuse(pDX, IDC_DESCRIPTION, QStringLiteral("Please enter a course description"));
    const QString code = QStringLiteral("CourseCode = ?");
    const QString description = QStringLiteral("Description = ?");
    if (AnyStandardCourse(pDX, IDC_CODE, code, m_strCode))
        Refuse(pDX, IDC_CODE, LoadResString(189));
    if (AnyStandardCourse(pDX, IDC_DESCRIPTION, description, m_strDescription))
        Refuse(pDX, IDC_DESCRIPTION, LoadResString(192));
    const QString conference = LoadResString(IDS_CONFERENCE);
    CDiariedCourseSet byCode;
    CDiariedCourseSet byDescription;
    const bool codeUsed = FirstDiaried(pDX, IDC_CODE, code, m_strCode, byCode);
    const bool descriptionUsed =
        FirstDiaried(pDX, IDC_DESCRIPTION, description, m_strDescription, byDescription);
    // A conference needs a code and a description that no diaried course has, so either match
    // refuses it and nothing is offered for reuse.
    if (m_bConference) {
        if (codeUsed)
            Refuse(pDX, IDC_CODE, LoadResString(205));
        if (descriptionUsed)
            Refuse(pDX, IDC_DESCRIPTION, LoadResString(204));
        return;
    }
    bool matched = false;
    // The code decides first. If FA1 was diaried as First Aid and the user enters FA1 with Basic
    // Aid, OK changes the description to First Aid, while Cancel stays on the page with the code
    // focused.
    if (codeUsed) {
        if (byCode.m_Type == conference)
            Refuse(pDX, IDC_CODE, LoadResString(212));
        if (byCode.m_Description != m_strDescription) {
            if (AfxMessageBox(LoadResString(190).arg(byCode.m_Description), MB_OKCANCEL) != IDOK) {
                pDX->PrepareEditCtrl(IDC_CODE);
                pDX->Fail();
            }
            // Both the member and the field are set: PageToRecord reads the member, and the next
            // exchange reads the field.
            m_strDescription = byCode.m_Description;
            SetDlgItemText(IDC_DESCRIPTION, m_strDescription);
        }
        matched = true;
    } else if (descriptionUsed) {
        if (byDescription.m_Type == conference)
            Refuse(pDX, IDC_DESCRIPTION, LoadResString(213));
        if (byDescription.m_CourseCode != m_strCode) {
            if (AfxMessageBox(LoadResString(191).arg(byDescription.m_CourseCode), MB_OKCANCEL) != IDOK) {
                pDX->PrepareEditCtrl(IDC_DESCRIPTION);
                pDX->Fail();
            }
            m_strCode = byDescription.m_CourseCode;
            SetDlgItemText(IDC_CODE, m_strCode);
        }
        matched = true;
    }
    // Asked for every reuse of an earlier course, whether or not a text was replaced. Any answer
    // but Yes stays on the page, and a replaced text remains in its field.
    if (matched && AfxMessageBox(LoadResString(256), MB_YESNO) != IDYES) {
        pDX->PrepareEditCtrl(IDC_CODE);
        pDX->Fail();
    }
}

void CNewCourseInitialPage::PageToRecord()
{
    CCourseDoc* doc = CourseDocOf(this);
    if (!doc)
        return;
    CDiariedCourseSet& set = doc->m_courseSet;
    set.m_Status = LoadResString(IDS_SCHEDULED);
    // The conference tick is read only for a non-standard course, so one left over from the other
    // choice does not alter a standard course's type.
    if (m_nChoice == 0) {
        set.m_Type = LoadResString(IDS_STANDARD);
        set.m_CourseCode = m_strStandardCode;
        set.m_Description = m_strStandardDescription;
    } else {
        set.m_Type = LoadResString(m_bConference ? IDS_CONFERENCE : IDS_AD_HOC);
        set.m_CourseCode = m_strCode;
        set.m_Description = m_strDescription;
    }
}
