#include "PersonnelFixture.h"
#include "RepHolidayListDate.h"
#include "RepHolidayListEmployee.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"

#include <QTest>

using namespace ReportCriteria;

// The holiday lists of the fixture company against the expected files (the same on every
// database): by date over two weeks of March 2025 (weekends left out, a Friday-to-Monday
// holiday on both weekdays), and by employee over 2025.
class RepHolidayListTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

private slots:
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddAttendanceRows(*f);
        AddHolidayListRows(*f);
    }
    void cleanupTestCase() { f.reset(); }
    void cleanup() { f->unrestrict(); }

    void byDate_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("everyone") << "<<ALL>>"
                                  << "10/03/2025"
                                  << "23/03/2025" << false << "holdate-all.rpt";
        QTest::newRow("blank department") << "<<BLANK>>"
                                          << "10/03/2025"
                                          << "23/03/2025" << false << "holdate-blank.rpt";
        QTest::newRow("a restricted user") << "<<ALL>>"
                                           << "10/03/2025"
                                           << "23/03/2025" << true << "holdate-restricted.rpt";
        QTest::newRow("a weekend alone") << "<<ALL>>"
                                         << "15/03/2025"
                                         << "16/03/2025" << false << "holdate-weekend.rpt";
    }
    void byDate()
    {
        QFETCH(QString, department);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, restricted);
        QFETCH(QString, expected);
        if (restricted)
            f->restrict();
        auto view = f->open<CRepHolidayListDate>(QStringLiteral("Holiday List by Date"));
        choose(*view, CReportView::IDC_DEPARTMENT, department);
        period(*view, start, end);
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("personnel/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    // Employee 1 has two current job rows: each holiday once. Employee 3 has no current job
    // row: listed with an empty post.
    void byEmployee_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<bool>("byName");
        QTest::addColumn<bool>("narrative");
        QTest::addColumn<bool>("leavers");
        QTest::addColumn<QString>("expected");
        QTest::newRow("by id, one post of the current jobs")
            << "<<ALL>>" << false << false << false << "holemp-id.rpt";
        QTest::newRow("by name with narratives and leavers")
            << "<<ALL>>" << true << true << true << "holemp-name-narrative.rpt";
        QTest::newRow("a department with a quote, nothing")
            << "Q'A" << false << false << false << "holemp-qa.rpt";
    }
    void byEmployee()
    {
        QFETCH(QString, department);
        QFETCH(bool, byName);
        QFETCH(bool, narrative);
        QFETCH(bool, leavers);
        QFETCH(QString, expected);
        auto view = f->open<CRepHolidayListEmployee>(QStringLiteral("Holiday List by Employee"));
        choose(*view, CReportView::IDC_DEPARTMENT, department);
        view->CheckRadioButton(
            CRepHolidayListEmployee::IDC_SORT_BY_ID, CRepHolidayListEmployee::IDC_SORT_BY_NAME,
            byName ? CRepHolidayListEmployee::IDC_SORT_BY_NAME : CRepHolidayListEmployee::IDC_SORT_BY_ID);
        tick(*view, CRepHolidayListEmployee::IDC_INCLUDE_NARRATIVE, narrative);
        tick(*view, CRepHolidayListEmployee::IDC_INCLUDE_LEAVERS, leavers);
        period(*view, QStringLiteral("01/01/2025"), QStringLiteral("31/03/2025"));
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("personnel/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }
};

PERSONNEL_TEST(RepHolidayListTest)
#include "tst_RepHolidayList.moc"
