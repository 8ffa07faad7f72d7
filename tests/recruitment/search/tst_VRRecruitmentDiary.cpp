#include "Control.h"
#include "RecruitmentViews.h"
#include "SearchWindowFixture.h"
#include "TestMain.h"
#include "UserEvent.h"
#include "VRApplicantActionsDiaryView.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The recruitment diary: the open applicant actions due by the date of the criteria the
// program holds for it, each window keeping the criteria it was opened with.
class VRRecruitmentDiaryTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SearchWindowFixture> fx;

    CVRApplicantActionsDiaryView* openDiary()
    {
        return fx->open<CVRApplicantActionsDiaryView>("CVRApplicantActionsDiaryView", 32922);
    }
    void addAction(long id, long applicant, const char* vacancy, const char* action, const char* date,
                   bool open, const char* owner = "HR")
    {
        fx->exec(QStringLiteral(
                     "INSERT INTO [Applicant_Action] ([ID], [Action], [ApplicantID], [VacancyRef], "
                     "[ActionDate], [ActionOwner], [Closed]) VALUES (%1, '%2', %3, '%4', #%5#, '%6', %7)")
                     .arg(id)
                     .arg(QLatin1String(action))
                     .arg(applicant)
                     .arg(QLatin1String(vacancy), QLatin1String(date), QLatin1String(owner),
                          open ? QStringLiteral("FALSE") : QStringLiteral("TRUE")));
    }
    // The action ids of the rows, in list order.
    static QList<quint32> ids(const CVRApplicantActionsDiaryView* view)
    {
        QList<quint32> found;
        for (int row = 0; row < view->GetList()->GetRowCount(); ++row)
            found << view->GetList()->GetRowData(row);
        return found;
    }

