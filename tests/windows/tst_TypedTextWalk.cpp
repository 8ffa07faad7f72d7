#include "CommandTable.h"
#include "Database.h"
#include "Dialog.h"
#include "FrameworkControls.h"
#include "KybApp.h"
#include "MainFrame.h"
#include "MessageBoxRecorder.h"
#include "TestApp.h"
#include "TestMain.h"
#include "WindowWalk.h"
#include "WriteCheck.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMutex>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTextEdit>
#include <atomic>
#include <cstring>

// Typed text reaches a statement only as a bound value. The marker, which a chained arg
// would put something else in place of, is typed into every free text field of every window
// and dialog a user with every right opens, each search then run, each dialog confirmed and
// each record window saved: the write check names every statement whose text holds it.
class TypedTextWalkTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<MessageBoxRecorder> boxes;
    std::unique_ptr<CKybApp> app;
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<WindowWalk> walk;
    QStringList faults;
    QMutex faultsLock;

    // As a user types: key by key, into each field that takes free text (a number, a date or a
    // masked field has its own check; a read-only one takes nothing).
    static void typeInto(QWidget* host)
    {
        const int marker = int(std::strlen(WriteCheck::kTypedMarker));
        for (QLineEdit* edit : host->findChildren<QLineEdit*>()) {
            if (!edit->isVisible() || !edit->isEnabled() || edit->isReadOnly() || edit->validator() ||
                !edit->inputMask().isEmpty() || edit->maxLength() < marker)
                continue;
            // A code list's own text is a choice, not typing, unless the user may type a code.
            if (auto* combo = qobject_cast<QComboBox*>(edit->parentWidget()); combo && !combo->isEditable())
                continue;
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(WriteCheck::kTypedText));
        }
        for (QPlainTextEdit* edit : host->findChildren<QPlainTextEdit*>())
            if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly()) {
                edit->selectAll();
                QTest::keyClicks(edit, QString::fromLatin1(WriteCheck::kTypedText));
            }
        for (QTextEdit* edit : host->findChildren<QTextEdit*>())
            if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly()) {
                edit->selectAll();
                QTest::keyClicks(edit, QString::fromLatin1(WriteCheck::kTypedText));
            }
    }

    // A report's criteria read by its preview (or by Show, which opens the diary they choose),
    // a record window's fields by its save.
    void previewAndSaveOpenWindows()
    {
        for (QMdiSubWindow* window : frame->MDIClient()->subWindowList()) {
            const QString at = walk->where;
            for (const QPointer<QPushButton>& button : buttonsOf(window)) {
                const QString caption = button ? QString(button->text()).remove(QLatin1Char('&')) : QString();
                if (!button || !button->isVisible() || !button->isEnabled() ||
                    (caption != QLatin1String("Preview") && caption != QLatin1String("Show")))
                    continue;
                walk->where = at + QStringLiteral(" [%1]").arg(caption);
                button->click();
                WindowWalk::Settle();
            }
            walk->where = at;
        }
        for (QMdiSubWindow* window : frame->MDIClient()->subWindowList()) {
            frame->MDIClient()->setActiveSubWindow(window);
            WindowWalk::Settle();
            if (QAction* save = frame->CommandAction(32796); save && save->isEnabled())
                save->trigger();
            WindowWalk::Settle();
        }
    }

    static QList<QPointer<QPushButton>> buttonsOf(QWidget* host)
    {
        QList<QPointer<QPushButton>> buttons;
        for (QPushButton* button : host->findChildren<QPushButton*>())
            buttons << button;
        return buttons;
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
        WalkedProgram program = OpenWalkedProgram(20);
        app = std::move(program.app);
        frame = std::move(program.frame);
        QVERIFY(frame && frame->isMaximized());
        WindowWalk::CancelOutsideDialogs(true);
        // A modal dialog typed into and confirmed (the walk then closes what stays open); a
        // window and each page of its sheets typed into before its searches are pressed.
        walk = std::make_unique<WindowWalk>(
            *frame,
            [](QWidget* window, const QString&) {
                typeInto(window);
                if (auto* dialog = dynamic_cast<CDialog*>(window); dialog && window->isModal())
                    dialog->RouteCommand(IDOK);
            },
            [](QWidget* page, const QString&) { typeInto(page); });
        walk->PressPageButtons = true;
        // A report is written on a thread of its own.
        WriteCheck::Install([this](const QString& fault) {
            const QMutexLocker lock(&faultsLock);
            if (!faults.contains(fault))
                faults << walk->where + QStringLiteral(": ") + fault;
        });
    }
    void cleanupTestCase()
    {
        WriteCheck::Install();
        closeAll();
        walk.reset();
        WindowWalk::CancelOutsideDialogs(false);
        frame.reset();
        app.reset();
        boxes.reset();
    }
    void init() { faults.clear(); }
    void cleanup()
    {
        walk->StopAnswering();
        closeAll();
    }

    void typedTextIsBoundInEveryWindow()
    {
        // What was typed reached the database, as bound values.
        std::atomic<int> boundTyped = 0;
        WriteCheck::NoteStatements([&boundTyped](CDatabase&, const QString&, const std::vector<QVariant>& values) {
            for (const QVariant& value : values)
                if (value.toString().contains(QLatin1String(WriteCheck::kTypedMarker)))
                    ++boundTyped;
        });
        auto unnote = qScopeGuard([] { WriteCheck::NoteStatements({}); });
        walk->AnswerDialogs();
        walk->EveryWindow(*app->GetDatabase(false), [this] {
            walk->OpenWindows(true);
            walk->OpenWindows(false);
            previewAndSaveOpenWindows();
            closeAll();
        });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(boundTyped > 0);
    }
};

PERSONNEL_TEST(TypedTextWalkTest)
#include "tst_TypedTextWalk.moc"
