#include "BudgetYearPeriodSet.h"
#include "BudgetYearSet.h"
#include "DelegatePlaceSet.h"
#include "DiariedCourseSet.h"
#include "EmployeeFixture.h"
#include "PeriodTrainingBudgetSet.h"
#include "ProfileSet.h"
#include "Resources.h"
#include "TestMain.h"
#include "TestWait.h"
#include "TrainingBudgetSet.h"
#include "TrainingCostSet.h"
#include "TrainingDataConversion.h"

#include <QDate>
#include <QTest>
#include <QThread>

// Old training records become diaried courses with their delegate, costs and one budget,
// all at once or not at all, and only while nothing has been diaried yet.
class TrainingConversionTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmployeeFixture> f;
    QStringList m_progress;

    void record(long emp, const char* date, const char* code, double days, bool internal, double cost,
                double expenses, const char* notes = "")
    {
        // The record of an employee who is there: the conversion holds him.
        f->exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname]) SELECT %1, 'Trained' WHERE NOT EXISTS "
                               "(SELECT 1 FROM [Employee] WHERE [empid] = %1)")
                    .arg(emp));
        f->exec(QStringLiteral("INSERT INTO [e-training] ([empid], [CourseDate], [CourseCode], [DurationDays], [Type], "
                               "[Cost], [Expenses], [Notes]) VALUES (%1, #%2#, '%3', %4, %5, %6, %7, '%8')")
                    .arg(emp)
                    .arg(QLatin1String(date), QLatin1String(code))
                    .arg(days)
                    .arg(internal ? QStringLiteral("TRUE") : QStringLiteral("FALSE"))
                    .arg(cost)
                    .arg(expenses)
                    .arg(QLatin1String(notes)));
    }
    // The records of a fixture with every shape the conversion tells apart.
    void fixture()
    {
        f->exec(QStringLiteral("INSERT INTO [v-courses] ([keyfield], [Description]) VALUES ('FA', 'First Aid')"));
        f->exec(QStringLiteral("INSERT INTO [v-courses] ([keyfield], [Description]) VALUES ('MGT', '')"));
        record(1, "2024-01-08", "FA", 1, true, 100.5, 20, "first");
        record(2, "2024-03-01", "XX", 2.5, false, 0, 0);
        record(1, "2024-06-09", "FA", 0.5, false, 40, 0);
        record(3, "2024-06-10", "MGT", 1, true, 0, 0);
        record(2, "2024-06-09", "FA", 3, false, 0, 15.25);
    }
    // The progress shown, in order; a call that reaches the display off the window's thread
    // (where no widget may be touched) is noted instead.
    CTrainingDataConversion::Progress progress()
    {
        const auto note = [this](const QString& call) {
            m_progress << (QThread::currentThread() == qApp->thread() ? call : QStringLiteral("off the window's thread"));
        };
        return {[note](int lower, int upper, const QString& text) {
                    note(QStringLiteral("begin %1-%2 %3").arg(lower).arg(upper).arg(text));
                },
                [note](int position) { note(QString::number(position)); },
                [note] { note(QStringLiteral("end")); }};
    }
    // Each course with its one place, as "employee code start end duration internal type
    // status/place status description notes", sorted; the ids are checked to run from 1.
    QStringList courses()
    {
        QStringList rows;
        CDiariedCourseSet set;
        if (!OpenSet(QStringLiteral("[DiariedCourse] ORDER BY [DiariedCourseID]"), &set))
            return {QStringLiteral("unreadable")};
        long expectedId = 0;
        for (; !set.IsEOF(); set.MoveNext()) {
            if (set.m_DiariedCourseID != ++expectedId)
                rows << QStringLiteral("id %1").arg(set.m_DiariedCourseID);
            CDelegatePlaceSet place(nullptr, true);
            QStringList places;
            if (OpenSet(QStringLiteral("[DelegatePlace] WHERE [DiariedCourseID] = %1").arg(set.m_DiariedCourseID),
                        &place))
                for (; !place.IsEOF(); place.MoveNext())
                    places << QStringLiteral("%1 %2 %3").arg(place.m_EmployeeID).arg(place.m_Status, place.m_Notes);
            rows << QStringLiteral("%1 | %2 %3 %4 %5 %6 %7 %8 %9 %10")
                        .arg(places.join(QLatin1Char(',')), set.m_CourseCode, set.m_StartDate.left(10),
                             set.m_EndDate.left(10))
                        .arg(double(set.m_Duration))
                        .arg(set.m_Internal ? QStringLiteral("internal") : QStringLiteral("external"), set.m_Type,
                             set.m_Status, set.m_Description)
                        .arg(set.m_MaximumPlaces + set.m_MinimumPlaces);
        }
        rows.sort();
        return rows;
    }
    // "course's first delegate | date cost holder type costtype description", sorted.
    QStringList costs(bool courseCosts)
    {
        QStringList rows;
        CTrainingCostSet set(nullptr, courseCosts);
        if (!OpenSet(QString(), &set))
            return {QStringLiteral("unreadable")};
        for (; !set.IsEOF(); set.MoveNext()) {
            CDelegatePlaceSet place;
            long emp = -1;
            if (OpenSet(QStringLiteral("[DelegatePlace] WHERE [DiariedCourseID] = %1").arg(set.m_DiariedCourseID),
                        &place) &&
                !place.IsEOF())
                emp = place.m_EmployeeID;
            rows << QStringLiteral("%1 | %2 %3 %4 %5 %6 %7")
                        .arg(courseCosts ? emp : set.m_EmployeeID)
                        .arg(set.m_Date.left(10), QString::number(set.m_Cost, 'f', 2), set.m_BudgetHolder,
                             set.m_BudgetType, set.m_CostType, set.m_Description);
        }
        rows.sort();
        return rows;
    }
    // Every row the conversion may write outside the courses, as counts by table.
    QStringList written()
    {
        QStringList counts;
        for (const char* rows :
             {"[DiariedCourse]", "[DelegatePlace]", "[DiariedCourse_Cost]", "[DelegatePlace_Cost]", "[TrainingBudget]",
              "[Period_TrainingBudget]", "[ValidBudgetYear]", "[ValidBudgetYearPeriod]",
              "[ValidBudgetHolder] WHERE [BudgetHolder] = 'Budget Holder 1'",
              "[ValidBudgetType] WHERE [BudgetType] = 'Budget Type 1'",
              "[ValidCostType] WHERE [CostType] = 'Cost Type 1'"})
            counts << QStringLiteral("%1 %2").arg(QLatin1String(rows)).arg(CountRows(QLatin1String(rows)));
        return counts;
    }

