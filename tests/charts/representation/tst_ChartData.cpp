/*
 * Opens charts against a test fixture's company and compares their figures, legends and labels
 * with expected text. Small helpers fill a CChartParameters with the date, codes, level and, for
 * ethnic and age charts, ready-made SQL. The data function stores these per row, and the test
 * opens the chart from them and reads it back as text. Further tests change the data during
 * counting, break one band's statement, put a quote in a category name, and compare the ethnic SQL
 * condition as a plain string.
 */
#include "AgeProfileDlg.h"
#include "ChangeBetweenStatements.h"
#include "ChartFixture.h"
#include "EthnicDlg.h"
#include "TestMain.h"

#include <utility>

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QPieSeries>
#include <QTest>

using EthnicEntries = QList<std::pair<QString, bool>>;

// The charts' figures for the small company, at company, department and location level;
// the same on both engines.
class ChartDataTest : public QObject
{
    Q_OBJECT

    static CChartParameters Criteria(const QString& dept, const QString& loc, int level = 0)
    {
        // Level 0 asks for the whole company, 1 for a split by department and 2 by location. The
        // split rows pass empty codes, while the others name a code, "<<ALL>>" or "<<BLANK>>".
        CChartParameters values;
        values.reportDate = ChartFixture::kReportDate;
        values.deptCode = dept;
        values.locCode = loc;
        values.level = level;
        return values;
    }

    // The ethnic dialogs' statements with their first ticks: every category but "<<BLANK>>"
    // and "British".
    static CChartParameters Ethnic(CChartParameters values)
    {
        // The ticks must agree with the expected figures below: with blank and British unticked,
        // the company's 2 + 2 people fall outside and the 2 Irish and 1 Other inside, giving "4
        // 3".
        const QString condition = EthnicCondition(
            {{QStringLiteral("<<BLANK>>"), false}, {QStringLiteral("British"), false}, {QStringLiteral("Irish"), true},
             {QStringLiteral("Other"), true}});
        // The date, codes and level are taken from values as they stand now, so fill them in
        // before calling this; changing them afterwards does not change the statements.
        values.chartStatement = EthnicChartStatement(condition, values.reportDate, values.deptCode, values.locCode);
        values.companyStatement = EthnicCompanyStatement(condition, values.reportDate);
        values.levelStatement = EthnicLevelStatement(condition, values.reportDate, values.level);
        return values;
    }

    // Statements and labels go together by index: the band counted by statement i is named by
    // label i. Ages are reckoned with today's date, passed separately from the report date.
    static CChartParameters Ages(CChartParameters values, const QList<int>& cutOffs)
    {
        const AgeBands bands =
            BuildAgeBands(cutOffs, QDate::currentDate(), values.reportDate, values.deptCode, values.locCode);
        values.bandStatements = bands.statements;
        values.bandLabels = bands.labels;
        return values;
    }

    // The values the chart drew, set by set, as DescribeChart writes them.
    static QStringList DrawnSets(QChart* chart)
    {
        // A pie gives one entry and a bar series one per bar set. Series of other kinds are passed
        // over, so a chart holding nothing else gives an empty list.
        QStringList sets;
        for (QAbstractSeries* series : chart->series()) {
            if (auto* pie = qobject_cast<QPieSeries*>(series)) {
                QStringList values;
                for (QPieSlice* slice : pie->slices())
                    values << QString::number(slice->value());
                sets << values.join(QLatin1Char(' '));
            } else if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
                for (QBarSet* set : bars->barSets()) {
                    QStringList values;
                    for (int i = 0; i < set->count(); ++i)
                        values << QString::number(set->at(i));
                    sets << values.join(QLatin1Char(' '));
                }
            }
        }
        return sets;
    }

