/*
 * Fills a fixture's database with the demonstration data, then reads it back in two ways.
 * CRecruitmentRules answers for applicant statuses and for three filtered action lists, and
 * fx.count takes table-and-condition texts to find rows whose names have no match in their lists.
 * One filter object serves all three loads, so each step changes only the fields that differ from
 * the step before.
 */
#include "CodeListHarness.h"
#include "Demo.h"
#include "RecruitmentRules.h"
#include "TestMain.h"
#include "VRActionFilter.h"

#include <QTest>

// The demonstration company's recruitment: every applicant status, open and closed actions,
// queued letters, analysis codes for its costs, and every name an action, applicant or vacancy holds is in
// its list.
class RecruitmentDemoTest : public QObject
{
    Q_OBJECT

private slots:
    void demoCompanyRecruits()
    {
        CodeListHarness::Fixture fx;
        Demo::fill(*fx.db(), 5);
        CRecruitmentRules rules;
        QSet<QString> statuses;
        // The eight answers collapse into a set, so the comparison fails both when one of the
        // three statuses never occurs and when any applicant gives a fourth text.
        for (long id = 1; id <= 8; ++id)
            statuses << rules.GetApplicantStatusText(id);
        QCOMPARE(statuses, (QSet<QString>{"Pending", "Accepted", "Rejected"}));

        CVRActionFilter filter;
        QList<CVRApplicantAction> actions;
        filter.ClosedState = 0;
        QVERIFY(rules.LoadApplicantActions(filter, actions));
        QVERIFY(!actions.isEmpty());
        filter.ClosedState = 1;
        QVERIFY(rules.LoadApplicantActions(filter, actions));
        QVERIFY(!actions.isEmpty());
        // The 2 replaces the 1 left from the closed load and drops the closed condition, while
        // template mode 0 narrows the list to actions whose attached letter still has to be
        // generated.
        filter.ClosedState = 2;
        filter.TemplateTest = true;
        filter.TemplateMode = 0;
        QVERIFY(rules.LoadApplicantActions(filter, actions));
        QVERIFY(!actions.isEmpty());

        // Each text is a table with the condition for a row that points nowhere, so its count must
        // be 0. An empty response and '<<Applicant rejected>>' are excluded because they need no
        // entry in the response list.
        for (const char* orphans :
             {"[Applicant_Action] WHERE [Action] NOT IN (SELECT [Action] FROM [validVRAction])",
              "[Applicant_Action] WHERE [Response] <> '' AND [Response] <> '<<Applicant rejected>>' AND [Response] NOT "
              "IN (SELECT [Response] FROM [validVRAction_Response])",
              "[Applicant] WHERE [Source] NOT IN (SELECT [Source] FROM [validVRSource])",
              "[Applicant] WHERE [VacancyRef] NOT IN (SELECT [VacancyRef] FROM [Vacancy])",
              "[Vacancy] WHERE [Post] NOT IN (SELECT [keyfield] FROM [v-position])",
              "[Applicant] WHERE [Post] NOT IN (SELECT [keyfield] FROM [v-position])",
              "[validVRAction] WHERE [TriggerDocumentProduction] = TRUE AND [DocumentTemplate] NOT IN (SELECT "
              "[Description] FROM [VRStdDoc])"})
            QCOMPARE(fx.count(QString::fromLatin1(orphans)), 0L);
        QCOMPARE(fx.count(QStringLiteral("[validVRAction_Response]")), 6L);
        // Both analysis codes a recruitment cost needs can be chosen.
        QVERIFY(fx.count(QStringLiteral("[ValidVRAnalysisCode1] WHERE [InUse] = TRUE")) > 0);
        QVERIFY(fx.count(QStringLiteral("[ValidVRAnalysisCode2] WHERE [InUse] = TRUE")) > 0);
        // Checked last so that it covers every load and count above.
        QVERIFY(fx.messages.isEmpty());
    }
};

PERSONNEL_TEST(RecruitmentDemoTest)
#include "tst_RecruitmentDemo.moc"
