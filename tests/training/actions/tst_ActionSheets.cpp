#include "CourseActionMaintSheet.h"
#include "DelegateActionMaintSheet.h"
#include "DelegateActionSet.h"
#include "DiariedCourseActionSet.h"
#include "LookupCombo.h"
#include "OtherUserProcess.h"
#include "TestMain.h"
#include "TrainingHarness.h"

#include <QTest>

using namespace CodeListHarness;
using namespace TrainingHarness;

namespace {

const QString kCourseQuestion =
    QStringLiteral("This action has already been added for this course. Do you wish to add it again?");
const QString kDelegateQuestion =
    QStringLiteral("This action has already been added for this delegate. Do you wish to add it again?");

} // namespace

// The course and delegate action sheets: an action belongs to the course or place the
// opening window gives, a second action of the same wording is added only when the user
// agrees, and a closed date is kept only while the action is closed.
class ActionSheetsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> fx;

    // Runs the sheet of the kind ("course" or "delegate") for the course (7) and employee 12,
    // positioned on the action with the id for "UPDATE"; body fills the page, then OK, and
    // Cancel when the sheet stays open. True when it saved.
    bool runSheet(const QString& kind, const QString& mode, std::function<void()> body, long id = 0, long course = 7)
    {
        whenUp<CMaintSheet>([body](CMaintSheet*) {
            if (body)
                body();
            press(IDOK);
            if (Sheet())
                press(IDCANCEL);
        });
        const bool add = mode == QLatin1String("ADD");
        if (kind == QLatin1String("course")) {
            CDiariedCourseActionSet set;
            OpenSet(add ? QString() : QStringLiteral("DiariedCourse_CourseAction WHERE DiariedCourseActionID = %1").arg(id),
                    &set);
            return add ? AddCourseAction(&set, course) : EditCourseAction(&set, course);
        }
        CDelegateActionSet set;
        OpenSet(add ? QString() : QStringLiteral("DelegatePlace_DelegateAction WHERE DelegateActionID = %1").arg(id),
                &set);
        return add ? AddDelegateAction(&set, course, 12) : EditDelegateAction(&set, course, 12);
    }

    static QString table(const QString& kind)
    {
        return kind == QLatin1String("course") ? QStringLiteral("DiariedCourse_CourseAction")
                                               : QStringLiteral("DelegatePlace_DelegateAction");
    }
    static QString wording(const QString& kind)
    {
        return kind == QLatin1String("course") ? QStringLiteral("Book Venue") : QStringLiteral("Send Confirmation");
    }

    // An action of the wording stored for course and employee.
    void existing(const QString& kind, long id, long course, long employee, bool closed = false)
    {
        if (kind == QLatin1String("course"))
            fx->exec(QStringLiteral("INSERT INTO DiariedCourse_CourseAction (DiariedCourseActionID, DiariedCourseID, "
                                    "Closed, ActionDate, DateClosed, CourseAction) VALUES (%1, %2, %3, #2025-05-01#, "
                                    "#2025-05-02#, '%4')")
                         .arg(id)
                         .arg(course)
                         .arg(closed ? "TRUE" : "FALSE", wording(kind)));
        else
            fx->exec(QStringLiteral("INSERT INTO DelegatePlace_DelegateAction (DelegateActionID, DiariedCourseID, "
                                    "EmployeeID, Closed, ActionDate, DateClosed, DelegateAction) VALUES (%1, %2, %3, "
                                    "%4, #2025-05-01#, #2025-05-02#, '%5')")
                         .arg(id)
                         .arg(course)
                         .arg(employee)
                         .arg(closed ? "TRUE" : "FALSE", wording(kind)));
    }

    static void chooseAction(const QString& action)
    {
        auto* combo = qobject_cast<CLookupCombo*>(control(CActionMainPage::IDC_ACTION));
        combo->setCurrentIndex(combo->findText(action));
    }

