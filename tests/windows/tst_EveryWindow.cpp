#include "ChartParamDlg.h"
#include "CommandTable.h"
#include "CommonDialogs.h"
#include "Control.h"
#include "DataExchange.h"
#include "CourseRecordWindows.h"
#include "Database.h"
#include "Demo.h"
#include "Dialog.h"
#include "DocTemplates.h"
#include "DynDialog.h"
#include "EmpDoc.h"
#include "EmpPage1.h"
#include "EmpPageTable.h"
#include "EmpRecordWindows.h"
#include "EmpView.h"
#include "FrameworkControls.h"
#include "KeepPicture.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MainFrame.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"
#include "PlaceRecordWindows.h"
#include "ProfileSet.h"
#include "Resources.h"
#include "PropertyPage.h"
#include "PropertySheet.h"
#include "PropertySheetEX.h"
#include "RecruitmentViews.h"
#include "TestApp.h"
#include "TestMain.h"
#include "TestWait.h"
#include "WindowLayout.h"
#include "WindowWalk.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScopeGuard>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <map>
#include <set>

// Every window and dialog a user with every right can open, from the menu's commands and
// from the buttons of the windows they open, on the demonstration company: each opens at a
// size that shows all it holds, can grow where its content can, and every caption fits its
// control with no control covering another.
class EveryWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<MessageBoxRecorder> boxes;
    std::unique_ptr<CKybApp> app;
    std::unique_ptr<CMainFrame> frame;
    QStringList faults;
    std::unique_ptr<WindowWalk> walk;

    QString scalar(const QString& sql)
    {
        OdbcStatement st(*app->GetDatabase(false));
        st.execDirect(app->GetDatabase(false)->rewrite(sql));
        return st.fetch() ? st.getText(1) : QString();
    }

    // A window that opens reaching past the main frame's window area (a window of the
    // area) or the screen's available area (a dialog of its own).
    QStringList OffScreenFaults(QWidget* window, const QString& at)
    {
        QRect room;
        QRect placed;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window); sub && sub->mdiArea()) {
            if (sub->isMaximized() || sub->isMinimized())
                return {};
            QWidget* viewport = sub->mdiArea()->viewport();
            room = QRect(viewport->mapToGlobal(QPoint(0, 0)), viewport->size()) &
                   frame->screen()->availableGeometry();
            placed = QRect(viewport->mapToGlobal(sub->pos()), sub->size());
        } else {
            room = window->screen()->availableGeometry();
            placed = window->frameGeometry();
        }
        if (room.contains(placed))
            return {};
        return {QStringLiteral("%1: opens at %2,%3 %4x%5, past %6,%7 %8x%9")
                    .arg(at)
                    .arg(placed.x())
                    .arg(placed.y())
                    .arg(placed.width())
                    .arg(placed.height())
                    .arg(room.x())
                    .arg(room.y())
                    .arg(room.width())
                    .arg(room.height())};
    }

    void closeAll()
    {
        app->CloseAllDocuments(true);
        WindowWalk::Settle();
    }

