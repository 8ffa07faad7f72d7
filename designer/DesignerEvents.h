#pragma once

#include <QEvent>
#include <QPoint>

class QWidget;

// The messages between the screen designer and the designable windows, numbered as the
// window messages they were (WM_USER + n) and delivered as custom events:
//   +100  design mode was switched (the new mode is DesignerState::DesignMode())
//   +101  add a designed control: wParam the type (1 to 4), point the drop point
//   +102  delete the selected designed control (the Delete key while designing)
//   +376  the grid was shown or hidden
enum : int
{
    WM_USER = 0x0400,
    WM_DESIGN_MODE = WM_USER + 100,
    WM_ADD_DESIGNED_CONTROL = WM_USER + 101,
    WM_REMOVE_DESIGNED_CONTROL = WM_USER + 102,
    WM_SHOW_GRID = WM_USER + 376,
};

class CUserMessageEvent : public QEvent
{
public:
    static QEvent::Type TypeOf(int message) { return QEvent::Type(QEvent::User + message); }

    explicit CUserMessageEvent(int message, int wParam = 0, QPoint point = {})
        : QEvent(TypeOf(message)), m_nMessage(message), m_wParam(wParam), m_point(point)
    {
    }

    int m_nMessage;
    int m_wParam;
    QPoint m_point;
};

// Sends the message to window, synchronously; true when it was taken.
bool SendUserMessage(QWidget* window, int message, int wParam = 0, QPoint point = {});
// Sends the message to every descendant of root (the main frame's windows).
void SendUserMessageToDescendants(QWidget* root, int message);
