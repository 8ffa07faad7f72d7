/*
 * Opens the profile dialog, ticks rights and note categories by their labels, and compares the
 * outcome with the stored profile and with the states shown in the list. runProfileDlg() opens the
 * set, hands the test body to whenShown() and runs the dialog modally; load() and notes() then
 * read back what was saved. A screen right has three states, with unchecked, greyed and ticked for
 * none, read-only and hidden, while a yes/no right uses unchecked and ticked. The tests share the
 * fixture in fx, which init() creates anew before each run.
 */
#include "AdminFixture.h"
#include "ProfileDlg.h"
#include "ProfileSet.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Matches the whole label and gives null when no item has it, so a label used here must equal the
// dialog's text exactly.
QListWidgetItem* right(CProfileDlg& dlg, const QString& label)
{
    const auto items =
        dlg.GetDlgItem<QListWidget>(CProfileDlg::IDC_RIGHTS)->findItems(label, Qt::MatchExactly);
    return items.value(0);
}

void select(CProfileDlg& dlg, const QString& label)
{
    dlg.GetDlgItem<QListWidget>(CProfileDlg::IDC_RIGHTS)->setCurrentItem(right(dlg, label));
}

QListWidgetItem* note(CProfileDlg& dlg, const char* category)
{
    const auto items = dlg.GetDlgItem<QListWidget>(CProfileDlg::IDC_NOTES)
                           ->findItems(QLatin1String(category), Qt::MatchExactly);
    return items.value(0);
}