private slots:
    void initTestCase()
    {
        RegisterFrameworkControls();
        boxes = std::make_unique<MessageBoxRecorder>(IDNO);
        WalkedProgram program = OpenWalkedProgram(40);
        app = std::move(program.app);
        frame = std::move(program.frame);
        QVERIFY(frame && frame->isMaximized());
        QVERIFY2(frame->screen()->availableGeometry().size() == QSize(1600, 1000),
                 "the walk runs on a screen of 1600 x 1000 (tests/windows/CMakeLists.txt)");
        WindowWalk::CancelOutsideDialogs(true);
        // A window or dialog at the size it opens with, where it opens; a page of a sheet.
        walk = std::make_unique<WindowWalk>(
            *frame,
            [this](QWidget* window, const QString& at) {
                faults << WindowLayoutFaults(window, at);
                faults << OffScreenFaults(window, at);
            },
            [this](QWidget* page, const QString& at) { faults << ControlLayoutFaults(page, at); });
    }
    void cleanupTestCase()
    {
        closeAll();
        walk.reset();
        WindowWalk::CancelOutsideDialogs(false);
        frame.reset();
        app.reset();
        boxes.reset();
    }
    void init()
    {
        faults.clear();
    }
    void cleanup()
    {
        if (app->m_bDesignMode)
            frame->CommandAction(32846)->trigger();
        walk->StopAnswering();
        closeAll();
    }

    void commandsOpenWindowsThatShowEverything_data() { WindowWalk::AddCommandRows(); }
    void commandsOpenWindowsThatShowEverything()
    {
        QFETCH(unsigned, command);
        QVERIFY(CommandTable::Find(command));
        walk->where = QString::fromLatin1(QTest::currentDataTag());
        walk->AnswerDialogs();
        if (!walk->Command(command))
            QSKIP("greyed on the demonstration company");
        // Pictures of a chart and a report's criteria form at their opening size.
        static const std::map<unsigned, const char*> pictures = {{32872, "window-gender-chart.png"},
                                                                 {32838, "window-management-report.png"}};
        if (auto picture = pictures.find(command); picture != pictures.end() && frame->MDIGetActive())
            KeepPicture(frame->MDIGetActive(), QString::fromLatin1(picture->second));
        walk->OpenWindows(true);
        // Windows the buttons opened.
        walk->OpenWindows(false);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Every window opens wholly inside the main frame's area among the windows opened
    // before it and left open, as a user leaves them: the area's placement puts a new window
    // in the room the others leave, and a window's later fit to its view makes it larger.
    void windowsOpenInsideTheAreaAmongOthers()
    {
        walk->AnswerDialogs();
        std::set<QMdiSubWindow*> checked;
        for (const CommandRow& row : CommandTable::Rows()) {
            if ((row.kind != CommandRow::Item && row.kind != CommandRow::Button) || (row.flags & CommandRow::Always) ||
                row.handler != CommandRow::OpenView || frame->IsCommandGreyed(row))
                continue;
            const QString where = QString::fromLatin1(row.caption ? row.caption : row.text).remove(QLatin1Char('&'));
            walk->where = where;
            frame->CommandAction(int(row.id))->trigger();
            WindowWalk::Settle();
            for (QMdiSubWindow* window : frame->MDIClient()->subWindowList())
                if (checked.insert(window).second)
                    faults << OffScreenFaults(window, where + QStringLiteral(" > ") + window->windowTitle());
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The Screen Designer command, on and off, with an employee's record window open on the
    // Main page and one other page shown (the rest never shown, so without their controls),
    // and with the design copy of that page's record dialog open while designing: every
    // designable window comes out of design mode, what was typed is still there and the
    // record still saves it.
    void designModeOnAndOffLeavesEveryPageWorking_data()
    {
        QTest::addColumn<int>("page");
        for (const EmpPageRow& row : EmpPageTable::Rows())
            QTest::newRow(qPrintable(row.captionId ? LoadResString(row.captionId) : QStringLiteral("page %1").arg(int(row.page))))
                << int(row.page);
    }
    void designModeOnAndOffLeavesEveryPageWorking()
    {
        QFETCH(int, page);
        const long empid = scalar(QStringLiteral("SELECT MIN([empid]) FROM [Employee]")).toLong();
        OpenEmployeeRecord(empid, -1);
        WindowWalk::Settle();
        CEmpDoc* doc = FindOpenEmployeeDoc(empid);
        QVERIFY(doc);
        CEmpView* view = doc->GetEmpView();
        CBasePage* shown = view->GetPage(EmpPage(page));
        if (!shown)
            QSKIP("the window does not build this page for the user");
        auto* main = view->GetPage(EmpPage::Main);
        QVERIFY(main && main->IsCreated());
        const QString typed = QStringLiteral("Typed %1").arg(page);
        main->SetDlgItemText(CEmpPage1::IDC_KNOWN_AS, typed);
        QVERIFY(view->GetSheet()->SetActivePage(shown));
        WindowWalk::Settle();
        const QString typedHere = QStringLiteral("Kept %1").arg(page);
        QLineEdit* edit = nullptr;
        if (shown != main) {
            for (QLineEdit* e : shown->findChildren<QLineEdit*>())
                if (e->parentWidget() == shown && e->isVisible() && e->isEnabled() && !e->isReadOnly() &&
                    !e->validator() && e->inputMask().isEmpty() && e->text().isEmpty() &&
                    std::string(e->metaObject()->className()) == "QLineEdit") {
                    edit = e;
                    break;
                }
        } else {
            edit = qobject_cast<QLineEdit*>(main->GetDlgItem(CEmpPage1::IDC_KNOWN_AS));
        }
        if (edit && shown != main)
            edit->setText(typedHere);
        const QString before = edit ? edit->text() : QString();
        boxes->messages.clear();

        QStringList faults;
        SetExchangeFaultHook([&faults](const QString& fault) { faults << fault; });
        auto unhook = qScopeGuard([] { SetExchangeFaultHook({}); });
        QAction* designer = frame->CommandAction(32846);
        designer->trigger();
        WindowWalk::Settle();
        QVERIFY(app->m_bDesignMode);
        QPointer<CDynDialog> designCopy;
        for (QPushButton* button : shown->findChildren<QPushButton*>())
            if (ControlId(button) == CBasePage::IDC_DESIGNER && button->isVisible() && button->isEnabled()) {
                button->click();
                WindowWalk::Settle();
                // The pages of record dialogs open their design copy; the others have none.
                const QList<CDynDialog*> copies = shown->findChildren<CDynDialog*>();
                QVERIFY(copies.size() <= 1);
                designCopy = copies.isEmpty() ? nullptr : copies.front();
            }
        designer->trigger();
        WindowWalk::Settle();
        QVERIFY(!app->m_bDesignMode);
        if (designCopy)
            QVERIFY(designCopy->isVisible());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QCOMPARE(boxes->messages.size(), 1); // the designer's leaving message, and nothing else
        if (edit)
            QCOMPARE(edit->text(), before);
        frame->CommandAction(32796)->trigger();
        WindowWalk::Settle();
        QVERIFY2(boxes->messages.size() == 1, qPrintable(boxes->messages.join(QLatin1Char('\n'))));
        QCOMPARE(scalar(QStringLiteral("SELECT [KnownAs] FROM [Employee] WHERE [empid] = %1").arg(empid)), typed);
    }

    // The record windows that are opened from lists rather than from the menu.
    void recordWindowsShowEverything_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* window : {"employee", "course", "place", "applicant", "vacancy"})
            QTest::newRow(window) << QString::fromLatin1(window);
    }
    void recordWindowsShowEverything()
    {
        QFETCH(QString, window);
        walk->where = window;
        walk->AnswerDialogs();
        if (window == QLatin1String("employee")) {
            OpenEmployeeRecord(scalar(QStringLiteral("SELECT MIN([empid]) FROM [Employee]")).toLong(), -1);
        } else if (window == QLatin1String("course")) {
            OpenCourseRecord(scalar(QStringLiteral("SELECT MIN([DiariedCourseID]) FROM [DiariedCourse]")).toLong());
        } else if (window == QLatin1String("place")) {
            const long course = scalar(QStringLiteral("SELECT MIN([DiariedCourseID]) FROM [DelegatePlace]")).toLong();
            OpenPlaceRecord(course,
                            scalar(QStringLiteral("SELECT MIN([EmployeeID]) FROM [DelegatePlace] WHERE [DiariedCourseID] = %1").arg(course))
                                .toLong());
        } else if (window == QLatin1String("applicant")) {
            OpenApplicantWindow(scalar(QStringLiteral("SELECT MIN([ApplicantID]) FROM [Applicant]")).toLong());
        } else {
            OpenVacancyWindow(scalar(QStringLiteral("SELECT MIN([VacancyRef]) FROM [Vacancy]")));
        }
        WindowWalk::Settle();
        QCOMPARE(frame->MDIClient()->subWindowList().size(), 1);
        KeepPicture(frame->MDIClient()->subWindowList().front(), QStringLiteral("window-%1.png").arg(window));
        walk->OpenWindows(true);
        walk->OpenWindows(false);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

PERSONNEL_TEST(EveryWindowTest)
#include "tst_EveryWindow.moc"
