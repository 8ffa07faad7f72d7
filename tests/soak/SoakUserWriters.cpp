// The soak user's saves of an employee's other rows (his history records, training profiles
// and needs), of the courses (a new course, a cost or an action of a place, a course moved,
// cancelled or marked completed), of the diary and of the global holiday and reports-to
// changes: each through the window, sheet or run the program gives the user for it.

#include "SoakUser.h"

#include "AppraisalDlg.h"
#include "BenefitDlg.h"
#include "CarHisDlg.h"
#include "CompletedCoursesDlg.h"
#include "Control.h"
#include "CourseChanges.h"
#include "CourseDoc.h"
#include "CourseRecordWindows.h"
#include "CourseView.h"
#include "DBException.h"
#include "Database.h"
#include "DiaryActionSheet.h"
#include "DisciplineDlg.h"
#include "EmpDoc.h"
#include "EmpPageTable.h"
#include "EmpPageTrainingNeeds.h"
#include "EmpPageTrainingProfiles.h"
#include "EmpRecordWindows.h"
#include "EmpView.h"
#include "EmployeeTrainingNeedMaintSheet.h"
#include "GrievanceDlg.h"
#include "HistoryPage.h"
#include "HistoryRecordDlg.h"
#include "HolYearCloseRun.h"
#include "HolidayAllocationRun.h"
#include "KybApp.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "NewCourseInitialPage.h"
#include "NewCourseMainPage.h"
#include "NotesDlg.h"
#include "OdbcStatement.h"
#include "PickNameDlg.h"
#include "PropertySheetEX.h"
#include "QualificationDlg.h"
#include "ReportsToRun.h"
#include "SoakDatabase.h"
#include "SoakThrows.h"
#include "SoakWindows.h"
#include "TrainingCostMaintSheet.h"
#include "TrainingSheets.h"
#include "TypedListCtrl.h"
#include "ActionMaintPage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>

namespace {

// One history record of the employee's other pages: its page, the columns of its row (the tag,
// the day typed), and what a user types besides.
struct SoakRecordKind
{
    const char* action;
    EmpPage page;
    const char* table;
    const char* tagColumn;
    const char* dayColumn;
    int dayControl;
    int tagControl;
    std::function<void(CHistoryRecordDlg*, int)> fill; // with a number for a choice
};

const std::vector<SoakRecordKind>& SoakRecordKinds()
{
    static const std::vector<SoakRecordKind> kinds = {
        {"note", EmpPage::Notes, "e-notes", "Details", "ndate", CNotesDlg::IDC_DATE, CNotesDlg::IDC_DETAILS,
         [](CHistoryRecordDlg* dlg, int n) { SoakPick(dlg, CNotesDlg::IDC_CATEGORY, n); }},
        {"benefit", EmpPage::Benefit2, "e-benefit", "Notes", "StartDate", CBenefitDlg::IDC_START,
         CBenefitDlg::IDC_NOTES, [](CHistoryRecordDlg* dlg, int n) { SoakPick(dlg, CBenefitDlg::IDC_BENEFIT, n); }},
        {"car", EmpPage::CarHistory, "e-carhistory", "Details", "DateIssued", CCarHisDlg::IDC_ISSUED,
         CCarHisDlg::IDC_DETAILS,
         [](CHistoryRecordDlg* dlg, int) { dlg->SetDlgItemText(CCarHisDlg::IDC_MAKE, QStringLiteral("Soak motors")); }},
        {"appraisal", EmpPage::Appraisal, "e-appraisal", "Notes", "rdate", CAppraisalDlg::IDC_REVIEW,
         CAppraisalDlg::IDC_NOTES,
         [](CHistoryRecordDlg* dlg, int) { dlg->SetDlgItemText(CAppraisalDlg::IDC_DONE_BY, QStringLiteral("Soak")); }},
        {"qualification", EmpPage::Qualifications, "e-qualifications", "Notes", "DatePassed",
         CQualificationDlg::IDC_PASSED, CQualificationDlg::IDC_NOTES,
         [](CHistoryRecordDlg* dlg, int n) {
             SoakPick(dlg, CQualificationDlg::IDC_QUALIFICATION, n);
             SoakPick(dlg, CQualificationDlg::IDC_SUBJECT, n / 7);
         }},
        {"discipline", EmpPage::Disciplinary, "e-discipline", "ProblemDesc", "ActDate", CDisciplineDlg::IDC_ACT_DATE,
         CDisciplineDlg::IDC_DESCRIPTION, [](CHistoryRecordDlg*, int) {}},
        {"grievance", EmpPage::Grievances, "e-griev", "Details", "grdate", CGrievanceDlg::IDC_DATE,
         CGrievanceDlg::IDC_DETAILS, [](CHistoryRecordDlg*, int) {}},
    };
    return kinds;
}

} // namespace

