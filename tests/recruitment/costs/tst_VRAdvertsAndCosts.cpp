/*
 * Drives the Costs and Advertising pages of a vacancy and the Costs page of an applicant through
 * their own buttons and sheets, then checks both what the pages show and what the tables hold. A
 * test first writes its rows through the harness h, opens a page, queues a callback, and clicks a
 * button; the callback fills and closes the modal sheet that the click brings up. The callback has
 * to be queued before the click, since it is what answers the sheet. Message boxes are read back
 * from h.boxes->messages, and h.boxes->answer is set before a click that asks a question. Other
 * users are played by SQL run directly on the database, either before the click or inside the
 * callback while the sheet stands.
 */
#include "CodeListHarness.h"
#include "CurrencyEdit.h"
#include "SystemParameters.h"
#include "TestMain.h"
#include "TrainingHarness.h"
#include "TypedListCtrl.h"
#include "VacancyWindowHarness.h"
#include "VRApplicantCostsPage.h"
#include "VRCostMaintSheet.h"
#include "VRVacancyAdvertMaintSheet.h"
#include "VRVacancyAdvertsPage.h"
#include "VRVacancyCostsPage.h"

#include <QAbstractButton>
#include <QPlainTextEdit>

using CodeListHarness::fill;
using CodeListHarness::press;
using CodeListHarness::Values;

// A vacancy's adverts and costs and an applicant's costs, each written as soon as its sheet
// is closed with OK, with the totals in the user's currency format.
class VRAdvertsAndCostsTest : public QObject
{
    Q_OBJECT

    VacancyWindowHarness h;

    // Expected amounts go through the same formatter as currency fields, so the tests compare
    // amounts and hold under whatever currency format is set.
    static QString money(double amount) { return CCurrencyEdit::FormatCurrency(amount); }
    static void click(CPropertyPage* page, int id) { page->GetDlgItem<QAbstractButton>(id)->click(); }
    // Gives one line per row in the order shown, with the columns joined by a bar, so a comparison
    // checks the sorting as well as the contents. An empty last column leaves a trailing bar, as
    // in "01/02/2025|...|Advertising|".
    static QStringList rows(CTypedListCtrl* list)
    {
        QStringList lines;
        for (int row = 0; row < list->GetRowCount(); ++row)
            lines << CodeListHarness::rowText(list, row);
        return lines;
    }
    // From now on the database refuses to insert or update (event) a row of the table
    // whose text column holds the value.
    void refuse(const QString& event, const QString& table, const QString& column, const QString& value)
    {
        // INSERT on Vacancy_Advert gives refuse_insert_vacancy_advert. The value is not part of
        // the name, so a database can hold one refusal for each pair of event and table.
        const QString name = QStringLiteral("refuse_%1_%2").arg(event, table).toLower();
        // The two engines need different SQL: PostgreSQL triggers call a separate function, while
        // the other branch puts the condition and the error into the trigger itself.
        if (h.other->engine() == SqlEngine::PostgreSQL) {
            // RETURN NEW lets the other rows through; a BEFORE trigger that returned null would
            // drop them silently. The dollar quoting allows plain single quotes inside the body.
            h.exec(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN IF NEW.\"%2\" = '%3' THEN RAISE "
                                  "EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                       .arg(name, column, value));
            // The function and the trigger can share one name, because PostgreSQL keeps them
            // apart; %1 is therefore filled in twice.
            h.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON \"%3\" FOR EACH ROW EXECUTE FUNCTION %1()")
                       .arg(name, event, table));
        } else {
            // WHEN limits the trigger to rows with the given value, and RAISE(ABORT) undoes the
            // statement with the text 'refused', the same word as in the PostgreSQL branch, so a
            // test can look for it on either engine.
            h.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON [%3] WHEN NEW.[%4] = '%5' BEGIN SELECT "
                                  "RAISE(ABORT, 'refused'); END")
                       .arg(name, event, table, column, value));
        }
    }
    // The Costs page of applicant 90, or vacancy V2025-010's Costs or Advertising page ("applicant
    // cost", "vacancy cost", "advert"), shown; null when it does not open.
    CPropertyPage* openRowsPage(const QString& kind)
    {
        // An applicant's costs live in the applicant's window, so this kind takes its own route;
        // the other two kinds are pages of the same vacancy window.
        if (kind == QLatin1String("applicant cost")) {
            CVRApplicantView* applicant = h.openApplicant(90);
            CPropertyPage* page = applicant ? applicant->GetPage(CVRApplicantView::Costs) : nullptr;
            // The page is handed out only once it has become the active one, so a caller that gets
            // a pointer can click its buttons at once.
            return page && applicant->GetSheet()->SetActivePage(page) ? page : nullptr;
        }
        CVRVacancyView* view = h.openVacancy(QStringLiteral("V2025-010"));
        if (!view)
            return nullptr;
        if (kind == QLatin1String("vacancy cost"))
            return h.show<CVRVacancyCostsPage>(view);
        // Whatever is neither of the two cost kinds ends up here, so a misspelt kind opens the
        // Advertising page instead of giving null.
        return h.show<CVRVacancyAdvertsPage>(view);
    }
    // Answers the next cost or advert sheet: fills the values, presses OK and, when the
    // sheet stays (its message shown), gives up with Cancel. Gives whether it stayed.
    static void answerSheet(const Values& values, bool* stayed)
    {
        // The values are captured by copy because the callback runs after this function has
        // returned. The bool behind stayed belongs to the caller and must live until the sheet has
        // closed; it is written only if a sheet comes up, so callers start it at the value that
        // would fail their check.
        CodeListHarness::whenModalUp([values, stayed] {
            fill(values);
            press(IDOK);
            *stayed = QApplication::activeModalWidget() != nullptr;
            // Without Cancel a refused sheet would stay modal and the click that opened it could
            // not finish. The test for a modal widget does not ask which one it is, so it suits
            // sheets that leave no other modal window behind.
            if (*stayed)
                press(IDCANCEL);
        });
    }

