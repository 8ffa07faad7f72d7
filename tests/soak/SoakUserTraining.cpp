// The training officer: two of them keep the same few courses of codes of their own at once
// through the course windows: diary one, book an employee on it or take him off, add a cost or
// an action of the course or of a place through the sheets its pages open, move it, change its
// maximum places on its Details page (at times below the places booked, which the program lets
// stand), and delete it from its Main page. Each course has a code of its own, so that a cost found on a
// course of another code was saved for one that was deleted and whose id was given again.

#include "SoakUser.h"

#include "CourseChanges.h"
#include "CourseDetailsPage.h"
#include "CourseDoc.h"
#include "CourseMainPage.h"
#include "CourseRecordWindows.h"
#include "CourseView.h"
#include "BaseList.h"
#include "DocTemplate.h"
#include "MDIChildWnd.h"
#include "MainFrame.h"
#include "NewTrainingBudgetDlg.h"
#include "PropertySheetEX.h"
#include "TypedListCtrl.h"
#include "View.h"
#include "DBException.h"
#include "Database.h"
#include "KybApp.h"
#include "OdbcStatement.h"
#include "SoakDatabase.h"
#include "SoakThrows.h"
#include "SoakWindows.h"
#include "TrainingCostMaintSheet.h"
#include "TrainingSheets.h"

#include <QComboBox>
#include <QDateTime>
#include <QThread>

void SoakUser::RunTrainer()
{
    std::uniform_int_distribution<int> pause(20, 250);
    std::uniform_int_distribution<int> which(0, 27);
    int made = 0;
    while (QDateTime::currentMSecsSinceEpoch() < m_options.endMs) {
        const std::vector<CourseForBooking> courses = TrainerCourses();
        const int action = NextAction(which);
        if (action < 0)
            break;
        if (courses.size() < 3 || action < 3) {
            NewCourse(*m_app,
                      QStringLiteral("%1%2-%3")
                          .arg(SoakDatabase::TrainerCodePrefix())
                          .arg(m_options.user)
                          .arg(++made),
                      QStringLiteral("train new course"), 2044, SoakDatabase::kPlacesEach);
        } else {
            // Most often the newest, which has least on it: a delete of it is not refused as in use,
            // and the others' saves on it meet the delete.
            const CourseForBooking& course =
                std::bernoulli_distribution(0.6)(m_random)
                    ? courses.front()
                    : courses.at(std::uniform_int_distribution<size_t>(0, courses.size() - 1)(m_random));
            if (action < 7)
                TrainerBooking(course, false);
            else if (action < 9)
                TrainerBooking(course, true);
            else if (action < 14)
                TrainerCostOrAction(course);
            else if (action < 16 && m_options.eachInTurn) {
                // In turn, a move of the newest after a place booked on it: its place's actions
                // move with it. A booking the other officer's meets may be refused: booked
                // again until the course holds a place's open action.
                const QString openActions =
                    QStringLiteral("SELECT COUNT(*) FROM [DelegatePlace_DelegateAction] WHERE [DiariedCourseID] = %1 "
                                   "AND [Closed] = FALSE")
                        .arg(courses.front().id);
                for (int tries = 0; tries < 4 && ReadBack(openActions).toInt() == 0; ++tries)
                    TrainerBooking(courses.front(), false);
                TrainerMove(courses.front());
            } else if (action < 16)
                TrainerMove(course);
            else if (action < 20 && m_options.eachInTurn) {
                // In turn, the delete comes after the bookings and costs on the newest, which
                // refuse it as in use: a course just made is one it takes.
                NewCourse(*m_app,
                          QStringLiteral("%1%2-%3").arg(SoakDatabase::TrainerCodePrefix()).arg(m_options.user).arg(++made),
                          QStringLiteral("train new course"), 2044, SoakDatabase::kPlacesEach);
                if (const std::vector<CourseForBooking> newest = TrainerCourses(); !newest.empty())
                    TrainerDelete(newest.front());
            } else if (action < 20)
                TrainerDelete(course);
            else if (action < 23)
                TrainerMaximum(course);
            else if (action < 24)
                CancelFromWindow(course, QStringLiteral("train course cancel"));
            else
                TrainerBudget();
        }
        QThread::msleep(static_cast<unsigned long>(pause(m_random)));
    }
}

