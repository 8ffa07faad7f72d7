/*
 * Opens the course and delegate place windows on a seeded database and checks both what they show
 * and what they store. For each test, init builds a new schema, the demo data, an application for
 * user TU and a main frame. The tests open records by id, set page members directly and then
 * compare tabs, titles and rows. Rows are read through a connection separate from the
 * application's, so a change counts only once it has reached the database. Message boxes go to a
 * recorder, whose answer must be set before the step that may ask.
 */
#include "BasePage.h"
#include "CourseDelegatesPage.h"
#include "CourseDoc.h"
#include "CourseRecordWindows.h"
#include "CourseView.h"
#include "Database.h"
#include "Demo.h"
#include "FrameworkControls.h"
#include "DocTemplates.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "MainFrame.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "NewCourseInitialPage.h"
#include "NewCourseMainPage.h"
#include "OdbcStatement.h"
#include "PlaceDoc.h"
#include "PlaceMainPage.h"
#include "PlaceRecordWindows.h"
#include "PlaceView.h"
#include "ProfileSet.h"
#include "PropertySheetEX.h"
#include "TestApp.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TypedListCtrl.h"

#include <QMdiArea>
#include <QTest>

// The course and delegate place windows on the demo company, whose course diary holds a
// completed course (1), two coming ones (2 with employees 3 and 4, 3 with employee 1) and a
// cancelled conference (4).
class CourseWindowsTest : public QObject
{
    Q_OBJECT

    QString connect;
    std::unique_ptr<CDatabase> other; // another user's connection
    // Answers a message box with its current answer and keeps the text, so a test can check what
    // was asked, or that nothing was.
    std::unique_ptr<MessageBoxRecorder> boxes;
    std::unique_ptr<CKybApp> app;
    std::unique_ptr<CMainFrame> frame;

