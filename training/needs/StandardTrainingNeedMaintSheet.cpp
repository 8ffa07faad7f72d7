/*
 * Edits one standard training need and carries a changed course code over to the employees' needs
 * of the same name. The page keeps a course type and two linked combos, code and description,
 * which are refilled whenever the type changes. On save, TransferRecord validates the screen,
 * checks a new name, holds the employees and the need, rewrites the employees' needs and only then
 * fills the record set. The sheet tells the page beforehand whether it is adding.
 */
#include "StandardTrainingNeedMaintSheet.h"

#include "CodeReferences.h"
#include "ComboPair.h"
#include "DBException.h"
#include "DataExchange.h"
#include "Database.h"
#include "EmployeeHold.h"
#include "EmployeeTables.h"
#include "ExecuteStatement.h"
#include "Exchange.h"
#include "LookupCombo.h"
#include "MessageBox.h"
#include "NeedCourse.h"
#include "RecordHold.h"
#include "Resources.h"
#include "SqlText.h"
#include "StandardExchange.h"
#include "StandardTrainingNeedSet.h"
#include "TotalSets.h"

#include <QComboBox>
#include <QLineEdit>

using namespace NeedCourse;

CStandardTrainingNeedMainPage::CStandardTrainingNeedMainPage() : CMaintPage(IDD)
{
    OnCommand(IDC_NONE, [this] { OnCourseType(None); });
    OnCommand(IDC_STANDARD, [this] { OnCourseType(Standard); });
    OnCommand(IDC_NON_STANDARD, [this] { OnCourseType(NonStandard); });
}

// Defined here because the header only declares CComboPair, and unique_ptr needs the complete type
// to delete it.
CStandardTrainingNeedMainPage::~CStandardTrainingNeedMainPage() = default;

bool CStandardTrainingNeedMainPage::OnInitDialog()
{
    auto* codes = GetDlgItem<QComboBox>(IDC_CODE);
    auto* descriptions = GetDlgItem<CLookupCombo>(IDC_DESCRIPTION);
    // Created before the base call and OnCourseType, since OnCourseType dereferences the pair.
    m_pPair = std::make_unique<CComboPair>(codes, descriptions);
    BindCodeColumn(codes, QStringLiteral("ValidStandardTrainingNeed"), QStringLiteral("CourseCode"));
    BindCodeColumn(descriptions, QStringLiteral("ValidStandardTrainingNeed"), QStringLiteral("CourseCode"));
    // QComboBox emits activated for the user's choices only, so setting one combo from the other
    // does not start a loop.
    connect(codes, &QComboBox::activated, this, [this] { m_pPair->SyncSecond(); });
    connect(descriptions, &QComboBox::activated, this, [this] { m_pPair->SyncFirst(); });
    CMaintPage::OnInitDialog();
    // Fills the combos for the type held now; a record loaded before the page was created could
    // not do so itself.
    OnCourseType(m_nCourseType);
    return true;
}

// Reached from the three radio buttons and from OnInitDialog. The stored code goes along with each
// refill, so switching the type away and back does not lose it from the choice.
void CStandardTrainingNeedMainPage::OnCourseType(int type)
{
    m_nCourseType = type;
    ShowCourses(this, *m_pPair, type, m_strCurrentCode, true);
}

void CStandardTrainingNeedMainPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_NEED, m_strNeed);
    DDV_MaxChars(pDX, m_strNeed, 50);
    // The value is the position of the button counted from IDC_NONE, so the order of the buttons
    // has to match the values of None, Standard and NonStandard.
    DDX_Radio(pDX, IDC_NONE, m_nCourseType);
    DDX_CBStringExact(pDX, IDC_CODE, m_strCourseCode);
    DDX_CBStringExact(pDX, IDC_DESCRIPTION, m_strDescription);
    DDX_CheckBox(pDX, IDC_IN_USE, m_bInUse);
    DDV_Required(pDX, IDC_NEED, QStringLiteral("Training need must be entered."));
    // A need without a course is valid, so the code is demanded only for the other two types.
    if (m_nCourseType != None)
        DDV_Required(pDX, IDC_CODE, QStringLiteral("Course code must be entered."));
}