// The newest few of the officers' courses, as a course window reads them (the maximum it shows
// the one it read).
std::vector<CourseForBooking> SoakUser::TrainerCourses()
{
    std::vector<CourseForBooking> courses;
    try {
        OdbcStatement st(*m_worker);
        st.execDirect(m_worker->rewriter().rewrite(
            QStringLiteral(
                "SELECT [DiariedCourseID], [CourseCode], [StartDate], [EndDate], [Status], [MaximumPlaces] "
                "FROM [DiariedCourse] WHERE [CourseCode] LIKE '%1%' AND [Status] <> 'Cancelled' ORDER BY "
                "[DiariedCourseID] DESC")
                .arg(SoakDatabase::TrainerCodePrefix())));
        while (courses.size() < 4 && st.fetch())
            courses.push_back({st.getText(1).toLong(), st.getText(2), st.getText(3), st.getText(4),
                               st.getText(5), st.getText(6).toInt(), st.getText(6).toInt()});
    } catch (const CDBException&) {
        // A look another user's save held up: nothing this time.
    }
    return courses;
}

// One of the shared employees booked on the course from its window, the window read a moment
// before; or one of its delegates taken off it.
void SoakUser::TrainerBooking(const CourseForBooking& course, bool removing)
{
    SoakEntry entry =
        NewEntry(removing ? QStringLiteral("train unbooking") : QStringLiteral("train booking"));
    entry.from = QString::number(course.id);
    entry.person = course.code;
    if (removing) {
        entry.empid =
            ReadBack(
                QStringLiteral("SELECT MIN([EmployeeID]) FROM [DelegatePlace] WHERE [DiariedCourseID] = %1")
                    .arg(course.id))
                .toLong();
        if (entry.empid == 0)
            return;
    } else {
        entry.empid = m_options.employees.at(
            std::uniform_int_distribution<qsizetype>(0, m_options.employees.size() - 1)(m_random));
    }
    const size_t thrown = SoakThrownCount();
    // The window stands, at times long enough for the other officer to move the course or change
    // its maximum meanwhile.
    QThread::msleep(std::uniform_int_distribution<unsigned>(0, 1000)(m_random));
    const long empid = entry.empid;
    Timed(entry, [&] {
        return removing ? RemoveDelegate(course.id, empid)
                        : BookDelegate(course, [empid] { return empid; }) == empid;
    });
    Finish(entry, thrown);
    Log(entry);
}

// A cost or an action of the course or of one of its places, through the sheet its page opens,
// the sheet standing a moment as the officer types; a cost's description is the save's tag.
void SoakUser::TrainerCostOrAction(const CourseForBooking& course)
{
    const int which = std::uniform_int_distribution<int>(0, 3)(m_random);
    const bool cost = which < 2;
    long empid = 0;
    if (which % 2 == 1) {
        empid = ReadBack(QStringLiteral(
                             "SELECT MAX([EmployeeID]) FROM [DelegatePlace] WHERE [DiariedCourseID] = %1")
                             .arg(course.id))
                    .toLong();
        if (empid == 0)
            return;
    }
    SoakEntry entry = NewEntry(
        cost ? (empid ? QStringLiteral("train place cost") : QStringLiteral("train course cost"))
             : (empid ? QStringLiteral("train place action") : QStringLiteral("train course action")));
    entry.empid = empid;
    entry.from = QString::number(course.id);
    entry.person = course.code;
    const size_t thrown = SoakThrownCount();
    bool shown = false;
    const SoakOnNextModal<CPropertySheet> answer([&](CPropertySheet* sheet) {
        shown = true;
        FillCostOrAction(sheet->GetActivePage(), cost, entry.tag);
        // Most often against the officers' own budget, which the other officer may delete:
        // that save pauses long after its budget check, so that the delete meets it.
        bool ownBudget = false;
        if (cost && std::bernoulli_distribution(0.8)(m_random))
            if (auto* types = qobject_cast<QComboBox*>(FindControl(sheet->GetActivePage(), CTrainingCostMainPage::IDC_TYPE)))
                if (const int at = types->findText(SoakDatabase::BudgetType()); at >= 0) {
                    types->setCurrentIndex(at);
                    emit types->activated(at);
                    ownBudget = true;
                }
        QThread::msleep(std::uniform_int_distribution<unsigned>(100, 400)(m_random));
        const SoakLongPauses longer(ownBudget && m_worker->engine() == SqlEngine::PostgreSQL);
        SoakPressOk(sheet);
    });
    Timed(entry, [&] {
        return cost ? OpenCourseCostSheet(QStringLiteral("ADD"), course.id, empid, 0)
                    : OpenCourseActionSheet(QStringLiteral("ADD"), course.id, empid, 0);
    });
    if (!shown)
        entry.messages.prepend(QStringLiteral("(the sheet did not open)"));
    Finish(entry, thrown);
    Log(entry);
}

