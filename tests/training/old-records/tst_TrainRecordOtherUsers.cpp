#include "WorkPagesFixture.h"

#include "MaskedEdit.h"
#include "OtherUserProcess.h"
#include "TrainDlg.h"
#include "TrainList.h"
#include "TrainSet.h"
#include "TypedListCtrl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTimer>

namespace {

constexpr long kTrainee = 2;

} // namespace

// An employee's course record (not from the diary) typed in his record window while another
// user, in a program of his own, makes the employee a leaver, takes him back, or deletes the
// course's code.
class TrainRecordOtherUsersTest : public QObject, public WorkPagesFixture
{
    Q_OBJECT

private slots:
    void init()
    {
        if (setUpOrJoin())
            return;
        exec(QStringLiteral("UPDATE [Employee] SET [dateemploy] = #2020-01-06#, [left] = FALSE, [dateleft] = NULL, "
                            "[leavereas] = NULL, [reemploy] = FALSE WHERE [empid] = %1")
                 .arg(kTrainee));
        exec(QStringLiteral("INSERT INTO [v-courses] ([keyfield], [Description]) VALUES ('FA', 'First Aid')"));
    }
    void cleanup() { tearDown(); }

    // The save reads the employment and the code as stored under the employee's hold: a
    // record after a leaving date saved meanwhile, or on a code deleted meanwhile, is refused
    // in words with the dialog keeping what was typed; one inside the employment is stored.
    void aRecordWhileAnotherUserChangesItsInputs_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("theirs"); // a leaving date, "back", or "code"
        QTest::addColumn<QString>("message");
        const QString leaves = QStringLiteral("31/12/2027");
        QTest::newRow("after the leaving date: refused")
            << "01/06/2028" << leaves
            << "Another user has saved this employee as leaving on 31/12/2027. Date must be before employee "
               "leaver date.";
        QTest::newRow("before the leaving date: stored") << "01/06/2027" << leaves << "";
        QTest::newRow("after a leaving date cleared: stored") << "01/06/2028" << "back" << "";
        QTest::newRow("its code deleted: refused") << "01/06/2027" << "code"
                                                   << "This course has been deleted by another user.";
    }
    void aRecordWhileAnotherUserChangesItsInputs()
    {
        QFETCH(QString, date);
        QFETCH(QString, theirs);
        QFETCH(QString, message);
        if (theirs == QLatin1String("back"))
            exec(QStringLiteral("UPDATE [Employee] SET [left] = TRUE, [dateleft] = #2027-12-31# WHERE [empid] = %1")
                     .arg(kTrainee));
        QVERIFY(open(kTrainee));
        bool keptOpen = false;
        QString ran;
        long theirsStored = -1;
        QString typedDate;
        QString typedDuration;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<CTrainDlg*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            dlg->SetDlgItemText(CTrainDlg::IDC_DATE, date);
            dlg->SetDlgItemText(CTrainDlg::IDC_DURATION, QStringLiteral("2"));
            auto* course = dlg->GetDlgItem<QComboBox>(CTrainDlg::IDC_COURSE);
            course->setCurrentIndex(course->findText(QStringLiteral("FA")));
            ran = OtherUserProcess::Run(QStringLiteral("TrainRecordOtherUsersTest"),
                                        QStringLiteral("anotherUserChangesTheRecordsInputs"),
                                        {WorkPagesFixture::connect, QString::number(kTrainee), theirs});
            theirsStored = theirs == QLatin1String("code")
                               ? count(QStringLiteral("SELECT COUNT(*) FROM [v-courses] WHERE [keyfield] = 'FA'"))
                               : count(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [empid] = %1 AND "
                                                      "[left] = %2")
                                           .arg(kTrainee)
                                           .arg(theirs == QLatin1String("back") ? "TRUE" : "FALSE"));
            messages.clear();
            dlg->GetDlgItem<QPushButton>(IDOK)->click();
            keptOpen = dlg->isVisible();
            if (keptOpen) {
                typedDate = dlg->GetDlgItemText(CTrainDlg::IDC_DATE);
                typedDuration = dlg->GetDlgItemText(CTrainDlg::IDC_DURATION);
                dlg->GetDlgItem<QPushButton>(IDCANCEL)->click();
            }
        });
        CTrainSet set;
        QVERIFY(OpenSet(QStringLiteral("[e-training] WHERE [empid] = %1").arg(kTrainee), &set));
        AddTrainingRecord(&set);
        QVERIFY2(ran.isEmpty(), qPrintable(ran));
        // What the other user did is stored (none left of what was there before).
        QCOMPARE(theirsStored, 0L);
        QCOMPARE(messages.value(0), message);
        QCOMPARE(keptOpen, !message.isEmpty());
        if (keptOpen) {
            QCOMPARE(typedDate, date);
            QCOMPARE(typedDuration, QStringLiteral("2"));
        }
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [e-training] WHERE [empid] = %1 AND [CourseCode] = 'FA'")
                           .arg(kTrainee)),
                 message.isEmpty() ? 1L : 0L);
        QVERIFY(!other->InTransaction());
    }

    // The other user of the test above: his record window makes the employee a leaver on the
    // day given or takes him back ("back"), or his course code list deletes the code ("code").
    // Nothing to do in a run of its own.
    void anotherUserChangesTheRecordsInputs()
    {
        const QStringList lines = OtherUserProcess::Lines();
        if (lines.size() != 3)
            QSKIP("The other user of a test whose course record's inputs change, run by it");
        if (lines.at(2) == QLatin1String("code")) {
            CTrainList list;
            list.OnInitialUpdate();
            CTypedListCtrl* rows = list.GetListCtrl();
            for (int row = 0; row < rows->GetRowCount(); ++row)
                if (rows->GetCellText(row, 0) == QLatin1String("FA"))
                    rows->SelectRow(row);
            QCOMPARE(rows->GetSelectedText(0), QStringLiteral("FA"));
            list.OnDelete();
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [v-courses] WHERE [keyfield] = 'FA'")), 0L);
            return;
        }
        CEmpView* view = open(lines.at(1).toLong());
        QVERIFY(view);
        auto* page = show<CEmpPage15>(view, EmpPage::Leaver);
        QVERIFY(page);
        const bool back = lines.at(2) == QLatin1String("back");
        auto* box = page->GetDlgItem<QAbstractButton>(CEmpPage15::IDC_LEFT);
        if (box->isChecked() == back)
            box->click();
        if (!back)
            page->GetDlgItem<CMaskedEdit>(CEmpPage15::IDC_DATE_LEFT)->SetData(lines.at(2));
        QVERIFY2(view->SaveRecord(true), qPrintable(messages.join(QLatin1Char('|'))));
    }
};

PERSONNEL_TEST(TrainRecordOtherUsersTest)
#include "tst_TrainRecordOtherUsers.moc"
