/*
 * Binds one grade row to the set's members and gives a save what it needs of a grade: the salary
 * as stored now, and the words for a salary that has changed meanwhile. ReadSalary takes its hold
 * before it reads, so no change can fall between the two.
 */
#include "SalaryGradeSet.h"

#include "RecordHold.h"

CSalaryGradeSet::CSalaryGradeSet(CDatabase* database) : CBaseSet(database)
{
    // Equals the number of RFX calls in DoFieldExchange; a column added there has to be counted
    // here.
    m_nFields = 5;
}

QString CSalaryGradeSet::GetDefaultSQL()
{
    return QStringLiteral("[v-salarygrade]");
}

void CSalaryGradeSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[GradeCode]", m_GradeCode);
    RFX_Text(pFX, "[Description]", m_Description);
    RFX_Bool(pFX, "[InUse]", m_InUse);
    RFX_Double(pFX, "[SalaryAmount]", m_SalaryAmount);
    RFX_Text(pFX, "[PayPeriod]", m_PayPeriod);
}

QString CSalaryGradeSet::ReadSalary(CDatabase& db, const QString& code, double& amount)
{
    // Held as read: another user's change of the amount waits until the save has ended.
    (void)HoldCodeAsRead(db, QStringLiteral("[v-salarygrade]"), QStringLiteral("[GradeCode]"), code);
    CSalaryGradeSet grade(&db);
    grade.m_params = {code};
    grade.Open(CRecordset::forwardOnly, QStringLiteral("[v-salarygrade] where [v-salarygrade].GradeCode = ?"),
               CRecordset::readOnly);
    // The hold's own result is not used: a grade that is gone shows here as no row, and amount is
    // left untouched.
    if (grade.IsEOF())
        return QStringLiteral("This salary grade has been deleted by another user.");
    amount = grade.m_SalaryAmount;
    return {};
}

QString CSalaryGradeSet::SalaryChangedMessage()
{
    return QStringLiteral("Another user has changed the salary of this salary grade since it was chosen. Nothing has "
                          "been stored: the pay now shows the grade's salary; please save again.");
}
