/*
 * Opens each action diary on a small fixed set of courses, delegates and actions and compares its
 * whole list, row by row, with the text expected. A test fills the tables through spring(), sets
 * the view class's static until date and only then opens the window, so that the title and the
 * rows follow that date. A chosen row is then followed through the Select button to the document
 * it opens or the message it brings. The fixture is new for each test, but the static date
 * outlives it, so each test sets its own.
 */
#include "CourseActionDiaryView.h"
#include "CourseRecordWindows.h"
#include "DelegateActionDiaryView.h"
#include "DiaryWindowFixture.h"
#include "PlaceRecordWindows.h"
#include "Resources.h"
#include "TestMain.h"

#include <QTest>

// The course and delegate action diaries: the open actions due by the until date, in date
// order, and Select opening the course or the delegate's place while it exists.
class ActionDiariesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<DiaryWindowFixture> f;

    void courseAction(long id, long course, const char* date, const char* action, bool closed = false)
    {
        // Flag, date and action go in through one arg() call, which fills its markers in a single
        // pass. The action lands inside a quoted literal as it stands, so an apostrophe in it
        // would end the literal early.
        f->exec(QStringLiteral("INSERT INTO [DiariedCourse_CourseAction] ([DiariedCourseActionID], [DiariedCourseID], "
                               "[Closed], [ActionDate], [CourseAction]) VALUES (%1, %2, %3, #%4#, '%5')")
                    .arg(id)
                    .arg(course)
                    .arg(closed ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), QLatin1String(date),
                         QLatin1String(action)));
    }
    void delegateAction(long id, long course, long emp, const char* date, const char* action, bool closed = false)
    {
        f->exec(QStringLiteral("INSERT INTO [DelegatePlace_DelegateAction] ([DelegateActionID], [DiariedCourseID], "
                               "[EmployeeID], [Closed], [ActionDate], [DelegateAction]) VALUES (%1, %2, %3, %4, #%5#, "
                               "'%6')")
                    .arg(id)
                    .arg(course)
                    .arg(emp)
                    .arg(closed ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), QLatin1String(date),
                         QLatin1String(action)));
    }
    // Two courses with actions either side of 17 April 2000, some closed.
    void spring()
    {
        // Employee 7 is added before employee 3, and below the FA action of 17 April gets a higher
        // id than the MGT one of the same day, so a list in insertion order would not pass.
        f->employee(7, "Brown", "Ann");
        f->employee(3, "Adams", "Bob");
        f->course(1, "MGT", "2000-05-01");
        f->course(2, "FA", "2000-05-02");
        f->places(1, 7, 1, "Scheduled");
        f->places(2, 3, 1, "Scheduled");
        f->places(2, 7, 1, "Scheduled");
        // The diaries are opened until 17 April, so ids 1 and 2 sit on the last day included and
        // id 5 is one day past it. Id 4 is in time but closed.
        courseAction(1, 1, "2000-04-17", "Book room");
        courseAction(2, 2, "2000-04-17", "Send joining");
        courseAction(3, 1, "2000-04-01", "Order books");
        courseAction(4, 2, "2000-04-02", "Closed one", true);
        courseAction(5, 1, "2000-04-18", "Too late");
        delegateAction(1, 2, 7, "2000-04-10", "Letter");
        delegateAction(2, 2, 3, "2000-04-10", "Letter");
        delegateAction(3, 1, 7, "2000-04-05", "Forms");
        delegateAction(4, 1, 7, "2000-04-06", "Done", true);
        delegateAction(5, 2, 3, "2000-04-18", "Too late");
    }

private slots:
    void init() { f = std::make_unique<DiaryWindowFixture>(); }
    void cleanup() { f.reset(); }

    void courseDiaryListsOpenActionsUntilTheDate()
    {
        spring();
        CCourseActionDiaryView::s_UntilDate = QStringLiteral("2000-04-17");
        auto* view = f->open<CCourseActionDiaryView>("CCourseActionDiaryView");
        QVERIFY(view);
        QCOMPARE(view->GetParentFrame()->GetWindowText(),
                 QStringLiteral("Course Action Diary Dates Until - 17/04/2000"));
        QCOMPARE(DiaryWindowFixture::rows(view->GetList()),
                 (QStringList{"01/04/2000|MGT|Course 1|Order books", "17/04/2000|FA|Course 2|Send joining",
                              "17/04/2000|MGT|Course 1|Book room"}));
        // Rows count from zero: this is the FA row, course 2.
        view->GetList()->SelectRow(1);
        DiaryWindowFixture::press(view, CDiaryListView::IDC_SELECT);
        QVERIFY(FindOpenCourseDoc(2));
        QVERIFY(!FindOpenCourseDoc(1));
        QVERIFY(f->messages.isEmpty());
    }

    void delegateDiaryListsOpenActionsAndOpensThePlace()
    {
        spring();
        CDelegateActionDiaryView::s_UntilDate = QStringLiteral("2000-04-17");
        auto* view = f->open<CDelegateActionDiaryView>("CDelegateActionDiaryView");
        QVERIFY(view);
        QCOMPARE(view->GetParentFrame()->GetWindowText(),
                 QStringLiteral("Delegate Action Diary Dates Until - 17/04/2000"));
        QCOMPARE(DiaryWindowFixture::rows(view->GetList()),
                 (QStringList{"05/04/2000|7|Brown, Ann|Forms|MGT", "10/04/2000|3|Adams, Bob|Letter|FA",
                              "10/04/2000|7|Brown, Ann|Letter|FA"}));
        view->GetList()->SelectRow(1);
        DiaryWindowFixture::press(view, CDiaryListView::IDC_SELECT);
        QVERIFY(FindOpenPlaceDoc(2, 3));
        QVERIFY(f->messages.isEmpty());

        // A place deleted since the diary opened is reported, not opened.
        f->exec(QStringLiteral("DELETE FROM [DelegatePlace] WHERE [DiariedCourseID] = 2 AND [EmployeeID] = 7"));
        // The list was read before the delete and still shows employee 7's row, so Select has to
        // find out for itself that the place is gone.
        view->GetList()->SelectRow(2);
        DiaryWindowFixture::press(view, CDiaryListView::IDC_SELECT);
        QCOMPARE(f->messages, QStringList{LoadResString(314)});
        QVERIFY(!FindOpenPlaceDoc(2, 7));
    }

    void aDiaryWithoutActionsCannotSelect()
    {
        spring();
        // Earlier than the first action of 1 April, so the window opens with no rows.
        CCourseActionDiaryView::s_UntilDate = QStringLiteral("2000-03-01");
        auto* view = f->open<CCourseActionDiaryView>("CCourseActionDiaryView");
        QVERIFY(view);
        QCOMPARE(view->GetList()->GetRowCount(), 0);
        QVERIFY(!FindControl(view, CDiaryListView::IDC_SELECT)->isEnabled());
        // The disabled button cannot be pressed, so the handler is called directly.
        view->OnSelect();
        QCOMPARE(f->messages, QStringList{LoadResString(197)});
    }
};

PERSONNEL_TEST(ActionDiariesTest)
#include "tst_ActionDiaries.moc"
