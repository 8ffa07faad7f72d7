/*
 * Runs the main window: it builds menu, tool bars and shortcuts from the resources, carries out
 * commands and shows the progress of the absence check. The constructor registers the handlers,
 * most of them from the rows of CommandTable, and LoadFrame later creates the bars they work on.
 * One action per command serves menu, tool bar and keys. IsCommandGreyed decides both whether a
 * command looks enabled and whether RunCommand carries it out. A screen gets its caption and other
 * starting values through the application's pending fields, which are set before OpenView opens
 * its template.
 */
#include "MainFrame.h"

#include "DynToolBar.h"

#include "AboutDlg.h"
#include "CmdUI.h"
#include "CommandTable.h"
#include "CommonDialogs.h"
#include "PersonnelDiary.h"
#include "DocTemplate.h"
#include "Help.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MessageBox.h"
#include "OpenEndedAbsenceListView.h"
#include "OpenEndedAbsenceThread.h"
#include "ProgressStatusBar.h"
#include "Resources.h"
#include "Settings.h"
#include "SessionLogin.h"
#include "ShellIcons.h"
#include "TemplateWnd.h"
#include "UserEvent.h"
#include "View.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QKeySequence>
#include <QMdiArea>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QToolBar>
#include <QUrl>
#include <QWhatsThis>
#include <map>

namespace {

// Command numbers that this code handles by name. They must agree with the menu, tool bar and
// accelerator resources and with the rows of CommandTable, since those find the handlers by number
// alone.
enum : int
{
    ID_FILE_PRINT_SETUP = 57606,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_HELP_FINDER = 57667,
    ID_CONTEXT_HELP = 57669,
    ID_HELP = 57670,
    ID_DEFAULT_HELP = 57671,
    ID_WINDOW_ARRANGE = 57649,
    ID_WINDOW_CASCADE = 57650,
    ID_WINDOW_TILE_HORZ = 57651,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
    ID_PALETTE_FIRST = 32842,
    ID_PALETTE_LAST = 32845,
    ID_PERSONNEL_DIARY = 32806,
    ID_SCREEN_DESIGNER = 32846,
    ID_SHOW_GRID = 32847,
    ID_RANDOM_APPLICANTS = 32941,
    ID_ABSENCE_CONFLICTS = 32983,
    ID_USER_REPORT = 32960,
    ID_REPORT_DESIGNER = 32961,
    ID_QUERY_TOOL = 32881,
};

// Messages of the main frame and the ones it sends to the windows it holds.
enum : int
{
    // The first three reach event() as WM_USER plus the number; WMU_SHOW_GRID goes the other way,
    // from the frame to the windows inside it.
    WMU_START_ABSENCE_CHECK = 107,
    WMU_ABSENCE_CHECK_PROGRESS = 108,
    WMU_ABSENCE_CHECK_FINISHED = 109,
    WMU_SHOW_GRID = 376,
};

// The designer palette's tool bar resource. LoadFrame refuses to start without it, so
// BuildToolBars may use it unchecked.
constexpr int kPaletteToolBar = 276;

// Stands between a paged window's caption and its page number; FindOpenChildForCommand cuts a
// title here.
const QLatin1String kPageSuffix(" - Page ");

// Keeps what stands before the first tab: "Print\tCtrl+P" becomes "Print". A text without a tab
// comes back whole.
QString MenuText(const QString& text)
{
    // Keys are shown from the actions' shortcuts, which come from the accelerator table.
    return text.section(QLatin1Char('\t'), 0, 0);
}

// The path of the file whose presence keeps the random applicants command in the menu.
QString RandomApplicantsMarker()
{
    // A path in the settings comes first; a missing or empty one leads to the file under the
    // user's general configuration folder.
    const QString path =
        Settings::value(QStringLiteral("Paths/RandomApplicantsMarker"), QString()).toString();
    if (!path.isEmpty())
        return path;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/personnel/SPECIAL.VR");
}

// A program held in the settings as a command line: the program and its own arguments,
// split as a shell would split them but never run through one.
QStringList ProgramCommand(const QString& key, const QString& fallback)
{
    // Quotes hold an argument together: prog "a b" gives the two entries prog and a b. An empty
    // setting gives an empty list, so callers must test for that before they take the first entry.
    return QProcess::splitCommand(Settings::value(key, fallback).toString());
}

} // namespace

