/*
 * Fills the recruitment tables in order of dependence: standard actions, letters and responses,
 * then vacancies with their adverts and costs, then applicants and the actions taken on them. Each
 * batch is flushed before the next table's begins, so rows are stored before others name them.
 * Applicant ids are positions in a constant list, counted once for the applicants and again for
 * their actions, so both loops must walk the same list in the same order. Dates count from one
 * fixed day, which gives the same data whenever it runs.
 */
#include "DemoRecruitment.h"

#include "DemoRows.h"

#include <QDate>
#include <QString>

namespace Demo {

namespace {

// A negative count gives a later day: 30 is 1 March 2025 and -30 is 30 April 2025.
QString DemoRecruitmentDate(int daysAgo)
{
    return DemoRows::sqlDate(QDate(2025, 3, 31).addDays(-daysAgo));
}

QString DemoYesNo(bool value)
{
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

} // namespace

// Advert, cost, applicant and action ids are numbered from 1 without looking at the tables, so
// these must not hold such ids yet.
void addRecruitment(CDatabase& db)
{
    using DemoRows::quoted;
    using DemoRows::Rows;

    // The optional texts are tested by their first character, so "none" must be an empty string
    // and never a null pointer.
    struct Standard
    {
        const char* action;
        const char* type;
        const char* followOn; // "" for none
        const char* letter;   // "" for none
        int defaultDays;
        int maximumDays;
    };
    // The action names are keys: the follow-ons here, kResponses and the applicants' actions all
    // repeat them letter for letter. The three RR actions are the ones with responses in
    // kResponses, and they alone have day limits above zero.
    static const Standard kStandards[] = {
        {"Acknowledge Application", "NRR", "Review Application", "Acknowledgement Letter", 0, 0},
        {"Review Application", "RR", "", "", 5, 10},
        {"Invite to Interview", "RR", "", "Interview Invitation", 3, 10},
        {"Interview Feedback", "NRR", "", "", 0, 0},
        {"Make Offer", "RR", "", "Offer Letter", 5, 15},
        {"Reject Applicant", "RA", "", "Regret Letter", 0, 0},
        {"Accept Applicant", "AA", "", "", 0, 0},
    };
    Rows actions(db, "INSERT INTO [validVRAction] ([Action], [InUse], [Type], [TriggerImmediateFollowOn], "
                     "[ImmediateFollowOnAction], [ImmediateFollowOnOwner], [TriggerDocumentProduction], "
                     "[DocumentTemplate], [ChangeDefaultTime], [DefaultActionTime], [MaximumActionTime]) VALUES ");
    for (const Standard& s : kStandards) {
        // Only RR actions get TRUE for ChangeDefaultTime.
        const bool rr = QLatin1String(s.type) == QLatin1String("RR");
        actions.add({quoted(s.action), QStringLiteral("TRUE"), quoted(s.type), DemoYesNo(*s.followOn != 0),
                     quoted(s.followOn), quoted(""), DemoYesNo(*s.letter != 0), quoted(s.letter), DemoYesNo(rr),
                     QString::number(s.defaultDays), QString::number(s.maximumDays)});
    }
    actions.flush();

    Rows letters(db, "INSERT INTO [VRStdDoc] ([Description], [InUse]) VALUES ");
    // These must be the same names as the letters in kStandards, which are stored there as
    // document templates.
    for (const char* letter :
         {"Acknowledgement Letter", "Interview Invitation", "Offer Letter", "Regret Letter"})
        letters.add({quoted(letter), QStringLiteral("FALSE")});
    letters.flush();

    struct Response
    {
        const char* action;
        const char* response;
        const char* followOn;
    };
    // Each response names the action it leads to. Shortlisted leads from the review to the
    // interview and Attended from there to the feedback, while Declined has an empty follow-on and
    // so stores FALSE for the trigger.
    static const Response kResponses[] = {
        {"Review Application", "Shortlisted", "Invite to Interview"},
        {"Review Application", "Not Suitable", "Reject Applicant"},
        {"Invite to Interview", "Attended", "Interview Feedback"},
        {"Invite to Interview", "Did Not Attend", "Reject Applicant"},
        {"Make Offer", "Accepted", "Accept Applicant"},
        {"Make Offer", "Declined", ""},
    };
    Rows responses(db, "INSERT INTO [validVRAction_Response] ([Action], [Response], [InUse], "
                       "[TriggerFollowOnAction], [FollowOnAction], [FollowOnOwner]) VALUES ");
    for (const Response& r : kResponses)
        responses.add({quoted(r.action), quoted(r.response), QStringLiteral("TRUE"), DemoYesNo(*r.followOn != 0),
                       quoted(r.followOn), quoted("")});
    responses.flush();

    struct Vacancy
    {
        const char* ref;
        const char* post;
        const char* status;
        int closingIn; // days after the demo's day; 0 for no closing date
    };
    // The reference links a vacancy to its adverts, costs and applicants, and the post is copied
    // from here into each applicant's row.
    static const Vacancy kVacancies[] = {
        {"V2025-001", "Accounts Assistant", "OPEN", 30},
        {"V2025-002", "Warehouse Operative", "OPEN", 0},
        {"V2025-003", "Sales Executive", "SUSPENDED", 14},
        {"V2024-017", "Sales Administrator", "CLOSED", -60},
    };
    // The company's vacancies and applicants are new ones, made before anyone can use them:
    // their rows are held, as the employees' are (Demo::fill).
    for (const Vacancy& v : kVacancies)
        db.NoteHeld(QStringLiteral("vacancy:") + db.textKey(QString::fromLatin1(v.ref)));
    Rows vacancies(db, "INSERT INTO [Vacancy] ([VacancyRef], [Post], [Status], [ClosingDate], [CreationDate], "
                       "[DateVacancyClosed]) VALUES ");
    for (const Vacancy& v : kVacancies) {
        // Only the closed vacancy gets a date of closure, 50 days before the demo's day, which is
        // ten days after its closing date.
        const bool closed = QLatin1String(v.status) == QLatin1String("CLOSED");
        // closingIn counts forwards and the date function backwards, hence the minus sign: 30
        // becomes 30 April 2025, and -60 becomes 30 January 2025. Zero is taken for no date, so a
        // vacancy closing on the demo's day itself cannot be expressed.
        vacancies.add({quoted(v.ref), quoted(v.post), quoted(v.status),
                       v.closingIn ? DemoRecruitmentDate(-v.closingIn) : QStringLiteral("NULL"),
                       DemoRecruitmentDate(90), closed ? DemoRecruitmentDate(50) : QStringLiteral("NULL")});
    }
    vacancies.flush();

    Rows adverts(db, "INSERT INTO [Vacancy_Advert] ([AdvertID], [VacancyRef], [Provider], [Source], [Description], "
                     "[Date]) VALUES ");
    adverts.add({QStringLiteral("1"), quoted("V2025-001"), quoted(""), quoted("Internet"), quoted("Jobs board, two weeks"),
                 DemoRecruitmentDate(40)});
    adverts.add({QStringLiteral("2"), quoted("V2024-017"), quoted(""), quoted("Newspaper"), quoted("Local paper"),
                 DemoRecruitmentDate(120)});
    adverts.flush();
    Rows vacancyCosts(db, "INSERT INTO [Vacancy_Cost] ([CostID], [ApplicantID], [VacancyRef], [Date], [CostType], "
                          "[Description], [Cost]) VALUES ");
    // Applicant ids start at 1, so the 0 here ties the cost to the vacancy and to no applicant.
    vacancyCosts.add({QStringLiteral("1"), QStringLiteral("0"), quoted("V2025-001"), DemoRecruitmentDate(40),
                      quoted("Advertising"), quoted("Jobs board"), QStringLiteral("350")});
    vacancyCosts.add({QStringLiteral("2"), QStringLiteral("0"), quoted("V2024-017"), DemoRecruitmentDate(120),
                      quoted("Advertising"), quoted("Local paper"), QStringLiteral("180")});
    vacancyCosts.flush();
    // A new site asks for both analysis codes on every recruitment cost: the company has a few.
    Rows codes1(db, "INSERT INTO [ValidVRAnalysisCode1] ([AnalysisCode1], [InUse]) VALUES ");
    for (const char* code : {"Head Office", "Branches", "Field Staff"})
        codes1.add({quoted(code), QStringLiteral("TRUE")});
    codes1.flush();
    Rows codes2(db, "INSERT INTO [ValidVRAnalysisCode2] ([AnalysisCode2], [InUse]) VALUES ");
    for (const char* code : {"Advertising", "Agency Fees", "Candidate Expenses"})
        codes2.add({quoted(code), QStringLiteral("TRUE")});
    codes2.flush();

    // Applicant: vacancy, names, title, male, source, status (0 pending, 1 accepted, 2 rejected).
    struct Applicant
    {
        const char* vacancy;
        const char* surname;
        const char* forename;
        const char* title;
        bool male;
        const char* source;
        int status;
    };
    // The position gives the id, from 1 for Hughes to 8 for Foster. Whether that id is odd or even
    // later decides how far a pending applicant has got, so inserting or moving a line changes the
    // histories of those after it.
    static const Applicant kApplicants[] = {
        {"V2025-001", "Hughes", "Megan", "Ms", false, "Internet", 0},
        {"V2025-001", "Patel", "Ravi", "Mr", true, "Job Centre", 0},
        {"V2025-001", "O'Connor", "Siobhan", "Miss", false, "Employee Referral", 2},
        {"V2025-002", "Walsh", "Thomas", "Mr", true, "Speculative", 0},
        {"V2025-002", "Nowak", "Piotr", "Mr", true, "Recruitment Agency", 2},
        {"V2025-003", "Clarke", "Joanne", "Mrs", false, "Newspaper", 0},
        {"V2024-017", "Bennett", "Laura", "Ms", false, "Newspaper", 1},
        {"V2024-017", "Foster", "Gary", "Mr", true, "Newspaper", 2},
    };
    Rows applicants(db, "INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Post], [Surname], [Forename], "
                        "[KnownAs], [Title], [Sex], [EnquiryDate], [Source], [Address1], [Postcode], [Rejected], "
                        "[Accepted], [RejectionReason]) VALUES ");
    long id = 0;
    for (const Applicant& a : kApplicants) {
        ++id;
        db.NoteHeld(QStringLiteral("applicant:%1").arg(id));
        QString post;
        // Finds the post by the vacancy's reference. A reference missing from kVacancies would
        // leave the post empty rather than stop the fill.
        for (const Vacancy& v : kVacancies)
            if (QLatin1String(v.ref) == QLatin1String(a.vacancy))
                post = QString::fromLatin1(v.post);
        // The surname has its apostrophes doubled, so O'Connor is stored from 'O''Connor'. The
        // other texts go through quoted(), which doubles nothing, so they must not contain one.
        // The enquiry date is 30 days plus the id back, which puts each enquiry before the
        // acknowledgement made 30 days back.
        applicants.add({QString::number(id), quoted(a.vacancy), QLatin1Char('\'') + post + QLatin1Char('\''),
                        QLatin1Char('\'') + QString::fromLatin1(a.surname).replace(QLatin1Char('\''), QStringLiteral("''")) +
                            QLatin1Char('\''),
                        quoted(a.forename), quoted(a.forename), quoted(a.title), DemoYesNo(a.male),
                        DemoRecruitmentDate(30 + int(id)), quoted(a.source), quoted("12 High Street"), quoted("LS1 4AB"),
                        DemoYesNo(a.status == 2), DemoYesNo(a.status == 1),
                        a.status == 2 ? quoted("Unsuccessful at Interview") : quoted("")});
    }
    applicants.flush();

    // Each applicant was acknowledged; the pending ones wait for a review or an interview,
    // the decided ones have their decision closed, some letters still queued.
    Rows rows(db, "INSERT INTO [Applicant_Action] ([ID], [Action], [ApplicantID], [VacancyRef], [CreationDate], "
                  "[CreatedBy], [CreationNarrative], [TemplateAttached], [DocTemplate], [NeedToGenerate], "
                  "[DateProduced], [ResponseReqd], [ActionDate], [ActionOwner], [Response], [Closed], [ClosedDate], "
                  "[ClosedBy], [CloseNarrative]) VALUES ");
    long actionId = 0;
    // Adds one action and takes the next id from the shared counter. All dates follow from
    // daysAgo: the action is due five days after its creation and, when closed, was closed two
    // days after it. With 20 that is created on 11 March 2025, due on 16 March and closed on 13
    // March. A letter gets a production date only when it is not queued, and an action without a
    // letter gets none.
    auto add = [&](long applicant, const char* vacancy, const char* action, const char* letter, bool queued,
                   bool responseReqd, int daysAgo, const char* response, bool closed) {
        rows.add({QString::number(++actionId), quoted(action), QString::number(applicant), quoted(vacancy),
                  DemoRecruitmentDate(daysAgo), quoted("ADMIN"), quoted(""), DemoYesNo(*letter != 0), quoted(letter),
                  DemoYesNo(queued), (*letter && !queued) ? DemoRecruitmentDate(daysAgo) : QStringLiteral("NULL"),
                  DemoYesNo(responseReqd), DemoRecruitmentDate(daysAgo - 5), quoted("ADMIN"), quoted(response),
                  DemoYesNo(closed), closed ? DemoRecruitmentDate(daysAgo - 2) : QStringLiteral("NULL"),
                  closed ? quoted("ADMIN") : quoted(""), quoted("")});
    };
    // The count starts again so that each applicant meets the id given in the loop above.
    id = 0;
    for (const Applicant& a : kApplicants) {
        ++id;
        const bool last = id == 1; // the newest applicant's letter is still to be produced
        add(id, a.vacancy, "Acknowledge Application", "Acknowledgement Letter", last, false, 30, "", true);
        if (a.status == 0) {
            // An even id has its review closed as Shortlisted and goes on to an open interview
            // with its invitation queued, as Patel (2) does. An odd id, here only Hughes (1),
            // still waits on an open review without a response.
            add(id, a.vacancy, "Review Application", "", false, true, 25, id % 2 ? "" : "Shortlisted", id % 2 == 0);
            if (id % 2 == 0)
                add(id, a.vacancy, "Invite to Interview", "Interview Invitation", true, true, 20, "", false);
        } else if (a.status == 1) {
            // The accepted applicant's trail has no review or interview: acknowledgement, offer
            // and acceptance, all closed.
            add(id, a.vacancy, "Make Offer", "Offer Letter", false, true, 20, "Accepted", true);
            add(id, a.vacancy, "Accept Applicant", "", false, false, 15, "", true);
        } else {
            // The review is closed with a text that is not among the responses in kResponses, and
            // the rejection follows ten days later with its letter already produced.
            add(id, a.vacancy, "Review Application", "", false, true, 25, "<<Applicant rejected>>", true);
            add(id, a.vacancy, "Reject Applicant", "Regret Letter", false, false, 15, "", true);
        }
    }
    // The eight applicants give 23 actions, well under the 200 at which a batch sends itself, so
    // this call is what stores them.
    rows.flush();
}

} // namespace Demo
