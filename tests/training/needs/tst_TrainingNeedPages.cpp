#include "ActiveEmpDoc.h"
#include "ChangeAtThePause.h"
#include "CourseChanges.h"
#include "DelegateBooking.h"
#include "Database.h"
#include "EmpPageTable.h"
#include "EmployeeHold.h"
#include "EmpPageTrainingNeeds.h"
#include "EmpPageTrainingProfiles.h"
#include "EmployeeTrainingNeedMaintSheet.h"
#include "EmployeeTrainingNeedSet.h"
#include "ListRows.h"
#include "NeedCourse.h"
#include "OtherUserProcess.h"
#include "OutstandingTrainingNeedsDlg.h"
#include "PickNameDlg.h"
#include "ProfileSet.h"
#include "RecordConflict.h"
#include "StandardTrainingNeedList.h"
#include "StandardTrainingNeedMaintSheet.h"
#include "TypedListCtrl.h"
#include "Resources.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "WriteCheck.h"
#include "NeedsHarness.h"
#include "TrainingHarness.h"
#include "TrainingServices.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <memory>
#include <optional>

// A failed comparison of a choice shown again says what stood: QTest prints "<null>" for a
// type it cannot show, which reads as "no dialog again" whatever the dialog showed.
namespace QTest {
template <> inline char* toString(const std::optional<QString>& choice)
{
    return choice ? QTest::toString(*choice) : qstrdup("(no dialog again)");
}
} // namespace QTest

using namespace CodeListHarness;
using namespace TrainingHarness;
using namespace NeedsHarness;

namespace {

constexpr long kNeedEmp = 7;

} // namespace

// An employee's training needs: the need's sheet and its checks, the Training Needs page,
// and the Training Profiles page giving and taking whole profiles.
class TrainingNeedPagesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> fx;
    std::unique_ptr<CPropertySheet> window;

    template <class Page> Page* show()
    {
        auto* page = new Page;
        window = std::make_unique<CPropertySheet>();
        window->AddPage(page);
        window->Create();
        return page;
    }
    void standardNeed(const QString& name, const QString& code, bool inUse = true)
    {
        fx->exec(QStringLiteral("INSERT INTO ValidStandardTrainingNeed (TrainingNeed, CourseCode, InUse) VALUES "
                                "('%1', %2, %3)")
                     .arg(name, code.isEmpty() ? QStringLiteral("NULL") : "'" + code + "'",
                          inUse ? QStringLiteral("TRUE") : QStringLiteral("FALSE")));
    }
    void employeeNeed(long empid, const QString& name, const QString& code, const QString& status,
                      const QString& target = QStringLiteral("NULL"))
    {
        fx->exec(QStringLiteral("INSERT INTO Employee_TrainingNeed (EmployeeID, TrainingNeed, CourseCode, TargetDate, "
                                "Status) VALUES (%1, '%2', %3, %4, '%5')")
                     .arg(empid)
                     .arg(name, code.isEmpty() ? QStringLiteral("NULL") : "'" + code + "'", target, status));
    }
    void member(const QString& profile, const QString& need)
    {
        fx->exec(QStringLiteral("INSERT INTO TNAProfile_StandardTrainingNeed (TNAProfile, TrainingNeed) VALUES ('%1', "
                                "'%2')")
                     .arg(profile, need));
    }
    void completedPlace(long courseId, const QString& code)
    {
        fx->exec(QStringLiteral("INSERT INTO DiariedCourse (DiariedCourseID, CourseCode, Description, Type, Status) "
                                "VALUES (%1, '%2', 'Course %2', 'Standard', 'Cancelled')")
                     .arg(courseId)
                     .arg(code));
        fx->exec(QStringLiteral("INSERT INTO DelegatePlace (DiariedCourseID, EmployeeID, Status) VALUES (%1, %2, "
                                "'Completed')")
                     .arg(courseId)
                     .arg(kNeedEmp));
    }
    // The employee's needs as "name|code|status" in name order, "-" for no code.
    QStringList needs()
    {
        QStringList rows;
        CEmployeeTrainingNeedSet set;
        set.m_strFilter = QStringLiteral("EmployeeID = %1").arg(kNeedEmp);
        set.m_strSort = QStringLiteral("TrainingNeed");
        if (OpenSet(QString(), &set, CRecordset::forwardOnly, CRecordset::readOnly))
            for (; !set.IsEOF(); set.MoveNext())
                rows << set.m_TrainingNeed + QLatin1Char('|') +
                            (set.m_CourseCode.isEmpty() ? QStringLiteral("-") : set.m_CourseCode) + QLatin1Char('|') +
                            set.m_Status;
        return rows;
    }
    static void choose(int id, const QString& text)
    {
        auto* combo = qobject_cast<QComboBox*>(control(id));
        combo->setCurrentIndex(combo->findText(text));
        emit combo->activated(combo->currentIndex());
    }
    // The need sheet that the page's command opens: body, then OK, then Cancel when it stays
    // open. The messages shown on the way.
    QStringList onNeedSheet(const std::function<void()>& command, std::function<void(CPropertySheet*)> body)
    {
        const qsizetype before = fx->messages.size();
        whenUp<CEmployeeTrainingNeedMaintSheet>([body](CEmployeeTrainingNeedMaintSheet* sheet) {
            body(sheet);
            press(IDOK);
            if (Sheet())
                press(IDCANCEL);
        });
        command();
        return fx->messages.mid(before);
    }
    // Gives the profile through its dialog. A dialog put up again after a refusal is
    // cancelled: the choice it showed is returned, nothing when none stood again.
    std::optional<QString> giveProfile(CEmpPageTrainingProfiles* page, const QString& profile)
    {
        const auto again = std::make_shared<std::optional<QString>>();
        const auto over = std::make_shared<bool>(false);
        whenUp<CNewTrainingProfileDlg>([profile, again, over](CNewTrainingProfileDlg* dialog) {
            fill({{CNewTrainingProfileDlg::IDC_PROFILE, profile}});
            dialog->setProperty("answered", true);
            press(IDOK);
            cancelProfileAgain(again, over);
        });
        page->OnAddProfile();
        *over = true;
        return *again;
    }
    // Cancels the profile dialog when it stands again, keeping the choice it shows; nothing
    // once the command is over.
    static void cancelProfileAgain(std::shared_ptr<std::optional<QString>> again, std::shared_ptr<bool> over)
    {
        whenUp<CNewTrainingProfileDlg>([again, over](CNewTrainingProfileDlg* dialog) {
            if (*over)
                return;
            if (dialog->property("answered").toBool()) {
                cancelProfileAgain(again, over);
                return;
            }
            *again = qobject_cast<QComboBox*>(control(CNewTrainingProfileDlg::IDC_PROFILE))->currentText();
            press(IDCANCEL);
        });
    }

