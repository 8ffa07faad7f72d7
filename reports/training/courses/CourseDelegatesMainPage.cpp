/*
 * Chooses the courses of a training report, either by typed prefixes and administration or by one
 * pinned course. OnInitDialog fills the paired combos, then looks up the initial course and either
 * pins it or disables the pin box. OnCurrentCourse follows that box: it reads the controls,
 * disables or enables the free criteria and takes the other pages off the sheet or puts them back.
 * The initial course and the free pages must be set before the page is initialised.
 */
#include "CourseDelegatesMainPage.h"

#include "BaseSet.h"
#include "ComboPair.h"
#include "DataExchange.h"
#include "DateFunctions.h"
#include "DiariedCourseSet.h"
#include "Exchange.h"
#include "LookupCombo.h"
#include "PropertySheet.h"
#include "StandardExchange.h"
#include "TabSet.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

constexpr int kDelegatesCodeChars = 25;
constexpr int kDelegatesDescriptionChars = 50;

} // namespace

CCourseDelegatesMainPage::CCourseDelegatesMainPage() : CPropertyPage(IDD)
{
    OnCommand(IDC_CURRENT_COURSE, &CCourseDelegatesMainPage::OnCurrentCourse);
}

// Defaulted here because CComboPair is incomplete in the header, and destroying the unique_ptr
// needs its full type.
CCourseDelegatesMainPage::~CCourseDelegatesMainPage() = default;

bool CCourseDelegatesMainPage::OnInitDialog()
{
    auto* codes = GetDlgItem<QComboBox>(IDC_CODE);
    auto* descriptions = GetDlgItem<CLookupCombo>(IDC_DESCRIPTION);
    if (codes && descriptions) {
        m_pPair = std::make_unique<CComboPair>(codes, descriptions);
        CTabSet2 courses;
        m_pPair->FillFromRecordset(
            courses, QStringLiteral("SELECT DISTINCT CourseCode, Description FROM DiariedCourse"), true,
            &courses.m_keyfield, &courses.m_description);
        BindNoColumn(codes);
        BindNoColumn(descriptions);
        // A typed code is a prefix: completing it to the first course would narrow it.
        codes->setCompleter(nullptr);
        descriptions->setCompleter(nullptr);
        if (codes->lineEdit())
            codes->lineEdit()->setMaxLength(kDelegatesCodeChars);
        if (descriptions->lineEdit())
            descriptions->lineEdit()->setMaxLength(kDelegatesDescriptionChars);
        // activated fires on the user's choice, not when code sets the index, so syncing one combo
        // does not bounce back through the other.
        connect(codes, &QComboBox::activated, this, [this] { m_pPair->SyncSecond(); });
        connect(descriptions, &QComboBox::activated, this, [this] { m_pPair->SyncFirst(); });
    }
    const bool result = CPropertyPage::OnInitDialog();
    QWidget* label = GetDlgItem(IDC_COURSE_LABEL);
    CDiariedCourseSet course;
    if (m_nInitialCourse != 0 &&
        OpenSet(
            QStringLiteral("SELECT * FROM DiariedCourse WHERE DiariedCourseID = %1").arg(m_nInitialCourse),
            &course, CRecordset::forwardOnly, CRecordset::readOnly) &&
        !course.IsEOF()) {
        SetDlgItemText(IDC_COURSE_LABEL,
                       course.m_CourseCode + QStringLiteral(" - ") + StoredDateToDisplay(course.m_StartDate));
        m_bCurrentCourse = true;
        // OnCurrentCourse reads the box back into m_bCurrentCourse, so the box must be ticked
        // first or the flag would turn false again.
        CheckDlgButton(IDC_CURRENT_COURSE, 1);
        OnCurrentCourse();
    } else {
        // Nothing to pin: a course deleted since the window opened pins nothing either.
        m_bCurrentCourse = false;
        EnableDlgItem(IDC_CURRENT_COURSE, false);
        if (label)
            label->setEnabled(false);
    }
    UpdateData(false);
    return result;
}

void CCourseDelegatesMainPage::OnCurrentCourse()
{
    UpdateData(true);
    for (int id : {IDC_CODE, IDC_DESCRIPTION, IDC_EXTERNAL, IDC_INTERNAL})
        EnableDlgItem(id, !m_bCurrentCourse);
    CPropertySheet* sheet = GetParentSheet();
    if (!sheet)
        return;
    // Removed in both cases, then added back when unpinned: the pages return in list order and are
    // not added twice.
    for (CPropertyPage* page : m_freePages)
        sheet->RemovePage(page);
    if (!m_bCurrentCourse)
        for (CPropertyPage* page : m_freePages)
            sheet->AddPage(page);
}

void CCourseDelegatesMainPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_CheckBox(pDX, IDC_CURRENT_COURSE, m_bCurrentCourse);
    DDX_TypedComboText(pDX, IDC_CODE, m_strCourseCode);
    // The length check comes straight after the exchange because it tests the value just taken.
    DDV_MaxChars(pDX, m_strCourseCode, kDelegatesCodeChars);
    DDX_TypedComboText(pDX, IDC_DESCRIPTION, m_strDescription);
    DDV_MaxChars(pDX, m_strDescription, kDelegatesDescriptionChars);
    DDX_CheckBox(pDX, IDC_EXTERNAL, m_bExternal);
    DDX_CheckBox(pDX, IDC_INTERNAL, m_bInternal);
}
