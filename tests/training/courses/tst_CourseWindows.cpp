#include "ActionListPage.h"
#include "ActionMaintPage.h"
#include "BasePage.h"
#include "CostListPage.h"
#include "CourseDelegatesPage.h"
#include "CourseDetailsPage.h"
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
#include "Resources.h"
#include "SpinButtonCtrl.h"
#include "TestApp.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TrainingCostMaintSheet.h"
#include "TrainingHarness.h"
#include "TypedListCtrl.h"

#include <QAbstractButton>
#include <QDate>
#include <QLineEdit>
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
    std::unique_ptr<MessageBoxRecorder> boxes;
    std::unique_ptr<CKybApp> app;
    std::unique_ptr<CMainFrame> frame;

    void exec(const QString& sql) { other->ExecuteSQL(sql); }
    QString text(const QString& sql)
    {
        OdbcStatement st(*other);
        st.execDirect(other->rewriter().rewrite(sql));
        return st.fetch() ? st.getText(1) : QString();
    }
    long count(const QString& sql) { return text(sql).toLong(); }
    void settle() { QCoreApplication::processEvents(); }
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
        exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                            "VALUES ('TU', '<<ALL>>', '<<ALL>>')"));
        boxes = std::make_unique<MessageBoxRecorder>(IDNO);
        app = TestApp::on(connect);
        app->SetUserInitials(QStringLiteral("TU"));
        app->SetUserProfile(std::make_shared<CProfileSet>());
        frame = std::make_unique<CMainFrame>(*app);
        QVERIFY(frame->LoadFrame(128));
        RegisterDocTemplates(*app);
        frame->show();
    }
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
        QTest::newRow("fresh code") << "ADHOC-1" << int(IDNO) << true;
        QTest::newRow("same day, No") << "MGT-101" << int(IDNO) << false;
        QTest::newRow("same day, Yes") << "MGT-101" << int(IDYES) << true;
    }
    void newCourseSaves()
    {
        QFETCH(QString, code);
        QFETCH(int, answer);
        QFETCH(bool, stored);
        const QString start = text(QStringLiteral("SELECT [StartDate] FROM [DiariedCourse] WHERE [DiariedCourseID] = 3"));
        CCourseView* view = newCourse();
        QVERIFY(view);
        QCOMPARE(tabs(view->GetSheet()), (QStringList{"Diary Training Course", "Diary Training Course"}));
        auto* initial = static_cast<CNewCourseInitialPage*>(view->GetPage(CCourseView::NewInitial));
        auto* main = static_cast<CNewCourseMainPage*>(view->GetPage(CCourseView::NewMain));
        initial->m_nChoice = 1;
        initial->m_strCode = code;
        initial->m_strDescription = QStringLiteral("Something new");
        main->m_strStart = start.left(10) + QStringLiteral(" 00:00:00");
        main->m_strEnd = main->m_strStart;
        main->m_dDuration = 1;
        boxes->answer = answer;
        QCOMPARE(view->UpdateRecord(), stored);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse] WHERE [DiariedCourseID] = 5 AND "
                                      "[CourseCode] = '%1' AND [Status] = 'Scheduled' AND [Type] = 'Ad Hoc'")
                           .arg(code)),
                 stored ? 1L : 0L);
        QCOMPARE(boxes->messages.contains(QStringLiteral("This course is already diaried for this date.  Continue "
                                                         "anyway?")),
                 code == QLatin1String("MGT-101"));
    }

    // A course whose standard action the database refuses is not stored at all, and the
    // message says so with the database's reason; the window keeps what was typed.
    void newCourseWithRefusedActionStoresNothing()
    {
        exec(QStringLiteral("INSERT INTO [StandardCourse_CourseAction] ([StandardCourseActionID], [CourseCode], "
                            "[CourseAction], [Days]) VALUES (900, 'ADHOC-1', 'Book room', -5), (901, 'ADHOC-1', "
                            "'Send notes', 0)"));
        TrainingHarness::RefuseInserts(*other, QStringLiteral("DiariedCourse_CourseAction"),
                                       QStringLiteral("CourseAction"), QStringLiteral("Send notes"));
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
        QVERIFY(!view->UpdateRecord());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse] WHERE [CourseCode] = 'ADHOC-1'")), 0L);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse_CourseAction]")), actionsBefore);
        QCOMPARE(boxes->messages.size(), 1);
        QVERIFY2(boxes->messages.first().startsWith(
                     QStringLiteral("Standard action creation failed, so this course has not been diaried.")),
                 qPrintable(boxes->messages.first()));
        QVERIFY2(boxes->messages.first().contains(QStringLiteral("refused")), qPrintable(boxes->messages.first()));
        QCOMPARE(initial->m_strCode, QStringLiteral("ADHOC-1"));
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
        const QStringList offerDescription{LoadResString(190).arg(budgeting), LoadResString(256)};
        const int code = CNewCourseInitialPage::IDC_CODE;
        const int description = CNewCourseInitialPage::IDC_DESCRIPTION;
        QTest::newRow("no code") << "" << team << false << QList<int>() << QStringList{"Please enter a course code"}
                                 << code << "|Team Talk";
        QTest::newRow("no description") << "TT-1" << "" << false << QList<int>()
                                        << QStringList{"Please enter a course description"} << description << "TT-1|";
        QTest::newRow("standard code no longer in use") << "INDUCT" << team << false << QList<int>()
                                                        << QStringList{LoadResString(189)} << code << "INDUCT|Team Talk";
        QTest::newRow("standard description") << "TT-1" << "First Aid at Work" << false << QList<int>()
                                              << QStringList{LoadResString(192)} << description
                                              << "TT-1|First Aid at Work";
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
        QTest::newRow("earlier code, description refused") << "ADHOC-7" << team << false << QList<int>{IDCANCEL}
                                                           << offerDescription.mid(0, 1) << code << "ADHOC-7|Team Talk";
        QTest::newRow("earlier code, match declined") << "ADHOC-7" << team << false << QList<int>{IDOK, IDNO}
                                                      << offerDescription << code << "ADHOC-7|Budgeting Basics";
        QTest::newRow("earlier code, match confirmed") << "ADHOC-7" << team << false << QList<int>{IDOK, IDYES}
                                                       << offerDescription << 0 << "ADHOC-7|Budgeting Basics";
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
        exec(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], "
                            "[StartDate], [EndDate], [Duration], [Internal], [MaximumPlaces], [MinimumPlaces], "
                            "[Status], [Type]) VALUES (9, 'ADHOC-7', 'Budgeting Basics', #2024-03-04#, "
                            "#2024-03-04#, 1, TRUE, 0, 0, 'Completed', 'Ad Hoc')"));
        CCourseView* view = newCourse();
        QVERIFY(view);
        auto* initial = static_cast<CNewCourseInitialPage*>(view->GetPage(CCourseView::NewInitial));
        settle();
        initial->GetDlgItem<QAbstractButton>(CNewCourseInitialPage::IDC_NON_STANDARD)->click();
        initial->GetDlgItem<QLineEdit>(CNewCourseInitialPage::IDC_CODE)->setText(code);
        initial->GetDlgItem<QLineEdit>(CNewCourseInitialPage::IDC_DESCRIPTION)->setText(description);
        initial->GetDlgItem<QAbstractButton>(CNewCourseInitialPage::IDC_CONFERENCE)->setChecked(conference);
        boxes->answers = answers;
        QCOMPARE(initial->UpdateData(true), focus == 0);
        QCOMPARE(boxes->messages, shown);
        QCOMPARE(initial->m_strCode + QLatin1Char('|') + initial->m_strDescription, kept);
        if (focus != 0)
            QCOMPARE(initial->focusWidget(), initial->GetDlgItem(focus));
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
        boxes->answer = IDYES;
        delegates->OnDelete();
        QCOMPARE(boxes->messages.value(0), QStringLiteral("There is a Place Maintenance tab folder displaying the "
                                                          "details for this place.  The system cannot delete the "
                                                          "place while this is open."));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DelegatePlace] WHERE [DiariedCourseID] = 2")), 2L);
    }

    // The Costs and Actions pages of both windows add and change their rows through the
    // sheets, each row kept with the course or place it was entered on.
    void costAndActionSheetsFromThePages()
    {
        using namespace CodeListHarness;
        using namespace TrainingHarness;
        const auto answerSheet = [](const Values& values) {
            whenUp<CMaintSheet>([values](CMaintSheet*) {
                if (auto* holders = qobject_cast<QComboBox*>(control(CTrainingCostMainPage::IDC_HOLDER))) {
                    holders->setCurrentIndex(holders->findText(QStringLiteral("Training Manager")));
                    emit holders->activated(holders->currentIndex());
                }
                if (auto* actions = qobject_cast<QComboBox*>(control(CActionMainPage::IDC_ACTION)))
                    actions->setCurrentIndex(0);
                fill(values);
                press(IDOK);
                if (Sheet())
                    press(IDCANCEL);
            });
        };
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));

        OpenCourseRecord(2);
        CCourseView* course = FindOpenCourseDoc(2)->GetCourseView();
        QVERIFY(course->GetSheet()->SetActivePage(CCourseView::Costs));
        auto* costs = static_cast<CCostListPage*>(course->GetPage(CCourseView::Costs));
        QVERIFY(costs->GetDlgItem<QWidget>(CBasePage::IDC_ADD)->isEnabled());
        const int listed = costs->List()->GetRowCount();
        answerSheet({{CTrainingCostMainPage::IDC_DATE, today},
                     {CTrainingCostMainPage::IDC_DESCRIPTION, "Venue hire"},
                     {CTrainingCostMainPage::IDC_COST, "120.00"}});
        costs->OnAdd();
        QCOMPARE(costs->List()->GetRowCount(), listed + 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse_Cost] WHERE [DiariedCourseID] = 2 AND "
                                      "[Description] = 'Venue hire'")),
                 1L);
        for (int row = 0; row < costs->List()->GetRowCount(); ++row)
            if (costs->List()->GetCellText(row, 2) == QLatin1String("Venue hire"))
                costs->List()->SelectRow(row);
        answerSheet({{CTrainingCostMainPage::IDC_DESCRIPTION, "Venue hire, two rooms"}});
        costs->OnUpdate();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse_Cost] WHERE [DiariedCourseID] = 2 AND "
                                      "[Description] = 'Venue hire, two rooms'")),
                 1L);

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
        QVERIFY(boxes->messages.isEmpty());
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
        QVERIFY(QTest::qWaitForWindowExposed(view->GetParentFrame()));
        QVERIFY(!doc->IsModified());
        if (key) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key(key));
        } else {
            QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() - 3, arrows->height() / 4));
        }
        QCOMPARE(box->text(), stored);
        QVERIFY(doc->IsModified());

        boxes->answer = IDYES;
        view->GetParentFrame()->close();
        settle();
        QVERIFY(!FindOpenCourseDoc(2));
        QCOMPARE(boxes->messages, QStringList{LoadResString(270)});
        QCOMPARE(text(QStringLiteral("SELECT [%1] FROM [DiariedCourse] WHERE [DiariedCourseID] = 2").arg(column)),
                 stored);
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
        doc->SetModifiedFlag(true);
        boxes->answer = IDYES;
        QVERIFY(!view->SaveRecord());
        view->GetParentFrame()->close();
        settle();
        QVERIFY(!FindOpenPlaceDoc(2, 3));
        QCOMPARE(text(QStringLiteral("SELECT [Notes] FROM [DelegatePlace] WHERE [DiariedCourseID] = 2 AND "
                                     "[EmployeeID] = 3")),
                 QString());
        QVERIFY(boxes->messages.isEmpty());
    }
};

PERSONNEL_TEST(CourseWindowsTest)
#include "tst_CourseWindows.moc"
