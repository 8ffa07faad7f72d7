/*
 * Fills one department with 70 more employees, opens the phone list report on it and checks the
 * text twice: as a whole against a stored file, then the first detail row of the second page by
 * itself. The company in f is built once, before the test opens its view.
 */
#include "EmployeeListsCompany.h"
#include "RepPhoneDeptLoc.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"

#include <QTest>

using namespace ReportCriteria;

// A department longer than a page: its rows go on under the repeated header, the group's
// label hidden on the new page as on every row after its first.
class RepPhoneDeptLocPagesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

private slots:
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddEmployeeListRows(*f);
        // Ids 100 to 169. The one arg(id) fills each %1, so employee 100 has the first name No100
        // and the extension 100, which makes every row distinct.
        for (int id = 100; id < 170; ++id)
            f->exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname], [DeptCode], [LocCode], "
                                   "[left], [SecLevel], [intextno]) VALUES (%1, 'Worker', 'No%1', 'PRD', 'LDN', FALSE, "
                                   "5, '%1')")
                        .arg(id));
    }
    void cleanupTestCase() { f.reset(); }

    void groupGoesOnOverThePage()
    {
        auto view = f->open<CRepPhoneDeptLoc>(QStringLiteral("Phone List by Dept/Loc"));
        tick(*view, CRepPhoneDeptLoc::IDC_LINE_BREAKS, true);
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("employees/expected/phonedeptloc-long.rpt"));
        const QStringList pages = text.split(QLatin1Char('\f'));
        QVERIFY(pages.size() > 1);
        // QVERIFY above leaves the test when there is one page, so pages[1] exists here. If no
        // detail row is found, the index is -1 and the check below fails.
        const qsizetype firstRow = pages[1].indexOf(QStringLiteral("\n#L#"));
        QVERIFY(pages[1].mid(firstRow).startsWith(QStringLiteral("\n#L#\u00ACPRD - Production|")));
        QVERIFY(f->messages.isEmpty());
    }
};

PERSONNEL_TEST(RepPhoneDeptLocPagesTest)
#include "tst_RepPhoneDeptLocPages.moc"