// The course moved a week on or back from its window, with its open actions.
void SoakUser::TrainerMove(const CourseForBooking& course)
{
    const int weeks = std::bernoulli_distribution(0.5)(m_random) ? 1 : -1;
    MoveFromWindow(course, QStringLiteral("train course move"), [weeks](const QDate&) { return weeks; });
}

// The course moved from its window's Main page, the window read as it opened and left standing
// a moment (another user may move the course meanwhile): Reschedule, the dates the dialog shows
// (the window's) moved by the weeks given, OK, its open actions moved with it (Yes). Whole
// weeks keep an action's working days from the start. Told stored when the course starts on
// the day typed.
void SoakUser::MoveFromWindow(const CourseForBooking& course, const QString& action,
                              const std::function<int(const QDate&)>& weeks)
{
    auto* page = dynamic_cast<CCourseMainPage*>(OpenCoursePage(course, CCourseView::Main));
    if (!page)
        return;
    SoakEntry entry = NewEntry(action);
    entry.from = QString::number(course.id);
    entry.person = course.code;
    const size_t thrown = SoakThrownCount();
    QThread::msleep(std::uniform_int_distribution<unsigned>(0, 3000)(m_random)); // the window stands
    QString typed;
    const SoakOnNextModal<CEnterCourseDatesDlg> answer([&](CEnterCourseDatesDlg* dlg) {
        const QDate shown = QDate::fromString(dlg->m_strStart.left(10), Qt::ISODate);
        const QDate end = QDate::fromString(dlg->m_strEnd.left(10), Qt::ISODate);
        const int days = shown.isValid() ? 7 * weeks(shown) : 0;
        typed = shown.addDays(days).toString(Qt::ISODate);
        SoakSetText(dlg, CCourseMainPage::IDC_START, SoakTyped(shown.addDays(days)));
        SoakSetText(dlg, CCourseMainPage::IDC_END, SoakTyped(end.addDays(days)));
        dlg->RouteCommand(IDOK);
    });
    m_goingOn = true;
    Timed(entry, [&] {
        page->OnReschedule();
        return !typed.isEmpty() &&
               ReadBack(QStringLiteral("SELECT [StartDate] FROM [DiariedCourse] WHERE [DiariedCourseID] = %1").arg(course.id))
                       .left(10) == typed;
    });
    m_goingOn = false;
    entry.readBack = typed;
    Finish(entry, thrown);
    Log(entry);
    m_app->CloseAllDocuments(true);
    QCoreApplication::processEvents();
}

// The course cancelled from its window's Main page, its questions answered Yes: its places
// cancelled, its costs and actions deleted. Told stored when its status is Cancelled.
void SoakUser::CancelFromWindow(const CourseForBooking& course, const QString& action)
{
    auto* page = dynamic_cast<CCourseMainPage*>(OpenCoursePage(course, CCourseView::Main));
    if (!page)
        return;
    SoakEntry entry = NewEntry(action);
    entry.from = QString::number(course.id);
    entry.person = course.code;
    const size_t thrown = SoakThrownCount();
    QThread::msleep(std::uniform_int_distribution<unsigned>(0, 300)(m_random)); // the window stands
    m_goingOn = true;
    Timed(entry, [&] {
        page->OnCancelCourse();
        return ReadBack(QStringLiteral("SELECT [Status] FROM [DiariedCourse] WHERE [DiariedCourseID] = %1").arg(course.id)) ==
               QLatin1String("Cancelled");
    });
    m_goingOn = false;
    Finish(entry, thrown);
    Log(entry);
    m_app->CloseAllDocuments(true);
    QCoreApplication::processEvents();
}