private slots:
    // Qt Test runs this before each test function and again before each data row, so a row never
    // meets what an earlier one stored or set.
    void init()
    {
        h.setUp();
        // One code of each kind is added so that the sheet's combos have an entry the tests can
        // choose.
        h.exec(QStringLiteral("INSERT INTO [ValidVRAnalysisCode1] ([AnalysisCode1], [InUse]) VALUES ('North', TRUE)"));
        h.exec(QStringLiteral("INSERT INTO [ValidVRAnalysisCode2] ([AnalysisCode2], [InUse]) VALUES ('Admin', TRUE)"));
        // The parameters are reached through a global accessor and are changed by
        // mandatoryAnalysisCodes, so they are put back here; otherwise a code left mandatory would
        // make later cost sheets refuse OK.
        GetSystemParameters().m_VRAnalysisCode1Mandatory = false;
        GetSystemParameters().m_VRAnalysisCode2Mandatory = false;
    }
    // Qt Test calls this after a failed test as well, so the harness is taken down however the
    // test ended.
    void cleanup() { h.tearDown(); }

    // The vacancy's own costs, its applicants' and both together; a cost added on an
    // applicant's Costs page shows there at once and in the open vacancy window, whose
    // active page is its Costs page.
    void costTotals()
    {
        h.exec(QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Surname], [Forename], [Rejected], "
                              "[Accepted]) VALUES (90, 'V2025-010', 'Lee', 'Ann', FALSE, FALSE)"));
        // The vacancy's own costs carry applicant 0. Cost 80 also exists in Applicant_Cost below,
        // which shows that the two tables number their rows separately and that the totals must
        // not mix them up by key.
        h.exec(QStringLiteral("INSERT INTO [Vacancy_Cost] ([CostID], [ApplicantID], [VacancyRef], [Date], [CostType], "
                              "[Cost]) VALUES (80, 0, 'V2025-010', #2025-02-01#, 'Advertising', 100), (81, 0, "
                              "'V2025-010', #2025-02-11#, 'Agency Fee', 50.5)"));
        h.exec(QStringLiteral("INSERT INTO [Applicant_Cost] ([CostID], [ApplicantID], [VacancyRef], [Date], [CostType], "
                              "[Cost]) VALUES (80, 90, 'V2025-010', #2025-02-03#, 'Interview Expenses', 25)"));
        // A vacancy without costs comes first: all three totals must read as a formatted zero, not
        // as blank fields.
        CVRVacancyView* empty = h.openVacancy(QStringLiteral("V2025-011"));
        auto* none = h.show<CVRVacancyCostsPage>(empty);
        QVERIFY(none);
        for (int id : {CVRVacancyCostsPage::IDC_VACANCY_TOTAL, CVRVacancyCostsPage::IDC_APPLICANT_TOTAL,
                       CVRVacancyCostsPage::IDC_GRAND_TOTAL})
            QCOMPARE(none->GetDlgItemText(id), money(0));

        CVRVacancyView* view = h.openVacancy(QStringLiteral("V2025-010"));
        auto* page = h.show<CVRVacancyCostsPage>(view);
        QVERIFY(page);
        // The later date comes first although it was inserted second, so this also fixes the order
        // of the list, on which the row numbers used for deleting below depend.
        QCOMPARE(rows(page->List()), (QStringList{QStringLiteral("11/02/2025|%1|Agency Fee|").arg(money(50.5)),
                                                  QStringLiteral("01/02/2025|%1|Advertising|").arg(money(100))}));
        // 100 + 50.5 = 150.5 for the vacancy, 25 for its one applicant, and 150.5 + 25 = 175.5
        // together.
        QCOMPARE(page->GetDlgItemText(CVRVacancyCostsPage::IDC_VACANCY_TOTAL), money(150.5));
        QCOMPARE(page->GetDlgItemText(CVRVacancyCostsPage::IDC_APPLICANT_TOTAL), money(25));
        QCOMPARE(page->GetDlgItemText(CVRVacancyCostsPage::IDC_GRAND_TOTAL), money(175.5));

        CVRApplicantView* applicant = h.openApplicant(90);
        QVERIFY(applicant);
        auto* costs = static_cast<CVRApplicantCostsPage*>(applicant->GetPage(CVRApplicantView::Costs));
        QVERIFY(costs && applicant->GetSheet()->SetActivePage(costs));
        QCOMPARE(costs->GetDlgItemText(CVRApplicantCostsPage::IDC_APPLICANT_TOTAL), money(25));
        // Both pages of the sheet write into the one cost.
        bool stayed = true;
        // A QVERIFY that fails in here leaves only the callback, not the test function. Because
        // stayed starts as true and is written last, the check after the click then fails too.
        CodeListHarness::whenModalUp([&stayed] {
            auto* sheet = qobject_cast<CVRApplicantCostMaintSheet*>(QApplication::activeModalWidget());
            fill({{CVRCostMainMaintPage::IDC_COST_TYPE, "Relocation"}, {CVRCostMainMaintPage::IDC_COST, "12.25"}});
            // The notes sit on the sheet's second page, so the callback turns to it before typing;
            // the type and amount entered on the first page must survive the change of page.
            QVERIFY(sheet && sheet->SetActivePage(&sheet->m_notesPage));
            auto* notes = sheet->m_notesPage.GetDlgItem<QPlainTextEdit>(CVRCostNotesMaintPage::IDC_NOTES);
            QVERIFY(notes);
            notes->setPlainText(QStringLiteral("Train fare"));
            press(IDOK);
            stayed = QApplication::activeModalWidget() != nullptr;
        });
        click(costs, CVRApplicantCostsPage::IDC_ADD);
        h.settle();
        QVERIFY(!stayed);
        QCOMPARE(h.text(QStringLiteral("SELECT [Notes] FROM [Applicant_Cost] WHERE [CostType] = 'Relocation'")),
                 QStringLiteral("Train fare"));
        QCOMPARE(costs->List()->GetRowCount(), 2);
        // 25 + 12.25 = 37.25.
        QCOMPARE(costs->GetDlgItemText(CVRApplicantCostsPage::IDC_APPLICANT_TOTAL), money(37.25));
        // The vacancy was not entered in the sheet, so it has to come from the applicant. The
        // vacancy window's applicant total depends on the cost being tied to the right vacancy.
        QCOMPARE(h.text(QStringLiteral("SELECT [VacancyRef] FROM [Applicant_Cost] WHERE [CostType] = 'Relocation'")),
                 QStringLiteral("V2025-010"));
        // The vacancy page was opened before the cost was added and is not reopened here, so the
        // new figures prove that it was told of the change: 150.5 + 37.25 = 187.75.
        QCOMPARE(page->GetDlgItemText(CVRVacancyCostsPage::IDC_APPLICANT_TOTAL), money(37.25));
        QCOMPARE(page->GetDlgItemText(CVRVacancyCostsPage::IDC_GRAND_TOTAL), money(187.75));

        // Deleting the last row selects the new last one; deleting the only row leaves none.
        h.boxes->answer = IDYES;
        // Row 1 is the older cost of 100, so 150.5 - 100 = 50.5 must remain after it is deleted.
        page->List()->SelectRow(1);
        click(page, CVRVacancyCostsPage::IDC_DELETE);
        QCOMPARE(h.boxes->messages.last(), QStringLiteral("Permanently delete this vacancy cost?"));
        QCOMPARE(page->List()->GetSelectedRow(), 0);
        QCOMPARE(page->GetDlgItemText(CVRVacancyCostsPage::IDC_VACANCY_TOTAL), money(50.5));
        // No row is selected here by the test: this second delete works on the row that the page
        // selected itself after the first one.
        click(page, CVRVacancyCostsPage::IDC_DELETE);
        QCOMPARE(page->List()->GetRowCount(), 0);
        QCOMPARE(page->List()->GetSelectedRow(), -1);
        QCOMPARE(h.text(QStringLiteral("SELECT COUNT(*) FROM [Vacancy_Cost] WHERE [VacancyRef] = 'V2025-010'")),
                 QStringLiteral("0"));
    }

    // The system parameters make either analysis code mandatory: its combo then offers no
    // blank entry and OK without one is refused; a cost type is always required.
    void mandatoryAnalysisCodes_data()
    {
        // Each row below gives its values in the order of these columns. The last one holds the
        // message expected, and every check in the test follows from whether there is one.
        QTest::addColumn<bool>("code1Mandatory");
        QTest::addColumn<bool>("code2Mandatory");
        QTest::addColumn<QString>("costType");
        QTest::addColumn<QString>("code1");
        QTest::addColumn<QString>("code2");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("none mandatory, none given") << false << false << "Advertising" << "" << "" << "";
        // Code 2 is filled in although it is optional here, so that the missing code 1 is the one
        // thing the sheet can object to; the next row does the same the other way round.
        QTest::newRow("code 1 mandatory, none given") << true << false << "Advertising" << "" << "Admin"
                                                      << "Analysis code 1 must be entered.";
        QTest::newRow("code 2 mandatory, none given") << false << true << "Advertising" << "North" << ""
                                                      << "Analysis code 2 must be entered.";
        QTest::newRow("both mandatory, both given") << true << true << "Advertising" << "North" << "Admin" << "";
        // Neither code is mandatory in this row, which shows that the cost type is required
        // whatever the parameters say.
        QTest::newRow("no cost type") << false << false << "" << "" << "" << "Cost Type must be entered.";
    }
    void mandatoryAnalysisCodes()
    {
        QFETCH(bool, code1Mandatory);
        QFETCH(bool, code2Mandatory);
        QFETCH(QString, costType);
        QFETCH(QString, code1);
        QFETCH(QString, code2);
        QFETCH(QString, refusal);
        // Set before the sheet is opened, because the parameters decide whether its combos get a
        // blank entry as well as what OK accepts.
        GetSystemParameters().m_VRAnalysisCode1Mandatory = code1Mandatory;
        GetSystemParameters().m_VRAnalysisCode2Mandatory = code2Mandatory;
        CVRVacancyView* view = h.openVacancy(QStringLiteral("V2025-010"));
        auto* page = h.show<CVRVacancyCostsPage>(view);
        QVERIFY(page);
        bool blank1 = false, blank2 = false, stayed = false;
        CodeListHarness::whenModalUp([&] {
            auto* sheet = qobject_cast<CVRVacancyCostMaintSheet*>(QApplication::activeModalWidget());
            QVERIFY(sheet);
            auto* main = &sheet->m_mainPage;
            // The blank entry is a single space, and findText gives -1 when no entry matches. This
            // is read before fill, while the combos are as the sheet set them up.
            blank1 = main->GetDlgItem<QComboBox>(CVRCostMainMaintPage::IDC_ANALYSIS_CODE1)->findText(" ") >= 0;
            blank2 = main->GetDlgItem<QComboBox>(CVRCostMainMaintPage::IDC_ANALYSIS_CODE2)->findText(" ") >= 0;
            fill({{CVRCostMainMaintPage::IDC_COST_TYPE, costType},
                  {CVRCostMainMaintPage::IDC_ANALYSIS_CODE1, code1},
                  {CVRCostMainMaintPage::IDC_ANALYSIS_CODE2, code2},
                  {CVRCostMainMaintPage::IDC_COST, "99"}});
            press(IDOK);
            // Compared with the sheet itself, so another modal window would not pass for a refusal
            // that left the sheet open.
            stayed = QApplication::activeModalWidget() == sheet;
            if (stayed)
                press(IDCANCEL);
        });
        click(page, CVRVacancyCostsPage::IDC_ADD);
        h.settle();
        QCOMPARE(blank1, !code1Mandatory);
        QCOMPARE(blank2, !code2Mandatory);
        // A refusal must do four things together: keep the sheet open, show exactly the one
        // message, add no row to the list, and leave the total at zero. An accepted cost of 99
        // must do the opposite of each.
        QCOMPARE(stayed, !refusal.isEmpty());
        QCOMPARE(h.boxes->messages, refusal.isEmpty() ? QStringList() : QStringList{refusal});
        QCOMPARE(page->List()->GetRowCount(), refusal.isEmpty() ? 1 : 0);
        QCOMPARE(page->GetDlgItemText(CVRVacancyCostsPage::IDC_VACANCY_TOTAL), money(refusal.isEmpty() ? 99 : 0));
        // The list could show a code that was never written, so the table is asked as well: with
        // both codes given, one row with 'North' must be found.
        QCOMPARE(h.text(QStringLiteral("SELECT COUNT(*) FROM [Vacancy_Cost] WHERE [VacancyRef] = 'V2025-010' AND "
                                       "[AnalysisCode1] = '%1'")
                            .arg(code1)),
                 refusal.isEmpty() && !code1.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // Adverts are added, changed and deleted at once; an add or a change that the database
    // refuses shows its reason and brings the sheet back as typed, and the list keeps what
    // is stored.
    // A cost or an advert added for an applicant or vacancy another user deleted while its
    // sheet stood is refused in words, and nothing is stored for the owner that is gone.
    void rowOfAnOwnerDeletedMeanwhile_data()
    {
        // The table is named in the data because the final count is taken in the table that the
        // kind of row would have been written to.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("applicant's cost: refused") << "applicant cost" << "Applicant_Cost"
                                                   << "This applicant has been deleted by another user.";
        QTest::newRow("vacancy's cost: refused") << "vacancy cost" << "Vacancy_Cost"
                                                 << "This vacancy has been deleted by another user.";
        QTest::newRow("advert: refused") << "advert" << "Vacancy_Advert"
                                         << "This vacancy has been deleted by another user.";
    }
    void rowOfAnOwnerDeletedMeanwhile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        QFETCH(QString, refusal);
        // The applicant is there for every kind, not just for the applicant's cost, so deleting
        // the vacancy also has to deal with someone who applied for it.
        h.exec(QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Surname], [Forename], [Rejected], "
                              "[Accepted]) VALUES (90, 'V2025-010', 'Lee', 'Ann', FALSE, FALSE)"));
        CPropertyPage* page = openRowsPage(kind);
        QVERIFY(page);
        // Both cost kinds share the main page of their sheets, so one set of values serves them;
        // an advert needs just a description.
        Values values{{CVRCostMainMaintPage::IDC_COST_TYPE, "Relocation"}, {CVRCostMainMaintPage::IDC_COST, "12.25"}};
        if (kind == QLatin1String("advert"))
            values = {{CVRVacancyAdvertMainMaintPage::IDC_DESCRIPTION, "Jobs board"}};
        bool cameBack = false;
        CodeListHarness::whenModalUp([&] {
            fill(values);
            // Another user deletes the owner meanwhile, as the program's delete does.
            if (kind == QLatin1String("applicant cost")) {
                h.exec(QStringLiteral("DELETE FROM [Applicant] WHERE [ApplicantID] = 90"));
            } else {
                // The applicants go before the vacancy they refer to, so that no applicant is left
                // pointing at a vacancy that does not exist.
                h.exec(QStringLiteral("DELETE FROM [Applicant] WHERE [VacancyRef] = 'V2025-010'"));
                h.exec(QStringLiteral("DELETE FROM [Vacancy] WHERE [VacancyRef] = 'V2025-010'"));
            }
            // The next callback is queued after OK has been pressed. Queued earlier, it could meet
            // the sheet that is still open and cancel that one.
            press(IDOK);
            // The sheet comes back with what was typed; the user gives up.
            CodeListHarness::whenModalUp([&] {
                cameBack = true;
                press(IDCANCEL);
            });
        });
        // Add has one id on the three pages.
        page->GetDlgItem<QAbstractButton>(CVRVacancyCostsPage::IDC_ADD)->click();
        h.settle();
        QVERIFY(cameBack);
        QCOMPARE(h.boxes->messages, QStringList{refusal});
        // Comparing the whole table with its rows for other vacancies shows that none was stored
        // for this one, whatever the table held before. A row stored with a null vacancy would be
        // caught too, since <> does not match null.
        QCOMPARE(h.text(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table)),
                 h.text(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [VacancyRef] <> 'V2025-010'").arg(table)));
    }

    // An advert's provider or source that another user deletes while its sheet stands (no
    // advert used it, so his delete passes) refuses the advert in words, nothing stored; still
    // there, it is stored.
    void advertCodeDeletedWhileTheSheetStood_data()
    {
        // Holds a complete SQL statement, run while the sheet stands; a row without one is the
        // control case, in which the same entries must be stored.
        QTest::addColumn<QString>("deletes");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("both still there: stored") << QString() << QString();
        QTest::newRow("provider deleted: refused")
            << "DELETE FROM [validVRProvider] WHERE [Provider] = 'ZZ Media'"
            << "This advertising provider has been deleted by another user.";
        QTest::newRow("source deleted: refused") << "DELETE FROM [validVRSource] WHERE [Source] = 'ZZ Fair'"
                                                 << "This source has been deleted by another user.";
    }
    void advertCodeDeletedWhileTheSheetStood()
    {
        QFETCH(QString, deletes);
        QFETCH(QString, refusal);
        // Both codes are made just for this test and exist before the sheet opens, so its combos
        // can offer them.
        h.exec(QStringLiteral("INSERT INTO [validVRProvider] ([Provider], [InUse]) VALUES ('ZZ Media', TRUE)"));
        h.exec(QStringLiteral("INSERT INTO [validVRSource] ([Source], [InUse]) VALUES ('ZZ Fair', TRUE)"));
        CPropertyPage* page = openRowsPage(QStringLiteral("advert"));
        QVERIFY(page);
        bool cameBack = false;
        CodeListHarness::whenModalUp([&] {
            // The codes are chosen first and deleted afterwards, so at OK the sheet holds a code
            // that was valid when it was picked.
            fill({{CVRVacancyAdvertMainMaintPage::IDC_DESCRIPTION, "Jobs fair"},
                  {CVRVacancyAdvertMainMaintPage::IDC_PROVIDER, "ZZ Media"},
                  {CVRVacancyAdvertMainMaintPage::IDC_SOURCE, "ZZ Fair"}});
            if (!deletes.isEmpty())
                h.exec(deletes);
            press(IDOK);
            // Refused, the sheet comes back with what was typed; the user gives up.
            if (!refusal.isEmpty())
                TrainingHarness::whenUp<CVRVacancyAdvertMaintSheet>([&](CVRVacancyAdvertMaintSheet* again) {
                    // The flag also stands for what was typed: it becomes true only if the
                    // provider still shows, even in the row where that very provider has just been
                    // deleted and a freshly loaded combo would no longer offer it.
                    cameBack = again->m_mainPage.GetDlgItem<QComboBox>(CVRVacancyAdvertMainMaintPage::IDC_PROVIDER)
                                   ->currentText() == QLatin1String("ZZ Media");
                    press(IDCANCEL);
                });
        });
        click(page, CVRVacancyAdvertsPage::IDC_ADD);
        h.settle();
        QCOMPARE(cameBack, !refusal.isEmpty());
        QCOMPARE(h.boxes->messages, refusal.isEmpty() ? QStringList() : QStringList{refusal});
        // Both codes are part of the condition, so an advert stored with one of them dropped would
        // not count as stored.
        QCOMPARE(h.text(QStringLiteral("SELECT COUNT(*) FROM [Vacancy_Advert] WHERE [VacancyRef] = 'V2025-010' AND "
                                       "[Provider] = 'ZZ Media' AND [Source] = 'ZZ Fair'")),
                 refusal.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // A cost or an advert is changed or deleted only as the page read it: one another user
    // changed meanwhile is refused in words and keeps his change (changed before its sheet
    // opened, the page shows it again as stored); one deleted meanwhile, whose key the next
    // new row took, is refused and the new row kept.
    void rowChangedOrMadeAgainMeanwhile_data()
    {
        // The column theirs holds either an SQL statement or the word "again", which stands for
        // deleting the row and inserting a new one under the same key.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("whileSheetStands");
        QTest::addColumn<QString>("theirs");
        // For the advert this becomes UPDATE [Vacancy_Advert] SET [Description] = 'Theirs' WHERE
        // [AdvertID] = 50, where 50 is the key of the row the test inserts.
        const QString changed = QStringLiteral("UPDATE [%1] SET [Description] = 'Theirs' WHERE [%2] = 50");
        const QString again = QStringLiteral("again");
        // The ids come from the vacancy's Costs page but are used on all three pages, so the pages
        // must go on sharing them for Update and Delete.
        const int update = CVRVacancyCostsPage::IDC_UPDATE;
        const int remove = CVRVacancyCostsPage::IDC_DELETE;
        // Three kinds with four situations each give twelve data rows. The kind is worked into the
        // row's name, so a failure tells which page it came from.
        for (const auto& [kind, table, key] :
             {std::tuple{"applicant cost", "Applicant_Cost", "CostID"},
              std::tuple{"vacancy cost", "Vacancy_Cost", "CostID"},
              std::tuple{"advert", "Vacancy_Advert", "AdvertID"}}) {
            QTest::addRow("%s changed by another user while its sheet stands: refused", kind)
                << kind << table << key << update << true << changed.arg(table, key);
            QTest::addRow("%s changed by another user, then Update: refused, shown as stored", kind)
                << kind << table << key << update << false << changed.arg(table, key);
            QTest::addRow("%s changed by another user, then deleted: refused", kind)
                << kind << table << key << remove << false << changed.arg(table, key);
            QTest::addRow("%s deleted and its key given again, then deleted: refused", kind)
                << kind << table << key << remove << false << again;
        }
    }
    void rowChangedOrMadeAgainMeanwhile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(int, button);
        QFETCH(bool, whileSheetStands);
        QFETCH(QString, theirs);
        h.exec(QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Surname], [Forename], [Rejected], "
                              "[Accepted]) VALUES (90, 'V2025-010', 'Lee', 'Ann', FALSE, FALSE)"));
        // Only the applicant's cost gets the owner column and its value; for the others both texts
        // stay empty and drop out of the INSERT.
        const QString owner = kind == QLatin1String("applicant cost") ? QStringLiteral("[ApplicantID], ") : QString();
        const QString ownerValue = owner.isEmpty() ? QString() : QStringLiteral("90, ");
        // The finished text keeps one open %1 for the description. In the cost branch %4 is
        // replaced by the text "%1", and since arg with several values replaces them in one pass,
        // that new %1 is left alone until row.arg("Ours") or row.arg("New") fills it.
        const QString row = kind == QLatin1String("advert")
                                ? QStringLiteral("INSERT INTO [Vacancy_Advert] ([AdvertID], [VacancyRef], [Description], "
                                                 "[Date]) VALUES (50, 'V2025-010', '%1', #2025-03-01#)")
                                : QStringLiteral("INSERT INTO [%1] ([CostID], %2[VacancyRef], [Description], [Date], "
                                                 "[CostType], [Cost]) VALUES (50, %3'V2025-010', '%4', #2025-03-01#, "
                                                 "'Relocation', 10)")
                                      .arg(table, owner, ownerValue, QStringLiteral("%1"));
        // Stored before the page is opened, so that "Ours" is the state the page has read and
        // later compares with.
        h.exec(row.arg(QStringLiteral("Ours")));
        CPropertyPage* page = openRowsPage(kind);
        QVERIFY(page);
        // Another user's change or delete and new row, as the program writes them.
        const auto theirSave = [&] {
            if (theirs == QLatin1String("again")) {
                // The new row takes key 50 again but has another description. A delete that went
                // by the key alone would remove it, which is the case this guards against.
                h.exec(QStringLiteral("DELETE FROM [%1] WHERE [%2] = 50").arg(table, key));
                h.exec(row.arg(QStringLiteral("New")));
            } else {
                h.exec(theirs);
            }
        };
        bool cameBack = false;
        if (whileSheetStands) {
            CodeListHarness::whenModalUp([&] {
                // Saved after the sheet has opened and before OK, so the conflict can come to
                // light only when the sheet's own change is written.
                theirSave();
                // The casts bring the ids of two different enums to one type, which the
                // conditional expression needs.
                fill({{kind == QLatin1String("advert") ? int(CVRVacancyAdvertMainMaintPage::IDC_DESCRIPTION)
                                                       : int(CVRCostMainMaintPage::IDC_DESCRIPTION),
                       "Mine"}});
                press(IDOK);
                CodeListHarness::whenModalUp([&] {
                    cameBack = true;
                    press(IDCANCEL);
                });
            });
        } else {
            // The page has read the row but no button has been clicked yet, so what it shows is
            // already out of date when the click comes.
            theirSave();
            // Delete asks for confirmation; Yes takes it past the question to the point where it
            // must notice the other user's change.
            h.boxes->answer = IDYES;
        }
        page->GetDlgItem<QAbstractButton>(button)->click();
        h.settle();
        // Where the row was changed before the click no sheet callback is queued, so the flag
        // stays false; Update must then refuse before it opens a sheet.
        QCOMPARE(cameBack, whileSheetStands);
        // The last message is the one checked, because a delete shows its question first. The text
        // is matched by its beginning, so more may follow it.
        QVERIFY2(!h.boxes->messages.isEmpty() && h.boxes->messages.last().startsWith(
                     QStringLiteral("The record has been changed or deleted by another user since it was read.")),
                 qPrintable(h.boxes->messages.join(QLatin1Char('|'))));
        // Key 50 must still be there with the other user's text: neither "Mine" nor the delete may
        // have got through.
        QCOMPARE(h.text(QStringLiteral("SELECT [Description] FROM [%1] WHERE [%2] = 50").arg(table, key)),
                 theirs == QLatin1String("again") ? QStringLiteral("New") : QStringLiteral("Theirs"));
        // After a refused Update the list must have been read again, so that the user's next try
        // starts from the stored row. The list is found by type because page is held as the common
        // base class.
        if (button == CVRVacancyCostsPage::IDC_UPDATE && !whileSheetStands)
            QVERIFY2(rows(page->findChild<CTypedListCtrl*>()).join(QLatin1Char('\n')).contains(
                         QStringLiteral("Theirs")),
                     "the page shows the row as stored");
    }

    // A row this page has just added or changed is the row it shows: Update opens its sheet
    // again without taking it for another user's change.
    void rowWrittenHereIsEditedAgain_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("applicant cost") << "applicant cost";
        QTest::newRow("vacancy cost") << "vacancy cost";
        QTest::newRow("advert") << "advert";
    }
    void rowWrittenHereIsEditedAgain()
    {
        QFETCH(QString, kind);
        h.exec(QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Surname], [Forename], [Rejected], "
                              "[Accepted]) VALUES (90, 'V2025-010', 'Lee', 'Ann', FALSE, FALSE)"));
        CPropertyPage* page = openRowsPage(kind);
        QVERIFY(page);
        const bool advert = kind == QLatin1String("advert");
        const Values typed = advert ? Values{{CVRVacancyAdvertMainMaintPage::IDC_DESCRIPTION, "Jobs board"}}
                                    : Values{{CVRCostMainMaintPage::IDC_COST_TYPE, "Relocation"},
                                             {CVRCostMainMaintPage::IDC_COST, "12.25"},
                                             {CVRCostMainMaintPage::IDC_DESCRIPTION, "Van"}};
        // Add is followed by two Updates, so the row is opened once after this page inserted it
        // and once after this page changed it. If the page kept the row as it was before its own
        // write, the next Update would look like another user's change.
        for (int button : {CVRVacancyCostsPage::IDC_ADD, CVRVacancyCostsPage::IDC_UPDATE, CVRVacancyCostsPage::IDC_UPDATE}) {
            // Reset in each round; left true from the one before, it would hide an Update that
            // never opened its sheet.
            bool opened = false;
            CodeListHarness::whenModalUp([&] {
                opened = true;
                fill(typed);
                // The notes of a cost, on the sheet's second page.
                if (QWidget* notes = CodeListHarness::control(CVRCostNotesMaintPage::IDC_NOTES))
                    if (auto* edit = qobject_cast<QPlainTextEdit*>(notes))
                        edit->setPlainText(QStringLiteral("Paid by card"));
                // Each round saves the same values again, so even a change that alters nothing
                // must leave the page able to edit the row once more.
                press(IDOK);
            });
            page->GetDlgItem<QAbstractButton>(button)->click();
            h.settle();
            // A false conflict would show up as a message in place of the sheet, so the messages
            // are printed with the failure.
            QVERIFY2(opened, qPrintable(h.boxes->messages.join(QLatin1Char('|'))));
            QVERIFY2(h.boxes->messages.isEmpty(), qPrintable(h.boxes->messages.join(QLatin1Char('|'))));
        }
    }

    void advertsKeepRefusedEntries()
    {
        // The two triggers watch for different words, so that the INSERT and the UPDATE can each
        // be refused once while the other descriptions used below are stored normally.
        refuse(QStringLiteral("INSERT"), QStringLiteral("Vacancy_Advert"), QStringLiteral("Description"),
               QStringLiteral("Refused"));
        refuse(QStringLiteral("UPDATE"), QStringLiteral("Vacancy_Advert"), QStringLiteral("Description"),
               QStringLiteral("Blocked"));
        CVRVacancyView* view = h.openVacancy(QStringLiteral("V2025-010"));
        auto* page = h.show<CVRVacancyAdvertsPage>(view);
        QVERIFY(page);
        QCOMPARE(page->List()->GetRowCount(), 0);

        QStringList typedAgain;
        CodeListHarness::whenModalUp([&] {
            fill({{CVRVacancyAdvertMainMaintPage::IDC_DESCRIPTION, "Refused"},
                  {CVRVacancyAdvertMainMaintPage::IDC_SOURCE, "Internet"}});
            press(IDOK);
            TrainingHarness::whenUp<CVRVacancyAdvertMaintSheet>([&](CVRVacancyAdvertMaintSheet* again) {
                auto* main = &again->m_mainPage;
                // What the returned sheet shows is noted before fill overwrites it, since this is
                // the proof that the typed entries were kept.
                typedAgain << main->GetDlgItemText(CVRVacancyAdvertMainMaintPage::IDC_DESCRIPTION)
                           << main->GetDlgItem<QComboBox>(CVRVacancyAdvertMainMaintPage::IDC_SOURCE)->currentText();
                // Only the description is changed. The source must carry over from the first try,
                // which the list and its "Internet" confirm below; the new text no longer sets off
                // the trigger, so this OK goes through.
                fill({{CVRVacancyAdvertMainMaintPage::IDC_DESCRIPTION, "Jobs board"}});
                press(IDOK);
            });
        });
        click(page, CVRVacancyAdvertsPage::IDC_ADD);
        h.settle();
        QCOMPARE(typedAgain, (QStringList{"Refused", "Internet"}));
        // One message for two presses of OK: the refused one is reported and the second one passes
        // quietly.
        QCOMPARE(h.boxes->messages.size(), 1);
        // The word comes from the trigger, so finding it shows that the database's own reason
        // reaches the user.
        QVERIFY2(h.boxes->messages.first().contains(QStringLiteral("refused")), qPrintable(h.boxes->messages.first()));
        // No date is entered in the sheet, so the advert is expected to bear the current day.
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        // The third column is empty because no provider was chosen; the source stands in the
        // fourth.
        QCOMPARE(rows(page->List()), QStringList{today + QStringLiteral("|Jobs board||Internet")});
        QCOMPARE(h.text(QStringLiteral("SELECT COUNT(*) FROM [Vacancy_Advert] WHERE [VacancyRef] = 'V2025-010'")),
                 QStringLiteral("1"));

        // A refused change: the sheet comes back with it; Cancel there keeps the stored advert.
        h.boxes->messages.clear();
        // Cleared along with the messages, so that the checks below count just what the refused
        // change brings.
        typedAgain.clear();
        CodeListHarness::whenModalUp([&] {
            fill({{CVRVacancyAdvertMainMaintPage::IDC_DESCRIPTION, "Blocked"}});
            press(IDOK);
            TrainingHarness::whenUp<CVRVacancyAdvertMaintSheet>([&](CVRVacancyAdvertMaintSheet* again) {
                typedAgain << again->m_mainPage.GetDlgItemText(CVRVacancyAdvertMainMaintPage::IDC_DESCRIPTION);
                press(IDCANCEL);
            });
        });
        click(page, CVRVacancyAdvertsPage::IDC_UPDATE);
        h.settle();
        QCOMPARE(typedAgain, QStringList{"Blocked"});
        QCOMPARE(h.boxes->messages.size(), 1);
        // The list must show the stored advert and not the refused "Blocked", although that was
        // typed twice over in the sheet's eyes: once before OK and once when it came back.
        QCOMPARE(rows(page->List()), QStringList{today + QStringLiteral("|Jobs board||Internet")});
        QCOMPARE(h.text(QStringLiteral("SELECT [Description] FROM [Vacancy_Advert] WHERE [VacancyRef] = 'V2025-010'")),
                 QStringLiteral("Jobs board"));

        bool stayed = true;
        // This text matches neither trigger, so after the refusal and the Cancel the same advert
        // must still be open to an ordinary change.
        answerSheet({{CVRVacancyAdvertMainMaintPage::IDC_DESCRIPTION, "Two weeks online"}}, &stayed);
        click(page, CVRVacancyAdvertsPage::IDC_UPDATE);
        h.settle();
        QVERIFY(!stayed);
        QCOMPARE(rows(page->List()), QStringList{today + QStringLiteral("|Two weeks online||Internet")});

        // No comes first, while there is still a row to keep; the same click with Yes then removes
        // it.
        h.boxes->answer = IDNO;
        click(page, CVRVacancyAdvertsPage::IDC_DELETE);
        QCOMPARE(h.boxes->messages.last(), QStringLiteral("Permanently delete this vacancy advert?"));
        QCOMPARE(page->List()->GetRowCount(), 1);
        h.boxes->answer = IDYES;
        click(page, CVRVacancyAdvertsPage::IDC_DELETE);
        QCOMPARE(page->List()->GetRowCount(), 0);
        QCOMPARE(h.text(QStringLiteral("SELECT COUNT(*) FROM [Vacancy_Advert] WHERE [VacancyRef] = 'V2025-010'")),
                 QStringLiteral("0"));
        h.boxes->messages.clear();
        // The list is empty after the delete, so no line is selected and the button has to ask for
        // one instead of acting on nothing.
        click(page, CVRVacancyAdvertsPage::IDC_PROVIDER);
        QCOMPARE(h.boxes->messages, QStringList{QStringLiteral("Please select a line.")});
    }
};

// The include that follows brings in the code moc generates for a Q_OBJECT class declared in a
// .cpp file; without it the class would not link.
PERSONNEL_TEST(VRAdvertsAndCostsTest)
#include "tst_VRAdvertsAndCosts.moc"
