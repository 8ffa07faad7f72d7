/*
 * Drives the course and delegate place windows of the program on a demo database and checks the
 * message boxes, the rows stored and what the pages show afterwards. A test opens a record,
 * changes a page or calls its handler, then reads the result back over a second connection. Sheets
 * and dialogs block their caller, so what is to be done in them is armed with whenUp before the
 * call that opens them. Another user is played by SQL on the second connection, by a held lock, or
 * by a second process that runs one test function named to OtherUserProcess::Run on the same
 * database.
 */
#include "EnterOnLastPage.h"
#include "ActionListPage.h"
#include "ActionMaintPage.h"
#include "BasePage.h"
#include "CompletedCoursesDlg.h"
#include "CostListPage.h"
#include "CourseCostsPage.h"
#include "CourseDelegatesPage.h"
#include "CourseDetailsPage.h"
#include "CourseDoc.h"
#include "CourseMainPage.h"
#include "CourseRecordWindows.h"
#include "CourseView.h"
#include "DelegateBooking.h"
#include "DiaryNewCourseModal.h"
#include "DiariedCourseSet.h"
#include "CourseChanges.h"
#include "Database.h"
#include "FrameworkControls.h"
#include "HeldWriteLock.h"
#include "LockAtThePause.h"
#include "DocTemplates.h"
#include "EmpSelectSheet.h"
#include "EmployeeHold.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "MainFrame.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "NewCourseInitialPage.h"
#include "NewCourseMainPage.h"
#include "OdbcStatement.h"
#include "OtherUserProcess.h"
#include "PlaceDoc.h"
#include "PlaceMainPage.h"
#include "PlaceRecordWindows.h"
#include "PlaceView.h"
#include "ProfileSet.h"
#include "PropertySheetEX.h"
#include "ProgramEnd.h"
#include "Resources.h"
#include "SpinButtonCtrl.h"
#include "TestApp.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TestWait.h"
#include "TrainingCostMaintSheet.h"
#include "TrainingHarness.h"
#include "TypedListCtrl.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMdiArea>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// The course and delegate place windows on the demo company, whose course diary holds a
// completed course (1), two coming ones (2 with employees 3 and 4, 3 with employee 1) and a
// cancelled conference (4).
class CourseWindowsTest : public QObject
{
    Q_OBJECT

    QString connect;
    // The setup SQL and the checks go through here and not through the program's connection, so a
    // test looks at the database from outside the program's own transactions.
    std::unique_ptr<CDatabase> other; // another user's connection
    // Stands in for the message boxes: messages keeps their texts in order, answer is a standing
    // reply and answers gives the replies to successive questions. Set the replies before the call
    // that asks.
    std::unique_ptr<MessageBoxRecorder> boxes;
    // The frame is built on a reference to the program, so it has to go before the program does.
    // The members' reverse order of destruction gives that, and cleanup does the same by hand.
    std::unique_ptr<CKybApp> app;
    std::unique_ptr<CMainFrame> frame;

    // The program's open windows hear nothing of a change made this way. That is how a test alters
    // or deletes a row behind a window that has already read it.
    void exec(const QString& sql) { other->ExecuteSQL(sql); }
    // Gives the first column of the first row, and an empty string when the query finds no row, so
    // a caller cannot tell a missing row from an empty value. Queries meant for it should name one
    // column and one row.
    QString text(const QString& sql)
    {
        OdbcStatement st(*other);
        // The statement is run directly on the connection, so the SQL, written with bracketed
        // names and #dates#, is first passed through the connection's rewriter.
        st.execDirect(other->rewriter().rewrite(sql));
        return st.fetch() ? st.getText(1) : QString();
    }
    // An empty or non-numeric text becomes 0, so a query that yields no row reads as a count of
    // nothing.
    long count(const QString& sql) { return text(sql).toLong(); }
    // Runs the events waiting at this moment. A window close that was posted and not done at once
    // takes effect here, so call it before counting windows or looking for a document that should
    // be gone.
    void settle() { QCoreApplication::processEvents(); }
    QStringList tabs(CPropertySheetEX* sheet)
    {
        QStringList captions;
        for (int i = 0; i < sheet->GetPageCount(); ++i)
            captions << sheet->GetPage(i)->GetCaption();
        return captions;
    }
    // The next cost or action sheet gets the values, the Training Manager as holder and the
    // first action, and OK.
    static void answerSheet(const CodeListHarness::Values& values)
    {
        using namespace CodeListHarness;
        using namespace TrainingHarness;
        // This arms a callback and returns at once; the sheet comes up later, inside the OnAdd or
        // OnUpdate that the caller runs next. The values are captured by copy because the caller's
        // temporary list is gone by then.
        whenUp<CMaintSheet>([values](CMaintSheet*) {
            // One helper serves both the cost and the action sheet. A field that the sheet at hand
            // does not have gives a null cast, and its step is passed over.
            if (auto* holders = qobject_cast<QComboBox*>(control(CTrainingCostMainPage::IDC_HOLDER))) {
                holders->setCurrentIndex(holders->findText(QStringLiteral("Training Manager")));
                // Qt sends activated when a user picks an entry, not when code sets the index, so
                // the signal is sent by hand for the page to take the choice as a user's.
                emit holders->activated(holders->currentIndex());
            }
            if (auto* actions = qobject_cast<QComboBox*>(control(CActionMainPage::IDC_ACTION)))
                actions->setCurrentIndex(0);
            fill(values);
            press(IDOK);
            // A sheet still standing after OK has refused the values. It is cancelled so that the
            // blocked OnAdd or OnUpdate returns and the test fails on its own checks and does not
            // hang.
            if (Sheet())
                press(IDCANCEL);
        });
    }
    // Gives null when no new course document was made, so callers check the view before they touch
    // its pages.
    CCourseView* newCourse()
    {
        CCourseDoc* doc = NewCourseRecord();
        return doc ? doc->GetCourseView() : nullptr;
    }

    // The course's window opened on its Details page, the text typed over a field: the window
    // marked changed. Null when it did not open so.
    CCourseView* typedOnDetailsPage(long course, int field, const QString& text)
    {
        // Finding the document again by its id covers the case where opening failed: no document
        // gives a null view, and the caller's check of the result reports it.
        OpenCourseRecord(course);
        CCourseDoc* doc = FindOpenCourseDoc(course);
        CCourseView* view = doc ? doc->GetCourseView() : nullptr;
        if (!view || !view->GetSheet()->SetActivePage(CCourseView::Details))
            return nullptr;
        // Real key presses are sent, with the old text selected first so that they replace it.
        // QLineEdit does not emit textEdited for text set by code, so a page that listens for
        // typing would miss that.
        auto* edit = view->GetPage(CCourseView::Details)->GetDlgItem<QLineEdit>(field);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // A view comes back when the typing has marked the document changed. The tests that use
        // this helper are about saving a change, and with an unmodified document they would prove
        // nothing.
        return doc->IsModified() ? view : nullptr;
    }

