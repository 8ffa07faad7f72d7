#pragma once

#include <QString>

class QWidget;

// A control of a dialog, page or form is a plain Qt widget that carries the id and the style
// flags of its template entry; screens find their controls by id, as they were designed.

// Style flags of template entries, with the values of the platform the screens were
// designed on, so that code that tests a control's style reads as specified.
enum : unsigned {
    WS_TABSTOP = 0x00010000,
    WS_GROUP = 0x00020000,
    WS_DISABLED = 0x08000000,
    WS_VISIBLE = 0x10000000,
    ES_LEFT = 0x0000,
    ES_CENTER = 0x0001,
    ES_RIGHT = 0x0002,
    ES_MULTILINE = 0x0004,
    ES_UPPERCASE = 0x0008,
    ES_LOWERCASE = 0x0010,
    ES_PASSWORD = 0x0020,
    ES_AUTOVSCROLL = 0x0040,
    ES_AUTOHSCROLL = 0x0080,
    ES_READONLY = 0x0800,
    ES_WANTRETURN = 0x1000,
    ES_NUMBER = 0x2000,
};

// The template id of a control; 0 for a widget that is not a template control.
int ControlId(const QWidget* control);
void SetControlId(QWidget* control, int id);

// The template style flags of a control (0 when it has none).
unsigned ControlStyle(const QWidget* control);
void SetControlStyle(QWidget* control, unsigned style);

// The control with this id among the descendants of host, null when there is none. The
// search does not enter nested windows (a page's controls are not its sheet's).
QWidget* FindControl(const QWidget* host, int id);

// The "window text" of any control: an edit's text, a combo box's current text, a button's
// or label's caption, a group box's title. SetWindowText sets the same.
QString GetWindowText(const QWidget* control);
void SetWindowText(QWidget* control, const QString& text);
