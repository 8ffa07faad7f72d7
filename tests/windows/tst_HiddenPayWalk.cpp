#include "CommandTable.h"
#include "CourseRecordWindows.h"
#include "Database.h"
#include "Demo.h"
#include "DesignedEdit.h"
#include "DocTemplates.h"
#include "DynUserDef.h"
#include "EmpRecordWindows.h"
#include "FrameworkControls.h"
#include "HistoryPage.h"
#include "JobDlg.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MainFrame.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"
#include "PayChangeGrade.h"
#include "PayHistoryDlg.h"
#include "PlaceRecordWindows.h"
#include "ProfileSet.h"
#include "RecruitmentViews.h"
#include "ShownText.h"
#include "TestApp.h"
#include "TestMain.h"
#include "TestWait.h"
#include "TypedListCtrl.h"
#include "UnmistakablePay.h"
#include "WindowWalk.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QMap>
#include <QMdiArea>
#include <QSet>
#include <QTest>
#include <utility>


// A user whose profile hides pay ("Hide Salary Amount") opens every window and dialog the
// menu and the windows' buttons open, every page of each, and every record window, with a
// designed field bound to each hidden column of the record dialogs: no pay figure is shown
// anywhere, in a label, an edit, a combo box's items or a list's cells. The walk is made
// twice, the company's pay, grades' amounts and bands' limits changed between (in their order
// and how they stand to each other too): what he is shown is the same both times, window for
// window, text for text, in the same order, with the same buttons enabled and the same
// messages; anything else tells him a figure he may not see.
class HiddenPayWalkTest : public QObject
{
    Q_OBJECT

    static constexpr QLatin1StringView kMessage{" > message"};

    struct Sight
    {
        QString at;
        QStringList text;
    };

    std::unique_ptr<MessageBoxRecorder> boxes;
    std::unique_ptr<CKybApp> app;
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<WindowWalk> walk;
    QStringList faults;
    QList<Sight> sights;

    // What the window shows as text, and which of its buttons may be pressed.
    static QStringList seenIn(QWidget* shown)
    {
        QStringList seen = ShownText(shown).split(QLatin1Char('\n'));
        for (const QAbstractButton* button : shown->findChildren<QAbstractButton*>())
            if (!button->text().isEmpty())
                seen << (button->isEnabled() ? QStringLiteral("enabled: ") : QStringLiteral("disabled: ")) +
                            button->text();
        return seen;
    }

    // What a window reads or makes in the background (the employees' list, a merge, the
    // open-ended absences' check) is taken when it has ended, so that both walks see it.
    void settleBackground(const QString& at)
    {
        if (!QTest::qWaitFor(
                [this] {
                    return !app->m_eventSearchRunning.IsSet() && app->m_eventMergeIdle.IsSet() &&
                           app->m_eventAbsencesIdle.IsSet();
                },
                TestWait::kBoundMs))
            faults << at + QStringLiteral(": still at work in the background");
        WindowWalk::Settle();
    }

    void look(QWidget* shown, const QString& at)
    {
        settleBackground(at);
        const QStringList seen = seenIn(shown);
        for (const QString& figure : UnmistakablePay::Shown(seen.join(QLatin1Char('\n'))))
            faults << QStringLiteral("%1: shows %2").arg(at, figure);
        sights << Sight{at, seen};
    }

