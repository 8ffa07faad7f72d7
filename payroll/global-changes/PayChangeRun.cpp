#include "PayChangeRun.h"

#include "BaseView.h"
#include "CodeReferences.h"
#include "DBException.h"
#include "Database.h"
#include "DateFunctions.h"
#include "EmployeeHold.h"
#include "GlobalChangeTransaction.h"
#include "HistoryRecordDlg.h"
#include "HistoryDates.h"
#include "OdbcStatement.h"
#include "RecordHold.h"
#include "ReportFile.h"
#include "ReportFonts.h"
#include "SavePause.h"
#include "TableGuards.h"
#include "ValueLimits.h"

#include <QElapsedTimer>
#include <QHash>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kPayProgressRows = 250;
// Amounts closer than this are the same amount: a stored double may have lost its last digit.
constexpr double kPayTolerance = 0.0001;
const QString kAllChoice = QStringLiteral("<<ALL>>");
const QString kBlankChoice = QStringLiteral("<<BLANK>>");

void payQuery(CDatabase& db, const QString& sql, const std::vector<QVariant>& values,
              const std::function<void(OdbcStatement&)>& row)
{
    OdbcStatement st(db);
    st.prepare(db.rewrite(sql));
    st.bindParameters(values);
    st.execute();
    while (st.fetch())
        row(st);
}

// The leading year-month-day of a stored date; the empty date (NULL or day zero) is empty.
QString payDay(const QString& stored)
{
    const QString day = stored.left(10);
    return day == QLatin1String("1899-12-30") ? QString() : day;
}

// A band or grade code that stands for none.
bool payCodeEmpty(const QString& code)
{
    return code.isEmpty() || code == QLatin1String(" ");
}

struct PayHistoryRow
{
    QString from;
    QString to;
    double pay = 0;
    QString grade;
    QString period;
};

struct PayJob
{
    QString post;
    QString band;
};

struct PayEmployee
{
    QString surname;
    QString firstname;
    bool left = false;
};

struct PayBand
{
    double lower = 0;
    double upper = 0;
};

QHash<QString, PayBand> readBands(CDatabase& db)
{
    QHash<QString, PayBand> bands;
    payQuery(db,
             QStringLiteral("SELECT [v-salaryband].[SalaryBand], [v-salaryband].[lowersalarylimit], "
                            "[v-salaryband].[uppersalarylimit] FROM [v-salaryband]"),
             {}, [&bands](OdbcStatement& st) {
                 bands.insert(st.getText(1).toCaseFolded(), {st.getText(2).toDouble(), st.getText(3).toDouble()});
             });
    return bands;
}

QHash<long, PayEmployee> readEmployees(CDatabase& db, const QString& condition, const std::vector<QVariant>& values)
{
    QHash<long, PayEmployee> employees;
    QString sql = QStringLiteral("SELECT [Employee].[empid], [Employee].[Surname], [Employee].[Firstname], "
                                 "[Employee].[left] FROM [Employee]");
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    payQuery(db, sql, values, [&employees](OdbcStatement& st) {
        employees.insert(st.getText(1).toLong(), {st.getText(2), st.getText(3), st.getFlag(4)});
    });
    return employees;
}

// A band with no row has no limits to vouch for the pay: its employee is refused too.
bool outsideBand(const QHash<QString, PayBand>& bands, const QString& band, double pay)
{
    const auto at = bands.constFind(band.toCaseFolded());
    return at == bands.constEnd() || pay < at->lower - kPayTolerance || pay > at->upper + kPayTolerance;
}

// An amount of pay as the reports show it to the user: asterisks when his profile hides pay.
QString payText(double amount, bool hidden, bool noSymbol)
{
    return hidden ? CHistoryRecordDlg::kHiddenPay : CBaseView::FormatCurrency(amount, noSymbol);
}

QString payCell(double amount, bool hidden)
{
    return QStringLiteral("~") + CReportFile::Text(payText(amount, hidden, true)) + QLatin1Char('|');
}

} // namespace

CPayChangeRun::CPayChangeRun(PayChangeCriteria criteria) : m_criteria(std::move(criteria)) {}

bool CPayChangeRun::Offered() const
{
    // A change by an amount or a percentage works from each pay it changes: what it refuses at
    // a limit or a band, and where, would tell a user who may not see pay the figure it added to.
    return !m_criteria.hidePay ||
           (m_criteria.kind != PayChangeCriteria::Amount && m_criteria.kind != PayChangeCriteria::Percentage);
}

