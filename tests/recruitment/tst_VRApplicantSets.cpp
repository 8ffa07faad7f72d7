/*
 * Checks the recordsets over the applicant and vacancy tables, and the employee id kept on an
 * applicant, against a database that each test gets from its own Fixture. Rows go in by plain SQL
 * or through a set, and are read back through Links(), fx.count or a second set. The boxes shown
 * to the user collect in fx.messages, so a test can tell a quiet success from a refusal in words.
 * SetEmpID and ClearEmpID write on the shared connection, so the successful calls run inside a
 * transaction that has first taken the hold on the employee.
 */
#include "CodeListHarness.h"
#include "EmployeeHold.h"
#include "ExecuteStatement.h"
#include "TestMain.h"
#include "VRApplicantEmpIDset.h"
#include "VRApplicantSet.h"
#include "VRVacancySet.h"

#include <QTest>

using namespace CodeListHarness;

namespace {
// Applicant id -> the employee recorded on it (-1 for NULL).
QMap<long, long> Links()
{
    CVRApplicantEmpIDset set;
    QMap<long, long> links;
    // A set that does not open gives the pair -1, -1, which no test expects, so the comparison
    // fails instead of passing for an empty table.
    if (!OpenSet(QString(), &set, CRecordset::forwardOnly, CRecordset::readOnly))
        return {{-1, -1}};
    // NULL becomes -1 while a stored 0 stays 0, so a cleared applicant can be told from one that
    // was inserted with NULL. The map sorts by applicant id, so the order in which rows are read
    // does not matter.
    for (; !set.IsEOF(); set.MoveNext())
        links.insert(set.m_ApplicantID, set.IsFieldNull(&set.m_EmpID) ? -1 : set.m_EmpID);
    return links;
}

// The employee id is text and goes into the statement unquoted, so "NULL" and "42" both work as
// values.
void AddApplicant(Fixture& fx, long id, const QString& empid)
{
    fx.exec(QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [Surname], [empid]) VALUES (%1, 'Cole', %2)")
                .arg(id)
                .arg(empid));
}
} // namespace

// The applicant and vacancy records, and the link from an applicant to the employee the
// applicant became.
class VRApplicantSetsTest : public QObject
{
    Q_OBJECT

private slots:
    // The record is checked twice: by SQL on the stored columns, then by reading it back through
    // the set. Two fields swapped in both directions would pass the second check, but not the
    // first.
    void applicantRecordIsWrittenAndReadBack()
    {
        Fixture fx;
        CVRApplicant written;
        written.ApplicantID = 31;
        written.VacancyRef = QStringLiteral("V-01");
        // The apostrophe would end a quoted SQL text if the name were pasted into a statement as
        // it is.
        written.Surname = QStringLiteral("O'Hara");
        written.Forename = QStringLiteral("Kim");
        written.Sex = true;
        written.EnquiryDate = QStringLiteral("2024-02-01 00:00:00");
        written.HomePhone = QStringLiteral("0113 496 0000");
        written.HomeEmail = QStringLiteral("kim@example.org");
        written.DateOfBirth = QStringLiteral("1990-07-08 00:00:00");
        written.Nationality = QStringLiteral("BRITISH");
        written.Disabled = true;
        written.Notes = QString(600, QLatin1Char('n'));
        written.Ref2Relationship = QStringLiteral("Manager");
        written.Event4Participants = QStringLiteral("Panel of three");
        written.Event2Date = QStringLiteral("2024-03-04 00:00:00");
        written.Accepted = true;
        written.RejectionReason = QStringLiteral("None");
        fx.exec(QStringLiteral("INSERT INTO [ValidVRRejectionReason] ([RejectionReason], [InUse]) VALUES ('None', TRUE)"));
        // As a new applicant is added: in a transaction holding his vacancy.
        QVERIFY(SaveInOneTransaction([&](CDatabase& db) {
            db.NoteHeld(QStringLiteral("vacancy:") + db.textKey(written.VacancyRef));
            CVRApplicantSet set;
            if (!OpenSet(QString(), &set))
                return false;
            set.AddNew();
            set.SetApplicant(written);
            return set.SafeUpdate();
        }));
        // Rejected and Event1Date were not given a value above. The first must be stored as FALSE,
        // and the empty date as NULL rather than as an empty text.
        QCOMPARE(fx.count(QStringLiteral(
                     "[Applicant] WHERE [ApplicantID] = 31 AND [sex] = TRUE AND [disabled] = TRUE AND "
                     "[Accepted] = TRUE AND [Rejected] = FALSE AND [homephone] = '0113 496 0000' AND "
                     "[Ref2Relationship] = 'Manager' AND [Event2Date] = #2024-03-04# AND [Event1Date] IS NULL")),
                 1L);
        CVRApplicantSet set;
        QVERIFY(OpenSet(QStringLiteral("[Applicant] WHERE [ApplicantID] = %1").arg(31), &set));
        QVERIFY(!set.IsEOF());
        const CVRApplicant read = set.GetApplicant();
        QCOMPARE(read.ApplicantID, 31L);
        QCOMPARE(read.Surname, written.Surname);
        QCOMPARE(read.Forename, written.Forename);
        QVERIFY(read.Sex);
        QCOMPARE(read.EnquiryDate, written.EnquiryDate);
        QCOMPARE(read.HomePhone, written.HomePhone);
        QCOMPARE(read.HomeEmail, written.HomeEmail);
        QCOMPARE(read.DateOfBirth, written.DateOfBirth);
        QCOMPARE(read.Nationality, written.Nationality);
        QVERIFY(read.Disabled);
        QCOMPARE(read.Notes, written.Notes);
        QCOMPARE(read.Ref2Relationship, written.Ref2Relationship);
        QCOMPARE(read.Event4Participants, written.Event4Participants);
        // A NULL date reads back as an empty string; QString's comparison treats null and empty
        // strings as equal.
        QCOMPARE(read.Event1Date, QString());
        QVERIFY(read.Accepted);
        QVERIFY(!read.Rejected);
        QCOMPARE(read.RejectionReason, written.RejectionReason);
        QVERIFY(fx.messages.isEmpty());
    }

