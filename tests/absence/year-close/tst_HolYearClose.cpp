#include "AbsenceTestSupport.h"
#include "CancelAtRow.h"
#include "GlobalChangeWorker.h"
#include "HeldWriteLock.h"
#include "MessageBoxRecorder.h"
#include "EmployeeHold.h"
#include "HolYearClose.h"
#include "HolYearCloseRun.h"
#include "HolidayCardFixture.h"
#include "LookupCombo.h"
#include "OrganisationName.h"
#include "ReportFile.h"
#include "ReportFonts.h"
#include "ReportPageCheck.h"
#include "ReportPages.h"
#include "SaveHeldEmployee.h"
#include "SavePause.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TestWait.h"
#include "TotalSets.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

// Closing a holiday year: what each employee's year carries forward, the rows the close
// writes (all or none), and the audit report it shows.
class HolYearCloseTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<HolidayCardFixture> f;

    QString text(const QString& sql) { return FirstText(*f->db(), sql); }

    void person(long empid, const QString& surname, const QString& profile, double holidayDays,
                const char* left = nullptr)
    {
        f->employee(empid, surname, profile, QString(), left != nullptr);
        f->exec(QStringLiteral("UPDATE [Employee] SET [holdays] = %1, [dateleft] = %2 WHERE [empid] = %3")
                    .arg(holidayDays)
                    .arg(left ? HolidayCardFixture::date(left) : QStringLiteral("NULL"))
                    .arg(empid));
    }
    // Each of the profile's employee years: "empid year entitlement brought-forward open".
    QStringList years(const QString& profile)
    {
        QStringList rows;
        OdbcStatement st(*f->db());
        st.prepare(f->db()->rewrite(
            QStringLiteral("SELECT [empid], [YearNo], [Entitlement], [PrevYear], [Open] FROM [e-holyear] WHERE "
                           "[Profile] = ? ORDER BY [empid], [YearNo]")));
        st.bindParameters({profile});
        st.execute();
        while (st.fetch()) {
            const QString open = st.getText(5);
            rows << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(st.getText(1), st.getText(2))
                        .arg(st.getText(3).toDouble())
                        .arg(st.getText(4).toDouble())
                        .arg(open == QLatin1String("1") || open == QLatin1String("-1") || open.startsWith(u't', Qt::CaseInsensitive)
                                 ? QStringLiteral("open")
                                 : QStringLiteral("closed"));
        }
        return rows;
    }
    static QStringList lines(const CHolYearCloseRun& run)
    {
        QStringList shown;
        for (const HolYearCloseLine& line : run.Lines())
            shown << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                         .arg(line.empid)
                         .arg(line.surname)
                         .arg(line.entitlement, 0, 'f', 2)
                         .arg(line.taken, 0, 'f', 2)
                         .arg(line.carried, 0, 'f', 2)
                         .arg(line.lost, 0, 'f', 2)
                         .arg(line.newRecord           ? QStringLiteral("Yes")
                              : line.broughtForwardSet ? QStringLiteral("Updated")
                                                       : QStringLiteral("No"));
        return shown;
    }

    // A small company on one company profile: Adams with days brought forward, Brown who
    // took more than his entitlement, Cole who left before the next year, Dean whose earlier
    // year is still open, Eyre who has a row for the next year already.
    void company(const QString& profile, bool nextYear)
    {
        f->exec(QStringLiteral("INSERT INTO [vHolYearProfiles] ([keyfield]) VALUES (%1)").arg(HolidayCardFixture::quoted(profile)));
        f->companyYear(profile, QStringLiteral("2003"), "2003-01-01", "2003-12-31");
        f->companyYear(profile, QStringLiteral("2004"), "2004-01-01", "2004-12-31");
        if (nextYear)
            f->companyYear(profile, QStringLiteral("2005"), "2005-01-01", "2005-12-31");
        person(1, QStringLiteral("Adams"), profile, 22);
        person(2, QStringLiteral("Brown"), profile, 21);
        person(3, QStringLiteral("Cole"), profile, 20, "2004-11-30");
        person(4, QStringLiteral("Dean"), profile, 20);
        person(5, QStringLiteral("Eyre"), profile, 20);
        f->employeeYear(1, profile, QStringLiteral("2004"), 25, 3);
        f->employeeYear(2, profile, QStringLiteral("2004"), 20, 0);
        f->employeeYear(3, profile, QStringLiteral("2004"), 20, 0);
        f->employeeYear(4, profile, QStringLiteral("2003"), 20, 0);
        f->employeeYear(4, profile, QStringLiteral("2004"), 20, 0);
        f->employeeYear(5, profile, QStringLiteral("2004"), 10, 0);
        if (nextYear)
            f->employeeYear(5, profile, QStringLiteral("2005"), 10, 0);
        f->booking(1, profile, QStringLiteral("2004"), "2004-03-01", "2004-03-26", 20);
        f->booking(2, profile, QStringLiteral("2004"), "2004-03-01", "2004-03-31", 23);
        f->booking(3, profile, QStringLiteral("2004"), "2004-05-03", "2004-05-04", 2);
        // A booking of another year counts nothing.
        f->booking(1, profile, QStringLiteral("2003"), "2003-03-03", "2003-03-04", 2);
    }
    static HolYearCloseCriteria year2004(const QString& profile, double maximum = -1)
    {
        HolYearCloseCriteria criteria;
        criteria.profile = profile;
        criteria.year = QStringLiteral("2004");
        criteria.start = QStringLiteral("2004-01-01");
        criteria.end = QStringLiteral("2004-12-31");
        criteria.limitCarry = maximum >= 0;
        criteria.maximum = qMax(0.0, maximum);
        return criteria;
    }

    CHolYearClose* open()
    {
        f->app->GetDocTemplate(QStringLiteral("CHolYearClose"))->OpenDocumentFile();
        return f->activeView<CHolYearClose>();
    }
    // The form opened on the profile's company year 2004.
    CHolYearClose* openOn2004(const QString& profile)
    {
        CHolYearClose* view = open();
        if (view) {
            choose(view, CHolYearClose::IDC_PROFILE, profile);
            choose(view, CHolYearClose::IDC_YEAR, QStringLiteral("2004"));
        }
        return view;
    }
    static void choose(CHolYearClose* view, int comboId, const QString& item)
    {
        auto* combo = view->GetDlgItem<CLookupCombo>(comboId);
        const int index = combo->findText(item);
        QVERIFY2(index >= 0, qPrintable(item));
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // Presses a button and waits for the run it starts to end.
    static bool run(CHolYearClose* view, int button)
    {
        QSignalSpy finished(view, &CHolYearClose::runFinished);
        view->OnCmdMsg(button, nullptr);
        return finished.size() == 1 || finished.wait(TestWait::kBoundMs);
    }
    // The audit as the view wrote it; each page is drawn and must read cleanly.
    static QStringList reportLines(CHolYearClose* view)
    {
        VERIFY_REPORT_PAGES(view->GetReportFile().GetPath());
        QFile file(view->GetReportFile().GetPath());
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("no report")};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    }

    // From now on the database refuses every change of the employee's holiday years.
    void refuseChangesOfYears(long empid)
    {
        CDatabase& db = *f->db();
        if (db.engine() == SqlEngine::PostgreSQL) {
            OdbcStatement(db).execDirect(
                QStringLiteral("CREATE FUNCTION refuse_years() RETURNS trigger AS $$ BEGIN IF NEW.empid = %1 THEN RAISE "
                               "EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                    .arg(empid));
            OdbcStatement(db).execDirect(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON \"e-holyear\" FOR "
                                                        "EACH ROW EXECUTE FUNCTION refuse_years()"));
        } else {
            OdbcStatement(db).execDirect(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON [e-holyear] WHEN "
                                                        "NEW.empid = %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                             .arg(empid));
        }
    }
    // The small company and 300 more employees on its profile, each with 20 days in 2004 and
    // none taken: a close takes its first 250 employees (Adams to Eyre, then 101 to 345) in
    // one batch and the rest in a second. The Cancel checks: one before each batch (1, then
    // 501 between the two), one a year read (2 to 251; 502 to 556) and one a year written
    // (252 to 500, Dean passed over; 557 to 611).
    void manyOnThePlan()
    {
        company(QStringLiteral("Plan"), true);
        for (long id = 101; id <= 400; ++id) {
            person(id, QStringLiteral("Many%1").arg(id), QStringLiteral("Plan"), 20);
            f->employeeYear(id, QStringLiteral("Plan"), QStringLiteral("2004"), 20, 0);
        }
    }
    static constexpr int kBetweenTheBatches = 501;
    static constexpr int kWritingEmployee369 = 580;
    // The employees a close lists.
    static QStringList closedIds(const CHolYearCloseRun& run)
    {
        QStringList ids;
        for (const HolYearCloseLine& line : run.Lines())
            ids << QString::number(line.empid);
        return ids;
    }

private slots:
    void init()
    {
        f = std::make_unique<HolidayCardFixture>();
        f->addTemplate<CHolYearClose>("CHolYearClose");
        f->app->SetPendingCaption(32896);
    }
    void cleanup() { f.reset(); }

    // A company year closed for each employee with and without a next year and with a
    // maximum carry; the profile's name holds an apostrophe, which reaches the database as
    // it is.
    void closeCompanyYear_data()
    {
        QTest::addColumn<bool>("nextYear");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<QStringList>("report");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("next year, all days")
            << true << -1.0
            << QStringList{"1 Adams 28.00 20.00 8.00 0.00 Yes", "2 Brown 20.00 23.00 -3.00 0.00 Yes",
                           "3 Cole 20.00 2.00 0.00 18.00 No", "5 Eyre 10.00 0.00 10.00 0.00 Updated"}
            << QStringList{"1 2004 25 3 closed", "1 2005 22 8 open",    "2 2004 20 0 closed", "2 2005 21 -3 open",
                           "3 2004 20 0 closed", "4 2003 20 0 open",    "4 2004 20 0 open",   "5 2004 10 0 closed",
                           "5 2005 10 10 open"};
        QTest::newRow("next year, at most 5")
            << true << 5.0
            << QStringList{"1 Adams 28.00 20.00 5.00 3.00 Yes", "2 Brown 20.00 23.00 -3.00 0.00 Yes",
                           "3 Cole 20.00 2.00 0.00 18.00 No", "5 Eyre 10.00 0.00 5.00 5.00 Updated"}
            << QStringList{"1 2004 25 3 closed", "1 2005 22 5 open",    "2 2004 20 0 closed", "2 2005 21 -3 open",
                           "3 2004 20 0 closed", "4 2003 20 0 open",    "4 2004 20 0 open",   "5 2004 10 0 closed",
                           "5 2005 10 5 open"};
        QTest::newRow("no next year")
            << false << -1.0
            << QStringList{"1 Adams 28.00 20.00 8.00 0.00 No", "2 Brown 20.00 23.00 -3.00 0.00 No",
                           "3 Cole 20.00 2.00 18.00 0.00 No", "5 Eyre 10.00 0.00 10.00 0.00 No"}
            << QStringList{"1 2004 25 3 closed", "2 2004 20 0 closed", "3 2004 20 0 closed", "4 2003 20 0 open",
                           "4 2004 20 0 open",   "5 2004 10 0 closed"};
    }
    void closeCompanyYear()
    {
        QFETCH(bool, nextYear);
        QFETCH(double, maximum);
        QFETCH(QStringList, report);
        QFETCH(QStringList, rows);
        const QString profile = QStringLiteral("O'Neil");
        company(profile, nextYear);
        const QStringList before = years(profile);

        CHolYearCloseRun reportOnly(year2004(profile, maximum));
        QVERIFY2(reportOnly.Compute(*f->db()), qPrintable(reportOnly.Error()));
        QCOMPARE(lines(reportOnly), report);
        QCOMPARE(years(profile), before);

        CHolYearCloseRun close(year2004(profile, maximum));
        QVERIFY2(close.Close(*f->db()), qPrintable(close.Error()));
        QCOMPARE(lines(close), report);
        QCOMPARE(years(profile), rows);
        QVERIFY(f->messages.isEmpty());
    }

    // A profile another user deleted after the form chose it is given to no new year: the
    // close is refused in words and every row stays as it was.
    void aProfileDeletedMeanwhileRefusesTheClose_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("deleted: refused") << true;
        QTest::newRow("still there: closed") << false;
    }
    void aProfileDeletedMeanwhileRefusesTheClose()
    {
        QFETCH(bool, deleted);
        const QString profile = QStringLiteral("O'Neil");
        company(profile, true);
        const QStringList before = years(profile);
        if (deleted)
            f->exec(QStringLiteral("DELETE FROM [vHolYearProfiles] WHERE [keyfield] = %1")
                        .arg(HolidayCardFixture::quoted(profile)));
        CHolYearCloseRun close(year2004(profile));
        QCOMPARE(close.Close(*f->db()), !deleted);
        if (deleted) {
            QCOMPARE(close.Error(), QStringLiteral("This holiday profile has been deleted by another user."));
            QCOMPARE(years(profile), before);
        } else {
            QVERIFY(years(profile).contains(QStringLiteral("1 2005 22 8 open")));
        }
    }

    // Every employee's next company year holds, after the close, the days the audit says were
    // carried into it: a new row or an open one gets them, a closed one keeps its own, and so
    // does the row of a leaver who left before the year starts.
    void storedDaysEqualAudit_data()
    {
        QTest::addColumn<QString>("nextRow");
        QTest::addColumn<bool>("leftBefore");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("no next row: created") << "none" << false << -1.0 << "Yes" << "12";
        QTest::newRow("no next row, at most 5: created") << "none" << false << 5.0 << "Yes" << "5";
        QTest::newRow("open next row: brought forward set") << "open" << false << -1.0 << "Updated" << "12";
        QTest::newRow("open next row, at most 5: brought forward set") << "open" << false << 5.0 << "Updated" << "5";
        QTest::newRow("open next row of a leaver gone before it: left alone") << "open" << true << -1.0 << "No" << "7";
        QTest::newRow("closed next row: left alone") << "closed" << false << -1.0 << "No" << "7";
        QTest::newRow("leaver without a next row: none made") << "none" << true << -1.0 << "No" << "";
    }
    void storedDaysEqualAudit()
    {
        QFETCH(QString, nextRow);
        QFETCH(bool, leftBefore);
        QFETCH(double, maximum);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        const QString profile = QStringLiteral("Plan");
        f->exec(QStringLiteral("INSERT INTO [vHolYearProfiles] ([keyfield]) VALUES ('Plan')"));
        f->companyYear(profile, QStringLiteral("2004"), "2004-01-01", "2004-12-31");
        f->companyYear(profile, QStringLiteral("2005"), "2005-01-01", "2005-12-31");
        person(1, QStringLiteral("Adams"), profile, 22, leftBefore ? "2004-12-15" : nullptr);
        f->employeeYear(1, profile, QStringLiteral("2004"), 20, 0);
        f->booking(1, profile, QStringLiteral("2004"), "2004-03-01", "2004-03-12", 8);
        if (nextRow != QLatin1String("none"))
            f->employeeYear(1, profile, QStringLiteral("2005"), 22, 7);
        if (nextRow == QLatin1String("closed"))
            f->exec(QStringLiteral("UPDATE [e-holyear] SET [Open] = FALSE WHERE [YearNo] = '2005'"));

        CHolYearCloseRun close(year2004(profile, maximum));
        QVERIFY2(close.Close(*f->db()), qPrintable(close.Error()));
        QCOMPARE(close.Lines().size(), size_t(1));
        const QStringList line = lines(close).first().split(QLatin1Char(' '));
        QCOMPARE(line.last(), shown);
        const QString next =
            text(QStringLiteral("SELECT [PrevYear] FROM [e-holyear] WHERE [empid] = 1 AND [YearNo] = '2005'"));
        QCOMPARE(next.isEmpty() ? QString() : QString::number(next.toDouble()), stored);
        if (shown != QLatin1String("No"))
            QCOMPARE(next.toDouble(), close.Lines().front().carried);
        QVERIFY(f->messages.isEmpty());
    }

    // Personal years are chosen by their last day: closed ones are reported again, and of
    // two years of one employee in the period, closing the first lets the second close.
    void closePersonalYears()
    {
        const QString profile = QStringLiteral("Any Date");
        person(6, QStringLiteral("Ford"), profile, 20);
        person(7, QStringLiteral("Gray"), profile, 20);
        f->employeeYear(6, profile, QStringLiteral("A"), 10, 0, QString(), "2003-02-01", "2004-01-31");
        f->employeeYear(6, profile, QStringLiteral("B"), 12, 2, QString(), "2004-02-01", "2005-01-31");
        f->employeeYear(7, profile, QStringLiteral("C"), 15, 0, QString(), "2003-06-01", "2004-05-31");
        f->exec(QStringLiteral("UPDATE [e-holyear] SET [Open] = FALSE WHERE [empid] = 7"));
        f->employeeYear(7, profile, QStringLiteral("D"), 15, 0, QString(), "2005-06-01", "2006-05-31");
        f->booking(6, profile, QStringLiteral("B"), "2004-05-03", "2004-05-05", 3);
        HolYearCloseCriteria criteria;
        criteria.profile = profile;
        criteria.start = QStringLiteral("2004-01-01");
        criteria.end = QStringLiteral("2005-12-31");

        CHolYearCloseRun reportOnly(criteria);
        QVERIFY(reportOnly.Compute(*f->db()));
        QCOMPARE(lines(reportOnly),
                 (QStringList{"6 Ford 10.00 0.00 10.00 0.00 No", "7 Gray 15.00 0.00 15.00 0.00 No"}));

        CHolYearCloseRun close(criteria);
        QVERIFY(close.Close(*f->db()));
        QCOMPARE(lines(close), (QStringList{"6 Ford 10.00 0.00 10.00 0.00 No", "6 Ford 14.00 3.00 11.00 0.00 No",
                                            "7 Gray 15.00 0.00 15.00 0.00 No"}));
        QCOMPARE(years(profile), (QStringList{"6 A 10 0 closed", "6 B 12 2 closed", "7 C 15 0 closed",
                                              "7 D 15 0 open"}));
    }

    // A close the database refuses half-way leaves every row as it was, adds none, and
    // says so; no report is shown.
    void refusedCloseChangesNothing()
    {
        const QString profile = QStringLiteral("Plan");
        company(profile, true);
        // The database refuses to close Cole's year, the third row written.
        refuseChangesOfYears(3);
        const QStringList before = years(profile);
        CHolYearClose* view = open();
        QVERIFY(view);
        choose(view, CHolYearClose::IDC_PROFILE, profile);
        choose(view, CHolYearClose::IDC_YEAR, QStringLiteral("2004"));
        QVERIFY(run(view, CHolYearClose::IDC_CLOSE_YEAR));
        QCOMPARE(years(profile), before);
        QCOMPARE(f->messages.size(), 2);
        QCOMPARE(f->messages.at(0), QStringLiteral("Are you sure you wish to continue and make permanent changes?"));
        QVERIFY2(f->messages.at(1).startsWith(QStringLiteral("The holiday year was not closed; nothing has been changed.")),
                 qPrintable(f->messages.at(1)));
        QVERIFY(!view->GetPrintPreview());
    }

    // Cancel pressed while the close stands between its reads and its writes: the run's
    // transaction goes back whole, the user is told so, and no audit is shown. Closing again
    // afterwards closes the year.
    void cancelledCloseChangesNothing()
    {
        const QString profile = QStringLiteral("Plan");
        company(profile, true);
        const QStringList before = years(profile);
        CHolYearClose* view = openOn2004(profile);
        QVERIFY(view);
        std::atomic<bool> paused = false;
        SetSavePauseHook([&] {
            paused = true;
            TestWait::Until([&] { return view->CancelRequested(); });
        });
        const auto unhook = qScopeGuard([] { SetSavePauseHook({}); });
        QSignalSpy finished(view, &CHolYearClose::runFinished);
        view->OnCmdMsg(CHolYearClose::IDC_CLOSE_YEAR, nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(paused || !finished.isEmpty(), TestWait::kBoundMs);
        QVERIFY(paused);
        auto* cancel = view->GetDlgItem<QPushButton>(CHolYearClose::IDC_CANCEL_RUN);
        QVERIFY(cancel);
        QVERIFY(cancel->isVisible() && cancel->isEnabled());
        cancel->click();
        QVERIFY(finished.size() == 1 || finished.wait(TestWait::kBoundMs));
        QCOMPARE(years(profile), before);
        QCOMPARE(f->messages, QStringList({QStringLiteral("Are you sure you wish to continue and make permanent changes?"),
                                           QStringLiteral("The holiday year close was cancelled; nothing has been changed.")}));
        QVERIFY(!view->GetPrintPreview());
        QVERIFY(!cancel->isVisible());

        SetSavePauseHook({});
        QVERIFY(run(view, CHolYearClose::IDC_CLOSE_YEAR));
        QVERIFY(years(profile) != before);
        QVERIFY2(years(profile).contains(QStringLiteral("1 2004 25 3 closed")), qPrintable(years(profile).join(u'|')));
    }

    // The form's Cancel at each moment of a close: before its first row and part way through
    // its writes the transaction goes back whole and the user is told nothing changed; once the
    // close is stored a Cancel cannot undo it, and the user is told it was stored and shown the
    // audit; without a Cancel the close is stored as ever.
    void cancelAtEachMomentOfTheClose_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("said");
        const QString nothing = QStringLiteral("The holiday year close was cancelled; nothing has been changed.");
        // The check before the batch, one a row read (checks 2 to 6), one a row written.
        QTest::newRow("before the first row: nothing stored") << 1 << false << nothing;
        QTest::newRow("part way through the writes: nothing stored") << 8 << false << nothing;
        QTest::newRow("after the commit: stored, said stored")
            << int(CancelAtRow::kAfterTheEnd) << true
            << QStringLiteral("The holiday year was closed. The Cancel came after the close was stored, too late "
                              "to take it back.");
        QTest::newRow("no cancel: stored") << int(CancelAtRow::kNever) << true << QString();
    }
    void cancelAtEachMomentOfTheClose()
    {
        QFETCH(int, at);
        QFETCH(bool, stored);
        QFETCH(QString, said);
        const QString profile = QStringLiteral("Plan");
        company(profile, true);
        const QStringList before = years(profile);
        CHolYearClose* view = openOn2004(profile);
        QVERIFY(view);
        CancelAtRow cancel(at, [view] { return view->CancelRequested(); });
        QVERIFY(cancel.Run(view, int(CHolYearClose::IDC_CLOSE_YEAR), int(CHolYearClose::IDC_CANCEL_RUN),
                           &CHolYearClose::runFinished));
        QCOMPARE(cancel.Held(), at != CancelAtRow::kNever);
        QStringList messages{QStringLiteral("Are you sure you wish to continue and make permanent changes?")};
        if (!said.isEmpty())
            messages << said;
        QCOMPARE(f->messages, messages);
        const QStringList after = years(profile);
        if (stored) {
            QVERIFY2(after.contains(QStringLiteral("1 2004 25 3 closed")) &&
                         after.contains(QStringLiteral("1 2005 22 8 open")),
                     qPrintable(after.join(u'|')));
            QVERIFY(view->GetPrintPreview());
            QVERIFY(reportLines(view).contains(QStringLiteral("#T#Close Holiday Year Audit")));
        } else {
            QCOMPARE(after, before);
            QVERIFY(!view->GetPrintPreview());
        }
        QVERIFY(!view->GetDlgItem<QPushButton>(CHolYearClose::IDC_CANCEL_RUN)->isVisible());
        QVERIFY(!view->IsRunning());
    }

    // A close stopped in its second batch, by the database's refusal or the user's Cancel,
    // keeps its first batch, says so and shows the audit of the years it closed; closing the
    // same year again closes the rest, each employee once, as one close would have.
    void stoppedInTheSecondBatchIsCompletedBySecondClose_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("the database refuses employee 390") << true;
        QTest::newRow("Cancel at employee 369") << false;
    }
    void stoppedInTheSecondBatchIsCompletedBySecondClose()
    {
        QFETCH(bool, refused);
        manyOnThePlan();
        if (refused)
            refuseChangesOfYears(390);
        CHolYearClose* view = openOn2004(QStringLiteral("Plan"));
        QVERIFY(view);
        {
            CancelAtRow cancel(refused ? CancelAtRow::kNever : kWritingEmployee369,
                               [view] { return view->CancelRequested(); });
            QVERIFY(cancel.Run(view, int(CHolYearClose::IDC_CLOSE_YEAR), int(CHolYearClose::IDC_CANCEL_RUN),
                               &CHolYearClose::runFinished));
            QCOMPARE(cancel.Held(), !refused);
        }
        QCOMPARE(f->messages.size(), 2);
        QVERIFY2(f->messages.last().startsWith(QStringLiteral(
                     "The holiday year close stopped before it reached every employee. The audit lists the years it "
                     "closed. Close the same year again to close the rest")),
                 qPrintable(f->messages.last()));
        QVERIFY2(f->messages.last().contains(refused ? QStringLiteral("refused") : QStringLiteral("cancelled")),
                 qPrintable(f->messages.last()));
        QVERIFY(view->GetPrintPreview());
        QVERIFY(reportLines(view).contains(QStringLiteral("#L#~345|Many345,Ann|~20.00|~0.00|~20.00|~0.00|Yes|")));
        QVERIFY(view->LastRun());
        QStringList closed = closedIds(*view->LastRun());
        QCOMPARE(closed.size(), 249);
        QCOMPARE(closed.last(), QStringLiteral("345"));
        const QString stillOpen = QStringLiteral(
            "[e-holyear] WHERE [Profile] = 'Plan' AND [YearNo] = '2004' AND [Open] = TRUE");
        QCOMPARE(CountRows(stillOpen), 1L + 55L); // Dean's, whose 2003 is open, and 346 to 400
        QCOMPARE(CountRows(QStringLiteral("[e-holyear] WHERE [YearNo] = '2005' AND [empid] > 345")), 0L);

        // Closed again, the database no longer refusing: the rest are closed.
        if (refused)
            OdbcStatement(*f->db())
                .execDirect(TestDb::isPostgres() ? QStringLiteral("DROP TRIGGER refuse ON \"e-holyear\"")
                                                 : QStringLiteral("DROP TRIGGER refuse"));
        f->messages.clear();
        QVERIFY(run(view, CHolYearClose::IDC_CLOSE_YEAR));
        QCOMPARE(f->messages, QStringList{"Are you sure you wish to continue and make permanent changes?"});
        QVERIFY(view->LastRun());
        closed += closedIds(*view->LastRun());
        QStringList everyone{"1", "2", "3", "5"};
        for (long id = 101; id <= 400; ++id)
            everyone << QString::number(id);
        QCOMPARE(closed, everyone);
        QCOMPARE(CountRows(stillOpen), 1L);
        // Each one closed has his days left in his open next year, once; a leaver gone before
        // it has none.
        QCOMPARE(CountRows(QStringLiteral("[e-holyear] WHERE [Profile] = 'Plan' AND [YearNo] = '2005'")), 303L);
        QCOMPARE(text(QStringLiteral(
                     "SELECT COUNT(*) FROM [e-holyear] AS y INNER JOIN [e-holyear] AS n ON n.[empid] = y.[empid] AND "
                     "n.[Profile] = y.[Profile] WHERE y.[Profile] = 'Plan' AND y.[YearNo] = '2004' AND y.[Open] = "
                     "FALSE AND n.[YearNo] = '2005' AND n.[Open] = TRUE AND n.[PrevYear] = y.[Entitlement] + "
                     "y.[PrevYear] - (SELECT COALESCE(SUM(h.[Taken]), 0) FROM [e-hols] AS h WHERE h.[empid] = "
                     "y.[empid] AND h.[Profile] = 'Plan' AND h.[YearNo] = '2004')")),
                 QStringLiteral("303"));
    }

    // Between the close's batches another user saves an employee the close has closed and
    // adds the next year of one it has yet to reach, each under his hold, without waiting: the
    // close holds no one between batches. It then carries the second one's days into the year
    // the other user added, as it finds it under its own hold.
    void anotherUserSavesBetweenTheBatches()
    {
        manyOnThePlan();
        CHolYearClose* view = openOn2004(QStringLiteral("Plan"));
        QVERIFY(view);
        const std::unique_ptr<CDatabase> other = TestDb::open(HeldWriteLock::ShortLockWait(f->app->GetDataSourceName()));
        MessageBoxRecorder::SetAnotherUsersConnection(other.get(), true);
        QStringList saved;
        CGlobalChangeWorker::SetRowHook([&](int row) {
            if (row != kBetweenTheBatches)
                return;
            const auto save = [&](long empid, const QString& sql) {
                if (SaveHeldEmployee(*other, empid, sql))
                    saved << QString::number(empid);
            };
            save(101, QStringLiteral("UPDATE [Employee] SET [Firstname] = 'Bea' WHERE [empid] = 101"));
            save(390, QStringLiteral("INSERT INTO [e-holyear] ([empid], [YearNo], [Entitlement], [PrevYear], "
                                     "[Profile], [Open]) VALUES (390, '2005', 25, 0, 'Plan', TRUE)"));
        });
        const auto restore = qScopeGuard([&] {
            CGlobalChangeWorker::SetRowHook({});
            MessageBoxRecorder::SetAnotherUsersConnection(other.get(), false);
        });
        QVERIFY(run(view, CHolYearClose::IDC_CLOSE_YEAR));
        QCOMPARE(saved, (QStringList{"101", "390"}));
        QCOMPARE(f->messages, QStringList{"Are you sure you wish to continue and make permanent changes?"});
        QCOMPARE(lines(*view->LastRun()).filter(QRegularExpression(QStringLiteral("^390 "))),
                 QStringList{"390 Many390 20.00 0.00 20.00 0.00 Updated"});
        const QStringList rows = years(QStringLiteral("Plan"));
        QVERIFY(rows.contains(QStringLiteral("390 2005 25 20 open")));
        QVERIFY(rows.contains(QStringLiteral("101 2004 20 0 closed")));
        QVERIFY(rows.contains(QStringLiteral("101 2005 20 20 open")));
        QCOMPARE(text(QStringLiteral("SELECT [Firstname] FROM [Employee] WHERE [empid] = 101")), QStringLiteral("Bea"));
    }

    // Another user adds Adams' next year while the close stands, as the year dialog saves it
    // (holding him first): the close waits for that save, then carries his days into the year
    // it finds, instead of failing whole on the key of a second row.
    void anotherUserAddsTheNextYearMeanwhile()
    {
        if (!TestDb::isPostgres())
            QSKIP("On SQLite both take the write lock before they read: the second waits for the first");
        const QString profile = QStringLiteral("Plan");
        company(profile, true);
        const QString connect = f->app->GetDataSourceName();
        const std::unique_ptr<CDatabase> other = TestDb::open(connect);
        QVERIFY(other->BeginTrans());
        QVERIFY(HoldEmployee(*other, 1));
        other->ExecuteSQL(QStringLiteral("INSERT INTO [e-holyear] ([empid], [YearNo], [Entitlement], [PrevYear], "
                                         "[Profile], [Open]) VALUES (1, '2005', 22, 0, 'Plan', TRUE)"));
        CHolYearCloseRun close(year2004(profile));
        bool closed = false;
        std::atomic<bool> ended = false;
        std::thread closing([&] {
            auto db = TestDb::open(connect);
            closed = close.Close(*db);
            ended = true;
        });
        TestWait::Until([&] {
            return ended || text(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = "
                                                "current_database() AND wait_event_type = 'Lock'"))
                                    .toInt() >= 1;
        });
        QVERIFY(other->CommitTrans());
        closing.join();
        QVERIFY2(closed, qPrintable(close.Error()));
        const QStringList rows = years(profile);
        QVERIFY2(rows.contains(QStringLiteral("1 2005 22 8 open")), qPrintable(rows.join(QLatin1Char('|'))));
        QCOMPARE(lines(close).filter(QStringLiteral("1 Adams")), QStringList{"1 Adams 28.00 20.00 8.00 0.00 Updated"});
    }

    // The audit report of a small company, line by line, as Report Only shows it and as the
    // close shows what it wrote; answering No to the question does nothing.
    void auditReport_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("rows");
        const QStringList open{"1 2004 25 3 open", "2 2004 20 0 open", "3 2004 20 0 open", "4 2003 20 0 open",
                               "4 2004 20 0 open", "5 2004 10 0 open", "5 2005 10 0 open"};
        QTest::newRow("report only") << int(CHolYearClose::IDC_REPORT_ONLY) << int(IDYES)
                                     << QStringLiteral("#T#Close Holiday Year Report (No Changes Made)") << open;
        QTest::newRow("close") << int(CHolYearClose::IDC_CLOSE_YEAR) << int(IDYES)
                               << QStringLiteral("#T#Close Holiday Year Audit")
                               << QStringList{"1 2004 25 3 closed", "1 2005 22 8 open",  "2 2004 20 0 closed",
                                              "2 2005 21 -3 open",  "3 2004 20 0 closed", "4 2003 20 0 open",
                                              "4 2004 20 0 open",   "5 2004 10 0 closed", "5 2005 10 10 open"};
        QTest::newRow("close answered No") << int(CHolYearClose::IDC_CLOSE_YEAR) << int(IDNO) << QString() << open;
    }
    void auditReport()
    {
        QFETCH(int, button);
        QFETCH(int, answer);
        QFETCH(QString, title);
        QFETCH(QStringList, rows);
        const QString profile = QStringLiteral("Plan");
        company(profile, true);
        f->answer = answer;
        CHolYearClose* view = open();
        QVERIFY(view);
        choose(view, CHolYearClose::IDC_PROFILE, profile);
        choose(view, CHolYearClose::IDC_YEAR, QStringLiteral("2004"));
        QCOMPARE(view->GetDlgItemText(CHolYearClose::IDC_START), QStringLiteral("01/01/2004"));
        QCOMPARE(view->GetDlgItemText(CHolYearClose::IDC_END), QStringLiteral("31/12/2004"));
        if (answer == IDNO) {
            view->OnCmdMsg(button, nullptr);
            QVERIFY(!view->IsRunning());
            QVERIFY(!view->GetPrintPreview());
            QCOMPARE(years(profile), rows);
            return;
        }
        QVERIFY(run(view, button));
        QVERIFY(view->GetPrintPreview());
        const QString columns = QStringLiteral(
            "#C#Employee ID,Employee Name                          ,Entitlement     ,Days Taken      ,Carried Forward "
            ",Days Lost       ,New Record Created,");
        QCOMPARE(reportLines(view),
                 (QStringList{QStringLiteral("#T#") + GetOrganisationName(), title, QString(), "#E#Profile: Plan",
                              "#E#Year: 2004", "#E#Start Date: 01/01/2004", "#E#End Date: 31/12/2004", QString(),
                              QString(), columns, "#L#~1|Adams,Ann|~28.00|~20.00|~8.00|~0.00|Yes|",
                              "#L#~2|Brown,Ann|~20.00|~23.00|~-3.00|~0.00|Yes|",
                              "#L#~3|Cole,Ann|~20.00|~2.00|~0.00|~18.00|No|",
                              "#L#~5|Eyre,Ann|~10.00|~0.00|~10.00|~0.00|No|", QString(),
                              "#O#|Grand Totals:|>78.00|>45.00|>15.00|>18.00||", QString()}));
        QCOMPARE(years(profile), rows);
    }

    // The audit is the close's only record: each line shows what was stored. Cole, who left
    // before the next year, and Ford, who left too and took more than his days, are carried
    // nothing; Cole's days left are lost. Brown, who took more than his days, carries the debt
    // and loses nothing. The report file equals the expected one, and its totals those a
    // set-based read of the stored years gives.
    void auditShowsWhatWasStored()
    {
        const QString profile = QStringLiteral("Plan");
        company(profile, true);
        person(6, QStringLiteral("Ford"), profile, 20, "2004-12-31");
        f->employeeYear(6, profile, QStringLiteral("2004"), 20, 0);
        f->booking(6, profile, QStringLiteral("2004"), "2004-06-01", "2004-06-30", 23);
        CHolYearClose* view = openOn2004(profile);
        QVERIFY(view);
        view->GetDlgItem<QRadioButton>(CHolYearClose::IDC_MAXIMUM_OF)->click();
        view->SetDlgItemText(CHolYearClose::IDC_MAXIMUM, QStringLiteral("5"));
        QVERIFY(run(view, CHolYearClose::IDC_CLOSE_YEAR));
        QVERIFY(view->GetPrintPreview());
        const QStringList audit = reportLines(view);
        QFile expected(qEnvironmentVariable("PERSONNEL_SOURCE_DIR") +
                       QStringLiteral("/tests/absence/year-close/close-audit.rpt"));
        QVERIFY(expected.open(QIODevice::ReadOnly));
        QCOMPARE(audit, QString::fromUtf8(expected.readAll()).split(QLatin1Char('\n')));

        OdbcStatement st(*f->db());
        st.execDirect(f->db()->rewrite(QStringLiteral(
            "SELECT SUM(y.[Entitlement] + y.[PrevYear]), SUM(COALESCE(t.sumtaken, 0)), SUM(COALESCE(n.[PrevYear], 0)), "
            "SUM(CASE WHEN y.[Entitlement] + y.[PrevYear] - COALESCE(t.sumtaken, 0) - COALESCE(n.[PrevYear], 0) > 0 "
            "THEN y.[Entitlement] + y.[PrevYear] - COALESCE(t.sumtaken, 0) - COALESCE(n.[PrevYear], 0) ELSE 0 END) "
            "FROM [e-holyear] AS y LEFT JOIN (SELECT [empid], SUM([Taken]) AS sumtaken FROM [e-hols] WHERE [Profile] = "
            "'Plan' AND [YearNo] = '2004' GROUP BY [empid]) AS t ON t.[empid] = y.[empid] LEFT JOIN [e-holyear] AS "
            "n ON n.[empid] = y.[empid] AND n.[Profile] = y.[Profile] AND n.[YearNo] = '2005' WHERE y.[Profile] = "
            "'Plan' AND y.[YearNo] = '2004' AND y.[Open] = FALSE")));
        QVERIFY(st.fetch());
        QString totals = QStringLiteral("#O#|Grand Totals:|");
        for (SQLUSMALLINT column = 1; column <= 4; ++column)
            totals += QLatin1Char('>') + QString::asprintf("%0.2f", st.getText(column).toDouble()) + QLatin1Char('|');
        QCOMPARE(audit.filter(QStringLiteral("Grand Totals")), QStringList{totals + QLatin1Char('|')});
    }

    // The audit on pages of every depth over a span taller than its totals: a break falls
    // exactly at the end of a line or of the totals and one unit past it, later pages repeat
    // only the titles and the column line, and every page reads cleanly.
    void auditPageBreaks()
    {
        const QString profile = QStringLiteral("Plan");
        company(profile, true);
        for (long id = 6; id <= 20; ++id) {
            person(id, QStringLiteral("Staff%1").arg(id), profile, 20);
            f->employeeYear(id, profile, QStringLiteral("2004"), 20, 0);
        }
        CHolYearCloseRun run(year2004(profile));
        QVERIFY(run.Compute(*f->db()));
        QCOMPARE(int(run.Lines().size()), 19);
        CReportFonts fonts;
        ReportPages::measure(fonts);
        const auto write = [&](CReportFile& file, const CReportFonts& measured) {
            run.WriteReport(file, measured, GetOrganisationName(), false);
        };
        // Room for the header and a few lines above the reserve of four footers.
        const int first = 2 * fonts.m_nTitleHeight + 7 * fonts.m_nBodyHeight + 4 * fonts.m_nSectionHeight +
                          fonts.m_nHeadingHeight + 4 * fonts.m_nFooterHeight;
        int most = 0;
        VERIFY_REPORT_DEPTHS(first, first + 2 * fonts.m_nBodyHeight + fonts.m_nTotalsHeight, write, most);
        QVERIFY2(most >= 3, qPrintable(QString::number(most)));
        int pages = 0;
        QString text;
        QVERIFY(ReportPages::faultsAtDepth(first + fonts.m_nBodyHeight, write, pages, &text).isEmpty());
        const QString columns = QStringLiteral(
            "#C#Employee ID,Employee Name                          ,Entitlement     ,Days Taken      ,Carried Forward "
            ",Days Lost       ,New Record Created,");
        const QStringList page = text.split(QStringLiteral("\f\n")).value(1).split(QLatin1Char('\n'));
        QCOMPARE(page.mid(0, 5), (QStringList{QStringLiteral("#T#") + GetOrganisationName(),
                                              "#T#Close Holiday Year Report (No Changes Made)", "", "", ""}));
        QCOMPARE(page.value(5), columns);
    }

    // The form's checks, in order, each stopping the command.
    void formChecks_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::newRow("maximum above 366") << "Any Date" << "367" << "01/01/2004" << "31/12/2004" << "";
        QTest::newRow("company profile without years")
            << "Empty" << "0" << "" << "" << "A Holiday Year for this Profile must be defined using the Table Maintenance.";
        QTest::newRow("start not a date") << "Any Date" << "0" << "31/02/2004" << "31/12/2004" << "Invalid date.";
        QTest::newRow("end not a date") << "Any Date" << "0" << "01/01/2004" << "" << "Invalid date.";
        QTest::newRow("reversed") << "Any Date" << "0" << "01/03/2004" << "01/02/2004" << "Invalid date range.";
    }
    void formChecks()
    {
        QFETCH(QString, profile);
        QFETCH(QString, maximum);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        f->exec(QStringLiteral("INSERT INTO [vHolYearProfiles] ([keyfield]) VALUES ('Empty')"));
        CHolYearClose* view = open();
        QVERIFY(view);
        choose(view, CHolYearClose::IDC_PROFILE, profile);
        view->GetDlgItem<QRadioButton>(CHolYearClose::IDC_MAXIMUM_OF)->click();
        view->SetDlgItemText(CHolYearClose::IDC_MAXIMUM, maximum);
        if (profile == QLatin1String("Any Date")) {
            view->SetDlgItemText(CHolYearClose::IDC_START, start);
            view->SetDlgItemText(CHolYearClose::IDC_END, end);
        }
        view->OnCmdMsg(CHolYearClose::IDC_CLOSE_YEAR, nullptr);
        QVERIFY(!view->IsRunning());
        QCOMPARE(f->messages.size(), 1);
        if (!message.isEmpty())
            QCOMPARE(f->messages.first(), message);
    }

    // A personal profile proposes the year ending today, the dates open to change and the
    // year list disabled; a company profile shows its year's dates, read-only.
    void profileChoice()
    {
        f->exec(QStringLiteral("INSERT INTO [vHolYearProfiles] ([keyfield]) VALUES ('Plan')"));
        f->companyYear(QStringLiteral("Plan"), QStringLiteral("2004"), "2004-04-01", "2005-03-31");
        CHolYearClose* view = open();
        QVERIFY(view);
        auto* profiles = view->GetDlgItem<CLookupCombo>(CHolYearClose::IDC_PROFILE);
        QCOMPARE(profiles->itemText(0), QStringLiteral("Any Date"));
        QCOMPARE(profiles->itemText(1), QStringLiteral("Birthday"));
        QCOMPARE(profiles->itemText(2), QStringLiteral("Start Date"));
        const QDate today = QDate::currentDate();
        QCOMPARE(view->GetDlgItemText(CHolYearClose::IDC_END), today.toString(QStringLiteral("dd/MM/yyyy")));
        QVERIFY(!view->GetDlgItem<QWidget>(CHolYearClose::IDC_YEAR)->isEnabled());
        QVERIFY(!view->GetDlgItem<QLineEdit>(CHolYearClose::IDC_START)->isReadOnly());
        QVERIFY(view->GetDlgItem<QLineEdit>(CHolYearClose::IDC_MAXIMUM)->isReadOnly());
        choose(view, CHolYearClose::IDC_PROFILE, QStringLiteral("Plan"));
        QVERIFY(view->GetDlgItem<QWidget>(CHolYearClose::IDC_YEAR)->isEnabled());
        QVERIFY(view->GetDlgItem<QLineEdit>(CHolYearClose::IDC_START)->isReadOnly());
        QCOMPARE(view->GetDlgItemText(CHolYearClose::IDC_START), QStringLiteral("01/04/2004"));
        QCOMPARE(view->GetDlgItemText(CHolYearClose::IDC_END), QStringLiteral("31/03/2005"));
    }
};

PERSONNEL_TEST(HolYearCloseTest)
#include "tst_HolYearClose.moc"
