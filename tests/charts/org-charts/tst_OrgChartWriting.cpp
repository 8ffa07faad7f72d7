#include "CancelPartWay.h"
#include "Database.h"
#include "KybApp.h"
#include "OdbcStatement.h"
#include "OrgChartFixture.h"
#include "RepOrgPlus.h"
#include "StatementsByConnection.h"
#include "TestMain.h"
#include "WriteCheck.h"

#include <QFile>
#include <QMutex>
#include <QScopeGuard>
#include <QTest>
#include <atomic>
#include <optional>

// The employee organisation chart is written off the window's thread, on a connection of its
// own: the window answers meanwhile and shows the progress with Cancel, and a Cancel part way
// leaves the chosen file as it was and tells nothing.
class OrgChartWritingTest : public QObject
{
    Q_OBJECT

    static CRepOrgPlus* openWithBothOptions(OrgChartFixture& fx)
    {
        auto* view = fx.openView<CRepOrgPlus>("CRepOrgPlus", 32850);
        if (view) {
            view->CheckDlgButton(CRepOrgPlus::IDC_JOB_TITLES, 1);
            view->CheckDlgButton(CRepOrgPlus::IDC_REPORTS_TO, 1);
        }
        return view;
    }

private slots:
    // Cancelled part way, or once every line is written but before the file is
    // put in place.
    void cancelPartWayLeavesTheFileAsItWas_data()
    {
        QTest::addColumn<int>("at");
        QTest::newRow("part way") << 1;
        // One line for each employee under the column titles.
        QTest::newRow("once every line is written")
            << int(OrgChartFixture::expected(QStringLiteral("orgplus-all.txt")).count('\n')) - 1;
    }
    void cancelPartWayLeavesTheFileAsItWas()
    {
        QFETCH(int, at);
        OrgChartFixture fx;
        {
            QFile old(fx.path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the chart of last year\r\n");
        }
        auto* view = openWithBothOptions(fx);
        QVERIFY(view);
        std::optional<CancelPartWay> cancel(std::in_place, at);
        view->OnExport();
        QVERIFY2(cancel->Pressed(), "the window showed no progress to cancel while the chart was written");
        cancel.reset();
        QCOMPARE(fx.written(), QByteArray("the chart of last year\r\n"));
        QVERIFY2(fx.messages.isEmpty(), qPrintable(fx.messages.join(u'|')));

        // Asked again, the form writes the chart whole.
        view->OnExport();
        QCOMPARE(fx.written(), OrgChartFixture::expected(QStringLiteral("orgplus-all.txt")));
        QCOMPARE(fx.messages, QStringList{QStringLiteral("Employee organisational chart export complete.")});
    }

    // Every statement of the writing goes to a connection of its own, none to the window's.
    void writtenOnAConnectionOfItsOwn()
    {
        OrgChartFixture fx;
        auto* view = openWithBothOptions(fx);
        QVERIFY(view);
        const StatementsByConnection sent(fx.app->GetDatabase(false));
        view->OnExport();
        QCOMPARE(fx.written(), OrgChartFixture::expected(QStringLiteral("orgplus-all.txt")));
        QCOMPARE(sent.OnTheWindows(), 0);
        QVERIFY(sent.OnOthers() > 0);
    }

    // The connection a chart was written on is kept open for the next: the second export
    // opens none (its open's own statements are not sent again) and writes the same file.
    void theNextChartIsWrittenOnTheKeptConnection()
    {
        OrgChartFixture fx;
        auto* view = openWithBothOptions(fx);
        QVERIFY(view);
        static std::atomic<CDatabase*> window;
        static QMutex mutex;
        static QList<CDatabase*> used;
        static int sent = 0;
        window = fx.app->GetDatabase(false);
        OdbcStatement::SetObserver([](CDatabase& db, const QString&, const std::vector<QVariant>&) {
            if (&db == window.load())
                return;
            const QMutexLocker lock(&mutex);
            if (!used.contains(&db))
                used << &db;
            ++sent;
        });
        const auto restore = qScopeGuard([] { WriteCheck::Install(); });
        QList<int> sentBy;
        for (int run = 0; run < 2; ++run) {
            sent = 0;
            view->OnExport();
            QCOMPARE(fx.written(), OrgChartFixture::expected(QStringLiteral("orgplus-all.txt")));
            sentBy << sent;
        }
        QCOMPARE(used.size(), 1);
        QVERIFY2(sentBy[1] < sentBy[0], qPrintable(QStringLiteral("%1 then %2").arg(sentBy[0]).arg(sentBy[1])));
        used.clear();
    }
};

PERSONNEL_TEST(OrgChartWritingTest)
#include "tst_OrgChartWriting.moc"
