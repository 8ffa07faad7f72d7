#include "CourseActionDiaryView.h"
#include "DateFunctions.h"
#include "DelegateActionDiaryView.h"
#include "MaskedEdit.h"
#include "RepCourseActionDiary.h"
#include "RepDelegateActionDiary.h"
#include "ReportCompany.h"
#include "TestMain.h"
#include "TrainingReportCourses.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

namespace {

std::unique_ptr<CActionDiaryReportView> openActionDiary(ReportCompany& f, bool delegates)
{
    std::unique_ptr<CActionDiaryReportView> view;
    if (delegates)
        view = f.open<CRepDelegateActionDiary>(QStringLiteral("Delegate Action Diary"));
    else
        view = f.open<CRepCourseActionDiary>(QStringLiteral("Course Action Diary"));
    view->show();
    return view;
}

QString diaryUntilDate(bool delegates)
{
    return delegates ? CDelegateActionDiaryView::s_UntilDate : CCourseActionDiaryView::s_UntilDate;
}

} // namespace

// The course and delegate action diaries' criteria forms: the report of the open actions
// due by a date, the range by days, the until date handed to the diary, and the dates and
// day counts refused.
class RepActionDiariesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

private slots:
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddTrainingReportCourses(*f);
    }
    void cleanupTestCase() { f.reset(); }

    // Open actions due by 31/03/2025, that day and long overdue ones included; one day's
    // actions by course code or employee id.
    void reportFile_data()
    {
        QTest::addColumn<bool>("delegates");
        // The two title lines, the title naming the date, two empty lines, the heading and
        // the rows of one day.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("expected");
        QTest::newRow("course actions")
            << false
            << QStringList{"#T#Fixture & Sons 100% Ltd",
                           "#T#Course Action Diary Dates Until - 31/03/2025",
                           "",
                           "",
                           "#C#Action Date          ,Course Code                 ,"
                           "Description                                    ,"
                           "Action                                              ,",
                           "#L#20/11/1999|EXCEL|Excel 100%|Overdue action|",
                           "...",
                           "#L#03/01/2025|FIRST AID|First Aid|Book room|",
                           "#L#03/01/2025|FORK|Forklift|Send joining notes|"}
            << "course-action-diary.rpt";
        QTest::newRow("delegate actions")
            << true
            << QStringList{"#T#Fixture & Sons 100% Ltd",
                           "#T#Delegate Action Diary Dates Until - 31/03/2025",
                           "",
                           "",
                           "#C#Action Date          ,Employee ID,Employee Name             ,"
                           "Action                                              ,Course Code                 ,",
                           "#L#01/01/2000|6|Leap, Lily|Overdue|EXCEL|",
                           "#L#08/01/2025|1|Smith, John|Send invitation|FIRST AID|",
                           "#L#08/01/2025|3|Blank, Betty|Send invitation|FIRST AID|"}
            << "delegate-action-diary.rpt";
    }
    void reportFile()
    {
        QFETCH(bool, delegates);
        QFETCH(QStringList, lines);
        QFETCH(QString, expected);
        auto view = openActionDiary(*f, delegates);
        view->GetDlgItem<CMaskedEdit>(CActionDiaryReportView::IDC_UNTIL)
            ->SetData(QStringLiteral("31/03/2025"));
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        VERIFY_REPORT_LINES(text, lines);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("training/expected/") + expected);
        view->OnShow();
        QCOMPARE(diaryUntilDate(delegates), QStringLiteral("2025-03-31"));
    }

    // A new form looks a week ahead; the days choice counts from today, in the title and in
    // what the diary is given.
    void untilDate_data()
    {
        QTest::addColumn<bool>("delegates");
        QTest::addColumn<int>("days"); // -1: the date the form opens with
        QTest::addColumn<int>("ahead");
        QTest::newRow("course: a week ahead") << false << -1 << 7;
        QTest::newRow("course: 0 days is today") << false << 0 << 0;
        QTest::newRow("delegates: 365 days") << true << 365 << 365;
    }
    void untilDate()
    {
        QFETCH(bool, delegates);
        QFETCH(int, days);
        QFETCH(int, ahead);
        auto view = openActionDiary(*f, delegates);
        if (days >= 0) {
            view->GetDlgItem<QAbstractButton>(CActionDiaryReportView::IDC_FOR_DAYS)->click();
            QVERIFY(view->GetDlgItem<QLineEdit>(CActionDiaryReportView::IDC_UNTIL)->isReadOnly());
            QVERIFY(!view->GetDlgItem<QLineEdit>(CActionDiaryReportView::IDC_DAYS)->isReadOnly());
            view->GetDlgItem<QLineEdit>(CActionDiaryReportView::IDC_DAYS)->setText(QString::number(days));
        }
        f->messages.clear();
        view->OnShow();
        QVERIFY(f->messages.isEmpty());
        const QDate until = QDate::currentDate().addDays(ahead);
        QCOMPARE(diaryUntilDate(delegates), until.toString(QStringLiteral("yyyy-MM-dd")));
        const QString title = ReportText(*view).section(QLatin1Char('\n'), 1, 1);
        QVERIFY2(title.endsWith(QStringLiteral(" - ") + until.toString(QStringLiteral("dd/MM/yyyy"))),
                 qPrintable(title));
    }

    // Refused on Show and on Print alike, the diary given nothing: an empty or wrong date
    // while it is the choice, a day count beyond a year.
    void refused_data()
    {
        QTest::addColumn<bool>("delegates");
        QTest::addColumn<QString>("date"); // null: the days choice
        QTest::addColumn<QString>("days");
        QTest::newRow("an empty date") << false << ""
                                       << "0";
        QTest::newRow("no such date") << true << "31/02/2025"
                                      << "0";
        QTest::newRow("366 days") << false << QString() << "366";
    }
    void refused()
    {
        QFETCH(bool, delegates);
        QFETCH(QString, date);
        QFETCH(QString, days);
        for (const bool print : {false, true}) {
            auto view = openActionDiary(*f, delegates);
            if (date.isNull())
                view->GetDlgItem<QAbstractButton>(CActionDiaryReportView::IDC_FOR_DAYS)->click();
            else
                view->GetDlgItem<CMaskedEdit>(CActionDiaryReportView::IDC_UNTIL)->SetData(date);
            view->GetDlgItem<QLineEdit>(CActionDiaryReportView::IDC_DAYS)->setText(days);
            CCourseActionDiaryView::s_UntilDate = CDelegateActionDiaryView::s_UntilDate =
                QStringLiteral("untouched");
            f->messages.clear();
            if (print)
                view->OnFilePrintPreview();
            else
                view->OnShow();
            QCOMPARE(f->messages.size(), 1);
            if (!date.isNull())
                QCOMPARE(f->messages.first(), QStringLiteral("Invalid date."));
            QCOMPARE(diaryUntilDate(delegates), QStringLiteral("untouched"));
        }
        f->messages.clear();
    }
};

PERSONNEL_TEST(RepActionDiariesTest)
#include "tst_RepActionDiaries.moc"
