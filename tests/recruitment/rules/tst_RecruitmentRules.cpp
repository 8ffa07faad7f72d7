/*
 * Runs the recruitment rules against a test database and checks the stored rows and the recorded
 * messages as well as the return values. A typical test builds a RecruitmentDb, adds standard
 * actions, responses and applicant actions, calls CRecruitmentRules and compares fx.actions(),
 * whose rows read id|applicant|action|open or closed|response|letter. The type of a standard
 * action decides the expected row: RR stays open for a response, NRR is stored closed with the
 * response "-", and RA is stored closed too and rejects the applicant. Tests about another user's
 * change read or propose first, then alter the database, then save; they depend on that order.
 */
#include "HeldWriteLock.h"
#include "KeyMakerGate.h"
#include "KybApp.h"
#include "RecruitmentFixture.h"
#include "RecruitmentRules.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TrainingHarness.h"
#include "VRActionFilter.h"
#include "VRActionSet.h"
#include "VRApplicantFilter.h"
#include "VRApplicantOleDocSet.h"
#include "VRTransaction.h"
#include "VRVacancyOleDocSet.h"

#include <QTest>

using RecruitmentFixture::RecruitmentDb;

namespace {
// Gives the day in year-month-day form, which the SQL in these tests puts between # marks as a
// date literal.
QString RulesTestToday()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// Does what a window does before saving: looks the standard action up by name and turns it into a
// proposal. The owner is left empty, so a test that needs a named owner has to call SetFromAction
// itself.
CVRProposedAction RulesTestProposed(CRecruitmentRules& rules, const QString& action)
{
    // The result of the lookup is not checked, so the standard action has to be added to the
    // database before this is called.
    CVRAction standard;
    rules.FindStandardAction(action, standard);
    CVRProposedAction proposed;
    proposed.SetFromAction(standard, QString());
    return proposed;
}

// Actions as a window read them: the action's id, then its applicant's, of each.
QList<CVRApplicantAction> RulesTestRead(std::initializer_list<std::pair<long, long>> actions)
{
    // Only the two ids are filled in and the other fields keep their defaults. A call that
    // succeeds with these must take the rest, such as the vacancy, from the stored rows.
    QList<CVRApplicantAction> read;
    for (const auto& [id, applicant] : actions) {
        CVRApplicantAction action;
        action.ID = id;
        action.ApplicantID = applicant;
        read << action;
    }
    return read;
}
} // namespace

