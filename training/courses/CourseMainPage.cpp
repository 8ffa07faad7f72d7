#include "CourseMainPage.h"

#include "BeginSave.h"
#include "CalendarDlg.h"
#include "CourseChanges.h"
#include "CourseDoc.h"
#include "CourseRecordWindows.h"
#include "CourseView.h"
#include "DBException.h"
#include "DataExchange.h"
#include "DateFunctions.h"
#include "EmpDoc.h"
#include "EmpRecordWindows.h"
#include "Exchange.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "OnCloseButton.h"
#include "PlaceRecordWindows.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "TotalSets.h"
#include "TrainingIds.h"

#include <QLineEdit>

namespace {

void ShowNumber(CDataExchange* pDX, int id, double value)
{
    QString text = QString::number(value, 'f', 2);
    DDX_Text(pDX, id, text);
}

// The Training pages of the open windows of the course's delegates show its status and
// dates: they are read again after the course changed as a whole.
void RefreshCourseDelegatesWindows(long courseId)
{
    CLongTotalSet delegates;
    if (!OpenSet(QStringLiteral("SELECT [EmployeeID] AS [Total] FROM [DelegatePlace] WHERE [DiariedCourseID] = %1")
                     .arg(courseId),
                 &delegates, CRecordset::forwardOnly, CRecordset::readOnly))
        return;
    for (; !delegates.IsEOF(); delegates.MoveNext())
        if (CEmpDoc* doc = FindOpenEmployeeDoc(delegates.m_Total))
            doc->RefreshCourseBookings();
}

} // namespace

CCourseMainPage::CCourseMainPage() : CRecordWindowPage(IDD)
{
    SetCaption(QStringLiteral("Main"));
    OnCommand(IDC_CANCEL_COURSE, &CCourseMainPage::OnCancelCourse);
    OnCommand(IDC_RESCHEDULE, &CCourseMainPage::OnReschedule);
    OnCommand(IDC_DELETE_COURSE, &CCourseMainPage::OnDeleteCourse);
}

bool CCourseMainPage::OnInitDialog()
{
    CRecordWindowPage::OnInitDialog();
    m_bInitialised = true;
    return true;
}

void CCourseMainPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_CODE, m_strCode);
    DDX_Text(pDX, IDC_DESCRIPTION, m_strDescription);
    DDX_Text(pDX, IDC_STATUS, m_strStatus);
    if (!pDX->m_bSaveAndValidate) {
        QString start = StoredDateToDisplay(m_strStart);
        QString end = StoredDateToDisplay(m_strEnd);
        DDX_Text(pDX, IDC_START, start);
        DDX_Text(pDX, IDC_END, end);
        ShowNumber(pDX, IDC_DURATION, m_dDuration);
        EnableDlgItem(IDC_CANCEL_COURSE, m_strStatus == LoadResString(IDS_SCHEDULED));
    }
}

void CCourseMainPage::RecordToPage(CDocument* document)
{
    const CDiariedCourseSet& set = static_cast<CCourseDoc*>(document)->m_courseSet;
    m_strCode = set.m_CourseCode;
    m_strDescription = set.m_Description;
    m_strStatus = set.m_Status;
    m_strStart = set.m_StartDate;
    m_strEnd = set.m_EndDate;
    m_dDuration = set.m_Duration;
}

void CCourseMainPage::PageToRecord()
{
    CCourseDoc* doc = CourseDocOf(this);
    if (!doc)
        return;
    CDiariedCourseSet& set = doc->m_courseSet;
    set.m_StartDate = m_strStart;
    set.m_EndDate = m_strEnd;
    set.m_Duration = float(m_dDuration);
    set.m_Status = m_strStatus;
}

long CCourseMainPage::CourseId() const
{
    const CCourseDoc* doc = CourseDocOf(this);
    return doc ? doc->m_nCourseID : 0;
}