private slots:
    // QTest finds this function by its "_data" suffix and runs it before chartFigures, which then
    // runs once for each row.
    void chartFigures_data()
    {
        // The dialogs' statements hold the logged-in user's access: built as the fixture's user.
        ChartFixture statements;
        // QTest checks a cell's type against its column at run time, so the command numbers need
        // their "u" suffix and the dialog numbers must stay plain int.
        QTest::addColumn<QString>("view");
        QTest::addColumn<unsigned>("command");
        QTest::addColumn<int>("dialog");
        QTest::addColumn<CChartParameters>("values");
        QTest::addColumn<QString>("expected");
        const QString all = QStringLiteral("<<ALL>>");
        const QString blank = QStringLiteral("<<BLANK>>");

        QTest::newRow("gender, company") << "CChartGenderMixView" << 32872u << 305 << Criteria(all, all)
                                         << "set 0: 3 4\nlegend: Males: 3 | Females: 4";
        QTest::newRow("gender, department D1") << "CChartGenderMixView" << 32872u << 305
                                               << Criteria(QStringLiteral("D1"), all)
                                               << "set 0: 2 1\nlegend: Males: 2 | Females: 1";
        // "<<BLANK>>" picks the people with no location. The 0 and 1 here are the first column of
        // the "gender by location" row.
        QTest::newRow("gender, blank location") << "CChartGenderMixView" << 32872u << 305 << Criteria(all, blank)
                                                << "set 0: 0 1\nlegend: Males: 0 | Females: 1";
        QTest::newRow("gender by level, company")
            << "CChartGenderMixDeptLocView" << 32874u << 308 << Criteria(QString(), QString(), 0)
            << "set 0: 3\nset 1: 4\nlegend: Males: 3 | Females: 4";
        // Read the sets downwards: the blank department has 1 man and 0 women, D1 has 2 and 1, D2
        // has 0 and 3. The legend gives the sums across, 3 and 4, and D1 agrees with its own row
        // above.
        QTest::newRow("gender by department")
            << "CChartGenderMixDeptLocView" << 32874u << 308 << Criteria(QString(), QString(), 1)
            << "set 0: 1 2 0\nset 1: 0 1 3\nlabels: <<BLANK>> D1 D2\nlegend: Males: 3 | Females: 4";
        QTest::newRow("gender by location")
            << "CChartGenderMixDeptLocView" << 32874u << 308 << Criteria(QString(), QString(), 2)
            << "set 0: 0 2 1\nset 1: 1 2 1\nlabels: <<BLANK>> L1 L2\nlegend: Males: 3 | Females: 4";
        QTest::newRow("disabled, company")
            << "CChartDisabledView" << 32877u << 309 << Criteria(all, all)
            << "set 0: 2 5\nlegend: Disabled Employees: 2 | Employees Not Disabled: 5";
        QTest::newRow("disabled by department")
            << "CChartDisabledDeptLocView" << 32878u << 310 << Criteria(QString(), QString(), 1)
            << "set 0: 0 1 1\nset 1: 1 2 2\nlabels: <<BLANK>> D1 D2\n"
               "legend: Disabled Employees: 2 | Employees Not Disabled: 5";
        QTest::newRow("ethnic, company")
            << "CChartEthnicView" << 32875u << 312 << Ethnic(Criteria(all, all))
            << "set 0: 4 3\nlegend: Non-ethnic Employees: 4 | Ethnic Employees: 3";
        // A side with nobody in it keeps its zero and its legend entry. The same 4 and 0 stand
        // under L1 in the split by location.
        QTest::newRow("ethnic, location L1")
            << "CChartEthnicView" << 32875u << 312 << Ethnic(Criteria(all, QStringLiteral("L1")))
            << "set 0: 4 0\nlegend: Non-ethnic Employees: 4 | Ethnic Employees: 0";
        QTest::newRow("ethnic by location")
            << "CChartEthnicDeptLocView" << 32876u << 311 << Ethnic(Criteria(QString(), QString(), 2))
            << "set 0: 0 4 0\nset 1: 1 0 2\nlabels: <<BLANK>> L1 L2\n"
               "legend: Non-ethnic Employees: 4 | Ethnic Employees: 3";
        // Shares are of all seven employees, those without a code included: 2/7 is 28.57% and 1/7
        // is 14.29%.
        QTest::newRow("ethnic mix, company")
            << "CChartEthnicMixView" << 32879u << 313 << Criteria(all, all)
            << "set 0: 2 2 2 1\nlabels: <<BLANK>> British Irish Other\n"
               "legend: <<BLANK>>: 28.57% | British: 28.57% | Irish: 28.57% | Other: 14.29%";
        // D2 has no British employee, and the category is left out altogether, unlike an empty age
        // band, which stays with a 0.
        QTest::newRow("ethnic mix, department D2")
            << "CChartEthnicMixView" << 32879u << 313 << Criteria(QStringLiteral("D2"), all)
            << "set 0: 1 1 1\nlabels: <<BLANK>> Irish Other\n"
               "legend: <<BLANK>>: 33.33% | Irish: 33.33% | Other: 33.33%";
        // Five cut-offs make seven bands: blank, below the first, four between neighbours and
        // above the last. The counts add up to the seven employees.
        QTest::newRow("age profile, company")
            << "CChartAgeView" << 32880u << 314 << Ages(Criteria(all, all), {25, 35, 45, 55, 65})
            << "set 0: 1 1 2 2 0 0 1\nlegend: <<BLANK>>: 1 | < 25: 1 | 25 - 35: 2 | 35 - 45: 2 | 45 - 55: 0 | "
               "55 - 65: 0 | > 65: 1";
        // The cut-offs are given out of order, and sorting them as text would also leave "40"
        // before "9". Only numeric order gives the band "9 - 40".
        QTest::newRow("age profile, cut-offs in numeric order")
            << "CChartAgeView" << 32880u << 314 << Ages(Criteria(QStringLiteral("D1"), all), {40, 9})
            << "set 0: 0 0 2 1\nlegend: <<BLANK>>: 0 | < 9: 0 | 9 - 40: 2 | > 40: 1";
    }

    void chartFigures()
    {
        QFETCH(QString, view);
        QFETCH(unsigned, command);
        QFETCH(int, dialog);
        QFETCH(CChartParameters, values);
        QFETCH(QString, expected);
        ChartFixture fx;
        // The Latin-1 copy of the view name lives only until this statement ends, so the pointer
        // is good for the duration of the call and no longer.
        CChartView* chart = fx.openChart(view.toLatin1().constData(), command, dialog, values);
        QVERIFY(chart);
        const CGraphWindow& graph = *chart->m_Graph.GetHandle();
        QCOMPARE(DescribeChart(graph), expected);
        // A refused statement shows up as a zero count and a message, so this check tells a true
        // zero from a failed one.
        QVERIFY2(fx.messages.isEmpty(), qPrintable(fx.messages.join(QLatin1Char('\n'))));
        QCOMPARE(chart->GetHelpContext(), dialog);
        // What is drawn is what was set.
        QVERIFY(graph.Chart());
        QVERIFY(!DrawnSets(graph.Chart()).isEmpty());
        const QString title = graph.Value(GraphProperty::GraphTitle).toString();
        // The title's second line is the caption of the command, so the command number decides it
        // as well as the row's view.
        QCOMPARE(title, QStringLiteral("Test Organisation Ltd\n") + CKybApp::GetCommandCaption(command));
    }

    // The bands are counted at one moment: an employee whose birthday another user corrects
    // between two bands' statements, from a band not yet counted into one counted already,
    // is in the band of the moment the chart began, and in his new one the next time.
    void aChartIsCountedAtOneMoment()
    {
        ChartFixture fx;
        const CChartParameters values = Ages(Criteria(QStringLiteral("<<ALL>>"), QStringLiteral("<<ALL>>")),
                                             {25, 35, 45, 55, 65});
        CDatabase other;
        // A second connection plays the other user, so the update is committed outside the chart's
        // own connection.
        fx.app->OpenPrivateConnection(other);
        const QString before = QStringLiteral("set 0: 1 1 2 2 0 0 1");
        {
            // Ann (44) is moved to twenty before the fourth band, hers, is counted.
            const ChangeBetweenStatements change(
                other, QStringLiteral("Employee"), 3,
                {QStringLiteral("UPDATE [Employee] SET [dob] = #%1# WHERE [empid] = 1")
                     .arg(QDate::currentDate().addYears(-20).toString(Qt::ISODate))});
            CChartView* chart = fx.openChart("CChartAgeView", 32880, 314, values);
            QVERIFY(chart);
            // Without this check the test would also pass if the update had never run between the
            // statements.
            QVERIFY(ChangeBetweenStatements::Committed());
            // Counted band by band without one common moment, Ann would be in no band and the
            // figures would be "1 1 2 1 0 0 1". The newline ends the match, so a last figure of 1
            // cannot match 10 or more.
            QVERIFY(DescribeChart(*chart->m_Graph.GetHandle()).startsWith(before + QLatin1Char('\n')));
        }
        CChartView* again = fx.openChart("CChartAgeView", 32880, 314, values);
        QVERIFY(again);
        // Now Ann counts as twenty: "< 25" rises from 1 to 2 and "35 - 45" falls from 2 to 1.
        QVERIFY(DescribeChart(*again->m_Graph.GetHandle()).startsWith(QStringLiteral("set 0: 1 2 2 1 0 0 1\n")));
        QVERIFY2(fx.messages.isEmpty(), qPrintable(fx.messages.join(QLatin1Char('\n'))));
    }

    void aRefusedBandCountsNothingAndIsShown()
    {
        ChartFixture fx;
        CChartParameters values = Ages(Criteria(QStringLiteral("<<ALL>>"), QStringLiteral("<<ALL>>")), {25, 35});
        // Index 2 is "25 - 35", after blank and "< 25". The bands after it must still be counted,
        // and the failure must be reported exactly once.
        values.bandStatements[2] = QStringLiteral("SELECT COUNT(*) FROM [NoSuchTable]");
        CChartView* chart = fx.openChart("CChartAgeView", 32880, 314, values);
        QVERIFY(chart);
        QCOMPARE(DescribeChart(*chart->m_Graph.GetHandle()),
                 QStringLiteral("set 0: 1 1 0 3\nlegend: <<BLANK>>: 1 | < 25: 1 | 25 - 35: 0 | > 35: 3"));
        QCOMPARE(fx.messages.size(), 1);
    }

    void aCategoryWithAQuoteStaysInsideItsLiteral()
    {
        ChartFixture fx;
        fx.exec(QStringLiteral("INSERT INTO [v-ethnic] ([keyfield]) VALUES ('O''Neill')"));
        fx.exec(QStringLiteral("UPDATE [Employee] SET [ethnic] = 'O''Neill' WHERE [empid] = 5"));
        CChartParameters values = Criteria(QStringLiteral("<<ALL>>"), QStringLiteral("<<ALL>>"));
        // The name is passed with its single quote; doubling it for SQL is left to
        // EthnicCondition. British is missing from the entries, and with blank unticked an
        // unlisted category falls inside, so British employees count as ethnic here.
        const QString condition = EthnicCondition({{QStringLiteral("<<BLANK>>"), false},
                                                   {QStringLiteral("O'Neill"), false},
                                                   {QStringLiteral("Irish"), true}});
        values.chartStatement = EthnicChartStatement(condition, values.reportDate, values.deptCode, values.locCode);
        CChartView* chart = fx.openChart("CChartEthnicView", 32875, 312, values);
        QVERIFY(chart);
        QVERIFY2(fx.messages.isEmpty(), qPrintable(fx.messages.join(QLatin1Char('\n'))));
        // Outside: O'Neill (Eve), no code (Cara, Dan); inside: everybody else.
        QCOMPARE(DescribeChart(*chart->m_Graph.GetHandle()),
                 QStringLiteral("set 0: 3 4\nlegend: Non-ethnic Employees: 3 | Ethnic Employees: 4"));
    }

    void ethnicConditions_data()
    {
        QTest::addColumn<EthnicEntries>("entries");
        QTest::addColumn<QString>("condition");
        using E = EthnicEntries;
        // The condition picks the people outside the ticked categories. With blank unticked it
        // lists the unticked names; with blank ticked it lists the ticked ones and negates the
        // whole. The IS NULL part is needed because IN gives neither true nor false for a null
        // code.
        QTest::newRow("British unticked") << E{{"<<BLANK>>", false}, {"British", false}, {"Irish", true}}
                                          << "(Ethnic IN ('British', '') OR [Employee].[Ethnic] IS NULL)";
        QTest::newRow("everything ticked")
            << E{{"<<BLANK>>", true}, {"British", true}, {"Irish", true}}
            << "NOT (Ethnic IN ('British', 'Irish', '') OR [Employee].[Ethnic] IS NULL)";
        QTest::newRow("nothing ticked") << E{{"<<BLANK>>", false}, {"British", false}, {"Irish", false}}
                                        << "(Ethnic IN ('British', 'Irish', '') OR [Employee].[Ethnic] IS NULL)";
        QTest::newRow("blank alone ticked") << E{{"<<BLANK>>", true}, {"British", false}}
                                            << "NOT (Ethnic IN ('') OR [Employee].[Ethnic] IS NULL)";
    }

    void ethnicConditions()
    {
        QFETCH(EthnicEntries, entries);
        QFETCH(QString, condition);
        // The text is compared exactly, so spacing and order count: names follow the order of the
        // entries, and the empty string comes last although blank is the first entry.
        QCOMPARE(EthnicCondition(entries), condition);
    }
};


// The class is declared in a .cpp file, so its moc output has to be included after it; QTest finds
// the private slots through that meta-object.
PERSONNEL_TEST(ChartDataTest)
#include "tst_ChartData.moc"
