#pragma once

#include <QString>

class QWidget;

// A control of a dialog, page or form is a plain Qt widget that carries the id and the style
// flags of its template entry; screens find their controls by id, as they were designed.

// Style flags of template entries, with the values of the platform the screens were
// designed on, so that code that tests a control's style reads as specified.
enum : unsigned
{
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

// Style flags of the other control classes; their values overlap, as they did on the original
// platform, and are read according to the widget that carries them.
enum : unsigned
{
    WS_BORDER = 0x00800000,
    WS_VSCROLL = 0x00200000,
    WS_HSCROLL = 0x00100000,
    BS_PUSHBUTTON = 0x0,
    BS_DEFPUSHBUTTON = 0x1,
    BS_AUTOCHECKBOX = 0x3,
    BS_3STATE = 0x5,
    BS_AUTO3STATE = 0x6,
    BS_AUTORADIOBUTTON = 0x9,
    BS_TYPEMASK = 0xF,
    BS_LEFTTEXT = 0x20,
    BS_MULTILINE = 0x2000,
    SS_LEFT = 0x0,
    SS_CENTER = 0x1,
    SS_RIGHT = 0x2,
    SS_BLACKFRAME = 0x7,
    SS_ETCHEDHORZ = 0x10,
    SS_ETCHEDVERT = 0x11,
    SS_ETCHEDFRAME = 0x12,
    SS_TYPEMASK = 0x1F,
    SS_NOPREFIX = 0x80,
    SS_SUNKEN = 0x1000,
    CBS_SIMPLE = 0x1,
    CBS_DROPDOWN = 0x2,
    CBS_DROPDOWNLIST = 0x3,
    CBS_AUTOHSCROLL = 0x40,
    CBS_SORT = 0x100,
    CBS_UPPERCASE = 0x2000,
    LBS_NOTIFY = 0x1,
    LBS_SORT = 0x2,
    LBS_MULTIPLESEL = 0x8,
    LBS_EXTENDEDSEL = 0x800,
    LVS_REPORT = 0x1,
    LVS_SINGLESEL = 0x4,
    LVS_SHOWSELALWAYS = 0x8,
    UDS_WRAP = 0x1,
    UDS_SETBUDDYINT = 0x2,
    UDS_ALIGNRIGHT = 0x4,
    UDS_AUTOBUDDY = 0x10,
    UDS_ARROWKEYS = 0x20,
    UDS_HORZ = 0x40,
};

// Marks a widget that holds controls of its own (a property page, a form view, an embedded
// sheet): FindControl does not search inside it from its ancestors.
void SetNestedWindow(QWidget* window);

// The template id of a control; 0 for a widget that is not a template control.
int ControlId(const QWidget* control);
void SetControlId(QWidget* control, int id);

// The control a label names in its template (the control just after it), whether or not the
// label has an access key; null when it names none.
const QWidget* LabelFor(const QWidget* label);
void SetLabelFor(QWidget* label, const QWidget* control);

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
