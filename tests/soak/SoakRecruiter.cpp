#include "SoakRecruiter.h"

#include "DBException.h"
#include "Database.h"
#include "KybApp.h"
#include "MainFrame.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "ProfileSet.h"
#include "RecruitmentRules.h"
#include "RulesPatterns.h"
#include "SavePause.h"
#include "SoakRules.h"
#include "SoakStart.h"
#include "SoakThrows.h"
#include "VRTransaction.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>

bool SoakRecruiter::IsRecruiter(int user)
{
    return (user == 2 || user == 3) && qEnvironmentVariableIntValue("SOAK_USERS") > 3;
}

SoakRecruiter::SoakRecruiter(SoakUser::Options options)
    : m_options(std::move(options)), m_log(m_options.logPath),
      m_random(static_cast<unsigned>(m_options.user) * 6151u)
{
}

int SoakRecruiter::Run()
{
    if (!m_log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return 2;
    SetMessageBoxHook([this](const QString& text, unsigned type) { return Answer(text, type); });
    SetSavePauseHook([this] {
        SoakNoteTransactionPause();
        SoakNotePause();
        QThread::msleep(std::uniform_int_distribution<unsigned>(0, 50)(m_random));
    });
    CKybApp app;
    app.SetDataSourceName(m_options.connect);
    app.SetUserInitials(QStringLiteral("S%1").arg(m_options.user));
    app.SetUserName(QStringLiteral("Soak user %1").arg(m_options.user));
    app.SetUserProfile(std::make_shared<CProfileSet>());
    // The main frame off screen, as the start-up leaves it, for the windows a conversion opens.
    CMainFrame frame(app);
    if (const QString failed = SoakStartProgram(app, frame); !failed.isEmpty()) {
        std::fprintf(stderr, "soak user %d: %s\n", m_options.user, qPrintable(failed));
        return 2;
    }
    const qint64 early = m_options.epochMs - QDateTime::currentMSecsSinceEpoch();
    if (early > 0)
        QThread::msleep(static_cast<unsigned long>(early));
    std::uniform_int_distribution<int> which(0, 13);
    int turn = 0;
    while (QDateTime::currentMSecsSinceEpoch() < m_options.endMs) {
        const int kinds = which.max() + 1;
        const int action = !m_options.eachInTurn ? which(m_random)
                           : turn < SoakUser::kEachTurns * kinds ? turn++ % kinds : -1;
        if (action < 0)
            break;
        if (action < 4)
            SaveApplicant();
        else if (action < 6)
            Respond(app);
        else if (action < 7)
            AddCost();
        else if (action < 8)
            MarkLetter();
        else if (action < 9)
            DeleteLetter(app);
        else if (action < 11)
            AddOrDeleteApplicant();
        else if (action < 12)
            KeepVacancy(app);
        else
            Convert(app);
        Pause(250);
    }
    app.CloseDatabases();
    SetMessageBoxHook({});
    SetSavePauseHook({});
    return 0;
}

SoakEntry SoakRecruiter::NewEntry(const QString& action)
{
    SoakEntry entry;
    entry.user = m_options.user;
    entry.action = action;
    SoakRuleInputs::SaveBegun(action);
    entry.tag = QStringLiteral("soak u%1 %2 %3").arg(m_options.user).arg(action).arg(++m_saves);
    m_messages.clear();
    return entry;
}

void SoakRecruiter::Finish(SoakEntry& entry, size_t thrownBefore, bool stored)
{
    entry.outcome = stored ? SoakEntry::Outcome::Stored : SoakEntry::Outcome::Refused;
    entry.endMs = QDateTime::currentMSecsSinceEpoch();
    entry.messages = m_messages;
    entry.messages << SoakThrownNotes(thrownBefore);
    Log(entry);
}

void SoakRecruiter::Log(const SoakEntry& entry)
{
    m_log.write(entry.format().toUtf8() + '\n');
    m_log.flush();
}

int SoakRecruiter::Answer(const QString& text, unsigned type)
{
    m_messages << text;
    QThread::msleep(std::uniform_int_distribution<unsigned>(20, 200)(m_random));
    // A letter or a vacancy the recruiter chose to delete is deleted.
    if (text.startsWith(QLatin1String("Do you want to delete the selected mail merge letters")) ||
        text.startsWith(QLatin1String("Are you sure you want to permanently delete vacancy"))) {
        m_messages << QStringLiteral("(asked: went on)");
        return IDYES;
    }
    if (!m_converting || (type & 0xf) != MB_YESNO)
        return IDOK;
    // The conversion's own questions: made an employee, on the day typed, nothing more now.
    // The answer is noted, so that a conversion refused after a Yes alone said nothing of why.
    const bool stop =
        text.startsWith(QLatin1String("Employee has been created")) || text.contains(QLatin1String("continue"));
    m_messages << (stop ? QStringLiteral("(asked: stopped)") : QStringLiteral("(asked: went on)"));
    return stop ? IDNO : IDYES;
}

QList<long> SoakRecruiter::Ids(const QString& sql, QStringList* names)
{
    QList<long> ids;
    CDatabase* db = CKybApp::instance()->GetDatabase(false);
    try {
        OdbcStatement st(*db);
        st.execDirect(db->rewrite(sql));
        while (st.fetch()) {
            ids << st.getText(1).toLong();
            if (names)
                *names << st.getText(2) + QLatin1Char(' ') + st.getText(3);
        }
    } catch (const CDBException&) {
        ids.clear(); // a look another user's save held up
    }
    return ids;
}

long SoakRecruiter::Pick(const QList<long>& ids)
{
    return ids.isEmpty() ? 0 : ids.at(std::uniform_int_distribution<qsizetype>(0, ids.size() - 1)(m_random));
}

long SoakRecruiter::PickAction(const QString& condition, QString& person)
{
    QStringList names;
    const QList<long> ids = Ids(QStringLiteral("SELECT [Applicant_Action].[ID], [Applicant].[ApplicantID], "
                                               "[Applicant].[Forename] FROM [Applicant_Action], [Applicant] WHERE "
                                               "[Applicant].[ApplicantID] = [Applicant_Action].[ApplicantID] AND ") +
                                    condition + QStringLiteral(" ORDER BY [Applicant_Action].[ID]"),
                                &names);
    const long action = Pick(ids);
    person = names.value(ids.indexOf(action));
    return action;
}

void SoakRecruiter::Pause(int most)
{
    QThread::msleep(std::uniform_int_distribution<unsigned>(20, unsigned(most))(m_random));
}

// The applicant's window: opened, kept open while the officer types his column, saved.
void SoakRecruiter::SaveApplicant()
{
    const long applicant = Pick(Ids(QStringLiteral("SELECT [ApplicantID] FROM [Applicant] ORDER BY [ApplicantID]")));
    if (applicant == 0)
        return;
    SoakEntry entry = NewEntry(QStringLiteral("recruit applicant"));
    entry.empid = applicant;
    entry.from = m_options.user == 2 ? QStringLiteral("Address4") : QStringLiteral("Address5");
    const size_t thrown = SoakThrownCount();
    CRecruitmentRules window;
    CVRApplicant record;
    if (!window.LoadApplicant(applicant, record)) {
        // Gone before the window read him (another recruiter's delete): nothing was typed.
        if (!m_messages.isEmpty())
            Finish(entry, thrown, false);
        return;
    }
    entry.person = record.Forename; // with the id, the applicant the window read
    // When the window read the row: a save of the other column that ends after it, and
    // before this save begins, is what this one must not write over.
    entry.amount = double(QDateTime::currentMSecsSinceEpoch());
    Pause(400);
    (m_options.user == 2 ? record.Address4 : record.Address5) = entry.tag;
    QElapsedTimer wait;
    wait.start();
    bool stored = true;
    try {
        window.SaveApplicant(record);
    } catch (const CDBException& e) {
        m_messages << e.m_strError;
        stored = false;
    }
    entry.waitMs = double(wait.nsecsElapsed()) / 1e6;
    Finish(entry, thrown, stored);
}

// A cost added from an applicant's Costs page, his window opened a moment before.
void SoakRecruiter::AddCost()
{
    const long applicant = Pick(Ids(QStringLiteral("SELECT [ApplicantID] FROM [Applicant] ORDER BY [ApplicantID]")));
    if (applicant == 0)
        return;
    SoakEntry entry = NewEntry(QStringLiteral("recruit cost"));
    entry.empid = applicant;
    const size_t thrown = SoakThrownCount();
    CVRApplicantCost cost;
    cost.ApplicantID = applicant;
    cost.VacancyRef = QStringLiteral("V2025-001");
    cost.Date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    cost.CostType = QStringLiteral("Interview Expenses");
    cost.Cost = 10;
    cost.Notes = entry.tag;
    Pause(300); // the cost sheet stands
    const bool stored =
        CVRTransaction::Attempt([&] { return CRecruitmentRules().AddApplicantCost(cost); }) == CVRTransaction::Done;
    Finish(entry, thrown, stored);
}

// A queued letter marked produced as the mail merge marks it at Finish: under its applicant's
// hold, after the merge read it.
void SoakRecruiter::MarkLetter()
{
    QString person;
    const long action = PickAction(QStringLiteral("[TemplateAttached] = TRUE AND [NeedToGenerate] = TRUE"), person);
    if (action == 0)
        return;
    SoakEntry entry = NewEntry(QStringLiteral("recruit letter"));
    entry.empid = action;
    entry.person = person;
    const size_t thrown = SoakThrownCount();
    CRecruitmentRules rules;
    CVRApplicantAction letter;
    if (!rules.LoadApplicantAction(action, letter))
        return;
    Pause(300); // the merge runs
    bool marked = false;
    const bool stored = CVRTransaction::Run([&] {
        VRRules::HoldApplicantOrRefuse(letter.ApplicantID);
        marked = rules.SetLetterState(action, letter.ApplicantID, 1);
        return true;
    });
    if (stored && !marked)
        m_messages << QStringLiteral("This letter has already been produced by another user.");
    Finish(entry, thrown, stored && marked);
}

// Applicants of the recruiters' own: added through the new applicant's wizard road (his first
// action queues a letter and opens a response), or one of them deleted.
void SoakRecruiter::AddOrDeleteApplicant()
{
    const QList<long> own = Ids(QStringLiteral("SELECT [ApplicantID] FROM [Applicant] WHERE [Surname] LIKE 'Soak%' "
                                               "ORDER BY [ApplicantID]"));
    const size_t thrown = SoakThrownCount();
    if (own.size() >= 4) {
        SoakEntry entry = NewEntry(QStringLiteral("recruit delete"));
        entry.empid = Pick(own);
        Pause(300); // the question stands
        Finish(entry, thrown, CRecruitmentRules().DeleteApplicant(entry.empid));
        return;
    }
    SoakEntry entry = NewEntry(QStringLiteral("recruit new applicant"));
    CVRApplicant applicant;
    applicant.VacancyRef = QStringLiteral("V2025-001");
    applicant.Surname = QStringLiteral("Soak%1").arg(m_saves);
    applicant.Forename = entry.tag;
    applicant.EnquiryDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    CVRFirstAction first;
    first.Action = QStringLiteral("Acknowledge Application");
    first.ActionOwner = QStringLiteral("S%1").arg(m_options.user);
    first.ActionDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    CRecruitmentRules rules;
    QString refusal;
    const bool stored = CVRTransaction::Run([&] { return rules.AddApplicant(applicant, first); }, &refusal);
    if (!refusal.isEmpty())
        m_messages << refusal;
    entry.empid = applicant.ApplicantID;
    Finish(entry, thrown, stored);
}
