/*
 * Drives the recruitment diary and mail-merge queue windows as a user would: it sets their
 * controls, reads them into the view's filter with UpdateData, writes the report and compares its
 * text. It then calls OnShow and checks that the shared filter received the same selection and
 * that one more list document was opened. One company, frame and set of actions serve the whole
 * run, so tests must not leave messages behind, and they reset the shared filters before each
 * Show. Document counts are compared as before and after, because the opened lists stay open until
 * the end.
 */
#include "DateFunctions.h"
#include "DocTemplate.h"
#include "FormView.h"
#include "KybDoc.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "RecruitmentFilters.h"
#include "RecruitmentFixture.h"
#include "RecruitmentRules.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"
#include "VRRepApplicantActionDiary.h"
#include "VRRepMailMergeQueue.h"

#include <QLineEdit>
#include <QTest>

using namespace ReportCriteria;

// The recruitment diary and mail-merge queue criteria windows: the actions they print for
// the fixture (open ones due by a date; letters still to be produced), the criteria they
// hand to the list windows on Show, and what they refuse.
class VRActionReportsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;
    std::unique_ptr<CMDIFrameWnd> frame; // where Show opens the list windows

    // A template text also decides TemplateAttached: without one the row gets FALSE and a NULL
    // DocTemplate. The template passes through quoted and may hold a quote; action, vacancy and
    // owner stand between plain quotes and may not. The texts from %4 on are filled by one arg
    // call, so a marker inside one of them is left as it is.
    void action(int id, const char* action, int applicant, const char* vacancy, const char* date, const char* owner,
                bool closed, const char* docTemplate = nullptr, bool toGenerate = false)
    {
        f->exec(QStringLiteral("INSERT INTO [Applicant_Action] ([ID], [Action], [ApplicantID], [VacancyRef], [ActionDate], "
                               "[ActionOwner], [Closed], [TemplateAttached], [DocTemplate], [NeedToGenerate]) VALUES "
                               "(%1, '%2', %3, '%4', #%5#, '%6', %7, %8, %9, %10)")
                    .arg(id)
                    .arg(QLatin1String(action))
                    .arg(applicant)
                    .arg(QLatin1String(vacancy), QLatin1String(date), QLatin1String(owner),
                         closed ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                         docTemplate ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                         docTemplate ? ReportCompany::quoted(QString::fromUtf8(docTemplate)) : QStringLiteral("NULL"),
                         toGenerate ? QStringLiteral("TRUE") : QStringLiteral("FALSE")));
    }

    // A blank window stands in for a list window, so that Show has something to open.
    int standIn(const char* viewClass)
    {
        // Both list windows get the same plain form on the queue's dialog, since the tests count
        // the documents opened and do not look into the windows.
        auto* stand = new CMultiDocTemplate(0, Factory<CKybDoc>(), Factory<CMDIChildWnd>(),
                                            [] { return new CFormView(CVRRepMailMergeQueue::IDD); });
        f->app->AddDocTemplate(stand);
        // Registered under the list view's class name, the key by which openedDocuments finds the
        // template again.
        f->app->SetDocTemplate(QString::fromLatin1(viewClass), stand);
        return int(stand->GetDocuments().size());
    }
    // The class name must have been registered by standIn first, as the template found is used
    // without a check.
    int openedDocuments(const char* viewClass)
    {
        return int(f->app->GetDocTemplate(QString::fromLatin1(viewClass))->GetDocuments().size());
    }

    std::unique_ptr<CVRRepApplicantActionDiary> openDiary()
    {
        return f->open<CVRRepApplicantActionDiary>(QStringLiteral("Recruitment Diary"));
    }

