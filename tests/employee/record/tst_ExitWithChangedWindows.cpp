#include "WorkPagesFixture.h"

#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "MaskedEdit.h"
#include "Resources.h"

#include <QLineEdit>

namespace {

constexpr long kExitFirst = 2;
constexpr long kExitSecond = 3;

} // namespace

// The user's own exit (File > Exit, the main window's close) with two employee windows that
// hold changes: after the exit question each window asks its own close question, and the
// answers decide what is stored and whether the program goes on.
class ExitWithChangedWindowsTest : public QObject, public WorkPagesFixture
{
    Q_OBJECT

    static void typeHolidays(CEmpPage4* page, const QString& days)
    {
        page->GetDlgItem<QLineEdit>(CEmpPage4::IDC_HOLIDAYS)->setText(days);
    }
    double holidays(long empid)
    {
        return text(QStringLiteral("SELECT [holdays] FROM [Employee] WHERE [empid] = %1").arg(empid)).toDouble();
    }

private slots:
    void init()
    {
        setUp();
        // Both as a save of the Work page finds nothing else to ask or refuse.
        exec(QStringLiteral("UPDATE [Employee] SET [holdays] = 20, [dateemploy] = %1, [FixedTermEndDate] = NULL, "
                            "[ReportsTo] = 0, [left] = FALSE, [dateleft] = NULL")
                 .arg(sql(QDate::currentDate().addDays(-400))));
        for (long empid : {kExitFirst, kExitSecond})
            for (const char* table : {"[e-jobs]", "[e-payhist]"})
                exec(QStringLiteral("DELETE FROM %1 WHERE [empid] = %2").arg(QLatin1String(table)).arg(empid));
    }
    void cleanup() { tearDown(); }

    void exitAsksEachChangedWindow_data()
    {
        QTest::addColumn<QString>("firstDays");
        QTest::addColumn<QList<int>>("replies"); // the exit question's, then each window's
        QTest::addColumn<bool>("exits");
        QTest::addColumn<int>("questions"); // of the windows, asked
        QTest::addColumn<double>("firstStored");
        QTest::addColumn<double>("secondStored");
        QTest::newRow("Cancel at the second window keeps the program and both windows")
            << "21" << QList<int>{IDYES, IDNO, IDCANCEL} << false << 2 << 20.0 << 20.0;
        QTest::newRow("Yes at the first, Cancel at the second: the first stored and not asked again")
            << "21" << QList<int>{IDYES, IDYES, IDCANCEL} << false << 2 << 21.0 << 20.0;
        QTest::newRow("Yes at both stores both")
            << "21" << QList<int>{IDYES, IDYES, IDYES} << true << 2 << 21.0 << 22.0;
        QTest::newRow("No at both stores nothing and exits")
            << "21" << QList<int>{IDYES, IDNO, IDNO} << true << 2 << 20.0 << 20.0;
        QTest::newRow("a refused save keeps the program and its window")
            << "25.555" << QList<int>{IDYES, IDYES, IDYES} << false << 1 << 20.0 << 20.0;
        QTest::newRow("the exit not confirmed asks nothing more")
            << "21" << QList<int>{IDNO} << false << 0 << 20.0 << 20.0;
    }
    void exitAsksEachChangedWindow()
    {
        QFETCH(QString, firstDays);
        QFETCH(QList<int>, replies);
        QFETCH(bool, exits);
        QFETCH(int, questions);
        QFETCH(double, firstStored);
        QFETCH(double, secondStored);
        CEmpView* first = open(kExitFirst);
        QVERIFY(first);
        CEmpPage4* firstWork = show<CEmpPage4>(first, EmpPage::Work);
        QVERIFY(firstWork);
        typeHolidays(firstWork, firstDays);
        CEmpView* second = open(kExitSecond);
        QVERIFY(second);
        CEmpPage4* secondWork = show<CEmpPage4>(second, EmpPage::Work);
        QVERIFY(secondWork);
        typeHolidays(secondWork, QStringLiteral("22"));
        QVERIFY(first->GetDocument()->IsModified());
        QVERIFY(second->GetDocument()->IsModified());

        const QString saveQuestion = LoadResString(270);
        const QString exitQuestion = QStringLiteral("Do you wish to exit %1?").arg(CKybApp::ProductName());
        QList<int> queued = replies;
        // With the first window minimised, each close question is asked with the window it asks
        // about in front, restored.
        first->GetParentFrame()->showMinimized();
        QList<CEmpDoc*> inFront;
        bool restored = true;
        // The exit's questions in turn, Cancel beyond the script; the save's own questions Yes.
        whileShown = [&](const QString& text) {
            answers.clear();
            if (text == saveQuestion) {
                inFront << GetActiveEmpDoc();
                restored = restored && !AfxGetMainWnd()->MDIGetActive()->isMinimized();
            }
            if (text == exitQuestion || text == saveQuestion)
                answers[text] = queued.isEmpty() ? IDCANCEL : queued.takeFirst();
        };
        messages.clear();
        // What the main frame's close (File > Exit) asks before anything goes.
        QCOMPARE(app->SaveAllModified(), exits);
        QCOMPARE(messages.value(0), exitQuestion);
        QCOMPARE(messages.count(saveQuestion), questions);
        QCOMPARE(inFront, (QList<CEmpDoc*>{first->GetDocument(), second->GetDocument()}.mid(0, questions)));
        QVERIFY(restored);
        QCOMPARE(holidays(kExitFirst), firstStored);
        QCOMPARE(holidays(kExitSecond), secondStored);
        if (!exits) {
            // Nothing typed is lost: both windows are open with what was typed.
            QCOMPARE(FindOpenEmployeeDoc(kExitFirst), first->GetDocument());
            QCOMPARE(FindOpenEmployeeDoc(kExitSecond), second->GetDocument());
            QCOMPARE(firstWork->GetDlgItemText(CEmpPage4::IDC_HOLIDAYS), firstDays);
            QCOMPARE(secondWork->GetDlgItemText(CEmpPage4::IDC_HOLIDAYS), QStringLiteral("22"));
            // The exit once more, No to what is still changed: a window that the stopped exit
            // saved is not asked about again.
            const bool firstStillChanged = first->GetDocument()->IsModified();
            QCOMPARE(firstStillChanged, firstStored == 20.0);
            queued = {IDYES, IDNO, IDNO};
            messages.clear();
            QVERIFY(app->SaveAllModified());
            QCOMPARE(messages.value(0), exitQuestion);
            QCOMPARE(messages.count(saveQuestion), int(firstStillChanged) + 1);
        }
    }
};

PERSONNEL_TEST(ExitWithChangedWindowsTest)
#include "tst_ExitWithChangedWindows.moc"
