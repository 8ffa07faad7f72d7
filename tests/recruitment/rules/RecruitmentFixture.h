/*
 * Sets up the recruitment tables for a test and reads the actions back as short text lines. The
 * constructor inserts the rows other data refers to: vacancies, applicants, rejection reasons,
 * users and document descriptions. A test can then add standard actions, their responses and
 * applicants' actions through the add methods, which write SQL straight to the tables, and call
 * actions() to see the outcome as CRecruitmentRules loads it.
 */
#pragma once

#include "CodeListHarness.h"
#include "RecruitmentRules.h"
#include "VRActionFilter.h"

#include <QStringList>

// A fresh database with a few standard actions, two vacancies and their applicants, the
// user "HR" logged in. The users the actions are given and the letters they name are listed,
// as their saves find them.
namespace RecruitmentFixture {

// The harness fixture is the base class, so it is fully constructed before this constructor's body
// starts to insert rows.
struct RecruitmentDb : CodeListHarness::Fixture
{
    RecruitmentDb()
    {
        app->SetUserInitials(QStringLiteral("HR"));
        // V1 is open with a closing date, while V2 is suspended and has none, so both cases are at
        // hand.
        exec(QStringLiteral("INSERT INTO [Vacancy] ([VacancyRef], [Post], [Status], [ClosingDate]) VALUES "
                            "('V1', 'Clerk', 'OPEN', #2000-05-31#), ('V2', 'Driver', 'SUSPENDED', NULL)"));
        addApplicant(1, QStringLiteral("V1"), QStringLiteral("Cole"));
        addApplicant(2, QStringLiteral("V2"), QStringLiteral("Dunn"));
        // The rejection reasons the tests give, as the reason dialog offers them: from the list.
        exec(QStringLiteral("INSERT INTO [ValidVRRejectionReason] ([RejectionReason], [InUse]) VALUES "
                            "('Too late', TRUE), ('No show', TRUE)"));
        exec(QStringLiteral("INSERT INTO [Users] ([Initials], [UserName], [SecLevel]) VALUES ('HR', 'Personnel', 0), "
                            "('HQ', 'Head office', 0), ('BOSS', 'Manager', 0)"));
        // The descriptions are listed with InUse FALSE, so they can be found by name without being
        // in use. 'Letter' is the one addAction queues.
        exec(QStringLiteral("INSERT INTO [VRStdDoc] ([Description], [InUse]) VALUES ('Letter', FALSE), "
                            "('Offer letter', FALSE), ('Ack letter', FALSE)"));
    }

    void addApplicant(long id, const QString& vacancy, const QString& surname)
    {
        // The applicant starts neither rejected nor accepted, which reads as Pending. The first
        // arg fills %1, and the second fills %2 and %3 in one pass.
        exec(QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Surname], [Forename], [Rejected], "
                            "[Accepted]) VALUES (%1, '%2', '%3', 'Ann', FALSE, FALSE)")
                 .arg(id)
                 .arg(vacancy, surname));
    }

    // A standard action: name, type, follow-on ("" for none), template ("" for none).
    void addStandard(const QString& name, const QString& type, const QString& followOn = QString(),
                     const QString& docTemplate = QString(), int defaultDays = 0)
    {
        // The two trigger flags come from the texts: an empty follow-on or template gives FALSE,
        // anything else TRUE. For example, docTemplate "Ack letter" with no follow-on writes FALSE
        // and '' for the follow-on, but TRUE and 'Ack letter' for the document. The six texts fill
        // %1 to %6 together, which leaves %7 for the days.
        exec(QStringLiteral("INSERT INTO [validVRAction] ([Action], [InUse], [Type], [TriggerImmediateFollowOn], "
                            "[ImmediateFollowOnAction], [ImmediateFollowOnOwner], [TriggerDocumentProduction], "
                            "[DocumentTemplate], [ChangeDefaultTime], [DefaultActionTime], [MaximumActionTime]) VALUES "
                            "('%1', TRUE, '%2', %3, '%4', '', %5, '%6', FALSE, %7, 0)")
                 .arg(name, type, followOn.isEmpty() ? QStringLiteral("FALSE") : QStringLiteral("TRUE"), followOn,
                      docTemplate.isEmpty() ? QStringLiteral("FALSE") : QStringLiteral("TRUE"), docTemplate)
                 .arg(defaultDays));
    }

    void addResponse(const QString& action, const QString& response, const QString& followOn = QString())
    {
        // The follow-on owner is 'BOSS' even when there is no follow-on; that user is among those
        // the constructor lists.
        exec(QStringLiteral("INSERT INTO [validVRAction_Response] ([Action], [Response], [InUse], "
                            "[TriggerFollowOnAction], [FollowOnAction], [FollowOnOwner]) VALUES ('%1', '%2', TRUE, %3, "
                            "'%4', 'BOSS')")
                 .arg(action, response, followOn.isEmpty() ? QStringLiteral("FALSE") : QStringLiteral("TRUE"),
                      followOn));
    }

    // An action row of an applicant: open or closed, with a queued letter or not.
    void addAction(long id, long applicant, const QString& vacancy, const QString& action, bool open,
                   bool queuedLetter = false)
    {
        // %5 stands twice, so a queued letter sets TemplateAttached and NeedToGenerate together.
        // Closed is the reverse of open, and a closed action gets the response 'Done' while an
        // open one has none. Every row requires a response and has the same action date, so the
        // date cannot tell rows apart.
        exec(QStringLiteral("INSERT INTO [Applicant_Action] ([ID], [Action], [ApplicantID], [VacancyRef], "
                            "[TemplateAttached], [DocTemplate], [NeedToGenerate], [ResponseReqd], [ActionDate], "
                            "[Closed], [Response]) VALUES (%1, '%2', %3, '%4', %5, '%6', %5, TRUE, #2000-04-19#, %7, "
                            "'%8')")
                 .arg(id)
                 .arg(action)
                 .arg(applicant)
                 .arg(vacancy, queuedLetter ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                      queuedLetter ? QStringLiteral("Letter") : QString(),
                      open ? QStringLiteral("FALSE") : QStringLiteral("TRUE"),
                      open ? QString() : QStringLiteral("Done")));
    }

    // One line per action of the table, in id order: "id|applicant|action|closed|response|letter".
    QStringList actions()
    {
        QStringList lines;
        CRecruitmentRules rules;
        CVRActionFilter filter;
        // Code 1 sorts by the action's ID, which keeps the lines in a fixed order for comparison.
        filter.SortColumns = {1};
        QList<CVRApplicantAction> rows;
        // A failed load gives a line of its own, so it cannot be mistaken for a table with no
        // actions.
        if (!rules.LoadApplicantActions(filter, rows))
            return {QStringLiteral("unreadable")};
        // The last field is filled only while the letter is still to be generated. An open action
        // 5 of applicant 2 named Interview, with no letter, reads "5|2|Interview|open||".
        for (const CVRApplicantAction& a : rows)
            lines << QStringLiteral("%1|%2|%3|%4|%5|%6")
                         .arg(a.ID)
                         .arg(a.ApplicantID)
                         .arg(a.Action, a.Closed ? QStringLiteral("closed") : QStringLiteral("open"), a.Response,
                              a.NeedToGenerate ? a.DocTemplate : QString());
        return lines;
    }
};

} // namespace RecruitmentFixture