    // The program on the connection, the Training User logged in, its main window shown.
    bool startApp(const QString& on)
    {
        // Kept apart from init because a test may take the program down and start it again on
        // another connection string. The order matters: the user's initials and profile are set
        // before the main window is built on the program, and the document templates are
        // registered before a record is opened.
        app = TestApp::on(on);
        app->SetUserInitials(QStringLiteral("TU"));
        app->SetUserProfile(std::make_shared<CProfileSet>());
        frame = std::make_unique<CMainFrame>(*app);
        if (!frame->LoadFrame(128))
            return false;
        RegisterDocTemplates(*app);
        frame->show();
        return true;
    }

private slots:
    // Qt Test calls this once before the first init, so the control classes are registered before
    // a window is built from them.
    void initTestCase() { RegisterFrameworkControls(); }
    // Runs before each test function and each of its data rows, so a row starts from its own
    // database and program and may leave its changes behind.
    void init()
    {
        // Another user's run works on the database of the test that started it.
        const QStringList otherUser = OtherUserProcess::Lines();
        // In an ordinary run the list is empty and a fresh demo database is made. In a process
        // started by OtherUserProcess::Run its first line is the connection string of the test
        // that started it, which is why the callers here put connect first in their argument list.
        connect = otherUser.isEmpty() ? TestDb::freshWithDemo(6) : otherUser.at(0);
        other = TestDb::open(connect);
        if (otherUser.isEmpty())
            exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                                "VALUES ('TU', '<<ALL>>', '<<ALL>>')"));
        // No is the standing reply, so a question a test did not foresee is declined, and its text
        // is kept for the check of the messages.
        boxes = std::make_unique<MessageBoxRecorder>(IDNO);
        // When the program does not start, the failed check makes Qt Test pass over the test
        // function, which would otherwise work on a null frame.
        QVERIFY(startApp(connect));
    }
    void cleanup()
    {
        // The documents go first, while their frame and program still stand, then the frame before
        // the program it refers to. The recorder goes last so that it is still there for a message
        // raised on the way down.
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
        // The same document pointer and a single window are two checks: a second window on the
        // same document would pass the first and fail the second.
        QCOMPARE(FindOpenCourseDoc(2), doc);
        QCOMPARE(frame->MDIClient()->subWindowList().size(), 1);
        CCourseView* view = doc->GetCourseView();
        QCOMPARE(tabs(view->GetSheet()), (QStringList{"Main", "Details", "Provider", "Delegates", "Costs", "Actions"}));
        QVERIFY(doc->GetTitle().startsWith(QStringLiteral("Course Maintenance, FIRST-AID - ")));
        QVERIFY(view->GetSheet()->SetActivePage(CCourseView::Delegates));
        auto* delegates = static_cast<CCourseDelegatesPage*>(view->GetPage(CCourseView::Delegates));
        // Course 2 has two places in the demo data, those of employees 3 and 4. Several later
        // tests count on both.
        QCOMPARE(delegates->List()->GetRowCount(), 2);
        QVERIFY(boxes->messages.isEmpty());
    }

    // A course deleted since it was listed is reported and no window is left open for it.
    void courseDeletedSinceOpensNoWindow()
    {
        // The places go before the course they name, so that no place is left pointing at a
        // missing course.
        exec(QStringLiteral("DELETE FROM [DelegatePlace] WHERE [DiariedCourseID] = 4"));
        exec(QStringLiteral("DELETE FROM [DiariedCourse] WHERE [DiariedCourseID] = 4"));
        OpenCourseRecord(4);
        // One round of events before the windows are counted, so that a window closed by a posted
        // event is not counted as open.
        settle();
        QCOMPARE(boxes->messages, QStringList{"This course no longer exists."});
        QVERIFY(!FindOpenCourseDoc(4));
        QCOMPARE(frame->MDIClient()->subWindowList().size(), 0);
    }

    // A new course takes the next id; the same code on the same day is asked about, and No
    // stores nothing.
    void newCourseSaves_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("stored");
        // No is the reply in this row too, although no question is expected. Were one asked, the
        // save would store nothing and the row would fail.
        QTest::newRow("fresh code") << "ADHOC-1" << int(IDNO) << true;
        QTest::newRow("same day, No") << "MGT-101" << int(IDNO) << false;
        QTest::newRow("same day, Yes") << "MGT-101" << int(IDYES) << true;
    }
    void newCourseSaves()
    {
        QFETCH(QString, code);
        QFETCH(int, answer);
        QFETCH(bool, stored);
        // The new course is given the start day of course 3. With the code MGT-101 it then meets a
        // course already diaried with that code on that day, while ADHOC-1 on the same day meets
        // none.
        const QString start = text(QStringLiteral("SELECT [StartDate] FROM [DiariedCourse] WHERE [DiariedCourseID] = 3"));
        CCourseView* view = newCourse();
        QVERIFY(view);
        QCOMPARE(tabs(view->GetSheet()), (QStringList{"Diary Training Course", "Diary Training Course"}));
        auto* initial = static_cast<CNewCourseInitialPage*>(view->GetPage(CCourseView::NewInitial));
        auto* main = static_cast<CNewCourseMainPage*>(view->GetPage(CCourseView::NewMain));
        // The pages' members are set directly, without going through the controls. Choice 1 is the
        // course with a code of its own, which is stored with the type Ad Hoc; choice 0 takes the
        // standard course fields.
        initial->m_nChoice = 1;
        initial->m_strCode = code;
        initial->m_strDescription = QStringLiteral("Something new");
        // Keeps the date part and adds midnight, the form the page's members hold: the first ten
        // characters of a stored start such as 2031-05-05 give 2031-05-05 00:00:00.
        main->m_strStart = start.left(10) + QStringLiteral(" 00:00:00");
        main->m_strEnd = main->m_strStart;
        main->m_dDuration = 1;
        boxes->answer = answer;
        QCOMPARE(view->UpdateRecord(), stored);
        // The demo diary ends at course 4, so the next id is 5. The query names id, code, status
        // and type together, so a course stored with one of them wrong counts as 0.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse] WHERE [DiariedCourseID] = 5 AND "
                                      "[CourseCode] = '%1' AND [Status] = 'Scheduled' AND [Type] = 'Ad Hoc'")
                           .arg(code)),
                 stored ? 1L : 0L);
        // The question is due in both MGT-101 rows whatever the answer, and in the fresh row not
        // at all. So its presence is compared with the code and not with whether the course was
        // stored.
        QCOMPARE(boxes->messages.contains(QStringLiteral("This course is already diaried for this date.  Continue "
                                                         "anyway?")),
                 code == QLatin1String("MGT-101"));
    }

    // Another user's save holds this user's login row past the wait as he saves a new
    // course: nothing is stored, he is told why once and the window keeps what he typed; once
    // the row is free the same save stores the course.
    void newCourseWhoseTransactionCannotBegin()
    {
        // The program that init started is on the usual connection string. It is taken down in the
        // order cleanup uses, so that it can be started again on the string with the short lock
        // wait.
        app->CloseAllDocuments(true);
        frame.reset();
        app.reset();
        const QString slow = HeldWriteLock::ShortLockWait(connect);
        // The lock below needs a row to hold. When the demo data has no login for TU one is added,
        // since a lock on no row would let the save through.
        if (count(QStringLiteral("SELECT COUNT(*) FROM [Users] WHERE [Initials] = 'TU'")) == 0)
            exec(QStringLiteral("INSERT INTO [Users] ([Initials], [UserName], [SecLevel]) VALUES ('TU', 'Tu', 0)"));
        QVERIFY(startApp(slow));
        // startApp does not start these checks, so the test does so before the save that has to
        // meet the held login row.
        app->StartLoginChecks();
        CCourseView* view = newCourse();
        QVERIFY(view);
        auto* initial = static_cast<CNewCourseInitialPage*>(view->GetPage(CCourseView::NewInitial));
        auto* main = static_cast<CNewCourseMainPage*>(view->GetPage(CCourseView::NewMain));
        initial->m_nChoice = 1;
        initial->m_strCode = QStringLiteral("ADHOC-1");
        initial->m_strDescription = QStringLiteral("Something new");
        main->m_strStart = QStringLiteral("2031-05-05 00:00:00");
        main->m_strEnd = main->m_strStart;
        main->m_dDuration = 1;
        // Cleared so that the later comparison covers the messages of the save alone.
        boxes->messages.clear();
        auto lock = std::make_unique<HeldWriteLock>(slow, QStringLiteral("[Users]"), QStringLiteral("[Initials] = 'TU'"));
        // The result is kept in a variable and the lock released before a check is made. A failed
        // check leaves the function at once, and the count below reads the database after the
        // other user has let go.
        const bool savedWhileHeld = view->UpdateRecord();
        lock.reset();
        settle();
        QVERIFY(!savedWhileHeld);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse] WHERE [CourseCode] = 'ADHOC-1'")), 0L);
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("Another user is saving to the database just now, so "
                                                             "this could not be done. Please try again in a moment.")});
        // Both pages are looked at, since what was typed is spread over the two steps of the
        // wizard.
        QCOMPARE(initial->m_strCode, QStringLiteral("ADHOC-1"));
        QCOMPARE(main->m_strStart, QStringLiteral("2031-05-05 00:00:00"));
        boxes->messages.clear();
        // Saves the same window again with nothing retyped. That it succeeds and leaves one course
        // shows that the first attempt stored nothing and left the window fit to save.
        QVERIFY(view->UpdateRecord());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse] WHERE [CourseCode] = 'ADHOC-1'")), 1L);
    }

    // A course whose standard action the database refuses is not stored at all, and the
    // message says so with the database's reason; the window keeps what was typed.
    void newCourseWithRefusedActionStoresNothing()
    {
        // Two standard actions hang on the code, and one of them, Send notes, is refused below.
        // The other would be accepted, so a course or an action left behind would show that the
        // save was not undone as a whole.
        exec(QStringLiteral("INSERT INTO [StandardCourse_CourseAction] ([StandardCourseActionID], [CourseCode], "
                            "[CourseAction], [Days]) VALUES (900, 'ADHOC-1', 'Book room', -5), (901, 'ADHOC-1', "
                            "'Send notes', 0)"));
        // The actions a standard course names are codes of the action list.
        exec(QStringLiteral("INSERT INTO [ValidCourseAction] ([CourseAction]) SELECT DISTINCT [CourseAction] FROM "
                            "[StandardCourse_CourseAction] WHERE [CourseAction] NOT IN (SELECT [CourseAction] FROM "
                            "[ValidCourseAction])"));
        // Makes the database refuse a row of this table whose CourseAction is Send notes. The
        // course row itself can still be written, so the failure comes from its actions.
        TrainingHarness::RefuseInserts(*other, QStringLiteral("DiariedCourse_CourseAction"),
                                       QStringLiteral("CourseAction"), QStringLiteral("Send notes"));
        // The whole table is counted, not the new course's rows, because the id the course would
        // have had is not known after a refused save.
        const long actionsBefore = count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse_CourseAction]"));
        CCourseView* view = newCourse();
        QVERIFY(view);
        auto* initial = static_cast<CNewCourseInitialPage*>(view->GetPage(CCourseView::NewInitial));
        auto* main = static_cast<CNewCourseMainPage*>(view->GetPage(CCourseView::NewMain));
        initial->m_nChoice = 1;
        initial->m_strCode = QStringLiteral("ADHOC-1");
        initial->m_strDescription = QStringLiteral("Something new");
        main->m_strStart = QStringLiteral("2031-05-05 00:00:00");
        main->m_strEnd = main->m_strStart;
        main->m_dDuration = 1;
        // The save has to fail as one piece: the two counts after it look for the course row and
        // for the action that would have been accepted.
        QVERIFY(!view->UpdateRecord());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse] WHERE [CourseCode] = 'ADHOC-1'")), 0L);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse_CourseAction]")), actionsBefore);
        QCOMPARE(boxes->messages.size(), 1);
        QVERIFY2(boxes->messages.first().startsWith(
                     QStringLiteral("Standard action creation failed, so this course has not been diaried.")),
                 qPrintable(boxes->messages.first()));
        // The program's own sentence is checked first, then a word of the database's reason, so a
        // message that drops the reason fails.
        QVERIFY2(boxes->messages.first().contains(QStringLiteral("refused")), qPrintable(boxes->messages.first()));
        QCOMPARE(initial->m_strCode, QStringLiteral("ADHOC-1"));
        // Asked of the program's own connection, not the test's. A refused save that left its
        // transaction open would keep its locks, and the next save would find itself inside it.
        QVERIFY(!app->GetDatabase(false)->InTransaction());
    }

    // Step 1 of a course of its own: the first check broken is the one shown, with the focus
    // on its field; an earlier ad hoc course's code or description is offered instead of the
    // one typed, and the user confirms the match.
    void nonStandardChecksInOrder_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("conference");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("focus"); // 0: accepted
        QTest::addColumn<QString>("kept"); // code|description afterwards

        const QString team = QStringLiteral("Team Talk");
        const QString budgeting = QStringLiteral("Budgeting Basics");
        // An earlier match brings two questions in a row: the offer, with the earlier description
        // put into its text, and then the confirmation. A row whose offer is refused expects the
        // first alone, hence mid(0, 1) below.
        const QStringList offerDescription{LoadResString(190).arg(budgeting), LoadResString(256)};
        const int code = CNewCourseInitialPage::IDC_CODE;
        const int description = CNewCourseInitialPage::IDC_DESCRIPTION;
        QTest::newRow("no code") << "" << team << false << QList<int>() << QStringList{"Please enter a course code"}
                                 << code << "|Team Talk";
        QTest::newRow("no description") << "TT-1" << "" << false << QList<int>()
                                        << QStringList{"Please enter a course description"} << description << "TT-1|";
        // The test takes INDUCT out of use before it runs, so this row shows that a standard code
        // is kept from other courses even when it can no longer be chosen.
        QTest::newRow("standard code no longer in use") << "INDUCT" << team << false << QList<int>()
                                                        << QStringList{LoadResString(189)} << code << "INDUCT|Team Talk";
        QTest::newRow("standard description") << "TT-1" << "First Aid at Work" << false << QList<int>()
                                              << QStringList{LoadResString(192)} << description
                                              << "TT-1|First Aid at Work";
        // A conference is refused outright when its code or description was used before. The same
        // clash on an ordinary course leads to the offer in the rows further down.
        QTest::newRow("conference, code used") << "ADHOC-7" << team << true << QList<int>()
                                               << QStringList{LoadResString(205)} << code << "ADHOC-7|Team Talk";
        QTest::newRow("conference, description used") << "TT-1" << budgeting << true << QList<int>()
                                                      << QStringList{LoadResString(204)} << description
                                                      << "TT-1|Budgeting Basics";
        QTest::newRow("code of a conference") << "EXPO" << team << false << QList<int>()
                                              << QStringList{LoadResString(212)} << code << "EXPO|Team Talk";
        QTest::newRow("description of a conference")
            << "TT-1" << "Personnel Management Exhibition" << false << QList<int>() << QStringList{LoadResString(213)}
            << description << "TT-1|Personnel Management Exhibition";
        // Cancel on the offer leaves the typed description alone: the row ends with ADHOC-7|Team
        // Talk and the focus back on the code.
        QTest::newRow("earlier code, description refused") << "ADHOC-7" << team << false << QList<int>{IDCANCEL}
                                                           << offerDescription.mid(0, 1) << code << "ADHOC-7|Team Talk";
        // The offered text is already in the field when the match is declined. The step is
        // refused, but Budgeting Basics has replaced Team Talk, unlike in the row above.
        QTest::newRow("earlier code, match declined") << "ADHOC-7" << team << false << QList<int>{IDOK, IDNO}
                                                      << offerDescription << code << "ADHOC-7|Budgeting Basics";
        QTest::newRow("earlier code, match confirmed") << "ADHOC-7" << team << false << QList<int>{IDOK, IDYES}
                                                       << offerDescription << 0 << "ADHOC-7|Budgeting Basics";
        // The same match met from the other side: the description is the one used before, so the
        // code TT-1 gives way to ADHOC-7 and the description stays.
        QTest::newRow("earlier description, code taken")
            << "TT-1" << budgeting << false << QList<int>{IDOK, IDYES}
            << QStringList{LoadResString(191).arg(QStringLiteral("ADHOC-7")), LoadResString(256)} << 0
            << "ADHOC-7|Budgeting Basics";
        QTest::newRow("fresh") << "TT-1" << team << false << QList<int>() << QStringList() << 0 << "TT-1|Team Talk";
    }
    void nonStandardChecksInOrder()
    {
        QFETCH(QString, code);
        QFETCH(QString, description);
        QFETCH(bool, conference);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, shown);
        QFETCH(int, focus);
        QFETCH(QString, kept);
        exec(QStringLiteral("UPDATE [ValidStandardCourse] SET [InUse] = FALSE WHERE [CourseCode] = 'INDUCT'"));
        // The earlier ad hoc course that the offers and the conference refusals run into. It is
        // completed and long past, so a match does not depend on a course still to come.
        exec(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], "
                            "[StartDate], [EndDate], [Duration], [Internal], [MaximumPlaces], [MinimumPlaces], "
                            "[Status], [Type]) VALUES (9, 'ADHOC-7', 'Budgeting Basics', #2024-03-04#, "
                            "#2024-03-04#, 1, TRUE, 0, 0, 'Completed', 'Ad Hoc')"));
        CCourseView* view = newCourse();
        QVERIFY(view);
        auto* initial = static_cast<CNewCourseInitialPage*>(view->GetPage(CCourseView::NewInitial));
        settle();
        // The controls are used here, not the members, because UpdateData(true) reads the fields
        // and the checks are to see what a user would have entered.
        initial->GetDlgItem<QAbstractButton>(CNewCourseInitialPage::IDC_NON_STANDARD)->click();
        initial->GetDlgItem<QLineEdit>(CNewCourseInitialPage::IDC_CODE)->setText(code);
        initial->GetDlgItem<QLineEdit>(CNewCourseInitialPage::IDC_DESCRIPTION)->setText(description);
        initial->GetDlgItem<QAbstractButton>(CNewCourseInitialPage::IDC_CONFERENCE)->setChecked(conference);
        // An empty list stands for the rows that bring up no question, only a refusal or nothing.
        // The others give one reply for each message in shown.
        boxes->answers = answers;
        // Reading the fields into the page runs the checks. A refused step gives false, which the
        // data marks by naming the field that should get the focus.
        QCOMPARE(initial->UpdateData(true), focus == 0);
        QCOMPARE(boxes->messages, shown);
        QCOMPARE(initial->m_strCode + QLatin1Char('|') + initial->m_strDescription, kept);
        // An accepted step has no field to return to, so the focus is looked at in the refused
        // rows alone.
        if (focus != 0)
            QCOMPARE(initial->focusWidget(), initial->GetDlgItem(focus));
    }

    // Step 2 of the wizard: prefilled from the standard course, the end date suggested from
    // the start and the length over working days, Back and Next keep both steps, and Finish
    // stores the course with its standard actions; so does Enter on that last step.
    void wizardSecondStep_data()
    {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("Finish") << false;
        QTest::newRow("Enter on the last page") << true;
    }
    void wizardSecondStep()
    {
        QFETCH(bool, byEnter);
        CCourseView* view = newCourse();
        QVERIFY(view);
        CPropertySheet* sheet = view->GetSheet();
        auto* initial = static_cast<CNewCourseInitialPage*>(view->GetPage(CCourseView::NewInitial));
        auto* main = static_cast<CNewCourseMainPage*>(view->GetPage(CCourseView::NewMain));
        settle();
        auto* codes = initial->GetDlgItem<QComboBox>(CNewCourseInitialPage::IDC_STANDARD_CODE);
        codes->setCurrentIndex(codes->findText(QStringLiteral("FIRST-AID")));
        // Setting the index from code does not send activated, so it is sent by hand; the page
        // fills in the standard course's details for the next step in reply to a user's choice.
        emit codes->activated(codes->currentIndex());
        sheet->GetButton(ID_WIZNEXT)->click();
        settle();
        QCOMPARE(sheet->GetActivePage(), main);
        // Trainer, provider, length and the external button come from the standard course chosen
        // in step 1. Nothing has been typed on this page yet.
        QCOMPARE(main->GetDlgItemText(CNewCourseMainPage::IDC_TRAINER), QStringLiteral("Tom Reilly"));
        QCOMPARE(main->GetDlgItem<QComboBox>(CNewCourseMainPage::IDC_PROVIDER)->currentText(),
                 QStringLiteral("Safe Hands First Aid"));
        QCOMPARE(main->GetDlgItemText(CNewCourseMainPage::IDC_DURATION), QStringLiteral("3"));
        QVERIFY(main->GetDlgItem<QAbstractButton>(CNewCourseMainPage::IDC_EXTERNAL)->isChecked());

        // Three days from a Friday end on the Tuesday.
        main->GetDlgItem<CMaskedEdit>(CNewCourseMainPage::IDC_START)->SetData(QStringLiteral("07032031"));
        // The signal stands for leaving the Duration field, upon which the end date is suggested.
        // The first day counts: 7 March 2031 is a Friday, the 8th and 9th are skipped, and Monday
        // the 10th and Tuesday the 11th make three days.
        emit main->GetDlgItem<QLineEdit>(CNewCourseMainPage::IDC_DURATION)->editingFinished();
        QCOMPARE(main->GetDlgItemText(CNewCourseMainPage::IDC_END), QStringLiteral("11/03/2031"));

        sheet->GetButton(ID_WIZBACK)->click();
        settle();
        QCOMPARE(sheet->GetActivePage(), initial);
        QCOMPARE(codes->currentText(), QStringLiteral("FIRST-AID"));
        sheet->GetButton(ID_WIZNEXT)->click();
        settle();
        QCOMPARE(sheet->GetActivePage(), main);
        // Coming forward a second time must not fill the page afresh: the suggested end date,
        // which the standard course does not hold, has to be there still.
        QCOMPARE(main->GetDlgItemText(CNewCourseMainPage::IDC_END), QStringLiteral("11/03/2031"));
        QCOMPARE(main->GetDlgItemText(CNewCourseMainPage::IDC_TRAINER), QStringLiteral("Tom Reilly"));

        // Answers the question, asked once the course is stored, whether to enter more details.
        boxes->answer = IDNO;
        if (byEnter)
            QVERIFY(PressEnterOnLastPage(sheet));
        else
            sheet->GetButton(ID_WIZFINISH)->click();
        // The store may follow the key press or click and not be done when it returns, so the row
        // is waited for, up to the common bound. The query names the values of both steps, so it
        // also proves that they reached the same row.
        QTRY_COMPARE_WITH_TIMEOUT(
            count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse] WHERE [DiariedCourseID] = 5 AND "
                                 "[CourseCode] = 'FIRST-AID' AND [StartDate] = #2031-03-07# AND [EndDate] = "
                                 "#2031-03-11# AND [TrainerName] = 'Tom Reilly' AND [Status] = 'Scheduled' "
                                 "AND [Type] = 'Standard'")),
            1L, TestWait::kBoundMs);
        // Compared with the number of actions the standard course has in the database and not with
        // a fixed figure, so a change of the demo data does not break it.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse_CourseAction] WHERE [DiariedCourseID] = 5")),
                 count(QStringLiteral("SELECT COUNT(*) FROM [StandardCourse_CourseAction] WHERE [CourseCode] = "
                                      "'FIRST-AID'")));
        // Waited for separately, as the question comes after the course has been stored and the
        // row may be seen before it.
        QTRY_VERIFY_WITH_TIMEOUT(
            boxes->messages.contains(QStringLiteral("Course has been diaried successfully, do you wish to "
                                                    "enter additional details for this course?")),
            TestWait::kBoundMs);
    }

    // What was typed into a new course is dropped only when the user says so: Escape (on the
    // window or in the wizard run from an employee's Training page) and the program's exit ask
    // "Cancel entry of new course?", No keeps the window as typed; an untouched new course
    // closes unasked. Nothing is stored either way.
    void newCourseAsksBeforeDroppingWhatWasTyped_data()
    {
        QTest::addColumn<QString>("road"); // Escape, exit, modal Escape
        QTest::addColumn<bool>("typed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("kept");
        QTest::newRow("Escape, untouched, closes unasked") << "Escape" << false << int(IDNO) << false;
        QTest::newRow("Escape, No keeps the window as typed") << "Escape" << true << int(IDNO) << true;
        QTest::newRow("Escape, Yes drops it") << "Escape" << true << int(IDYES) << false;
        // The answer in this row is not used. The exit question is answered Yes first, and an
        // untouched course brings no second one.
        QTest::newRow("exit, untouched, asks only the exit") << "exit" << false << int(IDNO) << false;
        QTest::newRow("exit, No keeps the program and the window") << "exit" << true << int(IDNO) << true;
        QTest::newRow("exit, Yes exits") << "exit" << true << int(IDYES) << false;
        QTest::newRow("modal wizard Escape, No keeps the wizard") << "modal" << true << int(IDNO) << true;
        QTest::newRow("modal wizard Escape, Yes ends it") << "modal" << true << int(IDYES) << false;
    }
    void newCourseAsksBeforeDroppingWhatWasTyped()
    {
        QFETCH(QString, road);
        QFETCH(bool, typed);
        QFETCH(int, answer);
        QFETCH(bool, kept);
        const QString cancel = QStringLiteral("Cancel entry of new course?");
        // The product name is filled in at run time, so the test does not hold its own copy of it.
        const QString exitQuestion = QStringLiteral("Do you wish to exit %1?").arg(CKybApp::ProductName());
        const long coursesBefore = count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse]"));
        // Step 2 of the wizard, Location typed, then Escape in it.
        QStringList shown;
        QString locationAfter;
        bool wizardStayed = false;
        // Guarded pointers, because Escape may destroy the sheet and its field. After the events
        // have run, each is looked at again before use: a field that is gone reads as an empty
        // text and a sheet that is gone as one that did not stay.
        const auto typeAndEscape = [&](QPointer<CPropertySheet> sheet, QPointer<QPlainTextEdit> location) {
            if (typed)
                QTest::keyClicks(location, QStringLiteral("Room 99"));
            boxes->answers = {answer};
            boxes->messages.clear();
            QTest::keyClick(location, Qt::Key_Escape);
            // Two rounds, since handling the first events may post further ones, such as a close
            // that follows the answer.
            settle();
            settle();
            // Copied at once, because the modal road may ask again while it clears up, and that
            // question does not belong to the check.
            shown = boxes->messages;
            locationAfter = location ? location->toPlainText() : QString();
            wizardStayed = sheet && sheet->isVisible();
        };
        // Takes the first page by its index and not from a course view, so it serves both the
        // wizard in a window and the modal one. It returns the Location field with the focus on
        // it, ready for the keys.
        const auto toSecondStep = [this](CPropertySheet* sheet) {
            auto* codes = sheet->GetPage(0)->GetDlgItem<QComboBox>(CNewCourseInitialPage::IDC_STANDARD_CODE);
            codes->setCurrentIndex(codes->findText(QStringLiteral("FIRST-AID")));
            emit codes->activated(codes->currentIndex());
            sheet->GetButton(ID_WIZNEXT)->click();
            settle();
            auto* page = sheet->GetActivePage();
            auto* location = page->GetDlgItem<QPlainTextEdit>(CNewCourseMainPage::IDC_LOCATION);
            location->setFocus();
            return location;
        };
        if (road == QLatin1String("modal")) {
            bool seen = false;
            // Armed before DiaryNewCourseModal, which does not return until the wizard has ended.
            // The work on the wizard, Escape included, is done from inside this callback.
            TrainingHarness::whenUp<CPropertySheet>([&](CPropertySheet* sheet) {
                seen = true;
                typeAndEscape(sheet, toSecondStep(sheet));
                // After a No the wizard still stands and would block the call below for good. It
                // is cancelled with Yes, after the outcome has been noted.
                if (sheet->isVisible()) {
                    boxes->answers = {IDYES};
                    sheet->GetButton(IDCANCEL)->click();
                }
            });
            long id = 0;
            // Both modal rows end with the wizard cancelled, by Escape or by the clearing up
            // above, so the result is 2 in either case.
            QCOMPARE(DiaryNewCourseModal(&id, frame.get()), 2);
            // Without this a wizard that was not reached would leave the other variables at their
            // starting values and could pass for one that closed.
            QVERIFY(seen);
            QCOMPARE(shown, typed ? QStringList{cancel} : QStringList());
            QCOMPARE(wizardStayed, kept);
        } else {
            CCourseView* view = newCourse();
            QVERIFY(view);
            settle();
            CCourseDoc* doc = view->GetDocument();
            QPlainTextEdit* location = toSecondStep(view->GetSheet());
            if (road == QLatin1String("Escape")) {
                typeAndEscape(view->GetSheet(), location);
                QCOMPARE(shown, typed ? QStringList{cancel} : QStringList());
            } else {
                if (typed)
                    QTest::keyClicks(location, QStringLiteral("Room 99"));
                // The first reply is for the exit question and the second, the row's own, for the
                // new course. An exit always gets past its own question here, so the row's answer
                // decides.
                boxes->answers = {IDYES, answer};
                boxes->messages.clear();
                // True means the program may go on to end. A No to dropping the course turns it to
                // false, which keeps program and window.
                QCOMPARE(app->SaveAllModified(), !kept);
                const QStringList asked = typed ? QStringList{exitQuestion, cancel} : QStringList{exitQuestion};
                QCOMPARE(boxes->messages, asked);
                locationAfter = location->toPlainText();
            }
            const bool open = frame->MDIClient()->subWindowList().size() == 1;
            // SaveAllModified asks but does not close the window, so on the exit road the window
            // is open whatever was answered. On the Escape road it is open when the entry was
            // kept.
            QCOMPARE(open, kept || road == QLatin1String("exit"));
            if (kept)
                QCOMPARE(locationAfter, QStringLiteral("Room 99"));
            // The document is looked at while its window is known to be open; on the rows where
            // the window closed the pointer is left alone.
            if (open && kept)
                QVERIFY(doc->IsModified());
        }
        // Holds for all the rows, with Yes as with No: neither dropping nor keeping the entry
        // writes a course.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse]")), coursesBefore);
    }

    // A check of step 1 that cannot read its rows refuses the step after the database's
    // error, instead of letting the code through unchecked.
    void nonStandardCheckThatCannotRunRefuses_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("standard courses unreadable") << "ValidStandardCourse";
        QTest::newRow("course diary unreadable") << "DiariedCourse";
    }
    void nonStandardCheckThatCannotRunRefuses()
    {
        QFETCH(QString, table);
        CCourseView* view = newCourse();
        QVERIFY(view);
        auto* initial = static_cast<CNewCourseInitialPage*>(view->GetPage(CCourseView::NewInitial));
        settle();
        initial->GetDlgItem<QAbstractButton>(CNewCourseInitialPage::IDC_NON_STANDARD)->click();
        initial->GetDlgItem<QLineEdit>(CNewCourseInitialPage::IDC_CODE)->setText(QStringLiteral("TT-1"));
        initial->GetDlgItem<QLineEdit>(CNewCourseInitialPage::IDC_DESCRIPTION)->setText(QStringLiteral("Team Talk"));
        // Renaming the table makes the check's query fail while its rows are kept. The change is
        // made once the wizard is open, so the failure falls on the check and not on opening the
        // window.
        exec(QStringLiteral("ALTER TABLE [%1] RENAME TO [%1_gone]").arg(table));
        const bool passed = initial->UpdateData(true);
        // The table gets its name back before the first QVERIFY, which would leave the function on
        // failure.
        exec(QStringLiteral("ALTER TABLE [%1_gone] RENAME TO [%1]").arg(table));
        QVERIFY(!passed);
        QCOMPARE(boxes->messages.size(), 1);
        // The refused step puts the focus on the code, as a broken check of the code does.
        QCOMPARE(initial->focusWidget(), initial->GetDlgItem(CNewCourseInitialPage::IDC_CODE));
    }

    // A place window per place; while it is open its delegate cannot be removed.
    void placeWindowGuardsItsPlace()
    {
        OpenPlaceRecord(2, 3);
        CPlaceDoc* place = FindOpenPlaceDoc(2, 3);
        QVERIFY(place);
        OpenPlaceRecord(2, 3);
        // A second opening has to find the first document again. The key is course and employee
        // together, and both are part of the search.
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
        // Yes is ready so that a removal would go ahead if it were asked about. That both places
        // are still there below is then due to the open place window and not to a No.
        boxes->answer = IDYES;
        delegates->OnDelete();
        QCOMPARE(boxes->messages.value(0), QStringLiteral("There is a Place Maintenance tab folder displaying the "
                                                          "details for this place.  The system cannot delete the "
                                                          "place while this is open."));
        // Both places are counted, so a removal that took the wrong row would show as well.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DelegatePlace] WHERE [DiariedCourseID] = 2")), 2L);
    }

    // Another user took the delegate off and deleted the course, or deleted the employee,
    // while this user's course window still listed the place: his removal says so, and the
    // other places are left as they are.
    void removingADelegateGoneMeanwhileSaysSo_data()
    {
        QTest::addColumn<bool>("courseGone");
        QTest::addColumn<QString>("message");
        QTest::newRow("course deleted") << true << "This course no longer exists.";
        // The text is left empty because it comes from EmployeeDeletedMessage, which the test
        // calls when it compares.
        QTest::newRow("employee deleted") << false << QString();
    }
    void removingADelegateGoneMeanwhileSaysSo()
    {
        QFETCH(bool, courseGone);
        QFETCH(QString, message);
        OpenCourseRecord(2);
        CCourseView* course = FindOpenCourseDoc(2)->GetCourseView();
        QVERIFY(course->GetSheet()->SetActivePage(CCourseView::Delegates));
        auto* delegates = static_cast<CCourseDelegatesPage*>(course->GetPage(CCourseView::Delegates));
        QCOMPARE(delegates->List()->GetRowCount(), 2);
        delegates->List()->SelectRow(0); // employee 3
        if (courseGone) {
            // The rows that hang on the course go first and the course last. The window still
            // lists both places, since it was filled before this.
            for (const char* table : {"DelegatePlace_DelegateAction", "DelegatePlace_Cost", "DelegatePlace",
                                      "DiariedCourse_CourseAction", "DiariedCourse_Cost", "DiariedCourse"})
                exec(QStringLiteral("DELETE FROM [%1] WHERE [DiariedCourseID] = 2").arg(QLatin1String(table)));
        } else {
            // The tables have the employee's id as well as the course's, so the same kind of loop
            // works by employee. The employee's own row follows once nothing refers to him through
            // his places.
            for (const char* table : {"DelegatePlace_DelegateAction", "DelegatePlace_Cost", "DelegatePlace"})
                exec(QStringLiteral("DELETE FROM [%1] WHERE [EmployeeID] = 3").arg(QLatin1String(table)));
            exec(QStringLiteral("DELETE FROM [Employee] WHERE [empid] = 3"));
        }
        boxes->answer = IDYES;
        delegates->OnDelete();
        const QString gone = courseGone ? message : EmployeeDeletedMessage();
        // Looked for among the messages and not compared with the whole list, because the question
        // whether to remove the delegate comes before it.
        QVERIFY2(boxes->messages.contains(gone), qPrintable(boxes->messages.join(QLatin1Char('|'))));
        // Employee 4's place: the test itself deleted it along with the course in the first row,
        // and nothing should have touched it in the second.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DelegatePlace] WHERE [EmployeeID] = 4 AND "
                                      "[DiariedCourseID] = 2")),
                 courseGone ? 0L : 1L);
    }

    // The Costs and Actions pages of both windows add and change their rows through the
    // sheets, each row kept with the course or place it was entered on.
    void costAndActionSheetsFromThePages()
    {
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));

        OpenCourseRecord(2);
        CCourseView* course = FindOpenCourseDoc(2)->GetCourseView();
        QVERIFY(course->GetSheet()->SetActivePage(CCourseView::Costs));
        auto* costs = static_cast<CCostListPage*>(course->GetPage(CCourseView::Costs));
        QVERIFY(costs->GetDlgItem<QWidget>(CBasePage::IDC_ADD)->isEnabled());
        // The rows there before are counted so that the check below is for one more and does not
        // depend on how many costs the demo data has.
        const int listed = costs->List()->GetRowCount();
        answerSheet({{CTrainingCostMainPage::IDC_DATE, today},
                     {CTrainingCostMainPage::IDC_DESCRIPTION, "Venue hire"},
                     {CTrainingCostMainPage::IDC_COST, "120.00"}});
        // The sheet opens inside this call, is filled by the callback armed above, and has been
        // closed again when the call returns.
        costs->OnAdd();
        QCOMPARE(costs->List()->GetRowCount(), listed + 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse_Cost] WHERE [DiariedCourseID] = 2 AND "
                                      "[Description] = 'Venue hire'")),
                 1L);
        // The list is kept in date order, so the new cost is found by its description in column 2
        // and not taken to be the last row.
        for (int row = 0; row < costs->List()->GetRowCount(); ++row)
            if (costs->List()->GetCellText(row, 2) == QLatin1String("Venue hire"))
                costs->List()->SelectRow(row);
        // Only the description is given. Date and amount stay as the sheet read them, so this is a
        // change of one field of a stored cost.
        answerSheet({{CTrainingCostMainPage::IDC_DESCRIPTION, "Venue hire, two rooms"}});
        costs->OnUpdate();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse_Cost] WHERE [DiariedCourseID] = 2 AND "
                                      "[Description] = 'Venue hire, two rooms'")),
                 1L);

        // The course window stays open meanwhile. The place's action must be kept with course 2
        // and employee 3 together, which the count's two conditions check.
        OpenPlaceRecord(2, 3);
        CPlaceView* place = FindOpenPlaceDoc(2, 3)->GetPlaceView();
        QVERIFY(place->GetSheet()->SetActivePage(CPlaceView::Actions));
        auto* actions = static_cast<CActionListPage*>(place->GetPage(CPlaceView::Actions));
        const QString placeActions = QStringLiteral("SELECT COUNT(*) FROM [DelegatePlace_DelegateAction] WHERE "
                                                    "[DiariedCourseID] = 2 AND [EmployeeID] = 3");
        const long before = count(placeActions);
        answerSheet({{CActionMainPage::IDC_ACTION_DATE, today}});
        actions->OnAdd();
        QCOMPARE(count(placeActions), before + 1);
        // Covers both windows: adding and changing the rows raised no message from the first sheet
        // to the last.
        QVERIFY(boxes->messages.isEmpty());
    }

    // After Add or Update the row of the record just written is the one selected, wherever
    // the list's date order puts it; the delete question of an action has its exclamation.
    void addedOrUpdatedRowIsSelected_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("date"); // days from today
        QTest::addColumn<QString>("shown"); // the action of the row updated
        QTest::newRow("cost added before the listed ones") << int(CCourseView::Costs) << false << "0" << "";
        QTest::newRow("action added before the listed ones") << int(CCourseView::Actions) << false << "0" << "";
        // The action is given today's date, which puts it before the others. The row selected
        // before the change then has a different position, so the selection has to follow the
        // record.
        QTest::newRow("action moved first by its new date") << int(CCourseView::Actions) << true << "0"
                                                            << "Order Materials";
    }
    void addedOrUpdatedRowIsSelected()
    {
        QFETCH(int, page);
        QFETCH(bool, update);
        QFETCH(QString, date);
        QFETCH(QString, shown);
        using namespace CodeListHarness;
        const bool costs = page == CCourseView::Costs;
        const QString day = QDate::currentDate().addDays(date.toInt()).toString(QStringLiteral("dd/MM/yyyy"));
        OpenCourseRecord(2);
        CCourseView* course = FindOpenCourseDoc(2)->GetCourseView();
        QVERIFY(course->GetSheet()->SetActivePage(page));
        // The test keeps the page as a number so that it can come from the data table; it is
        // turned back into the view's own type here.
        CPropertyPage* shownPage = course->GetPage(CCourseView::Slot(page));
        CTypedListCtrl* list = costs ? static_cast<CCostListPage*>(shownPage)->List()
                                     : static_cast<CActionListPage*>(shownPage)->List();
        // Column 0 holds the date in both lists. The text that tells the rows apart is in column 2
        // for costs and in column 1 for actions.
        const int textColumn = costs ? 2 : 1;
        if (costs)
            answerSheet({{CTrainingCostMainPage::IDC_DATE, day},
                         {CTrainingCostMainPage::IDC_DESCRIPTION, "Venue hire"},
                         {CTrainingCostMainPage::IDC_COST, "120.00"}});
        else
            answerSheet({{CActionMainPage::IDC_ACTION_DATE, day}});
        boxes->answer = IDYES;
        quint32 updated = 0;
        // A row's data is the id of its record. The ids there before are noted so that an added
        // row can be told by its id being new, even when its text is the same as an older one's.
        QSet<quint32> listed;
        for (int row = 0; row < list->GetRowCount(); ++row)
            listed.insert(list->GetRowData(row));
        if (update) {
            for (int row = 0; row < list->GetRowCount(); ++row)
                if (list->GetCellText(row, textColumn) == shown) {
                    list->SelectRow(row);
                    // The id is kept and not the row number, since the new date moves the record
                    // to another row.
                    updated = list->GetRowData(row);
                }
            static_cast<CActionListPage*>(shownPage)->OnUpdate();
        } else if (costs) {
            static_cast<CCostListPage*>(shownPage)->OnAdd();
        } else {
            static_cast<CActionListPage*>(shownPage)->OnAdd();
        }
        // The first action offered may be one the course has already: added again.
        boxes->messages.removeAll(
            QStringLiteral("This action has already been added for this course. Do you wish to add it again?"));
        QVERIFY2(boxes->messages.isEmpty(), qPrintable(boxes->messages.join('|')));
        // With a single row the selection would be right whatever the page did, so the list must
        // hold more than one.
        QVERIFY(list->GetRowCount() > 1);
        const int selected = list->GetSelectedRow();
        QCOMPARE(list->GetCellText(selected, 0), day);
        // An update has to end on the record it changed, and an add on an id that was not there.
        // The date alone would not do, as another row may have the same one.
        if (update)
            QCOMPARE(list->GetRowData(selected), updated);
        else
            QVERIFY(!listed.contains(list->GetRowData(selected)));

        if (!costs) {
            // No keeps the action, since the question and its icon are what is looked at here.
            boxes->answer = IDNO;
            static_cast<CActionListPage*>(shownPage)->OnDelete();
            QCOMPARE(boxes->messages, QStringList{"Do you want to permanently remove this action from the course?"});
            // The icon of a message box is held in the bits covered by 0xF0. The mask drops the
            // buttons and the default button, which are not checked.
            QCOMPARE(boxes->flags.last() & 0xF0u, unsigned(MB_ICONEXCLAMATION));
        }
    }

    // The reschedule dialog shows the length as it was typed and asks for a missing date by
    // name; it stays open and the course keeps its dates.
    void rescheduleAsksForMissingDates_data()
    {
        QTest::addColumn<int>("cleared");
        QTest::addColumn<QString>("message");
        QTest::newRow("no start") << int(CCourseMainPage::IDC_START) << "A start date must be specified for this course.";
        QTest::newRow("no end") << int(CCourseMainPage::IDC_END) << "An end date must be specified for this course.";
    }
    void rescheduleAsksForMissingDates()
    {
        QFETCH(int, cleared);
        QFETCH(QString, message);
        using namespace CodeListHarness;
        // A length with a fraction, so that rounding it or showing it in a fixed form would be
        // noticed.
        exec(QStringLiteral("UPDATE [DiariedCourse] SET [Duration] = 2.2 WHERE [DiariedCourseID] = 2"));
        const QString start = text(QStringLiteral("SELECT [StartDate] FROM [DiariedCourse] WHERE [DiariedCourseID] = 2"));
        OpenCourseRecord(2);
        CCourseView* view = FindOpenCourseDoc(2)->GetCourseView();
        auto* main = static_cast<CCourseMainPage*>(view->GetPage(CCourseView::Main));
        QString shownDuration;
        bool stayedOpen = false;
        TrainingHarness::whenUp<CEnterCourseDatesDlg>([&](CEnterCourseDatesDlg* dates) {
            // Read before a field is touched, so it is the length as the dialog first shows it.
            shownDuration = qobject_cast<QLineEdit*>(control(CCourseMainPage::IDC_DURATION))->text();
            qobject_cast<CMaskedEdit*>(control(cleared))->ClearData();
            press(IDOK);
            // After the refusal the same dialog must still be the active modal one. The result is
            // noted here and checked once OnReschedule has returned.
            stayedOpen = QApplication::activeModalWidget() == dates;
            // Lets the blocked OnReschedule return, and leaves by the way that stores nothing.
            press(IDCANCEL);
        });
        main->OnReschedule();
        QCOMPARE(shownDuration, QStringLiteral("2.2"));
        QCOMPARE(boxes->messages, QStringList{message});
        QVERIFY(stayedOpen);
        QCOMPARE(text(QStringLiteral("SELECT [StartDate] FROM [DiariedCourse] WHERE [DiariedCourseID] = 2")), start);
    }

    // A change on a stored course's pages is saved by File Save, or by Yes to the question on
    // closing; No closes without it and Cancel keeps the window.
    void existingCourseSaveOrCloseQuestion_data()
    {
        QTest::addColumn<bool>("fileSave");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("open");
        // File Save asks nothing, so this row's answer is not used. Its window stays open although
        // the last column is false; the test adds that case to its check.
        QTest::newRow("File Save") << true << int(IDNO) << true << false;
        QTest::newRow("close, Yes") << false << int(IDYES) << true << false;
        QTest::newRow("close, No") << false << int(IDNO) << false << false;
        QTest::newRow("close, Cancel") << false << int(IDCANCEL) << false << true;
    }
    void existingCourseSaveOrCloseQuestion()
    {
        QFETCH(bool, fileSave);
        QFETCH(int, answer);
        QFETCH(bool, stored);
        QFETCH(bool, open);
        OpenCourseRecord(2);
        CCourseDoc* doc = FindOpenCourseDoc(2);
        QVERIFY(doc);
        CCourseView* view = doc->GetCourseView();
        QVERIFY(view->GetSheet()->SetActivePage(CCourseView::Details));
        auto* trainer = view->GetPage(CCourseView::Details)->GetDlgItem<QLineEdit>(CCourseDetailsPage::IDC_TRAINER);
        trainer->setFocus();
        trainer->selectAll();
        QTest::keyClicks(trainer, QStringLiteral("Pat Moss"));
        QVERIFY(doc->IsModified());
        boxes->answer = answer;
        // Saving goes through the view and closing through the frame that holds it, where the
        // question about unsaved changes comes up.
        if (fileSave)
            QVERIFY(view->SaveRecord());
        else
            view->GetParentFrame()->close();
        settle();
        QCOMPARE(boxes->messages, fileSave ? QStringList() : QStringList{LoadResString(270)});
        // The document is gone after Yes and No. It is still there after Cancel, which stops the
        // close, and after a File Save, which does not close.
        QCOMPARE(FindOpenCourseDoc(2) != nullptr, open || fileSave);
        // Tells Yes from No, which look the same from outside: both close the window, but the
        // trainer is stored after Yes alone.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse] WHERE [DiariedCourseID] = 2 AND "
                                      "[TrainerName] = 'Pat Moss'")),
                 stored ? 1L : 0L);
    }

    // Another user comes for the course while its save stands between its checks and its
    // write: the save held the course before it read anything or paused, so he is kept out and
    // the save is stored, where a save that took its lock only at its write met his there and
    // was refused as busy.
    void detailsSaveHoldsTheCourseBeforeItsPause()
    {
        // The maximum is typed, so there is a change of the course itself to write.
        CCourseView* view = typedOnDetailsPage(2, CCourseDetailsPage::IDC_MAXIMUM, QStringLiteral("12"));
        QVERIFY(view);
        // Set up before the save: it comes for the row of course 2 from a connection of its own
        // while SaveRecord is under way.
        LockAtThePause another(connect, QStringLiteral("[DiariedCourse]"), QStringLiteral("[DiariedCourseID] = 2"));
        const bool saved = view->SaveRecord();
        // Released before the first check, so that a failed one does not leave the other
        // connection's attempt standing.
        another.release();
        // The two answers are needed together. That he came shows that the save was really met
        // halfway; that he did not get the row shows it was held by then. Without the first, a
        // save that he missed would pass as well.
        QVERIFY(another.came());
        QVERIFY(!another.taken());
        QCOMPARE(boxes->messages, QStringList());
        QVERIFY(saved);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse] WHERE [DiariedCourseID] = 2 AND "
                                      "[MaximumPlaces] = 12")),
                 1L);
    }

    // A course another user deleted while its window stood: the save's hold finds it gone and
    // says so; the window keeps what was typed.
    void detailsSaveOfACourseDeletedMeanwhile()
    {
        // Course 4 is used because the test deletes it with little around it: its places first,
        // then the course.
        CCourseView* view = typedOnDetailsPage(4, CCourseDetailsPage::IDC_TRAINER, QStringLiteral("Pat Moss"));
        QVERIFY(view);
        auto* trainer = view->GetPage(CCourseView::Details)->GetDlgItem<QLineEdit>(CCourseDetailsPage::IDC_TRAINER);
        exec(QStringLiteral("DELETE FROM [DelegatePlace] WHERE [DiariedCourseID] = 4"));
        exec(QStringLiteral("DELETE FROM [DiariedCourse] WHERE [DiariedCourseID] = 4"));
        // The window does not know of the deletion until this save. An update that touched no row
        // and was taken for a success would pass unnoticed without this check.
        QVERIFY(!view->SaveRecord());
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("This course no longer exists.")});
        QCOMPARE(trainer->text(), QStringLiteral("Pat Moss"));
        QVERIFY(view->GetDocument()->IsModified());
        // The refused save must not bring the course back by writing it as a new row.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse] WHERE [DiariedCourseID] = 4")), 0L);
    }

    // A course another user cancelled while its window stood: the save is refused in words
    // naming his change, the Main page then shows the course's status as stored, and the
    // window keeps what was typed.
    void detailsSaveOfACourseCancelledMeanwhile()
    {
        CCourseView* view = typedOnDetailsPage(2, CCourseDetailsPage::IDC_TRAINER, QStringLiteral("Pat Moss"));
        QVERIFY(view);
        auto* main = static_cast<CCourseMainPage*>(view->GetPage(CCourseView::Main));
        // Read before the other user's change, so that Cancelled further down is seen to be the
        // page's new reading and not what it showed from the start.
        QCOMPARE(main->GetDlgItemText(CCourseMainPage::IDC_STATUS), QStringLiteral("Scheduled"));
        auto* trainer = view->GetPage(CCourseView::Details)->GetDlgItem<QLineEdit>(CCourseDetailsPage::IDC_TRAINER);
        exec(QStringLiteral("UPDATE [DiariedCourse] SET [Status] = 'Cancelled' WHERE [DiariedCourseID] = 2"));
        QVERIFY(!view->SaveRecord());
        QCOMPARE(boxes->messages.size(), 1);
        QVERIFY2(boxes->messages.first().contains(QLatin1String("another user")), qPrintable(boxes->messages.first()));
        // The Main page is not the active one here. A refusal has to bring it up to date all the
        // same, while the Details page, asked for below, keeps its text.
        QCOMPARE(main->GetDlgItemText(CCourseMainPage::IDC_STATUS), QStringLiteral("Cancelled"));
        // A cancelled course cannot be cancelled again, so the button has to follow the status
        // just read.
        QVERIFY(!main->GetDlgItem(CCourseMainPage::IDC_CANCEL_COURSE)->isEnabled());
        QCOMPARE(trainer->text(), QStringLiteral("Pat Moss"));
        QVERIFY(view->GetDocument()->IsModified());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse] WHERE [DiariedCourseID] = 2 AND "
                                      "[TrainerName] = 'Pat Moss'")),
                 0L);
    }

    // Cancel Course on the Main page: refused while a place window is open, asked, then the
    // course and its places are cancelled and its costs and actions go.
    void mainPageCancelsTheCourse_data()
    {
        QTest::addColumn<bool>("placeOpen");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QList<int>>("shown"); // string ids
        QTest::addColumn<bool>("cancelled");
        // No question is asked in this row: the refusal comes first, so there are no answers to
        // give.
        QTest::newRow("a place window open") << true << QList<int>{} << QList<int>{272} << false;
        QTest::newRow("No") << false << QList<int>{IDNO} << QList<int>{286} << false;
        // Both questions must be agreed to. A Yes to the first and Cancel to the second leaves the
        // course as it was, although the first had been accepted.
        QTest::newRow("costs and actions declined") << false << QList<int>{IDYES, IDCANCEL} << QList<int>{286, 252}
                                                    << false;
        QTest::newRow("cancelled") << false << QList<int>{IDYES, IDOK} << QList<int>{286, 252} << true;
    }
    void mainPageCancelsTheCourse()
    {
        QFETCH(bool, placeOpen);
        QFETCH(QList<int>, answers);
        QFETCH(QList<int>, shown);
        QFETCH(bool, cancelled);
        // Opened before the course window, so that the place is already open when Cancel Course
        // looks for one.
        if (placeOpen)
            OpenPlaceRecord(2, 3);
        OpenCourseRecord(2);
        CCourseView* view = FindOpenCourseDoc(2)->GetCourseView();
        QVERIFY(view->GetSheet()->SetActivePage(CCourseView::Main));
        auto* main = static_cast<CCourseMainPage*>(view->GetPage(CCourseView::Main));
        QVERIFY(main->GetDlgItem(CCourseMainPage::IDC_CANCEL_COURSE)->isEnabled());
        boxes->answers = answers;
        main->OnCancelCourse();
        // The data holds string ids, which are turned into texts here. The order counts: 286 is
        // asked before 252.
        QStringList expected;
        for (int id : shown)
            expected << LoadResString(id);
        QCOMPARE(boxes->messages, expected);
        const QString status = cancelled ? QStringLiteral("Cancelled") : QStringLiteral("Scheduled");
        QCOMPARE(main->GetDlgItemText(CCourseMainPage::IDC_STATUS), status);
        QCOMPARE(main->GetDlgItem(CCourseMainPage::IDC_CANCEL_COURSE)->isEnabled(), !cancelled);
        // Both places of course 2 follow the course. In the rows that end without a cancel they
        // are still Scheduled, so a half-done cancel would show in this count.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DelegatePlace] WHERE [DiariedCourseID] = 2 AND "
                                      "[Status] = '%1'")
                           .arg(status)),
                 2L);
        // The course has two actions in the demo data. They go with the cancel and stay in the
        // rows where it was refused or declined.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse_CourseAction] WHERE [DiariedCourseID] = 2")),
                 cancelled ? 0L : 2L);
    }

    // Cancel Course from a window read while the course was scheduled, which another user
    // marks completed through the start-up reminder (a process of his own) while the first
    // question stands: refused in words after the questions, the completed course keeps its
    // places, costs and actions, and the page shows it as stored.
    void mainPageCancelAfterAnotherUserCompletedTheCourse()
    {
        const QDate today = QDate::currentDate();
        // The reminder offers scheduled courses that ended before today. Course 2 is moved to have
        // ended yesterday, so that the other user's reminder has it in its list.
        exec(QStringLiteral("UPDATE [DiariedCourse] SET [StartDate] = #%1#, [EndDate] = #%2# WHERE [DiariedCourseID] = 2")
                 .arg(today.addDays(-3).toString(Qt::ISODate), today.addDays(-1).toString(Qt::ISODate)));
        OpenCourseRecord(2);
        CCourseView* view = FindOpenCourseDoc(2)->GetCourseView();
        QVERIFY(view->GetSheet()->SetActivePage(CCourseView::Main));
        auto* main = static_cast<CCourseMainPage*>(view->GetPage(CCourseView::Main));
        QVERIFY(main->GetDlgItem(CCourseMainPage::IDC_CANCEL_COURSE)->isEnabled());
        QString theirs;
        // Runs while a message box is up, that is after this window has read the course and before
        // the cancel writes. The text is compared so that the other process starts at the first
        // question and not at the second as well.
        boxes->whileShown = [&](const QString& text) {
            if (text == LoadResString(286))
                theirs = OtherUserProcess::Run(QStringLiteral("CourseWindowsTest"),
                                               QStringLiteral("anotherUserAddsToOrCompletesACourse"),
                                               {connect, QStringLiteral("complete"), QStringLiteral("2")});
        };
        boxes->answers = {IDYES, IDOK};
        main->OnCancelCourse();
        // Taken out again once the cancel has returned, because the callback holds references to
        // this function's variables.
        boxes->whileShown = {};
        // Run gives an empty text when the other process did its part, otherwise what went wrong
        // there. Checking it first keeps a failure over there from looking like one of this
        // window.
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QCOMPARE(boxes->messages, (QStringList{LoadResString(286), LoadResString(252),
                                               QStringLiteral("Another user has changed this course's status to "
                                                              "Completed since it was read. Nothing has been stored: "
                                                              "the course is shown as it is now.")}));
        QCOMPARE(text(QStringLiteral("SELECT [Status] FROM [DiariedCourse] WHERE [DiariedCourseID] = 2")),
                 QStringLiteral("Completed"));
        // The reminder completes the places along with the course, so both are Completed. A cancel
        // that had gone through would have left them Cancelled.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DelegatePlace] WHERE [DiariedCourseID] = 2 AND "
                                      "[Status] = 'Completed'")),
                 2L);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse_CourseAction] WHERE [DiariedCourseID] = 2")),
                 2L);
        QCOMPARE(main->GetDlgItemText(CCourseMainPage::IDC_STATUS), QStringLiteral("Completed"));
        // The page was read while the course was scheduled and the button was enabled. After the
        // refusal it shows the stored status, under which there is nothing to cancel.
        QVERIFY(!main->GetDlgItem(CCourseMainPage::IDC_CANCEL_COURSE)->isEnabled());
        QVERIFY(!app->GetDatabase(false)->InTransaction());
    }

    // Cancel Course whose questions stood while another user booked a delegate onto the
    // course, added a cost or an action to it, changed a cost's amount or an action's date,
    // answered an action, cancelled a delegate's place or removed a delegate, through his
    // windows (a process of his own):
    // refused in words, nothing stored, his row and every other kept, the window showing the
    // course as it is now. Asked again, the cancel takes it all.
    void mainPageCancelAfterAnotherUserAddedToTheCourse_data()
    {
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("rows"); // where his row is
        QTest::addColumn<int>("more");     // his rows there after his change, less those before
        QTest::addColumn<bool>("kept");    // his rows stay there once the course is cancelled
        // Costs and actions are deleted by the cancel, so his row is gone at the end. Places are
        // kept and marked cancelled, which is why the booking and place rows further down say
        // true.
        QTest::newRow("a course cost") << "cost" << "[DiariedCourse_Cost] WHERE [Description] = 'Late venue'" << 1
                                       << false;
        QTest::newRow("a course action") << "action" << "[DiariedCourse_CourseAction] WHERE [DiariedCourseID] = 2"
                                         << 1 << false;
        // The condition names the new date, so the count goes from 0 to 1 although no row was
        // added. The changed cost and the answered action are counted the same way.
        QTest::newRow("a course action's date changed")
            << "changed action" << "[DiariedCourse_CourseAction] WHERE [ActionDate] = #2027-01-05#" << 1 << false;
        QTest::newRow("a delegate action")
            << "delegate action" << "[DelegatePlace_DelegateAction] WHERE [DiariedCourseID] = 2" << 1 << false;
        QTest::newRow("a delegate booked") << "booking" << "[DelegatePlace] WHERE [DiariedCourseID] = 2" << 1 << true;
        QTest::newRow("a course cost's amount changed")
            << "changed cost" << "[DiariedCourse_Cost] WHERE [DiariedCourseID] = 2 AND [Cost] = 95" << 1 << false;
        QTest::newRow("a course action answered")
            << "answered action" << "[DiariedCourse_CourseAction] WHERE [DiariedCourseID] = 2 AND [Closed] = TRUE"
            << 1 << false;
        QTest::newRow("a delegate's place cancelled")
            << "cancelled place"
            << "[DelegatePlace] WHERE [DiariedCourseID] = 2 AND [EmployeeID] = 3 AND [Status] = 'Cancelled'" << 1
            << true;
        // The place is there before and gone after his change, hence -1. The final count is then
        // before plus more, 1 - 1 = 0, also with true in the last column.
        QTest::newRow("a delegate removed")
            << "removed delegate" << "[DelegatePlace] WHERE [DiariedCourseID] = 2 AND [EmployeeID] = 3" << -1 << true;
    }
    void mainPageCancelAfterAnotherUserAddedToTheCourse()
    {
        QFETCH(QString, added);
        QFETCH(QString, rows);
        QFETCH(int, more);
        QFETCH(bool, kept);
        const QString countRows = QStringLiteral("SELECT COUNT(*) FROM ") + rows;
        const long before = count(countRows);
        const QString actions = QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse_CourseAction] WHERE "
                                               "[DiariedCourseID] = 2");
        const long courseActions = count(actions);
        // The first cancel must have actions to leave alone and the second to delete. With none,
        // both checks would pass without proving anything.
        QVERIFY(courseActions > 0);
        OpenCourseRecord(2);
        CCourseView* view = FindOpenCourseDoc(2)->GetCourseView();
        if (added == QLatin1String("changed cost")) {
            // The cost he changes, stored by this user before the cancel is asked.
            QVERIFY(view->GetSheet()->SetActivePage(CCourseView::Costs));
            answerSheet({{CTrainingCostMainPage::IDC_DATE, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))},
                         {CTrainingCostMainPage::IDC_DESCRIPTION, "Venue hire"},
                         {CTrainingCostMainPage::IDC_COST, "120.00"}});
            static_cast<CCostListPage*>(view->GetPage(CCourseView::Costs))->OnAdd();
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse_Cost] WHERE [DiariedCourseID] = 2 AND "
                                          "[Description] = 'Venue hire'")),
                     1L);
        }
        QVERIFY(view->GetSheet()->SetActivePage(CCourseView::Main));
        auto* main = static_cast<CCourseMainPage*>(view->GetPage(CCourseView::Main));
        QString theirs;
        boxes->whileShown = [&](const QString& text) {
            // His change comes at the second question, so it falls after this user has agreed to
            // the first and just before the cancel is carried out.
            if (text == LoadResString(252))
                theirs = OtherUserProcess::Run(QStringLiteral("CourseWindowsTest"),
                                               QStringLiteral("anotherUserAddsToOrCompletesACourse"),
                                               {connect, added, QStringLiteral("2")});
        };
        boxes->answers = {IDYES, IDOK};
        // Refused after both questions have been answered. The change is found when the cancel
        // goes to write, which is why the refusal is the third message.
        main->OnCancelCourse();
        boxes->whileShown = {};
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QCOMPARE(boxes->messages, (QStringList{LoadResString(286), LoadResString(252), CourseRowsChangedMessage()}));
        // His change is still there after the refusal: neither taken back nor caught up in a
        // cancel.
        QCOMPARE(count(countRows), before + more);
        QCOMPARE(text(QStringLiteral("SELECT [Status] FROM [DiariedCourse] WHERE [DiariedCourseID] = 2")),
                 QStringLiteral("Scheduled"));
        // One cancelled place is his own doing in the row where he cancels it. In the other rows
        // one would mean that the cancel had begun to write.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DelegatePlace] WHERE [DiariedCourseID] = 2 AND "
                                      "[Status] = 'Cancelled'")),
                 added == QLatin1String("cancelled place") ? 1L : 0L);
        // One change in the table adds an action to the course itself. The delegate's action is
        // kept in another table, and a changed or answered action adds no row.
        QCOMPARE(count(actions), courseActions + (added == QLatin1String("action") ? 1 : 0));
        QCOMPARE(main->GetDlgItemText(CCourseMainPage::IDC_STATUS), QStringLiteral("Scheduled"));
        QVERIFY(main->GetDlgItem(CCourseMainPage::IDC_CANCEL_COURSE)->isEnabled());
        QVERIFY(!app->GetDatabase(false)->InTransaction());
        if (added == QLatin1String("booking")) {
            QVERIFY(view->GetSheet()->SetActivePage(CCourseView::Delegates));
            auto* delegates = static_cast<CCourseDelegatesPage*>(view->GetPage(CCourseView::Delegates));
            // The window was opened with the two delegates of the demo data. The refusal has to
            // have brought in the one he booked, so the list shows one more.
            QCOMPARE(delegates->List()->GetRowCount(), int(before + 1));
            QVERIFY(view->GetSheet()->SetActivePage(CCourseView::Main));
        }

        boxes->messages.clear();
        boxes->answers = {IDYES, IDOK};
        // The window now knows his change, so the same answers carry the cancel through. Nothing
        // was opened again in between.
        main->OnCancelCourse();
        QCOMPARE(boxes->messages, (QStringList{LoadResString(286), LoadResString(252)}));
        QCOMPARE(text(QStringLiteral("SELECT [Status] FROM [DiariedCourse] WHERE [DiariedCourseID] = 2")),
                 QStringLiteral("Cancelled"));
        QCOMPARE(count(actions), 0L);
        // Where his row is a place it is still counted, 3 places after a booking for example.
        // Where it is a cost or an action it has gone with the others of the course.
        QCOMPARE(count(countRows), kept ? before + more : 0L);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DelegatePlace] WHERE [DiariedCourseID] = 2 AND "
                                      "[Status] <> 'Cancelled'")),
                 0L);
        QCOMPARE(main->GetDlgItemText(CCourseMainPage::IDC_STATUS), QStringLiteral("Cancelled"));
    }
    // Another user's change of a course through his windows, for the tests of a cancel whose
    // questions stood meanwhile: a course cost or action on its window (or its cost "Venue
    // hire" made 95.00, or its open action "Order Materials" given the 5th of January 2027 or
    // answered today), a delegate action on the window of employee 3's place (or that place
    // cancelled there, or employee 3 removed on the course's Delegates page), employee 1
    // booked onto it, or the course (ended) marked completed through the start-up reminder. Nothing to do in a run of its own.
    void anotherUserAddsToOrCompletesACourse()
    {
        // The part played by the second process. Its lines are the connection string, which init
        // has used, the change to make and the course's id; a run without them is skipped.
        const QStringList otherUser = OtherUserProcess::Lines();
        if (otherUser.size() != 3)
            QSKIP("The other user of a test whose course is added to, run by it");
        const QString added = otherUser.at(1);
        const long courseId = otherUser.at(2).toLong();
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        // This user agrees to whatever he is asked, among other things to the removal of a
        // delegate.
        boxes->answer = IDYES;
        if (added == QLatin1String("complete")) {
            bool shown = false;
            TrainingHarness::whenUp<CCompletedCoursesDlg>([&](CCompletedCoursesDlg*) {
                shown = true;
                CodeListHarness::press(IDOK);
            });
            // Blocks while the reminder is up. When no course is due it returns without showing,
            // which the flag turns into a failure; the caller sees to it that the course has
            // ended.
            CCompletedCoursesDlg().ShowIfDue();
            QVERIFY(shown);
            QVERIFY2(boxes->messages.isEmpty(), qPrintable(boxes->messages.join(QLatin1Char('|'))));
            return;
        }
        if (added == QLatin1String("booking")) {
            CDiariedCourseSet set;
            QVERIFY(OpenSet(QStringLiteral("DiariedCourse WHERE DiariedCourseID = %1").arg(courseId), &set,
                            CRecordset::snapshot, CRecordset::readOnly));
            QVERIFY(!set.IsEOF());
            const CourseForBooking course{courseId,   set.m_CourseCode,    set.m_StartDate,    set.m_EndDate,
                                          set.m_Status, set.m_MaximumPlaces, set.m_MaximumPlaces};
            // The function passed in takes the place of choosing from the employee picker and
            // answers employee 1. Getting 1 back means that this employee was booked.
            QCOMPARE(BookDelegate(course, [] { return 1L; }), 1L);
            return;
        }
        if (added == QLatin1String("cancelled place")) {
            OpenPlaceRecord(courseId, 3);
            CPlaceView* place = FindOpenPlaceDoc(courseId, 3)->GetPlaceView();
            QVERIFY(place->GetSheet()->SetActivePage(CPlaceView::Main));
            auto* status = qobject_cast<QComboBox*>(place->GetPage(CPlaceView::Main)->GetDlgItem(CPlaceMainPage::IDC_STATUS));
            QVERIFY(status);
            status->setCurrentIndex(status->findText(QStringLiteral("Cancelled")));
            // The first entry is the place's present status and a text not found gives -1. So a
            // value above 0 means that Cancelled was offered and is a change.
            QVERIFY(status->currentIndex() > 0);
            emit status->activated(status->currentIndex());
            QVERIFY(place->SaveRecord());
            QVERIFY2(boxes->messages.isEmpty(), qPrintable(boxes->messages.join(QLatin1Char('|'))));
            return;
        }
        if (added == QLatin1String("removed delegate")) {
            OpenCourseRecord(courseId);
            CCourseView* view = FindOpenCourseDoc(courseId)->GetCourseView();
            QVERIFY(view->GetSheet()->SetActivePage(CCourseView::Delegates));
            auto* delegates = static_cast<CCourseDelegatesPage*>(view->GetPage(CCourseView::Delegates));
            // A row's data on this page is the employee's id, which finds employee 3 wherever he
            // stands in the list.
            for (int row = 0; row < delegates->List()->GetRowCount(); ++row)
                if (delegates->List()->GetRowData(row) == 3)
                    delegates->List()->SelectRow(row);
            QVERIFY(delegates->List()->GetSelectedRow() >= 0);
            delegates->OnDelete();
            QCOMPARE(boxes->messages.size(), 1); // asked, Yes
            return;
        }
        // What is left happens on a list page, either of the place or of the course. The page is
        // found first and the change made below, the two action lists sharing one path.
        CBasePage* page = nullptr;
        if (added == QLatin1String("delegate action")) {
            OpenPlaceRecord(courseId, 3);
            CPlaceView* place = FindOpenPlaceDoc(courseId, 3)->GetPlaceView();
            QVERIFY(place->GetSheet()->SetActivePage(CPlaceView::Actions));
            page = place->GetPage(CPlaceView::Actions);
        } else {
            OpenCourseRecord(courseId);
            CCourseView* view = FindOpenCourseDoc(courseId)->GetCourseView();
            // Both "cost" and "changed cost" end in cost and go to the Costs page; the other words
            // that reach this line belong to the Actions page.
            const auto slot = added.endsWith(QLatin1String("cost")) ? CCourseView::Costs : CCourseView::Actions;
            QVERIFY(view->GetSheet()->SetActivePage(slot));
            page = view->GetPage(slot);
        }
        if (added == QLatin1String("cost")) {
            answerSheet({{CTrainingCostMainPage::IDC_DATE, today},
                         {CTrainingCostMainPage::IDC_DESCRIPTION, "Late venue"},
                         {CTrainingCostMainPage::IDC_COST, "80.00"}});
            static_cast<CCostListPage*>(page)->OnAdd();
        } else if (added == QLatin1String("changed cost")) {
            auto* costs = static_cast<CCostListPage*>(page);
            for (int row = 0; row < costs->List()->GetRowCount(); ++row)
                if (costs->List()->GetCellText(row, 2) == QLatin1String("Venue hire"))
                    costs->List()->SelectRow(row);
            // Fails here when the cost is not in the list, which means that the test that started
            // this process did not store it first.
            QVERIFY(costs->List()->GetSelectedRow() >= 0);
            answerSheet({{CTrainingCostMainPage::IDC_COST, "95.00"}});
            costs->OnUpdate();
        } else if (added == QLatin1String("changed action") || added == QLatin1String("answered action")) {
            auto* actions = static_cast<CActionListPage*>(page);
            for (int row = 0; row < actions->List()->GetRowCount(); ++row)
                if (actions->List()->GetCellText(row, 1) == QLatin1String("Order Materials"))
                    actions->List()->SelectRow(row);
            QVERIFY(actions->List()->GetSelectedRow() >= 0);
            // The date is the one that the calling test counts by, written there as #2027-01-05#.
            // Change them together.
            if (added == QLatin1String("changed action"))
                answerSheet({{CActionMainPage::IDC_ACTION_DATE, "05/01/2027"}});
            else
                answerSheet({{CActionMainPage::IDC_CLOSED, "1"}, {CActionMainPage::IDC_DATE_CLOSED, today}});
            actions->OnUpdate();
        } else {
            // Both "action" and "delegate action" arrive here. The page found above decides
            // whether the new action belongs to the course or to the place.
            answerSheet({{CActionMainPage::IDC_ACTION_DATE, today}});
            static_cast<CActionListPage*>(page)->OnAdd();
        }
        // An action the course already has is asked about, and added again.
        boxes->messages.removeAll(QStringLiteral("This action has already been added for this course. Do you wish to "
                                                 "add it again?"));
        // A message left over means that the change was refused or questioned. The check fails
        // this run, and the test that started it gets the reason from Run.
        QVERIFY2(boxes->messages.isEmpty(), qPrintable(boxes->messages.join(QLatin1Char('|'))));
    }

    // Reschedule on the Main page: the new dates are shown and stored, and Yes moves the
    // open actions by the days the start moved. The question says which way they move.
    void mainPageReschedulesTheCourse_data()
    {
        QTest::addColumn<int>("shift"); // days the course moves
        QTest::addColumn<int>("moveActions");
        QTest::addColumn<int>("moved"); // days the open actions moved
        QTest::addColumn<QString>("question");
        const QString forward = LoadResString(273);
        // The question for a move back differs from the forward one, which is string 273, and is
        // written out here in full.
        const QString back = QStringLiteral("There are open actions attached to this course.  Should the system "
                                            "automatically move back the date of these actions by the amount that "
                                            "the course itself has been moved back?");
        QTest::newRow("forward, actions moved") << 7 << int(IDYES) << 7 << forward;
        QTest::newRow("forward, actions kept") << 7 << int(IDNO) << 0 << forward;
        QTest::newRow("back, actions moved") << -3 << int(IDYES) << -3 << back;
        QTest::newRow("back, actions kept") << -3 << int(IDNO) << 0 << back;
    }
    void mainPageReschedulesTheCourse()
    {
        QFETCH(int, shift);
        QFETCH(int, moveActions);
        QFETCH(int, moved);
        QFETCH(QString, question);
        using namespace CodeListHarness;
        const QDate start = QDate::fromString(
            text(QStringLiteral("SELECT [StartDate] FROM [DiariedCourse] WHERE [DiariedCourseID] = 2")).left(10),
            Qt::ISODate);
        // Action 1 is an open action of course 2 and the one whose date is followed through these
        // tests.
        const QString openAction = QStringLiteral("SELECT [ActionDate] FROM [DiariedCourse_CourseAction] WHERE "
                                                  "[DiariedCourseActionID] = 1");
        const QDate openBefore = QDate::fromString(text(openAction).left(10), Qt::ISODate);
        OpenCourseRecord(2);
        CCourseView* view = FindOpenCourseDoc(2)->GetCourseView();
        auto* main = static_cast<CCourseMainPage*>(view->GetPage(CCourseView::Main));
        const QString newStart = start.addDays(shift).toString(QStringLiteral("dd/MM/yyyy"));
        // The end is kept two days after the start. With a shift of -3, a start on the 10th gives
        // a new start on the 7th and an end on the 9th.
        const QString newEnd = start.addDays(shift + 2).toString(QStringLiteral("dd/MM/yyyy"));
        TrainingHarness::whenUp<CEnterCourseDatesDlg>([&](CEnterCourseDatesDlg*) {
            fill({{CCourseMainPage::IDC_START, newStart}, {CCourseMainPage::IDC_END, newEnd}});
            press(IDOK);
        });
        // The first reply confirms the new dates and the second, the row's own, decides whether
        // the actions move along.
        boxes->answers = {IDOK, moveActions};
        main->OnReschedule();
        QCOMPARE(boxes->messages, (QStringList{LoadResString(285), question}));
        QCOMPARE(main->GetDlgItemText(CCourseMainPage::IDC_START), newStart);
        QCOMPARE(main->GetDlgItemText(CCourseMainPage::IDC_END), newEnd);
        // The window's title carries the start date, so it has to be renewed with the page.
        QVERIFY(FindOpenCourseDoc(2)->GetTitle().contains(newStart));
        QCOMPARE(text(QStringLiteral("SELECT [StartDate] FROM [DiariedCourse] WHERE [DiariedCourseID] = 2")).left(10),
                 start.addDays(shift).toString(Qt::ISODate));
        // The action moves by the days the start moved and not to the start itself: 7, -3 or, when
        // the user says No, 0.
        QCOMPARE(text(openAction).left(10), openBefore.addDays(moved).toString(Qt::ISODate));
    }

    // A reschedule from a window that read the course before another user rescheduled it is
    // refused in words and stores nothing: the actions keep the place his reschedule gave
    // them, and the page shows the dates as stored. Typed again there, it is stored.
    void mainPageRescheduleAfterAnotherUsers()
    {
        using namespace CodeListHarness;
        const auto date = [this](const QString& sql) { return QDate::fromString(text(sql).left(10), Qt::ISODate); };
        const QString startSql = QStringLiteral("SELECT [StartDate] FROM [DiariedCourse] WHERE [DiariedCourseID] = 2");
        const QString actionSql = QStringLiteral("SELECT [ActionDate] FROM [DiariedCourse_CourseAction] WHERE "
                                                 "[DiariedCourseActionID] = 1");
        const QDate start = date(startSql);
        const QDate action = date(actionSql);
        OpenCourseRecord(2);
        CCourseView* view = FindOpenCourseDoc(2)->GetCourseView();
        auto* main = static_cast<CCourseMainPage*>(view->GetPage(CCourseView::Main));
        // Runs in a process of its own after this window has read the course, so the window still
        // holds the old dates. He moves course 2 by 14 days.
        const QString theirs = OtherUserProcess::Run(QStringLiteral("DelegateBookingTest"),
                                                     QStringLiteral("anotherUserChangesACourse"),
                                                     {connect, QStringLiteral("move"), QStringLiteral("2"),
                                                      QStringLiteral("14")});
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QCOMPARE(date(startSql), start.addDays(14));
        // The days are counted from the start the course had at first, not from the one now
        // stored. So both calls below type the same dates although the course has moved in
        // between.
        const auto reschedule = [&](int days) {
            TrainingHarness::whenUp<CEnterCourseDatesDlg>([&](CEnterCourseDatesDlg*) {
                fill({{CCourseMainPage::IDC_START, start.addDays(days).toString(QStringLiteral("dd/MM/yyyy"))},
                      {CCourseMainPage::IDC_END, start.addDays(days + 2).toString(QStringLiteral("dd/MM/yyyy"))}});
                press(IDOK);
            });
            boxes->messages.clear();
            boxes->answers = {IDOK, IDYES};
            main->OnReschedule();
        };
        // The page still thinks the course is on its first day, so 7 days later is a move forward
        // and the forward question comes up. The refusal follows when the dates are found to have
        // changed.
        reschedule(7);
        QCOMPARE(boxes->messages,
                 (QStringList{LoadResString(285), LoadResString(273),
                              QStringLiteral("Another user has rescheduled this course since its dates were read. "
                                             "Nothing has been stored: the course's dates are shown as they are "
                                             "now, please reschedule it again.")}));
        QCOMPARE(date(startSql), start.addDays(14));
        // His reschedule took the action 14 days on. Had this one gone through too, its 7 days
        // would have been added on top.
        QCOMPARE(date(actionSql), action.addDays(14));
        QCOMPARE(main->GetDlgItemText(CCourseMainPage::IDC_START), start.addDays(14).toString(QStringLiteral("dd/MM/yyyy")));
        QVERIFY(!app->GetDatabase(false)->InTransaction());
        // From the 14 days another user moved it to 7: the course moves back.
        reschedule(7);
        QCOMPARE(boxes->messages,
                 (QStringList{LoadResString(285),
                              QStringLiteral("There are open actions attached to this course.  Should the system "
                                             "automatically move back the date of these actions by the amount that "
                                             "the course itself has been moved back?")}));
        QCOMPARE(date(startSql), start.addDays(7));
        // Moved back by 7 from the 14 he gave it: the difference is taken from the dates now
        // stored, and the action ends 7 days from where it began.
        QCOMPARE(date(actionSql), action.addDays(7));
    }

    // A reschedule whose transaction cannot begin (here the user's login found gone) says why,
    // and the dates dialog stands again with the dates and length typed: OK once writes go again
    // stores them once; Cancel or Escape stores nothing.
    void mainPageRescheduleRefusedAtItsBeginStandsAgain_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("OK again: stored") << "ok";
        QTest::newRow("cancelled") << "cancel";
        QTest::newRow("escaped") << "escape";
    }
    void mainPageRescheduleRefusedAtItsBeginStandsAgain()
    {
        QFETCH(QString, answer);
        using namespace CodeListHarness;
        const QString startSql = QStringLiteral("SELECT [StartDate] FROM [DiariedCourse] WHERE [DiariedCourseID] = 2");
        const QString durationSql = QStringLiteral("SELECT [Duration] FROM [DiariedCourse] WHERE [DiariedCourseID] = 2");
        const QString storedStart = text(startSql);
        const QString storedDuration = text(durationSql);
        const QDate start = QDate::fromString(storedStart.left(10), Qt::ISODate);
        OpenCourseRecord(2);
        auto* main = static_cast<CCourseMainPage*>(FindOpenCourseDoc(2)->GetCourseView()->GetPage(CCourseView::Main));
        const QString newStart = start.addDays(7).toString(QStringLiteral("dd/MM/yyyy"));
        const QString newEnd = start.addDays(9).toString(QStringLiteral("dd/MM/yyyy"));
        const QString why = QStringLiteral("You no longer have a login to the database, so this could not be stored.");
        ProgramEnd::RefuseWrites(why);
        // The refusal holds beyond this function, so it is cleared however the test ends, a failed
        // check included. Otherwise the tests that follow could not write.
        auto writesAgain = qScopeGuard([] { ProgramEnd::ClearWriteRefusal(); });
        QStringList shownAgain;
        // The dialog's second appearance. Its three fields are noted before anything is pressed,
        // so the later check sees what the dialog itself brought back.
        const auto again = [&](CEnterCourseDatesDlg* dates) {
            shownAgain = QStringList{qobject_cast<QLineEdit*>(control(CCourseMainPage::IDC_START))->text(),
                                     qobject_cast<QLineEdit*>(control(CCourseMainPage::IDC_END))->text(),
                                     qobject_cast<QLineEdit*>(control(CCourseMainPage::IDC_DURATION))->text()};
            if (answer == QLatin1String("ok")) {
                // Writes are allowed again before OK is pressed. The two replies are for the
                // confirmation and the question about the actions, which are asked anew.
                ProgramEnd::ClearWriteRefusal();
                boxes->answers = {IDOK, IDNO};
                press(IDOK);
            } else if (answer == QLatin1String("cancel")) {
                press(IDCANCEL);
            } else {
                QTest::keyClick(dates, Qt::Key_Escape);
            }
        };
        TrainingHarness::whenUp<CEnterCourseDatesDlg>([&](CEnterCourseDatesDlg*) {
            fill({{CCourseMainPage::IDC_START, newStart},
                  {CCourseMainPage::IDC_END, newEnd},
                  {CCourseMainPage::IDC_DURATION, QStringLiteral("4")}});
            // Three replies: the new dates confirmed, the actions left where they are, and OK to
            // the message that says why nothing was stored.
            boxes->answers = {IDOK, IDNO, IDOK};
            press(IDOK);
            // The dialog standing again is the one showing the typed start.
            std::function<void(CEnterCourseDatesDlg*)> next = [&](CEnterCourseDatesDlg* dates) {
                if (qobject_cast<QLineEdit*>(control(CCourseMainPage::IDC_START))->text() == newStart)
                    again(dates);
                else
                    TrainingHarness::whenUp<CEnterCourseDatesDlg>(next);
            };
            TrainingHarness::whenUp<CEnterCourseDatesDlg>(next);
        });
        main->OnReschedule();
        // The first attempt gives both questions and the reason. OK on the dialog that came back
        // asks both again, with no further refusal.
        QStringList expected{LoadResString(285), LoadResString(273), why};
        if (answer == QLatin1String("ok"))
            expected << LoadResString(285) << LoadResString(273);
        QCOMPARE(boxes->messages, expected);
        QCOMPARE(shownAgain, (QStringList{newStart, newEnd, QStringLiteral("4")}));
        const bool stored = answer == QLatin1String("ok");
        // Cancel and Escape leave start and length as they were. After OK the start is 7 days on
        // and the length is the 4 typed before the refusal.
        QCOMPARE(text(startSql).left(10), stored ? start.addDays(7).toString(Qt::ISODate) : storedStart.left(10));
        QCOMPARE(text(durationSql).toDouble(), stored ? 4.0 : storedDuration.toDouble());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse] WHERE [DiariedCourseID] = 2")), 1L);
        // The page shows the typed start when it was stored and the old one otherwise, so dates
        // kept for the dialog do not reach the page by themselves.
        QCOMPARE(main->GetDlgItemText(CCourseMainPage::IDC_START),
                 stored ? newStart : start.toString(QStringLiteral("dd/MM/yyyy")));
        QVERIFY(!app->GetDatabase(false)->InTransaction());
    }

    // Cancel on the dates dialog, or on its question and then on the dialog, stores nothing:
    // the course and its actions keep their dates.
    void mainPageRescheduleCancelled_data()
    {
        QTest::addColumn<bool>("asked"); // Save pressed and its question cancelled first
        QTest::newRow("dialog cancelled") << false;
        QTest::newRow("question cancelled, then the dialog") << true;
    }
    void mainPageRescheduleCancelled()
    {
        QFETCH(bool, asked);
        using namespace CodeListHarness;
        const QString datesSql = QStringLiteral("SELECT [StartDate], [EndDate] FROM [DiariedCourse] WHERE "
                                                "[DiariedCourseID] = 2");
        const QString actionSql = QStringLiteral("SELECT [ActionDate] FROM [DiariedCourse_CourseAction] WHERE "
                                                 "[DiariedCourseActionID] = 1");
        const QString dates = text(datesSql);
        const QString action = text(actionSql);
        const QDate start = QDate::fromString(dates.left(10), Qt::ISODate);
        OpenCourseRecord(2);
        auto* main = static_cast<CCourseMainPage*>(FindOpenCourseDoc(2)->GetCourseView()->GetPage(CCourseView::Main));
        const QString shown = main->GetDlgItemText(CCourseMainPage::IDC_START);
        bool stayedOpen = false;
        TrainingHarness::whenUp<CEnterCourseDatesDlg>([&](CEnterCourseDatesDlg* dlg) {
            fill({{CCourseMainPage::IDC_START, start.addDays(7).toString(QStringLiteral("dd/MM/yyyy"))},
                  {CCourseMainPage::IDC_END, start.addDays(9).toString(QStringLiteral("dd/MM/yyyy"))}});
            // Here OK brings the question, which is cancelled; that leads back to the dialog and
            // not out of it. The dialog is then cancelled like in the other row.
            if (asked) {
                press(IDOK);
                stayedOpen = dlg->isVisible();
            }
            press(IDCANCEL);
        });
        boxes->answers = {IDCANCEL};
        main->OnReschedule();
        // Cancelling the dialog straight away must not bring the question at all.
        QCOMPARE(boxes->messages, asked ? QStringList{LoadResString(285)} : QStringList{});
        QCOMPARE(stayedOpen, asked);
        QCOMPARE(text(datesSql), dates);
        QCOMPARE(text(actionSql), action);
        // Not just the database but also the page has to keep its date, though another was typed
        // in the dialog.
        QCOMPARE(main->GetDlgItemText(CCourseMainPage::IDC_START), shown);
    }

    // A reschedule from a window read before another user cancelled the course, or gave it
    // another length on the same dates, is refused in words: the course keeps what he
    // stored, and the page shows it as stored (a cancelled one with its Cancel Course button
    // greyed).
    void mainPageRescheduleAfterAnotherUsersChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("status");
        QTest::addColumn<double>("longer"); // days his length adds
        QTest::newRow("cancelled") << "cancel"
                                   << "Another user has changed this course's status to Cancelled since it was read. "
                                      "Nothing has been stored: the course is shown as it is now."
                                   << "Cancelled" << 0.0;
        // The start and end stay the same in this row and the length alone differs, so comparing
        // the dates would not be enough to notice his change.
        QTest::newRow("lengthened") << "length"
                                    << "Another user has rescheduled this course since its dates were read. Nothing "
                                       "has been stored: the course's dates are shown as they are now, please "
                                       "reschedule it again."
                                    << "Scheduled" << 1.0;
    }
    void mainPageRescheduleAfterAnotherUsersChange()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        QFETCH(QString, status);
        QFETCH(double, longer);
        using namespace CodeListHarness;
        const QString courseSql = QStringLiteral("SELECT [StartDate], [EndDate], [Status], [Duration] FROM "
                                                 "[DiariedCourse] WHERE [DiariedCourseID] = 2");
        // text() gives one column, so the four are read here together. Dates are cut to ten
        // characters and the length put in two decimals, so that readings taken before and after
        // can be compared as strings.
        const auto stored = [&] {
            OdbcStatement st(*other);
            st.execDirect(other->rewriter().rewrite(courseSql));
            return st.fetch() ? QStringList{st.getText(1).left(10), st.getText(2).left(10), st.getText(3),
                                            QString::number(st.getText(4).toDouble(), 'f', 2)}
                              : QStringList{};
        };
        const QStringList before = stored();
        const QDate start = QDate::fromString(before.value(0), Qt::ISODate);
        // The length as it should stand after his change: a stored 3 gives 4.00 in the lengthened
        // row and 3.00 in the cancelled one. The page shows it in the same form.
        const QString length = QString::number(before.value(3).toDouble() + longer, 'f', 2);
        OpenCourseRecord(2);
        CCourseView* view = FindOpenCourseDoc(2)->GetCourseView();
        auto* main = static_cast<CCourseMainPage*>(view->GetPage(CCourseView::Main));
        QCOMPARE(main->GetDlgItemText(CCourseMainPage::IDC_STATUS), QStringLiteral("Scheduled"));
        const QString theirs = OtherUserProcess::Run(QStringLiteral("DelegateBookingTest"),
                                                     QStringLiteral("anotherUserChangesACourse"),
                                                     {connect, change, QStringLiteral("2")});
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        TrainingHarness::whenUp<CEnterCourseDatesDlg>([&](CEnterCourseDatesDlg*) {
            fill({{CCourseMainPage::IDC_START, start.addDays(7).toString(QStringLiteral("dd/MM/yyyy"))},
                  {CCourseMainPage::IDC_END, start.addDays(9).toString(QStringLiteral("dd/MM/yyyy"))}});
            press(IDOK);
        });
        boxes->answers = {IDOK, IDNO};
        main->OnReschedule();
        // The first and the last message are compared, so the check does not depend on whether the
        // question about the actions came between them.
        QCOMPARE(boxes->messages.value(0), LoadResString(285));
        QCOMPARE(boxes->messages.last(), message);
        // His change alone may show: the dates as before, with the status and the length he left.
        QCOMPARE(stored(), (QStringList{before.value(0), before.value(1), status, length}));
        QCOMPARE(main->GetDlgItemText(CCourseMainPage::IDC_STATUS), status);
        QCOMPARE(main->GetDlgItemText(CCourseMainPage::IDC_DURATION), length);
        // The button is greyed in the cancelled row and stays usable in the lengthened one, where
        // the course is still scheduled.
        QCOMPARE(main->GetDlgItem(CCourseMainPage::IDC_CANCEL_COURSE)->isEnabled(), status == QLatin1String("Scheduled"));
        QVERIFY(!app->GetDatabase(false)->InTransaction());
    }

    // An open action closed from the course's Actions page, its sheet read before another
    // user moved the course with its open actions, is refused in words: the date his
    // reschedule gave it is not put back.
    void actionClosedAfterAnotherUsersReschedule()
    {
        using namespace CodeListHarness;
        const QString actionSql = QStringLiteral("SELECT [ActionDate] FROM [DiariedCourse_CourseAction] WHERE "
                                                 "[DiariedCourseActionID] = 1");
        const QDate action = QDate::fromString(text(actionSql).left(10), Qt::ISODate);
        OpenCourseRecord(2);
        CCourseView* view = FindOpenCourseDoc(2)->GetCourseView();
        QVERIFY(view->GetSheet()->SetActivePage(CCourseView::Actions));
        auto* actions = static_cast<CActionListPage*>(view->GetPage(CCourseView::Actions));
        bool selected = false;
        // The action is looked for by the id in its row's data, so the sheet opens on the action
        // whose date actionSql reads.
        for (int row = 0; row < actions->List()->GetRowCount(); ++row)
            if (actions->List()->GetRowData(row) == 1) {
                actions->List()->SelectRow(row);
                selected = true;
            }
        QVERIFY(selected);
        QString theirs;
        TrainingHarness::whenUp<CMaintSheet>([&](CMaintSheet*) {
            // Started when the sheet is up and has read the action. His reschedule then moves the
            // date underneath it, while the sheet still shows the old one.
            theirs = OtherUserProcess::Run(QStringLiteral("DelegateBookingTest"),
                                           QStringLiteral("anotherUserChangesACourse"),
                                           {connect, QStringLiteral("move"), QStringLiteral("2"), QStringLiteral("14")});
            // Closing the action changes nothing about its date, but the sheet holds the date it
            // read. Stored as it stands, it would put the old date back.
            if (auto* closed = qobject_cast<QAbstractButton*>(control(CActionMainPage::IDC_CLOSED)))
                closed->click();
            fill({{CActionMainPage::IDC_DATE_CLOSED, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))}});
            press(IDOK);
            // The refusal leaves the sheet up, and it is cancelled so that OnUpdate can return.
            if (TrainingHarness::Sheet())
                press(IDCANCEL);
        });
        actions->OnUpdate();
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        // The 14 days he gave it are still there. The old date would mean that the sheet had
        // overwritten his change.
        QCOMPARE(QDate::fromString(text(actionSql).left(10), Qt::ISODate), action.addDays(14));
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("The record has been changed or deleted by another user "
                                                             "since it was read. Close the window and open the record "
                                                             "again.")});
    }

    // Delete Course on the Main page: asked, then refused while anything hangs on the course
    // or a training need names its own code; otherwise the course goes with its window.
    void mainPageDeletesTheCourse_data()
    {
        QTest::addColumn<long>("course");
        QTest::addColumn<bool>("needNamesIt");
        QTest::addColumn<QList<int>>("shown");
        QTest::addColumn<bool>("deleted");
        // String 251 is the question and comes in all three rows. Course 2 is then refused with
        // 253 and a code that a need names with 257.
        QTest::newRow("places, costs and actions") << 2L << false << QList<int>{251, 253} << false;
        QTest::newRow("its code a need's") << 9L << true << QList<int>{251, 257} << false;
        QTest::newRow("nothing hangs on it") << 9L << false << QList<int>{251} << true;
    }
    void mainPageDeletesTheCourse()
    {
        QFETCH(long, course);
        QFETCH(bool, needNamesIt);
        QFETCH(QList<int>, shown);
        QFETCH(bool, deleted);
        // Course 9 has no places, costs or actions, so in two of the rows the training need alone
        // decides whether it can go.
        exec(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], "
                            "[StartDate], [EndDate], [Duration], [Internal], [MaximumPlaces], [MinimumPlaces], "
                            "[Status], [Type]) VALUES (9, 'ADHOC-9', 'Team Talk', #2031-03-04#, #2031-03-04#, 1, "
                            "TRUE, 0, 0, 'Scheduled', 'Ad Hoc')"));
        if (needNamesIt)
            exec(QStringLiteral("INSERT INTO [ValidStandardTrainingNeed] ([TrainingNeed], [CourseCode], [InUse]) "
                                "VALUES ('Talking', 'ADHOC-9', TRUE)"));
        OpenCourseRecord(course);
        CCourseView* view = FindOpenCourseDoc(course)->GetCourseView();
        auto* main = static_cast<CCourseMainPage*>(view->GetPage(CCourseView::Main));
        // Yes in all rows, so that a course which stays has been refused by the program and not
        // spared by the user.
        boxes->answer = IDYES;
        main->OnDeleteCourse();
        settle();
        QStringList expected;
        for (int id : shown)
            expected << LoadResString(id);
        QCOMPARE(boxes->messages, expected);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse] WHERE [DiariedCourseID] = %1").arg(course)),
                 deleted ? 0L : 1L);
        // The window goes with the course and stays when the deletion was refused.
        QCOMPARE(FindOpenCourseDoc(course) == nullptr, deleted);
    }

    // A booking another user makes while the delete's question stands, still under way when
    // the user answers: the delete waits for it under the course's hold, counts the place and
    // refuses, so that no place is left on a course that no longer exists.
    void mainPageDeleteCountsABookingUnderWay()
    {
        exec(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], "
                            "[StartDate], [EndDate], [Duration], [Internal], [MaximumPlaces], [MinimumPlaces], "
                            "[Status], [Type]) VALUES (9, 'ADHOC-9', 'Team Talk', #2031-03-04#, #2031-03-04#, 1, "
                            "TRUE, 0, 0, 'Scheduled', 'Ad Hoc')"));
        // The two processes keep in step through a file in this folder. It does not exist at
        // first, and the folder goes with the test.
        QTemporaryDir marks;
        const QString begun = marks.filePath(QStringLiteral("begun"));
        OtherUserProcess::Running booking(QStringLiteral("DelegateBookingTest"), QStringLiteral("anotherUserBooksSlowly"),
                                          {connect, QStringLiteral("9"), QStringLiteral("5"), begun});
        // Waits until the other process says it is ready, so its booking can start as soon as the
        // file appears. An empty text means that all is well.
        const QString ready = booking.Ready();
        QVERIFY2(ready.isEmpty(), qPrintable(ready));
        OpenCourseRecord(9);
        auto* main = static_cast<CCourseMainPage*>(FindOpenCourseDoc(9)->GetCourseView()->GetPage(CCourseView::Main));
        QStringList shown;
        // Used in place of the recorder's replies, because something has to happen while the
        // question is up: making the file tells the other process that this user is now being
        // asked. Yes is the reply throughout.
        SetMessageBoxHook([&](const QString& text, unsigned) {
            shown << text;
            QFile mark(begun);
            (void)mark.open(QIODevice::WriteOnly);
            return IDYES;
        });
        main->OnDeleteCourse();
        settle();
        // Waits for the other process to finish, so its booking is complete before the places are
        // counted below.
        const QString theirs = booking.End();
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        // The question, then the refusal for what hangs on the course. The course had no place
        // when the question came up, so the refusal is due to his booking.
        QCOMPARE(shown, (QStringList{LoadResString(251), LoadResString(253)}));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse] WHERE [DiariedCourseID] = 9")), 1L);
        // The one place is his. Together with the course row counted above, it shows that neither
        // side lost its work.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DelegatePlace] WHERE [DiariedCourseID] = 9")), 1L);
        QVERIFY(FindOpenCourseDoc(9));
    }

    // A course diaried from a standard course, or with a provider, another user deleted while
    // the wizard stood is refused in words and not stored.
    void newCourseFromACodeDeletedMeanwhile_data()
    {
        QTest::addColumn<bool>("standard"); // the standard course deleted, else the provider
        QTest::addColumn<QString>("message");
        QTest::newRow("standard course") << true << "This standard course has been deleted by another user.";
        QTest::newRow("provider") << false << "This training provider has been deleted by another user.";
    }
    void newCourseFromACodeDeletedMeanwhile()
    {
        QFETCH(bool, standard);
        QFETCH(QString, message);
        exec(QStringLiteral("INSERT INTO [ValidTrainingProvider] ([Provider], [InUse]) VALUES ('Brand New Training', "
                            "TRUE)"));
        exec(QStringLiteral("INSERT INTO [ValidStandardCourse] ([CourseCode], [Description], [Internal], [Duration], "
                            "[InUse]) VALUES ('NEWSTD', 'Fresh Standard', FALSE, 1, TRUE)"));
        CCourseView* view = newCourse();
        QVERIFY(view);
        auto* initial = static_cast<CNewCourseInitialPage*>(view->GetPage(CCourseView::NewInitial));
        auto* main = static_cast<CNewCourseMainPage*>(view->GetPage(CCourseView::NewMain));
        // The fields of both choices are filled and the choice says which are used: the standard
        // course NEWSTD, or ADHOC-2 with a code of its own.
        initial->m_nChoice = standard ? 0 : 1;
        initial->m_strStandardCode = QStringLiteral("NEWSTD");
        initial->m_strStandardDescription = QStringLiteral("Fresh Standard");
        initial->m_strCode = QStringLiteral("ADHOC-2");
        initial->m_strDescription = QStringLiteral("Something new");
        main->m_strStart = QStringLiteral("2031-05-05 00:00:00");
        main->m_strEnd = main->m_strStart;
        main->m_dDuration = 1;
        // The row for the standard course names no provider, just a blank, so that one thing alone
        // is missing in each row.
        main->m_strProvider = standard ? QStringLiteral(" ") : QStringLiteral("Brand New Training");
        // The wizard has been opened by now, so the code or provider was there when it came up and
        // is gone when the save below looks for it.
        const QString theirs = OtherUserProcess::Run(
            standard ? QStringLiteral("StandardCoursesTest") : QStringLiteral("TrainingProvidersTest"),
            standard ? QStringLiteral("anotherUserDeletesACourse") : QStringLiteral("anotherUserDeletesAProvider"),
            {connect, standard ? QStringLiteral("NEWSTD") : QStringLiteral("Brand New Training")});
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QVERIFY(!view->UpdateRecord());
        QCOMPARE(boxes->messages, QStringList{message});
        // Looks for both codes, so one query does for the two rows.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse] WHERE [CourseCode] IN ('NEWSTD', "
                                      "'ADHOC-2')")),
                 0L);
        QVERIFY(!app->GetDatabase(false)->InTransaction());
    }

    // An action added on the Actions page of a course another user cancelled while the sheet
    // stood is refused in words (the course as stored, read under its hold), and the page then
    // lists the course's actions as stored: none, the cancel having taken them.
    void actionAddedToACourseCancelledMeanwhile()
    {
        using namespace CodeListHarness;
        OpenCourseRecord(2);
        CCourseView* view = FindOpenCourseDoc(2)->GetCourseView();
        QVERIFY(view->GetSheet()->SetActivePage(CCourseView::Actions));
        auto* actions = static_cast<CActionListPage*>(view->GetPage(CCourseView::Actions));
        // The list must have something in it now, or an empty one at the end would not show that
        // it was read again.
        QVERIFY(actions->List()->GetRowCount() > 0);
        QString theirs;
        TrainingHarness::whenUp<CMaintSheet>([&](CMaintSheet*) {
            if (auto* combo = qobject_cast<QComboBox*>(control(CActionMainPage::IDC_ACTION)))
                combo->setCurrentIndex(0);
            fill({{CActionMainPage::IDC_ACTION_DATE, "02/06/2031"}});
            // He cancels after the sheet has been filled and before OK, so the sheet was opened
            // for a course that could still take an action.
            theirs = OtherUserProcess::Run(QStringLiteral("DelegateBookingTest"),
                                           QStringLiteral("anotherUserChangesACourse"),
                                           {connect, QStringLiteral("cancel"), QStringLiteral("2")});
            press(IDOK);
            if (TrainingHarness::Sheet())
                press(IDCANCEL);
        });
        actions->OnAdd();
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("Cannot add new action to a cancelled course.")});
        // His cancel deleted the course's actions. One left here would be the new one, added in
        // spite of the refusal.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse_CourseAction] WHERE [DiariedCourseID] = 2")),
                 0L);
        QCOMPARE(actions->List()->GetRowCount(), 0);
    }

    // The Costs page totals the course's own costs, its delegates' and both together, and
    // follows each cost added or deleted.
    void costTotalsFollowTheRows()
    {
        // Sums the stored costs and puts them in the two decimals the page shows, so that both can
        // be compared as text. A sum that is not a number, as for no rows, comes out as 0.00.
        const auto amount = [this](const char* table) {
            return QString::number(
                text(QStringLiteral("SELECT SUM([Cost]) FROM [%1] WHERE [DiariedCourseID] = 2").arg(QLatin1String(table)))
                    .toDouble(),
                'f', 2);
        };
        OpenCourseRecord(2);
        CCourseView* view = FindOpenCourseDoc(2)->GetCourseView();
        QVERIFY(view->GetSheet()->SetActivePage(CCourseView::Costs));
        auto* costs = static_cast<CCostListPage*>(view->GetPage(CCourseView::Costs));
        // Reads the three fields afresh at each call, in the order course, delegates, both
        // together.
        const auto totals = [costs] {
            return QStringList{costs->GetDlgItemText(CCourseCostsPage::IDC_COURSE_TOTAL),
                               costs->GetDlgItemText(CCostListPage::IDC_DELEGATE_TOTAL),
                               costs->GetDlgItemText(CCourseCostsPage::IDC_TOTAL)};
        };
        const QString course = amount("DiariedCourse_Cost");
        const QString delegates = amount("DelegatePlace_Cost");
        QCOMPARE(totals(), (QStringList{course, delegates,
                                        QString::number(course.toDouble() + delegates.toDouble(), 'f', 2)}));
        // An amount with pence, so that a total cut to whole pounds would be noticed.
        answerSheet({{CTrainingCostMainPage::IDC_DATE, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))},
                     {CTrainingCostMainPage::IDC_DESCRIPTION, "Venue hire"},
                     {CTrainingCostMainPage::IDC_COST, "120.25"}});
        costs->OnAdd();
        const QString more = QString::number(course.toDouble() + 120.25, 'f', 2);
        // The delegates' figure must stay as it was: the new cost belongs to the course and enters
        // its own total and the joint one.
        QCOMPARE(totals(), (QStringList{more, delegates,
                                        QString::number(more.toDouble() + delegates.toDouble(), 'f', 2)}));
        boxes->answer = IDYES;
        costs->OnDelete(); // the cost just added is the one selected
        QCOMPARE(totals(), (QStringList{course, delegates,
                                        QString::number(course.toDouble() + delegates.toDouble(), 'f', 2)}));
        QCOMPARE(amount("DiariedCourse_Cost"), course);
    }

    // No action is added to a cancelled course, from its window or from a place on it.
    void cancelledCourseTakesNoAction()
    {
        // Neither Add should bring up a sheet. Should one come all the same, it is cancelled, and
        // the test fails on its messages and does not hang.
        TrainingHarness::whenUp<CMaintSheet>([](CMaintSheet*) { CodeListHarness::press(IDCANCEL); }, 20);
        OpenCourseRecord(4);
        CCourseView* course = FindOpenCourseDoc(4)->GetCourseView();
        QVERIFY(course->GetSheet()->SetActivePage(CCourseView::Actions));
        static_cast<CActionListPage*>(course->GetPage(CCourseView::Actions))->OnAdd();
        OpenPlaceRecord(4, 2);
        CPlaceView* place = FindOpenPlaceDoc(4, 2)->GetPlaceView();
        QVERIFY(place->GetSheet()->SetActivePage(CPlaceView::Actions));
        static_cast<CActionListPage*>(place->GetPage(CPlaceView::Actions))->OnAdd();
        const QString refused = QStringLiteral("Cannot add new action to a cancelled course.");
        // One refusal from the course window and one from the place window, in the same words.
        QCOMPARE(boxes->messages, (QStringList{refused, refused}));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse_CourseAction] WHERE [DiariedCourseID] = 4")),
                 0L);
    }

    // The place window offers the statuses a place may move to from its own, and saves the
    // one chosen.
    void placeStatusChoices_data()
    {
        QTest::addColumn<long>("course");
        QTest::addColumn<long>("employee");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<bool>("open");
        QTest::newRow("scheduled") << 2L << 3L << QStringList{"Scheduled", "Cancelled"} << true;
        // The test cancels this place itself, while its course stays scheduled. That is why it may
        // go back, whereas the place in the next row was cancelled along with its course.
        QTest::newRow("cancelled on a scheduled course") << 2L << 4L << QStringList{"Cancelled", "Scheduled"} << true;
        QTest::newRow("cancelled with its course") << 4L << 2L << QStringList{"Cancelled"} << false;
        QTest::newRow("completed") << 1L << 1L << QStringList{"Completed"} << false;
    }
    void placeStatusChoices()
    {
        QFETCH(long, course);
        QFETCH(long, employee);
        QFETCH(QStringList, offered);
        QFETCH(bool, open);
        // Done for all the rows, before the window reads the place. Only the row for employee 4
        // looks at it.
        exec(QStringLiteral("UPDATE [DelegatePlace] SET [Status] = 'Cancelled' WHERE [DiariedCourseID] = 2 AND "
                            "[EmployeeID] = 4"));
        OpenPlaceRecord(course, employee);
        CPlaceDoc* doc = FindOpenPlaceDoc(course, employee);
        QVERIFY(doc);
        auto* main = static_cast<CPlaceMainPage*>(doc->GetPlaceView()->GetPage(CPlaceView::Main));
        auto* status = main->GetDlgItem<QComboBox>(CPlaceMainPage::IDC_STATUS);
        QStringList items;
        for (int i = 0; i < status->count(); ++i)
            items << status->itemText(i);
        QCOMPARE(items, offered);
        QCOMPARE(status->isEnabled(), open);
        // A place on a cancelled or completed course has a single status and a disabled field, so
        // there is nothing to choose or save.
        if (!open)
            return;
        // The place's own status comes first in the list, so entry 1 is the other one. Its
        // activated signal has to be sent by hand.
        status->setCurrentIndex(1);
        emit status->activated(1);
        QVERIFY(doc->IsModified());
        QVERIFY(doc->GetPlaceView()->SaveRecord());
        // The expected status is taken from the same list that was offered, so both open rows are
        // checked by one line: Cancelled for the first, Scheduled for the second.
        QCOMPARE(text(QStringLiteral("SELECT [Status] FROM [DelegatePlace] WHERE [DiariedCourseID] = %1 AND "
                                     "[EmployeeID] = %2")
                          .arg(course)
                          .arg(employee)),
                 offered.at(1));
        QVERIFY(boxes->messages.isEmpty());
    }

    // A place's status chosen in its window while another user changes its course in a program
    // of his own: a place cancelled alone scheduled again while he cancels the course (the
    // course as stored refuses it), or a place cancelled while he marks the course (ended)
    // completed through the start-up reminder, which completes its scheduled places (the place
    // has changed since it was read). Refused in words, the place stays as he left it, and the
    // window keeps the choice.
    void placeStatusChosenWhileAnotherUserChangesTheCourse_data()
    {
        QTest::addColumn<QString>("before");  // the place's status when its window opens
        QTest::addColumn<QString>("test");    // the other user's run: test class, function, change
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        // He cancels the course, but the place was Cancelled already and stays so. The place
        // itself has not changed, so the refusal has to come from the course's status.
        QTest::newRow("scheduled again, course cancelled")
            << "Cancelled" << "DelegateBookingTest" << "anotherUserChangesACourse" << "cancel" << "Scheduled"
            << "Another user has cancelled this course since the place was read, so it cannot be scheduled. Nothing "
               "has been stored."
            << "Cancelled";
        // He completes the course and with it this scheduled place. Here the place's own row is no
        // longer what the window read, hence the different message.
        QTest::newRow("cancelled, course completed")
            << "Scheduled" << "CourseWindowsTest" << "anotherUserAddsToOrCompletesACourse" << "complete" << "Cancelled"
            << "The record has been changed or deleted by another user since it was read. Close the window and open "
               "the record again."
            << "Completed";
    }
    void placeStatusChosenWhileAnotherUserChangesTheCourse()
    {
        QFETCH(QString, before);
        QFETCH(QString, test);
        QFETCH(QString, function);
        QFETCH(QString, change);
        QFETCH(QString, chosen);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        const QDate today = QDate::currentDate();
        // Moved to have ended yesterday, so that the reminder in his process offers it. Without
        // that the row in which he completes the course could not take place.
        exec(QStringLiteral("UPDATE [DiariedCourse] SET [StartDate] = #%1#, [EndDate] = #%2# WHERE [DiariedCourseID] = 2")
                 .arg(today.addDays(-3).toString(Qt::ISODate), today.addDays(-1).toString(Qt::ISODate)));
        exec(QStringLiteral("UPDATE [DelegatePlace] SET [Status] = '%1' WHERE [DiariedCourseID] = 2 AND "
                            "[EmployeeID] = 4")
                 .arg(before));
        OpenPlaceRecord(2, 4);
        CPlaceDoc* doc = FindOpenPlaceDoc(2, 4);
        QVERIFY(doc);
        auto* main = static_cast<CPlaceMainPage*>(doc->GetPlaceView()->GetPage(CPlaceView::Main));
        auto* status = main->GetDlgItem<QComboBox>(CPlaceMainPage::IDC_STATUS);
        // Makes sure that entry 1 is the status the row speaks of, before the other user is let
        // in.
        QCOMPARE(status->itemText(1), chosen);
        // The window stays open on the place as it was read, and his change goes past it. The
        // choice is made after that, so the save is the first to meet it.
        const QString theirs = OtherUserProcess::Run(test, function, {connect, change, QStringLiteral("2")});
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        status->setCurrentIndex(1);
        emit status->activated(1);
        QVERIFY(!doc->GetPlaceView()->SaveRecord());
        QCOMPARE(boxes->messages, QStringList{message});
        QCOMPARE(text(QStringLiteral("SELECT [Status] FROM [DelegatePlace] WHERE [DiariedCourseID] = 2 AND "
                                     "[EmployeeID] = 4")),
                 stored);
        // The refused choice stays in the field and the document stays changed. The database,
        // checked above, keeps what he left.
        QCOMPARE(status->currentText(), chosen);
        QVERIFY(doc->IsModified());
    }

    // Add on the Delegates page of a course window read while the course was scheduled, which
    // another user has since marked completed through the start-up reminder (a process of his
    // own): the place would record, unseen, a completed course for an employee booked on a
    // scheduled one. Refused in words, nothing stored, the window showing the status as
    // stored; Add again books him on the course as it now is.
    void delegateAddedAfterAnotherUserCompletedTheCourse()
    {
        const QDate today = QDate::currentDate();
        // Ended yesterday, so that the other user's reminder offers the course and can complete
        // it.
        exec(QStringLiteral("UPDATE [DiariedCourse] SET [StartDate] = #%1#, [EndDate] = #%2# WHERE [DiariedCourseID] = 2")
                 .arg(today.addDays(-3).toString(Qt::ISODate), today.addDays(-1).toString(Qt::ISODate)));
        // A surname of its own, so that the search in the picker finds this employee and no other.
        exec(QStringLiteral("UPDATE [Employee] SET [Surname] = 'Quenby' WHERE [empid] = 5"));
        OpenCourseRecord(2);
        CCourseView* view = FindOpenCourseDoc(2)->GetCourseView();
        QVERIFY(view->GetSheet()->SetActivePage(CCourseView::Main));
        auto* main = static_cast<CCourseMainPage*>(view->GetPage(CCourseView::Main));
        QVERIFY(view->GetSheet()->SetActivePage(CCourseView::Delegates));
        auto* delegates = static_cast<CCourseDelegatesPage*>(view->GetPage(CCourseView::Delegates));
        const QString theirs = OtherUserProcess::Run(QStringLiteral("CourseWindowsTest"),
                                                     QStringLiteral("anotherUserAddsToOrCompletesACourse"),
                                                     {connect, QStringLiteral("complete"), QStringLiteral("2")});
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        // The picker is handled by a callback that serves one opening, so it is armed afresh for
        // each Add.
        const auto add = [delegates] {
            TrainingHarness::whenUp<CEmpSelectSheet>([](CEmpSelectSheet* picker) {
                picker->m_searchPage.GetCriteriaSheet()->m_mainPage.SetDlgItemText(1010, QStringLiteral("Quenby"));
                picker->m_searchPage.OnSearch(); // one match: it is chosen at once
            });
            delegates->OnAdd();
        };
        const QString place = QStringLiteral("SELECT COUNT(*) FROM [DelegatePlace] WHERE [DiariedCourseID] = 2 AND "
                                             "[EmployeeID] = 5");
        // The list page still believes the course is scheduled. The booking has to be checked
        // against the stored status, not the one read with the window.
        add();
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("Another user has changed this course's status to "
                                                             "Completed since it was read. Nothing has been stored: "
                                                             "please book again.")});
        QCOMPARE(count(place), 0L);
        // The refusal has to renew the Main page as well, though Add was pressed on the Delegates
        // page.
        QCOMPARE(main->GetDlgItemText(CCourseMainPage::IDC_STATUS), QStringLiteral("Completed"));
        QVERIFY(!app->GetDatabase(false)->InTransaction());
        boxes->messages.clear();
        // The same Add, the same employee. The window now has the stored status, so the user books
        // knowing that the course is completed.
        add();
        QVERIFY2(boxes->messages.isEmpty(), qPrintable(boxes->messages.join(QLatin1Char('|'))));
        // The place takes the status of its course, so a booking on a completed course is stored
        // as Completed.
        QCOMPARE(count(place + QStringLiteral(" AND [Status] = 'Completed'")), 1L);
    }

    // A step of the place limits' spins, by arrow or key, is a change of the course: closing
    // asks to save it, and Yes stores it.
    void placeSpinStepIsAChange_data()
    {
        QTest::addColumn<int>("edit");
        QTest::addColumn<int>("spin");
        QTest::addColumn<int>("key"); // 0: the spin's upper arrow
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        using P = CCourseDetailsPage;
        // The test sets the maximum to 10 and the minimum to 2 first, so one step up stores 11 and
        // one step down stores 1.
        QTest::newRow("maximum, up arrow") << int(P::IDC_MAXIMUM) << int(P::IDC_MAXIMUM_SPIN) << 0
                                           << "MaximumPlaces" << "11";
        QTest::newRow("maximum, Up key") << int(P::IDC_MAXIMUM) << int(P::IDC_MAXIMUM_SPIN) << int(Qt::Key_Up)
                                         << "MaximumPlaces" << "11";
        QTest::newRow("minimum, Down key") << int(P::IDC_MINIMUM) << int(P::IDC_MINIMUM_SPIN) << int(Qt::Key_Down)
                                           << "MinimumPlaces" << "1";
    }
    void placeSpinStepIsAChange()
    {
        QFETCH(int, edit);
        QFETCH(int, spin);
        QFETCH(int, key);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        // Set before the window opens, so that the page reads these limits and the expected values
        // follow from them.
        exec(QStringLiteral("UPDATE [DiariedCourse] SET [MaximumPlaces] = 10, [MinimumPlaces] = 2 "
                            "WHERE [DiariedCourseID] = 2"));
        OpenCourseRecord(2);
        CCourseDoc* doc = FindOpenCourseDoc(2);
        QVERIFY(doc);
        CCourseView* view = doc->GetCourseView();
        QVERIFY(view->GetSheet()->SetActivePage(CCourseView::Details));
        CPropertyPage* page = view->GetPage(CCourseView::Details);
        auto* box = page->GetDlgItem<QLineEdit>(edit);
        auto* arrows = page->GetDlgItem<CSpinButtonCtrl>(spin);
        // The frame is waited for because a mouse click at a point needs the control laid out at
        // its real size.
        QVERIFY(QTest::qWaitForWindowExposed(view->GetParentFrame()));
        // Filling the page sets the same fields that the spins change. It must not count as a
        // change, or the check after the step would prove nothing.
        QVERIFY(!doc->IsModified());
        // A key goes to the edit field, a click to the spin beside it. Both roads have to change
        // the field and mark the document.
        if (key) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key(key));
        } else {
            // Three pixels in from the right edge and a quarter of the way down, which lies in the
            // upper of the two arrows.
            QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() - 3, arrows->height() / 4));
        }
        QCOMPARE(box->text(), stored);
        QVERIFY(doc->IsModified());

        boxes->answer = IDYES;
        view->GetParentFrame()->close();
        settle();
        QVERIFY(!FindOpenCourseDoc(2));
        // The question whether to save comes up once; a step that changed the text without marking
        // the document would close unasked and lose it.
        QCOMPARE(boxes->messages, QStringList{LoadResString(270)});
        QCOMPARE(text(QStringLiteral("SELECT [%1] FROM [DiariedCourse] WHERE [DiariedCourseID] = 2").arg(column)),
                 stored);
    }

    // A user who may not see the employee gets the Main page alone and can save nothing, not
    // even through the question on closing.
    void restrictedPlaceSavesNothing()
    {
        exec(QStringLiteral("DELETE FROM [v-deptlocover]"));
        // The cover that init gave the user is replaced by one for a department and a location
        // that the employee does not have.
        exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                            "VALUES ('TU', 'NOWHERE', 'NOWHERE')"));
        OpenPlaceRecord(2, 3);
        CPlaceDoc* doc = FindOpenPlaceDoc(2, 3);
        QVERIFY(doc);
        CPlaceView* view = doc->GetPlaceView();
        QVERIFY(view->IsRestricted());
        QCOMPARE(tabs(view->GetSheet()), QStringList{"Main"});
        auto* main = static_cast<CPlaceMainPage*>(view->GetPage(CPlaceView::Main));
        QVERIFY(!main->GetDlgItem<QWidget>(CPlaceMainPage::IDC_STATUS)->isEnabled());
        QVERIFY(main->GetDlgItem<QPlainTextEdit>(CPlaceMainPage::IDC_NOTES)->isReadOnly());
        // The notes are read-only, so typing cannot get a change in. It is put into the page's
        // member and shown, and the document is marked changed by hand, to see that saving refuses
        // by itself.
        main->m_strNotes = QStringLiteral("Typed by someone who may not");
        main->UpdateData(false);
        doc->SetModifiedFlag(true);
        boxes->answer = IDYES;
        // Saving is refused without a message, as the empty list at the end shows.
        QVERIFY(!view->SaveRecord());
        // A changed document would normally ask on closing, and Yes stands ready. Here the window
        // closes unasked, so the question cannot become a way to store the notes.
        view->GetParentFrame()->close();
        settle();
        QVERIFY(!FindOpenPlaceDoc(2, 3));
        QCOMPARE(text(QStringLiteral("SELECT [Notes] FROM [DelegatePlace] WHERE [DiariedCourseID] = 2 AND "
                                     "[EmployeeID] = 3")),
                 QString());
        QVERIFY(boxes->messages.isEmpty());
    }
};

// The class has Q_OBJECT in a source file and not in a header, so the code generated for it is
// included at the end, where the class is complete.
PERSONNEL_TEST(CourseWindowsTest)
#include "tst_CourseWindows.moc"