// The grid starts switched off with each new frame. No bars exist yet when this ends: m_toolBar,
// m_palette and m_statusBar are made by LoadFrame, which is why many methods test them first.
CMainFrame::CMainFrame(CKybApp& app, QWidget* parent) : CMDIFrameWnd(parent), m_app(app)
{
    m_app.m_bShowGrid = false;
    setWindowTitle(CKybApp::ProductName());
    // Every window of the program, the child frames and dialogs too, shows the program's icon
    // (resource 128 of every template).
    QApplication::setWindowIcon(ShellIcons::ProgramIcon());
    RegisterCommands();
}

CMainFrame::~CMainFrame() = default;

// Returns false, with nothing built, when one of the four resources is missing. The Build methods
// and ApplyAccelerators use the results of the same lookups without testing them, so these checks
// must stay ahead of them.
bool CMainFrame::LoadFrame(int resourceId)
{
    CommandTable::Install();
    CResources& resources = CResources::Get();
    if (!resources.FindMenu(resourceId) || !resources.FindToolbar(resourceId) ||
        !resources.FindToolbar(kPaletteToolBar) || !resources.FindAccelerators(resourceId))
        return false;
    BuildMenu(resourceId);
    BuildToolBars(resourceId);
    ApplyAccelerators(resourceId);
    m_statusBar = new CProgressStatusBar(this);
    setStatusBar(m_statusBar);
    return true;
}

// Connects each command number with what runs it and with what enables it. Rows that open a view
// or call a function are wired from the table; commands handled by the frame itself follow by
// name.
void CMainFrame::RegisterCommands()
{
    for (const CommandRow& row : CommandTable::Rows()) {
        if (row.kind != CommandRow::Item && row.kind != CommandRow::Button)
            continue;
        if (row.handler == CommandRow::OpenView || row.handler == CommandRow::Function) {
            // The lambdas keep a reference to the row itself, not a copy, so the table's rows must
            // stay in place as long as the frame lives.
            OnCommand(int(row.id), [this, &row] { RunCommand(row); });
            OnUpdateCommandUI(int(row.id), [this, &row](CCmdUI* ui) { ui->Enable(!IsCommandGreyed(row)); });
        }
    }
    OnCommand(ID_USER_REPORT, &CMainFrame::OnUserDefinedReport);
    OnCommand(ID_REPORT_DESIGNER, &CMainFrame::OnReportDesigner);
    OnCommand(ID_QUERY_TOOL, &CMainFrame::OnQueryTool);
    OnCommand(ID_PERSONNEL_DIARY, &CMainFrame::OnPersonnelDiary);
    // These four have handlers of their own but are greyed by the same rules as the table's
    // commands. Each needs a row in the table, because the pointer found here is used without a
    // test at every update.
    for (int id : {ID_USER_REPORT, ID_REPORT_DESIGNER, ID_QUERY_TOOL, ID_PERSONNEL_DIARY}) {
        const CommandRow* row = CommandTable::Find(unsigned(id));
        OnUpdateCommandUI(id, [this, row](CCmdUI* ui) { ui->Enable(!IsCommandGreyed(*row)); });
    }
    OnCommand(ID_SCREEN_DESIGNER, &CMainFrame::OnScreenDesigner);
    OnUpdateCommandUI(ID_SCREEN_DESIGNER, &CMainFrame::OnUpdateScreenDesigner);
    OnCommand(ID_SHOW_GRID, &CMainFrame::OnShowGrid);
    OnUpdateCommandUI(ID_SHOW_GRID, &CMainFrame::OnUpdateShowGrid);
    OnUpdateCommandUI(ID_RANDOM_APPLICANTS, &CMainFrame::OnUpdateRandomApplicants);
    // The palette turns a press into a drag; the empty handlers keep its buttons enabled.
    OnCommandRange(ID_PALETTE_FIRST, ID_PALETTE_LAST, [](int) {});
    OnCommand(ID_APP_ABOUT, &CMainFrame::OnAbout);

    OnCommand(ID_HELP_FINDER, [] { ShowHelpContext(0); });
    OnCommand(ID_DEFAULT_HELP, [] { ShowHelpContext(0); });
    OnCommand(ID_HELP, [this] {
        // The active screen's topic: its form's template id on the resource help base.
        const CMDIChildWnd* child = MDIGetActive();
        const auto* form = child ? dynamic_cast<const CTemplateWnd*>(child->GetActiveView()) : nullptr;
        // A screen that is not a template form, or no open screen at all, leads to topic 0, the
        // same one the general help commands show.
        ShowHelpContext(form ? HID_BASE_RESOURCE + unsigned(form->GetTemplateId()) : 0u);
    });
    OnCommand(ID_CONTEXT_HELP, [] { QWhatsThis::enterWhatsThisMode(); });

    // What the application framework did for every program: leave (through the exit guards
    // on the frame's close) and choose the printer.
    OnCommand(ID_APP_EXIT, [this] { close(); });
    OnCommand(ID_FILE_PRINT_SETUP, [this] { PageSetupDialog(m_app.GetPrinter(), this); });

    OnCommand(ID_WINDOW_CASCADE, [this] { MDICascade(); });
    OnCommand(ID_WINDOW_TILE_HORZ, [this] { MDITile(); });
    OnCommand(ID_WINDOW_ARRANGE, [this] { MDIIconArrange(); });
    OnCommand(ID_VIEW_TOOLBAR, [this] { m_toolBar->setVisible(!m_toolBar->isVisible()); });
    // The pointer is tested because this handler is registered in the constructor, before
    // LoadFrame has made the bar.
    OnUpdateCommandUI(ID_VIEW_TOOLBAR,
                      [this](CCmdUI* ui) { ui->SetCheck(m_toolBar && m_toolBar->isVisible()); });
    OnCommand(ID_VIEW_STATUS_BAR, [this] { m_statusBar->setVisible(!m_statusBar->isVisible()); });
    OnUpdateCommandUI(ID_VIEW_STATUS_BAR,
                      [this](CCmdUI* ui) { ui->SetCheck(m_statusBar && m_statusBar->isVisible()); });
}

