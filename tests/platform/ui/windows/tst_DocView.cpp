/*
 * Exercises documents, views and frames together in a shown main window. The tests open documents
 * from a template, then drive them by commands, closing, menus and the idle loop, and check the
 * state that results. Application, main window, template and message box recorder are built once
 * and shared, while the documents are closed after each test. Handlers set on the main frame or
 * the application outlast a test, so the tests that set them also take them off.
 */
#include "CmdUI.h"
#include "DocTemplate.h"
#include "Document.h"
#include "FormView.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "TestMain.h"
#include "UserEvent.h"
#include "WinApp.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTimer>

namespace {

constexpr int ID_TEST = 9101;
// Points to the test object's own list, set in initTestCase, so that handlers made outside the
// class can write to it.
QStringList* trail = nullptr; // which target ran a command

class NoteDoc : public CDocument
{
public:
    QString m_text = QStringLiteral("first");
    bool m_allowClose = true;
    // With the flag off the frame is refused before the base class is asked at all.
    bool CanCloseFrame(CMDIChildWnd* frame) override
    {
        return m_allowClose && CDocument::CanCloseFrame(frame);
    }
};

class NoteView : public CFormView
{
public:
    NoteView() : CFormView(9020)
    {
        // The field goes into the document first, because the views told next reload their text
        // from there. Passing this view as the sender leaves it out of the round.
        OnCommand(1202, [this] {
            UpdateData(true);
            GetDocument()->UpdateAllViews(this, 7, nullptr);
        });
    }
    NoteDoc* Doc() const { return static_cast<NoteDoc*>(GetDocument()); }
    long m_lastHint = 0;
    // The field is bound to the document's string, not to a copy in the view, so the view must
    // belong to a document before data is exchanged.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 1201, Doc()->m_text); }
    void OnUpdate(CView* sender, long hint, QObject* obj) override
    {
        m_lastHint = hint;
        UpdateData(false);
        CFormView::OnUpdate(sender, hint, obj);
    }
};

class FixedFrame : public CMDIChildWnd
{
public:
    void PreCreateWindow(CREATESTRUCT& cs) override
    {
        // Clears just these two style bits and keeps the rest; the tests check the missing
        // maximize button and the fixed size that follow from it.
        cs.style &= ~(WS_MAXIMIZEBOX | WS_THICKFRAME);
        cs.x = cs.y = 1;
    }
};

// A target of every level of the route that records the command it takes.
template <class Base> void recordAt(Base* target, const char* name, bool handle)
{
    // Without a handler the command has to pass this target by. The handler keeps only the pointer
    // to the name, which therefore must outlive it; the callers pass literals.
    if (handle)
        target->OnCommand(ID_TEST, [name] { *trail << QString::fromLatin1(name); });
}

// A real event loop, which goes idle (QTest::qWait polls and never blocks).
void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class Receiver : public QObject
{
public:
    bool event(QEvent* e) override
    {
        if (e->type() != CUserEvent::TypeOf(112))
            return QObject::event(e);
        auto* u = static_cast<CUserEvent*>(e);
        received << int(u->m_wParam);
        // The sender gets this value back as the result of SendUserMessage.
        u->m_lResult = 42;
        return true;
    }
    QList<int> received;
};

} // namespace

