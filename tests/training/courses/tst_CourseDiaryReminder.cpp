#include "CompletedCoursesDlg.h"
#include "Control.h"
#include "EmployeeFixture.h"
#include "ProgramEnd.h"
#include "Resources.h"
#include "TabSet.h"
#include "Resources.h"
#include "TestMain.h"
#include "TrainingHarness.h"

#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

// The start-up reminder of scheduled courses that have ended: what it offers, and OK marking
// the ticked courses, their scheduled places and their delegates' needs completed at once.
class CourseDiaryReminderTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmployeeFixture> f;

    static QString Day(int offset) { return QDate::currentDate().addDays(offset).toString(Qt::ISODate); }
    void course(long id, const QString& code, const QString& start, int endOffset,
                const char* status = "Scheduled")
    {
        f->exec(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], "
                               "[StartDate], [EndDate], [Duration], [Status], [Type]) VALUES (%1, '%2', 'Course %1', "
                               "#%3#, #%4#, 1, '%5', 'Standard')")
                    .arg(id)
                    .arg(code, start, Day(endOffset), QLatin1String(status)));
    }
    // The place of a delegate who is there: marking his course completed holds him.
    void place(long course, long emp, const char* status)
    {
        f->exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname]) SELECT %1, 'Delegate' WHERE NOT EXISTS "
                               "(SELECT 1 FROM [Employee] WHERE [empid] = %1)")
                    .arg(emp));
        f->exec(QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Status]) VALUES "
                               "(%1, %2, '%3')")
                    .arg(course)
                    .arg(emp)
                    .arg(QLatin1String(status)));
    }
    void need(long emp, const char* need, const char* code)
    {
        f->exec(QStringLiteral("INSERT INTO [Employee_TrainingNeed] ([EmployeeID], [TrainingNeed], [CourseCode], "
                               "[Status]) VALUES (%1, '%2', '%3', 'Outstanding')")
                    .arg(emp)
                    .arg(QLatin1String(need), QLatin1String(code)));
    }
    QStringList statuses(const QString& sql)
    {
        QStringList rows;
        CTabSet set;
        if (!OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly))
            return {QStringLiteral("unreadable")};
        for (; !set.IsEOF(); set.MoveNext())
            rows << set.m_keyfield;
        return rows;
    }
    QStringList coursesAndPlaces()
    {
        return statuses(QStringLiteral("SELECT [DiariedCourseID] & ' ' & [Status] AS [keyfield] FROM [DiariedCourse] "
                                       "ORDER BY [DiariedCourseID]")) +
               statuses(QStringLiteral("SELECT [DiariedCourseID] & '/' & [EmployeeID] & ' ' & [Status] AS [keyfield] "
                                       "FROM [DelegatePlace] ORDER BY [DiariedCourseID], [EmployeeID]"));
    }
    // Everything the reminder may change, one "key status" line each.
    QStringList state()
    {
        return coursesAndPlaces() +
               statuses(QStringLiteral("SELECT [EmployeeID] & ' ' & [TrainingNeed] & ' ' & [Status] AS [keyfield] "
                                       "FROM [Employee_TrainingNeed] ORDER BY [EmployeeID], [TrainingNeed]"));
    }
    // The two courses of the spring: both have ended, the later one starting earlier in
    // the month's count of days.
    void spring()
    {
        course(1, QStringLiteral("FA"), QStringLiteral("2000-04-15"), -1);
        course(2, QStringLiteral("MGT"), QStringLiteral("2000-05-01"), -1);
        course(3, QStringLiteral("FA"), QStringLiteral("2000-06-01"), 0);               // ends today
        course(4, QStringLiteral("FA"), QStringLiteral("2000-03-01"), -5, "Cancelled"); // not scheduled
        place(1, 10, "Scheduled");
        place(1, 11, "Cancelled");
        place(2, 10, "Scheduled");
        place(2, 12, "Scheduled");
        need(10, "First aid", "FA");
        need(10, "Managing", "MGT");
        need(11, "First aid", "FA");
        need(12, "Managing", "MGT");
        need(12, "Other", "FA");
    }
    // Runs the reminder; while it is up, body gets its list (null when it did not come up).
    void run(const std::function<void(CCompletedCoursesDlg*, QListWidget*)>& body)
    {
        bool shown = false;
        // When the reminder does not come up, the wait for it outlives this run.
        auto over = std::make_shared<bool>(false);
        TrainingHarness::whenUp<CCompletedCoursesDlg>([&, over](CCompletedCoursesDlg* dlg) {
            if (*over)
                return;
            shown = true;
            body(dlg, dlg->findChild<QListWidget*>());
        });
        CCompletedCoursesDlg().ShowIfDue();
        *over = true;
        if (!shown)
            body(nullptr, nullptr);
    }
    // OK on the reminder, then Cancel: whether it stood after the OK, as a refused one does.
    bool okRefusedStaysUp()
    {
        bool stayedOpen = false;
        run([&](CCompletedCoursesDlg* dlg, QListWidget*) {
            QVERIFY(dlg);
            press(dlg, 1);
            stayedOpen = dlg->isVisible();
            press(dlg, 2);
        });
        return stayedOpen;
    }
    static QStringList lines(QListWidget* list)
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text() +
                         (list->item(row)->checkState() == Qt::Checked ? QStringLiteral(" [x]") : QString());
        return texts;
    }
    static void press(CCompletedCoursesDlg* dlg, int id)
    {
        if (auto* button = qobject_cast<QPushButton*>(FindControl(dlg, id)))
            button->click();
    }

