#pragma once

#include <QEvent>

class QObject;
class QWidget;

// The original's WM_USER+n messages between windows, as events whose type is the message
// number (WM_USER + n). A window handles them in its event() override.
constexpr int WM_USER = 0x0400;

class CUserEvent : public QEvent
{
public:
    CUserEvent(int wmUserOffset, quintptr wParam = 0, qintptr lParam = 0);
    static QEvent::Type TypeOf(int wmUserOffset) { return QEvent::Type(WM_USER + wmUserOffset); }
    int Offset() const { return int(type()) - WM_USER; }

    quintptr m_wParam;
    qintptr m_lParam;
    qintptr m_lResult = 0; // the handler's answer to a sent message
};

// Queues the message for target's thread (PostMessage).
void PostUserMessage(QObject* target, int wmUserOffset, quintptr wParam = 0, qintptr lParam = 0);
// Delivers it now and returns the handler's answer (SendMessage); from another thread it
// waits until target's thread has handled it.
qintptr SendUserMessage(QObject* target, int wmUserOffset, quintptr wParam = 0, qintptr lParam = 0);
// Sends it to every descendant window of root, as a message to all of a frame's windows.
void SendUserMessageToDescendants(QWidget* root, int wmUserOffset, quintptr wParam = 0, qintptr lParam = 0);