QString CPayChangeRun::NotOfferedText()
{
    return QStringLiteral("Your access profile hides salary amounts, so it does not allow pay to be changed by an "
                          "amount or a percentage.");
}

QString CPayChangeRun::HiddenPayUpdateText()
{
    return QStringLiteral("Your access profile hides salary amounts, so it does not allow pay to be changed. Use "
                          "Report Only to see which employees the change would affect.");
}

double CPayChangeRun::RoundPay(double amount)
{
    return std::round(amount * 100.0) / 100.0;
}

QString CPayChangeRun::RefusalText(PayChangeLine::Refusal refusal)
{
    switch (refusal) {
    case PayChangeLine::NoSalary:
        return QStringLiteral("Invalid - There is no salary record for this employee");
    case PayChangeLine::ByGrade:
        return QStringLiteral("Invalid - Employee salary is based on a specific grade");
    case PayChangeLine::NotGradePay:
        return QStringLiteral("Invalid - Pay is not as specified by the grade");
    case PayChangeLine::Band:
        return QStringLiteral("Invalid - New pay is invalid for the current salary band");
    case PayChangeLine::Later:
        return QStringLiteral("Invalid - Later Salary History Record Already Exists");
    case PayChangeLine::Closed:
        return QStringLiteral("Invalid - Last Salary History Record Already Closed");
    case PayChangeLine::Changed:
        return QStringLiteral("Invalid - Salary History Changed By Another User");
    case PayChangeLine::OutsideLimits:
        return QStringLiteral("Invalid - New pay is outside the range ") + ValueLimits::PayRangeText();
    case PayChangeLine::None:
        break;
    }
    return {};
}

QString CPayChangeRun::EmployeeCondition(std::vector<QVariant>& values) const
{
    QStringList terms;
    if (!m_criteria.grade) {
        const auto choose = [&](const QString& choice, const QString& column) {
            if (choice == kAllChoice)
                return;
            if (choice == kBlankChoice) {
                terms << QStringLiteral("([Employee].[%1] = '' OR [Employee].[%1] IS NULL)").arg(column);
            } else {
                terms << QStringLiteral("[Employee].[%1] = ?").arg(column);
                values.emplace_back(choice);
            }
        };
        choose(m_criteria.department, QStringLiteral("DeptCode"));
        choose(m_criteria.location, QStringLiteral("LocCode"));
    }
    if (!m_criteria.accessFilter.isEmpty())
        terms << QLatin1Char('(') + m_criteria.accessFilter + QLatin1Char(')');
    return terms.join(QStringLiteral(" AND "));
}

void CPayChangeRun::HoldChangedEmployees(CDatabase& db) const
{
    // Those the change may choose: the grade's, or those with a job row, of the choice and the
    // user's access.
    std::vector<QVariant> values;
    QStringList terms;
    if (m_criteria.grade) {
        terms << QStringLiteral("[Employee].[empid] IN (SELECT [e-payhist].[empid] FROM [e-payhist] WHERE "
                                "[e-payhist].[GradeCode] = ?)");
        values.emplace_back(m_criteria.gradeCode);
    } else {
        terms << QStringLiteral("[Employee].[empid] IN (SELECT [e-jobs].[empid] FROM [e-jobs])");
    }
    const QString condition = EmployeeCondition(values);
    if (!condition.isEmpty())
        terms << condition;
    HoldEmployees(db, terms.join(QStringLiteral(" AND ")), values);
}

bool CPayChangeRun::Compute(CDatabase& db, const Progress& progress)
{
    m_lines.clear();
    const bool ok = RunGlobalChange(db, false, m_error, [&] { return WorkOut(db, progress); });
    if (!ok)
        m_lines.clear();
    return ok;
}

bool CPayChangeRun::WorkOut(CDatabase& db, const Progress& progress)
{
    m_lines.clear();
    if (!Offered()) {
        m_error = NotOfferedText();
        return false;
    }
    return m_criteria.grade ? WorkOutGrade(db, progress) : WorkOutSalary(db, progress);
}