private slots:
    void init() { f = std::make_unique<EmployeeFixture>(); }
    void cleanup() { f.reset(); }

    void offersEndedScheduledCoursesTickedInTheirTextsOrder()
    {
        spring();
        QStringList shown;
        run([&](CCompletedCoursesDlg* dlg, QListWidget* list) {
            QVERIFY(dlg && list);
            shown = lines(list);
            press(dlg, 2);
        });
        QCOMPARE(shown, (QStringList{"01/05/2000,  Course 2 [x]", "15/04/2000,  Course 1 [x]"}));
    }

    void nothingDueShowsNothing()
    {
        course(3, QStringLiteral("FA"), QStringLiteral("2000-06-01"), 0);
        run([](CCompletedCoursesDlg* dlg, QListWidget*) { QVERIFY(!dlg); });
        QVERIFY(f->messages.isEmpty());
    }

    void okCompletesTheTickedCoursesPlacesAndNeeds_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QStringList>("expected");
        const QStringList untouched{"1 Scheduled",          "2 Scheduled",         "3 Scheduled",
                                    "4 Cancelled",          "1/10 Scheduled",      "1/11 Cancelled",
                                    "2/10 Scheduled",       "2/12 Scheduled",      "10 First aid Outstanding",
                                    "10 Managing Outstanding", "11 First aid Outstanding", "12 Managing Outstanding",
                                    "12 Other Outstanding"};
        QTest::newRow("cancel") << true << untouched;
        // Course 2 unticked: course 1, its scheduled place and the FA need of its one
        // completed delegate; the cancelled delegate keeps an outstanding need.
        QTest::newRow("ok with course 2 unticked")
            << false
            << QStringList{"1 Completed",          "2 Scheduled",          "3 Scheduled",
                           "4 Cancelled",          "1/10 Completed",       "1/11 Cancelled",
                           "2/10 Scheduled",       "2/12 Scheduled",       "10 First aid Completed",
                           "10 Managing Outstanding", "11 First aid Outstanding", "12 Managing Outstanding",
                           "12 Other Outstanding"};
    }
    void okCompletesTheTickedCoursesPlacesAndNeeds()
    {
        QFETCH(bool, cancel);
        QFETCH(QStringList, expected);
        spring();
        run([&](CCompletedCoursesDlg* dlg, QListWidget* list) {
            QVERIFY(dlg && list);
            list->item(0)->setCheckState(Qt::Unchecked); // course 2
            press(dlg, cancel ? 2 : 1);
        });
        QCOMPARE(state(), expected);
        QVERIFY(f->messages.isEmpty());
    }

    // A course another user cancelled or moved on while the list stood is left as he saved it,
    // with its places and its delegates' needs; the other ticked course is completed, and the
    // user is told.
    void aCourseChangedMeanwhileIsLeftAsSaved_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("courseOne");
        QTest::newRow("cancelled") << "UPDATE [DiariedCourse] SET [Status] = 'Cancelled' WHERE [DiariedCourseID] = 1"
                                   << "1 Cancelled";
        QTest::newRow("moved to end later")
            << QStringLiteral("UPDATE [DiariedCourse] SET [EndDate] = #%1# WHERE [DiariedCourseID] = 1").arg(Day(5))
            << "1 Scheduled";
    }
    void aCourseChangedMeanwhileIsLeftAsSaved()
    {
        QFETCH(QString, change);
        QFETCH(QString, courseOne);
        spring();
        run([&](CCompletedCoursesDlg* dlg, QListWidget* list) {
            QVERIFY(dlg && list);
            QCOMPARE(list->count(), 2);
            f->exec(change);
            press(dlg, 1);
        });
        QCOMPARE(state(), (QStringList{courseOne, "2 Completed", "3 Scheduled", "4 Cancelled", "1/10 Scheduled",
                                       "1/11 Cancelled", "2/10 Completed", "2/12 Completed",
                                       "10 First aid Outstanding", "10 Managing Completed",
                                       "11 First aid Outstanding", "12 Managing Completed", "12 Other Outstanding"}));
        QCOMPARE(f->messages, QStringList{"A course has been changed by another user since the list was read: it "
                                          "was not marked completed."});
    }

    void aRefusedUpdateChangesNothingAndSaysSo()
    {
        spring();
        const QStringList before = coursesAndPlaces();
        // The needs cannot be written: the courses and places must not be completed either.
        f->exec(QStringLiteral("DROP TABLE [Employee_TrainingNeed]"));
        QVERIFY(okRefusedStaysUp());
        QCOMPARE(f->messages.size(), 1);
        QVERIFY2(f->messages[0].startsWith(LoadResString(69000)), qPrintable(f->messages[0]));
        QCOMPARE(coursesAndPlaces(), before);
    }

    // An OK whose transaction cannot begin (here the user's login found gone) marks nothing
    // and says why, once; the reminder stays up with the courses ticked.
    void refusedAtItsBeginSaysWhy()
    {
        spring();
        const QStringList before = state();
        const QString why = QStringLiteral("You no longer have a login to the database, so this could not be stored.");
        ProgramEnd::RefuseWrites(why);
        auto writesAgain = qScopeGuard([] { ProgramEnd::ClearWriteRefusal(); });
        QVERIFY(okRefusedStaysUp());
        QCOMPARE(f->messages, QStringList{LoadResString(69000) + QLatin1Char('\n') + why});
        QCOMPARE(state(), before);
    }
};

PERSONNEL_TEST(CourseDiaryReminderTest)
#include "tst_CourseDiaryReminder.moc"