private slots:
    void init()
    {
        SetActiveEmpIdGetter([] { return kNeedEmp; });
        if (const QStringList other = OtherUserProcess::Lines(); !other.isEmpty()) {
            fx = std::make_unique<Fixture>(other.at(0));
            fx->app->SetUserProfile(std::make_shared<CProfileSet>());
            return;
        }
        fx = std::make_unique<Fixture>();
        fx->app->SetUserProfile(std::make_shared<CProfileSet>());
        fx->exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname]) VALUES (7, 'Seven')"));
        fx->exec(QStringLiteral("INSERT INTO ValidStandardCourse (CourseCode, Description, InUse) VALUES "
                                "('FA', 'First Aid', TRUE)"));
        standardNeed(QStringLiteral("Fire Safety"), QString());
        standardNeed(QStringLiteral("First Aid"), QStringLiteral("FA"));
    }
    void cleanup()
    {
        window.reset();
        SetActiveEmpIdGetter({});
        fx.reset();
    }

    void pagesAreRegistered()
    {
        InstallTrainingServices();
        std::unique_ptr<CBasePage> needs(EmpPageTable::FactoryOf(EmpPage::TrainingNeeds)());
        std::unique_ptr<CBasePage> profiles(EmpPageTable::FactoryOf(EmpPage::TrainingProfiles)());
        QVERIFY(dynamic_cast<CEmpPageTrainingNeeds*>(needs.get()));
        QVERIFY(dynamic_cast<CEmpPageTrainingProfiles*>(profiles.get()));
    }

    // The sheet checks in a fixed order and shows only the first refusal; the need is kept
    // only when every check passes.
    void needSheetChecksInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("noCode");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no name") << "" << true << "31/02/2024" << "Training need must be entered.";
        QTest::newRow("name past its column") << QString(51, u'x') << true << "31/02/2024"
                                              << "Ad Hoc: Please enter no more than 50 characters.";
        QTest::newRow("course type without code") << "Forklift" << true << "31/02/2024"
                                                  << "Course code must be entered.";
        QTest::newRow("a standard need's name") << "FIRE SAFETY" << false << "31/02/2024" << LoadResString(246);
        QTest::newRow("target not a date") << "Forklift" << false << "31/02/2024" << "Invalid date.";
        QTest::newRow("held already") << "Held's Need" << false << "01/02/2024" << "Record already exists";
        QTest::newRow("saved") << "O'Neil's Method" << false << "" << "";
    }
    void needSheetChecksInOrder()
    {
        QFETCH(QString, name);
        QFETCH(bool, noCode);
        QFETCH(QString, target);
        QFETCH(QString, shown);
        employeeNeed(kNeedEmp, QStringLiteral("Held''s Need"), QString(), QStringLiteral("Outstanding"));
        auto* page = show<CEmpPageTrainingNeeds>();
        // Both pages filled in before OK, with the Details page on show: leaving a page
        // would check it on its own.
        const QStringList messages = onNeedSheet([page] { page->OnAdd(); }, [&](CPropertySheet* sheet) {
            sheet->SetActivePage(1);
            fill({{CEmployeeTrainingNeedDatesPage::IDC_TARGET_DATE, target}});
            click(CEmployeeTrainingNeedMainPage::IDC_AD_HOC_KIND);
            fill({{CEmployeeTrainingNeedMainPage::IDC_AD_HOC_NEED, name}});
            click(NeedCourse::IDC_STANDARD);
            if (noCode)
                qobject_cast<QComboBox*>(control(NeedCourse::IDC_CODE))->setCurrentIndex(-1);
        });
        QCOMPARE(messages, shown.isEmpty() ? QStringList() : QStringList{shown});
        if (shown.isEmpty()) {
            QCOMPARE(needs(), (QStringList{"Held's Need|-|Outstanding", "O'Neil's Method|FA|Outstanding"}));
            QCOMPARE(page->List()->GetRowCount(), 2);
        } else {
            QCOMPARE(needs(), QStringList{"Held's Need|-|Outstanding"});
        }
    }

    // A new need whose course the employee completed a place on (any course of that code,
    // whatever its own status) may be marked completed at once: asked unless the Details
    // page says completed already.
    void completedPlaceQuestion_data()
    {
        QTest::addColumn<bool>("place");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("details"); // 0 never shown, 1 shown, 2 set to Completed there
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("status");
        QTest::newRow("yes, details never shown") << true << int(IDYES) << 0 << true << "Completed";
        QTest::newRow("yes, details shown") << true << int(IDYES) << 1 << true << "Completed";
        QTest::newRow("no") << true << int(IDNO) << 1 << true << "Outstanding";
        QTest::newRow("completed on the details") << true << int(IDYES) << 2 << false << "Completed";
        QTest::newRow("no completed place") << false << int(IDYES) << 0 << false << "Outstanding";
    }
    void completedPlaceQuestion()
    {
        QFETCH(bool, place);
        QFETCH(int, answer);
        QFETCH(int, details);
        QFETCH(bool, asked);
        QFETCH(QString, status);
        completedPlace(1, place ? QStringLiteral("FA") : QStringLiteral("ZZ"));
        fx->answer = answer;
        auto* page = show<CEmpPageTrainingNeeds>();
        const QStringList messages = onNeedSheet([page] { page->OnAdd(); }, [details](CPropertySheet* sheet) {
            choose(CEmployeeTrainingNeedMainPage::IDC_STANDARD_NEED, "First Aid");
            if (details > 0) {
                sheet->SetActivePage(1);
                if (details == 2)
                    fill({{CEmployeeTrainingNeedDatesPage::IDC_STATUS, "Completed"}});
            }
        });
        QCOMPARE(messages, asked ? QStringList{LoadResString(250)} : QStringList());
        QCOMPARE(needs(), QStringList{"First Aid|FA|" + status});
    }

    // The completed place the question was asked on goes while it stands: another user, in a
    // program of his own, takes the delegate off the course or cancels the course (its places
    // with it). The need is not stored completed on a place the employee no longer holds: the
    // save is refused in words and the sheet kept; asked again, the question is not put and
    // the need is stored outstanding.
    void completedPlaceGoneWhileAsked_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("delegate taken off") << "remove";
        QTest::newRow("course cancelled") << "cancel";
    }
    void completedPlaceGoneWhileAsked()
    {
        QFETCH(QString, change);
        completedPlace(1, QStringLiteral("FA"));
        fx->exec(QStringLiteral("UPDATE DiariedCourse SET Status = 'Scheduled' WHERE DiariedCourseID = 1"));
        fx->answer = IDYES;
        QString theirs = QStringLiteral("not run");
        fx->whileShown = [&](const QString& text) {
            if (text == LoadResString(250) && theirs == QLatin1String("not run"))
                theirs = OtherUserProcess::Run(QStringLiteral("TrainingNeedPagesTest"),
                                               QStringLiteral("anotherUserTakesAPlace"),
                                               {fx->app->GetDataSourceName(), change, QStringLiteral("1")});
        };
        auto* page = show<CEmpPageTrainingNeeds>();
        bool kept = false;
        QStringList afterRefusal;
        const QStringList messages = onNeedSheet([page] { page->OnAdd(); }, [&](CPropertySheet*) {
            choose(CEmployeeTrainingNeedMainPage::IDC_STANDARD_NEED, "First Aid");
            press(IDOK);
            kept = Sheet() != nullptr;
            if (kept)
                afterRefusal = fx->messages;
        });
        fx->whileShown = {};
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QVERIFY(kept);
        QCOMPARE(afterRefusal, (QStringList{LoadResString(250),
                                            QStringLiteral("Another user has changed this employee's places on the "
                                                           "need's course since the question was asked. Nothing has "
                                                           "been stored: please save again.")}));
        QCOMPARE(messages, afterRefusal);
        QCOMPARE(needs(), QStringList{"First Aid|FA|Outstanding"});
    }
    // The other user of completedPlaceGoneWhileAsked: takes the need's employee off the course
    // ("remove") or cancels the course ("cancel"). Nothing to do in a run of its own.
    void anotherUserTakesAPlace()
    {
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 3)
            QSKIP("The other user of a test whose completed place goes, run by it");
        const long courseId = other.at(2).toLong();
        if (other.at(1) == QLatin1String("remove")) {
            QVERIFY(RemoveDelegate(courseId, kNeedEmp));
        } else {
            RowTexts asked;
            QVERIFY(ReadCourseForCancel(courseId, &asked));
            QVERIFY(CancelCourse(courseId, asked));
        }
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.join(QLatin1Char('|'))));
    }

    // A stored need opens with its course's code and description, and OK keeps it as it was.
    void editingShowsTheNeedsCourse_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::newRow("standard need") << "First Aid" << "FA" << "First Aid";
        QTest::newRow("own need, standard course") << "Forklift" << "FA" << "First Aid";
        QTest::newRow("own need, ad hoc course") << "Forklift" << "ADH" << "Forklift Basics";
        QTest::newRow("own need, no course") << "Forklift" << "" << "";
    }
    void editingShowsTheNeedsCourse()
    {
        QFETCH(QString, name);
        QFETCH(QString, code);
        QFETCH(QString, description);
        fx->exec(QStringLiteral("INSERT INTO DiariedCourse (DiariedCourseID, CourseCode, Description, Type, Status) "
                                "VALUES (1, 'ADH', 'Forklift Basics', 'Ad Hoc', 'Completed')"));
        employeeNeed(kNeedEmp, name, code, QStringLiteral("Outstanding"));
        auto* page = show<CEmpPageTrainingNeeds>();
        QVERIFY(page->OnSetActive());
        QString shown;
        const QStringList messages = onNeedSheet([page] { page->OnUpdate(); }, [&](CPropertySheet*) {
            shown = qobject_cast<QComboBox*>(control(NeedCourse::IDC_CODE))->currentText() + QLatin1Char('|') +
                    qobject_cast<QComboBox*>(control(NeedCourse::IDC_DESCRIPTION))->currentText();
        });
        QCOMPARE(shown, code + QLatin1Char('|') + description);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('|')));
        QCOMPARE(needs(), QStringList{name + QLatin1Char('|') + (code.isEmpty() ? QStringLiteral("-") : code) +
                                      QStringLiteral("|Outstanding")});
    }

    // With the right at 2 the sheet shows the need and cannot save it.
    void viewOnlyRight()
    {
        employeeNeed(kNeedEmp, QStringLiteral("First Aid"), QStringLiteral("FA"), QStringLiteral("Outstanding"));
        fx->app->GetUserProfile()->m_TrainingNeeds = 2;
        auto* page = show<CEmpPageTrainingNeeds>();
        QVERIFY(page->OnSetActive());
        bool okEnabled = true;
        QString need;
        onNeedSheet([page] { page->OnUpdate(); }, [&](CPropertySheet* sheet) {
            okEnabled = sheet->GetButton(IDOK)->isEnabled();
            need = qobject_cast<QComboBox*>(control(CEmployeeTrainingNeedMainPage::IDC_STANDARD_NEED))->currentText();
        });
        QVERIFY(!okEnabled);
        QCOMPARE(need, QStringLiteral("First Aid"));
    }

    // Outstanding needs by name unless the completed are asked for; the employee's own only.
    void needsPageListsOutstandingUnlessAsked()
    {
        employeeNeed(kNeedEmp, QStringLiteral("Zeta"), QString(), QStringLiteral("Outstanding"),
                     QStringLiteral("#2024-05-01#"));
        employeeNeed(kNeedEmp, QStringLiteral("Alpha"), QStringLiteral("FA"), QStringLiteral("Completed"));
        employeeNeed(kNeedEmp, QStringLiteral("Beta"), QStringLiteral("FA"), QStringLiteral("Outstanding"));
        employeeNeed(kNeedEmp + 1, QStringLiteral("Other"), QString(), QStringLiteral("Outstanding"));
        auto* page = show<CEmpPageTrainingNeeds>();
        QVERIFY(page->OnSetActive());
        CTypedListCtrl* list = page->List();
        QCOMPARE(list->GetRowCount(), 2);
        QCOMPARE(rowText(list, 0), QStringLiteral("Beta|FA||Outstanding"));
        QCOMPARE(rowText(list, 1), QStringLiteral("Zeta||01/05/2024|Outstanding"));
        page->GetDlgItem<QCheckBox>(CEmpPageTrainingNeeds::IDC_SHOW_COMPLETED)->click();
        QCOMPARE(list->GetRowCount(), 3);
        QCOMPARE(rowText(list, 0), QStringLiteral("Alpha|FA||Completed"));
    }

    // Members counted, completed needs counted whatever gave them, and the share in two
    // decimals; a profile without members is complete.
    void profilePercentages_data()
    {
        QTest::addColumn<int>("members");
        QTest::addColumn<int>("completed");
        QTest::addColumn<QString>("row");
        QTest::newRow("no members") << 0 << 0 << "P|0|0|100.00";
        QTest::newRow("one of three") << 3 << 1 << "P|3|1|33.33";
        QTest::newRow("two of three") << 3 << 2 << "P|3|2|66.67";
        QTest::newRow("all") << 2 << 2 << "P|2|2|100.00";
    }
    void profilePercentages()
    {
        QFETCH(int, members);
        QFETCH(int, completed);
        QFETCH(QString, row);
        fx->exec(QStringLiteral("INSERT INTO Employee_TNAProfile (EmployeeID, TNAProfile) VALUES (%1, 'P')").arg(kNeedEmp));
        for (int m = 0; m < members; ++m) {
            member(QStringLiteral("P"), QStringLiteral("N%1").arg(m));
            employeeNeed(kNeedEmp, QStringLiteral("N%1").arg(m), QString(),
                         m < completed ? QStringLiteral("Completed") : QStringLiteral("Outstanding"));
        }
        // Another employee's completed needs do not count.
        employeeNeed(kNeedEmp + 1, QStringLiteral("N0"), QString(), QStringLiteral("Completed"));
        auto* page = show<CEmpPageTrainingProfiles>();
        QVERIFY(page->OnSetActive());
        QCOMPARE(page->List()->GetRowCount(), 1);
        QCOMPARE(rowText(page->List(), 0), row);
    }

    // Giving a profile gives its standard needs the employee lacks (in use or not, completed
    // where a completed place has the need's course), keeps those held, and skips members
    // that are no standard need; held needs are given only after the user agrees.
    void givingAProfile_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("profile");
        QTest::newRow("agreed") << int(IDYES) << "Site's Team";
        QTest::newRow("declined") << int(IDNO) << "Site's Team";
        // A "%" and a digit in the profile's name are the name's.
        QTest::newRow("agreed, the name holding %1 and %3") << int(IDYES) << QString::fromLatin1(WriteCheck::kTypedText);
    }
    void givingAProfile()
    {
        QFETCH(int, answer);
        QFETCH(QString, profile);
        const QString stored = QString(profile).replace(QLatin1Char('\''), QStringLiteral("''"));
        // A need no longer offered, of a standard course no longer offered.
        fx->exec(QStringLiteral("INSERT INTO ValidStandardCourse (CourseCode, Description, InUse) VALUES "
                                "('OLD', 'Old Course', FALSE)"));
        standardNeed(QStringLiteral("Retired"), QStringLiteral("OLD"), false);
        // Offered first, so that the choice shown again is the one made, not the first.
        fx->exec(QStringLiteral("INSERT INTO ValidTNAProfile (TNAProfile, InUse) VALUES ('Apprentices', TRUE)"));
        fx->exec(QStringLiteral("INSERT INTO ValidTNAProfile (TNAProfile, InUse) VALUES ('%1', TRUE)").arg(stored));
        for (const char* need : {"First Aid", "Fire Safety", "Retired", "Gone", "Held"})
            member(stored, QString::fromLatin1(need));
        employeeNeed(kNeedEmp, QStringLiteral("Held"), QStringLiteral("X"), QStringLiteral("Completed"));
        completedPlace(1, QStringLiteral("FA"));
        fx->answer = answer;
        auto* page = show<CEmpPageTrainingProfiles>();
        QVERIFY(page->OnSetActive());
        giveProfile(page, profile);
        QCOMPARE(fx->messages, QStringList{LoadResString(287)});
        if (answer == IDNO) {
            QCOMPARE(needs(), QStringList{"Held|X|Completed"});
            QCOMPARE(fx->count(QStringLiteral("Employee_TNAProfile")), 0L);
            QCOMPARE(page->List()->GetRowCount(), 0);
            return;
        }
        QCOMPARE(needs(), (QStringList{"Fire Safety|-|Outstanding", "First Aid|FA|Completed", "Held|X|Completed",
                                       "Retired|OLD|Outstanding"}));
        QCOMPARE(fx->count(QStringLiteral("Employee_TrainingNeed WHERE TrainingNeed = 'Fire Safety' AND CourseCode IS "
                                          "NULL")),
                 1L);
        QCOMPARE(rowText(page->List(), 0), profile + QStringLiteral("|5|2|40.00"));

        // Listed already: refused, the choice stands again; Cancel changes nothing.
        QCOMPARE(giveProfile(page, profile), profile);
        QCOMPARE(fx->messages.last(), LoadResString(201));
        QCOMPARE(page->List()->GetRowCount(), 1);
    }

    // A profile another user deletes while this user chooses it (nobody has it, so his delete
    // passes) is not given: refused in words, nothing stored; still there, it is given.
    void aProfileDeletedMeanwhileIsNotGiven_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("profile there: given") << false;
        QTest::newRow("profile deleted meanwhile: refused") << true;
    }
    void aProfileDeletedMeanwhileIsNotGiven()
    {
        QFETCH(bool, deleted);
        fx->exec(QStringLiteral("INSERT INTO ValidTNAProfile (TNAProfile, InUse) VALUES ('Night Shift', TRUE)"));
        member(QStringLiteral("Night Shift"), QStringLiteral("First Aid"));
        auto* page = show<CEmpPageTrainingProfiles>();
        QVERIFY(page->OnSetActive());
        const auto again = std::make_shared<std::optional<QString>>();
        const auto over = std::make_shared<bool>(false);
        whenUp<CNewTrainingProfileDlg>([this, deleted, again, over](CNewTrainingProfileDlg* dialog) {
            fill({{CNewTrainingProfileDlg::IDC_PROFILE, QStringLiteral("Night Shift")}});
            if (deleted) {
                const std::unique_ptr<CDatabase> other = TestDb::open(fx->app->GetDataSourceName());
                other->ExecuteSQL(QStringLiteral("DELETE FROM TNAProfile_StandardTrainingNeed WHERE TNAProfile = 'Night Shift'"));
                other->ExecuteSQL(QStringLiteral("DELETE FROM ValidTNAProfile WHERE TNAProfile = 'Night Shift'"));
            }
            dialog->setProperty("answered", true);
            press(IDOK);
            cancelProfileAgain(again, over);
        });
        fx->messages.clear();
        page->OnAddProfile();
        *over = true;
        if (deleted) {
            // The choice stands again, the deleted profile no longer offered.
            QCOMPARE(*again, QString());
            QCOMPARE(fx->messages, QStringList{QStringLiteral("This TNA profile has been deleted by another user.")});
            QCOMPARE(fx->count(QStringLiteral("Employee_TNAProfile")), 0L);
            QCOMPARE(page->List()->GetRowCount(), 0);
        } else {
            QCOMPARE(*again, std::nullopt);
            QCOMPARE(fx->messages, QStringList{});
            QCOMPARE(fx->count(QStringLiteral("Employee_TNAProfile WHERE TNAProfile = 'Night Shift'")), 1L);
            QCOMPARE(page->List()->GetRowCount(), 1);
        }
    }

    // Another user deletes the employee while his window is open on his training: giving him
    // a profile, or a need through its sheet, is refused in words and stores nothing, so no
    // row of his passes to the next new employee.
    void aDeletedEmployeeIsGivenNothing()
    {
        fx->exec(QStringLiteral("INSERT INTO ValidTNAProfile (TNAProfile, InUse) VALUES ('First Aider', TRUE)"));
        member(QStringLiteral("First Aider"), QStringLiteral("First Aid"));
        auto* profiles = show<CEmpPageTrainingProfiles>();
        QVERIFY(profiles->OnSetActive());
        {
            // The other user's delete, holding him first as the program's deletes do.
            const std::unique_ptr<CDatabase> other = TestDb::open(fx->app->GetDataSourceName());
            QVERIFY(other->BeginTrans());
            QVERIFY(HoldEmployee(*other, kNeedEmp));
            other->ExecuteSQL(QStringLiteral("DELETE FROM [Employee] WHERE [empid] = 7"));
            QVERIFY(other->CommitTrans());
        }
        // Said, and not asked again: nothing could be given him.
        QCOMPARE(giveProfile(profiles, QStringLiteral("First Aider")), std::nullopt);
        QCOMPARE(fx->messages, QStringList{EmployeeDeletedMessage()});
        QCOMPARE(profiles->List()->GetRowCount(), 0);
        auto* page = show<CEmpPageTrainingNeeds>();
        const QStringList messages = onNeedSheet([page] { page->OnAdd(); }, [](CPropertySheet* sheet) {
            sheet->SetActivePage(1);
            click(CEmployeeTrainingNeedMainPage::IDC_AD_HOC_KIND);
            fill({{CEmployeeTrainingNeedMainPage::IDC_AD_HOC_NEED, QStringLiteral("Forklift")}});
            click(NeedCourse::IDC_STANDARD);
        });
        QCOMPARE(messages, QStringList{EmployeeDeletedMessage()});
        QCOMPARE(fx->count(QStringLiteral("Employee_TNAProfile")), 0L);
        QCOMPARE(fx->count(QStringLiteral("Employee_TrainingNeed")), 0L);
    }

    // Two users give him one profile, each from a list read before the other's save: the
    // second is told in words that he has it, never the database's duplicate key, and his
    // needs are given once.
    void aProfileGivenMeanwhileIsRefusedInWords()
    {
        fx->exec(QStringLiteral("INSERT INTO ValidTNAProfile (TNAProfile, InUse) VALUES ('First Aider', TRUE)"));
        member(QStringLiteral("First Aider"), QStringLiteral("First Aid"));
        auto* page = show<CEmpPageTrainingProfiles>();
        QVERIFY(page->OnSetActive());
        const QString theirs = OtherUserProcess::Run(QStringLiteral("TrainingNeedPagesTest"),
                                                     QStringLiteral("anotherUserGivesAProfile"),
                                                     {fx->app->GetDataSourceName()});
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        // Asked first about the needs the other user's profile gave him, then refused; the
        // choice stands again.
        QCOMPARE(giveProfile(page, QStringLiteral("First Aider")), QStringLiteral("First Aider"));
        QCOMPARE(fx->messages, (QStringList{LoadResString(287), LoadResString(201)}));
        QCOMPARE(fx->count(QStringLiteral("Employee_TNAProfile")), 1L);
        QCOMPARE(needs(), QStringList{"First Aid|FA|Outstanding"});
        QVERIFY(!fx->db()->InTransaction());
    }
    // The other user's save of aProfileGivenMeanwhileIsRefusedInWords; nothing to do in a run
    // of its own.
    void anotherUserGivesAProfile()
    {
        if (OtherUserProcess::Lines().isEmpty())
            QSKIP("The other user of aProfileGivenMeanwhileIsRefusedInWords, run by it");
        auto* page = show<CEmpPageTrainingProfiles>();
        QVERIFY(page->OnSetActive());
        giveProfile(page, QStringLiteral("First Aider"));
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.join(QLatin1Char('|'))));
        QCOMPARE(page->List()->GetRowCount(), 1);
    }

    // A standard need another user deletes while this user has it chosen on the need's sheet
    // (no employee holds it, so his delete passes) is refused in words, nothing stored, the
    // sheet kept with the choice; still there, it is stored.
    void aStandardNeedDeletedMeanwhileIsNotGiven_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("standard need there: stored") << false;
        QTest::newRow("standard need deleted meanwhile: refused") << true;
    }
    void aStandardNeedDeletedMeanwhileIsNotGiven()
    {
        QFETCH(bool, deleted);
        auto* page = show<CEmpPageTrainingNeeds>();
        QString theirs;
        QString kept;
        fx->messages.clear();
        whenUp<CEmployeeTrainingNeedMaintSheet>([&](CEmployeeTrainingNeedMaintSheet*) {
            click(CEmployeeTrainingNeedMainPage::IDC_STANDARD_KIND);
            choose(CEmployeeTrainingNeedMainPage::IDC_STANDARD_NEED, QStringLiteral("Fire Safety"));
            if (deleted)
                theirs = OtherUserProcess::Run(QStringLiteral("TrainingNeedPagesTest"),
                                               QStringLiteral("anotherUserDeletesAStandardNeed"),
                                               {fx->app->GetDataSourceName(), QStringLiteral("Fire Safety")});
            press(IDOK);
            if (Sheet()) {
                kept = qobject_cast<QComboBox*>(control(CEmployeeTrainingNeedMainPage::IDC_STANDARD_NEED))->currentText();
                press(IDCANCEL);
            }
        });
        page->OnAdd();
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        if (deleted) {
            QCOMPARE(fx->messages,
                     QStringList{QStringLiteral("This standard training need has been deleted by another user.")});
            QCOMPARE(kept, QStringLiteral("Fire Safety"));
            QCOMPARE(needs(), QStringList());
            QCOMPARE(fx->count(QStringLiteral("ValidStandardTrainingNeed WHERE TrainingNeed = 'Fire Safety'")), 0L);
        } else {
            QCOMPARE(fx->messages, QStringList{});
            QCOMPARE(needs(), QStringList{"Fire Safety|-|Outstanding"});
        }
    }
    // Another user's delete of a standard need from his list, for the test above; nothing to
    // do in a run of its own.
    void anotherUserDeletesAStandardNeed()
    {
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 2)
            QSKIP("The other user of a test whose standard need is deleted, run by it");
        CStandardTrainingNeedList list;
        list.OnInitialUpdate();
        QVERIFY(SelectRowOf(list.GetListCtrl(), other.at(1)));
        list.OnDelete();
        QCOMPARE(fx->count(QStringLiteral("ValidStandardTrainingNeed WHERE TrainingNeed = '%1'").arg(other.at(1))), 0L);
    }

    // Another user gives the standard need a new course from the catalogue while this user has
    // it chosen on the need's sheet: the save reads the course again under its hold, shows the
    // new one and stores nothing; saved again, the need is stored on the catalogue's course
    // (the question about a completed place now asked on it), not on the one first shown.
    void aNeedsCourseChangedWhileChosenIsShownBeforeStored_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("placeOn");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("stored");
        QTest::newRow("course as chosen") << false << "" << false << "First Aid|FA|Outstanding";
        QTest::newRow("course changed meanwhile") << true << "" << false << "First Aid|FB|Outstanding";
        QTest::newRow("changed to a course he completed") << true << "FB" << true << "First Aid|FB|Completed";
    }
    void aNeedsCourseChangedWhileChosenIsShownBeforeStored()
    {
        QFETCH(bool, changed);
        QFETCH(QString, placeOn);
        QFETCH(bool, asked);
        QFETCH(QString, stored);
        fx->exec(QStringLiteral("INSERT INTO ValidStandardCourse (CourseCode, Description, InUse) VALUES "
                                "('FB', 'First Aid Basics', TRUE)"));
        if (!placeOn.isEmpty())
            completedPlace(1, placeOn);
        fx->answer = IDYES;
        auto* page = show<CEmpPageTrainingNeeds>();
        QString theirs;
        QString shownAgain;
        QStringList storedWhileRefused{QStringLiteral("not refused")};
        fx->messages.clear();
        whenUp<CEmployeeTrainingNeedMaintSheet>([&](CEmployeeTrainingNeedMaintSheet*) {
            choose(CEmployeeTrainingNeedMainPage::IDC_STANDARD_NEED, QStringLiteral("First Aid"));
            if (changed)
                theirs = OtherUserProcess::Run(QStringLiteral("TrainingNeedPagesTest"),
                                               QStringLiteral("anotherUserChangesANeedsCourse"),
                                               {fx->app->GetDataSourceName(), QStringLiteral("First Aid"),
                                                QStringLiteral("FB")});
            press(IDOK);
            if (!Sheet())
                return;
            storedWhileRefused = needs();
            shownAgain = qobject_cast<QComboBox*>(control(NeedCourse::IDC_CODE))->currentText() + QLatin1Char('|') +
                         qobject_cast<QComboBox*>(control(NeedCourse::IDC_DESCRIPTION))->currentText();
            press(IDOK);
            if (Sheet())
                press(IDCANCEL);
        });
        page->OnAdd();
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QStringList messages;
        if (changed) {
            messages << QStringLiteral("Another user has changed this training need's course since it was chosen. "
                                       "Nothing has been stored: the sheet now shows its course; please save again.");
            QCOMPARE(storedWhileRefused, QStringList());
            QCOMPARE(shownAgain, QStringLiteral("FB|First Aid Basics"));
        }
        if (asked)
            messages << LoadResString(250);
        QCOMPARE(fx->messages, messages);
        QCOMPARE(needs(), QStringList{stored});
    }
    // Another user's change of a standard need's course on the catalogue's sheet, for the test
    // above; nothing to do in a run of its own.
    void anotherUserChangesANeedsCourse()
    {
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 3)
            QSKIP("The other user of a test whose standard need's course changes, run by it");
        CStandardTrainingNeedList list;
        list.OnInitialUpdate();
        QVERIFY(SelectRowOf(list.GetListCtrl(), other.at(1)));
        whenUp<CStandardTrainingNeedMaintSheet>([&](CStandardTrainingNeedMaintSheet*) {
            fill({{NeedCourse::IDC_CODE, other.at(2)}});
            press(IDOK);
            if (Sheet())
                press(IDCANCEL);
        });
        list.OnEdit();
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.join(QLatin1Char('|'))));
        QCOMPARE(fx->count(QStringLiteral("ValidStandardTrainingNeed WHERE TrainingNeed = '%1' AND CourseCode = '%2'")
                               .arg(other.at(1), other.at(2))),
                 1L);
    }

    // The standard need's course read under the save's hold stays as read until the need is
    // stored: another user's change of it at the moment between the check and the write
    // waits (and is refused as busy here), so the employee's need is never left on a course
    // the catalogue has already left behind.
    void aNeedsCourseIsHeldUntilTheNeedIsStored()
    {
        auto* page = show<CEmpPageTrainingNeeds>();
        bool came = false;
        bool changed = true;
        fx->messages.clear();
        whenUp<CEmployeeTrainingNeedMaintSheet>([&](CEmployeeTrainingNeedMaintSheet*) {
            choose(CEmployeeTrainingNeedMainPage::IDC_STANDARD_NEED, QStringLiteral("First Aid"));
            {
                ChangeAtThePause otherUser(fx->app->GetDataSourceName(),
                                           QStringLiteral("UPDATE ValidStandardTrainingNeed SET CourseCode = NULL "
                                                          "WHERE TrainingNeed = 'First Aid'"));
                press(IDOK);
                came = otherUser.came();
                changed = otherUser.stored();
            }
            if (Sheet())
                press(IDCANCEL);
        });
        page->OnAdd();
        QVERIFY(came);
        QVERIFY2(!changed, "the need's course was changed between the save's read and its commit");
        QCOMPARE(fx->messages, QStringList());
        QCOMPARE(needs(), QStringList{"First Aid|FA|Outstanding"});
    }

    // An ad hoc course of the diary another user deletes while this user has it chosen as his
    // need's course is refused in words, nothing stored, the sheet kept with what was typed;
    // still there, the need is stored, and the course's delete is then refused while the
    // need names it.
    void aDiaryCourseDeletedWhileTheSheetHasItChosen_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("course there: stored, its delete refused") << false;
        QTest::newRow("course deleted meanwhile: refused") << true;
    }
    void aDiaryCourseDeletedWhileTheSheetHasItChosen()
    {
        QFETCH(bool, deleted);
        fx->exec(QStringLiteral("INSERT INTO DiariedCourse (DiariedCourseID, CourseCode, Description, Type, Status) "
                                "VALUES (1, 'ADH', 'Forklift Basics', 'Ad Hoc', 'Scheduled')"));
        auto* page = show<CEmpPageTrainingNeeds>();
        QString theirs;
        QString kept;
        fx->messages.clear();
        whenUp<CEmployeeTrainingNeedMaintSheet>([&](CEmployeeTrainingNeedMaintSheet*) {
            click(CEmployeeTrainingNeedMainPage::IDC_AD_HOC_KIND);
            fill({{CEmployeeTrainingNeedMainPage::IDC_AD_HOC_NEED, QStringLiteral("Forklift")}});
            click(NeedCourse::IDC_NON_STANDARD);
            choose(NeedCourse::IDC_CODE, QStringLiteral("ADH"));
            if (deleted)
                theirs = OtherUserProcess::Run(QStringLiteral("TrainingNeedPagesTest"),
                                               QStringLiteral("anotherUserDeletesACourse"),
                                               {fx->app->GetDataSourceName(), QStringLiteral("1")});
            press(IDOK);
            if (Sheet()) {
                kept = qobject_cast<QComboBox*>(control(NeedCourse::IDC_CODE))->currentText() + QLatin1Char('|') +
                       qobject_cast<QLineEdit*>(control(CEmployeeTrainingNeedMainPage::IDC_AD_HOC_NEED))->text();
                press(IDCANCEL);
            }
        });
        page->OnAdd();
        const QStringList messages = fx->messages;
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        if (deleted) {
            QCOMPARE(messages, QStringList{QStringLiteral("This course has been deleted by another user.")});
            QCOMPARE(kept, QStringLiteral("ADH|Forklift"));
            QCOMPARE(needs(), QStringList());
            QCOMPARE(fx->count(QStringLiteral("DiariedCourse")), 0L);
            return;
        }
        QCOMPARE(messages, QStringList{});
        QCOMPARE(needs(), QStringList{"Forklift|ADH|Outstanding"});
        const qsizetype before = fx->messages.size();
        QVERIFY(!DeleteCourse(1));
        QCOMPARE(fx->messages.mid(before), QStringList{LoadResString(257)});
        QCOMPARE(fx->count(QStringLiteral("DiariedCourse")), 1L);
    }
    // Another user's delete of a course of the diary, for the test above; nothing to do in a
    // run of its own.
    void anotherUserDeletesACourse()
    {
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 2)
            QSKIP("The other user of a test whose course is deleted, run by it");
        QVERIFY(DeleteCourse(other.at(1).toLong()));
        QCOMPARE(fx->count(QStringLiteral("DiariedCourse WHERE DiariedCourseID = %1").arg(other.at(1))), 0L);
    }

    // A profile's needs take their courses as the catalogue holds them, each read under a hold
    // of the need: another user's change of a course at the moment between the read and the
    // write waits (and is refused as busy here) rather than leave the given need on a course
    // the catalogue has left.
    void aProfilesCoursesAreHeldUntilItsNeedsAreGiven()
    {
        fx->exec(QStringLiteral("INSERT INTO ValidTNAProfile (TNAProfile, InUse) VALUES ('First Aider', TRUE)"));
        member(QStringLiteral("First Aider"), QStringLiteral("First Aid"));
        auto* page = show<CEmpPageTrainingProfiles>();
        QVERIFY(page->OnSetActive());
        bool came = false;
        bool changed = true;
        {
            ChangeAtThePause otherUser(fx->app->GetDataSourceName(),
                                       QStringLiteral("UPDATE ValidStandardTrainingNeed SET CourseCode = NULL WHERE "
                                                      "TrainingNeed = 'First Aid'"));
            QCOMPARE(giveProfile(page, QStringLiteral("First Aider")), std::nullopt);
            came = otherUser.came();
            changed = otherUser.stored();
        }
        QVERIFY(came);
        QVERIFY2(!changed, "the need's course was changed between the profile's read and its commit");
        QCOMPARE(fx->messages, QStringList());
        QCOMPARE(needs(), QStringList{"First Aid|FA|Outstanding"});
    }

    // A need the database refuses half-way gives nothing of the profile, and says why.
    void refusedNeedGivesNothing()
    {
        fx->exec(QStringLiteral("INSERT INTO ValidTNAProfile (TNAProfile, InUse) VALUES ('P', TRUE)"));
        member(QStringLiteral("P"), QStringLiteral("First Aid"));
        member(QStringLiteral("P"), QStringLiteral("Fire Safety"));
        refuse(*fx, QStringLiteral("Employee_TrainingNeed"), QStringLiteral("TrainingNeed"), QStringLiteral("Fire Safety"));
        auto* page = show<CEmpPageTrainingProfiles>();
        QVERIFY(page->OnSetActive());
        QCOMPARE(giveProfile(page, QStringLiteral("P")), QStringLiteral("P"));
        QCOMPARE(fx->messages.size(), 1);
        QCOMPARE(needs(), QStringList());
        QCOMPARE(fx->count(QStringLiteral("Employee_TNAProfile")), 0L);
        QCOMPARE(page->List()->GetRowCount(), 0);
    }

    // Taking a profile away offers its outstanding needs, all ticked: the ticked ones go with
    // the profile, completed ones always stay; Cancel keeps everything. Without outstanding
    // needs the user is asked instead.
    void removingAProfile_data()
    {
        QTest::addColumn<bool>("outstanding");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<bool>("removed");
        QTest::newRow("one unticked") << true << false << QStringList{"Alpha", "Beta"}
                                      << QStringList{"Beta|-|Outstanding", "Done|-|Completed"} << true;
        QTest::newRow("cancelled") << true << true << QStringList{"Alpha", "Beta"}
                                   << QStringList{"Alpha|-|Outstanding", "Beta|-|Outstanding", "Done|-|Completed"}
                                   << false;
        QTest::newRow("nothing outstanding") << false << false << QStringList() << QStringList{"Done|-|Completed"}
                                             << true;
    }
    void removingAProfile()
    {
        QFETCH(bool, outstanding);
        QFETCH(bool, cancel);
        QFETCH(QStringList, offered);
        QFETCH(QStringList, kept);
        QFETCH(bool, removed);
        fx->exec(QStringLiteral("INSERT INTO Employee_TNAProfile (EmployeeID, TNAProfile) VALUES (%1, 'P')").arg(kNeedEmp));
        for (const char* need : {"Beta", "Alpha", "Done"})
            member(QStringLiteral("P"), QString::fromLatin1(need));
        employeeNeed(kNeedEmp, QStringLiteral("Done"), QString(), QStringLiteral("Completed"));
        if (outstanding)
            for (const char* need : {"Beta", "Alpha"})
                employeeNeed(kNeedEmp, QString::fromLatin1(need), QString(), QStringLiteral("Outstanding"));
        auto* page = show<CEmpPageTrainingProfiles>();
        QVERIFY(page->OnSetActive());
        QStringList listed;
        whenUp<COutstandingTrainingNeedsDlg>([&](COutstandingTrainingNeedsDlg* dlg) {
            auto* list = dlg->GetDlgItem<QListWidget>(COutstandingTrainingNeedsDlg::IDC_NEEDS);
            for (int row = 0; row < list->count(); ++row) {
                QCOMPARE(list->item(row)->checkState(), Qt::Checked);
                listed << list->item(row)->text();
            }
            list->findItems(QStringLiteral("Beta"), Qt::MatchExactly).value(0)->setCheckState(Qt::Unchecked);
            press(cancel ? IDCANCEL : IDOK);
        });
        page->OnDeleteProfile();
        if (!outstanding)
            QCOMPARE(fx->messages,
                     QStringList{"Do you want to permanently dissociate this training profile from the employee?"});
        else
            QCOMPARE(fx->messages, QStringList());
        QCOMPARE(listed, offered);
        QCOMPARE(needs(), kept);
        QCOMPARE(fx->count(QStringLiteral("Employee_TNAProfile")), removed ? 0L : 1L);
        QCOMPARE(page->List()->GetRowCount(), removed ? 0 : 1);
    }

    // Another user completes one of the listed needs while the outstanding needs stand on
    // the screen: the removal reads them again under the employee's hold, finds them no
    // longer as listed and stores nothing, so a completed need never goes with the profile,
    // whatever its tick.
    void aNeedCompletedWhileListedStaysWithHim_data()
    {
        QTest::addColumn<QString>("completed");
        QTest::newRow("a ticked need completed meanwhile") << "Alpha";
        QTest::newRow("an unticked need completed meanwhile") << "Beta";
    }
    void aNeedCompletedWhileListedStaysWithHim()
    {
        QFETCH(QString, completed);
        fx->exec(QStringLiteral("INSERT INTO Employee_TNAProfile (EmployeeID, TNAProfile) VALUES (%1, 'P')").arg(kNeedEmp));
        for (const char* need : {"Beta", "Alpha", "Done"})
            member(QStringLiteral("P"), QString::fromLatin1(need));
        employeeNeed(kNeedEmp, QStringLiteral("Done"), QString(), QStringLiteral("Completed"));
        for (const char* need : {"Beta", "Alpha"})
            employeeNeed(kNeedEmp, QString::fromLatin1(need), QString(), QStringLiteral("Outstanding"));
        auto* page = show<CEmpPageTrainingProfiles>();
        QVERIFY(page->OnSetActive());
        QString theirs = QStringLiteral("not run");
        whenUp<COutstandingTrainingNeedsDlg>([&](COutstandingTrainingNeedsDlg* dlg) {
            auto* list = dlg->GetDlgItem<QListWidget>(COutstandingTrainingNeedsDlg::IDC_NEEDS);
            list->findItems(QStringLiteral("Beta"), Qt::MatchExactly).value(0)->setCheckState(Qt::Unchecked);
            theirs = OtherUserProcess::Run(QStringLiteral("TrainingNeedPagesTest"),
                                           QStringLiteral("anotherUserCompletesANeed"),
                                           {fx->app->GetDataSourceName(), completed});
            press(IDOK);
        });
        page->OnDeleteProfile();
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QCOMPARE(fx->messages, QStringList{ChangedByAnotherUser().m_strError});
        QStringList kept{"Alpha|-|Outstanding", "Beta|-|Outstanding", "Done|-|Completed"};
        kept.replaceInStrings(completed + QStringLiteral("|-|Outstanding"), completed + QStringLiteral("|-|Completed"));
        QCOMPARE(needs(), kept);
        QCOMPARE(fx->count(QStringLiteral("Employee_TNAProfile")), 1L);
        QCOMPARE(page->List()->GetRowCount(), 1);
    }
    // Another user marks one of the employee's needs completed on its sheet, for the test
    // above; nothing to do in a run of its own.
    void anotherUserCompletesANeed()
    {
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 2)
            QSKIP("The other user of a test whose listed need is completed, run by it");
        auto* page = show<CEmpPageTrainingNeeds>();
        QVERIFY(page->OnSetActive());
        QVERIFY(SelectRowOf(page->List(), other.at(1)));
        const QStringList messages = onNeedSheet([page] { page->OnUpdate(); }, [](CPropertySheet* sheet) {
            sheet->SetActivePage(1);
            fill({{CEmployeeTrainingNeedDatesPage::IDC_STATUS, "Completed"}});
        });
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('|'))));
        QCOMPARE(fx->count(QStringLiteral("Employee_TrainingNeed WHERE TrainingNeed = '%1' AND Status = 'Completed'")
                               .arg(other.at(1))),
                 1L);
    }
};

PERSONNEL_TEST(TrainingNeedPagesTest)
#include "tst_TrainingNeedPages.moc"