QStringList SoakUser::TaggedRecordQueries()
{
    QStringList queries;
    for (const SoakRecordKind& kind : SoakRecordKinds())
        queries << QStringLiteral("%1\tSELECT [%2], [empid], [%3], 0 FROM [%4]")
                       .arg(QLatin1String(kind.action), QLatin1String(kind.tagColumn), QLatin1String(kind.dayColumn),
                            QLatin1String(kind.table));
    return queries;
}

// A day of the user's own for a record keyed by the employee and its day: every user has his
// own years, and each of his saves its own day in them, so that no two saves type one key.
QDate SoakUser::OwnDay()
{
    return QDate(1960, 1, 1).addDays(m_options.user * 3000 + m_saves);
}

// The user opens the record window of one of the employees (most often one of the new ones,
// which the delete meets), goes to one of the other history pages, presses Add, types the day,
// the tag and what the record needs, and presses OK; a refused one is cancelled.
void SoakUser::AddHistoryRecord(CKybApp& app, bool keptOpen)
{
    const auto& kinds = SoakRecordKinds();
    const SoakRecordKind& kind =
        kinds.at(static_cast<size_t>(std::uniform_int_distribution<int>(0, int(kinds.size()) - 1)(m_random)));
    SoakEntry entry = NewEntry(QLatin1String(kind.action));
    // The newest has the highest id: the one a new employee would be given were an id given
    // twice.
    const auto made = keptOpen ? NewEmployees() : QList<std::pair<long, QString>>();
    if (!made.isEmpty()) {
        entry.empid = made.last().first;
        entry.person = made.last().second;
    } else {
        PickEmployee(entry, 0.6);
    }
    const QDate day = OwnDay();
    entry.from = day.toString(Qt::ISODate);
    const int choice = std::uniform_int_distribution<int>(0, 1000)(m_random);
    const size_t thrown = SoakThrownCount();
    auto* history = dynamic_cast<CHistoryPage*>(OpenRecordPage(app, entry, kind.page));
    if (!history)
        return;
    QString keptNote;
    if (!made.isEmpty())
        keptNote = KeptOpenWhileReplaced(entry.empid, entry.person);
    SaveThroughDialog(entry, [history] { history->OnAdd(); }, [&](CHistoryRecordDlg* dlg) {
        kind.fill(dlg, choice);
        SoakSetText(dlg, kind.dayControl, SoakTyped(day));
        dlg->SetDlgItemText(kind.tagControl, entry.tag);
    });
    Finish(entry, thrown);
    if (!keptNote.isEmpty())
        entry.messages << keptNote;
    Log(entry);
    app.CloseAllDocuments(true);
    QCoreApplication::processEvents();
}