// The officers' own training budget (SoakDatabase::BudgetType()) of this budget year, kept from
// the Training Budgets list window: deleted when it is there (the program refuses while a
// cost of its year uses it; a cancelled course's costs go with it), else added again through
// Add, its key dialog and its sheet. Told stored when it is gone, or there.
void SoakUser::TrainerBudget()
{
    // A cost against the budget keeps it: the course holding one is cancelled first (its costs
    // go with it), so that the budget may be deleted while the other officer books a cost.
    const QString blocking = ReadBack(
        QStringLiteral("SELECT c.[DiariedCourseID], c.[CourseCode] FROM [DiariedCourse] c WHERE c.[CourseCode] LIKE '%1%' "
                       "AND c.[DiariedCourseID] IN (SELECT [DiariedCourseID] FROM [DiariedCourse_Cost] WHERE [BudgetType] = "
                       "'%2' UNION SELECT [DiariedCourseID] FROM [DelegatePlace_Cost] WHERE [BudgetType] = '%2')")
            .arg(SoakDatabase::TrainerCodePrefix(), SoakDatabase::BudgetType()));
    if (const long id = blocking.toLong(); id != 0) {
        CourseForBooking course;
        course.id = id;
        course.code = ReadBack(QStringLiteral("SELECT [CourseCode] FROM [DiariedCourse] WHERE [DiariedCourseID] = %1").arg(id));
        return CancelFromWindow(course, QStringLiteral("train course cancel"));
    }
    m_messages.clear();
    if (CDocTemplate* window = m_app->GetDocTemplate(QStringLiteral("CTrainingBudgetList")))
        window->OpenDocumentFile();
    CMDIChildWnd* child = m_frame->MDIGetActive();
    CView* view = child ? child->GetActiveView() : nullptr;
    auto* list = view ? view->findChild<CTypedListCtrl*>() : nullptr;
    int row = -1;
    for (int r = 0; list && r < list->GetRowCount() && row < 0; ++r)
        if (list->GetCellText(r, 2) == SoakDatabase::BudgetType())
            row = r;
    if (!list) {
        m_app->CloseAllDocuments(true);
        return;
    }
    const bool adding = row < 0;
    if (!adding)
        list->SelectRow(row);
    const QString year = ReadBack(QStringLiteral("SELECT [BudgetYear] FROM [ValidBudgetYear] WHERE [StartDate] <= %1 AND "
                                                 "[EndDate] >= %1")
                                      .arg(QDate::currentDate().toString(QStringLiteral("#yyyy-MM-dd#"))));
    SoakEntry entry = NewEntry(adding ? QStringLiteral("train budget add") : QStringLiteral("train budget delete"));
    entry.person = SoakDatabase::BudgetType();
    const size_t thrown = SoakThrownCount();
    const SoakOnEveryModal answer([&](QDialog* dlg) {
        if (auto* key = dynamic_cast<CNewTrainingBudgetDlg*>(dlg)) {
            for (const auto& [id, text] : {std::pair{int(CNewTrainingBudgetDlg::IDC_HOLDER), SoakDatabase::BudgetHolder()},
                                           std::pair{int(CNewTrainingBudgetDlg::IDC_TYPE), SoakDatabase::BudgetType()}})
                if (auto* combo = qobject_cast<QComboBox*>(FindControl(key, id))) {
                    combo->setCurrentIndex(combo->findText(text));
                    emit combo->activated(combo->currentIndex());
                }
            if (auto* years = qobject_cast<QComboBox*>(FindControl(key, CNewTrainingBudgetDlg::IDC_YEAR))) {
                years->setCurrentIndex(years->findText(year));
                emit years->activated(years->currentIndex());
            }
            key->RouteCommand(IDOK);
        } else if (auto* sheet = dynamic_cast<CPropertySheet*>(dlg)) {
            SoakPressOk(sheet);
        }
    });
    QThread::msleep(std::uniform_int_distribution<unsigned>(0, 300)(m_random)); // the list stands
    Timed(entry, [&] {
        view->OnCmdMsg(adding ? CBaseList::IDC_ADD : CBaseList::IDC_DELETE, nullptr);
        const QString count = ReadBack(QStringLiteral("SELECT COUNT(*) FROM [TrainingBudget] WHERE [BudgetType] = '%1'")
                                           .arg(SoakDatabase::BudgetType()));
        return count == (adding ? QLatin1String("1") : QLatin1String("0"));
    });
    Finish(entry, thrown);
    Log(entry);
    m_app->CloseAllDocuments(true);
    QCoreApplication::processEvents();
}

