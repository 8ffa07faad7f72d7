/*
 * Runs the course window, from loading the row and building its pages to saving it.
 * OnInitialUpdate takes the request left by SetPending, opens the record and builds either the
 * stored course's pages or the wizard's. A save goes from OnSave through SaveRecord, which reads
 * the active page's controls, to UpdateRecord, which has each page copy its values into the
 * document's m_courseSet and writes the row. The document's m_bExisting chooses between the two
 * routes throughout.
 */
#include "CourseView.h"

#include "BasePage.h"
#include "BeginSave.h"
#include "CmdUI.h"
#include "CourseActionsPage.h"
#include "CourseChanges.h"
#include "CourseCostsPage.h"
#include "CourseDelegatesPage.h"
#include "CourseDetailsPage.h"
#include "CourseDoc.h"
#include "CourseHold.h"
#include "CourseMainPage.h"
#include "CourseProviderPage.h"
#include "CourseRecordWindows.h"
#include "DBException.h"
#include "Database.h"
#include "DateFunctions.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MessageBox.h"
#include "NewCourseInitialPage.h"
#include "NewCourseMainPage.h"
#include "NewRowStore.h"
#include "OnCloseButton.h"
#include "PropertySheetEX.h"
#include "RecordHold.h"
#include "RecordWindowSheet.h"
#include "Resources.h"
#include "TotalSets.h"
#include "TrainingIds.h"
#include "WaitCursor.h"

