/*
 * Sends key events to a shown main frame and compares the resulting windows, pages and focus as
 * text. Before each data row, init builds an application with three document templates, and open()
 * makes a document through one of them and returns the MDI child then active. The tests cover
 * Alt+letter in a list window, the entries of the Window menu, and a table of keys pressed in MDI
 * windows, a dialog and property sheets. Windows may be left open at the end of a test, so cleanup
 * takes everything down in a fixed order.
 */
#include "Control.h"
#include "Dialog.h"
#include "DocTemplate.h"
#include "Document.h"
#include "FormView.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "MessageBoxRecorder.h"
#include "PropertyPage.h"
#include "PropertySheet.h"
#include "Resources.h"
#include "TestMain.h"
#include "WinApp.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <map>

namespace {

// A window built from a test form that records the commands of its buttons; its Close (2)
// closes the frame, as a list window's does.
class KeyForm : public CFormView
{
public:
    explicit KeyForm(int templateId) : CFormView(templateId)
    {
        // The close is posted because this handler runs inside the view that is being closed. A
        // test sees the window go only after events have been processed, as keys() does before it
        // reads the state.
        OnCommand(2, [this] { GetParentFrame()->PostClose(); });
    }
    QList<int> commands;
    void RouteCommand(int id) override
    {
        // Noted before the base class acts on it, then passed on so that the command still has its
        // normal effect. The list therefore keeps the ids in the order they were run.
        commands << id;
        CFormView::RouteCommand(id);
    }
};

// A page whose leave check can refuse.
class KeyPage : public CPropertyPage
{
public:
    using CPropertyPage::CPropertyPage;
    bool refuseLeaving = false;
    // With refuseLeaving set, the base class is not asked at all and the answer is false, which
    // keeps the sheet on this page.
    bool OnKillActive() override { return !refuseLeaving && CPropertyPage::OnKillActive(); }
};

// Gives a sheet pages 0, 1 and 2. The expected texts tell them apart by the control that has the
// focus: 1101, 1102 and 1103.
void addPages(CPropertySheet* sheet)
{
    for (int id : {9311, 9312, 9313})
        sheet->AddPage(new KeyPage(id));
}

// A form with a sheet of three pages in it, as record windows have.
class SheetForm : public CFormView
{
public:
    // The form is passed as parent to both the constructor and Create, so the sheet sits inside
    // the form instead of being a window of its own. The pages are added before Create, as in
    // keys().
    SheetForm() : CFormView(9303), sheet(new CPropertySheet(QString(), this))
    {
        addPages(sheet);
        sheet->Create(this);
        sheet->move(0, 40);
    }
    CPropertySheet* sheet;
};

} // namespace

// The keys every window of the original platform had: mnemonics of the active window ahead
// of the menu bar, the MDI window keys, the sheet's page keys and Escape. Driven by key
// events on a main frame with the main menu's titles.
class TestWindowKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<MessageBoxRecorder> boxes;
    std::unique_ptr<CWinApp> app;
    std::unique_ptr<CMDIFrameWnd> frame;
    // Plain pointers to templates handed to the application in init, so cleanup empties the map
    // before the application goes.
    std::map<QString, CDocTemplate*> templates;
    std::unique_ptr<CPropertySheet> sheet;
    // Set only by the dialog rows of keys(), which tests it for null to decide whether to report a
    // dialog.
    std::unique_ptr<CDialog> dialog;

    // The name must be a key that init put in the map, as at() throws for any other. The result
    // relies on the new window becoming the active one.
    CMDIChildWnd* open(const char* viewClass, const QString& title)
    {
        CDocument* doc = templates.at(QString::fromLatin1(viewClass))->OpenDocumentFile();
        doc->SetTitle(title);
        return frame->MDIGetActive();
    }
    // The open windows in the order they were opened, the active one marked, and where the
    // focus is.
    QString windows() const
    {
        QStringList titles;
        const QMdiSubWindow* active = frame->MDIClient()->currentSubWindow();
        // Creation order keeps each title in its place whichever window is active, so that only
        // the star moves: "A B C*" becomes "A B* C".
        for (QMdiSubWindow* w : frame->MDIClient()->subWindowList(QMdiArea::CreationOrder))
            titles << w->windowTitle() + (w == active ? QStringLiteral("*") : QString());
        return titles.join(QLatin1Char(' '));
    }
    static QString focusText()
    {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return QStringLiteral("nowhere");
        // Climbs from the focused control to the MDI window around it, giving for example "1001 in
        // B". A control in a separate dialog or sheet has no such ancestor, and its id is given
        // alone.
        for (QWidget* w = focus; w; w = w->parentWidget())
            if (auto* child = qobject_cast<QMdiSubWindow*>(w))
                return QStringLiteral("%1 in %2").arg(ControlId(focus)).arg(child->windowTitle());
        return QString::number(ControlId(focus));
    }

