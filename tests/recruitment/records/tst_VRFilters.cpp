/*
 * Checks the SQL fragments that the action, applicant and vacancy filters build from their fields.
 * GetWhere returns the condition text and fills a vector with the values for its ? placeholders,
 * while GetOrderBy returns the sort text. The data rows fix these outputs for chosen field values.
 * The action test goes further and hands its filter to CVRApplicantActionWithNameSet, which it
 * then opens. A last test covers the texts of single applicant and action records and the clearing
 * of fields in Normalise.
 */
#include "CodeListHarness.h"
#include "RecruitmentRules.h"
#include "TestMain.h"
#include "VRActionFilter.h"
#include "VRApplicantActionWithNameSet.h"
#include "VRApplicantFilter.h"
#include "VRVacancyFilter.h"

#include <QTest>

// The three list filters: the WHERE and ORDER BY texts they write, and that the database
// takes them as written.
class VRFiltersTest : public QObject
{
    Q_OBJECT

    static QStringList boundTexts(const std::vector<QVariant>& values)
    {
        // Turns bound values into texts so that one comparison with a QStringList checks their
        // content, number and order.
        QStringList texts;
        for (const QVariant& value : values)
            texts << value.toString();
        return texts;
    }

private slots:
    void actionFilterTexts_data()
    {
        // The values of each data row follow these columns in order, and the names must match
        // those fetched or tested in actionFilterTexts.
        QTest::addColumn<long>("applicant");
        QTest::addColumn<QString>("vacancy");
        QTest::addColumn<int>("closed");
        QTest::addColumn<QString>("dateTo");
        QTest::addColumn<bool>("templateTest");
        QTest::addColumn<int>("templateMode");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QList<int>>("sort");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("orderBy");

        // Here -1, 2 and the empty texts each mean no condition, and an empty sort list gives an
        // empty ORDER BY text.
        QTest::newRow("reset filter writes nothing") << -1L << "" << 2 << "" << false << 2 << "" << QList<int>{} << true
                                                     << "" << "";
        // Sort codes 9 and 2 become [ActionDate] and [Action] in the order given, and the single
        // direction flag is repeated on both columns.
        QTest::newRow("one applicant's open actions, latest first")
            << 12L << "" << 0 << "" << false << 2 << "" << QList<int>{9, 2} << false
            << "([Applicant_Action].[ApplicantID] = 12) AND ([Closed] = FALSE)" << "[ActionDate] DESC, [Action] DESC";
        // The vacancy stands in the text as ? and its value is bound, so its quote needs no
        // escaping. Template mode 0 adds nothing because the template test is off.
        QTest::newRow("closed actions of a vacancy with a quote")
            << -1L << "O'NEIL-1" << 1 << "2000-04-19" << false << 0 << "" << QList<int>{1, 14, 16} << true
            << "([Applicant_Action].[VacancyRef] = ?) AND ([Closed] = TRUE) AND ([ActionDate] <= #2000-04-19#)"
            << "[Applicant_Action].[ID] ASC, [Surname] ASC, [OtherNames] ASC";
        QTest::newRow("letters still to produce") << -1L << "" << 2 << "" << true << 0 << "" << QList<int>{} << true
                                                  << "([TemplateAttached] = TRUE AND [NeedToGenerate] = TRUE)" << "";
        QTest::newRow("letters produced") << -1L << "" << 2 << "" << true << 1 << "" << QList<int>{7} << true
                                          << "([TemplateAttached] = TRUE AND [NeedToGenerate] = FALSE)"
                                          << "[NeedToGenerate] ASC";
        // Mode 2 asks only for an attached template, whatever its NeedToGenerate. The pattern is
        // bound with its % as typed.
        QTest::newRow("any letter, by pattern") << -1L << "" << 2 << "" << true << 2 << "Offer%" << QList<int>{}
                                                << true << "([TemplateAttached] = TRUE) AND ([DocTemplate] LIKE ?)"
                                                << "";
        QTest::newRow("pattern applies without the template test")
            << -1L << "" << 2 << "" << false << 0 << "In%" << QList<int>{} << true << "([DocTemplate] LIKE ?)" << "";
        // Text that cannot be read as a date is written as NULL. A comparison with NULL is never
        // true in SQL, so the list comes out empty instead of unfiltered, and the typed text
        // appears neither in the condition nor among the bound values.
        QTest::newRow("a date that is no date matches nothing")
            << -1L << "" << 2 << "2000-01-01#) OR (1=1" << false << 2 << "" << QList<int>{} << true
            << "([ActionDate] <= NULL)" << "";
    }

