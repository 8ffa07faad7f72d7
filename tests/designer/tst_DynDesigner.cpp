#include "Control.h"
#include "DataExchange.h"
#include "Database.h"
#include "DesignerEvents.h"
#include "DesignerState.h"
#include "DialogBuilder.h"
#include "DynBasePage.h"
#include "DynDialog.h"
#include "DynDropTarget.h"
#include "DynPropPage1.h"
#include "DynPropSheet.h"
#include "DynUserDef.h"
#include "EmpPageBlank.h"
#include "FrameworkControls.h"
#include "KybApp.h"
#include "MDIFrameWnd.h"
#include "MessageBoxRecorder.h"
#include "OtherUserProcess.h"
#include "PropertySheet.h"
#include "SaveUnderWay.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "TestApp.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMimeData>
#include <QTest>
#include <QTimer>

namespace {

constexpr int kDesignerTestPage = 9100;

// Answers the next "Control Properties" sheet with edit applied to it.
void whenPropertiesShow(std::function<void(CDynPropSheet*)> edit)
{
    QTimer::singleShot(0, [edit = std::move(edit)] {
        auto* sheet = qobject_cast<CDynPropSheet*>(QApplication::activeModalWidget());
        QVERIFY(sheet);
        edit(sheet);
        sheet->OnOK();
    });
}

QPoint centre(QWidget* w)
{
    return w->geometry().center();
}

// The part of the main frame the designer talks to: the status bar's designer panes.
class PaneFrame : public CMDIFrameWnd
{
public:
    bool panes = false;
    QMap<int, QString> texts;

    void ShowDesignerPanes(bool show) override
    {
        panes = show;
        texts.clear();
    }
    void SetPaneText(int pane, const QString& text) override
    {
        if (panes)
            texts[pane] = text;
    }
};

// A record dialog whose exchange names a control: one its template has not, or one it has
// as another kind.
class WrongControlDialog : public CDynDialog
{
public:
    WrongControlDialog(int id, bool asCombo) : CDynDialog(9101), m_id(id), m_asCombo(asCombo) {}
    QString m_text;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        if (m_asCombo) {
            QComboBox* combo = nullptr;
            DDX_Control(pDX, m_id, combo);
            m_text = combo->currentText();
        } else {
            DDX_Text(pDX, m_id, m_text);
        }
    }

private:
    int m_id;
    bool m_asCombo;
};

} // namespace

class DynDesignerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CKybApp> app;
    std::unique_ptr<MessageBoxRecorder> boxes;

    // The page in a sheet of its own, as the employee record window holds its pages.
    struct PageWindow
    {
        std::unique_ptr<CPropertySheet> sheet = std::make_unique<CPropertySheet>(QStringLiteral("Employee"));
        CDynBasePage* page = new CDynBasePage(kDesignerTestPage);
        PageWindow()
        {
            sheet->AddPage(page);
            sheet->Create();
            if (!QTest::qWaitForWindowExposed(sheet.get()))
                qWarning("page not exposed");
        }
    };
    std::unique_ptr<PageWindow> makePage() { return std::make_unique<PageWindow>(); }
    static void setDesignMode(QWidget* page, bool on)
    {
        DesignerState::SetDesignMode(on);
        SendUserMessage(page, kDesignModeMessage);
    }
    static void drop(QWidget* page, int type, QPoint at)
    {
        std::unique_ptr<QMimeData> data(CDynDropTarget::MakeData(type));
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(page, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent event(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(page, &event);
    }
    static void drag(QWidget* page, QPoint from, QPoint to)
    {
        QTest::mousePress(page, Qt::LeftButton, {}, from);
        QTest::mouseMove(page, to);
        QTest::mouseRelease(page, Qt::LeftButton, {}, to);
    }

private slots:
    void initTestCase()
    {
        RegisterFrameworkControls();
        CResources::Get().AddFile(QStringLiteral(":/test/test.dlg"));
    }
    void init()
    {
        boxes = std::make_unique<MessageBoxRecorder>();
        app = TestApp::withSchema();
        DesignerState::SetDesignMode(false);
        DesignerState::SetShowGrid(false);
    }
    void cleanup()
    {
        DesignerState::SetDesignMode(false);
        app.reset();
        boxes.reset();
    }

    // Moving, adding, retitling, hiding and deleting in design mode, then leaving it, stores
    // exactly those changes, and the next window is built from them.
    void designedChangesAreStoredOnLeavingDesignMode()
    {
        auto window = makePage();
        CDynBasePage* page = window->page;
        QWidget* surname = page->GetDlgItem(1001);
        QWidget* grade = page->GetDlgItem(1002);
        QWidget* fullTime = page->GetDlgItem(1005);
        QWidget* other = page->GetDlgItem(1006);
        const QRect surnameBefore = surname->geometry();
        const QRect otherBefore = other->geometry();
        setDesignMode(page, true);
        QVERIFY(!surname->isEnabled());
        QCOMPARE(DesignerState::DesignedWindow(), page);

        // Move: the selected control follows the drag.
        drag(page, centre(surname), centre(surname) + QPoint(30, 20));
        QCOMPARE(surname->geometry(), surnameBefore.translated(30, 20));

        // Add a label from the palette.
        drop(page, 2, QPoint(40, 150));
        const auto& controls = page->Designer().Controls();
        CDynControl* label = controls.back().get();
        QCOMPARE(label->m_rec.caption, QStringLiteral("Label"));
        QCOMPARE(QRect(QPoint(label->m_rec.left, label->m_rec.top),
                       QPoint(label->m_rec.right, label->m_rec.bottom)),
                 QRect(QPoint(40, 150), QPoint(70, 165)));

        // Retitle a template label and hide a template check box through their properties.
        QTest::mouseClick(page, Qt::LeftButton, {}, centre(grade));
        whenPropertiesShow([](CDynPropSheet* sheet) {
            QVERIFY(!sheet->HasFieldsPage());
            sheet->Page1()->SetDlgItemText(1269, QStringLiteral("Pay grade:"));
        });
        QTest::mouseClick(page, Qt::RightButton, {}, centre(grade));
        QCOMPARE(GetWindowText(grade), QStringLiteral("Pay grade:"));
        QTest::mouseClick(page, Qt::LeftButton, {}, centre(fullTime));
        whenPropertiesShow([](CDynPropSheet* sheet) { sheet->Page1()->CheckDlgButton(1275, 0); });
        QTest::mouseClick(page, Qt::RightButton, {}, centre(fullTime));

        // Delete: a dropped combo box goes; a moved template control is put back.
        drop(page, 3, QPoint(300, 150));
        QWidget* combo = controls.back()->Window(page);
        const size_t withCombo = controls.size();
        QTest::mouseClick(page, Qt::LeftButton, {}, centre(combo));
        QTest::keyClick(page, Qt::Key_Delete);
        QCOMPARE(controls.size(), withCombo - 1);
        QTest::keyClick(page, Qt::Key_Delete); // nothing selected any more
        QCOMPARE(controls.size(), withCombo - 1);
        drag(page, centre(other), centre(other) + QPoint(0, 40));
        QCOMPARE(other->geometry(), otherBefore.translated(0, 40));
        QTest::keyClick(page, Qt::Key_Delete);
        QCOMPARE(other->geometry(), otherBefore);

        setDesignMode(page, false);
        QVERIFY(surname->isEnabled());
        QVERIFY(fullTime->isHidden());
        QVERIFY(label->Window(page)->isVisible());
        QVERIFY(boxes->messages.isEmpty());

        QByteArray field;
        QVERIFY(CDynUserDef::LoadLayout(kDesignerTestPage, field));
        const auto records = DynControlRecord::ParseLayout(field);
        QCOMPARE(int(records.size()), 4);
        QCOMPARE(records[0].templateId, 1001);
        QCOMPARE(QPoint(records[0].left, records[0].top), surnameBefore.topLeft() + QPoint(30, 20));
        QCOMPARE(records[0].width, surnameBefore.width());
        QCOMPARE(records[0].originalLeft, surnameBefore.left());
        QCOMPARE(records[1].templateId, 1002);
        QCOMPARE(records[1].caption, QStringLiteral("Pay grade:"));
        QCOMPARE(records[1].originalCaption, QStringLiteral("Grade:"));
        QCOMPARE(records[2].templateId, 1005);
        QCOMPARE(records[2].visible, 0);
        QCOMPARE(records[3].templateId, 0);
        QCOMPARE(records[3].type, int(DynControlRecord::kLabel));
        QCOMPARE(records[3].changed, 1);
        for (const DynControlRecord& r : records)
            QCOMPARE(r.changed, 1);

        // The next window of the template is built with the stored layout.
        window.reset();
        auto againWindow = makePage();
        CDynBasePage* again = againWindow->page;
        QCOMPARE(again->GetDlgItem(1001)->geometry().topLeft(), surnameBefore.topLeft() + QPoint(30, 20));
        QCOMPARE(GetWindowText(again->GetDlgItem(1002)), QStringLiteral("Pay grade:"));
        QVERIFY(again->GetDlgItem(1005)->isHidden());
        QCOMPARE(again->GetDlgItem(1006)->geometry(), otherBefore);
        const auto& loaded = again->Designer().Controls();
        QCOMPARE(int(std::count_if(loaded.begin(), loaded.end(),
                                   [](const auto& c) { return !c->IsTemplateControl(); })),
                 1);
    }

    // Two windows built on one layout: a design stored in one is never silently replaced by
    // the other's layout as it read it. The window not designed since design mode began
    // writes nothing; one designed over a layout another window or another user has stored
    // since it read it is refused in words, and what they stored stays.
    void twoDesignsOfOneLayout_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("storedType"); // of the one control stored at the end
        QTest::newRow("the other window not designed: the design kept") << "idle window" << int(DynControlRecord::kEdit);
        QTest::newRow("the other window designed after: refused, the first design kept")
            << "window" << int(DynControlRecord::kEdit);
        QTest::newRow("another user designed meanwhile: refused, his design kept")
            << "other user" << int(DynControlRecord::kLabel);
    }
    void twoDesignsOfOneLayout()
    {
        QFETCH(QString, second);
        QFETCH(int, storedType);
        const QString connect = TestDb::freshWithSchema();
        app.reset();
        app = TestApp::on(connect);
        auto first = makePage();
        auto other = makePage();
        const auto designMode = [&](bool on) {
            DesignerState::SetDesignMode(on);
            for (auto* window : {first.get(), other.get()})
                if (window)
                    SendUserMessage(window->page, kDesignModeMessage);
        };
        if (second == QLatin1String("other user"))
            QCOMPARE(OtherUserProcess::Run(QStringLiteral("DynDesignerTest"), QStringLiteral("anotherUserDesignsALayout"),
                                           {connect}),
                     QString());
        designMode(true);
        drop(first->page, 1, QPoint(40, 150));
        designMode(false);
        first.reset(); // closed
        if (second == QLatin1String("window")) {
            designMode(true);
            drop(other->page, 2, QPoint(200, 150));
            designMode(false);
        }
        const QStringList refusal{QStringLiteral(
            "The layout of this window has been changed in another window or by another user since the window was "
            "opened, and your design of it has not been saved. Close the window and open it again to design it.")};
        QCOMPARE(boxes->messages, second == QLatin1String("idle window") ? QStringList() : refusal);
        QByteArray field;
        QVERIFY(CDynUserDef::LoadLayout(kDesignerTestPage, field));
        const auto records = DynControlRecord::ParseLayout(field);
        QCOMPARE(int(records.size()), 1);
        QCOMPARE(records[0].type, storedType);
    }
    // The first design of a page by two users at once: the other's is stored (not yet
    // committed) when this one's save comes; it is refused in the layout's words and the
    // other's design stays.
    void firstDesignsOfAPageByTwoUsersAtOnce()
    {
        if (!TestDb::isPostgres())
            QSKIP("On SQLite the other user's save holds the write lock: this save waits for it whole");
        DynControlRecord label;
        label.type = DynControlRecord::kLabel;
        label.caption = QStringLiteral("Shoe size");
        label.changed = 1;
        auto window = makePage();
        setDesignMode(window->page, true);
        drop(window->page, 1, QPoint(40, 150));
        {
            SaveUnderWay other(app->GetDataSourceName(),
                               QStringLiteral("INSERT INTO [UserDef] ([Field], [DialogID], [Type]) VALUES "
                                              "(decode('%1', 'hex'), %2, 'D')")
                                   .arg(QString::fromLatin1(label.ToBytes().toHex()))
                                   .arg(kDesignerTestPage));
            setDesignMode(window->page, false);
            other.ended();
        }
        QCOMPARE(boxes->messages,
                 QStringList{QStringLiteral(
                     "The layout of this window has been changed in another window or by another user since the "
                     "window was opened, and your design of it has not been saved. Close the window and open it "
                     "again to design it.")});
        QByteArray field;
        QVERIFY(CDynUserDef::LoadLayout(kDesignerTestPage, field));
        const auto records = DynControlRecord::ParseLayout(field);
        QCOMPARE(int(records.size()), 1);
        QCOMPARE(records[0].caption, QStringLiteral("Shoe size"));
    }

    // The other user of twoDesignsOfOneLayout, in a program of his own: he adds a label to
    // the page and ends design mode. Nothing to do in a run of its own.
    void anotherUserDesignsALayout()
    {
        const QStringList lines = OtherUserProcess::Lines();
        if (lines.size() != 1)
            QSKIP("The other user of twoDesignsOfOneLayout, run by it");
        app.reset();
        app = TestApp::on(lines.first());
        auto window = makePage();
        setDesignMode(window->page, true);
        drop(window->page, 2, QPoint(40, 150));
        setDesignMode(window->page, false);
        QVERIFY2(boxes->messages.isEmpty(), qPrintable(boxes->messages.join(QLatin1Char('|'))));
    }

    // A window whose layout could not be read was built without it; leaving design mode
    // must not write that empty layout over the stored one.
    void aLayoutThatCouldNotBeReadIsNotOverwritten()
    {
        DynControlRecord label;
        label.type = DynControlRecord::kLabel;
        label.caption = QStringLiteral("Shoe size");
        label.changed = 1;
        QVERIFY(CDynUserDef::SaveLayout(kDesignerTestPage, label.ToBytes()));

        CDatabase* db = app->GetDatabase(false);
        db->ExecuteSQL(QStringLiteral("ALTER TABLE [UserDef] RENAME TO [UserDefAway]"));
        auto window = makePage();
        db->ExecuteSQL(QStringLiteral("ALTER TABLE [UserDefAway] RENAME TO [UserDef]"));
        QVERIFY(!boxes->messages.isEmpty()); // the reader said why
        setDesignMode(window->page, true);
        setDesignMode(window->page, false);

        QByteArray field;
        QVERIFY(CDynUserDef::LoadLayout(kDesignerTestPage, field));
        const auto records = DynControlRecord::ParseLayout(field);
        QCOMPARE(int(records.size()), 1);
        QCOMPARE(records[0].caption, QStringLiteral("Shoe size"));
    }

    // The user tab reads its layout once when it is made: a [UserDef] that cannot be read is
    // reported once, not once more by the page's own designer steps.
    void anUnreadableLayoutIsReportedOnce()
    {
        CDatabase* db = app->GetDatabase(false);
        db->ExecuteSQL(QStringLiteral("ALTER TABLE [UserDef] RENAME TO [UserDefAway]"));
        {
            CEmpPageBlank page;
        }
        db->ExecuteSQL(QStringLiteral("ALTER TABLE [UserDefAway] RENAME TO [UserDef]"));
        QCOMPARE(boxes->messages.size(), 1);
    }

    // The Delete key acts only while the mouse is over the selection.
    void deleteNeedsTheCursorOnTheTracker()
    {
        auto window = makePage();
        CDynBasePage* page = window->page;
        setDesignMode(page, true);
        drop(page, 1, QPoint(40, 150));
        const size_t count = page->Designer().Controls().size();
        QWidget* edit = page->Designer().Controls().back()->Window(page);
        QTest::mouseClick(page, Qt::LeftButton, {}, centre(edit));
        QTest::mouseMove(page, QPoint(400, 20));
        QTest::keyClick(page, Qt::Key_Delete);
        QCOMPARE(page->Designer().Controls().size(), count);
        QTest::mouseMove(page, centre(edit));
        QTest::keyClick(page, Qt::Key_Delete);
        QCOMPARE(page->Designer().Controls().size(), count - 1);
    }

    // A combo box made taller in the designer keeps the closed height of its template, on
    // the window and when the window is built again; the layout keeps its open list's height.
    void aTallerComboKeepsItsClosedHeight()
    {
        auto window = makePage();
        CDynBasePage* page = window->page;
        QWidget* grade = page->GetDlgItem(1003);
        const QRect closed = grade->geometry();
        const int listHeight = DluToPixels(50, 25, 100, 60).height();
        setDesignMode(page, true);
        // The edit above goes out of the way of the combo box's top handles.
        QWidget* surname = page->GetDlgItem(1001);
        drag(page, centre(surname), centre(surname) + QPoint(0, 180));
        QTest::mouseClick(page, Qt::LeftButton, {}, centre(grade));
        const QRect tracked = page->Designer().Tracker().m_rect;
        QCOMPARE(tracked, QRect(closed.topLeft(), QSize(closed.width(), listHeight)));

        // The top handle taken 20 pixels up.
        const QPoint handle(tracked.center().x(), tracked.top() - CDynRectTracker::kHandleSize / 2);
        drag(page, handle, handle - QPoint(0, 20));
        const QRect placed = closed.translated(0, -20);
        QCOMPARE(grade->geometry(), placed);
        setDesignMode(page, false);

        QByteArray field;
        QVERIFY(CDynUserDef::LoadLayout(kDesignerTestPage, field));
        const auto records = DynControlRecord::ParseLayout(field);
        QCOMPARE(int(records.size()), 2);
        QCOMPARE(records[1].templateId, 1003);
        QCOMPARE(records[1].height, listHeight + 20);
        QCOMPARE(records[1].originalHeight, listHeight);

        window.reset();
        auto again = makePage();
        QCOMPARE(again->page->GetDlgItem(1003)->geometry(), placed);
        QVERIFY(!placed.intersects(again->page->GetDlgItem(1006)->geometry()));
    }

    // Design mode disables the designed controls while it lasts (template labels excepted)
    // and gives each back the enabled state it had: what the window disabled stays disabled,
    // whatever the kind of control.
    void controlsKeepTheirOwnEnabledState_data()
    {
        QTest::addColumn<bool>("onDialog");
        QTest::addColumn<int>("id"); // 0: an edit dropped while designing
        QTest::addColumn<bool>("disable");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("template edit left enabled") << false << 1001 << false << true;
        QTest::newRow("template edit disabled after opening") << false << 1001 << true << false;
        QTest::newRow("template label disabled") << false << 1002 << true << false;
        QTest::newRow("template combo box disabled") << false << 1003 << true << false;
        QTest::newRow("template check box disabled") << false << 1005 << true << false;
        QTest::newRow("button disabled by its template") << false << 1007 << false << false;
        QTest::newRow("user-added edit left enabled") << false << 0 << false << true;
        QTest::newRow("user-added edit disabled") << false << 0 << true << false;
        QTest::newRow("diary button without the diary") << true << int(CBaseMaintDlg::kDiaryButton) << false
                                                        << false;
    }
    void controlsKeepTheirOwnEnabledState()
    {
        QFETCH(bool, onDialog);
        QFETCH(int, id);
        QFETCH(bool, disable);
        QFETCH(bool, enabled);
        std::unique_ptr<PageWindow> pageWindow;
        std::unique_ptr<CDynDialog> dialog;
        QWidget* window = nullptr;
        if (onDialog) {
            dialog = std::make_unique<CDynDialog>(9101);
            dialog->m_nActionCategory = 1;
            QVERIFY(dialog->Create());
            window = dialog.get();
        } else {
            pageWindow = makePage();
            window = pageWindow->page;
        }
        QWidget* control = FindControl(window, id);
        if (id == 0) {
            setDesignMode(window, true);
            drop(window, 1, QPoint(40, 150));
            setDesignMode(window, false);
            control = pageWindow->page->Designer().Controls().back()->Window(window);
        }
        QVERIFY(control);
        if (disable)
            control->setEnabled(false);
        QCOMPARE(control->isEnabled(), enabled);

        // A record dialog opened for designing hears the switch after its own start: the
        // switch may reach a window that is already designed.
        setDesignMode(window, true);
        setDesignMode(window, true);
        QCOMPARE(control->isEnabled(), enabled && qobject_cast<QLabel*>(control) != nullptr);
        setDesignMode(window, false);
        QCOMPARE(control->isEnabled(), enabled);
    }

    // An exchange that names a control the window has not (or has as another kind) stops as
    // a refusal does: the fault is logged and told, the save stores nothing, what was typed
    // stays, and the program goes on.
    void anExchangeWithAMissingControlIsRefused_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("asCombo");
        QTest::newRow("no such control") << 4242 << false;
        QTest::newRow("an edit taken for a combo box") << 1010 << true;
    }
    void anExchangeWithAMissingControlIsRefused()
    {
        QFETCH(int, id);
        QFETCH(bool, asCombo);
        QStringList faults;
        SetExchangeFaultHook([&faults](const QString& fault) { faults << fault; });
        WrongControlDialog dialog(id, asCombo);
        dialog.m_nActionCategory = 1;
        QVERIFY(dialog.Create());
        faults.clear();
        boxes->messages.clear();
        dialog.SetDlgItemText(1010, QStringLiteral("typed"));
        QVERIFY(!dialog.UpdateData(true));
        QVERIFY(!dialog.UpdateData(false));
        SetExchangeFaultHook({});
        QCOMPARE(faults.size(), 2);
        QVERIFY2(faults.front().contains(QString::number(id)), qPrintable(faults.front()));
        QCOMPARE(boxes->messages.size(), 2);
        QVERIFY(boxes->messages.front().contains(QString::number(id)));
        QCOMPARE(dialog.GetDlgItem(1010)->property("text").toString(), QStringLiteral("typed"));
    }

    // While a control is moved or resized the frame's designer panes show where it is and
    // its size, as while a control is dragged from the palette; the panes are there only
    // while designing.
    void statusPanesFollowTheTrackedControl_data()
    {
        QTest::addColumn<bool>("resize");
        QTest::addColumn<QPoint>("by");
        QTest::newRow("moved") << false << QPoint(30, 20);
        QTest::newRow("resized") << true << QPoint(40, 10);
    }
    void statusPanesFollowTheTrackedControl()
    {
        QFETCH(bool, resize);
        QFETCH(QPoint, by);
        PaneFrame frame;
        auto window = makePage();
        CDynBasePage* page = window->page;
        QWidget* surname = page->GetDlgItem(1001);
        const QRect before = surname->geometry();
        setDesignMode(page, true);
        QVERIFY(frame.panes);

        std::unique_ptr<QMimeData> data(CDynDropTarget::MakeData(1));
        QDragEnterEvent enter(QPoint(30, 150), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(page, &enter);
        QDragMoveEvent over(QPoint(40, 150), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(page, &over);
        QCOMPARE(frame.texts.value(4), QStringLiteral(" x: 40, y: 150 "));

        QTest::mouseClick(page, Qt::LeftButton, {}, centre(surname));
        const QRect tracked = page->Designer().Tracker().m_rect;
        const QPoint from = resize ? tracked.bottomRight() + QPoint(4, 4) : centre(surname);
        const QRect expected = resize ? QRect(before.topLeft(), before.size() + QSize(by.x(), by.y()))
                                      : before.translated(by);
        QTest::mousePress(page, Qt::LeftButton, {}, from);
        QTest::mouseMove(page, from + by);
        QCOMPARE(frame.texts.value(4), QStringLiteral(" x: %1, y: %2 ").arg(expected.left()).arg(expected.top()));
        QCOMPARE(frame.texts.value(5),
                 QStringLiteral(" width: %1, height: %2 ").arg(expected.width()).arg(expected.height()));
        QTest::mouseRelease(page, Qt::LeftButton, {}, from + by);
        QCOMPARE(surname->geometry(), expected);

        setDesignMode(page, false);
        QVERIFY(!frame.panes);
    }

    // With the grid shown as the control is selected, a move snaps to it, and no move leaves
    // the window's client area.
    void movesSnapToTheGridAndStayInside_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("snapped down to the grid") << true << QPoint(3, 5) << QPoint(76, 16);
        QTest::newRow("free without the grid") << false << QPoint(3, 5) << QPoint(78, 16);
        QTest::newRow("kept inside on the left") << true << QPoint(-200, 0) << QPoint(0, 8);
    }
    void movesSnapToTheGridAndStayInside()
    {
        QFETCH(bool, grid);
        QFETCH(QPoint, by);
        QFETCH(QPoint, topLeft);
        DesignerState::SetShowGrid(grid);
        auto window = makePage();
        CDynBasePage* page = window->page;
        QWidget* surname = page->GetDlgItem(1001);
        QCOMPARE(surname->geometry().topLeft(), QPoint(75, 11));
        setDesignMode(page, true);
        drag(page, centre(surname), centre(surname) + by);
        QCOMPARE(surname->geometry().topLeft(), topLeft);
    }

    // In design mode with the grid shown the window draws the grid's dots where no control
    // lies and the selected control's handles above everything; the picture is kept in the
    // build folder to look at.
    void designModeDrawsTheGridAndTheSelection()
    {
        DesignerState::SetShowGrid(true);
        auto window = makePage();
        CDynBasePage* page = window->page;
        setDesignMode(page, true);
        drop(page, 3, QPoint(60, 200));
        QWidget* surname = page->GetDlgItem(1001);
        QTest::mouseClick(page, Qt::LeftButton, {}, centre(surname));
        const QImage shot = page->grab().toImage();
        const QString folder = qEnvironmentVariable("PERSONNEL_BUILD_DIR");
        if (!folder.isEmpty())
            window->sheet->grab().save(folder + QStringLiteral("/designer-design-mode.png"));

        const QColor black(Qt::black);
        QCOMPARE(shot.pixelColor(400, 220), black);  // a grid dot in the open
        QVERIFY(shot.pixelColor(401, 220) != black); // and the space beside it
        const QRect handles = page->Designer().Tracker().GetTrueRect();
        QCOMPARE(handles, surname->geometry().adjusted(-6, -6, 6, 6));
        QCOMPARE(shot.pixelColor(handles.topLeft() + QPoint(1, 1)), black);
        QCOMPARE(shot.pixelColor(handles.bottomRight() - QPoint(1, 1)), black);
        setDesignMode(page, false);
        const QImage after = page->grab().toImage();
        QVERIFY(after.pixelColor(400, 220) != black);
    }
};

PERSONNEL_TEST(DynDesignerTest)
#include "tst_DynDesigner.moc"