bool CPayChangeRun::WorkOutSalary(CDatabase& db, const Progress& progress)
{
    std::vector<QVariant> values;
    const QString condition = EmployeeCondition(values);
    const QString chosen =
        condition.isEmpty() ? QString()
                            : QStringLiteral(" WHERE [empid] IN (SELECT [Employee].[empid] FROM [Employee] WHERE ") +
                                  condition + QLatin1Char(')');

    // Each employee's post and band are those of the latest job row; an employee without one
    // is never considered.
    std::vector<long> order;
    QHash<long, PayJob> jobs;
    payQuery(db,
             QStringLiteral("SELECT [empid], [datefrom], [position], [SalaryBand] FROM [e-jobs]") + chosen +
                 QStringLiteral(" ORDER BY [empid], [datefrom]"),
             values, [&](OdbcStatement& st) {
                 const long empid = st.getText(1).toLong();
                 if (order.empty() || order.back() != empid)
                     order.push_back(empid);
                 jobs.insert(empid, {st.getText(3), st.getText(4)});
             });
    QHash<long, PayHistoryRow> latest;
    payQuery(db,
             QStringLiteral("SELECT [empid], [datefrom], [dateto], [pay], [GradeCode], [period] FROM [e-payhist]") +
                 chosen + QStringLiteral(" ORDER BY [empid], [datefrom] DESC"),
             values, [&latest](OdbcStatement& st) {
                 const long empid = st.getText(1).toLong();
                 if (!latest.contains(empid))
                     latest.insert(empid, {st.getText(2), st.getText(3), st.getText(4).toDouble(), st.getText(5),
                                           st.getText(6)});
             });
    const QHash<long, PayEmployee> employees = readEmployees(db, condition, values);
    const QHash<QString, PayBand> bands = readBands(db);

    const QString effective = payDay(m_criteria.effective);
    const int total = int(order.size());
    for (int index = 0; index < total; ++index) {
        if (progress && index % kPayProgressRows == 0)
            progress(index, total);
        const long empid = order[size_t(index)];
        const PayJob& job = jobs[empid];
        if (m_criteria.post != kAllChoice && job.post != m_criteria.post)
            continue;
        PayChangeLine line;
        line.empid = empid;
        line.post = job.post;
        const auto row = latest.constFind(empid);
        if (row == latest.constEnd())
            line.refusal = PayChangeLine::NoSalary;
        else if (!payCodeEmpty(row->grade))
            line.refusal = PayChangeLine::ByGrade;
        else
            line.oldPay = row->pay;
        if (m_criteria.oldPay != -1.0 &&
            !(m_criteria.oldPay - 0.001 <= line.oldPay && m_criteria.oldPay + 0.001 >= line.oldPay))
            continue;
        const auto employee = employees.constFind(empid);
        if (employee == employees.constEnd() || employee->left)
            continue;
        line.surname = employee->surname;
        line.firstname = employee->firstname;
        switch (m_criteria.kind) {
        case PayChangeCriteria::Absolute:
            line.newPay = m_criteria.absolute;
            break;
        case PayChangeCriteria::Amount:
            line.newPay = line.oldPay + m_criteria.amount;
            if (line.newPay < 0) {
                line.newPay = 0;
                line.zeroPay = true;
            }
            break;
        default:
            line.newPay = line.oldPay * (m_criteria.percentage * 0.01 + 1);
            break;
        }
        line.newPay = RoundPay(line.newPay);
        if (line.refusal == PayChangeLine::None) {
            line.rowFrom = row->from;
            line.rowTo = row->to;
            line.period = row->period;
            const QString to = payDay(row->to);
            if (!payCodeEmpty(job.band))
                line.band = job.band;
            if (!ValueLimits::PayWithin(line.newPay))
                line.refusal = PayChangeLine::OutsideLimits;
            else if (!payCodeEmpty(job.band) && outsideBand(bands, job.band, line.newPay))
                line.refusal = PayChangeLine::Band;
            else if (payDay(row->from) >= effective)
                line.refusal = PayChangeLine::Later;
            else if (!to.isEmpty() && to < effective)
                line.refusal = PayChangeLine::Closed;
        }
        m_lines.push_back(std::move(line));
    }
    return true;
}

