#include "BaseSet.h"
#include "CmdUI.h"
#include "Database.h"
#include "DocTemplate.h"
#include "DocTemplates.h"
#include "DynControl.h"
#include "DynControlRecord.h"
#include "DynUserDef.h"
#include "EmpDesignedFields.h"
#include "EmpPageBlank.h"
#include "EmpDoc.h"
#include "EmpPage12.h"
#include "EmpPage22.h"
#include "EmpRecordWindows.h"
#include "EmpView.h"
#include "EmpWindowFixture.h"
#include "DBException.h"
#include "DelegateBooking.h"
#include "DiariedCourseSet.h"
#include "EmployeeHold.h"
#include "FrameworkControls.h"
#include "HistoryRecordDlg.h"
#include "MainFrame.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"
#include "OtherUserProcess.h"
#include "PlaceRecordWindows.h"
#include "ProfileSet.h"
#include "ProgramEnd.h"
#include "PropertySheet.h"
#include "PropertySheetEX.h"
#include "ReplacedEmployee.h"
#include "TestApp.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TestWait.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTreeWidget>
#include <QTimer>
#include <QTest>
#include <atomic>
#include <thread>

namespace {

constexpr int kEmployees = 12;

} // namespace

// The employee record window on a small demo company, with stand-in pages registered for
// every page of the window; the user sees every employee unless a test says otherwise.
class EmpViewTest : public QObject
{
    Q_OBJECT

    QString connect;
    std::unique_ptr<CDatabase> other; // another user's connection
    std::unique_ptr<MessageBoxRecorder> boxes;
    std::unique_ptr<CKybApp> app;
    std::unique_ptr<CMainFrame> frame;

