/*
 * Drives the profile dialog as a user would, with simulated clicks and key presses, and checks
 * both what it shows and what the database holds afterwards. A test hands runProfileDlg a
 * callback; runProfileDlg opens a record set, shows the dialog modally and runs the callback while
 * it is up. Checks on ticks and locks therefore sit inside the callback, and checks on stored rows
 * follow it. init builds a new fixture with three note categories before a test and cleanup drops
 * it, so nothing carries over between tests.
 */
#include "AdminFixture.h"
#include "ProfileDlg.h"
#include "ProfileSet.h"
#include "RightsListDelegate.h"

#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

namespace {

QListWidget* rightsList(CProfileDlg& dlg)
{
    return dlg.GetDlgItem<QListWidget>(CProfileDlg::IDC_RIGHTS);
}

QListWidgetItem* right(CProfileDlg& dlg, const QString& label)
{
    // The label must match in full. With no match value(0) gives a null pointer, and the callers
    // use the item at once, so a label reworded in the dialog has to be reworded here too.
    return rightsList(dlg)->findItems(label, Qt::MatchExactly).value(0);
}

QListWidgetItem* note(CProfileDlg& dlg, const char* category)
{
    const auto items = dlg.GetDlgItem<QListWidget>(CProfileDlg::IDC_NOTES)
                           ->findItems(QLatin1String(category), Qt::MatchExactly);
    return items.value(0);
}

// A left click on an item of a check list, on its box or on its text, as the user makes it.
void click(QListWidgetItem* item, bool onBox = true)
{
    QListWidget* list = item->listWidget();
    // visualItemRect answers in viewport coordinates, so the row is scrolled into view first;
    // otherwise the click could land outside the visible part.
    list->scrollToItem(item);
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = list->visualItemRect(item);
    // The style works out the box's rectangle from these features; HasCheckIndicator tells it that
    // the row has a box at all.
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = item->text();
    const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    // In a plain helper QVERIFY leaves just the helper: the failure is recorded and no click is
    // sent, but the caller goes on.
    QVERIFY(box.isValid());
    // Item clicks go to the viewport, not to the list widget around it. A click on the text lands
    // 40 pixels right of the box at the box's own height, so it hits the same row and misses the
    // box.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      onBox ? box.center() : QPoint(box.right() + 40, box.center().y()));
}

void clickRight(CProfileDlg& dlg, const QString& label, int times = 1)
{
    // The item is looked up again for each click, so no pointer is held across the changes a click
    // makes.
    for (int i = 0; i < times; ++i)
        click(right(dlg, label));
}

bool enabled(CProfileDlg& dlg, const QString& label)
{
    // A right counts as enabled while LockedRole is unset or false, since a missing value converts
    // to false. This reads the item's data and not its Qt flags.
    return !right(dlg, label)->data(CRightsListDelegate::LockedRole).toBool();
}

const QString kAll = QStringLiteral("Restrict All Employee Screens");
const QString kSalary = QStringLiteral("Hide Salary Amount");
const QString kSalaryHistory = QStringLiteral("Restrict Salary History Screen");
const QString kDesigner = QStringLiteral("Disable Screen Designer Option");
const QString kMain = QStringLiteral("Restrict Main Screen");
const QString kTrainingVT = QStringLiteral("Restrict Training (VT) Screen");

} // namespace