bool CStandardTrainingNeedMainPage::TransferRecord(bool save, CBaseSet* set)
{
    auto* need = static_cast<CStandardTrainingNeedSet*>(set);
    if (!save) {
        m_strNeed = need->m_TrainingNeed;
        m_strCourseCode = need->m_CourseCode;
        m_strCurrentCode = need->m_CourseCode;
        m_bInUse = need->m_InUse;
        // A negative answer matches none of the three buttons, so a code of unknown type is shown
        // as non-standard: -1 becomes NonStandard.
        const int type = TypeOfCode(m_strCourseCode);
        m_nCourseType = type < 0 ? NonStandard : type;
        // Before the page exists m_pPair is still null, and OnInitDialog does the filling later.
        // Here the order matters: the courses are listed first, then UpdateData selects the code
        // among them, then the description follows the code.
        if (IsCreated()) {
            ShowCourses(this, *m_pPair, m_nCourseType, m_strCurrentCode, true);
            UpdateData(false);
            m_pPair->SyncSecond();
        }
        return true;
    }
    if (!UpdateData(true))
        return false;
    // The combo may still hold a code when the type is None. Clearing it makes a need that had a
    // course count as changed below, so the employees' needs lose the course too.
    if (m_nCourseType == None)
        m_strCourseCode.clear();
    // Only a new name needs checking, as the name of a stored need is read-only. The employees'
    // needs are searched as well as the catalogue, because the rewrite below goes by name alone
    // and would take over needs entered under it.
    if (m_bAddMode) {
        // A check that cannot run refuses the save: the name might be taken.
        for (const auto& [rows, message] :
             {std::pair{QStringLiteral("ValidStandardTrainingNeed WHERE TrainingNeed = ?"), 246},
              std::pair{QStringLiteral("Employee_TrainingNeed WHERE TrainingNeed = ?"), 247}}) {
            const long found = CountRows(rows, {m_strNeed});
            if (found < 0)
                return false;
            if (found > 0) {
                AfxMessageBox(LoadResString(message), MB_OK);
                GetDlgItem(IDC_NEED)->setFocus();
                return false;
            }
        }
    }
    // Every employee need of this name takes the new code with the catalogue, or nothing is
    // saved: a refused update would leave the employees' needs on the old course. Their
    // employees are held first, in id order, as every writer of an employee's rows holds him;
    // then the need itself, so that a save giving the need to another employee, which reads
    // its course under a hold of the need, has either stored its row before the rewrite below
    // (which then reaches it) or waits and reads the new course.
    if (need->m_CourseCode != m_strCourseCode) {
        // Both holds report a database failure by exception; it is shown and the save refused
        // before anything has been written here.
        try {
            HoldEmployees(*need->m_pDatabase,
                          QStringLiteral("[Employee].[empid] IN (SELECT [EmployeeID] FROM [Employee_TrainingNeed] "
                                         "WHERE [TrainingNeed] = ?)"),
                          {m_strNeed});
            // A need being added has no row to hold yet. For a stored one, a hold that finds no
            // row means that the need has been deleted meanwhile.
            if (!m_bAddMode && !HoldRecord(*need->m_pDatabase, QStringLiteral("[ValidStandardTrainingNeed]"),
                                           QStringLiteral("[TrainingNeed]"), m_strNeed)) {
                AfxMessageBox(CodeDeletedMessage(QStringLiteral("standard training need")), MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
        } catch (const CDBException& e) {
            AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    // A local of the whole function, so it is still in force when the update below runs.
    const EmployeeWriteNeedsNoHold needers("the employees with a need of its name, held above by that name");
    // An empty code is bound as a null value, not as empty text. Going from a course to None
    // therefore stores NULL in each employee need of the name; an unchanged code skips the
    // statement altogether.
    if (need->m_CourseCode != m_strCourseCode &&
        !ExecuteStatement(QStringLiteral("UPDATE Employee_TrainingNeed SET CourseCode = ? WHERE TrainingNeed = ?"),
                          {m_strCourseCode.isEmpty() ? QVariant() : QVariant(m_strCourseCode), m_strNeed}))
        return false;
    // The set is filled last because both comparisons above need its old course code; assigned
    // earlier, no change would ever be seen and the employees' needs would keep the old course.
    need->m_TrainingNeed = m_strNeed;
    need->m_CourseCode = m_strCourseCode;
    need->m_InUse = m_bInUse;
    return true;
}

// The name ties the catalogue row to the employees' needs, and saving looks both up by the name on
// the page, so a stored need's name must not be edited.
void CStandardTrainingNeedMainPage::OnRecordLoaded()
{
    if (auto* edit = GetDlgItem<QLineEdit>(IDC_NEED))
        edit->setReadOnly(true);
}

CStandardTrainingNeedMaintSheet::CStandardTrainingNeedMaintSheet(QWidget* parent) : CMaintSheet(255, parent)
{
    AddPage(&m_mainPage);
}

bool CStandardTrainingNeedMaintSheet::OnInitDialog()
{
    // Set before the base starts the page. The flag defaults to true, and an edit left in add mode
    // would find its own name in the catalogue and be refused.
    m_mainPage.m_bAddMode = IsAddMode();
    return CMaintSheet::OnInitDialog();
}
