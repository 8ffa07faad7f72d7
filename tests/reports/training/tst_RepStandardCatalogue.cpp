/*
 * Opens the standard courses report or the standard training needs report through their common
 * base view, sets the one check box they share and compares the text with a stored file. The
 * description lookup for a need's course code is also called directly, without a view. All cases
 * read the same fixture, filled once at the start. The case that inserts rows of its own therefore
 * takes them out again when it ends, so that the stored files of the others still fit.
 */
#include "RepStandardCourses.h"
#include "RepStandardTrainingNeeds.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"
#include "TrainingReportCourses.h"

#include <QTest>

using namespace ReportCriteria;

// The standard courses and standard training needs reports of the fixture's catalogue,
// with and without the entries not in use; a need's course description from the
// catalogue, else from a diaried course, else none.
class RepStandardCatalogueTest : public QObject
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

    void reportFile_data()
    {
        // Chooses the report: false opens the courses, true the training needs. Both then go
        // through the same steps.
        QTest::addColumn<bool>("needs");
        QTest::addColumn<bool>("notInUse");
        // The title block, the criteria line or its empty line, the empty line, the heading
        // (with "In Use" when every row is listed) and a row.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("expected");
        const QStringList courses = TitleBlock(QStringLiteral("Standard Courses Report"));
        const QString coursesHeading = QStringLiteral(
            "#C#Course Code                 ,Description                                             "
            "             ,Administration  ,Provider                                  ,");
        const QStringList needs = TitleBlock(QStringLiteral("Standard Training Needs Report"));
        const QString needsHeading = QStringLiteral(
            "#C#Training Need                                            ,Course Code                "
            "      ,Description                                                               ,");
        QTest::newRow("courses in use")
            << false << false
            << courses + QStringList{"", coursesHeading,
                                     "#L#FIRST AID|First Aid Standard|Internal|Red Cross|",
                                     "#L#FORK|Forklift Driving|External|Lift & Co|"}
            << "standard-courses.rpt";
        // The row shows two things: a course without a provider keeps its place as an empty field
        // between two bars, and the "No" at the end belongs to the extra "In Use" column of the
        // heading.
        QTest::newRow("every course") << false << true
                                      << courses + QStringList{"#E#Including Courses Not In Use", "",
                                                               coursesHeading + QStringLiteral("In Use,"),
                                                               "...", "#L#OLD|Old Course|Internal||No|"}
                                      << "standard-courses-all.rpt";
        // A need without a course is still listed, with its code and description empty.
        QTest::newRow("needs in use")
            << true << false << needs + QStringList{"", needsHeading, "...", "#L#No course|||"}
            << "standard-needs.rpt";
        // OLD is itself a course not in use, as the "every course" row shows, and the need still
        // gets its description. The catalogue lookup does not pass over such entries.
        QTest::newRow("every need") << true << true
                                    << needs + QStringList{"#E#Including Training Needs Not In Use", "",
                                                           needsHeading + QStringLiteral("In Use,"), "...",
                                                           "#L#Old need|OLD|Old Course|No|"}
                                    << "standard-needs-all.rpt";
    }
    void reportFile()
    {
        QFETCH(bool, needs);
        QFETCH(bool, notInUse);
        QFETCH(QStringList, lines);
        QFETCH(QString, expected);
        // Held by the base class, since the check box and the printing are used in the same way
        // for both reports.
        std::unique_ptr<CCatalogueReportView> view;
        if (needs)
            view = f->open<CRepStandardTrainingNeeds>(QStringLiteral("Standard Training Needs Report"));
        else
            view = f->open<CRepStandardCourses>(QStringLiteral("Standard Courses Report"));
        // The box must start clear. This is tested before the tick, because setting it to false
        // would hide a wrong default.
        QVERIFY(!view->IsDlgButtonChecked(CCatalogueReportView::IDC_NOT_IN_USE));
        tick(*view, CCatalogueReportView::IDC_NOT_IN_USE, notInUse);
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        VERIFY_REPORT_LINES(text, lines);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("training/expected/") + expected);
    }

    // Needs naming their course in other letters than the catalogue or the diary, a code
    // with a quote diaried twice, a code nowhere: each need prints the description the
    // database's own match of its code finds, the catalogue's first, else the first diaried.
    void needsOfCodesInOtherCase()
    {
        // The two codes differ only in the case of their letters, and the need below spells the
        // code a third way, so an exact comparison would find neither. The doubled quote is SQL's
        // way of writing one quote inside a string.
        f->exec(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], "
                               "[StartDate], [Status], [Type]) VALUES (9301, 'O''KEEFE 2', 'Second diaried', "
                               "#2025-01-01#, 'Scheduled', 'Ad Hoc'), (9302, 'o''keefe 2', 'First diaried', "
                               "#2026-01-01#, 'Scheduled', 'Ad Hoc')"));
        // The ZZ prefix is what the clean-up looks for, so each need added here has to carry it.
        // One of them is not in use, which is why the box is ticked further down.
        f->exec(QStringLiteral("INSERT INTO [ValidStandardTrainingNeed] ([TrainingNeed], [CourseCode], [InUse]) VALUES "
                               "('ZZ Catalogue in other letters', 'first aid', TRUE), ('ZZ Diaried in other letters', "
                               "'O''Keefe 2', FALSE), ('ZZ Nowhere', 'NO SUCH', TRUE), ('ZZ No code', NULL, TRUE)"));
        // The guard also runs when a failed check returns early from the function. The view is
        // declared after it and is therefore destroyed before the rows are deleted.
        const auto undo = qScopeGuard([&] {
            f->exec(QStringLiteral("DELETE FROM [ValidStandardTrainingNeed] WHERE [TrainingNeed] LIKE 'ZZ %'"));
            // Removes 9301 and 9302. This relies on the fixture's own courses keeping their ids at
            // 9300 or below.
            f->exec(QStringLiteral("DELETE FROM [DiariedCourse] WHERE [DiariedCourseID] > 9300"));
        });
        auto view = f->open<CRepStandardTrainingNeeds>(QStringLiteral("Standard Training Needs Report"));
        tick(*view, CCatalogueReportView::IDC_NOT_IN_USE, true);
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("training/expected/needs-other-case.rpt"));
    }

    void courseDescription_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        // Proves that the catalogue comes first: the diary has the same code with the description
        // "First Aid", and that one must not be returned.
        QTest::newRow("in the catalogue") << "FIRST AID"
                                          << "First Aid Standard";
        QTest::newRow("only diaried") << "POSTPONED"
                                      << "Other Status";
        // An unknown code and, in the next row, an empty one both give an empty description and no
        // message.
        QTest::newRow("nowhere") << "NOWHERE"
                                 << "";
        QTest::newRow("none") << ""
                              << "";
        // A quote would end the string early if the code were put into a query as it stands. This
        // row and the next try it on two different codes.
        QTest::newRow("a quote in the code") << "Q'CODE"
                                             << "Quoted Code";
        QTest::newRow("a quote diaried") << "O'NEIL"
                                         << "Quote's Conference";
    }
    void courseDescription()
    {
        QFETCH(QString, code);
        QFETCH(QString, description);
        // Cleared first, so that the check at the end sees only what this one lookup reports.
        f->messages.clear();
        QCOMPARE(CRepStandardTrainingNeeds::CourseDescription(code), description);
        QVERIFY(f->messages.isEmpty());
    }
};

PERSONNEL_TEST(RepStandardCatalogueTest)
#include "tst_RepStandardCatalogue.moc"
