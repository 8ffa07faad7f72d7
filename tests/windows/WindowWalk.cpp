/*
 * Drives the main frame through its commands and record windows, handing each window, dialog and
 * sheet page found to the caller's two visit functions. Menu commands and button clicks run in the
 * caller's flow, while modal dialogs are met from a timer, since a modal dialog holds up the call
 * that opened it. Answering must therefore be started before anything that can raise a dialog.
 * Both sides share `where`, the path of the current step, from which the timer names the dialog it
 * meets. A separate function builds the demonstration database and the application that the walk
 * runs on.
 */
#include "WindowWalk.h"

#include "ChartParamDlg.h"
#include "CourseRecordWindows.h"
#include "Database.h"
#include "EmpRecordWindows.h"
#include "OdbcStatement.h"
#include "PlaceRecordWindows.h"
#include "RecruitmentViews.h"
#include "CommonDialogs.h"
#include "CommandTable.h"
#include "Demo.h"
#include "Dialog.h"
#include "DocTemplates.h"
#include "KybApp.h"
#include "MainFrame.h"
#include "MessageBox.h"
#include "PropertyPage.h"
#include "ProfileSet.h"
#include "PropertySheet.h"
#include "TestApp.h"
#include "TestDatabase.h"
#include "TestWait.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <set>

namespace {

// Falls back to a number counted from one when the sheet has no tab bar or too few tabs, so index
// 0 gives "page 1".
QString tabText(CPropertySheet* sheet, int index)
{
    QTabBar* tabs = sheet->findChild<QTabBar*>();
    return tabs && index < tabs->count() ? tabs->tabText(index) : QStringLiteral("page %1").arg(index + 1);
}

} // namespace

// Holds the frame by reference, so the frame must outlive the walk. The timer is only wired here;
// nothing is answered until AnswerDialogs starts it.
WindowWalk::WindowWalk(CMainFrame& frame, Visit window, Visit page)
    : m_frame(frame), m_window(std::move(window)), m_page(std::move(page))
{
    QObject::connect(&m_modal, &QTimer::timeout, [this] { answerModal(); });
}

void WindowWalk::AddCommandRows()
{
    QTest::addColumn<unsigned>("command");
    // The frame's own commands that open a window of the program; the others start outside
    // programs or change modes.
    const std::set<unsigned> frameWindows = {32806, 57664};
    for (const CommandRow& row : CommandTable::Rows()) {
        // This filter comes first, so even the two frame commands above are left out if their row
        // is of another kind or carries the Always flag.
        if ((row.kind != CommandRow::Item && row.kind != CommandRow::Button) || (row.flags & CommandRow::Always))
            continue;
        const bool opens = row.handler == CommandRow::OpenView || row.handler == CommandRow::Function ||
                           frameWindows.count(row.id);
        if (!opens)
            continue;
        // The id in front keeps rows apart where two commands share a caption.
        const QString name = QString::fromLatin1(row.caption ? row.caption : row.text).remove(QLatin1Char('&'));
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(row.id).arg(name))) << row.id;
    }
}

// False also for an id that the table lacks. True means only that the action was triggered, not
// that a window appeared.
bool WindowWalk::Command(unsigned command)
{
    const CommandRow* row = CommandTable::Find(command);
    if (!row || m_frame.IsCommandGreyed(*row))
        return false;
    m_frame.CommandAction(int(command))->trigger();
    Settle();
    return true;
}

void WindowWalk::AnswerDialogs()
{
    // Counting up before the start makes the first number 1, so a dialog with no mark, which reads
    // as 0, is always taken as new. A dialog marked in an earlier answering is visited again.
    ++m_answering;
    m_modal.start(10);
}

void WindowWalk::StopAnswering()
{
    m_modal.stop();
}

