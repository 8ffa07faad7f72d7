#pragma once

#include <QStringList>

class QWidget;

// What a user sees wrong in a window at the size it opens with, one line per fault:
// - the window is smaller than its content asks for (its size hint, or the controls placed
//   in it), or too small to use;
// - a label, check box, radio button, push button or group box title needs more room
//   than its control has (the text's width in the control's font against its geometry);
// - two controls of one dialog template cover each other, or a control crosses the frame
//   of a group box it reaches into;
// - a group box within another is not clear inside the outer frame: it reaches the outer
//   frame's line or title, or crosses them.
// `where` starts each line.
QStringList WindowLayoutFaults(QWidget* window, const QString& where);
// The same for the controls alone (a page, a form), without the window's own size.
QStringList ControlLayoutFaults(QWidget* host, const QString& where);
