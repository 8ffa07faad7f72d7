/*
 * Drives one record window through two changes: a new holiday year added in a dialog, which moves
 * the employee to another profile, then an edit and save on the Main page. The save has to succeed
 * without a message and leave both changes in the database. The rows are prepared before the
 * window opens, and the dialog's answers are queued before the call that shows it.
 */
#include "EmpHolYearDlg.h"
#include "EmpPage1.h"
#include "EmpPage24.h"
#include "PersonalFixture.h"
#include "TestMain.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

// An employee moved to another holiday profile from his record window's Holiday Profiles
// page: the window's next save is his own, not taken for another user's change.
class HolidayProfileChangeTest : public QObject
{
    Q_OBJECT

    PersonalWindow w;

private slots:
    void init() { w.start(); }
    void cleanup() { w.stop(); }

    void windowSavesAfterAProfileChange()
    {
        const long empid = 2;
        const QString profile = w.column(empid, QStringLiteral("HolProfile"));
        QVERIFY(!profile.isEmpty());
        // Only the current company year is his, so a year of his own may follow it.
        const QString nextStart =
            w.text(QStringLiteral("SELECT MAX([StartDate]) FROM [v-holyear] WHERE [Profile] = '%1'").arg(profile)).left(10);
        w.exec(QStringLiteral("DELETE FROM [e-hols] WHERE [empid] = %1").arg(empid));
        // Takes away the employee's years from the profile's latest start onwards and leaves his
        // earlier ones, so the year added below begins on a free day.
        w.exec(QStringLiteral("DELETE FROM [e-holyear] WHERE [empid] = %1 AND [YearNo] IN (SELECT [YearNo] FROM "
                              "[v-holyear] WHERE [Profile] = '%2' AND [StartDate] >= #%3#)")
                   .arg(empid)
                   .arg(profile, nextStart));
        const QDate start = QDate::fromString(nextStart, Qt::ISODate);

        CEmpView* view = w.open(empid);
        QVERIFY(view);
        auto* page = PersonalWindow::show<CEmpPage24>(view, EmpPage::HolidayProfiles);
        QVERIFY(page);
        w.boxes->answer = IDYES;
        // OnAdd returns only once the dialog is closed, so its input is queued first and runs from
        // the dialog's own event loop.
        QTimer::singleShot(0, [start] {
            auto* dlg = qobject_cast<CEmpHolYearDlg*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            auto* profiles = dlg->GetDlgItem<QComboBox>(CEmpHolYearDlg::IDC_PROFILE);
            profiles->setCurrentIndex(profiles->findText(QStringLiteral("Any Date")));
            // Setting the index from code does not emit activated, so the handler is called
            // directly.
            dlg->OnProfileSelected();
            dlg->SetDlgItemText(CEmpHolYearDlg::IDC_YEAR, QStringLiteral("Own year"));
            dlg->SetDlgItemText(CEmpHolYearDlg::IDC_START, start.toString(QStringLiteral("dd/MM/yyyy")));
            // The last day is inclusive: a start of 01/04/2025 gives an end of 31/03/2026.
            dlg->SetDlgItemText(CEmpHolYearDlg::IDC_END,
                                start.addYears(1).addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
            dlg->GetDlgItem<QPushButton>(IDOK)->click();
            // If OK left the dialog open, Cancel closes it, so the test fails at the next compare
            // instead of hanging.
            if (QApplication::activeModalWidget() == dlg)
                dlg->GetDlgItem<QPushButton>(IDCANCEL)->click();
        });
        page->OnAdd();
        // The profile is in the database already, before the window itself has been saved.
        QCOMPARE(w.column(empid, QStringLiteral("HolProfile")), QStringLiteral("Any Date"));

        auto* main = PersonalWindow::show<CEmpPage1>(view, EmpPage::Main);
        QVERIFY(main);
        setText(main, CEmpPage1::IDC_KNOWN_AS, QStringLiteral("Lee T"));
        // Cleared so that the compare below sees only what the save itself shows.
        w.boxes->messages.clear();
        QVERIFY(view->SaveRecord(true));
        QCOMPARE(w.boxes->messages, QStringList());
        QCOMPARE(w.column(empid, QStringLiteral("KnownAs")), QStringLiteral("Lee T"));
        QCOMPARE(w.column(empid, QStringLiteral("HolProfile")), QStringLiteral("Any Date"));
    }
};

PERSONNEL_TEST(HolidayProfileChangeTest)
#include "tst_HolidayProfileChange.moc"
