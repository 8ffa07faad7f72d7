/*
 * Runs course searches against a freshly built database and compares the ids of the courses listed
 * with those expected. Before each test or data row, a second connection stores the same five
 * courses and the application's windows are opened on that database; afterwards both are taken
 * down, so no row sees another's changes. Criteria go in as page members, as box text or as
 * keystrokes, the lookup dialog or the search window runs the search, and the outcome is read from
 * the result list of the sheet both of them use. Message boxes are recorded throughout, so a test
 * can require a given message or none.
 */
#include "CourseDoc.h"
#include "CourseLookupDlg.h"
#include "CourseRecordWindows.h"
#include "CourseSelectEmpPage.h"
#include "CourseSelectSheet.h"
#include "CourseSelectView.h"
#include "Database.h"
#include "DocTemplate.h"
#include "FrameworkControls.h"
#include "LookupCombo.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TrainingHarness.h"
#include "TrainingWindows.h"
#include "TypedListCtrl.h"

#include <QComboBox>
#include <QTest>

namespace {

// The course diary of every search here, in start-date order.
struct Course
{
    // Stored as DiariedCourseID and reported by listed(), so an expected result such as "1,2"
    // names rows of the table below.
    long id;
    const char* code;
    const char* description; // as stored
    // Year-month-day text, placed between # signs in the INSERT; init() uses it for the end date
    // too.
    const char* start;
    bool internal;
    const char* status;
    const char* type;
};
// Ids rise with the start dates, so an expected "1,2,3" also proves the ORDER BY. Changing a row
// here means rechecking the expected courses of every test that searches for it.
const Course kSearchCourses[] = {
    {1, "FA-1", "First Aid", "2024-01-10", true, "Scheduled", "Standard"},
    {2, "FA-2", "First Aid Refresher", "2024-02-05", false, "Completed", "Standard"},
    {3, "MGT", "O'Brien method", "2024-03-01", true, "Cancelled", "Ad Hoc"},
    {4, "CONF", "Annual conference", "2024-04-15", false, "Scheduled", "Conference"},
    {5, "O'B", "O''Brien with two quotes", "2024-05-20", true, "Completed", "Ad Hoc"},
};

// Doubles each quote so the text can stand inside an SQL string literal. O'Brien is written as
// O''Brien and stored with one quote; the description of course 5 is written with four and stored
// with two.
QString sqlText(const char* text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('\''), QStringLiteral("''"));
}

} // namespace

// Finding diaried courses: the statement each set of criteria makes and the courses it
// lists, in the lookup dialog and in the search window.
class CourseSearchTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CDatabase> other; // another user's connection
    // Collects the text of the message boxes raised during a test; most tests end by checking that
    // it is empty.
    std::unique_ptr<MessageBoxRecorder> boxes;
    std::unique_ptr<TrainingWindows> windows;
    // Borrowed from windows, so it may be used only between init() and cleanup().
    CKybApp* app = nullptr;

    // Goes through the second connection, so a row added or deleted during a test changes without
    // the windows having done it.
    void exec(const QString& sql) { other->ExecuteSQL(sql); }
    // Reads the course id kept as each row's data and joins the ids in list order, as in "2,4". An
    // empty list gives an empty string.
    static QString listed(const CCourseSelectSheet* sheet)
    {
        QStringList ids;
        const CTypedListCtrl* results = sheet->Results();
        for (int row = 0; row < results->GetRowCount(); ++row)
            ids << QString::number(results->GetRowData(row));
        return ids.join(QLatin1Char(','));
    }
    // Creates the dialog without DoModal(), so a test can call its methods directly and no modal
    // loop blocks it.
    static std::unique_ptr<CCourseLookupDlg> lookup()
    {
        auto dialog = std::make_unique<CCourseLookupDlg>();
        dialog->Create();
        return dialog;
    }
    // The id must be that of a control in the dialog, as the pointer is used without a null check.
    static bool enabled(const CCourseLookupDlg& dialog, int id) { return dialog.GetDlgItem(id)->isEnabled(); }