// Access profiles: the rights list's states as stored, the rules that keep them consistent,
// and the restricted note categories saved with the profile.
class ProfilesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AdminFixture> fx;

    int runProfileDlg(const QString& code, std::function<void(CProfileDlg&)> body)
    {
        // Declared before the dialog, which is given a pointer to it: locals are destroyed in
        // reverse order, so the dialog goes first.
        CProfileSet set;
        // An empty code means adding a profile, with no query text; a code such as CLERK selects
        // that record for updating. If the set cannot be opened the result is -1 and the body has
        // not run.
        const QString sql = code.isEmpty()
                                ? QString()
                                : QStringLiteral("[v-profile] where [v-profile].profile = '%1'").arg(code);
        if (!OpenSet(sql, &set))
            return -1;
        CProfileDlg dlg;
        dlg.m_pSet = &set;
        dlg.m_strMode = code.isEmpty() ? QStringLiteral("ADD") : QStringLiteral("UPDATE");
        // Registered before DoModal, because that call does not return until the dialog has ended.
        // Capturing by reference holds, as dlg and body outlive the modal run.
        whenShown([&] { body(dlg); });
        return dlg.DoModal();
    }
    static void save(CDialog& dlg) { dlg.GetDlgItem<QPushButton>(IDOK)->click(); }
    std::unique_ptr<CProfileSet> load(const QString& code)
    {
        // The profile is read back by way of a user. With no WHERE the update reaches ADMIN along
        // with the other users, and the level 6 written here is what m_nSecLevel shows in the
        // round trip.
        fx->exec(QStringLiteral("UPDATE [Users] SET [Profile] = '%1', [SecLevel] = 6").arg(code));
        auto profile = std::make_unique<CProfileSet>();
        profile->LoadUserProfile(QStringLiteral("ADMIN"));
        return profile;
    }
    QStringList notes(const QString& code)
    {
        // Sorted, so the expected lists can be written in alphabetical order whatever order the
        // rows were stored in.
        return fx->rows(
            QStringLiteral(
                "SELECT [NotesCat] FROM [v-notesprofile] WHERE [Profile] = '%1' ORDER BY [NotesCat]")
                .arg(code));
    }