// Walks the menu resource from the top and mirrors it in Qt menus.
void CMainFrame::BuildMenu(int resourceId)
{
    const MenuTemplate* menu = CResources::Get().FindMenu(resourceId);
    // Declared before it is assigned so that the lambda can call itself for nested popups. It
    // holds itself by reference, which is sound only because it is never used after this method
    // returns.
    std::function<void(QMenu*, const std::vector<MenuItemTemplate>&)> fill;
    fill = [this, &fill](QMenu* target, const std::vector<MenuItemTemplate>& items) {
        for (const MenuItemTemplate& item : items) {
            if (item.separator) {
                target->addSeparator();
            } else if (item.IsPopup()) {
                QMenu* popup = target->addMenu(item.text);
                WatchMenu(popup);
                fill(popup, item.items);
            } else {
                // The tool bars and shortcuts ask for the same number and get the same action, so
                // its state shows alike in all of them. A command that appears in several menus
                // carries the text set last.
                QAction* action = CommandAction(item.command);
                action->setText(MenuText(item.text));
                target->addAction(action);
            }
        }
    };
    for (const MenuItemTemplate& popup : menu->popups) {
        QMenu* top = menuBar()->addMenu(popup.text);
        WatchMenu(top);
        fill(top, popup.items);
    }
}

// Creates the main tool bar and the designer's palette, then gives the commands their help texts.
// It relies on LoadFrame having found both tool bar resources.
void CMainFrame::BuildToolBars(int resourceId)
{
    auto fill = [this](QToolBar* bar, const std::vector<ToolbarButtonTemplate>& buttons) {
        bar->setIconSize(QSize(16, 16));
        for (const ToolbarButtonTemplate& button : buttons) {
            // Command number 0 marks a separator in the resource.
            if (button.command == 0) {
                bar->addSeparator();
                continue;
            }
            QAction* action = CommandAction(button.command);
            action->setIcon(ShellIcons::Icon(button.icon));
            bar->addAction(action);
        }
    };
    m_toolBar = new QToolBar(CKybApp::ProductName(), this);
    // Qt recognises a tool bar by its object name when it saves and restores a window's layout, so
    // the name should not change.
    m_toolBar->setObjectName(QStringLiteral("mainToolBar"));
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    fill(m_toolBar, *CResources::Get().FindToolbar(resourceId));
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    // The designer's palette floats on its own; it shows only while windows are being designed.
    m_palette = new CDynToolBar(this, this);
    m_palette->setObjectName(QStringLiteral("designerPalette"));
    m_palette->setWindowFlags(Qt::Tool);
    m_palette->setWindowTitle(QStringLiteral("Tools"));
    for (const ToolbarButtonTemplate& button : *CResources::Get().FindToolbar(kPaletteToolBar))
        m_palette->SetCommandIcon(button.command, ShellIcons::Icon(button.icon));
    m_palette->hide();

    // Every command gets its prompt for the status bar and its caption as tooltip.
    for (const CommandRow& row : CommandTable::Rows()) {
        if (row.kind != CommandRow::Item && row.kind != CommandRow::Button)
            continue;
        // The string with the command's number holds the prompt up to the first line break. From
        // "Prints the list\nPrint" the status bar shows "Prints the list"; the tooltip comes from
        // GetCommandCaption. Commands without a string keep their actions unchanged.
        const QString text = LoadResString(int(row.id));
        if (text.isEmpty())
            continue;
        QAction* action = CommandAction(int(row.id));
        action->setStatusTip(text.section(QLatin1Char('\n'), 0, 0));
        action->setToolTip(CKybApp::GetCommandCaption(row.id));
    }
}