    void actionFilterTexts()
    {
        QFETCH(long, applicant);
        QFETCH(QString, vacancy);
        QFETCH(int, closed);
        QFETCH(QString, dateTo);
        QFETCH(bool, templateTest);
        QFETCH(int, templateMode);
        QFETCH(QString, pattern);
        QFETCH(QList<int>, sort);
        QFETCH(bool, ascending);
        CVRActionFilter filter;
        filter.ApplicantID = applicant;
        filter.VacancyRef = vacancy;
        filter.ClosedState = closed;
        filter.ActionDateTo = dateTo;
        filter.TemplateTest = templateTest;
        filter.TemplateMode = templateMode;
        filter.TemplatePattern = pattern;
        filter.SortColumns = sort;
        filter.Ascending = ascending;
        // The typed values are bound, as given.
        std::vector<QVariant> values;
        QTEST(filter.GetWhere(values), "where");
        QStringList given;
        // Vacancy comes before pattern because the placeholders are positional and the vacancy
        // condition stands first in the WHERE text. The applicant number and the date are written
        // into the text itself, so they are not expected here.
        for (const QString& typed : {vacancy, pattern})
            if (!typed.isEmpty())
                given << typed;
        QCOMPARE(boundTexts(values), given);
        QTEST(filter.GetOrderBy(), "orderBy");

        // The joined set takes the texts as they are, and the database runs them.
        CodeListHarness::Fixture fx;
        CVRApplicantActionWithNameSet set;
        // The set must take over the bound values along with the text, or the placeholders in
        // m_strFilter would have nothing to fill them.
        set.SetFilter(filter);
        QCOMPARE(boundTexts(set.m_params), given);
        // Emptied so that the second GetWhere starts from the same state as the first.
        values.clear();
        const QString where = filter.GetWhere(values);
        // The join between action and applicant leads, and the filter's conditions follow after
        // AND. With no conditions the AND is left out too, so the reset filter leaves the join
        // alone.
        QCOMPARE(set.m_strFilter, QStringLiteral("[Applicant_Action].[ApplicantID] = [Applicant].[ApplicantID]") +
                                      (where.isEmpty() ? QString() : QStringLiteral(" AND ") + where));
        // A successful opening is what shows that the database accepts the text; the rows
        // themselves are not looked at.
        QVERIFY(OpenSet(QString(), &set, CRecordset::forwardOnly, CRecordset::readOnly));
        QVERIFY(fx.messages.isEmpty());
    }

    void applicantFilterTexts_data()
    {
        QTest::addColumn<long>("applicant");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<bool>("rejected");
        QTest::addColumn<QString>("vacancy");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("orderBy");
        // Zero counts as an applicant number, unlike the negative numbers in the other data rows,
        // which add no condition.
        QTest::newRow("applicant 0 is still one applicant")
            << 0L << "" << true << "" << 1 << true << "([ApplicantID] = 0)" << QStringList() << "[ApplicantID] ASC";
        // The typed * becomes the SQL wildcard %, so O'Br* is bound as O'Br%. Code 3 sorts by
        // three name columns, each with its own DESC.
        QTest::newRow("surname with a quote and a star")
            << -1L << "O'Br*" << true << "" << 3 << false << "([Surname] LIKE ?)" << QStringList{"O'Br%"}
            << "[Surname] DESC, [Forename] DESC, [OtherNames] DESC";
        // Only the vacancy is bound: [Rejected] = FALSE is written out in the text, and <<ALL>>
        // adds neither a condition nor a value.
        QTest::newRow("<<ALL>> means any surname, rejected left out")
            << -1L << "<<ALL>>" << false << "V1" << 4 << true << "([Rejected] = FALSE) AND ([VacancyRef] = ?)"
            << QStringList{"V1"}
            << "[Rejected] ASC, [Accepted] ASC";
        QTest::newRow("vacancy sort") << -5L << "" << true << "" << 5 << true << "" << QStringList() << "[VacancyRef] ASC";
        QTest::newRow("rejection reason") << -1L << "" << true << "" << 6 << false << "" << QStringList()
                                          << "[RejectionReason] DESC";
        QTest::newRow("rejected first") << -1L << "" << true << "" << 7 << true << "" << QStringList() << "[Rejected] ASC";
        QTest::newRow("no sort") << -1L << "" << true << "" << 0 << true << "" << QStringList() << "";
    }