namespace {

constexpr int IDS_ALREADY_DIARIED = 316;

// One request at a time passes from SetPending to OnInitialUpdate through these two values. They
// are not cleared after use, so SetPending has to come before each window that opens.
bool g_pendingExisting = false;
long g_pendingCourseId = 0;

// Under the save's holds: the standard course a course is diaried from and its provider are
// still there (another user may have deleted either while the wizard stood), found so that
// their delete waits for this save and then counts the course. False after the refusal.
bool CodesStillThere(CDatabase& db, const CDiariedCourseSet& course)
{
    // Only a course of the standard type is looked up among the standard courses, and a blank
    // provider is allowed and not looked up. A database error shows its own message and refuses
    // the save like a missing code.
    try {
        if (course.m_Type == LoadResString(IDS_STANDARD) &&
            !FindCodeHeld(db, QStringLiteral("[ValidStandardCourse]"), QStringLiteral("[CourseCode]"),
                          course.m_CourseCode)) {
            AfxMessageBox(QStringLiteral("This standard course has been deleted by another user."),
                          MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        if (!course.m_Provider.trimmed().isEmpty() &&
            !FindCodeHeld(db, QStringLiteral("[ValidTrainingProvider]"), QStringLiteral("[Provider]"),
                          course.m_Provider)) {
            AfxMessageBox(QStringLiteral("This training provider has been deleted by another user."),
                          MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

} // namespace

void CCourseView::SetPending(bool existing, long courseId)
{
    g_pendingExisting = existing;
    g_pendingCourseId = courseId;
}

CCourseView::CCourseView() : CRecordView(IDD)
{
    OnCommand(ID_FILE_SAVE, &CCourseView::OnSave);
    // A stored course can be saved from any page, a new one only from the wizard's last: with 2
    // pages, that is index 1.
    OnUpdateCommandUI(ID_FILE_SAVE, [this](CCmdUI* ui) {
        if (GetDocument()->m_bExisting)
            ui->Enable(true);
        else
            ui->Enable(m_pSheet && m_pSheet->GetActiveIndex() == m_pSheet->GetPageCount() - 1);
    });
    OnCommand(ID_FILE_CANCEL, [this] { OnCloseButton(this); });
    OnUpdateCommandUI(ID_FILE_CANCEL, [](CCmdUI* ui) { ui->Enable(true); });
}

// The pages are the view's children or the sheet's, and go with them.
CCourseView::~CCourseView() = default;

CCourseDoc* CCourseView::GetDocument() const
{
    return static_cast<CCourseDoc*>(CRecordView::GetDocument());
}

CRecordset* CCourseView::OnGetRecordset()
{
    return GetDocument() ? &GetDocument()->m_courseSet : nullptr;
}

// Without a Details page, as in the new-course wizard, the figure comes from the record instead.
int CCourseView::MaximumPlaces() const
{
    auto* details = dynamic_cast<CCourseDetailsPage*>(GetPage(Details));
    return details ? details->ShownMaximumPlaces() : GetDocument()->m_courseSet.m_MaximumPlaces;
}

void CCourseView::OnInitialUpdate()
{
    CWaitCursor wait;
    CCourseDoc* doc = GetDocument();
    doc->m_bExisting = g_pendingExisting;
    doc->m_nCourseID = g_pendingExisting ? g_pendingCourseId : 0;
    const QString caption = CKybApp::instance() ? CKybApp::instance()->GetPendingCaption() : QString();
    SetRecordCaption(this, doc, caption);

    CDiariedCourseSet& set = doc->m_courseSet;
    if (doc->m_bExisting) {
        if (!OpenSet(QStringLiteral("DiariedCourse WHERE DiariedCourseID = %1").arg(doc->m_nCourseID), &set)) {
            // Clearing the flag is how a failed load is reported: OpenCourseRecord tests it and
            // closes the window. No pages are built on this path.
            doc->m_bExisting = false;
            return;
        }
        if (set.IsEOF()) {
            AfxMessageBox(QStringLiteral("This course no longer exists."), MB_OK | MB_ICONEXCLAMATION);
            doc->m_bExisting = false;
            return;
        }
        SetCaption(false);
    } else if (!OpenSet(QStringLiteral("DiariedCourse WHERE DiariedCourseID IS NULL"), &set)) {
        // A new course is added to a set that reads nothing: its id is the highest in use
        // plus one, read when it is saved.
        return;
    }
    BuildPages(doc->m_bExisting);
    doc->UpdateAllViews(nullptr);
    if (CPropertyPage* page = m_pSheet ? m_pSheet->GetActivePage() : nullptr; page && page->IsCreated())
        page->UpdateData(false);
}

// Fills only the slots of one kind of window. The others stay null, so whoever walks m_pages or
// calls GetPage has to allow for null.
void CCourseView::BuildPages(bool existing)
{
    if (existing) {
        m_pages[Main] = new CCourseMainPage;
        m_pages[Details] = new CCourseDetailsPage;
        m_pages[Provider] = new CCourseProviderPage;
        m_pages[Delegates] = new CCourseDelegatesPage;
        m_pages[Costs] = new CCourseCostsPage;
        m_pages[Actions] = new CCourseActionsPage;
    } else {
        auto* mainPage = new CNewCourseMainPage;
        auto* initial = new CNewCourseInitialPage;
        // The first step is given the second, so the main page has to be created before it.
        initial->SetMainPage(mainPage);
        m_pages[NewInitial] = initial;
        m_pages[NewMain] = mainPage;
    }
    CreateRecordSheet(this, GetDocument(), {m_pages.begin(), m_pages.end()}, !existing, m_pSheet);
}

QSize CCourseView::sizeHint() const
{
    return m_pSheet ? RecordSheetSize(m_pSheet) : CRecordView::sizeHint();
}

void CCourseView::SetCaption(bool shortCaption)
{
    const CDiariedCourseSet& set = GetDocument()->m_courseSet;
    // The stored date starts with year, month and day, so 2024-03-09 is shown as 09/03/2024.
    const QString date = set.m_StartDate.mid(8, 2) + QLatin1Char('/') + set.m_StartDate.mid(5, 2) +
                         QLatin1Char('/') + set.m_StartDate.left(4);
    const QString caption = (shortCaption ? QStringLiteral("%1 - %2") : QStringLiteral("Course Maintenance, %1 - %2"))
                                .arg(set.m_CourseCode, date);
    SetRecordCaption(this, GetDocument(), caption);
}

void CCourseView::OnSysCommand(unsigned nID)
{
    // A new course keeps the caption it was opened with, as it has no stored code and date to
    // build one from.
    if (!GetDocument()->m_bExisting)
        return;
    if (nID == SC_MINIMIZE)
        SetCaption(true);
    else if (nID == SC_RESTORE)
        SetCaption(false);
}

// A stored course is written by the set's SaveRecord, which is handed the page copy and the hold
// as callbacks. A new course is counted and asked about first, then gets its id, its second count
// and its row with the standard actions inside one transaction. Each refusal returns false.
bool CCourseView::UpdateRecord()
{
    CCourseDoc* doc = GetDocument();
    CDiariedCourseSet& set = doc->m_courseSet;
    const auto pagesToRecord = [this] {
        for (CBasePage* page : m_pages)
            if (page)
                page->PageToRecord();
    };
    if (doc->m_bExisting)
        return set.SaveRecord(
            QStringLiteral("UPDATE"),
            [&] {
                pagesToRecord();
                // Supplied as a callback so that the hold on the course is taken as part of the
                // set's own save.
                return true;
            },
            [&] { return HoldCourseForSave(*set.m_pDatabase, doc->m_nCourseID); });

    // The question comes before the transaction; under it the course's code and day are
    // counted again, and one another user has diaried for the day since refuses the save.
    set.AddNew();
    // This first AddNew only gives the pages a row to fill, so that the count can use the course
    // code and start date typed. CancelUpdate drops it again before the question.
    pagesToRecord();
    const auto sameDayCount = [&set] {
        return CountRows(QStringLiteral("DiariedCourse WHERE CourseCode = ? AND StartDate = %1")
                             .arg(StoredDateToSql(set.m_StartDate)),
                         {set.m_CourseCode});
    };
    const long sameDay = sameDayCount();
    set.CancelUpdate();
    // A count of 0 goes on without a question, 2 asks the user, and a negative count, a read that
    // failed, refuses without asking.
    if (sameDay != 0 &&
        (sameDay < 0 || AfxMessageBox(LoadResString(IDS_ALREADY_DIARIED), MB_YESNO | MB_ICONWARNING) != IDYES))
        return false;
    // A refusal inside the transaction is shown once it is over.
    const CMessagesAfterSave messagesAfter;
    bool ownTransaction = false;
    if (!JoinOrBeginSave(*set.m_pDatabase, &ownTransaction))
        return false;
    // Serves refusals both before and after the second AddNew, hence the test of the edit mode. A
    // transaction this call joined rather than began is left for its owner to roll back.
    const auto abandon = [&] {
        if (set.GetEditMode() != CRecordset::noMode)
            set.CancelUpdate();
        if (ownTransaction && set.m_pDatabase->InTransaction())
            set.m_pDatabase->Rollback();
        return false;
    };
    // A table that cannot be read gives no id: the course is not stored under a guess.
    long id = 0;
    if (!NextDiariedCourseId(*set.m_pDatabase, &id))
        return abandon();
    set.AddNew();
    set.m_DiariedCourseID = id;
    // The earlier values went with the cancelled row, so the pages fill the new one again before
    // it is counted and stored.
    pagesToRecord();
    const long sameDayNow = sameDayCount();
    if (sameDayNow < 0 || !CodesStillThere(*set.m_pDatabase, set))
        return abandon();
    // A yes to the question above covers courses already diaried for the day, so only a rise from
    // 0 refuses: 0 then 1 stops the save, 1 then 2 goes on.
    if (sameDayNow > 0 && sameDay == 0) {
        AfxMessageBox(QStringLiteral("Another user has diaried this course for this date since it was checked. "
                                     "Nothing has been stored: please save again."),
                      MB_OK | MB_ICONEXCLAMATION);
        return abandon();
    }
    bool rowRefused = false;
    // rowRefused tells the two failures apart: the course row itself, or the standard actions
    // created after it. Both abandon the save, with different messages.
    if (!set.UpdateAndCreateActions(&rowRefused)) {
        if (rowRefused) {
            AfxMessageBox(set.StoreRefusal(), MB_OK | MB_ICONEXCLAMATION);
            return abandon();
        }
        // The refused action statement has failed the transaction, so the course cannot be
        // kept without its actions: nothing is stored, and the user is told so with the reason.
        AfxMessageBox(StandardActionsRefusal(QStringLiteral("this course has not been diaried"), set.StoreRefusal()),
                      MB_OK | MB_ICONEXCLAMATION);
        return abandon();
    }
    if (ownTransaction && !set.CommitTrans())
        return false;
    // Set only once the store has succeeded; SaveRecord opens the new course's window by this id.
    doc->m_nCourseID = id;
    return true;
}

bool CCourseView::SaveRecord()
{
    CWaitCursor wait;
    CPropertyPage* page = m_pSheet ? m_pSheet->GetActivePage() : nullptr;
    // PageToRecord copies page members, so the active page's controls have to reach them first. A
    // page that fails its validation stops the save before anything is written.
    if (page && page->IsCreated() && !page->UpdateData(true))
        return false;
    // Stands before UpdateRecord so that it covers the messages shown during the save.
    const CAnotherUserNamedWatch watch;
    if (!UpdateRecord()) {
        // Refused over another user's change, such as his cancel of the course.
        if (auto* main = dynamic_cast<CCourseMainPage*>(GetPage(Main)); main && watch.Seen())
            main->ShowStoredStatus();
        return false;
    }
    CCourseDoc* doc = GetDocument();
    doc->SetModifiedFlag(false);
    // m_bExisting is still false after a new course is stored, which limits the question to the
    // wizard. A yes opens the stored course in a window of its own, and OnSave then closes the
    // wizard's.
    if (!doc->m_bExisting &&
        AfxMessageBox(QStringLiteral("Course has been diaried successfully, do you wish to enter additional details "
                                     "for this course?"),
                      MB_YESNO | MB_ICONQUESTION) == IDYES)
        OpenCourseRecord(doc->m_nCourseID);
    return true;
}

void CCourseView::OnSave()
{
    // A refused save leaves the window open with what was typed. After a successful one the
    // modified flag is already cleared when the close begins.
    if (SaveRecord())
        OnCloseButton(this);
}
