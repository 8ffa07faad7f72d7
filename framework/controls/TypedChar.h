#pragma once

#include <QChar>

class QKeyEvent;

// The printable character a key press types, or a null QChar for a key that types none
// (navigation, editing and control keys, shortcuts with Ctrl), which the typing filters of
// the input edits always let through.
QChar TypedChar(const QKeyEvent* event);