private slots:
    void init()
    {
        fx = std::make_unique<AdminFixture>();
        // The table is emptied first so that the dialog's notes list holds exactly the three
        // categories below, as the count in the round trip expects.
        fx->exec(QStringLiteral("DELETE FROM [v-NotesCat]"));
        for (const char* category : {"MEDICAL", "PERSONAL", "WARNING"})
            fx->exec(QStringLiteral("INSERT INTO [v-NotesCat] ([keyfield]) VALUES ('%1')")
                         .arg(QLatin1String(category)));
    }
    void cleanup() { fx.reset(); }

    // Saves a new profile, reads it back, then reopens it to see that stored values return as
    // ticks and that taking ticks off is saved too. A right clicked once ends as 1, a screen right
    // clicked twice as 2, and the yes/no right clicked three times goes ticked, unticked, ticked
    // and ends as true.
    void rightsAndNotesRoundTrip()
    {
        QCOMPARE(runProfileDlg(QString(),
                               [&](CProfileDlg& dlg) {
                                   dlg.SetDlgItemText(CProfileDlg::IDC_PROFILE, QStringLiteral("CLERK"));
                                   dlg.SetDlgItemText(CProfileDlg::IDC_DESCRIPTION, QStringLiteral("CLERKS"));
                                   clickRight(dlg, QStringLiteral("Restrict Bank Screen"));
                                   clickRight(dlg, QStringLiteral("Restrict Notes Screen"), 2);
                                   clickRight(dlg, QStringLiteral("Disable Change Password"));
                                   // A yes/no right passes over the greyed tick.
                                   clickRight(dlg, QStringLiteral("Disable Age Profile Chart"), 3);
                                   auto* notesList = dlg.GetDlgItem<QListWidget>(CProfileDlg::IDC_NOTES);
                                   QCOMPARE(notesList->count(), 3);
                                   click(note(dlg, "MEDICAL"));
                                   click(note(dlg, "WARNING"));
                                   save(dlg);
                               }),
                 int(IDOK));
        QVERIFY(fx->messages.isEmpty());
        {
            // The inner block ends this set before the profile is opened again.
            const auto loaded = load(QStringLiteral("CLERK"));
            const CProfileSet& profile = *loaded;
            QCOMPARE(profile.m_ProfileDesc, QStringLiteral("CLERKS"));
            QCOMPARE(profile.m_Bank, 1);
            QCOMPARE(profile.m_Note, 2);
            QCOMPARE(profile.m_Password, true);
            QCOMPARE(profile.m_AgeChart, true);
            QCOMPARE(profile.m_Total, 0);
            QCOMPARE(profile.m_ScreenDesigner, true); // a read-only screen disables the designer
            QCOMPARE(profile.m_nSecLevel, 6);
        }
        QCOMPARE(notes(QStringLiteral("CLERK")), (QStringList{"MEDICAL", "WARNING"}));

        // Set behind the dialog, between its two saves, so that the second save has a value it
        // would lose if it wrote defaults for columns it does not show.
        fx->exec(QStringLiteral("UPDATE [v-profile] SET [BlankPage2] = TRUE"));
        QCOMPARE(runProfileDlg(QStringLiteral("CLERK"),
                               [&](CProfileDlg& dlg) {
                                   QCOMPARE(right(dlg, QStringLiteral("Restrict Notes Screen"))->checkState(),
                                            Qt::PartiallyChecked);
                                   QCOMPARE(
                                       right(dlg, QStringLiteral("Disable Age Profile Chart"))->checkState(),
                                       Qt::Checked);
                                   QCOMPARE(note(dlg, "MEDICAL")->checkState(), Qt::Checked);
                                   QCOMPARE(note(dlg, "PERSONAL")->checkState(), Qt::Unchecked);
                                   click(note(dlg, "MEDICAL"));
                                   click(note(dlg, "WARNING"));
                                   // The right was stored as 2, so one more click completes the
                                   // round from greyed to unticked and 0 is stored.
                                   clickRight(dlg, QStringLiteral("Restrict Notes Screen"));
                                   save(dlg);
                               }),
                 int(IDOK));
        // Both stored categories were unticked, so the save has to take rows away and not just
        // insert new ones.
        QCOMPARE(notes(QStringLiteral("CLERK")), QStringList());
        const auto loaded = load(QStringLiteral("CLERK"));
        const CProfileSet& profile = *loaded;
        QCOMPARE(profile.m_Note, 0);
        QCOMPARE(profile.m_BlankPage2, true); // not listed: kept
    }

    // Each click on a right's box, or Space on the selected right, steps its tick as the
    // original check lists do: unticked, ticked, greyed (screen rights only), unticked. What
    // is stored follows the state the right was left in.
    void ticksStepAsTheUserClicks_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("space");
        QTest::addColumn<int>("steps");
        // columns and stored are pieces of SQL, a column list and the literals it should equal in
        // the same order, so one comparison serves numbers and booleans alike.
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("stored"); // SQL literals, one per column

        const QString user = QStringLiteral("Disable User Maintenance");
        QTest::newRow("yes/no ticked") << user << false << 1 << "[User]"
                                       << "TRUE";
        QTest::newRow("yes/no unticked again") << user << false << 2 << "[User]"
                                               << "FALSE";
        QTest::newRow("yes/no never greyed") << user << false << 3 << "[User]"
                                             << "TRUE";
        QTest::newRow("yes/no by Space") << user << true << 1 << "[User]"
                                         << "TRUE";
        QTest::newRow("salary amount never greyed") << kSalary << false << 3 << "[Salary]"
                                                    << "TRUE";
        const QString bank = QStringLiteral("Restrict Bank Screen");
        // Hiding a screen leaves the designer alone. The read-only case below also turns
        // ScreenDesigner on, although that right was not clicked.
        QTest::newRow("screen ticked is hidden") << bank << false << 1 << "[Bank], [ScreenDesigner]"
                                                 << "1, FALSE";
        QTest::newRow("screen greyed is read-only") << bank << false << 2 << "[Bank], [ScreenDesigner]"
                                                    << "2, TRUE";
        QTest::newRow("screen back to none") << bank << false << 3 << "[Bank]"
                                             << "0";
        QTest::newRow("screen greyed by Space") << bank << true << 2 << "[Bank]"
                                                << "2";
        // One click on the overall right reaches the others too: Main and TrainingTABS take the
        // same 1 as Total, and Salary, a yes/no right, becomes TRUE. A second click turns the
        // numbers into 2 and leaves Salary TRUE.
        QTest::newRow("all screens hidden")
            << kAll << false << 1 << "[Total], [Main], [TrainingTABS], [Salary]"
            << "1, 1, 1, TRUE";
        QTest::newRow("all screens read-only")
            << kAll << false << 2 << "[Total], [Main], [TrainingTABS], [Salary]"
            << "2, 2, 2, TRUE";
    }
    void ticksStepAsTheUserClicks()
    {
        QFETCH(QString, label);
        QFETCH(bool, space);
        QFETCH(int, steps);
        QFETCH(QString, columns);
        QFETCH(QString, stored);
        QCOMPARE(runProfileDlg(QString(),
                               [&](CProfileDlg& dlg) {
                                   dlg.SetDlgItemText(CProfileDlg::IDC_PROFILE, QStringLiteral("CLERK"));
                                   dlg.SetDlgItemText(CProfileDlg::IDC_DESCRIPTION, QStringLiteral("CLERKS"));
                                   if (space) {
                                       // Space acts on the current row, so the right is first
                                       // selected by a click on its text. That click must not
                                       // change the tick, or the count of steps would be out by
                                       // one.
                                       click(right(dlg, label), false);
                                       QCOMPARE(right(dlg, label)->checkState(), Qt::Unchecked);
                                       for (int i = 0; i < steps; ++i)
                                           QTest::keyClick(rightsList(dlg), Qt::Key_Space);
                                   } else {
                                       clickRight(dlg, label, steps);
                                   }
                                   save(dlg);
                               }),
                 int(IDOK));
        // The expected literals go through the same database as the stored columns, so both sides
        // are formatted alike however the engine writes a boolean.
        QCOMPARE(
            fx->rows(QStringLiteral("SELECT %1 FROM [v-profile] WHERE [Profile] = 'CLERK'").arg(columns)),
            fx->rows(QStringLiteral("SELECT %1").arg(stored)));
    }

    // A click anywhere on a right's row selects it and shows its description, also on a
    // right whose tick cannot be changed; a click on such a right's box leaves the tick.
    void clickOnARowSelectsIt_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("onBox");
        QTest::addColumn<QString>("description");
        const QString user = QStringLiteral("Disable User Maintenance");
        const QString userText = QStringLiteral("Disables the User Maintenance option.");
        const QString fixed = QStringLiteral("Restrict Training (VP) Screen");
        const QString fixedText = QStringLiteral("The Veltro Personnel Training screen will not be shown "
                                                 "(greyed tick-box denotes read-only access).");
        QTest::newRow("box") << user << true << userText;
        QTest::newRow("text") << user << false << userText;
        QTest::newRow("box of a fixed right") << fixed << true << fixedText;
        QTest::newRow("text of a fixed right") << fixed << false << fixedText;
    }
    void clickOnARowSelectsIt()
    {
        QFETCH(QString, label);
        QFETCH(bool, onBox);
        QFETCH(QString, description);
        runProfileDlg(QString(), [&](CProfileDlg& dlg) {
            QCOMPARE(rightsList(dlg)->currentRow(), 0);
            // Read before the click, because it decides the expected tick: a click on the box of a
            // changeable right gives Checked, and the other three combinations leave it Unchecked.
            const bool changeable = enabled(dlg, label);
            click(right(dlg, label), onBox);
            QCOMPARE(rightsList(dlg)->currentItem(), right(dlg, label));
            QVERIFY(right(dlg, label)->isSelected());
            QCOMPARE(dlg.GetDlgItemText(CProfileDlg::IDC_RIGHT_TEXT), description);
            QCOMPARE(right(dlg, label)->checkState(), onBox && changeable ? Qt::Checked : Qt::Unchecked);
        });
    }

    // Takes the overall right once round its three states and checks at each stop what it does to
    // the other rights. The dialog is not saved here; the stored result is covered by the two "all
    // screens" rows of ticksStepAsTheUserClicks.
    void restrictAllRestrictsEveryScreen()
    {
        runProfileDlg(QString(), [&](CProfileDlg& dlg) {
            // Hidden: every screen hidden, the salary tick cannot be taken off.
            clickRight(dlg, kAll);
            // The screens take over the overall right's state and are locked, so a single one
            // cannot be loosened while that right is set.
            for (const QString& label : {kMain, kSalaryHistory, kTrainingVT}) {
                QCOMPARE(right(dlg, label)->checkState(), Qt::Checked);
                QVERIFY(!enabled(dlg, label));
            }
            QCOMPARE(right(dlg, kSalary)->checkState(), Qt::Checked);
            QVERIFY(!enabled(dlg, kSalary));
            QVERIFY(enabled(dlg, kDesigner));

            // Read-only: every screen read-only, which disables the screen designer.
            clickRight(dlg, kAll);
            for (const QString& label : {kMain, kSalaryHistory, kTrainingVT}) {
                QCOMPARE(right(dlg, label)->checkState(), Qt::PartiallyChecked);
                QVERIFY(!enabled(dlg, label));
            }
            // The salary tick stays from the step before but can now be taken off; the designer is
            // the right that is forced and locked instead.
            QCOMPARE(right(dlg, kSalary)->checkState(), Qt::Checked);
            QVERIFY(enabled(dlg, kSalary));
            QCOMPARE(right(dlg, kDesigner)->checkState(), Qt::Checked);
            QVERIFY(!enabled(dlg, kDesigner));
            // The last click was on the overall right, so its description is the one showing,
            // although that click changed other rows as well.
            QCOMPARE(dlg.GetDlgItemText(CProfileDlg::IDC_RIGHT_TEXT),
                     QStringLiteral(
                         "Only employee ID, title, forename and surname will be shown, all other options "
                         "will be disabled."));

            // A locked screen right keeps its tick when clicked.
            clickRight(dlg, kMain);
            QCOMPARE(right(dlg, kMain)->checkState(), Qt::PartiallyChecked);

            // Back to none frees everything.
            clickRight(dlg, kAll);
            QCOMPARE(right(dlg, kAll)->checkState(), Qt::Unchecked);
            QVERIFY(enabled(dlg, kMain));
            QVERIFY(enabled(dlg, kSalary));
        });
    }

    void hiddenSalaryHistoryHidesSalaries()
    {
        runProfileDlg(QString(), [&](CProfileDlg& dlg) {
            // A single screen right has the same side effects as the overall one. Hidden, it ticks
            // and locks the salary right; read-only, after the second click, it frees the salary
            // right and locks the designer.
            clickRight(dlg, kSalaryHistory);
            QCOMPARE(right(dlg, kSalary)->checkState(), Qt::Checked);
            QVERIFY(!enabled(dlg, kSalary));
            clickRight(dlg, kSalaryHistory);
            QCOMPARE(right(dlg, kSalaryHistory)->checkState(), Qt::PartiallyChecked);
            QVERIFY(enabled(dlg, kSalary));
            QVERIFY(!enabled(dlg, kDesigner));
            // Rights that are shown but never changed here.
            QVERIFY(!enabled(dlg, QStringLiteral("Restrict Training (VP) Screen")));
            QVERIFY(!enabled(dlg, QStringLiteral("Disable Training Report")));
        });
    }

    void refusalsRollBackTheNotes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("message");
        QTest::newRow("no code") << ""
                                 << "X"
                                 << "Profile code must be entered.";
        QTest::newRow("no description") << "NEW"
                                        << ""
                                        << "Profile description must be entered.";
        QTest::newRow("apostrophe") << "O'X"
                                    << "X"
                                    << "Invalid character entered.";
        // The typed code is the one already stored, so a note row written before the refusal and
        // not taken back would turn up under CLERK.
        QTest::newRow("existing code") << "CLERK"
                                       << "X"
                                       << "Record already exists";
    }
    void refusalsRollBackTheNotes()
    {
        QFETCH(QString, code);
        QFETCH(QString, description);
        QFETCH(QString, message);
        fx->addProfile(QStringLiteral("CLERK"));
        fx->exec(QStringLiteral(
            "INSERT INTO [v-notesprofile] ([Profile], [NotesCat]) VALUES ('CLERK', 'MEDICAL')"));
        runProfileDlg(QString(), [&](CProfileDlg& dlg) {
            dlg.SetDlgItemText(CProfileDlg::IDC_PROFILE, code);
            dlg.SetDlgItemText(CProfileDlg::IDC_DESCRIPTION, description);
            // CLERK has MEDICAL stored, so PERSONAL in the notes read back later would be a
            // leftover of the refused save.
            click(note(dlg, "PERSONAL"));
            save(dlg);
            // Still being visible is what tells a refusal from a save, which would have closed the
            // dialog.
            QVERIFY(dlg.isVisible());
            QCOMPARE(dlg.GetDlgItemText(CProfileDlg::IDC_PROFILE), code);
        });
        // Exactly one message: a refusal must not set off a second one from a later rule.
        QCOMPARE(fx->messages, QStringList{message});
        QCOMPARE(notes(QStringLiteral("CLERK")), QStringList{"MEDICAL"});
        QCOMPARE(fx->rows(QStringLiteral("SELECT [Profile] FROM [v-profile]")), QStringList{"CLERK"});
    }
};

// The class with Q_OBJECT stands in a source file, so its moc code is included at the end, after
// the class is defined.
PERSONNEL_TEST(ProfilesTest)
#include "tst_Profiles.moc"