// The user leaves the employee's page open for up to six seconds: until another user has
// deleted him and, within three seconds more, a new employee holds his id, as the user's
// worker connection sees it. The soak's note of what happened meanwhile; empty when nothing
// did.
QString SoakUser::KeptOpenWhileReplaced(long empid, const QString& person)
{
    QElapsedTimer open;
    open.start();
    qint64 deletedAt = -1;
    QString holder;
    while (open.elapsed() < 6000 && (deletedAt < 0 || open.elapsed() - deletedAt < 3000)) {
        QCoreApplication::processEvents();
        QThread::msleep(100);
        const QString now = ReadBack(QStringLiteral("SELECT [Surname] FROM [Employee] WHERE [empid] = %1").arg(empid));
        if (now == QLatin1String("(unread)"))
            continue;
        if (now == QLatin1String("(none)") && deletedAt < 0)
            deletedAt = open.elapsed();
        if (now != QLatin1String("(none)") && now != person) {
            holder = now;
            break;
        }
    }
    if (!holder.isEmpty())
        return QStringLiteral("(the page stayed open while he was deleted and his id given to %1)").arg(holder);
    return deletedAt >= 0 ? QStringLiteral("(the page stayed open while he was deleted)") : QString();
}

// The Training Profiles page's Add: a profile picked in its dialog and given with its needs.
// The page shows nothing when the profile was given; a refusal is shown.
void SoakUser::GiveTrainingProfile(CKybApp& app)
{
    SoakEntry entry = NewEntry(QStringLiteral("training profile"));
    PickEmployee(entry, 0.6);
    const int choice = std::uniform_int_distribution<int>(0, 100)(m_random);
    const size_t thrown = SoakThrownCount();
    auto* page = dynamic_cast<CEmpPageTrainingProfiles*>(OpenRecordPage(app, entry, EmpPage::TrainingProfiles));
    if (!page)
        return;
    bool shown = false;
    const SoakOnNextModal<CNewTrainingProfileDlg> answer([&](CNewTrainingProfileDlg* dlg) {
        shown = true;
        SoakPick(dlg, CNewTrainingProfileDlg::IDC_PROFILE, choice);
        entry.from = GetWindowText(FindControl(dlg, CNewTrainingProfileDlg::IDC_PROFILE));
        if (auto* ok = qobject_cast<QPushButton*>(FindControl(dlg, IDOK)))
            ok->click();
        else
            dlg->OnOK();
    });
    const int before = page->List() ? page->List()->GetRowCount() : 0;
    Timed(entry, [&] {
        page->OnAddProfile();
        return page->List() && page->List()->GetRowCount() > before;
    });
    if (!shown)
        entry.messages.prepend(QStringLiteral("(the profile dialog did not open)"));
    Finish(entry, thrown);
    Log(entry);
    app.CloseAllDocuments(true);
    QCoreApplication::processEvents();
}

// The Training Needs page's Add: an ad hoc need named by the save's tag, through the need sheet.
void SoakUser::AddTrainingNeed(CKybApp& app)
{
    SoakEntry entry = NewEntry(QStringLiteral("training need"));
    PickEmployee(entry, 0.6);
    const size_t thrown = SoakThrownCount();
    auto* page = dynamic_cast<CEmpPageTrainingNeeds*>(OpenRecordPage(app, entry, EmpPage::TrainingNeeds));
    if (!page)
        return;
    SaveThroughNeedSheet(entry, [page] { page->OnAdd(); }, [&](CEmployeeTrainingNeedMaintSheet* sheet) {
        CPropertyPage* main = sheet->GetActivePage();
        if (auto* adHoc = qobject_cast<QAbstractButton*>(FindControl(main, CEmployeeTrainingNeedMainPage::IDC_AD_HOC_KIND)))
            adHoc->click();
        SoakSetText(main, CEmployeeTrainingNeedMainPage::IDC_AD_HOC_NEED, entry.tag);
    });
    Finish(entry, thrown);
    Log(entry);
    app.CloseAllDocuments(true);
    QCoreApplication::processEvents();
}