private slots:
    void initTestCase() { CResources::Get().AddFile(QStringLiteral(":/test/keys.dlg")); }
    void init()
    {
        boxes = std::make_unique<MessageBoxRecorder>();
        app = std::make_unique<CWinApp>();
        frame = std::make_unique<CMDIFrameWnd>();
        frame->resize(1000, 700);
        // The main menu's titles, the Window menu with its commands.
        for (const char* title : {"&File", "&Tables", "&View", "&Reports", "&Charts", "&Help"})
            frame->WatchMenu(frame->menuBar()->addMenu(QString::fromLatin1(title)));
        // Has to be added after the other menus, because windowMenuListsTheWindows() finds it as
        // the last one on the menu bar.
        QMenu* window = frame->menuBar()->addMenu(QStringLiteral("&Window"));
        frame->WatchMenu(window);
        const std::pair<int, const char*> commands[] = {{57650, "&Cascade"}, {57651, "&Tile"}, {57649, "&Arrange Icons"}};
        for (const auto& [id, text] : commands) {
            QAction* action = frame->CommandAction(id);
            action->setText(QString::fromLatin1(text));
            window->addAction(action);
        }
        // Each entry holds a function and not a view, so every document opened gets a new view.
        // The common function type lets lambdas returning different view classes share one array.
        const std::pair<const char*, std::function<CView*()>> views[] = {
            {"CKeyList", [] { return new KeyForm(9301); }},
            {"CKeyReport", [] { return new KeyForm(9302); }},
            {"CKeySheet", [] { return new SheetForm; }},
        };
        for (const auto& [name, view] : views) {
            // The three templates share their id, document class and frame class; the view is the
            // sole difference.
            auto* docTemplate = new CMultiDocTemplate(128, Factory<CDocument>(), Factory<CMDIChildWnd>(), view);
            app->AddDocTemplate(docTemplate);
            templates[QString::fromLatin1(name)] = docTemplate;
        }
        frame->show();
        // The tests send their keys to the focus widget, and there is one only once a window of
        // the application is active.
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
    }
    void cleanup()
    {
        // A mnemonic row can end with a menu still open; it is closed first, while the frame it
        // belongs to still exists.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        dialog.reset();
        sheet.reset();
        // The documents close while the frame and the application are still there. The message
        // recorder goes last, so it is in place during the whole teardown.
        app->CloseAllDocuments(true);
        templates.clear();
        frame.reset();
        app.reset();
        boxes.reset();
    }

    // Alt+letter in a list window reaches its control even where a menu title has the letter.
    void mnemonicsBeforeTheMenuBar_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QString>("focusTrail"); // the focused control's id after each press (0: none)
        QTest::addColumn<QString>("pressed");    // the commands the presses ran
        QTest::addColumn<QString>("menu");       // the menu that opened
        // The menu title &Charts has the same letter, as &Tables has in the next row; the controls
        // win and no menu opens.
        QTest::newRow("lone button pressed") << "C" << "1002" << "1002" << "";
        QTest::newRow("check box ticked") << "T" << "1003" << "1003" << "";
        // A label cannot take the focus itself, so its letter goes to field 1001 and no command
        // runs.
        QTest::newRow("label gives its field") << "N" << "1001" << "" << "";
        // Three presses on two controls show the wrap: 1004, 1005, then 1004 again. A shared
        // letter moves the focus without pressing anything, so no command is expected.
        QTest::newRow("shared letter takes turns") << "DDD" << "1004 1005 1004" << "" << "";
        QTest::newRow("hidden control leaves it to the menu") << "H" << "0" << "" << "&Help";
        QTest::newRow("disabled control leaves it to the menu") << "R" << "0" << "" << "&Reports";
        QTest::newRow("no control has the letter") << "V" << "0" << "" << "&View";
    }
    void mnemonicsBeforeTheMenuBar()
    {
        QFETCH(QString, letters);
        QFETCH(QString, focusTrail);
        QFETCH(QString, pressed);
        QFETCH(QString, menu);
        CMDIChildWnd* child = open("CKeyList", QStringLiteral("List"));
        auto* form = static_cast<KeyForm*>(child->GetActiveView());
        // Starts on a control that no row expects in its trail, so an id found there must come
        // from a key press.
        form->GetDlgItem(2)->setFocus();
        QStringList trail;
        for (QChar letter : letters) {
            // The focus widget is looked up again for each letter, since the press before may have
            // moved it.
            QTest::keyClick(QApplication::focusWidget(), letter.toLatin1(), Qt::AltModifier);
            trail << QString::number(ControlId(QApplication::focusWidget()));
        }
        QCOMPARE(trail.join(QLatin1Char(' ')), focusTrail);
        QStringList commands;
        for (int id : form->commands)
            commands << QString::number(id);
        QCOMPARE(commands.join(QLatin1Char(' ')), pressed);
        // Row T must leave the box ticked and row C must leave it unticked, which shows that the
        // press worked the control itself and did not merely send its command.
        if (!pressed.isEmpty())
            QVERIFY(form->GetDlgItem<QCheckBox>(1003)->isChecked() == pressed.contains(QLatin1String("1003")));
        // With no popup open the title is empty, which is what the rows with an empty menu column
        // expect.
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QCOMPARE(popup ? popup->title() : QString(), menu);
    }

    // The Window menu lists the open windows, numbered, the active one checked; choosing
    // one activates it, restoring it when it was minimised.
    void windowMenuListsTheWindows()
    {
        QMenu* menu = frame->menuBar()->actions().last()->menu();
        // Gives the menu as one line: entries joined by "|", a separator as "-" and a star after a
        // checked entry. It reads the menu afresh at each call.
        auto texts = [menu] {
            QStringList list;
            for (QAction* a : menu->actions())
                list << (a->isSeparator() ? QStringLiteral("-")
                                         : a->text() + (a->isChecked() ? QStringLiteral("*") : QString()));
            return list.join(QLatin1Char('|'));
        };
        // Sent by hand because the window list is filled on this signal, so the menu need not
        // really open. With no windows there is no separator either.
        emit menu->aboutToShow();
        QCOMPARE(texts(), QStringLiteral("&Cascade|&Tile|&Arrange Icons"));
        CMDIChildWnd* first = open("CKeyReport", QStringLiteral("Pay & Grades"));
        open("CKeyReport", QStringLiteral("Posts"));
        emit menu->aboutToShow();
        // The ampersand in the title is doubled so that it shows as a character; the mnemonic of
        // the entry is its number.
        QCOMPARE(texts(), QStringLiteral("&Cascade|&Tile|&Arrange Icons|-|&1 Pay && Grades|&2 Posts*"));
        first->showMinimized();
        // The commands take positions 0 to 2 and the separator 3, so the first window is at 4.
        QAction* choice = menu->actions().at(4);
        choice->trigger();
        QCOMPARE(frame->MDIGetActive(), first);
        QVERIFY(!first->isMinimized());
        emit menu->aboutToShow(); // the list is made afresh each time
        QCOMPARE(texts(), QStringLiteral("&Cascade|&Tile|&Arrange Icons|-|&1 Pay && Grades*|&2 Posts"));
    }

    void keys_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("presses");
        QTest::addColumn<QString>("expected");
        // The key and modifier columns are plain ints, so the Qt values are converted here and
        // turned back in keys().
        const int ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        // Three windows opened A, B, C: C is on top, then B, then A.
        QTest::newRow("Ctrl+F6 next window") << "windows" << int(Qt::Key_F6) << ctrl << 1
                                             << "A B* C; focus 1001 in B";
        // Two presses go from C to B to A, as if each window left went to the bottom of the stack.
        // Swapping just the top two would lead back to C.
        QTest::newRow("Ctrl+F6 goes round all") << "windows" << int(Qt::Key_F6) << ctrl << 2
                                                << "A* B C; focus 1001 in A";
        QTest::newRow("Ctrl+F6 back to the first") << "windows" << int(Qt::Key_F6) << ctrl << 3
                                                   << "A B C*; focus 1001 in C";
        QTest::newRow("Ctrl+Tab next window") << "windows" << int(Qt::Key_Tab) << ctrl << 1
                                              << "A B* C; focus 1001 in B";
        // The other direction begins at the bottom of the stack: from C to A, and with a second
        // press to B.
        QTest::newRow("Ctrl+Shift+F6 previous window") << "windows" << int(Qt::Key_F6) << ctrlShift << 1
                                                       << "A* B C; focus 1001 in A";
        QTest::newRow("Ctrl+Shift+F6 goes round all") << "windows" << int(Qt::Key_F6) << ctrlShift << 2
                                                      << "A B* C; focus 1001 in B";
        // Qt reports Tab with Shift held as Key_Backtab, so that is the key to send.
        QTest::newRow("Ctrl+Shift+Tab previous window") << "windows" << int(Qt::Key_Backtab) << ctrlShift << 1
                                                        << "A* B C; focus 1001 in A";
        QTest::newRow("Ctrl+F4 closes the window") << "windows" << int(Qt::Key_F4) << ctrl << 1
                                                   << "A B*; focus 1001 in B";
        // Escape runs command 2 of the list form, whose handler closes the window. List is
        // therefore gone from the expected text and B is active again.
        QTest::newRow("Escape presses Close 2") << "list" << int(Qt::Key_Escape) << 0 << 1 << "A B*; focus 1001 in B";
        // This form has the same handler for command 2, but here Escape must not lead to it, so
        // the window stays.
        QTest::newRow("Escape leaves other closes") << "report" << int(Qt::Key_Escape) << 0 << 1
                                                    << "A B Report*; focus 1001 in Report";
        QTest::newRow("Escape presses Cancel 2") << "dialog" << int(Qt::Key_Escape) << 0 << 1 << "ended 2";
        QTest::newRow("Escape with Cancel disabled") << "dialog, Cancel disabled" << int(Qt::Key_Escape) << 0 << 1
                                                     << "open; focus 1201";
        QTest::newRow("sheet Ctrl+Tab") << "sheet" << int(Qt::Key_Tab) << ctrl << 1 << "page 1; focus 1102";
        // Three presses over three pages go 0, 1, 2 and back to 0.
        QTest::newRow("sheet Ctrl+Tab goes round") << "sheet" << int(Qt::Key_Tab) << ctrl << 3 << "page 0; focus 1101";
        QTest::newRow("sheet Ctrl+Shift+Tab") << "sheet" << int(Qt::Key_Backtab) << ctrlShift << 1
                                              << "page 2; focus 1103";
        QTest::newRow("sheet Ctrl+PgDn") << "sheet" << int(Qt::Key_PageDown) << ctrl << 1 << "page 1; focus 1102";
        QTest::newRow("sheet Ctrl+PgUp") << "sheet" << int(Qt::Key_PageUp) << ctrl << 1 << "page 2; focus 1103";
        QTest::newRow("sheet page refuses to go") << "sheet, page refuses" << int(Qt::Key_Tab) << ctrl << 1
                                                  << "page 0; focus 1101";
        // Elsewhere Ctrl+Tab changes the window; with the focus inside a sheet it turns the page
        // and Sheet stays active. Ctrl+F6 in the next row still changes the window and leaves the
        // page at 0.
        QTest::newRow("sheet in a window takes Ctrl+Tab") << "sheet in a window" << int(Qt::Key_Tab) << ctrl << 1
                                                          << "page 1; A B Sheet*; focus 1102 in Sheet";
        QTest::newRow("sheet in a window leaves Ctrl+F6") << "sheet in a window" << int(Qt::Key_F6) << ctrl << 1
                                                          << "page 0; A B* Sheet; focus 1001 in B";
    }
    // Builds the scene named by place, presses the key, then joins the parts of the state that
    // exist into one text. The words "disabled" and "refuses" within place switch on the variants,
    // so renaming a place in the table changes what is tested.
    void keys()
    {
        QFETCH(QString, place);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, presses);
        QFETCH(QString, expected);
        // Stays null where no sheet is involved, and the text then has no "page" part.
        CPropertySheet* pages = nullptr;
        if (place == QLatin1String("windows")) {
            for (const char* title : {"A", "B", "C"})
                open("CKeyReport", QString::fromLatin1(title));
        } else if (place == QLatin1String("list") || place == QLatin1String("report") ||
                   place == QLatin1String("sheet in a window")) {
            open("CKeyReport", QStringLiteral("A"));
            open("CKeyReport", QStringLiteral("B"));
            if (place == QLatin1String("list")) {
                open("CKeyList", QStringLiteral("List"));
            } else if (place == QLatin1String("report")) {
                open("CKeyReport", QStringLiteral("Report"));
            } else {
                pages = static_cast<SheetForm*>(open("CKeySheet", QStringLiteral("Sheet"))->GetActiveView())->sheet;
                // Moves the focus into the sheet's first page, since the keys are sent to whatever
                // has the focus.
                pages->GetPage(0)->FocusFirstControl();
            }
        } else if (place.startsWith(QLatin1String("dialog"))) {
            dialog = std::make_unique<CDialog>(9321);
            dialog->Create();
            // Done after Create, when the dialog's controls exist.
            dialog->EnableDlgItem(2, !place.contains(QLatin1String("disabled")));
            QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        } else {
            sheet = std::make_unique<CPropertySheet>(QStringLiteral("Keys"));
            addPages(sheet.get());
            // The cast holds because addPages() makes nothing but KeyPage objects. Only page 0,
            // where the sheet starts, can refuse.
            static_cast<KeyPage*>(sheet->GetPage(0))->refuseLeaving = place.contains(QLatin1String("refuses"));
            sheet->Create();
            QVERIFY(QTest::qWaitForWindowActive(sheet.get()));
            pages = sheet.get();
        }
        for (int i = 0; i < presses; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCoreApplication::processEvents(); // a posted close
        QStringList state;
        if (pages)
            state << QStringLiteral("page %1").arg(pages->GetActiveIndex());
        if (dialog)
            state << (dialog->isVisible() ? QStringLiteral("open") : QStringLiteral("ended %1").arg(dialog->result()));
        if (!frame->MDIClient()->subWindowList().isEmpty())
            state << windows();
        // The focus is added to the last part, so there must be one: each place yields a page, a
        // dialog or a list of windows. An ended dialog is left without a focus text.
        if (!dialog || dialog->isVisible())
            state.last() += QStringLiteral("; focus ") + focusText();
        QCOMPARE(state.join(QStringLiteral("; ")), expected);
    }
};

PERSONNEL_TEST(TestWindowKeys)
#include "tst_WindowKeys.moc"
