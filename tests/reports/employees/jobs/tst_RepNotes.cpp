/*
 * Drives the notes report through its view and compares the text it writes with stored expected
 * files. A test opens a view on the shared company, fills the criteria controls, calls
 * UpdateData(true) to have them accepted or refused, and only after a success asks ReportText for
 * the output. The company is built once for the class, so a change to its tables or its user
 * profile lasts into later tests. Qt Test runs the slots in the order they are declared, which is
 * why the test that drops a table stands last.
 */
#include "JobsCompany.h"
#include "JobsHeadings.h"
#include "ProfileSet.h"
#include "RepNotes.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"

#include <QTest>

using namespace ReportCriteria;

namespace {

// Returns the view before UpdateData, so that a caller can still set more criteria. The dates go
// in as plain text and are not checked here: refusedPeriod passes 31/02/2025 through and expects
// UpdateData to turn it down.
std::unique_ptr<CRepNotes> openNotes(ReportCompany& company, const QString& start, const QString& end)
{
    auto view = company.open<CRepNotes>(QStringLiteral("Notes Report"));
    period(*view, start, end);
    return view;
}

} // namespace

// The notes report of the fixture company under each criterion, against the expected
// report files (the same on every database).
class RepNotesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

private slots:
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddJobsCompanyNotes(*f);
    }
    void cleanupTestCase() { f.reset(); }
    // Runs after each data row, also after a failed one, so a restricted row cannot narrow the
    // next and an old message cannot fail its check for none. The user profile is not put back
    // here.
    void cleanup()
    {
        f->unrestrict();
        f->messages.clear();
    }

    void reportFile_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("leavers");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QString>("expected");
        // The criteria lines of the title block.
        QTest::addColumn<QStringList>("criteria");
        // The lines stand in the order the report prints them: department, location, start, end,
        // category and last the leavers line. A new row has to keep to it.
        const QStringList all{"#E#Department: <<ALL>>", "#E#Location: <<ALL>>"};
        const QStringList year = all + QStringList{"#E#Start Date: 01/01/2025", "#E#End Date: 31/12/2025"};
        // Notes on the first and the last day are in; the days either side are out.
        QTest::newRow("2025") << "<<ALL>>"
                              << "<<ALL>>"
                              << "01/01/2025"
                              << "31/12/2025" << false << "" << false << "notes-2025.rpt"
                              << year + QStringList{"#E#Category: <<ALL>>"};
        // An empty date leaves that side of the period open, but its line is still printed with
        // the label and a trailing space.
        QTest::newRow("open period, leavers too")
            << "<<ALL>>"
            << "<<ALL>>"
            << ""
            << "" << true << "" << false << "notes-open.rpt"
            << all + QStringList{"#E#Start Date: ", "#E#End Date: ", "#E#Category: <<ALL>>",
                                 "#E#Including Leavers"};
        // The quote would end an SQL text early if it went into the query undoubled.
        QTest::newRow("a category with a quote") << "<<ALL>>"
                                                 << "O'NOTE"
                                                 << "01/01/2025"
                                                 << "31/12/2025" << false << "" << false << "notes-quote.rpt"
                                                 << year + QStringList{"#E#Category: O'NOTE"};
        // The department is chosen by its code alone, while the title block prints code and name.
        QTest::newRow("a department, open end")
            << "ADM"
            << "<<ALL>>"
            << "01/06/2025"
            << "" << false << "" << false << "notes-adm.rpt"
            << QStringList{"#E#Department: ADM - Administration", "#E#Location: <<ALL>>",
                           "#E#Start Date: 01/06/2025", "#E#End Date: ", "#E#Category: <<ALL>>"};
        // The criteria line still reads <<ALL>>; that a category is withheld shows only in the
        // expected file.
        QTest::newRow("a category withheld from the profile")
            << "<<ALL>>"
            << "<<ALL>>"
            << "01/01/2025"
            << "31/12/2025" << false << "CLERK" << false << "notes-withheld.rpt"
            << year + QStringList{"#E#Category: <<ALL>>"};
        QTest::newRow("a restricted user")
            << "<<ALL>>"
            << "<<ALL>>"
            << "01/01/2025"
            << "31/12/2025" << true << "" << true << "notes-restricted.rpt"
            << year + QStringList{"#E#Category: <<ALL>>", "#E#Including Leavers"};
    }
    void reportFile()
    {
        QFETCH(QString, department);
        QFETCH(QString, category);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, leavers);
        QFETCH(QString, profile);
        QFETCH(bool, restricted);
        QFETCH(QString, expected);
        QFETCH(QStringList, criteria);
        // Restriction and profile are set before the view opens, so they hold whether the view
        // reads them on opening or later.
        if (restricted)
            f->restrict();
        // Set on every row, the empty profile too, or CLERK from one row would carry over into the
        // next.
        f->app->GetUserProfile()->m_Profile = profile;
        auto view = openNotes(*f, start, end);
        choose(*view, CReportView::IDC_DEPARTMENT, department);
        choose(*view, CRepNotes::IDC_CATEGORY, category);
        tick(*view, CRepNotes::IDC_INCLUDE_LEAVERS, leavers);
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        // The title block, its criteria between two empty lines, and the heading, with its
        // leaver column when leavers are in.
        VERIFY_REPORT_LINES(text, QStringList{"#T#Fixture & Sons 100% Ltd", "#T#Notes Report", ""} +
                                      criteria +
                                      QStringList{QStringLiteral(""),
                                                  JobsHeadings::kNotesHeading +
                                                      (leavers ? QStringLiteral("Leaver?,") : QString())});
        // The check above covers the top of the report from the row's own values; this one covers
        // the whole text, the notes included.
        COMPARE_WITH_EXPECTED(text, QStringLiteral("employees/jobs/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    // A note longer than the database driver hands over in one piece prints to its last
    // letter, a letter of two bytes too.
    void aLongNotePrintsToItsLastLetter()
    {
        // 1000 times five characters and the six of the last word make 5006 characters. In UTF-8
        // that is 5007 bytes, as the ß takes two.
        const QString note = QStringLiteral("word ").repeated(1000) + QStringLiteral("Straße");
        f->exec(QStringLiteral("INSERT INTO [e-notes] ([NoteID], [empid], [ndate], [NCat], [Details]) VALUES "
                               "(12, 1, #2025-02-02 00:00:00#, 'General', '%1')")
                    .arg(note));
        // The period is the note's own day, which works because both ends are included.
        auto view = openNotes(*f, QStringLiteral("02/02/2025"), QStringLiteral("02/02/2025"));
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        // Deleted before the text is checked, because a failed check returns at once and would
        // leave the note in the shared company.
        f->exec(QStringLiteral("DELETE FROM [e-notes] WHERE [NoteID] = 12"));
        QCOMPARE(text.count(QStringLiteral("word")), 1000);
        // The last "word " must still be joined to the word after it; on a failure the final 200
        // characters are shown.
        QVERIFY2(text.contains(QStringLiteral("word Straße")), qPrintable(text.right(200)));
        QVERIFY(f->messages.isEmpty());
    }

    void refusedPeriod_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such start") << "31/02/2025"
                                       << "31/12/2025"
                                       << "Invalid date.";
        QTest::newRow("no such end") << "01/01/2025"
                                     << "32/12/2025"
                                     << "Invalid date.";
        // Days come first: 2 January to 1 January, one day the wrong way round. An equal start and
        // end is accepted, as the long note's test shows.
        QTest::newRow("end before start") << "02/01/2025"
                                          << "01/01/2025"
                                          << "Invalid date range.";
    }
    void refusedPeriod()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        auto view = openNotes(*f, start, end);
        QVERIFY(!view->UpdateData(true));
        QCOMPARE(f->messages, QStringList{message});
    }

    void categoryOffersAllAndTheCodes()
    {
        auto view = f->open<CRepNotes>(QStringLiteral("Notes Report"));
        auto* combo = view->GetDlgItem<QComboBox>(CRepNotes::IDC_CATEGORY);
        QStringList items;
        for (int n = 0; n < combo->count(); ++n)
            items << combo->itemText(n);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(items, (QStringList{"<<ALL>>", "Confidential", "General", "Medical", "O'NOTE", "Pay",
                                     "Performance", "Training"}));
        QCOMPARE(combo->currentText(), QStringLiteral("<<ALL>>"));
    }

    // When the withheld categories cannot be read, no note prints: the database's
    // error is shown and the report has its title block only.
    void withheldCategoriesUnreadable()
    {
        f->app->GetUserProfile()->m_Profile = QStringLiteral("CLERK");
        // The table is not put back, so a test added after this one would run without it.
        f->exec(QStringLiteral("DROP TABLE [v-notesprofile]"));
        auto view = openNotes(*f, QString(), QString());
        // The criteria are still accepted; the failed read costs the report its notes, not its
        // title block.
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view),
                              QStringLiteral("employees/jobs/expected/notes-unreadable.rpt"));
        // Only the number of messages is checked, since the wording comes from the database and
        // differs between them.
        QCOMPARE(f->messages.size(), 1);
    }
};

// The moc include below is needed because a class with Q_OBJECT is defined in this source file;
// without it the class does not link.
PERSONNEL_TEST(RepNotesTest)
#include "tst_RepNotes.moc"
