/*
 * Lists the standard courses and runs the adding, editing and deleting of them. Add and edit pass
 * a set and a routine to the base list, and the routine runs the course sheet in the matching
 * mode. Delete looks for uses and standard actions first, asks the user, and counts the uses again
 * inside the transaction that removes the rows. The course code ties a list row to its record.
 */
#include "StandardCourseList.h"

#include "CodeReferences.h"
#include "ExecuteStatement.h"
#include "MessageBox.h"
#include "PendingCaption.h"
#include "Resources.h"
#include "SqlText.h"
#include "StandardCourseMaintSheet.h"
#include "StandardCourseSet.h"
#include "TableGuards.h"
#include "TotalSets.h"
#include "TypedListCtrl.h"
#include "WaitCursor.h"

namespace {

constexpr int IDS_IN_USE = 258;
constexpr int IDS_DELETE_QUESTION = 259;
constexpr int IDS_HAS_ACTIONS = 304;

bool RunStandardCourseSheet(CBaseSet* set, const QString& mode)
{
    CStandardCourseMaintSheet sheet;
    sheet.m_strMode = mode;
    sheet.m_pSet = set;
    return sheet.DoModal() == IDOK;
}

} // namespace

bool AddStandardCourse(CBaseSet* set)
{
    return RunStandardCourseSheet(set, QStringLiteral("ADD"));
}

bool EditStandardCourse(CBaseSet* set)
{
    return RunStandardCourseSheet(set, QStringLiteral("UPDATE"));
}

CStandardCourseList::CStandardCourseList(QWidget* parent) : CStandardCourseList(kListForm, HELP_ID, parent)
{
    // Only this constructor connects Add and Delete; a list built through the protected one gets
    // Edit alone.
    OnCommand(IDC_ADD, &CStandardCourseList::OnAdd);
    OnCommand(IDC_DELETE, &CStandardCourseList::OnDelete);
}

CStandardCourseList::CStandardCourseList(int templateId, unsigned helpId, QWidget* parent)
    : CBaseList(templateId, parent), m_helpId(helpId)
{
    m_pList = GetDlgItem<CTypedListCtrl>(IDC_LIST);
    // OnEdit is virtual, so this pointer reaches the override of a derived list.
    OnCommand(IDC_EDIT, &CStandardCourseList::OnEdit);
}

// Defined here because the header only declares CStandardCourseSet, and unique_ptr needs the
// complete type to delete it.
CStandardCourseList::~CStandardCourseList() = default;

void CStandardCourseList::OnInitialUpdate()
{
    CWaitCursor wait;
    TakePendingCaption(this);
    CBaseList::OnInitialUpdate();
    SetHelpId(m_helpId);
    m_pList->SetColumns(QStringLiteral("Course Code,Description      ,In Use,"));
    ReadAgain(m_pList);
    m_pList->SelectRow(0);
}

void CStandardCourseList::ReadAgain(CTypedListCtrl* list)
{
    // A local set is used for filling, so the one kept in m_pSet is not disturbed.
    CStandardCourseSet courses;
    FillList(QString(), &courses, list);
}

CRecordset* CStandardCourseList::OnGetRecordset()
{
    // Made and opened on the first call; later calls return the same set.
    if (!m_pSet) {
        m_pSet = std::make_unique<CStandardCourseSet>();
        OpenSet(QString(), m_pSet.get());
    }
    return m_pSet.get();
}

void CStandardCourseList::AddRow(int index, CRecordset* set, const QString& mode)
{
    const auto* course = static_cast<CStandardCourseSet*>(set);
    // In other modes the code cell stays as it is and only the description and the in-use flag are
    // refreshed.
    if (mode == QLatin1String("ADD"))
        m_pList->SetTextCell(index, 0, course->m_CourseCode);
    m_pList->SetTextCell(index, 1, course->m_Description);
    m_pList->SetNumericCell(index, 2, course->m_InUse ? 1 : 0, CTypedListCtrl::kBool, QStringLiteral("Yes"),
                            QStringLiteral("No"));
}

