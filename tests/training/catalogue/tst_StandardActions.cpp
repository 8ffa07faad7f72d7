#include "CatalogueHarness.h"
#include "EnterOnBoxes.h"
#include "LookupCombo.h"
#include "Resources.h"
#include "StandardActionCourseList.h"
#include "StandardActionCourseSet.h"
#include "StandardActionDelegateSet.h"
#include "StandardActionDlg.h"
#include "StandardActionMaintSheet.h"
#include "TestMain.h"

#include <QRadioButton>
#include <QTest>

using namespace CodeListHarness;
using namespace TrainingHarness;
using namespace CatalogueHarness;

namespace {

using Dlg = CStandardActionDlg;
using ActionSheet = CStandardActionMaintSheet;

const QString kCourseDuplicate =
    QStringLiteral("This Course Level Action has already been added. Do you wish to continue?");

// The rows of a standard action table as "id|course|action|days", by id.
template <class Set, class Id, class Action>
QStringList actionRows(Id Set::*id, Action Set::*action, const QString& idColumn)
{
    QStringList rows;
    Set set;
    if (OpenSet(set.GetDefaultSQL() + QStringLiteral(" ORDER BY ") + idColumn, &set, CRecordset::forwardOnly,
                CRecordset::readOnly))
        for (; !set.IsEOF(); set.MoveNext())
            rows << QStringLiteral("%1|%2|%3|%4")
                        .arg(set.*id)
                        .arg(set.m_CourseCode, set.*action)
                        .arg(set.m_Days);
    return rows;
}

QStringList courseRows()
{
    return actionRows(&CStandardActionCourseSet::m_StandardCourseActionID,
                      &CStandardActionCourseSet::m_CourseAction, QStringLiteral("[StandardCourseActionID]"));
}

QStringList delegateRows()
{
    return actionRows(&CStandardActionDelegateSet::m_StandardDelegateActionID,
                      &CStandardActionDelegateSet::m_DelegateAction,
                      QStringLiteral("[StandardDelegateActionID]"));
}

// The cells of every row of a page's list.
QStringList listed(CStandardActionCoursePage& page)
{
    QStringList rows;
    for (int row = 0; row < page.GetListCtrl()->GetRowCount(); ++row)
        rows << rowText(page.GetListCtrl(), row);
    return rows;
}

// Answers the action dialog that the page's command opens: the action (empty: as offered),
// before or after, the days; OK, and Cancel when the dialog stays open.
void answerDialog(const QString& action, bool before, const QString& days)
{
    whenUp<Dlg>([=](Dlg*) {
        if (!action.isEmpty())
            fill({{Dlg::IDC_ACTION, action}});
        qobject_cast<QRadioButton*>(control(before ? Dlg::IDC_BEFORE : Dlg::IDC_AFTER))->setChecked(true);
        fill({{Dlg::IDC_DAYS, days}});
        press(IDOK);
        if (qobject_cast<Dlg*>(QApplication::activeModalWidget()))
            press(IDCANCEL);
    });
}

void add(CStandardActionCoursePage& page, const QString& action, bool before, const QString& days)
{
    answerDialog(action, before, days);
    page.OnAdd();
}

void update(CStandardActionCoursePage& page, int row, bool before, const QString& days)
{
    page.GetListCtrl()->SelectRow(row);
    answerDialog({}, before, days);
    page.OnUpdate();
}

void remove(CStandardActionCoursePage& page, int row)
{
    page.GetListCtrl()->SelectRow(row);
    page.OnDelete();
}

} // namespace

// Standard actions: every change of the sheet stays in memory until OK writes them in the
// order they were made, in one transaction; Cancel writes nothing.
class StandardActionsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> fx;
    std::unique_ptr<CStandardActionCourseList> list;

    // Opens the sheet of the course; body works on it, then OK unless the body closed it,
    // and Cancel (answered Yes) when it stays open. The messages shown on the way.
    QStringList editActions(const QString& code, std::function<void(ActionSheet*)> body)
    {
        const qsizetype before = fx->messages.size();
        whenUp<ActionSheet>([body](ActionSheet* sheet) {
            body(sheet);
            press(IDOK);
            if (Sheet())
                press(IDCANCEL);
        });
        for (int row = 0; row < list->GetListCtrl()->GetRowCount(); ++row)
            if (list->GetListCtrl()->GetCellText(row, 0) == code)
                list->GetListCtrl()->SelectRow(row);
        list->OnEdit();
        return fx->messages.mid(before);
    }