private slots:
    void init()
    {
        f = std::make_unique<EmployeeFixture>();
        m_progress.clear();
    }
    void cleanup() { f.reset(); }

    void offeredOnlyWhileNothingIsDiaried_data()
    {
        QTest::addColumn<bool>("oldRecords");
        QTest::addColumn<bool>("course");
        QTest::addColumn<bool>("standardCourse");
        QTest::addColumn<bool>("offered");
        QTest::newRow("old records only") << true << false << false << true;
        QTest::newRow("no old records") << false << false << false << false;
        QTest::newRow("a course diaried") << true << true << false << false;
        QTest::newRow("a standard course, no course") << true << false << true << false;
    }
    void offeredOnlyWhileNothingIsDiaried()
    {
        QFETCH(bool, oldRecords);
        QFETCH(bool, course);
        QFETCH(bool, standardCourse);
        QFETCH(bool, offered);
        if (oldRecords)
            fixture();
        if (course)
            f->exec(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], "
                                   "[StartDate], [EndDate], [Duration], [Status], [Type]) VALUES (50, 'C', 'C', "
                                   "#2024-01-01#, #2024-01-01#, 1, 'Scheduled', 'Ad Hoc')"));
        if (standardCourse)
            f->exec(QStringLiteral("INSERT INTO [ValidStandardCourse] ([CourseCode], [Description]) VALUES ('S', 'S')"));

        CTrainingDataConversion conversion(f->db());
        QCOMPARE(conversion.IsConversionDue(), offered);

        // Declining the question converts nothing.
        f->answer = IDNO;
        OfferTrainingDataConversion(progress());
        QCOMPARE(f->messages, offered ? QStringList{LoadResString(299)} : QStringList{});
        QCOMPARE(CountRows(QStringLiteral("[DiariedCourse]")), course ? 1 : 0);
        QVERIFY(m_progress.isEmpty());
    }

    // Only a user whose profile restricts neither the old records nor the training screens
    // is asked.
    void offeredOnlyToUsersWhoMayConvert_data()
    {
        QTest::addColumn<int>("training");
        QTest::addColumn<bool>("screensOff");
        QTest::addColumn<bool>("offered");
        QTest::newRow("no restriction") << 0 << false << true;
        QTest::newRow("old records read-only") << 2 << false << false;
        QTest::newRow("old records hidden") << 1 << false << false;
        QTest::newRow("training screens off") << 0 << true << false;
    }
    void offeredOnlyToUsersWhoMayConvert()
    {
        QFETCH(int, training);
        QFETCH(bool, screensOff);
        QFETCH(bool, offered);
        fixture();
        auto profile = std::make_shared<CProfileSet>();
        profile->m_Training = training;
        profile->m_OtherVeltroTrainingScreens = screensOff;
        f->app->SetUserProfile(profile);
        f->answer = IDNO;
        OfferTrainingDataConversion(progress());
        QCOMPARE(f->messages, offered ? QStringList{LoadResString(299)} : QStringList{});
    }

    // The window is handed a position only once it has taken the last one, so a window slower
    // than the conversion is not left with a queue of positions to show after it has ended.
    void progressDoesNotFloodTheWindow()
    {
        constexpr int kRecords = 60;
        for (int i = 0; i < kRecords; ++i)
            record(1, qPrintable(QDate(2020, 1, 1).addDays(i).toString(Qt::ISODate)), "FA", 1, true, 0, 0);
        QStringList shown;
        bool stored = false;
        // The window stays on its first position until the conversion has stored its courses:
        // a window slower than the conversion, however fast either runs.
        CTrainingDataConversion::Progress slow{
            [&](int, int upper, const QString&) { shown << QStringLiteral("begin %1").arg(upper); },
            [&](int position) {
                shown << QString::number(position);
                if (shown.size() == 2)
                    stored = TestWait::Until([&] { return !CTrainingDataConversion(f->db()).IsConversionDue(); });
            },
            [&] { shown << QStringLiteral("end"); }};
        f->answer = IDYES;
        OfferTrainingDataConversion(slow);
        QVERIFY(stored);
        QCOMPARE(f->messages, (QStringList{LoadResString(299), LoadResString(300)}));
        QCOMPARE(shown.first(), QStringLiteral("begin %1").arg(kRecords));
        QCOMPARE(shown.last(), QStringLiteral("end"));
        QCOMPARE(shown.at(shown.size() - 2), QString::number(kRecords));
        QVERIFY2(shown.size() - 2 < kRecords / 2, qPrintable(shown.join(' ')));
    }

    void convertsEachRecordIntoACourseWithItsDelegateCostsAndBudget()
    {
        fixture();
        CTrainingDataConversion conversion(f->db());
        QVERIFY2(conversion.Convert(progress(), QDate(2024, 6, 10)), qPrintable(conversion.LastError()));

        // A course ending today is still scheduled; lengths are calendar days, a day or less
        // ending on the start.
        QStringList expected{
                                "1 Completed first | FA 2024-01-08 2024-01-08 1 internal Ad Hoc Completed First Aid 0",
                                "1 Completed  | FA 2024-06-09 2024-06-09 0.5 external Ad Hoc Completed First Aid 0",
                                "2 Completed  | XX 2024-03-01 2024-03-03 2.5 external Ad Hoc Completed No Description 0",
                                "2 Scheduled  | FA 2024-06-09 2024-06-11 3 external Ad Hoc Scheduled First Aid 0",
                                "3 Scheduled  | MGT 2024-06-10 2024-06-10 1 internal Ad Hoc Scheduled No Description 0",
                            };
        expected.sort();
        QCOMPARE(courses(), expected);
        QCOMPARE(costs(true),
                 (QStringList{"1 | 2024-01-08 100.50 Budget Holder 1 Budget Type 1 Cost Type 1 Diaried Course Cost "
                              "Description",
                              "1 | 2024-06-09 40.00 Budget Holder 1 Budget Type 1 Cost Type 1 Diaried Course Cost "
                              "Description"}));
        QCOMPARE(costs(false),
                 (QStringList{"1 | 2024-01-08 20.00 Budget Holder 1 Budget Type 1 Cost Type 1 Delegate Place Cost "
                              "Description",
                              "2 | 2024-06-09 15.25 Budget Holder 1 Budget Type 1 Cost Type 1 Delegate Place Cost "
                              "Description"}));

        // One budget over the whole history, its one period ending on the last course date.
        CBudgetYearSet year;
        QVERIFY(OpenSet(QString(), &year) && !year.IsEOF());
        QCOMPARE(QStringLiteral("%1 %2 %3 %4")
                     .arg(year.m_BudgetYear)
                     .arg(year.m_Periods)
                     .arg(year.m_StartDate.left(10), year.m_EndDate.left(10)),
                 QStringLiteral("Budget Year 1 1 2024-01-08 2024-06-10"));
        CBudgetYearPeriodSet period;
        QVERIFY(OpenSet(QString(), &period) && !period.IsEOF());
        QCOMPARE(QStringLiteral("%1 %2").arg(period.m_Period).arg(period.m_EndDate.left(10)),
                 QStringLiteral("1 2024-06-10"));
        CTrainingBudgetSet budget;
        QVERIFY(OpenSet(QString(), &budget) && !budget.IsEOF());
        QCOMPARE(QStringLiteral("%1/%2/%3 %4")
                     .arg(budget.m_BudgetHolder, budget.m_BudgetType, budget.m_BudgetYear)
                     .arg(budget.m_TrainingBudget, 0, 'f', 2),
                 QStringLiteral("Budget Holder 1/Budget Type 1/Budget Year 1 175.75"));
        CPeriodTrainingBudgetSet periodBudget;
        QVERIFY(OpenSet(QString(), &periodBudget) && !periodBudget.IsEOF());
        QCOMPARE(QStringLiteral("%1 %2").arg(periodBudget.m_Period).arg(periodBudget.m_Amount, 0, 'f', 2),
                 QStringLiteral("1 175.75"));
        // The codes it made are out of use, so the screens do not offer them.
        QCOMPARE(CountRows(QStringLiteral("[ValidBudgetHolder] WHERE [BudgetHolder] = 'Budget Holder 1' AND "
                                         "[InUse] = FALSE")),
                 1);
        QCOMPARE(CountRows(QStringLiteral("[ValidCostType] WHERE [CostType] = 'Cost Type 1' AND [InUse] = FALSE")), 1);

        QCOMPARE(m_progress,
                 (QStringList{"begin 0-5 Converting data", "1", "2", "3", "4", "5", "end"}));
        QCOMPARE(CountRows(QStringLiteral("[e-training]")), 5);
        // Once converted it is never offered again.
        QVERIFY(!conversion.IsConversionDue());

        // The budget steps find what they made and add nothing twice.
        const QStringList before = written();
        conversion.EnsureBudgetHolder(QStringLiteral("Budget Holder 1"));
        conversion.CreateConversionBudget(QStringLiteral("Budget Holder 1"), QStringLiteral("Budget Type 1"));
        QCOMPARE(written(), before);
    }

    void aFailureHalfWayConvertsNothing()
    {
        fixture();
        // A place left behind by a course deleted long ago stands where the second converted
        // course's place goes, whichever employee that is.
        for (long emp : {1, 2, 3})
            f->exec(QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Status]) "
                                   "VALUES (2, %1, 'Scheduled')")
                        .arg(emp));
        const QStringList before = written();

        f->answer = IDYES;
        OfferTrainingDataConversion(progress());
        QCOMPARE(f->messages.size(), 2);
        QCOMPARE(f->messages[0], LoadResString(299));
        QVERIFY2(f->messages[1].startsWith(LoadResString(301)), qPrintable(f->messages[1]));
        QCOMPARE(written(), before);
        QCOMPARE(m_progress.first(), QStringLiteral("begin 0-5 Converting data"));
        QCOMPARE(m_progress.last(), QStringLiteral("end"));

        // Once the obstacle is gone it converts in full.
        f->exec(QStringLiteral("DELETE FROM [DelegatePlace]"));
        f->messages.clear();
        OfferTrainingDataConversion(progress());
        QCOMPARE(f->messages, (QStringList{LoadResString(299), LoadResString(300)}));
        QCOMPARE(CountRows(QStringLiteral("[DiariedCourse]")), 5);
        QVERIFY(!m_progress.contains(QStringLiteral("off the window's thread")));
        QCOMPARE(m_progress.last(), QStringLiteral("end"));
    }
};

PERSONNEL_TEST(TrainingConversionTest)
#include "tst_TrainingConversion.moc"
