/*
 * Locks applicant and vacancy rows for the rest of the caller's transaction and notes their keys
 * on the database object. The calls for one key go through HoldRecord, those for a condition
 * through holdWhere. Applicant holds then compare the locked row with the innermost
 * ActingForApplicant of the thread, so a caller must hold first and write afterwards.
 */
#include "RecruitmentHold.h"

#include "Database.h"
#include "OdbcStatement.h"
#include "RecordConflict.h"
#include "RecordHold.h"

#include <QVariant>

namespace {

// Every row of the condition held in one statement, in key order; their keys.
QStringList holdWhere(CDatabase& db, const QString& table, const QString& column, const QString& condition,
                      const std::vector<QVariant>& values, const QString& owner)
{
    const bool sqlite = db.engine() == SqlEngine::SQLite;
    // The UPDATE matches no row, yet makes SQLite take its write lock before the SELECT reads.
    if (sqlite) {
        OdbcStatement lock(db);
        lock.execDirect(db.rewrite(QStringLiteral("UPDATE [%1] SET [%2] = [%2] WHERE 1 = 0").arg(table, column)));
    }
    // Key order makes two saves with overlapping conditions lock their common rows in the same
    // order, so neither waits crosswise for the other.
    OdbcStatement st(db);
    // FOR UPDATE follows the rewritten order.
    st.execDirect(db.rewrite(QStringLiteral("SELECT [%1].[%2] FROM [%1] WHERE %3 ORDER BY [%1].[%2]")
                                 .arg(table, column, condition)) +
                      (sqlite ? QString() : QStringLiteral(" FOR UPDATE")),
                  values);
    QStringList held;
    while (st.fetch()) {
        held << st.getText(1);
        db.NoteHeld(owner + db.textKey(held.back()));
    }
    return held;
}

thread_local const ActingForApplicant* t_actingFor = nullptr;

} // namespace

// Objects nest as a stack through m_outer and must end in reverse order; while an inner one lives,
// only its id is checked.
ActingForApplicant::ActingForApplicant(long applicantId, const QString& surname, const QString& forename)
    : m_applicantId(applicantId), m_surname(surname), m_forename(forename), m_outer(t_actingFor)
{
    t_actingFor = this;
}

ActingForApplicant::~ActingForApplicant()
{
    t_actingFor = m_outer;
}

// Under the hold of the applicant: the one the running window's command acts for is still
// the one it read.
void RefuseUnlessActedFor(CDatabase& db, long applicantId)
{
    const ActingForApplicant* acting = t_actingFor;
    if (!acting || acting->m_applicantId != applicantId)
        return;
    OdbcStatement st(db);
    st.execDirect(db.rewrite(
        QStringLiteral("SELECT [Surname], [Forename] FROM [Applicant] WHERE [ApplicantID] = %1").arg(applicantId)));
    // Names are compared exactly, so an applicant renamed since the read is refused like a
    // newcomer under the id. No row means no refusal here: HoldApplicant has already returned
    // false for that.
    if (st.fetch() && (st.getText(1) != acting->m_surname || st.getText(2) != acting->m_forename))
        throw ChangedByAnotherUser();
}

bool HoldApplicant(CDatabase& db, long applicantId)
{
    db.NoteHeld(QStringLiteral("applicant:%1").arg(applicantId));
    if (!HoldRecord(db, QStringLiteral("[Applicant]"), QStringLiteral("[ApplicantID]"), qlonglong(applicantId)))
        return false;
    RefuseUnlessActedFor(db, applicantId);
    return true;
}

std::vector<long> HoldApplicants(CDatabase& db, const QString& condition, const std::vector<QVariant>& values)
{
    std::vector<long> held;
    for (const QString& id : holdWhere(db, QStringLiteral("Applicant"), QStringLiteral("ApplicantID"),
                                       condition, values, QStringLiteral("applicant:"))) {
        held.push_back(id.toLong());
        // All the rows are locked by now. Acting for 7 with 3, 7 and 9 held, only 7 is compared; a
        // throw leaves the locks to the transaction's end.
        RefuseUnlessActedFor(db, held.back());
    }
    return held;
}

QStringList HoldVacancies(CDatabase& db, const QString& condition)
{
    // No values are passed, so the condition cannot carry ? markers.
    return holdWhere(db, QStringLiteral("Vacancy"), QStringLiteral("VacancyRef"), condition, {},
                     QStringLiteral("vacancy:"));
}

bool HoldVacancy(CDatabase& db, const QString& vacancyRef)
{
    db.NoteHeld(QStringLiteral("vacancy:") + db.textKey(vacancyRef));
    return HoldRecord(db, QStringLiteral("[Vacancy]"), QStringLiteral("[VacancyRef]"), vacancyRef);
}

QString ApplicantDeletedMessage()
{
    return QStringLiteral("This applicant has been deleted by another user.");
}

QString VacancyDeletedMessage()
{
    return QStringLiteral("This vacancy has been deleted by another user.");
}

