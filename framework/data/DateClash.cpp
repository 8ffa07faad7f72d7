/*
 * Turns an employee's other dated records into a refusal or a question while a dialog is being
 * saved. The three overlap functions each build a condition and pass it to AnyRow, which opens a
 * CAnyRowSet and looks only for a first row. CheckDateClash gathers their three answers before it
 * shows anything, and DDV_CommencementDate runs the same helper over a list of tables. Because
 * AnyRow also answers true when a query fails, callers need the separate failed flag to tell a
 * real clash from a check that could not be made.
 */
#include "DateClash.h"

#include "BaseSet.h"
#include "DataExchange.h"
#include "DateFunctions.h"
#include "FrameworkStrings.h"
#include "MessageBox.h"
#include "Resources.h"

#include <array>

namespace {

// Reads one whole-number column, only to learn whether a query gives any row.
class CAnyRowSet : public CBaseSet
{
public:
    // Only the pointer is kept, so the column text must outlive the set; the callers here pass
    // string literals.
    explicit CAnyRowSet(const char* column) : m_column(column) {}
    long m_Value = 0;
    void DoFieldExchange(CFieldExchange* pFX) override { RFX_Long(pFX, m_column, m_Value); }

private:
    const char* m_column;
};

// True when the query gives a row; also when it cannot be run (OpenSet has shown why), so
// that a check that could not be made never lets a save through as if it had passed.
bool AnyRow(const char* column, const QString& sql, bool* failed = nullptr)
{
    CAnyRowSet set(column);
    if (!OpenSet(sql, &set, CRecordset::dynaset, CRecordset::readOnly)) {
        // The flag is set but never cleared here, so several checks can share one that starts as
        // false.
        if (failed)
            *failed = true;
        return true;
    }
    return !set.IsEOF();
}

// Begins with AND, so it can only be appended to a query that already has a WHERE condition.
QString ignoring(const QString& column, const QString& ignoreStart)
{
    if (ignoreStart.isEmpty())
        return {};
    return QStringLiteral(" AND %1 <> %2").arg(column, StoredDateToSql(ignoreStart));
}

} // namespace

// Both ends count as part of a range: an absence from 5 to 9 March clashes with a new one from 9
// to 12 March (5 <= 12 and 9 >= 9), but not with one from 10 March. The end date fills %2 and the
// start date %3, so swapping them breaks the test.
bool AbsenceOverlaps(long empId, const QString& start, const QString& end, const QString& ignoreStart,
                     bool* failed)
{
    return AnyRow("[empid]",
                  QStringLiteral("[e-absence] WHERE empid = %1 AND DateFrom <= %2 AND DateTo >= %3")
                          .arg(empId)
                          .arg(StoredDateToSql(end), StoredDateToSql(start)) +
                      ignoring(QStringLiteral("[e-absence].[DateFrom]"), ignoreStart),
                  failed);
}

bool HolidayOverlaps(long empId, const QString& start, const QString& end, const QString& ignoreStart,
                     bool* failed)
{
    return AnyRow("[empid]",
                  QStringLiteral("[e-hols] WHERE empid = %1 AND StartDate <= %2 AND EndDate >= %3")
                          .arg(empId)
                          .arg(StoredDateToSql(end), StoredDateToSql(start)) +
                      ignoring(QStringLiteral("[e-hols].[StartDate]"), ignoreStart),
                  failed);
}

// A delegate's place carries no dates in this query; they come from the joined course, so a whole
// SELECT is passed instead of a table and condition.
bool HasCourseBookingClash(long empId, const QString& start, const QString& end, const QString& ignoreStart,
                           bool* failed)
{
    return AnyRow(
        "[EmployeeID]",
        QStringLiteral("SELECT [DelegatePlace].[EmployeeID] FROM [DelegatePlace] INNER JOIN [DiariedCourse] "
                       "ON [DelegatePlace].[DiariedCourseID] = [DiariedCourse].[DiariedCourseID] "
                       "WHERE [DelegatePlace].[EmployeeID] = %1 AND [DiariedCourse].[StartDate] <= %2 "
                       "AND [DiariedCourse].[EndDate] >= %3")
                .arg(empId)
                .arg(StoredDateToSql(end), StoredDateToSql(start)) +
            ignoring(QStringLiteral("[DiariedCourse].[StartDate]"), ignoreStart),
        failed);
}

