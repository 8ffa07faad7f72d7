#pragma once

#include "SoakEntry.h"
#include "SoakUser.h"

#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>
#include <random>
#include <vector>

class CKybApp;
class CVRApplicantView;
class CVRBaseApplicantPage;
class SoakCheck;

// A simulated recruitment officer: the program on its own connection as user "S<n>", saving
// the company's applicants through the recruitment rules as their windows do, on the same
// applicants as the other recruiter: an applicant's record saved from a window kept open a
// moment with one column of its own changed (Address4 for one recruiter, Address5 for the
// other), an open action answered, a cost added, a letter marked produced as the mail merge
// marks it, applicants of their own added (their first action queues a letter and opens
// an action) and deleted, and an applicant made an employee from his window
// (SoakRecruiterConvert.cpp). Each save is logged as SoakUser's are.
class SoakRecruiter
{
public:
    // Users 2 and 3 recruit when the run has more than three users.
    static bool IsRecruiter(int user);

    explicit SoakRecruiter(SoakUser::Options options);
    int Run();

private:
    SoakEntry NewEntry(const QString& action);
    void Finish(SoakEntry& entry, size_t thrownBefore, bool stored);
    void Log(const SoakEntry& entry);
    int Answer(const QString& text, unsigned type);
    // The first column of each row; with names, the second and third of each, joined.
    QList<long> Ids(const QString& sql, QStringList* names = nullptr);
    long Pick(const QList<long>& ids);
    // One action of the condition at random (0 when none) and its applicant, "id forename":
    // an action's id is made again after a delete, and the applicant tells the two apart.
    long PickAction(const QString& condition, QString& person);
    void Pause(int most);

    void SaveApplicant();
    void AddCost();
    void MarkLetter();
    void AddOrDeleteApplicant();
    void Convert(CKybApp& app);
    // Through the applicant's window (SoakRecruiterWindows.cpp): an open action answered from
    // its Actions page, a queued letter deleted from its Mail Merge page; and a vacancy of the
    // recruiters' own made or deleted.
    CVRApplicantView* OpenApplicant(CKybApp& app, long applicant);
    CVRBaseApplicantPage* ChooseAction(CKybApp& app, const QString& condition, int slot, SoakEntry& entry);
    void Respond(CKybApp& app);
    void DeleteLetter(CKybApp& app);
    void KeepVacancy(CKybApp& app);

    SoakUser::Options m_options;
    QFile m_log;
    std::mt19937 m_random;
    QStringList m_messages;
    int m_saves = 0;
    bool m_converting = false; // its questions answered as the officer goes on
    QSet<long> m_passedOver;    // applicants the employee's wizard would not take on
};

// The recruiters' invariants, after the run, read from the tables and held against what each
// recruiter's window showed: no applicant's column lost to a later save that did not change
// it, each response on the action and applicant its window showed and no answer over it, no
// cost or action without its applicant, nor an applicant, cost or action without its vacancy,
// no letter marked produced twice nor taken off or marked but by a save of its action and
// applicant, no applicant linked to two employees.
void CheckRecruitment(SoakCheck& check, CDatabase& db, const std::vector<SoakEntry>& entries);
