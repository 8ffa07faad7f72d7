#include "BudgetPeriodDlg.h"
#include "BudgetYearList.h"
#include "BudgetYearMaintSheet.h"
#include "BudgetYearPeriodSet.h"
#include "ChangeAtThePause.h"
#include "CodeListHarness.h"
#include "PropertySheet.h"
#include "Resources.h"
#include "SaveUnderWay.h"
#include "TestMain.h"

#include <QTest>

using namespace CodeListHarness;

namespace {
CPropertySheet* Sheet()
{
    return qobject_cast<CPropertySheet*>(QApplication::activeModalWidget());
}

// Adds a period ending on the date through "New Budget Year Period" (Periods page shown).
void AddPeriod(const QString& end)
{
    whenModalUp([end] {
        fill({{CBudgetPeriodDlg::IDC_END, end}});
        press(IDOK);
        if (qobject_cast<CBudgetPeriodDlg*>(QApplication::activeModalWidget()))
            press(IDCANCEL);
    });
    press(CBudgetYearPeriodsMaintPage::IDC_ADD);
}

QStringList Periods(const QString& year)
{
    QStringList ends;
    CBudgetYearPeriodSet set;
    OpenSet(QStringLiteral("ValidBudgetYearPeriod WHERE BudgetYear = '%1' ORDER BY Period").arg(year), &set);
    for (; !set.IsEOF(); set.MoveNext())
        ends << QStringLiteral("%1:%2").arg(set.m_Period).arg(set.m_EndDate.left(10));
    return ends;
}
} // namespace

// Budget years and their periods: contiguous periods, no overlap with another year, and a
// year that training budgets name cannot change.
class BudgetYearsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> fx;
    std::unique_ptr<CBudgetYearList> list;

    // Adds a year: the Main page's values, then the periods' end dates; gives the messages
    // shown on the way, the sheet cancelled when it stays open.
    QStringList AddYear(const Values& main, const QStringList& ends)
    {
        const qsizetype shown = fx->messages.size();
        whenModalUp([&] {
            fill(main);
            if (!ends.isEmpty() && Sheet()->SetActivePage(1))
                for (const QString& end : ends)
                    AddPeriod(end);
            press(IDOK);
            if (Sheet())
                press(IDCANCEL);
        });
        list->OnAdd();
        return fx->messages.mid(shown);
    }