bool CCourseMainPage::PlaceWindowOpen() const
{
    if (!IsAnyPlaceRecordOpen(CourseId()))
        return false;
    AfxMessageBox(LoadResString(272), MB_OK);
    return true;
}

void CCourseMainPage::ReloadCourse()
{
    if (CCourseDoc* doc = CourseDocOf(this)) {
        try {
            doc->m_courseSet.Requery();
        } catch (const CDBException& e) {
            AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        }
    }
}

void CCourseMainPage::ShowStoredStatus()
{
    CDiariedCourseSet stored;
    if (!OpenSet(QStringLiteral("DiariedCourse WHERE DiariedCourseID = %1").arg(CourseId()), &stored,
                 CRecordset::snapshot, CRecordset::readOnly) ||
        stored.IsEOF())
        return;
    m_strStatus = stored.m_Status;
    if (IsCreated())
        UpdateData(false);
}

void CCourseMainPage::OnCancelCourse()
{
    if (PlaceWindowOpen())
        return;
    // What the questions are asked on; the cancel stores nothing once that has changed.
    RowTexts asked;
    if (!ReadCourseForCancel(CourseId(), &asked) ||
        AfxMessageBox(LoadResString(286), MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return;
    if (HasCostsOrActions(asked) && AfxMessageBox(LoadResString(252), MB_OKCANCEL) != IDOK)
        return;
    if (!CancelCourse(CourseId(), asked)) {
        // Refused (another user's status, places, costs or actions among the reasons): the
        // window shows the course as stored.
        ShowStoredCourse();
        return;
    }
    m_strStatus = LoadResString(IDS_CANCELLED);
    ReloadCourse();
    UpdateData(false);
    RefreshCourseDelegatesWindows(CourseId());
}

void CCourseMainPage::OnReschedule()
{
    if (PlaceWindowOpen())
        return;
    // A refusal that leaves the course as the page read it (another user's save held the
    // database, a write refused) puts the dates up again as typed, until they are stored or
    // the user cancels; one after another user's change shows the course as stored, as the
    // typing was made over dates that are no longer the course's.
    QString start = m_strStart;
    QString end = m_strEnd;
    double duration = m_dDuration;
    for (;;) {
        CEnterCourseDatesDlg dates(this);
        dates.m_strStart = start;
        dates.m_strEnd = end;
        dates.m_dDuration = duration;
        if (dates.DoModal() != IDOK)
            return;
        start = dates.m_strStart;
        end = dates.m_strEnd;
        duration = dates.m_dDuration;
        // The question names the way the course moves: "forward" for a course moved back
        // would have the user agree to the opposite of what is done.
        const qint64 days = StoredDateToQDate(m_strStart).daysTo(StoredDateToQDate(start));
        const QString question =
            days > 0 ? LoadResString(273)
                     : QStringLiteral("There are open actions attached to this course.  Should the system "
                                      "automatically move back the date of these actions by the amount that the "
                                      "course itself has been moved back?");
        const bool move = days != 0 && CourseHasOpenActions(CourseId()) &&
                          AfxMessageBox(question, MB_YESNO) == IDYES;
        if (RescheduleCourse(CourseId(), {m_strStart, m_strEnd, float(m_dDuration)}, m_strStatus,
                             {start, end, float(duration)}, move) ||
            !MayAskAgainAfterRefusal() || !StoredAsRead())
            break;
    }
    ShowStoredCourse();
}

bool CCourseMainPage::StoredAsRead() const
{
    CDiariedCourseSet stored;
    return OpenSet(QStringLiteral("DiariedCourse WHERE DiariedCourseID = %1").arg(CourseId()), &stored,
                   CRecordset::snapshot, CRecordset::readOnly) &&
           !stored.IsEOF() && StoredDateToQDate(stored.m_StartDate) == StoredDateToQDate(m_strStart) &&
           StoredDateToQDate(stored.m_EndDate) == StoredDateToQDate(m_strEnd) &&
           stored.m_Duration == float(m_dDuration) && stored.m_Status == m_strStatus;
}

void CCourseMainPage::ShowStoredCourse()
{
    ReloadCourse();
    if (const CCourseDoc* doc = CourseDocOf(this); doc && !doc->m_courseSet.IsEOF()) {
        m_strStart = doc->m_courseSet.m_StartDate;
        m_strEnd = doc->m_courseSet.m_EndDate;
        m_dDuration = doc->m_courseSet.m_Duration;
        m_strStatus = doc->m_courseSet.m_Status;
    }
    if (CCourseView* view = CourseViewOf(this))
        view->SetCaption(false);
    if (CCourseDoc* doc = CourseDocOf(this)) {
        doc->RefreshDelegates();
        doc->RefreshCosts();
    }
    UpdateData(false);
    RefreshCourseDelegatesWindows(CourseId());
}

void CCourseMainPage::OnDeleteCourse()
{
    if (AfxMessageBox(LoadResString(251), MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return;
    CCourseDoc* doc = CourseDocOf(this);
    if (!doc)
        return;
    // What keeps the course is counted under its hold, so that a place, cost or action another
    // user stores meanwhile is either counted or waits until the course is gone.
    if (!DeleteCourse(CourseId()) && CountRows(QStringLiteral("DiariedCourse WHERE DiariedCourseID = %1")
                                                   .arg(CourseId())) != 0)
        return;
    // Deleted, here or by another user: the window has nothing left to show.
    doc->SetModifiedFlag(false);
    if (CCourseView* view = CourseViewOf(this))
        OnCloseButton(view);
}

CEnterCourseDatesDlg::CEnterCourseDatesDlg(QWidget* parent) : CDialog(IDD, parent)
{
    for (auto [button, edit] : {std::pair{int(IDC_START_CAL), int(CCourseMainPage::IDC_START)},
                                std::pair{int(IDC_END_CAL), int(CCourseMainPage::IDC_END)}})
        OnCommand(button, [this, edit] {
            PickDate(this, GetDlgItem<QLineEdit>(edit));
        });
}

bool CEnterCourseDatesDlg::OnInitDialog()
{
    for (int id : {int(CCourseMainPage::IDC_START), int(CCourseMainPage::IDC_END)})
        if (auto* edit = GetDlgItem<CMaskedEdit>(id))
            edit->SetMask(LoadResString(IDS_DATE_MASK));
    return CDialog::OnInitDialog();
}

void CEnterCourseDatesDlg::DoDataExchange(CDataExchange* pDX)
{
    // The duration is stored as a single: shown with a single's digits, 2.2 is not
    // 2.20000004768372.
    if (pDX->m_bSaveAndValidate) {
        DDX_Text(pDX, CCourseMainPage::IDC_DURATION, m_dDuration);
    } else {
        QString duration = QString::number(m_dDuration, 'g', 6);
        DDX_Text(pDX, CCourseMainPage::IDC_DURATION, duration);
    }
    DDV_MinMaxDouble(pDX, m_dDuration, 0.01, 365);
    if (pDX->m_bSaveAndValidate) {
        DDV_Required(pDX, CCourseMainPage::IDC_START, QStringLiteral("A start date must be specified for this course."));
        DDV_Required(pDX, CCourseMainPage::IDC_END, QStringLiteral("An end date must be specified for this course."));
    }
    DDX_MaskDate(pDX, CCourseMainPage::IDC_START, m_strStart, QStringLiteral("Invalid date."), true, true);
    DDX_MaskDate(pDX, CCourseMainPage::IDC_END, m_strEnd, QStringLiteral("Invalid date."), true, true);
    if (pDX->m_bSaveAndValidate)
        DDV_DateRange(pDX, CCourseMainPage::IDC_START, CCourseMainPage::IDC_END, QStringLiteral("Invalid date range."));
}

void CEnterCourseDatesDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    if (AfxMessageBox(LoadResString(285), MB_OKCANCEL) != IDOK)
        return;
    EndDialog(IDOK);
}
