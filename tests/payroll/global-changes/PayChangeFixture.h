#pragma once

#include "BaseView.h"
#include "HolidayCardFixture.h"
#include "OdbcStatement.h"
#include "PayChangeRun.h"
#include "ReportPageCheck.h"

#include <QFile>
#include <QLocale>

// The global pay changes' tests: a small company with jobs and pay history as the record
// window stores them, the logged-in user allowed department D1 only, and the amounts shown
// as a British user sees them.
struct PayChangeFixture : HolidayCardFixture
{
    QLocale previousLocale;

    PayChangeFixture()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        logIn(QStringLiteral("AB"), 0);
        addAccess(QStringLiteral("AB"), QStringLiteral("D1"), QStringLiteral("<<ALL>>"));
        // The period of every pay row below, as the period list offers it.
        exec(QStringLiteral("INSERT INTO [v-period] ([keyfield]) VALUES ('Annual')"));
    }
    ~PayChangeFixture() { QLocale::setDefault(previousLocale); }

    void job(long empid, const QString& post, const QString& band = QString())
    {
        exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [position], [SalaryBand]) VALUES (%1, "
                            "#2020-01-01#, %2, %3)")
                 .arg(empid)
                 .arg(quoted(post), band.isEmpty() ? QStringLiteral("NULL") : quoted(band)));
    }
    // A pay row; to is "NULL", a day or the empty date.
    void pay(long empid, const char* from, const char* to, double amount, const QString& grade = QString())
    {
        exec(QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [dateto], [pay], [GradeCode], [period]) "
                            "VALUES (%1, %2, %3, %4, %5, 'Annual')")
                 .arg(empid)
                 .arg(date(from), qstrcmp(to, "NULL") == 0 ? QStringLiteral("NULL") : date(to))
                 .arg(amount, 0, 'f', 2)
                 .arg(grade.isEmpty() ? QStringLiteral("NULL") : quoted(grade)));
    }
    void band(const QString& code, double lower, double upper)
    {
        exec(QStringLiteral("INSERT INTO [v-salaryband] ([SalaryBand], [lowersalarylimit], [uppersalarylimit]) "
                            "VALUES (%1, %2, %3)")
                 .arg(quoted(code))
                 .arg(lower)
                 .arg(upper));
    }
    void grade(const QString& code, double amount)
    {
        exec(QStringLiteral("INSERT INTO [v-salarygrade] ([GradeCode], [SalaryAmount], [PayPeriod], [InUse]) VALUES "
                             "(%1, %2, 'Annual', TRUE)")
                 .arg(quoted(code))
                 .arg(amount));
    }

    // Every pay row: "empid from to pay grade reason", in order.
    QStringList payRows()
    {
        QStringList rows;
        OdbcStatement st(*db());
        st.execDirect(db()->rewrite(QStringLiteral(
            "SELECT [empid], [datefrom], [dateto], [pay], [GradeCode], [period], [changereason] FROM [e-payhist] "
            "ORDER BY [empid], [datefrom]")));
        while (st.fetch())
            rows << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                        .arg(st.getText(1), st.getText(2).left(10), st.getText(3).left(10))
                        .arg(st.getText(4).toDouble(), 0, 'f', 2)
                        .arg(st.getText(5), st.getText(6), st.getText(7))
                        .trimmed();
        return rows;
    }

    // From now on the database refuses every new row of the employee in the table.
    void refuseRowsOf(const QString& table, long empid)
    {
        if (db()->engine() == SqlEngine::PostgreSQL) {
            exec(QStringLiteral("CREATE FUNCTION refuse_rows() RETURNS trigger AS $$ BEGIN IF NEW.\"empid\" = %1 THEN "
                                "RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                     .arg(empid));
            exec(QStringLiteral("CREATE TRIGGER refuse_rows BEFORE INSERT ON \"%1\" FOR EACH ROW EXECUTE FUNCTION "
                                "refuse_rows()")
                     .arg(table));
        } else {
            exec(QStringLiteral("CREATE TRIGGER refuse_rows BEFORE INSERT ON [%1] WHEN NEW.[empid] = %2 BEGIN "
                                "SELECT RAISE(ABORT, 'refused'); END")
                     .arg(table)
                     .arg(empid));
        }
    }

    // The database takes the table's new rows again (refuseRowsOf).
    void allowRowsOf(const QString& table)
    {
        if (db()->engine() == SqlEngine::PostgreSQL)
            exec(QStringLiteral("DROP TRIGGER refuse_rows ON \"%1\"").arg(table));
        else
            exec(QStringLiteral("DROP TRIGGER refuse_rows"));
    }

    // The lines a run lists: "empid surname old new" or "empid surname refusal".
    static QStringList lines(const CPayChangeRun& run)
    {
        QStringList shown;
        for (const PayChangeLine& line : run.Lines())
            shown << (line.refusal == PayChangeLine::None
                          ? QStringLiteral("%1 %2 %3 %4%5")
                                .arg(line.empid)
                                .arg(line.surname)
                                .arg(line.oldPay, 0, 'f', 2)
                                .arg(line.newPay, 0, 'f', 2)
                                .arg(line.zeroPay ? QStringLiteral(" zero") : QString())
                          : QStringLiteral("%1 %2 %3").arg(line.empid).arg(line.surname,
                                                                           CPayChangeRun::RefusalText(line.refusal)));
        return shown;
    }

    static QString reportText(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("no report");
    }
    // An audit as the view wrote it; each page is drawn and must read cleanly.
    static QString auditText(CBaseView& view)
    {
        VERIFY_REPORT_PAGES(view.GetReportFile().GetPath());
        return reportText(view.GetReportFile().GetPath());
    }
    static QString expectedFile(const QString& name)
    {
        return reportText(qEnvironmentVariable("PERSONNEL_SOURCE_DIR") + QStringLiteral("/tests/payroll/global-changes/") +
                          name);
    }
};