bool CPayChangeRun::WorkOutGrade(CDatabase& db, const Progress& progress)
{
    const QString& code = m_criteria.gradeCode;
    // The grade as it is now, not as the form read it when the grade was chosen.
    bool found = false;
    payQuery(db,
             QStringLiteral("SELECT [v-salarygrade].[SalaryAmount] FROM [v-salarygrade] WHERE "
                            "[v-salarygrade].[GradeCode] = ?"),
             {code}, [&](OdbcStatement& st) {
                 found = true;
                 m_gradePay = st.getText(1).toDouble();
             });
    if (!found) {
        m_error = QStringLiteral("The salary grade %1 no longer exists.").arg(code);
        return false;
    }
    switch (m_criteria.kind) {
    case PayChangeCriteria::Apply:
        m_gradeNewPay = m_gradePay;
        break;
    case PayChangeCriteria::Absolute:
        m_gradeNewPay = m_criteria.absolute;
        break;
    case PayChangeCriteria::Amount:
        m_gradeNewPay = m_gradePay + m_criteria.amount;
        break;
    default:
        m_gradeNewPay = m_gradePay * (m_criteria.percentage * 0.01 + 1);
        break;
    }
    const bool zeroPay = m_gradeNewPay < 0.0001;
    m_gradeNewPay = zeroPay ? 0 : RoundPay(m_gradeNewPay);
    // The grade's pay is a pay too: a change that would store it past the limits stores
    // nothing. A grade whose stored pay is already past them is applied to nobody (below).
    // Less the change typed, the figure is the grade's pay: not named to a user who may not see it.
    if (m_criteria.kind != PayChangeCriteria::Apply && !ValueLimits::PayWithin(m_gradeNewPay)) {
        m_error = m_criteria.hidePay
                      ? QStringLiteral("The new pay of the salary grade %1 would be outside the range %2.")
                            .arg(code, ValueLimits::PayRangeText())
                      : QStringLiteral("The new pay of the salary grade %1 would be %2, outside the range %3.")
                            .arg(code, CBaseView::FormatCurrency(m_gradeNewPay, true), ValueLimits::PayRangeText());
        return false;
    }

    std::vector<QVariant> values;
    const QString condition = EmployeeCondition(values);
    const QString access =
        condition.isEmpty()
            ? QString()
            : QStringLiteral(" AND [empid] IN (SELECT [Employee].[empid] FROM [Employee] WHERE ") + condition +
                  QLatin1Char(')');
    const QString onGrade = QStringLiteral(" WHERE [empid] IN (SELECT [empid] FROM [e-payhist] WHERE [GradeCode] = ?)");
    std::vector<QVariant> gradeValues{code};
    gradeValues.insert(gradeValues.end(), values.begin(), values.end());

    // The grade's rows current today: begun by today and not ended before it (a row ending
    // on the empty date has not ended).
    const QString today = StoredDateToSql(m_criteria.today);
    std::vector<long> order;
    QHash<long, PayHistoryRow> rows;
    payQuery(db,
             QStringLiteral("SELECT [empid], [datefrom], [dateto], [pay], [GradeCode], [period] FROM [e-payhist] "
                            "WHERE [GradeCode] = ? AND [datefrom] <= %1 AND ([dateto] IS NULL OR [dateto] = "
                            "#1899-12-30# OR [dateto] >= %1)")
                     .arg(today) +
                 access + QStringLiteral(" ORDER BY [empid], [datefrom]"),
             gradeValues, [&](OdbcStatement& st) {
                 const long empid = st.getText(1).toLong();
                 if (order.empty() || order.back() != empid)
                     order.push_back(empid);
                 rows.insert(empid, {st.getText(2), st.getText(3), st.getText(4).toDouble(), st.getText(5),
                                     st.getText(6)});
             });
    // The newest row of any kind: a row from the effective date on, such as the one an
    // earlier run with the same date added, means the employee has been changed already, and
    // one after the grade row (a promotion from a later day) that the grade row is not his
    // last: closing it the day before the date would run it across that row and leave two open
    // rows. Such an employee is refused as the salary change refuses him, as is one whose
    // grade row ends before the date.
    QHash<long, QString> newest;
    payQuery(db, QStringLiteral("SELECT [empid], MAX([datefrom]) FROM [e-payhist]") + onGrade +
                     QStringLiteral(" GROUP BY [empid]"),
             {code}, [&newest](OdbcStatement& st) { newest.insert(st.getText(1).toLong(), payDay(st.getText(2))); });
    QHash<long, PayJob> jobs;
    payQuery(db,
             QStringLiteral("SELECT [empid], [datefrom], [position], [SalaryBand] FROM [e-jobs]") + onGrade +
                 QStringLiteral(" ORDER BY [empid], [datefrom]"),
             {code}, [&jobs](OdbcStatement& st) { jobs.insert(st.getText(1).toLong(), {st.getText(3), st.getText(4)}); });
    const QHash<long, PayEmployee> employees = readEmployees(db, condition, values);
    const QHash<QString, PayBand> bands = readBands(db);

    // Each employee's pay, the grade's and the bands' limits are hidden from a user whose
    // profile hides pay: whether one is refused for a pay unlike the grade's, at a limit or at
    // a band's edge, or warned of a pay of nothing, would tell him where they stand, and a run
    // after run where the typed pay or the grade's stands. His run lists whom the change
    // reaches, without those checks; he may not make it (Update).
    const bool compared = !m_criteria.hidePay;
    const QString effective = payDay(m_criteria.effective);
    const int total = int(order.size());
    for (int index = 0; index < total; ++index) {
        if (progress && index % kPayProgressRows == 0)
            progress(index, total);
        const long empid = order[size_t(index)];
        const auto employee = employees.constFind(empid);
        if (employee == employees.constEnd() || employee->left)
            continue;
        const PayHistoryRow& row = rows[empid];
        PayChangeLine line;
        line.empid = empid;
        line.surname = employee->surname;
        line.firstname = employee->firstname;
        line.oldPay = row.pay;
        line.newPay = m_gradeNewPay;
        line.zeroPay = zeroPay && compared;
        line.rowFrom = row.from;
        line.rowTo = row.to;
        line.period = row.period;
        const auto job = jobs.constFind(empid);
        line.post = job == jobs.constEnd() ? QStringLiteral("No Job Record") : job->post;
        if (job != jobs.constEnd() && !payCodeEmpty(job->band))
            line.band = job->band;
        if (compared && m_criteria.kind != PayChangeCriteria::Apply &&
            std::abs(line.oldPay - m_gradePay) > kPayTolerance)
            line.refusal = PayChangeLine::NotGradePay;
        else if (compared && !ValueLimits::PayWithin(m_gradeNewPay))
            line.refusal = PayChangeLine::OutsideLimits;
        else if (compared && job != jobs.constEnd() && !payCodeEmpty(job->band) &&
                 outsideBand(bands, job->band, m_gradeNewPay))
            line.refusal = PayChangeLine::Band;
        else if (newest.value(empid) >= effective || newest.value(empid) > payDay(row.from))
            line.refusal = PayChangeLine::Later;
        else if (const QString to = payDay(row.to); !to.isEmpty() && to < effective)
            line.refusal = PayChangeLine::Closed;
        m_lines.push_back(std::move(line));
    }
    return true;
}

