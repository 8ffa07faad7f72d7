#include "PrintProgress.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <climits>
#include <thread>
#include <vector>

namespace {
// A print shorter than this shows no dialog; the window's events wait no longer than the
// other between two turns of the event loop (and a page, which is drawn whole).
constexpr qint64 kShowAfterMs = 300;
constexpr qint64 kEventsEveryMs = 20;
constexpr unsigned kUnknownLast = 0xFFFF;

// The user's input to every window but the progress, dropped for the whole print: the events
// handled between pages would otherwise take a click or a key that starts a second print
// inside this one, or closes the window that prints, before the modal dialog shows.
class InputHeld : public QObject
{
public:
    explicit InputHeld(QPointer<QProgressDialog> dialog) : m_dialog(std::move(dialog))
    {
        for (QWindow* window : QGuiApplication::allWindows())
            if (window->isVisible())
                m_shownBefore.emplace_back(window);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        // A file dragged in and let go, and text an input method commits, are his input as
        // much as a click or a key: a dropped file would be stored in the middle of the print.
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::InputMethod:
        // The menu key, or a platform that sends the request by itself, asks for a window's
        // context menu: its actions would run in the middle of the print.
        case QEvent::ContextMenu:
            return !ToProgress(watched) && !ToModal(watched);
        case QEvent::Close:
            // Only the user's: the program may still close a window of its own.
            return event->spontaneous() && !ToProgress(watched) && !ToModal(watched);
        default:
            return false;
        }
    }

private:
    bool ToProgress(QObject* watched) const
    {
        if (!m_dialog)
            return false;
        if (auto* window = qobject_cast<QWindow*>(watched))
            return window == m_dialog->windowHandle();
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && (widget == m_dialog || m_dialog->isAncestorOf(widget));
    }

    // A message or dialog the print or its pages put up is modal and must take his answer,
    // or the print would wait for an answer he cannot give; so must a list or menu it opens
    // (a window of its own). A window that was on the screen as the print began is held,
    // modal or not: it may be the window that prints.
    bool ToModal(QObject* watched) const
    {
        QWindow* window = qobject_cast<QWindow*>(watched);
        if (!window)
            if (auto* widget = qobject_cast<QWidget*>(watched))
                window = widget->window()->windowHandle();
        if (!window || std::find(m_shownBefore.begin(), m_shownBefore.end(), window) != m_shownBefore.end())
            return false;
        return window->modality() != Qt::NonModal || window->type() == Qt::Popup;
    }

    QPointer<QProgressDialog> m_dialog;
    // Gone windows read as null, never as a new window made where one stood.
    std::vector<QPointer<QWindow>> m_shownBefore;
};
// Keeps the dialog up while the printed file is saved: neither Escape nor closing it ends
// what can no longer be cancelled.
class NoCancel : public QObject
{
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            return true;
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
            return static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        return false;
    }
};
} // namespace

CPrintProgress::CPrintProgress(QWidget* parent)
    : m_dialog(new QProgressDialog(parent ? parent->window() : nullptr))
{
    m_dialog->setWindowTitle(QStringLiteral("Printing"));
    m_dialog->setLabelText(QStringLiteral("Printing..."));
    m_dialog->setCancelButtonText(QStringLiteral("Cancel"));
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
    // Shown by Printed, not by the dialog's own timer.
    m_dialog->setMinimumDuration(INT_MAX);
    m_dialog->reset();
    m_started.start();
    m_sinceEvents.start();
    m_inputHeld = std::make_unique<InputHeld>(m_dialog);
    QCoreApplication::instance()->installEventFilter(m_inputHeld.get());
}

CPrintProgress::~CPrintProgress()
{
    delete m_dialog.data();
}

bool CPrintProgress::Printed(unsigned page, unsigned last)
{
    if (!m_dialog)
        return true;
    if (m_sinceEvents.elapsed() < kEventsEveryMs)
        return !m_dialog->wasCanceled();
    if (last == kUnknownLast) {
        m_dialog->setRange(0, 0);
        m_dialog->setLabelText(QStringLiteral("Printing page %1").arg(page));
    } else {
        m_dialog->setRange(0, int(last));
        m_dialog->setValue(int(qMin(page, last)));
        m_dialog->setLabelText(QStringLiteral("Printing page %1 of %2").arg(page).arg(last));
    }
    if (!m_dialog->isVisible() && m_started.elapsed() >= kShowAfterMs)
        m_dialog->show();
    QCoreApplication::processEvents();
    m_sinceEvents.restart();
    return m_dialog && !m_dialog->wasCanceled();
}

bool CPrintProgress::Ended()
{
    if (!m_dialog)
        return true;
    // Only a progress shown can have been cancelled: a short print handles no events here.
    if (m_dialog->isVisible())
        QCoreApplication::processEvents();
    return m_dialog && !m_dialog->wasCanceled();
}

bool CPrintProgress::Saving(const std::function<bool()>& work)
{
    if (!m_dialog)
        return work();
    m_dialog->setCancelButton(nullptr);
    m_dialog->setRange(0, 0);
    m_dialog->setLabelText(QStringLiteral("Saving the printed file..."));
    NoCancel noCancel;
    m_dialog->installEventFilter(&noCancel);
    QEventLoop loop;
    QObject wake;
    std::atomic<bool> done{false};
    bool result = false;
    std::thread worker([&] {
        try {
            result = work();
        } catch (...) {
            result = false;
        }
        done = true;
        QMetaObject::invokeMethod(
            &wake, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    QTimer show;
    show.setSingleShot(true);
    QObject::connect(&show, &QTimer::timeout, m_dialog, &QWidget::show);
    if (!m_dialog->isVisible())
        show.start(int(std::max<qint64>(0, kShowAfterMs - m_started.elapsed())));
    if (!done)
        loop.exec();
    worker.join();
    // What the work queued for the loop goes with it.
    QCoreApplication::removePostedEvents(&wake);
    if (m_dialog)
        m_dialog->removeEventFilter(&noCancel);
    return result;
}