    void exec(const QString& sql) { other->ExecuteSQL(sql); }
    // Gives the first column of the first row as text. With no row it gives a null QString, which
    // compares equal to an empty one and which count turns into 0.
    QString text(const QString& sql)
    {
        OdbcStatement st(*other);
        st.execDirect(other->rewriter().rewrite(sql));
        return st.fetch() ? st.getText(1) : QString();
    }
    long count(const QString& sql) { return text(sql).toLong(); }
    void settle() { QCoreApplication::processEvents(); }
    // Captions come in page order, so a comparison checks the order of the tabs as well as their
    // names.
    QStringList tabs(CPropertySheetEX* sheet)
    {
        QStringList captions;
        for (int i = 0; i < sheet->GetPageCount(); ++i)
            captions << sheet->GetPage(i)->GetCaption();
        return captions;
    }
    CCourseView* newCourse()
    {
        CCourseDoc* doc = NewCourseRecord();
        return doc ? doc->GetCourseView() : nullptr;
    }

private slots:
    void initTestCase() { RegisterFrameworkControls(); }
    void init()
    {
        connect = TestDb::freshWithSchema();
        other = TestDb::open(connect);
        Demo::fill(*other, 6);
        // This cover row lets TU see the employees; restrictedPlaceSavesNothing replaces it to
        // take that right away.
        exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                            "VALUES ('TU', '<<ALL>>', '<<ALL>>')"));
        // No is the standing answer, so a question that a test did not prepare for is declined.
        boxes = std::make_unique<MessageBoxRecorder>(IDNO);
        app = TestApp::on(connect);
        app->SetUserInitials(QStringLiteral("TU"));
        app->SetUserProfile(std::make_shared<CProfileSet>());
        frame = std::make_unique<CMainFrame>(*app);
        QVERIFY(frame->LoadFrame(128));
        RegisterDocTemplates(*app);
        frame->show();
    }
    // Documents close while their frame still exists, and the frame goes before the application it
    // was built with. The recorder goes last, so it is still there for a box raised on the way.
    void cleanup()
    {
        app->CloseAllDocuments(true);
        frame.reset();
        app.reset();
        other.reset();
        boxes.reset();
    }

    // One window per course: a second opening brings the first forward.
    void oneWindowPerCourse()
    {
        OpenCourseRecord(2);
        CCourseDoc* doc = FindOpenCourseDoc(2);
        QVERIFY(doc);
        OpenCourseRecord(2);
        QCOMPARE(FindOpenCourseDoc(2), doc);
        QCOMPARE(frame->MDIClient()->subWindowList().size(), 1);
        CCourseView* view = doc->GetCourseView();
        QCOMPARE(tabs(view->GetSheet()), (QStringList{"Main", "Details", "Provider", "Delegates", "Costs", "Actions"}));
        QVERIFY(doc->GetTitle().startsWith(QStringLiteral("Course Maintenance, FIRST-AID - ")));
        QVERIFY(view->GetSheet()->SetActivePage(CCourseView::Delegates));
        auto* delegates = static_cast<CCourseDelegatesPage*>(view->GetPage(CCourseView::Delegates));
        QCOMPARE(delegates->List()->GetRowCount(), 2);
        QVERIFY(boxes->messages.isEmpty());
    }

    // A new course takes the next id; the same code on the same day is asked about, and No
    // stores nothing.
    void newCourseSaves_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("stored");
        // With ADHOC-1 the answer No must not matter: no question is expected, so the course is
        // stored all the same.
        QTest::newRow("fresh code") << "ADHOC-1" << int(IDNO) << true;
        QTest::newRow("same day, No") << "MGT-101" << int(IDNO) << false;
        QTest::newRow("same day, Yes") << "MGT-101" << int(IDYES) << true;
    }
    void newCourseSaves()
    {
        QFETCH(QString, code);
        QFETCH(int, answer);
        QFETCH(bool, stored);
        // Course 3's date is borrowed so that MGT-101 meets a course already in the diary on that
        // day.
        const QString start = text(QStringLiteral("SELECT [StartDate] FROM [DiariedCourse] WHERE [DiariedCourseID] = 3"));
        CCourseView* view = newCourse();
        QVERIFY(view);
        // Both pages carry the same caption, so they are told apart by index.
        QCOMPARE(tabs(view->GetSheet()), (QStringList{"Diary Training Course", "Diary Training Course"}));
        auto* initial = static_cast<CNewCourseInitialPage*>(view->GetPage(CCourseView::NewInitial));
        auto* main = static_cast<CNewCourseMainPage*>(view->GetPage(CCourseView::NewMain));
        initial->m_nChoice = 1;
        initial->m_strCode = code;
        initial->m_strDescription = QStringLiteral("Something new");
        // The first ten characters are taken as the date and the time is set to midnight:
        // 2030-05-14 09:30:00 would become 2030-05-14 00:00:00.
        main->m_strStart = start.left(10) + QStringLiteral(" 00:00:00");
        main->m_strEnd = main->m_strStart;
        main->m_dDuration = 1;
        boxes->answer = answer;
        QCOMPARE(view->UpdateRecord(), stored);
        // The demo courses use ids 1 to 4, so a stored course must be 5; after No, no such row may
        // exist.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse] WHERE [DiariedCourseID] = 5 AND "
                                      "[CourseCode] = '%1' AND [Status] = 'Scheduled' AND [Type] = 'Ad Hoc'")
                           .arg(code)),
                 stored ? 1L : 0L);
        // The question is expected for both MGT-101 rows, whichever answer follows, and not for
        // ADHOC-1.
        QCOMPARE(boxes->messages.contains(QStringLiteral("This course is already diaried for this date.  Continue "
                                                         "anyway?")),
                 code == QLatin1String("MGT-101"));
    }

    // A place window per place; while it is open its delegate cannot be removed.
    void placeWindowGuardsItsPlace()
    {
        OpenPlaceRecord(2, 3);
        CPlaceDoc* place = FindOpenPlaceDoc(2, 3);
        QVERIFY(place);
        OpenPlaceRecord(2, 3);
        QCOMPARE(FindOpenPlaceDoc(2, 3), place);
        QVERIFY(place->GetTitle().startsWith(QStringLiteral("Delegate Place Maintenance, 3 - ")));
        QVERIFY(place->GetTitle().endsWith(QStringLiteral(" - FIRST-AID")));
        QCOMPARE(tabs(place->GetPlaceView()->GetSheet()), (QStringList{"Main", "Costs", "Actions"}));
        QVERIFY(IsAnyPlaceRecordOpen(2));

        OpenCourseRecord(2);
        CCourseView* course = FindOpenCourseDoc(2)->GetCourseView();
        QVERIFY(course->GetSheet()->SetActivePage(CCourseView::Delegates));
        auto* delegates = static_cast<CCourseDelegatesPage*>(course->GetPage(CCourseView::Delegates));
        delegates->List()->SelectRow(0); // employee 3
        // Yes is set so that a declined question cannot be what keeps the place. The refusal must
        // be the first message; value(0) gives an empty text if there was none.
        boxes->answer = IDYES;
        delegates->OnDelete();
        QCOMPARE(boxes->messages.value(0), QStringLiteral("There is a Place Maintenance tab folder displaying the "
                                                          "details for this place.  The system cannot delete the "
                                                          "place while this is open."));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DelegatePlace] WHERE [DiariedCourseID] = 2")), 2L);
    }

    // A user who may not see the employee gets the Main page alone and can save nothing, not
    // even through the question on closing.
    void restrictedPlaceSavesNothing()
    {
        exec(QStringLiteral("DELETE FROM [v-deptlocover]"));
        exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                            "VALUES ('TU', 'NOWHERE', 'NOWHERE')"));
        OpenPlaceRecord(2, 3);
        CPlaceDoc* doc = FindOpenPlaceDoc(2, 3);
        QVERIFY(doc);
        CPlaceView* view = doc->GetPlaceView();
        QVERIFY(view->IsRestricted());
        QCOMPARE(tabs(view->GetSheet()), QStringList{"Main"});
        auto* main = static_cast<CPlaceMainPage*>(view->GetPage(CPlaceView::Main));
        main->m_strNotes = QStringLiteral("Typed by someone who may not");
        main->UpdateData(false);
        // Changed notes and a set modified flag give the window something to save, and Yes would
        // agree to it if asked.
        doc->SetModifiedFlag(true);
        boxes->answer = IDYES;
        QVERIFY(!view->SaveRecord());
        view->GetParentFrame()->close();
        settle();
        QVERIFY(!FindOpenPlaceDoc(2, 3));
        QCOMPARE(text(QStringLiteral("SELECT [Notes] FROM [DelegatePlace] WHERE [DiariedCourseID] = 2 AND "
                                     "[EmployeeID] = 3")),
                 QString());
        // Neither the refused save nor the close may raise a box.
        QVERIFY(boxes->messages.isEmpty());
    }
};

PERSONNEL_TEST(CourseWindowsTest)
#include "tst_CourseWindows.moc"
