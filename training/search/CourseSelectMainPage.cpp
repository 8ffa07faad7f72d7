/*
 * Takes a course code and description as search text, helped by two paired lists of the courses
 * already diaried. OnInitDialog fills the pair and links the boxes so that picking in one selects
 * its partner in the other; the exchange then reads the text of each box and limits its length.
 */
#include "CourseSelectMainPage.h"

#include "ComboPair.h"
#include "DataExchange.h"
#include "Exchange.h"
#include "LookupCombo.h"
#include "StandardExchange.h"
#include "TabSet.h"

namespace {

// Longest texts the exchange accepts: a code of 25 characters passes, one of 26 does not.
constexpr int kCodeChars = 25;
constexpr int kDescriptionChars = 50;

} // namespace

CCourseSelectMainPage::CCourseSelectMainPage() : CPropertyPage(IDD) {}

CCourseSelectMainPage::~CCourseSelectMainPage() = default;

bool CCourseSelectMainPage::OnInitDialog()
{
    auto* codes = GetDlgItem<QComboBox>(IDC_CODE);
    auto* descriptions = GetDlgItem<CLookupCombo>(IDC_DESCRIPTION);
    if (codes && descriptions) {
        // Must exist before the connections below, whose handlers use it without a check.
        m_pPair = std::make_unique<CComboPair>(codes, descriptions);
        CTabSet2 courses;
        m_pPair->FillFromRecordset(courses, QStringLiteral("SELECT DISTINCT CourseCode, Description FROM DiariedCourse"),
                                   true, &courses.m_keyfield, &courses.m_description);
        // Neither list starts with a course chosen, so an untouched page adds no code or
        // description condition to the search.
        BindNoColumn(codes);
        BindNoColumn(descriptions);
        // What the user types is searched for as a prefix: a box that completed it to the
        // first matching course would search for that course alone.
        codes->setCompleter(nullptr);
        descriptions->setCompleter(nullptr);
        // activated fires only for the user's own choice, so selecting the partner in code does
        // not set off the other handler in return.
        connect(codes, &QComboBox::activated, this, [this] { m_pPair->SyncSecond(); });
        connect(descriptions, &QComboBox::activated, this, [this] { m_pPair->SyncFirst(); });
    }
    return CPropertyPage::OnInitDialog();
}

void CCourseSelectMainPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_TypedComboText(pDX, IDC_CODE, m_strCourseCode);
    // Each length check directly follows the exchange of its field, so that a refusal concerns the
    // control just read.
    DDV_MaxChars(pDX, m_strCourseCode, kCodeChars);
    DDX_TypedComboText(pDX, IDC_DESCRIPTION, m_strDescription);
    DDV_MaxChars(pDX, m_strDescription, kDescriptionChars);
    DDX_CheckBox(pDX, IDC_EXTERNAL, m_bExternal);
    DDX_CheckBox(pDX, IDC_INTERNAL, m_bInternal);
}