private slots:
    void init()
    {
        fx = std::make_unique<Fixture>();
        list = std::make_unique<CBudgetYearList>();
        list->OnInitialUpdate();
    }
    void cleanup()
    {
        list.reset();
        fx.reset();
    }

    void periodsFollowEachOther()
    {
        QCOMPARE(AddYear({{1484, "FY26"}, {1087, "01/04/2026"}, {1485, "3"}},
                         {"30/04/2026", "31/05/2026", "30/06/2026"}),
                 QStringList());
        QCOMPARE(rowText(list->GetListCtrl(), 0), QStringLiteral("FY26|01/04/2026|30/06/2026|3"));
        QCOMPARE(Periods("FY26"), (QStringList{"1:2026-04-30", "2:2026-05-31", "3:2026-06-30"}));

        // Deleting period 2 joins its days to period 3 and renumbers.
        bool starts = false;
        whenModalUp([&] {
            Sheet()->SetActivePage(1);
            auto* periods = static_cast<CBudgetYearPeriodsMaintPage*>(Sheet()->GetActivePage());
            auto* rows = periods->GetDlgItem<CTypedListCtrl>(CBudgetYearPeriodsMaintPage::IDC_LIST);
            rows->SelectRow(1);
            press(CBudgetYearPeriodsMaintPage::IDC_DELETE);
            starts = rows->GetCellText(1, 1) == QLatin1String("01/05/2026");
            fill({{1485, "2"}});
            Sheet()->SetActivePage(0);
            fill({{1485, "2"}});
            press(IDOK);
            if (Sheet())
                press(IDCANCEL);
        });
        list->OnEdit();
        QVERIFY(starts);
        QCOMPARE(Periods("FY26"), (QStringList{"1:2026-04-30", "2:2026-06-30"}));
        QCOMPARE(rowText(list->GetListCtrl(), 0), QStringLiteral("FY26|01/04/2026|30/06/2026|2"));
    }

    // Another user's save of the year comes while the sheet stands and this user deletes the
    // last period: his save is refused in words and the periods stay as the other user left them.
    void periodsSavedOverAnotherUsersChange_data()
    {
        QTest::addColumn<QStringList>("otherUser");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("periodsAfter");
        QTest::newRow("nobody else: saved") << QStringList{} << QString()
                                             << QStringList{"1:2026-04-30", "2:2026-05-31"};
        QTest::newRow("period moved by another: refused, his period kept")
            << QStringList{QStringLiteral("UPDATE ValidBudgetYearPeriod SET EndDate = #2026-05-20# WHERE BudgetYear = "
                                          "'FY26' AND Period = 2")}
            << QStringLiteral("The record has been changed or deleted by another user since it was read. Close the "
                              "window and open the record again.")
            << QStringList{"1:2026-04-30", "2:2026-05-20", "3:2026-06-30"};
        QTest::newRow("year deleted by another: refused, no periods written")
            << QStringList{QStringLiteral("DELETE FROM ValidBudgetYearPeriod WHERE BudgetYear = 'FY26'"),
                           QStringLiteral("DELETE FROM ValidBudgetYear WHERE BudgetYear = 'FY26'")}
            << QStringLiteral("This budget year has been deleted by another user.") << QStringList{};
    }
    void periodsSavedOverAnotherUsersChange()
    {
        QFETCH(QStringList, otherUser);
        QFETCH(QString, message);
        QFETCH(QStringList, periodsAfter);
        QCOMPARE(AddYear({{1484, "FY26"}, {1087, "01/04/2026"}, {1485, "3"}},
                         {"30/04/2026", "31/05/2026", "30/06/2026"}),
                 QStringList());
        bool refused = false;
        whenModalUp([&] {
            Sheet()->SetActivePage(1);
            auto* periods = static_cast<CBudgetYearPeriodsMaintPage*>(Sheet()->GetActivePage());
            periods->GetDlgItem<CTypedListCtrl>(CBudgetYearPeriodsMaintPage::IDC_LIST)->SelectRow(2);
            press(CBudgetYearPeriodsMaintPage::IDC_DELETE);
            fill({{1485, "2"}});
            Sheet()->SetActivePage(0);
            fill({{1485, "2"}});
            for (const QString& sql : otherUser)
                fx->exec(sql);
            fx->messages.clear();
            press(IDOK);
            refused = Sheet() != nullptr;
            if (refused)
                press(IDCANCEL);
        });
        list->OnEdit();
        QCOMPARE(refused, !message.isEmpty());
        QCOMPARE(fx->messages, message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(Periods("FY26"), periodsAfter);
    }

    // A training budget another user adds for the year while its delete's question stands
    // keeps the year: the delete counts again under its hold and refuses in the same words.
    void budgetAddedWhileTheDeleteQuestionStands()
    {
        QCOMPARE(AddYear({{1484, "FY26"}, {1087, "01/04/2026"}, {1485, "1"}}, {"31/03/2027"}), QStringList());
        list->GetListCtrl()->SelectRow(0);
        QStringList shown;
        SetMessageBoxHook([&](const QString& text, unsigned) {
            shown << text;
            if (text != LoadResString(223))
                return int(IDOK);
            fx->exec(QStringLiteral("INSERT INTO TrainingBudget (BudgetHolder, BudgetType, BudgetYear, TrainingBudget) "
                                    "VALUES ('TRAINING', 'Corporate', 'FY26', 0)"));
            return int(IDYES);
        });
        list->OnDelete();
        SetMessageBoxHook({});
        QCOMPARE(shown, (QStringList{LoadResString(223), LoadResString(222)}));
        QCOMPARE(list->GetListCtrl()->GetRowCount(), 1);
        QCOMPARE(Periods("FY26"), QStringList{"1:2027-03-31"});
    }

    // A training budget another user is saving for the year as its delete runs keeps the
    // year: the delete waits for his save and refuses in the same words.
    void budgetBeingSavedAsTheDeleteRuns()
    {
        if (!TestDb::isPostgres())
            QSKIP("On SQLite the other user's save holds the write lock: the delete waits for it whole");
        QCOMPARE(AddYear({{1484, "FY26"}, {1087, "01/04/2026"}, {1485, "1"}}, {"31/03/2027"}), QStringList());
        list->GetListCtrl()->SelectRow(0);
        SaveUnderWay other(fx->app->GetDataSourceName(),
                           QStringLiteral("INSERT INTO TrainingBudget (BudgetHolder, BudgetType, BudgetYear, "
                                          "TrainingBudget) VALUES ('TRAINING', 'Corporate', 'FY26', 0)"));
        QStringList shown;
        SetMessageBoxHook([&](const QString& text, unsigned) {
            shown << text;
            return text == LoadResString(223) ? int(IDYES) : int(IDOK);
        });
        list->OnDelete();
        other.ended();
        SetMessageBoxHook({});
        QCOMPARE(shown, (QStringList{LoadResString(223), LoadResString(222)}));
        QCOMPARE(list->GetListCtrl()->GetRowCount(), 1);
        QCOMPARE(Periods("FY26"), QStringList{"1:2027-03-31"});
    }

    void datesThatBreakTheRulesAreRefused()
    {
        QCOMPARE(AddYear({{1484, "FY26"}, {1087, "01/04/2026"}, {1485, "1"}}, {"31/03/2027"}), QStringList());
        // The Periods page never visited holds no periods.
        QCOMPARE(AddYear({{1484, "FY27"}, {1087, "01/04/2027"}}, {}), QStringList{LoadResString(215)});
        // A start inside another year.
        QCOMPARE(AddYear({{1484, "FY27"}, {1087, "31/03/2027"}, {1485, "1"}}, {"30/04/2027"}).first(),
                 LoadResString(219));
        // A period of no length; one touching the next year.
        fx->exec(
            QStringLiteral("INSERT INTO ValidBudgetYear (BudgetYear, Periods, StartDate, EndDate) VALUES "
                           "('FY28', 1, #2028-04-01 00:00:00#, #2029-03-31 00:00:00#)"));
        QCOMPARE(AddYear({{1484, "FY27"}, {1087, "01/04/2027"}, {1485, "1"}}, {"01/04/2027", "01/04/2028"}),
                 (QStringList{LoadResString(216), LoadResString(217), LoadResString(215)}));
        QCOMPARE(AddYear({{1484, "FY27"}, {1087, "01/04/2027"}, {1485, "1"}}, {"31/03/2028"}), QStringList());
        QCOMPARE(fx->count(QStringLiteral("ValidBudgetYear")), 3L);
    }

    // The periods typed are what the range check sees: the up-down control beside the edit
    // must not clamp them into range behind the user's back.
    void typedPeriodsAreCheckedAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("saved");
        QTest::newRow("too many") << "53" << false;
        QTest::newRow("none") << "0" << false;
        QTest::newRow("one") << "1" << true;
        QTest::newRow("fifty-two") << "52" << true;
    }
    void typedPeriodsAreCheckedAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(bool, saved);
        QString shown;
        bool open = false;
        whenModalUp([&] {
            fill({{1484, "FY26"}, {1087, "01/04/2026"}});
            auto* periods = qobject_cast<QLineEdit*>(control(CBudgetYearMainMaintPage::IDC_PERIODS));
            periods->selectAll();
            QTest::keyClicks(periods, typed);
            shown = periods->text();
            press(IDOK);
            open = Sheet() != nullptr;
            if (open)
                press(IDCANCEL);
        });
        list->OnAdd();
        QCOMPARE(shown, typed);
        // A count in range is accepted by the Main page and then refused only because the
        // Periods page holds none.
        QCOMPARE(fx->messages.last() == LoadResString(215), saved);
        QVERIFY(open);
        QCOMPARE(fx->count(QStringLiteral("ValidBudgetYear")), 0L);
    }

    void startMustComeBeforeTheFirstPeriodEnds()
    {
        AddYear({{1484, "FY26"}, {1087, "01/04/2026"}, {1485, "1"}}, {"30/04/2026"});
        bool open = false;
        whenModalUp([&] {
            fill({{1087, "30/04/2026"}});
            press(IDOK);
            open = Sheet() != nullptr;
            if (open)
                press(IDCANCEL);
        });
        list->OnEdit();
        QVERIFY(open);
        QCOMPARE(fx->messages.last(), LoadResString(218).arg(QStringLiteral("30/04/2026")));
    }

    // A year's start moved back is compared with the other years over the year's whole span:
    // moved past the whole of another year it is refused in the period dialog's words, into
    // one in the start's own; moved to the day after the other ends, it is stored.
    void startMovedBackOverAnotherYear_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        QTest::newRow("past the whole of another year") << "01/05/2026" << LoadResString(217) << "2027-04-01";
        QTest::newRow("into another year") << "01/08/2026" << LoadResString(219) << "2027-04-01";
        QTest::newRow("the day after the other ends") << "01/01/2027" << QString() << "2027-01-01";
    }
    void startMovedBackOverAnotherYear()
    {
        QFETCH(QString, start);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        QCOMPARE(AddYear({{1484, "FY27"}, {1087, "01/04/2027"}, {1485, "1"}}, {"31/03/2028"}), QStringList());
        fx->exec(QStringLiteral("INSERT INTO ValidBudgetYear (BudgetYear, Periods, StartDate, EndDate) VALUES "
                                "('FY26H', 1, #2026-06-01 00:00:00#, #2026-12-31 00:00:00#)"));
        list->GetListCtrl()->SelectRow(0);
        bool open = false;
        whenModalUp([&] {
            fill({{1087, start}});
            press(IDOK);
            open = Sheet() != nullptr;
            if (open)
                press(IDCANCEL);
        });
        list->OnEdit();
        QCOMPARE(open, !message.isEmpty());
        QCOMPARE(fx->messages, message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(fx->count(QStringLiteral("ValidBudgetYear WHERE BudgetYear = 'FY27' AND StartDate = #%1 00:00:00#")
                               .arg(stored)),
                 1L);
    }

    // Another user stores a year inside this year's new span at the moment its save has
    // checked the span: the save holds the budget years before it reads them, so his year
    // waits and gives up, and no two years overlap.
    void yearStoredByAnotherAsTheSaveWrites()
    {
        QCOMPARE(AddYear({{1484, "FY27"}, {1087, "01/04/2027"}, {1485, "1"}}, {"31/03/2028"}), QStringList());
        list->GetListCtrl()->SelectRow(0);
        ChangeAtThePause another(fx->app->GetDataSourceName(),
                                 QStringLiteral("INSERT INTO ValidBudgetYear (BudgetYear, Periods, StartDate, EndDate) "
                                                "VALUES ('FY26H', 1, #2026-06-01 00:00:00#, #2026-12-31 00:00:00#)"));
        whenModalUp([&] {
            fill({{1087, "01/05/2026"}});
            press(IDOK);
            if (Sheet())
                press(IDCANCEL);
        });
        list->OnEdit();
        QVERIFY(another.came());
        QVERIFY(!another.stored());
        QCOMPARE(fx->messages, QStringList{});
        QCOMPARE(fx->count(QStringLiteral("ValidBudgetYear WHERE StartDate <= EndDate AND EXISTS (SELECT 1 FROM "
                                          "ValidBudgetYear o WHERE o.BudgetYear <> ValidBudgetYear.BudgetYear AND "
                                          "o.StartDate <= ValidBudgetYear.EndDate AND o.EndDate >= "
                                          "ValidBudgetYear.StartDate)")),
                 0L);
        QCOMPARE(fx->count(QStringLiteral("ValidBudgetYear WHERE BudgetYear = 'FY27' AND StartDate = #2026-05-01 00:00:00#")),
                 1L);
    }

    void yearOfTrainingBudgetsIsLocked()
    {
        AddYear({{1484, "FY26"}, {1087, "01/04/2026"}, {1485, "1"}}, {"31/03/2027"});
        fx->exec(QStringLiteral(
            "INSERT INTO TrainingBudget (BudgetHolder, BudgetType, BudgetYear) VALUES ('H', 'T', "
            "'FY26')"));
        list->OnDelete();
        QCOMPARE(fx->messages.last(), LoadResString(222));
        QCOMPARE(list->GetListCtrl()->GetRowCount(), 1);
        bool locked = false;
        whenModalUp([&] {
            locked = qobject_cast<QLineEdit*>(control(1087))->isReadOnly() && !control(1095)->isEnabled();
            press(IDCANCEL);
        });
        list->OnEdit();
        QVERIFY(locked);

        fx->exec(QStringLiteral("DELETE FROM TrainingBudget"));
        list->OnDelete();
        QCOMPARE(fx->messages.last(), LoadResString(223));
        QCOMPARE(list->GetListCtrl()->GetRowCount(), 0);
        QCOMPARE(fx->count(QStringLiteral("ValidBudgetYearPeriod")), 0L);
        QCOMPARE(fx->count(QStringLiteral("ValidBudgetYear")), 0L);
    }
};

PERSONNEL_TEST(BudgetYearsTest)
#include "tst_BudgetYears.moc"