void CheckDateClash(CDataExchange* pDX, int nIDC, const QString& start, const QString& end, long empId,
                    int kind, const QString& ownStart)
{
    if (!pDX->m_bSaveAndValidate)
        return;
    pDX->PrepareCtrl(nIDC);
    // Only the check of the record's own kind leaves out the old start date; a holiday being
    // edited must still clash with an absence that starts on the same day.
    const auto own = [&](int k) { return k == kind ? ownStart : QString(); };
    bool failed = false;
    // The order must follow the kClash constants, since kind indexes both this array and the
    // wording below.
    const std::array<bool, 3> clash = {
        HasCourseBookingClash(empId, start, end, own(kClashTrainingCourse), &failed),
        HolidayOverlaps(empId, start, end, own(kClashHoliday), &failed),
        AbsenceOverlaps(empId, start, end, own(kClashAbsence), &failed)};
    // A check that could not be made has shown the database's error: the record is not saved
    // unchecked, nor is an overlap claimed that nobody found.
    if (failed)
        pDX->Fail();
    // Each text continues "There is already a", which is why the absence entry starts with "n".
    static const std::array<QString, 3> singular = {
        QStringLiteral(" training course "), QStringLiteral(" holiday "), QStringLiteral("n absence ")};
    const QString thereIsA = QStringLiteral("There is already a");

    if (clash[kind]) {
        AfxMessageBox(thereIsA + singular[kind] + QStringLiteral("within this date range."), MB_OK);
        pDX->Fail();
    }
    // Holds at most two kinds, in ascending order, so a pair that does not start with the training
    // course must be holiday and absence.
    std::vector<int> others;
    for (int k = 0; k < 3; ++k)
        if (k != kind && clash[k])
            others.push_back(k);
    if (others.empty())
        return;

    QString question;
    if (others.size() == 1) {
        question = thereIsA + singular[others[0]] +
                   QStringLiteral("within this date range. Do you wish to continue saving this record?");
    } else if (others[0] == kClashTrainingCourse) {
        question = QStringLiteral("There are already ") + QStringLiteral("training and ") +
                   (others[1] == kClashHoliday ? QStringLiteral("holiday ") : QStringLiteral("absence ")) +
                   QStringLiteral("records within this date range.") +
                   QStringLiteral(" Do you wish to continue?");
    } else {
        question = QStringLiteral("There are already ") +
                   QStringLiteral("holiday and absence records with this date range.") +
                   QStringLiteral(" Do you wish to continue?");
    }
    // No is the default button, so pressing Enter does not save the overlap.
    if (AfxMessageBox(question, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDNO)
        pDX->Fail();
}

void DDV_CommencementDate(CDataExchange* pDX, const QString& newDate, long empId)
{
    if (!pDX->m_bSaveAndValidate)
        return;
    static const std::array<const char*, 10> tables = {
        "[e-absence] WHERE DateFrom ",      "[e-appraisal] WHERE RDate ",    "[e-benefit] WHERE StartDate ",
        "[e-carhistory] WHERE DateIssued ", "[e-discipline] WHERE ActDate ", "[e-griev] WHERE GrDate ",
        "[e-hols] WHERE StartDate ",        "[e-jobs] WHERE DateFrom ",      "[e-notes] WHERE NDate ",
        "[e-training] WHERE CourseDate "};
    // Completes each table entry, giving for example "DateFrom  < #1999-03-05 00:00:00# AND empid
    // = 7". A record dated on the commencement day itself does not match, and an empty date
    // becomes NULL, which matches nothing.
    const QString condition = QStringLiteral(" < %1 AND empid = %2").arg(StoredDateToSql(newDate)).arg(empId);
    for (const char* table : tables) {
        bool failed = false;
        if (!AnyRow("[empid]", QString::fromLatin1(table) + condition, &failed))
            continue;
        // A table that could not be read has shown its error; the date is not taken on trust.
        if (failed || AfxMessageBox(LoadResString(IDS_COMMENCEMENT_DATE_QUESTION),
                                    MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDNO)
            pDX->Fail();
        // The first table with an earlier record settles the matter, so the user is asked at most
        // once.
        return;
    }
}