// Collects the keys for each command first, because setShortcuts replaces the whole list: setting
// them one by one would leave a command with two keys only the second.
void CMainFrame::ApplyAccelerators(int resourceId)
{
    std::map<int, QList<QKeySequence>> keys;
    for (const AcceleratorTemplate& key : *CResources::Get().FindAccelerators(resourceId))
        keys[key.command] << QKeySequence(key.key);
    for (const auto& [command, sequences] : keys) {
        QAction* action = CommandAction(command);
        action->setShortcuts(sequences);
        // Keys of commands that have no menu item work through the frame itself.
        addAction(action);
    }
}

// Looks at the menu bar's own entries only, not at nested popups. The title must equal the entry's
// text exactly, including an ampersand for the access key; null when none matches.
QMenu* CMainFrame::GetMenu(const QString& title) const
{
    for (QAction* action : menuBar()->actions()) {
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    return nullptr;
}

// To be called when the user or his profile has changed. The update handlers read the profile
// afresh each time, so running them again is enough.
void CMainFrame::RefreshRights()
{
    UpdateCommandActions();
}

// The command runs later, from the event loop of the frame's thread, and not inside the caller. If
// the frame is destroyed before that, Qt drops the call.
void CMainFrame::PostCommand(unsigned commandId)
{
    QMetaObject::invokeMethod(
        this, [this, commandId] { RouteCommand(int(commandId)); }, Qt::QueuedConnection);
}

// Recognises an open screen by its window title, which must equal the command's caption. With
// ignorePageSuffix, "Absences - Page 2" is cut to "Absences" before the comparison; without it
// that title would not match.
bool CMainFrame::FindOpenChildForCommand(unsigned commandId, bool ignorePageSuffix) const
{
    const QString caption = CKybApp::GetCommandCaption(commandId);
    for (QMdiSubWindow* window : MDIClient()->subWindowList()) {
        auto* child = qobject_cast<CMDIChildWnd*>(window);
        if (!child)
            continue;
        QString title = child->GetWindowText();
        if (ignorePageSuffix) {
            const qsizetype page = title.indexOf(kPageSuffix);
            if (page >= 0)
                title.truncate(page);
        }
        if (title == caption)
            return true;
    }
    return false;
}

// True when the command has something to open or call. A function counts as built without further
// tests; a view needs a registered template that has a view factory.
bool CMainFrame::IsScreenBuilt(const CommandRow& row) const
{
    if (row.function)
        return true;
    if (!row.view)
        return false;
    const CDocTemplate* docTemplate = m_app.GetDocTemplate(QString::fromLatin1(row.view));
    return docTemplate && docTemplate->HasView();
}

// The one place that decides whether a command is unavailable; menus, tool bar and RunCommand all
// ask here. The tests run from fixed properties of the row to the present state, and the first
// that applies ends them.
bool CMainFrame::IsCommandGreyed(const CommandRow& row) const
{
    if (row.flags & CommandRow::Always)
        return true;
    // A handler of the frame's own needs a screen only when it opens one.
    if ((row.handler != CommandRow::Frame || row.view) && !IsScreenBuilt(row))
        return true;
    if (row.DeniedBy(m_app.GetUserProfile()))
        return true;
    // Either flag greys the command while its window is open. Only WhileOpenPage makes the search
    // ignore the page number, so that any page of the screen counts.
    if ((row.flags & (CommandRow::WhileOpen | CommandRow::WhileOpenPage)) &&
        FindOpenChildForCommand(row.CaptionStringId(), row.flags & CommandRow::WhileOpenPage))
        return true;
    // The event is set while no absence check is running, so such a command is greyed exactly as
    // long as it is clear.
    return (row.flags & CommandRow::WhileCheckRuns) && !m_app.m_eventAbsencesIdle.IsSet();
}

void CMainFrame::RunCommand(const CommandRow& row)
{
    // A posted command reaches here without its menu's update: the same tests apply.
    if (IsCommandGreyed(row))
        return;
    // The pending values are how a screen learns what it was opened for, so they must be set
    // before the view is created. The caption is set for every command, the others only when the
    // row supplies them; otherwise this method leaves them as they were.
    m_app.SetPendingCaption(row.CaptionStringId());
    if (row.pendingTable)
        m_app.SetPendingTable(QString::fromLatin1(row.pendingTable));
    if (row.pendingString)
        m_app.SetPendingString(QString::fromLatin1(row.pendingString));
    // The number 0 stands for all employees instead of a single one.
    if (row.allEmployees)
        m_app.SetPendingNumber(0);
    if (row.function)
        row.function(*this);
    else
        OpenView(row.view);
}

bool CMainFrame::OnCmdMsg(int id, CCmdUI* ui)
{
    // Without a ui object the message is a command to be carried out; with one it only asks for
    // the command's state, which needs no login test. Returning true reports a held-back command
    // as handled, so no other handler receives it.
    if (!ui) {
        const CommandRow* row = CommandTable::Find(unsigned(id));
        if (row && row->NeedsLogin() && !SessionLogin::MayRunCommand())
            return true;
    }
    return CMDIFrameWnd::OnCmdMsg(id, ui);
}

// Null when there is no class name, no template or no view, and otherwise whatever the template
// returns. Callers that want a caption or other pending values must set them first.
CDocument* CMainFrame::OpenView(const char* viewClass)
{
    CDocTemplate* docTemplate = viewClass ? m_app.GetDocTemplate(QString::fromLatin1(viewClass)) : nullptr;
    if (!docTemplate || !docTemplate->HasView())
        return nullptr;
    return docTemplate->OpenDocumentFile();
}

// The command number supplies the window's caption; it does not choose the report. The two
// arguments therefore have to be kept in step by the methods below.
void CMainFrame::OpenReport(unsigned commandId, const char* viewClass)
{
    m_app.SetPendingCaption(commandId);
    OpenView(viewClass);
}

void CMainFrame::OpenAttendanceReport()
{
    OpenReport(32839, "CRepAttendance");
}

void CMainFrame::OpenEmployeeDetailsReport()
{
    OpenReport(32840, "CRepEmployee");
}

void CMainFrame::OpenQualificationsReport()
{
    OpenReport(32904, "CRepQualifications");
}

void CMainFrame::OpenTrainingNeedsReport()
{
    OpenReport(32918, "CRepTrainingNeeds");
}

void CMainFrame::OpenTrainingDetailsReport()
{
    OpenReport(32917, "CRepTrainingDetails");
}

void CMainFrame::ShowDesignerPanes(bool show)
{
    if (m_statusBar)
        m_statusBar->SetDesignerPanes(show);
}

// Does nothing before LoadFrame has made the status bar; the text is not kept for later.
void CMainFrame::SetPaneText(int pane, const QString& text)
{
    if (m_statusBar)
        m_statusBar->SetPaneText(pane, text);
}

void CMainFrame::OnUserDefinedReport()
{
    FileDialogRequest request;
    request.open = true;
    request.defaultExtension = QStringLiteral("rpt");
    request.filter = QStringLiteral("Crystal Reports (*.rpt)|*.rpt|All Files (*.*)|*.*|");
    const QString file = FileDialog(request, this);
    // An empty name means that no file was chosen.
    if (file.isEmpty())
        return;
    // The desktop picks the program for the file; the message appears when the request could not
    // be passed on.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        AfxMessageBox(QStringLiteral("Failed to load report."), MB_OK);
}

void CMainFrame::OnReportDesigner()
{
    // Only the program is started, without a report and without the arguments the setting
    // may carry; no setting means no report writer, and nothing happens.
    const QStringList command = ProgramCommand(QStringLiteral("Programs/ReportDesigner"), QString());
    if (command.isEmpty())
        return;
    if (!QProcess::startDetached(command.front(), {}))
        AfxMessageBox(LoadResString(289).replace(QLatin1String("%s"), CKybApp::ProductName()), MB_OK);
}

void CMainFrame::OnQueryTool()
{
    QStringList command = ProgramCommand(QStringLiteral("Programs/QueryTool"), QStringLiteral("va"));
    // The test comes first because takeFirst needs a list that is not empty. What remains in the
    // list are the program's own arguments.
    const QString program = command.isEmpty() ? QString() : command.takeFirst();
    // The data source name goes last: the setting "va -x" starts va with -x and then the name. An
    // empty program skips the start and shows the same message as a failed one.
    if (program.isEmpty() || !QProcess::startDetached(program, command << m_app.GetDataSourceName()))
        AfxMessageBox(LoadResString(290).arg(CKybApp::ProductName()), MB_OK);
}

void CMainFrame::OnPersonnelDiary()
{
    const CommandRow* row = CommandTable::Find(ID_PERSONNEL_DIARY);
    // This handler is not reached through RunCommand, so it applies the tests itself.
    if (IsCommandGreyed(*row))
        return;
    // The start-up's run opens the diary only when the user has open actions; every later
    // run opens it.
    OpenPersonnelActionDiary(m_app.m_bPersonnelDiaryOpened, 0);
    // Set after the first run even if no diary was shown, which is what makes the next request
    // open it in any case.
    m_app.m_bPersonnelDiaryOpened = true;
}

QToolBar* CMainFrame::GetPalette() const
{
    return m_palette;
}

void CMainFrame::OnScreenDesigner()
{
    // Only a hidden palette is moved, so one that is already on the screen is not shifted by the
    // click that closes it.
    if (m_palette->isHidden())
        m_palette->move(500, 100);
    // Showing the palette starts design mode in every designable window; hiding it ends it
    // and they save their layouts.
    m_palette->ToggleDesigner();
}

// Shows the state of design mode, or takes the designer's commands out of the menu when the
// profile denies them. The menu is changed once; nothing here puts the items back for a later
// profile.
void CMainFrame::OnUpdateScreenDesigner(CCmdUI* ui)
{
    const CProfileSet* profile = m_app.GetUserProfile();
    if (!CommandTable::Find(ID_SCREEN_DESIGNER)->DeniedBy(profile)) {
        ui->Enable(true);
        ui->SetCheck(m_palette && m_palette->isVisible());
        return;
    }
    m_app.m_bDesignerAllowed = false;
    if (m_designerItemsRemoved)
        return;
    // The designer's items close the View menu: its separator, Screen Designer, Show Grid.
    QAction* designer = CommandAction(ID_SCREEN_DESIGNER);
    const QList<QAction*> tops = menuBar()->actions();
    // Searches from the last menu backwards for the one that holds the action. An entry without a
    // menu gives -1 and is passed over, as is a menu without the action.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        QMenu* menu = (*it)->menu();
        const qsizetype at = menu ? menu->actions().indexOf(designer) : -1;
        if (at < 0)
            continue;
        const QList<QAction*> items = menu->actions();
        // Starts at the separator before the item and runs to the end: with the designer at index
        // 3 of five items, 2, 3 and 4 go. The lower bound 0 covers an item without a predecessor.
        // The list is a copy, so removing from the menu does not disturb the loop, and Qt does not
        // delete the removed actions.
        for (qsizetype i = std::max<qsizetype>(0, at - 1); i < items.size(); ++i)
            menu->removeAction(items[i]);
        break;
    }
    m_designerItemsRemoved = true;
    ui->Enable(false);
}

