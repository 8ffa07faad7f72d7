#include "RecruitmentFixture.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"
#include "VRRepAgeProfile.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace ReportCriteria;

// The applicant age profile on the fixture's applicants, whose dates of birth are set here
// relative to today so that the bands come out the same on every day: the report file under
// a table of criteria, and the editing of the cut-off list.
class VRRepAgeProfileTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

    void born(int applicant, int years, int months)
    {
        const QDate birth = QDate::currentDate().addYears(-years).addMonths(-months);
        f->exec(QStringLiteral("UPDATE [Applicant] SET [DateOfBirth] = #%1# WHERE [ApplicantID] = %2")
                    .arg(birth.toString(QStringLiteral("yyyy-MM-dd")))
                    .arg(applicant));
    }
    std::unique_ptr<CVRRepAgeProfile> open()
    {
        return f->open<CVRRepAgeProfile>(QStringLiteral("Recruitment Age Profile Report"));
    }
    QStringList entries(const CVRRepAgeProfile& view)
    {
        QStringList texts;
        for (int i = 0; i < view.CutOffs()->count(); ++i)
            texts << view.CutOffs()->item(i)->text();
        return texts;
    }
    void add(CVRRepAgeProfile& view, const QString& age)
    {
        view.GetDlgItem<QLineEdit>(CVRRepAgeProfile::IDC_NEW_CUT_OFF)->setText(age);
        view.GetDlgItem<QAbstractButton>(CVRRepAgeProfile::IDC_ADD)->click();
    }