    CProfileSet& profile() { return *app->GetUserProfile(); }
    void exec(const QString& sql) { other->ExecuteSQL(sql); }
    QString text(const QString& sql)
    {
        OdbcStatement st(*other);
        st.execDirect(other->rewriter().rewrite(sql));
        return st.fetch() ? st.getText(1) : QString();
    }
    long count(const QString& sql) { return text(sql).toLong(); }
    CEmpView* open(long empid)
    {
        OpenEmployeeRecord(empid, -1);
        CEmpDoc* doc = FindOpenEmployeeDoc(empid);
        return doc ? doc->GetEmpView() : nullptr;
    }
    static CTestEmpPage* page(CEmpView* view, EmpPage which)
    {
        return static_cast<CTestEmpPage*>(view->GetPage(which));
    }
    bool enabled(CEmpView* view, int id)
    {
        CCmdUI ui{id};
        ui.DoUpdate(view, true);
        return ui.m_bEnabled;
    }
    QStringList tabs(CEmpView* view)
    {
        QStringList captions;
        for (int i = 0; i < view->GetSheet()->GetPageCount(); ++i)
            captions << view->GetSheet()->GetPage(i)->GetCaption();
        return captions;
    }
    void settle() { QCoreApplication::processEvents(); }
    // The tabs shown whole in the sheet's tab strip.
    static int shownTabs(CEmpView* view)
    {
        auto* bar = view->GetSheet()->findChild<QTabBar*>();
        int shown = 0;
        for (int i = 0; bar && i < bar->count(); ++i)
            shown += bar->rect().contains(bar->tabRect(i)) ? 1 : 0;
        return shown;
    }
    // The user tab, designed with one edit bound to [Employee2].[UserDefChar11].
    void designUserTab()
    {
        DynControlRecord r;
        r.type = DynControlRecord::kEdit;
        r.left = 10;
        r.top = 10;
        r.right = 98;
        r.bottom = 31;
        r.boundColumn =
            DynControlRecord::kSecondSetBase + int(Employee2DesignedColumns().indexOf(QStringLiteral("[UserDefChar11]")));
        r.dataType = 'C';
        r.changed = 1;
        QVERIFY(CDynUserDef::SaveLayout(CEmpPageBlank::kTemplateId, r.ToBytes()));
        EmpPageTable::Register(EmpPage::UserTab, [] { return new CEmpPageBlank; });
    }
    static QLineEdit* designedEdit(CBasePage* page)
    {
        auto* designable = dynamic_cast<CDynBasePage*>(page);
        if (!designable)
            return nullptr;
        for (const auto& c : designable->Designer().Controls())
            if (!c->IsTemplateControl())
                return qobject_cast<QLineEdit*>(c->Window(page));
        return nullptr;
    }
    QString colourOf(long empid)
    {
        return text(QStringLiteral("SELECT [UserDefChar11] FROM [Employee2] WHERE [empid] = %1").arg(empid));
    }

private slots:
    void initTestCase() { RegisterFrameworkControls(); }
    void init()
    {
        const QStringList otherUser = OtherUserProcess::Lines();
        if (!otherUser.isEmpty() && QByteArray(QTest::currentTestFunction()) == "anotherUserReplacesHim") {
            // His own application on the test's database: the replacement makes its own frame.
            connect = otherUser.at(0);
            other = TestDb::open(connect);
            boxes = std::make_unique<MessageBoxRecorder>(IDNO);
            app = TestApp::on(connect);
            return;
        }
        // Another user of the other tests, on its database, answers every question Yes.
        connect = otherUser.isEmpty() ? TestDb::freshWithDemo(kEmployees) : otherUser.at(0);
        other = TestDb::open(connect);
        if (otherUser.isEmpty())
            exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                                "VALUES ('TU', '<<ALL>>', '<<ALL>>')"));
        boxes = std::make_unique<MessageBoxRecorder>(otherUser.isEmpty() ? IDNO : IDYES);
        app = TestApp::on(connect);
        app->SetUserInitials(QStringLiteral("TU"));
        app->SetUserProfile(std::make_shared<CProfileSet>());
        frame = std::make_unique<CMainFrame>(*app);
        QVERIFY(frame->LoadFrame(128));
        RegisterDocTemplates(*app);
        frame->show();
        for (const EmpPageRow& row : EmpPageTable::Rows())
            EmpPageTable::Register(row.page, [page = row.page] { return new CTestEmpPage(page); });
    }
    void cleanup()
    {
        app->CloseAllDocuments(true);
        frame.reset();
        app.reset();
        other.reset();
        boxes.reset();
    }

    // What a user types reaches the database, and comes back when the employee is opened again.
    void editedValueIsSavedAndReloaded()
    {
        CEmpView* view = open(3);
        QVERIFY(view);
        QCOMPARE(page(view, EmpPage::Main)->m_surname,
                 text(QStringLiteral("SELECT [Surname] FROM [Employee] WHERE [empid] = 3")));
        page(view, EmpPage::Main)->m_surname = QStringLiteral("Pryce-Jones");
        view->GetDocument()->SetModifiedFlag(true);
        view->OnCmdMsg(CEmpView::ID_FILE_SAVE, nullptr);
        settle();
        QVERIFY(!FindOpenEmployeeDoc(3));
        QCOMPARE(text(QStringLiteral("SELECT [Surname] FROM [Employee] WHERE [empid] = 3")),
                 QStringLiteral("Pryce-Jones"));
        view = open(3);
        QCOMPARE(page(view, EmpPage::Main)->m_surname, QStringLiteral("Pryce-Jones"));
        QVERIFY(view->GetDocument()->GetFullName().endsWith(QStringLiteral(" Pryce-Jones")));
        QVERIFY(boxes->messages.isEmpty());
    }

    // A new employee gets the typed id, or one above every id of the employees and of the
    // payroll interface's copy; one [Employee] and one [Employee2] row.
    void newEmployeeId_data()
    {
        QTest::addColumn<long>("typed");
        QTest::addColumn<long>("payrollCopy"); // highest id of [PIEmployee], 0 for none
        QTest::addColumn<long>("expected");
        QTest::newRow("next after the employees") << 0L << 0L << long(kEmployees + 1);
        QTest::newRow("next after the payroll copy") << 0L << 500L << 501L;
        QTest::newRow("next after a row left by a deleted employee") << 0L << -300L << 301L;
        QTest::newRow("typed") << 77L << 0L << 77L;
    }
    void newEmployeeId()
    {
        QFETCH(long, typed);
        QFETCH(long, payrollCopy);
        QFETCH(long, expected);
        if (payrollCopy > 0)
            exec(QStringLiteral("INSERT INTO [PIEmployee] ([empid], [Surname]) VALUES (%1, 'Gone')").arg(payrollCopy));
        // Negative: the id of pay rows an employee deleted long ago left behind.
        if (payrollCopy < 0)
            exec(QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [pay]) VALUES (%1, #2026-01-01#, 26000)")
                     .arg(-payrollCopy));
        CEmpDoc* doc = NewEmployeeRecord();
        QVERIFY(doc);
        CEmpView* view = doc->GetEmpView();
        QVERIFY(view->GetSheet()->IsWizard());
        page(view, EmpPage::Main)->m_surname = QStringLiteral("Newcombe");
        page(view, EmpPage::Main)->m_typedId = typed;
        boxes->answer = IDNO;
        QVERIFY(view->SaveRecord(true));
        settle();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [Surname] = 'Newcombe'")), 1L);
        QCOMPARE(text(QStringLiteral("SELECT [empid] FROM [Employee] WHERE [Surname] = 'Newcombe'")).toLong(), expected);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [Employee2] WHERE [empid] = %1").arg(expected)), 1L);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [e-payhist] WHERE [empid] = %1").arg(expected)), 0L);
        QCOMPARE(boxes->messages.last(), QStringLiteral("Employee has been created successfully, do you wish to "
                                                        "enter additional details for this employee?"));
        QCOMPARE(app->GetDocTemplate(QStringLiteral("CEmpView"))->GetDocuments().size(), size_t(0));
    }

    // A typed id that exists is refused as a duplicate; nothing is added and the wizard stays
    // with what was typed. Yes to the question opens the saved employee.
    void newEmployeeRefusedThenSaved()
    {
        CEmpDoc* doc = NewEmployeeRecord();
        CEmpView* view = doc->GetEmpView();
        page(view, EmpPage::Main)->m_surname = QStringLiteral("Newcombe");
        page(view, EmpPage::Main)->m_typedId = 5;
        QVERIFY(!view->SaveRecord(true));
        QCOMPARE(boxes->messages, QStringList{"Record already exists."});
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [Employee]")), long(kEmployees));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [Employee2]")), long(kEmployees));
        QVERIFY(doc->IsNew());
        QCOMPARE(page(view, EmpPage::Main)->m_surname, QStringLiteral("Newcombe"));

        page(view, EmpPage::Main)->m_typedId = 40;
        boxes->answer = IDYES;
        QVERIFY(view->SaveRecord(true));
        settle();
        CEmpDoc* saved = FindOpenEmployeeDoc(40);
        QVERIFY(saved);
        QVERIFY(!saved->IsNew());
        QCOMPARE(saved->GetTitle(), QStringLiteral("Employee Maintenance - 40 - Newcombe,"));
    }

    // An id made up for a refused save is made up again on the next: another user may have
    // taken it meanwhile.
    void newEmployeeIdIsMadeUpAgainAfterARefusal()
    {
        if (TestDb::isPostgres())
            exec(QStringLiteral("ALTER TABLE [Employee] ADD CONSTRAINT [NoRefuse] CHECK ([Surname] <> 'Refuse')"));
        else
            exec(QStringLiteral("CREATE TRIGGER [NoRefuse] BEFORE INSERT ON [Employee] WHEN NEW.[Surname] = 'Refuse' "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        CEmpDoc* doc = NewEmployeeRecord();
        CEmpView* view = doc->GetEmpView();
        page(view, EmpPage::Main)->m_surname = QStringLiteral("Refuse");
        QVERIFY(!view->SaveRecord(true));
        QCOMPARE(page(view, EmpPage::Main)->m_typedId, long(kEmployees + 1));
        exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname]) VALUES (%1, 'Quicker')").arg(kEmployees + 1));
        boxes->messages.clear();
        page(view, EmpPage::Main)->m_surname = QStringLiteral("Newcombe");
        boxes->answer = IDNO;
        QVERIFY2(view->SaveRecord(true), qPrintable(boxes->messages.join(QLatin1Char('|'))));
        settle();
        QCOMPARE(text(QStringLiteral("SELECT [empid] FROM [Employee] WHERE [Surname] = 'Newcombe'")).toLong(),
                 long(kEmployees + 2));
    }

    // Another user making up a new employee's id at the same moment holds the ids until his
    // save ends: the window's new employee waits for him and takes the id after his, where
    // both would otherwise have made up the same one and the later been refused. A typed id
    // waits for him too: the other user's made-up id is stored, and the typed one, now his,
    // is refused as the key the user typed.
    void newEmployeesAtOnceTakeIdsInTurn_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::newRow("made up") << false;
        QTest::newRow("typed") << true;
    }
    void newEmployeesAtOnceTakeIdsInTurn()
    {
        QFETCH(bool, typed);
        MessageBoxRecorder::SetAnotherUsersConnection(other.get(), true);
        QVERIFY(other->BeginTrans());
        const long theirs = NextEmployeeId(*other);
        QCOMPARE(theirs, long(kEmployees + 1));
        QString theirRefusal;
        // His insert comes once the window's save waits for him.
        const std::unique_ptr<CDatabase> watch = TestDb::open(connect);
        std::atomic<bool> saveEnded{false};
        bool waited = false;
        std::thread writer([&] {
            waited = TestWait::UntilAnotherWaits(*watch, [&] { return saveEnded.load(); });
            try {
                other->ExecuteSQL(
                    QStringLiteral("INSERT INTO [Employee] ([empid], [Surname]) VALUES (%1, 'Quicker')").arg(theirs));
                other->CommitTrans();
            } catch (const CDBException& e) {
                theirRefusal = e.m_strError;
                other->Rollback();
            }
        });
        CEmpDoc* doc = NewEmployeeRecord();
        CEmpView* view = doc->GetEmpView();
        page(view, EmpPage::Main)->m_surname = QStringLiteral("Newcombe");
        if (typed)
            page(view, EmpPage::Main)->m_typedId = theirs;
        boxes->answer = IDNO;
        const bool saved = view->SaveRecord(true);
        saveEnded = true;
        writer.join();
        MessageBoxRecorder::SetAnotherUsersConnection(other.get(), false);
        QVERIFY(waited);
        QVERIFY2(theirRefusal.isEmpty(), qPrintable(theirRefusal));
        if (typed) {
            QVERIFY(!saved);
            QCOMPARE(boxes->messages, QStringList{"Record already exists."});
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [Surname] = 'Newcombe'")), 0L);
            QCOMPARE(page(view, EmpPage::Main)->m_surname, QStringLiteral("Newcombe"));
            return;
        }
        QVERIFY2(saved, qPrintable(boxes->messages.join(QLatin1Char('|'))));
        settle();
        QCOMPARE(text(QStringLiteral("SELECT [empid] FROM [Employee] WHERE [Surname] = 'Newcombe'")).toLong(), theirs + 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [Surname] = 'Quicker'")), 1L);
    }

    // A deleted employee's id is never given again: the next id made up is above it, and the
    // id typed is refused in words before the save and again under its hold, with what was
    // typed kept.
    void aDeletedEmployeesIdIsNeverGivenAgain_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::newRow("made up") << false;
        QTest::newRow("typed") << true;
    }
    void aDeletedEmployeesIdIsNeverGivenAgain()
    {
        QFETCH(bool, typed);
        exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname]) VALUES (90, 'Ninety')"));
        exec(QStringLiteral("INSERT INTO [Employee2] ([empid]) VALUES (90)"));
        boxes->answer = IDYES;
        QVERIFY(open(90)->GetDocument()->DeleteEmployee());
        app->CloseAllDocuments(true);
        boxes->messages.clear();
        CEmpView* view = NewEmployeeRecord()->GetEmpView();
        page(view, EmpPage::Main)->m_surname = QStringLiteral("Newcombe");
        if (typed)
            page(view, EmpPage::Main)->m_typedId = 90;
        boxes->answer = IDNO;
        const bool saved = view->SaveRecord(true);
        if (typed) {
            QVERIFY(!saved);
            QCOMPARE(boxes->messages, QStringList{DeletedEmployeeIdMessage()});
            QCOMPARE(page(view, EmpPage::Main)->m_typedId, 90L);
            QCOMPARE(page(view, EmpPage::Main)->m_surname, QStringLiteral("Newcombe"));
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [empid] = 90")), 0L);
            return;
        }
        QVERIFY2(saved, qPrintable(boxes->messages.join(QLatin1Char('|'))));
        settle();
        QCOMPARE(text(QStringLiteral("SELECT [empid] FROM [Employee] WHERE [Surname] = 'Newcombe'")).toLong(), 91L);
    }

    // The record window stays open on the employee with the highest id while another user, in
    // a process of his own, deletes him and makes a new employee: the window's save is refused
    // as the deleted employee's, and the new employee keeps what he was given.
    void aRecordWindowOnADeletedEmployeeSavesNothing()
    {
        exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname]) VALUES (90, 'Ninety')"));
        exec(QStringLiteral("INSERT INTO [Employee2] ([empid]) VALUES (90)"));
        CEmpView* view = open(90);
        QVERIFY(view);
        const QString theirs = OtherUserProcess::Run(QStringLiteral("EmpViewTest"), QStringLiteral("anotherUserReplacesHim"),
                                                     {connect, QStringLiteral("90")});
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        page(view, EmpPage::Main)->m_surname = QStringLiteral("Pryce-Jones");
        view->GetDocument()->SetModifiedFlag(true);
        QVERIFY(!view->SaveRecord(true));
        QCOMPARE(boxes->messages, QStringList{EmployeeDeletedMessage()});
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [Surname] = 'Pryce-Jones'")), 0L);
        QCOMPARE(text(QStringLiteral("SELECT [empid] FROM [Employee] WHERE [Surname] = 'Newcombe'")).toLong(), 91L);
    }
    // The other user of aRecordWindowOnADeletedEmployeeSavesNothing; nothing to do in a run of
    // its own.
    void anotherUserReplacesHim()
    {
        const QStringList lines = OtherUserProcess::Lines();
        if (lines.size() != 2)
            QSKIP("The other user of aRecordWindowOnADeletedEmployeeSavesNothing, run by it");
        QVERIFY2(DeleteThenAddAnEmployee(*app, lines.at(1).toLong(), QStringLiteral("Newcombe")),
                 qPrintable(boxes->messages.join(QLatin1Char('|'))));
    }

    // An applicant becomes an employee: the pages take the applicant's and the vacancy's
    // values, and the applicant is linked to the new employee in the save's transaction.
    void employeeFromApplicant()
    {
        exec(QStringLiteral("INSERT INTO [Vacancy] ([VacancyRef], [Post]) VALUES ('V''1', 'Buyer')"));
        exec(QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Surname], [EmpID]) "
                            "VALUES (31, 'V''1', 'Okafor', 0)"));
        app->SetPendingNumber(31);
        CEmpDoc* doc = NewEmployeeFromApplicant();
        QVERIFY(doc && doc->IsNew());
        CEmpView* view = doc->GetEmpView();
        QCOMPARE(page(view, EmpPage::Main)->m_surname, QStringLiteral("Okafor/Buyer"));
        QCOMPARE(doc->m_nEmpID, 0L);

        page(view, EmpPage::Main)->m_typedId = 2; // taken
        QVERIFY(!view->SaveRecord(true));
        QCOMPARE(count(QStringLiteral("SELECT [EmpID] FROM [Applicant] WHERE [ApplicantID] = 31")), 0L);

        page(view, EmpPage::Main)->m_typedId = 0;
        QVERIFY(view->SaveRecord(true));
        QCOMPARE(count(QStringLiteral("SELECT [EmpID] FROM [Applicant] WHERE [ApplicantID] = 31")), long(kEmployees + 1));
        QCOMPARE(text(QStringLiteral("SELECT [Surname] FROM [Employee] WHERE [empid] = %1").arg(kEmployees + 1)),
                 QStringLiteral("Okafor/Buyer"));
    }

    // The delete takes every row of the employee with it, or, when the database refuses any
    // of them, none.
    void deleteIsWhole()
    {
        const long jobs = count(QStringLiteral("SELECT COUNT(*) FROM [e-jobs] WHERE [empid] = 4"));
        QVERIFY(jobs > 0);
        exec(QStringLiteral("DROP TABLE [e-qualifications]"));
        CEmpView* view = open(4);
        boxes->answer = IDYES;
        view->OnCmdMsg(CEmpView::ID_DELETE_EMPLOYEE, nullptr);
        settle();
        QVERIFY(FindOpenEmployeeDoc(4)); // the window stays
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [empid] = 4")), 1L);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [Employee2] WHERE [empid] = 4")), 1L);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [e-jobs] WHERE [empid] = 4")), jobs);
        QVERIFY(boxes->messages.size() >= 2);

        exec(QStringLiteral("CREATE TABLE [e-qualifications] ([empid] LONG)"));
        boxes->messages.clear();
        const QString name =
            view->GetDocument()->m_empSet.m_Firstname + QLatin1Char(' ') + view->GetDocument()->m_empSet.m_Surname;
        view->OnCmdMsg(CEmpView::ID_DELETE_EMPLOYEE, nullptr);
        settle();
        QVERIFY(!FindOpenEmployeeDoc(4));
        QCOMPARE(boxes->messages.first(),
                 QStringLiteral("Are you sure you want to permanently delete employee - ") + name);
        for (const char* table : {"Employee", "Employee2", "e-jobs", "e-payhist"})
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [empid] = 4").arg(QLatin1String(table))), 0L);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [Employee]")), long(kEmployees - 1));
    }

    // Another user's save that holds the employee first and adds a row of his commits it
    // while the delete waits for him: the delete takes the row too, and an employee added
    // next has no history.
    void deleteWaitsForAWriterThatHoldsHim()
    {
        MessageBoxRecorder::SetAnotherUsersConnection(other.get(), true);
        CEmpDoc* doc = open(4)->GetDocument();
        QVERIFY(other->BeginTrans());
        QVERIFY(HoldEmployee(*other, 4));
        // His row comes once the delete waits for him.
        const std::unique_ptr<CDatabase> watch = TestDb::open(connect);
        std::atomic<bool> deleteEnded{false};
        bool waited = false;
        std::thread writer([&] {
            waited = TestWait::UntilAnotherWaits(*watch, [&] { return deleteEnded.load(); });
            other->ExecuteSQL(QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [pay]) "
                                             "VALUES (4, #2026-12-14#, 27000)"));
            other->CommitTrans();
        });
        boxes->answer = IDYES;
        const bool deleted = doc->DeleteEmployee();
        deleteEnded = true;
        writer.join();
        MessageBoxRecorder::SetAnotherUsersConnection(other.get(), false);
        QVERIFY(waited);
        QVERIFY2(deleted, qPrintable(boxes->messages.join(QLatin1Char('|'))));
        for (const char* table : {"Employee", "e-jobs", "e-payhist"})
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [empid] = 4").arg(QLatin1String(table))), 0L);
    }

    // An employee whose delegate place window is open cannot be deleted: the window would go
    // on writing his rows.
    void deleteRefusedWhileHisPlaceWindowIsOpen()
    {
        OpenPlaceRecord(2, 3);
        QVERIFY(IsPlaceRecordOpen(2, 3));
        CEmpView* view = open(3);
        boxes->answer = IDYES;
        view->OnCmdMsg(CEmpView::ID_DELETE_EMPLOYEE, nullptr);
        settle();
        QVERIFY(FindOpenEmployeeDoc(3));
        QCOMPARE(boxes->messages, QStringList{LoadResString(313)});
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [empid] = 3")), 1L);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DelegatePlace] WHERE [EmployeeID] = 3")), 1L);
    }

    // A place another user books for the employee while the delete's question stands is
    // not deleted with him unasked: the delete reads his places again under its hold and
    // refuses in words, keeping everything.
    void deleteRefusedForAPlaceBookedWhileAsked()
    {
        const long course = count(QStringLiteral("SELECT MIN([DiariedCourseID]) FROM [DiariedCourse] WHERE [Status] <> "
                                                 "'Cancelled' AND [DiariedCourseID] NOT IN (SELECT [DiariedCourseID] "
                                                 "FROM [DelegatePlace] WHERE [EmployeeID] = 4)"));
        QVERIFY(course > 0);
        const long places = count(QStringLiteral("SELECT COUNT(*) FROM [DelegatePlace] WHERE [EmployeeID] = 4"));
        CEmpView* view = open(4);
        QStringList said;
        QString theirs = QStringLiteral("not run");
        boxes.reset();
        SetMessageBoxHook([&](const QString& text, unsigned) {
            said << text;
            if (text.startsWith(QLatin1String("Are you sure")))
                theirs = OtherUserProcess::Run(QStringLiteral("EmpViewTest"), QStringLiteral("anotherUserBooks"),
                                               {connect, QStringLiteral("4"), QString::number(course)});
            return int(IDYES);
        });
        view->OnCmdMsg(CEmpView::ID_DELETE_EMPLOYEE, nullptr);
        settle();
        SetMessageBoxHook({});
        boxes = std::make_unique<MessageBoxRecorder>(IDNO);
        QCOMPARE(theirs, QString());
        QVERIFY(FindOpenEmployeeDoc(4)); // the window stays
        QVERIFY2(said.size() >= 2 && said.front().startsWith(QLatin1String("Are you sure")),
                 qPrintable(said.join(QLatin1Char('|'))));
        QCOMPARE(said.back(), QStringLiteral("Unable to delete this employee.  Another user has booked a course place "
                                             "for this employee since the delete was asked for."));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [empid] = 4")), 1L);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [DelegatePlace] WHERE [EmployeeID] = 4")), places + 1);
    }
    // The other user of deleteRefusedForAPlaceBookedWhileAsked: his program books the
    // employee on the course, answering its questions Yes.
    void anotherUserBooks()
    {
        const QStringList lines = OtherUserProcess::Lines();
        if (lines.size() != 3)
            QSKIP("The other user of deleteRefusedForAPlaceBookedWhileAsked, run by it");
        const long empid = lines.at(1).toLong();
        CDiariedCourseSet set;
        QVERIFY(OpenSet(QStringLiteral("DiariedCourse WHERE DiariedCourseID = %1").arg(lines.at(2)), &set,
                        CRecordset::snapshot, CRecordset::readOnly));
        QVERIFY(!set.IsEOF());
        const CourseForBooking course{lines.at(2).toLong(), set.m_CourseCode, set.m_StartDate, set.m_EndDate,
                                      set.m_Status,         set.m_MaximumPlaces};
        QCOMPARE(BookDelegate(course, [empid] { return empid; }), empid);
    }
    // The other user of tests that see an employee deleted: his program deletes him from his
    // record window.
    void anotherUserDeletes()
    {
        const QStringList lines = OtherUserProcess::Lines();
        if (lines.size() != 2)
            QSKIP("The other user of a test that sees an employee deleted, run by it");
        const long empid = lines.at(1).toLong();
        CEmpView* view = open(empid);
        QVERIFY(view);
        QVERIFY2(view->GetDocument()->DeleteEmployee(), qPrintable(boxes->messages.join(QLatin1Char('|'))));
    }

    // Diary actions about the employee, even closed ones, are asked about first; No deletes
    // nothing, Yes takes them with the employee.
    void deleteAsksAboutDiaryActions()
    {
        exec(QStringLiteral("DELETE FROM [Action_Diary_Personnel]")); // the demo company's
        exec(QStringLiteral("INSERT INTO [Action_Diary_Personnel] ([ActionID], [UserID], [EmpID], [Status]) "
                            "VALUES (1, 'TU', 5, TRUE)"));
        CEmpDoc* doc = open(5)->GetDocument();
        boxes->answer = IDNO;
        QVERIFY(!doc->DeleteEmployee());
        QCOMPARE(boxes->messages, QStringList{"This employee has outstanding actions in the diary that will need to "
                                              "be deleted first. Do you wish to delete them now?"});
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [empid] = 5")), 1L);
        boxes->answer = IDYES;
        QVERIFY(doc->DeleteEmployee());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [empid] = 5")), 0L);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [Action_Diary_Personnel]")), 0L);
    }

    // The loaded attached document goes back into its row; a row that cannot be written is
    // reported and its set is left out of edit mode.
    void documentRowWriteBack()
    {
        exec(QStringLiteral("INSERT INTO [EmployeeDocuments] ([empid], [Description]) VALUES (3, 'Contract')"));
        CEmpDoc* doc = open(3)->GetDocument();
        const QString row = QStringLiteral("[EmployeeDocuments] WHERE [EmployeeDocuments].[empid] = 3");
        QVERIFY(OpenSet(row, &doc->m_docSet));
        QVERIFY(doc->OpenDocumentRow());
        doc->DocumentStorage() = QByteArray("the items");
        doc->CloseDocumentRow();
        QVERIFY(!doc->IsDocumentRowOpen());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [EmployeeDocuments] WHERE [Documents] IS NOT NULL")), 1L);

        QVERIFY(OpenSet(row, &doc->m_docSet));
        QVERIFY(doc->OpenDocumentRow());
        exec(QStringLiteral("DELETE FROM [EmployeeDocuments]"));
        QVERIFY(!doc->OnSaveDocument(QString()));
        QCOMPARE(doc->m_docSet.GetEditMode(), CRecordset::noMode);
        QCOMPARE(boxes->messages.size(), 1);
    }

    // The loaded document of an employee another user deleted meanwhile is refused in the
    // delete's words, and nothing is written under his id.
    void documentRowOfADeletedEmployeeIsRefused()
    {
        exec(QStringLiteral("INSERT INTO [EmployeeDocuments] ([empid], [Description]) VALUES (3, 'Contract')"));
        CEmpDoc* doc = open(3)->GetDocument();
        QVERIFY(OpenSet(QStringLiteral("[EmployeeDocuments] WHERE [EmployeeDocuments].[empid] = 3"), &doc->m_docSet));
        QVERIFY(doc->OpenDocumentRow());
        doc->DocumentStorage() = QByteArray("the items");
        const QString theirs = OtherUserProcess::Run(QStringLiteral("EmpViewTest"), QStringLiteral("anotherUserDeletes"),
                                                     {connect, QStringLiteral("3")});
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QVERIFY(!doc->OnSaveDocument(QString()));
        QCOMPARE(boxes->messages, QStringList{EmployeeDeletedMessage()});
        QCOMPARE(doc->m_docSet.GetEditMode(), CRecordset::noMode);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [EmployeeDocuments] WHERE [empid] = 3")), 0L);
    }

    // Moving saves first; a page that refuses its data keeps the window on its employee with
    // what was typed.
    void moveSavesFirst()
    {
        CEmpView* view = open(6);
        CTestEmpPage* main = page(view, EmpPage::Main);
        main->m_surname = QStringLiteral("Typed");
        main->m_refuse = true;
        view->MoveRecord(QStringLiteral(">"));
        QCOMPARE(view->GetDocument()->m_nEmpID, 6L);
        QCOMPARE(main->m_surname, QStringLiteral("Typed"));
        QCOMPARE(boxes->messages, QStringList{"Refused."});
        QVERIFY(text(QStringLiteral("SELECT [Surname] FROM [Employee] WHERE [empid] = 6")) != QLatin1String("Typed"));

        main->m_refuse = false;
        view->MoveRecord(QStringLiteral(">"));
        QCOMPARE(view->GetDocument()->m_nEmpID, 7L);
        QCOMPARE(text(QStringLiteral("SELECT [Surname] FROM [Employee] WHERE [empid] = 6")), QStringLiteral("Typed"));
        QCOMPARE(main->m_surname, text(QStringLiteral("SELECT [Surname] FROM [Employee] WHERE [empid] = 7")));
        QVERIFY(FindOpenEmployeeDoc(7) == view->GetDocument());
        QVERIFY(!FindOpenEmployeeDoc(6));
        QVERIFY(view->GetDocument()->GetTitle().startsWith(QStringLiteral("Employee Maintenance - 7 - ")));
    }

    // A page shown for one employee reads the next one's designed fields when the window moves
    // on: moving writes no employee's values into another's row, and what is typed is his.
    void designedFieldsFollowTheEmployee()
    {
        designUserTab();
        for (long empid : {1, 2, 3})
            exec(QStringLiteral("UPDATE [Employee2] SET [UserDefChar11] = 'Colour %1' WHERE [empid] = %1").arg(empid));
        CEmpView* view = open(1);
        CBasePage* tab = view->GetPage(EmpPage::UserTab);
        QVERIFY(tab);
        QVERIFY(view->GetSheet()->SetActivePage(tab));
        QLineEdit* field = designedEdit(tab);
        QVERIFY(field);
        QCOMPARE(field->text(), QStringLiteral("Colour 1"));
        QVERIFY(view->GetSheet()->SetActivePage(0));
        view->MoveRecord(QStringLiteral(">"));
        view->MoveRecord(QStringLiteral(">"));
        QCOMPARE(view->GetDocument()->m_nEmpID, 3L);
        for (long empid : {1, 2, 3})
            QCOMPARE(colourOf(empid), QStringLiteral("Colour %1").arg(empid));
        QCOMPARE(field->text(), QStringLiteral("Colour 3"));

        field->setText(QStringLiteral("Typed"));
        QVERIFY(view->SaveRecord(true));
        QCOMPARE(colourOf(3), QStringLiteral("Typed"));
        QCOMPARE(colourOf(2), QStringLiteral("Colour 2"));
        QVERIFY2(boxes->messages.isEmpty(), qPrintable(boxes->messages.join(QLatin1Char('|'))));
    }

    // Next and Last grey on the highest id; First and Previous on the lowest; a move onto an
    // employee with a window of his own brings that window up and closes this one.
    void navigationEnds()
    {
        CEmpView* view = open(kEmployees - 1);
        QVERIFY(enabled(view, CEmpView::ID_NEXT_EMPLOYEE));
        view->MoveRecord(QStringLiteral(">"));
        QCOMPARE(view->GetDocument()->m_nEmpID, long(kEmployees));
        QVERIFY(!enabled(view, CEmpView::ID_NEXT_EMPLOYEE));
        QVERIFY(!enabled(view, CEmpView::ID_LAST_EMPLOYEE));
        QVERIFY(enabled(view, CEmpView::ID_FIRST_EMPLOYEE));
        view->MoveRecord(QStringLiteral("<<"));
        QCOMPARE(view->GetDocument()->m_nEmpID, 1L);
        QVERIFY(!enabled(view, CEmpView::ID_PREV_EMPLOYEE));

        CEmpView* second = open(2);
        QVERIFY(second != view);
        view->MoveRecord(QStringLiteral(">"));
        settle();
        QCOMPARE(app->GetDocTemplate(QStringLiteral("CEmpView"))->GetDocuments().size(), size_t(1));
        QVERIFY(FindOpenEmployeeDoc(2) == second->GetDocument());
        QVERIFY(!FindOpenEmployeeDoc(1));
    }

    // Employee 0 is an employee like any other: First and Previous reach him.
    void employeeZeroIsANeighbour()
    {
        exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [SecLevel]) VALUES (0, 'Nought', 0)"));
        exec(QStringLiteral("INSERT INTO [Employee2] ([empid]) VALUES (0)"));
        CEmpView* view = open(1);
        QVERIFY(view);
        QVERIFY(enabled(view, CEmpView::ID_PREV_EMPLOYEE));
        QVERIFY(enabled(view, CEmpView::ID_FIRST_EMPLOYEE));
        view->MoveRecord(QStringLiteral("<"));
        QCOMPARE(view->GetDocument()->m_nEmpID, 0L);
        QVERIFY(!enabled(view, CEmpView::ID_PREV_EMPLOYEE));
        view->MoveRecord(QStringLiteral(">>"));
        QCOMPARE(view->GetDocument()->m_nEmpID, long(kEmployees));
        view->MoveRecord(QStringLiteral("<<"));
        QCOMPARE(view->GetDocument()->m_nEmpID, 0L);
        QVERIFY(boxes->messages.isEmpty());
    }

    // One window per employee: opening him again brings his window up.
    void secondOpenActivatesTheWindow()
    {
        CEmpView* first = open(5);
        open(8);
        QVERIFY(GetActiveEmpView() != first);
        QVERIFY(open(5) == first);
        QVERIFY(GetActiveEmpView() == first);
        QCOMPARE(app->GetDocTemplate(QStringLiteral("CEmpView"))->GetDocuments().size(), size_t(2));
    }

    // Opened again for a page (as the diary's Select opens an employee at an action's page),
    // a window already open moves to that page.
    void openAgainSwitchesToThePage()
    {
        CEmpView* view = open(5);
        QCOMPARE(view->GetSheet()->GetActiveIndex(), 0);
        open(8);
        OpenEmployeeRecord(5, 330);
        QVERIFY(GetActiveEmpView() == view);
        QCOMPARE(view->GetSheet()->GetActivePage()->GetCaption(), LoadResString(330));
        OpenEmployeeRecord(5, -1);
        QCOMPARE(view->GetSheet()->GetActivePage()->GetCaption(), LoadResString(330));
    }

    // An employee whose continuation row is missing cannot be shown: the window says so and
    // neither saves nor deletes, whether it opened on him or moved to him; it can move on.
    void employeeWithoutContinuationRow_data()
    {
        QTest::addColumn<bool>("byMoving");
        QTest::newRow("opened on him") << false;
        QTest::newRow("moved to him") << true;
    }
    void employeeWithoutContinuationRow()
    {
        QFETCH(bool, byMoving);
        exec(QStringLiteral("DELETE FROM [Employee2] WHERE [empid] = 5"));
        CEmpView* view = byMoving ? open(4) : nullptr;
        if (byMoving) {
            QVERIFY(enabled(view, CEmpView::ID_FILE_SAVE));
            view->MoveRecord(QStringLiteral(">"));
        } else {
            app->SetPendingNumber(5);
            app->SetPendingString(QStringLiteral("OPEN"));
            CEmpDoc* doc = dynamic_cast<CEmpDoc*>(app->GetDocTemplate(QStringLiteral("CEmpView"))->OpenDocumentFile());
            QVERIFY(doc);
            view = doc->GetEmpView();
        }
        QCOMPARE(boxes->messages, QStringList{"This employee no longer exists."});
        QVERIFY(!enabled(view, CEmpView::ID_FILE_SAVE));
        QVERIFY(!enabled(view, CEmpView::ID_DELETE_EMPLOYEE));
        boxes->answer = IDYES;
        view->OnCmdMsg(CEmpView::ID_DELETE_EMPLOYEE, nullptr);
        view->OnCmdMsg(CEmpView::ID_FILE_SAVE, nullptr);
        settle();
        QCOMPARE(boxes->messages.size(), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [empid] = 5")), 1L);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [Employee2] WHERE [empid] = 5")), 0L);
        if (byMoving) {
            QCOMPARE(text(QStringLiteral("SELECT [Surname] FROM [Employee] WHERE [empid] = 4")),
                     page(view, EmpPage::Main)->m_surname);
            view->MoveRecord(QStringLiteral(">"));
            QCOMPARE(view->GetDocument()->m_nEmpID, 6L);
            QVERIFY(enabled(view, CEmpView::ID_FILE_SAVE));
            QVERIFY(enabled(view, CEmpView::ID_DELETE_EMPLOYEE));
        }
    }

    // A row another user changed after the window read it is reported and kept.
    void concurrentChangeIsNotOverwritten()
    {
        CEmpView* view = open(9);
        exec(QStringLiteral("UPDATE [Employee] SET [Surname] = 'Elsewhere' WHERE [empid] = 9"));
        page(view, EmpPage::Main)->m_surname = QStringLiteral("Here");
        QVERIFY(!view->SaveRecord(true));
        QCOMPARE(boxes->messages.size(), 1);
        QVERIFY(boxes->messages.first() != QLatin1String("Record already exists."));
        QCOMPARE(text(QStringLiteral("SELECT [Surname] FROM [Employee] WHERE [empid] = 9")), QStringLiteral("Elsewhere"));
        QCOMPARE(page(view, EmpPage::Main)->m_surname, QStringLiteral("Here"));
    }

    // A save or a delete whose transaction cannot begin (here the user's login found gone:
    // nothing more of his is stored) stores nothing and says why; the window keeps what was
    // typed, and once writes go again the save goes.
    void refusedAtItsBeginSaysWhy()
    {
        CEmpView* view = open(6);
        CTestEmpPage* main = page(view, EmpPage::Main);
        const QString surname = QStringLiteral("SELECT [Surname] FROM [Employee] WHERE [empid] = 6");
        const QString stored = text(surname);
        main->m_surname = QStringLiteral("Typed");
        view->GetDocument()->SetModifiedFlag(true);
        const QString why = QStringLiteral("You no longer have a login to the database, so this could not be stored.");
        ProgramEnd::RefuseWrites(why);
        auto writesAgain = qScopeGuard([] { ProgramEnd::ClearWriteRefusal(); });
        QVERIFY(!view->SaveRecord(true));
        QCOMPARE(boxes->messages, QStringList{why});
        QCOMPARE(text(surname), stored);
        QCOMPARE(main->m_surname, QStringLiteral("Typed"));

        boxes->messages.clear();
        QVERIFY(!view->GetDocument()->DeleteEmployee());
        QCOMPARE(boxes->messages, QStringList{why});
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [empid] = 6")), 1L);

        ProgramEnd::ClearWriteRefusal();
        boxes->messages.clear();
        QVERIFY2(view->SaveRecord(true), qPrintable(boxes->messages.join(QLatin1Char('|'))));
        QCOMPARE(text(surname), QStringLiteral("Typed"));
    }

    // A save refused after the [Employee] row was written keeps what was typed, and once the
    // database takes it the next save is not taken for another user's change.
    void refusedAfterTheFirstRowThenSaved()
    {
        CEmpView* view = open(4);
        CTestEmpPage* main = page(view, EmpPage::Main);
        const QString stored = text(QStringLiteral("SELECT [Surname] FROM [Employee] WHERE [empid] = 4"));
        main->m_surname = QStringLiteral("Typed");
        main->m_alsoWrite = [](CEmpDoc& doc) { doc.m_empSet2.m_UserDefChar11 = QStringLiteral("Typed too"); };
        if (TestDb::isPostgres())
            exec(QStringLiteral("REVOKE UPDATE ON [Employee2] FROM CURRENT_USER"));
        else
            exec(QStringLiteral("CREATE TRIGGER [RefuseEmployee2] BEFORE UPDATE ON [Employee2] "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        QVERIFY(!view->SaveRecord(true));
        QCOMPARE(boxes->messages.size(), 1);
        QCOMPARE(text(QStringLiteral("SELECT [Surname] FROM [Employee] WHERE [empid] = 4")), stored);
        QCOMPARE(main->m_surname, QStringLiteral("Typed"));

        if (TestDb::isPostgres())
            exec(QStringLiteral("GRANT UPDATE ON [Employee2] TO CURRENT_USER"));
        else
            exec(QStringLiteral("DROP TRIGGER [RefuseEmployee2]"));
        boxes->messages.clear();
        QVERIFY2(view->SaveRecord(true), qPrintable(boxes->messages.join(QLatin1Char('|'))));
        QCOMPARE(text(QStringLiteral("SELECT [Surname] FROM [Employee] WHERE [empid] = 4")), QStringLiteral("Typed"));
        QCOMPARE(text(QStringLiteral("SELECT [UserDefChar11] FROM [Employee2] WHERE [empid] = 4")),
                 QStringLiteral("Typed too"));
    }

    // A fixed-term employee's job and pay rows end on his fixed-term end: a new row ends the
    // current one on the day before it starts and itself takes the fixed-term end.
    void fixedTermEmployeeGetsFurtherRows_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("job") << "[e-jobs]";
        QTest::newRow("pay") << "[e-payhist]";
    }
    void fixedTermEmployeeGetsFurtherRows()
    {
        QFETCH(QString, table);
        const bool jobs = table == QLatin1String("[e-jobs]");
        exec(QStringLiteral("UPDATE [Employee] SET [FixedTermEndDate] = #2030-12-31#, [dateemploy] = #2020-01-01#, "
                            "[left] = FALSE, [dateleft] = NULL WHERE [empid] = 5"));
        // No job, so that no salary band has a say in the pay.
        for (const char* rows : {"[e-jobs]", "[e-payhist]"})
            exec(QStringLiteral("DELETE FROM %1 WHERE [empid] = 5").arg(QLatin1String(rows)));
        exec(QStringLiteral("INSERT INTO %1 ([empid], [datefrom], [dateto]) VALUES (5, #2020-01-01#, #2030-12-31#)")
                 .arg(table));
        CEmpView* view = open(5);
        QVERIFY(view && view->GetDocument()->IsFixedTerm());
        CPropertySheet sheet;
        CHistoryPage* list = jobs ? static_cast<CHistoryPage*>(new CEmpPage12) : new CEmpPage22;
        sheet.AddPage(list);
        sheet.Create();
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<CHistoryRecordDlg*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            shown = true;
            QCOMPARE(dlg->GetDlgItemText(1103), QStringLiteral("31/12/2030"));
            dlg->SetDlgItemText(1102, QStringLiteral("01/06/2024"));
            if (!jobs)
                dlg->SetDlgItemText(1106, QStringLiteral("1000"));
            dlg->GetDlgItem<QPushButton>(IDOK)->click();
            if (dlg->isVisible())
                dlg->GetDlgItem<QPushButton>(IDCANCEL)->click();
        });
        list->OnAdd();
        QVERIFY(shown);
        QVERIFY2(boxes->messages.isEmpty(), qPrintable(boxes->messages.join(QLatin1Char('|'))));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE [empid] = 5").arg(table)), 2L);
        QCOMPARE(text(QStringLiteral("SELECT [dateto] FROM %1 WHERE [empid] = 5 AND [datefrom] = #2020-01-01#").arg(table))
                     .left(10),
                 QStringLiteral("2024-05-31"));
        QCOMPARE(text(QStringLiteral("SELECT [dateto] FROM %1 WHERE [empid] = 5 AND [datefrom] = #2024-06-01#").arg(table))
                     .left(10),
                 QStringLiteral("2030-12-31"));
    }

    // The pages by mode, rights and restriction.
    void pageTable_data()
    {
        using Setup = std::function<void(EmpViewTest&)>;
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("readOnly");
        const QStringList all = {"Main",   "Address",      "Next Of Kin",     "Medical Details", "Picture",
                                 "Bank",   "Notes",        "Documents",       "Blank Page",      "Work",
                                 "Work 2", "Job History",  "Salary History",  "Leaver",          "Benefits",
                                 "Benefit 2", "Car History", "Absence",       "Holidays",        "Holiday Profiles",
                                 "Disciplinary", "Grievances", "Appraisal",   "Qualifications",  "Training Needs",
                                 "Training Profiles", "Training"};
        auto without = [&all](QStringList gone) {
            QStringList pages = all;
            for (const QString& page : gone)
                pages.removeOne(page);
            return pages;
        };
        const QStringList wizard = {"Main",          "Address", "Next Of Kin",         "Medical Details",
                                    "Picture",       "Bank",    "Initial Job",         "Work",
                                    "Initial Holiday Details", "Work 2", "Benefits"};
        QTest::newRow("existing, no restriction") << Setup([](EmpViewTest&) {}) << true << all << QStringList();
        QTest::newRow("new employee, rights ignored")
            << Setup([](EmpViewTest& t) { t.profile().m_Address = 1; }) << false << wizard << QStringList();
        QTest::newRow("hidden pages") << Setup([](EmpViewTest& t) {
            t.profile().m_Address = 1;
            t.profile().m_Work = 1;
            t.profile().m_Holiday = 1;
            t.profile().m_BlankPage1 = 1;
        }) << true << without({"Address", "Work", "Work 2", "Holidays", "Holiday Profiles", "Blank Page"})
                                      << QStringList();
        QTest::newRow("read-only list pages") << Setup([](EmpViewTest& t) {
            t.profile().m_Note = 2;
            t.profile().m_Address = 2; // a record page applies its own
            t.profile().m_Holiday = 2;
        }) << true << all << QStringList{"Notes", "Holiday Profiles"};
        QTest::newRow("total right 1") << Setup([](EmpViewTest& t) { t.profile().m_Total = 1; }) << true
                                       << QStringList{"Main"} << QStringList();
        QTest::newRow("no access rows") << Setup([](EmpViewTest& t) {
            t.exec(QStringLiteral("DELETE FROM [v-deptlocover]"));
        }) << true << QStringList{"Main"} << QStringList();
        QTest::newRow("below the user's level") << Setup([](EmpViewTest& t) {
            t.profile().m_nSecLevel = 5;
            t.exec(QStringLiteral("UPDATE [Employee] SET [SecLevel] = 3"));
        }) << true << QStringList{"Main"} << QStringList();
        QTest::newRow("at the user's level") << Setup([](EmpViewTest& t) {
            t.profile().m_nSecLevel = 5;
            t.exec(QStringLiteral("UPDATE [Employee] SET [SecLevel] = 5"));
        }) << true << all << QStringList();
        QTest::newRow("access row of another department") << Setup([](EmpViewTest& t) {
            t.exec(QStringLiteral("DELETE FROM [v-deptlocover]"));
            t.exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                                  "VALUES ('TU', 'NOSUCH', '<<ALL>>')"));
        }) << true << QStringList{"Main"} << QStringList();
    }
    void pageTable()
    {
        QFETCH(std::function<void(EmpViewTest&)>, setup);
        QFETCH(bool, existing);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, readOnly);
        for (EmpPage p : {EmpPage::InitialJob, EmpPage::InitialHoliday})
            EmpPageTable::Register(p, [p] {
                auto* page = new CTestEmpPage(p);
                page->SetCaption(p == EmpPage::InitialJob ? QStringLiteral("Initial Job")
                                                          : QStringLiteral("Initial Holiday Details"));
                return page;
            });
        setup(*this);
        CEmpView* view = existing ? open(2) : NewEmployeeRecord()->GetEmpView();
        QCOMPARE(tabs(view), shown);
        QStringList readOnlyPages;
        for (CBasePage* p : view->BuiltPages())
            if (p->IsReadOnly())
                readOnlyPages << p->GetCaption();
        QCOMPARE(readOnlyPages, readOnly);
        const bool restricted = shown.size() == 1;
        QCOMPARE(view->IsRestricted(), restricted);
        if (existing) {
            for (int id : {CEmpView::ID_FILE_SAVE, CEmpView::ID_DELETE_EMPLOYEE})
                QCOMPARE(enabled(view, id), !restricted);
        } else {
            QVERIFY(!enabled(view, CEmpView::ID_NEXT_EMPLOYEE));
            QVERIFY(!enabled(view, CEmpView::ID_FIRST_EMPLOYEE));
            QVERIFY(!enabled(view, CEmpView::ID_FILE_SAVE));
            QVERIFY(!enabled(view, CEmpView::ID_DELETE_EMPLOYEE));
            QVERIFY(view->GetSheet()->SetActivePage(view->GetSheet()->GetPageCount() - 1));
            QVERIFY(enabled(view, CEmpView::ID_FILE_SAVE));
        }
    }

    // The accessors give the page's value when a page shows it, else the stored one.
    void accessorsPreferThePage()
    {
        CEmpView* view = open(3);
        CEmpDoc* doc = view->GetDocument();
        const QString stored = doc->m_empSet.m_Surname;
        page(view, EmpPage::Main)->m_surname = QStringLiteral("  Typed  ");
        QCOMPARE(doc->GetSurname(), QStringLiteral("Typed"));
        page(view, EmpPage::Main)->m_showsSurname = false;
        QCOMPARE(doc->GetSurname(), stored);
        QCOMPARE(doc->GetDateEmployed(), doc->m_empSet.m_dateemploy);
        QCOMPARE(doc->IsFixedTerm(), !doc->m_empSet.m_FixedTermEndDate.isEmpty());
    }

    // Reports-to: leavers count only when asked for.
    void reportees()
    {
        exec(QStringLiteral("UPDATE [Employee] SET [ReportsTo] = 0"));
        exec(QStringLiteral("UPDATE [Employee] SET [ReportsTo] = 2, [left] = TRUE WHERE [empid] = 3"));
        QVERIFY(!CEmpDoc::HasReportees(2, false));
        QVERIFY(CEmpDoc::HasReportees(2, true));
        exec(QStringLiteral("UPDATE [Employee] SET [left] = FALSE WHERE [empid] = 3"));
        QVERIFY(CEmpDoc::HasReportees(2, false));
    }

    // The record window can be sized and maximised: a wider window shows more of its tabs,
    // and a history page's list takes the room; it never gets smaller than its pages.
    void resizedWindowShowsMoreTabs()
    {
        EmpPageTable::Register(EmpPage::JobHistory, [] { return new CEmpPage12; });
        CEmpView* view = open(3);
        QVERIFY(view);
        CMDIChildWnd* child = view->GetParentFrame();
        QVERIFY(child->windowFlags() & Qt::WindowMaximizeButtonHint);
        settle();
        const QSize first = child->size();
        const int firstTabs = shownTabs(view);
        QVERIFY(firstTabs > 0);
        QVERIFY(firstTabs < view->GetSheet()->GetPageCount());

        auto* jobs = dynamic_cast<CEmpPage12*>(view->GetPage(EmpPage::JobHistory));
        QVERIFY(jobs);
        view->GetSheet()->SetActivePage(jobs);
        const QSize firstList = jobs->List()->size();

        child->resize(first + QSize(600, 300));
        settle();
        QVERIFY2(shownTabs(view) > firstTabs, qPrintable(QStringLiteral("%1 tabs of %2").arg(shownTabs(view)).arg(firstTabs)));
        QCOMPARE(jobs->List()->size(), firstList + QSize(600, 300));
        // The buttons under the list follow it down.
        auto* add = jobs->GetDlgItem(CBasePage::IDC_ADD);
        QVERIFY(add->geometry().top() > jobs->List()->geometry().bottom());

        child->resize(first - QSize(200, 100));
        settle();
        QVERIFY(child->width() >= first.width() && child->height() >= first.height());

        child->showMaximized();
        settle();
        QVERIFY(child->isMaximized());
        QVERIFY(shownTabs(view) > firstTabs);
    }

    // Closing: a new employee's untouched wizard closes without a word; a changed one asks.
    void closingQuestions()
    {
        CEmpDoc* doc = NewEmployeeRecord();
        doc->GetEmpView()->OnCmdMsg(CEmpView::ID_FILE_CANCEL, nullptr);
        settle();
        QVERIFY(boxes->messages.isEmpty());
        QCOMPARE(app->GetDocTemplate(QStringLiteral("CEmpView"))->GetDocuments().size(), size_t(0));

        doc = NewEmployeeRecord();
        doc->SetModifiedFlag(true);
        boxes->answer = IDNO;
        doc->GetEmpView()->OnCmdMsg(CEmpView::ID_FILE_CANCEL, nullptr);
        settle();
        QCOMPARE(boxes->messages, QStringList{"Do you wish to cancel?"});
        QCOMPARE(app->GetDocTemplate(QStringLiteral("CEmpView"))->GetDocuments().size(), size_t(1));

        CEmpView* view = open(3);
        view->GetDocument()->SetModifiedFlag(true);
        boxes->answer = IDCANCEL;
        view->OnCmdMsg(CEmpView::ID_FILE_CANCEL, nullptr);
        settle();
        QCOMPARE(boxes->messages.last(), QStringLiteral("Do you wish to save the changes?"));
        QVERIFY(FindOpenEmployeeDoc(3));
        boxes->answer = IDNO;
        view->OnCmdMsg(CEmpView::ID_FILE_CANCEL, nullptr);
        settle();
        QVERIFY(!FindOpenEmployeeDoc(3));
    }
};

PERSONNEL_TEST(EmpViewTest)
#include "tst_EmpView.moc"