// The recruitment rules: working days, the vacancy's status changes, the follow-on chains,
// rejection, responding and the deletes with everything that hangs off them.
class RecruitmentRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with workingDays by the _data suffix and runs that test once for each
    // row. Renaming one of the two without the other breaks the pairing.
    void workingDays_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("days");
        QTest::addColumn<QDate>("expected");
        // A start on a weekend first moves on to Monday, even when no days are to be added.
        QTest::newRow("Saturday + 0 is Monday") << QDate(2000, 4, 15) << 0 << QDate(2000, 4, 17);
        QTest::newRow("Friday + 1 is Monday") << QDate(2000, 4, 14) << 1 << QDate(2000, 4, 17);
        // Four working days after a Friday are Monday to Thursday: the weekend crossed counts.
        QTest::newRow("Friday + 4 is Thursday") << QDate(2000, 4, 14) << 4 << QDate(2000, 4, 20);
        // Only weekends are skipped, not public holidays: Easter Sunday in 2000 was 23 April, yet
        // Monday the 24th is an accepted result here.
        QTest::newRow("Monday + 5 is Monday") << QDate(2000, 4, 17) << 5 << QDate(2000, 4, 24);
        // Sunday the 16th moves to Monday the 17th before counting begins, and three days on from
        // there is Thursday the 20th. Counting Monday as the first day would give Wednesday.
        QTest::newRow("Sunday + 3 is Thursday") << QDate(2000, 4, 16) << 3 << QDate(2000, 4, 20);
        // The count runs 20, 21, 24, 25, 26, 27, 28, so the weekend of the 22nd and 23rd uses up
        // none of the seven days.
        QTest::newRow("Wednesday + 7 is Friday week") << QDate(2000, 4, 19) << 7 << QDate(2000, 4, 28);
        QTest::newRow("Thursday + 3 is Tuesday") << QDate(2000, 4, 20) << 3 << QDate(2000, 4, 25);
    }

    void workingDays()
    {
        QFETCH(QDate, from);
        QFETCH(int, days);
        QTEST(CRecruitmentRules::AddWorkingDays(from, days), "expected");
    }

    // Fills one proposal twice, first from an action that wants a response and then from one that
    // rejects, so that anything left over from the first filling would show in the second.
    void proposedActionDates()
    {
        CVRAction rr;
        rr.Action = QStringLiteral("Interview");
        rr.Type = QStringLiteral("RR");
        rr.ChangeDefaultTime = true;
        rr.DefaultActionTime = 5;
        rr.MaximumActionTime = 10;
        CVRProposedAction proposed;
        const long serial = proposed.SerialNumber;
        proposed.SetFromAction(rr, QStringLiteral("JB"), QDate(2000, 4, 19));
        // Each filling gives the proposal a higher serial number, even though the object is the
        // same one.
        QVERIFY(proposed.SerialNumber > serial);
        // Both dates count working days from Wednesday 19 April: five days give the 26th, and ten
        // give 3 May because two weekends are crossed.
        QCOMPARE(proposed.ActionDate, QStringLiteral("2000-04-26"));
        QCOMPARE(proposed.LimitDate, QStringLiteral("2000-05-03"));
        QVERIFY(proposed.ResponseReqd);
        QCOMPARE(proposed.ActionOwner, QStringLiteral("JB"));

        // This copy keeps the default and maximum times of 5 and 10 days, so only the change of
        // type can account for the different results below.
        CVRAction nrr = rr;
        nrr.Type = QStringLiteral("RA");
        proposed.SetFromAction(nrr, QStringLiteral("JB"), QDate(2000, 4, 19));
        // With type RA the time settings are ignored: the action is dated on the start day itself,
        // the earlier limit date is cleared, and ChangeDefaultTime ends false although the source
        // action has it true.
        QCOMPARE(proposed.ActionDate, QStringLiteral("2000-04-19"));
        QCOMPARE(proposed.LimitDate, QString());
        QVERIFY(!proposed.ChangeDefaultTime);
        QVERIFY(proposed.RejectsApplicant);
    }

    // An open action matters only when the new status is CLOSED. The rows with an open action and
    // any other known target are allowed, and closing is refused only when openAction is true.
    void vacancyStatusChanges_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("openAction");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("message");
        const QString refused = QStringLiteral("Some applicants still have open actions.");
        // Keeping the same status counts as an allowed change, whatever actions are open.
        QTest::newRow("unchanged") << "OPEN" << "OPEN" << true << true << "";
        QTest::newRow("open to suspended") << "OPEN" << "SUSPENDED" << true << true << "";
        QTest::newRow("suspended to open") << "SUSPENDED" << "OPEN" << true << true << "";
        QTest::newRow("closed to open") << "CLOSED" << "OPEN" << true << true << "";
        QTest::newRow("closed to suspended") << "CLOSED" << "SUSPENDED" << true << true << "";
        QTest::newRow("open to closed, nothing open") << "OPEN" << "CLOSED" << false << true << "";
        QTest::newRow("open to closed, an action open") << "OPEN" << "CLOSED" << true << false << refused;
        QTest::newRow("suspended to closed, an action open") << "SUSPENDED" << "CLOSED" << true << false << refused;
        QTest::newRow("suspended to closed, nothing open") << "SUSPENDED" << "CLOSED" << false << true << "";
        // A status the rules do not know is refused with an empty message, so a caller cannot take
        // an empty message to mean that the change was allowed.
        QTest::newRow("to an unknown status") << "OPEN" << "HELD" << false << false << "";
    }

    void vacancyStatusChanges()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, openAction);
        RecruitmentDb fx;
        // The last argument decides whether the applicant's one action is still open; its vacancy
        // is the V1 whose status is being changed.
        fx.addAction(1, 1, QStringLiteral("V1"), QStringLiteral("Interview"), openAction);
        CVRVacancy vacancy;
        vacancy.VacancyRef = QStringLiteral("V1");
        vacancy.Status = from;
        // The text starts out filled to show that the check clears it: the allowed rows expect an
        // empty message, not this one.
        QString message = QStringLiteral("left over");
        QTEST(CanChangeVacancyStatus(vacancy, to, message), "allowed");
        QTEST(message, "message");
    }

    // A vacancy added by a caller with no transaction of his own: it is stored in one
    // transaction holding its reference, the connection left with none open; one under a
    // reference already taken is refused in the database's words, nothing stored.
    void aVacancyAddedOutsideATransaction_data()
    {
        QTest::addColumn<QString>("ref");
        QTest::addColumn<bool>("stored");
        QTest::newRow("a new reference") << "V9" << true;
        QTest::newRow("a reference taken") << "V2" << false;
    }
    void aVacancyAddedOutsideATransaction()
    {
        QFETCH(QString, ref);
        QFETCH(bool, stored);
        RecruitmentDb fx;
        // The post exists in both rows of the data, so the reference is the one thing that differs
        // between the vacancy that is stored and the one that is refused.
        fx.exec(QStringLiteral("INSERT INTO [v-position] ([keyfield], [InUse]) VALUES ('Porter', TRUE)"));
        CVRVacancy vacancy;
        vacancy.VacancyRef = ref;
        vacancy.Post = QStringLiteral("Porter");
        vacancy.Status = QStringLiteral("OPEN");
        QCOMPARE(CRecruitmentRules().AddVacancy(vacancy), stored);
        QVERIFY(!fx.db()->InTransaction());
        QCOMPARE(fx.messages.size(), stored ? 0 : 1);
        // V2 exists in both cases, so the post is part of the condition: a row under V2 with the
        // post Porter would mean that the refused vacancy had overwritten the stored one.
        QCOMPARE(fx.count(QStringLiteral("[Vacancy] WHERE [VacancyRef] = '%1' AND [Post] = 'Porter'").arg(ref)),
                 stored ? 1L : 0L);
    }

    // Another user's save holds this user's login row past the wait as he adds a vacancy: no
    // transaction can begin, so nothing is stored and he is told why once; once the row is
    // free the same vacancy is stored.
    void aVacancyWhoseTransactionCannotBeginSaysWhy()
    {
        const QString connect = TestDb::freshWithSchema();
        // The fixture connects with a shortened lock wait so that the refusal comes quickly, while
        // the lock further down is taken through the plain connection string to the same database.
        CodeListHarness::Fixture fx(HeldWriteLock::ShortLockWait(connect));
        fx.exec(QStringLiteral("INSERT INTO [Users] ([Initials], [UserName], [SecLevel]) VALUES ('ANN', 'Ann', 0)"));
        fx.exec(QStringLiteral("INSERT INTO [v-position] ([keyfield], [InUse]) VALUES ('Porter', TRUE)"));
        // The signed-in user has to be ANN, because it is her row in [Users] that the lock will
        // hold.
        fx.app->SetUserInitials(QStringLiteral("ANN"));
        fx.app->StartLoginChecks();
        CVRVacancy vacancy;
        vacancy.VacancyRef = QStringLiteral("V9");
        vacancy.Post = QStringLiteral("Porter");
        vacancy.Status = QStringLiteral("OPEN");
        // Held through a pointer so that the lock can be released in the middle of the test,
        // between the refused attempt and the one that has to succeed.
        auto lock = std::make_unique<HeldWriteLock>(connect, QStringLiteral("[Users]"), QStringLiteral("[Initials] = 'ANN'"));
        // The result is kept for later rather than checked at once, so that the lock is gone and
        // pending events have run before the checks query the database.
        const bool refusedStored = CRecruitmentRules().AddVacancy(vacancy);
        lock.reset();
        QCoreApplication::processEvents();
        QVERIFY(!refusedStored);
        QVERIFY(!fx.db()->InTransaction());
        QCOMPARE(fx.count(QStringLiteral("[Vacancy] WHERE [VacancyRef] = 'V9'")), 0L);
        QCOMPARE(fx.messages, QStringList{QStringLiteral("Another user is saving to the database just now, so this "
                                                         "could not be done. Please try again in a moment.")});
        // Emptied so that the last check of this test sees only what the second attempt reports.
        fx.messages.clear();
        QVERIFY(CRecruitmentRules().AddVacancy(vacancy));
        QCOMPARE(fx.count(QStringLiteral("[Vacancy] WHERE [VacancyRef] = 'V9' AND [Post] = 'Porter'")), 1L);
        QVERIFY(fx.messages.isEmpty());
    }

    // The first argument says what is about to happen. With 0, adding an applicant, a suspended
    // vacancy is already refused; with 1 the same vacancy passes, and once it is closed the call
    // with 2 is refused as well.
    void vacancyAllowsActions()
    {
        RecruitmentDb fx;
        QString message;
        // V2 is suspended in the fixture, which is what makes this refusal and the next line's
        // success differ by the first argument alone.
        QVERIFY(!CheckVacancyRefAllowsAction(0, QStringLiteral("V2"), message));
        QCOMPARE(message, QStringLiteral("You cannot add applicants to a vacancy which is suspended or closed."));
        QVERIFY(CheckVacancyRefAllowsAction(1, QStringLiteral("V2"), message));
        fx.exec(QStringLiteral("UPDATE [Vacancy] SET [Status] = 'CLOSED' WHERE [VacancyRef] = 'V2'"));
        QVERIFY(!CheckVacancyRefAllowsAction(2, QStringLiteral("V2"), message));
        QCOMPARE(message, QStringLiteral("You cannot add actions or respond to actions when the vacancy is closed."));
        // For a reference that does not exist the answer is no, but the message is left as the
        // caller had it. This differs from CanChangeVacancyStatus, which empties the text, so
        // callers should set it beforehand.
        message = QStringLiteral("untouched");
        QVERIFY(!CheckVacancyRefAllowsAction(1, QStringLiteral("NONE"), message));
        QCOMPARE(message, QStringLiteral("untouched"));
    }

    // Follow-ons are stored along with the action that starts them, so two standard actions naming
    // each other would go round for ever unless the chain ends at the first repeat.
    void followOnChainStopsAtARepeatedAction()
    {
        RecruitmentDb fx;
        fx.addStandard(QStringLiteral("A"), QStringLiteral("RR"), QStringLiteral("B"));
        // This closes the loop: A leads to B and B leads back to A.
        fx.addStandard(QStringLiteral("B"), QStringLiteral("NRR"), QStringLiteral("A"));
        CRecruitmentRules rules;
        QVERIFY(rules.AddProposedActionWithFollowOns(RulesTestProposed(rules, QStringLiteral("A")), 1, QStringLiteral("V1"),
                                                     QString(), QStringLiteral("HR"), QString()));
        // A is stored first and stays open, B follows and is closed at once, and the second A is
        // dropped because it is already in the chain. That leaves two rows.
        QCOMPARE(fx.actions(), (QStringList{"1|1|A|open||", "2|1|B|closed|-|"}));

        // A chain whose next action is gone adds nothing at all, and says which action went.
        fx.addStandard(QStringLiteral("C"), QStringLiteral("NRR"), QStringLiteral("Gone"));
        QVERIFY(!rules.AddProposedActionWithFollowOns(RulesTestProposed(rules, QStringLiteral("C")), 1, QStringLiteral("V1"),
                                                      QString(), QStringLiteral("HR"), QString()));
        // Still the two rows from the first chain: C itself exists, but it is not stored either
        // when its follow-on cannot be found.
        QCOMPARE(fx.actions().size(), 2);
        QCOMPARE(fx.messages,
                 QStringList{"The action \"Gone\" has been deleted by another user, so nothing has been stored."});
    }

    // Two users add an action to an applicant at the same moment, each through the rules the
    // Actions page saves with (the other user in a process of his own): both are stored
    // under ids of their own, and neither is refused, for the id or as busy.
    void twoUsersAddActionsAtOnce()
    {
        RecruitmentDb fx;
        fx.addStandard(QStringLiteral("Interview"), QStringLiteral("RR"));
        // With id 1 taken, both users would go for id 2 next, which is the clash this test is
        // about.
        fx.addAction(1, 1, QStringLiteral("V1"), QStringLiteral("Call"), false);
        const QString connect = fx.app->GetDataSourceName();
        KeyMakerGate gate(connect, QStringLiteral("[Applicant_Action]"));
        // The other process is told which slot to run by these two strings, so renaming the class
        // or the slot means changing them too. The connection string is its single argument, and
        // the slot counts on that.
        QVERIFY(gate.StartOtherUser(QStringLiteral("RecruitmentRulesTest"), QStringLiteral("anotherUserAddsAnAction"),
                                    {connect}));
        gate.OpenWhenBothWait();
        CRecruitmentRules rules;
        const bool added = rules.AddApplicantAction(RulesTestProposed(rules, QStringLiteral("Interview")), 1,
                                                    QStringLiteral("V1"), QString(), QStringLiteral("HR"), QString());
        // Waits for the other user's result before any check, so that both actions are stored when
        // the rows are compared. An empty text means his run went well.
        const QString theirs = gate.OtherUsersEnd();
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QVERIFY2(added && fx.messages.isEmpty(), qPrintable(fx.messages.join(QLatin1Char('|'))));
        // The two new rows read the same in this form, so the comparison holds whichever user got
        // id 2.
        QCOMPARE(fx.actions(), (QStringList{"1|1|Call|closed|Done|", "2|1|Interview|open||", "3|1|Interview|open||"}));
    }
    // The other user's action of twoUsersAddActionsAtOnce; nothing to do in a run of its own.
    void anotherUserAddsAnAction()
    {
        // The arguments passed by the first process are what tell a run as the other user from an
        // ordinary run of the whole class, which skips here.
        const QStringList other = KeyMakerGate::OtherUserLines();
        if (other.size() != 1)
            QSKIP("The other user of twoUsersAddActionsAtOnce, run by it");
        MessageBoxRecorder boxes(IDYES);
        const std::unique_ptr<CKybApp> app = TestApp::on(other.at(0));
        app->SetUserInitials(QStringLiteral("HQ"));
        CRecruitmentRules rules;
        // Reported only when the application is set up and just before the add, so that the first
        // process does not count start-up time as part of the meeting.
        KeyMakerGate::UnderWay();
        QVERIFY2(rules.AddApplicantAction(RulesTestProposed(rules, QStringLiteral("Interview")), 1, QStringLiteral("V1"),
                                          QString(), QStringLiteral("HQ"), QString()),
                 qPrintable(boxes.messages.join(QLatin1Char('|'))));
    }

    // One RA action has effects well beyond its own row: it marks the applicant rejected with the
    // reason given, closes his open actions, and cancels letters still attached to any of his
    // actions.
    void rejectionClosesOpenActionsAndCancelsLetters()
    {
        RecruitmentDb fx;
        fx.addStandard(QStringLiteral("Reject"), QStringLiteral("RA"));
        // The five actions cover the cases: 1 and 3 are open, 2 is open with a letter, 4 is
        // already closed but still has a letter, and 5 belongs to another applicant and must not
        // change.
        fx.addAction(1, 1, QStringLiteral("V1"), QStringLiteral("Interview"), true);
        fx.addAction(2, 1, QStringLiteral("V1"), QStringLiteral("Test"), true, true);
        fx.addAction(3, 1, QStringLiteral("V1"), QStringLiteral("Call"), true);
        fx.addAction(4, 1, QStringLiteral("V1"), QStringLiteral("Letter"), false, true);
        fx.addAction(5, 2, QStringLiteral("V2"), QStringLiteral("Interview"), true);
        CRecruitmentRules rules;
        QVERIFY(rules.AddApplicantAction(RulesTestProposed(rules, QStringLiteral("Reject")), 1, QStringLiteral("V1"), QString(),
                                         QStringLiteral("HR"), QStringLiteral("Too late")));
        bool rejected = false;
        QString reason;
        QVERIFY(rules.GetApplicantRejection(1, rejected, reason));
        QVERIFY(rejected);
        QCOMPARE(reason, QStringLiteral("Too late"));
        // Action 4 keeps its own response "Done" because it was closed earlier, yet it loses its
        // letter like action 2. The rejection itself becomes number 6.
        QCOMPARE(fx.actions(), (QStringList{"1|1|Interview|closed|<<Applicant rejected>>|",
                                            "2|1|Test|closed|<<Applicant rejected>>|", "3|1|Call|closed|<<Applicant rejected>>|",
                                            "4|1|Letter|closed|Done|", "5|2|Interview|open||",
                                            "6|1|Reject|closed|-|"}));
        // The four are actions 1, 2 and 3, closed by the rejection, and the rejecting action 6.
        // Action 4 was closed before and keeps its earlier details.
        QCOMPARE(fx.count(QStringLiteral("[Applicant_Action] WHERE [ClosedBy] = 'HR' AND [ClosedDate] = #%1#")
                              .arg(RulesTestToday())),
                 4L);
        QCOMPARE(fx.count(QStringLiteral("[Applicant_Action] WHERE [TemplateAttached] = TRUE")), 0L);

        // An action that asks for a response makes the applicant pending again.
        fx.addStandard(QStringLiteral("Interview"), QStringLiteral("RR"));
        QVERIFY(rules.AddApplicantAction(RulesTestProposed(rules, QStringLiteral("Interview")), 1, QStringLiteral("V1"),
                                         QString(), QStringLiteral("HR"), QString()));
        QCOMPARE(rules.GetApplicantStatusText(1), QStringLiteral("Pending"));
        QVERIFY(rules.GetApplicantRejection(1, rejected, reason));
        // The old reason goes together with the rejection, so it cannot turn up again beside a
        // pending applicant.
        QCOMPARE(reason, QString());
    }

    // Rejecting touches the applicant, his other actions and their letters besides adding a row.
    // When that row cannot be stored, the rest has to be undone with it.
    void refusedActionLeavesTheApplicantAsItWas()
    {
        RecruitmentDb fx;
        fx.addStandard(QStringLiteral("Reject"), QStringLiteral("RA"));
        // Open and with a letter attached, so both the closing and the cancelling of letters would
        // be visible if either were left behind.
        fx.addAction(1, 2, QStringLiteral("V2"), QStringLiteral("Interview"), true, true);
        // Makes the database refuse just the row for Reject, so the failure comes from the insert
        // itself and not from a check made before it.
        TrainingHarness::RefuseInserts(*fx.db(), QStringLiteral("Applicant_Action"), QStringLiteral("Action"),
                                       QStringLiteral("Reject"));
        CRecruitmentRules rules;
        QVERIFY(!rules.AddApplicantAction(RulesTestProposed(rules, QStringLiteral("Reject")), 2, QStringLiteral("V2"), QString(),
                                          QStringLiteral("HR"), QStringLiteral("Too late")));
        QCOMPARE(fx.messages.size(), 1);
        QVERIFY(fx.messages.first().contains(QStringLiteral("refused")));
        QCOMPARE(rules.GetApplicantStatusText(2), QStringLiteral("Pending"));
        // The row is as it was set up: still open, without a response and with its letter.
        QCOMPARE(fx.actions(), (QStringList{"1|2|Interview|open||Letter"}));
    }

    // An action for an applicant another user deleted, or under a vacancy another user
    // closed, is refused in words and stores nothing.
    void actionForAnOwnerChangedMeanwhile_data()
    {
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("applicant deleted: refused")
            << "DELETE FROM [Applicant] WHERE [ApplicantID] = 1" << "This applicant has been deleted by another user.";
        QTest::newRow("vacancy closed: refused")
            << "UPDATE [Vacancy] SET [Status] = 'CLOSED' WHERE [VacancyRef] = 'V1'"
            << "You cannot add actions or respond to actions when the vacancy is closed.";
    }
    void actionForAnOwnerChangedMeanwhile()
    {
        QFETCH(QString, theirs);
        QFETCH(QString, refusal);
        RecruitmentDb fx;
        fx.addStandard(QStringLiteral("Interview"), QStringLiteral("RR"));
        CRecruitmentRules rules;
        // Proposed before the other user's change is made, as a window would have it on screen.
        // The rules must therefore look at the applicant and the vacancy again when they save.
        const CVRProposedAction proposed = RulesTestProposed(rules, QStringLiteral("Interview"));
        fx.exec(theirs);
        QVERIFY(!rules.AddApplicantAction(proposed, 1, QStringLiteral("V1"), QString(), QStringLiteral("HR"), QString()));
        QCOMPARE(fx.messages, QStringList{refusal});
        QCOMPARE(fx.actions(), QStringList());
    }

    // Goes through the answer in three stages: finding what a response leads to, a save for two
    // applicants that fails as a whole, and a save for one that succeeds.
    void respondingToSeveralActions()
    {
        RecruitmentDb fx;
        fx.addStandard(QStringLiteral("Interview"), QStringLiteral("RR"));
        fx.addStandard(QStringLiteral("Offer"), QStringLiteral("RR"), QStringLiteral("Thanks"), QStringLiteral("Offer letter"));
        fx.addStandard(QStringLiteral("Thanks"), QStringLiteral("NRR"));
        fx.addResponse(QStringLiteral("Interview"), QStringLiteral("Passed"), QStringLiteral("Offer"));
        fx.addResponse(QStringLiteral("Interview"), QStringLiteral("Failed"));
        fx.addAction(1, 1, QStringLiteral("V1"), QStringLiteral("Interview"), true);
        fx.addAction(2, 2, QStringLiteral("V2"), QStringLiteral("Interview"), true);
        CRecruitmentRules rules;

        QList<CVRProposedAction> followOns;
        // This response exists but leads nowhere, so the call succeeds with an empty list. An
        // empty list is therefore not a sign of failure.
        QVERIFY(rules.GetResponseFollowOns(QStringLiteral("Interview"), QStringLiteral("Failed"), followOns));
        QVERIFY(followOns.isEmpty());
        QVERIFY(rules.GetResponseFollowOns(QStringLiteral("Interview"), QStringLiteral("Passed"), followOns));
        // The response names only Offer; Thanks is in the list because it is Offer's own immediate
        // follow-on.
        QCOMPARE(followOns.size(), 2);
        QCOMPARE(followOns[0].Action, QStringLiteral("Offer"));
        QCOMPARE(followOns[0].ActionOwner, QStringLiteral("BOSS"));
        QCOMPARE(followOns[1].Action, QStringLiteral("Thanks"));
        // Without a response the call is refused and no message is recorded, as the count of one
        // after the next refusal shows.
        QVERIFY(!rules.RespondToActions(RulesTestRead({{1, 1}, {2, 2}}), followOns, QString(), QString(), QString()));

        // The follow-ons go to each applicant; a refusal for the second leaves nothing changed.
        const QStringList before = fx.actions();
        // Applicant 1 is under V1, so his follow-ons could be stored; only those for applicant 2
        // are refused. This brings about the half-finished save that must be undone.
        TrainingHarness::RefuseInserts(*fx.db(), QStringLiteral("Applicant_Action"), QStringLiteral("VacancyRef"),
                                       QStringLiteral("V2"));
        QVERIFY(!rules.RespondToActions(RulesTestRead({{1, 1}, {2, 2}}), followOns, QStringLiteral("Passed"), QStringLiteral("Good"), QString()));
        QCOMPARE(fx.messages.size(), 1);
        QCOMPARE(fx.actions(), before);

        // The refusal for V2 is still in force, but this answer concerns applicant 1 alone and is
        // not affected by it.
        QVERIFY(rules.RespondToActions(RulesTestRead({{1, 1}}), followOns, QStringLiteral("Passed"), QStringLiteral("Good"), QString()));
        // The new rows are numbered 3 and 4, directly after the two existing actions, so the
        // undone attempt left no gap. Only action 1 was answered; action 2 is still open.
        QCOMPARE(fx.actions(), (QStringList{"1|1|Interview|closed|Passed|", "2|2|Interview|open||",
                                            "3|1|Offer|open||Offer letter", "4|1|Thanks|closed|-|"}));
        CVRApplicantAction answered;
        QVERIFY(rules.LoadApplicantAction(1, answered));
        QCOMPARE(answered.CloseNarrative, QStringLiteral("Good"));
        // The call was given no initials; the action is recorded as closed by HR all the same.
        QCOMPARE(answered.ClosedBy, QStringLiteral("HR"));
    }

    // A standard action another user deletes after the window proposed it is not given to the
    // applicant: refused in words, nothing added; still there, it is added.
    void anActionDeletedMeanwhileIsNotGiven_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("still there: added") << false;
        QTest::newRow("deleted: refused") << true;
    }
    void anActionDeletedMeanwhileIsNotGiven()
    {
        QFETCH(bool, deleted);
        RecruitmentDb fx;
        fx.addStandard(QStringLiteral("Interview"), QStringLiteral("NRR"));
        CRecruitmentRules rules;
        // The proposal holds its own copy of the standard action, so it still looks complete after
        // the delete below. Only a fresh look at the database while saving can notice that the
        // action is gone.
        const CVRProposedAction proposed = RulesTestProposed(rules, QStringLiteral("Interview"));
        if (deleted)
            fx.exec(QStringLiteral("DELETE FROM [validVRAction] WHERE [Action] = 'Interview'"));
        const bool added =
            rules.AddApplicantAction(proposed, 1, QStringLiteral("V1"), QString(), QStringLiteral("HR"), QString());
        QCOMPARE(added, !deleted);
        if (!deleted) {
            QVERIFY2(fx.messages.isEmpty(), qPrintable(fx.messages.join(QLatin1Char('|'))));
            // NRR asks for no response, so the action is stored closed at once with "-" in its
            // place.
            QCOMPARE(fx.actions(), QStringList{"1|1|Interview|closed|-|"});
            return;
        }
        QCOMPARE(fx.messages,
                 QStringList{"The action \"Interview\" has been deleted by another user, so nothing has been stored."});
        QCOMPARE(fx.actions(), QStringList());
    }

    // The letter and the owner a proposed action names, another user's delete of either after
    // the window proposed it: the action is refused in words and nothing added; both still
    // there, it is added with them.
    void aLetterOrOwnerDeletedMeanwhileIsNotGiven_data()
    {
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("both still there: added") << QString() << QString();
        QTest::newRow("letter deleted: refused") << "DELETE FROM [VRStdDoc] WHERE [Description] = 'Letter'"
                                                 << "This standard document has been deleted by another user.";
        QTest::newRow("owner deleted: refused") << "DELETE FROM [Users] WHERE [Initials] = 'BOSS'"
                                                << "This user has been deleted by another user.";
    }
    void aLetterOrOwnerDeletedMeanwhileIsNotGiven()
    {
        QFETCH(QString, theirs);
        QFETCH(QString, refusal);
        RecruitmentDb fx;
        // The standard action names a letter, which the proposal takes over; without it the row
        // that deletes the letter would have nothing to refuse.
        fx.addStandard(QStringLiteral("Interview"), QStringLiteral("NRR"), QString(), QStringLiteral("Letter"));
        CRecruitmentRules rules;
        CVRAction standard;
        QVERIFY(rules.FindStandardAction(QStringLiteral("Interview"), standard));
        CVRProposedAction proposed;
        // Filled here and not through RulesTestProposed, which leaves the owner empty, because the
        // rule about a deleted owner needs a real user in the proposal.
        proposed.SetFromAction(standard, QStringLiteral("BOSS"));
        QVERIFY(proposed.TemplateAttached);
        if (!theirs.isEmpty())
            fx.exec(theirs);
        const bool added =
            rules.AddApplicantAction(proposed, 1, QStringLiteral("V1"), QString(), QStringLiteral("HR"), QString());
        // An empty refusal text in the data row stands for success, so the one column serves both
        // outcomes.
        QCOMPARE(added, refusal.isEmpty());
        if (added) {
            QVERIFY2(fx.messages.isEmpty(), qPrintable(fx.messages.join(QLatin1Char('|'))));
            QCOMPARE(fx.actions(), QStringList{"1|1|Interview|closed|-|Letter"});
            return;
        }
        QCOMPARE(fx.messages, QStringList{refusal});
        QCOMPARE(fx.actions(), QStringList());
    }

    // A response is its action's: another user's delete of it while the respond dialog stood
    // refuses the answer in words, the action left open; still there, it is stored. The same
    // response of another action does not stand in for it.
    void aResponseDeletedMeanwhileIsRefused_data()
    {
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<bool>("stored");
        QTest::newRow("still there: stored") << QString() << true;
        QTest::newRow("deleted: refused")
            << "DELETE FROM [validVRAction_Response] WHERE [Action] = 'Interview' AND [Response] = 'Passed'" << false;
    }
    void aResponseDeletedMeanwhileIsRefused()
    {
        QFETCH(QString, theirs);
        QFETCH(bool, stored);
        RecruitmentDb fx;
        fx.addStandard(QStringLiteral("Interview"), QStringLiteral("RR"));
        fx.addStandard(QStringLiteral("Test"), QStringLiteral("RR"));
        fx.addResponse(QStringLiteral("Interview"), QStringLiteral("Passed"));
        // Test has a response with the same wording, which is still there after Interview's is
        // deleted. A check by wording alone would find this one and wrongly accept the answer.
        fx.addResponse(QStringLiteral("Test"), QStringLiteral("Passed"));
        fx.addAction(1, 1, QStringLiteral("V1"), QStringLiteral("Interview"), true);
        if (!theirs.isEmpty())
            fx.exec(theirs);
        CRecruitmentRules rules;
        CVRApplicantAction read;
        QVERIFY(rules.LoadApplicantAction(1, read));
        // The follow-on list is empty, so the outcome depends only on whether the response itself
        // still exists.
        const bool answered = rules.RespondToActions({read}, {}, QStringLiteral("Passed"), QString(), QString());
        QCOMPARE(answered, stored);
        if (stored) {
            QVERIFY2(fx.messages.isEmpty(), qPrintable(fx.messages.join(QLatin1Char('|'))));
            QCOMPARE(fx.actions(), (QStringList{"1|1|Interview|closed|Passed|"}));
            return;
        }
        QCOMPARE(fx.messages, (QStringList{"This response has been deleted by another user."}));
        QCOMPARE(fx.actions(), (QStringList{"1|1|Interview|open||"}));
    }

    // Two rules objects play two users of the same applicant: one is a window holding him as he
    // was read, the other rejects him in the meantime. The window's later save may change his
    // details but not undo the decision.
    void windowSaveKeepsTheDecisionOfAnAction()
    {
        RecruitmentDb fx;
        fx.addStandard(QStringLiteral("Reject"), QStringLiteral("RA"));
        CRecruitmentRules window;
        CVRApplicant applicant;
        // Read before the rejection, so this copy still says that he is not rejected when it is
        // saved.
        QVERIFY(window.LoadApplicant(1, applicant));
        CRecruitmentRules command;
        QVERIFY(command.AddApplicantAction(RulesTestProposed(command, QStringLiteral("Reject")), 1, QStringLiteral("V1"), QString(),
                                           QStringLiteral("HR"), QStringLiteral("No show")));
        applicant.Surname = QStringLiteral("Coles");
        // Writing every field of the copy would clear the rejection here. The checks below want
        // the new surname and the stored decision side by side.
        window.SaveApplicant(applicant);
        CVRApplicant stored;
        QVERIFY(command.FindApplicant(1, stored));
        QCOMPARE(stored.Surname, QStringLiteral("Coles"));
        QVERIFY(stored.Rejected);
        QCOMPARE(stored.RejectionReason, QStringLiteral("No show"));
    }

    // The first action is given by name only; its letter, its follow-on and its owner are filled
    // in by the rules while the applicant is being stored.
    void addApplicantWithFirstAction()
    {
        RecruitmentDb fx;
        fx.addStandard(QStringLiteral("Acknowledge"), QStringLiteral("NRR"), QStringLiteral("Interview"),
                       QStringLiteral("Ack letter"));
        fx.addStandard(QStringLiteral("Interview"), QStringLiteral("RR"), QString(), QString(), 3);
        CRecruitmentRules rules;
        CVRApplicant applicant;
        applicant.VacancyRef = QStringLiteral("V1");
        applicant.Surname = QStringLiteral("Ede");
        CVRFirstAction first;
        first.Action = QStringLiteral("Acknowledge");
        // Dates the action by the vacancy's closing date instead of the current day, which is why
        // a fixed date can be compared below.
        first.UseClosingDate = true;
        first.CreationNarrative = QStringLiteral("By post");
        // In a transaction, as the applicant window saves a new applicant.
        QVERIFY(CVRTransaction::Run([&] { return rules.AddApplicant(applicant, first); }));
        // The new id is written back into the caller's object; the fixture already has applicants
        // 1 and 2.
        QCOMPARE(applicant.ApplicantID, 3L);
        // The follow-on Interview is stored as well, under the new applicant, and stays open
        // because it wants a response.
        QCOMPARE(fx.actions(), (QStringList{"1|3|Acknowledge|closed|-|Ack letter", "2|3|Interview|open||"}));
        CVRApplicantAction action;
        QVERIFY(rules.LoadApplicantAction(1, action));
        // This is V1's closing date, read back from the database with a time part that the
        // proposed dates do not have.
        QCOMPARE(action.ActionDate, QStringLiteral("2000-05-31 00:00:00"));
        QCOMPARE(action.CreationNarrative, QStringLiteral("By post"));
        QCOMPARE(action.ActionOwner, QStringLiteral("HR"));
    }

    // Gives three applicants one row in each dependent table, then deletes one applicant and
    // afterwards a whole vacancy, and counts what is left. Whatever belongs to V2 must survive
    // both.
    void cascadeDeletes()
    {
        RecruitmentDb fx;
        fx.addApplicant(3, QStringLiteral("V1"), QStringLiteral("Ede"));
        // The loop number serves as the applicant, action and cost id alike. Applicants 1 and 3
        // are under V1 and applicant 2 is under V2.
        for (long id : {1L, 2L, 3L}) {
            const QString ref = id == 2 ? QStringLiteral("V2") : QStringLiteral("V1");
            fx.addAction(id, id, ref, QStringLiteral("Interview"), true);
            fx.exec(QStringLiteral("INSERT INTO [Applicant_Cost] ([CostID], [ApplicantID], [VacancyRef], [Cost]) VALUES "
                                   "(%1, %1, '%2', 10)")
                        .arg(id)
                        .arg(ref));
            fx.exec(QStringLiteral("INSERT INTO [ApplicantOLEDocument] ([VacancyRef], [ApplicantID], [Description]) "
                                   "VALUES ('%2', %1, 'CV')")
                        .arg(id)
                        .arg(ref));
        }
        fx.exec(QStringLiteral("INSERT INTO [Vacancy_Cost] ([CostID], [VacancyRef], [Cost]) VALUES (1, 'V1', 5), (2, 'V2', 7)"));
        fx.exec(QStringLiteral("INSERT INTO [Vacancy_Advert] ([AdvertID], [VacancyRef]) VALUES (1, 'V1'), (2, 'V2')"));
        fx.exec(QStringLiteral("INSERT INTO [VacancyOLEDocument] ([VacancyRef], [Description]) VALUES ('V1', 'Spec')"));
        fx.exec(QStringLiteral("UPDATE [VacancyOLEDocument] SET [InUse] = TRUE"));
        // Only the vacancy's document was flagged as in use. The applicant's document exists
        // without the flag and "Other" does not exist at all, and both of these answer no.
        QVERIFY(CVRVacancyOleDocSet::IsDocumentInUse(QStringLiteral("V1"), QStringLiteral("Spec")));
        QVERIFY(!CVRApplicantOleDocSet::IsDocumentInUse(1, QStringLiteral("CV")));
        QVERIFY(!CVRApplicantOleDocSet::IsDocumentInUse(1, QStringLiteral("Other")));
        CRecruitmentRules rules;
        // The total is V1's own cost of 5 plus 10 each for applicants 1 and 3. The second argument
        // brings in the applicants' costs, and V2's amounts stay out.
        QCOMPARE(rules.GetVacancyCostTotal(QStringLiteral("V1"), true), 25.0);

        // Each of the four tables held three rows, one for each applicant, so two must remain in
        // each.
        QVERIFY(rules.DeleteApplicant(3));
        for (const char* table : {"[Applicant]", "[Applicant_Action]", "[Applicant_Cost]", "[ApplicantOLEDocument]"})
            QCOMPARE(fx.count(QString::fromLatin1(table)), 2L);

        // Only a closed vacancy without an open action is deleted.
        fx.exec(QStringLiteral("UPDATE [Applicant_Action] SET [Closed] = TRUE WHERE [VacancyRef] = 'V1'"));
        fx.exec(QStringLiteral("UPDATE [Vacancy] SET [Status] = 'CLOSED' WHERE [VacancyRef] = 'V1'"));
        // Takes applicant 1 and everything under him along with the vacancy's own costs, adverts
        // and documents.
        QVERIFY(rules.DeleteVacancy(QStringLiteral("V1")));
        for (const char* table : {"[Applicant]", "[Applicant_Action]", "[Applicant_Cost]", "[ApplicantOLEDocument]",
                                  "[Vacancy]", "[Vacancy_Cost]", "[Vacancy_Advert]"})
            QCOMPARE(fx.count(QString::fromLatin1(table) + QStringLiteral(" WHERE [VacancyRef] = 'V1'")), 0L);
        // The document was still flagged as in use when the vacancy was deleted, and it is removed
        // all the same.
        QCOMPARE(fx.count(QStringLiteral("[VacancyOLEDocument]")), 0L);
        // The action left over is applicant 2's under V2, which is also the one vacancy that
        // remains.
        QCOMPARE(fx.count(QStringLiteral("[Applicant_Action]")), 1L);
        QCOMPARE(fx.count(QStringLiteral("[Vacancy]")), 1L);
        QVERIFY(fx.messages.isEmpty());
    }

    // Deleting a standard action either fails because an applicant has it or removes it along with
    // every mention of it, so that no other action or response is left leading to a name that no
    // longer exists.
    void standardActionDeleteCascade()
    {
        RecruitmentDb fx;
        fx.addStandard(QStringLiteral("Old"), QStringLiteral("RR"));
        fx.addStandard(QStringLiteral("Chain"), QStringLiteral("NRR"), QStringLiteral("Old"));
        fx.addStandard(QStringLiteral("Used"), QStringLiteral("NRR"));
        fx.addResponse(QStringLiteral("Old"), QStringLiteral("Yes"));
        fx.addResponse(QStringLiteral("Chain"), QStringLiteral("Go"), QStringLiteral("Old"));
        // This action is already closed, and it still counts as use: an applicant's past actions
        // protect the standard action as well.
        fx.addAction(1, 1, QStringLiteral("V1"), QStringLiteral("Used"), false);

        CVRActionSet set;
        set.m_strFilter = QStringLiteral("[Action] = 'Used'");
        QVERIFY(OpenSet(QString(), &set));
        QVERIFY(!set.SafeDelete());
        QCOMPARE(fx.messages, QStringList{QStringLiteral("Action is in use. Cannot delete.")});
        // The filter takes effect when the set is opened, so the set has to be closed and opened
        // again to move to another action.
        set.Close();

        set.m_strFilter = QStringLiteral("[Action] = 'Old'");
        QVERIFY(OpenSet(QString(), &set));
        QVERIFY(set.SafeDelete());
        set.Close();
        // The action's own responses are deleted with it, unlike the responses of other actions
        // that merely lead to it.
        QCOMPARE(fx.count(QStringLiteral("[validVRAction] WHERE [Action] = 'Old'")), 0L);
        QCOMPARE(fx.count(QStringLiteral("[validVRAction_Response] WHERE [Action] = 'Old'")), 0L);
        // Chain's response "Go" is kept, but it no longer leads anywhere: the name is emptied and
        // the trigger switched off together, so the two never disagree.
        QCOMPARE(fx.count(QStringLiteral("[validVRAction_Response] WHERE [TriggerFollowOnAction] = FALSE AND "
                                         "[FollowOnAction] = '' AND [Action] = 'Chain'")),
                 1L);
        // The same is done for Chain itself, which had Old as its immediate follow-on and remains
        // as an action without one.
        QCOMPARE(fx.count(QStringLiteral("[validVRAction] WHERE [TriggerImmediateFollowOn] = FALSE AND "
                                         "[ImmediateFollowOnAction] = '' AND [Action] = 'Chain'")),
                 1L);
        QVERIFY(!fx.db()->InTransaction());
    }

    void applicantCostNotesAreKept()
    {
        RecruitmentDb fx;
        CRecruitmentRules rules;
        CVRApplicantCost cost;
        cost.ApplicantID = 1;
        cost.VacancyRef = QStringLiteral("V1");
        cost.Cost = 12.5;
        cost.Notes = QStringLiteral("Train fare to the interview");
        // In a transaction, as the Costs page saves a cost.
        QVERIFY(CVRTransaction::Run([&] { return rules.AddApplicantCost(cost); }));
        // No cost was stored before, so the first one gets id 1, and the id is written back into
        // the caller's object for the lookup below.
        QCOMPARE(cost.CostID, 1L);
        CVRApplicantCost read;
        QVERIFY(rules.FindApplicantCost(1, read));
        QCOMPARE(read.Notes, cost.Notes);
        QCOMPARE(read.Cost, 12.5);
    }

    // Covers leaving out rejected applicants, sorting, and the way callers step through the
    // results.
    void applicantSearch()
    {
        RecruitmentDb fx;
        // Applicant 2 is rejected directly in the table so that the filter has someone to leave
        // out.
        fx.exec(QStringLiteral("UPDATE [Applicant] SET [Rejected] = TRUE WHERE [ApplicantID] = 2"));
        fx.addApplicant(3, QStringLiteral("V1"), QStringLiteral("Abbot"));
        CRecruitmentRules rules;
        CVRApplicantFilter filter;
        filter.SetIncludeRejected(false);
        filter.SetSort(3, true);
        QStringList names;
        // Opening the search already says whether there is a first applicant, so an empty result
        // never enters the loop.
        bool more = rules.OpenApplicantSearch(filter);
        CVRApplicant applicant;
        while (more) {
            // Fills in the current applicant and sets the flag for the next one. The name must be
            // taken after the call even when the flag has just become false, or the last applicant
            // would be lost.
            rules.NextApplicant(applicant, more);
            names << applicant.Surname;
        }
        // Abbot has id 3 and Cole id 1, so this order shows sorting by surname and not by id.
        QCOMPARE(names, (QStringList{"Abbot", "Cole"}));
        QCOMPARE(rules.GetApplicantName(3), QStringLiteral("Abbot, Ann"));
        // An id that does not exist gives an empty name, not an error.
        QCOMPARE(rules.GetApplicantName(99), QString());
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// file has to be included here, after the class it describes.
PERSONNEL_TEST(RecruitmentRulesTest)
#include "tst_RecruitmentRules.moc"
