#include "Control.h"
#include "Database.h"
#include "DesignerEvents.h"
#include "DesignerState.h"
#include "DynDialog.h"
#include "DynDropTarget.h"
#include "DynToolBar.h"
#include "DynUserDef.h"
#include "EmpPageBlank.h"
#include "FrameworkControls.h"
#include "KybApp.h"
#include "MessageBoxRecorder.h"
#include "PropertySheet.h"
#include "Resources.h"
#include "TabTitleDlg.h"
#include "TestApp.h"
#include "TestMain.h"
#include "TestWait.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kExitMessage = QStringLiteral(
    "The Screen Designer is now exiting. Any changes you have made to this and other screens will now be "
    "saved. "
    "In order for some of the changes to take effect, you must exit and restart Veltro Personnel.");
}

// The palette and the windows it designs inside a main window: the Screen Designer command,
// the palette's drag data, and the user tab's title.
class DynToolBarTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CKybApp> app;
    std::unique_ptr<MessageBoxRecorder> boxes;
    std::unique_ptr<QMainWindow> frame;
    CDynToolBar* palette = nullptr;
    CEmpPageBlank* blank = nullptr;
    CDynDialog* dialog = nullptr;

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
        frame = std::make_unique<QMainWindow>();
        // The palette floats on its own, as the main frame makes it.
        palette = new CDynToolBar(frame.get(), frame.get());
        palette->setWindowFlags(Qt::Tool);
        auto* central = new QWidget(frame.get());
        auto* layout = new QVBoxLayout(central);
        // The user tab in a sheet embedded in the window, as the employee record window has it.
        auto* pages = new CPropertySheet(QString(), central);
        blank = new CEmpPageBlank;
        pages->AddPage(blank);
        pages->Create(central);
        layout->addWidget(pages);
        frame->setCentralWidget(central);
        dialog = new CDynDialog(9101, frame.get());
        dialog->Create(frame.get());
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    }
    void cleanup()
    {
        frame.reset();
        DesignerState::SetDesignMode(false);
        app.reset();
        boxes.reset();
    }

    void paletteButtonsCarryTheirDigit_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("type");
        QTest::newRow("edit") << int(CDynToolBar::ID_INSERT_EDIT) << 1;
        QTest::newRow("label") << int(CDynToolBar::ID_INSERT_LABEL) << 2;
        QTest::newRow("combo box") << int(CDynToolBar::ID_INSERT_COMBO) << 3;
        QTest::newRow("group box") << int(CDynToolBar::ID_INSERT_GROUPBOX) << 4;
    }
    void paletteButtonsCarryTheirDigit()
    {
        QFETCH(int, command);
        QFETCH(int, type);
        std::unique_ptr<QMimeData> data(CDynToolBar::DragData(command));
        QVERIFY(data);
        const QByteArray bytes = data->data(QStringLiteral("VeltroPersonnelDesigner"));
        QCOMPARE(bytes.at(0), char('0' + type));
        QVERIFY(bytes.mid(1).count('\0') == bytes.size() - 1);
        QCOMPARE(CDynDropTarget::TypeOf(data.get()), type);
        QVERIFY(!CDynToolBar::DragCursor(type).isNull());
    }

    void otherDropsAreRefused()
    {
        QMimeData text;
        text.setText(QStringLiteral("1"));
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(blank, &enter);
        QVERIFY(!enter.isAccepted());
        QVERIFY(!CDynToolBar::DragData(32846));
    }

    // The command starts design mode in every designable window; closing the palette ends
    // it with the exit message, and the windows save their layouts.
    void closingThePaletteEndsDesignAndSaves()
    {
        palette->ToggleDesigner();
        QVERIFY(palette->isVisible());
        QVERIFY(DesignerState::DesignMode());
        QWidget* notes = dialog->GetDlgItem(1010);
        QVERIFY(!notes->isEnabled());
        const QPoint at(20, 20);
        SendUserMessage(blank, kAddDesignedControlMessage, 2, reinterpret_cast<qintptr>(&at));
        SendUserMessage(dialog, kAddDesignedControlMessage, 1, reinterpret_cast<qintptr>(&at));
        QVERIFY(boxes->messages.isEmpty());

        palette->hide(); // its close box
        QCOMPARE(boxes->messages, QStringList{kExitMessage});
        QVERIFY(!DesignerState::DesignMode());
        QVERIFY(notes->isEnabled());
        QByteArray field;
        QVERIFY(CDynUserDef::LoadLayout(CEmpPageBlank::kTemplateId, field));
        QCOMPARE(field.size(), 768);
        QVERIFY(CDynUserDef::LoadLayout(9101, field));
        QCOMPARE(field.size(), 768);

        // Hidden with design mode already off: no message.
        palette->show();
        palette->hide();
        QCOMPARE(boxes->messages.size(), 1);
    }

    // The palette shows only through the Screen Designer command: minimised, moved or
    // resized, it closes, which ends design mode as its close box does.
    void thePaletteClosesWhenItsWindowChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("minimised") << "minimised";
        QTest::newRow("moved") << "moved";
        QTest::newRow("resized") << "resized";
    }
    void thePaletteClosesWhenItsWindowChanges()
    {
        QFETCH(QString, change);
        palette->ToggleDesigner();
        QVERIFY(QTest::qWaitForWindowExposed(palette));
        QVERIFY(DesignerState::DesignMode());
        if (change == QLatin1String("minimised"))
            palette->showMinimized();
        else if (change == QLatin1String("moved"))
            palette->move(palette->pos() + QPoint(40, 0));
        else
            palette->resize(palette->size() + QSize(0, 30));
        QTRY_VERIFY_WITH_TIMEOUT(palette->isHidden(), TestWait::kBoundMs);
        QCOMPARE(boxes->messages, QStringList{kExitMessage});
        QVERIFY(!DesignerState::DesignMode());

        // The command shows it again, as it was, and designing starts again.
        palette->ToggleDesigner();
        QVERIFY(palette->isVisible());
        QVERIFY(!palette->isMinimized());
        QVERIFY(DesignerState::DesignMode());
    }

    // A tab title that cannot be read is not offered for change: the database's error shows
    // and the stored title is neither shown empty nor written over.
    void anUnreadableTabTitleOpensNoDialog()
    {
        QVERIFY(CDynUserDef::SaveTitle(CEmpPageBlank::kTemplateId, QStringLiteral("Skills")));
        palette->ToggleDesigner();
        CDatabase* db = app->GetDatabase(false);
        db->ExecuteSQL(QStringLiteral("ALTER TABLE [UserDef] RENAME TO [UserDefAway]"));
        QObject watch;
        bool opened = false;
        QTimer::singleShot(0, &watch, [&opened] {
            if (auto* title = qobject_cast<CTabTitleDlg*>(QApplication::activeModalWidget())) {
                opened = true;
                title->OnCancel();
            }
        });
        QTest::mouseClick(blank, Qt::RightButton, {}, QPoint(100, 100));
        QTest::qWait(0);
        db->ExecuteSQL(QStringLiteral("ALTER TABLE [UserDefAway] RENAME TO [UserDef]"));
        QVERIFY(!opened);
        QCOMPARE(boxes->messages.size(), 1);
        QVERIFY(!boxes->messages.front().isEmpty());
        QCOMPARE(CEmpPageBlank::TabTitle(), QStringLiteral("Skills"));
    }

    // A right click on the user tab while designing changes the tab's title; outside design
    // mode it does nothing.
    void userTabTitleChangesWhileDesigning()
    {
        QCOMPARE(CEmpPageBlank::TabTitle(), QStringLiteral("Blank Page"));
        QTest::mouseClick(blank, Qt::RightButton, {}, QPoint(100, 100));
        QVERIFY(!QApplication::activeModalWidget());

        palette->ToggleDesigner();
        QTimer::singleShot(0, [] {
            auto* title = qobject_cast<CTabTitleDlg*>(QApplication::activeModalWidget());
            QVERIFY(title);
            title->SetDlgItemText(1015, QStringLiteral("Skills"));
            title->OnOK();
        });
        QTest::mouseClick(blank, Qt::RightButton, {}, QPoint(100, 100));
        QCOMPARE(CEmpPageBlank::TabTitle(), QStringLiteral("Skills"));
    }
};

PERSONNEL_TEST(DynToolBarTest)
#include "tst_DynToolBar.moc"
