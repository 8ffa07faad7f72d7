#include "MessageBox.h"

#include "ProgramEnd.h"
#include "WinApp.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSpacerItem>
#include <QThread>

#include <memory>
#include <vector>

namespace {

MessageBoxHook& hook()
{
    static MessageBoxHook h;
    return h;
}

MessageBoxGuard& guard()
{
    static MessageBoxGuard g;
    return g;
}

struct WaitingMessage
{
    QString text;
    unsigned type;
};

// The saves under way on the thread, and the boxes that wait for the outermost to end.
thread_local int savesUnderWay = 0;
thread_local std::vector<WaitingMessage> waitingMessages;

// The boxes so far whose words named another user.
thread_local unsigned long long anotherUserNamed = 0;

} // namespace

void SetMessageBoxHook(MessageBoxHook h)
{
    hook() = std::move(h);
}

void SetMessageBoxGuard(MessageBoxGuard g)
{
    guard() = std::move(g);
}

QString MessageBoxTitle()
{
    return AfxGetAppName();
}

namespace {

struct MessageBoxButton
{
    QMessageBox::StandardButton button;
    int id;
};

std::vector<MessageBoxButton> messageBoxButtons(unsigned type)
{
    switch (type & 0xF) {
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL: return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default: return {{QMessageBox::Ok, IDOK}};
    }
}

// The answer once the program's end is asked: the button that goes no further (No, Cancel,
// Abort), so that no caller, whichever answer it tests, takes it as "go on". A caller whose
// stopping answer is Yes ("Do you wish to cancel?") still stores nothing: no save begins or
// commits after the end is asked.
int stoppingAnswer(unsigned type)
{
    switch (type & 0xF) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL: return IDCANCEL;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNO: return IDNO;
    default: return IDOK;
    }
}

// Room a window manager's title bar takes beside the title: the icon and three buttons.
constexpr int kMessageTitleChrome = 120;

} // namespace

namespace {

// The box AfxMessageBox shows: text, icon and buttons from the flags, and at least as wide
// as its title.
std::unique_ptr<QMessageBox> createMessageBox(const QString& title, const QString& text, unsigned type,
                                              QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(title);
    box->setText(text);
    switch (type & 0xF0) {
    case MB_ICONSTOP: box->setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box->setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box->setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box->setIcon(QMessageBox::Information); break;
    default: break;
    }
    const std::vector<MessageBoxButton> buttons = messageBoxButtons(type);
    QMessageBox::StandardButtons all;
    for (const MessageBoxButton& b : buttons)
        all |= b.button;
    box->setStandardButtons(all);
    const size_t def = (type >> 8) & 0xF;
    if (def < buttons.size())
        box->setDefaultButton(buttons[def].button);
    // QMessageBox sizes itself to its text and buttons alone, so a short message would cut
    // its title; a spacer across the layout's bottom row holds the box at the title's width.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        const QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
        const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(title) + kMessageTitleChrome;
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0,
                      1, grid->columnCount());
    }
    return box;
}

} // namespace

CMessagesAfterSave::CMessagesAfterSave()
{
    ++savesUnderWay;
}

CMessagesAfterSave::~CMessagesAfterSave()
{
    if (--savesUnderWay > 0)
        return;
    std::vector<WaitingMessage> waiting;
    waiting.swap(waitingMessages);
    for (const WaitingMessage& message : waiting)
        AfxMessageBox(message.text, message.type);
}

CAnotherUserNamedWatch::CAnotherUserNamedWatch() : m_named(anotherUserNamed) {}

bool CAnotherUserNamedWatch::Seen() const
{
    return anotherUserNamed != m_named;
}

void AnswerStandingBoxes()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
            // Its Escape key presses the button Qt found for it when it showed.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(box, &escape);
        }
}

int AfxMessageBox(const QString& text, unsigned type, unsigned helpId)
{
    // A worker's message is the window's: asked on the window's thread, whose loop runs
    // while the worker waits for the answer.
    if (QCoreApplication* app = QCoreApplication::instance(); app && QThread::currentThread() != app->thread()) {
        int answer = IDCANCEL;
        QMetaObject::invokeMethod(
            app, [&] { answer = AfxMessageBox(text, type, helpId); }, Qt::BlockingQueuedConnection);
        return answer;
    }
    // Nobody is left to read it or answer.
    if (ProgramEnd::Requested())
        return stoppingAnswer(type);
    if (text.contains(QLatin1String("another user"), Qt::CaseInsensitive))
        ++anotherUserNamed;
    if (savesUnderWay > 0 && (type & 0xF) == MB_OK) {
        waitingMessages.push_back({text, type});
        return IDOK;
    }
    if (guard())
        guard()(text);
    if (hook())
        return hook()(text, type);

    const std::unique_ptr<QMessageBox> box =
        createMessageBox(MessageBoxTitle(), text, type, QApplication::activeWindow());
    const auto pressed = static_cast<QMessageBox::StandardButton>(box->exec());
    // The end asked while it stood ended its loop: no button was pressed.
    if (ProgramEnd::Requested())
        return stoppingAnswer(type);
    for (const MessageBoxButton& b : messageBoxButtons(type))
        if (b.button == pressed)
            return b.id;
    return (type & 0xF) == MB_OK ? IDOK : IDCANCEL;
}