// Templates open documents with frames and views in the MDI area; views hear of changes;
// commands go view, document, frame, main frame, application, and menus update first.
class TestDocView : public QObject
{
    Q_OBJECT
    std::unique_ptr<CWinApp> m_app;
    std::unique_ptr<CMDIFrameWnd> m_main;
    // Handed over to the application by AddDocTemplate; this class does not delete it.
    CDocTemplate* m_notes = nullptr;
    QStringList m_trail;
    std::unique_ptr<MessageBoxRecorder> m_boxes;
private slots:
    void initTestCase()
    {
        CResources::Get().AddFile(QStringLiteral(":/test/test.dlg"));
        trail = &m_trail;
        m_app = std::make_unique<CWinApp>();
        m_main = std::make_unique<CMDIFrameWnd>();
        m_main->resize(1000, 700);
        m_main->show();
        m_notes = new CMultiDocTemplate(128, Factory<NoteDoc>(), Factory<FixedFrame>(), Factory<NoteView>());
        m_app->AddDocTemplate(m_notes);
        // Message boxes are answered with Cancel, so a question about saving leaves the document
        // open.
        m_boxes = std::make_unique<MessageBoxRecorder>(IDCANCEL);
    }
    void cleanupTestCase()
    {
        // Goes from the inside out: documents while their frames still have a main window, then
        // the window, then the application.
        m_app->CloseAllDocuments(true);
        m_main.reset();
        m_app.reset();
        m_boxes.reset();
    }
    void init() { m_trail.clear(); }
    // Must also remove a modified document, such as the one updateAllViewsReachesTheOtherViews
    // leaves behind, because later tests count documents from zero.
    void cleanup() { m_app->CloseAllDocuments(true); }

    void templateOpensDocumentFrameAndView()
    {
        CDocument* doc = m_notes->OpenDocumentFile();
        QVERIFY(doc);
        QCOMPARE(m_notes->GetDocuments().size(), size_t(1));
        CMDIChildWnd* frame = m_main->MDIGetActive();
        QVERIFY(frame);
        QCOMPARE(frame->GetActiveDocument(), doc);
        auto* view = static_cast<NoteView*>(frame->GetActiveView());
        QCOMPARE(view->GetParentFrame(), frame);
        QCOMPARE(view->GetDlgItemText(1201), QStringLiteral("first")); // initial update ran
        QCOMPARE(frame->windowTitle(), QStringLiteral("Untitled"));
        QCOMPARE(frame->pos(), QPoint(1, 1));
        QVERIFY(!(frame->windowFlags() & Qt::WindowMaximizeButtonHint));
        view->ResizeParentToFit(false);
        QCOMPARE(frame->minimumSize(), frame->maximumSize()); // no thick frame: fixed size
        QVERIFY(frame->width() >= view->sizeHint().width());
        doc->SetTitle(QStringLiteral("Notes"));
        QCOMPARE(frame->windowTitle(), QStringLiteral("Notes"));
    }

    void updateAllViewsReachesTheOtherViews()
    {
        auto* doc = static_cast<NoteDoc*>(m_notes->OpenDocumentFile());
        auto* first = static_cast<NoteView*>(m_main->MDIGetActive()->GetActiveView());
        // A second view of the same document in its own frame.
        auto* frame = new FixedFrame;
        auto* second = new NoteView;
        // The view joins the document before its initial update, since its data exchange reads the
        // document's text.
        doc->AddView(second);
        frame->Create(m_main.get(), second);
        second->OnInitialUpdate();
        first->SetDlgItemText(1201, QStringLiteral("changed"));
        // The click runs the view's own handler: "changed" goes into the document, and the second
        // view then shows it on receiving hint 7.
        first->GetDlgItem<QPushButton>(1202)->click();
        QCOMPARE(doc->m_text, QStringLiteral("changed"));
        QCOMPARE(second->GetDlgItemText(1201), QStringLiteral("changed"));
        QCOMPARE(second->m_lastHint, 7L);
        QCOMPARE(first->m_lastHint, 0L); // the sender is not told
        // Closing one of two frames does not ask the document; the last one does.
        doc->SetModifiedFlag();
        frame->OnClose();
        QCOMPARE(m_boxes->messages, QStringList());
        QCOMPARE(doc->GetViews().size(), size_t(1));
        first->GetParentFrame()->OnClose();
        QCOMPARE(m_boxes->messages, QStringList{"Save changes to Untitled?"}); // answered Cancel
        QCOMPARE(m_notes->GetDocuments().size(), size_t(1));
    }