    // The company as the program opens it for the user, with the set of figures given.
    void open(int figures)
    {
        const QString connect = TestDb::freshWithSchema();
        {
            auto db = TestDb::open(connect);
            Demo::fill(*db, 40);
            db->ExecuteSQL(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                                          "VALUES ('TU', '<<ALL>>', '<<ALL>>')"));
            QString empty;
            if (!UnmistakablePay::Set(*db, empty, figures))
                faults << QStringLiteral("no row proves ") + empty;
        }
        app = TestApp::on(connect);
        app->SetUserInitials(QStringLiteral("TU"));
        auto profile = std::make_shared<CProfileSet>();
        profile->m_Salary = true;
        app->SetUserProfile(profile);
        // A designed field bound to each hidden column of the record dialogs: the pay row's
        // pay and grade, the job's pay and band ("select *" column numbers).
        if (!CDynUserDef::SaveLayout(CPayHistoryDlg::IDD, DesignedEditRecord(10, 260, 190, 5).ToBytes() +
                                                              DesignedEditRecord(10, 290, 190, 6).ToBytes()) ||
            !CDynUserDef::SaveLayout(CJobDlg::IDD, DesignedEditRecord(10, 260, 190, 7).ToBytes() +
                                                       DesignedEditRecord(10, 290, 190, 10).ToBytes()))
            faults << QStringLiteral("the designed fields were not saved");
        frame = std::make_unique<CMainFrame>(*app);
        if (!frame->LoadFrame(128))
            faults << QStringLiteral("the main frame did not load");
        RegisterDocTemplates(*app);
        frame->showMaximized();
        walk = std::make_unique<WindowWalk>(
            *frame, [this](QWidget* window, const QString& at) { look(window, at); },
            [this](QWidget* page, const QString& at) {
                // A dated page's first row chosen, so that its Edit opens the row's dialog.
                if (auto* history = dynamic_cast<CHistoryPage*>(page); history && history->List() &&
                                                                      history->List()->GetRowCount() > 0)
                    history->List()->SelectRow(0);
                look(page, at);
            });
    }

    void close()
    {
        if (app)
            closeAll();
        walk.reset();
        frame.reset();
        app.reset();
    }

    // The walk on a company of its own with the set of figures given (the walk deletes and
    // changes what its Yes answers confirm): what it showed, in the order shown.
    QList<Sight> walkWith(int figures)
    {
        open(figures);
        sights.clear();
        boxes->whileShown = [this](const QString& text) {
            sights << Sight{walk->where + kMessage, {text}};
        };
        walk->PressPageButtons = true;
        walk->AnswerDialogs();
        walk->EveryWindow(*app->GetDatabase(false), [this] { walkOpenWindows(); });
        walk->StopAnswering();
        boxes->whileShown = nullptr;
        close();
        return std::exchange(sights, {});
    }

    // The grade change's runs he may ask, on a company with the set of figures given: each
    // grade's pay applied to its employees, and changed to a figure he types, from the
    // window's own Report Only. What each says (its messages and its report's lines).
    QList<Sight> gradeRunsWith(int figures)
    {
        open(figures);
        sights.clear();
        boxes->whileShown = [this](const QString& text) {
            sights << Sight{walk->where + kMessage, {text}};
        };
        walk->AnswerDialogs();
        walk->where = QStringLiteral("Global Pay Update - Grades");
        CMDIChildWnd* child = walk->Command(32908) ? frame->MDIGetActive() : nullptr;
        auto* view = child ? dynamic_cast<CPayChangeGrade*>(child->GetActiveView()) : nullptr;
        if (!view)
            faults << QStringLiteral("the grade change did not open");
        auto* grades = view ? view->GetDlgItem<QComboBox>(CPayChangeGrade::IDC_GRADE) : nullptr;
        for (int grade = 0; grades && grade < grades->count(); ++grade) {
            grades->setCurrentIndex(grade);
            emit grades->activated(grade);
            for (int mode : {int(CPayChangeGrade::IDC_APPLY), int(CPayChangeGrade::IDC_CHANGE_GRADE_PAY)}) {
                walk->where = grades->itemText(grade) + (mode == CPayChangeGrade::IDC_APPLY
                                                              ? QStringLiteral(": its pay applied")
                                                              : QStringLiteral(": its pay changed to 50,000"));
                view->GetDlgItem<QRadioButton>(mode)->click();
                view->GetDlgItem<QRadioButton>(CPayChangeGrade::IDC_ABSOLUTE_RADIO)->click();
                view->GetDlgItem<QLineEdit>(CPayChangeGrade::IDC_ABSOLUTE)->setText(QStringLiteral("50000.00"));
                QSignalSpy finished(view, &CPayChangeBase::runFinished);
                view->GetDlgItem<QPushButton>(CPayChangeGrade::IDC_REPORT_ONLY)->click();
                if (finished.isEmpty() && !finished.wait(TestWait::kBoundMs))
                    faults << walk->where + QStringLiteral(": the run did not end");
                QFile report(view->GetReportFile().GetPath());
                sights << Sight{walk->where, {view->LastRun() && report.open(QIODevice::ReadOnly)
                                                  ? QString::fromUtf8(report.readAll())
                                                  : QStringLiteral("no report")}};
            }
        }
        walk->StopAnswering();
        boxes->whileShown = nullptr;
        for (const Sight& sight : sights)
            for (const QString& figure : UnmistakablePay::Shown(sight.text.join(QLatin1Char('\n'))))
                faults << QStringLiteral("%1: shows %2").arg(sight.at, figure);
        close();
        return std::exchange(sights, {});
    }

    // Each window where the walks differ, with its first text that differs, and each message
    // one walk gave and the other did not. What the walk reaches, and where a message given
    // in the background is answered, depends on when its timer answers a dialog: the windows
    // each walk saw are compared, as often as both saw them, and the messages by their words.
    static QStringList differences(const QList<Sight>& first, const QList<Sight>& second)
    {
        const auto byPlace = [](const QList<Sight>& sights) {
            QMap<QString, QList<QStringList>> places;
            for (const Sight& sight : sights)
                if (!sight.at.endsWith(kMessage))
                    places[sight.at] << sight.text;
            return places;
        };
        const QMap<QString, QList<QStringList>> a = byPlace(first);
        const QMap<QString, QList<QStringList>> b = byPlace(second);
        QStringList found;
        int compared = 0;
        for (auto place = a.cbegin(); place != a.cend(); ++place) {
            const QList<QStringList>& seenSecond = b.value(place.key());
            compared += seenSecond.isEmpty() ? 0 : 1;
            for (qsizetype n = 0; n < qMin(place->size(), seenSecond.size()); ++n) {
                const QStringList& x = place->at(n);
                const QStringList& y = seenSecond[n];
                qsizetype line = 0;
                while (line < qMax(x.size(), y.size()) && x.value(line) == y.value(line))
                    ++line;
                if (line < qMax(x.size(), y.size())) {
                    found << QStringLiteral("%1:\n    first:  %2\n    second: %3")
                                 .arg(place.key(), x.value(line, QStringLiteral("(nothing)")),
                                      y.value(line, QStringLiteral("(nothing)")));
                    break;
                }
            }
        }
        if (compared < 100)
            found << QStringLiteral("the walks saw only %1 windows both").arg(compared);
        const auto messagesOnlyIn = [&found](const QList<Sight>& one, const QList<Sight>& other, const char* which) {
            QSet<QString> words;
            for (const Sight& sight : other)
                if (sight.at.endsWith(kMessage))
                    words.insert(sight.text.join(QLatin1Char('\n')));
            for (const Sight& sight : one)
                if (sight.at.endsWith(kMessage) && !words.contains(sight.text.join(QLatin1Char('\n'))))
                    found << QStringLiteral("%1, only with the %2 figures: %3")
                                 .arg(sight.at, QLatin1String(which), sight.text.join(QLatin1Char('\n')));
        };
        messagesOnlyIn(first, second, "first");
        messagesOnlyIn(second, first, "second");
        found.removeDuplicates();
        return found;
    }

    void closeAll()
    {
        settleBackground(walk ? walk->where : QString());
        app->CloseAllDocuments(true);
        WindowWalk::Settle();
    }

    void walkOpenWindows()
    {
        walk->OpenWindows(true);
        walk->OpenWindows(false);
        closeAll();
    }