private slots:
    void init()
    {
        fx = std::make_unique<Fixture>();
        // The delegate whose actions the sheet saves on his place on course 7: it holds the
        // course and him, and finds his place. Course 8 has nobody on it.
        fx->exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname]) VALUES (12, 'Reed', 'Cy')"));
        fx->exec(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], "
                                "[StartDate], [EndDate], [Duration], [Status], [Type]) VALUES (7, 'FIRST', 'First', "
                                "#2025-06-02#, #2025-06-03#, 2, 'Scheduled', 'Ad Hoc'), (8, 'SECOND', 'Second', "
                                "#2025-06-02#, #2025-06-03#, 2, 'Scheduled', 'Ad Hoc')"));
        fx->exec(QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Status]) VALUES (7, 12, "
                                "'Scheduled')"));
    }
    void cleanup() { fx.reset(); }

    // The same wording on the same owner asks first; on another owner it does not.
    void sameActionAsksFirst_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<long>("course");   // of the action already stored
        QTest::addColumn<long>("employee"); // of the action already stored
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question"); // empty: none asked
        QTest::addColumn<long>("rows");        // of the owner afterwards
        QTest::newRow("course, yes") << "course" << 7L << 0L << int(IDYES) << kCourseQuestion << 2L;
        QTest::newRow("course, no") << "course" << 7L << 0L << int(IDNO) << kCourseQuestion << 1L;
        QTest::newRow("another course") << "course" << 8L << 0L << int(IDYES) << "" << 1L;
        QTest::newRow("delegate, yes") << "delegate" << 7L << 12L << int(IDYES) << kDelegateQuestion << 2L;
        QTest::newRow("delegate, no") << "delegate" << 7L << 12L << int(IDNO) << kDelegateQuestion << 1L;
        QTest::newRow("another delegate of the course") << "delegate" << 7L << 13L << int(IDYES) << "" << 1L;
    }
    void sameActionAsksFirst()
    {
        QFETCH(QString, kind);
        QFETCH(long, course);
        QFETCH(long, employee);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(long, rows);
        existing(kind, 0, course, employee);
        fx->answer = answer;
        const bool saved = runSheet(kind, QStringLiteral("ADD"), [kind] {
            fill({{CActionMainPage::IDC_ACTION_DATE, "02/06/2025"}});
            chooseAction(wording(kind));
        });
        QCOMPARE(saved, answer == IDYES);
        QCOMPARE(fx->messages, question.isEmpty() ? QStringList() : QStringList{question});
        const QString owner = kind == QLatin1String("course")
                                  ? QStringLiteral(" WHERE DiariedCourseID = 7")
                                  : QStringLiteral(" WHERE DiariedCourseID = 7 AND EmployeeID = 12");
        QCOMPARE(fx->count(table(kind) + owner), rows);
        if (saved) // the next key, and the owner the sheet was given
            QCOMPARE(fx->count(table(kind) + owner + QStringLiteral(" AND ActionDate = #2025-06-02# AND Closed = FALSE ") +
                               (kind == QLatin1String("course") ? "AND DiariedCourseActionID = 1"
                                                                : "AND DelegateActionID = 1")),
                     1L);
    }

    // Editing never asks, writes the owner given, and drops the closed date of an action
    // no longer closed; a wording no longer in use stays shown and kept.
    void editingAnAction_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("course") << "course";
        QTest::newRow("delegate") << "delegate";
    }
    void editingAnAction()
    {
        QFETCH(QString, kind);
        existing(kind, 3, 7, 12, true);
        fx->exec(QStringLiteral("UPDATE Valid%1Action SET InUse = FALSE WHERE %1Action = '%2'")
                     .arg(kind == QLatin1String("course") ? "Course" : "Delegate", wording(kind)));
        QString shown;
        bool enabledWhileClosed = false;
        bool enabledAfterClearing = true;
        QVERIFY(runSheet(kind, QStringLiteral("UPDATE"), [&] {
            shown = qobject_cast<CLookupCombo*>(control(CActionMainPage::IDC_ACTION))->currentText();
            enabledWhileClosed = control(CActionMainPage::IDC_DATE_CLOSED)->isEnabled();
            qobject_cast<QCheckBox*>(control(CActionMainPage::IDC_CLOSED))->click();
            enabledAfterClearing = control(CActionMainPage::IDC_DATE_CLOSED)->isEnabled();
        }, 3));
        QCOMPARE(shown, wording(kind));
        QVERIFY(enabledWhileClosed);
        QVERIFY(!enabledAfterClearing);
        QCOMPARE(fx->messages, QStringList());
        QCOMPARE(fx->count(table(kind) + QStringLiteral(" WHERE Closed = FALSE AND DateClosed IS NULL AND "
                                                        "DiariedCourseID = 7 AND %1Action = '%2'")
                                             .arg(kind == QLatin1String("course") ? "Course" : "Delegate", wording(kind))),
                 1L);
    }

    void refusedActions_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("actionDate");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::newRow("no action date") << "course" << "" << false << "" << "Invalid Action Date.";
        QTest::newRow("closed without a date") << "delegate" << "02/06/2025" << true << "" << "Invalid Closed Date.";
        QTest::newRow("no action in use") << "course" << "02/06/2025" << false
                                          << "UPDATE ValidCourseAction SET InUse = FALSE" << "Action must be entered";
    }
    void refusedActions()
    {
        QFETCH(QString, kind);
        QFETCH(QString, actionDate);
        QFETCH(bool, closed);
        QFETCH(QString, setup);
        QFETCH(QString, message);
        if (!setup.isEmpty())
            fx->exec(setup);
        QVERIFY(!runSheet(kind, QStringLiteral("ADD"), [&] {
            fill({{CActionMainPage::IDC_ACTION_DATE, actionDate}, {CActionMainPage::IDC_CLOSED, closed ? "1" : "0"}});
        }));
        QCOMPARE(fx->messages, QStringList{message});
        QCOMPARE(fx->count(table(kind)), 0L);
    }

    // Another user deletes the course, cancels it or takes the delegate off it while the sheet
    // stands: OK finds that under the course's hold and refuses in words, storing nothing.
    void ownerChangedWhileTheSheetStood_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<long>("course");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        const QString cancelled = QStringLiteral("Cannot add new action to a cancelled course.");
        QTest::newRow("course deleted") << "course" << 8L << "delete" << "This course no longer exists.";
        QTest::newRow("course cancelled") << "course" << 7L << "cancel" << cancelled;
        QTest::newRow("delegate taken off") << "delegate" << 7L << "remove" << "This delegate place no longer exists.";
        QTest::newRow("delegate's course cancelled") << "delegate" << 7L << "cancel" << cancelled;
    }
    void ownerChangedWhileTheSheetStood()
    {
        QFETCH(QString, kind);
        QFETCH(long, course);
        QFETCH(QString, change);
        QFETCH(QString, message);
        const QString connect = fx->app->GetDataSourceName();
        QString theirs;
        const bool saved = runSheet(
            kind, QStringLiteral("ADD"),
            [&] {
                fill({{CActionMainPage::IDC_ACTION_DATE, "02/06/2025"}});
                chooseAction(wording(kind));
                theirs = OtherUserProcess::Run(QStringLiteral("DelegateBookingTest"),
                                               QStringLiteral("anotherUserChangesACourse"),
                                               {connect, change, QString::number(course), QStringLiteral("12")});
            },
            0, course);
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QVERIFY(!saved);
        QCOMPARE(fx->messages, QStringList{message});
        QCOMPARE(fx->count(table(kind)), 0L);
    }
};

PERSONNEL_TEST(ActionSheetsTest)
#include "tst_ActionSheets.moc"