bool CPayChangeRun::Update(CDatabase& db, const Progress& progress)
{
    // The run holds nobody while it reads. It first takes and lets go the holds of every
    // employee it may write, so that the saves under way end first and it reads what they
    // committed; a save after that is found by the write, which closes a pay row only as the
    // run read it and leaves an employee changed meanwhile as the other user saved him.
    m_stopped = false;
    // The right that hides pay prevents amendments to salary history, on this road too; and
    // his grade run leaves out the checks that compare figures he may not see.
    if (m_criteria.hidePay) {
        m_error = HiddenPayUpdateText();
        return false;
    }
    const bool ok = RunGlobalChange(db, true, m_error,
                                    [&] {
                                        HoldChangedEmployees(db);
                                        return true;
                                    }) &&
                    RunGlobalChange(db, false, m_error, [&] { return WorkOut(db, {}); }) && WriteInBatches(db, progress);
    if (!ok && !m_stopped)
        m_lines.clear();
    return ok;
}

bool CPayChangeRun::WriteInBatches(CDatabase& db, const Progress& progress)
{
    PauseBeforeWrite();
    // The grade's pay is held as read by every batch and changed by the last: a run stopped
    // part way leaves the grade at the pay its employees not yet reached are paid, so the same
    // change run again works out the same new pay and reaches them.
    const bool gradePay = m_criteria.grade && m_criteria.kind != PayChangeCriteria::Apply;
    const size_t total = m_lines.size();
    size_t first = 0;
    size_t batch = kFirstBatch;
    do {
        size_t end = first;
        for (size_t writes = 0; end < total && writes < batch; ++end)
            if (m_lines[end].refusal == PayChangeLine::None)
                ++writes;
        QElapsedTimer held;
        held.start();
        if (!RunGlobalChange(db, true, m_error,
                             [&] { return WriteBatch(db, first, end, gradePay, gradePay && end == total); })) {
            // The batches before stay written: the audit lists the employees they reached.
            m_stopped = first > 0;
            m_lines.resize(first);
            return false;
        }
        batch = NextBatchSize(batch, held.elapsed());
        first = end;
        if (progress)
            progress(int(first), int(total));
    } while (first < total);
    return true;
}