void SoakUser::SaveThroughNeedSheet(SoakEntry& entry, const std::function<void()>& command,
                                    const std::function<void(CEmployeeTrainingNeedMaintSheet*)>& fill)
{
    bool shown = false;
    const SoakOnNextModal<CEmployeeTrainingNeedMaintSheet> answer([&](CEmployeeTrainingNeedMaintSheet* sheet) {
        shown = true;
        fill(sheet);
        Timed(entry, [&] { return SoakPressOk(sheet); });
    });
    command();
    if (!shown) {
        entry.outcome = SoakEntry::Outcome::Refused;
        entry.messages = m_messages;
        entry.messages.prepend(QStringLiteral("(the need sheet did not open)"));
    }
}

// A place of one of the soak's courses, as its window shows it: a cost of the place or of the
// course, or an action of the place, added through the sheet its page opens.
void SoakUser::AddPlaceCostOrAction()
{
    QList<std::pair<long, long>> places;
    try {
        OdbcStatement st(*m_worker);
        st.execDirect(m_worker->rewriter().rewrite(
            QStringLiteral("SELECT [DiariedCourseID], [EmployeeID] FROM [DelegatePlace] WHERE [DiariedCourseID] >= %1 "
                           "ORDER BY [DiariedCourseID], [EmployeeID]")
                .arg(SoakDatabase::kFirstCourse)));
        while (st.fetch())
            places.append({st.getText(1).toLong(), st.getText(2).toLong()});
    } catch (const CDBException&) {
        return; // a look another user's save held up
    }
    if (places.isEmpty())
        return;
    const auto [course, empid] = places.at(std::uniform_int_distribution<qsizetype>(0, places.size() - 1)(m_random));
    const int which = std::uniform_int_distribution<int>(0, 2)(m_random);
    SoakEntry entry = NewEntry(which == 0 ? QStringLiteral("course cost")
                                          : which == 1 ? QStringLiteral("place cost") : QStringLiteral("place action"));
    entry.empid = which == 0 ? 0 : empid;
    entry.person = m_names.value(empid);
    entry.from = QString::number(course);
    const size_t thrown = SoakThrownCount();
    bool shown = false;
    const SoakOnNextModal<CPropertySheet> answer([&](CPropertySheet* sheet) {
        shown = true;
        FillCostOrAction(sheet->GetActivePage(), which < 2, entry.tag);
        SoakPressOk(sheet);
    });
    Timed(entry, [&] {
        return which < 2 ? OpenCourseCostSheet(QStringLiteral("ADD"), course, which == 0 ? 0 : empid, 0)
                         : OpenCourseActionSheet(QStringLiteral("ADD"), course, empid, 0);
    });
    if (!shown)
        entry.messages.prepend(QStringLiteral("(the sheet did not open)"));
    Finish(entry, thrown);
    Log(entry);
}

// A cost sheet's or an action sheet's main page filled as the user types it: a cost of today
// described by the tag, to the training manager's budget, under the soak's analysis codes; an
// action of today chosen by the save's number.
void SoakUser::FillCostOrAction(CPropertyPage* main, bool cost, const QString& tag)
{
    const QDate today = QDate::currentDate();
    if (!cost) {
        // Never one of the actions the soak's standard courses name ("Soak ..."): those are
        // the course's own, at their offset from its start, which a rule of the list reads.
        auto* actions = qobject_cast<QComboBox*>(FindControl(main, CActionMainPage::IDC_ACTION));
        for (int next = 0; next <= (actions ? actions->count() : 0); ++next) {
            SoakPick(main, CActionMainPage::IDC_ACTION, m_saves + next);
            if (!actions || !actions->currentText().startsWith(QLatin1String("Soak ")))
                break;
        }
        SoakSetText(main, CActionMainPage::IDC_ACTION_DATE, SoakTyped(today));
        return;
    }
    SoakSetText(main, CTrainingCostMainPage::IDC_DATE, SoakTyped(today));
    SoakSetText(main, CTrainingCostMainPage::IDC_DESCRIPTION, tag.right(50));
    if (auto* holders = qobject_cast<QComboBox*>(FindControl(main, CTrainingCostMainPage::IDC_HOLDER))) {
        holders->setCurrentIndex(holders->findText(QStringLiteral("Training Manager")));
        emit holders->activated(holders->currentIndex());
    }
    SoakSetText(main, CTrainingCostMainPage::IDC_COST, QStringLiteral("%1.00").arg(m_saves % 90 + 10));
    for (int id : {int(CTrainingCostMainPage::IDC_ANALYSIS1), int(CTrainingCostMainPage::IDC_ANALYSIS2)})
        if (auto* codes = qobject_cast<QComboBox*>(FindControl(main, id))) {
            codes->setCurrentIndex(codes->findText(QStringLiteral("SOAK")));
            emit codes->activated(codes->currentIndex());
        }
}