void WindowWalk::Settle()
{
    // Handling one event can post others, so the queue is run several times; this does not wait
    // for timers that are not yet due.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The hooks capture nothing of a walk and stay set until this is called with false.
void WindowWalk::CancelOutsideDialogs(bool on)
{
    if (!on) {
        SetFileDialogHook({});
        SetPrintDialogHook({});
        SetPageSetupDialogHook({});
        SetColourDialogHook({});
        return;
    }
    SetFileDialogHook([](const FileDialogRequest&) { return QString(); });
    SetPrintDialogHook([](QPrinter&) { return int(IDCANCEL); });
    SetPageSetupDialogHook([](QPrinter&) { return int(IDCANCEL); });
    SetColourDialogHook([](QColor&) { return int(IDCANCEL); });
}

void WindowWalk::Sheets(QWidget* window, const QString& at)
{
    for (CPropertySheet* sheet : window->findChildren<CPropertySheet*>()) {
        const int active = sheet->GetPageIndex(sheet->GetActivePage());
        for (int i = 0; i < sheet->GetPageCount(); ++i) {
            // A page that refuses to be shown, or a current page that will not be left, is passed
            // over without a visit.
            if (!sheet->SetActivePage(i))
                continue;
            QCoreApplication::processEvents();
            if (CPropertyPage* page = sheet->GetActivePage()) {
                const QString pageAt = at + QStringLiteral(" / ") + tabText(sheet, i);
                m_page(page, pageAt);
                if (PressPageButtons)
                    pressOpeners(page, pageAt);
            }
        }
        // Returns to the page the sheet opened on, so that a later press of the window's visible
        // buttons meets that page's buttons.
        sheet->SetActivePage(active);
    }
}

void WindowWalk::answerModal()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    const QString at = where + QStringLiteral(" > ") + modal->windowTitle();
    constexpr char kAnswering[] = "windowWalkAnswering";
    // The first tick that meets a dialog marks it, visits it and sends it a command. If it is
    // still open at a later tick, the mark matches and control drops to the plain reject or close
    // below, so a dialog that ignores its command is not visited twice.
    if (modal->property(kAnswering).toInt() != m_answering) {
        modal->setProperty(kAnswering, m_answering);
        m_window(modal, at);
        Sheets(modal, at);
        if (dynamic_cast<CChartParamDlg*>(modal)) {
            static_cast<CDialog*>(modal)->RouteCommand(IDOK);
            return;
        }
        if (auto* dialog = dynamic_cast<CDialog*>(modal)) {
            dialog->RouteCommand(IDCANCEL);
            return;
        }
    }
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

// Judges by caption once "&" is removed: "&Add" and "Browse..." pass, "Address" does not, as the
// word must end there. The second pattern matches inside words and overrules the first, so "Find
// Password" is refused for its "word". Hidden buttons fail, which is why a page must be shown
// before its buttons can be pressed.
bool WindowWalk::OpensWindow(const QPushButton* button)
{
    static const QRegularExpression opener(
        QStringLiteral("^(Add|New|Edit|Change|Details|View|Select|Find|Search)\\b|\\.\\.\\.$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression outside(QStringLiteral("Print|Preview|Merge|Export|Import|Run|Generate|Word"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString text = QString(button->text()).remove(QLatin1Char('&'));
    return button->isEnabled() && button->isVisible() && opener.match(text).hasMatch() &&
           !outside.match(text).hasMatch();
}

void WindowWalk::OpenWindows(bool pressButtons)
{
    // The list is taken once, so windows opened by the presses below are not walked in this call;
    // a second call reaches them. It holds plain pointers, so visits and presses must leave the
    // listed windows alive.
    const QList<QMdiSubWindow*> windows = m_frame.MDIClient()->subWindowList();
    for (QMdiSubWindow* window : windows) {
        const QString at = where + QStringLiteral(" > ") + window->windowTitle();
        m_window(window, at);
        Sheets(window, at);
        if (!pressButtons)
            continue;
        pressOpeners(window, at);
    }
}

void WindowWalk::pressOpeners(QWidget* host, const QString& at)
{
    // A click may destroy other buttons of the host, so guarded pointers are kept, and each button
    // is judged again just before its own turn.
    QList<QPointer<QPushButton>> buttons;
    for (QPushButton* button : host->findChildren<QPushButton*>())
        buttons << button;
    for (const QPointer<QPushButton>& button : buttons) {
        if (!button || !OpensWindow(button))
            continue;
        // While the click runs, `where` carries the button, so a dialog raised by "&Add..." in
        // "Staff > List" is named from "Staff > List [Add...]".
        const QString before = where;
        where = at + QStringLiteral(" [") + QString(button->text()).remove(QLatin1Char('&')) + QLatin1Char(']');
        button->click();
        Settle();
        where = before;
    }
}

// walkOpen has to close what it walked, as OpenWindows takes every window then open and would
// report leftovers under the next name.
void WindowWalk::EveryWindow(CDatabase& db, const std::function<void()>& walkOpen)
{
    // Gives the first column of the first row, or an empty string when there is no row, which
    // toLong turns into 0.
    const auto scalar = [&db](const QString& sql) {
        OdbcStatement st(db);
        st.execDirect(db.rewrite(sql));
        return st.fetch() ? st.getText(1) : QString();
    };
    for (const CommandRow& row : CommandTable::Rows()) {
        if ((row.kind != CommandRow::Item && row.kind != CommandRow::Button) || (row.flags & CommandRow::Always) ||
            (row.handler != CommandRow::OpenView && row.handler != CommandRow::Function))
            continue;
        where = QString::fromLatin1(row.caption ? row.caption : row.text).remove(QLatin1Char('&'));
        if (Command(row.id))
            walkOpen();
    }
    const auto record = [&](const char* name, const std::function<void()>& open) {
        where = QString::fromLatin1(name);
        open();
        Settle();
        walkOpen();
    };
    record("employee", [&] {
        OpenEmployeeRecord(scalar(QStringLiteral("SELECT MIN([empid]) FROM [e-payhist] WHERE [empid] IN "
                                                 "(SELECT [empid] FROM [e-jobs])"))
                               .toLong(),
                           -1);
    });
    // Read from the places, not from a table of courses, so the course found has at least one
    // place; the next record reuses it.
    const long course = scalar(QStringLiteral("SELECT MIN([DiariedCourseID]) FROM [DelegatePlace]")).toLong();
    record("course", [&] { OpenCourseRecord(course); });
    record("place", [&] {
        OpenPlaceRecord(course, scalar(QStringLiteral("SELECT MIN([EmployeeID]) FROM [DelegatePlace] WHERE "
                                                      "[DiariedCourseID] = %1")
                                           .arg(course))
                                    .toLong());
    });
    record("applicant",
           [&] { OpenApplicantWindow(scalar(QStringLiteral("SELECT MIN([ApplicantID]) FROM [Applicant]")).toLong()); });
    record("vacancy", [&] { OpenVacancyWindow(scalar(QStringLiteral("SELECT MIN([VacancyRef]) FROM [Vacancy]"))); });
}

WalkedProgram OpenWalkedProgram(int employees, const std::function<void(CDatabase&)>& more)
{
    const QString connect = TestDb::freshWithSchema();
    {
        // The inner scope ends this connection before the application opens the same database. The
        // caller's rows go in last and can build on the demonstration's.
        auto db = TestDb::open(connect);
        Demo::fill(*db, employees);
        db->ExecuteSQL(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                                      "VALUES ('TU', '<<ALL>>', '<<ALL>>')"));
        if (more)
            more(*db);
    }
    WalkedProgram program;
    program.app = TestApp::on(connect);
    program.app->SetUserInitials(QStringLiteral("TU"));
    program.app->SetUserProfile(std::make_shared<CProfileSet>());
    program.frame = std::make_unique<CMainFrame>(*program.app);
    // On failure the application is still returned, so callers must test the frame before using
    // it.
    if (!program.frame->LoadFrame(128)) {
        program.frame.reset();
        return program;
    }
    RegisterDocTemplates(*program.app);
    // As the program shows it, on the screen's available area.
    program.frame->showMaximized();
    // The wait is bounded and its result is not read, so the program is returned even if the frame
    // has not reported itself maximised by then.
    QTest::qWaitFor([&] { return program.frame->isMaximized(); }, TestWait::kBoundMs);
    return program;
}
