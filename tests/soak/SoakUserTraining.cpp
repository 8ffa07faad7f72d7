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
#include "DBException.h"
#include "Database.h"
#include "KybApp.h"
#include "OdbcStatement.h"
#include "SoakDatabase.h"
#include "SoakThrows.h"
#include "SoakWindows.h"
#include "TrainingSheets.h"

#include <QDateTime>
#include <QThread>

void SoakUser::RunTrainer()
{
    std::uniform_int_distribution<int> pause(20, 250);
    std::uniform_int_distribution<int> which(0, 22);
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
            else if (action < 16)
                TrainerMove(course);
            else if (action < 20)
                TrainerDelete(course);
            else
                TrainerMaximum(course);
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
        QThread::msleep(std::uniform_int_distribution<unsigned>(100, 400)(m_random));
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

// The course moved a week on or back, with its open actions.
void SoakUser::TrainerMove(const CourseForBooking& course)
{
    SoakEntry entry = NewEntry(QStringLiteral("train course move"));
    entry.from = QString::number(course.id);
    entry.person = course.code;
    const QDate was = QDate::fromString(course.start.left(10), Qt::ISODate);
    if (!was.isValid())
        return;
    const QDate start = was.addDays(std::bernoulli_distribution(0.5)(m_random) ? 7 : -7);
    const size_t thrown = SoakThrownCount();
    Timed(entry, [&] {
        return RescheduleCourse(course.id, start.toString(QStringLiteral("yyyy-MM-dd 00:00:00")),
                                start.addDays(1).toString(QStringLiteral("yyyy-MM-dd 00:00:00")), 2,
                                was.daysTo(start));
    });
    Finish(entry, thrown);
    Log(entry);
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
