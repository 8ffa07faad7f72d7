#pragma once

#include <QString>

#include <functional>
#include <vector>

class CDatabase;
class QVariant;
class CReportFile;
class CReportFonts;

// What a global pay change is asked to do. The salary change chooses its employees by
// department, location, post and current pay; the grade change takes the employees whose
// pay row current today names the grade.
struct PayChangeCriteria
{
    enum Kind : int
    {
        Apply = -1, // the grade change's "Apply This Pay To All Employees On This Grade"
        Absolute = 0,
        Amount = 1,
        Percentage = 2
    };

    bool grade = false;
    // The salary change's choice ("<<ALL>>", "<<BLANK>>" or a code; the post "<<ALL>>" or a
    // post) and the old pay (-1 for "<<ALL>>").
    QString department = QStringLiteral("<<ALL>>");
    QString location = QStringLiteral("<<ALL>>");
    QString post = QStringLiteral("<<ALL>>");
    double oldPay = -1.0;
    // The grade change's grade.
    QString gradeCode;

    int kind = Absolute;
    double absolute = 0;
    double amount = 0;
    double percentage = 0;
    QString effective; // stored form
    QString today;     // stored form: the grade's rows current on this day are its employees
    // The logged-in user's employee condition over [Employee] (unqualified columns); empty
    // for none.
    QString accessFilter;
    // The user's profile hides pay ("Hide Salary Amount"): the report shows every amount of an
    // employee's pay, and the totals of them, as asterisks.
    bool hidePay = false;
};

// One employee the change lists: the amounts, or the reason the employee is not changed.
struct PayChangeLine
{
    enum Refusal : int
    {
        None,
        NoSalary,
        ByGrade,
        NotGradePay,
        Band,
        Later,
        Closed,
        Changed,      // his pay row changed after the run read it: not written over
        OutsideLimits // the new pay is outside what a pay may be (ValueLimits)
    };

    long empid = 0;
    QString surname;
    QString firstname;
    QString post;
    double oldPay = 0;
    double newPay = 0;
    Refusal refusal = None;
    bool zeroPay = false; // the change took the pay below zero, so it is now nothing
    QString rowFrom;      // the first day of the pay row the change closes
    QString rowTo;        // that row's last day as read (empty or the empty date while open)
    QString period;       // that row's period, which the new row keeps
    QString band;         // his job's salary band, empty for none
};

// A global salary or grade change. The change is worked out once from a few set-wise reads
// (Compute), or worked out and then made (Update): every listed employee's current pay row
// ends the day before the effective date and a new row starts on it, and the grade change's
// Change Grade Pay stores the grade's new pay with its last employees. New pay is rounded to the currency's
// two places, so it can be chosen again as an old pay. The audit report is written from what
// was worked out and written, so it shows exactly what was written. Both run on the
// connection given, on any thread; they show nothing.
class CPayChangeRun
{
public:
    explicit CPayChangeRun(PayChangeCriteria criteria);

    using Progress = std::function<void(int done, int total)>;

    // Reads what the change would do, changing nothing; false when a read failed (Error says
    // why).
    bool Compute(CDatabase& db, const Progress& progress = {});
    // Works the change out and makes it in batches of employees, each a transaction of about a
    // tenth of a second holding its employees only while their rows are written: another
    // user's save waits for one such batch at most. An
    // employee whose pay row another user changed after the run read it is not changed
    // (Changed). False when the database refused any of it (Error says why): the batch it
    // refused, and every one after it, has changed nobody; Stopped() tells whether the
    // batches before it were written, and Lines() then lists the employees they reached. The
    // same change run again then reaches the rest: those it changed have a row from the
    // effective date, and a grade's pay is changed only by the last batch.
    bool Update(CDatabase& db, const Progress& progress = {});
    // Whether an Update that failed had written the employees of its first batches.
    bool Stopped() const { return m_stopped; }

    // Writes the audit report into the file (created already): "updating" says whether the
    // changes were made. The department and location descriptions are the caller's.
    void WriteReport(CReportFile& file, const CReportFonts& fonts, const QString& organisation, bool updating,
                     const QString& departmentLine = {}, const QString& locationLine = {}) const;

    const PayChangeCriteria& Criteria() const { return m_criteria; }
    const std::vector<PayChangeLine>& Lines() const { return m_lines; }
    // The grade's pay as the run read it, and the pay the grade change gives.
    double GradePay() const { return m_gradePay; }
    double GradeNewPay() const { return m_gradeNewPay; }
    const QString& Error() const { return m_error; }

    // False for a change by an amount or a percentage asked by a user whose profile hides pay:
    // the run refuses it with NotOfferedText, as the window does not offer it.
    bool Offered() const;
    static QString NotOfferedText();
    // Update's refusal for a user whose profile hides pay: he may not change pay.
    static QString HiddenPayUpdateText();
    // An amount as stored: rounded to the currency's two places.
    static double RoundPay(double amount);
    // The text of a refusal's report cell.
    static QString RefusalText(PayChangeLine::Refusal refusal);

private:
    bool WorkOut(CDatabase& db, const Progress& progress);
    bool WorkOutSalary(CDatabase& db, const Progress& progress);
    bool WorkOutGrade(CDatabase& db, const Progress& progress);
    // The employee condition of the choice and the user's access; empty for every employee.
    QString EmployeeCondition(std::vector<QVariant>& values) const;
    // Holds every employee the change may write (HoldEmployees); throws CDBException.
    void HoldChangedEmployees(CDatabase& db) const;
    // Writes the lines worked out, in batches, each under the hold of its employees and each
    // pay row closed only as the run read it (Update).
    bool WriteInBatches(CDatabase& db, const Progress& progress);
    // One batch's writes, inside its transaction: the lines from first up to end, after the
    // grade's pay held as read (gradeHeld) and changed to its new pay (gradePay, the last
    // batch). False when the grade's pay was changed by another user (Error says so); throws
    // CDBException.
    bool WriteBatch(CDatabase& db, size_t first, size_t end, bool gradeHeld, bool gradePay);

    PayChangeCriteria m_criteria;
    std::vector<PayChangeLine> m_lines;
    double m_gradePay = 0;
    double m_gradeNewPay = 0;
    QString m_error;
    bool m_stopped = false;
};