void CMainFrame::OnShowGrid()
{
    m_app.m_bShowGrid = !m_app.m_bShowGrid;
    // Tells the windows inside the frame at once, with 1 for shown and 0 for hidden; the
    // application's flag keeps the state for others to read.
    SendUserMessageToDescendants(this, WMU_SHOW_GRID, m_app.m_bShowGrid ? 1 : 0);
}

void CMainFrame::OnUpdateShowGrid(CCmdUI* ui)
{
    const bool designing = m_palette && m_palette->isVisible();
    ui->Enable(designing);
    // The tick is shown only in design mode, though the flag keeps its value when design mode
    // ends.
    ui->SetCheck(designing && m_app.m_bShowGrid);
}

void CMainFrame::OnUpdateRandomApplicants(CCmdUI* ui)
{
    if (m_randomApplicantsRemoved) {
        ui->Enable(false);
        return;
    }
    // Being able to open the file is the whole test; its content is not read. It is repeated at
    // each update until it fails once, and then the command is gone for as long as the frame
    // lives.
    QFile marker(RandomApplicantsMarker());
    if (!marker.open(QIODevice::ReadOnly)) {
        QAction* action = CommandAction(ID_RANDOM_APPLICANTS);
        for (QAction* top : menuBar()->actions()) {
            if (top->menu())
                top->menu()->removeAction(action);
        }
        m_randomApplicantsRemoved = true;
        ui->Enable(false);
        return;
    }
    ui->Enable(!IsCommandGreyed(*CommandTable::Find(ID_RANDOM_APPLICANTS)));
}