// A new course of the soak's own code through the new-course window, on a day of the run far
// ahead: its standard actions are made with it.
void SoakUser::NewCourse(CKybApp& app, const QString& code, const QString& action, int year, int maximum)
{
    SoakEntry entry = NewEntry(action);
    entry.person = code;
    const QDate start = QDate(year, 1, 1).addDays(std::uniform_int_distribution<int>(0, 300)(m_random));
    entry.from = start.toString(Qt::ISODate);
    const size_t thrown = SoakThrownCount();
    CCourseDoc* doc = NewCourseRecord();
    CCourseView* view = doc ? doc->GetCourseView() : nullptr;
    if (!view) {
        entry.messages = m_messages;
        entry.messages.prepend(QStringLiteral("(the new-course window did not open)"));
        Finish(entry, thrown);
        Log(entry);
        app.CloseAllDocuments(true);
        return;
    }
    auto* initial = static_cast<CNewCourseInitialPage*>(view->GetPage(CCourseView::NewInitial));
    auto* main = static_cast<CNewCourseMainPage*>(view->GetPage(CCourseView::NewMain));
    initial->m_nChoice = 1;
    initial->m_strCode = code;
    // One description for each code: the program asks again for an ad hoc code used before
    // with another one, and refuses a description used with another code.
    initial->m_strDescription = code == SoakDatabase::NewCourseCode() ? QStringLiteral("Soak new course")
                                                                        : QStringLiteral("Soak course ") + code;
    if (initial->IsCreated())
        initial->UpdateData(false);
    // Step 1's Next, then step 2 typed and saved, as the user goes: Next checks step 1 and
    // starts step 2 afresh, so what was typed there before would be lost.
    Timed(entry, [&] {
        view->GetSheet()->RouteCommand(ID_WIZNEXT);
        if (view->GetSheet()->GetActivePage() != main)
            return false;
        main->m_strStart = start.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        main->m_strEnd = start.addDays(1).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        main->m_dDuration = 2;
        main->m_nMaximumPlaces = maximum;
        main->UpdateData(false);
        return view->SaveRecord();
    });
    Finish(entry, thrown);
    Log(entry);
    app.CloseAllDocuments(true);
    QCoreApplication::processEvents();
}

// One of the courses the users diaried, moved on a week with its open actions from its window
// (read as it opened, so that another user's move may come first), moved into the past by
// whole weeks (so that the completed-courses mark finds it), or cancelled with its places.
void SoakUser::ChangeCourse()
{
    QList<std::pair<long, QString>> courses;
    try {
        OdbcStatement st(*m_worker);
        st.execDirect(m_worker->rewriter().rewrite(
            QStringLiteral("SELECT [DiariedCourseID], [StartDate] FROM [DiariedCourse] WHERE [CourseCode] = '%1' AND "
                           "[Status] <> 'Cancelled' ORDER BY [DiariedCourseID]")
                .arg(SoakDatabase::NewCourseCode())));
        while (st.fetch())
            courses.append({st.getText(1).toLong(), st.getText(2)});
    } catch (const CDBException&) {
        return;
    }
    if (courses.isEmpty())
        return;
    // Most often the newest, so that two users' moves meet on it.
    const auto [id, start] = std::bernoulli_distribution(0.8)(m_random)
                                 ? courses.last()
                                 : courses.at(std::uniform_int_distribution<qsizetype>(0, courses.size() - 1)(m_random));
    CourseForBooking course;
    course.id = id;
    course.code = SoakDatabase::NewCourseCode();
    course.start = start;
    const int which = std::uniform_int_distribution<int>(0, 3)(m_random);
    if (which == 0)
        return CancelFromWindow(course, QStringLiteral("course cancel"));
    if (which < 3)
        return MoveFromWindow(course, QStringLiteral("course move"), [](const QDate&) { return 1; });
    // Back far enough that it ended ten days or more ago.
    MoveFromWindow(course, QStringLiteral("course move"), [](const QDate& shown) {
        return -std::max(1, int((QDate::currentDate().addDays(-10).daysTo(shown) + 7) / 7));
    });
}