private slots:
    void init()
    {
        fx = std::make_unique<Fixture>();
        answerByText(*fx, {});
        for (const char* sql : {"INSERT INTO ValidStandardCourse (CourseCode, Description, InUse) VALUES "
                                "('FA1', 'First Aid', TRUE)",
                                "INSERT INTO ValidStandardCourse (CourseCode, Description, InUse) VALUES "
                                "('MGT', 'Management', FALSE)",
                                "INSERT INTO StandardCourse_CourseAction (StandardCourseActionID, "
                                "CourseCode, CourseAction, Days) VALUES "
                                "(1, 'MGT', 'Confirm Trainer', -5)",
                                "INSERT INTO StandardCourse_CourseAction (StandardCourseActionID, "
                                "CourseCode, CourseAction, Days) VALUES "
                                "(2, 'FA1', 'Book Venue', -10)",
                                "INSERT INTO StandardCourse_CourseAction (StandardCourseActionID, "
                                "CourseCode, CourseAction, Days) VALUES "
                                "(3, 'FA1', 'Order Materials', -5)",
                                "INSERT INTO StandardCourse_DelegateAction (StandardDelegateActionID, "
                                "CourseCode, DelegateAction, Days) "
                                "VALUES (1, 'FA1', 'Send Confirmation', -5)",
                                "INSERT INTO StandardCourse_DelegateAction (StandardDelegateActionID, "
                                "CourseCode, DelegateAction, Days) "
                                "VALUES (2, 'MGT', 'Send Pre-course Work', -3)"})
            fx->exec(QString::fromLatin1(sql));
        list = std::make_unique<CStandardActionCourseList>();
        list->OnInitialUpdate();
    }
    void cleanup()
    {
        list.reset();
        fx.reset();
    }

    // Every standard course is offered, in use or not, for its actions only.
    void listOffersEveryCourse()
    {
        QCOMPARE(rowText(list->GetListCtrl(), 0), QStringLiteral("FA1|First Aid|Yes"));
        QCOMPARE(rowText(list->GetListCtrl(), 1), QStringLiteral("MGT|Management|No"));
        QVERIFY(!list->GetDlgItem(CBaseList::IDC_ADD));
        QVERIFY(!list->GetDlgItem(CBaseList::IDC_DELETE));
    }

    // Adds, changes and removals on both tabs are written in the order they were made: a
    // row removed before an addition frees its id for it, the later of two changes wins, and
    // a row added and removed again is never written.
    void changesAreWrittenInOrderOnOK()
    {
        QStringList delegateTab;
        QStringList courseTab;
        const QStringList shown = editActions("FA1", [&](ActionSheet* sheet) {
            CStandardActionCoursePage& page = sheet->m_coursePage;
            remove(page, 1);                              // Order Materials, id 3
            add(page, "Collect Evaluations", false, "2"); // takes id 3
            add(page, "Send Joining Instructions", true, "1");
            update(page, 2, false, "4");        // still to be added
            add(page, "Book Venue", true, "0"); // a second Book Venue
            remove(page, 3);                    // never written
            update(page, 0, false, "1");
            update(page, 0, true, "7"); // the later change wins
            sheet->SetActivePage(1);
            delegateTab = listed(sheet->m_delegatePage);
            add(sheet->m_delegatePage, "Obtain Evaluation", false, "3");
            courseTab = listed(page);
        });
        QCOMPARE(courseTab, (QStringList{"Book Venue|7|Before", "Collect Evaluations|2|After",
                                         "Send Joining Instructions|4|After"}));
        QCOMPARE(shown, QStringList{kCourseDuplicate});
        QCOMPARE(delegateTab, QStringList{"Send Confirmation|5|Before"});
        QCOMPARE(courseRows(),
                 (QStringList{"1|MGT|Confirm Trainer|-5", "2|FA1|Book Venue|-7",
                              "3|FA1|Collect Evaluations|2", "4|FA1|Send Joining Instructions|4"}));
        QCOMPARE(delegateRows(), (QStringList{"1|FA1|Send Confirmation|-5", "2|MGT|Send Pre-course Work|-3",
                                              "3|FA1|Obtain Evaluation|3"}));
        QCOMPARE(fx->count("StandardCourse_CourseAction WHERE EventType IS NULL"), 4L);
    }

    // Cancel writes nothing: it asks first when there are changes, and keeps the sheet open
    // when the user says No.
    void cancelWritesNothing_data()
    {
        QTest::addColumn<QString>("changes");
        QTest::addColumn<bool>("asked");
        QTest::newRow("no changes") << "" << false;
        QTest::newRow("added and removed again") << "add remove" << false;
        QTest::newRow("added") << "add" << true;
        QTest::newRow("removed") << "remove" << true;
        QTest::newRow("changed on the delegate tab") << "delegate" << true;
    }
    void cancelWritesNothing()
    {
        QFETCH(QString, changes);
        QFETCH(bool, asked);
        const QStringList courseBefore = courseRows();
        const QStringList delegateBefore = delegateRows();
        const QString question = LoadResString(306);
        bool stayedOpen = false;
        bool closed = false;
        const QStringList shown = editActions("FA1", [&](ActionSheet* sheet) {
            CStandardActionCoursePage& page = sheet->m_coursePage;
            if (changes.contains("add"))
                add(page, "Collect Evaluations", false, "2");
            if (changes.contains("remove"))
                remove(page, page.GetListCtrl()->GetRowCount() - 1);
            if (changes == "delegate") {
                sheet->SetActivePage(1);
                update(sheet->m_delegatePage, 0, false, "9");
            }
            answerByText(*fx, {{question, IDNO}});
            press(IDCANCEL);
            stayedOpen = Sheet() != nullptr;
            answerByText(*fx, {{question, IDYES}});
            press(IDCANCEL);
            closed = Sheet() == nullptr;
        });
        QCOMPARE(shown, asked ? (QStringList{question, question}) : QStringList());
        QCOMPARE(stayedOpen, asked);
        QVERIFY(closed);
        QCOMPARE(courseRows(), courseBefore);
        QCOMPARE(delegateRows(), delegateBefore);
    }

    // Escape on a sheet with changes asks "Do you wish to cancel?"; Enter, its default,
    // keeps the sheet as it was, and OK then writes the change.
    void escapeThenEnterKeepsTheChanges()
    {
        const QString question = LoadResString(306);
        QStringList shown;
        bool stayedOpen = false;
        editActions("FA1", [&](ActionSheet* sheet) {
            add(sheet->m_coursePage, "Collect Evaluations", false, "2");
            SetMessageBoxHook({});
            shown = PressEnterOnBoxes([&] {
                QTest::keyClick(sheet, Qt::Key_Escape);
                QCoreApplication::processEvents();
            });
            answerByText(*fx, {});
            stayedOpen = Sheet() != nullptr;
        });
        QCOMPARE(shown, QStringList{question});
        QVERIFY(stayedOpen);
        QVERIFY2(courseRows().contains(QStringLiteral("4|FA1|Collect Evaluations|2")), qPrintable(courseRows().join(u',')));
    }

    // The direction is the sign of the days; the start day itself counts as before.
    void directionIsTheSignOfTheDays_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<QString>("days");
        QTest::addColumn<long>("stored");
        QTest::addColumn<QString>("listedAs");
        QTest::newRow("before") << true << "3" << -3L << "3|Before";
        QTest::newRow("after") << false << "3" << 3L << "3|After";
        QTest::newRow("start day, after") << false << "0" << 0L << "0|Before";
        QTest::newRow("a year before") << true << "365" << -365L << "365|Before";
    }
    void directionIsTheSignOfTheDays()
    {
        QFETCH(bool, before);
        QFETCH(QString, days);
        QFETCH(long, stored);
        QFETCH(QString, listedAs);
        QString row;
        QCOMPARE(editActions("FA1",
                             [&](ActionSheet* sheet) {
                                 add(sheet->m_coursePage, "Collect Evaluations", before, days);
                                 row = listed(sheet->m_coursePage).last();
                             }),
                 QStringList());
        QCOMPARE(row, "Collect Evaluations|" + listedAs);
        QCOMPARE(
            fx->count(QStringLiteral("StandardCourse_CourseAction WHERE CourseAction = 'Collect Evaluations' "
                                     "AND Days = %1")
                          .arg(stored)),
            1L);
        // Opened again, the dialog shows the direction the row was listed with.
        bool beforeShown = false;
        editActions("FA1", [&](ActionSheet* sheet) {
            CTypedListCtrl* rows = sheet->m_coursePage.GetListCtrl();
            for (int r = 0; r < rows->GetRowCount(); ++r)
                if (rows->GetCellText(r, 0) == QLatin1String("Collect Evaluations"))
                    rows->SelectRow(r);
            whenUp<Dlg>([&](Dlg*) {
                beforeShown = qobject_cast<QRadioButton*>(control(Dlg::IDC_BEFORE))->isChecked();
                press(IDCANCEL);
            });
            sheet->m_coursePage.OnUpdate();
        });
        QCOMPARE(beforeShown, listedAs.endsWith("Before"));
    }

    void tooManyDaysAreRefused()
    {
        const QStringList shown = editActions(
            "FA1", [](ActionSheet* sheet) { add(sheet->m_coursePage, "Collect Evaluations", true, "366"); });
        QCOMPARE(shown, QStringList{"Please enter an integer between 0 and 365."});
        QCOMPARE(fx->count("StandardCourse_CourseAction WHERE CourseAction = 'Collect Evaluations'"), 0L);
    }

    // Adding an action the course has already needs the user's agreement.
    void duplicateNeedsAgreement_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<long>("rows");
        QTest::newRow("yes") << int(IDYES) << 2L;
        QTest::newRow("no") << int(IDNO) << 1L;
    }
    void duplicateNeedsAgreement()
    {
        QFETCH(int, answer);
        QFETCH(long, rows);
        answerByText(*fx, {{kCourseDuplicate, answer}});
        QCOMPARE(
            editActions("FA1", [](ActionSheet* sheet) { add(sheet->m_coursePage, "Book Venue", true, "2"); }),
            QStringList{kCourseDuplicate});
        QCOMPARE(fx->count("StandardCourse_CourseAction WHERE CourseAction = 'Book Venue'"), rows);
    }

    // An action taken out of use still shows, fixed, when its row is changed; with no
    // action in use there is nothing to choose and OK is disabled.
    void actionsOutOfUse()
    {
        fx->exec(
            QStringLiteral("UPDATE ValidCourseAction SET InUse = FALSE WHERE CourseAction = 'Book Venue'"));
        fx->exec(QStringLiteral("UPDATE ValidDelegateAction SET InUse = FALSE"));
        QString shownAction;
        bool actionEnabled = true;
        int delegateChoices = -1;
        bool okEnabled = true;
        editActions("FA1", [&](ActionSheet* sheet) {
            sheet->m_coursePage.GetListCtrl()->SelectRow(0);
            whenUp<Dlg>([&](Dlg*) {
                auto* combo = qobject_cast<QComboBox*>(control(Dlg::IDC_ACTION));
                shownAction = combo->currentText();
                actionEnabled = combo->isEnabled();
                fill({{Dlg::IDC_DAYS, "12"}});
                press(IDOK);
            });
            sheet->m_coursePage.OnUpdate();
            sheet->SetActivePage(1);
            whenUp<Dlg>([&](Dlg*) {
                delegateChoices = qobject_cast<QComboBox*>(control(Dlg::IDC_ACTION))->count();
                okEnabled = control(IDOK)->isEnabled();
                press(IDCANCEL);
            });
            sheet->m_delegatePage.OnAdd();
        });
        QCOMPARE(shownAction, QStringLiteral("Book Venue"));
        QVERIFY(!actionEnabled);
        QCOMPARE(delegateChoices, 0);
        QVERIFY(!okEnabled);
        QCOMPARE(fx->count("StandardCourse_CourseAction WHERE StandardCourseActionID = 2 AND Days = -12"),
                 1L);
    }

    // A change the database refuses stops the whole save: the other tab's changes and those
    // before it are not kept either, and the user is told why.
    void refusedChangeKeepsNothing()
    {
        const QStringList courseBefore = courseRows();
        const QStringList delegateBefore = delegateRows();
        refuse(*fx, "INSERT", "StandardCourse_DelegateAction");
        const QStringList shown = editActions("FA1", [](ActionSheet* sheet) {
            remove(sheet->m_coursePage, 0);
            add(sheet->m_coursePage, "Collect Evaluations", false, "2");
            sheet->SetActivePage(1);
            add(sheet->m_delegatePage, "Obtain Evaluation", false, "3");
        });
        // The refusal, then the question of the Cancel that the open sheet needed.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.last(), LoadResString(306));
        QCOMPARE(courseRows(), courseBefore);
        QCOMPARE(delegateRows(), delegateBefore);
    }

    // Rows that another user removed while the sheet was open are neither changed nor
    // deleted again; the rest of the changes are written.
    void rowsGoneMeanwhileAreSkipped()
    {
        QCOMPARE(editActions("FA1",
                             [this](ActionSheet* sheet) {
                                 update(sheet->m_coursePage, 0, false, "1");
                                 remove(sheet->m_coursePage, 1);
                                 add(sheet->m_coursePage, "Collect Evaluations", false, "2");
                                 fx->exec(QStringLiteral(
                                     "DELETE FROM StandardCourse_CourseAction WHERE CourseCode = "
                                     "'FA1'"));
                             }),
                 QStringList());
        QCOMPARE(courseRows(), (QStringList{"1|MGT|Confirm Trainer|-5", "2|FA1|Collect Evaluations|2"}));
    }

    void nothingSelected()
    {
        const QStringList shown = editActions("FA1", [](ActionSheet* sheet) {
            sheet->m_coursePage.GetListCtrl()->clearSelection();
            sheet->m_coursePage.GetListCtrl()->setCurrentItem(nullptr);
            sheet->m_coursePage.OnUpdate();
            sheet->m_coursePage.OnDelete();
        });
        QCOMPARE(shown, (QStringList{"Please select a line", "Please select a line"}));
        QCOMPARE(fx->count("StandardCourse_CourseAction WHERE CourseCode = 'FA1'"), 2L);
    }
};

PERSONNEL_TEST(StandardActionsTest)
#include "tst_StandardActions.moc"