private slots:
    // Runs once for the class. The company must exist before rows are added, and the fixture's
    // applicants and vacancies go in before the actions that refer to them by id and reference.
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        frame = std::make_unique<CMDIFrameWnd>();
        AddVacancies(*f);
        // These are the owners, action codes and templates the tests choose by name. Initials and
        // user name are the same text, as both markers are %1.
        for (const char* user : {"JS", "HR"})
            f->exec(QStringLiteral("INSERT INTO [Users] ([Initials], [UserName]) VALUES ('%1', '%1')").arg(QLatin1String(user)));
        for (const char* code : {"Interview", "Letter"})
            f->exec(QStringLiteral("INSERT INTO [validVRAction] ([Action]) VALUES ('%1')").arg(QLatin1String(code)));
        // The quote in "Acknowledge's" would end the SQL text early, so the descriptions go
        // through quoted rather than between plain quotes.
        for (const char* doc : {"Offer letter", "Acknowledge's"})
            f->exec(QStringLiteral("INSERT INTO [VRStdDoc] ([Description]) VALUES (%1)").arg(ReportCompany::quoted(QString::fromUtf8(doc))));
        // The fixture's actions 1 (open, 20/03/2025) and 2 (closed), and these: one on the
        // same day as 1 with the same action, letters to produce (one closed, one template
        // with a quote), a letter produced, one due after the end of March.
        action(3, "Interview", 3, "V1", "2025-03-20", "HR", false, "Offer letter", true);
        // Open and due 05/03/2025, so it is in the diary up to the end of March; still to be
        // produced, so it is in the queue as well.
        action(4, "Letter", 7, "V2", "2025-03-05", "JS", false, "Acknowledge's", true);
        // Closed, so the diary leaves it out, but the queue prints it, because a closed action's
        // letter can still be waiting.
        action(5, "Letter", 10, "V3", "2025-04-30", "JS", true, "Offer letter", true);
        // The earliest action, first in the diary. Its letter is no longer to be generated, so the
        // queue leaves it out although it has a template.
        action(6, "Letter", 2, "V1", "2025-02-01", "HR", false, "Offer letter", false);
        // Open but due after 31/03/2025 and without a template, so neither report prints it.
        action(9, "Interview", 4, "V1", "2025-06-01", "JS", false);
        standIn("CVRApplicantActionsDiaryView");
        standIn("CVRMailMergeQueueView");
    }
    void cleanupTestCase()
    {
        // Documents are closed while the application and the frame still exist; the frame goes
        // next and the company, which holds the application, last.
        f->app->CloseAllDocuments(true);
        frame.reset();
        f.reset();
    }

    // The open actions due by 31/03/2025 of an action and owner, by date, action and id;
    // Show hands the same selection to the diary list.
    void diary_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("owner");
        // The date in the title, two empty lines, the heading; a row per action.
        QTest::addColumn<QStringList>("lines");
        const QStringList head{"#T#Fixture & Sons 100% Ltd", "#T#Recruitment Action Diary Dates Until - 31/03/2025", "",
                               "",
                               "#C#Action Date ,Action                                   ,Vacancy            ,"
                               "Applicant                                      ,Owner            ,"};
        // Open actions up to the date are 6 (01/02), 4 (05/03), 1 and 3 (both 20/03). The "..."
        // stands where 4 and 1 fall; 1 comes before 3 because date and action are equal and the id
        // decides.
        QTest::newRow("diary-all") << "<<ALL>>"
                                   << "<<ALL>>"
                                   << head + QStringList{"#L#01/02/2025|Letter|V1|(2) Applicant 2, |HR|", "...",
                                                         "#L#20/03/2025|Interview|V1|(3) Applicant 3, Ann Jo|HR|"};
        // Action 3 is an interview too but belongs to HR, and action 4 of JS is a letter, which
        // leaves action 1.
        QTest::newRow("diary-interview-js") << "Interview"
                                            << "JS" << head + QStringList{"#L#20/03/2025|Interview|V1|(1) Applicant 1, |JS|"};
    }
    // The controls must be set before UpdateData, which reads them into m_filter; both the report
    // and the later comparison with the shared filter rest on that call.
    void diary()
    {
        QFETCH(QString, action);
        QFETCH(QString, owner);
        auto view = openDiary();
        choose(*view, CVRRepApplicantActionDiary::IDC_ACTION, action);
        choose(*view, CVRActionReportView::IDC_OWNER, owner);
        view->GetDlgItem<CMaskedEdit>(CVRRepApplicantActionDiary::IDC_DATE)->SetData(QStringLiteral("31/03/2025"));
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        // The row's tag is also the name of its expected file, so renaming a row means renaming
        // the file.
        COMPARE_WITH_EXPECTED(text, QStringLiteral("recruitment/expected/%1.rpt").arg(QString::fromLatin1(QTest::currentDataTag())));
        QFETCH(QStringList, lines);
        VERIFY_REPORT_LINES(text, lines);

        // The shared filter still holds what an earlier row handed over. Without the reset, a Show
        // that hands nothing on could pass on old criteria.
        RecruitmentDiaryFilter().Reset();
        const int before = openedDocuments("CVRApplicantActionsDiaryView");
        view->OnShow();
        QCOMPARE(openedDocuments("CVRApplicantActionsDiaryView"), before + 1);
        // GetWhere returns the clause and puts its bound values into the vector. Both are
        // compared, since two clauses can read the same while their values differ.
        std::vector<QVariant> expected, used;
        QCOMPARE(RecruitmentDiaryFilter().GetWhere(expected), view->m_filter.GetWhere(used));
        QCOMPARE(used, expected);
        QCOMPARE(RecruitmentDiaryFilter().GetOrderBy(), view->m_filter.GetOrderBy());
        // The date typed as 31/03/2025 is held in the filter as year, month and day.
        QCOMPARE(RecruitmentDiaryFilter().ActionDateTo, QStringLiteral("2025-03-31"));
        QVERIFY(f->messages.isEmpty());
    }

    // The three ways of saying how far the diary looks, in its filter and its title.
    void diaryDates_data()
    {
        QTest::addColumn<int>("mode"); // -1: as opened
        QTest::addColumn<int>("days");
        QTest::addColumn<QDate>("until");
        const QDate today = QDate::currentDate();
        // Mode -1 matches neither branch of the test, so the window keeps the choice it opened
        // with and the day count is not used.
        QTest::newRow("opened: five working days") << -1 << 0 << CRecruitmentRules::AddWorkingDays(today, 5);
        // Zero days also go through AddWorkingDays, so the expected date follows that rule for a
        // today that is not a working day.
        QTest::newRow("next 0 working days") << int(CVRRepApplicantActionDiary::NextWorkingDays) << 0
                                             << CRecruitmentRules::AddWorkingDays(today, 0);
        QTest::newRow("next 12 working days") << int(CVRRepApplicantActionDiary::NextWorkingDays) << 12
                                              << CRecruitmentRules::AddWorkingDays(today, 12);
        // Overdue means before today: an action due today is not yet late, so the last date is
        // yesterday.
        QTest::newRow("overdue: up to yesterday") << int(CVRRepApplicantActionDiary::Overdue) << 0 << today.addDays(-1);
    }
    void diaryDates()
    {
        QFETCH(int, mode);
        QFETCH(int, days);
        QFETCH(QDate, until);
        auto view = openDiary();
        // As opened, the date choice is ticked and the day count is disabled; the branches below
        // start from that state.
        QVERIFY(view->IsDlgButtonChecked(CVRRepApplicantActionDiary::IDC_UP_TO));
        QVERIFY(!view->GetDlgItem(CVRRepApplicantActionDiary::IDC_DAYS)->isEnabled());
        if (mode == CVRRepApplicantActionDiary::NextWorkingDays) {
            // A click is used because it emits the button's clicked signal as a user's press does,
            // and the enabling of the fields checked next follows from it.
            view->GetDlgItem<QAbstractButton>(CVRRepApplicantActionDiary::IDC_NEXT)->click();
            QVERIFY(view->GetDlgItem(CVRRepApplicantActionDiary::IDC_DAYS)->isEnabled());
            QVERIFY(!view->GetDlgItem(CVRRepApplicantActionDiary::IDC_DATE)->isEnabled());
            view->GetDlgItem<QLineEdit>(CVRRepApplicantActionDiary::IDC_DAYS)->setText(QString::number(days));
        } else if (mode == CVRRepApplicantActionDiary::Overdue) {
            // Overdue works out its own date, so neither the day count nor the calendar may be
            // open for input.
            view->GetDlgItem<QAbstractButton>(CVRRepApplicantActionDiary::IDC_OVERDUE)->click();
            QVERIFY(!view->GetDlgItem(CVRRepApplicantActionDiary::IDC_DAYS)->isEnabled());
            QVERIFY(!view->GetDlgItem(CVRRepApplicantActionDiary::IDC_CALENDAR)->isEnabled());
        }
        QVERIFY(view->UpdateData(true));
        QCOMPARE(view->m_filter.ActionDateTo, until.toString(QStringLiteral("yyyy-MM-dd")));
        // The id closes the order, so two actions with the same date and action, such as 1 and 3,
        // print in a fixed order.
        QCOMPARE(view->m_filter.GetOrderBy(),
                 QStringLiteral("[ActionDate] ASC, [Action] ASC, [Applicant_Action].[ID] ASC"));
        // Sections count from zero, so section 1 is the second line, below the company's name. The
        // title shows the date as day/month/year, unlike the filter.
        const QString title = ReportText(*view).section(QLatin1Char('\n'), 1, 1);
        QCOMPARE(title, QStringLiteral("#T#Recruitment Action Diary Dates Until - ") +
                            until.toString(QStringLiteral("dd/MM/yyyy")));
    }

    // A refused date or day count shows its message; nothing is handed on or opened.
    void diaryRefused_data()
    {
        QTest::addColumn<bool>("byDays");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The text has the form of a date, but February has no 31st day, so it must be refused by
        // its value and not its shape.
        QTest::newRow("no such date") << false << "31/02/2025"
                                      << "Invalid date.";
        QTest::newRow("an empty date") << false << ""
                                       << "Invalid date.";
        QTest::newRow("no day count") << true << ""
                                      << "Please enter an integer.";
    }
    void diaryRefused()
    {
        QFETCH(bool, byDays);
        QFETCH(QString, text);
        QFETCH(QString, message);
        auto view = openDiary();
        // The day count is read when its own choice is ticked, so the click comes first; otherwise
        // the window would still go by its date.
        if (byDays) {
            view->GetDlgItem<QAbstractButton>(CVRRepApplicantActionDiary::IDC_NEXT)->click();
            view->GetDlgItem<QLineEdit>(CVRRepApplicantActionDiary::IDC_DAYS)->setText(text);
        } else {
            view->GetDlgItem<CMaskedEdit>(CVRRepApplicantActionDiary::IDC_DATE)->SetData(text);
        }
        // Filter and messages are emptied just before Show, so what is found afterwards comes from
        // this call.
        RecruitmentDiaryFilter().Reset();
        const int before = openedDocuments("CVRApplicantActionsDiaryView");
        f->messages.clear();
        view->OnShow();
        QCOMPARE(f->messages, QStringList{message});
        QCOMPARE(openedDocuments("CVRApplicantActionsDiaryView"), before);
        // Still empty after the reset, so the refused criteria did not reach the shared filter.
        QVERIFY(RecruitmentDiaryFilter().ActionDateTo.isEmpty());
        // The company is shared and other tests require an empty message list, so the expected
        // message is removed here.
        f->messages.clear();
    }

    // Every letter still to be produced, open or closed, by template, vacancy and applicant;
    // a template with a quote selects its own letters.
    void queue_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("docTemplate");
        // Its own title, two empty lines, the heading; a row per letter.
        QTest::addColumn<QStringList>("lines");
        const QStringList head{"#T#Fixture & Sons 100% Ltd", "#T#Recruitment Mail Merge Letters", "", "",
                               "#C#Template                                              ,Vacancy                   ,"
                               "Applicant                                             ,Owner                     ,"};
        // Letters still to be produced are actions 3, 4 and 5. Sorted by template, action 4 comes
        // first, then the two offer letters by vacancy, V1 before V3.
        QTest::newRow("queue-all") << "<<ALL>>"
                                   << "<<ALL>>"
                                   << head + QStringList{"#L#Acknowledge's|V2|(7) Applicant 7, |JS|",
                                                         "#L#Offer letter|V1|(3) Applicant 3, Ann Jo|HR|",
                                                         "#L#Offer letter|V3|(10) Applicant 10, |JS|"};
        // The chosen template holds a quote and must still match its one letter, action 4.
        QTest::newRow("queue-quoted-template") << "<<ALL>>"
                                               << "Acknowledge's"
                                               << head + QStringList{"#L#Acknowledge's|V2|(7) Applicant 7, |JS|"};
        // HR owns actions 3 and 6, but the letter of 6 is already produced, so one row is left.
        QTest::newRow("queue-hr") << "HR"
                                  << "<<ALL>>" << head + QStringList{"#L#Offer letter|V1|(3) Applicant 3, Ann Jo|HR|"};
    }
    // Follows the same path as the diary test: controls, UpdateData, report text, then Show
    // against the queue's own shared filter and list window.
    void queue()
    {
        QFETCH(QString, owner);
        QFETCH(QString, docTemplate);
        auto view = f->open<CVRRepMailMergeQueue>(QStringLiteral("Mail Merge Queue"));
        choose(*view, CVRActionReportView::IDC_OWNER, owner);
        choose(*view, CVRRepMailMergeQueue::IDC_TEMPLATE, docTemplate);
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("recruitment/expected/%1.rpt").arg(QString::fromLatin1(QTest::currentDataTag())));
        QFETCH(QStringList, lines);
        VERIFY_REPORT_LINES(text, lines);

        RecruitmentQueueFilter().Reset();
        const int before = openedDocuments("CVRMailMergeQueueView");
        view->OnShow();
        QCOMPARE(openedDocuments("CVRMailMergeQueueView"), before + 1);
        std::vector<QVariant> expected, used;
        QCOMPARE(RecruitmentQueueFilter().GetWhere(expected), view->m_filter.GetWhere(used));
        QCOMPARE(used, expected);
        // The order is spelled out here because comparing two filters would not notice a change
        // made to both. The id comes last to settle equal rows.
        QCOMPARE(RecruitmentQueueFilter().GetOrderBy(),
                 QStringLiteral("[DocTemplate] ASC, [Applicant_Action].[VacancyRef] ASC, "
                                "[Applicant_Action].[ApplicantID] ASC, [Applicant_Action].[ID] ASC"));
        QVERIFY(f->messages.isEmpty());
    }
};

PERSONNEL_TEST(VRActionReportsTest)
#include "tst_VRActionReports.moc"
