/*
 * Checks the skills matching report at three levels: the SQL condition made from a list of skills,
 * the finished report, and the list as the user builds it. The matches test calls SkillsCondition
 * directly and runs it in a query of its own, with no view involved. The other tests go through
 * the controls, where add chooses three values and clicks the button. Message boxes do not wait
 * for a user: their texts collect in the company's messages, and questions take their replies from
 * its answers.
 */
#include "JobsCompany.h"
#include "JobsHeadings.h"
#include "MessageBox.h"
#include "RepSkillsMatching.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "ReportFile.h"
#include "TestMain.h"
#include "TotalSets.h"
#include "TypedListCtrl.h"

#include <QTest>
#include <algorithm>

using namespace ReportCriteria;

using Skills = QList<SkillCriterion>;
using Ids = QList<long>;
// Lets a SkillCriterion, and with it the Skills list, travel through a test data column and
// QFETCH. It has to stand outside the class and before the first use of the type there.
Q_DECLARE_METATYPE(SkillCriterion)

// The skills matching report of the fixture company: which employees a list of skills
// finds, the report file against its expected file (the same on every database), and the
// list the user builds.
class RepSkillsMatchingTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

    // Works as a user would, so the view's own rules apply: a skill already listed is refused with
    // a message and the list stays as it was.
    static void add(CRepSkillsMatching& view, const SkillCriterion& skill)
    {
        choose(view, CRepSkillsMatching::IDC_QUALIFICATION, skill.qualification);
        choose(view, CRepSkillsMatching::IDC_SUBJECT, skill.subject);
        choose(view, CRepSkillsMatching::IDC_GRADE, skill.grade);
        view.GetDlgItem<QAbstractButton>(CRepSkillsMatching::IDC_ADD)->click();
    }

