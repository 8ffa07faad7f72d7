#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class CDatabase;

// The holds of recruitment's owners, beside the employee's (EmployeeHold.h): an applicant owns
// his row, his actions, costs, documents, letters and the link to the employee made from him;
// a vacancy owns its row, its adverts, costs and documents. A save of such rows holds the
// owner inside its transaction before it reads what it writes over, so that two users' saves
// follow each other and the second finds what the first committed (or the owner gone). The
// owners come in one order: course, employee, applicant, vacancy (each in key order), so that
// two saves never hold each other's crosswise. The hold lasts until the transaction ends.
//  - PostgreSQL: the owner's row locked FOR UPDATE.
//  - SQLite: the database's write lock, taken before the save reads.
// Whether the owner is there, held: a save that finds him gone refuses in words and stores
// nothing. Throws CDBException.
[[nodiscard]] bool HoldApplicant(CDatabase& db, long applicantId);
[[nodiscard]] bool HoldVacancy(CDatabase& db, const QString& vacancyRef);

// Every applicant of the condition over [Applicant] held in one statement, in id order (a
// response to several actions, a vacancy's delete): their ids, as held; values: those of the
// condition's ? markers. Throws CDBException.
std::vector<long> HoldApplicants(CDatabase& db, const QString& condition,
                                 const std::vector<QVariant>& values = {});

// The same for the vacancies of the condition over [Vacancy], in reference order.
QStringList HoldVacancies(CDatabase& db, const QString& condition);

// While a command of an applicant's window runs: the applicant it read, by his id and names.
// A hold of that id (HoldApplicant, HoldApplicants) then finds him so stored, or throws the
// changed-by-another-user refusal: a deleted applicant's id is given to the next one added,
// and the window writes nothing for the newcomer. One at a time on a thread; none outside.
class ActingForApplicant
{
public:
    ActingForApplicant(long applicantId, const QString& surname, const QString& forename);
    ~ActingForApplicant();
    ActingForApplicant(const ActingForApplicant&) = delete;
    ActingForApplicant& operator=(const ActingForApplicant&) = delete;

private:
    friend void RefuseUnlessActedFor(CDatabase& db, long applicantId);
    long m_applicantId;
    QString m_surname;
    QString m_forename;
    const ActingForApplicant* m_outer;
};

// The refusals of a save whose hold found its owner gone.
QString ApplicantDeletedMessage();
QString VacancyDeletedMessage();