    void canCloseFrameRefusalKeepsTheFrame()
    {
        auto* doc = static_cast<NoteDoc*>(m_notes->OpenDocumentFile());
        CMDIChildWnd* frame = m_main->MDIGetActive();
        doc->m_allowClose = false;
        frame->close(); // the frame's close box
        // Carries out any deletion the close has queued, so a count of 1 afterwards shows that the
        // refused close queued none.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_main->MDIClient()->subWindowList().size(), 1);
        QCOMPARE(m_notes->GetDocuments().size(), size_t(1));
        doc->m_allowClose = true;
        frame->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_main->MDIClient()->subWindowList().size(), 0);
        QCOMPARE(m_notes->GetDocuments().size(), size_t(0)); // the last view took its document
    }

    void templateWithoutView()
    {
        auto* empty = new CMultiDocTemplate(128, Factory<NoteDoc>(), Factory<CMDIChildWnd>(), nullptr);
        m_app->AddDocTemplate(empty);
        QVERIFY(!empty->HasView());
        QVERIFY(m_notes->HasView());
        // Opening fails with null and must leave neither a document nor a frame behind.
        QVERIFY(!empty->OpenDocumentFile());
        QCOMPARE(empty->GetDocuments().size(), size_t(0));
        QCOMPARE(m_main->MDIClient()->subWindowList().size(), 0);
    }

    void commandRouteOrder_data()
    {
        QTest::addColumn<QStringList>("handlers");
        QTest::addColumn<QString>("taker");
        const QStringList all = {"view", "document", "frame", "main", "app"};
        // Each row gives handlers to one level and to all levels after it, and expects that level
        // to win. For "frame" the handlers are frame, main and app, and the trail must read
        // "frame".
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(qPrintable(all[i])) << all.mid(i) << all[i];
        QTest::newRow("nobody") << QStringList() << QString();
    }
    void commandRouteOrder()
    {
        QFETCH(QStringList, handlers);
        QFETCH(QString, taker);
        CDocument* doc = m_notes->OpenDocumentFile();
        CMDIChildWnd* frame = m_main->MDIGetActive();
        recordAt(frame->GetActiveView(), "view", handlers.contains("view"));
        recordAt(doc, "document", handlers.contains("document"));
        recordAt(frame, "frame", handlers.contains("frame"));
        CWinApp* app = m_app.get();
        recordAt(m_main.get(), "main", handlers.contains("main"));
        recordAt(app, "app", handlers.contains("app"));
        QCOMPARE(m_main->RouteCommand(ID_TEST), !taker.isEmpty());
        // A single entry shows that the route ends at the first handler instead of going on to the
        // later ones.
        QCOMPARE(m_trail, taker.isEmpty() ? QStringList() : QStringList{taker});
        // Menu state: handled commands are enabled, the rest greyed.
        CCmdUI ui(ID_TEST);
        ui.DoUpdate(m_main.get(), true);
        QCOMPARE(ui.m_bEnabled, !taker.isEmpty());
        // An empty function removes a handler. These two targets live on into the following tests,
        // whereas the view, document and frame go when cleanup closes the document.
        m_main->OnCommand(ID_TEST, {});
        m_app->OnCommand(ID_TEST, {});
    }

    void updateHandlersRunBeforeTheMenuShows()
    {
        m_notes->OpenDocumentFile();
        CView* view = m_main->MDIGetActive()->GetActiveView();
        int state = 0;
        // The empty handler makes the command count as handled; the update handler below then
        // decides how it looks.
        view->OnCommand(ID_TEST, [] {});
        view->OnUpdateCommandUI(ID_TEST, [&](CCmdUI* ui) {
            ui->Enable(state > 0);
            ui->SetCheck(state > 1 ? 1 : 0);
            ui->SetText(QStringLiteral("State %1").arg(state));
        });
        QMenu menu;
        QAction* action = m_main->CommandAction(ID_TEST);
        QAction* orphan = m_main->CommandAction(ID_TEST + 1); // nobody handles it
        menu.addAction(action);
        menu.addAction(orphan);
        m_main->WatchMenu(&menu);
        // State 0 gives a disabled action, 1 an enabled one and 2 an enabled and checked one. The
        // handler reads the variable by reference, so each showing of the menu must ask it again.
        for (state = 0; state < 3; ++state) {
            emit menu.aboutToShow();
            QCOMPARE(action->isEnabled(), state > 0);
            QCOMPARE(action->isChecked(), state > 1);
            QCOMPARE(action->text(), QStringLiteral("State %1").arg(state));
            QVERIFY(!orphan->isEnabled());
        }
        // The idle update reaches the actions too.
        state = 0;
        // The last showing, at state 2, left the action enabled, so finding it disabled now proves
        // that the idle update ran the handler.
        runEventLoop(250);
        QVERIFY(!action->isEnabled());
        // A handler on the main frame is enough to enable the action at the next idle update; it
        // is removed below because the main frame is shared.
        m_main->OnCommand(ID_TEST + 1, [] {});
        runEventLoop(250);
        QVERIFY(orphan->isEnabled());
        m_main->OnCommand(ID_TEST + 1, {});
    }

    // A toolbar's buttons are never opened like a menu: a command that moves to the last
    // record greys Next and Last at once, before the loop is idle again.
    void toolbarButtonsFollowTheCommandAtOnce()
    {
        m_notes->OpenDocumentFile();
        CView* view = m_main->MDIGetActive()->GetActiveView();
        constexpr int next = ID_TEST + 2;
        constexpr int last = ID_TEST + 3;
        bool onLast = false;
        view->OnCommand(next, [&] { onLast = true; });
        view->OnCommand(last, [&] { onLast = true; });
        const auto notLast = [&](CCmdUI* ui) { ui->Enable(!onLast); };
        view->OnUpdateCommandUI(next, notLast);
        view->OnUpdateCommandUI(last, notLast);
        QToolBar toolbar;
        toolbar.addAction(m_main->CommandAction(next));
        toolbar.addAction(m_main->CommandAction(last));
        // Brings both actions up to date while onLast is still false, so the later change can only
        // come from the command.
        m_main->UpdateCommandActions();
        QVERIFY(m_main->CommandAction(next)->isEnabled());
        // No event loop runs between the trigger and the checks, so the actions must be updated
        // before trigger returns.
        m_main->CommandAction(next)->trigger();
        QVERIFY(onLast);
        QVERIFY(!m_main->CommandAction(next)->isEnabled());
        QVERIFY(!m_main->CommandAction(last)->isEnabled());
        // The handlers refer to onLast, which ends with this test, while the view lives on until
        // cleanup; they have to go first.
        for (int id : {next, last}) {
            view->OnCommand(id, {});
            view->OnUpdateCommandUI(id, {});
        }
    }

    void userMessagesArePostedAndSent()
    {
        Receiver receiver;
        // Sending delivers at once and returns the receiver's result, whereas the posted 6 waits
        // in the queue until sendPostedEvents, so the list holds only 5 in between.
        QCOMPARE(SendUserMessage(&receiver, 112, 5), qintptr(42));
        PostUserMessage(&receiver, 112, 6);
        QCOMPARE(receiver.received, QList<int>{5});
        QCoreApplication::sendPostedEvents(&receiver);
        QCOMPARE(receiver.received, QList<int>({5, 6}));
        // User messages are shifted up by 0x400 to form Qt event types: 112 becomes 1024 + 112 =
        // 1136, which lies above QEvent::User (1000).
        QCOMPARE(int(CUserEvent::TypeOf(112)), 0x400 + 112);
    }
};

PERSONNEL_TEST(TestDocView)
#include "tst_DocView.moc"