// The course's window opened on the page, as the officer's click on its tab does; null, the
// windows closed, when the course had gone (or another holds its id) before it opened.
CBasePage* SoakUser::OpenCoursePage(const CourseForBooking& course, int slot)
{
    m_messages.clear();
    OpenCourseRecord(course.id);
    CCourseDoc* doc = FindOpenCourseDoc(course.id);
    CCourseView* view = doc ? doc->GetCourseView() : nullptr;
    CBasePage* page = view ? view->GetPage(CCourseView::Slot(slot)) : nullptr;
    if (!page || doc->m_courseSet.m_CourseCode != course.code || !view->GetSheet()->SetActivePage(page)) {
        m_app->CloseAllDocuments(true);
        return nullptr;
    }
    QCoreApplication::processEvents();
    return page;
}

// The course deleted from its window's Main page, the window open a moment first; told stored
// when the course (its id and code) is gone.
void SoakUser::TrainerDelete(const CourseForBooking& course)
{
    auto* page = dynamic_cast<CCourseMainPage*>(OpenCoursePage(course, CCourseView::Main));
    if (!page)
        return;
    SoakEntry entry = NewEntry(QStringLiteral("train course delete"));
    entry.from = QString::number(course.id);
    entry.person = course.code;
    const size_t thrown = SoakThrownCount();
    QThread::msleep(std::uniform_int_distribution<unsigned>(0, 300)(m_random)); // the window stands
    const QString gone =
        QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse] WHERE [DiariedCourseID] = %1 AND "
                       "[CourseCode] = '%2'")
            .arg(course.id)
            .arg(course.code);
    Timed(entry, [&] {
        page->OnDeleteCourse();
        return ReadBack(gone) == QLatin1String("0");
    });
    Finish(entry, thrown);
    Log(entry);
    m_app->CloseAllDocuments(true);
    QCoreApplication::processEvents();
}

// The course's maximum places changed on its window's Details page and saved, the window open a
// moment first: at times below the places booked. Its read-back is the
// delegates on the course once it was stored: with a maximum below them, only they may stay
// over it.
void SoakUser::TrainerMaximum(const CourseForBooking& course)
{
    auto* page = dynamic_cast<CCourseDetailsPage*>(OpenCoursePage(course, CCourseView::Details));
    if (!page)
        return;
    CCourseView* view = FindOpenCourseDoc(course.id)->GetCourseView();
    SoakEntry entry = NewEntry(QStringLiteral("train maximum"));
    entry.from = QString::number(course.id);
    entry.person = course.code;
    // A course with room is made full or one below its places, one without is given a place
    // more: so a booking whose window read the room meets a full course.
    const int places = ReadBack(QStringLiteral("SELECT COUNT(*) FROM [DelegatePlace] WHERE [DiariedCourseID] = %1")
                                    .arg(course.id))
                           .toInt();
    entry.amount = view->GetDocument()->m_courseSet.m_MaximumPlaces > places
                       ? std::max(1, places - std::uniform_int_distribution<int>(0, 1)(m_random))
                       : places + 1;
    const size_t thrown = SoakThrownCount();
    page->m_nMaximumPlaces = int(entry.amount);
    page->m_nMinimumPlaces = 0;
    page->UpdateData(false);
    QThread::msleep(std::uniform_int_distribution<unsigned>(0, 300)(m_random)); // the window stands
    Timed(entry, [view] { return view->SaveRecord(); });
    if (entry.outcome == SoakEntry::Outcome::Stored) {
        QStringList delegates;
        try {
            OdbcStatement st(*m_worker);
            st.execDirect(m_worker->rewriter().rewrite(
                QStringLiteral("SELECT [EmployeeID] FROM [DelegatePlace] WHERE [DiariedCourseID] = %1").arg(course.id)));
            while (st.fetch())
                delegates << st.getText(1);
            entry.readBack = delegates.join(QLatin1Char(' '));
        } catch (const CDBException&) {
            entry.readBack = QStringLiteral("(unread)");
        }
    }
    Finish(entry, thrown);
    Log(entry);
    m_app->CloseAllDocuments(true);
    QCoreApplication::processEvents();
}
