#pragma once

#include "MessageBoxRecorder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <memory>

// Runs action with the real message boxes (no hook may be set meanwhile) and answers each box
// the way a user who presses Enter does: its default button (Escape: its cancel or only
// button). The texts shown, in order.
inline QStringList PressEnterOnBoxes(const std::function<void()>& action, int key = Qt::Key_Return)
{
    QStringList shown;
    QTimer enter;
    QObject::connect(&enter, &QTimer::timeout, &enter, [&shown, key] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        shown << box->text();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &press);
    });
    enter.start(20);
    action();
    enter.stop();
    return shown;
}

// The same with the test's recorder put aside meanwhile.
inline QStringList PressEnterOnBoxes(std::unique_ptr<MessageBoxRecorder>& recorder, const std::function<void()>& action,
                                     int key = Qt::Key_Return)
{
    const int answer = recorder ? recorder->answer : 1;
    recorder.reset();
    const QStringList shown = PressEnterOnBoxes(action, key);
    recorder = std::make_unique<MessageBoxRecorder>(answer);
    return shown;
}