private slots:
    void initTestCase()
    {
        RegisterFrameworkControls();
        // Yes to the questions a page asks as it is left, so that every page is reached.
        boxes = std::make_unique<MessageBoxRecorder>(IDYES);
        WindowWalk::CancelOutsideDialogs(true);
    }
    void cleanupTestCase()
    {
        close();
        WindowWalk::CancelOutsideDialogs(false);
        boxes.reset();
    }

    void noWindowShowsHiddenPay()
    {
        const QList<Sight> first = walkWith(0);
        const QList<Sight> second = walkWith(1);
        QVERIFY(first.size() > 100);
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        const QStringList differ = differences(first, second);
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QLatin1Char('\n'))));
    }

    // His grade runs say the same on both companies, each grade's report line for line.
    void gradeRunsTellNothing()
    {
        faults.clear();
        const QList<Sight> first = gradeRunsWith(0);
        const QList<Sight> second = gradeRunsWith(1);
        QVERIFY(first.size() >= 12);
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QStringList differ;
        for (qsizetype n = 0; n < qMax(first.size(), second.size()); ++n) {
            const Sight a = first.value(n);
            const Sight b = second.value(n);
            const QStringList x = a.text.join(QLatin1Char('\n')).split(QLatin1Char('\n'));
            const QStringList y = b.text.join(QLatin1Char('\n')).split(QLatin1Char('\n'));
            for (qsizetype line = 0; line < qMax(x.size(), y.size()); ++line)
                if (a.at != b.at || x.value(line) != y.value(line)) {
                    differ << QStringLiteral("%1 / %2:\n    first:  %3\n    second: %4")
                                  .arg(a.at, b.at, x.value(line), y.value(line));
                    break;
                }
        }
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QLatin1Char('\n'))));
    }
};

PERSONNEL_TEST(HiddenPayWalkTest)
#include "tst_HiddenPayWalk.moc"