private slots:
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddJobsCompanyQualifications(*f);
    }
    void cleanupTestCase() { f.reset(); }
    void cleanup()
    {
        f->unrestrict();
        f->messages.clear();
    }

    void matches_data()
    {
        QTest::addColumn<Skills>("skills");
        QTest::addColumn<bool>("all");
        QTest::addColumn<Ids>("expected");
        // In a skill this value leaves the field open, so {"DEG", any, any} asks for the
        // qualification with whatever subject and grade.
        const QString any = QStringLiteral("<<ALL>>");
        QTest::newRow("a qualification") << Skills{{"DEG", any, any}} << true << Ids{1, 2, 4, 5};
        // One record holds one qualification code, so no single record can meet both skills. The
        // condition has to bring together the separate records of an employee.
        QTest::newRow("two, all of them")
            << Skills{{"DEG", "MATHS", any}, {"O'LEVEL", "ENG", any}} << true << Ids{1};
        // Employee 4 comes in through the degree, 9 through the O'LEVEL and 1 through both.
        QTest::newRow("two, either") << Skills{{"DEG", "MATHS", any}, {"O'LEVEL", "ENG", any}} << false
                                     << Ids{1, 4, 9};
        // In SQL a comparison with an empty text does not find NULL, so the condition has to cover
        // both cases.
        QTest::newRow("no grade: NULL or empty") << Skills{{any, any, "<<BLANK>>"}} << true << Ids{2, 3};
        QTest::newRow("quotes in codes and grade") << Skills{{"HND", "IT'S", "O'K"}} << true << Ids{2};
        // Even a skill with every field open needs a record, because the query reads the
        // qualifications table; an employee without one is not found.
        QTest::newRow("anything") << Skills{{any, any, any}} << true << Ids{1, 2, 3, 4, 5, 6, 9};
        QTest::newRow("a subject and grade, and a qualification")
            << Skills{{any, "MATHS", "B"}, {"DEG", any, any}} << true << Ids{4};
        QTest::newRow("three, any of them")
            << Skills{{"HND", "MATHS", any}, {"DEG", "ENG", "C"}, {"O'LEVEL", "MATHS", "B"}} << false
            << Ids{3, 5, 6};
        QTest::newRow("three, all of them")
            << Skills{{"DEG", any, any}, {"O'LEVEL", any, any}, {"HND", any, any}} << true << Ids{1};
        // Employees 1 and 4 hold DEG in MATHS, as the rows above show, but neither with an A. The
        // result must be an empty list and not an error.
        QTest::newRow("a grade nobody has") << Skills{{"DEG", "MATHS", "A"}} << true << Ids{};
    }
    void matches()
    {
        QFETCH(Skills, skills);
        QFETCH(bool, all);
        QFETCH(Ids, expected);
        CLongTotalSet set;
        // The condition follows WHERE directly, so it must be complete in itself and fit a query
        // on this table. DISTINCT gives an employee with several matching records once, and the
        // name Total is for the recordset, whose m_Total is read below.
        QVERIFY(OpenSet(
            QStringLiteral("SELECT DISTINCT [e-qualifications].[EmpID] AS [Total] FROM [e-qualifications] "
                           "WHERE ") +
                CRepSkillsMatching::SkillsCondition(skills, all),
            &set, CRecordset::forwardOnly, CRecordset::readOnly));
        Ids found;
        for (; !set.IsEOF(); set.MoveNext())
            found << set.m_Total;
        // The query has no ORDER BY, so the database may return the employees in another order
        // than the expected lists.
        std::sort(found.begin(), found.end());
        QCOMPARE(found, expected);
    }

    void reportFile_data()
    {
        QTest::addColumn<Skills>("skills");
        QTest::addColumn<QString>("andOr");
        QTest::addColumn<QString>("department");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QString>("expected");
        // The criteria rows as printed, newest first, and the number of employees found.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("employees");
        const QString any = QStringLiteral("<<ALL>>");
        // A code cell's "<<" is text, not a rule.
        const QString anyCell = CReportFile::TextEscape + any;
        // Each cell ends with a bar, the last one too, so an open skill prints as three escaped
        // cells and three bars.
        const QString anyRow = "#L#" + anyCell + '|' + anyCell + '|' + anyCell + '|';
        // The O'LEVEL is added second and therefore printed first.
        QTest::newRow("all of two") << Skills{{"DEG", "MATHS", any}, {"O'LEVEL", "ENG", any}} << "AND"
                                    << "<<ALL>>" << false << "skills-and.rpt"
                                    << QStringList{"#L#O'LEVEL|ENG|" + anyCell + '|',
                                                   "#L#DEG|MATHS|" + anyCell + '|'}
                                    << 1;
        QTest::newRow("either of two")
            << Skills{{"HND", any, any}, {"O'LEVEL", "MATHS", "B"}} << "OR"
            << "<<ALL>>" << false << "skills-or.rpt"
            << QStringList{"#L#O'LEVEL|MATHS|B|", "#L#HND|" + anyCell + '|' + anyCell + '|'} << 4;
        QTest::newRow("a department") << Skills{{any, any, any}} << "AND"
                                      << "ADM" << false << "skills-adm.rpt" << QStringList{anyRow} << 2;
        // An empty list finds nobody, even under AND, where having no condition could be taken to
        // mean everyone. To ask for everyone, a skill with all fields open is added, as in the row
        // above.
        QTest::newRow("no skills") << Skills{} << "AND"
                                   << "<<ALL>>" << false << "skills-none.rpt" << QStringList() << 0;
        // With a single skill AND and OR find the same employees, so OR changes only the selection
        // line here.
        QTest::newRow("a restricted user")
            << Skills{{any, any, any}} << "OR"
            << "<<ALL>>" << true << "skills-restricted.rpt" << QStringList{anyRow} << 2;
    }
    void reportFile()
    {
        QFETCH(Skills, skills);
        QFETCH(QString, andOr);
        QFETCH(QString, department);
        QFETCH(bool, restricted);
        QFETCH(QString, expected);
        QFETCH(QStringList, rows);
        QFETCH(int, employees);
        if (restricted)
            f->restrict();
        auto view = f->open<CRepSkillsMatching>(QStringLiteral("Skills Matching Report"));
        for (const SkillCriterion& skill : skills)
            add(*view, skill);
        choose(*view, CRepSkillsMatching::IDC_AND_OR, andOr);
        // The title check below knows two departments, ADM and <<ALL>>; a row with another one
        // needs its line added there.
        choose(*view, CReportView::IDC_DEPARTMENT, department);
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        // The title block with its criteria, the criteria heading and rows, an empty line,
        // the results heading; at the end an empty line and the number of employees.
        VERIFY_REPORT_LINES(
            text, QStringList{"#T#Fixture & Sons 100% Ltd", "#T#Skills Matching Report", "",
                              department == "ADM" ? "#E#Department: ADM - Administration"
                                                  : "#E#Department: <<ALL>>",
                              "#E#Location: <<ALL>>",
                              andOr == "OR" ? "#E#Selection Criteria: At least one of the following"
                                            : "#E#Selection Criteria: All of the following",
                              "", JobsHeadings::kSkillsCriteriaHeading} +
                      rows +
                      QStringList{"", JobsHeadings::kSkillsResultsHeading, "...", "",
                                  QStringLiteral("#Z#Number of Employees:|%1|||").arg(employees), ""});
        // The employees found, which the "..." above passes over, are compared here.
        COMPARE_WITH_EXPECTED(text, QStringLiteral("employees/jobs/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    // New skills go on top; a skill already listed is refused, the same codes with another
    // grade are not; Remove asks, removes the selected row and is off when the list is empty.
    void buildingTheList()
    {
        auto view = f->open<CRepSkillsMatching>(QStringLiteral("Skills Matching Report"));
        // These controls belong to the view, so the pointers hold only while it is open.
        auto* list = view->GetDlgItem<CTypedListCtrl>(CRepSkillsMatching::IDC_CRITERIA);
        auto* remove = view->GetDlgItem<QAbstractButton>(CRepSkillsMatching::IDC_REMOVE);
        QCOMPARE(view->GetDlgItem<QComboBox>(CRepSkillsMatching::IDC_AND_OR)->currentText(),
                 QStringLiteral("AND"));
        QVERIFY(!remove->isEnabled());
        add(*view, {"DEG", "MATHS", "A"});
        QVERIFY(remove->isEnabled());
        add(*view, {"DEG", "MATHS", "B"});
        // The same three values as the first skill: refused, although another skill was added in
        // between.
        add(*view, {"DEG", "MATHS", "A"});
        QCOMPARE(f->messages, QStringList{"Entry already exists."});
        // The newest skill is row 0, so grade B stands above grade A.
        QCOMPARE(view->Criteria(), (Skills{{"DEG", "MATHS", "B"}, {"DEG", "MATHS", "A"}}));

        f->messages.clear();
        // Without a selection Remove asks nothing and only tells the user to select a line.
        list->clearSelection();
        remove->click();
        QCOMPARE(f->messages, QStringList{"Please select a line."});

        f->messages.clear();
        // The reply is set before the click, because the question is answered during it. No must
        // leave both skills in place.
        f->answers = {IDNO};
        list->SelectRow(1);
        remove->click();
        QCOMPARE(view->Criteria().size(), 2);
        f->answers = {IDYES};
        // No row is selected again, so this also shows that the refused removal kept the selection
        // on row 1, the skill with grade A.
        remove->click();
        // The messages were not cleared between the two clicks, so the question appears once for
        // each.
        QCOMPARE(f->messages, (QStringList{"Are you sure you want to delete this item?",
                                           "Are you sure you want to delete this item?"}));
        QCOMPARE(view->Criteria(), (Skills{{"DEG", "MATHS", "B"}}));
        // The selection moves to the remaining row, which lets the next click remove it without
        // selecting first.
        QCOMPARE(list->GetSelectedRow(), 0);
        f->answers = {IDYES};
        remove->click();
        QVERIFY(view->Criteria().isEmpty());
        QVERIFY(!remove->isEnabled());
    }
};

PERSONNEL_TEST(RepSkillsMatchingTest)
#include "tst_RepSkillsMatching.moc"
