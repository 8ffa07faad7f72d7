/*
 * Drives the opening, activating and closing of documents through a real application object, frame
 * window and multi-document template. init builds them and opens "EMP 142", so each test starts
 * with one window, and cleanup takes them down again. Results are read back as titles, from the
 * template's document list and from the active document. The close test also shares two events of
 * the application with a thread that plays the part of a running fill.
 */
#include "DocTemplate.h"
#include "KybApp.h"
#include "KybDoc.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "MessageBoxRecorder.h"
#include "TestMain.h"
#include "TestWait.h"
#include "View.h"

#include <QTest>
#include <thread>

// The plain document and the opening of a keyed document, on the real document/view.
class KybDocTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CKybApp> app;
    std::unique_ptr<CMDIFrameWnd> frame;
    // A plain pointer: init hands the template to the application, and nothing here deletes it.
    CDocTemplate* records = nullptr;
    std::unique_ptr<MessageBoxRecorder> boxes;

    QStringList titles() const
    {
        QStringList result;
        for (CDocument* doc : records->GetDocuments())
            result << doc->GetTitle();
        return result;
    }
    QString activeTitle() const
    {
        CKybDoc* doc = GetActiveKybDoc();
        return doc ? doc->GetTitle() : QString();
    }

private slots:
    void init()
    {
        boxes = std::make_unique<MessageBoxRecorder>();
        app = std::make_unique<CKybApp>();
        frame = std::make_unique<CMDIFrameWnd>();
        app->m_pMainWnd = frame.get();
        frame->show();
        records = new CMultiDocTemplate(128, Factory<CKybDoc>(), Factory<CMDIChildWnd>(), Factory<CView>());
        app->AddDocTemplate(records);
        QVERIFY(records->OpenDocumentFile(QStringLiteral("EMP 142")));
    }
    void cleanup()
    {
        // The documents go while the frame and the application still exist, and m_pMainWnd is
        // cleared before the frame it points to is destroyed.
        app->CloseAllDocuments(true);
        app->m_pMainWnd = nullptr;
        frame.reset();
        app.reset();
        boxes.reset();
    }

    void keyOpensOrActivatesOnlyItsOwnDocument()
    {
        // 42 is not 142: a window of its own opens.
        QVERIFY(OpenOrActivateDocument(records, QStringLiteral("42")));
        QCOMPARE(titles(), (QStringList{"EMP 142", "42"}));
        QCOMPARE(activeTitle(), QStringLiteral("42"));
        QVERIFY(OpenOrActivateDocument(records, QStringLiteral("142")));
        // "142" adds no title to the list: the key finds the window already open as "EMP 142".
        QCOMPARE(titles(), (QStringList{"EMP 142", "42"}));
        QCOMPARE(activeTitle(), QStringLiteral("EMP 142"));
        QVERIFY(OpenOrActivateDocument(records, QStringLiteral("42")));
        QCOMPARE(titles().size(), 2);
        QCOMPARE(activeTitle(), QStringLiteral("42"));
    }

    // Only the window whose tree fills waits for the fill; any other closes at once. The
    // fill, a stand-in here, ends once it is asked to stop and close, and the close waits for
    // that end.
    void closingWhileASearchRunsStopsTheSearchInstead()
    {
        QVERIFY(records->OpenDocumentFile(QStringLiteral("42")));
        CMDIChildWnd* other = frame->MDIGetActive();
        QVERIFY(records->OpenDocumentFile(QStringLiteral("EMP 7")));
        CMDIChildWnd* child = frame->MDIGetActive();
        QVERIFY(child && other && child != other);
        // The search is tied to the view of "EMP 7", so "42" is the window that may close at once
        // and must leave the stop event unset.
        app->m_pSearchWindow = child->GetActiveView();
        app->m_eventSearchRunning.SetEvent();
        QVERIFY(other->GetActiveDocument()->CanCloseFrame(other));
        QVERIFY(!app->m_eventStopSearchAndClose.IsSet());
        // Started before the close is asked for, because the close waits for the running event to
        // be reset and this thread resets it.
        std::thread fill([this] {
            TestWait::Until([this] { return app->m_eventStopSearchAndClose.IsSet(); });
            app->m_eventSearchRunning.ResetEvent();
        });
        const bool closes = GetActiveKybDoc()->CanCloseFrame(child);
        // Joined before the next check: a failed QVERIFY returns at once, and destroying a
        // std::thread still joinable would end the program.
        fill.join();
        QVERIFY(!closes);
        QVERIFY(app->m_eventStopSearchAndClose.Wait(0));
        // With the running event reset, the same window now agrees to close.
        QVERIFY(GetActiveKybDoc()->CanCloseFrame(child));
    }
};

PERSONNEL_TEST(KybDocTest)
#include "tst_KybDoc.moc"
