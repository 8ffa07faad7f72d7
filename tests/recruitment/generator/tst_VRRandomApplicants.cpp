/*
 * Checks the random applicant generator in two ways: as a plain object whose fields are set by
 * hand before Generate, and as a dialog whose controls are filled before UpdateData copies them
 * into the same fields. A new fixture is made before each test function and each data row, and
 * init seeds it with vacancies, an action, a cost type and analysis codes. The expected names and
 * dates in the assertions come from those seeded rows, so a change in init has to be matched
 * there. A separate test draws many numbers from Random to check that they are evenly spread.
 */
#include "SearchWindowFixture.h"
#include "TestMain.h"
#include "VRRandomApplicantGenerator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <cmath>

// The random applicant generator on a vacancy with a first action, the costs' codes in use
// known: what it writes and what its dialog refuses.
class VRRandomApplicantsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SearchWindowFixture> fx;

private slots:
    void init()
    {
        fx = std::make_unique<SearchWindowFixture>();
        // V1 is open, and its closing date of 29 February 2024 is the date generates looks for on
        // each first action. V2 is closed and has no date, so a dialog that offered closed
        // vacancies would have a wrong one to choose.
        fx->exec(
            QStringLiteral("INSERT INTO [Vacancy] ([VacancyRef], [Post], [Status], [ClosingDate]) VALUES "
                           "('V1', 'Clerk', 'OPEN', #2024-02-29#), ('V2', 'Driver', 'CLOSED', NULL)"));
        fx->exec(QStringLiteral(
            "INSERT INTO [validVRAction] ([Action], [InUse], [Type], [TriggerImmediateFollowOn], "
            "[TriggerDocumentProduction], [ChangeDefaultTime], [DefaultActionTime], "
            "[MaximumActionTime]) VALUES ('Acknowledge', TRUE, 'NRR', FALSE, FALSE, FALSE, 0, 0)"));
        // The cost types already present are put out of use before Travel is added, so a random
        // choice among those in use has one outcome and the test can compare with an exact name.
        fx->exec(QStringLiteral("UPDATE [ValidVRCostType] SET [InUse] = FALSE"));
        fx->exec(
            QStringLiteral("INSERT INTO [ValidVRCostType] ([CostType], [InUse]) VALUES ('Travel', TRUE)"));
        // A9 is there to be passed over: a generator that ignored InUse would sooner or later
        // write it and fail the comparison of the cost fields.
        fx->exec(QStringLiteral(
            "INSERT INTO [ValidVRAnalysisCode1] ([AnalysisCode1], [InUse]) VALUES ('A1', TRUE), "
            "('A9', FALSE)"));
    }
    void cleanup() { fx.reset(); }

    void generates_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("costs");
        QTest::addColumn<int>("maxCosts");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // The dates as the dialog gives them: the stored form with its time part.
        QTest::newRow("with costs") << 40 << true << 3 << "2024-01-10 00:00:00"
                                    << "2024-01-20 00:00:00";
        // Asking for no applicants is a valid request: Generate returns 0 and the Applicant table
        // must stay empty.
        QTest::newRow("none") << 0 << true << 3 << "2024-01-10 00:00:00"
                              << "2024-01-20 00:00:00";
        // Empty dates are paired with costs off, where no cost is written and so no date is
        // compared.
        QTest::newRow("costs off") << 6 << false << 5 << ""
                                   << "";
        QTest::newRow("at most no costs") << 5 << true << 0 << "2024-01-10 00:00:00"
                                          << "2024-01-20 00:00:00";
        // A range that starts and ends on the same day must still yield that day.
        QTest::newRow("one day") << 12 << true << 2 << "2024-01-15 00:00:00"
                                 << "2024-01-15 00:00:00";
    }

    // N applicants on the vacancy, each with a made-up name and address, the first action,
    // and costs within the number, dates and amounts asked.
    void generates()
    {
        QFETCH(int, count);
        QFETCH(bool, costs);
        QFETCH(int, maxCosts);
        QFETCH(QString, from);
        QFETCH(QString, to);
        CVRRandomApplicantGenerator generator;
        generator.m_strVacancyRef = QStringLiteral("V1");
        generator.m_strFirstAction = QStringLiteral("Acknowledge");
        generator.m_nCount = count;
        generator.m_bRandomCosts = costs;
        generator.m_nMaxCosts = maxCosts;
        generator.m_strDateFrom = from;
        generator.m_strDateTo = to;
        QCOMPARE(generator.Generate(), count);

        // Each row comes back as one string with | between the columns, so the indexes below
        // follow this SELECT: a[1] is VacancyRef, a[5] KnownAs, a[10] Postcode, a[11] DateOfBirth.
        // A column added in the middle shifts those after it.
        const QStringList applicants = fx->rows(QStringLiteral(
            "SELECT [ApplicantID], [VacancyRef], [Post], [Surname], [Forename], [KnownAs], [Title], "
            "[Address1], "
            "[Address2], [Address3], [Postcode], [DateOfBirth] FROM [Applicant] ORDER BY [ApplicantID]"));
        QCOMPARE(applicants.size(), count);
        // The number in the first half runs from 0 to 29 without a leading zero: AB7 3CD and AB29
        // 3CD match, AB30 3CD and AB07 3CD do not.
        const QRegularExpression postcode(QStringLiteral("^[A-Z]{2}([0-9]|[12][0-9]) [0-9][A-Z]{2}$"));
        // The house number runs from 1 to 200 without a leading zero, followed by two words of
        // letters.
        const QRegularExpression street(
            QStringLiteral("^([1-9]|[1-9][0-9]|1[0-9][0-9]|200) [A-Za-z]+ [A-Za-z]+$"));
        for (const QString& line : applicants) {
            const QStringList a = line.split(QLatin1Char('|'));
            QCOMPARE(a[1], QStringLiteral("V1"));
            QCOMPARE(a[2], QStringLiteral("Clerk"));
            QVERIFY(!a[3].isEmpty() && !a[4].isEmpty() && !a[6].isEmpty());
            QCOMPARE(a[5], a[4]);
            QVERIFY2(street.match(a[7]).hasMatch(), qPrintable(a[7]));
            QVERIFY(!a[8].isEmpty() && !a[9].isEmpty());
            QVERIFY2(postcode.match(a[10]).hasMatch(), qPrintable(a[10]));
            QVERIFY(a[11].isEmpty());
        }
        QCOMPARE(fx->rows(QStringLiteral(
                              "SELECT [ApplicantID] FROM [Applicant_Action] WHERE [Action] = 'Acknowledge' "
                              "AND [ActionDate] = #2024-02-29#"))
                     .size(),
                 count);

        const QStringList written =
            fx->rows(QStringLiteral("SELECT [ApplicantID], [VacancyRef], [Date], [Cost], [CostType], "
                                    "[AnalysisCode1], [AnalysisCode2], "
                                    "[Description], [Notes] FROM [Applicant_Cost]"));
        if (!costs || maxCosts == 0)
            QVERIFY(written.isEmpty());
        QHash<QString, int> perApplicant;
        const QDate first = QDate::fromString(from.left(10), Qt::ISODate);
        // The To date is outside the range when it differs from the From date: 10 to 20 January
        // allows the 10th to the 19th. For equal dates the same subtraction would end the range
        // before it starts, so the one day is kept.
        const QDate last = from == to ? first : QDate::fromString(to.left(10), Qt::ISODate).addDays(-1);
        for (const QString& line : written) {
            const QStringList c = line.split(QLatin1Char('|'));
            ++perApplicant[c[0]];
            QCOMPARE(c[1], QStringLiteral("V1"));
            // Stored as every recruitment date, so a search of that day finds it.
            QVERIFY2(c[2].size() >= 19 && c[2].mid(10, 9) == QStringLiteral(" 00:00:00"), qPrintable(c[2]));
            const QDate date = QDate::fromString(c[2].left(10), Qt::ISODate);
            QVERIFY2(date >= first && date <= last, qPrintable(c[2]));
            const double amount = c[3].toDouble();
            QVERIFY2(amount >= 0 && amount <= 99.99, qPrintable(c[3]));
            // Whole pence, as typed amounts are: never 0.35000000000000003.
            QVERIFY2(std::round(amount * 100) / 100 == amount, qPrintable(c[3]));
            // The fields from index 4 on are CostType to Notes. Travel and A1 are the values init
            // put in use, the second analysis code stays empty, and the last two are fixed texts.
            QCOMPARE(c.mid(4), (QStringList{"Travel", "A1", "", "test description", "test notes"}));
        }
        // An applicant without costs has no entry in the hash, so none at all is accepted and just
        // the upper limit is checked.
        for (auto it = perApplicant.cbegin(); it != perApplicant.cend(); ++it)
            QVERIFY(it.value() <= maxCosts);
        // Small runs could by chance produce no cost. With 40 applicants and up to 3 costs each,
        // an empty table means that costs are not being written.
        if (count == 40)
            QVERIFY(!written.isEmpty());
    }

    // Every value from 0 to n - 1 comes up, about equally often; nothing else does.
    void randomIsUniform()
    {
        CVRRandomApplicantGenerator generator;
        generator.Seed(7);
        // Random gives 0 for an empty or negative range as well as for a range of one, so a caller
        // cannot tell from the result that there was nothing to choose from.
        for (int n : {0, -3, 1})
            QCOMPARE(generator.Random(n), 0);
        for (int n : {2, 26, 30}) {
            QList<int> counts(n, 0);
            // With 2000 draws for each possible value the expected count is 2000 whatever n is, so
            // one pair of bounds serves the three sizes. The standard deviation is below 45, which
            // puts the margin of 300 more than six deviations away.
            const int draws = 2000 * n;
            for (int i = 0; i < draws; ++i) {
                const int k = generator.Random(n);
                QVERIFY(k >= 0 && k < n);
                ++counts[k];
            }
            for (int k = 0; k < n; ++k)
                QVERIFY2(counts[k] > 1700 && counts[k] < 2300,
                         qPrintable(QStringLiteral("%1 of %2: %3").arg(k).arg(n).arg(counts[k])));
        }
    }

    void dialogRefuses_data()
    {
        QTest::addColumn<bool>("vacancyOpen");
        QTest::addColumn<bool>("costs");
        QTest::addColumn<QString>("maxCosts");
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("actionChosen");
        QTest::addColumn<QString>("message"); // empty: accepted
        // 100 is the highest number of costs accepted; the next row tries 101.
        QTest::newRow("accepted") << true << true << "100"
                                  << "10/01/2024" << true << "";
        QTest::newRow("too many costs") << true << true << "101"
                                        << "10/01/2024" << true << "Please enter an integer between 0 and 100.";
        QTest::newRow("no open vacancy") << false << false << "1"
                                         << "" << true << "Vacancy Reference must be entered.";
        QTest::newRow("first action not chosen") << true << false << "1"
                                                 << "" << false << "First Action must be entered.";
        QTest::newRow("costs need dates") << true << true << "1"
                                          << "" << true << "From Date must be entered.";
        QTest::newRow("dates unused without costs") << true << false << "1"
                                                    << "" << true << "";
    }

    // Only open vacancies are offered; the dialog refuses with the first fault it meets.
    void dialogRefuses()
    {
        QFETCH(bool, vacancyOpen);
        QFETCH(bool, costs);
        QFETCH(QString, maxCosts);
        QFETCH(QString, from);
        QFETCH(bool, actionChosen);
        QFETCH(QString, message);
        // This leaves no open vacancy, and it has to happen before Create for the dialog to find
        // none.
        if (!vacancyOpen)
            fx->exec(QStringLiteral("UPDATE [Vacancy] SET [Status] = 'CLOSED'"));
        CVRRandomApplicantGenerator generator;
        QVERIFY(generator.Create());
        generator.GetDlgItem<QCheckBox>(CVRRandomApplicantDlg::IDC_RANDOM_COSTS)->setChecked(costs);
        // Called by hand because setChecked does not emit clicked, as a user's click would.
        generator.EnableCostControls();
        QCOMPARE(generator.GetDlgItem(CVRRandomApplicantDlg::IDC_MAX_COSTS)->isEnabled(), costs);
        // The first action starts with no choice: it decides every applicant made.
        auto* action = generator.GetDlgItem<QComboBox>(CVRRandomApplicantDlg::IDC_FIRST_ACTION);
        QCOMPARE(action->currentIndex(), -1);
        if (actionChosen)
            action->setCurrentIndex(action->findText(QStringLiteral("Acknowledge")));
        generator.GetDlgItem<QLineEdit>(CVRRandomApplicantDlg::IDC_COUNT)->setText(QStringLiteral("3"));
        generator.GetDlgItem<QLineEdit>(CVRRandomApplicantDlg::IDC_MAX_COSTS)->setText(maxCosts);
        generator.GetDlgItem<QLineEdit>(CVRRandomApplicantDlg::IDC_DATE_FROM)->setText(from);
        generator.GetDlgItem<QLineEdit>(CVRRandomApplicantDlg::IDC_DATE_TO)
            ->setText(QStringLiteral("20/01/2024"));
        fx->boxes->messages.clear();
        QCOMPARE(generator.UpdateData(true), message.isEmpty());
        // Exactly one message is expected on a refusal, so the check must stop at the first fault.
        QCOMPARE(fx->boxes->messages, message.isEmpty() ? QStringList() : QStringList{message});
        if (message.isEmpty()) {
            // The test chooses no vacancy, so V1 must have been selected by the dialog itself.
            QCOMPARE(generator.m_strVacancyRef, QStringLiteral("V1"));
            QCOMPARE(generator.m_strFirstAction, QStringLiteral("Acknowledge"));
            QCOMPARE(generator.m_nCount, 3);
            // The date typed day first, 10/01/2024, must arrive in the stored form that generates
            // passes in by hand.
            if (costs) {
                QCOMPARE(generator.m_strDateFrom, QStringLiteral("2024-01-10 00:00:00"));
                QCOMPARE(generator.m_strDateTo, QStringLiteral("2024-01-20 00:00:00"));
            }
        }
    }
};

PERSONNEL_TEST(VRRandomApplicantsTest)
#include "tst_VRRandomApplicants.moc"