bool CPayChangeRun::WriteBatch(CDatabase& db, size_t first, size_t end, bool gradeHeld, bool gradePay)
{
    QStringList held;
    for (size_t index = first; index < end; ++index)
        if (m_lines[index].refusal == PayChangeLine::None)
            held << QString::number(m_lines[index].empid);
    if (!held.isEmpty())
        HoldEmployees(db, QStringLiteral("[Employee].[empid] IN (") + held.join(QStringLiteral(", ")) + QLatin1Char(')'));
    if (gradeHeld) {
        // The grade's pay as the run read it, held until the batch commits: one another user
        // changed or deleted since is not written over, and the run stops (a grade without
        // pay was read as none). Before the last batch it is written back as it is.
        const GuardKeptAnotherWay asRead("the condition names the grade's pay as read, its count read");
        OdbcStatement grade(db);
        grade.prepare(db.rewrite(QStringLiteral("UPDATE [v-salarygrade] SET [SalaryAmount] = ? WHERE "
                                                "[v-salarygrade].[GradeCode] = ? AND ABS(Nz([SalaryAmount], 0) - ?) <= ?")));
        grade.bindParameters(
            {gradePay ? m_gradeNewPay : m_gradePay, m_criteria.gradeCode, m_gradePay, kPayTolerance});
        grade.execute();
        if (grade.rowCount() == 0) {
            m_error = QStringLiteral("The salary grade %1 has been changed by another user.").arg(m_criteria.gradeCode);
            return false;
        }
    }
    if (held.isEmpty())
        return true;
    // The codes the batch's new rows name, each found once under the hold: a grade or period
    // deleted meanwhile stops the run in the delete's words rather than being stored. A graded
    // row's period is its grade's.
    if (m_criteria.grade) {
        HoldCodesWritten(db, QStringLiteral("e-payhist"), {QStringLiteral("GradeCode")},
                         {QVariant(m_criteria.gradeCode)});
    } else {
        QStringList periods;
        for (size_t index = first; index < end; ++index)
            if (const PayChangeLine& line = m_lines[index];
                line.refusal == PayChangeLine::None && !periods.contains(line.period))
                periods << line.period;
        for (const QString& period : periods)
            HoldCodesWritten(db, QStringLiteral("e-payhist"), {QStringLiteral("period")}, {QVariant(period)});
    }
    // Each band the batch's new pay must keep to, held as read: a change of its limits by
    // another user since the run worked the pay out is seen here, and one after waits for the
    // batch's commit. A pay the band no longer takes is refused, not written. The band is that
    // of the employee's latest job as it is now, held with him: another user may have given
    // him a job in another band since the run read his.
    QHash<long, QString> bandNow;
    payQuery(db,
             QStringLiteral("SELECT [empid], [datefrom], [SalaryBand] FROM [e-jobs] WHERE [empid] IN (") +
                 held.join(QStringLiteral(", ")) + QStringLiteral(") ORDER BY [empid], [datefrom]"),
             {}, [&bandNow](OdbcStatement& st) { bandNow.insert(st.getText(1).toLong(), st.getText(3)); });
    for (size_t index = first; index < end; ++index)
        if (PayChangeLine& line = m_lines[index]; line.refusal == PayChangeLine::None) {
            const QString band = bandNow.value(line.empid);
            line.band = payCodeEmpty(band) ? QString() : band;
        }
    QStringList bandsHeld;
    for (size_t index = first; index < end; ++index)
        if (const PayChangeLine& line = m_lines[index];
            line.refusal == PayChangeLine::None && !line.band.isEmpty() && !bandsHeld.contains(line.band))
            bandsHeld << line.band;
    if (!bandsHeld.isEmpty()) {
        for (const QString& band : bandsHeld)
            (void)HoldCodeAsRead(db, QStringLiteral("[v-salaryband]"), QStringLiteral("[SalaryBand]"), band);
        const QHash<QString, PayBand> bands = readBands(db);
        for (size_t index = first; index < end; ++index)
            if (PayChangeLine& line = m_lines[index];
                line.refusal == PayChangeLine::None && !line.band.isEmpty() && outsideBand(bands, line.band, line.newPay))
                line.refusal = PayChangeLine::Band;
    }
    // A pay row is closed only as the run read it: its pay, end, period and grade, and no
    // newer row of the employee; and only while he is not a leaver, whom the run leaves out.
    // The batch's rows are read again under the hold, in one statement, the newest of each
    // employee first; another user's change since the run read them leaves the employee
    // listed as changed, not written. What is held stays as read until the commit, so the
    // row is then closed by its key.
    QHash<long, PayHistoryRow> newest;
    payQuery(db,
             QStringLiteral("SELECT [empid], [datefrom], [dateto], [pay], [GradeCode], [period] FROM [e-payhist] "
                            "WHERE [empid] IN (") +
                 held.join(QStringLiteral(", ")) + QStringLiteral(") ORDER BY [empid], [datefrom] DESC"),
             {}, [&newest](OdbcStatement& st) {
                 const long empid = st.getText(1).toLong();
                 if (!newest.contains(empid))
                     newest.insert(empid, {st.getText(2), st.getText(3), st.getText(4).toDouble(), st.getText(5),
                                           st.getText(6)});
             });
    QSet<long> leavers;
    payQuery(db,
             QStringLiteral("SELECT [empid] FROM [Employee] WHERE [left] = TRUE AND [empid] IN (") +
                 held.join(QStringLiteral(", ")) + QLatin1Char(')'),
             {}, [&leavers](OdbcStatement& st) { leavers.insert(st.getText(1).toLong()); });
    const auto asRead = [&](const PayChangeLine& line) {
        const auto row = newest.constFind(line.empid);
        if (row == newest.constEnd() || leavers.contains(line.empid) || row->from != line.rowFrom ||
            payDay(row->to) != payDay(line.rowTo) || std::abs(row->pay - line.oldPay) > kPayTolerance ||
            row->period != line.period)
            return false;
        return m_criteria.grade ? row->grade == m_criteria.gradeCode : payCodeEmpty(row->grade);
    };
    OdbcStatement close(db);
    close.prepare(
        db.rewrite(QStringLiteral("UPDATE [e-payhist] SET [dateto] = ? WHERE [empid] = ? AND [datefrom] = ?")));
    OdbcStatement add(db);
    add.prepare(db.rewrite(QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [dateto], [changereason], "
                                          "[pay], [GradeCode], [period]) VALUES (?, ?, NULL, ?, ?, ?, ?)")));
    const QString closing = DayBefore(m_criteria.effective);
    const QString start = payDay(m_criteria.effective) + QStringLiteral(" 00:00:00");
    const QVariant grade = m_criteria.grade ? QVariant(m_criteria.gradeCode) : QVariant();
    for (size_t index = first; index < end; ++index) {
        PayChangeLine& line = m_lines[index];
        if (line.refusal != PayChangeLine::None)
            continue;
        if (!asRead(line)) {
            line.refusal = PayChangeLine::Changed;
            continue;
        }
        const QVariant empid = qlonglong(line.empid);
        close.bindParameters({closing, empid, line.rowFrom});
        close.execute();
        add.bindParameters({empid, start, QStringLiteral("Global Pay Change"), line.newPay, grade,
                            line.period.isNull() ? QVariant() : QVariant(line.period)});
        add.execute();
    }
    return true;
}

