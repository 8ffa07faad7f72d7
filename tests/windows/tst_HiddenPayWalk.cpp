#include "CommandTable.h"
#include "CourseRecordWindows.h"
#include "Database.h"
#include "Demo.h"
#include "DesignedEdit.h"
#include "DocTemplates.h"
#include "DynUserDef.h"
#include "EmpRecordWindows.h"
#include "FrameworkControls.h"
#include "HistoryPage.h"
#include "JobDlg.h"
#include "KybApp.h"
#include "MainFrame.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"
#include "PayHistoryDlg.h"
#include "PlaceRecordWindows.h"
#include "ProfileSet.h"
#include "RecruitmentViews.h"
#include "ShownText.h"
#include "TestApp.h"
#include "TestMain.h"
#include "TestWait.h"
#include "TypedListCtrl.h"
#include "UnmistakablePay.h"
#include "WindowWalk.h"

#include <QMdiArea>
#include <QTest>


// A user whose profile hides pay ("Hide Salary Amount") opens every window and dialog the
// menu and the windows' buttons open, every page of each, and every record window, with a
// designed field bound to each hidden column of the record dialogs: no pay figure is shown
// anywhere, in a label, an edit, a combo box's items or a list's cells.
class HiddenPayWalkTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<MessageBoxRecorder> boxes;
    std::unique_ptr<CKybApp> app;
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<WindowWalk> walk;
    QStringList faults;

    void look(QWidget* shown, const QString& at)
    {
        for (const QString& figure : UnmistakablePay::Shown(ShownText(shown)))
            faults << QStringLiteral("%1: shows %2").arg(at, figure);
    }

    void closeAll()
    {
        app->CloseAllDocuments(true);
        WindowWalk::Settle();
    }

    void walkOpenWindows()
    {
        walk->OpenWindows(true);
        walk->OpenWindows(false);
        closeAll();
    }

private slots:
    void initTestCase()
    {
        RegisterFrameworkControls();
        // Yes to the questions a page asks as it is left, so that every page is reached.
        boxes = std::make_unique<MessageBoxRecorder>(IDYES);
        const QString connect = TestDb::freshWithSchema();
        {
            auto db = TestDb::open(connect);
            Demo::fill(*db, 40);
            db->ExecuteSQL(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                                          "VALUES ('TU', '<<ALL>>', '<<ALL>>')"));
            QString empty;
            QVERIFY2(UnmistakablePay::Set(*db, empty), qPrintable(empty));
        }
        app = TestApp::on(connect);
        app->SetUserInitials(QStringLiteral("TU"));
        auto profile = std::make_shared<CProfileSet>();
        profile->m_Salary = true;
        app->SetUserProfile(profile);
        // A designed field bound to each hidden column of the record dialogs: the pay row's
        // pay and grade, the job's pay and band ("select *" column numbers).
        QVERIFY(CDynUserDef::SaveLayout(CPayHistoryDlg::IDD, DesignedEditRecord(10, 260, 190, 5).ToBytes() +
                                                                 DesignedEditRecord(10, 290, 190, 6).ToBytes()));
        QVERIFY(CDynUserDef::SaveLayout(CJobDlg::IDD, DesignedEditRecord(10, 260, 190, 7).ToBytes() +
                                                          DesignedEditRecord(10, 290, 190, 10).ToBytes()));
        frame = std::make_unique<CMainFrame>(*app);
        QVERIFY(frame->LoadFrame(128));
        RegisterDocTemplates(*app);
        frame->showMaximized();
        WindowWalk::CancelOutsideDialogs(true);
        walk = std::make_unique<WindowWalk>(
            *frame, [this](QWidget* window, const QString& at) { look(window, at); },
            [this](QWidget* page, const QString& at) {
                // A dated page's first row chosen, so that its Edit opens the row's dialog.
                if (auto* history = dynamic_cast<CHistoryPage*>(page); history && history->List() &&
                                                                      history->List()->GetRowCount() > 0)
                    history->List()->SelectRow(0);
                look(page, at);
            });
    }
    void cleanupTestCase()
    {
        closeAll();
        walk.reset();
        WindowWalk::CancelOutsideDialogs(false);
        frame.reset();
        app.reset();
        boxes.reset();
    }

    void noWindowShowsHiddenPay()
    {
        walk->PressPageButtons = true;
        walk->AnswerDialogs();
        walk->EveryWindow(*app->GetDatabase(false), [this] { walkOpenWindows(); });
        walk->StopAnswering();
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

PERSONNEL_TEST(HiddenPayWalkTest)
#include "tst_HiddenPayWalk.moc"