bool enabled(CProfileDlg& dlg, const QString& label)
{
    return right(dlg, label)->flags() & Qt::ItemIsEnabled;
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

    // An empty code opens the dialog in ADD mode with no query, any other in UPDATE mode on that
    // profile's record. Returns the dialog's result, or -1 when the set cannot be opened, so that
    // a failure differs from IDOK.
    int runProfileDlg(const QString& code, std::function<void(CProfileDlg&)> body)
    {
        CProfileSet set;
        const QString sql = code.isEmpty()
                                ? QString()
                                : QStringLiteral("[v-profile] where [v-profile].profile = '%1'").arg(code);
        if (!OpenSet(sql, &set))
            return -1;
        CProfileDlg dlg;
        dlg.m_pSet = &set;
        dlg.m_strMode = code.isEmpty() ? QStringLiteral("ADD") : QStringLiteral("UPDATE");
        // Arranged first because DoModal() blocks. Capturing by reference holds, since body and
        // dlg outlive that call.
        whenShown([&] { body(dlg); });
        return dlg.DoModal();
    }
    // click() runs the handler before it returns, so a body can check the result of the save on
    // its next line.
    static void save(CDialog& dlg) { dlg.GetDlgItem<QPushButton>(IDOK)->click(); }
    std::unique_ptr<CProfileSet> load(const QString& code)
    {
        // There is no WHERE, so every user gets the profile and level 6; ADMIN is then loaded as
        // one of them, and the security level checked after a load comes from here.
        fx->exec(QStringLiteral("UPDATE [Users] SET [Profile] = '%1', [SecLevel] = 6").arg(code));
        auto profile = std::make_unique<CProfileSet>();
        profile->LoadUserProfile(QStringLiteral("ADMIN"));
        return profile;
    }
    // Sorted in the query, so a comparison does not depend on the order of the inserts.
    QStringList notes(const QString& code)
    {
        return fx->rows(
            QStringLiteral(
                "SELECT [NotesCat] FROM [v-notesprofile] WHERE [Profile] = '%1' ORDER BY [NotesCat]")
                .arg(code));
    }

private slots:
    void init()
    {
        fx = std::make_unique<AdminFixture>();
        // Leaves exactly three categories, so the dialog's list has a known length and the tests
        // can find each one by name.
        fx->exec(QStringLiteral("DELETE FROM [v-NotesCat]"));
        for (const char* category : {"MEDICAL", "PERSONAL", "WARNING"})
            fx->exec(QStringLiteral("INSERT INTO [v-NotesCat] ([keyfield]) VALUES ('%1')")
                         .arg(QLatin1String(category)));
    }
    // init() builds the new fixture before assigning it, so without this reset the old one would
    // still exist while the new one is set up.
    void cleanup() { fx.reset(); }

    void rightsAndNotesRoundTrip()
    {
        QCOMPARE(
            runProfileDlg(
                QString(),
                [&](CProfileDlg& dlg) {
                    dlg.SetDlgItemText(CProfileDlg::IDC_PROFILE, QStringLiteral("CLERK"));
                    dlg.SetDlgItemText(CProfileDlg::IDC_DESCRIPTION, QStringLiteral("CLERKS"));
                    // Two of the three states: ticked is read back below as 1 in m_Bank, greyed as
                    // 2 in m_Note.
                    right(dlg, QStringLiteral("Restrict Bank Screen"))->setCheckState(Qt::Checked);
                    right(dlg, QStringLiteral("Restrict Notes Screen"))->setCheckState(Qt::PartiallyChecked);
                    right(dlg, QStringLiteral("Disable Change Password"))->setCheckState(Qt::Checked);
                    // A greyed tick means nothing to a yes/no right.
                    right(dlg, QStringLiteral("Disable Age Profile Chart"))
                        ->setCheckState(Qt::PartiallyChecked);
                    auto* notesList = dlg.GetDlgItem<QListWidget>(CProfileDlg::IDC_NOTES);
                    QCOMPARE(notesList->count(), 3);
                    note(dlg, "MEDICAL")->setCheckState(Qt::Checked);
                    note(dlg, "WARNING")->setCheckState(Qt::Checked);
                    save(dlg);
                }),
            int(IDOK));
        QVERIFY(fx->messages.isEmpty());
        {
            const auto loaded = load(QStringLiteral("CLERK"));
            const CProfileSet& profile = *loaded;
            QCOMPARE(profile.m_ProfileDesc, QStringLiteral("CLERKS"));
            QCOMPARE(profile.m_Bank, 1);
            QCOMPARE(profile.m_Note, 2);
            QCOMPARE(profile.m_Password, true);
            QCOMPARE(profile.m_AgeChart, false);
            QCOMPARE(profile.m_Total, 0);
            QCOMPARE(profile.m_ScreenDesigner, true); // a read-only screen disables the designer
            QCOMPARE(profile.m_nSecLevel, 6);
        }
        QCOMPARE(notes(QStringLiteral("CLERK")), (QStringList{"MEDICAL", "WARNING"}));

        fx->exec(QStringLiteral("UPDATE [v-profile] SET [BlankPage2] = TRUE"));
        QCOMPARE(runProfileDlg(
                     QStringLiteral("CLERK"),
                     [&](CProfileDlg& dlg) {
                         // The stored 2 comes back as a greyed tick, while the greyed yes/no right
                         // was stored as false and comes back unticked.
                         QCOMPARE(right(dlg, QStringLiteral("Restrict Notes Screen"))->checkState(),
                                  Qt::PartiallyChecked);
                         QCOMPARE(right(dlg, QStringLiteral("Disable Age Profile Chart"))->checkState(),
                                  Qt::Unchecked);
                         auto* notesList = dlg.GetDlgItem<QListWidget>(CProfileDlg::IDC_NOTES);
                         QCOMPARE(note(dlg, "MEDICAL")->checkState(), Qt::Checked);
                         QCOMPARE(note(dlg, "PERSONAL")->checkState(), Qt::Unchecked);
                         // Unticking has to remove stored rows, not just add none: MEDICAL and
                         // WARNING are there from the first save.
                         for (int row = 0; row < notesList->count(); ++row)
                             notesList->item(row)->setCheckState(Qt::Unchecked);
                         right(dlg, QStringLiteral("Restrict Notes Screen"))->setCheckState(Qt::Unchecked);
                         save(dlg);
                     }),
                 int(IDOK));
        QCOMPARE(notes(QStringLiteral("CLERK")), QStringList());
        const auto loaded = load(QStringLiteral("CLERK"));
        const CProfileSet& profile = *loaded;
        QCOMPARE(profile.m_Note, 0);
        QCOMPARE(profile.m_BlankPage2, true); // not listed: kept
    }

    // Read-only on kAll spreads to the screens as a greyed tick and locks them. The yes/no rights
    // are ticked instead: salary stays open to change, while the designer is locked.
    void restrictAllReadOnlyRestrictsEveryScreen()
    {
        runProfileDlg(QString(), [&](CProfileDlg& dlg) {
            select(dlg, kMain);
            right(dlg, kAll)->setCheckState(Qt::PartiallyChecked);
            // Selected before the explanation below is read. The tick itself was changed while
            // kMain was current, so the rules have to work for a right that is not selected.
            select(dlg, kAll);
            for (const QString& label : {kMain, kSalaryHistory, kTrainingVT}) {
                QCOMPARE(right(dlg, label)->checkState(), Qt::PartiallyChecked);
                QVERIFY(!enabled(dlg, label));
            }
            QCOMPARE(right(dlg, kSalary)->checkState(), Qt::Checked);
            QVERIFY(enabled(dlg, kSalary));
            QCOMPARE(right(dlg, kDesigner)->checkState(), Qt::Checked);
            QVERIFY(!enabled(dlg, kDesigner));
            QCOMPARE(dlg.GetDlgItemText(CProfileDlg::IDC_RIGHT_TEXT),
                     QStringLiteral(
                         "Only employee ID, title, forename and surname will be shown, all other options "
                         "will be disabled."));

            // Hidden: the salary tick cannot be taken off; back to none frees everything.
            right(dlg, kAll)->setCheckState(Qt::Checked);
            QVERIFY(!enabled(dlg, kSalary));
            QCOMPARE(right(dlg, kMain)->checkState(), Qt::Checked);
            // The screens are now hidden rather than read-only, so the lock on the designer goes.
            QVERIFY(enabled(dlg, kDesigner));
            right(dlg, kAll)->setCheckState(Qt::Unchecked);
            QVERIFY(enabled(dlg, kMain));
            QVERIFY(enabled(dlg, kSalary));
        });
    }

    void hiddenSalaryHistoryHidesSalaries()
    {
        runProfileDlg(QString(), [&](CProfileDlg& dlg) {
            select(dlg, kSalaryHistory);
            right(dlg, kSalaryHistory)->setCheckState(Qt::Checked);
            QCOMPARE(right(dlg, kSalary)->checkState(), Qt::Checked);
            QVERIFY(!enabled(dlg, kSalary));
            // Going from hidden to read-only swaps the locks: the salary right is freed, and the
            // designer is locked because a screen is read-only.
            right(dlg, kSalaryHistory)->setCheckState(Qt::PartiallyChecked);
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
        // Each row breaks one rule and is valid otherwise, so there is no doubt which message to
        // expect.
        QTest::newRow("no code") << ""
                                 << "X"
                                 << "Profile code must be entered.";
        QTest::newRow("no description") << "NEW"
                                        << ""
                                        << "Profile description must be entered.";
        QTest::newRow("apostrophe") << "O'X"
                                    << "X"
                                    << "Invalid character entered.";
        QTest::newRow("existing code") << "CLERK"
                                       << "X"
                                       << "Record already exists";
    }
    void refusalsRollBackTheNotes()
    {
        QFETCH(QString, code);
        QFETCH(QString, description);
        QFETCH(QString, message);
        // CLERK and its MEDICAL note are what a refused save must leave alone. In the row named
        // existing code the dialog is given the same code, so a PERSONAL tick stored before the
        // refusal and not undone would show up under CLERK.
        fx->addProfile(QStringLiteral("CLERK"));
        fx->exec(QStringLiteral(
            "INSERT INTO [v-notesprofile] ([Profile], [NotesCat]) VALUES ('CLERK', 'MEDICAL')"));
        runProfileDlg(QString(), [&](CProfileDlg& dlg) {
            dlg.SetDlgItemText(CProfileDlg::IDC_PROFILE, code);
            dlg.SetDlgItemText(CProfileDlg::IDC_DESCRIPTION, description);
            note(dlg, "PERSONAL")->setCheckState(Qt::Checked);
            save(dlg);
            // A refusal keeps the dialog open with the typed code still in it, ready to be
            // corrected.
            QVERIFY(dlg.isVisible());
            QCOMPARE(dlg.GetDlgItemText(CProfileDlg::IDC_PROFILE), code);
        });
        QCOMPARE(fx->messages, QStringList{message});
        QCOMPARE(notes(QStringLiteral("CLERK")), QStringList{"MEDICAL"});
        QCOMPARE(fx->rows(QStringLiteral("SELECT [Profile] FROM [v-profile]")), QStringList{"CLERK"});
    }
};

PERSONNEL_TEST(ProfilesTest)
#include "tst_Profiles.moc"
