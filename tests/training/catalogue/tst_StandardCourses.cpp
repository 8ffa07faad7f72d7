/*
 * Drives the standard course list and its maintenance sheet through the commands a user would
 * give, then compares the messages shown and the table rows left with what each case expects.
 * init() gives each test a new Fixture and list; most tests then insert rows straight by SQL and
 * call reopen(), since the open list does not follow such changes. A sheet is modal inside the
 * list's command, so the work on it is registered before the command runs. The helpers return just
 * the messages of their own command, which lets a test demand that nothing else was shown. A run
 * that acts as another user takes its data source and course from OtherUserProcess.
 */
#include "CatalogueHarness.h"
#include "LookupCombo.h"
#include "OtherUserProcess.h"
#include "Resources.h"
#include "SaveUnderWay.h"
#include "StandardCourseList.h"
#include "StandardCourseMaintSheet.h"
#include "TestMain.h"
#include "WriteCheck.h"

#include <QRadioButton>
#include <QTest>

using namespace CodeListHarness;
using namespace TrainingHarness;
using namespace CatalogueHarness;

namespace {

using Page = CStandardCourseMainPage;
using Answers = QMap<QString, int>;

// Sorted by code, so the expected lists must be written in code order: a course stored as AH1
// comes before FA1, one stored as HS1 after it.
const QString kCourses =
    QStringLiteral("SELECT CourseCode, Description FROM ValidStandardCourse ORDER BY CourseCode");
// Sorted by id, so the rows come back in the order in which a test numbered them, whatever their
// codes are.
const QString kDiary =
    QStringLiteral("SELECT CourseCode, Description FROM DiariedCourse ORDER BY DiariedCourseID");

} // namespace