void CMainFrame::OnAbout()
{
    CAboutDlg dialog(m_app, this);
    dialog.DoModal();
}

// Picks out the three messages of the absence check by their event number; everything else goes to
// the base class.
bool CMainFrame::event(QEvent* event)
{
    const int type = int(event->type());
    if (type == WM_USER + WMU_START_ABSENCE_CHECK) {
        OnStartAbsenceCheck();
        return true;
    }
    if (type == WM_USER + WMU_ABSENCE_CHECK_PROGRESS) {
        // The cast relies on the number: an event of this type must be a CUserEvent. The position
        // is made signed so that the marks -1 and -2 can be told from real positions.
        auto* message = static_cast<CUserEvent*>(event);
        OnAbsenceCheckProgress(qintptr(message->m_wParam), message->m_lParam);
        return true;
    }
    if (type == WM_USER + WMU_ABSENCE_CHECK_FINISHED) {
        OnAbsenceCheckFinished();
        return true;
    }
    return CMDIFrameWnd::event(event);
}

void CMainFrame::OnStartAbsenceCheck()
{
    // The checker is made on the first request and used again for later ones.
    if (!m_absenceCheck)
        m_absenceCheck = std::make_unique<COpenEndedAbsenceThread>(this);
    m_absenceCheck->Start();
}