    // Compares texts only and opens no database, unlike the action test.
    void applicantFilterTexts()
    {
        QFETCH(long, applicant);
        QFETCH(QString, surname);
        QFETCH(bool, rejected);
        QFETCH(QString, vacancy);
        QFETCH(int, code);
        QFETCH(bool, ascending);
        CVRApplicantFilter filter;
        filter.SetApplicantID(applicant);
        filter.SetSurnamePattern(surname);
        filter.SetIncludeRejected(rejected);
        filter.SetVacancyRef(vacancy);
        filter.SetSort(code, ascending);
        std::vector<QVariant> values;
        QTEST(filter.GetWhere(values), "where");
        QTEST(boundTexts(values), "values");
        QTEST(filter.GetOrderBy(), "orderBy");
    }

    void vacancyFilterTexts_data()
    {
        QTest::addColumn<QString>("ref");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("department");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("orderBy");
        // The reference is matched with LIKE and the status with =. Only the * is translated, so
        // N*% is bound as N%%, the typed % staying as it was.
        QTest::newRow("typed reference and status") << "N*%" << "OPEN" << "<<ALL>>" << 1 << true
                                                    << "([VacancyRef] LIKE ?) AND ([Status] = ?)"
                                                    << QStringList{"N%%", "OPEN"}
                                                    << "[VacancyRef] ASC";
        QTest::newRow("everything any") << "<<ALL>>" << "<<ALL>>" << "<<ALL>>" << 0 << true << "" << QStringList()
                                        << "";
        // The department is compared with =, and its & and quote reach the bound value unchanged.
        QTest::newRow("department with a quote, by status")
            << "" << "" << "R&D'S" << 5 << false << "([Department] = ?)" << QStringList{"R&D'S"} << "[Status] DESC";
        // Code 9 gives an empty sort text, just as code 0 does.
        QTest::newRow("unknown sort code") << "" << "" << "" << 9 << true << "" << QStringList() << "";
    }

    void vacancyFilterTexts()
    {
        QFETCH(QString, ref);
        QFETCH(QString, status);
        QFETCH(QString, department);
        QFETCH(int, code);
        QFETCH(bool, ascending);
        CVRVacancyFilter filter;
        filter.SetRefPattern(ref);
        filter.SetStatus(status);
        filter.SetDepartment(department);
        // Post stays at <<ALL>> for every data row, so none of them expects a condition on it.
        filter.SetPost(QStringLiteral("<<ALL>>"));
        filter.SetSort(code, ascending);
        std::vector<QVariant> values;
        QTEST(filter.GetWhere(values), "where");
        QTEST(boundTexts(values), "values");
        QTEST(filter.GetOrderBy(), "orderBy");
    }

    void recordTexts()
    {
        // The display name is the surname, a comma and the forename. Other names follow after a
        // space only when there are some, so no trailing space is left.
        CVRApplicant applicant;
        applicant.Surname = QStringLiteral("Smith");
        applicant.Forename = QStringLiteral("John");
        QCOMPARE(applicant.GetDisplayName(), QStringLiteral("Smith, John"));
        applicant.OtherNames = QStringLiteral("Paul");
        QCOMPARE(applicant.GetDisplayName(), QStringLiteral("Smith, John Paul"));
        QCOMPARE(applicant.GetStatusText(), QStringLiteral("Pending"));
        applicant.Accepted = true;
        QCOMPARE(applicant.GetStatusText(), QStringLiteral("Accepted"));
        // Accepted is still true here, which shows that Rejected takes precedence when both flags
        // are set.
        applicant.Rejected = true;
        QCOMPARE(applicant.GetStatusText(), QStringLiteral("Rejected"));

        CVRApplicantAction action;
        // With no template attached, Normalise clears the template name, the produced date and the
        // NeedToGenerate flag. Closed is not set here, and the response and closing date are
        // emptied as well, after which the action can still take a response.
        action.TemplateAttached = false;
        action.NeedToGenerate = true;
        action.DocTemplate = QStringLiteral("Offer");
        action.DateProduced = QStringLiteral("2000-01-01");
        action.Response = QStringLiteral("Yes");
        action.ClosedDate = QStringLiteral("2000-01-02");
        action.ResponseReqd = true;
        action.Normalise();
        QCOMPARE(action.DocTemplate, QString());
        QCOMPARE(action.DateProduced, QString());
        QVERIFY(!action.NeedToGenerate);
        QCOMPARE(action.Response, QString());
        QCOMPARE(action.ClosedDate, QString());
        QVERIFY(action.CanRespond());
        // When no response is required, Normalise writes "-" in place of the empty response and
        // CanRespond turns false.
        action.ResponseReqd = false;
        action.Normalise();
        QCOMPARE(action.Response, QStringLiteral("-"));
        QVERIFY(!action.CanRespond());
    }
};

PERSONNEL_TEST(VRFiltersTest)
#include "tst_VRFilters.moc"