private slots:
    void init()
    {
        fx = std::make_unique<SearchWindowFixture>();
        fx->exec(QStringLiteral(
            "INSERT INTO [Vacancy] ([VacancyRef], [Post], [Status]) VALUES ('V1', 'Clerk', 'OPEN'), "
            "('V2', 'Driver', 'OPEN')"));
        fx->exec(
            QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Surname], [Forename], "
                           "[Rejected], [Accepted]) VALUES (1, 'V1', 'Cole', 'Ann', FALSE, FALSE), "
                           "(2, 'V2', 'Dunn', 'Bob', FALSE, FALSE), (3, 'V1', 'Ames', 'Cy', FALSE, FALSE)"));
        addAction(1, 2, "V2", "Interview", "2024-03-01", true, "BOSS");
        addAction(2, 1, "V1", "Letter", "2024-03-05", true);
        addAction(3, 3, "V1", "Call", "2024-03-01", true);
        addAction(4, 1, "V1", "Offer", "2024-03-06", true);
        addAction(5, 3, "V1", "Acknowledge", "2024-02-01", false);
        CVRActionFilter& criteria = RecruitmentDiaryFilter();
        criteria.Reset();
        criteria.ClosedState = 0;
        criteria.ActionDateTo = QStringLiteral("2024-03-05");
        criteria.SortColumns = {9, 2};
        criteria.Ascending = true;
    }
    void cleanup() { fx.reset(); }

    // The open actions up to the date, by date then action; the title shows the date.
    void listsOpenActionsUpToTheDate()
    {
        CVRApplicantActionsDiaryView* view = openDiary();
        QVERIFY(view);
        QCOMPARE(view->GetDocument()->GetTitle(),
                 QStringLiteral("Recruitment Diary Dates Until - 05/03/2024"));
        QCOMPARE(ids(view), (QList<quint32>{3, 1, 2}));
        const CTypedListCtrl* list = view->GetList();
        QCOMPARE(list->GetSelectedRow(), 0);
        const QStringList second = {list->GetCellText(1, 0), list->GetCellText(1, 1), list->GetCellText(1, 2),
                                    list->GetCellText(1, 3), list->GetCellText(1, 4)};
        QCOMPARE(second, (QStringList{"01/03/2024", "Interview", "V2", "(2) Dunn, Bob", "BOSS"}));
    }

    // A heading sorts by its column, again reverses; the Applicant column sorts by ID.
    void headingsSort()
    {
        CVRApplicantActionsDiaryView* view = openDiary();
        QVERIFY(view);
        QHeaderView* header = view->GetList()->header();
        const QList<std::pair<int, QList<quint32>>> clicks = {
            {3, {2, 1, 3}},                 // applicants 1, 2, 3 (Cole, Dunn, Ames)
            {3, {3, 1, 2}}, {1, {3, 1, 2}}, // Call, Interview, Letter
            {1, {2, 1, 3}}, {2, {}},        // V1, V1, V2
        };
        for (const auto& [column, order] : clicks) {
            emit header->sectionClicked(column);
            if (column == 2) {
                // Two rows share V1: only the vacancy order is fixed.
                QCOMPARE(view->GetList()->GetCellText(0, 2), QStringLiteral("V1"));
                QCOMPARE(view->GetList()->GetCellText(2, 2), QStringLiteral("V2"));
                continue;
            }
            QCOMPARE(ids(view), order);
        }
        QCOMPARE(view->GetFilter().SortColumns, QList<int>{4});
        // The program's criteria are not touched by a window's sorting.
        QCOMPARE(RecruitmentDiaryFilter().SortColumns, (QList<int>{9, 2}));
    }

    // Each window keeps the criteria it copied; all of them refill when recruitment data
    // changes or when asked to.
    void windowsKeepTheirCriteria()
    {
        CVRApplicantActionsDiaryView* first = openDiary();
        RecruitmentDiaryFilter().ActionDateTo = QStringLiteral("2024-03-06");
        CVRApplicantActionsDiaryView* second = openDiary();
        QVERIFY(first && second);
        QCOMPARE(ids(first).size(), 3);
        QCOMPARE(ids(second).size(), 4);
        QCOMPARE(second->GetDocument()->GetTitle(),
                 QStringLiteral("Recruitment Diary Dates Until - 06/03/2024"));

        addAction(6, 2, "V2", "Reminder", "2024-03-02", true);
        UpdateRecruitmentViews(nullptr);
        QCOMPARE(ids(first), (QList<quint32>{3, 1, 6, 2}));
        QCOMPARE(ids(second).size(), 5);

        addAction(7, 3, "V1", "Chase", "2024-01-02", true);
        PostUserMessage(first, CVRApplicantActionsDiaryView::kRefreshMessage);
        fx->settle();
        QCOMPARE(ids(first).first(), 7u);
        QCOMPARE(first->GetList()->GetSelectedRow(), 0);
    }

    // Applicant and Vacancy open the selected action's windows; without a row they say so.
    void opensTheActionsWindows()
    {
        CVRApplicantActionsDiaryView* view = openDiary();
        QVERIFY(view);
        view->GetList()->SelectRow(2); // action 2: applicant 1 on V1
        view->GetDlgItem<QPushButton>(CVRApplicantActionsDiaryView::IDC_APPLICANT)->click();
        view->GetDlgItem<QPushButton>(CVRApplicantActionsDiaryView::IDC_VACANCY)->click();
        QCOMPARE(fx->openKeys("CVRApplicantView"), QStringList{"APP1"});
        QCOMPARE(fx->openKeys("CVRVacancyView"), QStringList{"VAC V1"});

        RecruitmentDiaryFilter().ActionDateTo = QStringLiteral("2023-01-01");
        CVRApplicantActionsDiaryView* empty = openDiary();
        QVERIFY(empty);
        QCOMPARE(empty->GetList()->GetRowCount(), 0);
        fx->boxes->messages.clear();
        for (int id : {CVRApplicantActionsDiaryView::IDC_APPLICANT, CVRApplicantActionsDiaryView::IDC_VACANCY,
                       CVRApplicantActionsDiaryView::IDC_NARRATIVE})
            empty->GetDlgItem<QPushButton>(id)->click();
        QCOMPARE(fx->boxes->messages, QStringList(3, QStringLiteral("Please select a line.")));
    }

    // Narrative writes the edited narratives of the selected action back on OK, nothing on
    // Cancel.
    void narrativeWritesBack()
    {
        CVRApplicantActionsDiaryView* view = openDiary();
        QVERIFY(view);
        view->GetList()->SelectRow(1); // action 1
        for (const int button : {IDCANCEL, IDOK}) {
            QTimer::singleShot(0, [button] {
                QWidget* dialog = QApplication::activeModalWidget();
                QVERIFY(dialog);
                SetWindowText(FindControl(dialog, 1704), QStringLiteral("Phoned, will come"));
                qobject_cast<QPushButton*>(FindControl(dialog, button))->click();
            });
            view->GetDlgItem<QPushButton>(CVRApplicantActionsDiaryView::IDC_NARRATIVE)->click();
            QCOMPARE(
                fx->rows(QStringLiteral("SELECT [CreationNarrative] FROM [Applicant_Action] WHERE [ID] = 1")),
                QStringList{button == IDOK ? QStringLiteral("Phoned, will come") : QString()});
        }
        QCOMPARE(ids(view), (QList<quint32>{3, 1, 2}));
    }

    // Another user deletes the listed action and a newer action of another applicant has its
    // id (as ids once were given again): Narrative, Applicant and Vacancy find the action by
    // its id and the applicant the row read, say it is gone, open nothing and read the list
    // again; the newer action's narrative is untouched.
    void anActionDeletedSinceTheListWasRead()
    {
        for (const int button : {int(CVRApplicantActionsDiaryView::IDC_NARRATIVE),
                                 int(CVRApplicantActionsDiaryView::IDC_APPLICANT),
                                 int(CVRApplicantActionsDiaryView::IDC_VACANCY)}) {
            fx->exec(QStringLiteral("DELETE FROM [Applicant_Action] WHERE [ID] = 1"));
            addAction(1, 2, "V2", "Interview", "2024-03-01", true, "BOSS");
            CVRApplicantActionsDiaryView* view = openDiary();
            QVERIFY(view);
            view->GetList()->SelectRow(1); // action 1: applicant 2 on V2
            fx->exec(QStringLiteral("DELETE FROM [Applicant_Action] WHERE [ID] = 1"));
            addAction(1, 3, "V1", "Call", "2024-03-04", true);
            fx->exec(QStringLiteral("UPDATE [Applicant_Action] SET [CreationNarrative] = 'Theirs' WHERE [ID] = 1"));
            fx->boxes->messages.clear();
            bool shown = false;
            QTimer::singleShot(0, [&shown] {
                if (QWidget* dialog = QApplication::activeModalWidget()) {
                    shown = true;
                    SetWindowText(FindControl(dialog, 1704), QStringLiteral("Mine"));
                    qobject_cast<QPushButton*>(FindControl(dialog, IDOK))->click();
                }
            });
            view->GetDlgItem<QPushButton>(button)->click();
            QVERIFY(!shown);
            QCOMPARE(fx->boxes->messages, QStringList{QStringLiteral("This action has been deleted by another user.")});
            QCOMPARE(fx->openKeys("CVRApplicantView"), QStringList());
            QCOMPARE(fx->openKeys("CVRVacancyView"), QStringList());
            QCOMPARE(fx->rows(QStringLiteral("SELECT [CreationNarrative] FROM [Applicant_Action] WHERE [ID] = 1")),
                     QStringList{QStringLiteral("Theirs")});
            QCOMPARE(ids(view), (QList<quint32>{3, 1, 2}));
            QCOMPARE(view->GetList()->GetCellText(1, 3), QStringLiteral("(3) Ames, Cy"));
        }
    }
};

PERSONNEL_TEST(VRRecruitmentDiaryTest)
#include "tst_VRRecruitmentDiary.moc"
