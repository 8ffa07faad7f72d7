#include "CodeReferences.h"
#include "CourseChanges.h"
#include "LockAtThePause.h"
#include "NeedCourse.h"
#include "OtherUserProcess.h"
#include "PickNameDlg.h"
#include "Resources.h"
#include "StandardTrainingNeedList.h"
#include "StandardTrainingNeedMaintSheet.h"
#include "TabSet.h"
#include "TNAProfileList.h"
#include "TNAProfileMaintSheet.h"
#include "TestMain.h"
#include "NeedsHarness.h"
#include "TrainingHarness.h"

#include <QListWidget>
#include <QTest>

using namespace CodeListHarness;
using namespace TrainingHarness;
using namespace NeedsHarness;

// The standard training needs and TNA profiles: names unique across the catalogue and the
// employees' ad hoc needs, a changed course reaching the employees' needs, members written
// with the profile, and nothing deleted that is still used.
class TrainingNeedCatalogueTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> fx;

    static QString quoted(const QString& text) { return QString(text).replace("'", "''"); }
    void standardNeed(const QString& name, const QString& code)
    {
        fx->exec(QStringLiteral("INSERT INTO ValidStandardTrainingNeed (TrainingNeed, CourseCode, InUse) VALUES "
                                "('%1', %2, TRUE)")
                     .arg(quoted(name), code.isEmpty() ? QStringLiteral("NULL") : "'" + code + "'"));
    }
    // The need of an employee who is there: a change that reaches his needs holds him.
    void employeeNeed(long empid, const QString& name, const QString& code, const QString& status)
    {
        fx->exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname]) SELECT %1, 'Needs' WHERE NOT EXISTS "
                                "(SELECT 1 FROM [Employee] WHERE [empid] = %1)")
                     .arg(empid));
        fx->exec(QStringLiteral("INSERT INTO Employee_TrainingNeed (EmployeeID, TrainingNeed, CourseCode, Status) "
                                "VALUES (%1, '%2', '%3', '%4')")
                     .arg(empid)
                     .arg(quoted(name), code, status));
    }
    QString value(const QString& sql)
    {
        const QStringList values = ListFromQuery(sql);
        return values.size() > 1 ? values.at(1) : QString();
    }

    // Runs the sheet that the list's command opens: body on it, then OK, then Cancel when it
    // stays open. The messages shown on the way.
    template <class Sheet> QStringList onSheet(const std::function<void()>& command, std::function<void()> body)
    {
        const qsizetype before = fx->messages.size();
        whenUp<Sheet>([body](Sheet*) {
            body();
            press(IDOK);
            if (TrainingHarness::Sheet())
                press(IDCANCEL);
        });
        command();
        return fx->messages.mid(before);
    }