bool CStandardCourseList::GetSelectedRecord(CRecordset* set, int* index)
{
    set->Close();
    return OpenSelectedRecord(set, index, m_pList,
                              QStringLiteral("ValidStandardCourse WHERE CourseCode = ?"));
}

void CStandardCourseList::OnAdd()
{
    CStandardCourseSet set;
    AddRecord(&set, m_pList, &AddStandardCourse);
}

void CStandardCourseList::OnEdit()
{
    CStandardCourseSet set;
    EditRecord(&set, m_pList, &EditStandardCourse);
}

void CStandardCourseList::OnDelete()
{
    CStandardCourseSet course;
    int index = -1;
    if (!GetSelectedRecord(&course, &index) || TellIfGone(&course, m_pList, index))
        return;
    const ReadAgainAfterRefusal readAgain(*this, m_pList);
    // Copied because the set is closed before the questions are asked, while the code is needed up
    // to the last delete.
    const QString raw = course.m_CourseCode;
    course.Close();

    // A check that cannot run keeps the course: nothing that might still be named goes.
    bool inUse = false;
    if (!CountUses(raw, &inUse))
        return;
    bool hasActions = false;
    for (const char* table : {"[StandardCourse_CourseAction]", "[StandardCourse_DelegateAction]"}) {
        const long rows =
            CountRows(QStringLiteral("%1 WHERE [CourseCode] = ?").arg(QLatin1String(table)), {raw});
        if (rows < 0)
            return;
        hasActions = hasActions || rows > 0;
    }
    if (hasActions && AfxMessageBox(LoadResString(IDS_HAS_ACTIONS), MB_OKCANCEL) != IDOK)
        return;
    if (inUse) {
        AfxMessageBox(LoadResString(IDS_IN_USE), MB_OK);
        return;
    }
    if (AfxMessageBox(LoadResString(IDS_DELETE_QUESTION), MB_YESNO) != IDYES)
        return;

    // The course goes with its standard actions, all or nothing; a refusal is shown and the
    // course stays listed. Its row is deleted first, which holds it until the transaction
    // ends; its uses are then counted again, so that one made while the questions stood
    // refuses the delete in the same words.
    const bool deleted = SaveInOneTransaction([&](CDatabase&) {
        const GuardKeptAnotherWay held("a code's delete: its row goes first, which holds it, its uses are counted "
                                       "again under the hold, and its actions go with it");
        bool usedMeanwhile = false;
        // The order matters: the tables are held before the recount, or a use could still be added
        // between the count and the end of the transaction. The first step that fails skips the
        // rest, so usedMeanwhile is read only after a count that ran.
        if (!ExecuteStatement(QStringLiteral("DELETE FROM ValidStandardCourse WHERE CourseCode = ?"), {raw}) ||
            !HoldTablesFromWriters(UseTables()) || !CountUses(raw, &usedMeanwhile))
            return false;
        if (usedMeanwhile) {
            AfxMessageBox(LoadResString(IDS_IN_USE), MB_OK);
            return false;
        }
        return ExecuteStatement(QStringLiteral("DELETE FROM StandardCourse_CourseAction WHERE CourseCode = ?"), {raw}) &&
               ExecuteStatement(QStringLiteral("DELETE FROM StandardCourse_DelegateAction WHERE CourseCode = ?"), {raw});
    });
    if (!deleted)
        return;
    // The list is touched only after the transaction has succeeded, so a refused delete leaves the
    // row in place.
    m_pList->DeleteRow(index);
    UpdateButtons(m_pList);
    m_pList->SelectRow(index - 1);
}

// A negative count means that the check could not run. For example, 2 gives true with inUse true,
// 0 gives true with inUse false, and -1 gives false with inUse false, so callers must test the
// result before reading inUse.
bool CStandardCourseList::CountUses(const QString& code, bool* inUse) const
{
    const int used = CodeInUse(QStringLiteral("ValidStandardCourse"), code);
    *inUse = used > 0;
    return used >= 0;
}

QStringList CStandardCourseList::UseTables()
{
    QStringList tables;
    for (const QString& rows : CodeUses(QStringLiteral("ValidStandardCourse")))
        tables << rows.section(QLatin1Char(' '), 0, 0);
    return tables;
}
