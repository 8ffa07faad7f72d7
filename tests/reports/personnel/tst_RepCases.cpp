#include "PersonnelFixture.h"
#include "RepDisciplinary.h"
#include "RepDisciplinarySummary.h"
#include "RepGrievance.h"
#include "RepGrievanceSummary.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "ReportViews.h"
#include "TestMain.h"

#include <QTest>

using namespace ReportCriteria;

// The disciplinary and grievance reports and their summaries of the fixture company for
// 2025 against the expected files (the same on every database): one writer, two sets of
// texts.
class RepCasesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

    template <class View> QString detail(const QString& caption, const QString& department, bool leavers)
    {
        auto view = f->open<View>(caption);
        choose(*view, CReportView::IDC_DEPARTMENT, department);
        tick(*view, View::IDC_INCLUDE_LEAVERS, leavers);
        period(*view, QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025"));
        if (!view->UpdateData(true))
            return QString();
        return ReportText(*view);
    }
    template <class View> QString summary(const QString& caption, int level, bool leavers)
    {
        auto view = f->open<View>(caption);
        view->CheckRadioButton(CReportView::IDC_LEVEL_COMPANY, CReportView::IDC_LEVEL_COMPANY + 2,
                               CReportView::IDC_LEVEL_COMPANY + level);
        tick(*view, View::IDC_INCLUDE_LEAVERS, leavers);
        period(*view, QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025"));
        if (!view->UpdateData(true))
            return QString();
        return ReportText(*view);
    }

private slots:
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddCaseRows(*f);
    }
    void cleanupTestCase() { f.reset(); }
    void cleanup() { f->unrestrict(); }

    // Employee 4 left before the period's end: out without leavers; employee 9 leaves after
    // it: in. The texts show the wrap rule's cases.
    void detail_data()
    {
        QTest::addColumn<bool>("grievance");
        QTest::addColumn<QString>("department");
        QTest::addColumn<bool>("leavers");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("disciplinary, everyone") << false << "<<ALL>>" << false << false << "disc-all.rpt";
        QTest::newRow("disciplinary, leavers in")
            << false << "<<ALL>>" << true << false << "disc-leavers.rpt";
        QTest::newRow("disciplinary, blank department")
            << false << "<<BLANK>>" << false << false << "disc-blank.rpt";
        QTest::newRow("disciplinary, a restricted user")
            << false << "<<ALL>>" << true << true << "disc-restricted.rpt";
        QTest::newRow("grievance, everyone") << true << "<<ALL>>" << false << false << "griev-all.rpt";
        QTest::newRow("grievance, a department") << true << "ADM" << false << false << "griev-adm.rpt";
        QTest::newRow("grievance, a restricted user")
            << true << "<<ALL>>" << true << true << "griev-restricted.rpt";
    }
    void detail()
    {
        QFETCH(bool, grievance);
        QFETCH(QString, department);
        QFETCH(bool, leavers);
        QFETCH(bool, restricted);
        QFETCH(QString, expected);
        if (restricted)
            f->restrict();
        const QString text =
            grievance ? detail<CRepGrievance>(QStringLiteral("Grievance Report"), department, leavers)
                      : detail<CRepDisciplinary>(QStringLiteral("Disciplinary Report"), department, leavers);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("personnel/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    // The summaries count every case, whatever the user may see.
    void summary_data()
    {
        QTest::addColumn<bool>("grievance");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("leavers");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("disciplinary, company") << false << 0 << false << false << "discsum-company.rpt";
        QTest::newRow("disciplinary, departments") << false << 1 << false << false << "discsum-dept.rpt";
        QTest::newRow("disciplinary, departments, a restricted user counts whom he may see")
            << false << 1 << false << true << "discsum-dept-restricted.rpt";
        QTest::newRow("disciplinary, locations with leavers")
            << false << 2 << true << false << "discsum-loc.rpt";
        QTest::newRow("grievance, company") << true << 0 << true << false << "grievsum-company.rpt";
        QTest::newRow("grievance, locations: NULL and empty one row")
            << true << 2 << false << false << "grievsum-loc.rpt";
    }
    void summary()
    {
        QFETCH(bool, grievance);
        QFETCH(int, level);
        QFETCH(bool, leavers);
        QFETCH(bool, restricted);
        QFETCH(QString, expected);
        if (restricted)
            f->restrict();
        const QString text =
            grievance
                ? summary<CRepGrievanceSummary>(QStringLiteral("Grievance Summary Report"), level, leavers)
                : summary<CRepDisciplinarySummary>(QStringLiteral("Disciplinary Summary Report"), level,
                                                   leavers);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("personnel/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    // Every report of the family is found by the shell, so its command is offered.
    void registry_data()
    {
        QTest::addColumn<QString>("viewClass");
        for (const char* name :
             {"CRepAbsenceSummary", "CRepAbsenceSummaryReason", "CRepGenderMix", "CRepDisabled", "CRepEthnic",
              "CRepAttendance", "CRepHolidayListDate", "CRepHolidayListEmployee", "CRepAge", "CRepLOS",
              "CRepBen", "CRepCar", "CRepDisciplinary", "CRepDisciplinarySummary", "CRepGrievance",
              "CRepGrievanceSummary"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void registry()
    {
        QFETCH(QString, viewClass);
        const QByteArray name = viewClass.toLatin1();
        ReportViewFactory make = FindReportView(name.constData());
        QVERIFY(make);
        std::unique_ptr<CView> view(make());
        QCOMPARE(QLatin1String(view->metaObject()->className()), QLatin1String(name));
    }
};

PERSONNEL_TEST(RepCasesTest)
#include "tst_RepCases.moc"