// Standard courses: a code and a description belong to one course across the catalogue and
// the course diary, a new description reaches the diary with the course or not at all, and
// a course goes with its standard actions or not at all.
class StandardCoursesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> fx;
    // Works on the database that fx set up, so it must not outlive fx; cleanup() resets it first.
    std::unique_ptr<CStandardCourseList> list;

    // Writes the row directly, without the checks of the sheet, so a test can set up states that
    // the sheet would refuse. The open list shows it only after reopen().
    void standardCourse(const QString& code, const QString& description, const QString& provider = {},
                        bool inUse = true)
    {
        // The texts are passed to one arg() call, which fills all places in one pass; chained
        // calls would put a later value into a %1 or %2 that an earlier text happened to hold. q()
        // prepares texts with an apostrophe, such as O'R-1, for the quoted literals.
        fx->exec(QStringLiteral(
                     "INSERT INTO ValidStandardCourse (CourseCode, Description, Internal, Provider, "
                     "TrainerName, Duration, InUse) VALUES ('%1', '%2', FALSE, '%3', 'Ann Lee', 1.5, %4)")
                     .arg(q(code), q(description), q(provider), inUse ? "TRUE" : "FALSE"));
    }
    // A course of the diary; type and status are the stored words.
    void diaried(long id, const QString& code, const QString& description, const QString& type = "Ad Hoc",
                 const QString& status = "Scheduled")
    {
        // The id fills %1, after which the four texts fill %2 to %5 in one pass. Status comes
        // before type here, following the column list, although the parameters have them the other
        // way round.
        fx->exec(QStringLiteral(
                     "INSERT INTO DiariedCourse (DiariedCourseID, CourseCode, Description, StartDate, "
                     "EndDate, Duration, Status, Type) VALUES (%1, '%2', '%3', #2025-03-03#, #2025-03-03#, "
                     "1, '%4', '%5')")
                     .arg(id)
                     .arg(q(code), q(description), status, type));
    }
    // The row belongs to its course by the code alone. Action and days are fixed because the tests
    // only count these rows; the caller must pick an id that is still free.
    void courseAction(long id, const QString& code)
    {
        fx->exec(
            QStringLiteral("INSERT INTO StandardCourse_CourseAction (StandardCourseActionID, CourseCode, "
                           "CourseAction, Days) VALUES (%1, '%2', 'Book Venue', -5)")
                .arg(id)
                .arg(q(code)));
    }
    void delegateAction(long id, const QString& code)
    {
        fx->exec(
            QStringLiteral("INSERT INTO StandardCourse_DelegateAction (StandardDelegateActionID, CourseCode, "
                           "DelegateAction, Days) VALUES (%1, '%2', 'Send Confirmation', 2)")
                .arg(id)
                .arg(q(code)));
    }
    // Needed after rows were written by SQL, because the rows on show were read when the list was
    // opened. It also drops any selection made in the former list.
    void reopen()
    {
        list = std::make_unique<CStandardCourseList>();
        list->OnInitialUpdate();
    }
    // Looks for an exact match in the first column and gives -1 when the code is not listed, which
    // the delete tests use as proof that the row has gone. The edit and delete helpers pass the
    // result on unchecked, so their course must be listed.
    int rowOf(const QString& code)
    {
        for (int row = 0; row < list->GetListCtrl()->GetRowCount(); ++row)
            if (list->GetListCtrl()->GetCellText(row, 0) == code)
                return row;
        return -1;
    }

    // Runs the sheet that the command opens; body works on it, then OK, and Cancel when the
    // sheet stays open. The messages shown on the way.
    QStringList runSheet(void (CStandardCourseList::*command)(), std::function<void()> body)
    {
        // The fixture gathers messages over the whole test; remembering the count here lets mid()
        // return just those of this command.
        const qsizetype before = fx->messages.size();
        // Registered before the command is called, because the command opens the sheet modally and
        // comes back only when the sheet has closed.
        whenUp<CStandardCourseMaintSheet>([body](CStandardCourseMaintSheet*) {
            if (body)
                body();
            press(IDOK);
            // A sheet whose OK was refused is still open. Without this Cancel the command would
            // not return and the test would hang.
            if (Sheet())
                press(IDCANCEL);
        });
        (list.get()->*command)();
        return fx->messages.mid(before);
    }
    QStringList addCourse(const QString& code, const QString& description, const QString& duration = "1")
    {
        // Fills three fields only; provider, trainer and the rest keep what the sheet starts with.
        // The default duration of 1 lies within the accepted 0.01 to 365.
        return runSheet(&CStandardCourseList::OnAdd, [=] {
            fill({{Page::IDC_CODE, code},
                  {Page::IDC_DESCRIPTION, description},
                  {Page::IDC_DURATION, duration}});
        });
    }
    // A body that only reads controls, or an empty one, still ends in OK, so this also serves to
    // save a course without changing it.
    QStringList editCourse(const QString& code, std::function<void()> body)
    {
        list->GetListCtrl()->SelectRow(rowOf(code));
        return runSheet(&CStandardCourseList::OnEdit, std::move(body));
    }
    // Deleting opens no sheet, only message boxes, so nothing has to be registered first; the
    // answers set before the call decide how far it gets.
    QStringList deleteCourse(const QString& code)
    {
        const qsizetype before = fx->messages.size();
        list->GetListCtrl()->SelectRow(rowOf(code));
        list->OnDelete();
        return fx->messages.mid(before);
    }