    // Each of the twelve columns holds a different value, so a field bound one column too early or
    // too late shows up in the list comparison. Dates come back with a midnight time added, and
    // the NULL closing date as "".
    void vacancyRecordIsReadInColumnOrder()
    {
        Fixture fx;
        fx.exec(QStringLiteral(
            "INSERT INTO [Vacancy] ([VacancyRef], [Post], [Status], [ClosingDate], [TargetDate], [Location], "
            "[Department], [SalaryBand], [SpecificSalary], [Notes], [CreationDate], [DateVacancyClosed]) VALUES "
            "('V-01', 'MGR', 'CLOSED', #2024-01-31#, #2024-03-01#, 'LEEDS', 'SALES', 'B2', '30000', 'Urgent', "
            "#2024-01-02#, NULL)"));
        CVRVacancySet set;
        QVERIFY(OpenSet(QStringLiteral("[Vacancy] WHERE [VacancyRef] = 'V-01'"), &set));
        QVERIFY(!set.IsEOF());
        const CVRVacancy v = set.GetVacancy();
        const QStringList fields{v.VacancyRef,   v.Post,       v.Status,     v.ClosingDate,
                                 v.TargetDate,   v.Location,   v.Department, v.SalaryBand,
                                 v.SpecificSalary, v.Notes,    v.CreationDate, v.DateVacancyClosed};
        QCOMPARE(fields, (QStringList{"V-01", "MGR", "CLOSED", "2024-01-31 00:00:00", "2024-03-01 00:00:00", "LEEDS",
                                      "SALES", "B2", "30000", "Urgent", "2024-01-02 00:00:00", ""}));
    }

