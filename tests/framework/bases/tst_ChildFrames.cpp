/*
 * Two of these tests open a document through a template whose view only records system commands,
 * act on the frame around it, and compare what reached the view; the third checks just the frame's
 * size limit. open() builds the template and returns the frame that became active, and viewOf()
 * gets the recording view back from it. Both depend on init(), which makes a new application and
 * main window for each test.
 */
#include "ChildFrame3.h"
#include "ChildFrame4.h"
#include "ChildFrm2.h"
#include "DocTemplate.h"
#include "Document.h"
#include "KybApp.h"
#include "MDIFrameWnd.h"
#include "TestMain.h"
#include "View.h"

#include <QMdiArea>
#include <QTest>

namespace {

class WatchingView : public CView
{
public:
    QList<unsigned> sysCommands;
    void OnSysCommand(unsigned nID) override { sysCommands << nID; }
};

} // namespace

// The record-window, diary and wizard frames: placement, size, and the system commands they
// pass to their views.
class ChildFramesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CKybApp> app;
    std::unique_ptr<CMDIFrameWnd> main;

    template <class Frame> Frame* open()
    {
        auto* t = new CMultiDocTemplate(128, Factory<CDocument>(), Factory<Frame>(), Factory<WatchingView>());
        app->AddDocTemplate(t);
        t->OpenDocumentFile();
        // The newly opened window is expected to be the active child. The cast gives null if the
        // active child is of another frame class.
        return qobject_cast<Frame*>(main->MDIGetActive());
    }
    static WatchingView* viewOf(CMDIChildWnd* frame)
    {
        // The unchecked cast holds because open() names WatchingView as the view class in each
        // template it builds.
        return static_cast<WatchingView*>(frame->GetActiveView());
    }

private slots:
    void init()
    {
        app = std::make_unique<CKybApp>();
        main = std::make_unique<CMDIFrameWnd>();
        main->resize(900, 600);
        main->show();
    }
    void cleanup()
    {
        // Documents are closed first, while the main window holding their frames still exists.
        app->CloseAllDocuments(true);
        main.reset();
        app.reset();
    }

    void recordFramePassesMinimiseAndRestore_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("passed");
        QTest::newRow("a record window") << "Employee Record - Smith" << true;
        QTest::newRow("the employee selector") << "Employee Maintenance - Select Employee" << false;
    }
    void recordFramePassesMinimiseAndRestore()
    {
        QFETCH(QString, title);
        QFETCH(bool, passed);
        CChildFrm2* frame = open<CChildFrm2>();
        QVERIFY(frame);
        QCOMPARE(frame->pos(), QPoint(1, 1));
        QVERIFY(!(frame->windowFlags() & Qt::WindowMaximizeButtonHint));
        frame->SetWindowText(title);
        frame->OnSysCommand(SC_MINIMIZE);
        frame->OnSysCommand(SC_RESTORE);
        frame->OnSysCommand(SC_MAXIMIZE);
        // SC_MAXIMIZE is sent in both rows but expected in neither: a record window's view sees
        // two of the three commands, the selector's view none.
        const QList<unsigned> expected =
            passed ? QList<unsigned>{SC_MINIMIZE, SC_RESTORE} : QList<unsigned>{};
        QCOMPARE(viewOf(frame)->sysCommands, expected);
    }

    void wizardFrameLeavesClosingToItsView()
    {
        CChildFrame4* frame = open<CChildFrame4>();
        QCOMPARE(frame->pos(), QPoint(1, 1));
        frame->close();
        QCoreApplication::processEvents();
        QCOMPARE(viewOf(frame)->sysCommands, QList<unsigned>{SC_CLOSE});
        // WatchingView records SC_CLOSE without acting on it, so the window must still be in the
        // MDI area after pending events have run.
        QCOMPARE(main->MDIClient()->subWindowList().size(), 1);
    }

    void diaryFrameKeepsAMinimumSize()
    {
        CChildFrame3* frame = open<CChildFrame3>();
        QVERIFY(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
        frame->resize(100, 100);
        // Both sides are below the minimum, so 100 by 100 comes out as 250 by 250.
        QCOMPARE(frame->size(), QSize(250, 250));
    }
};

PERSONNEL_TEST(ChildFramesTest)
#include "tst_ChildFrames.moc"