private slots:
    void initTestCase() { RegisterFrameworkControls(); }
    void init()
    {
        // The one connect string serves both connections, so what exec() stores is what the
        // windows search.
        const QString connect = TestDb::freshWithSchema();
        other = TestDb::open(connect);
        // The id fills %1 first; the second arg() call then fills %2 to %7 in a single pass, so a
        // percent sign inside a text would not be taken for a placeholder. %4 occurs twice, for
        // the start and the end date.
        for (const Course& c : kSearchCourses)
            exec(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], "
                                "[StartDate], [EndDate], [Duration], [Internal], [Status], [Type]) VALUES (%1, '%2', "
                                "'%3', #%4#, #%4#, 1, %5, '%6', '%7')")
                     .arg(c.id)
                     .arg(sqlText(c.code), sqlText(c.description), QLatin1String(c.start),
                          c.internal ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), QLatin1String(c.status),
                          QLatin1String(c.type)));
        // Made before the windows and, in cleanup(), released after them, so messages are recorded
        // for as long as the windows exist.
        boxes = std::make_unique<MessageBoxRecorder>(IDNO);
        windows = std::make_unique<TrainingWindows>(connect);
        app = windows->app.get();
    }
    void cleanup()
    {
        // The windows go first, while the recorder is still in place; app dangles from here until
        // the next init().
        windows.reset();
        other.reset();
        boxes.reset();
    }

    // The criteria as the pages hold them after their exchange; the search uses them all,
    // whichever page was last on show.
    void criteria_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("administered"); // E external, I internal
        // Text after the dash is still put into the date page, which lets a row hold a date that
        // the search has to ignore.
        QTest::addColumn<QString>("from");         // stored dates of the between choice; "-" all courses
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("statuses"); // X cancelled, C completed, S scheduled
        QTest::addColumn<QString>("types");    // S standard, A ad hoc, C conference
        // Empty when the criteria cannot match any course, in which case no statement is built.
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("courses");
        const QString all = QStringLiteral("SELECT * FROM DiariedCourse");
        const QString order = QStringLiteral(" ORDER BY StartDate");
        // With every box ticked, no group narrows the search, so the statement has no WHERE at
        // all.
        QTest::newRow("everything") << "" << "" << "EI" << "-" << "" << "XCS" << "SAC" << all + order
                                    << "1,2,3,4,5";
        // Two of the three statuses ticked brings in the IN list. Courses 1 and 2 both start with
        // FA, one Scheduled and the other Completed, so both stay.
        QTest::newRow("code prefix, scheduled and completed")
            << "FA" << "" << "EI" << "-" << "" << "CS" << "SAC"
            << all + " WHERE CourseCode LIKE ? AND Status IN ('Completed', 'Scheduled')" + order << "1,2";
        QTest::newRow("internal only") << "" << "" << "I" << "-" << "" << "XCS" << "SAC"
                                       << all + " WHERE Internal = TRUE" + order << "1,3,5";
        QTest::newRow("external only") << "" << "" << "E" << "-" << "" << "XCS" << "SAC"
                                       << all + " WHERE Internal = FALSE" + order << "2,4";
        QTest::newRow("description alone") << "" << "First" << "EI" << "-" << "" << "XCS" << "SAC"
                                           << all + " WHERE Description LIKE ?" + order << "1,2";
        // Course 5 is left out: its stored text has a second quote where the typed prefix has a B.
        QTest::newRow("quote in the description")
            << "" << "O'Brien" << "EI" << "-" << "" << "XCS" << "SAC"
            << all + " WHERE Description LIKE ?" + order << "3";
        // The two quotes are searched for literally. Course 3 has one quote followed by B, so just
        // course 5 matches; folding the pair into one quote would find both.
        QTest::newRow("two quotes typed") << "" << "O''" << "EI" << "-" << "" << "XCS" << "SAC"
                                          << all + " WHERE Description LIKE ?" + order << "5";
        // The description prefix O fits courses 3 and 5, but the code prefix O' fits course 5
        // alone.
        QTest::newRow("quote in the code, and a description")
            << "O'" << "O" << "EI" << "-" << "" << "XCS" << "SAC"
            << all + " WHERE CourseCode LIKE ? AND Description LIKE ?" + order << "5";
        // The lower bound is inclusive: course 2 starts on that very day and is listed.
        QTest::newRow("from a date") << "" << "" << "EI" << "2024-02-05 00:00:00" << "" << "XCS" << "SAC"
                                     << all + " WHERE StartDate >= #2024-02-05 00:00:00#" + order << "2,3,4,5";
        // The range starts one day after course 1 and ends on the day of course 5, so of the
        // internal courses 1, 3 and 5 the last two remain.
        QTest::newRow("between dates, internal")
            << "" << "" << "I" << "2024-01-11 00:00:00" << "2024-05-20 00:00:00" << "XCS" << "SAC"
            << all + " WHERE Internal = TRUE AND StartDate >= #2024-01-11 00:00:00# AND StartDate <= "
                     "#2024-05-20 00:00:00#" + order
            << "3,5";
        QTest::newRow("dates kept while all courses are chosen")
            << "" << "" << "EI" << "-2024-02-05 00:00:00" << "" << "XCS" << "SAC" << all + order << "1,2,3,4,5";
        // The statuses leave courses 1, 3 and 4, the types leave 3, 4 and 5, and both together
        // leave 3 and 4.
        QTest::newRow("ad hoc and conference, cancelled or scheduled")
            << "" << "" << "EI" << "-" << "" << "XS" << "AC"
            << all + " WHERE Status IN ('Cancelled', 'Scheduled') AND Type IN ('Ad Hoc', 'Conference')" + order
            << "3,4";
        // A group with nothing ticked rules out every course, so this row and the next two expect
        // an empty statement, even where a code is given as well.
        QTest::newRow("neither internal nor external") << "" << "" << "" << "-" << "" << "XCS" << "SAC" << "" << "";
        QTest::newRow("no status") << "FA" << "" << "EI" << "-" << "" << "" << "SAC" << "" << "";
        QTest::newRow("no type") << "" << "" << "EI" << "-" << "" << "XCS" << "" << "" << "";
    }
    void criteria()
    {
        QFETCH(QString, code);
        QFETCH(QString, description);
        QFETCH(QString, administered);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, statuses);
        QFETCH(QString, types);
        QFETCH(QString, statement);
        QFETCH(QString, courses);
        auto dialog = lookup();
        CCourseSelectSheet* sheet = dialog->GetSheet();
        CCourseSelectMainPage& main = sheet->m_mainPage;
        main.m_strCourseCode = code;
        main.m_strDescription = description;
        main.m_bExternal = administered.contains(QLatin1Char('E'));
        main.m_bInternal = administered.contains(QLatin1Char('I'));
        // Copies the members to the controls, in the MFC manner, so that a later exchange from the
        // controls gives the same criteria back.
        main.UpdateData(false);
        CCourseSelectDatePage& date = sheet->m_datePage;
        // Choice 0 is all courses and 1 is between dates. For "-2024-02-05 00:00:00" the choice is
        // 0 and the date without its dash still goes into the From member.
        date.m_nDateChoice = from.startsWith(QLatin1Char('-')) ? 0 : 1;
        date.m_strFromDate = from.startsWith(QLatin1Char('-')) ? from.mid(1) : from;
        date.m_strToDate = to;
        CCourseSelectAdvancedPage& advanced = sheet->m_advancedPage;
        // The two strings are read separately, because S and C mean scheduled and completed here
        // but standard and conference in types.
        advanced.m_bCancelled = statuses.contains(QLatin1Char('X'));
        advanced.m_bCompleted = statuses.contains(QLatin1Char('C'));
        advanced.m_bScheduled = statuses.contains(QLatin1Char('S'));
        advanced.m_bStandard = types.contains(QLatin1Char('S'));
        advanced.m_bAdHoc = types.contains(QLatin1Char('A'));
        advanced.m_bConference = types.contains(QLatin1Char('C'));

        dialog->OnSearch();
        // The typed texts are bound, as typed, each matched as a prefix.
        std::vector<QVariant> values;
        // Called again after the search just to inspect the statement; values receives the texts
        // for its question marks.
        QCOMPARE(sheet->BuildStatement(values), statement);
        if (!statement.isEmpty()) {
            QStringList typed;
            // Code comes before description, matching the order of the question marks, and an
            // empty text binds nothing. The typed O' and O give "O'%" and "O%".
            for (const QString& text : {code, description})
                if (!text.isEmpty())
                    typed << text + QLatin1Char('%');
            QStringList bound;
            for (const QVariant& value : values)
                bound << value.toString();
            QCOMPARE(bound, typed);
        }
        QCOMPARE(listed(sheet), courses);
        // A search that finds something selects its first row, which is why Select can be used at
        // once; -1 means no selection.
        QCOMPARE(sheet->Results()->GetSelectedRow(), courses.isEmpty() ? -1 : 0);
        QCOMPARE(enabled(*dialog, CCourseLookupDlg::IDC_SELECT), !courses.isEmpty());
        QVERIFY(enabled(*dialog, CCourseLookupDlg::IDC_SEARCH));
        // The search leaves the criteria as typed: searching again finds the same.
        dialog->OnSearch();
        QCOMPARE(listed(sheet), courses);
        QVERIFY(boxes->messages.isEmpty());
    }

    // A description with a quote, typed on the Main page and searched for twice while
    // another page is on show, finds the same courses both times.
    void repeatedSearchForAQuote()
    {
        auto dialog = lookup();
        CCourseSelectSheet* sheet = dialog->GetSheet();
        // Sets the text in the box, not the member, so it has to pass through the page's exchange
        // to reach the search.
        sheet->m_mainPage.GetDlgItem<QComboBox>(CCourseSelectMainPage::IDC_DESCRIPTION)
            ->setEditText(QStringLiteral("O'Brien"));
        QVERIFY(sheet->SetActivePage(&sheet->m_advancedPage));
        dialog->OnSearch();
        QCOMPARE(listed(sheet), QStringLiteral("3"));
        dialog->OnSearch();
        QCOMPARE(listed(sheet), QStringLiteral("3"));
        // The member must keep its single quote. Had the first search doubled it in place, the
        // second would look for O''Brien and list course 5 instead of 3.
        QCOMPARE(sheet->m_mainPage.m_strDescription, QStringLiteral("O'Brien"));
        QVERIFY(boxes->messages.isEmpty());
    }

    // Text typed into the code or description box is searched for as typed, a prefix, in the
    // lookup and in the search window alike, not as the course the box would complete it to.
    void typedTextIsAPrefix_data()
    {
        // True for the search window, false for the lookup dialog.
        QTest::addColumn<bool>("window");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("courses");
        const int code = CCourseSelectMainPage::IDC_CODE;
        const int description = CCourseSelectMainPage::IDC_DESCRIPTION;
        QTest::newRow("lookup, code") << false << code << "FA" << "1,2";
        QTest::newRow("lookup, description") << false << description << "O'" << "3,5";
        // Lower case finds the upper-case codes FA-1 and FA-2, so the match ignores case.
        QTest::newRow("window, code") << true << code << "fa" << "1,2";
        QTest::newRow("window, description") << true << description << "o" << "3,5";
    }
    void typedTextIsAPrefix()
    {
        QFETCH(bool, window);
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, courses);
        std::unique_ptr<CCourseLookupDlg> dialog;
        CCourseSelectView* view = nullptr;
        if (window) {
            CDocument* doc = app->GetDocTemplate(QStringLiteral("CCourseSelectView"))->OpenDocumentFile();
            QVERIFY(doc);
            // The view belongs to the document, so the test keeps a plain pointer and does not
            // delete it.
            view = dynamic_cast<CCourseSelectView*>(doc->GetViews().front());
            QVERIFY(view);
        } else {
            dialog = lookup();
        }
        CCourseSelectSheet* sheet = window ? view->GetSheet() : dialog->GetSheet();
        auto* combo = sheet->m_mainPage.GetDlgItem<QComboBox>(box);
        QVERIFY(combo && combo->lineEdit());
        // Starts from an empty box, so the keystrokes below are its whole text.
        combo->setEditText(QString());
        combo->window()->show();
        combo->window()->activateWindow();
        combo->setFocus();
        // The window must be active for the box to have the keyboard focus when the keys arrive.
        QVERIFY(QTest::qWaitForWindowActive(combo->window()));
        // Keystrokes rather than setEditText(), because completion answers to typing. If FA were
        // completed to FA-1 and searched for as such, just course 1 would be listed, not 1 and 2.
        QTest::keyClicks(combo->lineEdit(), typed);
        if (window)
            view->RouteCommand(CCourseSelectView::IDC_SEARCH);
        else
            dialog->OnSearch();
        QCOMPARE(listed(sheet), courses);
        QVERIFY(boxes->messages.isEmpty());
    }

    // Dates typed on the Date page while it is on show: checked, then searched for; a
    // refusal leaves the last results listed.
    void typedDates_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("courses");
        // Typed dates are day first: this is 5 February, the start of course 2.
        QTest::newRow("from a date") << "05/02/2024" << "" << "" << "2,3,4,5";
        // An empty From leaves the range open at the start, and the To date is inclusive: course 3
        // starts on 1 March and is listed.
        QTest::newRow("until a date") << "" << "01/03/2024" << "" << "1,2,3";
        QTest::newRow("between two dates") << "01/02/2024" << "01/03/2024" << "" << "2,3";
        // In the two refused rows the expected courses are those of the first, unrestricted
        // search, still on the list.
        QTest::newRow("range backwards") << "01/03/2024" << "01/02/2024" << "Invalid date range." << "1,2,3,4,5";
        QTest::newRow("not a date") << "30/02/2024" << "" << "Invalid date." << "1,2,3,4,5";
    }
    void typedDates()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        QFETCH(QString, courses);
        auto dialog = lookup();
        CCourseSelectSheet* sheet = dialog->GetSheet();
        // Fills the list with all five courses, so that a refused search can be seen to leave them
        // there.
        dialog->OnSearch();
        QVERIFY(sheet->SetActivePage(&sheet->m_datePage));
        CCourseSelectDatePage& page = sheet->m_datePage;
        QVERIFY(!page.GetDlgItem(CCourseSelectDatePage::IDC_FROM)->isEnabled());
        // Ticking the button does not stand for a click by itself; the routed command that follows
        // is what a click would send, and the From box is then expected to be enabled.
        page.CheckDlgButton(CCourseSelectDatePage::IDC_BETWEEN, 1);
        page.RouteCommand(CCourseSelectDatePage::IDC_BETWEEN);
        QVERIFY(page.GetDlgItem(CCourseSelectDatePage::IDC_FROM)->isEnabled());
        page.GetDlgItem<CMaskedEdit>(CCourseSelectDatePage::IDC_FROM)->SetData(from);
        page.GetDlgItem<CMaskedEdit>(CCourseSelectDatePage::IDC_TO)->SetData(to);
        dialog->OnSearch();
        // Joining the messages also catches a surplus one: no message gives an empty string, and
        // two would not equal the single expected text.
        QCOMPARE(boxes->messages.join(QLatin1Char('\n')), message);
        QCOMPARE(listed(sheet), courses);
        QVERIFY(enabled(*dialog, CCourseLookupDlg::IDC_SEARCH));
        // After a refusal Select is disabled although the five earlier courses are still listed.
        QCOMPARE(enabled(*dialog, CCourseLookupDlg::IDC_SELECT), message.isEmpty());
    }

    // Nothing to ask for, with the Advanced page on show: no statement runs and the list
    // empties; Search stays usable, Select does not.
    void noStatusTicked()
    {
        auto dialog = lookup();
        CCourseSelectSheet* sheet = dialog->GetSheet();
        // A full list first, so that the later empty one is the work of the second search.
        dialog->OnSearch();
        QCOMPARE(listed(sheet), QStringLiteral("1,2,3,4,5"));
        QVERIFY(sheet->SetActivePage(&sheet->m_advancedPage));
        // The casts give the ids one common type, which the braced list needs.
        for (int id : {int(CCourseSelectAdvancedPage::IDC_CANCELLED), int(CCourseSelectAdvancedPage::IDC_COMPLETED),
                       int(CCourseSelectAdvancedPage::IDC_SCHEDULED)})
            sheet->m_advancedPage.CheckDlgButton(id, 0);
        dialog->OnSearch();
        QCOMPARE(listed(sheet), QString());
        QVERIFY(enabled(*dialog, CCourseLookupDlg::IDC_SEARCH));
        QVERIFY(!enabled(*dialog, CCourseLookupDlg::IDC_SELECT));
        QVERIFY(boxes->messages.isEmpty());
    }

    // A search lists at most 1,001 courses.
    void longResultIsCut()
    {
        // Three batches of 500 make 1,500 matching courses, well over the limit, with each INSERT
        // kept to a moderate length.
        for (int batch = 0; batch < 3; ++batch) {
            QStringList rows;
            // Ids run from 100 to 1599 and so stay clear of the five courses stored by init().
            for (int i = 0; i < 500; ++i)
                rows << QStringLiteral("(%1, 'BULK', 'Bulk', #2025-01-01#, 'Scheduled', 'Standard')")
                            .arg(100 + batch * 500 + i);
            exec(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], "
                                "[StartDate], [Status], [Type]) VALUES ") +
                 rows.join(QStringLiteral(", ")));
        }
        auto dialog = lookup();
        dialog->GetSheet()->m_mainPage.GetDlgItem<QComboBox>(CCourseSelectMainPage::IDC_CODE)
            ->setEditText(QStringLiteral("BULK"));
        dialog->OnSearch();
        // The statements expected in criteria_data() carry no row limit, so the cut is made
        // outside the statement text.
        QCOMPARE(dialog->GetSheet()->Results()->GetRowCount(), CCourseSelectSheet::kMostRows);
    }

    // The lookup answers the course chosen with Select or a double-click; Close answers none.
    void lookupAnswersTheChosenCourse_data()
    {
        QTest::addColumn<int>("command"); // after choosing the third course
        QTest::addColumn<int>("result");
        // The column type must match the row values exactly, hence the L on the numbers below.
        QTest::addColumn<long>("course");
        QTest::newRow("Select") << int(CCourseLookupDlg::IDC_SELECT) << int(IDOK) << 3L;
        QTest::newRow("double-click") << int(CTypedListCtrl::kEditCommand) << int(IDOK) << 3L;
        QTest::newRow("Close") << int(CCourseLookupDlg::IDC_CLOSE) << int(IDCANCEL) << -1L;
        // IDOK runs a search and leaves the dialog up; the callback then sends IDCANCEL, which
        // gives the result expected here.
        QTest::newRow("Enter searches, Escape closes") << int(IDOK) << int(IDCANCEL) << -1L;
    }
    void lookupAnswersTheChosenCourse()
    {
        QFETCH(int, command);
        QFETCH(int, result);
        QFETCH(long, course);
        CCourseLookupDlg dialog;
        bool ran = false;
        QStringList beforeSearch;
        // Must be set up before DoModal(), which does not return until the dialog closes; the
        // callback works the dialog in the meantime.
        TrainingHarness::whenUp<CCourseLookupDlg>([&](CCourseLookupDlg* up) {
            // Nothing listed yet: Select asks for a line and the lookup stays.
            up->OnSelect();
            beforeSearch = boxes->messages;
            up->OnSearch();
            // Rows count from 0, so this is the third course, id 3.
            up->GetSheet()->Results()->SelectRow(2);
            // A double-click reaches the dialog as a signal from the list, while the other
            // commands are routed to the dialog itself.
            if (command == CTypedListCtrl::kEditCommand)
                emit up->GetSheet()->Results()->commandRequested(command);
            else
                up->RouteCommand(command);
            // A command that leaves the dialog open, as Enter does, would otherwise keep DoModal()
            // from returning.
            if (up->isVisible())
                up->RouteCommand(IDCANCEL);
            // Proves that the callback ran to its end, since the result alone could not show it.
            ran = true;
        });
        QCOMPARE(dialog.DoModal(), result);
        QVERIFY(ran);
        QCOMPARE(beforeSearch, QStringList{"Please select a line."});
        // Nothing may have been added since the first Select, so the search and the chosen command
        // raised no message.
        QCOMPARE(boxes->messages, beforeSearch);
        // Closing gives -1 even though a row was selected at the time.
        QCOMPARE(dialog.GetSelectedCourseID(), course);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Course Lookup"));
    }

    // The search window opens the chosen course; a course deleted since the search is
    // reported and nothing opens.
    void searchWindowOpensTheCourse()
    {
        // Comes before the document is opened, whose title is checked right after.
        app->SetPendingCaption(32900);
        CDocument* doc = app->GetDocTemplate(QStringLiteral("CCourseSelectView"))->OpenDocumentFile();
        QVERIFY(doc);
        QCOMPARE(doc->GetTitle(), QStringLiteral("Course Maintenance - Select Course"));
        auto* view = dynamic_cast<CCourseSelectView*>(doc->GetViews().front());
        QVERIFY(view);
        QVERIFY(!view->GetDlgItem(CCourseSelectView::IDC_SELECT)->isEnabled());
        // The criteria sit clear of the buttons and the results.
        CTypedListCtrl* results = view->GetSheet()->Results();
        // The cast gives both list entries the type QWidget*. On failure the message prints the
        // positions, as the overlap alone would not show which control moved.
        for (QWidget* control : {view->GetDlgItem(CCourseSelectView::IDC_SEARCH), static_cast<QWidget*>(results)})
            QVERIFY2(!view->GetSheet()->geometry().intersects(control->geometry()),
                     qPrintable(QStringLiteral("criteria %1,%2 %3x%4, control %5,%6")
                                    .arg(view->GetSheet()->x())
                                    .arg(view->GetSheet()->y())
                                    .arg(view->GetSheet()->width())
                                    .arg(view->GetSheet()->height())
                                    .arg(control->x())
                                    .arg(control->y())));
        view->RouteCommand(CCourseSelectView::IDC_SEARCH);
        QCOMPARE(results->GetRowCount(), 5);
        // Row 1 is the second course by date. The columns are start date, day first, then code,
        // description and status.
        QCOMPARE(results->GetCellText(1, 0), QStringLiteral("05/02/2024"));
        QCOMPARE(results->GetCellText(1, 1), QStringLiteral("FA-2"));
        QCOMPARE(results->GetCellText(1, 2), QStringLiteral("First Aid Refresher"));
        QCOMPARE(results->GetCellText(1, 3), QStringLiteral("Completed"));
        results->SelectRow(1);
        view->RouteCommand(CCourseSelectView::IDC_SELECT);
        QVERIFY(FindOpenCourseDoc(2));
        QVERIFY(boxes->messages.isEmpty());

        // Deleted behind the window's back: the list is not searched again, so row 3 still stands
        // for course 4 when it is double-clicked.
        exec(QStringLiteral("DELETE FROM [DiariedCourse] WHERE [DiariedCourseID] = 4"));
        results->SelectRow(3);
        emit results->commandRequested(CTypedListCtrl::kEditCommand);
        QCOMPARE(boxes->messages, QStringList{"This course is no longer available. It may have been deleted by you "
                                              "or another user."});
        QVERIFY(!FindOpenCourseDoc(4));
    }

    // The reports' Employee page: the employee the report was opened for, or all employees.
    void employeePage_data()
    {
        // The number handed to the application before the page is created; 0 means no employee.
        QTest::addColumn<int>("pending");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("checked");
        QTest::addColumn<bool>("leaversEnabled");
        QTest::newRow("no employee") << 0 << "None" << int(CCourseSelectEmpPage::IDC_ALL_EMPLOYEES) << true;
        QTest::newRow("an employee") << 7 << "7 - O'Hara, Kim" << int(CCourseSelectEmpPage::IDC_CURRENT_EMPLOYEE)
                                     << false;
    }
    void employeePage()
    {
        QFETCH(int, pending);
        QFETCH(QString, label);
        QFETCH(int, checked);
        QFETCH(bool, leaversEnabled);
        // Added for both data rows, so the "None" label comes from the pending number 0 and not
        // from an empty table.
        exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname]) VALUES (7, 'O''Hara', 'Kim')"));
        // Stored with SALES first, while the combo is expected to show ADMIN first, so the order
        // cannot come from the order of insertion.
        exec(QStringLiteral("INSERT INTO [v-dept] ([DeptCode], [DeptDesc], [InUse]) VALUES ('SALES', 'Sales', "
                            "TRUE), ('ADMIN', 'Admin', TRUE)"));
        // Set before the sheet is created, because the label and the checked choice are already
        // expected to reflect it straight after Create().
        app->SetPendingNumber(pending);
        CPropertySheet sheet;
        CCourseSelectEmpPage page;
        sheet.AddPage(&page);
        sheet.Create();
        QCOMPARE(page.GetDlgItemText(CCourseSelectEmpPage::IDC_EMPLOYEE_LABEL), label);
        QCOMPARE(page.CheckedChoice(), checked);
        QCOMPARE(page.GetDlgItem(CCourseSelectEmpPage::IDC_CURRENT_EMPLOYEE)->isEnabled(), pending != 0);
        QVERIFY(!page.DepartmentCombo()->isEnabled());
        QVERIFY(!page.LocationCombo()->isEnabled());
        // Leavers can be included when the choice is all employees, but not when it is the one
        // current employee.
        QCOMPARE(page.GetDlgItem(CCourseSelectEmpPage::IDC_INCLUDE_LEAVERS)->isEnabled(), leaversEnabled);
        QStringList departments;
        for (int i = 0; i < page.DepartmentCombo()->count(); ++i)
            departments << page.DepartmentCombo()->itemText(i);
        // Two fixed entries come ahead of the stored departments, which appear by code.
        QCOMPARE(departments, (QStringList{"<<ALL>>", "<<BLANK>>", "ADMIN", "SALES"}));
        QCOMPARE(page.DepartmentCombo()->currentText(), QStringLiteral("<<ALL>>"));
        // Choosing this option enables the department combo and the leavers box in both data rows,
        // including the one where leavers were disabled before.
        page.CheckDlgButton(CCourseSelectEmpPage::IDC_BY, 1);
        page.RouteCommand(CCourseSelectEmpPage::IDC_BY);
        QVERIFY(page.DepartmentCombo()->isEnabled());
        QVERIFY(page.GetDlgItem(CCourseSelectEmpPage::IDC_INCLUDE_LEAVERS)->isEnabled());
        QVERIFY(boxes->messages.isEmpty());
    }
};

// The moc output is included after this because the Q_OBJECT class is defined in a .cpp and the
// generated code needs its full definition.
PERSONNEL_TEST(CourseSearchTest)
#include "tst_CourseSearch.moc"