// The reminder of courses that have ended: every one it lists is marked completed with its
// places and its delegates' needs.
void SoakUser::MarkCompletedCourses()
{
    SoakEntry entry = NewEntry(QStringLiteral("completed mark"));
    const size_t thrown = SoakThrownCount();
    bool shown = false;
    const SoakOnNextModal<CCompletedCoursesDlg> answer([&](CCompletedCoursesDlg* dlg) {
        shown = true;
        Timed(entry, [dlg] {
            if (auto* ok = qobject_cast<QPushButton*>(FindControl(dlg, IDOK)))
                ok->click();
            else
                dlg->OnOK();
            QCoreApplication::processEvents();
            return !dlg->isVisible();
        });
        if (dlg->isVisible())
            static_cast<QDialog*>(dlg)->reject();
    });
    CCompletedCoursesDlg reminder;
    reminder.ShowIfDue();
    if (!shown)
        return; // no course had ended
    Finish(entry, thrown);
    Log(entry);
}

// An action in the personnel diary for an employee, through the diary's action sheet.
void SoakUser::AddDiaryAction()
{
    SoakEntry entry = NewEntry(QStringLiteral("diary action"));
    PickEmployee(entry, 0.3);
    const size_t thrown = SoakThrownCount();
    CDiaryActionSheet sheet(QStringLiteral("Add Action"));
    sheet.SetMode(QStringLiteral("ADD"));
    sheet.SetEmpID(entry.empid);
    if (!OpenSet(QString(), &sheet.m_set))
        return;
    const SoakOnNextModal<CDiaryActionSheet> answer([&](CDiaryActionSheet* s) {
        SoakPick(&s->m_mainPage, CDiaryActionMainPage::IDC_ACTION, m_saves);
        if (QPushButton* ok = s->GetButton(IDOK))
            ok->click();
        QCoreApplication::processEvents();
        if (s->isVisible())
            if (QPushButton* cancel = s->GetButton(IDCANCEL))
                cancel->click();
    });
    Timed(entry, [&] { return sheet.RunAndSave(); });
    Finish(entry, thrown);
    Log(entry);
}

// The global holiday allocation over the shared employees: one to three days in the coming
// weeks, as the holiday dialogs book them, run as its wizard runs it on its worker's connection.
void SoakUser::AllocateHolidays()
{
    QDate from = QDate::currentDate().addDays(std::uniform_int_distribution<int>(1, 40)(m_random));
    while (from.dayOfWeek() > 5)
        from = from.addDays(1);
    const int days = std::uniform_int_distribution<int>(1, 3)(m_random);
    const QString tag = NextTag(QStringLiteral("allocation"));
    HolidayAllocation holiday{from.toString(QStringLiteral("yyyy-MM-dd 00:00:00")),
                              from.addDays(days - 1).toString(QStringLiteral("yyyy-MM-dd 00:00:00")), double(days), tag};
    QList<qint32> empids;
    for (long empid : m_options.employees)
        empids << qint32(empid);
    SoakEntry entry;
    entry.user = m_options.user;
    entry.action = QStringLiteral("allocation");
    entry.tag = tag;
    entry.from = from.toString(Qt::ISODate);
    entry.amount = days;
    m_messages.clear();
    RunAllocation(entry, holiday, empids);
}