private slots:
    void init()
    {
        // Lines are present only when this run plays the other user for another test. The fixture
        // is then built from the first line, and the early return keeps this run from inserting
        // the providers again into data that is not its own.
        if (const QStringList other = OtherUserProcess::Lines(); !other.isEmpty()) {
            fx = std::make_unique<Fixture>(other.at(0));
            reopen();
            return;
        }
        fx = std::make_unique<Fixture>();
        answerByText(*fx, {});
        // One provider in use and one out of use: a new course must offer the first and not the
        // second, while a stored course may keep the second.
        fx->exec(QStringLiteral(
            "INSERT INTO ValidTrainingProvider (Provider, InUse) VALUES ('Northgate Training', "
            "TRUE)"));
        fx->exec(QStringLiteral(
            "INSERT INTO ValidTrainingProvider (Provider, InUse) VALUES ('Old Provider', FALSE)"));
        reopen();
    }
    void cleanup()
    {
        // The list goes before the fixture whose database it works on.
        list.reset();
        fx.reset();
    }

    // Adding: a code or description that a standard course or a conference holds is
    // refused; one that an ad hoc course pairs with another description or code is offered
    // in that pairing, and taken only when the user agrees.
    void addingKeepsCodesAndDescriptionsUnique_data()
    {
        QTest::addColumn<QStringList>("diary"); // code|description|type per diaried course
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("shown"); // empty: nothing
        QTest::addColumn<QStringList>("stored");

        // What is left whenever the addition is refused or given up: just the course that the test
        // itself inserts.
        const QStringList standardOnly{"FA1|First Aid"};
        QTest::newRow("code of a standard course")
            << QStringList() << "FA1"
            << "Fire Safety" << int(IDOK) << LoadResString(189) << standardOnly;
        QTest::newRow("description of a standard course")
            << QStringList() << "FA2"
            << "First Aid" << int(IDOK) << LoadResString(192) << standardOnly;
        // FIRST AID must collide with the stored First Aid, so the comparison has to ignore letter
        // case.
        QTest::newRow("description in other letter case")
            << QStringList() << "FA2"
            << "FIRST AID" << int(IDOK) << LoadResString(192) << standardOnly;
        // Cancelling a conference does not free its code.
        QTest::newRow("code of a cancelled conference")
            << QStringList{"EXPO|Exhibition|Conference|Cancelled"} << "EXPO"
            << "Exhibition" << int(IDOK) << LoadResString(212) << standardOnly;
        QTest::newRow("description of a conference")
            << QStringList{"EXPO|Exhibition|Conference|Scheduled"} << "EXPO2"
            << "Exhibition" << int(IDOK) << LoadResString(213) << standardOnly;
        // The code wins here: FA9 is typed with First Aid Refresher, the question names First Aid
        // Basics, and after OK the course is stored as FA9 with First Aid Basics.
        QTest::newRow("ad hoc code, its description taken")
            << QStringList{"FA9|First Aid Basics|Ad Hoc|Completed"} << "FA9"
            << "First Aid Refresher" << int(IDOK) << LoadResString(190).arg("First Aid Basics")
            << QStringList{"FA1|First Aid", "FA9|First Aid Basics"};
        QTest::newRow("ad hoc code, question cancelled")
            << QStringList{"FA9|First Aid Basics|Ad Hoc|Completed"} << "FA9"
            << "First Aid Refresher" << int(IDCANCEL) << LoadResString(190).arg("First Aid Basics")
            << standardOnly;
        // The description wins here: MB1 is typed, the question names AH1, and after OK the course
        // is stored under AH1, which sorts before FA1.
        QTest::newRow("ad hoc description, its code taken")
            << QStringList{"AH1|Manager's Briefing|Ad Hoc|Scheduled"} << "MB1"
            << "Manager's Briefing" << int(IDOK) << LoadResString(191).arg("AH1")
            << QStringList{"AH1|Manager's Briefing", "FA1|First Aid"};
        QTest::newRow("ad hoc description, question cancelled")
            << QStringList{"AH1|Manager's Briefing|Ad Hoc|Scheduled"} << "MB1"
            << "Manager's Briefing" << int(IDCANCEL) << LoadResString(191).arg("AH1") << standardOnly;
        // Code and description match the diary's pairing exactly, so nothing is asked, even though
        // one of the two diary rows is ad hoc. The apostrophes in both texts also exercise the
        // quoting in the checks.
        QTest::newRow("the diary's own pairing")
            << QStringList{"O'R-1|Fire Officer's Duties|Standard|Scheduled",
                           "O'R-1|Fire Officer's Duties|Ad Hoc|Completed"}
            << "O'R-1"
            << "Fire Officer's Duties" << int(IDOK) << QString()
            << QStringList{"FA1|First Aid", "O'R-1|Fire Officer's Duties"};
        QTest::newRow("new to catalogue and diary")
            << QStringList{"FA9|First Aid Basics|Ad Hoc|Completed"} << "HS1"
            << "Health & Safety" << int(IDOK) << QString()
            << QStringList{"FA1|First Aid", "HS1|Health & Safety"};
        const QString typed = QString::fromLatin1(WriteCheck::kTypedText);
        // Place markers inside a typed text must be stored as they are; a statement filled in by
        // chained arg() calls would replace them with other values.
        QTest::newRow("description typed holding %1 and %3")
            << QStringList{"FA9|First Aid Basics|Ad Hoc|Completed"} << "HS2" << typed << int(IDOK) << QString()
            << QStringList{"FA1|First Aid", "HS2|" + typed};
    }
    void addingKeepsCodesAndDescriptionsUnique()
    {
        // QFETCH finds a column by the variable's name and checks its type, so both must agree
        // with the addColumn calls of the data function.
        QFETCH(QStringList, diary);
        QFETCH(QString, code);
        QFETCH(QString, description);
        QFETCH(int, answer);
        QFETCH(QString, shown);
        QFETCH(QStringList, stored);
        // The list is not reopened after this insert and so does not show FA1. The refusals
        // expected for FA1 must therefore come from the table, not from the rows on screen.
        standardCourse("FA1", "First Aid");
        long id = 0;
        for (const QString& course : diary) {
            // Each entry must hold four parts, in the order code, description, type, status; with
            // fewer, the indexes below would run past the end of the list.
            const QStringList c = course.split('|');
            diaried(++id, c[0], c[1], c[2], c[3]);
        }
        if (!shown.isEmpty())
            answerByText(*fx, {{shown, answer}});
        // Comparing the whole list also shows that the Cancel which closes a refused sheet adds no
        // message of its own.
        QCOMPARE(addCourse(code, description), shown.isEmpty() ? QStringList() : QStringList{shown});
        QCOMPARE(pairs(kCourses), stored);
        // The diary is never changed by adding to the catalogue.
        QCOMPARE(pairs(kDiary).size(), diary.size());
    }

    // Saving a course again checks its description against the others, changed or not.
    void updatingKeepsDescriptionsUnique_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("shown");
        // MB1 already has this description, yet the save is refused because the ad hoc course AH1
        // holds it too: the check does not pass over a description just because it was left alone.
        QTest::newRow("unchanged, an ad hoc course of another code has it")
            << "Manager's Briefing" << LoadResString(230);
        QTest::newRow("another standard course has it") << "First Aid" << LoadResString(231);
        QTest::newRow("free") << "Briefing for Managers" << QString();
    }
    void updatingKeepsDescriptionsUnique()
    {
        QFETCH(QString, description);
        QFETCH(QString, shown);
        standardCourse("FA1", "First Aid");
        standardCourse("MB1", "Manager's Briefing");
        diaried(1, "AH1", "Manager's Briefing");
        // Both courses and the diary row were inserted by SQL; without this MB1 would not be in
        // the list to be selected.
        reopen();
        QCOMPARE(editCourse("MB1",
                            [=] {
                                fill({{Page::IDC_DESCRIPTION, description}});
                            }),
                 shown.isEmpty() ? QStringList() : QStringList{shown});
        // MB1 sorts after FA1, so it is the last pair. After a refusal it must still have its old
        // description; in the unchanged case that equals what was typed, so there the message
        // alone tells the outcome.
        QCOMPARE(pairs(kCourses).last(),
                 QStringLiteral("MB1|") +
                     (shown.isEmpty() ? description : QStringLiteral("Manager's Briefing")));
    }

    // A new description reaches every diaried course of the code, whatever its status or
    // type, in the same save; a change of letter case is a change.
    void descriptionChangeReachesTheDiary_data()
    {
        QTest::addColumn<QString>("description");
        QTest::newRow("new words") << "Emergency First Aid";
        // First Aid to First aid: a comparison that ignores case would find nothing to pass on and
        // leave the diary with the old spelling.
        QTest::newRow("letter case only") << "First aid";
        QTest::newRow("with an apostrophe") << "First Aider's Course";
        QTest::newRow("typed holding %1 and %3") << QString::fromLatin1(WriteCheck::kTypedText);
    }
    void descriptionChangeReachesTheDiary()
    {
        QFETCH(QString, description);
        standardCourse("FA1", "First Aid");
        diaried(1, "FA1", "First Aid", "Standard", "Completed");
        diaried(2, "FA1", "First Aid", "Standard", "Cancelled");
        // A course of another code, there to show that the update is limited to FA1.
        diaried(3, "FS1", "Fire Safety", "Standard", "Scheduled");
        reopen();
        QCOMPARE(editCourse("FA1", [=] { fill({{Page::IDC_DESCRIPTION, description}}); }), QStringList());
        QCOMPARE(pairs(kCourses), QStringList{"FA1|" + description});
        QCOMPARE(pairs(kDiary), (QStringList{"FA1|" + description, "FA1|" + description, "FS1|Fire Safety"}));
        // Read without reopening, so the list itself must have taken over the new description
        // after the save.
        QCOMPARE(CodeListHarness::rowText(list->GetListCtrl(), 0), "FA1|" + description + "|Yes");
    }

    // When either half of the change is refused, neither is kept: the sheet says why and
    // stays open with what was typed.
    void refusedDescriptionChangeKeepsBoth_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::newRow("the diary refuses") << "diary";
        QTest::newRow("the course was changed meanwhile") << "course";
    }
    void refusedDescriptionChangeKeepsBoth()
    {
        QFETCH(QString, refusal);
        standardCourse("FA1", "First Aid");
        diaried(1, "FA1", "First Aid", "Standard", "Scheduled");
        reopen();
        // Set before the sheet opens, so the diary's half of the save fails while the course's
        // half would have been accepted.
        if (refusal == QLatin1String("diary"))
            refuse(*fx, "UPDATE", "DiariedCourse");
        QString typed;
        const QStringList shown = editCourse("FA1", [&] {
            fill({{Page::IDC_DESCRIPTION, "Emergency First Aid"}});
            // Runs while the sheet is open, so the stored row no longer matches what the sheet
            // read. The trainer is a field the user did not touch, which shows that a change to
            // the row elsewhere is enough to refuse the save. FA1 is the only course, so no WHERE
            // is needed.
            if (refusal == QLatin1String("course"))
                fx->exec(QStringLiteral("UPDATE ValidStandardCourse SET TrainerName = 'Bob Hart'"));
            // OK is pressed here rather than left to runSheet, because the typed text can be read
            // only after the refusal and before the sheet closes.
            press(IDOK);
            typed = qobject_cast<QLineEdit*>(control(Page::IDC_DESCRIPTION))->text();
            press(IDCANCEL);
        });
        // Only the number is checked, as the wording of the two refusals differs. One message also
        // means that the Cancel asked nothing.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(typed, QStringLiteral("Emergency First Aid"));
        QCOMPARE(pairs(kCourses), QStringList{"FA1|First Aid"});
        QCOMPARE(pairs(kDiary), QStringList{"FA1|First Aid"});
    }

    void requiredFieldsAndDuration_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no code") << ""
                                 << "Fire Safety"
                                 << "1"
                                 << "Course code must be entered.";
        QTest::newRow("no description") << "FS1"
                                        << ""
                                        << "1"
                                        << "Description must be entered.";
        QTest::newRow("no duration") << "FS1"
                                     << "Fire Safety"
                                     << "0"
                                     << "Please enter a number between 0.01 and 365.";
        // Both limits belong to the range: 0.01 and 365 are accepted, while 0 and 365.5 are
        // refused.
        QTest::newRow("shortest") << "FS1"
                                  << "Fire Safety"
                                  << "0.01"
                                  << "";
        QTest::newRow("longest") << "FS1"
                                 << "Fire Safety"
                                 << "365"
                                 << "";
        QTest::newRow("too long") << "FS1"
                                  << "Fire Safety"
                                  << "365.5"
                                  << "Please enter a number between 0.01 and 365.";
        // Text that is no number gets a message of its own, without the range.
        QTest::newRow("not a number") << "FS1"
                                      << "Fire Safety"
                                      << "two"
                                      << "Please enter a number.";
    }
    void requiredFieldsAndDuration()
    {
        QFETCH(QString, code);
        QFETCH(QString, description);
        QFETCH(QString, duration);
        QFETCH(QString, shown);
        QCOMPARE(addCourse(code, description, duration),
                 shown.isEmpty() ? QStringList() : QStringList{shown});
        // init() inserts no courses, so the table holds exactly the one just added, or none after
        // a refusal.
        QCOMPARE(fx->count("ValidStandardCourse"), shown.isEmpty() ? 1L : 0L);
        if (shown.isEmpty())
            QCOMPARE(CodeListHarness::rowText(list->GetListCtrl(), 0), code + "|" + description + "|Yes");
    }

    // A new course starts external and in use with the blank provider, which is stored as
    // the single space it is; a stored duration is shown as typed and saved again unchanged.
    void newCourseDefaults()
    {
        // Start values are the opposite of what is expected, so the checks fail if the body never
        // runs.
        bool external = false;
        bool inUse = false;
        QStringList providers;
        QCOMPARE(runSheet(&CStandardCourseList::OnAdd,
                          [&] {
                              external =
                                  qobject_cast<QRadioButton*>(control(Page::IDC_EXTERNAL))->isChecked();
                              inUse = qobject_cast<QCheckBox*>(control(Page::IDC_IN_USE))->isChecked();
                              auto* combo = qobject_cast<QComboBox*>(control(Page::IDC_PROVIDER));
                              for (int i = 0; i < combo->count(); ++i)
                                  providers << combo->itemText(i);
                              // The current choice is appended after the choices on offer, so the
                              // last entry of the list compared below is the selection, not a
                              // third provider.
                              providers << combo->currentText();
                              fill({{Page::IDC_CODE, "FS1"},
                                    {Page::IDC_DESCRIPTION, "Fire Safety"},
                                    {Page::IDC_DURATION, "0.01"}});
                          }),
                 QStringList());
        QVERIFY(external);
        QVERIFY(inUse);
        QCOMPARE(providers, (QStringList{" ", "Northgate Training", " "}));
        QCOMPARE(fx->count("ValidStandardCourse WHERE Provider = ' ' AND Internal = FALSE AND InUse = TRUE"),
                 1L);
        QString duration;
        // The body only reads the duration; the OK that follows must save the untouched course
        // without any message.
        QCOMPARE(
            editCourse("FS1",
                       [&] { duration = qobject_cast<QLineEdit*>(control(Page::IDC_DURATION))->text(); }),
            QStringList());
        QCOMPARE(duration, QStringLiteral("0.01"));
    }

    // A provider taken out of use still shows as the course's own, and a save without
    // changes keeps it; the code of a stored course cannot be changed.
    void storedProviderOutOfUseStays()
    {
        // init() stored this provider as out of use, so the sheet has to add it to the choices for
        // this course.
        standardCourse("FA1", "First Aid", "Old Provider");
        reopen();
        QString shown;
        bool codeReadOnly = false;
        QCOMPARE(editCourse("FA1",
                            [&] {
                                shown = qobject_cast<QComboBox*>(control(Page::IDC_PROVIDER))->currentText();
                                codeReadOnly =
                                    qobject_cast<QLineEdit*>(control(Page::IDC_CODE))->isReadOnly();
                                // Gives the save something to write. The final count asks for
                                // Internal = TRUE together with the old provider, so it fails both
                                // when nothing was saved and when the provider was lost.
                                qobject_cast<QRadioButton*>(control(Page::IDC_INTERNAL))->click();
                            }),
                 QStringList());
        QCOMPARE(shown, QStringLiteral("Old Provider"));
        QVERIFY(codeReadOnly);
        QCOMPARE(fx->count("ValidStandardCourse WHERE Provider = 'Old Provider' AND Internal = TRUE"), 1L);
    }

    // Deleting: standard actions go with the course once the user agrees; a course that the
    // diary or a training need names stays, after that question.
    void deleting_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("actions");
        QTest::addColumn<QString>("usedBy"); // statement that makes the course used, or empty
        // Answers message 304, which comes up only for a course with standard actions.
        QTest::addColumn<int>("actionsAnswer");
        QTest::addColumn<QList<int>>("shown"); // string ids
        QTest::addColumn<bool>("deleted");
        using Ids = QList<int>;
        // In these lists 304 comes first where there are actions; then follows either 259, the
        // question before the delete, or 258, the refusal of a course in use.
        QTest::newRow("unused, no actions") << "FA1" << false << "" << int(IDOK) << Ids{259} << true;
        QTest::newRow("unused, with actions") << "FA1" << true << "" << int(IDOK) << Ids{304, 259} << true;
        // Cancel at the first question ends the command: neither 259 nor 258 is reached.
        QTest::newRow("actions kept") << "FA1" << true << "" << int(IDCANCEL) << Ids{304} << false;
        // The question about the actions comes before the refusal, so the user may agree and still
        // be refused. A cancelled diary entry counts as use.
        QTest::newRow("diaried, with actions")
            << "FA1" << true
            << "INSERT INTO DiariedCourse (DiariedCourseID, CourseCode, Status) VALUES (1, '%1', "
               "'Cancelled')"
            << int(IDOK) << Ids{304, 258} << false;
        QTest::newRow("a standard training need names it")
            << "FA1" << false
            << "INSERT INTO ValidStandardTrainingNeed (TrainingNeed, CourseCode) VALUES ('Aid', '%1')"
            << int(IDOK) << Ids{258} << false;
        QTest::newRow("an employee's training need names it")
            << "FA1" << false
            << "INSERT INTO Employee_TrainingNeed (EmployeeID, TrainingNeed, CourseCode) VALUES (1, 'Aid', "
               "'%1')"
            << int(IDOK) << Ids{258} << false;
        QTest::newRow("apostrophe in the code, unused")
            << "O'R-1" << true << "" << int(IDOK) << Ids{304, 259} << true;
        QTest::newRow("apostrophe in the code, diaried")
            << "O'R-1" << false << "INSERT INTO DiariedCourse (DiariedCourseID, CourseCode) VALUES (1, '%1')"
            << int(IDOK) << Ids{258} << false;
    }
    void deleting()
    {
        QFETCH(QString, code);
        QFETCH(bool, actions);
        QFETCH(QString, usedBy);
        QFETCH(int, actionsAnswer);
        QFETCH(QList<int>, shown);
        QFETCH(bool, deleted);
        // A second course with an action of its own, which must survive every case; it shows that
        // a delete takes only the actions of its own code.
        standardCourse("AAA", "Another");
        standardCourse(code, "First Aid");
        courseAction(1, "AAA");
        if (actions) {
            courseAction(2, code);
            delegateAction(1, code);
        }
        if (!usedBy.isEmpty())
            fx->exec(usedBy.arg(q(code)));
        reopen();
        // Only the question about the actions gets a set answer. The question 259 is left to the
        // default, which lets the delete go ahead.
        answerByText(*fx, {{LoadResString(304), actionsAnswer}});
        QStringList expected;
        for (int id : shown)
            expected << LoadResString(id);
        QCOMPARE(deleteCourse(code), expected);
        QCOMPARE(fx->count(QStringLiteral("ValidStandardCourse WHERE CourseCode = '%1'").arg(q(code))),
                 deleted ? 0L : 1L);
        QCOMPARE(rowOf(code) < 0, deleted);
        // The course's own actions remain only if it had some and was not deleted. When the
        // actions are kept this is 1, so the course action table holds 2 rows with the one of AAA,
        // and the delegate table 1.
        const long actionsLeft = deleted || !actions ? 0 : 1;
        QCOMPARE(fx->count("StandardCourse_CourseAction"), 1 + actionsLeft);
        QCOMPARE(fx->count("StandardCourse_DelegateAction"), actionsLeft);
        // Only AAA is left, and the selection must have moved to it, so that a further command has
        // a row to work on.
        if (deleted)
            QCOMPARE(list->GetListCtrl()->GetSelectedRow(), 0);
    }

    // A delete that the database refuses part way keeps the course with all its actions, and
    // says why.
    void refusedDeleteKeepsTheCourseWhole()
    {
        standardCourse("FA1", "First Aid");
        courseAction(1, "FA1");
        delegateAction(1, "FA1");
        reopen();
        // Only the delete from the course table fails; the actions' tables accept theirs. Finding
        // the actions still there afterwards means that their removal was undone with it.
        refuse(*fx, "DELETE", "ValidStandardCourse");
        const QStringList shown = deleteCourse("FA1");
        // Two questions and then the reason, whose wording comes from the refusal and is therefore
        // not compared.
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.mid(0, 2), (QStringList{LoadResString(304), LoadResString(259)}));
        QCOMPARE(fx->count("ValidStandardCourse"), 1L);
        QCOMPARE(fx->count("StandardCourse_CourseAction"), 1L);
        QCOMPARE(fx->count("StandardCourse_DelegateAction"), 1L);
        QCOMPARE(rowOf("FA1"), 0);
    }

    // An in-use check that cannot run keeps the course: it might be in use.
    void unreadableInUseCheckKeepsTheCourse()
    {
        standardCourse("FA1", "First Aid");
        reopen();
        // With this table gone the check for training needs fails with an error instead of
        // counting zero.
        fx->exec(QStringLiteral("DROP TABLE [Employee_TrainingNeed]"));
        const QStringList shown = deleteCourse("FA1");
        QCOMPARE(shown.size(), 1);
        // The single message must not be the delete question: the command has to stop before it
        // offers a delete that it could not check.
        QVERIFY(shown.first() != LoadResString(259));
        QCOMPARE(fx->count("ValidStandardCourse"), 1L);
    }

    // A use another user makes while the delete's question stands keeps the course: the
    // delete counts again under its hold and refuses in the same words.
    void usedWhileTheDeleteQuestionStands_data()
    {
        QTest::addColumn<QString>("use");
        QTest::newRow("a course diaried") << "INSERT INTO DiariedCourse (DiariedCourseID, CourseCode) VALUES (1, 'FA1')";
        QTest::newRow("a standard need names it")
            << "INSERT INTO ValidStandardTrainingNeed (TrainingNeed, CourseCode) VALUES ('Aid', 'FA1')";
        QTest::newRow("an employee's need names it")
            << "INSERT INTO Employee_TrainingNeed (EmployeeID, TrainingNeed, CourseCode) VALUES (1, 'Aid', 'FA1')";
    }
    void usedWhileTheDeleteQuestionStands()
    {
        QFETCH(QString, use);
        standardCourse("FA1", "First Aid");
        reopen();
        QStringList shown;
        // A hook of its own instead of answerByText, because the other user's statement must run
        // at the very moment the question is up.
        SetMessageBoxHook([&](const QString& text, unsigned) {
            shown << text;
            if (text != LoadResString(259))
                return int(IDOK);
            // The question appears only after the first check found no use, so this row can be
            // noticed only by a second count after the answer Yes.
            fx->exec(use);
            return int(IDYES);
        });
        list->GetListCtrl()->SelectRow(rowOf("FA1"));
        list->OnDelete();
        // Replaces the hook above, which refers to local variables of this function and must not
        // be called once they are gone.
        answerByText(*fx, {});
        QCOMPARE(shown, (QStringList{LoadResString(259), LoadResString(258)}));
        QCOMPARE(fx->count("ValidStandardCourse WHERE CourseCode = 'FA1'"), 1L);
        QCOMPARE(rowOf("FA1"), 0);
    }

    // A use another user is saving as the delete runs keeps the course: the delete waits for
    // his save and refuses in the same words.
    void usedBySaveUnderWayAsTheDeleteRuns_data() { usedWhileTheDeleteQuestionStands_data(); }
    void usedBySaveUnderWayAsTheDeleteRuns()
    {
        // The test needs a delete that can start beside an unfinished save, which SQLite's single
        // write lock rules out.
        if (!TestDb::isPostgres())
            QSKIP("On SQLite the other user's save holds the write lock: the delete waits for it whole");
        QFETCH(QString, use);
        standardCourse("FA1", "First Aid");
        reopen();
        // Started before the delete on the same data source, so the use is already being written
        // when the command runs its checks.
        SaveUnderWay other(fx->app->GetDataSourceName(), use);
        QStringList shown;
        // Unlike the test before, the hook only answers; the use comes from the save started
        // above.
        SetMessageBoxHook([&](const QString& text, unsigned) {
            shown << text;
            return text == LoadResString(259) ? int(IDYES) : int(IDOK);
        });
        list->GetListCtrl()->SelectRow(rowOf("FA1"));
        list->OnDelete();
        other.ended();
        answerByText(*fx, {});
        // The question still comes up, so the first check did not see the unfinished save; the
        // refusal must come from the count made after the answer.
        QCOMPARE(shown, (QStringList{LoadResString(259), LoadResString(258)}));
        QCOMPARE(fx->count("ValidStandardCourse WHERE CourseCode = 'FA1'"), 1L);
        QCOMPARE(rowOf("FA1"), 0);
    }

    // Another user's delete of a standard course from his list, for the tests of windows that
    // stood meanwhile; nothing to do in a run of its own.
    void anotherUserDeletesACourse()
    {
        const QStringList other = OtherUserProcess::Lines();
        // Two lines are needed: the data source, which init() has already used, and the code of
        // the course to delete. A normal run has none and skips.
        if (other.size() != 2)
            QSKIP("The other user of a test whose standard course is deleted, run by it");
        deleteCourse(other.at(1));
        // Success is judged by the row leaving the list; the messages are printed on failure, as
        // they hold the reason for a refusal.
        QVERIFY2(rowOf(other.at(1)) < 0, qPrintable(fx->messages.join(QLatin1Char('|'))));
    }
};

// The class with Q_OBJECT stands in this source file, so the moc output has to be included after
// it to see its definition.
PERSONNEL_TEST(StandardCoursesTest)
#include "tst_StandardCourses.moc"