void CPayChangeRun::WriteReport(CReportFile& file, const CReportFonts& fonts, const QString& organisation,
                                bool updating, const QString& departmentLine, const QString& locationLine) const
{
    const QString l1 = QStringLiteral("#T#") + CReportFile::SafeCell(organisation) + QStringLiteral("\n");
    const QString l2 = updating ? QStringLiteral("#T#Global Pay Change Audit\n")
                                : QStringLiteral("#T#Global Pay Change Report (No Changes Made)\n");
    const PayChangeCriteria& c = m_criteria;
    QString criteria;
    if (c.grade) {
        criteria += QStringLiteral("#E#Grade: ") + CReportFile::SafeCell(c.gradeCode) + QStringLiteral("\n");
    } else {
        criteria += QStringLiteral("#E#Department: ") + CReportFile::SafeCell(departmentLine) + QStringLiteral("\n");
        criteria += QStringLiteral("#E#Location: ") + CReportFile::SafeCell(locationLine) + QStringLiteral("\n");
        criteria += QStringLiteral("#E#Post: ") + CReportFile::SafeCell(c.post) + QStringLiteral("\n");
        criteria += QStringLiteral("#E#Old Pay: ") +
                    (c.oldPay == -1.0 ? QStringLiteral("<<ALL>>") : payText(c.oldPay, c.hidePay, false)) +
                    QStringLiteral("\n");
    }
    switch (c.kind) {
    case PayChangeCriteria::Apply:
        criteria += QStringLiteral("#E#Update Grade to: ") + payText(m_gradePay, c.hidePay, false);
        break;
    case PayChangeCriteria::Absolute:
        criteria += QStringLiteral("#E#Absolute Change to: ") + payText(c.absolute, c.hidePay, false);
        break;
    case PayChangeCriteria::Amount:
        criteria += QStringLiteral("#E#Amount Change by: ") + CBaseView::FormatCurrency(c.amount, false);
        break;
    default:
        criteria += QStringLiteral("#E#Percentage Change of: ") + QString::asprintf("%0.2f%%", c.percentage);
        break;
    }
    criteria += QStringLiteral("\n#E#Effective Date: ") + StoredDateToDisplay(c.effective) + QStringLiteral("\n");
    // The grade's new pay against its pay compares a hidden figure: a user who may not see pay
    // is told no more than what he typed.
    const bool decrease = c.grade && !c.hidePay ? m_gradeNewPay <= m_gradePay - 0.001
                                                : (c.kind == PayChangeCriteria::Amount && c.amount <= -0.001) ||
                                                      (c.kind == PayChangeCriteria::Percentage && c.percentage <= -0.001);
    const QString heading = QStringLiteral("#C#Employee ID,") + QStringLiteral("Employee Name").leftJustified(33) +
                            QLatin1Char(',') + QStringLiteral("Post").leftJustified(53) + QLatin1Char(',') +
                            QStringLiteral("Old Pay").leftJustified(22) + QLatin1Char(',') +
                            QStringLiteral("New Pay").leftJustified(20) + QLatin1Char(',') +
                            (decrease ? QStringLiteral("Decrease") : QStringLiteral("Increase")).leftJustified(21) +
                            QStringLiteral(",\n");
    file.WriteReportLine(l1 + l2 + QStringLiteral("\n") + criteria + QStringLiteral("\n\n") + heading);
    // Each line of the header counted, the empty ones included.
    file.SetPosition(2 * fonts.m_nTitleHeight + int(criteria.count(QLatin1Char('\n'))) * fonts.m_nSectionHeight +
                     3 * fonts.m_nBodyHeight + fonts.m_nHeadingHeight);
    file.SetRestart(l1 + l2 + QStringLiteral("\n\n") + heading,
                    2 * fonts.m_nTitleHeight + 2 * fonts.m_nBodyHeight + fonts.m_nHeadingHeight);

    double oldTotal = 0;
    double newTotal = 0;
    for (const PayChangeLine& line : m_lines) {
        QString text = QStringLiteral("#L#") + (c.grade ? QStringLiteral("~") : QString()) +
                       QString::number(line.empid) + QLatin1Char('|') +
                       CReportFile::Text(CReportFile::SafeCell(line.surname + QStringLiteral(", ") + line.firstname)) +
                       QLatin1Char('|') + CReportFile::Text(CReportFile::SafeCell(line.post)) + QLatin1Char('|');
        const bool amounts = line.refusal == PayChangeLine::None;
        if (amounts) {
            text += payCell(line.oldPay, c.hidePay) + payCell(line.newPay, c.hidePay) +
                    payCell(line.newPay - line.oldPay, c.hidePay);
            oldTotal += line.oldPay;
            newTotal += line.newPay;
        } else {
            text += QStringLiteral("^") + RefusalText(line.refusal) + QLatin1Char('|');
        }
        text += QLatin1Char('\n');
        const bool warning = amounts && line.zeroPay;
        if (warning)
            text += QStringLiteral("#L#|||^Warning - Pay is now zero|\n");
        // The line's own height is counted, so that its last row stays above the footer.
        file.WriteRow(text, fonts.m_nBodyHeight * (warning ? 2 : 1), 4, true);
    }
    file.WriteRow(QStringLiteral("\n#O#|Totals||<") + payText(oldTotal, c.hidePay, false) + QStringLiteral("|<") +
                      payText(newTotal, c.hidePay, false) + QStringLiteral("|>") +
                      payText(newTotal - oldTotal, c.hidePay, false) + QStringLiteral("|\n"),
                  fonts.m_nBodyHeight + fonts.m_nTotalsHeight, 4, true);
}