// Position -1 opens the bar and -2 closes it; any other value moves it. So (-1, 200) starts a bar
// from 0 to 200, 50 moves it to 50, and -2 ends it. The upper value counts only at the start.
void CMainFrame::OnAbsenceCheckProgress(qintptr position, qintptr upper)
{
    if (!m_statusBar)
        return;
    if (position == -1)
        m_statusBar->BeginProgress(0, int(upper), QStringLiteral("Updating Absences"));
    else if (position == -2)
        m_statusBar->EndProgress();
    else
        m_statusBar->SetProgressPos(int(position));
}

void CMainFrame::OnAbsenceCheckFinished()
{
    // Conflicts only of employees the user may not see open no window.
    if (m_app.m_openEndedAbsenceConflicts.isEmpty() || !COpenEndedAbsenceListView::ShowsAConflict())
        return;
    // Remembered before the list opens, because the list may become the active window. QPointer
    // turns null if that window is destroyed meanwhile.
    QPointer<CMDIChildWnd> previous = MDIGetActive();
    m_app.SetPendingCaption(ID_ABSENCE_CONFLICTS);
    OpenView("COpenEndedAbsenceListView");
    // With no earlier window, or when the active window has not changed, there is nothing to put
    // back and the user needs no signal.
    if (!previous || previous == MDIGetActive())
        return;
    if (QApplication::activeModalWidget()) {
        // A dialog is open over the frame: the list waits behind the window the user had.
        MDIActivate(previous);
    } else if (isMinimized()) {
        // Starts a timer that calls timerEvent every half second until changeEvent sees the frame
        // restored.
        m_flashTimer.start(500, this);
    }
}

void CMainFrame::timerEvent(QTimerEvent* event)
{
    // Each tick of the flash timer asks for the user's attention for 400 milliseconds; other
    // timers belong to the base class.
    if (event->timerId() == m_flashTimer.timerId()) {
        QApplication::alert(this, 400);
        return;
    }
    CMDIFrameWnd::timerEvent(event);
}

void CMainFrame::changeEvent(QEvent* event)
{
    CMDIFrameWnd::changeEvent(event);
    // Any change that leaves the frame not minimized ends the flashing; stopping a timer that is
    // not running does no harm.
    if (event->type() == QEvent::WindowStateChange && !isMinimized())
        m_flashTimer.stop();
}
