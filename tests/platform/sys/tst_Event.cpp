/*
 * Exercises CEvent in both reset modes and checks how a timed wait ends, by a set from another
 * thread or by its time-out. Each test builds its own event, so no state passes between them.
 */
#include "Event.h"
#include "TestMain.h"
#include "TestWait.h"

#include <QElapsedTimer>
#include <QTest>
#include <thread>

class EventTest : public QObject
{
    Q_OBJECT

private slots:
    void manualEventStaysSetForEveryWaiter()
    {
        CEvent event(CEvent::ManualReset, false);
        QVERIFY(!event.Wait(0));
        event.SetEvent();
        QVERIFY(event.Wait(0));
        QVERIFY(event.Wait(0));
        QVERIFY(event.IsSet());
        event.ResetEvent();
        QVERIFY(!event.IsSet());
    }

    void autoEventLetsOneWaitThrough()
    {
        CEvent event(CEvent::AutoReset, true);
        QVERIFY(event.IsSet());
        QVERIFY(event.IsSet()); // looking does not take it
        QVERIFY(event.Wait(0));
        QVERIFY(!event.Wait(0));
    }

    void waitEndsWhenAnotherThreadSets()
    {
        CEvent event(CEvent::ManualReset, false);
        std::thread setter([&event] {
            // The delay gives the wait time to begin first. Should the set still win, the
            // manual-reset event stays set and the wait succeeds anyway.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            event.SetEvent();
        });
        QElapsedTimer clock;
        clock.start();
        // Ended by the set, not by its time-out.
        QVERIFY(event.Wait(TestWait::kBoundMs));
        QVERIFY(clock.elapsed() < TestWait::kBoundMs);
        setter.join();
    }

    void waitGivesUpAfterItsTimeOut()
    {
        CEvent event(CEvent::ManualReset, false);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!event.Wait(50));
        // Allows 5 ms under the 50 asked for, so a wait measured slightly short still passes.
        QVERIFY(clock.elapsed() >= 45);
    }
};

PERSONNEL_TEST(EventTest)
#include "tst_Event.moc"
