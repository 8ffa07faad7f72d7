/*
 * Drives the applicant and vacancy search windows through their own controls and checks the rows
 * found, the windows opened and the texts shown. A test gets its page from openApplicantSearch or
 * openVacancySearch, sets the criteria with type and choose, runs them with search and reads
 * column 0 of the result list. The list can be read straight after the search, while a window that
 * a hit opens is looked for once settle has run the event queue. Changes made elsewhere in the
 * program are played by writing through fx->exec, which has its own connection, and then calling
 * UpdateRecruitmentViews.
 */
#include "CommandTable.h"
#include "RecruitmentViews.h"
#include "SearchWindowFixture.h"
#include "TestMain.h"
#include "VRApplicantSearchMainPage.h"
#include "VRApplicantSearchView.h"
#include "VRVacancySearchMainPage.h"
#include "VRVacancySearchView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

// The applicant and vacancy search windows over a few vacancies and applicants whose names
// and references hold the characters that a typed criterion must not turn into SQL: quotes,
// the LIKE pattern characters and the search wildcards.
class VRSearchWindowsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SearchWindowFixture> fx;

    // Null when the template gave no document or view, or a view of another class, so callers
    // check the page before using it.
    CVRApplicantSearchMainPage* openApplicantSearch()
    {
        auto* view = fx->open<CVRApplicantSearchView>("CVRApplicantSearchView", 32938);
        return view ? view->GetApplicantPage() : nullptr;
    }
    CVRVacancySearchMainPage* openVacancySearch()
    {
        auto* view = fx->open<CVRVacancySearchView>("CVRVacancySearchView", 32932);
        return view ? view->GetVacancyPage() : nullptr;
    }
    // A failed QVERIFY returns from this helper alone: the calling test is marked failed but runs
    // on. The text replaces what the field held.
    static void type(CPropertyPage* page, int id, const QString& text)
    {
        auto* edit = page->GetDlgItem<QLineEdit>(id);
        QVERIFY(edit);
        edit->setText(text);
    }
    // Picks an entry by its exact text, case included. The index is checked because findText gives
    // -1 for a missing entry, and setting -1 would leave the box with nothing chosen; the failure
    // message names the entry that was not offered.
    static void choose(CPropertyPage* page, int id, const QString& text)
    {
        auto* combo = page->GetDlgItem<QComboBox>(id);
        QVERIFY(combo);
        const int index = combo->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        combo->setCurrentIndex(index);
    }
    // The click runs the connected slots before it returns, so the callers read the result list on
    // the next line without settling first.
    static void search(CPropertyPage* page)
    {
        page->GetDlgItem<QPushButton>(CVRSearchPage::IDC_SEARCH)->click();
    }