    // Applicant 1 starts with NULL and applicant 2 with 0. Linking applicant 2 shows that a stored
    // 0 counts as no employee yet, and applicant 1 must keep its NULL throughout.
    void employeeIsRecordedOnTheApplicant()
    {
        Fixture fx;
        AddApplicant(fx, 1, QStringLiteral("NULL"));
        AddApplicant(fx, 2, QStringLiteral("0"));
        // As the new employee's save links him: in its transaction, his new id held.
        const auto link = [](long applicant, long empid) {
            // The hold comes first, and && stops there if it fails, so no link is written for an
            // employee id that is not held.
            return SaveInOneTransaction([=](CDatabase& db) {
                return HoldTypedEmployeeId(db, empid) && CVRApplicantEmpIDset::SetEmpID(applicant, empid);
            });
        };
        QVERIFY(link(2, 42));
        QCOMPARE(Links(), (QMap<long, long>{{1, -1}, {2, 42}}));
        QVERIFY(fx.messages.isEmpty());
        // Saved again by the same employee's window, the link stays his.
        QVERIFY(link(2, 42));
        QVERIFY(fx.messages.isEmpty());
        // An applicant made an employee by another user, or deleted, is refused in words: the
        // employee's save then stores nothing.
        QVERIFY(!link(2, 43));
        QVERIFY(!link(99, 44));
        QCOMPARE(fx.messages, (QStringList{QStringLiteral("This applicant has already been made an employee by another "
                                                          "user."),
                                           QStringLiteral("This applicant has been deleted by another user.")}));
        QCOMPARE(Links(), (QMap<long, long>{{1, -1}, {2, 42}}));
    }

    // Every applicant linked to the deleted employee is unlinked; the others keep theirs.
    void employeeIsClearedFromItsApplicants()
    {
        Fixture fx;
        AddApplicant(fx, 1, QStringLiteral("42"));
        AddApplicant(fx, 2, QStringLiteral("7"));
        AddApplicant(fx, 3, QStringLiteral("42"));
        AddApplicant(fx, 4, QStringLiteral("NULL"));
        fx.exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname]) VALUES (42, 'Cole')"));
        // As the employee's delete clears them: in its transaction, with him held.
        const auto clear = [] { return SaveEmployeeRows(42, [] { return CVRApplicantEmpIDset::ClearEmpID(42); }); };
        QVERIFY(clear());
        // The links to 42 become 0, not NULL. Applicant 2 keeps 7, and applicant 4 keeps the NULL
        // it had.
        QCOMPARE(Links(), (QMap<long, long>{{1, 0}, {2, 7}, {3, 0}, {4, -1}}));
        // Clearing again, with no applicant left on 42, is still a success and shows no box.
        QVERIFY(clear());
        QVERIFY(fx.messages.isEmpty());
    }

    // The link is written inside the transaction open on the shared connection: it is undone
    // with it.
    void linkJoinsTheOpenTransaction()
    {
        Fixture fx;
        AddApplicant(fx, 1, QStringLiteral("0"));
        AddApplicant(fx, 2, QStringLiteral("5"));
        fx.exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname]) VALUES (5, 'Cole')"));
        // The transaction is begun by hand because the test has to roll it back after both writes
        // succeeded. Had either call used a connection of its own or committed, Links() would show
        // 9 for applicant 1 or 0 for applicant 2.
        QVERIFY(fx.db()->BeginTrans());
        // Held as their callers hold them: the new employee's save his new id, the
        // employee's delete the employee.
        QVERIFY(HoldTypedEmployeeId(*fx.db(), 9));
        QVERIFY(CVRApplicantEmpIDset::SetEmpID(1, 9));
        QVERIFY(HoldEmployee(*fx.db(), 5));
        QVERIFY(CVRApplicantEmpIDset::ClearEmpID(5));
        QVERIFY(fx.db()->Rollback());
        QCOMPARE(Links(), (QMap<long, long>{{1, 0}, {2, 5}}));
    }

    void unreadableApplicantsAreReported()
    {
        Fixture fx;
        fx.exec(QStringLiteral("DROP TABLE [Applicant]"));
        QVERIFY(!CVRApplicantEmpIDset::SetEmpID(1, 9));
        QVERIFY(!CVRApplicantEmpIDset::ClearEmpID(9));
        // One box for each of the two failed calls: a failure is neither silent nor reported
        // twice.
        QCOMPARE(fx.messages.size(), 2);
        QVERIFY2(fx.messages.first().contains(QStringLiteral("Applicant"), Qt::CaseInsensitive),
                 qPrintable(fx.messages.first()));
    }
};

// The class is defined in this source file, so the moc output for its Q_OBJECT is included after
// it.
PERSONNEL_TEST(VRApplicantSetsTest)
#include "tst_VRApplicantSets.moc"