private slots:
    void init()
    {
        fx = std::make_unique<Fixture>();
        fx->exec(QStringLiteral("INSERT INTO ValidStandardCourse (CourseCode, Description, InUse) VALUES "
                                "('FA', 'First Aid', TRUE), ('OLD', 'Retired Course', FALSE)"));
        fx->exec(QStringLiteral("INSERT INTO DiariedCourse (DiariedCourseID, CourseCode, Description, Type) VALUES "
                                "(1, 'ADHOC1', 'Forklift Refresher', 'Ad Hoc'), (2, 'CONF', 'Safety Expo', "
                                "'Conference'), (3, 'FA', 'First Aid', 'Standard')"));
    }
    void cleanup() { fx.reset(); }

    // A new need's name may be neither a standard need's nor an employee's ad hoc need's
    // (whoever holds it, and whatever quotes it holds); the name is then kept as typed.
    void newNeedNamesAreUnique_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("standard need") << "Fire Safety" << LoadResString(246);
        QTest::newRow("standard need, other case") << "FIRE SAFETY" << LoadResString(246);
        QTest::newRow("ad hoc need") << "Driver's CPC" << LoadResString(247);
        QTest::newRow("empty") << "" << "Training need must be entered.";
        QTest::newRow("new") << "O'Brien's Method" << "";
    }
    void newNeedNamesAreUnique()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        standardNeed(QStringLiteral("Fire Safety"), QString());
        employeeNeed(9, QStringLiteral("Driver's CPC"), QString(), QStringLiteral("Outstanding"));
        CStandardTrainingNeedList list;
        list.OnInitialUpdate();
        const QStringList messages = onSheet<CStandardTrainingNeedMaintSheet>(
            [&] { list.OnAdd(); }, [name] { fill({{CStandardTrainingNeedMainPage::IDC_NEED, name}}); });
        QCOMPARE(messages, shown.isEmpty() ? QStringList() : QStringList{shown});
        QCOMPARE(fx->count(QStringLiteral("ValidStandardTrainingNeed")), shown.isEmpty() ? 2L : 1L);
        if (shown.isEmpty()) {
            QCOMPARE(rowText(list.GetListCtrl(), 1), name + QStringLiteral("||Yes"));
            QCOMPARE(fx->count(QStringLiteral("ValidStandardTrainingNeed WHERE TrainingNeed = '%1' AND CourseCode IS "
                                              "NULL")
                                   .arg(quoted(name))),
                     1L);
        }
    }

    // The course types list their courses: standard ones in use, or the record's own; ad hoc
    // and conference courses of the diary. A type without a code is refused.
    void courseTypesListTheirCourses_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("none") << int(NeedCourse::IDC_NONE) << QStringList();
        QTest::newRow("standard") << int(NeedCourse::IDC_STANDARD) << QStringList{"FA"};
        QTest::newRow("non-standard") << int(NeedCourse::IDC_NON_STANDARD) << QStringList{"ADHOC1", "CONF"};
    }
    void courseTypesListTheirCourses()
    {
        QFETCH(int, button);
        QFETCH(QStringList, codes);
        CStandardTrainingNeedList list;
        list.OnInitialUpdate();
        QStringList listed;
        bool enabled = false;
        onSheet<CStandardTrainingNeedMaintSheet>([&] { list.OnAdd(); },
                                                 [&] {
                                                     fill({{CStandardTrainingNeedMainPage::IDC_NEED, "Need"}});
                                                     click(button);
                                                     auto* combo = qobject_cast<QComboBox*>(control(NeedCourse::IDC_CODE));
                                                     for (int i = 0; i < combo->count(); ++i)
                                                         listed << combo->itemText(i);
                                                     enabled = combo->isEnabled();
                                                 });
        QCOMPARE(listed, codes);
        QCOMPARE(enabled, !codes.isEmpty());
        QCOMPARE(value(QStringLiteral("SELECT CourseCode FROM ValidStandardTrainingNeed")),
                 codes.isEmpty() ? QString() : codes.first());
    }

    // Editing a need whose course is no longer in use opens on that course; a new course
    // reaches every employee need of that name, outstanding and completed, in the same save.
    void changedCourseReachesTheEmployees()
    {
        standardNeed(QStringLiteral("Safety"), QStringLiteral("OLD"));
        employeeNeed(1, QStringLiteral("Safety"), QStringLiteral("OLD"), QStringLiteral("Outstanding"));
        employeeNeed(2, QStringLiteral("Safety"), QStringLiteral("OLD"), QStringLiteral("Completed"));
        employeeNeed(2, QStringLiteral("Other"), QStringLiteral("OLD"), QStringLiteral("Outstanding"));
        CStandardTrainingNeedList list;
        list.OnInitialUpdate();
        QString shownCode;
        bool nameReadOnly = false;
        const QStringList messages =
            onSheet<CStandardTrainingNeedMaintSheet>([&] { list.OnEdit(); }, [&] {
                shownCode = qobject_cast<QComboBox*>(control(NeedCourse::IDC_CODE))->currentText();
                nameReadOnly = qobject_cast<QLineEdit*>(control(CStandardTrainingNeedMainPage::IDC_NEED))->isReadOnly();
                fill({{NeedCourse::IDC_CODE, "FA"}});
            });
        QCOMPARE(messages, QStringList());
        QCOMPARE(shownCode, QStringLiteral("OLD"));
        QVERIFY(nameReadOnly);
        QCOMPARE(fx->count(QStringLiteral("Employee_TrainingNeed WHERE TrainingNeed = 'Safety' AND CourseCode = 'FA'")),
                 2L);
        QCOMPARE(fx->count(QStringLiteral("Employee_TrainingNeed WHERE TrainingNeed = 'Other' AND CourseCode = 'OLD'")),
                 1L);
        QCOMPARE(rowText(list.GetListCtrl(), 0), QStringLiteral("Safety|FA|Yes"));
    }

    // A new course holds the need before it reaches the employees' needs: another user's save
    // that gives the need to one more employee, reading its course under a hold of the need,
    // then either has stored its row before the rewrite (which reaches it) or waits for this
    // save and reads the new course. Another user who tries at the moment between the
    // rewrite and the write of the need finds it held.
    void aChangedCourseHoldsTheNeedBeforeTheEmployeesNeeds()
    {
        standardNeed(QStringLiteral("Safety"), QStringLiteral("OLD"));
        employeeNeed(1, QStringLiteral("Safety"), QStringLiteral("OLD"), QStringLiteral("Outstanding"));
        CStandardTrainingNeedList list;
        list.OnInitialUpdate();
        LockAtThePause another(fx->app->GetDataSourceName(), QStringLiteral("[ValidStandardTrainingNeed]"),
                               QStringLiteral("[TrainingNeed] = 'Safety'"));
        const QStringList messages = onSheet<CStandardTrainingNeedMaintSheet>(
            [&] { list.OnEdit(); }, [] { fill({{NeedCourse::IDC_CODE, "FA"}}); });
        another.release();
        QVERIFY(another.came());
        QVERIFY2(!another.taken(), "the need was not held while its course reached the employees' needs");
        QCOMPARE(messages, QStringList());
        QCOMPARE(value(QStringLiteral("SELECT CourseCode FROM ValidStandardTrainingNeed")), QStringLiteral("FA"));
        QCOMPARE(value(QStringLiteral("SELECT CourseCode FROM Employee_TrainingNeed")), QStringLiteral("FA"));
    }

    // A standard need may name an ad hoc course of the diary. Deleted by another user while
    // the catalogue's sheet has it chosen, the save is refused in words with nothing stored and
    // the typing kept; left there, the need is stored and names it, so that the course's
    // delete is refused.
    void aDiaryCourseDeletedWhileTheCatalogueHasItChosen_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("left there: the need names it") << false;
        QTest::newRow("deleted by another user: refused") << true;
    }
    void aDiaryCourseDeletedWhileTheCatalogueHasItChosen()
    {
        QFETCH(bool, deleted);
        CStandardTrainingNeedList list;
        list.OnInitialUpdate();
        QString theirs;
        QString kept;
        whenUp<CStandardTrainingNeedMaintSheet>([&](CStandardTrainingNeedMaintSheet*) {
            fill({{CStandardTrainingNeedMainPage::IDC_NEED, "Forklift"}});
            click(NeedCourse::IDC_NON_STANDARD);
            auto* codes = qobject_cast<QComboBox*>(control(NeedCourse::IDC_CODE));
            codes->setCurrentIndex(codes->findText(QStringLiteral("ADHOC1")));
            emit codes->activated(codes->currentIndex());
            if (deleted)
                theirs = OtherUserProcess::Run(QStringLiteral("TrainingNeedPagesTest"),
                                               QStringLiteral("anotherUserDeletesACourse"),
                                               {fx->app->GetDataSourceName(), QStringLiteral("1")});
            press(IDOK);
            if (TrainingHarness::Sheet()) {
                kept = codes->currentText() + QLatin1Char('|') +
                       qobject_cast<QLineEdit*>(control(CStandardTrainingNeedMainPage::IDC_NEED))->text();
                press(IDCANCEL);
            }
        });
        list.OnAdd();
        const QStringList messages = fx->messages;
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        if (deleted) {
            QCOMPARE(messages, QStringList{QStringLiteral("This course has been deleted by another user.")});
            QCOMPARE(kept, QStringLiteral("ADHOC1|Forklift"));
            QCOMPARE(fx->count(QStringLiteral("ValidStandardTrainingNeed")), 0L);
            QCOMPARE(fx->count(QStringLiteral("DiariedCourse WHERE DiariedCourseID = 1")), 0L);
            return;
        }
        QCOMPARE(messages, QStringList());
        QCOMPARE(fx->count(QStringLiteral("ValidStandardTrainingNeed")), 1L);
        QCOMPARE(fx->count(QStringLiteral("ValidStandardTrainingNeed WHERE TrainingNeed = 'Forklift' AND CourseCode = "
                                          "'ADHOC1'")),
                 1L);
        const qsizetype before = fx->messages.size();
        QVERIFY(!DeleteCourse(1));
        QCOMPARE(fx->messages.mid(before), QStringList{LoadResString(257)});
        QCOMPARE(fx->count(QStringLiteral("DiariedCourse WHERE DiariedCourseID = 1")), 1L);
    }

    // When the employees' needs cannot take the new course, the catalogue keeps the old one
    // too: the user is told, and nothing is saved.
    void refusedCascadeSavesNothing()
    {
        standardNeed(QStringLiteral("Safety"), QStringLiteral("OLD"));
        employeeNeed(1, QStringLiteral("Safety"), QStringLiteral("OLD"), QStringLiteral("Outstanding"));
        refuse(*fx, QStringLiteral("Employee_TrainingNeed"), QStringLiteral("CourseCode"), QStringLiteral("FA"));
        CStandardTrainingNeedList list;
        list.OnInitialUpdate();
        const QStringList messages = onSheet<CStandardTrainingNeedMaintSheet>(
            [&] { list.OnEdit(); }, [] { fill({{NeedCourse::IDC_CODE, "FA"}}); });
        QCOMPARE(messages.size(), 1);
        QCOMPARE(value(QStringLiteral("SELECT CourseCode FROM ValidStandardTrainingNeed")), QStringLiteral("OLD"));
        QCOMPARE(value(QStringLiteral("SELECT CourseCode FROM Employee_TrainingNeed")), QStringLiteral("OLD"));
        QCOMPARE(rowText(list.GetListCtrl(), 0), QStringLiteral("Safety|OLD|Yes"));
    }

    // Nothing still used is deleted, nor anything whose use cannot be checked; what is free
    // goes after the question.
    void deletesRefuseWhatIsInUse_data()
    {
        QTest::addColumn<bool>("profiles");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("deleted");
        const QString needInUse = LoadResString(248);
        const QString profileInUse = LoadResString(302);
        QTest::newRow("need held by an employee")
            << false << "INSERT INTO Employee_TrainingNeed (EmployeeID, TrainingNeed) VALUES (4, 'It''s Key')"
            << needInUse << false;
        QTest::newRow("need only in a profile")
            << false << "INSERT INTO TNAProfile_StandardTrainingNeed (TNAProfile, TrainingNeed) VALUES ('P', 'It''s Key')"
            << needInUse << false;
        QTest::newRow("need not checkable") << false << "DROP TABLE Employee_TrainingNeed" << "" << false;
        QTest::newRow("profile held by an employee")
            << true << "INSERT INTO Employee_TNAProfile (EmployeeID, TNAProfile) VALUES (4, 'It''s Key')" << profileInUse
            << false;
        QTest::newRow("profile with members")
            << true << "INSERT INTO TNAProfile_StandardTrainingNeed (TNAProfile, TrainingNeed) VALUES ('It''s Key', 'N')"
            << profileInUse << false;
        QTest::newRow("free profile") << true << "" << LoadResString(303) << true;
        QTest::newRow("profile not checkable") << true << "DROP TABLE Employee_TNAProfile" << "" << false;
    }
    void deletesRefuseWhatIsInUse()
    {
        QFETCH(bool, profiles);
        QFETCH(QString, setup);
        QFETCH(QString, shown);
        QFETCH(bool, deleted);
        const QString table = profiles ? QStringLiteral("ValidTNAProfile") : QStringLiteral("ValidStandardTrainingNeed");
        fx->exec(profiles ? QStringLiteral("INSERT INTO ValidTNAProfile (TNAProfile, InUse) VALUES ('It''s Key', TRUE)")
                          : QStringLiteral("INSERT INTO ValidStandardTrainingNeed (TrainingNeed, InUse) VALUES ('It''s "
                                           "Key', TRUE)"));
        if (!setup.isEmpty())
            fx->exec(setup);
        std::unique_ptr<CCodeList> list;
        if (profiles)
            list = std::make_unique<CTNAProfileList>();
        else
            list = std::make_unique<CStandardTrainingNeedList>();
        list->OnInitialUpdate();
        list->OnDelete();
        QCOMPARE(fx->messages.size(), 1);
        if (!shown.isEmpty())
            QCOMPARE(fx->messages.first(), shown);
        QCOMPARE(fx->count(table), deleted ? 0L : 1L);
        QCOMPARE(list->GetListCtrl()->GetRowCount(), deleted ? 0 : 1);
    }

    // The needs' and profiles' deletes count the columns the one list of code columns names
    // as holding their codes, and no other.
    void everyUseCountedIsInTheCodeList_data()
    {
        QTest::addColumn<bool>("profiles");
        QTest::addColumn<QString>("codeTable");
        QTest::newRow("standard training needs") << false << "ValidStandardTrainingNeed";
        QTest::newRow("TNA profiles") << true << "ValidTNAProfile";
    }
    void everyUseCountedIsInTheCodeList()
    {
        QFETCH(bool, profiles);
        QFETCH(QString, codeTable);
        std::unique_ptr<CCodeList> list;
        if (profiles)
            list = std::make_unique<CTNAProfileList>();
        else
            list = std::make_unique<CStandardTrainingNeedList>();
        QStringList counted;
        for (const CodeListSpec::InUse& use : list->GetSpec().inUse)
            counted << use.rows;
        QCOMPARE(counted, CodeUses(codeTable));
        QVERIFY(!counted.isEmpty());
    }

    // Members added and removed are written with the profile: a member removed and added
    // again stays, one added and removed is not stored, and an existing profile name is
    // refused with nothing of it written.
    void membersAreWrittenWithTheProfile()
    {
        for (const char* need : {"Alpha", "Bravo", "Charlie", "Delta"})
            standardNeed(QString::fromLatin1(need), QString());
        CTNAProfileList list;
        list.OnInitialUpdate();
        auto addNeed = [](const QString& need) {
            whenUp<CAddTrainingNeedDlg>([need](CAddTrainingNeedDlg*) {
                fill({{CAddTrainingNeedDlg::IDC_NEED, need}});
                press(IDOK);
            });
            press(CTNAProfileMainPage::IDC_ADD);
        };
        auto removeNeed = [](const QString& need) {
            auto* members = qobject_cast<QListWidget*>(control(CTNAProfileMainPage::IDC_MEMBERS));
            members->setCurrentItem(members->findItems(need, Qt::MatchExactly).value(0));
            press(CTNAProfileMainPage::IDC_REMOVE);
        };
        QCOMPARE(onSheet<CTNAProfileMaintSheet>([&] { list.OnAdd(); },
                                                [&] {
                                                    fill({{CTNAProfileMainPage::IDC_PROFILE, "Site Team"}});
                                                    addNeed("Alpha");
                                                    addNeed("Bravo");
                                                    addNeed("Alpha");
                                                    addNeed("Charlie");
                                                    removeNeed("Charlie");
                                                }),
                 QStringList{LoadResString(202)});
        const QString members =
            QStringLiteral("SELECT TrainingNeed FROM TNAProfile_StandardTrainingNeed WHERE TNAProfile = 'Site Team' "
                           "ORDER BY TrainingNeed");
        QCOMPARE(ListFromQuery(members), (QStringList{"<<BLANK>>", "Alpha", "Bravo"}));
        QCOMPARE(rowText(list.GetListCtrl(), 0), QStringLiteral("Site Team|Yes"));

        // Removed and added again in one run: still a member, and the rest of the save holds.
        QCOMPARE(onSheet<CTNAProfileMaintSheet>([&] { list.OnEdit(); },
                                                [&] {
                                                    removeNeed("Alpha");
                                                    addNeed("Alpha");
                                                    removeNeed("Bravo");
                                                    addNeed("Delta");
                                                    fill({{CTNAProfileMainPage::IDC_IN_USE, "0"}});
                                                }),
                 QStringList());
        QCOMPARE(ListFromQuery(members), (QStringList{"<<BLANK>>", "Alpha", "Delta"}));
        QCOMPARE(rowText(list.GetListCtrl(), 0), QStringLiteral("Site Team|No"));

        // The name is taken: refused, and no member of the new profile is stored.
        QCOMPARE(onSheet<CTNAProfileMaintSheet>([&] { list.OnAdd(); },
                                                [&] {
                                                    fill({{CTNAProfileMainPage::IDC_PROFILE, "Site Team"}});
                                                    addNeed("Charlie");
                                                }),
                 QStringList{"Record already exists"});
        QCOMPARE(ListFromQuery(members), (QStringList{"<<BLANK>>", "Alpha", "Delta"}));
    }

    // Another user's save of the profile comes while the sheet stands and this user adds a
    // need: his save is refused in words and the needs stay as the other user left them.
    void membersSavedOverAnotherUsersChange_data()
    {
        QTest::addColumn<QStringList>("otherUser");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("membersAfter");
        QTest::newRow("nobody else: saved") << QStringList{} << QStringList{}
                                             << QStringList{"<<BLANK>>", "Alpha", "Bravo", "Charlie"};
        QTest::newRow("need removed by another: refused, it stays removed")
            << QStringList{QStringLiteral("DELETE FROM TNAProfile_StandardTrainingNeed WHERE TNAProfile = 'Site Team' AND "
                                          "TrainingNeed = 'Bravo'")}
            << QStringList{QStringLiteral("The record has been changed or deleted by another user since it was read. "
                                          "Close the window and open the record again.")}
            << QStringList{"<<BLANK>>", "Alpha"};
        QTest::newRow("profile deleted by another: refused, no needs left")
            << QStringList{QStringLiteral("DELETE FROM TNAProfile_StandardTrainingNeed WHERE TNAProfile = 'Site Team'"),
                           QStringLiteral("DELETE FROM ValidTNAProfile WHERE TNAProfile = 'Site Team'")}
            << QStringList{QStringLiteral("This TNA profile has been deleted by another user.")}
            << QStringList{"<<BLANK>>"};
        QTest::newRow("need added deleted by another: refused, the needs stay as read")
            << QStringList{QStringLiteral("DELETE FROM ValidStandardTrainingNeed WHERE TrainingNeed = 'Charlie'")}
            << QStringList{QStringLiteral("This standard training need has been deleted by another user.")}
            << QStringList{"<<BLANK>>", "Alpha", "Bravo"};
    }
    void membersSavedOverAnotherUsersChange()
    {
        QFETCH(QStringList, otherUser);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, membersAfter);
        for (const char* need : {"Alpha", "Bravo", "Charlie"})
            standardNeed(QString::fromLatin1(need), QString());
        fx->exec(QStringLiteral("INSERT INTO ValidTNAProfile (TNAProfile, InUse) VALUES ('Site Team', TRUE)"));
        for (const char* need : {"Alpha", "Bravo"})
            fx->exec(QStringLiteral("INSERT INTO TNAProfile_StandardTrainingNeed (TNAProfile, TrainingNeed) VALUES "
                                    "('Site Team', '%1')")
                         .arg(QLatin1String(need)));
        CTNAProfileList list;
        list.OnInitialUpdate();
        QCOMPARE(onSheet<CTNAProfileMaintSheet>([&] { list.OnEdit(); },
                                                [&] {
                                                    whenUp<CAddTrainingNeedDlg>([](CAddTrainingNeedDlg*) {
                                                        fill({{CAddTrainingNeedDlg::IDC_NEED, "Charlie"}});
                                                        press(IDOK);
                                                    });
                                                    press(CTNAProfileMainPage::IDC_ADD);
                                                    for (const QString& sql : otherUser)
                                                        fx->exec(sql);
                                                }),
                 messages);
        QCOMPARE(ListFromQuery(QStringLiteral("SELECT TrainingNeed FROM TNAProfile_StandardTrainingNeed WHERE TNAProfile = "
                                              "'Site Team' ORDER BY TrainingNeed")),
                 membersAfter);
    }
};

PERSONNEL_TEST(TrainingNeedCatalogueTest)
#include "tst_TrainingNeedCatalogue.moc"