private slots:
    // Qt Test runs init and cleanup around every data row, not just every test function, so rows
    // added or changed by one row's search are gone for the next. The _data functions run before
    // init and so cannot use fx.
    void init()
    {
        fx = std::make_unique<SearchWindowFixture>();
        // The lookup rows have to be there before a search window is opened and its boxes are
        // read. Cook is the one post not in use, although vacancy O'R1 below still has it.
        fx->exec(QStringLiteral(
            "INSERT INTO [v-position] ([keyfield], [InUse]) VALUES ('Clerk', TRUE), ('Driver', TRUE), "
            "('Porter', TRUE), ('Cook', FALSE)"));
        fx->exec(
            QStringLiteral("INSERT INTO [v-loc] ([LocCode], [InUse]) VALUES ('LON', TRUE), ('MAN', TRUE)"));
        fx->exec(QStringLiteral(
            "INSERT INTO [v-dept] ([DeptCode], [InUse]) VALUES ('OPS', TRUE), ('SALES', TRUE)"));
        // The references come in near pairs: A_1 and AB1 would both match a typed A_ if the
        // underscore were a LIKE wildcard, and V1 is a prefix of V10. The doubled quote is SQL's
        // spelling of the single one in O'R1. Only AB1 and V10 are both LON and OPS.
        fx->exec(QStringLiteral(
            "INSERT INTO [Vacancy] ([VacancyRef], [Post], [Status], [Location], [Department]) VALUES "
            "('V1', 'Clerk', 'OPEN', 'LON', 'SALES'), ('V2', 'Driver', 'SUSPENDED', 'MAN', 'OPS'), "
            "('V10', 'Clerk', 'CLOSED', 'LON', 'OPS'), ('A_1', 'Porter', 'OPEN', 'MAN', 'SALES'), "
            "('AB1', 'Porter', 'OPEN', 'LON', 'OPS'), ('O''R1', 'Cook', 'OPEN', 'MAN', 'OPS')"));
        // Per%cy with Perkins and Und_er with Undxer tell a literal percent or underscore from a
        // LIKE wildcard. Applicants 4 and 12 are the rejected ones. Id 12 has two digits so that
        // ID order, 9 before 12, differs from text order. The surnames go into SQL text as they
        // stand, hence the doubled quote in O''Brien.
        const struct
        {
            int id;
            const char* vacancy;
            const char* surname;
            bool rejected;
        } applicants[] = {{1, "V1", "Smith", false},    {2, "V1", "Smythe", false},
                          {3, "V2", "Saith", false},    {4, "V1", "Smart", true},
                          {5, "V2", "O''Brien", false}, {6, "V1", "Per%cy", false},
                          {7, "V1", "Perkins", false},  {8, "V2", "Und_er", false},
                          {9, "V2", "Undxer", false},   {12, "V10", "Dunn", true}};
        // The reference, surname and flag are filled in by one arg call, which replaces its
        // markers in a single pass, so a percent sign in a surname cannot be taken for a marker.
        for (const auto& a : applicants)
            fx->exec(
                QStringLiteral(
                    "INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Post], [Surname], [Forename], "
                    "[Rejected], [Accepted]) VALUES (%1, '%2', 'Clerk', '%3', 'Ann', %4, FALSE)")
                    .arg(a.id)
                    .arg(QLatin1String(a.vacancy), QLatin1String(a.surname),
                         a.rejected ? QStringLiteral("TRUE") : QStringLiteral("FALSE")));
    }
    void cleanup() { fx.reset(); }

    // The surname is matched as a prefix, with the typed wildcards worked in. The rejected column
    // is the state of the check box that lets rejected applicants in.
    void applicantSearch_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<bool>("rejected");
        QTest::addColumn<QStringList>("found");
        // Smart, applicant 4, also begins with Sm but is rejected, so he appears only in the next
        // row, where the box is ticked.
        QTest::newRow("prefix") << ""
                                << "Sm" << false << QStringList{"1", "2"};
        QTest::newRow("prefix with rejected") << ""
                                              << "Sm" << true << QStringList{"1", "2", "4"};
        // S?ith fits Smith and Saith. Smythe fails because its third letter is y where the pattern
        // needs i.
        QTest::newRow("question mark is one character") << ""
                                                        << "S?ith" << false << QStringList{"1", "3"};
        // A star at the front does not end the prefix rule: Smythe is found as any run, then th,
        // with its last e left over.
        QTest::newRow("star is any run") << ""
                                         << "*th" << false << QStringList{"1", "2", "3"};
        QTest::newRow("quote") << ""
                               << "O'B" << false << QStringList{"5"};
        // As a raw LIKE pattern this would also bring Perkins, applicant 7.
        QTest::newRow("typed percent is a percent") << ""
                                                    << "Per%" << false << QStringList{"6"};
        QTest::newRow("typed underscore is an underscore") << ""
                                                           << "Und_" << false << QStringList{"8"};
        QTest::newRow("empty finds everyone not rejected")
            << ""
            << "" << false << QStringList{"1", "2", "3", "5", "6", "7", "8", "9"};
        // The <<ALL>> text typed as a surname counts as no criterion, so with the box ticked all
        // ten applicants come back, 12 last because the order is numeric.
        QTest::newRow("all") << ""
                             << "<<ALL>>" << true
                             << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "12"};
        // Applicant 12 is rejected and the box is not ticked: an id that is a number finds its
        // applicant regardless of the rejected filter.
        QTest::newRow("id finds a rejected applicant") << "12"
                                                       << "" << false << QStringList{"12"};
        // The id does not override the surname: 12 is Dunn, who does not begin with Sm, so both
        // criteria together find nobody.
        QTest::newRow("id and a surname that is not his") << "12"
                                                          << "Sm" << false << QStringList{};
        // The id 1x is dropped as a criterion rather than read as 1, which would have found
        // applicant 1 alone.
        QTest::newRow("an id that is not a number adds nothing") << "1x"
                                                                 << "Sm" << false << QStringList{"1", "2"};
        QTest::newRow("no match") << ""
                                  << "Zz" << true << QStringList{};
    }

    // The criteria find exactly their applicants in ID order; the result's columns show
    // the vacancy with its post, the name and the status.
    void applicantSearch()
    {
        QFETCH(QString, id);
        QFETCH(QString, surname);
        QFETCH(bool, rejected);
        QFETCH(QStringList, found);
        CVRApplicantSearchMainPage* page = openApplicantSearch();
        QVERIFY(page);
        type(page, CVRApplicantSearchMainPage::IDC_ID, id);
        type(page, CVRApplicantSearchMainPage::IDC_SURNAME, surname);
        page->GetDlgItem<QCheckBox>(CVRApplicantSearchMainPage::IDC_INCLUDE_REJECTED)->setChecked(rejected);
        search(page);
        const CTypedListCtrl* list = page->GetResults();
        QCOMPARE(SearchWindowFixture::firstCells(list), found);
        // Select can be pressed only when the list has a row to open.
        QCOMPARE(page->GetDlgItem(CVRSearchPage::IDC_SELECT)->isEnabled(), !found.isEmpty());
        // Checked on the quoted name, which must come back with one quote. The post shown is the
        // applicant's own: vacancy V2 is for a Driver, but applicant 5 has Clerk.
        if (found == QStringList{"5"}) {
            QCOMPARE(list->GetCellText(0, 1), QStringLiteral("V2 (Clerk)"));
            QCOMPARE(list->GetCellText(0, 2), QStringLiteral("O'Brien, Ann"));
            QCOMPARE(list->GetCellText(0, 3), QStringLiteral("Pending"));
        }
        // The window of a single hit is opened from the event queue, so it has to be run before
        // the open documents are counted.
        fx->settle();
        // A single hit opens at once, the search staying open behind it.
        QCOMPARE(fx->openKeys("CVRApplicantView"),
                 found.size() == 1 ? QStringList{QStringLiteral("APP") + found.first()} : QStringList{});
        QCOMPARE(fx->openKeys("CVRApplicantSearchView").size(), 1);
    }

    // A name is found whatever the case it is typed in, accented letters as plain ones, on
    // either engine; an accent still counts.
    void accentedNamesInEitherCase_data()
    {
        // The ids are those the test gives the names in turn, starting with 20 for Özdemir.
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("small accented letter first") << QStringLiteral("özd") << QStringList{"20"};
        QTest::newRow("all capitals") << QStringLiteral("ÖZDEM") << QStringList{"20"};
        // Dömötör is D, then öm in the other case, then a remainder that the prefix rule allows.
        // Özdemir has no öm and stays out.
        QTest::newRow("mixed, with a star") << QStringLiteral("*ÖM") << QStringList{"21"};
        QTest::newRow("accented letter inside") << QStringLiteral("jør") << QStringList{"22"};
        QTest::newRow("greek") << QStringLiteral("παπα") << QStringList{"23"};
        QTest::newRow("cyrillic") << QStringLiteral("жУк") << QStringList{"24"};
        // Case folding must not strip the accent: ozd would find Özdemir if it did.
        QTest::newRow("a plain letter is not its accented one") << QStringLiteral("ozd") << QStringList{};
    }
    void accentedNamesInEitherCase()
    {
        QFETCH(QString, surname);
        QFETCH(QStringList, found);
        // Starts above 12, the highest id that init inserts, and must follow the order of the
        // names below, which the expected ids rely on.
        int id = 20;
        for (const QString& name : {QStringLiteral("Özdemir"), QStringLiteral("Dömötör"), QStringLiteral("JØRGENSEN"),
                                   QStringLiteral("Παπαδόπουλος"), QStringLiteral("Жуков")})
            fx->exec(QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Post], [Surname], "
                                    "[Forename], [Rejected], [Accepted]) VALUES (%1, 'V1', 'Clerk', '%2', 'Ann', "
                                    "FALSE, FALSE)")
                         .arg(id++)
                         .arg(name));
        CVRApplicantSearchMainPage* page = openApplicantSearch();
        QVERIFY(page);
        type(page, CVRApplicantSearchMainPage::IDC_SURNAME, surname);
        search(page);
        QCOMPARE(SearchWindowFixture::firstCells(page->GetResults()), found);
    }

    // Names sort by their heading in one order on both engines, whatever case their letters
    // are in: every letter folded, accented letters after the plain ones.
    void nameHeadingSortsAccentedNamesAlike()
    {
        // Mixed on purpose: an order by raw character codes would put ozanne after Zimmer, and
        // öhman after Özdemir. The position in this list plus 100 becomes the applicant's id,
        // which is how the names are found again from the result.
        const QStringList names{"Özdemir", "Ozols", "Öberg", "Zimmer", "ozanne", "Ängel", "Adams", "öhman"};
        for (int i = 0; i < names.size(); ++i)
            fx->exec(QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Post], [Surname], "
                                    "[Forename], [Rejected], [Accepted]) VALUES (%1, 'V1', 'Clerk', '%2', 'Ann', "
                                    "FALSE, FALSE)")
                         .arg(100 + i)
                         .arg(names.at(i)));
        CVRApplicantSearchMainPage* page = openApplicantSearch();
        QVERIFY(page);
        // As the name's heading sorts (a click would leave its column the last clicked for
        // every later window): by surname, forename and other names.
        page->m_nSortCode = 3;
        // The sort fields are set before the search, so that it fills the list in this order.
        page->m_bAscending = true;
        search(page);
        fx->settle();
        QStringList shown;
        // No surname was typed, so init's applicants are in the list too. Ids below 100 are theirs
        // and are skipped; 103, for example, leads back to names.at(3), Zimmer.
        for (const QString& id : SearchWindowFixture::firstCells(page->GetResults()))
            if (id.toInt() >= 100)
                shown << names.at(id.toInt() - 100);
        QCOMPARE(shown, (QStringList{"Adams", "ozanne", "Ozols", "Zimmer", "Ängel", "Öberg", "öhman", "Özdemir"}));
    }

    // Criteria left at <<ALL>> or empty do not narrow the search; the others must all hold
    // together.
    void vacancySearch_data()
    {
        QTest::addColumn<QString>("ref");
        QTest::addColumn<QString>("post");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("department");
        QTest::addColumn<QStringList>("found");
        const QString all = QStringLiteral("<<ALL>>");
        QTest::newRow("everything") << "" << all << all << all << all
                                    << QStringList{"A_1", "AB1", "O'R1", "V1", "V10", "V2"};
        QTest::newRow("open at first")
            << "" << all << "OPEN" << all << all << QStringList{"A_1", "AB1", "O'R1", "V1"};
        QTest::newRow("reference prefix") << "V1" << all << all << all << all << QStringList{"V1", "V10"};
        QTest::newRow("typed underscore is an underscore")
            << "A_" << all << all << all << all << QStringList{"A_1"};
        QTest::newRow("question mark wildcard")
            << "A?1" << all << all << all << all << QStringList{"A_1", "AB1"};
        // V10 is found as any run, then 1, with the 0 left over; V2 has no 1 and is the only
        // vacancy missing.
        QTest::newRow("star wildcard, still a prefix")
            << "*1" << all << all << all << all << QStringList{"A_1", "AB1", "O'R1", "V1", "V10"};
        QTest::newRow("quote") << "O'" << all << all << all << all << QStringList{"O'R1"};
        QTest::newRow("post") << ""
                              << "Porter" << all << all << all << QStringList{"A_1", "AB1"};
        // V1 is in LON but in SALES, and V2 is in OPS but in MAN, so each fails one of the two
        // criteria.
        QTest::newRow("location and department") << "" << all << all << "LON"
                                                 << "OPS" << QStringList{"AB1", "V10"};
        QTest::newRow("suspended") << "" << all << "SUSPENDED" << all << all << QStringList{"V2"};
    }

    // The criteria find exactly their vacancies; a single hit asks the
    // vacancy window for its reference.
    void vacancySearch()
    {
        QFETCH(QString, ref);
        QFETCH(QString, post);
        QFETCH(QString, status);
        QFETCH(QString, location);
        QFETCH(QString, department);
        QFETCH(QStringList, found);
        CVRVacancySearchMainPage* page = openVacancySearch();
        QVERIFY(page);
        // A new window starts on OPEN, not <<ALL>>, so the rows that want every status have to
        // choose it.
        QCOMPARE(page->GetDlgItem<QComboBox>(CVRVacancySearchMainPage::IDC_STATUS)->currentText(),
                 QStringLiteral("OPEN"));
        type(page, CVRVacancySearchMainPage::IDC_REFERENCE, ref);
        choose(page, CVRVacancySearchMainPage::IDC_POST, post);
        choose(page, CVRVacancySearchMainPage::IDC_STATUS, status);
        choose(page, CVRVacancySearchMainPage::IDC_LOCATION, location);
        choose(page, CVRVacancySearchMainPage::IDC_DEPARTMENT, department);
        search(page);
        // The engines order an underscore differently among letters: the rows are compared
        // as a set here, the order by headings has its own test.
        QStringList listed = SearchWindowFixture::firstCells(page->GetResults());
        // Both lists get the same plain string sort, so a missing, extra or repeated row still
        // makes them differ.
        listed.sort();
        found.sort();
        QCOMPARE(listed, found);
        fx->settle();
        QCOMPARE(fx->openKeys("CVRVacancyView"),
                 found.size() == 1 ? QStringList{QStringLiteral("VAC ") + found.first()} : QStringList{});
    }

    // The two commands open their windows, and grey while their window is open.
    void commandsOpenTheSearches()
    {
        // The same numbers serve as captions when the helpers open these windows. The command is
        // checked before and after it is routed, so greying is tied to its own window; the vacancy
        // search is still open when the applicant search is tried.
        for (unsigned id : {32932u, 32938u}) {
            const CommandRow* row = CommandTable::Find(id);
            QVERIFY(row);
            QVERIFY(!fx->frame->IsCommandGreyed(*row));
            QVERIFY(fx->frame->RouteCommand(int(id)));
            QVERIFY(fx->frame->IsCommandGreyed(*row));
        }
        QCOMPARE(fx->app->GetDocTemplate(QStringLiteral("CVRVacancySearchView"))
                     ->GetDocuments()
                     .front()
                     ->GetTitle(),
                 QStringLiteral("Vacancy Maintenance - Select Vacancy"));
        QCOMPARE(fx->app->GetDocTemplate(QStringLiteral("CVRApplicantSearchView"))
                     ->GetDocuments()
                     .front()
                     ->GetTitle(),
                 QStringLiteral("Applicant Maintenance - Select Applicant"));
    }

    // Only posts in use are offered.
    void vacancyCriteriaOffered()
    {
        CVRVacancySearchMainPage* page = openVacancySearch();
        QVERIFY(page);
        auto* posts = page->GetDlgItem<QComboBox>(CVRVacancySearchMainPage::IDC_POST);
        QStringList offered;
        for (int i = 0; i < posts->count(); ++i)
            offered << posts->itemText(i);
        // Cook is left out although vacancy O'R1 has that post, because its lookup row is not in
        // use.
        QCOMPARE(offered, (QStringList{"<<ALL>>", "Clerk", "Driver", "Porter"}));
        QCOMPARE(page->GetDlgItem<QComboBox>(CVRVacancySearchMainPage::IDC_DEPARTMENT)->currentText(),
                 QStringLiteral("<<ALL>>"));
    }

    // Clicking a heading sorts by it; the same heading again reverses; another heading
    // sorts ascending again.
    void headingsSort()
    {
        CVRApplicantSearchMainPage* page = openApplicantSearch();
        QVERIFY(page);
        type(page, CVRApplicantSearchMainPage::IDC_SURNAME, QStringLiteral("S"));
        QHeaderView* header = page->GetResults()->header();
        // The orders are for Smith 1, Smythe 2 and Saith 3; Smart is rejected and stays out. The
        // last click returns to the name column, whose previous order was descending, and must
        // still start ascending.
        const QList<std::pair<int, QStringList>> clicks = {
            {2, {"3", "1", "2"}}, // by name: Saith, Smith, Smythe
            {2, {"2", "1", "3"}}, {0, {"1", "2", "3"}}, {0, {"3", "2", "1"}}, {2, {"3", "1", "2"}},
        };
        // Search is not pressed in this test: the heading click itself fills the list from the
        // typed criteria.
        for (const auto& [column, order] : clicks) {
            emit header->sectionClicked(column);
            fx->settle();
            QCOMPARE(SearchWindowFixture::firstCells(page->GetResults()), order);
        }
    }

    // Enter searches from the criteria and opens the selected row from the list; Select
    // without a row says so.
    // A change made in another recruitment window (an applicant accepted, another rejected)
    // shows in an open search at once, as if searched again, the selection kept.
    void searchFollowsRecruitmentChanges()
    {
        CVRApplicantSearchMainPage* page = openApplicantSearch();
        QVERIFY(page);
        type(page, CVRApplicantSearchMainPage::IDC_SURNAME, QStringLiteral("S"));
        search(page);
        CTypedListCtrl* list = page->GetResults();
        QCOMPARE(SearchWindowFixture::firstCells(list), (QStringList{"1", "2", "3"}));
        // Row 1 is applicant 2, whose place in the list is about to change.
        list->SelectRow(1);
        QCOMPARE(list->GetCellText(1, 3), QStringLiteral("Pending"));

        fx->exec(QStringLiteral("UPDATE [Applicant] SET [Accepted] = TRUE WHERE [ApplicantID] = 2"));
        // Rejecting applicant 1 takes a row out above the selected one, so a selection kept by row
        // number would end up on applicant 3.
        fx->exec(QStringLiteral("UPDATE [Applicant] SET [Rejected] = TRUE WHERE [ApplicantID] = 1"));
        // The criteria typed since are not the search shown.
        type(page, CVRApplicantSearchMainPage::IDC_SURNAME, QStringLiteral("Zz"));
        // The refresh repeats the search last run, with S, and not the Zz now in the field, which
        // would have emptied the list.
        UpdateRecruitmentViews(nullptr);
        QCOMPARE(SearchWindowFixture::firstCells(list), (QStringList{"2", "3"}));
        QCOMPARE(list->GetCellText(0, 3), QStringLiteral("Accepted"));
        // Applicant 2 has moved from row 1 to row 0 and the selection has gone with him.
        QCOMPARE(list->GetSelectedRow(), 0);
        // The queue is run so that a window the refresh might have asked for would show up here.
        fx->settle();
        QVERIFY(fx->openKeys("CVRApplicantView").isEmpty());
    }

    // The searches refresh after a change made in another window without taking the focus:
    // the window the user works in stays the active one.
    void searchRefreshKeepsTheActiveWindow()
    {
        CVRApplicantSearchMainPage* applicants = openApplicantSearch();
        QVERIFY(applicants);
        type(applicants, CVRApplicantSearchMainPage::IDC_SURNAME, QStringLiteral("S"));
        search(applicants);
        CVRVacancySearchMainPage* vacancies = openVacancySearch();
        QVERIFY(vacancies);
        search(vacancies);
        // With a single row a search would open that hit's window by itself, which would upset the
        // count of applicant windows and the active window below.
        QVERIFY(applicants->GetResults()->GetRowCount() > 1 && vacancies->GetResults()->GetRowCount() > 1);
        QVERIFY(OpenApplicantWindow(1));
        fx->settle();
        const auto docs = fx->app->GetDocTemplate(QStringLiteral("CVRApplicantView"))->GetDocuments();
        QCOMPARE(docs.size(), size_t(1));
        QMdiSubWindow* applicant = docs.front()->GetViews().front()->GetParentFrame();
        QMdiArea* area = fx->frame->MDIClient();
        // The applicant window is made active and checked before the refresh, so that the same
        // check at the end can only fail because of the refresh.
        area->setActiveSubWindow(applicant);
        fx->settle();
        QCOMPARE(area->activeSubWindow(), applicant);
        fx->exec(QStringLiteral("UPDATE [Applicant] SET [Accepted] = TRUE WHERE [ApplicantID] = 2"));
        UpdateRecruitmentViews(nullptr);
        fx->settle();
        // Row 1 is applicant 2, between Smith and Saith in ID order. His new status proves the
        // refresh did take place, without which the unchanged active window would mean nothing.
        QCOMPARE(applicants->GetResults()->GetCellText(1, 3), QStringLiteral("Accepted"));
        QCOMPARE(area->activeSubWindow(), applicant);
    }

    // Return does the work of a button, depending on where it is pressed: in the surname field it
    // searches, in the list it opens the selected row. Sm finds two applicants, so the search
    // opens nothing by itself and the window seen later comes from the list.
    void enterAndSelect()
    {
        CVRApplicantSearchMainPage* page = openApplicantSearch();
        QVERIFY(page);
        auto* surname = page->GetDlgItem<QLineEdit>(CVRApplicantSearchMainPage::IDC_SURNAME);
        surname->setText(QStringLiteral("Sm"));
        QTest::keyClick(surname, Qt::Key_Return);
        QCOMPARE(SearchWindowFixture::firstCells(page->GetResults()), (QStringList{"1", "2"}));
        QVERIFY(fx->openKeys("CVRApplicantView").isEmpty());
        page->GetResults()->SelectRow(1);
        QTest::keyClick(page->GetResults(), Qt::Key_Return);
        fx->settle();
        QCOMPARE(fx->openKeys("CVRApplicantView"), QStringList{"APP2"});

        // In Qt the current item is kept apart from the selection, so both are cleared to leave
        // the list without any row that Select could take.
        page->GetResults()->clearSelection();
        page->GetResults()->setCurrentItem(nullptr);
        page->OnSelect();
        QCOMPARE(fx->boxes->messages.last(), QStringLiteral("Please select a line."));
        // Still only the window opened with Return: Select without a row shows its message and
        // opens nothing.
        QCOMPARE(fx->openKeys("CVRApplicantView"), QStringList{"APP2"});
    }
};

// The class has Q_OBJECT in a .cpp file, so the moc output is included below, after the full class
// definition it needs.
PERSONNEL_TEST(VRSearchWindowsTest)
#include "tst_VRSearchWindows.moc"