// The allocation run as its wizard runs it on its worker's connection, the days typed or,
// now and then, counted for each employee by his working pattern; logged once for each
// employee it booked (once, with no employee, when it booked none).
void SoakUser::RunAllocation(SoakEntry& entry, HolidayAllocation holiday, const QList<qint32>& empids)
{
    holiday.counted = std::bernoulli_distribution(0.5)(m_random);
    CHolidayAllocationRun run(holiday, empids, QString(), false);
    const size_t thrown = SoakThrownCount();
    const bool done = Timed(entry, [&] { return run.Run(*m_worker); });
    Finish(entry, thrown);
    SoakEntry refused = entry;
    refused.messages.prepend(run.Error());
    if (!done && !run.Stopped()) {
        Log(refused);
        return;
    }
    // A run stopped after its first batches keeps their bookings: logged as stored, and the
    // rest of the run as refused.
    entry.outcome = SoakEntry::Outcome::Stored;
    for (const HolidayAllocationLine& line : run.Updated()) {
        entry.empid = line.empid;
        Log(entry);
    }
    if (!done)
        Log(refused);
    else if (run.Updated().empty()) {
        entry.empid = 0;
        Log(entry);
    }
}

// The global reports-to update: the shared employees given one of them (or one of the new
// employees) as their manager, run as its wizard runs it.
void SoakUser::UpdateReportsTo()
{
    SoakEntry entry = NewEntry(QStringLiteral("reports to"));
    PickEmployee(entry, 0.5);
    QList<qint32> empids;
    for (long empid : m_options.employees)
        if (empid != entry.empid)
            empids << qint32(empid);
    CReportsToRun run(entry.empid, entry.person, empids, QString(), false);
    const size_t thrown = SoakThrownCount();
    const bool done = Timed(entry, [&] { return run.Run(*m_worker); });
    Finish(entry, thrown);
    // A run stopped after its first batches gave their employees the manager: logged as
    // stored, and the rest of the run as refused.
    if (!done && run.Stopped()) {
        SoakEntry stored = entry;
        stored.outcome = SoakEntry::Outcome::Stored;
        Log(stored);
    }
    if (!done)
        entry.messages.prepend(run.Error());
    Log(entry);
}

// The holiday-year close of the shared employees' company profile for its last year that has
// ended, as the close window runs it on its worker's connection; once closed, a close again
// finds nothing open and changes nothing.
void SoakUser::CloseHolidayYear()
{
    HolYearCloseCriteria criteria;
    try {
        OdbcStatement st(*m_worker);
        st.execDirect(m_worker->rewriter().rewrite(
            QStringLiteral("SELECT y.[Profile], y.[YearNo], y.[StartDate], y.[EndDate] FROM [v-holyear] y, [Employee] e "
                           "WHERE e.[empid] = %1 AND y.[Profile] = e.[HolProfile] AND y.[EndDate] < %2 "
                           "ORDER BY y.[EndDate] DESC")
                .arg(m_options.employees.first())
                .arg(QDate::currentDate().toString(QStringLiteral("#yyyy-MM-dd#")))));
        if (!st.fetch())
            return; // a personal profile, or no year has ended
        criteria.profile = st.getText(1);
        criteria.year = st.getText(2);
        criteria.start = st.getText(3);
        criteria.end = st.getText(4);
    } catch (const CDBException&) {
        return;
    }
    CloseYear(criteria, QStringLiteral("year close"));
}

// The close run as the close window runs it on its worker's connection, logged as the action
// with the year.
void SoakUser::CloseYear(const HolYearCloseCriteria& criteria, const QString& action)
{
    SoakEntry entry = NewEntry(action);
    entry.from = criteria.year;
    CHolYearCloseRun run(criteria);
    const size_t thrown = SoakThrownCount();
    const bool closed = Timed(entry, [&] { return run.Close(*m_worker); });
    Finish(entry, thrown);
    if (!closed)
        entry.messages.prepend(run.Error());
    Log(entry);
}