private slots:
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddVacancies(*f);
        // V1: exactly 25, two of 30 years and 6 months, 64, unknown (no date), 70 and, read
        // after V3's applicants, 40. V2: born today, half a year old, 24 years 11 months. V3
        // (closed): 45, 5 years 2 months. V10: one applicant of unknown age.
        born(1, 25, 0);
        born(2, 30, 6);
        born(3, 30, 6);
        born(4, 64, 0);
        born(6, 70, 0);
        born(7, 0, 0);
        born(8, 0, 6);
        born(9, 24, 11);
        born(10, 45, 0);
        born(11, 5, 2);
        f->exec(QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Surname], [Post]) "
                               "VALUES (12, 'V1', 'Late', 'Clerk')"));
        born(12, 40, 0);
        f->exec(QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Surname]) VALUES (13, 'V10', 'Ageless')"));
    }
    void cleanupTestCase() { f.reset(); }

    // The criteria lines, then each vacancy's two lines, its heading as the padded titles make
    // it, a row per band and the total.
    void reportFile_data()
    {
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QStringList>("lines");
        const QString heading = QStringLiteral("#C#Age Range                     ,") + "Total Applicants," +
                                "         %         ," + " Average Age      ,";
        const QStringList v1{"#E#Vacancy Reference:  V1 - Clerk (OPEN)", "#E#Department:  ADM (LDN)", heading,
                             "#L#<<Unknown>>|~1|~14.29|~0.00|"};
        const QStringList lines[] = {
            QStringList{"#T#Fixture & Sons 100% Ltd", "#T#Recruitment Age Profile Report", "",
                        "#E#Vacancy Reference: << ALL >>", "#E#Department: << ALL >>", "#E#Location: << ALL >>",
                        "#E#Vacancy Status: Open", ""} +
                v1 +
                QStringList{"#L#< 25|~0|~0.00|~0.00|", "#L#25 - 35|~3|~42.86|~28.67|", "#L#35 - 45|~1|~14.29|~40.00|",
                            "#L#45 - 55|~0|~0.00|~0.00|", "#L#55 - 65|~1|~14.29|~64.00|",
                            "#L#> 65|~1|~14.29|~70.00|", "#O#Total|>7|>100.00|>43.33|",
                            "#E#Vacancy Reference:  V10 -  (OPEN)", "#E#Department:  ADM (LDN)", heading,
                            "#L#<<Unknown>>|~1|~100.00|~0.00|", "...", "#O#Total|>1|>100.00|>0.00|"},
            {"#E#Vacancy Status: Open, Suspended, Closed", ""},
            {"#E#Location: << ALL >>", "#E#Vacancy Status: << ALL >>", ""},
            {"#E#Vacancy Status: Closed", "", "#E#Vacancy Reference:  V3 -  (CLOSED)"},
            QStringList{"#E#Vacancy Reference: V1*", "#E#Department: << ALL >>", "#E#Location: << ALL >>",
                        "#E#Vacancy Status: Open", ""} + v1,
            {"#E#Department: PRD"},
            {"#E#Department: Q'A", "...", "#E#*** No Records found to match Search Criteria ***"},
            {"#E#Location: << ALL >>", "#E#Start Date: 01/05/2025", "#E#End Date: << ALL >>", "#E#Vacancy Status: Open", ""},
            QStringList{"#E#Vacancy Status: Open, Closed", ""} + v1.mid(0, 3) +
                QStringList{"#L#<<Unknown>>|~1|~14.29|~0.00|", "#L#< 5|~0|~0.00|~0.00|", "#L#5 - 25|~0|~0.00|~0.00|"}};
        int variant = 0;
        for (const char* criteria :
             {"open", "all-statuses", "no-status", "closed", "typed", "department", "quoted-department", "from", "cut-off-5"})
            QTest::newRow(criteria) << QString::fromLatin1(criteria) << lines[variant++];
    }
    void reportFile()
    {
        QFETCH(QString, criteria);
        auto view = open();
        if (criteria == QLatin1String("all-statuses")) {
            tick(*view, CVRCostReportView::IDC_SUSPENDED, true);
            tick(*view, CVRCostReportView::IDC_CLOSED, true);
        } else if (criteria == QLatin1String("no-status")) {
            tick(*view, CVRCostReportView::IDC_OPEN, false);
        } else if (criteria == QLatin1String("closed")) {
            // 'Closed' selects the stored 'CLOSED'.
            tick(*view, CVRCostReportView::IDC_OPEN, false);
            tick(*view, CVRCostReportView::IDC_CLOSED, true);
        } else if (criteria == QLatin1String("typed")) {
            // The apostrophe is dropped; V1* is V1 and V10, which nobody applied for.
            view->GetDlgItem<QComboBox>(CVRCostReportView::IDC_VACANCY_REF)->setEditText(QStringLiteral("V'1*"));
        } else if (criteria == QLatin1String("department")) {
            choose(*view, CVRRepAgeProfile::IDC_DEPARTMENT_CODE, QStringLiteral("PRD"));
        } else if (criteria == QLatin1String("quoted-department")) {
            choose(*view, CVRRepAgeProfile::IDC_DEPARTMENT_CODE, QStringLiteral("Q'A"));
        } else if (criteria == QLatin1String("from")) {
            tick(*view, CVRCostReportView::IDC_DATE_RANGE, true);
            period(*view, QStringLiteral("01/05/2025"), QString());
        } else if (criteria == QLatin1String("cut-off-5")) {
            tick(*view, CVRRepAgeProfile::IDC_AGE_RANGE, true);
            add(*view, QStringLiteral("5"));
            QCOMPARE(entries(*view), (QStringList{"5", "25", "35", "45", "55", "65"}));
            tick(*view, CVRCostReportView::IDC_CLOSED, true);
        }
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("recruitment/expected/age-profile-%1.rpt").arg(criteria));
        QFETCH(QStringList, lines);
        VERIFY_REPORT_LINES(text, lines);
        QVERIFY(f->messages.isEmpty());
    }

    // Bands that do not fit on a page go on under the vacancy's "Continued..." line.
    void pageBreaks()
    {
        auto view = open();
        tick(*view, CVRRepAgeProfile::IDC_AGE_RANGE, true);
        for (int age = 1; age < 100; ++age)
            if (age % 10 != 5)
                add(*view, QString::number(age));
        QVERIFY(view->UpdateData(true));
        const QStringList pages = ReportText(*view).split(QLatin1Char('\f'));
        QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
        QVERIFY(pages[1].contains(QStringLiteral("\n#E#Vacancy Reference: V1 Continued...\n#C#Age Range")));
        // Every band once, in numeric order, whatever page it lands on.
        QStringList labels;
        for (const QString& line : ReportText(*view).split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("#L#")) && !line.startsWith(QStringLiteral("#L#<<")))
                labels << line.mid(3).section(QLatin1Char('|'), 0, 0);
        QCOMPARE(labels.mid(0, 3), (QStringList{"< 1", "1 - 2", "2 - 3"}));
        QCOMPARE(labels.count(QStringLiteral("> 99")), 3); // V1, V2 and V10
        QVERIFY(f->messages.isEmpty());
    }

    // The list opens for editing with its box; a new age takes its place in numeric order,
    // the refusals say why and change nothing.
    void cutOffs_data()
    {
        QTest::addColumn<QString>("typed"); // null: remove with nothing selected
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("after");
        const QStringList defaults{"25", "35", "45", "55", "65"};
        QTest::newRow("added in numeric order") << "40" << QString() << QStringList{"25", "35", "40", "45", "55", "65"};
        QTest::newRow("nothing typed") << "" << "A new value has not been specified" << defaults;
        QTest::newRow("zero") << "0" << "You must specify an age cut-off point greater than zero" << defaults;
        QTest::newRow("already listed") << "35" << "This age is already in the list." << defaults;
        QTest::newRow("nothing selected") << QString() << "A value has not been selected" << defaults;
    }
    void cutOffs()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QStringList, after);
        auto view = open();
        QVERIFY(!view->CutOffs()->isEnabled());
        tick(*view, CVRRepAgeProfile::IDC_AGE_RANGE, true);
        QVERIFY(view->CutOffs()->isEnabled());
        f->messages.clear();
        if (typed.isNull())
            view->GetDlgItem<QAbstractButton>(CVRRepAgeProfile::IDC_REMOVE)->click();
        else
            add(*view, typed);
        QCOMPARE(f->messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(entries(*view), after);
        f->messages.clear();
    }

    // The selected ages go; an empty list is refused when the report is asked for.
    void emptyList()
    {
        auto view = open();
        tick(*view, CVRRepAgeProfile::IDC_AGE_RANGE, true);
        view->CutOffs()->item(1)->setSelected(true);
        view->CutOffs()->item(3)->setSelected(true);
        view->GetDlgItem<QAbstractButton>(CVRRepAgeProfile::IDC_REMOVE)->click();
        QCOMPARE(entries(*view), (QStringList{"25", "45", "65"}));
        view->CutOffs()->selectAll();
        view->GetDlgItem<QAbstractButton>(CVRRepAgeProfile::IDC_REMOVE)->click();
        QCOMPARE(view->CutOffs()->count(), 0);
        f->messages.clear();
        QVERIFY(!view->UpdateData(true));
        QCOMPARE(f->messages, QStringList{QStringLiteral("There are no age cut-offs defined.")});
        f->messages.clear();
    }
};

PERSONNEL_TEST(VRRepAgeProfileTest)
#include "tst_VRRepAgeProfile.moc"
